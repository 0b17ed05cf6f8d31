// Work per day, week and month as the usage views read it after a plan was
// edited or read in and recalculated: tasks, summary tasks, resources and
// assignments answer through the entry interface, and the values follow the
// next edit. Standard calendar, 480 working minutes a day.
#include "AssignmentTestSupport.h"
#include "FixturePlan.h"
#include "MSProjectCorpus.h"

#include "VLAssignmentColumns.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLProjectFiles.h"
#include "VLSideBySide.h"
#include "VLTaskColumns.h"
#include "VLTaskSection.h"

#include <QtCore/QFile>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

// Monday 5 January 2026, 08:00.
const VLDateTime monday = makeDate(2026, 1, 5);

struct UnitRange {
    const char *name;
    VLDateTime from;
    VLDateTime to;
    qint32 unitType;
};

// The first day, the first week and the whole month of the plan.
const UnitRange day { "day", monday, monday + 1440, VLUsageUnitDay };
const UnitRange week { "week", monday, monday + 7 * 1440, VLUsageUnitWeek };
const UnitRange month { "month", makeDate(2026, 1, 1), makeDate(2026, 2, 1), VLUsageUnitMonth };

// A summary "Phase" holding "Design" (three days, Ann full time) and
// "Review" (two days, nobody), and "Build" (five days, Ann half time and Bob
// full time), all from Monday: made the way the user makes them.
struct UsagePlan {
    TestProject fixture;
    VLProject *project = fixture.project.get();
    VLTask *phase = nullptr;
    VLTask *design = nullptr;
    VLTask *review = nullptr;
    VLTask *build = nullptr;
    VLResource *ann = nullptr;
    VLResource *bob = nullptr;
    VLAssignment *annOnBuild = nullptr;

    UsagePlan()
    {
        project->setStartDate(monday + 480);
        phase = fixture.addTask(QStringLiteral("Phase"));
        design = fixture.addTask(QStringLiteral("Design"), phase, 3 * 480);
        review = fixture.addTask(QStringLiteral("Review"), phase, 2 * 480);
        build = fixture.addTask(QStringLiteral("Build"), nullptr, 5 * 480);
        ann = addResource(QStringLiteral("Ann"));
        bob = addResource(QStringLiteral("Bob"));
        EXPECT_TRUE(project->addAssignments(
            { VLAssignment::assignmentWithProject(project, design, ann, 1.0) }, VLTaskKind::FixedUnits, false, design));
        EXPECT_TRUE(project->addAssignments({ VLAssignment::assignmentWithProject(project, build, ann, 0.5),
                                                VLAssignment::assignmentWithProject(project, build, bob, 1.0) },
            VLTaskKind::FixedUnits, false, build));
        for (const auto &assignment : build->assignments()) {
            if (assignment->resource() == ann)
                annOnBuild = assignment.get();
        }
        project->recalcProjectWithRootTask(nullptr, false);
        fixture.endUndoStep();
    }

    VLResource *addResource(const QString &name)
    {
        auto resource = VLResource::resourceWithProject(project);
        resource->setName(name);
        resource->setType(VLResourceKind::Work);
        project->addResource(resource);
        return resource.get();
    }

    QString taskWork(double minutes) const { return VLTask::workStringValue(minutes, project); }
    QString resourceWork(double minutes) const
    {
        return VLAssignment::workStringValue(minutes, project, VLResourceKind::Work, QString());
    }
};

// Read through the interface every usage view uses.
QVariant work(const VLEntry &entry, const UnitRange &range)
{
    return entry.usageDetailValueForDetail(VLUsageDetailWork, range.from, range.to, range.unitType);
}

} // namespace

