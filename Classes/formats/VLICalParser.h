// Tasks from the events of an iCalendar or vCalendar file. Every VEVENT with
// a start and a non-empty SUMMARY becomes a task fixed at its start (must
// start on). Its length comes from DTEND or DURATION; without either, an
// event of a DATE start lasts that day and one of a DATE-TIME start none.
// Times in UTC or with a TZID (the database's zone of that name, else the
// file's VTIMEZONE) are moved to the plan's zone, floating times and dates
// are taken as they stand.
//
// A recurring event (RRULE, RDATE, less its EXDATE dates and the
// occurrences other events of its UID replace with a RECURRENCE-ID) yields
// one more task per further occurrence. A replacement with
// RANGE=THISANDFUTURE changes the later occurrences as well: they move as
// far as it moved its own (on the wall clock of the series' zone, then to
// the plan's) and take its summary and length, up to the next such
// replacement; later occurrences replaced on their own keep their
// replacement (VLICalSeriesChanges). A cancelled event (STATUS:CANCELLED)
// makes no task: a cancelled series none at all, a cancelled replacement
// takes its occurrence out (with the later ones for THISANDFUTURE). Rules
// without COUNT or UNTIL are expanded to a horizon: the latest event
// finish, and at least one year past the earliest start.
//
// The import keeps to a budget no real calendar reaches: at most
// VLICalMaxImportedTasks tasks and VLICalMaxTaskDays days of tasks (each
// task counts the calendar days it spans), the events' own tasks first,
// then the occurrences of all events from the earliest on; what does not
// fit is left out and noted. A file of more than
// VLICalMaxEvents events is refused.
//
// Whatever the import passes over is noted, with its line where it has one:
// damaged lines (the rest of the event is read), unreadable dates (the
// event or the date is left out), unknown time zones, rules that cannot be
// read (VLICalRule: the event's own start and dates stand), rule parts that
// are not followed, cancelled events and occurrences, occurrences beyond the
// budget. The expansion and its notes are those of the holiday calendars
// (VLICalEventReader::seriesOccurrences). A file that ends inside a
// component is damaged: the events completed before are read, and
// cutOffLine() tells where the open component began.
//
// The tasks are made for the project and not inserted: the import entry
// point brings them over.
#pragma once

#include "VLDateTime.h"
#include "VLICalSeriesChanges.h"
#include "VLInternetCalendarParser.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

class VLProject;
class VLTask;

class VLICalParser : public VLICalEventReader
{
public:
    static constexpr qsizetype VLICalMaxImportedTasks = 5000;
    static constexpr qint64 VLICalMaxTaskDays = 200000;
    // Candidate days and times all rule expansions of one import look at,
    // and the occurrences they give.
    static constexpr qint64 VLICalMaxExpansionSteps = 10000000;
    static constexpr qint64 VLICalMaxExpandedOccurrences = 200000;

    // Times are moved to the target zone (the system's unless given).
    explicit VLICalParser(VLProject *project, const QTimeZone &targetZone = QTimeZone::systemTimeZone());
    ~VLICalParser() override;

    // Appends the tasks read, sorted by start, to resultTasks; false for no
    // data. Throws "InternetCalendarParseException" when the file is
    // refused (too many events, an endless line).
    bool parseData(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultTasks);

    // Working minutes of an iCalendar DURATION (P1W2DT3H4M5S); the project's
    // days and weeks; seconds are dropped, a negative or unreadable text is 0.
    qint64 durationFromICalString(const QString &text) const;

protected:
    void eventBegins() override;
    void eventLine(const QString &upperName, const QString &value, const Parameters &parameters) override;
    void eventEnds() override;
    void zoneUnknown(const QString &id) override;

private:
    struct Event;
    bool resolveStamp(const Stamp &stamp, const Event &event, VLDateTime *date, bool *dateOnly);
    bool makeEventTask(Event &event);
    // The changes of a series' UID on the clock of its first series, with
    // the events that make them (the changes' sources).
    struct SeriesChanges {
        VLICalSeriesChanges changes;
        QList<const Event *> events;
    };
    SeriesChanges changesOf(const Event &series, const QList<const Event *> &changes);
    // Adds the event's further occurrences to occurrences, each with the
    // event whose name and length it takes, as the events of its UID
    // change them; takes its own task out of the result when an exception
    // or a change takes its start.
    void expandRecurrences(const Event &event, const SeriesChanges &changes,
        QList<std::shared_ptr<VLTask>> &resultTasks, std::vector<std::pair<VLDateTime, const Event *>> &occurrences);
    std::shared_ptr<VLTask> makeTask(const QString &name, VLDateTime start, qint64 duration) const;

    VLProject *m_project = nullptr;
    QTimeZone m_target;
    std::unique_ptr<Event> m_event;
    // A deque: events stay where they are as more come.
    std::deque<Event> m_events;
    qint64 m_taskCount = 0;
    qint64 m_taskDays = 0;
    qint64 m_leftOut = 0;
    qint64 m_cancelledEvents = 0;
    qint64 m_cancelledOccurrences = 0;
    VLDateTime m_projectStart = nullDate;
    VLDateTime m_projectFinish = nullDate;
};
