// The lines of the network diagram besides its boxes: the route and the
// arrowhead of a link, and the mark of a summary task that opens or closes
// it. The diagram on screen and its print draw them with these, each at its
// own line width and sizes.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

class QColor;
class QPainter;

namespace VLNetworkDrawing
{
// The link's route from the predecessor's right edge to the successor's
// left edge, both halfway down a box of the height: straight within a row,
// else bent half a spacing right of the predecessor.
QList<QPointF> linkRoute(const QRectF &predecessor, const QRectF &successor, double spacing, double boxHeight);
// The route without antialiasing, then, when arrowHead is above 0, a filled
// arrowhead of that half height at its end.
void drawLink(QPainter &painter, const QList<QPointF> &route, const QColor &color, double lineWidth, double arrowHead);
// A square of the side at the point, crossed by a bar, and by a second,
// upright bar while the summary is collapsed.
void drawSummaryClosure(QPainter &painter, QPointF topLeft, double side, double lineWidth, bool expanded);
} // namespace VLNetworkDrawing
