// The item model behind a read-only table of an inspector page. It keeps no
// rows of its own: the page answers the row count and each cell by column
// identifier, so the table always shows what the page's entry holds now,
// and a reset is all a change needs. Drops are the page's to judge and
// carry out.
#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QStringList>

#include <functional>

class VLInspectorTableModel : public QAbstractTableModel
{
public:
    using RowCount = std::function<int()>;
    using CellValue = std::function<QVariant(const QString &identifier, int row)>;
    // A drop of the data between rows (before row, the row count for after
    // the last) or onto a row (onRow): validate only, or carry it out.
    using Drop = std::function<bool(const QMimeData *data, int row, bool onRow, bool perform)>;

    VLInspectorTableModel(const QStringList &identifiers, RowCount rowCount, CellValue value, QObject *parent = nullptr);

    QStringList identifiers() const { return m_identifiers; }
    // The page's entry changed: every row is read again.
    void reload();
    void setDropHandler(const QStringList &types, Drop drop);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The tables are read-only: nothing is written back.
    bool setData(const QModelIndex &, const QVariant &, int = Qt::EditRole) override { return false; }

    QStringList mimeTypes() const override { return m_dropTypes; }
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;

private:
    bool handleDrop(const QMimeData *data, Qt::DropAction action, int row, const QModelIndex &parent, bool perform) const;

    QStringList m_identifiers;
    RowCount m_rowCount;
    CellValue m_value;
    QStringList m_dropTypes;
    Drop m_drop;
};
