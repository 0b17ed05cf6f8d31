#include "PanelsTestSupport.h"
#include "VLFooterScrollView.h"
#include "VLFooterView.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"

#include <QtWidgets/QMenu>
#include "VLSharedColors.h"
#include "VLVibrantBgView.h"

#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(MiniToolbarGeometry, SearchFieldAndButtonArea)
{
    struct Case {
        const char *name;
        int width;
        QRect field;
        int buttonAreaWidth;
    } cases[] = {
        {"narrow", 200, QRect(4, 4, 192, 22), -58},
        {"just narrow", 257, QRect(4, 4, 249, 22), -1},
        {"just wide", 258, QRect(4, 4, 250, 22), 0},
        {"wide", 400, QRect(146, 4, 250, 22), 142},
    };
    for (const Case &c : cases) {
        const QRect bounds(0, 0, c.width, VLMiniToolbarView::barHeight());
        EXPECT_EQ(VLMiniToolbarView::searchFieldFrame(bounds), c.field) << c.name;
        EXPECT_EQ(VLMiniToolbarView::buttonAreaRect(bounds, true).width(), c.buttonAreaWidth) << c.name;
        EXPECT_EQ(VLMiniToolbarView::buttonAreaRect(bounds, false), bounds) << c.name;
    }
}

TEST(MiniToolbarGeometry, ItemsFollowEachOtherFromTheLeft)
{
    // Button, separator (added 2 points further right), button.
    const QList<QRect> frames {QRect(2, 5, 28, 22), QRect(34, 9, 4, 13), QRect(38, 5, 28, 22)};
    struct Case {
        int areaWidth;
        QList<int> xs;
        QList<bool> fits;
    } cases[] = {
        {200, {2, 30, 34}, {true, true, true}},
        {62, {2, 30, 34}, {true, true, true}},
        {61, {2, 30, 34}, {true, true, false}},
        {33, {2, 30, 34}, {true, false, false}},
    };
    for (const Case &c : cases) {
        const auto placements = VLMiniToolbarView::placeItems(frames, QRect(0, 0, c.areaWidth, 30));
        ASSERT_EQ(placements.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(placements[i].x, c.xs[i]) << c.areaWidth << " item " << i;
            EXPECT_EQ(placements[i].fits, c.fits[i]) << c.areaWidth << " item " << i;
        }
    }
}

TEST(MiniToolbarView, HeightFromCodeButNotFromArchive)
{
    VLMiniToolbarView fromCode(QRect(10, 20, 300, 50));
    EXPECT_EQ(fromCode.geometry(), QRect(10, 20, 300, 30));
    VLMiniToolbarView fromArchive(QRect(10, 20, 300, 50), nullptr, true);
    EXPECT_EQ(fromArchive.geometry(), QRect(10, 20, 300, 50));
    VLFooterView footer(QRect(0, 0, 200, 50));
    EXPECT_EQ(footer.height(), VLFooterView::barHeight());
}

