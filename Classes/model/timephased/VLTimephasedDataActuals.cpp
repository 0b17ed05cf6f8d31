// How the distribution follows recorded progress (actual finish, actual
// duration, actual work) and changes of overtime and actual overtime work.
// Overtime takes no duration: the duration of a distribution follows its
// regular work alone.
#include "VLTimephasedData.h"
#include "VLEntryCoding.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <cmath>

namespace
{


qint64 wholeMinutes(double minutes)
{
    return minutes > 0.0 ? qint64(minutes) : 0;
}

double overtimeShare(const VLTimePhasedDataItem &item)
{
    return item.work() > 0.0 ? item.overtimeWork / item.work() : 0.0;
}

} // namespace

// ---------------------------------------------------------------------------
// Actual finish, duration and work

void VLTimephasedData::entryDidChangeActualFinish()
{
    if (!fitToOwnerFinish(FinishFit::Actual))
        return;
    for (VLTimePhasedDataItem &item : m_data) {
        item.actualWork = item.work();
        item.actualOvertimeWork = item.overtimeWork;
    }
    m_completeThrough = m_finish;
    updateSummaries();
}

void VLTimephasedData::entryDidChangeActualDuration()
{
    if (checkEmptyData() || !m_parent)
        return;
    // The owner has no work of its own: one minute of work per working
    // minute, so its actual duration is an amount of work.
    double actual = double(m_parent->actualDuration());
    if (actual > work())
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
    const VLTimephasedDataCalendar cal = ownerCalendar();
    VLDateTime at = m_start;
    qint64 offset = 0;
    for (VLTimePhasedDataItem &item : m_data) {
        item.offset = offset;
        if (item.work() != 0.0) {
            const double share = overtimeShare(item);
            if (actual >= item.work()) {
                if (!(item.modified && item.actualWork > 0.0)) {
                    item.actualWork = item.work();
                    item.actualOvertimeWork = std::round(item.actualWork * share);
                }
                actual -= item.actualWork;
            } else if (actual > 0.0) {
                item.actualWork = actual;
                item.actualOvertimeWork = std::round(actual * share);
                actual = 0.0;
            } else {
                item.actualWork = 0.0;
                item.actualOvertimeWork = 0.0;
            }
        }
        if (item.start != at) {
            item.start = at;
            item.finish = cal.finishFor(at, item.duration);
        }
        offset += item.duration;
        at = cal.nextStart(item.finish);
    }
    normalizeData();
    updateSummaries();
}

