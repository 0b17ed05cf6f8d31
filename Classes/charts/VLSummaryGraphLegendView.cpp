#include "VLSummaryGraphLegendView.h"

#include "VLCellStyle.h"
#include "VLClipView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLContentViewHost.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSharedColors.h"
#include "VLStyleKeys.h"
#include "VLSummaryGraph.h"
#include "VLResourceUsagePropsController.h"
#include "VLSummaryGraphPropsController.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDrag>
#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

namespace {

const QString legendStrings = QStringLiteral("LocalizableStrings");

// The faint texts: a 16-point system font, black at a fifth.
QFont legendFaintFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(16);
    return font;
}

QColor legendFaintColor()
{
    return QColor(0, 0, 0, 51);
}

double legendFontHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return std::ceil(metrics.ascent()) + std::ceil(metrics.descent());
}

// The captions' font and colour: the graph's title style.
QFont legendCaptionFont(const VLSummaryGraph &graph)
{
    const std::shared_ptr<VLCellStyle> style = graph.titleStyle();
    const std::optional<QFont> font = style ? style->font() : std::nullopt;
    return font ? *font : QApplication::font();
}

QColor legendCaptionColor(const VLSummaryGraph &graph)
{
    const std::shared_ptr<VLCellStyle> style = graph.titleStyle();
    const QColor color = style ? style->fontColor() : QColor();
    return color.isValid() ? color : VLTextColor();
}

void legendBeep()
{
    if (VLUserInteraction *user = VLUserInteraction::current())
        user->beep();
    else
        QApplication::beep();
}

} // namespace

VLLegendView::VLLegendView(const QRectF &frame, VLDocument *document, VLTimelineClientDisplayConfig *config,
                           QWidget *parent)
    : VLPresevingContentView(parent)
    , m_document(document)
    , m_displayConfig(config)
    , m_scaleFactor(config ? config->scaleFactor() : 1.0)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(VLLocalizedString(legendStrings, QStringLiteral("VLSummaryGraphLegendName")));

    m_emptySummariesString = VLLocalizedString(legendStrings, QStringLiteral("VLEmptySummariesLabel"));
    m_emptySelectionString = VLLocalizedString(legendStrings, QStringLiteral("VLEmptyResourceSelectionLabel"));
    m_taskSummaryGraphTitle = VLLocalizedString(legendStrings, QStringLiteral("VLTaskSummaryGraphTitle"));
    m_resourceSummaryGraphTitle = VLLocalizedString(legendStrings, QStringLiteral("VLResourceSummaryGraphTitle"));
    m_resourceUsageGraphTitle = VLLocalizedString(legendStrings, QStringLiteral("VLResourceUsageGraphTitle"));
    m_autoResourceUsageGraphTitle = VLLocalizedString(legendStrings, QStringLiteral("VLAutoResourceUsageGraphTitle"));

    buildPopupMenu();
    m_graphEditor = [](VLLegendView *legend, const QRectF &rowRect, VLSummaryGraph *graph) {
        if (!graph)
            return;
        // Task and resource summaries have their values and sources; a
        // usage graph its resource, colour and labels.
        if (graph->summaryGraphType() == VLSummaryGraph::TaskGraph
            || graph->summaryGraphType() == VLSummaryGraph::ResourceGraph)
            VLSummaryGraphPropsController::sharedController().showRelativeToRect(rowRect, legend, graph);
        else
            VLResourceUsagePropsController::sharedController().showRelativeToRect(rowRect, legend, graph);
    };
    setGeometry(frame.toAlignedRect());
    layOutRows();
    observeDocument();
}

VLLegendView::~VLLegendView()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    // The graph view may outlive the legend by a moment (another pane).
    if (m_graphView && m_graphView->legendView() == this)
        m_graphView->setLegendView(nullptr);
    if (m_observedHost)
        m_observedHost->removeEventFilter(this);
}

