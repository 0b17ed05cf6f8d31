#include "SharedLocaleScope.h"
#include "TestDates.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLDateTimeFormatter.h"
#include "VLException.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{


// A dictionary of %-formats, as the import and export settings build them.
QVariantMap machineFormats()
{
    QVariantMap formats;
    formats.insert(VLAMDesignationKey, QStringLiteral("AM"));
    formats.insert(VLPMDesignationKey, QStringLiteral("PM"));
    formats.insert(VLShortDateFormatStringKey, QStringLiteral("%d.%M.%Y"));
    formats.insert(VLTimeFormatStringKey, QStringLiteral("%H:%m"));
    formats.insert(VLMonthNameArrayKey,
        QStringList { QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
            QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
            QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
            QStringLiteral("November"), QStringLiteral("December") });
    formats.insert(VLShortMonthNameArrayKey,
        QStringList { QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
            QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
            QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec") });
    formats.insert(VLWeekDayNameArrayKey,
        QStringList { QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday") });
    formats.insert(VLShortWeekDayNameArrayKey,
        QStringList { QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat") });
    return formats;
}

struct FormatCase {
    const char *name;
    VLDateTime date;
    const char *format;
    const char *expected;
};

TEST(DateTexts, FormatDirectives)
{
    const QVariantMap formats = machineFormats();
    QVariantMap threeMonths = formats;
    threeMonths.insert(VLMonthNameArrayKey, QStringList { "January", "February", "March" });

    const VLDateTime morning = at(2026, 3, 5, 8, 7);
    const FormatCase cases[] = {
        { "iso", morning, "%Y-%M-%dT%H:%m:%S", "2026-03-05T08:07:00" },
        { "hour without zero", morning, "%1H:%m", "8:07" },
        { "day keeps its zero", morning, "%1d", "05" },
        { "minute without zero", at(2026, 3, 5, 8, 5), "%1m", "5" },
        { "two-digit hour stays", at(2026, 3, 5, 18, 5), "%1H", "18" },
        { "percent", morning, "100%%", "100%" },
        { "day of year", at(2026, 1, 5), "%j", "005" },
        { "two-digit year", at(1999, 6, 1), "%y", "99" },
        { "year clamped", at(10500, 6, 1), "%Y", "9999" },
        { "month names", morning, "%B %b", "March Mar" },
        { "weekday names", morning, "%A %a %w", "Thursday Thu 4" },
        { "unknown directive dropped", morning, "x%Qy", "xy" },
        { "trailing percent", morning, "a%", "a" },
        { "%R", morning, "%R", "08:07" },
        { "%r", morning, "%r", "08:07:00 AM" },
        { "%x from dictionary", morning, "%x", "05.03.2026" },
        { "%c", morning, "%c", "08:07 05.03.2026" },
        { "platform pattern copied", morning, "dd.MM.yyyy", "dd.MM.yyyy" },
        // The 12-hour clock names midnight and noon 12.
        { "midnight 12-hour", at(2026, 3, 5, 0, 30), "%I:%m %p", "12:30 AM" },
        { "noon 12-hour", at(2026, 3, 5, 12, 30), "%I %p", "12 PM" },
        { "afternoon 12-hour", at(2026, 3, 5, 13, 0), "%I %p", "01 PM" },
        { "morning 12-hour short", at(2026, 3, 5, 9, 0), "%1I %p", "9 AM" },
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(formatDateTime(c.date, QString::fromUtf8(c.format), &formats), QString::fromUtf8(c.expected))
            << c.name;

    EXPECT_EQ(formatDateTime(at(2026, 4, 1), QStringLiteral("%B"), &threeMonths), QStringLiteral("04"));
    EXPECT_EQ(formatDateTime(morning, QString(), &formats), QStringLiteral("05.03.2026")) << "null format";
}

TEST(DateTexts, FormatEdgeValues)
{
    const QVariantMap formats = machineFormats();
    EXPECT_TRUE(formatDateTime(nullDate, QStringLiteral("%Y"), &formats).isEmpty());
    EXPECT_TRUE(formatDateTime(lastDate, QStringLiteral("%Y"), &formats).isEmpty());

    // Longer than the first 512-unit block.
    const QString format = QStringLiteral("%Y-").repeated(300);
    EXPECT_EQ(formatDateTime(at(2026, 3, 5), format, &formats), QStringLiteral("2026-").repeated(300));

    QVariantMap noDesignations;
    EXPECT_EQ(formatDateTime(at(2026, 3, 5, 14, 0), QStringLiteral("%p"), &noDesignations), QStringLiteral("pm"));
    EXPECT_EQ(formatDateTime(at(2026, 3, 5, 1, 0), QStringLiteral("%p"), &noDesignations), QStringLiteral("am"));
    EXPECT_TRUE(formatDateTime(at(2026, 3, 5), QString(), &noDesignations).isEmpty()) << "no default format";
}

struct ParseCase {
    const char *name;
    const char *text;
    const char *format;
    VLDateTime expected;
};

TEST(DateTexts, ParseDates)
{
    const QVariantMap formats = machineFormats();
    const VLDateTime firstDay = makeDate(1, 1, 1);
    const ParseCase cases[] = {
        { "two-digit year", "05.03.26", "%d.%M.%y", at(2026, 3, 5) },
        { "two-digit year 70", "05.03.70", "%d.%M.%y", at(1970, 3, 5) },
        { "two-digit year 69", "05.03.69", "%d.%M.%y", at(2069, 3, 5) },
        { "day beyond month", "31.02.2026", "%d.%M.%Y", nullDate },
        { "single digits", "5.3.2026", "%d.%M.%Y", at(2026, 3, 5) },
        { "leap day", "29.02.2024", "%d.%M.%Y", at(2024, 2, 29) },
        { "no leap day", "29.02.2025", "%d.%M.%Y", nullDate },
        { "month 13", "05.13.2026", "%d.%M.%Y", nullDate },
        { "year 0", "05.03.0000", "%d.%M.%Y", nullDate },
        { "year 5001", "05.03.5001", "%d.%M.%Y", nullDate },
        { "time only", "08:30", "%H:%m", firstDay + 510 },
        { "hour 24", "24:00", "%H:%m", nullDate },
        { "minute 60", "08:60", "%H:%m", nullDate },
        { "midnight AM", "12:15 AM", "%I:%m %p", firstDay + 15 },
        { "noon PM", "12:15 PM", "%I:%m %p", firstDay + 735 },
        { "pm any case", "01:15 pm", "%I:%m %p", firstDay + 795 },
        { "am stays", "09:15 AM", "%I:%m %p", firstDay + 555 },
        { "12-hour beyond 12", "13:15 PM", "%I:%m %p", nullDate },
        { "unknown directive", "05.03.2026", "%D.%M.%Y", nullDate },
        { "text against an empty format", "anything", "", nullDate },
        { "literal mismatch", "2026-03-05X08:00", "%Y-%M-%dT%H:%m", nullDate },
        { "blanks skipped", "05.03.2026    08:30", "%d.%M.%Y %H:%m", at(2026, 3, 5, 8, 30) },
        { "text left over", "05.03.2026 trailing", "%d.%M.%Y", nullDate },
        { "month name", "March 5 2026", "%B %d %Y", at(2026, 3, 5) },
        { "short month name", "mar 05 2026", "%b %d %Y", at(2026, 3, 5) },
        { "unknown month name", "Marz 5 2026", "%B %d %Y", nullDate },
        { "weekday read and ignored", "Thu 05.03.2026", "%a %d.%M.%Y", at(2026, 3, 5) },
        { "composite %c", "08:30 05.03.2026", "%c", at(2026, 3, 5, 8, 30) },
        { "composite %r", "01:15:00 PM", "%r", firstDay + 795 },
        { "empty text", "", "%d.%M.%Y", nullDate },
        // Only text that matches its format is a date.
        { "date and time", "2026-03-05T08:30:00", "%Y-%M-%dT%H:%m:%S", at(2026, 3, 5, 8, 30) },
        { "trailing blanks", "05.03.2026  ", "%d.%M.%Y", at(2026, 3, 5) },
        { "date without its time", "05.03.2026", "%d.%M.%Y %H:%m", at(2026, 3, 5) },
        { "designation after a blank", "03/05/2026 01:15 PM", "%M/%d/%Y %I:%m %p", at(2026, 3, 5, 13, 15) },
        { "designation without a blank", "01:15pm", "%I:%m%p", at(1, 1, 1, 13, 15) },
        { "weekday in any case", "THU 05.03.2026", "%a %d.%M.%Y", at(2026, 3, 5) },
        { "blanks only", "   ", "%d.%M.%Y", nullDate },
        { "trailing letter", "05.03.2026x", "%d.%M.%Y", nullDate },
        { "trailing digit", "05.03.20261", "%d.%M.%Y", nullDate },
        { "trailing word", "05.03.2026 noon", "%d.%M.%Y", nullDate },
        { "trailing seconds", "2026-03-05T08:30:00.5", "%Y-%M-%dT%H:%m:%S", nullDate },
        { "year first", "2026.03.05", "%d.%M.%Y", nullDate },
        { "other separator", "05/03/2026", "%d.%M.%Y", nullDate },
        { "letters for the day", "ab.03.2026", "%d.%M.%Y", nullDate },
        { "no day", ".03.2026", "%d.%M.%Y", nullDate },
        { "cut short", "05.03.", "%d.%M.%Y", nullDate },
        { "day 32", "32.03.2026", "%d.%M.%Y", nullDate },
        { "day 0", "00.03.2026", "%d.%M.%Y", nullDate },
        { "month 0", "05.00.2026", "%d.%M.%Y", nullDate },
        { "unknown designation", "01:15 XM", "%I:%m %p", nullDate },
        { "unknown weekday", "Thx 05.03.2026", "%a %d.%M.%Y", nullDate },
        { "time separator in a date", "05.03.2026 08.30", "%d.%M.%Y %H:%m", nullDate },
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(dateTimeFromString(QString::fromUtf8(c.text), QString::fromUtf8(c.format), &formats), c.expected)
            << c.name;
    EXPECT_EQ(dateTimeFromString(QStringLiteral("05.03.2026"), QString(), &formats), at(2026, 3, 5)) << "null format";
}

// Every minute of the day written on the 12-hour clock reads back as itself.
TEST(DateTexts, TwelveHourClockRoundTrips)
{
    const QVariantMap formats = machineFormats();
    const VLDateTime day = makeDate(2026, 3, 5);
    for (qint64 minute = 0; minute < 1440; minute += 15) {
        const QString text = formatDateTime(day + minute, QStringLiteral("%d.%M.%Y %I:%m %p"), &formats);
        EXPECT_EQ(dateTimeFromString(text, QStringLiteral("%d.%M.%Y %I:%m %p"), &formats), day + minute)
            << text.toStdString();
        const QString time = formatDateTime(day + minute, QStringLiteral("%I:%m %p"), &formats);
        EXPECT_EQ(timeFromString(time, QStringLiteral("%I:%m %p"), &formats), minute) << time.toStdString();
    }
}

TEST(DateTexts, TimeFromString)
{
    const QVariantMap formats = machineFormats();
    const struct {
        const char *name;
        const char *text;
        const char *format; // nullptr: the default format
        qint64 expected;
    } cases[] = {
        { "default format", "8:05", nullptr, 485 },
        { "default with seconds", "08:05:59", nullptr, 485 },
        { "empty text", "", nullptr, -1 },
        { "text against an empty format", "8:05", "", -1 },
        { "evening", "07:00 PM", "%I:%m %p", 1140 },
        { "midnight", "12:15 AM", "%I:%m %p", 15 },
        { "noon", "12:15 PM", "%I:%m %p", 735 },
        { "percent literal", "8%05", "%H%%%m", 485 },
        { "trailing word", "08:30:00 sharp", nullptr, -1 },
        { "other separator", "08-30-00", nullptr, -1 },
        { "letters", "ab:30:00", nullptr, -1 },
        { "unknown designation", "07:00 XM", "%I:%m %p", -1 },
    };
    for (const auto &c : cases) {
        const QString format = c.format ? QString::fromUtf8(c.format) : QString();
        EXPECT_EQ(timeFromString(QString::fromUtf8(c.text), format, &formats), c.expected) << c.name;
    }
    EXPECT_THROW(timeFromString(QStringLiteral("05.03"), QStringLiteral("%d.%M"), &formats), VLException);
}

TEST(DateTexts, FormatTime)
{
    const QVariantMap formats = machineFormats();
    EXPECT_EQ(formatTime(485, QString(), &formats), QStringLiteral("08:05:00"));
    EXPECT_EQ(formatTime(15, QStringLiteral("%I:%m %p"), &formats), QStringLiteral("12:15 AM"));
    EXPECT_EQ(formatTime(1140, QStringLiteral("%I:%m%Z %p %y"), &formats), QStringLiteral("07:00 PM %y"));
}

TEST(DateTexts, DateOrderings)
{
    EXPECT_EQ(VLConvertToDateOrderings(QStringLiteral("MDY")), 0);
    EXPECT_EQ(VLConvertToDateOrderings(QStringLiteral("DMY")), 1);
    EXPECT_EQ(VLConvertToDateOrderings(QStringLiteral("YMD")), 2);
    EXPECT_EQ(VLConvertToDateOrderings(QStringLiteral("XYZ")), 1);
    EXPECT_EQ(VLConvertFromDateOrderings(0), QStringLiteral("MDY"));
    EXPECT_EQ(VLConvertFromDateOrderings(2), QStringLiteral("YMD"));
    EXPECT_EQ(VLConvertFromDateOrderings(7), QStringLiteral("DMY"));
}

struct LocaleCase {
    const char *localeId;
    qint64 dateOrder;
    const char *dateSeparator;
    qint64 clock24;
    const char *shortDateFormat;
    const char *timeFormat;
    qint64 weekStartDay;
    qint64 firstWeekRule;
    const char *dateMask;
    const char *januaryName;
    const char *sundayName;
};

TEST(FormatsDictionary, FollowsTheLocale)
{
    const LocaleCase cases[] = {
        { "en_US", 0, "/", 0, "MM/dd/yyyy", "hh:mm a", 0, 0, "__/__/____", "January", "Sunday" },
        { "de_DE", 1, ".", 1, "dd.MM.yyyy", "HH:mm", 1, 1, "__.__.____", "Januar", "Sonntag" },
        { "sv_SE", 2, "-", 1, "yyyy-MM-dd", "HH:mm", 1, 1, "____-__-__", "januari", "söndag" },
    };
    for (const LocaleCase &c : cases) {
        SharedLocaleScope scope(QString::fromUtf8(c.localeId));
        const QVariantMap formats = dateTimeFormats();
        SCOPED_TRACE(c.localeId);
        EXPECT_EQ(formats.value(VLDateOrderKey).toLongLong(), c.dateOrder);
        EXPECT_EQ(formats.value(VLDateSeparatorKey).toString(), QString::fromUtf8(c.dateSeparator));
        EXPECT_EQ(formats.value(VLTimeSeparatorKey).toString(), QStringLiteral(":"));
        EXPECT_EQ(formats.value(VLTimeFormatKey).toLongLong(), c.clock24);
        EXPECT_EQ(formats.value(VLShortDateFormatStringKey).toString(), QString::fromUtf8(c.shortDateFormat));
        EXPECT_EQ(formats.value(VLTimeFormatStringKey).toString(), QString::fromUtf8(c.timeFormat));
        EXPECT_EQ(formats.value(VLLongDateFormatStringKey).toString(),
            QString::fromUtf8(c.shortDateFormat) + QLatin1Char(' ') + QString::fromUtf8(c.timeFormat));
        EXPECT_EQ(formats.value(VLWeekStartDayKey).toLongLong(), c.weekStartDay);
        EXPECT_EQ(formats.value(VLFirstWeekStartKey).toLongLong(), c.firstWeekRule);
        EXPECT_EQ(formats.value(VLShortDatePlaceholderStringKey).toString(), QString::fromUtf8(c.dateMask));
        EXPECT_FALSE(formats.value(VLDatesHaveTimeKey).toBool());

        const QStringList months = formats.value(VLMonthNameArrayKey).toStringList();
        ASSERT_EQ(months.size(), 12);
        EXPECT_EQ(months.first(), QString::fromUtf8(c.januaryName));
        const QStringList weekdays = formats.value(VLWeekDayNameArrayKey).toStringList();
        ASSERT_EQ(weekdays.size(), 7);
        EXPECT_EQ(weekdays.first(), QString::fromUtf8(c.sundayName));
        EXPECT_EQ(formats.value(VLShortWeekDayNameArrayKey).toStringList().size(), 7);
        EXPECT_EQ(formats.value(VLVeryShortWeekDayNameArrayKey).toStringList().size(), 7);
        EXPECT_EQ(formats.value(VLShortMonthNameArrayKey).toStringList().size(), 12);
        EXPECT_EQ(formats.value(VLQuarterNameArrayKey).toStringList().size(), 4);
        EXPECT_EQ(formats.value(VLShortQuarterNameArrayKey).toStringList().size(), 4);
    }
}

TEST(FormatsDictionary, TwelveHourMasksAndNames)
{
    SharedLocaleScope scope(QStringLiteral("en_US"));
    const QVariantMap formats = dateTimeFormats();
    EXPECT_EQ(formats.value(VLAMDesignationKey).toString(), QStringLiteral("AM"));
    EXPECT_EQ(formats.value(VLPMDesignationKey).toString(), QStringLiteral("PM"));
    EXPECT_EQ(formats.value(VLTimePlaceholderStringKey).toString(), QStringLiteral("__:__ AM/PM"));
    EXPECT_EQ(formats.value(VLLongDatePlaceholderStringKey).toString(), QStringLiteral("__/__/____ __:__ AM/PM"));
    // The shared dictionary serves callers without one of their own.
    EXPECT_EQ(formatDateTime(makeDate(2026, 3, 5), QStringLiteral("%A %B")), QStringLiteral("Thursday March"));
    EXPECT_EQ(dateTimeFromString(QStringLiteral("12:05 AM"), QStringLiteral("%I:%m %p")), makeDate(1, 1, 1) + 5);
}

TEST(FormatsDictionary, SettingsOfTheSharedCalendar)
{
    VLSharedCalendar calendar(QStringLiteral("en_US"));
    calendar.setFirstWeekday(3);
    calendar.setMinimumDaysInFirstWeek(7);
    const VLSharedCalendar previous = VLSharedCalendar::shared();
    VLSharedCalendar::setShared(calendar);
    updateDateTimeFormats();
    const QVariantMap formats = dateTimeFormats();
    EXPECT_EQ(formats.value(VLWeekStartDayKey).toLongLong(), 2);
    EXPECT_EQ(formats.value(VLFirstWeekStartKey).toLongLong(), 2);
    VLSharedCalendar::setShared(previous);
    updateDateTimeFormats();
}

// A document read on a worker thread parses with the shared dictionary while
// the main thread rebuilds it for a new locale: every reader must see one
// whole dictionary, never a mix or a freed one.
TEST(FormatsDictionary, LocaleChangeWhileReading)
{
    SharedLocaleScope scope(QStringLiteral("en_US"));
    const QVariantMap before = dateTimeFormats();

    std::atomic<bool> stop = false;
    std::atomic<int> inconsistent = 0;
    std::atomic<int> reads = 0;
    std::thread reader([&] {
        while (!stop.load() || reads.load() < 200) {
            const QVariantMap formats = dateTimeFormats();
            const qint64 order = formats.value(VLDateOrderKey).toLongLong();
            const QString separator = formats.value(VLDateSeparatorKey).toString();
            const bool american = order == 0 && separator == QLatin1String("/");
            const bool german = order == 1 && separator == QLatin1String(".");
            if (!american && !german)
                ++inconsistent;
            if (dateTimeFromString(QStringLiteral("05.03.2026"), QStringLiteral("%d.%M.%Y")) != makeDate(2026, 3, 5))
                ++inconsistent;
            ++reads;
        }
    });
    for (int i = 0; i < 40; ++i) {
        VLSharedCalendar::setShared(VLSharedCalendar(i % 2 ? QStringLiteral("en_US") : QStringLiteral("de_DE")));
        updateDateTimeFormats();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(inconsistent.load(), 0);
    EXPECT_GE(reads.load(), 200);
    // A snapshot handed out earlier is never changed by a rebuild.
    EXPECT_EQ(before.value(VLDateSeparatorKey).toString(), QStringLiteral("/"));
}

// A dictionary whose composite entries name themselves must not send writing
// or reading round in circles.
TEST(DateTexts, SelfNamingCompositesEnd)
{
    QVariantMap formats = machineFormats();
    formats.insert(VLTimeFormatStringKey, QStringLiteral("%X"));
    EXPECT_EQ(formatDateTime(at(2026, 3, 5, 8, 30), QStringLiteral("%x %X"), &formats), QStringLiteral("05.03.2026 "));
    EXPECT_EQ(dateTimeFromString(QStringLiteral("08:30"), QStringLiteral("%X"), &formats), nullDate);
}

TEST(DateTexts, ReadersRefuseTextThatDoesNotMatch)
{
    EXPECT_EQ(dateTimeFromXMLString(QStringLiteral("2026-03-05T08:30:00")), at(2026, 3, 5, 8, 30));
    EXPECT_EQ(dateTimeFromXMLString(QStringLiteral("2026-03-05X08:30:00")), nullDate);
    EXPECT_EQ(dateTimeFromXMLString(QStringLiteral("2026-03-05T08:30:00 junk")), nullDate);

    // The formatter takes its separators from the locale's conventions.
    SharedLocaleScope locale(QStringLiteral("de_DE"));
    VLDateTimeFormatter formatter(QStringLiteral("%d.%M.%Y %H:%m"));
    QVariant object;
    QString error;
    EXPECT_TRUE(formatter.getObjectValue(&object, QStringLiteral("05.03.2026 08:30"), &error));
    EXPECT_EQ(object.toLongLong(), at(2026, 3, 5, 8, 30));
    for (const QString &text : { QStringLiteral("05.03.2026 08.30"), QStringLiteral("05.03.2026 08:30 1"),
             QStringLiteral("2026.03.05 08:30") }) {
        error.clear();
        EXPECT_FALSE(formatter.getObjectValue(&object, text, &error)) << qPrintable(text);
        EXPECT_FALSE(error.isEmpty()) << qPrintable(text);
        EXPECT_FALSE(object.isValid()) << qPrintable(text);
    }
}

} // namespace
