// The one palette every window draws with: the custom-drawn controls, the
// bars, containers and tab headers, and (through VLSharedPalette and the
// application style) the stock widgets beside them. There is one accent for
// selection and focus. Text and state colours hold at least the contrast the
// readability guidelines ask for (4.5:1 for text, 3:1 for large text and
// for the shapes that show a state) against the surfaces they are drawn on;
// the palette test checks every pair the controls draw.
// The colours are made once and never change, so any view may read them
// while it paints.
#pragma once

#include <QtGui/QColor>

class QPalette;

// ---- Surfaces ----
// The window behind the controls.
inline QColor VLWindowColor() { return QColor(236, 236, 236); }
// Background of side panels.
inline QColor VLPanelGreyColor() { return QColor(242, 242, 242); }
// Inside of fields, lists, tables, calendars and popovers.
inline QColor VLControlBackgroundColor() { return QColor(255, 255, 255); }
// Face of push buttons and unselected segments.
inline QColor VLControlFaceColor() { return QColor(250, 250, 250); }

// ---- Text ----
inline QColor VLTextColor() { return QColor(26, 26, 26); }
// Less important text: week numbers, days of other months, placeholders,
// unselected tab titles, "No Selection".
inline QColor VLSecondaryTextColor() { return QColor(102, 102, 102); }
// Text of disabled controls: exempt from the contrast rule, but still legible.
inline QColor VLDisabledTextColor() { return QColor(150, 150, 150); }

// ---- Selection and focus: one accent ----
inline QColor VLAccentColor() { return QColor(0, 99, 225); }
// Text and marks on the accent.
inline QColor VLSelectedTextColor() { return QColor(255, 255, 255); }
// A light, opaque tint of the accent: selected rows of a view without focus,
// tokens, the drop target. Text on it is drawn in VLTextColor.
inline QColor VLLightSelectionColor() { return QColor(204, 224, 249); }
// The titles of work-free days in the calendar editors (AA on white).
inline QColor VLWorkfreeDayTextColor() { return QColor(190, 20, 20); }
// Fill of selected header and row-header cells: the accent at 9 % opacity.
inline QColor VLSelectionTintColor() { return QColor(0, 99, 225, 23); }
// The focus ring and the mark of the current item.
inline QColor VLFocusRingColor() { return VLAccentColor(); }
// Titles of selected tabs: the accent.
inline QColor VLAccentBlueColor() { return VLAccentColor(); }

// ---- Lines ----
// Border and separator hairlines between areas (decoration, not state).
inline QColor VLSeparatorGreyColor() { return QColor(146, 146, 146); }
// Outline of controls the user acts on (fields, check boxes, segments,
// minimal popovers): a state shape, 3:1 against window and background.
inline QColor VLControlBorderColor() { return QColor(128, 128, 128); }

// ---- Heads-up displays ----
inline QColor VLHUDFillColor() { return QColor(40, 40, 40, 242); }
inline QColor VLHUDTextColor() { return QColor(255, 255, 255); }

// The palette of the stock widgets, made from the colours above.
QPalette VLSharedPalette();

// Contrast as the readability guidelines define it: relative luminance of
// the sRGB colour, and the ratio (lighter + 0.05) / (darker + 0.05), from 1
// to 21. A translucent foreground is first composited on the background.
qreal VLRelativeLuminance(const QColor &color);
qreal VLContrastRatio(const QColor &foreground, const QColor &background);
