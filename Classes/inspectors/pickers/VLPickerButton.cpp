#include "VLPickerButton.h"

#include "VLSharedColors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>

VLPickerButton::VLPickerButton(QWidget *parent)
    : VLPopUpButton(parent)
{
}

QRect VLPickerButton::buttonRect(const QRect &frame)
{
    return QRect(frame.right() + 1 - 21, frame.y(), 21, frame.height());
}

QRect VLPickerButton::titleRect(const QRect &frame)
{
    return frame.adjusted(0, 0, -20, 0);
}

void VLPickerButton::showPopup()
{
    pickerMenu()->popup(mapToGlobal(QPoint(0, height())));
}

void VLPickerButton::hidePopup()
{
    pickerMenu()->close();
}

void VLPickerButton::drawBezel(QPainter &painter)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    if (holdsPanel())
        painter.fillRect(titleRect(rect()).adjusted(2, 2, 0, -2), VLLightSelectionColor());
}

void VLPickerButton::mousePressEvent(QMouseEvent *event)
{
    if (!hasPanelArea() || event->button() != Qt::LeftButton
        || !titleRect(rect()).contains(event->position().toPoint())) {
        VLPopUpButton::mousePressEvent(event);
        return;
    }
    if (!VLTakeFocusForClick(this))
        return;
    m_trackingPanelArea = true;
    panelAreaPressed();
    event->accept();
}

void VLPickerButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_trackingPanelArea) {
        VLPopUpButton::mouseReleaseEvent(event);
        return;
    }
    m_trackingPanelArea = false;
    panelAreaReleased(titleRect(rect()).contains(event->position().toPoint()));
    event->accept();
}

void VLPickerButton::wheelEvent(QWheelEvent *event)
{
    // The wheel scrolls the inspector, never the picker's one item.
    event->ignore();
}

void VLPickerButton::focusInEvent(QFocusEvent *event)
{
    if (dismissFirstResponder()) {
        clearFocus();
        return;
    }
    VLPopUpButton::focusInEvent(event);
}
