// Shifting plans in time: the whole project to a new start, its fixed task
// dates carried along in working time, and selected tasks by start
// constraints.
#include "VLProject.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"

namespace
{

// The scheduling-messages dialog's question about recorded progress.
constexpr int VLProjectActualsMessageType = 11;

// The date that lies as far after newStart as date lies after oldStart, both
// measured on the task's calculation calendar (in plain minutes for an elapsed
// duration). A date not after the old start lands on the new start.
VLDateTime carriedDate(const VLTask &task, VLDateTime date, VLDateTime oldStart, VLDateTime newStart)
{
    VLCalendar *calendar = task.calcCalendar();
    const bool elapsed = task.durationEnumerated();
    qint64 offset = 0;
    if (date > oldStart) {
        if (elapsed || !calendar) {
            offset = date - oldStart;
        } else {
            _VLDateData data;
            initDateData(&data);
            data.start = oldStart;
            data.finish = date;
            data.durationEnumerated = elapsed;
            calendar->calculateDuration(&data);
            offset = data.duration;
        }
    }
    if (!calendar)
        return newStart + offset;
    return calendar->startForDate(newStart, offset, task.duration() == 0, elapsed);
}

} // namespace

void VLProject::moveProject(VLDateTime date)
{
    if (date == m_startDate)
        return;
    const VLTask *summary = projectTask();
    if (!summary || summary->actualDuration() < 1 || !m_options.m_showShedulingMessages) {
        _moveProject(date, false);
        return;
    }
    const QStringList options { VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLProjectActualsOption1")),
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLProjectActualsOption2")),
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLProjectActualsOption3")) };
    VLUserInteraction::current()->askSchedulingQuestion(VLProjectActualsMessageType,
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLProjectActualsMessage")), options,
        [this, date](bool ok, int selectedOption, bool) {
            // The first choice, and cancelling, leave the plan where it is.
            if (!ok || (selectedOption != 1 && selectedOption != 2))
                return;
            _moveProject(date, selectedOption == 2);
        });
}

void VLProject::_moveProject(VLDateTime date, bool clearProgress)
{
    VLTaskUndoDictionary dictionary = taskUndoDictionary();
    const VLDateTime oldStart = m_startDate;
    if (m_document) {
        VLUserInteraction::current()->showStatusText(
            VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Calculating")),
            VLUserInteraction::StatusWorking);
    }
    m_modes.setNeedsRecalc(true);
    // Stored directly: the setter's own recalculation would run before the
    // task dates have moved along.
    m_startDate = date;
    calculateDefaultTaskStartDate();

    VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
    for (const VLTaskPtr &task : std::as_const(m_tasks)) {
        if (task->isNull() || task->summary())
            continue;
        if (task->constraintDate() != nullDate) {
            addTaskWithSummaries(task.get(), dictionary);
            task->setConstraintDate(carriedDate(*task, task->constraintDate(), oldStart, date));
            task->calculateEarlyestDates();
        }
        if (task->actualStart() != nullDate) {
            addTaskWithSummaries(task.get(), dictionary);
            if (clearProgress) {
                task->clearProgress();
            } else {
                const qint64 actualDuration = task->actualDuration();
                task->setActualStart(carriedDate(*task, task->actualStart(), oldStart, date));
                task->actualStartDidChange();
                // Kept progress is kept in full: only its dates move.
                if (task->actualDuration() != actualDuration) {
                    task->setActualDuration(actualDuration);
                    task->actualDurationDidChange();
                }
            }
        }
    }
    batch.restore();

    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    recalcProjectWithRootTask(nullptr, true);
    applyTaskFilter();

    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(this, [this, oldStart, dictionary]() { _moveProject(oldStart, dictionary); });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionProjectMove"), QString("")));
    }
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::_moveProject(VLDateTime date, const VLTaskUndoDictionary &dictionary)
{
    const VLDateTime oldStart = m_startDate;
    m_modes.setNeedsRecalc(true);
    m_startDate = date;
    calculateDefaultTaskStartDate();

    VLTaskUndoDictionary redo = taskUndoDictionary();
    for (const VLTaskPtr &snapshot : dictionary.tasks) {
        if (VLTask *task = m_outline.taskWithUID(snapshot->uid()))
            addTask(task, redo, true);
    }
    restoreTasksWithUndoDict(dictionary, false);

    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    recalcProjectWithRootTask(nullptr, false);
    applyTaskFilter();

    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->registerUndo(this, [this, oldStart, redo]() { _moveProject(oldStart, redo); });
    if (m_document)
        postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::moveTasksAtRowsByDays(const std::set<qint64> &rows, qint64 days)
{
    moveTasksAtRowsByMinutes(rows, days * m_options.m_minutesPerDay);
}

void VLProject::moveTasksAtRowsByMinutes(const std::set<qint64> &rows, qint64 minutes)
{
    if (minutes == 0 || rows.empty())
        return;
    VLTaskUndoDictionary dictionary = taskUndoDictionary();
    VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
    qint64 moved = 0;
    for (const qint64 row : rows) {
        VLTask *task = m_outline.taskAtRow(row);
        if (!task || task->isNull() || task->summary())
            continue;
        addTaskWithSummaries(task, dictionary);
        task->setConstraintDate(task->startForDate(task->start(), minutes));
        task->setConstraintType(
            minutes > 0 ? VLConstraintType::StartNoEarlierThan : VLConstraintType::StartNoLaterThan);
        const VLDateTime earliestStart = task->calculateEarlyestStart();
        if (earliestStart != task->start()) {
            task->setStart(earliestStart);
            task->startDidChange();
        }
        ++moved;
    }
    batch.restore();
    if (moved == 0)
        return;

    m_modes.setNeedsRecalc(true);
    applyTaskFilter();
    recalcProjectWithRootTask(nullptr, false);
    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(this, [this, dictionary]() { _updateTasksWithUndoDict(dictionary); });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionMoveTasks"), QString("")));
    }
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLTaskDidChangeNotification);
}
