// The translucent background of a bar in source-list style. Qt has no
// behind-window blending, so the view fills itself with a light, slightly
// translucent grey that lightens further while its window is inactive. The
// bar's views are its children, so they draw over it.
#pragma once

#include <QtWidgets/QWidget>

class VLVibrantBgView : public QWidget
{
public:
    explicit VLVibrantBgView(const QRect &frame, QWidget *parent = nullptr);
    // Puts a background view with this frame into bar, beneath everything the
    // bar holds now, and moves all of that into it (each view keeps its place
    // on screen and whether it is hidden).
    static VLVibrantBgView *insertUnderChildrenOf(QWidget *bar, const QRect &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
};
