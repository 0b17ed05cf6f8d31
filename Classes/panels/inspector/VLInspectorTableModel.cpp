#include "VLInspectorTableModel.h"

#include <QtCore/QMimeData>

VLInspectorTableModel::VLInspectorTableModel(
    const QStringList &identifiers, RowCount rowCount, CellValue value, QObject *parent)
    : QAbstractTableModel(parent)
    , m_identifiers(identifiers)
    , m_rowCount(std::move(rowCount))
    , m_value(std::move(value))
{
}

void VLInspectorTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

void VLInspectorTableModel::setDropHandler(const QStringList &types, Drop drop)
{
    m_dropTypes = types;
    m_drop = std::move(drop);
}

int VLInspectorTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rowCount ? 0 : std::max(0, m_rowCount());
}

int VLInspectorTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_identifiers.size());
}

QVariant VLInspectorTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_value || index.column() >= m_identifiers.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    return m_value(m_identifiers[index.column()], index.row());
}

Qt::ItemFlags VLInspectorTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_drop ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    // Rows take drops too, so that the view proposes a drop onto a row
    // (which the page may refuse) rather than turning it into one between
    // rows.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_drop)
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

Qt::DropActions VLInspectorTableModel::supportedDropActions() const
{
    return m_drop ? Qt::CopyAction : Qt::IgnoreAction;
}

bool VLInspectorTableModel::handleDrop(
    const QMimeData *data, Qt::DropAction action, int row, const QModelIndex &parent, bool perform) const
{
    if (!m_drop || !data || action != Qt::CopyAction)
        return false;
    // The view names a drop onto a row by its index and a drop between rows
    // by the row before which it lands; below the last row (or in an empty
    // table) it names neither, which is a drop after the last row.
    if (parent.isValid())
        return m_drop(data, parent.row(), true, perform);
    return m_drop(data, row < 0 ? rowCount() : row, false, perform);
}

bool VLInspectorTableModel::canDropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent) const
{
    return handleDrop(data, action, row, parent, false);
}

bool VLInspectorTableModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    return handleDrop(data, action, row, parent, true);
}
