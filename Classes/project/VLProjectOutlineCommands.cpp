// The row commands that reshape the outline: moving and copying tasks,
// indenting, outdenting and clearing them, and collapsing and expanding
// summaries, each with its undo.
//
// Every command keeps the task list in outline order: a task's subtree
// directly follows it, so that IDs, outline numbers, WBS codes and the
// exports, which all read the list in order, agree with the tree.
#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLCommons.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLOutlineWalk.h"
#include "VLRecurringTaskData.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <functional>

using VLLinkPtr = std::shared_ptr<VLLink>;

namespace
{




bool isSameOrDescendant(const VLTask *task, const VLTask *summary)
{
    return task && summary && (task == summary || task->isChildOfSummary(summary));
}

void beep()
{
    if (VLUserInteraction *user = VLUserInteraction::current())
        user->beep();
}

} // namespace

// The steps of this file's commands.
struct VLProject::OutlineSteps {
    // The position in tasks before which moved or copied tasks go, and the
    // summary that takes those of them whose parent is not among them.
    static qint64 targetIndexForRow(const VLProject &p, qint64 row, VLTask **parent);
    static void _addChildsOfSummary(const VLProject &p, const VLTask *summary, std::set<qint64> &indexes);
    // Drops the task's links to and from its parent (no undo, no recalculation).
    static void _checkLinksForMoveTask(VLProject &p, VLTask *task);
    // The undo and redo of a move.
    static void _moveTasksWithUndoDict(VLProject &p, const VLTaskUndoDictionary &dictionary);
    // Takes away the task's links to its ancestors, recording both ends and
    // the link in the dictionary first.
    static void _checkLinksForIndentTask(VLProject &p, VLTask *task, VLTaskUndoDictionary &dictionary);
    static bool _indentTasksAtRows(VLProject &p, const std::set<qint64> &rows);
    // The common end of the outline workers: recalculation outside a batch,
    // the undo registration and the notification.
    static void finishOutlineCommand(VLProject &p, const VLTaskUndoDictionary &dictionary, bool filterFirst);
    static bool _outdentTasksAtRows(VLProject &p, const std::set<qint64> &rows);
    static void _hideChildTasksOfTask(VLProject &p, VLTask *task);
    // Inserts the subtree into the rows from row on; answers the row behind it.
    static qint64 _showChildTasksOfTask(VLProject &p, VLTask *task, qint64 row);
    static bool _collapseTasksAtRows(VLProject &p, const std::set<qint64> &rows);
    static bool _expandTasksAtRows(VLProject &p, const std::set<qint64> &rows);
    static void _collapseTasksAtIndexes(VLProject &p, const std::set<qint64> &indexes);
    static void _expandTasksAtIndexes(VLProject &p, const std::set<qint64> &indexes);
    // Both of the above: sets the flag, refilters, registers the opposite.
    static void setTasksExpandedAtIndexes(VLProject &p, const std::set<qint64> &indexes, bool expanded);
};

// =====================================================================
// Snapshots and their restore, shared by every command of this file
// =====================================================================

// A snapshot remembers where its task stood in the list, so that a restore
// that reorders can put every task back in place.
static void recordSnapshot(const VLProject &project, VLTask *task, VLTaskUndoDictionary &dictionary)
{
    if (!task)
        return;
    const qsizetype before = dictionary.tasks.size();
    dictionary.addTask(task, true);
    if (dictionary.tasks.size() == before)
        return;
    const qint64 index = project.outline().indexOfTask(task);
    dictionary.tasks.last()->setPreDeleteIndexForUndo(index == VLProject::NSNotFound ? 0 : quint64(index));
}

static void recordSubtree(const VLProject &project, VLTask *summary, VLTaskUndoDictionary &dictionary)
{
    for (const VLTaskPtr &child : summary->childTasks()) {
        recordSnapshot(project, child.get(), dictionary);
        recordSubtree(project, child.get(), dictionary);
    }
}

// The links' places in the link list as it was when the record began: a
// restore puts every link back in that order.
static void notePositions(
    VLTaskUndoDictionary &dictionary, const VLLinkList &linksBefore, const VLAssignmentList &assignmentsBefore)
{
    dictionary.linkPositions.clear();
    for (const auto &link : std::as_const(dictionary.links))
        dictionary.linkPositions.append(linksBefore.indexOf(link));
    dictionary.assignmentPositions.clear();
    for (const auto &assignment : std::as_const(dictionary.assignments))
        dictionary.assignmentPositions.append(assignmentsBefore.indexOf(assignment));
}

// The record that takes a restore back: the tasks the given record restores,
// as they are now, with the links' and assignments' present places.
static VLTaskUndoDictionary recordUndoingRestore(const VLProject &project, const VLTaskUndoDictionary &dictionary)
{
    VLTaskUndoDictionary redo;
    for (const VLTaskPtr &snapshot : dictionary.tasks)
        recordSnapshot(project, project.outline().taskWithUID(snapshot->uid()), redo);
    notePositions(redo, project.links(), project.assignments());
    return redo;
}

// Registers the inverse of a command under its action name, unless the
// project registers no undo.
static void registerCommandUndo(VLProject &project, VLUndoManager::Action inverse, const char *actionKey)
{
    VLUndoManager *undoManager = project.documentUndoManager();
    if (!project.modes().registerUndo() || !undoManager)
        return;
    undoManager->registerUndo(&project, std::move(inverse));
    undoManager->setActionName(VLUndoActionName(actionKey));
}

