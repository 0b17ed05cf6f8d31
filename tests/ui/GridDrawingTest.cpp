// Drawing of the grid bound to a real plan: rendered at two scales and two
// device pixel ratios, the fills, grid lines and selection outline lie where
// the geometry puts them. Lines are one point wide: a vertical line at x
// covers [x, x + 1), a horizontal line at y covers [y - 1, y).
#include "GridTestTable.h"

#include "VLClipView.h"
#include "VLScrollView.h"
#include "VLTaskColumns.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct GridDrawingImage {
    QImage image;
    qreal dpr = 1;
    // The colour of the device pixel that holds the logical point.
    QColor at(double x, double y) const { return image.pixelColor(int(x * dpr), int(y * dpr)); }
};

GridDrawingImage renderGridDrawing(QWidget &widget, const QSize &size, qreal dpr)
{
    GridDrawingImage result { QImage(size * dpr, QImage::Format_ARGB32), dpr };
    result.image.setDevicePixelRatio(dpr);
    result.image.fill(Qt::red);
    widget.render(&result.image, QPoint(), QRegion(QRect(QPoint(), size)));
    return result;
}

// The grid on the tests' own plan at a scale, as tall as its entries and ten
// empty rows; known colours for lines and background.
struct GridDrawingFixture {
    GridTestPlan plan;
    GridTestTable grid;
    QColor gridColor = QColor(0, 0, 255);

    explicit GridDrawingFixture(double scale)
    {
        grid.setScaleFactor(scale);
        grid.showDocument(&plan.document);
        if (VLGridViewDisplayConfig *config = grid.displayConfig())
            config->setGridColor(gridColor);
        grid.resize(int(grid.minimumViewSize().width()), int(grid.rectForRow(grid.entryCount() + 10).y()));
    }
    QColor background() const { return grid.displayConfig()->effectiveBackgroundColor(); }
    // Middle of a cell, in a row past the entries (no text there).
    QPointF emptyCellMiddle(qint64 row, qint64 column) const { return grid.rectForCellAtRow(row, column).center(); }
    double lineRightOfColumn(qint64 column) const
    {
        const QRectF rect = grid.rectForColumn(column);
        return rect.x() + rect.width() + 0.5;
    }
    double rectForRowCenter(qint64 row) const { return grid.rectForRow(row).center().y(); }
    double lineBelowRow(qint64 row) const
    {
        const QRectF rect = grid.rectForRow(row);
        return rect.y() + rect.height() + 0.5;
    }
};

// A grid with a header view of its own that counts the rows it draws.
class GridDrawingCountingTable : public GridTestTable
{
public:
    GridDrawingCountingTable()
        : m_header(new QWidget)
    {
        m_header->resize(10, 20);
        setShouldCallWillDrawMessages(true);
    }
    QWidget *vlHeaderView() const override { return m_header; }
    void willDrawRow(qint64 row) override { drawnRows.push_back(row); }
    std::vector<qint64> drawnRows;

private:
    QWidget *m_header; // owned by the header clip view once shown
};

// The colour over the background, as a painter blends it.
QColor gridDrawingOver(const QColor &color, const QColor &background)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(background);
    QPainter(&pixel).fillRect(QRect(0, 0, 1, 1), color);
    return pixel.pixelColor(0, 0);
}

