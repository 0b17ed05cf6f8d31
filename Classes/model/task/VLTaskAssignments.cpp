// A task with assignments takes its dates, work, cost and progress from them:
// each assignment carries its own distribution of work over time, and the
// task is the roll-up. The progress figures and the fixed cost apply to every
// task, with or without assignments.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTimePhasedDataItem.h"
#include "VLTimephasedData.h"
#include "VLUsageDetailValue.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {


void dropEstimate(VLDurationFormat &durationFormat, bool &estimated)
{
    estimated = false;
    if (qint32(durationFormat) & 32)
        durationFormat = static_cast<VLDurationFormat>(qint32(durationFormat) & ~32);
}

// Total length of a set of ranges, a minute covered by several counted once.
qint64 unionLength(std::vector<std::pair<qint64, qint64>> ranges)
{
    std::sort(ranges.begin(), ranges.end());
    qint64 total = 0;
    qint64 from = 0, to = 0;
    bool open = false;
    for (const auto &[start, end] : ranges) {
        if (end <= start)
            continue;
        if (open && start <= to) {
            to = std::max(to, end);
            continue;
        }
        if (open)
            total += to - from;
        from = start;
        to = end;
        open = true;
    }
    if (open)
        total += to - from;
    return total;
}

// The user's splits of an assignment: items without work that were marked
// by hand. Splits that only fill the distribution's gaps are not the user's.
template<typename Visit> void forEachUserSplit(const VLAssignment &assignment, Visit visit)
{
    const auto *data = assignment.timephasedData();
    if (!data || data->splitDuration() <= 0)
        return;
    for (const VLTimePhasedDataItem &item : data->data()) {
        if (item.work() == 0.0 && item.modified)
            visit(item);
    }
}

// Budget resources count towards the budgets of the project summary alone.
bool countsForBudget(const VLAssignment &assignment, bool projectSummary)
{
    const VLResource *resource = assignment.resource();
    return projectSummary && resource && resource->budget();
}

// The span of dates a task takes from its assignments: the earliest start,
// the latest finish and the furthest date through which begun work is
// complete. Material counts for that last only where no work is assigned.
struct AssignmentDateSpan {
    VLDateTime start = lastDate;
    VLDateTime finish = nullDate;
    VLDateTime completeThrough = nullDate;

    void widen(const VLAssignment &assignment, bool hasWorkAssignments)
    {
        if (isDate(assignment.taskStart()))
            start = std::min(start, assignment.taskStart());
        if (isDate(assignment.finish()))
            finish = std::max(finish, assignment.finish());
        const bool countsProgress = assignment.resourceType() != VLResourceKind::Material || !hasWorkAssignments;
        if (assignment.actualWork() > 0.0 && isDate(assignment.completeThrough()) && countsProgress)
            completeThrough = std::max(completeThrough, assignment.completeThrough());
    }
};

} // namespace

bool VLTask::isProjectSummaryTask() const
{
    return m_summary && project() && project()->projectTask() == this;
}

