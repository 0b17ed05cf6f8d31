#include "VLDateTime.h"
#include "TestDates.h"

#include "VLClock.h"

#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {


TEST(DateTime, ReferenceValues)
{
    EXPECT_EQ(makeDate(2000, 1, 1), 0);
    EXPECT_EQ(makeDate(2001, 1, 1), differenceToNSDate);
    EXPECT_EQ(makeDate(1970, 1, 1), -refJD);

    qint64 y, m, d;
    ymdFromDate(-1, &y, &m, &d);
    EXPECT_EQ(y, 1999);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(minutesSinceMidnight(-1), 1439);
    EXPECT_EQ(stripTime(-1), -1440);
    EXPECT_EQ(stripTime(nullDate), nullDate);

    ymdFromDate(nullDate, &y, &m, &d);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(quarterOfYear(nullDate), 1);

    EXPECT_EQ(dayOfWeek(0), 6);
    EXPECT_EQ(gerDayOfWeek(0), 5);
}

TEST(DateTime, OutOfRangeComponentsCountOn)
{
    EXPECT_EQ(makeDate(2026, 13, 1), makeDate(2027, 1, 1));
    EXPECT_EQ(makeDate(2026, 14, 1), makeDate(2027, 2, 1));
    EXPECT_EQ(makeDate(2026, 0, 1), makeDate(2025, 12, 1));
    EXPECT_EQ(makeDate(2026, -9, 1), makeDate(2025, 3, 1));
    EXPECT_EQ(makeDate(2026, 1, 32), makeDate(2026, 2, 1));
    EXPECT_EQ(makeDate(2026, 3, 0), makeDate(2026, 2, 28));
}

// Composition and decomposition are exact inverses, and the weekday agrees
// with the arithmetic formula, over a wide sweep of days.
TEST(DateTime, RoundTripOverCenturies)
{
    for (qint64 day = makeDate(1600, 1, 1) / 1440; day < makeDate(2400, 1, 1) / 1440; day += 7) {
        qint64 y, m, d;
        ymdFromDate(day * 1440 + 721, &y, &m, &d);
        ASSERT_EQ(daysSinceReference(y, m, d), day) << y << "-" << m << "-" << d;
        ASSERT_GE(d, 1);
        ASSERT_LE(d, numberOfDaysInMonth2(y, m));
        const qint64 a = (14 - m) / 12, yy = y - a, mm = m + 12 * a;
        ASSERT_EQ(dayOfWeek(day * 1440), (d + yy + yy / 4 - yy / 100 + yy / 400 + (31 * mm - 62) / 12) % 7);
    }
}

