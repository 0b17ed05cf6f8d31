#include "VLGridViewDisplayConfig.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLColumnDescription.h"
#include "VLGridColumn.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUpdateScope.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace
{

qsizetype indexOfColumn(const VLGridViewDisplayConfig::ColumnList &columns, const QString &identifier)
{
    const auto found = std::find_if(columns.cbegin(), columns.cend(),
        [&identifier](const auto &column) { return column && column->identifier() == identifier; });
    return found == columns.cend() ? -1 : found - columns.cbegin();
}

qsizetype lastIndexOfColumn(const VLGridViewDisplayConfig::ColumnList &columns, const QString &identifier)
{
    for (qsizetype index = columns.size() - 1; index >= 0; --index) {
        if (columns.at(index) && columns.at(index)->identifier() == identifier)
            return index;
    }
    return -1;
}

QString trimmed(const QString &name)
{
    return name.trimmed();
}

// Points travel as the platform writes them: the text "{x, y}".
QString pointString(const QPointF &point)
{
    return QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y());
}

QPointF pointFromVariant(const QVariant &value)
{
    static const QRegularExpression pattern(QStringLiteral("^\\{\\s*([^,]+),\\s*([^}]+)\\}$"));
    const QRegularExpressionMatch match = pattern.match(value.toString().trimmed());
    if (!match.hasMatch())
        return {};
    bool okX = false;
    bool okY = false;
    const double x = match.captured(1).trimmed().toDouble(&okX);
    const double y = match.captured(2).trimmed().toDouble(&okY);
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        return {};
    return { x, y };
}

} // namespace

VLGridCoord VLDecodedGridCoord(VLArchiveDecoder &coder, const QString &xKey, const QString &yKey)
{
    bool okX = false;
    bool okY = false;
    const qint64 x = coder.decodeVariant(xKey).toLongLong(&okX);
    const qint64 y = coder.decodeVariant(yKey).toLongLong(&okY);
    if (!okX || !okY || x < -1 || y < -1)
        return {};
    return { x, y };
}

QVariantList VLGridIndexList(const VLGridIndexSet &indexes)
{
    QVariantList list;
    for (const qint64 index : indexes)
        list.append(index);
    return list;
}

VLGridIndexSet VLGridIndexSetFromVariant(const QVariant &value)
{
    VLGridIndexSet indexes;
    for (const QVariant &index : value.toList()) {
        bool ok = false;
        const qint64 number = index.toLongLong(&ok);
        if (ok && number >= 0)
            indexes.insert(number);
    }
    return indexes;
}

VLGridViewDisplayConfig::VLGridViewDisplayConfig(const QString &name, VLProject *project)
    : VLContentViewDisplayConfig(name, project)
{
    m_canHaveCustomTable = true;
}

VLGridViewDisplayConfig::~VLGridViewDisplayConfig() = default;

void VLGridViewDisplayConfig::setUpStandardTables()
{
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    const QStringList tables = standardTableNames();
    if (!tables.isEmpty())
        setCurrentTableName(tables.first());
    for (const QString &table : tables)
        m_tableColumns.insert(table, columnsWithIdentifiers(standardColumnNamesForTableWithName(table)));
}

// ---- The column set ----

QStringList VLGridViewDisplayConfig::standardTableNames() const
{
    const VLGridColumn *family = gridColumns();
    return family ? family->tables() : QStringList();
}

VLContentViewDisplayConfig::ColumnDictionary VLGridViewDisplayConfig::columns() const
{
    const VLGridColumn *family = gridColumns();
    return family ? family->columns() : ColumnDictionary();
}

VLGridViewDisplayConfig::ColumnList VLGridViewDisplayConfig::sortedStandardColumns() const
{
    VLGridColumn *family = gridColumns();
    return family ? family->sortedColumns() : ColumnList();
}

QStringList VLGridViewDisplayConfig::standardColumnNames() const
{
    VLGridColumn *family = gridColumns();
    return family ? family->columnNames() : QStringList();
}

QString VLGridViewDisplayConfig::columnPrefix() const
{
    const VLGridColumn *family = gridColumns();
    return family ? family->columnPrefix() : QString();
}

