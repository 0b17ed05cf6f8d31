// Shifting plans in time: the whole project to a new start, its fixed task
// dates carried along in working time, and selected tasks by start
// constraints.
#include "VLProject.h"
#include "VLProjectSteps.h"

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

// The steps of this file's commands.
struct VLProject::MovingSteps {
    // Constraint dates and actual starts keep their working-time distance
    // from the project start; with clearProgress the progress goes instead.
    static void _moveProject(VLProject &p, VLDateTime date, bool clearProgress);
    // The undo and redo of a project move.
    static void _moveProject(VLProject &p, VLDateTime date, const VLTaskUndoDictionary &dictionary);
};

void VLProject::moveProject(VLDateTime date)
{
    if (date == m_startDate)
        return;
    const VLTask *summary = projectTask();
    if (!summary || summary->actualDuration() < 1 || !m_options.m_showShedulingMessages) {
        MovingSteps::_moveProject(*this, date, false);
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
            MovingSteps::_moveProject(*this, date, selectedOption == 2);
        });
}

void VLProject::MovingSteps::_moveProject(VLProject &p, VLDateTime date, bool clearProgress)
{
    VLTaskUndoDictionary dictionary;
    const VLDateTime oldStart = p.m_startDate;
    if (p.m_document) {
        VLUserInteraction::current()->showStatusText(
            VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Calculating")),
            VLUserInteraction::StatusWorking);
    }
    p.m_modes.setNeedsRecalc(true);
    // Stored directly: the setter's own recalculation would run before the
    // task dates have moved along.
    p.m_startDate = date;
    p.calculateDefaultTaskStartDate();

    VLUpdateScope batch(&p, VLUpdateMode::MultipleTasks);
    for (const VLTaskPtr &task : std::as_const(p.m_tasks)) {
        if (task->isNull() || task->summary())
            continue;
        if (task->constraintDate() != nullDate) {
            dictionary.addTaskWithSummaries(p, task.get());
            task->setConstraintDate(carriedDate(*task, task->constraintDate(), oldStart, date));
            task->calculateEarlyestDates();
        }
        if (task->actualStart() != nullDate) {
            dictionary.addTaskWithSummaries(p, task.get());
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

    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    p.recalcProjectWithRootTask(nullptr, true);
    p.applyTaskFilter();

    VLUndoManager *undoManager = p.documentUndoManager();
    if (p.m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(&p, [&p, oldStart, dictionary]() { _moveProject(p, oldStart, dictionary); });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionProjectMove"), QString("")));
    }
    if (p.m_modes.notify() && p.m_document)
        p.postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::MovingSteps::_moveProject(VLProject &p, VLDateTime date, const VLTaskUndoDictionary &dictionary)
{
    const VLDateTime oldStart = p.m_startDate;
    p.m_modes.setNeedsRecalc(true);
    p.m_startDate = date;
    p.calculateDefaultTaskStartDate();

    VLTaskUndoDictionary redo;
    for (const VLTaskPtr &snapshot : dictionary.tasks) {
        if (VLTask *task = p.outline().taskWithUID(snapshot->uid()))
            redo.addTask(task, true);
    }
    PlanSteps::restoreTasksWithUndoDict(p, dictionary, false);

    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    p.recalcProjectWithRootTask(nullptr, false);
    p.applyTaskFilter();

    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, oldStart, redo]() { _moveProject(p, oldStart, redo); });
    if (p.m_document)
        p.postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::moveTasksAtRowsByDays(const std::set<qint64> &rows, qint64 days)
{
    moveTasksAtRowsByMinutes(rows, days * m_options.m_minutesPerDay);
}

void VLProject::moveTasksAtRowsByMinutes(const std::set<qint64> &rows, qint64 minutes)
{
    if (minutes == 0 || rows.empty())
        return;
    VLTaskUndoDictionary dictionary;
    VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
    qint64 moved = 0;
    for (const qint64 row : rows) {
        VLTask *task = m_outline.taskAtRow(row);
        if (!task || task->isNull() || task->summary())
            continue;
        dictionary.addTaskWithSummaries(*this, task);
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