void VLTimephasedData::entryDidChangeActualWork()
{
    if (checkEmptyData() || !m_parent)
        return;
    const double newActual = m_parent->actualWork();
    dumpTimePhasedData();
    const VLTimephasedDataCalendar cal = ownerCalendar();

    if (newActual <= 0.0) {
        // Progress removed: overtime is spread evenly over the working
        // duration again. Splits stay empty, or the overtime would be counted
        // twice and the splits would turn into work.
        const double overtimeRate = rate(m_overtimeWork, m_duration);
        for (VLTimePhasedDataItem &item : m_data) {
            if (item.actualWork > 0.0) {
                item.actualWork = 0.0;
                item.actualOvertimeWork = 0.0;
            }
            if (item.work() != 0.0)
                item.overtimeWork = std::round(double(item.duration) * overtimeRate);
        }
        normalizeData();
        updateSummaries();
        return;
    }

    if (newActual < m_actualWork) {
        // Progress lowered: the done part is cut back and what is no longer
        // done reappears as remaining work in front of the first interval that
        // was never started.
        const double actualOvertime = newActual >= m_actualOvertimeWork
            ? m_actualOvertimeWork
            : std::round(m_actualOvertimeWork / m_actualWork * newActual);
        const double actualRegular = newActual - actualOvertime;
        const double units = ownerUnits();
        qint64 newDuration = 0;
        if (units > 0.0) {
            newDuration = wholeMinutes(actualRegular / units);
        } else if (m_actualWork - m_actualOvertimeWork > 0.0) {
            // Without units the done part keeps the rate it was done at.
            newDuration
                = wholeMinutes(double(m_actualDuration) * actualRegular / (m_actualWork - m_actualOvertimeWork));
        }
        const qint64 remainingAfter = m_duration - newDuration;
        const double overtimeRate
            = remainingAfter > 0 ? (m_overtimeWork - actualOvertime) / double(remainingAfter) : 0.0;

        VLTimePhasedDataItemList result;
        result.reserve(m_data.size() + 1);
        double budget = newActual;
        qint64 carriedDuration = 0;
        double carriedRegular = 0.0;
        qint64 offset = 0;
        auto appendCarried = [&]() {
            VLTimePhasedDataItem carried;
            carried.offset = offset;
            carried.start = result.isEmpty() ? m_start : cal.nextStart(result.last().finish);
            carried.duration = carriedDuration;
            carried.finish = cal.finishFor(carried.start, carriedDuration);
            carried.regularWork = nonNegativeOrZero(carriedRegular);
            carried.overtimeWork = std::round(double(carriedDuration) * overtimeRate);
            result.append(carried);
            offset += carriedDuration;
            carriedDuration = 0;
            carriedRegular = 0.0;
        };
        for (VLTimePhasedDataItem item : std::as_const(m_data)) {
            if (item.actualWork > 0.0 && budget > 0.0) {
                if (item.actualWork > budget) {
                    const double share = overtimeShare(item);
                    carriedDuration = std::max<qint64>(item.duration - newDuration, 0);
                    item.actualWork = budget;
                    item.actualOvertimeWork = std::round(budget * share);
                    item.overtimeWork = item.actualOvertimeWork;
                    carriedRegular = item.regularWork - (item.actualWork - item.actualOvertimeWork);
                    item.regularWork = nonNegativeOrZero(item.actualWork - item.actualOvertimeWork);
                    item.duration = std::max<qint64>(newDuration, 0);
                    item.finish = cal.finishFor(item.start, item.duration);
                }
                budget -= item.actualWork;
                newDuration -= item.duration;
                offset += item.duration;
                result.append(item);
            } else if (item.actualWork > 0.0) {
                // Done work that is no longer done.
                carriedDuration += item.duration;
                carriedRegular += item.regularWork;
            } else {
                if (item.offset > offset && (carriedDuration > 0 || carriedRegular > 0.0))
                    appendCarried();
                item.overtimeWork = item.work() != 0.0 ? std::round(double(item.duration) * overtimeRate) : 0.0;
                offset += item.duration;
                result.append(item);
            }
        }
        if (carriedDuration > 0 || carriedRegular > 0.0)
            appendCarried();
        m_data = result;
        dumpTimePhasedData();
        normalizeData();
        updateSummaries();
        return;
    }

    // Progress raised or unchanged: the intervals take actual work from the
    // start on, and the interval at the new boundary is cut there.
    if (work() > newActual)
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
    double left = newActual;
    for (VLTimePhasedDataItem &item : m_data) {
        if (item.work() == 0.0)
            continue;
        if (item.actualWork == 0.0) {
            item.actualWork = std::clamp(left, 0.0, item.work());
            item.actualOvertimeWork = std::round(item.actualWork * overtimeShare(item));
        }
        left -= item.actualWork;
    }
    updateSummaries();
    if (m_actualWork > 0.0 && work() > m_actualWork)
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
    dumpTimePhasedData();
    normalizeData();
    updateSummaries();
}

// ---------------------------------------------------------------------------
// Overtime and actual overtime

