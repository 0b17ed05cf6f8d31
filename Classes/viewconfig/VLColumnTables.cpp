// The standard columns and tables of the column families. Columns are listed
// by identifier; alignments are 0 left, 1 right, 2 centred; every standard
// column has the maximum width 1000. Date columns are wide enough for a whole
// medium date in bold (a summary row's) beside their button, and the
// duration columns (the assign dialog's remaining and overtime work too),
// the material label and the accrual column for their titles; the indicator columns keep to 50 points with a short title; files
// keep the widths they stored.
#include "VLColumnTables.h"

namespace {

// clang-format off
const VLColumnRecord taskColumns[] = {
    { "VLTaskACWP", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskActualCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 5 },
    { "VLTaskActualDurationString", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 2 },
    { "VLTaskActualFinish", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskActualOvertimeCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskActualOvertimeWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLTaskActualStart", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskActualWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLTaskBCWP", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskBCWS", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskBaseCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskBaseCostBudget", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 0 },
    { "VLTaskBaseDurationString", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskBaseFinish", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLTaskBaseStart", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLTaskBaseWork", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskBaseWorkBudget", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 0 },
    { "VLTaskCPI", "VLDecimalTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskCV", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskCVPercent", "VLPercentTextGridCell", true, 80, 80, 80, 0, 0, 4 },
    { "VLTaskCalendar", "VLTaskCalendarGridCell", false, 100, 50, 100, 0, 0, 0 },
    { "VLTaskCalendarDays", "VLTextGridCell", true, 50, 50, 50, 0, 0, 4 },
    { "VLTaskConstraintDate", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskConstraintType", "VLConstraintTypeGridCell", false, 100, 50, 100, 0, 0, 9 },
    { "VLTaskContact", "VLTextGridCell", false, 150, 50, 150, 0, 0, 1 },
    { "VLTaskCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 5 },
    { "VLTaskCostBudget", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 0 },
    { "VLTaskCostVariance", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskCreated", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLTaskCritical", "VLCheckBoxGridCell", true, 40, 20, 40, 0, 2, 7 },
    { "VLTaskDeadline", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskDurationString", "VLDurationTextGridCell", false, 70, 50, 70, 0, 0, 2 },
    { "VLTaskDurationVariance", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskEAC", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskEarlyFinish", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLTaskEarlyStart", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLTaskEstimated", "VLCheckBoxGridCell", false, 40, 20, 40, 0, 2, 7 },
    { "VLTaskFinish", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskFinishSlack", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskFinishVariance", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskFixedCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 5 },
    { "VLTaskFixedCostAccrual", "VLCostAccrualGridCell", false, 100, 50, 100, 0, 0, 11 },
    { "VLTaskFreeSlack", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskId", "VLTextGridCell", true, 33, 30, 33, 0, 0, 4 },
    { "VLTaskImage", "VLImageGridCell", true, 50, 30, 50, 0, 0, 0 },
    { "VLTaskInfo", "VLTaskInfoGridCell", true, 50, 30, 50, 0, 0, 0 },
    { "VLTaskLateFinish", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLTaskLateStart", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLTaskLevelingDelayString", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 0 },
    { "VLTaskMilestone", "VLCheckBoxGridCell", false, 40, 20, 40, 0, 2, 7 },
    { "VLTaskNameForDisclosure", "VLDisclosureTextGridCell", false, 150, 100, 150, 0, 0, 1 },
    { "VLTaskNotes", "VLWrappingTextGridCell", false, 150, 100, 150, 0, 0, 1 },
    { "VLTaskOutlineLevel", "VLTextGridCell", true, 50, 30, 50, 0, 0, 4 },
    { "VLTaskOutlineNumber", "VLTextGridCell", true, 50, 30, 50, 0, 0, 1 },
    { "VLTaskOverAllocated", "VLCheckBoxGridCell", true, 40, 20, 40, 0, 2, 7 },
    { "VLTaskOvertimeCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskOvertimeWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLTaskPercentComplete", "VLPercentTextGridCell", false, 80, 80, 80, 0, 0, 4 },
    { "VLTaskPercentWorkComplete", "VLPercentTextGridCell", false, 80, 80, 80, 0, 0, 4 },
    { "VLTaskPredecessors", "VLPredecessorsTextGridCell", false, 100, 50, 100, 0, 0, 0 },
    { "VLTaskRegularWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLTaskRemainingCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskRemainingDurationString", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 2 },
    { "VLTaskRemainingOvertimeCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskRemainingOvertimeWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLTaskRemainingWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLTaskResourceNames", "VLResourcesTextGridCell", false, 150, 100, 150, 0, 0, 1 },
    { "VLTaskResume", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskSPI", "VLDecimalTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskSV", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskSVPercent", "VLPercentTextGridCell", true, 80, 80, 80, 0, 0, 4 },
    { "VLTaskStart", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskStartSlack", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskStartVariance", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskStop", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLTaskSuccessors", "VLPredecessorsTextGridCell", false, 100, 50, 100, 0, 0, 0 },
    { "VLTaskSummary", "VLCheckBoxGridCell", true, 40, 20, 40, 0, 2, 7 },
    { "VLTaskTCPI", "VLDecimalTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskTags", "VLTagsGridCell", false, 60, 30, 60, 0, 0, 0 },
    { "VLTaskTotalSlack", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
    { "VLTaskType", "VLTaskTypeGridCell", false, 100, 50, 100, 0, 0, 8 },
    { "VLTaskUid", "VLTextGridCell", true, 33, 30, 33, 0, 0, 4 },
    { "VLTaskVAC", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLTaskWBSCode", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
    { "VLTaskWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLTaskWorkBudget", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 0 },
    { "VLTaskWorkVariance", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 3 },
};
const VLColumnRecord resourceColumns[] = {
    { "VLResourceACWP", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceAccrueAt", "VLCostAccrualGridCell", false, 80, 55, 80, 0, 0, 11 },
    { "VLResourceActualCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceActualOvertimeCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceActualOvertimeWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourceActualWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourceBCWP", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceBCWS", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceBaseCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceBaseCostBudget", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 0 },
    { "VLResourceBaseFinish", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLResourceBaseStart", "VLDatePickerGridCell", true, 112, 79, 112, 0, 0, 6 },
    { "VLResourceBaseWork", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 3 },
    { "VLResourceBaseWorkBudget", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 0 },
    { "VLResourceBudget", "VLCheckBoxGridCell", false, 40, 20, 40, 0, 2, 7 },
    { "VLResourceCV", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceCalendar", "VLCalendarGridCell", false, 150, 55, 150, 0, 0, 0 },
    { "VLResourceCity", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
    { "VLResourceCode", "VLTextGridCell", false, 50, 20, 50, 0, 0, 1 },
    { "VLResourceCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceCostBudget", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 5 },
    { "VLResourceCostPerUse", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 5 },
    { "VLResourceCostVariance", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceCountry", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
    { "VLResourceEmailAddress", "VLTextGridCell", false, 120, 120, 120, 0, 0, 1 },
    { "VLResourceFinish", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLResourceGroup", "VLTextGridCell", false, 120, 120, 120, 0, 0, 1 },
    { "VLResourceId", "VLTextGridCell", true, 33, 30, 33, 0, 0, 4 },
    { "VLResourceImage", "VLImageGridCell", true, 50, 30, 50, 0, 0, 0 },
    { "VLResourceInfo", "VLTaskInfoGridCell", true, 50, 30, 50, 2, 0, 0 },
    { "VLResourceInitials", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
    { "VLResourceMaterialLabel", "VLTextGridCell", false, 80, 30, 80, 0, 0, 1 },
    { "VLResourceMaxUnits", "VLPercentTextGridCell", false, 80, 80, 80, 0, 0, 0 },
    { "VLResourceName", "VLDisclosureTextGridCell", false, 150, 100, 150, 0, 0, 1 },
    { "VLResourceNotes", "VLWrappingTextGridCell", false, 150, 100, 150, 0, 0, 1 },
    { "VLResourceOverAllocated", "VLCheckBoxGridCell", true, 40, 20, 40, 0, 2, 7 },
    { "VLResourceOvertimeCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceOvertimeRate", "VLRateTextGridCell", false, 80, 80, 80, 0, 1, 0 },
    { "VLResourceOvertimeWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourcePeakUnits", "VLPercentTextGridCell", true, 80, 80, 80, 0, 0, 0 },
    { "VLResourcePercentWorkComplete", "VLPercentTextGridCell", false, 80, 80, 80, 0, 0, 4 },
    { "VLResourcePhone", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
    { "VLResourceRegularWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourceRemainingCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceRemainingOvertimeCost", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceRemainingOvertimeWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourceRemainingWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourceSV", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceStandardRate", "VLRateTextGridCell", false, 80, 80, 80, 0, 1, 0 },
    { "VLResourceStart", "VLDatePickerGridCell", false, 112, 79, 112, 0, 0, 6 },
    { "VLResourceState", "VLTextGridCell", false, 50, 30, 50, 0, 0, 0 },
    { "VLResourceStreet", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
    { "VLResourceTags", "VLTagsGridCell", false, 60, 30, 60, 0, 0, 0 },
    { "VLResourceType", "VLResourceTypeGridCell", false, 75, 55, 75, 0, 0, 10 },
    { "VLResourceUid", "VLTextGridCell", true, 33, 30, 33, 0, 0, 4 },
    { "VLResourceVAC", "VLCurrencyTextGridCell", true, 80, 80, 80, 0, 1, 5 },
    { "VLResourceWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourceWorkBudget", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
    { "VLResourceWorkVariance", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 3 },
    { "VLResourceZip", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
};
const VLColumnRecord assignmentColumns[] = {
    { "VLAssignmentCostRateTable", "VLCostRateTableGridCell", false, 100, 50, 100, 0, 0, 0 },
    { "VLAssignmentUnits", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 1 },
    { "VLAssignmentWorkContour", "VLWorkContourGridCell", false, 100, 50, 100, 0, 0, 0 },
};
const VLColumnRecord usageDetailColumns[] = {
    { "VLUsageDetailWork", "VLDurationTextGridCell", false, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailRegularWork", "VLDurationTextGridCell", true, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailOvertimeWork", "VLDurationTextGridCell", true, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailActualWork", "VLDurationTextGridCell", false, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailActualOvertimeWork", "VLDurationTextGridCell", true, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailBaseWork", "VLDurationTextGridCell", true, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailWorkVariance", "VLDurationTextGridCell", true, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailPeakUnits", "VLDurationTextGridCell", true, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 0 },
    { "VLUsageDetailActualCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 0 },
    { "VLUsageDetailBaseCost", "VLCurrencyTextGridCell", true, 55, 55, 100, 0, 1, 0 },
    { "VLUsageDetailCostVariance", "VLCurrencyTextGridCell", true, 55, 55, 100, 0, 1, 0 },
};
const VLColumnRecord resourceAssignmentColumns[] = {
    { "VLAssignmentEditedResourceName", "VLTextGridCell", false, 160, 100, 160, 0, 0, 0 },
    { "VLTaskNameForDisclosure", "VLDisclosureTextGridCell", true, 160, 100, 160, 0, 0, 0 },
    { "VLAssignmentEditedStart", "VLDatePickerGridCell", false, 114, 79, 114, 0, 0, 0 },
    { "VLAssignmentEditedFinish", "VLDatePickerGridCell", false, 114, 79, 114, 0, 0, 0 },
    { "VLAssignmentEditedUnits", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 0 },
    { "VLAssignmentEditedWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 0 },
    { "VLAssignmentEditedOvertimeWork", "VLDurationTextGridCell", false, 110, 50, 110, 0, 0, 0 },
    { "VLAssignmentEditedRemainingWork", "VLDurationTextGridCell", true, 110, 50, 110, 0, 0, 0 },
    { "VLAssignmentEditedCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 0 },
    { "VLAssignmentDurationString", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 0 },
};
const char *const taskTables0[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskDurationString", "VLTaskStart", "VLTaskFinish", "VLTaskPredecessors", "VLTaskResourceNames" };
const char *const taskTables1[] = { "VLTaskNameForDisclosure", "VLTaskFixedCost", "VLTaskFixedCostAccrual", "VLTaskCost", "VLTaskBaseCost", "VLTaskCostVariance", "VLTaskActualCost", "VLTaskRemainingCost" };
const char *const taskTables2[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskStart", "VLTaskFinish", "VLTaskLateStart", "VLTaskLateFinish", "VLTaskFreeSlack", "VLTaskTotalSlack" };
const char *const taskTables3[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskDurationString", "VLTaskStart", "VLTaskFinish", "VLTaskPercentComplete", "VLTaskCost", "VLTaskWork" };
const char *const taskTables4[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskActualStart", "VLTaskActualFinish", "VLTaskPercentComplete", "VLTaskActualDurationString", "VLTaskRemainingDurationString", "VLTaskActualWork", "VLTaskActualCost" };
const char *const taskTables5[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskWork", "VLTaskDurationString", "VLTaskStart", "VLTaskFinish" };
const char *const taskTables6[] = { "VLTaskNameForDisclosure", "VLTaskStart", "VLTaskFinish", "VLTaskBaseStart", "VLTaskBaseFinish", "VLTaskStartVariance", "VLTaskFinishVariance" };
const char *const taskTables7[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskWork", "VLTaskBaseWork", "VLTaskWorkVariance", "VLTaskActualWork", "VLTaskRemainingWork", "VLTaskPercentWorkComplete" };
const char *const taskTables8[] = { "VLTaskNameForDisclosure", "VLTaskBCWS", "VLTaskBCWP", "VLTaskACWP", "VLTaskSV", "VLTaskCV", "VLTaskEAC", "VLTaskBaseCost", "VLTaskVAC" };
const char *const taskTables9[] = { "VLTaskNameForDisclosure", "VLTaskBCWS", "VLTaskBCWP", "VLTaskCV", "VLTaskCVPercent", "VLTaskCPI", "VLTaskBaseCost", "VLTaskEAC", "VLTaskVAC", "VLTaskTCPI" };
const char *const taskTables10[] = { "VLTaskNameForDisclosure", "VLTaskBCWS", "VLTaskBCWP", "VLTaskSV", "VLTaskSVPercent", "VLTaskSPI" };
const VLTableRecord taskTables[] = {
    { "TaskTableEntryColumns", taskTables0 },
    { "TaskTableCostColumns", taskTables1 },
    { "TaskTableScheduleColumns", taskTables2 },
    { "TaskTableSummaryColumns", taskTables3 },
    { "TaskTableTrackingColumns", taskTables4 },
    { "TaskTableUsageColumns", taskTables5 },
    { "TaskTableVarianceColumns", taskTables6 },
    { "TaskTableWorkColumns", taskTables7 },
    { "TaskTableEarnedValueColumns", taskTables8 },
    { "TaskTableEarnedValueCostIndicatorsColumns", taskTables9 },
    { "TaskTableEarnedValueScheduleIndicatorsColumns", taskTables10 },
};
const char *const resourceTables0[] = { "VLResourceInfo", "VLResourceName", "VLResourceType", "VLResourceMaterialLabel", "VLResourceInitials", "VLResourceGroup", "VLResourceMaxUnits", "VLResourceStandardRate", "VLResourceOvertimeRate", "VLResourceCostPerUse", "VLResourceAccrueAt", "VLResourceCalendar", "VLResourceCode" };
const char *const resourceTables1[] = { "VLResourceName", "VLResourceCost", "VLResourceBaseCost", "VLResourceCostVariance", "VLResourceActualCost", "VLResourceRemainingCost" };
const char *const resourceTables2[] = { "VLResourceInfo", "VLResourceName", "VLResourceGroup", "VLResourceMaxUnits", "VLResourcePeakUnits", "VLResourceStandardRate", "VLResourceOvertimeRate", "VLResourceCost", "VLResourceWork" };
const char *const resourceTables3[] = { "VLResourceInfo", "VLResourceName", "VLResourceWork", "VLResourceOverAllocated" };
const char *const resourceTables4[] = { "VLResourceInfo", "VLResourceName", "VLResourcePercentWorkComplete", "VLResourceWork", "VLResourceOvertimeWork", "VLResourceBaseWork", "VLResourceWorkVariance", "VLResourceActualWork", "VLResourceRemainingWork", "VLResourceOverAllocated" };
const char *const resourceTables5[] = { "VLResourceName", "VLResourceStreet", "VLResourceZip", "VLResourceCity", "VLResourceState", "VLResourceCountry", "VLResourcePhone", "VLResourceEmailAddress" };
const char *const resourceTables6[] = { "VLResourceName", "VLResourceBCWS", "VLResourceBCWP", "VLResourceACWP", "VLResourceSV", "VLResourceCV", "VLResourceCost", "VLResourceBaseCost", "VLResourceVAC" };
const VLTableRecord resourceTables[] = {
    { "ResourceTableEntryColumns", resourceTables0 },
    { "ResourceTableCostColumns", resourceTables1 },
    { "ResourceTableSummaryColumns", resourceTables2 },
    { "ResourceTableUsageColumns", resourceTables3 },
    { "ResourceTableWorkColumns", resourceTables4 },
    { "ResourceTableContactColumns", resourceTables5 },
    { "ResourceTableEarnedValueColumns", resourceTables6 },
};
const char *const taskUsageTables0[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskDurationString", "VLTaskStart", "VLTaskFinish", "VLTaskPredecessors", "VLTaskResourceNames" };
const char *const taskUsageTables1[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskFixedCost", "VLTaskFixedCostAccrual", "VLTaskCost", "VLTaskBaseCost", "VLTaskCostVariance", "VLTaskActualCost", "VLTaskRemainingCost" };
const char *const taskUsageTables2[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskDurationString", "VLTaskStart", "VLTaskFinish", "VLTaskPercentWorkComplete", "VLTaskCost", "VLTaskWork" };
const char *const taskUsageTables3[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskActualStart", "VLTaskActualFinish", "VLTaskPercentWorkComplete", "VLTaskActualDurationString", "VLTaskRemainingDurationString", "VLTaskActualWork", "VLTaskActualCost" };
const char *const taskUsageTables4[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskWork", "VLTaskStart", "VLTaskFinish" };
const char *const taskUsageTables5[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskStart", "VLTaskFinish", "VLTaskBaseStart", "VLTaskBaseFinish", "VLTaskStartVariance", "VLTaskFinishVariance" };
const char *const taskUsageTables6[] = { "VLTaskInfo", "VLTaskNameForDisclosure", "VLTaskWork", "VLTaskBaseWork", "VLTaskWorkVariance", "VLTaskActualWork", "VLTaskRemainingWork", "VLTaskOvertimeWork", "VLTaskActualOvertimeWork", "VLTaskRemainingOvertimeWork", "VLTaskPercentWorkComplete", "VLTaskOverAllocated" };
const char *const taskUsageTables7[] = { "VLTaskNameForDisclosure", "VLTaskBCWS", "VLTaskBCWP", "VLTaskACWP", "VLTaskSV", "VLTaskCV", "VLTaskEAC", "VLTaskBaseCost", "VLTaskVAC" };
const char *const taskUsageTables8[] = { "VLTaskNameForDisclosure", "VLTaskBCWS", "VLTaskBCWP", "VLTaskCV", "VLTaskCVPercent", "VLTaskCPI", "VLTaskBaseCost", "VLTaskEAC", "VLTaskVAC", "VLTaskTCPI" };
const char *const taskUsageTables9[] = { "VLTaskNameForDisclosure", "VLTaskBCWS", "VLTaskBCWP", "VLTaskSV", "VLTaskSVPercent", "VLTaskSPI" };
const VLTableRecord taskUsageTables[] = {
    { "TaskUsageTableEntryColumns", taskUsageTables0 },
    { "TaskUsageTableCostColumns", taskUsageTables1 },
    { "TaskUsageTableSummaryColumns", taskUsageTables2 },
    { "TaskUsageTableTrackingColumns", taskUsageTables3 },
    { "TaskUsageTableUsageColumns", taskUsageTables4 },
    { "TaskUsageTableVarianceColumns", taskUsageTables5 },
    { "TaskUsageTableWorkColumns", taskUsageTables6 },
    { "TaskUsageTableEarnedValueColumns", taskUsageTables7 },
    { "TaskUsageTableEarnedValueCostIndicatorsColumns", taskUsageTables8 },
    { "TaskUsageTableEarnedValueScheduleIndicatorsColumns", taskUsageTables9 },
};
const char *const resourceUsageTables0[] = { "VLResourceInfo", "VLResourceName", "VLResourceType", "VLResourceMaterialLabel", "VLResourceInitials", "VLResourceGroup", "VLResourceMaxUnits", "VLResourceStandardRate", "VLResourceOvertimeRate", "VLResourceCostPerUse", "VLResourceAccrueAt", "VLResourceCalendar", "VLResourceCode" };
const char *const resourceUsageTables1[] = { "VLResourceInfo", "VLResourceName", "VLResourceCost", "VLResourceBaseCost", "VLResourceCostVariance", "VLResourceActualCost", "VLResourceRemainingCost" };
const char *const resourceUsageTables2[] = { "VLResourceInfo", "VLResourceName", "VLResourceGroup", "VLResourceMaxUnits", "VLResourcePeakUnits", "VLResourceStandardRate", "VLResourceOvertimeRate", "VLResourceCost", "VLResourceWork" };
const char *const resourceUsageTables3[] = { "VLResourceInfo", "VLResourceName", "VLResourceWork" };
const char *const resourceUsageTables4[] = { "VLResourceInfo", "VLResourceName", "VLResourcePercentWorkComplete", "VLResourceWork", "VLResourceOvertimeWork", "VLResourceBaseWork", "VLResourceWorkVariance", "VLResourceActualWork", "VLResourceRemainingWork", "VLResourceOverAllocated" };
const char *const resourceUsageTables5[] = { "VLResourceName", "VLResourceBCWS", "VLResourceBCWP", "VLResourceACWP", "VLResourceSV", "VLResourceCV", "VLResourceCost", "VLResourceBaseCost", "VLResourceVAC" };
const VLTableRecord resourceUsageTables[] = {
    { "ResourceUsageTableEntryColumns", resourceUsageTables0 },
    { "ResourceUsageTableCostColumns", resourceUsageTables1 },
    { "ResourceUsageTableSummaryColumns", resourceUsageTables2 },
    { "ResourceUsageTableUsageColumns", resourceUsageTables3 },
    { "ResourceUsageTableWorkColumns", resourceUsageTables4 },
    { "ResourceUsageTableEarnedValueColumns", resourceUsageTables5 },
};
const char *const resourceAssignmentTables0[] = { "VLTaskNameForDisclosure", "VLAssignmentEditedStart", "VLAssignmentEditedFinish", "VLAssignmentEditedUnits", "VLAssignmentEditedWork", "VLAssignmentEditedRemainingWork" };
const char *const resourceAssignmentTables1[] = { "VLAssignmentEditedResourceName", "VLAssignmentEditedStart", "VLAssignmentEditedFinish", "VLAssignmentEditedUnits", "VLAssignmentEditedWork", "VLAssignmentEditedOvertimeWork" };
const char *const resourceAssignmentTables2[] = { "VLAssignmentEditedResourceName", "VLAssignmentEditedStart", "VLAssignmentEditedFinish", "VLAssignmentEditedUnits", "VLAssignmentEditedWork" };
const char *const resourceAssignmentTables3[] = { "VLAssignmentEditedResourceName", "VLAssignmentEditedStart", "VLAssignmentEditedFinish", "VLAssignmentEditedCost" };
const VLTableRecord resourceAssignmentTables[] = {
    { "AssignmentTableColumns", resourceAssignmentTables0 },
    { "WorkAssignmentTableColumns", resourceAssignmentTables1 },
    { "MaterialAssignmentTableColumns", resourceAssignmentTables2 },
    { "CostAssignmentTableColumns", resourceAssignmentTables3 },
};
// clang-format on

} // namespace

namespace VLColumnTables {
std::span<const VLColumnRecord> taskColumns() { return ::taskColumns; }
std::span<const VLColumnRecord> resourceColumns() { return ::resourceColumns; }
std::span<const VLColumnRecord> assignmentColumns() { return ::assignmentColumns; }
std::span<const VLColumnRecord> usageDetailColumns() { return ::usageDetailColumns; }
std::span<const VLColumnRecord> resourceAssignmentColumns() { return ::resourceAssignmentColumns; }

std::span<const VLTableRecord> taskTables() { return ::taskTables; }
std::span<const VLTableRecord> resourceTables() { return ::resourceTables; }
std::span<const VLTableRecord> taskUsageTables() { return ::taskUsageTables; }
std::span<const VLTableRecord> resourceUsageTables() { return ::resourceUsageTables; }
std::span<const VLTableRecord> resourceAssignmentTables() { return ::resourceAssignmentTables; }
} // namespace VLColumnTables
