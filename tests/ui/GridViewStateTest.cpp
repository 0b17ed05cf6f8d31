// The grid bound to its view's display configuration on an imported plan:
// the saved selection, grid lines, zoom and table come over when it is bound
// and follow later changes; the view state the document records round-trips
// and restores selection, focus and scrolling.
#include "GridTestTable.h"

#include "VLColumnDescription.h"
#include "VLScrollView.h"
#include "VLCellStyle.h"
#include "VLStyleManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct GridViewStateFixture {
    GridTestPlan plan;
    VLScrollView scrollView;
    GridTestTable *grid = new GridTestTable;
    int selectionNotifications = 0;

    GridViewStateFixture()
    {
        grid->showDocument(&plan.document);
        scrollView.resize(500, 200);
        scrollView.setDocumentView(grid);
        scrollView.show();
        VLNotificationCenter::defaultCenter().addObserver(VLGridSelectionDidChangedNotification, &plan.document,
            [this](const VLNotification &) { ++selectionNotifications; }, this);
    }
    ~GridViewStateFixture() { VLNotificationCenter::defaultCenter().removeObserversWithOwner(this); }
    VLGridViewDisplayConfig &config() const { return *grid->displayConfig(); }
    QStringList identifiers() const
    {
        QStringList names;
        for (const auto &cell : grid->headerCells())
            names.append(cell->identifier());
        return names;
    }
    // A table of the view with the given columns, made current.
    void switchToTable(const QStringList &identifiers)
    {
        const QString name = config().createCustomTableWithColumns(identifiers);
        ASSERT_FALSE(name.isEmpty());
        config().setCurrentTableName(name);
    }
};

TEST(GridViewStateTest, BindingTakesTheSavedSelectionAndGridLines)
{
    GridViewStateFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    VLGridViewDisplayConfig &config = fixture.config();
    config.selectedRows() = { 2, 3 };
    config.selectedCells().clear();
    config.selectedCols().clear();
    config.setDrawsVerticalTableGridLines(false);

    GridTestTable other;
    other.showDocument(&fixture.plan.document);
    EXPECT_EQ(other.selectedRows(), (VLGridIndexSet { 2, 3 }));
    EXPECT_TRUE(other.selectedCells().empty());
    EXPECT_FALSE(other.drawsVerticalLine());
    EXPECT_TRUE(other.drawsHorizontalLine());
    EXPECT_FALSE(other.selectionPath().isEmpty());
}

TEST(GridViewStateTest, ConfigurationChangesAreFollowedWithoutReloadingRows)
{
    GridViewStateFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = *fixture.grid;
    const int reloads = grid.reloadCount;
    fixture.config().setDrawsHorizontalTableGridLines(false);
    EXPECT_FALSE(grid.drawsHorizontalLine());
    fixture.config().setDrawsHorizontalTableGridLines(true);
    EXPECT_TRUE(grid.drawsHorizontalLine());

    fixture.config().setScaleFactor(1.5);
    EXPECT_EQ(grid.scaleFactor(), 1.5);
    EXPECT_EQ(grid.headerHeight(), std::floor(grid.unscaledHeaderHeight() * 1.5));
    EXPECT_EQ(grid.reloadCount, reloads);
}

TEST(GridViewStateTest, ColumnsAddedToTheCurrentTableAppear)
{
    GridViewStateFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = *fixture.grid;
    const qint64 before = grid.columnCount();
    const auto standard = fixture.config().sortedStandardColumns();
    std::shared_ptr<VLColumnDescription> missing;
    for (const auto &column : standard) {
        if (!fixture.identifiers().contains(column->identifier())) {
            missing = column;
            break;
        }
    }
    ASSERT_TRUE(missing);
    fixture.config().addColumn(missing);
    EXPECT_EQ(grid.columnCount(), before + 1);
    EXPECT_EQ(grid.indexOfColumnWithIdentifier(missing->identifier()), before);
}

// A switch of the current table carries the selection to the same column.
struct GridViewStateTableCase {
    const char *name;
    bool selectColumn;    // a column rather than a cell
    bool columnKept;      // the new table has the selected column
    bool severalCells;
};

void PrintTo(const GridViewStateTableCase &testCase, std::ostream *os)
{
    *os << testCase.name;
}

class GridViewStateTableTest : public ::testing::TestWithParam<GridViewStateTableCase>
{
};

