// The controller of one side-panel page: the navigation outline, the
// messages list, every library page and every inspector derive from it. The
// container holds the page's root view (a VLContainerChildView), which hands
// the container's show and hide calls to this controller.
//
// The root view is made on the first call of childView() and the page builds
// its content once, in initView(); the window gives the page its document
// before it is shown. The controller owns its root view until a container
// takes it (QWidget parenting), and the view forgets the controller when the
// controller goes first.
#pragma once

#include "VLContainerChildView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QIcon;
class QMenu;
class QContextMenuEvent;
class VLFooterView;
class VLMiniToolbarButton;
class VLPlanDocument;

class VLContainerChildViewController : public QObject, public VLContainerPageController
{
public:
    explicit VLContainerChildViewController(QObject *parent = nullptr);
    ~VLContainerChildViewController() override;

    // The page's root view, built on the first call (initView runs then).
    VLContainerChildView *childView();
    // A page whose view is built by someone else: the view is taken as the
    // root and its controller set to this one.
    void setChildView(VLContainerChildView *view);
    bool isInitialized() const { return m_initialized; }

    VLPlanDocument *document() const { return m_document; }
    virtual void setDocument(VLPlanDocument *document) { m_document = document; }

    bool isVisible() const { return m_isVisible; }
    void setIsVisible(bool visible) { m_isVisible = visible; }

    VLFooterView *footerView() const { return m_footerView; }
    void setFooterView(VLFooterView *footer) { m_footerView = footer; }
    QWidget *headerView() const { return m_headerView; }
    void setHeaderView(QWidget *header) { m_headerView = header; }

    // Hooks of the container, in the order a page switch calls them. A page
    // that overrides viewDidShow or viewDidHide calls these so that
    // isVisible stays right.
    void viewWillShow() override {}
    void viewDidShow() override { m_isVisible = true; }
    void viewWillHide() override {}
    void viewDidHide() override { m_isVisible = false; }
    bool viewShouldHide() override { return true; }
    void hideDetailPopover() override {}
    void viewFrameSizeDidChange(const QSize &) override {}
    // The page's context menu for a request from its list (a mouse's in the
    // list's viewport coordinates); none by default.
    virtual QMenu *menuForEvent(QContextMenuEvent *) { return nullptr; }
    // Escape pressed in the page.
    virtual void cancelOperation() {}
    // The defaults key under which the window keeps the selected page of
    // the container that holds this page.
    virtual QString defaultsSaveKey() const;

protected:
    // Builds the page's tab item, footer and lists; once per controller.
    virtual void initView() {}
    // Lays the page out as a list (with a header strip over it when given)
    // over a footer bar, which it makes and answers: the list is the page's
    // source list and takes the page's keyboard focus.
    VLFooterView *installListWithFooter(QWidget *list, const QString &footerName, QWidget *header = nullptr);
    // A button of the footer bar, the x-th place from the left.
    static VLMiniToolbarButton *addFooterButton(
        VLFooterView *footer, const QIcon &image, const QString &toolTip, int place, const QString &name);

private:
    QPointer<VLContainerChildView> m_childView;
    VLPlanDocument *m_document = nullptr;
    VLFooterView *m_footerView = nullptr;
    QWidget *m_headerView = nullptr;
    bool m_isVisible = false;
    bool m_initialized = false;
};

// The defaults keys of the three containers' selected pages.
inline const QString VLCurrentSelectedNavigationViewKey = QStringLiteral("VLCurrentSelectedNavigationView");
inline const QString VLCurrentSelectedLibraryKey = QStringLiteral("VLCurrentSelectedLibrary");
inline const QString VLCurrentSelectedInspectorKey = QStringLiteral("VLCurrentSelectedInspector");
