#include "VLSlider.h"

VLSlider::VLSlider(Qt::Orientation orientation, QWidget *parent)
    : VLOutlineFocusControl<QSlider>(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}
