// The assignment's property interface: values computed from its fields, the
// scheduling record exchanged with the scheduling code, its baselines and the
// earned-value indices.
#include "VLAssignment.h"
#include "VLEntryCoding.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLEntryDisplayConfig.h"
#include "VLEntryStateInfoData.h"
#include "VLEntryStyleEnvironment.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLProjectStateEntry.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUsageDetailValue.h"

#include <algorithm>
#include <cmath>

namespace {

double roundToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString localized(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key));
}

// Money figures summed from distributions: anything but a finite number
// counts as nothing.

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

qint64 dateVariance(VLDateTime date, VLDateTime base, bool elapsed, const VLPlanServices *project)
{
    if (!isDate(base) || !isDate(date))
        return 0;
    const qint64 difference = date - base;
    if (elapsed)
        return difference;
    const qint64 minutesPerDay = project ? project->options().minutesPerDay() : 480;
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
    data->constraintType = m_task ? qint32(m_task->constraintType()) : 0;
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
    VLBaseline *baseline = saveBaselineValues(index, m_start, m_finish, m_work, m_cost, m_timephasedData.get());
    if (!baseline)
        return;
    baseline->setWorkBudget(m_workBudget);
    baseline->setCostBudget(m_costBudget);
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

void VLAssignment::calculateEVValues()
{
    m_acwp = m_bcwp = m_bcws = 0.0;
    const VLBaseline *baseline = existingCurrentBaseline();
    // The period sum adds up the days' actual costs: where no day has one
    // (nothing done yet, the usual imported plan) it is nothing, and the
    // period need not be walked record by record. A day's actual cost is the
    // assignment's own actual cost or comes from actual work on that day,
    // which only actual work of the distribution or of an interval gives:
    // without any, not even the records need be read (or built).
    const auto hasActualCost = [this](const VLTimephasedData &data) {
        const auto worked = [](const VLTimePhasedDataItem &item) { return item.actualWork != 0.0; };
        if (m_actualCost == 0.0 && data.actualWork() == 0.0
            && std::none_of(data.data().cbegin(), data.data().cend(), worked))
            return false;
        bool found = false;
        data.usageDays().forEachStoredDay(
            [&found](qint64, const VLUsageDetailValue &day) { found = found || day.actualCost != 0.0; });
        return found;
    };
    const bool withActualCost = m_timephasedData && hasActualCost(*m_timephasedData);
    if (!baseline && !withActualCost) {
        // Nothing earned and nothing spent: the status date is not needed.
        if (m_resource)
            m_resource->addEarnedValues(m_acwp, m_bcwp);
        return;
    }
    const VLDateTime status = m_project ? m_project->effectiveStatusDate() : now();
    const VLDateTime earliest = baseline && isDate(baseline->start()) ? std::min(m_start, baseline->start()) : m_start;

    qint64 worked = m_actualDuration;
    if (status < m_completeThrough && isDate(m_start) && status > m_start) {
        if (durationEnumerated() || !m_calcCalendar) {
            worked = status - m_start;
        } else {
            _VLDateData data;
            initDateData(&data);
            data.start = m_start;
            data.finish = status;
            m_calcCalendar->calculateDuration(&data);
            worked = data.duration;
        }
    }

    if (isDate(m_start) && m_start < status && withActualCost)
        m_acwp = finiteOrZero(m_timephasedData->usageDetailValuesFromDate(m_start, status, VLUsageUnitDay).actualCost);

    if (baseline) {
        const bool empty = baseline->isEmpty();
        if (!empty && m_percentWorkComplete > 0 && baseline->start() < status) {
            if (m_percentWorkComplete >= 100) {
                if (m_timephasedData)
                    m_bcwp = finiteOrZero(
                        m_timephasedData->baseUsageDetailValuesFromDate(earliest, status, VLUsageUnitDay).cost);
            } else {
                VLCalendar *baselineCalendar = baseline->calcCalendar();
                _VLDateData data;
                initDateData(&data);
                data.start = baseline->start();
                data.duration = worked;
                data.durationEnumerated = durationEnumerated() ? 1 : 0;
                if (baselineCalendar && !durationEnumerated())
                    baselineCalendar->calculateFinish(&data);
                else
                    data.finish = data.start + data.duration;
                m_bcwp = finiteOrZero(baseline->costFromDate(baseline->start(), data.finish, baselineCalendar));
            }
        }
        if (!empty && isDate(earliest) && earliest < status && m_timephasedData)
            m_bcws
                = finiteOrZero(m_timephasedData->baseUsageDetailValuesFromDate(earliest, status, VLUsageUnitDay).cost);
    }

    if (m_resource)
        m_resource->addEarnedValues(m_acwp, m_bcwp);
}

// ---- Values of the current baseline ----

VLDateTime VLAssignment::baseStart() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? baseline->start() : nullDate;
}

void VLAssignment::setBaseStart(VLDateTime date)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setStart(date);
}

VLDateTime VLAssignment::baseFinish() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? baseline->finish() : nullDate;
}

