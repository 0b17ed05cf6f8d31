#include "VLTaskOutline.h"

#include "VLCollectionExtensions.h"
#include "VLOutlineWalk.h"
#include "VLTask.h"

#include <algorithm>

namespace
{

template<class Predicate> VLTask *firstOutlineTask(const QList<VLTaskPtr> &tasks, Predicate predicate)
{
    for (const auto &task : tasks) {
        if (predicate(*task))
            return task.get();
    }
    return nullptr;
}

template<class Predicate> VLTask *lastOutlineTask(const QList<VLTaskPtr> &tasks, Predicate predicate)
{
    for (auto it = tasks.crbegin(); it != tasks.crend(); ++it) {
        if (predicate(**it))
            return it->get();
    }
    return nullptr;
}

QList<VLTask *> outlineTasksByStartDate(const QList<VLTaskPtr> &tasks)
{
    QList<VLTask *> sorted;
    sorted.reserve(tasks.size());
    for (const auto &task : tasks)
        sorted.append(task.get());
    // Start, then ID: a strict order, so any sort is safe.
    std::stable_sort(sorted.begin(), sorted.end(), [](const VLTask *a, const VLTask *b) {
        if (a->start() != b->start())
            return a->start() < b->start();
        return a->taskId() < b->taskId();
    });
    return sorted;
}

} // namespace

// ---- The task list ----

VLTask *VLTaskOutline::projectTask() const
{
    return m_tasks.isEmpty() ? nullptr : m_tasks.first().get();
}

VLTaskPtr VLTaskOutline::taskPtrAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_tasks.size())
        return nullptr;
    return m_tasks.at(index);
}

VLTask *VLTaskOutline::taskAtIndex(qint64 index) const
{
    return taskPtrAtIndex(index).get();
}

qint64 VLTaskOutline::indexOfTask(const VLTask *task) const
{
    return indexOfObjectIdenticalTo(m_tasks, task, NSNotFound);
}

qint64 VLTaskOutline::levelForTaskAtIndex(qint64 index) const
{
    Q_ASSERT(index >= 0 && index < m_tasks.size());
    return m_tasks.at(index)->outlineLevel();
}

VLTask *VLTaskOutline::taskWithID(qint64 taskId) const
{
    return firstOutlineTask(m_tasks, [taskId](const VLTask &task) { return task.taskId() == taskId; });
}

VLTask *VLTaskOutline::taskWithUID(quint64 uid) const
{
    return firstOutlineTask(m_tasks, [uid](const VLTask &task) { return task.uid() == uid; });
}

VLTask *VLTaskOutline::taskWithGuid(const QString &guid) const
{
    return firstOutlineTask(m_tasks, [&guid](const VLTask &task) { return task.guid() == guid; });
}

VLTask *VLTaskOutline::taskWithOutlineNumber(const QString &outlineNumber) const
{
    return firstOutlineTask(m_tasks, [&outlineNumber](const VLTask &task) {
        return !task.outlineNumber().isNull() && task.outlineNumber() == outlineNumber;
    });
}

VLTask *VLTaskOutline::firstTaskWithOutlineLevel(qint64 level) const
{
    return firstOutlineTask(m_tasks, [level](const VLTask &task) { return task.outlineLevel() == level; });
}

VLTask *VLTaskOutline::lastTaskWithOutlineLevel(qint64 level) const
{
    if (level < 1)
        return projectTask();
    return lastOutlineTask(m_tasks, [level](const VLTask &task) { return task.outlineLevel() == level; });
}

VLTask *VLTaskOutline::lastSummaryWithOutlineLevel(qint64 level) const
{
    if (level <= 0)
        return projectTask();
    VLTask *summary = lastOutlineTask(
        m_tasks, [level](const VLTask &task) { return task.summary() && task.outlineLevel() == level; });
    return summary ? summary : projectTask();
}

VLTask *VLTaskOutline::summaryForTaskAtIndex(qint64 index) const
{
    if (index <= 0 || index >= m_tasks.size())
        return projectTask();
    const qint64 level = m_tasks.at(index)->outlineLevel();
    const qint64 target = level <= 0 ? 0 : level - 1;
    for (qint64 j = index - 1; j >= 1; --j) {
        if (m_tasks.at(j)->outlineLevel() == target)
            return m_tasks.at(j).get();
    }
    return projectTask();
}

