// Usage values per period of the owning task, resource or assignment: the
// period sums by timescale unit (day records for year to day, the intervals
// for hours and minutes), the baseline sums, the task's range values over its
// assignments and children, the values of one or several details with the
// rules of what each kind of entry shows, editability and the placement of
// typed work.
#include "VLTimephasedData.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <cmath>

namespace
{

bool recordHasValue(const VLUsageDetailValue &value)
{
    return value.work > 0.0 || value.duration != 0 || value.cost > 0.0;
}

bool isKind(const VLTimephasedDataParent *owner, VLTimephasedOwnerKind kind)
{
    return owner && owner->timephasedOwnerKind() == kind;
}

// Adds a range record of another entry into a sum.
void addRangeRecord(VLUsageDetailValue &sum, const VLUsageDetailValue &value, bool onlyBaselineFields)
{
    sum.duration += value.duration;
    sum.work += value.work;
    sum.cost += value.cost;
    if (onlyBaselineFields)
        return;
    sum.overtimeWork += value.overtimeWork;
    sum.actualWork += value.actualWork;
    sum.actualOvertimeWork += value.actualOvertimeWork;
    sum.actualCost += value.actualCost;
    sum.cumulativeWork = value.cumulativeWork;
}

QList<VLTimephasedDataParent *> workAssignments(const VLTimephasedDataParent *task)
{
    QList<VLTimephasedDataParent *> result;
    for (VLTimephasedDataParent *assignment : task->usageAssignments()) {
        if (assignment && assignment->resourceType() == VLResourceKind::Work && assignment->timephasedData())
            result.append(assignment);
    }
    return result;
}

// Whether an entry (or baseline) with these dates lies in the range. For
// minute columns the entry's days count as a whole, so that an entry that
// finishes at 10:00 still shows in the column at 11:00 of that day.
bool datesLieInRange(VLDateTime start, VLDateTime finish, VLDateTime fromDate, VLDateTime toDate, qint32 unitType)
{
    if (start == nullDate || finish == nullDate)
        return false;
    if (unitType == VLUsageUnitMinute) {
        const VLDateTime day = stripTime(finish);
        return !(stripTime(start) >= toDate || (day < lastDate - VLMinutesPerDay && day + VLMinutesPerDay <= fromDate));
    }
    return !(start >= toDate || finish < fromDate);
}

enum class PeriodPlacement { Before, After, Within };

PeriodPlacement placementOfPeriod(
    VLDateTime s, VLDateTime f, VLDateTime ownerStart, VLDateTime ownerFinish, qint32 unitType)
{
    const VLDateTime s0 = stripTime(s), f0 = stripTime(f), a0 = stripTime(ownerStart), a1 = stripTime(ownerFinish);
    bool before = false;
    bool after = false;
    switch (unitType) {
    case VLUsageUnitYear:
        before = yearOfYear(s0) < yearOfYear(a0);
        after = yearOfYear(f0) > yearOfYear(a1);
        break;
    case VLUsageUnitQuarter:
        before = beginOfQuarter2(s0) < beginOfQuarter2(a0);
        after = endOfQuarter2(s0) > endOfQuarter2(a1);
        break;
    case VLUsageUnitMonth:
        before = beginOfMonth(s0) < beginOfMonth(a0);
        after = endOfMonth(s0) > endOfMonth(a1);
        break;
    case VLUsageUnitWeek:
        before = beginOfWeek(s0) < beginOfWeek(a0);
        after = beginOfWeek(s0) > beginOfWeek(a1);
        break;
    case VLUsageUnitDay:
        before = s0 < a0;
        after = f0 > a1;
        break;
    case VLUsageUnitHour:
    case VLUsageUnitMinute:
        before = s < ownerStart;
        after = f > ownerFinish;
        break;
    default:
        break;
    }
    if (before)
        return PeriodPlacement::Before;
    return after ? PeriodPlacement::After : PeriodPlacement::Within;
}

} // namespace

