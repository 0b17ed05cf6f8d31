// Contours and the maintenance of the interval list: the flat distribution,
// the shapes, the cuts at either end, an assignment's list from its task's and
// the derivation of all totals.
#include "VLTimephasedData.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <algorithm>
#include <cmath>

namespace
{

// The shapes: (units factor, fraction of the duration). The fractions of a
// shape add up to 1; the mean (sum of factor × fraction) is a constant of the
// table.
const VLTimephasedData::ContourStep backLoaded[] = {
    { 0.1, 0.1 },
    { 0.15, 0.1 },
    { 0.25, 0.1 },
    { 0.5, 0.2 },
    { 0.75, 0.2 },
    { 1.0, 0.3 },
};
const VLTimephasedData::ContourStep frontLoaded[] = {
    { 1.0, 0.3 },
    { 0.75, 0.2 },
    { 0.5, 0.2 },
    { 0.25, 0.1 },
    { 0.15, 0.1 },
    { 0.1, 0.1 },
};
const VLTimephasedData::ContourStep doublePeak[] = {
    { 0.25, 0.1 },
    { 0.5, 0.1 },
    { 1.0, 0.1 },
    { 0.5, 0.1 },
    { 0.25, 0.2 },
    { 0.5, 0.1 },
    { 1.0, 0.1 },
    { 0.5, 0.1 },
    { 0.25, 0.1 },
};
const VLTimephasedData::ContourStep earlyPeak[] = {
    { 0.25, 0.1 },
    { 0.5, 0.1 },
    { 1.0, 0.2 },
    { 0.75, 0.1 },
    { 0.5, 0.2 },
    { 0.25, 0.1 },
    { 0.15, 0.1 },
    { 0.1, 0.1 },
};
const VLTimephasedData::ContourStep latePeak[] = {
    { 0.1, 0.1 },
    { 0.15, 0.1 },
    { 0.25, 0.1 },
    { 0.5, 0.2 },
    { 0.75, 0.1 },
    { 1.0, 0.2 },
    { 0.5, 0.1 },
    { 0.25, 0.1 },
};
const VLTimephasedData::ContourStep bell[] = {
    { 0.1, 0.1 },
    { 0.2, 0.1 },
    { 0.4, 0.1 },
    { 0.8, 0.1 },
    { 1.0, 0.2 },
    { 0.8, 0.1 },
    { 0.4, 0.1 },
    { 0.2, 0.1 },
    { 0.1, 0.1 },
};
const VLTimephasedData::ContourStep turtle[] = {
    { 0.25, 0.1 },
    { 0.5, 0.1 },
    { 0.75, 0.1 },
    { 1.0, 0.4 },
    { 0.75, 0.1 },
    { 0.5, 0.1 },
    { 0.25, 0.1 },
};

struct ContourTable {
    const VLTimephasedData::ContourStep *steps;
    quint64 count;
    double mean;
};

const ContourTable contourTables[] = {
    { backLoaded, std::size(backLoaded), 0.6 },
    { frontLoaded, std::size(frontLoaded), 0.6 },
    { doublePeak, std::size(doublePeak), 0.5 },
    { earlyPeak, std::size(earlyPeak), 0.5 },
    { latePeak, std::size(latePeak), 0.5 },
    { bell, std::size(bell), 0.5 },
    { turtle, std::size(turtle), 0.7 },
};

} // namespace

const VLTimephasedData::ContourStep *VLTimephasedData::contourSteps(VLWorkContour contour, quint64 *count, double *mean)
{
    if (contour < VLWorkContour::BackLoaded || contour > VLWorkContour::Turtle)
        return nullptr;
    const ContourTable &table = contourTables[qint32(contour) - qint32(VLWorkContour::BackLoaded)];
    if (count)
        *count = table.count;
    if (mean)
        *mean = table.mean;
    return table.steps;
}

void VLTimephasedData::setWorkContour(VLWorkContour contour)
{
    if (contour == m_workContour)
        return;
    m_workContour = contour;
    workContourDidChange();
}

void VLTimephasedData::workContourDidChange()
{
    if (m_workContour == VLWorkContour::Flat) {
        removeAllItems();
        return;
    }
    quint64 count = 0;
    double mean = 0.0;
    if (const ContourStep *steps = contourSteps(m_workContour, &count, &mean))
        applyContour(steps, count, mean);
}

