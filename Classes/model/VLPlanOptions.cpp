#include "VLPlanOptions.h"

#include "VLDateTexts.h"
#include "VLEntry.h"
#include "VLTask.h"

#include <QtCore/QLocale>

// The enumerations' values are known here, not to the header's readers.
VLPlanOptions::VLPlanOptions()
    : m_durationFormat(VLDurationFormat::Days)
    , m_workFormat(VLUnitFormat::Hours)
    , m_defaultTaskType(VLTaskKind::FixedUnits)
    , m_defaultFixedCostAccrual(VLCostAccrual::Prorated)
    , m_standardRateFormat(VLUnitFormat::Hours)
    , m_overtimeRateFormat(VLUnitFormat::Hours)
{
}

qint64 VLPlanOptions::optionsDurationFormat() const
{
    const VLDurationFormat format = m_durationFormat;
    qint32 offset = 0;
    if (format >= VLDurationFormat::Minutes && format <= VLDurationFormat::ElapsedMonths)
        offset = qint32(format) - qint32(VLDurationFormat::Minutes);
    else if (format >= VLDurationFormat::EstimatedMinutes && format <= VLDurationFormat::EstimatedElapsedMonths)
        offset = qint32(format) - qint32(VLDurationFormat::EstimatedMinutes);
    else
        return 2;
    // Each unit has a working and an elapsed code; both give the unit.
    return offset / 2;
}

void VLPlanOptions::setOptionsDurationFormat(qint64 unitIndex)
{
    m_durationFormat = quint64(unitIndex) <= 4
        ? static_cast<VLDurationFormat>(2 * unitIndex + qint64(VLDurationFormat::Minutes))
        : VLDurationFormat::Days;
}

QVariantMap VLPlanOptions::projectOptionsDictionary() const
{
    return {
        { VLProjectNewTaskStartDateKey, qint64(m_newTaskStartDate) },
        { VLProjectDefaultTaskTypeKey, qint64(m_defaultTaskType) },
        { VLProjectDurationFormatKey, optionsDurationFormat() },
        { VLProjectWorkFormatKey, qint64(m_workFormat) },
        { VLProjectShowSchedulingMessagesKey, m_showShedulingMessages },
        { VLProjectNewTasksEffortDrivenKey, m_newTasksEffortDriven },
        { VLProjectSplitInProgressTasksKey, m_splitsInProgressTasks },
        { VLProjectHonorConstraintsKey, m_honorConstraints },
        { VLProjectNewTaskEstimatedKey, m_newTasksEstimated },
        { VLProjectIndicateEstimatedKey, m_indicateEstimated },
        { VLProjectDefaultFixedCostAccrualKey, qint64(m_defaultFixedCostAccrual) },
        { VLProjectCriticalSlackLimitKey, m_criticalSlackLimit },
        { VLProjectDefaultStandardRateKey, m_defaultStandardRate },
        { VLProjectDefaultOvertimeRateKey, m_defaultOvertimeRate },
        { VLProjectStandardRateFormatKey, qint64(m_standardRateFormat) },
        { VLProjectOvertimeRateFormatKey, qint64(m_overtimeRateFormat) },
        { VLProjectMinutesPerDayKey, m_minutesPerDay },
        { VLProjectMinutesPerWeekKey, m_minutesPerWeek },
        { VLProjectDaysPerMonthKey, m_daysPerMonth },
        { VLProjectFiscalYearStartMonthKey, m_fiscalYearStartMonth },
    };
}

QVariantMap VLPlanOptions::standartProjectOptions()
{
    return {
        { VLProjectOptionNewTaskStartDate, qint32(VLNewTaskStartDate::ProjectStart) },
        { VLProjectOptionDefaultTaskType, qint32(VLTaskKind::FixedUnits) },
        { VLProjectOptionDurationFormat, qint32(VLDurationFormat::Days) },
        { VLProjectOptionWorkFormat, qint32(VLUnitFormat::Hours) },
        { VLProjectOptionShowShedulingMessages, true },
        { VLProjectOptionNewTasksEffortDriven, true },
        { VLProjectOptionNewTasksEstimated, true },
        { VLProjectOptionIndicateEstimated, true },
        { VLProjectOptionDefaultFixedCostAccrual, qint32(VLCostAccrual::Prorated) },
        { VLProjectOptionCriticalSlackLimit, 0 },
        { VLProjectOptionDefaultStandardRate, 0.0 },
        { VLProjectOptionDefaultOvertimeRate, 0.0 },
        { VLProjectOptionStandardRateFormat, qint32(VLUnitFormat::Hours) },
        { VLProjectOptionOvertimeRateFormat, qint32(VLUnitFormat::Hours) },
        { VLProjectOptionCurrencySymbol, localeCurrencySymbol() },
        { VLProjectOptionMinutesPerDay, 480 },
        { VLProjectOptionMinutesPerWeek, 2400 },
        { VLProjectOptionDaysPerMonth, 20 },
    };
}

QString VLPlanOptions::localeCurrencySymbol()
{
    return QLocale().currencySymbol(QLocale::CurrencySymbol);
}

void VLPlanOptions::updateLocaleDictionary()
{
    m_localeDictionary.insert(VLWeekStartDayKey, m_weekStartDay);
    m_localeDictionary.insert(VLFirstWeekStartKey, m_firstWeekStart);
    m_localeDictionary.insert(VLDatesHaveTimeKey, m_datesHaveTime);
    m_localeDictionary.insert(VLCurrencySymbolKey, m_currencySymbol);
}
