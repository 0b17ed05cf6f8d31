// The timescale's drawing on any painter in a geometry's canvas coordinates,
// shared by the timeline header, the Gantt chart and the print views: the
// tiers with their labels and separators, the columns of non-working time
// and the columns' grid lines.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QtGlobal>
#include <QtGui/QPainterPath>

class QPainter;
class VLTimelineGeometry;

// The tiers of the part r of the canvas. Labels of units that begin left of
// visibleLeft stick to it; with shadeOutsideCustomRange the parts outside a
// custom range are shaded and the tiers drawn inside it only.
void VLTimelineDrawTiers(QPainter &painter, const VLTimelineGeometry &timeline, const QRectF &r, double visibleLeft,
    bool shadeOutsideCustomRange);
// The columns of the part rect whose day is not worked on the project
// calendar, rect's height high, when the configuration shades non-working
// time on a day, hour or minute scale without tiling; at most maxColumns.
QPainterPath VLTimelineWorkfreePath(const VLTimelineGeometry &timeline, const QRectF &rect, qint64 maxColumns);
// A line at the right edge of every column in the part rect.
QPainterPath VLTimelineColumnLines(const VLTimelineGeometry &timeline, const QRectF &rect);
