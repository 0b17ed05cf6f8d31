#include "VLCommons.h"

#include "VLDateTexts.h"
#include "VLDrawingExtensions.h"
#include "VLException.h"
#include "VLLocalizedString.h"
#include "VLStringTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

namespace
{

bool isOpenDate(VLDateTime date)
{
    return date == nullDate || date == lastDate;
}

VLDateTime addMonths(VLDateTime date, qint64 months)
{
    // Stepping by the length of the month at hand keeps first days of months
    // on first days; other days drift by the month lengths.
    for (qint64 i = 0; i < months; ++i)
        date += numberOfDaysInMonth(date) * VLMinutesPerDay;
    for (qint64 i = 0; i > months; --i)
        date -= numberOfDaysInMonth(date - VLMinutesPerDay) * VLMinutesPerDay;
    return date;
}

// ---- ISO 8601 durations -------------------------------------------------------

struct DurationParser {
    QStringView text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    QChar peek() const
    {
        if (atEnd())
            return QChar();
        // ASCII without the Unicode tables; other characters may still
        // upper-case to a designator.
        const char16_t c = text.at(pos).unicode();
        if (c < 0x80)
            return QChar(c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c);
        return text.at(pos).toUpper();
    }

    // A signed decimal number ("30", "-1", "0.5", "0,5"); our own writer puts a
    // sign on each part of a negative duration ("PT-1H-30M0S").
    std::optional<double> number()
    {
        const qsizetype start = pos;
        const bool negative = peek() == QLatin1Char('-');
        if (negative || peek() == QLatin1Char('+'))
            ++pos;
        bool digits = false;
        // Whole numbers of plain digits, what files almost always hold, are
        // read without a detour through a text conversion.
        bool plain = true;
        constexpr qsizetype exactDigits = 15;
        qint64 whole = 0;
        while (!atEnd() && text.at(pos).isDigit()) {
            const char16_t c = text.at(pos).unicode();
            // Past the exact digits the text conversion reads the number.
            plain = plain && c >= u'0' && c <= u'9' && pos - start < exactDigits;
            if (plain)
                whole = whole * 10 + (c - u'0');
            ++pos;
            digits = true;
        }
        if (digits && plain && pos - start <= exactDigits && peek() != QLatin1Char('.') && peek() != QLatin1Char(','))
            return negative ? -double(whole) : double(whole);
        QString value = text.mid(start, pos - start).toString();
        if (peek() == QLatin1Char('.') || peek() == QLatin1Char(',')) {
            ++pos;
            value.append(QLatin1Char('.'));
            while (!atEnd() && text.at(pos).isDigit()) {
                value.append(text.at(pos));
                ++pos;
                digits = true;
            }
        }
        if (!digits)
            return std::nullopt;
        return value.toDouble();
    }
};

// The form files write for nearly every duration, "PT8H0M0S" with plain
// digits, read in one pass; anything else (and a number too long to be
// exact) is left to the general reading, which gives the same minutes.
std::optional<double> plainXMLDuration(QStringView text)
{
    if (text.size() < 8 || text[0] != u'P' || text[1] != u'T')
        return std::nullopt;
    struct Part {
        char16_t designator;
        double minutes;
    };
    static constexpr Part parts[] = { { u'H', 60 }, { u'M', 1 }, { u'S', 1.0 / 60 } };
    constexpr qsizetype exactDigits = 15;
    qsizetype pos = 2;
    double total = 0;
    for (const Part &part : parts) {
        const qsizetype start = pos;
        quint64 whole = 0;
        while (pos < text.size() && text[pos].unicode() >= u'0' && text[pos].unicode() <= u'9') {
            whole = whole * 10 + quint64(text[pos].unicode() - u'0');
            ++pos;
        }
        if (pos == start || pos - start > exactDigits || pos >= text.size() || text[pos] != part.designator)
            return std::nullopt;
        ++pos;
        total += double(whole) * part.minutes;
    }
    if (pos != text.size())
        return std::nullopt;
    return total;
}

// Minutes of an ISO 8601 duration, or nothing when the text is none.
std::optional<double> parseXMLDuration(QStringView text)
{
    const QStringView trimmed = trimmedXMLValue(text);
    if (const std::optional<double> plain = plainXMLDuration(trimmed))
        return plain;
    DurationParser parser { trimmed };
    double sign = 1.0;
    if (parser.peek() == QLatin1Char('-')) {
        sign = -1.0;
        ++parser.pos;
    } else if (parser.peek() == QLatin1Char('+')) {
        ++parser.pos;
    }
    if (parser.peek() != QLatin1Char('P'))
        return std::nullopt;
    ++parser.pos;

    struct Part {
        char designator;
        double minutes;
    };
    static constexpr Part dateParts[]
        = { { 'Y', 365.0 * 1440 }, { 'M', 30.0 * 1440 }, { 'W', 7.0 * 1440 }, { 'D', 1440 } };
    static constexpr Part timeParts[] = { { 'H', 60 }, { 'M', 1 }, { 'S', 1.0 / 60 } };

    double total = 0;
    bool anyPart = false;
    bool inTime = false;
    size_t next = 0; // parts must come in their order, each at most once
    while (!parser.atEnd()) {
        if (parser.peek() == QLatin1Char('T')) {
            if (inTime)
                return std::nullopt;
            inTime = true;
            next = 0;
            ++parser.pos;
            continue;
        }
        const std::optional<double> value = parser.number();
        if (!value)
            return std::nullopt;
        const QChar designator = parser.peek();
        ++parser.pos;
        const Part *parts = inTime ? timeParts : dateParts;
        const size_t count = inTime ? std::size(timeParts) : std::size(dateParts);
        while (next < count && designator != QLatin1Char(parts[next].designator))
            ++next;
        if (next == count)
            return std::nullopt;
        total += *value * parts[next].minutes;
        ++next;
        anyPart = true;
    }
    if (!anyPart)
        return std::nullopt;
    return sign * total;
}

QString durationText(qint64 wholeMinutes, const QString &seconds)
{
    // Division and remainder truncate toward zero, so a negative duration
    // carries the sign on each part.
    return QStringLiteral("PT%1H%2M%3S").arg(wholeMinutes / 60).arg(wholeMinutes % 60).arg(seconds);
}

// ---- Enumeration names --------------------------------------------------------

struct EnumName {
    qint64 value;
    const char *key;
};

constexpr EnumName kConstraintTypes[] = { { 0, "VLAsSoonAsPossible" }, { 1, "VLAsLateAsPossible" },
    { 2, "VLMustStartOn" }, { 3, "VLMustFinishOn" }, { 4, "VLStartNoEarlierThan" }, { 5, "VLStartNoLaterThan" },
    { 6, "VLFinishNoEarlierThan" }, { 7, "VLFinishNoLaterThan" } };
// Parsing tries start, end, prorated in this order.
constexpr EnumName kCostAccruals[]
    = { { 1, "VLCostAccrualStart" }, { 3, "VLCostAccrualEnd" }, { 2, "VLCostAccrualProrated" } };
constexpr EnumName kTaskTypes[] = { { 0, "VLFixedUnits" }, { 1, "VLFixedDuration" }, { 2, "VLFixedWork" } };
constexpr EnumName kResourceTypes[]
    = { { 0, "VLResourceTypeMaterial" }, { 1, "VLResourceTypeWork" }, { 2, "VLResourceTypeCost" } };
constexpr EnumName kShortDurationUnits[] = { { 1, "VLShortMinutesDesc" }, { 2, "VLShortHoursDesc" },
    { 3, "VLShortDaysDesc" }, { 4, "VLShortWeeksDesc" }, { 5, "VLShortMonthsDesc" } };

template<size_t N> QString nameOf(const EnumName (&names)[N], qint64 value)
{
    for (const EnumName &name : names) {
        if (name.value == value)
            return localizedStandardString(QLatin1String(name.key));
    }
    return QString();
}

template<size_t N> std::optional<qint64> valueOf(const EnumName (&names)[N], const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const EnumName &name : names) {
        if (text.compare(localizedStandardString(QLatin1String(name.key)), Qt::CaseInsensitive) == 0)
            return name.value;
    }
    return std::nullopt;
}

