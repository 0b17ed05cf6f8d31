// The pointer over the summary-graph area: the value popover of the period
// under it, the row-height drag along a row's top edge, clicks passed to the
// legend, and drops of tasks and resources that add graphs or give a graph
// its task or resource.
#include "VLGraphView.h"

#include "VLClipView.h"
#include "VLGraphValuePopover.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSummaryGraph.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"
#include "VLTimelineHeaderView.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtCore/QScopeGuard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool graphMouseBelongsTo(const std::shared_ptr<VLEntry> &entry, VLProject *plan)
{
    return entry && plan && entry->project() == static_cast<VLPlanServices *>(plan);
}

bool graphMouseIsWorkResource(const std::shared_ptr<VLEntry> &entry)
{
    const auto *resource = dynamic_cast<const VLResource *>(entry.get());
    return resource && resource->resourceType() == VLResourceKind::Work;
}

// The entries the pasteboard names under the type (rows of this or another
// plan of the application), in the order dragged.
QList<std::shared_ptr<VLEntry>> graphMouseDraggedEntries(const QMimeData *data, const QString &type)
{
    return VLEntryTables::copiedEntriesForIdentifiers(data->data(type));
}

bool graphMouseIsSummaryTask(const std::shared_ptr<VLEntry> &entry)
{
    const auto *task = dynamic_cast<const VLTask *>(entry.get());
    return task && task->summary();
}

} // namespace

// ---------------------------------------------------------------------------
// Pointer state and the value popover

void VLGraphView::resetPointerState()
{
    m_currentTrackedGraphIndex = noRow;
    m_currentColumnUnderMouse = noColumn;
    m_currentRowUnderMouse = noRow;
    m_currentTooltipRect = QRectF();
}

void VLGraphView::hideValuePopover()
{
    const VLTimelineGeometry *timeline = geometry();
    VLGraphValuePopover::sharedPopover()->showValuesOfSummaryGraph(
        nullptr, timeline ? timeline->rangeBegin() : nullDate, QRectF(), this, noColumn);
}

void VLGraphView::enterEvent(QEnterEvent *event)
{
    VLPresevingContentView::enterEvent(event);
    resetPointerState();
    hideValuePopover();
}

void VLGraphView::leaveEvent(QEvent *event)
{
    VLPresevingContentView::leaveEvent(event);
    if (m_resizing)
        return;
    resetPointerState();
    hideValuePopover();
    unsetCursor();
}

void VLGraphView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizing) {
        continueRowResize(event->globalPosition());
        return;
    }
    if (!rect().contains(event->position().toPoint())) {
        hideValuePopover();
        return;
    }
    pointerMoved(mapToCanvas(event->position()));
}

