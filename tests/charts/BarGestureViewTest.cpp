// The Gantt bar view's mouse editing on sample.xml, the chart beside its
// task table offscreen, driven with QTest's mouse and key events as a user
// drives it: a bar moved two days (constraint and dates, one undo step that
// restores them), a bar stretched, progress dragged, a finish-to-start link
// drawn from bar to bar, Escape during a move, and clicks that select rows.

#include "BarViewTestSupport.h"
#include "VLBarViewMouseEditing.h"
#include "VLCommons.h"
#include "VLGestureTracker.h"
#include "VLLink.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace
{

// Scheduling questions are answered with their first option.
struct BarGestureAnsweringInteraction : VLUserInteraction {
    QStringList questions;
    void askSchedulingQuestion(int, const QString &message, const QStringList &, QuestionCompletion completion) override
    {
        questions << message;
        completion(true, 0, false);
    }
    void showStatusText(const QString &, int) override {}
    void beep() override {}
};

class BarGestureViewTest : public ::testing::Test
{
protected:
    BarViewTestWindow w;
    BarGestureAnsweringInteraction interaction;
    std::unique_ptr<VLUserInteraction::ScopedCurrent> scopedInteraction;

    void SetUp() override
    {
        const QString path = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
        if (!QFile::exists(path))
            GTEST_SKIP() << "../shared/corpus/mspdi/sample.xml is not there";
        scopedInteraction = std::make_unique<VLUserInteraction::ScopedCurrent>(&interaction);
        QString failure;
        ASSERT_TRUE(w.openFile(path, VLTaskGanttViewName, &failure)) << failure.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->activateWindow();
        QCoreApplication::processEvents();
    }

    VLUndoManager &undo() { return w.document.undoManager(); }
    qint64 rowNamed(const QString &name) const
    {
        for (qint64 row = 0; row < w.table->rowCount(); ++row) {
            if (const VLTask *task = w.bars->taskAtRow(row); task && task->name() == name)
                return row;
        }
        return -1;
    }
    VLTask *taskNamed(const QString &name)
    {
        const qint64 row = rowNamed(name);
        EXPECT_GE(row, 0) << name.toStdString();
        if (row < 0)
            return nullptr;
        w.bars->ensureRectsForRow(row);
        return w.bars->taskAtRow(row);
    }
    // A widget point at a fraction of a canvas rectangle's width, at its middle height.
    QPoint at(const QRectF &canvasRect, double fraction) const
    {
        const QPointF canvas(canvasRect.x() + canvasRect.width() * fraction, canvasRect.center().y());
        return w.bars->mapFromCanvas(canvas).toPoint();
    }
    // Width of a span of elapsed minutes from a date on the timescale.
    double widthOf(VLDateTime from, qint64 minutes) const
    {
        const VLTimelineGeometry &geometry = w.bars->timelineGeometry();
        return geometry.posForDate(from + minutes) - geometry.posForDate(from);
    }
    // Hover, press, the moves in steps, release: then back to the event loop.
    void drag(const QPoint &from, const QPoint &to, int steps = 10, bool release = true)
    {
        QTest::mouseMove(w.bars, from);
        QTest::mousePress(w.bars, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(w.bars, from + (to - from) * step / steps);
        if (release)
            QTest::mouseRelease(w.bars, Qt::LeftButton, Qt::NoModifier, to);
        QCoreApplication::processEvents();
    }
};

TEST_F(BarGestureViewTest, MovingABarTwoDaysSetsItsStartAndConstraintAndOneUndoRestores)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    const VLDateTime start = task->start();
    const VLDateTime finish = task->finish();
    const VLConstraintType constraint = task->constraintType();
    const int steps = undo().undoCount();

    const QRectF bar = w.bars->barRectsOf(task).barRect;
    const QPoint from = at(bar, 0.4);
    drag(from, from + QPoint(qRound(widthOf(start, 2 * VLMinutesPerDay)), 0));

    EXPECT_EQ(task->start(), start + 2 * VLMinutesPerDay);
    EXPECT_EQ(task->finish(), finish + 2 * VLMinutesPerDay);
    EXPECT_EQ(task->constraintType(), VLConstraintType::StartNoEarlierThan);
    EXPECT_EQ(task->constraintDate(), task->start());
    EXPECT_EQ(undo().undoCount(), steps + 1) << "one undo step";
    EXPECT_EQ(w.bars->mouseEditing()->phase(), VLBarViewMouseEditing::Phase::Idle);
    EXPECT_GT(w.bars->rectForTaskAtRow(rowNamed(task->name())).x(), bar.x()) << "the bar moved";

    undo().undo();
    EXPECT_EQ(task->start(), start);
    EXPECT_EQ(task->finish(), finish);
    EXPECT_EQ(task->constraintType(), constraint);
}

TEST_F(BarGestureViewTest, StretchingABarChangesItsDuration)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->duration(), 480);
    const QRectF zone = w.bars->barRectsOf(task).durationTrackingRect;
    ASSERT_FALSE(zone.isEmpty());
    const QPoint from = at(zone, 0.5);
    // A point past the next day's end of work: the finish snaps to that hour.
    drag(from, from + QPoint(qRound(widthOf(task->finish(), VLMinutesPerDay)) + 2, 0));
    EXPECT_EQ(task->duration(), 960) << "one working day longer";
    EXPECT_EQ(undo().undoCount() > 0, true);
}

