#include "VLAssignment.h"

#include "VLResource.h"
#include "VLResourceCostRateTableItem.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <cmath>

namespace
{

// 0-100, rounded half away from zero; 0 without work to measure against.
qint64 percentOf(double part, double whole)
{
    if (!(whole > 0.0) || !std::isfinite(part))
        return 0;
    return qint64(std::round(std::clamp(part / whole * 100.0, 0.0, 100.0)));
}

} // namespace

void VLAssignment::calculateCosts()
{
    const VLResourceKind type = resourceType();
    if (type == VLResourceKind::Cost) {
        m_cost = m_units > 0.0 ? m_work / m_units : 0.0;
        m_overtimeCost = 0.0;
        m_actualOvertimeCost = 0.0;
        m_remainingOvertimeCost = 0.0;
        if (m_actualWork > 0.0)
            m_actualCost = m_units > 0.0 ? m_actualWork / m_units : 0.0;
        m_remainingCost = m_cost - m_actualCost;
        return;
    }
    m_cost = 0.0;
    m_actualCost = 0.0;
    m_remainingCost = 0.0;
    m_overtimeCost = 0.0;
    m_actualOvertimeCost = 0.0;
    m_remainingOvertimeCost = 0.0;
    if (!m_resource || m_start == nullDate || m_finish == nullDate)
        return;
    const bool workResource = type == VLResourceKind::Work;
    const double share = m_work > 0.0 ? m_overtimeWork / m_work : 0.0;
    const double useFactor = workResource ? calcUnits() : 1.0;
    const VLResourceCostRateTable &rows = m_resource->costRateTableAtIndex(m_costRateTable);
    VLCalendar *calendar = m_calcCalendar.get();

    // One pass over the rows that the span from the start to `through`
    // touches: each row's rates on the work in it (the whole work and
    // overtime when one row holds the span), and the first row's cost per
    // use. A row that ends on the start counts only for the planned pass.
    const auto costOverRows = [&](VLDateTime through, double work, double overtimeWork, bool rowEndingAtStart,
                                  double &cost, double &overtimeCost) {
        VLDateTime from = m_start;
        bool firstRow = true;
        for (const auto &row : rows) {
            if (!row || row->endDate() < m_start || (row->endDate() == m_start && !rowEndingAtStart))
                continue;
            const VLDateTime to = std::min(through, row->endDate());
            double m = 0.0;
            double o = 0.0;
            if (from == m_start && row->endDate() >= through) {
                m = work;
                o = overtimeWork;
            } else {
                m = m_timephasedData ? m_timephasedData->workingTimeInMinutesFromDate(from, to, calendar) : 0.0;
                o = share * m;
            }
            if (workResource) {
                overtimeCost += o * row->overtimeRate();
                cost += (m - o) * row->standardRate() + o * row->overtimeRate();
            } else {
                cost += m / 60.0 * row->standardRate();
            }
            if (firstRow)
                cost += row->costPerUse() * useFactor;
            firstRow = false;
            from = row->endDate();
            if (from >= through)
                break;
        }
    };

    costOverRows(m_finish, m_work, m_overtimeWork, true, m_cost, m_overtimeCost);
    m_remainingCost = m_cost;
    m_remainingOvertimeCost = m_overtimeCost;
    if (!(m_actualWork > 0.0))
        return;

    const VLCostAccrual accrual = m_resource->accrueAt();
    if (accrual == VLCostAccrual::Start || (accrual == VLCostAccrual::End && m_percentWorkComplete >= 100)) {
        m_actualCost = m_cost;
        m_remainingCost = 0.0;
        if (workResource) {
            m_actualOvertimeCost = m_overtimeCost;
            m_remainingOvertimeCost = 0.0;
        }
        return;
    }
    if (accrual != VLCostAccrual::Prorated)
        return;

    // Prorated: the same pass up to the complete-through date, on actual work.
    costOverRows(m_completeThrough, m_actualWork, m_actualOvertimeWork, false, m_actualCost, m_actualOvertimeCost);
    m_remainingCost = m_cost - m_actualCost;
    m_remainingOvertimeCost = m_overtimeCost - m_actualOvertimeCost;
}

