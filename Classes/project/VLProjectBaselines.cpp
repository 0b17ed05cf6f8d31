// Project-wide baseline commands: save for the whole plan or for selected
// rows, copy one baseline into another, clear one or all, and the records
// that undo and redo them.
#include "VLProject.h"
#include "VLCommons.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"

namespace
{


bool isBaselineIndex(quint64 index)
{
    return index <= VLBaseline::VLMaximumBaselineIndex;
}

template<typename List> void copyBaselines(const List &entries, quint64 index, QList<VLBaselinePtr> &copies)
{
    copies.reserve(entries.size());
    for (const auto &entry : entries) {
        if (const VLBaseline *baseline = entry->baselineAtIndex(index))
            copies.append(baseline->copy());
    }
}

// Each copy still names its entry, through which it goes back.
void putBack(const QList<VLBaselinePtr> &copies, quint64 index)
{
    for (const VLBaselinePtr &copy : copies) {
        VLEntry *entry = copy ? copy->entry() : nullptr;
        VLBaseline *baseline = entry ? entry->baselineAtIndex(index) : nullptr;
        if (!baseline || baseline == copy.get())
            continue;
        // Taking over a distribution leaves the planned-cost intervals of
        // the former one behind: they go first, so that the copy's (or none)
        // are all the baseline keeps.
        if (VLTimephasedData *data = baseline->timephasedData())
            data->baselineCostData().clear();
        baseline->updateValues(*copy);
    }
}

void putBack(const VLProject::BaselineUndoDictionary &record, quint64 index)
{
    putBack(record.tasksBaselines, index);
    putBack(record.resourceBaselines, index);
    putBack(record.assignmentBaselines, index);
}

// The same message to every task, resource and assignment of the project.
template<typename Message> void tellEveryEntry(const VLProject &project, Message message)
{
    for (const auto &task : project.tasks())
        message(*task);
    for (const auto &resource : project.resources())
        message(*resource);
    for (const auto &assignment : project.assignments())
        message(*assignment);
}

// One entry's baseline takes another of its baselines' values and is stamped now.
void copyBaselineOfEntry(VLEntry &entry, quint64 fromIndex, quint64 toIndex)
{
    const VLBaseline *from = entry.baselineAtIndex(fromIndex);
    VLBaseline *to = entry.baselineAtIndex(toIndex);
    if (from && to)
        to->copyValues(*from);
}

} // namespace

// The steps of this file's commands.
struct VLProject::BaselineSteps {
    // A copy of that baseline of every task (summary first), resource and
    // assignment, each copy still naming its entry, and the save date.
    static BaselineUndoDictionary getBaselineUndoDictionaryForIndex(const VLProject &p, quint64 index);
    // The undo and redo of the commands on one baseline, and of clearing all.
    static void _updateBaseline(VLProject &p, const BaselineUndoDictionary &record);
    static void _undoClearAllBaselines(VLProject &p, const QList<BaselineUndoDictionary> &records);
    // The command's undo step (with the project's undo switch) and
    // notification (with its notify switch); both need a document.
    static void registerBaselineUndo(VLProject &project, const BaselineUndoDictionary &record, const char *actionName);
};

void VLProject::BaselineSteps::registerBaselineUndo(
    VLProject &project, const BaselineUndoDictionary &record, const char *actionName)
{
    VLUndoManager *undoManager = project.documentUndoManager();
    if (project.modes().registerUndo() && undoManager) {
        undoManager->registerUndo(&project, [&project, record]() { _updateBaseline(project, record); });
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, QLatin1String(actionName), QString("")));
    }
    if (project.modes().notify() && project.document())
        project.postDocumentNotification(VLProjectInfoDidChangeNotification);
}

VLProject::BaselineUndoDictionary VLProject::BaselineSteps::getBaselineUndoDictionaryForIndex(
    const VLProject &p, quint64 index)
{
    BaselineUndoDictionary record;
    record.index = index;
    record.saveDate = p.m_info.baselineSaveDate(index);
    copyBaselines(p.m_tasks, index, record.tasksBaselines);
    copyBaselines(p.m_resources, index, record.resourceBaselines);
    copyBaselines(p.m_assignments, index, record.assignmentBaselines);
    return record;
}

void VLProject::saveBaseline(quint64 index)
{
    if (!isBaselineIndex(index))
        return;
    const BaselineUndoDictionary record = BaselineSteps::getBaselineUndoDictionaryForIndex(*this, index);
    m_info.m_baselineSaveDates[index] = now();
    tellEveryEntry(*this, [index](VLEntry &entry) { entry.saveBaseline(index); });
    BaselineSteps::registerBaselineUndo(*this, record, "VLUndoActionProjectSaveBaseline");
}

