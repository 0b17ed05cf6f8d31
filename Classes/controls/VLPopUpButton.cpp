#include "VLPopUpButton.h"

VLPopUpButton::VLPopUpButton(QWidget *parent)
    : VLOutlineFocusControl<QComboBox>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}
