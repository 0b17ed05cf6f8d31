// The MPP import of every corpus file (shared/corpus/mpp, the password
// protected one left out), opened from its path as a user's Open does
// (VLFileFormatRegistry::readProjectFromFile: compound file, CompObj, summary information, the
// version reader's passes, the recalculation), measured beside a floor run
// in the same iteration: opening the same file with libgsf alone, walking
// every storage and reading every stream whole. The ratio counter of a file
// is import ÷ floor; BM_MppImportSummary, run last, gives the median and the
// largest ratio over the files. Goal: a median within 3 times the floor.
// Run in a Release build with --benchmark_counters_tabular=true.
// Measurements and their history: bench/NOTES.md.
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLPresentation.h"
#include "VLProject.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <benchmark/benchmark.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace
{

const QString MppBenchCorpus = QStringLiteral(VELARO_SOURCE_DIR "/../shared/corpus/mpp/");

// Reads every stream below `storage` whole; answers the bytes read.
qint64 readEveryStream(GsfInfile *storage)
{
    qint64 total = 0;
    guint8 buffer[4096];
    const int children = gsf_infile_num_children(storage);
    for (int i = 0; i < children; ++i) {
        GsfInput *child = gsf_infile_child_by_index(storage, i);
        if (!child)
            continue;
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
            total += readEveryStream(GSF_INFILE(child));
        } else {
            gsf_off_t remaining = gsf_input_size(child);
            while (remaining > 0) {
                const size_t n = size_t(std::min<gsf_off_t>(remaining, sizeof buffer));
                if (!gsf_input_read(child, n, buffer))
                    break;
                remaining -= gsf_off_t(n);
                total += qint64(n);
            }
        }
        g_object_unref(child);
    }
    return total;
}

// Milliseconds of the bare libgsf pass over the file at `path`; negative
// when libgsf cannot read it.
double gsfFloorMilliseconds(const QByteArray &path, qint64 *bytes)
{
    const auto start = std::chrono::steady_clock::now();
    GError *error = nullptr;
    GsfInput *input = gsf_input_stdio_new(path.constData(), &error);
    if (!input) {
        g_clear_error(&error);
        return -1.0;
    }
    GsfInfile *root = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    if (!root) {
        g_clear_error(&error);
        return -1.0;
    }
    *bytes = readEveryStream(root);
    g_object_unref(root);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The ratio of every file measured so far, for the summary.
std::map<std::string, double> &mppBenchRatios()
{
    static std::map<std::string, double> ratios;
    return ratios;
}

void BM_MppImport(benchmark::State &state, const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    double importMs = 0.0;
    double floorMs = 0.0;
    qint64 streamBytes = 0;
    qint64 tasks = 0;
    for (auto _ : state) {
        const double floor = gsfFloorMilliseconds(nativePath, &streamBytes);
        if (floor < 0) {
            state.SkipWithError("libgsf cannot read the file");
            return;
        }
        auto project = std::make_unique<VLProject>();
        auto presentation = std::make_unique<VLPresentation>(*project);
        VLError error;
        const auto start = std::chrono::steady_clock::now();
        const bool opened = VLFileFormatRegistry::shared().readProjectFromFile(*project, path, QString(), &error);
        const auto end = std::chrono::steady_clock::now();
        if (!opened) {
            state.SkipWithError(qPrintable(error.failureReason()));
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        importMs += ms;
        floorMs += floor;
        tasks = project->tasks().size();
        state.PauseTiming();
        presentation.reset();
        project.reset();
        state.ResumeTiming();
    }
    const double runs = double(std::max<qint64>(state.iterations(), 1));
    const double ratio = floorMs > 0 ? importMs / floorMs : 0.0;
    mppBenchRatios()[QFileInfo(path).fileName().toStdString()] = ratio;
    state.counters["tasks"] = double(tasks);
    state.counters["fileKB"] = double(QFileInfo(path).size()) / 1e3;
    state.counters["streamKB"] = double(streamBytes) / 1e3;
    state.counters["gsf_ms"] = floorMs / runs;
    state.counters["ratio"] = ratio;
}

// The median and the largest ratio of the files measured before it.
void BM_MppImportSummary(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(mppBenchRatios().size());
    std::vector<double> ratios;
    for (const auto &[name, ratio] : mppBenchRatios())
        ratios.push_back(ratio);
    if (ratios.empty()) {
        state.SkipWithError("no file was measured");
        return;
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
    state.counters["files"] = double(n);
    state.counters["median_ratio"] = median;
    state.counters["max_ratio"] = ratios.back();
    state.counters["min_ratio"] = ratios.front();
}

// One benchmark per corpus file, registered before main runs them.
const bool mppBenchRegistered = [] {
    const QStringList names = QDir(MppBenchCorpus).entryList({ QStringLiteral("*.mpp") }, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1String("readpassword")))
            continue;
        benchmark::RegisterBenchmark(("BM_MppImport/" + name.toStdString()).c_str(), BM_MppImport,
            MppBenchCorpus + name)
            ->UseManualTime()
            ->MinTime(0.2)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_MppImportSummary", BM_MppImportSummary)->Iterations(1);
    return true;
}();

} // namespace