TEST_F(BarGestureViewTest, DraggingProgressSetsPercentComplete)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->percentComplete(), 0);
    const QRectF zone = w.bars->barRectsOf(task).progressTrackingRect;
    ASSERT_FALSE(zone.isEmpty());
    const QRectF bar = w.bars->barRectsOf(task).barRect;
    drag(at(zone, 0.5), at(bar, 0.5) + QPoint(1, 0));
    EXPECT_NEAR(double(task->percentComplete()), 50.0, 13.0) << "about half of the working day";
    EXPECT_GT(task->percentComplete(), 0);

    // Past the finish: complete.
    const QRectF zoneNow = w.bars->barRectsOf(task).progressTrackingRect;
    drag(at(zoneNow, 0.5), at(w.bars->barRectsOf(task).barRect, 1.0) + QPoint(40, 0));
    EXPECT_EQ(task->percentComplete(), 100);
}

TEST_F(BarGestureViewTest, DrawingFromBarToBarLinksThemFinishToStart)
{
    VLTask *a = taskNamed(QStringLiteral("Related Task 3a"));
    VLTask *b = taskNamed(QStringLiteral("Related Task 5b"));
    ASSERT_TRUE(a && b);
    const auto linked = [&]() -> const VLLink * {
        for (const auto &link : b->predecessorLinks())
            if (link->predecessor() == a)
                return link.get();
        return nullptr;
    };
    ASSERT_EQ(linked(), nullptr);
    const int steps = undo().undoCount();
    // From the right half of A (not its end) down onto the left half of B.
    drag(at(w.bars->barRectsOf(a).barRect, 0.6), at(w.bars->barRectsOf(b).barRect, 0.2), 12);
    ASSERT_NE(linked(), nullptr);
    EXPECT_EQ(linked()->type(), VLLinkType::FinishToStart);
    EXPECT_EQ(undo().undoCount(), steps + 1);

    undo().undo();
    EXPECT_EQ(linked(), nullptr);
}

