#include "VLAssignment.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"

#include <cmath>

namespace
{


// Regular work per minute of duration; 0 without a duration to divide by.
double peakUnitsFor(double work, double overtimeWork, qint64 duration)
{
    return duration >= 1 ? (work - overtimeWork) / double(duration) : 0.0;
}

} // namespace

// ---- Helpers ----

VLDateTime VLAssignment::moveOnCalendar(VLDateTime date, qint64 offset, bool nullDuration, CalendarMove move) const
{
    if (date == nullDate)
        return nullDate;
    const bool elapsed = durationEnumerated();
    if (!m_calcCalendar || elapsed)
        return date + offset;
    return (m_calcCalendar.get()->*move)(date, offset, nullDuration, elapsed);
}

VLDateTime VLAssignment::moveStart(VLDateTime date, qint64 offset, bool nullDuration) const
{
    return moveOnCalendar(date, offset, nullDuration, &VLCalendar::startForDate);
}

VLDateTime VLAssignment::moveFinish(VLDateTime date, qint64 offset, bool nullDuration) const
{
    return moveOnCalendar(date, offset, nullDuration, &VLCalendar::finishForDate);
}

qint64 VLAssignment::workingDuration(VLDateTime from, VLDateTime to) const
{
    if (from == nullDate || to == nullDate)
        return 0;
    if (!m_calcCalendar)
        return std::max<qint64>(to - from, 0);
    _VLDateData data;
    initDateData(&data);
    data.start = from;
    data.finish = to;
    data.splitDuration = 0;
    data.durationEnumerated = durationEnumerated();
    m_calcCalendar->calculateDuration(&data);
    return std::max<qint64>(data.duration, 0);
}

VLDateTime VLAssignment::finishFromStart(VLDateTime start, qint64 duration, qint64 splitDuration) const
{
    if (start == nullDate)
        return nullDate;
    if (!m_calcCalendar)
        return start + std::max<qint64>(duration, 0) + std::max<qint64>(splitDuration, 0);
    _VLDateData data;
    initDateData(&data);
    data.start = start;
    data.duration = std::max<qint64>(duration, 0);
    data.splitDuration = std::max<qint64>(splitDuration, 0);
    data.durationEnumerated = durationEnumerated();
    m_calcCalendar->calculateFinish(&data);
    return data.finish;
}

qint64 VLAssignment::perUnitMinutes() const
{
    const qint64 minutesPerDay = m_project ? m_project->options().minutesPerDay() : 480;
    switch (m_unitAccrual) {
    case VLUnitFormat::Minutes:
        return 1;
    case VLUnitFormat::Hours:
        return 60;
    case VLUnitFormat::Days:
        return minutesPerDay;
    case VLUnitFormat::Weeks:
        return m_project ? m_project->options().minutesPerWeek() : 2400;
    case VLUnitFormat::Months:
        return minutesPerDay * (m_project ? m_project->options().daysPerMonth() : 20);
    default:
        return 0;
    }
}

void VLAssignment::takeDistributionValues()
{
    const VLTimephasedData *data = m_timephasedData.get();
    if (!data)
        return;
    m_start = data->start();
    m_finish = data->finish();
    m_completeThrough = data->completeThrough();
    m_resume = data->resume();
    m_duration = data->duration();
    m_actualDuration = data->actualDuration();
    m_splitDuration = data->splitDuration();
    m_work = data->work();
    m_overtimeWork = data->overtimeWork();
    m_actualWork = data->actualWork();
    m_actualOvertimeWork = data->actualOvertimeWork();
}

void VLAssignment::limitWorkValues()
{
    m_overtimeWork = std::min(m_overtimeWork, m_work);
    m_actualWork = std::min(m_actualWork, m_work);
    m_actualOvertimeWork = std::min(m_actualOvertimeWork, m_overtimeWork);
}

void VLAssignment::materialUnitsFromWork()
{
    const qint64 perUnit = perUnitMinutes();
    if (m_unitAccrual == VLUnitFormat::None || perUnit <= 0) {
        m_units = m_work / 60.0;
        return;
    }
    const double periods = double(m_duration) / double(perUnit);
    m_units = periods > 0.0 ? m_work / periods / 60.0 : 0.0;
}

void VLAssignment::restartAtEarliestStart()
{
    if (!m_task)
        return;
    m_taskStart = taskStartForDate(m_task->calculateEarlyestStart(), 0);
    m_start = startForDate(m_taskStart, m_delay);
}

void VLAssignment::startOver()
{
    restartAtEarliestStart();
    m_actualStart = nullDate;
    resetProgressValues();
}

void VLAssignment::progressAndCosts()
{
    calculateProgress();
    calculateCosts();
}

void VLAssignment::tellTask(bool tell)
{
    if (tell && m_task)
        m_task->assignmentsDidChange(false);
}