void VLLegendView::buildPopupMenu()
{
    m_popupMenu = std::make_unique<QMenu>();
    QFont small = m_popupMenu->font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
    m_popupMenu->setFont(small);
    const auto add = [this](const char *key, const char *selector, void (VLLegendView::*command)()) {
        QAction *item = m_popupMenu->addAction(VLLocalizedString(legendStrings, QString::fromLatin1(key)));
        item->setProperty(selectorProperty, QString::fromLatin1(selector));
        QObject::connect(item, &QAction::triggered, this, [this, command] { (this->*command)(); });
    };
    add("VLAddSummaryGraph", "addTaskSummaryGraph", &VLLegendView::addTaskSummaryGraph);
    add("VLAddResourceUsageGraph", "addResourceSummaryGraph", &VLLegendView::addResourceSummaryGraph);
    m_popupMenu->addSeparator();
    add("VLMoveUpGraph", "moveUpGraph", &VLLegendView::moveUpGraph);
    add("VLMoveDownGraph", "moveDownGraph", &VLLegendView::moveDownGraph);
    add("VLEditSummaryGraph", "editGraph", &VLLegendView::editGraph);
    add("VLDeleteGraph", "deleteGraph", &VLLegendView::deleteGraph);
    // Whoever opens the menu, its items say what they can do now.
    QObject::connect(m_popupMenu.get(), &QMenu::aboutToShow, this, [this] {
        for (QAction *item : m_popupMenu->actions())
            if (!item->isSeparator())
                item->setEnabled(validateUserInterfaceItem(item));
    });
}

void VLLegendView::observeDocument()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    center.removeObserversWithOwner(this);
    const VLProject *plan = m_document ? m_document->project() : nullptr;
    if (!plan)
        return;
    const void *sender = plan->notificationObject();
    center.addObserver(VLSummaryTitleStyleDidChangedNotification, sender,
        [this](const VLNotification &) { titleStyleDidChange(); }, this);
    center.addObserver(VLSummaryGraphHeightDidChangeNotifictaion, sender,
        [this](const VLNotification &) { onSummaryGraphLineHeightDidChange(); }, this);
}

void VLLegendView::setDocument(VLDocument *document)
{
    if (document == m_document)
        return;
    m_document = document;
    observeDocument();
}

void VLLegendView::setDisplayConfig(VLTimelineClientDisplayConfig *config)
{
    m_displayConfig = config;
    reloadData();
}

void VLLegendView::setDragging(bool dragging)
{
    m_dragging = dragging;
    update();
}

void VLLegendView::setDraggingRect(const QRectF &rect)
{
    m_draggingRect = rect;
    update();
}

void VLLegendView::graphViewMousePressed(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton)
        return;
    // The two views share their rows' heights: the graph view's y is the
    // legend's.
    const qsizetype row = rowUnderPoint(QPointF(0, event->position().y()));
    if (row == notFound)
        return;
    setFocus(Qt::MouseFocusReason);
    selectRow(row, event->modifiers());
    if (event->type() == QEvent::MouseButtonDblClick)
        openEditor(row);
}

void VLLegendView::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    update();
}

qsizetype VLLegendView::numberOfRows() const
{
    return m_displayConfig ? m_displayConfig->summaryGraphs().size() : 0;
}

// ---------------------------------------------------------------------------
// Layout and geometry

void VLLegendView::setFrameSize(const QSize &size)
{
    VLPresevingContentView::setFrameSize(size);
    layOutRows();
}

void VLLegendView::resizeEvent(QResizeEvent *event)
{
    VLPresevingContentView::resizeEvent(event);
    layOutRows();
}

void VLLegendView::layOutRows()
{
    if (m_displayConfig) {
        double y = 0;
        const double width = this->width();
        for (const std::shared_ptr<VLSummaryGraph> &graph : m_displayConfig->summaryGraphs()) {
            if (!graph)
                continue;
            graph->legendRect = QRectF(0, y, width, graph->lineHeight());
            graph->legendTrackingRect = QRectF(0, y - 1, width, 3);
            y += graph->lineHeight();
        }
    }
    updateSelectionPath();
    update();
}

QRectF VLLegendView::rectOfRow(qsizetype row) const
{
    const std::shared_ptr<VLSummaryGraph> graph
        = m_displayConfig && row >= 0 ? m_displayConfig->summaryGraphAtIndex(row) : nullptr;
    return graph ? graph->legendRect : QRectF();
}

qsizetype VLLegendView::rowUnderPoint(const QPointF &point) const
{
    const double y = point.y();
    if (!m_displayConfig || y < 0 || y > height())
        return notFound;
    const auto &graphs = m_displayConfig->summaryGraphs();
    for (qsizetype row = 0; row < graphs.size(); ++row) {
        const QRectF rect = graphs.at(row) ? graphs.at(row)->legendRect : QRectF();
        if (y >= rect.top() && y < rect.bottom())
            return row;
    }
    return notFound;
}

