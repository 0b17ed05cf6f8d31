#include "VLProject.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLTask.h"
#include "VLUndoManager.h"

namespace
{


} // namespace

// =====================================================================
// Setters with further effects
// =====================================================================

void VLProject::setTitle(const QString &title)
{
    m_info.m_title = title;
    if (VLTask *summary = projectTask())
        summary->setName(title);
}

void VLProject::setStartDate(VLDateTime date)
{
    if (date == m_startDate)
        return;
    m_startDate = date;
    if (m_modes.inFileLoad())
        return;
    calculateDefaultTaskStartDate();
    recalcProjectWithRootTask(nullptr, true);
}

void VLProject::setFinishDate(VLDateTime date)
{
    if (date == m_finishDate)
        return;
    m_finishDate = date;
    m_finishChanged = true;
}

void VLProject::setCurrentDate(VLDateTime date)
{
    m_currentDate = date;
    if (date != nullDate && !m_modes.inFileLoad())
        calculateDefaultTaskStartDate();
}

void VLProject::setNewTasksStartDate(VLNewTaskStartDate value)
{
    m_options.m_newTaskStartDate = value;
    if (!m_modes.inFileLoad())
        calculateDefaultTaskStartDate();
}

void VLProject::setCostBudget(double budget)
{
    m_info.m_costBudget = budget;
    m_modes.setNeedsRecalc(true);
    recalcProjectWithRootTask(nullptr, false);
}

void VLProject::setWorkBudget(double budget)
{
    m_info.m_workBudget = budget;
    m_modes.setNeedsRecalc(true);
    recalcProjectWithRootTask(nullptr, false);
}

void VLProject::setCurrentBaselineIndex(quint64 index)
{
    m_info.m_currentBaselineIndex = index;
    recalcProjectWithRootTask(nullptr, true);
}

void VLProject::setCriticalSlackLimit(qint64 days)
{
    if (days == m_options.m_criticalSlackLimit)
        return;
    m_options.m_criticalSlackLimit = days;
    if (!m_modes.inFileLoad())
        recalcProjectWithRootTask(nullptr, true);
}

void VLProject::setCurrencySymbol(const QString &symbol)
{
    // The locale dictionary holds no null entry: none becomes the empty text.
    m_options.m_currencySymbol = symbol.isNull() ? QString("") : symbol;
    m_options.m_localeDictionary.insert(VLCurrencySymbolKey, m_options.m_currencySymbol);
}

void VLProject::setDatesHaveTime(bool datesHaveTime)
{
    m_options.m_datesHaveTime = datesHaveTime;
    updateLocaleDictionary();
}

VLDateTime VLProject::effectiveStatusDate() const
{
    if (m_info.m_statusDate != nullDate)
        return m_info.m_statusDate;
    if (m_currentDate == nullDate || !m_projectCalendar)
        return m_currentDate;
    return m_projectCalendar->finishForStartDate(stripTime(m_currentDate));
}

// =====================================================================
// Duration format as the options sheet's unit, and baselines
// =====================================================================

bool VLProject::isEmptyBaseline(quint64 index) const
{
    const VLTask *summary = projectTask();
    if (!summary || summary->childTasks().isEmpty())
        return true;
    const VLBaseline *baseline = summary->childTasks().first()->baselineAtIndex(index);
    return !baseline || baseline->isEmpty();
}

// =====================================================================
// Options dictionary
// =====================================================================

QVariantMap VLProject::projectOptionsDictionary() const
{
    return {
        { VLProjectNewTaskStartDateKey, qint64(m_options.m_newTaskStartDate) },
        { VLProjectDefaultTaskTypeKey, qint64(m_options.m_defaultTaskType) },
        { VLProjectDurationFormatKey, m_options.optionsDurationFormat() },
        { VLProjectWorkFormatKey, qint64(m_options.m_workFormat) },
        { VLProjectShowSchedulingMessagesKey, m_options.m_showShedulingMessages },
        { VLProjectNewTasksEffortDrivenKey, m_options.m_newTasksEffortDriven },
        { VLProjectSplitInProgressTasksKey, m_options.m_splitsInProgressTasks },
        { VLProjectHonorConstraintsKey, m_options.m_honorConstraints },
        { VLProjectNewTaskEstimatedKey, m_options.m_newTasksEstimated },
        { VLProjectIndicateEstimatedKey, m_options.m_indicateEstimated },
        { VLProjectDefaultFixedCostAccrualKey, qint64(m_options.m_defaultFixedCostAccrual) },
        { VLProjectCriticalSlackLimitKey, m_options.m_criticalSlackLimit },
        { VLProjectDefaultStandardRateKey, m_options.m_defaultStandardRate },
        { VLProjectDefaultOvertimeRateKey, m_options.m_defaultOvertimeRate },
        { VLProjectStandardRateFormatKey, qint64(m_options.m_standardRateFormat) },
        { VLProjectOvertimeRateFormatKey, qint64(m_options.m_overtimeRateFormat) },
        { VLProjectMinutesPerDayKey, m_options.m_minutesPerDay },
        { VLProjectMinutesPerWeekKey, m_options.m_minutesPerWeek },
        { VLProjectDaysPerMonthKey, m_options.m_daysPerMonth },
        { VLProjectFiscalYearStartMonthKey, m_options.m_fiscalYearStartMonth },
    };
}