void VLTimephasedData::applyContour(const ContourStep *steps, quint64 count, double mean)
{
    const qint64 remaining = remainingDuration();
    if (remaining == 0 || !steps || count == 0 || mean <= 0.0)
        return;
    const double remainingWorkBefore = this->remainingWork();
    const double remainingRegularWorkBefore = remainingWorkBefore - remainingOvertimeWork();
    double cumulative = m_actualWork;
    const VLTimephasedDataCalendar cal = ownerCalendar();
    const VLDateTime resumeDate = cal.nextStart(m_completeThrough);
    const bool isWorkResource = m_parent && m_parent->resourceType() == VLResourceKind::Work;
    const double units = ownerUnits();
    // A work resource keeps its work and works at its units at the shape's
    // peak, so the shape stretches the time that work takes at those units
    // flat by 1 / mean. The remaining duration may be stretched already (a
    // contour read from a file, or one shape replacing another): it is the
    // work that sets the length, not the current duration. Material and cost
    // keep the duration and shape the work.
    double flat = double(remaining);
    if (isWorkResource && units > 0.0 && remainingRegularWorkBefore > 0.0)
        flat = remainingRegularWorkBefore / units;
    // At least a minute, so that some step holds the work.
    const double total = isWorkResource ? std::max(flat / mean, 1.0) : double(remaining);

    if (m_completeThrough != nullDate && m_completeThrough > m_start)
        removeAllItemsSince(m_completeThrough);
    else
        m_data.clear();

    const double rateOfWork = remainingWorkBefore / mean / double(remaining);
    const bool spreadsOvertime = remainingOvertimeWork() > 0.0;
    const qsizetype first = m_data.size();
    double shapedWork = 0.0;
    double fraction = 0.0;
    qint64 offset = 0;
    VLDateTime previousStart = nullDate;
    qint64 previousDuration = 0;
    for (quint64 i = 0; i < count; ++i) {
        VLTimePhasedDataItem item;
        item.start = i == 0 ? cal.nextStart(resumeDate) : cal.startForDate(previousStart, previousDuration);
        // Each step ends where its share of the whole length ends, rounded
        // to the minute, so that the rounding never adds up over the steps.
        fraction += steps[i].fraction;
        const qint64 end = i + 1 == count ? qint64(std::round(total)) : qint64(std::round(fraction * total));
        item.duration = std::max<qint64>(end - offset, 0);
        item.finish = cal.finishFor(item.start, item.duration);
        item.offset = offset;
        if (isWorkResource)
            item.regularWork = units * double(item.duration) * steps[i].factor;
        else
            item.regularWork = double(item.duration) * rateOfWork * steps[i].factor;
        shapedWork += item.regularWork;
        m_data.append(item);
        offset += item.duration;
        previousStart = item.start;
        previousDuration = item.duration;
    }
    // The steps' whole minutes hold a little more or less than the work; the
    // work itself stays as it was.
    const double scale = shapedWork > 0.0 ? remainingRegularWorkBefore / shapedWork : 0.0;
    for (qsizetype i = first; i < m_data.size(); ++i) {
        VLTimePhasedDataItem &item = m_data[i];
        if (scale > 0.0)
            item.regularWork *= scale;
        if (isWorkResource && spreadsOvertime)
            item.overtimeWork = item.regularWork * m_remainingOvertimeRatio;
        cumulative += item.work();
        item.cummulativeWork = cumulative;
    }
    setLastFinish();
    updateSummaries();
}

void VLTimephasedData::resetTotals()
{
    m_regularWork = 0.0;
    m_overtimeWork = 0.0;
    m_actualWork = 0.0;
    m_actualOvertimeWork = 0.0;
    m_duration = 0;
    m_splitDuration = 0;
    m_actualDuration = 0;
}

void VLTimephasedData::computeRatios()
{
    m_actualRegularWork = m_actualWork - m_actualOvertimeWork;
    m_remainingRegularWork = remainingWork() - remainingOvertimeWork();
    m_actualOvertimeRatio = 0.0;
    m_remainingOvertimeRatio = 0.0;
    m_overtimeWorkRatio = 0.0;
    if (m_actualRegularWork > 0.0)
        m_actualOvertimeRatio = m_actualOvertimeWork / m_actualRegularWork;
    if (m_remainingRegularWork > 0.0)
        m_remainingOvertimeRatio = remainingOvertimeWork() / m_remainingRegularWork;
    if (m_parent && m_parent->work() > 0.0 && work() > 0.0)
        m_overtimeWorkRatio = m_overtimeWork / work();
}

