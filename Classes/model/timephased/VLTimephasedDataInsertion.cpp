// Putting one new interval into the list: inserting it and pushing the later
// work out, or letting it replace the span it covers while the distribution
// keeps its finish (keep duration), its total work (keep work) or, for
// material, its remaining amount.
#include "VLTimephasedData.h"
#include "VLEntryCoding.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLTask.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <cmath>

namespace
{


} // namespace

void VLTimephasedData::prepareForPlacement()
{
    if (m_data.isEmpty())
        m_data.append(itemOfTotals());
}

double VLTimephasedData::applyCompletedBefore(qsizetype itemIndex, const VLTimePhasedDataItem &item)
{
    double changed = 0.0;
    if (item.actualWork <= 0.0 || itemIndex <= 0)
        return changed;
    for (qsizetype k = itemIndex - 1; k >= 0; --k) {
        VLTimePhasedDataItem &earlier = m_data[k];
        if (earlier.work() > 0.0) {
            earlier.regularWork = nonNegativeOrZero(earlier.actualWork - earlier.actualOvertimeWork);
            changed += earlier.regularWork;
        }
    }
    return changed;
}

void VLTimephasedData::insertItem(const VLTimePhasedDataItem &newItem, VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    prepareForPlacement();
    bool inserted = false;
    qsizetype itemIndex = -1;
    VLDateTime lastFinish = nullDate;
    // The live list grows while it is walked; j follows the intervals that
    // were there before the walk and skips those it puts in.
    for (qsizetype j = 0; j < m_data.size(); ++j) {
        VLTimePhasedDataItem &current = m_data[j];
        if (inserted) {
            current.start = cal.nextStart(lastFinish);
            current.finish = cal.finishFor(current.start, current.duration);
            lastFinish = current.finish;
            continue;
        }
        if (newItem.finish <= current.start) {
            lastFinish = current.finish;
            m_data.insert(j, newItem);
            itemIndex = j;
            ++j;
            inserted = true;
        } else if (newItem.start <= current.start && current.start < newItem.finish) {
            current.offset = newItem.offset + newItem.duration;
            current.start = cal.nextStart(newItem.finish);
            current.finish = cal.finishFor(current.start, current.duration);
            lastFinish = current.finish;
            m_data.insert(j, newItem);
            itemIndex = j;
            ++j;
            inserted = true;
        } else if (newItem.start >= current.finish) {
            lastFinish = current.finish;
        } else {
            // The new interval starts inside this one: the part from its start
            // on becomes a tail that follows the new interval.
            const double regularRate = rate(current.regularWork, current.duration);
            const double overtimeRate = rate(current.overtimeWork, current.duration);
            VLTimePhasedDataItem tail;
            tail.offset = newItem.offset + newItem.duration;
            tail.start = cal.nextStart(newItem.finish);
            tail.duration = std::max<qint64>(current.offset + current.duration - newItem.offset, 0);
            tail.finish = cal.finishFor(tail.start, tail.duration);
            tail.regularWork = double(tail.duration) * regularRate;
            tail.overtimeWork = double(tail.duration) * overtimeRate;
            current.duration = std::max<qint64>(newItem.offset - current.offset, 0);
            current.regularWork = double(current.duration) * regularRate;
            current.overtimeWork = double(current.duration) * overtimeRate;
            if (current.actualWork > current.work()) {
                tail.actualWork = current.actualWork - current.work();
                current.actualWork = current.work();
            }
            if (current.actualOvertimeWork > current.overtimeWork) {
                tail.actualOvertimeWork = current.actualOvertimeWork - current.overtimeWork;
                current.actualOvertimeWork = current.overtimeWork;
            }
            current.finish = cal.finishFor(current.start, current.duration);
            m_data.insert(j + 1, newItem);
            m_data.insert(j + 2, tail);
            itemIndex = j + 1;
            lastFinish = tail.finish;
            j += 2;
            inserted = true;
        }
    }
    setLastFinish();
    applyCompletedBefore(itemIndex, newItem);
    normalizeData();
    updateSummaries();
    spreadRemainingOvertimeWork(remainingOvertimeWork());
    setLastFinish();
}

