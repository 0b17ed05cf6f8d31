// The plain background view that interface files put behind blue buttons; it
// draws nothing of its own.
#pragma once

#include <QtWidgets/QWidget>

class VLBlueBtnBgView : public QWidget
{
public:
    using QWidget::QWidget;
};
