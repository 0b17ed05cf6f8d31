// The task table as a drag source, a drop target and a paste target: task
// rows copied or dragged (moved within the table, copied from elsewhere),
// copied cell and column values, tab-separated text, resources dropped onto
// tasks, styles, images and image files.
#include "VLTasksView.h"

#include "VLAssignment.h"
#include "VLColumnPasteboardData.h"
#include "VLCopiedEntries.h"
#include "VLEntryPasteboardData.h"
#include "VLGridViewDisplayConfig.h"
#include "VLImportExportOptions.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"
#include "VLTextGridCell.h"
#include "VLTextLines.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace {

QList<std::shared_ptr<VLTask>> taskTableTasksOf(const QList<std::shared_ptr<VLEntry>> &entries)
{
    QList<std::shared_ptr<VLTask>> tasks;
    for (const std::shared_ptr<VLEntry> &entry : entries) {
        if (auto task = std::dynamic_pointer_cast<VLTask>(entry))
            tasks.append(task);
    }
    return tasks;
}

const QMimeData *taskTableClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

QString taskTableTextOf(const QMimeData *data)
{
    if (!data)
        return {};
    if (data->hasFormat(VLTabularTextPBoardType))
        return QString::fromUtf8(data->data(VLTabularTextPBoardType));
    return data->text();
}

// A new task of the paste, appended to the plan as one undoable insertion
// (undoing it takes the values written into it along).
VLTask *taskTableAppendTask(VLProject *plan)
{
    std::shared_ptr<VLTask> task = VLTask::taskWithProject(plan);
    task->setIsNull(false);
    if (!plan->insertNewTasks({ task }, plan->visibleTasks().size()))
        return nullptr;
    return task.get();
}

// The resources a drag from a resource table carries, as far as they are
// still alive.
QList<std::shared_ptr<VLResource>> taskTableDraggedResources(const QMimeData *data)
{
    QList<std::shared_ptr<VLResource>> resources;
    if (!data)
        return resources;
    for (const auto &entry : VLEntryTables::copiedEntriesForIdentifiers(data->data(VLResourcePBoardType))) {
        if (auto resource = std::dynamic_pointer_cast<VLResource>(entry))
            resources.append(resource);
    }
    return resources;
}

// The task that takes resources dropped on the row: the row's task, or the
// task of an assignment row (the usage table lists them under their task).
VLTask *taskTableResourceDropTarget(const VLTasksView &table, qint64 row)
{
    if (VLTask *task = table.taskAtRow(row))
        return task;
    const auto *assignment = dynamic_cast<const VLAssignment *>(table.entryAtIndex(row));
    return assignment ? assignment->task() : nullptr;
}

} // namespace

// ---- Copy and paste ----

void VLTasksView::copy()
{
    writeEntryValuesToPasteboard();
}

bool VLTasksView::canPaste() const
{
    const QMimeData *data = taskTableClipboard();
    if (!data || !project())
        return false;
    return data->hasFormat(VLTaskPBoardType) || data->hasFormat(VLGridColumnValuesPBoardType)
        || data->hasFormat(VLGridCellValuesPBoardType) || !taskTableTextOf(data).isEmpty();
}

void VLTasksView::paste()
{
    paste(0, QApplication::keyboardModifiers());
}

void VLTasksView::paste(int tag, Qt::KeyboardModifiers modifiers)
{
    VLProject *plan = project();
    const QMimeData *data = taskTableClipboard();
    if (!plan || !data || isEditing())
        return;
    // The paste starts at the task of the first selected row (the owning
    // task of an assignment row), as a plan row.
    const qint64 startRow = VLEntryTables::pasteStartRow(*this);
    const qint64 start = startRow < 0 ? -1 : projectRowAtOrBefore(startRow);
    m_dropTargetRow = -1;
    const int mode = tag == 0 && modifiers == Qt::AltModifier ? 1 : tag;
    if (data->hasFormat(VLTaskPBoardType)) {
        pasteTaskRows(data, start, mode);
        return;
    }
    for (const QString &type : { VLGridColumnValuesPBoardType, VLGridCellValuesPBoardType }) {
        if (data->hasFormat(type)) {
            pasteValues(data, type, start, mode);
            return;
        }
    }
    const QString text = taskTableTextOf(data);
    if (!text.isEmpty())
        openTextPaste(text);
}

