// The keyed archives of the tests that are made to make their reader work
// (tests/support/HostileArchives.h), each opened as a user opens it: native
// bodies through the native file's open into a new project, task rows
// through the paste into a small plan. Every one must end in its error
// within 10 s and 1 GB in a Release build.
// Run with --benchmark_counters_tabular=true.
// Measurements and their history: bench/NOTES.md.
#include "../tests/support/HostileArchives.h"
#include "MSProjectXMLBench.h"

#include "VLError.h"
#include "VLNativeProjectFormat.h"
#include "VLPlanPasteboard.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QMimeData>

#include <benchmark/benchmark.h>

namespace
{

void report(benchmark::State &state, const MeasuredWork &work, bool refused, qsizetype bytes)
{
    state.SetIterationTime(work.milliseconds / 1000.0);
    state.counters["archiveKB"] = double(bytes) / 1e3;
    state.counters["peakMB"] = work.peakBytes / 1e6;
    state.counters["refused"] = refused ? 1.0 : 0.0;
}

void BM_OpenHostileNativeFile(benchmark::State &state)
{
    const VLHostileArchive hostile = VLHostileArchives::nativeBodies().at(std::size_t(state.range(0)));
    state.SetLabel(hostile.name);
    const QByteArray file = VLHostileArchives::nativeFile(hostile.archive);
    for (auto _ : state) {
        auto project = std::make_unique<VLProject>();
        VLPresentation presentation(*project);
        bool ok = true;
        const MeasuredWork work = measureWithPeak([&] {
            VLError error;
            ok = VLNativeProjectFormat::readFileData(*project, file, false, &error);
        });
        report(state, work, !ok, hostile.archive.size());
    }
}

void BM_PasteHostileRows(benchmark::State &state)
{
    const VLHostileArchive hostile = VLHostileArchives::pasteboardRows().at(std::size_t(state.range(0)));
    state.SetLabel(hostile.name);
    for (auto _ : state) {
        auto project = std::make_unique<VLProject>();
        VLPresentation presentation(*project);
        project->ensureProjectTask();
        QMimeData mime;
        mime.setData(VLTaskPBoardType, hostile.archive);
        bool ok = true;
        const MeasuredWork work
            = measureWithPeak([&] { ok = VLPlanPasteboard(*project).pasteTasksFromPasteboard(&mime, 1); });
        report(state, work, !ok, hostile.archive.size());
    }
}

void nativeCases(benchmark::internal::Benchmark *benchmark)
{
    for (std::size_t i = 0; i < VLHostileArchives::nativeBodies().size(); ++i)
        benchmark->Arg(qint64(i));
}

void pasteCases(benchmark::internal::Benchmark *benchmark)
{
    for (std::size_t i = 0; i < VLHostileArchives::pasteboardRows().size(); ++i)
        benchmark->Arg(qint64(i));
}

BENCHMARK(BM_OpenHostileNativeFile)->Apply(nativeCases)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteHostileRows)->Apply(pasteCases)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
