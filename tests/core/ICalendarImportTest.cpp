// Tasks imported from iCalendar and vCalendar files through the project's
// task import: events become tasks pinned to their start, recurring events
// add one task per occurrence, and damaged files end in their error with
// the events read before kept.

#include "CoreTestSupport.h"
#include "TestDates.h"

#include "VLError.h"
#include "VLICalParser.h"
#include "VLInternetCalendarParser.h"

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

    QList<ImportedTask> import(const QByteArray &data, VLError *error = nullptr, const char *extension = "ics")
    {
        const QString path = m_dir.filePath(QStringLiteral("events.") + QLatin1String(extension));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        VLError ignored;
        (*m_plan)->loadTasksFromUrl(path, {}, 0, error ? error : &ignored);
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
        + icsLines({ QStringLiteral("END:VCALENDAR") });
    VLError error;
    const QList<ImportedTask> expected = {
        { QStringLiteral("Kick-off"), at(2024, 1, 8, 9), at(2024, 1, 8, 12), 180 },
        { QStringLiteral("Review, two days"), at(2024, 1, 10, 8), at(2024, 1, 11, 17), 2 * Day },
        { QStringLiteral("Demo"), at(2024, 1, 15, 13), at(2024, 1, 15, 14, 30), 90 },
        { QStringLiteral("Stand-up"), at(2024, 1, 16, 8), at(2024, 1, 16, 8, 30), 30 },
        { QStringLiteral("Sprint"), at(2024, 1, 17, 8), at(2024, 1, 23, 17), 5 * Day },
    };
    EXPECT_EQ(import(data, &error), expected);
    EXPECT_TRUE(error.isNull());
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

    // A rule that asks for more than an import holds stops at its bound.
    freshProject();
    const QByteArray vast = icsEvent({ QStringLiteral("DTSTART:20240102T090000"), QStringLiteral("DURATION:PT1H"),
        QStringLiteral("SUMMARY:Vast"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=1000000") });
    EXPECT_EQ(importedStarts(vast).size(), VLICalParser::VLICalMaxImportedTasks);
}

// Each damaged file ends in its error; the events completed before the
// damage are imported, their recurrences are not.
TEST_F(ICalendarImport, DamagedFilesEndInTheirError)
{
    const QByteArray goodEvent = icsEvent({ QStringLiteral("DTSTART:20240108T090000"), QStringLiteral("DURATION:PT1H"),
        QStringLiteral("SUMMARY:Before"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=5") });
    const struct {
        const char *name;
        QByteArray tail;
        const char *reason;
    } rows[] = {
        { "line without a colon", "BEGIN:VEVENT\r\nSUMMARY\r\n", "Content line must have name" },
        { "line without a name", ":value\r\n", "Content line must have name" },
        { "parameter without a name", "DTSTART;=DATE:20240108\r\n", "Parameter name must contain at least 1 character" },
        { "parameter without =", "DTSTART;VALUE\r\n", "Parameter name must contain at least 1 character" },
        { "empty parameter value", "DTSTART;VALUE=:20240108\r\n", "Parameter value must not be empty" },
        { "unclosed quote", "ATTENDEE;CN=\"Ann:mailto:ann@example.com\r\n", "Parameter value must not be empty" },
        { "parameter running to the end", "DTSTART;VALUE=DATE\r\n", "Parameter value must not be empty" },
        { "text after a quoted value", "ATTENDEE;CN=\"Ann\"x:mailto:ann@example.com\r\n", "Expected :" },
        { "endless line", "X-DATA:" + QByteArray(VLInternetCalendarParser::VLICalMaxLineLength, 'a') + "\r\n",
            "Content line is too long" },
        { "endless folded line",
            "X-DATA:" + QByteArray(VLInternetCalendarParser::VLICalMaxLineLength / 2, 'a') + "\r\n "
                + QByteArray(VLInternetCalendarParser::VLICalMaxLineLength / 2, 'b') + "\r\n",
            "Content line is too long" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshProject();
        VLError error;
        const QList<ImportedTask> tasks = import(goodEvent + row.tail + goodEvent, &error);
        EXPECT_EQ(error.domain, VLErrorDomain);
        EXPECT_EQ(error.code, 2);
        EXPECT_EQ(error.failureReason(), QLatin1String(row.reason));
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_EQ(tasks.first().name, QStringLiteral("Before"));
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
    (*m_plan)->loadTasksFromUrl(m_dir.filePath(QStringLiteral("missing.ics")), {}, 0, &error);
    EXPECT_EQ(error.code, 2);
    EXPECT_FALSE(error.failureReason().isEmpty());
    EXPECT_EQ((*m_plan)->tasks().size(), 1); // the project's own
}

} // namespace
