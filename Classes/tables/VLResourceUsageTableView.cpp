// The resource usage table: resources with their assignment rows, the
// mapping between table rows and plan rows, the selection sets, insertion
// and removal, and the commands and menus.
#include "VLResourceUsageTableView.h"

#include "VLAssignment.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTableViewPartner.h"
#include "VLTaskTableShared.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <iterator>

namespace {

using VLEntryTables::MenuItem;

VLEntryTables::UsageRows resourceUsageRows(const VLResourceUsageTableView &table)
{
    return VLEntryTables::UsageRows(table, VLEntryTables::UsageRows::Owner::Resource);
}

const MenuItem resourceUsageSortItems[] = {
    { "SortResourceId", "by ID", "sortEntries", 1, false },
    { "SortResourceName", "by Name", "sortEntries", 2, false },
    { "SortResourceCost", "by Cost", "sortEntries", 3, false },
    { nullptr, nullptr, nullptr },
    { "SortBy", "Sort by…", "showSortSheet", 0, false },
};

// The resource table's entry menu with the timephased values of the
// selected rows and the scroll to the selected entry's values.
const MenuItem resourceUsageEntryItems[] = {
    { "Copy", "Copy", "copy", 0, false },
    { "Paste", "Paste", "paste", 0, false },
    { "PasteBelow", "Paste Below", "paste", 1, true },
    { nullptr, nullptr, nullptr },
    { "AddWorkResource", "Add Work Resource", "createNewWorkResource", 0, false },
    { "AddWorkResourceBelow", "Add Work Resource Below", "createNewWorkResource", 1, true },
    { "AddMaterialResource", "Add Material Resource", "createNewMaterialResource", 0, false },
    { "AddMaterialResourceBelow", "Add Material Resource Below", "createNewMaterialResource", 1, true },
    { "AddCostResource", "Add Cost Resource", "createNewCostResource", 0, false },
    { "AddCostResourceBelow", "Add Cost Resource Below", "createNewCostResource", 1, true },
    { nullptr, nullptr, nullptr },
    { "Edit", "Edit…", "editItem", 0, false },
    { "EditNotes", "Edit Notes…", "editNotes", 0, false },
    { "ClearNotes", "Clear Notes", "clearNotes", 0, false },
    { "Delete", "Delete", "deleteItem", 0, false },
    { nullptr, nullptr, nullptr },
    { "AssignImage", "Assign Image…", "entryAssignImage", 0, false },
    { "RemoveImage", "Remove Image", "entryRemoveImage", 0, false },
    { "SaveImage", "Save Image…", "entrySaveImage", 0, false },
    { nullptr, nullptr, nullptr },
    { "ClearTimephasedData", "Clear Timephased Data", "entryRemoveTimephasedData", 0, false },
    { nullptr, nullptr, nullptr },
    { "ScrollEntryIntoView", "Scroll to Resource", "scrollEntryIntoView", 0, false },
    { nullptr, nullptr, nullptr },
    { "FitRowHeights", "Fit Row Heights", "fitHeightsOfSelectedRows", 0, false },
    { "FitAllRowHeights", "Fit All Row Heights", "fitHeightsOfAllRows", 0, false },
    { nullptr, nullptr, nullptr },
    { "ClearCellFormat", "Clear Cell Format", "clearCellFormat", 0, false },
    { "ClearFormats", "Clear Formats", "clearFormats", 0, false },
    { nullptr, nullptr, nullptr },
    { "Sort", "Sort", nullptr, 0, false, resourceUsageSortItems, std::size(resourceUsageSortItems) },
};

} // namespace

VLResourceUsageTableView::VLResourceUsageTableView(QWidget *parent)
    : VLResourceTableView(parent)
{
    setEntryMenuItems(resourceUsageEntryItems, std::size(resourceUsageEntryItems));
}

VLResourceUsageTableView::~VLResourceUsageTableView() = default;

