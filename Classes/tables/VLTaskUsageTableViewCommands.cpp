// The task usage table's commands: the task table's, with the commands
// that concern assignments too taking the selected assignments, and a task
// command given on assignment rows disabled.
#include "VLTaskUsageTableView.h"

#include "VLAssignment.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"

#include <QtWidgets/QApplication>

#include <algorithm>
#include <iterator>

namespace {

using VLEntryTables::MenuItem;

const MenuItem taskUsageLinkItems[] = {
    { "VLFinishToStart", "Finish-to-Start", "tasksFSLink", 0, false },
    { "VLFinishToFinish", "Finish-to-Finish", "tasksFFLink", 0, false },
    { "VLStartToFinish", "Start-to-Finish", "tasksSFLink", 0, false },
    { "VLStartToStart", "Start-to-Start", "tasksSSLink", 0, false },
};

const MenuItem taskUsageMoveForwardItems[] = {
    { "MoveTaskForwardOneDay", "One Day", "tasksMoveForwardOneDay", 0, false },
    { "MoveTaskForwardOneWeek", "One Week", "tasksMoveForwardOneWeek", 0, false },
    { "MoveTaskForwardFourWeeks", "Four Weeks", "tasksMoveForwardFourWeek", 0, false },
    { "MoveTaskForwardCustom", "Custom…", "tasksMoveForwardCustom", 0, false },
};

const MenuItem taskUsageMoveBackItems[] = {
    { "MoveTaskBackOneDay", "One Day", "tasksMoveBackOneDay", 0, false },
    { "MoveTaskBackOneWeek", "One Week", "tasksMoveBackOneWeek", 0, false },
    { "MoveTaskBackFourWeeks", "Four Weeks", "tasksMoveBackFourWeek", 0, false },
    { "MoveTaskBackCustom", "Custom…", "tasksMoveBackCustom", 0, false },
};

const MenuItem taskUsageSortItems[] = {
    { "SortTaskId", "by ID", "sortEntries", 1, false },
    { "SortTaskName", "by Name", "sortEntries", 2, false },
    { "SortTaskStart", "by Start", "sortEntries", 3, false },
    { "SortTaskFinish", "by Finish", "sortEntries", 4, false },
    { "SortTaskPriority", "by Priority", "sortEntries", 5, false },
    { "SortTaskCost", "by Cost", "sortEntries", 6, false },
    { nullptr, nullptr, nullptr },
    { "SortBy", "Sort by…", "showSortSheet", 0, false },
};

// The task table's entry menu without the bar format, with the timephased
// values of the selected rows.
const MenuItem taskUsageEntryItems[] = {
    { "Copy", "Copy", "copy", 0, false },
    { "Paste", "Paste", "paste", 0, false },
    { "PasteBelow", "Paste Below", "paste", 1, true },
    { nullptr, nullptr, nullptr },
    { "AddTask", "Add Task", "createNewTask", 0, false },
    { "AddTaskBelow", "Add Task Below", "createNewTask", 1, true },
    { "AddMilestone", "Add Milestone", "createNewMilestone", 0, false },
    { "AddMilestoneBelow", "Add Milestone Below", "createNewMilestone", 1, true },
    { "AddRecurringTask", "Add Recurring Task…", "createNewRecurringTask", 0, false },
    { "AddRecurringTaskBelow", "Add Recurring Task Below…", "createNewRecurringTask", 1, true },
    { nullptr, nullptr, nullptr },
    { "Edit", "Edit…", "editItem", 0, false },
    { "EditNotes", "Edit Notes…", "editNotes", 0, false },
    { "ClearNotes", "Clear Notes", "clearNotes", 0, false },
    { "Clear", "Clear", "taskClear", 0, false },
    { "Delete", "Delete", "deleteItem", 0, false },
    { nullptr, nullptr, nullptr },
    { "OutdentTask", "Outdent", "tasksOutdent", 0, false },
    { "IndentTask", "Indent", "tasksIndent", 0, false },
    { "MoveTaskForward", "Move Forward", nullptr, 0, false, taskUsageMoveForwardItems,
        std::size(taskUsageMoveForwardItems) },
    { "MoveTaskBack", "Move Back", nullptr, 0, false, taskUsageMoveBackItems, std::size(taskUsageMoveBackItems) },
    { "SplitTask", "Split Task…", "taskSplit", 0, false },
    { "RemoveSplits", "Remove Splits", "taskRemoveSplits", 0, false },
    { "LinkTasks", "Link", nullptr, 0, false, taskUsageLinkItems, std::size(taskUsageLinkItems) },
    { "UnlinkTasks", "Unlink", "tasksUnlink", 0, false },
    { "EditTaskRecurringData", "Edit Recurrence…", "editRecurringData", 0, false },
    { "AssignResources", "Assign Resources…", "taskAssignResources", 0, false },
    { "RemoveResources", "Remove Resources", "taskRemoveResources", 0, false },
    { "ReplaceResource", "Replace Resource…", "taskReplaceResource", 0, false },
    { nullptr, nullptr, nullptr },
    { "ClearTimephasedData", "Clear Timephased Data", "entryRemoveTimephasedData", 0, false },
    { nullptr, nullptr, nullptr },
    { "AssignAttachment", "Attach File…", "taskAssignAttachment", 0, false },
    { "DeleteAttachment", "Remove Attachment", "taskRemoveAttachment", 0, false },
    { "OpenAttachment", "Open Attachment", "taskOpenAttachment", 0, false },
    { "SaveAttachment", "Save Attachment…", "taskSaveAttachment", 0, false },
    { nullptr, nullptr, nullptr },
    { "AssignImage", "Assign Image…", "entryAssignImage", 0, false },
    { "RemoveImage", "Remove Image", "entryRemoveImage", 0, false },
    { "SaveImage", "Save Image…", "entrySaveImage", 0, false },
    { nullptr, nullptr, nullptr },
    { "ScrollEntryIntoView", "Scroll to Task", "taskGotoTask", 0, false },
    { nullptr, nullptr, nullptr },
    { "FitRowHeights", "Fit Row Heights", "fitHeightsOfSelectedRows", 0, false },
    { "FitAllRowHeights", "Fit All Row Heights", "fitHeightsOfAllRows", 0, false },
    { nullptr, nullptr, nullptr },
    { "ClearCellFormat", "Clear Cell Format", "clearCellFormat", 0, false },
    { "ClearFormats", "Clear Formats", "clearFormats", 0, false },
    { nullptr, nullptr, nullptr },
    { "Sort", "Sort", nullptr, 0, false, taskUsageSortItems, std::size(taskUsageSortItems) },
};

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

void VLTaskUsageTableView::buildUsageMenus()
{
    setEntryMenuItems(taskUsageEntryItems, std::size(taskUsageEntryItems));
}

bool VLTaskUsageTableView::validateAction(const QString &action, int tag) const
{
    if (!project() || QApplication::activeModalWidget())
        return false;
    const VLGridIndexSet &rows = selectedEntries();
    const bool onAssignments = !rows.empty() && assignmentAtRow(*rows.begin()) != nullptr;
    if (onAssignments) {
        const bool taskOnly = std::any_of(std::begin(taskUsageTaskOnlyCommands), std::end(taskUsageTaskOnlyCommands),
            [&action](const char *name) { return action == QLatin1String(name); });
        if (taskOnly)
            return false;
        // One assignment row: the window replaces its resource.
        if (action == QLatin1String("taskReplaceResource"))
            return !isEditing() && rows.size() == 1 && sheetHandler();
    }
    bool enabled = false;
    if (VLEntryTables::validateUsageCommand(*this, action, &enabled))
        return enabled && !isEditing();
    return VLTaskTableView::validateAction(action, tag);
}

bool VLTaskUsageTableView::performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers)
{
    bool enabled = false;
    if (project() && VLEntryTables::validateUsageCommand(*this, action, &enabled)) {
        if (validateAction(action, tag))
            VLEntryTables::performUsageCommand(*this, action, false, selectedTasksRowIndexes(), selectedAssignmentsArray());
        return true;
    }
    return VLTaskTableView::performAction(action, tag, modifiers);
}
