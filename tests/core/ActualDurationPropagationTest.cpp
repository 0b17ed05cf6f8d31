// Recorded progress of tasks without assignments survives the edits that move or
// split the task and the recalculations that follow them.
#include "CoreTestSupport.h"
#include "PlanStateSnapshot.h"
#include "VLCommons.h"
#include "VLTaskColumns.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// January 2024: the 8th and the 15th are Mondays.
VLDateTime jan(qint64 day, qint64 hour = 0, qint64 minute = 0)
{
    return makeDate(2024, 1, day) + hour * 60 + minute;
}

// A plan from Monday 8 January 08:00 on the standard calendar, all tasks
// without work:
//   Week   five days from Monday, Monday and Tuesday done (960 minutes, 40 %)
//   Late   one day, start no earlier than Thursday 08:00, half done (240, 50 %)
struct ProgressPlan {
    TestProject fixture;
    VLProject *project = nullptr;
    VLTask *week = nullptr;
    VLTask *late = nullptr;

    ProgressPlan()
    {
        project = fixture.project.get();
        project->setStartDate(jan(8, 8));
        week = fixture.addTask(QStringLiteral("Week"), nullptr, 2400);
        late = fixture.addTask(QStringLiteral("Late"));
        late->setConstraintType(4);
        late->setConstraintDate(jan(11, 8));
        project->setShowsProjectSummary(false);
        project->applyTaskFilter();
        recalc();
        for (const auto &[task, actualDuration] : { std::pair { week, 960 }, std::pair { late, 240 } }) {
            task->setActualDuration(actualDuration);
            task->actualDurationDidChange();
        }
        recalc();
        settleResumeDates(*project);
        fixture.endUndoStep();
        fixture.undoManager->removeAllActions();
    }

    void recalc() const
    {
        project->setNeedsRecalc(true);
        project->recalcProjectWithRootTask(nullptr, true);
    }

    std::set<qint64> rows(const VLTask *task) const { return { project->rowForTask(task) }; }
};

struct EditCase {
    const char *name;
    std::function<VLTask *(ProgressPlan &)> task;
    // An edit made and recalculated before the one under test.
    std::function<void(ProgressPlan &, VLTask &)> prepare;
    std::function<void(ProgressPlan &, VLTask &)> edit;
    qint64 actualDuration;
    qint64 percentComplete;
    VLDateTime actualStart;
    VLDateTime completeThrough;
};

class ActualDurationEditTest : public ::testing::TestWithParam<EditCase>
{
};

void moveActualStart(VLTask &task, VLDateTime date)
{
    task.setActualStart(date);
    task.actualStartDidChange();
}

TEST_P(ActualDurationEditTest, RecordedProgressOutlastsRecalculation)
{
    const EditCase &item = GetParam();
    ProgressPlan plan;
    VLTask *task = item.task(plan);
    if (item.prepare) {
        item.prepare(plan, *task);
        plan.recalc();
    }
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);

    item.edit(plan, *task);
    for (int pass = 1; pass <= 2; ++pass) {
        plan.recalc();
        EXPECT_EQ(task->actualDuration(), item.actualDuration) << "pass " << pass;
        EXPECT_EQ(task->percentComplete(), item.percentComplete) << "pass " << pass;
        EXPECT_EQ(task->actualStart(), item.actualStart) << "pass " << pass;
        EXPECT_EQ(task->completeThrough(), item.completeThrough) << "pass " << pass;
    }

    plan.fixture.endUndoStep();
    if (!plan.fixture.undoManager->canUndo())
        return;
    const PlanStateSnapshot after = planStateSnapshot(*plan.project);
    plan.fixture.undoManager->undo();
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
    plan.fixture.undoManager->redo();
    EXPECT_EQ(planStateSnapshot(*plan.project), after);
    EXPECT_EQ(task->actualDuration(), item.actualDuration);
}

