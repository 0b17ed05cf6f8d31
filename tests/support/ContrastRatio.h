// The contrast ratio of two opaque colours as the accessibility guidelines
// define it: (lighter + 0.05) / (darker + 0.05) of their relative luminance.
// Text needs 4.5:1 against what it is drawn on, shapes that carry meaning 3:1.
#pragma once

#include <QtGui/QColor>

#include <algorithm>
#include <cmath>

inline double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