TEST(UsageAfterRecalculationTest, EveryRowAnswersWorkPerDayWeekAndMonth)
{
    UsagePlan plan;
    ASSERT_NE(plan.annOnBuild, nullptr);
    VLTask *projectSummary = plan.project->projectTask();

    struct Expected {
        const VLEntry *entry;
        const char *name;
        double day, week; // the month holds the week's work
        bool isTask;
    };
    const Expected rows[] = {
        { plan.design, "Design", 480, 3 * 480, true },
        { plan.build, "Build", 720, 5 * 720, true },
        { plan.phase, "Phase", 480, 3 * 480, true },
        { projectSummary, "project summary", 1200, 3 * 480 + 5 * 720, true },
        { plan.ann, "Ann", 720, 3 * 480 + 5 * 240, false },
        { plan.bob, "Bob", 480, 5 * 480, false },
        { plan.annOnBuild, "Ann on Build", 240, 5 * 240, false },
    };
    for (const Expected &row : rows) {
        for (const auto &[range, minutes] :
            { std::pair { day, row.day }, std::pair { week, row.week }, std::pair { month, row.week } }) {
            SCOPED_TRACE(std::string(row.name) + " per " + range.name);
            EXPECT_EQ(work(*row.entry, range).toString(),
                row.isTask ? plan.taskWork(minutes) : plan.resourceWork(minutes));
        }
    }
    // Nothing is shown where a row has no work.
    const UnitRange nextWeek { "next week", monday + 7 * 1440, monday + 14 * 1440, VLUsageUnitWeek };
    EXPECT_FALSE(work(*plan.ann, nextWeek).isValid());
    EXPECT_FALSE(work(*plan.build, nextWeek).isValid());
}

TEST(UsageAfterRecalculationTest, ValuesFollowAnEditOfThePlan)
{
    UsagePlan plan;
    // Build shrinks to three days; its assignments keep their units.
    ASSERT_TRUE(plan.build->setValue(qint64(3 * 480), VLTaskDuration, VLChange::RegisterUndo, nullptr));
    plan.fixture.endUndoStep();
    plan.project->recalcProjectWithRootTask(nullptr, false);

    EXPECT_EQ(work(*plan.build, week).toString(), plan.taskWork(3 * 720));
    EXPECT_EQ(work(*plan.ann, week).toString(), plan.resourceWork(3 * 480 + 3 * 240));
    EXPECT_EQ(work(*plan.annOnBuild, month).toString(), plan.resourceWork(3 * 240));
    EXPECT_EQ(work(*plan.project->projectTask(), month).toString(), plan.taskWork(3 * 480 + 3 * 720));
    const UnitRange thursday { "Thursday", monday + 3 * 1440, monday + 4 * 1440, VLUsageUnitDay };
    EXPECT_FALSE(work(*plan.build, thursday).isValid());
    EXPECT_FALSE(work(*plan.bob, thursday).isValid());

    // Undone, the five days are back.
    plan.fixture.undoManager->undo();
    plan.project->recalcProjectWithRootTask(nullptr, false);
    EXPECT_EQ(work(*plan.build, week).toString(), plan.taskWork(5 * 720));
    EXPECT_EQ(work(*plan.ann, week).toString(), plan.resourceWork(3 * 480 + 5 * 240));
}

