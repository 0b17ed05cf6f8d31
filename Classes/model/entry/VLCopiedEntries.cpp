#include "VLCopiedEntries.h"

#include "VLAssignment.h"
#include "VLResource.h"
#include "VLTask.h"

namespace {

QList<std::weak_ptr<VLEntry>> &VLCopiedEntriesList()
{
    static QList<std::weak_ptr<VLEntry>> entries;
    return entries;
}

std::weak_ptr<VLEntry> VLCopiedEntriesWeakEntry(VLEntry *entry)
{
    if (auto *task = dynamic_cast<VLTask *>(entry))
        return task->weak_from_this();
    if (auto *resource = dynamic_cast<VLResource *>(entry))
        return resource->weak_from_this();
    if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
        return assignment->weak_from_this();
    return {};
}

} // namespace

void VLCopiedEntries::clear()
{
    VLCopiedEntriesList().clear();
}

void VLCopiedEntries::append(VLEntry *entry)
{
    std::weak_ptr<VLEntry> weak = VLCopiedEntriesWeakEntry(entry);
    if (!weak.expired())
        VLCopiedEntriesList().append(std::move(weak));
}

void VLCopiedEntries::setEntries(const QList<std::weak_ptr<VLEntry>> &entries)
{
    VLCopiedEntriesList() = entries;
}

QList<std::shared_ptr<VLEntry>> VLCopiedEntries::entries()
{
    QList<std::shared_ptr<VLEntry>> alive;
    for (const std::weak_ptr<VLEntry> &entry : std::as_const(VLCopiedEntriesList())) {
        if (std::shared_ptr<VLEntry> locked = entry.lock())
            alive.append(std::move(locked));
    }
    return alive;
}
