// GIF files written through giflib read back with their size, their colours
// and their transparent pixels; what GIF cannot hold gives no file.
#include "VLGIFWriter.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

namespace
{

QImage readGIF(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(GIFWriter, ColoursAndTransparencyReadBack)
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 40));
    for (int y = 0; y < 4; ++y)
        image.setPixelColor(1, y, QColor(10, 120, 250));
    image.setPixelColor(5, 3, Qt::transparent);
    image.setPixelColor(4, 3, QColor(0, 255, 0, 100)); // mostly clear counts as clear

    const QByteArray data = VLGIFWriter::write(image);
    ASSERT_TRUE(data.startsWith("GIF89a"));
    const QImage back = readGIF(data);
    ASSERT_EQ(back.size(), QSize(6, 4));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(200, 30, 40));
    EXPECT_EQ(back.pixelColor(1, 2), QColor(10, 120, 250));
    EXPECT_EQ(back.pixelColor(5, 3).alpha(), 0);
    EXPECT_EQ(back.pixelColor(4, 3).alpha(), 0);
    EXPECT_EQ(back.pixelColor(3, 3).alpha(), 255);
}

TEST(GIFWriter, ManyColoursAreReducedNotLost)
{
    // A gradient of far more than 256 colours keeps its shape after the cut.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixelColor(x, y, QColor(x * 4, y * 4, 128));
    const QImage back = readGIF(VLGIFWriter::write(image));
    ASSERT_EQ(back.size(), QSize(64, 64));
    for (const QPoint at : { QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63), QPoint(30, 20) }) {
        SCOPED_TRACE(at.x() * 100 + at.y());
        const QColor want = image.pixelColor(at);
        const QColor got = back.pixelColor(at);
        EXPECT_NEAR(got.red(), want.red(), 24);
        EXPECT_NEAR(got.green(), want.green(), 24);
        EXPECT_NEAR(got.blue(), want.blue(), 24);
    }
}

TEST(GIFWriter, ImagesGIFCannotHoldGiveNothing)
{
    EXPECT_TRUE(VLGIFWriter::write(QImage()).isEmpty());
    EXPECT_TRUE(VLGIFWriter::write(QImage(70000, 1, QImage::Format_RGB32)).isEmpty());
}
