#include "VLGridColumn.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnTables.h"

#include <algorithm>

namespace {

VLColumnDictionary columnsFromRecords(std::span<const VLColumnRecord> records)
{
    VLColumnDictionary columns;
    for (const VLColumnRecord &record : records) {
        const QString identifier = QString::fromLatin1(record.identifier);
        columns.insert(identifier,
            VLColumnDescription::columnDescription(identifier, QString::fromLatin1(record.cellClass), record.readOnly,
                record.standardWidth, record.minimumWidth, VLColumnDescription::standardMaximumWidth, record.width,
                record.headerAlignment, record.dataAlignment, record.filterDataType));
    }
    return columns;
}

QStringList namesOf(std::span<const char *const> names)
{
    QStringList result;
    result.reserve(qsizetype(names.size()));
    for (const char *name : names)
        result.append(QString::fromLatin1(name));
    return result;
}

QStringList tableNames(std::span<const VLTableRecord> tables)
{
    QStringList result;
    for (const VLTableRecord &table : tables)
        result.append(QString::fromLatin1(table.name));
    return result;
}

std::optional<QStringList> tableColumns(std::span<const VLTableRecord> tables, const QString &name)
{
    for (const VLTableRecord &table : tables) {
        if (name == QLatin1String(table.name))
            return namesOf(table.columns);
    }
    return std::nullopt;
}

} // namespace

// ---- VLGridColumn ----

VLGridColumn::~VLGridColumn() = default;

const QList<VLColumnDescriptionPtr> &VLGridColumn::sortedColumns()
{
    if (!m_sorted) {
        m_sortedColumns = m_columns.values();
        std::stable_sort(m_sortedColumns.begin(), m_sortedColumns.end(),
            [](const VLColumnDescriptionPtr &a, const VLColumnDescriptionPtr &b) {
                return a->compareLocalizedTitle(*b);
            });
        m_sorted = true;
    }
    return m_sortedColumns;
}

const QStringList &VLGridColumn::columnNames()
{
    if (!m_listed) {
        m_identifiers = m_columns.keys();
        m_listed = true;
    }
    return m_identifiers;
}

void VLGridColumn::saveColumnsWithCoder(VLArchiveEncoder &coder) const
{
    QVariantMap archived;
    for (auto column = m_columns.cbegin(); column != m_columns.cend(); ++column)
        archived.insert(column.key(), VLCoding::toVariant(column.value()));
    coder.encodeVariant(archiveKey(), archived);
}

void VLGridColumn::loadColumnsWithCoder(VLArchiveDecoder &coder)
{
    const QVariantMap archived = coder.decodeVariant(archiveKey()).toMap();
    for (auto entry = archived.cbegin(); entry != archived.cend(); ++entry) {
        const auto stored = VLCoding::fromVariant<VLColumnDescription>(entry.value());
        const VLColumnDescriptionPtr live = m_columns.value(entry.key());
        if (!stored || !live || stored->identifier() != entry.key())
            continue;
        live->loadUserValues(*stored);
    }
}

// ---- Families from the catalogue ----

VLCatalogueGridColumns::VLCatalogueGridColumns(ColumnRecords columnRecords, TableRecords tableRecords,
    const QString &columnPrefix, const QString &customColumnPrefix, const QStringList &defaultCustomTableColumnNames)
    : m_columnRecords(columnRecords)
    , m_tableRecords(tableRecords)
    , m_columnPrefix(columnPrefix)
    , m_customColumnPrefix(customColumnPrefix)
    , m_defaultCustomTableColumnNames(defaultCustomTableColumnNames)
{
    m_columns = columnsFromRecords(m_columnRecords());
}

VLColumnDictionary VLCatalogueGridColumns::standardColumns() const
{
    return columnsFromRecords(m_columnRecords());
}

QStringList VLCatalogueGridColumns::tables() const
{
    return tableNames(m_tableRecords());
}

std::optional<QStringList> VLCatalogueGridColumns::columnNamesForTable(const QString &table) const
{
    return tableColumns(m_tableRecords(), table);
}

VLGridTaskColumns::VLGridTaskColumns()
    : VLCatalogueGridColumns(VLColumnTables::taskColumns, VLColumnTables::taskTables, QStringLiteral("VLTask"),
          VLTaskCustomColumnIdentifierPrefix,
          { QStringLiteral("VLTaskNameForDisclosure"), QStringLiteral("VLTaskDurationString"),
              QStringLiteral("VLTaskStart"), QStringLiteral("VLTaskFinish") })
{
}

VLGridResourceColumns::VLGridResourceColumns()
    : VLCatalogueGridColumns(VLColumnTables::resourceColumns, VLColumnTables::resourceTables,
          QStringLiteral("VLResource"), VLResourceCustomColumnIdentifierPrefix,
          { QStringLiteral("VLResourceName"), QStringLiteral("VLResourceType"),
              QStringLiteral("VLResourceMaterialLabel"), QStringLiteral("VLResourceStandardRate"),
              QStringLiteral("VLResourceCostPerUse"), QStringLiteral("VLResourceCalendar") })
{
}

VLResourceAssignmentColumns::VLResourceAssignmentColumns()
    : VLCatalogueGridColumns(VLColumnTables::resourceAssignmentColumns, VLColumnTables::resourceAssignmentTables,
          QStringLiteral("VLAssignment"), VLAssignmentCustomColumnIdentifierPrefix, {})
{
}

// ---- Assignments of the usage views ----

VLGridAssignmentColumns::VLGridAssignmentColumns()
    : m_detailUsageColumns(makeDetailUsageColumns())
{
    m_columns = standardColumns();
}

VLColumnDictionary VLGridAssignmentColumns::standardColumns() const
{
    return columnsFromRecords(VLColumnTables::assignmentColumns());
}

QStringList VLGridAssignmentColumns::taskTables()
{
    return tableNames(VLColumnTables::taskUsageTables());
}

QStringList VLGridAssignmentColumns::resourceTables()
{
    return tableNames(VLColumnTables::resourceUsageTables());
}

std::optional<QStringList> VLGridAssignmentColumns::usageTableColumnNames(const QString &table)
{
    if (auto columns = tableColumns(VLColumnTables::taskUsageTables(), table))
        return columns;
    return tableColumns(VLColumnTables::resourceUsageTables(), table);
}

QStringList VLGridAssignmentColumns::defaultTaskCustomTableColumns()
{
    return *usageTableColumnNames(QStringLiteral("TaskUsageTableEntryColumns"));
}

QStringList VLGridAssignmentColumns::defaultResourceCustomTableColumns()
{
    return *usageTableColumnNames(QStringLiteral("ResourceUsageTableEntryColumns"));
}

VLColumnDictionary VLGridAssignmentColumns::makeDetailUsageColumns()
{
    return columnsFromRecords(VLColumnTables::usageDetailColumns());
}

QStringList VLGridAssignmentColumns::detailUsageColumnNames()
{
    // The catalogue lists the work kinds first, then the cost kinds.
    QStringList names;
    for (const VLColumnRecord &record : VLColumnTables::usageDetailColumns()) {
        const QString identifier = QString::fromLatin1(record.identifier);
        if (!names.isEmpty() && identifier == QLatin1String("VLUsageDetailCost"))
            names.append(separatorName);
        names.append(identifier);
    }
    return names;
}
