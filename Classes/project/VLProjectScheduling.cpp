// The recalculation of the schedule: the scheduling order of the tasks and the
// passes over it. The per-task computations are the task's own; this file fixes
// the order in which they run and what the project computes between them.
#include "VLProject.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLAssignment.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUserInteraction.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <QHash>
#include <vector>

namespace {

bool isDate(VLDateTime date)
{
    return date != nullDate && date != lastDate;
}

QString localizableString(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}

// The placement above leaves a task where it was first needed; a task
// placed early as someone's predecessor can then stand before a summary
// whose children it must follow, or a summary's predecessor after some of
// the summary's children, and one pass would read dates the previous pass
// left. This keeps the order where it already holds and moves only what
// must move: every task after its predecessors (a summary's predecessors
// before all tasks below the summary) and before its summary. Each task has
// an entry point (before everything below it) and an exit point (itself,
// after everything below it); the order is the exits in a topological order
// of these points, ties broken by the first order. Tasks on a cycle of
// links keep their first order.
void completeSchedulingOrder(QList<VLTask *> &order)
{
    const qsizetype count = order.size();
    if (count < 2)
        return;
    QHash<const VLTask *, qsizetype> rank;
    rank.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        rank.insert(order.at(i), i);
    // Point 2i is the entry of order[i], 2i + 1 its exit. The edges are
    // gathered first and then laid out by their source point in one array:
    // a list of its own for each of the many points costs an allocation each.
    const qsizetype points = 2 * count;
    std::vector<std::pair<qsizetype, qsizetype>> edges;
    edges.reserve(std::size_t(3 * count));
    for (qsizetype i = 0; i < count; ++i) {
        const VLTask *task = order.at(i);
        edges.emplace_back(2 * i, 2 * i + 1);
        if (const VLTask *summary = task->summaryTask()) {
            const qsizetype s = rank.value(summary, -1);
            if (s >= 0) {
                edges.emplace_back(2 * s, 2 * i);
                edges.emplace_back(2 * i + 1, 2 * s + 1);
            }
        }
        for (const auto &link : task->predecessorLinks()) {
            const qsizetype p = link ? rank.value(link->predecessor(), -1) : -1;
            if (p >= 0 && p != i)
                edges.emplace_back(2 * p + 1, 2 * i);
        }
    }
    std::vector<qsizetype> firstEdge(std::size_t(points) + 1, 0);
    std::vector<qsizetype> incoming(std::size_t(points), 0);
    for (const auto &[from, to] : edges) {
        ++firstEdge[std::size_t(from) + 1];
        ++incoming[std::size_t(to)];
    }
    for (qsizetype point = 0; point < points; ++point)
        firstEdge[std::size_t(point) + 1] += firstEdge[std::size_t(point)];
    std::vector<qsizetype> next(edges.size());
    {
        std::vector<qsizetype> fill(firstEdge.cbegin(), firstEdge.cend() - 1);
        for (const auto &[from, to] : edges)
            next[std::size_t(fill[std::size_t(from)]++)] = to;
    }

    // The lowest ready point goes next; a point leaves the waiting ones when
    // it becomes ready or a cycle releases it, so the lowest waiting point is
    // found by a cursor that only moves up.
    std::priority_queue<qsizetype, std::vector<qsizetype>, std::greater<qsizetype>> ready;
    std::vector<bool> isWaiting(std::size_t(points), false);
    qsizetype waiting = 0;
    for (qsizetype point = 0; point < points; ++point) {
        if (incoming[std::size_t(point)] == 0) {
            ready.push(point);
        } else {
            isWaiting[std::size_t(point)] = true;
            ++waiting;
        }
    }
    qsizetype lowestWaiting = 0;
    QList<VLTask *> result;
    result.reserve(count);
    while (!ready.empty() || waiting > 0) {
        qsizetype point;
        if (!ready.empty()) {
            point = ready.top();
            ready.pop();
        } else {
            // A cycle: release the earliest point still waiting.
            while (!isWaiting[std::size_t(lowestWaiting)])
                ++lowestWaiting;
            point = lowestWaiting;
            isWaiting[std::size_t(point)] = false;
            --waiting;
        }
        if (point % 2 == 1)
            result.append(order.at(point / 2));
        for (qsizetype e = firstEdge[std::size_t(point)]; e < firstEdge[std::size_t(point) + 1]; ++e) {
            const qsizetype to = next[std::size_t(e)];
            if (--incoming[std::size_t(to)] == 0 && isWaiting[std::size_t(to)]) {
                isWaiting[std::size_t(to)] = false;
                --waiting;
                ready.push(to);
            }
        }
    }
    order = result;
}

} // namespace

