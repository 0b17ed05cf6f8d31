// The checked setters of assignment work, start and finish: each scheduling
// question, each answer, and the plan left as before by every refusal.
#include "AssignmentTestSupport.h"
#include "PlanStateSnapshot.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"

namespace
{

struct SetterFixture : AssignmentFixture {
    ScriptedUser user;
    VLAssignment *assignment = nullptr;

    explicit SetterFixture(VLTaskKind taskType = FixedUnits, VLResourceKind resourceType = Work)
    {
        task->setTaskType(taskType);
        VLResource *resource = addResource(resourceType, QStringLiteral("R"));
        VLAssignmentPtr made = VLAssignment::assignmentWithProject(project, task, resource, 1.0);
        project->addAssignment(made);
        project->recalcProjectWithRootTask(nullptr, true);
        assignment = made.get();
        project->options().setShowShedulingMessages(true);
    }

    // The first non-working day after the project start.
    VLDateTime nonWorkingDay() const
    {
        VLCalendar *calendar = assignment->calcCalendar();
        VLDateTime day = stripTime(start());
        while (calendar->calendarWeekDayForDate(day)->isWorkingDay())
            day += 1440;
        return day;
    }
};

struct Outcome {
    int calls = 0;
    bool written = false;
    VLEntry::CompletionHandler handler()
    {
        return [this](bool ok) {
            ++calls;
            written = ok;
        };
    }
};

} // namespace

// ---- Work ----

struct WorkRow {
    const char *name;
    VLTaskKind taskType;
    VLResourceKind resourceType;
    int answer; // -1: no answer expected, -2: refused (cancel)
    bool written;
};

class AssignmentWorkCheckTest : public ::testing::TestWithParam<WorkRow>
{
};