void VLProject::setProjectOptionsDictionary(const QVariantMap &options)
{
    _setProjectOptionsDictionary(options, -1);
}

void VLProject::_setProjectOptionsDictionary(const QVariantMap &options, qint32 durationFormatCode)
{
    const QVariantMap snapshot = projectOptionsDictionary();
    const qint32 formerDurationFormat = qint32(m_options.m_durationFormat);

    const auto apply = [&options](const QString &key, auto setter) {
        const auto it = options.constFind(key);
        if (it != options.cend())
            setter(*it);
    };
    apply(VLProjectNewTaskStartDateKey,
        [this](const QVariant &v) { setNewTasksStartDate(static_cast<VLNewTaskStartDate>(v.toInt())); });
    apply(
        VLProjectDefaultTaskTypeKey, [this](const QVariant &v) { m_options.setNewTaskType(static_cast<VLTaskKind>(v.toInt())); });
    apply(VLProjectDurationFormatKey, [this](const QVariant &v) {
        // The unit index cannot tell elapsed or estimated codes: an unchanged
        // unit keeps the code the project has.
        if (v.toLongLong() != m_options.optionsDurationFormat())
            m_options.setOptionsDurationFormat(v.toLongLong());
    });
    apply(VLProjectWorkFormatKey, [this](const QVariant &v) { m_options.setWorkFormat(static_cast<VLUnitFormat>(v.toInt())); });
    apply(VLProjectShowSchedulingMessagesKey, [this](const QVariant &v) { m_options.setShowShedulingMessages(v.toBool()); });
    apply(VLProjectNewTasksEffortDrivenKey, [this](const QVariant &v) { m_options.setNewTaskEffortDriven(v.toBool()); });
    apply(VLProjectSplitInProgressTasksKey, [this](const QVariant &v) { m_options.setSplitInProgressTasks(v.toBool()); });
    apply(VLProjectHonorConstraintsKey, [this](const QVariant &v) { m_options.setHonorConstraints(v.toBool()); });
    apply(VLProjectNewTaskEstimatedKey, [this](const QVariant &v) { m_options.setNewTasksEstimated(v.toBool()); });
    apply(VLProjectIndicateEstimatedKey, [this](const QVariant &v) { m_options.setIndicateEstimated(v.toBool()); });
    apply(VLProjectDefaultFixedCostAccrualKey,
        [this](const QVariant &v) { m_options.setDefaultFixedCostAccrual(static_cast<VLCostAccrual>(v.toInt())); });
    apply(VLProjectCriticalSlackLimitKey, [this](const QVariant &v) { setCriticalSlackLimit(v.toLongLong()); });
    apply(VLProjectDefaultStandardRateKey, [this](const QVariant &v) { m_options.setDefaultStandartRate(v.toDouble()); });
    apply(VLProjectDefaultOvertimeRateKey, [this](const QVariant &v) { m_options.setDefaultOvertimeRate(v.toDouble()); });
    apply(VLProjectStandardRateFormatKey,
        [this](const QVariant &v) { m_options.setStandardRateFormat(static_cast<VLUnitFormat>(v.toInt())); });
    apply(VLProjectOvertimeRateFormatKey,
        [this](const QVariant &v) { m_options.setOvertimeRateFormat(static_cast<VLUnitFormat>(v.toInt())); });
    apply(VLProjectMinutesPerDayKey, [this](const QVariant &v) { m_options.setMinutesPerDay(v.toLongLong()); });
    apply(VLProjectMinutesPerWeekKey, [this](const QVariant &v) { m_options.setMinutesPerWeek(v.toLongLong()); });
    apply(VLProjectDaysPerMonthKey, [this](const QVariant &v) { m_options.setDaysPerMonth(v.toLongLong()); });
    apply(VLProjectFiscalYearStartMonthKey, [this](const QVariant &v) { m_options.setFiscalYearStartMonth(v.toLongLong()); });
    if (durationFormatCode >= 0)
        m_options.m_durationFormat = static_cast<VLDurationFormat>(durationFormatCode);

    m_modes.setNeedsRecalc(true);
    updateTimelineRangeAndNotifiy(false);
    recalcProjectWithRootTask(nullptr, true);
    notifyTimelineRangeUpdate();

    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(this,
            [this, snapshot, formerDurationFormat]() { _setProjectOptionsDictionary(snapshot, formerDurationFormat); });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionProjectOption"), QString("")));
    }
    if (m_modes.notify())
        postDocumentNotification(VLProjectOptionsDidChangeNotification);
}

