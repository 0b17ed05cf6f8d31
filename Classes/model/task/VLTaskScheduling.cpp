// The per-task computations of the scheduling passes: the calculation
// calendar and its date operations, the earliest dates from predecessor links
// and constraints, the latest dates from successors, slack and the critical
// flag, and the progress and fixed cost that the passes roll up.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLCalcCalendarScope.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLSchedulingLinks.h"
#include "VLTaskSchedulingAccess.h"
#include "VLTimephasedData.h"

#include <QtCore/QHash>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {


// The duration formats that imports bring for lags given as a share of the
// predecessor's duration, counted in elapsed time.
bool isElapsedPercentLagFormat(VLDurationFormat format)
{
    return format == VLDurationFormat::ElapsedPercent || format == VLDurationFormat::EstimatedElapsedPercent;
}

// Whether widening base by other (VLCalendar::addCalendar) would leave its
// week as it is: no week day of other adds working time. Resource calendars
// on one base mostly share its day objects, which need no comparing.
bool weekWideningChangesNothing(const VLCalendar &base, const VLCalendar &other)
{
    const VLCalendarWeekdayList &days = base.weekDays();
    const VLCalendarWeekdayList &otherDays = other.weekDays();
    for (qsizetype i = 0; i < days.size() && i < otherDays.size(); ++i) {
        if (days[i] == otherDays[i])
            continue;
        const VLCalendarWeekday &day = *days[i];
        const VLCalendarWeekday &otherDay = *otherDays[i];
        if (otherDay.isWorkingDay() && day.workingTime() < 1440 && !day.areWorkingTimesEqual(otherDay))
            return false;
    }
    return true;
}

// Whether none of the exception ranges is a working day (one that would
// widen the calendar it is added to).
bool noWorkingException(const VLCalendarWeekdayList &exceptions)
{
    return std::none_of(exceptions.cbegin(), exceptions.cend(), [](const auto &range) { return range->isWorkingDay(); });
}

thread_local VLCalcCalendarScope *currentCalcCalendarScope = nullptr;

} // namespace

// ---------------------------------------------------------------------------
// Calculation calendar

struct VLCalcCalendarScope::Checks {
    // By the list's data: resource calendars on one base share its list of
    // exception ranges.
    QHash<const void *, bool> withoutWorkingException;
};

VLCalcCalendarScope::VLCalcCalendarScope()
    : m_outer(currentCalcCalendarScope)
    , m_checks(std::make_unique<Checks>())
{
    currentCalcCalendarScope = this;
}

VLCalcCalendarScope::~VLCalcCalendarScope()
{
    currentCalcCalendarScope = m_outer;
}

VLCalcCalendarScope *VLCalcCalendarScope::current()
{
    return currentCalcCalendarScope;
}

void VLTask::rebuildCalcCalendar(bool distributionFollows)
{
    // A calculation calendar is never changed once built: a task that just
    // follows one calendar shares that calendar's one copy with every other
    // task or assignment doing so.
    VLCalendar *base = calendar();
    // A task whose work resources' calendars govern it works when one of its
    // assignments can: its calendar is the union of their calculation
    // calendars (each a resource's calendar, narrowed to the task's own
    // calendar when it has one). Its duration, late dates and slack are then
    // measured in the working time of its resources, not in that of the
    // project calendar. A task has few assignments: the list stays on the
    // stack.
    QVarLengthArray<const std::shared_ptr<VLCalendar> *, 8> governing;
    if (base && !m_ignoreResourceCalendar && m_workAssignmentsCount > 0) {
        for (const auto &assignment : std::as_const(m_assignments)) {
            if (assignment && assignment->resourceType() == VLResourceKind::Work && assignment->calcCalendar())
                governing.append(&assignment->calcCalendarPtr());
        }
    }
    // Calendars that add no working time to the first leave it as it is: the
    // task then shares it, where a copy of its own would cost every task the
    // calendar's whole list of exception days.
    const auto changesNothing = [&governing](const std::shared_ptr<VLCalendar> *other) {
        const VLCalendar *first = governing.front()->get();
        if (other->get() == first)
            return true;
        if (!weekWideningChangesNothing(*first, **other))
            return false;
        const VLCalendarWeekdayList &exceptions = (*other)->exceptions();
        VLCalcCalendarScope *scope = VLCalcCalendarScope::current();
        if (!scope || exceptions.isEmpty())
            return noWorkingException(exceptions);
        auto &known = scope->checks().withoutWorkingException;
        const void *key = exceptions.constData();
        const auto found = known.constFind(key);
        if (found != known.cend())
            return found.value();
        const bool result = noWorkingException(exceptions);
        known.insert(key, result);
        return result;
    };
    if (!base) {
        m_calcCalendar.reset();
    } else if (governing.isEmpty()) {
        m_calcCalendar = base->sharedCopy(VLTaskCalcCalendarName);
    } else if (std::all_of(governing.cbegin() + 1, governing.cend(), changesNothing)) {
        m_calcCalendar = *governing.front();
    } else {
        m_calcCalendar = (*governing.front())->copy();
        m_calcCalendar->setNameWithoutCheck(VLTaskCalcCalendarName);
        for (auto it = governing.cbegin() + 1; it != governing.cend(); ++it)
            m_calcCalendar->addCalendar(***it);
    }
    if (distributionFollows && !m_isNull && m_timephasedData)
        m_timephasedData->entryDidChangeCalendar();
}

bool VLTask::durationEnumerated() const
{
    return isEnumeratedDurationFormat(m_durationFormat);
}

