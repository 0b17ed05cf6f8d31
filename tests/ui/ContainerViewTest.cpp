#include "PanelsTestSupport.h"
#include "VLContainerChildView.h"
#include "VLContainerView.h"
#include "VLSharedColors.h"
#include "VLTabBarView.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Records the hooks a page receives and answers viewShouldHide as told.
struct RecordingPageController : VLContainerPageController {
    QStringList *log;
    QString name;
    bool mayHide = true;
    int restorableStateChanges = 0;
    RecordingPageController(QStringList *log, QString name)
        : log(log)
        , name(std::move(name))
    {
    }
    void viewWillShow() override { log->append(name + QStringLiteral(" willShow")); }
    void viewDidShow() override { log->append(name + QStringLiteral(" didShow")); }
    void viewWillHide() override { log->append(name + QStringLiteral(" willHide")); }
    void viewDidHide() override { log->append(name + QStringLiteral(" didHide")); }
    bool viewShouldHide() override
    {
        log->append(name + QStringLiteral(" shouldHide"));
        return mayHide;
    }
    void invalidateRestorableState() override { ++restorableStateChanges; }
};

struct RecordingContainerDelegate : VLContainerViewDelegate {
    QList<int> indexes;
    void containerViewSelectedIndexDidChange(VLContainerView *, int index) override { indexes.append(index); }
};

QIcon panelTestIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    return QIcon(pixmap);
}

// A container with three pages, the second a source list.
struct ThreePanels {
    QStringList log;
    RecordingPageController controllers[3] {{&log, "a"}, {&log, "b"}, {&log, "c"}};
    VLContainerView container {QRect(0, 0, 400, 300)};
    RecordingContainerDelegate delegate;
    QTreeView *sourceList = new QTreeView;
    ThreePanels()
    {
        for (int i = 0; i < 3; ++i) {
            auto *page = new VLContainerChildView;
            page->setController(&controllers[i]);
            page->setTabBarItem(VLTabBarItem(panelTestIcon(), QStringLiteral("Page %1").arg(i)));
            container.addChildView(page);
        }
        container.childViews()[1]->setSourceListView(sourceList);
        sourceList->setParent(container.childViews()[1]);
        QPalette palette = sourceList->palette();
        palette.setColor(QPalette::Base, QColor(230, 235, 240));
        sourceList->setPalette(palette);
        container.childViews()[2]->setBackgroundColor(QColor(250, 240, 230));
        container.setDelegate(&delegate);
    }
};

TEST(ContainerView, WidthFromCodeButNotFromArchive)
{
    VLContainerView fromCode(QRect(5, 6, 400, 300));
    EXPECT_EQ(fromCode.geometry(), QRect(5, 6, 250, 300));
    EXPECT_EQ(fromCode.tabBarView()->geometry(), QRect(0, 0, 250, 30));
    VLContainerView fromArchive(QRect(5, 6, 400, 300), nullptr, true);
    EXPECT_EQ(fromArchive.width(), 400);
    EXPECT_EQ(fromArchive.selectedIndex(), -1);
    EXPECT_EQ(fromArchive.shownChildView(), nullptr);
}

TEST(ContainerView, SwitchingHidesTheOldPageAndShowsTheNew)
{
    ThreePanels panels;
    panels.container.setSelectedIndex(0);
    panels.log.clear();
    panels.container.setSelectedIndex(2);
    EXPECT_EQ(panels.log, (QStringList {"a shouldHide", "a willHide", "a didHide", "c willShow", "c didShow"}));
    EXPECT_EQ(panels.container.shownChildView(), panels.container.childViews()[2]);
    EXPECT_EQ(panels.container.childViews()[0]->parentWidget(), nullptr);
    EXPECT_EQ(panels.container.currentChildView(), panels.container.childViews()[2]);
    EXPECT_EQ(panels.container.shownChildView()->geometry(), QRect(0, 30, 250, 270));
    EXPECT_EQ(panels.container.tabBarView()->selectedIndex(), 2);
    EXPECT_EQ(panels.delegate.indexes, (QList<int> {0, 2}));
    EXPECT_EQ(panels.controllers[2].restorableStateChanges, 1);

    // The same index again only lays out.
    panels.log.clear();
    panels.container.resize(250, 400);
    panels.container.shownChildView()->setGeometry(0, 0, 10, 10);
    panels.container.setSelectedIndex(2);
    EXPECT_TRUE(panels.log.isEmpty());
    EXPECT_EQ(panels.delegate.indexes.size(), 2);
    EXPECT_EQ(panels.container.shownChildView()->geometry(), QRect(0, 30, 250, 370));
}

TEST(ContainerView, APageThatRefusesStays)
{
    ThreePanels panels;
    panels.container.setSelectedIndex(0);
    panels.controllers[0].mayHide = false;
    panels.container.setSelectedIndex(1);
    EXPECT_EQ(panels.container.selectedIndex(), 0);
    EXPECT_EQ(panels.container.shownChildView(), panels.container.childViews()[0]);

    // A click on a tab: the tab bar's selection stays too.
    panels.container.show();
    const QList<QRect> tabs = VLTabBarView::tabRects(3, panels.container.tabBarView()->rect());
    QTest::mouseClick(panels.container.tabBarView(), Qt::LeftButton, {}, tabs[2].center());
    EXPECT_EQ(panels.container.selectedIndex(), 0);
    EXPECT_EQ(panels.container.tabBarView()->selectedIndex(), 0);
    EXPECT_EQ(panels.delegate.indexes, (QList<int> {0}));

    // Once it agrees, a click switches, and the page is asked only once.
    panels.controllers[0].mayHide = true;
    panels.log.clear();
    QTest::mouseClick(panels.container.tabBarView(), Qt::LeftButton, {}, tabs[2].center());
    EXPECT_EQ(panels.container.selectedIndex(), 2);
    EXPECT_EQ(panels.log.count(QStringLiteral("a shouldHide")), 1);
    EXPECT_EQ(panels.delegate.indexes, (QList<int> {0, 2}));
}

