#include "PlanCommandFixture.h"
#include "VLCalendarWeekday.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{

constexpr VLConstraintType StartNoEarlierThan = VLConstraintType::StartNoEarlierThan;
constexpr VLConstraintType StartNoLaterThan = VLConstraintType::StartNoLaterThan;
constexpr VLDurationFormat ElapsedDays = VLDurationFormat::ElapsedDays;

// A plan that starts Monday 8 January 08:00 on the standard calendar:
//   Fixed    one day, start no earlier than Wednesday 10:00
//   Free     one day, no constraint
//   Elapsed  one elapsed day, start no earlier than Saturday 10:00
//   Early    one day, a constraint date before the project start
//   Phase    a summary over Inner (one day)
struct MovePlan : PlanCommandFixture {
    VLTask *fixed = nullptr;
    VLTask *free = nullptr;
    VLTask *elapsed = nullptr;
    VLTask *early = nullptr;
    VLTask *phase = nullptr;
    VLTask *inner = nullptr;

    MovePlan()
    {
        fixed = fixture.addTask(QStringLiteral("Fixed"));
        free = fixture.addTask(QStringLiteral("Free"));
        elapsed = fixture.addTask(QStringLiteral("Elapsed"), nullptr, 1440);
        early = fixture.addTask(QStringLiteral("Early"));
        phase = fixture.addTask(QStringLiteral("Phase"));
        inner = fixture.addTask(QStringLiteral("Inner"), phase);
        elapsed->setDurationFormat(ElapsedDays);
        elapsed->rebuildCalcCalendar();
        constrain(fixed, StartNoEarlierThan, jan(10, 10));
        constrain(elapsed, StartNoEarlierThan, jan(13, 10));
        constrain(early, StartNoEarlierThan, jan(5, 8));
        showRows();
    }

    static void constrain(VLTask *task, VLConstraintType type, VLDateTime date)
    {
        task->setConstraintType(type);
        task->setConstraintDate(date);
    }
};

// ---- Moving the project ----

struct ProjectMoveCase {
    const char *name;
    std::function<void(MovePlan &)> setup;
    VLDateTime newStart;
    VLDateTime fixedConstraint;
    VLDateTime elapsedConstraint;
    VLDateTime earlyConstraint;
    VLDateTime freeStart;
};

class ProjectMoveTest : public ::testing::TestWithParam<ProjectMoveCase>
{
};

TEST_P(ProjectMoveTest, FixedDatesKeepTheirWorkingTimeFromTheStart)
{
    const ProjectMoveCase &item = GetParam();
    MovePlan plan;
    if (item.setup) {
        item.setup(plan);
        plan.settle();
    }
    ScriptedUser user;
    NotificationRecorder recorder({ VLProjectInfoDidChangeNotification });
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);

    plan.project->moveProject(item.newStart);

    EXPECT_TRUE(user.user.questions().isEmpty());
    EXPECT_EQ(plan.project->startDate(), item.newStart);
    EXPECT_EQ(plan.fixed->constraintDate(), item.fixedConstraint);
    EXPECT_EQ(plan.fixed->constraintType(), StartNoEarlierThan);
    EXPECT_EQ(plan.fixed->start(), item.fixedConstraint);
    EXPECT_EQ(plan.elapsed->constraintDate(), item.elapsedConstraint);
    EXPECT_EQ(plan.early->constraintDate(), item.earlyConstraint);
    EXPECT_EQ(plan.free->start(), item.freeStart);
    EXPECT_EQ(plan.inner->start(), item.freeStart);
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 1);
    expectOneUndoStep(plan, before, "VLUndoActionProjectMove");
}

void holidayOnTuesday16(MovePlan &plan)
{
    plan.project->projectCalendar()->addException(VLCalendarWeekday(jan(16), jan(16), 0, false));
    plan.project->calendarsChangedForEntries();
}

const ProjectMoveCase projectMoveCases[] = {
    // 1080 working minutes after the start in both weeks; the elapsed task
    // keeps its plain distance, weekend included.
    { "OneWeekLater", nullptr, jan(15, 8), jan(17, 10), jan(20, 10), jan(15, 8), jan(15, 8) },
    { "OneWeekLaterOverAHoliday", holidayOnTuesday16, jan(15, 8), jan(18, 10), jan(20, 10), jan(15, 8), jan(15, 8) },
    // Friday 08:00 plus 1080 working minutes crosses the weekend.
    { "BackToTheFridayBefore", nullptr, jan(5, 8), jan(9, 10), jan(10, 10), jan(5, 8), jan(5, 8) },
    { "ThreeDaysLaterMidweek", nullptr, jan(11, 8), jan(15, 10), jan(16, 10), jan(11, 8), jan(11, 8) },
};

