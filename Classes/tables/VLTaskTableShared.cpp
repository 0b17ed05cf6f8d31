#include "VLTaskTableShared.h"

#include "VLArchiveClassRegistry.h"
#include "VLAssignment.h"
#include "VLBarStyle.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnPasteboardData.h"
#include "VLCopiedEntries.h"
#include "VLEntry.h"
#include "VLEntryPasteboardData.h"
#include "VLEntryStyleEnvironment.h"
#include "VLException.h"
#include "VLGridView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLPresentation.h"
#include "VLProjectStyleEnvironment.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLRowInfo.h"
#include "VLSmallSystemFont.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLStringExtensions.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTextGridCell.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"

#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QDropEvent>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace VLEntryTables {

const MenuItem taskLinkItems[4] = {
    { "VLFinishToStart", "Finish-to-Start", "tasksFSLink", 0, false },
    { "VLFinishToFinish", "Finish-to-Finish", "tasksFFLink", 0, false },
    { "VLStartToFinish", "Start-to-Finish", "tasksSFLink", 0, false },
    { "VLStartToStart", "Start-to-Start", "tasksSSLink", 0, false },
};

const MenuItem taskMoveForwardItems[4] = {
    { "MoveTaskForwardOneDay", "One Day", "tasksMoveForwardOneDay", 0, false },
    { "MoveTaskForwardOneWeek", "One Week", "tasksMoveForwardOneWeek", 0, false },
    { "MoveTaskForwardFourWeeks", "Four Weeks", "tasksMoveForwardFourWeek", 0, false },
    { "MoveTaskForwardCustom", "Custom…", "tasksMoveForwardCustom", 0, false },
};

const MenuItem taskMoveBackItems[4] = {
    { "MoveTaskBackOneDay", "One Day", "tasksMoveBackOneDay", 0, false },
    { "MoveTaskBackOneWeek", "One Week", "tasksMoveBackOneWeek", 0, false },
    { "MoveTaskBackFourWeeks", "Four Weeks", "tasksMoveBackFourWeek", 0, false },
    { "MoveTaskBackCustom", "Custom…", "tasksMoveBackCustom", 0, false },
};

QString text(const char *key, const char *fallback)
{
    return VLLocalizedString(stringTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

namespace {

// Shows the alternates of a menu instead of the items above them while Alt is
// held, and the plain items again when it is let go.
class EntryTableMenuAlternates : public QObject
{
public:
    explicit EntryTableMenuAlternates(QMenu *menu)
        : QObject(menu)
        , m_menu(menu)
    {
        menu->installEventFilter(this);
        QObject::connect(menu, &QMenu::aboutToShow, this,
            [this] { show(QApplication::queryKeyboardModifiers() == Qt::AltModifier); });
    }

    void show(bool alternates)
    {
        const QList<QAction *> actions = m_menu->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction *action = actions.at(i);
            const bool isAlternate = action->property("VLAlternate").toBool();
            const bool hasAlternate = i + 1 < actions.size() && actions.at(i + 1)->property("VLAlternate").toBool();
            if (isAlternate)
                action->setVisible(alternates);
            else if (hasAlternate)
                action->setVisible(!alternates);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Alt)
                show(event->type() == QEvent::KeyPress);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMenu *m_menu;
};

} // namespace

QMenu *commandMenu(QWidget *owner, const MenuItem *items, std::size_t count, const PerformAction &perform,
    const ValidateAction &validate, bool usage)
{
    auto *menu = new QMenu(owner);
    fillMenu(menu, items, count, perform, validate, usage);
    return menu;
}

void fillMenu(QMenu *menu, const MenuItem *items, std::size_t count, const PerformAction &perform,
    const ValidateAction &validate, bool usage)
{
    menu->setFont(VLSmallSystemFont());
    bool hasAlternates = false;
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItem &item = items[i];
        if (item.shown == (usage ? MenuShown::SheetOnly : MenuShown::UsageOnly))
            continue;
        if (!item.key) {
            menu->addSeparator();
            continue;
        }
        if (item.submenu) {
            QMenu *submenu = menu->addMenu(text(item.key, item.fallback));
            fillMenu(submenu, item.submenu, item.submenuCount, perform, validate, usage);
            continue;
        }
        QAction *action = menu->addAction(text(item.key, item.fallback));
        const QString name = item.action ? QString::fromLatin1(item.action) : QString();
        const int tag = item.tag;
        action->setProperty("VLAction", name);
        action->setProperty("VLTag", tag);
        action->setProperty("VLAlternate", item.alternate);
        hasAlternates = hasAlternates || item.alternate;
        if (!name.isEmpty())
            QObject::connect(action, &QAction::triggered, menu, [perform, name, tag] { perform(name, tag); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, validate] {
        for (QAction *action : menu->actions()) {
            const QString name = action->property("VLAction").toString();
            if (!name.isEmpty())
                action->setEnabled(validate(name, action->property("VLTag").toInt()));
        }
    });
    if (hasAlternates)
        (new EntryTableMenuAlternates(menu))->show(false);
}

bool commandForKey(const QKeyEvent *event, QString *action, int *tag)
{
    struct KeyCommand {
        QKeySequence keys;
        const char *action;
        int tag;
    };
    const KeyCommand commands[] = {
        { QKeySequence::Copy, "copy", 0 },
        { QKeySequence::Paste, "paste", 0 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), "paste", 1 },
        { QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Right), "tasksIndent", 0 },
        { QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Left), "tasksOutdent", 0 },
        { QKeySequence(Qt::CTRL | Qt::Key_F2), "tasksLink", 0 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), "tasksUnlink", 0 },
    };
    const QKeySequence pressed(event->keyCombination());
    for (const KeyCommand &command : commands) {
        if (pressed == command.keys || (command.keys == QKeySequence(QKeySequence::Copy) && event->matches(QKeySequence::Copy))
            || (command.keys == QKeySequence(QKeySequence::Paste) && event->matches(QKeySequence::Paste))) {
            *action = QString::fromLatin1(command.action);
            *tag = command.tag;
            return true;
        }
    }
    return false;
}

