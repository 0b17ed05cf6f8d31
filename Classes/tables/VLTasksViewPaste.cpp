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
#include "VLEntryStyleEnvironment.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLTextGridCell.h"
#include "VLTextLines.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

namespace {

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

// ---- Paste ----

bool VLTasksView::pasteEntryRows(const QMimeData *data, qint64 start, int mode)
{
    VLProject *plan = project();
    // Only tasks that the clipboard names and that are still alive: the list
    // of copied entries may have changed since (a drag that ended, a plan
    // that closed).
    QList<std::shared_ptr<VLTask>> tasks
        = VLEntryTables::copiedEntriesOfKind<VLTask>(data->data(VLTaskPBoardType));
    if (tasks.isEmpty())
        return false;
    if (mode == 1 && start >= 0 && start < plan->visibleTasks().size())
        ++start;
    if (refusesEntriesAtRow(start))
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

VLEntry *VLTasksView::appendPastedEntry(qsizetype)
{
    VLProject *plan = project();
    return plan ? taskTableAppendTask(plan) : nullptr;
}

VLEntry *VLTasksView::insertPastedEntryAt(qint64 planRow)
{
    VLProject *plan = project();
    if (!plan || !plan->createTaskAtRow(planRow) || planRow >= plan->visibleTasks().size())
        return nullptr;
    VLTask *task = plan->visibleTasks().at(planRow).get();
    task->setIsNull(false);
    return task;
}

void VLTasksView::didPasteValues(qint64)
{
    VLProject *plan = project();
    if (!plan)
        return;
    plan->recalcProjectWithRootTask(nullptr, false);
    plan->postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

void VLTasksView::peformPasteOfTabularData(const QString &text, const QVariantMap &options)
{
    VLProject *plan = project();
    if (!plan || text.isEmpty())
        return;
    // Plan rows: a line goes into each task from the start on, past the
    // assignment rows between them.
    qint64 start = takeDropTargetRow();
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

QString VLTasksView::dragLabelOf(const VLEntry &entry) const
{
    const auto *task = dynamic_cast<const VLTask *>(&entry);
    if (!task || task->isNull())
        return VLLocalizedString(VLStandardStringTable, QStringLiteral("EmptyTask"));
    return task->name();
}

QIcon VLTasksView::dragIconOf(const VLEntry &) const
{
    return VLEntryTableGlyphIcon(VLEntryTableGlyph::Task);
}

VLTableDropMark VLTasksView::acceptDrop(
    const QString &type, const QMimeData *data, bool sameWindow, Qt::DropAction &operation, qint64 row) const
{
    if (type == VLTaskPBoardType) {
        if (refusesEntriesAtRow(row))
            return VLTableDropMark::Refused;
        if (!sameWindow)
            operation = Qt::CopyAction;
        return VLTableDropMark::InsertionLine;
    }
    if (type == VLResourcePBoardType) {
        const QList<std::shared_ptr<VLResource>> resources = VLEntryTables::copiedEntriesOfKind<VLResource>(data->data(VLResourcePBoardType));
        VLTask *target = taskTableResourceDropTarget(*this, row);
        if (row < 0 || row >= entryCount() || !target || !target->acceptResourceDrop(resources, nullptr))
            return VLTableDropMark::Refused;
        operation = Qt::CopyAction;
        return VLTableDropMark::OnRow;
    }
    return VLEntryTableView::acceptDrop(type, data, sameWindow, operation, row);
}

bool VLTasksView::performDrop(
    const QString &type, const QMimeData *data, bool fromOwnIndicator, bool copyOnly, qint64 row)
{
    VLProject *plan = project();
    if (!plan || !data)
        return false;
    if (type == VLTaskPBoardType)
        return dropTaskRows(data, fromOwnIndicator && !copyOnly, row);
    if (type != VLResourcePBoardType)
        return VLEntryTableView::performDrop(type, data, fromOwnIndicator, copyOnly, row);
    VLTask *task = taskTableResourceDropTarget(*this, row);
    if (!task || row >= entryCount())
        return false;
    QList<std::shared_ptr<VLResource>> toAdd;
    if (!task->acceptResourceDrop(VLEntryTables::copiedEntriesOfKind<VLResource>(data->data(VLResourcePBoardType)), &toAdd) || toAdd.isEmpty())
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
        if (refusesEntriesAtRow(row))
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
        = VLEntryTables::copiedEntriesOfKind<VLTask>(data->data(VLTaskPBoardType));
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