template<typename T, size_t N> bool readEnum(const EnumName (&names)[N], const QString &text, T *value)
{
    const std::optional<qint64> found = valueOf(names, text);
    if (!found)
        return false;
    if (value)
        *value = T(*found);
    return true;
}

constexpr double kZoomFactors[] = { 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0 };

struct ProcessPaths {
    QMutex mutex;
    QString userTemplates;
    QString resources;
};

ProcessPaths &processPaths()
{
    static ProcessPaths paths;
    return paths;
}

} // namespace

// ---- Timescale units ----------------------------------------------------------

VLDateTime beginOfTimeUnit(VLDateTime date, quint64 unit, qint64 firstWeekday)
{
    if (isOpenDate(date))
        return date;
    const VLDateTime d = stripTime(date);
    switch (unit) {
    case VLTimeUnitYear:
        return beginOfYear(d);
    case VLTimeUnitQuarter:
        return beginOfQuarter(d, quarterOfYear(d));
    case VLTimeUnitMonth:
        return beginOfMonth(d);
    case VLTimeUnitWeek:
        return beginOfWeek2(d, firstWeekday);
    case VLTimeUnitDay:
        return d;
    case VLTimeUnitHour:
        return d + 60 * hourOfDay(date);
    case VLTimeUnitMinute:
        return date;
    default:
        return d;
    }
}

