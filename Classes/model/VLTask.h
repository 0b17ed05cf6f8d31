// One row of the task outline: a summary task, a subtask, a milestone or an
// empty placeholder row. The project owns its tasks in outline order; the task
// with ID 0 and UID 0 is the project summary task.
//
// The record is shared by several source files, one per concern; each keeps
// its declarations under its own marked section below and its definitions in
// the source file the marker names. Fields are grouped by concern as well and
// are readable by all of them.
#pragma once

#include "VLEntry.h"

#include <QtCore/QMetaType>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class VLAssignment;
class VLBaseline;
class VLCalendar;
class VLFileLink;
class VLLink;
class VLProject;
class VLRecurringTaskData;
class VLTask;
class VLTaskSection;
class VLTimephasedData;
struct _VLDateData;

using VLTaskPtr = std::shared_ptr<VLTask>;
using VLTaskList = QList<VLTaskPtr>;
using VLLinkList = QList<std::shared_ptr<VLLink>>;
using VLAssignmentList = QList<std::shared_ptr<VLAssignment>>;
using VLTaskSectionList = QList<std::shared_ptr<VLTaskSection>>;

// The name of every task's calculation calendar.
inline const QString VLTaskCalcCalendarName = QStringLiteral("TaskCalcCalendar");

// The bar geometry that the print preview saves and puts back around its
// pagination (saveDrawinginfo / restoreDrawingInfo).
struct VLTaskDrawingInfo {
    VLTaskSectionList taskSections;
    VLTaskSectionList baseSections;
    QString topText, bottomText, leftText, insideText, rightText;
    QRectF topTextRect, bottomTextRect, leftTextRect, insideTextRect, rightTextRect;
    QRectF barRect, progressRect, baseRect;
    QRectF displayRect, rowRect, deadlineRect, boxRect, trackingRect, progressTrackingRect, moveAndLinkTrackingRect,
        durationTrackingRect;
    const VLEntryStyle *currentBarStyle = nullptr;
};

// Derives from the entry base; the drawing base with its view, bounds and
// highlight state goes in between with the task drawing.
class VLTask : public VLEntry, public std::enable_shared_from_this<VLTask>
{
public:
    // =====================================================================
    // Record: creation, copy and snapshots (VLTask.cpp)
    // =====================================================================

    // A task without a project, every field at its initial value; copies start here.
    VLTask();
    ~VLTask() override;

    // A new empty row of the project: UID from the project, the project's
    // new-task defaults, a calculation calendar copied from the project calendar.
    static VLTaskPtr taskWithProject(VLProject *project);
    // An occurrence of a recurring task: named (when the name is not empty),
    // with the given start and duration and no constraint.
    static VLTaskPtr taskWithProject(VLProject *project, const QString &name, VLDateTime start, qint64 duration);
    // The sample task of style previews and print legends.
    static VLTaskPtr taskWithDemoData();

    // The same project, GUID and values (updateValues); sections are rebuilt.
    VLTaskPtr copy() const;
    // Takes over every value of the source, but for the GUID, the physical
    // percent complete, the earned-value method, the WBS level numbers, the
    // manual texts, the iCalendar identifier, the earned-value sums and the
    // drawing, editing and import state. Links, children and assignments are
    // the same objects as the source's; calendars, timephased data and styles
    // are private copies.
    void updateValues(const VLTask &source);
    // Keeps start, finish, duration, split duration, work and actual work as
    // the old values that change detection compares against.
    void saveValues();
    void saveDrawinginfo();
    void restoreDrawingInfo();
    bool hasSavedDrawingInfo() const { return m_savedDrawingInfo != nullptr; }
    // The edit highlight is a shadow with blur radius 2 and offset (3, -3).
    static constexpr double VLEditHighlightShadowBlurRadius = 2.0;

