// The grid as assistive tools read it, on the tests' own plan: a table with
// the grid's rows and columns, the column titles, each cell's text, the
// selected rows and the focused cell, which moves with the arrow keys and is
// announced as it moves.
#include "GridTestTable.h"

#include "VLControlsAccessibility.h"
#include "VLTaskColumns.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct GridAccessibilityFixture {
    GridTestPlan plan;
    QWidget window;
    GridTestTable *grid = new GridTestTable(&window);

    GridAccessibilityFixture()
    {
        grid->showDocument(&plan.document);
        window.resize(900, 400);
        grid->resize(900, 400);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        grid->setFocus();
    }
    QAccessibleInterface *table() const { return QAccessible::queryAccessibleInterface(grid); }
};

// Events the grid sends, while a test listens.
std::vector<std::pair<QAccessible::Event, int>> gridAccessibilityEvents;

void gridAccessibilityRecord(QAccessibleEvent *event)
{
    if (dynamic_cast<VLGridView *>(event->object()))
        gridAccessibilityEvents.emplace_back(event->type(), event->child());
}

} // namespace

TEST(GridAccessibility, ReadsAsATableOfTheGridsRowsColumnsAndTexts)
{
    GridAccessibilityFixture f;
    ASSERT_TRUE(f.plan.loaded);
    QAccessibleInterface *table = f.table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface *tableInterface = table->tableInterface();
    ASSERT_NE(tableInterface, nullptr);
    EXPECT_EQ(tableInterface->rowCount(), f.grid->rowCount());
    EXPECT_EQ(tableInterface->columnCount(), f.grid->columnCount());
    EXPECT_EQ(table->childCount(), (f.grid->rowCount() + 1) * f.grid->columnCount()) << "the cells, then the column headers";
    for (qint64 column = 0; column < f.grid->columnCount(); ++column)
        EXPECT_EQ(tableInterface->columnDescription(int(column)), f.grid->headerCells()[size_t(column)]->stringValue());

    // Each task's name cell reads the task's name; an empty row reads empty.
    const qint64 nameColumn = f.grid->indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
    ASSERT_NE(nameColumn, VLGridNotFound);
    const int name = int(nameColumn);
    ASSERT_GT(f.grid->entryCount(), 2);
    for (int row = 0; row < f.grid->entryCount(); ++row) {
        auto *task = dynamic_cast<VLTask *>(f.grid->entryAtIndex(row));
        ASSERT_NE(task, nullptr);
        QAccessibleInterface *cell = tableInterface->cellAt(row, name);
        ASSERT_NE(cell, nullptr);
        // The name is the task's item of the outline.
        EXPECT_EQ(cell->role(), QAccessible::TreeItem);
        EXPECT_EQ(tableInterface->cellAt(row, name == 0 ? 1 : 0)->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), task->name()) << row;
        QAccessibleTableCellInterface *cellInterface = cell->tableCellInterface();
        ASSERT_NE(cellInterface, nullptr);
        EXPECT_EQ(cellInterface->rowIndex(), row);
        EXPECT_EQ(cellInterface->columnIndex(), name);
        EXPECT_EQ(cellInterface->table(), table);
        EXPECT_EQ(table->indexOfChild(cell), row * f.grid->columnCount() + name);
        EXPECT_EQ(cell->parent(), table);
    }
    EXPECT_TRUE(tableInterface->cellAt(int(f.grid->entryCount()), name)->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(tableInterface->cellAt(int(f.grid->rowCount()), 0), nullptr);
    EXPECT_EQ(tableInterface->cellAt(0, int(f.grid->columnCount())), nullptr);
    // A point on a cell finds it.
    const QPoint middle = f.grid->mapToGlobal(f.grid->rectForCellAtRow(1, name).center().toPoint());
    EXPECT_EQ(table->childAt(middle.x(), middle.y()), tableInterface->cellAt(1, name));
}