void VLTask::calculateAllValuesFromAssignments(bool withSections)
{
    if (m_assignments.isEmpty())
        return;
    const VLDateTime oldStart = m_start;
    const VLDateTime oldFinish = m_finish;
    m_oldStart = m_start;
    m_oldFinish = m_finish;
    m_oldDuration = m_duration;
    m_rectsNeedRecalc = true;

    clearAssignmentTotals();
    m_assignmentActualDuration = 0;
    // Whether any assignment has work whose distribution can say what is
    // done; assignments of no work cannot, and leave the task's own actual
    // duration as it is.
    bool assignmentsCarryWork = false;
    m_costBudget = m_workBudget = 0.0;
    if (!m_summary) {
        m_cost = m_actualCost = m_overtimeCost = m_actualOvertimeCost = 0.0;
        m_work = m_actualWork = m_overtimeWork = m_actualOvertimeWork = 0;
    }
    m_splitDuration = 0;
    if (m_timephasedData)
        m_timephasedData->clearUsageDetailValues();

    m_workAssignmentsFinish = nullDate;
    m_actualStart = lastDate;
    AssignmentDateSpan span;
    std::vector<std::pair<qint64, qint64>> splitRanges;
    const bool projectSummary = isProjectSummaryTask();

    for (const auto &assignment : std::as_const(m_assignments)) {
        if (!assignment)
            continue;
        span.widen(*assignment, m_workAssignmentsCount > 0);
        if (isDate(assignment->actualStart()))
            m_actualStart = std::min(m_actualStart, assignment->actualStart());
        m_assignmentActualDuration += assignment->actualDuration();
        assignmentsCarryWork = assignmentsCarryWork || assignment->work() > 0.0;

        const bool budget = countsForBudget(*assignment, projectSummary);
        switch (assignment->resourceType()) {
        case VLResourceKind::Cost:
            m_cost += assignment->cost();
            m_actualCost += assignment->actualCost();
            if (budget)
                m_costBudget += assignment->costBudget();
            break;
        case VLResourceKind::Work:
            // The latest finish of the work assignments alone, whatever
            // their order among the material and cost ones.
            if (isDate(assignment->finish()))
                m_workAssignmentsFinish = std::max(m_workAssignmentsFinish, assignment->finish());
            addWorkAssignmentTotals(*assignment);
            if (m_summary) {
                if (budget)
                    m_workBudget += assignment->workBudget();
            } else {
                m_work = qint64(double(m_work) + assignment->work());
                m_actualWork = qint64(double(m_actualWork) + assignment->actualWork());
                m_overtimeWork = qint64(double(m_overtimeWork) + assignment->overtimeWork());
                m_actualOvertimeWork = qint64(double(m_actualOvertimeWork) + assignment->actualOvertimeWork());
                m_cost += assignment->cost();
                m_actualCost += assignment->actualCost();
                m_overtimeCost += assignment->overtimeCost();
                m_actualOvertimeCost += assignment->actualOvertimeCost();
            }
            break;
        default:
            m_cost += assignment->cost();
            m_actualCost += assignment->actualCost();
            break;
        }
        if (!m_summary) {
            forEachUserSplit(*assignment, [&](const VLTimePhasedDataItem &item) {
                const qint64 from = item.offset + assignment->delay();
                splitRanges.emplace_back(from, from + item.duration);
            });
        }
    }

    m_start = span.start;
    m_finish = span.finish;
    m_completeThrough = span.completeThrough;
    // Assignments without dates leave the task where it was rather than at
    // the ends of time.
    if (m_start == lastDate)
        m_start = oldStart;
    if (m_finish == nullDate)
        m_finish = std::max(oldFinish, m_start);

    const VLDateTime cd = m_constraintDate;
    if (isDate(cd)) {
        switch (m_constraintType) {
        case VLConstraintType::MustStartOn:
            m_start = cd;
            break;
        case VLConstraintType::MustFinishOn:
            m_finish = cd;
            break;
        case VLConstraintType::StartNoEarlierThan:
            if (m_start < cd)
                m_start = validateStartForDate(cd, true);
            break;
        case VLConstraintType::StartNoLaterThan:
            if (m_start > cd)
                m_start = cd;
            break;
        case VLConstraintType::FinishNoEarlierThan:
            if (m_finish < cd)
                m_finish = validateFinishForDate(cd, true);
            break;
        case VLConstraintType::FinishNoLaterThan:
            if (m_finish > cd)
                m_finish = cd;
            break;
        default:
            break;
        }
    }

    VLCalendar *calendar = m_calcCalendar.get();
    if (m_summary) {
        m_start = oldStart;
        m_finish = oldFinish;
        calculateDuration();
        if (m_completeThrough == nullDate)
            m_completeThrough = m_start;
        m_resume = m_timephasedData ? m_timephasedData->calculateNextStartDateForDate(m_completeThrough, calendar)
                                    : m_completeThrough;
        if (m_actualStart == lastDate)
            m_actualStart = nullDate;
        return;
    }

    if (m_workAssignmentsFinish == nullDate)
        m_workAssignmentsFinish = m_finish;
    calculateDuration();
    if (!splitRanges.empty()) {
        m_splitDuration = unionLength(splitRanges);
        m_duration = std::max<qint64>(m_duration - m_splitDuration, 0);
        m_splitDuration = 0;
    }
    if (m_timephasedData) {
        m_timephasedData->removeAllItems();
        for (const auto &assignment : std::as_const(m_assignments)) {
            if (!assignment)
                continue;
            forEachUserSplit(*assignment, [&](const VLTimePhasedDataItem &item) {
                m_timephasedData->addSplit(item.start, item.finish, calendar);
            });
        }
        if (m_type != VLTaskKind::FixedDuration) {
            m_splitDuration = m_timephasedData->splitDuration();
            calculateDuration();
        }
    }

    if (m_completeThrough == nullDate) {
        if (m_actualDuration < 1 || (assignmentsCarryWork && m_assignmentActualDuration < 1)) {
            m_completeThrough = m_start;
            m_actualDuration = 0;
        } else {
            _VLDateData done;
            initDateData(&done);
            done.start = m_start;
            done.duration = m_actualDuration;
            done.durationEnumerated = durationEnumerated() ? 1 : 0;
            if (calendar)
                calendar->calculateFinish(&done);
            else
                done.finish = m_start + m_actualDuration;
            m_completeThrough = done.finish;
        }
    } else if (m_timephasedData) {
        m_actualDuration = m_timephasedData->durationInMinutesFromDate(m_start, m_completeThrough, calendar);
    }
    m_resume = m_timephasedData ? m_timephasedData->calculateNextStartDateForDate(m_completeThrough, calendar)
                                : m_completeThrough;
    if (m_actualStart == lastDate)
        m_actualStart = nullDate;
    calculateProgress();
    calculateFixedCosts();
    if (withSections)
        rebuildSections();
}

