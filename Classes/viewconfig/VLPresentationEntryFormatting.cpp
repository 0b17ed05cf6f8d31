// The project's side of entry formatting: its style manager, and the
// commands that take the formatting or the notes of the current view away
// from selected tasks, resources and assignments in one undoable step.
#include "VLPresentation.h"
#include "VLProject.h"

#include "VLAssignment.h"
#include "VLContentViewDisplayConfig.h"
#include "VLEntryDisplayConfig.h"
#include "VLEntryStyleEnvironment.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProjectStyleEnvironment.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <optional>

namespace
{

enum class EntryKind { Task, Resource, Assignment };

// What a command clears, as a set of these.
enum ClearedItem {
    CustomStyleItem = 1,
    BarStyleItem = 2,
    BoxStyleItem = 4,
    CellStylesItem = 8,
    NotesItem = 16,
};

struct ClearCommand {
    EntryKind kind;
    int items;
    const char *actionKey;
};

// What one entry had (or, in a redo record, has) of the cleared items. A
// present optional holding an empty value stands for "none" explicitly.
struct EntryRecord {
    std::optional<QString> customStyle;
    std::optional<VLEntryStylePtr> barStyle;
    std::optional<VLEntryStylePtr> boxStyle;
    std::optional<QString> table;
    QHash<QString, VLEntryStylePtr> cellStyles;
    std::optional<QString> notes;