qint64 insertRow(const VLGridView &grid, bool below)
{
    qint64 row = grid.entryCount();
    bool fromSelection = false;
    if (!grid.selectedEntries().empty()) {
        row = *grid.selectedEntries().rbegin();
        fromSelection = true;
    } else if (!grid.selectedCells().empty()) {
        qint64 cellRow = 0;
        qint64 column = 0;
        if (grid.getRowColumnForCellIndex(&cellRow, &column, *grid.selectedCells().begin())) {
            row = cellRow;
            fromSelection = true;
        }
    }
    if (below && fromSelection)
        ++row;
    return row;
}

bool insertsBelow(int tag, bool altAlone)
{
    return tag == 1 || altAlone;
}

qint64 pasteStartRow(const VLGridView &grid)
{
    if (!grid.selectedEntries().empty())
        return *grid.selectedEntries().begin();
    if (!grid.selectedCells().empty()) {
        qint64 row = 0;
        qint64 column = 0;
        if (grid.getRowColumnForCellIndex(&row, &column, *grid.selectedCells().begin()))
            return row;
    }
    return -1;
}

QVariantList pasteFieldMappings(const VLGridView &grid, const QString &text)
{
    qsizetype scan = 0;
    const QString first = getNextCSVLineWithScanPos(text, scan, QString(), QStringLiteral("\t"));
    const qsizetype fields = first.isNull() ? 0 : first.count(QLatin1Char('\t')) + 1;
    qint64 from = 0;
    if (grid.selectedEntries().empty() && !grid.selectedCells().empty()) {
        qint64 row = 0;
        if (!grid.getRowColumnForCellIndex(&row, &from, *grid.selectedCells().begin()))
            from = 0;
    }
    QVariantList mappings;
    const auto &cells = grid.dataCells();
    for (qint64 column = std::max<qint64>(from, 0); column < qint64(cells.size()) && mappings.size() < fields; ++column) {
        const auto &cell = cells[size_t(column)];
        mappings.append(cell ? VLGridView::columnNameForCopyAndPaste(cell->identifier()) : QString());
    }
    return mappings;
}

std::set<qint64> rowsOfSelection(const VLGridView &grid)
{
    if (!grid.selectedEntries().empty())
        return { grid.selectedEntries().begin(), grid.selectedEntries().end() };
    std::set<qint64> rows;
    for (const qint64 cell : grid.selectedCells()) {
        qint64 row = 0;
        qint64 column = 0;
        if (grid.getRowColumnForCellIndex(&row, &column, cell))
            rows.insert(row);
    }
    return rows;
}

bool performCommonCommand(VLTableView &table, const QString &action, int tag, bool enabled)
{
    if (action == QLatin1String("fitHeightsOfSelectedRows") || action == QLatin1String("fitHeightsOfAllRows")) {
        if (enabled) {
            if (action == QLatin1String("fitHeightsOfAllRows"))
                table.fitHeightsOfAllRows();
            else
                table.fitHeightsOfSelectedRows();
        }
        return true;
    }
    if (action == QLatin1String("performFindPanelAction") || action == QLatin1String("performTextFinderAction")) {
        table.performTextFinderAction(tag == 0 ? 1 : tag);
        return true;
    }
    return false;
}

bool sortByTag(VLGridView &grid, int tag, const char *const *columns, std::size_t count)
{
    if (tag == 0)
        tag = 1;
    if (tag < 1 || std::size_t(tag) > count || !grid.displayConfig())
        return false;
    grid.displayConfig()->setOrderByColumnNames({ QStringLiteral("%1|asc").arg(QLatin1String(columns[tag - 1])) });
    return true;
}

bool selectedCellHasOwnStyle(const VLGridView &grid)
{
    if (grid.selectedCells().size() != 1)
        return false;
    qint64 row = 0;
    qint64 column = 0;
    if (!grid.getRowColumnForCellIndex(&row, &column, *grid.selectedCells().begin()))
        return false;
    const VLEntry *entry = grid.entryAtIndex(row);
    const VLTextGridCell *cell = grid.dataCellAtIndex(column);
    const QString viewName = grid.displayConfig() ? grid.displayConfig()->name() : QString();
    return entry && cell && entry->cellStyleForColumn(cell->identifier(), grid.currentTableName(), viewName) != nullptr;
}

