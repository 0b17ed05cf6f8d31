// A scroll arrow of the own menu: a strip in the control background colour
// with a small dark triangle pointing up (direction 0) or down (1).
#pragma once

#include <QtWidgets/QWidget>

class VLMenuOverlayArrowView : public QWidget
{
public:
    enum : int { Up = 0, Down = 1 };
    VLMenuOverlayArrowView(int direction, QWidget *parent = nullptr);

    int direction() const { return m_direction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_direction;
};