// Shared end of the collapses to a zero-duration assignment: no work (cost
// assignments keep theirs when keepCostWork), the flat distribution, costs.
void VLAssignment::collapseToStart(bool keepCostWork)
{
    if (!(keepCostWork && resourceType() == VLResourceKind::Cost)) {
        clearWorkValues();
        m_percentWorkComplete = 0;
    }
    m_haveCustomFinish = false;
    m_workContour = VLWorkContour::Flat;
    if (m_timephasedData) {
        m_timephasedData->removeAllItems();
        m_completeThrough = m_timephasedData->completeThrough();
    }
    calculateCosts();
}

void VLAssignment::clearWorkValues()
{
    m_work = 0.0;
    m_actualWork = 0.0;
    m_overtimeWork = 0.0;
    m_actualOvertimeWork = 0.0;
    m_calcUnits = 0.0;
}

void VLAssignment::dropAllWork()
{
    clearWorkValues();
    m_finish = m_start;
    m_duration = 0;
    m_splitDuration = 0;
    if (m_timephasedData)
        m_timephasedData->removeAllItems();
    timephasedDataDidChange(true);
}

// ---- Dates and durations on the calculation calendar ----

VLDateTime VLAssignment::startForDate(VLDateTime date, qint64 offset) const
{
    return moveStart(date, offset, m_duration == 0);
}

VLDateTime VLAssignment::finishForDate(VLDateTime date, qint64 offset) const
{
    return moveFinish(date, offset, m_duration == 0);
}

VLDateTime VLAssignment::validateOnCalendar(VLDateTime date, bool nextDate, CalendarValidation validate) const
{
    const bool elapsed = durationEnumerated();
    if (elapsed || !m_calcCalendar || date == nullDate)
        return date;
    return (m_calcCalendar.get()->*validate)(date, nextDate, m_duration == 0, elapsed);
}

VLDateTime VLAssignment::validateStartForDate(VLDateTime date, bool nextDate) const
{
    return validateOnCalendar(date, nextDate, &VLCalendar::validateStartForDate);
}

VLDateTime VLAssignment::validateFinishForDate(VLDateTime date, bool nextDate) const
{
    return validateOnCalendar(date, nextDate, &VLCalendar::validateFinishForDate);
}

VLDateTime VLAssignment::siblingsDate(VLDateTime date, qint64 offset, DateEdge edge) const
{
    VLDateTime result = nullDate;
    for (const auto &sibling : m_task->assignments()) {
        if (!sibling || sibling.get() == this)
            continue;
        const VLDateTime candidate
            = edge == DateEdge::Start ? sibling->startForDate(date, offset) : sibling->finishForDate(date, offset);
        if (candidate == nullDate)
            continue;
        if (result == nullDate || (edge == DateEdge::Start ? candidate < result : candidate > result))
            result = candidate;
    }
    return result;
}

VLDateTime VLAssignment::taskStartForDate(VLDateTime date, qint64 offset) const
{
    if (!m_task)
        return startForDate(date, offset);
    if (m_task->ignoreResourceCalendar())
        return m_task->startForDate(date, offset);
    const VLDateTime earliest = siblingsDate(date, offset, DateEdge::Start);
    return earliest != nullDate ? earliest : startForDate(date, offset);
}

VLDateTime VLAssignment::taskFinishForDate(VLDateTime date, qint64 offset) const
{
    if (durationEnumerated())
        return date == nullDate ? nullDate : date + offset;
    if (!m_task)
        return finishForDate(date, offset);
    if (m_task->assignments().isEmpty() || m_task->ignoreResourceCalendar())
        return m_task->finishForDate(date, offset);
    const VLDateTime latest = siblingsDate(date, offset, DateEdge::Finish);
    return latest != nullDate ? latest : finishForDate(date, offset);
}

qint64 VLAssignment::durationForDate(VLDateTime date) const
{
    if (date == nullDate || m_start == nullDate || m_finish == nullDate || !m_timephasedData)
        return 0;
    const VLDateTime day = stripTime(date);
    if (day < stripTime(m_start) || day > stripTime(m_finish))
        return 0;
    return m_timephasedData->durationInMinutesFromDate(day, day + VLMinutesPerDay, m_calcCalendar.get());
}

qint64 VLAssignment::durationInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    if (!m_timephasedData)
        return 0;
    return m_timephasedData->durationInMinutesFromDate(fromDate, toDate, m_calcCalendar.get());
}

quint64 VLAssignment::durationInMinutesForDate(VLDateTime date)
{
    if (resourceType() == VLResourceKind::Material)
        return m_task ? m_task->durationInMinutesForDate(date) : 0;
    if (date == nullDate)
        return 0;
    return quint64(std::max<qint64>(durationInMinutesFromDate(date, date + VLMinutesPerDay), 0));
}

