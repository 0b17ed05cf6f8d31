// One line of a chart's text (timeline labels, graph values and their
// popover), laid out in points as the tables lay out theirs, so that it is
// drawn as wide as it was measured.
#pragma once

#include <QtCore/Qt>

class QFont;
class QPainter;
class QRectF;
class QString;

// The line's width in points.
double VLChartTextWidth(const QString &text, const QFont &font);

// Draws the text on one line in the box: at its left, right or centre
// (Qt::AlignLeft, AlignRight, AlignHCenter), at its top or, with
// AlignVCenter, centred vertically. With onlyWhenItFits a text without room
// to spare (wider than the box less 2 points) is left out instead of
// running over its neighbours. Answers whether it drew.
bool VLChartDrawText(QPainter &painter, const QString &text, const QFont &font, const QRectF &box,
                     Qt::Alignment alignment, bool onlyWhenItFits);