qsizetype VLLegendView::trackingGraphIndexForPoint(const QPointF &point) const
{
    const double y = point.y();
    if (!m_displayConfig || y < 0 || y > height())
        return notFound;
    const auto &graphs = m_displayConfig->summaryGraphs();
    for (qsizetype row = 0; row < graphs.size(); ++row) {
        const QRectF rect = graphs.at(row) ? graphs.at(row)->legendTrackingRect : QRectF();
        if (y >= rect.top() && y < rect.bottom())
            return row;
    }
    return notFound;
}

bool VLLegendView::canAddMoreGraphs(qsizetype graphCount, double tableClipHeight)
{
    return double(graphCount) < std::floor(tableClipHeight / 50.0);
}

bool VLLegendView::canAddMoreGraphs() const
{
    const VLScrollView *host = hostScrollView();
    // Outside a scroll view there is no table to keep room for.
    if (!host)
        return true;
    return canAddMoreGraphs(numberOfRows(), host->contentClipView()->height());
}

VLScrollView *VLLegendView::hostScrollView() const
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *scroll = dynamic_cast<VLScrollView *>(up))
            return scroll;
    return nullptr;
}

double VLLegendView::captionWidth(double textWidth, double legendWidth)
{
    const double room = legendWidth - 10;
    const double width = textWidth + 5;
    return width <= room ? width : room - 5;
}

QString VLLegendView::kindLabel(qint32 summaryGraphType) const
{
    switch (summaryGraphType) {
    case VLSummaryGraph::TaskGraph:
        return m_taskSummaryGraphTitle;
    case VLSummaryGraph::ResourceGraph:
        return m_resourceSummaryGraphTitle;
    case VLSummaryGraph::ResourceUsageGraph:
        return m_resourceUsageGraphTitle;
    case VLSummaryGraph::AutoResourceUsageGraph:
        return m_autoResourceUsageGraphTitle;
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------
// Data and notifications

void VLLegendView::reloadData()
{
    setAreaHeight(m_displayConfig ? m_displayConfig->summaryGraphAreaHeight() : VLSummaryGraph::defaultLineHeight);
    layOutRows();
    if (!m_selectedRows.empty()) {
        const qsizetype count = numberOfRows();
        while (!m_selectedRows.empty() && *m_selectedRows.rbegin() >= count)
            m_selectedRows.erase(std::prev(m_selectedRows.end()));
        if (m_selectedRows.empty() && count > 0)
            m_selectedRows.insert(count - 1);
    }
    updateSelectionPath();
    update();
}

void VLLegendView::setAreaHeight(double height)
{
    const int h = int(std::lround(height));
    if (this->height() != h)
        setFrameSize(QSize(width(), h));
}

void VLLegendView::onSummaryGraphLineHeightDidChange()
{
    if (!m_displayConfig)
        return;
    const double h = m_displayConfig->summaryGraphAreaHeight();
    if (int(std::lround(h)) == height()) {
        // The rows may have changed within the same total.
        layOutRows();
        return;
    }
    setAreaHeight(h);
    if (VLGraphView *graphs = m_graphView.data())
        graphs->setFrameSize(QSize(graphs->width(), int(std::lround(h))));
    if (m_displayConfig->summaryGraphAreaVisible())
        if (VLScrollView *host = hostScrollView())
            host->setAuxAreaHeight(h);
}

void VLLegendView::titleStyleDidChange()
{
    if (!m_displayConfig)
        return;
    const bool notified = m_displayConfig->notify();
    m_displayConfig->setNotify(false);
    for (const std::shared_ptr<VLSummaryGraph> &graph : m_displayConfig->summaryGraphs())
        if (graph)
            graph->titleOrLabelFontDidChange();
    m_displayConfig->setNotify(notified);
    const double h = m_displayConfig->summaryGraphAreaHeight();
    if (int(std::lround(h)) == height()) {
        layOutRows();
        return;
    }
    onSummaryGraphLineHeightDidChange();
}

bool VLLegendView::eventFilter(QObject *watched, QEvent *event)
{
    // The legend keeps the width of the clip view it lies in.
    if (watched == m_observedHost && event->type() == QEvent::Resize) {
        const QWidget *host = m_observedHost;
        if (host->width() != width())
            setFrameSize(QSize(host->width(), height()));
    }
    return VLPresevingContentView::eventFilter(watched, event);
}

void VLLegendView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        if (m_observedHost)
            m_observedHost->removeEventFilter(this);
        m_observedHost = parentWidget();
        if (m_observedHost) {
            m_observedHost->installEventFilter(this);
            if (m_observedHost->width() > 0 && m_observedHost->width() != width())
                setFrameSize(QSize(m_observedHost->width(), height()));
        }
    }
    VLPresevingContentView::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Selection

QRectF VLLegendView::selectedRect() const
{
    if (m_selectedRows.empty())
        return QRectF();
    QRectF band = rectOfRow(*m_selectedRows.begin());
    band.setHeight(band.height() + 2);
    if (m_selectedRows.size() > 1) {
        const QRectF last = rectOfRow(*m_selectedRows.rbegin());
        band.setBottom(last.bottom() + 2);
    }
    return band;
}

void VLLegendView::selectRow(qsizetype row, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || row >= numberOfRows())
        return;
    const QRectF previous = selectedRect();
    if (m_selectedRows.empty()) {
        m_selectedRows.insert(row);
    } else if (modifiers & Qt::ShiftModifier) {
        const qsizetype first = *m_selectedRows.begin();
        for (qsizetype i = std::min(row, first); i <= std::max(row, first); ++i)
            m_selectedRows.insert(i);
    } else if (!(modifiers & Qt::ControlModifier)) {
        m_selectedRows = { row };
    } else if (m_selectedRows.count(row)) {
        m_selectedRows.erase(row);
    } else {
        m_selectedRows.insert(row);
    }
    selectionMoved(previous);
}

