// Keeping a task's dependent values in step after one of them changed. A task
// without assignments works through its own timephased data and takes its
// dates, durations and work back from it; a task with assignments hands the
// change to them and rebuilds its values from theirs (the assignment side of
// each change is the assignments' own reaction).
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTimephasedData.h"

#include <algorithm>
#include <cmath>

namespace {


// The dates and durations that a task without assignments takes back from its
// distribution once the distribution has followed a change.
void takeScheduleFrom(const VLTimephasedData &data, VLDateTime &start, VLDateTime &finish, qint64 &duration,
    qint64 &splitDuration, qint64 &actualDuration, VLDateTime &completeThrough, VLDateTime &resume)
{
    start = data.start();
    finish = data.finish();
    duration = data.duration();
    splitDuration = data.splitDuration();
    actualDuration = data.actualDuration();
    completeThrough = data.completeThrough();
    resume = data.resume();
}

} // namespace

QList<qint64> VLTask::proportionalShares(double total, double base, const QList<double> &weights)
{
    QList<qint64> shares;
    shares.reserve(weights.size());
    if (weights.isEmpty())
        return shares;
    // Without a previous amount no proportion exists: equal shares keep the
    // total whole instead of dividing by zero.
    const bool equal = !(base > 0.0) || !std::isfinite(base);
    const double factor = equal ? 0.0 : total / base;
    double left = std::max(total, 0.0);
    for (double weight : weights) {
        const double share = equal ? std::round(total / double(weights.size())) : std::round(weight * factor);
        const double given = std::max(std::min(share, left), 0.0);
        shares.append(qint64(given));
        left = std::max(left - share, 0.0);
    }
    return shares;
}

void VLTask::clearCalcValues()
{
    m_actualStart = m_actualFinish = nullDate;
    m_completeThrough = m_resume = m_start;
    m_cost = m_actualCost = m_overtimeCost = m_actualOvertimeCost = 0.0;
    m_overtimeWork = m_actualOvertimeWork = 0;
    m_percentComplete = m_percentWorkComplete = 0;
    m_assignmentsWork = m_assignmentsActualWork = m_assignmentsOvertimeWork = m_assignmentsActualOvertimeWork = 0.0;
    m_assignmentsCost = m_assignmentsActualCost = m_assignmentsOvertimeCost = m_assignmentsActualOvertimeCost = 0.0;
}

namespace {

void zeroCosts(double &cost, double &actualCost, double &overtimeCost, double &actualOvertimeCost)
{
    cost = actualCost = overtimeCost = actualOvertimeCost = 0.0;
}

} // namespace

// A task without assignments has no costs but its fixed cost, which accrues
// with the progress.
void VLTask::recalculateProgressAndOwnCosts()
{
    zeroCosts(m_cost, m_actualCost, m_overtimeCost, m_actualOvertimeCost);
    calculateProgress();
    calculateFixedCosts();
}

template<typename Message> void VLTask::tellAssignments(Message message)
{
    // A reaction may reach back into the task's list; walk a copy.
    const VLAssignmentList assignments = m_assignments;
    for (const auto &assignment : assignments) {
        if (assignment)
            message(*assignment);
    }
}

void VLTask::startDidChange()
{
    _VLDateData dates;
    getDates(&dates);
    calculateFinish(&dates);
    startDidChangeWithFinish(dates.finish);
}

void VLTask::startDidChangeWithFinish(VLDateTime finish)
{
    m_finish = m_earlyFinish = m_lateFinish = finish;
    m_rectsNeedRecalc = true;
    if (!m_assignments.isEmpty()) {
        tellAssignments([](VLAssignment &assignment) { assignment.taskStartDidChange(); });
        calculateAllValuesFromAssignments();
        return;
    }
    m_oldWork = m_work;
    if (m_timephasedData)
        m_timephasedData->entryDidChangeStart();
    timephasedDataDidChange();
}

void VLTask::finishDidChange()
{
    m_rectsNeedRecalc = true;
    if (!m_assignments.isEmpty()) {
        clearCalcValues();
        m_milestone = false;
        tellAssignments([](VLAssignment &assignment) { assignment.taskFinishDidChange(); });
        calculateAllValuesFromAssignments();
        return;
    }
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeFinish();
        m_splitDuration = m_timephasedData->splitDuration();
        m_duration = m_timephasedData->duration();
    }
    m_milestone = m_duration == 0;
    m_percentComplete = m_percentWorkComplete = 0;
    m_actualDuration = std::min(m_actualDuration, m_duration);
    recalculateProgressAndOwnCosts();
    rebuildSections();
}