// The contrast ratio of two opaque colours as accessibility guidelines
// define it: (lighter + 0.05) / (darker + 0.05) of their relative luminance.
double gridDrawingContrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(GridDrawing, LinesAndBackgroundFollowTheGeometry)
{
    for (const double scale : { 1.0, 2.0 }) {
        for (const qreal dpr : { 1.0, 2.0 }) {
            SCOPED_TRACE(QStringLiteral("scale %1 dpr %2").arg(scale).arg(dpr).toStdString());
            GridDrawingFixture f(scale);
            ASSERT_TRUE(f.plan.loaded);
            ASSERT_GE(f.grid.columnCount(), 3);
            const GridDrawingImage image = renderGridDrawing(f.grid, f.grid.size(), dpr);
            const qint64 empty = f.grid.entryCount() + 2;
            const QPointF middle = f.emptyCellMiddle(empty, 1);
            EXPECT_EQ(image.at(middle.x(), middle.y()), f.background());
            // Every column is followed by a line, the last one included.
            for (qint64 column = 0; column < f.grid.columnCount(); ++column)
                EXPECT_EQ(image.at(f.lineRightOfColumn(column), middle.y()), f.gridColor) << column;
            // Every row is followed by a line, in entry and empty rows alike.
            for (const qint64 row : { qint64(0), f.grid.entryCount() - 1, empty })
                EXPECT_EQ(image.at(middle.x(), f.lineBelowRow(row)), f.gridColor) << row;
            // Just inside the cell the line leaves the background.
            EXPECT_EQ(image.at(f.lineRightOfColumn(0) - 1, middle.y()), f.background());
            EXPECT_EQ(image.at(middle.x(), f.lineBelowRow(empty) - 1), f.background());
        }
    }
}

