// The record in which resource commands keep what their undo needs: the
// resources taken out or moved (the objects themselves, or copies for a
// move), their assignments, snapshots of the assignments' tasks as they were
// before, the resource graphs taken out of timeline views, and the positions
// a removal emptied. A resource appears once (by UID), an assignment once (by
// identity), a task snapshot once per task UID.
#pragma once

#include "VLPlanPresentation.h"

#include <QtCore/QList>

#include <memory>
#include <set>

class VLAssignment;
class VLResource;
class VLTask;

struct VLResourceUndoDictionary {
    using SummaryGraphRecord = VLSummaryGraphRecord;

    QList<std::shared_ptr<VLResource>> resources; // VLUndoResourceResource
    QList<std::shared_ptr<VLTask>> tasks; // VLUndoResourceTasks
    QList<std::shared_ptr<VLAssignment>> assignments; // VLUndoResourceAssignments
    QList<SummaryGraphRecord> summaryGraphs; // VLUndoResourceSummaryGraphs
    // Only removals set it.
    bool hasOriginalIndexes = false;
    std::set<qint64> originalIndexes; // VLUndoResourceOriginalIndexes
};

using VLResourceUndoDictionaryPtr = std::shared_ptr<VLResourceUndoDictionary>;
