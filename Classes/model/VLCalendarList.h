// The plan's calendars: the list of base calendars (a task or file names a
// calendar by its position) and the project calendar, with the look-ups over
// them and the rule of calendar names. The plan owns one and hands it out
// read-only (calendarList()); its commands change the list in place, with
// undo and notification.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <limits>
#include <memory>

class VLCalendar;
class VLResource;

class VLCalendarList
{
public:
    // The not-found value of indexOfCalendarWithName.
    static constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();

    const QList<std::shared_ptr<VLCalendar>> &calendars() const { return m_calendars; }
    qint64 calendarCount() const { return m_calendars.size(); }
    VLCalendar *projectCalendar() const { return m_projectCalendar.get(); }
    const std::shared_ptr<VLCalendar> &projectCalendarPtr() const { return m_projectCalendar; }
    // The position of the project calendar; -1 when it left the list.
    qint64 projectCalendarIndex() const;
    // None when the position is negative or beyond the list.
    VLCalendar *calendarAtIndex(qint64 index) const;
    // The first calendar with that UID, or none.
    VLCalendar *calendarWithUID(qint64 uid) const;
    // The position of that very calendar, or -1.
    qint64 indexOfCalendar(const VLCalendar *calendar) const;
    // The position of the resource's calendar when resource calendars are
    // numbered after the base calendars.
    qint64 indexOfResourceCalendar(const VLResource *resource) const;
    // The calendar equal to this one (isEqualToCalendar), or none.
    VLCalendar *calendarWithCalendar(const VLCalendar *calendar) const;
    // Case-insensitive; the excluded calendar is skipped.
    VLCalendar *calendarWithName(const QString &name, const VLCalendar *exclude = nullptr) const;
    qint64 indexOfCalendarWithName(const QString &name) const;
    // A name that no calendar of the list has yet.
    QString getValidCalendarName(const QString &name) const;
    // Whether the list holds a calendar with the UID of this one.
    static bool _array(const QList<std::shared_ptr<VLCalendar>> &array, const VLCalendar *calendar);

private:
    // The plan's commands and readers change the list in place.
    friend class VLProject;

    QList<std::shared_ptr<VLCalendar>> m_calendars;
    std::shared_ptr<VLCalendar> m_projectCalendar;
};
