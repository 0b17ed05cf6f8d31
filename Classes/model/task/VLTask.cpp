#include "VLTask.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLBlockOnWrite.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLPlanServices.h"
#include "VLRecordPool.h"
#include "VLResource.h"
#include "VLTaskBaseline.h"
#include "VLTimephasedData.h"

#include <QtGui/QImage>

#include <vector>

VLTask::VLTask()
{
    commonInit();
}

const VLTaskRareValues &VLTask::rareValues() const
{
    return VLBlockOrDefaults(m_rareValues);
}

VLTaskRareValues &VLTask::writableRareValues()
{
    return VLBlockForWriting(m_rareValues);
}

void VLTask::setContact(const QString &contact)
{
    if (m_rareValues || !contact.isNull())
        writableRareValues().contact = contact;
}

void VLTask::setTags(const QStringList &tags)
{
    if (m_rareValues || !tags.isEmpty())
        writableRareValues().tags = tags;
}

void VLTask::setLinkDataValue(const std::shared_ptr<VLFileLink> &link)
{
    if (m_rareValues || link)
        writableRareValues().linkData = link;
}

// A task owns its children through its child lists, so releasing a deep
// outline one level inside the other would take a stack frame per level.
// The descendants that go with this task are let go here one by one, each
// emptied of its own lists before its last reference ends.
VLTask::~VLTask()
{
    std::vector<VLTaskPtr> pending;
    const auto takeLists = [&pending](VLTask &task) {
        VLTaskList *rollups = task.m_barLists ? &task.m_barLists->rollupTasks : nullptr;
        for (VLTaskList *list : { &task.m_childTasks, rollups }) {
            if (!list)
                continue;
            for (VLTaskPtr &child : *list)
                pending.push_back(std::move(child));
            list->clear();
        }
    };
    takeLists(*this);
    while (!pending.empty()) {
        VLTaskPtr task = std::move(pending.back());
        pending.pop_back();
        if (task && task.use_count() == 1)
            takeLists(*task);
    }
}

VLResourceKind VLTask::resourceType() const
{
    return VLResourceKind::Work;
}

QList<std::shared_ptr<VLBaseline>> VLTask::baselines() const
{
    return VLBaseline::baselinesInSlots<VLTaskBaseline>(m_baselines, const_cast<VLTask *>(this));
}

VLBaseline *VLTask::baselineAtIndex(quint64 index) const
{
    return VLBaseline::baselineInSlot<VLTaskBaseline>(m_baselines, index, const_cast<VLTask *>(this));
}

const VLTaskEditState &VLTask::editState() const
{
    return VLBlockOrDefaults(m_editState);
}

VLTaskEditState &VLTask::mutableEditState()
{
    return VLBlockForWriting(m_editState);
}

void VLTask::commonInit()
{
    // One clock read: the default start is the day the task was made.
    m_createDate = now();
    m_start = stripTime(m_createDate);
    m_duration = 1440;
    m_finish = m_start + m_duration;
    m_completeThrough = m_start;
    // The eleven task baselines, IDs 0 to 10, are made on first use.
    m_timephasedData = VLMakePooled<VLTimephasedData>(this);
    finishConstruction();
}

VLDateTime VLTask::finishOnCalcCalendar() const
{
    if (!m_calcCalendar)
        return m_start + m_duration;
    _VLDateData data;
    initDateData(&data);
    data.start = m_start;
    data.duration = m_duration;
    data.durationEnumerated = isEnumeratedDurationFormat(m_durationFormat) ? 1 : 0;
    m_calcCalendar->calculateFinish(&data);
    return data.finish;
}

static std::shared_ptr<VLCalendar> calcCalendarCopy(const VLCalendar *source)
{
    if (!source)
        return nullptr;
    // A copy keeps the UID: calculation calendars are the tasks' own and must
    // not use up the project's calendar UIDs. Tasks without resources share
    // one copy; it is never changed, only replaced.
    return source->sharedCopy(VLTaskCalcCalendarName);
}

