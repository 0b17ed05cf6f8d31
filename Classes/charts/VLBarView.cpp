// The Gantt bar view: construction, its links to the document, the task
// table, the display configuration and the timeline, its reactions to the
// document's notifications, the lazily built rectangles of its rows and
// links, and the table-partner and timeline-parent protocols.
#include "VLBarView.h"

#include "VLFormatPopoversController.h"
#include "VLPopoverBackgroundView.h"

#include "VLBarGeometry.h"
#include "VLBarLayout.h"
#include "VLBarStyle.h"
#include "VLChartAccessibility.h"
#include "VLClipView.h"
#include "VLDateTexts.h"
#include "VLDocument.h"
#include "VLDrawingRecord.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLLink.h"
#include "VLLinkPropsViewController.h"
#include "VLMiniToolbarView.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTaskPropsViewController.h"
#include "VLTimelineHeaderView.h"

#include <QtGui/QPainterPathStroker>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

namespace
{

// The hover popover of a bar goes when its chart scrolls, hides or is
// about to be previewed for print; another chart's popover stays.
void hideTaskPropertiesOf(const QWidget *view)
{
    VLTaskPropsViewController &props = VLTaskPropsViewController::sharedController();
    if (props.currentDisplayView() == view)
        props.hideAnimated(false);
}

} // namespace

VLBarView::VLBarView(const QRect &frame, QWidget *parent)
    : VLPresevingContentView(parent)
    , m_links(std::make_unique<VLLinkBand>())
{
    VLChartAccessibilityInstall();
    // Opaque, and never the key view: the keyboard stays with the table.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    if (!frame.isNull())
        setGeometry(frame);
    setMinimumViewSize(QSizeF(0, 0));
    m_timelineView = new VLTimelineHeaderView(this);
    m_timelineView->setGeometry(QRect(geometry().x(), geometry().y(), std::max(width(), 1), int(initialHeaderHeight)));
    // The bar geometry maps dates through the header's geometry.
    QObject::connect(m_timelineView, &QObject::destroyed, this, [this] { resetBarGeometry(); });
    buildToolbar();
    buildContextMenu();
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(
        VLCurrentLocaleDidChangedNotification, nullptr, [this](const VLNotification &) { currentLocaleDidChange(); },
        this);
}

VLBarView::~VLBarView()
{
    stopObservingDocument();
    VLNotificationCenter::defaultCenter().removeObserver(m_localeObserver);
    m_currentRowInfoUnderMouse = nullptr;
    // The header hears nothing more, wherever the scroll view put it.
    if (m_timelineView) {
        m_timelineView->setParentView(nullptr);
        delete m_timelineView.data();
    }
    // The toolbar goes with the view unless a content view took it in.
    if (m_toolbarView && !m_toolbarView->parent())
        delete m_toolbarView.data();
    m_tableView = nullptr;
    m_displayConfig = nullptr;
    m_document = nullptr;
}

VLMiniToolbarView *VLBarView::toolbarView() const
{
    return m_toolbarView.data();
}

// ---- Document, table, configuration ----

VLProject *VLBarView::project() const
{
    return m_document ? m_document->project() : nullptr;
}

VLStyleManager *VLBarView::styleManager() const
{
    VLProject *project = this->project();
    return project ? VLPresentation::of(*project).styleManager() : nullptr;
}

VLGridView *VLBarView::grid() const
{
    return m_tableView;
}

void VLBarView::stopObservingDocument()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    for (const quint64 token : m_observers)
        center.removeObserver(token);
    m_observers.clear();
}

void VLBarView::observeDocument()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const auto observe = [&](const QString &name, std::function<void()> handler) {
        m_observers.push_back(center.addObserver(
            name, m_document, [handler](const VLNotification &) { handler(); }, this));
    };
    observe(VLDisplayConfigDidChangedNotification, [this] { onDisplayConfigDidChange(); });
    observe(VLCalendarsDidChangeNotification, [this] { onGeometryDidChange(true, false); });
    observe(VLLinksDidChangeNotification, [this] { onGeometryDidChange(true, false); });
    observe(VLProjectInfoDidChangeNotification, [this] { onGeometryDidChange(false, true); });
}

