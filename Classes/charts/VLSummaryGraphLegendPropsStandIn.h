// The property popover of a summary graph, opened from the legend (double
// click, Edit, a graph just added): for now only the graph's title, set with
// undo when the field is left or Return is pressed. A usage graph, whose
// caption is its resource's, shows the caption. Stands in for the full
// summary-graph and resource-usage property popovers (series, unit, date
// range, source), which replace it.
#pragma once

#include <QtCore/QRectF>

#include <memory>

class QWidget;
class VLSummaryGraph;

class VLSummaryGraphPropsStandIn
{
public:
    // The shared popover, shown at the rectangle of the view for the graph.
    static void showRelativeToRect(const QRectF &rect, QWidget *view, VLSummaryGraph *graph);
    // Whether it is shown, and for which graph (none when closed).
    static bool isShown();
    static VLSummaryGraph *shownGraph();
    static void close();
    // The title field, for typing into it.
    static QWidget *titleField();
};
