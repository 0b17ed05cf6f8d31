// The timescale's date-to-position mapping on the Gantt view of the tests'
// own plan: column counts per unit and tile factor, the spreading of working
// time over a day, the extents of date ranges, column look-ups at their
// edges, custom ranges and widths, and a century at the minute scale.

#include "FixturePlan.h"
#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"
#include "VLUndoManager.h"

#include <QtGui/QFont>

#include <gtest/gtest.h>

#include <cmath>

namespace {

VLDateTime timelineTestDate(int year, int month, int day, int hour = 0, int minute = 0)
{
    return makeDate(year, month, day) + hour * 60 + minute;
}

// Records what the chart under the timeline hears.
struct TimelineTestParent : VLTimelineParentView {
    QStringList calls;
    double width = -1;
    void timelineWidthDidChange(double newWidth) override
    {
        width = newWidth;
        calls << QStringLiteral("width");
    }
    void timescaleDidChange() override { calls << QStringLiteral("timescale"); }
    void timelineHeightDidChange() override { calls << QStringLiteral("height"); }
};

// The tests' plan, opened as an imported file is, with the Gantt view's
// timescale configuration and a timeline laid out for it.
class TimelineGeometryTest : public ::testing::Test
{
protected:
    VLPlanDocument document;
    VLProject &project = document.plan();
    VLTimelineClientDisplayConfig *config = nullptr;
    VLTimelineGeometry geometry;
    TimelineTestParent parent;

    void SetUp() override
    {
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(project, fixturePlanXML(), &error))
            << error.failureReason().toStdString();
        document.presentation().setCurrentViewName(VLTaskGanttViewName);
        config = dynamic_cast<VLTimelineClientDisplayConfig *>(document.presentation().currentConfig());
        ASSERT_NE(config, nullptr);
        geometry.setParentView(&parent);
        geometry.setProject(&project);
        ASSERT_EQ(geometry.displayConfig(), config);
    }

    // The bottom tier in the unit, its standard labels, the tile factor.
    void useBottomUnit(qint32 unit, quint64 tile)
    {
        VLTimelineUndoData data = config->getTimelineUndoData();
        data.timelineUnitType = { unit, unit, unit };
        data.timelineDisplayFormat[2] = VLTimelineClientDisplayConfig::standardFormatForTimelineUnitType(unit);
        data.timelineTileFactor = tile;
        config->setTimelineUndoData(data);
    }

    // A laid-out timeline over the range with a known column width: scale 1,
    // and a custom width far above what any label needs.
    void layOut(qint32 unit, quint64 tile, VLDateTime begin, VLDateTime end, double width)
    {
        useBottomUnit(unit, tile);
        geometry.setScaleFactor(1);
        geometry.setTimelineRange(begin, end);
        geometry.setCustomColumnWidth(width);
        ASSERT_LT(geometry.minimumColumnWidth(), width);
        ASSERT_EQ(geometry.columnWidth(), width);
    }

    // The project calendar works 08:00 to 17:00, as the worked cases assume.
    bool calendarWorksEightToFive() const
    {
        const VLCalendar *calendar = project.projectCalendar();
        return calendar && calendar->workingTimeStart() == 8 * 60 && calendar->workingTimeFinish() == 17 * 60;
    }
};

