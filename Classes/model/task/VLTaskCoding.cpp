#include "VLTask.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLDrawingExtensions.h"
#include "VLEntryCoding.h"
#include "VLArchiveEncoder.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLFileLink.h"
#include "VLKeyedUnarchiver.h"
#include "VLProject.h"
#include "VLRecurringTaskData.h"
#include "VLTaskBaseline.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"

#include <QtCore/QBuffer>

#include <cmath>
#include <limits>

namespace
{

struct ArchiveClassRegistration {
    ArchiveClassRegistration() { VLTask::registerArchiveClasses(); }
};
const ArchiveClassRegistration registration;

const VLEntryStyleArchiveKeys &styleArchiveKeys()
{
    static const VLEntryStyleArchiveKeys keys { VLTaskCustomStylesKey, VLTaskCellStylesKey, VLTaskBarStylesKey,
        VLTaskBoxStylesKey, VLTaskRowHeightsKey, VLTaskCustomRowHeightsKey };
    return keys;
}

} // namespace

void VLTask::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLTask>(QStringLiteral("VLTask"));
    VLTaskSection::registerArchiveClasses();
}

// ---- Writing ----

void VLTask::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLTaskSaveVersionKey, VLTaskSaveVersion);
    coder.encodeString(VLTaskGuidKey, guid());
    if (!m_iCalIdentifier.isEmpty())
        coder.encodeString(VLIcalIdentifierKey, m_iCalIdentifier);
    coder.encodeInteger(VLTaskUidKey, m_UID);
    coder.encodeString(VLTaskNameKey, m_name);
    coder.encodeInteger(VLTaskTypeKey, qint64(m_type));
    coder.encodeBool(VLTaskIsNullKey, m_isNull);
    coder.encodeInt64(VLTaskCreateDateKey, m_createDate);
    coder.encodeString(VLTaskContactKey, m_contact);
    coder.encodeString(VLTaskWBSCodeKey, m_wbsCode);
    coder.encodeString(VLTaskWBSLevelKey, m_wbsLevelString);
    coder.encodeInteger(VLTaskWBSLevelIntKey, m_wbsLevel);
    coder.encodeString(VLTaskOutlineNumberKey, m_outlineNumber);
    coder.encodeInteger(VLTaskOutlineLevelKey, m_outlineLevel);
    coder.encodeInt64(VLTaskStartKey, m_start);
    coder.encodeInt64(VLTaskActualStartKey, m_actualStart);
    coder.encodeInt64(VLTaskFinishKey, m_finish);
    coder.encodeInt64(VLTaskActualFinishKey, m_actualFinish);
    coder.encodeInteger(VLTaskSplitDurationKey, m_splitDuration);
    coder.encodeInteger(VLTaskDurationKey, m_duration);
    coder.encodeInteger(VLTaskActualDurationKey, m_actualDuration);
    coder.encodeInteger(VLTaskDurationFormatKey, qint64(m_durationFormat));
    coder.encodeInteger(VLTaskPriorityKey, m_priority);
    coder.encodeInteger(VLTaskLevelingDelayKey, m_levelingDelay);
    coder.encodeInteger(VLTaskLevelingDelayFormatKey, qint64(m_levelingDelayFormat));
    coder.encodeInteger(VLTaskWorkKey, m_work);
    coder.encodeInteger(VLTaskActualWorkKey, m_actualWork);
    coder.encodeInteger(VLTaskOvertimeWorkKey, m_overtimeWork);
    coder.encodeInteger(VLTaskActualOvertimeWorkKey, m_actualOvertimeWork);
    coder.encodeDouble(VLTaskCostKey, m_cost);
    coder.encodeDouble(VLTaskActualCostKey, m_actualCost);
    coder.encodeDouble(VLTaskOvertimeCostKey, m_overtimeCost);
    coder.encodeDouble(VLTaskActualOvertimeCostKey, m_actualOvertimeCost);
    coder.encodeDouble(VLTaskFixedCostKey, m_fixedCost);
    coder.encodeInteger(VLTaskFixedCostAccrualKey, qint64(m_fixedCostAccrual));
    coder.encodeDouble(VLTaskCostBudgetKey, m_costBudget);
    coder.encodeDouble(VLTaskWorkBudgetKey, m_workBudget);
    coder.encodeBool(VLTaskResumeValidKey, m_resumeValid);
    coder.encodeBool(VLTaskEffortDrivenKey, m_effortDriven);
    coder.encodeBool(VLTaskOverAllocatedKey, m_overAllocated);
    coder.encodeBool(VLTaskMilestoneKey, m_milestone);
    coder.encodeBool(VLTaskSummaryKey, m_summary);
    coder.encodeBool(VLTaskCriticalKey, m_critical);
    coder.encodeBool(VLTaskIsExpandedKey, m_isExpanded);
    coder.encodeBool(VLTaskInactiveKey, m_inactive);
    coder.encodeInt64(VLTaskEarlyStartKey, m_earlyStart);
    coder.encodeInt64(VLTaskEarlyFinishKey, m_earlyFinish);
    coder.encodeInt64(VLTaskLateStartKey, m_lateStart);
    coder.encodeInt64(VLTaskLateFinishKey, m_lateFinish);
    coder.encodeInt64(VLTaskCompleteTroughKey, m_completeThrough);
    coder.encodeInt64(VLTaskResumeKey, m_resume);
    coder.encodeInt64(VLTaskDeadlineKey, m_deadline);
    coder.encodeInteger(VLTaskPercentCompleteKey, m_percentComplete);
    coder.encodeInteger(VLTaskPercentWorkCompleteKey, m_percentWorkComplete);
    coder.encodeInteger(VLTaskConstraintTypeKey, qint64(m_constraintType));
    coder.encodeInt64(VLTaskConstraintDateKey, m_constraintDate);
    // The position of the task's calendar, the project calendar's when it has
    // none of its own; -1 for a calendar the project does not list.
    coder.encodeInteger(VLTaskCalendarKey, m_project ? m_project->indexOfCalendar(calendar()) : -1);
    coder.encodeBool(VLTaskIgnoreResourceCalendarKey, m_ignoreResourceCalendar);
    coder.encodeBool(VLTaskHideBarKey, m_hideBar);
    coder.encodeBool(VLTaskDrawRollupKey, m_drawRollup);
    coder.encodeStringList(VLTaskTagsKey, m_tags);
    coder.encodeString(VLTaskNotesKey, m_notes);
    coder.encodeData(VLTaskImageKey, pngData(m_image));
    coder.encodeObject(VLTaskLinkDataKey, m_linkData);
    if (m_summaryTask)
        coder.encodeConditionalObject(
            VLTaskSummaryTaskKey, std::dynamic_pointer_cast<VLCoding>(m_summaryTask->weak_from_this().lock()));
    coder.encodeInt64(VLTaskSummaryConstraintDateKey, m_summaryConstraintDate);
    coder.encodeObject(VLTaskTimephasedDataKey, m_timephasedData);
    coder.encodeObjectList(VLTaskSectionsKey, m_taskSections);
    coder.encodeObjectList(VLTaskBaseSectionsKey, m_baseSections);
    coder.encodeObjectList(VLTaskBaselinesKey, baselines());
    coder.encodeVariant(VLTaskCustomColumnValuesKey, m_customColumnValues);
    encodeStyles(coder, styleArchiveKeys());
    coder.encodeBool(VLTaskRecurringKey, m_recurring);
    coder.encodeBool(VLTaskRecurringSummaryKey, m_recurringSummary);
    coder.encodeObject(VLTaskRecurringDataKey, m_recurringTaskData);
}