TEST_P(GridViewStateTableTest, SelectionFollowsItsColumnIntoTheNewTable)
{
    const GridViewStateTableCase &param = GetParam();
    GridViewStateFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = *fixture.grid;
    const QStringList old = fixture.identifiers();
    ASSERT_GE(old.size(), 4);
    const QString selected = old[2];
    // The new table: two other columns, with the selected one second when kept.
    QStringList table { old[3], old[0] };
    if (param.columnKept)
        table.insert(1, selected);
    if (param.selectColumn) {
        grid.selectCol(2, false);
    } else {
        grid.selectCellAtRow(4, 2, false);
        if (param.severalCells)
            grid.shiftClickedCellAtRow(5, 3);
    }
    fixture.switchToTable(table);

    EXPECT_EQ(fixture.identifiers(), table);
    if (param.selectColumn) {
        EXPECT_EQ(grid.selectedCols(), param.columnKept ? VLGridIndexSet { 1 } : VLGridIndexSet {});
        return;
    }
    const qint64 column = param.columnKept ? 1 : 0;
    EXPECT_EQ(grid.selectedCells(), (VLGridIndexSet { grid.cellIndexForRow(4, column) }));
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { column, 4 }));
    EXPECT_EQ(grid.focusedRow(), 4);
    EXPECT_EQ(fixture.config().selectedCells(), grid.selectedCells());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridViewStateTableTest,
    ::testing::Values(GridViewStateTableCase { "cellKept", false, true, false },
        GridViewStateTableCase { "cellToFirstColumn", false, false, false },
        GridViewStateTableCase { "firstOfSeveralCells", false, true, true },
        GridViewStateTableCase { "columnKept", true, true, false },
        GridViewStateTableCase { "columnDropped", true, false, false }),
    [](const ::testing::TestParamInfo<GridViewStateTableCase> &info) { return std::string(info.param.name); });

TEST(GridViewStateTest, ViewStateRoundTripsWithoutASelectionChange)
{
    GridViewStateFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = *fixture.grid;
    grid.selectCellAtRow(3, 1, false);
    grid.shiftClickedCellAtRow(4, 2);
    const QVariantMap state = grid.viewState();
    EXPECT_EQ(state.value(QStringLiteral("VLCurrentTableName")).toString(), grid.currentTableName());
    EXPECT_EQ(VLGridIndexSetFromVariant(state.value(QStringLiteral("VLSelectedCells"))), grid.selectedCells());
    EXPECT_EQ(state.value(QStringLiteral("VLFocusedRow")).toLongLong(), grid.focusedRow());
    const int notifications = fixture.selectionNotifications;
    grid.setViewState(state);
    EXPECT_EQ(fixture.selectionNotifications, notifications);
    grid.setViewState(std::nullopt);
    EXPECT_EQ(fixture.selectionNotifications, notifications);
    EXPECT_EQ(grid.selectedCells().size(), 4u);
}

TEST(GridViewStateTest, RestoringOneCellFocusesAndScrollsToIt)
{
    GridViewStateFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = *fixture.grid;
    const qint64 row = grid.entryCount() + 40;
    ASSERT_FALSE(grid.visibleRect().contains(grid.rectForCellAtRow(row, 1)));
    grid.selectRow(1, false);
    const QVariantMap state { { QStringLiteral("VLSelectedCells"),
                                  VLGridIndexList({ grid.cellIndexForRow(row, 1) }) },
        { QStringLiteral("VLSelectedRows"), QVariantList() } };
    grid.setViewState(state);
    EXPECT_EQ(grid.focusedCell(), (VLGridCoord { 1, row }));
    EXPECT_EQ(grid.focusedRow(), row);
    EXPECT_TRUE(grid.selectedRows().empty());
    EXPECT_TRUE(grid.visibleRect().contains(grid.rectForCellAtRow(row, 1)));
    EXPECT_EQ(fixture.config().focusedCell(), (VLGridCoord { 1, row }));
}

TEST(GridViewStateTest, RestoringRowsOrColumnsAnchorsAtTheirFirst)
{
    GridViewStateFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = *fixture.grid;
    grid.setViewState(QVariantMap { { QStringLiteral("VLSelectedRows"), VLGridIndexList({ 5, 6 }) } });
    EXPECT_EQ(grid.selectedRows(), (VLGridIndexSet { 5, 6 }));
    EXPECT_EQ(grid.clickedCell(), (VLGridCoord { 0, 5 }));
    EXPECT_EQ(grid.focusedRow(), -1);

    grid.setViewState(QVariantMap { { QStringLiteral("VLSelectedRows"), QVariantList() },
        { QStringLiteral("VLSelectedCols"), VLGridIndexList({ 2 }) } });
    EXPECT_EQ(grid.selectedCols(), (VLGridIndexSet { 2 }));
    EXPECT_EQ(grid.clickedCell(), (VLGridCoord { 2, 0 }));

    // Nothing selected: the focused row is what the state says, 0 without it.
    grid.setViewState(QVariantMap { { QStringLiteral("VLSelectedCols"), QVariantList() } });
    EXPECT_EQ(grid.focusedRow(), 0);
}

TEST(GridViewStateTest, StyleAndProjectChangesReloadTheRows)
{
    for (const QString &name : { VLStylesDidChangeNotification, VLCellStyleDidChangeNotification,
             VLProjectInfoDidChangeNotification, VLProjectOptionsDidChangeNotification }) {
        GridViewStateFixture fixture;
        const int reloads = fixture.grid->reloadCount;
        VLNotificationCenter::defaultCenter().postNotification(name, &fixture.plan.document);
        EXPECT_EQ(fixture.grid->reloadCount, reloads + 1) << name.toStdString();
    }
}

TEST(GridViewStateTest, AGridWithoutATableHasAnEmptyViewState)
{
    GridTestTable grid;
    EXPECT_TRUE(grid.viewState().isEmpty());
}

} // namespace