bool VLTasksView::pasteTaskRows(const QMimeData *data, qint64 start, int mode)
{
    VLProject *plan = project();
    // Only tasks that the clipboard names and that are still alive: the list
    // of copied entries may have changed since (a drag that ended, a plan
    // that closed).
    QList<std::shared_ptr<VLTask>> tasks
        = taskTableTasksOf(VLEntryTables::copiedEntriesForIdentifiers(data->data(VLTaskPBoardType)));
    if (tasks.isEmpty())
        return false;
    if (mode == 1 && start >= 0 && start < plan->visibleTasks().size())
        ++start;
    if (start == 0 && showsProjectSummary())
        return false;
    if (start < 0)
        start = plan->visibleTasks().size();
    tasks = plan->tasksForDraggedTasks(tasks);
    unselectAll();
    {
        VLEntryTables::Batch batch(plan, true);
        fillEmptyTasksUpTo(start);
        plan->copyTasks(tasks, start);
    }
    plan->recalcProjectWithRootTask(nullptr, false);
    plan->postDocumentNotification(VLNumberOfTasksDidChangeNotification);
    return true;
}

void VLTasksView::pasteValues(const QMimeData *data, const QString &type, qint64 start, int mode)
{
    VLProject *plan = project();
    const auto records = std::make_shared<QList<std::shared_ptr<VLEntryPasteboardData>>>(
        VLEntryTables::copiedRecords(data, type));
    // Values copied from another kind of table do not fit tasks, nor do
    // the rows of assignments (copied in the task usage table).
    records->removeIf([](const auto &record) { return record->entryType() != 0; });
    if (records->isEmpty())
        return;
    const bool below = mode == 1;
    // The plan rows of the selected rows' tasks.
    std::set<qint64> selection;
    for (const qint64 row : VLEntryTables::rowsOfSelection(*this))
        selection.insert(projectRowAtOrBefore(row));
    const auto nextSelected = [selection](qint64 row) -> qint64 {
        const auto next = selection.upper_bound(row);
        return next == selection.end() ? -1 : *next;
    };
    const auto finish = [plan](qint64 updateCount) {
        if (updateCount <= 0)
            return;
        plan->recalcProjectWithRootTask(nullptr, false);
        plan->postDocumentNotification(VLNumberOfTasksDidChangeNotification);
    };

    auto batch = std::make_shared<VLEntryTables::Batch>(plan, true);
    qint64 walkStart = start;
    qint64 initialCount = 0;
    if (type == VLGridCellValuesPBoardType) {
        qint64 adjusted = start;
        const qint64 entries = plan->visibleTasks().size();
        if (below && adjusted >= 0 && adjusted < entries)
            ++adjusted;
        if (adjusted == 0 && showsProjectSummary())
            return;
        if (adjusted < 0)
            adjusted = entries;
        if (adjusted > entries) {
            fillEmptyTasksUpTo(adjusted);
            initialCount = adjusted - entries;
            adjusted = -1;
        }
        if (records->size() == 1) {
            // One copied row goes into every selected row from the start on.
            auto target
                = std::make_shared<qint64>(adjusted < 0 && !selection.empty() ? *selection.begin() : adjusted);
            VLEntryTables::ValueWalk::run(
                batch,
                [plan, records, target, nextSelected](VLEntryTables::WalkStep &step) {
                    if (*target < 0)
                        return false;
                    const qint64 row = *target;
                    VLTask *task = row < plan->visibleTasks().size() ? plan->visibleTasks().at(row).get() : nullptr;
                    if (!task) {
                        task = taskTableAppendTask(plan);
                        step.isNew = true;
                    }
                    *target = nextSelected(row);
                    step.entry = task;
                    step.record = records->first().get();
                    return task != nullptr;
                },
                {}, finish, initialCount);
            return;
        }
        // Below the selection the new tasks follow the first selected row.
        walkStart = below ? start : adjusted;
    }

    // Several copied rows, one after the other into the rows from the start
    // on (the selected rows when not below), new tasks where the rows end.
    struct WalkState {
        qsizetype next = 0;
        qint64 target = -1;
    };
    auto state = std::make_shared<WalkState>();
    state->target = walkStart;
    VLEntryTables::ValueWalk::run(
        batch,
        [plan, records, state, below, nextSelected](VLEntryTables::WalkStep &step) {
            if (state->next >= records->size())
                return false;
            step.record = records->at(state->next++).get();
            VLTask *task = nullptr;
            if (state->target < 0) {
                task = taskTableAppendTask(plan);
                step.isNew = true;
            } else if (below) {
                ++state->target;
                if (plan->createTaskAtRow(state->target) && state->target < plan->visibleTasks().size()) {
                    task = plan->visibleTasks().at(state->target).get();
                    task->setIsNull(false);
                }
                step.isNew = true;
            } else {
                const qint64 row = state->target;
                task = row < plan->visibleTasks().size() ? plan->visibleTasks().at(row).get() : nullptr;
                state->target = nextSelected(row);
                if (!task) {
                    task = taskTableAppendTask(plan);
                    step.isNew = true;
                    state->target = -1;
                }
            }
            step.entry = task;
            return task != nullptr;
        },
        {}, finish, initialCount);
}

