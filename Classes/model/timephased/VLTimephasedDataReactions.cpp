// How the distribution follows its owner: the overtime spreading that every
// reaction on started work relies on, laying the intervals out from a new
// start, and fitting them to a new finish, work or units.
#include "VLTimephasedData.h"
#include "VLEntryCoding.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <cmath>

namespace
{


enum class Progress { FullyActual, Straddling, Remaining };

Progress progressOf(const VLTimePhasedDataItem &item, double actualWork)
{
    if (item.cummulativeWork <= actualWork)
        return Progress::FullyActual;
    if (item.cummulativeWork - item.work() < actualWork)
        return Progress::Straddling;
    return Progress::Remaining;
}

} // namespace

void VLTimephasedData::saveActualsAndSpreadRemainingOvertimeWork(double overtimeWork)
{
    const VLTimephasedDataCalendar cal = ownerCalendar();
    const qint64 remaining = remainingDuration();
    const double remainingWorkBefore = remainingWork();
    double overtime = overtimeWork;

    if (remaining != 0 || remainingWorkBefore > 0.0) {
        const double overtimeRate = remaining != 0 ? overtime / double(remaining) : 0.0;
        for (qsizetype j = 0; j < m_data.size(); ++j) {
            VLTimePhasedDataItem &item = m_data[j];
            switch (progressOf(item, m_actualWork)) {
            case Progress::FullyActual:
                break;
            case Progress::Straddling: {
                VLTimePhasedDataItem rest;
                rest.start = cal.nextStart(m_completeThrough);
                rest.finish = item.finish;
                rest.duration = cal.durationFor(rest.start, item.finish);
                rest.offset = m_actualDuration;
                rest.regularWork = item.regularWork > 0.0
                    ? nonNegativeOrZero(item.regularWork - (item.actualWork - item.actualOvertimeWork))
                    : 0.0;
                if (remaining != 0) {
                    rest.overtimeWork = std::round(double(rest.duration) * overtimeRate);
                } else {
                    rest.overtimeWork = overtime;
                    overtime = 0.0;
                }
                rest.modified = item.modified;
                item.finish = m_completeThrough;
                item.duration = cal.durationFor(item.start, m_completeThrough);
                item.regularWork = nonNegativeOrZero(item.actualWork - item.actualOvertimeWork);
                item.overtimeWork = item.actualOvertimeWork;
                if (rest.duration != 0 || rest.work() > 0.0) {
                    m_data.insert(j + 1, rest);
                    ++j;
                }
                continue;
            }
            case Progress::Remaining:
                item.overtimeWork = remaining != 0 ? std::round(double(item.duration) * overtimeRate) : overtime;
                item.actualWork = 0.0;
                item.actualOvertimeWork = 0.0;
                break;
            }
            if (item.actualWork == 0.0)
                overtime -= item.overtimeWork;
        }
    } else if (m_duration != 0) {
        // Everything is done: the overtime is re-divided by duration.
        const double overtimeRate = overtime / double(m_duration);
        for (VLTimePhasedDataItem &item : m_data) {
            if (item.work() <= 0.0)
                continue;
            const double share = std::min(std::round(double(item.duration) * overtimeRate), item.work());
            item.regularWork = item.work() - share;
            item.overtimeWork = share;
            if (item.actualWork > 0.0)
                item.actualOvertimeWork = nonNegativeOrZero(item.actualWork - item.regularWork);
        }
    } else if (!m_data.isEmpty()) {
        VLTimePhasedDataItem &first = m_data.first();
        const double share = std::min(overtime, first.work());
        first.regularWork = first.work() - share;
        first.overtimeWork = share;
        if (first.actualWork > 0.0)
            first.actualOvertimeWork = nonNegativeOrZero(first.actualWork - first.regularWork);
    }
    updateSummaries();
}

