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
// Measurements and their history: bench/NOTES.md.
#include "MSProjectXMLBench.h"
#include "VLArchiveException.h"
#include "VLBinaryPlistReader.h"
#include "VLDataExtensions.h"
#include "VLError.h"
#include "VLNativeProjectFormat.h"
#include "VLPresentation.h"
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
    // Shows the plan as an open document's does: its views are saved.
    static std::unique_ptr<VLPresentation> presentation;
    if (project && arguments == planArguments(state))
        return project.get();
    presentation.reset();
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
    presentation = std::make_unique<VLPresentation>(*project);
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
        auto presentation = std::make_unique<VLPresentation>(*project);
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
        presentation.reset();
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