    // The calendar field as stored: null means the project calendar.
    const std::shared_ptr<VLCalendar> &calendarField() const { return m_calendar; }
    // Stores the task's own calendar (null for none) and its position number:
    // 1 + its index in the project's calendar list, 0 for none and for a
    // calendar that the list does not hold.
    void setCalendarField(const std::shared_ptr<VLCalendar> &calendar);
    qint64 calendarIndex() const { return m_calendarIndex; }
    // The position number setCalendarField() stores for a calendar.
    static qint64 calendarIndexOfCalendar(const VLProject *project, const VLCalendar *calendar);

    // ---- Entry overrides ----
    QString guid() const override { return m_guid; }
    void setGuid(const QString &guid) { m_guid = guid; }
    quint64 uid() const override { return quint64(m_UID); }
    void setUid(quint64 uid) override { m_UID = qint64(uid); }
    qint64 entryType() const override { return VLEntryTypeTask; }
    qint32 taskType() const override { return m_type; }
    VLDateTime start() const override { return m_start; }
    VLDateTime finish() const override { return m_finish; }
    VLDateTime completeThrough() const override { return m_completeThrough; }
    VLDateTime resume() const override { return m_resume; }
    qint64 duration() const override { return m_duration; }
    qint64 splitDuration() const override { return m_splitDuration; }
    qint64 actualDuration() const override { return m_actualDuration; }
    double work() const override { return double(m_work); }
    double actualWork() const override { return double(m_actualWork); }
    double overtimeWork() const override { return double(m_overtimeWork); }
    double actualOvertimeWork() const override { return double(m_actualOvertimeWork); }
    double workBudget() const override { return m_workBudget; }
    double costBudget() const override { return m_costBudget; }
    bool critical() const override { return m_critical; }
    bool overAllocated() const override { return m_overAllocated; }
    qint32 durationFormat() const override { return m_durationFormat; }
    // A plain store; the properties add the mapping of import-only codes.
    void setDurationFormat(qint32 format) override { m_durationFormat = format; }
    // The task's own calendar, or the project calendar when it has none.
    VLCalendar *calendar() const override;
    VLCalendar *calcCalendar() const override { return m_calcCalendar.get(); }
    VLTimephasedData *timephasedData() const override { return m_timephasedData.get(); }
    const std::shared_ptr<VLTimephasedData> &timephasedDataPtr() const { return m_timephasedData; }

    // ---- Plain reads of the record (the setters with side effects live with
    // the properties and the validating setters) ----
    qint64 taskId() const { return m_ID; }
    void setTaskId(qint64 taskId) { m_ID = taskId; }
    QString name() const { return m_name; }
    QString contact() const { return m_contact; }
    VLDateTime createDate() const { return m_createDate; }
    bool isNull() const { return m_isNull; }
    void setIsNull(bool isNull) { m_isNull = isNull; }
    const QStringList &tags() const { return m_tags; }
    VLFileLink *linkData() const { return m_linkData.get(); }
    bool recurring() const { return m_recurring; }
    bool recurringSummary() const { return m_recurringSummary; }
    VLRecurringTaskData *recurringTaskData() const { return m_recurringTaskData.get(); }

    VLTask *summaryTask() const { return m_summaryTask; }
    const VLTaskList &childTasks() const { return m_childTasks; }
    const VLTaskList &visibleChildTasks() const { return m_visibleChildTasks; }
    const VLTaskList &rollupTasks() const { return m_rollupTasks; }
    qint64 outlineLevel() const { return m_outlineLevel; }
    QString outlineNumber() const { return m_outlineNumber; }
    QString wbsCode() const { return m_wbsCode; }
    QString wbsLevelString() const { return m_wbsLevelString; }
    qint64 wbsLevel() const { return m_wbsLevel; }
    bool summary() const { return m_summary; }
    bool isExpanded() const { return m_isExpanded; }
    bool isVisible() const { return m_isVisible; }
    qint64 lastRowIndex() const { return m_lastRowIndex; }
    void setLastRowIndex(qint64 row) { m_lastRowIndex = row; }
    quint64 preDeleteIndexForUndo() const { return m_preDeleteIndexForUndo; }
    void setPreDeleteIndexForUndo(quint64 index) { m_preDeleteIndexForUndo = index; }