void VLAssignment::calculateCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate)
{
    if (!value)
        return;
    value->cost = 0.0;
    value->actualCost = 0.0;
    if (!(m_work > 0.0) || !m_resource || m_start == nullDate || m_finish == nullDate)
        return;
    // A period that does not touch the assignment carries none of its cost.
    if (fromDate > m_finish || (toDate <= m_start && !(m_start == m_finish && fromDate == m_start)))
        return;
    const VLDateTime f = std::max(m_start, fromDate);
    const VLDateTime t = std::min(toDate, m_finish);
    const VLCostAccrual accrual = m_resource->accrueAt();
    if (accrual == VLCostAccrual::End || accrual == VLCostAccrual::Start) {
        if ((accrual == VLCostAccrual::End && t == m_finish) || (accrual == VLCostAccrual::Start && f == m_start)) {
            value->cost = m_cost;
            value->actualCost = m_actualCost;
        }
        return;
    }
    if (accrual != VLCostAccrual::Prorated)
        return;
    if (resourceType() == VLResourceKind::Cost) {
        value->cost = m_units > 0.0 ? value->work / m_units : 0.0;
        if (value->actualWork > 0.0 && m_units > 0.0)
            value->actualCost = value->actualWork / m_units;
        return;
    }
    const bool workResource = resourceType() == VLResourceKind::Work;
    const double share = m_work > 0.0 ? m_overtimeWork / m_work : 0.0;
    const VLResourceCostRateTable &rows = m_resource->costRateTableAtIndex(m_costRateTable);
    VLDateTime o0 = f;
    bool firstRow = true;
    for (const auto &row : rows) {
        if (!row || row->endDate() <= f)
            continue;
        double m = 0.0;
        double o = 0.0;
        if (o0 == f && row->endDate() >= t) {
            m = value->work;
            o = value->overtimeWork;
        } else {
            m = m_timephasedData
                ? m_timephasedData->workingTimeInMinutesFromDate(o0, std::min(t, row->endDate()), m_calcCalendar.get())
                : 0.0;
            o = share * m;
        }
        if (workResource)
            value->cost += o * row->overtimeRate() + (m - o) * row->standardRate();
        else
            value->cost += m / 60.0 * row->standardRate();
        if (firstRow && f == m_start)
            value->cost += row->costPerUse() * (workResource ? calcUnits() : 1.0);
        firstRow = false;
        o0 = row->endDate();
        if (o0 >= t)
            break;
    }
    if (value->work != 0.0 && value->actualWork > 0.0 && value->cost > 0.0)
        value->actualCost = value->actualWork / value->work * value->cost;
}

void VLAssignment::calculateProgress()
{
    const VLResourceKind type = resourceType();
    const VLTimephasedData *data = m_timephasedData.get();
    if (type == VLResourceKind::Work) {
        if (m_work > 0.0 && m_actualWork > 0.0 && m_units > 0.0) {
            m_percentWorkComplete = percentOf(m_actualWork, m_work);
            m_actualStart = m_start;
            m_actualFinish = m_percentWorkComplete == 100 ? m_finish : nullDate;
            if (data) {
                m_actualDuration = data->actualDuration();
                m_completeThrough = data->completeThrough();
                m_resume = data->resume();
            }
            return;
        }
        resetProgressValues();
        // A milestone without work shows its task's progress.
        if (m_task && m_task->milestone() && m_work <= 0.0 && m_task->percentComplete() > 0) {
            m_actualStart = m_start;
            if (m_task->percentComplete() >= 100) {
                m_percentWorkComplete = 100;
                m_actualFinish = m_finish;
            }
        }
        return;
    }
    if (type == VLResourceKind::Material)
        m_actualOvertimeWork = 0.0;
    if (m_work > 0.0 && m_actualWork > 0.0) {
        m_percentWorkComplete = percentOf(m_actualWork, m_work);
        if (type == VLResourceKind::Material)
            m_actualDuration = qint64(std::round(double(m_percentWorkComplete) * double(m_duration) / 100.0));
        else
            m_actualDuration = qint64(std::round(double(m_duration) * m_actualWork / m_work));
        m_actualStart = m_start;
        m_actualFinish = m_percentWorkComplete == 100 ? m_finish : nullDate;
        if (data) {
            m_completeThrough = data->completeThrough();
            m_resume = data->resume();
        }
        return;
    }
    m_actualWork = 0.0;
    m_percentWorkComplete = 0;
    m_actualDuration = 0;
    m_completeThrough = m_start;
    m_resume = m_start;
}

void VLAssignment::calculateProgress(VLUsageDetailValue *value, VLDateTime, VLDateTime)
{
    if (!value || value->work == 0.0)
        return;
    const double share = m_overtimeWork > 0.0 && m_work > 0.0 ? m_overtimeWork / m_work : 0.0;
    value->overtimeWork = value->work * share;
    if (!(value->work > 0.0) || !(m_actualWork > 0.0))
        return;
    const double c = value->cumulativeWork;
    if (m_actualWork >= c) {
        value->actualWork = value->work;
        value->actualOvertimeWork = value->work * share;
    } else if (m_actualWork > c - value->work) {
        const double part = m_actualWork - (c - value->work);
        value->actualWork = part;
        value->actualOvertimeWork = part * share;
    }
}

void VLAssignment::resetProgressValues()
{
    m_percentWorkComplete = 0;
    m_actualFinish = nullDate;
    m_actualWork = 0.0;
    m_actualOvertimeWork = 0.0;
    m_actualDuration = 0;
    m_completeThrough = m_start;
    m_resume = m_start;
}

void VLAssignment::clearProgress()
{
    m_actualStart = nullDate;
    resetProgressValues();
    actualWorkDidChange(false);
}

void VLAssignment::calculateMaterialValues()
{
    progressAndCosts();
}