// ---- UsageRows ----

namespace {

const QList<std::shared_ptr<VLAssignment>> &usageAssignmentsOf(const VLEntry *entry)
{
    static const QList<std::shared_ptr<VLAssignment>> none;
    if (const auto *task = dynamic_cast<const VLTask *>(entry))
        return task->assignments();
    if (const auto *resource = dynamic_cast<const VLResource *>(entry))
        return resource->assignments();
    return none;
}

} // namespace

UsageRows::UsageRows(const VLGridView &grid, Owner owner)
    : m_grid(grid)
    , m_owner(owner)
{
}

bool UsageRows::isOwnerRow(qint64 row) const
{
    const VLEntry *entry = m_grid.entryAtIndex(row);
    if (!entry)
        return false;
    return m_owner == Owner::Task ? dynamic_cast<const VLTask *>(entry) != nullptr
                                  : dynamic_cast<const VLResource *>(entry) != nullptr;
}

VLAssignment *UsageRows::assignmentAtRow(qint64 row) const
{
    return dynamic_cast<VLAssignment *>(m_grid.entryAtIndex(row));
}

qint64 UsageRows::ownerCount() const
{
    const VLProject *plan = m_grid.project();
    if (!plan)
        return 0;
    return m_owner == Owner::Task ? plan->visibleTasks().size() : plan->visibleResources().size();
}

qint64 UsageRows::ownerPlanRow(qint64 row) const
{
    const VLProject *plan = m_grid.project();
    if (!plan || row < 0 || row >= m_grid.entryCount() || !isOwnerRow(row))
        return -1;
    const VLEntry *entry = m_grid.entryAtIndex(row);
    const qint64 found = m_owner == Owner::Task ? plan->outline().rowForTask(static_cast<const VLTask *>(entry))
                                                : plan->resourceList().rowForResource(static_cast<const VLResource *>(entry));
    return found >= 0 && found < ownerCount() ? found : -1;
}

qint64 UsageRows::nextOwnerRow(qint64 row) const
{
    const qint64 entries = m_grid.entryCount();
    if (row < 0)
        return -1;
    if (row >= entries)
        return row;
    for (qint64 at = row; at < entries; ++at) {
        if (isOwnerRow(at))
            return at;
    }
    return entries;
}

qint64 UsageRows::priorOwnerRow(qint64 row) const
{
    if (row < 0)
        return -1;
    if (row >= m_grid.entryCount())
        return row;
    for (qint64 at = row; at >= 0; --at) {
        if (isOwnerRow(at))
            return at;
    }
    // Row 0 holds an owner whenever there are entries.
    return 0;
}

qint64 UsageRows::planRowPastEntries(qint64 row) const
{
    return ownerCount() + (row - m_grid.entryCount());
}

qint64 UsageRows::nextOwnerPlanRow(qint64 row) const
{
    if (row < 0)
        return -1;
    if (row >= m_grid.entryCount())
        return planRowPastEntries(row);
    const qint64 ownerRow = nextOwnerRow(row);
    return ownerRow >= m_grid.entryCount() ? ownerCount() : ownerPlanRow(ownerRow);
}

qint64 UsageRows::priorOwnerPlanRow(qint64 row) const
{
    if (row < 0)
        return -1;
    if (row >= m_grid.entryCount())
        return planRowPastEntries(row);
    const qint64 found = ownerPlanRow(priorOwnerRow(row));
    return found < 0 ? 0 : found;
}

qint64 UsageRows::tableRowForPlanRow(qint64 planRow) const
{
    const VLProject *plan = m_grid.project();
    if (!plan || planRow < 0)
        return -1;
    const qint64 owners = ownerCount();
    if (planRow >= owners) {
        // By offset past the entries; the plan's not-found value is no row.
        const qint64 past = planRow - owners;
        return past < m_grid.rowCount() - m_grid.entryCount() ? m_grid.entryCount() + past : -1;
    }
    const VLEntry *entry = m_owner == Owner::Task ? static_cast<const VLEntry *>(plan->visibleTasks().at(planRow).get())
                                                  : plan->visibleResources().at(planRow).get();
    return rowIndexForEntry(entry);
}

qint64 UsageRows::rowIndexForEntry(const VLEntry *entry) const
{
    if (!entry)
        return -1;
    for (qint64 row = 0; row < m_grid.rowCount(); ++row) {
        const VLEntry *listed = m_grid.entryAtIndex(row);
        if (!listed)
            return -1;
        if (listed == entry)
            return row;
    }
    return -1;
}

std::set<qint64> UsageRows::allSelectedEntries() const
{
    if (!m_grid.selectedRows().empty())
        return { m_grid.selectedRows().begin(), m_grid.selectedRows().end() };
    std::set<qint64> rows;
    for (const qint64 cell : m_grid.selectedCells()) {
        qint64 row = 0;
        qint64 column = 0;
        if (m_grid.getRowColumnForCellIndex(&row, &column, cell) && m_grid.entryAtIndex(row))
            rows.insert(row);
    }
    return rows;
}

std::set<qint64> UsageRows::selectedOwnerRows() const
{
    std::set<qint64> rows;
    for (const qint64 row : allSelectedEntries()) {
        if (isOwnerRow(row))
            rows.insert(row);
    }
    return rows;
}

