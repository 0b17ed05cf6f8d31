// Export of the generator script's plan of 100,000 tasks and 5,000
// resources (shared/tools/gen_mspdi.py 100000 5000 7) as MS Project XML,
// through the format's device entry point into a file, as saving it does.
// The export writes every assignment's work day by day, as Microsoft
// Project does: a file of about 770 MB. Reports the time, the rise of the
// peak resident size over the export (after freed memory has been given back
// to the system) and, as the floor, a bare `xmllint --stream --noout` pass
// over the exported file in the same iteration; the ratio is export ÷ floor.
// Run in a Release build with --benchmark_counters_tabular=true.
//
// Goal: within twice the xmllint pass, without the document standing whole
// in memory.
// Measurements and their history: bench/NOTES.md.
#include "MSProjectXMLBench.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLProject.h"

#include <QtCore/QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <memory>

namespace
{

std::unique_ptr<VLProject> importedPlan(const QString &path, VLError *error)
{
    auto project = std::make_unique<VLProject>();
    if (!VLFileFormatRegistry::shared().readProjectFromFile(*project, path, QString(), error))
        return nullptr;
    return project;
}

void BM_ExportGeneratedPlan(benchmark::State &state)
{
    const QString path = generatedPlanPath({ QString::number(state.range(0)), QString::number(state.range(1)),
        QString::number(state.range(2)) });
    VLError error;
    const std::unique_ptr<VLProject> project = path.isEmpty() ? nullptr : importedPlan(path, &error);
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLMSProjectXMLType);
    if (!project || !format) {
        state.SkipWithError("the plan could not be generated or imported");
        return;
    }
    const QString exported = benchScratchDirectory() + QStringLiteral("/exported.xml");
    double exportMs = 0.0;
    double floorMs = 0.0;
    double peakBytes = 0.0;
    double bytes = 0.0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = statusBytes("VmRSS:");
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        bool ok = false;
        {
            QFile file(exported);
            ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                && format->writeProject(*project, &file, {}, &error);
        }
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        peakBytes = std::max(peakBytes, statusBytes("VmHWM:") - before);
        if (!ok) {
            state.SkipWithError(qPrintable(error.failureReason()));
            break;
        }
        bytes = fileBytes(exported);
        const double floor = xmllintStreamMilliseconds(exported);
        if (floor < 0) {
            state.SkipWithError("xmllint failed on the exported file");
            break;
        }
        exportMs += ms;
        floorMs += floor;
    }
    QFile::remove(exported);
    state.counters["tasks"] = double(project->tasks().size());
    state.counters["assignments"] = double(project->assignments().size());
    state.counters["MB"] = bytes / 1e6;
    state.counters["xmllint_ms"] = floorMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["ratio"] = floorMs > 0 ? exportMs / floorMs : 0.0;
    state.counters["peakMB"] = peakBytes / 1e6;
}

BENCHMARK(BM_ExportGeneratedPlan)
    ->Args({ 100000, 5000, 7 })
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
