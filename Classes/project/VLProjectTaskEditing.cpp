#include "VLProject.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLDocument.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLOutlineWalk.h"
#include "VLResource.h"
#include "VLSummaryGraph.h"
#include "VLTask.h"
#include "VLTimelineClientDisplayConfig.h"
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

// =====================================================================
// Where inserted tasks go
// =====================================================================

qint64 VLProject::insertionIndexForRow(qint64 &row, VLTask **previous) const
{
    qint64 index = 0;
    VLTask *before = nullptr;
    if (row >= 0 && row < m_visibleTasks.size()) {
        index = m_outline.indexOfTask(m_visibleTasks.at(row).get());
        if (index == NSNotFound)
            index = m_tasks.size();
        before = index > 0 ? m_tasks.at(index - 1).get() : nullptr;
        // A filter may show the children of a collapsed summary: new tasks
        // go behind its whole subtree, grandchildren included, so that the
        // task list keeps following the tree.
        if (before && before->summary() && !before->isExpanded())
            index = std::min<qint64>(index + descendantCount(before), m_tasks.size());
    } else {
        row = m_visibleTasks.size();
        index = m_tasks.size();
        before = m_tasks.isEmpty() ? nullptr : m_tasks.last().get();
    }
    if (index == 0)
        index = 1;
    *previous = before;
    return index;
}

VLTask *VLProject::insertionParentAfter(VLTask *previous) const
{
    VLTask *parent = previous ? previous : projectTask();
    if (parent && !parent->summary() && parent->summaryTask())
        parent = parent->summaryTask();
    // Above a collapsed summary (at any height) a new task would have no row:
    // it becomes a sibling of the outermost collapsed one.
    for (VLTask *ancestor = parent; ancestor && ancestor->summaryTask(); ancestor = ancestor->summaryTask()) {
        if (!ancestor->isExpanded())
            parent = ancestor->summaryTask();
    }
    return parent ? parent : projectTask();
}

qint64 VLProject::insertTask(const VLTaskPtr &task, qint64 row)
{
    if (!task)
        return NSNotFound;
    VLTask *formerParent = task->summaryTask();
    if (row == 0 && m_showsProjectSummary)
        row = 1;
    VLTask *previous = nullptr;
    const qint64 index = insertionIndexForRow(row, &previous);
    m_tasks.insert(index, task);
    for (qint64 i = index; i < m_tasks.size(); ++i)
        m_tasks.at(i)->setTaskId(i);

    VLTask *parent = formerParent ? formerParent : insertionParentAfter(previous);
    parent->addChildTask(task);
    if (parent->isExpanded())
        m_visibleTasks.insert(std::clamp<qint64>(row, 0, m_visibleTasks.size()), task);

    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    return index;
}

// =====================================================================
// Creating tasks
// =====================================================================

VLTaskPtr VLProject::newNamedTask(const QString &nameKey)
{
    VLTaskPtr task = VLTask::taskWithProject(this);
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
    return insertNewTasks({ newNamedTask(QStringLiteral("NewTask")) }, row);
}

bool VLProject::createMilestoneAtRow(qint64 row)
{
    VLTaskPtr task = newNamedTask(QStringLiteral("NewMilestone"));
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
        indexes.insert(insertTask(tasks.at(i), row + i));
    }
    batch.restore();
    recalcProjectWithRootTask(nullptr, false);

    if (VLUndoManager *undoManager = documentUndoManager()) {
        undoManager->registerUndo(this, [this, indexes]() { _removeTasksAtIndexes(indexes); });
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
    const qint64 index = insertionIndexForRow(row, &previous);
    VLTask *parent = insertionParentAfter(previous);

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
        undoManager->registerUndo(this, [this, indexes]() { _removeTasksAtIndexes(indexes); });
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

void VLProject::importTasks(const QList<VLTaskPtr> &tasks, qint64 index)
{
    VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
    index = std::clamp<qint64>(index, 0, m_tasks.size());
    VLTask *parent = nullptr;
    if (index >= 1) {
        VLTask *before = m_tasks.at(index - 1).get();
        parent = before->summary() ? before : before->summaryTask();
    }
    for (qsizetype j = 0; j < tasks.size(); ++j) {
        const VLTaskPtr &task = tasks.at(j);
        task->setProject(this);
        task->clearProgress();
        task->setTaskId(index + j);
        task->setUid(newTaskUID());
        m_tasks.insert(index + j, task);
    }
    for (qint64 i = index; i < m_tasks.size(); ++i)
        m_tasks.at(i)->setTaskId(i);
    // The list is the other project's outline, its summary task first: the
    // rest keeps the parents it has in that tree.
    if (parent && !tasks.isEmpty())
        parent->addChildTask(tasks.first());

    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    batch.restore();
    applyTaskFilter();
}

// =====================================================================
// Removing tasks and the way back
// =====================================================================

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
            m_outline._removeChildsOfSummary(task, selection);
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
    _removeTasksAtIndexes(indexes);
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionRemoveTasks")));
    return true;
}