TEST_P(AssignmentWorkCheckTest, AsksOnlyWhenWorkFallsBelowActualOnFixedDuration)
{
    const WorkRow row = GetParam();
    SetterFixture f(row.taskType, row.resourceType);
    f.assignment->setActualWork(600.0);
    f.assignment->actualWorkDidChange(true);
    f.project->recalcProjectWithRootTask(nullptr, true);
    if (row.answer >= 0)
        f.user.user.enqueueAnswer(row.answer);
    else if (row.answer == -2)
        f.user.user.enqueueRefusal();
    const PlanStateSnapshot before = settledPlanStateSnapshot(*f.project);
    const double newWork = row.resourceType == Work ? 480.0 : 3000.0;
    Outcome outcome;
    f.assignment->setWorkWithCheck(newWork, {}, false, outcome.handler());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.written, row.written);
    const bool asked = row.answer != -1;
    ASSERT_EQ(f.user.user.questions().size(), asked ? 1 : 0);
    if (asked) {
        EXPECT_EQ(f.user.user.questions().first().messageType, 9);
        EXPECT_EQ(f.user.user.questions().first().options.size(), 2);
    }
    if (row.written) {
        // Written: the archived tasks, resources or assignments changed.
        const PlanStateSnapshot after = settledPlanStateSnapshot(*f.project);
        EXPECT_TRUE(after.tasks != before.tasks || after.entries != before.entries);
    } else {
        EXPECT_EQ(settledPlanStateSnapshot(*f.project), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AssignmentWorkCheckTest,
    ::testing::Values(WorkRow { "fixedDurationSecondOption", FixedDuration, Work, 1, true },
        WorkRow { "fixedDurationFirstOption", FixedDuration, Work, 0, false },
        WorkRow { "fixedDurationCancelled", FixedDuration, Work, -2, false },
        WorkRow { "fixedUnitsNoQuestion", FixedUnits, Work, -1, true },
        WorkRow { "materialNoQuestion", FixedDuration, Material, -1, true }),
    [](const ::testing::TestParamInfo<WorkRow> &info) { return std::string(info.param.name); });

TEST(AssignmentSettersTest, SchedulingMessagesOffLeaveTheWarningAndRefuse)
{
    SetterFixture f(FixedDuration, Work);
    f.assignment->setActualWork(600.0);
    f.assignment->actualWorkDidChange(true);
    f.project->options().setShowShedulingMessages(false);
    const PlanStateSnapshot before = settledPlanStateSnapshot(*f.project);
    Outcome outcome;
    f.assignment->setWorkWithCheck(480.0, {}, false, outcome.handler());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(f.user.user.questions().isEmpty());
    EXPECT_FALSE(f.project->lastWarningMessage().isEmpty());
    EXPECT_EQ(f.user.user.beepCount(), 1);
    EXPECT_EQ(settledPlanStateSnapshot(*f.project), before);
}

TEST(AssignmentSettersTest, WithoutOldValueNothingIsRegisteredButTheChangeIsPosted)
{
    SetterFixture f;
    f.fixture.endUndoStep();
    f.fixture.undoManager->removeAllActions();
    NotificationRecorder recorder({ VLAssignmentDidChangeNotification });
    Outcome outcome;
    f.assignment->setWorkWithCheck(1200.0, {}, true, outcome.handler());
    f.fixture.endUndoStep();
    EXPECT_TRUE(outcome.written);
    EXPECT_DOUBLE_EQ(f.assignment->work(), 1200.0);
    EXPECT_FALSE(f.fixture.undoManager->canUndo());
    EXPECT_EQ(recorder.count(VLAssignmentDidChangeNotification), 1);
}

// ---- Start and finish on a non-working day ----

struct DayRow {
    const char *name;
    bool finish;
    int answer; // -2 cancelled
    bool written;
};

class AssignmentNonWorkingDayTest : public ::testing::TestWithParam<DayRow>
{
};

TEST_P(AssignmentNonWorkingDayTest, EachOptionGivesItsResult)
{
    const DayRow row = GetParam();
    SetterFixture f;
    const VLDateTime sunday = row.finish ? f.nonWorkingDay() + 720 : f.nonWorkingDay() + 480;
    if (row.answer >= 0)
        f.user.user.enqueueAnswer(row.answer);
    else
        f.user.user.enqueueRefusal();
    VLCalendar *resourceCalendar = f.assignment->resource()->calendar();
    const qsizetype exceptionsBefore = resourceCalendar->exceptions().size();
    const PlanStateSnapshot before = settledPlanStateSnapshot(*f.project);
    Outcome outcome;
    if (row.finish)
        f.assignment->setFinishWithCheck(sunday, {}, false, outcome.handler());
    else
        f.assignment->setStartWithCheck(sunday, {}, false, outcome.handler());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.written, row.written);
    ASSERT_EQ(f.user.user.questions().size(), 1);
    EXPECT_EQ(f.user.user.questions().first().messageType, row.finish ? 13 : 12);
    EXPECT_EQ(f.user.user.questions().first().options.size(), 3);
    if (!row.written) {
        EXPECT_EQ(settledPlanStateSnapshot(*f.project), before);
        return;
    }
    if (row.answer == 1) {
        // Moved to the nearest working time, outside the non-working day.
        const VLDateTime date = row.finish ? f.assignment->finish() : f.assignment->start();
        EXPECT_NE(stripTime(date), stripTime(sunday));
        EXPECT_EQ(resourceCalendar->exceptions().size(), exceptionsBefore);
    } else {
        EXPECT_EQ(resourceCalendar->exceptions().size(), exceptionsBefore + 1);
        EXPECT_TRUE(resourceCalendar->calendarWeekDayForDate(sunday)->isWorkingDay());
        if (!row.finish) {
            EXPECT_EQ(stripTime(f.assignment->start()), stripTime(sunday));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AssignmentNonWorkingDayTest,
    ::testing::Values(DayRow { "startCancelOption", false, 0, false }, DayRow { "startMoved", false, 1, true },
        DayRow { "startWorkingDay", false, 2, true }, DayRow { "startRefused", false, -2, false },
        DayRow { "finishCancelOption", true, 0, false }, DayRow { "finishMoved", true, 1, true },
        DayRow { "finishWorkingDay", true, 2, true }),
    [](const ::testing::TestParamInfo<DayRow> &info) { return std::string(info.param.name); });

TEST(AssignmentSettersTest, TaskIgnoringResourceCalendarsGetsTheException)
{
    SetterFixture f;
    f.task->setIgnoreResourceCalendar(true);
    f.assignment->rebuildCalcCalendar();
    const VLDateTime sunday = f.nonWorkingDay() + 480;
    VLCalendar *taskCalendar = f.task->calendar();
    const qsizetype before = taskCalendar->exceptions().size();
    f.user.user.enqueueAnswer(2);
    Outcome outcome;
    f.assignment->setStartWithCheck(sunday, {}, false, outcome.handler());
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(taskCalendar->exceptions().size(), before + 1);
}

TEST(AssignmentSettersTest, FixedDurationStartPastTheTaskFinishAsks)
{
    SetterFixture f(FixedDuration, Work);
    const VLDateTime sameFinish = f.assignment->start();
    Outcome unchanged;
    // The same start gives the task's finish: no question.
    f.assignment->setStartWithCheck(sameFinish, {}, false, unchanged.handler());
    EXPECT_TRUE(unchanged.written);
    EXPECT_TRUE(f.user.user.questions().isEmpty());

    const PlanStateSnapshot before = settledPlanStateSnapshot(*f.project);
    f.user.user.enqueueAnswer(0);
    Outcome refused;
    f.assignment->setStartWithCheck(f.assignment->start() + 60, {}, false, refused.handler());
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.written);
    ASSERT_EQ(f.user.user.questions().size(), 1);
    EXPECT_EQ(f.user.user.questions().first().messageType, 9);
    EXPECT_EQ(settledPlanStateSnapshot(*f.project), before);

    f.user.user.enqueueAnswer(1);
    Outcome accepted;
    f.assignment->setStartWithCheck(f.assignment->start() + 60, {}, false, accepted.handler());
    EXPECT_TRUE(accepted.written);
}

TEST(AssignmentSettersTest, ElapsedTaskSkipsTheNonWorkingDayQuestion)
{
    SetterFixture f;
    f.task->setDurationEnumerated(true);
    Outcome outcome;
    f.assignment->setStartWithCheck(f.nonWorkingDay() + 480, {}, false, outcome.handler());
    EXPECT_TRUE(outcome.written);
    EXPECT_TRUE(f.user.user.questions().isEmpty());
}

TEST(AssignmentSettersTest, DeferredAnswerEndsTheChainLater)
{
    SetterFixture f;
    f.user.user.setDefersAnswers(true);
    f.user.user.enqueueAnswer(1);
    Outcome outcome;
    f.assignment->setStartWithCheck(f.nonWorkingDay() + 480, {}, false, outcome.handler());
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(f.user.user.answerPendingQuestions(), 1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.written);
}
