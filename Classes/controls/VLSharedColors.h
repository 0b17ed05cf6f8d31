// The colours the bars, containers and tab headers of every window draw with.
// They are made once and never change, so any view may read them while it
// paints.
#pragma once

#include <QtGui/QColor>

// Border and separator hairlines.
inline QColor VLSeparatorGreyColor() { return QColor(146, 146, 146); }
// Titles of selected tabs.
inline QColor VLAccentBlueColor() { return QColor(36, 108, 245); }
// Background of side panels.
inline QColor VLPanelGreyColor() { return QColor(242, 242, 242); }
// Fill of selected header and row-header cells: the alternate selected
// control colour at 9 % opacity.
inline QColor VLSelectionTintColor() { return QColor(0, 99, 225, 23); }
