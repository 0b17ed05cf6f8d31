// The frame every side-panel page stands in: the tab strip's layout, hit
// testing and mouse tracking, and a page finding its source list and footer
// and keeping the footer's top line in step with the list.
#include "PanelsTestSupport.h"
#include "VLContainerChildView.h"
#include "VLContainerChildViewController.h"
#include "VLFooterView.h"
#include "VLSharedColors.h"
#include "VLTabBarItem.h"
#include "VLTabBarView.h"
#include "VLTipsViewController.h"

#include <QTextBrowser>

#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct RecordingTabDelegate : VLTabBarViewDelegate {
    bool allow = true;
    QList<int> asked;
    QList<int> told;
    bool tabBarViewSelectedIndexShouldChange(VLTabBarView *, int index) override
    {
        asked.append(index);
        return allow;
    }
    void tabBarViewSelectedIndexDidChange(VLTabBarView *, int index) override { told.append(index); }
};

struct ThreeTabs {
    VLTabBarItem items[3];
    VLTabBarView bar { QRect(0, 0, 250, 30) };
    RecordingTabDelegate delegate;
    ThreeTabs()
    {
        for (VLTabBarItem &item : items)
            bar.addTabItem(&item);
        bar.setDelegate(&delegate);
        bar.setSelectedIndex(0);
    }
    QPoint centre(int tab) const { return VLTabBarView::tabRects(3, bar.rect(), bar.tabStyle())[tab].center(); }
};

} // namespace

