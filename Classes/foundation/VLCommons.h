// The plain functions every subsystem shares: timescale-unit arithmetic and the
// automatic timeline range, the date and duration texts of Microsoft Project
// XML, XML and vCard escaping, the localized names of the scheduling
// enumerations and their parsing back, the zoom table, the scheduling date
// record, three-way comparisons, UUID texts, template and temporary paths,
// legacy archive keys and localized exceptions. None of them keeps state
// (but for the process-wide template folders, set once at start-up).
#pragma once

#include "VLDateTime.h"

#include <QString>
#include <QVariantMap>

class QVariant;

inline const QString VLStandardStringTable = QStringLiteral("LocalizableStrings");
inline const QString VLErrorStringTable = QStringLiteral("VLErrorStrings");
inline const QString VLUndoActionStringTable = QStringLiteral("VLUndoActionStrings");
inline const QString VLSchedulingMessagesStringTable = QStringLiteral("VLSchedulingMessages");

// The nearest whole number, halves away from zero; 0 for a value that is not
// a finite number.
qint64 VLRoundHalfAway(double value);

// Texts of "VLErrorStrings" and "LocalizableStrings" by key.
QString VLErrorText(const QString &key);
QString VLStandardText(const QString &key);

// Whole minutes of a count of minutes, towards zero; 0 for a value that is not
// a finite number or lies beyond what a date can hold.
qint64 VLWholeMinutes(double minutes);

// The undo menu's name of an action, by its key in "VLUndoActionStrings".
QString VLUndoActionName(const char *key);

// Timescale units.
enum : quint64 {
    VLTimeUnitYear = 0,
    VLTimeUnitQuarter = 1,
    VLTimeUnitMonth = 2,
    VLTimeUnitWeek = 3,
    VLTimeUnitDay = 4,
    VLTimeUnitHour = 5,
    VLTimeUnitMinute = 6,
};

// Whether a number names one of the timescale units above.
inline bool VLIsTimeUnit(qint64 unit)
{
    return unit >= qint64(VLTimeUnitYear) && unit <= qint64(VLTimeUnitMinute);
}

// The scheduling record handed by value between tasks, assignments and calendars.
struct _VLDateData {
    VLDateTime start;
    VLDateTime finish;
    qint64 duration;
    qint64 splitDuration;
    qint32 constraintType;
    VLDateTime constraintDate;
    VLDateTime summaryConstraintDate;
    VLDateTime earlyStart;
    VLDateTime lateStart;
    VLDateTime earlyFinish;
    VLDateTime lateFinish;
    qint8 durationEnumerated; // the duration is elapsed
};

// Timescale units. firstWeekday is Sunday-based (0 Sunday); fiscalStartMonth 1 to 12.
// Years, quarters and months end on their last day at 00:00; weeks, days and
// hours at the first moment of the next period. nullDate and lastDate are
// answered unchanged.
VLDateTime beginOfTimeUnit(VLDateTime date, quint64 unit, qint64 firstWeekday);
VLDateTime beginOfFiscalTimeUnit(VLDateTime date, quint64 unit, qint64 firstWeekday, qint64 fiscalStartMonth);
VLDateTime endOfTimeUnit(VLDateTime date, quint64 unit, qint64 firstWeekday);
VLDateTime addTimeUnits(VLDateTime date, qint64 count, quint64 unit);
VLDateTime timelineStartForDate(VLDateTime date, quint64 unit, qint64 firstWeekday, qint64 tileFactor, qint64 prefix);
VLDateTime timelineFinishForDate(VLDateTime date, quint64 unit, qint64 firstWeekday, qint64 tileFactor, qint64 suffix);

// The longest duration or delay a plan holds: about 1000 years of minutes.
// The readers of files refuse or drop longer ones: beyond it the calendar
// arithmetic would walk for ages.
inline constexpr double VLMaximumMinutes = 1000.0 * 366 * 1440;
// The most work, in minutes, a task, resource or assignment holds.
inline constexpr double VLMaximumWork = 1e13;
// The largest amount of money, either way, a cost or rate holds: what the
// MS Project XML reader takes (the file gives cents).
inline constexpr double VLMaximumAmount = 1e13;
// The highest priority; the lowest is 0.
inline constexpr qint64 VLMaximumPriority = 1000;

// Whether a date given to a field is one a plan holds (isSupportedDate: the
// range every file the plan is saved to reads back); else false with the
// error the field shows.
bool VLIsAcceptableDate(VLDateTime date, QString *errorDescription);