TEST(ContainerView, TabsAreOneTabStopWorkedByArrowsAndSpace)
{
    QWidget window; // outlives the container it holds
    ThreePanels panels;
    panels.container.setSelectedIndex(1);
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(&panels.container);
    ASSERT_TRUE(activatePanelWindow(window));
    VLTabBarView *tabBar = panels.container.tabBarView();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tabBar);
    EXPECT_EQ(tabBar->keyboardTab(), 1) << "the cursor starts on the selected tab";
    const QImage ringed = renderPanelWidget(*tabBar, 1);

    pressTabKeys(tabBar,
                 {
                     {"right moves the cursor only", Qt::Key_Right, 2, 1},
                     {"right stops at the last", Qt::Key_Right, 2, 1},
                     {"space chooses", Qt::Key_Space, 2, 2},
                     {"home", Qt::Key_Home, 0, 2},
                     {"return chooses", Qt::Key_Return, 0, 0},
                     {"end", Qt::Key_End, 2, 0},
                     {"left", Qt::Key_Left, 1, 0},
                 },
                 [tabBar] { return tabBar->keyboardTab(); }, [&panels] { return panels.container.selectedIndex(); });
    EXPECT_EQ(panels.delegate.indexes, (QList<int> {1, 2, 0}));

    // A page that refuses to go keeps its tab, as with a click.
    panels.controllers[0].mayHide = false;
    QTest::keyClick(tabBar, Qt::Key_Space);
    EXPECT_EQ(panels.container.selectedIndex(), 0);
    EXPECT_EQ(tabBar->selectedIndex(), 0);

    // The ring goes with the focus.
    before->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(renderPanelWidget(*tabBar, 1), ringed);
}

TEST(ContainerView, CollapsedContainerLaysOutAtThePanelWidth)
{
    ThreePanels panels;
    panels.container.resize(0, 300);
    panels.container.setSelectedIndex(1);
    EXPECT_EQ(panels.container.shownChildView()->geometry(), QRect(0, 30, 250, 270));
    EXPECT_EQ(panels.container.tabBarView()->width(), 250);
    panels.container.setPanelWidth(180);
    panels.container.resize(320, 300);
    panels.container.viewDidShow();
    EXPECT_EQ(panels.container.tabBarView()->width(), 180);
    EXPECT_EQ(panels.container.shownChildView()->width(), 180);
}

TEST(ContainerView, AShownPageCoversTheEmptySelectionText)
{
    ThreePanels panels;
    panels.container.setSelectedIndex(2);
    for (qreal scale : {1.0, 2.0}) {
        const QImage image = renderPanelWidget(panels.container, scale);
        for (int x = 0; x < 250; x += 5)
            EXPECT_EQ(panelPixel(image, x, 150), QColor(250, 240, 230)) << x << " scale " << scale;
    }
}

TEST(ContainerView, TabBarTakesThePageStyle)
{
    ThreePanels panels;
    panels.container.setSelectedIndex(1);
    VLTabBarView *tabBar = panels.container.tabBarView();
    EXPECT_TRUE(tabBar->isSourceList());
    EXPECT_EQ(tabBar->backgroundColor(), QColor(230, 235, 240));
    panels.container.setSelectedIndex(2);
    EXPECT_FALSE(tabBar->isSourceList());
    EXPECT_EQ(tabBar->backgroundColor(), QColor(250, 240, 230));
    EXPECT_EQ(tabBar->inactiveBackgroundColor(), QColor(250, 240, 230));
}

TEST(ContainerView, EmptyContainerShowsTheEmptySelectionText)
{
    struct Case {
        int height;
        QRect band;
    } cases[] = {{300, QRect(0, 135, 250, 30)}, {301, QRect(0, 135, 250, 30)}, {31, QRect(0, 0, 250, 30)}};
    for (const Case &c : cases)
        EXPECT_EQ(VLContainerView::emptySelectionTextRect(QRect(0, 0, 250, c.height)), c.band) << c.height;

    VLContainerView container(QRect(0, 0, 250, 300));
    ASSERT_FALSE(container.emptySelectionString().isEmpty());
    for (qreal scale : {1.0, 2.0}) {
        const QImage image = renderPanelWidget(container, scale);
        EXPECT_EQ(panelPixel(image, 5, 100), VLPanelGreyColor()) << scale;
        // Some of the grey text lies in the band, none outside it.
        int textPixels = 0;
        for (int y = 30; y < 300; ++y) {
            for (int x = 0; x < 250; ++x) {
                if (panelPixel(image, x, y) != VLPanelGreyColor()) {
                    EXPECT_TRUE(y >= 135 && y < 165) << "at " << x << "," << y << " scale " << scale;
                    ++textPixels;
                }
            }
        }
        EXPECT_GT(textPixels, 0) << scale;
    }
}

} // namespace
