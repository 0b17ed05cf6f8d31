// Recording progress on many tasks at once: typed tracking values, complete
// through a date, unfinished work moved after a date, finished work moved back
// to end on a date. Each command is one undo step over snapshots of the tasks
// it changed.
#include "VLProject.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtCore/QDateTime>

#include <cmath>

namespace
{

// Summaries follow their children and blank rows hold nothing to track.
bool isTrackable(const VLTask *task)
{
    return task && !task->isNull() && !task->summary();
}

// The tasks of the rows in row order, or every task for no rows.
QList<VLTask *> tasksOfRows(const VLProject &project, const std::set<qint64> &rows)
{
    QList<VLTask *> tasks;
    if (rows.empty()) {
        for (const VLTaskPtr &task : project.tasks()) {
            if (isTrackable(task.get()))
                tasks.append(task.get());
        }
        return tasks;
    }
    for (const qint64 row : rows) {
        VLTask *task = project.outline().taskAtRow(row);
        if (isTrackable(task) && !tasks.contains(task))
            tasks.append(task);
    }
    return tasks;
}

// A split edit made on the project's behalf: the command's own undo step
// restores the task, so the task registers and posts nothing of its own.
void addQuietSplit(VLTask &task, VLDateTime fromDate, VLDateTime toDate)
{
    if (fromDate >= toDate)
        return;
    const qint64 actualDuration = task.actualDuration();
    VLUpdateScope quiet(&task, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    task.addSplitFromDate(fromDate, toDate);
    // A split moves work, it does not undo any: what was done stays done.
    if (task.actualDuration() != actualDuration) {
        task.setActualDuration(actualDuration);
        task.actualDurationDidChange();
    }
}

// The common end of every tracking command that changed a task.
void finishTracking(VLProject &project, const VLTaskUndoDictionary &dictionary)
{
    project.modes().setNeedsRecalc(true);
    project.applyTaskFilter();
    project.recalcProjectWithRootTask(nullptr, false);
    // The bars of the tasks the command changed are derived from their new
    // values, as restoring them on undo and redo derives them.
    for (const VLTaskPtr &snapshot : dictionary.tasks) {
        if (VLTask *task = project.outline().taskWithUID(snapshot->uid()))
            task->rebuildSections();
    }
    VLUndoManager *undoManager = project.documentUndoManager();
    if (project.modes().registerUndo() && undoManager) {
        undoManager->registerUndo(&project, [&project, dictionary]() { project._updateTasksWithUndoDict(dictionary); });
        undoManager->setActionName(VLLocalizedString(
            QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionTaskValuesChange"), QString("")));
    }
    if (project.modes().notify() && project.document())
        project.postDocumentNotification(VLTaskDidChangeNotification);
}

bool isMissingValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

VLDateTime trackedDate(const QVariant &value)
{
    return isMissingValue(value) ? nullDate : VLDateTimeFromDate(value.toDateTime());
}

// Whether the dialog's value for the column differs from the task's.
bool differs(const VLTask &task, const QString &column, const QVariant &value)
{
    if (column == VLTaskPercentComplete) {
        // A fraction against a whole percent, rounded as the task rounds it.
        const double percent = value.toDouble() * 100.0;
        return !std::isfinite(percent) || std::llround(percent) != task.percentComplete();
    }
    if (column == VLTaskActualDuration)
        return value.toLongLong() != task.actualDuration();
    if (column == VLTaskRemainingDuration)
        return value.toLongLong() != task.remainingDuration();
    if (column == VLTaskActualStart)
        return trackedDate(value) != task.actualStart();
    return trackedDate(value) != task.actualFinish();
}

} // namespace

void VLTaskUndoDictionary::addTaskWithSummaries(const VLProject &plan, VLTask *task)
{
    const VLTask *projectSummary = plan.projectTask();
    for (VLTask *recorded = task; recorded && recorded != projectSummary; recorded = recorded->summaryTask())
        addTask(recorded, true);
}

void VLProject::updateTaskTrackingValues(const QVariantMap &values, const std::set<qint64> &rows)
{
    // The order in which the values are written: each may derive the next.
    static const QStringList columns { VLTaskPercentComplete, VLTaskActualDuration, VLTaskRemainingDuration,
        VLTaskActualStart, VLTaskActualFinish };
    QStringList present;
    for (const QString &column : columns) {
        if (values.contains(column))
            present.append(column);
    }
    if (rows.empty() || present.isEmpty())
        return;

    VLTaskUndoDictionary dictionary;
    qint64 changes = 0;
    {
        VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
        for (const qint64 row : rows) {
            VLTask *task = m_outline.taskAtRow(row);
            if (!isTrackable(task))
                continue;
            QStringList differing;
            for (const QString &column : std::as_const(present)) {
                if (differs(*task, column, values.value(column)))
                    differing.append(column);
            }
            if (differing.isEmpty())
                continue;
            dictionary.addTaskWithSummaries(*this, task);
            for (const QString &column : std::as_const(differing)) {
                if (task->setValue(values.value(column), column, VLChange::None, nullptr))
                    ++changes;
            }
        }
    }
    if (changes > 0)
        finishTracking(*this, dictionary);
}

void VLProject::updateCompleteThrough(VLDateTime date, const std::set<qint64> &rows)
{
    const QList<VLTask *> tasks = tasksOfRows(*this, rows);
    VLTaskUndoDictionary dictionary;
    qint64 changed = 0;
    {
        VLUpdateScope batch(this, VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleAssignments);
        for (VLTask *task : tasks) {
            if (task->duration() == 0) {
                const VLDateTime start = task->start();
                const bool done = task->percentComplete() == 100 && task->actualStart() == start
                    && task->actualFinish() == start && task->completeThrough() == start;
                if (task->finish() > date || done)
                    continue;
                dictionary.addTaskWithSummaries(*this, task);
                task->setPercentComplete(100);
                task->setActualStart(start);
                task->setActualFinish(start);
                task->setCompleteThrough(start);
                ++changed;
                continue;
            }
            if (task->actualDuration() >= task->duration())
                continue;
            if (task->finish() <= date) {
                dictionary.addTaskWithSummaries(*this, task);
                task->setActualDuration(task->duration());
                task->actualDurationDidChange();
                ++changed;
                continue;
            }
            if (task->start() >= date || task->completeThrough() == date)
                continue;
            _VLDateData data;
            initDateData(&data);
            data.start = task->start();
            data.finish = date;
            // An elapsed task has done every minute up to the date.
            data.durationEnumerated = task->durationEnumerated();
            if (VLCalendar *calendar = task->calcCalendar())
                calendar->calculateDuration(&data);
            else
                data.duration = date - task->start();
            // Already done up to the date: an undo step would change nothing.
            if (data.duration == task->actualDuration())
                continue;
            dictionary.addTaskWithSummaries(*this, task);
            task->setActualDuration(data.duration);
            task->actualDurationDidChange();
            ++changed;
        }
    }
    if (changed > 0)
        finishTracking(*this, dictionary);
}

void VLProject::moveUncompletedPartsToStartAfter(VLDateTime date, const std::set<qint64> &rows)
{
    QList<VLTask *> tasks = tasksOfRows(*this, rows);
    tasks.removeIf([date](const VLTask *task) { return task->start() >= date || task->percentComplete() > 99; });
    if (tasks.isEmpty())
        return;
    VLTaskUndoDictionary dictionary;
    {
        VLUpdateScope batch(this, VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleAssignments);
        for (VLTask *task : std::as_const(tasks)) {
            const VLDateTime start = task->startForDate(date, 0);
            dictionary.addTaskWithSummaries(*this, task);
            if (task->actualDuration() != 0) {
                addQuietSplit(*task, task->resume(), task->finishForDate(date, 0));
                continue;
            }
            task->setConstraintDate(start);
            task->setConstraintType(VLConstraintType::StartNoEarlierThan);
            const VLDateTime earliestStart = task->calculateEarlyestStart();
            if (earliestStart != task->start()) {
                task->setStart(earliestStart);
                task->startDidChange();
            }
        }
    }
    finishTracking(*this, dictionary);
}

void VLProject::moveCompletedPartsToFinishOn(VLDateTime date, const std::set<qint64> &rows)
{
    QList<VLTask *> tasks = tasksOfRows(*this, rows);
    tasks.removeIf([](const VLTask *task) { return task->actualDuration() <= 0; });
    if (tasks.isEmpty())
        return;
    VLTaskUndoDictionary dictionary;
    qint64 changed = 0;
    {
        VLUpdateScope batch(this, VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleAssignments);
        for (VLTask *task : std::as_const(tasks)) {
            VLCalendar *calendar = task->calcCalendar();
            if (!calendar)
                continue;
            const bool elapsed = task->durationEnumerated();
            const VLDateTime finish = calendar->finishForDate(date, 0, false, elapsed);
            if (finish == task->completeThrough())
                continue;
            dictionary.addTaskWithSummaries(*this, task);
            _VLDateData data;
            initDateData(&data);
            data.finish = finish;
            data.duration = task->actualDuration();
            data.durationEnumerated = elapsed;
            calendar->calculateStart(&data);
            const VLDateTime resumeStart = calendar->startForDate(date, 0, false, elapsed);
            const VLDateTime formerCompleteThrough = task->completeThrough();
            task->setActualStart(data.start);
            task->actualStartDidChange();
            // The unfinished part keeps its dates: the time between the
            // moved finished part and it becomes a split.
            if (task->actualDuration() < task->duration())
                addQuietSplit(*task, resumeStart, formerCompleteThrough);
            ++changed;
        }
    }
    if (changed > 0)
        finishTracking(*this, dictionary);
}