void VLTask::durationDidChange()
{
    m_rectsNeedRecalc = true;
    if (m_duration == 0) {
        m_finish = m_start;
        if (durationEnumerated()) {
            _VLDateData dates;
            getDates(&dates);
            dates.durationEnumerated = 0;
            const VLDateTime actualStart = m_actualStart, actualFinish = m_actualFinish;
            setDates(dates);
            m_actualStart = actualStart;
            m_actualFinish = actualFinish;
        }
        if (m_timephasedData)
            m_timephasedData->removeAllItems();
        m_milestone = true;
        if (m_assignments.isEmpty()) {
            clearCalcValues();
            rebuildSections();
            return;
        }
        tellAssignments([](VLAssignment &assignment) { assignment.taskDurationDidChange(); });
        calculateAllValuesFromAssignments();
        return;
    }
    m_milestone = false;
    const bool switched = m_oldDurationFormat != VLDurationFormat {}
        && isEnumeratedDurationFormat(m_oldDurationFormat) != durationEnumerated();
    if (switched) {
        m_oldDurationFormat = m_durationFormat;
        if (!isDate(m_actualStart)) {
            m_oldStart = m_start;
            m_start = calculateEarlyestStart();
        }
        _VLDateData dates;
        getDates(&dates);
        calculateFinish(&dates);
        m_finish = m_earlyFinish = m_lateFinish = dates.finish;
        if (!m_assignments.isEmpty()) {
            tellAssignments([](VLAssignment &assignment) { assignment.taskDurationEnumeratedDidChange(); });
            calculateAllValuesFromAssignments();
            return;
        }
        if (m_timephasedData)
            m_timephasedData->entryDidChangeStart();
    }
    if (!m_assignments.isEmpty()) {
        tellAssignments([](VLAssignment &assignment) { assignment.taskDurationDidChange(); });
        calculateAllValuesFromAssignments();
        return;
    }
    if (m_timephasedData) {
        m_finish = m_timephasedData->calculateFinishForDuration(m_duration, m_calcCalendar.get());
        m_timephasedData->entryDidChangeFinish();
        m_splitDuration = m_timephasedData->splitDuration();
        m_duration = m_timephasedData->duration();
    } else {
        _VLDateData dates;
        getDates(&dates);
        calculateFinish(&dates);
        m_finish = dates.finish;
    }
    m_percentComplete = m_percentWorkComplete = 0;
    m_actualDuration = std::min(m_actualDuration, m_duration);
    recalculateProgressAndOwnCosts();
    rebuildSections();
}

void VLTask::workDidChange()
{
    if (!m_assignments.isEmpty()) {
        if (m_workAssignmentsCount == 0) {
            m_actualWork = 0;
            return;
        }
        if (m_work == 0) {
            m_finish = m_start;
            m_duration = 0;
            m_milestone = true;
            clearCalcValues();
            tellAssignments([](VLAssignment &assignment) { assignment.taskWorkDidChange(0.0); });
            calculateAllValuesFromAssignments();
            return;
        }
        // The new work follows the work assignments' current proportions;
        // material and cost assignments keep theirs.
        QList<VLAssignment *> workAssignments;
        QList<double> weights;
        for (const auto &assignment : std::as_const(m_assignments)) {
            if (assignment && assignment->resourceType() == VLResourceKind::Work) {
                workAssignments.append(assignment.get());
                weights.append(assignment->work());
            }
        }
        const QList<qint64> shares = proportionalShares(double(m_work), double(m_oldWork), weights);
        for (qsizetype i = 0; i < workAssignments.size(); ++i)
            workAssignments[i]->taskWorkDidChange(double(shares[i]));
        calculateAllValuesFromAssignments();
        return;
    }
    if (m_timephasedData) {
        if (m_work == 0) {
            m_actualWork = 0;
            m_timephasedData->removeAllItems();
        } else {
            if (m_oldWork != 0)
                m_timephasedData->entryDidChangeWork();
            else
                m_timephasedData->removeAllItems();
            m_work = qint64(m_timephasedData->work());
            m_actualWork = qint64(m_timephasedData->actualWork());
        }
        takeScheduleFrom(*m_timephasedData, m_start, m_finish, m_duration, m_splitDuration, m_actualDuration,
            m_completeThrough, m_resume);
    } else if (m_work == 0) {
        m_actualWork = 0;
    }
    recalculateProgressAndOwnCosts();
}

