#include "VLMppTimephasedImport.h"

#include "VLAssignment.h"
#include "VLMppTimephasedDataReader.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <algorithm>

#include <cmath>

void VLMppTimephasedImport::addWork(VLTimephasedData &data, const QList<VLMppTimephasedWorkDataItem> &records)
{
    data.m_data.clear();
    data.resetTotals();
    if (!data.m_parent)
        return;
    data.m_start = data.m_parent->start();
    data.m_finish = data.m_parent->finish();
    if (!isDate(data.m_start)) {
        // Without a start there is nowhere to lay the records out.
        data.updateSummaries();
        return;
    }
    const VLTimephasedDataCalendar cal = data.ownerCalendar();
    data.m_data.reserve(records.size() + 1);
    VLDateTime next = data.m_start;
    for (const VLMppTimephasedWorkDataItem &record : records) {
        VLTimePhasedDataItem item;
        item.offset = record.offset;
        // A damaged record must not run backwards.
        item.duration = std::max<qint64>(record.duration, 0);
        item.regularWork = record.regularWork;
        item.actualOvertimeWork = record.actualOvertimeWork;
        item.actualWork = record.actualRegularWork + record.actualOvertimeWork;
        item.overtimeWork = item.actualOvertimeWork;
        item.cummulativeWork = record.cumulativeWork;
        item.modified = record.modified;

        data.m_regularWork += item.regularWork;
        data.m_overtimeWork += item.overtimeWork;
        data.m_actualWork += item.actualWork;
        data.m_actualOvertimeWork += item.actualOvertimeWork;
        if (item.work() > 0.0) {
            data.m_duration += item.duration;
        } else {
            data.m_splitDuration += item.duration;
            item.modified = true;
        }
        if (item.actualWork > 0.0)
            data.m_actualDuration += item.duration;

        item.start = next;
        item.finish = cal.finishFor(item.start, item.duration);
        data.m_data.append(item);
        next = cal.startForDate(item.finish, 0);
    }

    if (!data.m_data.isEmpty() && isDate(data.m_finish) && data.m_data.last().finish < data.m_finish) {
        // The records end early: the rest of the owner's span carries its
        // plain work and whatever overtime was not done yet.
        const VLTimePhasedDataItem &last = data.m_data.last();
        VLTimePhasedDataItem rest;
        rest.start = next;
        rest.finish = data.m_finish;
        rest.duration = cal.durationFor(rest.start, rest.finish);
        rest.offset = last.offset + last.duration;
        rest.regularWork = data.m_parent->units() * double(rest.duration);
        rest.overtimeWork = std::max(data.m_parent->overtimeWork() - data.m_actualOvertimeWork, 0.0);
        data.m_data.append(rest);
    }
    data.placeRemainingOvertime();
    data.updateSummaries();
}

void VLMppTimephasedImport::addCost(VLTimephasedData &data, const QList<VLMppTimephasedCostDataItem> &records)
{
    if (records.size() < 2)
        return;
    QList<VLTimePhasedBaselineCostDataItem> &costs = data.baselineCostData();
    costs.clear();
    costs.reserve(records.size());
    for (const VLMppTimephasedCostDataItem &record : records) {
        VLTimePhasedBaselineCostDataItem item;
        item.offset = record.offset;
        item.duration = record.duration;
        item.start = record.start;
        item.finish = record.finish;
        item.cost = record.cost;
        item.cummulativeCost = record.cumulativeCost;
        costs.append(item);
    }
}

void VLMppTimephasedImport::addWork(VLTask &task, const QList<VLMppTimephasedWorkDataItem> &records)
{
    task.m_hadMppTimephasedWork = true;
    VLTimephasedData *data = task.m_timephasedData.get();
    if (!data)
        return;
    addWork(*data, records);
    task.m_start = data->start();
    task.m_finish = data->finish();
    task.m_completeThrough = data->completeThrough();
    task.m_duration = data->duration();
    task.m_actualDuration = data->actualDuration();
    task.m_splitDuration = data->splitDuration();
    task.m_work = qint64(std::trunc(data->work()));
    task.m_actualWork = qint64(std::trunc(data->actualWork()));
    task.m_cost = 0.0;
    task.m_actualCost = 0.0;
    task.m_overtimeCost = 0.0;
    task.m_actualOvertimeCost = 0.0;
    if (task.m_duration != 0) {
        task.calculateProgress();
        task.calculateFixedCosts();
        task.rebuildSections();
        return;
    }
    task.m_finish = task.m_start;
    data->clear();
    task.m_taskSections.clear();
    task.setMilestone(true);
    task.clearCalcValues();
}

void VLMppTimephasedImport::addWork(VLAssignment &assignment, const QList<VLMppTimephasedWorkDataItem> &records)
{
    if (!assignment.m_timephasedData)
        return;
    addWork(*assignment.m_timephasedData, records);
    assignment.takeDistributionValues();
    if (assignment.m_actualWork > 0.0) {
        assignment.m_actualStart = assignment.m_start;
        assignment.m_taskStart = std::min(assignment.m_start, assignment.taskStartForDate(assignment.m_start, 0));
    }
    assignment.m_calcUnits = assignment.m_duration != 0
        ? (assignment.m_work - assignment.m_overtimeWork) / double(assignment.m_duration)
        : 0.0;
    assignment.progressAndCosts();
}