VLDateTime VLTask::startForDate(VLDateTime date, qint64 offset) const
{
    if (durationEnumerated() || !m_calcCalendar)
        return isDate(date) ? date + offset : date;
    return m_calcCalendar->startForDate(date, offset, m_duration == 0, false);
}

VLDateTime VLTask::finishForDate(VLDateTime date, qint64 offset) const
{
    if (durationEnumerated() || !m_calcCalendar)
        return isDate(date) ? date + offset : date;
    const VLDateTime finish = m_calcCalendar->finishForDate(date, offset, m_duration == 0, false);
    // A span that uses up a day exactly ends at 00:00 of the next day. As a
    // finish that is the end of the previous working time: the same working
    // minute, but the date that late dates and their texts must show.
    if (isDate(finish) && finish % 1440 == 0 && !m_calcCalendar->isValidFinishDate(finish, m_duration == 0, false))
        return m_calcCalendar->validateFinishForDate(finish, false, m_duration == 0, false);
    return finish;
}

VLDateTime VLTask::validateStartForDate(VLDateTime date, bool nextDate) const
{
    if (durationEnumerated() || !m_calcCalendar)
        return date;
    return m_calcCalendar->validateStartForDate(date, nextDate, m_duration == 0, false);
}

VLDateTime VLTask::validateFinishForDate(VLDateTime date, bool nextDate) const
{
    if (durationEnumerated() || !m_calcCalendar)
        return date;
    return m_calcCalendar->validateFinishForDate(date, nextDate, m_duration == 0, false);
}

bool VLTask::isValidStartDate(VLDateTime date) const
{
    if (durationEnumerated() || !m_calcCalendar)
        return true;
    return m_calcCalendar->isValidStartDate(date, m_duration == 0, false);
}

bool VLTask::isValidFinishDate(VLDateTime date) const
{
    if (durationEnumerated() || !m_calcCalendar)
        return true;
    return m_calcCalendar->isValidFinishDate(date, m_duration == 0, false);
}

// With work resources the task starts with its earliest-starting assignment
// and finishes with its latest-finishing one, each counted on its own
// calendar with its own duration; the delay enters only from start to finish.
bool VLTask::schedulesOnAssignments() const
{
    return !m_assignments.isEmpty() && !m_ignoreResourceCalendar && m_assignmentsUnits > 0.0;
}

namespace {

enum class SpanEnd { Start, Finish };

// Counts the given end of a task's span from its other end on each work
// assignment and keeps the earliest start or the latest finish. False when
// no work assignment has a calendar to count on.
bool spanEndFromAssignments(const VLAssignmentList &assignments, _VLDateData *data, SpanEnd end)
{
    const bool finish = end == SpanEnd::Finish;
    VLDateTime best = finish ? nullDate : lastDate;
    for (const auto &assignment : assignments) {
        if (!assignment || assignment->resourceType() != VLResourceKind::Work || !assignment->calcCalendar())
            continue;
        _VLDateData own = *data;
        own.duration = assignment->duration();
        own.splitDuration = assignment->splitDuration();
        if (finish) {
            own.start = assignment->startForDate(data->start, assignment->delay());
            assignment->calcCalendar()->calculateFinish(&own);
            best = std::max(best, own.finish);
        } else {
            own.finish = assignment->finishForDate(data->finish, 0);
            assignment->calcCalendar()->calculateStart(&own);
            best = std::min(best, own.start);
        }
    }
    if (finish ? !isDate(best) : best == lastDate)
        return false;
    (finish ? data->finish : data->start) = best;
    return true;
}

} // namespace

void VLTask::calculateStart(_VLDateData *data) const
{
    if (data->duration == 0) {
        data->start = data->finish;
        return;
    }
    if (schedulesOnAssignments() && spanEndFromAssignments(m_assignments, data, SpanEnd::Start))
        return;
    if (!m_calcCalendar) {
        data->start = data->finish - data->duration - std::max<qint64>(data->splitDuration, 0);
        return;
    }
    m_calcCalendar->calculateStart(data);
}

void VLTask::calculateFinish(_VLDateData *data) const
{
    if (data->duration == 0) {
        data->finish = data->start;
        return;
    }
    if (schedulesOnAssignments() && spanEndFromAssignments(m_assignments, data, SpanEnd::Finish))
        return;
    if (!m_calcCalendar) {
        data->finish = data->start + data->duration + std::max<qint64>(data->splitDuration, 0);
        return;
    }
    m_calcCalendar->calculateFinish(data);
}

bool VLTask::finishStaysInRange(VLDateTime start, qint64 duration, bool elapsed) const
{
    if (m_summary || !isDate(start) || duration <= 0)
        return true;
    _VLDateData dates;
    getDates(&dates);
    dates.start = start;
    dates.duration = duration;
    dates.durationEnumerated = elapsed ? 1 : 0;
    calculateFinish(&dates);
    // A calendar that cannot reach the finish answers the start.
    return dates.finish > start && isSupportedDate(dates.finish);
}

void VLTask::getDates(_VLDateData *data) const
{
    data->start = m_start;
    data->finish = m_finish;
    data->duration = m_duration;
    data->splitDuration = m_splitDuration;
    data->constraintType = qint32(m_constraintType);
    data->constraintDate = m_constraintDate;
    data->summaryConstraintDate = m_summaryConstraintDate;
    data->earlyStart = m_earlyStart;
    data->lateStart = m_lateStart;
    data->earlyFinish = m_earlyFinish;
    data->lateFinish = m_lateFinish;
    data->durationEnumerated = durationEnumerated() ? 1 : 0;
}