VLDateTime beginOfFiscalTimeUnit(VLDateTime date, quint64 unit, qint64 firstWeekday, qint64 fiscalStartMonth)
{
    if (isOpenDate(date))
        return date;
    const VLDateTime d = stripTime(date);
    switch (unit) {
    case VLTimeUnitYear:
        return beginOfFiscalYear(d, fiscalStartMonth);
    case VLTimeUnitQuarter:
        return beginOfFiscalYearQuarter(d, quarterOfFiscalYear(d, fiscalStartMonth), fiscalStartMonth);
    default:
        return beginOfTimeUnit(date, unit, firstWeekday);
    }
}

VLDateTime endOfTimeUnit(VLDateTime date, quint64 unit, qint64 firstWeekday)
{
    if (isOpenDate(date))
        return date;
    const VLDateTime d = stripTime(date);
    switch (unit) {
    case VLTimeUnitYear:
        return endOfYear(d);
    case VLTimeUnitQuarter:
        return endOfQuarter(d, quarterOfYear(d));
    case VLTimeUnitMonth:
        return endOfMonth(d);
    case VLTimeUnitWeek:
        return beginOfWeek2(d, firstWeekday) + VLMinutesPerWeek;
    case VLTimeUnitDay:
        return d + VLMinutesPerDay;
    case VLTimeUnitHour:
        return d + 60 * hourOfDay(date) + 60;
    case VLTimeUnitMinute:
        return date;
    default:
        return d;
    }
}

VLDateTime addTimeUnits(VLDateTime date, qint64 count, quint64 unit)
{
    if (count == 0 || unit > VLTimeUnitMinute || isOpenDate(date))
        return date;
    switch (unit) {
    case VLTimeUnitYear:
        return addMonths(date, 12 * count);
    case VLTimeUnitQuarter:
        return addMonths(date, 3 * count);
    case VLTimeUnitMonth:
        return addMonths(date, count);
    case VLTimeUnitWeek:
        return date + count * VLMinutesPerWeek;
    case VLTimeUnitDay:
        return date + count * VLMinutesPerDay;
    case VLTimeUnitHour:
        return date + count * 60;
    default:
        return date + count;
    }
}

