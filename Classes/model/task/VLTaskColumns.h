// Column identifiers of task rows. Each identifier's text is its own name and
// is the same string that names the field as an archive key and as a filter
// field; grids, inspectors, filters, the pasteboard and the exchange formats
// address task fields by them (VLTaskFieldAccess.cpp, VLTaskFieldValues.cpp).
// The entry-wide aliases "EntryId", "EntryNotes" and "EntryImage" are
// VLEntryIdColumn, VLEntryNotesColumn and VLEntryImageColumn; the values typed
// for assignments still to be made use the VLAssignmentEdited… identifiers.
#pragma once

#include "VLAssignmentColumns.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Identity.
inline const QString VLTaskGuid = QStringLiteral("VLTaskGuid");
inline const QString VLTaskId = QStringLiteral("VLTaskId");
inline const QString VLTaskUid = QStringLiteral("VLTaskUid");
inline const QString VLTaskInfo = QStringLiteral("VLTaskInfo");

// Name and kind.
inline const QString VLTaskName = QStringLiteral("VLTaskName");
inline const QString VLTaskNameForDisclosure = QStringLiteral("VLTaskNameForDisclosure");
inline const QString VLTaskType = QStringLiteral("VLTaskType");
inline const QString VLTaskContact = QStringLiteral("VLTaskContact");
inline const QString VLTaskPriority = QStringLiteral("VLTaskPriority");
inline const QString VLTaskTags = QStringLiteral("VLTaskTags");
inline const QString VLTaskNotes = QStringLiteral("VLTaskNotes");
inline const QString VLTaskImage = QStringLiteral("VLTaskImage");

// Dates.
inline const QString VLTaskStart = QStringLiteral("VLTaskStart");
inline const QString VLTaskFinish = QStringLiteral("VLTaskFinish");
inline const QString VLTaskActualStart = QStringLiteral("VLTaskActualStart");
inline const QString VLTaskActualFinish = QStringLiteral("VLTaskActualFinish");
inline const QString VLTaskBaseStart = QStringLiteral("VLTaskBaseStart");
inline const QString VLTaskBaseFinish = QStringLiteral("VLTaskBaseFinish");
inline const QString VLTaskCreateDate = QStringLiteral("VLTaskCreateDate");
inline const QString VLTaskDeadline = QStringLiteral("VLTaskDeadline");
inline const QString VLTaskEarlyStart = QStringLiteral("VLTaskEarlyStart");
inline const QString VLTaskEarlyFinish = QStringLiteral("VLTaskEarlyFinish");
inline const QString VLTaskLateStart = QStringLiteral("VLTaskLateStart");
inline const QString VLTaskLateFinish = QStringLiteral("VLTaskLateFinish");
inline const QString VLTaskStop = QStringLiteral("VLTaskStop");
inline const QString VLTaskCompleteTrough = QStringLiteral("VLTaskCompleteTrough");
inline const QString VLTaskResume = QStringLiteral("VLTaskResume");
inline const QString VLTaskSplitStart = QStringLiteral("VLTaskSplitStart");
inline const QString VLTaskSplitFinish = QStringLiteral("VLTaskSplitFinish");

// Durations.
inline const QString VLTaskDuration = QStringLiteral("VLTaskDuration");
inline const QString VLTaskDurationString = QStringLiteral("VLTaskDurationString");
inline const QString VLTaskActualDuration = QStringLiteral("VLTaskActualDuration");
inline const QString VLTaskActualDurationString = QStringLiteral("VLTaskActualDurationString");
inline const QString VLTaskRemainingDuration = QStringLiteral("VLTaskRemainingDuration");
inline const QString VLTaskRemainingDurationString = QStringLiteral("VLTaskRemainingDurationString");
inline const QString VLTaskBaseDuration = QStringLiteral("VLTaskBaseDuration");
inline const QString VLTaskBaseDurationString = QStringLiteral("VLTaskBaseDurationString");
inline const QString VLTaskDurationFormat = QStringLiteral("VLTaskDurationFormat");
inline const QString VLTaskEstimated = QStringLiteral("VLTaskEstimated");
inline const QString VLTaskStartDuration = QStringLiteral("VLTaskStartDuration");
inline const QString VLTaskFinishDuration = QStringLiteral("VLTaskFinishDuration");
inline const QString VLTaskLevelingDelay = QStringLiteral("VLTaskLevelingDelay");
inline const QString VLTaskLevelingDelayString = QStringLiteral("VLTaskLevelingDelayString");
inline const QString VLTaskLevelingDelayFormat = QStringLiteral("VLTaskLevelingDelayFormat");
inline const QString VLTaskCalendarDays = QStringLiteral("VLTaskCalendarDays");

// Variances and slack.
inline const QString VLTaskStartVariance = QStringLiteral("VLTaskStartVariance");
inline const QString VLTaskFinishVariance = QStringLiteral("VLTaskFinishVariance");
inline const QString VLTaskDurationVariance = QStringLiteral("VLTaskDurationVariance");
inline const QString VLTaskWorkVariance = QStringLiteral("VLTaskWorkVariance");
inline const QString VLTaskCostVariance = QStringLiteral("VLTaskCostVariance");
inline const QString VLTaskStartSlack = QStringLiteral("VLTaskStartSlack");
inline const QString VLTaskFinishSlack = QStringLiteral("VLTaskFinishSlack");
inline const QString VLTaskTotalSlack = QStringLiteral("VLTaskTotalSlack");
inline const QString VLTaskFreeSlack = QStringLiteral("VLTaskFreeSlack");

