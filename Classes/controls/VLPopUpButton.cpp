#include "VLPopUpButton.h"

VLPopUpButton::VLPopUpButton(QWidget *parent)
    : VLOutlineFocusControl<QComboBox>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void VLPopUpButton::showPopup()
{
    m_popUp.popUp();
}

void VLPopUpButton::hidePopup()
{
    m_popUp.close();
}
