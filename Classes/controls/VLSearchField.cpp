#include "VLSearchField.h"

#include <QKeyEvent>

VLSearchField::VLSearchField(QWidget *parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

void VLSearchField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Escape clears the search, as in any search field, then gives the focus back.
    clear();
    event->accept();
    if (m_lastResponder) {
        QWidget *responder = m_lastResponder;
        m_lastResponder = nullptr;
        responder->setFocus(Qt::OtherFocusReason);
    }
}