VLTaskPtr VLTask::taskWithProject(VLPlanServices *project)
{
    auto task = VLMakePooled<VLTask>();
    if (!project)
        return task;
    task->m_project = project;
    task->m_UID = qint64(project->newTaskUID());
    task->m_calendar = nullptr;
    task->m_calcCalendar = calcCalendarCopy(project->projectCalendar());
    task->m_durationFormat
        = static_cast<VLDurationFormat>(qint32(project->options().durationFormat()) + (project->options().newTasksEstimated() ? 32 : 0));
    task->m_type = project->options().newTaskType();
    task->m_duration = project->options().minutesPerDay();
    task->m_start = project->defaultTaskStartDate();
    task->m_finish = task->finishOnCalcCalendar();
    if (project->options().newTasksStartDate() == VLNewTaskStartDate::CurrentDate) {
        task->m_constraintType = VLConstraintType::StartNoEarlierThan;
        task->m_constraintDate = task->m_start;
    } else {
        task->m_constraintType = VLConstraintType::AsSoonAsPossible;
        task->m_constraintDate = nullDate;
    }
    task->m_completeThrough = task->m_start;
    task->m_earlyStart = task->m_lateStart = task->m_realLateStart = task->m_start;
    task->m_earlyFinish = task->m_lateFinish = task->m_realLateFinish = task->m_finish;
    task->m_effortDriven = project->options().newTaskEffortDriven();
    task->m_critical = true;
    task->m_fixedCostAccrual = project->options().defaultFixedCostAccrual();
    task->m_needsTaskValuesCalculation = true;
    task->m_timephasedData->removeAllItems();
    // A row read from a file takes its values from its element and gets its
    // bar after the recalculation: one built from the defaults is never seen.
    if (project->modes().inFileLoad())
        return task;
    // The bar's sections are derived from the values above; built now, a new
    // task looks the same as one restored to these values by undo.
    task->rebuildSections();
    return task;
}

VLTaskPtr VLTask::taskWithProject(VLPlanServices *project, const QString &name, VLDateTime start, qint64 duration)
{
    auto task = VLMakePooled<VLTask>();
    if (project) {
        task->m_project = project;
        task->m_UID = qint64(project->newTaskUID());
        task->m_calcCalendar = calcCalendarCopy(project->projectCalendar());
        task->m_durationFormat = static_cast<VLDurationFormat>(
            qint32(project->options().durationFormat()) + (project->options().newTasksEstimated() ? 32 : 0));
        task->m_type = project->options().newTaskType();
        task->m_effortDriven = project->options().newTaskEffortDriven();
        task->m_fixedCostAccrual = project->options().defaultFixedCostAccrual();
    }
    if (!name.isEmpty()) {
        task->m_name = name;
        task->m_isNull = false;
    }
    task->m_start = start;
    task->m_duration = duration;
    task->m_completeThrough = start;
    task->m_finish = task->finishOnCalcCalendar();
    task->m_earlyStart = task->m_lateStart = task->m_realLateStart = task->m_start;
    task->m_earlyFinish = task->m_lateFinish = task->m_realLateFinish = task->m_finish;
    task->m_critical = true;
    task->m_needsTaskValuesCalculation = true;
    task->m_timephasedData->removeAllItems();
    // The bar's sections are derived from the values above; built now, a new
    // task looks the same as one restored to these values by undo.
    task->rebuildSections();
    return task;
}

VLTaskPtr VLTask::taskWithDemoData()
{
    auto task = VLMakePooled<VLTask>();
    task->m_isNull = false;
    task->m_calcCalendar = std::make_shared<VLCalendar>(nullptr, VLTaskCalcCalendarName);
    task->m_name = QStringLiteral("Task1");
    task->m_createDate = now();
    task->setContact(QStringLiteral("Alex Miller"));
    task->m_duration = 2400;
    task->m_start = today() + 480;
    task->m_finish = task->finishOnCalcCalendar();
    task->m_percentComplete = 30;
    task->m_actualDuration = task->m_duration / 100 * 30;
    task->m_timephasedData->removeAllItems();
    task->calculateProgress();
    task->rebuildSections();
    return task;
}

