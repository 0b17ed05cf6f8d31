#include "PanelsTestSupport.h"
#include "VLImageAndTextCell.h"

#include <gtest/gtest.h>

namespace {

QImage imageAndTextTestImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 0, 0));
    return image;
}

TEST(ImageAndTextCell, LayoutOfImageIndicatorAndText)
{
    const QRect row(0, 40, 200, 20);
    struct Case {
        const char *name;
        qreal padding;
        QSize image;
        bool indicator;
        QRect expectedImage;
        QRect expectedIndicator;
        int textLeft;
    } cases[] = {
        {"image with padding", 10, QSize(16, 16), false, QRect(13, 42, 16, 16), QRect(), 29},
        {"image without padding", 0, QSize(16, 16), false, QRect(3, 42, 16, 16), QRect(), 19},
        {"odd room rounds down", 0, QSize(12, 13), false, QRect(3, 43, 12, 13), QRect(), 15},
        {"indicator instead of the image", 10, QSize(16, 16), true, QRect(), QRect(13, 40, 16, 16), 29},
        {"text only", 10, QSize(), false, QRect(), QRect(), 10},
    };
    QWidget indicator;
    for (const Case &c : cases) {
        VLImageAndTextCell cell(QStringLiteral("Row"));
        cell.setPaddingLeft(c.padding);
        if (c.image.isValid())
            cell.setVlImage(imageAndTextTestImage(c.image.width(), c.image.height()));
        if (c.indicator)
            cell.setProgressIndicator(&indicator);
        const VLImageAndTextCell::Layout layout = cell.layoutForCellFrame(row);
        EXPECT_EQ(layout.image, c.expectedImage) << c.name;
        EXPECT_EQ(layout.indicator, c.expectedIndicator) << c.name;
        EXPECT_EQ(layout.text.left(), c.textLeft) << c.name;
        EXPECT_EQ(layout.text.right(), row.right()) << c.name;
    }

    VLImageAndTextCell cell;
    EXPECT_TRUE(cell.imageFrameForCellFrame(row).isNull());
    EXPECT_EQ(cell.editFrameForCellFrame(row), row);
    cell.setVlImage(imageAndTextTestImage(16, 16));
    cell.setPaddingLeft(10);
    EXPECT_EQ(cell.imageFrameForCellFrame(row), QRect(3, 42, 16, 16));
    EXPECT_EQ(cell.editFrameForCellFrame(row), QRect(19, 40, 181, 20));
}

TEST(ImageAndTextCell, SeparatorRowsAndCopies)
{
    VLImageAndTextCell separator;
    separator.setIsSeparatorItem(true);
    EXPECT_EQ(separator.separatorLineForCellFrame(QRect(0, 10, 100, 9)), QRect(0, 10, 100, 1).translated(0, 4));
    separator.setDrawGradient(true);
    EXPECT_EQ(separator.separatorLineForCellFrame(QRect(0, 10, 100, 9)), QRect(0, 22, 100, 1));

    for (qreal scale : {1.0, 2.0}) {
        QImage image(QSize(100, 40) * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            separator.drawWithFrame(painter, QRect(0, 0, 100, 20), nullptr);
        }
        EXPECT_LT(panelPixel(image, 50, 18).red(), 200) << scale;
        EXPECT_EQ(panelPixel(image, 50, 17), QColor(Qt::white)) << scale;
        EXPECT_EQ(panelPixel(image, 50, 10), QColor(Qt::white)) << scale;
    }

    // The indicator is put into the control view once and placed each time.
    QWidget controlView;
    QWidget indicator;
    VLImageAndTextCell busy(QStringLiteral("Loading"));
    busy.setProgressIndicator(&indicator);
    QImage canvas(200, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    busy.drawWithFrame(painter, QRect(0, 0, 200, 20), &controlView);
    busy.drawWithFrame(painter, QRect(0, 20, 200, 20), &controlView);
    painter.end();
    EXPECT_EQ(controlView.children().count(&indicator), 1);
    EXPECT_EQ(indicator.geometry(), QRect(3, 20, 16, 16));
    indicator.setParent(nullptr);

    VLImageAndTextCell copy(busy);
    EXPECT_EQ(copy.progressIndicator(), nullptr);
    EXPECT_EQ(copy.text(), QStringLiteral("Loading"));
    busy.setVlImage(imageAndTextTestImage(8, 8));
    VLImageAndTextCell withImage = busy;
    EXPECT_EQ(withImage.vlImage(), busy.vlImage());
}

} // namespace