void VLLegendView::selectAll()
{
    // Every row: the last one (the automatic resource-usage graph's, when it
    // shows) is a graph like the others and is deleted and moved like them.
    const qsizetype count = numberOfRows();
    if (count == 0)
        return;
    const QRectF previous = selectedRect();
    m_selectedRows.clear();
    for (qsizetype row = 0; row < count; ++row)
        m_selectedRows.insert(row);
    selectionMoved(previous);
}

void VLLegendView::unselectAll()
{
    if (m_selectedRows.empty())
        return;
    const QRectF previous = selectedRect();
    m_selectedRows.clear();
    selectionMoved(previous);
}

void VLLegendView::updateSelectionPath()
{
    m_selectionPath = QPainterPath();
    if (m_selectedRows.empty())
        return;
    const auto topEdge = [this](const QRectF &r) {
        m_selectionPath.moveTo(r.x(), r.y() + 1);
        m_selectionPath.lineTo(r.x() + r.width(), r.y() + 1);
    };
    const auto bottomEdge = [this](const QRectF &r) {
        m_selectionPath.moveTo(r.x(), r.y() + r.height());
        m_selectionPath.lineTo(r.x() + r.width(), r.y() + r.height());
    };
    if (m_selectedRows.size() == 1) {
        const QRectF r = rectOfRow(*m_selectedRows.begin());
        m_selectionPath.moveTo(r.x() + r.width(), r.y() + r.height());
        m_selectionPath.lineTo(r.x(), r.y() + r.height());
        m_selectionPath.lineTo(r.x(), r.y() + 1);
        m_selectionPath.lineTo(r.x() + r.width(), r.y() + 1);
        return;
    }
    const qsizetype first = *m_selectedRows.begin();
    const qsizetype last = *m_selectedRows.rbegin();
    for (qsizetype row = first; row <= last; ++row) {
        const QRectF r = rectOfRow(row);
        const bool selected = m_selectedRows.count(row) != 0;
        const bool previousSelected = row > first && m_selectedRows.count(row - 1) != 0;
        if (selected) {
            m_selectionPath.moveTo(0, r.y() + 1);
            m_selectionPath.lineTo(0, r.y() + r.height());
            if (!previousSelected)
                topEdge(r);
        } else if (previousSelected) {
            bottomEdge(rectOfRow(row - 1));
        }
    }
    bottomEdge(rectOfRow(last));
}

void VLLegendView::selectionMoved(const QRectF &previousBand)
{
    updateSelectionPath();
    const QRectF band(0, previousBand.y(), width(), previousBand.height());
    update(band.toAlignedRect().adjusted(-1, -1, 1, 1));
    update(selectedRect().toAlignedRect().adjusted(-1, -1, 1, 1));
    if (VLGraphView *graphs = m_graphView.data())
        graphs->legendViewSelectionChanged(band);
    if (VLContentViewHost *host = contentView())
        host->selectionDidChange(this);
}

