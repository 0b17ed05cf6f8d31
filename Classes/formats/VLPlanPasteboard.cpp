#include "VLPlanPasteboard.h"

#include "VLCopiedEntries.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLTaskColumns.h"

#include <QtCore/QHash>
#include <QtCore/QMimeData>
#include <QtCore/QSet>

#include <algorithm>

// The copied entries are the application's one list of copied or dragged
// entries (a paste may go into another plan); tasks are found in it.
QList<VLTaskPtr> VLPlanPasteboard::copiedTasks()
{
    QList<VLTaskPtr> tasks;
    for (const std::shared_ptr<VLEntry> &entry : VLCopiedEntries::entries()) {
        if (VLTaskPtr task = std::dynamic_pointer_cast<VLTask>(entry))
            tasks.append(task);
    }
    return tasks;
}

void VLPlanPasteboard::writeTasksAtRowsToPasteboard(const std::set<qint64> &rows, QMimeData *mimeData) const
{
    if (!mimeData)
        return;
    QList<const VLTask *> tasks;
    QList<std::weak_ptr<VLEntry>> entries;
    for (const qint64 index : m_plan.outline().taskIdsForSelectedRows(rows)) {
        const VLTaskPtr &task = m_plan.tasks().at(index);
        // The project summary task stands for the plan and is never copied.
        if (index == 0 || task.get() == m_plan.projectTask())
            continue;
        tasks.append(task.get());
        entries.append(task);
    }
    if (tasks.isEmpty())
        return;
    VLTask::writeCopiedTasksToPasteboard(mimeData, tasks, VLTaskColumnIdentifiers());
    VLCopiedEntries::setEntries(entries);
}

bool VLPlanPasteboard::pasteTasksFromPasteboard(const QMimeData *mimeData, qint64 row)
{
    bool decoded = false;
    const QList<QVariantMap> records = VLTask::copiedTasksFromPasteboard(mimeData, &decoded);
    return decoded && pasteCopiedTaskRecords(records, row);
}

bool VLPlanPasteboard::pasteCopiedTaskRecords(const QList<QVariantMap> &records, qint64 row)
{
    VLProject &target = m_plan;
    if (records.isEmpty())
        return false;
    if (row == 0 && target.showsProjectSummary() && target.outline().taskAtRow(0) == target.projectTask())
        return false;

    // The records name the tasks; the copies take the live tasks' values,
    // links and assignments. Every record must name a copied task that is
    // still part of its plan, each once, all of one plan.
    QHash<QString, VLTaskPtr> copied;
    for (const VLTaskPtr &task : copiedTasks())
        copied.insert(task->guid(), task);
    QList<VLTaskPtr> tasks;
    QSet<QString> named;
    const VLProject *source = nullptr;
    for (const QVariantMap &record : records) {
        const QVariant guid = record.value(VLTaskGuid);
        if (guid.metaType().id() != QMetaType::QString || named.contains(guid.toString()))
            return false;
        const VLTaskPtr task = copied.value(guid.toString());
        const VLProject *project = task ? VLProject::fromPlan(task->project()) : nullptr;
        if (!project || (source && project != source) || project->outline().taskWithGuid(task->guid()) != task.get()
            || task.get() == project->projectTask())
            return false;
        source = project;
        named.insert(guid.toString());
        tasks.append(task);
    }
    // Parents before their children, whatever order the records came in.
    std::sort(tasks.begin(), tasks.end(), [source](const VLTaskPtr &a, const VLTaskPtr &b) {
        return source->outline().indexOfTask(a.get()) < source->outline().indexOfTask(b.get());
    });
    target.copyTasks(tasks, row);
    return true;
}
