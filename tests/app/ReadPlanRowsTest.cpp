// The rows a window shows for a plan just read: the read applies the view's
// filter as its last step and marks the rows current, so the window binding
// the plan does not filter again; whatever changes the plan between the read
// and the binding clears the mark, and the window then filters anew.
#include "DocumentWindowTestSupport.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLFilterDescription.h"
#include "VLTask.h"
#include "VLTaskColumns.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

VLTask *taskNamed(VLProject &plan, const QString &name)
{
    for (const auto &task : plan.tasks()) {
        if (task->name() == name)
            return task.get();
    }
    return nullptr;
}

QStringList names(const QList<std::shared_ptr<VLTask>> &tasks)
{
    QStringList list;
    for (const auto &task : tasks)
        list.append(task->name());
    return list;
}

// The fixture plan saved with the Gantt chart filtered to its milestones,
// read back into a document as File > Open reads it, and a window for it
// made only when the test asks.
struct ReadFilteredPlan {
    WindowTestServices services;
    QTemporaryDir folder;
    VLPlanDocument document;
    std::unique_ptr<VLDocumentWindowController> controller;
    bool read = false;

    ReadFilteredPlan()
    {
        WindowTestPlan source;
        if (!source.loaded)
            return;
        source.presentation().setCurrentViewName(VLTaskGanttViewName);
        source.presentation().setCurrentFilterName(VLTaskFilterMilestones);
        const QString path = folder.filePath(QStringLiteral("filtered.vlp3"));
        VLError error;
        read = VLProjectFiles::writeToFile(source.plan(), path, VLNativeProjectType, &error)
            && VLFileFormatRegistry::shared().readProjectFromFile(plan(), path, QString(), &error);
    }
    VLProject &plan() { return document.plan(); }
    void openWindow()
    {
        controller = std::make_unique<VLDocumentWindowController>(document);
        controller->showWindow();
        document.undoManager().runLoopPassEnded();
    }
    // The tasks of the rows the window's task table shows.
    QStringList shownTasks() const
    {
        QStringList list;
        VLContentView *view = controller->currentView();
        VLGridView *grid = view ? view->gridView() : nullptr;
        for (qint64 row = 0; grid && row < grid->rowCount(); ++row) {
            if (VLEntry *entry = grid->entryAtIndex(row))
                list.append(static_cast<VLTask *>(entry)->name());
        }
        return list;
    }
    // The rows the view's filter gives the plan as it is now.
    QStringList filteredNow()
    {
        plan().applyTaskFilter();
        return names(plan().visibleTasks());
    }
};

TEST(ReadPlanRows, TheReadMarksItsRowsAndTheWindowShowsThem)
{
    ReadFilteredPlan f;
    ASSERT_TRUE(f.read);
    EXPECT_TRUE(f.plan().visibleRowsAreCurrent());
    const QStringList read = names(f.plan().visibleTasks());
    EXPECT_TRUE(read.contains(QStringLiteral("Third task")));
    EXPECT_FALSE(read.contains(QStringLiteral("Second Task")));

    f.openWindow();
    EXPECT_EQ(f.shownTasks(), read);
    EXPECT_EQ(f.filteredNow(), read);

    // The user removes the filter: every task has its row again.
    f.controller->removeFilter();
    EXPECT_FALSE(f.plan().visibleRowsAreCurrent());
    EXPECT_TRUE(f.shownTasks().contains(QStringLiteral("Second Task")));
    EXPECT_EQ(f.shownTasks(), names(f.plan().visibleTasks()));
}

TEST(ReadPlanRows, AChangeBetweenTheReadAndTheWindowFiltersAgain)
{
    struct Case {
        const char *change;
        std::function<void(ReadFilteredPlan &)> make;
    };
    const Case cases[] = {
        { "a task made a milestone",
            [](ReadFilteredPlan &f) {
                taskNamed(f.plan(), QStringLiteral("Second Task"))
                    ->setValue(true, VLTaskMilestone, VLChange::RegisterUndo | VLChange::Notify, {});
            } },
        { "a task renamed",
            [](ReadFilteredPlan &f) {
                taskNamed(f.plan(), QStringLiteral("Third task"))
                    ->setValue(QStringLiteral("Renamed"), VLTaskName, VLChange::RegisterUndo | VLChange::Notify, {});
            } },
        { "a summary collapsed",
            [](ReadFilteredPlan &f) {
                f.plan().collapseTasksAtRows({ f.plan().outline().rowForTask(
                    taskNamed(f.plan(), QStringLiteral("First Task"))) });
            } },
        { "the plan recalculated", [](ReadFilteredPlan &f) { f.plan().recalcProjectWithRootTask(nullptr, true); } },
        { "the filter removed",
            [](ReadFilteredPlan &f) { VLPresentation::of(f.plan()).setCurrentFilterName(QString()); } },
        { "the project summary row shown", [](ReadFilteredPlan &f) { f.plan().setShowsProjectSummary(true); } },
        { "the plan cleared", [](ReadFilteredPlan &f) { f.plan().clearAllData(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        ReadFilteredPlan f;
        ASSERT_TRUE(f.read);
        ASSERT_TRUE(f.plan().visibleRowsAreCurrent());
        c.make(f);
        EXPECT_FALSE(f.plan().visibleRowsAreCurrent());
        f.openWindow();
        const QStringList shown = f.shownTasks();
        EXPECT_EQ(shown, f.filteredNow());
    }
    // The change the filter answers differently for shows at once.
    ReadFilteredPlan f;
    ASSERT_TRUE(f.read);
    taskNamed(f.plan(), QStringLiteral("Second Task"))
        ->setValue(true, VLTaskMilestone, VLChange::RegisterUndo | VLChange::Notify, {});
    f.openWindow();
    EXPECT_TRUE(f.shownTasks().contains(QStringLiteral("Second Task")));
}

} // namespace