void VLTask::calculateSummaryValuesFromAssignments()
{
    clearAssignmentTotals();
    AssignmentDateSpan span;
    const bool projectSummary = isProjectSummaryTask();
    for (const auto &assignment : std::as_const(m_assignments)) {
        if (!assignment)
            continue;
        span.widen(*assignment, m_workAssignmentsCount > 0);
        const VLResourceKind type = assignment->resourceType();
        const bool budget = countsForBudget(*assignment, projectSummary);
        if (type != VLResourceKind::Work) {
            m_assignmentsCost += assignment->cost();
            m_assignmentsActualCost += assignment->actualCost();
            if (type == VLResourceKind::Cost && budget)
                m_costBudget += assignment->costBudget();
            continue;
        }
        addWorkAssignmentTotals(*assignment);
        if (budget)
            m_workBudget += assignment->workBudget();
    }
    m_assignmentStart = span.start;
    m_assignmentFinish = span.finish;
    m_assignmentCompleteThrough = span.completeThrough;
}

void VLTask::clearAssignmentTotals()
{
    m_assignmentsUnits = 0.0;
    m_assignmentsWork = m_assignmentsActualWork = m_assignmentsOvertimeWork = m_assignmentsActualOvertimeWork = 0.0;
    m_assignmentsCost = m_assignmentsActualCost = m_assignmentsOvertimeCost = m_assignmentsActualOvertimeCost = 0.0;
}

void VLTask::addWorkAssignmentTotals(const VLAssignment &assignment)
{
    if (assignment.work() - assignment.overtimeWork() > 0.0)
        m_assignmentsUnits += assignment.units();
    m_assignmentsWork += assignment.work();
    m_assignmentsActualWork += assignment.actualWork();
    m_assignmentsOvertimeWork += assignment.overtimeWork();
    m_assignmentsActualOvertimeWork += assignment.actualOvertimeWork();
    m_assignmentsCost += assignment.cost();
    m_assignmentsActualCost += assignment.actualCost();
    m_assignmentsOvertimeCost += assignment.overtimeCost();
    m_assignmentsActualOvertimeCost += assignment.actualOvertimeCost();
}

void VLTask::calculateCostValuesFromAssignments()
{
    m_cost = m_actualCost = m_overtimeCost = m_actualOvertimeCost = 0.0;
    for (const auto &assignment : std::as_const(m_assignments)) {
        if (!assignment)
            continue;
        m_cost += assignment->cost();
        m_actualCost += assignment->actualCost();
        m_overtimeCost += assignment->overtimeCost();
        m_actualOvertimeCost += assignment->actualOvertimeCost();
    }
    calculateFixedCosts();
}

void VLTask::calculateFixedCosts()
{
    double accrued = 0.0;
    if (m_actualDuration >= 1) {
        switch (m_fixedCostAccrual) {
        case VLCostAccrual::End:
            accrued = m_percentComplete == 100 ? m_fixedCost : 0.0;
            break;
        case VLCostAccrual::Prorated:
            accrued = double(m_percentComplete) * m_fixedCost / 100.0;
            break;
        case VLCostAccrual::Start:
            accrued = m_fixedCost;
            break;
        default:
            break;
        }
    }
    m_actualCost += accrued;
    m_cost += m_fixedCost;
}

