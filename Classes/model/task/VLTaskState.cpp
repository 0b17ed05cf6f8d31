#include "VLTask.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLFileLink.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

namespace
{

inline const QString VLTaskSnapshotKey = QStringLiteral("VLTask");

void postTaskStateDidChange(VLTask *task)
{
    const VLPlanServices *project = task->project();
    VLNotificationCenter::defaultCenter().postNotification(VLTaskDidChangeNotification,
        project ? project->notificationObject() : nullptr, { { VLEntryKey, QVariant::fromValue(task) } });
}

VLTaskSectionList deepCopy(const VLTaskSectionList &sections)
{
    VLTaskSectionList copies;
    copies.reserve(sections.size());
    for (const auto &section : sections)
        copies.append(section->copy());
    return copies;
}

} // namespace

// ---- Saving and restoring the state around a drag ----

void VLTask::saveTaskState()
{
    VLTaskEditState &saved = mutableEditState();
    saved.savedIsNull = m_isNull;
    saved.savedStart = m_start;
    saved.savedFinish = m_finish;
    saved.savedCompleteThrough = m_completeThrough;
    saved.savedDuration = m_duration;
    saved.savedActualDuration = m_actualDuration;
    saved.savedPercentComplete = m_percentComplete;
    saved.savedSections = deepCopy(m_taskSections);
}

void VLTask::restoreTaskState()
{
    const VLTaskEditState &saved = editState();
    m_isNull = saved.savedIsNull;
    m_start = saved.savedStart;
    m_finish = saved.savedFinish;
    m_completeThrough = saved.savedCompleteThrough;
    m_duration = saved.savedDuration;
    m_actualDuration = saved.savedActualDuration;
    m_percentComplete = saved.savedPercentComplete;
    m_taskSections.clear();
    m_taskSections.append(saved.savedSections);
    m_rectsNeedRecalc = true;
}

// ---- Clearing ----

void VLTask::clear()
{
    m_isNull = true;
    m_calendar = nullptr;
    m_calendarIndex = 0;
    m_name = QString();
    setContact(QString());
    m_milestone = false;

    if (m_project) {
        m_durationFormat = static_cast<VLDurationFormat>(
            qint32(m_project->options().durationFormat()) + (m_project->options().newTasksEstimated() ? 32 : 0));
        m_type = m_project->options().newTaskType();
        m_start = m_project->defaultTaskStartDate();
        m_duration = m_project->options().minutesPerDay();
        m_effortDriven = m_project->options().newTaskEffortDriven();
        m_fixedCostAccrual = m_project->options().defaultFixedCostAccrual();
    }
    m_splitDuration = 0;
    m_levelingDelay = 0;
    m_deadline = nullDate;
    // The calculation calendar follows the calendar just dropped before the
    // finish is computed on it.
    rebuildCalcCalendar();
    _VLDateData dates;
    getDates(&dates);
    calculateFinish(&dates);
    m_finish = dates.finish;

    if (m_project && m_project->options().newTasksStartDate() != VLNewTaskStartDate::ProjectStart) {
        m_constraintType = VLConstraintType::StartNoEarlierThan;
        m_constraintDate = m_start;
    } else {
        m_constraintType = VLConstraintType::AsSoonAsPossible;
        m_constraintDate = nullDate;
    }

    m_predecessorLinks.clear();
    m_successorLinks.clear();
    m_assignments.clear();
    m_childTasks.clear();
    m_workAssignmentsCount = 0;
    m_assignmentsUnits = 0;
    calculateDuration();
    m_lastRowIndex = -1;
    m_critical = true;

    m_earlyStart = m_lateStart = m_start;
    m_earlyFinish = m_lateFinish = m_finish;
    m_actualDuration = 0;
    m_splitDuration = 0;
    m_actualStart = nullDate;
    m_actualFinish = nullDate;
    m_completeThrough = m_start;
    m_resume = m_start;
    m_percentComplete = 0;
    m_percentWorkComplete = 0;
    m_priority = 500;
    m_work = m_actualWork = m_summaryWork = m_overtimeWork = m_actualOvertimeWork = 0;
    m_cost = m_actualCost = m_overtimeCost = m_actualOvertimeCost = 0;
    m_fixedCost = 0;

    m_taskSections.clear();
    if (m_timephasedData)
        m_timephasedData->removeAllItems();
    clearAllBaselines();
    setTags(QStringList());
    m_customColumnValues.clear();
    if (m_styleValues) {
        m_styleValues->barStyles.clear();
        m_styleValues->boxStyles.clear();
        m_styleValues->cellStyles.clear();
        m_styleValues->customStyles.clear();
        m_styleValues->rowHeights.clear();
    }
}