QString VLGridViewDisplayConfig::customColumnPrefix() const
{
    const VLGridColumn *family = gridColumns();
    return family ? family->customColumnPrefix() : QString();
}

QStringList VLGridViewDisplayConfig::defaultCustomTableColumnNames() const
{
    const VLGridColumn *family = gridColumns();
    return family ? family->defaultCustomTableColumnNames() : QStringList();
}

QStringList VLGridViewDisplayConfig::standardColumnNamesForTableWithName(const QString &table) const
{
    const VLGridColumn *family = gridColumns();
    return family ? family->columnNamesForTable(table).value_or(QStringList()) : QStringList();
}

std::shared_ptr<VLColumnDescription> VLGridViewDisplayConfig::columnDescriptionForColumnWithName(
    const QString &identifier) const
{
    const QString customPrefix = customColumnPrefix();
    if (!customPrefix.isEmpty() && identifier.startsWith(customPrefix))
        return customColumns().value(identifier);
    return columns().value(identifier);
}

VLGridViewDisplayConfig::ColumnList VLGridViewDisplayConfig::columnsWithIdentifiers(
    const QStringList &identifiers) const
{
    const ColumnDictionary standard = columns();
    ColumnList list;
    for (const QString &identifier : identifiers) {
        if (const auto column = standard.value(identifier))
            list.append(column);
    }
    return list;
}

QString VLGridViewDisplayConfig::tableImageForTable(const QString &table) const
{
    return m_customTableNames.contains(table) ? QStringLiteral("VLNavigationViewCustomTemplate")
                                              : QStringLiteral("VLNavigationViewTableTemplate");
}

bool VLGridViewDisplayConfig::canInsertColumnWithName(const QString &identifier) const
{
    const QString prefix = columnPrefix();
    return !prefix.isEmpty() && identifier.startsWith(prefix);
}

bool VLGridViewDisplayConfig::currentTableContainsColumnWithName(const QString &identifier) const
{
    return tableWithName(m_currentTableName, identifier);
}

bool VLGridViewDisplayConfig::tableWithName(const QString &table, const QString &identifier) const
{
    const auto found = m_tableColumns.constFind(table);
    return found != m_tableColumns.cend() && indexOfColumn(*found, identifier) >= 0;
}

// ---- Tables ----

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

bool VLGridViewDisplayConfig::isTableName(const QString &name) const
{
    return m_customTableNames.contains(name) || standardTableNames().contains(name) || m_tableColumns.contains(name);
}

QString VLGridViewDisplayConfig::uniqueTableName(const QString &name) const
{
    // Standard tables share the one dictionary: a custom table must never
    // take a standard table's name, or it would replace its columns.
    QString unique = name;
    for (qint64 number = 2; isTableName(unique); ++number)
        unique = QStringLiteral("%1 %2").arg(name).arg(number);
    return unique;
}

void VLGridViewDisplayConfig::postTablesDidChange()
{
    postNotification(VLNumberOfTablesDidChangeNotification, { { VLDisplayConfigKey, selfVariant() } });
}

QString VLGridViewDisplayConfig::createCustomTableWithColumns(const std::optional<QStringList> &identifiers)
{
    const QString name = VLLocalizedString(
        QStringLiteral("LocalizableStrings"), QStringLiteral("Custom Table"), QStringLiteral("Custom Table"));
    addCustomTable(name, identifiers.value_or(defaultCustomTableColumnNames()));
    return m_customTableNames.isEmpty() ? QString() : m_customTableNames.last();
}

void VLGridViewDisplayConfig::addCustomTable(const QString &name)
{
    addCustomTable(name, defaultCustomTableColumnNames());
}

void VLGridViewDisplayConfig::addCustomTable(const QString &name, const QStringList &identifiers)
{
    const QString unique = uniqueTableName(name);
    m_customTableNames.append(unique);
    m_tableColumns.insert(unique, columnsWithIdentifiers(identifiers));
    const QString current = m_currentTableName;
    registerUndoStep(
        [this, unique, current]() { _removeCustomTable(unique, current); }, QStringLiteral("VLUndoActionAddCustomTable"));
    if (m_notify)
        postTablesDidChange();
}

namespace
{

void forEachEntry(const VLProject *project, const std::function<void(VLEntry &, int)> &visit)
{
    if (project)
        VLPresentation::of(*project).forEachEntry(visit);
}

} // namespace