// The summaries at the rows that fold or unfold their own children: those
// whose summary is not at one of the rows too. With collapsedOnly, only the
// collapsed ones.
static QList<VLTask *> outermostSummariesAtRows(
    const VLProject &project, const std::set<qint64> &rows, bool collapsedOnly)
{
    QList<VLTask *> kept;
    for (const qint64 row : rows) {
        VLTask *task = project.outline().taskAtRow(row);
        if (!task || !task->summary() || (collapsedOnly && task->isExpanded()))
            continue;
        if (kept.contains(task->summaryTask()))
            continue;
        kept.append(task);
    }
    return kept;
}

void VLProject::PlanSteps::restoreTasksWithUndoDict(VLProject &p, const VLTaskUndoDictionary &dictionary, bool reorder)
{
    QList<std::pair<VLTaskPtr, VLTaskPtr>> pairs; // live task, snapshot
    for (const VLTaskPtr &snapshot : dictionary.tasks) {
        VLTask *live = p.outline().taskWithUID(snapshot->uid());
        if (live)
            pairs.append({ live->shared_from_this(), snapshot });
    }
    // What the tasks hold now, to find the links and assignments that the
    // restore takes away.
    VLLinkList links = dictionary.links;
    VLAssignmentList assignments = dictionary.assignments;
    for (const auto &[live, snapshot] : std::as_const(pairs)) {
        for (const auto &link : live->allLinks()) {
            if (!links.contains(link))
                links.append(link);
        }
        for (const auto &assignment : live->assignments()) {
            if (!assignments.contains(assignment))
                assignments.append(assignment);
        }
    }

    if (reorder) {
        // Only recorded tasks changed places, so the others are in their
        // former order already; the recorded ones go back to their former
        // positions in ascending order, each then landing exactly there.
        QList<std::pair<VLTaskPtr, VLTaskPtr>> placed = pairs;
        std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
            return a.second->preDeleteIndexForUndo() < b.second->preDeleteIndexForUndo();
        });
        QSet<const VLTask *> moving;
        for (const auto &[live, snapshot] : std::as_const(placed)) {
            if (live.get() != p.projectTask())
                moving.insert(live.get());
        }
        p.m_tasks.removeIf([&moving](const VLTaskPtr &task) { return moving.contains(task.get()); });
        for (const auto &[live, snapshot] : std::as_const(placed)) {
            if (!moving.contains(live.get()))
                continue;
            p.m_tasks.insert(std::min<qint64>(qint64(snapshot->preDeleteIndexForUndo()), p.m_tasks.size()), live);
        }
        for (qsizetype i = 0; i < p.m_tasks.size(); ++i)
            p.m_tasks.at(i)->setTaskId(i);
    }

    for (const auto &[live, snapshot] : std::as_const(pairs)) {
        VLTask *present = live->summaryTask();
        if (present && present != snapshot->summaryTask())
            present->removeChildTask(live.get());
        live->updateValues(*snapshot);
        live->setWbsLevel(snapshot->wbsLevel());
    }
    // A parent that was not recorded still needs the child back.
    for (const auto &[live, snapshot] : std::as_const(pairs)) {
        VLTask *parent = live->summaryTask();
        if (parent && !parent->childTasks().contains(live)) {
            parent->placeChildTask(live, parent->childTasks().size());
            parent->setSummaryValue(true);
            parent->sortChildTasks();
        }
    }

    // A link belongs to the plan exactly when a task holds it. A restored
    // task's snapshot decides for its side, and the other task (restored or
    // not) and the link list follow, so that the three always agree. Links
    // go back to their former places in the list.
    QSet<const VLTask *> restored;
    for (const auto &[live, snapshot] : std::as_const(pairs))
        restored.insert(live.get());
    const auto position = [](const auto &list, const auto &positions, const auto &element) {
        const qsizetype at = list.indexOf(element);
        return at < 0 ? NSNotFound : positions.value(at, NSNotFound);
    };
    QList<std::pair<qint64, VLLinkPtr>> linksToInsert;
    for (const VLLinkPtr &link : std::as_const(links)) {
        VLTask *predecessor = link->predecessor();
        VLTask *successor = link->successor();
        const bool predecessorRestored = restored.contains(predecessor);
        const bool successorRestored = restored.contains(successor);
        if (!predecessorRestored && !successorRestored)
            continue;
        const bool held = (predecessorRestored && predecessor->successorLinks().contains(link))
            || (successorRestored && successor->predecessorLinks().contains(link));
        if (!held) {
            if (predecessor)
                predecessor->removeSuccessorLink(link.get());
            if (successor)
                successor->removePredecessorLink(link.get());
            p.m_links.removeAll(link);
            continue;
        }
        if (predecessor)
            predecessor->addSuccessorLink(link);
        if (successor)
            successor->addPredecessorLink(link);
        if (!p.m_links.contains(link))
            linksToInsert.append({ position(dictionary.links, dictionary.linkPositions, link), link });
    }
    std::stable_sort(
        linksToInsert.begin(), linksToInsert.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[at, link] : std::as_const(linksToInsert))
        p.m_links.insert(std::clamp<qint64>(at, 0, p.m_links.size()), link);

    QList<std::pair<qint64, VLAssignmentPtr>> assignmentsToInsert;
    {
        VLUpdateScope batch(&p, VLUpdateMode::MultipleAssignments);
        for (const VLAssignmentPtr &assignment : std::as_const(assignments)) {
            VLTask *task = assignment->task();
            if (!restored.contains(task))
                continue;
            const bool held = task->assignments().contains(assignment);
            const bool listed = p.m_assignments.contains(assignment);
            if (held && !listed) {
                p.addAssignment(assignment);
                assignmentsToInsert.append(
                    { position(dictionary.assignments, dictionary.assignmentPositions, assignment), assignment });
            } else if (!held && listed) {
                p.removeAssignment(assignment);
            }
        }
    }
    std::stable_sort(assignmentsToInsert.begin(), assignmentsToInsert.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[at, assignment] : std::as_const(assignmentsToInsert)) {
        p.m_assignments.removeAll(assignment);
        p.m_assignments.insert(std::clamp<qint64>(at, 0, p.m_assignments.size()), assignment);
    }
    // The assignments take back the values they had when the task was
    // recorded.
    for (const auto &[live, snapshot] : std::as_const(pairs)) {
        for (const QVariant &record : dictionary.updateAssignments.value(snapshot->guid())) {
            const auto saved = record.value<VLAssignmentPtr>();
            if (!saved)
                continue;
            for (const auto &assignment : live->assignments()) {
                if (assignment->guid() == saved->guid())
                    assignment->setUndoObject(*saved);
            }
        }
    }
}