// ---------------------------------------------------------------------------
// Scheduling order

// The order is built by inserting tasks directly before other tasks. A doubly
// linked list through the tasks' own next/prior fields keeps each insertion
// O(1); positions are compared only where a predecessor is pulled before its
// summary task, by walking outwards from the insertion point.
void VLProject::rebuildSortedTaskList()
{
    m_sortedTasks.clear();
    for (const auto &task : std::as_const(m_tasks)) {
        task->resetVisited();
    }
    m_needsRebuild = false;
    m_needsRecalc = true;
    if (m_tasks.isEmpty())
        return;

    VLTask *projectSummary = m_tasks.first().get();
    VLTask *head = projectSummary;
    projectSummary->m_visited = true;

    const auto insertBefore = [&head](VLTask *task, VLTask *anchor) {
        task->m_nextTask = anchor;
        task->m_priorTask = anchor->m_priorTask;
        if (anchor->m_priorTask)
            anchor->m_priorTask->m_nextTask = task;
        else
            head = task;
        anchor->m_priorTask = task;
    };
    // Whether `task` (placed) stands before `anchor`: walk both ways at once
    // so that the cost follows the distance between them.
    const auto isBefore = [](const VLTask *task, const VLTask *anchor) {
        const VLTask *back = anchor->m_priorTask;
        const VLTask *ahead = anchor;
        while (back || ahead) {
            if (back == task)
                return true;
            if (ahead == task)
                return false;
            if (back)
                back = back->m_priorTask;
            if (ahead)
                ahead = ahead->m_nextTask;
        }
        return false;
    };
    const auto isPlaced = [projectSummary](const VLTask *task) { return task == projectSummary || task->m_visited; };

    // Places the not yet placed predecessors of a task before it. Each frame
    // inserts at a fixed position of the list; every insertion at or before
    // that position moves the task found there one step back, which is why a
    // frame that resumes walks back over what deeper frames inserted.
    struct Frame {
        VLTask *task;
        qsizetype link;
        VLTask *anchor;
        qint64 insertionsSeen;
    };
    qint64 insertions = 0;
    std::vector<Frame> stack;
    const auto traverse = [&](VLTask *task, VLTask *anchor) {
        stack.push_back({ task, 0, anchor, insertions });
        while (!stack.empty()) {
            Frame &frame = stack.back();
            const VLLinkList &links = frame.task->predecessorLinks();
            if (frame.link >= links.size()) {
                stack.pop_back();
                continue;
            }
            VLTask *predecessor = links.at(frame.link++)->predecessor();
            if (!predecessor || isPlaced(predecessor))
                continue;
            for (; frame.insertionsSeen < insertions; ++frame.insertionsSeen)
                frame.anchor = frame.anchor->m_priorTask;
            VLTask *summary = predecessor->summaryTask();
            if (summary && isPlaced(summary) && isBefore(summary, frame.anchor))
                frame.anchor = summary;
            insertBefore(predecessor, frame.anchor);
            ++insertions;
            frame.anchor = predecessor;
            frame.insertionsSeen = insertions;
            predecessor->m_visited = true;
            if (!predecessor->predecessorLinks().isEmpty())
                stack.push_back({ predecessor, 0, predecessor, insertions });
        }
    };

    for (qsizetype i = 1; i < m_tasks.size(); ++i) {
        VLTask *task = m_tasks.at(i).get();
        task->m_ID = i;
        if (task->m_visited)
            continue;
        if (!task->summaryTask()) {
            VLTask *summary = summaryForTaskAtIndex(i);
            (summary ? summary : projectSummary)->addChildTask(m_tasks.at(i));
        }
        VLTask *summary = task->summaryTask();
        VLTask *anchor = summary && isPlaced(summary) ? summary : head;
        insertBefore(task, anchor);
        task->m_visited = true;
        for (const auto &link : task->predecessorLinks()) {
            VLTask *predecessor = link->predecessor();
            if (predecessor && !isPlaced(predecessor)) {
                traverse(task, task);
                break;
            }
        }
    }

    m_sortedTasks.reserve(m_tasks.size());
    for (VLTask *task = head; task; task = task->m_nextTask)
        m_sortedTasks.append(task);
    completeSchedulingOrder(m_sortedTasks);
    for (const auto &task : std::as_const(m_tasks)) {
        task->m_nextTask = task->m_priorTask = nullptr;
        task->m_visited = false;
    }
    for (const auto &task : std::as_const(m_tasks))
        task->sortAllArrays();
}