TEST(MiniToolbarView, ButtonsThatDoNotFitLeaveAndComeBackInOrder)
{
    VLMiniToolbarView toolbar(QRect(0, 0, 300, 30));
    QList<VLMiniToolbarButton *> buttons;
    for (int i = 0; i < 3; ++i)
        buttons.append(toolbar.addButtonWithImage(QIcon(), QStringLiteral("Button %1").arg(i), nullptr));
    toolbar.addSeparator();
    buttons.append(toolbar.addButtonWithImage(QIcon(), QStringLiteral("Button 3"), nullptr));
    ASSERT_EQ(toolbar.items().size(), 5);
    EXPECT_EQ(buttons[0]->geometry(), QRect(2, 5, 28, 22));
    EXPECT_EQ(buttons[1]->x(), 30);
    EXPECT_EQ(toolbar.items()[3]->geometry(), QRect(88, 9, 4, 13));
    EXPECT_EQ(buttons[3]->x(), 90);

    toolbar.show();
    toolbar.resize(80, 30);
    // What is left beside the chevron (at the right end) takes one button.
    EXPECT_EQ(buttons[0]->parentWidget(), &toolbar);
    EXPECT_EQ(buttons[1]->parentWidget(), nullptr);
    EXPECT_EQ(buttons[3]->parentWidget(), nullptr);
    ASSERT_TRUE(toolbar.overflowButton());
    EXPECT_EQ(toolbar.overflowButton()->geometry(), QRect(50, 5, 28, 22));
    toolbar.resize(300, 30);
    for (VLMiniToolbarButton *button : buttons)
        EXPECT_EQ(button->parentWidget(), toolbar.buttonParent());
    EXPECT_FALSE(toolbar.overflowButton()) << "all fit: no chevron";
    // The separator's lead is 2 after a layout.
    EXPECT_EQ(toolbar.items()[3]->x(), 86);
    EXPECT_EQ(buttons[3]->x(), 90);

    // The search field takes the right end and narrows the button area.
    toolbar.setShowsSearchField(true);
    EXPECT_EQ(toolbar.searchField()->geometry(), QRect(46, 4, 250, 22));
    EXPECT_EQ(buttons[0]->parentWidget(), nullptr);
    ASSERT_TRUE(toolbar.overflowButton());
    EXPECT_LE(toolbar.overflowButton()->geometry().right(), toolbar.buttonAreaRect().right());
    toolbar.setShowsSearchField(false);
    EXPECT_EQ(toolbar.searchField()->parentWidget(), nullptr);
}

TEST(MiniToolbarView, TheChevronOffersTheButtonsOutOfTheBarWithTheirMenusAndClicks)
{
    VLMiniToolbarView toolbar(QRect(0, 0, 400, 30));
    QMenu entries;
    entries.addAction(QStringLiteral("Copy"));
    int clicks = 0;
    VLMiniToolbarButton *first = toolbar.addButtonWithImage(QIcon(), QStringLiteral("Indent"), nullptr);
    toolbar.addSeparator();
    VLMiniToolbarButton *act = toolbar.addButtonWithImage(QIcon(), QStringLiteral("Unlink"), nullptr);
    QObject::connect(act, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    VLMiniToolbarButton *off = toolbar.addButtonWithImage(QIcon(), QStringLiteral("Split"), nullptr);
    off->setEnabled(false);
    toolbar.addSeparator();
    toolbar.addButtonWithImage(QIcon(), QStringLiteral("Actions"), &entries);
    toolbar.show();
    toolbar.resize(70, 30);

    // Nothing is cut: every item in the bar lies wholly inside it.
    ASSERT_TRUE(toolbar.overflowButton());
    for (QWidget *child : toolbar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            EXPECT_TRUE(toolbar.rect().contains(child->geometry())) << qPrintable(child->toolTip());
    EXPECT_EQ(first->parentWidget(), &toolbar);

    QMenu *more = toolbar.overflowMenu();
    ASSERT_TRUE(more);
    emit more->aboutToShow();
    QStringList titles;
    for (QAction *item : more->actions())
        titles.append(item->isSeparator() ? QStringLiteral("|") : item->text());
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Unlink"), QStringLiteral("Split"), QStringLiteral("|"),
                          QStringLiteral("Actions") }));
    more->actions().at(0)->trigger();
    EXPECT_EQ(clicks, 1) << "an item clicks its button";
    EXPECT_FALSE(more->actions().at(1)->isEnabled()) << "a disabled button stays disabled";
    EXPECT_EQ(more->actions().at(3)->menu(), &entries) << "a menu button offers its menu";
}

TEST(MiniToolbarView, SourceListKeepsOneBackgroundViewHoldingEverything)
{
    VLMiniToolbarView toolbar(QRect(0, 0, 300, 30));
    VLMiniToolbarButton *button = toolbar.addButtonWithImage(QIcon(), QString(), nullptr);
    for (bool on : {true, false, true})
        toolbar.setIsSourceList(on);
    const auto backgrounds = toolbar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(backgrounds.size(), 1);
    EXPECT_TRUE(dynamic_cast<VLVibrantBgView *>(backgrounds.first()));
    EXPECT_EQ(toolbar.buttonParent(), backgrounds.first());
    EXPECT_EQ(button->parentWidget(), backgrounds.first());
    toolbar.show();
    toolbar.resize(400, 30);
    EXPECT_EQ(backgrounds.first()->width(), 400);
}