VLDateTime timelineStartForDate(VLDateTime date, quint64 unit, qint64 firstWeekday, qint64 tileFactor, qint64 prefix)
{
    if (isOpenDate(date))
        return date;
    const qint64 n = prefix * tileFactor;
    const VLDateTime d = stripTime(date);
    switch (unit) {
    case VLTimeUnitYear:
    case VLTimeUnitQuarter:
    case VLTimeUnitMonth:
        return addTimeUnits(beginOfTimeUnit(d, unit, firstWeekday), -n, unit);
    case VLTimeUnitWeek:
        return beginOfWeek2(d, firstWeekday) - n * VLMinutesPerWeek;
    case VLTimeUnitDay:
        return d - n * VLMinutesPerDay;
    case VLTimeUnitHour:
        return d + 60 * (hourOfDay(date) - n);
    case VLTimeUnitMinute:
        return date - n;
    default:
        return d;
    }
}

VLDateTime timelineFinishForDate(VLDateTime date, quint64 unit, qint64 firstWeekday, qint64 tileFactor, qint64 suffix)
{
    if (isOpenDate(date))
        return date;
    const qint64 n = suffix * tileFactor;
    const VLDateTime e = stripTime(date) + VLMinutesPerDay;
    switch (unit) {
    case VLTimeUnitYear:
        return addTimeUnits(endOfYear(e), n, VLTimeUnitYear);
    case VLTimeUnitQuarter:
        return addTimeUnits(endOfQuarter(e, quarterOfYear(e)), n, VLTimeUnitQuarter);
    case VLTimeUnitMonth:
        return addTimeUnits(endOfMonth(e), n, VLTimeUnitMonth);
    case VLTimeUnitWeek:
        return beginOfWeek2(e, firstWeekday) + n * VLMinutesPerWeek;
    case VLTimeUnitDay:
        return e + n * VLMinutesPerDay;
    case VLTimeUnitHour:
        return date + n * 60;
    case VLTimeUnitMinute:
        return date + n;
    default:
        return e;
    }
}

// ---- Microsoft Project XML texts ------------------------------------------------

QString xmlDateTimeString(VLDateTime date)
{
    return formatDateTime(date, QStringLiteral("%Y-%M-%dT%H:%m:%S"));
}

QString dateTimeDescription(VLDateTime date)
{
    return formatDateTime(date, QStringLiteral("%a %d-%M-%Y %H:%m:%S"));
}

namespace {

// The one form producers write, "2024-01-08T08:00:00", read in place: the
// general reader expands its format and copies the text for every value,
// which a large file pays for tens of thousands of times. Any other text
// (blanks, a short or longer form) is left to the general reader; this one
// answers as it would.
std::optional<VLDateTime> plainXMLDateTime(QStringView text)
{
    static constexpr char shape[] = "0000-00-00T00:00:00";
    constexpr qsizetype length = sizeof(shape) - 1;
    if (text.size() != length)
        return std::nullopt;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (shape[i] == '0' ? (c < u'0' || c > u'9') : c != char16_t(shape[i]))
            return std::nullopt;
    }
    const auto number = [text](qsizetype from, qsizetype digits) {
        qint64 value = 0;
        for (qsizetype i = from; i < from + digits; ++i)
            value = value * 10 + (text[i].unicode() - u'0');
        return value;
    };
    const qint64 year = number(0, 4);
    const qint64 month = number(5, 2);
    const qint64 day = number(8, 2);
    const qint64 hour = number(11, 2);
    const qint64 minute = number(14, 2);
    if (year < 1 || year > 5000 || month < 1 || month > 12 || hour > 23 || minute > 59 || day < 1
        || day > numberOfDaysInMonth2(year, month))
        return nullDate;
    return makeDate(year, month, day) + 60 * hour + minute;
}

} // namespace

VLDateTime dateTimeFromXMLString(const QString &text)
{
    return dateTimeFromXMLString(QStringView(text));
}

VLDateTime dateTimeFromXMLString(QStringView text)
{
    const std::optional<VLDateTime> plain = plainXMLDateTime(text);
    const VLDateTime date
        = plain ? *plain : dateTimeFromString(text.toString(), QStringLiteral("%Y-%M-%dT%H:%m:%S"));
    // Producers write 1984-01-01 00:00 for "no date".
    if (date == makeDate(1984, 1, 1))
        return nullDate;
    return date;
}

