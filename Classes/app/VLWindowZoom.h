// The zoom of the current view: the eight levels a zoom ends on, where a
// pinch or a zoom step lands, and the window's catcher of pinch gestures and
// Ctrl+wheel turns over its content.
#pragma once

#include <QtCore/QObject>

#include <array>
#include <functional>

// The scale factors a zoom ends on, as the toolbar's zoom pop-up lists them.
inline constexpr std::array<double, 8> VLZoomScaleSteps = { 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4 };

// Where a pinch of the magnification (the gesture's, a logarithmic amount)
// takes the scale factor: the product rounded down to hundredths, then the
// next step in the pinch's direction (the lower one when zooming out), held
// between the smallest and the largest step.
double VLSnappedPinchScale(double scaleFactor, double magnification);

// The step after (direction > 0) or before (direction < 0) the factor; the
// outermost step when there is none further.
double VLNextZoomStep(double scaleFactor, int direction);

// Watches a window for pinch gestures and its content for wheel turns with
// Ctrl held: reports the pinch's magnification and whole wheel notches (up
// positive), and takes those events.
class VLWindowZoomFilter : public QObject
{
public:
    using PinchHandler = std::function<void(double magnification)>;
    using StepHandler = std::function<void(int notches)>;

    VLWindowZoomFilter(PinchHandler pinch, StepHandler steps, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PinchHandler m_pinch;
    StepHandler m_steps;
    // Wheel turns in eighths of a degree not yet a whole notch (fine-grained
    // wheels and touchpads send less than one notch at a time).
    int m_pendingWheelDelta = 0;
};