void VLTask::setDates(const _VLDateData &data)
{
    m_oldStart = m_start;
    m_oldFinish = m_finish;
    m_oldDuration = m_duration;
    m_oldActualDuration = m_actualDuration;
    m_oldWork = m_work;
    m_oldActualWork = m_actualWork;
    m_start = data.start;
    m_finish = data.finish;
    m_duration = data.duration;
    m_splitDuration = data.splitDuration;
    m_constraintType = static_cast<VLConstraintType>(data.constraintType);
    m_constraintDate = data.constraintDate;
    m_summaryConstraintDate = data.summaryConstraintDate;
    m_earlyStart = data.earlyStart;
    m_lateStart = data.lateStart;
    m_earlyFinish = data.earlyFinish;
    m_lateFinish = data.lateFinish;
    // The elapsed flag lives in the duration format: the elapsed variant of a
    // unit is one above the working one.
    if ((data.durationEnumerated != 0) != durationEnumerated()) {
        const auto unit = static_cast<VLDurationFormat>(qint32(m_durationFormat) & ~32);
        const qint32 estimated = qint32(m_durationFormat) & 32;
        if (data.durationEnumerated && unit >= VLDurationFormat::Minutes && unit <= VLDurationFormat::Months
            && qint32(unit) % 2 == 1)
            m_durationFormat = static_cast<VLDurationFormat>(estimated | (qint32(unit) + 1));
        else if (!data.durationEnumerated && unit >= VLDurationFormat::ElapsedMinutes
            && unit <= VLDurationFormat::ElapsedMonths && qint32(unit) % 2 == 0)
            m_durationFormat = static_cast<VLDurationFormat>(estimated | (qint32(unit) - 1));
    }
    if (isDate(m_actualStart))
        m_start = m_actualStart;
    if (isDate(m_actualFinish))
        m_finish = m_actualFinish;
    if (m_actualDuration > m_duration)
        m_actualDuration = m_duration;
}

// ---------------------------------------------------------------------------
// Lags

bool VLTask::lagIsElapsed(const VLLink &link)
{
    return link.lagEnumerated() || isElapsedPercentLagFormat(link.lagFormat());
}

qint64 VLTask::lagInMinutes(const VLLink &link)
{
    return VLSchedulingLinkEnd::fromLink(link, nullptr).lagMinutes(link.predecessor());
}

namespace {

using LinkEndBuffer = QVarLengthArray<VLSchedulingLinkEnd, 8>;
enum class LinkSide { Predecessors, Successors };

// A task's predecessor or successor links: the current recalculation's table
// when it holds the task, otherwise gathered from the task's own list into
// the buffer.
VLSchedulingLinks::Ends linkEnds(const VLTask &task, LinkSide side, LinkEndBuffer &buffer)
{
    const bool predecessors = side == LinkSide::Predecessors;
    VLSchedulingLinks::Ends ends;
    if (const VLSchedulingLinks *table = VLSchedulingLinks::current()) {
        if (predecessors ? table->predecessorsOf(task, &ends) : table->successorsOf(task, &ends))
            return ends;
    }
    for (const auto &link : predecessors ? task.predecessorLinks() : task.successorLinks()) {
        if (VLTask *other = link ? (predecessors ? link->predecessor() : link->successor()) : nullptr)
            buffer.append(VLSchedulingLinkEnd::fromLink(*link, other));
    }
    return VLSchedulingLinks::Ends(buffer.data(), std::size_t(buffer.size()));
}

} // namespace

// ---------------------------------------------------------------------------
// Forward pass

VLDateTime VLTask::calculateEarlyestStart()
{
    return calculateEarlyestStart(nullptr);
}

