// Inputs that once crashed a reader (undefined behaviour the sanitizers
// caught), fed through the entry point a file, a typed cell or a pasteboard
// takes, with the clean result each must give now.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "TestDates.h"

#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLICalHolidayParser.h"
#include "VLICalendarFormat.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cmath>
#include <limits>

namespace
{

// A plan of one eight-hour task with baseline 0 holding the given elements.
QByteArray planWithBaseline(const QByteArray &elements)
{
    return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<StartDate>2024-03-04T08:00:00</StartDate><Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name>"
           "<OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration><Baseline><Number>0</Number>"
        + elements + "</Baseline></Task></Tasks></Project>";
}

QByteArray planWithBaselineDuration(const QByteArray &duration)
{
    return planWithBaseline("<Duration>" + duration + "</Duration>");
}


// Runs the work on a thread with the stack some platforms give a thread they
// start (512 KB on macOS, less elsewhere): the work has to end there, cleanly.
template<class Work> bool runOnSmallStack(Work work, uint stackBytes = 512 * 1024)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(stackBytes);
    thread->start();
    return thread->wait(QDeadlineTimer(600 * 1000));
}

// A task record that only names its summary task.
struct OutlineRecord : VLCoding {
    qint64 uid = 0;
    VLCodingPtr summary;
    QString archiveClassName() const override { return QStringLiteral("VLTask"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInteger(VLTaskSaveVersionKey, VLTask::VLTaskSaveVersion);
        coder.encodeInteger(VLTaskUidKey, uid);
        coder.encodeConditionalObject(VLTaskSummaryTaskKey, summary);
    }
};

// Loads a file of the given elements after a project start into the plan.
void loadPlan(TestProject &plan, const QByteArray &elements)
{
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan,
        "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
        "<StartDate>2024-03-04T08:00:00</StartDate>"
            + elements + "</Project>",
        &error))
        << qPrintable(error.failureReason());
}

// A plan of one day's task assigned to one resource in which one element
// (named by its marker) holds the given text instead of eight hours.
QByteArray assignedPlanWith(const char *marker, const QByteArray &text)
{
    QByteArray plan
        = "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
          "<StartDate>2024-03-04T08:00:00</StartDate><Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name>"
          "<OutlineLevel>1</OutlineLevel><Start>2024-03-04T08:00:00</Start><Finish>2024-03-04T17:00:00</Finish>"
          "<Duration>@TaskDuration@</Duration><Work>@TaskWork@</Work>"
          "<ActualDuration>@TaskActualDuration@</ActualDuration>"
          "<Baseline><Number>0</Number><Duration>@BaselineDuration@</Duration><Work>@BaselineWork@</Work></Baseline>"
          "</Task></Tasks><Resources><Resource><UID>1</UID><ID>1</ID><Name>R</Name><Type>1</Type></Resource>"
          "</Resources><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
          "<Units>1</Units><Work>@AssignmentWork@</Work><ActualWork>@AssignmentActualWork@</ActualWork>"
          "<Start>2024-03-04T08:00:00</Start><Finish>2024-03-04T17:00:00</Finish>"
          "<Baseline><Number>0</Number><Work>@AssignmentBaselineWork@</Work></Baseline>"
          "<TimephasedData><Type>1</Type><UID>1</UID><Start>2024-03-04T08:00:00</Start>"
          "<Finish>2024-03-04T17:00:00</Finish><Unit>2</Unit><Value>@TimephasedWork@</Value></TimephasedData>"
          "</Assignment></Assignments></Project>";
    plan.replace(QByteArray("@") + marker + "@", text);
    static const QRegularExpression others(QStringLiteral("@[A-Za-z]+@"));
    return QString::fromLatin1(plan).replace(others, QStringLiteral("PT8H0M0S")).toLatin1();
}

} // namespace

