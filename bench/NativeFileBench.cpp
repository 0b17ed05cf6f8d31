// Saving and opening the native files of the generated 1,000-, 10,000- and
// 100,000-task plans (shared/tools/gen_mspdi.py N N/20 7, imported once from
// its MS Project XML outside the timing): the save (archive, compression,
// header, atomic write) and the open (digest, inflation, decoding, the checks
// of the plan, the recalculation) with the peak memory each takes, each
// beside its floor measured in the same iteration: for the save deflating the
// same archive and writing it, for the open inflating the body and indexing
// every object of its archive (VLBinaryPlistReader over the offset table).
// Goal: within twice the floor, peak under three times the archive.
// Run in a Release build with --benchmark_counters_tabular=true.
//
// Last measured (Release, 8 cores, the machine otherwise idle):
//   1,000 tasks: archive 2.4 MB, file 0.75 MB. Save 84-88 ms beside a floor
//   of 27-28 ms (3.0-3.2 times), peak 14 MB. Open 105-116 ms beside 8-10 ms
//   (the recalculation and the plan's checks weigh most at this size), peak
//   7 MB.
//   10,000 tasks, 500 resources, 18,000 assignments: archive 24.8 MB, file
//   7.3 MB. Save 0.68 s beside 0.13 s (5.2 times), peak 111 MB (4.5 times
//   the archive). Open 0.92 s beside 0.11 s (8.3 times), peak 80 MB (3.2
//   times).
//   100,000 tasks, 5,000 resources, 180,000 assignments: archive 249 MB,
//   file 73 MB. Save 7.7 s beside 1.35 s (5.7 times), peak 0.97 GB. Open
//   10.1 s beside 1.5 s (6.7 times), peak 1.12 GB.
// A fifth of a save is the kernel's first touch of fresh pages: the heap
// made resident ahead (as huge pages) took the 10,000-task save to 0.43 s
// and the 100,000-task one to 6.7 s, but that is process-wide allocator
// policy, for the program to set at start, not for the file code.
// With the record pool's slabs per thread (no lock, no thread of its own
// touching slabs ahead), 100,000 tasks, one run each side by side on a
// machine at load 9-21: save ratio 4.3 (old 4.1), CPU 21.9 s (old 20.3 s);
// open ratio 5.3 (old 7.2), CPU 33.8 s (old 37.0 s); peaks unchanged
// (0.97 and 1.12 GB). Within the noise of that load.
// Before the archive was written as it is encoded (a tree of the archive
// built first, then flattened; empty style maps written for every entry):
// 10,000 tasks saved in 2.4 s with a peak of 270 MB (archive 31.7 MB) and
// opened in 2.2 s; 100,000 tasks saved in 102 s (peak 2.8 GB) and opened in
// 28-33 s (-O2, loaded machine). Before the reader over the bytes (a libplist
// tree, one zlib call): 10,000 tasks opened in 11.4 s, peak 1.09 GB.
// Profile (10,000 tasks): the open is the building of the plan's objects
// (allocation above all: every assignment carries its calculation calendar
// with its own days) and their checks; the save is the objects' own encoding
// (the same calendars) and deflating, which runs side by side; both grow a
// little faster than the plan at 100,000 tasks (hash tables and allocator
// beyond the caches).
#include "MSProjectXMLBench.h"
#include "VLArchiveException.h"
#include "VLBinaryPlistReader.h"
#include "VLDataExtensions.h"
#include "VLError.h"
#include "VLNativeProjectFormat.h"
#include "VLProject.h"
#include "VLProjectFiles.h"

#include <QtCore/QSaveFile>
#include <QtCore/QtEndian>

#include <benchmark/benchmark.h>

namespace
{

QStringList planArguments(const benchmark::State &state)
{
    return { QString::number(state.range(0)), QString::number(state.range(1)), QString::number(state.range(2)) };
}

// The imported plan of the arguments, made once for both benchmarks (the
// last one only: plans of different sizes are not kept side by side).
VLProject *importedPlan(benchmark::State &state)
{
    static QStringList arguments;
    static std::unique_ptr<VLProject> project;
    if (project && arguments == planArguments(state))
        return project.get();
    project.reset();
    arguments = planArguments(state);
    const QString path = generatedPlanPath(arguments);
    QFile file(path);
    VLError error;
    auto imported = std::make_unique<VLProject>();
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)
        || !VLProjectFiles::loadXMLFile(*imported, file.readAll(), &error))
        return nullptr;
    project = std::move(imported);
    return project.get();
}

QString nativeBenchPath(const benchmark::State &state)
{
    return benchScratchDirectory() + QStringLiteral("/generated-") + planArguments(state).join(u'-')
        + QStringLiteral(".vlp3");
}

// The body archive of a saved file, inflated.
std::optional<QByteArray> bodyArchiveOf(const QByteArray &file)
{
    const qint32 length = qFromLittleEndian<qint32>(file.constData() + 20);
    return zlibDecompressed(file.mid(VLNativeProjectFormat::VLP3HeaderSize + length));
}

