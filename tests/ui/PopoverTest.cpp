#include "VLErrorPopover.h"
#include "VLPopover.h"
#include "VLPopoverDelegate.h"
#include "VLPopoverTextView.h"
#include "VLTooltipPopover.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct PopoverPlacementCase {
    const char *name;
    QRectF anchor;
    QSizeF content;
    QRectF screen;
    int preferredEdge;
    QRectF frame;
    int edge;
};

const QRectF popoverTestScreen(0, 0, 800, 600);

const PopoverPlacementCase popoverPlacementCases[] = {
    {"fitsBelow", {300, 200, 40, 20}, {100, 50}, popoverTestScreen, VLPopoverEdgeBelow, {267, 220, 107, 68},
     VLPopoverEdgeBelow},
    {"fitsAbove", {300, 200, 40, 20}, {100, 50}, popoverTestScreen, VLPopoverEdgeAbove, {267, 132, 107, 68},
     VLPopoverEdgeAbove},
    {"fitsLeft", {300, 200, 40, 20}, {100, 50}, popoverTestScreen, VLPopoverEdgeLeft, {182, 181, 118, 57},
     VLPopoverEdgeLeft},
    {"fitsRight", {300, 200, 40, 20}, {100, 50}, popoverTestScreen, VLPopoverEdgeRight, {340, 181, 118, 57},
     VLPopoverEdgeRight},
    {"pushedInFromRightBorder", {780, 200, 20, 20}, {100, 50}, popoverTestScreen, VLPopoverEdgeBelow,
     {693, 220, 107, 68}, VLPopoverEdgeBelow},
    {"pushedUpOverAnchor", {300, 580, 40, 20}, {100, 50}, popoverTestScreen, VLPopoverEdgeBelow,
     {267, 532, 107, 68}, VLPopoverEdgeBelow},
    {"offsetScreenCorner", {810, 40, 20, 10}, {100, 50}, {800, 30, 1024, 738}, VLPopoverEdgeAbove,
     {800, 30, 107, 68}, VLPopoverEdgeAbove},
    {"tooTallBelowFallsToRight", {300, 200, 40, 20}, {100, 590}, popoverTestScreen, VLPopoverEdgeBelow,
     {340, 0, 118, 597}, VLPopoverEdgeRight},
    {"tooTallEverywherePinnedToTop", {300, 200, 40, 20}, {100, 600}, popoverTestScreen, VLPopoverEdgeBelow,
     {267, 0, 107, 618}, VLPopoverEdgeBelow},
    {"tooWideKeepsRightSide", {300, 200, 40, 20}, {1000, 50}, popoverTestScreen, VLPopoverEdgeBelow,
     {-207, 220, 1007, 68}, VLPopoverEdgeBelow},
};

TEST(PopoverPlacement, FrameAndEdgeForAnchorContentAndScreen)
{
    for (const PopoverPlacementCase &c : popoverPlacementCases) {
        int edge = -1;
        const QRectF frame = VLPopover::popoverRectForContentSize(c.content, c.anchor, c.preferredEdge, c.screen, &edge);
        EXPECT_EQ(frame, c.frame) << c.name;
        EXPECT_EQ(edge, c.edge) << c.name;
    }
}

TEST(PopoverPlacement, FallbackOrderPerPreferredEdge)
{
    const QList<int> orders[] = {{0, 2, 3, 1, 3}, {1, 3, 2, 0, 2}, {2, 0, 3, 1, 3}, {3, 1, 2, 0, 2}};
    for (int preferred = 0; preferred < 4; ++preferred) {
        QList<int> order {preferred};
        while (order.size() < 5)
            order.append(VLPopover::nextEdgeForEdge(order.constLast(), preferred));
        EXPECT_EQ(order, orders[preferred]) << "preferred edge " << preferred;
    }
}

TEST(PopoverBackground, MarginsAndArrowSidePerEdge)
{
    struct {
        int edge;
        QSizeF size;
        QPointF contentOrigin;
        int arrowEdge;
    } const cases[] = {
        {VLPopoverEdgeLeft, {118, 57}, {5, 2}, VLPopoverEdgeRight},
        {VLPopoverEdgeBelow, {107, 68}, {5, 13}, VLPopoverEdgeAbove},
        {VLPopoverEdgeRight, {118, 57}, {16, 2}, VLPopoverEdgeLeft},
        {VLPopoverEdgeAbove, {107, 68}, {5, 2}, VLPopoverEdgeBelow},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VLPopoverBackgroundView::sizeForBackgroundViewWithContentSize({100, 50}, c.edge), c.size) << c.edge;
        EXPECT_EQ(VLPopoverBackgroundView::contentViewFrameForContentFrame({30, 40, 100, 50}, c.edge),
                  QRectF(c.contentOrigin, QSizeF(100, 50)))
            << c.edge;
        EXPECT_EQ(VLPopoverBackgroundView::arrowEdgeForPopoverEdge(c.edge), c.arrowEdge) << c.edge;
    }
}