std::set<qint64> UsageRows::selectedOwnerPlanRows() const
{
    std::set<qint64> rows;
    for (const qint64 row : selectedOwnerRows()) {
        const qint64 planRow = ownerPlanRow(row);
        if (planRow >= 0)
            rows.insert(planRow);
    }
    return rows;
}

std::set<qint64> UsageRows::selectedAssignmentRows() const
{
    std::set<qint64> rows;
    for (const qint64 row : allSelectedEntries()) {
        if (assignmentAtRow(row))
            rows.insert(row);
    }
    return rows;
}

QList<VLAssignment *> UsageRows::selectedAssignments() const
{
    QList<VLAssignment *> assignments;
    for (const qint64 row : selectedAssignmentRows())
        assignments.append(assignmentAtRow(row));
    return assignments;
}

std::set<qint64> UsageRows::entriesOfOneKind(
    const std::set<qint64> &selectedRows, const std::set<qint64> &selectedCells) const
{
    std::set<qint64> rows = selectedRows;
    if (rows.empty()) {
        for (const qint64 cell : selectedCells) {
            qint64 row = 0;
            qint64 column = 0;
            if (m_grid.getRowColumnForCellIndex(&row, &column, cell))
                rows.insert(row);
        }
    }
    std::set<qint64> entries;
    if (rows.empty())
        return entries;
    // Commands then act on owners or on assignments, never on a mixture.
    const bool assignments = assignmentAtRow(*rows.begin()) != nullptr;
    for (const qint64 row : rows) {
        if (assignments ? assignmentAtRow(row) != nullptr : isOwnerRow(row))
            entries.insert(row);
    }
    return entries;
}

qint64 UsageRows::insertPlanRow(bool below, bool *fillsGap) const
{
    *fillsGap = false;
    const VLGridIndexSet &entries = m_grid.selectedEntries();
    qint64 anchor = -1;
    if (!entries.empty()) {
        anchor = below ? nextOwnerRow(*entries.rbegin()) : priorOwnerRow(*entries.begin());
    } else if (!m_grid.selectedCells().empty()) {
        qint64 column = 0;
        if (!m_grid.getRowColumnForCellIndex(&anchor, &column, *m_grid.selectedCells().begin())
            || anchor < m_grid.entryCount())
            anchor = -1;
    }
    if (anchor >= m_grid.entryCount()) {
        *fillsGap = true;
        return planRowPastEntries(anchor);
    }
    const qint64 planRow = anchor >= 0 ? ownerPlanRow(anchor) : -1;
    return planRow < 0 ? ownerCount() : planRow;
}

QList<std::pair<VLTask *, QList<std::shared_ptr<VLAssignment>>>> UsageRows::assignmentsByTask(
    const std::set<qint64> &rows) const
{
    QList<std::pair<VLTask *, QList<std::shared_ptr<VLAssignment>>>> groups;
    for (const qint64 row : rows) {
        VLAssignment *assignment = assignmentAtRow(row);
        VLTask *task = assignment ? assignment->task() : nullptr;
        if (!task)
            continue;
        const auto owned = std::find_if(task->assignments().begin(), task->assignments().end(),
            [assignment](const std::shared_ptr<VLAssignment> &item) { return item.get() == assignment; });
        if (owned == task->assignments().end())
            continue;
        auto group = std::find_if(
            groups.begin(), groups.end(), [task](const auto &entry) { return entry.first == task; });
        if (group == groups.end()) {
            groups.append(std::make_pair(task, QList<std::shared_ptr<VLAssignment>>()));
            group = std::prev(groups.end());
        }
        group->second.append(*owned);
    }
    return groups;
}

void layoutUsageRows(RowLayout &layout, const QList<VLEntry *> &owners, bool withAssignments,
    const std::shared_ptr<VLStyle> &fallbackStyle)
{
    for (VLEntry *owner : owners) {
        layout.addEntryRow(owner, fallbackStyle);
        if (!withAssignments)
            continue;
        for (const std::shared_ptr<VLAssignment> &assignment : usageAssignmentsOf(owner))
            layout.addEntryRow(assignment.get(), fallbackStyle);
    }
}

qint64 usageRowCapacity(const QList<VLEntry *> &owners, bool withAssignments)
{
    qint64 capacity = owners.size() + VLGridView::emptyRowCount;
    if (withAssignments) {
        for (const VLEntry *owner : owners)
            capacity += usageAssignmentsOf(owner).size();
    }
    return capacity;
}

namespace {

// The task whose timephased values an entry's are: the task itself, or the
// assignment's task; none for a resource.
const VLTask *usageTaskOf(const VLEntry *entry)
{
    if (const auto *task = dynamic_cast<const VLTask *>(entry))
        return task;
    if (const auto *assignment = dynamic_cast<const VLAssignment *>(entry))
        return assignment->task();
    return nullptr;
}

// Timephased values are kept for the entries a summary task does not add
// up.
bool usageKeepsValuesOf(const VLEntry *entry)
{
    const VLTask *task = usageTaskOf(entry);
    return entry && (!task || !task->summary());
}

} // namespace

