#include "VLControlColors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace VLControlColors {

QColor controlTextColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Text);
}

QColor disabledControlTextColor()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

QColor controlBackgroundColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor selectedControlColor()
{
    // The light selection tint: the highlight blended well towards the base.
    const QColor highlight = alternateSelectedControlColor();
    const QColor base = controlBackgroundColor();
    auto mix = [](int base, int tint) { return (base * 7 + tint * 3 + 5) / 10; };
    return QColor(mix(base.red(), highlight.red()), mix(base.green(), highlight.green()),
                  mix(base.blue(), highlight.blue()));
}

QColor alternateSelectedControlColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor alternateSelectedControlTextColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
}

QColor windowFrameColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Dark);
}

} // namespace VLControlColors
