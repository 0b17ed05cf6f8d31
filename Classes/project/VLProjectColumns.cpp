// The project's columns: the three standard column families, the registries
// of user-defined task and resource columns, their creation, adoption and
// removal with undo, and the undoable edits of a column's properties.
#include "VLProject.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLCustomColumnUndoRecord.h"
#include "VLGridColumn.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <algorithm>

namespace {

const QString undoActionTable = QStringLiteral("VLUndoActionStrings");
const QString customTaskColumnsKey = QStringLiteral("CustomTaskColumns");
const QString customResourceColumnsKey = QStringLiteral("CustomResourceColumns");

// The properties of a new custom column.
constexpr qint64 newColumnWidth = 100;
constexpr qint64 newColumnMinimumWidth = 20;

QList<std::shared_ptr<VLColumnDescription>> sortedByTitle(const VLProject::CustomColumnMap &columns)
{
    QList<std::shared_ptr<VLColumnDescription>> sorted = columns.values();
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const auto &a, const auto &b) { return a->compareLocalizedTitle(*b); });
    return sorted;
}

bool isTaskCustomColumn(const QString &identifier)
{
    return identifier.startsWith(VLTaskCustomColumnIdentifierPrefix);
}

bool isResourceCustomColumn(const QString &identifier)
{
    return identifier.startsWith(VLResourceCustomColumnIdentifierPrefix);
}

// Turns undo registration off on the undo manager for a stretch of code.
class UndoRegistrationPause
{
public:
    UndoRegistrationPause(VLUndoManager *undoManager, bool pause)
        : m_undoManager(pause ? undoManager : nullptr)
    {
        if (m_undoManager)
            m_undoManager->disableUndoRegistration();
    }
    ~UndoRegistrationPause()
    {
        if (m_undoManager)
            m_undoManager->enableUndoRegistration();
    }
    UndoRegistrationPause(const UndoRegistrationPause &) = delete;
    UndoRegistrationPause &operator=(const UndoRegistrationPause &) = delete;

private:
    VLUndoManager *m_undoManager;
};

} // namespace

void VLProject::initColumns()
{
    m_taskColumns = std::make_unique<VLGridTaskColumns>();
    m_resourceColumns = std::make_unique<VLGridResourceColumns>();
    m_assignmentsColumns = std::make_unique<VLGridAssignmentColumns>();
    m_customTaskColumns.clear();
    m_customResourceColumns.clear();
}

// ---- Lookups ----

QList<std::shared_ptr<VLColumnDescription>> VLProject::sortedTaskCustomColumns() const
{
    return sortedByTitle(m_customTaskColumns);
}

QList<std::shared_ptr<VLColumnDescription>> VLProject::sortedResourceCustomColumns() const
{
    return sortedByTitle(m_customResourceColumns);
}

std::shared_ptr<VLColumnDescription> VLProject::customColumnDescriptionWithName(const QString &identifier) const
{
    if (isTaskCustomColumn(identifier))
        return m_customTaskColumns.value(identifier);
    if (isResourceCustomColumn(identifier))
        return m_customResourceColumns.value(identifier);
    return nullptr;
}

qint32 VLProject::customColumnCellType(const QString &identifier) const
{
    const auto column = customColumnDescriptionWithName(identifier);
    return column ? column->cellType() : VLColumnDescription::noCellType;
}

QString VLProject::localizedNameForColumnWithName(const QString &identifier) const
{
    QString name = identifier;
    std::shared_ptr<VLColumnDescription> column;
    if (isTaskCustomColumn(name)) {
        column = m_customTaskColumns.value(name);
    } else if (name.startsWith(QLatin1String("VLTask"))) {
        // The duration field is shown by its text column.
        if (name == QLatin1String("VLTaskDuration"))
            name = QStringLiteral("VLTaskDurationString");
        column = m_taskColumns->column(name);
    } else if (isResourceCustomColumn(name)) {
        column = m_customResourceColumns.value(name);
    } else if (name.startsWith(QLatin1String("VLResource"))) {
        column = m_resourceColumns->column(name);
    } else if (name.startsWith(QLatin1String("VLAssignment"))) {
        column = m_assignmentsColumns->column(name);
    }
    if (column)
        return column->caption();
    return VLLocalizedString(QStringLiteral("VLColumnNamesStrings"), name, name);
}

// ---- Creating and adopting ----

namespace {

std::shared_ptr<VLColumnDescription> makeNewCustomColumn(const QString &prefix, const VLProject::CustomColumnMap &registry)
{
    QString identifier;
    do {
        identifier = prefix + uuidString();
    } while (registry.contains(identifier));
    return VLColumnDescription::customColumn(identifier,
        VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLNewColumnName")), newColumnWidth,
        newColumnMinimumWidth, VLColumnDescription::standardMaximumWidth, newColumnWidth,
        quint64(VLColumnAlignment::Left), quint64(VLColumnAlignment::Left), qint32(VLCustomColumnCellType::Text));
}

} // namespace