    bool isEmpty() const { return !customStyle && !barStyle && !boxStyle && !table && !notes; }
};

// By entry GUID, in the order the entries were met.
using Snapshot = QList<std::pair<QString, EntryRecord>>;

// The view (and table) formatting is cleared in: the current view of the
// document's window when it shows one, else the project's current view.
struct ViewScope {
    QString viewName;
    QString table;
    bool hasTables = false;
};

ViewScope currentScope(const VLProject &project)
{
    VLEntryStyleEnvironment *environment
        = VLProjectStyleEnvironment::environmentForProject(const_cast<VLProject &>(project));
    if (const VLEntryDisplayConfig *config = environment ? environment->currentConfig() : nullptr)
        return { config->name(), config->currentTableName(), config->hasTables() };
    const VLContentViewDisplayConfig *config = VLPresentation::of(project).currentConfig();
    return { project.currentViewName(), QString(), config && config->hasTables() };
}

QString notificationFor(const ClearCommand &command)
{
    if (!(command.items & NotesItem))
        return VLEntryStyleDidChangeNotification;
    switch (command.kind) {
    case EntryKind::Task:
        return VLTaskDidChangeNotification;
    case EntryKind::Resource:
        return VLResourceDidChangeNotification;
    case EntryKind::Assignment:
        return VLAssignmentDidChangeNotification;
    }
    return QString();
}

VLEntry *entryWithGuid(const VLProject &project, EntryKind kind, const QString &guid)
{
    switch (kind) {
    case EntryKind::Task:
        return project.outline().taskWithGuid(guid);
    case EntryKind::Resource:
        return project.resourceList().resourceWithGuid(guid);
    case EntryKind::Assignment:
        return project.assignmentCollection().assignmentWithGuid(guid);
    }
    return nullptr;
}

EntryRecord clearEntry(VLEntry &entry, int items, const ViewScope &scope)
{
    EntryRecord record;
    const QString &view = scope.viewName;
    if (items & CustomStyleItem) {
        const QString name = entry.customStyleNameForView(view);
        if (!name.isEmpty()) {
            record.customStyle = name;
            entry.setCustomStyleName(QString(), view, VLChange::None);
        }
    }
    if (items & BarStyleItem) {
        if (VLEntryStylePtr style = entry.barStyleForView(view)) {
            record.barStyle = style;
            entry.setBarStyle(nullptr, view, VLChange::None);
        }
    }
    if (items & BoxStyleItem) {
        if (VLEntryStylePtr style = entry.boxStyleForView(view)) {
            record.boxStyle = style;
            entry.setBoxStyle(nullptr, view, VLChange::None);
        }
    }
    if ((items & CellStylesItem) && scope.hasTables) {
        const QHash<QString, VLEntryStylePtr> styles = entry.cellStylesOfTable(scope.table, view);
        if (!styles.isEmpty()) {
            record.table = scope.table;
            record.cellStyles = styles;
            entry.resetCellStylesOfTable(scope.table, view, false);
        }
    }
    if (items & NotesItem) {
        const QString notes = entry.notes();
        if (!isNullOrEmpty(notes)) {
            record.notes = notes;
            entry.setNotes(QString());
        }
    }
    return record;
}

// The entry's present state of the items, every one stated (none included).
EntryRecord presentRecord(const VLEntry &entry, int items, const QString &view, const std::optional<QString> &table)
{
    EntryRecord record;
    if (items & CustomStyleItem)
        record.customStyle = entry.customStyleNameForView(view);
    if (items & BarStyleItem)
        record.barStyle = entry.barStyleForView(view);
    if (items & BoxStyleItem)
        record.boxStyle = entry.boxStyleForView(view);
    if ((items & CellStylesItem) && table) {
        record.table = table;
        record.cellStyles = entry.cellStylesOfTable(*table, view);
    }
    if (items & NotesItem) {
        const QString notes = entry.notes();
        record.notes = isNullOrEmpty(notes) ? QString() : notes;
    }
    return record;
}

void restoreEntry(VLEntry &entry, int items, const QString &view, const EntryRecord &record)
{
    if (items & CustomStyleItem)
        entry.setCustomStyleName(record.customStyle.value_or(QString()), view, VLChange::None);
    if (items & BarStyleItem)
        entry.setBarStyle(record.barStyle.value_or(nullptr), view, VLChange::None);
    if (items & BoxStyleItem)
        entry.setBoxStyle(record.boxStyle.value_or(nullptr), view, VLChange::None);
    if ((items & CellStylesItem) && record.table)
        entry.setCellStyles(record.cellStyles, *record.table, view, VLChange::None);
    if (items & NotesItem)
        entry.setNotes(record.notes.value_or(QString()));
}

void postCleared(const VLProject &project, const ClearCommand &command)
{
    VLNotificationCenter::defaultCenter().postNotification(notificationFor(command), project.notificationObject());
}

// The table a cell-styles command cleared; the formats commands read the
// table of the view that is current when they are undone.
std::optional<QString> redoTable(
    const VLProject &project, const ClearCommand &command, const std::optional<QString> &table)
{
    if (!(command.items & CellStylesItem))
        return std::nullopt;
    if (command.items != CellStylesItem) {
        const ViewScope scope = currentScope(project);
        return scope.hasTables ? std::optional<QString>(scope.table) : std::nullopt;
    }
    return table;
}

void undoClear(VLProject &project, const ClearCommand &command, const Snapshot &snapshot, const QString &view,
    const std::optional<QString> &table)
{
    Snapshot redo;
    for (const auto &[guid, record] : snapshot) {
        VLEntry *entry = entryWithGuid(project, command.kind, guid);
        if (!entry)
            continue;
        redo.append({ guid, presentRecord(*entry, command.items, view, redoTable(project, command, table)) });
        restoreEntry(*entry, command.items, view, record);
    }
    if (VLUndoManager *manager = project.documentUndoManager()) {
        VLProject *target = &project;
        manager->registerUndo(
            target, [target, command, redo, view, table]() { undoClear(*target, command, redo, view, table); });
    }
    postCleared(project, command);
}

void clear(VLProject &project, const ClearCommand &command, const QList<VLEntry *> &entries)
{
    if (entries.isEmpty())
        return;
    const ViewScope scope = currentScope(project);
    if (command.items == CellStylesItem && !scope.hasTables)
        return;
    Snapshot snapshot;
    for (VLEntry *entry : entries) {
        if (!entry)
            continue;
        EntryRecord record = clearEntry(*entry, command.items, scope);
        if (!record.isEmpty())
            snapshot.append({ entry->guid(), std::move(record) });
    }
    if (snapshot.isEmpty())
        return;
    if (project.modes().registerUndo()) {
        if (VLUndoManager *manager = project.documentUndoManager()) {
            VLProject *target = &project;
            const QString view = scope.viewName;
            const std::optional<QString> table
                = command.items == CellStylesItem ? std::optional<QString>(scope.table) : std::nullopt;
            manager->registerUndo(target,
                [target, command, snapshot, view, table]() { undoClear(*target, command, snapshot, view, table); });
            manager->setActionName(
                VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QLatin1String(command.actionKey)));
        }
    }
    if (project.modes().notify())
        postCleared(project, command);
}