bool validateUsageCommand(const VLGridView &grid, const QString &action, bool *enabled)
{
    const VLGridIndexSet &rows = grid.selectedEntries();
    const qint64 count = qint64(rows.size());
    const VLEntry *first = count ? grid.entryAtIndex(*rows.begin()) : nullptr;
    const auto oneOrMany = [count](bool test) { return count > 1 || (count == 1 && test); };
    if (action == QLatin1String("entryRemoveTimephasedData"))
        *enabled = oneOrMany(usageKeepsValuesOf(first));
    else if (action == QLatin1String("clearFormats"))
        *enabled = count > 0;
    else if (action == QLatin1String("entryAssignImage"))
        *enabled = count == 1;
    else if (action == QLatin1String("clearNotes"))
        *enabled = oneOrMany(first && !first->notes().isEmpty());
    else if (action == QLatin1String("entryRemoveImage"))
        *enabled = oneOrMany(first && !first->image().isNull());
    else if (action == QLatin1String("entrySaveImage"))
        *enabled = count > 0 && first && !first->image().isNull();
    else if (action == QLatin1String("clearCellFormat"))
        *enabled = count > 0 || grid.selectedCells().size() > 1 || selectedCellHasOwnStyle(grid);
    else
        return false;
    return true;
}

bool performUsageCommand(VLGridView &grid, const QString &action, bool resources, const std::set<qint64> &projectRows,
    const QList<VLAssignment *> &assignments)
{
    VLProject *plan = grid.project();
    if (!plan)
        return false;
    if (action == QLatin1String("clearCellFormat") && grid.selectedRows().empty()) {
        // Selected cells lose their own styles; selected rows all of theirs
        // in this table (below).
        grid.clearCellStyles();
        return true;
    }
    if (action == QLatin1String("entryRemoveTimephasedData")) {
        for (const qint64 row : grid.selectedEntries()) {
            VLEntry *entry = grid.entryAtIndex(row);
            if (!usageKeepsValuesOf(entry))
                continue;
            if (auto *task = dynamic_cast<VLTask *>(entry))
                task->removeAllUsageDetailValues(VLChange::RegisterUndo);
            else if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
                assignment->removeAllUsageDetailValues(VLChange::RegisterUndo);
            else if (auto *resource = dynamic_cast<VLResource *>(entry)) {
                // A resource's values are those of its assignments.
                for (const auto &assignment : resource->assignments())
                    assignment->removeAllUsageDetailValues(VLChange::RegisterUndo);
            }
        }
        plan->recalcProjectWithRootTask(nullptr, false);
        grid.reloadData();
        return true;
    }
    VLPresentation &presentation = VLPresentation::of(*plan);
    struct UsageCommand {
        const char *action;
        void (VLPresentation::*tasks)(const std::set<qint64> &);
        void (VLPresentation::*resources)(const std::set<qint64> &);
        void (VLPresentation::*assignments)(const QList<VLAssignment *> &);
        const QString *notification;
    };
    static const UsageCommand commands[] = {
        { "clearFormats", &VLPresentation::clearFormatsOfTasksAtRows, &VLPresentation::clearFormatsOfResourcesAtRows,
            &VLPresentation::clearFormatsOfAssignments, &VLEntryStyleDidChangeNotification },
        { "clearCellFormat", &VLPresentation::clearCellStylesOfTasksAtRows,
            &VLPresentation::clearCellStylesOfResourcesAtRows, &VLPresentation::clearCellStylesOfAssignments,
            &VLEntryStyleDidChangeNotification },
        { "clearNotes", &VLPresentation::clearNotesOfTasksAtRows, &VLPresentation::clearNotesOfResourcesAtRows,
            &VLPresentation::clearNotesOfAssignments, &VLAssignmentDidChangeNotification },
        { "entryAssignImage", &VLPresentation::addImageToTasksAtRows, &VLPresentation::addImageToResourcesAtRows,
            &VLPresentation::addImageToAssignments, &VLAssignmentDidChangeNotification },
        { "entryRemoveImage", &VLPresentation::removeImageFromTasksAtRows,
            &VLPresentation::removeImageFromResourcesAtRows, &VLPresentation::removeImageFromAssignments,
            &VLAssignmentDidChangeNotification },
        { "entrySaveImage", &VLPresentation::saveImageOfTasksAtRows, &VLPresentation::saveImageOfResourcesAtRows,
            &VLPresentation::saveImageOfAssignments, nullptr },
    };
    for (const UsageCommand &command : commands) {
        if (action != QLatin1String(command.action))
            continue;
        {
            // One notification for both kinds, once both changed.
            VLUpdateScope quiet(plan, command.notification ? VLUpdateMode::NoNotify : VLUpdateModes());
            if (!projectRows.empty())
                (presentation.*(resources ? command.resources : command.tasks))(projectRows);
            if (!assignments.isEmpty())
                (presentation.*command.assignments)(assignments);
        }
        if (command.notification)
            plan->postDocumentNotification(*command.notification);
        return true;
    }
    return false;
}