// Durations of more digits than a 64-bit integer holds, or of more minutes:
// the text reads as no duration instead of overflowing.
TEST(FuzzRegression, XMLDurationsBeyondWholeMinutes)
{
    const struct {
        const char *name;
        const char *text;
        qint64 minutes;
    } cases[] = {
        { "days of 23 digits", "P99999999999999999999999D", 0 },
        { "hours of 41 digits", "PT99999999999999999999999999999999999999999H", 0 },
        { "hours of 31 digits", "PT1000000000000000000000000000000H0M0S", 0 },
        { "15 digits stay exact", "PT999999999999999M", 999999999999999 },
        { "signed 14 digits", "-PT99999999999999M", -99999999999999 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(minutesFromXMLDuration(QString::fromLatin1(c.text)), c.minutes) << c.name;
        EXPECT_FALSE(std::isnan(fractionalMinutesFromXMLDuration(QString::fromLatin1(c.text)))) << c.name;
    }

    // A baseline keeps such a duration as none; the rest of the file loads.
    for (const QByteArray &duration :
        { QByteArray("PT99999999999999999999999H0M0S"), QByteArray("PT1000000000000000000000000000000H0M0S") }) {
        TestProject plan;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, planWithBaselineDuration(duration), &error))
            << qPrintable(error.failureReason());
        ASSERT_EQ(plan->outline().numberOfTasks(), 2);
        EXPECT_EQ(plan->tasks().at(1)->baselineAtIndex(0)->duration(), 0) << duration.constData();
        EXPECT_EQ(plan->tasks().at(1)->duration(), 480);
    }
}

// Durations of twenty digits in every element that holds one: a text with a
// unit is more than a plan holds, refused as out of range where the element
// is the plan's own and read as none in a baseline; a text without one is no
// duration. The digits were summed in a 64-bit integer while the element was
// read.
TEST(FuzzRegression, XMLDurationsOfTwentyDigitsInEveryElement)
{
    const struct {
        const char *marker;
        const char *refusedAs; // none: the plan loads
    } elements[] = {
        { "TaskDuration", "duration" },
        { "TaskWork", "work" },
        { "TaskActualDuration", "duration" },
        { "BaselineDuration", nullptr },
        { "BaselineWork", nullptr },
        { "AssignmentWork", "work" },
        { "AssignmentActualWork", "work" },
        { "AssignmentBaselineWork", nullptr },
        { "TimephasedWork", nullptr },
    };
    for (const auto &element : elements) {
        for (const QByteArray &text : { QByteArray("PT12345678901234567890H0M0S"), QByteArray("P12345678901234567890D"),
                 QByteArray("PT9223372036854775807M"), QByteArray("P12345678901234567890") }) {
            SCOPED_TRACE(std::string(element.marker) + " " + text.constData());
            TestProject plan;
            VLError error;
            const bool loaded = VLProjectFiles::loadXMLFile(*plan, assignedPlanWith(element.marker, text), &error);
            const bool unit = !text.endsWith('0');
            if (element.refusedAs && unit) {
                EXPECT_FALSE(loaded);
                EXPECT_TRUE(error.failureReason().contains(QLatin1String(element.refusedAs)))
                    << qPrintable(error.failureReason());
                continue;
            }
            ASSERT_TRUE(loaded) << qPrintable(error.failureReason());
            ASSERT_EQ(plan->outline().numberOfTasks(), 2);
            const VLTask *task = plan->tasks().at(1).get();
            EXPECT_LE(task->duration(), 480);
            EXPECT_LE(task->baselineAtIndex(0)->duration(), 480);
            EXPECT_LE(task->baselineAtIndex(0)->baseWork(), 480.0);
            ASSERT_EQ(plan->assignmentCollection().numberOfAssignments(), 1);
            EXPECT_LE(plan->assignmentCollection().assignmentAtIndex(0)->work(), 480.0);
        }
    }
}

