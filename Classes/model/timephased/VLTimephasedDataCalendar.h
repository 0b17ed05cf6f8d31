// The working-time questions the timephased data asks, on one calendar with the
// owner's elapsed flag. Every finish and duration goes through one scheduling
// record set up the way the calendar expects it. Without a calendar the data
// works on plain calendar minutes, as an elapsed owner does.
#pragma once

#include "VLDateTime.h"

class VLCalendar;
struct _VLDateData;

class VLTimephasedDataCalendar
{
public:
    VLTimephasedDataCalendar(VLCalendar *calendar, bool elapsed);

    VLCalendar *calendar() const { return m_calendar; }
    bool elapsed() const { return m_elapsed; }

    // d itself when working time follows it, else the start of the next
    // working period. With isDurationNull a date at the end of a working
    // period also counts.
    VLDateTime nextStart(VLDateTime date, bool isDurationNull = false) const;
    // The working start that lies offset working minutes after date.
    VLDateTime startForDate(VLDateTime date, qint64 offset, bool isDurationNull = false) const;
    // d itself when working time ends there, else the end of the previous
    // working period.
    VLDateTime validFinish(VLDateTime date) const;
    // The end of the latest working interval that ends at or before date.
    VLDateTime prevFinish(VLDateTime date) const;
    // The date at which duration working minutes after start are used up.
    VLDateTime finishFor(VLDateTime start, qint64 duration) const;
    // Working minutes from start to finish; 0 when finish is not after start.
    qint64 durationFor(VLDateTime start, VLDateTime finish) const;

private:
    // The scheduling record the calendar answers from: start and the
    // elapsed flag set, all else as initDateData leaves it.
    _VLDateData recordFrom(VLDateTime start) const;

    VLCalendar *m_calendar;
    bool m_elapsed;
};