double VLAssignment::workingTimeInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    if (!m_timephasedData)
        return 0.0;
    return m_timephasedData->workingTimeInMinutesFromDate(fromDate, toDate, m_calcCalendar.get());
}

double VLAssignment::maxWorkInMinutesForDate(VLDateTime date)
{
    if (resourceType() == VLResourceKind::Material)
        return m_task ? m_task->maxWorkInMinutesForDate(date) : 0.0;
    if (date == nullDate)
        return 0.0;
    return workingTimeInMinutesFromDate(date, date + VLMinutesPerDay);
}

// ---- Calendar ----

void VLAssignment::rebuildCalcCalendar()
{
    buildCalcCalendar();
    if (m_task)
        m_task->rebuildCalcCalendar();
}

void VLAssignment::calendarDidChange(bool tell)
{
    rebuildCalcCalendar();
    if (m_actualWork == 0.0 && m_task) {
        const VLDateTime t = startForDate(m_task->calculateEarlyestStart(), 0);
        if (t != m_taskStart) {
            m_taskStart = t;
            m_start = startForDate(t, m_delay);
            if (m_timephasedData)
                m_timephasedData->entryDidChangeStart();
        }
    }
    if (m_timephasedData)
        m_timephasedData->entryDidChangeCalendar();
    timephasedDataDidChange(tell);
}

// ---- Task changes ----

void VLAssignment::taskStartDidChange()
{
    if (!m_task)
        return;
    m_taskStart = startForDate(m_task->start(), 0);
    const VLDateTime s = startForDate(m_taskStart, m_delay);
    if (s == m_start)
        return;
    m_start = s;
    followMovedStart();
}

void VLAssignment::taskFinishDidChange()
{
    if (!m_task)
        return;
    const VLDateTime f = finishForDate(m_task->finish(), 0);
    const VLDateTime f0 = finishForDate(m_task->oldFinish(), 0);
    if (m_haveCustomFinish && m_finish < f)
        return;
    if (f0 != nullDate && m_finish < f0)
        return;
    m_finish = f;
    m_haveCustomFinish = false;
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeFinish();
        m_duration = m_timephasedData->duration();
        m_splitDuration = m_timephasedData->splitDuration();
    }
    durationDidChange(false);
}

void VLAssignment::taskDurationDidChange()
{
    if (!m_task)
        return;
    if (resourceType() == VLResourceKind::Work && m_work > 0.0 && m_duration > 0)
        m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
    const qint64 taskDuration = m_task->duration();
    if (taskDuration <= 0) {
        m_duration = 0;
        m_splitDuration = 0;
        m_delay = 0;
        m_start = moveStart(m_taskStart, 0, true);
        m_finish = m_start;
        collapseToStart(true);
        return;
    }
    if (taskDuration - m_delay > 0) {
        m_duration = taskDuration - m_delay;
        if (m_timephasedData) {
            m_finish = m_timephasedData->calculateFinishForDuration(m_duration, m_calcCalendar.get());
            m_timephasedData->entryDidChangeFinish();
            m_splitDuration = m_timephasedData->splitDuration();
        } else {
            m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
        }
        m_haveCustomFinish = false;
        durationDidChange(false);
        return;
    }
    // The delay reaches the task's end: a zero-duration assignment there.
    const qint64 oldDelay = m_delay;
    m_delay = taskDuration;
    m_start = startForDate(m_start, taskDuration - oldDelay);
    m_taskStart = startForDate(m_start, -m_delay);
    m_finish = m_start;
    m_duration = 0;
    collapseToStart(false);
}

void VLAssignment::taskDurationEnumeratedDidChange()
{
    if (!m_task)
        return;
    m_taskStart = startForDate(m_task->start(), 0);
    const qint64 taskDuration = m_task->duration();
    if (taskDuration > 0 && m_delay >= taskDuration) {
        m_delay = taskDuration;
        m_start = startForDate(m_taskStart, taskDuration);
        m_finish = m_start;
        m_duration = 0;
        collapseToStart(false);
        return;
    }
    const VLDateTime s = startForDate(m_taskStart, m_delay);
    if (s != m_start) {
        m_start = s;
        m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
        if (m_timephasedData)
            m_timephasedData->entryDidChangeStart();
    }
    if (taskDuration > 0) {
        taskDurationDidChange();
        return;
    }
    m_duration = 0;
    m_splitDuration = 0;
    m_delay = 0;
    m_finish = m_start;
    if (resourceType() == VLResourceKind::Material)
        m_units = 0.0;
    collapseToStart(true);
}

