#include "VLTimelineFooterGlyphs.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

QPixmap VLTimelineFooterGlyphPixmap(VLTimelineFooterGlyph glyph, const QColor &color)
{
    const qreal ratio = 2;
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    switch (glyph) {
    case VLTimelineFooterGlyph::ZoomIn:
    case VLTimelineFooterGlyph::ZoomOut:
        painter.drawEllipse(QRectF(2, 2, 9, 9));
        painter.drawLine(QPointF(10, 10), QPointF(14, 14));
        painter.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
        if (glyph == VLTimelineFooterGlyph::ZoomIn)
            painter.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
        break;
    case VLTimelineFooterGlyph::Home: {
        QPainterPath house;
        house.moveTo(2, 8);
        house.lineTo(8, 2.5);
        house.lineTo(14, 8);
        house.moveTo(4, 6.5);
        house.lineTo(4, 13.5);
        house.lineTo(12, 13.5);
        house.lineTo(12, 6.5);
        painter.drawPath(house);
        break;
    }
    case VLTimelineFooterGlyph::Filter: {
        QPainterPath funnel;
        funnel.moveTo(2, 3);
        funnel.lineTo(14, 3);
        funnel.lineTo(9.5, 8.5);
        funnel.lineTo(9.5, 13.5);
        funnel.lineTo(6.5, 12);
        funnel.lineTo(6.5, 8.5);
        funnel.closeSubpath();
        painter.drawPath(funnel);
        break;
    }
    case VLTimelineFooterGlyph::Gear:
        painter.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        for (int i = 0; i < 8; ++i) {
            painter.save();
            painter.translate(8, 8);
            painter.rotate(45.0 * i);
            painter.drawLine(QPointF(0, -4.5), QPointF(0, -6.5));
            painter.restore();
        }
        break;
    }
    return pixmap;
}
