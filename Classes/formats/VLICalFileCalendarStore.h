// The shared calendars as iCalendar files, one a calendar, in one folder:
// a calendar's title is the file's X-WR-CALNAME, its identifier the file's
// X-WR-RELCALID (the file name for a file without one). Sharing replaces
// the events of the identifiers it names and keeps everything else of the
// file as it was (other events, time zones, the properties of an event it
// does not set, its alarms); a calendar is written atomically.
//
// A file that does not read as one calendar is not offered and never
// written: problems() names it. The reading keeps to the bounds of the
// calendar readers.
#pragma once

#include "VLCalendarStore.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

class VLICalFileCalendarStore : public VLCalendarStore
{
public:
    static constexpr qsizetype maxCalendars = 500;
    static constexpr qsizetype maxComponents = 100000;
    static constexpr int maxDepth = 32;

    // One component of the calendar (an event, a time zone, ...): its
    // unfolded lines from BEGIN to END, and the UID it has.
    struct Component {
        QString name;
        QString uid;
        QStringList lines;
    };
    struct CalendarFile {
        // The calendar's own properties, unfolded, in their order.
        QStringList properties;
        QList<Component> components;
        QString title() const;
        QString relatedIdentifier() const;
        void setProperty(const QString &name, const QString &line);
    };

    explicit VLICalFileCalendarStore(const QString &folder);

    QString folder() const { return m_folder; }
    QStringList problems() const override { return m_problems; }
    QString pathOfCalendar(const QString &identifier) const;

    QList<VLCalendarInfo> calendars() const override;
    std::optional<VLCalendarInfo> calendarWithIdentifier(const QString &identifier) const override;
    QString makeCalendar(const QString &title) override;
    void setCalendarTitle(const QString &identifier, const QString &title) override;
    std::optional<QString> calendarOfEvent(const QString &eventIdentifier) const override;
    void putEvent(const QString &calendarIdentifier, const VLCalendarEvent &event) override;
    bool saveCalendar(const QString &identifier, QString *error) override;

    // The calendar of a file's bytes; none, with the reason, for bytes
    // that are not one whole calendar.
    static std::optional<CalendarFile> readCalendar(const QByteArray &data, QString *error);
    static QByteArray writeCalendar(const CalendarFile &file);
    // Puts the event into the calendar: the properties of the event of its
    // UID that it sets are replaced, others kept; a new event is appended.
    static void putEvent(CalendarFile &file, const VLCalendarEvent &event);

private:
    struct Entry {
        QString path;
        CalendarFile file;
    };
    QString freePath(const QString &title) const;

    QString m_folder;
    QStringList m_problems;
    QList<QString> m_order;
    QHash<QString, Entry> m_calendars;
    QHash<QString, QString> m_eventCalendars;
};
