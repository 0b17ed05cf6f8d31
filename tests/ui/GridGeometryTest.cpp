// Grid geometry: rows laid out from their scaled heights with the line band
// below each, the per-pixel row table behind point lookups, columns side by
// side, cell indexes and rectangles, the selection's rectangle, and the fixed
// sizes at scale 1, 1.5 and 2.
#include "GridTestTable.h"

#include "VLColumnDescription.h"
#include "VLPresentation.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

QList<std::shared_ptr<VLColumnDescription>> gridGeometryColumns(const QList<qint64> &widths)
{
    QList<std::shared_ptr<VLColumnDescription>> columns;
    for (const qint64 width : widths)
        columns.append(VLColumnDescription::columnDescription(QStringLiteral("C%1").arg(columns.size()),
            QStringLiteral("VLTextGridCell"), false, width, 20, 1000, width, 0, 0, 0));
    return columns;
}

} // namespace

TEST(GridGeometry, RowAtPointUsesTheRowTable)
{
    GridTestTable grid;
    grid.setColumns(gridGeometryColumns({ 100 }));
    grid.setRowHeights({ 17, 30, 17 });
    EXPECT_EQ(grid.rectForRow(0).y(), 0);
    EXPECT_EQ(grid.rectForRow(1).y(), 18);
    EXPECT_EQ(grid.rectForRow(2).y(), 49);
    EXPECT_EQ(grid.rectForRow(1).height(), 30);
    EXPECT_EQ(grid.rowsHeight(), 67u);
    EXPECT_EQ(grid.minimumViewSize().height(), 67);
    const struct {
        double y;
        qint64 row;
    } cases[] = { { 0, 0 }, { 17.5, 0 }, { 18, 1 }, { 48.9, 1 }, { 49, 2 }, { 66.9, 2 }, { 67, VLGridNotFound },
        { -0.5, VLGridNotFound }, { 1000, VLGridNotFound } };
    for (const auto &testCase : cases)
        EXPECT_EQ(grid.rowIndexAtPoint(QPointF(5, testCase.y)), testCase.row) << testCase.y;

    // Every point of a longer table, rows of varied heights: the row whose
    // place holds it, its line below it included.
    grid.setRowHeights({ 17, 40, 17, 17, 25, 17, 90, 17, 17, 33 });
    for (quint64 y = 0; y < grid.rowsHeight(); ++y) {
        const qint64 row = grid.rowIndexAtPoint(QPointF(5, double(y)));
        ASSERT_NE(row, VLGridNotFound) << y;
        EXPECT_LE(grid.rectForRow(row).y(), double(y)) << y;
        if (row + 1 < grid.rowCount())
            EXPECT_LT(double(y), grid.rectForRow(row + 1).y()) << y;
    }
    EXPECT_EQ(grid.rowIndexAtPoint(QPointF(5, double(grid.rowsHeight()))), VLGridNotFound);

    // Fewer rows: nothing below them answers as a row.
    grid.setRowHeights({ 17 });
    EXPECT_EQ(grid.rowsHeight(), 18u);
    EXPECT_EQ(grid.rowIndexAtPoint(QPointF(0, 17.5)), 0);
    EXPECT_EQ(grid.rowIndexAtPoint(QPointF(0, 30)), VLGridNotFound);
    EXPECT_EQ(grid.rectForRow(1), QRectF());
    EXPECT_EQ(grid.getRowHeight(1), grid.scaledDefaultRowHeight());
    // No rows: no height.
    grid.setRowHeights({});
    EXPECT_EQ(grid.rowsHeight(), 0u);
    EXPECT_EQ(grid.rowIndexAtPoint(QPointF(0, 1)), VLGridNotFound);
}

