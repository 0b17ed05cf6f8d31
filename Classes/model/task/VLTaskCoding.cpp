#include "VLTask.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLDrawingExtensions.h"
#include "VLEntryCoding.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLFileLink.h"
#include "VLKeyedUnarchiver.h"
#include "VLPlanServices.h"
#include "VLRecordPool.h"
#include "VLRecurringTaskData.h"
#include "VLTaskBaseline.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"

#include <QtCore/QBuffer>

#include <cmath>

namespace
{

const VLStartupAction taskCodingArchiveClasses([] { VLTask::registerArchiveClasses(); });

const VLEntryStyleArchiveKeys &taskStyleArchiveKeys()
{
    static const VLEntryStyleArchiveKeys keys { VLTaskCustomStylesKey, VLTaskCellStylesKey, VLTaskBarStylesKey,
        VLTaskBoxStylesKey, VLTaskRowHeightsKey, VLTaskCustomRowHeightsKey };
    return keys;
}

std::shared_ptr<VLCalendar> calculationCalendarOf(const VLCalendar *calendar)
{
    if (!calendar)
        return nullptr;
    return calendar->sharedCopy(VLTaskCalcCalendarName);
}

} // namespace

// The runs of fields that the record writes one after another and that every
// version keeps under the same keys; writing and reading go through each
// table in its order.
struct VLTask::ArchiveFields {
    static constexpr VLArchiveDateField<VLTask> dates[] = {
        { &VLTaskStartKey, &VLTask::m_start },
        { &VLTaskActualStartKey, &VLTask::m_actualStart },
        { &VLTaskFinishKey, &VLTask::m_finish },
        { &VLTaskActualFinishKey, &VLTask::m_actualFinish },
    };
    static constexpr VLArchiveField<VLTask, qint64> durations[] = {
        { &VLTaskSplitDurationKey, &VLTask::m_splitDuration, durationOrNone },
        { &VLTaskDurationKey, &VLTask::m_duration, durationOrNone },
        { &VLTaskActualDurationKey, &VLTask::m_actualDuration, durationOrNone },
    };
    static constexpr VLArchiveField<VLTask, qint64> work[] = {
        { &VLTaskWorkKey, &VLTask::m_work, workOrNone },
        { &VLTaskActualWorkKey, &VLTask::m_actualWork, workOrNone },
        { &VLTaskOvertimeWorkKey, &VLTask::m_overtimeWork, workOrNone },
        { &VLTaskActualOvertimeWorkKey, &VLTask::m_actualOvertimeWork, workOrNone },
    };
    // Read as stored: only the current record's reading repairs them.
    static constexpr VLArchiveField<VLTask, double> costs[] = {
        { &VLTaskCostKey, &VLTask::m_cost },
        { &VLTaskActualCostKey, &VLTask::m_actualCost },
        { &VLTaskOvertimeCostKey, &VLTask::m_overtimeCost },
        { &VLTaskActualOvertimeCostKey, &VLTask::m_actualOvertimeCost },
        { &VLTaskFixedCostKey, &VLTask::m_fixedCost },
    };
    static constexpr VLArchiveField<VLTask, bool> flags[] = {
        { &VLTaskResumeValidKey, &VLTask::m_resumeValid },
        { &VLTaskEffortDrivenKey, &VLTask::m_effortDriven },
        { &VLTaskOverAllocatedKey, &VLTask::m_overAllocated },
        { &VLTaskMilestoneKey, &VLTask::m_milestone },
        { &VLTaskSummaryKey, &VLTask::m_summary },
        { &VLTaskCriticalKey, &VLTask::m_critical },
        { &VLTaskIsExpandedKey, &VLTask::m_isExpanded },
    };
    static constexpr VLArchiveDateField<VLTask> scheduleDates[] = {
        { &VLTaskEarlyStartKey, &VLTask::m_earlyStart },
        { &VLTaskEarlyFinishKey, &VLTask::m_earlyFinish },
        { &VLTaskLateStartKey, &VLTask::m_lateStart },
        { &VLTaskLateFinishKey, &VLTask::m_lateFinish },
        { &VLTaskCompleteTroughKey, &VLTask::m_completeThrough },
    };
    static constexpr VLArchiveField<VLTask, qint64> progress[] = {
        { &VLTaskPercentCompleteKey, &VLTask::m_percentComplete },
        { &VLTaskPercentWorkCompleteKey, &VLTask::m_percentWorkComplete },
    };

