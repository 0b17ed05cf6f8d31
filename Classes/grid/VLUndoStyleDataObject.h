// One cell's state before a style change: the entry of the row, the column,
// the entry's own style of that column then (none when it had none) and the
// row it was shown in. A change keeps a list of them in its undo step; undo
// puts the styles back and records the state it replaces in the same form,
// for redo.
#pragma once

#include <QtCore/QString>

#include <memory>

class VLCellStyle;
class VLEntry;

class VLUndoStyleDataObject
{
public:
    // The style is copied: the record keeps the state, not the live style.
    VLUndoStyleDataObject(VLEntry *entry, const std::shared_ptr<VLCellStyle> &cellStyle, const QString &columnName,
        quint64 rowIndex);

    VLEntry *entry() const { return m_entry; }
    const QString &columnName() const { return m_columnName; }
    const std::shared_ptr<VLCellStyle> &cellStyle() const { return m_cellStyle; }
    quint64 rowIndex() const { return m_rowIndex; }

private:
    VLEntry *m_entry = nullptr;
    // A removed task, resource or assignment stays alive while the record
    // names it, so that no other entry can take its place.
    std::shared_ptr<const void> m_entryKeeper;
    QString m_columnName;
    std::shared_ptr<VLCellStyle> m_cellStyle;
    quint64 m_rowIndex = 0;
};