void VLProject::saveBaseline(quint64 index, const std::set<qint64> &rows)
{
    if (!isBaselineIndex(index) || rows.empty())
        return;
    QList<VLTask *> tasks;
    for (const qint64 row : rows) {
        if (VLTask *task = m_outline.taskAtRow(row))
            tasks.append(task);
    }
    if (tasks.isEmpty())
        return;
    const BaselineUndoDictionary record = BaselineSteps::getBaselineUndoDictionaryForIndex(*this, index);
    m_info.m_baselineSaveDates[index] = now();
    const auto saveWithAssignments = [index](VLTask *task) {
        task->saveBaseline(index);
        for (const auto &assignment : task->assignments()) {
            assignment->saveBaseline(index);
            if (VLResource *resource = assignment->resource())
                resource->saveBaseline(index);
        }
    };
    const VLTask *projectSummary = projectTask();
    for (VLTask *task : std::as_const(tasks)) {
        saveWithAssignments(task);
        if (task == projectSummary)
            continue;
        for (VLTask *summary = task->summaryTask(); summary && summary != projectSummary;
             summary = summary->summaryTask())
            saveWithAssignments(summary);
    }
    BaselineSteps::registerBaselineUndo(*this, record, "VLUndoActionProjectSaveBaseline");
}

void VLProject::copyBaseline(quint64 fromIndex, quint64 toIndex)
{
    // A baseline copied onto itself would change nothing but its date.
    if (!isBaselineIndex(fromIndex) || !isBaselineIndex(toIndex) || fromIndex == toIndex)
        return;
    const BaselineUndoDictionary record = BaselineSteps::getBaselineUndoDictionaryForIndex(*this, toIndex);
    m_info.m_baselineSaveDates[toIndex] = now();
    tellEveryEntry(*this, [fromIndex, toIndex](VLEntry &entry) { copyBaselineOfEntry(entry, fromIndex, toIndex); });
    BaselineSteps::registerBaselineUndo(*this, record, "VLUndoActionProjectCopyBaseline");
}

void VLProject::clearBaseline(quint64 index)
{
    if (!isBaselineIndex(index))
        return;
    const BaselineUndoDictionary record = BaselineSteps::getBaselineUndoDictionaryForIndex(*this, index);
    m_info.m_baselineSaveDates[index] = nullDate;
    tellEveryEntry(*this, [index](VLEntry &entry) { entry.clearBaseline(index); });
    recalcProjectWithRootTask(nullptr, true);
    BaselineSteps::registerBaselineUndo(*this, record, "VLUndoActionProjectClearBaseline");
}

void VLProject::clearAllBaselines()
{
    QList<BaselineUndoDictionary> records;
    for (quint64 index = 0; index <= VLBaseline::VLMaximumBaselineIndex; ++index) {
        records.append(BaselineSteps::getBaselineUndoDictionaryForIndex(*this, index));
        m_info.m_baselineSaveDates[index] = nullDate;
    }
    // The records above made every entry's eleven baselines, so each entry's
    // own clearing reaches all of them.
    tellEveryEntry(*this, [](VLEntry &entry) { entry.clearAllBaselines(); });
    recalcProjectWithRootTask(nullptr, true);
    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(this, [this, records]() { BaselineSteps::_undoClearAllBaselines(*this, records); });
        undoManager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionProjectClearAllBaselines"), QString("")));
    }
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::BaselineSteps::_updateBaseline(VLProject &p, const BaselineUndoDictionary &record)
{
    const quint64 index = record.index;
    if (!isBaselineIndex(index))
        return;
    const BaselineUndoDictionary redo = getBaselineUndoDictionaryForIndex(p, index);
    p.m_info.m_baselineSaveDates[index] = record.saveDate;
    putBack(record, index);
    // Variances and earned value compare against the baseline just put back.
    p.recalcProjectWithRootTask(nullptr, true);
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, redo]() { _updateBaseline(p, redo); });
    if (p.m_document)
        p.postDocumentNotification(VLProjectInfoDidChangeNotification);
}

void VLProject::BaselineSteps::_undoClearAllBaselines(VLProject &p, const QList<BaselineUndoDictionary> &records)
{
    QList<BaselineUndoDictionary> redo;
    for (qsizetype position = 0; position < records.size(); ++position) {
        const quint64 index = quint64(position);
        if (!isBaselineIndex(index))
            break;
        redo.append(getBaselineUndoDictionaryForIndex(p, index));
        p.m_info.m_baselineSaveDates[index] = records.at(position).saveDate;
        putBack(records.at(position), index);
    }
    p.recalcProjectWithRootTask(nullptr, true);
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, redo]() { _undoClearAllBaselines(p, redo); });
    if (p.m_document)
        p.postDocumentNotification(VLProjectInfoDidChangeNotification);
}