QString xmlDurationString(qint64 minutes)
{
    return durationText(minutes, QStringLiteral("0"));
}

QString xmlFractionalDurationString(double minutes)
{
    const qint64 whole = qint64(std::trunc(minutes));
    const double seconds = (minutes - double(whole)) * 60.0;
    return durationText(whole, QString::number(seconds, 'f', seconds > 0 ? 2 : 0));
}

QString xmlTimephasedDurationString(double minutes)
{
    if (minutes == 0.0)
        return QStringLiteral("PT0H0M17.28S");
    return xmlFractionalDurationString(minutes);
}

qint64 minutesFromXMLDuration(const QString &text)
{
    return minutesFromXMLDuration(QStringView(text));
}

qint64 minutesFromXMLDuration(QStringView text)
{
    const std::optional<double> minutes = parseXMLDuration(text);
    // A duration beyond any whole number of minutes is as good as none.
    if (!minutes || !(std::abs(*minutes) < 9.0e18))
        return 0;
    // Seconds that only miss a whole minute by binary rounding still count it.
    return qint64(std::trunc(*minutes + std::copysign(1e-9, *minutes)));
}

double fractionalMinutesFromXMLDuration(const QString &text)
{
    return fractionalMinutesFromXMLDuration(QStringView(text));
}

double fractionalMinutesFromXMLDuration(QStringView text)
{
    return parseXMLDuration(text).value_or(0.0);
}

qint64 percentFromFraction(double fraction)
{
    if (!(fraction > 0))
        return 0;
    return qint64(fraction * 100);
}

// ---- Escaping -------------------------------------------------------------------

namespace {

struct Escape {
    char16_t character;
    QLatin1String replacement;
};

// Replaces the characters of the table; other control characters are dropped,
// since neither format allows them in a value.
template<std::size_t N>
QString escapedString(const QString &text, const Escape (&table)[N])
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const auto found = std::find_if(std::begin(table), std::end(table),
                                        [c](const Escape &e) { return e.character == c.unicode(); });
        if (found != std::end(table))
            result.append(found->replacement);
        else if (c.unicode() >= 32)
            result.append(c);
    }
    return result;
}

} // namespace

QString xmlEscapedString(const QString &text)
{
    // Multi-line notes and names keep their lines as character references.
    static const Escape table[] = {
        {u'"', QLatin1String("&quot;")}, {u'&', QLatin1String("&amp;")},  {u'\'', QLatin1String("&apos;")},
        {u'<', QLatin1String("&lt;")},   {u'>', QLatin1String("&gt;")},   {u'\t', QLatin1String("&#9;")},
        {u'\n', QLatin1String("&#10;")}, {u'\r', QLatin1String("&#13;")},
    };
    QString escaped = escapedString(text, table);
    // U+FFFE, U+FFFF and a surrogate without its partner are no characters of
    // XML either: a reader stops at them, so they are dropped as well.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        if (c.isHighSurrogate() && i + 1 < escaped.size() && escaped.at(i + 1).isLowSurrogate()) {
            escaped[kept++] = c;
            escaped[kept++] = escaped.at(i + 1);
            ++i;
        } else if (!c.isSurrogate() && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            escaped[kept++] = c;
        }
    }
    escaped.truncate(kept);
    return escaped;
}

QString vCardEscapedString(const QString &text)
{
    // vCard 3.0 writes a line break inside a value as "\n".
    static const Escape table[] = {
        {u',', QLatin1String("\\,")},
        {u'\\', QLatin1String("\\\\")},
        {u';', QLatin1String("\\;")},
        {u'\n', QLatin1String("\\n")},
    };
    return escapedString(text, table);
}

// ---- Enumeration names ----------------------------------------------------------

QString localizedStandardString(const QString &key)
{
    return VLStringTables::localizedString(VLStandardStringTable, key);
}

QString localizedConstraintTypeName(qint64 constraintType)
{
    return nameOf(kConstraintTypes, constraintType);
}

