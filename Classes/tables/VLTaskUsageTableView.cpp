// The task usage table's rows: tasks with their assignment rows, the
// mapping between table rows and plan rows, the selection sets, and the
// insertion and removal of rows.
#include "VLTaskUsageTableView.h"

#include "VLAssignment.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"
#include "VLUsageViewDisplayConfig.h"

namespace {

VLEntryTables::UsageRows taskUsageRows(const VLTaskUsageTableView &table)
{
    return VLEntryTables::UsageRows(table, VLEntryTables::UsageRows::Owner::Task);
}

} // namespace

VLTaskUsageTableView::VLTaskUsageTableView(QWidget *parent)
    : VLTaskTableView(parent)
{
    buildUsageMenus();
}

VLTaskUsageTableView::~VLTaskUsageTableView() = default;

VLAssignment *VLTaskUsageTableView::assignmentAtRow(qint64 row) const
{
    return taskUsageRows(*this).assignmentAtRow(row);
}

// ---- Rows ----

void VLTaskUsageTableView::reloadData()
{
    VLProject *plan = project();
    if (!plan) {
        mutableRowInfos().clear();
        VLTableView::reloadData();
        return;
    }
    VLStyleManager *styles = styleManager();
    const auto *usage = dynamic_cast<const VLUsageViewDisplayConfig *>(displayConfig());
    m_showAssignments = !usage || usage->showAssignments();
    const std::shared_ptr<VLStyle> normal = styles ? styles->standardStyleWithName(VLTaskTypeNormalKey) : nullptr;
    QList<VLEntry *> tasks;
    for (const std::shared_ptr<VLTask> &task : plan->visibleTasks()) {
        // No bar is drawn beside this table: a bar laid out by another view
        // is forgotten, so that no stale rectangle is hit or drawn.
        if (!task->barRect().isNull())
            task->mutableDrawingState().barRect = QRectF();
        tasks.append(task.get());
    }
    const quint64 defaultHeight = normal ? quint64(normal->minimumTableRowHeight()) : defaultRowHeight();
    setDefaultRowHeight(defaultHeight);
    partnerWillReloadWithCount(tasks.size(), true);

    VLEntryTables::RowLayout layout(*this, mutableRowInfos(),
        VLEntryTables::usageRowCapacity(tasks, m_showAssignments), [this](qint64 row) { partnerDidProcessRow(row); });
    VLEntryTables::layoutUsageRows(layout, tasks, m_showAssignments, normal);
    layout.addEmptyRows(emptyRowCount, styles ? styles->styleWithName(VLTaskTypeNormalKey) : normal, defaultHeight);
    VLTableView::reloadData();
    partnerDidReload();
}

void VLTaskUsageTableView::displayConfigDidChange()
{
    VLTaskTableView::displayConfigDidChange();
    const auto *usage = dynamic_cast<const VLUsageViewDisplayConfig *>(displayConfig());
    if (usage && usage->showAssignments() != m_showAssignments)
        reloadData();
}

qint64 VLTaskUsageTableView::rowIndexForEntry(const VLEntry *entry) const
{
    return taskUsageRows(*this).rowIndexForEntry(entry);
}

bool VLTaskUsageTableView::shouldStartDraggingOfRowAtIndex(qint64 row) const
{
    return taskAtRow(row) != nullptr;
}

bool VLTaskUsageTableView::shouldWriteToPasteboard(VLEntry *entry, qint64) const
{
    return dynamic_cast<VLTask *>(entry) != nullptr;
}

// ---- Row mapping ----

qint64 VLTaskUsageTableView::taskRowIndexForTaskAtRow(qint64 row) const
{
    return taskUsageRows(*this).ownerPlanRow(row);
}

qint64 VLTaskUsageTableView::nextTaskIndexForAssignmentAtRow(qint64 row) const
{
    return taskUsageRows(*this).nextOwnerRow(row);
}

qint64 VLTaskUsageTableView::priorTaskIndexForAssignmentAtRow(qint64 row) const
{
    return taskUsageRows(*this).priorOwnerRow(row);
}

qint64 VLTaskUsageTableView::nextTaskRowIndexForAssignmentAtRow(qint64 row) const
{
    return taskUsageRows(*this).nextOwnerPlanRow(row);
}

qint64 VLTaskUsageTableView::priorTaskRowIndexForAssignmentAtRow(qint64 row) const
{
    return taskUsageRows(*this).priorOwnerPlanRow(row);
}

