// The task table's commands: its menus and mini toolbar, the enabling rules
// of each command and what it does to the plan.
#include "VLTasksView.h"

#include "VLGridViewDisplayConfig.h"
#include "VLImportExportOptions.h"
#include "VLLink.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLTableViewPartner.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLTextGridCell.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <iterator>

namespace {

using VLEntryTables::MenuItem;

const MenuItem taskTableNewItems[] = {
    { "AddTask", "Add Task", "createNewTask", 0, false },
    { "AddTaskBelow", "Add Task Below", "createNewTask", 1, true },
    { "AddMilestone", "Add Milestone", "createNewMilestone", 0, false },
    { "AddMilestoneBelow", "Add Milestone Below", "createNewMilestone", 1, true },
    { "AddRecurringTask", "Add Recurring Task…", "createNewRecurringTask", 0, false },
    { "AddRecurringTaskBelow", "Add Recurring Task Below…", "createNewRecurringTask", 1, true },
};

const MenuItem taskTableSortItems[] = {
    { "SortTaskId", "by ID", "sortEntries", 1, false },
    { "SortTaskName", "by Name", "sortEntries", 2, false },
    { "SortTaskStart", "by Start", "sortEntries", 3, false },
    { "SortTaskFinish", "by Finish", "sortEntries", 4, false },
    { "SortTaskPriority", "by Priority", "sortEntries", 5, false },
    { "SortTaskCost", "by Cost", "sortEntries", 6, false },
    { nullptr, nullptr, nullptr },
    { "SortBy", "Sort by…", "showSortSheet", 0, false },
};

const MenuItem taskTableEntryItems[] = {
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
    { "MoveTaskForward", "Move Forward", nullptr, 0, false, VLEntryTables::taskMoveForwardItems,
        std::size(VLEntryTables::taskMoveForwardItems) },
    { "MoveTaskBack", "Move Back", nullptr, 0, false, VLEntryTables::taskMoveBackItems, std::size(VLEntryTables::taskMoveBackItems) },
    { "SplitTask", "Split Task…", "taskSplit", 0, false },
    { "RemoveSplits", "Remove Splits", "taskRemoveSplits", 0, false },
    { "LinkTasks", "Link", nullptr, 0, false, VLEntryTables::taskLinkItems, std::size(VLEntryTables::taskLinkItems) },
    { "UnlinkTasks", "Unlink", "tasksUnlink", 0, false },
    { "EditTaskRecurringData", "Edit Recurrence…", "editRecurringData", 0, false },
    { "AssignResources", "Assign Resources…", "taskAssignResources", 0, false },
    { "RemoveResources", "Remove Resources", "taskRemoveResources", 0, false },
    { "ReplaceResource", "Replace Resource…", "taskReplaceResource", 0, false },
    { nullptr, nullptr, nullptr },
    { "ClearTimephasedData", "Clear Timephased Data", "entryRemoveTimephasedData", 0, false, nullptr, 0, VLEntryTables::MenuShown::UsageOnly },
    { nullptr, nullptr, nullptr, 0, false, nullptr, 0, VLEntryTables::MenuShown::UsageOnly },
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
    { "ClearBarFormat", "Clear Bar Format", "clearBarFormat", 0, false, nullptr, 0, VLEntryTables::MenuShown::SheetOnly },
    { "ClearFormats", "Clear Formats", "clearFormats", 0, false },
    { nullptr, nullptr, nullptr },
    { "Sort", "Sort", nullptr, 0, false, taskTableSortItems, std::size(taskTableSortItems) },
};

// The commands whose dialog belongs to the window: the table checks the
// selection, the window opens the sheet.
const char *const taskTableSheetCommands[] = { "createNewRecurringTask", "editItem", "editNotes",
    "tasksMoveForwardCustom", "tasksMoveBackCustom", "taskSplit", "editRecurringData", "taskAssignResources",
    "taskReplaceResource", "showSortSheet" };

const char *const taskTableSortColumns[] = { "VLTaskId", "VLTaskName", "VLTaskStart", "VLTaskFinish",
    "VLTaskPriority", "VLTaskCost" };

} // namespace