INSTANTIATE_TEST_SUITE_P(Moves, ProjectMoveTest, ::testing::ValuesIn(projectMoveCases),
    [](const ::testing::TestParamInfo<ProjectMoveCase> &info) { return std::string(info.param.name); });

TEST(ProjectMovingTest, MovingToTheCurrentStartDoesNothing)
{
    MovePlan plan;
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    plan.project->moveProject(jan(8, 8));
    plan.fixture.endUndoStep();
    EXPECT_FALSE(plan.fixture.undoManager->canUndo());
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
}

TEST(ProjectMovingTest, WithoutSchedulingMessagesProgressMovesAlongUnasked)
{
    MovePlan plan;
    plan.recordProgress(plan.free, 240);
    ASSERT_EQ(plan.free->actualStart(), jan(8, 8));
    plan.project->options().setShowShedulingMessages(false);
    ScriptedUser user;
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);

    plan.project->moveProject(jan(15, 8));

    EXPECT_TRUE(user.user.questions().isEmpty());
    EXPECT_EQ(plan.free->actualStart(), jan(15, 8));
    expectOneUndoStep(plan, before, "VLUndoActionProjectMove");
}

struct ProgressAnswerCase {
    const char *name;
    std::optional<int> option; // none: the question is cancelled
    bool moves;
    bool keepsProgress;
};

class ProjectMoveProgressQuestionTest : public ::testing::TestWithParam<ProgressAnswerCase>
{
};

TEST_P(ProjectMoveProgressQuestionTest, TheAnswerDecidesAboutTheProgress)
{
    const ProgressAnswerCase &item = GetParam();
    MovePlan plan;
    plan.recordProgress(plan.free, 240);
    plan.recordProgress(plan.fixed, 480);
    ScriptedUser user;
    if (item.option)
        user.user.enqueueAnswer(*item.option);
    else
        user.user.enqueueRefusal();
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);

    plan.project->moveProject(jan(15, 8));

    ASSERT_EQ(user.user.questions().size(), 1);
    EXPECT_EQ(user.user.questions().first().messageType, 11);
    EXPECT_EQ(user.user.questions().first().options.size(), 3);
    if (!item.moves) {
        plan.fixture.endUndoStep();
        EXPECT_FALSE(plan.fixture.undoManager->canUndo());
        EXPECT_EQ(planStateSnapshot(*plan.project), before);
        return;
    }
    EXPECT_EQ(plan.project->startDate(), jan(15, 8));
    if (item.keepsProgress) {
        EXPECT_EQ(plan.free->actualStart(), jan(15, 8));
        // The actual start follows the constraint date of its task.
        EXPECT_EQ(plan.fixed->actualStart(), jan(17, 10));
    } else {
        for (const VLTask *task : { plan.free, plan.fixed }) {
            EXPECT_EQ(task->actualStart(), nullDate);
            EXPECT_EQ(task->actualDuration(), 0);
            EXPECT_EQ(task->percentComplete(), 0);
        }
    }
    expectOneUndoStep(plan, before, "VLUndoActionProjectMove");
}

const ProgressAnswerCase progressAnswerCases[] = {
    { "FirstChoiceKeepsThePlan", 0, false, false },
    { "CancelledKeepsThePlan", std::nullopt, false, false },
    { "SecondChoiceKeepsProgress", 1, true, true },
    { "ThirdChoiceClearsProgress", 2, true, false },
};

INSTANTIATE_TEST_SUITE_P(Answers, ProjectMoveProgressQuestionTest, ::testing::ValuesIn(progressAnswerCases),
    [](const ::testing::TestParamInfo<ProgressAnswerCase> &info) { return std::string(info.param.name); });

// ---- Moving tasks ----

struct TaskMoveCase {
    const char *name;
    std::function<VLTask *(MovePlan &)> task;
    bool byDays;
    qint64 amount;
    VLConstraintType constraintType;
    VLDateTime constraintDate;
    VLDateTime start;
};

class TaskMoveTest : public ::testing::TestWithParam<TaskMoveCase>
{
};