void VLTimephasedData::entryDidChangeOvertimeWork()
{
    if (checkEmptyData() || !m_parent)
        return;
    const double totalWork = work();
    const double ownerOvertime = m_parent->overtimeWork();
    const VLTimephasedDataCalendar cal = ownerCalendar();
    dumpTimePhasedData();

    if (totalWork > 0.0 && m_actualWork == totalWork) {
        // All done: the overtime is re-divided by duration.
        const double overtimeRate = rate(ownerOvertime, m_duration);
        for (VLTimePhasedDataItem &item : m_data) {
            if (item.work() == 0.0)
                continue;
            const double o = m_duration != 0 ? std::round(double(item.duration) * overtimeRate) : ownerOvertime;
            if (o >= item.work()) {
                item.regularWork = 0.0;
                item.actualWork = o;
            } else {
                item.regularWork = item.work() - o;
            }
            item.overtimeWork = o;
            item.actualOvertimeWork = o;
        }
        normalizeData();
        updateSummaries();
        return;
    }

    const bool nothingDone = m_actualWork == 0.0;
    if (!nothingDone)
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());

    double overtime = ownerOvertime;
    double actualBudget = 0.0;
    if (!nothingDone) {
        // Overtime beyond what the done and remaining work can hold is capped.
        // The excess is not recorded as actual overtime: work that is not
        // done cannot carry actual work, and actual work never exceeds work.
        const double remaining = remainingWork();
        if (ownerOvertime - m_actualOvertimeWork > remaining)
            overtime = m_actualOvertimeWork + remaining;
        actualBudget = std::min(overtime, m_actualOvertimeWork);
    }
    const double newWork = std::max(overtime, work());
    const double regularNeeded = newWork - overtime;
    const qint64 needed = durationInMinutesForRegularWork(regularNeeded, nullptr);

    if (needed == 0) {
        // No regular work left: everything sits at the start as overtime.
        VLTimePhasedDataItem first = m_data.first();
        m_data.clear();
        first.start = m_start;
        first.duration = 0;
        first.finish = cal.finishFor(m_start, 0);
        first.regularWork = regularNeeded;
        first.overtimeWork = overtime;
        first.actualWork = nothingDone ? 0.0 : m_actualWork;
        first.actualOvertimeWork = nothingDone ? 0.0 : actualBudget;
        m_data.append(first);
        m_finish = first.finish;
        normalizeData();
        updateSummaries();
        return;
    }

    const qint64 actualDuration = m_actualDuration;
    // The remaining intervals carry the overtime that is not done yet over the
    // remaining duration; counting the done overtime again would raise the
    // total above the owner's.
    const double remainingOvertime = nothingDone ? overtime : overtime - std::min(overtime, m_actualOvertimeWork);
    const double overtimeRate = nothingDone
        ? overtime / double(needed)
        : (needed > actualDuration ? remainingOvertime / double(needed - actualDuration) : 0.0);
    qint64 left = needed;
    double workLeft = newWork;
    double overtimeLeft = overtime;
    std::vector<bool> removed(size_t(m_data.size()), false);
    for (qsizetype i = 0; i < m_data.size(); ++i) {
        VLTimePhasedDataItem &item = m_data[i];
        if (item.work() == 0.0)
            continue;
        if (left <= 0) {
            removed[size_t(i)] = true;
            continue;
        }
        const bool done = item.actualWork > 0.0;
        if (item.duration > left) {
            item.duration = left;
            item.finish = cal.finishFor(item.start, item.duration);
            if (done && !nothingDone) {
                item.actualOvertimeWork = actualBudget;
                item.overtimeWork = actualBudget;
            } else {
                const double o = nothingDone
                    ? (m_duration != 0 ? std::round(double(item.duration) * overtimeRate) : overtime)
                    : overtimeLeft;
                item.regularWork = nonNegativeOrZero(workLeft - o);
                item.overtimeWork = nonNegativeOrZero(o);
                item.actualWork = 0.0;
                item.actualOvertimeWork = 0.0;
            }
        } else if (done && !nothingDone) {
            if (item.actualOvertimeWork > actualBudget) {
                item.actualOvertimeWork = nonNegativeOrZero(actualBudget);
                item.overtimeWork = item.actualOvertimeWork;
            }
        } else {
            const double o = std::round(double(item.duration) * overtimeRate);
            if (o >= item.work()) {
                item.regularWork = 0.0;
            } else {
                item.regularWork = item.work() - o;
            }
            item.overtimeWork = o;
            item.actualWork = 0.0;
            item.actualOvertimeWork = 0.0;
        }
        left -= item.duration;
        workLeft -= item.work();
        overtimeLeft -= item.overtimeWork;
        actualBudget -= item.actualOvertimeWork;
    }
    for (qsizetype i = m_data.size() - 1; i >= 0; --i) {
        if (removed[size_t(i)])
            m_data.removeAt(i);
    }

    VLTimePhasedDataItem &last = m_data.last();
    if (!nothingDone && last.actualWork > 0.0) {
        // Only done intervals are left: what remains follows them.
        VLTimePhasedDataItem rest;
        rest.offset = last.offset + last.duration;
        rest.start = cal.nextStart(last.finish, left <= 0);
        rest.regularWork = nonNegativeOrZero(workLeft - overtimeLeft);
        rest.overtimeWork = nonNegativeOrZero(overtimeLeft);
        rest.actualOvertimeWork = nonNegativeOrZero(actualBudget);
        rest.actualWork = rest.actualOvertimeWork;
        rest.duration = std::max<qint64>(left, 0);
        rest.finish = left > 0 ? cal.finishFor(rest.start, rest.duration) : rest.start;
        m_data.append(rest);
        m_finish = rest.finish;
    } else {
        if (workLeft > 0.0)
            last.regularWork += workLeft;
        if (!nothingDone && overtimeLeft > 0.0) {
            last.overtimeWork += overtimeLeft;
            last.regularWork = nonNegativeOrZero(last.regularWork - overtimeLeft);
        }
        if (!nothingDone && actualBudget > 0.0)
            last.actualOvertimeWork += actualBudget;
        if (left > 0) {
            last.duration += left;
            last.finish = cal.finishFor(last.start, last.duration);
        }
        m_finish = last.finish;
    }
    dumpTimePhasedData();
    normalizeData();
    updateSummaries();
}

