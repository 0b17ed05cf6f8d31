#include "VLWindowZoom.h"

#include <QtGui/QNativeGestureEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Factors closer than this to a step are on it (the hundredths of a pinch
// are not exact in binary).
constexpr double zoomStepTolerance = 1e-9;
// One notch of a common wheel, in eighths of a degree.
constexpr int zoomWheelNotch = 120;

} // namespace

double VLSnappedPinchScale(double scaleFactor, double magnification)
{
    const double product = std::floor(std::exp(magnification) * scaleFactor * 100 + zoomStepTolerance) / 100;
    const double smallest = VLZoomScaleSteps.front();
    const double largest = VLZoomScaleSteps.back();
    const double x = std::max(product, smallest);
    if (x >= largest - zoomStepTolerance)
        return largest;
    for (std::size_t i = 0; i < VLZoomScaleSteps.size(); ++i) {
        const double step = VLZoomScaleSteps[i];
        if (std::abs(x - step) <= zoomStepTolerance)
            return step;
        if (x < step) {
            // Strictly between the step before and this one.
            const bool zoomsOut = scaleFactor > product;
            return zoomsOut && i > 0 ? VLZoomScaleSteps[i - 1] : step;
        }
    }
    return largest;
}

double VLNextZoomStep(double scaleFactor, int direction)
{
    if (direction > 0) {
        for (const double step : VLZoomScaleSteps) {
            if (step > scaleFactor + zoomStepTolerance)
                return step;
        }
        return VLZoomScaleSteps.back();
    }
    for (auto it = VLZoomScaleSteps.rbegin(); it != VLZoomScaleSteps.rend(); ++it) {
        if (*it < scaleFactor - zoomStepTolerance)
            return *it;
    }
    return VLZoomScaleSteps.front();
}

VLWindowZoomFilter::VLWindowZoomFilter(PinchHandler pinch, StepHandler steps, QObject *parent)
    : QObject(parent)
    , m_pinch(std::move(pinch))
    , m_steps(std::move(steps))
{
}

bool VLWindowZoomFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return QObject::eventFilter(watched, event);
        if (m_pinch)
            m_pinch(gesture->value());
        gesture->accept();
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return QObject::eventFilter(watched, event);
        m_pendingWheelDelta += wheel->angleDelta().y();
        const int notches = m_pendingWheelDelta / zoomWheelNotch;
        m_pendingWheelDelta -= notches * zoomWheelNotch;
        if (notches != 0 && m_steps)
            m_steps(notches);
        wheel->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