TEST(PopoverBackground, ArrowBaseIsCutShortNearTheCorners)
{
    // A popover hanging below: the arrow sits on top of content (5, 13, 100, 50).
    const QRectF content(5, 13, 100, 50);
    struct {
        const char *name;
        qreal tipX;
        QList<QPointF> inside;
        QList<QPointF> outside;
    } const cases[] = {
        {"centred", 55, {{55, 4}, {46, 12}, {64, 12}, {55, 40}}, {{40, 12}, {70, 12}, {20, 5}}},
        {"lowSideByTwiceTheOvershoot", 12, {{12, 4}, {16.5, 12}}, {{19.5, 12}, {3, 12}}},
        {"highSideByTheOvershoot", 100, {{98, 6}, {92, 12}}, {{87, 12}, {103, 12}}},
    };
    for (const auto &c : cases) {
        const QPainterPath path =
            VLPopoverBackgroundView::popoverPath(VLPopoverEdgeAbove, content, {c.tipX, 0}, 68);
        for (const QPointF &p : c.inside)
            EXPECT_TRUE(path.contains(p)) << c.name << " " << p.x() << "," << p.y();
        for (const QPointF &p : c.outside)
            EXPECT_FALSE(path.contains(p)) << c.name << " " << p.x() << "," << p.y();
    }
}

TEST(PopoverBackground, DrawsItsFillCrisplyAtBothScales)
{
    VLPopoverBackgroundView view(QRect(0, 0, 107, 68), VLPopoverEdgeBelow, QRectF(0, 0, 0, 0));
    view.setPopoverAppearance(VLPopoverAppearanceHUD);
    auto *content = new QWidget(&view);
    content->resize(100, 50);
    view.setScreenOriginRect(QRectF(view.mapToGlobal(QPoint(43, -20)), QSizeF(20, 20)));
    for (qreal scale : {1.0, 2.0}) {
        QImage image(view.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const auto alphaAt = [&](int x, int y) { return qAlpha(image.pixel(int(x * scale), int(y * scale))); };
        EXPECT_GT(alphaAt(50, 40), 200) << "content area, scale " << scale;
        EXPECT_GT(alphaAt(53, 8), 200) << "arrow, scale " << scale;
        EXPECT_EQ(alphaAt(20, 6), 0) << "beside the arrow, scale " << scale;
        EXPECT_EQ(alphaAt(0, 0), 0) << "corner, scale " << scale;
    }
}

struct PopoverRecordingDelegate : VLPopoverDelegate {
    QStringList calls;
    bool allowClose = true;
    void popoverWillShow(VLPopover *) override { calls << "willShow"; }
    void popoverDidShow(VLPopover *) override { calls << "didShow"; }
    bool popoverShouldClose(VLPopover *) override
    {
        calls << "shouldClose";
        return allowClose;
    }
    void popoverWillClose(VLPopover *) override { calls << "willClose"; }
    void popoverDidClose(VLPopover *) override { calls << "didClose"; }
};

class PopoverShowing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 400, 300);
        anchor = new QWidget(&window);
        anchor->setGeometry(50, 60, 80, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto *content = new QLabel(QStringLiteral("Content"));
        content->resize(120, 40);
        popover = std::make_unique<VLPopover>(content);
        popover->setAnimates(false);
        popover->setDelegate(&delegate);
    }

    QRect expectedFrame(const QRect &rectInAnchor, int edge = VLPopoverEdgeBelow) const
    {
        const QRectF global(anchor->mapToGlobal(rectInAnchor.topLeft()), QSizeF(rectInAnchor.size()));
        return VLPopover::popoverRectForContentSize(QSizeF(120, 40), global, edge,
                                                    QRectF(anchor->screen()->availableGeometry()), nullptr)
            .toAlignedRect();
    }

    QWidget window;
    QWidget *anchor = nullptr;
    PopoverRecordingDelegate delegate;
    std::unique_ptr<VLPopover> popover;
};