void VLProject::PlanSteps::recalcAfterOutlineChange(VLProject &p)
{
    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    p.recalcProjectWithRootTask(nullptr, false);
    p.applyTaskFilter();
}

void VLProject::_updateTasksWithUndoDict(const VLTaskUndoDictionary &dictionary)
{
    const VLTaskUndoDictionary redo = recordUndoingRestore(*this, dictionary);
    PlanSteps::restoreTasksWithUndoDict(*this, dictionary, false);
    if (redo.tasks.isEmpty())
        return;
    PlanSteps::recalcAfterOutlineChange(*this);
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->registerUndo(this, [this, redo]() { _updateTasksWithUndoDict(redo); });
    postDocumentNotification(VLTaskDidChangeNotification);
}

// =====================================================================
// Where moved and copied tasks go
// =====================================================================

qint64 VLProject::OutlineSteps::targetIndexForRow(const VLProject &p, qint64 row, VLTask **parent)
{
    const qint64 rows = p.m_visibleTasks.size();
    qint64 index = 1;
    if (rows > 0 && row >= 0 && row < rows) {
        index = p.outline().indexOfTask(p.m_visibleTasks.at(row).get());
    } else if (rows > 0) {
        // Behind the last row means behind its whole subtree, hidden
        // descendants of a collapsed summary included.
        const VLTask *last = p.m_visibleTasks.last().get();
        index = p.outline().indexOfTask(last);
        if (index != NSNotFound)
            index += 1 + descendantCount(last);
    }
    if (index == NSNotFound)
        index = p.m_tasks.size();
    index = std::clamp<qint64>(index, 1, p.m_tasks.size());
    VLTask *before = p.m_tasks.isEmpty() ? nullptr : p.m_tasks.at(index - 1).get();
    // Just below an expanded summary the tasks become its first children;
    // below a plain task its siblings; behind a collapsed summary they join
    // its parent, since inside it they would have no row.
    if (parent)
        *parent = PlanSteps::insertionParentAfter(p, before);
    return index;
}

// =====================================================================
// Moving tasks
// =====================================================================

void VLProject::OutlineSteps::_addChildsOfSummary(const VLProject &p, const VLTask *summary, std::set<qint64> &indexes)
{
    if (!summary)
        return;
    walkOutlineBelow(summary, [&](const VLTask &, VLTask &child) {
        const qint64 index = p.outline().indexOfTask(&child);
        if (index != NSNotFound)
            indexes.insert(index);
        return true;
    });
}

void VLProject::OutlineSteps::_checkLinksForMoveTask(VLProject &p, VLTask *task)
{
    VLTask *parent = task ? task->summaryTask() : nullptr;
    if (!parent)
        return;
    for (const VLLinkPtr &link : task->allLinks()) {
        if (link->predecessor() == parent || link->successor() == parent)
            p._removeLink(link.get());
    }
}

bool VLProject::moveTasksAtRows(const std::set<qint64> &rows, qint64 row)
{
    const bool summaryRowShown = m_showsProjectSummary && m_outline.taskAtRow(0) == projectTask();
    if (rows.empty() || (summaryRowShown && *rows.begin() == 0))
        return false;
    const qint64 first = *rows.begin();
    if (row == first || row == first + 1 || row < 0 || row > m_visibleTasks.size())
        return false;

    VLTask *targetParent = nullptr;
    const qint64 target = OutlineSteps::targetIndexForRow(*this, row, &targetParent);
    VLTask *before = m_tasks.at(target - 1).get();

    std::set<qint64> selection = rows;
    for (const qint64 selected : rows) {
        VLTask *task = m_outline.taskAtRow(selected);
        if (!task) {
            selection.erase(selected);
            continue;
        }
        // Into its own subtree the outline would become a cycle.
        if (isSameOrDescendant(before, task) && task->summary())
            return false;
        if (isSameOrDescendant(targetParent, task))
            return false;
        if (task->summary())
            PlanSteps::_removeChildsOfSummary(*this, task, selection);
    }
    if (selection.empty())
        return false;

    const VLLinkList linksBefore = m_links;
    const VLAssignmentList assignmentsBefore = m_assignments;
    VLTaskUndoDictionary dictionary;
    std::set<qint64> indexes;
    QList<VLTask *> roots;
    // The parents that lose or gain children are recorded too: their child
    // lists come back in their former order.
    recordSnapshot(*this, targetParent, dictionary);
    for (const qint64 selected : selection) {
        VLTask *task = m_outline.taskAtRow(selected);
        const qint64 index = m_outline.indexOfTask(task);
        task->setPreDeleteIndexForUndo(quint64(index));
        indexes.insert(index);
        recordSnapshot(*this, task, dictionary);
        recordSnapshot(*this, task->summaryTask(), dictionary);
        if (task->summary()) {
            OutlineSteps::_addChildsOfSummary(*this, task, indexes);
            recordSubtree(*this, task, dictionary);
        }
        roots.append(task);
    }
    notePositions(dictionary, linksBefore, assignmentsBefore);
    for (VLTask *task : std::as_const(roots)) {
        if (task->summaryTask() != targetParent)
            targetParent->addChildTask(task->shared_from_this());
    }
    for (const qint64 index : indexes)
        OutlineSteps::_checkLinksForMoveTask(*this, m_tasks.at(index).get());

    // One block, in its present order, in front of the task at the target.
    QList<VLTaskPtr> block;
    qint64 below = 0;
    for (const qint64 index : indexes) {
        block.append(m_tasks.at(index));
        if (index < target)
            ++below;
    }
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        m_tasks.removeAt(*it);
    const qint64 position = std::clamp<qint64>(target - below, 1, m_tasks.size());
    for (qsizetype i = 0; i < block.size(); ++i)
        m_tasks.insert(position + i, block.at(i));
    for (qsizetype i = 0; i < m_tasks.size(); ++i)
        m_tasks.at(i)->setTaskId(i);
    targetParent->sortChildTasks();

    registerCommandUndo(
        *this, [this, dictionary]() { OutlineSteps::_moveTasksWithUndoDict(*this, dictionary); },
        "VLUndoActionMoveTasks");
    PlanSteps::recalcAfterOutlineChange(*this);
    return true;
}