    // The constraint after the progress; a date only with a constraint that
    // has one.
    static void decodeConstraint(VLTask &task, VLArchiveDecoder &coder, VLArchiveWidth width)
    {
        task.m_constraintType = static_cast<VLConstraintType>(decodeCount(coder, VLTaskConstraintTypeKey, width));
        task.m_constraintDate = task.m_constraintType >= VLConstraintType::MustStartOn
            ? supportedDate(coder.decodeInt64(VLTaskConstraintDateKey), VLTaskConstraintDateKey)
            : nullDate;
    }

    // The constraint fields of a pinned manual task hold its pin; the
    // constraint it has of its own is written beside them, so that its late
    // dates and the files it is exported to keep following it.
    static void encodeScheduleMode(const VLTask &task, VLArchiveEncoder &coder)
    {
        if (!task.m_manuallySheduled)
            return;
        coder.encodeBool(VLTaskManuallyScheduledKey, true);
        const VLTaskEditState &state = task.editState();
        if (!state.pinned)
            return;
        coder.encodeInteger(VLTaskOwnConstraintTypeKey, qint64(state.unpinnedConstraintType));
        coder.encodeInt64(VLTaskOwnConstraintDateKey, state.unpinnedConstraintDate);
    }

    // A task without the mode's key is automatic, as every task of a file
    // made before the key was. An own constraint of an unknown kind is none.
    static void decodeScheduleMode(VLTask &task, VLArchiveDecoder &coder)
    {
        task.m_manuallySheduled = coder.decodeBool(VLTaskManuallyScheduledKey);
        if (!task.m_manuallySheduled || !coder.containsValueForKey(VLTaskOwnConstraintTypeKey))
            return;
        const qint64 stored = coder.decodeInteger(VLTaskOwnConstraintTypeKey);
        const auto type = stored >= qint64(VLConstraintType::AsSoonAsPossible)
                && stored <= qint64(VLConstraintType::FinishNoLaterThan)
            ? static_cast<VLConstraintType>(stored)
            : VLConstraintType::AsSoonAsPossible;
        VLTaskEditState &state = task.mutableEditState();
        state.pinned = true;
        state.unpinnedConstraintType = type;
        state.unpinnedConstraintDate = type >= VLConstraintType::MustStartOn
            ? supportedDate(coder.decodeInt64(VLTaskOwnConstraintDateKey), VLTaskOwnConstraintDateKey)
            : nullDate;
    }

    // The dates that reading the record computes with: the bar's and the
    // progress's. The scheduled early and late dates are the scheduling's
    // to set again and are kept as stored.
    static void requireSupportedBarDates(const VLTask &task)
    {
        requireSupportedDates(task, dates);
        supportedDate(task.m_completeThrough, VLTaskCompleteTroughKey);
    }

    // The calendar at the stored position of the project's list. A negative
    // position, the project calendar's or one beyond the list leaves the task
    // on the project calendar rather than with a position number that names
    // no calendar.
    static void takeCalendarAtPosition(VLTask &task, qint64 position)
    {
        VLPlanServices *project = task.m_project;
        task.m_calendar = nullptr;
        task.m_calendarIndex = 0;
        if (project && position >= 0 && position != project->calendarList().projectCalendarIndex()
            && position < project->calendarCount()) {
            task.m_calendar = project->calendars().at(position);
            task.m_calendarIndex = position + 1;
        }
        task.m_calcCalendar = calculationCalendarOf(task.calendar());
    }

    // Eleven empty baselines, made at once: the old layout fills in the first
    // one.
    static void makeEmptyBaselines(VLTask &task)
    {
        task.m_baselines.clear();
        VLBaseline::baselinesInSlots<VLTaskBaseline>(task.m_baselines, &task);
    }
};

void VLTask::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLTask>(QStringLiteral("VLTask"));
    VLTaskSection::registerArchiveClasses();
}

// ---- Writing ----