void VLBarView::setDocument(VLDocument *document)
{
    stopObservingDocument();
    m_document = document;
    VLProject *project = this->project();
    if (m_timelineView)
        m_timelineView->setDocument(document);
    if (project) {
        observeDocument();
        if (auto *gantt = dynamic_cast<VLGanttViewDisplayConfig *>(VLPresentation::of(*project).currentConfig()))
            setDisplayConfig(gantt);
    } else {
        m_displayConfig = nullptr;
    }
    resetBarGeometry();
    const VLTimelineGeometry &timeline = timelineGeometry();
    if (timeline.headerHeight() > 0) {
        m_headerHeight = timeline.headerHeight();
        m_scaledHeaderHeight = timeline.scaledHeaderHeight();
    }
    if (m_tableView)
        m_tableView->timelineHeightDidChange();
}

void VLBarView::setTableView(VLTableView *table)
{
    m_tableView = table;
    m_rowLaidOut.clear();
    m_linksNeedRebuild = true;
    if (!table)
        return;
    table->timelineHeightDidChange();
    setEntryMenu(table->entryMenu());
}

void VLBarView::setDisplayConfig(VLGanttViewDisplayConfig *config)
{
    m_displayConfig = config;
    if (config) {
        m_indicateCriticalTasks = config->indicateCriticalTasks();
        m_showDateWithTime = config->showsDatesWithTime();
        m_scaleFactor = config->scaleFactor();
    }
    applyBackgroundColor(m_displayConfig);
    resetBarGeometry();
    update();
}

VLScrollView *VLBarView::enclosingScrollView() const
{
    return VLScrollView::enclosing(this);
}

void VLBarView::onDisplayConfigDidChange()
{
    if (!m_displayConfig)
        return;
    applyBackgroundColor(m_displayConfig);
    setScaleFactor(m_displayConfig->scaleFactor());
    if (m_displayConfig->indicateCriticalTasks() == m_indicateCriticalTasks
        && m_displayConfig->showsDatesWithTime() == m_showDateWithTime) {
        // Colours and switches of the drawing only.
        update();
        if (QWidget *header = vlHeaderView())
            header->update();
        if (VLScrollView *scrollView = enclosingScrollView())
            scrollView->update();
        return;
    }
    m_indicateCriticalTasks = m_displayConfig->indicateCriticalTasks();
    m_showDateWithTime = m_displayConfig->showsDatesWithTime();
    // Bars, texts and link colours all change: the table rebuilds every row.
    if (m_tableView)
        m_tableView->reloadData();
}

void VLBarView::onGeometryDidChange(bool reloadAux, bool redisplayAux)
{
    updateBarRects(0);
    updateLinkRects();
    update();
    if (VLScrollView *scrollView = enclosingScrollView()) {
        if (VLClipView *clip = scrollView->contentClipView())
            clip->update();
    }
    if (m_auxView && (redisplayAux || (reloadAux && m_auxView->isVisible())))
        m_auxView->update();
}

void VLBarView::currentLocaleDidChange()
{
    update();
    if (m_timelineView)
        m_timelineView->rebuildColumns();
}

void VLBarView::viewWillHide()
{
    clearHover();
    hideTaskPropertiesOf(this);
    if (m_timelineView)
        m_timelineView->hideTooltip();
    setDocument(nullptr);
    stopObservingDocument();
}

void VLBarView::willShowPrintPreview()
{
    clearHover();
    hideTaskPropertiesOf(this);
    if (m_timelineView)
        m_timelineView->hideTooltip();
}