void VLProject::OutlineSteps::_moveTasksWithUndoDict(VLProject &p, const VLTaskUndoDictionary &dictionary)
{
    const VLTaskUndoDictionary redo = recordUndoingRestore(p, dictionary);
    PlanSteps::restoreTasksWithUndoDict(p, dictionary, true);
    PlanSteps::recalcAfterOutlineChange(p);
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, redo]() { _moveTasksWithUndoDict(p, redo); });
    p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

// =====================================================================
// Copying tasks
// =====================================================================

QList<VLTaskPtr> VLProject::tasksForDraggedTasks(const QList<VLTaskPtr> &tasks) const
{
    if (tasks.isEmpty())
        return {};
    const VLTask *first = tasks.first().get();
    if (first->project() && first->project() != this)
        return fromPlan(first->project())->tasksForDraggedTasks(tasks);
    std::set<qint64> rows;
    for (const VLTaskPtr &task : tasks) {
        const qint64 row = m_outline.rowForTask(task.get());
        if (row != NSNotFound)
            rows.insert(row);
    }
    QList<VLTaskPtr> result;
    for (const qint64 index : m_outline.taskIdsForSelectedRows(rows))
        result.append(m_tasks.at(index));
    return result;
}

void VLProject::copyTasks(const QList<VLTaskPtr> &tasks, qint64 row)
{
    const bool summaryRowShown = m_showsProjectSummary && m_outline.taskAtRow(0) == projectTask();
    if (tasks.isEmpty() || (row == 0 && summaryRowShown))
        return;
    VLTask *targetParent = nullptr;
    const qint64 target = OutlineSteps::targetIndexForRow(*this, row, &targetParent);

    QSet<const VLTask *> copied;
    for (const VLTaskPtr &task : tasks)
        copied.insert(task.get());
    QList<VLTaskPtr> copies;
    QHash<const VLTask *, VLTask *> copyOf;
    VLLinkList innerLinks;
    VLAssignmentList assignments;
    QList<std::shared_ptr<VLResource>> resources;
    std::set<qint64> indexes;

    for (qsizetype j = 0; j < tasks.size(); ++j) {
        const VLTaskPtr &task = tasks.at(j);
        for (const VLAssignmentPtr &assignment : task->assignments()) {
            assignments.append(assignment);
            VLResource *resource = assignment->resource();
            if (!resource)
                continue;
            auto held = std::dynamic_pointer_cast<VLResource>(resource->weak_from_this().lock());
            if (held && !resources.contains(held))
                resources.append(held);
        }
        for (const VLLinkPtr &link : task->predecessorLinks()) {
            if (copied.contains(link->predecessor()) && !innerLinks.contains(link))
                innerLinks.append(link);
        }
        for (const VLLinkPtr &link : task->successorLinks()) {
            if (copied.contains(link->successor()) && !innerLinks.contains(link))
                innerLinks.append(link);
        }

        VLTaskPtr copy = VLTask::taskWithProject(this);
        const quint64 uid = copy->uid();
        const QString guid = copy->guid();
        copy->updateValues(*task);
        copy->setUid(uid);
        copy->setGuid(guid);
        copy->setProject(this);
        copy->setSummaryTask(nullptr);
        copy->removeAllLinks();
        copy->removeAllAssignments();
        copy->clearChildTaskLists();
        copy->didUndoCustomStyles({});
        if (task->recurringTaskData())
            copy->setRecurringTaskData(task->recurringTaskData()->copy());
        copies.append(copy);
        copyOf.insert(task.get(), copy.get());

        if (task->calendarIndex() != 0 && task->calendarField()) {
            const VLCalendar *own = task->calendarField().get();
            VLCalendar *same = m_calendarList.calendarWithName(own->name());
            std::shared_ptr<VLCalendar> calendar;
            if (same && same->isEqualToCalendar(*own)) {
                calendar = std::static_pointer_cast<VLCalendar>(same->shared_from_this());
            } else {
                calendar = own->copy();
                calendar->setNameWithoutCheck(own->name());
                calendar->setProject(this);
                addCalendar(calendar);
            }
            copy->setCalendarField(calendar);
        }
        copy->rebuildCalcCalendar();

        VLTask *parent = task->summaryTask() && copyOf.contains(task->summaryTask())
            ? copyOf.value(task->summaryTask())
            : targetParent;
        const qint64 index = std::min<qint64>(target + j, m_tasks.size());
        m_tasks.insert(index, copy);
        parent->addChildTask(copy);
        indexes.insert(index);
    }
    for (qsizetype i = 0; i < m_tasks.size(); ++i)
        m_tasks.at(i)->setTaskId(i);
    // A summary copied without its subtree is a plain task here.
    for (const VLTaskPtr &copy : std::as_const(copies)) {
        if (copy->summary() && copy->childTasks().isEmpty())
            copy->setSummaryValue(false);
    }

    for (const VLLinkPtr &link : std::as_const(innerLinks)) {
        VLLinkPtr copy = link->copy();
        copy->setProject(this);
        copy->setPredecessor(copyOf.value(link->predecessor()));
        copy->setSuccessor(copyOf.value(link->successor()));
        m_links.append(copy);
        copy->predecessor()->addSuccessorLink(copy);
        copy->successor()->addPredecessorLink(copy);
    }

    // The resources join as a batch until the copy finishes, which may be
    // after the user has said how to match them.
    const auto batch = std::make_shared<VLUpdateScope>(this, VLUpdateMode::MultipleResources);
    const auto finish = [this, indexes, batch]() {
        batch->restore();
        PlanSteps::recalcAfterOutlineChange(*this);
        applyResourceFilter();
        registerCommandUndo(
            *this, [this, indexes]() { PlanSteps::_removeTasksAtIndexes(*this, indexes); }, "VLUndoActionInsertTasks");
        if (m_modes.notify())
            postDocumentNotification(VLNumberOfTasksDidChangeNotification);
    };
    if (resources.isEmpty()) {
        finish();
        return;
    }
    // The answer about the resources may come later: the copied tasks (and
    // through them the plan they come from) stay alive until it does.
    validateCopiedOrDraggedResources(resources,
        [this, tasks, resources, assignments, copyOf, finish](bool, const QList<std::shared_ptr<VLResource>> &mapped) {
            VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
            for (const VLAssignmentPtr &assignment : assignments) {
                VLTask *task = copyOf.value(assignment->task());
                // A resource of another plan may have been mapped onto one of
                // this plan: its place in the list tells which.
                const qsizetype at = resources.indexOf(
                    std::dynamic_pointer_cast<VLResource>(assignment->resource()->weak_from_this().lock()));
                VLResource *resource = at >= 0 && at < mapped.size() ? mapped.at(at).get() : nullptr;
                if (!task || !resource || resource->project() != this)
                    continue;
                VLAssignmentPtr copy = assignment->copy();
                copy->setProject(this);
                copy->setUid(newAssignmentUID());
                copy->setTask(task);
                copy->setResource(resource);
                addAssignment(copy);
            }
            for (const auto &[source, task] : copyOf.asKeyValueRange())
                task->assignmentsDidChange(false);
            finish();
        });
}

