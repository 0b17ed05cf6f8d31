#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLCellStylePreviewView.h"
#include "VLSharedColors.h"
#include "VLStyle.h"
#include "VLStylePreviewView.h"
#include "VLTask.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{

QImage render(QWidget &view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Only what the view draws, without its window's background.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(StylePreview, StacksTheStylesPartsAndAsksForTheirHeight)
{
    const struct {
        const char *name;
        bool cell, bar, box;
    } cases[] = {
        { "all three parts", true, true, true },
        { "a bar alone starts at the top", false, true, false },
        { "cell and box", true, false, true },
    };
    for (const auto &c : cases) {
        const std::shared_ptr<VLStyle> style = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
        if (!c.cell)
            style->setCellStyle(nullptr);
        if (!c.bar)
            style->setBarStyle(nullptr);
        if (!c.box)
            style->setBoxStyle(nullptr);
        VLStylePreviewView view;
        view.resize(300, 200);
        view.show();
        view.setStyle(style);
        const qreal row = style->minimumRowHeight() + 10;
        qreal next = 1;
        const auto expectArea = [&](bool present, const QRectF &area, qreal height, const char *part) {
            if (!present) {
                EXPECT_TRUE(area.isNull()) << c.name << ' ' << part;
                return;
            }
            EXPECT_EQ(area, QRectF(1, next, 298, height)) << c.name << ' ' << part;
            next = area.bottom() + 6;
        };
        expectArea(c.cell, view.cellRect(), row, "cell");
        expectArea(c.bar, view.barRect(), row, "bar");
        expectArea(c.box, view.boxRect(), VLBoxStyle::minimumRowHeight(), "box");
        EXPECT_EQ(view.requestedHeight(), next - 6) << c.name;

        // The areas follow the view's width.
        view.resize(400, 200);
        const QRectF any = c.cell ? view.cellRect() : view.barRect();
        EXPECT_EQ(any.width(), 398) << c.name;
    }
}

TEST(StylePreview, DrawsNothingWithoutAStyleAndTheSampleBarInsideItsArea)
{
    VLStylePreviewView view;
    view.resize(300, 200);
    EXPECT_EQ(view.requestedHeight(), 100);
    const QImage empty = render(view);
    EXPECT_EQ(empty.pixelColor(150, 20).alpha(), 0);

    // A style with none of the parts keeps the height the view has, so that
    // laying it out again does not shrink it each time.
    const std::shared_ptr<VLStyle> bare = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    bare->setCellStyle(nullptr);
    bare->setBarStyle(nullptr);
    bare->setBoxStyle(nullptr);
    view.setStyle(bare);
    view.tile();
    EXPECT_EQ(view.requestedHeight(), view.height());

    const std::shared_ptr<VLStyle> style = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    style->cellStyle()->setCellColor(QColor());
    view.setStyle(style);
    // The sample bar is centred in its area.
    const QRectF bar = view.demoBarRect();
    EXPECT_NEAR(bar.center().x(), view.barRect().center().x(), 0.5);
    EXPECT_NEAR(bar.center().y(), view.barRect().center().y(), 0.5);
    const QImage drawn = render(view);
    // A cell without its own colour shows the control background.
    EXPECT_EQ(drawn.pixelColor(view.cellRect().toRect().topLeft() + QPoint(3, 3)), VLControlBackgroundColor());
    // Something of the bar is drawn in its area.
    bool barInk = false;
    for (int x = int(bar.left()) + 2; x < int(bar.right()) - 2 && !barInk; ++x)
        barInk = drawn.pixelColor(x, int(bar.center().y())) != QColor(Qt::white);
    EXPECT_TRUE(barInk);
}

TEST(CellAndBoxPreviews, ShowTheStyleOrSayThatThereAreSeveral)
{
    VLCellStylePreviewView cell;
    cell.resize(200, 40);
    cell.setBackgroundColor(QColor(10, 200, 10));
    const std::shared_ptr<VLCellStyle> style = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    style->setCellColor(QColor());
    cell.setCellStyle(style);
    EXPECT_EQ(render(cell).pixelColor(3, 3), QColor(10, 200, 10));
    style->setCellColor(QColor(200, 10, 10));
    cell.update();
    EXPECT_EQ(render(cell).pixelColor(3, 3), QColor(200, 10, 10));
    cell.setCellStyle(nullptr);
    EXPECT_EQ(render(cell).pixelColor(3, 3), cell.palette().color(QPalette::Button));

    const struct {
        const char *name;
        QSize size;
    } boxes[] = { { "roomy", { 300, 100 } }, { "smaller than the box", { 100, 40 } } };
    for (const auto &c : boxes) {
        VLBoxStylePreviewView box;
        box.resize(c.size);
        box.setBoxStyle(VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey)->boxStyle());
        const QRectF frame = box.boxFrame();
        EXPECT_EQ(frame.size(), VLBoxStyle::boxSize()) << c.name;
        EXPECT_EQ(frame.center(), QRectF(QPointF(), QSizeF(c.size)).center()) << c.name;
        box.setBoxStyle(nullptr);
        EXPECT_EQ(render(box).pixelColor(c.size.width() / 2, c.size.height() / 2), QColor(Qt::white)) << c.name;
    }
}

} // namespace