TEST(GridDrawing, VerticalLinesOnlyInsideTheDirtyRectangle)
{
    GridDrawingFixture f(1);
    const double line = f.lineRightOfColumn(0) - 0.5;
    struct Case {
        const char *name;
        double left;
        bool expectLine;
    } cases[] = { { "from the left edge", 0, true }, { "from past the line", line + 20, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(QSize(int(line) + 200, 40), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        f.grid.drawLinesInClipRect(painter, QRectF(c.left, 0, 250, 40), 0);
        painter.end();
        EXPECT_EQ(image.pixelColor(int(line), 20) == QColor(Qt::black), c.expectLine);
    }
}

TEST(GridDrawing, SelectionOutlineLiesOnTheSelectedBorder)
{
    for (const double scale : { 1.0, 2.0 }) {
        for (const qreal dpr : { 1.0, 2.0 }) {
            SCOPED_TRACE(QStringLiteral("scale %1 dpr %2").arg(scale).arg(dpr).toStdString());
            GridDrawingFixture f(scale);
            const QColor selection = VLGridView::selectionColor();
            const qint64 e = f.grid.entryCount();
            // An L of cells in empty rows: (e, 0), (e + 1, 0), (e + 1, 1).
            f.grid.selectCellAtRow(e, 0, false);
            f.grid.selectCellAtRow(e + 1, 0, true);
            f.grid.selectCellAtRow(e + 1, 1, true);
            GridDrawingImage image = renderGridDrawing(f.grid, f.grid.size(), dpr);
            const QPointF first = f.emptyCellMiddle(e, 0);
            const QPointF below = f.emptyCellMiddle(e + 1, 0);
            const QPointF right = f.emptyCellMiddle(e + 1, 1);
            const double topOfL = f.grid.rectForRow(e).y() - 0.5;
            EXPECT_EQ(image.at(first.x(), topOfL), selection);
            EXPECT_EQ(image.at(f.lineRightOfColumn(0), first.y()), selection);
            EXPECT_EQ(image.at(right.x(), f.grid.rectForRow(e + 1).y() - 0.5), selection);
            EXPECT_EQ(image.at(f.lineRightOfColumn(1), right.y()), selection);
            EXPECT_EQ(image.at(right.x(), f.lineBelowRow(e + 1)), selection);
            // Inside the L the grid lines stay.
            EXPECT_EQ(image.at(first.x(), f.lineBelowRow(e)), f.gridColor);
            EXPECT_EQ(image.at(f.lineRightOfColumn(0), below.y()), f.gridColor);

            // Rows 2, 3 and 5: two runs, lines above 2 and 5, below 3 and 5.
            f.grid.selectRow(2, false);
            f.grid.selectRow(3, true);
            f.grid.selectRow(5, true);
            image = renderGridDrawing(f.grid, f.grid.size(), dpr);
            const double x = first.x();
            EXPECT_EQ(image.at(x, f.lineBelowRow(1)), selection);
            EXPECT_EQ(image.at(x, f.lineBelowRow(2)), f.gridColor);
            EXPECT_EQ(image.at(x, f.lineBelowRow(3)), selection);
            EXPECT_EQ(image.at(x, f.lineBelowRow(4)), selection);
            EXPECT_EQ(image.at(x, f.lineBelowRow(5)), selection);
            EXPECT_EQ(image.at(x, f.lineBelowRow(6)), f.gridColor);
            EXPECT_EQ(image.at(x, f.lineBelowRow(e - 1)), f.gridColor);

            // Row 0 has no line above it: its outline lies on its first
            // pixel row.
            f.grid.selectRow(0, false);
            image = renderGridDrawing(f.grid, f.grid.size(), dpr);
            EXPECT_EQ(image.at(x, 0.5), selection);
            EXPECT_EQ(image.at(x, f.lineBelowRow(0)), selection);

            f.grid.setHideSelection(true);
            image = renderGridDrawing(f.grid, f.grid.size(), dpr);
            EXPECT_EQ(image.at(x, 0.5), f.background());
            EXPECT_EQ(image.at(x, f.lineBelowRow(0)), f.gridColor);
        }
    }
}

TEST(GridDrawing, FocusedRowIsTintedButTheEditableFocusedCell)
{
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        GridDrawingFixture f(1);
        const qint64 row = f.grid.entryCount() + 1;
        f.grid.selectCellAtRow(row, 1, false);
        ASSERT_EQ(f.grid.focusedRow(), row);
        const GridDrawingImage image = renderGridDrawing(f.grid, f.grid.size(), dpr);
        for (qint64 column = 0; column < std::min<qint64>(f.grid.columnCount(), 4); ++column) {
            const bool tinted = column != 1 || !f.grid.dataCellAtIndex(column)->isEditable();
            const QPointF middle = f.emptyCellMiddle(row, column);
            EXPECT_EQ(image.at(middle.x(), middle.y()) != f.background(), tinted) << column;
            // The row below is not focused.
            const QPointF next = f.emptyCellMiddle(row + 1, column);
            EXPECT_EQ(image.at(next.x(), next.y()), f.background()) << column;
        }
        // The space right of the last column is tinted too.
        const double end = f.grid.minimumViewSize().width() - 2;
        EXPECT_NE(image.at(end, f.emptyCellMiddle(row, 0).y()), f.background());
        EXPECT_EQ(image.at(end, f.emptyCellMiddle(row + 1, 0).y()), f.background());
    }
}

// A selected row, column or range is filled, not only outlined; one
// selected cell stays clear for typing. Text on the fill keeps the contrast
// body text needs, and the outline the contrast of a state shape.
TEST(GridDrawing, SelectionIsFilledAndItsTextStaysReadable)
{
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        GridDrawingFixture f(1);
        const QColor filled = gridDrawingOver(VLGridView::selectionFillColor(), f.background());
        EXPECT_GE(gridDrawingContrast(VLGridView::selectionColor(), f.background()), 3.0);
        const qint64 e = f.grid.entryCount();
        const auto colourAt = [&](qint64 row, qint64 column) {
            const GridDrawingImage image = renderGridDrawing(f.grid, f.grid.size(), dpr);
            const QPointF middle = f.emptyCellMiddle(row, column);
            return image.at(middle.x(), middle.y());
        };
        struct Case {
            const char *name;
            std::function<void()> select;
            qint64 row, column;
            bool filled;
        } cases[] = {
            { "a row", [&] { f.grid.selectRow(e + 1, false); }, e + 1, 2, true },
            { "the row below it", [&] { f.grid.selectRow(e + 1, false); }, e + 2, 2, false },
            { "a column", [&] { f.grid.selectCol(1, false); }, e + 3, 1, true },
            { "a range of two cells",
                [&] {
                    f.grid.selectCellAtRow(e + 1, 0, false);
                    f.grid.selectCellAtRow(e + 1, 1, true);
                },
                e + 1, 1, true },
            { "one cell", [&] { f.grid.selectCellAtRow(e + 1, 1, false); }, e + 1, 1, false },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            c.select();
            EXPECT_EQ(colourAt(c.row, c.column) == filled, c.filled);
        }
        // A selected row's fill reaches on past the last column.
        f.grid.resize(f.grid.width() + 60, f.grid.height());
        f.grid.selectRow(e + 1, false);
        const GridDrawingImage wide = renderGridDrawing(f.grid, f.grid.size(), dpr);
        EXPECT_EQ(wide.at(f.grid.width() - 3, f.emptyCellMiddle(e + 1, 0).y()), filled);
        EXPECT_EQ(wide.at(f.grid.width() - 3, f.emptyCellMiddle(e + 2, 0).y()), f.background());

        // An entry row: the darkest ink of its name against the fill.
        f.grid.selectRow(0, false);
        const GridDrawingImage image = renderGridDrawing(f.grid, f.grid.size(), dpr);
        const qint64 name = f.grid.indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
        ASSERT_NE(name, VLGridNotFound);
        const QRectF points = f.grid.rectForCellAtRow(0, name).adjusted(1, 1, -1, -2);
        const QRect cell = QRectF(points.topLeft() * dpr, points.size() * dpr).toAlignedRect();
        QColor darkest = filled;
        int fillPixels = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = image.image.pixelColor(x, y);
                fillPixels += pixel == filled;
                if (pixel.lightness() < darkest.lightness())
                    darkest = pixel;
            }
        }
        EXPECT_GT(fillPixels, cell.width() * cell.height() / 2) << "the row is filled";
        EXPECT_NE(darkest, filled) << "the row has text";
        EXPECT_GE(gridDrawingContrast(darkest, filled), 4.5);
    }
}