// A task row of UID 0 is the project's own summary row and does not join the
// plan: the links it names went on naming it as their successor once it was
// gone, and recalculating walked into it.
TEST(FuzzRegression, LinksOfTheProjectRowGoWithIt)
{
    TestProject plan;
    loadPlan(plan,
        "<Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name><OutlineLevel>1</OutlineLevel>"
        "<Duration>PT8H0M0S</Duration></Task>"
        "<Task><UID>0</UID><ID>2</ID><Name>B</Name><OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration>"
        "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
        "<Task><UID>3</UID><ID>3</ID><Name>C</Name><OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration>"
        "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
        "</Tasks>");
    ASSERT_EQ(plan->outline().numberOfTasks(), 3);
    const VLTask *first = plan->tasks().at(1).get();
    const VLTask *last = plan->tasks().at(2).get();
    EXPECT_EQ(last->name(), QStringLiteral("C"));
    ASSERT_EQ(plan->links().size(), 1);
    EXPECT_EQ(plan->links().front()->successor(), last);
    ASSERT_EQ(first->successorLinks().size(), 1);
    EXPECT_EQ(first->successorLinks().front()->successor(), last);
    plan->recalcProjectWithRootTask(nullptr, true);
    EXPECT_GE(last->start(), first->finish());
}

// A resource of the lowest UID an integer holds counts as none, as every
// resource of UID 0 or below does (its UID less one overflowed); the rest of
// the file loads.
TEST(FuzzRegression, ResourceOfTheLowestUIDIsNone)
{
    TestProject plan;
    loadPlan(plan,
        "<Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name><OutlineLevel>1</OutlineLevel>"
        "<Duration>PT8H0M0S</Duration></Task></Tasks><Resources>"
        "<Resource><UID>-9223372036854775808</UID><ID>1</ID><Name>Lowest</Name><Type>1</Type></Resource>"
        "<Resource><UID>2</UID><ID>2</ID><Name>Kept</Name><Type>1</Type></Resource></Resources>");
    EXPECT_EQ(plan->outline().numberOfTasks(), 2);
    ASSERT_EQ(plan->resourceList().numberOfResources(), 1);
    EXPECT_EQ(plan->resources().front()->name(), QStringLiteral("Kept"));
}

// A typed duration or work whose minutes no integer holds: not a duration
// for the cell (the edit is refused, the import leaves the field), no
// overflow for the readers that take any text (link lags).
TEST(FuzzRegression, TypedDurationsAndWorkBeyondWholeMinutes)
{
    TestProject fixture(2);
    VLTask *task = fixture.task(1);
    const qint64 before = task->duration();
    for (const QString &text : { QStringLiteral("222222222222222222\n"), QString(400, u'9'),
             QStringLiteral("99999999999999999999 d"), QStringLiteral("1000000000000 mo") }) {
        VLDurationFormat format = VLDurationFormat::Days;
        const qint64 minutes = VLTask::durationFromStringValue(text, &format, fixture.project.get());
        EXPECT_TRUE(minutes == 0 || std::abs(minutes) < qint64(1e12) * 44640) << qPrintable(text);
        EXPECT_FALSE(VLTask::isDurationText(text)) << qPrintable(text);
        EXPECT_FALSE(task->setValue(text, VLTaskDurationString, VLChange::None, nullptr)) << qPrintable(text);
        EXPECT_FALSE(task->setStringValue(text, VLTaskDurationString, {})) << qPrintable(text);
        EXPECT_EQ(task->duration(), before) << qPrintable(text);
    }
    // Imported work of more minutes than an integer holds leaves the field.
    task->setStringValue(QStringLiteral("3 h"), VLTaskWork, {});
    for (const QString &text : { QStringLiteral("977777777777777777779x"), QString(400, u'9') }) {
        EXPECT_FALSE(task->setStringValue(text, VLTaskWork, {})) << qPrintable(text);
        EXPECT_EQ(task->work(), 180.0) << qPrintable(text);
    }

    auto link = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2),
        VLLinkType::FinishToStart);
    link->setLagStringValue(QStringLiteral("222222222222222222 d"));
    EXPECT_EQ(link->lag(), 0);
}