// ---- Reading ----

namespace
{

struct ReadContext {
    VLProject *project = nullptr;
    bool isTemplate = false;
    qint64 offset = 0;
    VLDateTime oldStart = 0;
};

ReadContext readContext(VLArchiveDecoder &coder)
{
    ReadContext context;
    if (auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder)) {
        context.project = unarchiver->project();
        context.isTemplate = unarchiver->isTemplate();
        context.offset = unarchiver->offset();
        context.oldStart = unarchiver->oldStart();
    }
    return context;
}

qint64 workingMinutesBetween(VLCalendar *calendar, VLDateTime from, VLDateTime to, bool elapsed)
{
    if (!calendar || elapsed)
        return to - from;
    const bool backwards = to < from;
    _VLDateData data;
    initDateData(&data);
    data.start = backwards ? to : from;
    data.finish = backwards ? from : to;
    calendar->calculateDuration(&data);
    return backwards ? -data.duration : data.duration;
}

} // namespace

// A template keeps every shifted date at its working-time distance from the
// project start.
static VLDateTime shiftedTemplateDate(const VLTask &task, const ReadContext &context, VLDateTime date)
{
    if (!context.isTemplate || date == nullDate || !context.project)
        return date;
    VLCalendar *calendar = task.calcCalendar();
    const bool elapsed = isEnumeratedDurationFormat(task.durationFormat());
    const qint64 minutes = workingMinutesBetween(calendar, context.oldStart, date, elapsed);
    if (!calendar)
        return context.project->startDate() + minutes;
    return calendar->startForDate(context.project->startDate(), minutes, task.duration() == 0, elapsed);
}

