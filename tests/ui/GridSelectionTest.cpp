// The selection model on the grid bound to the tests' own plan: rows, columns
// or cells (one kind at a time) with a focused cell; every change is announced
// once to the document's observers, the content view and the display
// configuration, and nothing is announced when nothing changed.
#include "GridTestTable.h"

#include "VLClipView.h"
#include "VLContentViewHost.h"
#include "VLNotificationCenter.h"
#include "VLScrollView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct GridSelectionHost : VLContentViewHost {
    int changes = 0;
    void setActiveView(QWidget *) override {}
    void selectionDidChange(QWidget *) override { ++changes; }
};

// The grid on the plan, counting the selection notifications of its document.
struct GridSelectionFixture {
    GridTestPlan plan;
    GridTestTable grid;
    GridSelectionHost host;
    int posted = 0;
    const void *postedObject = nullptr;
    VLNotificationObserverToken token = 0;

    GridSelectionFixture()
    {
        grid.showDocument(&plan.document);
        grid.setContentView(&host);
        token = VLNotificationCenter::defaultCenter().addObserver(VLGridSelectionDidChangedNotification, nullptr,
            [this](const VLNotification &notification) {
                ++posted;
                postedObject = notification.object;
            },
            this);
    }
    ~GridSelectionFixture() { VLNotificationCenter::defaultCenter().removeObserver(token); }
    qint64 cell(qint64 row, qint64 column) const { return grid.cellIndexForRow(row, column); }
};

} // namespace

