#include "VLDevicePixels.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

VLDevicePixelLine VLDevicePixelLineInside(const QPainter *painter, const QRectF &rect, qreal logicalWidth)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    const qreal ratio = device ? std::max<qreal>(1, device->devicePixelRatioF()) : 1;
    const auto snap = [ratio](qreal value) { return std::round(value * ratio) / ratio; };
    const qreal width = std::max<qreal>(1, std::round(logicalWidth * ratio)) / ratio;
    const QRectF snapped(QPointF(snap(rect.left()), snap(rect.top())), QPointF(snap(rect.right()), snap(rect.bottom())));
    return { snapped.adjusted(width / 2, width / 2, -width / 2, -width / 2), width };
}
