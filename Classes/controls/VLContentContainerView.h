// The holder of one pane (table or chart) of a content view; it draws nothing
// of its own.
#pragma once

#include <QtWidgets/QWidget>

class VLContentContainerView : public QWidget
{
public:
    using QWidget::QWidget;
};
