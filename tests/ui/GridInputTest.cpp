// The grid driven by the mouse and the keyboard on an imported plan, in a
// scroll view: presses select, extend and toggle cells, the cells' own
// buttons change the tasks (one undo step each), keys move and extend the
// focus, Delete removes tasks and a drag in the row indicator resizes rows.
#include "GridTestTable.h"

#include "VLCheckBoxGridCell.h"
#include "VLClipView.h"
#include "VLColumnDescription.h"
#include "VLDisclosureTextGridCell.h"
#include "VLScrollView.h"
#include "VLTaskColumns.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A task grid as the task table answers the hooks: removing tasks,
// expanding and collapsing summaries; it records the edits it is asked for.
class InputTestGrid : public GridTestTable
{
public:
    struct Edit {
        qint64 column;
        qint64 row;
        bool withEvent;
        bool select;
    };
    QList<Edit> edits;
    int rowMoves = 0;
    QList<qint64> doubleClickedRows;

    // Records each edit that opened the editor, then closes it, so that the
    // next key reaches the grid again.
    void editColumn(qint64 column, qint64 row, const QEvent *event, bool select) override
    {
        VLGridView::editColumn(column, row, event, select);
        if (isEditing()) {
            edits.append({ column, row, event != nullptr, select });
            abortEditing();
            setFocus();
        }
    }
    bool removeEntryAtRows(const VLGridIndexSet &rows) override { return project()->removeTasksAtRows(rows); }
    void didClickInButtonOfCell(VLTextGridCell *, qint64 row, qint64) override
    {
        auto *task = dynamic_cast<VLTask *>(entryAtIndex(row));
        if (!task)
            return;
        if (task->isExpanded())
            project()->collapseTasksAtRows({ row });
        else
            project()->expandTasksAtRows({ row });
    }
    void moveRowWithEvent(QMouseEvent *, const QPointF &) override { ++rowMoves; }
    void doubleClickedRow(qint64 row) override { doubleClickedRows.append(row); }
};

// The row indicator's part: a strip over the grid's left edge that resizes
// a row from within 3 points of its lower border and selects rows
// elsewhere, handing the moves and the release on to the grid.
class InputTestIndicator : public QWidget
{
public:
    explicit InputTestIndicator(InputTestGrid *grid)
        : QWidget(grid)
        , m_grid(grid)
    {
        setGeometry(0, 0, 20, grid->height());
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPointF location = mapTo(m_grid, event->position().toPoint());
        const qint64 row = m_grid->rowIndexAtPoint(location);
        if (row == VLGridNotFound)
            return;
        if (m_grid->rectForRow(row).bottom() - location.y() < 3) {
            m_grid->resizeRow(row, event);
            return;
        }
        m_grid->setClickedCell({ -1, row });
        m_grid->selectRowAndTrackMouseWithEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override { m_grid->mouseDragged(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_grid->mouseUp(event); }

private:
    InputTestGrid *m_grid;
};

struct GridInputFixture {
    GridTestPlan plan;
    VLScrollView scrollView;
    InputTestGrid *grid = new InputTestGrid;

    // The plan's own table, or the given columns.
    explicit GridInputFixture(const QList<std::shared_ptr<VLColumnDescription>> &columns = {})
    {
        grid->showDocument(&plan.document);
        if (!columns.isEmpty())
            grid->setColumns(columns);
        scrollView.resize(600, 240);
        scrollView.setDocumentView(grid);
        scrollView.show();
        grid->setFocus();
        plan.undoManager.runLoopPassEnded();
    }
    QPoint centerOf(qint64 row, qint64 column) const { return grid->rectForCellAtRow(row, column).center().toPoint(); }
    void click(qint64 row, qint64 column, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid, Qt::LeftButton, modifiers, centerOf(row, column));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(grid, Qt::Key(key), modifiers);
    }
    VLGridIndexSet cells(std::initializer_list<std::pair<qint64, qint64>> rowsAndColumns) const
    {
        VLGridIndexSet set;
        for (const auto &[row, column] : rowsAndColumns)
            set.insert(grid->cellIndexForRow(row, column));
        return set;
    }
};

std::shared_ptr<VLColumnDescription> gridInputColumn(const QString &identifier, const QString &cellClass)
{
    return VLColumnDescription::columnDescription(identifier, cellClass, false, 150, 20, 1000, 150, 0, 0, 0);
}

// The first summary task's row.
qint64 gridInputSummaryRow(const GridTestTable &grid)
{
    for (qint64 row = 0; row < grid.entryCount(); ++row) {
        auto *task = dynamic_cast<VLTask *>(grid.entryAtIndex(row));
        if (task && task->summary() && task->isExpanded())
            return row;
    }
    return VLGridNotFound;
}

} // namespace

