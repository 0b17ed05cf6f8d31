// Holidays of iCalendar files become non-working exceptions of the calendar
// being edited: whole days, the file's exclusive end day left out, each
// occurrence of a recurring holiday, its first one included, as the events
// of its UID move or cancel them; times in UTC or with a zone count on
// their day in the plan's zone.

#include "CoreTestSupport.h"
#include "TestDates.h"

#include "VLCalendarWeekday.h"
#include "VLError.h"
#include "VLICalHolidayParser.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace
{

QByteArray holidayFile(const QStringList &events)
{
    QByteArray data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const QString &event : events)
        data += "BEGIN:VEVENT\r\n" + event.toUtf8() + "\r\nEND:VEVENT\r\n";
    return data + "END:VCALENDAR\r\n";
}

// The working days of 2024 (a weekday base calendar) that the holidays
// took away, in order.
QList<VLDateTime> daysOff(VLCalendar &calendar, VLDateTime from, VLDateTime to)
{
    QList<VLDateTime> days;
    for (VLDateTime day = from; day <= to; day += VLMinutesPerDay) {
        if (gerDayOfWeek(day) < 5 && !calendar.isWorkday(day))
            days.append(day);
    }
    return days;
}

TEST(ICalendarHolidays, BecomeNonWorkingDaysOfTheCalendar)
{
    const struct {
        const char *name;
        QString event;
        QList<VLDateTime> off;
    } rows[] = {
        { "one day", QStringLiteral("DTSTART;VALUE=DATE:20240101\r\nDTEND;VALUE=DATE:20240102\r\nSUMMARY:New Year"),
            { at(2024, 1, 1) } },
        { "three days", QStringLiteral("DTSTART;VALUE=DATE:20240207\r\nDTEND;VALUE=DATE:20240210"),
            { at(2024, 2, 7), at(2024, 2, 8), at(2024, 2, 9) } },
        { "a duration counts its days", QStringLiteral("DURATION:P3D\r\nDTSTART:20240304"),
            { at(2024, 3, 4), at(2024, 3, 5), at(2024, 3, 6) } },
        { "part of a day is a day", QStringLiteral("DTSTART:20240311T100000\r\nDURATION:PT2H"), { at(2024, 3, 11) } },
        { "no end, one day", QStringLiteral("DTSTART;VALUE=DATE:20240318"), { at(2024, 3, 18) } },
        { "extra dates", QStringLiteral("DTSTART;VALUE=DATE:20240325\r\nRDATE;VALUE=DATE:20240327,20240329"),
            { at(2024, 3, 25), at(2024, 3, 27), at(2024, 3, 29) } },
        { "date-times read as dates", QStringLiteral("DTSTART:20240415T100000Z\r\nDTEND:20240416T090000Z"),
            { at(2024, 4, 15) } },
        { "daily, three times, the first day included",
            QStringLiteral("DTSTART;VALUE=DATE:20240506\r\nDTEND;VALUE=DATE:20240507\r\nRRULE:FREQ=DAILY;COUNT=3"),
            { at(2024, 5, 6), at(2024, 5, 7), at(2024, 5, 8) } },
        { "first Monday of June and July, one left out",
            QStringLiteral("DTSTART;VALUE=DATE:20240603\r\nDTEND;VALUE=DATE:20240604\r\n"
                           "RRULE:FREQ=MONTHLY;BYDAY=1MO;UNTIL=20240930\r\nEXDATE;VALUE=DATE:20240805"),
            { at(2024, 6, 3), at(2024, 7, 1), at(2024, 9, 2) } },
        { "every rule of the holiday counts, and its dates",
            QStringLiteral("DTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=3\r\n"
                           "RRULE:FREQ=MONTHLY;BYDAY=3FR;COUNT=2\r\nRDATE;VALUE=DATE:20240311\r\nEXDATE;VALUE=DATE:20240304"),
            { at(2024, 1, 1), at(2024, 1, 19), at(2024, 2, 5), at(2024, 3, 11) } },
        { "an end of the date form",
            QStringLiteral("DTSTART;VALUE=DATE:20240402\r\nRRULE:FREQ=WEEKLY;UNTIL=20240416"),
            { at(2024, 4, 2), at(2024, 4, 9), at(2024, 4, 16) } },
        { "an alarm's lines are its own",
            QStringLiteral("DTSTART;VALUE=DATE:20241001\r\nDTEND;VALUE=DATE:20241002\r\n"
                           "BEGIN:VALARM\r\nDTSTART:20241015\r\nEND:VALARM"),
            { at(2024, 10, 1) } },
        // The plan is in Berlin: 23:00 UTC is midnight there in winter.
        { "a time in UTC on the plan's day", QStringLiteral("DTSTART:20241224T230000Z\r\nDTEND:20241225T230000Z"),
            { at(2024, 12, 25) } },
        { "a time with a zone, repeating until a moment in UTC",
            QStringLiteral("DTSTART;TZID=America/New_York:20240930T180000\r\nDTEND;TZID=America/New_York:20241001T180000\r\n"
                           "RRULE:FREQ=WEEKLY;UNTIL=20241014T200000Z"),
            { at(2024, 10, 1), at(2024, 10, 8) } },
        { "exception dates in UTC",
            QStringLiteral("DTSTART:20241104T230000Z\r\nDURATION:P1D\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:20241105T230000Z"),
            { at(2024, 11, 5), at(2024, 11, 7) } },
        // 01:00 at UTC+3 is 23:00 the day before in Berlin.
        { "a zone the file defines after the event",
            QStringLiteral("DTSTART;TZID=Office:20241210T010000\r\nDTEND;TZID=Office:20241211T010000\r\nEND:VEVENT\r\n"
                           "BEGIN:VTIMEZONE\r\nTZID:Office\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                           "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                           "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20241213"),
            { at(2024, 12, 9), at(2024, 12, 13) } },
        // Events of the series' UID change its occurrences.
        { "a moved occurrence is off on its new day only",
            QStringLiteral("UID:bridge\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=3\r\n"
                           "END:VEVENT\r\nBEGIN:VEVENT\r\n"
                           "UID:bridge\r\nRECURRENCE-ID;VALUE=DATE:20240205\r\nDTSTART;VALUE=DATE:20240206"),
            { at(2024, 1, 1), at(2024, 2, 6), at(2024, 3, 4) } },
        { "a change of all later occurrences moves them and gives them its days",
            QStringLiteral("UID:bridge\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=4\r\n"
                           "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:bridge\r\n"
                           "RECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20240205\r\n"
                           "DTSTART;VALUE=DATE:20240206\r\nDTEND;VALUE=DATE:20240208"),
            { at(2024, 1, 1), at(2024, 2, 6), at(2024, 2, 7), at(2024, 3, 5), at(2024, 3, 6), at(2024, 4, 2),
                at(2024, 4, 3) } },
        { "cancelled occurrences and a cancelled holiday are no holidays",
            QStringLiteral("UID:bridge\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=MONTHLY;BYDAY=1MO;COUNT=5\r\n"
                           "END:VEVENT\r\nBEGIN:VEVENT\r\n"
                           "UID:bridge\r\nRECURRENCE-ID;VALUE=DATE:20240205\r\nSTATUS:CANCELLED\r\n"
                           "END:VEVENT\r\nBEGIN:VEVENT\r\n"
                           "UID:bridge\r\nRECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20240401\r\nSTATUS:CANCELLED\r\n"
                           "END:VEVENT\r\nBEGIN:VEVENT\r\n"
                           "UID:fair\r\nDTSTART;VALUE=DATE:20240610\r\nSTATUS:CANCELLED"),
            { at(2024, 1, 1), at(2024, 3, 4) } },
        // New York changes its clocks on 10 March, Berlin on 31 March: moved
        // a week and a day on New York's clock, 19:00 there stays midnight
        // or 01:00 the next day in Berlin, on a Wednesday.
        { "a change of later occurrences moves them on the event's clock",
            QStringLiteral("UID:evening\r\nDTSTART;TZID=America/New_York:20240226T190000\r\nDURATION:PT1H\r\n"
                           "RRULE:FREQ=WEEKLY;COUNT=5\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:evening\r\n"
                           "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=America/New_York:20240304T190000\r\n"
                           "DTSTART;TZID=America/New_York:20240312T190000\r\nDURATION:PT1H"),
            { at(2024, 2, 27), at(2024, 3, 13), at(2024, 3, 20), at(2024, 3, 27), at(2024, 4, 3) } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestProject plan;
        VLCalendar &calendar = *plan->projectCalendar();
        VLError error;
        EXPECT_TRUE(VLICalHolidayParser::addHolidaysToCalendar(
            calendar, at(2024, 1, 1), { holidayFile({ row.event }) }, &error, QTimeZone("Europe/Berlin")));
        EXPECT_TRUE(error.isNull()) << qPrintable(error.failureReason());
        EXPECT_EQ(daysOff(calendar, at(2024, 1, 1), at(2024, 12, 31)), row.off);
    }
}

// What the reading cannot follow is named in its error, with its line, and
// the rest comes in: a rule with a part whose value the part does not allow
// is left out (the holiday's own day stands), parts that are not followed
// are named, and so are dates that do not read and holidays without a
// start. The task import passes over the same and notes it alike.
TEST(ICalendarHolidays, WhatIsPassedOverIsNamed)
{
    const struct {
        const char *name;
        QString event;
        QList<VLDateTime> off;
        const char *note;
    } rows[] = {
        { "an ordinal without a weekday", QStringLiteral("DTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=MONTHLY;BYDAY=26;COUNT=3"),
            { at(2024, 1, 1) }, "(line 5) cannot be read (“BYDAY=26”); it was left out" },
        { "an ordinal of none", QStringLiteral("DTSTART;VALUE=DATE:20240102\r\nRRULE:FREQ=MONTHLY;BYDAY=0TU;COUNT=3"),
            { at(2024, 1, 2) }, "cannot be read (“BYDAY=0TU”)" },
        { "an end that is no date", QStringLiteral("DTSTART;VALUE=DATE:20240102\r\nRRULE:FREQ=WEEKLY;UNTIL=2024-02-01"),
            { at(2024, 1, 2) }, "cannot be read (“UNTIL=2024-02-01”)" },
        { "no frequency", QStringLiteral("DTSTART;VALUE=DATE:20240102\r\nRRULE:COUNT=3"), { at(2024, 1, 2) },
            "cannot be read (“COUNT=3”)" },
        { "seconds a plan cannot hold",
            QStringLiteral("DTSTART;VALUE=DATE:20240102\r\nRRULE:FREQ=DAILY;COUNT=2;BYSECOND=15"),
            { at(2024, 1, 2), at(2024, 1, 3) }, "has parts that were not followed: BYSECOND=15" },
        { "an extra date that is no date", QStringLiteral("DTSTART;VALUE=DATE:20240102\r\nRDATE;VALUE=DATE:2024,20240104"),
            { at(2024, 1, 2), at(2024, 1, 4) }, "Line 5 of the calendar file holds a date that cannot be read (“2024”)" },
        { "no start", QStringLiteral("DTEND;VALUE=DATE:20241105\r\nSUMMARY:Lost"), {},
            "The event “Lost” (line 3) of the calendar file has no start" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestProject plan;
        VLCalendar &calendar = *plan->projectCalendar();
        VLError error;
        QStringList notes;
        EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(
            calendar, at(2024, 1, 1), { holidayFile({ row.event }) }, &error, QTimeZone("Europe/Berlin"), &notes));
        EXPECT_EQ(notes.size(), 1) << qPrintable(notes.join(QLatin1Char('\n')));
        EXPECT_TRUE(error.failureReason().contains(QString::fromUtf8(row.note))) << qPrintable(error.failureReason());
        EXPECT_EQ(daysOff(calendar, at(2024, 1, 1), at(2024, 12, 31)), row.off);
    }
}

// A yearly holiday without an end is laid into the two years either side
// of the project start, named by its summary.
TEST(ICalendarHolidays, OpenRulesCoverTwoYearsAroundTheProjectStart)
{
    TestProject plan;
    VLCalendar &calendar = *plan->projectCalendar();
    const QByteArray file = holidayFile({ QStringLiteral(
        "DTSTART;VALUE=DATE:20000704\r\nDTEND;VALUE=DATE:20000705\r\nSUMMARY:Independence Day\r\nRRULE:FREQ=YEARLY") });
    ASSERT_TRUE(VLICalHolidayParser::addHolidaysToCalendar(calendar, at(2024, 3, 1), { file }, nullptr));
    QList<qint64> years;
    for (qint64 year = 2018; year <= 2030; ++year) {
        if (gerDayOfWeek(at(year, 7, 4)) < 5 && !calendar.isWorkday(at(year, 7, 4)))
            years.append(year);
    }
    // 4 July on a weekday, from 730 days before 1 March 2024 to 730 days after.
    EXPECT_EQ(years, (QList<qint64> { 2022, 2023, 2024, 2025 }));
    ASSERT_FALSE(calendar.exceptions().isEmpty());
    EXPECT_EQ(calendar.exceptions().first()->exceptionName(), QStringLiteral("Independence Day"));

    // A rule that began decades before the window still reaches it.
    TestProject other;
    VLCalendar &shutdown = *other->projectCalendar();
    const QByteArray daily = holidayFile({ QStringLiteral("DTSTART;VALUE=DATE:19800101\r\nDURATION:P1D\r\nRRULE:FREQ=DAILY") });
    ASSERT_TRUE(VLICalHolidayParser::addHolidaysToCalendar(shutdown, at(2024, 3, 1), { daily }, nullptr));
    EXPECT_FALSE(shutdown.isWorkday(at(2024, 3, 4)));
    EXPECT_TRUE(shutdown.isWorkday(at(2026, 6, 1)));
}

// Cancelled holidays are no fault of the file: the reading succeeds, and
// its notes count them.
TEST(ICalendarHolidays, CancelledHolidaysAreCountedInTheNotes)
{
    TestProject plan;
    const QByteArray file = holidayFile({ QStringLiteral("UID:fair\r\nDTSTART;VALUE=DATE:20240610\r\nSTATUS:CANCELLED"),
        QStringLiteral("UID:day\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=YEARLY"),
        QStringLiteral("UID:day\r\nRECURRENCE-ID;VALUE=DATE:20250101\r\nSTATUS:CANCELLED") });
    VLError error;
    QStringList notes;
    EXPECT_TRUE(VLICalHolidayParser::addHolidaysToCalendar(
        *plan->projectCalendar(), at(2024, 1, 1), { file }, &error, QTimeZone("Europe/Berlin"), &notes));
    EXPECT_TRUE(error.isNull()) << qPrintable(error.failureReason());
    EXPECT_EQ(notes.size(), 2) << qPrintable(notes.join(QLatin1Char('\n')));
    EXPECT_EQ(notes.filter(QStringLiteral("1 events of the calendar file are cancelled")).size(), 1);
    EXPECT_EQ(notes.filter(QStringLiteral("1 occurrences of repeating events")).size(), 1);
    EXPECT_FALSE(plan->projectCalendar()->isWorkday(at(2024, 1, 1)));
    EXPECT_TRUE(plan->projectCalendar()->isWorkday(at(2025, 1, 1)));
    EXPECT_TRUE(plan->projectCalendar()->isWorkday(at(2024, 6, 10)));
}

// A damaged line is skipped and named in the error with its number; the
// holidays around it stay.
TEST(ICalendarHolidays, ADamagedFileKeepsItsOtherHolidays)
{
    TestProject plan;
    VLCalendar &calendar = *plan->projectCalendar();
    const QByteArray file = holidayFile({ QStringLiteral("DTSTART;VALUE=DATE:20240102\r\nDTEND;VALUE=DATE:20240103"),
        QStringLiteral("DTSTART;VALUE\r\nDTSTART;VALUE=DATE:20240105") });
    VLError error;
    EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(calendar, at(2024, 1, 1), { file }, &error));
    EXPECT_EQ(error.code, 2);
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("Line 8 ")));
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("Parameter name must contain at least 1 character")));
    EXPECT_FALSE(calendar.isWorkday(at(2024, 1, 2)));
    EXPECT_FALSE(calendar.isWorkday(at(2024, 1, 5)));

    // Beyond the first damaged lines the error counts the rest.
    QStringList damaged(25, QStringLiteral("DTSTART;VALUE"));
    damaged.append(QStringLiteral("DTSTART;VALUE=DATE:20240111"));
    error = VLError();
    EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(
        calendar, at(2024, 1, 1), { holidayFile({ damaged.join(QStringLiteral("\r\n")) }) }, &error));
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("5 more lines of the calendar file could not be read")))
        << qPrintable(error.failureReason());
    EXPECT_FALSE(calendar.isWorkday(at(2024, 1, 11)));

    // A file cut off inside an event is damaged, and does not swallow the
    // next file's.
    const QByteArray cutOff = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240103\r\n";
    const QByteArray next = holidayFile({ QStringLiteral("DTSTART;VALUE=DATE:20240104\r\nDURATION:P1D") });
    error = VLError();
    EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(calendar, at(2024, 1, 1), { cutOff, next }, &error));
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("line 2"))) << qPrintable(error.failureReason());
    EXPECT_TRUE(calendar.isWorkday(at(2024, 1, 3)));
    EXPECT_FALSE(calendar.isWorkday(at(2024, 1, 4)));

    // A zone nobody knows: the time is taken as it stands, and named.
    const QByteArray unknown = holidayFile({ QStringLiteral("DTSTART;TZID=Mars/Olympus:20240108T230000") });
    error = VLError();
    EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(calendar, at(2024, 1, 1), { unknown }, &error));
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("“Mars/Olympus”"))) << qPrintable(error.failureReason());
    EXPECT_FALSE(calendar.isWorkday(at(2024, 1, 8)));

    // More events than any calendar holds: the file is refused and adds
    // none of them, as its error says; the file before it keeps its own.
    const QByteArray before = holidayFile({ QStringLiteral("DTSTART;VALUE=DATE:20240109") });
    const QByteArray vast = "BEGIN:VCALENDAR\r\n"
        + QByteArray("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240110\r\nEND:VEVENT\r\n")
              .repeated(VLICalHolidayParser::VLICalMaxEvents + 1);
    error = VLError();
    EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(calendar, at(2024, 1, 1), { before, vast }, &error));
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("it was not imported"))) << qPrintable(error.failureReason());
    EXPECT_FALSE(calendar.isWorkday(at(2024, 1, 9)));
    EXPECT_TRUE(calendar.isWorkday(at(2024, 1, 10)));
}

// Holidays that add up to more days than a reading takes are cut at the
// budget, and the error says so.
TEST(ICalendarHolidays, TheDaysOfAReadingHaveABudget)
{
    TestProject plan;
    VLCalendar &calendar = *plan->projectCalendar();
    const QByteArray file = holidayFile({ QStringLiteral(
        "DTSTART;VALUE=DATE:20240101\r\nDTEND;VALUE=DATE:20940101\r\nRRULE:FREQ=DAILY;COUNT=5000") });
    VLError error;
    EXPECT_FALSE(VLICalHolidayParser::addHolidaysToCalendar(calendar, at(2024, 1, 1), { file }, &error));
    EXPECT_TRUE(error.failureReason().contains(QString::number(VLICalHolidayParser::VLICalMaxHolidays)))
        << qPrintable(error.failureReason());
    EXPECT_FALSE(calendar.isWorkday(at(2080, 6, 3)));
}

} // namespace
