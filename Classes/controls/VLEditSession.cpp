#include "VLEditSession.h"

#include <QLineEdit>
#include <QWidget>

void VLEditSession::runInput(QLineEdit *edit, const std::function<void()> &handle)
{
    const QString before = edit->text();
    handle();
    if (!m_inEdit && edit->text() != before) {
        m_oldValue = before;
        m_inEdit = true;
    }
}

bool VLEditSession::cancel(QLineEdit *edit, QWidget *focusTarget)
{
    if (!m_inEdit)
        return false;
    m_inEdit = false;
    edit->setText(m_oldValue);
    focusTarget->setFocus(Qt::OtherFocusReason);
    return true;
}

void VLEditSession::focusLeft(Qt::FocusReason reason)
{
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        m_inEdit = false;
}

void VLEditSession::sendAction() const
{
    if (m_action)
        m_action();
}

void VLEditSession::insertNewline(QWidget *focusTarget)
{
    m_inEdit = false;
    sendAction();
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
}