TEST(GridGeometry, ColumnsLieSideBySide)
{
    GridTestTable grid;
    grid.setColumns(gridGeometryColumns({ 80, 100, 60 }));
    grid.setRowHeights(QList<quint32>(4, 17));
    EXPECT_EQ(grid.rectForColumn(0).x(), 0);
    EXPECT_EQ(grid.rectForColumn(1).x(), 81);
    EXPECT_EQ(grid.rectForColumn(2).x(), 182);
    EXPECT_EQ(grid.rectForColumn(2).width(), 60);
    EXPECT_EQ(grid.minimumViewSize().width(), 253);
    EXPECT_EQ(grid.rectForColumn(1, QRectF(0, 30, 10, 40)), QRectF(81, 30, 100, 40));
    EXPECT_EQ(grid.rectForColumn(3), QRectF());
    const struct {
        double x;
        qint64 column;
    } cases[] = { { -0.1, VLGridNotFound }, { 0, 0 }, { 81, 0 }, { 81.5, 1 }, { 182, 1 }, { 182.5, 2 },
        { 243, 2 }, { 243.5, VLGridNotFound } };
    for (const auto &testCase : cases)
        EXPECT_EQ(grid.columnIndexAtPoint(QPointF(testCase.x, 5)), testCase.column) << testCase.x;
    EXPECT_EQ(grid.getColWidth(1), 100);
    EXPECT_EQ(grid.getColWidth(7), 0);
}

TEST(GridGeometry, CellIndexesAndRectangles)
{
    GridTestTable grid;
    grid.setColumns(gridGeometryColumns(QList<qint64>(10, 50)));
    grid.setRowHeights({ 17, 20, 17 });
    const struct {
        qint64 row, column, index;
    } indexes[] = { { 0, 0, 0 }, { 2, 5, 25 }, { 0, -1, VLGridNotFound }, { 0, 10, VLGridNotFound },
        { 3, 0, VLGridNotFound }, { -1, 2, VLGridNotFound } };
    for (const auto &testCase : indexes)
        EXPECT_EQ(grid.cellIndexForRow(testCase.row, testCase.column), testCase.index)
            << testCase.row << "," << testCase.column;
    qint64 row = -1;
    qint64 column = -1;
    EXPECT_TRUE(grid.getRowColumnForCellIndex(&row, &column, 25));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 5);
    EXPECT_FALSE(grid.getRowColumnForCellIndex(&row, &column, 35));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 5);

    EXPECT_EQ(grid.rectForCellAtRow(1, 3), QRectF(153, 18, 50, 20));
    EXPECT_EQ(grid.rectForCellAtIndex(13), QRectF(153, 18, 50, 20));
    EXPECT_EQ(grid.rectForCellAtRow(3, 0), QRectF());
    EXPECT_EQ(grid.cellIndexAtPoint(QPointF(160, 20)), 13);
    EXPECT_EQ(grid.cellIndexAtPoint(QPointF(160, 80)), VLGridNotFound);
    // The outline shares the lines above and left of a cell but the first's.
    EXPECT_EQ(grid.selectionRectForCellAtRow(0, 0), QRectF(0, 1, 50, 17));
    EXPECT_EQ(grid.selectionRectForCellAtRow(2, 3), QRectF(152, 39, 51, 18));
    EXPECT_EQ(grid.selectionRectForCellAtIndex(99), QRectF());

    GridTestTable empty;
    EXPECT_FALSE(empty.getRowColumnForCellIndex(&row, &column, 0));
}

TEST(GridGeometry, SelectedRectEnclosesTheSelection)
{
    GridTestTable grid;
    grid.setColumns(gridGeometryColumns({ 50, 50, 50 }));
    grid.setRowHeights({ 17, 17, 17, 17 });
    const double width = grid.width();
    EXPECT_EQ(grid.selectedRect(), QRectF());
    grid.selectRows({ 0 });
    EXPECT_EQ(grid.selectedRect(), QRectF(-1, 1, width + 1, 17));
    grid.selectRows({ 1, 2 });
    EXPECT_EQ(grid.selectedRect(), QRectF(-1, 18, width + 1, 36));
    grid.selectRows({});
    grid.selectCols({ 1, 2 });
    EXPECT_EQ(grid.selectedRect(), QRectF(50, 0, 102, grid.height()));
    grid.selectCols({});
    grid.selectCells({ 3 * 1 + 1, 3 * 2 + 2 });
    EXPECT_EQ(grid.selectedRect(), QRectF(50, 18, 102, 36));
    EXPECT_EQ(grid.rectForPopover(), grid.selectedRect());
}

