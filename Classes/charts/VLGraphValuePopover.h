// The value popover of the summary-graph area: when the pointer rests for a
// second on a period of a graph, a small dark popover shows what the graph
// holds for that period (a title naming the period, then one label and value
// per series; for a resource usage graph the resource's utilisation, its
// available working time and its work). While shown it follows the pointer
// from period to period and closes 10 seconds after the last move, or when
// the pointer leaves the graphs. One popover serves the whole application.
#pragma once

#include "VLDateTime.h"
#include "VLPopoverDelegate.h"
#include "VLTooltipPopover.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <memory>

class VLGraphView;
class VLSummaryGraph;
struct VLSummaryGraphTileValue;

// One line of the popover: label (the title for the first line) and value.
struct VLGraphValue {
    QString label;
    QString value;
    QRectF labelRect;
    QRectF valueRect;
};

class VLGraphValueView : public QWidget
{
public:
    explicit VLGraphValueView(QWidget *parent = nullptr);

    // Computes the lines for the graph at the date (none: empties the view),
    // their rectangles and the size the view needs. rect is the area under
    // the pointer in graph-view canvas coordinates (its vertical extent is
    // the graph's row).
    void showValuesOfSummaryGraph(VLSummaryGraph *graph, VLDateTime date, VLGraphView *graphView, quint64 column,
                                  const QRectF &rect);
    // The text of one value of a period and the number shown (markers as 0).
    QString labelForDetailValues(const VLSummaryGraphTileValue &tile, qint32 summaryType, const QString &detailName,
                                 double *floatValue) const;

    bool haveValues() const { return !m_values.isEmpty(); }
    const QList<VLGraphValue> &values() const { return m_values; }
    QSizeF newFrameSize() const { return m_newSize; }
    QRectF cellRect() const { return m_cellRect; }
    VLSummaryGraph *summaryGraph() const { return m_summaryGraph.lock().get(); }
    double fontHeight() const { return m_fontHeight; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layOutSeries(VLSummaryGraph &graph, VLDateTime date, const QRectF &rect);
    void layOutResource(VLSummaryGraph &graph, VLDateTime date);
    void placeLines(double top, double labelWidth, double valueWidth, double *height);

    QPointer<VLGraphView> m_graphView;
    std::weak_ptr<VLSummaryGraph> m_summaryGraph;
    QFont m_font;
    double m_fontHeight = 0;
    QSizeF m_newSize { 10, 10 };
    QRectF m_cellRect;
    QList<VLGraphValue> m_values;
};

class VLGraphValuePopover : public VLTooltipPopover, public VLPopoverDelegate
{
public:
    VLGraphValuePopover();
    static VLGraphValuePopover *sharedPopover();

    // Shows the values of the graph at the date beside rect (graph-view
    // canvas coordinates): after the display delay, or at once while shown.
    // No graph, or nothing to show, hides the popover.
    void showValuesOfSummaryGraph(VLSummaryGraph *graph, VLDateTime date, const QRectF &rect, VLGraphView *graphView,
                                  quint64 column);
    VLGraphValueView *graphValueView() const { return m_graphValueView; }
    QRectF currentDisplayRectInGraphView() const { return m_currentDisplayRect; }
    VLGraphView *graphView() const { return m_graphView; }
    // A graph view that goes away drops the popover that points at it
    // (nothing when no popover was made yet).
    static void graphViewWillGo(VLGraphView *graphView);

    void popoverDidClose(VLPopover *) override;

private:
    VLGraphValueView *m_graphValueView;
    QRectF m_currentDisplayRect;
    QPointer<VLGraphView> m_graphView;
};