VLCustomTableUndoRecord VLGridViewDisplayConfig::undoRecordForCustomTable(const QString &name) const
{
    VLCustomTableUndoRecord record;
    record.tableName = name;
    record.position = m_customTableNames.indexOf(name);
    record.columns = m_tableColumns.value(name);
    VLEntryStyleUndoArray *kept[] = { &record.tasks, &record.resources, &record.assignments };
    forEachEntry(m_project, [&](VLEntry &entry, int kind) { entry.willRemoveCustomTable(name, m_name, *kept[kind]); });
    return record;
}

namespace
{

// The entries drop what they kept for the table, so that a table made later
// under the same name starts without it.
void forgetCustomTable(VLProject *project, const QString &table, const QString &viewName)
{
    forEachEntry(project, [&](VLEntry &entry, int) { entry.didRemoveCustomTable(table, viewName); });
}

void renameCustomTableOfEntries(VLProject *project, const QString &oldName, const QString &newName, const QString &view)
{
    forEachEntry(project, [&](VLEntry &entry, int) { entry.didRenameCustomTable(oldName, newName, view); });
}

} // namespace

void VLGridViewDisplayConfig::removeCustomTable(const QString &name)
{
    if (!m_customTableNames.contains(name))
        return;
    if (m_registerUndo) {
        const VLCustomTableUndoRecord record = undoRecordForCustomTable(name);
        registerUndoStep([this, record]() { _addCustomTable(record); }, QStringLiteral("VLUndoActionRemoveCustomTable"));
    }
    m_customTableNames.removeAll(name);
    m_tableColumns.remove(name);
    forgetCustomTable(m_project, name, m_name);
    if (m_currentTableName == name) {
        const QStringList standard = standardTableNames();
        m_currentTableName = standard.isEmpty() ? QString() : standard.first();
    }
    if (m_notify)
        postTablesDidChange();
}

void VLGridViewDisplayConfig::_addCustomTable(const VLCustomTableUndoRecord &record)
{
    const QString current = m_currentTableName;
    const QString name = record.tableName;
    registerInverseStep([this, name, current]() { _removeCustomTable(name, current); });
    m_customTableNames.insert(std::clamp<qsizetype>(record.position, 0, m_customTableNames.size()), name);
    m_tableColumns.insert(name, record.columns);
    for (const auto *entries : { &record.tasks, &record.resources, &record.assignments }) {
        for (const VLEntryStyleUndoDictionary &kept : *entries) {
            if (kept.entry)
                kept.entry->didAddCustomTable(name, m_name, kept);
        }
    }
    postTablesDidChange();
}

void VLGridViewDisplayConfig::_removeCustomTable(const QString &name, const QString &currentTableName)
{
    const VLCustomTableUndoRecord record = undoRecordForCustomTable(name);
    registerInverseStep([this, record]() { _addCustomTable(record); });
    m_customTableNames.removeAll(name);
    m_tableColumns.remove(name);
    forgetCustomTable(m_project, name, m_name);
    m_currentTableName = isTableName(currentTableName) ? currentTableName : standardTableNames().value(0);
    postTablesDidChange();
}

void VLGridViewDisplayConfig::moveCustomTable(const QString &oldName, const QString &newName, qsizetype position)
{
    m_customTableNames.removeAll(oldName);
    m_tableColumns.insert(newName, m_tableColumns.take(oldName));
    if (position < 0 || position > m_customTableNames.size())
        position = m_customTableNames.size();
    m_customTableNames.insert(position, newName);
    if (m_currentTableName == oldName)
        m_currentTableName = newName;
    renameCustomTableOfEntries(m_project, oldName, newName, m_name);
}

bool VLGridViewDisplayConfig::renameCustomTable(const QString &oldName, QString &newName)
{
    // Only custom tables have user names: a standard table renamed would
    // vanish from the view.
    if (trimmed(oldName).isEmpty() || trimmed(newName).isEmpty() || !m_customTableNames.contains(oldName)
        || !m_tableColumns.contains(oldName))
        return false;
    if (newName == oldName)
        return true;
    const QString finalName = uniqueTableName(newName);
    const qsizetype position = m_customTableNames.indexOf(oldName);
    registerUndoStep([this, finalName, oldName, position]() { _renameCustomTable(finalName, oldName, position); },
        QStringLiteral("VLUndoActionRenameCustomTable"));
    moveCustomTable(oldName, finalName, -1);
    newName = finalName;
    if (m_notify)
        postNotification(VLCustomTableDidRenameNotification, { { VLDisplayConfigKey, selfVariant() } });
    return true;
}

