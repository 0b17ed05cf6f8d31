// The desktop's named control colours that the controls draw with, taken from
// the application palette so that they follow the user's theme.
#pragma once

class QColor;

namespace VLControlColors {
QColor controlTextColor();
QColor disabledControlTextColor();
QColor controlBackgroundColor();
QColor selectedControlColor();
QColor alternateSelectedControlColor();
QColor alternateSelectedControlTextColor();
QColor windowFrameColor();
} // namespace VLControlColors
