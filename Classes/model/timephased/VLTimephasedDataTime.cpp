// Date and duration questions answered along the intervals: work and working
// time between dates, summaries of a range, durations of regular work, next
// starts and finishes that splits lengthen.
#include "VLTimephasedData.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"
#include "VLTimephasedDataRange.h"

#include <algorithm>
#include <cmath>

double VLTimephasedData::workingTimeInMinutesFromDate(
    VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const
{
    if (fromDate >= toDate || m_finish <= fromDate || m_start >= toDate)
        return 0.0;
    const VLDateTime from = std::max(fromDate, m_start);
    const VLDateTime to = std::min(toDate, m_finish);
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    if (m_data.isEmpty()) {
        if (!m_parent)
            return 0.0;
        const double d = double(cal.durationFor(from, to));
        return m_parent->calcUnits() * d + m_parent->overtimeWorkRatio() * d;
    }
    double work = 0.0;
    for (const VLTimePhasedDataItem &item : itemsTouching(m_data, from, to)) {
        if (item.duration == 0) {
            work += item.work();
            continue;
        }
        const double d = double(cal.durationFor(std::max(item.start, from), std::min(item.finish, to)));
        work += d * item.regularWork / double(item.duration) + d * item.overtimeWork / double(item.duration);
    }
    return work;
}

qint64 VLTimephasedData::durationInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const
{
    if (fromDate >= toDate || m_finish <= fromDate)
        return 0;
    const VLDateTime from = std::max(fromDate, m_start);
    const VLDateTime to = std::min(toDate, m_finish);
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    qint64 minutes = cal.durationFor(from, to);
    if (from < m_finish && to > m_start)
        minutes -= splitMinutesWithin(from, to, cal);
    return std::max<qint64>(minutes, 0);
}

qint64 VLTimephasedData::splitDurationInMinutesFromDate(
    VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const
{
    if (fromDate >= toDate || m_finish <= fromDate || m_splitDuration == 0 || m_start >= toDate
        || m_completeThrough >= toDate || m_data.isEmpty())
        return 0;
    return splitMinutesWithin(fromDate, toDate, calendarContext(calendar));
}

qint64 VLTimephasedData::splitMinutesWithin(VLDateTime from, VLDateTime to, const VLTimephasedDataCalendar &cal) const
{
    qint64 minutes = 0;
    for (const VLTimePhasedDataItem &item : itemsTouching(m_data, from, to)) {
        if (item.work() == 0.0)
            minutes += cal.durationFor(std::max(item.start, from), std::min(item.finish, to));
    }
    return minutes;
}

double VLTimephasedData::actualDurationOfItem(const VLTimePhasedDataItem &item) const
{
    if (item.start >= m_completeThrough)
        return 0.0;
    if (item.finish <= m_completeThrough)
        return double(item.duration);
    return double(ownerCalendar().durationFor(item.start, m_completeThrough));
}

void VLTimephasedData::addActualWorkOfItem(const VLTimePhasedDataItem &item, VLDateTime from, VLDateTime to,
    const VLTimephasedDataCalendar &cal, bool rounds, double *actualWork, double *actualOvertimeWork) const
{
    const VLDateTime completeThrough = m_completeThrough;
    // Work done behind work still to do (typed into a period after the
    // distribution's end) lies past the complete-through date: an interval
    // all done there shows its done work on its own working minutes.
    if (item.duration > 0 && item.actualWork > 0.0 && item.actualWork >= item.work() && item.start >= completeThrough) {
        const VLDateTime overlapStart = std::max(item.start, from);
        const VLDateTime overlapFinish = std::min(item.finish, to);
        if (overlapFinish <= overlapStart)
            return;
        const double share = double(cal.durationFor(overlapStart, overlapFinish)) / double(item.duration);
        const double actual = share * item.actualWork;
        *actualWork += rounds ? std::round(actual) : actual;
        *actualOvertimeWork += share * item.actualOvertimeWork;
        return;
    }
    if (from < completeThrough && completeThrough < to) {
        if (item.start < from) {
            const double done = actualDurationOfItem(item);
            // Only the done part of this interval inside the range counts: an
            // interval that ends before the complete-through date must not
            // lend actual work to the minutes after it.
            const double inRange = double(cal.durationFor(from, std::min(item.finish, completeThrough)));
            if (done > 0.0) {
                const double actual = inRange * item.actualWork / done;
                *actualWork += rounds ? std::round(actual) : actual;
                *actualOvertimeWork += inRange * item.actualOvertimeWork / done;
            }
        } else {
            *actualWork += item.actualWork;
            *actualOvertimeWork += item.actualOvertimeWork;
        }
    } else if (item.start == from && from == completeThrough) {
        *actualWork = item.actualWork;
        *actualOvertimeWork = item.actualOvertimeWork;
    }
}

VLTimePhasedDataItem VLTimephasedData::timephasedDataFromDate(
    VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const
{
    VLTimePhasedDataItem result;
    result.start = fromDate;
    result.finish = toDate;
    if (toDate <= fromDate || m_finish <= fromDate || m_start >= toDate)
        return result;
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const VLDateTime from = std::max(fromDate, m_start);
    const VLDateTime to = std::min(toDate, m_finish);
    result.start = from;
    result.finish = to;
    result.offset = cal.durationFor(m_start, from);
    result.duration = cal.durationFor(from, to);
    const bool rounds = m_parent && m_parent->shouldRoundWork();
    const VLDateTime completeThrough = m_completeThrough;

    if (!m_data.isEmpty()) {
        double regular = 0.0;
        for (const VLTimePhasedDataItem &item : itemsTouching(m_data, from, to)) {
            const double regularRate = rate(item.regularWork, item.duration);
            const double overtimeRate = rate(item.overtimeWork, item.duration);
            const VLDateTime overlapStart = std::max(item.start, from);
            const qint64 d = cal.durationFor(overlapStart, std::min(item.finish, to));
            if (d == 0 && overlapStart == m_start) {
                result.overtimeWork += item.overtimeWork;
                regular = 0.0;
                result.regularWork = 0.0;
            } else {
                const double share = regularRate * double(d);
                regular += rounds ? std::round(share) : share;
                result.regularWork = regular;
                result.overtimeWork += overtimeRate * double(d);
            }
            addActualWorkOfItem(item, from, to, cal, rounds, &result.actualWork, &result.actualOvertimeWork);
        }
        if (m_actualWork > 0.0 && from < completeThrough && to <= completeThrough) {
            result.actualWork = result.work();
            result.actualOvertimeWork = result.overtimeWork;
        }
        return result;
    }

    if (!m_parent)
        return result;
    const double units = m_parent->calcUnits();
    const double overtimeRatio = m_parent->overtimeWorkRatio();
    const double d = double(cal.durationFor(from, to));
    result.regularWork = units * d;
    result.overtimeWork = overtimeRatio * d;
    const double before = (units + overtimeRatio) * double(result.offset);
    result.cummulativeWork = before + result.work();
    const double overtimeShare = result.overtimeWork > 0.0 ? result.overtimeWork / result.work() : 0.0;
    const bool isEntry = m_parent->timephasedOwnerKind() != VLTimephasedOwnerKind::Baseline;
    const double ownerActual = m_parent->actualWork();
    if (isEntry && ownerActual > 0.0 && from < m_parent->completeThrough()) {
        if (ownerActual >= result.cummulativeWork) {
            result.actualWork = result.work();
            result.actualOvertimeWork = result.overtimeWork;
        } else if (m_actualWork > before) {
            result.actualWork = ownerActual - before;
            result.actualOvertimeWork = result.actualWork * overtimeShare;
        }
    }
    return result;
}

qint64 VLTimephasedData::durationInMinutesForRegularWork(double regularWork, qint64 *splitDuration) const
{
    Q_UNUSED(splitDuration);
    if (m_data.isEmpty()) {
        // Without a rate of its own the data takes the owner's units; without
        // those no duration can be derived.
        double regularRate = rate(m_regularWork, m_duration);
        if (regularRate <= 0.0)
            regularRate = ownerUnits();
        return regularRate > 0.0 ? std::max<qint64>(qint64(regularWork / regularRate), 0) : 0;
    }
    qint64 minutes = 0;
    double left = regularWork;
    for (const VLTimePhasedDataItem &item : m_data) {
        if (left <= 0.0)
            continue;
        if (left >= item.regularWork) {
            if (item.work() > 0.0 && item.regularWork > 0.0) {
                minutes += item.duration;
                left -= item.regularWork;
            }
            continue;
        }
        return minutes + qint64(left / (item.regularWork / double(item.duration)));
    }
    if (left > 0.0) {
        const double units = ownerUnits();
        if (units > 0.0)
            return minutes + qint64(left / units);
    }
    return minutes;
}

VLDateTime VLTimephasedData::calculateNextStartDateForDate(VLDateTime date, VLCalendar *calendar) const
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    if (date < m_start)
        return cal.nextStart(date);
    for (const VLTimePhasedDataItem &item : m_data) {
        if (item.finish > date && item.work() > 0.0)
            return cal.nextStart(std::max(item.start, date));
    }
    return m_finish;
}

VLDateTime VLTimephasedData::calculateFinishForDuration(qint64 duration, VLCalendar *calendar) const
{
    qint64 span = duration;
    if (m_splitDuration != 0) {
        for (const VLTimePhasedDataItem &item : m_data) {
            if (item.offset >= duration)
                break;
            if (item.work() == 0.0)
                span += item.duration;
        }
    }
    return calendarContext(calendar).finishFor(m_start, span);
}

void VLTimephasedData::calculateFinish(_VLDateData *record, VLCalendar *calendar) const
{
    if (!record)
        return;
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    record->splitDuration = 0;
    const VLDateTime start = record->start;
    const qint64 duration = record->duration;
    if (duration == 0) {
        record->finish = start;
        return;
    }
    if (start >= m_finish || m_splitDuration == 0) {
        if (calendar) {
            calendar->calculateFinish(record);
        } else {
            record->finish = cal.finishFor(start, duration);
        }
        return;
    }
    if (record->durationEnumerated) {
        record->finish = start + duration;
        return;
    }
    qint64 bound = duration;
    qint64 workDuration = duration;
    if (start < m_start) {
        const qint64 before = cal.durationFor(start, m_start);
        if (duration <= before) {
            record->finish = cal.finishFor(start, duration);
            return;
        }
        bound = duration - before;
        workDuration = bound;
    }
    for (const VLTimePhasedDataItem &item : m_data) {
        if (item.offset >= bound)
            break;
        if (item.work() == 0.0) {
            workDuration += item.duration;
            record->splitDuration += item.duration;
        }
    }
    record->finish = cal.finishFor(m_start, workDuration);
}
