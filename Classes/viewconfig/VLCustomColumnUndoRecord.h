// What undoing the removal of a custom column needs: the column, where the
// views' tables held it, and what each entry held in it (its value and its
// cell styles of the column).
#pragma once

#include "VLContentViewDisplayConfig.h"
#include "VLEntryStyleUndoDictionary.h"

#include <memory>

class VLColumnDescription;

struct VLCustomColumnUndoRecord {
    std::shared_ptr<VLColumnDescription> column; // "VLColumnDescription"
    QList<VLDisplayConfigColumnPositions> displayConfigs; // "VLDisplayConfigsList"
    VLEntryStyleUndoArray tasks; // "VLTasks"
    VLEntryStyleUndoArray resources; // "VLResources"
    VLEntryStyleUndoArray assignments; // "VLAssignments"
};