VLDateTime VLTask::calculateEarlyestStart(VLDateTime *finish)
{
    if (finish)
        *finish = nullDate;
    _VLDateData dates;
    getDates(&dates);
    VLDateTime best = nullDate;
    const VLPlanServices *project = m_project;

    LinkEndBuffer buffer;
    for (const VLSchedulingLinkEnd &link : linkEnds(*this, LinkSide::Predecessors, buffer)) {
        VLTask *predecessor = link.task;
        // A predecessor whose computation is under way closes a cycle of
        // links back to it: that link is left out, so the dates of a cycle
        // do not depend on what the previous recalculation left behind.
        if (predecessor->m_callCount != 0)
            continue;
        if (!predecessor->m_earliestDatesValid && !predecessor->m_summary)
            predecessor->calculateEarlyestDates();
        if (!isDate(predecessor->m_finish)) {
            predecessor->m_finish = predecessor->m_start;
            predecessor->m_oldFinish = predecessor->m_start;
        }
        const qint64 lag = link.lagMinutes(predecessor);
        const bool elapsed = lag != 0 && link.elapsedLag;
        // A link fixes the task's start or finish from the predecessor's
        // start or finish, shifted by the lag in working or plain minutes.
        const auto startFrom = [&](VLDateTime anchor) {
            if (lag == 0)
                return validateStartForDate(anchor, true);
            return elapsed ? startForDate(anchor, 0) + lag : startForDate(anchor, lag);
        };
        const auto finishFrom = [&](VLDateTime anchor) {
            if (lag == 0)
                return validateFinishForDate(anchor, false);
            return elapsed ? finishForDate(anchor, 0) + lag : finishForDate(anchor, lag);
        };
        switch (link.type) {
        case VLLinkType::FinishToFinish:
            dates.finish = finishFrom(predecessor->m_finish);
            calculateStart(&dates);
            break;
        case VLLinkType::FinishToStart:
            dates.start = startFrom(predecessor->m_finish);
            break;
        case VLLinkType::StartToFinish:
            dates.finish = finishFrom(predecessor->m_start);
            calculateStart(&dates);
            break;
        case VLLinkType::StartToStart:
            dates.start = startFrom(predecessor->m_start);
            break;
        default:
            break;
        }
        if (best == nullDate || dates.start > best)
            best = dates.start;
    }

    // The start the task's constraint gives it on its own: the date of a
    // start constraint; for a finish constraint the start that finishes the
    // task on its date (the date taken as a start would put the whole task
    // past it).
    const auto constrainedStart = [this, &dates]() -> VLDateTime {
        if (!isDate(m_constraintDate))
            return nullDate;
        switch (m_constraintType) {
        case VLConstraintType::MustFinishOn:
        case VLConstraintType::FinishNoEarlierThan:
        case VLConstraintType::FinishNoLaterThan: {
            _VLDateData placed = dates;
            placed.finish = validateFinishForDate(m_constraintDate, true);
            calculateStart(&placed);
            return placed.start;
        }
        default:
            return m_constraintDate;
        }
    };

    const VLDateTime projectStart = project ? project->startDate() : m_start;
    VLDateTime base;
    if (best != nullDate)
        base = best;
    else if (isDate(dates.summaryConstraintDate) && dates.summaryConstraintDate < projectStart)
        base = startForDate(dates.summaryConstraintDate, 0);
    // A constraint that places the task before the project's start takes it
    // there.
    else if (const VLDateTime placed = constrainedStart(); isDate(placed) && placed < projectStart)
        base = startForDate(placed, 0);
    else
        base = startForDate(projectStart, 0);

    VLDateTime start = base + std::max<qint64>(m_levelingDelay, 0);
    if (isDate(dates.summaryConstraintDate) && dates.summaryConstraintDate > start)
        start = startForDate(dates.summaryConstraintDate, 0);

    getDates(&dates);
    // The finish for this start depends on nothing the moves below change:
    // the caller that takes the start over needs it once more.
    bool finishComputed = false;
    if (dates.start != start) {
        dates.start = start;
        calculateFinish(&dates);
        finishComputed = true;
    }
    const VLDateTime finishOfStart = dates.finish;

    // Where links win over constraints, a constraint still places the task
    // as long as it keeps to what its links allow: only one that would pull
    // the task earlier than its predecessors let it start gives way. A
    // manually scheduled task stays where it was entered whatever its links
    // say: its pin holds even where links win over constraints.
    const bool linksWin
        = !m_predecessorLinks.isEmpty() && project && !project->options().honorConstraints() && !m_manuallySheduled;
    const _VLDateData linked = dates;
    const VLDateTime cd = dates.constraintDate;
    if (isDate(cd)) {
        switch (static_cast<VLConstraintType>(dates.constraintType)) {
        case VLConstraintType::MustStartOn:
            if (dates.start != cd)
                dates.start = cd;
            break;
        case VLConstraintType::MustFinishOn:
            if (dates.finish != cd) {
                dates.finish = cd;
                calculateStart(&dates);
            }
            break;
        case VLConstraintType::StartNoEarlierThan:
            if (dates.start < cd)
                dates.start = validateStartForDate(cd, true);
            break;
        case VLConstraintType::StartNoLaterThan:
            if (dates.start > cd)
                dates.start = cd;
            break;
        case VLConstraintType::FinishNoEarlierThan:
            if (dates.finish < cd) {
                dates.finish = validateFinishForDate(cd, true);
                calculateStart(&dates);
            }
            break;
        case VLConstraintType::FinishNoLaterThan:
            if (dates.finish > cd) {
                dates.finish = cd;
                calculateStart(&dates);
            }
            break;
        default:
            break;
        }
    }

    const VLTask *parent = m_summaryTask;
    if (parent && parent->m_constraintType != VLConstraintType::AsSoonAsPossible && !m_ignoreSummaryConstraint) {
        const VLDateTime pcd = parent->m_constraintDate;
        if (parent->m_constraintType == VLConstraintType::FinishNoLaterThan && isDate(pcd) && dates.finish > pcd) {
            dates.finish = validateFinishForDate(pcd, false);
            calculateStart(&dates);
        } else if (parent->m_constraintType == VLConstraintType::StartNoEarlierThan && isDate(pcd)
            && dates.start < pcd) {
            dates.start = validateStartForDate(pcd, true);
        }
    }

    if (linksWin && dates.start < linked.start)
        dates = linked;

    m_ignoreSummaryConstraint = false;
    if (finish && finishComputed && dates.start == start)
        *finish = finishOfStart;
    return dates.start;
}

namespace {

// The finish that a start-to-finish link without lag fixes at its
// predecessor's start keeps that date where it is the task's finish: a
// Monday 08:00, not the end of the working time before it (Friday 17:00).
// The same working moment, but the date the link gives and shows.
VLDateTime finishAtLinkedStart(const VLTask &task, VLDateTime finish)
{
    LinkEndBuffer buffer;
    for (const VLSchedulingLinkEnd &link : linkEnds(task, LinkSide::Predecessors, buffer)) {
        const VLTask *predecessor = link.task;
        if (link.type != VLLinkType::StartToFinish || link.lagMinutes(predecessor) != 0)
            continue;
        const VLDateTime anchor = predecessor->start();
        if (isDate(anchor) && anchor != finish && task.isValidStartDate(anchor)
            && task.validateFinishForDate(anchor, false) == finish)
            return anchor;
    }
    return finish;
}

} // namespace

