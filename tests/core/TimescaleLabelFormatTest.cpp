// Timescale label formats: the table of the 140 ids, the patterns each
// locale's date order gives, labels rendered for dates and columns in two
// locales (week numbers under every first-week rule, fiscal years from
// April), the samples of the format menus, column tooltips and the older
// numbering of files.
#include "../foundation/SharedLocaleScope.h"
#include "TestDates.h"
#include "CoreTestSupport.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimescaleLabelFormat.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

QString text(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}


std::set<qint32> idsWhere(bool (*test)(quint64))
{
    std::set<qint32> ids;
    for (qint32 id = 0; id < 150; ++id) {
        if (test(quint64(id)))
            ids.insert(id);
    }
    return ids;
}

std::set<qint32> spans(std::initializer_list<std::pair<qint32, qint32>> ranges)
{
    std::set<qint32> ids;
    for (const auto &[first, last] : ranges) {
        for (qint32 id = first; id <= last; ++id)
            ids.insert(id);
    }
    return ids;
}

// A timeline configuration on a project in a fixed locale with the given
// week rules and fiscal start.
struct LabelFixture {
    LabelFixture(const char *localeId, qint64 weekStart = 1, qint32 weekRule = 1, qint64 fiscalStart = 1)
        : locale(QString::fromLatin1(localeId))
    {
        fixture.project->options().setWeekStartDay(weekStart);
        fixture.project->options().setFirstWeekStart(weekRule);
        fixture.project->options().setFiscalYearStartMonth(fiscalStart);
        config = std::make_shared<VLTimelineClientDisplayConfig>(QStringLiteral("VLTaskGantt"), fixture.project.get());
    }
    SharedLocaleScope locale;
    TestProject fixture;
    std::shared_ptr<VLTimelineClientDisplayConfig> config;
};

} // namespace

TEST(TimescaleLabelFormatTest, TableHoldsEveryIdOnceWithItsUnitAndClass)
{
    const auto formats = VLTimescaleLabelFormats();
    std::map<qint32, int> perUnit;
    int withFormat = 0;
    for (const VLTimescaleLabelFormat &format : formats) {
        withFormat += format.kind != VLTimescaleLabelFormat::NoLabel;
        for (qint32 unit = 0; unit <= 6; ++unit) {
            const VLTimelineFormatRange range = VLTimelineClientDisplayConfig::formatRangeForTimelineUnitType(unit);
            perUnit[unit] += quint64(format.id) >= range.location && quint64(format.id) < range.location + range.length;
        }
    }
    EXPECT_EQ(formats.size(), 97u);
    EXPECT_EQ(withFormat, 90);
    // Year, quarter, month, week, day, hour, minute: formats and the no-label entry.
    const std::map<qint32, int> expected { { 0, 8 }, { 1, 16 }, { 2, 13 }, { 3, 23 }, { 4, 24 }, { 5, 7 }, { 6, 6 } };
    EXPECT_EQ(perUnit, expected);

    const struct {
        qint32 unit;
        VLTimelineFormatRange range;
        quint64 standard;
    } units[] = {
        { 0, { 100, 20 }, 100 }, { 1, { 80, 20 }, 80 }, { 2, { 60, 20 }, 60 }, { 3, { 30, 30 }, 44 },
        { 4, { 0, 30 }, 9 }, { 5, { 130, 10 }, 131 }, { 6, { 120, 10 }, 121 }, { 9, { 120, 10 }, 0 },
    };
    for (const auto &row : units) {
        EXPECT_EQ(VLTimelineClientDisplayConfig::formatRangeForTimelineUnitType(row.unit), row.range) << row.unit;
        EXPECT_EQ(VLTimelineClientDisplayConfig::standardFormatForTimelineUnitType(row.unit), row.standard) << row.unit;
    }

    EXPECT_EQ(idsWhere(&VLTimelineClientDisplayConfig::haveToUseFiscalYearForFormat),
        spans({ { 20, 22 }, { 49, 51 }, { 69, 71 }, { 89, 94 }, { 105, 106 } }));
    EXPECT_EQ(idsWhere(&VLTimelineClientDisplayConfig::haveToUseColumnIndexForFormat),
        spans({ { 17, 19 }, { 46, 48 }, { 66, 68 }, { 86, 88 }, { 102, 104 }, { 122, 124 }, { 133, 135 } }));

    const std::map<qint32, const char *> unitNames { { 18, "VLShortDayDesc" }, { 19, "VLDayDesc" },
        { 47, "VLShortTimelineWeekDesc" }, { 48, "VLWeekDesc" }, { 67, "VLShortMonthDesc" }, { 68, "VLMonthDesc" },
        { 87, "VLShortShortQuarterDesc" }, { 88, "VLQuarterDesc" }, { 103, "VLShortYearDesc" }, { 104, "VLYearDesc" },
        { 123, "VLShortMinuteDesc" }, { 124, "VLMinuteDesc" }, { 134, "VLShortHourDesc" }, { 135, "VLHourDesc" } };
    for (qint32 id = 0; id < VLTimescaleLabelFormatCount; ++id) {
        const auto found = unitNames.find(id);
        EXPECT_EQ(VLTimelineClientDisplayConfig::localizedUnitDescForFormat(quint64(id)),
            found == unitNames.end() ? QString() : text(found->second))
            << id;
    }
}

