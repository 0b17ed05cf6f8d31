#include "VLTimescaleLabelFormat.h"

#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLSharedCalendar.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

using F = VLTimescaleLabelFormat;
constexpr qint8 noUnit = -1;

constexpr F pattern(qint32 id, const char *text, F::Sample sample = F::OneValue, qint8 unit = noUnit,
    const char *suffix = nullptr)
{
    return { id, F::Pattern, text, nullptr, nullptr, nullptr, false, {}, nullptr, sample, unit, suffix };
}

// The prefix goes in front of the pieces; a null piece is left out.
constexpr F dateOrder(qint32 id, const char *prefix, const char *year, const char *month, const char *day,
    bool withDateSeparator, F::Sample sample = F::OneValue, qint8 unit = noUnit, const char *suffix = nullptr)
{
    return { id, F::DateOrder, prefix, year, month, day, withDateSeparator, {}, nullptr, sample, unit, suffix };
}

constexpr F textPattern(qint32 id, const char *text, const char *key)
{
    return { id, F::TextPattern, text, nullptr, nullptr, nullptr, false, {}, key, F::TwoValues, VLTimeUnitWeek,
        nullptr };
}

constexpr F fill(qint32 id, const char *text, std::array<F::Value, 3> values, const char *key, F::Sample sample,
    qint8 unit = noUnit, const char *suffix = nullptr)
{
    return { id, F::Template, text, nullptr, nullptr, nullptr, false, values, key, sample, unit, suffix };
}

// Column numbers of a unit: plain, after the short unit name, after the long one.
constexpr F columns(qint32 id)
{
    return fill(id, "%li", { F::ColumnNumber }, nullptr, F::Enumeration);
}
constexpr F namedColumns(qint32 id, const char *unitKey)
{
    return fill(id, "%@ %li", { F::UnitName, F::ColumnNumber }, unitKey, F::Enumeration);
}

constexpr F special(qint32 id, F::Kind kind, F::Sample sample = F::OneValue, qint8 unit = noUnit)
{
    return { id, kind, nullptr, nullptr, nullptr, nullptr, false, {}, nullptr, sample, unit, nullptr };
}

constexpr F noLabel(qint32 id, const char *key)
{
    return { id, F::NoLabel, nullptr, nullptr, nullptr, nullptr, false, {}, nullptr, F::NoneText, noUnit, key };
}

constexpr bool space = false;
constexpr bool separator = true;
constexpr qint8 day = VLTimeUnitDay;
constexpr qint8 week = VLTimeUnitWeek;
constexpr qint8 month = VLTimeUnitMonth;
constexpr qint8 quarter = VLTimeUnitQuarter;
constexpr qint8 year = VLTimeUnitYear;
constexpr const char *fiscalYear = "VLFiscalYearDesc";
constexpr const char *shortQuarter = "VLShortShortQuarterDesc";

