// The display configuration of the views built on a table of entries: the
// ordered columns of each of its tables. The descriptions are shared with the
// project's column families and custom columns, not copied.
#pragma once

#include "VLContentViewDisplayConfig.h"

#include <memory>
#include <optional>

class VLGridViewDisplayConfig : public VLContentViewDisplayConfig
{
public:
    using ColumnList = QList<std::shared_ptr<VLColumnDescription>>;

    using VLContentViewDisplayConfig::VLContentViewDisplayConfig;
    ~VLGridViewDisplayConfig() override;

    bool hasTables() const override { return true; }

    // The live column list of a table; none for a table the view lacks.
    std::optional<ColumnList> columnsForTableWithName(const QString &table) const;
    // Replaces (or adds) a table's columns; no undo, no notification.
    void setColumnsForTableWithName(const ColumnList &columns, const QString &table);
    QStringList tableNames() const { return m_tableColumns.keys(); }

    void willRemoveCustomColumnWithName(const QString &identifier,
        QList<VLDisplayConfigColumnPositions> &configList) override;
    void didRemoveCustomColumnWithName(const QString &identifier) override;
    void didAddCustomColumn(const std::shared_ptr<VLColumnDescription> &column,
        const QMap<QString, qint64> &tableList) override;

private:
    QMap<QString, ColumnList> m_tableColumns;
};