VLUsageDetailValue VLTimephasedData::sumDayRecords(
    VLDateTime fromDate, VLDateTime toDate, bool onlyBaselineFields) const
{
    VLUsageDetailValue sum;
    prepareUsageDays();
    if (storedUsageDays().empty() || fromDate == nullDate || toDate == nullDate || m_start == nullDate)
        return sum;
    // Only the days the buffer holds can add anything: a range reaching far
    // beyond them must not walk millions of empty days.
    const VLDateTime firstDay = stripTime(m_start);
    const VLDateTime endOfBuffer = firstDay + storedUsageDays().size() * VLMinutesPerDay;
    VLDateTime day = fromDate;
    if (day < firstDay) {
        qint64 gap = 0;
        if (__builtin_sub_overflow(firstDay, day, &gap))
            return sum;
        day += (gap / VLMinutesPerDay) * VLMinutesPerDay;
    }
    const VLDateTime end = std::min(toDate, endOfBuffer);
    for (; day < end; day += VLMinutesPerDay) {
        const VLUsageDetailValue value = usageDetailValueForDate(day);
        if (!value.hasValue)
            continue;
        addRangeRecord(sum, value, onlyBaselineFields);
        if (!onlyBaselineFields)
            sum.overAllocated = sum.overAllocated || value.overAllocated;
    }
    sum.hasValue = recordHasValue(sum);
    return sum;
}

bool VLTimephasedData::entryLiesInRange(VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    if (!m_parent)
        return false;
    VLDateTime start = m_parent->start();
    if (isKind(m_parent, VLTimephasedOwnerKind::Assignment) && m_parent->delay() > 0)
        start = m_parent->taskStart();
    return datesLieInRange(start, m_parent->finish(), fromDate, toDate, unitType);
}

VLUsageDetailValue VLTimephasedData::periodRecord(VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    VLUsageDetailValue result;
    if (unitType >= VLUsageUnitYear && unitType <= VLUsageUnitDay)
        return sumDayRecords(fromDate, toDate, false);
    if (unitType == VLUsageUnitHour || unitType == VLUsageUnitMinute) {
        if (isKind(m_parent, VLTimephasedOwnerKind::Task))
            result = m_parent->isUsageSummary() ? summaryUsageDetailValueFromDate(fromDate, toDate)
                                                : entryUsageDetailValueFromDate(fromDate, toDate);
        else
            result = usageDetailValueFromDate(fromDate, toDate);
    }
    result.hasValue = recordHasValue(result);
    return result;
}

VLUsageDetailValue VLTimephasedData::usageDetailValuesFromDate(
    VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    VLUsageDetailValue result;
    if (!m_parent || isKind(m_parent, VLTimephasedOwnerKind::Baseline))
        return result;
    const bool isAssignment = isKind(m_parent, VLTimephasedOwnerKind::Assignment);
    if (isAssignment && m_parent->hasBudgetResource())
        return result;
    if (!entryLiesInRange(fromDate, toDate, unitType))
        return result;
    if (isAssignment && m_parent->delay() > 0 && m_parent->start() >= toDate) {
        // Between the task start and the delayed start: zeros are shown.
        result.hasValue = true;
        return result;
    }
    if (isKind(m_parent, VLTimephasedOwnerKind::Resource) && m_parent->work() == 0.0)
        return result;
    result = periodRecord(fromDate, toDate, unitType);
    if (isKind(m_parent, VLTimephasedOwnerKind::Task))
        result.overAllocated = false;
    return result;
}

VLUsageDetailValue VLTimephasedData::baseUsageDetailValuesFromDate(
    VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    VLUsageDetailValue result;
    VLTimephasedDataParent *baseline = m_parent ? m_parent->usageCurrentBaseline() : nullptr;
    VLTimephasedData *baselineData = baseline ? baseline->timephasedData() : nullptr;
    if (!baselineData || baseline->start() == nullDate
        || !datesLieInRange(baseline->start(), baseline->finish(), fromDate, toDate, unitType))
        return result;
    if (unitType >= VLUsageUnitYear && unitType <= VLUsageUnitDay)
        result = baselineData->sumDayRecords(fromDate, toDate, true);
    else if (unitType == VLUsageUnitHour || unitType == VLUsageUnitMinute)
        result = baselineData->usageDetailValueFromDate(fromDate, toDate);
    result.hasValue = recordHasValue(result);
    return result;
}

