// The separator between groups of mini toolbar buttons: a one-point strip of
// separator grey along its left edge, over its full height.
#pragma once

#include <QtWidgets/QWidget>

class VLMiniToolbarSeparator : public QWidget
{
public:
    explicit VLMiniToolbarSeparator(const QRect &frame, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
