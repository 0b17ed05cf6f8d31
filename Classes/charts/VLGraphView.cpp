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

namespace {

// A no-value marker of the tile buffers counts as 0.
double graphViewPlainValue(double value)
{
    if (value == std::numeric_limits<double>::min() || std::abs(value) == std::numeric_limits<double>::max()
        || !std::isfinite(value))
        return 0.0;
    return value;
}

double graphViewExtreme(const VLSummaryGraphExtremes &extremes, qint32 summaryType, bool *known)
{
    *known = true;
    switch (summaryType) {
    case VLSummaryGraphValue::Summary:
        return extremes.summary;
    case VLSummaryGraphValue::CummulativeSummary:
        return extremes.cummulativeSummary;
    case VLSummaryGraphValue::Minimum:
        return extremes.minimum;
    case VLSummaryGraphValue::Maximum:
        return extremes.maximum;
    case VLSummaryGraphValue::Average:
        return extremes.average;
    case VLSummaryGraphValue::StandardDeviation:
        return extremes.standardDeviation;
    default:
        *known = false;
        return 0.0;
    }
}

bool graphViewIsVariance(const QString &identifier)
{
    return identifier == QLatin1String("VLUsageDetailWorkVariance")
        || identifier == QLatin1String("VLUsageDetailCostVariance");
}

double graphViewFontHeight(const QFont &font)
{
    return std::ceil(fontAscender(font)) + std::ceil(-fontDescender(font));
}

} // namespace

double VLGraphViewTileValue(const VLSummaryGraphTileValue &tile, qint32 summaryType)
{
    switch (summaryType) {
    case VLSummaryGraphValue::Summary:
        return graphViewPlainValue(tile.summary);
    case VLSummaryGraphValue::CummulativeSummary:
        return graphViewPlainValue(tile.cumulative);
    case VLSummaryGraphValue::Minimum:
        return graphViewPlainValue(tile.minimum);
    case VLSummaryGraphValue::Maximum:
        return graphViewPlainValue(tile.maximum);
    case VLSummaryGraphValue::Average:
        return graphViewPlainValue(tile.average);
    case VLSummaryGraphValue::StandardDeviation:
        return graphViewPlainValue(tile.standardDeviation);
    default:
        return 0.0;
    }
}

QString VLGraphViewFormatDetailValue(double value, const QString &detailName, VLProject *project,
                                     const VLSummaryGraph *graph)
{
    static const QStringList workNames {
        QStringLiteral("VLUsageDetailWork"),       QStringLiteral("VLUsageDetailRegularWork"),
        QStringLiteral("VLUsageDetailOvertimeWork"), QStringLiteral("VLUsageDetailActualWork"),
        QStringLiteral("VLUsageDetailActualOvertimeWork"), QStringLiteral("VLUsageDetailBaseWork"),
        QStringLiteral("VLUsageDetailWorkVariance"),
    };
    static const QStringList costNames {
        QStringLiteral("VLUsageDetailCost"),
        QStringLiteral("VLUsageDetailActualCost"),
        QStringLiteral("VLUsageDetailBaseCost"),
        QStringLiteral("VLUsageDetailCostVariance"),
    };
    if (workNames.contains(detailName)) {
        if (graph && graph->summaryGraphType() != VLSummaryGraph::TaskGraph) {
            const VLResource *resource = graph->resource();
            return VLAssignment::workStringValue(value, project,
                                                 resource ? resource->resourceType() : VLResourceKind::Work,
                                                 resource ? resource->materialLabel() : QString());
        }
        return VLTask::workStringValue(value, project);
    }
    if (costNames.contains(detailName)) {
        if (project && project->formatters().sharedCurrencyFormatter())
            return project->formatters().sharedCurrencyFormatter()->format(value);
        return QString::number(value, 'f', 2);
    }
    return QString();
}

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
    m_fontHeight = graphViewFontHeight(smallSystemFont());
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

