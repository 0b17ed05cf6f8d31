// Small plans scheduled by a full recalculation, each checked against dates
// worked out by hand on the standard calendar (Monday to Friday, 08:00–12:00
// and 13:00–17:00, 480 minutes a day). The project starts Monday 8 January
// 2024 at 08:00; D(day, hour, minute) is a date of that January.
#include "CoreTestSupport.h"
#include "VLTaskColumns.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLScheduler.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

VLDateTime D(qint64 day, qint64 hour, qint64 minute = 0)
{
    return makeDate(2024, 1, day) + hour * 60 + minute;
}

// The options the scheduling reads, set directly as a loaded file would.
class SchedulingProject : public VLProject
{
public:
    SchedulingProject(VLUndoManager *undoManager)
        : VLProject(testDocument(), undoManager)
    {
        m_startDate = D(8, 8);
    }
};

struct TaskSpec {
    qint64 duration;
    int parent = -1; // index into the row's tasks, -1 for top level
    qint32 constraintType = 0;
    VLDateTime constraintDate = nullDate;
    VLDateTime deadline = nullDate;
    VLDateTime splitFrom = nullDate, splitTo = nullDate; // a split of the task's work
    bool manual = false; // manually scheduled, pinned by its constraint as a loaded file pins it
    bool estimated = false; // the duration of a manual task is only a guess
};

struct LinkSpec {
    int from, to;
    VLLinkType type = VLLinkType::FinishToStart;
    qint64 lag = 0;
    qint32 lagFormat = 7;
};

struct Expected {
    VLDateTime earlyStart, earlyFinish, lateStart, lateFinish;
    qint64 totalSlack, freeSlack;
    bool critical;
};

struct Row {
    const char *name;
    bool honorConstraints;
    std::vector<TaskSpec> tasks;
    std::vector<LinkSpec> links;
    std::vector<Expected> expected; // one per task, summaries included
};

struct Plan {
    VLUndoManager undoManager;
    SchedulingProject project { &undoManager };
    std::vector<VLTask *> tasks;

    explicit Plan(const Row &row)
    {
        project.options().setHonorConstraints(row.honorConstraints);
        for (const TaskSpec &item : row.tasks) {
            VLTaskPtr task = VLTask::taskWithProject(&project, QStringLiteral("T"), project.startDate(), item.duration);
            task->setConstraintType(static_cast<VLConstraintType>(item.constraintType));
            task->setConstraintDate(item.constraintDate);
            task->setDeadline(item.deadline);
            if (item.manual) {
                task->setIsManuallyScheduled(true);
                task->setEstimated(item.estimated);
            }
            project.addTask(task, item.parent < 0 ? project.projectTask() : tasks.at(size_t(item.parent)));
            if (item.splitFrom != nullDate)
                task->addSplitFromDate(item.splitFrom, item.splitTo);
            tasks.push_back(task.get());
        }
        project.modes().setMultipleLinks(true);
        for (const LinkSpec &item : row.links) {
            auto link = std::make_shared<VLLink>(&project, tasks.at(size_t(item.from)), tasks.at(size_t(item.to)), item.type);
            link->setLagFormat(static_cast<VLDurationFormat>(item.lagFormat));
            link->setLag(item.lag);
            project.addLink(link, VLChange::None);
        }
        project.modes().setMultipleLinks(false);
        project.recalcProjectWithRootTask(nullptr, true);
    }
};

class SchedulingFixture : public ::testing::TestWithParam<Row>
{
};

TEST_P(SchedulingFixture, datesSlackAndCriticalFlag)
{
    const Row &row = GetParam();
    Plan plan(row);
    ASSERT_EQ(row.expected.size(), plan.tasks.size());
    for (size_t i = 0; i < plan.tasks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "task " << i);
        const VLTask *task = plan.tasks[i];
        const Expected &e = row.expected[i];
        EXPECT_EQ(task->earlyStart(), e.earlyStart);
        EXPECT_EQ(task->earlyFinish(), e.earlyFinish);
        EXPECT_EQ(task->start(), e.earlyStart);
        EXPECT_EQ(task->finish(), e.earlyFinish);
        EXPECT_EQ(task->lateStart(), e.lateStart);
        EXPECT_EQ(task->lateFinish(), e.lateFinish);
        EXPECT_EQ(task->totalSlack(), e.totalSlack);
        EXPECT_EQ(task->freeSlack(), e.freeSlack);
        // The critical accessor answers NO for every summary row (its flag is
        // kept for the slack rule); only plain tasks show it.
        if (!task->summary()) {
            EXPECT_EQ(task->critical(), e.critical);
        }
    }
    // A second recalculation of an unchanged plan changes nothing.
    std::vector<VLDateTime> before;
    for (const VLTask *task : plan.tasks)
        before.insert(before.end(), { task->start(), task->finish(), task->lateStart(), task->lateFinish() });
    plan.project.recalcProjectWithRootTask(nullptr, true);
    std::vector<VLDateTime> after;
    for (const VLTask *task : plan.tasks)
        after.insert(after.end(), { task->start(), task->finish(), task->lateStart(), task->lateFinish() });
    EXPECT_EQ(before, after);
}


