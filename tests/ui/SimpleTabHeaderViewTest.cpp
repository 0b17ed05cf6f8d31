#include "PanelsTestSupport.h"
#include "VLSharedColors.h"
#include "VLSimpleTabHeaderView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(SimpleTabHeaderGeometry, VisibleTabsFormOneCentredGroup)
{
    const QList<int> widths {40, 60, 50};
    struct Case {
        const char *name;
        QList<bool> takesPart;
        QList<int> expected;
    } cases[] = {
        {"all", {true, true, true}, {50, 90, 150}},
        {"middle hidden", {true, false, true}, {80, 7, 120}},
        {"only the last", {false, false, true}, {7, 7, 100}},
        {"none", {false, false, false}, {7, 7, 7}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLSimpleTabHeaderView::tiledTabPositions(widths, c.takesPart, {7, 7, 7}, 250), c.expected)
            << c.name;
    // An odd remainder rounds down.
    EXPECT_EQ(VLSimpleTabHeaderView::tiledTabPositions({41}, {true}, {0}, 100), (QList<int> {29}));
}

struct RecordingTabDelegate : VLSimpleTabHeaderViewDelegate {
    bool allow = true;
    QList<int> asked, selected;
    bool tabHeaderViewShouldSelectTab(VLSimpleTabHeaderView *, int index) override
    {
        asked.append(index);
        return allow;
    }
    void tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int index) override { selected.append(index); }
};

struct ThreeTabs {
    VLSimpleTabHeaderView header;
    RecordingTabDelegate delegate;
    int actions = 0;
    ThreeTabs()
    {
        header.resize(400, 24);
        for (const char *title : {"General", "Calendar", "Extremely long title of a tab"})
            header.addButtonWithTitle(QString::fromUtf8(title));
        header.setDelegate(&delegate);
        header.setAction([this](VLSimpleTabHeaderView *) { ++actions; });
    }
    QAbstractButton *tab(int i) const { return header.buttons()[i]; }
};

TEST(SimpleTabHeaderView, TabWidthsFollowTheBoldTitle)
{
    ThreeTabs tabs;
    const QFontMetrics bold(tabs.header.tabFont(true));
    EXPECT_EQ(tabs.header.tabWidthForTitle(QStringLiteral("A")), 40);
    EXPECT_EQ(tabs.tab(2)->width(), bold.horizontalAdvance(tabs.tab(2)->text()) + 20);
    EXPECT_EQ(tabs.tab(0)->height(), 24);
    // Centred, without gaps.
    int sum = 0;
    for (QAbstractButton *button : tabs.header.buttons())
        sum += button->width();
    EXPECT_EQ(tabs.tab(0)->x(), (400 - sum) / 2);
    EXPECT_EQ(tabs.tab(1)->x(), tabs.tab(0)->x() + tabs.tab(0)->width());

    // Hiding the middle tab re-centres the others; showing it restores all.
    const QList<int> before {tabs.tab(0)->x(), tabs.tab(1)->x(), tabs.tab(2)->x()};
    tabs.header.setVisible(false, 1);
    EXPECT_TRUE(tabs.tab(1)->isHidden());
    EXPECT_EQ(tabs.tab(0)->x(), (400 - sum + tabs.tab(1)->width()) / 2);
    EXPECT_EQ(tabs.tab(2)->x(), tabs.tab(0)->x() + tabs.tab(0)->width());
    tabs.header.setVisible(true, 1);
    EXPECT_EQ((QList<int> {tabs.tab(0)->x(), tabs.tab(1)->x(), tabs.tab(2)->x()}), before);
}

TEST(SimpleTabHeaderView, ClickSelectsRunsTheActionAndTellsTheDelegate)
{
    ThreeTabs tabs;
    tabs.header.show();
    tabs.header.setSelectedButton(0);
    QTest::mouseClick(tabs.tab(2), Qt::LeftButton);
    EXPECT_EQ(tabs.header.selectedButton(), 2);
    EXPECT_EQ(tabs.delegate.asked, (QList<int> {2}));
    EXPECT_EQ(tabs.delegate.selected, (QList<int> {2}));
    EXPECT_EQ(tabs.actions, 1);
    EXPECT_TRUE(tabs.tab(2)->font().bold());
    EXPECT_FALSE(tabs.tab(0)->font().bold());

    // A refusal changes nothing.
    tabs.delegate.allow = false;
    QTest::mouseClick(tabs.tab(1), Qt::LeftButton);
    EXPECT_EQ(tabs.header.selectedButton(), 2);
    EXPECT_EQ(tabs.delegate.selected, (QList<int> {2}));
    EXPECT_EQ(tabs.actions, 1);
    EXPECT_FALSE(tabs.tab(1)->font().bold());

    // Without a delegate every click goes through; the selected tab too.
    tabs.header.setDelegate(nullptr);
    QTest::mouseClick(tabs.tab(2), Qt::LeftButton);
    EXPECT_EQ(tabs.actions, 2);

    // A tab switched off ignores clicks.
    tabs.header.setEnabled(false, 0);
    QTest::mouseClick(tabs.tab(0), Qt::LeftButton);
    EXPECT_EQ(tabs.header.selectedButton(), 2);
}