void VLTask::clearProgress()
{
    m_percentComplete = 0;
    m_actualDuration = 0;
    m_actualWork = 0;
    m_actualOvertimeWork = 0;
    m_actualStart = nullDate;
    m_actualFinish = nullDate;
    m_completeThrough = m_start;
    for (const auto &section : std::as_const(m_taskSections)) {
        section->setActualDuration(0);
        section->setCompleteThrough(nullDate);
    }
    // A task without work of its own records progress as actual duration;
    // going through its actual work would hand it work it never had.
    if (m_assignments.isEmpty() && m_work == 0)
        actualDurationDidChange();
    else
        actualWorkDidChange();
}

// ---- Baselines ----

void VLTask::saveBaseline(quint64 index)
{
    VLBaseline *baseline = saveBaselineValues(index, m_start, m_finish, double(m_work), m_cost, m_timephasedData.get());
    if (!baseline)
        return;
    baseline->setDuration(m_duration);
    baseline->setDurationFormat(m_durationFormat);
}

void VLTask::clearAllBaselines()
{
    for (qsizetype i = 0; i < m_baselines.size(); ++i)
        clearBaseline(quint64(i));
}

// ---- Splits ----

QVariantMap VLTask::timephasedDataUndoDictionary() const
{
    QVariantMap dictionary;
    // A snapshot object of the task's scheduling values; the task that
    // replays it stays the same object.
    auto snapshot = std::make_shared<VLTask>();
    snapshot->m_project = m_project;
    snapshot->setGuid(guid());
    snapshot->updateValues(*this);
    dictionary.insert(VLTaskSnapshotKey, VLCoding::toVariant(snapshot));
    if (m_timephasedData)
        dictionary.insert(VLTaskTimephasedDataKey, VLCoding::toVariant(m_timephasedData->copy()));
    // A usage edit of a task with assignments rewrites their distributions.
    if (!m_assignments.isEmpty())
        dictionary.insert(VLTaskAssignmentsUndoKey, assignmentsUndoDictionaries());
    return dictionary;
}

void VLTask::undoTimephasedDataChange(const QVariantMap &dictionary)
{
    const QVariantMap redo = timephasedDataUndoDictionary();
    if (auto snapshot = VLCoding::fromVariant<VLTask>(dictionary.value(VLTaskSnapshotKey))) {
        m_start = snapshot->m_start;
        m_finish = snapshot->m_finish;
        m_completeThrough = snapshot->m_completeThrough;
        m_resume = snapshot->m_resume;
        m_duration = snapshot->m_duration;
        m_splitDuration = snapshot->m_splitDuration;
        m_actualDuration = snapshot->m_actualDuration;
        m_work = snapshot->m_work;
        m_actualWork = snapshot->m_actualWork;
        m_overtimeWork = snapshot->m_overtimeWork;
        m_actualOvertimeWork = snapshot->m_actualOvertimeWork;
        m_cost = snapshot->m_cost;
        m_actualCost = snapshot->m_actualCost;
        m_overtimeCost = snapshot->m_overtimeCost;
        m_actualOvertimeCost = snapshot->m_actualOvertimeCost;
        m_percentComplete = snapshot->m_percentComplete;
        m_percentWorkComplete = snapshot->m_percentWorkComplete;
        m_milestone = snapshot->m_milestone;
    }
    if (auto data = VLCoding::fromVariant<VLTimephasedData>(dictionary.value(VLTaskTimephasedDataKey)))
        m_timephasedData->updateValues(data.get());
    if (dictionary.contains(VLTaskAssignmentsUndoKey))
        setAssignmentsUndoDictionaries(dictionary.value(VLTaskAssignmentsUndoKey).toMap());
    rebuildSections();
    if (VLUndoManager *manager = undoManager()) {
        std::shared_ptr<VLTask> self = shared_from_this();
        manager->registerUndo(this, [self, redo]() { self->undoTimephasedDataChange(redo); });
    }
    if (m_project)
        m_project->taskDidChange(this, true);
    postTaskStateDidChange(this);
}