// =====================================================================
// Indenting and outdenting
// =====================================================================

void VLProject::OutlineSteps::_checkLinksForIndentTask(VLProject &p, VLTask *task, VLTaskUndoDictionary &dictionary)
{
    if (!task)
        return;
    const VLLinkList links = p.m_links;
    for (const VLLinkPtr &link : links) {
        for (VLTask *ancestor = task->summaryTask(); ancestor && ancestor != p.projectTask();
             ancestor = ancestor->summaryTask()) {
            const bool between = (link->predecessor() == ancestor && link->successor() == task)
                || (link->predecessor() == task && link->successor() == ancestor);
            if (!between)
                continue;
            recordSnapshot(p, link->predecessor(), dictionary);
            recordSnapshot(p, link->successor(), dictionary);
            if (!dictionary.links.contains(link))
                dictionary.links.append(link);
            p._removeLink(link.get());
            break;
        }
    }
}

void VLProject::indentTasksAtRows(const std::set<qint64> &rows)
{
    if (!OutlineSteps::_indentTasksAtRows(*this, rows) || !m_modes.registerUndo())
        return;
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLUndoActionName("VLUndoActionTaskIndent"));
}

bool VLProject::OutlineSteps::_indentTasksAtRows(VLProject &p, const std::set<qint64> &rows)
{
    if (rows.empty())
        return false;
    std::set<qint64> selection = rows;
    for (const qint64 row : rows) {
        const VLTask *task = p.outline().taskAtRow(row);
        if (task && task->summary()) {
            for (const VLTaskPtr &child : task->childTasks())
                selection.erase(p.outline().rowForTask(child.get()));
        }
    }
    if (selection.empty())
        return false;
    const VLTask *first = p.outline().taskAtRow(*selection.begin());
    if (first && first->summary() && first != p.projectTask() && first->summaryTask()
        && p.outline().indexOfTask(first) == p.outline().indexOfTask(first->summaryTask()) + 1)
        return false;

    // The project summary row and the first task of the outline have no
    // earlier sibling.
    auto start = selection.begin();
    while (start != selection.end()) {
        const VLTask *task = p.outline().taskAtRow(*start);
        if (task && task != p.projectTask() && p.outline().indexOfTask(task) > 1)
            break;
        ++start;
    }
    if (start == selection.end())
        return false;
    qint64 firstRow = *start;
    VLTask *indented = p.outline().taskAtRow(firstRow);
    VLTask *parent = indented->summaryTask();
    if (!parent)
        return false;

    VLTaskList siblings = parent->childTasks();
    std::stable_sort(siblings.begin(), siblings.end(),
        [](const VLTaskPtr &a, const VLTaskPtr &b) { return a->compareTaskId(*b) > 0; });
    VLTask *newParent = nullptr;
    for (const VLTaskPtr &sibling : std::as_const(siblings)) {
        if (p.outline().indexOfTask(sibling.get()) >= p.outline().indexOfTask(indented))
            continue;
        if (sibling->isNull()) {
            // Empty rows just above the selection go with it.
            const qint64 siblingRow = p.outline().rowForTask(sibling.get());
            if (siblingRow == NSNotFound)
                continue;
            selection.insert(siblingRow);
            firstRow = siblingRow;
            continue;
        }
        newParent = sibling.get();
        break;
    }
    if (!newParent)
        return false;
    bool onlyEmptyRows = true;
    for (auto it = selection.find(firstRow); it != selection.end(); ++it) {
        if (const VLTask *task = p.outline().taskAtRow(*it); task && !task->isNull())
            onlyEmptyRows = false;
    }
    if (newParent->childTasks().isEmpty() && onlyEmptyRows)
        return false;

    const VLLinkList linksBefore = p.m_links;
    const VLAssignmentList assignmentsBefore = p.m_assignments;
    VLTaskUndoDictionary dictionary;
    recordSnapshot(p, newParent, dictionary);
    // The rows, not the tasks, name the selection: take the tasks first,
    // since rows shift as the outline changes.
    QList<VLTask *> tasks;
    for (auto it = selection.find(firstRow); it != selection.end(); ++it) {
        if (VLTask *task = p.outline().taskAtRow(*it))
            tasks.append(task);
    }
    for (VLTask *task : std::as_const(tasks)) {
        // Only a task directly behind the new parent's subtree can join it
        // without breaking the outline order; one already inside it (below a
        // summary that joined) moves along anyway.
        if (isSameOrDescendant(task, newParent) || task == p.projectTask())
            continue;
        const qint64 end = p.outline().indexOfTask(newParent) + descendantCount(newParent);
        if (p.outline().indexOfTask(task) != end + 1)
            continue;
        recordSnapshot(p, task->summaryTask(), dictionary);
        recordSnapshot(p, task, dictionary);
        if (task->summary())
            recordSubtree(p, task, dictionary);
        newParent->addChildTask(task->shared_from_this());
        newParent->setIsExpanded(true);
        // The subtree gets the new parent as an ancestor as well.
        std::function<void(VLTask *)> checkSubtree = [&](VLTask *moved) {
            _checkLinksForIndentTask(p, moved, dictionary);
            for (const VLTaskPtr &child : moved->childTasks())
                checkSubtree(child.get());
        };
        checkSubtree(task);
    }
    if (dictionary.tasks.size() <= 1) {
        // Nothing joined: put the parent's flag back as it was.
        newParent->setIsExpanded(dictionary.tasks.first()->isExpanded());
        return false;
    }
    notePositions(dictionary, linksBefore, assignmentsBefore);
    finishOutlineCommand(p, dictionary, true);
    return true;
}

