// Splits of a task whose work lies in its work assignments: the splits go
// into each work assignment's distribution, material and cost assignments
// follow the task's finish, and one undo step brings everything back.
#include "AssignmentTestSupport.h"
#include "PlanStateSnapshot.h"
#include "VLTaskSection.h"

#include <gtest/gtest.h>

namespace
{

struct SplitFixture : AssignmentFixture {
    VLAssignment *first = nullptr;
    VLAssignment *second = nullptr;
    VLAssignment *costs = nullptr;

    SplitFixture()
        : AssignmentFixture(3 * 480)
    {
        VLResource *ann = addResource(Work, QStringLiteral("Ann"));
        VLResource *bob = addResource(Work, QStringLiteral("Bob"));
        VLResource *travel = addResource(Cost, QStringLiteral("Travel"));
        EXPECT_TRUE(project->addAssignments({ VLAssignment::assignmentWithProject(project, task, ann, 1.0),
                                                VLAssignment::assignmentWithProject(project, task, bob, 1.0),
                                                VLAssignment::assignmentWithProject(project, task, travel, 1.0) },
            FixedUnits, false, task));
        for (const auto &assignment : task->assignments()) {
            if (assignment->resource() == ann)
                first = assignment.get();
            else if (assignment->resource() == bob)
                second = assignment.get();
            else
                costs = assignment.get();
        }
        project->recalcProjectWithRootTask(nullptr, true);
        fixture.endUndoStep();
        settleResumeDates(*project);
    }

    PlanStateSnapshot state() const { return planStateSnapshot(*project); }

    void expectUndoAndRedoExact(const PlanStateSnapshot &before)
    {
        const PlanStateSnapshot after = state();
        fixture.undoManager->undo();
        EXPECT_EQ(state(), before);
        fixture.undoManager->redo();
        EXPECT_EQ(state(), after);
        fixture.undoManager->undo();
        EXPECT_EQ(state(), before);
    }
};

} // namespace

TEST(TaskSplitsWithAssignmentsTest, AddingAndRemovingSplitsGoesThroughTheWorkAssignments)
{
    SplitFixture f;
    ASSERT_TRUE(f.first && f.second && f.costs);
    const PlanStateSnapshot before = f.state();
    const VLDateTime finishBefore = f.task->finish();

    const VLDateTime from = f.task->start() + 240;
    f.task->addSplitFromDate(from, from + VLMinutesPerDay); // 480 working minutes
    f.fixture.endUndoStep();
    for (VLAssignment *assignment : { f.first, f.second }) {
        EXPECT_EQ(assignment->timephasedData()->splitDuration(), 480);
        EXPECT_EQ(assignment->finish(), f.task->finish());
    }
    EXPECT_EQ(f.task->finish(), f.task->calcCalendar()->finishForDate(finishBefore, 480, false, false));
    EXPECT_EQ(f.costs->finish(), f.task->finish()) << "a cost assignment follows the task's new finish";
    EXPECT_EQ(f.task->taskSections().size(), 3);
    f.expectUndoAndRedoExact(before);

    f.task->addSplitFromDate(from, from + VLMinutesPerDay);
    f.fixture.endUndoStep();
    const PlanStateSnapshot split = f.state();
    f.task->removeAllSplits();
    f.fixture.endUndoStep();
    EXPECT_EQ(f.first->timephasedData()->splitDuration(), 0);
    EXPECT_EQ(f.task->finish(), finishBefore);
    f.expectUndoAndRedoExact(split);
}

TEST(TaskSplitsWithAssignmentsTest, ADraggedSplitIsCommittedToEveryAssignment)
{
    SplitFixture f;
    f.task->rebuildSections();
    f.task->saveTaskState();
    const VLDateTime at = f.task->calcCalendar()->startForDate(f.task->start(), 480, false, false);
    f.task->addTemporarySplitFromDate(at, at);
    VLTaskSection &split = *f.task->taskSections().at(1);
    split.setDuration(240);
    split.setFinish(f.task->calcCalendar()->finishForDate(at, 240, false, false));
    const PlanStateSnapshot before = f.state();

    ASSERT_TRUE(f.task->didChangeSectionAtIndex(2, VLChange::RegisterUndo | VLChange::Notify));
    f.fixture.endUndoStep();
    for (VLAssignment *assignment : { f.first, f.second })
        EXPECT_EQ(assignment->timephasedData()->splitDuration(), 240);
    EXPECT_EQ(f.task->splitDuration(), 240);
    EXPECT_EQ(f.task->taskSections().size(), 3);

    const PlanStateSnapshot after = f.state();
    f.fixture.undoManager->undo();
    for (VLAssignment *assignment : { f.first, f.second })
        EXPECT_EQ(assignment->timephasedData()->splitDuration(), 0);
    EXPECT_EQ(f.task->splitDuration(), 0);
    f.fixture.undoManager->redo();
    EXPECT_EQ(f.state(), after);
    (void)before;
}

TEST(TaskSplitsWithAssignmentsTest, SplittingOneAssignmentIsUndoneWithItsTaskAndTheOtherAssignments)
{
    // Ann's split pushes her work, and with it the task's finish, a day out;
    // the cost assignment follows the task. One undo step takes all of it
    // back, and redo brings all of it again.
    SplitFixture f;
    ASSERT_TRUE(f.first && f.second && f.costs);
    const PlanStateSnapshot before = f.state();
    const VLDateTime finishBefore = f.task->finish();

    const VLDateTime from = f.task->start() + 240;
    f.first->addSplitFromDate(from, from + VLMinutesPerDay);
    f.fixture.endUndoStep();
    EXPECT_EQ(f.first->timephasedData()->splitDuration(), 480);
    EXPECT_EQ(f.second->timephasedData()->splitDuration(), 0);
    EXPECT_EQ(f.task->finish(), f.task->calcCalendar()->finishForDate(finishBefore, 480, false, false));
    EXPECT_EQ(f.costs->finish(), f.task->finish());
    f.expectUndoAndRedoExact(before);
}