TEST(TimescaleLabelFormatTest, PatternsFollowTheLocaleDateOrder)
{
    const VLTimescaleLocale mdy { QStringLiteral("MDY"), QStringLiteral("."), QStringLiteral("HH:mm"), 1, {}, {} };
    const VLTimescaleLocale ymd { QStringLiteral("YMD"), QStringLiteral("."), QStringLiteral("HH:mm"), 1, {}, {} };
    const VLTimescaleLocale dmy { QStringLiteral("DMY"), QStringLiteral("/"), QStringLiteral("HH:mm"), 1,
        QStringLiteral("Wk"), QStringLiteral("d'Wo") };
    const struct {
        const VLTimescaleLocale &locale;
        int id;
        const char *pattern;
    } rows[] = {
        { mdy, 10, "MM.dd.yy" },
        { mdy, 3, "EEE, MM.dd" },
        { mdy, 14, "DDD yyyy" },
        { mdy, 60, "MMMM yyyy" },
        { mdy, 0, "EEE, MMM dd yy" },
        { ymd, 10, "yy.MM.dd" },
        { ymd, 3, "EEE, MM.dd" },
        { ymd, 14, "yyyy DDD" },
        { ymd, 60, "yyyy MMMM" },
        { dmy, 39, "EEE, dd/MMMM/yy" },
        { dmy, 65, "MM/yy" },
        { dmy, 130, "HH:mm EEE, dd MMMM" },
        { dmy, 132, "HH" },
        { dmy, 81, "QQQ yyyy" },
        { dmy, 17, "%li" },
        { dmy, 71, "%.2li%@%.2li" },
        // A quote in the week text stays text.
        { dmy, 45, "'d''Wo' w" },
        { dmy, 44, "'Wk' w" },
        { dmy, 23, "" },
        { dmy, 29, "" },
    };
    for (const auto &row : rows) {
        const QStringList table = VLTimescaleLabelPatterns(row.locale);
        ASSERT_EQ(table.size(), VLTimescaleLabelFormatCount);
        EXPECT_EQ(table.at(row.id), QString::fromLatin1(row.pattern)) << row.locale.dateOrder.toStdString() << row.id;
    }
    // The locale's clock picks the hour pattern.
    const struct {
        qint64 clock;
        const char *pattern;
    } clocks[] = { { 0, "h a" }, { 1, "HH" }, { 2, "hh:mm a" } };
    for (const auto &row : clocks) {
        const VLTimescaleLocale locale { QStringLiteral("DMY"), QStringLiteral("/"), QStringLiteral("hh:mm a"),
            row.clock, {}, {} };
        EXPECT_EQ(VLTimescaleLabelPatterns(locale).at(132), QString::fromLatin1(row.pattern)) << row.clock;
    }
    // A separator made of letters is quoted, so that it is not read as a field.
    const VLTimescaleLocale lettered { QStringLiteral("DMY"), QStringLiteral("de"), QString(), 1, {}, {} };
    EXPECT_EQ(VLTimescaleLabelPatterns(lettered).at(12), QStringLiteral("dd'de'MM"));
    EXPECT_EQ(VLICUDateFormat(QStringLiteral("'d''Wo' w"), QStringLiteral("en_US"))
                  .format(dateFromVLDateTime(at(2009, 5, 15))),
        QStringLiteral("d'Wo 20"));
}

