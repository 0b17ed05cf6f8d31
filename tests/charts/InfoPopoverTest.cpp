// The three info popovers of bar editing: the link type from the halves of
// the two bars, the labels that turn bold when they equal the task's current
// value, the anchor held at the visible area's left edge, and the
// notifications followed only while a popover is shown.

#include "TestDates.h"
#include "VLBarEditingInfoViewController.h"
#include "VLCommons.h"
#include "VLDraggingInfoViewController.h"
#include "VLLinkInfoViewController.h"
#include "VLPlanDocument.h"
#include "VLPopover.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLTask.h"
#include "VLTrackingInfoViewController.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include "VLBarPositions.h"

#include <gtest/gtest.h>

namespace
{

struct InfoPopoverHost : VLBarEditingInfoHost {
    QWidget widget;
    QRectF visible { 0, 0, 400, 300 };
    QRectF lastAnchor;
    VLTaskBarRects bar;
    const VLTaskBarRects &infoBarRects(const VLTask &) const override { return bar; }
    QWidget *infoPopoverWidget() const override { return const_cast<QWidget *>(&widget); }
    QRectF infoVisibleRect() const override { return visible; }
    QRect infoWidgetRect(const QRectF &rect) const override
    {
        const_cast<InfoPopoverHost *>(this)->lastAnchor = rect;
        return rect.toAlignedRect();
    }
};

class InfoPopoverTest : public ::testing::Test
{
protected:
    VLPlanDocument document;
    VLTaskPtr task;
    VLRowInfo row;
    InfoPopoverHost host;

