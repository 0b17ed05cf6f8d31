// The rows, selection, insertion, removal and shared commands of the two
// usage tables, on the task table and on the resource table.
#include "VLUsageTable.h"

#include "VLAssignment.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourcesView.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTaskTableShared.h"
#include "VLTasksView.h"
#include "VLUsageDetailView.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtWidgets/QApplication>

#include <type_traits>

namespace {

template<class Table> constexpr bool usageTableOfTasks = std::is_same_v<Table, VLTasksView>;

} // namespace

template<class Table>
VLUsageTable<Table>::VLUsageTable(QWidget *parent)
    : Table(parent)
{
}

template<class Table> VLEntryTables::UsageRows VLUsageTable<Table>::usageRows() const
{
    return VLEntryTables::UsageRows(*this, usageTableOfTasks<Table> ? VLEntryTables::UsageRows::Owner::Task
                                                                    : VLEntryTables::UsageRows::Owner::Resource);
}

template<class Table> VLAssignment *VLUsageTable<Table>::assignmentAtRow(qint64 row) const
{
    return usageRows().assignmentAtRow(row);
}

// ---- Rows ----

template<class Table> void VLUsageTable<Table>::reloadData()
{
    VLProject *plan = this->project();
    if (!plan) {
        this->mutableRowInfos().clear();
        VLTableView::reloadData();
        return;
    }
    VLStyleManager *styles = this->styleManager();
    const auto *usage = dynamic_cast<const VLUsageViewDisplayConfig *>(this->displayConfig());
    m_showAssignments = !usage || usage->showAssignments();
    const QString styleKey = usageTableOfTasks<Table> ? VLTaskTypeNormalKey : VLResourceTypeWorkKey;
    const std::shared_ptr<VLStyle> standard = styles ? styles->standardStyleWithName(styleKey) : nullptr;
    QList<VLEntry *> owners;
    quint64 defaultHeight = this->defaultRowHeight();
    if constexpr (usageTableOfTasks<Table>) {
        for (const std::shared_ptr<VLTask> &task : plan->visibleTasks()) {
            owners.append(task.get());
        }
        if (standard)
            defaultHeight = quint64(standard->minimumTableRowHeight());
    } else {
        for (const std::shared_ptr<VLResource> &resource : plan->visibleResources())
            owners.append(resource.get());
        if (standard)
            defaultHeight = quint64(standard->minimumRowHeight());
    }
    this->setDefaultRowHeight(defaultHeight);
    this->partnerWillReloadWithCount(owners.size(), true);

    VLEntryTables::RowLayout layout(*this, this->mutableRowInfos(),
        VLEntryTables::usageRowCapacity(owners, m_showAssignments),
        [this](qint64 row) { this->partnerDidProcessRow(row); });
    // Laying out a text costs far more than the rest of a row: the first
    // screens are measured now, the rest on later turns, rows in view first.
    layout.measureEagerlyAtMost(VLGridView::eagerlyMeasuredRows);
    VLEntryTables::layoutUsageRows(layout, owners, m_showAssignments, standard);
    layout.addEmptyRows(
        VLGridView::emptyRowCount, styles ? styles->styleWithName(styleKey) : standard, defaultHeight);
    VLTableView::reloadData();
    this->partnerDidReload();
}

template<class Table> void VLUsageTable<Table>::displayConfigDidChange()
{
    Table::displayConfigDidChange();
    const auto *usage = dynamic_cast<const VLUsageViewDisplayConfig *>(this->displayConfig());
    if (usage && usage->showAssignments() != m_showAssignments)
        reloadData();
}

template<class Table> qint64 VLUsageTable<Table>::rowIndexForEntry(const VLEntry *entry) const
{
    return usageRows().rowIndexForEntry(entry);
}

template<class Table> bool VLUsageTable<Table>::shouldStartDraggingOfRowAtIndex(qint64 row) const
{
    return usageRows().isOwnerRow(row);
}

template<class Table> bool VLUsageTable<Table>::shouldWriteToPasteboard(VLEntry *entry, qint64) const
{
    if constexpr (usageTableOfTasks<Table>)
        return dynamic_cast<VLTask *>(entry) != nullptr;
    else
        return dynamic_cast<VLResource *>(entry) != nullptr;
}

template<class Table> QString VLUsageTable<Table>::copiedTextForRow(qint64 row) const
{
    QString text = Table::copiedTextForRow(row);
    if (const auto *grid = dynamic_cast<const VLUsageDetailView *>(this->partnerView()))
        text += QLatin1Char('\t') + grid->tabSeparatedStringForRow(row);
    return text;
}

template<class Table> qint64 VLUsageTable<Table>::projectRowAtOrBefore(qint64 row) const
{
    return usageRows().priorOwnerPlanRow(row);
}

template<class Table> qint64 VLUsageTable<Table>::projectRowAtOrAfter(qint64 row) const
{
    return usageRows().nextOwnerPlanRow(row);
}

