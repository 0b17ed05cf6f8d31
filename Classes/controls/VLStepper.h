// A stepper for inspector rows: always takes the focus, on a click first.
#pragma once

#include "VLOutlineFocusControl.h"

#include <QSpinBox>

class VLStepper : public VLOutlineFocusControl<QSpinBox>
{
public:
    explicit VLStepper(QWidget *parent = nullptr);
};