// ---------------------------------------------------------------------------
// Recalculation

void VLProject::recalcProjectWithRootTask(VLTask *rootTask, bool force)
{
    m_needsRecalc = m_needsRecalc || force;
    if (!m_needsRecalc && !m_needsRebuild)
        return;
    const bool hasWindow = m_document != nullptr;
    if (hasWindow)
        VLUserInteraction::current()->showStatusText(localizableString("Calculating"), VLUserInteraction::StatusWorking);

    m_errors.clear();
    m_warnings.clear();
    m_alapTasks.clear();
    if (m_needsRebuild || m_sortedTasks.size() != m_tasks.size())
        rebuildSortedTaskList();

    VLTask *projectSummary = projectTask();
    if (!projectSummary) {
        m_needsRecalc = false;
        return;
    }
    const VLDateTime oldStart = m_effectiveStartDate;
    const VLDateTime oldFinish = m_effectiveFinishDate;

    if (m_tasks.size() <= 1) {
        VLTask *p = projectSummary;
        m_finishDate = m_startDate;
        p->m_start = p->m_finish = m_startDate;
        p->m_actualStart = p->m_actualFinish = nullDate;
        p->m_earlyStart = p->m_lateStart = p->m_completeThrough = p->m_resume = m_startDate;
        p->m_earlyFinish = p->m_lateFinish = m_startDate;
        p->m_realLateStart = p->m_realLateFinish = m_startDate;
        p->calculateDuration();
        p->initUsageDetailValues();
        p->m_summaryDuration = p->m_summaryActualDuration = 0;
        p->m_summaryWork = p->m_actualDuration = 0;
        p->m_work = p->m_actualWork = p->m_overtimeWork = p->m_actualOvertimeWork = 0;
        p->m_cost = p->m_actualCost = p->m_overtimeCost = p->m_actualOvertimeCost = 0.0;
        p->calculateFixedCosts();
        p->rebuildSections();
        m_needsRecalc = false;
        m_effectiveStartDate = p->m_start;
        m_effectiveFinishDate = p->m_finish;
        if (m_effectiveStartDate != oldStart || m_effectiveFinishDate != oldFinish)
            updateTimelineRangeAndNotifiy(true);
    } else {
        if (!rootTask)
            rootTask = m_sortedTasks.value(0);
        for (const auto &task : std::as_const(m_tasks))
            task->resetVisited();
        m_effectiveStartDate = lastDate;
        m_effectiveFinishDate = nullDate;
        if (m_scheduleFromStart)
            recalcFromStartWithRootTask(rootTask);
        else
            recalcFromFinishWithRootTask(rootTask);
        // A summary's bar is derived from the dates the passes just rolled
        // up; left alone it would show wherever the summary stood before.
        for (const auto &task : std::as_const(m_tasks)) {
            if (task->summary())
                task->rebuildSections();
        }
        m_effectiveStartDate = std::min(m_effectiveStartDate, projectSummary->m_start);
        m_effectiveFinishDate = std::max(m_effectiveFinishDate, projectSummary->m_finish);
        // The timeline also shows where the plan was meant to run.
        if (projectSummary->baseStart() != nullDate)
            m_effectiveStartDate = std::min(m_effectiveStartDate, projectSummary->baseStart());
        if (projectSummary->baseFinish() != nullDate)
            m_effectiveFinishDate = std::max(m_effectiveFinishDate, projectSummary->baseFinish());
        projectSummary->calculateProgress();
        projectSummary->calculateFixedCosts();
        projectSummary->calculateEVValues();
        // The views take the new range silently first; the current view is
        // told once everything that draws over the range is computed.
        const bool rangeChanged = m_effectiveStartDate != oldStart || m_effectiveFinishDate != oldFinish;
        if (rangeChanged) {
            updateTimelineRangeAndNotifiy(false);
            updateTimelineRangeAndNotifiy(true);
        }
        m_needsRecalc = false;
        for (const auto &task : std::as_const(m_tasks))
            task->updateProjectState();
        for (const auto &resource : std::as_const(m_resources))
            resource->updateProjectState();
        for (const auto &assignment : std::as_const(m_assignments))
            assignment->updateProjectState();
    }
    m_finishChanged = m_effectiveStartDate != oldStart || m_effectiveFinishDate != oldFinish;

    const QString done = localizableString("CalculatingDone");
    if (hasWindow)
        VLUserInteraction::current()->showStatusText(done, VLUserInteraction::StatusDone);
    else
        m_lastWarningMessage = done;
}

