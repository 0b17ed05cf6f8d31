// Work and baseline cost over time as an MPP file stores them, laid into the
// entries' distributions: one interval per record of the file. No undo, no
// notification. The import writes the entries' computed values as the file
// gives them, so it is a friend of the entries it fills.
#pragma once

#include <QtCore/QList>

class VLAssignment;
class VLTask;
class VLTimephasedData;
struct VLMppTimephasedCostDataItem;
struct VLMppTimephasedWorkDataItem;

struct VLMppTimephasedImport {
    // Replaces the intervals by one per work record, in order, laid end to
    // end from the owner's start on its calculation calendar (the records'
    // own dates are not read). A record without work is a split and stays
    // apart from its neighbours; imported overtime is the overtime done.
    // Where the records end before the owner's finish, an interval of the
    // owner's units and its overtime not yet done fills up to it, else that
    // overtime lies on the intervals with work left
    // (VLTimephasedData::placeRemainingOvertime); the data finish is the
    // owner's finish either way.
    static void addWork(VLTimephasedData &data, const QList<VLMppTimephasedWorkDataItem> &records);
    // Replaces the baseline cost intervals by one per record; fewer than two
    // records change nothing.
    static void addCost(VLTimephasedData &data, const QList<VLMppTimephasedCostDataItem> &records);
    // The task's work over time: dates, durations and work come from the
    // distribution the records make, costs start at 0. A task whose records
    // give no duration becomes a milestone.
    static void addWork(VLTask &task, const QList<VLMppTimephasedWorkDataItem> &records);
    // The assignment's work over time: dates, durations and work come from
    // the distribution the records make; done work fixes the actual start;
    // units, progress and costs follow.
    static void addWork(VLAssignment &assignment, const QList<VLMppTimephasedWorkDataItem> &records);
};