void VLAssignment::taskWorkDidChange(double work)
{
    if (resourceType() != VLResourceKind::Work || !std::isfinite(work))
        return;
    if (m_work > 0.0 && m_duration > 0)
        m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
    m_work = std::max(work, 0.0);
    limitWorkValues();
    if (m_work <= 0.0) {
        m_duration = 0;
        m_splitDuration = 0;
        m_finish = m_start;
        m_completeThrough = m_start;
        if (m_timephasedData) {
            m_timephasedData->entryDidChangeOvertimeWork();
            m_timephasedData->entryDidChangeFinish();
        }
        durationDidChange(false);
        return;
    }
    if (m_timephasedData)
        m_timephasedData->entryDidChangeOvertimeWork();
    if (taskType() == VLTaskKind::FixedDuration) {
        if (m_duration > 0)
            m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
        progressAndCosts();
        return;
    }
    m_duration = m_calcUnits > 0.0 ? qint64(VLRoundHalfAway((m_work - m_overtimeWork) / m_calcUnits)) : 0;
    if (m_timephasedData) {
        m_finish = m_timephasedData->calculateFinishForDuration(m_duration, m_calcCalendar.get());
        m_timephasedData->entryDidChangeFinish();
        m_splitDuration = m_timephasedData->splitDuration();
    }
    m_haveCustomFinish = false;
    durationDidChange(false);
}

void VLAssignment::taskCalendarDidChange()
{
    calendarDidChange(true);
}

void VLAssignment::taskActualWorkDidChange(double work)
{
    m_actualWork = std::isfinite(work) ? std::max(work, 0.0) : 0.0;
    actualWorkDidChange(false);
}

void VLAssignment::taskActualDurationDidChange()
{
    if (!m_task || !m_timephasedData)
        return;
    VLDateTime through = m_task->start();
    if (const VLTimephasedData *taskData = m_task->timephasedData()) {
        _VLDateData record;
        initDateData(&record);
        record.start = m_task->start();
        record.duration = m_task->actualDuration();
        record.durationEnumerated = m_task->durationEnumerated();
        taskData->calculateFinish(&record, m_task->calcCalendar());
        through = record.finish;
    }
    const qint64 m = m_timephasedData->durationInMinutesFromDate(m_task->start(), through, m_calcCalendar.get());
    if (m < 1) {
        m_completeThrough = m_start;
        m_resume = m_start;
        m_actualWork = 0.0;
    } else if (m < m_duration) {
        m_completeThrough = m_timephasedData->calculateFinishForDuration(m, m_calcCalendar.get());
        m_resume = m_timephasedData->calculateNextStartDateForDate(m_completeThrough, m_calcCalendar.get());
        m_actualWork = m_timephasedData->workingTimeInMinutesFromDate(m_start, m_completeThrough, m_calcCalendar.get());
    } else {
        m_completeThrough = m_finish;
        m_resume = m_finish;
        m_actualWork = m_work;
    }
    actualWorkDidChange(false);
}

void VLAssignment::taskActualStartDidChange()
{
    if (!m_task)
        return;
    if (m_task->actualStart() == nullDate) {
        startOver();
        m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
    } else {
        m_taskStart = m_task->actualStart();
        m_start = startForDate(m_taskStart, m_delay);
        m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
        if (m_actualWork > 0.0)
            m_actualStart = m_start;
    }
    if (m_timephasedData)
        m_timephasedData->entryDidChangeStart();
    timephasedDataDidChange(false);
}

void VLAssignment::taskActualFinishDidChange()
{
    if (!m_task)
        return;
    m_actualFinish = m_task->actualFinish();
    actualFinishDidChange(false);
}

void VLAssignment::taskPercentCompleteDidChange()
{
    if (!m_task)
        return;
    m_percentWorkComplete = m_task->percentComplete();
    percentWorkCompleteDidChange(false);
}

void VLAssignment::summaryDatesDidChange()
{
    if (!m_task)
        return;
    m_oldStart = m_start;
    m_oldDuration = m_duration;
    m_taskStart = startForDate(m_task->start(), 0);
    const VLDateTime newStart = startForDate(m_taskStart, m_delay);
    VLDateTime newFinish = finishForDate(m_task->finish(), 0);
    qint64 newDuration = workingDuration(newStart, newFinish);
    if (m_haveCustomFinish && m_duration < newDuration) {
        newDuration = m_duration;
        newFinish = finishFromStart(newStart, newDuration, m_splitDuration);
    } else {
        m_haveCustomFinish = false;
    }
    m_start = newStart;
    m_finish = newFinish;
    m_duration = newDuration;
    if (m_timephasedData) {
        if (m_start != m_oldStart)
            m_timephasedData->entryDidChangeStart();
        if (m_duration != m_oldDuration)
            m_timephasedData->entryDidChangeFinish();
    }
    if (m_actualStart != nullDate)
        m_actualStart = m_start;
    if (m_percentWorkComplete == 100)
        m_actualFinish = m_finish;
}