// ---------------------------------------------------------------------------
// The task's range values

VLUsageDetailValue VLTimephasedData::entryUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    VLUsageDetailValue result;
    if (!m_parent || m_parent->start() >= toDate || m_parent->finish() < fromDate)
        return result;
    const QList<VLTimephasedDataParent *> assignments = workAssignments(m_parent);
    if (assignments.isEmpty()) {
        result = usageDetailValueFromDate(fromDate, toDate);
    } else {
        for (const VLTimephasedDataParent *assignment : assignments) {
            const VLUsageDetailValue value = assignment->timephasedData()->usageDetailValueFromDate(fromDate, toDate);
            if (value.hasValue)
                addRangeRecord(result, value, false);
        }
    }
    result.hasValue = recordHasValue(result);
    return result;
}

VLUsageDetailValue VLTimephasedData::summaryUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    VLUsageDetailValue result;
    if (!m_parent || m_parent->start() >= toDate || m_parent->finish() < fromDate)
        return result;
    for (const VLTimephasedDataParent *child : m_parent->usageChildTasks()) {
        const VLTimephasedData *childData = child ? child->timephasedData() : nullptr;
        if (!childData || child->start() > toDate || child->finish() <= fromDate)
            continue;
        const VLUsageDetailValue value = child->isUsageSummary()
            ? childData->summaryUsageDetailValueFromDate(fromDate, toDate)
            : childData->entryUsageDetailValueFromDate(fromDate, toDate);
        if (value.hasValue)
            addRangeRecord(result, value, false);
    }
    result.hasValue = recordHasValue(result);
    return result;
}

VLUsageDetailValue VLTimephasedData::entryBaseUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    VLUsageDetailValue result;
    if (!m_parent)
        return result;
    if (m_parent->isUsageSummary())
        return baseSummaryUsageDetailValueFromDate(fromDate, toDate);
    const VLTimephasedDataParent *baseline = m_parent->usageCurrentBaseline();
    const VLTimephasedData *baselineData = baseline ? baseline->timephasedData() : nullptr;
    if (!baselineData || baseline->start() == nullDate || baseline->start() >= toDate || baseline->finish() < fromDate)
        return result;
    const QList<VLTimephasedDataParent *> assignments = workAssignments(m_parent);
    if (assignments.isEmpty()) {
        result = baselineData->usageDetailValueFromDate(fromDate, toDate);
    } else {
        for (const VLTimephasedDataParent *assignment : assignments) {
            const VLTimephasedDataParent *assignmentBaseline = assignment->usageCurrentBaseline();
            if (!assignmentBaseline || assignmentBaseline->start() == nullDate || !assignmentBaseline->timephasedData())
                continue;
            addRangeRecord(
                result, assignmentBaseline->timephasedData()->usageDetailValueFromDate(fromDate, toDate), true);
        }
    }
    result.hasValue = recordHasValue(result);
    return result;
}

VLUsageDetailValue VLTimephasedData::baseSummaryUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    VLUsageDetailValue result;
    const VLTimephasedDataParent *baseline = m_parent ? m_parent->usageCurrentBaseline() : nullptr;
    if (!baseline || baseline->start() == nullDate || baseline->start() >= toDate || baseline->finish() < fromDate)
        return result;
    for (const VLTimephasedDataParent *child : m_parent->usageChildTasks()) {
        const VLTimephasedData *childData = child ? child->timephasedData() : nullptr;
        if (!childData)
            continue;
        addRangeRecord(result,
            child->isUsageSummary() ? childData->baseSummaryUsageDetailValueFromDate(fromDate, toDate)
                                    : childData->entryBaseUsageDetailValueFromDate(fromDate, toDate),
            true);
    }
    result.hasValue = recordHasValue(result);
    return result;
}

