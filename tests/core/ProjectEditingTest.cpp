#include "CoreTestSupport.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLPlanLoading.h"

#include <gtest/gtest.h>

namespace
{

// The task list must follow the tree: the parent that the outline order
// implies is every task's real parent.
void expectOutlineFollowsTree(const VLProject &project, const char *name)
{
    for (qint64 i = 1; i < project.outline().numberOfTasks(); ++i) {
        const VLTask *task = project.outline().taskAtIndex(i);
        EXPECT_EQ(project.outline().summaryForTaskAtIndex(i), task->summaryTask()) << name << ": index " << i;
    }
}

// T1, S2 { C3, C4 }, T5 — shown without the project summary row; with a
// grandchild, C4 is a summary of C6.
struct EditingFixture : TestProject {
    explicit EditingFixture(bool withGrandchild = false)
    {
        t1 = addTask(QStringLiteral("T1"));
        s2 = addTask(QStringLiteral("S2"));
        c3 = addTask(QStringLiteral("C3"), s2);
        c4 = addTask(QStringLiteral("C4"), s2);
        if (withGrandchild)
            addTask(QStringLiteral("C6"), c4);
        t5 = addTask(QStringLiteral("T5"));
        project->applyTaskFilter();
    }
    VLTask *t1, *s2, *c3, *c4, *t5;
};

TEST(ProjectEditingTest, InsertionPlacesTheTaskInTheOutline)
{
    enum Setup { Plain, SummaryRowShown, S2Collapsed, S2CollapsedWithSubsummary, S2CollapsedButShown };
    struct Row {
        const char *name;
        Setup setup;
        qint64 row;
        // The expected place, by name of the task the new one follows in the
        // task list, and by name of its parent ("" the project summary task).
        const char *after;
        const char *parent;
        qint64 expectedRow;
    } rows[] = {
        { "row 0 with the summary row shown", SummaryRowShown, 0, "", "", 1 },
        { "row 0 with the summary row hidden", Plain, 0, "", "", 0 },
        { "beyond the last row", Plain, 99, "T5", "", 5 },
        { "below an expanded summary", Plain, 2, "S2", "S2", 2 },
        { "below a plain task", Plain, 1, "T1", "", 1 },
        { "below a collapsed summary", S2Collapsed, 2, "C4", "", 2 },
        // The last hidden task lies in an expanded summary inside the
        // collapsed one: the new task still gets a row of its own.
        { "below a collapsed summary with a subsummary", S2CollapsedWithSubsummary, 2, "C6", "", 2 },
        // A filter may show the children of a collapsed summary: the new
        // task goes behind the whole subtree, grandchildren included.
        { "below a collapsed summary that shows its children", S2CollapsedButShown, 2, "C6", "", 2 },
    };
    for (const Row &row : rows) {
        EditingFixture fixture(row.setup == S2CollapsedWithSubsummary || row.setup == S2CollapsedButShown);
        VLProject &project = *fixture.project;
        if (row.setup == SummaryRowShown)
            project.setShowsProjectSummary(true);
        if (row.setup != Plain && row.setup != SummaryRowShown && row.setup != S2CollapsedButShown)
            fixture.s2->setIsExpanded(false);
        project.applyTaskFilter();
        if (row.setup == S2CollapsedButShown)
            fixture.s2->setIsExpanded(false);

        ASSERT_TRUE(project.createTaskAtRow(row.row)) << row.name;
        VLTask *created = nullptr;
        for (const VLTaskPtr &task : project.tasks()) {
            if (task->name() == VLLocalizedString(VLStandardStringTable, QStringLiteral("NewTask")))
                created = task.get();
        }
        ASSERT_NE(created, nullptr) << row.name;
        const qint64 index = project.outline().indexOfTask(created);
        const VLTask *before = project.outline().taskAtIndex(index - 1);
        EXPECT_EQ(before == project.projectTask() ? QString("") : before->name(), QString::fromLatin1(row.after))
            << row.name;
        const VLTask *parent = created->summaryTask();
        ASSERT_NE(parent, nullptr) << row.name;
        EXPECT_EQ(parent == project.projectTask() ? QString("") : parent->name(), QString::fromLatin1(row.parent))
            << row.name;
        EXPECT_EQ(created->outlineLevel(), parent->outlineLevel() + 1) << row.name;
        EXPECT_EQ(created->taskId(), index) << row.name;
        EXPECT_EQ(project.outline().rowForTask(created), row.expectedRow) << row.name;
        EXPECT_FALSE(created->isNull()) << row.name;
        expectOutlineFollowsTree(project, row.name);
    }
}

TEST(ProjectEditingTest, TaskBelowExpandedSummaryBecomesItsFirstChild)
{
    EditingFixture fixture;
    ASSERT_TRUE(fixture->createTaskAtRow(2));
    VLTask *created = fixture->outline().taskAtIndex(3);
    EXPECT_EQ(created->summaryTask(), fixture.s2);
    EXPECT_EQ(fixture->outline().taskAtIndex(4), fixture.c3);
    EXPECT_EQ(fixture->outline().taskAtRow(2), created);
    EXPECT_EQ(fixture->outline().taskAtRow(3), fixture.c3);
}

TEST(ProjectEditingTest, CreateTasksMakesEmptyRowsAsOneUndoStep)
{
    TestProject fixture(3);
    fixture->applyTaskFilter();
    fixture.endUndoStep();
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    const int undoSteps = fixture.undoManager->undoCount();

    ASSERT_TRUE(fixture->createTasks(3, 1));
    fixture.endUndoStep();
    EXPECT_EQ(fixture->outline().numberOfTasks(), 7);
    for (qint64 row = 1; row <= 3; ++row) {
        EXPECT_TRUE(fixture->outline().taskAtRow(row)->isNull()) << row;
        EXPECT_EQ(fixture->outline().taskAtRow(row)->taskId(), row + 1) << row;
    }
    EXPECT_EQ(fixture->outline().taskAtRow(4), fixture.task(5));
    EXPECT_EQ(fixture.undoManager->undoCount(), undoSteps + 1);
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionInsertTasks")));
    const ProjectSnapshot after = projectSnapshot(*fixture.project);

    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    fixture.undoManager->redo();
    EXPECT_EQ(projectSnapshot(*fixture.project), after);
}

TEST(ProjectEditingTest, CreateTasksRefusesNothingToDo)
{
    TestProject fixture(2);
    fixture->applyTaskFilter();
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    EXPECT_FALSE(fixture->createTasks(0, 1));
    EXPECT_FALSE(fixture->createTasks(2, VLProject::NSNotFound));
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    EXPECT_FALSE(fixture.undoManager->canUndo());
}

TEST(ProjectEditingTest, MilestoneHasNoDuration)
{
    TestProject fixture(1);
    fixture->applyTaskFilter();
    ASSERT_TRUE(fixture->createMilestoneAtRow(1));
    const VLTask *milestone = fixture->outline().taskAtRow(1);
    EXPECT_EQ(milestone->name(), VLLocalizedString(VLStandardStringTable, QStringLiteral("NewMilestone")));
    EXPECT_TRUE(milestone->milestone());
    EXPECT_EQ(milestone->duration(), 0);
    EXPECT_EQ(milestone->finish(), milestone->start());
    EXPECT_FALSE(milestone->isNull());
    EXPECT_TRUE(milestone->registerUndo());
    EXPECT_TRUE(milestone->notify());
}

// Removal takes subtrees and links along; undo brings back the very same
// state, the order of the task list, the child lists and the link list
// included, and redo the state after the removal.
TEST(ProjectEditingTest, RemovalUndoAndRedoRestoreTheExactState)
{
    struct Row {
        const char *name;
        // Rows to remove, by task name.
        QStringList names;
        qint64 removedTasks;
    } rows[] = {
        { "a summary with one of its children", { QStringLiteral("S2"), QStringLiteral("C4") }, 4 },
        { "two separate tasks", { QStringLiteral("T1"), QStringLiteral("C4") }, 2 },
        { "a child and a sibling after it", { QStringLiteral("C3"), QStringLiteral("T5") }, 2 },
    };
    for (const Row &row : rows) {
        EditingFixture fixture;
        VLProject &project = *fixture.project;
        // A child that is first in the outline but last in the child list.
        ASSERT_TRUE(project.createTaskAtRow(2));
        for (auto [from, to] : { std::pair { fixture.t1, fixture.c3 }, { fixture.c4, fixture.t5 },
                 { fixture.t1, fixture.t5 }, { fixture.c3, fixture.c4 } })
            project.addLink(VLLink::linkWithProject(&project, from, to, VLLinkType::FinishToStart), VLChange::None);
        project.applyTaskFilter();
        fixture.endUndoStep();
        settleResumeDates(project);
        const ProjectSnapshot before = projectSnapshot(project);
        const qint64 taskCount = project.outline().numberOfTasks();

        std::set<qint64> selection;
        for (const QString &name : row.names) {
            for (qint64 r = 0; r < project.outline().numberOfVisibleTasks(); ++r) {
                if (project.outline().taskAtRow(r)->name() == name)
                    selection.insert(r);
            }
        }
        ASSERT_TRUE(project.removeTasksAtRows(selection)) << row.name;
        fixture.endUndoStep();
        EXPECT_EQ(project.outline().numberOfTasks(), taskCount - row.removedTasks) << row.name;
        EXPECT_EQ(fixture.undoManager->undoActionName(),
            VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionRemoveTasks")))
            << row.name;
        for (const auto &link : project.links()) {
            EXPECT_NE(project.outline().indexOfTask(link->predecessor()), VLProject::NSNotFound) << row.name;
            EXPECT_NE(project.outline().indexOfTask(link->successor()), VLProject::NSNotFound) << row.name;
        }
        for (const VLTaskPtr &task : project.tasks()) {
            for (const VLLinkList *list : { &task->predecessorLinks(), &task->successorLinks() }) {
                for (const auto &link : *list)
                    EXPECT_TRUE(project.links().contains(link)) << row.name;
            }
        }
        expectOutlineFollowsTree(project, row.name);
        const ProjectSnapshot after = projectSnapshot(project);

        fixture.undoManager->undo();
        EXPECT_EQ(projectSnapshot(project), before) << row.name;
        fixture.undoManager->redo();
        EXPECT_EQ(projectSnapshot(project), after) << row.name;
        fixture.undoManager->undo();
        EXPECT_EQ(projectSnapshot(project), before) << row.name;
    }
}

TEST(ProjectEditingTest, TheProjectSummaryRowIsNeverRemoved)
{
    EditingFixture fixture;
    fixture->setShowsProjectSummary(true);
    fixture->applyTaskFilter();
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    EXPECT_FALSE(fixture->removeTasksAtRows({}));
    EXPECT_FALSE(fixture->removeTasksAtRows({ 0 }));
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    EXPECT_FALSE(fixture.undoManager->canUndo());

    ASSERT_TRUE(fixture->removeTasksAtRows({ 0, 1 }));
    EXPECT_EQ(fixture->projectTask()->taskId(), 0);
    EXPECT_EQ(fixture->outline().taskAtIndex(1), fixture.s2);
}

TEST(ProjectEditingTest, TaskCountNotificationsFollowEveryChange)
{
    EditingFixture fixture;
    NotificationRecorder recorder({ VLNumberOfTasksDidChangeNotification });
    fixture->createTaskAtRow(1);
    fixture.endUndoStep();
    EXPECT_EQ(recorder.count(VLNumberOfTasksDidChangeNotification), 1);
    fixture.undoManager->undo();
    EXPECT_EQ(recorder.count(VLNumberOfTasksDidChangeNotification), 2);
    fixture.undoManager->redo();
    EXPECT_EQ(recorder.count(VLNumberOfTasksDidChangeNotification), 3);
    fixture->removeTasksAtRows({ 0 });
    EXPECT_EQ(recorder.count(VLNumberOfTasksDidChangeNotification), 4);
    for (const VLNotification &notification : recorder.posted) {
        EXPECT_EQ(notification.object, testDocument());
        EXPECT_TRUE(notification.userInfo.isEmpty());
    }
}

TEST(ProjectEditingTest, InsertedTasksFromAnotherProjectJoinThisOne)
{
    EditingFixture fixture;
    TestProject other(2);
    VLTaskPtr foreign = other->outline().taskPtrAtIndex(1);
    other->applyTaskFilter();
    ASSERT_TRUE(other->removeTasksAtRows({ other->outline().rowForTask(foreign.get()) }));
    fixture->insertTasks({ foreign }, VLProject::NSNotFound);
    EXPECT_EQ(foreign->project(), fixture.project.get());
    EXPECT_EQ(fixture->outline().taskAtIndex(6), foreign.get());
    EXPECT_EQ(fixture->outline().taskWithUID(foreign->uid()), foreign.get());
    EXPECT_EQ(foreign->summaryTask(), fixture->projectTask());
    EXPECT_EQ(fixture->outline().rowForTask(foreign.get()), 5);
    expectOutlineFollowsTree(*fixture.project, "insertTasks");
}

// ---- Change callbacks ----

TEST(ProjectChangeCallbacksTest, TaskChangeRecalculatesAndShowsTheLastWarningOnce)
{
    ScriptedUser user;
    TestProject fixture(2);
    user.user.clearRecords();
    fixture->taskDidChange(fixture.task(1), false);
    EXPECT_FALSE(fixture->modes().needsRecalc());
    EXPECT_TRUE(user.user.statusTexts().isEmpty());

    fixture->modes().setMultipleTasks(true);
    fixture->taskDidChange(fixture.task(1), true);
    EXPECT_TRUE(fixture->modes().needsRecalc()) << "a batch only marks the schedule due";
    fixture->modes().setMultipleTasks(false);

    fixture->setLastWarningMessage(QStringLiteral("Refused"));
    user.user.clearRecords();
    fixture->taskDidChange(fixture.task(1), true);
    EXPECT_FALSE(fixture->modes().needsRecalc());
    ASSERT_FALSE(user.user.statusTexts().isEmpty());
    EXPECT_EQ(user.user.statusTexts().last().text, QStringLiteral("Refused"));
    EXPECT_EQ(user.user.statusTexts().last().type, 1);

    user.user.clearRecords();
    fixture->taskDidChange(fixture.task(2), true);
    for (const auto &status : user.user.statusTexts())
        EXPECT_NE(status.text, QStringLiteral("Refused")) << "a warning is not shown again after later edits";
}

TEST(ProjectChangeCallbacksTest, LoadedTasksMoveTheUidCounterPastTheHighest)
{
    TestProject fixture;
    VLPlanLoading(*fixture).setLastTaskUID(1);
    for (const quint64 uid : { 5u, 2u, 9u }) {
        VLTask task;
        task.setUid(uid);
        fixture->taskDidLoad(&task);
    }
    EXPECT_EQ(VLPlanLoading(*fixture).lastTaskUID(), 10u);
}

TEST(ProjectChangeCallbacksTest, RowOrderChangeRebuildsRowsAndPostsOnlyWhenNotifying)
{
    EditingFixture fixture;
    NotificationRecorder recorder({ VLNumberOfTasksDidChangeNotification });
    fixture.s2->setIsExpanded(false);
    fixture->modes().setNotify(false);
    fixture->taskOrderDidChange();
    EXPECT_EQ(fixture->outline().numberOfVisibleTasks(), 3);
    EXPECT_EQ(recorder.count(VLNumberOfTasksDidChangeNotification), 0);
    fixture->modes().setNotify(true);
    fixture->taskOrderDidChange();
    EXPECT_EQ(recorder.count(VLNumberOfTasksDidChangeNotification), 1);
}

} // namespace