TEST(TabBarLayout, TabsAreCentredAsAGroupInTheInsetBand)
{
    struct Case {
        const char *name;
        int count, width, style;
        QList<QRect> rects;
    };
    const Case cases[] = {
        { "no tabs", 0, 250, 1, {} },
        { "three of style 1", 3, 250, 1, { QRect(83, 1, 28, 28), QRect(111, 1, 28, 28), QRect(139, 1, 28, 28) } },
        { "three of style 2", 3, 250, 2, { QRect(77, 1, 32, 28), QRect(109, 1, 32, 28), QRect(141, 1, 32, 28) } },
        { "odd room rounds down", 1, 29, 1, { QRect(0, 1, 28, 28) } },
        { "wider than the strip", 2, 40, 1, { QRect(-8, 1, 28, 28), QRect(20, 1, 28, 28) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLTabBarView::tabRects(c.count, QRect(0, 0, c.width, 30), c.style), c.rects);
    }
}

TEST(TabBarLayout, HitTestingFindsTheTabUnderThePoint)
{
    ThreeTabs tabs;
    struct Case {
        const char *name;
        QPoint point;
        int index;
    };
    const Case cases[] = {
        { "first tab's left edge", { 83, 15 }, 0 },
        { "first tab's last column", { 110, 15 }, 0 },
        { "second tab", { 111, 15 }, 1 },
        { "last tab", { 166, 28 }, 2 },
        { "left of the group", { 82, 15 }, -1 },
        { "right of the group", { 167, 15 }, -1 },
        { "above the band", { 120, 0 }, -1 },
        { "below the band", { 120, 29 }, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(tabs.bar.tabIndexAt(c.point), c.index) << c.name;
    VLTabBarView empty(QRect(0, 0, 250, 30));
    EXPECT_EQ(empty.tabIndexAt(QPoint(125, 15)), -1);
    tabs.bar.setTabStyle(2);
    EXPECT_EQ(tabs.bar.tabIndexAt(QPoint(80, 15)), 0) << "the wider style lays out anew";
}

TEST(TabBarTracking, TheTabReleasedOnIsChosenUnlessTheDelegateRefuses)
{
    ThreeTabs tabs;
    tabs.bar.show();
    // Pressed on one tab, released on another: the second is chosen.
    QTest::mousePress(&tabs.bar, Qt::LeftButton, {}, tabs.centre(0));
    EXPECT_EQ(tabs.bar.pressedTab(), 0);
    QTest::mouseMove(&tabs.bar, tabs.centre(2));
    QMouseEvent move(QEvent::MouseMove, tabs.centre(2), tabs.bar.mapToGlobal(tabs.centre(2)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&tabs.bar, &move);
    EXPECT_EQ(tabs.bar.pressedTab(), 2);
    QTest::mouseRelease(&tabs.bar, Qt::LeftButton, {}, tabs.centre(2));
    EXPECT_EQ(tabs.bar.pressedTab(), -1);
    EXPECT_EQ(tabs.bar.selectedIndex(), 2);
    EXPECT_EQ(tabs.delegate.told, QList<int>({ 2 }));

    // Outside every tab nothing changes and nobody is told.
    QTest::mouseClick(&tabs.bar, Qt::LeftButton, {}, QPoint(5, 15));
    EXPECT_EQ(tabs.bar.selectedIndex(), 2);
    EXPECT_EQ(tabs.delegate.told, QList<int>({ 2 }));

    // A refusal keeps the selection and still tells the unchanged index.
    tabs.delegate.allow = false;
    QTest::mouseClick(&tabs.bar, Qt::LeftButton, {}, tabs.centre(1));
    EXPECT_EQ(tabs.delegate.asked.last(), 1);
    EXPECT_EQ(tabs.bar.selectedIndex(), 2);
    EXPECT_EQ(tabs.delegate.told, QList<int>({ 2, 2 }));
}

TEST(PanelPageFrame, TheFooterLineShowsWhileTheListIsScrolledUnderIt)
{
    struct Case {
        const char *name;
        bool sourceList, footer;
        int content, visible;
        bool line;
    };
    const Case cases[] = {
        { "list taller than its view", true, true, 400, 300, true },
        { "list as tall as its view", true, true, 300, 300, false },
        { "list shorter", true, true, 100, 300, false },
        { "no footer", true, false, 400, 300, false },
        { "not a source list", false, true, 400, 300, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VLContainerChildView::footerDrawsBorderLine(c.sourceList, c.footer, c.content, c.visible), c.line)
            << c.name;
    }

    // On a real page: rows added until the list scrolls, then taken away.
    VLContainerChildView page;
    page.resize(250, 200);
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *list = new QTreeView;
    QStandardItemModel model;
    list->setModel(&model);
    auto *footer = new VLFooterView(QRect(0, 0, 250, VLFooterView::barHeight()));
    layout->addWidget(list);
    layout->addWidget(footer);
    EXPECT_EQ(page.sourceListView(), list) << "an outline added to the page is its source list";
    EXPECT_EQ(page.footerView(), footer);
    page.show();
    QApplication::processEvents();
    EXPECT_FALSE(footer->drawBorderLine());
    for (int i = 0; i < 40; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("Row %1").arg(i)));
    QApplication::processEvents();
    EXPECT_TRUE(footer->drawBorderLine());
    model.removeRows(0, 39);
    QApplication::processEvents();
    EXPECT_FALSE(footer->drawBorderLine());
}

TEST(PanelPageFrame, OnlyAnOutlineBecomesTheSourceList)
{
    VLContainerChildView page;
    auto *layout = new QVBoxLayout(&page);
    auto *table = new QTableView;
    layout->addWidget(table);
    EXPECT_EQ(page.sourceListView(), nullptr);
    EXPECT_FALSE(page.isSourceList());
    EXPECT_EQ(page.footerView(), nullptr);
    // A footer beside a table is found, yet never gets a line: the page is
    // no source list.
    auto *footer = new VLFooterView(QRect(0, 0, 250, VLFooterView::barHeight()));
    layout->addWidget(footer);
    EXPECT_EQ(page.footerView(), footer);
    page.applyFooterBorderRule();
    EXPECT_FALSE(footer->drawBorderLine());
}

TEST(PanelPageFrame, ABarePageShowsTheEmptySelectionTextInItsMiddle)
{
    VLContainerChildView page;
    page.resize(250, 300);
    page.setBackgroundColor(QColor(250, 240, 230));
    ASSERT_FALSE(page.emptySelectionString().isEmpty());
    for (qreal scale : { 1.0, 1.5, 2.0 }) {
        const QImage image = renderPanelWidget(page, scale);
        int inBand = 0;
        for (int x = 0; x < 250; ++x) {
            for (int y = 0; y < 300; ++y) {
                if (panelPixel(image, x, y) == QColor(250, 240, 230))
                    continue;
                EXPECT_TRUE(y >= 135 && y < 165) << "text outside the band at " << x << "," << y;
                ++inBand;
            }
        }
        EXPECT_GT(inBand, 20) << scale;
    }
    page.setEmptySelectionString(QString());
    const QImage blank = renderPanelWidget(page, 1);
    EXPECT_EQ(panelPixel(blank, 125, 150), QColor(250, 240, 230));
}

TEST(PanelPageFrame, AControllerBuildsItsPageOnce)
{
    struct CountingPage : VLContainerChildViewController {
        int built = 0;
        void initView() override
        {
            ++built;
            childView();
        }
    } controller;
    VLContainerChildView *page = controller.childView();
    EXPECT_EQ(controller.childView(), page);
    EXPECT_EQ(controller.built, 1);
    EXPECT_EQ(page->controller(), &controller);
    page->viewDidShow();
    EXPECT_TRUE(controller.isVisible());
    page->viewDidHide();
    EXPECT_FALSE(controller.isVisible());
}

TEST(TabBarLayout, TabsShowOverTheTranslucentBackgroundOfASourceList)
{
    QPixmap square(16, 16);
    square.fill(Qt::black);
    VLTabBarItem item(QIcon(square), QStringLiteral("Views"));
    QWidget holder;
    holder.resize(250, 30);
    auto *bar = new VLTabBarView(QRect(0, 0, 250, 30), &holder);
    bar->addTabItem(&item);
    bar->setSelectedIndex(0);
    for (const bool sourceList : { false, true }) {
        bar->setIsSourceList(sourceList);
        for (qreal scale : { 1.0, 2.0 }) {
            const QImage image = renderPanelWidget(holder, scale);
            const QRect tab = VLTabBarView::tabRects(1, bar->rect())[0];
            EXPECT_EQ(panelPixel(image, tab.center().x(), tab.center().y()), VLAccentColor())
                << "source list " << sourceList << " scale " << scale;
        }
    }
}

TEST(PanelPageFrame, TheGuidePageShowsTheBundledTextAndLoadsNothing)
{
    VLTipsViewController guide;
    VLContainerChildView *page = guide.childView();
    ASSERT_NE(guide.webView(), nullptr);
    EXPECT_FALSE(page->tabBarItem()->toolTip().isEmpty());
    EXPECT_FALSE(page->tabBarItem()->image().isNull());
    EXPECT_TRUE(guide.webView()->toPlainText().contains(QStringLiteral("Views")));
    EXPECT_FALSE(guide.webView()->accessibleName().isEmpty());
    EXPECT_TRUE(guide.webView()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://example.org/a.png"))).isNull());
    EXPECT_EQ(page->backgroundColor(), VLControlBackgroundColor());
}