void VLTask::calculateEarlyestDates()
{
    if (isDate(m_actualStart)) {
        m_start = m_actualStart;
        m_earlyStart = m_start;
        m_earlyFinish = m_finish;
        m_earliestDatesValid = true;
        return;
    }
    // Only the outermost call of a cycle may clear the guard: clearing it in
    // the re-entered call would let the cycle be walked again.
    if (m_callCount != 0)
        return;
    const VLDateTime old = m_start;
    const VLDateTime oldFinish = m_finish;
    ++m_callCount;
    VLDateTime finishOfStart = nullDate;
    const VLDateTime start = calculateEarlyestStart(&finishOfStart);
    m_earliestDatesValid = true;
    if (start == old) {
        m_earlyStart = old;
        m_earlyFinish = oldFinish;
    } else {
        m_oldStart = m_start;
        m_start = start;
        m_earlyStart = start;
        m_lateStart = start;
        if (finishOfStart != nullDate)
            startDidChangeWithFinish(finishOfStart);
        else
            startDidChange();
    }
    if (m_duration > 0 && !durationEnumerated() && !m_summary && isDate(m_finish)) {
        const VLDateTime finish = finishAtLinkedStart(*this, m_finish);
        if (finish != m_finish)
            m_finish = m_earlyFinish = finish;
    }
    m_callCount = 0;
}

void VLTask::calculateALAPDates()
{
    if (isDate(m_actualStart) || m_callCount != 0)
        return;
    const VLDateTime old = m_start;
    ++m_callCount;
    const VLDateTime start = calculateLatestStart();
    if (isDate(start) && start != old) {
        m_oldStart = m_start;
        m_start = start;
        m_earlyStart = start;
        m_lateStart = start;
        startDidChange();
    }
    m_callCount = 0;
}

void VLTask::calculateDuration()
{
    _VLDateData dates;
    getDates(&dates);
    if (!m_summary && m_workAssignmentsCount > 0 && isDate(m_workAssignmentsFinish))
        dates.finish = m_workAssignmentsFinish;
    if (m_calcCalendar) {
        m_calcCalendar->calculateDuration(&dates);
    } else {
        dates.duration = isDate(dates.start) && isDate(dates.finish) && dates.finish > dates.start
            ? std::max<qint64>(dates.finish - dates.start - std::max<qint64>(dates.splitDuration, 0), 0)
            : 0;
    }
    m_duration = dates.duration;
}

namespace {

VLConstraintType pinType(bool summary)
{
    return summary ? VLConstraintType::StartNoEarlierThan : VLConstraintType::MustStartOn;
}

// Whether the constraint fields hold the pin of a manual task: a constraint
// of another kind set since is the task's own again.
bool holdsPin(const VLTask &task)
{
    return task.isManuallyScheduled() && task.editState().pinned && task.constraintType() == pinType(task.summary());
}

} // namespace

void VLTask::pinManualSchedule()
{
    if (!m_manuallySheduled)
        return;
    if (!holdsPin(*this)) {
        VLTaskEditState &state = mutableEditState();
        state.pinned = true;
        state.unpinnedConstraintType = m_constraintType;
        state.unpinnedConstraintDate = m_constraintDate;
    }
    m_constraintType = pinType(m_summary);
    m_constraintDate = m_start;
}

VLConstraintType VLTask::ownConstraintType() const
{
    return holdsPin(*this) ? editState().unpinnedConstraintType : m_constraintType;
}

VLDateTime VLTask::ownConstraintDate() const
{
    return holdsPin(*this) ? editState().unpinnedConstraintDate : m_constraintDate;
}

bool VLTask::_checkSummaryTasksOfTask(const VLTask *task)
{
    for (const VLTask *summary = task ? task->m_summaryTask : nullptr; summary; summary = summary->m_summaryTask) {
        if (!summary->m_predecessorLinks.isEmpty())
            return true;
    }
    return false;
}

void VLTask::validateStartDate()
{
    if (m_summary || m_outlineLevel > 1 || m_constraintType != VLConstraintType::AsSoonAsPossible || !m_project)
        return;
    if (m_start == m_project->startDate() || !m_predecessorLinks.isEmpty() || _checkSummaryTasksOfTask(this))
        return;
    m_constraintType = VLConstraintType::StartNoEarlierThan;
    m_constraintDate = m_start;
}

// ---------------------------------------------------------------------------
// Backward pass

namespace {

// The latest finish of the task that one successor link (of the task or of
// its summary, the link's predecessor) allows.
VLDateTime latestFinishFromLink(const VLTask &task, const VLSchedulingLinkEnd &link, const VLTask &predecessor,
    const VLTask &successor, _VLDateData dates)
{
    const qint64 lag = link.lagMinutes(&predecessor);
    const bool elapsed = lag != 0 && link.elapsedLag;
    const auto finishFrom = [&](VLDateTime date) {
        if (lag == 0)
            return task.validateFinishForDate(date, false);
        if (elapsed)
            return task.finishForDate(date, 0) - lag;
        return task.finishForDate(date, -lag);
    };
    const auto startFrom = [&](VLDateTime date) {
        if (lag == 0)
            return task.validateStartForDate(date, false);
        if (elapsed)
            return task.startForDate(date, 0) - lag;
        return task.startForDate(date, -lag);
    };
    switch (link.type) {
    case VLLinkType::FinishToFinish:
        return finishFrom(successor.lateFinish());
    case VLLinkType::FinishToStart:
        return finishFrom(successor.lateStart());
    case VLLinkType::StartToFinish:
        dates.start = startFrom(successor.lateFinish());
        task.calculateFinish(&dates);
        return dates.finish;
    case VLLinkType::StartToStart:
        dates.start = startFrom(successor.lateStart());
        task.calculateFinish(&dates);
        return dates.finish;
    default:
        return dates.finish;
    }
}

} // namespace

