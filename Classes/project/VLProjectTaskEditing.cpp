#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLDocument.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLOutlineWalk.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <algorithm>
#include <functional>

namespace
{



// Puts removed objects back into `list` at the positions recorded at their
// removal (same order as `items`), in ascending order of position so that
// each lands where it was; `attach` gives each back to its owners.
template <typename T, typename Attach>
void putBackAtRecordedPositions(QList<std::shared_ptr<T>> &list, const QList<std::shared_ptr<T>> &items,
    const QList<qint64> &positions, Attach attach)
{
    QList<std::pair<qint64, std::shared_ptr<T>>> placed;
    for (qsizetype i = 0; i < items.size(); ++i)
        placed.append({ positions.value(i, VLProject::NSNotFound), items.at(i) });
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[position, item] : std::as_const(placed)) {
        if (list.contains(item))
            continue;
        list.insert(std::clamp<qint64>(position, 0, list.size()), item);
        attach(item);
    }
}

} // namespace

// The steps of this file's commands.
struct VLProject::TaskEditingSteps {
    // The index a new task at that row takes, and the task before it.
    static qint64 insertionIndexForRow(const VLProject &p, qint64 &row, VLTask **previous);
    // A new task of this project that holds data, named by the text of the
    // key in "LocalizableStrings".
    static VLTaskPtr newNamedTask(VLProject &p, const QString &nameKey);
    // The undo of removal.
    static void _insertTasksWithUndoDict(VLProject &p, const VLTaskUndoDictionary &dictionary);
};

// =====================================================================
// Where inserted tasks go
// =====================================================================

qint64 VLProject::TaskEditingSteps::insertionIndexForRow(const VLProject &p, qint64 &row, VLTask **previous)
{
    qint64 index = 0;
    VLTask *before = nullptr;
    if (row >= 0 && row < p.m_visibleTasks.size()) {
        index = p.outline().indexOfTask(p.m_visibleTasks.at(row).get());
        if (index == NSNotFound)
            index = p.m_tasks.size();
        before = index > 0 ? p.m_tasks.at(index - 1).get() : nullptr;
        // A filter may show the children of a collapsed summary: new tasks
        // go behind its whole subtree, grandchildren included, so that the
        // task list keeps following the tree.
        if (before && before->summary() && !before->isExpanded())
            index = std::min<qint64>(index + descendantCount(before), p.m_tasks.size());
    } else {
        row = p.m_visibleTasks.size();
        index = p.m_tasks.size();
        before = p.m_tasks.isEmpty() ? nullptr : p.m_tasks.last().get();
    }
    if (index == 0)
        index = 1;
    *previous = before;
    return index;
}

VLTask *VLProject::PlanSteps::insertionParentAfter(const VLProject &p, VLTask *previous)
{
    VLTask *parent = previous ? previous : p.projectTask();
    if (parent && !parent->summary() && parent->summaryTask())
        parent = parent->summaryTask();
    // Above a collapsed summary (at any height) a new task would have no row:
    // it becomes a sibling of the outermost collapsed one.
    for (VLTask *ancestor = parent; ancestor && ancestor->summaryTask(); ancestor = ancestor->summaryTask()) {
        if (!ancestor->isExpanded())
            parent = ancestor->summaryTask();
    }
    return parent ? parent : p.projectTask();
}

qint64 VLProject::PlanSteps::insertTask(VLProject &p, const VLTaskPtr &task, qint64 row)
{
    if (!task)
        return NSNotFound;
    VLTask *formerParent = task->summaryTask();
    if (row == 0 && p.m_showsProjectSummary)
        row = 1;
    VLTask *previous = nullptr;
    const qint64 index = TaskEditingSteps::insertionIndexForRow(p, row, &previous);
    p.m_tasks.insert(index, task);
    for (qint64 i = index; i < p.m_tasks.size(); ++i)
        p.m_tasks.at(i)->setTaskId(i);

    VLTask *parent = formerParent ? formerParent : PlanSteps::insertionParentAfter(p, previous);
    parent->addChildTask(task);
    if (parent->isExpanded())
        p.m_visibleTasks.insert(std::clamp<qint64>(row, 0, p.m_visibleTasks.size()), task);

    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    return index;
}