void VLGraphView::pointerMoved(const QPointF &p)
{
    const VLTimelineGeometry *timeline = geometry();
    if (!m_displayConfig || !timeline) {
        hideValuePopover();
        return;
    }
    updateLayoutIfNeeded();
    const auto &graphs = m_displayConfig->summaryGraphs();
    m_currentTrackedGraphIndex = trackingGraphIndexForPoint(p);
    quint64 column = timeline->columnAtPoint(p.x());
    const qsizetype row = rowUnderPoint(p);
    if (m_currentTrackedGraphIndex == noRow)
        unsetCursor();
    else
        setCursor(Qt::SizeVerCursor);
    if (row == noRow || graphs.isEmpty()) {
        m_currentColumnUnderMouse = noColumn;
        m_currentRowUnderMouse = noRow;
        hideValuePopover();
        return;
    }
    if (isDate(m_displayConfig->customTimelineStartDate())) {
        const double x0 = timeline->posForDate(m_displayConfig->customTimelineStartDate());
        const double x1 = timeline->posForDate(m_displayConfig->customTimelineFinishDate());
        if (p.x() < x0 || p.x() > x1)
            column = noColumn;
    }
    if (column == noColumn || column >= timeline->columnCount()) {
        m_currentColumnUnderMouse = noColumn;
        m_currentRowUnderMouse = noRow;
        hideValuePopover();
        return;
    }
    if (column == m_currentColumnUnderMouse && row == m_currentRowUnderMouse)
        return;
    m_currentColumnUnderMouse = column;
    m_currentRowUnderMouse = row;

    const QRectF rowRect = m_legendView ? m_legendView->rectOfRow(row) : rectOfRow(row);
    QRectF cell = timeline->rectForColumn(column);
    cell.setTop(rowRect.top() + 10);
    cell.setHeight(std::max(0.0, rowRect.height() - 10));
    VLSummaryGraph &graph = *graphs.at(row);
    const qint32 bottomUnit = timeline->bottomUnit();
    const qint32 unit = std::min(graph.summaryUnit(), bottomUnit);
    VLDateTime date = nullDate;
    if (unit == bottomUnit || graph.summaryGraphType() != VLSummaryGraph::TaskGraph) {
        date = timeline->dateForColumn(column);
        if (VLProject *plan = project()) {
            const double xs = timeline->posForDate(plan->effectivStartDate()) - 1;
            const double xf = timeline->posForDate(plan->effectivFinishDate()) - 1;
            if (cell.left() < xs && cell.right() > xs)
                cell.setLeft(xs);
            if (cell.left() < xf && cell.right() > xf)
                cell.setRight(xf);
        }
    } else {
        date = graph.dateAtPos(p.x());
    }
    m_currentTooltipRect = cell;
    VLGraphValuePopover::sharedPopover()->showValuesOfSummaryGraph(&graph, date, cell, this, column);
}

// ---------------------------------------------------------------------------
// Clicks and the row-height drag

void VLGraphView::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = mapToCanvas(event->position());
    const qsizetype band = trackingGraphIndexForPoint(p);
    if (event->button() == Qt::LeftButton && band != noRow) {
        beginRowResize(band, event->globalPosition());
        return;
    }
    legendClick(event);
}

void VLGraphView::legendClick(QMouseEvent *event)
{
    if (m_legendView)
        m_legendView->graphViewMousePressed(event);
}

void VLGraphView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click never resizes: the legend edits or adds.
    if (m_resizing)
        endRowResize();
    legendClick(event);
}

void VLGraphView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_resizing && event->button() == Qt::LeftButton)
        endRowResize();
}

void VLGraphView::contextMenuEvent(QContextMenuEvent *event)
{
    if (QMenu *menu = m_legendView ? m_legendView->popupMenu() : nullptr)
        menu->exec(event->globalPos());
}

void VLGraphView::beginRowResize(qsizetype graphIndex, const QPointF &globalPoint)
{
    if (!m_displayConfig || graphIndex < 0 || graphIndex >= m_displayConfig->summaryGraphs().size())
        return;
    const std::shared_ptr<VLSummaryGraph> graph = m_displayConfig->summaryGraphs().at(graphIndex);
    m_currentTrackedGraphIndex = graphIndex;
    m_resizeGraph = graph;
    m_resizing = true;
    m_resizeStartY = globalPoint.y();
    m_resizeStartHeight = graph->lineHeight();
    m_resizeMinimum = graph->minimumLineHeight();
    double total = 0;
    for (const auto &each : m_displayConfig->summaryGraphs())
        total += each->lineHeight();
    m_resizeOthers = total - m_resizeStartHeight;
    // The row may grow by the room the area has left below its maximum
    // height (17 points kept free), never below its minimum.
    const VLScrollView *scrollView = enclosingScrollView();
    const double room = scrollView ? scrollView->maximumAuxAreaHeight() - total - 17
                                   : std::numeric_limits<double>::infinity();
    m_resizeMaximum = std::max(m_resizeMinimum, m_resizeStartHeight + room);
    graph->setRegisterUndo(false);
    graph->setNotify(false);
    resetPointerState();
    m_currentTrackedGraphIndex = graphIndex;
    hideValuePopover();
}