void VLResourceUsageTableView::fillToolbar(VLMiniToolbarView *toolbar)
{
    setMiniToolbar(toolbar);
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::New),
        VLEntryTables::text("VLNewItem", "New"), newItemMenu());
    toolbar->addSeparator();
    const auto button = [this, toolbar](VLEntryTableGlyph glyph, const char *key, const char *fallback,
                            const QString &action, int tag) {
        VLMiniToolbarButton *item
            = toolbar->addButtonWithImage(VLEntryTableGlyphIcon(glyph), VLEntryTables::text(key, fallback), nullptr);
        item->setProperty("vlAction", action);
        item->setProperty("vlTag", tag);
        connect(item, &QAbstractButton::clicked, this, [this, action, tag] { performAction(action, tag); });
    };
    button(VLEntryTableGlyph::GoTo, "VLEntryGoTo", "Scroll to Resource", QStringLiteral("scrollEntryIntoView"), 0);
    button(VLEntryTableGlyph::Search, "VLFindText", "Find", QStringLiteral("performFindPanelAction"), 1);
    toolbar->addSeparator();
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::Gear),
        VLEntryTables::text("VLEntryActions", "Actions"), entryMenu());
}

VLAssignment *VLResourceUsageTableView::assignmentAtRow(qint64 row) const
{
    return resourceUsageRows(*this).assignmentAtRow(row);
}

// ---- Rows ----

void VLResourceUsageTableView::reloadData()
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
    const std::shared_ptr<VLStyle> work = styles ? styles->standardStyleWithName(VLResourceTypeWorkKey) : nullptr;
    QList<VLEntry *> resources;
    for (const std::shared_ptr<VLResource> &resource : plan->visibleResources())
        resources.append(resource.get());
    const quint64 defaultHeight = work ? quint64(work->minimumRowHeight()) : defaultRowHeight();
    setDefaultRowHeight(defaultHeight);
    partnerWillReloadWithCount(resources.size(), true);

    VLEntryTables::RowLayout layout(*this, mutableRowInfos(),
        VLEntryTables::usageRowCapacity(resources, m_showAssignments), [this](qint64 row) { partnerDidProcessRow(row); });
    VLEntryTables::layoutUsageRows(layout, resources, m_showAssignments, work);
    layout.addEmptyRows(emptyRowCount, styles ? styles->styleWithName(VLResourceTypeWorkKey) : work, defaultHeight);
    VLTableView::reloadData();
    partnerDidReload();
}

void VLResourceUsageTableView::displayConfigDidChange()
{
    VLResourceTableView::displayConfigDidChange();
    const auto *usage = dynamic_cast<const VLUsageViewDisplayConfig *>(displayConfig());
    if (usage && usage->showAssignments() != m_showAssignments)
        reloadData();
}

qint64 VLResourceUsageTableView::rowIndexForEntry(const VLEntry *entry) const
{
    return resourceUsageRows(*this).rowIndexForEntry(entry);
}

bool VLResourceUsageTableView::shouldStartDraggingOfRowAtIndex(qint64 row) const
{
    return resourceAtRow(row) != nullptr;
}

bool VLResourceUsageTableView::shouldWriteToPasteboard(VLEntry *entry, qint64) const
{
    return dynamic_cast<VLResource *>(entry) != nullptr;
}

// ---- Row mapping ----

qint64 VLResourceUsageTableView::resourceRowIndexForResourceAtRow(qint64 row) const
{
    return resourceUsageRows(*this).ownerPlanRow(row);
}

qint64 VLResourceUsageTableView::nextResourceIndexForAssignmentAtRow(qint64 row) const
{
    return resourceUsageRows(*this).nextOwnerRow(row);
}

qint64 VLResourceUsageTableView::priorResourceIndexForAssignmentAtRow(qint64 row) const
{
    return resourceUsageRows(*this).priorOwnerRow(row);
}

qint64 VLResourceUsageTableView::nextResourceRowIndexForAssignmentAtRow(qint64 row) const
{
    return resourceUsageRows(*this).nextOwnerPlanRow(row);
}

qint64 VLResourceUsageTableView::priorResourceRowIndexForAssignmentAtRow(qint64 row) const
{
    return resourceUsageRows(*this).priorOwnerPlanRow(row);
}

qint64 VLResourceUsageTableView::tableRowForProjectRow(qint64 projectRow) const
{
    return resourceUsageRows(*this).tableRowForPlanRow(projectRow);
}

// ---- Selection ----