TEST(GridInput, ClicksSelectAndExtendCells)
{
    GridInputFixture f;
    ASSERT_TRUE(f.plan.loaded);
    ASSERT_GT(f.grid->columnCount(), 2);
    auto &grid = *f.grid;

    f.click(1, 1);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 1, 1 }));
    EXPECT_EQ(grid.selectedCells(), f.cells({ { 1, 1 } }));
    EXPECT_TRUE(f.grid->edits.isEmpty()) << "the first press only selects";

    // Shift extends to a block from the anchor, Ctrl adds and removes cells.
    f.click(3, 2, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedCells(), f.cells({ { 1, 1 }, { 1, 2 }, { 2, 1 }, { 2, 2 }, { 3, 1 }, { 3, 2 } }));
    EXPECT_EQ(grid.focusedCell(), VLGridCoord());
    f.click(5, 0, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedCells().size(), 7u);
    EXPECT_TRUE(grid.selectedCells().count(grid.cellIndexForRow(5, 0)));
    f.click(5, 0, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedCells().size(), 6u);

    // A plain press goes back to one cell.
    f.click(2, 0);
    EXPECT_EQ(grid.selectedCells(), f.cells({ { 2, 0 } }));

    // Shift with only rows selected changes nothing; with nothing selected
    // it focuses the cell.
    grid.selectRow(3, false);
    f.click(5, 1, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { 3 }));
    EXPECT_TRUE(grid.selectedCells().empty());
    grid.unselectAll();
    f.click(5, 1, Qt::ShiftModifier);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 1, 5 }));
}

TEST(GridInput, SecondPressAndDoubleClickStartTheEdit)
{
    GridInputFixture f({ gridInputColumn(VLTaskName, QStringLiteral("VLTextGridCell")),
        gridInputColumn(VLTaskDuration, QStringLiteral("VLDurationTextGridCell")) });
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    f.click(2, 0);
    ASSERT_TRUE(grid.edits.isEmpty());
    f.click(2, 0);
    ASSERT_EQ(grid.edits.size(), 1);
    EXPECT_EQ(grid.edits[0].row, 2);
    EXPECT_TRUE(grid.edits[0].withEvent);
    EXPECT_FALSE(grid.edits[0].select);

    QTest::mouseDClick(&grid, Qt::LeftButton, {}, f.centerOf(4, 1));
    ASSERT_EQ(grid.edits.size(), 2) << "a double click edits once";
    EXPECT_EQ(grid.edits[1].row, 4);
    EXPECT_EQ(grid.edits[1].column, 1);
    // An empty row cannot be edited without entries the base grid refuses.
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, f.centerOf(grid.entryCount() + 2, 0));
    EXPECT_EQ(grid.edits.size(), 2);
}