void VLGraphView::continueRowResize(const QPointF &globalPoint)
{
    const std::shared_ptr<VLSummaryGraph> graph = m_resizeGraph.lock();
    if (!graph) {
        m_resizing = false;
        return;
    }
    // Dragging the top edge up makes the row taller.
    double h = m_resizeStartHeight + std::floor(m_resizeStartY - globalPoint.y());
    h = std::clamp(h, m_resizeMinimum, m_resizeMaximum);
    setCursor(Qt::SizeVerCursor);
    if (h == graph->lineHeight())
        return;
    graph->setLineHeight(h);
    const double area = m_resizeOthers + h;
    if (m_legendView && m_legendView->legendWidget()) {
        QWidget *legend = m_legendView->legendWidget();
        legend->resize(legend->width(), int(area));
        legend->update();
    }
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->setAuxAreaHeight(area);
    updateRowRects();
    update();
    if (m_cornerView)
        m_cornerView->update();
}

void VLGraphView::endRowResize()
{
    m_resizing = false;
    m_currentTrackedGraphIndex = noRow;
    unsetCursor();
    const std::shared_ptr<VLSummaryGraph> graph = m_resizeGraph.lock();
    m_resizeGraph.reset();
    if (!graph)
        return;
    const double h = graph->lineHeight();
    // Back to the old height without a trace, then one undoable change that
    // the views hear of.
    graph->setLineHeight(m_resizeStartHeight);
    graph->setRegisterUndo(true);
    graph->setNotify(true);
    if (h != m_resizeStartHeight)
        graph->setLineHeight(h);
    updateRowRects();
    update();
}

// ---------------------------------------------------------------------------
// Drops

Qt::DropAction VLGraphView::dropOperation(const QMimeData *data, const QPointF &p)
{
    updateDropFeedback(data, p);
    return m_dropOperation;
}

void VLGraphView::updateDropFeedback(const QMimeData *data, const QPointF &p)
{
    const QRectF oldRect = m_draggingRect;
    const bool oldDragging = m_dragging;
    resetDropFeedback();
    // Whatever the answer, both views show the new feedback when it changed.
    const auto repaint = qScopeGuard([this, oldRect, oldDragging] {
        if (m_draggingRect == oldRect && m_dragging == oldDragging)
            return;
        update();
        if (m_legendView && m_legendView->legendWidget())
            m_legendView->legendWidget()->update();
    });
    VLProject *plan = project();
    if (!data || !m_legendView || !m_displayConfig || !plan)
        return;
    const DropPlace place = dropPlace(data, p);
    const qsizetype row = place.row;
    const QRectF &R = place.rowRect;
    const bool inTop = place.inTop;
    const bool inBottom = place.inBottom;
    const bool resources = place.resources;
    const QList<std::shared_ptr<VLEntry>> &items = place.items;
    const bool canAdd = m_legendView->canAddMoreGraphs();
    const double viewWidth = canvasSize().width();
    QRectF dropRect;
    Qt::DropAction operation = Qt::IgnoreAction;
    const auto bands = [&]() {
        if (canAdd && inTop) {
            dropRect = QRectF(0, R.top(), viewWidth, 2);
            operation = Qt::CopyAction;
            return true;
        }
        if (canAdd && inBottom) {
            dropRect = QRectF(0, R.bottom() - 1, viewWidth, 2);
            if (dropRect.bottom() > height())
                dropRect.moveTop(height() - 2);
            operation = Qt::CopyAction;
            return true;
        }
        return false;
    };
    if (resources) {
        if (row == noRow)
            return;
        if (!bands() && !items.isEmpty() && graphMouseBelongsTo(items.first(), plan)
            && dynamic_cast<VLResource *>(items.first().get())) {
            const qint32 type = m_displayConfig->summaryGraphs().at(row)->summaryGraphType();
            if (type == VLSummaryGraph::ResourceGraph) {
                dropRect = QRectF(0, R.top(), viewWidth, R.height());
                operation = Qt::LinkAction;
            } else if (type == VLSummaryGraph::ResourceUsageGraph) {
                if (!std::all_of(items.begin(), items.end(), graphMouseIsWorkResource))
                    return;
                dropRect = QRectF(0, R.top(), viewWidth, R.height());
                operation = Qt::LinkAction;
            }
        }
    } else if (data->hasFormat(VLTaskPBoardType)) {
        const bool anySummary = std::any_of(items.begin(), items.end(), [plan](const auto &item) {
            return graphMouseBelongsTo(item, plan) && graphMouseIsSummaryTask(item);
        });
        if (!anySummary || row == noRow)
            return;
        m_dragging = true;
        if (!bands() && m_displayConfig->summaryGraphs().at(row)->summaryGraphType() == VLSummaryGraph::TaskGraph) {
            dropRect = QRectF(0, R.top(), viewWidth, R.height());
            operation = Qt::LinkAction;
        }
    }
    if (operation != Qt::IgnoreAction)
        m_dragging = true;
    m_draggingRect = dropRect;
    m_dropOperation = operation;
    m_legendView->setDragging(m_dragging);
    if (QWidget *legend = m_legendView->legendWidget(); legend && dropRect.width() > 0)
        m_legendView->setDraggingRect(QRectF(0, dropRect.y(), legend->width(), dropRect.height()));
    else
        m_legendView->setDraggingRect(dropRect);
}