TEST(MiniToolbarView, DrawsBordersAndBackground)
{
    for (qreal scale : {1.0, 2.0}) {
        VLMiniToolbarView toolbar(QRect(0, 0, 100, 30));
        toolbar.setBackgroundColor(QColor(200, 220, 240));
        toolbar.setInactiveBackgroundColor(QColor(200, 220, 240));
        toolbar.setDrawTopBorder(true);
        const QImage image = renderPanelWidget(toolbar, scale);
        const QColor grey = VLSeparatorGreyColor();
        // One point each: the top and the bottom row, nothing in between.
        EXPECT_EQ(panelPixel(image, 50, 0), grey) << scale;
        EXPECT_EQ(panelPixel(image, 50, 0.5), grey) << scale;
        EXPECT_EQ(panelPixel(image, 50, 1), QColor(200, 220, 240)) << scale;
        EXPECT_EQ(panelPixel(image, 50, 28.5), QColor(200, 220, 240)) << scale;
        EXPECT_EQ(panelPixel(image, 50, 29), grey) << scale;
        EXPECT_EQ(panelPixel(image, 50, 29.5), grey) << scale;
    }

    VLMiniToolbarView translucent(QRect(0, 0, 100, 30));
    translucent.setBackgroundColor(QColor(0, 0, 0, 0));
    translucent.setInactiveBackgroundColor(QColor(0, 0, 0, 0));
    EXPECT_FALSE(translucent.isOpaque());
    EXPECT_EQ(panelPixel(renderPanelWidget(translucent, 1), 50, 15), QColor(Qt::white));
    translucent.setBackgroundColor(QColor(10, 20, 30));
    EXPECT_TRUE(translucent.isOpaque());
}

TEST(MiniToolbarView, ActiveLookOnlyInTheActiveWindow)
{
    QWidget window;
    window.resize(200, 100);
    auto *toolbar = new VLMiniToolbarView(QRect(0, 0, 200, 30), &window);
    toolbar->setDrawBottomBorder(false);
    toolbar->setBackgroundColor(QColor(10, 100, 10));
    toolbar->setInactiveBackgroundColor(QColor(100, 10, 10));
    EXPECT_EQ(panelPixel(renderPanelWidget(*toolbar, 1), 100, 15), QColor(100, 10, 10));
    ASSERT_TRUE(activatePanelWindow(window));
    for (qreal scale : {1.0, 2.0})
        EXPECT_EQ(panelPixel(renderPanelWidget(*toolbar, scale), 100, 15), QColor(10, 100, 10)) << scale;
}

// A window with a bar and a text field to type in.
struct ToolbarEditingWindow {
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QPushButton *elsewhere = new QPushButton(QStringLiteral("Elsewhere"), &window);
    ToolbarEditingWindow()
    {
        window.resize(400, 200);
        field->setGeometry(10, 100, 100, 24);
        elsewhere->setGeometry(150, 100, 100, 24);
    }
};

TEST(MiniToolbarView, ButtonsLockedWhileTextIsEditedAndGetTheirStatesBack)
{
    ToolbarEditingWindow editing;
    auto *toolbar = new VLMiniToolbarView(QRect(0, 0, 400, 30), &editing.window);
    VLMiniToolbarButton *on = toolbar->addButtonWithImage(QIcon(), QString(), nullptr);
    VLMiniToolbarButton *off = toolbar->addButtonWithImage(QIcon(), QString(), nullptr);
    off->setEnabled(false);
    ASSERT_TRUE(activatePanelWindow(editing.window));

    editing.field->setFocus();
    EXPECT_TRUE(toolbar->hadBegin());
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    editing.elsewhere->setFocus();
    EXPECT_FALSE(toolbar->hadBegin());
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
}