TEST_F(BarGestureViewTest, EscapeDuringAMoveRestoresTheBar)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    const VLDateTime start = task->start();
    const QRectF bar = w.bars->barRectsOf(task).barRect;
    const int steps = undo().undoCount();
    const QPoint from = at(bar, 0.4);
    drag(from, from + QPoint(qRound(widthOf(start, 3 * VLMinutesPerDay)), 0), 10, /*release=*/false);
    ASSERT_EQ(w.bars->mouseEditing()->phase(), VLBarViewMouseEditing::Phase::Gesture);
    EXPECT_NE(task->start(), start) << "the bar follows the pointer provisionally";

    QTest::keyClick(w.bars, Qt::Key_Escape);
    EXPECT_EQ(task->start(), start);
    EXPECT_EQ(w.bars->barRectsOf(task).barRect, bar);
    QTest::mouseRelease(w.bars, Qt::LeftButton, Qt::NoModifier, from);
    QCoreApplication::processEvents();
    EXPECT_EQ(task->start(), start) << "the release after Escape commits nothing";
    EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(BarGestureViewTest, SmallMovesAndSidewaysSummaryDragsChangeNothing)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    VLTask *summary = taskNamed(QStringLiteral("Task Relationships"));
    ASSERT_TRUE(task && summary);
    const VLDateTime start = task->start();
    const VLDateTime summaryStart = summary->start();
    const qsizetype links = w.project.links().size();
    const int steps = undo().undoCount();

    const QPoint from = at(w.bars->barRectsOf(task).barRect, 0.4);
    drag(from, from + QPoint(3, 3), 3);
    const QPoint onSummary = at(w.bars->barRectsOf(summary).barRect, 0.5);
    drag(onSummary, onSummary + QPoint(qRound(widthOf(summaryStart, VLMinutesPerDay)), 0));

    EXPECT_EQ(task->start(), start);
    EXPECT_EQ(summary->start(), summaryStart);
    EXPECT_EQ(w.project.links().size(), links);
    EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(BarGestureViewTest, ClicksSelectRowsOfTheTable)
{
    const qint64 first = rowNamed(QStringLiteral("Related Task 1a"));
    const qint64 last = rowNamed(QStringLiteral("Related Task 2b"));
    ASSERT_GE(last, first + 2);
    const auto rowPoint = [&](qint64 row) {
        const QRectF rect = w.bars->rectForTaskAtRow(row);
        // Right of every bar: a click on the row, not on a bar.
        return w.bars->mapFromCanvas(QPointF(w.bars->visibleCanvasRect().right() - 5, rect.center().y())).toPoint();
    };
    QTest::mouseClick(w.bars, Qt::LeftButton, Qt::NoModifier, rowPoint(first));
    EXPECT_EQ(w.table->focusedCell().y, first);
    w.table->selectRow(first, false);
    QTest::mouseClick(w.bars, Qt::LeftButton, Qt::ShiftModifier, rowPoint(last));
    std::set<qint64> expected;
    for (qint64 row = first; row <= last; ++row)
        expected.insert(row);
    EXPECT_EQ(w.table->selectedRows(), expected);
    QTest::mouseClick(w.bars, Qt::LeftButton, Qt::ControlModifier, rowPoint(first + 1));
    expected.erase(first + 1);
    EXPECT_EQ(w.table->selectedRows(), expected);
}

TEST_F(BarGestureViewTest, HoverRingsTheBarAndTheZonesSetTheCursor)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    const qint64 row = rowNamed(task->name());
    ASSERT_TRUE(w.window->isActiveWindow()) << "hover follows the main window only";

    QTest::mouseMove(w.bars, at(w.bars->barRectsOf(task).durationTrackingRect, 0.5));
    EXPECT_EQ(w.bars->currentRowInfoUnderMouse(), w.bars->rowInfoForRow(row));
    EXPECT_TRUE(w.bars->currentTrackingRect().contains(w.bars->contextButtonRectForTask(task).center()))
        << "the hover area takes the context button in";
    EXPECT_EQ(w.bars->cursor().shape(), Qt::SizeHorCursor);

    // Right of every bar: the hover is let go.
    QTest::mouseMove(w.bars, QPoint(w.bars->width() - 4, at(w.bars->barRectsOf(task).barRect, 0.5).y()));
    EXPECT_EQ(w.bars->currentRowInfoUnderMouse(), nullptr);
    EXPECT_EQ(w.bars->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(BarGestureViewTest, ADoubleClickOpensTheTaskInformationAndTheContextButtonItsMenu)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    const qint64 row = rowNamed(task->name());
    QStringList commands;
    VLBarViewHooks hooks;
    hooks.runWindowCommand = [&](const QString &command, VLTask *, const QList<std::shared_ptr<VLResource>> &) {
        commands << command;
    };
    w.bars->setHooks(hooks);

    const QPoint onBar = at(w.bars->barRectsOf(task).barRect, 0.4);
    QTest::mouseMove(w.bars, onBar);
    QTest::mouseDClick(w.bars, Qt::LeftButton, Qt::NoModifier, onBar);
    EXPECT_EQ(commands, QStringList { QStringLiteral("editItem") });
    EXPECT_EQ(w.table->focusedCell().y, row);
    EXPECT_EQ(w.bars->mouseEditing()->phase(), VLBarViewMouseEditing::Phase::Idle);

    const QPoint button = w.bars->mapFromCanvas(w.bars->contextButtonRectForTask(task).center()).toPoint();
    QTest::mouseMove(w.bars, onBar);
    QTest::mouseMove(w.bars, button);
    QTest::mousePress(w.bars, Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_EQ(w.bars->mouseEditing()->phase(), VLBarViewMouseEditing::Phase::ContextButton);
    QTest::mouseRelease(w.bars, Qt::LeftButton, Qt::NoModifier, button);
    QMenu *menu = w.bars->barContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible()) << "the bar's menu pops up at the button";
    menu->close();
}

