#include "VLDrawingExtensions.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

QImage canvas(int width, int height, QColor fill = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Inside a rectangle whose corners in the mask are rounded with radius r.
bool insideRounded(const QRectF &rect, qreal r, int corners, const QPointF &p)
{
    if (!rect.contains(p))
        return false;
    const struct {
        int bit;
        QPointF centre;
        bool left;
        bool top;
    } cs[] = {
        { VLCornerMinXMinY, rect.topLeft() + QPointF(r, r), true, true },
        { VLCornerMaxXMinY, rect.topRight() + QPointF(-r, r), false, true },
        { VLCornerMaxXMaxY, rect.bottomRight() + QPointF(-r, -r), false, false },
        { VLCornerMinXMaxY, rect.bottomLeft() + QPointF(r, -r), true, false },
    };
    for (const auto &c : cs) {
        if (!(corners & c.bit))
            continue;
        const bool inCornerBox = (c.left ? p.x() < c.centre.x() : p.x() > c.centre.x())
            && (c.top ? p.y() < c.centre.y() : p.y() > c.centre.y());
        if (inCornerBox && std::hypot(p.x() - c.centre.x(), p.y() - c.centre.y()) > r)
            return false;
    }
    return true;
}

TEST(DrawingExtensions, roundedRectanglesRoundOnlyTheCornersAsked)
{
    const struct {
        const char *name;
        QRectF rect;
        qreal radius;
        int corners;
        qreal effective;
    } cases[] = {
        { "radius cut to half the shorter side", { 0, 0, 10, 40 }, 8, VLAllCorners, 5 },
        { "no corners is the plain rectangle", { 2, 3, 30, 20 }, 6, 0, 6 },
        { "only the corner at the origin", { 0, 0, 30, 20 }, 6, VLCornerMinXMinY, 6 },
        { "two corners", { 5, 5, 30, 20 }, 4, VLCornerMaxXMinY | VLCornerMinXMaxY, 4 },
        { "all corners", { 0, 0, 50, 30 }, 10, VLAllCorners, 10 },
    };
    for (const auto &c : cases) {
        const QPainterPath path = bezierPathWithRoundedRect(c.rect, c.radius, c.corners);
        EXPECT_EQ(path.boundingRect(), c.rect) << c.name;
        int mismatches = 0;
        for (qreal x = c.rect.left() + 0.25; x < c.rect.right(); x += 0.5) {
            for (qreal y = c.rect.top() + 0.25; y < c.rect.bottom(); y += 0.5) {
                const QPointF p(x, y);
                // Points right on the arc may fall either way.
                if (path.contains(p) != insideRounded(c.rect, c.effective, c.corners, p))
                    ++mismatches;
            }
        }
        EXPECT_LE(mismatches, 4) << c.name;
    }
}

TEST(DrawingExtensions, coloursFollowPerceivedBrightness)
{
    EXPECT_NEAR(perceivedBrightness(Qt::yellow), 225.93, 0.01);
    EXPECT_NEAR(perceivedBrightness(Qt::blue), 29.07, 0.01);
    const struct {
        const char *name;
        QColor color;
        QColor label;
    } cases[] = {
        { "yellow", Qt::yellow, Qt::black },
        { "blue", Qt::blue, Qt::white },
        { "white", Qt::white, Qt::black },
        { "black", Qt::black, Qt::white },
        { "invalid", QColor(), Qt::black },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(contrastingLabelColor(c.color), c.label) << c.name;
        EXPECT_EQ(contrastingBackgroundColor(c.color), c.label) << c.name;
    }

    const QColor whiteOverlay = overlayColor(Qt::white);
    EXPECT_NEAR(whiteOverlay.valueF(), 0.97, 0.005);
    EXPECT_EQ(whiteOverlay.hsvSaturationF(), 0);
    EXPECT_EQ(overlayColor(Qt::black).toRgb(), QColor(Qt::black));
    const QColor navy = QColor::fromHsvF(0.6, 0.8, 0.4, 0.5);
    const QColor navyOverlay = overlayColor(navy);
    EXPECT_NEAR(navyOverlay.hsvSaturationF(), 0.7, 0.005);
    EXPECT_NEAR(navyOverlay.valueF(), 0.4, 0.005);
    EXPECT_NEAR(navyOverlay.alphaF(), 0.5, 0.005);
    EXPECT_FALSE(overlayColor(QColor()).isValid());

    EXPECT_NEAR(lighterColor(navy).hsvSaturationF(), 0.7, 0.005);
    EXPECT_EQ(lighterColor(QColor::fromHsvF(0.1, 0.05, 0.5)).hsvSaturationF(), 0);
    EXPECT_NEAR(darkerColor(navy).valueF(), 0.4 * 0.97, 0.005);
}

TEST(DrawingExtensions, imagesDrawUprightInViewCoordinates)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    for (int x = 0; x < 4; ++x)
        image.setPixelColor(x, 0, Qt::red); // top row

    QImage target = canvas(20, 20);
    {
        QPainter painter(&target);
        drawFlippedInRect(painter, image, QRectF(4, 8, 8, 8));
        drawFlippedAtPoint(painter, image, QPointF(14, 0));
    }
    EXPECT_EQ(target.pixelColor(6, 8), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(6, 15), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(6, 7), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(15, 0), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(15, 3), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(15, 4), QColor(Qt::white));

    QImage faded = canvas(4, 4, Qt::black);
    {
        QPainter painter(&faded);
        QImage white = canvas(4, 4);
        drawFlippedInRect(painter, white, QRectF(0, 0, 4, 4), QPainter::CompositionMode_SourceOver, 0.5);
    }
    EXPECT_NEAR(faded.pixelColor(1, 1).red(), 128, 2);
}