// Work.
inline const QString VLTaskWork = QStringLiteral("VLTaskWork");
inline const QString VLTaskActualWork = QStringLiteral("VLTaskActualWork");
inline const QString VLTaskRemainingWork = QStringLiteral("VLTaskRemainingWork");
inline const QString VLTaskBaseWork = QStringLiteral("VLTaskBaseWork");
inline const QString VLTaskRegularWork = QStringLiteral("VLTaskRegularWork");
inline const QString VLTaskOvertimeWork = QStringLiteral("VLTaskOvertimeWork");
inline const QString VLTaskActualOvertimeWork = QStringLiteral("VLTaskActualOvertimeWork");
inline const QString VLTaskRemainingOvertimeWork = QStringLiteral("VLTaskRemainingOvertimeWork");

// Costs.
inline const QString VLTaskCost = QStringLiteral("VLTaskCost");
inline const QString VLTaskActualCost = QStringLiteral("VLTaskActualCost");
inline const QString VLTaskBaseCost = QStringLiteral("VLTaskBaseCost");
inline const QString VLTaskRemainingCost = QStringLiteral("VLTaskRemainingCost");
inline const QString VLTaskOvertimeCost = QStringLiteral("VLTaskOvertimeCost");
inline const QString VLTaskActualOvertimeCost = QStringLiteral("VLTaskActualOvertimeCost");
inline const QString VLTaskRemainingOvertimeCost = QStringLiteral("VLTaskRemainingOvertimeCost");
inline const QString VLTaskFixedCost = QStringLiteral("VLTaskFixedCost");
inline const QString VLTaskFixedCostAccrual = QStringLiteral("VLTaskFixedCostAccrual");

// Budgets.
inline const QString VLTaskWorkBudget = QStringLiteral("VLTaskWorkBudget");
inline const QString VLTaskCostBudget = QStringLiteral("VLTaskCostBudget");
inline const QString VLTaskBaseWorkBudget = QStringLiteral("VLTaskBaseWorkBudget");
inline const QString VLTaskBaseCostBudget = QStringLiteral("VLTaskBaseCostBudget");

// Progress.
inline const QString VLTaskPercentComplete = QStringLiteral("VLTaskPercentComplete");
inline const QString VLTaskPercentWorkComplete = QStringLiteral("VLTaskPercentWorkComplete");

// Constraints and calendar.
inline const QString VLTaskConstraintType = QStringLiteral("VLTaskConstraintType");
inline const QString VLTaskConstraintDate = QStringLiteral("VLTaskConstraintDate");
inline const QString VLTaskCalendar = QStringLiteral("VLTaskCalendar");
inline const QString VLTaskInspectorCalendar = QStringLiteral("VLTaskInspectorCalendar");
inline const QString VLTaskIgnoreResourceCalendar = QStringLiteral("VLTaskIgnoreResourceCalendar");

// Links and resources.
inline const QString VLTaskPredecessors = QStringLiteral("VLTaskPredecessors");
inline const QString VLTaskSuccessors = QStringLiteral("VLTaskSuccessors");
inline const QString VLTaskResourceNames = QStringLiteral("VLTaskResourceNames");

// Outline.
inline const QString VLTaskOutlineLevel = QStringLiteral("VLTaskOutlineLevel");
inline const QString VLTaskOutlineNumber = QStringLiteral("VLTaskOutlineNumber");
inline const QString VLTaskWBSCode = QStringLiteral("VLTaskWBSCode");
inline const QString VLTaskSummary = QStringLiteral("VLTaskSummary");

// Flags.
inline const QString VLTaskMilestone = QStringLiteral("VLTaskMilestone");
inline const QString VLTaskEffortDriven = QStringLiteral("VLTaskEffortDriven");
inline const QString VLTaskHideBar = QStringLiteral("VLTaskHideBar");
inline const QString VLTaskDrawRollup = QStringLiteral("VLTaskDrawRollup");
inline const QString VLTaskInactive = QStringLiteral("VLTaskInactive");
inline const QString VLTaskCritical = QStringLiteral("VLTaskCritical");
inline const QString VLTaskOverAllocated = QStringLiteral("VLTaskOverAllocated");
inline const QString VLTaskIsExpanded = QStringLiteral("VLTaskIsExpanded");
inline const QString VLTaskResumeValid = QStringLiteral("VLTaskResumeValid");

// Earned value.
inline const QString VLTaskACWP = QStringLiteral("VLTaskACWP");
inline const QString VLTaskBCWP = QStringLiteral("VLTaskBCWP");
inline const QString VLTaskBCWS = QStringLiteral("VLTaskBCWS");
inline const QString VLTaskCPI = QStringLiteral("VLTaskCPI");
inline const QString VLTaskCV = QStringLiteral("VLTaskCV");
inline const QString VLTaskCVPercent = QStringLiteral("VLTaskCVPercent");
inline const QString VLTaskEAC = QStringLiteral("VLTaskEAC");
inline const QString VLTaskSPI = QStringLiteral("VLTaskSPI");
inline const QString VLTaskSV = QStringLiteral("VLTaskSV");
inline const QString VLTaskSVPercent = QStringLiteral("VLTaskSVPercent");
inline const QString VLTaskTCPI = QStringLiteral("VLTaskTCPI");
inline const QString VLTaskVAC = QStringLiteral("VLTaskVAC");

// Custom columns: the prefix followed by the custom column's own suffix.
inline const QString VLTaskCustomColumnPrefix = QStringLiteral("VLTaskCustomColumn");

// Every column identifier of a task row (custom columns aside), grouped as
// above: what column choosers, copy of whole rows and the tests walk.
QStringList VLTaskColumnIdentifiers();