    const VLLinkList &predecessorLinks() const { return m_predecessorLinks; }
    const VLLinkList &successorLinks() const { return m_successorLinks; }
    const VLAssignmentList &assignments() const { return m_assignments; }
    qint64 workAssignmentsCount() const { return m_workAssignmentsCount; }

    VLDateTime actualStart() const { return m_actualStart; }
    VLDateTime actualFinish() const { return m_actualFinish; }
    bool resumeValid() const { return m_resumeValid; }
    VLDateTime earlyStart() const { return m_earlyStart; }
    VLDateTime earlyFinish() const { return m_earlyFinish; }
    VLDateTime lateStart() const { return m_lateStart; }
    VLDateTime lateFinish() const { return m_lateFinish; }
    VLDateTime realLateStart() const { return m_realLateStart; }
    VLDateTime realLateFinish() const { return m_realLateFinish; }
    qint32 constraintType() const { return m_constraintType; }
    VLDateTime constraintDate() const { return m_constraintDate; }
    VLDateTime deadline() const { return m_deadline; }
    VLDateTime summaryConstraintDate() const { return m_summaryConstraintDate; }
    bool isManuallyScheduled() const { return m_manuallySheduled; }
    VLDateTime oldStart() const { return m_oldStart; }
    VLDateTime oldFinish() const { return m_oldFinish; }

    qint64 levelingDelay() const { return m_levelingDelay; }
    qint32 levelingDelayFormat() const { return m_levelingDelayFormat; }
    qint64 oldDuration() const { return m_oldDuration; }
    qint64 oldSplitDuration() const { return m_oldSplitDuration; }
    double oldWork() const { return double(m_oldWork); }
    double oldActualWork() const { return double(m_oldActualWork); }

    double cost() const { return m_cost; }
    double actualCost() const { return m_actualCost; }
    double fixedCost() const { return m_fixedCost; }
    qint32 fixedCostAccrual() const { return m_fixedCostAccrual; }

    qint64 percentComplete() const { return m_percentComplete; }
    qint64 percentWorkComplete() const { return m_percentWorkComplete; }
    qint64 physicalPercentComplete() const { return m_physicalPercentComplete; }
    qint32 earnedValueMethod() const { return m_earnedValueMethod; }
    qint64 totalSlack() const { return m_totalSlack; }
    qint64 freeSlack() const { return m_freeSlack; }
    qint64 priority() const { return m_priority; }
    bool milestone() const { return m_milestone; }
    bool effortDriven() const { return m_effortDriven; }
    bool inactive() const { return m_inactive; }
    bool ignoreResourceCalendar() const { return m_ignoreResourceCalendar; }
    bool hideBar() const { return m_hideBar; }

    bool visited() const { return m_visited; }
    bool needsTaskValuesCalculation() const { return m_needsTaskValuesCalculation; }

    QRectF barRect() const { return m_barRect; }
    QRectF progressRect() const { return m_progressRect; }
    QRectF baseRect() const { return m_baseRect; }
    QRectF rowRect() const { return m_rowRect; }
    bool rectsNeedRecalc() const { return m_rectsNeedRecalc; }

    // =====================================================================
    // Persistence (VLTaskCoding.cpp)
    // =====================================================================

    // =====================================================================
    // Outline, links and WBS codes (VLTaskOutline.cpp)
    // =====================================================================