TEST(FooterView, LockRestoresEarlierStatesAndIgnoresEditsUnderASheet)
{
    ToolbarEditingWindow editing;
    auto *footer = new VLFooterView(QRect(0, 150, 400, 29), &editing.window);
    auto *add = new QPushButton(QStringLiteral("+"), footer);
    auto *remove = new QPushButton(QStringLiteral("-"), footer);
    remove->setEnabled(false);
    ASSERT_TRUE(activatePanelWindow(editing.window));

    editing.field->setFocus();
    EXPECT_FALSE(add->isEnabled());
    editing.elsewhere->setFocus();
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled()) << "a button with nothing to act on stays off";

    QDialog sheet(&editing.window);
    sheet.setWindowModality(Qt::WindowModal);
    auto *sheetField = new QLineEdit(&sheet);
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    sheetField->setFocus();
    EXPECT_FALSE(footer->hadBegin());
    EXPECT_TRUE(add->isEnabled());
}

TEST(FooterView, TabFromTheFieldBeingEditedReachesTheLockedButtons)
{
    // The lock is for the pointer while someone types; leaving the field by
    // keyboard must find the buttons usable, and coming back locks again.
    ToolbarEditingWindow editing;
    auto *footer = new VLFooterView(QRect(0, 150, 400, 29), &editing.window);
    auto *add = new QPushButton(QStringLiteral("+"), footer);
    editing.elsewhere->setFocusPolicy(Qt::NoFocus);
    ASSERT_TRUE(activatePanelWindow(editing.window));
    editing.field->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(add->isEnabled());

    QTest::keyClick(editing.field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), add);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(footer->hadBegin());

    QTest::keyClick(add, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editing.field);
    EXPECT_FALSE(add->isEnabled());
}

TEST(FooterView, DrawsTheTopLineAlsoInSourceListStyle)
{
    for (bool sourceList : {false, true}) {
        for (qreal scale : {1.0, 2.0}) {
            VLFooterView footer(QRect(0, 0, 100, 29));
            footer.setDrawBackground(true);
            footer.setBackgroundColor(QColor(250, 250, 250));
            footer.setDrawBorderLine(true);
            footer.setIsSourceList(sourceList);
            EXPECT_EQ(footer.isOpaque(), !sourceList);
            const QImage image = renderPanelWidget(footer, scale);
            EXPECT_EQ(panelPixel(image, 50, 0.5), VLSeparatorGreyColor()) << sourceList << scale;
            EXPECT_NE(panelPixel(image, 50, 1), VLSeparatorGreyColor()) << sourceList << scale;
        }
    }
}

TEST(FooterScrollView, FooterFillsTheBandUnderTheContent)
{
    EXPECT_EQ(VLFooterScrollView::footerFrame(QRect(1, 1, 200, 100), 29, 15, false), QRect(1, 101, 200, 29));
    EXPECT_EQ(VLFooterScrollView::footerFrame(QRect(1, 1, 200, 100), 29, 15, true), QRect(1, 101, 215, 29));

    VLFooterScrollView scroll;
    scroll.resize(300, 200);
    auto *content = new QWidget;
    content->resize(280, 1000);
    scroll.setWidget(content);
    auto *footer = new VLFooterView(QRect(0, 0, 10, 29));
    scroll.setFooterView(footer);
    scroll.show();
    QApplication::processEvents();
    const QRect viewport = scroll.viewport()->geometry();
    EXPECT_EQ(footer->parentWidget(), &scroll);
    EXPECT_TRUE(footer->drawBackground());
    EXPECT_EQ(footer->y(), viewport.bottom() + 1);
    EXPECT_EQ(footer->height(), 29);
    EXPECT_EQ(viewport.bottom() + 1 + 29, scroll.height() - scroll.frameWidth());
    const QWidget *scroller = scroll.verticalScrollBar()->parentWidget();
    ASSERT_TRUE(scroll.verticalScrollBar()->isVisible());
    if (!scroll.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, scroll.verticalScrollBar())) {
        EXPECT_EQ(footer->width(), viewport.width() + scroller->width());
        EXPECT_LE(scroller->geometry().bottom(), viewport.bottom());
    }
}

} // namespace