// A baseline duration or work longer than a plan holds reads as none, as one
// that is no duration does; the rest of the file loads.
TEST(FuzzRegression, XMLBaselineValuesBeyondAPlan)
{
    const struct {
        const char *name;
        QByteArray elements;
        qint64 duration;
        double work;
    } cases[] = {
        { "years of 18 digits", "<Duration>P999999999999999999Y</Duration>", 0, 0.0 },
        { "two thousand years", "<Duration>P2000Y</Duration>", 0, 0.0 },
        { "minutes beyond the integers", "<Duration>PT99999999999999999999M</Duration>", 0, 0.0 },
        { "work beyond a plan", "<Duration>PT8H0M0S</Duration><Work>PT999999999999999H0M0S</Work>", 480, 0.0 },
        { "work beyond the integers", "<Duration>PT8H0M0S</Duration><Work>PT1e300H</Work>", 480, 0.0 },
        { "a day's values stay", "<Duration>PT8H0M0S</Duration><Work>PT16H0M0S</Work>", 480, 960.0 },
    };
    for (const auto &c : cases) {
        TestProject plan;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, planWithBaseline(c.elements), &error))
            << c.name << ": " << qPrintable(error.failureReason());
        ASSERT_EQ(plan->outline().numberOfTasks(), 2) << c.name;
        const VLBaseline *baseline = plan->tasks().at(1)->baselineAtIndex(0);
        EXPECT_EQ(baseline->duration(), c.duration) << c.name;
        EXPECT_EQ(baseline->baseWork(), c.work) << c.name;
        EXPECT_EQ(plan->tasks().at(1)->duration(), 480) << c.name;
    }
}

// A lag no plan holds, typed in a predecessors cell, is refused as a lag that
// is not valid, and a link's lag field does not take it; it was cast to whole
// minutes, or taken for one unit.
TEST(FuzzRegression, LinkLagsBeyondAPlan)
{
    const QString lags[] = {
        QStringLiteral("+99999999999999999999d"),
        QStringLiteral("-99999999999999999999 h"),
        QStringLiteral("+") + QString(400, u'9') + QStringLiteral("d"),
        QStringLiteral("+9223372036854775807"),
        QStringLiteral("+2000000 d"), // 2,000,000 days of 8 hours: beyond 1000 years
        QStringLiteral("+1200000 ew"),
    };
    for (const QString &lag : lags) {
        TestProject fixture(2);
        VLTask *successor = fixture.task(2);
        const QString text = QStringLiteral("1FS") + lag;

        VLLinkResultValues values;
        QString error;
        EXPECT_FALSE(VLLink::parseLinkString(text, fixture.project.get(), &values, &error)) << qPrintable(text);
        EXPECT_EQ(error, VLErrorText("VLLinkLagNotValid")) << qPrintable(text);

        QString description;
        EXPECT_FALSE(successor->isValidValue(text, VLTaskPredecessors, &description)) << qPrintable(text);
        EXPECT_EQ(description, VLErrorText("VLLinkLagNotValid")) << qPrintable(text);
        EXPECT_FALSE(successor->setValue(text, VLTaskPredecessors, VLChange::None, nullptr)) << qPrintable(text);
        EXPECT_TRUE(successor->predecessorLinks().isEmpty()) << qPrintable(text);

        // The lag of a link made already keeps its value.
        auto link = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), successor, QStringLiteral("1FS+2d"),
            &error);
        ASSERT_NE(link, nullptr);
        const qint64 lag2d = link->lag();
        EXPECT_EQ(lag2d, 2 * fixture->options().minutesPerDay());
        EXPECT_FALSE(link->setLinkValue(lag, VLLinkLagStringKey)) << qPrintable(text);
        link->setLagStringValue(lag);
        EXPECT_EQ(link->lag(), lag2d) << qPrintable(text);
    }

    // In whole minutes, too.
    TestProject fixture(2);
    auto link = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::FinishToStart);
    QString description;
    for (const qint64 minutes : { std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
             qint64(VLMaximumMinutes) + 1 }) {
        EXPECT_FALSE(link->isValidValue(minutes, VLLinkLagKey, &description)) << minutes;
        EXPECT_FALSE(link->setLinkValue(minutes, VLLinkLagKey)) << minutes;
        EXPECT_EQ(link->lag(), 0) << minutes;
    }
}