TEST(SimpleTabHeaderView, SelectedTabInBoldAccentBlue)
{
    ThreeTabs tabs;
    tabs.header.setDrawSeparatorAsGradient(false);
    tabs.header.setSelectedButton(0);
    tabs.header.setSelectedButton(1);
    for (qreal scale : {1.0, 2.0}) {
        const QImage image = renderPanelWidget(tabs.header, scale);
        // Title pixels in (antialiased) accent blue.
        auto bluePixels = [&](QAbstractButton *tab) {
            int found = 0;
            const QRect area = tab->geometry();
            for (int y = area.top(); y < area.bottom() - 1; ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor pixel = panelPixel(image, x, y);
                    found += pixel.blue() - pixel.red() > 100;
                }
            }
            return found;
        };
        EXPECT_GT(bluePixels(tabs.tab(1)), 0) << scale;
        EXPECT_EQ(bluePixels(tabs.tab(0)), 0) << scale;
        // The separator: the bottom row in the separator grey.
        EXPECT_EQ(panelPixel(image, 200, 23.5), VLSeparatorGreyColor()) << scale;
        EXPECT_NE(panelPixel(image, 200, 22.5), VLSeparatorGreyColor()) << scale;
    }
}

TEST(SimpleTabHeaderView, OneTabStopThatAClickDoesNotTakeAndSurvivesAStaleSelection)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *header = new VLSimpleTabHeaderView(&window);
    auto *after = new QLineEdit(&window);
    header->addButtonWithTitle(QStringLiteral("One"));
    ASSERT_TRUE(activatePanelWindow(window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), header);
    QTest::keyClick(header, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::mouseClick(header->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), after);

    header->addButtonWithTitle(QStringLiteral("Two"));
    header->setSelectedButton(1);
    header->removeAllButtons();
    EXPECT_EQ(header->selectedButton(), 1);
    header->addButtonWithTitle(QStringLiteral("Only"));
    header->setSelectedButton(0);
    EXPECT_EQ(header->selectedButton(), 0);
    EXPECT_TRUE(header->buttons()[0]->font().bold());
}

TEST(SimpleTabHeaderView, ArrowsMoveTheCursorAndSpaceOrReturnChooses)
{
    QWidget window;
    auto *header = new VLSimpleTabHeaderView(&window);
    header->resize(500, 24);
    for (const char *title : {"General", "Schedule", "Calendar", "Advanced", "Hidden"})
        header->addButtonWithTitle(QString::fromUtf8(title));
    RecordingTabDelegate delegate;
    header->setDelegate(&delegate);
    header->setSelectedButton(1);
    header->setEnabled(false, 2);
    header->setVisible(false, 4);
    ASSERT_TRUE(activatePanelWindow(window));
    header->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(header->keyboardTab(), 1) << "the cursor starts on the selected tab";

    // The switched-off tab 2 and the hidden tab 4 are stepped over.
    pressTabKeys(header,
                 {
                     {"right skips the tab switched off", Qt::Key_Right, 3, 1},
                     {"right stops before the hidden tab", Qt::Key_Right, 3, 1},
                     {"space chooses", Qt::Key_Space, 3, 3},
                     {"home", Qt::Key_Home, 0, 3},
                     {"left stays on the first", Qt::Key_Left, 0, 3},
                     {"return chooses", Qt::Key_Return, 0, 0},
                     {"end", Qt::Key_End, 3, 0},
                     {"left skips back over the tab switched off", Qt::Key_Left, 1, 0},
                     {"enter chooses", Qt::Key_Enter, 1, 1},
                 },
                 [header] { return header->keyboardTab(); }, [header] { return header->selectedButton(); });
    EXPECT_EQ(delegate.selected, (QList<int> {3, 0, 1}));

    // A refusal leaves the selection, as it does for a click.
    delegate.allow = false;
    QTest::keyClick(header, Qt::Key_Home);
    QTest::keyClick(header, Qt::Key_Space);
    EXPECT_EQ(header->selectedButton(), 1);
    EXPECT_EQ(delegate.asked.last(), 0);

    // The ring is drawn on the tab under the cursor, only while focused.
    const QImage focused = header->buttons()[0]->grab().toImage();
    header->clearFocus();
    EXPECT_NE(header->buttons()[0]->grab().toImage(), focused);
}

} // namespace