void VLAssignment::taskDidChange(bool)
{
    if (m_resource)
        taskCalendarDidChange();
}

// ---- Resource changes ----

void VLAssignment::resourceMaxUnitsDidChange()
{
    m_overAllocated
        = resourceType() == VLResourceKind::Work && (m_work - m_overtimeWork) > maxUnits() * double(m_duration);
}

void VLAssignment::resourceCalendarDidChange()
{
    calendarDidChange(false);
}

void VLAssignment::resourceCostsDidChange()
{
    calculateCosts();
}

void VLAssignment::resourceDidChange(bool tell)
{
    calendarDidChange(false);
    if (tell) {
        calculateCosts();
        if (m_task)
            m_task->assignmentsDidChange(false);
    }
}

// ---- Own field changes ----

void VLAssignment::startDidChange(bool tell)
{
    m_delay = workingDuration(m_taskStart, m_start);
    m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
    if (m_start == m_oldStart)
        return;
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeStart();
        m_completeThrough = m_timephasedData->completeThrough();
        m_resume = m_timephasedData->resume();
    }
    tellTask(tell);
}

void VLAssignment::finishDidChange(bool tell)
{
    m_haveCustomFinish = true;
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeFinish();
        m_splitDuration = m_timephasedData->splitDuration();
        m_duration = m_timephasedData->duration();
    }
    durationDidChange(tell);
}

void VLAssignment::durationDidChange(bool tell)
{
    const VLResourceKind type = resourceType();
    if (type == VLResourceKind::Cost) {
        m_work = m_cost * m_units;
        m_actualWork = m_actualCost * m_units;
        m_overtimeWork = 0.0;
        m_actualOvertimeWork = 0.0;
    } else if (type == VLResourceKind::Work) {
        if (taskType() == VLTaskKind::FixedWork) {
            if (m_duration > 0)
                m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
        } else {
            m_work = VLRoundHalfAway(double(m_duration) * m_calcUnits) + m_overtimeWork;
        }
    } else if (type == VLResourceKind::Material) {
        if (m_units == 0.0)
            m_units = 1.0;
        const qint64 perUnit = perUnitMinutes();
        if (m_unitAccrual == VLUnitFormat::None || perUnit <= 0)
            m_work = m_units * 60.0;
        else
            m_work = m_units * (double(m_duration) / double(perUnit)) * 60.0;
        m_overtimeWork = 0.0;
        m_actualOvertimeWork = 0.0;
        if (m_timephasedData)
            m_timephasedData->entryDidChangeWork();
    }
    limitWorkValues();
    if (m_actualFinish != nullDate && m_actualFinish == m_finish) {
        m_actualWork = m_work;
        m_actualOvertimeWork = m_overtimeWork;
    }
    progressAndCosts();
    tellTask(tell);
}

void VLAssignment::actualStartDidChange(bool tell)
{
    if (m_actualStart == nullDate) {
        startOver();
    } else {
        m_start = m_actualStart;
        m_taskStart = std::min(m_start, taskStartForDate(m_actualStart, 0));
    }
    tellSiblingsActualStart();
    startDidChange(tell);
}

void VLAssignment::actualFinishDidChange(bool tell)
{
    if (m_actualFinish == nullDate) {
        m_percentWorkComplete = 99;
        percentWorkCompleteDidChange(tell);
        return;
    }
    m_finish = m_actualFinish;
    m_actualWork = m_work;
    m_actualOvertimeWork = m_overtimeWork;
    m_haveCustomFinish = true;
    if (m_timephasedData)
        m_timephasedData->entryDidChangeActualFinish();
    takeDistributionValues();
    durationDidChange(tell);
}

void VLAssignment::workDidChange(bool tell)
{
    if (!std::isfinite(m_work) || m_work < 0.0)
        m_work = 0.0;
    if (m_work == 0.0) {
        dropAllWork();
        return;
    }
    const double rememberedActualWork = m_actualWork;
    limitWorkValues();
    const VLResourceKind type = resourceType();
    if (type == VLResourceKind::Material) {
        if (m_duration == 0) {
            m_duration = m_project ? m_project->options().minutesPerDay() : 480;
            m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
            if (m_timephasedData)
                m_timephasedData->removeAllItems();
        }
        materialUnitsFromWork();
        if (m_timephasedData)
            m_timephasedData->entryDidChangeWork();
    } else if (type == VLResourceKind::Work) {
        if (rememberedActualWork > m_work || taskType() != VLTaskKind::FixedDuration) {
            if (m_timephasedData) {
                qint64 split = m_splitDuration;
                m_duration = m_timephasedData->durationInMinutesForRegularWork(m_work - m_overtimeWork, &split);
                m_splitDuration = split;
                m_finish = m_timephasedData->calculateFinishForDuration(m_duration, m_calcCalendar.get());
                m_timephasedData->entryDidChangeFinish();
            }
            m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
        } else {
            m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
            if (m_timephasedData)
                m_timephasedData->entryDidChangeWork();
        }
    }
    progressAndCosts();
    tellTask(tell);
}

