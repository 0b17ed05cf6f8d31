// The model's date value and its date library.
//
// A VLDateTime is a wall-clock value on the proleptic Gregorian calendar: the
// number of minutes since 2000-01-01 00:00, without a time zone. Where it meets
// absolute time (QDateTime, now, today) it is read as UTC. Everything here is
// plain integer arithmetic: these functions run for every day of every
// calendar walk and every drawn timescale cell.
#pragma once

#include <QtGlobal>
#include <limits>

class QDateTime;
class QVariant;

using VLDateTime = qint64;

inline constexpr VLDateTime nullDate = std::numeric_limits<qint64>::min();
inline constexpr VLDateTime lastDate = std::numeric_limits<qint64>::max();
inline constexpr qint64 JD_OF_J2000 = 2451545;
inline constexpr qint64 differenceToNSDate = 527040;
inline constexpr qint64 refJD = 15778080;
inline constexpr qint64 VLMinutesPerDay = 1440;
inline constexpr qint64 VLMinutesPerWeek = 10080;

// A real date: neither of the two bounds that stand for none.
inline bool isDate(VLDateTime date)
{
    return date != nullDate && date != lastDate;
}

// A date a plan can hold: none (nullDate or lastDate) or a moment of the
// years 1 to 5000, to which every reader of date texts keeps as well.
// Beyond them the calendar arithmetic walks for ages or overflows.
bool isSupportedDate(VLDateTime date);

// Decomposition and composition
void ymdFromDate(VLDateTime date, qint64 *year, qint64 *month, qint64 *day);
VLDateTime makeDate(qint64 year, qint64 month, qint64 day);
qint64 daysSinceReference(qint64 year, qint64 month, qint64 day);
VLDateTime stripTime(VLDateTime date);
qint64 yearOfYear(VLDateTime date);
qint64 monthOfYear(VLDateTime date);
qint64 dayOfMonth(VLDateTime date);
qint64 dayOfYear(VLDateTime date);
qint64 quarterOfYear(VLDateTime date);
qint64 dayOfWeek(VLDateTime date);
qint64 gerDayOfWeek(VLDateTime date);
qint64 minutesSinceMidnight(VLDateTime date);
qint64 hourOfDay(VLDateTime date);
qint64 minuteOfHour(VLDateTime date);
qint64 numberOfDaysInMonth(VLDateTime date);
qint64 numberOfDaysInMonth2(qint64 year, qint64 month);
qint64 numberOfDaysInQuarter(VLDateTime date);
qint64 numberOfDaysInYear(VLDateTime date);
qint64 twoDigitYear(qint64 year);
bool isLeapYear(qint64 year);

// Period boundaries; they keep the time of day unless noted.
VLDateTime beginOfMonth(VLDateTime date);
VLDateTime endOfMonth(VLDateTime date);
VLDateTime beginOfQuarter2(VLDateTime date);
VLDateTime endOfQuarter2(VLDateTime date);
VLDateTime beginOfQuarter(VLDateTime date, qint64 quarter);
VLDateTime endOfQuarter(VLDateTime date, qint64 quarter);
VLDateTime beginOfYear(VLDateTime date);
VLDateTime endOfYear(VLDateTime date);
VLDateTime beginOfWeek(VLDateTime date);
VLDateTime beginOfWeek2(VLDateTime date, qint64 firstWeekday);
VLDateTime beginOfFiscalYear(VLDateTime date, qint64 startMonth); // 00:00
VLDateTime beginOfFiscalYearQuarter(VLDateTime date, qint64 quarter, qint64 startMonth);
VLDateTime endOfFiscalYearQuarter(VLDateTime date, qint64 quarter, qint64 startMonth);
VLDateTime endOfFiscalYear(VLDateTime date, qint64 startMonth); // 00:00

// Weeks, counts and fiscal parts
qint64 weekdayInMonth(qint64 year, qint64 month, qint64 weekday, qint64 n);
qint64 weekOfMonth(VLDateTime date);
qint64 weekOfMonthWithOptions(VLDateTime date, qint64 firstWeekday);
qint64 numberOfWeeksInMonth(VLDateTime date);
qint64 numberOfWeeksInMonthWithOptions(VLDateTime date, qint64 firstWeekday);
qint64 weekOfYearWithOptions(VLDateTime date, qint64 firstWeekday, qint64 firstWeekRule);
qint64 weekOfYear(VLDateTime date);
qint64 numberOfWeeksInYearWithOptions(VLDateTime date, qint64 firstWeekday, qint64 firstWeekRule);
qint64 numberOfWeeksInYear(VLDateTime date);
qint64 daysInRange(VLDateTime a, VLDateTime b);
qint64 monthsInRange(VLDateTime a, VLDateTime b);
qint64 quartersInRange(VLDateTime a, VLDateTime b);
qint64 yearsInRange(VLDateTime a, VLDateTime b);
VLDateTime addDatePart(qint64 part, qint64 count, VLDateTime date);
qint64 yearOfFiscalYear(VLDateTime date, qint64 startMonth);
qint64 monthOfFiscalYear(VLDateTime date, qint64 startMonth);
qint64 quarterOfFiscalYear(VLDateTime date, qint64 startMonth);
qint64 dayOfFiscalYear(VLDateTime date, qint64 startMonth);
qint64 weekOfFiscalYear(VLDateTime date, qint64 firstWeekday, qint64 firstWeekRule, qint64 startMonth);

// Conversions to and from absolute time (UTC). An invalid QDateTime stands
// for "no date object".
VLDateTime VLDateTimeFromDate(const QDateTime &date);
QDateTime dateFromVLDateTime(VLDateTime date);
QVariant NSNumberFromVLDateTime(VLDateTime date);
VLDateTime VLDateTimeFromNSNumber(const QVariant &number);
// Whether a value by column holds a date object (valid or not).
bool isDate(const QVariant &value);
VLDateTime now();
VLDateTime today();