double VLGraphView::tileWidth(qint32 bottomUnit, qint32 summaryUnit, double columnWidth, quint64 tileFactor,
                              qint64 tileStart, qint64 tileFinish)
{
    const qint32 tu = bottomUnit;
    const qint32 u = std::min(summaryUnit, bottomUnit);
    const double base = u == tu ? columnWidth : columnWidth / double(std::max<quint64>(tileFactor, 1));
    if (u == tu)
        return base;
    const qint64 days = std::max<qint64>((tileFinish - tileStart + VLMinutesPerDay) / VLMinutesPerDay, 1);
    enum { Year = 0, Quarter, Month, Week, Day, Hour, Minute };
    switch (tu) {
    case Quarter:
        return base * 4;
    case Month:
        return u == Quarter ? base * 3 : base * 12;
    case Week:
        return std::floor(double(days) * base / 7);
    case Day:
        return base * double(days);
    case Hour:
        if (u == Week)
            return base * 168;
        if (u == Day)
            return base * 24;
        return base * double(days) * 24;
    case Minute:
        if (u == Hour)
            return base * 60;
        if (u == Week)
            return base * 10080;
        if (u == Day)
            return base * 1440;
        return base * double(days) * 1440;
    default:
        return base;
    }
}

void VLGraphView::applyLabelStyle(const VLSummaryGraph &graph)
{
    const auto style = graph.labelStyle();
    m_fontHeight = graphViewFontHeight(style && style->font() ? *style->font() : smallSystemFont());
}