void VLBarView::showBarFormatPopoverForTaskAtRow(const VLRowInfo *rowInfo)
{
    VLTask *task = rowInfo ? dynamic_cast<VLTask *>(rowInfo->entry()) : nullptr;
    if (!task)
        return;
    ensureRectsForRow(qint64(rowInfo->rowIndex()));
    updateCanvasRect(barRectsOf(task).displayRect.adjusted(-20, -6, 20, 6));
    clearHover();
    scrollEntryWithRowInfoIntoView(rowInfo);
    m_rectForPopover = barRectsOf(task).trackingRect;
    if (!m_displayConfig || !project())
        return;
    if (!m_formatBarPopover)
        m_formatBarPopover = std::make_unique<VLFormatEntryPopover>(VLFormatEntryPopover::Kind::Bar);
    VLFormatPopoverAnchor anchor;
    anchor.view = this;
    anchor.rect = rectForPopover().toAlignedRect();
    anchor.edge = VLPopoverEdgeBelow;
    const quint64 row = rowInfo->rowIndex();
    m_formatBarPopover->showForEntry(*task, project(), m_displayConfig->name(), rowInfo->barStyle(), nullptr, anchor,
        [this, row](const std::shared_ptr<VLBarStyle> &copy) {
            // The chart draws the task with its own copy at once.
            if (VLRowInfo *info = const_cast<VLRowInfo *>(rowInfoForRow(qint64(row))))
                info->setBarStyle(copy);
        });
}

// ---- Timeline ----

VLTimelineHeaderView *VLBarView::timelineView() const
{
    return m_timelineView.data();
}

const VLTimelineGeometry &VLBarView::timelineGeometry() const
{
    // Without its header (taken away with its scroll view) the chart maps
    // nothing.
    static const VLTimelineGeometry barViewNoTimeline;
    return m_timelineView ? m_timelineView->geometry() : barViewNoTimeline;
}

QWidget *VLBarView::vlHeaderView() const
{
    return m_timelineView.data();
}

void VLBarView::setScaleFactor(double factor)
{
    if (factor == m_scaleFactor)
        return;
    m_scaleFactor = factor;
    if (m_timelineView)
        m_timelineView->setScaleFactor(factor);
    if (timelineGeometry().scaledHeaderHeight() > 0)
        m_scaledHeaderHeight = timelineGeometry().scaledHeaderHeight();
    resetBarGeometry();
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->tile();
    update();
}

void VLBarView::timelineWidthDidChange(double)
{
    updateMinimumViewSize();
}

void VLBarView::updateMinimumViewSize()
{
    const double height = m_tableView ? m_tableView->contentBounds().height() : 0;
    const QSizeF size(timelineGeometry().frameWidth(), height);
    if (size == minimumViewSize())
        return;
    setMinimumViewSize(size);
    // The clip view keeps the origin inside the canvas, the bars follow.
    VLClipView::canvasSizeDidChange(this);
}

void VLBarView::clipViewDidChangeFrameSize(VLClipView *, const QSize &size)
{
    if (m_timelineView)
        m_timelineView->setVisibleWidth(double(size.width()));
    updateMinimumViewSize();
}

void VLBarView::timescaleDidChange()
{
    updateMinimumViewSize();
    updateBarRects(0);
    if (m_customTimelineRangeButton)
        m_customTimelineRangeButton->setChecked(timelineGeometry().isCustomRangeActive());
    update();
    if (m_auxView && m_auxView->isVisible())
        m_auxView->update();
}

void VLBarView::timelineHeightDidChange()
{
    const VLTimelineGeometry &timeline = timelineGeometry();
    if (timeline.headerHeight() > 0) {
        m_headerHeight = timeline.headerHeight();
        m_scaledHeaderHeight = timeline.scaledHeaderHeight();
    }
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->tile();
    if (m_tableView)
        m_tableView->timelineHeightDidChange();
}

// ---- Canvas ----

QSizeF VLBarView::canvasSize() const
{
    const double height = m_tableView ? m_tableView->contentBounds().height() : double(this->height());
    return QSizeF(canvasWidth(), height);
}

double VLBarView::canvasWidth() const
{
    return std::max(timelineGeometry().frameWidth(), double(width()));
}