// A typed or pasted percentage whose hundredfold no integer holds is refused
// (it was cast to one); so is an assignment's fraction beyond 0 to 1.
TEST(FuzzRegression, PercentagesBeyondAnyInteger)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    for (const QVariant &value : { QVariant(1e300), QVariant(-1e300), QVariant(QStringLiteral("1e300")),
             QVariant(std::numeric_limits<double>::max()), QVariant(QStringLiteral("99999999999999999999")) }) {
        for (const QString &column : { VLTaskPercentComplete, VLTaskPercentWorkComplete }) {
            EXPECT_FALSE(task->setValue(value, column, VLChange::None, nullptr))
                << qPrintable(column) << " " << qPrintable(value.toString());
        }
        EXPECT_EQ(task->percentComplete(), 0);
        EXPECT_EQ(task->percentWorkComplete(), 0);
    }

    auto assignment = VLAssignment::assignmentWithProject(fixture.project.get(), task, nullptr, 1.0);
    for (const double fraction : { 1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity(), 1.5 }) {
        assignment->setValue(fraction, VLAssignmentPercentWorkComplete, VLChange::None, nullptr);
        EXPECT_EQ(assignment->percentWorkComplete(), 0) << fraction;
    }
}

// A chain of tasks in which each names the next as its summary task, listed
// from the deepest up, read as the project's file reader reads it and let go
// on a thread's small stack: it used to decode each summary inside the task
// below it, a few kilobytes of stack a level, and to release each child list
// inside its parent's.
TEST(FuzzRegression, DeepOutlineDecodesOnASmallStack)
{
    VLTask::registerArchiveClasses();
    constexpr int depth = 1999;
    std::vector<std::shared_ptr<OutlineRecord>> records;
    for (int i = 0; i < depth; ++i) {
        records.push_back(std::make_shared<OutlineRecord>());
        records.back()->uid = i + 1;
    }
    for (int i = 0; i + 1 < depth; ++i)
        records[size_t(i)]->summary = records[size_t(i) + 1];
    VLArchiveEncoder encoder;
    encoder.encodeObjectList(QStringLiteral("tasks"), std::vector<VLCodingPtr>(records.begin(), records.end()));
    const QByteArray data = encoder.finishEncoding();
    records.clear();

    TestProject target;
    QString refusal;
    qint64 decoded = 0;
    int misplaced = -1;
    qint64 levels = 0;
    ASSERT_TRUE(runOnSmallStack(
        [&] {
            std::vector<std::shared_ptr<VLTask>> tasks;
            try {
                VLKeyedUnarchiver unarchiver(data, target.project.get());
                target->modes().setInFileLoad(true);
                tasks = unarchiver.decodeObjectList<VLTask>(QStringLiteral("tasks"));
                unarchiver.finishDecoding();
            } catch (const VLArchiveException &exception) {
                refusal = exception.reason();
            }
            target->modes().setInFileLoad(false);
            for (const auto &task : tasks) {
                task->loadComplete();
                task->sortAllArrays();
            }
            decoded = qint64(tasks.size());
            if (tasks.empty())
                return;
            misplaced = 0;
            for (size_t i = 0; i + 1 < tasks.size(); ++i)
                misplaced += tasks[i]->summaryTask() != tasks[i + 1].get();
            misplaced += tasks.back()->summaryTask() != nullptr;
            levels = tasks.front()->outlineLevel() - tasks.back()->outlineLevel() + 1;
            // The top task goes last, holding the whole outline.
            const std::shared_ptr<VLTask> top = tasks.back();
            tasks.clear();
            EXPECT_EQ(top.use_count(), 1);
        },
        256 * 1024));
    ASSERT_TRUE(refusal.isEmpty()) << qPrintable(refusal);
    EXPECT_EQ(decoded, depth);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(levels, depth);
}

