#include "VLMenu.h"
#include "VLMenuItem.h"
#include "VLMenuOverlayArrowView.h"
#include "VLMenuScrollView.h"
#include "VLMenuTableView.h"
#include "VLMenuWindow.h"
#include "VLSmallSystemFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(MenuLayout, ListSizeHasItsMinimumsAndFollowsTheWidestTitle)
{
    const QFont font = VLSmallSystemFont();
    const QFontMetricsF metrics(font);
    ASSERT_LE(metrics.height() + 4, 18) << "the standard rows hold the small system font";
    const QString wide = QStringLiteral("Create a new material resource for this task");
    QImage image(16, 16, QImage::Format_ARGB32);
    struct {
        const char *name;
        QStringList titles;
        bool withImage;
        QSize size;
    } const cases[] = {
        {"onlySeparator", {VLMenuSeparatorTitle}, false, {80, 20}},
        {"shortTitles", {QStringLiteral("A"), VLMenuSeparatorTitle, QStringLiteral("B")}, false, {80, 46}},
        {"wideTitle", {wide}, false, {int(std::round(15 + metrics.horizontalAdvance(wide))) + 30, 20}},
        {"wideTitleWithImage", {wide}, true, {int(std::round(15 + metrics.horizontalAdvance(wide) + 19)) + 30, 20}},
    };
    for (const auto &c : cases) {
        QList<VLMenuItem *> items;
        for (const QString &title : c.titles) {
            items.append(new VLMenuItem(title, nullptr, {}));
            if (c.withImage)
                items.constLast()->setImage(image);
        }
        EXPECT_EQ(VLMenu::listSizeForItems(items, font), c.size) << c.name;
        QFont large = font;
        large.setPointSizeF(font.pointSizeF() * 3);
        if (c.titles != QStringList {VLMenuSeparatorTitle})
            EXPECT_GT(VLMenu::listSizeForItems(items, large).height(), c.size.height() + 10) << c.name << " grows with the font";
        qDeleteAll(items);
    }
}

