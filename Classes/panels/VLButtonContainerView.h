// A transparent view over the whole tab strip that draws the strip's border
// lines and its tabs. It is a child of the strip (and, in source-list style,
// moves with the strip's other views into the strip's translucent
// background), so the tabs show above whatever background the strip has.
// Mouse presses pass through to the strip.
#pragma once

#include <QtWidgets/QWidget>

class VLTabBarView;

class VLButtonContainerView : public QWidget
{
public:
    VLButtonContainerView(const QRect &frame, VLTabBarView *tabBarView);

    VLTabBarView *tabBarView() const { return m_tabBarView; }
    void setTabBarView(VLTabBarView *tabBarView) { m_tabBarView = tabBarView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLTabBarView *m_tabBarView;
};