// At a fractional device pixel ratio every grid line and every line of the
// outline is as wide as every other, in whole device pixels.
TEST(GridDrawing, HairlinesKeepOneWidthAtFractionalRatios)
{
    for (const qreal dpr : { 1.25, 1.5, 1.75 }) {
        SCOPED_TRACE(dpr);
        GridDrawingFixture f(1);
        f.grid.selectCellAtRow(f.grid.entryCount() + 3, 1, false);
        const GridDrawingImage image = renderGridDrawing(f.grid, f.grid.size(), dpr);
        const QColor selection = VLGridView::selectionColor();
        // The runs of line pixels down one pixel column in empty rows, and
        // along one pixel row.
        const auto runs = [&](bool down, int fixed, int from, int to) {
            std::vector<int> lengths;
            int run = 0;
            for (int i = from; i < to; ++i) {
                const QColor pixel = down ? image.image.pixelColor(fixed, i) : image.image.pixelColor(i, fixed);
                if (pixel == f.gridColor || pixel == selection) {
                    ++run;
                } else if (run > 0) {
                    lengths.push_back(run);
                    run = 0;
                }
            }
            return lengths;
        };
        const QPointF middle = f.emptyCellMiddle(f.grid.entryCount() + 1, 1);
        const int top = int(f.grid.rectForRow(0).y() * dpr) + 2;
        const int bottom = int(f.grid.height() * dpr) - 2;
        const std::vector<int> across = runs(true, int(middle.x() * dpr), top, bottom);
        const std::vector<int> along = runs(false, int(middle.y() * dpr), 2, int(f.grid.width() * dpr) - 2);
        ASSERT_GT(across.size(), 10u);
        ASSERT_GT(along.size(), 2u);
        const int width = std::max(1, int(std::floor(dpr)));
        for (const int length : across)
            EXPECT_EQ(length, width);
        for (const int length : along)
            EXPECT_EQ(length, width);
    }
}