void VLGraphView::resetDropFeedback()
{
    m_draggingRect = QRectF();
    m_dragging = false;
    m_dropOperation = Qt::IgnoreAction;
    if (m_legendView) {
        m_legendView->setDraggingRect(QRectF());
        m_legendView->setDragging(false);
    }
}

void VLGraphView::clearDropFeedback()
{
    resetDropFeedback();
    if (m_legendView && m_legendView->legendWidget())
        m_legendView->legendWidget()->update();
    update();
}

VLGraphView::DropPlace VLGraphView::dropPlace(const QMimeData *data, const QPointF &p) const
{
    DropPlace place;
    place.row = m_legendView->rowUnderPoint(QPointF(0, p.y()));
    place.rowRect = m_legendView->rectOfRow(place.row);
    const QRectF &R = place.rowRect;
    // Bands across the row's top and bottom edges insert a graph.
    place.inTop = place.row != noRow && p.y() >= R.top() - 2 && p.y() <= R.top() + 3;
    place.inBottom = place.row != noRow && p.y() >= R.bottom() - 3 && p.y() <= R.bottom() + 2;
    place.resources = data->hasFormat(VLResourcePBoardType);
    place.items = graphMouseDraggedEntries(data, place.resources ? VLResourcePBoardType : VLTaskPBoardType);
    return place;
}

bool VLGraphView::performDrop(const QMimeData *data, const QPointF &p, bool copyOnly)
{
    clearDropFeedback();
    VLProject *plan = project();
    if (!data || !m_legendView || !m_displayConfig || !plan)
        return false;
    const DropPlace place = dropPlace(data, p);
    const qsizetype row = place.row;
    if (row == noRow || row >= m_displayConfig->summaryGraphs().size())
        return false;
    const bool inTop = place.inTop;
    const bool inBottom = place.inBottom;
    const bool resources = place.resources;
    const QList<std::shared_ptr<VLEntry>> &items = place.items;
    const bool canAdd = m_legendView->canAddMoreGraphs();
    const std::shared_ptr<VLSummaryGraph> graph = m_displayConfig->summaryGraphs().at(row);
    bool done = false;
    if (resources) {
        if (canAdd && (inTop || inBottom)) {
            done = acceptResources(items, inTop ? row : row + 1, copyOnly) > 0;
        } else if (!items.isEmpty() && graphMouseBelongsTo(items.first(), plan)) {
            auto *resource = dynamic_cast<VLResource *>(items.first().get());
            const qint32 type = graph->summaryGraphType();
            if (resource
                && (type == VLSummaryGraph::ResourceGraph
                    || (type == VLSummaryGraph::ResourceUsageGraph && graphMouseIsWorkResource(items.first())))) {
                graph->setResource(resource);
                done = true;
            }
        }
    } else if (data->hasFormat(VLTaskPBoardType)) {
        if (canAdd && (inTop || inBottom)) {
            done = acceptTasks(items, inTop ? row : row + 1) > 0;
        } else if (graph->summaryGraphType() == VLSummaryGraph::TaskGraph && !items.isEmpty()
                   && graphMouseBelongsTo(items.first(), plan) && graphMouseIsSummaryTask(items.first())) {
            graph->setSummaryTask(static_cast<VLTask *>(items.first().get()));
            done = true;
        }
    }
    if (done)
        reloadData();
    return done;
}

