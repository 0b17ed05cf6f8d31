// The frameless window of the own menu: a rounded panel (radius 5) in the
// control background colour. It is shown without taking the keyboard focus;
// the menu activates it only when its search header needs typing. Where
// windows cannot be translucent it is cut to its rounded outline.
#pragma once

#include <QtWidgets/QWidget>

class QPainterPath;

class VLMenuWindow : public QWidget
{
public:
    static constexpr qreal cornerRadius = 5;

    explicit VLMenuWindow(QWidget *parent = nullptr);

    // The rounded panel, in the window's coordinates.
    QPainterPath panelOutline() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
