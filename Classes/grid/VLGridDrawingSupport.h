// Colours and lines shared by the grid's drawing and the drawing of its
// header, indicator and corner views.
//
// Lines follow one convention: a vertical line at x covers the pixel column
// [x, x + 1), a horizontal line at y the pixel row [y - 1, y). A line of the
// outline and a grid line at the same position therefore cover the same
// pixels, at any device pixel ratio (strokes are drawn without antialiasing,
// shifted by half a point).
#pragma once

#include "VLGridViewDisplayConfig.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

// The background without a display configuration.
inline QColor VLGridDrawingBackground(const VLGridViewDisplayConfig *config)
{
    const QColor color = config ? config->effectiveBackgroundColor() : QColor();
    return color.isValid() ? color : QColor(Qt::white);
}

inline QColor VLGridDrawingConfiguredBackground(const VLGridViewDisplayConfig *config)
{
    const QColor color = config ? config->backgroundColor() : QColor();
    return color.isValid() ? color : VLGridDrawingBackground(config);
}

inline QColor VLGridDrawingGridColor(const VLGridViewDisplayConfig *config)
{
    const QColor color = config ? config->gridColor() : QColor();
    return color.isValid() ? color : QColor(Qt::lightGray);
}

// Strokes the path 1 point wide in the colour, without antialiasing, with
// the line convention above. Axis-parallel segments are snapped to whole
// device pixels and drawn one point wide rounded down to whole pixels (at
// least one), so that at a fractional device pixel ratio every line has the
// same width instead of alternating between one and two pixels.
void VLGridDrawingStroke(QPainter &painter, const QPainterPath &path, const QColor &color);

inline void VLGridDrawingAddLine(QPainterPath &path, double x0, double y0, double x1, double y1)
{
    path.moveTo(x0, y0);
    path.lineTo(x1, y1);
}