constexpr F formats[] = {
    // Days
    dateOrder(0, "EEE, ", "yy", "MMM", "dd", space),
    dateOrder(1, "EEE, ", nullptr, "MMMM", "dd", space),
    dateOrder(2, "EEE, ", nullptr, "MMM", "dd", space),
    dateOrder(3, "EEE, ", nullptr, "MM", "dd", separator),
    pattern(4, "EEE, dd"),
    dateOrder(5, "", "yy", "MMM", "dd", space),
    dateOrder(6, "", nullptr, "MMM", "dd", space, F::TwoValues, day),
    pattern(7, "EEEE", F::TwoValues, day),
    pattern(8, "EEE", F::TwoValues, day),
    pattern(9, "EEEEE", F::TwoValues, day),
    dateOrder(10, "", "yy", "MM", "dd", separator),
    dateOrder(11, "EEE, ", "yy", "MM", "dd", separator),
    dateOrder(12, "", nullptr, "MM", "dd", separator),
    pattern(13, "dd", F::TwoValues, day),
    dateOrder(14, "", "yyyy", nullptr, "DDD", space, F::OneValue, noUnit, "VLDayOfYearDesc"),
    dateOrder(15, "", "yy", nullptr, "DDD", space, F::OneValue, noUnit, "VLDayOfYearDesc"),
    pattern(16, "DDD", F::OneValue, noUnit, "VLDayOfYearDesc"),
    columns(17),
    namedColumns(18, "VLShortDayDesc"),
    namedColumns(19, "VLDayDesc"),
    fill(20, "%li %li", { F::FiscalDayOfYear, F::FiscalYear }, nullptr, F::OneValue, noUnit, "VLDayOfFiscalYearDesc"),
    fill(21, "%li %.2li", { F::FiscalDayOfYear, F::TwoDigitFiscalYear }, nullptr, F::OneValue, noUnit,
        "VLDayOfFiscalYearDesc"),
    fill(22, "%li", { F::FiscalDayOfYear }, nullptr, F::OneValue, noUnit, "VLDayOfFiscalYearDesc"),
    noLabel(29, "VLNoneDesc"),
    // Weeks
    dateOrder(30, "", "yyyy", "MMMM", "dd", space),
    dateOrder(31, "", "yy", "MMM", "dd", space),
    dateOrder(32, "", nullptr, "MMMM", "dd", space),
    dateOrder(33, "", nullptr, "MMM", "dd", space),
    dateOrder(34, "", "yy", "MM", "dd", separator),
    dateOrder(35, "", nullptr, "MM", "dd", separator),
    pattern(36, "dd", F::TwoValues, week),
    pattern(37, "EEE, dd"),
    dateOrder(38, "EEE, ", "yy", "MM", "dd", separator),
    dateOrder(39, "EEE, ", "yy", "MMMM", "dd", separator),
    dateOrder(40, "EEE, ", "yy", "MMM", "dd", separator),
    dateOrder(41, "EEE, ", nullptr, "MMMM", "dd", space),
    dateOrder(42, "EEE, ", nullptr, "MMM", "dd", space),
    pattern(43, "w", F::WeekNumbers),
    textPattern(44, "'%@' w", "VLShortTimelineWeekDesc"),
    textPattern(45, "'%@' w", "VLWeekDesc"),
    columns(46),
    namedColumns(47, "VLShortTimelineWeekDesc"),
    namedColumns(48, "VLWeekDesc"),
    fill(49, "%li", { F::FiscalWeek }, nullptr, F::WeekNumbers, noUnit, fiscalYear),
    fill(50, "%@ %li", { F::Text, F::FiscalWeek }, "VLShortTimelineWeekDesc", F::TwoValues, week, fiscalYear),
    fill(51, "%@ %li", { F::Text, F::FiscalWeek }, "VLWeekDesc", F::TwoValues, week, fiscalYear),
    noLabel(59, "None"),
    // Months
    dateOrder(60, "", "yyyy", "MMMM", nullptr, space),
    dateOrder(61, "", "yyyy", "MMM", nullptr, space),
    pattern(62, "MMMM"),
    pattern(63, "MMM", F::TwoValues, month),
    pattern(64, "MM", F::TwoValues, month),
    dateOrder(65, "", "yy", "MM", nullptr, separator),
    columns(66),
    namedColumns(67, "VLShortMonthDesc"),
    namedColumns(68, "VLMonthDesc"),
    fill(69, "%@ %li", { F::MonthName, F::FiscalYear }, nullptr, F::OneValue, noUnit, fiscalYear),
    fill(70, "%@ %.2li", { F::ShortMonthName, F::TwoDigitFiscalYear }, nullptr, F::OneValue, noUnit, fiscalYear),
    fill(71, "%.2li%@%.2li", { F::FiscalMonth, F::DateSeparator, F::TwoDigitFiscalYear }, nullptr, F::OneValue,
        noUnit, fiscalYear),
    noLabel(79, "VLNoneDesc"),
    // Quarters
    pattern(80, "QQQQ"),
    pattern(81, "QQQ yyyy"),
    pattern(82, "QQQ yy", F::TwoValues, quarter),
    pattern(83, "QQQ", F::TwoValues, quarter),
    pattern(84, "Q yy", F::TwoValues, quarter),
    pattern(85, "Q", F::TwoValues, quarter),
    columns(86),
    namedColumns(87, shortQuarter),
    namedColumns(88, "VLQuarterDesc"),
    fill(89, "%li. %@", { F::FiscalQuarter, F::Text }, "VLQuarterDesc", F::OneValue, noUnit, fiscalYear),
    fill(90, "%@ %li %li", { F::Text, F::FiscalQuarter, F::FiscalYear }, shortQuarter, F::OneValue, noUnit,
        fiscalYear),
    fill(91, "%@ %li %.2li", { F::Text, F::FiscalQuarter, F::TwoDigitFiscalYear }, shortQuarter, F::TwoValues,
        quarter, fiscalYear),
    fill(92, "%@ %li", { F::Text, F::FiscalQuarter }, shortQuarter, F::TwoValues, quarter, fiscalYear),
    fill(93, "%li %.2li", { F::FiscalQuarter, F::TwoDigitFiscalYear }, nullptr, F::TwoValues, quarter, fiscalYear),
    fill(94, "%li", { F::FiscalQuarter }, nullptr, F::TwoValues, quarter, fiscalYear),
    noLabel(99, "VLNoneDesc"),
    // Years
    pattern(100, "yyyy", F::TwoValues, year),
    pattern(101, "yy", F::TwoValues, year),
    columns(102),
    namedColumns(103, "VLShortYearDesc"),
    namedColumns(104, "VLYearDesc"),
    fill(105, "%li", { F::FiscalYear }, nullptr, F::TwoValues, year, fiscalYear),
    fill(106, "%.2li", { F::TwoDigitFiscalYear }, nullptr, F::TwoValues, year, fiscalYear),
    noLabel(119, "VLNoneDesc"),
    // Minutes
    special(120, F::TimePattern),
    pattern(121, "mm", F::TwoValues, VLTimeUnitMinute),
    columns(122),
    namedColumns(123, "VLShortMinuteDesc"),
    namedColumns(124, "VLMinuteDesc"),
    noLabel(129, "VLNoneDesc"),
    // Hours
    special(130, F::TimeAndDate),
    special(131, F::TimePattern),
    special(132, F::ClockHour, F::TwoValues, VLTimeUnitHour),
    columns(133),
    namedColumns(134, "VLShortHourDesc"),
    namedColumns(135, "VLHourDesc"),
    noLabel(139, "VLNoneDesc"),
};