void VLTask::editSplits(const std::function<void(VLTimephasedData &, VLCalendar *)> &edit)
{
    if (!m_timephasedData)
        return;
    const QVariantMap undo = m_registerUndo ? timephasedDataUndoDictionary() : QVariantMap();
    saveValues();
    if (m_workAssignmentsCount > 0) {
        VLUpdateScope batch(m_project, VLUpdateMode::MultipleAssignments);
        const VLDateTime finishBefore = m_finish;
        bool hasOtherAssignments = false;
        for (const auto &assignment : std::as_const(m_assignments)) {
            VLTimephasedData *data = assignment->timephasedData();
            if (assignment->resourceType() != VLResourceKind::Work || !data) {
                hasOtherAssignments = true;
                continue;
            }
            data->updateSummaries();
            edit(*data, assignment->calcCalendar());
            assignment->timephasedDataDidChange(false);
        }
        batch.restore();
        calculateAllValuesFromAssignments();
        // Material and cost assignments run to the task's finish, which the
        // work decides: their old finish must not hold the task back.
        if (hasOtherAssignments && m_workAssignmentsFinish != nullDate && m_workAssignmentsFinish != finishBefore) {
            m_oldFinish = finishBefore;
            m_finish = m_workAssignmentsFinish;
            for (const auto &assignment : std::as_const(m_assignments)) {
                if (assignment->resourceType() != VLResourceKind::Work)
                    assignment->taskFinishDidChange();
            }
            calculateAllValuesFromAssignments();
        }
    } else {
        edit(*m_timephasedData, m_calcCalendar.get());
        timephasedDataDidChange();
    }
    rebuildSections();
    if (m_registerUndo) {
        if (VLUndoManager *manager = undoManager()) {
            std::shared_ptr<VLTask> self = shared_from_this();
            manager->registerUndo(this, [self, undo]() { self->undoTimephasedDataChange(undo); });
            manager->setActionName(VLLocalizedString(VLUndoActionStringTable,
                QStringLiteral("VLUndoActionTaskWorkContourChange"), QStringLiteral("Work Contour Change")));
        }
    }
    if (m_project)
        m_project->taskDidChange(this, true);
    if (m_notify)
        postTaskStateDidChange(this);
}

void VLTask::removeAllSplits()
{
    editSplits([](VLTimephasedData &data, VLCalendar *) { data.removeAllSplits(); });
}

void VLTask::addSplitFromDate(VLDateTime fromDate, VLDateTime toDate)
{
    editSplits([=](VLTimephasedData &data, VLCalendar *calendar) { data.addSplit(fromDate, toDate, calendar); });
}

// ---- Attachments ----

static void registerAttachmentUndo(VLTask *task, const std::shared_ptr<VLFileLink> &previous, bool setActionName)
{
    VLUndoManager *manager = task->undoManager();
    if (!manager)
        return;
    std::shared_ptr<VLTask> self = task->shared_from_this();
    manager->registerUndo(task, [self, previous]() { self->_undoAttachmentChange(previous); });
    if (setActionName)
        manager->setActionName(VLLocalizedString(
            VLUndoActionStringTable, QStringLiteral("VLUndoActionTaskAssignAttachment"), QStringLiteral("Attachment")));
}

void VLTask::addAttachmentFromURL(const QString &path, bool embed)
{
    const std::shared_ptr<VLFileLink> previous = rareValues().linkData;
    setLinkDataValue(std::make_shared<VLFileLink>(path, embed));
    if (m_registerUndo)
        registerAttachmentUndo(this, previous, true);
    if (m_notify)
        postTaskStateDidChange(this);
}

void VLTask::removeAttachment()
{
    const std::shared_ptr<VLFileLink> previous = rareValues().linkData;
    setLinkDataValue(nullptr);
    if (m_registerUndo)
        registerAttachmentUndo(this, previous, true);
    if (m_notify)
        postTaskStateDidChange(this);
}

void VLTask::_undoAttachmentChange(const std::shared_ptr<VLFileLink> &link)
{
    const std::shared_ptr<VLFileLink> replaced = rareValues().linkData;
    setLinkDataValue(link);
    registerAttachmentUndo(this, replaced, false);
    postTaskStateDidChange(this);
}