VLTask *VLTaskOutline::summaryForTask(const VLTask *task) const
{
    const qint64 index = indexOfTask(task);
    return summaryForTaskAtIndex(index == NSNotFound ? -1 : index);
}

QList<VLTask *> VLTaskOutline::tasksSortedByStartDate() const
{
    return outlineTasksByStartDate(m_tasks);
}

qint64 VLTaskOutline::numberOfSummarysWithLevel(qint64 level) const
{
    return std::count_if(m_tasks.cbegin(), m_tasks.cend(),
        [level](const VLTaskPtr &task) { return task->summary() && task->outlineLevel() == level; });
}

QList<VLTask *> VLTaskOutline::_sortedSummaryList() const
{
    // Deepest first: every summary then stands before its own summary task.
    QList<VLTask *> summaries;
    for (const VLTaskPtr &task : m_tasks) {
        if (task->summary())
            summaries.append(task.get());
    }
    std::stable_sort(summaries.begin(), summaries.end(),
        [](const VLTask *a, const VLTask *b) { return a->outlineLevel() > b->outlineLevel(); });
    return summaries;
}

void VLTaskOutline::_addChildsOfSummary(const VLTask *summary, std::set<qint64> &indexes) const
{
    if (!summary)
        return;
    walkOutlineBelow(summary, [&](const VLTask &, VLTask &child) {
        const qint64 index = indexOfTask(&child);
        if (index != NSNotFound)
            indexes.insert(index);
        return true;
    });
}

VLTaskPtr VLTaskOutline::_findTask(const VLTask *task, const QList<VLTaskPtr> &tasks)
{
    if (!task)
        return nullptr;
    for (const VLTaskPtr &candidate : tasks) {
        if (candidate->uid() == task->uid())
            return candidate;
    }
    return nullptr;
}

// ---- The visible rows ----

QList<VLTask *> VLTaskOutline::visibleTasksSortedByStartDate() const
{
    return outlineTasksByStartDate(m_visibleTasks);
}

qint64 VLTaskOutline::rowForTask(const VLTask *task) const
{
    return indexOfObjectIdenticalTo(m_visibleTasks, task, NSNotFound);
}

VLTask *VLTaskOutline::taskAtRow(qint64 row) const
{
    if (row < 0 || row >= m_visibleTasks.size())
        return nullptr;
    return m_visibleTasks.at(row).get();
}

qint64 VLTaskOutline::levelForTaskAtRow(qint64 row) const
{
    const VLTask *task = taskAtRow(row);
    if (!task)
        return 0;
    return task->outlineLevel() - (m_showsProjectSummary ? 0 : 1);
}

bool VLTaskOutline::isSummaryTaskAtRow(qint64 row) const
{
    const VLTask *task = taskAtRow(row);
    return task && task->summary();
}

QString VLTaskOutline::_taskGuidForRow(qint64 row) const
{
    const VLTask *task = taskAtRow(row);
    return task ? task->guid() : QString();
}

void VLTaskOutline::_removeChildsOfSummary(const VLTask *summary, std::set<qint64> &rows) const
{
    if (!summary)
        return;
    walkOutlineBelow(summary, [&](const VLTask &, VLTask &child) {
        rows.erase(rowForTask(&child));
        return child.summary();
    });
}

std::set<qint64> VLTaskOutline::taskIdsForSelectedRows(const std::set<qint64> &rows) const
{
    std::set<qint64> selection = rows;
    for (const qint64 row : rows) {
        const VLTask *task = taskAtRow(row);
        if (task && task->summary() && selection.count(row))
            _removeChildsOfSummary(task, selection);
    }
    std::set<qint64> ids;
    for (const qint64 row : selection) {
        const VLTask *task = taskAtRow(row);
        if (!task)
            continue;
        const qint64 index = indexOfTask(task);
        if (index == NSNotFound)
            continue;
        ids.insert(index);
        if (task->summary())
            _addChildsOfSummary(task, ids);
    }
    return ids;
}
