// A pop-up button for inspector rows and forms; the colour, font and shadow
// pickers build on it.
#pragma once

#include "VLOutlineFocusControl.h"

#include <QComboBox>

class VLPopUpButton : public VLOutlineFocusControl<QComboBox>
{
public:
    explicit VLPopUpButton(QWidget *parent = nullptr);
};