const VLEntryTableView::CommandTable &VLTasksView::commandTable()
{
    static const CommandTable table = { taskTableNewItems, std::size(taskTableNewItems), taskTableEntryItems,
        std::size(taskTableEntryItems), taskTableSheetCommands, std::size(taskTableSheetCommands),
        taskTableSortColumns, std::size(taskTableSortColumns), int(VLImportExportOptions::EntryTasks) };
    return table;
}

void VLTasksView::fillToolbar(VLMiniToolbarView *toolbar)
{
    setMiniToolbar(toolbar);
    using VLEntryTables::text;
    using Glyph = VLEntryTableGlyph;
    const auto button = [this, toolbar](Glyph glyph, const char *key, const char *fallback, const char *action,
                            QMenu *menu, int tag = 0) {
        VLMiniToolbarButton *item
            = toolbar->addButtonWithImage(VLEntryTableGlyphIcon(glyph), VLEntryTables::text(key, fallback), menu);
        if (action) {
            const QString name = QString::fromLatin1(action);
            item->setProperty("vlAction", name);
            item->setProperty("vlTag", tag);
            connect(item, &QAbstractButton::clicked, this, [this, name, tag] { performAction(name, tag); });
        }
        return item;
    };
    button(Glyph::New, "VLNewItem", "New", nullptr, newItemMenu());
    toolbar->addSeparator();
    button(Glyph::Indent, "VLTasksIndent", "Indent", "tasksIndent", nullptr);
    button(Glyph::Outdent, "VLTasksOutdent", "Outdent", "tasksOutdent", nullptr);
    toolbar->addSeparator();
    button(Glyph::Link, "VLTasksLink", "Link", nullptr, m_linkMenu);
    button(Glyph::Unlink, "VLTasksUnlink", "Unlink", "tasksUnlink", nullptr);
    toolbar->addSeparator();
    button(Glyph::AssignResource, "VLTaskAssignResources", "Assign Resources", "taskAssignResources", nullptr);
    button(Glyph::RemoveResource, "VLTaskRemoveResources", "Remove Resources", "taskRemoveResources", nullptr);
    button(Glyph::ReplaceResource, "VLTaskReplaceResource", "Replace Resource", "taskReplaceResource", nullptr);
    toolbar->addSeparator();
    button(Glyph::GoTo, "VLEntryGoTo", "Scroll to Task", "taskGotoTask", nullptr);
    button(Glyph::Split, "VLTaskSplit", "Split Task", "taskSplit", nullptr);
    button(Glyph::Search, "VLFindText", "Find", "performFindPanelAction", nullptr, 1);
    toolbar->addSeparator();
    button(Glyph::Gear, "VLEntryActions", "Actions", nullptr, entryMenu());
}