void VLGraphView::updateRectsAndLinePaths()
{
    const VLTimelineGeometry *timeline = geometry();
    VLProject *plan = project();
    if (!timeline || !m_displayConfig || !plan)
        return;
    const double xs = timeline->posForDate(plan->effectivStartDate()) - 1;
    const double xf = timeline->posForDate(plan->effectivFinishDate()) - 1;
    const double cw = timeline->columnWidth();
    const quint64 tf = timeline->tileFactor();
    const qint32 tu = timeline->bottomUnit();
    const VLDateTime timelineFinish = m_displayConfig->timelineFinishDate();

    double y = 0;
    for (const auto &graphPtr : m_displayConfig->summaryGraphs()) {
        VLSummaryGraph &graph = *graphPtr;
        applyLabelStyle(graph);
        const double lineHeight = graph.lineHeight();
        const qint32 type = graph.summaryGraphType();
        if (type != VLSummaryGraph::TaskGraph && type != VLSummaryGraph::ResourceGraph) {
            y += lineHeight;
            continue;
        }

        // First pass: counts, extremes, variance and labels.
        quint64 bars = 0, lines = 0, numbers = 0;
        bool haveMax = false, haveMin = false, variance = false, labels = false;
        double maxV = 0, minV = 0;
        for (const auto &series : graph.values()) {
            series->linePath().path = QPainterPath();
            switch (series->displayType()) {
            case VLSummaryGraphValue::Bar:
                ++bars;
                break;
            case VLSummaryGraphValue::Line:
                ++lines;
                break;
            case VLSummaryGraphValue::Numeric:
                ++numbers;
                break;
            default:
                break;
            }
            bool known = false;
            const double seriesMax = graphViewExtreme(graph.maxValues(), series->summaryType(), &known);
            if (known) {
                const double seriesMin = graphViewExtreme(graph.minValues(), series->summaryType(), &known);
                maxV = haveMax ? std::max(maxV, seriesMax) : seriesMax;
                minV = haveMin ? std::min(minV, seriesMin) : seriesMin;
                haveMax = haveMin = true;
            }
            if (graphViewIsVariance(series->columnIdentifier()))
                variance = true;
            if (series->showLabel())
                labels = true;
        }

        // Scale.
        maxV = haveMax ? graphViewPlainValue(maxV) : 0;
        minV = haveMin ? graphViewPlainValue(minV) : 0;
        const double scaleMax = std::max(maxV, -minV);
        const double bottom = y + lineHeight;
        double barArea = lineHeight;
        double baseline = bottom;
        if (variance) {
            barArea = lineHeight / 2;
            baseline = bottom - std::floor(lineHeight / 2) + 0.5;
            graph.setGroundLinePos(baseline);
        }
        if (labels)
            barArea -= m_fontHeight;
        barArea = std::max(barArea, 0.0);
        graph.maxFloatValue = scaleMax;
        graph.minFloatValue = minV;
        graph.maxBarHeight = barArea;
        graph.haveNegatives = variance;
        graph.haveLabels = labels;
        graph.barCount = bars;
        graph.lineCount = lines;
        graph.numCount = numbers;

        // Second pass: the tiles of each series.
        quint64 barSlot = 0;
        for (const auto &series : graph.values()) {
            const qint32 display = series->displayType();
            const qint32 summaryType = series->summaryType();
            std::vector<VLSummaryGraphTileValue> &tiles = series->values();
            QPainterPath &path = series->linePath().path;
            bool ended = false;
            bool havePrevious = false;
            double nextX = 0;
            bool firstPoint = true;
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                VLSummaryGraphTileValue &tile = tiles[i];
                tile.drawingRects[0] = QRectF();
                tile.drawingRects[1] = QRectF();
                if (ended || !isDate(tile.fromDate) || tile.fromDate >= timelineFinish) {
                    tile.tileRect = QRectF();
                    continue;
                }
                double x = havePrevious ? nextX : timeline->posForDate(tile.fromDate) - 1;
                double w = tileWidth(tu, graph.summaryUnit(), cw, tf, tile.fromDate, tile.toDate);
                bool last = false;
                if (m_drawProjectRange) {
                    if (x >= xf) {
                        tile.tileRect = QRectF();
                        ended = true;
                        continue;
                    }
                    if (xs > x && x + w > xs) {
                        w -= xs - x;
                        x = xs;
                    }
                    if (xf > x && x + w >= xf) {
                        w = xf - x;
                        last = true;
                    }
                }
                tile.tileRect = QRectF(x, baseline, w, 0);
                havePrevious = true;
                nextX = x + w;
                QRectF value(x, baseline, w, 0);
                if (bars >= 2) {
                    const double slot = w / double(bars);
                    value = QRectF(x + double(barSlot) * slot, baseline, slot, 0);
                }
                QRectF label(value.x(), baseline - m_fontHeight, value.width(), m_fontHeight);
                const double v = VLGraphViewTileValue(tile, summaryType);
                const auto pointX = [&] {
                    if (value.x() == xs)
                        return xs;
                    if (value.right() >= xf && m_drawProjectRange)
                        return xf;
                    return value.center().x();
                };
                const auto addPoint = [&](double px, double py) {
                    if (firstPoint) {
                        path.moveTo(px, py);
                        if (last)
                            path.lineTo(xf, py);
                        firstPoint = false;
                    } else {
                        path.lineTo(px, py);
                    }
                };
                if (v == 0) {
                    if (display == VLSummaryGraphValue::Line && value.x() >= xs && value.width() > 0)
                        addPoint(pointX(), baseline);
                } else if (display == VLSummaryGraphValue::Bar) {
                    const double h = scaleMax > 0 ? std::abs(v) / scaleMax * barArea : 0;
                    if (v > 0) {
                        value = QRectF(value.x(), baseline - h, value.width(), h);
                        label.moveTop(baseline - h - m_fontHeight);
                    } else {
                        value = QRectF(value.x(), baseline, value.width(), h);
                        label.moveTop(baseline + h);
                    }
                } else if (display == VLSummaryGraphValue::Line) {
                    const double py = scaleMax > 0 ? baseline - v / scaleMax * barArea : baseline;
                    label.moveTop(v >= 0 ? py - m_fontHeight : py);
                    addPoint(pointX(), py);
                } else {
                    if (v >= 0 && variance)
                        label.moveTop(baseline - m_fontHeight);
                    else
                        label.moveTop(y + lineHeight / 2 - m_fontHeight / 2);
                }
                tile.drawingRects[0] = value;
                tile.drawingRects[1] = label;
                if (last)
                    ended = true;
            }
            if (display == VLSummaryGraphValue::Bar)
                ++barSlot;
        }
        y += lineHeight;
    }
}

QString VLGraphView::labelForDetailValues(const VLSummaryGraphTileValue &tile, const VLSummaryGraph &graph,
                                          qint32 summaryType, const QString &detailName, double *floatValue) const
{
    if (floatValue)
        *floatValue = 0;
    if (!tile.hasValue || tile.drawingRects[0].isNull())
        return QString();
    const double value = VLGraphViewTileValue(tile, summaryType);
    if (floatValue)
        *floatValue = value;
    return VLGraphViewFormatDetailValue(value, detailName, project(), &graph);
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
