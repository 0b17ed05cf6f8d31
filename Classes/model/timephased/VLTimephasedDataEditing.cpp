// Work typed for a date range: put in front of the distribution, added behind
// it, or replacing the work of a range inside it; splits; merging another
// distribution; and the two housekeeping passes the edits end in.
#include "VLTimephasedData.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <cmath>

namespace
{

enum WorkVariant { WorkVariantWork, WorkVariantActual, WorkVariantActualOvertime };

// An interval made by an edit from start to finish, without work yet.
VLTimePhasedDataItem editedItem(VLDateTime start, VLDateTime finish, const VLTimephasedDataCalendar &cal)
{
    VLTimePhasedDataItem item;
    item.start = start;
    item.finish = finish;
    item.duration = cal.durationFor(start, finish);
    item.modified = true;
    return item;
}

// An interval typed in front of or behind the data: the typed amount as
// regular work, as done work or as done overtime.
VLTimePhasedDataItem typedItem(
    int variant, double work, VLDateTime start, VLDateTime finish, const VLTimephasedDataCalendar &cal)
{
    VLTimePhasedDataItem item = editedItem(start, finish, cal);
    switch (variant) {
    case WorkVariantWork:
        item.regularWork = work;
        break;
    case WorkVariantActual:
        item.regularWork = work;
        item.actualWork = work;
        break;
    case WorkVariantActualOvertime:
        item.actualWork = work;
        item.actualOvertimeWork = work;
        break;
    }
    return item;
}

} // namespace