std::optional<bool> VLTasksView::validateOwnAction(const QString &action) const
{
    const VLProject *plan = project();
    const VLGridIndexSet &rows = selectedEntries();
    const qint64 count = qint64(rows.size());
    VLTask *first = count ? taskAtRow(*rows.begin()) : nullptr;
    // Enabled for several rows; for one only when the test holds.
    const auto oneOrMany = [count](bool test) { return count > 1 || (count == 1 && test); };
    const auto realTask = [](const VLTask *task) { return task && !task->isNull(); };
    const QString viewName = displayConfig() ? displayConfig()->name() : QString();
    const auto linkable = [&](VLLinkType type) {
        if (count < 2)
            return false;
        VLTask *second = taskAtRow(*std::next(rows.begin()));
        QString error;
        return first && second
            && const_cast<VLProject *>(plan)->canCreateLinkFromTask(first, second, type, &error, true);
    };

    if (action == QLatin1String("taskRemoveResources"))
        return count > 0;
    if (action == QLatin1String("taskAssignAttachment"))
        return count == 1;
    if (action == QLatin1String("taskClear"))
        return oneOrMany(realTask(first) && first != plan->projectTask());
    if (action == QLatin1String("tasksOutdent")) {
        return std::any_of(rows.begin(), rows.end(), [this](qint64 row) {
            const VLTask *task = taskAtRow(row);
            return task && task->outlineLevel() > 1;
        });
    }
    if (action == QLatin1String("tasksIndent")) {
        return oneOrMany(
            first && first->summaryTask() && first->taskId() > first->summaryTask()->taskId() + 1);
    }
    if (action.startsWith(QLatin1String("tasksMoveForward")) || action.startsWith(QLatin1String("tasksMoveBack")))
        return oneOrMany(realTask(first));
    if (action == QLatin1String("taskSplit"))
        return count == 1 && first && !first->summary() && first->duration() > 3;
    if (action == QLatin1String("taskRemoveSplits"))
        return count == 1 && first && !first->summary() && first->splitDuration() > 0;
    if (action == QLatin1String("tasksLink") || action == QLatin1String("tasksFSLink"))
        return linkable(VLLinkType::FinishToStart);
    if (action == QLatin1String("tasksFFLink"))
        return linkable(VLLinkType::FinishToFinish);
    if (action == QLatin1String("tasksSFLink"))
        return linkable(VLLinkType::StartToFinish);
    if (action == QLatin1String("tasksSSLink"))
        return linkable(VLLinkType::StartToStart);
    if (action == QLatin1String("tasksUnlink")) {
        return std::any_of(rows.begin(), rows.end(), [this](qint64 row) {
            const VLTask *task = taskAtRow(row);
            return task && !task->successorLinks().isEmpty();
        });
    }
    if (action == QLatin1String("editRecurringData")) {
        if (count == 1 && !first)
            return VLTableView::validateSelector(action.toLatin1().constData(), nullptr);
        return count == 1 && first->recurringSummary();
    }
    if (action == QLatin1String("taskAssignResources"))
        return count == 1 && realTask(first);
    if (action == QLatin1String("taskReplaceResource"))
        return count == 1 && first && !first->assignments().isEmpty();
    if (action == QLatin1String("taskRemoveAttachment") || action == QLatin1String("taskOpenAttachment")
        || action == QLatin1String("taskSaveAttachment"))
        return oneOrMany(first && first->linkData());
    if (action == QLatin1String("taskGotoTask"))
        return count == 1 && partnerView();
    if (action == QLatin1String("clearBarFormat"))
        return oneOrMany(first && first->barStyleForView(viewName) != nullptr);
    if (action == QLatin1String("clearBoxFormat"))
        return oneOrMany(first && first->boxStyleForView(viewName) != nullptr);
    if (action == QLatin1String("expandChilds"))
        return oneOrMany(realTask(first) && first->summary() && !first->isExpanded());
    if (action == QLatin1String("colapseChilds"))
        return oneOrMany(realTask(first) && first->summary() && first->isExpanded());
    return std::nullopt;
}

bool VLTasksView::isInsertCommand(const QString &action) const
{
    return action == QLatin1String("createNewTask") || action == QLatin1String("createNewMilestone")
        || action == QLatin1String("createItem");
}

void VLTasksView::runSheetCommand(const QString &action, int tag)
{
    // The recurring-tasks sheet gets the row the tasks go to.
    if (action == QLatin1String("createNewRecurringTask"))
        tag = int(prepareInsertRow(VLEntryTables::insertsBelow(tag, false)));
    VLEntryTableView::runSheetCommand(action, tag);
}