TEST(TimescaleLabelFormatTest, LabelsByIdDateAndLocale)
{
    const VLDateTime may15 = at(2009, 5, 15, 15); // a Friday
    const struct {
        const char *locale;
        int id;
        VLDateTime date;
        qint64 index;
        QString expected;
    } rows[] = {
        { "en_US", 60, may15, 0, "May 2009" },
        { "en_US", 10, may15, 0, "05/15/09" },
        { "en_US", 0, may15, 0, "Fri, May 15 09" },
        { "en_US", 7, may15, 0, "Friday" },
        { "en_US", 81, may15, 0, "Q2 2009" },
        { "en_US", 16, may15, 0, "135" },
        { "en_US", 132, may15, 0, "3 PM" },
        { "en_US", 121, may15 + 7, 0, "07" },
        { "en_US", 100, may15, 0, "2009" },
        { "en_US", 101, at(1999, 3, 1), 0, "99" },
        { "en_US", 17, may15, 0, "1" },
        { "en_US", 17, may15, 4, "5" },
        { "en_US", 17, may15, -3, "-3" },
        { "en_US", 18, may15, 1, text("VLShortDayDesc") + " 2" },
        { "en_US", 23, may15, 0, "" },
        { "en_US", 29, may15, 0, "" },
        { "en_US", 17, nullDate, 0, "" },
        { "en_US", 60, lastDate, 0, "" },
        { "en_US", 140, may15, 0, "" },
        { "de_DE", 60, may15, 0, "Mai 2009" },
        { "de_DE", 10, may15, 0, "15.05.09" },
        { "de_DE", 7, may15, 0, "Freitag" },
        { "de_DE", 132, may15, 0, "15" },
        { "de_DE", 30, may15, 0, "15 Mai 2009" },
    };
    for (const auto &row : rows) {
        LabelFixture f(row.locale);
        EXPECT_EQ(f.config->formatTimelineValue(row.date, row.index, quint64(row.id)), row.expected)
            << row.locale << " id " << row.id;
    }
}

TEST(TimescaleLabelFormatTest, WeekNumbersFollowTheFirstWeekRule)
{
    const struct {
        const char *name;
        VLDateTime date;
        qint64 weekStart;
        qint32 rule;
        qint64 week;
    } rows[] = {
        { "four-day weeks from Monday, New Year on a Friday", at(2016, 1, 1), 1, 1, 53 },
        { "four-day weeks from Monday, New Year's Eve on a Wednesday", at(2014, 12, 31), 1, 1, 1 },
        { "the week of 1 January from Sunday", at(2016, 1, 1), 0, 0, 1 },
        { "the week of 1 January from Monday, in late December", at(2014, 12, 29), 1, 0, 1 },
        { "full weeks from Monday", at(2016, 1, 1), 1, 2, 52 },
        { "full weeks from Monday, first Monday", at(2016, 1, 4), 1, 2, 1 },
    };
    for (const auto &row : rows) {
        LabelFixture f("en_US", row.weekStart, row.rule);
        ASSERT_EQ(weekOfYearWithOptions(row.date, row.weekStart, row.rule), row.week) << row.name;
        EXPECT_EQ(f.config->formatTimelineValue(row.date, 0, 43), QString::number(row.week)) << row.name;
        EXPECT_EQ(f.config->formatTimelineValue(row.date, 0, 44),
            text("VLShortTimelineWeekDesc") + QLatin1Char(' ') + QString::number(row.week))
            << row.name;
    }
}