// Each format and the next shorter one of its unit: day, month and year
// pieces are dropped from the front, names become numbers, then the bare
// number of the unit is left.
constexpr std::pair<qint32, qint32> shorterFormats[] = {
    // Days
    { 0, 2 }, { 1, 2 }, { 2, 6 }, { 3, 12 }, { 4, 13 }, { 5, 6 }, { 6, 12 }, { 7, 8 }, { 8, 9 }, { 10, 12 },
    { 11, 3 }, { 12, 13 }, { 14, 15 }, { 15, 16 }, { 19, 18 }, { 18, 17 }, { 20, 21 }, { 21, 22 },
    // Weeks
    { 30, 32 }, { 31, 33 }, { 32, 33 }, { 33, 35 }, { 34, 35 }, { 35, 36 }, { 37, 36 }, { 38, 34 }, { 39, 40 },
    { 40, 42 }, { 41, 42 }, { 42, 37 }, { 45, 44 }, { 44, 43 }, { 48, 47 }, { 47, 46 }, { 51, 50 }, { 50, 49 },
    // Months
    { 60, 61 }, { 61, 63 }, { 62, 63 }, { 63, 64 }, { 65, 64 }, { 68, 67 }, { 67, 66 }, { 69, 70 }, { 70, 71 },
    // Quarters
    { 80, 83 }, { 81, 82 }, { 82, 83 }, { 83, 85 }, { 84, 85 }, { 88, 87 }, { 87, 86 }, { 89, 94 }, { 90, 91 },
    { 91, 92 }, { 92, 94 }, { 93, 94 },
    // Years
    { 100, 101 }, { 104, 103 }, { 103, 102 }, { 105, 106 },
    // Minutes
    { 120, 121 }, { 124, 123 }, { 123, 122 },
    // Hours
    { 130, 131 }, { 131, 132 }, { 135, 134 }, { 134, 133 },
};