VLDateTime VLTask::calculateLatestStart()
{
    _VLDateData dates;
    getDates(&dates);
    const VLPlanServices *project = m_project;
    const VLDateTime projectFinish = project ? project->finishDate() : m_finish;

    // Own successors that have not started. A manually scheduled task takes
    // its late finish from the links that tie its finish (finish-to-start,
    // finish-to-finish); those from its start, which its entered dates hold,
    // leave it free.
    VLDateTime own = lastDate;
    LinkEndBuffer buffer;
    for (const VLSchedulingLinkEnd &link : linkEnds(*this, LinkSide::Successors, buffer)) {
        VLTask *successor = link.task;
        if (isDate(successor->m_actualStart) || successor->m_callCount != 0)
            continue;
        if (m_manuallySheduled && (link.type == VLLinkType::StartToStart || link.type == VLLinkType::StartToFinish))
            continue;
        if (!successor->m_latestDatesValid)
            successor->calculateLatestDates();
        getDates(&dates);
        own = std::min(own, latestFinishFromLink(*this, link, *this, *successor, dates));
    }

    // The parent summary's successors bound its children as well.
    VLDateTime parentBound = lastDate;
    if (VLTask *parent = m_summaryTask; parent && !parent->m_successorLinks.isEmpty()) {
        LinkEndBuffer parentBuffer;
        for (const VLSchedulingLinkEnd &link : linkEnds(*parent, LinkSide::Successors, parentBuffer)) {
            VLTask *successor = link.task;
            if (successor == this || isDate(successor->m_actualStart) || successor->m_callCount != 0)
                continue;
            if (!successor->m_latestDatesValid)
                successor->calculateLatestDates();
            if (!isDate(successor->m_lateStart))
                successor->m_lateStart = successor->m_start;
            if (!isDate(successor->m_lateFinish))
                successor->m_lateFinish = successor->m_finish;
            getDates(&dates);
            parentBound = std::min(parentBound, latestFinishFromLink(*this, link, *parent, *successor, dates));
        }
    }

    // Both bound the task: its own successors must not be overtaken because
    // the parent's successors leave more room. Neither may carry the task past
    // the project finish: start-to-start, start-to-finish and negative-lag
    // links can leave room beyond it, and a task finishing there would move
    // the project finish, which is what slack must never allow. A task that
    // nothing follows may finish as late as the project does.
    VLDateTime bound = std::min(own, parentBound);
    if (!isDate(bound) || (isDate(projectFinish) && bound > projectFinish))
        bound = finishForDate(projectFinish, 0);
    getDates(&dates);
    dates.finish = isDate(m_deadline) && m_deadline <= bound ? m_deadline : bound;
    calculateStart(&dates);

    if (isDate(dates.summaryConstraintDate) && dates.summaryConstraintDate > dates.start) {
        dates.start = startForDate(dates.summaryConstraintDate, 0);
        calculateFinish(&dates);
    }

    // Only the constraints that hold a task back from finishing later bound
    // its late dates, and each only ever makes them earlier: a successor or
    // deadline that asks for less room still wins, so a constraint that a
    // predecessor breaks leaves negative slack along the chain that drives
    // it. The no-earlier-than constraints shape the early dates alone; the
    // task may still slip to whatever its successors or the project finish
    // allow. A manual task's pin keeps it in place, not its late dates: they
    // follow the constraint it has of its own.
    const VLDateTime cd = ownConstraintDate();
    if (isDate(cd)) {
        switch (ownConstraintType()) {
        case VLConstraintType::MustStartOn:
        case VLConstraintType::StartNoLaterThan:
            if (dates.start > cd) {
                dates.start = cd;
                calculateFinish(&dates);
            }
            break;
        case VLConstraintType::MustFinishOn:
        case VLConstraintType::FinishNoLaterThan:
            if (dates.finish > cd) {
                dates.finish = cd;
                calculateStart(&dates);
            }
            break;
        default:
            break;
        }
    }
    return dates.start;
}

void VLTask::calculateLatestDates()
{
    const bool outermost = m_callCount == 0;
    if (outermost) {
        _VLDateData dates;
        getDates(&dates);
        ++m_callCount;
        dates.start = calculateLatestStart();
        calculateFinish(&dates);
        m_realLateStart = dates.start;
        m_realLateFinish = dates.finish;
    }
    if (!isDate(m_actualStart)) {
        m_lateStart = m_realLateStart;
        m_lateFinish = m_realLateFinish;
    } else {
        m_lateStart = m_start;
        m_lateFinish = m_finish;
    }
    m_latestDatesValid = true;
    if (outermost)
        m_callCount = 0;
    calculateSlacks();
    const qint64 perDay = m_project ? m_project->options().minutesPerDay() : 480;
    const qint64 limit = m_project ? m_project->options().criticalSlackLimit() * perDay : 0;
    // A manually scheduled task whose duration is only a guess and that no
    // link ties to other tasks is a placeholder pinned where it was typed
    // in, not a planned piece of the path: slack alone does not make it
    // critical. Linked, it is part of the path like any other task.
    const bool placeholder
        = m_manuallySheduled && estimated() && m_predecessorLinks.isEmpty() && m_successorLinks.isEmpty();
    m_critical = m_percentComplete <= 99 && m_totalSlack <= limit && !placeholder;
}

