// The task usage and resource usage views as a user reaches them: picked
// from the View menu, a work value typed into a day of a work cell changes
// the timephased data of the task, its assignments and their resources, and
// one Undo of the window puts everything back. The detail rows follow the
// detail types chosen in the corner's menu, and a focused cell is copied as
// text.
#include "DocumentWindowTestSupport.h"

#include "VLAssignment.h"
#include "VLContentViews.h"
#include "VLResource.h"
#include "VLRowInfo.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTimelineHeaderView.h"
#include "VLUsageCornerView.h"
#include "VLUsageDetailValue.h"
#include "VLUsageDetailView.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// Picks the view through the window's View menu, as a user does.
void chooseViewFromMenu(VLDocumentWindowController &c, const QString &name)
{
    for (QAction *item : c.viewsMenu()->actions()) {
        if (item->data().toString() == name) {
            item->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no View menu item for " << name.toStdString();
}

VLUsageDetailView *usageGrid(VLDocumentWindowController &c)
{
    auto *split = dynamic_cast<VLContentViewSplit *>(c.currentView());
    return split ? dynamic_cast<VLUsageDetailView *>(split->rightView()) : nullptr;
}

double workOf(VLEntry *entry)
{
    if (auto *task = dynamic_cast<VLTask *>(entry))
        return task->work();
    if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
        return assignment->work();
    if (auto *resource = dynamic_cast<VLResource *>(entry))
        return resource->work();
    return 0;
}

// The first entry row of the grid that can take work in some period, and
// that period's column: assignment rows first, then tasks.
struct EditableCell {
    qint64 tableRow = -1;
    qint64 detailRow = -1;
    qint64 column = -1;
};

EditableCell findEditableWorkCell(VLUsageDetailView &grid)
{
    const qint64 work = grid.shownDetailIdentifiers().indexOf(VLUsageDetailWork);
    if (work < 0)
        return {};
    for (const bool wantAssignment : { true, false }) {
        for (qint64 row = 0; row < grid.rowCount(); ++row) {
            VLEntry *entry = grid.rowInfos()[size_t(row)].entry();
            if (!entry || (dynamic_cast<VLAssignment *>(entry) != nullptr) != wantAssignment)
                continue;
            const qint64 detailRow = grid.getRowIndexForTableRowIndex(row, work);
            const qint64 first = qint64(grid.timelineGeometry().columnForDate(entry->start()));
            for (qint64 column = std::max<qint64>(0, first); column < first + 14; ++column) {
                if (grid.shouldEditCellAtRow(detailRow, column))
                    return { row, detailRow, column };
            }
        }
    }
    return {};
}

// Shows the cell, clicks it, types the text and Return.
void typeIntoCell(OpenWindow &w, VLUsageDetailView &grid, const EditableCell &cell, const QString &text)
{
    grid.scrollCellToVisible(grid.cellIndexForRow(cell.detailRow, cell.column));
    const QRectF rect = grid.rectForCellAtRow(cell.detailRow, cell.column);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.mapFromCanvas(rect.center()).toPoint());
    ASSERT_EQ(grid.focusedCell().y, cell.detailRow);
    ASSERT_EQ(grid.focusedCell().x, cell.column);
    QTest::keyClicks(&grid, text);
    ASSERT_TRUE(grid.isEditingUsageCell());
    QTest::keyClick(grid.usageEditor(), Qt::Key_Return);
    w.plan.document.undoManager().runLoopPassEnded();
    EXPECT_FALSE(grid.isEditingUsageCell());
}

} // namespace

