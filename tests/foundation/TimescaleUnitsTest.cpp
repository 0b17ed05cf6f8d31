#include "VLCommons.h"
#include "TestDates.h"

#include <gtest/gtest.h>

namespace
{


struct UnitCase {
    const char *name;
    quint64 unit;
    qint64 firstWeekday;
    VLDateTime expected;
};

// Friday 15 May 2026, 14:00.
const VLDateTime kFriday = at(2026, 5, 15, 14, 0);

TEST(TimescaleUnits, BeginOfTimeUnit)
{
    const UnitCase cases[] = {
        { "year", VLTimeUnitYear, 1, at(2026, 1, 1) },
        { "quarter", VLTimeUnitQuarter, 1, at(2026, 4, 1) },
        { "month", VLTimeUnitMonth, 1, at(2026, 5, 1) },
        { "week from Monday", VLTimeUnitWeek, 1, at(2026, 5, 11) },
        { "week from Sunday", VLTimeUnitWeek, 0, at(2026, 5, 10) },
        { "week from Friday", VLTimeUnitWeek, 5, at(2026, 5, 15) },
        { "day", VLTimeUnitDay, 1, at(2026, 5, 15) },
        { "hour", VLTimeUnitHour, 1, at(2026, 5, 15, 14) },
        { "minute", VLTimeUnitMinute, 1, kFriday },
        { "beyond the units", 9, 1, at(2026, 5, 15) },
    };
    for (const UnitCase &c : cases)
        EXPECT_EQ(beginOfTimeUnit(kFriday, c.unit, c.firstWeekday), c.expected) << c.name;
    EXPECT_EQ(beginOfTimeUnit(at(2026, 5, 15, 23, 59), VLTimeUnitDay, 1), at(2026, 5, 15));
    EXPECT_EQ(beginOfTimeUnit(at(2026, 5, 15, 14, 59), VLTimeUnitHour, 1), at(2026, 5, 15, 14));
    EXPECT_EQ(beginOfTimeUnit(nullDate, VLTimeUnitMonth, 1), nullDate);
}

TEST(TimescaleUnits, EndOfTimeUnit)
{
    const UnitCase cases[] = {
        { "year", VLTimeUnitYear, 1, at(2026, 12, 31) },
        { "quarter", VLTimeUnitQuarter, 1, at(2026, 6, 30) },
        { "month", VLTimeUnitMonth, 1, at(2026, 5, 31) },
        { "week from Monday", VLTimeUnitWeek, 1, at(2026, 5, 18) },
        { "week from Sunday", VLTimeUnitWeek, 0, at(2026, 5, 17) },
        { "day", VLTimeUnitDay, 1, at(2026, 5, 16) },
        { "hour", VLTimeUnitHour, 1, at(2026, 5, 15, 15) },
        { "minute", VLTimeUnitMinute, 1, kFriday },
        { "beyond the units", 7, 1, at(2026, 5, 15) },
    };
    for (const UnitCase &c : cases)
        EXPECT_EQ(endOfTimeUnit(kFriday, c.unit, c.firstWeekday), c.expected) << c.name;
    EXPECT_EQ(endOfTimeUnit(at(2024, 2, 10), VLTimeUnitMonth, 1), at(2024, 2, 29));
    EXPECT_EQ(endOfTimeUnit(lastDate, VLTimeUnitDay, 1), lastDate);
}

TEST(TimescaleUnits, BeginOfFiscalTimeUnit)
{
    const struct {
        const char *name;
        VLDateTime date;
        quint64 unit;
        qint64 startMonth;
        VLDateTime expected;
    } cases[] = {
        { "year from April", kFriday, VLTimeUnitYear, 4, at(2026, 4, 1) },
        { "year from April, before April", at(2026, 2, 10), VLTimeUnitYear, 4, at(2025, 4, 1) },
        { "first fiscal quarter", kFriday, VLTimeUnitQuarter, 4, at(2026, 4, 1) },
        { "last fiscal quarter", at(2026, 2, 10), VLTimeUnitQuarter, 4, at(2026, 1, 1) },
        { "year from October", kFriday, VLTimeUnitYear, 10, at(2025, 10, 1) },
        { "third quarter from October", kFriday, VLTimeUnitQuarter, 10, at(2026, 4, 1) },
        { "quarter from February", at(2026, 1, 20), VLTimeUnitQuarter, 2, at(2025, 11, 1) },
        { "calendar year", kFriday, VLTimeUnitYear, 1, at(2026, 1, 1) },
        { "months as usual", kFriday, VLTimeUnitMonth, 4, at(2026, 5, 1) },
        { "hours as usual", kFriday, VLTimeUnitHour, 4, at(2026, 5, 15, 14) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(beginOfFiscalTimeUnit(c.date, c.unit, 1, c.startMonth), c.expected) << c.name;
}

TEST(TimescaleUnits, AddTimeUnits)
{
    const struct {
        const char *name;
        VLDateTime date;
        qint64 count;
        quint64 unit;
        VLDateTime expected;
    } cases[] = {
        { "year back", at(2026, 1, 1), -1, VLTimeUnitYear, at(2025, 1, 1) },
        { "years over a leap day", at(2024, 1, 1), 2, VLTimeUnitYear, at(2026, 1, 1) },
        { "quarter", at(2024, 3, 1), 1, VLTimeUnitQuarter, at(2024, 6, 1) },
        { "quarters back", at(2024, 3, 1), -2, VLTimeUnitQuarter, at(2023, 9, 1) },
        { "month from the 31st drifts", at(2026, 1, 31), 1, VLTimeUnitMonth, at(2026, 3, 3) },
        { "month from the 31st in a leap year", at(2024, 1, 31), 1, VLTimeUnitMonth, at(2024, 3, 2) },
        { "month back from the 31st", at(2026, 3, 31), -1, VLTimeUnitMonth, at(2026, 2, 28) },
        { "month back in a leap year", at(2024, 3, 31), -1, VLTimeUnitMonth, at(2024, 2, 29) },
        { "month keeps the time", at(2026, 1, 1, 9, 30), 1, VLTimeUnitMonth, at(2026, 2, 1, 9, 30) },
        { "weeks", at(2026, 5, 15), 2, VLTimeUnitWeek, at(2026, 5, 29) },
        { "days back", at(2026, 5, 15), -3, VLTimeUnitDay, at(2026, 5, 12) },
        { "hours", at(2026, 5, 15, 22), 5, VLTimeUnitHour, at(2026, 5, 16, 3) },
        { "minutes", at(2026, 5, 15), 7, VLTimeUnitMinute, at(2026, 5, 15, 0, 7) },
        { "count 0", at(2026, 1, 31, 5), 0, VLTimeUnitMonth, at(2026, 1, 31, 5) },
        { "unknown unit", at(2026, 1, 31), 4, 8, at(2026, 1, 31) },
        { "no date", nullDate, 3, VLTimeUnitDay, nullDate },
    };
    for (const auto &c : cases)
        EXPECT_EQ(addTimeUnits(c.date, c.count, c.unit), c.expected) << c.name;
}

TEST(TimescaleUnits, TimelineRange)
{
    const VLDateTime date = at(2026, 5, 15, 14, 30);
    const UnitCase starts[] = {
        { "year", VLTimeUnitYear, 1, at(2024, 1, 1) },
        { "quarter", VLTimeUnitQuarter, 1, at(2025, 10, 1) },
        { "month", VLTimeUnitMonth, 1, at(2026, 3, 1) },
        { "week", VLTimeUnitWeek, 1, at(2026, 4, 27) },
        { "day", VLTimeUnitDay, 1, at(2026, 5, 13) },
        { "hour", VLTimeUnitHour, 1, at(2026, 5, 15, 12) },
        { "minute", VLTimeUnitMinute, 1, at(2026, 5, 15, 14, 28) },
        { "beyond the units", 9, 1, at(2026, 5, 15) },
    };
    for (const UnitCase &c : starts)
        EXPECT_EQ(timelineStartForDate(date, c.unit, c.firstWeekday, 1, 2), c.expected) << "start " << c.name;

    // Suffix 1 and tile factor 2; the range ends after the next day begins.
    const UnitCase finishes[] = {
        { "quarter", VLTimeUnitQuarter, 1, at(2026, 12, 30) },
        { "month from its last day drifts", VLTimeUnitMonth, 1, at(2026, 8, 1) },
        { "week", VLTimeUnitWeek, 1, at(2026, 5, 25) },
        { "day", VLTimeUnitDay, 1, at(2026, 5, 18) },
        { "hour", VLTimeUnitHour, 1, at(2026, 5, 15, 16, 30) },
        { "minute", VLTimeUnitMinute, 1, at(2026, 5, 15, 14, 32) },
        { "beyond the units", 9, 1, at(2026, 5, 16) },
    };
    for (const UnitCase &c : finishes)
        EXPECT_EQ(timelineFinishForDate(date, c.unit, c.firstWeekday, 2, 1), c.expected) << "finish " << c.name;

    EXPECT_EQ(timelineFinishForDate(date, VLTimeUnitYear, 1, 1, 0), at(2026, 12, 31));
    // The last day of a period moves the finish into the next one.
    EXPECT_EQ(timelineFinishForDate(at(2026, 12, 31, 8), VLTimeUnitYear, 1, 1, 0), at(2027, 12, 31));
}

} // namespace