TEST(GridSelection, OperationsSelectOneKindWithItsFocus)
{
    struct Case {
        const char *name;
        std::function<void(GridTestTable &)> act;
        VLGridIndexSet rows;
        VLGridIndexSet cols;
        std::vector<std::pair<qint64, qint64>> cells; // (row, column)
        VLGridCoord focus;
        qint64 focusedRow;
    };
    const Case cases[] = {
        { "one cell", [](GridTestTable &g) { g.selectCellAtRow(2, 1, false); }, {}, {}, { { 2, 1 } }, { 1, 2 }, 2 },
        { "cells extended lose the focus",
            [](GridTestTable &g) {
                g.selectCellAtRow(2, 1, false);
                g.selectCellAtRow(4, 0, true);
            },
            {}, {}, { { 2, 1 }, { 4, 0 } }, {}, -1 },
        { "a row replaces the cells",
            [](GridTestTable &g) {
                g.selectCellAtRow(2, 1, false);
                g.selectRow(3, false);
            },
            { 3 }, {}, {}, {}, -1 },
        { "rows extended", [](GridTestTable &g) { g.selectRow(3, false); g.selectRow(1, true); }, { 1, 3 }, {}, {}, {},
            -1 },
        { "a column replaces the rows", [](GridTestTable &g) { g.selectRow(3, false); g.selectCol(2, false); }, {},
            { 2 }, {}, {}, -1 },
        { "columns extended", [](GridTestTable &g) { g.selectCol(2, false); g.selectCol(0, true); }, {}, { 0, 2 }, {},
            {}, -1 },
        { "command-click adds, then takes away",
            [](GridTestTable &g) {
                g.selectCellAtRow(1, 1, false);
                g.commandClickedCellAtRow(2, 2);
                g.commandClickedCellAtRow(3, 0);
                g.commandClickedCellAtRow(2, 2);
            },
            {}, {}, { { 1, 1 }, { 3, 0 } }, {}, -1 },
        { "command-click leaving one cell focuses it",
            [](GridTestTable &g) {
                g.selectCellAtRow(1, 1, false);
                g.commandClickedCellAtRow(2, 2);
                g.commandClickedCellAtRow(2, 2);
            },
            {}, {}, { { 1, 1 } }, { 1, 1 }, 1 },
        { "shift-clicks add rectangles from the last click",
            [](GridTestTable &g) {
                g.selectCellAtRow(1, 0, false);
                g.shiftClickedCellAtRow(2, 1);
                g.shiftClickedCellAtRow(3, 1);
            },
            {}, {}, { { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, { 3, 1 } }, {}, -1 },
        { "select all takes the entry rows only", [](GridTestTable &g) { g.selectAll(); }, {}, {}, {}, {}, -1 },
        { "unselect all", [](GridTestTable &g) { g.selectCellAtRow(1, 1, false); g.unselectAll(); }, {}, {}, {}, {},
            -1 },
        { "unselect one row", [](GridTestTable &g) { g.selectAll(); g.unselectRow(0); }, {}, {}, {}, {}, -1 },
        { "next cell wraps to the first", [](GridTestTable &g) {
             g.selectNextCellAfterCell({ g.columnCount() - 1, g.rowCount() - 1 });
         }, {}, {}, { { 0, 0 } }, { 0, 0 }, 0 },
        { "previous cell wraps to the last", [](GridTestTable &g) { g.selectPreviousCellAfterCell({ 0, 0 }); }, {}, {},
            { { -1, -1 } }, { -1, -1 }, -1 },
        { "next entry from the focus", [](GridTestTable &g) { g.selectCellAtRow(2, 1, false); g.selectNextEntry(); },
            {}, {}, { { 3, 1 } }, { 1, 3 }, 3 },
        { "prior entry stops at the first row",
            [](GridTestTable &g) {
                g.selectCellAtRow(0, 1, false);
                g.selectPriorEntry();
            },
            {}, {}, { { 0, 1 } }, { 1, 0 }, 0 },
        { "keyboard rows grow and shrink by one step",
            [](GridTestTable &g) {
                g.selectRow(4, false);
                g.selectContiguousRows({ 0, 5 }, { 0, 4 }, { 0, 4 });
                g.selectContiguousRows({ 0, 6 }, { 0, 4 }, { 0, 5 });
                g.selectContiguousRows({ 0, 5 }, { 0, 4 }, { 0, 6 });
            },
            { 4, 5 }, {}, {}, {}, -1 },
        { "keyboard cells cross the anchor",
            [](GridTestTable &g) {
                g.selectCellAtRow(3, 1, false);
                g.selectContiguousCells({ 2, 4 }, { 1, 3 }, { 1, 3 });
                g.selectContiguousCells({ 2, 3 }, { 1, 3 }, { 2, 4 });
            },
            {}, {}, { { 3, 1 }, { 3, 2 } }, {}, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridSelectionFixture f;
        ASSERT_TRUE(f.plan.loaded);
        ASSERT_GE(f.grid.columnCount(), 3);
        c.act(f.grid);
        VLGridIndexSet rows = c.rows;
        if (std::string(c.name) == "select all takes the entry rows only")
            for (qint64 row = 0; row < f.grid.entryCount(); ++row)
                rows.insert(row);
        if (std::string(c.name) == "unselect one row")
            for (qint64 row = 1; row < f.grid.entryCount(); ++row)
                rows.insert(row);
        VLGridIndexSet cells;
        VLGridCoord focus = c.focus;
        qint64 focusedRow = c.focusedRow;
        for (auto [row, column] : c.cells) {
            if (row < 0) { // the last cell of the grid
                row = f.grid.rowCount() - 1;
                column = f.grid.columnCount() - 1;
                focus = { column, row };
                focusedRow = row;
            }
            cells.insert(f.cell(row, column));
        }
        EXPECT_EQ(f.grid.selectedRows(), rows);
        EXPECT_EQ(f.grid.selectedCols(), c.cols);
        EXPECT_EQ(f.grid.selectedCells(), cells);
        EXPECT_EQ(f.grid.focusedCell(), focus);
        EXPECT_EQ(f.grid.focusedRow(), focusedRow);
        // What the grid selected is what its view keeps.
        const VLGridViewDisplayConfig *config = f.grid.displayConfig();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->selectedRows(), rows);
        EXPECT_EQ(config->selectedCells(), cells);
        EXPECT_EQ(config->focusedCell(), focus);
    }
}

TEST(GridSelection, EveryChangeIsAnnouncedOnceAndNoChangeNever)
{
    GridSelectionFixture f;
    f.grid.unselectAll();
    EXPECT_EQ(f.posted, 0);
    EXPECT_EQ(f.host.changes, 0);

    EXPECT_TRUE(f.grid.moveFocusedCellToRow(2, 1, false));
    EXPECT_EQ(f.posted, 1);
    EXPECT_EQ(f.host.changes, 1);
    EXPECT_EQ(f.postedObject, &f.plan.document);
    // The same cell again changes nothing.
    EXPECT_FALSE(f.grid.moveFocusedCellToRow(2, 1, false));
    EXPECT_EQ(f.posted, 1);

    f.grid.selectRow(1, false);
    f.grid.unselectRow(7);
    f.grid.selectCol(f.grid.columnCount(), false);
    f.grid.selectRow(f.grid.rowCount(), false);
    EXPECT_EQ(f.posted, 2);
    f.grid.unselectAll();
    EXPECT_EQ(f.posted, 3);
    EXPECT_EQ(f.host.changes, 3);
    f.grid.unselectAll();
    EXPECT_EQ(f.posted, 3);
}

TEST(GridSelection, SelectAllWithoutEntriesLeavesTheFocusAtTheOrigin)
{
    GridTestTable grid;
    grid.setRowHeights(QList<quint32>(VLGridView::emptyRowCount, 17));
    grid.selectAll();
    EXPECT_TRUE(grid.selectedRows().empty());
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 0, 0 }));
}