// Milliseconds of what the format costs a save: deflating the archive and
// writing the file.
double saveFloorMilliseconds(const QByteArray &archive, const QString &path)
{
    const auto start = std::chrono::steady_clock::now();
    const std::optional<QByteArray> body = zlibCompressed(archive);
    QSaveFile file(path + QStringLiteral(".floor"));
    if (!body || !file.open(QIODevice::WriteOnly) || file.write(*body) != body->size() || !file.commit())
        return -1.0;
    const auto end = std::chrono::steady_clock::now();
    QFile::remove(path + QStringLiteral(".floor"));
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_SaveNativeFile(benchmark::State &state)
{
    VLProject *project = importedPlan(state);
    if (!project) {
        state.SkipWithError("the plan could not be generated or imported");
        return;
    }
    double peakBytes = 0.0;
    double saveMs = 0.0;
    double floorMs = 0.0;
    for (auto _ : state) {
        VLError error;
        bool ok = false;
        const MeasuredWork save = measureWithPeak(
            [&] { ok = VLProjectFiles::writeToFile(*project, nativeBenchPath(state), QString(), &error); });
        state.SetIterationTime(save.milliseconds / 1000.0);
        peakBytes = std::max(peakBytes, save.peakBytes);
        if (!ok) {
            state.SkipWithError(qPrintable(error.failureReason()));
            break;
        }
        saveMs += save.milliseconds;
        state.PauseTiming();
        QFile saved(nativeBenchPath(state));
        const std::optional<QByteArray> archive
            = saved.open(QIODevice::ReadOnly) ? bodyArchiveOf(saved.readAll()) : std::nullopt;
        const double floor = archive ? saveFloorMilliseconds(*archive, nativeBenchPath(state)) : -1.0;
        state.counters["archiveMB"] = archive ? double(archive->size()) / 1e6 : 0.0;
        state.ResumeTiming();
        if (floor < 0) {
            state.SkipWithError("the floor could not be measured");
            break;
        }
        floorMs += floor;
    }
    state.counters["tasks"] = double(project->tasks().size());
    state.counters["assignments"] = double(project->assignments().size());
    state.counters["fileMB"] = fileBytes(nativeBenchPath(state)) / 1e6;
    state.counters["floor_ms"] = floorMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["ratio"] = floorMs > 0 ? saveMs / floorMs : 0.0;
    state.counters["peakMB"] = peakBytes / 1e6;
}

// Milliseconds of what the format costs an open: inflating the body and
// indexing every object of its archive (each object's kind and extent read
// through the offset table); negative when either fails.
double openFloorMilliseconds(const QByteArray &file)
{
    const auto start = std::chrono::steady_clock::now();
    const std::optional<QByteArray> archive = bodyArchiveOf(file);
    if (!archive)
        return -1.0;
    try {
        const VLBinaryPlistReader reader(*archive);
        quint64 elements = 0;
        for (quint64 i = 0; i < reader.objectCount(); ++i)
            elements += reader.object(i).count;
        benchmark::DoNotOptimize(elements);
    } catch (const VLArchiveException &) {
        return -1.0;
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_OpenNativeFile(benchmark::State &state)
{
    if (!QFile::exists(nativeBenchPath(state))) {
        VLProject *project = importedPlan(state);
        VLError error;
        if (!project || !VLProjectFiles::writeToFile(*project, nativeBenchPath(state), QString(), &error)) {
            state.SkipWithError("the plan could not be saved");
            return;
        }
    }
    QFile file(nativeBenchPath(state));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the saved plan could not be read");
        return;
    }
    const QByteArray data = file.readAll();
    double openMs = 0.0;
    double floorMs = 0.0;
    double peakBytes = 0.0;
    qint64 tasks = 0;
    for (auto _ : state) {
        const double floor = openFloorMilliseconds(data);
        if (floor < 0) {
            state.SkipWithError("the body could not be inflated and indexed");
            break;
        }
        auto project = std::make_unique<VLProject>();
        VLError error;
        bool ok = false;
        const MeasuredWork open
            = measureWithPeak([&] { ok = VLNativeProjectFormat::readFileData(*project, data, false, &error); });
        state.SetIterationTime(open.milliseconds / 1000.0);
        openMs += open.milliseconds;
        floorMs += floor;
        peakBytes = std::max(peakBytes, open.peakBytes);
        if (!ok) {
            state.SkipWithError(qPrintable(error.failureReason()));
            break;
        }
        tasks = project->tasks().size();
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["tasks"] = double(tasks);
    state.counters["fileMB"] = double(data.size()) / 1e6;
    state.counters["floor_ms"] = floorMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["ratio"] = floorMs > 0 ? openMs / floorMs : 0.0;
    state.counters["peakMB"] = peakBytes / 1e6;
}

BENCHMARK(BM_SaveNativeFile)
    ->Args({ 1000, 50, 7 })
    ->Args({ 10000, 500, 7 })
    ->Args({ 100000, 5000, 7 })
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNativeFile)
    ->Args({ 1000, 50, 7 })
    ->Args({ 10000, 500, 7 })
    ->Args({ 100000, 5000, 7 })
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
