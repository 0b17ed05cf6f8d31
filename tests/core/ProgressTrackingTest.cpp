#include "PlanCommandFixture.h"
#include "VLTaskColumns.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A plan that starts Monday 8 January 08:00 on the standard calendar:
//   Week     five days, Monday to Friday
//   Short    two days, Monday and Tuesday
//   Mile     a milestone at the start
//   Late     one day, start no earlier than Thursday 08:00
//   Phase    a summary over Inner (one day)
//   a blank row at the end
struct TrackingPlan : PlanCommandFixture {
    VLTask *week = nullptr;
    VLTask *shortTask = nullptr;
    VLTask *mile = nullptr;
    VLTask *late = nullptr;
    VLTask *phase = nullptr;
    VLTask *inner = nullptr;
    VLTask *blank = nullptr;

    TrackingPlan()
    {
        week = fixture.addTask(QStringLiteral("Week"), nullptr, 2400);
        shortTask = fixture.addTask(QStringLiteral("Short"), nullptr, 960);
        mile = fixture.addTask(QStringLiteral("Mile"), nullptr, 0);
        late = fixture.addTask(QStringLiteral("Late"));
        phase = fixture.addTask(QStringLiteral("Phase"));
        inner = fixture.addTask(QStringLiteral("Inner"), phase);
        VLTaskPtr empty = VLTask::taskWithProject(project);
        project->addTask(empty, project->projectTask());
        blank = empty.get();
        late->setConstraintType(VLConstraintType::StartNoEarlierThan);
        late->setConstraintDate(jan(11, 8));
        showRows();
    }

    std::set<qint64> rows(std::initializer_list<const VLTask *> tasks) const
    {
        std::set<qint64> result;
        for (const VLTask *task : tasks)
            result.insert(project->outline().rowForTask(task));
        return result;
    }
};

// Whether a row's edit is an undo step of its own: the project's commands
// and split edits are when they change the plan, the bare setters of a task
// never are.
enum class UndoStep { None, One };

// Runs the command; a command that changes the plan must be one undo step
// named "Update Tasks" that undo and redo replay exactly, one that changes
// nothing leaves no step and the plan as it was.
void expectTrackingStep(TrackingPlan &plan, const std::function<void()> &command, UndoStep undoStep,
    const std::function<void()> &expectAfter)
{
    NotificationRecorder recorder({ VLTaskDidChangeNotification });
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    command();
    plan.fixture.endUndoStep();
    if (undoStep == UndoStep::None) {
        EXPECT_FALSE(plan.fixture.undoManager->canUndo());
        EXPECT_EQ(planStateSnapshot(*plan.project), before);
        EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 0);
        return;
    }
    expectAfter();
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 1);
    expectOneUndoStep(plan, before, "VLUndoActionTaskValuesChange");
}

struct TrackingCase {
    const char *name;
    std::function<void(TrackingPlan &)> setup;
    std::function<void(TrackingPlan &)> command;
    UndoStep undoStep;
    std::function<void(TrackingPlan &)> expect;
};

class ProgressCommandTest : public ::testing::TestWithParam<TrackingCase>
{
};

TEST_P(ProgressCommandTest, RecordsProgressAsOneUndoStep)
{
    const TrackingCase &item = GetParam();
    TrackingPlan plan;
    if (item.setup)
        item.setup(plan);
    expectTrackingStep(
        plan, [&]() { item.command(plan); }, item.undoStep, [&]() { item.expect(plan); });
}

void nothing(TrackingPlan &) { }

// ---- Complete through a date ----