void VLProject::recalcFromStartWithRootTask(VLTask *rootTask)
{
    m_finishDate = nullDate;
    doForwardPassWithTask(rootTask);
    if (!m_alapTasks.isEmpty()) {
        for (const auto &task : std::as_const(m_tasks))
            task->resetVisited();
        doForwardPassWithTask(rootTask);
    }
    doBackwardPassUntilTask(rootTask);
    doSummaryPass();
    doResourcesPass();
}

void VLProject::recalcFromFinishWithRootTask(VLTask *)
{
    m_startDate = nullDate;
}

void VLProject::doForwardPassWithTask(VLTask *rootTask)
{
    _VLDateData dates;
    initDateData(&dates);
    VLTask *projectSummary = projectTask();
    const auto reset = [](VLTask *summary) {
        summary->m_start = summary->m_earlyStart = summary->m_lateStart = summary->m_realLateStart = lastDate;
        summary->m_finish = summary->m_earlyFinish = summary->m_lateFinish = summary->m_realLateFinish = nullDate;
        summary->m_completeThrough = summary->m_resume = nullDate;
        summary->m_summaryDuration = summary->m_summaryActualDuration = 0;
        summary->m_summaryWork = summary->m_actualDuration = 0;
        summary->m_work = summary->m_actualWork = summary->m_overtimeWork = summary->m_actualOvertimeWork = 0;
        summary->m_cost = summary->m_actualCost = summary->m_overtimeCost = summary->m_actualOvertimeCost = 0.0;
        summary->m_estimated = false;
        summary->m_visited = true;
    };
    reset(projectSummary);

    qsizetype first = m_sortedTasks.indexOf(rootTask);
    if (first < 0)
        first = 0;
    m_alapTasks.clear();
    VLTask *current = projectSummary;

    for (qsizetype i = first; i < m_sortedTasks.size(); ++i) {
        VLTask *task = m_sortedTasks.at(i);
        task->m_overAllocated = false;
        if (task == projectSummary)
            continue;

        VLTask *summary = task->summaryTask();
        if (summary && summary != current) {
            if (current)
                current->m_earliestDatesValid = true;
            current = summary;
            if (!summary->m_visited) {
                if (!summary->predecessorLinks().isEmpty() || checkSummaryTask(summary, &dates)) {
                    const VLDateTime earliest = summary->calculateEarlyestStart();
                    summary->m_duration = 0;
                    for (const auto &child : summary->childTasks())
                        child->setSummaryConstraintDate(earliest);
                } else {
                    // Neither the summary nor any summary above it has a
                    // predecessor (any more): nothing holds the children back.
                    summary->setSummaryConstraintDate(nullDate);
                    for (const auto &child : summary->childTasks())
                        child->setSummaryConstraintDate(nullDate);
                }
                summary->m_oldStart = summary->m_start;
                summary->m_oldFinish = summary->m_finish;
                summary->m_oldActualDuration = summary->m_actualDuration;
                reset(summary);
                summary->m_duration = 0;
            }
        }

        if (task->summary()) {
            if (task->m_completeThrough == nullDate)
                task->m_completeThrough = task->m_start;
            if (task->m_resume == nullDate)
                task->m_resume = task->m_start;
            task->calculateDuration();
            if (task->m_timephasedData && isDate(task->m_start))
                task->m_timephasedData->removeAllItems();
            task->calculateProgress();
            // A summary's duration is estimated while one of its unfinished
            // tasks' is, so undoing a child's edit gives it its mark back.
            task->setEstimated(task->m_estimated);
            if (task->m_earlyStart == lastDate)
                task->m_earlyStart = task->m_start;
            if (task->m_earlyFinish == nullDate)
                task->m_earlyFinish = task->m_finish;
            task->calculateFixedCosts();
            task->m_earliestDatesValid = true;
        } else if (task->m_constraintType == VLConstraintType::AsLateAsPossible && m_finishDate != nullDate) {
            if (!task->m_earliestDatesValid)
                task->calculateEarlyestDates();
            task->calculateALAPDates();
        } else {
            // A task its successors computed on demand keeps those dates:
            // computing it again would let a cycle of links move it twice.
            if (!task->m_earliestDatesValid)
                task->calculateEarlyestDates();
            if (task->m_constraintType == VLConstraintType::AsLateAsPossible)
                m_alapTasks.append(i);
        }

        if (task->m_isNull || !summary)
            continue;
        task->getDates(&dates);
        if (dates.start < lastDate && dates.start < summary->m_start)
            summary->m_start = dates.start;
        if (dates.finish > nullDate && dates.finish > summary->m_finish)
            summary->m_finish = dates.finish;
        if (dates.earlyStart < lastDate && dates.earlyStart < summary->m_earlyStart)
            summary->m_earlyStart = dates.earlyStart;
        if (dates.earlyFinish > nullDate && dates.earlyFinish > summary->m_earlyFinish)
            summary->m_earlyFinish = dates.earlyFinish;
        if (task->summary()) {
            summary->m_summaryDuration += task->m_summaryDuration;
            summary->m_summaryWork += task->m_summaryWork;
            summary->m_summaryActualDuration += task->m_summaryActualDuration;
        } else {
            summary->m_summaryDuration += double(task->m_duration);
            summary->m_summaryWork += task->m_work;
            summary->m_summaryActualDuration += double(task->m_percentComplete) / 100.0 * double(task->m_duration);
        }
        summary->m_work += task->m_work;
        summary->m_actualWork += task->m_actualWork;
        summary->m_overtimeWork += task->m_overtimeWork;
        summary->m_actualOvertimeWork += task->m_actualOvertimeWork;
        summary->m_cost += task->m_cost;
        summary->m_actualCost += task->m_actualCost;
        summary->m_overtimeCost += task->m_overtimeCost;
        summary->m_actualOvertimeCost += task->m_actualOvertimeCost;
        if (!summary->m_estimated && task->estimated())
            summary->m_estimated = true;
    }

    VLTask *p = projectSummary;
    if (p->m_start == lastDate)
        p->m_start = m_startDate;
    if (p->m_finish == nullDate) {
        _VLDateData finish;
        initDateData(&finish);
        finish.start = p->m_start;
        finish.duration = m_minutesPerDay;
        if (m_projectCalendar)
            m_projectCalendar->calculateFinish(&finish);
        else
            finish.finish = p->m_start + m_minutesPerDay;
        p->m_finish = finish.finish;
    }
    if (p->m_completeThrough == nullDate)
        p->m_completeThrough = p->m_start;
    if (p->m_resume == nullDate)
        p->m_resume = p->m_start;
    p->calculateDuration();
    if (p->m_timephasedData)
        p->m_timephasedData->removeAllItems();
    p->calculateProgress();
    p->setEstimated(p->m_estimated);
    p->m_earlyStart = p->m_lateStart = p->m_realLateStart = p->m_start;
    p->m_earlyFinish = p->m_lateFinish = p->m_realLateFinish = p->m_finish;
    m_finishDate = p->m_finish;
}

