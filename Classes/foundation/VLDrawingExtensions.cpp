#include "VLDrawingExtensions.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMimeDatabase>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>

#include <cmath>

QIcon imageForFileType(const QString &fileType)
{
    // GUI thread only, like every icon lookup; a type without an icon is
    // remembered as a null icon so that it is not looked up again.
    static QHash<QString, QIcon> cache;
    if (fileType.isEmpty())
        return QIcon();
    const auto cached = cache.constFind(fileType);
    if (cached != cache.cend())
        return *cached;

    const QMimeDatabase database;
    QMimeType type = database.mimeTypeForName(fileType);
    if (!type.isValid() || type.isDefault())
        type = database.mimeTypeForFile(QStringLiteral("file.") + fileType, QMimeDatabase::MatchExtension);
    QIcon icon;
    if (type.isValid() && !type.isDefault()) {
        icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(type.genericIconName());
    }
    cache.insert(fileType, icon);
    return icon;
}

void drawFlippedInRect(
    QPainter &painter, const QImage &image, const QRectF &rect, QPainter::CompositionMode operation, qreal fraction)
{
    painter.save();
    painter.setCompositionMode(operation);
    painter.setOpacity(fraction);
    painter.drawImage(rect, image);
    painter.restore();
}

void drawFlippedAtPoint(
    QPainter &painter, const QImage &image, const QPointF &point, QPainter::CompositionMode operation, qreal fraction)
{
    drawFlippedInRect(painter, image, QRectF(point, image.deviceIndependentSize()), operation, fraction);
}

QImage bitmapImageRepresentation(const QImage &image)
{
    const QSizeF points = image.deviceIndependentSize();
    const int width = int(points.width());
    const int height = int(points.height());
    if (image.isNull() || width < 1 || height < 1)
        return QImage();
    QImage bitmap(width, height, QImage::Format_RGBA8888);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    drawFlippedInRect(painter, image, QRectF(0, 0, points.width(), points.height()), QPainter::CompositionMode_Source);
    return bitmap;
}

namespace
{

QByteArray encodedImage(const QImage &image, const char *format, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return QByteArray();
    return data;
}

bool isLight(const QColor &color)
{
    return perceivedBrightness(color) >= 125;
}

QColor withHsv(const QColor &color, qreal saturation, qreal value)
{
    const QColor hsv = color.toHsv();
    return QColor::fromHsvF(hsv.hsvHueF(), qBound(0.0, saturation, 1.0), qBound(0.0, value, 1.0), hsv.alphaF());
}

} // namespace

QByteArray jpgDataWithCompression(const QImage &image, qreal factor)
{
    return encodedImage(image, "jpeg", qRound(qBound(0.0, factor, 1.0) * 100));
}

QByteArray jpgData(const QImage &image)
{
    return jpgDataWithCompression(image, 1.0);
}

QByteArray pngData(const QImage &image)
{
    return encodedImage(image, "png", -1);
}

qreal perceivedBrightness(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return (299 * rgb.redF() * 255 + 587 * rgb.greenF() * 255 + 114 * rgb.blueF() * 255) / 1000;
}

QColor overlayColor(const QColor &color)
{
    if (!color.isValid())
        return color;
    const QColor hsv = color.toHsv();
    if (isLight(color))
        return withHsv(color, hsv.hsvSaturationF(), hsv.valueF() * 0.97);
    return withHsv(color, hsv.hsvSaturationF() - 0.1, hsv.valueF());
}

QColor contrastingLabelColor(const QColor &color)
{
    if (!color.isValid())
        return Qt::black;
    return isLight(color) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor contrastingBackgroundColor(const QColor &color)
{
    return contrastingLabelColor(color);
}

QColor lighterColor(const QColor &color)
{
    if (!color.isValid())
        return color;
    const QColor hsv = color.toHsv();
    return withHsv(color, hsv.hsvSaturationF() - 0.1, hsv.valueF());
}

QColor darkerColor(const QColor &color)
{
    if (!color.isValid())
        return color;
    const QColor hsv = color.toHsv();
    return withHsv(color, hsv.hsvSaturationF(), hsv.valueF() * 0.97);
}

QPainterPath bezierPathWithRoundedRect(const QRectF &rect, qreal cornerRadius, int corners)
{
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    const qreal r = qMax<qreal>(0, qMin(cornerRadius, qMin(w, h) / 2));

    QPainterPath path;
    auto joinTo = [&path](const QPointF &point) {
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    };
    // Angles run from the x axis towards the y axis, in degrees; Qt measures
    // the other way round, hence the negated angles.
    auto corner = [&](int bit, qreal cx, qreal cy, qreal fromAngle, const QPointF &cornerPoint) {
        if (!(corners & bit) || r <= 0) {
            joinTo(cornerPoint);
            return;
        }
        const qreal radians = qDegreesToRadians(fromAngle);
        joinTo(QPointF(cx + r * std::cos(radians), cy + r * std::sin(radians)));
        path.arcTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), -fromAngle, -90);
    };
    corner(VLCornerMinXMinY, x + r, y + r, 180, QPointF(x, y));
    corner(VLCornerMaxXMinY, x + w - r, y + r, 270, QPointF(x + w, y));
    corner(VLCornerMaxXMaxY, x + w - r, y + h - r, 0, QPointF(x + w, y + h));
    corner(VLCornerMinXMaxY, x + r, y + h - r, 90, QPointF(x, y + h));
    path.closeSubpath();
    return path;
}