// A 1,999-deep outline read from a file, recalculated and let go, all on a
// thread of 256 KB: none of the walks down the outline may take a stack frame
// per level.
TEST(FuzzRegression, DeepOutlineLivesOnASmallStack)
{
    constexpr int depth = 1999;
    QByteArray file = "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
                      "<StartDate>2024-03-04T08:00:00</StartDate><Tasks>";
    for (int level = 1; level <= depth; ++level) {
        file += "<Task><UID>" + QByteArray::number(level) + "</UID><ID>" + QByteArray::number(level)
            + "</ID><Name>L" + QByteArray::number(level) + "</Name><OutlineLevel>" + QByteArray::number(level)
            + "</OutlineLevel><Duration>PT8H0M0S</Duration></Task>";
    }
    file += "</Tasks></Project>";

    QString failure;
    qint64 tasksRead = 0;
    qint64 deepestLevel = 0;
    VLDateTime summaryFinish = nullDate;
    VLDateTime deepestFinish = nullDate;
    ASSERT_TRUE(runOnSmallStack(
        [&] {
            auto plan = std::make_unique<TestProject>();
            VLError error;
            if (!VLProjectFiles::loadXMLFile(*plan->project, file, &error)) {
                failure = error.failureReason();
                return;
            }
            plan->project->recalcProjectWithRootTask(nullptr, true);
            tasksRead = plan->project->outline().numberOfTasks();
            VLTask *deepest = plan->project->tasks().last().get();
            deepestLevel = deepest->outlineLevel();
            deepestFinish = deepest->finish();
            summaryFinish = plan->project->outline().taskWithID(1)->finish();
            plan.reset();
        },
        256 * 1024));
    ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    EXPECT_EQ(tasksRead, depth + 1);
    EXPECT_EQ(deepestLevel, depth);
    EXPECT_EQ(summaryFinish, deepestFinish);
}

// Calendars each based on the next decode one inside the other, as a
// calendar takes its base's days: so long a chain is refused before the
// stack runs out, on a thread of little stack too.
TEST(FuzzRegression, DeepCalendarChainIsRefusedOnASmallStack)
{
    VLCalendar::registerArchiveClasses();
    TestProject source;
    std::vector<std::shared_ptr<VLCalendar>> chain { VLCalendar::withBaseCalendar(
        source->projectCalendar(), QStringLiteral("0")) };
    for (int i = 1; i < 1500; ++i)
        chain.push_back(VLCalendar::withBaseCalendar(chain.back().get(), QString::number(i)));
    VLArchiveEncoder encoder;
    encoder.encodeObjectList(QStringLiteral("calendars"), std::vector<VLCodingPtr>(chain.rbegin(), chain.rend()));
    const QByteArray data = encoder.finishEncoding();

    TestProject target;
    bool refused = false;
    ASSERT_TRUE(runOnSmallStack([&] {
        try {
            VLKeyedUnarchiver unarchiver(data, target.project.get());
            unarchiver.decodeObjectList<VLCalendar>(QStringLiteral("calendars"));
        } catch (const VLArchiveException &exception) {
            refused = exception.isBadFileFormat();
        }
    }));
    EXPECT_TRUE(refused);
}

