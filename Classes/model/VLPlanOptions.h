// The plan's scheduling and calculation options, calendar units, display
// formats and new-task defaults: plain values, read by the entities as they
// calculate and display. The getters and setters only read and store; the
// plan's commands (setProjectOptionsDictionary, setCriticalSlackLimit,
// setCurrencySymbol, setDatesHaveTime, setNewTasksStartDate) store here with
// undo, notification and recalculation.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtGlobal>

enum class VLCostAccrual : qint32;
enum class VLDurationFormat : qint32;
enum class VLTaskKind : qint32;
enum class VLUnitFormat : qint32;

// The stored codes of where new tasks start: at the project start, or on the
// current date with a start-no-earlier-than constraint.
enum class VLNewTaskStartDate : qint32 { ProjectStart = 0, CurrentDate = 1 };

// Keys of the options dictionary exchanged with the project options sheet.
inline const QString VLProjectNewTaskStartDateKey = QStringLiteral("VLProjectNewTaskStartDate");
inline const QString VLProjectDefaultTaskTypeKey = QStringLiteral("VLProjectDefaultTaskType");
inline const QString VLProjectDurationFormatKey = QStringLiteral("VLProjectDurationFormat");
inline const QString VLProjectWorkFormatKey = QStringLiteral("VLProjectWorkFormat");
inline const QString VLProjectShowSchedulingMessagesKey = QStringLiteral("VLProjectShowSchedulingMessages");
inline const QString VLProjectNewTasksEffortDrivenKey = QStringLiteral("VLProjectNewTasksEffortDriven");
inline const QString VLProjectSplitInProgressTasksKey = QStringLiteral("VLProjectSplitInProgressTasks");
inline const QString VLProjectHonorConstraintsKey = QStringLiteral("VLProjectHonorConstraints");
inline const QString VLProjectNewTaskEstimatedKey = QStringLiteral("VLProjectNewTaskEstimated");
inline const QString VLProjectIndicateEstimatedKey = QStringLiteral("VLProjectIndicateEstimated");
inline const QString VLProjectDefaultFixedCostAccrualKey = QStringLiteral("VLProjectDefaultFixedCostAccrual");
inline const QString VLProjectCriticalSlackLimitKey = QStringLiteral("VLProjectCriticalSlackLimit");
inline const QString VLProjectDefaultStandardRateKey = QStringLiteral("VLProjectDefaultStandardRate");
inline const QString VLProjectDefaultOvertimeRateKey = QStringLiteral("VLProjectDefaultOvertimeRate");
inline const QString VLProjectStandardRateFormatKey = QStringLiteral("VLProjectStandardRateFormat");
inline const QString VLProjectOvertimeRateFormatKey = QStringLiteral("VLProjectOvertimeRateFormat");
inline const QString VLProjectMinutesPerDayKey = QStringLiteral("VLProjectMinutesPerDay");
inline const QString VLProjectMinutesPerWeekKey = QStringLiteral("VLProjectMinutesPerWeek");
inline const QString VLProjectDaysPerMonthKey = QStringLiteral("VLProjectDaysPerMonth");
inline const QString VLProjectFiscalYearStartMonthKey = QStringLiteral("VLProjectFiscalYearStartMonth");

// The plan's currency symbol in the locale dictionary.
inline const QString VLCurrencySymbolKey = QStringLiteral("VLCurrencySymbol");

// Keys of the default options (standartProjectOptions).
inline const QString VLProjectOptionNewTaskStartDate = QStringLiteral("NewTaskStartDate");
inline const QString VLProjectOptionDefaultTaskType = QStringLiteral("DefaultTaskType");
inline const QString VLProjectOptionDurationFormat = QStringLiteral("DurationFormat");
inline const QString VLProjectOptionWorkFormat = QStringLiteral("WorkFormat");
inline const QString VLProjectOptionShowShedulingMessages = QStringLiteral("ShowShedulingMessages");
inline const QString VLProjectOptionNewTasksEffortDriven = QStringLiteral("NewTasksEffortDriven");
inline const QString VLProjectOptionNewTasksEstimated = QStringLiteral("NewTasksEstimated");
inline const QString VLProjectOptionIndicateEstimated = QStringLiteral("IndicateEstimated");
inline const QString VLProjectOptionDefaultFixedCostAccrual = QStringLiteral("DefaultFixedCostAccrual");
inline const QString VLProjectOptionCriticalSlackLimit = QStringLiteral("CriticalSlackLimit");
inline const QString VLProjectOptionDefaultStandardRate = QStringLiteral("DefaultStandardRate");
inline const QString VLProjectOptionDefaultOvertimeRate = QStringLiteral("DefaultOvertimeRate");
inline const QString VLProjectOptionStandardRateFormat = QStringLiteral("StandardRateFormat");
inline const QString VLProjectOptionOvertimeRateFormat = QStringLiteral("OvertimeRateFormat");
inline const QString VLProjectOptionCurrencySymbol = QStringLiteral("CurrencySymbol");
inline const QString VLProjectOptionMinutesPerDay = QStringLiteral("MinutesPerDay");
inline const QString VLProjectOptionMinutesPerWeek = QStringLiteral("MinutesPerWeek");
inline const QString VLProjectOptionDaysPerMonth = QStringLiteral("DaysPerMonth");