    void SetUp() override
    {
        task = VLTask::taskWithProject(&document.plan(), QStringLiteral("Pour concrete"), at(2026, 3, 2, 8), 960);
        host.bar.barRect = QRectF(100, 20, 80, 11);
        host.bar.trackingRect = QRectF(98, 18, 84, 15);
        row.setEntry(task.get());
        host.widget.resize(400, 300);
        host.widget.show();
    }
    void TearDown() override
    {
        VLLinkInfoViewController::sharedController()->close();
        VLDraggingInfoViewController::sharedController()->close();
        VLTrackingInfoViewController::sharedController()->close();
    }
};

TEST_F(InfoPopoverTest, LinkTypeFollowsTheHalvesOfSourceAndTarget)
{
    const QRectF source(100, 20, 80, 10);
    const QRectF target(300, 40, 60, 10);
    const QPointF sourceStart(110, 25), sourceFinish(170, 25);
    const QPointF targetStart(310, 45), targetFinish(350, 45);
    struct Case {
        QPointF from;
        bool hasTarget;
        QPointF to;
        QRectF toRect;
        qint32 type;
    };
    const Case cases[] = {
        { sourceStart, true, targetStart, target, 3 }, // start-to-start
        { sourceStart, true, targetFinish, target, 2 }, // start-to-finish
        { sourceFinish, true, targetStart, target, 1 }, // finish-to-start
        { sourceFinish, true, targetFinish, target, 0 }, // finish-to-finish
        { sourceStart, false, {}, {}, 3 },
        { sourceFinish, false, {}, {}, 1 },
        { sourceStart, true, targetStart, QRectF(), 2 }, // a missing target rectangle has no start side
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLBarEditingInfo::linkTypeForDrag(c.from, source, c.hasTarget, c.to, c.toRect), c.type)
            << c.from.x() << " " << c.to.x();
}

TEST_F(InfoPopoverTest, LinkPopoverNamesTheTasksAndFollowsTheDrag)
{
    VLLinkInfoViewController *link = VLLinkInfoViewController::sharedController();
    link->showRelativeToTaskInRow(&row, &host, QPointF(105, 25));
    EXPECT_TRUE(link->isShown());
    EXPECT_EQ(link->linkType(), 3) << "started on the left half";
    EXPECT_EQ(link->fromTaskLabel()->text(), QStringLiteral("Pour concrete"));
    EXPECT_TRUE(link->toTaskLabel()->text().isEmpty());
    EXPECT_EQ(host.lastAnchor, QRectF(0, 20, 80, 11)) << "at the visible area's left edge, the bar's height";

    VLTaskPtr other = VLTask::taskWithProject(&document.plan(), QString(), at(2026, 3, 9, 8), 480);
    VLNotificationCenter::defaultCenter().postNotification(
        VLLinkingInfoDidChangeNotification, &host,
        { { QStringLiteral("Predecessor"), QVariant::fromValue(task.get()) },
          { QStringLiteral("Successor"), QVariant::fromValue(other.get()) },
          { QStringLiteral("SourcePoint"), QPointF(105, 25) },
          { QStringLiteral("TargetPoint"), QPointF(350, 45) },
          { QStringLiteral("SourceRect"), QRectF(100, 20, 80, 10) },
          { QStringLiteral("TargetRect"), QRectF(300, 40, 60, 10) } });
    EXPECT_EQ(link->linkType(), 2) << "start of the source to the finish of the target";
    EXPECT_TRUE(link->toTaskLabel()->text().isEmpty()) << "a task without a name";
    EXPECT_TRUE(link->titleLabel()->text().startsWith(QStringLiteral("Start-to-Finish")));

    link->close();
    VLNotificationCenter::defaultCenter().postNotification(
        VLLinkingInfoDidChangeNotification, &host,
        { { QStringLiteral("Predecessor"), QVariant::fromValue(task.get()) },
          { QStringLiteral("SourcePoint"), QPointF(170, 25) },
          { QStringLiteral("SourceRect"), QRectF(100, 20, 80, 10) } });
    EXPECT_EQ(link->linkType(), 2) << "a closed popover ignores the gesture";
}

TEST_F(InfoPopoverTest, DraggingLabelsAreBoldWhereTheyEqualTheTaskBeforeTheGesture)
{
    VLDraggingInfoViewController *dragging = VLDraggingInfoViewController::sharedController();
    // As a gesture does: the task's state before it is kept, then changed.
    task->saveTaskState();
    task->setStartValue(task->start() + VLMinutesPerDay);
    _VLDateData dates {};
    dates.start = task->start();
    dates.finish = task->finish() + VLMinutesPerDay;
    dates.duration = task->duration();
    dragging->showRelativeToTaskInRow(&row, &host, dates);
    EXPECT_TRUE(dragging->isShown());
    EXPECT_FALSE(dragging->startLabel()->font().bold());
    EXPECT_FALSE(dragging->finishLabel()->font().bold());
    EXPECT_TRUE(dragging->durationLabel()->font().bold());
    EXPECT_FALSE(dragging->startLabel()->text().isEmpty());

    // A bar scrolled partly out on the left: the anchor stays in view.
    host.visible.moveLeft(120);
    VLNotificationCenter::defaultCenter().postNotification(
        VLDraggingInfoDidChangeNotification, &host,
        { { QStringLiteral("RowInfo"), VLBarEditingInfo::rowInfoValue(&row) },
          { QStringLiteral("StartDate"), qint64(task->editState().savedStart) },
          { QStringLiteral("FinishDate"), qint64(task->finish() + 60) },
          { QStringLiteral("Duration"), qint64(task->duration() + 60) } });
    EXPECT_TRUE(dragging->startLabel()->font().bold()) << "back at the start it had";
    EXPECT_FALSE(dragging->durationLabel()->font().bold());
    EXPECT_DOUBLE_EQ(host.lastAnchor.x(), 120);
    EXPECT_DOUBLE_EQ(host.lastAnchor.right(), QRectF(98, 18, 84, 15).right());
    task->restoreTaskState();
}

TEST_F(InfoPopoverTest, TrackingLabelsAreBoldWhileTheProgressIsUnchanged)
{
    VLTrackingInfoViewController *tracking = VLTrackingInfoViewController::sharedController();
    task->saveTaskState();
    tracking->showRelativeToTaskInRow(&row, &host);
    EXPECT_TRUE(tracking->percentCompleteLabel()->font().bold());
    task->setPercentComplete(40);
    task->setCompleteThrough(task->start() + 300);
    VLNotificationCenter::defaultCenter().postNotification(
        VLTrackingInfoDidChangeNotification, &host,
        { { QStringLiteral("RowInfo"), VLBarEditingInfo::rowInfoValue(&row) } });
    EXPECT_FALSE(tracking->percentCompleteLabel()->font().bold());
    EXPECT_FALSE(tracking->completeThroughLabel()->font().bold());
    EXPECT_TRUE(tracking->percentCompleteLabel()->text().contains(QStringLiteral("40")));
    task->restoreTaskState();
}

} // namespace