namespace
{

// Keys whose absence reads as what they hold (no text, 0) are left out when
// they hold it: most rows have no contact, notes or budget.
void encodeStringUnlessNull(VLArchiveEncoder &coder, const QString &key, const QString &value)
{
    if (!value.isNull())
        coder.encodeString(key, value);
}

void encodeDoubleUnlessZero(VLArchiveEncoder &coder, const QString &key, double value)
{
    if (value != 0.0 || std::signbit(value))
        coder.encodeDouble(key, value);
}

} // namespace

void VLTask::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLTaskSaveVersionKey, VLTaskSaveVersion);
    coder.encodeString(VLTaskGuidKey, guid());
    if (!iCalIdentifier().isEmpty())
        coder.encodeString(VLIcalIdentifierKey, iCalIdentifier());
    coder.encodeInteger(VLTaskUidKey, m_UID);
    coder.encodeString(VLTaskNameKey, m_name);
    coder.encodeInteger(VLTaskTypeKey, qint64(m_type));
    if (m_isNull)
        coder.encodeBool(VLTaskIsNullKey, true);
    coder.encodeInt64(VLTaskCreateDateKey, m_createDate);
    encodeStringUnlessNull(coder, VLTaskContactKey, rareValues().contact);
    coder.encodeString(VLTaskWBSCodeKey, m_wbsCode);
    coder.encodeString(VLTaskWBSLevelKey, m_wbsLevelString);
    coder.encodeInteger(VLTaskWBSLevelIntKey, m_wbsLevel);
    coder.encodeString(VLTaskOutlineNumberKey, m_outlineNumber);
    coder.encodeInteger(VLTaskOutlineLevelKey, m_outlineLevel);
    encodeFields(coder, *this, ArchiveFields::dates);
    encodeFields(coder, *this, ArchiveFields::durations);
    coder.encodeInteger(VLTaskDurationFormatKey, qint64(m_durationFormat));
    coder.encodeInteger(VLTaskPriorityKey, m_priority);
    coder.encodeInteger(VLTaskLevelingDelayKey, m_levelingDelay);
    coder.encodeInteger(VLTaskLevelingDelayFormatKey, qint64(m_levelingDelayFormat));
    encodeFields(coder, *this, ArchiveFields::work);
    encodeFields(coder, *this, ArchiveFields::costs);
    coder.encodeInteger(VLTaskFixedCostAccrualKey, qint64(m_fixedCostAccrual));
    encodeDoubleUnlessZero(coder, VLTaskCostBudgetKey, m_costBudget);
    encodeDoubleUnlessZero(coder, VLTaskWorkBudgetKey, m_workBudget);
    encodeFields(coder, *this, ArchiveFields::flags);
    if (m_inactive)
        coder.encodeBool(VLTaskInactiveKey, true);
    encodeFields(coder, *this, ArchiveFields::scheduleDates);
    coder.encodeInt64(VLTaskResumeKey, m_resume);
    coder.encodeInt64(VLTaskDeadlineKey, m_deadline);
    encodeFields(coder, *this, ArchiveFields::progress);
    coder.encodeInteger(VLTaskConstraintTypeKey, qint64(m_constraintType));
    coder.encodeInt64(VLTaskConstraintDateKey, m_constraintDate);
    ArchiveFields::encodeScheduleMode(*this, coder);
    // The position of the task's calendar, the project calendar's when it has
    // none of its own; -1 for a calendar the project does not list.
    coder.encodeInteger(VLTaskCalendarKey, m_project ? m_project->indexOfCalendar(calendar()) : -1);
    for (const auto &[key, flag] : { std::pair { &VLTaskIgnoreResourceCalendarKey, m_ignoreResourceCalendar },
             std::pair { &VLTaskHideBarKey, m_hideBar }, std::pair { &VLTaskDrawRollupKey, m_drawRollup } }) {
        if (flag)
            coder.encodeBool(*key, true);
    }
    if (!rareValues().tags.isEmpty())
        coder.encodeStringList(VLTaskTagsKey, rareValues().tags);
    encodeStringUnlessNull(coder, VLTaskNotesKey, notes());
    if (!image().isNull())
        coder.encodeData(VLTaskImageKey, pngData(image()));
    if (rareValues().linkData)
        coder.encodeObject(VLTaskLinkDataKey, rareValues().linkData);
    if (m_summaryTask)
        coder.encodeConditionalObject(
            VLTaskSummaryTaskKey, std::dynamic_pointer_cast<VLCoding>(m_summaryTask->weak_from_this().lock()));
    coder.encodeInt64(VLTaskSummaryConstraintDateKey, m_summaryConstraintDate);
    coder.encodeObject(VLTaskTimephasedDataKey, m_timephasedData);
    coder.encodeObjectList(VLTaskSectionsKey, m_taskSections);
    coder.encodeObjectList(VLTaskBaseSectionsKey, baseSections());
    encodeEntryBaselines(coder, VLTaskBaselinesKey, *this);
    if (!m_customColumnValues.isEmpty())
        coder.encodeVariant(VLTaskCustomColumnValuesKey, m_customColumnValues);
    encodeStyles(coder, taskStyleArchiveKeys());
    if (m_recurring)
        coder.encodeBool(VLTaskRecurringKey, true);
    if (m_recurringSummary)
        coder.encodeBool(VLTaskRecurringSummaryKey, true);
    if (rareValues().recurringTaskData)
        coder.encodeObject(VLTaskRecurringDataKey, rareValues().recurringTaskData);
}

