// How a summary graph is laid out along a timeline and painted, for the
// graph area beside the chart and for the printed pages alike. The graph's
// values and extremes are computed by the graph itself; this places its
// periods at the x its timeline gives and paints them. A layout is a table
// of its own, held by whoever drew with it, so that a print at another
// scale never moves the screen's tiles.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <functional>
#include <vector>

class QFont;
class QPainter;
class VLProject;
class VLSummaryGraph;
struct VLSummaryGraphTileValue;

// The value of a period for a summary type (0 summary .. 5 standard
// deviation); no-value markers and other types read as 0.
double VLSummaryGraphTileNumber(const VLSummaryGraphTileValue &tile, qint32 summaryType);
// A usage detail value as text by its detail name: work through the work
// formatter (the graph's resource's for resource graphs, the task's for task
// graphs and without a graph), cost through the plan's currency formatter;
// empty for other details.
QString VLSummaryGraphFormatValue(double value, const QString &detailName, VLProject *project,
    const VLSummaryGraph *graph);
// The width of one period on a timeline of the bottom unit and column width:
// a column (or a unit of a column of several), stretched to the graph's
// summary unit over the period's days.
double graphPeriodWidth(qint64 periodStart, qint64 periodFinish, qint32 bottomUnit, qint32 summaryUnit,
    quint64 tileFactor, double columnWidth);

// Where the timeline puts dates, and how large the graph is drawn.
struct VLSummaryGraphPlacement {
    // The x at which a period starting at the date begins.
    std::function<double(VLDateTime)> xForDate;
    double columnWidth = 0;
    quint64 tileFactor = 1;
    qint32 bottomUnit = 0;
    // Periods from this date on are not shown.
    VLDateTime timelineFinish = lastDate;
    // Periods are cut to the project's range (Gantt charts; not the usage
    // views), given as x.
    bool clipToProject = true;
    double projectStartX = 0;
    double projectFinishX = 0;
    // Fonts and heights are the screen's times this (the printed graphs are
    // two thirds of it).
    double sizeScale = 1;
    // Width of the ground and 100 % lines.
    double lineWidth = 1;
};

struct VLSummaryGraphTileRects {
    QRectF tile; // the period's extent at the baseline, null when not shown
    QRectF value; // its bar (or the point's column)
    QRectF label; // its value's text
};

struct VLSummaryGraphLayout {
    double fontHeight = 0;
    // The graph's baseline; a ground line is drawn there when it has one.
    double baseline = 0;
    bool hasGroundLine = false;
    double maxFloatValue = 0;
    double minFloatValue = 0;
    double maxBarHeight = 0;
    bool haveNegatives = false;
    bool haveLabels = false;
    quint64 barCount = 0;
    quint64 lineCount = 0;
    quint64 numberCount = 0;
    // Per series of the graph, in order: its periods and its line.
    struct Series {
        std::vector<VLSummaryGraphTileRects> tiles;
        QPainterPath line;
    };
    std::vector<Series> series;
};

// The label font of the graph at the scale, and the height of its line.
QFont VLSummaryGraphLabelFont(const VLSummaryGraph &graph, double sizeScale);
double VLSummaryGraphFontHeight(const QFont &font);

// Lays a task or resource graph's periods out in the row from top, lineHeight
// high.
VLSummaryGraphLayout VLSummaryGraphLayOut(const VLSummaryGraph &graph, const VLSummaryGraphPlacement &placement,
    double top, double lineHeight);

// The text of one period's value and the number it shows (markers as 0);
// empty for a period without value or not laid out.
QString VLSummaryGraphTileLabel(const VLSummaryGraphTileValue &tile, const VLSummaryGraphTileRects &rects,
    const VLSummaryGraph &graph, qint32 summaryType, const QString &detailName, VLProject *project,
    double *floatValue);

// Paints a task or resource graph laid out in the row; only what meets dirty.
void VLSummaryGraphDraw(QPainter &painter, const VLSummaryGraph &graph, const VLSummaryGraphLayout &layout,
    const QRectF &row, const QRectF &dirty, const VLSummaryGraphPlacement &placement, VLProject *project);

// The timeline columns a resource-usage graph is drawn over: one period a
// column, column c from xOfColumn(c), width wide.
struct VLSummaryGraphColumns {
    quint64 first = 0;
    quint64 end = 0; // past the last
    std::function<double(quint64)> xOfColumn;
    std::function<VLDateTime(quint64)> dateOfColumn;
    double width = 0;
};

// Paints a resource-usage graph in the row: each column's work against its
// capacity, the part above 100 % in the over-allocation colours when the
// peak is above 1. Answers the 100 % line's y (the row's bottom without one).
double VLSummaryGraphDrawResourceUsage(QPainter &painter, const VLSummaryGraph &graph, const QRectF &row,
    const VLSummaryGraphColumns &columns, const VLSummaryGraphPlacement &placement, VLProject *project);