void VLTimephasedData::spreadRemainingOvertimeWork(double overtimeWork)
{
    const VLTimephasedDataCalendar cal = ownerCalendar();
    const qint64 remaining = remainingDuration();
    const double overtimeRate = remaining != 0 ? overtimeWork / double(remaining) : 0.0;
    for (VLTimePhasedDataItem &item : m_data) {
        switch (progressOf(item, m_actualWork)) {
        case Progress::FullyActual:
            break;
        case Progress::Straddling: {
            const qint64 d = cal.durationFor(cal.nextStart(m_completeThrough), item.finish);
            item.overtimeWork = std::round(double(d) * overtimeRate) + item.actualOvertimeWork;
            break;
        }
        case Progress::Remaining:
            item.overtimeWork = std::round(double(item.duration) * overtimeRate);
            item.actualWork = 0.0;
            item.actualOvertimeWork = 0.0;
            break;
        }
    }
    updateSummaries();
}

void VLTimephasedData::startDidChange()
{
    const VLTimephasedDataCalendar cal = ownerCalendar();
    VLDateTime anchor = cal.nextStart(m_start);
    qint64 previousDuration = 0;
    for (VLTimePhasedDataItem &item : m_data) {
        item.start = cal.startForDate(anchor, previousDuration, item.duration == 0);
        item.finish = cal.finishFor(item.start, item.duration);
        anchor = item.start;
        previousDuration = item.duration;
    }
    m_completeThrough = calculateFinishForDuration(m_actualDuration, cal.calendar());
    m_finish = m_data.isEmpty() ? cal.finishFor(m_start, m_duration) : m_data.last().finish;
}

void VLTimephasedData::entryDidChangeStart()
{
    if (checkEmptyData() || !m_parent)
        return;
    m_start = m_parent->start();
    m_finish = m_parent->finish();
    m_completeThrough = m_start;
    startDidChange();
}

void VLTimephasedData::entryDidChangeCalendar()
{
    entryDidChangeStart();
    updateSummaries();
}

