#include "VLDateTime.h"

#include <QDateTime>
#include <algorithm>
#include <QVariant>

#include <cmath>
#include <cstdlib>

namespace {

// Cumulative days before each month, and the days of the whole year.
constexpr qint64 kMonthTable[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Seconds from 1970-01-01 to 2001-01-01, the reference date of absolute time.
constexpr qint64 kReferenceDateEpochSeconds = 978307200;
constexpr qint64 kMinutesFrom2000To2001Seconds = 31622400; // 527040 × 60

// Day numbers beyond this never come from a real date; clamping them keeps
// the calendar-date formulas below free of integer overflow.
constexpr qint64 kDayNumberLimit = 100000000000000LL;

constexpr qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

inline qint64 dayNumber(VLDateTime date)
{
    return floorDiv(date, VLMinutesPerDay);
}

inline const qint64 *monthRow(qint64 year)
{
    return kMonthTable[isLeapYear(year) ? 1 : 0];
}

struct YMD {
    qint64 year;
    qint64 month;
    qint64 day;
};

inline YMD ymd(VLDateTime date)
{
    YMD r {};
    ymdFromDate(date, &r.year, &r.month, &r.day);
    return r;
}

// The date of day `day` of the given month at the time of day of `timeOf`.
inline VLDateTime composeKeepingTime(qint64 year, qint64 month, qint64 day, VLDateTime timeOf)
{
    return makeDate(year, month, day) + minutesSinceMidnight(timeOf);
}

// Week number within a year-like period: `e` is the 1-based day in the period,
// `f` its Sunday-based weekday, `h` the days of the period and `hPrev` those of
// the period before. The first week needs at least `minDays` days.
qint64 weekInPeriod(qint64 e, qint64 f, qint64 h, qint64 hPrev, qint64 firstWeekday, qint64 minDays)
{
    const qint64 s = floorMod(f - firstWeekday - e + 1, 7);
    qint64 week = (e + s - 1) / 7 + (7 - s >= minDays ? 1 : 0);
    if (week == 0) {
        const qint64 ePrev = e + hPrev;
        const qint64 sPrev = floorMod(f - firstWeekday - ePrev + 1, 7);
        return (ePrev + sPrev - 1) / 7 + (7 - sPrev >= minDays ? 1 : 0);
    }
    if (e >= h - 5) {
        const qint64 t = floorMod(f + h - e - firstWeekday, 7);
        if (h - e <= t && 6 - t >= minDays)
            return 1;
    }
    return week;
}

qint64 minimumDaysOfFirstWeek(qint64 firstWeekRule)
{
    switch (firstWeekRule) {
    case 0:
        return 1;
    case 2:
        return 7;
    default:
        return 4;
    }
}

// Counts the periods that the span between a and b covers; `periodDays`
// answers the days of the period holding a date.
template<typename PeriodDays>
qint64 periodsInRange(VLDateTime a, VLDateTime b, PeriodDays periodDays)
{
    if (a == nullDate || b == nullDate || a == lastDate || b == lastDate)
        return 0;
    VLDateTime c = std::min(a, b);
    const VLDateTime d = std::max(a, b);
    if (d - c < VLMinutesPerDay)
        return 0;
    qint64 n = (d - c) / VLMinutesPerDay;
    qint64 count = 0;
    for (;;) {
        const qint64 k = periodDays(c);
        ++count;
        if (k >= n)
            return count;
        n -= k;
        c += k * VLMinutesPerDay;
    }
}

} // namespace

bool isLeapYear(qint64 year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

void ymdFromDate(VLDateTime date, qint64 *year, qint64 *month, qint64 *day)
{
    qint64 y = 0, m = 0, d = 0;
    if (date != nullDate) {
        const qint64 j = std::clamp(dayNumber(date), -kDayNumberLimit, kDayNumberLimit) + JD_OF_J2000;
        qint64 l = j + 68569;
        const qint64 n = 4 * l / 146097;
        l = l - (146097 * n + 3) / 4;
        const qint64 i = 4000 * (l + 1) / 1461001;
        l = l - 1461 * i / 4 + 31;
        const qint64 k = 80 * l / 2447;
        d = l - 2447 * k / 80;
        l = k / 11;
        m = k + 2 - 12 * l;
        y = 100 * (n - 49) + i + l;
    }
    if (year)
        *year = y;
    if (month)
        *month = m;
    if (day)
        *day = d;
}

qint64 daysSinceReference(qint64 year, qint64 month, qint64 day)
{
    qint64 y = year;
    qint64 m = month;
    if (month < 3) {
        y = year - 1;
        m = month + 12;
    }
    return day + 1461 * (y + 4800) / 4 + 367 * (m - 2) / 12 - 3 * ((y + 4900) / 100) / 4 - 2483620;
}

VLDateTime makeDate(qint64 year, qint64 month, qint64 day)
{
    return daysSinceReference(year, month, day) * VLMinutesPerDay;
}

bool isSupportedDate(VLDateTime date)
{
    static const VLDateTime first = makeDate(1, 1, 1);
    static const VLDateTime end = makeDate(5001, 1, 1);
    return !isDate(date) || (date >= first && date < end);
}

VLDateTime stripTime(VLDateTime date)
{
    if (date == nullDate)
        return nullDate;
    return dayNumber(date) * VLMinutesPerDay;
}

qint64 yearOfYear(VLDateTime date)
{
    return ymd(date).year;
}

qint64 monthOfYear(VLDateTime date)
{
    return ymd(date).month;
}

qint64 dayOfMonth(VLDateTime date)
{
    return ymd(date).day;
}

qint64 dayOfYear(VLDateTime date)
{
    const YMD d = ymd(date);
    if (d.month < 1 || d.month > 12)
        return d.day;
    return monthRow(d.year)[d.month - 1] + d.day;
}

qint64 quarterOfYear(VLDateTime date)
{
    return (monthOfYear(date) - 1) / 3 + 1;
}

qint64 dayOfWeek(VLDateTime date)
{
    // 2000-01-01 was a Saturday.
    return floorMod(dayNumber(date) + 6, 7);
}

qint64 gerDayOfWeek(VLDateTime date)
{
    const qint64 w = dayOfWeek(date);
    return w == 0 ? 6 : w - 1;
}

qint64 minutesSinceMidnight(VLDateTime date)
{
    return floorMod(date, VLMinutesPerDay);
}

qint64 hourOfDay(VLDateTime date)
{
    return minutesSinceMidnight(date) / 60;
}

qint64 minuteOfHour(VLDateTime date)
{
    return minutesSinceMidnight(date) % 60;
}

qint64 numberOfDaysInMonth2(qint64 year, qint64 month)
{
    // Months outside 1..12 roll into the neighbouring years, as makeDate does.
    const qint64 total = year * 12 + month - 1;
    const qint64 y = floorDiv(total, 12);
    const qint64 m = floorMod(total, 12) + 1;
    const qint64 *row = monthRow(y);
    return row[m] - row[m - 1];
}

qint64 numberOfDaysInMonth(VLDateTime date)
{
    const YMD d = ymd(date);
    return numberOfDaysInMonth2(d.year, d.month);
}

qint64 numberOfDaysInQuarter(VLDateTime date)
{
    const YMD d = ymd(date);
    const qint64 first = ((d.month - 1) / 3) * 3 + 1;
    return numberOfDaysInMonth2(d.year, first) + numberOfDaysInMonth2(d.year, first + 1)
        + numberOfDaysInMonth2(d.year, first + 2);
}

qint64 numberOfDaysInYear(VLDateTime date)
{
    return isLeapYear(yearOfYear(date)) ? 366 : 365;
}

qint64 twoDigitYear(qint64 year)
{
    const double y = static_cast<double>(year);
    return static_cast<qint64>(y - 1000.0 * std::floor(y / 1000.0));
}

VLDateTime beginOfMonth(VLDateTime date)
{
    const YMD d = ymd(date);
    return composeKeepingTime(d.year, d.month, 1, date);
}

VLDateTime endOfMonth(VLDateTime date)
{
    const YMD d = ymd(date);
    return composeKeepingTime(d.year, d.month, numberOfDaysInMonth2(d.year, d.month), date);
}

VLDateTime beginOfQuarter2(VLDateTime date)
{
    return beginOfQuarter(date, quarterOfYear(date));
}

VLDateTime endOfQuarter2(VLDateTime date)
{
    return endOfQuarter(date, quarterOfYear(date));
}

VLDateTime beginOfQuarter(VLDateTime date, qint64 quarter)
{
    if (quarter < 1 || quarter > 4)
        return beginOfMonth(date);
    return composeKeepingTime(yearOfYear(date), 3 * quarter - 2, 1, date);
}

VLDateTime endOfQuarter(VLDateTime date, qint64 quarter)
{
    if (quarter < 1 || quarter > 4)
        return endOfMonth(date);
    const qint64 year = yearOfYear(date);
    const qint64 month = 3 * quarter;
    return composeKeepingTime(year, month, numberOfDaysInMonth2(year, month), date);
}

VLDateTime beginOfYear(VLDateTime date)
{
    return composeKeepingTime(yearOfYear(date), 1, 1, date);
}

VLDateTime endOfYear(VLDateTime date)
{
    return composeKeepingTime(yearOfYear(date), 12, 31, date);
}

VLDateTime beginOfWeek(VLDateTime date)
{
    return beginOfWeek2(date, 1);
}

VLDateTime beginOfWeek2(VLDateTime date, qint64 firstWeekday)
{
    return date - floorMod(dayOfWeek(date) - firstWeekday, 7) * VLMinutesPerDay;
}

VLDateTime beginOfFiscalYear(VLDateTime date, qint64 startMonth)
{
    const YMD d = ymd(date);
    return makeDate(d.month >= startMonth ? d.year : d.year - 1, startMonth, 1);
}

VLDateTime beginOfFiscalYearQuarter(VLDateTime date, qint64 quarter, qint64 startMonth)
{
    qint64 year = yearOfYear(beginOfFiscalYear(date, startMonth));
    qint64 month = startMonth + 3 * (quarter - 1);
    if (month > 12) {
        month -= 12;
        year += 1;
    }
    return composeKeepingTime(year, month, 1, date);
}

VLDateTime endOfFiscalYearQuarter(VLDateTime date, qint64 quarter, qint64 startMonth)
{
    return endOfMonth(addDatePart(1, 2, beginOfFiscalYearQuarter(date, quarter, startMonth)));
}

VLDateTime endOfFiscalYear(VLDateTime date, qint64 startMonth)
{
    return beginOfFiscalYear(addDatePart(2, 1, date), startMonth) - VLMinutesPerDay;
}

qint64 weekdayInMonth(qint64 year, qint64 month, qint64 weekday, qint64 n)
{
    if (n == 0)
        return 1;
    if (n > 0) {
        const qint64 first = dayOfWeek(makeDate(year, month, 1));
        return 1 + floorMod(weekday - first, 7) + 7 * (n - 1);
    }
    const qint64 lastDay = numberOfDaysInMonth2(year, month);
    const qint64 last = dayOfWeek(makeDate(year, month, lastDay));
    return lastDay - floorMod(last - weekday, 7) + 7 * (n + 1);
}

qint64 weekOfMonth(VLDateTime date)
{
    const YMD d = ymd(date);
    const qint64 g = gerDayOfWeek(makeDate(d.year, d.month, 1));
    return (d.day + g - 1) / 7 + 1;
}

qint64 weekOfMonthWithOptions(VLDateTime date, qint64 firstWeekday)
{
    const YMD d = ymd(date);
    const qint64 w = dayOfWeek(makeDate(d.year, d.month, 1));
    return (d.day + floorMod(w - firstWeekday, 7) - 1) / 7 + 1;
}

qint64 numberOfWeeksInMonth(VLDateTime date)
{
    return weekOfMonth(endOfMonth(date));
}

qint64 numberOfWeeksInMonthWithOptions(VLDateTime date, qint64 firstWeekday)
{
    return weekOfMonthWithOptions(endOfMonth(date), firstWeekday);
}

qint64 weekOfYearWithOptions(VLDateTime date, qint64 firstWeekday, qint64 firstWeekRule)
{
    const VLDateTime day = stripTime(date);
    const qint64 year = yearOfYear(day);
    const qint64 h = isLeapYear(year) ? 366 : 365;
    const qint64 hPrev = isLeapYear(year - 1) ? 366 : 365;
    return weekInPeriod(dayOfYear(day), dayOfWeek(day), h, hPrev, firstWeekday,
                        minimumDaysOfFirstWeek(firstWeekRule));
}

qint64 weekOfYear(VLDateTime date)
{
    return weekOfYearWithOptions(date, 1, 1);
}

qint64 numberOfWeeksInYearWithOptions(VLDateTime date, qint64 firstWeekday, qint64 firstWeekRule)
{
    // The last day of the year may already count as week 1 of the next year;
    // then the week before it is the year's last.
    const VLDateTime last = stripTime(endOfYear(date));
    const qint64 week = weekOfYearWithOptions(last, firstWeekday, firstWeekRule);
    if (week != 1)
        return week;
    return weekOfYearWithOptions(last - 7 * VLMinutesPerDay, firstWeekday, firstWeekRule);
}

qint64 numberOfWeeksInYear(VLDateTime date)
{
    return numberOfWeeksInYearWithOptions(date, 1, 1);
}

qint64 daysInRange(VLDateTime a, VLDateTime b)
{
    const qint64 span = a > b ? a - b : b - a;
    return span / VLMinutesPerDay;
}

qint64 monthsInRange(VLDateTime a, VLDateTime b)
{
    return periodsInRange(a, b, [](VLDateTime c) { return numberOfDaysInMonth(c); });
}

qint64 quartersInRange(VLDateTime a, VLDateTime b)
{
    return periodsInRange(a, b, [](VLDateTime c) { return numberOfDaysInQuarter(c); });
}

qint64 yearsInRange(VLDateTime a, VLDateTime b)
{
    return periodsInRange(a, b, [](VLDateTime c) { return numberOfDaysInYear(c); });
}

VLDateTime addDatePart(qint64 part, qint64 count, VLDateTime date)
{
    switch (part) {
    case 0:
        return date + count * VLMinutesPerDay;
    case 1:
    case 2: {
        const YMD d = ymd(date);
        const qint64 total = 12 * d.year + d.month - 1 + (part == 1 ? count : 12 * count);
        const qint64 year = floorDiv(total, 12);
        const qint64 month = floorMod(total, 12) + 1;
        const qint64 day = std::min(d.day, numberOfDaysInMonth2(year, month));
        return composeKeepingTime(year, month, day, date);
    }
    default:
        return date;
    }
}

qint64 yearOfFiscalYear(VLDateTime date, qint64 startMonth)
{
    const YMD d = ymd(date);
    return d.month >= startMonth ? d.year + 1 : d.year;
}

qint64 monthOfFiscalYear(VLDateTime date, qint64 startMonth)
{
    const qint64 month = monthOfYear(date);
    return month >= startMonth ? month - startMonth + 1 : month - startMonth + 13;
}

qint64 quarterOfFiscalYear(VLDateTime date, qint64 startMonth)
{
    return (monthOfFiscalYear(date, startMonth) - 1) / 3 + 1;
}

qint64 dayOfFiscalYear(VLDateTime date, qint64 startMonth)
{
    const qint64 year = yearOfYear(date);
    VLDateTime start = makeDate(year, startMonth, 1);
    if (date < start)
        start = makeDate(year - 1, startMonth, 1);
    return (date - start) / VLMinutesPerDay + 1;
}

qint64 weekOfFiscalYear(VLDateTime date, qint64 firstWeekday, qint64 firstWeekRule, qint64 startMonth)
{
    // The weeks of a fiscal year follow the same rules as those of a calendar
    // year, with the fiscal year's first day in place of 1 January.
    const VLDateTime day = stripTime(date);
    const VLDateTime begin = beginOfFiscalYear(day, startMonth);
    const VLDateTime nextBegin = beginOfFiscalYear(addDatePart(2, 1, begin), startMonth);
    const VLDateTime previousBegin = beginOfFiscalYear(addDatePart(2, -1, begin), startMonth);
    const qint64 h = (nextBegin - begin) / VLMinutesPerDay;
    const qint64 hPrev = (begin - previousBegin) / VLMinutesPerDay;
    const qint64 e = (day - begin) / VLMinutesPerDay + 1;
    return weekInPeriod(e, dayOfWeek(day), h, hPrev, firstWeekday, minimumDaysOfFirstWeek(firstWeekRule));
}

VLDateTime VLDateTimeFromDate(const QDateTime &date)
{
    if (!date.isValid())
        return nullDate;
    const double seconds = static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0 - kReferenceDateEpochSeconds;
    return static_cast<VLDateTime>(std::floor(seconds / 60.0)) + differenceToNSDate;
}

QDateTime dateFromVLDateTime(VLDateTime date)
{
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 120;
    if (date == nullDate || date == lastDate || date > kLimit || date < -kLimit)
        return {};
    const qint64 seconds = date * 60 - kMinutesFrom2000To2001Seconds;
    return QDateTime::fromSecsSinceEpoch(seconds + kReferenceDateEpochSeconds, Qt::UTC);
}

bool isDate(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QDateTime;
}

QVariant NSNumberFromVLDateTime(VLDateTime date)
{
    return QVariant(static_cast<qlonglong>(date));
}

VLDateTime VLDateTimeFromNSNumber(const QVariant &number)
{
    if (!number.isValid() || number.isNull())
        return nullDate;
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    return ok ? value : nullDate;
}

VLDateTime now()
{
    return VLDateTimeFromDate(QDateTime::currentDateTimeUtc());
}

VLDateTime today()
{
    return stripTime(now());
}
