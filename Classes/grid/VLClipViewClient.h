// What a view shown in a VLClipView may take over from it: the background of
// the clip view (the space below the last row or right of the last column),
// mouse presses in that empty space, and drags over it. Only the first two are
// required; the rest answer as if the view did not care.
#pragma once

#include <QtCore/Qt>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMouseEvent;
class QPainter;
class QRect;
class QSize;
class VLClipView;

class VLClipViewClient
{
public:
    virtual ~VLClipViewClient() = default;

    // The painter is set up in the client's own coordinates; rect is the part
    // of the clip view to draw, in those coordinates.
    virtual void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) = 0;
    // True when the client took the press; the event position is the clip
    // view's.
    virtual bool mouseDownInClipView(VLClipView *clipView, QMouseEvent *event) = 0;

    virtual void clipViewDidChangeFrameSize(VLClipView *, const QSize &) {}
    // Drop action to offer, or Qt::IgnoreAction to refuse the drag.
    virtual Qt::DropAction draggingEntered(QDragEnterEvent *) { return Qt::IgnoreAction; }
    virtual Qt::DropAction draggingUpdated(QDragMoveEvent *) { return Qt::IgnoreAction; }
    virtual void draggingExited(QDragLeaveEvent *) {}
    virtual void draggingEnded() {}
    // True when the drop was taken.
    virtual bool performDragOperation(QDropEvent *) { return false; }
};