namespace
{

// One horizontal and one vertical box-blur pass over premultiplied pixels.
void boxBlur(QImage &image, int radius)
{
    const int width = image.width();
    const int height = image.height();
    QList<quint32> line;
    auto blurLine = [radius, &line](quint32 *pixels, int count, int stride) {
        line.resize(count);
        for (int i = 0; i < count; ++i)
            line[i] = pixels[i * stride];
        for (int i = 0; i < count; ++i) {
            int sums[4] = {};
            int taken = 0;
            for (int k = qMax(0, i - radius); k <= qMin(count - 1, i + radius); ++k, ++taken) {
                for (int c = 0; c < 4; ++c)
                    sums[c] += (line[k] >> (8 * c)) & 0xFF;
            }
            quint32 value = 0;
            for (int c = 0; c < 4; ++c)
                value |= quint32(sums[c] / taken) << (8 * c);
            pixels[i * stride] = value;
        }
    };
    auto *bits = reinterpret_cast<quint32 *>(image.bits());
    const int stride = int(image.bytesPerLine() / 4);
    for (int row = 0; row < height; ++row)
        blurLine(bits + row * stride, width, 1);
    for (int column = 0; column < width; ++column)
        blurLine(bits + column, height, stride);
}

} // namespace

void fillWithInnerShadow(QPainter &painter, const QPainterPath &path, const VLShadow &shadow)
{
    const qreal marginX = std::abs(shadow.offset.x()) + shadow.blurRadius;
    const qreal marginY = std::abs(shadow.offset.y()) + shadow.blurRadius;
    const QRectF area = path.boundingRect().adjusted(-marginX, -marginY, marginX, marginY);
    if (area.isEmpty())
        return;

    // The shadow is painted into an image of the area: everything outside the
    // path, moved by the offset and blurred, then clipped to the path so that
    // only the part falling inside shows.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage shade((area.size() * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    shade.setDevicePixelRatio(scale);
    shade.fill(Qt::transparent);
    {
        QPainter shadePainter(&shade);
        shadePainter.setRenderHint(QPainter::Antialiasing);
        shadePainter.translate(-area.topLeft() + shadow.offset);
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(area.adjusted(-marginX, -marginY, marginX, marginY));
        outside.addPath(path);
        shadePainter.fillPath(outside, shadow.color);
    }
    const int radius = int(std::lround(shadow.blurRadius * scale / 2));
    if (radius > 0) {
        // Three box passes come close to a Gaussian blur.
        for (int pass = 0; pass < 3; ++pass)
            boxBlur(shade, radius);
    }

    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    painter.drawImage(area.topLeft(), shade);
    painter.restore();
}

void strokeInsideWithinRect(QPainter &painter, const QPainterPath &path, const QRectF &rect)
{
    painter.save();
    // Half of a line lies outside its path: twice the width, clipped to the
    // path, leaves a line of the original width inside it.
    QPen pen = painter.pen();
    pen.setWidthF(pen.widthF() * 2);
    painter.setClipPath(path, Qt::ReplaceClip);
    if (rect.width() > 0 && rect.height() > 0)
        painter.setClipRect(rect, Qt::IntersectClip);
    painter.strokePath(path, pen);
    painter.restore();
}

void strokeInside(QPainter &painter, const QPainterPath &path)
{
    strokeInsideWithinRect(painter, path, QRectF());
}

QString primaryMACAddress()
{
    return primaryMACAddress(QStringLiteral("/sys/class/net"));
}

QString primaryMACAddress(const QString &networkClassDirectory)
{
    constexpr int loopbackType = 772; // ARPHRD_LOOPBACK
    const QDir directory(networkClassDirectory);
    const QStringList interfaces
        = directory.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &name : interfaces) {
        QFile typeFile(directory.filePath(name + QStringLiteral("/type")));
        if (typeFile.open(QIODevice::ReadOnly) && typeFile.readAll().trimmed().toInt() == loopbackType)
            continue;
        QFile addressFile(directory.filePath(name + QStringLiteral("/address")));
        if (!addressFile.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> parts = addressFile.readAll().trimmed().split(':');
        if (parts.size() != 6)
            continue;
        QStringList bytes;
        bool valid = true;
        bool zero = true;
        for (const QByteArray &part : parts) {
            bool ok = false;
            const uint value = part.toUInt(&ok, 16);
            valid = valid && ok && part.size() <= 2;
            zero = zero && value == 0;
            bytes << QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
        }
        if (valid && !zero)
            return bytes.join(QLatin1Char(':'));
    }
    return QString();
}