void VLTasksView::openTextPaste(const QString &text)
{
    if (m_textPasteHandler) {
        m_textPasteHandler(text);
        return;
    }
    // Without the window's paste sheet the fields go to the table's columns
    // in their order, from the selected cell's column on.
    QVariantMap options;
    options.insert(VLMappingInfoFieldMappingListKey, VLEntryTables::pasteFieldMappings(*this, text));
    options.insert(VLMappingInfoTextDelimiterKey, QStringLiteral("\t"));
    options.insert(VLMappingInfoIsPasteKey, true);
    options.insert(VLMappingInfoEntryTypeKey, int(VLImportExportOptions::EntryTasks));
    peformPasteOfTabularData(text, options);
}

void VLTasksView::peformPasteOfTabularData(const QString &text, const QVariantMap &options)
{
    VLProject *plan = project();
    if (!plan || text.isEmpty())
        return;
    // Plan rows: a line goes into each task from the start on, past the
    // assignment rows between them.
    qint64 start = m_dropTargetRow;
    m_dropTargetRow = -1;
    if (start < 0)
        start = VLEntryTables::pasteStartRow(*this);
    start = start < 0 ? plan->visibleTasks().size() : projectRowAtOrBefore(start);
    // The project summary task takes no pasted lines.
    if (start == 0 && showsProjectSummary())
        start = 1;
    VLUndoManager *undo = plan->documentUndoManager();
    if (undo)
        undo->beginUndoGrouping();
    fillEmptyTasksUpTo(start);
    const QString delimiter = VLTextLines::delimiterWithOptions(options);
    QList<std::shared_ptr<VLTask>> newTasks;
    {
        VLUpdateScope batch(plan, VLUpdateMode::MultipleTasks | VLUpdateMode::NoNotify);
        qsizetype scan = 0;
        qint64 row = start;
        for (QString line = getNextCSVLineWithScanPos(text, scan, QString(), delimiter); !line.isNull();
             line = getNextCSVLineWithScanPos(text, scan, QString(), delimiter), ++row) {
            if (row < plan->visibleTasks().size()) {
                VLTask *task = plan->visibleTasks().at(row).get();
                VLUpdateScope quiet(task, VLUpdateMode::NoNotify);
                VLTextLines::loadTextRepresentation(*task, line, options);
                continue;
            }
            std::shared_ptr<VLTask> task = VLTask::taskWithProject(plan);
            bool loaded = false;
            {
                // Undoing the insertion below takes the new task's values
                // along: nothing of them is registered on its own.
                VLUpdateScope quietPlan(plan, VLUpdateMode::NoUndo);
                VLUpdateScope quiet(task.get(), VLUpdateMode::NoNotify | VLUpdateMode::NoUndo);
                loaded = VLTextLines::loadTextRepresentation(*task, line, options);
            }
            // A line that gives the task nothing adds no task.
            if (loaded) {
                task->setIsNull(false);
                newTasks.append(task);
            }
        }
        if (!newTasks.isEmpty())
            plan->insertNewTasks(newTasks, plan->visibleTasks().size());
    }
    plan->recalcProjectWithRootTask(nullptr, false);
    if (undo)
        undo->endUndoGrouping();
    plan->postDocumentNotification(VLNumberOfTasksDidChangeNotification);
    reloadData();
}

// ---- Dragging and dropping ----

QByteArray VLTasksView::dragItemForEntryAtRowIndex(qint64 row) const
{
    VLTask *task = taskAtRow(row);
    if (!task)
        return {};
    VLCopiedEntries::append(task);
    return task->pasteboardIdentifier().toUtf8();
}

VLTableDropMark VLTasksView::acceptDropWithType(
    const QString &type, const QDropEvent *info, Qt::DropAction &operation, qint64 &row)
{
    // Rows and text dropped onto an assignment row (of the usage table) aim
    // at the first row below it that is not one.
    if ((type == VLTaskPBoardType || type == VLTabularTextPBoardType) && row >= 0 && row < entryCount())
        row = tableRowForProjectRow(projectRowAtOrAfter(row));
    return acceptDrop(type, info ? info->mimeData() : nullptr, VLEntryTables::dropComesFromWindow(*this, info),
        operation, row);
}

