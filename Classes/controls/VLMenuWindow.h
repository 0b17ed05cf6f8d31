// The frameless window of the own menu: a rounded panel (radius 5) in the
// control background colour. It is shown without taking the keyboard focus;
// the menu activates it only when its search header needs typing.
#pragma once

#include <QtWidgets/QWidget>

class VLMenuWindow : public QWidget
{
public:
    explicit VLMenuWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