void VLProject::OutlineSteps::finishOutlineCommand(
    VLProject &p, const VLTaskUndoDictionary &dictionary, bool filterFirst)
{
    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    if (!p.m_modes.isMultipleTasks()) {
        if (filterFirst)
            p.applyTaskFilter();
        p.recalcProjectWithRootTask(nullptr, false);
        p.applyTaskFilter();
    }
    VLUndoManager *undoManager = p.documentUndoManager();
    if (p.m_modes.registerUndo() && undoManager)
        undoManager->registerUndo(&p, [&p, dictionary]() { p._updateTasksWithUndoDict(dictionary); });
    if (p.m_modes.notify())
        p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::outdentTasksAtRows(const std::set<qint64> &rows)
{
    if (!OutlineSteps::_outdentTasksAtRows(*this, rows) || !m_modes.registerUndo())
        return;
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLUndoActionName("VLUndoActionTaskOutdent"));
}

bool VLProject::OutlineSteps::_outdentTasksAtRows(VLProject &p, const std::set<qint64> &rows)
{
    if (rows.empty()) {
        beep();
        return false;
    }
    std::set<qint64> selection = rows;
    auto it = selection.begin();
    if (*it == 0)
        ++it;
    while (it != selection.end()) {
        const VLTask *task = p.outline().taskAtRow(*it);
        if (task && task->outlineLevel() >= 2)
            break;
        ++it;
    }
    if (it == selection.end()) {
        beep();
        return false;
    }
    selection.erase(selection.begin(), it);
    for (const qint64 row : std::set<qint64>(selection)) {
        const VLTask *task = p.outline().taskAtRow(row);
        if (task && task->summary()) {
            for (const VLTaskPtr &child : task->childTasks())
                selection.erase(p.outline().rowForTask(child.get()));
        }
    }
    // Rows shift as tasks move: name the selection by its tasks.
    QList<VLTask *> selected;
    QSet<const VLTask *> isSelected;
    for (const qint64 row : selection) {
        if (VLTask *task = p.outline().taskAtRow(row)) {
            selected.append(task);
            isSelected.insert(task);
        }
    }

    const VLLinkList linksBefore = p.m_links;
    const VLAssignmentList assignmentsBefore = p.m_assignments;
    VLTaskUndoDictionary dictionary;
    const auto record = [&p, &dictionary](VLTask *task) { recordSnapshot(p, task, dictionary); };
    const auto moveUnder = [&p, &dictionary](VLTask *task, VLTask *parent) {
        // Its subtree gets new outline numbers and WBS codes along with it.
        recordSubtree(p, task, dictionary);
        parent->addChildTask(task->shared_from_this());
        _checkLinksForIndentTask(p, task, dictionary);
    };

    for (VLTask *outdented : std::as_const(selected)) {
        if (outdented->outlineLevel() < 2)
            continue;
        VLTask *former = outdented->summaryTask();
        VLTask *grand = former ? former->summaryTask() : nullptr;
        if (!grand)
            continue;
        record(outdented);
        record(former);
        record(grand);
        VLTaskList siblings = former->childTasks();
        std::stable_sort(siblings.begin(), siblings.end(),
            [](const VLTaskPtr &a, const VLTaskPtr &b) { return a->compareTaskId(*b) < 0; });
        const bool wasSummary = outdented->summary();
        const bool wasMilestone = outdented->milestone();
        moveUnder(outdented, grand);

        VLTask *adopter = outdented->isNull() ? nullptr : outdented;
        bool adopterWasMilestone = wasMilestone;
        bool stoppedAtSelected = false;
        const qint64 ownIndex = p.outline().indexOfTask(outdented);
        for (const VLTaskPtr &sibling : std::as_const(siblings)) {
            if (sibling.get() == outdented || p.outline().indexOfTask(sibling.get()) < ownIndex)
                continue;
            if (isSelected.contains(sibling.get())) {
                stoppedAtSelected = true;
                break;
            }
            record(sibling.get());
            if (wasSummary) {
                moveUnder(sibling.get(), outdented);
            } else if (adopter) {
                record(adopter);
                moveUnder(sibling.get(), adopter);
                adopter->setIsExpanded(true);
            } else {
                moveUnder(sibling.get(), grand);
                if (!sibling->isNull()) {
                    adopter = sibling.get();
                    adopterWasMilestone = sibling->milestone();
                }
            }
        }
        if (!wasSummary && adopter) {
            const VLTaskList adopted = adopter->childTasks();
            const bool allEmpty = !adopted.isEmpty()
                && std::all_of(adopted.cbegin(), adopted.cend(), [](const VLTaskPtr &c) { return c->isNull(); });
            if (allEmpty) {
                // No task is left a summary of empty rows only.
                VLTask *above = adopter->summaryTask();
                record(adopter);
                record(above);
                for (const VLTaskPtr &child : adopted)
                    moveUnder(child.get(), above);
            }
            if (adopterWasMilestone && !adopter->milestone())
                adopter->setMilestone(true);
        }
        if (!stoppedAtSelected) {
            const VLTaskList left = former->childTasks();
            const bool allEmpty
                = std::all_of(left.cbegin(), left.cend(), [](const VLTaskPtr &c) { return c->isNull(); });
            if (allEmpty) {
                for (const VLTaskPtr &child : left) {
                    record(child.get());
                    moveUnder(child.get(), grand);
                }
                // The empty rows stay in front of the outdented task in the
                // list, so they go in front of it among the parent's children.
                grand->sortChildTasks();
            }
        }
        grand->sortChildTasks();
    }
    if (dictionary.tasks.isEmpty())
        return false;
    notePositions(dictionary, linksBefore, assignmentsBefore);
    finishOutlineCommand(p, dictionary, false);
    return true;
}

