// The hostile and damaged files of the hostile-file test
// (tests/support/HostileFiles.h), each opened as File > Open opens it:
// saved under its extension, read through the format registry's read
// entry. Per kind: the wall time of the open, the rise of the peak resident
// size over it, and whether it opened. Goal: every kind under 10 s and 1 GB
// in a Release build. Run with --benchmark_counters_tabular=true.
// Measurements and their history: bench/NOTES.md.
#include "HostileFiles.h"
#include "MSProjectXMLBench.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLLink.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

void registerHostileBenchClasses()
{
    VLTask::registerArchiveClasses();
    VLLink::registerArchiveClasses();
    VLResource::registerArchiveClasses();
    VLAssignment::registerArchiveClasses();
    VLCalendar::registerArchiveClasses();
}

QString hostileBenchDirectory()
{
    static QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/velaro-hostile-bench-XXXXXX"));
    return directory.path();
}

void BM_HostileFile(benchmark::State &state, const HostileFile &kind)
{
    registerHostileBenchClasses();
    const QString path = hostileBenchDirectory() + QStringLiteral("/hostile.") + QLatin1String(kind.extension);
    {
        QFile file(path);
        const QByteArray bytes = kind.make();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the file");
            return;
        }
        state.counters["file_KB"] = double(bytes.size()) / 1024.0;
    }
    double peak = 0.0;
    bool opened = false;
    for (auto _ : state) {
        auto project = std::make_unique<VLProject>();
        VLPresentation presentation(*project);
        VLError error;
        const MeasuredWork work = measureWithPeak(
            [&] { opened = VLFileFormatRegistry::shared().readProjectFromFile(*project, path, QString(), &error); });
        state.SetIterationTime(work.milliseconds / 1000.0);
        peak = std::max(peak, work.peakBytes);
    }
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    state.counters["opened"] = opened ? 1 : 0;
}

const bool hostileBenchmarksRegistered = [] {
    static const std::vector<HostileFile> kinds = hostileFiles();
    for (const HostileFile &kind : kinds) {
        benchmark::RegisterBenchmark(kind.name, BM_HostileFile, kind)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