const TrackingCase completeThroughCases[] = {
    { "DateInTheMiddleGivesTheWorkingTimeUpToIt", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), p.rows({ p.week })); }, UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->actualDuration(), 960);
            EXPECT_EQ(p.week->actualStart(), jan(8, 8));
            EXPECT_EQ(p.week->percentComplete(), 40);
        } },
    { "DateAfterTheFinishCompletesTheTask", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), p.rows({ p.shortTask })); }, UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.shortTask->actualDuration(), 960);
            EXPECT_EQ(p.shortTask->percentComplete(), 100);
            EXPECT_EQ(p.shortTask->actualFinish(), p.shortTask->finish());
        } },
    { "MilestoneOnOrBeforeTheDate", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(8, 8), p.rows({ p.mile })); }, UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.mile->percentComplete(), 100);
            EXPECT_EQ(p.mile->actualStart(), p.mile->start());
            EXPECT_EQ(p.mile->actualFinish(), p.mile->start());
        } },
    { "TaskStartingAfterTheDateIsUntouched", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), p.rows({ p.late })); }, UndoStep::None,
        nothing },
    { "CompleteTaskIsUntouched", [](TrackingPlan &p) { p.recordProgress(p.shortTask, 960); },
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(12, 8), p.rows({ p.shortTask })); }, UndoStep::None,
        nothing },
    { "SameCompleteThroughIsLeftAlone", [](TrackingPlan &p) { p.recordProgress(p.week, 960); },
        [](TrackingPlan &p) { p.project->updateCompleteThrough(p.week->completeThrough(), p.rows({ p.week })); },
        UndoStep::None, nothing },
    { "SummariesAndBlankRowsAreSkipped", nullptr,
        [](TrackingPlan &p) {
            p.project->updateCompleteThrough(jan(12, 8), p.rows({ p.phase, p.blank }));
        },
        UndoStep::None, nothing },
    { "WholeProject", nullptr, [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), {}); }, UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->actualDuration(), 960);
            EXPECT_EQ(p.shortTask->actualDuration(), 960);
            EXPECT_EQ(p.mile->percentComplete(), 100);
            EXPECT_EQ(p.late->actualDuration(), 0);
            EXPECT_EQ(p.inner->actualDuration(), 480);
            EXPECT_TRUE(p.blank->isNull());
            EXPECT_EQ(p.blank->actualDuration(), 0);
        } },
};

INSTANTIATE_TEST_SUITE_P(CompleteThrough, ProgressCommandTest, ::testing::ValuesIn(completeThroughCases),
    [](const ::testing::TestParamInfo<TrackingCase> &info) { return std::string(info.param.name); });

// ---- Unfinished work after a date, finished work back to a date ----

const TrackingCase rescheduleCases[] = {
    { "NotStartedTaskGetsAStartConstraint", nullptr,
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.week })); },
        UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->constraintType(), VLConstraintType::StartNoEarlierThan);
            EXPECT_EQ(p.week->constraintDate(), jan(10, 8));
            EXPECT_EQ(p.week->start(), jan(10, 8));
        } },
    // Monday is done; Tuesday becomes a split, so the rest starts Wednesday
    // and the week ends a day later.
    { "StartedTaskIsSplitUpToTheDate", [](TrackingPlan &p) { p.recordProgress(p.week, 480); },
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.week })); },
        UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->start(), jan(8, 8));
            EXPECT_EQ(p.week->finish(), jan(15, 17));
            EXPECT_EQ(p.week->constraintType(), VLConstraintType::AsSoonAsPossible);
        } },
    { "CompleteTaskIsUntouched", [](TrackingPlan &p) { p.recordProgress(p.shortTask, 960); },
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.shortTask })); },
        UndoStep::None, nothing },
    { "TaskStartingOnOrAfterTheDateIsUntouched", nullptr,
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.late })); },
        UndoStep::None, nothing },
    { "WholeProjectSkipsSummariesAndBlankRows", nullptr,
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(9, 8), {}); }, UndoStep::One,
        [](TrackingPlan &p) {
            for (const VLTask *task : { p.week, p.shortTask, p.inner }) {
                EXPECT_EQ(task->constraintDate(), jan(9, 8)) << qPrintable(task->name());
                EXPECT_EQ(task->start(), jan(9, 8)) << qPrintable(task->name());
            }
            EXPECT_EQ(p.phase->constraintType(), VLConstraintType::AsSoonAsPossible);
            EXPECT_EQ(p.late->constraintDate(), jan(11, 8));
            EXPECT_TRUE(p.blank->isNull());
        } },
    { "CompletedPartAlreadyEndingOnTheDateIsUntouched", [](TrackingPlan &p) { p.recordProgress(p.week, 480); },
        [](TrackingPlan &p) { p.project->moveCompletedPartsToFinishOn(p.week->completeThrough(), p.rows({ p.week })); },
        UndoStep::None, nothing },
    // Half of Thursday's task done, moved back to end Tuesday noon: the done
    // half runs Tuesday morning, the rest keeps Thursday afternoon.
    { "CompletedPartMovesBackAndTheRestKeepsItsDates", [](TrackingPlan &p) { p.recordProgress(p.late, 240); },
        [](TrackingPlan &p) { p.project->moveCompletedPartsToFinishOn(jan(9, 12), p.rows({ p.late })); }, UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.late->actualStart(), jan(9, 8));
            EXPECT_EQ(p.late->finish(), jan(11, 17));
        } },
    { "TasksWithoutProgressAreUntouched", nullptr,
        [](TrackingPlan &p) { p.project->moveCompletedPartsToFinishOn(jan(12, 8), {}); }, UndoStep::None, nothing },
};

INSTANTIATE_TEST_SUITE_P(Reschedule, ProgressCommandTest, ::testing::ValuesIn(rescheduleCases),
    [](const ::testing::TestParamInfo<TrackingCase> &info) { return std::string(info.param.name); });