void VLTask::percentCompleteDidChange()
{
    // Only assignments take the task's percent complete over; a task without
    // them keeps it as it is.
    if (m_assignments.isEmpty())
        return;
    tellAssignments([](VLAssignment &assignment) { assignment.taskPercentCompleteDidChange(); });
    calculateAllValuesFromAssignments();
}

void VLTask::actualDurationDidChange()
{
    m_rectsNeedRecalc = true;
    if (!m_assignments.isEmpty()) {
        if (m_duration < m_actualDuration) {
            const qint64 actualDuration = m_actualDuration;
            m_oldDuration = m_duration;
            m_duration = actualDuration;
            durationDidChange();
            if (m_timephasedData)
                m_timephasedData->updateTaskUsageDetailValues();
            m_actualDuration = actualDuration;
        }
        tellAssignments([](VLAssignment &assignment) { assignment.taskActualDurationDidChange(); });
        calculateAllValuesFromAssignments();
        return;
    }
    if (m_duration < m_actualDuration) {
        m_duration = m_actualDuration;
        durationDidChange();
    }
    if (m_work > 0 && m_duration > 0) {
        m_actualWork = VLRoundHalfAway(double(m_actualDuration) * double(m_work) / double(m_duration));
        actualWorkDidChange();
        return;
    }
    // Without work the distribution records what is done: every later edit
    // that takes the values back from it (a moved start, a split, a pass of
    // the schedule) must find this actual duration there.
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeActualDuration();
        takeScheduleFrom(*m_timephasedData, m_start, m_finish, m_duration, m_splitDuration, m_actualDuration,
            m_completeThrough, m_resume);
    }
    m_work = m_actualWork = 0;
    if (m_actualDuration == 0)
        m_actualStart = m_actualFinish = nullDate;
    recalculateProgressAndOwnCosts();
    updateSectionDates();
}

void VLTask::actualWorkDidChange()
{
    if (!m_assignments.isEmpty()) {
        actualWorkDidChangeWithAssignments();
        return;
    }
    if (m_work == 0 && m_timephasedData) {
        // The distribution of a task without work holds its actual duration
        // as done work: it must learn the new progress before it takes on
        // work, or it would count the old progress as done work.
        m_timephasedData->entryDidChangeActualWork();
        m_work = m_duration;
        m_timephasedData->entryDidChangeWork();
        m_work = qint64(m_timephasedData->work());
    }
    if (m_work < m_actualWork) {
        m_oldWork = m_work;
        m_work = m_actualWork;
        workDidChange();
    }
    // The distribution lays the done work over the intervals from the start;
    // how much of the duration that covers depends on the shape of the work
    // (a front-loaded task gets much done early), so the schedule and the
    // progress are its to say.
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeActualWork();
        takeScheduleFrom(*m_timephasedData, m_start, m_finish, m_duration, m_splitDuration, m_actualDuration,
            m_completeThrough, m_resume);
        m_work = qint64(m_timephasedData->work());
        m_actualWork = qint64(m_timephasedData->actualWork());
    } else {
        // Nothing shapes the work: the done share of the duration at an even rate.
        m_actualDuration = m_work > 0
            ? std::min(VLRoundHalfAway(double(m_duration) * double(m_actualWork) / double(m_work)), m_duration)
            : 0;
    }
    if (m_actualDuration == 0)
        m_actualStart = m_actualFinish = nullDate;
    recalculateProgressAndOwnCosts();
    updateSectionDates();
}

void VLTask::actualStartDidChange()
{
    m_rectsNeedRecalc = true;
    m_oldWork = m_work;
    m_oldStart = m_start;
    m_start = isDate(m_actualStart) ? m_actualStart : calculateEarlyestStart();
    _VLDateData dates;
    getDates(&dates);
    if (m_calcCalendar && dates.duration != 0)
        m_calcCalendar->calculateFinish(&dates);
    else
        calculateFinish(&dates);
    m_finish = dates.finish;
    if (!m_assignments.isEmpty()) {
        tellAssignments([](VLAssignment &assignment) { assignment.taskActualStartDidChange(); });
        calculateAllValuesFromAssignments();
        return;
    }
    if (!isDate(m_actualStart))
        clearCalcValues();
    // Whether the task moved is the distribution's to say: a setter that put
    // the start in place before telling the task leaves the old start equal
    // to the new one while the work still lies at the old dates.
    const bool moved = m_timephasedData ? m_timephasedData->start() != m_start : m_start != m_oldStart;
    if (!moved) {
        zeroCosts(m_cost, m_actualCost, m_overtimeCost, m_actualOvertimeCost);
        calculateFixedCosts();
        return;
    }
    if (m_timephasedData)
        m_timephasedData->entryDidChangeStart();
    timephasedDataDidChange();
}