// ---- Reading ----

namespace
{

struct ReadContext {
    VLPlanServices *project = nullptr;
    bool isTemplate = false;
    qint64 offset = 0;
    VLDateTime oldStart = 0;
};

ReadContext readContext(VLArchiveDecoder &coder)
{
    ReadContext context;
    if (auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder)) {
        context.project = unarchiver->plan();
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

VLDateTime finishAfter(VLCalendar *calendar, VLDateTime start, qint64 duration, VLDurationFormat format)
{
    _VLDateData data;
    initDateData(&data);
    data.start = start;
    data.duration = duration;
    data.durationEnumerated = isEnumeratedDurationFormat(format) ? 1 : 0;
    if (calendar)
        calendar->calculateFinish(&data);
    else
        data.finish = data.start + data.duration;
    return data.finish;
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

void VLTask::initWithCoder(VLArchiveDecoder &coder)
{
    const ReadContext context = readContext(coder);
    m_project = context.project;
    beginQuietConstruction();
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
        finishConstruction();
        return;
    }

    if (context.isTemplate) {
        setGuid(uuidString());
        m_createDate = now();
        setICalIdentifier(QString());
    } else {
        setGuid(coder.decodeString(VLTaskGuidKey));
        m_createDate = coder.decodeInt64(VLTaskCreateDateKey);
        setICalIdentifier(coder.decodeString(VLIcalIdentifierKey));
    }

    m_durationFormat = static_cast<VLDurationFormat>(coder.decodeInteger(VLTaskDurationFormatKey));
    ArchiveFields::takeCalendarAtPosition(*this, coder.decodeInteger(VLTaskCalendarKey));

    m_name = coder.decodeString(VLTaskNameKey);
    m_type = static_cast<VLTaskKind>(coder.decodeInteger(VLTaskTypeKey));
    m_isNull = coder.decodeBool(VLTaskIsNullKey);
    setContact(coder.decodeString(VLTaskContactKey));
    m_wbsCode = coder.decodeString(VLTaskWBSCodeKey);
    m_wbsLevelString = coder.decodeString(VLTaskWBSLevelKey);
    m_wbsLevel = coder.decodeInteger(VLTaskWBSLevelIntKey);
    m_outlineNumber = coder.decodeString(VLTaskOutlineNumberKey);
    m_outlineLevel = coder.decodeInteger(VLTaskOutlineLevelKey);
    decodeFields(coder, *this, ArchiveFields::durations, VLArchiveWidth::Full);
    decodeFields(coder, *this, ArchiveFields::dates, VLArchiveWidth::Full);

    qint64 priority = coder.decodeInteger(VLTaskPriorityKey);
    if (priority > 9999)
        priority /= 100;
    m_priority = std::clamp<qint64>(priority, 0, 1000);

    m_levelingDelay = delayOrNone(coder.decodeInteger(VLTaskLevelingDelayKey));
    m_levelingDelayFormat = static_cast<VLDurationFormat>(coder.decodeInteger(VLTaskLevelingDelayFormatKey));
    decodeFields(coder, *this, ArchiveFields::work, VLArchiveWidth::Full);
    decodeFields(coder, *this, ArchiveFields::costs, VLArchiveWidth::Full);
    m_fixedCostAccrual = static_cast<VLCostAccrual>(coder.decodeInteger(VLTaskFixedCostAccrualKey));
    m_costBudget = coder.decodeDouble(VLTaskCostBudgetKey);
    m_workBudget = coder.decodeDouble(VLTaskWorkBudgetKey);
    decodeFields(coder, *this, ArchiveFields::flags, VLArchiveWidth::Full);
    m_inactive = coder.decodeBool(VLTaskInactiveKey);
    decodeFields(coder, *this, ArchiveFields::scheduleDates, VLArchiveWidth::Full);
    m_realLateStart = m_lateStart;
    m_realLateFinish = m_lateFinish;
    ArchiveFields::requireSupportedBarDates(*this);
    m_resume = supportedDate(coder.decodeInt64(VLTaskResumeKey), VLTaskResumeKey);
    if (m_completeThrough < m_start)
        m_completeThrough = m_start;

    decodeFields(coder, *this, ArchiveFields::progress, VLArchiveWidth::Full);
    ArchiveFields::decodeConstraint(*this, coder, VLArchiveWidth::Full);
    ArchiveFields::decodeScheduleMode(*this, coder);

    m_cost = finiteOrZero(m_cost);
    m_actualCost = finiteOrZero(m_actualCost);
    m_fixedCost = finiteOrZero(m_fixedCost);
    m_overtimeCost = nonNegativeOrZero(m_overtimeCost);
    m_actualOvertimeCost = nonNegativeOrZero(m_actualOvertimeCost);
    if (m_actualDuration > m_duration)
        m_actualDuration = m_duration;

    m_constraintDate = shiftedTemplateDate(*this, context, m_constraintDate);
    if (m_manuallySheduled && editState().pinned) {
        VLTaskEditState &state = mutableEditState();
        state.unpinnedConstraintDate = shiftedTemplateDate(*this, context, state.unpinnedConstraintDate);
    }

    if (version >= 34) {
        m_deadline = shiftedTemplateDate(
            *this, context, supportedDate(coder.decodeInt64(VLTaskDeadlineKey), VLTaskDeadlineKey));
        if (version == 34)
            m_priority = 500;
    } else {
        m_deadline = nullDate;
        m_priority = 500;
    }

    m_ignoreResourceCalendar = coder.decodeBool(VLTaskIgnoreResourceCalendarKey);
    m_hideBar = coder.decodeBool(VLTaskHideBarKey);
    m_drawRollup = coder.decodeBool(VLTaskDrawRollupKey);
    setTags(coder.decodeStringList(VLTaskTagsKey));
    setNotes(coder.decodeString(VLTaskNotesKey));
    setImage(archivedImage(coder.decodeData(VLTaskImageKey)));
    setLinkDataValue(coder.decodeObject<VLFileLink>(VLTaskLinkDataKey));
    m_summaryConstraintDate = shiftedTemplateDate(*this, context,
        supportedDate(coder.decodeInt64(VLTaskSummaryConstraintDateKey), VLTaskSummaryConstraintDateKey));

    m_timephasedData = decodeTimephasedData(coder, VLTaskTimephasedDataKey, this);

    if (context.isTemplate && context.offset > 0 && m_actualStart != nullDate) {
        m_actualStart = shiftedTemplateDate(*this, context, m_actualStart);
        m_start = m_actualStart;
        m_finish = finishAfter(m_calcCalendar.get(), m_start, m_duration + m_splitDuration, m_durationFormat);
        moveTimephasedDataWithStart(*m_timephasedData, { m_start, m_finish, m_actualFinish, m_completeThrough, m_resume });
    }

    if (m_resume == 0) {
        m_resume = m_percentComplete < 1
            ? m_start
            : m_timephasedData->calculateNextStartDateForDate(m_completeThrough, m_calcCalendar.get());
    }

    if (context.isTemplate || !coder.containsValueForKey(VLTaskBaselinesKey)) {
        // Eleven new baselines, made on first use like those of a new task.
        for (const auto &baseline : std::as_const(m_baselines)) {
            if (baseline)
                baseline->setEntry(nullptr);
        }
        m_baselines.clear();
    } else {
        // Anything but eleven baselines in order raises: every reader of the
        // list counts on all eleven indexes.
        m_baselines = VLBaseline::decodeBaselineList(coder, VLTaskBaselinesKey, this);
    }

    m_customColumnValues = coder.decodeVariant(VLTaskCustomColumnValuesKey).toMap();
    decodeStyles(coder, taskStyleArchiveKeys());
    m_recurring = coder.decodeBool(VLTaskRecurringKey);
    m_recurringSummary = coder.decodeBool(VLTaskRecurringSummaryKey);
    if (auto recurrence = coder.decodeObject<VLRecurringTaskData>(VLTaskRecurringDataKey); recurrence || m_rareValues)
        writableRareValues().recurringTaskData = recurrence;

    m_lastRowIndex = -1;
    m_workAssignmentsCount = 0;
    m_predecessorLinks.clear();
    m_successorLinks.clear();
    m_childTasks.clear();
    m_assignments.clear();
    m_taskSections.clear();
    m_barLists.reset();

    attachToDecodedSummaryTask(coder);

    finishConstruction();
    if (m_project && m_project->modes().inFileLoad())
        m_project->taskDidLoad(quint64(m_UID));
}

void VLTask::attachToDecodedSummaryTask(VLArchiveDecoder &coder)
{
    // Afterwards: a file that lists a child before its parent would otherwise
    // decode the parent inside the child, and an outline listed from its
    // deepest task upwards one task inside the other, a stack frame a level.
    coder.decodeObjectAfterwards<VLTask>(
        VLTaskSummaryTaskKey, [self = shared_from_this()](const std::shared_ptr<VLTask> &summary) {
            if (!summary)
                return;
            // A parent reference back to the task itself or to one of its own
            // descendants would close the outline into a cycle that every
            // walk up or down the tree follows for ever.
            for (const VLTask *ancestor = summary.get(); ancestor; ancestor = ancestor->m_summaryTask) {
                if (ancestor == self.get())
                    VLArchiveDecoder::raiseBadFileFormat(
                        QStringLiteral("task %1 is its own summary task").arg(self->m_UID));
            }
            summary->addChildTask(self);
        });
}

void VLTask::initPre3TaskWithCoder(VLArchiveDecoder &coder)
{
    setGuid(coder.decodeString(VLTaskGuidKey));
    m_name = coder.decodeString(VLTaskNameKey);
    m_type = static_cast<VLTaskKind>(coder.decodeInt32(VLTaskTypeKey));
    m_isNull = coder.decodeBool(VLTaskIsNullKey);
    m_createDate = coder.decodeInt64(VLTaskCreateDateKey);
    setContact(coder.decodeString(VLTaskContactKey));
    m_outlineNumber = coder.decodeString(VLTaskOutlineNumberKey);
    m_outlineLevel = coder.decodeInt32(VLTaskOutlineLevelKey);
    decodeFields(coder, *this, ArchiveFields::dates, VLArchiveWidth::Narrow);
    decodeFields(coder, *this, ArchiveFields::durations, VLArchiveWidth::Narrow);
    m_durationFormat = static_cast<VLDurationFormat>(coder.decodeInt32(VLTaskDurationFormatKey));
    decodeFields(coder, *this, ArchiveFields::work, VLArchiveWidth::Narrow);
    decodeFields(coder, *this, ArchiveFields::costs, VLArchiveWidth::Narrow);
    m_fixedCostAccrual = static_cast<VLCostAccrual>(coder.decodeInt32(VLTaskFixedCostAccrualKey));
    decodeFields(coder, *this, ArchiveFields::flags, VLArchiveWidth::Narrow);
    decodeFields(coder, *this, ArchiveFields::scheduleDates, VLArchiveWidth::Narrow);
    ArchiveFields::requireSupportedBarDates(*this);
    decodeFields(coder, *this, ArchiveFields::progress, VLArchiveWidth::Narrow);
    ArchiveFields::decodeConstraint(*this, coder, VLArchiveWidth::Narrow);
    const qint64 position = coder.decodeInt32(VLTaskCalendarKey);
    m_ignoreResourceCalendar = coder.decodeBool(VLTaskIgnoreResourceCalendarKey);
    m_hideBar = coder.decodeBool(VLTaskHideBarKey);
    m_drawRollup = coder.decodeBool(VLTaskDrawRollupKey);
    setNotes(coder.decodeString(VLTaskNotesKey));
    setLinkDataValue(coder.decodeObject<VLFileLink>(VLTaskLinkDataKey));
    m_summaryConstraintDate
        = supportedDate(coder.decodeInt64(VLTaskSummaryConstraintDateKey), VLTaskSummaryConstraintDateKey);

    m_wbsCode = QString();
    m_wbsLevelString = QString();
    m_wbsLevel = 0;
    m_deadline = nullDate;
    m_priority = 500;
    m_levelingDelay = 0;
    m_levelingDelayFormat = VLDurationFormat::ElapsedDays;
    setTags(QStringList());
    m_realLateStart = m_lateStart;
    m_realLateFinish = m_lateFinish;

    ArchiveFields::takeCalendarAtPosition(*this, position);

    // Splits: the old record stored them as sections, or a single one.
    m_timephasedData = VLMakePooled<VLTimephasedData>(this);
    bool hadSplits = false;
    if (coder.containsValueForKey(VLTaskSectionsKey)) {
        for (const auto &section : coder.decodeObjectList<VLTaskSection>(VLTaskSectionsKey)) {
            if (section && section->isSplit()) {
                m_timephasedData->addSplit(section->start(), section->finish(), m_calcCalendar.get());
                hadSplits = true;
            }
        }
    } else if (m_splitDuration > 0) {
        m_timephasedData->addSplit(supportedDate(coder.decodeInt64(VLTaskSplitStartKey), VLTaskSplitStartKey),
            supportedDate(coder.decodeInt64(VLTaskSplitFinishKey), VLTaskSplitFinishKey), m_calcCalendar.get());
        hadSplits = true;
    }
    if (hadSplits) {
        m_splitDuration = m_timephasedData->splitDuration();
        m_duration = m_timephasedData->duration();
    }
    clearBaseSections();
    for (const auto &section : coder.decodeObjectList<VLTaskSection>(VLTaskBaseSectionsKey)) {
        if (section) {
            section->setTask(this);
            writableBarLists().baseSections.append(section);
        }
    }

    ArchiveFields::makeEmptyBaselines(*this);
    VLBaseline &baseline = *m_baselines.first();
    baseline.setStart(supportedDate(coder.decodeInt64(VLTaskBaseStartKey), VLTaskBaseStartKey));
    baseline.setFinish(supportedDate(coder.decodeInt64(VLTaskBaseFinishKey), VLTaskBaseFinishKey));
    baseline.setDuration(durationOrNone(coder.decodeInt32(VLTaskBaseDurationKey)));
    const qint32 baseFormat = coder.decodeInt32(VLTaskBaseDurationFormatKey);
    baseline.setDurationFormat(baseFormat == 0 ? m_durationFormat : static_cast<VLDurationFormat>(baseFormat));
    baseline.setBaseWork(workOrNone(double(coder.decodeInt32(VLTaskBaseWorkKey))));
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
    m_assignments.clear();
    if (m_barLists)
        m_barLists->rollupTasks.clear();
    attachToDecodedSummaryTask(coder);
    rebuildCalcCalendar();
    if (hadSplits)
        rebuildSections();

    if (m_completeThrough == nullDate || m_completeThrough < m_start) {
        m_completeThrough = m_actualDuration < 1
            ? m_start
            : finishAfter(m_calcCalendar.get(), m_start, m_actualDuration, m_durationFormat);
    }
    m_resume = m_calcCalendar ? m_calcCalendar->nextStartForDate(m_completeThrough) : m_completeThrough;
}

void VLTask::loadComplete()
{
    updateWorkAssignmentsCount();
    // The sums over the work assignments are not stored. Their units decide
    // whether the task counts its span on its assignments' calendars, and a
    // manual task, whose sums the recalculation leaves alone, would count it
    // on its own calendar instead and reopen with other late dates.
    clearAssignmentTotals();
    for (const auto &assignment : std::as_const(m_assignments)) {
        if (assignment && assignment->resourceType() == VLResourceKind::Work)
            addWorkAssignmentTotals(*assignment);
    }
    rebuildCalcCalendar();
    rebuildSections();
    // Budget resources on the project summary task carry their values in
    // the budgets; without budgets its values come from its assignments.
    if (m_project && m_project->projectTask() == this && m_summary && !m_assignments.isEmpty()
        && workBudget() == 0.0 && costBudget() == 0.0)
        calculateAllValuesFromAssignments();
}
