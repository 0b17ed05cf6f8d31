// The per-day usage buffer: day and range records computed from the
// intervals, the adding of records into tasks, resources and baselines (where
// over-allocation shows), the fixed cost and summary roll-up, the task's
// rebuild of its subtree and the lookups by date and by range.
#include "VLTimephasedData.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLSideBySide.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"
#include "VLTimephasedDataRange.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace
{

bool usageRecordHasValue(const VLUsageDetailValue &value)
{
    return value.work > 0.0 || value.duration != 0 || value.cost > 0.0;
}

// A record that adds nothing: every field of a day that is summed or kept
// is zero (the running total is derived and does not count).
bool isZeroRecord(const VLUsageDetailValue &value)
{
    return value.duration == 0 && value.maxWorkPerDay == 0.0 && value.work == 0.0 && value.overtimeWork == 0.0
        && value.actualWork == 0.0 && value.actualOvertimeWork == 0.0 && value.cost == 0.0
        && value.actualCost == 0.0 && !value.overAllocated;
}

qint64 workingMinutesOfDay(VLCalendar *calendar, VLDateTime dayStart)
{
    return calendar ? calendar->workingTimeInMinutesForDate(dayStart) : VLMinutesPerDay;
}

// The working-time questions about one day [dayStart, dayStart + 1440]:
// answered from the day's weekday (and the next day's for a span to
// midnight) as the calendar's arithmetic answers them, which a walk over
// many days asks for every day.
class UsageDayCalendar
{
public:
    UsageDayCalendar(const VLTimephasedDataCalendar &cal, VLDateTime dayStart)
        : m_cal(cal)
        , m_dayStart(dayStart)
        , m_day(cal.calendar() ? cal.calendar()->calendarWeekDayForDate(dayStart) : nullptr)
        , m_counts(cal.calendar() && !cal.elapsed() && isDate(dayStart) && dayStart == stripTime(dayStart))
    {
    }

    // As VLTimephasedDataCalendar::durationFor.
    qint64 durationFor(VLDateTime from, VLDateTime to) const
    {
        if (!m_counts || !isDate(from) || !isDate(to) || from < m_dayStart || to > m_dayStart + VLMinutesPerDay)
            return m_cal.durationFor(from, to);
        if (to <= from)
            return 0;
        const qint64 fromTime = from - m_dayStart;
        if (to < m_dayStart + VLMinutesPerDay)
            return std::max<qint64>(m_day ? m_day->workingTimeFromTime(fromTime, to - m_dayStart) : 0, 0);
        // To midnight: the rest of the day and the next day's minutes before 00:00.
        if (!m_nextLooked) {
            m_next = m_cal.calendar()->calendarWeekDayForDate(m_dayStart + VLMinutesPerDay);
            m_nextLooked = true;
        }
        const qint64 minutes
            = (m_day ? m_day->workingTimeSinceTime(fromTime) : 0) + (m_next ? m_next->workingTimeUntilTime(0) : 0);
        return std::max<qint64>(minutes, 0);
    }

    // As workingMinutesOfDay.
    qint64 workingMinutes() const
    {
        if (!m_cal.calendar())
            return VLMinutesPerDay;
        return m_day ? m_day->workingTime() : 0;
    }

private:
    const VLTimephasedDataCalendar &m_cal;
    VLDateTime m_dayStart;
    const VLCalendarWeekday *m_day;
    // Whether the day's own weekdays answer: working time counted on a
    // calendar, the day starting at midnight.
    bool m_counts;
    mutable const VLCalendarWeekday *m_next = nullptr;
    mutable bool m_nextLooked = false;
};

struct UsageTarget {
    VLTimephasedDataParent *owner;
    VLResourceKind resourceType;
};

// The owners a record is handed on to: the task and the resource of an
// assignment at most, so they stay on the stack.
class UsageTargets
{
public:
    void push_back(const UsageTarget &target) { m_targets[m_count++] = target; }
    const UsageTarget *begin() const { return m_targets; }
    const UsageTarget *end() const { return m_targets + m_count; }

private:
    UsageTarget m_targets[2] {};
    int m_count = 0;
};

} // namespace

