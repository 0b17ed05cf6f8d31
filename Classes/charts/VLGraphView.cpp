// The graph view's set-up, notifications, row layout, tile layout, value
// texts and selection outline. Drawing is in VLGraphViewDrawing.cpp, the
// mouse and drops in VLGraphViewMouse.cpp.
#include "VLGraphView.h"

#include "VLAssignment.h"
#include "VLCellStyle.h"
#include "VLClipView.h"
#include "VLColumnDescription.h"
#include "VLCurrentLibraryResource.h"
#include "VLDocument.h"
#include "VLGraphValuePopover.h"
#include "VLICUNumberFormat.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLStyleKeys.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphDrawing.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"
#include "VLTimelineHeaderView.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Set-up

VLGraphView::VLGraphView(const QRectF &frame, VLDocument *document, VLTimelineClientDisplayConfig *config,
                         QWidget *parent)
    : VLPresevingContentView(parent)
    , m_document(document)
    , m_displayConfig(config)
{
    setGeometry(frame.toAlignedRect());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    m_fontHeight = VLSummaryGraphFontHeight(smallSystemFont());
    m_selectionPath.setFillRule(Qt::WindingFill);
    m_cornerView = new VLAuxGraphCornerView;
    m_cornerView->setGeometry(0, 0, 50, 100);
    m_cornerView->setGraphView(this);
    observeDocument();
}

VLGraphView::~VLGraphView()
{
    stopObserving();
    VLGraphValuePopover::graphViewWillGo(this);
    // The corner lives in the scroll view once shown; otherwise it is ours.
    if (m_cornerView && !m_cornerView->parent())
        delete m_cornerView;
    else if (m_cornerView)
        m_cornerView->setGraphView(nullptr);
    m_legendView = nullptr;
    m_displayConfig = nullptr;
    m_document = nullptr;
}

VLProject *VLGraphView::project() const
{
    return m_document ? m_document->project() : nullptr;
}

void VLGraphView::setDocument(VLDocument *document)
{
    if (document == m_document)
        return;
    stopObserving();
    m_document = document;
    observeDocument();
}

void VLGraphView::setDisplayConfig(VLTimelineClientDisplayConfig *config)
{
    m_displayConfig = config;
}

VLTimelineHeaderView *VLGraphView::timelineView() const
{
    return m_timelineView;
}

void VLGraphView::setTimelineView(VLTimelineHeaderView *header)
{
    m_timelineView = header;
    VLClipView::canvasSizeDidChange(this);
    updateRowRects();
}

void VLGraphView::setLegendView(VLGraphViewLegend *legend)
{
    m_legendView = legend;
    updateSelectionPath();
}

void VLGraphView::setDrawProjectRange(bool draws)
{
    m_drawProjectRange = draws;
}

VLScrollView *VLGraphView::enclosingScrollView() const
{
    return VLScrollView::enclosing(this);
}

const VLTimelineGeometry *VLGraphView::geometry() const
{
    return m_timelineView ? &m_timelineView->geometry() : nullptr;
}

QWidget *VLGraphView::auxCornerView() const
{
    return m_cornerView;
}

void VLGraphView::observeDocument()
{
    if (!m_document)
        return;
    VLNotificationCenter::defaultCenter().addObserver(
        VLSummaryLabelStyleDidChangedNotification, m_document, [this](const VLNotification &) { labelStyleDidChange(); },
        this);
    if (m_isAuxAreaVisible) {
        VLNotificationCenter::defaultCenter().addObserver(
            VLCurrentLibraryResourceDidChangeNotification, m_document,
            [this](const VLNotification &notification) {
                onLibraryResourceDidChange(VLCurrentLibraryResourceOf(notification));
            },
            this);
    }
}

void VLGraphView::stopObserving()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

void VLGraphView::viewDidShow()
{
    if (m_isAuxAreaVisible)
        return;
    m_isAuxAreaVisible = true;
    stopObserving();
    observeDocument();
}

