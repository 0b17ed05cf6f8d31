// The task as the owner of its timephased data: the values the distribution
// reads from it, and the task's cost, fixed cost and progress per period.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLPlanServices.h"
#include "VLTimephasedData.h"

#include <algorithm>
#include <cmath>

namespace {

double roundToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

void VLTask::timephasedStartDidChange(VLDateTime)
{
    // The task takes its dates back from the distribution itself
    // (timephasedDataDidChange); nothing to do on this notice.
}

void VLTask::timephasedFinishDidChange(VLDateTime)
{
}

quint64 VLTask::durationInMinutesForDate(VLDateTime date)
{
    return m_timephasedData ? quint64(std::max<qint64>(m_timephasedData->taskDurationInMinutesForDate(date), 0)) : 0;
}

double VLTask::maxWorkInMinutesForDate(VLDateTime date)
{
    return m_timephasedData ? m_timephasedData->taskMaxWorkInMinutesForDate(date) : 0.0;
}

void VLTask::clearUsageDetailValues()
{
    if (m_timephasedData)
        m_timephasedData->clearUsageDetailValues();
}

void VLTask::initUsageDetailValues()
{
    if (!m_timephasedData)
        return;
    m_timephasedData->setStart(m_start);
    m_timephasedData->setFinish(m_finish);
    m_timephasedData->initUsageDetailValues();
}

void VLTask::updateUsageDetailValues()
{
    if (m_timephasedData)
        m_timephasedData->updateTaskUsageDetailValues();
}

void VLTask::prepareUsageDetailValues() const
{
    if (m_project)
        m_project->ensureUsageDetailValues();
}

void VLTask::addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType)
{
    // Only work records bring work: material and cost assignments add their
    // durations and costs.
    if (m_timephasedData)
        m_timephasedData->addUsageDetailValue(value, date, resourceType);
}

namespace {

// The owners of a list of entries, as the usage buffer walks them.
template <typename List> VLUsageOwnerList usageOwners(const List &entries)
{
    VLUsageOwnerList result;
    result.reserve(entries.size());
    for (const auto &entry : entries) {
        if (entry)
            result.append(entry.get());
    }
    return result;
}

} // namespace

VLUsageOwnerList VLTask::usageAssignments() const
{
    return usageOwners(m_assignments);
}

VLUsageOwnerList VLTask::usageChildTasks() const
{
    return usageOwners(m_childTasks);
}

VLTimephasedDataParent *VLTask::usageCurrentBaseline() const
{
    return savedCurrentBaseline();
}

qint64 VLTask::remainingDuration() const
{
    return std::max<qint64>(m_duration - m_actualDuration, 0);
}

double VLTask::remainingWork() const
{
    return std::max(double(m_work - m_actualWork), 0.0);
}

double VLTask::remainingOvertimeWork() const
{
    return std::max(double(m_overtimeWork - m_actualOvertimeWork), 0.0);
}

double VLTask::units() const
{
    // A task without work is laid out as one unit over its duration, and so
    // is a milestone that carries work: there is no duration to divide by.
    if (m_work <= 0 || m_duration <= 0)
        return 1.0;
    return double(m_work) / double(m_duration);
}

double VLTask::overtimeWorkRatio() const
{
    const double regular = double(m_work - m_overtimeWork);
    return regular > 0.0 && m_overtimeWork > 0 ? double(m_overtimeWork) / regular : 0.0;
}

namespace {

// The three accrual rules, shared by the task's cost and its fixed cost.
void accrueCost(const VLTask &task, double amount, double actualAmount, VLDateTime from, VLDateTime to,
    VLCalendar *calendar, double *cost, double *actualCost)
{
    *cost = *actualCost = 0.0;
    switch (task.fixedCostAccrual()) {
    case VLCostAccrual::End:
        if (to >= task.finish()) {
            *cost = amount;
            *actualCost = task.percentComplete() == 100 ? actualAmount : 0.0;
        }
        break;
    case VLCostAccrual::Prorated: {
        const qint64 total = task.duration() + task.splitDuration();
        if (total <= 0) {
            *cost = amount;
            *actualCost = task.percentComplete() >= 1 ? double(task.percentComplete()) * amount / 100.0 : 0.0;
            break;
        }
        qint64 periodDuration = 0;
        if (task.timephasedData())
            periodDuration = task.timephasedData()->durationInMinutesFromDate(from, to, calendar);
        *cost = double(periodDuration) * amount / double(total);
        if (task.completeThrough() >= std::min(to, task.finish())) {
            *actualCost = *cost;
        } else if (task.percentComplete() >= 1 && calendar) {
            _VLDateData done;
            initDateData(&done);
            done.start = std::max(task.start(), from);
            done.finish = task.completeThrough();
            done.durationEnumerated = task.durationEnumerated() ? 1 : 0;
            calendar->calculateDuration(&done);
            *actualCost = double(done.duration) * amount / double(total);
        }
        break;
    }
    case VLCostAccrual::Start:
        if (task.start() >= from) {
            *cost = amount;
            *actualCost = task.percentComplete() > 0 ? actualAmount : 0.0;
        }
        break;
    default:
        break;
    }
}

} // namespace

void VLTask::calculateCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate)
{
    if (!value)
        return;
    double cost = 0.0, actualCost = 0.0;
    // Every accrual rule spreads the amounts: nothing to spread, nothing to
    // walk (the usage rebuild asks this for every day).
    if (m_cost != 0.0 || m_actualCost != 0.0)
        accrueCost(*this, m_cost, m_actualCost, fromDate, toDate, m_calcCalendar.get(), &cost, &actualCost);
    value->cost = roundToCents(cost);
    value->actualCost = roundToCents(actualCost);
}

void VLTask::calculateFixedCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate)
{
    if (!value || m_fixedCost == 0.0)
        return;
    double cost = 0.0, actualCost = 0.0;
    accrueCost(*this, m_fixedCost, m_fixedCost, fromDate, toDate, m_calcCalendar.get(), &cost, &actualCost);
    value->cost = roundToCents(value->cost + cost);
    value->actualCost = roundToCents(value->actualCost + actualCost);
}

void VLTask::calculateProgress(VLUsageDetailValue *value, VLDateTime, VLDateTime)
{
    if (!value)
        return;
    value->actualWork = value->actualOvertimeWork = 0.0;
    if (value->work == 0.0)
        return;
    const double ratio = m_overtimeWork >= 1 && m_work >= 1 ? double(m_overtimeWork) / double(m_work) : 0.0;
    value->overtimeWork = value->work * ratio;
    if (m_actualDuration <= 0 || value->work <= 0.0 || m_actualWork < 1)
        return;
    const double cumulative = value->cumulativeWork;
    const double done = double(m_actualWork);
    if (done >= cumulative) {
        value->actualWork = value->work;
        value->actualOvertimeWork = value->overtimeWork;
    } else if (done > cumulative - value->work) {
        value->actualWork = done - (cumulative - value->work);
        value->actualOvertimeWork = ratio * value->actualWork;
    }
}