void VLAssignment::unitsDidChange(bool tell)
{
    if (!std::isfinite(m_units) || m_units < 0.0)
        m_units = 0.0;
    m_calcUnits = m_units;
    if (!m_resource || !m_task)
        return;
    if (m_units == 0.0) {
        dropAllWork();
        return;
    }
    const VLResourceKind type = resourceType();
    if (type == VLResourceKind::Material) {
        const qint64 perUnit = perUnitMinutes();
        if (m_unitAccrual == VLUnitFormat::None || perUnit <= 0)
            m_work = m_units * 60.0;
        else
            m_work = double(std::max<qint64>(m_duration - m_actualDuration, 0)) / double(perUnit) * m_units * 60.0
                + m_actualWork;
        m_overtimeWork = 0.0;
        m_actualOvertimeWork = 0.0;
        if (m_timephasedData)
            m_timephasedData->entryDidChangeWork();
        progressAndCosts();
        tellTask(tell);
        return;
    }
    if (type != VLResourceKind::Work)
        return;
    if (taskType() != VLTaskKind::FixedDuration) {
        if (m_timephasedData) {
            m_timephasedData->entryDidChangeUnits();
            m_finish = m_timephasedData->finish();
            m_completeThrough = m_timephasedData->completeThrough();
            m_splitDuration = m_timephasedData->splitDuration();
            m_duration = m_timephasedData->duration();
            m_actualDuration = m_timephasedData->actualDuration();
            m_work = m_timephasedData->work();
            m_actualWork = m_timephasedData->actualWork();
            m_overtimeWork = m_timephasedData->overtimeWork();
            m_actualOvertimeWork = m_timephasedData->actualOvertimeWork();
        }
    } else {
        m_work = VLRoundHalfAway(double(std::max<qint64>(m_duration - m_actualDuration, 0)) * m_units) + m_actualWork;
        limitWorkValues();
        if (m_timephasedData)
            m_timephasedData->entryDidChangeWork();
    }
    progressAndCosts();
    tellTask(tell);
}

void VLAssignment::percentWorkCompleteDidChange(bool tell)
{
    if (m_work == 0.0) {
        startOver();
    } else {
        const qint64 p = std::clamp<qint64>(m_percentWorkComplete, 0, 100);
        m_percentWorkComplete = p;
        if (p == 100) {
            m_actualWork = m_work;
            m_actualOvertimeWork = m_overtimeWork;
        } else if (p == 0) {
            restartAtEarliestStart();
            m_actualStart = nullDate;
            m_actualFinish = nullDate;
            m_actualWork = 0.0;
            m_actualOvertimeWork = 0.0;
            m_completeThrough = m_start;
            m_resume = m_start;
        } else {
            m_actualWork = double(p) * m_work / 100.0;
        }
    }
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeActualWork();
        m_splitDuration = m_timephasedData->splitDuration();
        m_duration = m_timephasedData->duration();
        m_actualOvertimeWork = m_timephasedData->actualOvertimeWork();
    }
    progressAndCosts();
    tellTask(tell);
}

void VLAssignment::actualWorkDidChange(bool tell)
{
    if (!std::isfinite(m_actualWork) || m_actualWork < 0.0)
        m_actualWork = 0.0;
    if (m_actualWork > m_work) {
        m_work = m_actualWork;
        workDidChange(false);
        if (m_timephasedData)
            m_timephasedData->entryDidChangeActualWork();
        tellTask(tell);
        return;
    }
    if (m_actualWork == 0.0) {
        restartAtEarliestStart();
        m_actualStart = nullDate;
        m_actualFinish = nullDate;
        m_completeThrough = m_start;
        m_resume = m_start;
    }
    m_actualOvertimeWork = 0.0;
    if (m_timephasedData)
        m_timephasedData->entryDidChangeActualWork();
    timephasedDataDidChange(tell);
}

void VLAssignment::overtimeWorkDidChange(bool tell)
{
    if (!std::isfinite(m_overtimeWork) || m_overtimeWork < 0.0)
        m_overtimeWork = 0.0;
    if (m_duration == 0 && m_actualWork == 0.0) {
        restartAtEarliestStart();
        if (m_timephasedData) {
            m_timephasedData->entryDidChangeStart();
            m_finish = m_timephasedData->finish();
        }
    }
    if (m_timephasedData)
        m_timephasedData->entryDidChangeOvertimeWork();
    timephasedDataDidChange(tell);
}