class VLPlanOptions
{
public:
    VLPlanOptions();

    // Scheduling.
    bool scheduleFromStart() const { return m_scheduleFromStart; }
    void setScheduleFromStart(bool fromStart) { m_scheduleFromStart = fromStart; }
    bool honorConstraints() const { return m_honorConstraints; }
    void setHonorConstraints(bool honor) { m_honorConstraints = honor; }
    bool splitInProgressTasks() const { return m_splitsInProgressTasks; }
    void setSplitInProgressTasks(bool split) { m_splitsInProgressTasks = split; }
    bool showShedulingMessages() const { return m_showShedulingMessages; }
    void setShowShedulingMessages(bool show) { m_showShedulingMessages = show; }
    bool autocalc() const { return m_autocalc; }
    void setAutocalc(bool value) { m_autocalc = value; }
    bool autolink() const { return m_autolink; }
    bool autoAddNewResourcesAndTasks() const { return m_autoAddNewResourcesAndTasks; }
    bool multipleCriticalPaths() const { return m_multipleCriticalPaths; }
    void setMultipleCriticalPaths(bool value) { m_multipleCriticalPaths = value; }
    // Days of total slack up to which a task counts as critical.
    qint64 criticalSlackLimit() const { return m_criticalSlackLimit; }

    // Calculation of progress and costs.
    bool taskUpdatesResource() const { return m_taskUpdatesResource; }
    void setTaskUpdatesResource(bool value) { m_taskUpdatesResource = value; }
    bool moveCompletedEndsBack() const { return m_moveCompletedEndsBack; }
    void setMoveCompletedEndsBack(bool value) { m_moveCompletedEndsBack = value; }
    bool moveRemainingStartsBack() const { return m_moveRemainingStartsBack; }
    void setMoveRemainingStartsBack(bool value) { m_moveRemainingStartsBack = value; }
    bool moveRemainingStartsForward() const { return m_moveRemainingStartsForward; }
    void setMoveRemainingStartsForward(bool value) { m_moveRemainingStartsForward = value; }
    bool moveCompletedEndsForward() const { return m_moveCompletedEndsForward; }
    void setMoveCompletedEndsForward(bool value) { m_moveCompletedEndsForward = value; }
    bool spreadPercentComplete() const { return m_spreadPercentComplete; }
    void setSpreadPercentComplete(bool value) { m_spreadPercentComplete = value; }
    bool editableActualCosts() const { return m_editableActualCosts; }
    void setEditableActualCosts(bool value) { m_editableActualCosts = value; }
    bool spreadActualCost() const { return m_spreadActualCost; }
    void setSpreadActualCost(bool value) { m_spreadActualCost = value; }
    VLCostAccrual defaultFixedCostAccrual() const { return m_defaultFixedCostAccrual; }
    void setDefaultFixedCostAccrual(VLCostAccrual accrual) { m_defaultFixedCostAccrual = accrual; }

    // Calendar units: what a day, a week and a month of duration are.
    qint64 minutesPerDay() const { return m_minutesPerDay; }
    void setMinutesPerDay(qint64 minutes) { m_minutesPerDay = minutes; }
    qint64 minutesPerWeek() const { return m_minutesPerWeek; }
    void setMinutesPerWeek(qint64 minutes) { m_minutesPerWeek = minutes; }
    qint64 daysPerMonth() const { return m_daysPerMonth; }
    void setDaysPerMonth(qint64 days) { m_daysPerMonth = days; }
    // First day of the week, 0 = Sunday.
    qint64 weekStartDay() const { return m_weekStartDay; }
    void setWeekStartDay(qint64 day) { m_weekStartDay = day; }
    qint32 firstWeekStart() const { return m_firstWeekStart; }
    void setFirstWeekStart(qint32 rule) { m_firstWeekStart = rule; }
    qint64 fiscalYearStartMonth() const { return m_fiscalYearStartMonth; }
    void setFiscalYearStartMonth(qint64 month) { m_fiscalYearStartMonth = month; }
    bool fiscalYearStart() const { return m_fiscalYearStart; }
    void setFiscalYearStart(bool fiscalYearStart) { m_fiscalYearStart = fiscalYearStart; }
    // Minutes after midnight, taken from the project calendar.
    qint64 defaultTaskStartTime() const { return m_defaultTaskStartTime; }
    qint64 defaultTaskFinishTime() const { return m_defaultTaskFinishTime; }

