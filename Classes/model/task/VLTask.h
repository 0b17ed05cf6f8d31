// One row of the task outline: a summary task, a subtask, a milestone or an
// empty placeholder row. The project owns its tasks in outline order; the task
// with ID 0 and UID 0 is the project summary task.
//
// The record is shared by several source files, one per concern; each keeps
// its declarations under its own marked section below and its definitions in
// the source file the marker names. Fields are grouped by concern as well and
// are readable by all of them.
#pragma once

#include "VLDrawableElement.h"
#include "VLLazyGuid.h"
#include "VLTimephasedDataParent.h"

#include <QtCore/QMetaType>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class VLArchiveDecoder;
class VLArchiveEncoder;
class VLAssignment;
class VLBaseline;
class VLCalendar;
class VLEntryStateInfoData;
class VLFileLink;
class VLLink;
class VLPlanServices;
class VLRecurringTaskData;
class VLResource;
class VLTask;
class VLTaskSection;
class VLTimephasedData;
class QMimeData;
struct VLTaskUndoObject;
struct _VLDateData;

using VLTaskPtr = std::shared_ptr<VLTask>;
using VLTaskList = QList<VLTaskPtr>;
using VLLinkList = QList<std::shared_ptr<VLLink>>;
using VLAssignmentList = QList<std::shared_ptr<VLAssignment>>;
using VLTaskSectionList = QList<std::shared_ptr<VLTaskSection>>;

// The stored codes of a task's type: which of units, duration and work stays
// when another of them changes. (VLTaskType is the column's identifier.)
enum class VLTaskKind : qint32 { FixedUnits = 0, FixedDuration = 1, FixedWork = 2 };

// The stored codes of a task's constraint, numbered as in MS Project's files.
// From must start on, a constraint has a date.
enum class VLConstraintType : qint32 {
    AsSoonAsPossible = 0,
    AsLateAsPossible = 1,
    MustStartOn = 2,
    MustFinishOn = 3,
    StartNoEarlierThan = 4,
    StartNoLaterThan = 5,
    FinishNoEarlierThan = 6,
    FinishNoLaterThan = 7,
};

// Keys of the task's keyed record (the file format; spellings are kept).
inline const QString VLTaskSaveVersionKey = QStringLiteral("VLTaskSaveVersion");
inline const QString VLTaskGuidKey = QStringLiteral("VLTaskGuid");
inline const QString VLTaskUidKey = QStringLiteral("VLTaskUid");
inline const QString VLTaskNameKey = QStringLiteral("VLTaskName");
inline const QString VLTaskTypeKey = QStringLiteral("VLTaskType");
inline const QString VLTaskIsNullKey = QStringLiteral("VLTaskIsNull");
inline const QString VLTaskCreateDateKey = QStringLiteral("VLTaskCreateDate");
inline const QString VLTaskContactKey = QStringLiteral("VLTaskContact");
inline const QString VLTaskWBSCodeKey = QStringLiteral("VLTaskWBSCode");
inline const QString VLTaskWBSLevelKey = QStringLiteral("VLTaskWBSLevel");
inline const QString VLTaskWBSLevelIntKey = QStringLiteral("VLTaskWBSLevelInt");
inline const QString VLTaskOutlineNumberKey = QStringLiteral("VLTaskOutlineNumber");
inline const QString VLTaskOutlineLevelKey = QStringLiteral("VLTaskOutlineLevel");
inline const QString VLTaskStartKey = QStringLiteral("VLTaskStart");
inline const QString VLTaskActualStartKey = QStringLiteral("VLTaskActualStart");
inline const QString VLTaskFinishKey = QStringLiteral("VLTaskFinish");
inline const QString VLTaskActualFinishKey = QStringLiteral("VLTaskActualFinish");
inline const QString VLTaskSplitDurationKey = QStringLiteral("VLTaskSplitDuration");
inline const QString VLTaskDurationKey = QStringLiteral("VLTaskDuration");
inline const QString VLTaskActualDurationKey = QStringLiteral("VLTaskActualDuration");
inline const QString VLTaskDurationFormatKey = QStringLiteral("VLTaskDurationFormat");
inline const QString VLTaskPriorityKey = QStringLiteral("VLTaskPriority");
inline const QString VLTaskLevelingDelayKey = QStringLiteral("VLTaskLevelingDelay");
inline const QString VLTaskLevelingDelayFormatKey = QStringLiteral("VLTaskLevelingDelayFormat");
inline const QString VLTaskWorkKey = QStringLiteral("VLTaskWork");
inline const QString VLTaskActualWorkKey = QStringLiteral("VLTaskActualWork");
inline const QString VLTaskOvertimeWorkKey = QStringLiteral("VLTaskOvertimeWork");
inline const QString VLTaskActualOvertimeWorkKey = QStringLiteral("VLTaskActualOvertimeWork");
inline const QString VLTaskCostKey = QStringLiteral("VLTaskCost");
inline const QString VLTaskActualCostKey = QStringLiteral("VLTaskActualCost");
inline const QString VLTaskOvertimeCostKey = QStringLiteral("VLTaskOvertimeCost");
inline const QString VLTaskActualOvertimeCostKey = QStringLiteral("VLTaskActualOvertimeCost");
inline const QString VLTaskFixedCostKey = QStringLiteral("VLTaskFixedCost");
inline const QString VLTaskFixedCostAccrualKey = QStringLiteral("VLTaskFixedCostAccrual");
inline const QString VLTaskCostBudgetKey = QStringLiteral("VLTaskCostBudget");
inline const QString VLTaskWorkBudgetKey = QStringLiteral("VLTaskWorkBudget");
inline const QString VLTaskResumeValidKey = QStringLiteral("VLTaskResumeValid");
inline const QString VLTaskEffortDrivenKey = QStringLiteral("VLTaskEffortDriven");
inline const QString VLTaskOverAllocatedKey = QStringLiteral("VLTaskOverAllocated");
inline const QString VLTaskMilestoneKey = QStringLiteral("VLTaskMilestone");
inline const QString VLTaskSummaryKey = QStringLiteral("VLTaskSummary");
inline const QString VLTaskCriticalKey = QStringLiteral("VLTaskCritical");
inline const QString VLTaskIsExpandedKey = QStringLiteral("VLTaskIsExpanded");
inline const QString VLTaskInactiveKey = QStringLiteral("VLTaskInactive");
inline const QString VLTaskEarlyStartKey = QStringLiteral("VLTaskEarlyStart");
inline const QString VLTaskEarlyFinishKey = QStringLiteral("VLTaskEarlyFinish");
inline const QString VLTaskLateStartKey = QStringLiteral("VLTaskLateStart");
inline const QString VLTaskLateFinishKey = QStringLiteral("VLTaskLateFinish");
inline const QString VLTaskCompleteTroughKey = QStringLiteral("VLTaskCompleteTrough");
inline const QString VLTaskResumeKey = QStringLiteral("VLTaskResume");
inline const QString VLTaskDeadlineKey = QStringLiteral("VLTaskDeadline");
inline const QString VLTaskPercentCompleteKey = QStringLiteral("VLTaskPercentComplete");
inline const QString VLTaskPercentWorkCompleteKey = QStringLiteral("VLTaskPercentWorkComplete");
inline const QString VLTaskConstraintTypeKey = QStringLiteral("VLTaskConstraintType");
inline const QString VLTaskConstraintDateKey = QStringLiteral("VLTaskConstraintDate");
// A manually scheduled task: its mode, and the constraint of its own that its
// pin (in the constraint fields) stands in for. Absent from automatic tasks
// and from files older than the keys, which read as automatic.
inline const QString VLTaskManuallyScheduledKey = QStringLiteral("VLTaskManuallyScheduled");
inline const QString VLTaskOwnConstraintTypeKey = QStringLiteral("VLTaskOwnConstraintType");
inline const QString VLTaskOwnConstraintDateKey = QStringLiteral("VLTaskOwnConstraintDate");
inline const QString VLTaskCalendarKey = QStringLiteral("VLTaskCalendar");
inline const QString VLTaskIgnoreResourceCalendarKey = QStringLiteral("VLTaskIgnoreResourceCalendar");
inline const QString VLTaskHideBarKey = QStringLiteral("VLTaskHideBar");
inline const QString VLTaskDrawRollupKey = QStringLiteral("VLTaskDrawRollup");
inline const QString VLTaskTagsKey = QStringLiteral("VLTaskTags");
inline const QString VLTaskNotesKey = QStringLiteral("VLTaskNotes");
inline const QString VLTaskImageKey = QStringLiteral("VLTaskImage");
inline const QString VLTaskLinkDataKey = QStringLiteral("VLTaskLinkData");
inline const QString VLTaskSummaryTaskKey = QStringLiteral("VLTaskSummaryTask");
inline const QString VLTaskSummaryConstraintDateKey = QStringLiteral("VLTaskSummaryConstraintDate");
inline const QString VLTaskTimephasedDataKey = QStringLiteral("VLTaskTimephasedData");
// Undo records of usage edits: the task's assignments' records by GUID.
inline const QString VLTaskAssignmentsUndoKey = QStringLiteral("VLAssignments");
inline const QString VLTaskSectionsKey = QStringLiteral("VLTaskSections");
inline const QString VLTaskBaseSectionsKey = QStringLiteral("VLTaskBaseSections");
inline const QString VLTaskBaselinesKey = QStringLiteral("VLTaskBaselines");
inline const QString VLTaskCustomColumnValuesKey = QStringLiteral("VLTaskCustomColumnValues");
inline const QString VLTaskCustomStylesKey = QStringLiteral("VLTaskCustomStyles");
inline const QString VLTaskCellStylesKey = QStringLiteral("VLTaskCellStyles");
inline const QString VLTaskBarStylesKey = QStringLiteral("VLTaskBarStyles");
inline const QString VLTaskBoxStylesKey = QStringLiteral("VLTaskBoxStyles");
inline const QString VLTaskRowHeightsKey = QStringLiteral("VLTaskRowHeights");
inline const QString VLTaskCustomRowHeightsKey = QStringLiteral("VLTaskCustomRowHeights");
inline const QString VLTaskRecurringKey = QStringLiteral("VLTaskRecurring");
inline const QString VLTaskRecurringSummaryKey = QStringLiteral("VLTaskRecurringSummary");
inline const QString VLTaskRecurringDataKey = QStringLiteral("VLTaskRecurringData");
inline const QString VLTaskSplitStartKey = QStringLiteral("VLTaskSplitStart");
inline const QString VLTaskSplitFinishKey = QStringLiteral("VLTaskSplitFinish");
inline const QString VLTaskBaseStartKey = QStringLiteral("VLTaskBaseStart");
inline const QString VLTaskBaseFinishKey = QStringLiteral("VLTaskBaseFinish");
inline const QString VLTaskBaseDurationKey = QStringLiteral("VLTaskBaseDuration");
inline const QString VLTaskBaseDurationFormatKey = QStringLiteral("VLTaskBaseDurationFormat");
inline const QString VLTaskBaseWorkKey = QStringLiteral("VLTaskBaseWork");
inline const QString VLTaskBaseCostKey = QStringLiteral("VLTaskBaseCost");
inline const QString VLIcalIdentifierKey = QStringLiteral("VLIcalIdentifier");