// =====================================================================
// Clearing tasks
// =====================================================================

void VLProject::clearTasksAtRows(const std::set<qint64> &rows)
{
    const VLLinkList linksBefore = m_links;
    const VLAssignmentList assignmentsBefore = m_assignments;
    VLTaskUndoDictionary dictionary;
    QList<VLTask *> cleared;
    for (const qint64 row : rows) {
        VLTask *task = m_outline.taskAtRow(row);
        if (!task || task == projectTask())
            continue;
        cleared.append(task);
        recordSnapshot(*this, task, dictionary);
        if (task->summary()) {
            // The parent is recorded too: the children join it.
            recordSnapshot(*this, task->summaryTask(), dictionary);
            recordSubtree(*this, task, dictionary);
        }
    }
    if (cleared.isEmpty())
        return;
    notePositions(dictionary, linksBefore, assignmentsBefore);

    {
        VLUpdateScope batch(this, VLUpdateMode::MultipleLinks);
        for (const VLLinkPtr &link : std::as_const(dictionary.links))
            removeLink(link.get(), VLChange::None);
    }
    {
        VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
        for (const VLAssignmentPtr &assignment : std::as_const(dictionary.assignments))
            removeAssignment(assignment);
    }
    {
        VLUpdateScope batch(this, VLUpdateMode::MultipleTasks);
        for (VLTask *task : std::as_const(cleared)) {
            // The children move up one level beside the cleared summary, in
            // their order and whether they have rows or not (under a
            // collapsed summary they have none).
            if (VLTask *parent = task->summaryTask(); parent && task->summary()) {
                const VLTaskList children = task->childTasks();
                for (const VLTaskPtr &child : children)
                    parent->addChildTask(child);
                parent->sortChildTasks();
            }
            task->clear();
            task->setSummaryValue(false);
            // The row ends up like an inserted empty one, sections included,
            // which is also what restoring it (undo, redo) gives.
            task->rebuildSections();
        }
    }
    PlanSteps::recalcAfterOutlineChange(*this);
    registerCommandUndo(
        *this, [this, dictionary]() { _updateTasksWithUndoDict(dictionary); }, "VLUndoActionTaskClear");
    if (m_modes.notify())
        postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

// =====================================================================
// Collapsing and expanding
// =====================================================================

void VLProject::OutlineSteps::_hideChildTasksOfTask(VLProject &p, VLTask *task)
{
    walkOutlineBelow(task, [&p](const VLTask &, VLTask &child) {
        p.m_visibleTasks.removeAll(child.shared_from_this());
        child.setIsVisibleValue(false);
        return child.summary();
    });
}

qint64 VLProject::OutlineSteps::_showChildTasksOfTask(VLProject &p, VLTask *task, qint64 row)
{
    const auto childrenById = [](const VLTask &summary) {
        VLTaskList children = summary.childTasks();
        std::stable_sort(children.begin(), children.end(),
            [](const VLTaskPtr &a, const VLTaskPtr &b) { return a->compareTaskId(*b) < 0; });
        return children;
    };
    task->setIsExpanded(true);
    // Each shown child takes the next row, an expanded summary's children
    // the rows right after it.
    walkOutlineBelow(task, childrenById, [&p, &row](const VLTask &, VLTask &child) {
        p.m_visibleTasks.insert(std::clamp<qint64>(row, 0, p.m_visibleTasks.size()), child.shared_from_this());
        child.setIsVisibleValue(true);
        ++row;
        if (!child.summary() || !child.isExpanded())
            return false;
        child.setIsExpanded(true);
        return true;
    });
    return row;
}

bool VLProject::OutlineSteps::_collapseTasksAtRows(VLProject &p, const std::set<qint64> &rows)
{
    const QList<VLTask *> kept = outermostSummariesAtRows(p, rows, false);
    if (kept.isEmpty())
        return false;
    std::set<qint64> undoRows;
    for (VLTask *task : std::as_const(kept)) {
        task->setIsExpanded(false);
        undoRows.insert(p.outline().rowForTask(task));
        _hideChildTasksOfTask(p, task);
    }
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, undoRows]() { _expandTasksAtRows(p, undoRows); });
    p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
    return true;
}