// An edit whose undo record holds the distributions of the task and its
// assignments, undone: every row's days are those of a twin plan never
// edited, whether or not a view had read the days before the edit (the
// record leaves the days out; the recalculation after the undo builds them
// again).
TEST(UsageAfterRecalculationTest, UndoingAnEditPutsEveryDayBack)
{
    struct Edit {
        const char *name;
        bool onAssignment;
        const QString &column;
        QVariant value;
    };
    const Edit edits[] = {
        { "duration", false, VLTaskDuration, qint64(3 * 480) },
        { "typed duration", false, VLTaskDurationString, QStringLiteral("2d") },
        { "actual duration", false, VLTaskActualDuration, qint64(480) },
        { "work", false, VLTaskWork, 30.0 * 60.0 },
        { "assignment units", true, VLAssignmentUnits, 1.0 },
        { "assignment work", true, VLAssignmentWork, 30.0 * 60.0 },
    };
    UsagePlan twin;
    const auto rowsOf = [](const UsagePlan &plan) {
        return std::vector<const VLEntry *> { plan.build, plan.phase, plan.project->projectTask(), plan.ann, plan.bob,
            plan.annOnBuild };
    };
    std::vector<QString> expected;
    for (const VLEntry *row : rowsOf(twin)) {
        for (const UnitRange &range : { day, week, month })
            expected.push_back(work(*row, range).toString());
    }
    for (const Edit &edit : edits) {
        for (const bool readBefore : { false, true }) {
            SCOPED_TRACE(std::string(edit.name) + (readBefore ? ", days read before" : ", days not read"));
            UsagePlan plan;
            if (readBefore)
                work(*plan.ann, week);
            VLEntry *edited = edit.onAssignment ? static_cast<VLEntry *>(plan.annOnBuild) : plan.build;
            ASSERT_TRUE(edited->setValue(edit.value, edit.column, VLChange::RegisterUndo, nullptr));
            plan.fixture.endUndoStep();
            plan.project->recalcProjectWithRootTask(nullptr, false);
            ASSERT_TRUE(plan.fixture.undoManager->canUndo());
            plan.fixture.undoManager->undo();
            plan.project->recalcProjectWithRootTask(nullptr, false);
            std::vector<QString> found;
            for (const VLEntry *row : rowsOf(plan)) {
                for (const UnitRange &range : { day, week, month })
                    found.push_back(work(*row, range).toString());
            }
            EXPECT_EQ(found, expected);
        }
    }
}

// Ann works full time on Design and half time on Build from Monday: the
// recalculation finds her over-allocated and at 150 % at her peak before any
// view reads a day, and again after an edit, whether or not days were read
// in between.
TEST(UsageAfterRecalculationTest, OverAllocationIsKnownRightAfterTheRecalculation)
{
    UsagePlan plan;
    const auto expectLoad = [&plan](bool annOver, double annPeak) {
        EXPECT_EQ(plan.ann->overAllocated(), annOver);
        EXPECT_DOUBLE_EQ(plan.ann->peakUnits(), annPeak);
        EXPECT_FALSE(plan.bob->overAllocated());
        EXPECT_DOUBLE_EQ(plan.bob->peakUnits(), 1.0);
        for (const auto &assignment : plan.project->assignments())
            EXPECT_FALSE(assignment->overAllocated());
    };
    expectLoad(true, 1.5);
    EXPECT_EQ(work(*plan.ann, day).toString(), plan.resourceWork(720));
    expectLoad(true, 1.5);

    // Build after Design: Ann is never at more than full time.
    plan.project->createLinkWithPredecessor(plan.design, plan.build);
    plan.project->recalcProjectWithRootTask(nullptr, true);
    expectLoad(false, 1.0);
    EXPECT_EQ(work(*plan.ann, week).toString(), plan.resourceWork(3 * 480 + 2 * 240));
    expectLoad(false, 1.0);
}

TEST(UsageAfterRecalculationTest, EntriesSayWhichCellsTakeTypedWork)
{
    UsagePlan plan;
    struct Case {
        const VLEntry *entry;
        const char *name;
        QString detail;
        UnitRange range;
        bool editable;
    };
    const UnitRange later { "later", monday + 14 * 1440, monday + 15 * 1440, VLUsageUnitDay };
    const Case cases[] = {
        { plan.annOnBuild, "assignment, work of a day", VLUsageDetailWork, day, true },
        { plan.annOnBuild, "assignment, cost of a day", VLUsageDetailCost, day, false },
        { plan.annOnBuild, "assignment, after the task", VLUsageDetailWork, later, false },
        { plan.build, "task with work assignments", VLUsageDetailWork, day, true },
        { plan.review, "task without assignments", VLUsageDetailWork, day, true },
        { plan.phase, "summary task", VLUsageDetailWork, day, false },
        { plan.ann, "resource", VLUsageDetailWork, day, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.entry->isUsageDetailEditable(c.detail, c.range.from, c.range.to, c.range.unitType), c.editable);
    }
}