// Posted with the document as object and the task under VLEntryKey.
inline const QString VLTaskDidChangeNotification = QStringLiteral("VLTaskDidChange");

// The private pasteboard type of copied task rows (a list of column records,
// VLEntryPasteboardData with entry type 0).
inline const QString VLTaskPBoardType = QStringLiteral("application/x-velaro-task");

// The name of every task's calculation calendar.
inline const QString VLTaskCalcCalendarName = QStringLiteral("TaskCalcCalendar");

// The style type keys of tasks (entryTypes, entryTypeString).
inline const QString VLTaskTypeNormalKey = QStringLiteral("VLTaskTypeNormal");
inline const QString VLTaskTypeMilestoneKey = QStringLiteral("VLTaskTypeMilestone");
inline const QString VLTaskTypeSummaryKey = QStringLiteral("VLTaskTypeSummary");
inline const QString VLTaskTypeProjectSummaryKey = QStringLiteral("VLTaskTypeProjectSummary");

// What only an edit in progress writes: the typed-in values of the edited
// columns, the manual texts and the state kept around a drag. Made by the
// first such edit; until then every value reads as its default.
struct VLTaskEditState {
    QVariant editedStart;
    QVariant editedFinish;
    QString editedWork;
    QString editedOvertimeWork;
    QString editedRemainingWork;
    QString editedUnits;
    QVariant editedCost;
    QString manualStart;
    QString manualFinish;
    QString manualDuration;
    QString manualDurationFormat;
    // The constraint a manually scheduled task had before its pin took the
    // constraint fields over: the one it keeps in files and that its late
    // dates honour. pinned tells that the fields hold the pin.
    bool pinned = false;
    VLConstraintType unpinnedConstraintType = VLConstraintType::AsSoonAsPossible;
    VLDateTime unpinnedConstraintDate = nullDate;
    bool savedIsNull = false;
    VLDateTime savedStart = 0;
    VLDateTime savedFinish = 0;
    VLDateTime savedCompleteThrough = 0;
    qint64 savedDuration = 0;
    qint64 savedActualDuration = 0;
    qint64 savedPercentComplete = 0;
    VLTaskSectionList savedSections;
};

// What few tasks have: a contact, tags, an attached file and the data of a
// recurring task. Made by the first write of a value to one of them.
struct VLTaskRareValues {
    QString contact;
    QStringList tags;
    std::shared_ptr<VLFileLink> linkData;
    std::shared_ptr<VLRecurringTaskData> recurringTaskData;
    // The row a deleted task held, for its undo; set only by deletions.
    quint64 preDeleteIndexForUndo = 0;
    qint64 physicalPercentComplete = 0;
};

// The bars drawn besides a task's own: the rolled-up bars of a summary and
// the sections of the baseline bar. Most tasks have neither; made by the
// first write of either list.
struct VLTaskBarLists {
    VLTaskList rollupTasks;
    VLTaskSectionList baseSections;
};