TEST(DrawingExtensions, bitmapFormIsRgbaOfTheSizeInPoints)
{
    QImage image = canvas(8, 6, QColor(10, 20, 30));
    image.setPixelColor(0, 0, QColor(200, 100, 50, 255));
    const QImage bitmap = bitmapImageRepresentation(image);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(bitmap.size(), QSize(8, 6));
    EXPECT_EQ(bitmap.bytesPerLine(), 8 * 4);
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(200, 100, 50));
    EXPECT_EQ(bitmap.pixelColor(5, 5), QColor(10, 20, 30));

    QImage retina = canvas(2, 80);
    retina.setDevicePixelRatio(4); // 0.5 x 20 points
    EXPECT_TRUE(bitmapImageRepresentation(retina).isNull());
    retina.setDevicePixelRatio(2); // 1 x 40 points
    EXPECT_EQ(bitmapImageRepresentation(retina).size(), QSize(1, 40));
    EXPECT_TRUE(bitmapImageRepresentation(QImage()).isNull());
}

TEST(DrawingExtensions, encodesJpegAndPng)
{
    QImage image = canvas(32, 32);
    QPainter(&image).fillRect(0, 0, 16, 32, Qt::darkGreen);
    const QByteArray png = pngData(image);
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(png).pixelColor(2, 2), QColor(Qt::darkGreen));
    const QByteArray best = jpgData(image);
    const QByteArray small = jpgDataWithCompression(image, 0.1);
    EXPECT_TRUE(best.startsWith("\xff\xd8"));
    EXPECT_LT(small.size(), best.size());
}

TEST(DrawingExtensions, innerShadowFallsOnlyInsideThePath)
{
    QImage target = canvas(40, 40);
    const QPainterPath path = bezierPathWithRoundedRect(QRectF(10, 10, 20, 20), 0, 0);
    {
        QPainter painter(&target);
        fillWithInnerShadow(painter, path, VLShadow { Qt::black, QPointF(0, 4), 0 });
    }
    EXPECT_EQ(target.pixelColor(20, 11), QColor(Qt::black)); // cast by the top edge
    EXPECT_EQ(target.pixelColor(20, 25), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(20, 5), QColor(Qt::white)); // outside stays
    EXPECT_EQ(target.pixelColor(5, 20), QColor(Qt::white));

    QImage blurred = canvas(40, 40);
    {
        QPainter painter(&blurred);
        fillWithInnerShadow(painter, path, VLShadow { Qt::black, QPointF(0, 0), 6 });
    }
    const int edge = blurred.pixelColor(20, 10).red();
    const int middle = blurred.pixelColor(20, 20).red();
    EXPECT_LT(edge, middle);
    EXPECT_EQ(blurred.pixelColor(20, 5), QColor(Qt::white));
}