TEST(GridInput, ArrowsPagesHomeEndAndTabMoveTheFocus)
{
    GridInputFixture f;
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    ASSERT_GT(grid.columnCount(), 2);
    const qint64 lastColumn = grid.columnCount() - 1;
    const qint64 lastRow = grid.rowCount() - 1;
    f.click(2, 1);
    const qint64 pageDown = grid.rowIndexForPageDown(2);
    ASSERT_GT(pageDown, 3);

    struct Step {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        VLGridCoord focus;
    };
    const Step steps[] = {
        { "down", Qt::Key_Down, {}, { 1, 3 } },
        { "right", Qt::Key_Right, {}, { 2, 3 } },
        { "up", Qt::Key_Up, {}, { 2, 2 } },
        { "left", Qt::Key_Left, {}, { 1, 2 } },
        { "page down", Qt::Key_PageDown, {}, { 1, pageDown } },
        { "page up", Qt::Key_PageUp, {}, { 1, grid.rowIndexForPageUp(pageDown) } },
        { "home", Qt::Key_Home, {}, { 1, 0 } },
        { "up on row 0", Qt::Key_Up, {}, { 1, 0 } },
        { "end", Qt::Key_End, {}, { 1, lastRow } },
        { "down on the last row", Qt::Key_Down, {}, { 1, lastRow } },
        { "tab", Qt::Key_Tab, {}, { 2, lastRow } },
        { "back tab", Qt::Key_Backtab, Qt::ShiftModifier, { 1, lastRow } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        f.key(step.key, step.modifiers);
        EXPECT_EQ(grid.focusedCell(), step.focus);
        EXPECT_EQ(grid.selectedCells().size(), 1u);
    }
    // Tab wraps from the last cell to the first.
    f.click(lastRow, lastColumn);
    f.key(Qt::Key_Tab);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 0, 0 }));
    f.key(Qt::Key_Left);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 0, 0 }));
    // The end of the grid shows after End.
    f.key(Qt::Key_End);
    EXPECT_TRUE(QRectF(f.scrollView.contentClipView()->documentVisibleRect())
            .intersects(grid.rectForRow(lastRow)));
    // Meta only scrolls.
    const QRect before = f.scrollView.contentClipView()->documentVisibleRect();
    f.key(Qt::Key_Home, Qt::MetaModifier);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 0, lastRow }));
    EXPECT_LT(f.scrollView.contentClipView()->documentVisibleRect().y(), before.y());
}

// A range keeps no focused cell; Tab must still go on from the range, not
// start over at the top of the grid and scroll there.
TEST(GridInput, TabFromARangeGoesOnFromItWithoutScrollingToTheTop)
{
    GridInputFixture f;
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    ASSERT_GT(grid.columnCount(), 3);
    const qint64 row = grid.rowCount() - 3;
    VLClipView *clip = f.scrollView.contentClipView();

    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool rows;
        VLGridCoord focus;
    };
    const Case cases[] = {
        { "tab after two cells", Qt::Key_Tab, {}, false, { 3, row } },
        { "back tab before two cells", Qt::Key_Backtab, Qt::ShiftModifier, false, { 0, row } },
        { "tab into a selected row", Qt::Key_Tab, {}, true, { 0, row } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rows) {
            grid.selectRow(row, false);
        } else {
            f.click(row, 1);
            f.click(row, 2, Qt::ShiftModifier);
            ASSERT_EQ(grid.selectedCells(), f.cells({ { row, 1 }, { row, 2 } }));
        }
        grid.scrollCellToVisible(grid.cellIndexForRow(row, 1));
        const int top = clip->documentVisibleRect().y();
        ASSERT_GT(top, 0);
        f.key(c.key, c.modifiers);
        EXPECT_EQ(grid.focusedCell(), c.focus);
        EXPECT_EQ(grid.selectedCells(), f.cells({ { c.focus.y, c.focus.x } }));
        EXPECT_EQ(clip->documentVisibleRect().y(), top);
    }
}

TEST(GridInput, ShiftKeysExtendAndSelectAllTakesTheEntries)
{
    GridInputFixture f;
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    f.click(1, 1);
    for (int i = 0; i < 3; ++i)
        f.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedCells(), f.cells({ { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } }));
    f.key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedCells(), f.cells({ { 1, 1 }, { 2, 1 }, { 3, 1 } }));
    f.key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedCells(), f.cells({ { 1, 1 }, { 2, 1 }, { 3, 1 }, { 1, 2 }, { 2, 2 }, { 3, 2 } }));

    // Alt moves rows: the row of the position, then the next one.
    f.key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(grid.selectedRows().size(), 1u);
    const qint64 row = *grid.selectedRows().begin();
    f.key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { row + 1 }));
    f.key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { row + 1, row + 2 }));

    f.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRows().size(), size_t(grid.entryCount()));
    EXPECT_TRUE(grid.selectedCells().empty());
}

