#include "VLTextField.h"

#include "VLOutlineRowFocus.h"

#include <QKeyEvent>

VLTextField::VLTextField(QWidget *parent)
    : QLineEdit(parent)
{
}

void VLTextField::cancelOperation()
{
    m_session.cancel(this, this);
}

VLTextField::Command VLTextField::commandForKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Command::InsertNewline;
    case Qt::Key_Escape:
        return Command::Cancel;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return Command::Delete;
    default:
        return Command::Other;
    }
}

bool VLTextField::doCommandBySelector(Command command)
{
    switch (command) {
    case Command::InsertNewline:
        // Ends the edit and sends the action, as Return always does, but the
        // field keeps the focus for the next change.
        m_session.insertNewline(this);
        return true;
    case Command::Cancel:
        cancelOperation();
        return true;
    default:
        return false;
    }
}

void VLTextField::keyPressEvent(QKeyEvent *event)
{
    if (doCommandBySelector(commandForKey(event)))
        return;
    m_session.runInput(this, [&] { QLineEdit::keyPressEvent(event); });
}

void VLTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    VLScrollOutlineRowOfControl(this);
}

void VLTextField::focusOutEvent(QFocusEvent *event)
{
    // Leaving the field (Tab, a click elsewhere) keeps what was typed.
    m_session.focusLeft(event->reason());
    QLineEdit::focusOutEvent(event);
}
