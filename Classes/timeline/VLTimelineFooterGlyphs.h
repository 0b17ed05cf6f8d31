// The glyphs of the footer buttons of the timeline views (the Gantt chart
// and the usage grid): zoom in and out, today, the custom range and the
// timescale options, drawn rather than loaded (the application ships no
// image files), at twice the point size for sharp pixels.
#pragma once

#include <QtGui/QPixmap>

class QColor;

enum class VLTimelineFooterGlyph { ZoomIn, ZoomOut, Home, Filter, Gear };

QPixmap VLTimelineFooterGlyphPixmap(VLTimelineFooterGlyph glyph, const QColor &color);