void VLBarView::setCanvasOrigin(const QPointF &origin)
{
    if (origin == m_canvasOrigin)
        return;
    // Scrolling takes the hover ring and its popover away.
    if (m_currentRowInfoUnderMouse)
        clearHover();
    hideTaskPropertiesOf(this);
    m_canvasOrigin = origin;
    update();
}

QRectF VLBarView::visibleCanvasRect() const
{
    // The widget is as large as what shows.
    return QRectF(m_canvasOrigin, QSizeF(size()));
}

void VLBarView::updateCanvasRect(const QRectF &canvasRect)
{
    const QRectF widgetRect = mapRectFromCanvas(canvasRect).intersected(QRectF(rect()));
    if (!widgetRect.isEmpty())
        update(widgetRect.toAlignedRect());
}

QRectF VLBarView::contentBounds() const
{
    const VLTimelineGeometry &timeline = timelineGeometry();
    const double height = m_tableView ? m_tableView->contentBounds().height() : 0;
    return QRectF(0, 0, timeline.columnWidth() * double(timeline.columnCount()), height);
}

void VLBarView::setFrameSize(const QSize &size)
{
    const int oldWidth = width();
    VLPresevingContentView::setFrameSize(size);
    if (timelineGeometry().scaledHeaderHeight() > 0)
        m_scaledHeaderHeight = timelineGeometry().scaledHeaderHeight();
    if (size.width() != oldWidth) {
        updateSelectionPath();
        if (m_auxView)
            m_auxView->resize(size.width(), m_auxView->height());
    }
}

void VLBarView::resizeEvent(QResizeEvent *event)
{
    VLPresevingContentView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        // Rows span the chart's width.
        updateBarRects(0);
    }
}

// ---- Geometry ----

void VLBarView::resetBarGeometry()
{
    m_barGeometry.reset();
    std::fill(m_rowLaidOut.begin(), m_rowLaidOut.end(), false);
    m_linksNeedRebuild = true;
}

VLBarGeometry &VLBarView::barGeometry() const
{
    if (!m_barGeometry) {
        VLProject *project = this->project();
        Q_ASSERT(project);
        m_barGeometry = std::make_unique<VLBarGeometry>(*project,
            m_displayConfig ? m_displayConfig->name() : QString(), timelineGeometry(), m_scaleFactor);
    }
    return *m_barGeometry;
}

VLDateTime VLBarView::dateTimeForPos(double x) const
{
    if (!project())
        return timelineGeometry().dateAtPos(x);
    return barGeometry().dateTimeForPos(x);
}

QRectF VLBarView::barRectForStart(
    VLDateTime start, VLDateTime finish, const QRectF &rowRect, const VLBarStyle *style) const
{
    if (!project())
        return QRectF();
    return barGeometry().barRectForStart(start, finish, rowRect, style);
}

QRectF VLBarView::deadlineRectForDate(VLDateTime date, const QRectF &barRect) const
{
    if (!project())
        return QRectF();
    return barGeometry().deadlineRectForDate(date, barRect);
}

void VLBarView::updateRectsForTask(VLTask *task, const VLBarStyle *style)
{
    if (task && project())
        barGeometry().updateRectsForTask(*task, style);
}

void VLBarView::updateBarRects(qint64 fromRow)
{
    if (!m_tableView)
        return;
    const auto from = std::clamp<qint64>(fromRow, 0, qint64(m_rowLaidOut.size()));
    std::fill(m_rowLaidOut.begin() + from, m_rowLaidOut.end(), false);
}

void VLBarView::updateRectsForChildTasksOfCollapsedSummary(VLTask *summary, const QRectF &rowRect)
{
    if (summary && project())
        barGeometry().updateRectsForChildTasksOfCollapsedSummary(*summary, rowRect);
}

void VLBarView::updateLinkRects()
{
    if (!m_tableView)
        return;
    m_linksNeedRebuild = true;
}

