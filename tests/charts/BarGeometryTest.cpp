// Where the Gantt chart puts things, on the Gantt view of the tests' own
// plan: bar rectangles in their rows (margins, odd heights at any scale,
// milestones), deadline squares, progress and baseline rectangles, rolled-up
// children in a collapsed summary's row, link frames and the band search
// over them, the context button, the default row height beside the chart,
// the date at a position, the shift of a task's rectangles, and the outline
// of the selected rows.

#include "FixturePlan.h"
#include "VLBarGeometry.h"
#include "VLBarStyle.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLLink.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTaskSection.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"

#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BarGeometryTest : public ::testing::Test
{
protected:
    VLPlanDocument document;
    VLProject &project = document.plan();
    VLTimelineClientDisplayConfig *config = nullptr;
    VLTimelineGeometry timeline;

    void SetUp() override
    {
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(project, fixturePlanXML(), &error))
            << error.failureReason().toStdString();
        document.presentation().setCurrentViewName(VLTaskGanttViewName);
        config = dynamic_cast<VLTimelineClientDisplayConfig *>(document.presentation().currentConfig());
        ASSERT_NE(config, nullptr);
        timeline.setProject(&project);
        ASSERT_TRUE(timeline.columnWidth() > 0);
    }

    VLTask *taskNamed(const QString &name) const
    {
        for (const auto &task : project.tasks()) {
            if (task->name() == name)
                return task.get();
        }
        return nullptr;
    }

    std::shared_ptr<VLBarStyle> normalBarStyle() const
    {
        VLStyleManager *manager = document.presentation().styleManager();
        const auto style = std::dynamic_pointer_cast<VLStyle>(manager->standardStyleWithName(VLTaskTypeNormalKey));
        return style ? style->barStyle() : nullptr;
    }

    void useBottomUnit(qint32 unit, quint64 tile)
    {
        VLTimelineUndoData data = config->getTimelineUndoData();
        data.timelineUnitType = { unit, unit, unit };
        data.timelineDisplayFormat[2] = VLTimelineClientDisplayConfig::standardFormatForTimelineUnitType(unit);
        data.timelineTileFactor = tile;
        config->setTimelineUndoData(data);
        timeline.rebuildColumns();
    }
};

TEST_F(BarGeometryTest, PlacesBarsInTheirRowsWithOddHeightsAtEveryScale)
{
    const auto style = normalBarStyle();
    ASSERT_TRUE(style);
    const double barLine = style->heightForLine(2);
    ASSERT_EQ(qint64(barLine) % 2, 1) << "bar lines are odd at scale 1";
    const VLDateTime start = makeDate(2003, 1, 7) + 8 * 60;
    const VLDateTime finish = makeDate(2003, 1, 9) + 17 * 60;
    const QRectF row(0, 100, 5000, 30);

    struct Case {
        const char *name;
        VLDateTime finish;
        bool styled;
        double scale;
        double expectedHeight; // 0: the row less the margins
    };
    const Case cases[] = {
        { "no style: the row less 3 points above and below", finish, false, 1, 0 },
        { "style at scale 1: its odd bar line", finish, true, 1, barLine },
        { "style at scale 2: an even height grows by one", finish, true, 2, 2 * barLine + 1 },
        { "milestone: one point wide", start, true, 1, barLine },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLBarGeometry bars(project, config->name(), timeline, c.scale);
        const QRectF bar = bars.barRectForStart(start, c.finish, row, c.styled ? style.get() : nullptr);
        const QRectF span = timeline.rectForStart(start, c.finish);
        EXPECT_DOUBLE_EQ(bar.x(), span.x());
        EXPECT_DOUBLE_EQ(bar.width(), span.width());
        if (c.finish == start) {
            EXPECT_DOUBLE_EQ(bar.width(), 1);
            EXPECT_DOUBLE_EQ(bar.x(), timeline.posForDate(start));
        }
        if (!c.styled) {
            EXPECT_DOUBLE_EQ(bar.y(), 103);
            EXPECT_DOUBLE_EQ(bar.height(), 24);
        } else {
            EXPECT_DOUBLE_EQ(bar.y(), 103 + std::floor(style->heightForLine(1) * c.scale));
            EXPECT_DOUBLE_EQ(bar.height(), c.expectedHeight);
            EXPECT_EQ(qint64(bar.height()) % 2, 1);
        }
    }
}