// The first id of the block of ids of a format's unit.
constexpr qint32 unitBlockOfFormat(qint32 id)
{
    return id < 30 ? 0 : id < 60 ? 30 : id < 80 ? 60 : id < 100 ? 80 : id < 120 ? 100 : id < 130 ? 120 : 130;
}

constexpr qint32 shorterFormatOf(qint32 id)
{
    for (const auto &[from, to] : shorterFormats) {
        if (from == id)
            return to;
    }
    return -1;
}

// Every step stays in its unit and every walk ends.
constexpr bool shorterFormatsStayInTheirUnit()
{
    for (const auto &[from, to] : shorterFormats) {
        if (unitBlockOfFormat(from) != unitBlockOfFormat(to))
            return false;
        qint32 id = from;
        for (int steps = 0; id >= 0; ++steps) {
            if (steps > VLTimescaleLabelFormatCount)
                return false;
            id = shorterFormatOf(id);
        }
    }
    return true;
}
static_assert(shorterFormatsStayInTheirUnit(), "a shorter label format belongs to the unit of its format");

constexpr bool idsAscendInRange()
{
    for (std::size_t i = 0; i < std::size(formats); ++i) {
        if (formats[i].id < 0 || formats[i].id >= VLTimescaleLabelFormatCount)
            return false;
        if (i > 0 && formats[i].id <= formats[i - 1].id)
            return false;
    }
    return true;
}
static_assert(idsAscendInRange(), "label formats are listed once each, in id order");

QString latin(const char *text)
{
    return text ? QString::fromLatin1(text) : QString();
}

QString dateOrderPattern(const F &format, const VLTimescaleLocale &locale)
{
    QStringList pieces;
    for (const QChar letter : locale.dateOrder) {
        const char *piece = letter == QLatin1Char('Y') ? format.year
            : letter == QLatin1Char('M')               ? format.month
            : letter == QLatin1Char('D')               ? format.day
                                                       : nullptr;
        if (piece)
            pieces.append(latin(piece));
    }
    const QString joint = format.withDateSeparator ? VLQuotedPatternText(locale.dateSeparator) : QStringLiteral(" ");
    return latin(format.text) + pieces.join(joint);
}

} // namespace

std::span<const VLTimescaleLabelFormat> VLTimescaleLabelFormats()
{
    return formats;
}

const VLTimescaleLabelFormat *VLTimescaleLabelFormatWithId(quint64 id)
{
    const auto *end = std::end(formats);
    const auto *found = std::lower_bound(std::begin(formats), end, id,
        [](const VLTimescaleLabelFormat &format, quint64 wanted) { return quint64(format.id) < wanted; });
    return found != end && quint64(found->id) == id ? found : nullptr;
}

qint32 VLTimescaleShorterLabelFormat(quint64 id)
{
    return id < quint64(VLTimescaleLabelFormatCount) ? shorterFormatOf(qint32(id)) : -1;
}

QString VLQuotedPatternText(const QString &text)
{
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\'') || (c.unicode() < 128 && c.isLetter());
    });
    if (plain)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList VLTimescaleLabelPatterns(const VLTimescaleLocale &locale)
{
    QStringList table(VLTimescaleLabelFormatCount);
    for (const F &format : formats) {
        QString &entry = table[format.id];
        switch (format.kind) {
        case F::Pattern:
        case F::Template:
            entry = latin(format.text);
            break;
        case F::DateOrder:
            entry = dateOrderPattern(format, locale);
            break;
        case F::TextPattern: {
            // The text is quoted by the pattern itself; its own quotes are doubled.
            QString text = format.id == 44 ? locale.shortWeekText : locale.weekText;
            text.replace(QLatin1Char('\''), QStringLiteral("''"));
            entry = latin(format.text).replace(QStringLiteral("%@"), text);
            break;
        }
        case F::TimePattern:
            entry = locale.timePattern;
            break;
        case F::TimeAndDate: {
            static constexpr F dayAndMonth = dateOrder(130, "", nullptr, "MMMM", "dd", space);
            entry = locale.timePattern + QStringLiteral(" EEE, ") + dateOrderPattern(dayAndMonth, locale);
            break;
        }
        case F::ClockHour:
            entry = locale.clockCode == 1 ? QStringLiteral("HH")
                : locale.clockCode == 0   ? QStringLiteral("h a")
                                          : locale.timePattern;
            break;
        case F::NoLabel:
            break;
        }
    }
    return table;
}

