// Copy of the selection to the clipboard: whole rows by their entries'
// identifiers, columns and cells as archived entry records, each with the
// tab-separated text of the selection.
#include "VLGridView.h"

#include "VLArchiveEncoder.h"
#include "VLColumnPasteboardData.h"
#include "VLCopiedEntries.h"
#include "VLEntry.h"
#include "VLEntryPasteboardData.h"
#include "VLTaskColumns.h"
#include "VLTextGridCell.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>

namespace {

// The identifier a column's values are copied under.
QString VLGridCopyIdentifier(const VLGridView &grid, qint64 column)
{
    const VLTextGridCell *cell = grid.dataCellAtIndex(column);
    return cell ? VLGridView::columnNameForCopyAndPaste(cell->identifier()) : QString();
}

QString VLGridCopyText(const VLEntry *entry, const QString &identifier)
{
    const QString text = entry->stringValueForColumn(identifier, {});
    return text.isNull() ? QString(QLatin1String("")) : text;
}

std::shared_ptr<VLColumnPasteboardData> VLGridCopyColumnRecord(const VLEntry *entry, const QString &identifier)
{
    auto record = std::make_shared<VLColumnPasteboardData>();
    record->setColumnIdentifier(identifier);
    // Values that cannot travel (the indicators' records) leave the field
    // empty; the record keeps its place among the copied columns.
    const QVariant value = VLColumnPasteboardData::archivableValue(entry->valueForColumn(identifier));
    if (VLColumnPasteboardData::isPlainValue(value))
        record->setValue(value);
    return record;
}

std::shared_ptr<VLEntryPasteboardData> VLGridCopyEntryRecord(const VLEntry *entry)
{
    auto record = std::make_shared<VLEntryPasteboardData>();
    record->setEntryType(qint32(entry->entryType()));
    return record;
}

// Replaces the clipboard's contents by the data under the type and the text
// as tabular and plain text.
void VLGridCopyWriteClipboard(const QString &type, const QByteArray &data, const QString &text)
{
    auto *mimeData = new QMimeData;
    mimeData->setData(type, data);
    mimeData->setData(VLTabularTextPBoardType, text.toUtf8());
    mimeData->setData(VLStringPBoardType, text.toUtf8());
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(mimeData);
    else
        delete mimeData;
}

} // namespace

QString VLGridView::columnNameForCopyAndPaste(const QString &identifier)
{
    return identifier == VLTaskNameForDisclosure ? VLTaskName : identifier;
}

QString VLGridView::textForCellAtRow(qint64 row, qint64 column) const
{
    const VLEntry *entry = entryAtIndex(row);
    if (!entry || column < 0 || column >= columnCount())
        return QString(QLatin1String(""));
    return VLGridCopyText(entry, VLGridCopyIdentifier(*this, column));
}

QString VLGridView::tabSeparatedStringForRow(qint64 row) const
{
    const VLEntry *entry = entryAtIndex(row);
    if (!entry)
        return QString(QLatin1String(""));
    QStringList fields;
    for (qint64 column = 0; column < columnCount(); ++column)
        fields.append(VLGridCopyText(entry, VLGridCopyIdentifier(*this, column)));
    return fields.join(QLatin1Char('\t'));
}

QString VLGridView::tabSeparatedStringForSelectedEntries() const
{
    QString text;
    if (!m_selectedRows.empty()) {
        for (const qint64 row : m_selectedRows) {
            VLEntry *entry = entryAtIndex(row);
            if (entry && shouldWriteToPasteboard(entry, row))
                text += copiedTextForRow(row) + QLatin1Char('\n');
        }
        return text;
    }
    if (!m_selectedCols.empty()) {
        for (qint64 row = 0; row < entryCount(); ++row) {
            const VLEntry *entry = entryAtIndex(row);
            if (!entry)
                continue;
            QStringList fields;
            for (const qint64 column : m_selectedCols)
                fields.append(VLGridCopyText(entry, VLGridCopyIdentifier(*this, column)));
            text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        return text;
    }
    if (m_selectedCells.empty())
        return text;
    // The rectangle that holds every selected cell: cells outside a
    // rectangle of its own corners (an L shape, a cell right of and above
    // another) keep their text.
    qint64 firstRow = VLGridNotFound;
    qint64 firstColumn = VLGridNotFound;
    qint64 lastRow = -1;
    qint64 lastColumn = -1;
    for (const qint64 index : m_selectedCells) {
        qint64 row = 0;
        qint64 column = 0;
        if (!getRowColumnForCellIndex(&row, &column, index))
            continue;
        firstRow = std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
    }
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        const VLEntry *entry = entryAtIndex(row);
        if (!entry)
            continue;
        QStringList fields;
        for (qint64 column = firstColumn; column <= lastColumn; ++column) {
            const bool selected = m_selectedCells.count(cellIndexForRow(row, column)) != 0;
            fields.append(selected ? VLGridCopyText(entry, VLGridCopyIdentifier(*this, column)) : QString());
        }
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void VLGridView::writeEntryValuesToPasteboard()
{
    VLCopiedEntries::clear();
    if (!m_selectedRows.empty()) {
        QStringList identifiers;
        for (const qint64 row : m_selectedRows) {
            VLEntry *entry = entryAtIndex(row);
            if (!entry || !shouldWriteToPasteboard(entry, row))
                continue;
            VLCopiedEntries::append(entry);
            identifiers.append(entry->pasteboardIdentifier());
        }
        VLGridCopyWriteClipboard(pasteboardType(), identifiers.join(QLatin1Char('\n')).toUtf8(),
            tabSeparatedStringForSelectedEntries());
        return;
    }

    QVariantList records;
    QString type;
    if (!m_selectedCols.empty()) {
        type = VLGridColumnValuesPBoardType;
        for (qint64 row = 0; row < entryCount(); ++row) {
            VLEntry *entry = entryAtIndex(row);
            if (!entry)
                continue;
            auto record = VLGridCopyEntryRecord(entry);
            for (const qint64 column : m_selectedCols)
                record->columnData().append(VLGridCopyColumnRecord(entry, VLGridCopyIdentifier(*this, column)));
            records.append(VLCoding::toVariant(record));
            VLCopiedEntries::append(entry);
        }
    } else if (!m_selectedCells.empty()) {
        type = VLGridCellValuesPBoardType;
        // Cell indexes run row by row, so the selected cells come in row
        // order and, within a row, in column order.
        qint64 recordRow = -1;
        std::shared_ptr<VLEntryPasteboardData> record;
        for (const qint64 index : m_selectedCells) {
            qint64 row = 0;
            qint64 column = 0;
            if (!getRowColumnForCellIndex(&row, &column, index) || row >= rowCount())
                continue;
            VLEntry *entry = entryAtIndex(row);
            if (!entry)
                continue;
            if (row != recordRow) {
                recordRow = row;
                record = VLGridCopyEntryRecord(entry);
                records.append(VLCoding::toVariant(record));
                VLCopiedEntries::append(entry);
            }
            record->columnData().append(VLGridCopyColumnRecord(entry, VLGridCopyIdentifier(*this, column)));
        }
    } else {
        return;
    }
    VLGridCopyWriteClipboard(type, VLArchiveEncoder::archivedDataWithRootObject(QVariant(records)),
        tabSeparatedStringForSelectedEntries());
}
