#include "VLSeparatorGradient.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

void VLSeparatorGradient::drawInRect(QPainter &painter, const QRectF &rect) const
{
    if (rect.isEmpty())
        return;
    const qreal radius = std::hypot(rect.width(), rect.height()) / 2;
    QRadialGradient gradient(rect.center(), radius);
    QColor end = color();
    end.setAlpha(0);
    gradient.setColorAt(0, color());
    gradient.setColorAt(1, end);
    painter.fillRect(rect, gradient);
}
