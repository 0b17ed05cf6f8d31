#include "VLControlColors.h"

#include "VLSharedColors.h"

#include <QColor>

namespace VLControlColors {

QColor controlTextColor()
{
    return VLTextColor();
}

QColor disabledControlTextColor()
{
    return VLDisabledTextColor();
}

QColor controlBackgroundColor()
{
    return VLControlBackgroundColor();
}

QColor selectedControlColor()
{
    return VLLightSelectionColor();
}

QColor alternateSelectedControlColor()
{
    return VLAccentColor();
}

QColor alternateSelectedControlTextColor()
{
    return VLSelectedTextColor();
}

QColor windowFrameColor()
{
    return VLSeparatorGreyColor();
}

} // namespace VLControlColors
