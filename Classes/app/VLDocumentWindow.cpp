#include "VLDocumentWindow.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>

VLDocumentWindow::VLDocumentWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

VLDocumentWindow::~VLDocumentWindow()
{
    if (m_userInteractionDisabled && qApp)
        qApp->removeEventFilter(this);
}

void VLDocumentWindow::setUserInteractionDisabled(bool disabled)
{
    if (disabled == m_userInteractionDisabled)
        return;
    m_userInteractionDisabled = disabled;
    // Events go to the widget under the mouse or with the focus, not to the
    // window: only the application sees them all on their way.
    if (disabled)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool VLDocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_userInteractionDisabled)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->window() == this;
}

void VLDocumentWindow::closeEvent(QCloseEvent *event)
{
    if (m_delegate && !m_delegate->windowShouldClose()) {
        event->ignore();
        return;
    }
    if (m_delegate)
        m_delegate->windowWillClose();
    QMainWindow::closeEvent(event);
}

void VLDocumentWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_delegate)
        return;
    if (isActiveWindow())
        m_delegate->windowDidBecomeMain();
    else
        m_delegate->windowDidResignMain();
}
