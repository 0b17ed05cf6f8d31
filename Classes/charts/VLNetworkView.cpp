// The network diagram: construction, its links to the document and the
// display configuration, the reactions to the document's notifications, the
// layout (through VLNetworkLayout) and the drawing of links, boxes and the
// summary marks.
#include "VLNetworkView.h"

#include "VLAttentionMarking.h"
#include "VLBoxStyle.h"
#include "VLChartAccessibility.h"
#include "VLContentViewHost.h"
#include "VLDateTexts.h"
#include "VLDocument.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLEntry.h"
#include "VLLink.h"
#include "VLMiniToolbarView.h"
#include "VLNetworkDrawing.h"
#include "VLNetworkLayout.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLPrintNetworkView.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLAssignment.h"
#include "VLFilterDescription.h"
#include "VLFormatPopoversController.h"
#include "VLPopoverBackgroundView.h"
#include "VLScrollView.h"
#include "VLClipView.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"
#include "VLTextFinderBarViewController.h"
#include "VLSearchField.h"
#include "VLSegmentedControl.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

VLNetworkView::VLNetworkView(const QRect &frame, QWidget *parent)
    : VLPresevingContentView(parent)
    , m_layout(std::make_unique<VLNetworkLayout>())
{
    VLChartAccessibilityInstall();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    if (!frame.isNull())
        setGeometry(frame);
    setMinimumViewSize(QSizeF(0, 0));
    m_layout->setStyleBoxSize(VLBoxStyle::boxSize());
    m_layout->setScaleFactor(m_scaleFactor);
    buildMenus();
    buildToolbar();
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(
        VLCurrentLocaleDidChangedNotification, nullptr, [this](const VLNotification &) { update(); }, this);
}

VLNetworkView::~VLNetworkView()
{
    hideMagnifier();
    stopObservingDocument();
    VLNotificationCenter::defaultCenter().removeObserver(m_localeObserver);
    // A find bar placed in the scroll view goes with the view it searches.
    if (m_findBar && m_findBar->isViewLoaded())
        delete m_findBar->view();
    // The toolbar goes with the view unless a content view took it in.
    if (m_toolbarView && !m_toolbarView->parent())
        delete m_toolbarView.data();
    m_layout->clear();
}

VLMiniToolbarView *VLNetworkView::toolbarView() const
{
    return m_toolbarView.data();
}

// ---- Document and configuration ----

VLProject *VLNetworkView::project() const
{
    return m_document ? m_document->project() : nullptr;
}

VLStyleManager *VLNetworkView::styleManager() const
{
    VLProject *plan = project();
    return plan ? VLPresentation::of(*plan).styleManager() : nullptr;
}

void VLNetworkView::stopObservingDocument()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    for (const quint64 token : m_observers)
        center.removeObserver(token);
    m_observers.clear();
}

void VLNetworkView::observeDocument()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const auto observe = [&](const QString &name, std::function<void(const VLNotification &)> handler) {
        m_observers.push_back(center.addObserver(name, m_document, std::move(handler), this));
    };
    const auto redisplay = [this](const VLNotification &) { update(); };
    const auto relayout = [this](const VLNotification &) { reloadData(); };
    observe(VLDisplayConfigDidChangedNotification, [this](const VLNotification &) { onDisplayConfigDidChange(); });
    observe(VLStylesDidChangeNotification, redisplay);
    observe(VLBoxStyleDidChangeNotification, redisplay);
    observe(VLNumberOfStylesDidChangeNotification, redisplay);
    observe(VLEntryStyleDidChangeNotification, [this](const VLNotification &notification) {
        const QVariant value = notification.userInfo.value(VLEntryKey);
        onEntryStyleDidChange(value.isValid() ? value.value<VLEntry *>() : nullptr);
    });
    observe(VLCalendarsDidChangeNotification, redisplay);
    observe(VLTaskDidChangeNotification, relayout);
    observe(VLResourceDidChangeNotification, relayout);
    observe(VLAssignmentDidChangeNotification, relayout);
    observe(VLLinksDidChangeNotification, relayout);
    observe(VLNumberOfTasksDidChangeNotification, relayout);
    observe(VLCurrentFilterDidChangeNotification, relayout);
}