// ---- Typed tracking values ----

QVariantMap values(std::initializer_list<std::pair<QString, QVariant>> items)
{
    QVariantMap map;
    for (const auto &[key, value] : items)
        map.insert(key, value);
    return map;
}

const TrackingCase trackingValueCases[] = {
    { "HalfOnFortyPercentSetsFifty", [](TrackingPlan &p) { p.recordProgress(p.week, 960); },
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskPercentComplete, 0.5 } }), p.rows({ p.week }));
        },
        UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->percentComplete(), 50);
            EXPECT_EQ(p.week->actualDuration(), 1200);
        } },
    { "HalfOnFiftyPercentIsNoChange", [](TrackingPlan &p) { p.recordProgress(p.week, 1200); },
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskPercentComplete, 0.5 } }), p.rows({ p.week }));
        },
        UndoStep::None, nothing },
    { "WholeDurationAsActualDuration", nullptr,
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskActualDuration, qint64(2400) } }), p.rows({ p.week }));
        },
        UndoStep::One, [](TrackingPlan &p) { EXPECT_EQ(p.week->percentComplete(), 100); } },
    { "EqualValuesAreNoChange", [](TrackingPlan &p) { p.recordProgress(p.week, 480); },
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(
                values({ { VLTaskActualDuration, qint64(480) }, { VLTaskRemainingDuration, qint64(1920) },
                    { VLTaskActualStart, dateFromVLDateTime(jan(8, 8)) } }),
                p.rows({ p.week }));
        },
        UndoStep::None, nothing },
    { "ActualStartOnSeveralRows", nullptr,
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskActualStart, dateFromVLDateTime(jan(8, 8)) } }),
                p.rows({ p.week, p.shortTask, p.phase, p.blank }));
        },
        UndoStep::One,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->actualStart(), jan(8, 8));
            EXPECT_EQ(p.shortTask->actualStart(), jan(8, 8));
            EXPECT_TRUE(p.blank->isNull());
        } },
    { "NoKnownValueIsNoChange", nullptr,
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskName, QStringLiteral("x") } }), p.rows({ p.week }));
        },
        UndoStep::None, nothing },
};

INSTANTIATE_TEST_SUITE_P(TrackingValues, ProgressCommandTest, ::testing::ValuesIn(trackingValueCases),
    [](const ::testing::TestParamInfo<TrackingCase> &info) { return std::string(info.param.name); });

// ---- Recorded progress of tasks without assignments outlasts later edits ----

// Week has Monday and Tuesday done (960 minutes, 40 %), Late half its
// Thursday (240 minutes, 50 %).
void recordSomeProgress(TrackingPlan &p)
{
    p.recordProgress(p.week, 960);
    p.recordProgress(p.late, 240);
}

void recalculate(TrackingPlan &p)
{
    p.project->modes().setNeedsRecalc(true);
    p.project->recalcProjectWithRootTask(nullptr, true);
}

void moveActualStart(VLTask &task, VLDateTime date)
{
    task.setActualStart(date);
    task.actualStartDidChange();
}

struct ProgressEditCase {
    const char *name;
    std::function<VLTask *(TrackingPlan &)> task;
    // An edit made and recalculated before the one under test.
    std::function<void(TrackingPlan &, VLTask &)> prepare;
    std::function<void(TrackingPlan &, VLTask &)> edit;
    UndoStep undoStep;
    qint64 actualDuration;
    qint64 percentComplete;
    VLDateTime actualStart;
    VLDateTime completeThrough;
};

class ProgressEditTest : public ::testing::TestWithParam<ProgressEditCase>
{
};

TEST_P(ProgressEditTest, RecordedProgressOutlastsRecalculation)
{
    const ProgressEditCase &item = GetParam();
    TrackingPlan plan;
    recordSomeProgress(plan);
    VLTask *task = item.task(plan);
    if (item.prepare) {
        item.prepare(plan, *task);
        plan.settle();
    }
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);

    item.edit(plan, *task);
    for (int pass = 1; pass <= 2; ++pass) {
        recalculate(plan);
        EXPECT_EQ(task->actualDuration(), item.actualDuration) << "pass " << pass;
        EXPECT_EQ(task->percentComplete(), item.percentComplete) << "pass " << pass;
        EXPECT_EQ(task->actualStart(), item.actualStart) << "pass " << pass;
        EXPECT_EQ(task->completeThrough(), item.completeThrough) << "pass " << pass;
    }

    plan.fixture.endUndoStep();
    ASSERT_EQ(plan.fixture.undoManager->undoCount(), item.undoStep == UndoStep::One ? 1 : 0);
    if (item.undoStep == UndoStep::None)
        return;
    const PlanStateSnapshot after = planStateSnapshot(*plan.project);
    plan.fixture.undoManager->undo();
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
    plan.fixture.undoManager->redo();
    EXPECT_EQ(planStateSnapshot(*plan.project), after);
    EXPECT_EQ(task->actualDuration(), item.actualDuration);
}