void VLTimephasedData::updateSummaries()
{
    resetTotals();
    m_completeThrough = m_start;
    m_resume = m_start;
    qint64 offset = 0;
    double cumulative = 0.0;
    for (VLTimePhasedDataItem &item : m_data) {
        cumulative += item.work();
        item.cummulativeWork = cumulative;
        item.offset = offset;
        m_regularWork += item.regularWork;
        m_overtimeWork += item.overtimeWork;
        m_actualWork += item.actualWork;
        m_actualOvertimeWork += item.actualOvertimeWork;
        if (item.work() == 0.0)
            m_splitDuration += item.duration;
        else
            m_duration += item.duration;
        if (item.actualWork > 0.0) {
            if (item.actualWork == item.work()) {
                m_actualDuration += item.duration;
            } else if (item.duration != 0 && item.regularWork > 0.0) {
                const double done
                    = (item.actualWork - item.actualOvertimeWork) / (item.regularWork / double(item.duration));
                // Damaged amounts can make this any number: one beyond minutes counts as none.
                m_actualDuration = std::max<qint64>(VLWholeMinutes(double(m_actualDuration) + done), 0);
            }
        }
        offset += item.duration;
    }
    if (m_actualDuration != 0) {
        if (m_actualDuration < m_duration) {
            VLCalendar *calendar = m_parent ? m_parent->calcCalendar() : nullptr;
            m_completeThrough = calculateFinishForDuration(m_actualDuration, calendar);
            m_resume = calculateNextStartDateForDate(m_completeThrough, calendar);
        } else {
            m_completeThrough = m_finish;
            m_resume = m_finish;
        }
    }
    if (m_data.isEmpty() && m_parent) {
        m_start = m_parent->start();
        m_finish = m_parent->finish();
        m_completeThrough = m_parent->completeThrough();
        m_duration = std::max<qint64>(m_parent->duration(), 0);
        m_actualDuration = std::max<qint64>(m_parent->actualDuration(), 0);
        m_regularWork = m_parent->work() - m_parent->overtimeWork();
        m_overtimeWork = m_parent->overtimeWork();
        m_actualWork = m_parent->actualWork();
        m_actualOvertimeWork = m_parent->actualOvertimeWork();
    }
    computeRatios();
}

void VLTimephasedData::removeAllItems()
{
    m_data.clear();
    resetTotals();
    m_workContour = VLWorkContour::Flat;
    if (!m_parent)
        return;
    m_start = m_parent->start();
    m_completeThrough = m_start;
    m_resume = m_start;
    if (m_start == nullDate) {
        m_finish = nullDate;
        return;
    }
    const VLTimephasedDataCalendar cal = ownerCalendar();
    takeTotalsFromParent(cal);
    if (ownerIsTaskOrBaseline()) {
        // A task without work is distributed as if one unit worked for its
        // duration. A task's work includes its overtime, which the interval
        // holds apart, so only the rest is regular.
        m_regularWork = m_parent->work() > 0.0 ? m_parent->work() - m_parent->overtimeWork() : double(m_duration);
        m_actualWork = m_parent->actualWork() > 0.0 ? m_parent->actualWork() : double(m_parent->actualDuration());
    }

    m_data.append(itemOfTotals());

    if (m_duration != 0) {
        const double regularRate = m_regularWork / double(m_duration);
        if (regularRate > 0.0)
            m_actualDuration = std::max<qint64>(qint64((m_actualWork - m_actualOvertimeWork) / regularRate), 0);
    }
    if (m_actualDuration != 0) {
        m_completeThrough = calculateFinishForDuration(m_actualDuration, cal.calendar());
        saveActualsAndSpreadRemainingOvertimeWork(remainingOvertimeWork());
        return;
    }
    computeRatios();
}

VLTimePhasedDataItem VLTimephasedData::itemOfTotals() const
{
    VLTimePhasedDataItem item;
    item.start = m_start;
    item.finish = m_finish;
    item.duration = m_duration;
    item.regularWork = m_regularWork;
    item.overtimeWork = m_overtimeWork;
    item.actualWork = m_actualWork;
    item.actualOvertimeWork = m_actualOvertimeWork;
    item.cummulativeWork = item.work();
    return item;
}

void VLTimephasedData::takeTotalsFromParent(const VLTimephasedDataCalendar &cal)
{
    m_actualWork = m_parent->actualWork();
    m_actualOvertimeWork = m_parent->actualOvertimeWork();
    m_regularWork = m_parent->work() - m_parent->overtimeWork();
    m_overtimeWork = m_parent->overtimeWork();
    m_duration = std::max<qint64>(m_parent->duration(), 0);
    m_splitDuration = std::max<qint64>(m_parent->splitDuration(), 0);
    if (!cal.calendar() || cal.elapsed()) {
        m_finish = m_start + m_duration + m_splitDuration;
        return;
    }
    _VLDateData record;
    initDateData(&record);
    record.start = m_start;
    record.duration = m_duration;
    record.splitDuration = m_splitDuration;
    cal.calendar()->calculateFinish(&record);
    m_finish = record.finish;
}