void VLNetworkView::setDocument(VLDocument *document)
{
    stopObservingDocument();
    m_document = document;
    VLProject *plan = project();
    if (plan) {
        observeDocument();
        if (auto *network = dynamic_cast<VLNetworkViewDisplayConfig *>(VLPresentation::of(*plan).currentConfig()))
            setDisplayConfig(network);
    } else {
        m_displayConfig = nullptr;
        m_layout->clear();
        m_boxStyles.clear();
        m_boxTexts.clear();
        m_links.clear();
    }
}

void VLNetworkView::setDisplayConfig(VLNetworkViewDisplayConfig *config)
{
    m_displayConfig = config;
    if (config) {
        m_scaleFactor = config->scaleFactor();
        m_indicateCriticalTasks = config->indicateCriticalTasks();
        m_showDatesWithTime = config->showsDatesWithTime();
        m_layout->setScaleFactor(m_scaleFactor);
    }
    applyBackgroundColor(m_displayConfig);
    update();
}

VLScrollView *VLNetworkView::enclosingScrollView() const
{
    return VLScrollView::enclosing(this);
}

void VLNetworkView::documentDidFinishLoading()
{
    reloadData();
}

void VLNetworkView::viewWillHide()
{
    hideMagnifier();
    setDocument(nullptr);
}

void VLNetworkView::onDisplayConfigDidChange()
{
    if (!m_displayConfig)
        return;
    m_startIndex = m_displayConfig->showsProjectSummary() ? 0 : 1;
    applyBackgroundColor(m_displayConfig);
    setScaleFactor(m_displayConfig->scaleFactor());
    if (m_displayConfig->indicateCriticalTasks() != m_indicateCriticalTasks) {
        m_indicateCriticalTasks = m_displayConfig->indicateCriticalTasks();
        reloadData();
    } else if (m_displayConfig->showsDatesWithTime() != m_showDatesWithTime) {
        // The box texts show the dates.
        m_showDatesWithTime = m_displayConfig->showsDatesWithTime();
        reloadData();
    } else {
        update();
        if (VLScrollView *scrollView = enclosingScrollView())
            scrollView->update();
    }
}

void VLNetworkView::onEntryStyleDidChange(const VLEntry *entry)
{
    const auto restyle = [this](const VLTask *task) {
        if (!task || !m_layout->hasBox(task))
            return;
        m_boxStyles[task] = chooseBoxStyle(*task);
    };
    if (entry) {
        const auto *task = dynamic_cast<const VLTask *>(entry);
        if (!task || !m_layout->hasBox(task))
            return;
        restyle(task);
    } else {
        for (const qint64 id : m_selectedBoxes)
            restyle(taskWithId(id));
    }
    update();
}

// ---- Layout ----

VLTask *VLNetworkView::taskWithId(qint64 id) const
{
    const VLProject *plan = project();
    if (!plan || id < 0)
        return nullptr;
    const auto &tasks = plan->tasks();
    // A task's ID is its position in the task list; a list that is being
    // renumbered is searched instead.
    if (id < tasks.size() && tasks.at(id)->taskId() == id)
        return tasks.at(id).get();
    for (const auto &task : tasks) {
        if (task->taskId() == id)
            return task.get();
    }
    return nullptr;
}