RowLayout::RowLayout(
    VLGridView &grid, std::vector<VLRowInfo> &rows, qint64 capacity, std::function<void(qint64)> processed)
    : m_grid(grid)
    , m_rows(rows)
    , m_processed(std::move(processed))
    , m_scale(grid.scaleFactor())
    , m_lineWidth(grid.horizontalLineWidth())
{
    VLGridViewDisplayConfig *config = grid.displayConfig();
    m_viewName = config ? config->name() : QString();
    m_table = grid.currentTableName();
    m_styles = grid.styleManager();
    m_rows.clear();
    m_rows.reserve(size_t(std::max<qint64>(capacity, 0)));
    // The rows the earlier layout left to measure are gone.
    m_grid.forgetRowsToMeasure();
}

void RowLayout::measureEagerlyAtMost(qint64 rows)
{
    m_eagerLimit = rows;
}

void RowLayout::completeEagerlyAtMost(qint64 rows)
{
    m_completeLimit = rows;
}

bool RowLayout::fillEntryRow(
    VLRowInfo &info, const std::shared_ptr<VLStyle> &fallbackStyle, const Prepare &prepare, bool measureNow)
{
    VLEntry *entry = info.entry();
    // Most entries carry no formatting of their own: an empty dictionary
    // answers for them without the look-ups by view and table.
    if (!entry->cellStyles().isEmpty())
        info.setCellStyles(entry->cellStylesOfTable(m_table, m_viewName));
    if (!entry->customRowHeights().isEmpty()) {
        info.setCustomRowHeight(quint32(
            std::min<quint64>(entry->customRowHeightForTable(m_table, m_viewName), VLRowInfo::maximumRowHeight)));
    }
    std::shared_ptr<VLStyle> rowStyle;
    if (m_styles) {
        // A plan's rows share a handful of style names: each is looked up
        // once per layout.
        const QString name = entry->styleNameForView(m_viewName, m_table, m_grid.displayConfig());
        if (!m_hasLastStyle || name != m_lastStyleName) {
            auto known = m_stylesByName.constFind(name);
            if (known == m_stylesByName.constEnd())
                known = m_stylesByName.insert(name, m_styles->styleWithName(name));
            m_lastStyleName = name;
            m_lastStyle = *known;
            m_hasLastStyle = true;
        }
        rowStyle = m_lastStyle;
    }
    if (!rowStyle)
        rowStyle = fallbackStyle;
    info.setRowStyle(rowStyle);
    if (prepare)
        prepare(info, rowStyle);
    return m_grid.applyRowHeight(info, m_table, m_viewName, measureNow);
}

void RowLayout::addEntryRow(
    VLEntry *entry, const std::shared_ptr<VLStyle> &fallbackStyle, bool barsVisible, const Prepare &prepare)
{
    VLRowInfo info;
    info.setEntry(entry);
    info.setIsBarViewVisible(barsVisible);
    info.setScaleFactor(m_scale);
    info.setRowIndex(quint64(m_rows.size()));
    const qint64 row = qint64(m_rows.size());
    if (m_completeLimit >= 0 && row >= m_completeLimit) {
        // A light record: nothing of the entry is read but where it is.
        if (m_firstLight < 0)
            m_firstLight = row;
        info.setRowStyle(fallbackStyle);
        if (barsVisible && fallbackStyle)
            info.setBarStyle(fallbackStyle->barStyle());
        info.updateMinHeight();
        info.setRowHeight(info.minimumRowHeight());
        info.setScaledRowHeight(quint32(std::ceil(double(info.rowHeight()) * m_scale)));
    } else if (fillEntryRow(info, fallbackStyle, prepare, m_eagerLimit < 0 || m_measured < m_eagerLimit)) {
        ++m_measured;
    } else {
        m_grid.measureRowLater(row);
    }
    info.setRowOriginY(m_y);
    m_rows.push_back(std::move(info));
    if (m_processed)
        m_processed(qint64(m_rows.size()) - 1);
    // The partner may have made the row taller.
    m_y += m_rows.back().scaledRowHeight() + m_lineWidth;
}

void RowLayout::completeEntryRow(
    VLRowInfo &info, qint64 row, const std::shared_ptr<VLStyle> &fallbackStyle, const Prepare &prepare)
{
    if (!info.entry())
        return;
    if (!fillEntryRow(info, fallbackStyle, prepare, false))
        m_grid.measureRowLater(row);
}

void RowLayout::addEmptyRows(qint64 count, const std::shared_ptr<VLStyle> &style, quint64 defaultHeight,
    bool barsVisible, const std::shared_ptr<VLBarStyle> &barStyle)
{
    // The empty rows all carry the number of the first of them.
    const quint64 firstEmpty = quint64(m_rows.size());
    for (qint64 i = 0; i < count; ++i) {
        VLRowInfo info;
        info.setIsBarViewVisible(barsVisible);
        info.setScaleFactor(m_scale);
        info.setRowIndex(firstEmpty);
        info.setRowStyle(style);
        info.setBarStyle(barStyle);
        info.updateMinHeight();
        info.setRowHeight(info.minimumTableRowHeight() ? info.minimumTableRowHeight() : quint32(defaultHeight));
        const double scaled = barStyle ? barStyle->minimumRowHeightForScaleFactor(m_scale, info.minimumTableRowHeight())
                                       : std::ceil(double(info.rowHeight()) * m_scale);
        info.setScaledRowHeight(quint32(std::ceil(scaled)));
        info.setRowOriginY(m_y);
        m_y += info.scaledRowHeight() + m_lineWidth;
        m_rows.push_back(std::move(info));
    }
}