QString localizedShortDurationUnitName(qint64 unit)
{
    return nameOf(kShortDurationUnits, unit);
}

QString localizedCostAccrualName(qint64 accrual)
{
    return nameOf(kCostAccruals, accrual);
}

QString localizedTaskTypeName(qint64 taskType)
{
    return nameOf(kTaskTypes, taskType);
}

QString localizedResourceTypeName(qint64 resourceType)
{
    return nameOf(kResourceTypes, resourceType);
}

bool constraintTypeFromString(const QString &text, qint32 *constraintType)
{
    return readEnum(kConstraintTypes, text, constraintType);
}

bool costAccrualFromString(const QString &text, qint64 *accrual)
{
    return readEnum(kCostAccruals, text, accrual);
}

bool taskTypeFromString(const QString &text, qint64 *taskType)
{
    return readEnum(kTaskTypes, text, taskType);
}

bool resourceTypeFromString(const QString &text, qint64 *resourceType)
{
    return readEnum(kResourceTypes, text, resourceType);
}

bool durationUnitFromString(const QString &text, qint64 *unit)
{
    if (text.isEmpty()) {
        if (unit)
            *unit = 0;
        return true;
    }
    readEnum(kShortDurationUnits, text, unit);
    return true;
}

// ---- Zoom table -----------------------------------------------------------------

double scaleFactorForZoomLevel(quint64 level)
{
    if (level >= std::size(kZoomFactors))
        return 1.5;
    return kZoomFactors[level];
}

quint64 zoomLevelForScaleFactor(double factor)
{
    for (quint64 level = 0; level < std::size(kZoomFactors); ++level) {
        if (kZoomFactors[level] == factor)
            return level;
    }
    return std::size(kZoomFactors);
}

// ---- Scheduling record and comparisons ------------------------------------------

void initDateData(_VLDateData *data)
{
    if (!data)
        return;
    data->start = nullDate;
    data->finish = nullDate;
    data->duration = 0;
    data->splitDuration = 0;
    data->constraintType = 0;
    data->constraintDate = nullDate;
    data->summaryConstraintDate = nullDate;
    data->earlyStart = nullDate;
    data->lateStart = nullDate;
    data->earlyFinish = nullDate;
    data->lateFinish = nullDate;
    data->durationEnumerated = 0;
}

void copyDateData(_VLDateData *destination, const _VLDateData &source)
{
    if (destination)
        *destination = source;
}

bool isEnumeratedDurationFormat(qint64 format)
{
    switch (format) {
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
    case 36:
    case 38:
    case 40:
    case 42:
    case 44:
        return true;
    default:
        return false;
    }
}

bool isEstimatedDurationFormat(qint64 format)
{
    return format > 34;
}

int compareIntegers(qint64 a, qint64 b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int compareDoubles(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int compareDateTimes(VLDateTime a, VLDateTime b)
{
    return compareIntegers(a, b);
}

bool holdsNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

namespace
{

// Anything a boxed number holds: booleans and characters as well.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return holdsNumber(value);
    }
}

} // namespace

bool objectsAreEqual(const QVariant &a, const QVariant &b)
{
    const bool aNil = a.isNull() && !a.isValid();
    const bool bNil = b.isNull() && !b.isValid();
    if (aNil || bNil)
        return aNil && bNil;
    if (isNumber(a) && isNumber(b))
        return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
    if (a.metaType() != b.metaType())
        return false;
    return a == b;
}