VLBoxStyle *VLNetworkView::chooseBoxStyle(const VLTask &task) const
{
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    std::shared_ptr<VLBoxStyle> style = std::dynamic_pointer_cast<VLBoxStyle>(task.boxStyleForView(viewName));
    if (!style) {
        if (VLStyleManager *manager = styleManager()) {
            if (auto named = manager->styleWithName(task.styleNameForView(viewName, QString(), m_displayConfig)))
                style = named->boxStyle();
            if (!style) {
                if (auto normal = manager->styleWithName(VLTaskTypeNormalKey))
                    style = normal->boxStyle();
            }
        }
    }
    if (!style) {
        // A plan without styles still draws its boxes.
        static const std::shared_ptr<VLBoxStyle> fallback = std::make_shared<VLBoxStyle>();
        style = fallback;
    }
    style->setDatesHaveTime(m_displayConfig ? m_displayConfig->showsDatesWithTime() : true);
    style->setAttentionColor(VLViewAttentionColor(m_displayConfig));
    auto &held = const_cast<std::vector<std::shared_ptr<VLBoxStyle>> &>(m_heldStyles);
    if (std::find(held.begin(), held.end(), style) == held.end())
        held.push_back(style);
    return style.get();
}

VLBoxStyle *VLNetworkView::boxStyleForTask(const VLTask *task) const
{
    const auto found = m_boxStyles.find(task);
    return found == m_boxStyles.end() ? nullptr : found->second;
}

const VLTaskBoxText &VLNetworkView::boxText(const VLTask *task) const
{
    auto &text = m_boxTexts[task];
    if (!text) {
        text = std::make_unique<VLTaskBoxText>();
        if (const VLBoxStyle *style = boxStyleForTask(task))
            *text = VLTaskDrawing::updateBoxStringWithBoxStyle(*task, *style);
    }
    return *text;
}

void VLNetworkView::reloadData()
{
    hideMagnifier();
    m_boxStyles.clear();
    m_boxTexts.clear();
    m_heldStyles.clear();
    m_links.clear();
    m_visibleRows.clear();
    VLProject *plan = project();
    // Tasks that are gone or hidden leave the selection.
    for (auto it = m_selectedBoxes.begin(); it != m_selectedBoxes.end();) {
        const VLTask *task = plan ? taskWithId(*it) : nullptr;
        if (!task || !task->isVisible())
            it = m_selectedBoxes.erase(it);
        else
            ++it;
    }
    if (!plan) {
        m_layout->clear();
        m_startIndex = 1;
        m_selectedRows.clear();
        updateFrameSize();
        update();
        return;
    }
    m_startIndex = m_displayConfig && m_displayConfig->showsProjectSummary() ? 0 : 1;
    if (VLStyleManager *manager = styleManager()) {
        if (auto normal = manager->styleWithName(VLTaskTypeNormalKey); normal && normal->boxStyle())
            m_layout->setStyleBoxSize(VLBoxStyle::boxSize());
    }
    m_layout->setScaleFactor(m_scaleFactor);
    m_layout->layoutProject(*plan);
    for (VLTask *task : m_layout->boxes())
        m_boxStyles[task] = chooseBoxStyle(*task);
    const auto &visible = plan->visibleTasks();
    m_visibleRows.reserve(size_t(visible.size()));
    for (qsizetype row = 0; row < visible.size(); ++row)
        m_visibleRows.emplace(visible.at(row).get(), qint64(row));
    rebuildLinks();
    updateFrameSize();
    updateSelectedRows();
    if (contentView())
        contentView()->selectionDidChange(this);
    update();
}

void VLNetworkView::rebuildLinks()
{
    m_links.clear();
    for (VLLink *link : m_layout->links()) {
        const VLTask *predecessor = link->predecessor();
        const VLTask *successor = link->successor();
        // Only links between two visible, placed tasks are drawn.
        if (!predecessor || !successor || !predecessor->isVisible() || !successor->isVisible())
            continue;
        m_links.push_back({ link, predecessor, successor, m_layout->linkFrame(link) });
    }
    std::stable_sort(m_links.begin(), m_links.end(),
        [](const DrawnLink &a, const DrawnLink &b) { return a.frame.top() < b.frame.top(); });
    m_tallestLinkHeight = 0;
    for (const DrawnLink &link : m_links)
        m_tallestLinkHeight = std::max(m_tallestLinkHeight, link.frame.height());
}

