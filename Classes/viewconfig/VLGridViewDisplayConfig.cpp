#include "VLGridViewDisplayConfig.h"

#include "VLColumnDescription.h"

#include <algorithm>

namespace {

qsizetype indexOfColumn(const VLGridViewDisplayConfig::ColumnList &columns, const QString &identifier)
{
    const auto found = std::find_if(columns.cbegin(), columns.cend(),
        [&identifier](const auto &column) { return column && column->identifier() == identifier; });
    return found == columns.cend() ? -1 : found - columns.cbegin();
}

} // namespace

VLGridViewDisplayConfig::~VLGridViewDisplayConfig() = default;

std::optional<VLGridViewDisplayConfig::ColumnList> VLGridViewDisplayConfig::columnsForTableWithName(
    const QString &table) const
{
    const auto found = m_tableColumns.constFind(table);
    if (found == m_tableColumns.cend())
        return std::nullopt;
    return *found;
}

void VLGridViewDisplayConfig::setColumnsForTableWithName(const ColumnList &columns, const QString &table)
{
    m_tableColumns.insert(table, columns);
}

void VLGridViewDisplayConfig::willRemoveCustomColumnWithName(
    const QString &identifier, QList<VLDisplayConfigColumnPositions> &configList)
{
    VLDisplayConfigColumnPositions positions;
    for (auto table = m_tableColumns.cbegin(); table != m_tableColumns.cend(); ++table) {
        const qsizetype index = indexOfColumn(table.value(), identifier);
        if (index >= 0)
            positions.tables.insert(table.key(), index);
    }
    positions.config = weak_from_this().lock();
    if (positions.tables.isEmpty() || !positions.config)
        return;
    configList.append(positions);
}

void VLGridViewDisplayConfig::didRemoveCustomColumnWithName(const QString &identifier)
{
    for (ColumnList &columns : m_tableColumns) {
        const qsizetype index = indexOfColumn(columns, identifier);
        if (index >= 0)
            columns.removeAt(index);
    }
}

void VLGridViewDisplayConfig::didAddCustomColumn(
    const std::shared_ptr<VLColumnDescription> &column, const QMap<QString, qint64> &tableList)
{
    for (auto entry = tableList.cbegin(); entry != tableList.cend(); ++entry) {
        auto table = m_tableColumns.find(entry.key());
        if (table == m_tableColumns.end())
            continue;
        // A table that has lost columns since takes it at its end.
        table->insert(std::clamp<qint64>(entry.value(), 0, table->size()), column);
    }
}