QString VLFillLabelTemplate(const QString &templateText, const QVariantList &values)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < templateText.size(); ++i) {
        const QStringView rest = QStringView(templateText).mid(i);
        const QVariant value = next < values.size() ? values.at(next) : QVariant();
        if (rest.startsWith(u"%@")) {
            result += value.toString();
            ++next;
            i += 1;
        } else if (rest.startsWith(u"%.2li")) {
            const qint64 number = value.toLongLong();
            result += (number < 0 ? QStringLiteral("-") : QString())
                + QStringLiteral("%1").arg(qAbs(number), 2, 10, QLatin1Char('0'));
            ++next;
            i += 4;
        } else if (rest.startsWith(u"%li")) {
            result += QString::number(value.toLongLong());
            ++next;
            i += 2;
        } else {
            result += templateText.at(i);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// The label operations of the timeline configuration


namespace
{

QString localized(const char *key)
{
    return key ? VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key)) : QString();
}

struct UnitFormats {
    VLTimelineFormatRange range;
    quint64 standard;
    const char *longPluralKey;
};

// By unit: year, quarter, month, week, day, hour, minute.
constexpr UnitFormats unitFormats[] = {
    { { 100, 20 }, 100, "VLLongYearsDesc" },
    { { 80, 20 }, 80, "VLLongQuartersDesc" },
    { { 60, 20 }, 60, "VLLongMonthsDesc" },
    { { 30, 30 }, 44, "VLLongWeeksDesc" },
    { { 0, 30 }, 9, "VLLongDaysDesc" },
    { { 130, 10 }, 131, "VLLongHoursDesc" },
    { { 120, 10 }, 121, "VLLongMinutesDesc" },
};

const UnitFormats *unitFormatsOfFormat(quint64 format)
{
    for (const UnitFormats &unit : unitFormats) {
        if (format >= unit.range.location && format < unit.range.location + unit.range.length)
            return &unit;
    }
    return nullptr;
}

bool hasValue(quint64 format, bool (*matches)(VLTimescaleLabelFormat::Value))
{
    const VLTimescaleLabelFormat *description = VLTimescaleLabelFormatWithId(format);
    return description && description->kind == VLTimescaleLabelFormat::Template
        && std::any_of(description->values.cbegin(), description->values.cend(), matches);
}

// Minimum days of the first week of a year by first-week rule.
int minimumDaysOfFirstWeek(qint64 rule)
{
    return rule == 0 ? 1 : rule == 1 ? 4 : 7;
}

void applyWeekRules(VLICUDateFormat &formatter, const VLProject *project)
{
    formatter.setFirstWeekday(int(qBound(qint64(0), project ? project->weekStartDay() : qint64(0), qint64(6))) + 1);
    formatter.setMinimalDaysInFirstWeek(minimumDaysOfFirstWeek(project ? project->options().firstWeekStart() : 0));
}

QString formatted(VLICUDateFormat &formatter, const QString &pattern, VLDateTime date)
{
    formatter.setPattern(pattern);
    return formatter.format(dateFromVLDateTime(date));
}

QString styled(VLICUDateFormat::Style dateStyle, VLICUDateFormat::Style timeStyle, VLDateTime date)
{
    return VLICUDateFormat(dateStyle, timeStyle, VLSharedCalendar::shared().localeId())
        .format(dateFromVLDateTime(date));
}

} // namespace

quint64 VLTimelineClientDisplayConfig::standardFormatForTimelineUnitType(qint32 unit)
{
    return unit >= 0 && unit < qint32(std::size(unitFormats)) ? unitFormats[unit].standard : 0;
}

VLTimelineFormatRange VLTimelineClientDisplayConfig::formatRangeForTimelineUnitType(qint32 unit)
{
    return unit >= 0 && unit < qint32(std::size(unitFormats)) ? unitFormats[unit].range
                                                             : unitFormats[VLTimeUnitMinute].range;
}