void VLGridViewDisplayConfig::_renameCustomTable(const QString &oldName, const QString &newName, qsizetype position)
{
    if (!m_customTableNames.contains(oldName))
        return;
    const qsizetype current = m_customTableNames.indexOf(oldName);
    registerInverseStep([this, oldName, newName, current]() { _renameCustomTable(newName, oldName, current); });
    moveCustomTable(oldName, newName, position);
    postNotification(VLCustomTableDidRenameNotification, { { VLDisplayConfigKey, selfVariant() } });
}

// ---- Columns ----

void VLGridViewDisplayConfig::postColumnsDidChange(const QVariantMap &extra)
{
    QVariantMap userInfo = extra;
    userInfo.insert(VLDisplayConfigKey, selfVariant());
    postNotification(VLNumberOfColumnsDidChangeNotification, userInfo);
}

void VLGridViewDisplayConfig::setColumns(const ColumnList &columns, const QString &table)
{
    const auto found = m_tableColumns.find(table);
    if (found == m_tableColumns.end())
        return;
    const ColumnList former = *found;
    registerUndoStep([this, former, table]() { _setColumns(former, table); }, QStringLiteral("VLUndoActionChangeColumns"));
    *found = columns;
    if (m_notify)
        postColumnsDidChange({});
}

void VLGridViewDisplayConfig::_setColumns(const ColumnList &columns, const QString &table)
{
    const auto found = m_tableColumns.find(table);
    if (found == m_tableColumns.end())
        return;
    const ColumnList current = *found;
    registerInverseStep([this, current, table]() { _setColumns(current, table); });
    *found = columns;
    postColumnsDidChange({});
}

void VLGridViewDisplayConfig::addColumn(const std::shared_ptr<VLColumnDescription> &column)
{
    const auto found = m_tableColumns.constFind(m_currentTableName);
    if (found != m_tableColumns.cend())
        addColumn(column, found->size(), m_currentTableName);
}

void VLGridViewDisplayConfig::insertColumn(
    const std::shared_ptr<VLColumnDescription> &column, qsizetype index, const QString &table)
{
    ColumnList &columns = m_tableColumns[table];
    columns.insert(std::clamp<qsizetype>(index, 0, columns.size()), column);
}

void VLGridViewDisplayConfig::addColumn(
    const std::shared_ptr<VLColumnDescription> &column, qsizetype index, const QString &table)
{
    if (!column || !m_tableColumns.contains(table))
        return;
    const QString identifier = column->identifier();
    registerUndoStep([this, identifier, table]() { _removeColumnWithName(identifier, table); },
        QStringLiteral("VLUndoActionShowColumn"));
    insertColumn(column, index, table);
    if (m_notify)
        postColumnsDidChange({ { VLColumnDescriptionKey, QVariant::fromValue(column.get()) },
            { VLActionKey, QStringLiteral("add") } });
}

void VLGridViewDisplayConfig::_addColumn(
    const std::shared_ptr<VLColumnDescription> &column, qsizetype index, const QString &table)
{
    if (!column || !m_tableColumns.contains(table))
        return;
    const QString identifier = column->identifier();
    registerInverseStep([this, identifier, table]() { _removeColumnWithName(identifier, table); });
    insertColumn(column, index, table);
    postColumnsDidChange(
        { { VLColumnDescriptionKey, QVariant::fromValue(column.get()) }, { VLActionKey, QStringLiteral("add") } });
}

void VLGridViewDisplayConfig::hideColumnWithName(const QString &identifier, const QString &table)
{
    const auto found = m_tableColumns.find(table);
    if (found == m_tableColumns.end())
        return;
    const qsizetype index = lastIndexOfColumn(*found, identifier);
    if (index < 0)
        return;
    const auto column = found->takeAt(index);
    registerUndoStep(
        [this, column, index, table]() { _addColumn(column, index, table); }, QStringLiteral("VLUndoActionHideColumn"));
    if (m_notify)
        postColumnsDidChange({ { VLActionKey, QStringLiteral("delete") } });
}

