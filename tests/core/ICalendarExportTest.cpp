// Plans as iCalendar events through the project's export: the events a plan
// gives, read back by our own task import and by an independent reader (the
// Python icalendar package of the system's interpreter).
#include "CoreTestSupport.h"
#include "FixturePlan.h"
#include "TestDates.h"

#include "VLAssignment.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLProjectFiles.h"
#include "VLResource.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace
{

QVariantMap icalOptions(int dateLines, int exportType = VLImportExportOptions::ExportAll, qint64 resource = -1)
{
    return { { VLMappingInfoFileExtensionKey, QStringLiteral("ics") }, { VLMappingInfoICalTasksKey, dateLines },
        { VLMappingInfoExportTypeKey, exportType }, { VLMappingInfoICalResourcesKey, resource } };
}

// The event of one task as both readers give it back.
struct ExportedEvent {
    QString summary;
    VLDateTime start = nullDate;
    VLDateTime end = nullDate;
    bool operator==(const ExportedEvent &other) const = default;
    friend std::ostream &operator<<(std::ostream &out, const ExportedEvent &event)
    {
        return out << qPrintable(event.summary) << " " << event.start << ".." << event.end;
    }
};

// A plan of every kind of row: a summary with a four-hour and a two-day
// task, a milestone, a blank row, and names that need escaping and folding
// or hold a tab.
struct MixedPlan {
    TestProject plan;
    VLTask *summary, *shortTask, *longTask, *milestone, *blank, *named;

    MixedPlan()
    {
        plan->setTitle(QStringLiteral("Launch, phase; one"));
        plan->setStartDate(at(2024, 1, 1, 8, 0));
        summary = plan.addTask(QStringLiteral("Phase"));
        shortTask = plan.addTask(QStringLiteral("Kick-off, with; everyone"), summary, 240);
        longTask = plan.addTask(QStringLiteral("Straße\nsecond line \\ backslash"), summary, 2 * Day);
        milestone = plan.addTask(QStringLiteral("Go/no-go\t✓"), nullptr, 0);
        blank = plan.addTask(QStringLiteral("blank"), nullptr, Day);
        named = plan.addTask(QStringLiteral("A long name ") + QString(40, QChar(0x00E9)) + QStringLiteral(" ending"),
            nullptr, 3 * Day);
        plan->createLinkWithPredecessor(shortTask, longTask);
        plan->createLinkWithPredecessor(longTask, milestone);
        plan->createLinkWithPredecessor(milestone, named);
        blank->clear();
        plan->recalcProjectWithRootTask(nullptr, true);
        plan->applyTaskFilter();
    }
};

QString icalFileOf(VLProject &project, const QVariantMap &options, QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("plan.ics"));
    VLError error;
    EXPECT_TRUE(VLProjectFiles::exportDataWithUrl(project, path, options, &error)) << qPrintable(error.failureReason());
    return path;
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the plan's exported tasks should come back as from our import: with
// their times from events with times, on their days from all-day events
// (which begin and end at the working day's start and finish).
QList<ExportedEvent> expectedEvents(const VLProject &project, bool timed)
{
    QList<ExportedEvent> events;
    for (const VLTaskPtr &task : project.tasks()) {
        if (task->summary() || task->isNull())
            continue;
        if (timed)
            events.append({ task->name(), task->start(), task->finish() });
        else
            events.append({ task->name(), stripTime(task->start()), stripTime(task->finish() - 1) });
    }
    std::stable_sort(events.begin(), events.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    return events;
}

// Our import of the exported file, into a new plan; all-day events by
// their days.
QList<ExportedEvent> importedEvents(const QString &path, bool timed)
{
    TestProject receiver;
    VLError error;
    VLProjectFiles::loadTasksFromUrl(*receiver, path, {}, 1, &error);
    EXPECT_TRUE(error.isNull()) << qPrintable(error.failureReason());
    QList<ExportedEvent> events;
    for (const VLTaskPtr &task : receiver->tasks()) {
        if (task == receiver->tasks().constFirst())
            continue;
        if (timed)
            events.append({ task->name(), task->start(), task->finish() });
        else
            events.append({ task->name(), stripTime(task->start()), stripTime(task->finish() - 1) });
    }
    return events;
}

// The independent reader: every VEVENT's SUMMARY, DTSTART and DTEND (or
// DTSTART plus DURATION) as the Python icalendar package understands them.
// Dates come back as the minutes of their wall time since 2000-01-01; an
// all-day event is marked as such.
const char *const independentReaderScript = R"PY(
import json, sys, datetime
import icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
epoch = datetime.datetime(2000, 1, 1)
def minutes(value):
    allday = not isinstance(value, datetime.datetime)
    if allday:
        value = datetime.datetime(value.year, value.month, value.day)
    else:
        value = value.replace(tzinfo=None)
    return int((value - epoch).total_seconds() // 60), allday
events = []
for event in cal.walk('VEVENT'):
    start, allday = minutes(event.decoded('DTSTART'))
    if 'DTEND' in event:
        end, _ = minutes(event.decoded('DTEND'))
    elif 'DURATION' in event:
        end = start + int(event.decoded('DURATION').total_seconds() // 60)
    else:
        end = start + (1440 if allday else 0)
    events.append({'summary': str(event.get('SUMMARY')), 'start': start, 'end': end, 'allday': allday,
                   'uid': str(event.get('UID'))})
print(json.dumps({'calname': str(cal.get('X-WR-CALNAME')), 'events': events}))
)PY";

struct IndependentReading {
    bool available = false;
    QString calendarName;
    QJsonArray events;
};

IndependentReading readIndependently(const QString &path)
{
    IndependentReading reading;
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable())
        return reading;
    QProcess probe;
    probe.start(python, { QStringLiteral("-c"), QStringLiteral("import icalendar") });
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return reading;
    QProcess process;
    process.start(python, { QStringLiteral("-c"), QString::fromUtf8(independentReaderScript), path });
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonObject result = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    reading.available = true;
    reading.calendarName = result.value(QStringLiteral("calname")).toString();
    reading.events = result.value(QStringLiteral("events")).toArray();
    return reading;
}

#define READ_INDEPENDENTLY(reading, path)                                                                              \
    const IndependentReading reading = readIndependently(path);                                                        \
    if (!reading.available)                                                                                            \
    GTEST_SKIP() << "/usr/bin/python3 with the icalendar package (python3-icalendar) is needed"

// An all-day event ends the day after the task's finish day.
VLDateTime allDayEnd(VLDateTime finish)
{
    return stripTime(finish - 1) + VLMinutesPerDay;
}

} // namespace

namespace
{

// The process's zone for one test; the one before comes back after it.
class ProcessZone
{
public:
    explicit ProcessZone(const char *zone)
        : m_wasSet(qEnvironmentVariableIsSet("TZ"))
        , m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProcessZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    ProcessZone(const ProcessZone &) = delete;
    ProcessZone &operator=(const ProcessZone &) = delete;

private:
    bool m_wasSet;
    QByteArray m_before;
};

} // namespace

// The plan's times are wall-clock times where the user is: the export names
// the user's zone (with its offset in January, when the plan starts) and
// writes the plan's times as they stand, and our import of the file gives
// them back.
TEST(ICalendarExport, TimesAreWrittenInTheUsersZone)
{
    const struct {
        const char *zone;
        const char *januaryOffset;
    } zones[] = { { "America/New_York", "-0500" }, { "Asia/Kolkata", "+0530" }, { "Pacific/Chatham", "+1345" } };
    for (const auto &row : zones) {
        SCOPED_TRACE(row.zone);
        const ProcessZone user(row.zone);
        ASSERT_EQ(QTimeZone::systemTimeZone().id(), QByteArray(row.zone));
        MixedPlan mixed;
        QTemporaryDir dir;
        const QString path = icalFileOf(*mixed.plan.project, icalOptions(1), dir);
        const QString text = fileText(path);
        const QString zone = QString::fromLatin1(row.zone);
        EXPECT_TRUE(text.contains(QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:") + zone + QStringLiteral("\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("TZOFFSETTO:") + QLatin1String(row.januaryOffset)));
        EXPECT_TRUE(text.contains(QStringLiteral("DTSTART;TZID=") + zone + QStringLiteral(":20240101T080000\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("DTEND;TZID=") + zone + QStringLiteral(":20240101T120000\r\n")));
        EXPECT_EQ(importedEvents(path, true), expectedEvents(*mixed.plan.project, true));
    }
}

// Each mode writes the events it says: times for short tasks in automatic
// mode, whole days for the rest; no event for summaries and blank rows.
TEST(ICalendarExport, DateLinesFollowTheMode)
{
    MixedPlan mixed;
    const struct {
        int mode;
        QStringList shortLines, longLines;
    } rows[] = {
        { 0, { "DTSTART;TZID=%z:20240101T080000", "DTEND;TZID=%z:20240101T120000" },
            { "DTSTART;VALUE=DATE:20240101", "DTEND;VALUE=DATE:20240104" } },
        { 1, { "DTSTART;TZID=%z:20240101T080000", "DTEND;TZID=%z:20240101T120000" },
            { "DTSTART;TZID=%z:20240101T130000", "DTEND;TZID=%z:20240103T120000" } },
        { 2, { "DTSTART;VALUE=DATE:20240101", "DTEND;VALUE=DATE:20240102" },
            { "DTSTART;VALUE=DATE:20240101", "DTEND;VALUE=DATE:20240104" } },
    };
    ASSERT_EQ(mixed.shortTask->start(), at(2024, 1, 1, 8, 0));
    ASSERT_EQ(mixed.shortTask->finish(), at(2024, 1, 1, 12, 0));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        QTemporaryDir dir;
        const QString text = fileText(icalFileOf(*mixed.plan.project, icalOptions(row.mode), dir));
        const QString zone = QString::fromUtf8(QTimeZone::systemTimeZone().id());
        EXPECT_TRUE(text.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("END:VCALENDAR\r\n")));
        EXPECT_EQ(text.contains(QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:") + zone), row.mode != 2);
        for (const QString &line : row.shortLines + row.longLines)
            EXPECT_TRUE(text.contains(QString(line).replace(QStringLiteral("%z"), zone) + QStringLiteral("\r\n")))
                << qPrintable(line);
        EXPECT_EQ(text.count(QStringLiteral("BEGIN:VEVENT")), 4);
        // A milestone with times is a moment: no end, as none may equal
        // the start.
        EXPECT_EQ(text.count(QStringLiteral("\r\nDTEND")), row.mode == 2 ? 4 : 3);
        EXPECT_TRUE(text.contains(QStringLiteral("SUMMARY:Go/no-go\t✓\r\n")));
        EXPECT_FALSE(text.contains(QStringLiteral("SUMMARY:Phase")));
        EXPECT_TRUE(text.contains(QStringLiteral("UID:") + mixed.milestone->guid()));
        EXPECT_TRUE(text.contains(QStringLiteral("SUMMARY:Kick-off\\, with\\; everyone\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("X-WR-CALNAME:Launch\\, phase\\; one\r\n")));
        for (const QString &line : text.split(QStringLiteral("\r\n")))
            EXPECT_LE(line.toUtf8().size(), 75) << qPrintable(line);
    }
}

// Which tasks become events: the selected visible rows, the tasks of one
// resource; and the dispatch takes the extension only as written.
TEST(ICalendarExport, TheOptionsChooseTheTasks)
{
    MixedPlan mixed;
    auto resource = VLResource::resourceWithProject(mixed.plan.project.get());
    resource->setName(QStringLiteral("Ann"));
    mixed.plan->addResource(resource);
    mixed.plan->addAssignment(
        VLAssignment::assignmentWithProject(mixed.plan.project.get(), mixed.named, resource.get(), 1.0));
    mixed.plan->recalcProjectWithRootTask(nullptr, true);

    auto summariesOf = [](const QString &text) {
        QStringList names;
        for (const QString &line : text.split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QStringLiteral("SUMMARY:")))
                names.append(line.mid(8, 8));
        }
        return names;
    };
    QVariantMap selected = icalOptions(0, VLImportExportOptions::ExportSelected);
    const auto &visible = mixed.plan->visibleTasks();
    auto rowOf = [&](const VLTask *task) {
        return qint64(std::find_if(visible.begin(), visible.end(), [task](const auto &row) { return row.get() == task; })
            - visible.begin());
    };
    VLImportExportOptions::setSelectedEntries(
        selected, { rowOf(mixed.summary), rowOf(mixed.shortTask), rowOf(mixed.milestone) });
    const struct {
        const char *name;
        QVariantMap options;
        QStringList summaries;
    } rows[] = {
        { "selected rows, the summary among them", selected, { "Kick-off", "Go/no-go" } },
        { "the tasks of resource 0", icalOptions(0, VLImportExportOptions::ExportAll, 0), { "A long n" } },
        { "a resource there is not", icalOptions(0, VLImportExportOptions::ExportAll, 5), {} },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        EXPECT_EQ(summariesOf(fileText(icalFileOf(*mixed.plan.project, row.options, dir))), row.summaries);
    }

    QTemporaryDir dir;
    QVariantMap upper = icalOptions(0);
    upper.insert(VLMappingInfoFileExtensionKey, QStringLiteral("ICS"));
    VLError error;
    EXPECT_FALSE(
        VLProjectFiles::exportDataWithUrl(*mixed.plan, dir.filePath(QStringLiteral("plan.ics")), upper, &error));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.ics"))));
    EXPECT_FALSE(VLProjectFiles::exportICalFileWithOptions(*mixed.plan, icalOptions(2)).isEmpty());
}

// Exported and imported again, the tasks come back with their names and
// dates: both kinds of event, escaped and folded names.
TEST(ICalendarExport, OurImportReadsTheTasksBack)
{
    MixedPlan mixed;
    for (const int mode : { 1, 2 }) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        const QString path = icalFileOf(*mixed.plan.project, icalOptions(mode), dir);
        EXPECT_EQ(importedEvents(path, mode == 1), expectedEvents(*mixed.plan.project, mode == 1));
    }
}

// The independent reader finds the same events, with their names unescaped
// and unfolded, in the small plan and in an imported plan.
TEST(ICalendarExport, AnIndependentReaderReadsTheEvents)
{
    MixedPlan mixed;
    TestProject importedPlan;
    {
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*importedPlan, fixturePlanXML(), &error))
            << qPrintable(error.failureReason());
    }
    for (VLProject *project : { mixed.plan.project.get(), importedPlan.project.get() }) {
        for (const int mode : { 0, 1, 2 }) {
            SCOPED_TRACE(mode);
            QTemporaryDir dir;
            const QString path = icalFileOf(*project, icalOptions(mode), dir);
            READ_INDEPENDENTLY(reading, path);
            QList<ExportedEvent> expected;
            for (const VLTaskPtr &task : project->tasks()) {
                if (task->summary() || task->isNull())
                    continue;
                const bool timed = mode == 1 || (mode == 0 && task->duration() < project->options().minutesPerDay());
                expected.append({ task->name(), timed ? task->start() : stripTime(task->start()),
                    timed ? task->finish() : allDayEnd(task->finish()) });
            }
            QList<ExportedEvent> read;
            for (const QJsonValue &value : reading.events) {
                const QJsonObject event = value.toObject();
                read.append({ event.value(QStringLiteral("summary")).toString(),
                    VLDateTime(event.value(QStringLiteral("start")).toInteger()),
                    VLDateTime(event.value(QStringLiteral("end")).toInteger()) });
            }
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_EQ(read, expected);
            EXPECT_EQ(reading.calendarName,
                project->info().title().isEmpty() ? project->tasks().constFirst()->name() : project->info().title());
        }
    }
}