    // Link lists: adding the very same link twice is ignored, removal
    // compares identity. Outside file loading the lists stay sorted by the
    // other task's ID.
    void addPredecessorLink(const std::shared_ptr<VLLink> &link);
    void addSuccessorLink(const std::shared_ptr<VLLink> &link);
    void removePredecessorLink(const VLLink *link);
    void removeSuccessorLink(const VLLink *link);
    // Detaches the child from its former parent, appends it to the child
    // list, puts it (and its subtree) one level below this task and makes
    // this task a summary.
    void addChildTask(const VLTaskPtr &child);
    void removeChildTask(const VLTask *child);
    // Task ID, then UID, ascending.
    int compareTaskId(const VLTask &other) const;

    // =====================================================================
    // Sections and splits (VLTaskSections.cpp)
    // =====================================================================

    // =====================================================================
    // Scheduling: calculation calendar, change propagation, forward and
    // backward passes, values from assignments (VLTaskScheduling.cpp)
    // =====================================================================

    // The earliest start that the task's predecessor links allow.
    VLDateTime calculateEarlyestStart();
    // The earliest start a linked summary imposes on its children; passed on
    // to child summaries without predecessor links of their own.
    void setSummaryConstraintDate(VLDateTime date);

    // =====================================================================
    // Duration and work text (VLTaskDurationText.cpp)
    // =====================================================================

    // The text of a duration in minutes in a duration format; "" without a project.
    static QString durationStringValue(qint64 minutes, qint32 format, const VLProject *project);
    // Minutes of a typed duration; the format (in and out) becomes the one the
    // text names. Without text or project: 0, the format untouched.
    static qint64 durationFromStringValue(const QString &text, qint32 *format, const VLProject *project);
    // Work in minutes as text in the project's work format; "" without a project.
    static QString workStringValue(double work, const VLProject *project);
    // Whole minutes of typed work; 0 without text or project.
    static double workFromStringValue(const QString &text, const VLProject *project);

    // =====================================================================
    // State, baselines, splits and attachments (VLTaskState.cpp)
    // =====================================================================

    // =====================================================================
    // Properties and validating setters (VLTaskProperties.cpp)
    // =====================================================================

    // =====================================================================
    // Earned value, state indicators and list texts (VLTaskEarnedValue.cpp)
    // =====================================================================

    // =====================================================================
    // Field access by column, text values, pasteboard and undo records,
    // tooltips and comparators (VLTaskFieldAccess.cpp)
    // =====================================================================

    // =====================================================================
    // Drawing and network box (subsystem of the charts; VLTaskDrawing.cpp)
    // =====================================================================

protected:
    // The project creates the project summary task and places loaded tasks.
    friend class VLProject;

    // Initial values of a new task (every constructor starts here).
    void commonInit();
    // The finish of the current start and duration on the calculation calendar.
    VLDateTime finishOnCalcCalendar() const;

    // ---- Identity and description ----
    QString m_guid;
    QString m_name;
    QString m_contact;
    VLDateTime m_createDate = 0;
    bool m_isNull = true;
    qint32 m_type = 0; // 0 fixed units, 1 fixed duration, 2 fixed work
    QStringList m_tags;
    std::shared_ptr<VLFileLink> m_linkData;
    bool m_recurring = false;
    bool m_recurringSummary = false;
    std::shared_ptr<VLRecurringTaskData> m_recurringTaskData;

    // ---- Outline and codes ----
    VLTask *m_summaryTask = nullptr; // not owned
    VLTaskList m_childTasks;
    VLTaskList m_visibleChildTasks;
    VLTaskList m_rollupTasks;
    qint64 m_outlineLevel = 1;
    QString m_outlineNumber;
    QString m_wbsCode = QString("");
    QString m_wbsLevelString;
    qint64 m_wbsLevel = 0;
    qint64 m_nextChildWbsLevel = 0;
    bool m_summary = false;
    bool m_isExpanded = true;
    bool m_isVisible = true;
    qint64 m_lastRowIndex = -1;
    quint64 m_preDeleteIndexForUndo = 0;

    // ---- Links and assignments (the project owns the objects) ----
    VLLinkList m_predecessorLinks;
    VLLinkList m_successorLinks;
    VLAssignmentList m_assignments;
    qint64 m_workAssignmentsCount = 0;

