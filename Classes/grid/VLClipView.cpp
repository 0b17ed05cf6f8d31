#include "VLClipView.h"

#include "VLClipViewClient.h"
#include "VLEntry.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLTask.h"
#include "VLVirtualCanvasView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>

#include <cmath>
#include <limits>

namespace {

// The platform names of a contact card and of tab-separated rows.
const QString VLClipViewVCardType = QStringLiteral("text/vcard");
const QString VLClipViewTabularTextType = QStringLiteral("text/tab-separated-values");

bool clipViewCarriesAnyOf(const QMimeData *data, const QStringList &types)
{
    if (!data)
        return false;
    return std::any_of(types.cbegin(), types.cend(), [data](const QString &type) { return data->hasFormat(type); });
}

int clipViewClampedToInt(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return int(std::clamp(std::round(value), lowest, highest));
}

} // namespace

VLClipView::VLClipView(QWidget *parent)
    : QWidget(parent)
{
    // The clip view paints every pixel it owns.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

VLClipView::~VLClipView()
{
    m_backgroundDrawingClient = nullptr;
    if (m_documentView) {
        m_documentView->removeEventFilter(this);
        disconnect(m_documentView, nullptr, this, nullptr);
    }
}

void VLClipView::setDocumentView(QWidget *view)
{
    if (view == m_documentView)
        return;
    if (m_documentView) {
        m_documentView->removeEventFilter(this);
        disconnect(m_documentView, nullptr, this, nullptr);
        m_documentView->hide();
        m_documentView->setParent(nullptr);
    }
    m_backgroundDrawingClient = dynamic_cast<VLClipViewClient *>(view);
    m_canvasView = dynamic_cast<VLVirtualCanvasView *>(view);
    setAcceptDrops(m_backgroundDrawingClient != nullptr);
    m_documentView = view;
    m_scrollOrigin = QPointF();
    if (view) {
        view->setParent(this);
        view->move(0, 0);
        if (m_canvasView) {
            view->resize(size());
            m_canvasView->setCanvasOrigin(QPointF());
        }
        view->installEventFilter(this);
        // A client deleted behind the clip view's back must not be called.
        connect(view, &QObject::destroyed, this, [this] {
            m_backgroundDrawingClient = nullptr;
            setAcceptDrops(false);
        });
        view->show();
    }
    update();
    tellScrollView();
}

void VLClipView::setFrame(const QRect &frame)
{
    const QRect applied = m_fixedFrame.isNull() ? frame : m_fixedFrame;
    move(applied.topLeft());
    setFrameSize(applied.size());
}

void VLClipView::setFrameSize(const QSize &size)
{
    m_oldSize = this->size();
    resize(size);
    // A canvas view always covers the visible area exactly.
    if (canvasView() && m_documentView->size() != size)
        m_documentView->resize(size);
    if (size != m_oldSize && m_backgroundDrawingClient)
        m_backgroundDrawingClient->clipViewDidChangeFrameSize(this, size);
}

QPoint VLClipView::boundsOrigin() const
{
    return QPoint(clipViewClampedToInt(m_scrollOrigin.x()), clipViewClampedToInt(m_scrollOrigin.y()));
}

QSizeF VLClipView::documentSize() const
{
    if (VLVirtualCanvasView *canvas = canvasView())
        return canvas->canvasSize();
    return m_documentView ? QSizeF(m_documentView->size()) : QSizeF();
}

void VLClipView::scrollToPoint(const QPoint &point)
{
    scrollToCanvasPoint(QPointF(point));
}

void VLClipView::scrollToCanvasPoint(const QPointF &point)
{
    // Whole points only: lines and labels stay sharp at every origin.
    const QPointF target(std::round(point.x()), std::round(point.y()));
    VLVirtualCanvasView *canvas = canvasView();
    // An ordinary view is a widget: its position stays within int.
    const QPointF applied = canvas ? target
                                   : QPointF(clipViewClampedToInt(target.x()), clipViewClampedToInt(target.y()));
    if (applied != m_scrollOrigin) {
        m_scrollOrigin = applied;
        if (canvas)
            canvas->setCanvasOrigin(applied);
        else if (m_documentView)
            m_documentView->move(-boundsOrigin());
        // The background of the client scrolls with it.
        if (m_backgroundDrawingClient)
            update();
        tellScrollView();
        if (m_scrollOriginObserver)
            m_scrollOriginObserver();
        return;
    }
    tellScrollView();
}

QRect VLClipView::documentVisibleRect() const
{
    const QRect visible(boundsOrigin(), size());
    if (!m_documentView)
        return visible;
    if (canvasView()) {
        const QSizeF canvas = documentSize();
        return visible.intersected(QRect(0, 0, clipViewClampedToInt(canvas.width()), clipViewClampedToInt(canvas.height())));
    }
    return visible.intersected(QRect(QPoint(), m_documentView->size()));
}

QRectF VLClipView::visibleCanvasRect() const
{
    const QRectF visible(m_scrollOrigin, QSizeF(size()));
    if (!m_documentView)
        return visible;
    return visible.intersected(QRectF(QPointF(), documentSize()));
}

void VLClipView::canvasSizeDidChange(QWidget *canvasView)
{
    auto *clipView = canvasView ? dynamic_cast<VLClipView *>(canvasView->parentWidget()) : nullptr;
    if (clipView && clipView->m_documentView == canvasView)
        clipView->documentViewDidResize();
}

void VLClipView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

QStringList VLClipView::dragDestinationTypes()
{
    return {VLEntryMovingPBoardType, VLTaskPBoardType, VLResourcePBoardType, VLClipViewVCardType,
            VLClipViewTabularTextType};
}

Qt::DropActions VLClipView::sourceOperationMask(const QMimeData *data, bool insideApplication)
{
    const QStringList rowTypes {VLEntryMovingPBoardType, VLTaskPBoardType, VLResourcePBoardType, VLClipViewVCardType};
    if (!clipViewCarriesAnyOf(data, rowTypes))
        return Qt::IgnoreAction;
    if (!insideApplication)
        return Qt::CopyAction;
    // Copy, generic and move: a generic drop is a move here.
    return Qt::CopyAction | Qt::MoveAction;
}

bool VLClipView::eventFilter(QObject *watched, QEvent *event)
{
    // A canvas view's widget size is the clip view's own doing.
    if (watched == m_documentView && event->type() == QEvent::Resize && !canvasView())
        documentViewDidResize();
    return QWidget::eventFilter(watched, event);
}

void VLClipView::documentViewDidResize()
{
    if (auto *scrollView = dynamic_cast<VLScrollView *>(parentWidget())) {
        // A canvas header or indicator of another height or width takes
        // other room.
        if (canvasView() && this != scrollView->contentClipView())
            scrollView->tile();
        // A shorter document may leave the content scrolled past its end.
        scrollView->scrollClipViewToPoint(this, m_scrollOrigin);
        scrollView->reflectScrolledClipView(this);
    }
    if (m_backgroundDrawingClient)
        update();
}

void VLClipView::tellScrollView()
{
    if (auto *scrollView = dynamic_cast<VLScrollView *>(parentWidget()))
        scrollView->reflectScrolledClipView(this);
}

void VLClipView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A canvas view covers the clip view: its background never shows.
    if (m_backgroundDrawingClient && !canvasView()) {
        painter.translate(-boundsOrigin());
        m_backgroundDrawingClient->drawClipViewBackgroundInRect(painter, event->rect().translated(boundsOrigin()));
        return;
    }
    if (m_drawsBackground)
        painter.fillRect(event->rect(), m_backgroundColor);
}

