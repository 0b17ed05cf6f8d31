// The recalculation's resources pass and the calendar change that reaches the
// resources: a resource's dates and totals are those of its assignments after
// every recalculation, whatever it held before, and a changed resource
// calendar moves its assignments.
#include "AssignmentTestSupport.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"

#include <gtest/gtest.h>

namespace
{


struct ResourcesFixture : AssignmentFixture {
    VLTask *second = nullptr;
    VLResource *worker = nullptr;
    VLResource *idle = nullptr;

    ResourcesFixture()
        : AssignmentFixture(5 * Day)
    {
        second = fixture.addTask(QStringLiteral("Test"), nullptr, 2 * Day);
        worker = addResource(Work, QStringLiteral("Worker"));
        worker->setStandardRate(0.5);
        worker->updateCostRateTable();
        idle = addResource(Work, QStringLiteral("Idle"));
        assign(worker, 0.5, second);
        assign(worker, 1.0, task);
        project->recalcProjectWithRootTask(nullptr, true);
    }

    void expectResourceSumsAssignments() const
    {
        double work = 0, actualWork = 0, overtimeWork = 0, cost = 0, actualCost = 0, overtimeCost = 0;
        VLDateTime start = lastDate, finish = nullDate;
        for (const auto &assignment : worker->assignments()) {
            work += assignment->work();
            actualWork += assignment->actualWork();
            overtimeWork += assignment->overtimeWork();
            cost += assignment->cost();
            actualCost += assignment->actualCost();
            overtimeCost += assignment->overtimeCost();
            start = std::min(start, assignment->start());
            finish = std::max(finish, assignment->finish());
        }
        EXPECT_GT(work, 0.0);
        EXPECT_GT(cost, 0.0);
        EXPECT_DOUBLE_EQ(worker->work(), work);
        EXPECT_DOUBLE_EQ(worker->actualWork(), actualWork);
        EXPECT_DOUBLE_EQ(worker->overtimeWork(), overtimeWork);
        EXPECT_DOUBLE_EQ(worker->cost(), cost);
        EXPECT_DOUBLE_EQ(worker->actualCost(), actualCost);
        EXPECT_DOUBLE_EQ(worker->overtimeCost(), overtimeCost);
        EXPECT_EQ(worker->start(), start);
        EXPECT_EQ(worker->finish(), finish);
        ASSERT_NE(worker->timephasedData(), nullptr);
        EXPECT_EQ(worker->timephasedData()->start(), start);
        EXPECT_EQ(worker->timephasedData()->finish(), finish);
    }
};

TEST(ResourcesPassTest, RecalculationTotalsEveryResourceFromItsAssignments)
{
    ResourcesFixture f;
    f.expectResourceSumsAssignments();
    ASSERT_EQ(f.worker->assignments().size(), 2);
    EXPECT_LE(f.worker->assignments().at(0)->start(), f.worker->assignments().at(1)->start());

    // Stale totals of both resources are replaced by the next recalculation.
    f.worker->setWork(1.0);
    f.worker->setCost(1.0);
    f.worker->setStart(nullDate);
    f.idle->setWork(100.0);
    f.idle->setCost(100.0);
    f.idle->setStart(f.start());
    f.project->recalcProjectWithRootTask(nullptr, true);
    f.expectResourceSumsAssignments();
    EXPECT_EQ(f.idle->work(), 0.0);
    EXPECT_EQ(f.idle->cost(), 0.0);
    EXPECT_EQ(f.idle->start(), nullDate);
    EXPECT_EQ(f.idle->finish(), nullDate);
    EXPECT_EQ(f.worker->acwp(), 0.0);
    EXPECT_EQ(f.worker->bcwp(), 0.0);
}

TEST(ResourcesPassTest, ProgressGivesThePercentOfWorkDone)
{
    ResourcesFixture f;
    f.task->setPercentComplete(50);
    f.task->percentCompleteDidChange();
    f.project->recalcProjectWithRootTask(nullptr, true);
    f.expectResourceSumsAssignments();
    ASSERT_GT(f.worker->work(), 0.0);
    EXPECT_GT(f.worker->actualWork(), 0.0);
    EXPECT_EQ(f.worker->percentWorkComplete(), qint64(std::round(f.worker->actualWork() / f.worker->work() * 100.0)));
}

TEST(ResourcesPassTest, CalendarChangeReachesTheResourcesAssignments)
{
    ResourcesFixture f;
    VLAssignment *onFirst = f.worker->assignments().first().get();
    const VLDateTime finishBefore = onFirst->finish();
    const double workBefore = onFirst->work();

    // The calendars dialog edits a resource calendar in place, then tells the
    // project: the assignment's last working day becomes a day off.
    const VLDateTime dayOff = stripTime(finishBefore - 1);
    f.worker->calendar()->addResourceException(VLCalendarWeekday(dayOff, dayOff, 0, false), true);
    f.project->calendarsDidChange();

    EXPECT_GT(onFirst->finish(), finishBefore);
    EXPECT_DOUBLE_EQ(onFirst->work(), workBefore);
    f.expectResourceSumsAssignments();
}

TEST(ResourcesPassTest, ResourceCalendarChangeWidensTheTasksCalculationCalendar)
{
    ResourcesFixture f;
    // A Saturday after the task's first day: not working on the project
    // calendar, so the task's calculation calendar is the shared copy.
    VLDateTime saturday = stripTime(f.task->start()) + VLMinutesPerDay;
    while (dayOfWeek(saturday) != 6)
        saturday += VLMinutesPerDay;
    VLCalendar *before = f.task->calcCalendar();
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->isWorkday(saturday));
    EXPECT_EQ(before, f.second->calcCalendar()) << "calendars that widen nothing are shared";

    // The worker works that Saturday: every task it works on gets a calendar
    // of its own that includes the day; tasks of other resources keep theirs.
    VLTask *other = f.fixture.addTask(QStringLiteral("Other"), nullptr, 2 * Day);
    f.assign(f.idle, 1.0, other);
    f.worker->calendar()->addResourceException(VLCalendarWeekday(saturday, saturday, 0, true), true);
    f.project->calendarsDidChange();

    for (VLTask *task : { f.task, f.second }) {
        ASSERT_NE(task->calcCalendar(), nullptr);
        EXPECT_NE(task->calcCalendar(), before) << task->name().toStdString();
        EXPECT_TRUE(task->calcCalendar()->isWorkday(saturday)) << task->name().toStdString();
    }
    EXPECT_FALSE(other->calcCalendar()->isWorkday(saturday));
    f.expectResourceSumsAssignments();
}

TEST(ResourcesPassTest, LoadedProjectSummaryTakesItsValuesFromAssignmentsUnlessBudgeted)
{
    for (const bool budgeted : { false, true }) {
        ResourcesFixture f;
        VLTask *summary = f.project->projectTask();
        VLResource *travel = f.addResource(Cost, QStringLiteral("Travel"));
        VLAssignment *onSummary = f.assign(travel, 1.0, summary);
        onSummary->setCost(250.0);
        summary->setCost(0.0);
        if (budgeted)
            summary->setWorkBudget(480);
        summary->loadComplete();
        EXPECT_DOUBLE_EQ(summary->cost(), budgeted ? 0.0 : 250.0) << (budgeted ? "budgeted" : "no budgets");
    }
}

} // namespace