    // ---- Dates ----
    VLDateTime m_start = 0;
    VLDateTime m_finish = 0;
    VLDateTime m_actualStart = nullDate;
    VLDateTime m_actualFinish = nullDate;
    VLDateTime m_completeThrough = 0;
    VLDateTime m_resume = 0;
    bool m_resumeValid = false;
    VLDateTime m_earlyStart = nullDate;
    VLDateTime m_earlyFinish = nullDate;
    VLDateTime m_lateStart = nullDate;
    VLDateTime m_lateFinish = nullDate;
    VLDateTime m_realLateStart = nullDate;
    VLDateTime m_realLateFinish = nullDate;
    qint32 m_constraintType = 0;
    VLDateTime m_constraintDate = nullDate;
    VLDateTime m_deadline = nullDate;
    VLDateTime m_summaryConstraintDate = nullDate;
    VLDateTime m_scheduledStart = 0;
    VLDateTime m_scheduledFinish = 0;
    bool m_manuallySheduled = false;
    QString m_manualStart;
    QString m_manualFinish;
    QString m_manualDuration;
    QString m_manualDurationFormat;
    VLDateTime m_oldStart = 0;
    VLDateTime m_oldFinish = 0;
    VLDateTime m_assignmentStart = 0;
    VLDateTime m_assignmentFinish = 0;
    VLDateTime m_assignmentCompleteThrough = 0;
    VLDateTime m_workAssignmentsFinish = 0;
    VLDateTime m_lastUsageDetailAddDate = 0;

    // ---- Durations (minutes) ----
    qint64 m_duration = 1440;
    qint64 m_actualDuration = 0;
    qint64 m_splitDuration = 0;
    qint32 m_durationFormat = 39; // estimated days
    qint64 m_levelingDelay = 0;
    qint32 m_levelingDelayFormat = 8; // elapsed days
    qint64 m_scheduledDuration = 0;
    double m_summaryDuration = 0;
    double m_summaryActualDuration = 0;
    qint64 m_assignmentActualDuration = 0;
    qint64 m_oldDuration = 0;
    qint64 m_oldActualDuration = 0;
    qint64 m_oldSplitDuration = 0;
    qint32 m_oldDurationFormat = 0;

    // ---- Work (whole minutes) and cost ----
    qint64 m_work = 0;
    qint64 m_actualWork = 0;
    qint64 m_overtimeWork = 0;
    qint64 m_actualOvertimeWork = 0;
    qint64 m_summaryWork = 0;
    qint64 m_oldWork = 0;
    qint64 m_oldActualWork = 0;
    double m_cost = 0;
    double m_actualCost = 0;
    double m_overtimeCost = 0;
    double m_actualOvertimeCost = 0;
    double m_fixedCost = 0;
    qint32 m_fixedCostAccrual = 1; // 1 start, 2 prorated, 3 end
    double m_costBudget = 0;
    double m_workBudget = 0;
    double m_assignmentsUnits = 0;
    double m_assignmentsWork = 0;
    double m_assignmentsActualWork = 0;
    double m_assignmentsOvertimeWork = 0;
    double m_assignmentsActualOvertimeWork = 0;
    double m_assignmentsCost = 0;
    double m_assignmentsActualCost = 0;
    double m_assignmentsOvertimeCost = 0;
    double m_assignmentsActualOvertimeCost = 0;

    // ---- Progress, slack and state flags ----
    qint64 m_percentComplete = 0;
    qint64 m_percentWorkComplete = 0;
    qint64 m_physicalPercentComplete = 0;
    qint32 m_earnedValueMethod = 0;
    qint64 m_startSlack = 0;
    qint64 m_finishSlack = 0;
    qint64 m_totalSlack = 0;
    qint64 m_freeSlack = 0;
    qint64 m_priority = 500;
    bool m_critical = false;
    bool m_overAllocated = false;
    bool m_milestone = false;
    bool m_effortDriven = true;
    bool m_inactive = false;
    bool m_ignoreResourceCalendar = false;
    bool m_hideBar = false;
    bool m_drawRollup = false;
    bool m_isSubProject = false;
    bool m_isExternal = false;
    bool m_isSplitTask = false;
    bool m_hadMppTimephasedWork = false;

