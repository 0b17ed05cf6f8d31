#include "VLException.h"
#include "VLProgressHUD.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(ProgressHUD, BrightFinRunsRoundAndTheOthersFade)
{
    QWidget window;
    VLSpinningProgressIndicator spinner(&window);
    spinner.startAnimation();
    ASSERT_TRUE(spinner.isAnimating());
    EXPECT_TRUE(spinner.timerIsRunning());
    EXPECT_EQ(spinner.tickInterval(), 50);

    QList<int> positions;
    for (int tick = 0; tick < 4; ++tick) {
        spinner.updateFrame();
        positions.append(spinner.position());
    }
    EXPECT_EQ(positions, (QList<int> {0, 11, 10, 9}));
    EXPECT_EQ(spinner.finColor(9).alphaF(), 1.0f);
    EXPECT_NEAR(spinner.finColor(10).alphaF(), 0.85, 0.01);
    EXPECT_NEAR(spinner.finColor(0).alphaF(), 0.85 * 0.85 * 0.85, 0.01);
    EXPECT_NEAR(spinner.finColor(5).alphaF(), spinner.floorAlpha(), 0.01);

    // A new colour keeps every fin's place in the fade.
    spinner.setColor(Qt::red);
    EXPECT_EQ(spinner.finColor(10).rgb(), QColor(Qt::red).rgb());
    EXPECT_NEAR(spinner.finColor(10).alphaF(), 0.85, 0.01);
    EXPECT_EQ(spinner.finColor(9).alphaF(), 1.0f);
}

TEST(ProgressHUD, StopFadesTheFinsThenEnds)
{
    for (bool displayedWhenStopped : {true, false}) {
        SCOPED_TRACE(displayedWhenStopped);
        QWidget window;
        VLSpinningProgressIndicator spinner(&window);
        spinner.setDisplayedWhenStopped(displayedWhenStopped);
        EXPECT_EQ(spinner.isVisibleTo(&window), displayedWhenStopped);
        spinner.startAnimation();
        EXPECT_TRUE(spinner.isVisibleTo(&window));
        spinner.updateFrame();
        spinner.stopAnimation();
        EXPECT_TRUE(spinner.isAnimating());
        EXPECT_TRUE(spinner.isFadingOut());
        int ticks = 0;
        while (spinner.isAnimating() && ticks < 200) {
            spinner.updateFrame();
            ++ticks;
        }
        EXPECT_FALSE(spinner.isAnimating());
        EXPECT_LT(ticks, 40);
        EXPECT_FALSE(spinner.timerIsRunning());
        EXPECT_EQ(spinner.isVisibleTo(&window), displayedWhenStopped);

        // A start while stopped (or fading) starts anew.
        spinner.stopAnimation();
        spinner.startAnimation();
        EXPECT_TRUE(spinner.isAnimating());
        EXPECT_FALSE(spinner.isFadingOut());
    }
}

TEST(ProgressHUD, SpinnerTurnsOnlyOncePlacedInAWindow)
{
    VLSpinningProgressIndicator spinner;
    spinner.startAnimation();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_FALSE(spinner.timerIsRunning());
    QWidget window;
    spinner.setParent(&window);
    EXPECT_TRUE(spinner.timerIsRunning());
    spinner.setParent(nullptr);
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_FALSE(spinner.timerIsRunning());
}

TEST(ProgressHUD, ValueTurnsTheSpinnerIntoAPie)
{
    QWidget window;
    VLSpinningProgressIndicator spinner(&window);
    spinner.setIndeterminate(false);
    spinner.startAnimation();
    EXPECT_FALSE(spinner.isAnimating());

    spinner.setIndeterminate(true);
    spinner.startAnimation();
    spinner.setDoubleValue(40);
    EXPECT_FALSE(spinner.isIndeterminate());
    EXPECT_TRUE(spinner.isFadingOut());
    EXPECT_THROW(spinner.setStyle(0), VLException);
    EXPECT_NO_THROW(spinner.setStyle(VLSpinningProgressIndicator::spinningStyle));
}

QImage renderSpinner(VLSpinningProgressIndicator &spinner, qreal scale)
{
    QImage image((QSizeF(spinner.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    spinner.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(ProgressHUD, QuarterPieCoversTwelveToThreeOClock)
{
    for (qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        VLSpinningProgressIndicator spinner;
        spinner.resize(100, 100);
        spinner.setColor(Qt::black);
        spinner.setDoubleValue(25);
        const QImage image = renderSpinner(spinner, scale);
        auto dark = [&](int dx, int dy) { return qGray(image.pixel(int((50 + dx) * scale), int((50 + dy) * scale))) < 60; };
        EXPECT_TRUE(dark(15, -15));
        EXPECT_FALSE(dark(-15, -15));
        EXPECT_FALSE(dark(15, 15));
        EXPECT_FALSE(dark(-15, 15));
        // The ring is there all round.
        EXPECT_TRUE(dark(-47, 0) || dark(-46, 0));
    }
}

TEST(ProgressHUD, FinsAreDrawnAroundTheCentre)
{
    for (qreal scale : {1.0, 2.0}) {
        VLSpinningProgressIndicator spinner;
        spinner.resize(64, 64);
        const QImage image = renderSpinner(spinner, scale);
        auto grey = [&](int dx, int dy) { return qGray(image.pixel(int((32 + dx) * scale), int((32 + dy) * scale))) < 250; };
        // Twelve o'clock, three, six and nine; nothing in the middle.
        EXPECT_TRUE(grey(0, -21));
        EXPECT_TRUE(grey(21, 0));
        EXPECT_TRUE(grey(0, 21));
        EXPECT_TRUE(grey(-21, 0));
        EXPECT_FALSE(grey(0, 0));
    }
}

TEST(ProgressHUD, ViewPutsTheSpinnerOverTheLabel)
{
    const auto layout = VLProgressHUDView::layoutForWidth(140, QSize(60, 20), QSize(60, 60));
    EXPECT_EQ(layout.height, 124);
    EXPECT_EQ(layout.spinner, QRect(40, 20, 60, 60));
    EXPECT_EQ(layout.label, QRect(35, 84, 70, 20));
    const auto wide = VLProgressHUDView::layoutForWidth(140, QSize(400, 20), QSize(60, 60));
    EXPECT_EQ(wide.label.width(), 100);
    EXPECT_EQ(VLProgressHUDView::layoutForWidth(140, QSize(), QSize(60, 60)).label.width(), 0);

    VLProgressHUDView view;
    EXPECT_EQ(view.label()->text(), QStringLiteral("Loading"));
    EXPECT_TRUE(view.progressIndicator()->isAnimating());
    EXPECT_LT(view.progressIndicator()->geometry().bottom(), view.label()->geometry().top());
    EXPECT_EQ(view.width(), 140);
}

TEST(ProgressHUD, SharedWindowShowsOnce)
{
    VLProgressHUD &hud = VLProgressHUD::sharedProgressHUD();
    hud.hide();
    EXPECT_FALSE(hud.isShown());
    hud.show();
    QWidget *first = hud.hudWindow();
    hud.show();
    EXPECT_EQ(hud.hudWindow(), first);
    EXPECT_TRUE(hud.isShown());
    EXPECT_FALSE(first->isActiveWindow());
    hud.hide();
    EXPECT_FALSE(hud.isShown());
    EXPECT_EQ(hud.hudWindow(), nullptr);
}

} // namespace