TEST_F(BarGeometryTest, DeadlinesAreSquaresAsHighAsTheBarCentredOnTheDate)
{
    VLBarGeometry bars(project, config->name(), timeline, 1);
    const QRectF bar(40, 103, 200, 9);
    EXPECT_TRUE(bars.deadlineRectForDate(nullDate, bar).isNull());
    const VLDateTime deadline = makeDate(2003, 1, 10) + 12 * 60;
    const QRectF square = bars.deadlineRectForDate(deadline, bar);
    EXPECT_DOUBLE_EQ(square.width(), 9);
    EXPECT_DOUBLE_EQ(square.height(), 9);
    EXPECT_DOUBLE_EQ(square.y(), 103);
    EXPECT_DOUBLE_EQ(square.x(), timeline.posForDate(deadline) - 5); // round(4.5) away from zero
}

TEST_F(BarGeometryTest, ATaskWithoutProgressOrBaselineGetsZeroWidthProgressAndNoBaseline)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 1a"));
    ASSERT_NE(task, nullptr);
    ASSERT_LE(task->actualDuration(), 0);
    VLBarGeometry bars(project, config->name(), timeline, 1);
    const auto style = normalBarStyle();
    const double needed = bars.placeRow(*task, QRectF(0, 40, 3000, 25), style.get(), config);
    const VLTaskBarRects &state = bars.rectsOf(task);
    EXPECT_EQ(state.rowRect, QRectF(0, 40, 3000, 25));
    EXPECT_DOUBLE_EQ(needed, state.barRect.height() + 6);
    EXPECT_DOUBLE_EQ(state.progressRect.width(), 0);
    EXPECT_DOUBLE_EQ(state.progressRect.x(), state.barRect.x());
    EXPECT_TRUE(state.baseRect.isNull());
    EXPECT_TRUE(state.deadlineRect.isNull());
    // The hover area holds the bar.
    EXPECT_TRUE(state.trackingRect.contains(state.barRect.center()));
    for (const QRectF &section : state.taskSectionRects)
        EXPECT_DOUBLE_EQ(section.y(), state.barRect.y());

    // Half done: the progress reaches to complete-through.
    task->setActualDurationValue(task->duration() / 2);
    task->setPercentComplete(50);
    bars.placeRow(*task, QRectF(0, 40, 3000, 25), style.get(), config);
    if (isDate(task->completeThrough()) && task->completeThrough() > task->start()) {
        EXPECT_GT(bars.rectsOf(task).progressRect.width(), 0);
        EXPECT_LE(bars.rectsOf(task).progressRect.right(), bars.rectsOf(task).barRect.right());
    }
}

TEST_F(BarGeometryTest, ACollapsedSummaryRollsItsChildrenIntoItsRow)
{
    VLTask *summary = taskNamed(QStringLiteral("Task Relationships"));
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(summary->summary());
    summary->setIsExpanded(false);
    summary->setDrawRollup(true);
    for (const auto &child : summary->childTasks())
        child->setDrawRollup(true);
    if (summary->rollupTasks().isEmpty())
        GTEST_SKIP() << "the plan keeps no roll-up list for the summary";
    VLBarGeometry bars(project, config->name(), timeline, 1);
    const auto style = normalBarStyle();
    const double needed = bars.placeRow(*summary, QRectF(0, 200, 3000, 40), style.get(), config);
    ASSERT_TRUE(VLBarGeometry::drawsRollups(*summary));
    for (const auto &child : summary->childTasks()) {
        SCOPED_TRACE(child->name().toStdString());
        EXPECT_EQ(bars.rectsOf(child.get()).rowRect, QRectF(0, 200, 3000, needed));
        EXPECT_GE(bars.rectsOf(child.get()).barRect.y(), 200);
        EXPECT_LE(bars.rectsOf(child.get()).barRect.bottom(), 200 + needed);
    }
}