// Derives from the entry base through the drawing base (view, bounds and
// highlight state of the drawn row).
class VLTask : public VLDrawableElement,
               public VLTimephasedDataParent,
               public VLCoding,
               public std::enable_shared_from_this<VLTask>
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
    static VLTaskPtr taskWithProject(VLPlanServices *project);
    // An occurrence of a recurring task: named (when the name is not empty),
    // with the given start and duration and no constraint.
    static VLTaskPtr taskWithProject(VLPlanServices *project, const QString &name, VLDateTime start, qint64 duration);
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
    static qint64 calendarIndexOfCalendar(const VLPlanServices *project, const VLCalendar *calendar);

    // ---- Entry overrides ----
    // Made on first read (a file read in may never need one) and kept from
    // then on; a GUID set or read from an archive is kept as it is.
    QString guid() const override { return m_guid.value(); }
    void setGuid(const QString &guid) { m_guid.set(guid); }
    quint64 uid() const override { return quint64(m_UID); }
    void setUid(quint64 uid) override { m_UID = qint64(uid); }
    qint64 entryType() const override { return VLEntryTypeTask; }
    QSizeF cellSize() const override { return QSizeF(200, 24); }
    VLTaskKind taskType() const override { return m_type; }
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
    // Summaries are never critical themselves (useAttentionColor tells the stored flag).
    bool critical() const override { return m_critical && !m_summary; }
    // Set when any assignment is over-allocated (or the passes flagged the task).
    bool overAllocated() const override;
    bool hasAssignmentCalendarError() const;
    VLDurationFormat durationFormat() const override { return m_durationFormat; }
    // Keeps the old format; import-only codes are stored as the days they stand for.
    void setDurationFormat(VLDurationFormat format) override;
    // The task's own calendar, or the project calendar when it has none.
    VLCalendar *calendar() const override;
    VLCalendar *calcCalendar() const override { return m_calcCalendar.get(); }
    VLTimephasedData *timephasedData() const override { return m_timephasedData.get(); }
    const std::shared_ptr<VLTimephasedData> &timephasedDataPtr() const { return m_timephasedData; }
    // The eleven baselines, index 0 the baseline proper; each made on first
    // use and kept for the task's life.
    QList<std::shared_ptr<VLBaseline>> baselines() const override;
    VLBaseline *baselineAtIndex(quint64 index) const override;
    const VLBaseline *existingBaselineAtIndex(quint64 index) const override
    {
        return index < quint64(m_baselines.size()) ? m_baselines.at(qsizetype(index)).get() : nullptr;
    }

    // ---- Plain reads of the record (the setters with side effects live with
    // the properties and the validating setters) ----
    qint64 taskId() const { return m_ID; }
    void setTaskId(qint64 taskId) { m_ID = taskId; }
    QString name() const { return m_name; }
    QString contact() const { return rareValues().contact; }
    VLDateTime createDate() const { return m_createDate; }
    bool isNull() const { return m_isNull; }
    void setIsNull(bool isNull) { m_isNull = isNull; }
    const QStringList &tags() const { return rareValues().tags; }
    VLFileLink *linkData() const { return rareValues().linkData.get(); }
    const std::shared_ptr<VLFileLink> &linkDataPtr() const { return rareValues().linkData; }
    bool recurring() const { return m_recurring; }
    bool recurringSummary() const { return m_recurringSummary; }
    VLRecurringTaskData *recurringTaskData() const { return rareValues().recurringTaskData.get(); }
    // Whether the block of contact, tags, attached file and recurrence data
    // has been made (only a write of a value to one of them makes it).
    bool hasRareValues() const { return m_rareValues != nullptr; }

    VLTask *summaryTask() const { return m_summaryTask; }
    const VLTaskList &childTasks() const { return m_childTasks; }
    const VLTaskList &rollupTasks() const { return VLBlockOrDefaults(m_barLists).rollupTasks; }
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
    quint64 preDeleteIndexForUndo() const { return rareValues().preDeleteIndexForUndo; }
    void setPreDeleteIndexForUndo(quint64 index)
    {
        if (m_rareValues || index != 0)
            writableRareValues().preDeleteIndexForUndo = index;
    }
    // Plain writes of the outline for the project's own bookkeeping (its
    // summary task, copies, undo of removals, the rows a filter or a
    // collapse shows): nothing follows from them, unlike setSummary(),
    // setOutlineLevel(), setIsVisible(), setDrawRollup() and addChildTask().
    void setSummaryValue(bool summary) { m_summary = summary; }
    void setOutlineLevelValue(qint64 level) { m_outlineLevel = level; }
    void setIsVisibleValue(bool visible) { m_isVisible = visible; }
    void setDrawRollupValue(bool drawRollup) { m_drawRollup = drawRollup; }
    // Puts the child at the position of the child list (at most its end),
    // out of its former place there.
    void placeChildTask(const VLTaskPtr &child, qint64 position)
    {
        m_childTasks.removeAll(child);
        m_childTasks.insert(position < m_childTasks.size() ? position : m_childTasks.size(), child);
    }
    // Forgets the children and the rolled-up ones.
    void clearChildTaskLists()
    {
        m_childTasks.clear();
        if (m_barLists)
            m_barLists->rollupTasks.clear();
    }
    // The ID the task had in the file being read.
    qint64 loadedId() const { return m_loadedId; }
    void setLoadedId(qint64 loadedId) { m_loadedId = loadedId; }
    // The unique id of the summary task that the file being read names.
    qint64 summaryTaskUID() const { return m_summaryTaskUID; }
    void setSummaryTaskUID(qint64 uid) { m_summaryTaskUID = uid; }
    bool isSplitTask() const { return m_isSplitTask; }
    void setIsSplitTask(bool split) { m_isSplitTask = split; }

    const VLLinkList &predecessorLinks() const { return m_predecessorLinks; }
    const VLLinkList &successorLinks() const { return m_successorLinks; }
    // Room for count links in all, for a reader that knows or expects how many.
    void reservePredecessorLinks(qsizetype count) { m_predecessorLinks.reserve(count); }
    void reserveSuccessorLinks(qsizetype count) { m_successorLinks.reserve(count); }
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
    VLConstraintType constraintType() const { return m_constraintType; }
    VLDateTime constraintDate() const { return m_constraintDate; }
    VLDateTime deadline() const { return m_deadline; }
    VLDateTime summaryConstraintDate() const { return m_summaryConstraintDate; }
    bool isManuallyScheduled() const { return m_manuallySheduled; }
    // Pins a manually scheduled task where it stands: a start-no-earlier-than
    // constraint at its start for a summary, must-start-on for any other
    // task. The constraint it had before stays its own (ownConstraintType);
    // pinning again only moves the pin to the start.
    void pinManualSchedule();
    // The task's own constraint: a pinned manual task's constraint from
    // before its pin, otherwise the constraint fields.
    VLConstraintType ownConstraintType() const;
    VLDateTime ownConstraintDate() const;
    VLDateTime oldStart() const { return m_oldStart; }
    VLDateTime oldFinish() const { return m_oldFinish; }

    qint64 levelingDelay() const { return m_levelingDelay; }
    VLDurationFormat levelingDelayFormat() const { return m_levelingDelayFormat; }
    qint64 oldDuration() const { return m_oldDuration; }
    qint64 oldSplitDuration() const { return m_oldSplitDuration; }
    double oldWork() const { return double(m_oldWork); }
    double oldActualWork() const { return double(m_oldActualWork); }

    double cost() const { return m_cost; }
    double actualCost() const { return m_actualCost; }
    double fixedCost() const { return m_fixedCost; }
    VLCostAccrual fixedCostAccrual() const { return m_fixedCostAccrual; }

    qint64 percentComplete() const { return m_percentComplete; }
    qint64 percentWorkComplete() const { return m_percentWorkComplete; }
    qint64 physicalPercentComplete() const { return rareValues().physicalPercentComplete; }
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

    bool rectsNeedRecalc() const { return m_rectsNeedRecalc; }
    // The edit buffers; the defaults while no edit has written them.
    const VLTaskEditState &editState() const;
    // Makes the block on first use.
    VLTaskEditState &mutableEditState();

    // =====================================================================
    // Persistence (VLTaskCoding.cpp)
    // =====================================================================

    // The version of the record written; 32 and lower have the old layout.
    static constexpr qint64 VLTaskSaveVersion = 37;

    QString archiveClassName() const override { return QStringLiteral("VLTask"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    // Reads a record of any version. Parent references that make the outline
    // a cycle are a damaged file.
    void initWithCoder(VLArchiveDecoder &coder) override;
    // The rest of a record of version 32 or lower.
    void initPre3TaskWithCoder(VLArchiveDecoder &coder);
    // After the whole archive is read, before the first recalculation.
    void loadComplete() override;
    static void registerArchiveClasses();
    // Reads the parent reference and joins the parent's children; a parent
    // not decoded yet is decoded after this task, and the task joins it then.
    void attachToDecodedSummaryTask(VLArchiveDecoder &coder);

    // =====================================================================
    // Outline, links and WBS codes (VLTaskHierarchy.cpp)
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

    void setPredecessorLinks(const VLLinkList &links);
    void setSuccessorLinks(const VLLinkList &links);
    void sortPredecessorLinks();
    void sortSuccessorLinks();
    void removeAllPredecessorLinks() { m_predecessorLinks.clear(); }
    void removeAllSuccessorLinks() { m_successorLinks.clear(); }
    void removeAllLinks();
    // Predecessor links followed by successor links.
    VLLinkList allLinks() const;

    // Reachability along links of any type and lag. isSuccessorOfTask() and
    // the passes rely on the visited flags, which the caller clears on every
    // task before each query.
    void setVisited(bool visited) { m_visited = visited; }
    // Whether the task is among this task's direct or indirect predecessors.
    bool isSuccessorOfTask(const VLTask *task);
    // Whether the task is among this task's direct or indirect successors.
    bool isPredecessorOfTask(const VLTask *task) const;
    // Whether an ancestor of this task has a predecessor link from the summary
    // or from one of its ancestors.
    bool summaryIsSuccessorOfSummary(const VLTask *summary) const;
    bool anyPredecessorIsDirectChildOfSummary(const VLTask *summary) const;
    bool isChildOfSummary(const VLTask *summary) const;
    // This task when it is a summary, else its parent, then up the chain: the
    // first of them on that outline level.
    VLTask *summaryTaskWithLevel(qint64 level) const;

    // Outline.
    void sortChildTasks();
    // Children renumbered, then both link lists sorted (after loading and
    // whenever the outline changed).
    void sortAllArrays();
    void rollupTasksDidChange();
    // Gives every child this task's complete-through date.
    void updateCompleteThroughOfChilds();
    // Outline numbers count the non-empty children only; empty rows have none.
    void rebuildOutlineNumbers();
    void rebuildOutlineNumbersOfChildTasks();
    void updateOutlineNumber();

    // WBS codes from the project's mask.
    void updateWbsCode();
    void rebuildWbsCodes();
    void updateWbsLevel();
    qint64 nextChildWbsLevel() const;
    void setWbsLevel(qint64 level) { m_wbsLevel = level; }
    void setWbsCodeValue(const QString &code) { m_wbsCode = code; }
    void setWbsLevelStringValue(const QString &levelString) { m_wbsLevelString = levelString; }

    // Assignments: adding the very same object twice is ignored.
    void addAssignment(const std::shared_ptr<VLAssignment> &assignment);
    void reserveAssignments(qsizetype count) { m_assignments.reserve(count); }
    void removeAssignment(const VLAssignment *assignment);
    void setAssignments(const VLAssignmentList &assignments);
    void removeAllAssignments();
    // Same project: the same resource UID; another project's resource: the
    // same type and name.
    bool hasAssignmentWithResource(const VLResource *resource) const;

    // Links along the successors whose chain ends latest.
    VLLinkList longestSuccessorTasksPath() const;

    // =====================================================================
    // Sections and splits (VLTaskSections.cpp)
    // =====================================================================

    // The bar's stretches of work and splits, derived from the timephased
    // data and the task's dates; the list is a cache rebuilt at every change.
    const VLTaskSectionList &taskSections() const { return m_taskSections; }
    const VLTaskSectionList &baseSections() const { return VLBlockOrDefaults(m_barLists).baseSections; }
    void rebuildSections();
    // Inserts a section, cutting or replacing the sections it overlaps.
    void addSection(const std::shared_ptr<VLTaskSection> &section);
    // Contiguous sections from the task's start to its finish, neighbours of
    // the same kind merged, holes filled with splits.
    void fillHolesWithSplitsAndNormalizeSections();
    void normalizeSections();
    // Dates and progress of every section from the offsets.
    void updateSectionDates();
    void rebuildBaseSections();
    // A zero-length split while a bar is dragged.
    void addTemporarySplitFromDate(VLDateTime fromDate, VLDateTime toDate);
    // Commits the split in front of the dragged section (index ≥ 1) to the
    // timephased data; NO when nothing changed.
    bool didChangeSectionAtIndex(quint64 index, VLChangeOptions options);
    void undoSplitDataChange(const QVariantMap &dictionary);
    void dumpSections(const VLTaskSectionList &) const { }
    // The undo record of a split edit: the task's own distribution under
    // "VLTaskTimephasedData" when it has no work-resource assignments.
    QVariantMap splitUndoDictionary() const;
    // The split duration from the distribution, then the duration handler.
    void splitDataDidChange();

    // =====================================================================
    // Scheduling: calculation calendar, change propagation, forward and
    // backward passes, values from assignments (VLTaskScheduling.cpp)
    // =====================================================================

    // ---- Calculation calendar: every date of the task moves through these ----

    // A fresh copy of the task's (or the project's) calendar, widened by the
    // calendars of its work resources unless resource calendars are ignored.
    // The distribution follows the new calendar unless the caller rebuilds
    // it from scratch right after.
    void rebuildCalcCalendar(bool distributionFollows = true);
    // Offsets are working minutes of the calculation calendar; an elapsed
    // task counts plain minutes and takes every date as a valid start and finish.
    VLDateTime startForDate(VLDateTime date, qint64 offset) const;
    VLDateTime finishForDate(VLDateTime date, qint64 offset) const;
    VLDateTime validateStartForDate(VLDateTime date, bool nextDate) const;
    VLDateTime validateFinishForDate(VLDateTime date, bool nextDate) const;
    bool isValidStartDate(VLDateTime date) const;
    bool isValidFinishDate(VLDateTime date) const;
    // Start from finish and finish from start of a record with the task's
    // duration rules (milestones, elapsed durations, splits).
    void calculateStart(_VLDateData *data) const;
    void calculateFinish(_VLDateData *data) const;
    // Whether start and finish come from the work assignments' own calendars
    // and durations (some units assigned, resource calendars honoured).
    bool schedulesOnAssignments() const;
    // The task's dates as a scheduling record and back. setDates keeps an
    // actual start and finish and cuts the actual duration to the duration.
    void getDates(_VLDateData *data) const;
    void setDates(const _VLDateData &data);
    // Whether the task, started at start and lasting duration, finishes on
    // a date a plan holds (isSupportedDate): a start or duration typed near
    // the end of the years would schedule a finish no file reads back.
    bool finishStaysInRange(VLDateTime start, qint64 duration, bool elapsed) const;
    bool durationEnumerated() const override;

    // ---- Forward pass ----

    // The earliest start from predecessor links, the project start, the
    // parent's constraint date, leveling delay and constraint. Changes no
    // field but the one-shot ignoreSummaryConstraint; may bring predecessors'
    // early dates up to date first.
    VLDateTime calculateEarlyestStart();
    // Stores the earliest dates; a re-entered call (a link cycle) does nothing.
    void calculateEarlyestDates();
    // Moves a task without actual start to its latest start.
    void calculateALAPDates();
    // The duration between start and finish on the calculation calendar.
    void calculateDuration();
    // Pins a free top-level task at its start with a start-no-earlier-than constraint.
    void validateStartDate();
    static bool _checkSummaryTasksOfTask(const VLTask *task);
    // The earliest start a linked summary imposes on its children; passed on
    // to child summaries without predecessor links of their own.
    void setSummaryConstraintDate(VLDateTime date);
    void setIgnoreSummaryConstraint(bool ignore) { m_ignoreSummaryConstraint = ignore; }
    bool earliestDatesValid() const { return m_earliestDatesValid; }
    bool latestDatesValid() const { return m_latestDatesValid; }

    // ---- Backward pass and slack ----

    // The latest start that unstarted successors, the parent's successors,
    // the constraint, the deadline and the project finish allow.
    VLDateTime calculateLatestStart();
    // Late dates, the four slacks and the critical flag.
    void calculateLatestDates();
    void calculateSlacks();
    qint64 startSlack() const { return m_startSlack; }
    qint64 finishSlack() const { return m_finishSlack; }
    // A lag in minutes: percent lags (import formats 19, 20, 51, 52) are a
    // share of the predecessor's duration.
    static qint64 lagInMinutes(const VLLink &link);
    static bool lagIsElapsed(const VLLink &link);

    // =====================================================================
    // Values from assignments (VLTaskAssignments.cpp)
    // =====================================================================

    // Dates, durations, work, costs and progress rebuilt from the
    // assignments; the summary variant rebuilds only the assignment totals
    // and dates, the cost variant only the four costs. Without sections the
    // bar is left for the caller to rebuild once the dates are final.
    void calculateAllValuesFromAssignments(bool withSections = true);
    void calculateSummaryValuesFromAssignments();
    void calculateCostValuesFromAssignments();
    // Percent complete, percent work complete, actual dates and the
    // complete-through date, for tasks with and without assignments.
    void calculateProgress();
    void calculateCompleteThrough();
    // The working time done up to the complete-through date (while the
    // progress bar is dragged).
    void calculateActualDuration();
    // Adds the fixed cost (and its accrued part) to the summed costs.
    void calculateFixedCosts();
    // The one-time computation after a file was read; the bars are left to
    // the rebuild after the recalculation that follows.
    void calculateAllValuesAfterLoad();
    // Work of the task in one period edited in a usage view: spread over the
    // work assignments that run in the period; YES when any of them (or the
    // finish) changed.
    bool timephasedWorkDidChange(
        double newWork, double oldWork, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar);
    bool timephasedRegularWorkDidChange(
        double newWork, double oldWork, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar);
    bool timephasedActualWorkDidChange(
        double newWork, double oldWork, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar);
    // The project summary task of the task's project.
    bool isProjectSummaryTask() const;

    // ---- Import of MPP files (VLMppTimephasedImport) ----
    // The file gave the task's work over time.
    bool hadMppTimephasedWork() const { return m_hadMppTimephasedWork; }

    // =====================================================================
    // Change propagation (VLTaskPropagation.cpp)
    // =====================================================================

    void clearCalcValues();
    void startDidChange();
    void finishDidChange();
    void durationDidChange();
    void workDidChange();
    void percentCompleteDidChange();
    void actualDurationDidChange();
    void actualWorkDidChange();
    void actualStartDidChange();
    void actualFinishDidChange();
    void calendarDidChange();
    void projectCalendarsDidChange();
    void costValuesDidChange();
    void timephasedDataDidChange();
    void assignmentsDidChange(bool adjust);
    void updateWorkAssignmentsCount();
    // Whole-minute shares of total: each weight scaled by total / base,
    // handed out in order and never more than what is left. Without a
    // positive base (old work 0) the total is shared equally.
    static QList<qint64> proportionalShares(double total, double base, const QList<double> &weights);
    // The assignment road: each assignment hears of the change, in list order.
    template<typename Message> void tellAssignments(Message message);
    // After assignments changed: material and cost assignments follow the
    // span of the work assignments.
    void fitMaterialAndCostAssignments();
    // The done work laid over the days as planned and shared among the work
    // assignments.
    void actualWorkDidChangeWithAssignments();

    // =====================================================================
    // Timephased data (VLTaskTimephased.cpp)
    // =====================================================================

    void timephasedStartDidChange(VLDateTime start) override;
    void timephasedFinishDidChange(VLDateTime finish) override;
    // One day of the task as its material assignments see it: from the day
    // buffer when work assignments filled it, else from the distribution.
    quint64 durationInMinutesForDate(VLDateTime date) override;
    double maxWorkInMinutesForDate(VLDateTime date) override;
    // The per-day usage buffer. The recalculation rebuilds it from the
    // project summary task down: each task after its assignments and its
    // subtree, each day handed on to its summary task once.
    void clearUsageDetailValues() override;
    void initUsageDetailValues() override;
    void updateUsageDetailValues() override;
    void prepareUsageDetailValues() const override;
    void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType) override;
    VLTimephasedDataParent *usageSummaryTask() const override { return m_summaryTask; }
    VLUsageOwnerList usageAssignments() const override;
    VLUsageOwnerList usageChildTasks() const override;
    VLTimephasedDataParent *usageCurrentBaseline() const override;
    bool isUsageNull() const override { return m_isNull; }
    bool isUsageSummary() const override { return m_summary; }
    QString usageWorkString(double work) const override { return workStringValue(work, m_project); }
    void calculateCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate) override;
    void calculateFixedCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate);
    void calculateProgress(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate) override;
    qint64 remainingDuration() const override;
    double remainingWork() const override;
    double remainingOvertimeWork() const override;
    double peakUnits() const override { return 1.0; }
    // Work per minute of duration; a task without duration counts 1.0.
    double units() const override;
    double calcUnits() const override { return units(); }
    double overtimeWorkRatio() const override;
    VLResourceKind resourceType() const override;
    bool shouldAdjustWork() const override { return false; }
    bool shouldRoundWork() const override { return true; }
    VLTimephasedOwnerKind timephasedOwnerKind() const override { return VLTimephasedOwnerKind::Task; }
    VLCodingPtr timephasedParentArchiveObject() const override { return nullptr; }

    // =====================================================================
    // Duration and work text (VLTaskDurationText.cpp)
    // =====================================================================

    // The text of a duration in minutes in a duration format; "" without a project.
    static QString durationStringValue(qint64 minutes, VLDurationFormat format, const VLPlanServices *project);
    // Minutes of a typed duration; the format (in and out) becomes the one the
    // text names. Without text or project: 0, the format untouched.
    static qint64 durationFromStringValue(const QString &text, VLDurationFormat *format, const VLPlanServices *project);
    // The same before it is cut to whole minutes: a text that names more
    // than a plan holds (VLMaximumMinutes) shows here, not as 0.
    static double durationMinutesFromStringValue(
        const QString &text, VLDurationFormat *format, const VLPlanServices *project);
    // Work in minutes as text in the project's work format; "" without a project.
    static QString workStringValue(double work, const VLPlanServices *project);
    // Whole minutes of typed work; 0 without text or project.
    static double workFromStringValue(const QString &text, const VLPlanServices *project);

    // =====================================================================
    // State, baselines, splits and attachments (VLTaskState.cpp)
    // =====================================================================

    // Around a drag of the bar: the blank flag, dates, durations, percent
    // complete and (deep copies of) the sections.
    void saveTaskState();
    void restoreTaskState();
    const VLTaskSectionList &savedSections() const { return editState().savedSections; }
    // A blank row with the project's new-task defaults.
    void clear();
    void clearProgress();
    // Baselines 0 to 10; other indexes change nothing.
    void saveBaseline(quint64 index) override;
    void clearAllBaselines() override;
    // Split edits of the task's work, with undo and notification.
    void removeAllSplits();
    void addSplitFromDate(VLDateTime fromDate, VLDateTime toDate);
    // The splits of the task's work live in its work assignments'
    // distributions when it has any, else in its own; `edit` gets each
    // distribution with the calendar it is laid out on. One undo step.
    void editSplits(const std::function<void(VLTimephasedData &, VLCalendar *)> &edit);
    // The undo record of a split or usage edit: "VLTask" (a snapshot of the
    // task), "VLTaskTimephasedData" (a copy of its distribution).
    QVariantMap timephasedDataUndoDictionary() const;
    void undoTimephasedDataChange(const QVariantMap &dictionary);
    // Attaches a file by its path (embedded: a copy of its content).
    void addAttachmentFromURL(const QString &path, bool embed);
    void removeAttachment();
    void _undoAttachmentChange(const std::shared_ptr<VLFileLink> &link);

    // =====================================================================
    // Properties and validating setters (VLTaskProperties.cpp)
    // =====================================================================

    // Plain setters: no checks, undo or notification (user edits go through
    // the field access). Object values are the task's own.
    void setName(const QString &name) { m_name = name; }
    QString caption() const override { return m_name; }
    void setContact(const QString &contact);
    void setTaskType(VLTaskKind type) override { m_type = type; }
    void setOutlineNumber(const QString &outlineNumber) { m_outlineNumber = outlineNumber; }
    QString manualStart() const { return editState().manualStart; }
    void setManualStart(const QString &text) { mutableEditState().manualStart = text; }
    QString manualFinish() const { return editState().manualFinish; }
    void setManualFinish(const QString &text) { mutableEditState().manualFinish = text; }
    QString manualDuration() const { return editState().manualDuration; }
    void setManualDuration(const QString &text) { mutableEditState().manualDuration = text; }
    QString manualDurationFormat() const { return editState().manualDurationFormat; }
    void setManualDurationFormat(const QString &text) { mutableEditState().manualDurationFormat = text; }
    void setSummaryTask(VLTask *summaryTask) { m_summaryTask = summaryTask; }
    void setPriority(qint64 priority) { m_priority = priority; }
    void setActualStart(VLDateTime date) { m_actualStart = date; }
    void setActualFinish(VLDateTime date) { m_actualFinish = date; }
    void setEarlyStart(VLDateTime date) { m_earlyStart = date; }
    void setEarlyFinish(VLDateTime date) { m_earlyFinish = date; }
    void setLateStart(VLDateTime date) { m_lateStart = date; }
    void setLateFinish(VLDateTime date) { m_lateFinish = date; }
    void setCompleteThrough(VLDateTime date) override { m_completeThrough = date; }
    void setResume(VLDateTime date) override { m_resume = date; }
    void setConstraintDate(VLDateTime date) { m_constraintDate = date; }
    void setDeadline(VLDateTime date) { m_deadline = date; }
    void setSplitDuration(qint64 duration) override { m_splitDuration = duration; }
    void setLevelingDelay(qint64 delay) { m_levelingDelay = delay; }
    void setCost(double cost) { m_cost = cost; }
    void setActualCost(double cost) { m_actualCost = cost; }
    double overtimeCost() const { return m_overtimeCost; }
    void setOvertimeCost(double cost) { m_overtimeCost = cost; }
    double actualOvertimeCost() const { return m_actualOvertimeCost; }
    void setActualOvertimeCost(double cost) { m_actualOvertimeCost = cost; }
    void setFixedCost(double cost) { m_fixedCost = cost; }
    void setWorkBudget(double budget) override { m_workBudget = budget; }
    void setCostBudget(double budget) override { m_costBudget = budget; }
    void setFixedCostAccrual(VLCostAccrual accrual) { m_fixedCostAccrual = accrual; }
    void setConstraintType(VLConstraintType type) { m_constraintType = type; }
    void setEffortDriven(bool effortDriven) { m_effortDriven = effortDriven; }
    void setMilestone(bool milestone) { m_milestone = milestone; }
    void setIsExpanded(bool expanded) { m_isExpanded = expanded; }
    void setInactive(bool inactive) { m_inactive = inactive; }
    void setIsManuallyScheduled(bool manual) { m_manuallySheduled = manual; }
    void setIgnoreResourceCalendar(bool ignore) { m_ignoreResourceCalendar = ignore; }
    void setHideBar(bool hide) { m_hideBar = hide; }
    void setRecurringSummary(bool recurringSummary) { m_recurringSummary = recurringSummary; }
    void setRecurring(bool recurring) { m_recurring = recurring; }
    void setStartSlack(qint64 slack) { m_startSlack = slack; }
    void setFinishSlack(qint64 slack) { m_finishSlack = slack; }
    void setPercentComplete(qint64 percent) { m_percentComplete = percent; }
    void setPercentWorkComplete(qint64 percent) { m_percentWorkComplete = percent; }
    void setPhysicalPercentComplete(qint64 percent)
    {
        if (m_rareValues || percent != 0)
            writableRareValues().physicalPercentComplete = percent;
    }
    void setTags(const QStringList &tags);
    QVariant editedStart() const { return editState().editedStart; }
    void setEditedStart(const QVariant &date) { mutableEditState().editedStart = date; }
    QVariant editedFinish() const { return editState().editedFinish; }
    void setEditedFinish(const QVariant &date) { mutableEditState().editedFinish = date; }
    QString editedWork() const { return editState().editedWork; }
    void setEditedWork(const QString &text) { mutableEditState().editedWork = text; }
    QString editedOvertimeWork() const { return editState().editedOvertimeWork; }
    void setEditedOvertimeWork(const QString &text) { mutableEditState().editedOvertimeWork = text; }
    QString editedRemainingWork() const { return editState().editedRemainingWork; }
    void setEditedRemainingWork(const QString &text) { mutableEditState().editedRemainingWork = text; }
    QString editedUnits() const { return editState().editedUnits; }
    void setEditedUnits(const QString &text) { mutableEditState().editedUnits = text; }
    QVariant editedCost() const { return editState().editedCost; }
    void setEditedCost(const QVariant &cost) { mutableEditState().editedCost = cost; }

    // Plain writes of the values a file reader fills in, where the setter of
    // the same value records, propagates or recalculates: the field is set
    // and nothing else happens. Work is in whole minutes.
    void setStartValue(VLDateTime start) { m_start = start; }
    void setFinishValue(VLDateTime finish) { m_finish = finish; }
    void setActualDurationValue(qint64 duration) { m_actualDuration = duration; }
    void setWorkValue(qint64 work) { m_work = work; }
    void setOvertimeWorkValue(qint64 work) { m_overtimeWork = work; }
    void setActualWorkValue(qint64 work) { m_actualWork = work; }
    void setActualOvertimeWorkValue(qint64 work) { m_actualOvertimeWork = work; }
    void setCriticalValue(bool critical) { m_critical = critical; }
    void setOverAllocatedValue(bool overAllocated) { m_overAllocated = overAllocated; }
    // (The outline's plain writes, setSummaryValue() and the like, stand
    // with the outline accessors above.)
    // A subproject or an external task, as a file marks it; such tasks are
    // not read.
    bool isSubProject() const { return m_isSubProject; }
    void setSubProject(bool subProject) { m_isSubProject = subProject; }
    bool isExternal() const { return m_isExternal; }
    void setExternal(bool external) { m_isExternal = external; }
    // The calendar UID a file gives, resolved by its reader.
    qint64 calendarUID() const { return m_calendarUID; }
    void setCalendarUID(qint64 uid) { m_calendarUID = uid; }

    // Setters that keep the former value for the change propagation; work is
    // stored in whole minutes, cut toward zero.
    void setStart(VLDateTime start) override;
    void setFinish(VLDateTime finish) override;
    void setDuration(qint64 duration) override;
    void setActualDuration(qint64 duration) override;
    void setWork(double work) override;
    void setActualWork(double work) override;
    void setOvertimeWork(double work) override;
    void setActualOvertimeWork(double work) override;
    VLDurationFormat oldDurationFormat() const { return m_oldDurationFormat; }
    double regularWork() const { return double(m_work - m_overtimeWork); }
    double remainingCost() const { return m_cost - m_actualCost; }
    double remainingOvertimeCost() const { return m_overtimeCost - m_actualOvertimeCost; }

    // Codes and formats. A leveling delay is always elapsed and never estimated.
    void setLevelingDelayFormat(VLDurationFormat format);
    bool estimated() const override { return isEstimatedDurationFormat(m_durationFormat); }
    // A complete task is never estimated.
    void setEstimated(bool estimated);
    void setDurationEnumerated(bool enumerated) override;
    // The platform's null object (a null text) stores none.
    void setWbsCode(const QString &code);
    void setWbsLevelString(const QString &levelString);

    // Outline and display flags.
    void setIsVisible(bool visible);
    // The children follow one level below, recursively.
    void setOutlineLevel(qint64 level);
    bool drawRollup() const { return m_drawRollup; }
    void setDrawRollup(bool drawRollup);
    bool useAttentionColor() const { return m_critical; }
    // Over-allocation comes from the assignments; there is nothing to set.
    void setOverAllocated(bool) override { }
    void setRecurringTaskData(const std::shared_ptr<VLRecurringTaskData> &data);
    // Only none or a file link is taken; anything else keeps the attachment.
    void setLinkData(const std::shared_ptr<VLCoding> &linkData);
    // Turns the task into a summary (duration on the project's defaults, no
    // constraint, fixed duration) or back into a plain one-day task.
    void setSummary(bool summary);

    // Values of the current baseline.
    VLDateTime baseStart() const;
    void setBaseStart(VLDateTime date);
    VLDateTime baseFinish() const;
    void setBaseFinish(VLDateTime date);
    double baseWork() const;
    void setBaseWork(double work);
    double baseCost() const;
    void setBaseCost(double cost);
    qint64 baseDuration() const;
    void setBaseDuration(qint64 duration);
    VLDurationFormat baseDurationFormat() const;
    void setBaseDurationFormat(VLDurationFormat format);
    // Working time on the calculation calendar, positive when the task is
    // later than its baseline; 0 without a baseline date.
    qint64 startVariance() const;
    qint64 finishVariance() const;
    qint64 durationVariance() const;
    double workVariance() const;
    double costVariance() const;

    // Calendar family (the index conventions: calendarIndex 0 none, k the
    // project's calendar k - 1; inspectorCalendarIndex -2 elapsed, -1 none,
    // k calendar k).
    void setCalendar(const std::shared_ptr<VLCalendar> &calendar);
    void setCalendarIndex(qint64 index);
    qint64 inspectorCalendarIndex() const;
    void setInspectorCalendarIndex(qint64 index);

    // Texts.
    QString predecessors() const;
    QString successors() const;
    QString resourceNames() const;
    static bool isLink(const VLLink &link, const VLLinkList &links);
    static QStringList entryTypes();
    // The styles library's keys: normal, milestone, summary, project summary.
    static QStringList entryStyles() { return entryTypes(); }
    QString entryTypeString() const override;
    QString description() const;
    QString localizedConstraintTypeString() const;
    QString localizedTaskTypeString() const;
    QString localizedCostAccrualString() const;

    // =====================================================================
    // Validating setters (VLTaskValidatingSetters.cpp)
    // =====================================================================

    // Edits of start, actual start, finish, constraint, calendar and WBS code
    // run through a chain of checks; a check that fails asks the user a
    // scheduling question (or, with scheduling messages off, leaves the
    // message as the project's last warning and refuses). The chain ends in
    // the handler exactly once, possibly after the answer: YES when written,
    // NO when refused or unchanged. oldValue holds the column's undo values,
    // empty when no undo is to be registered. Whatever an answer changed
    // besides the task (removed predecessor links, a cleared summary
    // constraint, a working exception day, ignored resource calendars) is
    // put back when a later check refuses, and is undone with the edit.
    void setStartWithChecks(VLDateTime start, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    void setActualStartWithChecks(
        VLDateTime actualStart, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    // A finish before the start is refused.
    void setFinishWithChecks(VLDateTime finish, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    void setConstraintWithCheck(
        VLConstraintType type, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    void setConstraintDateWithCheck(
        VLDateTime date, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    // Null: the project calendar.
    void setCalendarWithCheck(const std::shared_ptr<VLCalendar> &calendar, const QVariantMap &oldValue, bool notify,
        CompletionHandler handler);
    // A null text: no code.
    void setWBSCodeWithCheck(const QString &code, const QVariantMap &oldValue, bool notify, CompletionHandler handler);

    // The steps of the chains. The chain's state (the side effects made so
    // far and how to take them back) travels with them.
    struct ValidatingChain;
    using ValidatingChainPtr = std::shared_ptr<ValidatingChain>;
    void setStartCheckConstraints(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setStartCheckProjectDate(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setStartCheckNonWorkingDay(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setStartCheckPredecessor(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setStartWithChecksReady(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setActualStartCheckProjectDate(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setActualStartWithChecksReady(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setFinishCheckConstraints(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setFinishCheckNonWorkingDay(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setFinishWithChecksReady(const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintWithCheck1(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintWithCheck2(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintWithCheck3(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintWithCheck4(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintWithCheckReady(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintDateWithCheck1(VLDateTime date, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintDateWithCheck2(VLDateTime date, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintDateWithCheck3(VLDateTime date, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setConstraintDateWithCheckReady(VLDateTime date, const _VLDateData &dates, const ValidatingChainPtr &chain);
    void setCalendarWithCheckReady(const std::shared_ptr<VLCalendar> &calendar, const ValidatingChainPtr &chain);
    void setWBSCodeWithCheckReady(const QString &code, const ValidatingChainPtr &chain);

    // =====================================================================
    // Earned value, state indicators and list texts (VLTaskEarnedValue.cpp)
    // =====================================================================

    // ACWP, BCWP and BCWS up to the project's status date, of the task, its
    // assignments and, for a summary, its subtree. Every ratio whose divisor
    // is 0 answers 0.
    void calculateEVValues() override;
    double acwp() const override { return m_acwp; }
    double bcwp() const override { return m_bcwp; }
    double bcws() const override { return m_bcws; }
    double cv() const override;
    double sv() const override;
    double cpi() const override;
    double spi() const override;
    double cvPercent() const override;
    double svPercent() const override;
    double eac() const override;
    double tcpi() const override;
    double vac() const override;
    // The indicators of the row header, in display order.
    QList<std::shared_ptr<VLEntryStateInfoData>> entryStateInfos() const;
    // Adds the task's errors and warnings to the project's lists.
    void updateProjectState() override;
    // Typed lists: YES when the whole text is valid; the links or assignments
    // read go to result (when given), the reason of a refusal to error.
    bool parsePredecessorsString(const QString &text, VLLinkList *result, QString *error);
    bool parseSuccessorsString(const QString &text, VLLinkList *result, QString *error);
    bool parseResourceNamesString(const QString &text, VLAssignmentList *result, QString *error);

    // =====================================================================
    // Usage detail values (VLTaskUsage.cpp)
    // =====================================================================

    // Work and cost per period: a summary task sums its subtree, any other
    // task its work assignments or its own distribution.
    QVariant usageDetailValueForDetail(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const override
    {
        return timephasedUsageDetailValue(detail, fromDate, toDate, unitType);
    }
    bool isUsageDetailEditable(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const override
    {
        return isTimephasedUsageDetailEditable(detail, fromDate, toDate, unitType);
    }
    // Work details only; an empty value is valid and means no work.
    bool isValidUsageDetailValue(const QVariant &value, const QString &detail, QString *errorDescription) const override;
    // Work typed into a usage cell, spread over the work assignments or
    // written into the task's own distribution, as one undoable step.
    // Answers NO (nothing registered) when the cell already shows the value
    // or no assignment could take it.
    bool setUsageDetailValue(const QVariant &value, const QString &detail, VLDateTime fromDate, VLDateTime toDate,
        qint32 unitType, VLChangeOptions options);
    bool removeAllUsageDetailValues(VLChangeOptions options);
    // {GUID: the assignment's undoDictionary()} of every assignment.
    QVariantMap assignmentsUndoDictionaries() const;
    void setAssignmentsUndoDictionaries(const QVariantMap &dictionaries);

    // =====================================================================
    // Field access by column, text values, pasteboard and undo records,
    // tooltips and comparators (VLTaskFieldAccess.cpp)
    // =====================================================================

    // Column identifiers are in VLTaskColumns.h. Values travel as QVariant:
    // text, integers (minutes, indexes, codes), reals (costs, fractions for
    // percentages), bools, QDateTime in UTC (a null QVariant for no date),
    // QImage, lists; a null QVariant means no value.
    using VLEntry::setValue;

    // ---- Writing (VLTaskFieldAccess.cpp) ----

    // Whether the user may edit the column on this task (summary and project
    // summary tasks, material-only and cost-only assignments restrict it).
    bool isFieldEditable(const QString &column) const override;
    // The grid's and the setter's check; a refusal fills the description
    // (when asked for) from the "VLErrorStrings" table, some leave it empty.
    bool isValidValue(const QVariant &value, const QString &column, QString *errorDescription) const override;
    // The same checks for a value meant for several tasks of the project
    // (no editability check, no rules that need a task).
    static bool isValidValue(
        const QVariant &value, const QString &column, QString *errorDescription, const VLPlanServices *project);
    // Writes the value: directly, through a validating setter chain (start,
    // actual start, finish, constraint, calendar, WBS code) or through the
    // project (links, resources). A QVariantMap value is an undo record of
    // undoValuesForColumn() and restores it. Answers whether the value was
    // accepted or handed on; the handler, when given, is called exactly once
    // with whether the value was finally written, possibly after the user
    // answered a scheduling question.
    bool setValue(const QVariant &value, const QString &column, VLChangeOptions options,
        CompletionHandler completionHandler) override;
    // The undo and redo target of a column write: {"VLValue": undo values,
    // "VLValueIndentifier": column, "VLTaskIsNull": former blank state}, or a
    // grid cell commit's record (with "VLCellStyle"). Registers its inverse.
    void setValueForUndo(const QVariantMap &record);
    bool isUndo() const { return m_isUndo; }
    // Whether the text reads as a duration (or work) without guessing: a
    // number, then nothing, or a unit word (minutes, hours, days, weeks,
    // months; elapsed and estimated marks allowed). Text without a number
    // the locale reads, with a unit no reader knows or with a second unit is
    // not a duration. Typed and imported text both go by it.
    static bool isDurationText(const QString &text);
    // The number that typed text starts with, read in the user's locale:
    // grouping separators dropped, then a sign ("+", "-", the typographic
    // minus or the locale's own), digits and one decimal point. rest, when
    // given, receives the text after it (white space around the text
    // trimmed). NO when the text starts with no number.
    static bool scanLeadingNumber(const QString &text, double *value, QString *rest = nullptr);
    // A number given as a number or as typed text (the user's locale, else
    // the C locale; with allowPercentSign a trailing "%" is dropped first).
    // Nothing for no value, text that is no number and non-finite numbers.
    static std::optional<double> numberOfValue(const QVariant &value, bool allowPercentSign = false);
    // A date as messages and error texts show it: the project's long format.
    static QString messageDateText(const VLPlanServices *project, VLDateTime date);
    // The last steps of an accepted direct write: a blank row becomes a real
    // one when the write fills it, the undo record, the project's change
    // (recalculating when asked), the handler (YES) and, with
    // VLChange::Notify, the change notification.
    bool finishColumnWrite(const QString &column, const QVariantMap &undoValues, bool wasNull, bool fillsRow,
        bool needsRecalc, VLChangeOptions options, const CompletionHandler &completionHandler);
    // The undo record of a column write, replayed by setValueForUndo().
    void registerColumnWriteUndo(const QString &column, const QVariantMap &undoValues, bool wasNull);

    // ---- Reading and comparing (VLTaskFieldValues.cpp) ----

    // The field's value; a blank row answers its GUID, ID and UID only.
    QVariant valueForColumn(const QString &column) const override;
    qint64 rowNumber() const override { return m_ID; }
    // -1, 0 or 1: the task's own value of the column against the given one
    // (another task's valueForColumn() when sorting, a filter's value when
    // filtering). Equal values answer 0 and a blank row, and a task without
    // the value in a column whose missing values sort last, answer 1 against
    // a value and 0 against none, so that sorting sees a strict weak order.
    int compareValue(const QVariant &value, const QString &column) const;
    // The date a date cell proposes when edited on an empty value: the start
    // or finish for the date columns that have one, else nullDate.
    VLDateTime defaultDateForColumn(const QString &column) const override;

    // =====================================================================
    // Text values, pasteboard, undo records, tooltips and comparators
    // (VLTaskTextValues.cpp, VLTaskPasteboard.cpp, VLTaskComparators.cpp)
    // =====================================================================

    // ---- Text values (VLTaskTextValues.cpp) ----

    // The column as the user reads it (copied rows, bar texts, hover texts);
    // a null text for an unnamed task's name. The options are not read.
    QString stringValueForColumn(const QString &column, const QVariantMap &options) const override;
    // Stores a field read from imported or pasted text, without checks, undo,
    // notification or recalculation (the importer wraps its own undo and
    // recalculates). YES when the column was recognised and the text read.
    // Options: VLLongDateFormatStringKey, the date format of the imported
    // text (else the locale's).
    bool setStringValue(const QString &text, const QString &column, const QVariantMap &options) override;

    // ---- Pasteboard and undo records (VLTaskPasteboard.cpp) ----

    static QStringList readableTypesForPasteboard();
    QStringList writableTypesForPasteboard() const;
    // {column: valueForColumn(), a null QVariant of nullptr for none}.
    QVariantMap pasteboardDataForColumns(const QStringList &columns) const;
    // Writes the copied columns into this task, one write after the other
    // (a write waiting for the user's answer holds back the next), in the
    // fixed order of pasteOrder(), inside one undo group, with the project's
    // several-tasks mode on; recalculates once at the end.
    void setPasteboardData(const QVariantMap &data);
    // The columns in the order a paste writes them: name, start, finish,
    // duration, then the other scheduling columns in a fixed sequence, then
    // the rest by identifier.
    static QStringList pasteOrder(const QStringList &columns);
    // Copied rows onto a pasteboard item (VLTaskPBoardType), each row's
    // columns in the given order; and back. Reading accepts only the column
    // record classes, checks the row and column counts and the entry type,
    // and answers an empty list (ok NO) for anything else.
    static void writeCopiedTasksToPasteboard(
        QMimeData *mimeData, const QList<const VLTask *> &tasks, const QStringList &columns);
    static QList<QVariantMap> copiedTasksFromPasteboard(const QMimeData *mimeData, bool *ok = nullptr);
    static constexpr qsizetype VLTaskPasteboardMaxRows = 1000000;
    static constexpr qsizetype VLTaskPasteboardMaxColumns = 1000;

    // The values a write of the column may change (keys are column
    // identifiers; "VLTask", "VLTaskTimephasedData" and "VLAssignments" hold
    // records). Read as of a filled row: the caller keeps the blank state.
    QVariantMap undoValuesForColumn(const QString &column) const override;
    // The column's value for an undo record: a null QVariant of nullptr for none.
    QVariant valueForUndoDictionaryAndColumn(const QString &column) const;
    // The column setter's undo road: puts back, directly and not through the
    // validating chains, what a write of the column changed. Answers NO when
    // the project finishes the write (predecessor and successor lists: it
    // calls the handler, posts nothing, and the setter's common completion
    // must not run); YES otherwise, with recalc telling whether the common
    // completion recalculates (not after a WBS code).
    bool restoreUndoValues(
        const QVariantMap &values, const QString &column, bool *recalc, CompletionHandler completionHandler);
    // A snapshot of the restorable fields, and back (sections rebuilt).
    VLTaskUndoObject undoObject() const;
    void setUndoObject(const VLTaskUndoObject &snapshot);
    // The grid's one-call commit: cell style, value and row height with one
    // undo record (targeting setValueForUndo()). A refused write keeps the
    // style applied and registers nothing.
    void setValue(const QVariant &value, const VLEntryStylePtr &style, quint64 rowHeight, const QString &column,
        const QString &table, const QString &viewName, VLChangeOptions options) override;

    // ---- Hover texts, walk flags, resource drops, comparators (VLTaskComparators.cpp) ----

    QString stringForToolTip() const;
    // 0 the whole bar, 1 the part before a split, 2 the split, 3 the part after.
    QString stringForToolTipWithSection(qint64 section) const;
    // The hover text of the bar section carrying the tag; "" when none does.
    QString stringForToolTipWithTag(qint64 tag) const;
    void setTooltipTag(qint64, qint64) { }
    // Clears the walk and pass marks (visited, both valid flags), forgets
    // the neighbours in the scheduling order and asks for new bar geometry.
    // Callers clear every task before each walk.
    void resetVisited();
    void setVisited() { m_visited = true; }
    void setNeedsTaskValuesCalculation(bool needs) { m_needsTaskValuesCalculation = needs; }
    // Which of the dragged resources (the document controller's current
    // dragged items, which the user interface keeps and hands in) the task
    // would take: the project summary task only budget resources, every
    // other task only ordinary ones, none it is already assigned; a blank
    // row takes none. resourcesToAdd (when given) is emptied and filled.
    bool acceptResourceDrop(const QList<std::shared_ptr<VLResource>> &draggedResources,
        QList<std::shared_ptr<VLResource>> *resourcesToAdd) const;
    // After the project's check of copied or dragged resources, hands the
    // resources it answered to the new-assignments dialog (the user
    // interface's showNewAssignments, called at most once).
    using NewAssignmentsHandler
        = std::function<void(VLTask *task, const QList<std::shared_ptr<VLResource>> &resources)>;
    void assignNewResources(
        const QList<std::shared_ptr<VLResource>> &resources, const NewAssignmentsHandler &showNewAssignments);

    // Comparators: -1 when this task comes first, 0 for a tie, 1 after; each
    // is a strict weak order (ties answer 0 both ways), for stable sorts.
    int compareStartDate(const VLTask &other) const;
    int compareStartDateAndDuration(const VLTask &other) const;
    int compareNativTaskId(const VLTask &other) const;
    int compareTaskUID(const VLTask &other) const;
    int compareOutlineLevelAndId(const VLTask &other) const;
    int compareForNetworkDiagram(const VLTask &other) const;
    // Up to three sort keys "column|asc" or "column|desc" (no bar: asc). The
    // project summary task sorts after every task, blank rows after every
    // filled row; the first key that tells the two apart decides.
    int compareColumnNames(const QStringList &sortKeys, const VLTask &other) const;
    // Stable sorts with the comparators above.
    using Comparator = int (VLTask::*)(const VLTask &) const;
    static void sortTasks(VLTaskList &tasks, Comparator comparator);
    static void sortTasks(QList<VLTask *> &tasks, Comparator comparator);
    static void sortTasks(VLTaskList &tasks, const QStringList &sortKeys);

    // =====================================================================
    // Drawing and network box (subsystem of the charts)
    // =====================================================================

protected:
    // The scheduling passes write dates, sums and pass state as plain values.
    friend class VLTaskSchedulingAccess;
    // The MPP import writes the work over time and the values it gives.
    friend struct VLMppTimephasedImport;
    // The runs of fields that the archive writes and reads through one table,
    // and the reading steps that every record version shares (VLTaskCoding.cpp).
    struct ArchiveFields;

    // Initial values of a new task (every constructor starts here).
    void commonInit();
    // calculateEarlyestStart(); *finish is the finish of the returned start
    // where computing the start already computed it, nullDate otherwise.
    VLDateTime calculateEarlyestStart(VLDateTime *finish);
    // startDidChange() with the finish of the new start already computed.
    void startDidChangeWithFinish(VLDateTime finish);
    // The finish of the current start and duration on the calculation calendar.
    VLDateTime finishOnCalcCalendar() const;
    // Adds a work assignment to the assignment totals: its units (when it
    // has regular work), work and costs.
    void addWorkAssignmentTotals(const VLAssignment &assignment);
    void clearAssignmentTotals();
    // Without assignments: the progress, and the fixed cost as the only cost.
    void recalculateProgressAndOwnCosts();

    // ---- Identity and description ----
    VLLazyGuid m_guid; // see guid()
    QString m_name;
    VLDateTime m_createDate = 0;
    // Made on first write (see VLTaskRareValues).
    std::unique_ptr<VLTaskRareValues> m_rareValues;
    const VLTaskRareValues &rareValues() const;
    VLTaskRareValues &writableRareValues();
    void setLinkDataValue(const std::shared_ptr<VLFileLink> &link);

    // ---- Outline and codes ----
    VLTask *m_summaryTask = nullptr; // not owned
    VLTaskList m_childTasks;
    // Made on first write (see VLTaskBarLists).
    std::unique_ptr<VLTaskBarLists> m_barLists;
    VLTaskBarLists &writableBarLists() { return VLBlockForWriting(m_barLists); }
    void clearBaseSections()
    {
        if (m_barLists)
            m_barLists->baseSections.clear();
    }
    qint64 m_outlineLevel = 1;
    QString m_outlineNumber;
    QString m_wbsCode = QString("");
    QString m_wbsLevelString;
    qint64 m_wbsLevel = 0;
    qint64 m_lastRowIndex = -1;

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
    VLDateTime m_earlyStart = nullDate;
    VLDateTime m_earlyFinish = nullDate;
    VLDateTime m_lateStart = nullDate;
    VLDateTime m_lateFinish = nullDate;
    VLDateTime m_realLateStart = nullDate;
    VLDateTime m_realLateFinish = nullDate;
    VLDateTime m_constraintDate = nullDate;
    VLDateTime m_deadline = nullDate;
    VLDateTime m_summaryConstraintDate = nullDate;
    VLDateTime m_scheduledStart = 0;
    VLDateTime m_scheduledFinish = 0;
    VLDateTime m_oldStart = 0;
    VLDateTime m_oldFinish = 0;
    VLDateTime m_assignmentStart = 0;
    VLDateTime m_assignmentFinish = 0;
    VLDateTime m_assignmentCompleteThrough = 0;
    VLDateTime m_workAssignmentsFinish = 0;

    // ---- Durations (minutes) ----
    qint64 m_duration = 1440;
    qint64 m_actualDuration = 0;
    qint64 m_splitDuration = 0;
    qint64 m_levelingDelay = 0;
    qint64 m_scheduledDuration = 0;
    double m_summaryDuration = 0;
    double m_summaryActualDuration = 0;
    qint64 m_assignmentActualDuration = 0;
    qint64 m_oldDuration = 0;
    qint64 m_oldActualDuration = 0;
    qint64 m_oldSplitDuration = 0;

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
    qint64 m_startSlack = 0;
    qint64 m_finishSlack = 0;
    qint64 m_totalSlack = 0;
    qint64 m_freeSlack = 0;
    qint64 m_priority = 500;

    // ---- Calendars, sections and owned records ----
    std::shared_ptr<VLCalendar> m_calendar; // null: the project calendar
    qint64 m_calendarIndex = 0;
    std::shared_ptr<VLCalendar> m_calcCalendar;
    qint64 m_calendarUID = 0;
    // Made with the task as parent by the timephased data; copies and undo
    // snapshots hold their own copy.
    std::shared_ptr<VLTimephasedData> m_timephasedData;
    // Eleven task baselines, IDs 0 to 10, made at creation and kept for life.
    mutable QList<std::shared_ptr<VLBaseline>> m_baselines;
    VLTaskSectionList m_taskSections;

    // ---- Scheduling state (not saved) ----
    qint64 m_callCount = 0;
    qint64 m_sortLabel = 0; // position key in the project's scheduling order
    VLTask *m_nextTask = nullptr; // not owned
    VLTask *m_priorTask = nullptr; // not owned

    // ---- Editing state (not saved) ----
    std::unique_ptr<VLTaskEditState> m_editState; // made by the first edit

    // ---- Import state (not saved) ----
    qint64 m_loadedId = 0;
    qint64 m_loadedIndex = 0;
    qint64 m_summaryTaskUID = 0;

    // ---- Flags and small values of every group above, kept together so that
    // the record needs no padding between them ----
    VLTaskKind m_type = VLTaskKind::FixedUnits;
    VLConstraintType m_constraintType = VLConstraintType::AsSoonAsPossible;
    VLDurationFormat m_durationFormat = VLDurationFormat::EstimatedDays;
    VLDurationFormat m_levelingDelayFormat = VLDurationFormat::ElapsedDays;
    VLDurationFormat m_oldDurationFormat {};
    VLCostAccrual m_fixedCostAccrual = VLCostAccrual::Start;
    qint32 m_earnedValueMethod = 0;
    bool m_isNull = true;
    bool m_recurring = false;
    bool m_recurringSummary = false;
    bool m_summary = false;
    bool m_isExpanded = true;
    bool m_isVisible = true;
    bool m_resumeValid = false;
    bool m_manuallySheduled = false;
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
    bool m_visited = false;
    bool m_earliestDatesValid = false;
    bool m_latestDatesValid = false;
    bool m_ignoreSummaryConstraint = false;
    bool m_needsTaskValuesCalculation = false;
    bool m_isUndo = false;
    bool m_undoWasNull = false;
    bool m_rectsNeedRecalc = false; // set by every change of the values the bar shows
};

Q_DECLARE_METATYPE(VLTask *)