VLTimePhasedDataItem VLTimephasedData::splitTail(
    qsizetype index, const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal)
{
    VLTimePhasedDataItem &head = m_data[index];
    const double regularRate = rate(head.regularWork, head.duration);
    const double overtimeRate = rate(head.overtimeWork, head.duration);
    const double regularBefore = head.regularWork;
    VLTimePhasedDataItem tail;
    tail.offset = item.offset + item.duration;
    tail.start = cal.startForDate(m_start, tail.offset);
    tail.finish = head.finish;
    tail.duration = cal.durationFor(tail.start, tail.finish);
    const qint64 headDuration = std::max<qint64>(item.offset - head.offset, 0);
    head.duration = headDuration;
    head.finish = cal.finishFor(head.start, headDuration);
    const double hd = double(headDuration);
    const double td = double(tail.duration);

    if (placement == Placement::Material) {
        head.regularWork = hd * regularRate;
        const double excessActual = nonNegativeOrZero(head.actualWork - head.work());
        head.actualWork = std::min(head.actualWork, head.work());
        tail.regularWork = nonNegativeOrZero(regularBefore - head.regularWork - item.regularWork);
        tail.actualWork = nonNegativeOrZero(excessActual - item.actualWork);
        return tail;
    }

    head.regularWork = roundIfNeeded(hd * regularRate);
    head.overtimeWork = roundIfNeeded(hd * overtimeRate);
    const double excessActual = nonNegativeOrZero(head.actualWork - head.work());
    const double excessActualOvertime = nonNegativeOrZero(head.actualOvertimeWork - head.overtimeWork);
    head.actualWork = std::min(head.actualWork, head.work());
    head.actualOvertimeWork = std::min(head.actualOvertimeWork, head.overtimeWork);
    if (placement == Placement::KeepDuration) {
        tail.regularWork = roundIfNeeded(td * regularRate);
        tail.overtimeWork = roundIfNeeded(td * overtimeRate);
        return tail;
    }
    tail.regularWork = nonNegativeOrZero(roundIfNeeded(td * regularRate) - item.regularWork);
    tail.overtimeWork = nonNegativeOrZero(roundIfNeeded(td * overtimeRate) - item.overtimeWork);
    tail.actualWork = nonNegativeOrZero(excessActual - item.actualWork);
    tail.actualOvertimeWork = nonNegativeOrZero(excessActualOvertime - item.actualOvertimeWork);
    return tail;
}

void VLTimephasedData::cutFront(
    qsizetype index, const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal)
{
    VLTimePhasedDataItem &current = m_data[index];
    const bool isLast = index == m_data.size() - 1;
    const qint64 overlap = std::max<qint64>(item.offset + item.duration - current.offset, 0);
    const double l = double(overlap);
    const double newRegularRate = rate(item.regularWork, item.duration);
    const double newOvertimeRate = rate(item.overtimeWork, item.duration);
    const double newActualRate = rate(item.actualWork, item.duration);
    const double newActualOvertimeRate = rate(item.actualOvertimeWork, item.duration);
    const double regularRate = rate(current.regularWork, current.duration);
    const double overtimeRate = rate(current.overtimeWork, current.duration);
    current.offset = item.offset + item.duration;
    current.start = cal.startForDate(m_start, current.offset);

    switch (placement) {
    case Placement::KeepDuration: {
        current.duration = cal.durationFor(current.start, current.finish);
        current.regularWork = roundIfNeeded(double(current.duration) * regularRate);
        current.overtimeWork = roundIfNeeded(double(current.duration) * overtimeRate);
        current.actualWork = nonNegativeOrZero(current.actualWork - item.actualWork);
        current.actualOvertimeWork = nonNegativeOrZero(current.actualOvertimeWork - item.actualOvertimeWork);
        break;
    }
    case Placement::KeepWork: {
        current.regularWork = nonNegativeOrZero(current.regularWork - l * newRegularRate);
        current.overtimeWork = nonNegativeOrZero(current.overtimeWork - l * newOvertimeRate);
        current.actualWork = nonNegativeOrZero(current.actualWork - l * newActualRate);
        current.actualOvertimeWork = nonNegativeOrZero(current.actualOvertimeWork - l * newActualOvertimeRate);
        // The last interval ends where its remaining regular work runs out at
        // its old rate; without a rate it simply loses the overlap.
        if (isLast && regularRate > 0.0)
            current.duration = std::max<qint64>(qint64(current.regularWork / regularRate), 0);
        else
            current.duration = std::max<qint64>(current.duration - overlap, 0);
        current.finish = cal.finishFor(current.start, current.duration);
        break;
    }
    case Placement::Material: {
        current.regularWork = nonNegativeOrZero(current.regularWork - l * newRegularRate);
        current.actualWork = nonNegativeOrZero(current.actualWork - l * newActualRate);
        current.duration = std::max<qint64>(current.duration - overlap, 0);
        current.finish = cal.finishFor(current.start, current.duration);
        break;
    }
    }
    current.actualWork = std::min(current.actualWork, current.work());
    current.actualOvertimeWork = std::min(current.actualOvertimeWork, current.overtimeWork);
}

