// A vertical scroll bar of no width: a scroll view that must go on scrolling
// vertically (wheel, keys, a partner view) without showing a scroll bar
// installs one in place of the visible one.
#pragma once

#include <QtWidgets/QScrollBar>

class VLScroller : public QScrollBar
{
public:
    explicit VLScroller(QWidget *parent = nullptr);

    // The room the scroller takes, whatever the style.
    static int scrollerWidth() { return 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
