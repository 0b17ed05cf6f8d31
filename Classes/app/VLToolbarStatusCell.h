// The bezel of the toolbar status field. It is drawn by the status view and
// never takes part in the mouse handling itself: the view tests the clicks.
// Its width follows the view it was last drawn in (500 before that), which is
// the width the toolbar asks of it.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSize>

class QPainter;
class QWidget;

class VLToolbarStatusCell
{
public:
    static constexpr double initialWidth = 500;

    double currentWidth() const { return m_currentWidth; }
    void setCurrentWidth(double width) { m_currentWidth = width; }

    // The height of a toolbar button for the given font height: room for one
    // line of text under the status view's 4-point offset.
    static int buttonHeight(int fontHeight);
    // currentWidth wide, a toolbar button high.
    QSize cellSize(int fontHeight) const;

    // Draws the rounded bezel in frame, in the look of the view's style.
    static void drawBezel(QPainter &painter, const QRectF &frame, const QWidget *view, bool enabled);

private:
    double m_currentWidth = initialWidth;
};
