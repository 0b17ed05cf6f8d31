// VLGridView: values that cells change without the field editor.
#include "VLGridView.h"

#include "VLEntry.h"
#include "VLTextGridCell.h"

void VLGridView::setValue(const QVariant &value, qint64 row, qint64 column)
{
    if (row < 0 || row == VLGridNotFound || column < 0 || column >= columnCount())
        return;
    const QString identifier = m_headerCells[size_t(column)]->identifier();
    if (!entryAtIndex(row)) {
        const qint64 entries = entryCount();
        if (row < entries || !addEntries(row - entries + 1, entries))
            return;
    }
    VLEntry *entry = entryAtIndex(row);
    if (!entry)
        return;
    // The entry may reload the grid while it writes: keep the value alive.
    const QVariant kept = value;
    entry->setValue(kept, identifier, VLChange::Notify | VLChange::RegisterUndo, nullptr);
}

void VLGridView::setValueForFocusedCell(const QVariant &value)
{
    if (m_focusedCell.y < 0 || m_focusedCell.x < 0)
        return;
    setValue(value, m_focusedCell.y, m_focusedCell.x);
}

void VLGridView::didClickInCellButton(VLTextGridCell *cell)
{
    if (!cell)
        return;
    const QPointF center = cell->lastValidFrame().center();
    const qint64 row = rowIndexAtPoint(center);
    const qint64 column = columnIndexAtPoint(center);
    if (row == VLGridNotFound || column == VLGridNotFound)
        return;
    didClickInButtonOfCell(cell, row, column);
}