// A summary whose children lie two years apart: the months between them
// show nothing, the running total of work carries over the gap, a fixed cost
// reaches the project summary, and only the children's weeks take memory.
TEST(UsageAfterRecalculationTest, SummaryOverALongGapHoldsOnlyItsChildrensDays)
{
    TestProject fixture;
    VLProject *project = fixture.project.get();
    project->setStartDate(monday + 480);
    VLTask *phase = fixture.addTask(QStringLiteral("Phase"));
    VLTask *first = fixture.addTask(QStringLiteral("First"), phase, 2 * 480);
    VLTask *last = fixture.addTask(QStringLiteral("Last"), phase, 3 * 480);
    auto ann = VLResource::resourceWithProject(project);
    ann->setName(QStringLiteral("Ann"));
    ann->setType(VLResourceKind::Work);
    project->addResource(ann);
    for (VLTask *task : { first, last }) {
        ASSERT_TRUE(project->addAssignments({ VLAssignment::assignmentWithProject(project, task, ann.get(), 1.0) },
            VLTaskKind::FixedUnits, false, task));
    }
    const VLDateTime lastStart = makeDate(2028, 1, 3) + 480; // a Monday
    last->setConstraintType(VLConstraintType::StartNoEarlierThan);
    last->setConstraintDate(lastStart);
    phase->setFixedCost(730.0);
    phase->setFixedCostAccrual(VLCostAccrual::Start);
    project->recalcProjectWithRootTask(nullptr, true);
    ASSERT_EQ(last->start(), lastStart);

    const auto taskWork = [project](double minutes) { return VLTask::workStringValue(minutes, project); };
    const UnitRange gap { "a month between", makeDate(2027, 1, 1), makeDate(2027, 2, 1), VLUsageUnitMonth };
    const UnitRange lastYear { "the last child's year", makeDate(2028, 1, 1), makeDate(2029, 1, 1), VLUsageUnitYear };
    const UnitRange firstDay { "the first day", monday, monday + 1440, VLUsageUnitDay };
    EXPECT_FALSE(work(*phase, gap).isValid());
    EXPECT_EQ(work(*phase, lastYear).toString(), taskWork(3 * 480));
    EXPECT_EQ(work(*phase, firstDay).toString(), taskWork(480));
    EXPECT_DOUBLE_EQ(project->projectTask()
                         ->usageDetailValueForDetail(VLUsageDetailCost, firstDay.from, firstDay.to, firstDay.unitType)
                         .toDouble(),
        730.0);

    const VLTimephasedData &days = *phase->timephasedData();
    EXPECT_DOUBLE_EQ(days.usageDetailValueForDate(makeDate(2027, 6, 1)).cumulativeWork, 2 * 480.0);
    EXPECT_DOUBLE_EQ(days.usageDetailValueForDate(lastStart + 2 * 1440).cumulativeWork, 5 * 480.0);
    EXPECT_GT(days.usageDetailValuesCount(), 700u);
    EXPECT_LE(days.usageDays().storedDayCount(), 2 * VLUsageDayBuffer::BlockDays);
}