const EditCase editCases[] = {
    { "ActualStartMovedBack", [](ProgressPlan &p) { return p.late; }, nullptr,
        [](ProgressPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); }, 240, 50, jan(9, 8), jan(9, 12) },
    { "ActualStartMovedOn", [](ProgressPlan &p) { return p.week; }, nullptr,
        [](ProgressPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); }, 960, 40, jan(9, 8), jan(10, 17) },
    { "SplitAfterTheDonePart", [](ProgressPlan &p) { return p.week; }, nullptr,
        [](ProgressPlan &, VLTask &task) { task.addSplitFromDate(jan(10, 8), jan(11, 8)); }, 960, 40, jan(8, 8),
        jan(9, 17) },
    { "ActualStartMovedThenSplit", [](ProgressPlan &p) { return p.late; },
        [](ProgressPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); },
        [](ProgressPlan &, VLTask &task) { task.addSplitFromDate(jan(9, 13), jan(11, 13)); }, 240, 50, jan(9, 8),
        jan(9, 12) },
    { "CompletedPartMovedBack", [](ProgressPlan &p) { return p.late; }, nullptr,
        [](ProgressPlan &p, VLTask &task) { p.project->moveCompletedPartsToFinishOn(jan(9, 12), p.rows(&task)); }, 240,
        50, jan(9, 8), jan(9, 12) },
    { "UncompletedPartMovedOut", [](ProgressPlan &p) { return p.week; }, nullptr,
        [](ProgressPlan &p, VLTask &task) { p.project->moveUncompletedPartsToStartAfter(jan(11, 8), p.rows(&task)); },
        960, 40, jan(8, 8), jan(9, 17) },
    // A task with work of its own but no assignments keeps its actual work.
    { "OwnWorkActualStartMoved", [](ProgressPlan &p) { return p.week; },
        [](ProgressPlan &, VLTask &task) {
            task.setWork(4800);
            task.workDidChange();
            task.setActualWork(1920);
            task.actualWorkDidChange();
        },
        [](ProgressPlan &, VLTask &task) { moveActualStart(task, jan(9, 8)); }, 960, 40, jan(9, 8), jan(10, 17) },
    { "ActualStartTyped", [](ProgressPlan &p) { return p.late; }, nullptr,
        [](ProgressPlan &p, VLTask &task) {
            p.project->updateTaskTrackingValues(
                { { VLTaskActualStart, dateFromVLDateTime(jan(10, 8)) } }, p.rows(&task));
        },
        240, 50, jan(10, 8), jan(10, 12) },
};

INSTANTIATE_TEST_SUITE_P(TasksWithoutAssignments, ActualDurationEditTest, ::testing::ValuesIn(editCases),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// Progress taken away must stay away too: the distribution forgets what was
// done, so moving the task afterwards does not bring it back.
TEST(ActualDurationPropagationTest, ClearedProgressStaysClearedWhenTheTaskMoves)
{
    ProgressPlan plan;
    for (VLTask *task : { plan.week, plan.late }) {
        const qint64 duration = task->duration();
        task->clearProgress();
        EXPECT_EQ(task->duration(), duration) << qPrintable(task->name());
        EXPECT_EQ(task->splitDuration(), 0) << qPrintable(task->name());
    }
    plan.late->setConstraintDate(jan(12, 8));
    plan.project->setStartDate(jan(9, 8));
    plan.recalc();
    plan.recalc();
    for (const VLTask *task : { plan.week, plan.late }) {
        EXPECT_EQ(task->actualDuration(), 0) << qPrintable(task->name());
        EXPECT_EQ(task->percentComplete(), 0) << qPrintable(task->name());
        EXPECT_EQ(task->actualStart(), nullDate) << qPrintable(task->name());
    }
    EXPECT_EQ(plan.week->start(), jan(9, 8));
    EXPECT_EQ(plan.late->start(), jan(12, 8));
}

} // namespace
