// The four bar gestures on sample.xml, driven through the chart interface
// they run on: a chart made of the plan's Gantt timescale and bar layout
// stands in for the bar view, so that the provisional edits, the snapshot,
// the commit through the undoable setters and the cancellation are seen on
// their own. Snapping, clamping of progress, the split that moving a
// started task opens and a resize past the start are covered here; the
// bar view's own mouse road is BarGestureViewTest.

#include "TestDates.h"
#include "VLBarGeometry.h"
#include "VLBarLayout.h"
#include "VLBarViewMouseGestures.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLLink.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLRowInfo.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTaskSection.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"
#include "VLUndoManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <deque>

namespace
{

QByteArray barGestureSampleBytes()
{
    QFile file(QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The plan's Gantt timescale and bar layout as the chart of the gestures.
class BarGestureTestChart : public VLBarGestureHost
{
public:
    VLProject &project;
    VLTimelineGeometry geometry;
    std::unique_ptr<VLBarGeometry> bars;
    VLBarLayout *layout = nullptr;
    std::deque<VLRowInfo> rows;
    QList<VLTask *> tasks;
    QWidget widget;
    QObject context;
    qint32 bottomUnit = VLTimeUnitDay;
    VLBarCursor cursor = VLBarCursor::Arrow;
    QRectF visible;
    bool linking = false;
    quint64 dragSection = VLBarNoSection;
    int grownColumns = 0;
    QPointF scrolled;

    explicit BarGestureTestChart(VLProject &plan)
        : project(plan)
    {
        geometry.setProject(&project);
        bars = std::make_unique<VLBarGeometry>(project, VLTaskGanttViewName, geometry, 1.0);
        layout = &bars->layout();
        for (const auto &task : project.tasks()) {
            if (task->isProjectSummaryTask())
                continue;
            tasks.append(task.get());
            rows.emplace_back();
            rows.back().setEntry(task.get());
            rows.back().setRowIndex(rows.size() - 1);
        }
        relayout();
        visible = QRectF(0, 0, geometry.frameWidth(), 10000);
    }
    void relayout() { layout->updateBarRects(tasks, geometry.frameWidth()); }
    VLRowInfo *row(const QString &name)
    {
        for (VLRowInfo &info : rows)
            if (static_cast<VLTask *>(info.entry())->name() == name)
                return &info;
        return nullptr;
    }

    QWidget *infoPopoverWidget() const override { return const_cast<QWidget *>(&widget); }
    QRectF infoVisibleRect() const override { return visible; }
    QRect infoWidgetRect(const QRectF &rect) const override { return rect.toAlignedRect(); }
    const VLTaskBarRects &infoBarRects(const VLTask &task) const override { return layout->rectsOf(&task); }
    VLProject *gestureProject() const override { return &project; }
    VLDateTime dateTimeForPos(double x) const override { return bars->dateTimeForPos(x); }
    qint32 bottomTimescaleUnit() const override { return bottomUnit; }
    double timelineColumnWidth() const override { return geometry.columnWidth(); }
    void updateRectsForTask(VLTask &task) override { layout->updateRectsForTask(task, layout->barStyleForTask(task)); }
    QObject *gestureContext() const override { return const_cast<QObject *>(&context); }
    QRectF gestureBounds() const override { return QRectF(0, 0, geometry.frameWidth(), 10000); }
    void scrollVisibleAreaBy(const QPointF &offset) override
    {
        scrolled += offset;
        visible.translate(offset);
    }
    void growChartByOneColumn() override { ++grownColumns; }
    void redisplayRect(const QRectF &) override {}
    void setGestureCursor(VLBarCursor newCursor) override { cursor = newCursor; }
    qint64 rowIndexAtPoint(const QPointF &point) const override
    {
        for (const VLRowInfo &info : rows) {
            const QRectF r = layout->rectsOf(static_cast<VLTask *>(info.entry())).rowRect;
            if (point.y() >= r.top() && point.y() < r.bottom())
                return qint64(info.rowIndex());
        }
        return -1;
    }
    VLRowInfo *rowInfoForRow(qint64 index) const override
    {
        return index >= 0 && index < qint64(rows.size()) ? const_cast<VLRowInfo *>(&rows[size_t(index)]) : nullptr;
    }
    const void *notificationSender() const override { return this; }
    void setLinkBand(bool on, const QPointF &, const QPointF &) override { linking = on; }
    void setRectForPopover(const QRectF &) override {}
    void setDragSectionIndex(quint64 index) override { dragSection = index; }
};

class BarGestureLogicTest : public ::testing::Test
{
protected:
    VLPlanDocument document;
    VLProject &project = document.plan();
    std::unique_ptr<BarGestureTestChart> chart;

    void SetUp() override
    {
        const QByteArray bytes = barGestureSampleBytes();
        if (bytes.isEmpty())
            GTEST_SKIP() << "../shared/corpus/mspdi/sample.xml is not there";
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(project, bytes, &error)) << error.failureReason().toStdString();
        document.presentation().setCurrentViewName(VLTaskGanttViewName);
        chart = std::make_unique<BarGestureTestChart>(project);
        ASSERT_GT(chart->geometry.columnWidth(), 0);
    }
    void TearDown() override { chart.reset(); }

    VLTask *task(const QString &name) { return static_cast<VLTask *>(chart->row(name)->entry()); }
    // Press at the point, drag through the points, then release or cancel.
    void run(VLBarGesture::Kind kind, const QString &name, const QPointF &press, const QList<QPointF> &moves,
             bool cancel = false)
    {
        auto gesture = VLBarGesture::make(kind, *chart, chart->row(name), press);
        ASSERT_NE(gesture, nullptr);
        gesture->begin();
        for (const QPointF &point : moves)
            gesture->drag(point);
        gesture->end(cancel);
        // Returning to the event loop closes the pass's undo group.
        document.undoManager().runLoopPassEnded();
    }
    QPointF barPoint(VLTask *t, double fraction) const
    {
        const QRectF bar = chart->layout->rectsOf(t).barRect;
        return { bar.x() + bar.width() * fraction, bar.center().y() };
    }
    double column() const { return chart->geometry.columnWidth(); }
};

TEST_F(BarGestureLogicTest, MovingSetsAStartNoEarlierThanConstraintAndOneUndoRestores)
{
    VLTask *t = task(QStringLiteral("Related Task 2a"));
    const VLDateTime oldStart = t->start();
    const VLDateTime oldFinish = t->finish();
    const int undoSteps = document.undoManager().undoCount();
    const QPointF press = barPoint(t, 0.4);
    run(VLBarGesture::Kind::Move, t->name(), press, { press + QPointF(column(), 0), press + QPointF(2 * column(), 0) });

    EXPECT_EQ(t->start(), oldStart + 2 * VLMinutesPerDay) << "two day columns later, same working hour";
    EXPECT_EQ(t->finish(), oldFinish + 2 * VLMinutesPerDay);
    EXPECT_EQ(t->constraintType(), VLConstraintType::StartNoEarlierThan);
    EXPECT_EQ(t->constraintDate(), t->start());
    EXPECT_EQ(document.undoManager().undoCount(), undoSteps + 1);

    document.undoManager().undo();
    EXPECT_EQ(t->start(), oldStart);
    EXPECT_EQ(t->finish(), oldFinish);
    EXPECT_EQ(t->constraintType(), VLConstraintType::AsSoonAsPossible);
}

TEST_F(BarGestureLogicTest, ReleaseWithoutDragAndCancelLeaveThePlanAsItWas)
{
    VLTask *t = task(QStringLiteral("Related Task 2a"));
    const VLDateTime oldStart = t->start();
    const QRectF oldBar = chart->layout->rectsOf(t).barRect;
    const int undoSteps = document.undoManager().undoCount();

    for (auto kind : { VLBarGesture::Kind::Move, VLBarGesture::Kind::Resize, VLBarGesture::Kind::Progress }) {
        SCOPED_TRACE(int(kind));
        const QPointF press = barPoint(t, kind == VLBarGesture::Kind::Move ? 0.4 : 1.0);
        run(kind, t->name(), press, { press + QPointF(3 * column(), 0) }, /*cancel=*/true);
        EXPECT_EQ(t->start(), oldStart);
        EXPECT_EQ(chart->layout->rectsOf(t).barRect, oldBar) << "the bar is drawn where it was";
        run(kind, t->name(), press, {});
        EXPECT_EQ(t->start(), oldStart);
        EXPECT_EQ(t->percentComplete(), 0);
    }
    EXPECT_EQ(document.undoManager().undoCount(), undoSteps) << "unchanged values register nothing";
}

TEST_F(BarGestureLogicTest, ResizingSetsTheDurationAndEndingLeftOfTheStartGivesZero)
{
    VLTask *t = task(QStringLiteral("Related Task 2a"));
    ASSERT_EQ(t->duration(), 480);
    const QPointF press = barPoint(t, 1.0);
    // Just past the end of work two days later: the finish snaps to that hour.
    run(VLBarGesture::Kind::Resize, t->name(), press, { press + QPointF(2 * column() + 2, 0) });
    EXPECT_EQ(t->duration(), 3 * 480) << "stretched by two working days";

    const QPointF again = barPoint(t, 1.0);
    run(VLBarGesture::Kind::Resize, t->name(), again, { QPointF(chart->layout->rectsOf(t).barRect.x() - 3 * column(), again.y()) });
    EXPECT_EQ(t->duration(), 0);
    EXPECT_EQ(t->finish(), t->start());
}

TEST_F(BarGestureLogicTest, ProgressIsClampedToTheBarAndSetsPercentComplete)
{
    VLTask *t = task(QStringLiteral("Related Task 6a"));
    // Each drag grabs the end of the progress where it is.
    const auto progressEnd = [this, t]() {
        const QRectF zone = chart->layout->rectsOf(t).progressTrackingRect;
        return QPointF(zone.center().x(), zone.center().y());
    };
    struct Case {
        double pointerX;
        qint64 percent;
    };
    const QRectF bar = chart->layout->rectsOf(t).barRect;
    const Case cases[] = {
        { bar.right() + 5 * column(), 100 },
        { bar.x() - 5 * column(), 0 },
    };
    for (const Case &c : cases) {
        run(VLBarGesture::Kind::Progress, t->name(), progressEnd(), { QPointF(c.pointerX, bar.center().y()) });
        EXPECT_EQ(t->percentComplete(), c.percent) << c.pointerX;
        if (c.percent == 0)
            EXPECT_EQ(t->completeThrough(), t->start());
    }
    // Half way along the bar: about half done.
    const QPointF grab = progressEnd();
    run(VLBarGesture::Kind::Progress, t->name(), grab,
        { QPointF(bar.center().x() + (grab.x() - chart->layout->rectsOf(t).progressTrackingRect.right()), bar.center().y()) });
    EXPECT_NEAR(double(t->percentComplete()), 50.0, 3.0);
    EXPECT_GT(t->completeThrough(), t->start());
    EXPECT_LT(t->completeThrough(), t->finish());
}

TEST_F(BarGestureLogicTest, MovingAStartedTaskMovesOnlyItsRemainingWork)
{
    VLTask *t = task(QStringLiteral("Second Task"));
    t->setValue(QVariant(0.5), VLTaskPercentComplete, VLChange::RegisterUndo | VLChange::Notify, nullptr);
    document.undoManager().runLoopPassEnded();
    chart->relayout();
    ASSERT_GT(t->actualDuration(), 0);
    const VLDateTime start = t->start();
    const VLDateTime finish = t->finish();

    // The press and the drag stay inside the remaining part.
    const QPointF press = barPoint(t, 0.8);
    auto gesture = VLBarGesture::make(VLBarGesture::Kind::Move, *chart, chart->row(t->name()), press);
    gesture->begin();
    EXPECT_EQ(chart->dragSection, quint64(t->taskSections().size() - 1)) << "the last section moves";
    gesture->drag(press + QPointF(7 * column(), 0));
    ASSERT_GE(t->taskSections().size(), 3);
    EXPECT_GT(t->taskSections().at(t->taskSections().size() - 2)->duration(), 0) << "a split opened";
    gesture->end(false);
    document.undoManager().runLoopPassEnded();

    EXPECT_EQ(t->start(), start) << "the completed part stays";
    EXPECT_GT(t->finish(), finish);
    bool committedSplit = false;
    for (const auto &section : t->taskSections())
        committedSplit = committedSplit || (section->isSplit() && section->duration() > 0);
    EXPECT_TRUE(committedSplit) << "the split between done and remaining work is in the plan";
    EXPECT_EQ(chart->dragSection, VLBarNoSection);
}

TEST_F(BarGestureLogicTest, LinkingCreatesTheTypeTheHalvesGive)
{
    VLTask *a = task(QStringLiteral("Related Task 3a"));
    VLTask *b = task(QStringLiteral("Related Task 5b"));
    const auto linkBetween = [&]() -> const VLLink * {
        for (const auto &link : b->predecessorLinks())
            if (link->predecessor() == a)
                return link.get();
        return nullptr;
    };
    ASSERT_EQ(linkBetween(), nullptr);
    // From the right half of A onto the left half of B: finish-to-start.
    run(VLBarGesture::Kind::Link, a->name(), barPoint(a, 0.75),
        { barPoint(a, 0.75) + QPointF(0, 8), barPoint(b, 0.2) });
    ASSERT_NE(linkBetween(), nullptr);
    EXPECT_EQ(linkBetween()->type(), VLLinkType::FinishToStart);
    EXPECT_FALSE(chart->linking) << "the rubber band is gone";
}

TEST_F(BarGestureLogicTest, LinkingOntoNoOtherBarCreatesNothing)
{
    VLTask *a = task(QStringLiteral("Related Task 3a"));
    const qsizetype links = project.links().size();
    // Its own row, then beside every bar far right of the chart's bars.
    run(VLBarGesture::Kind::Link, a->name(), barPoint(a, 0.5), { barPoint(a, 0.9) });
    run(VLBarGesture::Kind::Link, a->name(), barPoint(a, 0.5),
        { QPointF(chart->geometry.frameWidth() - 2, chart->layout->rectsOf(task(QStringLiteral("Related Task 5b"))).barRect.center().y()) });
    EXPECT_EQ(project.links().size(), links);
}

TEST_F(BarGestureLogicTest, DatesSnapToWholeHoursUnlessTheScaleShowsMinutes)
{
    struct Case {
        VLDateTime date;
        VLDateTime snapped;
    };
    const Case cases[] = {
        { at(2003, 1, 7, 9, 59), at(2003, 1, 7, 9) },
        { at(2003, 1, 7, 9, 0), at(2003, 1, 7, 9) },
        { at(1999, 12, 31, 23, 30), at(1999, 12, 31, 23) }, // before 2000: still the earlier hour
        { nullDate, nullDate },
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLBarGesture::snapToHour(c.date), c.snapped) << c.date;

    VLTask *t = task(QStringLiteral("Related Task 2a"));
    auto gesture = VLBarGesture::make(VLBarGesture::Kind::Resize, *chart, chart->row(t->name()), barPoint(t, 1.0));
    const double x = chart->geometry.posForDate(at(2003, 1, 8, 10, 40));
    chart->bottomUnit = VLTimeUnitMinute;
    const VLDateTime unsnapped = gesture->dateForPointer(x);
    chart->bottomUnit = VLTimeUnitDay;
    EXPECT_EQ(gesture->dateForPointer(x), VLBarGesture::snapToHour(unsnapped));
    EXPECT_EQ(gesture->dateForPointer(x) % 60, 0);
}

TEST_F(BarGestureLogicTest, MovingAndResizingPastTheRightEndGrowTheChart)
{
    VLTask *t = task(QStringLiteral("Related Task 2a"));
    const QPointF press = barPoint(t, 1.0);
    auto gesture = VLBarGesture::make(VLBarGesture::Kind::Resize, *chart, chart->row(t->name()), press);
    gesture->begin();
    chart->visible = QRectF(0, 0, 300, 10000);
    const QPointF outside(chart->gestureBounds().right() + 10, press.y());
    gesture->drag(outside);
    EXPECT_TRUE(gesture->isAutoscrollDue());
    gesture->autoscroll(outside);
    gesture->autoscroll(outside);
    EXPECT_EQ(chart->grownColumns, 2);
    // Right of the visible part but inside the chart: half the distance.
    const QPointF right(chart->visible.right() + 40, press.y());
    const double before = chart->scrolled.x();
    gesture->autoscroll(right);
    EXPECT_DOUBLE_EQ(chart->scrolled.x() - before, 20);
    gesture->end(true);
    document.undoManager().runLoopPassEnded();

    auto progress = VLBarGesture::make(VLBarGesture::Kind::Progress, *chart, chart->row(t->name()), press);
    progress->begin();
    progress->autoscroll(outside);
    EXPECT_EQ(chart->grownColumns, 2) << "progress does not grow the chart";
    progress->end(true);
}

} // namespace