qint64 VLTimephasedData::assignmentDurationFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    VLCalendar *calendar = m_parent ? m_parent->calcCalendar() : nullptr;
    if (!m_parent)
        return durationInMinutesFromDate(fromDate, toDate, calendar);
    if (fromDate == m_parent->start() && toDate == m_parent->finish())
        return m_parent->duration();
    const VLUsageOwnerList assignments = m_parent->usageAssignments();
    const QList<VLTimephasedDataParent *> working = workAssignments(m_parent);
    if (m_parent->isUsageSummary() || working.isEmpty())
        return durationInMinutesFromDate(fromDate, toDate, calendar);
    if (assignments.size() == 1)
        return assignments.first()->duration();
    // The task works on a day as long as its longest working assignment.
    const VLDateTime from = std::max(stripTime(m_parent->start()), stripTime(fromDate));
    const VLDateTime to = std::min(m_parent->finish(), toDate);
    if (usageDetailDayCount(from, to) == 0)
        return 0;
    qint64 minutes = 0;
    for (VLDateTime day = from; day <= to; day += VLMinutesPerDay) {
        qint64 longest = 0;
        for (const VLTimephasedDataParent *assignment : working) {
            longest = std::max(longest,
                assignment->timephasedData()->durationInMinutesFromDate(
                    std::max(day, fromDate), std::min(day + VLMinutesPerDay, toDate), assignment->calcCalendar()));
        }
        minutes += longest;
    }
    return minutes;
}

// ---------------------------------------------------------------------------
// Values of details

QVariant VLTimephasedData::baseUsageDetailValueForDetail(
    const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    if (!m_parent)
        return {};
    VLUsageDetailValue base;
    if (isKind(m_parent, VLTimephasedOwnerKind::Task)
        && (unitType == VLUsageUnitHour || unitType == VLUsageUnitMinute)) {
        const VLTimephasedDataParent *baseline = m_parent->usageCurrentBaseline();
        if (!baseline || !datesLieInRange(baseline->start(), baseline->finish(), fromDate, toDate, unitType))
            return {};
        base = m_parent->isUsageSummary() ? baseSummaryUsageDetailValueFromDate(fromDate, toDate)
                                          : entryBaseUsageDetailValueFromDate(fromDate, toDate);
    } else {
        base = baseUsageDetailValuesFromDate(fromDate, toDate, unitType);
    }
    if (!recordHasValue(base))
        return {};
    if (detail == VLUsageDetailBaseWork)
        return m_parent->usageWorkString(base.work);
    if (detail == VLUsageDetailBaseCost)
        return base.cost;
    return {};
}