TEST(GridInput, CheckBoxClicksToggleTheTaskWithOneUndoStep)
{
    GridInputFixture f({ gridInputColumn(VLTaskName, QStringLiteral("VLTextGridCell")),
        gridInputColumn(VLTaskEstimated, QStringLiteral("VLCheckBoxGridCell")) });
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    const qint64 row = 2;
    auto *task = dynamic_cast<VLTask *>(grid.entryAtIndex(row));
    ASSERT_NE(task, nullptr);
    auto *box = dynamic_cast<VLCheckBoxGridCell *>(grid.dataCellAtIndex(1));
    ASSERT_NE(box, nullptr);
    const QPoint inBox = box->buttonRectForCellRect(grid.rectForCellAtRow(row, 1)).center().toPoint();
    const bool before = task->estimated();
    const int undoSteps = f.plan.undoManager.undoCount();

    QTest::mouseClick(&grid, Qt::LeftButton, {}, inBox);
    EXPECT_EQ(task->estimated(), before) << "the first press selects";
    QTest::mouseClick(&grid, Qt::LeftButton, {}, inBox);
    EXPECT_EQ(task->estimated(), !before);
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);
    EXPECT_TRUE(grid.edits.isEmpty());
    // Space on the focused box toggles back.
    f.key(Qt::Key_Space);
    EXPECT_EQ(task->estimated(), before);
    f.plan.undoManager.runLoopPassEnded();
    f.plan.undoManager.undo();
    EXPECT_EQ(task->estimated(), !before);
    f.plan.undoManager.undo();
    EXPECT_EQ(task->estimated(), before);
}

TEST(GridInput, DisclosureClicksCollapseAndExpandASummary)
{
    GridInputFixture f({ gridInputColumn(VLTaskNameForDisclosure, QStringLiteral("VLDisclosureTextGridCell")) });
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    const qint64 row = gridInputSummaryRow(grid);
    ASSERT_NE(row, VLGridNotFound);
    auto *summary = dynamic_cast<VLTask *>(grid.entryAtIndex(row));
    auto *cell = dynamic_cast<VLDisclosureTextGridCell *>(grid.dataCellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    const auto triangle = [&] {
        const QRectF cellRect = grid.rectForCellAtRow(row, 0);
        cell->setObjectValue(grid.valueForCellAtRow(row, 0));
        return cell->buttonRectForCellRect(cellRect).center().toPoint();
    };
    const qint64 entries = grid.entryCount();

    QTest::mouseClick(&grid, Qt::LeftButton, {}, triangle());
    EXPECT_TRUE(summary->isExpanded()) << "the first press selects";
    QTest::mouseClick(&grid, Qt::LeftButton, {}, triangle());
    EXPECT_FALSE(summary->isExpanded());
    EXPECT_LT(grid.entryCount(), entries);
    EXPECT_EQ(grid.entryAtIndex(row), summary);

    // A press on the triangle released outside it changes nothing.
    const QPoint at = triangle();
    QTest::mousePress(&grid, Qt::LeftButton, {}, at);
    QTest::mouseMove(&grid, at + QPoint(80, 0));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, at + QPoint(80, 0));
    EXPECT_FALSE(summary->isExpanded());

    QTest::mouseClick(&grid, Qt::LeftButton, {}, triangle());
    EXPECT_TRUE(summary->isExpanded());
    EXPECT_EQ(grid.entryCount(), entries);
}

TEST(GridInput, DeleteRemovesTheSelectedTasksUndoably)
{
    GridInputFixture f;
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    const qint64 entries = grid.entryCount();
    qint64 row = entries - 1;
    while (row > 0 && dynamic_cast<VLTask *>(grid.entryAtIndex(row))->summary())
        --row;
    ASSERT_GT(row, 0);
    const VLEntry *removed = grid.entryAtIndex(row);

    grid.selectRow(row, false);
    f.key(Qt::Key_Delete);
    EXPECT_EQ(grid.entryCount(), entries - 1);
    for (qint64 r = 0; r < grid.entryCount(); ++r)
        EXPECT_NE(grid.entryAtIndex(r), removed);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 0, row - 1 }));
    f.plan.undoManager.runLoopPassEnded();
    f.plan.undoManager.undo();
    EXPECT_EQ(grid.entryCount(), entries);

    // Rows without entries have nothing to delete.
    grid.selectRow(entries + 3, false);
    f.key(Qt::Key_Delete);
    EXPECT_EQ(grid.entryCount(), entries);
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { entries + 3 }));
}

