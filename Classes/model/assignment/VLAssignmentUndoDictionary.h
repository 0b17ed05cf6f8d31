// The record an assignment command leaves for its undo: applying it puts the
// assignments of `toAdd` back, takes those of `removeAdd` out, gives the live
// assignments (found by UID) the values of the copies in `update` and the
// task the values of its copy. Applying it yields the inverse record.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class VLAssignment;
class VLTask;

inline const QString VLUndoAssignmentsTask = QStringLiteral("VLUndoAssignmentsTask");
inline const QString VLUndoAssignmentsOldTaskValues = QStringLiteral("VLUndoAssignmentsOldTaskValues");
inline const QString VLUndoAssignmentsToAdd = QStringLiteral("VLUndoAssignmentsToAdd");
inline const QString VLUndoAssignmentsRemoveAdd = QStringLiteral("VLUndoAssignmentsRemoveAdd");
inline const QString VLUndoAssignmentsUpdate = QStringLiteral("VLUndoAssignmentsUpdate");

struct VLAssignmentUndoDictionary {
    // The task the record is about (not owned; the project or a task undo
    // record keeps it) and a copy of its values when the record was made.
    VLTask *task = nullptr; // VLUndoAssignmentsTask
    std::shared_ptr<VLTask> oldTaskValues; // VLUndoAssignmentsOldTaskValues
    QList<std::shared_ptr<VLAssignment>> toAdd; // VLUndoAssignmentsToAdd
    QList<std::shared_ptr<VLAssignment>> removeAdd; // VLUndoAssignmentsRemoveAdd
    QList<std::shared_ptr<VLAssignment>> update; // VLUndoAssignmentsUpdate

    bool isEmpty() const { return toAdd.isEmpty() && removeAdd.isEmpty() && update.isEmpty(); }
    // Whether update already holds a copy of the assignment with that UID.
    bool hasUpdateCopyOf(quint64 uid) const;
};

using VLAssignmentUndoDictionaryPtr = std::shared_ptr<VLAssignmentUndoDictionary>;