void VLTimephasedData::placeItem(
    const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal, qsizetype *itemIndex)
{
    const qsizetype count = m_data.size();
    bool inserted = false;
    *itemIndex = -1;
    // i counts the intervals that were there before the walk; j is where the
    // i-th of them stands in the live list.
    qsizetype j = 0;
    for (qsizetype i = 0; i < count && j < m_data.size(); ++i) {
        const VLTimePhasedDataItem current = m_data[j];
        if (i == 0 && item.finish < current.start) {
            m_data.prepend(item);
            *itemIndex = 0;
            return;
        }
        if (i == count - 1 && item.start >= current.finish) {
            m_data.append(item);
            *itemIndex = m_data.size() - 1;
            return;
        }
        if (item.start <= current.start) {
            if (item.finish <= current.start) {
                if (!inserted) {
                    m_data.insert(j, item);
                    *itemIndex = j;
                }
                return;
            }
            if (item.finish < current.finish) {
                if (!inserted) {
                    m_data.insert(j, item);
                    *itemIndex = j;
                    ++j;
                }
                cutFront(j, item, placement, cal);
                return;
            }
            // The new interval covers this one.
            if (inserted) {
                m_data.removeAt(j);
            } else {
                m_data[j] = item;
                *itemIndex = j;
                inserted = true;
                ++j;
            }
            continue;
        }
        if (item.start >= current.finish) {
            ++j;
            continue;
        }
        const VLTimePhasedDataItem tail = splitTail(j, item, placement, cal);
        m_data.insert(j + 1, item);
        *itemIndex = j + 1;
        inserted = true;
        if (item.finish < tail.finish) {
            m_data.insert(j + 2, tail);
            return;
        }
        j += 2;
    }
}

void VLTimephasedData::placeAndNormalize(
    const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal)
{
    prepareForPlacement();
    qsizetype itemIndex = -1;
    placeItem(item, placement, cal, &itemIndex);
    setLastFinish();
    applyCompletedBefore(itemIndex, item);
    normalizeData();
    updateSummaries();
}

void VLTimephasedData::addItemAndKeepDuration(
    const VLTimePhasedDataItem &item, const VLTimePhasedDataItem *oldItem, VLCalendar *calendar)
{
    Q_UNUSED(oldItem);
    placeAndNormalize(item, Placement::KeepDuration, calendarContext(calendar));
}

