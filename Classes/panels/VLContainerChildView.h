// One page of a side-panel container. The page passes the container's show
// and hide hooks to its controller, which may keep the page on screen by
// answering false to viewShouldHide.
//
// A page that shows a list over a footer bar (a source list) finds both when
// they are added to it: the first outline or list scroll area becomes its
// source list, a footer bar (or the footer of a footer scroll area) its
// footer. The footer then draws its top line exactly while the list is
// scrolled under it. Where no child covers the middle of the page, the page
// shows the empty-selection text there.
#pragma once

#include "VLTabBarItem.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QAbstractScrollArea;
class VLFooterView;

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
    void setSourceListView(QWidget *view);
    VLFooterView *footerView() const;
    void setFooterView(VLFooterView *footer);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // The text shown in the middle of a page its children leave empty; an
    // empty text shows nothing.
    QString emptySelectionString() const { return m_emptySelectionString; }
    void setEmptySelectionString(const QString &text);
    VLContainerPageController *controller() const { return m_controller; }
    void setController(VLContainerPageController *controller) { m_controller = controller; }

    void viewWillShow();
    void viewDidShow();
    void viewWillHide();
    void viewDidHide();
    bool viewShouldHide();
    void hidePopover();

    // Whether a footer under a source list draws its top line: only on a
    // source-list page with a footer, while the list's content is taller
    // than the part of it that shows.
    static bool footerDrawsBorderLine(bool sourceList, bool hasFooter, int contentHeight, int visibleHeight);
    // Brings the footer's top line in step with the list.
    void applyFooterBorderRule();

protected:
    // A page covers the container behind it with its background colour.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void takeChild(QObject *child);
    void watchSourceList();

    VLTabBarItem m_tabBarItem;
    QPointer<QWidget> m_sourceListView;
    QPointer<VLFooterView> m_footerView;
    QColor m_backgroundColor;
    QString m_emptySelectionString;
    QMetaObject::Connection m_sourceListWatch;
    VLContainerPageController *m_controller = nullptr;
};