bool VLTimephasedData::fitToOwnerFinish(FinishFit fit)
{
    if (checkEmptyData() || !m_parent)
        return false;
    m_start = m_parent->start();
    m_finish = m_parent->finish();
    if (m_duration == 0) {
        removeAllItems();
        return false;
    }
    const VLTimephasedDataCalendar cal = ownerCalendar();

    if (m_parent->resourceType() != VLResourceKind::Work) {
        // Material and cost keep their work and stretch or shrink every
        // interval by the same factor.
        const qint64 ownerDuration = m_parent->duration();
        if (ownerDuration != m_duration) {
            const double factor = double(ownerDuration) / double(m_duration);
            if (ownerDuration < m_duration) {
                while (m_data.size() >= 2 && m_data.last().start >= m_finish)
                    m_data.removeLast();
            }
            VLDateTime at = m_start;
            qint64 offset = 0;
            for (qsizetype i = 0; i < m_data.size(); ++i) {
                VLTimePhasedDataItem &item = m_data[i];
                item.start = at;
                item.offset = offset;
                if (i != m_data.size() - 1) {
                    const bool handMadeSplit = item.work() == 0.0 && item.modified;
                    const qint64 newDuration
                        = handMadeSplit ? item.duration : qint64(std::ceil(double(item.duration) * factor));
                    item.duration = std::max<qint64>(newDuration, 0);
                    item.finish = cal.finishFor(at, item.duration);
                    offset += item.duration;
                    at = cal.startForDate(m_start, offset);
                } else {
                    item.finish = m_finish;
                    item.duration = cal.durationFor(at, m_finish);
                    if (m_data.size() == 1)
                        item.regularWork = m_parent->work();
                }
            }
        }
        updateSummaries();
        return false;
    }

    const bool adjustsWork = m_parent->shouldAdjustWork();
    const bool taskWithoutWork = ownerIsTaskWithoutWork();
    // An actual finish keeps a task's regular-work rate where the planned
    // finish would give a task without work one unit per minute.
    const bool taskKeepsRate
        = fit == FinishFit::Actual && m_parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Task;
    const double units = ownerUnits();
    VLTimePhasedDataItem &last = m_data.last();
    if (last.finish < m_finish) {
        if (last.modified) {
            VLTimePhasedDataItem added;
            added.offset = last.offset + last.duration;
            added.start = cal.startForDate(m_start, added.offset);
            added.finish = m_finish;
            added.duration = cal.durationFor(added.start, m_finish);
            if (adjustsWork)
                added.regularWork = roundIfNeeded(double(added.duration) * units);
            if (taskWithoutWork)
                added.regularWork = double(added.duration);
            m_data.append(added);
        } else {
            // A last interval without duration has no rate of its own: it
            // takes the owner's units.
            const double regularRate = last.duration != 0 ? last.regularWork / double(last.duration) : units;
            last.finish = m_finish;
            last.duration = cal.durationFor(last.start, m_finish);
            if (adjustsWork)
                last.regularWork = roundIfNeeded(double(last.duration) * regularRate);
            if (taskKeepsRate)
                last.regularWork
                    = taskWithoutWork ? double(last.duration) : std::round(double(last.duration) * regularRate);
            else if (taskWithoutWork)
                last.regularWork = double(last.duration);
        }
    } else if (last.finish > m_finish) {
        while (m_data.size() >= 2 && m_data.last().start >= m_finish)
            m_data.removeLast();
        VLTimePhasedDataItem &cut = m_data.last();
        if (cut.finish > m_finish) {
            const double regularRate = rate(cut.regularWork, cut.duration);
            cut.duration = cal.durationFor(cut.start, m_finish);
            cut.finish = m_finish;
            if (adjustsWork) {
                cut.regularWork = roundIfNeeded(double(cut.duration) * regularRate);
                cut.actualWork = std::min(cut.actualWork, cut.work());
            }
            if (taskKeepsRate)
                cut.regularWork
                    = taskWithoutWork ? double(cut.duration) : std::round(double(cut.duration) * regularRate);
            else if (taskWithoutWork)
                cut.regularWork = double(cut.duration);
        }
    }
    return true;
}

void VLTimephasedData::entryDidChangeFinish()
{
    if (!fitToOwnerFinish(FinishFit::Planned))
        return;
    const VLTimephasedDataCalendar cal = ownerCalendar();
    const bool adjustsWork = m_parent->shouldAdjustWork();
    const bool taskWithoutWork = ownerIsTaskWithoutWork();

    // Recount the durations of the changed list.
    m_duration = 0;
    m_splitDuration = 0;
    m_actualDuration = 0;
    m_completeThrough = m_start;
    for (const VLTimePhasedDataItem &item : std::as_const(m_data)) {
        if (item.work() == 0.0)
            m_splitDuration += item.duration;
        else
            m_duration += item.duration;
        if (item.actualWork > 0.0) {
            const double workRate = rate(item.work(), item.duration);
            if (item.actualWork == item.work() || workRate <= 0.0)
                m_actualDuration += item.duration;
            else
                m_actualDuration += std::min<qint64>(qint64(item.actualWork / workRate), item.duration);
        }
    }
    if (taskWithoutWork)
        m_regularWork = double(m_duration);
    if (m_actualDuration != 0)
        m_completeThrough = calculateFinishForDuration(m_actualDuration, cal.calendar());

    if (!adjustsWork) {
        // Tasks and baselines keep their work and spread what is left to do
        // over the new remaining duration.
        if (m_actualWork > 0.0)
            saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
        const qint64 remaining = remainingDuration();
        const double regularRate = (m_duration != 0 && remaining != 0)
            ? (m_regularWork - (m_actualWork - m_actualOvertimeWork)) / double(remaining)
            : 0.0;
        double actualLeft = m_actualWork;
        for (VLTimePhasedDataItem &item : m_data) {
            if (item.actualWork > 0.0 && item.actualWork > actualLeft) {
                item.actualWork = actualLeft;
                item.regularWork = actualLeft;
                actualLeft = 0.0;
            } else {
                actualLeft -= item.actualWork;
            }
            if (item.work() > item.actualWork)
                item.regularWork = nonNegativeOrZero(roundIfNeeded(double(item.duration) * regularRate));
        }
    }
    updateSummaries();
}

