// A stepper for inspector rows: up and down arrows without a text of their
// own (the field beside it shows the value); always takes the focus, on a
// click first.
#pragma once

#include "VLOutlineFocusControl.h"

#include <QSpinBox>

class VLStepper : public VLOutlineFocusControl<QSpinBox>
{
public:
    explicit VLStepper(QWidget *parent = nullptr);

protected:
    QString textFromValue(int) const override { return QString(); }
};