// An imported plan (the tests' own, and one saved by Microsoft Project where
// the corpus is there): after the recalculation every task's, resource's and
// assignment's work over its whole span is its work.
TEST(UsageAfterRecalculationTest, ImportedPlanSpreadsAllWorkOverItsDays)
{
    std::vector<std::pair<std::string, QByteArray>> files { { "own plan", fixturePlanXML() } };
    if (haveCorpus()) {
        QFile file(corpusPath(QStringLiteral("assignment-assignments-project2013-mspdi.xml")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        files.emplace_back("assignment-assignments-project2013-mspdi.xml", file.readAll());
    }
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        TestProject plan;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, bytes, &error)) << qPrintable(error.failureReason());
        plan->recalcProjectWithRootTask(nullptr, true);

        const auto whole = [](const VLEntry &entry) {
            return entry.usageDetailValueForDetail(
                VLUsageDetailWork, stripTime(entry.start()), stripTime(entry.finish()) + 1440, VLUsageUnitMonth);
        };
        int checked = 0;
        for (const auto &task : plan->tasks()) {
            if (task->isNull() || task->work() <= 0)
                continue;
            SCOPED_TRACE(task->name().toStdString());
            EXPECT_EQ(whole(*task).toString(), VLTask::workStringValue(task->work(), plan.project.get()));
            ++checked;
        }
        for (const auto &assignment : plan->assignments()) {
            if (assignment->resourceType() != VLResourceKind::Work || assignment->work() <= 0.0)
                continue;
            SCOPED_TRACE(assignment->description().toStdString());
            const QString expected = VLAssignment::workStringValue(
                assignment->work(), plan.project.get(), VLResourceKind::Work, QString());
            EXPECT_EQ(whole(*assignment).toString(), expected);
            ++checked;
        }
        for (const auto &resource : plan->resources()) {
            if (resource->type() != VLResourceKind::Work || resource->work() <= 0.0)
                continue;
            SCOPED_TRACE(resource->name().toStdString());
            EXPECT_EQ(whole(*resource).toString(),
                VLAssignment::workStringValue(resource->work(), plan.project.get(), VLResourceKind::Work, QString()));
            ++checked;
        }
        EXPECT_GT(checked, 2);
    }
}

// Each assignment's work per day is its units times the working minutes its
// calendar counts on that day, on calendars that work up to midnight, round
// the clock and with a holiday and a short day; and the over-allocation and
// peak units the recalculation finds without the day records are the ones
// the records give once a view has read them.
TEST(UsageAfterRecalculationTest, DaysFollowTheCalendarsArithmetic)
{
    UsagePlan plan;
    VLProject *project = plan.project;
    VLCalendar *standard = project->projectCalendar();
    standard->addException(VLCalendarWeekday(monday + 1440, monday + 1440, 0, false));
    VLCalendarWeekday shortDay(monday + 3 * 1440, monday + 3 * 1440, 0, true);
    shortDay.clearWorkingTimes();
    shortDay.setFromTime(540, 0);
    shortDay.setToTime(780, 0);
    standard->addException(shortDay);
    VLResource *night = plan.addResource(QStringLiteral("Night"));
    night->setCalendar(project->calendars().at(2));
    VLResource *clock = plan.addResource(QStringLiteral("Clock"));
    clock->setCalendar(project->calendars().at(1));
    for (const auto &[resource, units, days] :
        { std::tuple { night, 1.0, 4 }, std::tuple { night, 0.5, 3 }, std::tuple { clock, 0.75, 2 } }) {
        VLTask *task = plan.fixture.addTask(resource->name(), nullptr, days * 480);
        EXPECT_TRUE(project->addAssignments(
            { VLAssignment::assignmentWithProject(project, task, resource, units) }, VLTaskKind::FixedUnits, false,
            task));
    }
    project->recalcProjectWithRootTask(nullptr, true);

    struct Load {
        bool overAllocated;
        double peakUnits;
    };
    std::vector<Load> before;
    for (const auto &resource : project->resources())
        before.push_back({ resource->overAllocated(), resource->peakUnits() });
    std::vector<bool> assignmentsBefore;
    for (const auto &assignment : project->assignments())
        assignmentsBefore.push_back(assignment->overAllocated());
    EXPECT_TRUE(night->overAllocated());

    int days = 0;
    for (const auto &assignment : project->assignments()) {
        SCOPED_TRACE(assignment->description().toStdString());
        VLCalendar *calendar = assignment->calcCalendar();
        ASSERT_NE(calendar, nullptr);
        for (VLDateTime day = stripTime(assignment->start()); day < assignment->finish(); day += 1440) {
            _VLDateData span;
            initDateData(&span);
            span.start = std::max(day, assignment->start());
            span.finish = std::min(day + 1440, assignment->finish());
            calendar->calculateDuration(&span);
            const double minutes = assignment->units() * double(span.duration);
            const QVariant read
                = assignment->usageDetailValueForDetail(VLUsageDetailWork, day, day + 1440, VLUsageUnitDay);
            if (minutes > 0.0) {
                EXPECT_EQ(read.toString(), plan.resourceWork(minutes)) << "day " << day;
                ++days;
            } else {
                EXPECT_FALSE(read.isValid()) << "day " << day;
            }
        }
    }
    EXPECT_GT(days, 10);
    size_t i = 0;
    for (const auto &resource : project->resources()) {
        SCOPED_TRACE(resource->name().toStdString());
        EXPECT_EQ(resource->overAllocated(), before[i].overAllocated);
        EXPECT_DOUBLE_EQ(resource->peakUnits(), before[i].peakUnits);
        ++i;
    }
    i = 0;
    for (const auto &assignment : project->assignments())
        EXPECT_EQ(assignment->overAllocated(), assignmentsBefore[i++]);
}

