#include "VLStepper.h"

#include <QLineEdit>

VLStepper::VLStepper(QWidget *parent)
    : VLOutlineFocusControl<QSpinBox>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Only the arrows and their keys change the value.
    lineEdit()->setReadOnly(true);
}
