// The display configuration of the views built on a table of entries: the
// user's custom tables, the ordered columns of every standard and custom
// table, the two table grid-line switches and the grid's selection, focus
// and scroll state, so that a view reopens as it was left. The descriptions
// are shared with the project's column families and custom columns, not
// copied.
#pragma once

#include "VLContentViewDisplayConfig.h"
#include "VLEntryStyleUndoDictionary.h"

#include <QtCore/QPointF>

#include <memory>
#include <optional>
#include <set>

class VLGridColumn;

inline const QString VLNumberOfTablesDidChangeNotification = QStringLiteral("NumberOfTablesDidChange");
inline const QString VLCustomTableDidRenameNotification = QStringLiteral("CustomTableDidRename");
inline const QString VLOrderOfColumnsDidChangeNotification = QStringLiteral("VLOrderOfColumnsDidChange");

inline const QString VLDisplayConfigCustomTableNamesKey = QStringLiteral("VLDisplayConfigCustomTableNames");
inline const QString VLDisplayConfigDrawsHorizontalTableGridLinesKey
    = QStringLiteral("VLDisplayConfigDrawsHorizontalTableGridLines");
inline const QString VLDisplayConfigDrawsVerticalTableGridLinesKey
    = QStringLiteral("VLDisplayConfigDrawsVerticalTableGridLines");
inline const QString VLDisplayConfigSelectedCellsKey = QStringLiteral("VLDisplayConfigSelectedCells");
inline const QString VLDisplayConfigSelectedRowsKey = QStringLiteral("VLDisplayConfigSelectedRows");
inline const QString VLDisplayConfigSelectedColsKey = QStringLiteral("VLDisplayConfigSelectedCols");
inline const QString VLDisplayConfigCurrentCellXKey = QStringLiteral("VLDisplayConfigCurrentCellX");
inline const QString VLDisplayConfigCurrentCellYKey = QStringLiteral("VLDisplayConfigCurrentCellY");
inline const QString VLDisplayConfigFocusedCellXKey = QStringLiteral("VLDisplayConfigFocusedCellX");
inline const QString VLDisplayConfigFocusedCellYKey = QStringLiteral("VLDisplayConfigFocusedCellY");
inline const QString VLDisplayConfigClickedCellXKey = QStringLiteral("VLDisplayConfigClickedCellX");
inline const QString VLDisplayConfigClickedCellYKey = QStringLiteral("VLDisplayConfigClickedCellY");
inline const QString DisplayConfigFocusedRowKey = QStringLiteral("DisplayConfigFocusedRow");
inline const QString VLDisplayConfigScrollPosKey = QStringLiteral("VLDisplayConfigScrollPos");
inline const QString VLDisplayConfigTableColumnsKey = QStringLiteral("VLDisplayConfigTableColumns");

// A cell of a grid, column first; (-1, -1) is no cell.
struct VLGridCoord {
    qint64 x = -1;
    qint64 y = -1;
    friend bool operator==(const VLGridCoord &, const VLGridCoord &) = default;
};

// The grid's own index encoding of selected cells, rows or columns.
using VLGridIndexSet = std::set<qint64>;
// A saved selection in an archive: a list of indexes; reading drops what is
// not a number of 0 or more.
QVariantList VLGridIndexList(const VLGridIndexSet &indexes);
VLGridIndexSet VLGridIndexSetFromVariant(const QVariant &value);
// A stored cell coordinate under its two keys; a missing or damaged one is no
// cell.
VLGridCoord VLDecodedGridCoord(VLArchiveDecoder &coder, const QString &xKey, const QString &yKey);

// What undoing a custom table's removal puts back: the table, its columns
// and the formatting entries kept for it in this view.
struct VLCustomTableUndoRecord {
    QString tableName; // "VLTableName"
    qsizetype position = -1; // where it stood among the custom tables
    QList<std::shared_ptr<VLColumnDescription>> columns; // "VLTableColumns"
    VLEntryStyleUndoArray tasks; // "VLTasks"
    VLEntryStyleUndoArray resources; // "VLResources"
    VLEntryStyleUndoArray assignments; // "VLAssignments"
};

class VLGridViewDisplayConfig : public VLContentViewDisplayConfig
{
public:
    using ColumnList = QList<std::shared_ptr<VLColumnDescription>>;

    VLGridViewDisplayConfig(const QString &name, VLProject *project);
    ~VLGridViewDisplayConfig() override;

    bool hasTables() const override { return true; }

    // ---- The column set of the view (the family and the custom columns) ----
    // The column family; none for a view without one (and without a project).
    virtual VLGridColumn *gridColumns() const { return nullptr; }
    QStringList standardTableNames() const override;
    ColumnDictionary columns() const override;
    virtual ColumnList sortedStandardColumns() const;
    virtual QStringList standardColumnNames() const;
    QString columnPrefix() const override;
    virtual ColumnDictionary customColumns() const { return {}; }
    virtual ColumnList sortedCustomColumns() const { return {}; }
    virtual QStringList customColumnNames() const { return {}; }
    virtual QString customColumnPrefix() const;
    virtual QStringList defaultCustomTableColumnNames() const;
    virtual QStringList standardColumnNamesForTableWithName(const QString &table) const;
    // From the custom columns for a custom-column identifier, else from the
    // view's columns; none when neither has it.
    virtual std::shared_ptr<VLColumnDescription> columnDescriptionForColumnWithName(const QString &identifier) const;

    QStringList customTableNames() const override { return m_customTableNames; }
    QString tableImageForTable(const QString &table) const override;
    bool canInsertColumnWithName(const QString &identifier) const override;
    bool currentTableContainsColumnWithName(const QString &identifier) const override;
    bool tableWithName(const QString &table, const QString &identifier) const override;