bool VLLegendView::willChangeActiveView(QWidget *)
{
    unselectAll();
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void VLLegendView::drawContentInRect(QPainter &painter, const QRectF &r)
{
    if (!m_displayConfig) {
        painter.fillRect(r, Qt::white);
        return;
    }
    painter.save();
    painter.setClipRect(r);
    const QColor background = m_displayConfig->backgroundColor();
    if (!background.isValid() || background.alphaF() < 1)
        painter.fillRect(r, Qt::white);
    if (background.isValid())
        painter.fillRect(r, background);
    const auto &graphs = m_displayConfig->summaryGraphs();
    if (!graphs.isEmpty() && graphs.first()) {
        const std::shared_ptr<VLCellStyle> title = graphs.first()->titleStyle();
        if (title && title->cellColor().isValid())
            painter.fillRect(r, title->cellColor());
    }

    const double x0 = 0;
    const double W = width() - 10;
    const QFont faint = legendFaintFont();
    const double E = legendFontHeight(faint) + 3;
    const QFontMetricsF faintMetrics(faint);
    for (const std::shared_ptr<VLSummaryGraph> &graph : graphs) {
        if (!graph)
            continue;
        const QRectF row = graph->legendRect;
        const double y = row.y();
        const double lh = row.height();
        if (!row.intersects(r))
            continue;
        double tw = 0;
        if (graph->summaryGraphType() == VLSummaryGraph::AutoResourceUsageGraph && !graph->resource()) {
            const double w = faintMetrics.horizontalAdvance(m_emptySelectionString);
            const QRectF text(x0 + W - w, y + (lh - E) / 2 + 2, w, E);
            if (text.intersects(r)) {
                painter.setFont(faint);
                painter.setPen(legendFaintColor());
                painter.drawText(text, Qt::AlignRight | Qt::AlignTop,
                    faintMetrics.elidedText(m_emptySelectionString, Qt::ElideRight, w + 1));
            }
            tw = w;
        } else {
            const QFont font = legendCaptionFont(*graph);
            const QFontMetricsF metrics(font);
            const double th = legendFontHeight(font);
            const QString caption = graph->caption();
            tw = std::max(0.0, captionWidth(metrics.horizontalAdvance(caption), width()));
            const QRectF text(x0 + W - tw, y + (lh - th) / 2 + 0.5, tw, th);
            if (text.intersects(r)) {
                painter.setFont(font);
                painter.setPen(legendCaptionColor(*graph));
                painter.drawText(text, Qt::AlignRight | Qt::AlignTop, metrics.elidedText(caption, Qt::ElideRight, tw));
            }
        }
        // The kind label where the row has room for it beside the caption.
        const QString kind = kindLabel(graph->summaryGraphType());
        const QRectF label(x0 + 3, y + (lh - E) / 2 + 2, W - 3 - tw, E);
        if (!kind.isEmpty() && label.width() > 100 && label.intersects(r)) {
            painter.setFont(faint);
            painter.setPen(legendFaintColor());
            painter.drawText(label, Qt::AlignLeft | Qt::AlignTop,
                faintMetrics.elidedText(kind, Qt::ElideRight, label.width()));
        }
    }
    if (graphs.isEmpty()) {
        const QRectF band(0, std::floor(height() / 2.0 - 10), width(), 30);
        painter.setFont(faint);
        painter.setPen(legendFaintColor());
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop,
            faintMetrics.elidedText(m_emptySummariesString, Qt::ElideRight, band.width()));
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    if (graphs.size() >= 2) {
        QColor grid = m_displayConfig->gridColor();
        painter.setPen(QPen(grid.isValid() ? grid : VLSeparatorGreyColor(), 1));
        for (qsizetype i = 0; i + 1 < graphs.size(); ++i) {
            if (!graphs.at(i))
                continue;
            const double bottom = graphs.at(i)->legendRect.bottom();
            // Whole pixels: the line fills the pixel row just above the
            // next row's top.
            painter.drawLine(QPointF(r.left(), bottom - 0.5), QPointF(r.right(), bottom - 0.5));
        }
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen outline(VLAccentColor(), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (m_dragging) {
        const QRectF d = m_draggingRect;
        if (!d.isNull()) {
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            QPainterPath path;
            if (d.height() <= 5) {
                path.moveTo(r.left(), d.y() + 1);
                path.lineTo(r.right() + 1, d.y() + 1);
            } else {
                path.moveTo(r.right() + 1, d.bottom() - 1);
                path.lineTo(1, d.bottom() - 1);
                path.lineTo(1, d.y() + 1);
                path.lineTo(r.right() + 1, d.y() + 1);
            }
            painter.drawPath(path);
        }
    } else if (!m_selectedRows.empty() && !m_hideSelection && !m_selectionPath.isEmpty()
               && m_selectionPath.boundingRect().adjusted(-1, -1, 1, 1).intersects(r)) {
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        // The outline's vertical strokes lie inside the view.
        painter.drawPath(m_selectionPath.translated(1, 0));
    }
    painter.restore();
}

// ---------------------------------------------------------------------------
// Commands

void VLLegendView::addTaskSummaryGraph()
{
    addGraphOfType(VLSummaryGraph::TaskGraph);
}

void VLLegendView::addResourceSummaryGraph()
{
    addGraphOfType(VLSummaryGraph::ResourceUsageGraph);
}

void VLLegendView::addGraphOfType(qint32 type)
{
    if (!m_displayConfig)
        return;
    if (!canAddMoreGraphs()) {
        legendBeep();
        return;
    }
    // Selected and opened for editing once the area has grown to hold it.
    m_didAddSummaryGraph = true;
    m_newSummaryGraphIndex = numberOfRows();
    m_displayConfig->addSummaryGraphOfType(type, m_newSummaryGraphIndex);
}

void VLLegendView::animationDidEnd()
{
    if (!m_didAddSummaryGraph)
        return;
    m_didAddSummaryGraph = false;
    const qsizetype row = m_newSummaryGraphIndex;
    m_newSummaryGraphIndex = notFound;
    if (row < 0 || row >= numberOfRows())
        return;
    selectRow(row, Qt::NoModifier);
    openEditor(row);
}

void VLLegendView::moveUpGraph()
{
    if (!m_displayConfig || m_selectedRows.empty())
        return;
    const qsizetype i = *m_selectedRows.begin();
    if (i > 0)
        m_displayConfig->moveSummaryGraphAtIndex(i, i - 1);
}

void VLLegendView::moveDownGraph()
{
    if (!m_displayConfig || m_selectedRows.empty())
        return;
    const qsizetype i = *m_selectedRows.begin();
    // Every row counts: a graph moves down past a resource graph as well.
    if (i + 1 < numberOfRows())
        m_displayConfig->moveSummaryGraphAtIndex(i, i + 1);
}

void VLLegendView::editGraph()
{
    if (m_selectedRows.empty())
        return;
    openEditor(*m_selectedRows.begin());
}

void VLLegendView::openEditor(qsizetype row)
{
    const std::shared_ptr<VLSummaryGraph> graph = m_displayConfig ? m_displayConfig->summaryGraphAtIndex(row) : nullptr;
    if (graph && m_graphEditor)
        m_graphEditor(this, rectOfRow(row), graph.get());
}

void VLLegendView::deleteGraph()
{
    if (!m_displayConfig || m_selectedRows.empty())
        return;
    const bool notified = m_displayConfig->notify();
    m_displayConfig->setNotify(false);
    // Highest index first, so that the lower indexes still name their rows.
    const std::vector<qsizetype> rows(m_selectedRows.rbegin(), m_selectedRows.rend());
    for (const qsizetype row : rows)
        m_displayConfig->removeSummaryGraphAtIndex(row);
    m_displayConfig->setNotify(notified);
    if (VLProject *plan = m_document ? m_document->project() : nullptr)
        plan->postDocumentNotification(VLNumberOfSummaryGraphsDidChangeNotifictaion,
            { { VLDisplayConfigKey, QVariant::fromValue(static_cast<VLContentViewDisplayConfig *>(m_displayConfig)) } });
}

bool VLLegendView::validateSelector(const char *selector, QObject *sender) const
{
    const QByteArray name(selector);
    if (name == "moveUpGraph" || name == "moveDownGraph" || name == "editGraph")
        return m_selectedRows.size() == 1;
    if (name == "deleteGraph")
        return !m_selectedRows.empty();
    if (name == "addTaskSummaryGraph" || name == "addResourceSummaryGraph")
        return m_displayConfig != nullptr;
    return VLPresevingContentView::validateSelector(selector, sender);
}

// ---------------------------------------------------------------------------
// Mouse

void VLLegendView::updateCursorForPoint(const QPointF &point)
{
    m_currentTrackedGraphIndex = trackingGraphIndexForPoint(point);
    const std::shared_ptr<VLSummaryGraph> graph = m_currentTrackedGraphIndex == notFound || !m_displayConfig
        ? nullptr : m_displayConfig->summaryGraphAtIndex(m_currentTrackedGraphIndex);
    if (!graph)
        unsetCursor();
    else
        setCursor(Qt::SizeVerCursor);
}

void VLLegendView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mousePressEvent(event);
        return;
    }
    const QPointF p = event->position();
    const qsizetype row = rowUnderPoint(p);
    m_currentTrackedGraphIndex = trackingGraphIndexForPoint(p);
    const std::shared_ptr<VLSummaryGraph> tracked = m_currentTrackedGraphIndex == notFound || !m_displayConfig
        ? nullptr : m_displayConfig->summaryGraphAtIndex(m_currentTrackedGraphIndex);
    if (tracked) {
        // The row-height drag: the graph changes silently while the pointer
        // moves; the release records one undo step.
        m_rowDrag = std::make_unique<RowDrag>();
        m_rowDrag->graph = tracked;
        m_rowDrag->startY = event->scenePosition().y();
        const VLScrollView *host = hostScrollView();
        m_rowDrag->maximumAuxHeight = host ? host->maximumAuxAreaHeight() : 0;
        m_rowDrag->minimumHeight = tracked->minimumLineHeight();
        m_rowDrag->startHeight = tracked->lineHeight();
        m_rowDrag->height = tracked->lineHeight();
        m_rowDrag->areaHeight = height();
        tracked->setRegisterUndo(false);
        tracked->setNotify(false);
        event->accept();
        return;
    }
    if (row == notFound)
        return;
    setFocus(Qt::MouseFocusReason);
    selectRow(row, event->modifiers());
    event->accept();
}

void VLLegendView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_rowDrag) {
        trackRowHeight(event->scenePosition());
        return;
    }
    updateCursorForPoint(event->position());
    VLPresevingContentView::mouseMoveEvent(event);
}