TEST_F(BarGeometryTest, LinkFramesSpanBothBarsAndTheBandFindsLinksCrossingIt)
{
    EXPECT_EQ(VLBarGeometry::linkFrame(QRectF(100, 50, 40, 9), QRectF(160, 80, 30, 9)), QRectF(80, 50, 130, 39));

    // Links between rows; the long one crosses the band without starting in it.
    std::vector<VLLink *> links;
    for (const auto &link : project.links())
        links.push_back(link.get());
    ASSERT_GE(links.size(), 3u);
    VLLinkBand band;
    band.assign({ { links[0], 500, 530 }, { links[1], 0, 2000 }, { links[2], 40, 70 } });
    EXPECT_EQ(band.entries().front().top, 0);
    EXPECT_EQ(band.linksBetween(1000, 1100), std::vector<VLLink *>({ links[1] }));
    EXPECT_EQ(band.linksBetween(60, 510), std::vector<VLLink *>({ links[1], links[2], links[0] }));
    EXPECT_TRUE(band.linksBetween(3000, 3100).empty());

    // Frames ordered by their tops; equal tops keep their order.
    VLBarGeometry bars(project, config->name(), timeline, 1);
    bars.layout().positions().place(links[0]).frame = QRectF(0, 90, 10, 10);
    bars.layout().positions().place(links[1]).frame = QRectF(0, 10, 10, 10);
    bars.layout().positions().place(links[2]).frame = QRectF(0, 90, 10, 10);
    std::vector<VLLink *> sorted { links[0], links[1], links[2] };
    bars.sortLinksByFrameTop(sorted);
    EXPECT_EQ(sorted, std::vector<VLLink *>({ links[1], links[0], links[2] }));
}

TEST_F(BarGeometryTest, RowsOfTasksAnswerOnlyForTheTaskWrittenWhateverItsId)
{
    const QList<std::shared_ptr<VLTask>> tasks = project.tasks();
    ASSERT_GE(tasks.size(), 4);
    VLTask *first = tasks[1].get();
    VLTask *second = tasks[2].get();
    VLTask *third = tasks[3].get();
    const qint64 firstId = first->taskId();
    const qint64 secondId = second->taskId();
    const auto restoreIds = qScopeGuard([&] {
        first->setTaskId(firstId);
        second->setTaskId(secondId);
    });

    VLTaskRows rows;
    rows.reset(tasks.size());
    // In range, then a task whose ID another task holds (as in the middle of
    // a renumbering), then one whose ID lies beyond the slots.
    rows.insert(first, 7);
    second->setTaskId(firstId);
    rows.insert(second, 8);
    first->setTaskId(tasks.size() + 50);
    rows.insert(first, 9);
    EXPECT_EQ(rows.rowOf(second), 8);
    EXPECT_EQ(rows.rowOf(first), 9);
    EXPECT_EQ(rows.rowOf(third), VLTaskRows::notFound);
    EXPECT_EQ(rows.rowOf(nullptr), VLTaskRows::notFound);
    // A task written again keeps its last row.
    rows.insert(second, 3);
    EXPECT_EQ(rows.rowOf(second), 3);

    // Nothing of the layout before a reset answers after it.
    rows.reset(tasks.size());
    for (VLTask *task : { first, second, third })
        EXPECT_EQ(rows.rowOf(task), VLTaskRows::notFound);
    rows.insert(third, 0);
    EXPECT_EQ(rows.rowOf(third), 0);
    rows.reset(0);
    EXPECT_EQ(rows.rowOf(third), VLTaskRows::notFound);
}

TEST_F(BarGeometryTest, ContextButtonAndDefaultRowHeights)
{
    EXPECT_EQ(VLBarGeometry::contextButtonRect(QRectF(10, 20, 100, 15)), QRectF(113.5, 21.5, 14, 12));
    struct Case {
        double line;
        double scale;
        double expected;
    };
    for (const Case &c : { Case { 15.3, 1, 21 }, Case { 16.2, 1, 23 }, Case { 9, 1.5, 19 }, Case { 9, 2, 25 } }) {
        SCOPED_TRACE(c.line);
        EXPECT_DOUBLE_EQ(VLBarGeometry::scaledDefaultRowHeight(c.line, c.scale), c.expected);
    }
}