void VLProject::_removeTasksAtIndexes(const std::set<qint64> &indexes)
{
    VLTaskUndoDictionary dictionary;
    dictionary.hasOriginalIndexes = true;
    QList<VLTaskPtr> removedRoots;
    for (const qint64 index : indexes) {
        VLTaskPtr task = m_outline.taskPtrAtIndex(index);
        if (!task || task.get() == projectTask())
            continue;
        const bool recorded = std::any_of(dictionary.tasks.cbegin(), dictionary.tasks.cend(),
            [&task](const VLTaskPtr &held) { return held == task; });
        // A descendant of a task removed before goes with that task.
        if (recorded)
            continue;
        dictionary.originalIndexes.append(index);
        task->setPreDeleteIndexForUndo(quint64(index));
        addTask(task.get(), dictionary, false);
        if (task->summary())
            _processChildTasksOfTask(task.get(), dictionary, false);
        removedRoots.append(task);
    }
    if (removedRoots.isEmpty())
        return;
    // The links and assignments go back to their places in the project's
    // lists on undo.
    dictionary.linkPositions.clear();
    for (const auto &link : std::as_const(dictionary.links))
        dictionary.linkPositions.append(m_links.indexOf(link));
    dictionary.assignmentPositions.clear();
    for (const auto &assignment : std::as_const(dictionary.assignments))
        dictionary.assignmentPositions.append(m_assignments.indexOf(assignment));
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

    VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
    for (const VLTaskPtr &task : std::as_const(dictionary.tasks)) {
        removeAllLinksFromTask(task.get(), false);
        // The assignments stay on their removed task, which keeps its values
        // for the way back; the project and the resources let go of them, so
        // no resource counts the work of a task that is gone.
        for (const auto &assignment : task->assignments()) {
            m_assignments.removeAll(assignment);
            if (VLResource *resource = assignment->resource())
                resource->removeAssignment(assignment.get());
        }
        checkSummaryGraphsForTaskDeletion(task.get(), dictionary);
        m_tasks.removeAll(task);
        m_visibleTasks.removeAll(task);
    }
    batch.restore();
    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);

    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->registerUndo(this, [this, dictionary]() { _insertTasksWithUndoDict(dictionary); });
    recalcProjectWithRootTask(nullptr, false);
    postSummaryGraphCountChangeIfShown(!dictionary.summaryGraphs.isEmpty());
    postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::checkSummaryGraphsForTaskDeletion(VLTask *task, VLTaskUndoDictionary &dictionary)
{
    takeOutSummaryGraphs(
        [task](const VLSummaryGraph &graph) {
            return graph.summaryGraphType() == VLSummaryGraph::TaskGraph && graph.summaryTask() == task;
        },
        dictionary.summaryGraphs);
}

void VLProject::takeOutSummaryGraphs(
    const std::function<bool(const VLSummaryGraph &)> &matches, QList<VLSummaryGraphRecord> &records)
{
    for (const auto &config : m_presentation->viewDisplayConfigs()) {
        auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(config.get());
        if (!timeline)
            continue;
        auto &graphs = timeline->summaryGraphs();
        bool removed = false;
        // Positions are recorded as they were before any removal, so undo
        // puts the graphs back in ascending order.
        for (qsizetype j = 0; j < graphs.size(); ++j) {
            const auto &graph = graphs.at(j);
            if (graph && matches(*graph)) {
                records.append({ timeline, quint64(j), graph });
                removed = true;
            }
        }
        if (!removed)
            continue;
        graphs.removeIf([&matches](const std::shared_ptr<VLSummaryGraph> &graph) { return graph && matches(*graph); });
        timeline->numberOfSummaryGraphsDidChange();
    }
}

void VLProject::putBackSummaryGraphs(const QList<VLSummaryGraphRecord> &records)
{
    // Graph positions were recorded before their removal: ascending order
    // puts each back where it was.
    QList<VLSummaryGraphRecord> graphs = records;
    std::stable_sort(graphs.begin(), graphs.end(), [](const auto &a, const auto &b) {
        return a.displayConfig == b.displayConfig ? a.graphIndex < b.graphIndex : a.displayConfig < b.displayConfig;
    });
    for (const auto &record : std::as_const(graphs)) {
        auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(record.displayConfig);
        if (!timeline)
            continue;
        auto &list = timeline->summaryGraphs();
        list.insert(std::min<qsizetype>(qsizetype(record.graphIndex), list.size()), record.graph);
        timeline->numberOfSummaryGraphsDidChange();
    }
}

void VLProject::postSummaryGraphCountChangeIfShown(bool changed) const
{
    if (!changed || !m_document)
        return;
    const auto *timeline = dynamic_cast<const VLTimelineClientDisplayConfig *>(currentConfig());
    if (timeline && timeline->summaryGraphAreaVisible())
        postDocumentNotification(VLNumberOfSummaryGraphsDidChangeNotifictaion);
}

void VLProject::_insertTasksWithUndoDict(const VLTaskUndoDictionary &dictionary)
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
        const qint64 index = std::min<qint64>(qint64(task->preDeleteIndexForUndo()), m_tasks.size());
        m_tasks.insert(index, task);
        VLTask *parent = task->summaryTask() ? task->summaryTask() : projectTask();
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

    putBackAtRecordedPositions(m_links, dictionary.links, dictionary.linkPositions, [](const auto &link) {
        if (VLTask *predecessor = link->predecessor())
            predecessor->addSuccessorLink(link);
        if (VLTask *successor = link->successor())
            successor->addPredecessorLink(link);
    });
    putBackAtRecordedPositions(
        m_assignments, dictionary.assignments, dictionary.assignmentPositions, [](const auto &assignment) {
            if (VLResource *resource = assignment->resource())
                resource->addAssignment(assignment);
        });
    putBackSummaryGraphs(dictionary.summaryGraphs);

    recalcAfterOutlineChange();

    if (VLUndoManager *undoManager = documentUndoManager()) {
        std::set<qint64> indexes(dictionary.originalIndexes.cbegin(), dictionary.originalIndexes.cend());
        undoManager->registerUndo(this, [this, indexes]() { _removeTasksAtIndexes(indexes); });
    }
    postSummaryGraphCountChangeIfShown(!dictionary.summaryGraphs.isEmpty());
    postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

// =====================================================================
// The task rows
// =====================================================================

// applyTaskFilter() is defined with the filters (VLProjectViews.cpp).
