// The project's columns: the three standard column families, the registries
// of user-defined task and resource columns, their creation, adoption and
// removal with undo, and the undoable edits of a column's properties.
#include "VLPresentation.h"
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

namespace
{

const QString customTaskColumnsKey = QStringLiteral("CustomTaskColumns");
const QString customResourceColumnsKey = QStringLiteral("CustomResourceColumns");

// The properties of a new custom column.
constexpr qint64 newColumnWidth = 100;
constexpr qint64 newColumnMinimumWidth = 20;

QList<std::shared_ptr<VLColumnDescription>> sortedByTitle(const VLPresentation::CustomColumnMap &columns)
{
    QList<std::shared_ptr<VLColumnDescription>> sorted = columns.values();
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a->compareLocalizedTitle(*b); });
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

void VLPresentation::initColumns()
{
    m_taskColumns = std::make_unique<VLGridTaskColumns>();
    m_resourceColumns = std::make_unique<VLGridResourceColumns>();
    m_assignmentsColumns = std::make_unique<VLGridAssignmentColumns>();
    m_customTaskColumns.clear();
    m_customResourceColumns.clear();
}

// ---- Lookups ----

QList<std::shared_ptr<VLColumnDescription>> VLPresentation::sortedTaskCustomColumns() const
{
    return sortedByTitle(m_customTaskColumns);
}

QList<std::shared_ptr<VLColumnDescription>> VLPresentation::sortedResourceCustomColumns() const
{
    return sortedByTitle(m_customResourceColumns);
}

std::shared_ptr<VLColumnDescription> VLPresentation::customColumnDescriptionWithName(const QString &identifier) const
{
    if (isTaskCustomColumn(identifier))
        return m_customTaskColumns.value(identifier);
    if (isResourceCustomColumn(identifier))
        return m_customResourceColumns.value(identifier);
    return nullptr;
}

qint32 VLPresentation::customColumnCellType(const QString &identifier) const
{
    const auto column = customColumnDescriptionWithName(identifier);
    return column ? column->cellType() : VLColumnDescription::noCellType;
}

QString VLPresentation::localizedNameForColumnWithName(const QString &identifier) const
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

