#include "VLSharedColors.h"

#include <QtGui/QPalette>

#include <algorithm>
#include <cmath>

QPalette VLSharedPalette()
{
    QPalette palette(VLControlFaceColor(), VLWindowColor());
    const auto both = [&palette](QPalette::ColorRole role, const QColor &color) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    };
    both(QPalette::Window, VLWindowColor());
    both(QPalette::WindowText, VLTextColor());
    both(QPalette::Base, VLControlBackgroundColor());
    both(QPalette::AlternateBase, VLPanelGreyColor());
    both(QPalette::Text, VLTextColor());
    both(QPalette::Button, VLControlFaceColor());
    both(QPalette::ButtonText, VLTextColor());
    both(QPalette::PlaceholderText, VLSecondaryTextColor());
    both(QPalette::ToolTipBase, VLControlBackgroundColor());
    both(QPalette::ToolTipText, VLTextColor());
    both(QPalette::Mid, VLControlBorderColor());
    both(QPalette::Dark, VLSeparatorGreyColor());
    both(QPalette::Link, VLAccentColor());
    // A selection keeps its accent when the window loses focus: one colour
    // for "selected" everywhere.
    both(QPalette::Highlight, VLAccentColor());
    both(QPalette::HighlightedText, VLSelectedTextColor());
    palette.setColor(QPalette::Disabled, QPalette::WindowText, VLDisabledTextColor());
    palette.setColor(QPalette::Disabled, QPalette::Text, VLDisabledTextColor());
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, VLDisabledTextColor());
    palette.setColor(QPalette::Disabled, QPalette::Highlight, VLSeparatorGreyColor());
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, VLSelectedTextColor());
    palette.setColor(QPalette::Disabled, QPalette::Base, VLWindowColor());
    palette.setColor(QPalette::Disabled, QPalette::Button, VLWindowColor());
    palette.setColor(QPalette::Disabled, QPalette::Window, VLWindowColor());
    return palette;
}

qreal VLRelativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const auto linear = [](qreal channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

qreal VLContrastRatio(const QColor &foreground, const QColor &background)
{
    const QColor back = background.toRgb();
    QColor front = foreground.toRgb();
    const qreal alpha = front.alphaF();
    if (alpha < 1) {
        const auto over = [alpha](qreal top, qreal bottom) { return top * alpha + bottom * (1 - alpha); };
        front = QColor::fromRgbF(float(over(front.redF(), back.redF())), float(over(front.greenF(), back.greenF())),
                                 float(over(front.blueF(), back.blueF())));
    }
    const qreal a = VLRelativeLuminance(front);
    const qreal b = VLRelativeLuminance(back);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
