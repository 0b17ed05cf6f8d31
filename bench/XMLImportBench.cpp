// Import of generated MS Project XML files of 10,000 and 100,000 tasks: every
// tenth task a summary of the nine after it, the leaves linked in a chain
// within their summary, one resource per twenty tasks and two assignments per
// leaf task. Reports the import including the recalculation, the peak memory
// it took, and as the floor a bare libxml2 SAX pass over the same bytes (no
// callbacks but counting elements). The ratio counter is import ÷ floor.
// Run in a Release build with --benchmark_counters_tabular=true.
//
// The peak is the rise of the resident size over the import, after freed
// memory has been given back to the system (malloc_trim), so that pages
// freed by earlier steps do not flatter it.
//
// BM_ImportGeneratedPlan reads the plan of shared/tools/gen_mspdi.py 100000
// 5000 7 (64 MB: 40 holidays, 5,000 resources each with a calendar of its
// own, about 1.2 years, two assignments per leaf), generated on the first
// run and kept in the build directory, from its path as opening it does
// (VLFileFormatRegistry::readProjectFromFile), against a `xmllint --stream --noout` pass over
// the same file in the same iteration. Goal: within 3 times that pass, with no allocator
// tunable set. BM_ImportMillionTaskPlan reads the plan of a million tasks
// without resources; goal: a peak under 1 GB.
// Measurements and their history: bench/NOTES.md.
#include "MSProjectXMLBench.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTask.h"

#include <QtCore/QDate>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <limits>
#include <map>

#include <malloc.h>

