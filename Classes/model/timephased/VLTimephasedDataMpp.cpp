// The distribution of an entry's work as an MPP file stores it: one interval
// per record of the file.
#include "VLTimephasedData.h"

#include "VLMppTimephasedDataReader.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <cmath>

void VLTimephasedData::addMppTimephasedWork(const QList<VLMppTimephasedWorkDataItem> &records)
{
    m_data.clear();
    resetTotals();
    if (!m_parent)
        return;
    m_start = m_parent->start();
    m_finish = m_parent->finish();
    if (!isDate(m_start)) {
        // Without a start there is nowhere to lay the records out.
        updateSummaries();
        return;
    }
    const VLTimephasedDataCalendar cal = ownerCalendar();
    m_data.reserve(records.size() + 1);
    VLDateTime next = m_start;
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

        m_regularWork += item.regularWork;
        m_overtimeWork += item.overtimeWork;
        m_actualWork += item.actualWork;
        m_actualOvertimeWork += item.actualOvertimeWork;
        if (item.work() > 0.0) {
            m_duration += item.duration;
        } else {
            m_splitDuration += item.duration;
            item.modified = true;
        }
        if (item.actualWork > 0.0)
            m_actualDuration += item.duration;

        item.start = next;
        item.finish = cal.finishFor(item.start, item.duration);
        m_data.append(item);
        next = cal.startForDate(item.finish, 0);
    }

    if (!m_data.isEmpty() && isDate(m_finish) && m_data.last().finish < m_finish) {
        // The records end early: the rest of the owner's span carries its
        // plain work and whatever overtime was not done yet.
        const VLTimePhasedDataItem &last = m_data.last();
        VLTimePhasedDataItem rest;
        rest.start = next;
        rest.finish = m_finish;
        rest.duration = cal.durationFor(rest.start, rest.finish);
        rest.offset = last.offset + last.duration;
        rest.regularWork = m_parent->units() * double(rest.duration);
        rest.overtimeWork = std::max(m_parent->overtimeWork() - m_actualOvertimeWork, 0.0);
        m_data.append(rest);
    }
    placeRemainingOvertime();
    updateSummaries();
}

void VLTimephasedData::placeRemainingOvertime()
{
    if (!m_parent || m_data.isEmpty())
        return;
    double placed = 0.0;
    double regularLeft = 0.0;
    for (const VLTimePhasedDataItem &item : std::as_const(m_data)) {
        placed += item.overtimeWork;
        regularLeft += std::max(item.regularWork - (item.actualWork - item.actualOvertimeWork), 0.0);
    }
    // Less than a minute is the rounding of the stored values, not work.
    const double missing = m_parent->overtimeWork() - placed;
    if (!std::isfinite(missing) || missing < 1.0)
        return;
    if (regularLeft > 0.0) {
        for (VLTimePhasedDataItem &item : m_data) {
            const double left = std::max(item.regularWork - (item.actualWork - item.actualOvertimeWork), 0.0);
            item.overtimeWork += missing * left / regularLeft;
        }
        return;
    }
    for (auto item = m_data.rbegin(); item != m_data.rend(); ++item) {
        if (item->work() > 0.0) {
            item->overtimeWork += missing;
            return;
        }
    }
}

void VLTimephasedData::addMppTimephasedCost(const QList<VLMppTimephasedCostDataItem> &records)
{
    if (records.size() < 2)
        return;
    QList<VLTimePhasedBaselineCostDataItem> &costs = baselineCostData();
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