void VLTask::calculateProgress()
{
    if (m_summary) {
        double ratio = 0.0;
        if (m_summaryDuration > 0.0) {
            ratio = m_summaryActualDuration / m_summaryDuration;
        } else {
            const bool allDone = !m_childTasks.isEmpty()
                && std::all_of(m_childTasks.cbegin(), m_childTasks.cend(),
                    [](const VLTaskPtr &child) { return child->m_duration == 0 && child->m_percentComplete == 100; });
            ratio = allDone ? 1.0 : 0.0;
        }
        m_actualDuration = VLRoundHalfAway(double(m_duration) * ratio);
        m_percentComplete = std::clamp<qint64>(VLRoundHalfAway(ratio * 100.0), 0, 100);
    }
    if (m_duration < 1 || m_actualDuration < 1) {
        m_completeThrough = m_resume = m_start;
        m_actualFinish = nullDate;
        // A summary has started only while its tasks show progress: once that
        // is taken back (undo, progress cleared) the start must go with it.
        if (m_summary)
            m_actualStart = nullDate;
        if (m_duration > 0) {
            m_percentComplete = 0;
        } else if (m_percentComplete == 100) {
            m_actualStart = m_actualFinish = m_start;
            dropEstimate(m_durationFormat, m_estimated);
        }
    } else {
        m_actualStart = m_start;
        if (!m_summary) {
            m_percentComplete = std::clamp<qint64>(
                VLRoundHalfAway(double(m_actualDuration) / double(m_duration) * 100.0), 0, 100);
        }
        m_actualFinish = m_percentComplete == 100 ? m_finish : nullDate;
        calculateCompleteThrough();
        if (m_percentComplete == 100)
            dropEstimate(m_durationFormat, m_estimated);
    }
    if (m_work > 0 && m_actualWork > 0) {
        m_percentWorkComplete
            = std::clamp<qint64>(VLRoundHalfAway(double(m_actualWork) / double(m_work) * 100.0), 0, 100);
    } else if (m_milestone || m_duration <= 0 || (!m_assignments.isEmpty() && m_workAssignmentsCount == 0)) {
        m_percentWorkComplete = m_percentComplete;
    } else {
        m_percentWorkComplete = 0;
    }
}

void VLTask::calculateCompleteThrough()
{
    // The assignments set the complete-through date of a task they work on.
    if (!m_assignments.isEmpty() && !m_summary)
        return;
    m_completeThrough = m_resume = m_start;
    if (m_duration < 1 || m_actualDuration < 1) {
        if (m_percentComplete == 100)
            m_completeThrough = m_resume = m_finish;
        return;
    }
    if (m_actualDuration < m_duration && m_timephasedData) {
        m_completeThrough = m_timephasedData->calculateFinishForDuration(m_actualDuration, m_calcCalendar.get());
        m_resume = m_timephasedData->calculateNextStartDateForDate(m_completeThrough, m_calcCalendar.get());
        return;
    }
    m_completeThrough = m_resume = m_finish;
}

void VLTask::calculateActualDuration()
{
    m_actualDuration = 0;
    if (!m_summary && m_workAssignmentsCount > 0 && !m_ignoreResourceCalendar && m_assignmentsUnits > 0.0) {
        if (!isDate(m_start) || !isDate(m_completeThrough) || m_start >= m_completeThrough)
            return;
        const VLDateTime lastDay = m_completeThrough - m_completeThrough % 1440;
        for (VLDateTime day = m_start - m_start % 1440; day <= lastDay; day += 1440) {
            qint64 longest = 0;
            for (const auto &assignment : std::as_const(m_assignments)) {
                if (assignment && assignment->resourceType() == VLResourceKind::Work)
                    longest = std::max<qint64>(longest, qint64(assignment->durationForDate(day)));
            }
            m_actualDuration += longest;
        }
        return;
    }
    if (m_timephasedData && isDate(m_start) && isDate(m_completeThrough))
        m_actualDuration = m_timephasedData->durationInMinutesFromDate(m_start, m_completeThrough, m_calcCalendar.get());
}