void VLTask::actualFinishDidChange()
{
    m_rectsNeedRecalc = true;
    if (!m_assignments.isEmpty()) {
        tellAssignments([](VLAssignment &assignment) { assignment.taskActualFinishDidChange(); });
        calculateAllValuesFromAssignments();
        return;
    }
    if (!isDate(m_actualFinish)) {
        m_actualDuration = VLRoundHalfAway(double(m_duration) / 100.0 * 99.0);
        actualDurationDidChange();
        return;
    }
    m_finish = m_actualFinish;
    if (m_duration < 1) {
        m_start = m_actualStart = m_completeThrough = m_resume = m_actualFinish;
        m_percentComplete = 100;
        rebuildSections();
        return;
    }
    calculateDuration();
    m_actualDuration = m_duration;
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeFinish();
        m_start = m_timephasedData->start();
        m_finish = m_timephasedData->finish();
        m_duration = m_timephasedData->duration();
        m_splitDuration = m_timephasedData->splitDuration();
        m_actualDuration = m_duration;
        if (m_work > 0)
            m_work = qint64(m_timephasedData->work());
    }
    m_actualWork = m_work;
    m_completeThrough = m_resume = m_finish;
    recalculateProgressAndOwnCosts();
    rebuildSections();
}

void VLTask::calendarDidChange()
{
    if (!m_assignments.isEmpty()) {
        tellAssignments([](VLAssignment &assignment) { assignment.taskCalendarDidChange(); });
        return;
    }
    rebuildCalcCalendar();
    m_start = validateStartForDate(m_start, true);
    _VLDateData dates;
    initDateData(&dates);
    dates.start = m_start;
    dates.duration = m_duration;
    dates.splitDuration = m_splitDuration;
    dates.durationEnumerated = durationEnumerated() ? 1 : 0;
    calculateFinish(&dates);
    m_finish = dates.finish;
    if (m_timephasedData) {
        m_timephasedData->entryDidChangeCalendar();
        m_completeThrough = m_timephasedData->completeThrough();
        m_resume = m_timephasedData->resume();
    }
    updateSectionDates();
}

void VLTask::projectCalendarsDidChange()
{
    if (m_assignments.isEmpty())
        calendarDidChange();
}

void VLTask::costValuesDidChange()
{
    if (!m_assignments.isEmpty()) {
        calculateCostValuesFromAssignments();
        return;
    }
    zeroCosts(m_cost, m_actualCost, m_overtimeCost, m_actualOvertimeCost);
    calculateFixedCosts();
}

void VLTask::timephasedDataDidChange()
{
    if (!m_timephasedData)
        return;
    const qint64 oldDuration = m_duration;
    const qint64 oldSplitDuration = m_splitDuration;
    takeScheduleFrom(*m_timephasedData, m_start, m_finish, m_duration, m_splitDuration, m_actualDuration,
        m_completeThrough, m_resume);
    if (m_oldWork < 1) {
        m_work = m_actualWork = 0;
    } else {
        m_work = qint64(m_timephasedData->work());
        m_actualWork = qint64(m_timephasedData->actualWork());
    }
    zeroCosts(m_cost, m_actualCost, m_overtimeCost, m_actualOvertimeCost);
    if (m_duration != 0) {
        calculateProgress();
        calculateFixedCosts();
        rebuildSections();
        if (m_duration != oldDuration || m_splitDuration != oldSplitDuration)
            m_rectsNeedRecalc = true;
    } else {
        m_finish = m_start;
        m_timephasedData->removeAllItems();
        m_taskSections.clear();
        m_milestone = true;
        clearCalcValues();
    }
    tellAssignments([](VLAssignment &assignment) { assignment.taskDurationDidChange(); });
}

void VLTask::updateWorkAssignmentsCount()
{
    m_workAssignmentsCount = 0;
    for (const auto &assignment : std::as_const(m_assignments)) {
        const VLResource *resource = assignment ? assignment->resource() : nullptr;
        if (resource && resource->resourceType() == VLResourceKind::Work)
            ++m_workAssignmentsCount;
    }
}