TEST(DrawingExtensions, insideStrokeStaysInsideThePath)
{
    const QRectF rect(10, 10, 20, 20);
    const QPainterPath path = bezierPathWithRoundedRect(rect, 0, 0);
    QImage target = canvas(40, 40);
    {
        QPainter painter(&target);
        painter.setPen(QPen(Qt::red, 2));
        strokeInside(painter, path);
    }
    EXPECT_EQ(target.pixelColor(20, 10), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(20, 11), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(20, 12), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(20, 9), QColor(Qt::white));

    QImage clipped = canvas(40, 40);
    {
        QPainter painter(&clipped);
        painter.setPen(QPen(Qt::red, 2));
        strokeInsideWithinRect(painter, path, QRectF(0, 0, 20, 40));
    }
    EXPECT_EQ(clipped.pixelColor(15, 10), QColor(Qt::red));
    EXPECT_EQ(clipped.pixelColor(25, 10), QColor(Qt::white));
}

TEST(DrawingExtensions, fileTypeIconsAreLookedUpOnce)
{
    EXPECT_TRUE(imageForFileType(QString()).isNull());
    const QIcon unknown = imageForFileType(QStringLiteral("no-such-type-xyz"));
    EXPECT_TRUE(unknown.isNull());
    EXPECT_EQ(imageForFileType(QStringLiteral("no-such-type-xyz")).cacheKey(), unknown.cacheKey());
}

TEST(DrawingExtensions, hardwareAddressOfTheFirstRealInterface)
{
    const struct {
        const char *name;
        QList<std::tuple<QString, QString, QString>> interfaces; // name, type, address
        QString address;
    } cases[] = {
        { "loopback and zero addresses skipped",
            { { "lo", "772", "00:00:00:00:00:00" }, { "dummy0", "1", "00:00:00:00:00:00" },
                { "eth1", "1", "0a:1b:2c:3d:4e:5f" }, { "eth0", "1", "de:ad:be:ef:00:01" } },
            "DE:AD:BE:EF:00:01" },
        { "loopback by type", { { "aaa", "772", "11:22:33:44:55:66" }, { "wlan0", "1", "f0:0d:00:00:00:02" } },
            "F0:0D:00:00:00:02" },
        { "addresses that are not six bytes", { { "ib0", "32", "80:00:00:48:fe:80:00:00:00:00:00:00" } }, "" },
        { "nothing but loopback", { { "lo", "772", "00:00:00:00:00:00" } }, "" },
        { "no interfaces", {}, "" },
    };
    for (const auto &c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const auto &[name, type, address] : c.interfaces) {
            QDir(root.path()).mkpath(name);
            QFile typeFile(root.filePath(name + "/type"));
            ASSERT_TRUE(typeFile.open(QIODevice::WriteOnly));
            typeFile.write(type.toLatin1() + "\n");
            QFile addressFile(root.filePath(name + "/address"));
            ASSERT_TRUE(addressFile.open(QIODevice::WriteOnly));
            addressFile.write(address.toLatin1() + "\n");
        }
        EXPECT_EQ(primaryMACAddress(root.path()), c.address) << c.name;
    }
    EXPECT_EQ(primaryMACAddress(QStringLiteral("/nonexistent/class/net")), QString());
    const QString real = primaryMACAddress();
    EXPECT_TRUE(real.isEmpty() || real.size() == 17) << real.toStdString();
}

} // namespace