bool VLTimelineClientDisplayConfig::haveToUseFiscalYearForFormat(quint64 format)
{
    return hasValue(format, [](VLTimescaleLabelFormat::Value value) {
        return value >= VLTimescaleLabelFormat::FiscalDayOfYear && value <= VLTimescaleLabelFormat::TwoDigitFiscalYear;
    });
}

bool VLTimelineClientDisplayConfig::haveToUseColumnIndexForFormat(quint64 format)
{
    return hasValue(
        format, [](VLTimescaleLabelFormat::Value value) { return value == VLTimescaleLabelFormat::ColumnNumber; });
}

quint64 VLTimelineClientDisplayConfig::displayTypeForOldDisplayType(quint64 format)
{
    // The older numbering packed the units closer together.
    if (format < 20)
        return format;
    if (format < 40)
        return format + 10;
    if (format < 50)
        return format + 20;
    if (format < 60)
        return format + 30;
    if (format < 70)
        return format + 40;
    return format + 50;
}

QString VLTimelineClientDisplayConfig::localizedUnitDescForFormat(quint64 format)
{
    const VLTimescaleLabelFormat *description = VLTimescaleLabelFormatWithId(format);
    if (!description || description->kind != VLTimescaleLabelFormat::Template
        || description->values[0] != VLTimescaleLabelFormat::UnitName)
        return {};
    return localized(description->textKey);
}

QString VLTimelineClientDisplayConfig::localizedEnumerationWithValues(const QList<qint64> &values, const QString &prefix)
{
    QString text;
    for (const qint64 value : values) {
        if (!prefix.isEmpty())
            text += prefix + QLatin1Char(' ');
        text += QString::number(value) + QStringLiteral(", ");
    }
    return text + QStringLiteral("...");
}

void VLTimelineClientDisplayConfig::initLocales()
{
    if (!m_project)
        return;
    m_localeDictionary = &m_project->options().localeDictionary();
    m_dateTimeOrdering = VLConvertFromDateOrderings(m_localeDictionary->value(VLDateOrderKey).toLongLong());
    initTimelineFormats();
}

void VLTimelineClientDisplayConfig::initTimelineFormats()
{
    if (!m_localeDictionary)
        return;
    VLTimescaleLocale locale;
    locale.dateOrder = m_dateTimeOrdering;
    locale.dateSeparator = m_localeDictionary->value(VLDateSeparatorKey).toString();
    locale.timePattern = m_localeDictionary->value(VLTimeFormatStringKey).toString();
    locale.clockCode = m_localeDictionary->value(VLTimeFormatKey, 1).toLongLong();
    locale.shortWeekText = localized("VLShortTimelineWeekDesc");
    locale.weekText = localized("VLWeekDesc");
    m_timelineFormats = VLTimescaleLabelPatterns(locale);
}

VLICUDateFormat &VLTimelineClientDisplayConfig::labelFormatter()
{
    if (!m_dateFormatter)
        m_dateFormatter = std::make_unique<VLICUDateFormat>(QStringLiteral("yyyy"), VLSharedCalendar::shared().localeId());
    applyWeekRules(*m_dateFormatter, m_project);
    return *m_dateFormatter;
}