TEST(TimescaleLabelFormatTest, FiscalLabelsCountFromTheFiscalStart)
{
    // With the fiscal year starting in April, 15 May 2009 lies in the second
    // fiscal month of the fiscal year numbered 2010.
    const VLDateTime may15 = at(2009, 5, 15);
    const struct {
        const char *locale;
        int id;
        VLDateTime date;
        QString expected;
    } rows[] = {
        { "en_US", 71, may15, "02/10" },
        { "de_DE", 71, may15, "02.10" },
        { "en_US", 69, may15, "May 2010" },
        { "de_DE", 69, may15, "Mai 2010" },
        { "en_US", 70, may15, "May 10" },
        { "en_US", 105, may15, "2010" },
        { "en_US", 106, at(2099, 6, 1), "00" },
        { "en_US", 106, at(1998, 6, 1), "99" },
        { "en_US", 94, may15, "1" },
        { "en_US", 94, at(2010, 1, 10), "4" },
        { "en_US", 89, at(2009, 11, 2), "3. " + text("VLQuarterDesc") },
        { "en_US", 90, may15, text("VLShortShortQuarterDesc") + " 1 2010" },
        { "en_US", 22, at(2009, 4, 1), "1" },
        { "en_US", 21, at(2010, 3, 31), "365 10" },
        { "en_US", 49, at(2009, 4, 1), "1" },
        { "en_US", 51, at(2009, 4, 8), text("VLWeekDesc") + " 2" },
    };
    for (const auto &row : rows) {
        LabelFixture f(row.locale, 0, 0, 4);
        EXPECT_EQ(f.config->formatTimelineValue(row.date, 0, quint64(row.id)), row.expected)
            << row.locale << " id " << row.id;
    }
}