QRectF VLBarView::contextButtonRectForTask(const VLTask *task) const
{
    return task ? VLBarGeometry::contextButtonRect(barRectsOf(task).trackingRect) : QRectF();
}

VLRowInfo *VLBarView::rowInfoForRow(qint64 row) const
{
    return m_tableView && row >= 0 && row < m_tableView->rowCount() ? m_tableView->rowInfoForRow(row) : nullptr;
}

VLTask *VLBarView::taskAtRow(qint64 row) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    return info ? dynamic_cast<VLTask *>(info->entry()) : nullptr;
}

qint64 VLBarView::rowIndexAtPoint(const QPointF &canvasPoint) const
{
    return m_tableView ? m_tableView->rowIndexAtPoint(QPointF(0, canvasPoint.y())) : VLGridNotFound;
}

const VLBarStyle *VLBarView::barStyleForRow(qint64 row) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    return info ? info->barStyle().get() : nullptr;
}

void VLBarView::layOutRow(qint64 row)
{
    VLRowInfo *info = rowInfoForRow(row);
    VLTask *task = info ? dynamic_cast<VLTask *>(info->entry()) : nullptr;
    if (!task || !project())
        return;
    VLBarGeometry &geometry = barGeometry();
    // The task's own bar style for the view, else its row style's.
    std::shared_ptr<VLBarStyle> style = std::dynamic_pointer_cast<VLBarStyle>(task->barStyleForView(geometry.viewName()));
    if (!style && info->rowStyle())
        style = info->rowStyle()->barStyle();
    if (style)
        info->setBarStyle(style);
    // A row without a style of its own draws with its task's style by name.
    VLBarStyle *barStyle = style ? style.get() : const_cast<VLBarStyle *>(geometry.layout().barStyleForTask(*task));
    const QRectF rowRect(0, double(info->rowOriginY()), canvasWidth(), double(info->scaledRowHeight()));
    geometry.placeRow(*task, rowRect, barStyle, m_displayConfig);
    if (row >= 0 && std::size_t(row) < m_rowLaidOut.size())
        m_rowLaidOut[std::size_t(row)] = true;
}

void VLBarView::ensureRectsForRow(qint64 row)
{
    if (row < 0 || !m_tableView)
        return;
    if (std::size_t(row) >= m_rowLaidOut.size()) {
        if (row >= m_tableView->rowCount())
            return;
        m_rowLaidOut.resize(std::size_t(m_tableView->rowCount()), false);
    }
    if (!m_rowLaidOut[std::size_t(row)])
        layOutRow(row);
}

const VLTaskBarRects &VLBarView::barRectsOf(const VLTask *task) const
{
    static const VLBarPositions none;
    return m_barGeometry || project() ? barGeometry().rectsOf(task) : none.of(task);
}

const VLBarPositions &VLBarView::barPositions() const
{
    static const VLBarPositions none;
    return m_barGeometry || project() ? barGeometry().layout().positions() : none;
}

const VLLinkRects &VLBarView::linkRectsOf(const VLLink *link) const
{
    static const VLBarPositions none;
    return m_barGeometry || project() ? barGeometry().layout().positions().of(link) : none.of(link);
}

QRectF VLBarView::rectForTaskAtRow(qint64 row)
{
    VLTask *task = taskAtRow(row);
    if (!task)
        return QRectF();
    ensureRectsForRow(row);
    return barRectsOf(task).barRect;
}

QRectF VLBarView::trackingRectForTaskAtRow(qint64 row)
{
    VLTask *task = taskAtRow(row);
    if (!task)
        return QRectF();
    ensureRectsForRow(row);
    return barRectsOf(task).trackingRect;
}

