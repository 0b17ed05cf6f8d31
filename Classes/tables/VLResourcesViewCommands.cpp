// The resource table's commands: its menus and mini toolbar, the enabling
// rules of each command and what it does to the plan.
#include "VLResourcesView.h"

#include "VLGridViewDisplayConfig.h"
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

bool resourceTableIsOneOf(const QString &action, const char *const *names, std::size_t count)
{
    return std::any_of(names, names + count, [&action](const char *name) { return action == QLatin1String(name); });
}

} // namespace

void VLResourcesView::buildMenus()
{
    const VLEntryTables::PerformAction perform = [this](const QString &action, int tag) {
        performAction(action, tag, QApplication::keyboardModifiers());
    };
    const VLEntryTables::ValidateAction validate
        = [this](const QString &action, int tag) { return validateAction(action, tag); };
    m_newItemMenu = new QMenu(this);
    VLEntryTables::fillMenu(m_newItemMenu, resourceTableNewItems, std::size(resourceTableNewItems), perform, validate);
    m_entryMenu = new QMenu(this);
    VLEntryTables::fillMenu(
        m_entryMenu, resourceTableEntryItems, std::size(resourceTableEntryItems), perform, validate);
}

void VLResourcesView::useUsageEntryMenu()
{
    // A fresh menu: the old one's opening handler goes with it. Called
    // before the toolbar's gear button takes the menu.
    delete m_entryMenu;
    m_entryMenu = VLEntryTables::commandMenu(
        this, resourceTableEntryItems, std::size(resourceTableEntryItems),
        [this](const QString &action, int tag) { performAction(action, tag, QApplication::keyboardModifiers()); },
        [this](const QString &action, int tag) { return validateAction(action, tag); }, true);
}

void VLResourcesView::setMiniToolbar(VLMiniToolbarView *toolbar)
{
    m_toolbar = toolbar;
}

VLMiniToolbarView *VLResourcesView::miniToolbarView() const
{
    return m_toolbar;
}

void VLResourcesView::fillToolbar(VLMiniToolbarView *toolbar)
{
    setMiniToolbar(toolbar);
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::New),
        VLEntryTables::text("VLNewItem", "New"), m_newItemMenu);
    VLMiniToolbarButton *find = toolbar->addButtonWithImage(
        VLEntryTableGlyphIcon(VLEntryTableGlyph::Search), VLEntryTables::text("VLFindText", "Find"), nullptr);
    find->setProperty("vlAction", QStringLiteral("performFindPanelAction"));
    find->setProperty("vlTag", 1);
    connect(find, &QAbstractButton::clicked, this, [this] { performAction(QStringLiteral("performFindPanelAction"), 1); });
    toolbar->addSeparator();
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::Gear),
        VLEntryTables::text("VLEntryActions", "Actions"), m_entryMenu);
}

bool VLResourcesView::validateSelector(const char *selector, QObject *sender) const
{
    return validateAction(QString::fromLatin1(selector), sender ? sender->property("vlTag").toInt() : 0);
}