    // ---- Calendars, sections and owned records ----
    std::shared_ptr<VLCalendar> m_calendar; // null: the project calendar
    qint64 m_calendarIndex = 0;
    std::shared_ptr<VLCalendar> m_calcCalendar;
    qint64 m_calendarUID = 0;
    // Made with the task as parent by the timephased data; copies and undo
    // snapshots hold their own copy.
    std::shared_ptr<VLTimephasedData> m_timephasedData;
    // Eleven task baselines, IDs 0 to 10, made at creation and kept for life.
    QList<std::shared_ptr<VLBaseline>> m_baselines;
    VLTaskSectionList m_taskSections;
    VLTaskSectionList m_baseSections;

    // ---- Scheduling state (not saved) ----
    bool m_visited = false;
    bool m_earliestDatesValid = false;
    bool m_latestDatesValid = false;
    bool m_ignoreSummaryConstraint = false;
    bool m_needsTaskValuesCalculation = false;
    qint64 m_callCount = 0;
    VLTask *m_nextTask = nullptr; // not owned
    VLTask *m_priorTask = nullptr; // not owned

    // ---- Editing state (not saved) ----
    QVariant m_editedStart;
    QVariant m_editedFinish;
    QString m_editedWork;
    QString m_editedOvertimeWork;
    QString m_editedRemainingWork;
    QString m_editedUnits;
    QVariant m_editedCost;
    bool m_isUndo = false;
    bool m_undoWasNull = false;
    bool m_savedIsNull = false;
    VLDateTime m_savedStart = 0;
    VLDateTime m_savedFinish = 0;
    VLDateTime m_savedCompleteThrough = 0;
    qint64 m_savedDuration = 0;
    qint64 m_savedActualDuration = 0;
    qint64 m_savedPercentComplete = 0;
    VLTaskSectionList m_savedSections;

    // ---- Import state (not saved) ----
    qint64 m_loadedId = 0;
    qint64 m_loadedIndex = 0;
    qint64 m_summaryTaskUID = 0;
    QString m_currentStringValue;
    QString m_currentCData;
    bool m_isInSubProject = false;
    bool m_isTimephasedData = false;
    bool m_isExtendedAttribute = false;
    bool m_hadStart = false;
    bool m_hadFinish = false;
    bool m_hadDuration = false;

    // ---- Drawing state (not saved) ----
    const VLEntryStyle *m_currentBarStyle = nullptr; // not owned
    QRectF m_barRect, m_progressRect, m_baseRect;
    QRectF m_topTextRect, m_bottomTextRect, m_leftTextRect, m_insideTextRect, m_rightTextRect;
    QRectF m_displayRect, m_rowRect, m_deadlineRect, m_boxRect, m_trackingRect, m_progressTrackingRect,
        m_moveAndLinkTrackingRect, m_durationTrackingRect, m_boxPrintRect;
    QString m_topText, m_bottomText, m_leftText, m_insideText, m_rightText;
    qint64 m_tooltipTag = 0;
    qint64 m_horizontalPageIndex = 0;
    qint64 m_verticalPageIndex = 0;
    qint64 m_timelineStartIndex = 0;
    qint64 m_timelineFinishIndex = 0;
    qint64 m_boxColumnIndex = 0;
    qint64 m_boxRowIndex = 0;
    bool m_rectsNeedRecalc = false;
    std::unique_ptr<VLTaskDrawingInfo> m_savedDrawingInfo;
};

Q_DECLARE_METATYPE(VLTask *)
