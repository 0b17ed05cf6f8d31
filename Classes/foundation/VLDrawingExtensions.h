// Drawing helpers: images drawn into the y-down coordinates of views and
// their bitmap, JPEG and PNG forms; colours derived by perceived brightness;
// rounded rectangles with a choice of corners, inner shadows and strokes that
// stay inside their path; the machine's hardware address.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "VLShadow.h"

class QIcon;
class QImage;

// Corners of bezierPathWithRoundedRect(), by their coordinates.
enum VLRectCorner {
    VLCornerMinXMaxY = 1,
    VLCornerMinXMinY = 2,
    VLCornerMaxXMaxY = 4,
    VLCornerMaxXMinY = 8,
    VLAllCorners = 15,
};


// The desktop icon of a file type (an extension such as "pdf", or a MIME type
// name), looked up once per type; a null icon for a null type or a type
// without one.
QIcon imageForFileType(const QString &fileType);

// The whole image upright in a rectangle, or with its top-left corner at a
// point, with a composition mode and an opacity.
void drawFlippedInRect(QPainter &painter, const QImage &image, const QRectF &rect,
    QPainter::CompositionMode operation = QPainter::CompositionMode_SourceOver, qreal fraction = 1.0);
void drawFlippedAtPoint(QPainter &painter, const QImage &image, const QPointF &point,
    QPainter::CompositionMode operation = QPainter::CompositionMode_SourceOver, qreal fraction = 1.0);

// A new 8-bit RGBA image of the image's size in points (truncated; null when
// a side is below one point) holding the image copied in at the origin.
QImage bitmapImageRepresentation(const QImage &image);
// Compression factor 0.0 (smallest) to 1.0 (best quality).
QByteArray jpgDataWithCompression(const QImage &image, qreal factor);
QByteArray jpgData(const QImage &image);
QByteArray pngData(const QImage &image);

// Perceived brightness (299 R + 587 G + 114 B) / 1000 on the 0-255 scale; a
// colour is light at 125 and above.
qreal perceivedBrightness(const QColor &color);
// Light colours get 97 % of their brightness, dark ones lose 0.1 of
// saturation. Invalid colours come back unchanged.
QColor overlayColor(const QColor &color);
// Black on light colours, white on dark ones; black for an invalid colour.
QColor contrastingLabelColor(const QColor &color);
QColor contrastingBackgroundColor(const QColor &color);
QColor lighterColor(const QColor &color);
QColor darkerColor(const QColor &color);

// The rectangle with the corners in the mask (VLRectCorner) rounded; the
// radius is cut to half the shorter side.
QPainterPath bezierPathWithRoundedRect(const QRectF &rect, qreal cornerRadius, int corners = VLAllCorners);
// Fills the inside of the path with the shadow that its own outline casts.
void fillWithInnerShadow(QPainter &painter, const QPainterPath &path, const VLShadow &shadow);
// Strokes the path with the painter's pen so that the whole line lies inside
// it, clipped further to the rectangle when that is not empty.
void strokeInsideWithinRect(QPainter &painter, const QPainterPath &path, const QRectF &rect);
void strokeInside(QPainter &painter, const QPainterPath &path);

// The hardware address of the first network interface, by name, that is not
// a loopback and has a non-zero six-byte address, as "%02X:...:%02X"; the
// empty text when there is none. The directory is sysfs's class/net.
QString primaryMACAddress();
QString primaryMACAddress(const QString &networkClassDirectory);
