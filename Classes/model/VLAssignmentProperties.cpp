// The assignment's property interface: values computed from its fields, the
// scheduling record exchanged with the scheduling code, its baselines and the
// earned-value indices.
#include "VLAssignment.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <cmath>

namespace {

double roundToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

bool isDate(VLDateTime date)
{
    return date != nullDate && date != lastDate;
}

} // namespace

void VLAssignment::setDelay(qint64 delay)
{
    m_delay = delay;
    m_taskStart = startForDate(m_start, -delay);
}

QString VLAssignment::caption() const
{
    return QStringLiteral("%1 -> %2")
        .arg(m_task ? m_task->name() : QString(), m_resource ? m_resource->name() : QString());
}

double VLAssignment::workVariance() const
{
    const VLBaseline *baseline = currentBaseline();
    return m_work - (baseline ? baseline->baseWork() : 0.0);
}

double VLAssignment::costVariance() const
{
    const VLBaseline *baseline = currentBaseline();
    return m_cost - (baseline ? baseline->cost() : 0.0);
}

namespace {

qint64 dateVariance(VLDateTime date, VLDateTime base, bool elapsed, const VLProject *project)
{
    if (!isDate(base) || !isDate(date))
        return 0;
    const qint64 difference = date - base;
    if (elapsed)
        return difference;
    const qint64 minutesPerDay = project ? project->minutesPerDay() : 480;
    // Division truncating toward zero: whole calendar days only.
    return difference + (minutesPerDay - 1440) * (difference / 1440);
}

} // namespace

qint64 VLAssignment::startVariance() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? dateVariance(m_start, baseline->start(), durationEnumerated(), project()) : 0;
}

qint64 VLAssignment::finishVariance() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? dateVariance(m_finish, baseline->finish(), durationEnumerated(), project()) : 0;
}

void VLAssignment::getDates(_VLDateData *data) const
{
    if (!data)
        return;
    data->start = m_start;
    data->finish = m_finish;
    data->duration = m_duration;
    data->constraintType = m_task ? m_task->constraintType() : 0;
    data->constraintDate = m_task ? m_task->constraintDate() : nullDate;
    data->summaryConstraintDate = m_task ? m_task->summaryConstraintDate() : nullDate;
    data->earlyStart = data->lateStart = data->earlyFinish = data->lateFinish = nullDate;
    data->durationEnumerated = durationEnumerated() ? 1 : 0;
}

void VLAssignment::setDates(const _VLDateData &data)
{
    setStart(data.start);
    setFinish(data.finish);
    setDuration(data.duration);
    setWork(double(data.duration) * m_units + m_overtimeWork);
}

void VLAssignment::saveBaseline(quint64 index)
{
    VLBaseline *baseline = baselineAtIndex(index);
    if (!baseline)
        return;
    baseline->setSaved(now());
    baseline->setStart(m_start);
    baseline->setFinish(m_finish);
    baseline->setBaseWork(m_work);
    baseline->setCost(m_cost);
    baseline->setWorkBudget(m_workBudget);
    baseline->setCostBudget(m_costBudget);
    if (baseline->timephasedData() && m_timephasedData)
        baseline->timephasedData()->updateValues(m_timephasedData.get());
}

void VLAssignment::clearBaseline(quint64 index)
{
    VLBaseline *baseline = baselineAtIndex(index);
    if (!baseline)
        return;
    baseline->setSaved(nullDate);
    baseline->setStart(nullDate);
    baseline->setFinish(nullDate);
    baseline->setBaseWork(0.0);
    baseline->setCost(0.0);
    if (baseline->timephasedData())
        baseline->timephasedData()->removeAllItems();
}

void VLAssignment::clearAllBaselines()
{
    for (quint64 index = 0; index < quint64(m_baselines.size()); ++index)
        clearBaseline(index);
}

double VLAssignment::cpi() const
{
    return m_acwp != 0.0 ? roundToCents(m_bcwp / m_acwp) : 0.0;
}

double VLAssignment::spi() const
{
    return m_bcws != 0.0 ? roundToCents(m_bcwp / m_bcws) : 0.0;
}

double VLAssignment::cvPercent() const
{
    if (m_percentWorkComplete == 0)
        return 0.0;
    const double performed = m_bcwp != 0.0 ? m_bcwp : 1.0;
    return roundToCents((performed - m_acwp) / performed);
}

double VLAssignment::svPercent() const
{
    return m_bcws != 0.0 ? roundToCents(sv() / m_bcws) : 0.0;
}

double VLAssignment::eac() const
{
    const VLBaseline *baseline = currentBaseline();
    const double baselineCost = baseline ? baseline->cost() : 0.0;
    const VLDateTime status = project() ? project()->effectiveStatusDate() : nullDate;
    if (isDate(status) && status < m_start)
        return m_cost;
    if (m_actualDuration == 0 && m_actualWork == 0.0)
        return baselineCost;
    const double index = cpi() != 0.0 ? cpi() : 1.0;
    return roundToCents((baselineCost - m_bcwp + m_acwp) / index);
}

double VLAssignment::tcpi() const
{
    const VLBaseline *baseline = currentBaseline();
    const double baselineCost = baseline ? baseline->cost() : 0.0;
    const double left = roundToCents(baselineCost - m_acwp);
    const double toEarn = roundToCents(baselineCost - m_bcwp);
    return left != 0.0 ? roundToCents(toEarn / left) : 0.0;
}

double VLAssignment::vac() const
{
    const VLBaseline *baseline = currentBaseline();
    return (baseline ? baseline->cost() : 0.0) - eac();
}