TEST(UsageViews, WorkTypedIntoADayOfTaskUsageChangesTheTotalsAndUndoRestoresThem)
{
    OpenWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLDocumentWindowController &c = *w.controller;
    chooseViewFromMenu(c, VLTaskUsageViewName);
    VLUsageDetailView *grid = usageGrid(c);
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->rowCount(), 0);
    ASSERT_GT(grid->detailCount(), 0);
    ASSERT_GT(grid->timelineGeometry().columnCount(), 0u);
    // The grid's rows are the table's entry rows, in line with them.
    auto *table = dynamic_cast<VLTableView *>(w.grid());
    ASSERT_NE(table, nullptr);
    for (qint64 row = 0; row < grid->rowCount(); ++row) {
        EXPECT_EQ(grid->rowInfos()[size_t(row)].entry(), table->entryAtIndex(row));
        EXPECT_EQ(grid->rectForRow(row).y(), table->rectForRow(row).y());
        EXPECT_EQ(grid->rectForRow(row).height(), table->rectForRow(row).height());
    }

    const EditableCell cell = findEditableWorkCell(*grid);
    ASSERT_GE(cell.tableRow, 0) << "no work cell to type into";
    VLEntry *entry = grid->rowInfos()[size_t(cell.tableRow)].entry();
    VLTask *task = dynamic_cast<VLTask *>(entry);
    if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
        task = assignment->task();
    ASSERT_NE(task, nullptr);
    ASSERT_FALSE(task->assignments().isEmpty());
    VLAssignment *assignment = task->assignments().first().get();
    VLResource *resource = assignment->resource();
    ASSERT_NE(resource, nullptr);
    const double taskWork = task->work();
    const double assignmentWork = assignment->work();
    const double resourceWork = resource->work();
    const QVariant shownBefore = grid->valueForCellAtRow(cell.detailRow, cell.column);
    const int undoSteps = w.plan.document.undoManager().undoCount();

    typeIntoCell(w, *grid, cell, QStringLiteral("1"));
    EXPECT_EQ(w.plan.document.undoManager().undoCount(), undoSteps + 1) << "one undo step";
    EXPECT_NE(grid->valueForCellAtRow(cell.detailRow, cell.column), shownBefore);
    EXPECT_LT(task->work(), taskWork);
    EXPECT_LT(assignment->work(), assignmentWork);
    EXPECT_LT(resource->work(), resourceWork);

    // One Undo of the window puts the plan back.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : c.window(), Qt::Key_Z,
        Qt::ControlModifier);
    w.plan.document.undoManager().runLoopPassEnded();
    EXPECT_DOUBLE_EQ(task->work(), taskWork);
    EXPECT_DOUBLE_EQ(assignment->work(), assignmentWork);
    EXPECT_DOUBLE_EQ(resource->work(), resourceWork);
    EXPECT_EQ(grid->valueForCellAtRow(cell.detailRow, cell.column), shownBefore);
}

TEST(UsageViews, ResourceUsageTakesWorkOnlyInAssignmentRows)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    chooseViewFromMenu(c, VLResourceUsageViewName);
    VLUsageDetailView *grid = usageGrid(c);
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->rowCount(), 0);
    const qint64 work = grid->shownDetailIdentifiers().indexOf(VLUsageDetailWork);
    ASSERT_GE(work, 0);
    // A resource's own work is never typed in: the key beeps, nothing opens.
    qint64 resourceRow = -1;
    for (qint64 row = 0; row < grid->rowCount() && resourceRow < 0; ++row) {
        if (dynamic_cast<VLResource *>(grid->rowInfos()[size_t(row)].entry()))
            resourceRow = row;
    }
    ASSERT_GE(resourceRow, 0);
    auto *resource = dynamic_cast<VLResource *>(grid->rowInfos()[size_t(resourceRow)].entry());
    const qint64 resourceDetailRow = grid->getRowIndexForTableRowIndex(resourceRow, work);
    const qint64 column = qint64(grid->timelineGeometry().columnForDate(w.plan.plan().startDate()));
    EXPECT_FALSE(grid->shouldEditCellAtRow(resourceDetailRow, column));
    ASSERT_TRUE(grid->moveFocusedCellToRow(resourceDetailRow, column, true));
    const double resourceWork = resource->work();
    QTest::keyClicks(grid, QStringLiteral("3"));
    EXPECT_FALSE(grid->isEditingUsageCell());
    EXPECT_DOUBLE_EQ(resource->work(), resourceWork);

    // An assignment row, where the table shows them, takes work as in the
    // task usage view.
    const EditableCell cell = findEditableWorkCell(*grid);
    if (cell.tableRow < 0 || !dynamic_cast<VLAssignment *>(grid->rowInfos()[size_t(cell.tableRow)].entry()))
        return;
    auto *assignment = dynamic_cast<VLAssignment *>(grid->rowInfos()[size_t(cell.tableRow)].entry());
    const double before = assignment->resource()->work();
    typeIntoCell(w, *grid, cell, QStringLiteral("1"));
    EXPECT_LT(assignment->resource()->work(), before);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : c.window(), Qt::Key_Z,
        Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(assignment->resource()->work(), before);
}