// =====================================================================
// Information dictionary
// =====================================================================

QList<std::pair<QString, QString VLProjectInfo::*>> VLProject::infoTextFields()
{
    return {
        { VLProjectNameKey, &VLProjectInfo::m_name },
        { VLProjectTitleKey, &VLProjectInfo::m_title },
        { VLProjectSubjectKey, &VLProjectInfo::m_subject },
        { VLProjectCompanyKey, &VLProjectInfo::m_company },
        { VLProjectManagerKey, &VLProjectInfo::m_manager },
        { VLProjectAuthorKey, &VLProjectInfo::m_author },
    };
}

QVariantMap VLProject::projectInfoDictionary() const
{
    QVariantMap info;
    for (const auto &[key, field] : infoTextFields()) {
        const QString &value = m_info.*field;
        info.insert(key, value.isNull() ? QString("") : value);
    }
    info.insert(VLProjectStartDateKey, qint64(m_startDate));
    info.insert(VLProjectFinishDateKey, qint64(m_finishDate));
    info.insert(VLProjectCurrentDateKey, qint64(m_currentDate));
    info.insert(VLProjectCalendarUIDKey, m_calendarList.projectCalendarIndex());
    info.insert(VLProjectCurrentBaselineKey, m_info.m_currentBaselineIndex);
    info.insert(VLProjectBudgetKey, m_info.m_costBudget);
    info.insert(VLProjectWorkBudgetKey, m_info.m_workBudget);
    return info;
}

void VLProject::setProjectInfoDictionary(const QVariantMap &info)
{
    const QVariantMap snapshot = projectInfoDictionary();
    for (const auto &[key, field] : infoTextFields()) {
        const auto it = info.constFind(key);
        if (it == info.cend())
            continue;
        const QString value = it->toString();
        const QString stored = value.isEmpty() ? QString() : value;
        if (field == &VLProjectInfo::m_title)
            setTitle(stored);
        else
            m_info.*field = stored;
    }
    if (info.contains(VLProjectStartDateKey))
        setStartDate(info.value(VLProjectStartDateKey).toLongLong());
    if (info.contains(VLProjectFinishDateKey))
        setFinishDate(info.value(VLProjectFinishDateKey).toLongLong());
    if (info.contains(VLProjectCurrentDateKey))
        setCurrentDate(info.value(VLProjectCurrentDateKey).toLongLong());
    if (info.contains(VLProjectCalendarUIDKey))
        setProjectCalendarIndex(info.value(VLProjectCalendarUIDKey).toLongLong());
    if (info.contains(VLProjectCurrentBaselineKey))
        setCurrentBaselineIndex(info.value(VLProjectCurrentBaselineKey).toULongLong());
    if (info.contains(VLProjectBudgetKey))
        setCostBudget(info.value(VLProjectBudgetKey).toDouble());
    if (info.contains(VLProjectWorkBudgetKey))
        setWorkBudget(info.value(VLProjectWorkBudgetKey).toDouble());

    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(this, [this, snapshot]() { setProjectInfoDictionary(snapshot); });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionProjectInfo"), QString("")));
    }
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLProjectInfoDidChangeNotification);
}

// =====================================================================
// Locale dictionary
// =====================================================================

void VLProject::updateLocaleDictionary()
{
    m_options.m_localeDictionary.insert(VLWeekStartDayKey, m_options.m_weekStartDay);
    m_options.m_localeDictionary.insert(VLFirstWeekStartKey, m_options.m_firstWeekStart);
    m_options.m_localeDictionary.insert(VLDatesHaveTimeKey, m_options.m_datesHaveTime);
    m_options.m_localeDictionary.insert(VLCurrencySymbolKey, m_options.m_currencySymbol);
}

void VLProject::currentLocaleDidChange()
{
    m_presentation->currentLocaleDidChange();

    const QVariantMap formats = dateTimeFormats();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it)
        m_options.m_localeDictionary.insert(it.key(), it.value());
}