void VLAssignment::actualOvertimeWorkDidChange(bool tell)
{
    if (!std::isfinite(m_actualOvertimeWork) || m_actualOvertimeWork < 0.0)
        m_actualOvertimeWork = 0.0;
    m_oldStart = m_start;
    m_oldFinish = m_finish;
    m_oldDuration = m_duration;
    if (m_duration == 0 && m_actualWork == 0.0) {
        restartAtEarliestStart();
        if (m_start != m_oldStart && m_timephasedData) {
            m_timephasedData->entryDidChangeStart();
            m_finish = m_timephasedData->finish();
        }
    }
    if (m_timephasedData)
        m_timephasedData->entryDidChangeActualOvertimeWork();
    timephasedDataDidChange(tell);
}

void VLAssignment::costDidChange(bool tell)
{
    if (resourceType() != VLResourceKind::Cost)
        return;
    if (!std::isfinite(m_cost) || m_cost < 0.0)
        m_cost = 0.0;
    m_actualCost = std::min(m_actualCost, m_cost);
    m_remainingCost = m_cost - m_actualCost;
    m_work = m_cost * m_units;
    m_actualWork = m_actualCost * m_units;
    if (m_timephasedData)
        m_timephasedData->entryDidChangeWork();
    calculateProgress();
    tellTask(tell);
}

void VLAssignment::actualCostDidChange(bool tell)
{
    if (resourceType() != VLResourceKind::Cost)
        return;
    if (!std::isfinite(m_actualCost) || m_actualCost < 0.0)
        m_actualCost = 0.0;
    if (m_actualCost > m_cost) {
        m_cost = m_actualCost;
        m_work = m_cost * m_units;
        if (m_timephasedData)
            m_timephasedData->entryDidChangeWork();
    }
    m_remainingCost = m_cost - m_actualCost;
    m_work = m_cost * m_units;
    m_actualWork = m_actualCost * m_units;
    if (m_timephasedData)
        m_timephasedData->entryDidChangeActualWork();
    calculateProgress();
    tellTask(tell);
}

void VLAssignment::costRateTableDidChange(bool tell)
{
    if (resourceType() == VLResourceKind::Cost)
        return;
    calculateCosts();
    tellTask(tell);
}

void VLAssignment::workContourDidChange(bool tell)
{
    if (resourceType() == VLResourceKind::Cost)
        return;
    if (m_timephasedData)
        m_timephasedData->setWorkContour(m_workContour);
    timephasedDataDidChange(tell);
}

// ---- Siblings ----

void VLAssignment::assignmentDidChangeActualStart(VLDateTime actualStart)
{
    if (m_actualWork > 0.0 || actualStart == nullDate)
        return;
    m_taskStart = startForDate(actualStart, 0);
    m_start = startForDate(m_taskStart, m_delay);
    followMovedStart();
}

void VLAssignment::followMovedStart()
{
    m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeStart();
        m_completeThrough = m_timephasedData->completeThrough();
        m_resume = m_timephasedData->resume();
    }
    if (m_actualStart != nullDate)
        m_actualStart = m_start;
    if (m_percentWorkComplete == 100)
        m_actualFinish = m_finish;
}

void VLAssignment::tellSiblingsActualStart()
{
    if (!m_task)
        return;
    const VLDateTime actualStart = m_actualStart;
    for (const auto &sibling : m_task->assignments()) {
        if (sibling && sibling.get() != this)
            sibling->assignmentDidChangeActualStart(actualStart);
    }
}

// ---- Distribution ----

void VLAssignment::timephasedDataDidChange(bool tell)
{
    takeDistributionValues();
    if (m_timephasedData)
        m_workContour = m_timephasedData->workContour();
    m_calcUnits = 0.0;
    const VLResourceKind type = resourceType();
    if (m_start != m_oldStart) {
        if (m_actualWork > 0.0) {
            m_actualStart = m_start;
            m_taskStart = std::min(m_start, taskStartForDate(m_start, 0));
            tellSiblingsActualStart();
        } else {
            m_delay = workingDuration(m_taskStart, m_start);
        }
    }
    if (type == VLResourceKind::Work && m_work > 0.0 && m_duration > 0)
        m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
    if (m_task && m_resource) {
        if (m_work > 0.0 && m_work != m_oldWork) {
            if (type == VLResourceKind::Cost) {
                if (m_units > 0.0) {
                    m_cost = m_work / m_units;
                    m_actualCost = m_actualWork / m_units;
                }
            } else if (type == VLResourceKind::Material) {
                materialUnitsFromWork();
            }
        } else if (m_work <= 0.0) {
            m_calcUnits = 0.0;
            if (type == VLResourceKind::Material)
                m_units = 0.0;
            else if (type == VLResourceKind::Cost)
                m_calcUnits = m_units;
        }
    }
    progressAndCosts();
    if (tell && m_task)
        m_task->assignmentsDidChange(true);
}

