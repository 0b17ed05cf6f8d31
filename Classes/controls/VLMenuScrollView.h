// The scrolling list area of the own menu. It shows no scroller; instead an
// arrow strip lies over the top or bottom 12 points whenever there is more to
// see in that direction, and resting the pointer on an arrow scrolls the list
// 2 points per step (the menu steps every 10 ms).
#pragma once

#include <QtWidgets/QScrollArea>

class VLMenuOverlayArrowView;

class VLMenuScrollView : public QScrollArea
{
public:
    static constexpr int arrowHeight = 12;
    static constexpr int scrollStep = 2;

    explicit VLMenuScrollView(QWidget *parent = nullptr);

    VLMenuOverlayArrowView *upArrowOverlay() const { return m_upArrow; }
    VLMenuOverlayArrowView *downArrowOverlay() const { return m_downArrow; }
    void showUpArrow();
    void showDownArrow();
    void hideUpArrow();
    void hideDownArrow();
    // Shows or hides the arrows for the current scroll position.
    void updateArrows();
    void tile();

    // Whether a global point lies on a visible arrow (the up arrow first).
    bool mouseInArrowOverlay(const QPoint &globalPoint) const;
    // One scroll step towards the arrow under the global point, if any.
    void trackMouseForArrowOverlay(const QPoint &globalPoint);

    int scrollOffset() const;
    void setScrollOffset(int offset);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void showArrow(VLMenuOverlayArrowView *arrow, int top);
    static bool arrowContains(const VLMenuOverlayArrowView *arrow, const QPoint &globalPoint);

    VLMenuOverlayArrowView *m_upArrow;
    VLMenuOverlayArrowView *m_downArrow;
};
