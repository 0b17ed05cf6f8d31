// The grid's column header, row indicator and corner views in a scroll view
// on an imported plan: rendered at two scales they show the header style's
// fill and the grid's column and row lines where the grid's geometry puts
// them, presses in them select the column or row under the pointer, they
// follow scrolling and scale, and the header's column-drag feedback places
// and clears its mark. Lines are one point wide: a vertical line at x covers
// [x, x + 1), a horizontal line at y covers [y - 1, y).
#include "GridTestTable.h"

#include "VLClipView.h"
#include "VLFixedVerticalCell.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"
#include "VLTableIndikatorView.h"
#include "VLTaskColumns.h"

#include "VLCellStyle.h"

#include <QtCore/QMimeData>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// The plan's task table with its edge views in a scroll view (tall enough to
// show the first empty row with rows as high as the desktop's text), known line
// colour.
struct EdgeViewsFixture {
    GridTestPlan plan;
    VLScrollView scrollView;
    GridTestTable *grid = new GridTestTable;
    QColor gridColor = QColor(0, 0, 255);

    explicit EdgeViewsFixture(double scale = 1, QSize size = QSize(640, 480), const QColor &headerFill = QColor())
    {
        grid->showDocument(&plan.document);
        // The header style's cell colour, as the style inspector sets it.
        if (headerFill.isValid() && grid->headerStyle())
            grid->headerStyle()->cellStyle()->setCellColor(headerFill);
        if (VLGridViewDisplayConfig *config = grid->displayConfig())
            config->setGridColor(gridColor);
        grid->createEdgeViews();
        grid->setScaleFactor(scale);
        scrollView.resize(size);
        scrollView.setDocumentView(grid);
        scrollView.show();
    }
    QImage render()
    {
        QImage image(scrollView.size(), QImage::Format_ARGB32);
        image.fill(Qt::red);
        scrollView.render(&image);
        return image;
    }
    // Scroll view coordinates of a point of the header, indicator or grid.
    QPoint inHeader(double x, double y) const { return scrollView.headerClipView()->mapTo(&scrollView, QPoint(int(x), int(y)) - scrollView.headerClipView()->boundsOrigin()); }
    QPoint inIndicator(double x, double y) const { return scrollView.indikatorClipView()->mapTo(&scrollView, QPoint(int(x), int(y)) - scrollView.indikatorClipView()->boundsOrigin()); }
    QPoint inGrid(double x, double y) const { return scrollView.contentClipView()->mapTo(&scrollView, QPoint(int(x), int(y)) - scrollView.contentClipView()->boundsOrigin()); }
    void scrollTo(const QPoint &origin) { scrollView.scrollClipView(scrollView.contentClipView(), origin); }
};

bool edgeViewsSameRgb(const QColor &a, const QColor &b)
{
    return a.rgb() == b.rgb();
}

} // namespace

TEST(GridEdgeViews, SupplyHeaderIndicatorAndCornerToTheScrollView)
{
    EdgeViewsFixture fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    GridTestTable &grid = *fixture.grid;
    EXPECT_EQ(fixture.scrollView.headerClipView()->documentView(), grid.headerView());
    EXPECT_EQ(fixture.scrollView.indikatorClipView()->documentView(), grid.indicatorView());
    EXPECT_EQ(fixture.scrollView.cornerView(), grid.cornerView());
    EXPECT_EQ(grid.headerView()->tableView(), &grid);
    EXPECT_EQ(grid.indicatorView()->tableView(), &grid);
    EXPECT_EQ(grid.cornerView()->tableView(), &grid);
    // A grid without edge views supplies none.
    GridTestTable bare;
    EXPECT_EQ(bare.vlHeaderView(), nullptr);
    EXPECT_EQ(bare.indikatorView(), nullptr);
    EXPECT_EQ(bare.vlCornerView(), nullptr);
}

