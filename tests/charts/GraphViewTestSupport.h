// The summary-graph area below the Gantt chart of a real plan, offscreen, for
// the graph view's tests and its screenshot program: the chart's scroll view
// carries the graph view as its auxiliary view (as the content views host
// it), with a small legend beside it that lays out the same rows and keeps
// a selection, as the real legend does.
#pragma once

#include "BarViewTestSupport.h"
#include "VLGraphView.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineHeaderView.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <set>

// The legend's part as the graph view sees it: the graphs' rows from the
// top, the selection, room for more graphs while allowed, and a record of
// the clicks it was handed.
class GraphViewTestLegend : public QWidget, public VLGraphViewLegend
{
public:
    VLTimelineClientDisplayConfig *config = nullptr;
    std::set<qsizetype> selection;
    bool canAdd = true;
    int clicks = 0;
    int doubleClicks = 0;
    bool isDragging = false;
    QRectF dropRect;

    std::set<qsizetype> selectedRows() const override { return selection; }
    QRectF selectedRect() const override
    {
        QRectF united;
        for (const qsizetype row : selection)
            united = united.isNull() ? rectOfRow(row) : united.united(rectOfRow(row));
        return united;
    }
    QRectF rectOfRow(qsizetype row) const override
    {
        if (!config || row < 0 || row >= config->summaryGraphs().size())
            return QRectF();
        double y = 0;
        for (qsizetype i = 0; i < row; ++i)
            y += config->summaryGraphs().at(i)->lineHeight();
        return QRectF(0, y, width(), config->summaryGraphs().at(row)->lineHeight());
    }
    qsizetype rowUnderPoint(const QPointF &point) const override
    {
        for (qsizetype row = 0; config && row < config->summaryGraphs().size(); ++row) {
            const QRectF r = rectOfRow(row);
            if (point.y() >= r.top() && point.y() < r.bottom())
                return row;
        }
        return -1;
    }
    bool canAddMoreGraphs() const override { return canAdd; }
    QMenu *popupMenu() const override { return nullptr; }
    void graphViewMousePressed(QMouseEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            ++doubleClicks;
        else
            ++clicks;
        const qsizetype row = rowUnderPoint(event->position());
        if (row >= 0)
            selection = { row };
    }
    bool dragging() const override { return isDragging; }
    void setDragging(bool dragging) override { isDragging = dragging; }
    QRectF draggingRect() const override { return dropRect; }
    void setDraggingRect(const QRectF &rect) override { dropRect = rect; }
    QWidget *legendWidget() override { return this; }
};

// The Gantt chart of the plan with its summary-graph area shown.
struct GraphViewTestWindow : BarViewTestWindow {
    VLGraphView *graphs = nullptr;
    GraphViewTestLegend *legend = nullptr;
    VLTimelineClientDisplayConfig *timelineConfig = nullptr;

    GraphViewTestWindow()
    {
        makeBars = [this] {
            auto *chart = new VLBarView;
            timelineConfig = dynamic_cast<VLTimelineClientDisplayConfig *>(document.presentation().currentConfig());
            graphs = new VLGraphView(QRectF(0, 0, 800, 100), &document, timelineConfig);
            chart->setAuxView(graphs);
            return chart;
        };
    }

    bool openWithGraphs(const QString &path, QString *failure)
    {
        if (!openFile(path, VLTaskGanttViewName, failure))
            return false;
        legend = new GraphViewTestLegend;
        legend->config = timelineConfig;
        legend->resize(200, 100);
        graphs->setLegendView(legend);
        graphs->setTimelineView(bars->timelineView());
        return true;
    }

    // Shows the area at the configuration's height.
    void showArea()
    {
        timelineConfig->setSummaryGraphAreaVisible(true);
        chartScroll->showAuxViewWithNewHeight(timelineConfig->summaryGraphAreaHeight(), false);
        legend->resize(legend->width(), int(timelineConfig->summaryGraphAreaHeight()));
        graphs->viewDidShow();
        graphs->reloadData();
        QApplication::processEvents();
    }

    std::shared_ptr<VLSummaryGraph> addGraph(qint32 type)
    {
        auto graph = timelineConfig->addSummaryGraphOfType(type, timelineConfig->summaryGraphs().size());
        graphs->reloadData();
        return graph;
    }
};