TEST(GridGeometry, FixedSizesAndColumnsFollowTheScale)
{
    const struct {
        double scale;
        double header, indikator, column;
    } cases[] = { { 1, 17, 33, 75 }, { 1.5, 25, 49, 112 }, { 2, 34, 66, 150 }, { 0.5, 8, 16, 37 } };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.scale);
        GridTestTable grid;
        grid.setColumns(gridGeometryColumns({ 75, 75 }));
        grid.setScaleFactor(testCase.scale);
        EXPECT_EQ(grid.headerHeight(), testCase.header);
        EXPECT_EQ(grid.unscaledHeaderHeight(), 17);
        EXPECT_EQ(grid.indikatorWidth(), testCase.indikator);
        EXPECT_EQ(grid.unscaledIndikatorWidth(), 33);
        EXPECT_EQ(grid.getColWidth(0), testCase.column);
        EXPECT_EQ(grid.rectForColumn(1).x(), testCase.column + 1);
        EXPECT_EQ(grid.headerCells()[0]->frame().height(), testCase.header);
        EXPECT_EQ(grid.getMinimunColWidth(0), std::floor(20 * testCase.scale));
        EXPECT_EQ(grid.getMaximumColWidth(0), std::floor(1000 * testCase.scale));
        grid.setHeaderHeight(34);
        EXPECT_EQ(grid.headerHeight(), std::floor(34 * testCase.scale));
    }
}

// A plan's rows are laid out at the scale the reload builds them with.
TEST(GridGeometry, PlanRowsScaleWithTheGrid)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    for (const double scale : { 1.0, 2.0 }) {
        SCOPED_TRACE(scale);
        GridTestTable grid;
        grid.setDocument(&plan.document);
        // The grid takes the view's zoom when it is bound.
        VLPresentation::of(*plan.project).currentConfig()->setScaleFactor(scale);
        grid.documentDidFinishLoading();
        double y = 0;
        for (qint64 row = 0; row < grid.rowCount(); ++row) {
            const QRectF rect = grid.rectForRow(row);
            ASSERT_EQ(rect.y(), y);
            ASSERT_EQ(rect.height(), std::ceil(grid.rowInfoForRow(row)->rowHeight() * scale));
            ASSERT_EQ(grid.rowIndexAtPoint(QPointF(0, y + rect.height() / 2)), row);
            y += rect.height() + 1;
        }
        EXPECT_EQ(grid.minimumViewSize().height(), y);
        EXPECT_EQ(grid.height(), int(y));
        const QRectF bounds = grid.contentBounds();
        const QRectF lastEntry = grid.rectForRow(grid.entryCount() - 1);
        EXPECT_EQ(bounds.height(), lastEntry.bottom() + 1);
        EXPECT_EQ(bounds.width(), grid.minimumViewSize().width());
    }
}

// Inside a scroll area the grid fills the viewport at least and knows which
// rows it shows.
TEST(GridGeometry, VisibleRowsInsideAScrollArea)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    QScrollArea area;
    area.resize(400, 300);
    auto *grid = new GridTestTable;
    area.setWidget(grid);
    grid->showDocument(&plan.document);
    area.show();
    grid->checkViewSize();
    EXPECT_GE(grid->width(), area.viewport()->width());
    EXPECT_EQ(grid->firstVisibleRowIndex(), 0);
    const qint64 last = grid->lastVisibleRowIndex();
    EXPECT_EQ(last, grid->rowIndexAtPoint(QPointF(0, area.viewport()->height() - 1)));
    area.verticalScrollBar()->setValue(grid->rectForRow(50).y());
    EXPECT_EQ(grid->firstVisibleRowIndex(), 50);
    EXPECT_GT(grid->lastVisibleRowIndex(), 50);
}