TEST_F(PopoverShowing, ShowMoveAndCloseTellTheDelegateOnce)
{
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(delegate.calls, (QStringList {"willShow", "didShow"}));
    EXPECT_EQ(popover->popoverWindow()->geometry(), expectedFrame(anchor->rect()));

    popover->showRelativeToRect(QRect(10, 0, 10, 10), anchor, VLPopoverEdgeBelow);
    EXPECT_EQ(delegate.calls.size(), 2);
    EXPECT_EQ(popover->popoverWindow()->geometry(), expectedFrame(QRect(10, 0, 10, 10)));

    popover->close();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(delegate.calls, (QStringList {"willShow", "didShow", "shouldClose", "willClose", "didClose"}));
}

TEST_F(PopoverShowing, FadesTellTheDelegateWhenTheyEnd)
{
    popover->setAnimates(true);
    popover->setFadeDuration(0.05);
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    EXPECT_EQ(delegate.calls, QStringList {"willShow"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate.calls.size() == 2; }, 2000));
    EXPECT_EQ(delegate.calls.value(1), QStringLiteral("didShow"));

    popover->close();
    EXPECT_TRUE(popover->isShown()) << "shown while it fades out";
    // Shown again while it fades out: that close ends at once and the
    // popover opens anew where asked, and stays after the fade's time. The
    // close it overtook is not reported: the delegate asking to show it
    // again has already set up what it shows, which a late "did close"
    // would clear.
    popover->showRelativeToRect(QRect(0, 0, 10, 10), anchor, VLPopoverEdgeBelow);
    EXPECT_EQ(popover->popoverWindow()->geometry(), expectedFrame(QRect(0, 0, 10, 10)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate.calls.size() == 6; }, 2000));
    QTest::qWait(150);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(delegate.calls, (QStringList {"willShow", "didShow", "shouldClose", "willClose", "willShow", "didShow"}));
    popover->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popover->isShown(); }, 2000));
}

TEST_F(PopoverShowing, ContentGetsItsSizeBackAfterClosing)
{
    popover->setContentSize(QSize(200, 80));
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    EXPECT_EQ(popover->contentView()->size(), QSize(200, 80));
    EXPECT_EQ(popover->popoverWindow()->size(), QSize(207, 98));
    popover->close();
    EXPECT_EQ(popover->contentView()->size(), QSize(120, 40));
}

TEST_F(PopoverShowing, FollowsItsParentWindow)
{
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    const QPoint before = popover->popoverWindow()->pos();
    window.move(window.pos() + QPoint(30, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover->popoverWindow()->pos() == before + QPoint(30, 20); }))
        << "at " << popover->popoverWindow()->pos().x() << "," << popover->popoverWindow()->pos().y();
}

TEST_F(PopoverShowing, TransientClosesOnOutsideClickUnlessVetoed)
{
    popover->setBehavior(VLPopoverBehaviorTransient);
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    QWidget *popoverWindow = popover->popoverWindow();

    QTest::mouseClick(popoverWindow, Qt::LeftButton, {}, QPoint(20, 25));
    EXPECT_TRUE(popover->isShown()) << "a click inside keeps it";

    delegate.allowClose = false;
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(350, 250));
    EXPECT_TRUE(popover->isShown()) << "vetoed";

    delegate.allowClose = true;
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(350, 250));
    EXPECT_FALSE(popover->isShown());
}

TEST_F(PopoverShowing, SemitransientSurvivesTheClickThatReactivatesItsWindow)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    popover->setBehavior(VLPopoverBehaviorSemitransient);
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    popover->parentWindowResignedKey();

    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(350, 250));
    EXPECT_TRUE(popover->isShown()) << "the click that makes the window key again";
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(350, 250));
    EXPECT_FALSE(popover->isShown());
}

TEST_F(PopoverShowing, ApplicationDefinedIgnoresClicks)
{
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(350, 250));
    EXPECT_TRUE(popover->isShown());
    popover->cancelOperation();
    EXPECT_TRUE(popover->isShown()) << "Escape does not close a popover";
}

TEST_F(PopoverShowing, ContentSurvivesItsParentWindowClosingFirst)
{
    auto *other = new QWidget;
    other->resize(200, 100);
    other->show();
    popover->showRelativeToRect(QRect(), other, VLPopoverEdgeBelow);
    delete other;
    EXPECT_FALSE(popover->isShown());
    ASSERT_NE(popover->contentView(), nullptr);
    popover->showRelativeToRect(QRect(), anchor, VLPopoverEdgeBelow);
    EXPECT_TRUE(popover->isShown());
}