// =====================================================================
// Creating tasks
// =====================================================================

VLTaskPtr VLProject::TaskEditingSteps::newNamedTask(VLProject &p, const QString &nameKey)
{
    VLTaskPtr task = VLTask::taskWithProject(&p);
    // The task's own switches are off while the name goes in.
    VLUpdateScope quiet(task.get(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    task->setName(VLLocalizedString(VLStandardStringTable, nameKey));
    task->setIsNull(false);
    return task;
}

bool VLProject::createTasks(quint64 count, qint64 row)
{
    if (count == 0 || row == NSNotFound)
        return false;
    QList<VLTaskPtr> tasks;
    for (quint64 i = 0; i < count; ++i)
        tasks.append(VLTask::taskWithProject(this));
    return insertNewTasks(tasks, row);
}

bool VLProject::createTaskAtRow(qint64 row)
{
    return insertNewTasks({ TaskEditingSteps::newNamedTask(*this, QStringLiteral("NewTask")) }, row);
}

bool VLProject::createMilestoneAtRow(qint64 row)
{
    VLTaskPtr task = TaskEditingSteps::newNamedTask(*this, QStringLiteral("NewMilestone"));
    task->setMilestone(true);
    task->setDuration(0);
    task->setFinish(task->start());
    return insertNewTasks({ task }, row);
}

bool VLProject::insertNewTasks(const QList<VLTaskPtr> &tasks, qint64 row)
{
    VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
    std::set<qint64> indexes;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        indexes.insert(PlanSteps::insertTask(*this, tasks.at(i), row + i));
    }
    batch.restore();
    recalcProjectWithRootTask(nullptr, false);

    if (VLUndoManager *undoManager = documentUndoManager()) {
        undoManager->registerUndo(this, [this, indexes]() { PlanSteps::_removeTasksAtIndexes(*this, indexes); });
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionInsertTasks")));
    }
    postDocumentNotification(VLNumberOfTasksDidChangeNotification);
    return true;
}

void VLProject::insertTasks(const QList<VLTaskPtr> &tasks, qint64 row)
{
    if (row == NSNotFound)
        row = m_visibleTasks.size();
    VLTask *previous = nullptr;
    const qint64 index = TaskEditingSteps::insertionIndexForRow(*this, row, &previous);
    VLTask *parent = PlanSteps::insertionParentAfter(*this, previous);

    std::set<qint64> indexes;
    for (qsizetype j = 0; j < tasks.size(); ++j) {
        const VLTaskPtr &task = tasks.at(j);
        if (task->project() != this) {
            task->setProject(this);
            task->setUid(newTaskUID());
            // Another project's resources do not come along.
            task->removeAllAssignments();
            task->rebuildCalcCalendar();
        }
        const qint64 position = std::min<qint64>(index + j, m_tasks.size());
        task->setTaskId(position);
        m_tasks.insert(position, task);
        parent->addChildTask(task);
        indexes.insert(position);
    }
    for (qint64 i = index; i < m_tasks.size(); ++i)
        m_tasks.at(i)->setTaskId(i);

    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager && !indexes.empty()) {
        undoManager->registerUndo(this, [this, indexes]() { PlanSteps::_removeTasksAtIndexes(*this, indexes); });
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionInsertTasks")));
    }
    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    if (!m_modes.isMultipleTasks()) {
        recalcProjectWithRootTask(nullptr, false);
        applyTaskFilter();
    }
    if (m_modes.notify())
        postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::PlanSteps::importTasks(VLProject &p, const QList<VLTaskPtr> &tasks, qint64 index)
{
    VLUpdateScope batch(&p, VLUpdateMode::MultipleTasks);
    index = std::clamp<qint64>(index, 0, p.m_tasks.size());
    VLTask *parent = nullptr;
    if (index >= 1) {
        VLTask *before = p.m_tasks.at(index - 1).get();
        parent = before->summary() ? before : before->summaryTask();
    }
    for (qsizetype j = 0; j < tasks.size(); ++j) {
        const VLTaskPtr &task = tasks.at(j);
        task->setProject(&p);
        task->clearProgress();
        task->setTaskId(index + j);
        task->setUid(p.newTaskUID());
        p.m_tasks.insert(index + j, task);
    }
    for (qint64 i = index; i < p.m_tasks.size(); ++i)
        p.m_tasks.at(i)->setTaskId(i);
    // The list is the other project's outline, its summary task first: the
    // rest keeps the parents it has in that tree.
    if (parent && !tasks.isEmpty())
        parent->addChildTask(tasks.first());

    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    batch.restore();
    p.applyTaskFilter();
}

// =====================================================================
// Removing tasks and the way back
// =====================================================================

void VLProject::PlanSteps::_removeChildsOfSummary(const VLProject &p, const VLTask *summary, std::set<qint64> &rows)
{
    if (!summary)
        return;
    walkOutlineBelow(summary, [&](const VLTask &, VLTask &child) {
        rows.erase(p.outline().rowForTask(&child));
        return child.summary();
    });
}

bool VLProject::removeTasksAtRows(const std::set<qint64> &rows)
{
    const bool summaryRowShown = m_showsProjectSummary && m_outline.taskAtRow(0) == projectTask();
    if (rows.empty() || (rows.size() == 1 && *rows.begin() == 0 && summaryRowShown))
        return false;
    std::set<qint64> selection = rows;
    for (const qint64 row : rows) {
        if (row == 0 && summaryRowShown) {
            selection.erase(0);
            continue;
        }
        const VLTask *task = m_outline.taskAtRow(row);
        if (task && task->summary())
            PlanSteps::_removeChildsOfSummary(*this, task, selection);
    }
    std::set<qint64> indexes;
    for (const qint64 row : selection) {
        const VLTask *task = m_outline.taskAtRow(row);
        // Positions in the task list: they are the IDs once the list is
        // renumbered, and are right even before.
        const qint64 index = task ? m_outline.indexOfTask(task) : NSNotFound;
        if (index != NSNotFound && index > 0)
            indexes.insert(index);
    }
    if (indexes.empty())
        return false;
    PlanSteps::_removeTasksAtIndexes(*this, indexes);
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionRemoveTasks")));
    return true;
}

void VLProject::PlanSteps::_removeTasksAtIndexes(VLProject &p, const std::set<qint64> &indexes)
{
    VLTaskUndoDictionary dictionary;
    dictionary.hasOriginalIndexes = true;
    QList<VLTaskPtr> removedRoots;
    for (const qint64 index : indexes) {
        VLTaskPtr task = p.outline().taskPtrAtIndex(index);
        if (!task || task.get() == p.projectTask())
            continue;
        const bool recorded = std::any_of(dictionary.tasks.cbegin(), dictionary.tasks.cend(),
            [&task](const VLTaskPtr &held) { return held == task; });
        // A descendant of a task removed before goes with that task.
        if (recorded)
            continue;
        dictionary.originalIndexes.append(index);
        task->setPreDeleteIndexForUndo(quint64(index));
        dictionary.addTask(task.get(), false);
        if (task->summary())
            dictionary._processChildTasksOfTask(p, task.get(), false);
        removedRoots.append(task);
    }
    if (removedRoots.isEmpty())
        return;
    // The links and assignments go back to their places in the project's
    // lists on undo.
    dictionary.linkPositions.clear();
    for (const auto &link : std::as_const(dictionary.links))
        dictionary.linkPositions.append(p.m_links.indexOf(link));
    dictionary.assignmentPositions.clear();
    for (const auto &assignment : std::as_const(dictionary.assignments))
        dictionary.assignmentPositions.append(p.m_assignments.indexOf(assignment));
    for (const VLTaskPtr &task : std::as_const(removedRoots)) {
        VLTask *parent = task->summaryTask();
        if (!parent)
            continue;
        dictionary.childPositions.insert(task->uid(), parent->childTasks().indexOf(task));
        parent->removeChildTask(task.get());
        // The subtree stays with the task, and the task keeps its parent
        // for the way back.
        task->setSummaryTask(parent);
    }

    VLUpdateScope batch(&p, VLUpdateMode::MultipleTasks);
    for (const VLTaskPtr &task : std::as_const(dictionary.tasks)) {
        p.removeAllLinksFromTask(task.get(), false);
        // The assignments stay on their removed task, which keeps its values
        // for the way back; the project and the resources let go of them, so
        // no resource counts the work of a task that is gone.
        for (const auto &assignment : task->assignments()) {
            p.m_assignments.removeAll(assignment);
            if (VLResource *resource = assignment->resource())
                resource->removeAssignment(assignment.get());
        }
        p.m_presentation->checkSummaryGraphsForTaskDeletion(task.get(), dictionary);
        p.m_tasks.removeAll(task);
        p.m_visibleTasks.removeAll(task);
    }
    batch.restore();
    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);

    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(
            &p, [&p, dictionary]() { TaskEditingSteps::_insertTasksWithUndoDict(p, dictionary); });
    p.recalcProjectWithRootTask(nullptr, false);
    p.m_presentation->postSummaryGraphCountChangeIfShown(!dictionary.summaryGraphs.isEmpty());
    p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::TaskEditingSteps::_insertTasksWithUndoDict(VLProject &p, const VLTaskUndoDictionary &dictionary)
{
    // Put back in ascending order of the recorded positions: each then lands
    // exactly where it was, whatever order the record was taken in.
    QList<VLTaskPtr> tasks = dictionary.tasks;
    std::stable_sort(tasks.begin(), tasks.end(),
        [](const VLTaskPtr &a, const VLTaskPtr &b) { return a->preDeleteIndexForUndo() < b->preDeleteIndexForUndo(); });
    // Attaching gives a task fresh WBS codes; the tasks come back with their own.
    struct Codes {
        QString code;
        QString levelString;
        qint64 level;
    };
    QList<Codes> codes;
    for (const VLTaskPtr &task : std::as_const(tasks))
        codes.append({ task->wbsCode(), task->wbsLevelString(), task->wbsLevel() });
    for (const VLTaskPtr &task : std::as_const(tasks)) {
        const qint64 index = std::min<qint64>(qint64(task->preDeleteIndexForUndo()), p.m_tasks.size());
        p.m_tasks.insert(index, task);
        VLTask *parent = task->summaryTask() ? task->summaryTask() : p.projectTask();
        parent->addChildTask(task);
    }
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        tasks.at(i)->setWbsCodeValue(codes.at(i).code);
        tasks.at(i)->setWbsLevelStringValue(codes.at(i).levelString);
        tasks.at(i)->setWbsLevel(codes.at(i).level);
    }
    // Give each parent its children back in their former order.
    QList<std::pair<qint64, VLTaskPtr>> moved;
    for (const VLTaskPtr &task : std::as_const(tasks)) {
        if (dictionary.childPositions.contains(task->uid()))
            moved.append({ dictionary.childPositions.value(task->uid()), task });
    }
    std::stable_sort(moved.begin(), moved.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[position, task] : std::as_const(moved)) {
        VLTask *parent = task->summaryTask();
        if (!parent || position < 0)
            continue;
        parent->placeChildTask(task, position);
    }

    putBackAtRecordedPositions(p.m_links, dictionary.links, dictionary.linkPositions, [](const auto &link) {
        if (VLTask *predecessor = link->predecessor())
            predecessor->addSuccessorLink(link);
        if (VLTask *successor = link->successor())
            successor->addPredecessorLink(link);
    });
    putBackAtRecordedPositions(
        p.m_assignments, dictionary.assignments, dictionary.assignmentPositions, [](const auto &assignment) {
            if (VLResource *resource = assignment->resource())
                resource->addAssignment(assignment);
        });
    p.m_presentation->putBackSummaryGraphs(dictionary.summaryGraphs);

    PlanSteps::recalcAfterOutlineChange(p);

    if (VLUndoManager *undoManager = p.documentUndoManager()) {
        std::set<qint64> indexes(dictionary.originalIndexes.cbegin(), dictionary.originalIndexes.cend());
        undoManager->registerUndo(&p, [&p, indexes]() { PlanSteps::_removeTasksAtIndexes(p, indexes); });
    }
    p.m_presentation->postSummaryGraphCountChangeIfShown(!dictionary.summaryGraphs.isEmpty());
    p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

// =====================================================================
// The task rows
// =====================================================================

// applyTaskFilter() is defined with the filters (VLProjectViews.cpp).