QString uuidString()
{
    // A random (version 4) identifier. Every task, resource and assignment
    // gets one, and reading large files makes them by the hundred thousand:
    // the system generator costs a kernel or hardware entropy request each
    // time, so each thread draws from its own generator seeded once from it.
    thread_local QRandomGenerator64 generator = [] {
        std::array<quint32, 16> seed;
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        return QRandomGenerator64(seed.data(), qsizetype(seed.size()));
    }();
    std::array<quint64, 2> bits = { generator.generate64(), generator.generate64() };
    bits[0] = (bits[0] & ~quint64(0xF000)) | 0x4000; // version 4
    bits[1] = (bits[1] & ~(quint64(0xC) << 60)) | (quint64(0x8) << 60); // RFC 4122 variant
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString text(36, Qt::Uninitialized);
    QChar *out = text.data();
    qsizetype position = 0;
    for (int nibble = 0; nibble < 32; ++nibble) {
        if (nibble == 8 || nibble == 12 || nibble == 16 || nibble == 20)
            out[position++] = u'-';
        const quint64 word = bits[nibble / 16];
        out[position++] = QChar(digits[(word >> (60 - 4 * (nibble % 16))) & 0xF]);
    }
    return text;
}

// ---- Paths ----------------------------------------------------------------------

QString userTemplatesPath()
{
    ProcessPaths &paths = processPaths();
    QMutexLocker lock(&paths.mutex);
    return paths.userTemplates;
}

void setUserTemplatesPath(const QString &path)
{
    ProcessPaths &paths = processPaths();
    QMutexLocker lock(&paths.mutex);
    paths.userTemplates = path;
}

QString applicationResourcesPath()
{
    ProcessPaths &paths = processPaths();
    QMutexLocker lock(&paths.mutex);
    if (paths.resources.isEmpty())
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources");
    return paths.resources;
}

void setApplicationResourcesPath(const QString &path)
{
    ProcessPaths &paths = processPaths();
    QMutexLocker lock(&paths.mutex);
    paths.resources = path;
}

QString templatePathForName(const QString &name)
{
    const QString file = name + QStringLiteral(".vlt3");
    const QString userFolder = userTemplatesPath();
    if (name.startsWith(QLatin1String("VLTemplate"))) {
        // A user template may be named like the application's own ones; the
        // file the user made is the one the user picked.
        const QString userFile = QDir(userFolder).filePath(file);
        if (!userFolder.isEmpty() && !name.contains(u'/') && QFileInfo::exists(userFile))
            return userFile;
        return QDir(applicationResourcesPath()).filePath(QStringLiteral("Templates/") + file);
    }
    return QDir(userFolder).filePath(file);
}

QString pathForTemporaryFile(const QString &prefix, const QString &suffix)
{
    const QString uuid = uuidString();
    Q_ASSERT(!uuid.isEmpty());
    return QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2%3").arg(prefix, uuid, suffix));
}

QString legacyKeyForKey(const QString &key)
{
    if (key.startsWith(QLatin1String("VL")))
        return QStringLiteral("WR") + key.mid(2);
    return key;
}

void flipShadowInAttributes(QVariantMap *attributes)
{
    if (!attributes)
        return;
    const auto found = attributes->find(VLShadowAttributeName);
    if (found == attributes->end() || !found->canConvert<VLShadow>())
        return;
    VLShadow shadow = found->value<VLShadow>();
    shadow.offset.setY(-shadow.offset.y());
    *found = QVariant::fromValue(shadow);
}

void raiseLocalizedException(const QString &errorKey)
{
    throw VLException(errorKey, VLStringTables::localizedString(VLErrorStringTable, errorKey));
}

QString VLUndoActionName(const char *key)
{
    return VLLocalizedString(VLUndoActionStringTable, QString::fromLatin1(key));
}

qint64 VLRoundHalfAway(double value)
{
    return std::isfinite(value) ? qint64(std::round(value)) : 0;
}

bool VLIsAcceptableDate(VLDateTime date, QString *errorDescription)
{
    if (isSupportedDate(date))
        return true;
    if (errorDescription)
        *errorDescription = VLErrorText(QStringLiteral("DateOutOfRange"));
    return false;
}

QString VLErrorText(const QString &key)
{
    return VLLocalizedString(VLErrorStringTable, key);
}

QString VLStandardText(const QString &key)
{
    return VLLocalizedString(VLStandardStringTable, key);
}

qint64 VLWholeMinutes(double minutes)
{
    if (!(std::abs(minutes) < 9.0e18))
        return 0;
    return qint64(std::trunc(minutes));
}