namespace {

// Working minutes from one date to another on the calendar, negative when the
// second lies before the first.
qint64 signedWorkingMinutes(VLCalendar *calendar, VLDateTime from, VLDateTime to)
{
    if (from == to)
        return 0;
    _VLDateData dates;
    initDateData(&dates);
    dates.start = std::min(from, to);
    dates.finish = std::max(from, to);
    qint64 minutes = dates.finish - dates.start;
    if (calendar) {
        calendar->calculateDuration(&dates);
        minutes = dates.duration;
    }
    return to < from ? -minutes : minutes;
}

} // namespace

void VLTask::calculateSlacks()
{
    m_startSlack = m_finishSlack = m_totalSlack = m_freeSlack = 0;
    // A finished task has no room left to move.
    if (m_isNull || m_percentComplete >= 100)
        return;
    // An elapsed task's slack is plain minutes, as its duration is.
    VLCalendar *calendar = durationEnumerated() ? nullptr : m_calcCalendar.get();
    if (isDate(m_earlyStart) && isDate(m_realLateStart))
        m_startSlack = signedWorkingMinutes(calendar, m_earlyStart, m_realLateStart);
    if (isDate(m_earlyFinish) && isDate(m_realLateFinish))
        m_finishSlack = signedWorkingMinutes(calendar, m_earlyFinish, m_realLateFinish);
    m_totalSlack = std::min(m_startSlack, m_finishSlack);

    const VLSchedulingLinkEnd *nearest = nullptr;
    const VLTask *nearestSuccessor = nullptr;
    LinkEndBuffer buffer;
    for (const VLSchedulingLinkEnd &link : linkEnds(*this, LinkSide::Successors, buffer)) {
        const VLTask *successor = link.task;
        if (isDate(successor->m_actualStart))
            continue;
        if (!nearestSuccessor || successor->m_start < nearestSuccessor->m_start) {
            nearest = &link;
            nearestSuccessor = successor;
        }
    }
    if (!nearest) {
        m_freeSlack = std::max<qint64>(m_totalSlack, 0);
        return;
    }
    const VLDateTime successorStart = nearestSuccessor->m_start;
    if (successorStart < m_finish) {
        m_freeSlack = 0;
        return;
    }
    const qint64 lag = nearest->lagMinutes(this);
    qint64 slack;
    if (lag != 0 && nearest->elapsedLag) {
        // An elapsed lag is plain minutes before the successor's start: the
        // room is the working time up to that moment, not the working time
        // less the lag's minutes.
        slack = signedWorkingMinutes(calendar, m_finish, successorStart - lag);
    } else {
        slack = signedWorkingMinutes(calendar, m_finish, successorStart) - lag;
    }
    // Room before the next task is no room where the task cannot slip at
    // all: a constraint or a later chain that bounds its late finish bounds
    // its free slack too.
    m_freeSlack = std::max<qint64>(std::min(slack, m_totalSlack), 0);
}

// ---------------------------------------------------------------------------
// The links as the passes read them

namespace {

thread_local const VLSchedulingLinks *currentLinks = nullptr;

// How many tasks lie between the steps in which the gathering asks for what
// it will read of a task: its lines, the storage of its lists, its links.
constexpr std::size_t LinkPrefetchDistance = 4;

// The duration formats that imports bring for lags given as a share of the
// predecessor's duration.
bool isPercentLagFormat(VLDurationFormat format)
{
    return format == VLDurationFormat::Percent || format == VLDurationFormat::ElapsedPercent
        || format == VLDurationFormat::EstimatedPercent || format == VLDurationFormat::EstimatedElapsedPercent;
}

} // namespace

VLSchedulingLinkEnd VLSchedulingLinkEnd::fromLink(const VLLink &link, VLTask *other)
{
    const VLDurationFormat format = link.lagFormat();
    VLSchedulingLinkEnd end;
    end.task = other;
    end.lag = link.lag();
    end.type = link.type();
    end.percentLag = isPercentLagFormat(format);
    end.elapsedLag = VLTask::lagIsElapsed(link);
    return end;
}

qint64 VLSchedulingLinkEnd::lagMinutes(const VLTask *predecessor) const
{
    if (!percentLag)
        return lag;
    // An imported percent lag holds the percentage itself; taken as minutes
    // it would shift the successor by a few minutes only.
    const qint64 base = predecessor ? predecessor->duration() : 0;
    return VLRoundHalfAway(double(lag) * double(base) / 100.0);
}