void VLNetworkView::setScaleFactor(double factor)
{
    if (factor <= 0 || factor == m_scaleFactor)
        return;
    m_scaleFactor = factor;
    m_layout->setScaleFactor(factor);
    rebuildLinks();
    updateFrameSize();
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->tile();
    update();
}

QSizeF VLNetworkView::boxSize() const
{
    return QSizeF(m_layout->boxSize());
}

double VLNetworkView::cellSpacing() const
{
    return double(m_layout->cellSpacing());
}

double VLNetworkView::summaryClosureSize() const
{
    return double(m_layout->summaryClosureSize());
}

QSizeF VLNetworkView::contentSize() const
{
    return m_layout->frameSize();
}

void VLNetworkView::updateFrameSize()
{
    // The widget keeps the size of what shows; the scroll view ranges over
    // the diagram and keeps the origin inside it.
    setMinimumViewSize(QSizeF(0, 0));
    VLClipView::canvasSizeDidChange(this);
}

// ---- Virtual canvas ----

QSizeF VLNetworkView::canvasSize() const
{
    const QSizeF content = project() ? contentSize() : QSizeF(0, 0);
    return content.expandedTo(QSizeF(size()));
}

void VLNetworkView::setCanvasOrigin(const QPointF &origin)
{
    if (origin == m_canvasOrigin)
        return;
    // The magnifier stands over a box that has moved.
    if (m_selectedBoxes.size() == 1 && !m_heldTimer)
        hideMagnifier();
    m_canvasOrigin = origin;
    update();
}

QRectF VLNetworkView::visibleCanvasRect() const
{
    return QRectF(m_canvasOrigin, QSizeF(size()));
}

void VLNetworkView::updateCanvasRect(const QRectF &diagramRect)
{
    const QRectF widgetRect = mapRectFromCanvas(diagramRect).intersected(QRectF(rect()));
    if (!widgetRect.isEmpty())
        update(widgetRect.toAlignedRect());
}

QRectF VLNetworkView::cellRect(qint64 row, qint64 column) const
{
    return m_layout->cellRect(row, column);
}

QRectF VLNetworkView::shownRectForCell(qint64 row, qint64 column) const
{
    const QRectF rect = cellRect(row, column);
    return m_startIndex > 0 ? rect.translated(-double(m_layout->columnPitch()), 0) : rect;
}

QRectF VLNetworkView::shownRectForTask(const VLTask *task) const
{
    const VLNetworkCell cell = m_layout->cellOfTask(task);
    return cell.isValid() ? shownRectForCell(cell.row, cell.column) : QRectF();
}

VLTask *VLNetworkView::boxAtPoint(const QPointF &point) const
{
    QPointF gridPoint = point;
    if (m_startIndex > 0)
        gridPoint.rx() += double(m_layout->columnPitch());
    VLTask *task = m_layout->taskAtPoint(gridPoint);
    // The hidden project summary cannot be hit.
    if (task && m_startIndex > 0 && m_layout->cellOfTask(task).column == 0)
        return nullptr;
    return task;
}

QRectF VLNetworkView::contentBounds() const
{
    return QRectF(QPointF(0, 0), contentSize());
}

// ---- Drawing ----

double VLNetworkView::arrowHeadSize(double scaleFactor)
{
    return scaleFactor < 1 ? 3 : std::ceil(5 * scaleFactor);
}

void VLNetworkView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.save();
    painter.translate(-m_canvasOrigin);
    drawDiagramInRect(painter, dirtyRect.translated(m_canvasOrigin));
    painter.restore();
}