TEST_F(BarGeometryTest, DateAtAPositionFollowsTheColumnsUnit)
{
    const VLCalendar *calendar = project.projectCalendar();
    ASSERT_NE(calendar, nullptr);
    const qint64 workStart = calendar->workingTimeStart();
    const qint64 dayWork = calendar->workingTimeFinish() - workStart;
    ASSERT_GT(dayWork, 0);

    // Days: the working day spread over the column.
    useBottomUnit(VLTimeUnitDay, 1);
    VLBarGeometry bars(project, config->name(), timeline, 1);
    const double w = timeline.columnWidth();
    const VLDateTime day = timeline.dateForColumn(3);
    EXPECT_EQ(bars.dateTimeForPos(3 * w), day + workStart);
    EXPECT_EQ(bars.dateTimeForPos(3 * w + w / 2), day + workStart + dayWork / 2);

    // Two days a column: the second half is the second day, not its night.
    useBottomUnit(VLTimeUnitDay, 2);
    const VLDateTime noonOfSecondDay = timeline.dateForColumn(2) + VLMinutesPerDay + 12 * 60;
    const VLDateTime back = bars.dateTimeForPos(timeline.posForDate(noonOfSecondDay));
    // Within what one point stands for, not a night away.
    const double minutesPerPoint = double(dayWork) / (timeline.columnWidth() / 2);
    EXPECT_LE(double(std::abs(back - noonOfSecondDay)), std::ceil(minutesPerPoint) + 1);

    // Weeks: every position of a column is its first date.
    useBottomUnit(VLTimeUnitWeek, 1);
    const double weekWidth = timeline.columnWidth();
    EXPECT_EQ(bars.dateTimeForPos(2 * weekWidth + weekWidth * 0.7), timeline.dateForColumn(2));
}

TEST_F(BarGeometryTest, ShiftingMovesEveryRectangleButAbsentOnes)
{
    VLTask *task = taskNamed(QStringLiteral("Related Task 1b"));
    ASSERT_NE(task, nullptr);
    VLBarGeometry bars(project, config->name(), timeline, 1);
    bars.placeRow(*task, QRectF(0, 60, 3000, 25), normalBarStyle().get(), config);
    const VLTaskBarRects before = bars.rectsOf(task);
    ASSERT_TRUE(before.deadlineRect.isNull());
    bars.shiftTaskRects(*task, 17);
    const VLTaskBarRects &after = bars.rectsOf(task);
    EXPECT_EQ(after.rowRect, before.rowRect.translated(0, 17));
    EXPECT_EQ(after.barRect, before.barRect.translated(0, 17));
    EXPECT_EQ(after.trackingRect, before.trackingRect.translated(0, 17));
    EXPECT_EQ(after.displayRect, before.displayRect.translated(0, 17));
    EXPECT_TRUE(after.deadlineRect.isNull());
    EXPECT_EQ(after.insideTextRect.isNull(), before.insideTextRect.isNull());
    EXPECT_EQ(after.taskSectionRects.size(), before.taskSectionRects.size());
    for (const QRectF &section : after.taskSectionRects)
        EXPECT_DOUBLE_EQ(section.y(), after.barRect.y());
}

TEST_F(BarGeometryTest, SelectionOutlineHasALineAboveAndBelowEveryBlock)
{
    const auto rowRect = [](qint64 row) { return QRectF(0, double(row) * 20, 100, 19); };
    const auto linesOf = [](const QPainterPath &path) {
        QList<double> ys;
        for (int i = 0; i < path.elementCount(); i += 2)
            ys.append(path.elementAt(i).y);
        return ys;
    };
    // Rows 0-1 and 4: the first block's top is a point lower.
    EXPECT_EQ(linesOf(VLBarGeometry::selectionPath({ 0, 1, 4 }, 0, 100, rowRect, QRectF())),
        QList<double>({ 1, 40, 80, 100 }));
    // One row: the table's selected rectangle gives both lines.
    EXPECT_EQ(linesOf(VLBarGeometry::selectionPath({ 3 }, 0, 100, rowRect, QRectF(0, 60, 100, 20))),
        QList<double>({ 60, 80 }));
    EXPECT_TRUE(VLBarGeometry::selectionPath({}, 0, 100, rowRect, QRectF()).isEmpty());
}

} // namespace
