// What an entry keeps of its formatting when a custom view, table, column or
// style goes away, so that undoing the removal puts it back. The project and
// the display configurations collect one per entry that had something to keep
// and hand each back to the same entry on undo.
//
// The nested dictionaries keep the full view → table → column path whatever
// the hook, holding only what belongs to the removed view, table or column.
#pragma once

#include "VLEntryStyle.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

class VLEntry;

struct VLEntryStyleUndoDictionary {
    VLEntry *entry = nullptr; // "VLEntry"
    std::optional<QString> customStyle; // "CustomStyle"
    VLEntryCellStyles cellStyles; // "CellStyles"
    VLEntryStylePtr barStyle; // "BarStyle"
    VLEntryStylePtr boxStyle; // "BoxStyle"
    VLEntryRowHeights rowHeights; // "RowHeights"
    std::optional<QVariant> customColumnValue; // "VLCustomColumnValue"

    bool isEmpty() const
    {
        return !customStyle && cellStyles.isEmpty() && !barStyle && !boxStyle && rowHeights.isEmpty()
            && !customColumnValue;
    }
};

using VLEntryStyleUndoArray = QList<VLEntryStyleUndoDictionary>;