void VLClipView::mousePressEvent(QMouseEvent *event)
{
    if (m_backgroundDrawingClient && m_backgroundDrawingClient->mouseDownInClipView(this, event)) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void VLClipView::contextMenuEvent(QContextMenuEvent *event)
{
    // The document view offers its own menu for the empty space around it.
    if (m_documentView) {
        const QPoint pos = m_documentView->mapFrom(this, event->pos());
        QContextMenuEvent handedOn(event->reason(), pos, event->globalPos(), event->modifiers());
        handedOn.ignore();
        QCoreApplication::sendEvent(m_documentView, &handedOn);
        if (handedOn.isAccepted()) {
            event->accept();
            return;
        }
    }
    QWidget::contextMenuEvent(event);
}

void VLClipView::answerDrag(QDragMoveEvent *event, Qt::DropAction action)
{
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void VLClipView::dragEnterEvent(QDragEnterEvent *event)
{
    const Qt::DropAction action = m_backgroundDrawingClient && clipViewCarriesAnyOf(event->mimeData(), dragDestinationTypes())
        ? m_backgroundDrawingClient->draggingEntered(event)
        : Qt::IgnoreAction;
    answerDrag(event, action);
}

void VLClipView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action =
        m_backgroundDrawingClient ? m_backgroundDrawingClient->draggingUpdated(event) : Qt::IgnoreAction;
    answerDrag(event, action);
}

void VLClipView::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (m_backgroundDrawingClient) {
        m_backgroundDrawingClient->draggingExited(event);
        m_backgroundDrawingClient->draggingEnded();
    }
}

void VLClipView::dropEvent(QDropEvent *event)
{
    if (!m_backgroundDrawingClient) {
        event->ignore();
        return;
    }
    const bool taken = m_backgroundDrawingClient->performDragOperation(event);
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
    if (m_backgroundDrawingClient)
        m_backgroundDrawingClient->draggingEnded();
}