bool VLResourcesView::validateAction(const QString &action, int tag) const
{
    // The tags choose between variants that are enabled alike.
    Q_UNUSED(tag);
    if (!project() || QApplication::activeModalWidget())
        return false;
    if (action == QLatin1String("cut"))
        return false;
    if (action == QLatin1String("copy"))
        return !selectedRows().empty() || !selectedCols().empty() || !selectedCells().empty();
    if (action == QLatin1String("paste"))
        return canPaste();
    if (isEditing())
        return false;
    // A command whose dialog is the window's needs the window to have it.
    if (resourceTableIsOneOf(action, resourceTableSheetCommands, std::size(resourceTableSheetCommands))
        && !canRunSheet(action))
        return false;
    const VLGridIndexSet &rows = selectedEntries();
    const qint64 count = qint64(rows.size());
    const VLResource *first = count ? resourceAtRow(*rows.begin()) : nullptr;
    const auto oneOrMany = [count](bool test) { return count > 1 || (count == 1 && test); };
    if (action == QLatin1String("deleteItem") || action == QLatin1String("editItem")
        || action == QLatin1String("clearFormats"))
        return count > 0;
    if (action == QLatin1String("editNotes"))
        return count == 1;
    if (action == QLatin1String("entryAssignImage"))
        return count == 1;
    if (action == QLatin1String("clearNotes"))
        return oneOrMany(first && !first->notes().isEmpty());
    if (action == QLatin1String("entryRemoveImage"))
        return oneOrMany(first && !first->image().isNull());
    if (action == QLatin1String("entrySaveImage"))
        return count ? first && !first->image().isNull()
                     : VLTableView::validateSelector(action.toLatin1().constData(), nullptr);
    if (action == QLatin1String("clearCellFormat"))
        return count > 0 || selectedCells().size() > 1 || VLEntryTables::selectedCellHasOwnStyle(*this);
    return VLTableView::validateSelector(action.toLatin1().constData(), nullptr);
}

bool VLResourcesView::performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    if (action == QLatin1String("copy")) {
        if (validateAction(action, tag))
            copy();
        return true;
    }
    if (action == QLatin1String("paste")) {
        paste(tag, modifiers);
        return true;
    }
    if (action == QLatin1String("cut"))
        return true;
    for (const ResourceTableNewCommand &command : resourceTableNewCommands) {
        if (action != QLatin1String(command.action))
            continue;
        if (validateAction(action, tag)) {
            const bool altAlone = action == QLatin1String("createItem") && modifiers == Qt::AltModifier;
            insertNewResource(command.kind, VLEntryTables::insertsBelow(tag, altAlone));
        }
        return true;
    }
    if (action == QLatin1String("sortEntries")) {
        if (validateAction(action, tag))
            sortByTag(tag);
        return true;
    }
    if (resourceTableIsOneOf(action, resourceTableSheetCommands, std::size(resourceTableSheetCommands))) {
        if (validateAction(action, tag) && m_sheetHandler)
            m_sheetHandler(action, tag);
        return true;
    }
    if (VLEntryTables::performCommonCommand(*this, action, tag, validateAction(action, tag)))
        return true;

    // The selected entries' rows: the usage tables' assignment rows too.
    if (action == QLatin1String("deleteItem")) {
        if (validateAction(action, tag) && !selectedEntries().empty())
            removeEntryAtRows(selectedEntries());
        return true;
    }
    const std::set<qint64> rows = selectedResources();
    VLPresentation &presentation = VLPresentation::of(*plan);
    struct RowCommand {
        const char *action;
        std::function<void()> run;
    };
    const RowCommand commands[] = {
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
            } },
    };
    for (const RowCommand &command : commands) {
        if (action != QLatin1String(command.action))
            continue;
        if (validateAction(action, tag) && (!rows.empty() || action == QLatin1String("clearCellFormat")))
            command.run();
        return true;
    }
    return false;
}

void VLResourcesView::insertNewResource(VLResourceKind kind, bool below)
{
    VLProject *plan = project();
    const qint64 row = prepareInsertRow(below);
    if (!plan || row < 0)
        return;
    if (!plan->createResources(1, kind, row))
        return;
    const qint64 tableRow = tableRowForProjectRow(row);
    if (tableRow >= 0 && tableRow < entryCount())
        startEditAtRow(tableRow);
}

void VLResourcesView::sortByTag(int tag)
{
    if (!VLEntryTables::sortByTag(*this, tag, resourceTableSortColumns, std::size(resourceTableSortColumns)))
        return;
    // The project has re-sorted its rows.
    reloadData();
}

void VLResourcesView::keyPressEvent(QKeyEvent *event)
{
    QString action;
    int tag = 0;
    if (!isEditing() && VLEntryTables::commandForKey(event, &action, &tag) && performAction(action, tag)) {
        event->accept();
        return;
    }
    VLTableView::keyPressEvent(event);
}