QList<VLEntry *> tasksAtRows(const VLProject &project, const std::set<qint64> &rows)
{
    QList<VLEntry *> entries;
    for (qint64 row : rows) {
        if (VLTask *task = project.outline().taskAtRow(row))
            entries.append(task);
    }
    return entries;
}

QList<VLEntry *> resourcesAtRows(const VLProject &project, const std::set<qint64> &rows)
{
    QList<VLEntry *> entries;
    for (qint64 row : rows) {
        if (VLResource *resource = project.resourceList().resourceAtRow(row))
            entries.append(resource);
    }
    return entries;
}

QList<VLEntry *> entriesOf(const QList<VLAssignment *> &assignments)
{
    return QList<VLEntry *>(assignments.cbegin(), assignments.cend());
}

constexpr int kTaskFormats = CustomStyleItem | BarStyleItem | BoxStyleItem | CellStylesItem;
constexpr int kEntryFormats = CustomStyleItem | CellStylesItem;

} // namespace

VLEntryStyleEnvironment *VLPresentation::entryStyleEnvironment()
{
    return VLProjectStyleEnvironment::environmentForProject(m_plan);
}

VLStyleManager *VLPresentation::styleManager()
{
    if (!m_styleManager)
        m_styleManager = std::make_unique<VLStyleManager>(&m_plan);
    return m_styleManager.get();
}

void VLPresentation::clearCellStylesOfTasksAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Task, CellStylesItem, "VLUndoActionSetCellStyle" }, tasksAtRows(m_plan, rows));
}

void VLPresentation::clearBarStyleOfTasksAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Task, BarStyleItem, "VLUndoActionSetBarStyle" }, tasksAtRows(m_plan, rows));
}

void VLPresentation::clearBoxStyleOfTasksAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Task, BoxStyleItem, "VLUndoActionSetBoxStyle" }, tasksAtRows(m_plan, rows));
}

void VLPresentation::clearFormatsOfTasksAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Task, kTaskFormats, "VLUndoActionClearFormats" }, tasksAtRows(m_plan, rows));
}

void VLPresentation::clearNotesOfTasksAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Task, NotesItem, "VLUndoActionClearNotes" }, tasksAtRows(m_plan, rows));
}

void VLPresentation::clearCellStylesOfResourcesAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Resource, CellStylesItem, "VLUndoActionSetCellStyle" }, resourcesAtRows(m_plan, rows));
}

void VLPresentation::clearFormatsOfResourcesAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Resource, kEntryFormats, "VLUndoActionClearFormats" }, resourcesAtRows(m_plan, rows));
}

void VLPresentation::clearNotesOfResourcesAtRows(const std::set<qint64> &rows)
{
    clear(m_plan, { EntryKind::Resource, NotesItem, "VLUndoActionClearNotes" }, resourcesAtRows(m_plan, rows));
}

void VLPresentation::clearCellStylesOfAssignments(const QList<VLAssignment *> &assignments)
{
    clear(m_plan, { EntryKind::Assignment, CellStylesItem, "VLUndoActionSetCellStyle" }, entriesOf(assignments));
}

void VLPresentation::clearFormatsOfAssignments(const QList<VLAssignment *> &assignments)
{
    clear(m_plan, { EntryKind::Assignment, kEntryFormats, "VLUndoActionClearFormats" }, entriesOf(assignments));
}

void VLPresentation::clearNotesOfAssignments(const QList<VLAssignment *> &assignments)
{
    clear(m_plan, { EntryKind::Assignment, NotesItem, "VLUndoActionClearNotes" }, entriesOf(assignments));
}
