// The configuration of the views that show values per timescale period
// beside their table (task usage, resource usage): the usage detail values
// shown for each row, whether assignments show under their task or
// resource, and the usage grid's selection and focus. Its timeline runs
// from the start of the bottom unit to its end, without extra periods.
//
// The two leaves differ in their kind of entry: their tables hold the
// task (or resource) columns together with the assignment columns.
#pragma once

#include "VLGridViewDisplayConfig.h"
#include "VLTimelineClientDisplayConfig.h"

inline const QString VLUsageViewDisplayConfigVersionKey = QStringLiteral("VLUsageViewDisplayConfigVersion");
inline const QString VLDisplayConfigDetailColumnsKey = QStringLiteral("VLDisplayConfigDetailColumns");
inline const QString DisplayConfigSelectedUsageCellsKey = QStringLiteral("DisplayConfigSelectedUsageCells");
inline const QString DisplayConfigSelectedUsageRowsKey = QStringLiteral("DisplayConfigSelectedUsageRows");
inline const QString VLDisplayConfigCurrentUsageCellXKey = QStringLiteral("VLDisplayConfigCurrentUsageCellX");
inline const QString VLDisplayConfigCurrentUsageCellYKey = QStringLiteral("VLDisplayConfigCurrentUsageCellY");
inline const QString VLDisplayConfigFocusedUsageCellXKey = QStringLiteral("VLDisplayConfigFocusedUsageCellX");
inline const QString VLDisplayConfigFocusedUsageCellYKey = QStringLiteral("VLDisplayConfigFocusedUsageCellY");
inline const QString VLDisplayConfigClickedUsageCellXKey = QStringLiteral("VLDisplayConfigClickedUsageCellX");
inline const QString VLDisplayConfigClickedUsageCellYKey = QStringLiteral("VLDisplayConfigClickedUsageCellY");
inline const QString VLDisplayConfigShowAssignmentsKey = QStringLiteral("VLDisplayConfigShowAssignments");
inline const QString VLUsageDetailWorkIdentifier = QStringLiteral("VLUsageDetailWork");

class VLUsageViewDisplayConfig : public VLTimelineClientDisplayConfig
{
public:
    enum class EntryKind { Task, Resource };
    static constexpr qint64 archiveVersion = 2;
    // The width of one detail value column of a new usage view, in points.
    static constexpr qint64 newDetailColumnWidth = 50;

    ~VLUsageViewDisplayConfig() override;

    EntryKind entryKind() const { return m_entryKind; }
    VLFilterType filterType() const override
    {
        return m_entryKind == EntryKind::Task ? VLTaskFilterType : VLResourceFilterType;
    }
    QString viewClass() const override;
    VLGridColumn *gridColumns() const override;
    QStringList standardTableNames() const override;
    QStringList defaultCustomTableColumnNames() const override;
    ColumnDictionary columns() const override { return m_columns; }
    ColumnList sortedStandardColumns() const override { return m_sortedColumns; }
    QStringList standardColumnNames() const override { return m_identifiers; }
    ColumnDictionary customColumns() const override;
    ColumnList sortedCustomColumns() const override;
    QStringList customColumnNames() const override;
    QString customColumnPrefix() const override;
    // Assignment columns and those of the view's kind of entry.
    bool canInsertColumnWithName(const QString &identifier) const override;
    // Task and resource columns, custom or not, by their prefixes (custom
    // ones first, whose prefixes begin with the others'); the view's own
    // columns for any other identifier.
    std::shared_ptr<VLColumnDescription> columnDescriptionForColumnWithName(const QString &identifier) const override;

    // From the start of the bottom unit holding the first date to the end
    // of the one holding the last, without extra periods; a custom range
    // down to the day runs from midnight to midnight.
    void updateTimelineRange() override;

    bool showAssignments() const { return m_showAssignments; }
    // One undo step, VLDisplayConfigDidChangedNotification.
    void setShowAssignments(bool show);

    // The detail values in the canonical order of the detail menu, each once
    // and never none.
    const ColumnList &detailColumns() const { return m_detailColumns; }
    // Nothing for a column already shown or unknown.
    void addDetailColumn(const std::shared_ptr<VLColumnDescription> &column);
    // Nothing for the last column shown or one that is not shown.
    void removeDetailColumn(const std::shared_ptr<VLColumnDescription> &column);
    void _undoAddDeatilColumn(const std::shared_ptr<VLColumnDescription> &column);
    void _undoRemoveDetailColumn(const std::shared_ptr<VLColumnDescription> &column);
    // The usage-detail description of the identifier, none when unknown.
    std::shared_ptr<VLColumnDescription> detailColumnWithName(const QString &identifier) const;

    VLGridIndexSet &selectedUsageCells() { return m_selectedUsageCells; }
    VLGridIndexSet &selectedUsageRows() { return m_selectedUsageRows; }
    const VLGridIndexSet &selectedUsageCells() const { return m_selectedUsageCells; }
    const VLGridIndexSet &selectedUsageRows() const { return m_selectedUsageRows; }
    VLGridCoord currentUsageCell() const { return m_currentUsageCell; }
    void setCurrentUsageCell(VLGridCoord cell) { m_currentUsageCell = cell; }
    VLGridCoord focusedUsageCell() const { return m_focusedUsageCell; }
    void setFocusedUsageCell(VLGridCoord cell) { m_focusedUsageCell = cell; }
    VLGridCoord clickedUsageCell() const { return m_clickedUsageCell; }
    void setClickedUsageCell(VLGridCoord cell) { m_clickedUsageCell = cell; }

    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

protected:
    VLUsageViewDisplayConfig(const QString &name, VLProject *project, EntryKind kind);

private:
    void buildColumns();
    void insertDetailColumn(const std::shared_ptr<VLColumnDescription> &column);
    void takeDetailColumn(const QString &identifier);
    void postDetailColumnsDidChange();
    const QMap<QString, std::shared_ptr<VLColumnDescription>> &detailUsageColumns() const;

    EntryKind m_entryKind;
    ColumnDictionary m_columns;
    ColumnList m_sortedColumns;
    QStringList m_identifiers;
    // The detail descriptions when there is no project to hold them.
    QMap<QString, std::shared_ptr<VLColumnDescription>> m_ownDetailUsageColumns;
    ColumnList m_detailColumns;
    VLGridIndexSet m_selectedUsageCells;
    VLGridIndexSet m_selectedUsageRows;
    VLGridCoord m_currentUsageCell;
    VLGridCoord m_focusedUsageCell;
    VLGridCoord m_clickedUsageCell;
    bool m_showAssignments = true;
};