TEST(MenuLayout, FrameIsShortenedAboveTheScreenBottom)
{
    const QRect screen(0, 0, 800, 600);
    struct {
        const char *name;
        QRect frame;
        QRect visible;
        QRect fitted;
    } const cases[] = {
        {"fits", {100, 100, 80, 200}, screen, {100, 100, 80, 200}},
        {"tenPointsAboveBottom", {100, 500, 80, 200}, screen, {100, 500, 80, 90}},
        {"aboveADock", {100, 500, 80, 400}, {0, 0, 800, 560}, {100, 496, 80, 64}},
        {"shortenedAboveADock", {100, 300, 80, 400}, {0, 0, 800, 560}, {100, 300, 80, 260}},
        {"keepsThreeRowsAtTheBottom", {100, 595, 80, 200}, screen, {100, 526, 80, 64}},
        {"smallMenuKeepsItsHeight", {100, 580, 80, 30}, screen, {100, 560, 80, 30}},
        {"inFromTheRightSide", {760, 100, 80, 200}, screen, {720, 100, 80, 200}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLMenu::fitFrameToScreen(c.frame, c.visible, screen), c.fitted) << c.name;
}

TEST(MenuItem, SeparatorsCopiesAndActions)
{
    std::unique_ptr<VLMenuItem> separator(VLMenuItem::separatorItem());
    EXPECT_TRUE(separator->isSeparatorItem());
    EXPECT_FALSE(separator->isEnabled());
    EXPECT_TRUE(separator->title().isEmpty());
    EXPECT_EQ(separator->rowHeight(), 10);

    QObject target;
    int sent = 0;
    VLMenuItem item(QStringLiteral("Open"), &target, [&](VLMenuItem *) { ++sent; });
    item.setTag(4);
    item.setHidden(true);
    item.setRepresentedObject(QStringLiteral("x"));
    std::unique_ptr<VLMenuItem> copy(item.copy());
    EXPECT_EQ(copy->title(), QStringLiteral("Open"));
    EXPECT_TRUE(copy->isHidden());
    EXPECT_EQ(copy->tag(), 0);
    EXPECT_FALSE(copy->representedObject().isValid());
    EXPECT_TRUE(copy->sendAction());
    EXPECT_EQ(sent, 1);

    VLMenuItem noTarget(QStringLiteral("Orphan"), nullptr, [&](VLMenuItem *) { ++sent; });
    EXPECT_FALSE(noTarget.sendAction());
    EXPECT_EQ(sent, 1);
}

TEST(MenuLayout, OnlyASeparatorMakesTheSmallestMenu)
{
    VLMenu menu;
    menu.addItem(VLMenuItem::separatorItem());
    EXPECT_EQ(menu.window()->size(), QSize(80, 30));
}

class MenuTracking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(50, 50, 400, 300);
        opener = new QPushButton(QStringLiteral("Open"), &window);
        opener->setGeometry(10, 10, 100, 30);
        elsewhere = new QPushButton(QStringLiteral("Elsewhere"), &window);
        elsewhere->setGeometry(250, 250, 100, 30);
        QObject::connect(elsewhere, &QPushButton::clicked, [this] { ++elsewhereClicks; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        opener->setFocus();
        fill({QStringLiteral("Alpha"), VLMenuSeparatorTitle, QStringLiteral("Beta"), QStringLiteral("Gamma"),
              QStringLiteral("Delta")});
        menu.itemAtIndex(2)->setEnabled(false);
    }

    void fill(const QStringList &titles)
    {
        menu.beginUpdate();
        menu.removeAllItems();
        for (const QString &title : titles)
            menu.addItemWithTitle(title, &target, [this](VLMenuItem *item) { chosen << item->title(); });
        menu.endUpdate();
    }

    bool popUpAndDrive(std::function<void()> drive)
    {
        QTimer::singleShot(0, [drive] { drive(); });
        return menu.popUpMenuPositioningItem(nullptr, QPoint(10, 40), opener);
    }

    void keys(const QList<int> &keys)
    {
        for (int key : keys)
            QTest::keyClick(opener, Qt::Key(key));
    }

    QWidget window;
    QPushButton *opener = nullptr;
    QPushButton *elsewhere = nullptr;
    int elsewhereClicks = 0;
    QObject target;
    VLMenu menu;
    QStringList chosen;
};

TEST_F(MenuTracking, KeysSkipWhatCannotBeChosen)
{
    struct {
        const char *name;
        QList<int> keys;
        QStringList chosen;
    } const cases[] = {
        {"downReturn", {Qt::Key_Down, Qt::Key_Return}, {QStringLiteral("Alpha")}},
        {"skipsSeparatorAndDisabled", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, {QStringLiteral("Gamma")}},
        {"upOnFirstStays", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, {QStringLiteral("Alpha")}},
        {"upWithNothingSelected", {Qt::Key_Up, Qt::Key_Return}, {}},
        {"escapeChoosesNothing", {Qt::Key_Down, Qt::Key_Escape}, {}},
        {"typingSelects", {Qt::Key_G, Qt::Key_Return}, {QStringLiteral("Gamma")}},
        {"typingSkipsDisabled", {Qt::Key_B, Qt::Key_Return}, {}},
        {"typedPrefix", {Qt::Key_D, Qt::Key_E, Qt::Key_Return}, {QStringLiteral("Delta")}},
        {"tabLeavesWithoutChoosing", {Qt::Key_Down, Qt::Key_Tab}, {}},
    };
    for (const auto &c : cases) {
        chosen.clear();
        opener->setFocus();
        const bool answer = popUpAndDrive([&] {
            EXPECT_TRUE(menu.window()->isVisible()) << c.name;
            keys(c.keys);
        });
        EXPECT_FALSE(answer) << c.name;
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_FALSE(menu.isTracking()) << c.name;
        EXPECT_FALSE(menu.window()->isVisible()) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == opener; }, 2000)) << c.name;
    }
}