static std::shared_ptr<VLCalendar> calculationCalendarOf(const VLCalendar *calendar)
{
    if (!calendar)
        return nullptr;
    return calendar->sharedCopy(VLTaskCalcCalendarName);
}

void VLTask::initWithCoder(VLArchiveDecoder &coder)
{
    const ReadContext context = readContext(coder);
    m_project = context.project;
    m_registerUndo = false;
    m_notify = false;
    m_isSubProject = false;
    m_isExternal = false;
    m_isSplitTask = false;

    const qint64 version = coder.decodeInteger(VLTaskSaveVersionKey);
    if (version >= VLTaskSaveVersion)
        m_UID = coder.decodeInteger(VLTaskUidKey);
    else
        m_UID = m_project ? qint64(m_project->newTaskUID()) : 0;
    m_summaryTask = nullptr;
    if (version <= 32) {
        initPre3TaskWithCoder(coder);
        m_registerUndo = true;
        m_notify = true;
        return;
    }

    if (context.isTemplate) {
        setGuid(uuidString());
        m_createDate = now();
        m_iCalIdentifier = QString();
    } else {
        setGuid(coder.decodeString(VLTaskGuidKey));
        m_createDate = coder.decodeInt64(VLTaskCreateDateKey);
        m_iCalIdentifier = coder.decodeString(VLIcalIdentifierKey);
    }

    m_durationFormat = static_cast<VLDurationFormat>(coder.decodeInteger(VLTaskDurationFormatKey));
    const qint64 position = coder.decodeInteger(VLTaskCalendarKey);
    m_calendar = nullptr;
    m_calendarIndex = 0;
    if (m_project && position >= 0 && position != std::numeric_limits<qint64>::max()
        && position != m_project->projectCalendarIndex() && position < m_project->calendarCount()) {
        // A position beyond the list leaves the task on the project calendar
        // rather than with a position number that names no calendar.
        m_calendar = m_project->calendars().at(position);
        m_calendarIndex = position + 1;
    }
    m_calcCalendar = calculationCalendarOf(calendar());

    m_name = coder.decodeString(VLTaskNameKey);
    m_type = static_cast<VLTaskKind>(coder.decodeInteger(VLTaskTypeKey));
    m_isNull = coder.decodeBool(VLTaskIsNullKey);
    m_contact = coder.decodeString(VLTaskContactKey);
    m_wbsCode = coder.decodeString(VLTaskWBSCodeKey);
    m_wbsLevelString = coder.decodeString(VLTaskWBSLevelKey);
    m_wbsLevel = coder.decodeInteger(VLTaskWBSLevelIntKey);
    m_outlineNumber = coder.decodeString(VLTaskOutlineNumberKey);
    m_outlineLevel = coder.decodeInteger(VLTaskOutlineLevelKey);
    m_splitDuration = coder.decodeInteger(VLTaskSplitDurationKey);
    m_duration = coder.decodeInteger(VLTaskDurationKey);
    m_actualDuration = coder.decodeInteger(VLTaskActualDurationKey);
    m_start = coder.decodeInt64(VLTaskStartKey);
    m_actualStart = coder.decodeInt64(VLTaskActualStartKey);
    m_finish = coder.decodeInt64(VLTaskFinishKey);
    m_actualFinish = coder.decodeInt64(VLTaskActualFinishKey);

    qint64 priority = coder.decodeInteger(VLTaskPriorityKey);
    if (priority > 9999)
        priority /= 100;
    m_priority = std::clamp<qint64>(priority, 0, 1000);

    m_levelingDelay = coder.decodeInteger(VLTaskLevelingDelayKey);
    m_levelingDelayFormat = static_cast<VLDurationFormat>(coder.decodeInteger(VLTaskLevelingDelayFormatKey));
    m_work = coder.decodeInteger(VLTaskWorkKey);
    m_actualWork = coder.decodeInteger(VLTaskActualWorkKey);
    m_overtimeWork = coder.decodeInteger(VLTaskOvertimeWorkKey);
    m_actualOvertimeWork = coder.decodeInteger(VLTaskActualOvertimeWorkKey);
    m_cost = coder.decodeDouble(VLTaskCostKey);
    m_actualCost = coder.decodeDouble(VLTaskActualCostKey);
    m_overtimeCost = coder.decodeDouble(VLTaskOvertimeCostKey);
    m_actualOvertimeCost = coder.decodeDouble(VLTaskActualOvertimeCostKey);
    m_fixedCost = coder.decodeDouble(VLTaskFixedCostKey);
    m_fixedCostAccrual = static_cast<VLCostAccrual>(coder.decodeInteger(VLTaskFixedCostAccrualKey));
    m_costBudget = coder.decodeDouble(VLTaskCostBudgetKey);
    m_workBudget = coder.decodeDouble(VLTaskWorkBudgetKey);
    m_resumeValid = coder.decodeBool(VLTaskResumeValidKey);
    m_effortDriven = coder.decodeBool(VLTaskEffortDrivenKey);
    m_overAllocated = coder.decodeBool(VLTaskOverAllocatedKey);
    m_milestone = coder.decodeBool(VLTaskMilestoneKey);
    m_summary = coder.decodeBool(VLTaskSummaryKey);
    m_critical = coder.decodeBool(VLTaskCriticalKey);
    m_isExpanded = coder.decodeBool(VLTaskIsExpandedKey);
    m_inactive = coder.decodeBool(VLTaskInactiveKey);
    m_earlyStart = coder.decodeInt64(VLTaskEarlyStartKey);
    m_earlyFinish = coder.decodeInt64(VLTaskEarlyFinishKey);
    m_lateStart = coder.decodeInt64(VLTaskLateStartKey);
    m_lateFinish = coder.decodeInt64(VLTaskLateFinishKey);
    m_realLateStart = m_lateStart;
    m_realLateFinish = m_lateFinish;
    m_completeThrough = coder.decodeInt64(VLTaskCompleteTroughKey);
    m_resume = coder.decodeInt64(VLTaskResumeKey);
    if (m_completeThrough < m_start)
        m_completeThrough = m_start;

    m_percentComplete = coder.decodeInteger(VLTaskPercentCompleteKey);
    m_percentWorkComplete = coder.decodeInteger(VLTaskPercentWorkCompleteKey);
    m_constraintType = static_cast<VLConstraintType>(coder.decodeInteger(VLTaskConstraintTypeKey));
    m_constraintDate
        = m_constraintType >= VLConstraintType::MustStartOn ? coder.decodeInt64(VLTaskConstraintDateKey) : nullDate;

    m_cost = finiteOrZero(m_cost);
    m_actualCost = finiteOrZero(m_actualCost);
    m_fixedCost = finiteOrZero(m_fixedCost);
    m_overtimeCost = nonNegativeOrZero(m_overtimeCost);
    m_actualOvertimeCost = nonNegativeOrZero(m_actualOvertimeCost);
    if (m_actualDuration > m_duration)
        m_actualDuration = m_duration;

    m_constraintDate = shiftedTemplateDate(*this, context, m_constraintDate);

    if (version >= 34) {
        m_deadline = shiftedTemplateDate(*this, context, coder.decodeInt64(VLTaskDeadlineKey));
        if (version == 34)
            m_priority = 500;
    } else {
        m_deadline = nullDate;
        m_priority = 500;
    }

    m_ignoreResourceCalendar = coder.decodeBool(VLTaskIgnoreResourceCalendarKey);
    m_hideBar = coder.decodeBool(VLTaskHideBarKey);
    m_drawRollup = coder.decodeBool(VLTaskDrawRollupKey);
    m_tags = coder.decodeStringList(VLTaskTagsKey);
    setNotes(coder.decodeString(VLTaskNotesKey));
    setImage(QImage::fromData(coder.decodeData(VLTaskImageKey)));
    m_linkData = coder.decodeObject<VLFileLink>(VLTaskLinkDataKey);
    m_summaryConstraintDate = shiftedTemplateDate(*this, context, coder.decodeInt64(VLTaskSummaryConstraintDateKey));

    m_timephasedData = coder.decodeObject<VLTimephasedData>(VLTaskTimephasedDataKey);
    if (m_timephasedData)
        m_timephasedData->setParent(this);
    else
        m_timephasedData = std::make_shared<VLTimephasedData>(this);

    if (context.isTemplate && context.offset > 0 && m_actualStart != nullDate) {
        m_actualStart = shiftedTemplateDate(*this, context, m_actualStart);
        m_start = m_actualStart;
        _VLDateData data;
        initDateData(&data);
        data.start = m_start;
        data.duration = m_duration + m_splitDuration;
        data.durationEnumerated = isEnumeratedDurationFormat(m_durationFormat) ? 1 : 0;
        if (m_calcCalendar)
            m_calcCalendar->calculateFinish(&data);
        else
            data.finish = data.start + data.duration;
        m_finish = data.finish;
        if (m_actualFinish != nullDate)
            m_actualFinish = m_finish;
        m_timephasedData->entryDidChangeStart();
        m_start = m_timephasedData->start();
        m_finish = m_timephasedData->finish();
        m_completeThrough = m_timephasedData->completeThrough();
        m_resume = m_timephasedData->resume();
    }

    if (m_resume == 0) {
        m_resume = m_percentComplete < 1
            ? m_start
            : m_timephasedData->calculateNextStartDateForDate(m_completeThrough, m_calcCalendar.get());
    }

    if (context.isTemplate || !coder.containsValueForKey(VLTaskBaselinesKey)) {
        // A template starts without baselines; a record without the key reads
        // as one whose baselines were never saved.
        m_baselines.clear();
        for (qsizetype i = 0; i < VLBaseline::VLBaselineCount; ++i) {
            auto baseline = std::make_shared<VLTaskBaseline>(this);
            baseline->setBaselineId(quint64(i));
            m_baselines.append(baseline);
        }
    } else {
        // Anything but eleven baselines in order raises: every reader of the
        // list counts on all eleven indexes.
        m_baselines = VLBaseline::decodeBaselineList(coder, VLTaskBaselinesKey, this);
    }

    m_customColumnValues = coder.decodeVariant(VLTaskCustomColumnValuesKey).toMap();
    decodeStyles(coder, styleArchiveKeys());
    m_recurring = coder.decodeBool(VLTaskRecurringKey);
    m_recurringSummary = coder.decodeBool(VLTaskRecurringSummaryKey);
    m_recurringTaskData = coder.decodeObject<VLRecurringTaskData>(VLTaskRecurringDataKey);

    m_lastRowIndex = -1;
    m_workAssignmentsCount = 0;
    m_predecessorLinks.clear();
    m_successorLinks.clear();
    m_childTasks.clear();
    m_visibleChildTasks.clear();
    m_assignments.clear();
    m_taskSections.clear();
    m_baseSections.clear();
    m_rollupTasks.clear();

    attachToDecodedSummaryTask(coder);

    m_registerUndo = true;
    m_notify = true;
    if (m_project && m_project->inFileLoad())
        m_project->taskDidLoad(quint64(m_UID));
}