// A holiday file whose monthly rule runs to the year 2924: its thousands of
// days go into the calendar at once, as far as the rule's bound of
// occurrences, beside a damaged event's yearly holiday; the error names the
// bound and the damaged exception date.
TEST(FuzzRegression, HolidaysOfAFarRuleGoInAtOnce)
{
    QFile file(QStringLiteral(VELARO_SOURCE_DIR "/tests/fuzz/corpus/icalendar/holidays-monthly-until-far.ics"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TestProject plan;
    VLCalendar &calendar = *plan->projectCalendar();
    VLError error;
    EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(calendar, at(2024, 1, 1), { file.readAll() }, &error));
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("repeats more than 10000 times")))
        << qPrintable(error.failureReason());
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("Line 7 of the calendar file holds a date")))
        << qPrintable(error.failureReason());
    // The last weekday of each month, from the event's own January on.
    for (const VLDateTime day : { at(2024, 1, 31), at(2024, 2, 29), at(2400, 1, 31), at(2800, 12, 29) })
        EXPECT_FALSE(calendar.isWorkday(day)) << day;
    for (const VLDateTime day : { at(2026, 2, 26), at(2400, 1, 19), at(2900, 12, 31) })
        EXPECT_TRUE(calendar.isWorkday(day)) << day;
    // The damaged event's yearly range: from 8 January to 26 December.
    EXPECT_FALSE(calendar.isWorkday(at(2025, 6, 2)));
    EXPECT_TRUE(calendar.isWorkday(at(2025, 12, 29)));
}

// An all-day event of seventy years that repeats every year: each task it
// makes spans the seventy years, and pasting them recalculates the plan.
TEST(FuzzRegression, TasksOfSeventyYearsEachPasteAndRecalculate)
{
    QFile file(QStringLiteral(VELARO_SOURCE_DIR "/tests/fuzz/corpus/icalendar/seventy-year-yearly-event.ics"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto *format = dynamic_cast<const VLICalendarFormat *>(
        VLFileFormatRegistry::shared().formatForTypeIdentifier(VLICalendarType));
    ASSERT_TRUE(format);
    // A plan with a work assignment: its over-allocation needs the days of
    // every task, so the recalculation walks the seventy years of each.
    TestProject plan(1);
    const auto worker = VLResource::resourceWithProject(plan.project.get());
    worker->setName(QStringLiteral("Smith"));
    plan->addResource(worker);
    const VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(plan.project.get(), plan.task(1), worker.get(), 1.0);
    plan.task(1)->addAssignment(assignment);
    worker->addAssignment(assignment);
    VLError error;
    const QList<std::shared_ptr<VLTask>> tasks = format->readTasks(*plan.project, file.readAll(), &error);
    ASSERT_FALSE(tasks.isEmpty());
    plan->copyTasks(tasks, 1);
    plan->recalcProjectWithRootTask(nullptr, true);
    const auto longest = std::max_element(tasks.begin(), tasks.end(),
        [](const auto &a, const auto &b) { return a->finish() - a->start() < b->finish() - b->start(); });
    EXPECT_GE((*longest)->finish() - (*longest)->start(), 69 * 365 * qint64(1440));
    EXPECT_GE(plan->projectTask()->finish(), (*longest)->finish());
}

// Timephased work of an elapsed plan with dates that do not read: a period
// from or to no date holds no minutes (its span was taken from the smallest
// date, which overflowed), and the file still loads.
TEST(FuzzRegression, ElapsedTimephasedWorkWithUnreadableDates)
{
    // Tasks of several duration formats, elapsed ones among them, each with
    // an assignment whose work is given period by period; the corpus's plan
    // of every duration format joins in where it is there.
    QString tasks;
    QString assignments;
    const int formats[] = { 4, 6, 8, 21, 7 };
    for (int uid = 1; uid <= 5; ++uid) {
        tasks += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><OutlineLevel>1</OutlineLevel>"
                                "<Start>2009-03-25T08:00:00</Start><Duration>PT%2H0M0S</Duration>"
                                "<DurationFormat>%3</DurationFormat></Task>")
                     .arg(uid)
                     .arg(uid * 8)
                     .arg(formats[uid - 1]);
        QString periods;
        for (int day = 0; day < uid; ++day)
            periods += QStringLiteral("<TimephasedData><Type>1</Type><UID>%1</UID><Start>2009-03-%2T08:00:00</Start>"
                                      "<Finish>2009-03-%2T17:00:00</Finish><Unit>0</Unit><Value>PT8H0M0S</Value>"
                                      "</TimephasedData>")
                           .arg(uid)
                           .arg(25 + day);
        assignments += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%1</TaskUID><ResourceUID>-65535</ResourceUID>"
                                      "<Units>1</Units><Work>PT%2H0M0S</Work>%3</Assignment>")
                           .arg(uid)
                           .arg(uid * 8)
                           .arg(periods);
    }
    QList<QByteArray> originals { QStringLiteral("<?xml version=\"1.0\"?>\n<Project "
                                                 "xmlns=\"http://schemas.microsoft.com/project\">"
                                                 "<ScheduleFromStart>1</ScheduleFromStart>"
                                                 "<StartDate>2009-03-25T08:00:00</StartDate><Tasks>%1</Tasks>"
                                                 "<Assignments>%2</Assignments></Project>\n")
                                      .arg(tasks, assignments)
                                      .toUtf8() };
    QFile file(corpusPath(QStringLiteral("mspdiduration.xml")));
    if (file.open(QIODevice::ReadOnly))
        originals.append(file.readAll());
    for (const QByteArray &original : std::as_const(originals)) {
        for (const char *element : { "Finish", "Start" }) {
            SCOPED_TRACE(element);
            // Every date of a timephased period made unreadable.
            QByteArray damaged;
            qsizetype at = 0;
            while (true) {
                const qsizetype open = original.indexOf("<TimephasedData>", at);
                if (open < 0)
                    break;
                const qsizetype close = original.indexOf("</TimephasedData>", open);
                QByteArray period = original.mid(open, close - open);
                period.replace(QByteArray("</") + element + ">", QByteArray("RW</") + element + ">");
                damaged += original.mid(at, open - at) + period;
                at = close;
            }
            damaged += original.mid(at);
            ASSERT_NE(damaged, original);
            TestProject plan;
            VLError error;
            ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, damaged, &error)) << qPrintable(error.failureReason());
            for (const auto &assignment : plan->assignments()) {
                const VLTimephasedData *data = assignment->timephasedData();
                if (!data)
                    continue;
                for (const auto &item : data->data()) {
                    EXPECT_GE(item.duration, 0);
                    EXPECT_LT(item.duration, qint64(100) * 366 * 24 * 60) << "no period spans a century";
                }
            }
        }
    }
}