bool VLTasksView::performDropWithType(const QString &type, QDropEvent *info)
{
    const bool rowsOrText = type == VLTaskPBoardType || type == VLTabularTextPBoardType;
    const qint64 row = VLEntryTables::dropRow(*this, info, rowsOrText);
    if (row < 0 && type != VLTabularTextPBoardType)
        return false;
    const bool copyOnly = info && !(info->possibleActions() & Qt::MoveAction);
    return performDrop(type, info ? info->mimeData() : nullptr, VLEntryTables::dropComesFromIndicator(*this, info),
        copyOnly, row);
}

VLTableDropMark VLTasksView::acceptDrop(
    const QString &type, const QMimeData *data, bool sameWindow, Qt::DropAction &operation, qint64 row) const
{
    const bool belowEntries = row >= 0 && row < entryCount();
    if (type == VLTaskPBoardType) {
        if (row == 0 && showsProjectSummary())
            return VLTableDropMark::Refused;
        if (!sameWindow)
            operation = Qt::CopyAction;
        return VLTableDropMark::InsertionLine;
    }
    if (type == VLTabularTextPBoardType) {
        if (row == 0 && showsProjectSummary())
            return VLTableDropMark::Refused;
        operation = belowEntries ? Qt::MoveAction : Qt::CopyAction;
        return VLTableDropMark::OnRow;
    }
    if (type == VLResourcePBoardType) {
        const QList<std::shared_ptr<VLResource>> resources = taskTableDraggedResources(data);
        VLTask *target = taskTableResourceDropTarget(*this, row);
        if (!belowEntries || !target || !target->acceptResourceDrop(resources, nullptr))
            return VLTableDropMark::Refused;
        operation = Qt::CopyAction;
        return VLTableDropMark::OnRow;
    }
    return VLEntryTables::acceptEntryDrop(*this, type, data, operation, row);
}

bool VLTasksView::performDrop(
    const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row)
{
    VLProject *plan = project();
    if (!plan || !data)
        return false;
    if (type == VLTaskPBoardType)
        return dropTaskRows(data, fromOwnIndicator && !copyOnly, row);
    if (type == VLTabularTextPBoardType) {
        const QString text = taskTableTextOf(data);
        if (text.isEmpty())
            return false;
        // The lines start at the row the drop marked.
        m_dropTargetRow = row >= 0 && row < entryCount() ? tableRowForProjectRow(projectRowAtOrAfter(row)) : row;
        openTextPaste(text);
        return true;
    }
    if (type == VLResourcePBoardType) {
        VLTask *task = taskTableResourceDropTarget(*this, row);
        if (!task || row >= entryCount())
            return false;
        QList<std::shared_ptr<VLResource>> toAdd;
        if (!task->acceptResourceDrop(taskTableDraggedResources(data), &toAdd) || toAdd.isEmpty())
            return false;
        VLTask::NewAssignmentsHandler assign = m_newAssignmentsHandler;
        if (!assign) {
            assign = [plan](VLTask *target, const QList<std::shared_ptr<VLResource>> &resources) {
                QList<VLResource *> list;
                for (const auto &resource : resources)
                    list.append(resource.get());
                const qint64 targetRow = plan->outline().rowForTask(target);
                if (targetRow >= 0)
                    plan->assignRessources(list, { targetRow });
            };
        }
        task->assignNewResources(toAdd, assign);
        return true;
    }
    return VLEntryTables::performEntryDrop(*this, type, data, row);
}

bool VLTasksView::dropTaskRows(const QMimeData *data, bool move, qint64 row)
{
    VLProject *plan = project();
    QList<VLTask *> remembered;
    for (const qint64 selected : selectedEntries()) {
        if (VLTask *task = taskAtRow(selected))
            remembered.append(task);
    }
    const auto reselect = [this, plan, &remembered] {
        for (VLTask *task : remembered) {
            const qint64 taskRow = tableRowForProjectRow(plan->outline().rowForTask(task));
            if (taskRow >= 0 && taskRow < rowCount())
                selectRow(taskRow, true);
        }
    };
    // Dropped on an assignment row, the tasks go in front of the next task.
    row = projectRowAtOrAfter(row);
    if (move) {
        if (row == 0 && showsProjectSummary())
            return false;
        const std::set<qint64> rows = selectedTasks();
        fillEmptyTasksUpTo(row);
        if (rows.empty() || !plan->moveTasksAtRows(rows, row))
            return false;
        unselectAll();
        reloadData();
        reselect();
        return true;
    }
    QList<std::shared_ptr<VLTask>> tasks
        = taskTableTasksOf(VLEntryTables::copiedEntriesForIdentifiers(data->data(VLTaskPBoardType)));
    if (tasks.isEmpty())
        return false;
    tasks = plan->tasksForDraggedTasks(tasks);
    unselectAll();
    fillEmptyTasksUpTo(row);
    plan->copyTasks(tasks, row);
    reloadData();
    reselect();
    return true;
}