void VLTask::attachToDecodedSummaryTask(VLArchiveDecoder &coder)
{
    std::shared_ptr<VLTask> summary = coder.decodeObject<VLTask>(VLTaskSummaryTaskKey);
    if (!summary)
        return;
    // A parent reference back to the task itself or to one of its own
    // descendants would close the outline into a cycle that every walk up or
    // down the tree follows for ever.
    for (const VLTask *ancestor = summary.get(); ancestor; ancestor = ancestor->m_summaryTask) {
        if (ancestor == this)
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("task %1 is its own summary task").arg(m_UID));
    }
    summary->addChildTask(shared_from_this());
}

void VLTask::initPre3TaskWithCoder(VLArchiveDecoder &coder)
{
    setGuid(coder.decodeString(VLTaskGuidKey));
    m_name = coder.decodeString(VLTaskNameKey);
    m_type = static_cast<VLTaskKind>(coder.decodeInt32(VLTaskTypeKey));
    m_isNull = coder.decodeBool(VLTaskIsNullKey);
    m_createDate = coder.decodeInt64(VLTaskCreateDateKey);
    m_contact = coder.decodeString(VLTaskContactKey);
    m_outlineNumber = coder.decodeString(VLTaskOutlineNumberKey);
    m_outlineLevel = coder.decodeInt32(VLTaskOutlineLevelKey);
    m_start = coder.decodeInt64(VLTaskStartKey);
    m_actualStart = coder.decodeInt64(VLTaskActualStartKey);
    m_finish = coder.decodeInt64(VLTaskFinishKey);
    m_actualFinish = coder.decodeInt64(VLTaskActualFinishKey);
    m_splitDuration = coder.decodeInt32(VLTaskSplitDurationKey);
    m_duration = coder.decodeInt32(VLTaskDurationKey);
    m_actualDuration = coder.decodeInt32(VLTaskActualDurationKey);
    m_durationFormat = static_cast<VLDurationFormat>(coder.decodeInt32(VLTaskDurationFormatKey));
    m_work = coder.decodeInt32(VLTaskWorkKey);
    m_actualWork = coder.decodeInt32(VLTaskActualWorkKey);
    m_overtimeWork = coder.decodeInt32(VLTaskOvertimeWorkKey);
    m_actualOvertimeWork = coder.decodeInt32(VLTaskActualOvertimeWorkKey);
    m_cost = coder.decodeFloat(VLTaskCostKey);
    m_actualCost = coder.decodeFloat(VLTaskActualCostKey);
    m_overtimeCost = coder.decodeFloat(VLTaskOvertimeCostKey);
    m_actualOvertimeCost = coder.decodeFloat(VLTaskActualOvertimeCostKey);
    m_fixedCost = coder.decodeFloat(VLTaskFixedCostKey);
    m_fixedCostAccrual = static_cast<VLCostAccrual>(coder.decodeInt32(VLTaskFixedCostAccrualKey));
    m_resumeValid = coder.decodeBool(VLTaskResumeValidKey);
    m_effortDriven = coder.decodeBool(VLTaskEffortDrivenKey);
    m_overAllocated = coder.decodeBool(VLTaskOverAllocatedKey);
    m_milestone = coder.decodeBool(VLTaskMilestoneKey);
    m_summary = coder.decodeBool(VLTaskSummaryKey);
    m_critical = coder.decodeBool(VLTaskCriticalKey);
    m_isExpanded = coder.decodeBool(VLTaskIsExpandedKey);
    m_earlyStart = coder.decodeInt64(VLTaskEarlyStartKey);
    m_earlyFinish = coder.decodeInt64(VLTaskEarlyFinishKey);
    m_lateStart = coder.decodeInt64(VLTaskLateStartKey);
    m_lateFinish = coder.decodeInt64(VLTaskLateFinishKey);
    m_completeThrough = coder.decodeInt64(VLTaskCompleteTroughKey);
    m_percentComplete = coder.decodeInt32(VLTaskPercentCompleteKey);
    m_percentWorkComplete = coder.decodeInt32(VLTaskPercentWorkCompleteKey);
    m_constraintType = static_cast<VLConstraintType>(coder.decodeInt32(VLTaskConstraintTypeKey));
    m_constraintDate
        = m_constraintType >= VLConstraintType::MustStartOn ? coder.decodeInt64(VLTaskConstraintDateKey) : nullDate;
    const qint64 position = coder.decodeInt32(VLTaskCalendarKey);
    m_ignoreResourceCalendar = coder.decodeBool(VLTaskIgnoreResourceCalendarKey);
    m_hideBar = coder.decodeBool(VLTaskHideBarKey);
    m_drawRollup = coder.decodeBool(VLTaskDrawRollupKey);
    setNotes(coder.decodeString(VLTaskNotesKey));
    m_linkData = coder.decodeObject<VLFileLink>(VLTaskLinkDataKey);
    m_summaryConstraintDate = coder.decodeInt64(VLTaskSummaryConstraintDateKey);

    m_wbsCode = QString();
    m_wbsLevelString = QString();
    m_wbsLevel = 0;
    m_deadline = nullDate;
    m_priority = 500;
    m_levelingDelay = 0;
    m_levelingDelayFormat = VLDurationFormat::ElapsedDays;
    m_tags = QStringList();
    m_realLateStart = m_lateStart;
    m_realLateFinish = m_lateFinish;

    // Calendar: a negative position or the project calendar's means none of
    // its own; a position beyond the list as well.
    m_calendar = nullptr;
    m_calendarIndex = 0;
    if (m_project && position >= 0 && position != m_project->projectCalendarIndex()
        && position < m_project->calendarCount()) {
        m_calendar = m_project->calendars().at(position);
        m_calendarIndex = position + 1;
    }
    m_calcCalendar = calculationCalendarOf(calendar());

    // Splits: the old record stored them as sections, or a single one.
    m_timephasedData = std::make_shared<VLTimephasedData>(this);
    bool hadSplits = false;
    if (coder.containsValueForKey(VLTaskSectionsKey)) {
        for (const auto &section : coder.decodeObjectList<VLTaskSection>(VLTaskSectionsKey)) {
            if (section && section->isSplit()) {
                m_timephasedData->addSplit(section->start(), section->finish(), m_calcCalendar.get());
                hadSplits = true;
            }
        }
    } else if (m_splitDuration > 0) {
        m_timephasedData->addSplit(
            coder.decodeInt64(VLTaskSplitStartKey), coder.decodeInt64(VLTaskSplitFinishKey), m_calcCalendar.get());
        hadSplits = true;
    }
    if (hadSplits) {
        m_splitDuration = m_timephasedData->splitDuration();
        m_duration = m_timephasedData->duration();
    }
    m_baseSections.clear();
    for (const auto &section : coder.decodeObjectList<VLTaskSection>(VLTaskBaseSectionsKey)) {
        if (section) {
            section->setTask(this);
            m_baseSections.append(section);
        }
    }

    m_baselines.clear();
    for (qsizetype i = 0; i < VLBaseline::VLBaselineCount; ++i) {
        auto baseline = std::make_shared<VLTaskBaseline>(this);
        baseline->setBaselineId(quint64(i));
        m_baselines.append(baseline);
    }
    VLBaseline &baseline = *m_baselines.first();
    baseline.setStart(coder.decodeInt64(VLTaskBaseStartKey));
    baseline.setFinish(coder.decodeInt64(VLTaskBaseFinishKey));
    baseline.setDuration(coder.decodeInt32(VLTaskBaseDurationKey));
    const qint32 baseFormat = coder.decodeInt32(VLTaskBaseDurationFormatKey);
    baseline.setDurationFormat(baseFormat == 0 ? m_durationFormat : static_cast<VLDurationFormat>(baseFormat));
    baseline.setBaseWork(coder.decodeInt32(VLTaskBaseWorkKey));
    baseline.setCost(coder.decodeFloat(VLTaskBaseCostKey));

    m_lastRowIndex = -1;
    m_workAssignmentsCount = 0;

    if (m_duration < 1) {
        m_duration = 0;
        m_actualDuration = 0;
        m_splitDuration = 0;
        m_work = 0;
        m_actualWork = 0;
        m_percentWorkComplete = 0;
        m_completeThrough = m_start;
    } else if (m_work < 1) {
        m_work = 0;
        m_actualWork = 0;
        m_percentWorkComplete = 0;
        m_overtimeWork = 0;
        m_actualOvertimeWork = 0;
    }

    m_predecessorLinks.clear();
    m_successorLinks.clear();
    m_childTasks.clear();
    m_visibleChildTasks.clear();
    m_assignments.clear();
    m_rollupTasks.clear();
    attachToDecodedSummaryTask(coder);
    rebuildCalcCalendar();
    if (hadSplits)
        rebuildSections();

    if (m_completeThrough == nullDate || m_completeThrough < m_start) {
        if (m_actualDuration < 1) {
            m_completeThrough = m_start;
        } else {
            _VLDateData data;
            initDateData(&data);
            data.start = m_start;
            data.duration = m_actualDuration;
            data.durationEnumerated = isEnumeratedDurationFormat(m_durationFormat) ? 1 : 0;
            if (m_calcCalendar)
                m_calcCalendar->calculateFinish(&data);
            else
                data.finish = data.start + data.duration;
            m_completeThrough = data.finish;
        }
    }
    m_resume = m_calcCalendar ? m_calcCalendar->nextStartForDate(m_completeThrough) : m_completeThrough;
}

void VLTask::loadComplete()
{
    updateWorkAssignmentsCount();
    rebuildCalcCalendar();
    rebuildSections();
    // Budget resources on the project summary task carry their values in
    // the budgets; without budgets its values come from its assignments.
    if (m_project && m_project->projectTask() == this && m_summary && !m_assignments.isEmpty()
        && workBudget() == 0.0 && costBudget() == 0.0)
        calculateAllValuesFromAssignments();
}