const Row rows[] = {
    // A→B FS: B starts at the next working minute after A (Tue 08:00) and ends Wed 17:00; C is free until Wed.
    { "FinishToStart", true, { { Day }, { 2 * Day }, { Day } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true },
            { D(9, 8), D(10, 17), D(9, 8), D(10, 17), 0, 0, true },
            { D(8, 8), D(8, 17), D(10, 8), D(10, 17), 960, 960, false } } },
    // FS +1 working day: B Wed 08:00; backwards one working day before Wed 08:00 is Mon 17:00, not Tue 00:00.
    { "FinishToStartWorkingLag", true, { { Day }, { Day } }, { { 0, 1, VLLinkType::FinishToStart, Day, 7 } },
        { { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true },
            { D(10, 8), D(10, 17), D(10, 8), D(10, 17), 0, 0, true } } },
    // FS +1440 elapsed after A's Fri 17:00: snapped to Mon 08:00, +1440 = Tue 16 08:00; C (7 d, to Tue 16 17:00)
    // pushes B to Wed 17 08:00. A: LF = valid finish before Wed 17 08:00 (Tue 16 17:00) − 1440 = Mon 15 17:00,
    // LS Tue 9 08:00, slack 480; free = working time from Fri 12 17:00 to Wed 17 08:00 − 1440 = one day.
    { "FinishToStartElapsedLag", true, { { 5 * Day }, { Day }, { 7 * Day } },
        { { 0, 1, VLLinkType::FinishToStart, 1440, 8 }, { 2, 1 } },
        { { D(8, 8), D(12, 17), D(9, 8), D(15, 17), 480, 480, false },
            { D(17, 8), D(17, 17), D(17, 8), D(17, 17), 0, 0, true },
            { D(8, 8), D(16, 17), D(8, 8), D(16, 17), 0, 0, true } } },
    // SS +4 h: B starts Mon 13:00 and ends Tue 12:00; project ends Tue 17:00 with A. B has 240 of slack.
    // The link alone would let A start 4 h before B's late start (Mon 13:00) and finish Wed 12:00, after the
    // project finish: A ends the project, so it has no slack; free 0 (B starts first).
    { "StartToStartWorkingLag", true, { { 2 * Day }, { Day } }, { { 0, 1, VLLinkType::StartToStart, 240, 5 } },
        { { D(8, 8), D(9, 17), D(8, 8), D(9, 17), 0, 0, true },
            { D(8, 13), D(9, 12), D(9, 8), D(9, 17), 240, 240, false } } },
    // FF −2 h: B finishes Tue 15:00, starts Mon 15:00; B late Tue 08:00–17:00 (slack 120). The link alone would
    // let A finish 2 h after B's late finish (Wed 10:00), after the project finish that A itself sets: no slack.
    { "FinishToFinishNegativeLag", true, { { 2 * Day }, { Day } }, { { 0, 1, VLLinkType::FinishToFinish, -120, 5 } },
        { { D(8, 8), D(9, 17), D(8, 8), D(9, 17), 0, 0, true },
            { D(8, 15), D(9, 15), D(9, 8), D(9, 17), 120, 120, false } } },
    // SF +2 d: B finishes two working days after A's start (Tue 17:00); backwards A starts 2 d before Tue 17:00.
    { "StartToFinishWorkingLag", true, { { Day }, { Day } }, { { 0, 1, VLLinkType::StartToFinish, 2 * Day, 7 } },
        { { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true },
            { D(9, 8), D(9, 17), D(9, 8), D(9, 17), 0, 0, true } } },
    // Percent lag (import format 19): FS +50 % of A's 2 d = 1 working day: B Thu 08:00.
    { "FinishToStartPercentLag", true, { { 2 * Day }, { Day } }, { { 0, 1, VLLinkType::FinishToStart, 50, 19 } },
        { { D(8, 8), D(9, 17), D(8, 8), D(9, 17), 0, 0, true },
            { D(11, 8), D(11, 17), D(11, 8), D(11, 17), 0, 0, true } } },
    // ALAP B is placed against the project finish of C (Wed 17:00) in the second pass.
    { "AsLateAsPossible", true, { { Day }, { Day, -1, 1 }, { 3 * Day } }, {},
        { { D(8, 8), D(8, 17), D(10, 8), D(10, 17), 960, 960, false },
            { D(10, 8), D(10, 17), D(10, 8), D(10, 17), 0, 0, true },
            { D(8, 8), D(10, 17), D(8, 8), D(10, 17), 0, 0, true } } },
    // Deadline Mon 17:00 on a 2 d task: late finish Mon 17:00, late start Fri 5 08:00, slack −480, critical.
    { "Deadline", true, { { 2 * Day, -1, 0, nullDate, D(8, 17) }, { 3 * Day } }, {},
        { { D(8, 8), D(9, 17), D(5, 8), D(8, 17), -480, 0, true },
            { D(8, 8), D(10, 17), D(8, 8), D(10, 17), 0, 0, true } } },
    // Must start on Mon 08:00 honoured against A→B: B Mon; backwards A must finish by Fri 5 17:00 (−480).
    { "MustStartOnHonored", true, { { Day }, { Day, -1, 2, D(8, 8) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(5, 8), D(5, 17), -480, 0, true },
            { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true } } },
    // Same, links win: B Tue; the constraint still bounds B backwards (late start Mon 08:00, −480).
    { "MustStartOnLinksWin", false, { { Day }, { Day, -1, 2, D(8, 8) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(5, 8), D(5, 17), -480, 0, true },
            { D(9, 8), D(9, 17), D(8, 8), D(8, 17), -480, 0, true } } },
    // Start no earlier than Wed 08:00 on an unlinked task; C ends the project on Wed 17:00 as well.
    { "StartNoEarlierThan", true, { { Day, -1, 4, D(10, 8) }, { 3 * Day } }, {},
        { { D(10, 8), D(10, 17), D(10, 8), D(10, 17), 0, 0, true },
            { D(8, 8), D(10, 17), D(8, 8), D(10, 17), 0, 0, true } } },
    // Finish no later than Tue 17:00 on B (2 d) after A: honoured it pulls B back to Mon 08:00 (link violated).
    { "FinishNoLaterThanHonored", true, { { Day }, { 2 * Day, -1, 7, D(9, 17) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(5, 8), D(5, 17), -480, 0, true },
            { D(8, 8), D(9, 17), D(8, 8), D(9, 17), 0, 0, true } } },
    // Links win: B Tue–Wed; backwards B is pulled to finish Tue 17:00 (−480) and A to Fri 5.
    { "FinishNoLaterThanLinksWin", false, { { Day }, { 2 * Day, -1, 7, D(9, 17) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(5, 8), D(5, 17), -480, 0, true },
            { D(9, 8), D(10, 17), D(8, 8), D(9, 17), -480, 0, true } } },
    // Summary S with start-no-earlier-than Tue 08:00 holds its child X there; S spans X; P's finish Tue 17:00.
    { "SummaryConstraint", true, { { Day, -1, 4, D(9, 8) }, { Day, 0 } }, {},
        { { D(9, 8), D(9, 17), D(9, 8), D(9, 17), 0, 0, true },
            { D(9, 8), D(9, 17), D(9, 8), D(9, 17), 0, 0, true } } },
    // A (2 d) split all Tuesday finishes Wed 17:00, so B starts Thu; backwards A's start is found from Wed 17:00
    // over duration plus split (1440): Mon 08:00 again, no slack.
    { "SplitTask", true, { { 2 * Day, -1, 0, nullDate, nullDate, D(9, 8), D(9, 17) }, { Day } }, { { 0, 1 } },
        { { D(8, 8), D(10, 17), D(8, 8), D(10, 17), 0, 0, true },
            { D(11, 8), D(11, 17), D(11, 8), D(11, 17), 0, 0, true } } },
    // SF lag 0: B must finish by A's start Mon 08:00: it runs Fri 5 08:00-17:00 and its finish is shown at A's
    // start, Mon 08:00, the same working moment as Fri 17:00. B alone ends with the project (Mon 17:00), one day
    // of slack. The link alone would let A start at the interval start before B's late finish (Mon 13:00) and
    // finish Tue 12:00, after the project finish A sets: A has no slack.
    { "StartToFinishZeroLag", true, { { Day }, { Day } }, { { 0, 1, VLLinkType::StartToFinish } },
        { { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true },
            { D(5, 8), D(8, 8), D(8, 8), D(8, 17), 480, 480, false } } },
    // A starts no earlier than Tue 08:00 and is the predecessor of B by SF; C (5 d) ends the project Fri 12 17:00.
    // B finishes by A's start (Mon 17:00, shown as A's start Tue 08:00). The link would let A start Fri 13:00 and
    // finish Mon 15 12:00; the project finish bounds it to Fri 08:00–17:00: three days of slack, not three and a
    // half.
    { "StartToFinishBoundedByProjectFinish", true, { { Day, -1, 4, D(9, 8) }, { Day }, { 5 * Day } },
        { { 0, 1, VLLinkType::StartToFinish } },
        { { D(9, 8), D(9, 17), D(12, 8), D(12, 17), 3 * Day, 0, false },
            { D(8, 8), D(9, 8), D(12, 8), D(12, 17), 4 * Day, 4 * Day, false },
            { D(8, 8), D(12, 17), D(8, 8), D(12, 17), 0, 0, true } } },
    // Three tasks over the whole project (Mon), the first two manually scheduled and pinned there. The one whose
    // duration is only a guess is a placeholder and stays off the critical path; a manual task with a firm
    // duration and an automatic task are critical alike.
    { "ManualTaskWithEstimatedDuration", true,
        { { Day, -1, 2, D(8, 8), nullDate, nullDate, nullDate, true, true },
            { Day, -1, 2, D(8, 8), nullDate, nullDate, nullDate, true, false }, { Day } },
        {},
        { { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, false }, { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true },
            { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true } } },
    // Must finish on Wed 17:00 honoured: B (after A) moves to Wed; A may finish as late as Tue 17:00.
    { "MustFinishOnHonored", true, { { Day }, { Day, -1, 3, D(10, 17) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(9, 8), D(9, 17), 480, 480, false },
            { D(10, 8), D(10, 17), D(10, 8), D(10, 17), 0, 0, true } } },
    // Links win, but only over a constraint that would start B before A lets it: Wed keeps to the link, so B
    // moves there all the same and the dates are those of the honoured constraint.
    { "MustFinishOnLinksWin", false, { { Day }, { Day, -1, 3, D(10, 17) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(9, 8), D(9, 17), 480, 480, false },
            { D(10, 8), D(10, 17), D(10, 8), D(10, 17), 0, 0, true } } },
    // Start no later than Mon 13:00 honoured: B is pulled from Tue 08:00 to Mon 13:00 (to Tue 12:00, the project
    // finish). A must finish by the finish before Mon 13:00 (Mon 12:00): late Fri 5 13:00, slack −240.
    { "StartNoLaterThanHonored", true, { { Day }, { Day, -1, 5, D(8, 13) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(5, 13), D(8, 12), -240, 0, true },
            { D(8, 13), D(9, 12), D(8, 13), D(9, 12), 0, 0, true } } },
    // Links win: B Tue 08:00–17:00; backwards the constraint makes its late start Mon 13:00 (−240 either way),
    // and A's late dates follow as above.
    { "StartNoLaterThanLinksWin", false, { { Day }, { Day, -1, 5, D(8, 13) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(5, 13), D(8, 12), -240, 0, true },
            { D(9, 8), D(9, 17), D(8, 13), D(9, 12), -240, 0, true } } },
    // Finish no earlier than Wed 12:00 honoured: B ends Wed 12:00, starts Tue 13:00; A may finish Tue 12:00
    // (240 of slack) and has Tue morning free before B.
    { "FinishNoEarlierThanHonored", true, { { Day }, { Day, -1, 6, D(10, 12) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(8, 13), D(9, 12), 240, 240, false },
            { D(9, 13), D(10, 12), D(9, 13), D(10, 12), 0, 0, true } } },
    // Links win: a finish no earlier than a date never pulls B before A lets it start, so it holds as when
    // honoured.
    { "FinishNoEarlierThanLinksWin", false, { { Day }, { Day, -1, 6, D(10, 12) } }, { { 0, 1 } },
        { { D(8, 8), D(8, 17), D(8, 13), D(9, 12), 240, 240, false },
            { D(9, 13), D(10, 12), D(9, 13), D(10, 12), 0, 0, true } } },
    // S{A 1 d, B 2 d} → C FS +50 % (format 19): the lag is half of S's 2 d, one working day, for S and for
    // the tasks it bounds: C Thu 11; backwards from C's late start Fri 12 08:00 less one day, S's children
    // may finish by Wed 10 17:00 (taken as A's own 1 d it would be half a day: Thu 11 13:00).
    { "SummarySuccessorPercentLag", true, { { Day }, { Day, 0 }, { 2 * Day, 0 }, { Day }, { 5 * Day } },
        { { 0, 3, VLLinkType::FinishToStart, 50, 19 } },
        { { D(8, 8), D(9, 17), D(9, 8), D(10, 17), 480, 0, false },
            { D(8, 8), D(8, 17), D(10, 8), D(10, 17), 960, 960, false },
            { D(8, 8), D(9, 17), D(9, 8), D(10, 17), 480, 480, false },
            { D(11, 8), D(11, 17), D(12, 8), D(12, 17), 480, 480, false },
            { D(8, 8), D(12, 17), D(8, 8), D(12, 17), 0, 0, true } } },
};