bool VLProject::OutlineSteps::_expandTasksAtRows(VLProject &p, const std::set<qint64> &rows)
{
    const QList<VLTask *> kept = outermostSummariesAtRows(p, rows, true);
    if (kept.isEmpty())
        return false;
    // The first level follows the view's order, deeper levels the IDs.
    QStringList order = p.m_presentation->currentViewOrder();
    if (order.isEmpty())
        order = { QStringLiteral("%1|asc").arg(QStringLiteral("VLTaskId")) };
    std::set<qint64> undoRows;
    for (VLTask *task : std::as_const(kept)) {
        qint64 row = p.outline().rowForTask(task);
        task->setIsExpanded(true);
        task->setIsVisibleValue(true);
        undoRows.insert(row);
        VLTaskList children = task->childTasks();
        VLTask::sortTasks(children, order);
        for (const VLTaskPtr &child : std::as_const(children)) {
            p.m_visibleTasks.insert(std::clamp<qint64>(++row, 0, p.m_visibleTasks.size()), child);
            child->setIsVisibleValue(true);
            if (child->summary() && child->isExpanded())
                row = _showChildTasksOfTask(p, child.get(), row + 1) - 1;
        }
    }
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, undoRows]() { _collapseTasksAtRows(p, undoRows); });
    p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
    return true;
}

void VLProject::collapseTasksAtRows(const std::set<qint64> &rows)
{
    if (!OutlineSteps::_collapseTasksAtRows(*this, rows))
        return;
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLUndoActionName("VLUndoActionTaskCollapse"));
}

void VLProject::expandTasksAtRows(const std::set<qint64> &rows)
{
    if (!OutlineSteps::_expandTasksAtRows(*this, rows))
        return;
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLUndoActionName("VLUndoActionTaskExpand"));
}

void VLProject::OutlineSteps::_collapseTasksAtIndexes(VLProject &p, const std::set<qint64> &indexes)
{
    setTasksExpandedAtIndexes(p, indexes, false);
}

void VLProject::OutlineSteps::_expandTasksAtIndexes(VLProject &p, const std::set<qint64> &indexes)
{
    setTasksExpandedAtIndexes(p, indexes, true);
}

void VLProject::OutlineSteps::setTasksExpandedAtIndexes(VLProject &p, const std::set<qint64> &indexes, bool expanded)
{
    for (const qint64 index : indexes) {
        if (VLTask *task = p.outline().taskAtIndex(index))
            task->setIsExpanded(expanded);
    }
    p.applyTaskFilter();
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, indexes, expanded]() { setTasksExpandedAtIndexes(p, indexes, !expanded); });
    p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLProject::collapseAllTasks()
{
    std::set<qint64> indexes;
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        const VLTask *task = m_tasks.at(i).get();
        if (!task->summary() || !task->isExpanded())
            continue;
        // Hidden, the project summary row cannot be expanded again.
        if (i == 0 && !m_showsProjectSummary)
            continue;
        indexes.insert(i);
    }
    if (indexes.empty())
        return;
    OutlineSteps::_collapseTasksAtIndexes(*this, indexes);
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLUndoActionName("VLUndoActionTaskCollapse"));
}

void VLProject::expandAllTasks()
{
    std::set<qint64> indexes;
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        const VLTask *task = m_tasks.at(i).get();
        if (task->summary() && !task->isExpanded())
            indexes.insert(i);
    }
    if (indexes.empty())
        return;
    OutlineSteps::_expandTasksAtIndexes(*this, indexes);
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->setActionName(VLUndoActionName("VLUndoActionTaskExpand"));
}