void VLAssignment::timephasedStartDidChange(VLDateTime)
{
    timephasedDataDidChange(true);
}

void VLAssignment::timephasedFinishDidChange(VLDateTime)
{
    timephasedDataDidChange(true);
}

void VLAssignment::initTimephasedData()
{
    if (m_timephasedData)
        m_timephasedData->removeAllItems();
}

void VLAssignment::initTimephasedDataWithTimephasedData(
    const VLTimephasedData &taskData, double calcUnits, bool onlySplits)
{
    if (m_timephasedData)
        m_timephasedData->initItemsWithTaskTimephasedData(taskData, calcUnits, onlySplits);
}

void VLAssignment::addSplitFromDate(VLDateTime fromDate, VLDateTime toDate)
{
    if (!m_timephasedData)
        return;
    // The split moves the task's finish and with it the assignments that
    // follow the task: undo takes all of them back.
    const QVariantMap undo = m_registerUndo ? undoDictionaryWithTaskAndAssignments() : QVariantMap();
    saveValues();
    m_timephasedData->updateSummaries();
    m_timephasedData->addSplit(fromDate, toDate, m_calcCalendar.get());
    timephasedDataDidChange(true);
    if (m_project)
        m_project->assignmentDidChange(this, true);
    if (m_registerUndo) {
        if (VLUndoManager *manager = undoManager()) {
            manager->registerUndo(this, [self = shared_from_this(), undo]() { self->undoTimephasedDataChange(undo); });
            manager->setActionName(VLLocalizedString(QStringLiteral("VLUndoActionStrings"),
                QStringLiteral("VLUndoActionAssignmentWorkContourChange"), QStringLiteral("Work Contour Change")));
        }
    }
    if (m_notify && m_project)
        VLNotificationCenter::defaultCenter().postNotification(VLAssignmentDidChangeNotification,
            m_project->notificationObject(), { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(this)) } });
}

void VLAssignment::removeSplitFromDate(VLDateTime fromDate, VLDateTime toDate)
{
    if (m_timephasedData)
        m_timephasedData->removeValuesFromDate(fromDate, toDate, m_calcCalendar.get());
}

void VLAssignment::updateUsageDetailValues()
{
    if (!m_timephasedData)
        return;
    if (resourceType() == VLResourceKind::Material)
        calculateTaskDuration();
    // A damaged or unscheduled span sizes no buffer.
    if (VLTimephasedData::usageDetailDayCount(m_start, m_finish) <= 0) {
        m_timephasedData->clearUsageDetailValues();
        return;
    }
    m_timephasedData->updateUsageDetailValuesWithStart(m_start, m_finish, m_calcCalendar.get());
}

void VLAssignment::prepareUsageDetailValues() const
{
    if (m_project)
        m_project->ensureUsageDetailValues();
}

void VLAssignment::addUsageDetailValue(const VLUsageDetailValue &, VLDateTime, VLResourceKind)
{
    // Nothing sums into an assignment: its own days are its distribution's.
}

// ---- Derived durations ----

void VLAssignment::calculateTaskDuration()
{
    m_taskDuration = m_duration;
    if (resourceType() != VLResourceKind::Material || !m_task || m_start == nullDate || m_finish == nullDate)
        return;
    // The task's own working minutes over the assignment's span.
    VLCalendar *taskCalendar = m_task->calcCalendar();
    if (!taskCalendar || m_task->durationEnumerated()) {
        m_taskDuration = std::max<qint64>(m_finish - m_start, 0);
        return;
    }
    _VLDateData data;
    initDateData(&data);
    data.start = m_start;
    data.finish = m_finish;
    data.splitDuration = 0;
    taskCalendar->calculateDuration(&data);
    m_taskDuration = std::max<qint64>(data.duration, 0);
}

void VLAssignment::calculateDuration()
{
    m_duration = 0;
    m_duration = std::max<qint64>(workingDuration(m_start, m_finish) - m_splitDuration, 0);
}

void VLAssignment::calculateActualDuration()
{
    m_actualDuration = durationInMinutesFromDate(m_start, m_completeThrough);
}

void VLAssignment::calculateAllValuesAfterLoad()
{
    takeDistributionValues();
    if (m_actualWork > 0.0) {
        m_actualStart = m_start;
        m_taskStart = std::min(m_start, taskStartForDate(m_start, 0));
    } else {
        m_taskStart = taskStartForDate(m_start, 0);
    }
    m_actualFinish = m_actualWork == m_work ? m_finish : nullDate;
    m_calcUnits = peakUnitsFor(m_work, m_overtimeWork, m_duration);
    progressAndCosts();
}
