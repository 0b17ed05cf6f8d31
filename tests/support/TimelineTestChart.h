// A chart under a timeline header, as the Gantt bar view holds one: a
// virtual canvas as wide as the timeline in a VLScrollView, with the header
// in the scroll view's header clip view. It draws the columns' grid lines
// and records what the header tells it.
#pragma once

#include "VLClipView.h"
#include "VLScrollView.h"
#include "VLScrollViewDocumentView.h"
#include "VLTimelineHeaderView.h"
#include "VLVirtualCanvasView.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QWidget>

#include <cmath>

class TimelineTestChart : public QWidget,
                          public VLVirtualCanvasView,
                          public VLScrollViewDocumentView,
                          public VLTimelineParentView
{
public:
    static constexpr double canvasHeight = 240;

    TimelineTestChart()
        : header(new VLTimelineHeaderView(this))
    {
    }
    ~TimelineTestChart() override
    {
        if (header)
            header->setParentView(nullptr);
    }

    // The scroll view's header clip view owns the header.
    QPointer<VLTimelineHeaderView> header;
    double canvasWidth = 0;
    int timescaleChanges = 0;
    int heightChanges = 0;
    QPointF origin;

    QSizeF canvasSize() const override { return QSizeF(canvasWidth, canvasHeight); }
    void setCanvasOrigin(const QPointF &point) override
    {
        origin = point;
        update();
    }
    QPointF canvasOrigin() const override { return origin; }

    QWidget *vlCornerView() const override { return nullptr; }
    QWidget *vlHeaderView() const override { return header; }
    QWidget *indikatorView() const override { return nullptr; }
    QWidget *auxView() const override { return nullptr; }
    QWidget *auxCornerView() const override { return nullptr; }

    void timelineWidthDidChange(double newWidth) override
    {
        canvasWidth = newWidth;
        VLClipView::canvasSizeDidChange(this);
    }
    void timescaleDidChange() override
    {
        ++timescaleChanges;
        update();
    }
    void timelineHeightDidChange() override { ++heightChanges; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        const VLTimelineGeometry &geometry = header->geometry();
        const double columnWidth = geometry.columnWidth();
        if (columnWidth <= 0)
            return;
        // The column boundaries, one point left of each as the header draws them.
        const double left = origin.x();
        for (double x = std::floor(left / columnWidth) * columnWidth; x - left <= width(); x += columnWidth)
            painter.fillRect(QRectF(x - 1 - left, 0, 1, height()), QColor(0xe4, 0xe4, 0xe4));
    }
};

// The chart and its header in a scroll view of the size, both scroll bars on.
struct TimelineTestChartView {
    VLScrollView scrollView;
    TimelineTestChart *chart = new TimelineTestChart;

    explicit TimelineTestChartView(const QSize &size = QSize(760, 260))
    {
        scrollView.setHasHorizontalScroller(true);
        scrollView.setHasVerticalScroller(true);
        scrollView.resize(size);
        scrollView.setDocumentView(chart);
    }
    VLTimelineHeaderView *header() const { return chart->header; }
};
