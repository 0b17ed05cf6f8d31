// A stand-in for the project that holds calendars in the calendar tests: a
// calendar list, a UID counter and resource calendars.
#pragma once

#include "VLCalendar.h"
#include "VLCalendarProject.h"

#include <QList>

#include <memory>

class CalendarTestProject : public VLCalendarProject
{
public:
    qint64 newCalendarUID() override { return m_nextUID++; }
    VLCalendar *calendarWithUID(qint64 uid) const override
    {
        for (const auto &calendar : calendars) {
            if (calendar->uid() == uid)
                return calendar.get();
        }
        return nullptr;
    }
    qint64 indexOfCalendar(const VLCalendar *calendar) const override
    {
        for (qsizetype i = 0; i < calendars.size(); ++i) {
            if (calendars[i].get() == calendar)
                return i;
        }
        return -1;
    }
    qint64 calendarCount() const override { return calendars.size(); }
    QList<VLCalendar *> resourceCalendars() const override
    {
        QList<VLCalendar *> list;
        for (const auto &calendar : resources)
            list.append(calendar.get());
        return list;
    }
    qint64 weekStartDay() const override { return 1; }

    QList<std::shared_ptr<VLCalendar>> calendars;
    QList<std::shared_ptr<VLCalendar>> resources;
    qint64 m_nextUID = 1;
};

// Dates of the tests: 2024-01-01 is a Monday.
inline VLDateTime testDate(qint64 year, qint64 month, qint64 day, qint64 hour = 0, qint64 minute = 0)
{
    return makeDate(year, month, day) + hour * 60 + minute;
}

inline std::shared_ptr<VLCalendarWeekday> testRange(
    VLDateTime from, VLDateTime to, bool working, std::initializer_list<std::pair<int, int>> intervals = {})
{
    auto day = std::make_shared<VLCalendarWeekday>(from, to, 0, working);
    if (working && intervals.size() > 0) {
        day->clearWorkingTimes();
        int index = 0;
        for (const auto &[start, end] : intervals) {
            day->setFromTime(start, index);
            day->setToTime(end, index);
            ++index;
        }
    }
    return day;
}
