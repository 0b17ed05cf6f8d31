// The Gantt bar view's mouse and keyboard: clicks, hover, and the progress,
// link, move and resize gestures on bars. The gestures come in their own
// change; until then the view takes no part in mouse input.
#include "VLBarView.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

void VLBarView::mousePressEvent(QMouseEvent *event)
{
    VLPresevingContentView::mousePressEvent(event);
}

void VLBarView::mouseMoveEvent(QMouseEvent *event)
{
    VLPresevingContentView::mouseMoveEvent(event);
}

void VLBarView::mouseReleaseEvent(QMouseEvent *event)
{
    VLPresevingContentView::mouseReleaseEvent(event);
}

void VLBarView::mouseDoubleClickEvent(QMouseEvent *event)
{
    VLPresevingContentView::mouseDoubleClickEvent(event);
}

void VLBarView::keyPressEvent(QKeyEvent *event)
{
    VLPresevingContentView::keyPressEvent(event);
}

void VLBarView::leaveEvent(QEvent *event)
{
    VLPresevingContentView::leaveEvent(event);
}

void VLBarView::enterEvent(QEnterEvent *event)
{
    VLPresevingContentView::enterEvent(event);
}

VLBarViewMouseEditing *VLBarView::mouseEditing()
{
    return m_mouseEditing;
}