bool VLProject::checkSummaryTask(VLTask *task, _VLDateData *dates)
{
    for (VLTask *summary = task ? task->summaryTask() : nullptr; summary; summary = summary->summaryTask()) {
        if (summary->predecessorLinks().isEmpty())
            continue;
        const VLDateTime earliest = summary->calculateEarlyestStart();
        if (dates)
            dates->summaryConstraintDate = earliest;
        task->setSummaryConstraintDate(earliest);
        return true;
    }
    return false;
}

void VLProject::doBackwardPassUntilTask(VLTask *)
{
    const qint64 limit = m_minutesPerDay * m_criticalSlackLimit;
    VLTask *projectSummary = projectTask();
    QList<VLTask *> summaries;
    for (qsizetype i = m_sortedTasks.size() - 1; i >= 0; --i) {
        VLTask *task = m_sortedTasks.at(i);
        if (task == projectSummary)
            continue;
        if (task->summary()) {
            summaries.append(task);
        } else {
            task->calculateLatestDates();
            updateLateDatesOfSummaryOfTask(task);
        }
        m_effectiveStartDate = std::min(m_effectiveStartDate, task->m_start);
        m_effectiveFinishDate = std::max(m_effectiveFinishDate, task->m_finish);
        if (isDate(task->m_deadline))
            m_effectiveFinishDate = std::max(m_effectiveFinishDate, task->m_deadline);
    }
    std::sort(summaries.begin(), summaries.end(),
        [](const VLTask *a, const VLTask *b) { return a->compareTaskId(*b) < 0; });
    for (qsizetype i = summaries.size() - 1; i >= 0; --i) {
        VLTask *summary = summaries.at(i);
        summary->calculateSlacks();
        summary->m_critical = summary->m_totalSlack <= limit;
    }
}