void VLTimephasedData::resizeItem(VLTimePhasedDataItem &item, qint64 newDuration) const
{
    newDuration = std::max<qint64>(newDuration, 0);
    // An interval without duration has no rate to scale by: it keeps its work.
    if (item.duration != 0) {
        const double d = double(newDuration);
        item.regularWork = item.regularWork / double(item.duration) * d;
        item.overtimeWork = item.overtimeWork / double(item.duration) * d;
    }
    item.actualWork = std::min(item.actualWork, item.work());
    item.actualOvertimeWork = std::min(item.actualOvertimeWork, item.overtimeWork);
    item.duration = newDuration;
}

void VLTimephasedData::removeAllItemsSince(VLDateTime date)
{
    m_finish = date;
    const VLTimephasedDataCalendar cal = ownerCalendar();
    VLTimePhasedDataItemList kept;
    for (const VLTimePhasedDataItem &old : std::as_const(m_data)) {
        if (old.finish <= date) {
            kept.append(old);
            continue;
        }
        if (old.start >= date)
            break;
        VLTimePhasedDataItem item = old;
        const double oldWork = item.work();
        item.finish = cal.calendar() && !cal.elapsed()
            ? cal.calendar()->validateFinishForDate(date, false, false, false)
            : date;
        resizeItem(item, cal.durationFor(item.start, item.finish));
        item.cummulativeWork += item.work() - oldWork;
        kept.append(item);
        break;
    }
    m_data = kept;
    if (!m_data.isEmpty())
        updateSummaries();
    else
        removeAllItems();
}

void VLTimephasedData::removeAllItemsUntil(VLDateTime date)
{
    m_start = date;
    const VLTimephasedDataCalendar cal = ownerCalendar();
    VLDateTime next = date;
    VLTimePhasedDataItemList kept;
    for (const VLTimePhasedDataItem &old : std::as_const(m_data)) {
        if (old.finish <= date)
            continue;
        VLTimePhasedDataItem item = old;
        if (item.start < date) {
            item.start = date;
            resizeItem(item, cal.durationFor(date, item.finish));
        } else {
            item.start = next;
            item.finish = cal.finishFor(next, item.duration);
        }
        kept.append(item);
        next = cal.nextStart(item.finish);
    }
    m_data = kept;
    if (!m_data.isEmpty())
        updateSummaries();
    else
        removeAllItems();
}

void VLTimephasedData::initItemsWithTaskTimephasedData(
    const VLTimephasedData &taskData, double calcUnits, bool onlySplits)
{
    const VLTimephasedDataCalendar cal = ownerCalendar();
    if (onlySplits) {
        removeAllItems();
        for (const VLTimePhasedDataItem &item : taskData.m_data) {
            if (item.work() == 0.0)
                addSplit(item.start, item.finish, cal.calendar());
        }
        return;
    }

    m_data.clear();
    resetTotals();
    if (!m_parent)
        return;
    m_start = m_parent->start();
    m_completeThrough = m_start;
    if (m_start == nullDate) {
        m_finish = nullDate;
        return;
    }
    takeTotalsFromParent(cal);
    const double overtimeRate = rate(m_overtimeWork, m_duration);

    for (const VLTimePhasedDataItem &taskItem : taskData.m_data) {
        VLDateTime start = cal.nextStart(taskItem.start);
        VLDateTime finish = cal.validFinish(taskItem.finish);
        if (finish <= m_start)
            continue;
        if (start >= m_finish)
            break;
        start = std::max(start, m_start);
        finish = std::min(finish, m_finish);
        const qint64 d = cal.durationFor(start, finish);
        if (d <= 0)
            continue;
        VLTimePhasedDataItem item;
        item.start = start;
        item.finish = finish;
        item.duration = d;
        item.offset = cal.durationFor(m_start, start);
        item.regularWork = roundIfNeeded(double(d) * rate(taskItem.regularWork, taskItem.duration) * calcUnits);
        item.overtimeWork = item.work() > 0.0 ? std::round(double(d) * overtimeRate) : 0.0;
        m_data.append(item);
    }
    if (!m_data.isEmpty() && m_data.last().finish < m_finish) {
        VLTimePhasedDataItem &last = m_data.last();
        const double regularRate = rate(last.regularWork, last.duration);
        last.duration = cal.durationFor(last.start, m_finish);
        last.finish = m_finish;
        last.regularWork = roundIfNeeded(regularRate * double(last.duration));
        last.overtimeWork = last.work() > 0.0 ? std::round(overtimeRate * double(last.duration)) : 0.0;
    }
    fillHolesAndUpdateSummaries(cal.calendar());
}

void VLTimephasedData::clear()
{
    m_data.clear();
    resetTotals();
    m_workContour = VLWorkContour::Flat;
    m_start = m_parent ? m_parent->start() : nullDate;
    m_completeThrough = m_start;
    m_resume = m_start;
    m_finish = nullDate;
}