void VLTimephasedData::addItemAndKeepWork(
    const VLTimePhasedDataItem &item, const VLTimePhasedDataItem *oldItem, VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const double workBefore = work();
    double targetOvertime = m_overtimeWork;
    double targetRegular = m_regularWork;
    double targetActual = m_actualWork;
    double targetActualOvertime = m_actualOvertimeWork;
    if (oldItem) {
        targetOvertime = m_overtimeWork + (item.overtimeWork - oldItem->overtimeWork);
        targetRegular = workBefore - targetOvertime + (item.regularWork - oldItem->regularWork);
        targetActual = m_actualWork + (item.actualWork - oldItem->actualWork);
        targetActualOvertime = m_actualOvertimeWork + (item.actualOvertimeWork - oldItem->actualOvertimeWork);
    }
    placeAndNormalize(item, Placement::KeepWork, cal);

    if (work() != workBefore && !m_data.isEmpty()) {
        const double units = ownerUnits();
        // Without units the difference changes the work of the end only.
        const qint64 minutes = units > 0.0 ? qint64((targetRegular - m_regularWork) / units) : 0;
        VLTimePhasedDataItem &last = m_data.last();
        if (minutes > 0 && last.modified) {
            VLTimePhasedDataItem added;
            added.start = cal.nextStart(last.finish);
            added.duration = minutes;
            added.finish = cal.finishFor(added.start, minutes);
            added.offset = last.offset + last.duration;
            added.regularWork = nonNegativeOrZero(targetRegular - m_regularWork);
            added.overtimeWork = nonNegativeOrZero(targetOvertime - m_overtimeWork);
            added.actualWork = nonNegativeOrZero(targetActual - m_actualWork);
            added.actualOvertimeWork = nonNegativeOrZero(targetActualOvertime - m_actualOvertimeWork);
            added.cummulativeWork = last.cummulativeWork + added.work();
            m_data.append(added);
        } else {
            const double oldWork = last.work();
            last.regularWork = nonNegativeOrZero(last.regularWork + targetRegular - m_regularWork);
            last.overtimeWork = nonNegativeOrZero(last.overtimeWork + targetOvertime - m_overtimeWork);
            last.actualWork = nonNegativeOrZero(last.actualWork + targetActual - m_actualWork);
            last.actualOvertimeWork
                = nonNegativeOrZero(last.actualOvertimeWork + targetActualOvertime - m_actualOvertimeWork);
            last.actualWork = std::min(last.actualWork, last.work());
            last.actualOvertimeWork = std::min(last.actualOvertimeWork, last.overtimeWork);
            last.cummulativeWork += last.work() - oldWork;
            // A far overshoot cannot take more than the whole interval.
            last.duration = std::max<qint64>(last.duration + minutes, 0);
            last.finish = cal.finishFor(last.start, last.duration);
        }
        setLastFinish();
        updateSummaries();
    }
    spreadRemainingOvertimeWork(remainingOvertimeWork());
}

void VLTimephasedData::addItemForMaterial(
    const VLTimePhasedDataItem &item, const VLTimePhasedDataItem *oldItem, VLCalendar *calendar)
{
    Q_UNUSED(oldItem);
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const double remainingWorkBefore = remainingWork();
    const qint64 remainingDurationBefore = remainingDuration();
    double regularLeft = m_regularWork - item.regularWork;
    prepareForPlacement();
    qsizetype itemIndex = -1;
    placeItem(item, Placement::Material, cal, &itemIndex);
    regularLeft -= applyCompletedBefore(itemIndex, item);
    regularLeft = nonNegativeOrZero(regularLeft);
    if (!(m_parent && m_parent->taskType() == VLTaskKind::FixedDuration) && !m_data.isEmpty()) {
        VLTimePhasedDataItem &last = m_data.last();
        const double remainingRate = (remainingDurationBefore > 0 && remainingWorkBefore > 0.0)
            ? remainingWorkBefore / double(remainingDurationBefore)
            : 0.0;
        // Without a remaining rate the last interval keeps its length.
        const qint64 minutes = remainingRate > 0.0 ? qint64(regularLeft / remainingRate) : last.duration;
        if (last.duration > minutes || !last.modified) {
            last.duration = minutes;
            last.finish = cal.finishFor(last.start, minutes);
            last.regularWork = regularLeft;
            last.actualWork = std::min(last.actualWork, last.work());
        } else {
            VLTimePhasedDataItem added;
            added.start = cal.nextStart(last.finish);
            added.duration = minutes - last.duration;
            added.finish = cal.finishFor(added.start, added.duration);
            added.offset = last.offset + last.duration;
            added.regularWork = nonNegativeOrZero(regularLeft - last.regularWork);
            added.cummulativeWork = last.cummulativeWork + added.work();
            m_data.append(added);
        }
    }
    setLastFinish();
    normalizeData();
    updateSummaries();
}

void VLTimephasedData::removeValuesFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const VLDateTime s = cal.nextStart(fromDate);
    const VLDateTime f = cal.validFinish(toDate);
    if (f < s)
        return;
    VLTimePhasedDataItem item;
    item.offset = cal.durationFor(m_start, s);
    item.start = s;
    item.finish = f;
    item.duration = cal.durationFor(s, f);
    item.regularWork = ownerUnits() * double(item.duration);
    item.overtimeWork = (m_parent ? m_parent->overtimeWorkRatio() : 0.0) * item.regularWork;
    addItemAndKeepDuration(item, nullptr, calendar);
    fillHolesAndUpdateSummaries(calendar);
}
