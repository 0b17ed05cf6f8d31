// The frame of a tabbed side panel: a tab bar along the top edge and, below
// it, the one page that is shown. Clicking a tab switches the page, unless the
// shown page refuses to go. While no page is shown the panel grey shows with a
// centred empty-selection text.
#pragma once

#include "VLTabBarView.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class VLContainerChildView;
class VLContainerView;

class VLContainerViewDelegate
{
public:
    virtual ~VLContainerViewDelegate() = default;
    virtual void containerViewSelectedIndexDidChange(VLContainerView *container, int index) = 0;
};

class VLContainerView : public QWidget, private VLTabBarViewDelegate
{
public:
    // Created from code, the container takes the frame with its width set to
    // the default panel width; restored from an interface file (fromArchive)
    // it keeps the frame.
    explicit VLContainerView(const QRect &frame, QWidget *parent = nullptr, bool fromArchive = false);
    ~VLContainerView() override;

    // The container owns its pages.
    void addChildView(VLContainerChildView *page);
    const QList<VLContainerChildView *> &childViews() const { return m_childViews; }
    // Switches to the page at index (an added page); see pageRect for layout.
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selectedIndex; }
    VLContainerChildView *currentChildView() const { return m_currentChildView; }
    // The page shown in the container, none before the first selection.
    VLContainerChildView *shownChildView() const;
    VLTabBarView *tabBarView() const { return m_tabBarView; }
    void setPanelWidth(int width) { m_panelWidth = width; }
    int panelWidth() const { return m_panelWidth; }
    void setDelegate(VLContainerViewDelegate *delegate) { m_delegate = delegate; }
    VLContainerViewDelegate *delegate() const { return m_delegate; }
    QString emptySelectionString() const { return m_emptySelectionString; }
    QFont emptySelectionFont() const { return emptySelectionFontFor(font()); }
    // The large text of an empty panel or page, from the widget's font.
    static QFont emptySelectionFontFor(const QFont &font);

    // The rectangle of a page in a container of these bounds: below the tab
    // bar, as wide as the panel width while the container is collapsed.
    static QRect pageRect(const QRect &bounds, int panelWidth);
    // The 30-point band of the empty-selection text, centred vertically.
    static QRect emptySelectionTextRect(const QRect &bounds);

    // Hooks of the panel's holder, passed on to the shown page.
    void viewWillShow();
    void viewDidShow();
    void viewWillHide();
    void viewDidHide();
    bool viewShouldHide();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool tabBarViewSelectedIndexShouldChange(VLTabBarView *tabBar, int index) override;
    void tabBarViewSelectedIndexDidChange(VLTabBarView *tabBar, int index) override;
    QRect layOutTabBar();
    void switchToPage(int index);
    void displayPage(int index);

    QList<VLContainerChildView *> m_childViews;
    VLTabBarView *m_tabBarView = nullptr;
    int m_selectedIndex = -1;
    int m_panelWidth = 250;
    VLContainerChildView *m_currentChildView = nullptr;
    VLContainerViewDelegate *m_delegate = nullptr;
    QString m_emptySelectionString;
};
