#include "VLTimephasedDataCalendar.h"

#include "VLCalendar.h"
#include "VLCommons.h"

#include <algorithm>

VLTimephasedDataCalendar::VLTimephasedDataCalendar(VLCalendar *calendar, bool elapsed)
    : m_calendar(calendar)
    , m_elapsed(elapsed || !calendar)
{
}

VLDateTime VLTimephasedDataCalendar::nextStart(VLDateTime date, bool isDurationNull) const
{
    if (m_elapsed)
        return date;
    return m_calendar->startForDate(date, 0, isDurationNull, false);
}

VLDateTime VLTimephasedDataCalendar::startForDate(VLDateTime date, qint64 offset, bool isDurationNull) const
{
    if (m_elapsed)
        return (date == nullDate || date == lastDate) ? date : date + offset;
    return m_calendar->startForDate(date, offset, isDurationNull, false);
}

VLDateTime VLTimephasedDataCalendar::validFinish(VLDateTime date) const
{
    if (m_elapsed)
        return date;
    return m_calendar->finishForDate(date, 0, false, false);
}

VLDateTime VLTimephasedDataCalendar::prevFinish(VLDateTime date) const
{
    if (m_elapsed)
        return date;
    return m_calendar->prevFinishForDate(date);
}

VLDateTime VLTimephasedDataCalendar::finishFor(VLDateTime start, qint64 duration) const
{
    if (!m_calendar) {
        if (start == nullDate || start == lastDate)
            return start;
        return start + std::max<qint64>(duration, 0);
    }
    _VLDateData record = recordFrom(start);
    record.duration = duration;
    m_calendar->calculateFinish(&record);
    return record.finish;
}

qint64 VLTimephasedDataCalendar::durationFor(VLDateTime start, VLDateTime finish) const
{
    if (!m_calendar) {
        if (start == nullDate || finish == nullDate || start == lastDate || finish == lastDate || finish <= start)
            return 0;
        return finish - start;
    }
    if (!m_elapsed)
        return m_calendar->workingMinutesBetween(start, finish);
    _VLDateData record = recordFrom(start);
    record.finish = finish;
    m_calendar->calculateDuration(&record);
    return record.duration;
}

_VLDateData VLTimephasedDataCalendar::recordFrom(VLDateTime start) const
{
    _VLDateData record;
    initDateData(&record);
    record.start = start;
    record.durationEnumerated = m_elapsed;
    return record;
}
