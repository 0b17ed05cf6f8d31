// Animation groups for view changes. Changes made with setAnimatedProperty()
// inside an animations block join one group that runs when the block ends;
// outside a block they take effect at once. The completion runs when the
// group has finished. GUI thread only.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QVariant>

#include <functional>

class QObject;

class VLAnimationContext
{
public:
    static constexpr double DefaultDuration = 0.25; // seconds

    static void animate(const std::function<void()> &animations, const std::function<void()> &completion = {});
    static void animateWithDuration(
        double seconds, const std::function<void()> &animations, const std::function<void()> &completion = {});
    // True while an animations block runs.
    static bool isInAnimationContext();
    // Animates the property to the value inside an animations block, sets it
    // at once outside one.
    static void setAnimatedProperty(QObject *target, const QByteArray &property, const QVariant &value);
};