std::set<qint64> VLResourceUsageTableView::allSelectedEntries() const
{
    return resourceUsageRows(*this).allSelectedEntries();
}

std::set<qint64> VLResourceUsageTableView::selectedResourceIndexes() const
{
    return resourceUsageRows(*this).selectedOwnerRows();
}

std::set<qint64> VLResourceUsageTableView::selectedResourceRowIndexes() const
{
    return resourceUsageRows(*this).selectedOwnerPlanRows();
}

std::set<qint64> VLResourceUsageTableView::selectedResources() const
{
    return selectedResourceRowIndexes();
}

std::set<qint64> VLResourceUsageTableView::selectedAssignmentsIndexes() const
{
    return resourceUsageRows(*this).selectedAssignmentRows();
}

QList<VLAssignment *> VLResourceUsageTableView::selectedAssignmentsArray() const
{
    return resourceUsageRows(*this).selectedAssignments();
}

void VLResourceUsageTableView::updateSelectedEntries()
{
    m_selectedEntries = resourceUsageRows(*this).entriesOfOneKind(m_selectedRows, m_selectedCells);
}

// ---- Insertion and removal ----

bool VLResourceUsageTableView::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = project();
    if (!plan || count <= 0)
        return false;
    const qint64 resources = plan->visibleResources().size();
    if (count == 1 && row >= 0 && row < entryCount()) {
        const qint64 target = nextResourceRowIndexForAssignmentAtRow(row);
        return plan->createResources(1, VLResourceKind::Work, target < 0 ? resources : target);
    }
    return plan->createResources(quint64(count), VLResourceKind::Work, resources);
}

bool VLResourceUsageTableView::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    const VLEntryTables::UsageRows usage = resourceUsageRows(*this);
    std::set<qint64> resourceRows;
    for (const qint64 row : rows) {
        const qint64 projectRow = usage.ownerPlanRow(row);
        if (projectRow >= 0)
            resourceRows.insert(projectRow);
    }
    if (!resourceRows.empty()) {
        // The user may keep resources that have assignments.
        const qsizetype before = plan->resources().size();
        plan->removeResourcesAtRows(resourceRows);
        return plan->resources().size() < before;
    }
    for (const auto &[task, assignments] : usage.assignmentsByTask(rows))
        plan->removeAssignments(assignments, task);
    return false;
}

void VLResourceUsageTableView::doubleClickedRow(qint64 row)
{
    if (!inspectorHandler())
        return;
    if (resourceAtRow(row))
        inspectorHandler()(QStringLiteral("VLResource"));
    else if (assignmentAtRow(row))
        inspectorHandler()(QStringLiteral("VLAssignment"));
}

qint64 VLResourceUsageTableView::prepareInsertRow(bool below)
{
    if (!project())
        return -1;
    bool fillsGap = false;
    const qint64 projectRow = resourceUsageRows(*this).insertPlanRow(below, &fillsGap);
    if (fillsGap)
        fillEmptyResourcesUpTo(projectRow);
    return projectRow;
}

// ---- Commands ----

bool VLResourceUsageTableView::validateAction(const QString &action, int tag) const
{
    if (!project() || QApplication::activeModalWidget())
        return false;
    if (action == QLatin1String("scrollEntryIntoView"))
        return !isEditing() && selectedEntries().size() == 1 && partnerView();
    bool enabled = false;
    if (VLEntryTables::validateUsageCommand(*this, action, &enabled))
        return enabled && !isEditing();
    return VLResourceTableView::validateAction(action, tag);
}

bool VLResourceUsageTableView::performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers)
{
    if (!project())
        return false;
    if (action == QLatin1String("scrollEntryIntoView")) {
        if (validateAction(action, tag))
            partnerView()->scrollEntryAtRowIntoView(*selectedEntries().begin());
        return true;
    }
    bool enabled = false;
    if (VLEntryTables::validateUsageCommand(*this, action, &enabled)) {
        if (validateAction(action, tag))
            VLEntryTables::performUsageCommand(
                *this, action, true, selectedResourceRowIndexes(), selectedAssignmentsArray());
        return true;
    }
    return VLResourceTableView::performAction(action, tag, modifiers);
}