void VLLegendView::trackRowHeight(const QPointF &windowPoint)
{
    RowDrag &drag = *m_rowDrag;
    drag.moved = true;
    const double base = drag.areaHeight - drag.startHeight;
    // Dragging the top border up makes the row taller: the area grows
    // upwards, up to what the scroll view leaves for it, and never below the
    // graph's minimum.
    const double n = drag.startHeight - std::floor(windowPoint.y() - drag.startY);
    double cap = std::numeric_limits<double>::max();
    if (drag.maximumAuxHeight > 0)
        cap = std::max(drag.minimumHeight, drag.startHeight + (drag.maximumAuxHeight - drag.areaHeight - 17));
    double height = n;
    if (n <= drag.minimumHeight) {
        height = drag.minimumHeight;
        setCursor(Qt::SizeVerCursor);
    } else if (n >= cap) {
        height = cap;
        setCursor(Qt::SizeVerCursor);
    } else {
        setCursor(Qt::SizeVerCursor);
    }
    if (height == drag.height)
        return;
    drag.height = height;
    drag.graph->setLineHeight(height);
    const int area = int(std::lround(base + height));
    setFrameSize(QSize(width(), area));
    if (VLGraphView *graphs = m_graphView.data())
        graphs->setFrameSize(QSize(graphs->width(), area));
    if (VLScrollView *host = hostScrollView())
        host->setAuxAreaHeight(area);
}

