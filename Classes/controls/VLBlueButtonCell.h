// The look of VLBlueButton: a blue gradient bezel while its window is the
// active application's main window, the standard bezel otherwise.
#pragma once

#include <QColor>

class QLinearGradient;
class QPainter;
class QRectF;
class QWidget;

class VLBlueButtonCell
{
public:
    static QColor strokeColor();
    static QColor gradientStartColor();
    static QColor gradientEndColor();

    // Highlighted exactly while the application is active and the control's
    // window is the window the user works in.
    static bool isHighlighted(const QWidget *controlView);
    // The bezel rectangle inside a cell frame.
    static QRectF bezelRect(const QRectF &frame);
    static void drawHighlightedBezel(QPainter &painter, const QRectF &frame);
};
