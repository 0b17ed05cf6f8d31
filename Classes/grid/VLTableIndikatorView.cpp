#include "VLTableIndikatorView.h"

#include "VLClipView.h"
#include "VLGridView.h"
#include "VLScrollView.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

VLTableIndikatorView::VLTableIndikatorView(QWidget *parent)
    : VLPresevingContentView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    setMouseTracking(true);
}

VLTableIndikatorView::~VLTableIndikatorView() = default;

void VLTableIndikatorView::setTableView(VLGridView *table)
{
    m_tableView = table;
}

void VLTableIndikatorView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (m_tableView)
        m_tableView->drawIndikatorInRect(painter, dirtyRect);
}

void VLTableIndikatorView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect)
{
    if (m_tableView)
        m_tableView->drawIndikatorClipViewBackgroundInRect(painter, QRectF(rect));
}

bool VLTableIndikatorView::mouseDownInClipView(VLClipView *clipView, QMouseEvent *event)
{
    if (!m_tableView)
        return true;
    // The indicator's clip view lies level with the table's: the press goes
    // to the table's clip view at its left edge.
    VLScrollView *scrollView = m_tableView->enclosingScrollView();
    VLClipView *contentClipView = scrollView ? scrollView->contentClipView() : nullptr;
    if (!contentClipView)
        return true;
    const QPoint inScrollView = clipView->mapTo(scrollView, event->position().toPoint());
    const QPointF location(0, contentClipView->mapFrom(scrollView, inScrollView).y());
    QMouseEvent forwarded(event->type(), location, event->globalPosition(), event->button(), event->buttons(),
        event->modifiers());
    m_tableView->mouseDownInClipView(contentClipView, &forwarded);
    return true;
}

Qt::DropActions VLTableIndikatorView::sourceOperationMask(const QMimeData *data, bool insideApplication)
{
    return VLClipView::sourceOperationMask(data, insideApplication);
}

Qt::DropAction VLTableIndikatorView::draggingEntered(QDragEnterEvent *event)
{
    return m_tableView ? m_tableView->draggingEntered(event) : Qt::IgnoreAction;
}

Qt::DropAction VLTableIndikatorView::draggingUpdated(QDragMoveEvent *event)
{
    return m_tableView ? m_tableView->draggingUpdated(event) : Qt::IgnoreAction;
}

void VLTableIndikatorView::draggingExited(QDragLeaveEvent *event)
{
    if (m_tableView)
        m_tableView->draggingExited(event);
}

void VLTableIndikatorView::draggingEnded()
{
    if (m_tableView)
        m_tableView->draggingEnded();
}

bool VLTableIndikatorView::performDragOperation(QDropEvent *event)
{
    return m_tableView && m_tableView->performDragOperation(event);
}

void VLTableIndikatorView::mousePressEvent(QMouseEvent *event)
{
    if (!m_tableView)
        return;
    m_pressed = true;
    m_tableView->mouseDownInIndikator(event);
}

void VLTableIndikatorView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tableView)
        return;
    if (m_pressed) {
        m_tableView->mouseDragged(event);
        return;
    }
    const bool inside = trackingRect().contains(event->position());
    if (inside)
        m_tableView->mouseMovedInIndikator(event);
    else if (m_mouseInside)
        m_tableView->mouseExitedFromIndikator();
    m_mouseInside = inside;
}

void VLTableIndikatorView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_tableView)
        return;
    m_pressed = false;
    m_tableView->mouseUp(event);
}

void VLTableIndikatorView::leaveEvent(QEvent *event)
{
    if (m_mouseInside && m_tableView)
        m_tableView->mouseExitedFromIndikator();
    m_mouseInside = false;
    VLPresevingContentView::leaveEvent(event);
}

void VLTableIndikatorView::contextMenuEvent(QContextMenuEvent *event)
{
    if (QMenu *menu = m_tableView ? m_tableView->menuForEventInIndikator(event) : nullptr) {
        menu->popup(event->globalPos());
        event->accept();
        return;
    }
    VLPresevingContentView::contextMenuEvent(event);
}

void VLTableIndikatorView::dragEnterEvent(QDragEnterEvent *event)
{
    const Qt::DropAction action = draggingEntered(event);
    VLClipView::answerDrag(event, action);
}

void VLTableIndikatorView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = draggingUpdated(event);
    VLClipView::answerDrag(event, action);
}

void VLTableIndikatorView::dragLeaveEvent(QDragLeaveEvent *event)
{
    draggingExited(event);
}

void VLTableIndikatorView::dropEvent(QDropEvent *event)
{
    const bool taken = performDragOperation(event);
    draggingEnded();
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}
