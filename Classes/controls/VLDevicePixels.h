// Lines on whole device pixels, so that outlines and rings stay sharp and
// keep one width at fractional scales (1.25, 1.5, 1.75).
#pragma once

#include <QtCore/QRectF>

class QPainter;

// A line of whole device pixels (at least one) drawn inside a rectangle: the
// rectangle its pen runs along and the pen's width, both in logical units.
struct VLDevicePixelLine {
    QRectF rect;
    qreal width;
};

// The line of about `logicalWidth` inside `rect`, its edges moved onto the
// device pixels of the painter's device.
VLDevicePixelLine VLDevicePixelLineInside(const QPainter *painter, const QRectF &rect, qreal logicalWidth);