void VLNetworkView::drawDiagramInRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (!m_displayConfig) {
        painter.fillRect(dirtyRect, Qt::white);
        return;
    }
    painter.save();
    painter.setClipRect(dirtyRect);
    painter.fillRect(dirtyRect, m_displayConfig->effectiveBackgroundColor());
    drawLinksInRect(painter, dirtyRect);

    const QSizeF box = boxSize();
    const double spacing = cellSpacing();
    const double rowPitch = box.height() + spacing;
    const double columnPitch = box.width() + spacing;
    const double shift = m_startIndex > 0 ? columnPitch : 0;
    const qint64 rows = m_layout->rowCount();
    // Rows and cells outside the dirty rectangle (grown by the 2 points a
    // selected box's outline reaches out) are skipped by arithmetic.
    const QRectF area = dirtyRect.adjusted(-2, -2, 2, 2);
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((area.top() - spacing - box.height()) / rowPitch)));
    const qint64 lastRow = std::min<qint64>(rows - 1, qint64(std::floor((area.bottom() - spacing) / rowPitch)));
    const qint64 firstColumn
        = std::max<qint64>(m_startIndex, qint64(std::floor((area.left() + shift - spacing - box.width()) / columnPitch)));
    const qint64 lastColumn = qint64(std::floor((area.right() + shift - spacing) / columnPitch));
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        const qint64 columns = std::min(lastColumn + 1, m_layout->numberOfColumnsInRow(row));
        for (qint64 column = firstColumn; column < columns; ++column) {
            VLTask *task = m_layout->taskAt(row, column);
            if (!task)
                continue;
            const QRectF frame = shownRectForCell(row, column);
            if (!frame.adjusted(-2, -2, 2, 2).intersects(dirtyRect))
                continue;
            const bool selected = !m_hideSelection && m_selectedBoxes.count(task->taskId()) != 0;
            drawBox(painter, task, frame, m_scaleFactor, selected);
            if (task->summary())
                drawSummaryClosure(painter, frame, task->isExpanded());
        }
    }
    painter.restore();
}

void VLNetworkView::drawBox(
    QPainter &painter, VLTask *task, const QRectF &frame, double scaleFactor, bool selected, bool isPrinting) const
{
    VLBoxStyle *style = boxStyleForTask(task);
    if (!style)
        return;
    // Styles are shared between boxes: the critical marking lasts for this
    // box only.
    style->setAttentionColor(VLViewAttentionColor(m_displayConfig));
    const VLAttentionScope<VLBoxStyle> marking(
        m_indicateCriticalTasks && task->critical() ? style : nullptr, m_displayConfig, *task);
    const VLTaskBoxText &text = boxText(task);
    // Text is laid out in fixed point, good for some 33 million points: the
    // box is drawn at the origin of a painter moved to it, so that the boxes
    // far out on a long diagram keep their text.
    painter.save();
    painter.translate(frame.topLeft());
    VLDrawingPainter::paint(painter,
        VLTaskDrawing::drawBoxWithFrame(*task, QRectF(QPointF(0, 0), frame.size()), *style, scaleFactor, selected,
            isPrinting, &text));
    painter.restore();
}

void VLNetworkView::drawLinksInRect(QPainter &painter, const QRectF &rect) const
{
    const QSizeF box = boxSize();
    const double spacing = cellSpacing();
    const double shift = m_startIndex > 0 ? box.width() + spacing : 0;
    const double head = arrowHeadSize(m_scaleFactor);
    const QColor attention = VLViewAttentionColor(m_displayConfig);
    painter.save();
    // Links are ordered by their top edge: the first one below the
    // rectangle ends the walk.
    // Links that start more than the tallest link's height above it cannot
    // reach into it.
    const double from = rect.top() - m_tallestLinkHeight - head;
    const auto first = std::lower_bound(m_links.begin(), m_links.end(), from,
        [](const DrawnLink &link, double top) { return link.frame.top() < top; });
    for (auto it = first; it != m_links.end(); ++it) {
        const QRectF frame = it->frame.translated(-shift, 0);
        if (frame.top() > rect.bottom())
            break;
        if (!frame.adjusted(-head, -head, head, head).intersects(rect))
            continue;
        const QRectF from = shownRectForTask(it->predecessor);
        const QRectF to = shownRectForTask(it->successor);
        if (from.isNull() || to.isNull())
            continue;
        const QColor color
            = m_indicateCriticalTasks && it->predecessor->critical() ? attention : QColor(Qt::black);
        VLNetworkDrawing::drawLink(
            painter, VLNetworkDrawing::linkRoute(from, to, spacing, box.height()), color, 1, head);
    }
    painter.restore();
}