std::shared_ptr<VLColumnDescription> VLProject::addNewTaskCustomColumn()
{
    const auto column = makeNewCustomColumn(VLTaskCustomColumnIdentifierPrefix, m_customTaskColumns);
    return addTaskCustomColumn(column);
}

std::shared_ptr<VLColumnDescription> VLProject::addNewResourceCustomColumn()
{
    const auto column = makeNewCustomColumn(VLResourceCustomColumnIdentifierPrefix, m_customResourceColumns);
    return addResourceCustomColumn(column);
}

namespace {

// Registers a column in the registry of its kind, or answers the one
// registered under its identifier; none for a column of another kind.
std::shared_ptr<VLColumnDescription> registerCustomColumn(VLProject &project, VLProject::CustomColumnMap &registry,
    const QString &prefix, const std::shared_ptr<VLColumnDescription> &column)
{
    if (!column || !column->identifier().startsWith(prefix))
        return nullptr;
    if (const auto registered = registry.value(column->identifier()))
        return registered;
    registry.insert(column->identifier(), column);
    if (project.registerUndo())
        if (VLUndoManager *undoManager = project.documentUndoManager()) {
            undoManager->registerUndo(&project, [&project, column]() { project._removeCustomColumn(column); });
            undoManager->setActionName(
                VLLocalizedString(undoActionTable, QStringLiteral("VLUndoActionAddCustomColumn")));
        }
    if (project.notify() && project.document())
        project.postDocumentNotification(VLNumberOfCustomColumnsDidChangeNotification,
            { { VLColumnDescriptionKey, QVariant::fromValue(column.get()) }, { VLActionKey, QStringLiteral("add") } });
    return column;
}

} // namespace

std::shared_ptr<VLColumnDescription> VLProject::addTaskCustomColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    return registerCustomColumn(*this, m_customTaskColumns, VLTaskCustomColumnIdentifierPrefix, column);
}

std::shared_ptr<VLColumnDescription> VLProject::addResourceCustomColumn(
    const std::shared_ptr<VLColumnDescription> &column)
{
    return registerCustomColumn(*this, m_customResourceColumns, VLResourceCustomColumnIdentifierPrefix, column);
}

// ---- Removing ----

namespace {

// Every task, resource and assignment loses its value and cell styles in the column.
void dropCustomColumnFromEntries(const VLProject &project, const QString &identifier)
{
    for (const auto &task : project.tasks())
        task->didRemoveCustomColumn(identifier);
    for (const auto &resource : project.resources())
        resource->didRemoveCustomColumn(identifier);
    for (const auto &assignment : project.assignments())
        assignment->didRemoveCustomColumn(identifier);
}

} // namespace

VLCustomColumnUndoRecord VLProject::undoDictionaryForCustomColumn(
    const std::shared_ptr<VLColumnDescription> &column) const
{
    VLCustomColumnUndoRecord record;
    record.column = column;
    const QString &identifier = column->identifier();
    for (const auto &config : m_viewDisplayConfigs) {
        if (config->hasTables())
            config->willRemoveCustomColumnWithName(identifier, record.displayConfigs);
    }
    for (const auto &task : m_tasks)
        task->willRemoveCustomColumn(identifier, record.tasks);
    for (const auto &resource : m_resources)
        resource->willRemoveCustomColumn(identifier, record.resources);
    for (const auto &assignment : m_assignments)
        assignment->willRemoveCustomColumn(identifier, record.assignments);
    return record;
}

