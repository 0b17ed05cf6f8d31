#include "VLTableHeaderView.h"

#include "VLClipView.h"
#include "VLGridView.h"
#include "VLProject.h"
#include "VLScrollView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

VLTableHeaderView::VLTableHeaderView(QWidget *parent)
    : VLPresevingContentView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
}

VLTableHeaderView::~VLTableHeaderView()
{
    if (m_tableView)
        m_tableView->removeEventFilter(this);
}

void VLTableHeaderView::setTableView(VLGridView *table)
{
    if (m_tableView)
        m_tableView->removeEventFilter(this);
    m_tableView = table;
    if (table)
        table->installEventFilter(this);
    if (table)
        enableTrackingArea();
    else
        disableTrackingArea();
}

void VLTableHeaderView::enableTrackingArea()
{
    m_tracking = true;
    setMouseTracking(true);
}

void VLTableHeaderView::disableTrackingArea()
{
    m_tracking = false;
    setMouseTracking(false);
}

bool VLTableHeaderView::eventFilter(QObject *watched, QEvent *event)
{
    // The edge views follow the table's size.
    if (watched == m_tableView && event->type() == QEvent::Resize)
        m_tableView->layoutEdgeViews();
    return VLPresevingContentView::eventFilter(watched, event);
}

void VLTableHeaderView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (m_tableView)
        m_tableView->drawHeaderInRect(painter, dirtyRect);
}

void VLTableHeaderView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect)
{
    if (m_tableView)
        m_tableView->drawHeaderClipViewBackgroundInRect(painter, QRectF(rect));
}

Qt::DropActions VLTableHeaderView::sourceOperationMask(const QMimeData *data, bool insideApplication)
{
    if (!data || !insideApplication)
        return Qt::IgnoreAction;
    if (data->hasFormat(VLColumnMovingPBoardType))
        return Qt::MoveAction;
    if (data->hasFormat(VLColumnPBoardType))
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

// ---- Mouse ----

void VLTableHeaderView::mousePressEvent(QMouseEvent *event)
{
    // The part of the header over the vertical scroll bar belongs to it.
    if (VLScrollView *scrollView = m_tableView ? m_tableView->enclosingScrollView() : nullptr) {
        QScrollBar *scroller = scrollView->verticalScroller();
        const QPoint inScrollView = mapTo(scrollView, event->position().toPoint());
        if (scroller && scroller->isVisible() && scroller->geometry().contains(inScrollView)) {
            QMouseEvent forwarded(event->type(), QPointF(scroller->mapFrom(scrollView, inScrollView)),
                event->globalPosition(), event->button(), event->buttons(), event->modifiers());
            QCoreApplication::sendEvent(scroller, &forwarded);
            return;
        }
    }
    if (m_tableView)
        m_tableView->mouseDownInHeader(event);
}

void VLTableHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking && m_tableView && !m_tableView->inColMoving())
        m_tableView->mouseMovedInHeader(event);
}

void VLTableHeaderView::leaveEvent(QEvent *event)
{
    if (m_tracking && m_tableView && !m_tableView->inColMoving())
        m_tableView->mouseExitedFromHeader();
    VLPresevingContentView::leaveEvent(event);
}

void VLTableHeaderView::contextMenuEvent(QContextMenuEvent *event)
{
    if (QMenu *menu = m_tableView ? m_tableView->menuForEventInHeader(event) : nullptr) {
        menu->popup(event->globalPos());
        event->accept();
        return;
    }
    VLPresevingContentView::contextMenuEvent(event);
}

// ---- Dragging columns ----

QString VLTableHeaderView::acceptableLibraryColumn(const QMimeData *data) const
{
    if (!m_tableView || !data || !data->hasFormat(VLColumnPBoardType))
        return QString();
    const QStringList parts = QString::fromUtf8(data->data(VLColumnPBoardType)).split(QLatin1Char('|'));
    if (parts.size() != 2 || parts[1].isEmpty())
        return QString();
    const VLProject *project = m_tableView->project();
    if (!project || parts[0] != project->guid())
        return QString();
    const VLGridViewDisplayConfig *config = m_tableView->displayConfig();
    if (!config || !config->canInsertColumnWithName(parts[1]) || config->currentTableContainsColumnWithName(parts[1]))
        return QString();
    return parts[1];
}

bool VLTableHeaderView::columnInSelection(qint64 column) const
{
    const VLGridIndexSet &selected = m_tableView->selectedCols();
    return !selected.empty() && column >= *selected.begin() && column <= *selected.rbegin();
}

bool VLTableHeaderView::tableShorterThanClipView() const
{
    const QWidget *clipView = m_tableView->parentWidget();
    return clipView && m_tableView->height() < clipView->height();
}

// The mark's top is the top of the table's visible part and it is as tall as
// that part: the table strokes it over the rows that show, the header over
// its own height at the mark's x (drawHeaderInRect).
void VLTableHeaderView::placeMark(qint64 column, bool rightSide, bool reachBelowRows)
{
    VLGridView &table = *m_tableView;
    const QRectF columnRect = table.rectForColumn(column);
    const QRectF visible = table.visibleRect();
    const double x = rightSide ? columnRect.x() + columnRect.width() - 1 : columnRect.x() - 2;
    QRectF mark(std::max(0.0, x), visible.y(), 2, visible.height());
    if (reachBelowRows && tableShorterThanClipView()) {
        if (VLScrollView *scrollView = table.enclosingScrollView()) {
            mark.setHeight(scrollView->height());
            scrollView->update(mark.translated(table.indikatorWidth(), 0).toAlignedRect());
        }
    }
    table.setDraggingRect(mark);
    redisplayMark(0);
}

