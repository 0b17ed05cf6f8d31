// The task side of the task usage table: the mapping of rows named after
// tasks, the insertion row of imported tasks,
// the task commands on assignment rows, and the entry menu.
#include "VLTasksAssignmentsView.h"

#include "VLProject.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"

#include <QtWidgets/QApplication>

#include <algorithm>
#include <iterator>

namespace {

using VLEntryTables::MenuItem;

// Commands that act on tasks only: on a selection of assignment rows they
// are disabled (the selection holds no task).
const char *const taskUsageTaskOnlyCommands[] = { "taskClear", "tasksOutdent", "tasksIndent", "tasksMoveForward",
    "tasksMoveBack", "tasksMoveForwardOneDay", "tasksMoveForwardOneWeek", "tasksMoveForwardFourWeek",
    "tasksMoveForwardCustom", "tasksMoveBackOneDay", "tasksMoveBackOneWeek", "tasksMoveBackFourWeek",
    "tasksMoveBackCustom", "taskSplit", "taskRemoveSplits", "tasksLink", "tasksFSLink", "tasksFFLink", "tasksSFLink",
    "tasksSSLink", "tasksUnlink", "editRecurringData", "taskAssignResources", "taskRemoveResources",
    "taskAssignAttachment", "taskRemoveAttachment", "taskOpenAttachment", "taskSaveAttachment", "clearBarFormat",
    "clearBoxFormat", "expandChilds", "colapseChilds" };

} // namespace

VLTasksAssignmentsView::VLTasksAssignmentsView(QWidget *parent)
    : VLUsageTable<VLTasksView>(parent)
{
    useUsageEntryMenu();
}

VLTasksAssignmentsView::~VLTasksAssignmentsView() = default;

// ---- Row mapping ----

qint64 VLTasksAssignmentsView::taskRowIndexForTaskAtRow(qint64 row) const
{
    return usageRows().ownerPlanRow(row);
}

qint64 VLTasksAssignmentsView::nextTaskIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().nextOwnerRow(row);
}

qint64 VLTasksAssignmentsView::priorTaskIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().priorOwnerRow(row);
}

qint64 VLTasksAssignmentsView::nextTaskRowIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().nextOwnerPlanRow(row);
}

qint64 VLTasksAssignmentsView::priorTaskRowIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().priorOwnerPlanRow(row);
}

// ---- Selection ----

std::set<qint64> VLTasksAssignmentsView::selectedTasksIndexes() const
{
    return usageRows().selectedOwnerRows();
}

std::set<qint64> VLTasksAssignmentsView::selectedTasksRowIndexes() const
{
    return usageRows().selectedOwnerPlanRows();
}

std::set<qint64> VLTasksAssignmentsView::selectedTasks() const
{
    return selectedTasksRowIndexes();
}

// ---- Insertion ----

qint64 VLTasksAssignmentsView::rowIndexForInsertTasks() const
{
    if (!project())
        return 0;
    const VLEntryTables::UsageRows rows = usageRows();
    qint64 result = rows.ownerCount();
    if (!selectedEntries().empty()) {
        result = rows.ownerPlanRow(rows.priorOwnerRow(*selectedEntries().begin()));
    } else if (!selectedCells().empty()) {
        qint64 row = 0;
        qint64 column = 0;
        // A selected empty row stands for the plan row as far past the
        // tasks.
        if (getRowColumnForCellIndex(&row, &column, *selectedCells().begin()) && row >= entryCount())
            result = rows.planRowPastEntries(row);
    }
    if (result < 0)
        result = rows.ownerCount();
    // Nothing goes in front of the project summary task.
    if (result == 0 && showsProjectSummary())
        result = 1;
    return result;
}

qint64 VLTasksAssignmentsView::prepareInsertRow(bool below)
{
    const qint64 projectRow = VLUsageTable<VLTasksView>::prepareInsertRow(below);
    return projectRow == 0 && showsProjectSummary() ? 1 : projectRow;
}

// ---- Commands ----

bool VLTasksAssignmentsView::validateAction(const QString &action, int tag) const
{
    const VLGridIndexSet &rows = selectedEntries();
    if (!rows.empty() && assignmentAtRow(*rows.begin())) {
        const bool taskOnly = std::any_of(std::begin(taskUsageTaskOnlyCommands), std::end(taskUsageTaskOnlyCommands),
            [&action](const char *name) { return action == QLatin1String(name); });
        if (taskOnly)
            return false;
        // One assignment row: the window replaces its resource.
        if (action == QLatin1String("taskReplaceResource"))
            return project() && !QApplication::activeModalWidget() && !isEditing() && rows.size() == 1
                && canRunSheet(action);
    }
    return VLUsageTable<VLTasksView>::validateAction(action, tag);
}