TEST_F(TimelineGeometryTest, BindsToTheGanttViewAndLaysOutItsRange)
{
    EXPECT_TRUE(geometry.isInitialized());
    EXPECT_EQ(geometry.rangeBegin(), config->timelineStartDate());
    EXPECT_EQ(geometry.rangeEnd(), config->timelineFinishDate());
    EXPECT_GT(geometry.columnCount(), 0u);
    EXPECT_EQ(geometry.effectiveColumnCount(), geometry.columnCount());
    EXPECT_EQ(geometry.scaleFactor(), config->scaleFactor());
    // The widest label plus 7 points, at least.
    EXPECT_GE(geometry.minimumColumnWidth(), 8);
    EXPECT_GE(geometry.columnWidth(), geometry.minimumColumnWidth());
    EXPECT_EQ(geometry.rowHeight(), geometry.fontHeight() + 3);
    EXPECT_EQ(geometry.scaledHeaderHeight(), geometry.rowHeight() * config->timelineDisplayType());
    EXPECT_DOUBLE_EQ(geometry.frameWidth(), double(geometry.columnCount()) * geometry.columnWidth());
    // The chart under it took its width, then heard of the new columns.
    ASSERT_GE(parent.calls.size(), 2);
    EXPECT_EQ(parent.calls.last(), QStringLiteral("timescale"));
    EXPECT_EQ(parent.width, geometry.frameWidth());

    // The plan lies inside the timeline.
    const QRectF plan = geometry.projectRangeRect();
    EXPECT_GT(plan.width(), 1);
    EXPECT_GE(plan.left(), -0.5);
    EXPECT_LE(plan.right(), geometry.frameWidth() + 0.5);

    // A view without a timescale leaves the timeline without configuration.
    document.presentation().setCurrentViewName(VLTaskSheetViewName);
    geometry.setProject(&project);
    EXPECT_EQ(geometry.displayConfig(), nullptr);
}