TEST(DateTime, MonthLengths)
{
    struct Case {
        qint64 year, month, days;
    } cases[] = {{2000, 2, 29}, {2024, 2, 29}, {1900, 2, 28}, {2100, 2, 28}, {2026, 4, 30}, {2026, 12, 31}};
    for (const auto &c : cases)
        EXPECT_EQ(numberOfDaysInMonth(makeDate(c.year, c.month, 10)), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(numberOfDaysInQuarter(makeDate(2024, 2, 3)), 91);
    EXPECT_EQ(numberOfDaysInQuarter(makeDate(2026, 11, 3)), 92);
    EXPECT_EQ(numberOfDaysInYear(makeDate(2024, 6, 1)), 366);
    EXPECT_EQ(dayOfYear(makeDate(2024, 12, 31)), 366);
    EXPECT_EQ(twoDigitYear(2026), 26);
    EXPECT_EQ(twoDigitYear(1999), 99);
    EXPECT_EQ(twoDigitYear(2100), 0);
    EXPECT_EQ(twoDigitYear(-1), 99);
}

TEST(DateTime, PeriodBoundariesKeepTime)
{
    const VLDateTime d = at(2026, 5, 14, 10, 30);
    EXPECT_EQ(beginOfMonth(d), at(2026, 5, 1, 10, 30));
    EXPECT_EQ(endOfMonth(d), at(2026, 5, 31, 10, 30));
    EXPECT_EQ(beginOfQuarter2(d), at(2026, 4, 1, 10, 30));
    EXPECT_EQ(endOfQuarter2(d), at(2026, 6, 30, 10, 30));
    EXPECT_EQ(beginOfQuarter(d, 4), at(2026, 10, 1, 10, 30));
    EXPECT_EQ(endOfQuarter(d, 1), at(2026, 3, 31, 10, 30));
    EXPECT_EQ(beginOfQuarter(d, 7), at(2026, 5, 1, 10, 30));
    EXPECT_EQ(endOfQuarter(d, 0), at(2026, 5, 31, 10, 30));
    EXPECT_EQ(beginOfYear(d), at(2026, 1, 1, 10, 30));
    EXPECT_EQ(endOfYear(d), at(2026, 12, 31, 10, 30));
}

TEST(DateTime, WeekStarts)
{
    const VLDateTime sunday = at(2026, 12, 13, 9);
    EXPECT_EQ(dayOfWeek(sunday), 0);
    EXPECT_EQ(beginOfWeek(sunday), at(2026, 12, 7, 9));
    EXPECT_EQ(beginOfWeek2(sunday, 0), sunday);
    const VLDateTime monday = at(2026, 12, 14);
    EXPECT_EQ(beginOfWeek2(monday, 3), at(2026, 12, 9));
}

TEST(DateTime, WeekOfYear)
{
    struct Case {
        const char *name;
        VLDateTime date;
        qint64 firstWeekday, rule, week;
    } cases[] = {
        {"iso-2014-12-31", at(2014, 12, 31), 1, 1, 1},
        {"iso-2016-01-01", at(2016, 1, 1), 1, 1, 53},
        {"iso-2026-01-01", at(2026, 1, 1), 1, 1, 1},
        {"iso-2020-12-31", at(2020, 12, 31), 1, 1, 53},
        {"iso-2021-01-04", at(2021, 1, 4, 12), 1, 1, 1},
        {"full-week-2026-01-03", at(2026, 1, 3), 1, 2, 52},
        {"full-week-2026-01-05", at(2026, 1, 5), 1, 2, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(weekOfYearWithOptions(c.date, c.firstWeekday, c.rule), c.week) << c.name;
    for (qint64 year = 1990; year < 2040; ++year)
        EXPECT_EQ(weekOfYearWithOptions(makeDate(year, 1, 1), 0, 0), 1) << year;
    EXPECT_EQ(numberOfWeeksInYear(makeDate(2020, 6, 1)), 53);
    EXPECT_EQ(numberOfWeeksInYear(makeDate(2026, 6, 1)), 53);
    EXPECT_EQ(numberOfWeeksInYear(makeDate(2025, 6, 1)), 52);
}

// The ISO rules agree with Qt's own ISO week numbers on every day of a
// generous span.
TEST(DateTime, WeekOfYearMatchesIso)
{
    for (VLDateTime d = makeDate(1995, 1, 1); d < makeDate(2035, 1, 1); d += 1440) {
        const QDate q = dateFromVLDateTime(d).date();
        ASSERT_EQ(weekOfYear(d), q.weekNumber()) << q.toString(Qt::ISODate).toStdString();
    }
}

TEST(DateTime, WeekOfMonth)
{
    for (qint64 month = 1; month <= 12; ++month)
        for (qint64 b = 0; b < 7; ++b)
            EXPECT_EQ(weekOfMonthWithOptions(makeDate(2026, month, 1), b), 1);
    // December 2026 starts on a Tuesday.
    EXPECT_EQ(weekOfMonth(makeDate(2026, 12, 7)), 2);
    EXPECT_EQ(weekOfMonth(makeDate(2026, 12, 6)), 1);
    EXPECT_EQ(numberOfWeeksInMonth(makeDate(2026, 12, 6)), 5);
    EXPECT_EQ(weekdayInMonth(2026, 12, 1, 1), 7);   // first Monday
    EXPECT_EQ(weekdayInMonth(2026, 12, 4, -1), 31); // last Thursday
    EXPECT_EQ(weekdayInMonth(2026, 12, 0, 2), 13);  // second Sunday
    EXPECT_EQ(weekdayInMonth(2026, 12, 0, 0), 1);
}

TEST(DateTime, AddDatePart)
{
    struct Case {
        const char *name;
        qint64 part, count;
        VLDateTime from, to;
    } cases[] = {
        {"month-end-clamped", 1, 1, at(2026, 1, 31, 10, 30), at(2026, 2, 28, 10, 30)},
        {"month-back", 1, -1, at(2026, 3, 31), at(2026, 2, 28)},
        {"months-back-over-year", 1, -13, at(2026, 1, 15), at(2024, 12, 15)},
        {"leap-day-plus-year", 2, 1, at(2024, 2, 29), at(2025, 2, 28)},
        {"days", 0, -3, at(2026, 3, 1, 8), at(2026, 2, 26, 8)},
        {"unknown-part", 3, 5, at(2026, 3, 1), at(2026, 3, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(addDatePart(c.part, c.count, c.from), c.to) << c.name;
}

TEST(DateTime, PeriodsInRange)
{
    struct Case {
        const char *name;
        VLDateTime a, b;
        qint64 months;
    } cases[] = {
        {"under-a-day", at(2026, 1, 15), at(2026, 1, 15, 23, 59), 0},
        {"exactly-a-day", at(2026, 1, 15), at(2026, 1, 16), 1},
        {"thirty-days", at(2026, 1, 15), at(2026, 2, 14), 1},
        {"thirty-two-days", at(2026, 1, 15), at(2026, 2, 16), 2},
        {"reversed", at(2026, 2, 16), at(2026, 1, 15), 2},
        {"no-date", nullDate, at(2026, 1, 15), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(monthsInRange(c.a, c.b), c.months) << c.name;
    EXPECT_EQ(quartersInRange(at(2026, 1, 1), at(2026, 12, 31)), 4);
    EXPECT_EQ(yearsInRange(at(2026, 1, 1), at(2027, 1, 2)), 2);
    EXPECT_EQ(daysInRange(at(2026, 1, 3, 12), at(2026, 1, 1)), 2);
}

TEST(DateTime, FiscalYear)
{
    EXPECT_EQ(yearOfFiscalYear(at(2026, 3, 31), 4), 2026);
    EXPECT_EQ(yearOfFiscalYear(at(2026, 4, 1), 4), 2027);
    EXPECT_EQ(yearOfFiscalYear(at(2026, 1, 1), 1), 2027);
    EXPECT_EQ(yearOfFiscalYear(at(2026, 12, 31), 1), 2027);
    EXPECT_EQ(dayOfFiscalYear(at(2026, 4, 1, 23, 59), 4), 1);
    EXPECT_EQ(dayOfFiscalYear(at(2026, 3, 31), 4), 365);
    EXPECT_EQ(monthOfFiscalYear(at(2026, 3, 31), 4), 12);
    EXPECT_EQ(quarterOfFiscalYear(at(2026, 7, 1), 4), 2);
    EXPECT_EQ(beginOfFiscalYear(at(2026, 3, 31, 9), 4), at(2025, 4, 1));
    EXPECT_EQ(endOfFiscalYear(at(2026, 5, 2, 9), 4), at(2027, 3, 31));
    EXPECT_EQ(beginOfFiscalYearQuarter(at(2026, 5, 2, 9), 4, 4), at(2027, 1, 1, 9));
    EXPECT_EQ(endOfFiscalYearQuarter(at(2026, 5, 2, 9), 4, 4), at(2027, 3, 31, 9));
    // A fiscal year starting in January has the weeks of the calendar year.
    for (VLDateTime d = makeDate(2024, 1, 1); d < makeDate(2027, 1, 1); d += 1440)
        ASSERT_EQ(weekOfFiscalYear(d, 1, 1, 1), weekOfYear(d));
    EXPECT_EQ(weekOfFiscalYear(at(2026, 4, 1), 0, 0, 4), 1);
}

TEST(DateTime, PlatformConversions)
{
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(VLDateTimeFromDate(reference.addSecs(-30)), 527039);
    EXPECT_EQ(VLDateTimeFromDate(reference.addMSecs(59900)), 527040);
    EXPECT_EQ(VLDateTimeFromDate(QDateTime()), nullDate);
    EXPECT_FALSE(dateFromVLDateTime(lastDate).isValid());
    EXPECT_FALSE(dateFromVLDateTime(nullDate).isValid());
    EXPECT_EQ(dateFromVLDateTime(at(2026, 12, 13, 19, 7)), QDateTime(QDate(2026, 12, 13), QTime(19, 7), Qt::UTC));
    EXPECT_EQ(dateFromVLDateTime(-1), QDateTime(QDate(1999, 12, 31), QTime(23, 59), Qt::UTC));
    EXPECT_EQ(VLDateTimeFromNSNumber(NSNumberFromVLDateTime(123456789)), 123456789);
    EXPECT_EQ(VLDateTimeFromNSNumber(QVariant()), nullDate);
    const VLClockPin pin(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59, 900), Qt::UTC));
    EXPECT_EQ(today(), stripTime(now()));
}

// The current time comes from the clock, which a pin holds at one moment:
// pins nest, the default pin keeps the moment in force, and an invalid
// moment lets the system clock through again.
TEST(DateTime, NowAndTodayFollowThePinnedClock)
{
    const QDateTime evening(QDate(2026, 12, 13), QTime(23, 59, 30), Qt::UTC);
    const auto systemNow = [] { return VLDateTimeFromDate(QDateTime::currentDateTimeUtc()); };
    {
        const VLClockPin pin(evening);
        EXPECT_EQ(now(), at(2026, 12, 13, 23, 59));
        EXPECT_EQ(today(), at(2026, 12, 13));
        {
            const VLClockPin held;
            EXPECT_EQ(VLClock::currentDateTimeUtc(), evening);
            const VLClockPin later(evening.addDays(3));
            EXPECT_EQ(today(), at(2026, 12, 16));
            {
                const VLClockPin released { QDateTime() };
                EXPECT_LE(std::abs(now() - systemNow()), 1);
            }
            EXPECT_EQ(today(), at(2026, 12, 16));
        }
        EXPECT_EQ(VLClock::currentDateTimeUtc(), evening);
    }
    EXPECT_LE(std::abs(now() - systemNow()), 1);
}

} // namespace