void VLTableHeaderView::redisplayMark(double grow)
{
    VLGridView &table = *m_tableView;
    const QRectF mark = table.draggingRect().adjusted(-grow, -grow, grow, grow);
    if (mark.isNull())
        return;
    update(QRectF(mark.x(), 0, mark.width(), height()).toAlignedRect());
    table.update(mark.toAlignedRect());
    if (tableShorterThanClipView()) {
        // The strip of the clip view below the rows.
        QWidget *clipView = table.parentWidget();
        const int left = int(std::floor(mark.x() - 2)) - table.visibleRect().toAlignedRect().x();
        clipView->update(QRect(left, table.height() - table.visibleRect().toAlignedRect().y(),
            int(std::ceil(mark.width())) + 4, clipView->height()));
    }
}

Qt::DropAction VLTableHeaderView::draggingEnteredAt(const QMimeData *data, const QPointF &location, bool fromThisHeader)
{
    if (!m_tableView || !data)
        return Qt::IgnoreAction;
    VLGridView &table = *m_tableView;
    const qint64 column = table.columnIndexAtPoint(QPointF(location.x(), 0));
    if (data->hasFormat(VLColumnMovingPBoardType)) {
        if (!fromThisHeader)
            return Qt::IgnoreAction;
        table.setInColMoving(true);
        if (column == VLGridNotFound)
            return Qt::MoveAction;
        table.setDraggedColIndex(column);
        if (columnInSelection(column)) {
            redisplayMark(0);
            table.setDraggingRect(QRectF());
            return Qt::IgnoreAction;
        }
        const VLGridIndexSet &selected = table.selectedCols();
        placeMark(column, selected.empty() || column >= *selected.begin(), true);
        return Qt::MoveAction;
    }
    if (acceptableLibraryColumn(data).isEmpty())
        return Qt::IgnoreAction;
    table.setInColMoving(true);
    if (column == VLGridNotFound)
        return Qt::CopyAction;
    table.setDraggedColIndex(column);
    const QRectF columnRect = table.rectForColumn(column);
    placeMark(column, location.x() > columnRect.x() + columnRect.width() / 2, true);
    return Qt::CopyAction;
}

void VLTableHeaderView::autoscroll(const QPointF &location)
{
    VLGridView &table = *m_tableView;
    const QRectF visible = table.visibleRect();
    const double zone = double(table.columnEndSpace());
    double x = visible.x();
    const double rightZone = visible.x() + visible.width() - zone;
    const double leftZone = visible.x() + zone;
    if (location.x() >= rightZone)
        x = std::min(visible.x() + 2 * (location.x() - rightZone), double(width()) - visible.width());
    else if (location.x() <= leftZone)
        x = visible.x() - 2 * (leftZone - location.x());
    x = std::max(0.0, x);
    if (x == visible.x())
        return;
    if (VLScrollView *scrollView = table.enclosingScrollView())
        scrollView->scrollClipView(scrollView->contentClipView(), QPoint(int(x), int(visible.y())));
}

Qt::DropAction VLTableHeaderView::draggingUpdatedAt(const QMimeData *data, const QPointF &location, bool fromThisHeader)
{
    if (!m_tableView || !data)
        return Qt::IgnoreAction;
    VLGridView &table = *m_tableView;
    const bool moving = data->hasFormat(VLColumnMovingPBoardType);
    if (moving && !fromThisHeader)
        return Qt::IgnoreAction;
    if (!moving && acceptableLibraryColumn(data).isEmpty())
        return Qt::IgnoreAction;
    autoscroll(location);
    redisplayMark(2);
    const qint64 column = table.columnIndexAtPoint(QPointF(location.x(), 0));
    if (!moving) {
        if (column != VLGridNotFound) {
            const QRectF columnRect = table.rectForColumn(column);
            placeMark(column, location.x() > columnRect.x() + columnRect.width() / 2, true);
        }
        return Qt::CopyAction;
    }
    if (column != VLGridNotFound && column != table.draggedColIndex()) {
        table.setDraggedColIndex(column);
        if (columnInSelection(column)) {
            redisplayMark(0);
            table.setDraggingRect(QRectF());
        } else {
            const VLGridIndexSet &selected = table.selectedCols();
            placeMark(column, selected.empty() || column >= *selected.begin(), false);
        }
    }
    return column != VLGridNotFound && columnInSelection(column) ? Qt::IgnoreAction : Qt::MoveAction;
}

void VLTableHeaderView::draggingEnded()
{
    if (!m_tableView)
        return;
    m_tableView->setHideSelection(false);
    m_tableView->setInColMoving(false);
    redisplayMark(2);
}

void VLTableHeaderView::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !(data->hasFormat(VLColumnMovingPBoardType) || data->hasFormat(VLColumnPBoardType))) {
        event->ignore();
        return;
    }
    // Accepted so that the moves arrive; the action says whether a drop here
    // would be taken.
    const Qt::DropAction action = draggingEnteredAt(data, event->position(), event->source() == this);
    event->setDropAction(action);
    event->accept();
}

void VLTableHeaderView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = draggingUpdatedAt(event->mimeData(), event->position(), event->source() == this);
    VLClipView::answerDrag(event, action);
}

void VLTableHeaderView::dragLeaveEvent(QDragLeaveEvent *)
{
    draggingEnded();
}

void VLTableHeaderView::dropEvent(QDropEvent *event)
{
    const bool taken = m_tableView && m_tableView->performDragOperation(event);
    draggingEnded();
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}
