// The gesture tracker's states with synthetic moves and a clock fired by
// hand: moves reach the gesture only while it runs, the tick scrolls only
// while autoscrolling is due, the release and Escape end it once, and a
// window going away cancels it.

#include "VLGestureTracker.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace
{

struct GestureTrackerManualClock : VLGestureClock {
    std::function<void()> tickFunction;
    int interval = 0;
    bool running = false;
    void start(int intervalMs, std::function<void()> tick) override
    {
        interval = intervalMs;
        tickFunction = std::move(tick);
        running = true;
    }
    void stop() override
    {
        running = false;
        tickFunction = nullptr;
    }
    bool isRunning() const override { return running; }
    void fire()
    {
        if (running && tickFunction)
            tickFunction();
    }
};

struct GestureTrackerLog {
    QList<QPointF> drags;
    QList<QPointF> scrolls;
    QList<bool> ends;
    VLGestureTracker::Callbacks callbacks()
    {
        return { [this](const QPointF &p) { drags << p; }, [this](const QPointF &p) { scrolls << p; },
                 [this](bool cancelled) { ends << cancelled; } };
    }
};

class BarGestureTrackerTest : public ::testing::Test
{
protected:
    QWidget view;
    GestureTrackerManualClock *clock = new GestureTrackerManualClock;
    VLGestureTracker tracker { &view, std::unique_ptr<VLGestureClock>(clock) };
    GestureTrackerLog log;
};

TEST_F(BarGestureTrackerTest, FollowsMovesUntilTheReleaseAndTicksEveryFiftyMilliseconds)
{
    tracker.mouseMoved(QPointF(1, 1));
    EXPECT_TRUE(log.drags.isEmpty()) << "idle: nothing is followed";

    tracker.start(QPointF(10, 10), log.callbacks());
    EXPECT_TRUE(tracker.isTracking());
    EXPECT_TRUE(clock->running);
    EXPECT_EQ(clock->interval, 50);
    EXPECT_FALSE(tracker.hasMoved());

    tracker.mouseMoved(QPointF(12, 10));
    tracker.mouseMoved(QPointF(20, 11));
    EXPECT_EQ(log.drags, (QList<QPointF> { { 12, 10 }, { 20, 11 } }));
    EXPECT_TRUE(tracker.hasMoved());

    clock->fire();
    EXPECT_TRUE(log.scrolls.isEmpty()) << "no autoscroll while the pointer is inside";
    tracker.setAutoscrollDue(true);
    clock->fire();
    clock->fire();
    EXPECT_EQ(log.scrolls, (QList<QPointF> { { 20, 11 }, { 20, 11 } })) << "the last pointer position";

    tracker.mouseReleased(QPointF(21, 11));
    EXPECT_EQ(log.ends, QList<bool> { false });
    EXPECT_FALSE(tracker.isTracking());
    EXPECT_FALSE(clock->running);
    EXPECT_EQ(tracker.lastPoint(), QPointF(21, 11));

    tracker.mouseReleased(QPointF(22, 11));
    tracker.cancel();
    EXPECT_EQ(log.ends.size(), 1) << "a gesture ends once";
}

TEST_F(BarGestureTrackerTest, EscapeAnywhereCancelsAndIsNotPassedOn)
{
    struct KeyCounter : QWidget {
        int presses = 0;
        void keyPressEvent(QKeyEvent *) override { ++presses; }
    } other;
    tracker.start(QPointF(0, 0), log.callbacks());
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_TRUE(tracker.isTracking()) << "other keys do not end the gesture";
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(log.ends, QList<bool> { true });
    EXPECT_FALSE(tracker.isTracking());
    EXPECT_EQ(other.presses, 1) << "only the A reached the widget";

    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.presses, 2) << "after the gesture Escape is the widget's again";
}

TEST_F(BarGestureTrackerTest, AWindowGoingAwayCancelsAndANewGestureCancelsTheOldOne)
{
    view.show();
    tracker.start(QPointF(0, 0), log.callbacks());
    view.hide();
    EXPECT_EQ(log.ends, QList<bool> { true });

    GestureTrackerLog second;
    tracker.start(QPointF(0, 0), log.callbacks());
    tracker.start(QPointF(5, 5), second.callbacks());
    EXPECT_EQ(log.ends, (QList<bool> { true, true }));
    EXPECT_TRUE(tracker.isTracking());
    EXPECT_EQ(tracker.pressPoint(), QPointF(5, 5));
    tracker.mouseReleased(QPointF(5, 5));
    EXPECT_EQ(second.ends, QList<bool> { false });
}

} // namespace
