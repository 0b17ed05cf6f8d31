// The hostile and damaged files of the hostile-file test
// (tests/support/HostileFiles.h), each opened as File > Open opens it:
// saved under its extension, read through the format registry's read
// entry. Per kind: the wall time of the open, the rise of the peak resident
// size over it, and whether it opened. Goal: every kind under 10 s and 1 GB
// in a Release build. Run with --benchmark_counters_tabular=true.
//
// Last measured (Release, 8 cores shared with other builds, load 15-25):
//   kind                                            file     time     peak
//   legacy: 64 million empty strings               64 KB   0.45 s    65 MB
//   legacy: 300,000 empty task records            1.7 MB   1.8 s    230 MB
//   legacy: one list of 100,000 taken 10,000 times 443 KB  0.46 s    48 MB
//   legacy: nine levels of ten references          0.4 KB    4 ms     0 MB
//   legacy template: one calendar 300,000 times   1.2 MB   0.32 s    51 MB
//   legacy: lists nested 100,000 deep             183 KB    17 ms     3 MB
//   legacy: four gigabytes announced               0.1 KB    1 ms     0 MB
//   legacy template: 300,000 empty task records   1.7 MB   1.9 s    230 MB
//   xml: billion laughs, nesting, huge values      <7 MB    <7 ms    <3 MB
//   xml: 1,000,000 tiny tasks (opens)              29 MB   5.2 s   1.87 GB
//   mpp: cut, cycles, huge stream, chain beyond    <18 KB   <4 ms    <1 MB
// Every kind ends within 10 s; all but the million tiny tasks within 1 GB:
// that file is a plan of a million tasks, which the model holds at about
// 1.8 KB a task. Before the legacy reader's budget, the empty strings took
// 26 s and 2.45 GB, the shared list 37 s and 2.55 GB, and the empty task
// records and the repeated calendar did not end within two minutes.
#include "HostileFiles.h"
#include "MSProjectXMLBench.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLLink.h"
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