TEST(GridInput, TypingAndReturnEditOnlyEditableEntryCells)
{
    GridInputFixture f({ gridInputColumn(VLTaskName, QStringLiteral("VLTextGridCell")) });
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    f.click(1, 0);
    f.key(Qt::Key_X);
    ASSERT_EQ(grid.edits.size(), 1);
    EXPECT_TRUE(grid.edits[0].withEvent);
    EXPECT_TRUE(grid.edits[0].select);
    f.key(Qt::Key_Return);
    ASSERT_EQ(grid.edits.size(), 2);
    EXPECT_FALSE(grid.edits[1].withEvent);
    // Empty rows: Return asks for entries (refused here), typing does nothing.
    f.click(grid.entryCount() + 1, 0);
    f.key(Qt::Key_X);
    f.key(Qt::Key_Return);
    EXPECT_EQ(grid.edits.size(), 2);
}

TEST(GridInput, IndicatorPressesSelectRowsAndDragsResizeThem)
{
    GridInputFixture f;
    ASSERT_TRUE(f.plan.loaded);
    auto &grid = *f.grid;
    auto *indicator = new InputTestIndicator(&grid);
    indicator->show();
    const auto rowPoint = [&](qint64 row) { return QPoint(5, int(grid.rectForRow(row).center().y())); };

    QTest::mouseClick(indicator, Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { 1 }));
    QTest::mouseClick(indicator, Qt::LeftButton, Qt::ShiftModifier, rowPoint(3));
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { 1, 2, 3 }));
    QTest::mouseClick(indicator, Qt::LeftButton, Qt::ControlModifier, rowPoint(2));
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { 1, 3 }));

    // A drag of 5 points is still a click; past 5 points it moves the rows.
    struct Drag {
        const char *name;
        int distance;
        int moves;
    };
    const Drag drags[] = { { "five points", 5, 0 }, { "six points", 6, 1 } };
    for (const Drag &drag : drags) {
        SCOPED_TRACE(drag.name);
        grid.selectRow(1, false);
        grid.selectRow(3, true);
        grid.rowMoves = 0;
        QTest::mousePress(indicator, Qt::LeftButton, {}, rowPoint(3));
        QTest::mouseMove(indicator, rowPoint(3) + QPoint(0, drag.distance));
        QTest::mouseRelease(indicator, Qt::LeftButton, {}, rowPoint(3) + QPoint(0, drag.distance));
        EXPECT_EQ(grid.rowMoves, drag.moves);
        // A press and release on a row of the selection leaves it alone.
        EXPECT_EQ(grid.selectedRows(), drag.moves ? (VLGridIndexSet { 1, 3 }) : (VLGridIndexSet { 3 }));
    }

    // Dragging the lower border: the height follows, the minimum holds, the
    // entry keeps the custom height with one undo step.
    const qint64 row = 2;
    auto *task = grid.entryAtIndex(row);
    const double oldHeight = grid.getRowHeight(row);
    const double minimum = grid.getMinimunRowHeight(row);
    const QPoint border(5, int(grid.rectForRow(row).bottom()) - 1);
    const int undoSteps = f.plan.undoManager.undoCount();
    QTest::mousePress(indicator, Qt::LeftButton, {}, border);
    EXPECT_TRUE(grid.inRowSizing());
    QTest::mouseMove(indicator, border + QPoint(0, 25));
    EXPECT_EQ(grid.getRowHeight(row), std::floor(border.y() + 25 - grid.rectForRow(row).y()));
    QTest::mouseMove(indicator, border - QPoint(0, 40));
    EXPECT_EQ(grid.getRowHeight(row), minimum);
    QTest::mouseMove(indicator, border + QPoint(0, 20));
    QTest::mouseRelease(indicator, Qt::LeftButton, {}, border + QPoint(0, 20));
    EXPECT_FALSE(grid.inRowSizing());
    const double newHeight = grid.getRowHeight(row);
    EXPECT_GT(newHeight, oldHeight);
    EXPECT_EQ(task->customRowHeightForTable(grid.currentTableName(), grid.displayConfig()->name()),
        grid.rowInfoForRow(row)->rowHeight());
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);

    // A press and release without a move records nothing.
    const QPoint newBorder(5, int(grid.rectForRow(row).bottom()) - 1);
    QTest::mouseClick(indicator, Qt::LeftButton, {}, newBorder);
    f.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(f.plan.undoManager.undoCount(), undoSteps + 1);
    EXPECT_EQ(grid.getRowHeight(row), newHeight);
}