const ProgressEditCase progressEditCases[] = {
    { "ActualStartMovedBack", [](TrackingPlan &p) { return p.late; }, nullptr,
        [](TrackingPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); }, UndoStep::None, 240, 50, jan(9, 8),
        jan(9, 12) },
    { "ActualStartMovedOn", [](TrackingPlan &p) { return p.week; }, nullptr,
        [](TrackingPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); }, UndoStep::None, 960, 40, jan(9, 8),
        jan(10, 17) },
    { "SplitAfterTheDonePart", [](TrackingPlan &p) { return p.week; }, nullptr,
        [](TrackingPlan &, VLTask &task) { task.addSplitFromDate(jan(10, 8), jan(11, 8)); }, UndoStep::One, 960, 40,
        jan(8, 8), jan(9, 17) },
    { "ActualStartMovedThenSplit", [](TrackingPlan &p) { return p.late; },
        [](TrackingPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); },
        [](TrackingPlan &, VLTask &task) { task.addSplitFromDate(jan(9, 13), jan(11, 13)); }, UndoStep::One, 240, 50,
        jan(9, 8), jan(9, 12) },
    { "CompletedPartMovedBack", [](TrackingPlan &p) { return p.late; }, nullptr,
        [](TrackingPlan &p, VLTask &task) { p.project->moveCompletedPartsToFinishOn(jan(9, 12), p.rows({ &task })); },
        UndoStep::One, 240, 50, jan(9, 8), jan(9, 12) },
    { "UncompletedPartMovedOut", [](TrackingPlan &p) { return p.week; }, nullptr,
        [](TrackingPlan &p, VLTask &task) {
            p.project->moveUncompletedPartsToStartAfter(jan(11, 8), p.rows({ &task }));
        },
        UndoStep::One, 960, 40, jan(8, 8), jan(9, 17) },
    // Work of its own, no assignments: the actual work is kept as well.
    { "OwnWorkActualStartMoved", [](TrackingPlan &p) { return p.week; },
        [](TrackingPlan &, VLTask &task) {
            task.setWork(4800);
            task.workDidChange();
            task.setActualWork(1920);
            task.actualWorkDidChange();
        },
        [](TrackingPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); }, UndoStep::None, 960, 40, jan(9, 8),
        jan(10, 17) },
    { "ActualStartTyped", [](TrackingPlan &p) { return p.late; }, nullptr,
        [](TrackingPlan &p, VLTask &task) {
            p.project->updateTaskTrackingValues(
                values({ { VLTaskActualStart, dateFromVLDateTime(jan(10, 8)) } }), p.rows({ &task }));
        },
        UndoStep::One, 240, 50, jan(10, 8), jan(10, 12) },
};

INSTANTIATE_TEST_SUITE_P(TasksWithoutAssignments, ProgressEditTest, ::testing::ValuesIn(progressEditCases),
    [](const ::testing::TestParamInfo<ProgressEditCase> &info) { return std::string(info.param.name); });

// Progress taken away must stay away: the distribution forgets what was done,
// so moving the task afterwards does not bring it back.
TEST(ProgressClearing, ClearedProgressStaysClearedWhenTheTaskMoves)
{
    TrackingPlan plan;
    recordSomeProgress(plan);
    for (VLTask *task : { plan.week, plan.late }) {
        const qint64 duration = task->duration();
        task->clearProgress();
        EXPECT_EQ(task->duration(), duration) << qPrintable(task->name());
        EXPECT_EQ(task->splitDuration(), 0) << qPrintable(task->name());
        // Taking progress away gives a task without work no work either.
        EXPECT_EQ(task->work(), 0) << qPrintable(task->name());
    }
    plan.late->setConstraintDate(jan(12, 8));
    plan.project->setStartDate(jan(9, 8));
    recalculate(plan);
    recalculate(plan);
    for (const VLTask *task : { plan.week, plan.late }) {
        EXPECT_EQ(task->actualDuration(), 0) << qPrintable(task->name());
        EXPECT_EQ(task->percentComplete(), 0) << qPrintable(task->name());
        EXPECT_EQ(task->actualStart(), nullDate) << qPrintable(task->name());
    }
    EXPECT_EQ(plan.week->start(), jan(9, 8));
    EXPECT_EQ(plan.late->start(), jan(12, 8));
}

} // namespace