TEST(UsageViews, DetailTypesFromTheCornerMenuSplitEveryRow)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    chooseViewFromMenu(c, VLTaskUsageViewName);
    VLUsageDetailView *grid = usageGrid(c);
    ASSERT_NE(grid, nullptr);
    QMenu *menu = grid->cornerView()->menu();
    ASSERT_EQ(menu, grid->detailTypesMenu());
    // Twelve detail types and one separator, exactly the shown ones checked.
    QStringList titles;
    int separators = 0;
    for (QAction *item : menu->actions()) {
        if (item->isSeparator()) {
            ++separators;
            continue;
        }
        titles.append(item->data().toString());
        EXPECT_EQ(item->isChecked(), grid->shownDetailIdentifiers().contains(item->data().toString()));
    }
    EXPECT_EQ(titles.size(), 12);
    EXPECT_EQ(separators, 1);
    const QStringList shownBefore = grid->shownDetailIdentifiers();
    const qint64 rowHeight = qint64(grid->rectForRow(0).height());

    // Checking Cost inserts its row at its catalogue place; each row grows
    // to hold the new detail row.
    QAction *cost = nullptr;
    for (QAction *item : menu->actions())
        if (item->data().toString() == QLatin1String("VLUsageDetailCost"))
            cost = item;
    ASSERT_NE(cost, nullptr);
    ASSERT_FALSE(cost->isChecked());
    cost->trigger();
    EXPECT_EQ(grid->detailCount(), shownBefore.size() + 1);
    EXPECT_EQ(grid->shownDetailIdentifiers().last(), QStringLiteral("VLUsageDetailCost"));
    EXPECT_TRUE(cost->isChecked());
    EXPECT_GT(qint64(grid->rectForRow(0).height()), rowHeight);
    auto *table = dynamic_cast<VLTableView *>(w.grid());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(grid->rectForRow(1).y(), table->rectForRow(1).y()) << "rows stay in line with the table";
    // Undo takes it away again.
    w.plan.document.undoManager().runLoopPassEnded();
    w.plan.document.undoManager().undo();
    EXPECT_EQ(grid->shownDetailIdentifiers(), shownBefore);

    // Unchecking the only detail type changes nothing.
    if (shownBefore.size() == 1) {
        for (QAction *item : menu->actions())
            if (item->data().toString() == shownBefore.first())
                item->trigger();
        EXPECT_EQ(grid->shownDetailIdentifiers(), shownBefore);
    }
}

TEST(UsageViews, KeyboardWalksTheCellsAndCopiesTheFocusedValue)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    chooseViewFromMenu(c, VLTaskUsageViewName);
    VLUsageDetailView *grid = usageGrid(c);
    ASSERT_NE(grid, nullptr);
    const EditableCell cell = findEditableWorkCell(*grid);
    ASSERT_GE(cell.tableRow, 0);
    ASSERT_TRUE(grid->moveFocusedCellToRow(cell.detailRow, cell.column, true));
    grid->setFocus();
    // The table follows with the cell's entry row.
    auto *table = dynamic_cast<VLTableView *>(w.grid());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->focusedRow(), cell.tableRow);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->focusedCell().x, cell.column + 1);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->focusedCell().x, cell.column);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->focusedCell().x, cell.column + 1);
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(grid->focusedCell().x, cell.column);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    VLTextGridCell *valueCell = grid->valueCellForDetailRow(cell.detailRow);
    ASSERT_NE(valueCell, nullptr);
    valueCell->setObjectValue(grid->valueForCellAtRow(cell.detailRow, cell.column));
    EXPECT_FALSE(valueCell->stringValue().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), valueCell->stringValue());

    // A typed value the entry refuses keeps the editor open and writes nothing.
    const int undoSteps = w.plan.document.undoManager().undoCount();
    QTest::keyClicks(grid, QStringLiteral("x"));
    ASSERT_TRUE(grid->isEditingUsageCell());
    QTest::keyClicks(grid->usageEditor(), QStringLiteral("yz"));
    QTest::keyClick(grid->usageEditor(), Qt::Key_Return);
    EXPECT_TRUE(grid->isEditingUsageCell());
    EXPECT_EQ(w.plan.document.undoManager().undoCount(), undoSteps);
    QTest::keyClick(grid->usageEditor(), Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditingUsageCell());
}