TEST_P(TaskMoveTest, AStartConstraintMovesTheTask)
{
    const TaskMoveCase &item = GetParam();
    MovePlan plan;
    VLTask *task = item.task(plan);
    NotificationRecorder recorder({ VLTaskDidChangeNotification });
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);

    if (item.byDays)
        plan.project->moveTasksAtRowsByDays({ plan.row(task) }, item.amount);
    else
        plan.project->moveTasksAtRowsByMinutes({ plan.row(task) }, item.amount);

    EXPECT_EQ(task->constraintType(), item.constraintType);
    EXPECT_EQ(task->constraintDate(), item.constraintDate);
    EXPECT_EQ(task->start(), item.start);
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 1);
    expectOneUndoStep(plan, before, "VLUndoActionMoveTasks");
}

VLTask *freeTask(MovePlan &plan)
{
    return plan.free;
}

VLTask *fixedTask(MovePlan &plan)
{
    return plan.fixed;
}

VLTask *elapsedTask(MovePlan &plan)
{
    return plan.elapsed;
}

// Free moved to Friday 08:00 first, so that moves cross the weekend.
VLTask *fridayTask(MovePlan &plan)
{
    MovePlan::constrain(plan.free, StartNoEarlierThan, jan(12, 8));
    plan.settle();
    return plan.free;
}

// Free moved to Monday 15 08:00 first.
VLTask *mondayTask(MovePlan &plan)
{
    MovePlan::constrain(plan.free, StartNoEarlierThan, jan(15, 8));
    plan.settle();
    return plan.free;
}

// A start-no-later-than constraint leaves the task as early as it can go:
// the project start.
const TaskMoveCase taskMoveCases[] = {
    { "TwoDaysForward", freeTask, true, 2, StartNoEarlierThan, jan(10, 8), jan(10, 8) },
    { "TwoDaysBack", fixedTask, true, -2, StartNoLaterThan, jan(8, 10), jan(8, 8) },
    { "OneDayOverTheWeekend", fridayTask, true, 1, StartNoEarlierThan, jan(15, 8), jan(15, 8) },
    { "OneDayBackOverTheWeekend", mondayTask, true, -1, StartNoLaterThan, jan(12, 8), jan(8, 8) },
    { "OneWeekInMinutes", freeTask, false, 2400, StartNoEarlierThan, jan(15, 8), jan(15, 8) },
    { "FourWeeksInMinutes", freeTask, false, 4 * 2400, StartNoEarlierThan, makeDate(2024, 2, 5) + 480,
        makeDate(2024, 2, 5) + 480 },
    // Noon falls into the lunch break: the constraint is the next working minute.
    { "HalfADayInMinutes", freeTask, false, 240, StartNoEarlierThan, jan(8, 13), jan(8, 13) },
    // An elapsed task counts plain minutes, nights and weekends included.
    { "ElapsedDayForward", elapsedTask, false, 480, StartNoEarlierThan, jan(13, 18), jan(13, 18) },
    { "ElapsedTwoDaysBack", elapsedTask, true, -2, StartNoLaterThan, jan(12, 18), jan(8, 8) },
};

INSTANTIATE_TEST_SUITE_P(Moves, TaskMoveTest, ::testing::ValuesIn(taskMoveCases),
    [](const ::testing::TestParamInfo<TaskMoveCase> &info) { return std::string(info.param.name); });

TEST(ProjectMovingTest, SummariesAndBlankRowsAreNotMoved)
{
    MovePlan plan;
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    plan.project->moveTasksAtRowsByDays({ plan.row(plan.phase), 999 }, 2);
    plan.project->moveTasksAtRowsByDays({ plan.row(plan.free) }, 0);
    plan.project->moveTasksAtRowsByMinutes({}, 480);
    plan.fixture.endUndoStep();
    EXPECT_FALSE(plan.fixture.undoManager->canUndo());
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
}

TEST(ProjectMovingTest, SeveralRowsMoveAsOneStep)
{
    MovePlan plan;
    // WBS positions are archived with the tasks and must come back on undo.
    plan.free->setWbsLevel(3);
    plan.inner->setWbsLevel(2);
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    plan.project->moveTasksAtRowsByDays({ plan.row(plan.free), plan.row(plan.phase), plan.row(plan.inner) }, 1);
    EXPECT_EQ(plan.free->start(), jan(9, 8));
    EXPECT_EQ(plan.inner->start(), jan(9, 8));
    EXPECT_EQ(plan.phase->start(), jan(9, 8));
    EXPECT_EQ(plan.phase->constraintType(), VLConstraintType::AsSoonAsPossible);
    expectOneUndoStep(plan, before, "VLUndoActionMoveTasks");
}

} // namespace
