// The named control colours the controls draw with, under the names the
// controls know them by. They all come from the one shared palette
// (VLSharedColors), so a custom control and a stock widget beside it show the
// same text, the same selection and the same accent.
#pragma once

class QColor;

namespace VLControlColors {
QColor controlTextColor();
QColor disabledControlTextColor();
QColor controlBackgroundColor();
// The light selection: tokens, selected rows of a view without focus.
QColor selectedControlColor();
// The accent: selected rows of a focused view, selected days and segments.
QColor alternateSelectedControlColor();
QColor alternateSelectedControlTextColor();
QColor windowFrameColor();
} // namespace VLControlColors