TEST(GridAccessibility, SelectionAndFocusFollowTheGridAndTheArrowKeys)
{
    GridAccessibilityFixture f;
    ASSERT_TRUE(f.plan.loaded);
    QAccessibleTableInterface *tableInterface = f.table()->tableInterface();
    ASSERT_NE(tableInterface, nullptr);

    // Rows selected in the grid, and by the tool.
    f.grid->selectRow(2, false);
    EXPECT_EQ(tableInterface->selectedRows(), QList<int>({ 2 }));
    EXPECT_TRUE(tableInterface->isRowSelected(2));
    EXPECT_FALSE(tableInterface->isRowSelected(1));
    EXPECT_TRUE(tableInterface->cellAt(2, 0)->state().selected);
    EXPECT_FALSE(tableInterface->cellAt(1, 0)->state().selected);
    EXPECT_TRUE(tableInterface->selectRow(4));
    EXPECT_EQ(f.grid->selectedRows(), (VLGridIndexSet { 2, 4 }));
    EXPECT_EQ(tableInterface->selectedRowCount(), 2);
    EXPECT_TRUE(tableInterface->unselectRow(2));
    EXPECT_EQ(f.grid->selectedRows(), (VLGridIndexSet { 4 }));

    // The focused cell moves with the arrows and is announced.
    gridAccessibilityEvents.clear();
    // Qt's own update handler hears nothing under the offscreen platform;
    // the listener every accessibility event of the grid passes does.
    const VLAccessibilityListener previous = VLSetAccessibilityListener(gridAccessibilityRecord);
    f.grid->selectCellAtRow(1, 1, false);
    ASSERT_TRUE(f.grid->hasFocus());
    const int columns = int(f.grid->columnCount());
    struct Step {
        Qt::Key key;
        int row, column;
    };
    for (const Step step : { Step { Qt::Key_Down, 2, 1 }, Step { Qt::Key_Right, 2, 2 }, Step { Qt::Key_Up, 1, 2 } }) {
        SCOPED_TRACE(step.key);
        gridAccessibilityEvents.clear();
        QTest::keyClick(f.grid, step.key);
        QAccessibleInterface *focus = f.table()->focusChild();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, tableInterface->cellAt(step.row, step.column));
        EXPECT_TRUE(focus->state().focused);
        EXPECT_TRUE(focus->state().selected);
        const std::pair<QAccessible::Event, int> announced { QAccessible::Focus, step.row * columns + step.column };
        EXPECT_NE(std::find(gridAccessibilityEvents.begin(), gridAccessibilityEvents.end(), announced),
            gridAccessibilityEvents.end());
    }
    VLSetAccessibilityListener(previous);
}

// The column titles are header cells: children of the table after its
// cells, and the headers each cell names.
TEST(GridAccessibility, ColumnHeadersAreCellsWithTheColumnTitles)
{
    GridAccessibilityFixture f;
    ASSERT_TRUE(f.plan.loaded);
    QAccessibleInterface *table = f.table();
    QAccessibleTableInterface *tableInterface = table->tableInterface();
    ASSERT_NE(tableInterface, nullptr);
    const int rows = int(f.grid->rowCount());
    const int columns = int(f.grid->columnCount());
    ASSERT_GT(columns, 2);
    EXPECT_EQ(table->childCount(), rows * columns + columns);
    for (int column = 0; column < columns; ++column) {
        SCOPED_TRACE(column);
        QAccessibleInterface *header = table->child(rows * columns + column);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header->text(QAccessible::Name), f.grid->headerCells()[size_t(column)]->stringValue());
        EXPECT_FALSE(header->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(header->parent(), table);
        EXPECT_EQ(table->indexOfChild(header), rows * columns + column);
        // Every cell of the column names the same header, and only it.
        for (const int row : { 0, rows - 1 }) {
            QAccessibleTableCellInterface *cell = tableInterface->cellAt(row, column)->tableCellInterface();
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->columnHeaderCells(), QList<QAccessibleInterface *>({ header }));
        }
        // The header sits above its column's cells.
        const QRect cell = tableInterface->cellAt(0, column)->rect();
        EXPECT_EQ(header->rect().left(), cell.left());
        EXPECT_LE(header->rect().bottom(), cell.top());
    }
    EXPECT_EQ(table->child(rows * columns + columns), nullptr);
    // Selecting a column shows on its header.
    f.grid->selectCol(1, false);
    EXPECT_TRUE(table->child(rows * columns + 1)->state().selected);
    EXPECT_FALSE(table->child(rows * columns)->state().selected);
}
