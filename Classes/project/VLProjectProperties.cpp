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

// The steps of this file's commands.
struct VLProject::PropertySteps {
    // setProjectOptionsDictionary(); a duration format code, when given, is
    // stored after the options so that undo brings back elapsed and
    // estimated formats, which the unit index alone cannot carry.
    static void _setProjectOptionsDictionary(VLProject &p, const QVariantMap &options, qint32 durationFormatCode);
};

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
    m_formatters.setCurrencySymbol(m_options.m_currencySymbol);
}

void VLProject::setDatesHaveTime(bool datesHaveTime)
{
    m_options.m_datesHaveTime = datesHaveTime;
    m_options.updateLocaleDictionary();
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

void VLProject::setProjectOptionsDictionary(const QVariantMap &options)
{
    PropertySteps::_setProjectOptionsDictionary(*this, options, -1);
}

void VLProject::PropertySteps::_setProjectOptionsDictionary(
    VLProject &p, const QVariantMap &options, qint32 durationFormatCode)
{
    const QVariantMap snapshot = p.m_options.projectOptionsDictionary();
    const qint32 formerDurationFormat = qint32(p.m_options.m_durationFormat);

    const auto apply = [&options](const QString &key, auto setter) {
        const auto it = options.constFind(key);
        if (it != options.cend())
            setter(*it);
    };
    apply(VLProjectNewTaskStartDateKey,
        [&p](const QVariant &v) { p.setNewTasksStartDate(static_cast<VLNewTaskStartDate>(v.toInt())); });
    apply(VLProjectDefaultTaskTypeKey,
        [&p](const QVariant &v) { p.m_options.setNewTaskType(static_cast<VLTaskKind>(v.toInt())); });
    apply(VLProjectDurationFormatKey, [&p](const QVariant &v) {
        // The unit index cannot tell elapsed or estimated codes: an unchanged
        // unit keeps the code the project has.
        if (v.toLongLong() != p.m_options.optionsDurationFormat())
            p.m_options.setOptionsDurationFormat(v.toLongLong());
    });
    apply(VLProjectWorkFormatKey,
        [&p](const QVariant &v) { p.m_options.setWorkFormat(static_cast<VLUnitFormat>(v.toInt())); });
    apply(VLProjectShowSchedulingMessagesKey,
        [&p](const QVariant &v) { p.m_options.setShowShedulingMessages(v.toBool()); });
    apply(
        VLProjectNewTasksEffortDrivenKey, [&p](const QVariant &v) { p.m_options.setNewTaskEffortDriven(v.toBool()); });
    apply(
        VLProjectSplitInProgressTasksKey, [&p](const QVariant &v) { p.m_options.setSplitInProgressTasks(v.toBool()); });
    apply(VLProjectHonorConstraintsKey, [&p](const QVariant &v) { p.m_options.setHonorConstraints(v.toBool()); });
    apply(VLProjectNewTaskEstimatedKey, [&p](const QVariant &v) { p.m_options.setNewTasksEstimated(v.toBool()); });
    apply(VLProjectIndicateEstimatedKey, [&p](const QVariant &v) { p.m_options.setIndicateEstimated(v.toBool()); });
    apply(VLProjectDefaultFixedCostAccrualKey,
        [&p](const QVariant &v) { p.m_options.setDefaultFixedCostAccrual(static_cast<VLCostAccrual>(v.toInt())); });
    apply(VLProjectCriticalSlackLimitKey, [&p](const QVariant &v) { p.setCriticalSlackLimit(v.toLongLong()); });
    apply(
        VLProjectDefaultStandardRateKey, [&p](const QVariant &v) { p.m_options.setDefaultStandartRate(v.toDouble()); });
    apply(
        VLProjectDefaultOvertimeRateKey, [&p](const QVariant &v) { p.m_options.setDefaultOvertimeRate(v.toDouble()); });
    apply(VLProjectStandardRateFormatKey,
        [&p](const QVariant &v) { p.m_options.setStandardRateFormat(static_cast<VLUnitFormat>(v.toInt())); });
    apply(VLProjectOvertimeRateFormatKey,
        [&p](const QVariant &v) { p.m_options.setOvertimeRateFormat(static_cast<VLUnitFormat>(v.toInt())); });
    // Durations, work and rates are divided by these three: a value of 0 or
    // below keeps the one the plan has.
    apply(VLProjectMinutesPerDayKey, [&p](const QVariant &v) {
        if (v.toLongLong() > 0)
            p.m_options.setMinutesPerDay(v.toLongLong());
    });
    apply(VLProjectMinutesPerWeekKey, [&p](const QVariant &v) {
        if (v.toLongLong() > 0)
            p.m_options.setMinutesPerWeek(v.toLongLong());
    });
    apply(VLProjectDaysPerMonthKey, [&p](const QVariant &v) {
        if (v.toLongLong() > 0)
            p.m_options.setDaysPerMonth(v.toLongLong());
    });
    apply(VLProjectFiscalYearStartMonthKey,
        [&p](const QVariant &v) { p.m_options.setFiscalYearStartMonth(v.toLongLong()); });
    if (durationFormatCode >= 0)
        p.m_options.m_durationFormat = static_cast<VLDurationFormat>(durationFormatCode);

    p.m_modes.setNeedsRecalc(true);
    p.m_presentation->updateTimelineRangeAndNotifiy(false);
    p.recalcProjectWithRootTask(nullptr, true);
    p.m_presentation->notifyTimelineRangeUpdate();

    VLUndoManager *undoManager = p.documentUndoManager();
    if (p.m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(&p, [&p, snapshot, formerDurationFormat]() {
            _setProjectOptionsDictionary(p, snapshot, formerDurationFormat);
        });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionProjectOption"), QString("")));
    }
    if (p.m_modes.notify())
        p.postDocumentNotification(VLProjectOptionsDidChangeNotification);
}

// =====================================================================
// Information dictionary
// =====================================================================

void VLProject::setProjectInfoDictionary(const QVariantMap &info)
{
    const QVariantMap snapshot = m_info.projectInfoDictionary(*this);
    for (const auto &[key, field] : VLProjectInfo::infoTextFields()) {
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

void VLProject::currentLocaleDidChange()
{
    m_formatters.currentLocaleDidChange();

    const QVariantMap formats = dateTimeFormats();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it)
        m_options.m_localeDictionary.insert(it.key(), it.value());
}