TEST(TimescaleLabelFormatTest, MenuSamplesShowOneOrTwoLabelsOrTheUnitCount)
{
    LabelFixture f("en_US");
    VLTimelineClientDisplayConfig &config = *f.config;
    const VLDateTime day = at(2009, 5, 15);
    const VLDateTime sample = day + 825;
    const auto label = [&](quint64 id, VLDateTime date) { return config.formatTimelineValue(date, 0, id); };
    const QString units = [](const char *plural) {
        return VLFillLabelTemplate(text("VLUnitsSinceProjectStart"), { text(plural) });
    }("VLLongDaysDesc");
    const struct {
        int id;
        QString expected;
    } rows[] = {
        { 60, label(60, sample) },
        { 44, label(44, sample) + ", " + label(44, sample + VLMinutesPerWeek) + ", ..." },
        { 7, label(7, sample) + ", " + label(7, sample + VLMinutesPerDay) + ", ..." },
        { 121, label(121, sample) + ", " + label(121, sample + 1) + ", ..." },
        { 100, "2009, 2010, ..." },
        { 14, label(14, sample) + text("VLDayOfYearDesc") },
        { 43, "1, 2, ... 52, 1, 2" },
        { 49, "1, 2, ... 52, 1, 2" + text("VLFiscalYearDesc") },
        { 105,
            QStringLiteral("%1, %2, ...").arg(yearOfFiscalYear(sample, 1)).arg(yearOfFiscalYear(sample, 1) + 1)
                + text("VLFiscalYearDesc") },
        { 17, "1, 2, ..." + units },
        { 18, text("VLShortDayDesc") + " 1, " + text("VLShortDayDesc") + " 2, ..." + units },
        { 29, text("VLNoneDesc") },
        { 59, text("None") },
        { 23, "" },
        { 140, "" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(config.displayValueForTimelineFormatOnDay(quint64(row.id), day), row.expected) << row.id;
    EXPECT_EQ(label(44, sample), "Wk 20");

    // Only ids with a sample are offered: every id with a format, and the
    // no-label entries.
    int offered = 0;
    for (quint64 id = 0; id < 140; ++id)
        offered += !config.displayValueForTimelineFormatOnDay(id, day).isEmpty();
    EXPECT_EQ(offered, 97);

    EXPECT_EQ(VLTimelineClientDisplayConfig::localizedEnumerationWithValues({ 1, 2 }, QStringLiteral("W")),
        QStringLiteral("W 1, W 2, ..."));
    EXPECT_EQ(VLTimelineClientDisplayConfig::localizedEnumerationWithValues({ 1, 2 }), QStringLiteral("1, 2, ..."));
    // Texts filled into templates are never read as directives.
    EXPECT_EQ(VLFillLabelTemplate(QStringLiteral("%@ %li %.2li"), { QStringLiteral("%li%@"), 5, 7 }),
        QStringLiteral("%li%@ 5 07"));
}

TEST(TimescaleLabelFormatTest, ColumnTooltipsNameTheFirstAndLastUnit)
{
    LabelFixture f("en_US", 1, 1, 4);
    VLTimelineClientDisplayConfig &config = *f.config;
    const VLDateTime march5 = at(2009, 3, 5);
    const QString fullMarch5 = VLICUDateFormat(VLICUDateFormat::FullStyle, VLICUDateFormat::NoStyle,
        QStringLiteral("en_US"))
                                   .format(dateFromVLDateTime(march5));
    EXPECT_TRUE(fullMarch5.contains(QStringLiteral("March 5")));
    EXPECT_EQ(config.tooltipStringForDate(march5, VLTimeUnitDay, 1, false), fullMarch5);
    const QString threeDays = config.tooltipStringForDate(march5, VLTimeUnitDay, 3, false);
    EXPECT_TRUE(threeDays.startsWith(fullMarch5 + " - \n")) << threeDays.toStdString();
    EXPECT_TRUE(threeDays.contains(QStringLiteral("March 7"))) << threeDays.toStdString();

    const VLDateTime may11 = at(2009, 5, 11); // a Monday, in week 20
    const struct {
        const char *name;
        qint32 unit;
        qint64 tile;
        bool fiscal;
        QString expected;
    } rows[] = {
        { "calendar years", VLTimeUnitYear, 2, false, "2009 - 2010" },
        { "fiscal years", VLTimeUnitYear, 2, true, "2010 - 2011" },
        { "one fiscal year", VLTimeUnitYear, 1, true, "2010" },
        { "months", VLTimeUnitMonth, 1, false, "May 2009" },
        { "fiscal months", VLTimeUnitMonth, 2, true, "May 2010 - June 2010" },
        { "quarters", VLTimeUnitQuarter, 1, false, "2nd quarter 2009" },
        { "weeks", VLTimeUnitWeek, 2, false, text("VLWeekDesc") + " 20 - 21, May 11, 2009 - May 24, 2009" },
        { "one week", VLTimeUnitWeek, 1, false, text("VLWeekDesc") + " 20, May 11, 2009 - May 17, 2009" },
        { "fiscal weeks", VLTimeUnitWeek, 1, true, text("VLWeekDesc") + " 7, May 11, 2009 - May 17, 2009" },
        { "another unit", 7, 1, false, "" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(config.tooltipStringForDate(may11, row.unit, row.tile, row.fiscal), row.expected) << row.name;

    const QString hours = config.tooltipStringForDate(may11 + 9 * 60, VLTimeUnitHour, 2, false);
    EXPECT_TRUE(hours.contains(QStringLiteral("9:00"))) << hours.toStdString();
    EXPECT_TRUE(hours.contains(QStringLiteral("10:00"))) << hours.toStdString();
}

TEST(TimescaleLabelFormatTest, OlderNumberingMapsOntoTheCurrentIds)
{
    const std::pair<quint64, quint64> rows[] = { { 0, 0 }, { 19, 19 }, { 20, 30 }, { 39, 49 }, { 40, 60 }, { 45, 65 },
        { 49, 69 }, { 50, 80 }, { 59, 89 }, { 60, 100 }, { 69, 109 }, { 70, 120 }, { 75, 125 }, { 89, 139 } };
    for (const auto &[old, current] : rows)
        EXPECT_EQ(VLTimelineClientDisplayConfig::displayTypeForOldDisplayType(old), current) << old;
}