namespace
{

std::shared_ptr<VLColumnDescription> makeNewCustomColumn(
    const QString &prefix, const VLPresentation::CustomColumnMap &registry)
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

std::shared_ptr<VLColumnDescription> VLPresentation::addNewTaskCustomColumn()
{
    const auto column = makeNewCustomColumn(VLTaskCustomColumnIdentifierPrefix, m_customTaskColumns);
    return addTaskCustomColumn(column);
}

std::shared_ptr<VLColumnDescription> VLPresentation::addNewResourceCustomColumn()
{
    const auto column = makeNewCustomColumn(VLResourceCustomColumnIdentifierPrefix, m_customResourceColumns);
    return addResourceCustomColumn(column);
}

namespace
{

// Registers a column in the registry of its kind, or answers the one
// registered under its identifier; none for a column of another kind.
std::shared_ptr<VLColumnDescription> registerCustomColumn(VLProject &project, VLPresentation::CustomColumnMap &registry,
    const QString &prefix, const std::shared_ptr<VLColumnDescription> &column)
{
    if (!column || !column->identifier().startsWith(prefix))
        return nullptr;
    if (const auto registered = registry.value(column->identifier()))
        return registered;
    registry.insert(column->identifier(), column);
    if (project.modes().registerUndo())
        if (VLUndoManager *undoManager = project.documentUndoManager()) {
            undoManager->registerUndo(
                &project, [&project, column]() { VLPresentation::of(project)._removeCustomColumn(column); });
            undoManager->setActionName(
                VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionAddCustomColumn")));
        }
    if (project.modes().notify() && project.document())
        project.postDocumentNotification(VLNumberOfCustomColumnsDidChangeNotification,
            { { VLColumnDescriptionKey, QVariant::fromValue(column.get()) }, { VLActionKey, QStringLiteral("add") } });
    return column;
}

} // namespace

std::shared_ptr<VLColumnDescription> VLPresentation::addTaskCustomColumn(
    const std::shared_ptr<VLColumnDescription> &column)
{
    return registerCustomColumn(m_plan, m_customTaskColumns, VLTaskCustomColumnIdentifierPrefix, column);
}

std::shared_ptr<VLColumnDescription> VLPresentation::addResourceCustomColumn(
    const std::shared_ptr<VLColumnDescription> &column)
{
    return registerCustomColumn(m_plan, m_customResourceColumns, VLResourceCustomColumnIdentifierPrefix, column);
}

// ---- Removing ----

namespace
{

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

VLCustomColumnUndoRecord VLPresentation::undoDictionaryForCustomColumn(
    const std::shared_ptr<VLColumnDescription> &column) const
{
    VLCustomColumnUndoRecord record;
    record.column = column;
    const QString &identifier = column->identifier();
    for (const auto &config : m_viewDisplayConfigs) {
        if (config->hasTables())
            config->willRemoveCustomColumnWithName(identifier, record.displayConfigs);
    }
    for (const auto &task : m_plan.tasks())
        task->willRemoveCustomColumn(identifier, record.tasks);
    for (const auto &resource : m_plan.resources())
        resource->willRemoveCustomColumn(identifier, record.resources);
    for (const auto &assignment : m_plan.assignments())
        assignment->willRemoveCustomColumn(identifier, record.assignments);
    return record;
}

void VLPresentation::removeCustomColumnWithName(const QString &identifier)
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
    if (m_plan.modes().registerUndo())
        if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
            const VLCustomColumnUndoRecord record = undoDictionaryForCustomColumn(column);
            undoManager->registerUndo(&m_plan, [this, record]() { _addCustomColumn(record); });
            undoManager->setActionName(
                VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionRemoveCustomColumn")));
        }
    dropCustomColumnFromEntries(m_plan, identifier);
    if (m_plan.modes().notify() && m_plan.document())
        m_plan.postDocumentNotification(
            VLNumberOfCustomColumnsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
    didRemoveCustomColumnWithName(identifier);
}

void VLPresentation::didRemoveCustomColumnWithName(const QString &identifier)
{
    const VLContentViewDisplayConfig *current = currentConfig();
    for (const auto &config : m_viewDisplayConfigs) {
        if (!config->hasTables())
            continue;
        config->didRemoveCustomColumnWithName(identifier);
        if (config.get() == current && m_plan.modes().notify() && m_plan.document())
            m_plan.postDocumentNotification(VLNumberOfColumnsDidChangeNotification,
                { { VLDisplayConfigKey, QVariant::fromValue(config.get()) },
                    { VLActionKey, QStringLiteral("delete") } });
    }
}

void VLPresentation::_removeCustomColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    const QString identifier = column->identifier();
    if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
        const VLCustomColumnUndoRecord record = undoDictionaryForCustomColumn(column);
        undoManager->registerUndo(&m_plan, [this, record]() { _addCustomColumn(record); });
    }
    if (identifier.startsWith(QLatin1String("VLTask")))
        m_customTaskColumns.remove(identifier);
    else if (identifier.startsWith(QLatin1String("VLResource")))
        m_customResourceColumns.remove(identifier);
    dropCustomColumnFromEntries(m_plan, identifier);
    if (m_plan.document())
        m_plan.postDocumentNotification(
            VLNumberOfCustomColumnsDidChangeNotification, { { VLActionKey, QStringLiteral("delete") } });
    didRemoveCustomColumnWithName(identifier);
}

void VLPresentation::_addCustomColumn(const VLCustomColumnUndoRecord &record)
{
    const std::shared_ptr<VLColumnDescription> &column = record.column;
    const QString &identifier = column->identifier();
    if (m_plan.modes().registerUndo())
        if (VLUndoManager *undoManager = m_plan.documentUndoManager())
            undoManager->registerUndo(&m_plan, [this, column]() { _removeCustomColumn(column); });
    if (identifier.startsWith(QLatin1String("VLTask")))
        m_customTaskColumns.insert(identifier, column);
    else if (identifier.startsWith(QLatin1String("VLResource")))
        m_customResourceColumns.insert(identifier, column);
    if (m_plan.modes().notify() && m_plan.document())
        m_plan.postDocumentNotification(VLNumberOfCustomColumnsDidChangeNotification,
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
    if (currentHeldColumn && m_plan.document())
        m_plan.postDocumentNotification(VLNumberOfColumnsDidChangeNotification,
            { { VLDisplayConfigKey, QVariant::fromValue(const_cast<VLContentViewDisplayConfig *>(current)) },
                { VLColumnDescriptionKey, QVariant::fromValue(column.get()) },
                { VLActionKey, QStringLiteral("add") } });
}

// ---- Editing a column's properties ----

namespace
{

void applyColumnChange(VLProject &project, const std::shared_ptr<VLColumnDescription> &column, VLColumnChange change)
{
    change.project = &project;
    // With undo registration off the project records nothing of its own.
    const UndoRegistrationPause pause(project.documentUndoManager(), !project.modes().registerUndo());
    column->undoValues(change);
}

} // namespace

void VLPresentation::setColumnTitle(const std::shared_ptr<VLColumnDescription> &column, const QString &title)
{
    if (!column)
        return;
    const bool blank = title.trimmed().isEmpty();
    if ((blank && !column->title()) || (!blank && column->title() == title))
        return;
    VLColumnChange change;
    change.caption = title;
    applyColumnChange(m_plan, column, change);
}

namespace
{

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

void VLPresentation::setColumnWidth(const std::shared_ptr<VLColumnDescription> &column, qint64 width)
{
    editColumn(m_plan, column, column ? column->width() : 0, width, &VLColumnChange::width);
}

void VLPresentation::setColumnHeaderAlignment(const std::shared_ptr<VLColumnDescription> &column, quint64 alignment)
{
    editColumn(m_plan, column, column ? column->headerAlignment() : 0, alignment, &VLColumnChange::headerAlignment);
}

void VLPresentation::setColumnDataAlignment(const std::shared_ptr<VLColumnDescription> &column, quint64 alignment)
{
    editColumn(m_plan, column, column ? column->dataAlignment() : 0, alignment, &VLColumnChange::dataAlignment);
}

void VLPresentation::resetColumnToDefault(const std::shared_ptr<VLColumnDescription> &column)
{
    if (!column || column->isCustomColumn())
        return;
    VLColumnChange before;
    before.project = &m_plan;
    before.exactTitle.emplace(column->title());
    before.width = column->width();
    before.headerAlignment = column->headerAlignment();
    before.dataAlignment = column->dataAlignment();
    column->resetToDefault();
    if (m_plan.modes().registerUndo())
        if (VLUndoManager *undoManager = m_plan.documentUndoManager()) {
            undoManager->registerUndo(column.get(), [column, before]() { column->undoValues(before); });
            undoManager->setActionName(
                VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionColumnReset")));
        }
    m_plan.postDocumentNotification(
        VLColumnsDidChangeNotification, { { VLColumnDescriptionKey, QVariant::fromValue(column.get()) } });
}

void VLPresentation::changeCustomColumnCellType(const QString &identifier, qint32 cellType)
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
        for (const auto &task : m_plan.tasks())
            addEntry(task.get());
    } else {
        for (const auto &resource : m_plan.resources())
            addEntry(resource.get());
    }
    for (const auto &assignment : m_plan.assignments())
        addEntry(assignment.get());
    applyColumnChange(m_plan, column, change);
}

// ---- Archive ----

void VLPresentation::saveColumnsWithCoder(VLArchiveEncoder &coder) const
{
    m_taskColumns->saveColumnsWithCoder(coder);
    m_resourceColumns->saveColumnsWithCoder(coder);
    m_assignmentsColumns->saveColumnsWithCoder(coder);
}

void VLPresentation::loadColumnsWithCoder(VLArchiveDecoder &coder)
{
    m_taskColumns->loadColumnsWithCoder(coder);
    m_resourceColumns->loadColumnsWithCoder(coder);
    m_assignmentsColumns->loadColumnsWithCoder(coder);
}

namespace
{

QVariantMap archivedColumns(const VLPresentation::CustomColumnMap &columns)
{
    QVariantMap archived;
    for (auto column = columns.cbegin(); column != columns.cend(); ++column)
        archived.insert(column.key(), VLCoding::toVariant(column.value()));
    return archived;
}

// The stored custom columns of one kind, each under its own identifier and
// made a custom column again whatever the file says of its cell class and
// read-only flag.
VLPresentation::CustomColumnMap loadedCustomColumns(const QVariantMap &archived, const QString &prefix)
{
    VLPresentation::CustomColumnMap columns;
    for (auto entry = archived.cbegin(); entry != archived.cend(); ++entry) {
        const auto stored = VLCoding::fromVariant<VLColumnDescription>(entry.value());
        if (!stored || stored->identifier() != entry.key() || !entry.key().startsWith(prefix))
            continue;
        auto column = VLColumnDescription::customColumn(stored->identifier(), stored->title(), stored->standardWidth(),
            stored->minimumWidth(), stored->maximumWidth(), stored->width(), stored->headerAlignment(),
            stored->dataAlignment(), stored->cellType());
        columns.insert(entry.key(), column);
    }
    return columns;
}

} // namespace

void VLPresentation::saveCustomColumnsWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeVariant(customTaskColumnsKey, archivedColumns(m_customTaskColumns));
    coder.encodeVariant(customResourceColumnsKey, archivedColumns(m_customResourceColumns));
}

void VLPresentation::loadCustomColumnsWithCoder(VLArchiveDecoder &coder)
{
    if (coder.containsValueForKey(customTaskColumnsKey))
        m_customTaskColumns = loadedCustomColumns(
            coder.decodeVariant(customTaskColumnsKey).toMap(), VLTaskCustomColumnIdentifierPrefix);
    if (coder.containsValueForKey(customResourceColumnsKey))
        m_customResourceColumns = loadedCustomColumns(
            coder.decodeVariant(customResourceColumnsKey).toMap(), VLResourceCustomColumnIdentifierPrefix);
}