void VLGraphView::viewDidHide()
{
    if (!m_isAuxAreaVisible)
        return;
    m_isAuxAreaVisible = false;
    resetPointerState();
    hideValuePopover();
    stopObserving();
    observeDocument();
}

void VLGraphView::labelStyleDidChange()
{
    if (!m_displayConfig)
        return;
    const bool notify = m_displayConfig->notify();
    m_displayConfig->setNotify(false);
    for (const auto &graph : m_displayConfig->summaryGraphs())
        graph->titleOrLabelFontDidChange();
    m_displayConfig->setNotify(notify);
    const double area = m_displayConfig->summaryGraphAreaHeight();
    if (area != double(height()) && m_displayConfig->summaryGraphAreaVisible()) {
        if (m_legendView && m_legendView->legendWidget())
            m_legendView->legendWidget()->resize(m_legendView->legendWidget()->width(), int(area));
        if (auto *scrollView = enclosingScrollView())
            scrollView->setAuxAreaHeight(area);
    }
    updateRowRects();
    update();
}

void VLGraphView::onLibraryResourceDidChange(VLResource *resource)
{
    if (!m_isAuxAreaVisible || !m_displayConfig || !window() || !parentWidget())
        return;
    m_displayConfig->setCurrentAutoResource(resource);
    update();
    if (m_legendView && m_legendView->legendWidget())
        m_legendView->legendWidget()->update();
}

void VLGraphView::reloadData()
{
    updateRowRects();
    update();
    if (m_cornerView)
        m_cornerView->update();
}

// ---------------------------------------------------------------------------
// Canvas

QSizeF VLGraphView::canvasSize() const
{
    const VLTimelineGeometry *timeline = geometry();
    const double width = std::max(timeline ? timeline->frameWidth() : 0.0, double(this->width()));
    return QSizeF(width, double(height()));
}

void VLGraphView::setCanvasOrigin(const QPointF &origin)
{
    // The area scrolls only along the timeline.
    const QPointF horizontal(origin.x(), 0);
    if (horizontal == m_canvasOrigin)
        return;
    resetPointerState();
    hideValuePopover();
    m_canvasOrigin = horizontal;
    update();
}