void VLGridViewDisplayConfig::_removeColumnWithName(const QString &identifier, const QString &table)
{
    const auto found = m_tableColumns.find(table);
    if (found == m_tableColumns.end())
        return;
    const qsizetype index = lastIndexOfColumn(*found, identifier);
    if (index < 0)
        return;
    const auto column = found->takeAt(index);
    registerInverseStep([this, column, index, table]() { _addColumn(column, index, table); });
    postColumnsDidChange({ { VLActionKey, QStringLiteral("delete") } });
}

void VLGridViewDisplayConfig::moveColumnAtIndex(qsizetype from, qsizetype to, const QString &table)
{
    const auto found = m_tableColumns.find(table);
    if (found == m_tableColumns.end() || from < 0 || from >= found->size() || to < 0 || to >= found->size())
        return;
    registerUndoStep([this, from, to, table]() { _moveColumnAtIndex(to, from, table); },
        QStringLiteral("VLUndoActionMoveColumn"));
    const auto column = found->takeAt(from);
    found->insert(to, column);
    if (m_notify)
        postNotification(VLOrderOfColumnsDidChangeNotification,
            { { VLDisplayConfigKey, selfVariant() }, { VLColumnDescriptionKey, QVariant::fromValue(column.get()) } });
}

void VLGridViewDisplayConfig::_moveColumnAtIndex(qsizetype from, qsizetype to, const QString &table)
{
    const auto found = m_tableColumns.find(table);
    if (found == m_tableColumns.end() || from < 0 || from >= found->size() || to < 0 || to >= found->size())
        return;
    registerInverseStep([this, from, to, table]() { _moveColumnAtIndex(to, from, table); });
    const auto column = found->takeAt(from);
    found->insert(to, column);
    postNotification(VLOrderOfColumnsDidChangeNotification,
        { { VLDisplayConfigKey, selfVariant() }, { VLColumnDescriptionKey, QVariant::fromValue(column.get()) } });
}

// ---- Custom-column hooks ----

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

// ---- Grid lines ----

void VLGridViewDisplayConfig::setDrawsHorizontalTableGridLines(bool draws)
{
    changeValue(&VLGridViewDisplayConfig::m_drawsHorizontalTableGridLines, draws,
        &VLGridViewDisplayConfig::setDrawsHorizontalTableGridLines,
        QStringLiteral("VLUndoActionSetLeftDrawHorizontalGridLines"));
}

void VLGridViewDisplayConfig::setDrawsVerticalTableGridLines(bool draws)
{
    changeValue(&VLGridViewDisplayConfig::m_drawsVerticalTableGridLines, draws,
        &VLGridViewDisplayConfig::setDrawsVerticalTableGridLines,
        QStringLiteral("VLUndoActionSetLeftViewDrawVerticalGridLines"));
}

// ---- Archive ----

void VLGridViewDisplayConfig::encodeWithCoder(VLArchiveEncoder &coder) const
{
    VLContentViewDisplayConfig::encodeWithCoder(coder);
    coder.encodeStringList(VLDisplayConfigCustomTableNamesKey, m_customTableNames);
    coder.encodeBool(VLDisplayConfigDrawsHorizontalTableGridLinesKey, m_drawsHorizontalTableGridLines);
    coder.encodeBool(VLDisplayConfigDrawsVerticalTableGridLinesKey, m_drawsVerticalTableGridLines);
    coder.encodeVariant(VLDisplayConfigSelectedCellsKey, VLGridIndexList(m_selectedCells));
    coder.encodeVariant(VLDisplayConfigSelectedRowsKey, VLGridIndexList(m_selectedRows));
    coder.encodeVariant(VLDisplayConfigSelectedColsKey, VLGridIndexList(m_selectedCols));
    coder.encodeInteger(VLDisplayConfigCurrentCellXKey, m_currentCell.x);
    coder.encodeInteger(VLDisplayConfigCurrentCellYKey, m_currentCell.y);
    coder.encodeInteger(VLDisplayConfigFocusedCellXKey, m_focusedCell.x);
    coder.encodeInteger(VLDisplayConfigFocusedCellYKey, m_focusedCell.y);
    coder.encodeInteger(VLDisplayConfigClickedCellXKey, m_clickedCell.x);
    coder.encodeInteger(VLDisplayConfigClickedCellYKey, m_clickedCell.y);
    coder.encodeInteger(DisplayConfigFocusedRowKey, m_focusedRow);
    coder.encodeString(VLDisplayConfigScrollPosKey, pointString(m_scrollPos));
    QVariantMap tables;
    for (auto table = m_tableColumns.cbegin(); table != m_tableColumns.cend(); ++table) {
        QStringList identifiers;
        for (const auto &column : table.value()) {
            if (column)
                identifiers.append(column->identifier());
        }
        tables.insert(table.key(), identifiers);
    }
    coder.encodeVariant(VLDisplayConfigTableColumnsKey, tables);
}

