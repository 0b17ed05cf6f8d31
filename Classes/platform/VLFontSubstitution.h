// The one table that turns the faces stored styles and defaults name (the
// faces of the system the documents come from: "Helvetica Neue", "Lucida
// Grande", ...) into the desktop's faces, and the one size scale that makes
// the styles' default cell text (8 points on the one-unit-per-point device)
// render at the desktop's default text size.
//
// Only the font a view draws and measures with is substituted; a style keeps
// the family and size it stores, so files read and written keep them.
#pragma once

#include <QtGui/QFont>

// The point size of the styles' default cell text.
inline constexpr qreal VLDefaultCellFontPointSize = 8.0;
// The zoom views open at (the registered default zoom level, 150 %).
inline constexpr qreal VLStandardViewZoomFactor = 1.5;

// The styles' default cell font as stored: "Helvetica Neue" 8, regular.
QFont VLDefaultCellFont();

// The desktop family that stands for `family`, or an empty string when the
// table has no entry for it (the family is then used as it is).
QString VLDesktopFamilyForFamily(const QString &family);

// How much larger than its stored size a style's font is drawn: the desktop's
// default text size in pixels over the default cell text size at the zoom
// views open at.
qreal VLFontSizeScale();

// The font to draw and measure a style's font with, on the one-unit-per-point
// device: the substituted family, the scaled size, the same weight and traits.
QFont VLRenderingFont(const QFont &styleFont);