VLTaskPtr VLTask::copy() const
{
    auto task = VLMakePooled<VLTask>();
    task->m_project = m_project;
    task->setGuid(guid());
    task->updateValues(*this);
    return task;
}

qint64 VLTask::calendarIndexOfCalendar(const VLPlanServices *project, const VLCalendar *calendar)
{
    if (!project || !calendar)
        return 0;
    const qint64 index = project->indexOfCalendar(calendar);
    // Not in the list: no position rather than a number past the end.
    if (index < 0 || index >= project->calendarCount())
        return 0;
    return index + 1;
}

void VLTask::setCalendarField(const std::shared_ptr<VLCalendar> &calendar)
{
    m_calendar = calendar;
    m_calendarIndex = calendarIndexOfCalendar(m_project, calendar.get());
}

VLCalendar *VLTask::calendar() const
{
    if (m_calendar)
        return m_calendar.get();
    return m_project ? m_project->projectCalendar() : nullptr;
}

void VLTask::updateValues(const VLTask &source)
{
    if (&source == this)
        return;
    // 1. Description.
    m_name = source.m_name;
    setContact(source.contact());
    m_outlineNumber = source.m_outlineNumber;
    m_wbsCode = source.m_wbsCode;
    m_wbsLevelString = source.m_wbsLevelString;
    setNotes(source.notes(), source.notesRichText());
    setImage(source.image().copy());
    setTags(source.tags());
    setLinkDataValue(source.linkDataPtr());

    // 2. Calendars and distribution. The calendar field is copied as stored:
    // a task without a calendar of its own must stay without one, so that it
    // follows later changes of the project calendar.
    m_calendar = source.m_calendar;
    // Calculation calendars are replaced, never changed: the copy may share.
    m_calcCalendar = source.m_calcCalendar;
    // The distribution's items are copied; it stays this task's own.
    m_timephasedData->updateValues(source.m_timephasedData.get());

    // 3. Plain values.
    m_summaryTask = source.m_summaryTask;
    m_type = source.m_type;
    m_isNull = source.m_isNull;
    m_createDate = source.m_createDate;
    m_outlineLevel = source.m_outlineLevel;
    m_priority = source.m_priority;
    m_start = source.m_start;
    m_actualStart = source.m_actualStart;
    m_oldStart = source.m_oldStart;
    m_scheduledStart = source.m_scheduledStart;
    m_finish = source.m_finish;
    m_actualFinish = source.m_actualFinish;
    m_oldFinish = source.m_oldFinish;
    m_scheduledFinish = source.m_scheduledFinish;
    m_levelingDelay = source.m_levelingDelay;
    m_splitDuration = source.m_splitDuration;
    m_duration = source.m_duration;
    m_actualDuration = source.m_actualDuration;
    m_summaryDuration = source.m_summaryDuration;
    m_summaryActualDuration = source.m_summaryActualDuration;
    m_scheduledDuration = source.m_scheduledDuration;
    m_oldDuration = source.m_oldDuration;
    m_oldActualDuration = source.m_oldActualDuration;
    m_durationFormat = source.m_durationFormat;
    m_levelingDelayFormat = source.m_levelingDelayFormat;
    m_work = source.m_work;
    m_actualWork = source.m_actualWork;
    m_summaryWork = source.m_summaryWork;
    m_oldWork = source.m_oldWork;
    m_oldActualWork = source.m_oldActualWork;
    m_overtimeWork = source.m_overtimeWork;
    m_actualOvertimeWork = source.m_actualOvertimeWork;
    m_assignmentsUnits = source.m_assignmentsUnits;
    m_assignmentsWork = source.m_assignmentsWork;
    m_assignmentsActualWork = source.m_assignmentsActualWork;
    m_assignmentsOvertimeWork = source.m_assignmentsOvertimeWork;
    m_assignmentsActualOvertimeWork = source.m_assignmentsActualOvertimeWork;
    m_assignmentsCost = source.m_assignmentsCost;
    m_assignmentsActualCost = source.m_assignmentsActualCost;
    m_assignmentsOvertimeCost = source.m_assignmentsOvertimeCost;
    m_assignmentsActualOvertimeCost = source.m_assignmentsActualOvertimeCost;
    m_cost = source.m_cost;
    m_actualCost = source.m_actualCost;
    m_overtimeCost = source.m_overtimeCost;
    m_actualOvertimeCost = source.m_actualOvertimeCost;
    m_fixedCost = source.m_fixedCost;
    m_fixedCostAccrual = source.m_fixedCostAccrual;
    m_workBudget = source.m_workBudget;
    m_costBudget = source.m_costBudget;
    m_manuallySheduled = source.m_manuallySheduled;
    m_resumeValid = source.m_resumeValid;
    m_effortDriven = source.m_effortDriven;
    m_overAllocated = source.m_overAllocated;
    m_milestone = source.m_milestone;
    m_summary = source.m_summary;
    m_critical = source.m_critical;
    m_isExpanded = source.m_isExpanded;
    m_isSplitTask = source.m_isSplitTask;
    m_isVisible = source.m_isVisible;
    m_earlyStart = source.m_earlyStart;
    m_earlyFinish = source.m_earlyFinish;
    m_lateStart = source.m_lateStart;
    m_lateFinish = source.m_lateFinish;
    m_realLateStart = source.m_realLateStart;
    m_realLateFinish = source.m_realLateFinish;
    m_completeThrough = source.m_completeThrough;
    m_resume = source.m_resume;
    m_startSlack = source.m_startSlack;
    m_finishSlack = source.m_finishSlack;
    m_totalSlack = source.m_totalSlack;
    m_freeSlack = source.m_freeSlack;
    m_percentComplete = source.m_percentComplete;
    m_percentWorkComplete = source.m_percentWorkComplete;
    m_constraintType = source.m_constraintType;
    m_constraintDate = source.m_constraintDate;
    m_deadline = source.m_deadline;
    m_calendarIndex = source.m_calendarIndex;
    m_workAssignmentsCount = source.m_workAssignmentsCount;
    m_ignoreResourceCalendar = source.m_ignoreResourceCalendar;
    m_hideBar = source.m_hideBar;
    m_drawRollup = source.m_drawRollup;
    m_isSubProject = source.m_isSubProject;
    m_isExternal = source.m_isExternal;
    m_inactive = source.m_inactive;
    m_summaryConstraintDate = source.m_summaryConstraintDate;
    m_UID = source.m_UID;
    m_ID = source.m_ID;
    m_loadedId = source.m_loadedId;
    m_loadedIndex = source.m_loadedIndex;
    m_summaryTaskUID = source.m_summaryTaskUID;
    m_visited = source.m_visited;
    m_needsTaskValuesCalculation = source.m_needsTaskValuesCalculation;
    m_calendarUID = source.m_calendarUID;
    m_recurring = source.m_recurring;
    m_recurringSummary = source.m_recurringSummary;
    m_rectsNeedRecalc = true;

    // 4. The same link, child and assignment objects.
    if (source.m_barLists || m_barLists)
        writableBarLists().rollupTasks = source.rollupTasks();
    m_childTasks = source.m_childTasks;
    for (const VLTaskPtr &child : std::as_const(m_childTasks))
        child->m_outlineLevel = m_outlineLevel + 1;
    m_assignments = source.m_assignments;
    m_predecessorLinks = source.m_predecessorLinks;
    m_successorLinks = source.m_successorLinks;

    // 5. Recurrence.
    if (source.m_rareValues || m_rareValues)
        writableRareValues().recurringTaskData = source.rareValues().recurringTaskData;

    // 6. Each baseline takes the values of the source's at the same index;
    // the objects stay this task's own.
    VLBaseline::copyBaselineValues(source, *this);

    // 7. The sections are a cache of the values just taken: a restored task
    // must not keep the bar of the state it was restored from.
    rebuildSections();

    // 8./9. Custom column values, style names, row heights and styles.
    updateEntryValues(source);
}

void VLTask::saveValues()
{
    m_oldStart = m_start;
    m_oldFinish = m_finish;
    m_oldDuration = m_duration;
    m_oldSplitDuration = m_splitDuration;
    m_oldWork = m_work;
    m_oldActualWork = m_actualWork;
}

