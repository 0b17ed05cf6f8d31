// Columns and row heights of a grid bound to a real plan: column commands go
// through the display configuration and come back as its notifications;
// a changed description re-lays its column out; the row-height setters keep
// to the row's minimum unless told not to.
#include "GridTestTable.h"

#include "VLColumnDescription.h"

#include <gtest/gtest.h>

namespace {

struct GridColumnsFixture {
    GridTestPlan plan;
    GridTestTable grid;
    GridColumnsFixture()
    {
        grid.showDocument(&plan.document);
    }
    QStringList identifiers() const
    {
        QStringList names;
        for (const auto &cell : grid.headerCells())
            names.append(cell->identifier());
        return names;
    }
};

} // namespace

TEST(GridColumns, ColumnCommandsComeBackThroughTheConfiguration)
{
    GridColumnsFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = fixture.grid;
    const QStringList before = fixture.identifiers();
    ASSERT_GE(before.size(), 3);

    ASSERT_TRUE(grid.removeColumnWithIdentifier(before.at(1)));
    QStringList expected = before;
    expected.removeAt(1);
    EXPECT_EQ(fixture.identifiers(), expected);
    EXPECT_EQ(grid.dataCells().size(), size_t(expected.size()));
    EXPECT_FALSE(grid.removeColumnWithIdentifier(QStringLiteral("VLNoSuchColumn")));

    fixture.plan.undoManager.undo();
    EXPECT_EQ(fixture.identifiers(), before);

    // A new custom column lands at the index and its cell in row 0 becomes
    // the selection.
    grid.addCustomColumnAtIndex(2);
    ASSERT_EQ(grid.columnCount(), before.size() + 1);
    EXPECT_TRUE(grid.headerCells()[2]->columnDescription()->isCustomColumn());
    EXPECT_EQ(grid.selectedCells(), (VLGridIndexSet { grid.cellIndexForRow(0, 2) }));
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 2, 0 }));
}

TEST(GridColumns, ChangedWidthReLaysTheColumnsOut)
{
    GridColumnsFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = fixture.grid;
    grid.setScaleFactor(2);
    const auto description = grid.headerCells()[0]->columnDescription();
    const double secondX = grid.rectForColumn(1).x();
    VLColumnChange change;
    change.project = fixture.plan.project;
    change.width = description->width() + 30;
    description->undoValues(change);
    EXPECT_EQ(grid.getColWidth(0), std::floor((description->width()) * 2.0));
    EXPECT_EQ(grid.rectForColumn(1).x(), secondX + 60);
    const double minimum = grid.minimumViewSize().width();
    grid.setColWidth(grid.getColWidth(0) - 20, 0);
    EXPECT_EQ(grid.headerCells()[0]->width(), quint64(description->width() - 10));
    EXPECT_EQ(grid.minimumViewSize().width(), minimum - 20);
}

TEST(GridColumns, RowHeightSettersKeepToTheMinimum)
{
    GridColumnsFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    const quint32 minimum = fixture.grid.rowInfoForRow(1)->minRowHeight();
    ASSERT_GT(minimum, 10u);
    const struct {
        const char *name;
        std::function<void(GridTestTable &)> set;
        quint32 height;
        quint32 custom;
    } cases[] = {
        { "custom below the minimum", [](GridTestTable &g) { g.setScaledCustomRowHeight(10, 1, false); }, minimum, 0 },
        { "custom below the minimum, forced", [](GridTestTable &g) { g.setScaledCustomRowHeight(10, 1, true); }, 10,
            10 },
        { "custom above", [&](GridTestTable &g) { g.setScaledCustomRowHeight(minimum + 20, 1, false); },
            minimum + 20, minimum + 20 },
        { "fitted height", [&](GridTestTable &g) { g.setScaledRowHeight(minimum + 7, 1, false); }, minimum + 7, 0 },
        { "fitted below the minimum", [&](GridTestTable &g) { g.setScaledRowHeight(4, 1, false); }, minimum, 0 },
        { "fitted after a custom height",
            [&](GridTestTable &g) {
                g.setScaledCustomRowHeight(minimum + 20, 1, false);
                g.setScaledRowHeight(minimum + 3, 1, false);
            },
            minimum + 20, minimum + 20 },
        { "unscaled height", [&](GridTestTable &g) { g.setRowHeight(minimum + 5, 1); }, minimum + 5, 0 },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        GridColumnsFixture each;
        const double secondTop = each.grid.rectForRow(2).y();
        const double oldHeight = each.grid.getRowHeight(1);
        testCase.set(each.grid);
        EXPECT_EQ(each.grid.rowInfoForRow(1)->rowHeight(), testCase.height);
        EXPECT_EQ(each.grid.rowInfoForRow(1)->customRowHeight(), testCase.custom);
        EXPECT_EQ(each.grid.getRowHeight(1), testCase.height);
        // The rows below moved with it.
        EXPECT_EQ(each.grid.rectForRow(2).y(), secondTop + testCase.height - oldHeight);
    }
}