qint64 VLTimephasedData::usageDetailDayCount(VLDateTime start, VLDateTime finish)
{
    if (start == nullDate || finish == nullDate || start == lastDate || finish == lastDate || start > finish)
        return 0;
    // Dates read from a file can lie anywhere in the 64-bit range: their
    // difference must neither overflow nor size a buffer of millions of days.
    qint64 span = 0;
    if (__builtin_sub_overflow(stripTime(finish), stripTime(start), &span) || span < 0)
        return 0;
    const qint64 count = span / VLMinutesPerDay + 1;
    return count > VLMaximumUsageDetailDays ? 0 : count;
}

qsizetype VLTimephasedData::usageDayIndex(VLDateTime date) const
{
    if (storedUsageDays().empty() || date == nullDate || date == lastDate || m_start == nullDate)
        return -1;
    const VLDateTime first = stripTime(m_start);
    qint64 offset = 0;
    if (date < first || __builtin_sub_overflow(date, first, &offset))
        return -1;
    const qint64 index = offset / VLMinutesPerDay;
    return index < storedUsageDays().size() ? qsizetype(index) : -1;
}

void VLTimephasedData::calcWorkAndDuration(VLUsageDetailValue *value, VLDateTime dayStart, VLCalendar *calendar) const
{
    if (!value || m_finish <= dayStart || m_start >= dayStart + VLMinutesPerDay)
        return;
    VLUsageDetailValue &r = *value;
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    const UsageDayCalendar day(cal, dayStart);
    const VLDateTime from = std::max(m_start, dayStart);
    const VLDateTime to = std::min(dayStart + VLMinutesPerDay, m_finish);
    r.duration = day.durationFor(from, to);
    r.overAllocated = false;
    r.work = 0.0;
    r.overtimeWork = 0.0;
    r.actualWork = 0.0;
    r.actualOvertimeWork = 0.0;
    r.maxWorkPerDay = double(day.workingMinutes());

    if (!m_data.isEmpty()) {
        const VLDateTime completeThrough = m_completeThrough;
        double regular = 0.0;
        for (const VLTimePhasedDataItem &item : itemsTouching(m_data, from, to)) {
            const VLDateTime overlapStart = std::max(item.start, from);
            const VLDateTime overlapFinish = std::min(item.finish, to);
            // An interval covering the whole day has the day's duration.
            const qint64 d
                = overlapStart == from && overlapFinish == to ? r.duration : day.durationFor(overlapStart, overlapFinish);
            double overtimeShare = rate(item.overtimeWork, item.duration) * double(d);
            double regularShare = rate(item.regularWork, item.duration) * double(d);
            // Only an interval without duration of its own puts its whole work
            // on the start day; one that merely starts outside working time
            // gets its work by rate on its working days, once.
            if (d == 0 && overlapStart == m_start && item.duration == 0) {
                overtimeShare = item.overtimeWork;
                regularShare = item.regularWork;
            }
            r.overtimeWork += overtimeShare;
            regular += regularShare;
            r.work = r.overtimeWork + regular;
            r.cumulativeWork += overtimeShare + regularShare;
            addActualWorkOfItem(item, from, to, cal, false, &r.actualWork, &r.actualOvertimeWork);
        }
        if (m_actualWork > 0.0 && from < completeThrough && to <= completeThrough) {
            r.actualWork = r.work;
            r.actualOvertimeWork = r.overtimeWork;
        }
    } else if (m_parent) {
        if (m_parent->resourceType() != VLResourceKind::Material) {
            const double d = double(day.durationFor(from, to));
            const double peak = m_parent->peakUnits();
            r.overtimeWork = m_remainingOvertimeRatio * peak * d;
            r.work = r.overtimeWork + peak * d;
            r.duration = qint64(d);
            r.cumulativeWork += r.work;
        } else {
            const qint64 minutes = qint64(m_parent->maxWorkInMinutesForDate(dayStart));
            r.duration = minutes;
            r.work = m_parent->calcUnits() * double(minutes);
            r.cumulativeWork += r.work;
        }
    }
    if (r.work > r.maxWorkPerDay)
        r.maxWorkPerDay = r.work;
}