void VLAssignment::setBaseFinish(VLDateTime date)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setFinish(date);
}

double VLAssignment::baseWork() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? baseline->baseWork() : 0.0;
}

void VLAssignment::setBaseWork(double work)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setBaseWork(work);
}

double VLAssignment::baseWorkBudget() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? baseline->workBudget() : 0.0;
}

void VLAssignment::setBaseWorkBudget(double budget)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setWorkBudget(budget);
}

double VLAssignment::baseCost() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? baseline->cost() : 0.0;
}

void VLAssignment::setBaseCost(double cost)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setCost(cost);
}

double VLAssignment::baseCostBudget() const
{
    const VLBaseline *baseline = currentBaseline();
    return baseline ? baseline->costBudget() : 0.0;
}

void VLAssignment::setBaseCostBudget(double budget)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setCostBudget(budget);
}

// ---- Texts ----

QString VLAssignment::description() const
{
    if (!m_resource)
        return QString("");
    const QString name = m_resource->name();
    switch (m_resource->resourceType()) {
    case VLResourceKind::Cost: {
        const VLICUNumberFormat *currency = m_project ? m_project->formatters().sharedCurrencyFormatter() : nullptr;
        const QString amount = currency ? currency->format(m_cost) : QString::number(m_cost, 'f', 2);
        return QStringLiteral("%1 (%2)").arg(name, amount);
    }
    case VLResourceKind::Work:
        if (std::round(m_units * 100.0) == 100.0)
            return name;
        return QStringLiteral("%1 (%2)").arg(name, unitString());
    case VLResourceKind::Material:
        return QStringLiteral("%1 (%2)").arg(name, unitString());
    default:
        return name;
    }
}

void VLAssignment::setUnitString(const QString &text)
{
    if (text.isEmpty())
        return;
    VLUnitFormat accrual = m_unitAccrual;
    const double units
        = unitFromStringValue(text, &accrual, resourceType(), m_resource ? m_resource->materialLabel() : QString());
    if (!std::isfinite(units))
        return;
    if (units != m_units) {
        setPriorValue(&VLAssignmentPriorValues::units, m_units);
        m_units = units;
    }
    if (accrual != m_unitAccrual)
        m_unitAccrual = accrual;
}

QString VLAssignment::workString() const
{
    return workStringValue(m_work, m_project, resourceType(), m_resource ? m_resource->materialLabel() : QString());
}

QString VLAssignment::overtimeWorkString() const
{
    if (resourceType() != VLResourceKind::Work || !m_resource)
        return QString("");
    return workStringValue(m_overtimeWork, m_project, VLResourceKind::Work, m_resource->materialLabel());
}

// ---- Entry type and state ----

QStringList VLAssignment::entryTypes()
{
    static const QStringList types { VLAssignmentTypeKey };
    return types;
}

QString VLAssignment::entryTypeString() const
{
    return VLAssignmentTypeKey;
}

QList<std::shared_ptr<VLEntryStateInfoData>> VLAssignment::entryStateInfos() const
{
    QList<std::shared_ptr<VLEntryStateInfoData>> infos;
    const auto add = [&infos](qint32 type, const char *key) {
        infos.append(std::make_shared<VLEntryStateInfoData>(type, localized(key)));
    };
    if (m_hadCalendarError)
        add(VLEntryStateInfoError, "VLAssignmentCalendarError");
    if (m_overAllocated && m_percentWorkComplete <= 99)
        add(VLEntryStateInfoWarning, "VLAssignmentOverAllocatedMessage");
    if (m_workContour == VLWorkContour::Custom)
        add(VLEntryStateInfoCustomWorkingTime, "VLAssignmentCustomWorkingTimeMessage");
    if (m_percentWorkComplete == 100)
        add(VLEntryStateInfoCheckMark, "VLAssignmentCompleteMessage");
    if (!notes().isEmpty())
        add(VLEntryStateInfoNotes, "VLAssignmentHasNoteMessage");
    const VLEntryStyleEnvironment *environment = styleEnvironment();
    const VLEntryDisplayConfig *config = environment ? environment->currentConfig() : nullptr;
    const QString viewName = config ? config->name() : (m_project ? m_project->currentViewName() : QString());
    if (!customStyleNameForView(viewName).isEmpty())
        add(VLEntryStateInfoCustomStyle, "VLEntryCustomStyleMessage");
    return infos;
}

void VLAssignment::updateProjectState()
{
    if (!m_project)
        return;
    const auto entry = [this](const char *key) {
        auto stateEntry = std::make_shared<VLProjectStateEntry>();
        stateEntry->setEntry(this);
        stateEntry->setMessage(localized(key));
        return stateEntry;
    };
    if (m_hadCalendarError)
        m_project->addError(entry("VLAssignmentCalendarError"));
    if (m_overAllocated && m_percentWorkComplete <= 99)
        m_project->addWarning(entry("VLAssignmentOverAllocatedMessage"));
}
