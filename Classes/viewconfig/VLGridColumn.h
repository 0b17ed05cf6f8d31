// Column families: the catalogue of every standard column one kind of table
// can show, with the named standard tables (ordered column lists) of that
// kind. The project makes one task, one resource and one assignment family
// and archives each under its column prefix followed by "ColumnsDictionary";
// the new-assignments table makes its own VLResourceAssignmentColumns.
//
// Each instance holds its own descriptions, so two documents never share one.
#pragma once

#include "VLColumnDescription.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

#include <span>

class VLArchiveDecoder;
class VLArchiveEncoder;
struct VLColumnRecord;
struct VLTableRecord;

// Identifier → description, ordered by identifier.
using VLColumnDictionary = QMap<QString, VLColumnDescriptionPtr>;

class VLGridColumn
{
public:
    virtual ~VLGridColumn();
    VLGridColumn(const VLGridColumn &) = delete;
    VLGridColumn &operator=(const VLGridColumn &) = delete;

    // The family's hooks; the base answers none for each.
    virtual VLColumnDictionary standardColumns() const { return {}; }
    virtual QStringList tables() const { return {}; }
    // None for a name the family does not hold.
    virtual std::optional<QStringList> columnNamesForTable(const QString &) const { return std::nullopt; }
    virtual QStringList defaultCustomTableColumnNames() const { return {}; }
    virtual QString columnPrefix() const { return {}; }
    virtual QString customColumnPrefix() const { return {}; }

    const VLColumnDictionary &columns() const { return m_columns; }
    VLColumnDescriptionPtr column(const QString &identifier) const { return m_columns.value(identifier); }
    // By localized title; built on first use and then kept.
    const QList<VLColumnDescriptionPtr> &sortedColumns();
    // The identifiers in the dictionary's order; built on first use.
    const QStringList &columnNames();

    // The archive key: the column prefix followed by "ColumnsDictionary".
    QString archiveKey() const { return columnPrefix() + QStringLiteral("ColumnsDictionary"); }
    void saveColumnsWithCoder(VLArchiveEncoder &coder) const;
    // Lays the archived values over the live descriptions, which stay the
    // same objects. Only what a user can change (title, width, alignments) is
    // taken: the cell class, read-only flag, width limits and value kinds
    // stay the family's. Identifiers the family does not hold, entries that
    // are no descriptions or are filed under another identifier, and a
    // missing key change nothing.
    void loadColumnsWithCoder(VLArchiveDecoder &coder);

protected:
    // Subclasses fill the dictionary from their standard columns.
    VLGridColumn() = default;

    VLColumnDictionary m_columns;

private:
    QList<VLColumnDescriptionPtr> m_sortedColumns;
    QStringList m_identifiers;
    bool m_sorted = false;
    bool m_listed = false;
};

// A family whose standard columns and tables come from the catalogue of
// VLColumnTables.h.
class VLCatalogueGridColumns : public VLGridColumn
{
public:
    VLColumnDictionary standardColumns() const override;
    QStringList tables() const override;
    std::optional<QStringList> columnNamesForTable(const QString &table) const override;
    QStringList defaultCustomTableColumnNames() const override { return m_defaultCustomTableColumnNames; }
    QString columnPrefix() const override { return m_columnPrefix; }
    QString customColumnPrefix() const override { return m_customColumnPrefix; }

protected:
    using ColumnRecords = std::span<const VLColumnRecord> (*)();
    using TableRecords = std::span<const VLTableRecord> (*)();
    VLCatalogueGridColumns(ColumnRecords columnRecords, TableRecords tableRecords, const QString &columnPrefix,
        const QString &customColumnPrefix, const QStringList &defaultCustomTableColumnNames);

private:
    ColumnRecords m_columnRecords;
    TableRecords m_tableRecords;
    QString m_columnPrefix;
    QString m_customColumnPrefix;
    QStringList m_defaultCustomTableColumnNames;
};

class VLGridTaskColumns : public VLCatalogueGridColumns
{
public:
    VLGridTaskColumns();
};

class VLGridResourceColumns : public VLCatalogueGridColumns
{
public:
    VLGridResourceColumns();
};

// The assignment columns of the usage views, the standard tables of the task
// usage and resource usage views and the usage-detail columns (the values per
// period beside a usage table).
class VLGridAssignmentColumns : public VLGridColumn
{
public:
    VLGridAssignmentColumns();

    static QStringList taskTables();
    static QStringList resourceTables();
    // Any of the task usage and resource usage tables.
    static std::optional<QStringList> usageTableColumnNames(const QString &table);
    static QStringList defaultTaskCustomTableColumns();
    static QStringList defaultResourceCustomTableColumns();
    // A fresh set of the twelve usage-detail descriptions.
    static VLColumnDictionary makeDetailUsageColumns();
    // The usage-detail identifiers in menu order, "-" between the work and
    // the cost kinds.
    static QStringList detailUsageColumnNames();
    static inline const QString separatorName = QStringLiteral("-");

    VLColumnDictionary standardColumns() const override;
    std::optional<QStringList> columnNamesForTable(const QString &table) const override
    {
        return usageTableColumnNames(table);
    }
    QString columnPrefix() const override { return QStringLiteral("VLAssignment"); }

    // This family's own usage-detail descriptions: a width or title changed
    // in one document stays in that document. They are not archived.
    const VLColumnDictionary &detailUsageColumns() const { return m_detailUsageColumns; }

private:
    VLColumnDictionary m_detailUsageColumns;
};

// The columns of the assignment table of the new-assignments dialog; not
// archived.
class VLResourceAssignmentColumns : public VLCatalogueGridColumns
{
public:
    VLResourceAssignmentColumns();
};