void VLTimephasedData::calcWorkAndDuration(
    VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const
{
    if (!value || fromDate > toDate || m_finish < fromDate || m_start > toDate)
        return;
    // A range that only touches the data holds nothing of it, unless the data
    // has no duration and lies exactly there.
    if ((m_finish == fromDate || m_start == toDate) && m_duration != 0)
        return;
    VLUsageDetailValue &r = *value;
    const VLTimephasedDataCalendar cal = calendarContext(calendar);
    r.overAllocated = false;
    r.duration = 0;
    r.work = 0.0;
    r.overtimeWork = 0.0;
    r.actualWork = 0.0;
    r.actualOvertimeWork = 0.0;
    r.cumulativeWork = 0.0;
    r.maxWorkPerDay = double(workingMinutesOfDay(calendar, stripTime(fromDate)));
    if (m_start < fromDate)
        r.cumulativeWork = workingTimeInMinutesFromDate(m_start, fromDate, calendar);

    const VLDateTime from = std::max(fromDate, m_start);
    const VLDateTime to = std::min(toDate, m_finish);
    if (!m_data.isEmpty()) {
        // Every interval that overlaps the range counts, also those lying
        // wholly inside it; an interval without duration counts in the range
        // that holds its date (at the very end only in the one that ends with
        // the data), so adjacent ranges never both take it.
        for (const VLTimePhasedDataItem &item : itemsTouching(m_data, from, to)) {
            if (item.duration == 0) {
                const bool inside = (item.start >= from && item.start < to) || (from == to && item.start == from)
                    || (item.start == to && to == m_finish);
                if (inside && item.work() > 0.0) {
                    r.work += item.work();
                    r.overtimeWork += item.overtimeWork;
                    if (item.actualWork > 0.0) {
                        r.actualWork += item.actualWork;
                        r.actualOvertimeWork += item.actualOvertimeWork;
                    }
                }
                continue;
            }
            if (item.start >= to)
                break;
            const qint64 d = cal.durationFor(std::max(item.start, from), std::min(item.finish, to));
            const double share = double(d) / double(item.duration);
            r.work += share * item.work();
            r.overtimeWork += share * item.overtimeWork;
            if (item.actualWork > 0.0) {
                r.actualWork += share * item.actualWork;
                r.actualOvertimeWork += share * item.actualOvertimeWork;
            }
            r.duration += d;
        }
    } else if (m_parent) {
        if (m_parent->resourceType() != VLResourceKind::Material) {
            const qint64 d = cal.durationFor(from, to);
            r.work = m_parent->calcUnits() * double(d);
            r.duration += d;
        } else {
            // Material follows the days of its task.
            VLTimephasedDataParent *task = m_parent->usageTask();
            VLTimephasedData *taskData = task ? task->timephasedData() : nullptr;
            const qint64 d
                = taskData ? taskData->assignmentDurationFromDate(fromDate, toDate) : cal.durationFor(from, to);
            r.duration = d;
            r.work = m_parent->calcUnits() * double(d);
        }
    }
    r.maxWorkPerDay = std::max(r.maxWorkPerDay, r.work);
    r.cumulativeWork += r.work;
}

// The running work and overtime per day of a resource, as the resource's
// day records would sum them, without the records. The adds come grouped by
// resource (each resource's in the order of the rebuild), so one day list
// serves every resource in turn: a list per resource would take the plan's
// whole span for each of thousands of resources.
struct VLOverAllocationSums {
    struct Day {
        double work = 0.0;
        double overtimeWork = 0.0;
    };
    VLTimephasedData *resource = nullptr;
    std::vector<Day> days;

    // The index in the resource's days of the first of consecutive days
    // (negative when it lies before them); none when the resource has no
    // days or the dates lie too far apart.
    static std::optional<qint64> firstDayIndex(const VLTimephasedData *resourceData, VLDateTime firstDay)
    {
        if (resourceData->storedUsageDays().empty() || firstDay == nullDate || firstDay == lastDate
            || resourceData->m_start == nullDate)
            return std::nullopt;
        qint64 offset = 0;
        if (__builtin_sub_overflow(firstDay, stripTime(resourceData->m_start), &offset))
            return std::nullopt;
        return offset / VLMinutesPerDay;
    }

    // What VLTimephasedData::addUsageDetailValue does with a work record in a
    // resource's day, less the record; index as usageDayIndex() gives it for
    // the day, -1 outside the days.
    void addWork(VLTimephasedData *resourceData, const VLUsageDetailValue &value, qint64 index)
    {
        if (index < 0 || index >= resourceData->storedUsageDays().size())
            return;
        if (resourceData != resource) {
            resource = resourceData;
            days.assign(size_t(resourceData->storedUsageDays().size()), Day {});
        }
        Day &t = days[size_t(index)];
        t.work += value.work;
        t.overtimeWork += value.overtimeWork;
        double units = t.work;
        if (value.maxWorkPerDay > 0.0) {
            units = (t.work - t.overtimeWork) / value.maxWorkPerDay;
            resourceData->m_peakUnits = std::max(resourceData->m_peakUnits, units);
        }
        VLTimephasedDataParent *owner = resourceData->m_parent;
        if (owner && owner->timephasedOwnerKind() == VLTimephasedOwnerKind::Resource && units > owner->maxUnits())
            owner->setOverAllocated(true);
    }
};

void VLTimephasedData::updateUsageDetailValuesWithStart(
    VLDateTime start, VLDateTime finish, VLCalendar *calendar, VLOverAllocationSums *sums)
{
    if (start == nullDate || finish == nullDate || finish < start)
        return;
    clearUsageDetailValues();
    m_start = start;
    m_finish = finish;

    VLTimephasedDataParent *p = m_parent;
    if (p) {
        m_actualRegularWork = p->actualWork() - p->actualOvertimeWork();
        m_remainingRegularWork = p->remainingWork() - p->remainingOvertimeWork();
        m_actualOvertimeRatio = m_actualRegularWork > 0.0 ? p->actualOvertimeWork() / m_actualRegularWork : 0.0;
        m_remainingOvertimeRatio
            = m_remainingRegularWork > 0.0 ? p->remainingOvertimeWork() / m_remainingRegularWork : 0.0;
        m_overtimeWorkRatio = p->work() > 0.0 ? p->overtimeWork() / p->work() : 0.0;
    }

    const VLTimephasedOwnerKind kind = p ? p->timephasedOwnerKind() : VLTimephasedOwnerKind::Resource;
    const bool isAssignment = p && kind == VLTimephasedOwnerKind::Assignment;
    UsageTargets targets;
    if (isAssignment) {
        const VLResourceKind type = p->resourceType();
        if (VLTimephasedDataParent *task = p->usageTask())
            targets.push_back({ task, type });
        if (VLTimephasedDataParent *resource = p->usageResource())
            targets.push_back({ resource, type });
        p->setOverAllocated(false);
    } else if (p && kind == VLTimephasedOwnerKind::Baseline) {
        targets.push_back({ p, VLResourceKind::Work });
    } else if (p && kind == VLTimephasedOwnerKind::Task) {
        if (VLTimephasedDataParent *summary = p->usageSummaryTask())
            targets.push_back({ summary, VLResourceKind::Work });
    }
    // Adding a zero record into a task changes nothing, so days without
    // anything (weekends, splits) neither take memory in the task nor are
    // handed on. A resource's over-allocation test runs on every add.
    bool targetsAreTasks = true;
    for (const UsageTarget &target : targets)
        targetsAreTasks = targetsAreTasks && target.owner->timephasedOwnerKind() != VLTimephasedOwnerKind::Resource;
    const bool withCosts = p && kind != VLTimephasedOwnerKind::Resource && !sums;
    const bool taskWithoutWork = p && kind == VLTimephasedOwnerKind::Task && p->work() <= 0.0;
    const bool checksAllocation = isAssignment && p->resourceType() == VLResourceKind::Work;
    const double maxUnits = checksAllocation ? p->maxUnits() : 0.0;
    const VLTimephasedDataCalendar cal = calendarContext(calendar);

    VLTimephasedData *resourceSums = nullptr;
    qint64 count = 0;
    if (sums) {
        count = usageDetailDayCount(m_start, m_finish);
        for (const UsageTarget &target : targets) {
            if (target.resourceType == VLResourceKind::Work
                && target.owner->timephasedOwnerKind() == VLTimephasedOwnerKind::Resource)
                resourceSums = target.owner->timephasedData();
        }
    } else {
        initUsageDetailValues();
        count = storedUsageDays().size();
    }
    const VLDateTime firstDay = stripTime(start);
    // The days are consecutive: the resource's day of each follows from the first.
    const std::optional<qint64> resourceFirstIndex
        = resourceSums ? VLOverAllocationSums::firstDayIndex(resourceSums, firstDay) : std::nullopt;
    double cumulative = 0.0;
    for (qint64 i = 0; i < count; ++i) {
        const VLDateTime day = firstDay + i * VLMinutesPerDay;
        VLUsageDetailValue r;
        r.cumulativeWork = cumulative;
        if (taskWithoutWork)
            r.duration = cal.durationFor(std::max(day, start), std::min(day + VLMinutesPerDay, finish));
        else
            calcWorkAndDuration(&r, day, calendar);
        r.cost = 0.0;
        r.actualCost = 0.0;
        if (withCosts)
            p->calculateCosts(&r, day, day + VLMinutesPerDay);
        cumulative = r.cumulativeWork;
        const bool isZero = isZeroRecord(r);
        if (sums) {
            if (resourceFirstIndex)
                sums->addWork(resourceSums, r, *resourceFirstIndex + i);
        } else if (!isZero || !targetsAreTasks) {
            for (const UsageTarget &target : targets)
                target.owner->addUsageDetailValue(r, day, target.resourceType);
        }
        if (checksAllocation) {
            r.overAllocated = std::floor(r.work - r.overtimeWork) > maxUnits * double(r.duration);
            if (r.overAllocated)
                p->setOverAllocated(true);
        }
        if (!isZero && !sums)
            writableUsageDays().day(i) = r;
    }
}

bool VLTimephasedData::updateOverAllocationWithoutRecords()
{
    if (!m_parent || m_parent->timephasedOwnerKind() != VLTimephasedOwnerKind::Task)
        return false;
    // The tasks in the order of updateTaskUsageDetailValues: a task before
    // its children, which come only under a summary that is not null.
    // Each task's assignments in the order of the rebuild, then grouped by
    // resource keeping that order within a resource (the sums of a day add
    // up in the same order, the over-allocation and peak units come out the
    // same).
    struct Pending {
        VLTimephasedDataParent *assignment;
        const VLTimephasedDataParent *resource;
    };
    std::vector<Pending> assignments;
    std::vector<VLTimephasedDataParent *> order;
    std::vector<VLTimephasedDataParent *> pending { m_parent };
    while (!pending.empty()) {
        VLTimephasedDataParent *task = pending.back();
        pending.pop_back();
        if (!task->timephasedData())
            continue;
        order.push_back(task);
        if (task->isUsageNull())
            continue;
        // The task's assignments are taken once: the sums below go through
        // them in this order.
        for (VLTimephasedDataParent *assignment : task->usageAssignments()) {
            if (assignment && assignment->resourceType() == VLResourceKind::Material)
                return false;
            if (assignment && assignment->timephasedData())
                assignments.push_back({ assignment, assignment->usageResource() });
        }
        if (!task->isUsageSummary())
            continue;
        const VLUsageOwnerList children = task->usageChildTasks();
        for (qsizetype i = children.size() - 1; i >= 0; --i) {
            VLTimephasedDataParent *child = children.at(i);
            if (child && child->timephasedOwnerKind() == VLTimephasedOwnerKind::Task)
                pending.push_back(child);
        }
    }
    for (VLTimephasedDataParent *task : order) {
        VLTimephasedData *data = task->timephasedData();
        // The span a rebuild would give the records; the records themselves
        // wait for the rebuild.
        data->m_start = task->start();
        data->m_finish = task->finish();
        data->clearUsageDetailValues();
    }
    std::stable_sort(assignments.begin(), assignments.end(),
        [](const Pending &a, const Pending &b) { return std::less<>()(a.resource, b.resource); });
    const auto sumAssignment = [](const Pending &pending, VLOverAllocationSums &sums) {
        VLTimephasedDataParent *assignment = pending.assignment;
        VLTimephasedData *assignmentData = assignment->timephasedData();
        // As VLAssignment::updateUsageDetailValues.
        if (usageDetailDayCount(assignment->start(), assignment->finish()) <= 0) {
            assignmentData->clearUsageDetailValues();
            return;
        }
        assignmentData->updateUsageDetailValuesWithStart(
            assignment->start(), assignment->finish(), assignment->calcCalendar(), &sums);
    };

    // Each resource's assignments form a run. What a run writes is its own
    // (its assignments' data and flags, its resource's peak and flag); what
    // it shares with other runs is the calculation calendars, which it only
    // asks. The runs are summed side by side on a large plan; within a run
    // the order is the one above, so every sum comes out as it would one
    // after another.
    struct Run {
        size_t begin;
        size_t end;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < assignments.size(); ++i) {
        if (runs.empty() || assignments[runs.back().begin].resource != assignments[i].resource)
            runs.push_back({ i, i + 1 });
        else
            runs.back().end = i + 1;
    }
    const size_t threads = runs.size() < 2 ? 1 : VLSideBySideThreadsFor(assignments.size());
    if (threads <= 1) {
        VLOverAllocationSums sums;
        for (const Pending &pending : assignments)
            sumAssignment(pending, sums);
        return true;
    }
    // Each resource's run is a job of its own (calendars keep their day
    // look-ups apart per thread), the longest first so that the last to
    // start are short.
    std::vector<size_t> byLength(runs.size());
    for (size_t r = 0; r < byLength.size(); ++r)
        byLength[r] = r;
    std::stable_sort(byLength.begin(), byLength.end(), [&runs](size_t a, size_t b) {
        return runs[a].end - runs[a].begin > runs[b].end - runs[b].begin;
    });
    VLRunSideBySide(threads, byLength.size(), [&](size_t job) {
        VLOverAllocationSums sums;
        const Run &run = runs[byLength[job]];
        for (size_t i = run.begin; i < run.end; ++i)
            sumAssignment(assignments[i], sums);
    });
    return true;
}

void VLTimephasedData::addUsageDetailValue(
    const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType)
{
    const qsizetype index = usageDayIndex(date);
    if (index < 0)
        return;
    // A zero record adds nothing to a day of a task or baseline: the day
    // need not take memory for it.
    if (isZeroRecord(value) && !(m_parent && m_parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Resource)) {
        if (!storedUsageDays().storedDay(index))
            return;
    }
    VLUsageDetailValue &t = writableUsageDays().day(index);
    t.duration += value.duration;
    if (resourceType == VLResourceKind::Work) {
        t.maxWorkPerDay = std::max(t.maxWorkPerDay, value.work);
        t.work += value.work;
        t.overtimeWork += value.overtimeWork;
        t.actualWork += value.actualWork;
        t.actualOvertimeWork += value.actualOvertimeWork;
        double units = t.work;
        if (value.maxWorkPerDay > 0.0) {
            units = (t.work - t.overtimeWork) / value.maxWorkPerDay;
            m_peakUnits = std::max(m_peakUnits, units);
        }
        if (m_parent && m_parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Resource) {
            t.overAllocated = units > m_parent->maxUnits();
            if (t.overAllocated)
                m_parent->setOverAllocated(true);
        }
    }
    t.cost += value.cost;
    t.actualCost += value.actualCost;
}

void VLTimephasedData::calculateTaskFixedCostUsageDetailValuesAndUpdateSummary()
{
    if (!m_parent || m_parent->timephasedOwnerKind() != VLTimephasedOwnerKind::Task)
        return;
    VLTimephasedDataParent *summary = m_parent->usageSummaryTask();
    const bool withFixedCost = m_parent->fixedCost() != 0.0;
    const VLDateTime firstDay = stripTime(m_start);
    if (!withFixedCost) {
        // Days never written are zero records, which add nothing to a task.
        if (summary) {
            storedUsageDays().forEachStoredDay([&](qint64 i, const VLUsageDetailValue &day) {
                summary->addUsageDetailValue(day, firstDay + i * VLMinutesPerDay, VLResourceKind::Work);
            });
        }
        return;
    }
    const qint64 count = storedUsageDays().size();
    for (qint64 i = 0; i < count; ++i) {
        const VLDateTime day = firstDay + i * VLMinutesPerDay;
        const VLUsageDetailValue *stored = storedUsageDays().storedDay(i);
        VLUsageDetailValue record = stored ? *stored : VLUsageDetailValue();
        m_parent->calculateFixedCosts(&record, day, day + VLMinutesPerDay);
        if (!stored && isZeroRecord(record))
            continue;
        writableUsageDays().day(i) = record;
        if (summary)
            summary->addUsageDetailValue(record, day, VLResourceKind::Work);
    }
}

VLUsageDetailValue VLTimephasedData::usageDetailValueForDate(VLDateTime date) const
{
    prepareUsageDays();
    const qsizetype index = usageDayIndex(date);
    if (index < 0)
        return VLUsageDetailValue();
    VLUsageDetailValue result = storedUsageDays().value(index);
    result.hasValue = usageRecordHasValue(result);
    return result;
}

VLUsageDetailValue VLTimephasedData::usageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const
{
    VLUsageDetailValue result;
    if (m_finish < fromDate || m_start > toDate)
        return result;
    calcWorkAndDuration(&result, fromDate, toDate, m_parent ? m_parent->calcCalendar() : nullptr);
    if (result.work > 0.0 && m_parent)
        m_parent->calculateCosts(&result, fromDate, toDate);
    result.hasValue = usageRecordHasValue(result);
    if (result.hasValue && m_parent && m_parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Assignment
        && m_parent->resourceType() == VLResourceKind::Work)
        result.overAllocated
            = std::floor(result.work - result.overtimeWork) > m_parent->maxUnits() * double(result.duration);
    return result;
}

void VLTimephasedData::updateTaskUsageDetailValues()
{
    // Each child of a summary is rebuilt, adding its days into the summary,
    // before the summary passes its own days on. Outlines may be thousands of
    // levels deep, so the summaries under way are kept on a list of their own
    // instead of the call stack.
    struct Summary {
        VLTimephasedData *data;
        VLUsageOwnerList children;
        qsizetype next;
    };
    std::vector<Summary> summaries;
    const auto begin = [&summaries](VLTimephasedData *data) {
        if (data->beginTaskUsageDetailValues())
            summaries.push_back({ data, data->m_parent->usageChildTasks(), 0 });
    };
    begin(this);
    while (!summaries.empty()) {
        Summary &summary = summaries.back();
        if (summary.next >= summary.children.size()) {
            VLTimephasedData *finished = summary.data;
            summaries.pop_back();
            finished->calculateTaskFixedCostUsageDetailValuesAndUpdateSummary();
            continue;
        }
        VLTimephasedDataParent *child = summary.children.at(summary.next++);
        if (!child)
            continue;
        VLTimephasedData *childData = child->timephasedData();
        if (childData && child->timephasedOwnerKind() == VLTimephasedOwnerKind::Task)
            begin(childData);
        else
            child->updateUsageDetailValues();
    }
}

bool VLTimephasedData::beginTaskUsageDetailValues()
{
    if (!m_parent || m_parent->timephasedOwnerKind() != VLTimephasedOwnerKind::Task)
        return false;
    VLTimephasedDataParent *task = m_parent;
    m_start = task->start();
    m_finish = task->finish();
    if (task->isUsageNull()) {
        clearUsageDetailValues();
        return false;
    }
    initUsageDetailValues();
    const VLUsageOwnerList assignments = task->usageAssignments();
    // Work and cost assignments first: material follows the task's days,
    // which the work assignments have just filled in.
    for (VLTimephasedDataParent *assignment : assignments) {
        if (assignment && assignment->resourceType() != VLResourceKind::Material)
            assignment->updateUsageDetailValues();
    }
    for (VLTimephasedDataParent *assignment : assignments) {
        if (assignment && assignment->resourceType() == VLResourceKind::Material)
            assignment->updateUsageDetailValues();
    }
    // The children's days are a summary's; its own intervals would count
    // them twice.
    if (task->isUsageSummary())
        return true;
    if (assignments.isEmpty()) {
        updateUsageDetailValuesWithStart(task->start(), task->finish(), task->calcCalendar());
        return false;
    }
    calculateTaskFixedCostUsageDetailValuesAndUpdateSummary();
    return false;
}

namespace
{

bool hasWorkAssignment(const VLTimephasedDataParent *task)
{
    for (const VLTimephasedDataParent *assignment : task->usageAssignments()) {
        if (assignment && assignment->resourceType() == VLResourceKind::Work)
            return true;
    }
    return false;
}

} // namespace

qint64 VLTimephasedData::taskDurationInMinutesForDate(VLDateTime dayStart) const
{
    prepareUsageDays();
    if (m_parent && !storedUsageDays().empty() && hasWorkAssignment(m_parent))
        return usageDetailValueForDate(dayStart).duration;
    return durationInMinutesFromDate(
        dayStart, dayStart + VLMinutesPerDay, m_parent ? m_parent->calcCalendar() : nullptr);
}

double VLTimephasedData::taskMaxWorkInMinutesForDate(VLDateTime dayStart) const
{
    prepareUsageDays();
    if (m_parent && !storedUsageDays().empty() && hasWorkAssignment(m_parent))
        return usageDetailValueForDate(dayStart).maxWorkPerDay;
    return workingTimeInMinutesFromDate(
        dayStart, dayStart + VLMinutesPerDay, m_parent ? m_parent->calcCalendar() : nullptr);
}