void VLLegendView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_rowDrag && event->button() == Qt::LeftButton) {
        endRowHeightDrag();
        return;
    }
    VLPresevingContentView::mouseReleaseEvent(event);
}

void VLLegendView::endRowHeightDrag()
{
    const std::unique_ptr<RowDrag> drag = std::move(m_rowDrag);
    m_currentTrackedGraphIndex = notFound;
    unsetCursor();
    const std::shared_ptr<VLSummaryGraph> &graph = drag->graph;
    const double final = graph->lineHeight();
    if (final != drag->startHeight) {
        // One undo step back to the height the drag started from; the
        // change itself posts nothing, the area has its size already.
        graph->setLineHeight(drag->startHeight);
        graph->setRegisterUndo(true);
        graph->setLineHeight(final);
    }
    graph->setRegisterUndo(true);
    graph->setNotify(true);
}

void VLLegendView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mouseDoubleClickEvent(event);
        return;
    }
    const qsizetype row = rowUnderPoint(event->position());
    if (row == notFound) {
        addTaskSummaryGraph();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    selectRow(row, event->modifiers());
    openEditor(row);
}

void VLLegendView::leaveEvent(QEvent *event)
{
    if (!m_rowDrag) {
        m_currentTrackedGraphIndex = notFound;
        unsetCursor();
    }
    VLPresevingContentView::leaveEvent(event);
}

void VLLegendView::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        const qsizetype row = rowUnderPoint(event->pos());
        if (row != notFound && !m_selectedRows.count(row))
            selectRow(row, Qt::NoModifier);
    }
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        const QRectF band = selectedRect();
        at = mapToGlobal(band.isNull() ? QPoint(8, 8) : band.center().toPoint());
    }
    m_popupMenu->popup(at);
}