bool VLTimephasedData::insertWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return insertVariant(WorkVariantWork, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::insertRegularWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return insertVariant(WorkVariantWork, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::insertActualWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return insertVariant(WorkVariantActual, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::insertActualOvertimeWork(
    double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return insertVariant(WorkVariantActualOvertime, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::appendWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return appendVariant(WorkVariantWork, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::appendRegularWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return appendVariant(WorkVariantWork, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::appendActualWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return appendVariant(WorkVariantActual, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::appendActualOvertimeWork(
    double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    return appendVariant(WorkVariantActualOvertime, work, fromDate, toDate, calendar);
}

bool VLTimephasedData::insertVariant(
    int variant, double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const VLDateTime s = cal.nextStart(fromDate);
    const VLDateTime f = cal.validFinish(toDate);
    if (f < s)
        return true;
    const VLDateTime next = cal.nextStart(f);
    if (!m_data.isEmpty() && m_data.first().start > next) {
        const VLDateTime first = m_data.first().start;
        m_data.prepend(editedItem(next, cal.elapsed() ? first : cal.prevFinish(first), cal));
    }
    VLTimePhasedDataItem item = typedItem(variant, work, s, f, cal);
    // Work put before work that is already under way counts as done; done
    // overtime put there is planned overtime too.
    if (variant == WorkVariantWork && m_actualWork > 0.0)
        item.actualWork = work;
    if (variant == WorkVariantActualOvertime)
        item.overtimeWork = work;
    m_data.prepend(item);
    m_start = s;
    normalizeData();
    setLastFinish();
    updateSummaries();
    return true;
}

bool VLTimephasedData::appendVariant(
    int variant, double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const VLDateTime s = cal.nextStart(fromDate);
    const VLDateTime f = cal.validFinish(toDate);
    if (f < s)
        return true;
    if (!m_data.isEmpty()) {
        const VLDateTime next = cal.nextStart(m_data.last().finish);
        if (s > next)
            m_data.append(editedItem(next, cal.elapsed() ? s : cal.prevFinish(s), cal));
    } else if (m_start == nullDate) {
        m_start = s;
    }
    VLTimePhasedDataItem item = typedItem(variant, work, s, f, cal);
    // Done overtime put behind the data is planned overtime too: without it
    // the interval would hold no work and read as a split.
    if (variant == WorkVariantActualOvertime)
        item.overtimeWork = work;
    m_data.append(item);
    m_finish = f;
    normalizeData();
    // The overtime spreading takes done work for a run from the start and
    // would empty done work that lies behind what is still to do: only planned
    // work behind the data has the remaining overtime spread over it again.
    if (variant == WorkVariantWork)
        saveActualsAndSpreadRemainingOvertimeWork(
            m_parent ? m_parent->remainingOvertimeWork() : remainingOvertimeWork());
    else
        updateSummaries();
    return true;
}

VLTimephasedData::TypedRange VLTimephasedData::typedRange(
    VLDateTime fromDate, VLDateTime toDate, const VLTimephasedDataCalendar &cal) const
{
    TypedRange range;
    range.start = cal.nextStart(fromDate);
    range.finish = cal.validFinish(toDate);
    range.from = std::max(range.start, m_start);
    range.to = std::min(range.finish, m_finish);
    return range;
}

void VLTimephasedData::removeWorkUntil(VLDateTime date, const VLTimephasedDataCalendar &cal)
{
    removeAllItemsUntil(cal.nextStart(date));
    if (m_parent)
        m_parent->timephasedStartDidChange(m_start);
}

void VLTimephasedData::replaceWorkOfRange(
    const TypedRange &range, double regularWork, const VLTimePhasedDataItem &old, VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    VLTimePhasedDataItem item = editedItem(range.from, range.to, cal);
    item.offset = cal.durationFor(m_start, range.from);
    item.regularWork = regularWork;
    item.overtimeWork = old.overtimeWork;
    item.actualWork = old.actualWork;
    item.actualOvertimeWork = old.actualOvertimeWork;
    addItemAndKeepDuration(item, &old, calendar);
    m_workContour = VLWorkContour::Custom;
}

bool VLTimephasedData::setWork(
    double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar)
{
    Q_UNUSED(unitType);
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const TypedRange range = typedRange(fromDate, toDate, cal);
    if (range.missesData())
        return true;
    if (work == 0.0 && m_start >= range.start && range.finish < m_finish) {
        removeWorkUntil(range.to, cal);
        return true;
    }
    if (work == 0.0 && m_start < range.start && m_finish <= range.finish) {
        removeAllItemsSince(cal.elapsed() ? range.from : cal.prevFinish(range.from));
        if (m_parent)
            m_parent->timephasedFinishDidChange(m_finish);
        return true;
    }
    // The typed work includes the overtime, which it can only lower.
    VLTimePhasedDataItem old = timephasedDataFromDate(range.from, range.to, calendar);
    old.overtimeWork = std::min(old.overtimeWork, work);
    old.actualWork = std::min(old.actualWork, work);
    old.actualOvertimeWork = std::min(old.actualOvertimeWork, work);
    replaceWorkOfRange(range, work - old.overtimeWork, old, calendar);
    return true;
}

bool VLTimephasedData::setRegularWork(
    double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar)
{
    Q_UNUSED(unitType);
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const TypedRange range = typedRange(fromDate, toDate, cal);
    if (range.missesData())
        return true;
    if (work == 0.0 && m_start >= range.start) {
        removeWorkUntil(range.to, cal);
        return true;
    }
    if (work == 0.0 && range.finish >= m_finish) {
        const VLDateTime cut = cal.elapsed() ? range.from : cal.prevFinish(range.from);
        removeAllItemsSince(cut);
        if (m_parent)
            m_parent->timephasedFinishDidChange(cut);
        return true;
    }
    replaceWorkOfRange(range, work, timephasedDataFromDate(range.from, range.to, calendar), calendar);
    return true;
}

bool VLTimephasedData::prepareActualEdit(
    VLDateTime fromDate, VLDateTime toDate, const VLTimephasedDataCalendar &cal, TypedRange *range)
{
    *range = typedRange(fromDate, toDate, cal);
    if (range->finish < range->start || range->finish < m_start || range->start > m_finish)
        return false;
    if (range->start > m_start && m_actualWork == 0.0) {
        // Work reported as started later than planned moves the start, unless
        // the distribution begins with a split made by hand.
        const bool handMadeSplitFirst = !m_data.isEmpty() && m_data.first().work() == 0.0 && m_data.first().modified;
        if (!handMadeSplitFirst) {
            m_start = range->start;
            startDidChange();
        }
    }
    range->from = std::max(range->start, m_start);
    if (m_completeThrough < range->from)
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
    range->to = std::min(range->finish, m_finish);
    return true;
}

bool VLTimephasedData::setActualWork(
    double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar)
{
    Q_UNUSED(unitType);
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    TypedRange range;
    if (!prepareActualEdit(fromDate, toDate, cal, &range))
        return true;
    const VLDateTime a = range.from;
    const VLTimePhasedDataItem old = timephasedDataFromDate(a, range.to, calendar);

    VLTimePhasedDataItem item;
    item.offset = cal.durationFor(m_start, a);
    item.overtimeWork = old.overtimeWork;
    if (old.actualWork > work) {
        const double reduction = old.actualWork - work;
        item.overtimeWork = (old.actualOvertimeWork > 0.0 && old.actualOvertimeWork >= reduction)
            ? old.actualOvertimeWork - reduction
            : 0.0;
    } else {
        const double change = old.work() - work;
        item.overtimeWork = (old.overtimeWork > 0.0 && old.overtimeWork >= change) ? old.overtimeWork - change : 0.0;
    }
    item.regularWork = work - item.overtimeWork;
    item.actualWork = item.work();
    item.actualOvertimeWork = item.overtimeWork;
    item.start = a;
    // Without units the entered work is laid over the range itself.
    const double units = ownerUnits();
    item.duration = units > 0.0 ? std::max<qint64>(qint64(item.regularWork / units), 0) : cal.durationFor(a, range.to);
    item.finish = cal.finishFor(a, item.duration);
    item.modified = true;
    if (m_parent && m_parent->resourceType() == VLResourceKind::Material)
        addItemForMaterial(item, &old, calendar);
    else if (m_parent && m_parent->taskType() == VLTaskKind::FixedDuration)
        addItemAndKeepDuration(item, &old, calendar);
    else
        addItemAndKeepWork(item, &old, calendar);
    m_workContour = VLWorkContour::Custom;
    return true;
}

bool VLTimephasedData::setActualOvertimeWork(
    double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar)
{
    Q_UNUSED(unitType);
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    TypedRange range;
    if (!prepareActualEdit(fromDate, toDate, cal, &range))
        return true;
    const VLTimePhasedDataItem old = timephasedDataFromDate(range.from, range.to, calendar);
    const double change = work - old.actualOvertimeWork;

    VLTimePhasedDataItem item = editedItem(range.from, range.to, cal);
    item.offset = cal.durationFor(m_start, range.from);
    item.actualWork = old.actualWork + change;
    item.actualOvertimeWork = old.actualOvertimeWork + change;
    item.overtimeWork = work;
    item.regularWork = std::max(item.actualWork - item.actualOvertimeWork, 0.0);
    if (m_parent && m_parent->taskType() == VLTaskKind::FixedDuration)
        addItemAndKeepDuration(item, &old, calendar);
    else
        addItemAndKeepWork(item, &old, calendar);
    m_workContour = VLWorkContour::Custom;
    return true;
}

void VLTimephasedData::addSplit(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const VLDateTime s = cal.nextStart(fromDate);
    const VLDateTime f = cal.validFinish(toDate);
    if (f <= s)
        return;
    VLTimePhasedDataItem split = editedItem(s, f, cal);
    split.offset = cal.durationFor(m_start, s);
    const VLTimePhasedDataItem old = timephasedDataFromDate(s, f, calendar);
    if (old.regularWork == 0.0 && old.overtimeWork == 0.0)
        return;
    insertItem(split, calendar);
    m_workContour = VLWorkContour::Custom;
}

void VLTimephasedData::addAssignmentSplit(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar)
{
    addSplit(fromDate, toDate, calendar);
}

void VLTimephasedData::removeAllSplits()
{
    VLTimePhasedDataItemList kept;
    qint64 offset = 0;
    for (const VLTimePhasedDataItem &item : std::as_const(m_data)) {
        if (item.work() <= 0.0)
            continue;
        kept.append(item);
        kept.last().offset = offset;
        offset += item.duration;
    }
    m_data = kept;
    normalizeData();
    updateSummaries();
    setLastFinish();
}

void VLTimephasedData::addAssignmentTimephasedData(const VLTimephasedData &other)
{
    const VLTimephasedDataCalendar cal = ownerCalendar();
    const VLDateTime start = cal.nextStart(other.m_start, other.m_duration == 0);
    if (start < m_start || m_start == nullDate)
        m_start = start;
    if (m_data.isEmpty()) {
        // A copy: the two distributions are edited independently afterwards.
        m_data = other.m_data;
    } else {
        for (const VLTimePhasedDataItem &item : other.m_data)
            insertItem(item, cal.calendar());
    }
    normalizeData();
    updateSummaries();
}

void VLTimephasedData::normalizeData()
{
    const VLTimephasedDataCalendar cal = ownerCalendar();
    VLTimePhasedDataItemList result;
    result.reserve(m_data.size());
    qint64 offset = 0;
    double cumulative = 0.0;
    for (const VLTimePhasedDataItem &item : std::as_const(m_data)) {
        if (item.duration == 0 && item.work() == 0.0)
            continue;
        if (result.isEmpty()) {
            VLTimePhasedDataItem first = item;
            first.start = m_start;
            first.finish = cal.finishFor(first.start, first.duration);
            first.offset = offset;
            cumulative += first.work();
            first.cummulativeWork = cumulative;
            result.append(first);
        } else if (result.last().areUnitsEqual(item)) {
            VLTimePhasedDataItem &previous = result.last();
            previous.merge(item);
            cumulative += item.work();
            previous.cummulativeWork = cumulative;
            previous.finish = cal.finishFor(previous.start, previous.duration);
        } else {
            VLTimePhasedDataItem next = item;
            // An interval without duration may start where working time ends.
            next.start = cal.startForDate(m_start, offset, next.duration == 0);
            next.finish = cal.finishFor(next.start, next.duration);
            next.offset = offset;
            cumulative += item.work();
            next.cummulativeWork = cumulative;
            if (next.duration != 0 || next.work() > 0.0)
                result.append(next);
        }
        offset += item.duration;
    }
    m_data = result;
}

void VLTimephasedData::fillHolesAndUpdateSummaries(VLCalendar *calendar)
{
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const double units = ownerUnits();
    const double overtimeRatio = m_parent ? m_parent->overtimeWorkRatio() : 0.0;
    VLTimePhasedDataItemList result;
    result.reserve(m_data.size());
    qint64 expected = 0;
    double cumulative = 0.0;
    for (const VLTimePhasedDataItem &item : std::as_const(m_data)) {
        if (item.offset > expected) {
            const qint64 hole = item.offset - expected;
            if (!result.isEmpty() && result.last().areUnitsEqual(item)) {
                VLTimePhasedDataItem &previous = result.last();
                const double regularRate = rate(previous.regularWork, previous.duration);
                const double overtimeRate = rate(previous.overtimeWork, previous.duration);
                cumulative -= previous.work();
                previous.duration += hole;
                previous.finish = cal.finishFor(previous.start, previous.duration);
                previous.regularWork = regularRate * double(previous.duration);
                previous.overtimeWork = overtimeRate * double(previous.duration);
                previous.actualWork = 0.0;
                previous.actualOvertimeWork = 0.0;
                previous.modified = previous.regularWork != double(previous.duration) * units;
                cumulative += previous.work();
                previous.cummulativeWork = cumulative;
            } else {
                VLTimePhasedDataItem filler;
                filler.offset = expected;
                filler.start = cal.startForDate(m_start, expected);
                filler.duration = hole;
                filler.finish = cal.finishFor(filler.start, hole);
                filler.regularWork = double(hole) * units;
                filler.overtimeWork = filler.regularWork * overtimeRatio;
                cumulative += filler.work();
                filler.cummulativeWork = cumulative;
                result.append(filler);
            }
            expected = item.offset;
        }
        if (!result.isEmpty() && result.last().areUnitsEqual(item)) {
            VLTimePhasedDataItem &previous = result.last();
            previous.merge(item);
            cumulative += item.work();
            previous.cummulativeWork = cumulative;
        } else {
            if (!result.isEmpty())
                result.last().finish = cal.finishFor(result.last().start, result.last().duration);
            VLTimePhasedDataItem copy = item;
            copy.offset = expected;
            copy.modified = false;
            cumulative += copy.work();
            copy.cummulativeWork = cumulative;
            result.append(copy);
        }
        expected += item.duration;
    }
    if (!result.isEmpty()) {
        VLTimePhasedDataItem &last = result.last();
        last.finish = cal.finishFor(last.start, last.duration);
        m_finish = last.finish;
    }
    m_data = result;
    updateSummaries();
}