QVariant VLTimephasedData::usageDetailValueForDetail(
    const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    if (detail == VLUsageDetailBaseWork || detail == VLUsageDetailBaseCost)
        return baseUsageDetailValueForDetail(detail, fromDate, toDate, unitType);
    const VLTimephasedDataParent *p = m_parent;
    if (!p || isKind(p, VLTimephasedOwnerKind::Baseline))
        return {};
    const bool isTask = isKind(p, VLTimephasedOwnerKind::Task);
    const bool isResource = isKind(p, VLTimephasedOwnerKind::Resource);
    const bool isAssignment = isKind(p, VLTimephasedOwnerKind::Assignment);

    const bool variance = detail == VLUsageDetailWorkVariance || detail == VLUsageDetailCostVariance;
    VLUsageDetailValue base;
    if (variance) {
        base = baseUsageDetailValuesFromDate(fromDate, toDate, unitType);
        if (!base.hasValue)
            return {};
    } else {
        if (!entryLiesInRange(fromDate, toDate, unitType))
            return {};
        if ((isResource && p->work() == 0.0) || (isAssignment && p->hasBudgetResource()))
            return {};
    }
    const VLUsageDetailValue r = periodRecord(fromDate, toDate, unitType);
    if (!base.hasValue && !recordHasValue(r)) {
        const bool taskShowsZeros = isTask && p->work() == 0.0 && p->start() >= fromDate && p->start() <= toDate;
        const bool beforeDelayedStart = isAssignment && p->delay() > 0 && p->start() >= toDate;
        if (!taskShowsZeros && !beforeDelayedStart)
            return {};
    }
    const double prior = r.cumulativeWork - r.work;
    const bool taskShowsWork = !isTask || p->work() > 0.0 || !workAssignments(p).isEmpty();
    auto work = [p](double value) { return QVariant(p->usageWorkString(value)); };

    if (detail == VLUsageDetailWork || detail == VLUsageDetailRegularWork || detail == VLUsageDetailOvertimeWork) {
        if (!taskShowsWork)
            return {};
        if (detail == VLUsageDetailWork)
            return work(r.work);
        return work(detail == VLUsageDetailRegularWork ? r.work - r.overtimeWork : r.overtimeWork);
    }
    if (detail == VLUsageDetailActualWork) {
        if (isTask)
            return taskShowsWork && p->completeThrough() > fromDate ? work(r.actualWork) : QVariant();
        if (isResource)
            return r.actualWork > 0.0 ? work(r.actualWork) : QVariant();
        return p->actualWork() > 0.0 && (r.actualWork > 0.0 || p->actualWork() >= r.cumulativeWork) ? work(r.actualWork)
                                                                                                    : QVariant();
    }
    if (detail == VLUsageDetailActualOvertimeWork) {
        if (isTask)
            return taskShowsWork && p->completeThrough() > fromDate ? work(r.actualOvertimeWork) : QVariant();
        return r.actualOvertimeWork > 0.0 ? work(r.actualOvertimeWork) : QVariant();
    }
    if (detail == VLUsageDetailWorkVariance)
        return taskShowsWork ? work(r.work - base.work) : QVariant();
    if (detail == VLUsageDetailPeakUnits) {
        if (!isAssignment)
            return {};
        return p->usageUnitsString(r.duration != 0 ? (r.work - r.overtimeWork) / double(r.duration) : 0.0);
    }
    if (detail == VLUsageDetailCost)
        return r.cost;
    if (detail == VLUsageDetailActualCost)
        return p->actualWork() > 0.0 && p->actualWork() >= prior ? QVariant(r.actualCost) : QVariant();
    if (detail == VLUsageDetailCostVariance)
        return r.cost - base.cost;
    return {};
}