void VLSchedulingLinks::gather(const QList<std::shared_ptr<VLTask>> &tasks)
{
    m_tasks.clear();
    m_firstPredecessor.clear();
    m_predecessors.clear();
    m_successorEnds.clear();
    std::size_t linkCount = 0;
    for (const auto &task : tasks) {
        m_tasks.push_back(task.get());
        linkCount += task ? std::size_t(task->predecessorLinks().size()) : 0;
    }
    m_predecessors.reserve(linkCount);
    m_successorEnds.reserve(linkCount);

    // The predecessor links first, each link read once: a task's links were
    // mostly made with it and lie together. Each link is kept for the
    // successor lists with the indices of its tasks; one whose ends are not
    // both tasks of the list leaves those lists to be read link by link.
    bool derivable = true;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        m_firstPredecessor.push_back(std::uint32_t(m_predecessors.size()));
        // The task's lines first, then, once they are at hand, the storage
        // of its lists, then its links.
        if (i + 3 * LinkPrefetchDistance < m_tasks.size() && m_tasks[i + 3 * LinkPrefetchDistance])
            VLTaskSchedulingAccess::prefetch(m_tasks[i + 3 * LinkPrefetchDistance]);
        if (i + 2 * LinkPrefetchDistance < m_tasks.size() && m_tasks[i + 2 * LinkPrefetchDistance])
            VLTaskSchedulingAccess::prefetchLists(m_tasks[i + 2 * LinkPrefetchDistance]);
        if (i + LinkPrefetchDistance < m_tasks.size() && m_tasks[i + LinkPrefetchDistance]) {
            for (const auto &link : m_tasks[i + LinkPrefetchDistance]->predecessorLinks())
                __builtin_prefetch(link.get());
        }
        const VLTask *task = m_tasks[i];
        if (!task)
            continue;
        for (const auto &link : task->predecessorLinks()) {
            VLTask *predecessor = link ? link->predecessor() : nullptr;
            if (!predecessor)
                continue;
            const qsizetype from = indexOf(*predecessor);
            if (VLTask *successor = link->successor(); successor != task) {
                derivable = derivable && !successor;
            } else if (from < 0) {
                derivable = false;
            } else if (derivable) {
                m_successorEnds.push_back(
                    { link.get(), std::uint32_t(from), std::uint32_t(i), std::uint32_t(m_predecessors.size()) });
            }
            m_predecessors.push_back(VLSchedulingLinkEnd::fromLink(*link, predecessor));
        }
    }
    m_firstPredecessor.push_back(std::uint32_t(m_predecessors.size()));
    if (!derivable || !deriveSuccessors())
        gatherSuccessors();
}

bool VLSchedulingLinks::deriveSuccessors()
{
    // A task's successor list normally holds the links of the predecessor
    // lists that name it, in the order of their successors in the task list:
    // laid out so from the ends gathered, it is only compared with the list
    // link by link (without loading the links again).
    const std::size_t count = m_tasks.size();
    m_firstSuccessor.assign(count + 1, 0);
    for (const SuccessorEnd &end : m_successorEnds)
        ++m_firstSuccessor[std::size_t(end.predecessor) + 1];
    for (std::size_t i = 0; i < count; ++i)
        m_firstSuccessor[i + 1] += m_firstSuccessor[i];
    m_fill.assign(m_firstSuccessor.cbegin(), m_firstSuccessor.cend() - 1);
    m_successorLinks.resize(m_successorEnds.size());
    m_successors.resize(m_successorEnds.size());
    for (const SuccessorEnd &end : m_successorEnds) {
        const std::uint32_t slot = m_fill[std::size_t(end.predecessor)]++;
        m_successors[slot] = m_predecessors[end.place];
        m_successors[slot].task = m_tasks[end.successor];
        m_successorLinks[slot] = end.link;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t first = m_firstSuccessor[i];
        const std::uint32_t size = m_firstSuccessor[i + 1] - first;
        if (!m_tasks[i]) {
            if (size != 0)
                return false;
            continue;
        }
        const VLLinkList &list = m_tasks[i]->successorLinks();
        if (std::size_t(list.size()) != size)
            return false;
        for (std::uint32_t j = 0; j < size; ++j) {
            if (list[qsizetype(j)].get() != m_successorLinks[first + j])
                return false;
        }
    }
    return true;
}

void VLSchedulingLinks::gatherSuccessors()
{
    m_successors.clear();
    m_firstSuccessor.clear();
    for (const VLTask *task : m_tasks) {
        m_firstSuccessor.push_back(std::uint32_t(m_successors.size()));
        if (!task)
            continue;
        for (const auto &link : task->successorLinks()) {
            if (VLTask *successor = link ? link->successor() : nullptr)
                m_successors.push_back(VLSchedulingLinkEnd::fromLink(*link, successor));
        }
    }
    m_firstSuccessor.push_back(std::uint32_t(m_successors.size()));
}

qsizetype VLSchedulingLinks::indexOf(const VLTask &task) const
{
    // The scheduling order numbers the tasks by their places in the list.
    const qint64 id = task.taskId();
    if (id >= 0 && std::size_t(id) < m_tasks.size() && m_tasks[std::size_t(id)] == &task)
        return qsizetype(id);
    return -1;
}

bool VLSchedulingLinks::endsOf(const VLTask &task, const std::vector<std::uint32_t> &first,
    const std::vector<VLSchedulingLinkEnd> &ends, Ends *result) const
{
    const qsizetype index = indexOf(task);
    if (index < 0)
        return false;
    const std::uint32_t begin = first[std::size_t(index)];
    *result = Ends(ends.data() + begin, first[std::size_t(index) + 1] - begin);
    return true;
}

bool VLSchedulingLinks::predecessorsOf(const VLTask &task, Ends *ends) const
{
    return endsOf(task, m_firstPredecessor, m_predecessors, ends);
}

bool VLSchedulingLinks::successorsOf(const VLTask &task, Ends *ends) const
{
    return endsOf(task, m_firstSuccessor, m_successors, ends);
}

const VLSchedulingLinks *VLSchedulingLinks::current()
{
    return currentLinks;
}

VLSchedulingLinks::Scope::Scope(VLSchedulingLinks &links)
    : m_links(links)
    , m_outer(currentLinks)
    , m_wasInUse(links.m_inUse)
{
    currentLinks = &links;
    links.m_inUse = true;
}

VLSchedulingLinks::Scope::~Scope()
{
    currentLinks = m_outer;
    m_links.m_inUse = m_wasInUse;
}
