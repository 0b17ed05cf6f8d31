// The tab strip of a side-panel container: a mini toolbar that draws one image
// tab per page, as a centred group. A click (on release) over a tab asks the
// delegate whether the selection may change, takes the tab when it may, and
// then tells the delegate the selected index, changed or not. With tabs the
// bar is one stop of the Tab chain: the arrows, Home and End move a ringed
// cursor over the tabs and Space or Return chooses the tab under it as a
// click does.
#pragma once

#include "VLMiniToolbarView.h"

class VLButtonContainerView;
class VLTabBarItem;
class VLTabBarView;

class VLTabBarViewDelegate
{
public:
    virtual ~VLTabBarViewDelegate() = default;
    virtual bool tabBarViewSelectedIndexShouldChange(VLTabBarView *, int) { return true; }
    virtual void tabBarViewSelectedIndexDidChange(VLTabBarView *tabBar, int index) = 0;
};

class VLTabBarView : public VLMiniToolbarView
{
public:
    explicit VLTabBarView(const QRect &frame, QWidget *parent = nullptr);

    // Style 1 (the default) has tabs of 28 points, any other style 32.
    static constexpr int tabWidthForStyle(int style) { return style == 1 ? 28 : 32; }
    // The rectangles of count tabs laid out as one group centred in bounds,
    // in a band one point in from the top and the bottom.
    static QList<QRect> tabRects(int count, const QRect &bounds, int style = 1);
    void setTabStyle(int style);
    int tabStyle() const { return m_tabStyle; }

    void setDelegate(VLTabBarViewDelegate *delegate) { m_delegate = delegate; }
    VLTabBarViewDelegate *delegate() const { return m_delegate; }
    // The items are not owned.
    void addTabItem(VLTabBarItem *item);
    void removeAllTabItems();
    const QList<VLTabBarItem *> &tabItems() const { return m_tabItems; }
    // −1 for none.
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selectedIndex; }
    // The tab under a point of the bar, −1 for none.
    int tabIndexAt(const QPoint &point) const;
    // The tab under the keyboard cursor, −1 for none.
    int keyboardTab() const { return m_keyboardTab; }
    // The tab a held mouse button is over, −1 while none is.
    int pressedTab() const { return m_dragging ? m_dragIndex : -1; }
    // The view that draws the borders and the tabs over the strip's
    // background (the strip itself draws only the background).
    VLButtonContainerView *buttonContainerView() const { return m_buttonContainer; }
    void drawButtonContainer(QPainter &painter, const QRect &rect);

protected:
    void drawBordersInRect(QPainter &painter, const QRect &rect) override;
    void drawInteriorInRect(QPainter &painter, const QRect &rect) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    void chooseTab(int index);
    void updateFocusPolicy();

    QList<VLTabBarItem *> m_tabItems;
    int m_selectedIndex = -1;
    int m_keyboardTab = -1;
    VLButtonContainerView *m_buttonContainer = nullptr;
    bool m_drawingButtonContainer = false;
    int m_tabStyle = 1;
    int m_dragIndex = -1;
    bool m_dragging = false;
    VLTabBarViewDelegate *m_delegate = nullptr;
};