INSTANTIATE_TEST_SUITE_P(Plans, SchedulingFixture, ::testing::ValuesIn(rows),
    [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

// Task and parent summary both have successors: the task may not finish later
// than its own successor allows, even though the parent's successor leaves
// more room.
TEST(Scheduling, ownSuccessorBoundsEvenWhenParentHasSuccessors)
{
    // S{A}, B (3 d), C, D (5 d, project finish Fri 12 17:00); A→B and S→C.
    // B Tue–Thu, late Wed 10 08:00–Fri 17:00: A's own bound Tue 9 17:00. C's late start Fri 08:00 gives
    // the parent's bound Thu 11 17:00. The earlier one holds: A late Tue 9, slack one day.
    const Row row { "ownAndParent", true, { { Day }, { Day, 0 }, { 3 * Day }, { Day }, { 5 * Day } },
        { { 1, 2 }, { 0, 3 } }, {} };
    Plan plan(row);
    const VLTask *a = plan.tasks[1];
    EXPECT_EQ(a->lateFinish(), D(9, 17));
    EXPECT_EQ(a->lateStart(), D(9, 8));
    EXPECT_EQ(a->totalSlack(), Day);
    EXPECT_FALSE(a->critical());
}

// A cycle of links ends, and repeated recalculations give the same dates.
TEST(Scheduling, linkCycleTerminatesWithDefinedDates)
{
    // A↔B FS. Order B, A: B computes A first, whose link from B (in progress) is left out: A Mon, B Tue.
    // Backwards A (last in order) computes B first: B ends with the project (Tue 17:00), A Mon 17:00;
    // then B again from A's late start Mon 08:00: B late Fri 5 08:00–17:00, slack −960.
    const Row row { "cycle", true, { { Day }, { Day } }, { { 0, 1 }, { 1, 0 } },
        { { D(8, 8), D(8, 17), D(8, 8), D(8, 17), 0, 0, true },
            { D(9, 8), D(9, 17), D(5, 8), D(5, 17), -960, 0, true } } };
    Plan plan(row);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(plan.tasks[0]->start(), D(8, 8));
        EXPECT_EQ(plan.tasks[1]->start(), D(9, 8));
        EXPECT_EQ(plan.tasks[1]->lateStart(), D(5, 8));
        EXPECT_EQ(plan.tasks[1]->totalSlack(), -960);
        plan.project.recalcProjectWithRootTask(nullptr, true);
    }
}

TEST(Scheduling, sortedOrderPlacesPredecessorsBeforeSuccessors)
{
    // P, A(summary), A1, A2, B, C with C → A1 and B → C: B, C, A1, A2, A, P.
    VLUndoManager undo;
    SchedulingProject project(&undo);
    QList<VLTask *> t;
    for (int i = 0; i < 5; ++i) {
        VLTaskPtr task = VLTask::taskWithProject(&project, QStringLiteral("T"), project.startDate(), Day);
        project.addTask(task, (i == 1 || i == 2) ? t[0] : project.projectTask());
        t.append(task.get());
    }
    project.modes().setMultipleLinks(true);
    project.addLink(std::make_shared<VLLink>(&project, t[4], t[1], VLLinkType::FinishToStart), VLChange::None);
    project.addLink(std::make_shared<VLLink>(&project, t[3], t[4], VLLinkType::FinishToStart), VLChange::None);
    project.modes().setMultipleLinks(false);
    project.recalcProjectWithRootTask(nullptr, true);
    const QList<VLTask *> expected { t[3], t[4], t[1], t[2], t[0], project.projectTask() };
    EXPECT_EQ(project.scheduler().sortedTasks(), expected);
    EXPECT_EQ(t[1]->start(), D(10, 8)); // after B (Mon) and C (Tue)
}

// The project finish the passes leave and the range the timeline shows: from
// the earliest start to the latest finish or deadline of any task, or only
// the project start while the plan holds nothing but its summary task.
TEST(Scheduling, projectFinishAndTimelineRange)
{
    struct RangeRow {
        const char *name;
        std::vector<TaskSpec> tasks;
        VLDateTime finish, rangeStart, rangeFinish;
    };
    const RangeRow rows[] = {
        { "summaryAlone", {}, D(8, 8), D(8, 8), D(8, 8) },
        { "twoDays", { { 2 * Day } }, D(9, 17), D(8, 8), D(9, 17) },
        { "deadlineAfterFinish", { { Day, -1, 0, nullDate, D(12, 17) } }, D(8, 17), D(8, 8), D(12, 17) },
        { "deadlineBeforeFinish", { { 2 * Day, -1, 0, nullDate, D(8, 17) } }, D(9, 17), D(8, 8), D(9, 17) },
        { "subtaskDeadline", { { Day }, { Day, 0, 0, nullDate, D(15, 12) } }, D(8, 17), D(8, 8), D(15, 12) },
    };
    for (const RangeRow &row : rows) {
        SCOPED_TRACE(row.name);
        Plan plan(Row { row.name, true, row.tasks, {}, {} });
        const VLTask *summary = plan.project.projectTask();
        EXPECT_EQ(plan.project.finishDate(), row.finish);
        EXPECT_EQ(summary->start(), D(8, 8));
        EXPECT_EQ(summary->finish(), row.finish);
        EXPECT_EQ(summary->lateFinish(), row.finish);
        EXPECT_EQ(plan.project.effectivStartDate(), row.rangeStart);
        EXPECT_EQ(plan.project.effectivFinishDate(), row.rangeFinish);
        EXPECT_FALSE(plan.project.modes().needsRecalc());
    }
}

// Scheduling from a fixed finish is not supported: the project start becomes
// no date, no pass runs, and the range is what the project summary held.
TEST(Scheduling, fromFinishClearsTheStartAndRunsNoPass)
{
    Plan plan(Row { "fromFinish", true, { { Day }, { Day } }, { { 0, 1 } }, {} });
    VLTask *successor = plan.tasks[1];
    ASSERT_EQ(successor->start(), D(9, 8));
    plan.project.options().setScheduleFromStart(false);
    plan.project.removeLink(successor->predecessorLinks().first().get(), VLChange::None);
    plan.project.recalcProjectWithRootTask(nullptr, true);
    EXPECT_EQ(plan.project.startDate(), nullDate);
    EXPECT_EQ(successor->start(), D(9, 8));
    EXPECT_EQ(plan.project.effectivStartDate(), D(8, 8));
    EXPECT_EQ(plan.project.effectivFinishDate(), D(9, 17));
    EXPECT_FALSE(plan.project.modes().needsRecalc());
}

// Tasks that neither have a calendar of their own nor work resources compute
// on one shared copy of the project calendar; a task takes a new copy only
// when its calculation calendar is rebuilt, and the others keep theirs.
TEST(Scheduling, tasksWithoutResourcesShareOneCalculationCalendar)
{
    TestProject fixture(3);
    VLTask *a = fixture.task(1), *b = fixture.task(2), *c = fixture.task(3);
    ASSERT_NE(a->calcCalendar(), nullptr);
    EXPECT_EQ(a->calcCalendar(), b->calcCalendar());
    EXPECT_EQ(a->calcCalendar(), c->calcCalendar());

    b->setCalendar(fixture->calendars().at(1));
    EXPECT_NE(b->calcCalendar(), a->calcCalendar());
    EXPECT_EQ(b->calcCalendar()->workingTimePerWeek(), 7 * 1440);
    EXPECT_EQ(a->calcCalendar()->workingTimePerWeek(), 5 * 480);

    const VLDateTime day = stripTime(a->start());
    VLCalendar *before = a->calcCalendar();
    fixture->projectCalendar()->addException(VLCalendarWeekday(day, day, 0, false));
    a->projectCalendarsDidChange();
    EXPECT_NE(a->calcCalendar(), before);
    EXPECT_FALSE(a->calcCalendar()->isWorkday(day + 600));
    EXPECT_EQ(c->calcCalendar(), before);
    EXPECT_TRUE(c->calcCalendar()->isWorkday(day + 600));
}

TEST(Scheduling, proportionalSharesNeverDivideByZero)
{
    struct Case {
        const char *name;
        double total, base;
        QList<double> weights;
        QList<qint64> shares;
    } cases[] = {
        { "doubling", 2880, 1440, { 480, 960 }, { 960, 1920 } },
        { "oldWorkZeroSharesEqually", 900, 0, { 0, 0, 0 }, { 300, 300, 300 } },
        { "neverMoreThanLeft", 100, 3, { 1, 1, 1 }, { 33, 33, 33 } },
        { "roundingClampsTheLast", 10, 3, { 2, 2 }, { 7, 3 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLTask::proportionalShares(c.total, c.base, c.weights), c.shares);
    }
}

TEST(Scheduling, taskWithoutDurationCountsOneUnit)
{
    TestProject fixture;
    VLTask *milestone = fixture.addTask(QStringLiteral("M"), nullptr, 0);
    EXPECT_EQ(milestone->units(), 1.0);
    EXPECT_TRUE(std::isfinite(milestone->overtimeWorkRatio()));
}

// The task owns its distribution; a copy gets its own with the same items.
TEST(Scheduling, taskOwnsAndCopiesItsTimephasedData)
{
    TestProject fixture;
    VLTask *task = fixture.addTask(QStringLiteral("A"), nullptr, 2 * Day);
    ASSERT_NE(task->timephasedData(), nullptr);
    EXPECT_EQ(task->timephasedData()->parent(), static_cast<VLTimephasedDataParent *>(task));
    EXPECT_EQ(task->timephasedData()->duration(), 2 * Day);
    VLTaskPtr copy = task->copy();
    ASSERT_NE(copy->timephasedData(), task->timephasedData());
    EXPECT_EQ(copy->timephasedData()->parent(), static_cast<VLTimephasedDataParent *>(copy.get()));
    EXPECT_EQ(copy->timephasedData()->data().size(), task->timephasedData()->data().size());
    EXPECT_EQ(copy->timephasedData()->finish(), task->timephasedData()->finish());
}

} // namespace

// A summary's duration is estimated while one of its unfinished tasks' is:
// finishing the only estimated task drops the mark up the outline, and
// undoing that gives it back to the summary and the project summary.
TEST(SchedulingTest, SummaryEstimateFollowsItsTasksThroughUndo)
{
    ScriptedUser user;
    TestProject plan(0);
    VLTask *summary = plan.addTask(QStringLiteral("S"));
    VLTask *child = plan.addTask(QStringLiteral("c"), summary);
    plan->recalcProjectWithRootTask(nullptr, true);
    settleResumeDates(*plan.project);
    plan.endUndoStep();
    plan.undoManager->removeAllActions();
    ASSERT_TRUE(child->estimated());
    ASSERT_TRUE(summary->estimated());
    const ProjectSnapshot before = projectSnapshot(*plan.project);

    ASSERT_TRUE(child->setValue(1.0, VLTaskPercentComplete, VLChange::RegisterUndo | VLChange::Notify, nullptr));
    plan.endUndoStep();
    EXPECT_FALSE(child->estimated());
    EXPECT_FALSE(summary->estimated());
    EXPECT_FALSE(plan->projectTask()->estimated());

    plan.undoManager->undo();
    settleResumeDates(*plan.project);
    EXPECT_TRUE(summary->estimated());
    EXPECT_TRUE(plan->projectTask()->estimated());
    EXPECT_EQ(projectSnapshot(*plan.project), before);
}
