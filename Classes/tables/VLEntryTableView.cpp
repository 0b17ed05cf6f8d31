// The entry tables' menus, commands and keys, and the rows new entries go
// to.
#include "VLEntryTableView.h"

#include "VLEntry.h"
#include "VLMiniToolbarView.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLTaskTableShared.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>

VLEntryTableView::VLEntryTableView(const CommandTable &commands, QWidget *parent)
    : VLTableView(parent)
    , m_commands(commands)
{
    // Commands go through the subclass's virtual handlers once it exists:
    // the menus only call them when they open or are chosen.
    const VLEntryTables::PerformAction perform = [this](const QString &action, int tag) {
        performAction(action, tag, QApplication::keyboardModifiers());
    };
    const VLEntryTables::ValidateAction validate
        = [this](const QString &action, int tag) { return validateAction(action, tag); };
    m_newItemMenu = VLEntryTables::commandMenu(this, commands.newItems, commands.newItemCount, perform, validate);
    m_entryMenu = VLEntryTables::commandMenu(this, commands.entryItems, commands.entryItemCount, perform, validate);
}

VLEntryTableView::~VLEntryTableView() = default;

void VLEntryTableView::useUsageEntryMenu()
{
    // A fresh menu: the old one's opening handler goes with it. Called
    // before the toolbar's gear button takes the menu.
    delete m_entryMenu;
    m_entryMenu = VLEntryTables::commandMenu(
        this, m_commands.entryItems, m_commands.entryItemCount,
        [this](const QString &action, int tag) { performAction(action, tag, QApplication::keyboardModifiers()); },
        [this](const QString &action, int tag) { return validateAction(action, tag); }, true);
}

void VLEntryTableView::setMiniToolbar(VLMiniToolbarView *toolbar)
{
    m_toolbar = toolbar;
}

VLMiniToolbarView *VLEntryTableView::miniToolbarView() const
{
    return m_toolbar;
}

bool VLEntryTableView::isSheetCommand(const QString &action) const
{
    return std::any_of(m_commands.sheetCommands, m_commands.sheetCommands + m_commands.sheetCommandCount,
        [&action](const char *name) { return action == QLatin1String(name); });
}

bool VLEntryTableView::validateSelector(const char *selector, QObject *sender) const
{
    return validateAction(QString::fromLatin1(selector), sender ? sender->property("vlTag").toInt() : 0);
}

bool VLEntryTableView::validateAction(const QString &action, int tag) const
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
    if (action == QLatin1String("performFindPanelAction") || action == QLatin1String("performTextFinderAction"))
        return true;
    if (isEditing())
        return false;
    // A command whose dialog is the window's needs the window.
    if (isSheetCommand(action) && !canRunSheet(action))
        return false;
    if (const std::optional<bool> own = validateOwnAction(action))
        return *own;

    const VLGridIndexSet &rows = selectedEntries();
    const qint64 count = qint64(rows.size());
    const VLEntry *first = count ? ownEntryAtRow(*rows.begin()) : nullptr;
    const auto oneOrMany = [count](bool test) { return count > 1 || (count == 1 && test); };
    if (action == QLatin1String("deleteItem") || action == QLatin1String("editItem")
        || action == QLatin1String("clearFormats"))
        return count > 0;
    if (action == QLatin1String("editNotes") || action == QLatin1String("entryAssignImage"))
        return count == 1;
    if (action == QLatin1String("clearNotes"))
        return oneOrMany(first && !first->notes().isEmpty());
    if (action == QLatin1String("entryRemoveImage"))
        return oneOrMany(first && !first->image().isNull());
    if (action == QLatin1String("entrySaveImage"))
        return count ? first && !first->image().isNull() : VLTableView::validateSelector("entrySaveImage", nullptr);
    if (action == QLatin1String("clearCellFormat"))
        return count > 0 || selectedCells().size() > 1 || VLEntryTables::selectedCellHasOwnStyle(*this);
    return VLTableView::validateSelector(action.toLatin1().constData(), nullptr);
}

bool VLEntryTableView::performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers)
{
    if (!project())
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
    if (isInsertCommand(action)) {
        // A command sent while disabled changes nothing.
        if (validateAction(action, tag)) {
            const bool altAlone = action == QLatin1String("createItem") && modifiers == Qt::AltModifier;
            insertNewEntry(action, VLEntryTables::insertsBelow(tag, altAlone));
        }
        return true;
    }
    if (action == QLatin1String("sortEntries")) {
        if (validateAction(action, tag))
            sortByTag(tag);
        return true;
    }
    if (isSheetCommand(action)) {
        if (validateAction(action, tag))
            runSheetCommand(action, tag);
        return true;
    }
    // The selected entries' rows: the usage tables' assignment rows too.
    if (action == QLatin1String("deleteItem")) {
        if (validateAction(action, tag) && !selectedEntries().empty())
            removeEntryAtRows(selectedEntries());
        return true;
    }
    if (performOwnAction(action, tag))
        return true;
    return VLEntryTables::performCommonCommand(*this, action, tag, validateAction(action, tag));
}

bool VLEntryTableView::runRowCommand(
    const QString &action, int tag, std::initializer_list<RowCommand> commands, bool haveRows)
{
    for (const RowCommand &command : commands) {
        if (action != QLatin1String(command.action))
            continue;
        // A command sent while disabled changes nothing.
        if (validateAction(action, tag) && (haveRows || !command.needsRows))
            command.run();
        return true;
    }
    return false;
}

void VLEntryTableView::runSheetCommand(const QString &action, int tag)
{
    if (m_sheetHandler)
        m_sheetHandler(action, tag);
}

void VLEntryTableView::sortByTag(int tag)
{
    if (!VLEntryTables::sortByTag(*this, tag, m_commands.sortColumns, m_commands.sortColumnCount))
        return;
    // The project has re-sorted its rows.
    reloadData();
}

void VLEntryTableView::keyPressEvent(QKeyEvent *event)
{
    QString action;
    int tag = 0;
    if (!isEditing() && VLEntryTables::commandForKey(event, &action, &tag) && performAction(action, tag)) {
        event->accept();
        return;
    }
    VLTableView::keyPressEvent(event);
}

void VLEntryTableView::doubleClickedRow(qint64 row)
{
    if (ownEntryAtRow(row) && m_inspectorHandler)
        m_inspectorHandler(inspectorEntryType());
}

// ---- The rows new entries go to ----

void VLEntryTableView::fillEmptyEntriesUpTo(qint64 projectRow)
{
    const qint64 entries = project() ? visibleEntryCount() : 0;
    // Added at the first empty row: the end of the plan's entries.
    if (project() && projectRow > entries)
        addEntries(projectRow - entries, entryCount());
}

qint64 VLEntryTableView::prepareInsertRow(bool below)
{
    if (!project())
        return -1;
    qint64 row = VLEntryTables::insertRow(*this, below);
    if (refusesEntriesAtRow(row))
        ++row;
    // The gap up to the row is filled at the end of the entries, where the
    // project can put them.
    fillEmptyEntriesUpTo(row);
    return row;
}

void VLEntryTableView::editNewEntryAt(qint64 planRow)
{
    // The project's notification has reloaded the rows; the new entry is
    // edited in its first editable cell.
    const qint64 tableRow = tableRowForProjectRow(planRow);
    if (tableRow >= 0 && tableRow < entryCount())
        startEditAtRow(tableRow);
}