QString VLTimelineClientDisplayConfig::formatTimelineValue(VLDateTime date, qint64 index, quint64 format)
{
    if (!isDate(date) || format >= quint64(VLTimescaleLabelFormatCount))
        return {};
    if (!m_localeDictionary)
        initLocales();
    const QString &entry = m_timelineFormats.value(qsizetype(format));
    if (entry.isEmpty())
        return {};
    const VLTimescaleLabelFormat *description = VLTimescaleLabelFormatWithId(format);
    if (!description || description->kind != VLTimescaleLabelFormat::Template)
        return formatted(labelFormatter(), entry, date);

    const qint64 fiscalStart = m_project ? m_project->options().fiscalYearStartMonth() : 1;
    const qint64 weekStart = m_project ? m_project->weekStartDay() : 0;
    const qint64 weekRule = m_project ? m_project->options().firstWeekStart() : 0;
    const auto monthName = [&](const QString &key, VLICUDateFormat::NameWidth width) {
        const qsizetype month = qsizetype(monthOfYear(date)) - 1;
        QStringList names = m_localeDictionary ? m_localeDictionary->value(key).toStringList() : QStringList();
        if (names.size() != 12)
            names = labelFormatter().monthNames(width);
        return names.value(month);
    };
    QVariantList values;
    for (const VLTimescaleLabelFormat::Value value : description->values) {
        switch (value) {
        case VLTimescaleLabelFormat::NoValue:
            break;
        case VLTimescaleLabelFormat::ColumnNumber:
            values.append(index >= 0 ? index + 1 : index);
            break;
        case VLTimescaleLabelFormat::UnitName:
        case VLTimescaleLabelFormat::Text:
            values.append(localized(description->textKey));
            break;
        case VLTimescaleLabelFormat::FiscalDayOfYear:
            values.append(dayOfFiscalYear(date, fiscalStart));
            break;
        case VLTimescaleLabelFormat::FiscalWeek:
            values.append(weekOfFiscalYear(date, weekStart, weekRule, fiscalStart));
            break;
        case VLTimescaleLabelFormat::FiscalMonth:
            values.append(monthOfFiscalYear(date, fiscalStart));
            break;
        case VLTimescaleLabelFormat::FiscalQuarter:
            values.append(quarterOfFiscalYear(date, fiscalStart));
            break;
        case VLTimescaleLabelFormat::FiscalYear:
            values.append(yearOfFiscalYear(date, fiscalStart));
            break;
        case VLTimescaleLabelFormat::TwoDigitFiscalYear:
            values.append(twoDigitYear(yearOfFiscalYear(date, fiscalStart)));
            break;
        case VLTimescaleLabelFormat::MonthName:
            values.append(monthName(VLMonthNameArrayKey, VLICUDateFormat::WideNames));
            break;
        case VLTimescaleLabelFormat::ShortMonthName:
            values.append(monthName(VLShortMonthNameArrayKey, VLICUDateFormat::AbbreviatedNames));
            break;
        case VLTimescaleLabelFormat::DateSeparator:
            values.append(m_localeDictionary ? m_localeDictionary->value(VLDateSeparatorKey).toString() : QString());
            break;
        }
    }
    return VLFillLabelTemplate(entry, values);
}

QString VLTimelineClientDisplayConfig::formatTimelineValueFitting(VLDateTime date, qint64 index, quint64 format,
                                                                 const QFontMetricsF &metrics, double width)
{
    const auto fits = [&](const QString &label) { return std::ceil(metrics.horizontalAdvance(label)) <= width; };
    qint32 candidate = qint32(std::min<quint64>(format, quint64(VLTimescaleLabelFormatCount)));
    for (; candidate >= 0; candidate = VLTimescaleShorterLabelFormat(quint64(candidate))) {
        const QString label = formatTimelineValue(date, index, quint64(candidate));
        if (label.isEmpty() || fits(label))
            return label;
    }
    // The hour of the clock has two shorter forms of its own: with the narrow
    // day-period letter ("11a") on a twelve-hour clock, then the bare hour.
    const bool hourOfDay = format >= 130 && format <= 132;
    if (!hourOfDay || !isDate(date))
        return {};
    const bool twelveHours = m_timelineFormats.value(132).contains(QLatin1Char('a'));
    const QStringList compact = twelveHours ? QStringList { QStringLiteral("haaaaa"), QStringLiteral("h") }
                                            : QStringList { QStringLiteral("H") };
    for (const QString &pattern : compact) {
        const QString label = formatted(labelFormatter(), pattern, date);
        if (fits(label))
            return label;
    }
    return {};
}

QString VLTimelineClientDisplayConfig::displayValueForTimelineFormat(quint64 format)
{
    return displayValueForTimelineFormatOnDay(format, today());
}