void VLBarView::rebuildLinkIndex()
{
    m_linksNeedRebuild = false;
    std::vector<VLLinkBand::Entry> entries;
    VLProject *project = this->project();
    if (!project || !m_tableView) {
        m_links->clear();
        return;
    }
    // The index holds row numbers, not places: it needs no row record (a
    // pass over the records of a large plan costs more than the links
    // themselves), and rows that change height later leave it as it is.
    entries.reserve(std::size_t(project->links().size()));
    for (const auto &link : project->links()) {
        const VLTask *predecessor = link->predecessor();
        const VLTask *successor = link->successor();
        if (!predecessor || !successor || !predecessor->isVisible() || !successor->isVisible()
            || predecessor->hideBar() || successor->hideBar())
            continue;
        const qint64 row1 = m_rowOfTask.rowOf(predecessor);
        const qint64 row2 = m_rowOfTask.rowOf(successor);
        if (row1 == VLTaskRows::notFound || row2 == VLTaskRows::notFound)
            continue;
        entries.push_back({ link.get(), double(std::min(row1, row2)), double(std::max(row1, row2)) });
    }
    m_links->assign(std::move(entries));
}

bool VLBarView::rowsOfBand(double top, double bottom, qint64 *firstRow, qint64 *lastRow) const
{
    const qint64 rows = m_tableView ? m_tableView->rowCount() : 0;
    if (rows == 0 || bottom < 0 || top > bottom)
        return false;
    const double height = m_tableView->minimumViewSize().height();
    if (top > height)
        return false;
    const qint64 first = top <= 0 ? 0 : m_tableView->rowIndexAtPoint(QPointF(0, top));
    const qint64 last = bottom >= height ? rows - 1 : m_tableView->rowIndexAtPoint(QPointF(0, bottom));
    *firstRow = first == VLGridNotFound ? 0 : first;
    *lastRow = last == VLGridNotFound ? rows - 1 : last;
    return true;
}

VLLink *VLBarView::linkAtPoint(const QPointF &canvasPoint)
{
    // A line one point wide is hard to hit: it answers a few points around.
    const double reach = std::max(3.0, 3.0 * m_scaleFactor);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * reach);
    const QRectF around(canvasPoint - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    for (VLLink *link : linksInRect(around)) {
        const VLDrawing drawing = linkDrawing(*link, barPositions(), m_scaleFactor, Qt::black);
        for (const VLDrawnFigure &figure : drawing.figures) {
            const bool hit = figure.part == VLDrawnPart::LinkArrow
                ? figure.path.contains(canvasPoint) || stroker.createStroke(figure.path).contains(canvasPoint)
                : figure.part == VLDrawnPart::LinkLine && stroker.createStroke(figure.path).contains(canvasPoint);
            if (hit)
                return link;
        }
    }
    return nullptr;
}

bool VLBarView::editLinkAtPoint(const QPointF &canvasPoint)
{
    VLLink *link = linkAtPoint(canvasPoint);
    if (!link || !link->successor())
        return false;
    const QRectF at = mapRectFromCanvas(QRectF(canvasPoint - QPointF(2, 2), QSizeF(4, 4)));
    return VLLinkPropsViewController::sharedController()->editLink(link, link->successor(), at.toAlignedRect(), this);
}

QList<VLLink *> VLBarView::linksInRect(const QRectF &canvasRect)
{
    QList<VLLink *> links;
    if (!m_tableView || !project())
        return links;
    if (m_linksNeedRebuild)
        rebuildLinkIndex();
    qint64 firstRow = 0;
    qint64 lastRow = 0;
    if (!rowsOfBand(canvasRect.top(), canvasRect.bottom(), &firstRow, &lastRow))
        return links;
    std::vector<VLLink *> candidates = m_links->linksBetween(double(firstRow), double(lastRow));
    std::vector<VLLink *> framed;
    framed.reserve(candidates.size());
    for (VLLink *link : candidates) {
        VLTask *predecessor = link->predecessor();
        VLTask *successor = link->successor();
        ensureRectsForRow(m_rowOfTask.rowOf(predecessor));
        ensureRectsForRow(m_rowOfTask.rowOf(successor));
        VLLinkRects &rects = barGeometry().layout().positions().place(link);
        rects.frame = VLBarGeometry::linkFrame(barRectsOf(predecessor).barRect, barRectsOf(successor).barRect);
        if (!rects.frame.intersects(canvasRect))
            continue;
        // The line runs between the bars with their end shapes.
        rects.predecessorRect = barRectsOf(predecessor).trackingRect;
        rects.successorRect = barRectsOf(successor).trackingRect;
        link->checkForIncomingLinksOfPredecessor();
        framed.push_back(link);
    }
    barGeometry().sortLinksByFrameTop(framed);
    for (VLLink *link : framed)
        links.append(link);
    return links;
}