TEST_F(TimelineGeometryTest, CountsWholeColumnsOfTheBottomUnitPerTileFactor)
{
    struct Case {
        const char *name;
        qint32 unit;
        quint64 tile;
        VLDateTime begin;
        VLDateTime end;
        quint64 columns;
    };
    const VLDateTime monday = timelineTestDate(2003, 1, 6);
    const Case cases[] = {
        { "nine weeks, two a column", VLTimeUnitWeek, 2, monday, monday + 9 * VLMinutesPerWeek, 4 },
        { "a day of minutes, fifteen a column", VLTimeUnitMinute, 15, monday, monday + VLMinutesPerDay, 96 },
        { "a day of hours", VLTimeUnitHour, 1, monday, monday + VLMinutesPerDay, 24 },
        { "35 days and a half", VLTimeUnitDay, 1, monday, monday + 35 * VLMinutesPerDay + 720, 35 },
        { "a quarter of months", VLTimeUnitMonth, 1, timelineTestDate(2003, 1, 1), timelineTestDate(2003, 4, 1), 3 },
        { "two years of quarters, three a column", VLTimeUnitQuarter, 3, timelineTestDate(2003, 1, 1),
            timelineTestDate(2005, 1, 1), 2 },
        { "ten years", VLTimeUnitYear, 1, timelineTestDate(2000, 1, 1), timelineTestDate(2010, 1, 1), 10 },
        // A damaged tile factor of 0 counts as 1 instead of dividing by zero.
        { "tile factor 0", VLTimeUnitDay, 0, monday, monday + 10 * VLMinutesPerDay, 10 },
        { "a range ending before it begins", VLTimeUnitDay, 1, monday, monday - VLMinutesPerWeek, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useBottomUnit(c.unit, c.tile);
        geometry.setTimelineRange(c.begin, c.end);
        EXPECT_EQ(geometry.columnCount(), c.columns);
        EXPECT_EQ(geometry.frameWidth(), std::max(double(c.columns) * geometry.columnWidth(), geometry.visibleWidth()));
        EXPECT_GT(geometry.unitWidth(), 0);
        EXPECT_TRUE(std::isfinite(geometry.physicalUnitWidth()));
        EXPECT_GE(geometry.minutesPerColumn(), 1);
        // A column stands for exactly one column's width of elapsed minutes
        // for the units of fixed length.
        if (c.unit >= qint32(VLTimeUnitWeek)) {
            const double minutes[] = { 0, 0, 0, 10080, 1440, 60, 1 };
            EXPECT_NEAR(geometry.unitWidth() * minutes[c.unit] * double(std::max<quint64>(c.tile, 1)),
                geometry.columnWidth(), 1e-9);
        }
    }
}

TEST_F(TimelineGeometryTest, SpreadsTheWorkingDayOverTheDaysWidth)
{
    if (!calendarWorksEightToFive())
        GTEST_SKIP() << "the plan's calendar does not work 08:00-17:00";
    const VLDateTime begin = timelineTestDate(2003, 1, 6);
    layOut(VLTimeUnitDay, 1, begin, begin + 14 * VLMinutesPerDay, 108);
    const VLDateTime day = begin + 2 * VLMinutesPerDay;
    const double dayX = 216;
    EXPECT_DOUBLE_EQ(geometry.unitWidth(), 108.0 / 1440);
    EXPECT_DOUBLE_EQ(geometry.physicalUnitWidth(), 108.0 / 540);
    EXPECT_EQ(geometry.posForDate(day), dayX);
    // Nothing of the night before the working start.
    EXPECT_EQ(geometry.posForDate(day + 6 * 60), dayX);
    EXPECT_EQ(geometry.posForDate(day + 8 * 60), dayX);
    // Noon is 4 of the 9 working hours into the day.
    EXPECT_EQ(geometry.posForDate(day + 12 * 60), dayX + 108 * 4 / 9);
    // The working finish is the day's end; a later time lies past it.
    EXPECT_EQ(geometry.posForDate(day + 17 * 60), dayX + 108);
    EXPECT_GT(geometry.posForDate(day + 18 * 60), geometry.posForDate(day + VLMinutesPerDay));
    EXPECT_EQ(geometry.minutesPerColumn(), 540);

    // Two days a column: each day takes half a column.
    useBottomUnit(VLTimeUnitDay, 2);
    geometry.rebuildColumns();
    EXPECT_EQ(geometry.columnCount(), 7u);
    EXPECT_EQ(geometry.posForDate(day + 12 * 60), 108 + 54 * 4 / 9);
    EXPECT_EQ(geometry.minutesPerColumn(), 1080);
}

TEST_F(TimelineGeometryTest, RangeExtentsOnADayScale)
{
    if (!calendarWorksEightToFive())
        GTEST_SKIP() << "the plan's calendar does not work 08:00-17:00";
    const VLDateTime begin = timelineTestDate(2003, 1, 6);
    layOut(VLTimeUnitDay, 1, begin, begin + 14 * VLMinutesPerDay, 108);
    const VLDateTime d = begin + 2 * VLMinutesPerDay; // at x 216
    const VLDateTime next = d + VLMinutesPerDay; // at x 324
    struct Case {
        const char *name;
        VLDateTime start;
        VLDateTime finish;
        double x;
        double width;
    };
    const Case cases[] = {
        { "a moment at noon", d + 720, d + 720, 264, 1 },
        { "a moment after work ends at the working finish", d + 1080, d + 1080, 324, 1 },
        { "one working day", d + 480, d + 1020, 216, 107 },
        { "a day and a half", d + 480, next + 720, 216, 155 },
        { "up to midnight ends where the next day begins", d + 480, next, 216, 107 },
        { "a range after work ends is a sliver left of the day's end", d + 1080, d + 1140, 322, 1 },
        { "a finish before its start", next + 480, d + 480, 324, 1 },
        // A finish before the next day's working start ends where that day
        // begins (as posForDate places it), not inside the day before.
        { "a finish in the night", d + 480, next + 180, 216, 107 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF rect = geometry.rectForStart(c.start, c.finish);
        EXPECT_EQ(rect.x(), c.x);
        EXPECT_EQ(rect.width(), c.width);
        EXPECT_EQ(rect.y(), 0);
        EXPECT_EQ(rect.height(), 0);
    }
}

TEST_F(TimelineGeometryTest, RangeExtentsOnWeekAndHourScales)
{
    if (!calendarWorksEightToFive())
        GTEST_SKIP() << "the plan's calendar does not work 08:00-17:00";
    const VLDateTime begin = timelineTestDate(2003, 1, 6);
    const VLDateTime d = begin + 2 * VLMinutesPerDay;
    // A week of 140 points: 20 a day.
    layOut(VLTimeUnitWeek, 1, begin, begin + 6 * VLMinutesPerWeek, 140);
    // A working day fills its day; a finish at midnight includes its day on
    // scales coarser than days.
    EXPECT_EQ(geometry.rectForStart(d + 480, d + 1020), QRectF(40, 0, 19, 0));
    EXPECT_EQ(geometry.rectForStart(d + 480, d + VLMinutesPerDay), QRectF(40, 0, 39, 0));
    // Ending at noon leaves the afternoon's 5 working hours out.
    EXPECT_EQ(geometry.rectForStart(d + 480, d + 720), QRectF(40, 0, 19 - std::floor(140.0 / 540 / 7 * 300), 0));

    // An hour of 120 points: 2 a minute, no working-time spreading.
    layOut(VLTimeUnitHour, 1, begin, begin + VLMinutesPerDay, 120);
    EXPECT_EQ(geometry.rectForStart(begin + 90, begin + 90), QRectF(180, 0, 1, 0));
    EXPECT_EQ(geometry.rectForStart(begin + 90, begin + 150), QRectF(180, 0, 119, 0));
    EXPECT_EQ(geometry.posForDate(begin + 23 * 60), 23 * 120);
}

TEST_F(TimelineGeometryTest, ColumnsAtTheirEdgesAndDatesRoundTrip)
{
    const VLDateTime begin = timelineTestDate(2003, 1, 6);
    layOut(VLTimeUnitDay, 2, begin, begin + 28 * VLMinutesPerDay, 50);
    ASSERT_EQ(geometry.columnCount(), 14u);
    struct Case {
        double x;
        quint64 column;
    };
    const Case points[] = { { -0.001, VLTimelineGeometry::noColumn }, { -50, VLTimelineGeometry::noColumn },
        { std::nan(""), VLTimelineGeometry::noColumn }, { 0, 0 }, { 49.999, 0 }, { 50, 1 }, { 699.5, 13 } };
    for (const Case &c : points)
        EXPECT_EQ(geometry.columnAtPoint(c.x), c.column) << "x " << c.x;
    EXPECT_EQ(geometry.columnForDate(begin - VLMinutesPerWeek), 0u);
    EXPECT_EQ(geometry.columnForDate(begin), 0u);
    EXPECT_EQ(geometry.columnForDate(begin + 2 * VLMinutesPerDay), 1u);
    EXPECT_EQ(geometry.dateForColumn(VLTimelineGeometry::noColumn), nullDate);
    EXPECT_EQ(geometry.dateAtPos(-1), nullDate);

    // The bottom tier's cell of a column lies in the header's last row.
    const QRectF cell = geometry.rectForColumn(3);
    EXPECT_EQ(cell.x(), 150);
    EXPECT_EQ(cell.width(), 50);
    EXPECT_EQ(cell.height(), std::trunc(geometry.rowHeight()));
    EXPECT_EQ(cell.bottom(), geometry.scaledHeaderHeight());

    // Every unit: a column's first date lies at the column's left edge
    // (within a few days for the units of uneven length), and the date at
    // any point of a column is the column's first date.
    for (qint32 unit = VLTimeUnitYear; unit <= qint32(VLTimeUnitMinute); ++unit) {
        SCOPED_TRACE(unit);
        const VLDateTime from = timelineTestDate(2003, 1, 1);
        layOut(unit, 1, from, addTimeUnits(from, 40, quint64(unit)), 90);
        ASSERT_EQ(geometry.columnCount(), 40u);
        const double tolerance = unit <= qint32(VLTimeUnitMonth) ? 9 : 0;
        for (quint64 column = 0; column < 40; ++column) {
            const VLDateTime date = geometry.dateForColumn(column);
            EXPECT_EQ(date, addTimeUnits(from, qint64(column), quint64(unit)));
            EXPECT_NEAR(geometry.posForDate(date), double(column) * 90, tolerance) << "column " << column;
            EXPECT_EQ(geometry.dateAtPos(double(column) * 90 + 45), date);
            if (unit >= qint32(VLTimeUnitWeek)) {
                EXPECT_EQ(geometry.dateAtPos(geometry.posForDate(date)), date);
            }
        }
    }
}

TEST_F(TimelineGeometryTest, ACenturyOfMinutesNeitherOverflowsNorLosesAMinute)
{
    const VLDateTime begin = timelineTestDate(2000, 1, 1);
    const VLDateTime end = timelineTestDate(2100, 1, 1);
    layOut(VLTimeUnitMinute, 1, begin, end, 24);
    const quint64 minutes = quint64(end - begin);
    ASSERT_EQ(geometry.columnCount(), minutes);
    // Far beyond what a widget or an image may be.
    EXPECT_EQ(geometry.frameWidth(), double(minutes) * 24);
    EXPECT_GT(geometry.frameWidth(), 1e9);
    const VLDateTime last = end - 1;
    EXPECT_EQ(geometry.posForDate(last), double(minutes - 1) * 24);
    EXPECT_EQ(geometry.columnAtPoint(geometry.frameWidth() - 1), minutes - 1);
    EXPECT_EQ(geometry.dateAtPos(geometry.frameWidth() - 1), last);
    EXPECT_EQ(geometry.columnForDate(last), minutes - 1);
    EXPECT_EQ(geometry.rectForColumn(minutes - 1).x(), double(minutes - 1) * 24);
    EXPECT_EQ(geometry.rectForStart(last - 60, last), QRectF(double(minutes - 61) * 24, 0, 60 * 24 - 1, 0));
    // A column far past the range still has its date.
    EXPECT_EQ(geometry.dateForColumn(2 * minutes), end + qint64(minutes));
}

TEST_F(TimelineGeometryTest, CustomWidthsAndScaleFollowTheMinimum)
{
    const VLDateTime begin = timelineTestDate(2003, 1, 6);
    useBottomUnit(VLTimeUnitDay, 1);
    geometry.setScaleFactor(1);
    geometry.setTimelineRange(begin, begin + 10 * VLMinutesPerDay);
    const double minimum = geometry.minimumColumnWidth();
    ASSERT_EQ(geometry.columnWidth(), minimum);

    parent.calls.clear();
    geometry.setCustomColumnWidth(minimum + 20.7);
    EXPECT_EQ(geometry.customColumnWidth(), std::floor(minimum + 20.7));
    EXPECT_EQ(geometry.columnWidth(), std::floor(minimum + 20.7));
    EXPECT_DOUBLE_EQ(geometry.unitWidth(), geometry.columnWidth() / 1440);
    EXPECT_EQ(parent.calls, QStringList({ QStringLiteral("width"), QStringLiteral("timescale") }));
    EXPECT_EQ(parent.width, 10 * geometry.columnWidth());

    // A width below the minimum is not taken; the minimum itself is automatic.
    geometry.setCustomColumnWidth(minimum - 3);
    EXPECT_EQ(geometry.columnWidth(), minimum);
    geometry.setScaledCustomColumnWidth(minimum + 10);
    EXPECT_EQ(geometry.columnWidth(), minimum + 10);
    geometry.setScaledCustomColumnWidth(minimum);
    EXPECT_EQ(geometry.customColumnWidth(), 0);
    EXPECT_EQ(geometry.scaledCustomColumnWidth(), 0);

    // A magnified view scales the custom width and the labels.
    geometry.setCustomColumnWidth(200);
    geometry.setScaleFactor(1.5);
    EXPECT_EQ(geometry.scaledCustomColumnWidth(), 300);
    EXPECT_EQ(geometry.columnWidth(), std::max(300.0, geometry.minimumColumnWidth()));
    EXPECT_GT(geometry.minimumColumnWidth(), minimum);

    // A wide window: the canvas is never narrower than what is visible.
    EXPECT_TRUE(geometry.visibleWidthDidChange(100000));
    EXPECT_EQ(geometry.frameWidth(), 100000);
    EXPECT_EQ(parent.width, 100000);
    EXPECT_FALSE(geometry.visibleWidthDidChange(100000));
    EXPECT_TRUE(geometry.visibleWidthDidChange(10));
    EXPECT_EQ(geometry.frameWidth(), 10 * geometry.columnWidth());
}

TEST_F(TimelineGeometryTest, HeaderHeightFollowsTiersAndHeaderFont)
{
    geometry.setScaleFactor(1.5);
    ASSERT_EQ(config->timelineDisplayType(), 3);
    const double unscaledRow = geometry.headerHeight() / 3;
    const double scaledRow = geometry.scaledHeaderHeight() / 3;
    EXPECT_GT(scaledRow, unscaledRow);
    EXPECT_EQ(geometry.rowHeight(), scaledRow);

    const quint64 columns = geometry.columnCount();
    parent.calls.clear();
    config->setTimelineDisplayType(1);
    geometry.timelineFormatDidChange(QStringLiteral("TimelineDisplayType"));
    EXPECT_EQ(geometry.headerHeight(), unscaledRow);
    EXPECT_EQ(geometry.scaledHeaderHeight(), scaledRow);
    EXPECT_EQ(geometry.frameHeight(), scaledRow);
    // Only the height changed.
    EXPECT_EQ(parent.calls, QStringList({ QStringLiteral("height") }));
    EXPECT_EQ(geometry.columnCount(), columns);

    // Any other change of the format lays the columns out again.
    parent.calls.clear();
    config->setTimelineTileFactor(2);
    geometry.timelineFormatDidChange(QStringLiteral("TimelineTileFactor"));
    EXPECT_EQ(geometry.tileFactor(), 2u);
    EXPECT_TRUE(parent.calls.contains(QStringLiteral("timescale")));
    EXPECT_FALSE(parent.calls.contains(QStringLiteral("height")));

    // A larger header font makes taller rows and wider columns.
    const auto headerStyle = document.presentation().styleManager()->standardStyleWithName(VLHeaderStyleTypeKey);
    ASSERT_TRUE(headerStyle && headerStyle->cellStyle());
    QFont font = headerStyle->cellStyle()->font().value_or(QFont());
    const double minimum = geometry.minimumColumnWidth();
    font.setPointSizeF(font.pointSizeF() * 2);
    headerStyle->cellStyle()->setFont(font);
    parent.calls.clear();
    geometry.headerStyleDidChange();
    EXPECT_GT(geometry.headerHeight(), unscaledRow);
    EXPECT_GT(geometry.minimumColumnWidth(), minimum);
    EXPECT_TRUE(parent.calls.contains(QStringLiteral("height")));
}

TEST_F(TimelineGeometryTest, ACustomRangeCountsItsFinishColumn)
{
    useBottomUnit(VLTimeUnitDay, 1);
    geometry.updateTimelineRange();
    EXPECT_FALSE(geometry.isCustomRangeActive());
    EXPECT_EQ(geometry.customRangeColumnCount(), geometry.columnCount());
    const QRectF strip(0, 5, 80, 30);
    EXPECT_EQ(geometry.customRangeRectForRect(strip), strip);

    const VLDateTime start = timelineTestDate(2003, 1, 13);
    const VLDateTime finish = timelineTestDate(2003, 1, 24);
    config->setTimelineRangeFromDate(start, finish);
    geometry.updateTimelineRange();
    ASSERT_TRUE(geometry.isCustomRangeActive());
    EXPECT_EQ(geometry.rangeBegin(), start);
    // Twelve days, the finish's day the last column.
    EXPECT_EQ(geometry.columnCount(), 12u);
    EXPECT_EQ(geometry.customRangeColumnCount(), 12u);
    const QRectF custom = geometry.customRangeRectForRect(strip);
    EXPECT_EQ(custom.x(), 0);
    EXPECT_EQ(custom.width(), 12 * geometry.columnWidth());
    EXPECT_EQ(custom.y(), 5);
    EXPECT_EQ(custom.height(), 30);
}

TEST(TimelineGeometryWithoutPlan, AnswersFromItsFields)
{
    VLTimelineGeometry geometry;
    EXPECT_EQ(geometry.columnWidth(), 16);
    EXPECT_EQ(geometry.rangeBegin(), today());
    geometry.rebuildColumns();
    EXPECT_FALSE(geometry.isInitialized());
    EXPECT_EQ(geometry.columnCount(), 0u);
    EXPECT_EQ(geometry.dateForColumn(0), nullDate);
    EXPECT_EQ(geometry.minutesPerColumn(), 0);
    EXPECT_EQ(geometry.columnAtPoint(40), 2u);
    EXPECT_TRUE(geometry.projectRangeRect().isNull());
    EXPECT_FALSE(geometry.isCustomRangeActive());
}

} // namespace