    // ---- Tables ----
    // The live column list of a table; none for a table the view lacks.
    std::optional<ColumnList> columnsForTableWithName(const QString &table) const;
    // Replaces (or adds) a table's columns; no undo, no notification.
    void setColumnsForTableWithName(const ColumnList &columns, const QString &table);
    QStringList tableNames() const { return m_tableColumns.keys(); }

    // Custom tables. A name taken by a standard or custom table gets " 2",
    // " 3", … Identifiers that name no standard column are skipped. The
    // current table stays; one undo step, VLNumberOfTablesDidChangeNotification.
    QString createCustomTableWithColumns(const std::optional<QStringList> &identifiers);
    void addCustomTable(const QString &name);
    void addCustomTable(const QString &name, const QStringList &identifiers);
    // Only a custom table goes; the first standard table replaces it as the
    // current one. Undo brings back its columns and its entries' formatting.
    void removeCustomTable(const QString &name);
    // False, changing nothing, for a blank name or a table that is not a
    // custom one. The final name comes back in newName; keeping the name is
    // no change.
    bool renameCustomTable(const QString &oldName, QString &newName);
    VLCustomTableUndoRecord undoRecordForCustomTable(const QString &name) const;
    void _addCustomTable(const VLCustomTableUndoRecord &record);
    void _removeCustomTable(const QString &name, const QString &currentTableName);
    // Undo puts the name back where it stood among the custom tables.
    void _renameCustomTable(const QString &oldName, const QString &newName, qsizetype position = -1);

    // ---- Columns (undoable; indexes within the list) ----
    void setColumns(const ColumnList &columns, const QString &table);
    // At the end of the current table.
    void addColumn(const std::shared_ptr<VLColumnDescription> &column);
    void addColumn(const std::shared_ptr<VLColumnDescription> &column, qsizetype index, const QString &table);
    // The last column with the identifier.
    void hideColumnWithName(const QString &identifier, const QString &table);
    void moveColumnAtIndex(qsizetype from, qsizetype to, const QString &table);

    void willRemoveCustomColumnWithName(const QString &identifier,
        QList<VLDisplayConfigColumnPositions> &configList) override;
    void didRemoveCustomColumnWithName(const QString &identifier) override;
    void didAddCustomColumn(const std::shared_ptr<VLColumnDescription> &column,
        const QMap<QString, qint64> &tableList) override;

    // ---- Grid lines (undoable) and grid state (plain) ----
    bool drawsHorizontalTableGridLines() const { return m_drawsHorizontalTableGridLines; }
    void setDrawsHorizontalTableGridLines(bool draws);
    bool drawsVerticalTableGridLines() const { return m_drawsVerticalTableGridLines; }
    void setDrawsVerticalTableGridLines(bool draws);
    VLGridIndexSet &selectedCells() { return m_selectedCells; }
    VLGridIndexSet &selectedRows() { return m_selectedRows; }
    VLGridIndexSet &selectedCols() { return m_selectedCols; }
    const VLGridIndexSet &selectedCells() const { return m_selectedCells; }
    const VLGridIndexSet &selectedRows() const { return m_selectedRows; }
    const VLGridIndexSet &selectedCols() const { return m_selectedCols; }
    VLGridCoord currentCell() const { return m_currentCell; }
    void setCurrentCell(VLGridCoord cell) { m_currentCell = cell; }
    VLGridCoord focusedCell() const { return m_focusedCell; }
    void setFocusedCell(VLGridCoord cell) { m_focusedCell = cell; }
    VLGridCoord clickedCell() const { return m_clickedCell; }
    void setClickedCell(VLGridCoord cell) { m_clickedCell = cell; }
    qint64 focusedRow() const { return m_focusedRow; }
    void setFocusedRow(qint64 row) { m_focusedRow = row; }
    QPointF scrollPos() const { return m_scrollPos; }
    void setScrollPos(const QPointF &position) { m_scrollPos = position; }

    QString archiveClassName() const override { return QStringLiteral("VLGridViewDisplayConfig"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    // Tables come back by column identifier: identifiers no column answers
    // to are dropped, standard tables the archive lacks get their standard
    // columns, and a current table the view lacks becomes the first one.
    void initWithCoder(VLArchiveDecoder &coder) override;

protected:
    // Each leaf calls it at the end of its constructor, when its column set
    // answers: the first standard table becomes current and every standard
    // table gets its standard columns.
    void setUpStandardTables();
    ColumnList columnsWithIdentifiers(const QStringList &identifiers) const;
    bool isTableName(const QString &name) const;
    QString uniqueTableName(const QString &name) const;
    void postTablesDidChange();
    void postColumnsDidChange(const QVariantMap &extra);
    void insertColumn(const std::shared_ptr<VLColumnDescription> &column, qsizetype index, const QString &table);
    void _setColumns(const ColumnList &columns, const QString &table);
    void _addColumn(const std::shared_ptr<VLColumnDescription> &column, qsizetype index, const QString &table);
    void _removeColumnWithName(const QString &identifier, const QString &table);
    void _moveColumnAtIndex(qsizetype from, qsizetype to, const QString &table);
    // At the position among the custom tables, at the end for -1.
    void moveCustomTable(const QString &oldName, const QString &newName, qsizetype position);

    QStringList m_customTableNames;
    QMap<QString, ColumnList> m_tableColumns;
    bool m_drawsHorizontalTableGridLines = true;
    bool m_drawsVerticalTableGridLines = true;
    VLGridIndexSet m_selectedCells;
    VLGridIndexSet m_selectedRows;
    VLGridIndexSet m_selectedCols;
    VLGridCoord m_currentCell;
    VLGridCoord m_focusedCell;
    VLGridCoord m_clickedCell;
    qint64 m_focusedRow = -1;
    QPointF m_scrollPos;
};