void VLTimephasedData::entryDidChangeWork()
{
    if (checkEmptyData() || !m_parent)
        return;
    const double ownerWork = m_parent->work();
    if (m_actualWork > 0.0 && m_actualWork >= ownerWork) {
        // The new work is all done already: everything becomes actual up to
        // the owner's actual work, trimmed from the first interval on.
        m_regularWork = ownerWork - m_parent->overtimeWork();
        m_overtimeWork = m_parent->overtimeWork();
        m_actualWork = m_parent->actualWork();
        m_actualOvertimeWork = m_parent->actualOvertimeWork();
        double overtimeLeft = m_parent->actualOvertimeWork();
        double regularLeft = m_parent->actualWork() - overtimeLeft;
        for (VLTimePhasedDataItem &item : m_data) {
            item.actualWork = std::max(item.actualWork, item.work());
            item.actualOvertimeWork = std::max(item.actualOvertimeWork, item.overtimeWork);
            if (overtimeLeft >= item.overtimeWork) {
                overtimeLeft -= item.overtimeWork;
            } else {
                item.overtimeWork = nonNegativeOrZero(overtimeLeft);
                item.actualOvertimeWork = item.overtimeWork;
                overtimeLeft = 0.0;
            }
            if (regularLeft >= item.regularWork) {
                regularLeft -= item.regularWork;
            } else {
                item.regularWork = nonNegativeOrZero(regularLeft);
                item.actualWork = item.regularWork + item.overtimeWork;
                regularLeft = 0.0;
            }
        }
        updateSummaries();
        return;
    }
    if (m_actualWork > 0.0)
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
    const qint64 remaining = remainingDuration();
    const double regularRate = (remaining != 0 && m_duration != 0)
        ? (ownerWork - m_parent->overtimeWork() - m_regularWork) / double(remaining)
        : 0.0;
    for (VLTimePhasedDataItem &item : m_data) {
        if (item.actualWork != 0.0 || (item.work() == 0.0 && item.modified))
            continue;
        // Work lowered below what an interval holds leaves it empty, never
        // negative.
        item.regularWork = nonNegativeOrZero(item.regularWork + roundIfNeeded(double(item.duration) * regularRate));
    }
    updateSummaries();
}

void VLTimephasedData::entryDidChangeUnits()
{
    if (checkEmptyData() || !m_parent)
        return;
    if (m_actualWork > 0.0)
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
    const VLTimephasedDataCalendar cal = ownerCalendar();
    const double units = ownerUnits();
    const bool fixedDuration = m_parent->taskType() == VLTaskKind::FixedDuration;
    VLDateTime at = m_start;
    qint64 offset = 0;
    for (qsizetype i = 0; i < m_data.size(); ++i) {
        VLTimePhasedDataItem &item = m_data[i];
        if (item.work() > item.actualWork) {
            if (fixedDuration) {
                item.regularWork = double(item.duration) * units;
                if (item.overtimeWork > item.regularWork)
                    item.overtimeWork = item.regularWork;
            } else {
                // Without units the interval cannot be re-timed: it keeps its
                // duration and moves with the others.
                if (units > 0.0)
                    item.duration = std::max<qint64>(qint64(item.regularWork / units), 0);
                item.start = at;
                item.finish = cal.finishFor(at, item.duration);
                item.offset = offset;
                if (i == m_data.size() - 1)
                    m_finish = item.finish;
            }
        }
        offset += item.duration;
        at = cal.nextStart(item.finish);
    }
    updateSummaries();
}
