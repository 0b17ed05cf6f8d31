// The separator line that fades out towards both of its ends: grey 135 at the
// middle of the rectangle, transparent at its ends.
#pragma once

#include <QtGui/QColor>

class QPainter;
class QRectF;

class VLSeparatorGradient
{
public:
    static QColor color() { return QColor(135, 135, 135); }
    // Fills the rectangle radially from its centre; on a one-point-high
    // rectangle this is a line fading out towards its left and right ends.
    void drawInRect(QPainter &painter, const QRectF &rect) const;
};
