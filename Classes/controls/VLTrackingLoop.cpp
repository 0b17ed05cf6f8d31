#include "VLTrackingLoop.h"

#include <QtCore/QEventLoop>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

bool trackingIsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool trackingEndsWithWindow(QEvent *event, const QWidget *window)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::Hide:
        return true;
    case QEvent::WindowStateChange:
        return window->isMinimized();
    default:
        return false;
    }
}

} // namespace

VLTrackingLoop::VLTrackingLoop(QWidget *ownerWindow)
    : m_ownerWindow(ownerWindow ? ownerWindow->window() : nullptr)
{
    // A window deleted without being closed first ends the loop too.
    if (m_ownerWindow)
        connect(m_ownerWindow, &QObject::destroyed, this, [this] { stop(End::WindowChanged); });
}

VLTrackingLoop::~VLTrackingLoop()
{
    stop();
}

void VLTrackingLoop::setOwnWindows(const QList<QWidget *> &windows)
{
    m_ownWindows.clear();
    for (QWidget *window : windows)
        m_ownWindows.append(window);
}

bool VLTrackingLoop::isOwnWindow(const QWidget *widget) const
{
    if (!widget)
        return false;
    const QWidget *window = widget->window();
    for (const QPointer<QWidget> &own : m_ownWindows) {
        if (own && own->window() == window)
            return true;
    }
    return false;
}

void VLTrackingLoop::returnFocusTo(QWidget *widget)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    if (window != QApplication::activeWindow() && window->isVisible())
        window->activateWindow();
    widget->setFocus(Qt::PopupFocusReason);
}

VLTrackingLoop::End VLTrackingLoop::exec()
{
    if (m_loop)
        return End::None;
    QEventLoop loop;
    m_loop = &loop;
    m_end = End::None;
    qApp->installEventFilter(this);
    loop.exec();
    qApp->removeEventFilter(this);
    m_loop = nullptr;
    return m_end;
}

void VLTrackingLoop::stop(End reason)
{
    if (!m_loop)
        return;
    if (m_end == End::None)
        m_end = reason;
    m_loop->exit();
}

bool VLTrackingLoop::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_loop || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);

    if (receiver == m_ownerWindow && trackingEndsWithWindow(event, receiver)) {
        stop(End::WindowChanged);
        return false;
    }
    if (!trackingIsInputEvent(event->type()))
        return false;

    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            // Taking the override keeps Escape from any shortcut; the press ends the loop.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                stop(End::Escape);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!isOwnWindow(receiver) && !(m_clickClaim && m_clickClaim(receiver, mouse))) {
            stop(End::ClickOutside);
            return true;
        }
    }
    if (!m_handler)
        return false;
    return m_handler(receiver, event) == Verdict::Drop;
}