void VLProject::updateLateDatesOfSummaryOfTask(VLTask *task)
{
    for (VLTask *summary = task ? task->summaryTask() : nullptr; summary;
         task = summary, summary = summary->summaryTask()) {
        task->m_latestDatesValid = true;
        bool changed = false;
        if (isDate(task->m_lateStart) && task->m_lateStart < summary->m_lateStart) {
            summary->m_lateStart = task->m_lateStart;
            changed = true;
        }
        if (isDate(task->m_lateFinish) && task->m_lateFinish > summary->m_lateFinish) {
            summary->m_lateFinish = task->m_lateFinish;
            changed = true;
        }
        if (!changed)
            return;
    }
}

void VLProject::doSummaryPass()
{
    const qint64 limit = m_minutesPerDay * m_criticalSlackLimit;
    VLTask *projectSummary = projectTask();
    projectSummary->initUsageDetailValues();
    for (VLTask *task : std::as_const(m_sortedTasks)) {
        if (task == projectSummary)
            continue;
        if (task->m_start == lastDate)
            task->m_start = task->m_finish = m_startDate;
        if (task->summary()) {
            task->calculateSlacks();
            task->m_critical = task->m_totalSlack <= limit;
            task->initUsageDetailValues();
        }
        VLTask *summary = task->summaryTask();
        if (!summary)
            continue;
        if (isDate(task->m_lateStart) && task->m_lateStart < summary->m_lateStart)
            summary->m_lateStart = task->m_lateStart;
        if (isDate(task->m_realLateStart) && task->m_realLateStart < summary->m_realLateStart)
            summary->m_realLateStart = task->m_realLateStart;
        if (isDate(task->m_lateFinish) && task->m_lateFinish > summary->m_lateFinish)
            summary->m_lateFinish = task->m_lateFinish;
        if (isDate(task->m_realLateFinish) && task->m_realLateFinish > summary->m_realLateFinish)
            summary->m_realLateFinish = task->m_realLateFinish;
    }
}

void VLProject::doResourcesPass()
{
    for (const auto &resource : std::as_const(m_resources)) {
        resource->clearProgressValues();
        resource->clearUsageDetailValues();
        // Earned value is summed afresh from the assignments after the passes;
        // a resource that lost its assignments must not keep the old figures.
        resource->calculateEVValues();
        if (resource->assignments().isEmpty()) {
            // Nor the span of its distribution: the dates are cleared with it.
            resource->initUsageDetailValues();
            continue;
        }
        // Dates and sums follow the assignments in start order.
        resource->sortAssignments();
        resource->calculateCostsAndWorkValues();
        resource->initUsageDetailValues();
    }
}
