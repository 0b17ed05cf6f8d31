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
// Last measured (the project's default -O2 build, not a Release one; 8 cores
// shared with other builds, load 9-17):
//   1,000 tasks: archive 3.0 MB (was 4.0 MB), file 1.0 MB (1.2 MB). Save
//   243 ms beside a floor of 35 ms (6.9 times), peak 30 MB. Open 131 ms
//   beside 8.6 ms (15 times: the recalculation and the plan's checks weigh
//   most at this size), peak 11 MB.
//   10,000 tasks, 500 resources, 18,000 assignments: archive 31.7 MB (was
//   41.4 MB), file 10.5 MB (11.9 MB). Save 2.15 s beside 0.34 s (6.3 times),
//   peak 270 MB. Open 1.19 s beside 0.22 s (5.5 times), peak 85 MB (2.7
//   times the archive; was 1.09 GB).
//   100,000 tasks, 5,000 resources (earlier, the changed sources at -O1 with
//   the rest at -O2, load 22-25): archive 318 MB, file 106 MB. Open 28-33 s,
//   peak +0.58 GB (was 164-451 s and 13.2 GB). Save 102 s, peak +2.8 GB.
// Before (the keyed archive read through a libplist tree, written in one
// zlib call; same -O2 code at load 22-25): 10,000 tasks opened in 11.4 s
// with a peak of 1.09 GB and saved in 7.0 s; 1,000 tasks in 1.36 s and
// 0.66 s.
// Profile of the save (10,000 tasks): building and flattening the archive's
// tree (containers, their entries and the number table) and the allocations
// for it take most of it, deflating (now side by side) a fifth; the save is
// the part still far from its floor.
#include "MSProjectXMLBench.h"
#include "VLArchiveException.h"
#include "VLBinaryPlistReader.h"
#include "VLDataExtensions.h"
#include "VLError.h"
#include "VLProject.h"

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
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || !imported->loadXMLFile(file.readAll(), &error))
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
    return zlibDecompressed(file.mid(VLProject::VLP3HeaderSize + length));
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
        const MeasuredWork save
            = measureWithPeak([&] { ok = project->writeToFile(nativeBenchPath(state), QString(), &error); });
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
        if (!project || !project->writeToFile(nativeBenchPath(state), QString(), &error)) {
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
        const MeasuredWork open = measureWithPeak([&] { ok = project->loadVLP3File(data, false, &error); });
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