// At each scale, with and without a fill in the header style: the sizes
// follow the grid (header as wide as the grid and floor(17 × scale) high,
// indicator floor(33 × scale) wide and as high as the grid), the scroll view
// tiles the corner where they meet, and the rendered header shows the header
// style's fill (the background without one) with each column's line
// continuing the grid's, the indicator the grid's row lines.
TEST(GridEdgeViews, RenderHeaderFillAndLinesWhereTheGeometryPutsThem)
{
    struct Case {
        double scale;
        QColor headerFill;
    };
    for (const Case &c : { Case { 1, QColor(200, 220, 240) }, Case { 2, QColor(230, 230, 200) }, Case { 1, QColor() },
             Case { 2, QColor() } }) {
        SCOPED_TRACE(c.scale);
        SCOPED_TRACE(c.headerFill.name().toStdString());
        const double scale = c.scale;
        EdgeViewsFixture fixture(scale, QSize(900, 800), c.headerFill);
        ASSERT_TRUE(fixture.plan.loaded);
        GridTestTable &grid = *fixture.grid;
        const int headerHeight = int(std::floor(17 * scale));
        const int indikatorWidth = int(std::floor(33 * scale));
        EXPECT_EQ(grid.headerView()->size(), QSize(grid.width(), headerHeight));
        EXPECT_EQ(grid.indicatorView()->size(), QSize(indikatorWidth, grid.height()));
        EXPECT_EQ(fixture.scrollView.headerClipView()->height(), headerHeight);
        EXPECT_EQ(fixture.scrollView.indikatorClipView()->width(), indikatorWidth);
        EXPECT_EQ(grid.cornerView()->geometry(), QRect(0, 0, indikatorWidth, headerHeight));
        EXPECT_EQ(fixture.scrollView.contentClipView()->geometry().topLeft(), QPoint(indikatorWidth, headerHeight));

        const QColor background = grid.displayConfig()->effectiveBackgroundColor();
        EXPECT_EQ(grid.headerFillColor(), c.headerFill);
        const QColor fill = c.headerFill.isValid() ? c.headerFill : background;
        const QImage image = fixture.render();
        for (qint64 column = 0; column < 3; ++column) {
            SCOPED_TRACE(column);
            const QRectF rect = grid.rectForColumn(column);
            const double right = rect.x() + rect.width();
            // The corner of the button square: fill only while not hovered.
            EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(fixture.inHeader(right - 3, headerHeight - 3)), fill));
            // The column's line in the header and in the rows below.
            EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(fixture.inHeader(right, headerHeight / 2)), fixture.gridColor));
            const QRectF row = grid.rectForRow(grid.entryCount() + 1);
            EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(fixture.inGrid(right, row.center().y())), fixture.gridColor));
            // The header's bottom line.
            EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(fixture.inHeader(rect.center().x(), headerHeight - 1)), fixture.gridColor));
        }
        // The corner has the header's fill and closes it off right and below.
        EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(2, 2), fill));
        EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(indikatorWidth - 1, 2), fixture.gridColor));
        EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(2, headerHeight - 1), fixture.gridColor));
        // Each row's line in the indicator lies level with the grid's.
        for (qint64 row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            const QRectF rect = grid.rectForRow(row);
            const double line = rect.y() + rect.height();
            const QPoint indicatorPoint = fixture.inIndicator(2, line);
            EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(indicatorPoint), fixture.gridColor));
            EXPECT_EQ(indicatorPoint.y(), fixture.inGrid(0, line).y());
            // Inside the row, at the indicator's left: no line.
            EXPECT_FALSE(edgeViewsSameRgb(image.pixelColor(fixture.inIndicator(1, rect.center().y())), fixture.gridColor));
        }
        // The indicator's right edge.
        EXPECT_TRUE(edgeViewsSameRgb(
            image.pixelColor(fixture.inIndicator(indikatorWidth - 1, grid.rectForRow(2).center().y())), fixture.gridColor));
    }
}

