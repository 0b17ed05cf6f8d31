// The entries last copied or dragged, one list for the whole application:
// the grids' copy and the row drags fill it, pastes and drops in any open
// plan find the entries that pasteboard identifiers name in it. The list
// holds the entries weakly: a plan that closes takes its entries along.
#pragma once

#include <QtCore/QList>

#include <memory>

class VLEntry;

namespace VLCopiedEntries {

void clear();
// Appends a task, resource or assignment; other entries are not kept.
void append(VLEntry *entry);
void setEntries(const QList<std::weak_ptr<VLEntry>> &entries);
// The listed entries that are still alive, in the order they were added.
QList<std::shared_ptr<VLEntry>> entries();

} // namespace VLCopiedEntries
