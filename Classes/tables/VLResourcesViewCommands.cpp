// The resource table's commands: its menus and mini toolbar, the enabling
// rules of each command and what it does to the plan.
#include "VLResourcesView.h"

#include "VLGridViewDisplayConfig.h"
#include "VLImportExportOptions.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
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

const MenuItem resourceTableNewItems[] = {
    { "AddWorkResource", "Add Work Resource", "createNewWorkResource", 0, false },
    { "AddWorkResourceBelow", "Add Work Resource Below", "createNewWorkResource", 1, true },
    { "AddMaterialResource", "Add Material Resource", "createNewMaterialResource", 0, false },
    { "AddMaterialResourceBelow", "Add Material Resource Below", "createNewMaterialResource", 1, true },
    { "AddCostResource", "Add Cost Resource", "createNewCostResource", 0, false },
    { "AddCostResourceBelow", "Add Cost Resource Below", "createNewCostResource", 1, true },
};

const MenuItem resourceTableSortItems[] = {
    { "SortResourceId", "by ID", "sortEntries", 1, false },
    { "SortResourceName", "by Name", "sortEntries", 2, false },
    { "SortResourceCost", "by Cost", "sortEntries", 3, false },
    { nullptr, nullptr, nullptr },
    { "SortBy", "Sort by…", "showSortSheet", 0, false },
};

const MenuItem resourceTableEntryItems[] = {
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
    { "ClearTimephasedData", "Clear Timephased Data", "entryRemoveTimephasedData", 0, false, nullptr, 0, VLEntryTables::MenuShown::UsageOnly },
    { nullptr, nullptr, nullptr, 0, false, nullptr, 0, VLEntryTables::MenuShown::UsageOnly },
    { "ScrollEntryIntoView", "Scroll to Resource", "scrollEntryIntoView", 0, false, nullptr, 0, VLEntryTables::MenuShown::UsageOnly },
    { nullptr, nullptr, nullptr, 0, false, nullptr, 0, VLEntryTables::MenuShown::UsageOnly },
    { "FitRowHeights", "Fit Row Heights", "fitHeightsOfSelectedRows", 0, false },
    { "FitAllRowHeights", "Fit All Row Heights", "fitHeightsOfAllRows", 0, false },
    { nullptr, nullptr, nullptr },
    { "ClearCellFormat", "Clear Cell Format", "clearCellFormat", 0, false },
    { "ClearFormats", "Clear Formats", "clearFormats", 0, false },
    { nullptr, nullptr, nullptr },
    { "Sort", "Sort", nullptr, 0, false, resourceTableSortItems, std::size(resourceTableSortItems) },
};

const char *const resourceTableSheetCommands[] = { "editItem", "editNotes", "showSortSheet" };
const char *const resourceTableSortColumns[] = { "VLResourceId", "VLResourceName", "VLResourceCost" };

struct ResourceTableNewCommand {
    const char *action;
    VLResourceKind kind;
};
const ResourceTableNewCommand resourceTableNewCommands[] = {
    { "createNewWorkResource", VLResourceKind::Work },
    { "createNewMaterialResource", VLResourceKind::Material },
    { "createNewCostResource", VLResourceKind::Cost },
    { "createItem", VLResourceKind::Work },
};

} // namespace

const VLEntryTableView::CommandTable &VLResourcesView::commandTable()
{
    static const CommandTable table = { resourceTableNewItems, std::size(resourceTableNewItems),
        resourceTableEntryItems, std::size(resourceTableEntryItems), resourceTableSheetCommands,
        std::size(resourceTableSheetCommands), resourceTableSortColumns, std::size(resourceTableSortColumns),
        int(VLImportExportOptions::EntryResources) };
    return table;
}

void VLResourcesView::fillToolbar(VLMiniToolbarView *toolbar)
{
    setMiniToolbar(toolbar);
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::New),
        VLEntryTables::text("VLNewItem", "New"), newItemMenu());
    VLMiniToolbarButton *find = toolbar->addButtonWithImage(
        VLEntryTableGlyphIcon(VLEntryTableGlyph::Search), VLEntryTables::text("VLFindText", "Find"), nullptr);
    find->setProperty("vlAction", QStringLiteral("performFindPanelAction"));
    find->setProperty("vlTag", 1);
    connect(find, &QAbstractButton::clicked, this, [this] { performAction(QStringLiteral("performFindPanelAction"), 1); });
    toolbar->addSeparator();
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::Gear),
        VLEntryTables::text("VLEntryActions", "Actions"), entryMenu());
}

bool VLResourcesView::isInsertCommand(const QString &action) const
{
    return std::any_of(std::begin(resourceTableNewCommands), std::end(resourceTableNewCommands),
        [&action](const ResourceTableNewCommand &command) { return action == QLatin1String(command.action); });
}

bool VLResourcesView::performOwnAction(const QString &action, int tag)
{
    VLProject *plan = project();
    const std::set<qint64> rows = selectedResources();
    VLPresentation &presentation = VLPresentation::of(*plan);
    return runRowCommand(action, tag, {
        { "clearNotes", [&] { presentation.clearNotesOfResourcesAtRows(rows); } },
        { "clearFormats", [&] { presentation.clearFormatsOfResourcesAtRows(rows); } },
        { "entryAssignImage", [&] { presentation.addImageToResourcesAtRows(rows); } },
        { "entryRemoveImage", [&] { presentation.removeImageFromResourcesAtRows(rows); } },
        { "entrySaveImage", [&] { presentation.saveImageOfResourcesAtRows(rows); } },
        { "clearCellFormat",
            [&] {
                if (rows.empty())
                    clearCellStyles();
                else
                    presentation.clearCellStylesOfResourcesAtRows(rows);
            },
            false },
    }, !rows.empty());
}

void VLResourcesView::insertNewEntry(const QString &action, bool below)
{
    VLProject *plan = project();
    const auto command = std::find_if(std::begin(resourceTableNewCommands), std::end(resourceTableNewCommands),
        [&action](const ResourceTableNewCommand &item) { return action == QLatin1String(item.action); });
    const qint64 row = prepareInsertRow(below);
    if (!plan || row < 0 || command == std::end(resourceTableNewCommands))
        return;
    if (plan->createResources(1, command->kind, row))
        editNewEntryAt(row);
}
