// The task usage and resource usage views of the sample plan in the real
// window: chosen from the View menu, their tables list each task or
// resource with its assignment rows, and keys typed into the table act on
// the plan's rows of the selected entries, each edit one step of the
// window's Undo.
#include "DocumentTestSupport.h"

#include "VLAssignment.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLResourceAssignmentsView.h"
#include "VLTasksAssignmentsView.h"
#include "VLUndoManager.h"
#include "VLUsageDetailView.h"

#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtWidgets/QMenu>

using namespace documenttest;

namespace {

struct UsageWindow : SamplePlanWindow {
    VLContentView *view() const { return window->currentView(); }
    template<class Table> Table *table() const
    {
        return dynamic_cast<Table *>(view() ? view()->gridView() : nullptr);
    }
    static qint64 rowOfEntry(const VLGridView &table, const VLEntry *entry)
    {
        for (qint64 row = 0; row < table.entryCount(); ++row)
            if (table.entryAtIndex(row) == entry)
                return row;
        return -1;
    }
};

} // namespace

TEST(UsageTablesEndToEnd, TaskUsageListsAssignmentRowsAndItsKeysActOnThePlanRows)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(UsageWindow, w);
    w.choose(VLTaskUsageViewName);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dynamic_cast<VLContentViewTaskUsage *>(w.view()));
    auto *table = w.table<VLTasksAssignmentsView>();
    ASSERT_TRUE(table);

    VLTask *second = taskNamed(w.plan(), QStringLiteral("Second Task"));
    VLTask *third = taskNamed(w.plan(), QStringLiteral("Third task"));
    ASSERT_TRUE(second && third);
    ASSERT_FALSE(second->assignments().isEmpty());
    const qint64 secondRow = UsageWindow::rowOfEntry(*table, second);
    ASSERT_GE(secondRow, 0);
    // The assignment rows follow their task, in the task's order.
    const qsizetype assignments = second->assignments().size();
    for (qsizetype i = 0; i < assignments; ++i)
        EXPECT_EQ(table->entryAtIndex(secondRow + 1 + i), second->assignments().at(i).get());
    const qint64 thirdRow = UsageWindow::rowOfEntry(*table, third);
    EXPECT_EQ(thirdRow, secondRow + 1 + assignments);

    // Outdent by keyboard on "Third task", whose table row lies past its
    // plan row by the assignment rows above it: that task moves out, and
    // no other.
    const qint64 level = third->outlineLevel();
    table->setFocus();
    table->selectRow(thirdRow, false);
    QTest::keyClick(table, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    w.endEvent();
    EXPECT_EQ(third->outlineLevel(), level - 1);
    EXPECT_EQ(second->outlineLevel(), level);
    w.undo();
    EXPECT_EQ(third->outlineLevel(), level);

    // Delete on an assignment row removes that assignment and keeps the
    // task; Undo brings the assignment row back under its task.
    const VLAssignment *removed = second->assignments().first().get();
    const QString resourceName = removed->resource() ? removed->resource()->name() : QString();
    table->setFocus();
    table->selectRow(UsageWindow::rowOfEntry(*table, removed), false);
    QTest::keyClick(table, Qt::Key_Delete);
    w.endEvent();
    EXPECT_EQ(second->assignments().size(), assignments - 1);
    EXPECT_TRUE(taskNamed(w.plan(), QStringLiteral("Second Task")));
    EXPECT_EQ(UsageWindow::rowOfEntry(*table, third), secondRow + assignments);
    w.undo();
    ASSERT_EQ(second->assignments().size(), assignments);
    const auto *back = dynamic_cast<VLAssignment *>(table->entryAtIndex(secondRow + 1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->task(), second);
    EXPECT_EQ(back->resource() ? back->resource()->name() : QString(), resourceName);
}

TEST(UsageTablesEndToEnd, CopiedTaskRowsCarryTheirTimephasedValuesAndANewTaskIsEditedInItsOwnRow)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(UsageWindow, w);
    w.choose(VLTaskUsageViewName);
    QCoreApplication::processEvents();
    auto *table = w.table<VLTasksAssignmentsView>();
    auto *grid = dynamic_cast<VLUsageDetailView *>(w.view() ? w.view()->rightView() : nullptr);
    ASSERT_TRUE(table && grid);
    VLTask *second = taskNamed(w.plan(), QStringLiteral("Second Task"));
    ASSERT_TRUE(second && !second->assignments().isEmpty());

    // Ctrl+C on a task row: the row's texts, then the values the grid
    // beside the table shows for it.
    const qint64 row = UsageWindow::rowOfEntry(*table, second);
    table->setFocus();
    table->selectRow(row, false);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(VLTaskPBoardType));
    const QString values = grid->tabSeparatedStringForRow(row);
    EXPECT_TRUE(values.contains(QRegularExpression(QStringLiteral("[1-9]")))) << qPrintable(values);
    EXPECT_EQ(QString::fromUtf8(copied->data(VLTabularTextPBoardType)),
        table->tabSeparatedStringForRow(row) + QLatin1Char('\t') + values + QLatin1Char('\n'));

    // Insert with an assignment row selected: the new task goes in front
    // of the assignment's task, and the edit runs in the new task's row.
    table->selectRow(UsageWindow::rowOfEntry(*table, second->assignments().first().get()), false);
    QAction *insert = findMenuItem(w.window->window()->menuBar()->actions(), QStringLiteral("VLMenuNewTask"));
    ASSERT_TRUE(insert);
    insert->trigger();
    QCoreApplication::processEvents();
    const qint64 secondPlan = w.plan().outline().rowForTask(second);
    ASSERT_GT(secondPlan, 0);
    const VLTask *created = w.plan().visibleTasks().at(secondPlan - 1).get();
    ASSERT_TRUE(table->isEditing());
    EXPECT_EQ(table->entryAtIndex(table->focusedCell().y), created);
    EXPECT_EQ(UsageWindow::rowOfEntry(*table, created) + 1, UsageWindow::rowOfEntry(*table, second));
}

