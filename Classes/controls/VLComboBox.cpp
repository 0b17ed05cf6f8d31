#include "VLComboBox.h"

#include "VLOutlineRowFocus.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

VLComboBox::VLComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void VLComboBox::cancelOperation()
{
    m_session.cancel(lineEdit(), this);
}

void VLComboBox::showPopup()
{
    m_popUp.popUp();
}

void VLComboBox::hidePopup()
{
    m_popUp.close();
}

void VLComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelOperation();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_session.insertNewline(this);
        event->accept();
        return;
    default:
        m_session.runInput(lineEdit(), [&] { QComboBox::keyPressEvent(event); });
    }
}

void VLComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    VLScrollOutlineRowOfControl(this, true);
}

void VLComboBox::focusOutEvent(QFocusEvent *event)
{
    m_session.focusLeft(event->reason());
    QComboBox::focusOutEvent(event);
}