QVariantMap VLTimephasedData::usageDetailValuesForDetails(const QStringList &details, bool needsBaseline,
    VLDateTime fromDate, VLDateTime toDate, qint32 unitType, bool *ok) const
{
    if (ok)
        *ok = true;
    QVariantMap result { { VLUsageDetailOverallocated, false } };
    const VLTimephasedDataParent *p = m_parent;
    if (!p || isKind(p, VLTimephasedOwnerKind::Baseline))
        return result;
    const bool isTask = isKind(p, VLTimephasedOwnerKind::Task);
    const bool isResource = isKind(p, VLTimephasedOwnerKind::Resource);
    const bool isAssignment = isKind(p, VLTimephasedOwnerKind::Assignment);

    VLUsageDetailValue base;
    if (needsBaseline) {
        base = baseUsageDetailValuesFromDate(fromDate, toDate, unitType);
    } else {
        if (!entryLiesInRange(fromDate, toDate, unitType)) {
            if (isResource) {
                if (ok)
                    *ok = false;
                return {};
            }
            return result;
        }
        if ((isResource && p->work() == 0.0) || (isAssignment && p->hasBudgetResource()))
            return result;
    }
    const VLUsageDetailValue r = periodRecord(fromDate, toDate, unitType);
    if (!base.hasValue && !recordHasValue(r)) {
        if (!isAssignment)
            return result;
        const bool beforeDelayedStart = p->delay() > 0 && p->start() >= toDate
            && VLTimephasedDataCalendar(p->calcCalendar(), p->durationEnumerated()).durationFor(fromDate, toDate) > 0;
        const bool emptyInRange = p->work() == 0.0 && p->start() >= fromDate && p->start() <= toDate;
        if (!beforeDelayedStart && !emptyInRange)
            return result;
    }
    if (!isTask)
        result.insert(VLUsageDetailOverallocated, r.overAllocated);

    const double prior = r.cumulativeWork - r.work;
    const bool taskWorks = p->work() > 0.0;
    const VLResourceKind type = isAssignment ? p->resourceType() : VLResourceKind::Work;
    const bool notCost = type != VLResourceKind::Cost;
    auto put = [&result](const QString &key, bool shown, const QVariant &value) {
        if (shown)
            result.insert(key, value);
    };
    auto work = [p](double value) { return QVariant(p->usageWorkString(value)); };
    for (const QString &detail : details) {
        if (detail == VLUsageDetailWork || detail == VLUsageDetailRegularWork || detail == VLUsageDetailOvertimeWork) {
            const double value = detail == VLUsageDetailWork ? r.work
                : detail == VLUsageDetailRegularWork         ? r.work - r.overtimeWork
                                                             : r.overtimeWork;
            put(detail, isTask ? taskWorks : (isResource || notCost), work(value));
        } else if (detail == VLUsageDetailActualWork) {
            const bool progress = r.actualWork > 0.0 || p->actualWork() > prior;
            put(detail,
                isTask           ? taskWorks && progress
                    : isResource ? r.actualWork > 0.0
                                 : progress && notCost,
                work(r.actualWork));
        } else if (detail == VLUsageDetailActualOvertimeWork) {
            const bool shown = isTask ? taskWorks && (r.actualOvertimeWork > 0.0 || p->actualWork() > prior)
                : isResource
                ? r.actualOvertimeWork > 0.0
                : type == VLResourceKind::Work
                    && (r.actualOvertimeWork > 0.0 || r.actualWork > 0.0 || p->actualWork() > prior);
            put(detail, shown, work(r.actualOvertimeWork));
        } else if (detail == VLUsageDetailBaseWork) {
            put(detail, isTask ? base.hasValue && taskWorks : isResource ? base.hasValue : notCost, work(base.work));
        } else if (detail == VLUsageDetailWorkVariance) {
            put(detail, base.hasValue && (isTask ? taskWorks : isResource || notCost), work(r.work - base.work));
        } else if (detail == VLUsageDetailPeakUnits) {
            put(detail, isAssignment && notCost,
                p->usageUnitsString(r.duration != 0 ? (r.work - r.overtimeWork) / double(r.duration) : 0.0));
        } else if (detail == VLUsageDetailCost) {
            result.insert(detail, r.cost);
        } else if (detail == VLUsageDetailActualCost) {
            const bool shown = isTask ? r.actualCost > 0.0 || (p->actualWork() > 0.0 && p->actualWork() >= prior)
                : isResource          ? p->actualWork() > 0.0 && p->actualWork() >= prior
                                      : r.actualCost > 0.0 || p->actualWork() > prior;
            put(detail, shown, r.actualCost);
        } else if (detail == VLUsageDetailCostVariance) {
            put(detail, base.hasValue, r.cost - base.cost);
        } else if (detail == VLUsageDetailBaseCost) {
            put(detail, base.hasValue, base.cost);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Editing

bool VLTimephasedData::isUsageDetailEditable(
    const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const
{
    Q_UNUSED(unitType);
    const VLTimephasedDataParent *p = m_parent;
    if (!p)
        return false;
    const bool isTask = isKind(p, VLTimephasedOwnerKind::Task);
    const bool isAssignment = isKind(p, VLTimephasedOwnerKind::Assignment);
    VLDateTime taskFinish = p->finish();
    VLDateTime earliest = p->start();
    if (isTask) {
        if (p->isUsageSummary())
            return false;
        if (detail != VLUsageDetailWork && detail != VLUsageDetailRegularWork && detail != VLUsageDetailActualWork)
            return false;
    } else if (isAssignment) {
        const VLTimephasedDataParent *task = p->usageTask();
        if (p->hasBudgetResource() || (task && task->isUsageSummary()))
            return false;
        static const QStringList material { VLUsageDetailWork, VLUsageDetailActualWork };
        static const QStringList work { VLUsageDetailWork, VLUsageDetailRegularWork, VLUsageDetailActualWork,
            VLUsageDetailActualOvertimeWork };
        static const QStringList cost { VLUsageDetailCost, VLUsageDetailActualCost };
        const VLResourceKind type = p->resourceType();
        const QStringList &allowed
            = type == VLResourceKind::Material ? material : type == VLResourceKind::Cost ? cost : work;
        if (!allowed.contains(detail))
            return false;
        earliest = p->taskStart();
        if (task)
            taskFinish = task->finish();
    } else {
        return false;
    }
    const VLTimephasedDataCalendar cal(p->calcCalendar(), p->durationEnumerated());
    const VLDateTime finish = cal.validFinish(toDate);
    if (cal.durationFor(fromDate, finish) == 0 || finish < earliest || taskFinish < fromDate)
        return false;
    if (isTask && !p->usageAssignments().isEmpty() && workAssignments(p).isEmpty())
        return false;
    return true;
}

bool VLTimephasedData::setUsageDetailWork(
    const QString &detail, double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType)
{
    VLTimephasedDataParent *p = m_parent;
    if (!p)
        return false;
    VLCalendar *calendar = p->calcCalendar();
    if (isKind(p, VLTimephasedOwnerKind::Task)) {
        if (detail == VLUsageDetailWork)
            setWork(work, fromDate, toDate, unitType, calendar);
        else if (detail == VLUsageDetailRegularWork)
            setRegularWork(work, fromDate, toDate, unitType, calendar);
        else if (detail == VLUsageDetailActualWork)
            setActualWork(work, fromDate, toDate, unitType, calendar);
        return true;
    }
    if (!isKind(p, VLTimephasedOwnerKind::Assignment))
        return false;

    if (p->resourceType() == VLResourceKind::Cost) {
        // A cost assignment keeps its cost in the work fields, at its units.
        if (detail == VLUsageDetailCost)
            setWork(work * p->units(), fromDate, toDate, unitType, calendar);
        else if (detail == VLUsageDetailActualCost)
            setActualWork(work * p->units(), fromDate, toDate, unitType, calendar);
        m_workContour = VLWorkContour::Custom;
        return true;
    }

    // The edits of each detail, in the order of the list.
    static const QStringList details { VLUsageDetailWork, VLUsageDetailRegularWork, VLUsageDetailActualWork,
        VLUsageDetailActualOvertimeWork };
    using OutsideEdit = bool (VLTimephasedData::*)(double, VLDateTime, VLDateTime, VLCalendar *);
    using RangeEdit = bool (VLTimephasedData::*)(double, VLDateTime, VLDateTime, qint32, VLCalendar *);
    static constexpr OutsideEdit inFront[] = { &VLTimephasedData::insertWork, &VLTimephasedData::insertRegularWork,
        &VLTimephasedData::insertActualWork, &VLTimephasedData::insertActualOvertimeWork };
    static constexpr OutsideEdit behind[] = { &VLTimephasedData::appendWork, &VLTimephasedData::appendRegularWork,
        &VLTimephasedData::appendActualWork, &VLTimephasedData::appendActualOvertimeWork };
    static constexpr RangeEdit within[] = { &VLTimephasedData::setWork, &VLTimephasedData::setRegularWork,
        &VLTimephasedData::setActualWork, &VLTimephasedData::setActualOvertimeWork };
    const qsizetype variant = details.indexOf(detail);
    if (variant >= 0) {
        const VLTimephasedDataCalendar cal(calendar, p->durationEnumerated());
        const VLDateTime s = cal.nextStart(fromDate);
        const VLDateTime f = cal.validFinish(toDate);
        switch (placementOfPeriod(s, f, p->start(), p->finish(), unitType)) {
        case PeriodPlacement::Before:
            if (work == 0.0)
                return false;
            (this->*inFront[variant])(work, fromDate, toDate, calendar);
            break;
        case PeriodPlacement::After:
            if (work == 0.0)
                return false;
            (this->*behind[variant])(work, fromDate, toDate, calendar);
            break;
        case PeriodPlacement::Within:
            (this->*within[variant])(work, fromDate, toDate, unitType, calendar);
            break;
        }
    }
    m_workContour = VLWorkContour::Custom;
    return true;
}