QString VLTimelineClientDisplayConfig::displayValueForTimelineFormatOnDay(quint64 format, VLDateTime day)
{
    const VLTimescaleLabelFormat *description = VLTimescaleLabelFormatWithId(format);
    if (!description || !isDate(day))
        return {};
    const VLDateTime sampleDate = stripTime(day) + 825;
    const auto label = [this, format](VLDateTime date) { return formatTimelineValue(date, 0, format); };
    QString text;
    switch (description->sample) {
    case VLTimescaleLabelFormat::OneValue:
        text = label(sampleDate);
        break;
    case VLTimescaleLabelFormat::TwoValues:
        text = label(sampleDate) + QStringLiteral(", ")
            + label(addTimeUnits(sampleDate, 1, quint64(description->sampleUnit))) + QStringLiteral(", ...");
        break;
    case VLTimescaleLabelFormat::WeekNumbers:
        text = QStringLiteral("1, 2, ... 52, 1, 2");
        break;
    case VLTimescaleLabelFormat::Enumeration: {
        const UnitFormats *unit = unitFormatsOfFormat(format);
        text = localizedEnumerationWithValues({ 1, 2 }, localizedUnitDescForFormat(format))
            + VLFillLabelTemplate(localized("VLUnitsSinceProjectStart"), { localized(unit->longPluralKey) });
        break;
    }
    case VLTimescaleLabelFormat::NoneText:
        return localized(description->sampleSuffixKey);
    }
    return text + localized(description->sampleSuffixKey);
}

QString VLTimelineClientDisplayConfig::tooltipStringForDate(
    VLDateTime date, qint32 unit, qint64 tileFactor, bool useFiscalYear)
{
    if (!isDate(date) || !VLIsTimeUnit(unit) || tileFactor < 1)
        return {};
    const bool range = tileFactor >= 2;
    const VLDateTime last = addTimeUnits(date, tileFactor - 1, quint64(unit));
    const QString dash = QStringLiteral(" - ");
    VLICUDateFormat formatter(QStringLiteral("yyyy"), VLSharedCalendar::shared().localeId());
    applyWeekRules(formatter, m_project);
    // The first and last unit of the column, as a label format or a pattern.
    const auto span = [&](quint64 fiscalFormat, const QString &pattern) {
        if (useFiscalYear)
            return formatTimelineValue(date, 0, fiscalFormat)
                + (range ? dash + formatTimelineValue(last, 0, fiscalFormat) : QString());
        return formatted(formatter, pattern, date) + (range ? dash + formatted(formatter, pattern, last) : QString());
    };
    const auto days = [&](VLICUDateFormat::Style timeStyle, qint64 lastMinute) {
        return styled(VLICUDateFormat::FullStyle, timeStyle, date)
            + (range ? dash + QLatin1Char('\n')
                        + styled(VLICUDateFormat::FullStyle, timeStyle,
                            addTimeUnits(date, tileFactor, quint64(unit)) - lastMinute)
                     : QString());
    };
    switch (unit) {
    case VLTimeUnitYear:
        return span(105, QStringLiteral("yyyy"));
    case VLTimeUnitQuarter:
        return span(89, QStringLiteral("QQQQ yyyy"));
    case VLTimeUnitMonth:
        return span(69, QStringLiteral("MMMM yyyy"));
    case VLTimeUnitWeek: {
        const QString week = localized("VLWeekDesc");
        QString text;
        if (useFiscalYear) {
            const qint64 fiscalStart = m_project ? m_project->options().fiscalYearStartMonth() : 1;
            const qint64 weekStart = m_project ? m_project->weekStartDay() : 0;
            const qint64 weekRule = m_project ? m_project->options().firstWeekStart() : 0;
            text = week + QLatin1Char(' ') + QString::number(weekOfFiscalYear(date, weekStart, weekRule, fiscalStart));
            if (range)
                text += dash + QString::number(weekOfFiscalYear(last, weekStart, weekRule, fiscalStart));
        } else {
            text = formatted(formatter, VLQuotedPatternText(week) + QStringLiteral(" w"), date);
            if (range)
                text += dash + formatted(formatter, QStringLiteral("w"), last);
        }
        return text + QStringLiteral(", ") + styled(VLICUDateFormat::MediumStyle, VLICUDateFormat::NoStyle, date)
            + dash + styled(VLICUDateFormat::MediumStyle, VLICUDateFormat::NoStyle, last + 6 * VLMinutesPerDay);
    }
    case VLTimeUnitDay:
        return days(VLICUDateFormat::NoStyle, VLMinutesPerDay);
    case VLTimeUnitHour:
        return days(VLICUDateFormat::ShortStyle, 60);
    default:
        return days(VLICUDateFormat::ShortStyle, 1);
    }
}