qint64 VLTaskUsageTableView::tableRowForProjectRow(qint64 projectRow) const
{
    return taskUsageRows(*this).tableRowForPlanRow(projectRow);
}

// ---- Selection ----

std::set<qint64> VLTaskUsageTableView::allSelectedEntries() const
{
    return taskUsageRows(*this).allSelectedEntries();
}

std::set<qint64> VLTaskUsageTableView::selectedTasksIndexes() const
{
    return taskUsageRows(*this).selectedOwnerRows();
}

std::set<qint64> VLTaskUsageTableView::selectedTasksRowIndexes() const
{
    return taskUsageRows(*this).selectedOwnerPlanRows();
}

std::set<qint64> VLTaskUsageTableView::selectedTasks() const
{
    return selectedTasksRowIndexes();
}

std::set<qint64> VLTaskUsageTableView::selectedAssignmentsIndexes() const
{
    return taskUsageRows(*this).selectedAssignmentRows();
}

QList<VLAssignment *> VLTaskUsageTableView::selectedAssignmentsArray() const
{
    return taskUsageRows(*this).selectedAssignments();
}

void VLTaskUsageTableView::updateSelectedEntries()
{
    m_selectedEntries = taskUsageRows(*this).entriesOfOneKind(m_selectedRows, m_selectedCells);
}

// ---- Insertion and removal ----

bool VLTaskUsageTableView::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = project();
    if (!plan || count <= 0)
        return false;
    const qint64 tasks = plan->visibleTasks().size();
    if (count == 1 && row > 0 && row < entryCount()) {
        // A task typed at an assignment row lands after the owning task's
        // assignments.
        const qint64 target = nextTaskRowIndexForAssignmentAtRow(row);
        return plan->createTasks(1, target < 0 ? tasks : target);
    }
    return plan->createTasks(quint64(count), tasks);
}

bool VLTaskUsageTableView::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    const VLEntryTables::UsageRows usage = taskUsageRows(*this);
    std::set<qint64> taskRows;
    for (const qint64 row : rows) {
        const qint64 projectRow = usage.ownerPlanRow(row);
        if (projectRow >= 0)
            taskRows.insert(projectRow);
    }
    // The tasks take their assignments with them.
    if (!taskRows.empty())
        return plan->removeTasksAtRows(taskRows);
    for (const auto &[task, assignments] : usage.assignmentsByTask(rows))
        plan->removeAssignments(assignments, task);
    return false;
}

void VLTaskUsageTableView::didClickInButtonOfCell(VLTextGridCell *, qint64 row, qint64)
{
    VLProject *plan = project();
    VLTask *task = taskAtRow(row);
    const qint64 projectRow = taskRowIndexForTaskAtRow(row);
    if (!plan || !task || projectRow < 0)
        return;
    if (task->isExpanded())
        plan->collapseTasksAtRows({ projectRow });
    else
        plan->expandTasksAtRows({ projectRow });
    reloadData();
}

void VLTaskUsageTableView::doubleClickedRow(qint64 row)
{
    if (!inspectorHandler())
        return;
    if (taskAtRow(row))
        inspectorHandler()(QStringLiteral("VLTask"));
    else if (assignmentAtRow(row))
        inspectorHandler()(QStringLiteral("VLAssignment"));
}

qint64 VLTaskUsageTableView::rowIndexForInsertTasks() const
{
    const VLProject *plan = project();
    if (!plan)
        return 0;
    const VLEntryTables::UsageRows usage = taskUsageRows(*this);
    qint64 result = usage.ownerCount();
    if (!selectedEntries().empty()) {
        result = usage.ownerPlanRow(usage.priorOwnerRow(*selectedEntries().begin()));
    } else if (!selectedCells().empty()) {
        qint64 row = 0;
        qint64 column = 0;
        // A selected empty row stands for the plan row as far past the
        // tasks.
        if (getRowColumnForCellIndex(&row, &column, *selectedCells().begin()) && row >= entryCount())
            result = usage.planRowPastEntries(row);
    }
    if (result < 0)
        result = usage.ownerCount();
    // Nothing goes in front of the project summary task.
    if (result == 0 && showsProjectSummary())
        result = 1;
    return result;
}

qint64 VLTaskUsageTableView::prepareInsertRow(bool below)
{
    if (!project())
        return -1;
    bool fillsGap = false;
    qint64 projectRow = taskUsageRows(*this).insertPlanRow(below, &fillsGap);
    if (fillsGap)
        fillEmptyTasksUpTo(projectRow);
    if (projectRow == 0 && showsProjectSummary())
        projectRow = 1;
    return projectRow;
}
