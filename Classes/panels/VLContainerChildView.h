// One page of a side-panel container. The page passes the container's show
// and hide hooks to its controller, which may keep the page on screen by
// answering false to viewShouldHide.
#pragma once

#include "VLTabBarItem.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class VLContainerPageController
{
public:
    virtual ~VLContainerPageController() = default;
    virtual void viewWillShow() {}
    virtual void viewDidShow() {}
    virtual void viewWillHide() {}
    virtual void viewDidHide() {}
    virtual bool viewShouldHide() { return true; }
    // The page closes the popovers it shows.
    virtual void hideDetailPopover() {}
    virtual void viewFrameSizeDidChange(const QSize &) {}
    // The controller's document saves the selected page with its window.
    virtual void invalidateRestorableState() {}
};

class VLContainerChildView : public QWidget
{
public:
    explicit VLContainerChildView(QWidget *parent = nullptr);

    VLTabBarItem *tabBarItem() { return &m_tabBarItem; }
    void setTabBarItem(const VLTabBarItem &item) { m_tabBarItem = item; }
    // A page that shows a source-list outline; the tab bar takes the
    // outline's background.
    bool isSourceList() const { return m_sourceListView != nullptr; }
    QWidget *sourceListView() const { return m_sourceListView; }
    void setSourceListView(QWidget *view) { m_sourceListView = view; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    VLContainerPageController *controller() const { return m_controller; }
    void setController(VLContainerPageController *controller) { m_controller = controller; }

    void viewWillShow();
    void viewDidShow();
    void viewWillHide();
    void viewDidHide();
    bool viewShouldHide();
    void hidePopover();

protected:
    // A page covers the container behind it with its background colour.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    VLTabBarItem m_tabBarItem;
    QWidget *m_sourceListView = nullptr;
    QColor m_backgroundColor;
    VLContainerPageController *m_controller = nullptr;
};
