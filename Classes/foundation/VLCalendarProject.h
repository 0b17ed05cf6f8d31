// What a calendar needs of the project that holds it. The project lives in a
// layer above the foundation, so the calendar sees it only through this
// interface; the project implements it and hands itself to its calendars.
// Calendars never own their project.
#pragma once

#include <QtCore/QList>
#include <QtGlobal>

class VLCalendar;

class VLCalendarProject
{
public:
    virtual ~VLCalendarProject() = default;

    // Answers the project's calendar counter and then increments it; every
    // calendar that is created or decoded takes its UID from here.
    virtual qint64 newCalendarUID() = 0;
    // The first calendar of the project's calendar list with that UID, or none.
    virtual VLCalendar *calendarWithUID(qint64 uid) const = 0;
    // Position of that very calendar in the project's calendar list, or -1.
    virtual qint64 indexOfCalendar(const VLCalendar *calendar) const = 0;
    // Number of calendars in the project's (base) calendar list.
    virtual qint64 calendarCount() const = 0;
    // The calendar of every resource of the project, in resource order.
    virtual QList<VLCalendar *> resourceCalendars() const = 0;
    // First day of the week, 0 = Sunday.
    virtual qint64 weekStartDay() const = 0;
};

// Implemented by the decoder of the native file (the project's unarchiver):
// calendars decoded from it belong to this project.
class VLCalendarProjectProvider
{
public:
    virtual ~VLCalendarProjectProvider() = default;
    virtual VLCalendarProject *calendarProject() const = 0;
};
