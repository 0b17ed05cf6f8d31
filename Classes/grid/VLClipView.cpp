#include "VLClipView.h"

#include "VLClipViewClient.h"
#include "VLEntry.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>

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
    setAcceptDrops(m_backgroundDrawingClient != nullptr);
    m_documentView = view;
    m_boundsOrigin = QPoint();
    if (view) {
        view->setParent(this);
        view->move(0, 0);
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
    if (size != m_oldSize && m_backgroundDrawingClient)
        m_backgroundDrawingClient->clipViewDidChangeFrameSize(this, size);
}

void VLClipView::scrollToPoint(const QPoint &point)
{
    if (point != m_boundsOrigin) {
        m_boundsOrigin = point;
        if (m_documentView)
            m_documentView->move(-point);
        // The background of the client scrolls with it.
        if (m_backgroundDrawingClient)
            update();
    }
    tellScrollView();
}

QRect VLClipView::documentVisibleRect() const
{
    const QRect visible(m_boundsOrigin, size());
    if (!m_documentView)
        return visible;
    return visible.intersected(QRect(QPoint(), m_documentView->size()));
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
    if (watched == m_documentView && event->type() == QEvent::Resize)
        documentViewDidResize();
    return QWidget::eventFilter(watched, event);
}

void VLClipView::documentViewDidResize()
{
    if (auto *scrollView = dynamic_cast<VLScrollView *>(parentWidget())) {
        // A shorter document may leave the content scrolled past its end.
        scrollView->scrollClipView(this, m_boundsOrigin);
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
    if (m_backgroundDrawingClient) {
        painter.translate(-m_boundsOrigin);
        m_backgroundDrawingClient->drawClipViewBackgroundInRect(painter, event->rect().translated(m_boundsOrigin));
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
