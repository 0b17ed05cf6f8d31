#include "VLStepper.h"

VLStepper::VLStepper(QWidget *parent)
    : VLOutlineFocusControl<QSpinBox>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}