template<class Table> qint64 VLUsageTable<Table>::tableRowForProjectRow(qint64 projectRow) const
{
    return usageRows().tableRowForPlanRow(projectRow);
}

// ---- Selection ----

template<class Table> std::set<qint64> VLUsageTable<Table>::allSelectedEntries() const
{
    return usageRows().allSelectedEntries();
}

template<class Table> std::set<qint64> VLUsageTable<Table>::selectedAssignmentsIndexes() const
{
    return usageRows().selectedAssignmentRows();
}

template<class Table> QList<VLAssignment *> VLUsageTable<Table>::selectedAssignmentsArray() const
{
    return usageRows().selectedAssignments();
}

template<class Table> void VLUsageTable<Table>::updateSelectedEntries()
{
    this->m_selectedEntries = usageRows().entriesOfOneKind(this->m_selectedRows, this->m_selectedCells);
}

// ---- Insertion and removal ----

template<class Table> qint64 VLUsageTable<Table>::addedOwnersPlanRow(qint64 count, qint64 row) const
{
    const VLEntryTables::UsageRows rows = usageRows();
    if (count != 1 || row < 0 || row >= this->entryCount())
        return rows.ownerCount();
    // An entry typed at an assignment row lands after the assignments of
    // the owner above.
    qint64 target = rows.nextOwnerPlanRow(row);
    if (target < 0)
        target = rows.ownerCount();
    if constexpr (usageTableOfTasks<Table>) {
        if (target == 0 && this->showsProjectSummary())
            target = 1;
    }
    return target;
}

template<class Table> bool VLUsageTable<Table>::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = this->project();
    if (!plan || count <= 0)
        return false;
    const qint64 target = addedOwnersPlanRow(count, row);
    if constexpr (usageTableOfTasks<Table>)
        return plan->createTasks(quint64(count), target);
    else
        return plan->createResources(quint64(count), VLResourceKind::Work, target);
}

template<class Table> qint64 VLUsageTable<Table>::rowOfEntryAddedAt(qint64 row) const
{
    if (row < 0 || row >= this->entryCount())
        return row;
    // The owner goes where the owner of that plan row is listed now (the
    // first empty row when it is appended).
    return usageRows().tableRowForPlanRow(addedOwnersPlanRow(1, row));
}

template<class Table> bool VLUsageTable<Table>::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = this->project();
    if (!plan)
        return false;
    const VLEntryTables::UsageRows usage = usageRows();
    std::set<qint64> ownerRows;
    for (const qint64 row : rows) {
        const qint64 planRow = usage.ownerPlanRow(row);
        if (planRow >= 0)
            ownerRows.insert(planRow);
    }
    if (!ownerRows.empty()) {
        // The owners take their assignments with them.
        if constexpr (usageTableOfTasks<Table>) {
            return plan->removeTasksAtRows(ownerRows);
        } else {
            // The user may keep resources that have assignments.
            const qsizetype before = plan->resources().size();
            plan->removeResourcesAtRows(ownerRows);
            return plan->resources().size() < before;
        }
    }
    for (const auto &[task, assignments] : usage.assignmentsByTask(rows))
        plan->removeAssignments(assignments, task);
    return false;
}

template<class Table> void VLUsageTable<Table>::doubleClickedRow(qint64 row)
{
    const auto &handler = this->inspectorHandler();
    if (!handler)
        return;
    if (usageRows().isOwnerRow(row))
        handler(usageTableOfTasks<Table> ? QStringLiteral("VLTask") : QStringLiteral("VLResource"));
    else if (assignmentAtRow(row))
        handler(QStringLiteral("VLAssignment"));
}

template<class Table> qint64 VLUsageTable<Table>::prepareInsertRow(bool below)
{
    if (!this->project())
        return -1;
    bool fillsGap = false;
    const qint64 planRow = usageRows().insertPlanRow(below, &fillsGap);
    if (fillsGap) {
        if constexpr (usageTableOfTasks<Table>)
            this->fillEmptyTasksUpTo(planRow);
        else
            this->fillEmptyResourcesUpTo(planRow);
    }
    return planRow;
}

// ---- Commands ----

template<class Table> bool VLUsageTable<Table>::validateAction(const QString &action, int tag) const
{
    bool enabled = false;
    if (VLEntryTables::validateUsageCommand(*this, action, &enabled))
        return enabled && this->project() && !QApplication::activeModalWidget() && !this->isEditing();
    return Table::validateAction(action, tag);
}

template<class Table>
bool VLUsageTable<Table>::performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers)
{
    bool enabled = false;
    if (this->project() && VLEntryTables::validateUsageCommand(*this, action, &enabled)) {
        // The derived table's rules (task commands on assignment rows).
        if (validateAction(action, tag))
            VLEntryTables::performUsageCommand(
                *this, action, !usageTableOfTasks<Table>, usageRows().selectedOwnerPlanRows(), selectedAssignmentsArray());
        return true;
    }
    return Table::performAction(action, tag, modifiers);
}

template class VLUsageTable<VLTasksView>;
template class VLUsageTable<VLResourcesView>;