void VLTimephasedData::entryDidChangeActualOvertimeWork()
{
    if (checkEmptyData() || !m_parent)
        return;
    double actualOvertime = m_parent->actualOvertimeWork();
    const double overtime = std::max(actualOvertime, m_overtimeWork);
    const double newWork = std::max(overtime, work());
    const double oldActualOvertime = m_actualOvertimeWork;
    const double units = ownerUnits();
    const VLTimephasedDataCalendar cal = ownerCalendar();
    dumpTimePhasedData();

    if (newWork > work()) {
        // More actual overtime than all work: the done intervals become pure
        // overtime and the rest of it is placed at the end, without duration
        // of its own unless some of the actual duration is left.
        qint64 durationLeft = m_actualDuration;
        bool keptRemaining = false;
        if (m_actualWork > 0.0) {
            saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
            for (qsizetype i = 0; i < m_data.size(); ++i) {
                VLTimePhasedDataItem &item = m_data[i];
                if (item.work() == 0.0)
                    continue;
                if (item.actualWork > 0.0) {
                    if (item.actualWork > item.actualOvertimeWork) {
                        item.actualOvertimeWork = item.work();
                        item.overtimeWork = item.work();
                        item.regularWork = 0.0;
                    }
                    actualOvertime -= item.actualOvertimeWork;
                    durationLeft -= item.duration;
                } else if (!keptRemaining) {
                    keptRemaining = true;
                } else {
                    m_data.removeAt(i--);
                }
            }
        } else {
            m_data.resize(1);
            keptRemaining = true;
        }
        durationLeft = std::max<qint64>(durationLeft, 0);
        actualOvertime = nonNegativeOrZero(actualOvertime);
        if (!keptRemaining) {
            // Every interval is done work: the excess follows them rather than
            // overwriting the last one's.
            VLTimePhasedDataItem excess;
            excess.start = cal.nextStart(m_data.last().finish, durationLeft == 0);
            m_data.append(excess);
        }
        VLTimePhasedDataItem &last = m_data.last();
        if (m_data.size() > 1)
            last.start = cal.nextStart(m_data[m_data.size() - 2].finish, durationLeft == 0);
        last.duration = durationLeft;
        last.regularWork = 0.0;
        last.overtimeWork = actualOvertime;
        last.actualOvertimeWork = actualOvertime;
        last.actualWork = actualOvertime;
        last.finish = cal.finishFor(last.start, durationLeft);
        m_finish = last.finish;
        updateSummaries();
        return;
    }

    if (actualOvertime == 0.0) {
        for (VLTimePhasedDataItem &item : m_data) {
            item.actualWork = nonNegativeOrZero(item.actualWork - item.actualOvertimeWork);
            item.actualOvertimeWork = 0.0;
        }
        normalizeData();
        updateSummaries();
        return;
    }

    double overtimeToDo = overtime - actualOvertime;
    const double actualChange = actualOvertime - oldActualOvertime;

    if (oldActualOvertime > actualOvertime) {
        const double newActual = m_actualWork + actualChange;
        const double regularLeft = newWork - overtime - (newActual - actualOvertime);
        qint64 remaining = units > 0.0 ? wholeMinutes(regularLeft / units) : remainingDuration();
        const double overtimeRate = remaining > 0 ? overtimeToDo / double(remaining) : 0.0;
        double budget = newActual;
        double overtimeBudget = actualOvertime;
        for (qsizetype i = 0; i < m_data.size(); ++i) {
            VLTimePhasedDataItem &item = m_data[i];
            if (item.work() == 0.0)
                continue;
            if (item.actualWork > 0.0 && item.actualOvertimeWork > overtimeBudget) {
                if (overtimeBudget > 0.0 && item.regularWork > 0.0 && item.overtimeWork > 0.0) {
                    // Cut where the reduced actual overtime ends: the regular
                    // work that goes with it at the interval's own mix.
                    const double cutRegular = overtimeBudget * item.regularWork / item.overtimeWork;
                    const double cutDuration
                        = units > 0.0 ? cutRegular / units : cutRegular / rate(item.regularWork, item.duration);
                    VLTimePhasedDataItem rest;
                    rest.start = cal.startForDate(item.start, wholeMinutes(cutDuration));
                    rest.finish = item.finish;
                    rest.duration = wholeMinutes(double(item.duration) - cutDuration);
                    rest.regularWork = nonNegativeOrZero(item.regularWork - cutRegular);
                    rest.actualWork = rest.regularWork;
                    item.actualOvertimeWork = overtimeBudget;
                    item.overtimeWork = overtimeBudget;
                    item.regularWork = cutRegular;
                    item.actualWork = item.work();
                    item.duration = wholeMinutes(cutDuration);
                    item.finish = cal.finishFor(item.start, item.duration);
                    budget -= rest.actualWork + item.actualWork;
                    overtimeBudget -= item.actualOvertimeWork;
                    m_data.insert(i + 1, rest);
                    ++i;
                } else if (overtimeBudget > 0.0) {
                    item.actualOvertimeWork = overtimeBudget;
                    item.overtimeWork = overtimeBudget;
                    item.actualWork = item.work();
                    budget -= item.actualWork;
                    overtimeBudget = 0.0;
                } else {
                    item.actualOvertimeWork = 0.0;
                    item.actualWork = std::clamp(budget, 0.0, item.work());
                    if (item.regularWork == 0.0) {
                        item.overtimeWork = 0.0;
                        item.actualWork = 0.0;
                    }
                    budget -= item.actualWork;
                }
            } else if (item.actualWork > 0.0) {
                budget -= item.actualWork;
                overtimeBudget -= item.actualOvertimeWork;
                if (item.actualOvertimeWork > 0.0)
                    item.overtimeWork = item.actualOvertimeWork;
            } else {
                item.overtimeWork = std::round(double(item.duration) * overtimeRate);
                overtimeToDo -= item.overtimeWork;
                remaining -= item.duration;
            }
        }
        if (overtimeToDo > 0.0) {
            // Overtime the remaining intervals could not take follows them as
            // pure overtime.
            const VLTimePhasedDataItem &last = m_data.last();
            VLTimePhasedDataItem rest;
            rest.offset = last.offset + last.duration;
            rest.duration = std::max<qint64>(remaining, 0);
            rest.start = cal.nextStart(last.finish);
            rest.finish = cal.finishFor(rest.start, rest.duration);
            rest.overtimeWork = overtimeToDo;
            m_data.append(rest);
        }
        normalizeData();
        updateSummaries();
        return;
    }

    if (m_overtimeWork > actualOvertime) {
        // Raised, with overtime still to do.
        const double actualRate = rate(actualOvertime, m_actualDuration);
        const double remainingRate = rate(overtimeToDo, remainingDuration());
        for (VLTimePhasedDataItem &item : m_data) {
            if (item.work() == 0.0)
                continue;
            if (item.actualWork > 0.0) {
                const double done = std::round(double(item.duration) * actualRate);
                item.actualWork = nonNegativeOrZero(item.actualWork + done - item.actualOvertimeWork);
                item.actualOvertimeWork = done;
                item.overtimeWork = std::max(item.overtimeWork, item.actualOvertimeWork);
            } else {
                item.overtimeWork = std::round(double(item.duration) * remainingRate);
            }
        }
        normalizeData();
        updateSummaries();
        return;
    }

    // Raised to all the overtime there is (or beyond what was planned).
    if (m_actualWork > 0.0 && work() > m_actualWork)
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
    const double newActual = std::min(newWork, m_actualWork + actualChange);
    double regularLeft = newWork - overtime - (newActual - actualOvertime);
    const qint64 remaining = units > 0.0 ? wholeMinutes(regularLeft / units) : remainingDuration();
    if (m_overtimeWork == 0.0 && m_actualWork > 0.0) {
        const double actualRate = rate(actualOvertime, m_actualDuration);
        for (VLTimePhasedDataItem &item : m_data) {
            if (item.work() == 0.0)
                continue;
            if (item.actualWork > 0.0) {
                item.overtimeWork = std::round(double(item.duration) * actualRate);
                item.actualOvertimeWork = item.overtimeWork;
                item.actualWork += item.overtimeWork;
            } else {
                item.regularWork = std::min(item.regularWork, nonNegativeOrZero(regularLeft));
                regularLeft -= item.regularWork;
            }
        }
    } else {
        double left = actualOvertime;
        for (VLTimePhasedDataItem &item : m_data) {
            if (item.work() == 0.0)
                continue;
            if (item.actualWork == 0.0) {
                item.actualOvertimeWork = std::clamp(left, 0.0, item.work());
                if (item.overtimeWork == 0.0)
                    item.regularWork = nonNegativeOrZero(item.regularWork - item.actualOvertimeWork);
                item.actualWork = item.actualOvertimeWork;
                item.overtimeWork = std::max(item.overtimeWork, item.actualOvertimeWork);
            }
            left -= item.actualOvertimeWork;
        }
    }
    const qint64 end = remaining + m_actualDuration;
    VLTimePhasedDataItem &last = m_data.last();
    if (last.offset + last.duration != end) {
        last.duration = std::max<qint64>(end - last.offset, 0);
        last.finish = cal.finishFor(last.start, last.duration);
        m_finish = last.finish;
    }
    normalizeData();
    updateSummaries();
    if (m_actualWork > 0.0 && work() > m_actualWork)
        saveActualsAndSpreadRemainingOvertimeWork(overtimeToDo);
}

void VLTimephasedData::placeRemainingOvertime()
{
    if (!m_parent || m_data.isEmpty())
        return;
    double placed = 0.0;
    double regularLeft = 0.0;
    for (const VLTimePhasedDataItem &item : std::as_const(m_data)) {
        placed += item.overtimeWork;
        regularLeft += std::max(item.regularWork - (item.actualWork - item.actualOvertimeWork), 0.0);
    }
    // Less than a minute is the rounding of the stored values, not work.
    const double missing = m_parent->overtimeWork() - placed;
    if (!std::isfinite(missing) || missing < 1.0)
        return;
    if (regularLeft > 0.0) {
        for (VLTimePhasedDataItem &item : m_data) {
            const double left = std::max(item.regularWork - (item.actualWork - item.actualOvertimeWork), 0.0);
            item.overtimeWork += missing * left / regularLeft;
        }
        return;
    }
    for (auto item = m_data.rbegin(); item != m_data.rend(); ++item) {
        if (item->work() > 0.0) {
            item->overtimeWork += missing;
            return;
        }
    }
}