// Microsoft Project XML texts.
QString xmlDateTimeString(VLDateTime date);
QString dateTimeDescription(VLDateTime date);
VLDateTime dateTimeFromXMLString(const QString &text);
VLDateTime dateTimeFromXMLString(QStringView text);
QString xmlDurationString(qint64 minutes);
QString xmlFractionalDurationString(double minutes);
QString xmlTimephasedDurationString(double minutes);
// ISO 8601 durations ("PT8H30M0S", "PT30M", "P2DT4H", "-PT1H", "PT1H30M0.5S");
// a day counts 24 hours, a week 7 days, a month 30 days and a year 365 days.
// Text that is no duration gives 0. The whole-minute form drops seconds and
// fractions of a minute.
qint64 minutesFromXMLDuration(const QString &text);
qint64 minutesFromXMLDuration(QStringView text);
double fractionalMinutesFromXMLDuration(const QString &text);
double fractionalMinutesFromXMLDuration(QStringView text);
qint64 percentFromFraction(double fraction);
// A value's text without surrounding white space, as QStringView::trimmed()
// gives it; values rarely carry any, so both ends are looked at first.
inline QStringView trimmedXMLValue(QStringView text)
{
    if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace())
        return text;
    return text.trimmed();
}

// Escaping. Line breaks and tabs are kept (as character references in XML,
// as "\n" in vCards); other control characters are dropped, and so are, in
// XML, U+FFFE, U+FFFF and unpaired surrogates, which XML does not allow.
QString xmlEscapedString(const QString &text);
QString vCardEscapedString(const QString &text);

// Enumeration names, looked up in "LocalizableStrings".
QString localizedStandardString(const QString &key);
QString localizedConstraintTypeName(qint64 constraintType);
QString localizedShortDurationUnitName(qint64 unit);
QString localizedCostAccrualName(qint64 accrual);
QString localizedTaskTypeName(qint64 taskType);
QString localizedResourceTypeName(qint64 resourceType);
// YES and the value whose localized name equals text ignoring case; NO leaves *value untouched.
bool constraintTypeFromString(const QString &text, qint32 *constraintType);
bool costAccrualFromString(const QString &text, qint64 *accrual);
bool taskTypeFromString(const QString &text, qint64 *taskType);
bool resourceTypeFromString(const QString &text, qint64 *resourceType);
// YES with 0 for empty text, 1 to 5 for the short unit names; YES and *unit untouched for other text.
bool durationUnitFromString(const QString &text, qint64 *unit);

// Zoom table.
double scaleFactorForZoomLevel(quint64 level);
quint64 zoomLevelForScaleFactor(double factor);

void initDateData(_VLDateData *data);
void copyDateData(_VLDateData *destination, const _VLDateData &source);
bool isEnumeratedDurationFormat(qint64 format);
bool isEstimatedDurationFormat(qint64 format);

// -1, 0 or 1. A NaN compares equal to anything.
int compareIntegers(qint64 a, qint64 b);
int compareDoubles(double a, double b);
int compareDateTimes(VLDateTime a, VLDateTime b);
// Null variants stand for nil. Numbers of different widths are one class.
bool objectsAreEqual(const QVariant &a, const QVariant &b);
// Whether the value is a number of an integer or floating-point type;
// booleans and characters are not.
bool holdsNumber(const QVariant &value);

// 36 characters, upper-case hexadecimal with hyphens.
QString uuidString();

// The folder of the user's templates; the application shell sets it at start.
QString userTemplatesPath();
void setUserTemplatesPath(const QString &path);
// The application's resource folder (its "Templates" hold the standard templates).
QString applicationResourcesPath();
void setApplicationResourcesPath(const QString &path);
QString templatePathForName(const QString &name);
QString pathForTemporaryFile(const QString &prefix, const QString &suffix);

QString legacyKeyForKey(const QString &key);

// The text-attributes key of a shadow (a VLShadow value).
inline const QString VLShadowAttributeName = QStringLiteral("NSShadow");
// Negates the vertical offset of the attributes' shadow, for drawing in a flipped view; no shadow: nothing.
void flipShadowInAttributes(QVariantMap *attributes);

// Throws VLException named by the key, with the key's text in "VLErrorStrings" as reason.
[[noreturn]] void raiseLocalizedException(const QString &errorKey);
