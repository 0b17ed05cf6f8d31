#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace
{

QDateTime utc(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute), Qt::UTC);
}

TEST(ICUDateFormat, FormatsPatternsInTheLocale)
{
    const QDateTime date = utc(2026, 3, 5, 0, 30);
    const struct {
        const char *pattern;
        const char *locale;
        const char *expected;
    } cases[] = {
        { "dd.MM.yyyy", "de_DE", "05.03.2026" },
        { "EEE, d. MMMM yyyy", "de_DE", "Do., 5. März 2026" },
        { "EEEE MMM d", "en_US", "Thursday Mar 5" },
        { "hh:mm a", "en_US", "12:30 AM" },
        { "HH:mm", "en_US", "00:30" },
        { "yyyy-MM-dd'T'HH:mm:ss", "en_US", "2026-03-05T00:30:00" },
        { "QQQ yy", "en_US", "Q1 26" },
        // Every locale shows Gregorian dates.
        { "yyyy", "th_TH", "2026" },
    };
    for (const auto &c : cases) {
        const VLICUDateFormat format(QString::fromUtf8(c.pattern), QString::fromUtf8(c.locale));
        ASSERT_TRUE(format.isValid()) << c.pattern;
        EXPECT_EQ(format.format(date), QString::fromUtf8(c.expected)) << c.pattern << " " << c.locale;
    }
    EXPECT_TRUE(VLICUDateFormat(QStringLiteral("yyyy"), QStringLiteral("en_US")).format(QDateTime()).isEmpty());
}

