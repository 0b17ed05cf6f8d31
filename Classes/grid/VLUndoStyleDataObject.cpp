#include "VLUndoStyleDataObject.h"

#include "VLAssignment.h"
#include "VLCellStyle.h"
#include "VLResource.h"
#include "VLTask.h"

namespace {

std::shared_ptr<const void> VLUndoStyleEntryKeeper(VLEntry *entry)
{
    if (auto *task = dynamic_cast<VLTask *>(entry))
        return task->weak_from_this().lock();
    if (auto *resource = dynamic_cast<VLResource *>(entry))
        return resource->weak_from_this().lock();
    if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
        return assignment->weak_from_this().lock();
    return {};
}

} // namespace

VLUndoStyleDataObject::VLUndoStyleDataObject(VLEntry *entry, const std::shared_ptr<VLCellStyle> &cellStyle,
    const QString &columnName, quint64 rowIndex)
    : m_entry(entry)
    , m_entryKeeper(VLUndoStyleEntryKeeper(entry))
    , m_columnName(columnName)
    , m_cellStyle(cellStyle ? cellStyle->copy() : nullptr)
    , m_rowIndex(rowIndex)
{
}
