#include "VLScroller.h"

VLScroller::VLScroller(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QSize VLScroller::sizeHint() const
{
    return QSize(scrollerWidth(), QScrollBar::sizeHint().height());
}

QSize VLScroller::minimumSizeHint() const
{
    return QSize(scrollerWidth(), 0);
}
