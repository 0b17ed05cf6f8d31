// A document view that draws a canvas far larger than a widget may be (a
// timeline at a fine scale over a long range is wider than the 16,777,215
// pixels of a widget and than any image). Shown in a VLClipView, such a view
// is not moved by scrolling: the clip view keeps it exactly as large as its
// own visible area and tells it which point of the canvas shows at the top
// left. The scroll bars of the VLScrollView range over canvasSize(), and the
// header and auxiliary views scroll with the same origin (horizontally; a
// header that is a canvas view too is told the x of the origin and y 0).
//
// Both axes are virtual: a canvas point is the widget point plus
// canvasOrigin(). A view that is as tall as its rows (the Gantt bar view
// beside its table) answers that height as the canvas height and reads the
// vertical origin the same way as the horizontal one.
//
// A view whose canvas size changes calls VLClipView::canvasSizeDidChange()
// with itself, so that the scroll view keeps the origin inside the canvas and
// the scroll bars follow.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QSizeF>

class VLVirtualCanvasView
{
public:
    virtual ~VLVirtualCanvasView() = default;

    // The whole canvas in points.
    virtual QSizeF canvasSize() const = 0;
    // The canvas point shown at the view's top left; set only by the clip
    // view, always inside [0, canvasSize() - visible size]. The view repaints
    // itself when it changes.
    virtual void setCanvasOrigin(const QPointF &origin) = 0;
    virtual QPointF canvasOrigin() const = 0;
};