void VLTask::calculateAllValuesAfterLoad()
{
    pinManualSchedule();
    if (m_constraintType == VLConstraintType::AsSoonAsPossible
        || m_constraintType == VLConstraintType::AsLateAsPossible)
        m_constraintDate = nullDate;
    updateWorkAssignmentsCount();
    // A task with assignments and a start gets its distribution made anew
    // from the values its assignments give it: following the new calendar
    // first would be work that nothing reads before it is thrown away.
    rebuildCalcCalendar(m_assignments.isEmpty() || m_summary || !isDate(m_start));
    if (!m_assignments.isEmpty()) {
        calculateAllValuesFromAssignments(false);
        return;
    }
    const bool finishedMilestone = m_duration == 0 && m_percentComplete == 100;
    if (m_actualWork > 0 && m_actualWork == m_work)
        m_actualDuration = m_duration;
    clearCalcValues();
    if (!m_summary && m_duration > 0) {
        calculateProgress();
        calculateFixedCosts();
    } else if (m_duration == 0) {
        if (finishedMilestone)
            m_percentComplete = 100;
        m_finish = m_completeThrough = m_start;
        m_actualDuration = m_splitDuration = 0;
        if (m_percentComplete == 100)
            m_actualStart = m_actualFinish = m_start;
        calculateFixedCosts();
    }
    if (!m_hadMppTimephasedWork && m_timephasedData)
        m_timephasedData->removeAllItems();
}

// ---------------------------------------------------------------------------
// Work of a period edited in a usage view

namespace {

enum class PeriodWork { Total, Regular, Actual };

} // namespace

static bool distributePeriodWork(VLTask &task, PeriodWork kind, double newWork, double oldWork, VLDateTime fromDate,
    VLDateTime toDate, qint32 unitType, double base);

bool VLTask::timephasedWorkDidChange(
    double newWork, double oldWork, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *)
{
    m_oldWork = m_work;
    const double base = m_work != 0 ? double(m_work) : newWork;
    return distributePeriodWork(*this, PeriodWork::Total, newWork, oldWork, fromDate, toDate, unitType, base);
}

bool VLTask::timephasedRegularWorkDidChange(
    double newWork, double oldWork, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *)
{
    m_oldWork = m_work;
    const double regular = double(m_work - m_overtimeWork);
    const double base = regular != 0.0 ? regular : newWork;
    return distributePeriodWork(*this, PeriodWork::Regular, newWork, oldWork, fromDate, toDate, unitType, base);
}

bool VLTask::timephasedActualWorkDidChange(
    double newWork, double oldWork, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *)
{
    m_oldWork = m_work;
    const double base = m_actualWork != 0 ? double(m_actualWork) : newWork;
    return distributePeriodWork(*this, PeriodWork::Actual, newWork, oldWork, fromDate, toDate, unitType, base);
}

static bool distributePeriodWork(VLTask &task, PeriodWork kind, double newWork, double oldWork, VLDateTime fromDate,
    VLDateTime toDate, qint32 unitType, double base)
{
    const VLDateTime oldFinish = task.finish();
    double remaining = newWork;
    qint64 changed = 0;
    QList<VLAssignment *> setAside;
    const VLAssignmentList assignments = task.assignments();
    for (const auto &assignment : assignments) {
        if (!assignment)
            continue;
        if (assignment->resourceType() != VLResourceKind::Work) {
            setAside.append(assignment.get());
            continue;
        }
        if (assignment->finish() <= fromDate || !assignment->timephasedData())
            continue;
        double share = 0.0;
        if (oldWork == 0.0) {
            share = base != 0.0 ? assignment->work() / base : 0.0;
        } else {
            const VLUsageDetailValue period
                = assignment->timephasedData()->usageDetailValuesFromDate(fromDate, toDate, unitType);
            share = period.work / oldWork;
        }
        const double amount = double(VLRoundHalfAway(share * newWork));
        const double value = std::min(amount, remaining);
        remaining = std::max(remaining - amount, 0.0);
        VLTimephasedData *data = assignment->timephasedData();
        VLCalendar *calendar = assignment->calcCalendar();
        const bool inside = assignment->start() < toDate;
        switch (kind) {
        case PeriodWork::Total:
            inside ? data->setWork(value, fromDate, toDate, unitType, calendar)
                   : data->insertWork(value, fromDate, toDate, calendar);
            break;
        case PeriodWork::Regular:
            inside ? data->setRegularWork(value, fromDate, toDate, unitType, calendar)
                   : data->insertRegularWork(value, fromDate, toDate, calendar);
            break;
        case PeriodWork::Actual:
            inside ? data->setActualWork(value, fromDate, toDate, unitType, calendar)
                   : data->insertActualWork(value, fromDate, toDate, calendar);
            break;
        }
        ++changed;
        assignment->timephasedDataDidChange(false);
    }
    task.calculateAllValuesFromAssignments();
    if (task.finish() != oldFinish) {
        for (VLAssignment *assignment : std::as_const(setAside))
            assignment->taskFinishDidChange();
        task.calculateAllValuesFromAssignments();
        ++changed;
    }
    return changed > 0;
}