// ---- Forwarded to the task table ----

VLEntry *VLBarView::entryAtIndex(qint64 row) const
{
    return m_tableView ? m_tableView->entryAtIndex(row) : nullptr;
}

std::set<qint64> VLBarView::selectedRows() const
{
    return m_tableView ? m_tableView->selectedRows() : std::set<qint64>();
}

std::set<qint64> VLBarView::selectedEntries() const
{
    return m_tableView ? m_tableView->selectedEntries() : std::set<qint64>();
}

QList<VLTask *> VLBarView::selectedTasks() const
{
    QList<VLTask *> tasks;
    for (const qint64 row : selectedEntries()) {
        if (VLTask *task = taskAtRow(row))
            tasks.append(task);
    }
    return tasks;
}

qint64 VLBarView::numberOfEntries() const
{
    return m_tableView ? m_tableView->numberOfEntries() : 0;
}

void VLBarView::selectEntry(const VLEntry *entry)
{
    if (m_tableView)
        m_tableView->selectEntry(entry);
}

void VLBarView::selectPriorEntry()
{
    if (m_tableView)
        m_tableView->selectPriorEntry();
}

void VLBarView::selectNextEntry()
{
    if (m_tableView)
        m_tableView->selectNextEntry();
}

// ---- Table partner ----

double VLBarView::scaledDefaultRowHeightForRowHeight(double scaledHeight)
{
    VLStyleManager *manager = styleManager();
    const auto normal = manager ? std::dynamic_pointer_cast<VLStyle>(manager->standardStyleWithName(VLTaskTypeNormalKey))
                                : nullptr;
    const auto bar = normal ? normal->barStyle() : nullptr;
    if (!bar)
        return scaledHeight;
    return VLBarGeometry::scaledDefaultRowHeight(bar->heightForLine(2), m_scaleFactor);
}

void VLBarView::scrollEntryAtRowIntoView(qint64 row)
{
    const VLRowInfo *info = rowInfoForRow(row);
    if (info && info->entry())
        scrollEntryWithRowInfoIntoView(info);
}

void VLBarView::scrollEntryWithRowInfoIntoView(const VLRowInfo *rowInfo)
{
    VLTask *task = rowInfo ? dynamic_cast<VLTask *>(rowInfo->entry()) : nullptr;
    if (!task)
        return;
    if (const qint64 row = m_rowOfTask.rowOf(task); row != VLTaskRows::notFound)
        ensureRectsForRow(row);
    const QRectF bar = barRectsOf(task).barRect;
    const QRectF visible = visibleCanvasRect();
    if (visible.contains(bar))
        return;
    const QPointF target(std::max(0.0, bar.x() - visible.width() / 3), visible.y());
    scrollToCanvasPoint(target);
    updateCanvasRect(barRectsOf(task).rowRect);
}

void VLBarView::scrollToCanvasPoint(const QPointF &canvasPoint)
{
    auto *clip = dynamic_cast<VLClipView *>(parentWidget());
    VLScrollView *scrollView = enclosingScrollView();
    if (clip && scrollView) {
        scrollView->scrollClipViewToPoint(clip, canvasPoint);
        return;
    }
    setCanvasOrigin(canvasPoint);
}

double VLBarView::tableRowHeightWillChange(double height, qint64)
{
    return height;
}