TEST(PopoverTextView, SizeFollowsTheTextWithinItsMinimumAndWrapWidth)
{
    VLPopoverTextView shortText(VLErrorPopover::wrapWidth);
    shortText.setText(QStringLiteral("X"));
    EXPECT_EQ(shortText.width(), 70);
    EXPECT_GE(shortText.height(), 23);

    for (qreal wrap : {VLErrorPopover::wrapWidth, VLTooltipPopover::wrapWidth}) {
        VLPopoverTextView view(wrap);
        view.setText(QString(QStringLiteral("a long refusal message ")).repeated(8));
        EXPECT_LE(view.width(), wrap + 10) << wrap;
        EXPECT_GT(view.height(), shortText.height()) << "wraps onto more lines at " << wrap;
    }
}

class ErrorPopoverShowing : public PopoverShowing
{
protected:
    void TearDown() override
    {
        VLErrorPopover::closePopover();
        EXPECT_TRUE(QTest::qWaitFor([] { return !VLErrorPopover::sharedPopover()->isShown(); }));
    }
};

TEST_F(ErrorPopoverShowing, NewMessageReplacesMovesAndRestartsThePeriod)
{
    VLErrorPopover::showRelativeToRect(QRect(0, 0, 20, 10), anchor, QStringLiteral("Not a date"));
    VLErrorPopover *shared = VLErrorPopover::sharedPopover();
    ASSERT_TRUE(shared->isShown());
    const QRect first = shared->popoverWindow()->geometry();
    EXPECT_GE(first.top(), anchor->mapToGlobal(QPoint(0, 10)).y()) << "below the rectangle";
    ASSERT_NE(VLErrorPopover::hideTimer(), nullptr);
    EXPECT_EQ(VLErrorPopover::hideTimer()->interval(), VLErrorPopover::hideDelayMs);

    QTest::qWait(300);
    VLErrorPopover::showRelativeToRect(QRect(40, 0, 20, 10), anchor, QStringLiteral("Still not a date"));
    EXPECT_EQ(shared->errorView()->text(), QStringLiteral("Still not a date"));
    EXPECT_EQ(shared->popoverWindow()->geometry().center().x(), first.center().x() + 40);
    EXPECT_GT(VLErrorPopover::hideTimer()->remainingTime(), VLErrorPopover::hideDelayMs - 150);

    VLErrorPopover::closePopover();
    EXPECT_EQ(VLErrorPopover::hideTimer(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shared->isShown(); }));
    VLErrorPopover::closePopover(); // nothing shown: only the timer, which is gone
}

TEST_F(PopoverShowing, TooltipWaitsForRestShowsBelowAndHidesOnEmptyText)
{
    VLTooltipPopover tooltip;
    tooltip.setAnimates(false);
    tooltip.setCurrentTooltipString(QStringLiteral("Week 12"), {}, QRect(0, 0, 30, 10), anchor);
    EXPECT_FALSE(tooltip.isShown());
    EXPECT_TRUE(tooltip.displayTimer()->isActive());
    EXPECT_EQ(tooltip.displayTimer()->interval(), VLTooltipPopover::displayDelayMs);

    tooltip.onDisplayTooltip();
    ASSERT_TRUE(tooltip.isShown());
    EXPECT_EQ(tooltip.hideTimer()->interval(), VLTooltipPopover::hideDelayMs);
    EXPECT_GE(tooltip.popoverWindow()->geometry().top(), anchor->mapToGlobal(QPoint(0, 10)).y());

    const QPoint before = tooltip.popoverWindow()->pos();
    tooltip.setCurrentTooltipString(QStringLiteral("Week 13"), {}, QRect(50, 0, 30, 10), anchor);
    EXPECT_EQ(tooltip.popoverWindow()->pos().x(), before.x() + 50) << "moved while shown";
    EXPECT_FALSE(tooltip.displayTimer()->isActive());

    tooltip.setCurrentTooltipString(QString(), {}, QRect(), nullptr);
    EXPECT_FALSE(tooltip.isShown());
    EXPECT_FALSE(tooltip.hideTimer()->isActive());

    tooltip.onHideTooltip();
    EXPECT_FALSE(tooltip.isShown());
}

TEST(TooltipPopover, PendingTooltipOfAViewThatWentAwayIsDropped)
{
    VLTooltipPopover tooltip;
    tooltip.setAnimates(false);
    {
        QWidget view;
        view.resize(100, 20);
        view.show();
        tooltip.setCurrentTooltipString(QStringLiteral("Period"), {}, QRect(0, 0, 10, 10), &view);
    }
    tooltip.onDisplayTooltip();
    EXPECT_FALSE(tooltip.isShown());
}

} // namespace
