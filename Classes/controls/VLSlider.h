// A slider for inspector rows: always takes the focus, on a click first.
#pragma once

#include "VLOutlineFocusControl.h"

#include <QSlider>

class VLSlider : public VLOutlineFocusControl<QSlider>
{
public:
    explicit VLSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
};