    // Display formats.
    VLDurationFormat durationFormat() const { return m_durationFormat; }
    void setDurationFormat(VLDurationFormat format) { m_durationFormat = format; }
    // The duration format as the options sheet's unit index: 0 minutes,
    // 1 hours, 2 days, 3 weeks, 4 months. An index beyond them stores days.
    qint64 optionsDurationFormat() const;
    void setOptionsDurationFormat(qint64 unitIndex);
    VLUnitFormat workFormat() const { return m_workFormat; }
    void setWorkFormat(VLUnitFormat format) { m_workFormat = format; }
    VLUnitFormat standardRateFormat() const { return m_standardRateFormat; }
    void setStandardRateFormat(VLUnitFormat format) { m_standardRateFormat = format; }
    VLUnitFormat overtimeRateFormat() const { return m_overtimeRateFormat; }
    void setOvertimeRateFormat(VLUnitFormat format) { m_overtimeRateFormat = format; }
    QString currencySymbol() const { return m_currencySymbol; }
    bool datesHaveTime() const { return m_datesHaveTime; }
    // The week, time and currency settings the date and number formats
    // of the plan's views follow.
    const QVariantMap &localeDictionary() const { return m_localeDictionary; }
    // Writes the week, time and currency settings into the locale dictionary.
    void updateLocaleDictionary();

    // New tasks and resources.
    VLNewTaskStartDate newTasksStartDate() const { return m_newTaskStartDate; }
    VLTaskKind newTaskType() const { return m_defaultTaskType; }
    void setNewTaskType(VLTaskKind type) { m_defaultTaskType = type; }
    bool newTaskEffortDriven() const { return m_newTasksEffortDriven; }
    void setNewTaskEffortDriven(bool effortDriven) { m_newTasksEffortDriven = effortDriven; }
    bool newTasksEstimated() const { return m_newTasksEstimated; }
    void setNewTasksEstimated(bool estimated) { m_newTasksEstimated = estimated; }
    bool indicateEstimated() const { return m_indicateEstimated; }
    void setIndicateEstimated(bool indicate) { m_indicateEstimated = indicate; }
    double defaultStandartRate() const { return m_defaultStandardRate; }
    void setDefaultStandartRate(double rate) { m_defaultStandardRate = rate; }
    double defaultOvertimeRate() const { return m_defaultOvertimeRate; }
    void setDefaultOvertimeRate(double rate) { m_defaultOvertimeRate = rate; }

    // The options as the options sheet exchanges them (the keys above).
    QVariantMap projectOptionsDictionary() const;
    // The options of a new plan by their default keys.
    static QVariantMap standartProjectOptions();
    // The currency symbol of the user's locale: a new plan's.
    static QString localeCurrencySymbol();

private:
    // The plan stores with its commands; the program's own archives read
    // and write the fields one by one.
    friend class VLProject;
    friend class VLNativeProjectFormat;
    friend class VLLegacyFileFormat;

    bool m_scheduleFromStart = true;
    qint64 m_defaultTaskStartTime = 0;
    qint64 m_defaultTaskFinishTime = 1440;
    qint64 m_minutesPerDay = 480;
    qint64 m_minutesPerWeek = 2400;
    qint64 m_daysPerMonth = 20;
    qint64 m_weekStartDay = 0;
    qint32 m_firstWeekStart = 0;
    qint64 m_fiscalYearStartMonth = 1;
    bool m_fiscalYearStart = false;
    VLDurationFormat m_durationFormat;
    VLUnitFormat m_workFormat;
    VLNewTaskStartDate m_newTaskStartDate = VLNewTaskStartDate::ProjectStart;
    VLTaskKind m_defaultTaskType;
    bool m_newTasksEffortDriven = true;
    bool m_splitsInProgressTasks = true;
    bool m_honorConstraints = true;
    bool m_indicateEstimated = true;
    bool m_newTasksEstimated = true;
    bool m_showShedulingMessages = true;
    bool m_autocalc = true;
    bool m_taskUpdatesResource = true;
    bool m_moveCompletedEndsBack = false;
    bool m_moveRemainingStartsBack = false;
    bool m_moveRemainingStartsForward = false;
    bool m_moveCompletedEndsForward = false;
    bool m_spreadPercentComplete = false;
    bool m_editableActualCosts = false;
    bool m_spreadActualCost = false;
    bool m_multipleCriticalPaths = false;
    VLCostAccrual m_defaultFixedCostAccrual;
    qint64 m_criticalSlackLimit = 0;
    bool m_autoAddNewResourcesAndTasks = true;
    bool m_autolink = true;
    double m_defaultStandardRate = 0.0;
    double m_defaultOvertimeRate = 0.0;
    VLUnitFormat m_standardRateFormat;
    VLUnitFormat m_overtimeRateFormat;
    QString m_currencySymbol;
    bool m_datesHaveTime = false;
    QVariantMap m_localeDictionary;
};