// The number the indicator shows is the entry's ID; an empty row shows none.
TEST(GridEdgeViews, IndicatorShowsEachEntrysIdAndNothingOnEmptyRows)
{
    EdgeViewsFixture fixture;
    GridTestTable &grid = *fixture.grid;
    const QImage image = fixture.render();
    const int indikatorWidth = grid.indicatorView()->width();
    const auto inkIn = [&](qint64 row) {
        const QRectF rect = grid.rectForRow(row);
        int ink = 0;
        for (int y = int(rect.y()) + 1; y < int(rect.y() + rect.height()) - 1; ++y) {
            for (int x = 2; x < indikatorWidth - 2; ++x) {
                const QColor color = image.pixelColor(fixture.inIndicator(x, y));
                if (color.lightness() < 128)
                    ++ink;
            }
        }
        return ink;
    };
    EXPECT_GT(inkIn(0), 0);
    EXPECT_GT(inkIn(1), 0);
    EXPECT_EQ(inkIn(grid.entryCount() + 1), 0);
}

// Presses in the header select the column under the pointer, in the
// indicator the row under it, also after scrolling.
TEST(GridEdgeViews, PressesSelectTheColumnOrRowUnderThePointer)
{
    EdgeViewsFixture fixture;
    GridTestTable &grid = *fixture.grid;
    VLTableHeaderView *header = grid.headerView();
    VLTableIndikatorView *indicator = grid.indicatorView();
    const QRectF column2 = grid.rectForColumn(2);
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(int(column2.center().x()), 5));
    EXPECT_EQ(grid.selectedCols(), VLGridIndexSet({ 2 }));
    QTest::mouseClick(header, Qt::LeftButton, Qt::ShiftModifier, QPoint(int(grid.rectForColumn(3).center().x()), 5));
    EXPECT_EQ(grid.selectedCols(), VLGridIndexSet({ 2, 3 }));
    // The line right of a column still belongs to it.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(int(column2.x() + column2.width()), 5));
    EXPECT_EQ(grid.selectedCols(), VLGridIndexSet({ 2 }));

    const QRectF row3 = grid.rectForRow(3);
    QTest::mouseClick(indicator, Qt::LeftButton, {}, QPoint(10, int(row3.y() + 2)));
    EXPECT_EQ(grid.selectedRows(), VLGridIndexSet({ 3 }));
    EXPECT_TRUE(grid.selectedCols().empty());

    // Scrolled: the same place of the strips shows, and picks, other ones.
    fixture.scrollTo(QPoint(int(grid.rectForColumn(1).x()), int(grid.rectForRow(5).y())));
    QWidget *headerClip = fixture.scrollView.headerClipView();
    QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(headerClip, QPoint(3, 5)));
    EXPECT_EQ(grid.selectedCols(), VLGridIndexSet({ 1 }));
    QWidget *indicatorClip = fixture.scrollView.indikatorClipView();
    QTest::mouseClick(indicator, Qt::LeftButton, {}, indicator->mapFrom(indicatorClip, QPoint(10, 3)));
    EXPECT_EQ(grid.selectedRows(), VLGridIndexSet({ 5 }));
}