namespace
{

struct GeneratedFile {
    QByteArray data;
    qint64 tasks = 0;
    qint64 assignments = 0;
};

QByteArray dateText(qint64 day, int hour)
{
    // Working days from Monday 2024-01-08, weekends skipped.
    const qint64 weeks = day / 5;
    const qint64 weekday = day % 5;
    const QDate date = QDate(2024, 1, 8).addDays(weeks * 7 + weekday);
    return date.toString(Qt::ISODate).toLatin1() + QByteArray("T") + QByteArray::number(hour).rightJustified(2, '0')
        + ":00:00";
}

GeneratedFile generateFile(qint64 taskCount)
{
    GeneratedFile file;
    const qint64 resourceCount = std::max<qint64>(1, taskCount / 20);
    QByteArray &x = file.data;
    x.reserve(taskCount * 1400);
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
         "  <Name>Generated</Name>\n  <StartDate>2024-01-08T08:00:00</StartDate>\n"
         "  <CalendarUID>1</CalendarUID>\n  <MinutesPerDay>480</MinutesPerDay>\n"
         "  <MinutesPerWeek>2400</MinutesPerWeek>\n  <DaysPerMonth>20</DaysPerMonth>\n"
         "  <Calendars>\n    <Calendar>\n      <UID>1</UID>\n      <Name>Standard</Name>\n"
         "      <IsBaseCalendar>1</IsBaseCalendar>\n      <BaseCalendarUID>-1</BaseCalendarUID>\n"
         "    </Calendar>\n  </Calendars>\n  <Tasks>\n";
    x += "    <Task>\n      <UID>0</UID>\n      <ID>0</ID>\n      <Name>Generated</Name>\n"
         "      <OutlineNumber>0</OutlineNumber>\n      <OutlineLevel>0</OutlineLevel>\n      <Summary>1</Summary>\n"
         "    </Task>\n";
    QList<qint64> leaves;
    qint64 summaryNumber = 0;
    qint64 childNumber = 0;
    qint64 day = 0;
    for (qint64 uid = 1; uid <= taskCount; ++uid) {
        const bool summary = (uid - 1) % 10 == 0;
        QByteArray number;
        if (summary) {
            ++summaryNumber;
            childNumber = 0;
            number = QByteArray::number(summaryNumber);
        } else {
            number = QByteArray::number(summaryNumber) + '.' + QByteArray::number(++childNumber);
        }
        x += "    <Task>\n      <UID>" + QByteArray::number(uid) + "</UID>\n      <ID>" + QByteArray::number(uid)
            + "</ID>\n      <Name>Task " + QByteArray::number(uid) + "</Name>\n      <Type>0</Type>\n"
            + "      <IsNull>0</IsNull>\n      <OutlineNumber>" + number + "</OutlineNumber>\n      <OutlineLevel>"
            + (summary ? "1" : "2") + "</OutlineLevel>\n      <Priority>500</Priority>\n";
        if (summary) {
            x += "      <Summary>1</Summary>\n";
        } else {
            x += "      <Start>" + dateText(day, 8) + "</Start>\n      <Finish>" + dateText(day, 17)
                + "</Finish>\n      <Duration>PT8H0M0S</Duration>\n      <DurationFormat>7</DurationFormat>\n"
                + "      <Work>PT16H0M0S</Work>\n      <Summary>0</Summary>\n      "
                  "<FixedCostAccrual>3</FixedCostAccrual>\n"
                + "      <ConstraintType>0</ConstraintType>\n      <CalendarUID>-1</CalendarUID>\n";
            if (childNumber > 1) {
                x += "      <PredecessorLink>\n        <PredecessorUID>" + QByteArray::number(uid - 1)
                    + "</PredecessorUID>\n        <Type>1</Type>\n        <LinkLag>0</LinkLag>\n"
                    + "        <LagFormat>7</LagFormat>\n      </PredecessorLink>\n";
            }
            leaves.append(uid);
            ++day;
        }
        x += "    </Task>\n";
        if (summary)
            day = 0;
    }
    x += "  </Tasks>\n  <Resources>\n";
    for (qint64 r = 1; r <= resourceCount; ++r) {
        x += "    <Resource>\n      <UID>" + QByteArray::number(r) + "</UID>\n      <ID>" + QByteArray::number(r)
            + "</ID>\n      <Name>Resource " + QByteArray::number(r) + "</Name>\n      <Type>1</Type>\n"
            + "      <MaxUnits>1.00</MaxUnits>\n      <StandardRate>50</StandardRate>\n"
            + "      <StandardRateFormat>2</StandardRateFormat>\n      <CalendarUID>-1</CalendarUID>\n"
            + "    </Resource>\n";
    }
    x += "  </Resources>\n  <Assignments>\n";
    qint64 assignmentUID = 0;
    for (qsizetype i = 0; i < leaves.size(); ++i) {
        for (int k = 0; k < 2; ++k) {
            const qint64 resource = 1 + (i * 2 + k) % resourceCount;
            x += "    <Assignment>\n      <UID>" + QByteArray::number(++assignmentUID) + "</UID>\n      <TaskUID>"
                + QByteArray::number(leaves.at(i)) + "</TaskUID>\n      <ResourceUID>" + QByteArray::number(resource)
                + "</ResourceUID>\n      <Units>1</Units>\n      <Work>PT8H0M0S</Work>\n"
                + "      <RegularWork>PT8H0M0S</RegularWork>\n      <WorkContour>0</WorkContour>\n"
                + "    </Assignment>\n";
        }
    }
    x += "  </Assignments>\n</Project>\n";
    file.tasks = taskCount;
    file.assignments = assignmentUID;
    return file;
}

const GeneratedFile &fileOf(qint64 tasks)
{
    static std::map<qint64, GeneratedFile> files;
    auto found = files.find(tasks);
    if (found == files.end())
        found = files.emplace(tasks, generateFile(tasks)).first;
    return found->second;
}

// The floor: libxml2 reads every byte and reports every element, and the
// handler does nothing but count.
struct SaxCount {
    qint64 elements = 0;
};

double saxPassMilliseconds(const QByteArray &data, qint64 *elements)
{
    xmlSAXHandler handler = {};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = [](void *context, const xmlChar *, const xmlChar *, const xmlChar *, int, const xmlChar **,
                                 int, int, const xmlChar **) { ++static_cast<SaxCount *>(context)->elements; };
    handler.characters = [](void *, const xmlChar *, int) {};
    SaxCount count;
    const auto start = std::chrono::steady_clock::now();
    xmlSAXUserParseMemory(&handler, &count, data.constData(), int(data.size()));
    const auto end = std::chrono::steady_clock::now();
    if (elements)
        *elements = count.elements;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_SaxFloor(benchmark::State &state)
{
    const GeneratedFile &file = fileOf(state.range(0));
    qint64 elements = 0;
    for (auto _ : state) {
        const double ms = saxPassMilliseconds(file.data, &elements);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["elements"] = double(elements);
    state.counters["MB"] = double(file.data.size()) / 1e6;
}

void BM_Import(benchmark::State &state)
{
    const GeneratedFile &file = fileOf(state.range(0));
    const double floor = saxPassMilliseconds(file.data, nullptr);
    double peakBytes = 0.0;
    double retainedBytes = 0.0;
    double totalMs = 0.0;
    qint64 runs = 0;
    bool ok = true;
    for (auto _ : state) {
        auto project = std::make_unique<VLProject>();
        auto presentation = std::make_unique<VLPresentation>(*project);
        // Memory freed earlier (the generated file's growth, the previous
        // run) goes back to the system first, so that the import's own pages
        // are what the peak counts.
        malloc_trim(0);
        const double before = statusBytes("VmRSS:");
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        VLError error;
        ok = VLProjectFiles::loadXMLFile(*project, file.data, &error) && ok;
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++runs;
        peakBytes = std::max(peakBytes, statusBytes("VmHWM:") - before);
        retainedBytes = std::max(retainedBytes, statusBytes("VmRSS:") - before);
        if (!ok)
            state.SkipWithError(qPrintable(error.failureReason()));
        state.PauseTiming();
        presentation.reset();
        project.reset();
        state.ResumeTiming();
    }
    const double entries = double(file.tasks + file.assignments);
    state.counters["tasks"] = double(file.tasks);
    state.counters["assignments"] = double(file.assignments);
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = runs ? totalMs / double(runs) / floor : 0.0;
    state.counters["peakBytesPerEntry"] = peakBytes / entries;
    state.counters["retainedBytesPerEntry"] = retainedBytes / entries;
}

// The generator script's plan of 100,000 tasks and 5,000 resources, read
// from its file as opening it reads it, against xmllint's streaming pass
// over the same file in the same iteration.
void BM_ImportGeneratedPlan(benchmark::State &state)
{
    const QString path = generatedPlanPath(
        { QString::number(state.range(0)), QString::number(state.range(1)), QString::number(state.range(2)) });
    if (path.isEmpty()) {
        state.SkipWithError("the plan could not be generated");
        return;
    }
    double importMs = 0.0;
    double floorMs = 0.0;
    double importCpuMs = 0.0;
    double floorCpuMs = 0.0;
    double peakBytes = 0.0;
    double bestImportMs = std::numeric_limits<double>::max();
    double bestFloorMs = std::numeric_limits<double>::max();
    qint64 tasks = 0;
    qint64 assignments = 0;
    for (auto _ : state) {
        double floorCpu = 0.0;
        const double floor = xmllintStreamMilliseconds(path, &floorCpu);
        if (floor < 0) {
            state.SkipWithError("xmllint failed");
            break;
        }
        auto project = std::make_unique<VLProject>();
        auto presentation = std::make_unique<VLPresentation>(*project);
        VLError error;
        bool ok = false;
        const MeasuredWork import = measureWithPeak(
            [&] { ok = VLFileFormatRegistry::shared().readProjectFromFile(*project, path, QString(), &error); });
        state.SetIterationTime(import.milliseconds / 1000.0);
        importMs += import.milliseconds;
        floorMs += floor;
        bestImportMs = std::min(bestImportMs, import.milliseconds);
        bestFloorMs = std::min(bestFloorMs, floor);
        importCpuMs += import.cpuMilliseconds;
        floorCpuMs += floorCpu;
        peakBytes = std::max(peakBytes, import.peakBytes);
        if (!ok) {
            state.SkipWithError(qPrintable(error.failureReason()));
            break;
        }
        tasks = project->tasks().size();
        assignments = project->assignments().size();
        state.PauseTiming();
        presentation.reset();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["tasks"] = double(tasks);
    state.counters["assignments"] = double(assignments);
    state.counters["MB"] = fileBytes(path) / 1e6;
    state.counters["xmllint_ms"] = floorMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["ratio"] = floorMs > 0 ? importMs / floorMs : 0.0;
    // The fastest of each side: on a shared machine, the run least disturbed.
    state.counters["best_ratio"] = bestFloorMs > 0 && state.iterations() > 0 ? bestImportMs / bestFloorMs : 0.0;
    state.counters["import_cpu_ms"] = importCpuMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["xmllint_cpu_ms"] = floorCpuMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["cpu_ratio"] = floorCpuMs > 0 ? importCpuMs / floorCpuMs : 0.0;
    state.counters["peakMB"] = peakBytes / 1e6;
    state.counters["peakBytesPerTask"] = tasks > 0 ? peakBytes / double(tasks) : 0.0;
    // The record itself, beside what the plan took a task in all.
    state.counters["taskRecordBytes"] = double(sizeof(VLTask));
}

// The same reading of the generator's plan of a million tasks without
// resources: the peak of a plan whose records are its bulk. Goal: under 1 GB.
// One iteration; its floor is xmllint's pass in the same iteration.
void BM_ImportMillionTaskPlan(benchmark::State &state)
{
    BM_ImportGeneratedPlan(state);
}

BENCHMARK(BM_SaxFloor)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// The small plan is for instruction counts under callgrind.
BENCHMARK(BM_ImportGeneratedPlan)
    ->Args({ 10000, 500, 7 })
    ->Args({ 100000, 5000, 7 })
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMillionTaskPlan)
    ->Args({ 1000000, 0, 7 })
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
