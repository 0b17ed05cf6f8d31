// Tasks imported from iCalendar and vCalendar files through the project's
// task import: events become tasks pinned to their start, recurring events
// add one task per occurrence, times with a zone move to the plan's zone,
// damaged lines are skipped and noted, and the import keeps to its budget.

#include "CoreTestSupport.h"
#include "TestDates.h"

#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLError.h"
#include "VLICalParser.h"
#include "VLICalRule.h"
#include "VLICalendarFormat.h"
#include "VLInternetCalendarParser.h"
#include "VLPlanLoading.h"
#include "VLProjectFiles.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

struct ImportedTask {
    QString name;
    VLDateTime start;
    VLDateTime finish;
    qint64 duration;
    bool operator==(const ImportedTask &) const = default;
};

std::ostream &operator<<(std::ostream &out, const ImportedTask &task)
{
    return out << task.name.toStdString() << " " << task.start << ".." << task.finish << " (" << task.duration << ")";
}

// The lines of a calendar file, joined with CR LF.
QByteArray icsLines(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray icsEvent(const QStringList &properties)
{
    return icsLines(QStringList { QStringLiteral("BEGIN:VEVENT") } + properties + QStringList { QStringLiteral("END:VEVENT") });
}

class ICalendarImport : public ::testing::Test
{
protected:
    // Imports the bytes as a file of the extension into the empty project.
    void freshProject() { m_plan = std::make_unique<TestProject>(); }

    // The plan's zone is Berlin's unless a test says otherwise.
    QList<ImportedTask> import(const QByteArray &data, VLError *error = nullptr, const char *extension = "ics",
        const char *zone = "Europe/Berlin")
    {
        const QString path = m_dir.filePath(QStringLiteral("events.") + QLatin1String(extension));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        VLError ignored;
        VLProjectFiles::loadTasksFromUrl(
            **m_plan, path, { { VLICalTimeZoneOption, QString::fromLatin1(zone) } }, 0, error ? error : &ignored);
        (*m_plan)->recalcProjectWithRootTask(nullptr, true);
        QList<ImportedTask> tasks;
        for (const VLTaskPtr &task : (*m_plan)->tasks()) {
            if (task.get() == (*m_plan)->projectTask())
                continue;
            tasks.append({ task->name(), task->start(), task->finish(), task->duration() });
            EXPECT_EQ(task->constraintType(), VLConstraintType::MustStartOn) << task->name().toStdString();
            EXPECT_EQ(task->constraintDate(), task->start()) << task->name().toStdString();
        }
        return tasks;
    }

    QList<VLDateTime> importedStarts(const QByteArray &data)
    {
        QList<VLDateTime> starts;
        for (const ImportedTask &task : import(data))
            starts.append(task.start);
        return starts;
    }

    // The load notes of the import that mention the text.
    QStringList notesWith(const QString &text) const
    {
        return VLPlanLoading(**m_plan).loadNotes().filter(text);
    }

    ScriptedUser m_user;
    std::unique_ptr<TestProject> m_plan = std::make_unique<TestProject>();
    QTemporaryDir m_dir;
};

// Dates and date-times, DTEND and DURATION; alarms inside an event and
// events without a summary leave no trace; the standard calendar works
// 08:00-12:00 and 13:00-17:00.
TEST_F(ICalendarImport, EventsBecomePinnedTasks)
{
    const QByteArray data = icsLines({ QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0") })
        + icsEvent({ QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("DTEND:20240108T120000"),
            QStringLiteral("SUMMARY:Kick-off") })
        + icsEvent({ QStringLiteral("DTSTART;VALUE=DATE:20240110"), QStringLiteral("DTEND;VALUE=DATE:20240112"),
            QStringLiteral("SUMMARY:Review\\, two days") })
        // A duration read before the start, and an alarm with its own.
        + icsEvent({ QStringLiteral("DURATION:PT1H30M"), QStringLiteral("DTSTART:20240115T130000"),
            QStringLiteral("SUMMARY:Demo"), QStringLiteral("BEGIN:VALARM"), QStringLiteral("DURATION:PT15M"),
            QStringLiteral("SUMMARY:Reminder"), QStringLiteral("END:VALARM") })
        + icsEvent({ QStringLiteral("DTSTART:20240116T080000"), QStringLiteral("DURATION:PT30M"),
            QStringLiteral("SUMMARY:Stand-up") })
        + icsEvent({ QStringLiteral("DTSTART:20240117"), QStringLiteral("DURATION:P1W"), QStringLiteral("SUMMARY:Sprint") })
        + icsEvent({ QStringLiteral("DTSTART:20240118T080000"), QStringLiteral("DTEND:20240118T090000"),
            QStringLiteral("SUMMARY:") })
        + icsEvent({ QStringLiteral("DTSTART:20240118T080000"), QStringLiteral("SUMMARY:No end") })
        + icsEvent({ QStringLiteral("DTSTART;VALUE=DATE:20240119"), QStringLiteral("SUMMARY:All day, no end") })
        + icsLines({ QStringLiteral("END:VCALENDAR") });
    VLError error;
    const QList<ImportedTask> expected = {
        { QStringLiteral("Kick-off"), at(2024, 1, 8, 9), at(2024, 1, 8, 12), 180 },
        { QStringLiteral("Review, two days"), at(2024, 1, 10, 8), at(2024, 1, 11, 17), 2 * Day },
        { QStringLiteral("Demo"), at(2024, 1, 15, 13), at(2024, 1, 15, 14, 30), 90 },
        { QStringLiteral("Stand-up"), at(2024, 1, 16, 8), at(2024, 1, 16, 8, 30), 30 },
        { QStringLiteral("Sprint"), at(2024, 1, 17, 8), at(2024, 1, 23, 17), 5 * Day },
        // Without an end a timed event lasts no time, a day's event its day.
        { QStringLiteral("No end"), at(2024, 1, 18, 8), at(2024, 1, 18, 8), 0 },
        { QStringLiteral("All day, no end"), at(2024, 1, 19, 8), at(2024, 1, 19, 17), Day },
    };
    EXPECT_EQ(import(data, &error), expected);
    EXPECT_TRUE(error.isNull());
    EXPECT_TRUE(VLPlanLoading(**m_plan).loadNotes().isEmpty()) << qPrintable(VLPlanLoading(**m_plan).loadNotes().join(QLatin1Char('\n')));
}

// Recurrences: COUNT counts the event itself, UNTIL takes in its day, EXDATE
// takes dates out (the event's own as well), rules without an end stop a
// year on, and every task is sorted in by its start.
TEST_F(ICalendarImport, RecurringEventsAddTheirOccurrences)
{
    const struct {
        const char *name;
        QStringList properties;
        QList<VLDateTime> starts;
    } rows[] = {
        { "daily, 3 times", { QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=3") },
            { at(2024, 1, 8, 9), at(2024, 1, 9, 9), at(2024, 1, 10, 9) } },
        { "weekly on Monday and Wednesday until a date", { QStringLiteral("DTSTART;VALUE=DATE:20240108"),
            QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;UNTIL=20240122") },
            { at(2024, 1, 8, 8), at(2024, 1, 10, 8), at(2024, 1, 22, 8) } },
        { "second Tuesday, one date left out", { QStringLiteral("DTSTART:20240109T100000"),
            QStringLiteral("RRULE:FREQ=MONTHLY;BYDAY=2TU;COUNT=4"), QStringLiteral("EXDATE:20240213T100000") },
            { at(2024, 1, 9, 10), at(2024, 3, 12, 10), at(2024, 4, 9, 10) } },
        { "the event's own date left out", { QStringLiteral("DTSTART:20240131T100000"),
            QStringLiteral("RRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=3"), QStringLiteral("EXDATE;VALUE=DATE:20240131") },
            { at(2024, 2, 29, 10), at(2024, 3, 31, 10) } },
        { "last Friday", { QStringLiteral("DTSTART:20240126T090000"), QStringLiteral("RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=3") },
            { at(2024, 1, 26, 9), at(2024, 2, 23, 9), at(2024, 3, 29, 9) } },
        { "a vCalendar 1.0 rule", { QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("RRULE:W1 MO TH #3") },
            { at(2024, 1, 8, 9), at(2024, 1, 11, 9), at(2024, 1, 15, 9) } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshProject();
        const QByteArray data = icsEvent(QStringList { QStringLiteral("SUMMARY:Meeting"), QStringLiteral("DURATION:PT1H") }
            + row.properties);
        EXPECT_EQ(importedStarts(data), row.starts);
    }
}

// Events of a series' UID change its occurrences (worked out by hand:
// reference expanders know no RECURRENCE-ID). A change of all later
// occurrences moves them as far as it moved its own, by the start the
// series gave them, and gives them its name and length, up to the next
// such change; an occurrence changed on its own keeps its change.
// Cancelled changes take their occurrences out, and a note counts them.
TEST_F(ICalendarImport, ChangesOfASeriesMoveOrCancelItsOccurrences)
{
    const QByteArray series = icsEvent({ QStringLiteral("UID:standup"), QStringLiteral("SUMMARY:Stand-up"),
        QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("DURATION:PT1H"), QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=6") });
    auto change = [](const char *parameters, const char *original, const QStringList &properties) {
        return icsEvent(QStringList { QStringLiteral("UID:standup"),
                            QStringLiteral("RECURRENCE-ID%1:%2").arg(QLatin1String(parameters), QLatin1String(original)) }
            + properties);
    };
    const char *later = ";RANGE=THISANDFUTURE";
    const QString standUp = QStringLiteral("Stand-up");
    const QString late = QStringLiteral("Stand-up (late)");
    const struct {
        const char *name;
        QByteArray changes;
        QList<ImportedTask> tasks;
        qint64 cancelled;
    } rows[] = {
        { "from the third on, the fifth on its own",
            change(later, "20240122T090000",
                { QStringLiteral("SUMMARY:Stand-up (late)"), QStringLiteral("DTSTART:20240123T100000"), QStringLiteral("DURATION:PT2H") })
                + change("", "20240205T090000",
                    { QStringLiteral("SUMMARY:Review"), QStringLiteral("DTSTART:20240205T150000"), QStringLiteral("DURATION:PT1H") }),
            { { standUp, at(2024, 1, 8, 9), at(2024, 1, 8, 10), 60 }, { standUp, at(2024, 1, 15, 9), at(2024, 1, 15, 10), 60 },
                { late, at(2024, 1, 23, 10), at(2024, 1, 23, 12), 120 }, { late, at(2024, 1, 30, 10), at(2024, 1, 30, 12), 120 },
                { QStringLiteral("Review"), at(2024, 2, 5, 15), at(2024, 2, 5, 16), 60 },
                { late, at(2024, 2, 13, 10), at(2024, 2, 13, 12), 120 } },
            0 },
        { "two changes of all later ones",
            change(later, "20240115T090000",
                { QStringLiteral("SUMMARY:Earlier"), QStringLiteral("DTSTART:20240115T080000"), QStringLiteral("DURATION:PT1H") })
                + change(later, "20240129T090000",
                    { QStringLiteral("SUMMARY:After lunch"), QStringLiteral("DTSTART:20240129T130000"), QStringLiteral("DURATION:PT30M") }),
            { { standUp, at(2024, 1, 8, 9), at(2024, 1, 8, 10), 60 },
                { QStringLiteral("Earlier"), at(2024, 1, 15, 8), at(2024, 1, 15, 9), 60 },
                { QStringLiteral("Earlier"), at(2024, 1, 22, 8), at(2024, 1, 22, 9), 60 },
                { QStringLiteral("After lunch"), at(2024, 1, 29, 13), at(2024, 1, 29, 13, 30), 30 },
                { QStringLiteral("After lunch"), at(2024, 2, 5, 13), at(2024, 2, 5, 13, 30), 30 },
                { QStringLiteral("After lunch"), at(2024, 2, 12, 13), at(2024, 2, 12, 13, 30), 30 } },
            0 },
        { "the first two cancelled, and the fifth on",
            change("", "20240108T090000", { QStringLiteral("STATUS:CANCELLED") })
                + change("", "20240115T090000", { QStringLiteral("SUMMARY:Stand-up"), QStringLiteral("STATUS:CANCELLED") })
                + change(later, "20240205T090000", { QStringLiteral("STATUS:CANCELLED") }),
            { { standUp, at(2024, 1, 22, 9), at(2024, 1, 22, 10), 60 }, { standUp, at(2024, 1, 29, 9), at(2024, 1, 29, 10), 60 } },
            4 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshProject();
        EXPECT_EQ(import(series + row.changes), row.tasks);
        const QStringList cancelled = notesWith(QStringLiteral("occurrences of repeating events of the calendar file are cancelled"));
        EXPECT_EQ(cancelled.size(), row.cancelled > 0 ? 1 : 0) << qPrintable(VLPlanLoading(**m_plan).loadNotes().join(QLatin1Char('\n')));
        if (row.cancelled > 0) {
            EXPECT_TRUE(cancelled.first().startsWith(QString::number(row.cancelled) + QLatin1Char(' ')))
                << qPrintable(cancelled.first());
        }
    }
}

TEST_F(ICalendarImport, OpenRulesEndAYearAfterTheFirstEvent)
{
    const QByteArray data = icsEvent({ QStringLiteral("DTSTART:20240102T090000"), QStringLiteral("DURATION:PT1H"),
                                QStringLiteral("SUMMARY:Weekly"), QStringLiteral("RRULE:FREQ=WEEKLY") })
        + icsEvent({ QStringLiteral("DTSTART:20240103T090000"), QStringLiteral("DURATION:PT1H"),
            QStringLiteral("SUMMARY:Daily forever"), QStringLiteral("RRULE:FREQ=DAILY;INTERVAL=0") });
    const QList<VLDateTime> starts = importedStarts(data);
    // Tuesdays of 2 January 2024 to 31 December 2024, and each day of
    // 3 January 2024 to 1 January 2025.
    EXPECT_EQ(starts.size(), 53 + 365);
    EXPECT_EQ(starts.last(), at(2025, 1, 1, 9));
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));

    // A rule that asks for more than an import holds stops at its bound,
    // and the note tells how many occurrences were left out.
    freshProject();
    const QByteArray vast = icsEvent({ QStringLiteral("DTSTART:20240102T090000"), QStringLiteral("DURATION:PT1H"),
        QStringLiteral("SUMMARY:Vast"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=1000000") });
    EXPECT_EQ(importedStarts(vast).size(), VLICalParser::VLICalMaxImportedTasks);
    EXPECT_EQ(notesWith(QStringLiteral("%1 events or occurrences")
                            .arg(VLICalRule::VLICalMaxOccurrences - VLICalParser::VLICalMaxImportedTasks))
                  .size(),
        1)
        << qPrintable(VLPlanLoading(**m_plan).loadNotes().join(QLatin1Char('\n')));
}

// A damaged line is skipped and noted with its number; the rest of its
// event and of the file is read. An empty parameter value is no damage.
TEST_F(ICalendarImport, DamagedLinesAreSkippedAndNoted)
{
    const QByteArray before = icsEvent({ QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("DURATION:PT1H"),
        QStringLiteral("SUMMARY:Before"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=3") });
    const struct {
        const char *name;
        QByteArray line;
        const char *reason; // none: the line reads
    } rows[] = {
        { "line without a colon", "SUMMARY", "Content line must have name" },
        { "line without a name", ":value", "Content line must have name" },
        { "parameter without a name", "X-A;=DATE:1", "Parameter name must contain at least 1 character" },
        { "parameter without =", "X-A;VALUE", "Parameter name must contain at least 1 character" },
        { "unclosed quote", "ATTENDEE;CN=\"Ann:mailto:ann@example.com", "Parameter value must not be empty" },
        { "parameter running to the end", "X-A;VALUE=DATE", "Parameter value must not be empty" },
        { "text after a quoted value", "ATTENDEE;CN=\"Ann\"x:mailto:ann@example.com", "Expected :" },
        { "empty parameter value", "X-A;X-TITLE=:value", nullptr },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshProject();
        VLError error;
        // The damaged line is line 9, inside the second event.
        const QByteArray after = "BEGIN:VEVENT\r\nDTSTART:20240110T130000\r\n" + row.line
            + "\r\nDURATION:PT2H\r\nSUMMARY:After\r\nEND:VEVENT\r\n";
        const QList<ImportedTask> tasks = import(before + after, &error);
        EXPECT_TRUE(error.isNull()) << qPrintable(error.failureReason());
        ASSERT_EQ(tasks.size(), 4);
        EXPECT_EQ(tasks.at(3), (ImportedTask { QStringLiteral("After"), at(2024, 1, 10, 13), at(2024, 1, 10, 15), 120 }));
        if (row.reason)
            EXPECT_EQ(notesWith(QStringLiteral("Line 9 ")).filter(QLatin1String(row.reason)).size(), 1);
        else
            EXPECT_TRUE(VLPlanLoading(**m_plan).loadNotes().isEmpty());
    }
}

// What the import cannot take is noted, with its line, and the rest comes
// in: an unreadable start leaves its event out, an unreadable exception
// date is passed over, a rule with a part whose value the part does not
// allow is left out, rule parts and zones it does not know are named.
TEST_F(ICalendarImport, WhatIsPassedOverIsNoted)
{
    const struct {
        const char *name;
        QStringList properties;
        qsizetype tasks;
        const char *note;
    } rows[] = {
        { "a start that is no date", { QStringLiteral("DTSTART:20241332T090000") }, 0, "Line 3 of the calendar file holds a date" },
        { "an exception that is no date",
            { QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=2"), QStringLiteral("EXDATE:2024") },
            2, "Line 5 of the calendar file holds a date" },
        { "no start", { QStringLiteral("DTEND:20240108T090000") }, 0, "has no start" },
        { "seconds a plan cannot hold",
            { QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=2;BYSECOND=15") }, 2,
            "parts that were not followed: BYSECOND=15" },
        { "every ten seconds", { QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("RRULE:FREQ=SECONDLY;INTERVAL=10") },
            1, "cannot be read" },
        // Followed without the part, the rule would repeat on other days.
        { "an ordinal without a weekday",
            { QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("RRULE:FREQ=MONTHLY;BYDAY=26;COUNT=3") }, 1,
            "(line 4) cannot be read (“BYDAY=26”)" },
        { "a zone nobody knows", { QStringLiteral("DTSTART;TZID=Mars/Olympus:20240108T090000") }, 1,
            "The time zone “Mars/Olympus”" },
        { "a cancelled series", { QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("STATUS:CANCELLED"),
            QStringLiteral("RRULE:FREQ=DAILY;COUNT=3") }, 0, "1 events of the calendar file are cancelled" },
        // The cancelling event of the same UID has neither start nor summary.
        { "a cancelled occurrence", { QStringLiteral("UID:daily"), QStringLiteral("DTSTART:20240108T090000"),
            QStringLiteral("RRULE:FREQ=DAILY;COUNT=3"), QStringLiteral("END:VEVENT"), QStringLiteral("BEGIN:VEVENT"),
            QStringLiteral("UID:daily"), QStringLiteral("RECURRENCE-ID:20240109T090000"), QStringLiteral("STATUS:cancelled") },
            2, "1 occurrences of repeating events of the calendar file are cancelled" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshProject();
        VLError error;
        const QList<ImportedTask> tasks
            = import(icsEvent(QStringList { QStringLiteral("SUMMARY:Meeting") } + row.properties), &error);
        EXPECT_TRUE(error.isNull());
        EXPECT_EQ(tasks.size(), row.tasks);
        EXPECT_EQ(notesWith(QString::fromUtf8(row.note)).size(), 1) << qPrintable(VLPlanLoading(**m_plan).loadNotes().join(QLatin1Char('\n')));
    }
}

// A file cut off inside a component is damaged: its error says where the
// open component began, and the events completed before come in. A line
// longer than any calendar's, or more damaged lines or events than any
// calendar has, refuse the file.
TEST_F(ICalendarImport, CutOffAndEndlessFilesEndInTheirError)
{
    const QByteArray complete = icsLines({ QStringLiteral("BEGIN:VCALENDAR") })
        + icsEvent({ QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("SUMMARY:Complete") });
    VLError error;
    QList<ImportedTask> tasks = import(complete + "BEGIN:VEVENT\r\nDTSTART:20240109T090000\r\nSUMMARY:Cut", &error);
    EXPECT_EQ(error.code, 2);
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("line 6"))) << qPrintable(error.failureReason());
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks.first().name, QStringLiteral("Complete"));

    // Refused files bring nothing in.
    const struct {
        const char *name;
        QByteArray tail;
        QString reason;
    } refused[] = {
        { "endless line", "X-DATA:" + QByteArray(VLInternetCalendarParser::VLICalMaxLineLength, 'a') + "\r\n",
            QStringLiteral("Content line is too long (line 6)") },
        { "endless folded line",
            "X-DATA:" + QByteArray(VLInternetCalendarParser::VLICalMaxLineLength / 2, 'a') + "\r\n "
                + QByteArray(VLInternetCalendarParser::VLICalMaxLineLength / 2, 'b') + "\r\n",
            QStringLiteral("Content line is too long (line 6)") },
        { "no calendar at all", QByteArray("damaged\r\n").repeated(VLICalEventReader::VLICalMaxDamagedLines + 1),
            VLErrorText(QStringLiteral("VLICalTooManyDamagedLines")).arg(VLICalEventReader::VLICalMaxDamagedLines) },
        { "more events than any calendar holds",
            QByteArray("BEGIN:VEVENT\r\nDTSTART:20240108T090000\r\nSUMMARY:One\r\nEND:VEVENT\r\n")
                .repeated(VLICalEventReader::VLICalMaxEvents + 1),
            VLErrorText(QStringLiteral("VLICalTooManyEvents")).arg(VLICalEventReader::VLICalMaxEvents) },
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.name);
        freshProject();
        error = VLError();
        EXPECT_TRUE(import(complete + row.tail + "END:VCALENDAR\r\n", &error).isEmpty());
        EXPECT_EQ(error.failureReason(), row.reason);
    }
}

// The recurrences and zones of the shared fixture, each calendar imported
// into a plan in Berlin: the starts are those a reference expander gives
// (tests/tools/ical_expected_occurrences.py prints this table). The rows
// with RECURRENCE-ID ("moved occurrence" and the changes of later
// occurrences) were worked out by hand as well: the expander knows no
// RECURRENCE-ID, the script applies them itself. A change of later
// occurrences moves them on the event's clock: in New York the move of a
// week and a day across the change to summer time is one of 09:00 to
// 09:00 there, 15:00 to 14:00 in Berlin, whose clocks change later.
TEST_F(ICalendarImport, RecurrencesAndZonesAsAReferenceExpanderGivesThem)
{
    const struct {
        const char *name;
        QStringList starts;
    } rows[] = {
        // clang-format off
{ "utc start", { "20240108T1000" } },
{ "zone of the database, until in UTC over a change of offset", { "20240305T1500", "20240312T1400", "20240319T1400" } },
{ "exception date in UTC", { "20240108T0900", "20240110T0900", "20240111T0900" } },
{ "extra dates", { "20240108T0900", "20240115T0900", "20240120T1400", "20240125T0730" } },
{ "moved occurrence", { "20240108T0900", "20240116T1100", "20240122T0900" } },
{ "days of the year", { "20240101T0900", "20240409T0900", "20241231T0900", "20250101T0900", "20250410T0900", "20251231T0900" } },
{ "week numbers", { "19970512T0900", "19980511T0900", "19990517T0900" } },
{ "week numbers from the end, weeks from Sunday", { "20231228T0900", "20240104T0900", "20241226T0900", "20250102T0900", "20260101T0900" } },
{ "hours and minutes", { "20240108T0900", "20240108T0930", "20240108T1400", "20240108T1430", "20240109T0900", "20240109T0930" } },
{ "every third hour", { "20240108T0900", "20240108T1200", "20240108T1500", "20240108T1800", "20240108T2100", "20240109T0000" } },
{ "every twenty minutes in two hours", { "20240108T0900", "20240108T0920", "20240108T0940", "20240108T1000", "20240108T1020", "20240108T1040", "20240109T0900", "20240109T0920" } },
{ "Good Friday", { "20240329", "20250418", "20260403", "20270326" } },
{ "last weekday of the quarter", { "20240329T0900", "20240628T0900", "20240930T0900", "20241231T0900" } },
{ "zone of the file's own offsets", { "20240325T1300", "20240401T1300" } },
{ "Windows zone name", { "20240108T0100" } },
{ "change of this and all later occurrences", { "20240311T0900", "20240319T1000", "20240326T1000", "20240402T1000", "20240408T1400", "20240416T1000" } },
{ "change of later occurrences in New York over its change of offset", { "20240226T1500", "20240312T1400", "20240319T1400", "20240326T1400", "20240402T1500" } },
{ "times the clocks skip or show twice, zone of the database", { "20240309T0830", "20240310T0830", "20240311T0730", "20241103T0630" } },
{ "times the clocks skip or show twice, zone of the file's own offsets", { "20240309T0830", "20240310T0830", "20240311T0730", "20241103T0630" } },
        // clang-format on
    };
    QFile file(QStringLiteral(VELARO_SOURCE_DIR "/tests/core/data/icalendar-recurrences.ics"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QByteArray> calendars;
    QByteArray current;
    QString name;
    for (const QByteArray &part : file.readAll().split('\n')) {
        if (part.startsWith("BEGIN:VCALENDAR"))
            current.clear();
        current += part + '\n';
        if (part.startsWith("X-WR-CALNAME:"))
            name = QString::fromUtf8(part.mid(13).trimmed());
        if (part.startsWith("END:VCALENDAR"))
            calendars.insert(name, current);
    }
    ASSERT_EQ(calendars.size(), qsizetype(std::size(rows)));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshProject();
        QList<VLDateTime> expected;
        for (const QString &text : row.starts) {
            bool dateOnly = false;
            // All-day events start at the working start of their day.
            const VLDateTime date = VLICalRule::dateFromICalString(text, &dateOnly);
            expected.append(dateOnly ? date + 8 * 60 : date);
        }
        VLError error;
        EXPECT_EQ(importedStarts(calendars.value(QString::fromLatin1(row.name))), expected);
        EXPECT_TRUE(VLPlanLoading(**m_plan).loadNotes().isEmpty()) << qPrintable(VLPlanLoading(**m_plan).loadNotes().join(QLatin1Char('\n')));
    }
}

// The same moments in another zone of the plan: a UTC start at 09:00 and a
// Berlin end at 11:00 are 09:00 and 10:00 in London in winter, 11:00 and
// 12:00 in Helsinki.
TEST_F(ICalendarImport, ThePlansZoneIsAParameter)
{
    const QByteArray data = icsEvent({ QStringLiteral("DTSTART:20240108T090000Z"), QStringLiteral("SUMMARY:Call"),
        QStringLiteral("DTEND;TZID=Europe/Berlin:20240108T110000") });
    const struct {
        const char *zone;
        VLDateTime start, finish;
    } rows[] = {
        { "Europe/London", at(2024, 1, 8, 9), at(2024, 1, 8, 10) },
        { "Europe/Helsinki", at(2024, 1, 8, 11), at(2024, 1, 8, 12) },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.zone);
        freshProject();
        const QList<ImportedTask> tasks = import(data, nullptr, "ics", row.zone);
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_EQ(tasks.first().start, row.start);
        EXPECT_EQ(tasks.first().finish, row.finish);
    }
}

// A wall time that the clocks show twice (1:30 on 3 November 2024 in New
// York, 2:30 on 27 October in Berlin) is the first of the two, in summer
// time; one they skip (2:30 on 10 March in New York, on 31 March in
// Berlin) is read with the offset before the gap, and is 3:30 in summer
// time. So in the zones of the database and in a file's own definitions of
// them (written with their autumn change first), moved to UTC and to a
// plan in the zone itself.
TEST_F(ICalendarImport, TimesTheClocksSkipOrShowTwiceAreReadAsTheStandardSays)
{
    auto defined = [](const char *id, const char *summer, const char *winter, const char *autumnRule,
                       const char *springRule, const char *autumn, const char *spring) {
        const VLICalZoneDefinition definition { QLatin1String(id),
            { { QLatin1String(autumn), QLatin1String(summer), QLatin1String(winter), { QLatin1String(autumnRule) }, {} },
                { QLatin1String(spring), QLatin1String(winter), QLatin1String(summer), { QLatin1String(springRule) },
                    {} } } };
        return VLICalZone::named(definition.id, { definition });
    };
    const VLICalZone eastern = defined("Velaro Test Eastern", "-0400", "-0500", "FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
        "FREQ=YEARLY;BYMONTH=3;BYDAY=2SU", "20071104T020000", "20070311T020000");
    const VLICalZone central = defined("Velaro Test Central", "+0200", "+0100", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
        "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "19961027T030000", "19810329T020000");
    ASSERT_EQ(eastern.kind(), VLICalZone::Offsets);
    ASSERT_EQ(central.kind(), VLICalZone::Offsets);
    const struct {
        const char *zone;
        const VLICalZone &defined;
        const char *name;
        VLDateTime wall, utc, inZone;
    } rows[] = {
        { "America/New_York", eastern, "shown twice", at(2024, 11, 3, 1, 30), at(2024, 11, 3, 5, 30), at(2024, 11, 3, 1, 30) },
        { "America/New_York", eastern, "skipped", at(2024, 3, 10, 2, 30), at(2024, 3, 10, 7, 30), at(2024, 3, 10, 3, 30) },
        { "America/New_York", eastern, "before the gap", at(2024, 3, 10, 1, 59), at(2024, 3, 10, 6, 59),
            at(2024, 3, 10, 1, 59) },
        { "America/New_York", eastern, "after the gap", at(2024, 3, 10, 3, 0), at(2024, 3, 10, 7, 0), at(2024, 3, 10, 3, 0) },
        { "America/New_York", eastern, "after the hour shown twice", at(2024, 11, 3, 2, 0), at(2024, 11, 3, 7, 0),
            at(2024, 11, 3, 2, 0) },
        { "America/New_York", eastern, "before the zone's first change", at(2007, 1, 8, 9), at(2007, 1, 8, 14),
            at(2007, 1, 8, 9) },
        { "Europe/Berlin", central, "shown twice", at(2024, 10, 27, 2, 30), at(2024, 10, 27, 0, 30), at(2024, 10, 27, 2, 30) },
        { "Europe/Berlin", central, "skipped", at(2024, 3, 31, 2, 30), at(2024, 3, 31, 1, 30), at(2024, 3, 31, 3, 30) },
        { "Europe/Berlin", central, "summer", at(2024, 7, 1, 9), at(2024, 7, 1, 7), at(2024, 7, 1, 9) },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.zone) + ", " + row.name);
        const QTimeZone plan(row.zone);
        const VLICalZone database = VLICalZone::named(QLatin1String(row.zone), {});
        ASSERT_EQ(database.kind(), VLICalZone::Database);
        for (const VLICalZone *zone : { &database, &row.defined }) {
            SCOPED_TRACE(zone == &database ? "zone of the database" : "the file's own zone");
            EXPECT_EQ(zone->toUtc(row.wall), row.utc);
            EXPECT_EQ(zone->toZone(row.wall, QTimeZone::utc()), row.utc);
            EXPECT_EQ(zone->toZone(row.wall, plan), row.inZone);
        }
    }
}

// Hostile files end fast with their note: a 24-year weekly event, a
// damaged file whose yearly holiday lasts seventy years (a fuzz finding),
// rules that look for a day no year has until the year 5000, and one UID
// of thousands of series, each with tens of thousands of cancellations.
TEST_F(ICalendarImport, HostileFilesStayWithinTheBudget)
{
    QFile finding(QStringLiteral(VELARO_SOURCE_DIR "/tests/fuzz/corpus/icalendar/damaged-seventy-year-yearly-event.ics"));
    ASSERT_TRUE(finding.open(QIODevice::ReadOnly));
    QByteArray nowhere;
    for (int i = 0; i < 30; ++i) {
        nowhere += icsEvent({ QStringLiteral("DTSTART:20240101T090000"), QStringLiteral("SUMMARY:Nowhere"),
            QStringLiteral("RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30;COUNT=2") });
    }
    QByteArray crowded;
    for (int i = 0; i < 2000; ++i) {
        crowded += icsEvent({ QStringLiteral("UID:one"), QStringLiteral("DTSTART:20240101T090000"),
            QStringLiteral("SUMMARY:Series"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=2") });
    }
    for (int i = 0; i < 20000; ++i) {
        const QString moment = formatDateTime(at(2024, 1, 2, 9) + i * 60, QStringLiteral("%Y%M%dT%H%m%S"));
        crowded += icsEvent(
            { QStringLiteral("UID:one"), QStringLiteral("RECURRENCE-ID:") + moment, QStringLiteral("STATUS:CANCELLED") });
    }
    const struct {
        const char *name;
        QByteArray data;
        const char *note;
    } rows[] = {
        { "24 years weekly",
            icsEvent({ QStringLiteral("DTSTART;VALUE=DATE:20240101"), QStringLiteral("DTEND;VALUE=DATE:20480101"),
                QStringLiteral("SUMMARY:Weekly for 24 years"), QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=2000") }),
            "days of tasks" },
        { "seventy years yearly", finding.readAll(), "days of tasks" },
        { "a day no year has", nowhere, "more work than an import does" },
        { "thousands of series under one UID", crowded, "occurrences of repeating events" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshProject();
        const QList<ImportedTask> tasks = import(row.data);
        ASSERT_FALSE(tasks.isEmpty());
        qint64 days = 0;
        for (const ImportedTask &task : tasks)
            days += (task.finish - task.start) / VLMinutesPerDay + 1;
        EXPECT_LE(days, VLICalParser::VLICalMaxTaskDays);
        EXPECT_EQ(notesWith(QString::fromLatin1(row.note)).size(), 1)
            << qPrintable(VLPlanLoading(**m_plan).loadNotes().join(QLatin1Char('\n')));
    }
}

// Both types come in through the task import by extension; a file that is
// not there is an error, an empty one imports nothing.
TEST_F(ICalendarImport, ReachesBothTypesByExtension)
{
    const QByteArray data = icsEvent({ QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("DTEND:20240108T100000"),
        QStringLiteral("SUMMARY:Call") });
    for (const char *extension : { "vcs", "ICS" }) {
        SCOPED_TRACE(extension);
        freshProject();
        VLError error;
        const QList<ImportedTask> tasks = import(data, &error, extension);
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_EQ(tasks.first().start, at(2024, 1, 8, 9));
        EXPECT_TRUE(error.isNull());
    }
    freshProject();
    VLError error;
    EXPECT_TRUE(import(QByteArray(), &error).isEmpty());
    EXPECT_TRUE(error.isNull());
    freshProject();
    VLProjectFiles::loadTasksFromUrl(**m_plan, m_dir.filePath(QStringLiteral("missing.ics")), {}, 0, &error);
    EXPECT_EQ(error.code, 2);
    EXPECT_FALSE(error.failureReason().isEmpty());
    EXPECT_EQ((*m_plan)->tasks().size(), 1); // the project's own
}

} // namespace