TEST(ICUDateFormat, FormatsInGMT)
{
    const VLICUDateFormat format(QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("en_US"));
    const QDateTime berlin(QDate(2026, 7, 1), QTime(2, 0), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(format.format(berlin), QStringLiteral("2026-07-01 00:00"));
    EXPECT_EQ(format.formatUDate(0.0), QStringLiteral("1970-01-01 00:00"));
}

TEST(ICUDateFormat, Styles)
{
    EXPECT_EQ(VLICUDateFormat::patternForStyles(
                  VLICUDateFormat::ShortStyle, VLICUDateFormat::NoStyle, QStringLiteral("de_DE")),
        QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(VLICUDateFormat::patternForStyles(
                  VLICUDateFormat::NoStyle, VLICUDateFormat::ShortStyle, QStringLiteral("de_DE")),
        QStringLiteral("HH:mm"));
    const VLICUDateFormat american(VLICUDateFormat::ShortStyle, VLICUDateFormat::NoStyle, QStringLiteral("en_US"));
    EXPECT_EQ(american.format(utc(2026, 3, 5)), QStringLiteral("3/5/26"));
}

TEST(ICUDateFormat, ParsesStrictlyOrLeniently)
{
    VLICUDateFormat format(QStringLiteral("dd.MM.yyyy HH:mm"), QStringLiteral("de_DE"));
    const struct {
        const char *name;
        const char *text;
        bool lenient;
        QDateTime expected; // invalid: no date
    } cases[] = {
        { "whole text", "05.03.2026 08:15", false, utc(2026, 3, 5, 8, 15) },
        { "short fields", "5.3.2026 8:15", true, utc(2026, 3, 5, 8, 15) },
        { "short month and hour", "05.3.2026 8:15", false, utc(2026, 3, 5, 8, 15) },
        { "trailing blanks", "05.03.2026 08:15  ", false, utc(2026, 3, 5, 8, 15) },
        { "day beyond month, strict", "31.02.2026 08:15", false, QDateTime() },
        { "day beyond month, lenient", "31.02.2026 08:15", true, utc(2026, 3, 3, 8, 15) },
        { "text after the date", "05.03.2026 08:15 x", false, QDateTime() },
        { "not a date", "tomorrow", true, QDateTime() },
        { "empty", "", true, QDateTime() },
    };
    for (const auto &c : cases) {
        format.setLenient(c.lenient);
        const std::optional<QDateTime> parsed = format.parse(QString::fromUtf8(c.text));
        if (!c.expected.isValid()) {
            EXPECT_FALSE(parsed.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.name;
        EXPECT_EQ(*parsed, c.expected) << c.name;
    }

    format.setLenient(false);
    int consumed = 0;
    const std::optional<QDateTime> prefix = format.parse(QStringLiteral("05.03.2026 08:15 rest"), &consumed);
    ASSERT_TRUE(prefix.has_value());
    EXPECT_EQ(consumed, 16);
}

TEST(ICUDateFormat, TwelveHourClockRoundTrips)
{
    const VLICUDateFormat format(QStringLiteral("hh:mm a"), QStringLiteral("en_US"));
    for (int hour = 0; hour < 24; ++hour) {
        const QDateTime time = utc(1970, 1, 1, hour, 15);
        const std::optional<QDateTime> parsed = format.parse(format.format(time));
        ASSERT_TRUE(parsed.has_value()) << hour;
        EXPECT_EQ(*parsed, time) << hour;
    }
}

TEST(ICUDateFormat, LocaleCalendarAndNames)
{
    const struct {
        const char *locale;
        int firstWeekday;
        int minimalDays;
        const char *am;
        const char *january;
        const char *shortSunday;
    } cases[] = {
        { "en_US", 1, 1, "AM", "January", "Sun" },
        { "de_DE", 2, 4, "AM", "Januar", "So." },
        { "en_GB", 2, 4, "am", "January", "Sun" },
    };
    for (const auto &c : cases) {
        const QString locale = QString::fromUtf8(c.locale);
        EXPECT_EQ(VLICUDateFormat::localeFirstWeekday(locale), c.firstWeekday) << c.locale;
        EXPECT_EQ(VLICUDateFormat::localeMinimalDaysInFirstWeek(locale), c.minimalDays) << c.locale;
        const VLICUDateFormat format(QStringLiteral("d"), locale);
        EXPECT_EQ(format.firstWeekday(), c.firstWeekday) << c.locale;
        EXPECT_EQ(format.amSymbol(), QString::fromUtf8(c.am)) << c.locale;
        EXPECT_EQ(format.monthNames().value(0), QString::fromUtf8(c.january)) << c.locale;
        EXPECT_EQ(format.monthNames().size(), 12);
        EXPECT_EQ(format.weekdayNames(VLICUDateFormat::AbbreviatedNames).value(0), QString::fromUtf8(c.shortSunday))
            << c.locale;
        EXPECT_EQ(format.weekdayNames().size(), 7);
        EXPECT_EQ(format.weekdayNames(VLICUDateFormat::NarrowNames).size(), 7);
        EXPECT_EQ(format.quarterNames().size(), 4);
    }
    EXPECT_EQ(VLICUDateFormat(QStringLiteral("d"), QStringLiteral("en_US")).pmSymbol(), QStringLiteral("PM"));
}

TEST(ICUDateFormat, WeekSettingsAndCopies)
{
    VLICUDateFormat format(QStringLiteral("w"), QStringLiteral("en_US"));
    // 4 January 2026 is a Sunday: week 2 in the US, still week 1 for ISO weeks.
    EXPECT_EQ(format.format(utc(2026, 1, 4)), QStringLiteral("2"));
    VLICUDateFormat iso = format;
    iso.setFirstWeekday(2);
    iso.setMinimalDaysInFirstWeek(4);
    EXPECT_EQ(iso.format(utc(2026, 1, 4)), QStringLiteral("1"));
    EXPECT_EQ(format.format(utc(2026, 1, 4)), QStringLiteral("2")) << "the copy is independent";
    EXPECT_EQ(iso.minimalDaysInFirstWeek(), 4);
    EXPECT_EQ(iso.pattern(), QStringLiteral("w"));
    iso.setPattern(QStringLiteral("ww"));
    EXPECT_EQ(iso.format(utc(2026, 1, 4)), QStringLiteral("01"));
}

TEST(ICUNumberFormat, FormatsInTheLocale)
{
    const struct {
        const char *name;
        VLICUNumberFormat::Style style;
        const char *locale;
        double value;
        const char *expected;
    } cases[] = {
        { "decimal en", VLICUNumberFormat::DecimalStyle, "en_US", 1234567.891, "1,234,567.891" },
        { "decimal de", VLICUNumberFormat::DecimalStyle, "de_DE", 1234567.891, "1.234.567,891" },
        { "percent en", VLICUNumberFormat::PercentStyle, "en_US", 0.25, "25%" },
        { "percent de", VLICUNumberFormat::PercentStyle, "de_DE", 0.25, "25\u00a0%" },
        { "currency en", VLICUNumberFormat::CurrencyStyle, "en_US", 1234.5, "$1,234.50" },
        { "currency de", VLICUNumberFormat::CurrencyStyle, "de_DE", 1234.5, "1.234,50\u00a0€" },
    };
    for (const auto &c : cases) {
        const VLICUNumberFormat format(c.style, QString::fromUtf8(c.locale));
        ASSERT_TRUE(format.isValid()) << c.name;
        EXPECT_EQ(format.format(c.value), QString::fromUtf8(c.expected)) << c.name;
    }

    VLICUNumberFormat plain(VLICUNumberFormat::DecimalStyle, QStringLiteral("de_DE"));
    plain.setUsesGrouping(false);
    plain.setMinimumFractionDigits(2);
    plain.setMaximumFractionDigits(2);
    EXPECT_EQ(plain.format(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(plain.format(qint64(42)), QStringLiteral("42,00"));
    EXPECT_EQ(plain.decimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(plain.groupingSeparator(), QStringLiteral("."));
    EXPECT_EQ(VLICUNumberFormat(VLICUNumberFormat::CurrencyStyle, QStringLiteral("en_US")).currencySymbol(),
        QStringLiteral("$"));

    VLICUNumberFormat euros(VLICUNumberFormat::CurrencyStyle, QStringLiteral("en_US"));
    euros.setCurrencyCode(QStringLiteral("EUR"));
    EXPECT_EQ(euros.currencyCode(), QStringLiteral("EUR"));
    EXPECT_EQ(euros.format(3.0), QStringLiteral("€3.00"));
}

TEST(ICUNumberFormat, Parses)
{
    const struct {
        const char *name;
        VLICUNumberFormat::Style style;
        const char *locale;
        bool lenient;
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        { "grouped en", VLICUNumberFormat::DecimalStyle, "en_US", false, "1,234.5", 1234.5 },
        { "grouped de", VLICUNumberFormat::DecimalStyle, "de_DE", false, "1.234,5", 1234.5 },
        { "decimal comma", VLICUNumberFormat::DecimalStyle, "de_DE", false, "1,5", 1.5 },
        { "blanks around", VLICUNumberFormat::DecimalStyle, "en_US", false, "  42 ", 42.0 },
        { "negative", VLICUNumberFormat::DecimalStyle, "en_US", false, "-3.25", -3.25 },
        { "percent", VLICUNumberFormat::PercentStyle, "en_US", false, "25%", 0.25 },
        { "currency", VLICUNumberFormat::CurrencyStyle, "en_US", false, "$1,234.50", 1234.5 },
        { "currency without symbol, lenient", VLICUNumberFormat::CurrencyStyle, "en_US", true, "1234.50", 1234.5 },
        { "trailing text", VLICUNumberFormat::DecimalStyle, "en_US", true, "12 apples", std::nullopt },
        { "no number", VLICUNumberFormat::DecimalStyle, "en_US", true, "apples", std::nullopt },
        { "empty", VLICUNumberFormat::DecimalStyle, "en_US", true, "   ", std::nullopt },
    };
    for (const auto &c : cases) {
        VLICUNumberFormat format(c.style, QString::fromUtf8(c.locale));
        format.setLenient(c.lenient);
        const std::optional<double> parsed = format.parse(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.name;
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, *c.expected) << c.name;
        }
    }

    const VLICUNumberFormat format(VLICUNumberFormat::DecimalStyle, QStringLiteral("en_US"));
    int consumed = 0;
    EXPECT_EQ(format.parse(QStringLiteral("12 apples"), &consumed), 12.0);
    EXPECT_EQ(consumed, 2);
}

} // namespace