void VLTask::assignmentsDidChange(bool adjust)
{
    updateWorkAssignmentsCount();
    rebuildCalcCalendar();
    if (!m_assignments.isEmpty()) {
        if (adjust && m_workAssignmentsCount > 0)
            fitMaterialAndCostAssignments();
        calculateAllValuesFromAssignments();
        return;
    }
    m_work = m_actualWork = m_overtimeWork = m_actualOvertimeWork = 0;
    zeroCosts(m_cost, m_actualCost, m_overtimeCost, m_actualOvertimeCost);
    m_assignmentsUnits = 0.0;
    m_percentWorkComplete = m_percentComplete = 0;
    m_actualDuration = 0;
    m_actualStart = m_actualFinish = nullDate;
    m_completeThrough = m_resume = m_start;
    _VLDateData dates;
    getDates(&dates);
    calculateFinish(&dates);
    m_finish = dates.finish;
    if (m_timephasedData)
        m_timephasedData->removeAllItems();
    calculateFixedCosts();
    rebuildSections();
}

void VLTask::fitMaterialAndCostAssignments()
{
    // The span of the work assignments: from the task start of the one that
    // starts first to the latest finish.
    VLDateTime first = nullDate, last = nullDate, earliestStart = lastDate;
    for (const auto &assignment : std::as_const(m_assignments)) {
        if (!assignment || assignment->resourceType() != VLResourceKind::Work)
            continue;
        if (isDate(assignment->start()) && assignment->start() < earliestStart) {
            earliestStart = assignment->start();
            first = assignment->taskStart();
        }
        if (isDate(assignment->finish()))
            last = std::max(last, assignment->finish());
    }
    if (!isDate(first))
        first = m_start;
    if (!isDate(last))
        last = m_finish;
    const VLDateTime start = startForDate(first, 0);
    const VLDateTime finish = finishForDate(last, 0);
    if (start == m_start && finish == m_finish)
        return;
    for (const auto &assignment : std::as_const(m_assignments)) {
        if (!assignment || assignment->resourceType() == VLResourceKind::Work)
            continue;
        const VLDateTime fitted = assignment->finishForDate(finish, 0);
        const bool shorter = fitted < assignment->finish() && !assignment->haveCustomFinish();
        if (!shorter && fitted <= assignment->finish())
            continue;
        assignment->setFinish(fitted);
        if (assignment->timephasedData())
            assignment->timephasedData()->entryDidChangeFinish();
    }
}

void VLTask::actualWorkDidChangeWithAssignments()
{
    if (m_work < m_actualWork) {
        const qint64 actualWork = m_actualWork;
        m_oldWork = m_work;
        m_work = actualWork;
        workDidChange();
        if (m_timephasedData)
            m_timephasedData->updateTaskUsageDetailValues();
        m_actualWork = actualWork;
    }
    if (m_workAssignmentsCount == 0) {
        m_actualWork = 0;
        return;
    }
    m_actualOvertimeWork = std::min(m_actualOvertimeWork, m_actualWork);
    if (m_actualWork < 1) {
        m_actualStart = m_actualFinish = nullDate;
        tellAssignments([](VLAssignment &assignment) { assignment.taskActualWorkDidChange(0.0); });
        calculateAllValuesFromAssignments();
        return;
    }
    // The done work is laid over the days from the start as planned: each
    // day takes up to its planned work, shared among the work assignments by
    // their planned work on that day.
    QList<VLAssignment *> workAssignments;
    for (const auto &assignment : std::as_const(m_assignments)) {
        if (assignment && assignment->resourceType() == VLResourceKind::Work) {
            assignment->setOldActualWork(double(m_actualWork));
            assignment->setNewActualWork(0.0);
            workAssignments.append(assignment.get());
        }
    }
    double remaining = double(m_actualWork);
    if (m_timephasedData && isDate(m_start) && isDate(m_finish)) {
        const VLDateTime end = m_finish - m_finish % 1440 + 1440;
        for (VLDateTime day = m_start - m_start % 1440; day < end && remaining > 0.0; day += 1440) {
            const double planned = m_timephasedData->usageDetailValueForDate(day).work;
            if (planned <= 0.0)
                continue;
            const double portion = std::min(planned, remaining);
            remaining = std::max(remaining - planned, 0.0);
            double left = portion;
            for (VLAssignment *assignment : std::as_const(workAssignments)) {
                if (!assignment->timephasedData())
                    continue;
                const double own = assignment->timephasedData()->usageDetailValueForDate(day).work;
                if (own <= 0.0)
                    continue;
                const double share = double(VLRoundHalfAway(own / planned * portion));
                assignment->setNewActualWork(assignment->newActualWork() + std::min(share, left));
                left = std::max(left - share, 0.0);
            }
        }
    }
    for (VLAssignment *assignment : std::as_const(workAssignments))
        assignment->taskActualWorkDidChange(assignment->newActualWork());
    calculateAllValuesFromAssignments();
}
