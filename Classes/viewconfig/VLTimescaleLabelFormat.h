// The label formats of a timescale tier: 140 ids, grouped by time unit, each
// a date pattern, a template filled with numbers and names, or nothing. This
// is the one description of them; a timeline configuration builds its working
// table from it and the project's locale, renders labels and shows samples.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <array>
#include <span>

inline constexpr qint32 VLTimescaleLabelFormatCount = 140;

struct VLTimescaleLabelFormat {
    enum Kind : quint8 {
        // A fixed pattern of the date formatter.
        Pattern,
        // Year, month and day pieces in the locale's date order, joined by a
        // space or the date separator, after an optional prefix.
        DateOrder,
        // A pattern with the localized text (textKey) quoted into it.
        TextPattern,
        // A template whose %li, %.2li and %@ take the values in order.
        Template,
        // The locale's time pattern.
        TimePattern,
        // The time pattern, then the weekday, day and full month.
        TimeAndDate,
        // The hour alone, in the locale's clock.
        ClockHour,
        // A tier without labels.
        NoLabel,
    };

    enum Value : quint8 {
        NoValue,
        ColumnNumber,
        UnitName, // the unit name of the format (textKey)
        Text, // the localized text of textKey
        FiscalDayOfYear,
        FiscalWeek,
        FiscalMonth,
        FiscalQuarter,
        FiscalYear,
        TwoDigitFiscalYear,
        MonthName, // of the calendar month, from the locale
        ShortMonthName,
        DateSeparator,
    };

    // How the format menu shows a sample of the format.
    enum Sample : quint8 {
        OneValue, // the label of the sample date
        TwoValues, // the labels of the sample date and of one sampleUnit later, then ", ..."
        WeekNumbers, // "1, 2, ... 52, 1, 2"
        Enumeration, // the column numbers 1 and 2, then the units since the project start
        NoneText, // the text of sampleSuffixKey alone
    };

    qint32 id;
    Kind kind;
    // The pattern or template; the prefix of a date-order pattern.
    const char *text;
    // Date-order pieces; null: the letter is left out.
    const char *year;
    const char *month;
    const char *day;
    bool withDateSeparator;
    std::array<Value, 3> values;
    const char *textKey;
    Sample sample;
    qint8 sampleUnit;
    // Appended to the sample (for NoneText, the sample itself).
    const char *sampleSuffixKey;
};

// Every id that has a format or a sample of its own, in id order.
std::span<const VLTimescaleLabelFormat> VLTimescaleLabelFormats();
// The description of an id; null for ids without one.
const VLTimescaleLabelFormat *VLTimescaleLabelFormatWithId(quint64 id);
// The next shorter format of the same unit that still tells its units
// apart, for a column too narrow for the label; -1 when there is none.
qint32 VLTimescaleShorterLabelFormat(quint64 id);

// What the working table takes from the project's locale.
struct VLTimescaleLocale {
    QString dateOrder; // "MDY", "DMY" or "YMD"
    QString dateSeparator;
    QString timePattern;
    qint64 clockCode = 1; // 0 twelve hours, 1 twenty-four hours
    // The texts quoted into the week patterns.
    QString shortWeekText;
    QString weekText;
};

// The 140 patterns and templates of a locale, indexed by id; empty strings
// for ids without a format.
QStringList VLTimescaleLabelPatterns(const VLTimescaleLocale &locale);

// Text that a date pattern shows as it is, quoted when it holds letters or
// quotes.
QString VLQuotedPatternText(const QString &text);

// Fills a template's %li, %.2li and %@ in order (strings for %@, integers for
// the others). Nothing else in the template is read, so translated texts
// pass through untouched.
QString VLFillLabelTemplate(const QString &templateText, const QVariantList &values);