TEST_F(BarGestureViewTest, ABarDraggedPastTheVisibleEdgeScrollsTheChartAndFollowsThePointer)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    const VLDateTime start = task->start();
    const QPoint from = at(w.bars->barRectsOf(task).barRect, 0.4);
    const QPoint outside(w.bars->width() + 30, from.y());
    ASSERT_GT(w.bars->canvasSize().width(), w.bars->visibleCanvasRect().right() + 100) << "room to scroll";
    drag(from, outside, 10, /*release=*/false);
    VLGestureTracker *tracker = w.bars->mouseEditing()->tracker();
    ASSERT_TRUE(tracker->isTracking());
    EXPECT_TRUE(tracker->isAutoscrollDue());

    const double origin = w.bars->canvasOrigin().x();
    const VLDateTime before = task->start();
    tracker->tick();
    tracker->tick();
    EXPECT_DOUBLE_EQ(w.bars->canvasOrigin().x(), origin + 2 * 15) << "half the distance past the edge per tick";
    EXPECT_GT(task->start(), before) << "the bar follows the pointer the chart scrolled under";

    QTest::keyClick(w.bars, Qt::Key_Escape);
    EXPECT_EQ(task->start(), start);
    QTest::mouseRelease(w.bars, Qt::LeftButton, Qt::NoModifier, outside);
}

TEST_F(BarGestureViewTest, ABarDraggedPastTheChartsEndWidensTheTimelineAColumnPerTick)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 2a"));
    ASSERT_NE(task, nullptr);
    const QPoint from = at(w.bars->barRectsOf(task).barRect, 0.4);
    drag(from, from + QPoint(4, 0), 2, /*release=*/false);
    VLGestureTracker *tracker = w.bars->mouseEditing()->tracker();
    ASSERT_TRUE(tracker->isTracking());
    // The chart scrolled to its end, the pointer beyond it.
    w.bars->scrollToCanvasPoint(QPointF(w.bars->canvasSize().width(), w.bars->canvasOrigin().y()));
    const QPoint outside(w.bars->width() + 30, from.y());
    QTest::mouseMove(w.bars, outside);
    ASSERT_GT(w.bars->mapToCanvas(outside).x(), w.bars->canvasSize().width()) << "the pointer is past the end";

    const double width = w.bars->canvasSize().width();
    const VLDateTime end = w.bars->timelineGeometry().rangeEnd();
    const double column = w.bars->timelineGeometry().posForDate(end) - w.bars->timelineGeometry().posForDate(
        addTimeUnits(end, -qint64(w.bars->timelineGeometry().tileFactor()), quint64(w.bars->timelineGeometry().bottomUnit())));
    tracker->tick();
    tracker->tick();
    EXPECT_GT(w.bars->timelineGeometry().rangeEnd(), end);
    EXPECT_NEAR(w.bars->canvasSize().width(), width + 2 * column, 1.0) << "one column per tick";

    QTest::keyClick(w.bars, Qt::Key_Escape);
    QTest::mouseRelease(w.bars, Qt::LeftButton, Qt::NoModifier, outside);
}

} // namespace