void VLGraphView::updateCanvasRect(const QRectF &canvasRect)
{
    const QRectF widgetRect = canvasRect.translated(-m_canvasOrigin).intersected(QRectF(rect()));
    if (!widgetRect.isEmpty())
        update(widgetRect.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void VLGraphView::setFrameSize(const QSize &size)
{
    VLPresevingContentView::setFrameSize(size);
}

void VLGraphView::resizeEvent(QResizeEvent *event)
{
    VLPresevingContentView::resizeEvent(event);
    updateRowRects();
    if (m_cornerView)
        m_cornerView->update();
}

// ---------------------------------------------------------------------------
// Rows

void VLGraphView::updateRowRects()
{
    if (!m_displayConfig)
        return;
    const double width = canvasSize().width();
    double y = 0;
    for (const auto &graph : m_displayConfig->summaryGraphs()) {
        graph->graphRect = QRectF(0, y, width, graph->lineHeight());
        graph->graphTrackingRect = QRectF(0, y - 1, width, trackingBandHeight);
        y += graph->lineHeight();
    }
    if (m_timelineView) {
        updateRectsAndLinePaths();
        updateSelectionPath();
        m_layoutSignature = layoutSignature();
    }
}

QByteArray VLGraphView::layoutSignature() const
{
    const VLTimelineGeometry *timeline = geometry();
    VLProject *plan = project();
    if (!timeline || !plan || !m_displayConfig)
        return QByteArray();
    QByteArray signature;
    const auto add = [&signature](auto value) {
        signature.append(reinterpret_cast<const char *>(&value), sizeof(value));
    };
    add(timeline->columnWidth());
    add(timeline->columnCount());
    add(timeline->rangeBegin());
    add(timeline->tileFactor());
    add(timeline->bottomUnit());
    add(timeline->frameWidth());
    add(plan->effectivStartDate());
    add(plan->effectivFinishDate());
    add(m_displayConfig->timelineFinishDate());
    add(m_drawProjectRange);
    add(double(height()));
    for (const auto &graph : m_displayConfig->summaryGraphs()) {
        add(quintptr(graph.get()));
        add(graph->lineHeight());
        add(graph->detailValuesCount());
        for (const auto &series : graph->values()) {
            add(quintptr(series.get()));
            add(series->displayType());
            add(series->numberOfValues());
            // A refill of the tiles clears their rectangles.
            if (series->numberOfValues() > 0)
                add(series->values().front().tileRect.isNull());
        }
    }
    return signature;
}

void VLGraphView::updateLayoutIfNeeded()
{
    if (!m_timelineView)
        return;
    if (layoutSignature() != m_layoutSignature)
        updateRowRects();
}

std::set<qsizetype> VLGraphView::selectedRows() const
{
    return m_legendView ? m_legendView->selectedRows() : std::set<qsizetype>();
}

QRectF VLGraphView::selectedRect() const
{
    if (!m_legendView)
        return QRectF();
    QRectF rect = m_legendView->selectedRect();
    if (rect.isNull())
        return rect;
    rect.setX(0);
    rect.setWidth(canvasSize().width());
    return rect;
}

QRectF VLGraphView::rectOfRow(qsizetype row) const
{
    if (!m_displayConfig || row < 0 || row >= m_displayConfig->summaryGraphs().size())
        return QRectF();
    return m_displayConfig->summaryGraphs().at(row)->graphRect;
}

qsizetype VLGraphView::graphIndexAtY(const QPointF &point, QRectF VLSummaryGraph::*rect) const
{
    if (!m_displayConfig || point.y() < 0 || point.y() > height())
        return noRow;
    const auto &graphs = m_displayConfig->summaryGraphs();
    for (qsizetype i = 0; i < graphs.size(); ++i) {
        const QRectF &r = (*graphs.at(i)).*rect;
        if (point.y() >= r.top() && point.y() < r.bottom())
            return i;
    }
    return noRow;
}

qsizetype VLGraphView::rowUnderPoint(const QPointF &point) const
{
    return graphIndexAtY(point, &VLSummaryGraph::graphRect);
}

qsizetype VLGraphView::trackingGraphIndexForPoint(const QPointF &point) const
{
    return graphIndexAtY(point, &VLSummaryGraph::graphTrackingRect);
}

void VLGraphView::legendViewSelectionChanged(const QRectF &previousBand)
{
    selectionMoved(QRectF(0, previousBand.y(), canvasSize().width(), previousBand.height()));
}

void VLGraphView::selectionMoved(const QRectF &previousRect)
{
    updateSelectionPath();
    // Whole strips: the outline runs across the view.
    const auto strip = [this](const QRectF &r) { return QRectF(0, r.y() - 2, width(), r.height() + 4); };
    if (!previousRect.isNull())
        update(strip(previousRect).toAlignedRect());
    const QRectF selected = selectedRect();
    if (!selected.isNull())
        update(strip(selected).toAlignedRect());
    if (m_cornerView)
        m_cornerView->update();
}

void VLGraphView::updateSelectionPath()
{
    m_selectionPath = QPainterPath();
    if (!m_legendView)
        return;
    const std::set<qsizetype> rows = m_legendView->selectedRows();
    if (rows.empty())
        return;
    const double width = canvasSize().width();
    const auto horizontal = [this, width](double y, bool leftToRight) {
        m_selectionPath.moveTo(leftToRight ? 0 : width, y);
        m_selectionPath.lineTo(leftToRight ? width : 0, y);
    };
    if (rows.size() == 1) {
        const QRectF r = rectOfRow(*rows.begin());
        horizontal(r.top() + 1, true);
        horizontal(r.top() + r.height(), false);
        return;
    }
    // One line at the top of each run of consecutive rows and one at its
    // bottom; the outline has no sides (it goes on in the legend).
    const qsizetype first = *rows.begin();
    const qsizetype last = *rows.rbegin();
    for (qsizetype row = first; row <= last; ++row) {
        if (!rows.count(row))
            continue;
        const QRectF r = m_legendView->rectOfRow(row);
        if (!rows.count(row - 1))
            horizontal(r.top() + 1, true);
        if (!rows.count(row + 1))
            horizontal(r.top() + r.height(), false);
    }
}

// ---------------------------------------------------------------------------
// Tiles

VLSummaryGraphPlacement VLGraphView::placement() const
{
    VLSummaryGraphPlacement placement;
    const VLTimelineGeometry *timeline = geometry();
    VLProject *plan = project();
    if (!timeline || !plan || !m_displayConfig)
        return placement;
    placement.xForDate = [timeline](VLDateTime date) { return timeline->posForDate(date) - 1; };
    placement.columnWidth = timeline->columnWidth();
    placement.tileFactor = timeline->tileFactor();
    placement.bottomUnit = timeline->bottomUnit();
    placement.timelineFinish = m_displayConfig->timelineFinishDate();
    placement.clipToProject = m_drawProjectRange;
    placement.projectStartX = timeline->posForDate(plan->effectivStartDate()) - 1;
    placement.projectFinishX = timeline->posForDate(plan->effectivFinishDate()) - 1;
    return placement;
}

void VLGraphView::applyLabelStyle(const VLSummaryGraph &graph)
{
    m_fontHeight = VLSummaryGraphFontHeight(VLSummaryGraphLabelFont(graph, 1));
}

void VLGraphView::updateRectsAndLinePaths()
{
    m_layouts.clear();
    if (!geometry() || !m_displayConfig || !project())
        return;
    const VLSummaryGraphPlacement where = placement();
    double y = 0;
    for (const auto &graphPtr : m_displayConfig->summaryGraphs()) {
        VLSummaryGraph &graph = *graphPtr;
        applyLabelStyle(graph);
        const qint32 type = graph.summaryGraphType();
        if (type != VLSummaryGraph::TaskGraph && type != VLSummaryGraph::ResourceGraph) {
            m_layouts.emplace_back();
            y += graph.lineHeight();
            continue;
        }
        m_layouts.push_back(VLSummaryGraphLayOut(graph, where, y, graph.lineHeight()));
        const VLSummaryGraphLayout &layout = m_layouts.back();
        // The graph and its periods keep where the screen shows them: the
        // value popover and the legend find periods by them.
        if (layout.hasGroundLine)
            graph.setGroundLinePos(layout.baseline);
        graph.maxFloatValue = layout.maxFloatValue;
        graph.minFloatValue = layout.minFloatValue;
        graph.maxBarHeight = layout.maxBarHeight;
        graph.haveNegatives = layout.haveNegatives;
        graph.haveLabels = layout.haveLabels;
        graph.barCount = layout.barCount;
        graph.lineCount = layout.lineCount;
        graph.numCount = layout.numberCount;
        const auto &series = graph.values();
        for (qsizetype s = 0; s < series.size() && size_t(s) < layout.series.size(); ++s) {
            std::vector<VLSummaryGraphTileValue> &tiles = series[s]->values();
            const auto &rects = layout.series[size_t(s)].tiles;
            series[s]->linePath().path = layout.series[size_t(s)].line;
            for (size_t i = 0; i < tiles.size() && i < rects.size(); ++i) {
                tiles[i].tileRect = rects[i].tile;
                tiles[i].drawingRects[0] = rects[i].value;
                tiles[i].drawingRects[1] = rects[i].label;
            }
        }
        y += graph.lineHeight();
    }
}

// ---------------------------------------------------------------------------
// Corner

VLAuxGraphCornerView::VLAuxGraphCornerView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VLAuxGraphCornerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_graphView)
        m_graphView->drawCornerViewContent(painter, QRectF(rect()));
    else
        painter.fillRect(rect(), Qt::white);
}

void VLAuxGraphCornerView::mousePressEvent(QMouseEvent *event)
{
    if (m_graphView)
        m_graphView->legendClick(event);
}

void VLAuxGraphCornerView::contextMenuEvent(QContextMenuEvent *event)
{
    // The legend's menu, as over the graphs.
    if (m_graphView)
        m_graphView->contextMenuEvent(event);
}