// Scrolling moves the header horizontally and the indicator vertically with
// the rows; on screen the lines stay level.
TEST(GridEdgeViews, ScrollingKeepsHeaderAndIndicatorInStep)
{
    EdgeViewsFixture fixture(1, QSize(400, 240));
    GridTestTable &grid = *fixture.grid;
    const QPoint origin(int(grid.rectForColumn(2).x()) + 7, int(grid.rectForRow(6).y()) + 4);
    fixture.scrollTo(origin);
    const QPoint shown = fixture.scrollView.contentClipView()->boundsOrigin();
    ASSERT_EQ(shown, origin);
    EXPECT_EQ(fixture.scrollView.headerClipView()->boundsOrigin(), QPoint(origin.x(), 0));
    EXPECT_EQ(fixture.scrollView.indikatorClipView()->boundsOrigin(), QPoint(0, origin.y()));
    const QImage image = fixture.render();
    const int headerHeight = grid.headerView()->height();
    const QRectF column = grid.rectForColumn(3);
    const QPoint headerLine = fixture.inHeader(column.x() + column.width(), headerHeight / 2);
    const QPoint gridLine = fixture.inGrid(column.x() + column.width(), grid.rectForRow(8).center().y());
    EXPECT_EQ(headerLine.x(), gridLine.x());
    EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(headerLine), fixture.gridColor));
    const QRectF row = grid.rectForRow(8);
    const QPoint indicatorLine = fixture.inIndicator(2, row.y() + row.height());
    EXPECT_EQ(indicatorLine.y(), fixture.inGrid(0, row.y() + row.height()).y());
    EXPECT_TRUE(edgeViewsSameRgb(image.pixelColor(indicatorLine), fixture.gridColor));

    // A scale change resizes the strips and keeps them in step.
    grid.setScaleFactor(2);
    EXPECT_EQ(fixture.scrollView.headerClipView()->height(), 34);
    EXPECT_EQ(fixture.scrollView.indikatorClipView()->width(), 66);
    EXPECT_EQ(grid.headerView()->width(), grid.width());
    EXPECT_EQ(grid.indicatorView()->height(), grid.height());
    EXPECT_EQ(grid.cornerView()->scaleFactor(), 2);
    fixture.scrollTo(QPoint(40, 30));
    EXPECT_EQ(fixture.scrollView.headerClipView()->boundsOrigin().x(), fixture.scrollView.contentClipView()->boundsOrigin().x());
    EXPECT_EQ(fixture.scrollView.indikatorClipView()->boundsOrigin().y(), fixture.scrollView.contentClipView()->boundsOrigin().y());
}

// With the selection hidden neither strip draws the outline, and the
// indicator leaves out its right edge line.
TEST(GridEdgeViews, HiddenSelectionLeavesOutlinesAndIndicatorEdgeOut)
{
    EdgeViewsFixture fixture;
    GridTestTable &grid = *fixture.grid;
    grid.selectRow(2, false);
    const int indikatorWidth = grid.indicatorView()->width();
    const QPoint edge = fixture.inIndicator(indikatorWidth - 1, grid.rectForRow(6).center().y());
    EXPECT_TRUE(edgeViewsSameRgb(fixture.render().pixelColor(edge), fixture.gridColor));
    const QRectF selectedRow = grid.rectForRow(2);
    const QPoint outline = fixture.inIndicator(0, selectedRow.center().y());
    EXPECT_TRUE(edgeViewsSameRgb(fixture.render().pixelColor(outline), VLGridView::selectionColor()));
    grid.setHideSelection(true);
    const QImage hidden = fixture.render();
    EXPECT_FALSE(edgeViewsSameRgb(hidden.pixelColor(edge), fixture.gridColor));
    EXPECT_FALSE(edgeViewsSameRgb(hidden.pixelColor(outline), VLGridView::selectionColor()));
}

// ---- Header drag feedback ----

namespace {

QMimeData *edgeViewsLibraryColumn(const QString &guid, const QString &identifier)
{
    auto *data = new QMimeData;
    data->setData(VLColumnPBoardType, (guid + QLatin1Char('|') + identifier).toUtf8());
    return data;
}

// A task column the plan's table does not show.
QString edgeViewsMissingColumn(const GridTestTable &grid)
{
    const VLGridViewDisplayConfig *config = grid.displayConfig();
    for (const QString &candidate : { VLTaskContact, VLTaskPriority, VLTaskTags, VLTaskNotes, VLTaskImage, VLTaskActualStart }) {
        if (config->canInsertColumnWithName(candidate) && !config->currentTableContainsColumnWithName(candidate))
            return candidate;
    }
    return QString();
}

} // namespace

