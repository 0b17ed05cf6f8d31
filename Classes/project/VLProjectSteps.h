// The steps of the plan's commands that several of its sources share. Only
// the plan's own sources include this header: the type is private to the
// plan, and each step takes the plan first.
#pragma once

#include "VLProject.h"

struct VLProject::PlanSteps {
    // A recalculation is due: it runs now unless a batch runs it at its end
    // (VLProjectScheduling.cpp).
    static void recalcOutsideBatch(VLProject &p, bool inBatch);

    // ---- VLProjectOutlineCommands.cpp ----
    // After tasks moved, came or went in the outline: rebuilds the scheduling
    // order, recalculates and filters the rows again.
    static void recalcAfterOutlineChange(VLProject &p);
    // The restore itself: the tasks take their snapshots' values (and, with
    // reorder, their recorded places in tasks); links and assignments are
    // listed with the project exactly when a task holds them.
    static void restoreTasksWithUndoDict(VLProject &p, const VLTaskUndoDictionary &dictionary, bool reorder);

    // ---- VLProjectTaskEditing.cpp ----
    // The parent that tasks inserted behind previous get: previous itself when
    // it is a summary, else its parent, moved up past collapsed summaries.
    static VLTask *insertionParentAfter(const VLProject &p, VLTask *previous);
    // Places the task in the outline at the row and answers its index;
    // registers, posts and recalculates nothing.
    static qint64 insertTask(VLProject &p, const std::shared_ptr<VLTask> &task, qint64 row);
    // Brings in the task list of another project (its summary task first)
    // behind the index; neither undo nor notification.
    static void importTasks(VLProject &p, const QList<std::shared_ptr<VLTask>> &tasks, qint64 index);
    // Removes the tasks at the indexes with their subtrees as one batch and
    // registers putting them back: the undo of insertion.
    static void _removeTasksAtIndexes(VLProject &p, const std::set<qint64> &indexes);
    // Drops the rows of all descendants of the summary from the set.
    static void _removeChildsOfSummary(const VLProject &p, const VLTask *summary, std::set<qint64> &rows);
};
