// The calendar the plan's tasks and assignments are shared into. The
// desktop has no calendar service every program reaches, so the store in
// use keeps each calendar as an iCalendar file in a folder the user picks
// (VLICalFileCalendarStore); a desktop calendar service can be another
// implementation of this interface.
//
// A store collects the events of a calendar and writes them with
// saveCalendar(): a calendar is written whole or not at all, and sharing
// again replaces the events of the identifiers it names instead of adding
// others.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

struct VLCalendarEvent {
    // The event's identity in the store (its UID).
    QString identifier;
    QString title;
    // An all-day event covers the days from start's to end's, end's
    // included; a timed one runs from start to end. Both are wall-clock
    // times without a zone.
    bool allDay = false;
    QDateTime start;
    QDateTime end;
    // Notes replace the event's description; none leaves it as it is.
    std::optional<QString> notes;
};

struct VLCalendarInfo {
    QString identifier;
    QString title;
};

class VLCalendarStore
{
public:
    virtual ~VLCalendarStore() = default;
    virtual QList<VLCalendarInfo> calendars() const = 0;
    virtual std::optional<VLCalendarInfo> calendarWithIdentifier(const QString &identifier) const = 0;
    // A new calendar of that title, kept until it is saved; its identifier.
    virtual QString makeCalendar(const QString &title) = 0;
    virtual void setCalendarTitle(const QString &identifier, const QString &title) = 0;
    // The calendar that holds the event of that identifier; none when the
    // store has no such event.
    virtual std::optional<QString> calendarOfEvent(const QString &eventIdentifier) const = 0;
    // A fresh event identifier, unique in every store. The plan gives its
    // entries theirs before a store is even opened, so that a sharing whose
    // outcome never reaches the plan still adds no second event next time.
    static QString makeEventIdentifier() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }
    // Puts the event into the calendar, replacing the one of its identifier
    // there; written by the calendar's next save.
    virtual void putEvent(const QString &calendarIdentifier, const VLCalendarEvent &event) = 0;
    // Writes the calendar with its events put since it was read; false with
    // the reason when it could not be written (it then stays as it was).
    virtual bool saveCalendar(const QString &identifier, QString *error) = 0;
    // What the store could not read and leaves as it is, one line each.
    virtual QStringList problems() const { return {}; }
};
