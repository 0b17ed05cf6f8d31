#include "VLNetworkDrawing.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

namespace VLNetworkDrawing
{

QList<QPointF> linkRoute(const QRectF &predecessor, const QRectF &successor, double spacing, double boxHeight)
{
    const QPointF start(predecessor.x() + predecessor.width(), predecessor.y() + boxHeight / 2);
    const QPointF end(successor.x() - 1, successor.y() + boxHeight / 2);
    if (start.y() == end.y())
        return { start, end };
    const double bendX = start.x() + spacing / 2 - 1;
    return { start, QPointF(bendX, start.y()), QPointF(bendX, end.y()), end };
}

void drawLink(QPainter &painter, const QList<QPointF> &route, const QColor &color, double lineWidth, double arrowHead)
{
    if (route.size() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF(route));
    if (arrowHead > 0) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QPointF end = route.constLast();
        QPolygonF arrow;
        arrow << end << QPointF(end.x() - arrowHead, end.y() - arrowHead)
              << QPointF(end.x() - arrowHead, end.y() + arrowHead);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(arrow);
    }
    painter.restore();
}

void drawSummaryClosure(QPainter &painter, QPointF topLeft, double side, double lineWidth, bool expanded)
{
    const double x = topLeft.x();
    const double y = topLeft.y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath mark;
    mark.addRect(QRectF(x, y, side, side));
    mark.moveTo(x + 2, y + side / 2);
    mark.lineTo(x + side - 2, y + side / 2);
    if (!expanded) {
        mark.moveTo(x + side / 2, y + 2);
        mark.lineTo(x + side / 2, y + side - 2);
    }
    painter.drawPath(mark);
    painter.restore();
}

} // namespace VLNetworkDrawing