TEST(UsageTablesEndToEnd, ResourceUsageListsEachResourcesAssignmentsAndItsEntryMenuDeletesOne)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(UsageWindow, w);
    w.choose(VLResourceUsageViewName);
    QCoreApplication::processEvents();
    auto *table = w.table<VLResourceAssignmentsView>();
    ASSERT_TRUE(table);
    qint64 assignmentRows = 0;
    for (const auto &resource : w.plan().visibleResources()) {
        const qint64 row = UsageWindow::rowOfEntry(*table, resource.get());
        ASSERT_GE(row, 0);
        for (qsizetype i = 0; i < resource->assignments().size(); ++i)
            EXPECT_EQ(table->entryAtIndex(row + 1 + i), resource->assignments().at(i).get());
        assignmentRows += resource->assignments().size();
    }
    EXPECT_GT(assignmentRows, 0);
    EXPECT_EQ(table->entryCount(), w.plan().visibleResources().size() + assignmentRows);

    // The entry menu's Delete on an assignment row, as the row's context
    // menu offers it.
    const auto &first = w.plan().visibleResources().first();
    ASSERT_FALSE(first->assignments().isEmpty());
    const qsizetype before = first->assignments().size();
    table->setFocus();
    table->selectRow(UsageWindow::rowOfEntry(*table, first->assignments().first().get()), false);
    QMenu *menu = table->entryMenu();
    ASSERT_TRUE(menu);
    emit menu->aboutToShow();
    QAction *remove = nullptr;
    for (QAction *item : menu->actions())
        if (item->property("VLAction").toString() == QLatin1String("deleteItem"))
            remove = item;
    ASSERT_TRUE(remove);
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    w.endEvent();
    EXPECT_EQ(first->assignments().size(), before - 1);
    w.undo();
    EXPECT_EQ(first->assignments().size(), before);
}