// On a large plan the over-allocation sums and the bars of the tasks run on
// several threads (the resources that share a calculation calendar on one):
// every plan of the corpus, read once that way and once on one thread, gives
// each resource and assignment the same over-allocation and peak units, and
// each task the same bar. Either way the bars are those that the task's
// dates and assignments give.
TEST(UsageAfterRecalculationTest, SideBySideReadingAgreesWithOneThread)
{
    SKIP_WITHOUT_CORPUS();
    using Section = std::tuple<VLDateTime, VLDateTime, qint64, qint64, bool, qint64, VLDateTime>;
    const auto sectionsOf = [](const VLTask &task) {
        std::vector<Section> sections;
        for (const auto &section : task.taskSections())
            sections.emplace_back(section->start(), section->finish(), section->offset(), section->duration(),
                section->isSplit(), section->actualDuration(), section->completeThrough());
        return sections;
    };
    struct Load {
        std::vector<std::tuple<qint64, bool, double>> resources;
        std::vector<std::pair<qint64, bool>> assignments;
        std::vector<std::vector<Section>> sections;
        bool operator==(const Load &) const = default;
    };
    const auto load = [&sectionsOf](const QString &path, qint64 threshold) {
        VLSetSideBySideThreshold(threshold);
        TestProject plan;
        VLError error;
        Load result;
        EXPECT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error))
            << qPrintable(error.failureReason());
        VLSetSideBySideThreshold(2048);
        for (const auto &resource : plan->resources())
            result.resources.emplace_back(resource->uid(), resource->overAllocated(), resource->peakUnits());
        for (const auto &assignment : plan->assignments())
            result.assignments.emplace_back(assignment->uid(), assignment->overAllocated());
        for (const auto &task : plan->tasks()) {
            result.sections.push_back(sectionsOf(*task));
            if (task->summary())
                continue;
            EXPECT_FALSE(result.sections.back().empty()) << task->name().toStdString();
            task->rebuildSections();
            EXPECT_TRUE(sectionsOf(*task) == result.sections.back()) << task->name().toStdString();
        }
        return result;
    };
    int overAllocated = 0;
    int splitBars = 0;
    for (const QString &name : corpusFiles()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = corpusPath(name);
        const Load alone = load(path, -1);
        EXPECT_TRUE(load(path, 0) == alone);
        for (const auto &resource : alone.resources)
            overAllocated += std::get<1>(resource) ? 1 : 0;
        for (const auto &sections : alone.sections)
            splitBars += sections.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(overAllocated, 0);
    EXPECT_GT(splitBars, 0);
}