// ---------------------------------------------------------------------------
// Keyboard

bool VLLegendView::handlesKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
    case Qt::Key_Escape:
    case Qt::Key_Menu:
        return !(mods & (Qt::ControlModifier | Qt::MetaModifier));
    case Qt::Key_A:
        return mods == Qt::ControlModifier;
    case Qt::Key_F10:
        return mods == Qt::ShiftModifier;
    default:
        return false;
    }
}

bool VLLegendView::event(QEvent *event)
{
    // The legend's keys win over the window's shortcuts of the same keys
    // (Insert adds a graph here, not a task) while the legend has focus.
    if (event->type() == QEvent::ShortcutOverride && handlesKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return VLPresevingContentView::event(event);
}

void VLLegendView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const qsizetype count = numberOfRows();
    const auto moveSelection = [&](int step) {
        if (count == 0)
            return;
        qsizetype row = 0;
        if (!m_selectedRows.empty())
            row = std::clamp<qsizetype>((step < 0 ? *m_selectedRows.begin() : *m_selectedRows.rbegin()) + step, 0,
                                        count - 1);
        if (mods & Qt::ShiftModifier) {
            const QRectF previous = selectedRect();
            m_selectedRows.insert(row);
            selectionMoved(previous);
        } else {
            selectRow(row, Qt::NoModifier);
        }
    };
    switch (event->key()) {
    case Qt::Key_Up:
        if (mods & Qt::AltModifier)
            moveUpGraph();
        else
            moveSelection(-1);
        return;
    case Qt::Key_Down:
        if (mods & Qt::AltModifier)
            moveDownGraph();
        else
            moveSelection(1);
        return;
    case Qt::Key_Insert:
        if (mods & Qt::ShiftModifier)
            addResourceSummaryGraph();
        else
            addTaskSummaryGraph();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        deleteGraph();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        editGraph();
        return;
    case Qt::Key_Escape:
        unselectAll();
        return;
    case Qt::Key_A:
        if (mods == Qt::ControlModifier) {
            selectAll();
            return;
        }
        break;
    case Qt::Key_Menu: {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(8, 8), mapToGlobal(QPoint(8, 8)));
        contextMenuEvent(&menu);
        return;
    }
    case Qt::Key_F10:
        if (mods == Qt::ShiftModifier) {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(8, 8), mapToGlobal(QPoint(8, 8)));
            contextMenuEvent(&menu);
            return;
        }
        break;
    default:
        break;
    }
    VLPresevingContentView::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Drops

// The drop rules are the graph view's: both views take the same drops at
// the same heights and show one feedback.

void VLLegendView::clearDragFeedback()
{
    if (VLGraphView *graphs = m_graphView.data()) {
        graphs->draggingExited(nullptr);
        return;
    }
    m_dragging = false;
    m_draggingRect = QRectF();
    update();
}

VLLegendView::DropOperation VLLegendView::draggingOperation(const QMimeData *data, const QPointF &location)
{
    VLGraphView *graphs = m_graphView.data();
    if (!graphs)
        return DropNone;
    switch (graphs->dropOperation(data, QPointF(0, location.y()))) {
    case Qt::CopyAction:
        return DropCopy;
    case Qt::LinkAction:
        return DropLink;
    default:
        return DropNone;
    }
}

bool VLLegendView::concludeDrop(const QMimeData *data, const QPointF &location, bool copyOnly)
{
    VLGraphView *graphs = m_graphView.data();
    return graphs && graphs->performDrop(data, QPointF(0, location.y()), copyOnly);
}

void VLLegendView::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void VLLegendView::dragMoveEvent(QDragMoveEvent *event)
{
    const DropOperation operation = draggingOperation(event->mimeData(), event->position());
    VLClipView::answerDrag(event, operation == DropCopy ? Qt::CopyAction
                                  : operation == DropLink ? Qt::LinkAction : Qt::IgnoreAction);
}

void VLLegendView::dragLeaveEvent(QDragLeaveEvent *event)
{
    clearDragFeedback();
    VLPresevingContentView::dragLeaveEvent(event);
}

void VLLegendView::dropEvent(QDropEvent *event)
{
    const bool copyOnly = event->possibleActions() == Qt::CopyAction;
    const bool done = concludeDrop(event->mimeData(), event->position(), copyOnly);
    clearDragFeedback();
    if (done)
        event->acceptProposedAction();
    else
        event->ignore();
}