TEST(GridEdgeViews, LibraryColumnMarkSitsAtTheNearerEdgeOfTheColumn)
{
    EdgeViewsFixture fixture;
    GridTestTable &grid = *fixture.grid;
    VLTableHeaderView &header = *grid.headerView();
    const QString identifier = edgeViewsMissingColumn(grid);
    ASSERT_FALSE(identifier.isEmpty());
    std::unique_ptr<QMimeData> data(edgeViewsLibraryColumn(grid.project()->guid(), identifier));
    const QRectF column2 = grid.rectForColumn(2);
    struct Case {
        qint64 column;
        bool rightHalf;
        double markX;
    };
    const QRectF column0 = grid.rectForColumn(0);
    for (const Case &c : { Case { 2, false, column2.x() - 2 }, Case { 2, true, column2.x() + column2.width() - 1 },
             Case { 0, false, 0 }, Case { 0, true, column0.x() + column0.width() - 1 } }) {
        const QRectF rect = grid.rectForColumn(c.column);
        const double x = c.rightHalf ? rect.x() + rect.width() * 0.75 : rect.x() + rect.width() * 0.25;
        EXPECT_EQ(header.draggingEnteredAt(data.get(), QPointF(x, 5), false), Qt::CopyAction);
        EXPECT_TRUE(grid.inColMoving());
        EXPECT_EQ(grid.draggedColIndex(), c.column);
        EXPECT_EQ(grid.draggingRect().x(), c.markX);
        EXPECT_EQ(grid.draggingRect().width(), 2);
        EXPECT_EQ(header.draggingUpdatedAt(data.get(), QPointF(x, 5), false), Qt::CopyAction);
        EXPECT_EQ(grid.draggingRect().x(), c.markX);
        header.draggingEnded();
        EXPECT_FALSE(grid.inColMoving());
    }
    // The mark runs over the rows that show, scrolled or not.
    fixture.scrollTo(QPoint(0, int(grid.rectForRow(4).y())));
    header.draggingEnteredAt(data.get(), QPointF(column2.center().x(), 5), false);
    EXPECT_EQ(grid.draggingRect().y(), grid.visibleRect().y());
    EXPECT_EQ(grid.draggingRect().height(), grid.visibleRect().height());
    header.draggingEnded();

    // Refused: another project's column, a column the table shows.
    std::unique_ptr<QMimeData> foreign(edgeViewsLibraryColumn(QStringLiteral("another-project"), identifier));
    EXPECT_EQ(header.draggingEnteredAt(foreign.get(), QPointF(column2.center().x(), 5), false), Qt::IgnoreAction);
    EXPECT_FALSE(grid.inColMoving());
    std::unique_ptr<QMimeData> shown(edgeViewsLibraryColumn(grid.project()->guid(), grid.headerCells()[1]->identifier()));
    EXPECT_EQ(header.draggingUpdatedAt(shown.get(), QPointF(column2.center().x(), 5), false), Qt::IgnoreAction);
}