namespace
{

// A calendar day record with the given range dates.
struct WeekdayRecord : VLCoding {
    qint64 from = 0;
    qint64 to = 0;
    QString archiveClassName() const override { return QStringLiteral("VLCalendarWeekday"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInteger(VLCalendarWeekdayClassVersionKey, 2);
        coder.encodeInt64(VLCalendarWeekdayFromDateKey, from);
        coder.encodeInt64(VLCalendarWeekdayToDateKey, to);
    }
};

} // namespace

// A legacy file whose calendar day held a range date near the end of the
// integers overflowed the day arithmetic when the calendar merged its base.
TEST(FuzzRegression, CalendarDayRangeDatesBeyondTheSupportedYearsAreRefused)
{
    const qint64 inRange = 24 * 365 * 1440;
    const struct {
        qint64 from, to;
        bool refused;
    } cases[] = {
        { inRange, inRange + 1440, false },
        { std::numeric_limits<qint64>::min() + 1, inRange, true },
        { inRange, std::numeric_limits<qint64>::max() - 1, true },
    };
    for (const auto &row : cases) {
        auto record = std::make_shared<WeekdayRecord>();
        record->from = row.from;
        record->to = row.to;
        const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(record);
        if (row.refused)
            EXPECT_THROW(VLArchiveDecoder::unarchiveObjectWithData(data), VLArchiveException) << row.from;
        else
            EXPECT_TRUE(VLArchiveDecoder::unarchiveObjectWithData(data)) << row.from;
    }
}