bool VLTasksView::performOwnAction(const QString &action, int tag)
{
    VLProject *plan = project();
    const std::set<qint64> rows = selectedTasks();
    VLPresentation &presentation = VLPresentation::of(*plan);
    const qint64 day = plan->options().minutesPerDay();
    const qint64 week = plan->options().minutesPerWeek();
    return runRowCommand(action, tag, {
        { "clearNotes", [&] { presentation.clearNotesOfTasksAtRows(rows); } },
        { "taskClear", [&] { plan->clearTasksAtRows(rows); } },
        { "tasksOutdent", [&] { plan->outdentTasksAtRows(rows); } },
        { "tasksIndent", [&] { plan->indentTasksAtRows(rows); } },
        { "tasksMoveForward", [] {} },
        { "tasksMoveBack", [] {} },
        { "tasksMoveForwardOneDay", [&] { plan->moveTasksAtRowsByMinutes(rows, day); } },
        { "tasksMoveForwardOneWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, week); } },
        { "tasksMoveForwardFourWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, 4 * week); } },
        { "tasksMoveBackOneDay", [&] { plan->moveTasksAtRowsByMinutes(rows, -day); } },
        { "tasksMoveBackOneWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, -week); } },
        { "tasksMoveBackFourWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, -4 * week); } },
        { "taskRemoveSplits", [&] { plan->visibleTasks().at(*rows.begin())->removeAllSplits(); } },
        { "tasksLink", [&] { plan->linkTasksAtRows(rows); } },
        { "tasksFSLink", [&] { plan->linkFSTasksAtRows(rows); } },
        { "tasksFFLink", [&] { plan->linkFFTasksAtRows(rows); } },
        { "tasksSFLink", [&] { plan->linkSFTasksAtRows(rows); } },
        { "tasksSSLink", [&] { plan->linkSSTasksAtRows(rows); } },
        { "tasksUnlink", [&] { plan->unlinkTasksAtRows(rows); } },
        { "taskRemoveResources", [&] { plan->removeAssignmentsFromTasksAtRows({ rows.begin(), rows.end() }); } },
        { "taskAssignAttachment", [&] { presentation.addAttachmentToTasksAtRows(rows); } },
        { "taskRemoveAttachment", [&] { presentation.removeAttachmentFromTasksAtRows(rows); } },
        { "taskOpenAttachment", [&] { presentation.openAttachmentsOfTaskAtRow(rows); } },
        { "taskSaveAttachment", [&] { presentation.saveAttachmentsOfTaskAtRow(rows, false); } },
        { "entryAssignImage", [&] { presentation.addImageToTasksAtRows(rows); } },
        { "entryRemoveImage", [&] { presentation.removeImageFromTasksAtRows(rows); } },
        { "entrySaveImage", [&] { presentation.saveImageOfTasksAtRows(rows); } },
        { "taskGotoTask", [&] { partnerView()->scrollEntryAtRowIntoView(*selectedEntries().begin()); } },
        { "clearCellFormat",
            [&] {
                // Selected cells lose their own styles; selected rows all of
                // theirs in this table.
                if (rows.empty())
                    clearCellStyles();
                else
                    presentation.clearCellStylesOfTasksAtRows(rows);
            },
            false },
        { "clearBarFormat", [&] { presentation.clearBarStyleOfTasksAtRows(rows); } },
        { "clearBoxFormat", [&] { presentation.clearBoxStyleOfTasksAtRows(rows); } },
        { "clearFormats", [&] { presentation.clearFormatsOfTasksAtRows(rows); } },
        { "expandChilds", [&] { plan->expandTasksAtRows(rows); } },
        { "colapseChilds", [&] { plan->collapseTasksAtRows(rows); } },
        { "expandAllChilds", [&] { plan->expandAllTasks(); }, false },
        { "colapseAllChilds", [&] { plan->collapseAllTasks(); }, false },
    }, !rows.empty());
}

void VLTasksView::insertNewEntry(const QString &action, bool below)
{
    VLProject *plan = project();
    const qint64 row = prepareInsertRow(below);
    if (!plan || row < 0)
        return;
    const bool created
        = action == QLatin1String("createNewMilestone") ? plan->createMilestoneAtRow(row) : plan->createTaskAtRow(row);
    if (created)
        editNewEntryAt(row);
}