QList<std::shared_ptr<VLEntryPasteboardData>> copiedRecords(const QMimeData *data, const QString &type)
{
    QList<std::shared_ptr<VLEntryPasteboardData>> records;
    if (!data || !data->hasFormat(type))
        return records;
    VLArchiveClassRegistry classes;
    classes.registerClass<VLEntryPasteboardData>(QStringLiteral("VLEntryPasteboardData"));
    classes.registerClass<VLColumnPasteboardData>(QStringLiteral("VLColumnPasteboardData"));
    try {
        VLArchiveDecoder decoder(data->data(type));
        decoder.setClassRegistry(&classes);
        const QVariant root = decoder.decodeVariant(VLArchiveEncoder::rootKey);
        decoder.finishDecoding();
        for (const QVariant &item : root.toList()) {
            if (auto record = VLCoding::fromVariant<VLEntryPasteboardData>(item))
                records.append(record);
        }
    } catch (const VLException &) {
        // Another program may have put anything under the type.
        records.clear();
    }
    return records;
}

QStringList rowIdentifiers(const QByteArray &data)
{
    // A drag writes its items as a serialized list of byte arrays: a count,
    // then each item with its length. The count must fit the bytes there
    // are before a list is made for it: a copy's text lines read as a
    // count would ask for gigabytes.
    QList<QByteArray> items;
    QDataStream stream(data);
    quint32 count = 0;
    stream >> count;
    if (stream.status() == QDataStream::Ok && count <= quint32(data.size() - sizeof(count)) / sizeof(quint32)) {
        for (quint32 item = 0; item < count && stream.status() == QDataStream::Ok; ++item) {
            QByteArray bytes;
            stream >> bytes;
            items.append(bytes);
        }
    }
    if (stream.status() == QDataStream::Ok && stream.atEnd() && !items.isEmpty()) {
        QStringList names;
        for (const QByteArray &item : items)
            names.append(QString::fromUtf8(item).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        return names;
    }
    return QString::fromUtf8(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<std::shared_ptr<VLEntry>> copiedEntriesForIdentifiers(const QByteArray &identifiers)
{
    const QStringList names = rowIdentifiers(identifiers);
    const QList<std::shared_ptr<VLEntry>> listed = VLCopiedEntries::entries();
    QList<std::shared_ptr<VLEntry>> entries;
    for (const QString &name : names) {
        for (const std::shared_ptr<VLEntry> &entry : listed) {
            if (entry->pasteboardIdentifier() == name.trimmed()) {
                entries.append(entry);
                break;
            }
        }
    }
    return entries;
}

qint64 dropRow(const VLGridView &grid, const QDropEvent *event, bool belowGivesRowCount)
{
    QPointF location = grid.mapFromGlobal(QCursor::pos());
    if (event && !grid.rect().contains(location.toPoint()))
        location = event->position();
    const qint64 row = grid.rowIndexAtPoint(location);
    if (row != VLGridNotFound)
        return row;
    const qint64 rows = grid.rowCount();
    if (rows == 0 || location.y() >= grid.rectForRow(rows - 1).bottom())
        return belowGivesRowCount ? rows : (rows == 0 ? 0 : -1);
    return -1;
}

bool dropComesFromWindow(const VLGridView &grid, const QDropEvent *event)
{
    const auto *source = event ? qobject_cast<const QWidget *>(event->source()) : nullptr;
    return source && source->window() == grid.window();
}

bool dropComesFromIndicator(const VLGridView &grid, const QDropEvent *event)
{
    return event && event->source() && event->source() == static_cast<const QObject *>(grid.indikatorView());
}

namespace {

// The local file a dropped address names; empty for anything else.
QString entryDropLocalFile(const QMimeData *data)
{
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

VLEntry *entryDropTarget(const VLGridView &grid, qint64 row)
{
    return row >= 0 && row < grid.entryCount() ? grid.entryAtIndex(row) : nullptr;
}

} // namespace

bool isEntryDropType(const QString &type)
{
    return type == VLEntryStylePBoardType || type == VLImagePBoardType || type == VLUrlPBoardType;
}

VLTableDropMark acceptEntryDrop(
    const VLGridView &grid, const QString &type, const QMimeData *data, Qt::DropAction &operation, qint64 row)
{
    const VLEntry *entry = entryDropTarget(grid, row);
    if (!entry)
        return VLTableDropMark::Refused;
    if (type == VLEntryStylePBoardType) {
        const VLEntryStylePtr style
            = data ? VLProjectStyleEnvironment::styleForDropOn(grid.project(), data->data(VLEntryStylePBoardType)) : nullptr;
        if (!style || !entry->acceptStyleDrop(nullptr, style))
            return VLTableDropMark::Refused;
        operation = Qt::LinkAction;
        return VLTableDropMark::OnRow;
    }
    if (type == VLUrlPBoardType) {
        // An image file goes to any entry; another file only to a task.
        const QString file = entryDropLocalFile(data);
        if (file.isEmpty() || (!dynamic_cast<const VLTask *>(entry) && !QImageReader(file).canRead()))
            return VLTableDropMark::Refused;
    } else if (type != VLImagePBoardType) {
        return VLTableDropMark::Refused;
    }
    operation = Qt::CopyAction;
    return VLTableDropMark::OnRow;
}

bool performEntryDrop(VLGridView &grid, const QString &type, const QMimeData *data, qint64 row)
{
    VLEntry *entry = entryDropTarget(grid, row);
    if (!entry || !data)
        return false;
    if (type == VLEntryStylePBoardType) {
        return applyDroppedStyle(*entry,
            VLProjectStyleEnvironment::styleForDropOn(grid.project(), data->data(VLEntryStylePBoardType)),
            grid.styleManager(), grid.displayConfig() ? grid.displayConfig()->name() : QString());
    }
    QImage image;
    QString file;
    if (type == VLImagePBoardType) {
        image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull()) {
            VLUserInteraction::current()->beep();
            return false;
        }
    } else if (type == VLUrlPBoardType) {
        file = entryDropLocalFile(data);
        if (file.isEmpty())
            return false;
        image = QImage(file);
    } else {
        return false;
    }
    if (!image.isNull()) {
        entry->setValue(QVariant::fromValue(image), QStringLiteral("EntryImage"),
            VLChange::RegisterUndo | VLChange::Notify, {});
        return true;
    }
    auto *task = dynamic_cast<VLTask *>(entry);
    if (!task)
        return false;
    task->addAttachmentFromURL(file, true);
    return true;
}

bool applyDroppedStyle(
    VLEntry &entry, const VLEntryStylePtr &style, VLStyleManager *styles, const QString &viewName)
{
    if (!style || !styles || !entry.acceptStyleDrop(nullptr, style))
        return false;
    const auto whole = std::dynamic_pointer_cast<VLStyle>(style);
    const QString key = whole ? styles->keyForDroppedStyle(whole) : style->key();
    if (key.isEmpty() || !styles->styleWithName(key))
        return false;
    entry.setCustomStyleName(key, viewName, VLChange::RegisterUndo | VLChange::Notify);
    return true;
}

Batch::Batch(VLProject *project, bool openUndoGroup)
    : m_project(project)
{
    m_scope = std::make_unique<VLUpdateScope>(project,
        VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleResources | VLUpdateMode::MultipleAssignments
            | VLUpdateMode::NoNotify);
    if (openUndoGroup && project && project->documentUndoManager()) {
        m_undoManager = project->documentUndoManager();
        m_undoManager->beginUndoGrouping();
    }
}

Batch::~Batch()
{
    finish();
}

void Batch::finish()
{
    m_scope.reset();
    if (m_undoManager) {
        m_undoManager->endUndoGrouping();
        m_undoManager = nullptr;
    }
}

void ValueWalk::run(std::shared_ptr<Batch> batch, NextStep next, PrepareValue prepare, Finish finish,
    qint64 initialUpdateCount)
{
    auto walk = std::shared_ptr<ValueWalk>(new ValueWalk);
    walk->m_batch = std::move(batch);
    walk->m_next = std::move(next);
    walk->m_prepare = std::move(prepare);
    walk->m_finish = std::move(finish);
    walk->m_updateCount = initialUpdateCount;
    walk->advance();
}

void ValueWalk::advance()
{
    while (!m_finished) {
        const qsizetype valueCount = m_step.entry && m_step.record ? m_step.record->columnData().size() : 0;
        if (m_valueIndex >= valueCount) {
            m_step = WalkStep();
            m_valueIndex = 0;
            if (!m_next(m_step)) {
                m_finished = true;
                if (m_batch)
                    m_batch->finish();
                m_batch.reset();
                if (m_finish)
                    m_finish(m_updateCount);
                return;
            }
            if (m_step.isNew)
                ++m_updateCount;
            continue;
        }
        const auto &column = m_step.record->columnData().at(m_valueIndex++);
        if (!column)
            continue;
        const QString identifier = column->columnIdentifier();
        // Only what the user could type into the entry is written: a copied
        // read-only column (IDs, computed values) changes nothing.
        if (identifier.isEmpty() || !m_step.entry->isFieldEditable(identifier))
            continue;
        const QVariant value = m_prepare ? m_prepare(m_step.entry, identifier, column->value()) : column->value();
        const VLChangeOptions options = m_step.isNew ? VLChangeOptions(VLChange::None) : VLChange::RegisterUndo;
        m_inWrite = true;
        m_completedInWrite = false;
        const std::shared_ptr<ValueWalk> self = shared_from_this();
        const bool accepted = m_step.entry->setValue(
            value, identifier, options, [self](bool written) { self->completed(written); });
        m_inWrite = false;
        // A refused value, or one written at once, goes on with the next
        // value here; a value waiting for the user goes on from its
        // completion.
        if (!accepted || m_completedInWrite)
            continue;
        return;
    }
}

void ValueWalk::completed(bool written)
{
    if (written)
        ++m_updateCount;
    if (m_inWrite) {
        m_completedInWrite = true;
        return;
    }
    advance();
}

} // namespace VLEntryTables