qsizetype VLGraphView::acceptResources(const QList<std::shared_ptr<VLEntry>> &items, qsizetype index, bool copyOnly)
{
    VLProject *plan = project();
    if (!m_displayConfig || !plan)
        return 0;
    qsizetype added = 0;
    for (const auto &item : items) {
        auto *resource = dynamic_cast<VLResource *>(item.get());
        if (!resource || !graphMouseBelongsTo(item, plan))
            continue;
        if (!copyOnly && !graphMouseIsWorkResource(item))
            continue;
        const auto graph = m_displayConfig->addSummaryGraphOfType(
            copyOnly ? VLSummaryGraph::ResourceGraph : VLSummaryGraph::ResourceUsageGraph, index + added);
        if (!graph)
            continue;
        // Undoing the insertion removes the graph with its resource.
        graph->setRegisterUndo(false);
        graph->setResource(resource);
        graph->setRegisterUndo(true);
        ++added;
    }
    return added;
}

qsizetype VLGraphView::acceptTasks(const QList<std::shared_ptr<VLEntry>> &items, qsizetype index)
{
    VLProject *plan = project();
    if (!m_displayConfig || !plan)
        return 0;
    qsizetype added = 0;
    for (const auto &item : items) {
        if (!graphMouseBelongsTo(item, plan) || !graphMouseIsSummaryTask(item))
            continue;
        const auto graph = m_displayConfig->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, index + added);
        if (!graph)
            continue;
        graph->setRegisterUndo(false);
        graph->setSummaryTask(static_cast<VLTask *>(item.get()));
        graph->setRegisterUndo(true);
        ++added;
    }
    return added;
}

Qt::DropAction VLGraphView::draggingEntered(QDragEnterEvent *event)
{
    return dropOperation(event->mimeData(), mapToCanvas(event->position()));
}

Qt::DropAction VLGraphView::draggingUpdated(QDragMoveEvent *event)
{
    return dropOperation(event->mimeData(), mapToCanvas(event->position()));
}

void VLGraphView::draggingExited(QDragLeaveEvent *)
{
    clearDropFeedback();
}

void VLGraphView::draggingEnded()
{
    clearDropFeedback();
}

bool VLGraphView::performDragOperation(QDropEvent *event)
{
    return performDrop(event->mimeData(), mapToCanvas(event->position()),
                       event->possibleActions() == Qt::CopyAction);
}

void VLGraphView::dragEnterEvent(QDragEnterEvent *event)
{
    VLClipView::answerDrag(event, draggingEntered(event));
}

void VLGraphView::dragMoveEvent(QDragMoveEvent *event)
{
    VLClipView::answerDrag(event, draggingUpdated(event));
}

void VLGraphView::dragLeaveEvent(QDragLeaveEvent *event)
{
    draggingExited(event);
}

void VLGraphView::dropEvent(QDropEvent *event)
{
    if (performDragOperation(event))
        event->acceptProposedAction();
    else
        event->ignore();
}