// The clip view's background where the grid does not reach (scrolled past
// its right and top edges).
TEST(GridDrawing, ClipViewBackgroundCarriesRowsLinesAndSelectionOn)
{
    GridDrawingFixture f(1);
    const QColor selection = VLGridView::selectionColor();
    const auto paintBeside = [&](const QRect &rect) {
        QImage image(rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        painter.translate(-rect.topLeft());
        f.grid.drawClipViewBackgroundInRect(painter, rect);
        return image;
    };
    const int right = f.grid.width();
    const int tall = int(f.grid.rectForRow(12).y());
    f.grid.selectRow(3, false);
    QImage image = paintBeside(QRect(right, 0, 100, tall));
    const QRectF row = f.grid.rectForRow(3);
    EXPECT_EQ(image.pixelColor(50, int(row.y()) - 1), selection);
    EXPECT_EQ(image.pixelColor(50, int(row.y() + row.height())), selection);
    // The selected row's highlight goes on beside the grid.
    const QColor filled = gridDrawingOver(VLGridView::selectionFillColor(), f.background());
    EXPECT_EQ(image.pixelColor(50, int(row.center().y())), filled);
    EXPECT_EQ(image.pixelColor(50, int(f.rectForRowCenter(5))), f.background());
    EXPECT_EQ(image.pixelColor(50, int(f.lineBelowRow(5))), f.gridColor);

    // A focused row carries its tint on; no outline for a single cell there.
    f.grid.selectCellAtRow(4, 1, false);
    image = paintBeside(QRect(right, 0, 100, tall));
    const QRectF focused = f.grid.rectForRow(4);
    EXPECT_NE(image.pixelColor(50, int(focused.center().y())), f.background());
    EXPECT_NE(image.pixelColor(50, int(focused.center().y())), filled);
    EXPECT_EQ(image.pixelColor(50, int(row.center().y())), f.background());

    // Above the first row, bands of the default height with their lines.
    const int band = int(f.grid.scaledDefaultRowHeight()) + 1;
    image = paintBeside(QRect(0, -3 * band, 50, 3 * band));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(image.pixelColor(f.emptyCellMiddle(0, 0).x(), 3 * band - k * band - 1), f.gridColor) << k;
    EXPECT_EQ(image.pixelColor(f.emptyCellMiddle(0, 0).x(), 3 * band - band / 2), f.background());
}

TEST(GridDrawing, InsideAScrollViewOnlyVisibleRowsArePaintedAndTheHeaderFollows)
{
    GridTestPlan plan;
    auto *grid = new GridDrawingCountingTable;
    grid->showDocument(&plan.document);
    grid->vlHeaderView()->resize(grid->width(), 20);
    VLScrollView scrollView;
    scrollView.resize(300, 200);
    scrollView.setDocumentView(grid);
    ASSERT_EQ(scrollView.headerClipView()->documentView(), grid->vlHeaderView());
    const QPoint origin(40, int(grid->rectForRow(grid->entryCount() + 20).y()));
    scrollView.scrollClipView(scrollView.contentClipView(), origin);
    EXPECT_EQ(scrollView.contentClipView()->boundsOrigin(), origin);
    EXPECT_EQ(scrollView.headerClipView()->boundsOrigin(), QPoint(origin.x(), 0));

    grid->drawnRows.clear();
    renderGridDrawing(scrollView, scrollView.size(), 1);
    ASSERT_FALSE(grid->drawnRows.empty());
    const QRect visible = scrollView.contentClipView()->documentVisibleRect();
    const qint64 first = grid->rowIndexAtPoint(QPointF(0, visible.top()));
    const qint64 last = grid->rowIndexAtPoint(QPointF(0, visible.bottom()));
    EXPECT_GE(*std::min_element(grid->drawnRows.begin(), grid->drawnRows.end()), first);
    EXPECT_LE(*std::max_element(grid->drawnRows.begin(), grid->drawnRows.end()), last + 1);
    EXPECT_LE(qint64(grid->drawnRows.size()), last - first + 2);
}

// A grid that constrains its scroll view sizes the widget around it: to its
// own width and the indicator when it is narrower than its clip view, and in
// step with a change of scale.
TEST(GridDrawing, ConstrainingGridSizesTheContainerOfItsScrollView)
{
    GridTestPlan plan;
    QWidget container;
    auto *layout = new QHBoxLayout(&container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollView = new VLScrollView;
    layout->addWidget(scrollView);
    auto *grid = new GridTestTable;
    grid->setConstraintScrollView(true);
    grid->showDocument(&plan.document);
    const int gridWidth = int(std::ceil(grid->minimumViewSize().width()));
    container.resize(gridWidth + 300, 300);
    layout->activate();
    scrollView->setDocumentView(grid);
    grid->updateColumns();
    EXPECT_EQ(container.width(), gridWidth + int(grid->indikatorWidth()));

    container.resize(400, 300);
    layout->activate();
    grid->setScaleFactor(2);
    EXPECT_EQ(container.width(), 800);
}