// A usage view of many rows measures the texts of its first screens when
// the window shows it and the others in later turns, those in view first:
// a tall row far down has its height once scrolled to, and every row ends
// with the height its text needs, placed below the row above it, the usage
// grid's row beside it alike.
TEST(UsageViews, RowsPastTheFirstScreensAreMeasuredInLaterTurns)
{
    const QString threeLines = QStringLiteral("A name\nwith a second line\nand a third");
    struct Case {
        const QString &view;
        bool resources;
    };
    const Case cases[] = { { VLTaskUsageViewName, false }, { VLResourceUsageViewName, true } };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.view.toStdString());
        OpenWindow w;
        VLProject &plan = w.plan.plan();
        const quint64 added = quint64(VLGridView::eagerlyMeasuredRows + 100);
        VLEntry *tall = nullptr;
        if (row.resources) {
            ASSERT_TRUE(plan.createResources(added, VLResourceKind::Work, plan.visibleResources().size()));
            tall = plan.visibleResources().last().get();
        } else {
            ASSERT_TRUE(plan.createTasks(added, plan.visibleTasks().size()));
            tall = plan.visibleTasks().last().get();
        }
        ASSERT_TRUE(tall->setValue(threeLines, row.resources ? VLResourceName : VLTaskName, VLChange::Notify, nullptr));
        chooseViewFromMenu(*w.controller, row.view);
        VLGridView *grid = w.grid();
        ASSERT_NE(grid, nullptr);
        qint64 tallRow = VLGridNotFound;
        for (qint64 r = grid->entryCount() - 1; r >= 0 && tallRow == VLGridNotFound; --r) {
            if (grid->entryAtIndex(r) == tall)
                tallRow = r;
        }
        ASSERT_GT(tallRow, VLGridView::eagerlyMeasuredRows);
        const quint32 minimum = grid->rowInfoForRow(tallRow)->minimumRowHeight();
        ASSERT_TRUE(grid->hasRowsToMeasure());
        EXPECT_EQ(grid->rowInfoForRow(tallRow)->rowHeight(), minimum);

        grid->scrollRowToVisible(tallRow);
        QCoreApplication::processEvents();
        EXPECT_GT(grid->rowInfoForRow(tallRow)->rowHeight(), minimum);
        QTRY_VERIFY(!grid->hasRowsToMeasure());
        bool inOrder = true;
        for (qint64 r = 1; r < grid->rowCount() && inOrder; ++r) {
            const VLRowInfo &above = *grid->rowInfoForRow(r - 1);
            inOrder = grid->rowInfoForRow(r)->rowOriginY()
                == above.rowOriginY() + above.scaledRowHeight() + grid->horizontalLineWidth();
        }
        EXPECT_TRUE(inOrder);
        // The usage grid beside the table draws each row where the table does.
        VLUsageDetailView *detail = usageGrid(*w.controller);
        ASSERT_NE(detail, nullptr);
        for (const qint64 r : { tallRow, grid->entryCount() - 1 }) {
            const VLRowInfo *beside = detail->rowInfoForRow(r);
            ASSERT_NE(beside, nullptr);
            EXPECT_EQ(beside->rowOriginY(), grid->rowInfoForRow(r)->rowOriginY());
            EXPECT_EQ(beside->scaledRowHeight(), grid->rowInfoForRow(r)->scaledRowHeight());
        }
    }
}