void VLNetworkView::drawSummaryClosure(QPainter &painter, const QRectF &frame, bool expanded) const
{
    VLNetworkDrawing::drawSummaryClosure(painter, frame.topLeft(), summaryClosureSize(), 1, expanded);
}

// ---- Printing ----

namespace
{

// The diagram as its print reads it; nothing once the diagram is gone.
class VLNetworkViewPrintSource : public VLNetworkPrintSource
{
public:
    explicit VLNetworkViewPrintSource(VLNetworkView *view)
        : m_view(view)
    {
    }

    VLDocument *document() const override { return m_view ? m_view->document() : nullptr; }
    VLNetworkViewDisplayConfig *displayConfig() const override { return m_view ? m_view->displayConfig() : nullptr; }
    qint64 startIndex() const override { return m_view ? m_view->startIndex() : 1; }
    qint64 rowCount() const override { return m_view ? m_view->layout().rowCount() : 0; }
    qint64 columnCount() const override { return m_view ? m_view->layout().columnCount() : 0; }
    std::vector<VLNetworkPrintBox> boxes() const override
    {
        std::vector<VLNetworkPrintBox> boxes;
        if (!m_view)
            return boxes;
        const VLNetworkLayout &layout = m_view->layout();
        boxes.reserve(size_t(layout.numberOfBoxes()));
        for (VLTask *task : layout.boxes()) {
            const VLNetworkCell cell = layout.cellOfTask(task);
            boxes.push_back({ task, cell.row, cell.column });
        }
        return boxes;
    }
    QList<VLLink *> links() const override { return m_view ? m_view->layout().links() : QList<VLLink *>(); }
    QSizeF unscaledBoxSize() const override
    {
        const QSizeF style = m_view ? m_view->layout().styleBoxSize() : VLBoxStyle::boxSize();
        return QSizeF(VLNetworkMetrics::unscaled(style).boxSize);
    }
    double unscaledCellSpacing() const override
    {
        const QSizeF style = m_view ? m_view->layout().styleBoxSize() : VLBoxStyle::boxSize();
        return double(VLNetworkMetrics::unscaled(style).cellSpacing);
    }
    void drawBox(QPainter &painter, VLTask *task, const QRectF &frame, double scaleFactor) const override
    {
        if (m_view)
            m_view->drawBox(painter, task, frame, scaleFactor, false, true);
    }

private:
    QPointer<VLNetworkView> m_view;
};

} // namespace

std::shared_ptr<VLNetworkPrintSource> VLNetworkView::printSource()
{
    return std::make_shared<VLNetworkViewPrintSource>(this);
}

void VLNetworkView::showBoxFormatPopoverForTask(VLTask *task)
{
    if (!task) {
        for (const qint64 row : m_selectedRows) {
            task = dynamic_cast<VLTask *>(entryAtIndex(row));
            if (task)
                break;
        }
    }
    VLStyleManager *styles = styleManager();
    if (!task || !m_displayConfig || !styles || !project())
        return;
    const QString viewName = m_displayConfig->name();
    const std::shared_ptr<VLStyle> drawnWith = styles->styleWithName(task->styleNameForView(viewName, QString(), m_displayConfig));
    scrollBoxInView(task);
    if (!m_formatBoxPopover)
        m_formatBoxPopover = std::make_unique<VLFormatEntryPopover>(VLFormatEntryPopover::Kind::Box);
    VLFormatPopoverAnchor anchor;
    anchor.view = this;
    anchor.rect = mapRectFromCanvas(shownRectForTask(task)).toAlignedRect();
    anchor.edge = VLPopoverEdgeBelow;
    m_formatBoxPopover->showForEntry(*task, project(), viewName, nullptr, drawnWith ? drawnWith->boxStyle() : nullptr, anchor);
}
