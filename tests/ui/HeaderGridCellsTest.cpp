// Column header and row-header cells: where their menu button and text lie,
// the selection tint and the hover arrow they draw at any device pixel
// ratio, and their answer to a click.
#include "GridCellDrawing.h"

#include "VLFixedVerticalCell.h"
#include "VLHeaderGridCell.h"
#include "VLSharedColors.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// The tint laid over white, as a painter blends it.
QColor headerGridCellsTintOnWhite()
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::white);
    QPainter(&pixel).fillRect(QRect(0, 0, 1, 1), VLSelectionTintColor());
    return pixel.pixelColor(0, 0);
}

} // namespace

TEST(HeaderGridCells, ButtonSitsInTheCornerAndNarrowsTheTextOnScreen)
{
    VLHeaderGridCell header;
    VLFixedVerticalCell rowHeader;
    EXPECT_TRUE(header.wraps());
    EXPECT_FALSE(rowHeader.wraps());
    const QRectF cell(10, 20, 100, 17);
    const QRectF plainText = VLTextGridCell().textRectForCellRect(cell);
    for (VLTextGridCell *c : { static_cast<VLTextGridCell *>(&header), static_cast<VLTextGridCell *>(&rowHeader) }) {
        SCOPED_TRACE(c->className().toStdString());
        EXPECT_EQ(c->buttonRectForCellRect(cell), QRectF(99, 26, 11, 11));
        EXPECT_EQ(c->textRectForCellRect(cell), plainText.adjusted(0, 0, -11, 0));
        c->setPrinting(true);
        EXPECT_EQ(c->textRectForCellRect(cell), plainText);
    }
}

TEST(HeaderGridCells, TrackTheClickOnlyWithAMenuAndChangeNothing)
{
    VLHeaderGridCell header;
    VLFixedVerticalCell rowHeader;
    const QRectF cell(0, 0, 80, 17);
    EXPECT_FALSE(header.trackMouse(cell, nullptr));
    EXPECT_FALSE(rowHeader.trackMouse(cell, nullptr));
    auto menu = std::make_shared<QMenu>();
    header.setPopupMenu(menu);
    rowHeader.setPopupMenu(menu);
    header.setMouseInButton(true);
    EXPECT_TRUE(header.trackMouse(cell, nullptr));
    EXPECT_TRUE(rowHeader.trackMouse(cell, nullptr));
    EXPECT_TRUE(header.mouseInButton());
    EXPECT_FALSE(rowHeader.mouseInButton());
    EXPECT_EQ(header.popupMenu(), menu);
    header.setStringValue(QStringLiteral("Duration"));
    EXPECT_EQ(header.description(), QStringLiteral("Duration"));
}

TEST(HeaderGridCells, DrawTintWhenHighlightedAndArrowWhileHovered)
{
    struct Case {
        const char *name;
        bool rowHeader;
        bool selected;
        bool focused;
        bool hover;
        bool printing;
        bool tinted;
        bool arrow;
    };
    const Case cases[] = {
        { "plain header", false, false, false, false, false, false, false },
        { "selected header", false, true, false, false, false, true, false },
        { "focused header is not tinted", false, false, true, false, false, false, false },
        { "hovered header", false, false, false, true, false, false, true },
        { "hovered header in print", false, true, false, true, true, true, false },
        { "selected row header", true, true, false, false, false, true, false },
        { "focused row header", true, false, true, true, false, true, true },
        { "hovered row header in print", true, false, false, true, true, false, false },
    };
    const QRectF cellRect(10, 10, 80, 20);
    const QColor tint = headerGridCellsTintOnWhite();
    for (const Case &testCase : cases) {
        for (const qreal dpr : { 1.0, 2.0 }) {
            SCOPED_TRACE(std::string(testCase.name) + " at ratio " + std::to_string(dpr));
            std::unique_ptr<VLTextGridCell> cell;
            if (testCase.rowHeader) {
                auto rowHeader = std::make_unique<VLFixedVerticalCell>();
                rowHeader->setMouseInButton(testCase.hover);
                cell = std::move(rowHeader);
            } else {
                auto header = std::make_unique<VLHeaderGridCell>();
                header->setMouseInButton(testCase.hover);
                cell = std::move(header);
            }
            cell->setSelected(testCase.selected);
            cell->setFocused(testCase.focused);
            cell->setPrinting(testCase.printing);
            const QImage image = gridCellDrawn(*cell, cellRect, dpr);
            // The tint covers the cell and stops at its edges.
            EXPECT_EQ(gridCellPixel(image, cellRect.topLeft() + QPointF(1, 1)) == tint, testCase.tinted);
            EXPECT_EQ(gridCellPixel(image, cellRect.bottomRight() - QPointF(1, 1)) == tint, testCase.tinted);
            EXPECT_EQ(gridCellPixel(image, cellRect.topLeft() - QPointF(1, 1)), QColor(Qt::white));
            EXPECT_EQ(gridCellPixel(image, cellRect.bottomRight() + QPointF(1, 1)), QColor(Qt::white));
            // The arrow lies in the button of the drawing rectangle (a
            // header's is one point higher).
            const QRectF drawing = testCase.rowHeader ? cellRect : cellRect.translated(0, -1);
            const QRectF button = cell->buttonRectForCellRect(drawing);
            EXPECT_EQ(gridCellHasDarkInk(image, button), testCase.arrow);
            EXPECT_FALSE(gridCellHasDarkInk(image, QRectF(cellRect.x(), 0, button.x() - cellRect.x(), 40)));
        }
    }
}

// A header taller than its title shows the title in the middle of its
// height, not on its top edge.
TEST(HeaderGridCells, TitleSitsInTheMiddleOfATallHeader)
{
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        VLHeaderGridCell header;
        header.setStringValue(QStringLiteral("Start"));
        const QRectF cellRect(10, 10, 90, 40);
        const QImage image = gridCellDrawn(header, cellRect, dpr);
        // The rows that carry ink left of the button.
        const QRectF text = header.textRectForCellRect(cellRect);
        double first = -1;
        double last = -1;
        for (double y = cellRect.top(); y < cellRect.bottom(); y += 1 / dpr) {
            if (gridCellHasDarkInk(image, QRectF(text.x(), y, text.width(), 1 / dpr))) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        ASSERT_GE(first, 0) << "the title is drawn";
        const double inkMiddle = (first + last) / 2;
        EXPECT_NEAR(inkMiddle, cellRect.center().y(), 3.5);
    }
}
