#include "VLGridDrawingSupport.h"

#include <QtGui/QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

// A line of the path in device pixels: the pixel rows or columns it covers.
// Answers false for a slanted segment or a transformation that turns or
// shears, which the snapping cannot express.
bool VLGridDrawingSnappedRect(const QTransform &toDevice, const QPointF &from, const QPointF &to, int thickness,
    QRect *pixels)
{
    const QPointF a = toDevice.map(from);
    const QPointF b = toDevice.map(to);
    if (a.x() == b.x()) {
        // Vertical: covers [x, x + 1) across, and the rows [top - 1, bottom).
        const int x = int(std::lround(a.x()));
        const int top = int(std::lround(std::min(a.y(), b.y()))) - thickness;
        const int bottom = int(std::lround(std::max(a.y(), b.y())));
        *pixels = QRect(x, top, thickness, std::max(thickness, bottom - top));
        return true;
    }
    if (a.y() == b.y()) {
        // Horizontal: covers [y - 1, y) down, and the columns [left, right + 1).
        const int y = int(std::lround(a.y()));
        const int left = int(std::lround(std::min(a.x(), b.x())));
        const int right = int(std::lround(std::max(a.x(), b.x()))) + thickness;
        *pixels = QRect(left, y - thickness, std::max(thickness, right - left), thickness);
        return true;
    }
    return false;
}

} // namespace

void VLGridDrawingStroke(QPainter &painter, const QPainterPath &path, const QColor &color)
{
    if (path.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QTransform toDevice = painter.deviceTransform();
    const bool snaps = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0;
    // One point, in whole device pixels.
    const int thickness = snaps ? std::max(1, int(std::floor(std::min(toDevice.m11(), toDevice.m22()) + 1e-6))) : 1;
    QPainterPath rest;
    if (snaps) {
        const QTransform toLogical = toDevice.inverted();
        QPointF previous;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            const QPointF point(element.x, element.y);
            if (element.isLineTo()) {
                QRect pixels;
                if (VLGridDrawingSnappedRect(toDevice, previous, point, thickness, &pixels)) {
                    // Edges on whole device pixels fill exactly those pixels.
                    painter.fillRect(toLogical.mapRect(QRectF(pixels)), color);
                } else {
                    rest.moveTo(previous);
                    rest.lineTo(point);
                }
            } else if (!element.isMoveTo()) {
                // Curves are not lines of the grid; they keep the pen.
                rest = path;
                break;
            }
            previous = point;
        }
    } else {
        rest = path;
    }
    if (!rest.isEmpty()) {
        painter.translate(0.5, -0.5);
        QPen pen(color, 1);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rest);
    }
    painter.restore();
}