void VLProject::removeCustomColumnWithName(const QString &identifier)
{
    CustomColumnMap *registry = nullptr;
    if (identifier.startsWith(QLatin1String("VLTask")))
        registry = &m_customTaskColumns;
    else if (identifier.startsWith(QLatin1String("VLResource")))
        registry = &m_customResourceColumns;
    if (!registry)
        return;
    const std::shared_ptr<VLColumnDescription> column = registry->take(identifier);
    if (!column)
        return;
    if (m_registerUndo)
        if (VLUndoManager *undoManager = documentUndoManager()) {
            const VLCustomColumnUndoRecord record = undoDictionaryForCustomColumn(column);
            undoManager->registerUndo(this, [this, record]() { _addCustomColumn(record); });
            undoManager->setActionName(
                VLLocalizedString(undoActionTable, QStringLiteral("VLUndoActionRemoveCustomColumn")));
        }
    dropCustomColumnFromEntries(*this, identifier);
    if (m_notify && m_document)
        postDocumentNotification(VLNumberOfCustomColumnsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
    didRemoveCustomColumnWithName(identifier);
}

void VLProject::didRemoveCustomColumnWithName(const QString &identifier)
{
    const VLContentViewDisplayConfig *current = currentConfig();
    for (const auto &config : m_viewDisplayConfigs) {
        if (!config->hasTables())
            continue;
        config->didRemoveCustomColumnWithName(identifier);
        if (config.get() == current && m_notify && m_document)
            postDocumentNotification(VLNumberOfColumnsDidChangeNotification,
                { { VLDisplayConfigKey, QVariant::fromValue(config.get()) },
                    { VLActionKey, QStringLiteral("delete") } });
    }
}

void VLProject::_removeCustomColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    const QString identifier = column->identifier();
    if (VLUndoManager *undoManager = documentUndoManager()) {
        const VLCustomColumnUndoRecord record = undoDictionaryForCustomColumn(column);
        undoManager->registerUndo(this, [this, record]() { _addCustomColumn(record); });
    }
    if (identifier.startsWith(QLatin1String("VLTask")))
        m_customTaskColumns.remove(identifier);
    else if (identifier.startsWith(QLatin1String("VLResource")))
        m_customResourceColumns.remove(identifier);
    dropCustomColumnFromEntries(*this, identifier);
    if (m_document)
        postDocumentNotification(VLNumberOfCustomColumnsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
    didRemoveCustomColumnWithName(identifier);
}

void VLProject::_addCustomColumn(const VLCustomColumnUndoRecord &record)
{
    const std::shared_ptr<VLColumnDescription> &column = record.column;
    const QString &identifier = column->identifier();
    if (m_registerUndo)
        if (VLUndoManager *undoManager = documentUndoManager())
            undoManager->registerUndo(this, [this, column]() { _removeCustomColumn(column); });
    if (identifier.startsWith(QLatin1String("VLTask")))
        m_customTaskColumns.insert(identifier, column);
    else if (identifier.startsWith(QLatin1String("VLResource")))
        m_customResourceColumns.insert(identifier, column);
    if (m_notify && m_document)
        postDocumentNotification(VLNumberOfCustomColumnsDidChangeNotification,
            { { VLColumnDescriptionKey, QVariant::fromValue(column.get()) }, { VLActionKey, QStringLiteral("add") } });
    for (const auto *records : { &record.tasks, &record.resources, &record.assignments }) {
        for (const VLEntryStyleUndoDictionary &entryRecord : *records) {
            if (entryRecord.entry)
                entryRecord.entry->didAddCustomColumn(identifier, entryRecord);
        }
    }
    const VLContentViewDisplayConfig *current = currentConfig();
    bool currentHeldColumn = false;
    for (const VLDisplayConfigColumnPositions &positions : record.displayConfigs) {
        if (!positions.config)
            continue;
        positions.config->didAddCustomColumn(column, positions.tables);
        currentHeldColumn = currentHeldColumn || positions.config.get() == current;
    }
    if (currentHeldColumn && m_document)
        postDocumentNotification(VLNumberOfColumnsDidChangeNotification,
            { { VLDisplayConfigKey, QVariant::fromValue(const_cast<VLContentViewDisplayConfig *>(current)) },
                { VLColumnDescriptionKey, QVariant::fromValue(column.get()) }, { VLActionKey, QStringLiteral("add") } });
}

// ---- Editing a column's properties ----

namespace {

void applyColumnChange(VLProject &project, const std::shared_ptr<VLColumnDescription> &column, VLColumnChange change)
{
    change.project = &project;
    // With undo registration off the project records nothing of its own.
    const UndoRegistrationPause pause(project.documentUndoManager(), !project.registerUndo());
    column->undoValues(change);
}

} // namespace

void VLProject::setColumnTitle(const std::shared_ptr<VLColumnDescription> &column, const QString &title)
{
    if (!column)
        return;
    const bool blank = title.trimmed().isEmpty();
    if ((blank && !column->title()) || (!blank && column->title() == title))
        return;
    VLColumnChange change;
    change.caption = title;
    applyColumnChange(*this, column, change);
}

namespace {

// One property of a column set with undo, when it changes.
template<class Value>
void editColumn(VLProject &project, const std::shared_ptr<VLColumnDescription> &column, Value current, Value wanted,
    std::optional<Value> VLColumnChange::*property)
{
    if (!column || current == wanted)
        return;
    VLColumnChange change;
    change.*property = wanted;
    applyColumnChange(project, column, change);
}

} // namespace

void VLProject::setColumnWidth(const std::shared_ptr<VLColumnDescription> &column, qint64 width)
{
    editColumn(*this, column, column ? column->width() : 0, width, &VLColumnChange::width);
}

void VLProject::setColumnHeaderAlignment(const std::shared_ptr<VLColumnDescription> &column, quint64 alignment)
{
    editColumn(*this, column, column ? column->headerAlignment() : 0, alignment, &VLColumnChange::headerAlignment);
}

void VLProject::setColumnDataAlignment(const std::shared_ptr<VLColumnDescription> &column, quint64 alignment)
{
    editColumn(*this, column, column ? column->dataAlignment() : 0, alignment, &VLColumnChange::dataAlignment);
}

void VLProject::resetColumnToDefault(const std::shared_ptr<VLColumnDescription> &column)
{
    if (!column || column->isCustomColumn())
        return;
    VLColumnChange before;
    before.project = this;
    before.exactTitle.emplace(column->title());
    before.width = column->width();
    before.headerAlignment = column->headerAlignment();
    before.dataAlignment = column->dataAlignment();
    column->resetToDefault();
    if (m_registerUndo)
        if (VLUndoManager *undoManager = documentUndoManager()) {
            undoManager->registerUndo(column.get(), [column, before]() { column->undoValues(before); });
            undoManager->setActionName(VLLocalizedString(undoActionTable, QStringLiteral("VLUndoActionColumnReset")));
        }
    postDocumentNotification(VLColumnsDidChangeNotification, { { VLColumnDescriptionKey, QVariant::fromValue(column.get()) } });
}

void VLProject::changeCustomColumnCellType(const QString &identifier, qint32 cellType)
{
    const std::shared_ptr<VLColumnDescription> column = customColumnDescriptionWithName(identifier);
    if (!column || column->cellType() == cellType)
        return;
    // A record without a value per entry: each entry loses its value, which
    // the inverse keeps.
    VLColumnChange change;
    change.cellType = cellType;
    const auto addEntry = [&change](VLEntry *entry) {
        VLEntryStyleUndoDictionary record;
        record.entry = entry;
        change.entries.append(record);
    };
    if (isTaskCustomColumn(identifier)) {
        for (const auto &task : m_tasks)
            addEntry(task.get());
    } else {
        for (const auto &resource : m_resources)
            addEntry(resource.get());
    }
    for (const auto &assignment : m_assignments)
        addEntry(assignment.get());
    applyColumnChange(*this, column, change);
}

// ---- Archive ----

void VLProject::saveColumnsWithCoder(VLArchiveEncoder &coder) const
{
    m_taskColumns->saveColumnsWithCoder(coder);
    m_resourceColumns->saveColumnsWithCoder(coder);
    m_assignmentsColumns->saveColumnsWithCoder(coder);
}

void VLProject::loadColumnsWithCoder(VLArchiveDecoder &coder)
{
    m_taskColumns->loadColumnsWithCoder(coder);
    m_resourceColumns->loadColumnsWithCoder(coder);
    m_assignmentsColumns->loadColumnsWithCoder(coder);
}

namespace {

QVariantMap archivedColumns(const VLProject::CustomColumnMap &columns)
{
    QVariantMap archived;
    for (auto column = columns.cbegin(); column != columns.cend(); ++column)
        archived.insert(column.key(), VLCoding::toVariant(column.value()));
    return archived;
}

// The stored custom columns of one kind, each under its own identifier and
// made a custom column again whatever the file says of its cell class and
// read-only flag.
VLProject::CustomColumnMap loadedCustomColumns(const QVariantMap &archived, const QString &prefix)
{
    VLProject::CustomColumnMap columns;
    for (auto entry = archived.cbegin(); entry != archived.cend(); ++entry) {
        const auto stored = VLCoding::fromVariant<VLColumnDescription>(entry.value());
        if (!stored || stored->identifier() != entry.key() || !entry.key().startsWith(prefix))
            continue;
        auto column = VLColumnDescription::customColumn(stored->identifier(), stored->title(),
            stored->standardWidth(), stored->minimumWidth(), stored->maximumWidth(), stored->width(),
            stored->headerAlignment(), stored->dataAlignment(), stored->cellType());
        columns.insert(entry.key(), column);
    }
    return columns;
}

} // namespace

void VLProject::saveCustomColumnsWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeVariant(customTaskColumnsKey, archivedColumns(m_customTaskColumns));
    coder.encodeVariant(customResourceColumnsKey, archivedColumns(m_customResourceColumns));
}

void VLProject::loadCustomColumnsWithCoder(VLArchiveDecoder &coder)
{
    if (coder.containsValueForKey(customTaskColumnsKey))
        m_customTaskColumns
            = loadedCustomColumns(coder.decodeVariant(customTaskColumnsKey).toMap(), VLTaskCustomColumnIdentifierPrefix);
    if (coder.containsValueForKey(customResourceColumnsKey))
        m_customResourceColumns = loadedCustomColumns(
            coder.decodeVariant(customResourceColumnsKey).toMap(), VLResourceCustomColumnIdentifierPrefix);
}