double VLBarView::scaledRowHeightForRowHeight(double height, qint64 row)
{
    const VLRowInfo *info = rowInfoForRow(row);
    if (!info || height != double(info->minimumRowHeight()) || !info->barStyle())
        return std::ceil(height * m_scaleFactor);
    return info->barStyle()->minimumRowHeightForScaleFactor(m_scaleFactor, double(info->minimumTableRowHeight()));
}

void VLBarView::tableRowHeightDidChange(double, qint64 row)
{
    updateMinimumViewSize();
    updateBarRects(row);
    updateSelectionPath();
    update();
}

void VLBarView::tableRowHeightChangedFromHeight(double, double, double, qint64 row)
{
    // The rows from this one down are placed again from the table's records
    // (which hold the new origins) as they are next painted or asked for.
    if (VLTask *task = taskAtRow(row)) {
        QRectF rowRect = barRectsOf(task).rowRect;
        rowRect.setHeight(double(rowInfoForRow(row)->scaledRowHeight()));
        barGeometry().layout().positions().place(task).rowRect = rowRect;
    }
    updateBarRects(row);
    updateMinimumViewSize();
    update();
}

double VLBarView::getScaledMinimumLineHeight(qint64 row)
{
    return m_tableView ? m_tableView->getMinimunRowHeight(row) : 0;
}

void VLBarView::tableViewWillReloadDataWithCount(qint64 count)
{
    m_links->clear();
    m_linksNeedRebuild = true;
    m_currentRowInfoUnderMouse = nullptr;
    m_currentTrackingRect = QRectF();
    m_rowLaidOut.assign(std::size_t(std::max<qint64>(0, count)), false);
    const VLProject *plan = project();
    m_rowOfTask.reset(plan ? qint64(plan->tasks().size()) : 0);
}

void VLBarView::tableDidProcessRowData(VLRowInfo *rowInfo, qint64 rowIndex)
{
    VLTask *task = rowInfo ? dynamic_cast<VLTask *>(rowInfo->entry()) : nullptr;
    if (!task || rowIndex < 0)
        return;
    // Only which row the task is in now: its place, bar and the rest are
    // taken from the row's record when it shows (layOutRow), so a task
    // never shown gets no drawing state.
    m_rowOfTask.insert(task, rowIndex);
    if (std::size_t(rowIndex) >= m_rowLaidOut.size())
        m_rowLaidOut.resize(std::size_t(rowIndex) + 1, false);
    m_rowLaidOut[std::size_t(rowIndex)] = false;
}

void VLBarView::tableViewDidReloadData()
{
    updateMinimumViewSize();
    updateLinkRects();
    updateSelectionPath();
    if (m_auxView && m_auxView->isVisible())
        m_auxView->update();
    update();
}

qint64 VLBarView::rowOfTask(const VLTask *task) const
{
    const qint64 row = m_rowOfTask.rowOf(task);
    return row != VLTaskRows::notFound ? row : VLGridNotFound;
}

// ---- Hover ----

void VLBarView::setHover(VLRowInfo *rowInfo, const QRectF &trackingRect)
{
    if (m_currentRowInfoUnderMouse == rowInfo && m_currentTrackingRect == trackingRect)
        return;
    clearHover();
    m_currentRowInfoUnderMouse = rowInfo;
    m_currentTrackingRect = rowInfo ? trackingRect : QRectF();
    if (rowInfo)
        updateCanvasRect(trackingRect.adjusted(-20, -6, 20 + VLBarGeometry::contextButtonWidth, 6));
}

void VLBarView::clearHover()
{
    if (const VLTask *task
        = m_currentRowInfoUnderMouse ? dynamic_cast<const VLTask *>(m_currentRowInfoUnderMouse->entry()) : nullptr)
        updateCanvasRect(barRectsOf(task).displayRect.united(m_currentTrackingRect).adjusted(
            -20, -6, 20 + VLBarGeometry::contextButtonWidth, 6));
    m_currentRowInfoUnderMouse = nullptr;
    m_currentTrackingRect = QRectF();
}