TEST(GridEdgeViews, ColumnMoveShowsNoMarkInsideTheMovedColumns)
{
    EdgeViewsFixture fixture(1, QSize(2400, 300));
    GridTestTable &grid = *fixture.grid;
    ASSERT_GE(grid.columnCount(), 6);
    VLTableHeaderView &header = *grid.headerView();
    grid.selectCol(2, false);
    grid.selectCol(3, true);
    grid.selectCol(4, true);
    QMimeData data;
    data.setData(VLColumnMovingPBoardType, QByteArray("2,3,4"));
    const auto at = [&](qint64 column) { return QPointF(grid.rectForColumn(column).center().x(), 5); };
    // Only this header's own moves are taken.
    EXPECT_EQ(header.draggingEnteredAt(&data, at(1), false), Qt::IgnoreAction);
    EXPECT_EQ(header.draggingEnteredAt(&data, at(3), true), Qt::IgnoreAction);
    EXPECT_TRUE(grid.inColMoving());
    EXPECT_TRUE(grid.draggingRect().isNull());
    EXPECT_EQ(header.draggingUpdatedAt(&data, at(3), true), Qt::IgnoreAction);
    EXPECT_TRUE(grid.draggingRect().isNull());
    EXPECT_EQ(header.draggingUpdatedAt(&data, at(1), true), Qt::MoveAction);
    EXPECT_EQ(grid.draggingRect().x(), grid.rectForColumn(1).x() - 2);
    EXPECT_EQ(header.draggingUpdatedAt(&data, at(5), true), Qt::MoveAction);
    const QRectF column5 = grid.rectForColumn(5);
    EXPECT_EQ(grid.draggingRect().x(), column5.x() + column5.width() - 1);
    EXPECT_EQ(grid.draggedColIndex(), 5);
    header.draggingEnded();
    EXPECT_FALSE(grid.inColMoving());
    EXPECT_FALSE(grid.hideSelection());
}

// A drag near the visible edges scrolls by twice the depth into the edge
// zone (the column end space), never past the ends.
TEST(GridEdgeViews, ColumnDragNearTheEdgesScrolls)
{
    EdgeViewsFixture fixture(1, QSize(300, 240));
    GridTestTable &grid = *fixture.grid;
    VLTableHeaderView &header = *grid.headerView();
    QMimeData data;
    data.setData(VLColumnMovingPBoardType, QByteArray("0"));
    grid.selectCol(0, false);
    const double zone = double(grid.columnEndSpace());
    fixture.scrollTo(QPoint(100, 0));
    QRectF visible = grid.visibleRect();
    header.draggingUpdatedAt(&data, QPointF(visible.right() - zone + 5, 5), true);
    EXPECT_EQ(grid.visibleRect().x(), visible.x() + 10);
    visible = grid.visibleRect();
    header.draggingUpdatedAt(&data, QPointF(visible.x() + zone - 3, 5), true);
    EXPECT_EQ(grid.visibleRect().x(), visible.x() - 6);
    // Far into the left zone from near the start: stops at 0.
    fixture.scrollTo(QPoint(4, 0));
    visible = grid.visibleRect();
    header.draggingUpdatedAt(&data, QPointF(visible.x(), 5), true);
    EXPECT_EQ(grid.visibleRect().x(), 0);
    // At the right end: no further.
    fixture.scrollTo(QPoint(grid.width(), 0));
    visible = grid.visibleRect();
    header.draggingUpdatedAt(&data, QPointF(visible.right(), 5), true);
    EXPECT_EQ(grid.visibleRect().x(), visible.x());
    header.draggingEnded();
}

TEST(GridEdgeViews, DragSourceMasks)
{
    QMimeData moving;
    moving.setData(VLColumnMovingPBoardType, QByteArray("1"));
    QMimeData library;
    library.setData(VLColumnPBoardType, QByteArray("g|TaskCost"));
    QMimeData rows;
    rows.setData(VLEntryMovingPBoardType, QByteArray("1"));
    EXPECT_EQ(VLTableHeaderView::sourceOperationMask(&moving, true), Qt::MoveAction);
    EXPECT_EQ(VLTableHeaderView::sourceOperationMask(&moving, false), Qt::IgnoreAction);
    EXPECT_EQ(VLTableHeaderView::sourceOperationMask(&library, true), Qt::CopyAction);
    EXPECT_EQ(VLTableHeaderView::sourceOperationMask(&rows, true), Qt::IgnoreAction);
    EXPECT_EQ(VLTableIndikatorView::sourceOperationMask(&rows, false), Qt::CopyAction);
    EXPECT_EQ(VLTableIndikatorView::sourceOperationMask(&moving, true), Qt::IgnoreAction);
}