TEST_F(MenuTracking, OpensAtTheLocation)
{
    QPoint topLeft;
    popUpAndDrive([&] {
        topLeft = menu.window()->pos();
        keys({Qt::Key_Escape});
    });
    EXPECT_EQ(topLeft, opener->mapToGlobal(QPoint(10, 40)));
}

TEST_F(MenuTracking, PointerSelectsEnabledRowsAndReleaseChooses)
{
    int hoveredDisabled = -2;
    popUpAndDrive([&] {
        VLMenuTableView *table = menu.tableView();
        const auto hover = [&](int row) {
            const QPoint point = table->rectOfRow(row).center();
            QMouseEvent move(QEvent::MouseMove, point, table->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(table, &move);
        };
        hover(2);
        hoveredDisabled = menu.highlightedIndex();
        hover(4);
        QTest::mouseRelease(table, Qt::LeftButton, {}, table->rectOfRow(4).center());
    });
    EXPECT_EQ(hoveredDisabled, -1);
    EXPECT_EQ(chosen, QStringList {QStringLiteral("Delta")});
}

TEST_F(MenuTracking, ClickOutsideClosesWithoutPassingItOn)
{
    popUpAndDrive([&] { QTest::mouseClick(elsewhere, Qt::LeftButton); });
    EXPECT_FALSE(menu.isTracking());
    EXPECT_EQ(elsewhereClicks, 0);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(MenuTracking, MovingTheWindowCloses)
{
    popUpAndDrive([&] { window.move(window.pos() + QPoint(5, 5)); });
    EXPECT_FALSE(menu.isTracking());
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(MenuTracking, TypingALetterShowsTheSearchHeaderAndRefilters)
{
    const QStringList all {QStringLiteral("Alpha"), QStringLiteral("Gamma"), QStringLiteral("Delta")};
    auto *header = new QWidget;
    auto *field = new QLineEdit(header);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(field);
    header->resize(header->sizeHint());
    QObject::connect(field, &QLineEdit::textChanged, [&](const QString &text) {
        QStringList matching;
        for (const QString &title : all) {
            if (title.contains(text, Qt::CaseInsensitive))
                matching << title;
        }
        fill(matching);
    });
    menu.setHeaderView(header);
    fill(all);

    bool shownAfterComma = true;
    QString searched;
    int rows = 0;
    popUpAndDrive([&] {
        keys({Qt::Key_Comma});
        shownAfterComma = menu.isHeaderShown();
        keys({Qt::Key_M});
        keys({Qt::Key_M});
        searched = field->text();
        rows = menu.numberOfItems();
        keys({Qt::Key_Down, Qt::Key_Return});
    });
    EXPECT_FALSE(shownAfterComma);
    EXPECT_EQ(searched, QStringLiteral("mm"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(chosen, QStringList {QStringLiteral("Gamma")});
    EXPECT_FALSE(menu.isHeaderShown()) << "the next pop-up starts without it";
}

TEST_F(MenuTracking, ScrollArrowsFollowThePositionAndScrollWhileThePointerRests)
{
    QStringList titles;
    for (int i = 0; i < 80; ++i)
        titles << QStringLiteral("Resource %1").arg(i);
    fill(titles);
    struct ArrowState {
        bool up, down;
    };
    QList<ArrowState> states;
    int offsetBefore = 0, offsetAfter = 0;
    popUpAndDrive([&] {
        VLMenuScrollView *scroll = menu.scrollView();
        const auto state = [&] {
            states.append({scroll->upArrowOverlay()->isVisible(), scroll->downArrowOverlay()->isVisible()});
        };
        state();
        scroll->setScrollOffset(100);
        state();
        scroll->setScrollOffset(menu.tableView()->height());
        state();
        scroll->setScrollOffset(0);
        const QPoint onDown = scroll->downArrowOverlay()->mapToGlobal(scroll->downArrowOverlay()->rect().center());
        offsetBefore = scroll->scrollOffset();
        QWidget *under = scroll->viewport();
        QMouseEvent move(QEvent::MouseMove, under->mapFromGlobal(onDown), onDown, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(under, &move);
        QTest::qWaitFor([&] { return scroll->scrollOffset() > offsetBefore + 2 * VLMenuScrollView::scrollStep; }, 2000);
        offsetAfter = scroll->scrollOffset();
        keys({Qt::Key_Escape});
    });
    ASSERT_EQ(states.size(), 3);
    EXPECT_FALSE(states[0].up);
    EXPECT_TRUE(states[0].down);
    EXPECT_TRUE(states[1].up);
    EXPECT_TRUE(states[1].down);
    EXPECT_TRUE(states[2].up);
    EXPECT_FALSE(states[2].down);
    EXPECT_GT(offsetAfter, offsetBefore + VLMenuScrollView::scrollStep);
    EXPECT_EQ((offsetAfter - offsetBefore) % VLMenuScrollView::scrollStep, 0);
}

TEST(MenuDrawing, SelectedRowSeparatorAndArrowsAtBothScales)
{
    VLMenu menu;
    menu.addItemWithTitle(QStringLiteral("Alpha"), nullptr, {});
    menu.addItem(VLMenuItem::separatorItem());
    menu.addItemWithTitle(QStringLiteral("Gamma"), nullptr, {});
    menu.highlightItemAtIndex(2);
    VLMenuTableView *table = menu.tableView();
    VLMenuOverlayArrowView arrow(VLMenuOverlayArrowView::Down);
    arrow.resize(80, VLMenuScrollView::arrowHeight);
    for (qreal scale : {1.0, 2.0}) {
        QImage image(table->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        table->render(&image);
        const auto at = [&](const QPoint &p) { return image.pixelColor(p * scale); };
        const QPoint selectedMiddle(3, table->rectOfRow(2).center().y());
        EXPECT_GT(at(selectedMiddle).blue(), 200) << "selected row, scale " << scale;
        EXPECT_LT(at(selectedMiddle).red(), 120) << "selected row, scale " << scale;
        const QPoint firstRow(3, table->rectOfRow(0).center().y());
        EXPECT_EQ(at(firstRow), table->palette().color(QPalette::Base)) << "unselected row, scale " << scale;
        const QRect separator = table->rectOfRow(1);
        bool lineFound = false;
        for (int y = separator.top(); y <= separator.bottom(); ++y)
            lineFound = lineFound || at(QPoint(table->width() / 2, y)) != table->palette().color(QPalette::Base);
        EXPECT_TRUE(lineFound) << "separator line, scale " << scale;

        QImage arrowImage(arrow.size() * scale, QImage::Format_ARGB32_Premultiplied);
        arrowImage.setDevicePixelRatio(scale);
        arrowImage.fill(Qt::red);
        arrow.render(&arrowImage);
        const QColor tip = arrowImage.pixelColor(QPoint(40, VLMenuScrollView::arrowHeight - 4) * scale);
        EXPECT_LT(tip.lightness(), 100) << "down arrow, scale " << scale;
        EXPECT_EQ(arrowImage.pixelColor(QPoint(5, 6) * scale), arrow.palette().color(QPalette::Base)) << scale;
    }
}

TEST(MenuScrollView, ShortListShowsNoArrows)
{
    VLMenu menu;
    menu.addItemWithTitle(QStringLiteral("Only"), nullptr, {});
    menu.window()->show();
    EXPECT_FALSE(menu.scrollView()->upArrowOverlay()->isVisible());
    EXPECT_FALSE(menu.scrollView()->downArrowOverlay()->isVisible());
    menu.window()->hide();
}

} // namespace