TEST(GridSelection, SelectedEntriesFollowTheSelectionAndTheReload)
{
    GridSelectionFixture f;
    const qint64 last = f.grid.entryCount() - 1;
    // Selected rows count whole, empty ones included.
    f.grid.selectRow(last, false);
    f.grid.selectRow(last + 1, true);
    EXPECT_EQ(f.grid.selectedEntries(), (VLGridIndexSet { last, last + 1 }));
    // Cells count only the rows with an entry.
    f.grid.selectCellAtRow(last, 0, false);
    f.grid.selectCellAtRow(last + 1, 1, true);
    f.grid.selectCellAtRow(1, 1, true);
    EXPECT_EQ(f.grid.selectedEntries(), (VLGridIndexSet { 1, last }));
    // A reload that leaves fewer rows prunes the cells and their entries.
    f.grid.setRowHeights(QList<quint32>(last, 17));
    EXPECT_EQ(f.grid.selectedCells(), (VLGridIndexSet { f.cell(1, 1) }));
    EXPECT_EQ(f.grid.focusedCell(), (VLGridCoord { 1, 1 }));
    EXPECT_TRUE(f.grid.selectedEntries().empty());
    // The plan reloaded: row 1 has its entry again.
    f.grid.reloadData();
    EXPECT_EQ(f.grid.selectedEntries(), (VLGridIndexSet { 1 }));
}

TEST(GridSelection, SelectEntryFocusesItsFirstCellAndScrollsTo)
{
    GridTestPlan plan;
    auto *grid = new GridTestTable;
    grid->showDocument(&plan.document);
    VLScrollView scrollView;
    scrollView.resize(500, 120);
    scrollView.setDocumentView(grid);
    const qint64 last = grid->entryCount() - 1;
    grid->selectEntry(grid->entryAtIndex(last));
    EXPECT_EQ(grid->focusedCell(), (VLGridCoord { 0, last }));
    const QRect visible = scrollView.contentClipView()->documentVisibleRect();
    EXPECT_TRUE(QRectF(visible).contains(grid->rectForRow(last).center()));
}

TEST(GridSelection, SelectedCellsDoNotOutliveAChangeOfTheColumnCount)
{
    GridSelectionFixture f;
    f.grid.selectCellAtRow(2, 1, false);
    f.grid.selectCellAtRow(3, 2, true);
    auto columns = f.grid.displayConfig()->columnsForTableWithName(f.grid.currentTableName()).value();
    columns.removeLast();
    const int posted = f.posted;
    f.grid.setColumns(columns);
    EXPECT_TRUE(f.grid.selectedCells().empty());
    EXPECT_EQ(f.grid.focusedCell(), VLGridCoord());
    EXPECT_EQ(f.posted, posted + 1);
    // The same columns again keep the cells where they are.
    f.grid.selectCellAtRow(2, 1, false);
    f.grid.setColumns(columns);
    EXPECT_EQ(f.grid.selectedCells(), (VLGridIndexSet { f.cell(2, 1) }));
}
