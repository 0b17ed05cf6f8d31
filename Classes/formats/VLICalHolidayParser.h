// Holidays from an iCalendar file for the calendar editors: every VEVENT
// becomes a range of whole days, named by its SUMMARY, reported to the
// delegate; nothing is created here. A time in UTC or with a TZID counts on
// the day it falls on in the plan's zone (dates stay as they are), then the
// time of day is dropped; the file's exclusive end day is not part of the
// range; a DURATION counts its days
// (part of a day is a day), and an event without an end is one day. A
// recurring event (every one of its RRULEs and its RDATE days, less its
// EXDATE days, expanded as the task import expands them) is reported once
// per occurrence, its own first day included: open rules over the two years
// either side of the project start, rules with COUNT or UNTIL as far as
// those say (each rule at most VLICalRule::VLICalMaxOccurrences times).
// What the reading passes over is noted as the task import notes it: a
// rule that cannot be read (it is left out: the event's own day and dates
// stand), parts of a rule that are not followed, dates that do not read,
// events without a start. Other events of its UID change
// its occurrences as they change a series' tasks in the task import
// (VLICalSeriesChanges): one that names an occurrence (RECURRENCE-ID)
// replaces it, with RANGE=THISANDFUTURE the later ones too, which move as
// far and take its name and days. A cancelled event (STATUS:CANCELLED) is
// no holiday: a cancelled series none at all, a cancelled change takes its
// occurrence out. The events are worked out when the file has been read, as
// changes may come before their series. A reading reports at most
// VLICalMaxHolidays days in all; the rest is left out and noted.
//
// addHolidaysToCalendar is what an editor does with them: each range
// becomes a non-working exception of the calendar.
#pragma once

#include "VLDateTime.h"
#include "VLICalSeriesChanges.h"
#include "VLInternetCalendarParser.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

class VLCalendar;
class VLICalHolidayParser;
struct VLError;

class VLICalHolidayParserDelegate
{
public:
    virtual ~VLICalHolidayParserDelegate() = default;
    // The start of the project whose calendar is edited.
    virtual VLDateTime parserNeedsProjectStartDate(VLICalHolidayParser &parser) = 0;
    // One holiday: both days at 00:00, the last one part of it.
    virtual void parserHadEvent(VLICalHolidayParser &parser, VLDateTime from, VLDateTime to, const QString &hint) = 0;
};

class VLICalHolidayParser : public VLICalEventReader
{
public:
    // One reading reports no more holidays than this: decades of a country's
    // holidays are a few thousand days.
    static constexpr qint64 VLICalMaxHolidays = 50000;

    // Without a delegate the window is centred on today. Times are placed
    // on the days of the plan's zone (the system's unless given).
    explicit VLICalHolidayParser(
        VLICalHolidayParserDelegate *delegate, const QTimeZone &planZone = QTimeZone::systemTimeZone());

    // The holidays of each file become non-working exceptions of the
    // calendar (a resource calendar's own, merged with its base afterwards).
    // A file that is refused (it adds nothing), is cut off, holds damaged
    // lines or unknown zones, or gives more days than the budget ends in
    // the error (the notes of the readings); the holidays read stay.
    // notes, when given, receives everything the readings passed over, the
    // cancelled holidays as well, which are no fault.
    static bool addHolidaysToCalendar(VLCalendar &calendar, VLDateTime projectStart, const QList<QByteArray> &files,
        VLError *error, const QTimeZone &planZone = QTimeZone::systemTimeZone(), QStringList *notes = nullptr);

    // notes() tells what the reading passed over (damaged lines, a cut-off
    // file, unknown time zones, rules and dates it cannot follow, days
    // beyond the budget, cancelled holidays), hadFaults() whether any of it
    // is a fault of the file: all but the cancelled holidays are.

protected:
    void eventBegins() override;
    void eventLine(const QString &upperName, const QString &value, const Parameters &parameters) override;
    void dataEnds() override;
    void eventEnds() override;
    void zoneUnknown(const QString &id) override;

private:
    struct Holiday {
        qint64 line = 0;
        Stamp start;
        Stamp end;
        bool hadStart = false;
        qint64 durationDays = -1; // from DURATION, when it came after DTEND
        QString hint;
        Recurrence recurrence;
        QString uid;
        Stamp recurrenceId;
        bool hadRecurrenceId = false;
        bool thisAndFuture = false;
        bool cancelled = false;
    };
    // An event's start as read: the clock its rule runs on, and the days of
    // each of its holidays after the first.
    struct Start {
        VLICalSeriesClock clock;
        qint64 extraDays = 0;
    };
    // The changes of a series' UID on the clock of its first series, with
    // the extra days and name each change gives the occurrences it moves.
    struct SeriesChanges {
        VLICalSeriesChanges changes;
        QList<std::pair<qint64, QString>> sources;
    };
    // Reads the event's start and days; false (and noted when noted is
    // set) when it has no start that reads.
    bool readStart(const Holiday &holiday, Start *start, bool noted = false);
    SeriesChanges changesOf(const VLICalSeriesClock &series, const QList<const Holiday *> &changes);
    // Works out the events read.
    void finishEvents();
    void finishEvent(const Holiday &holiday, const SeriesChanges *changes);
    // The plan's day of a date property; nullDate when it does not read.
    VLDateTime planDay(const Stamp &stamp, const QString &startZone);

    VLICalHolidayParserDelegate *m_delegate = nullptr;
    QTimeZone m_target;
    VLDateTime m_projectStart = nullDate;
    Holiday m_event;
    // The events of the file, worked out after the last line.
    QList<Holiday> m_events;
    qint64 m_reported = 0;
    qint64 m_cancelledEvents = 0;
    qint64 m_cancelledOccurrences = 0;
    bool m_budgetNoted = false;
};