void VLGridViewDisplayConfig::initWithCoder(VLArchiveDecoder &coder)
{
    VLContentViewDisplayConfig::initWithCoder(coder);
    const VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    const QStringList standard = standardTableNames();
    m_customTableNames.clear();
    for (const QVariant &name : coder.decodeVariant(VLDisplayConfigCustomTableNamesKey).toList()) {
        // A custom name may not shadow a standard table, nor stand twice.
        const QString table = name.toString();
        if (name.metaType() == QMetaType::fromType<QString>() && !trimmed(table).isEmpty()
            && !standard.contains(table) && !m_customTableNames.contains(table))
            m_customTableNames.append(table);
    }
    m_drawsHorizontalTableGridLines = coder.decodeVariant(VLDisplayConfigDrawsHorizontalTableGridLinesKey).toBool();
    m_drawsVerticalTableGridLines = coder.decodeVariant(VLDisplayConfigDrawsVerticalTableGridLinesKey).toBool();
    m_selectedCells = VLGridIndexSetFromVariant(coder.decodeVariant(VLDisplayConfigSelectedCellsKey));
    m_selectedRows = VLGridIndexSetFromVariant(coder.decodeVariant(VLDisplayConfigSelectedRowsKey));
    m_selectedCols = VLGridIndexSetFromVariant(coder.decodeVariant(VLDisplayConfigSelectedColsKey));
    m_currentCell = VLDecodedGridCoord(coder, VLDisplayConfigCurrentCellXKey, VLDisplayConfigCurrentCellYKey);
    m_focusedCell = VLDecodedGridCoord(coder, VLDisplayConfigFocusedCellXKey, VLDisplayConfigFocusedCellYKey);
    m_clickedCell = VLDecodedGridCoord(coder, VLDisplayConfigClickedCellXKey, VLDisplayConfigClickedCellYKey);
    bool okRow = false;
    const qint64 row = coder.decodeVariant(DisplayConfigFocusedRowKey).toLongLong(&okRow);
    m_focusedRow = okRow && row >= -1 ? row : -1;
    m_scrollPos = pointFromVariant(coder.decodeVariant(VLDisplayConfigScrollPosKey));

    const QVariantMap archived = coder.decodeVariant(VLDisplayConfigTableColumnsKey).toMap();
    m_tableColumns.clear();
    for (auto table = archived.cbegin(); table != archived.cend(); ++table) {
        // Lists of tables the view does not know are left behind.
        if (!standard.contains(table.key()) && !m_customTableNames.contains(table.key()))
            continue;
        ColumnList columns;
        for (const QVariant &identifier : table.value().toList()) {
            if (const auto column = columnDescriptionForColumnWithName(identifier.toString()))
                columns.append(column);
        }
        m_tableColumns.insert(table.key(), columns);
    }
    for (const QString &table : standard) {
        if (!m_tableColumns.contains(table))
            m_tableColumns.insert(table, columnsWithIdentifiers(standardColumnNamesForTableWithName(table)));
    }
    for (const QString &table : std::as_const(m_customTableNames)) {
        if (!m_tableColumns.contains(table))
            m_tableColumns.insert(table, columnsWithIdentifiers(defaultCustomTableColumnNames()));
    }
    if (!m_tableColumns.contains(m_currentTableName) && !standard.isEmpty())
        m_currentTableName = standard.first();
}
