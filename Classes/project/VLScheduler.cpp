#include "VLScheduler.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLSchedulingLinks.h"
#include "VLTask.h"
#include "VLTaskSchedulingAccess.h"
#include "VLTimephasedData.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <QHash>
#include <vector>

namespace {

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
void completeSchedulingOrder(QList<VLTask *> &order, const QList<std::shared_ptr<VLTask>> &tasks)
{
    const qsizetype count = order.size();
    if (count < 2)
        return;
    // The rank of a task in the first order. The order normally holds the
    // project's tasks, each once, whose IDs are their places in the
    // project's list: the rank is then read through the ID (one look at the
    // task instead of a table of pointers). An order holding anything else
    // falls back to the table.
    const auto indexInTasks = [&tasks](const VLTask *task) -> qsizetype {
        const qint64 id = task->taskId();
        if (id >= 0 && id < tasks.size() && tasks.at(id).get() == task)
            return qsizetype(id);
        return !tasks.isEmpty() && tasks.first().get() == task ? 0 : -1;
    };
    std::vector<qsizetype> rankByIndex(std::size_t(tasks.size()), -1);
    bool byIndex = true;
    for (qsizetype i = 0; i < count && byIndex; ++i) {
        const qsizetype index = indexInTasks(order.at(i));
        if (index < 0 || rankByIndex[std::size_t(index)] >= 0)
            byIndex = false;
        else
            rankByIndex[std::size_t(index)] = i;
    }
    QHash<const VLTask *, qsizetype> rankTable;
    if (!byIndex) {
        rankTable.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            rankTable.insert(order.at(i), i);
    }
    const auto rankOf = [&](const VLTask *task) -> qsizetype {
        if (!task)
            return -1;
        if (!byIndex)
            return rankTable.value(task, -1);
        const qsizetype index = indexInTasks(task);
        return index < 0 ? -1 : rankByIndex[std::size_t(index)];
    };
    // Point 2i is the entry of order[i], 2i + 1 its exit. The edges are
    // gathered first and then laid out by their source point in one array:
    // a list of its own for each of the many points costs an allocation each.
    // The edges are counted before they are gathered, so that the array is
    // made once at its size (points fit 32 bits: half the memory to touch).
    using Point = std::uint32_t;
    const qsizetype points = 2 * count;
    std::size_t edgeCount = 0;
    for (const VLTask *task : std::as_const(order))
        edgeCount += 3 + std::size_t(task->predecessorLinks().size());
    std::vector<std::pair<Point, Point>> edges;
    edges.reserve(edgeCount);
    for (qsizetype i = 0; i < count; ++i) {
        const VLTask *task = order.at(i);
        edges.emplace_back(Point(2 * i), Point(2 * i + 1));
        if (const VLTask *summary = task->summaryTask()) {
            const qsizetype s = rankOf(summary);
            if (s >= 0) {
                edges.emplace_back(Point(2 * s), Point(2 * i));
                edges.emplace_back(Point(2 * i + 1), Point(2 * s + 1));
            }
        }
        for (const auto &link : task->predecessorLinks()) {
            const qsizetype p = link ? rankOf(link->predecessor()) : -1;
            if (p >= 0 && p != i)
                edges.emplace_back(Point(2 * p + 1), Point(2 * i));
        }
    }
    std::vector<Point> firstEdge(std::size_t(points) + 1, 0);
    std::vector<Point> incoming(std::size_t(points), 0);
    for (const auto &[from, to] : edges) {
        ++firstEdge[std::size_t(from) + 1];
        ++incoming[std::size_t(to)];
    }
    for (qsizetype point = 0; point < points; ++point)
        firstEdge[std::size_t(point) + 1] += firstEdge[std::size_t(point)];
    std::vector<Point> next(edges.size());
    {
        std::vector<Point> fill(firstEdge.cbegin(), firstEdge.cend() - 1);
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
        for (Point e = firstEdge[std::size_t(point)]; e < firstEdge[std::size_t(point) + 1]; ++e) {
            const qsizetype to = qsizetype(next[std::size_t(e)]);
            if (--incoming[std::size_t(to)] == 0 && isWaiting[std::size_t(to)]) {
                isWaiting[std::size_t(to)] = false;
                --waiting;
                ready.push(to);
            }
        }
    }
    order = result;
}

// How many tasks ahead the passes ask for the lines of the task they will
// reach: enough to cover a load from memory while the tasks between are
// computed.
constexpr qsizetype PrefetchDistance = 6;

// A summary lies on the critical path while it has work left and no more
// total slack than the limit allows; a finished one is off it.
bool isOnCriticalPath(const VLTask &summary, qint64 limit)
{
    return summary.percentComplete() <= 99 && summary.totalSlack() <= limit;
}

} // namespace

using Access = VLTaskSchedulingAccess;

VLScheduler::VLScheduler(VLProject &project)
    : m_project(project)
    , m_links(std::make_unique<VLSchedulingLinks>())
{
}

VLScheduler::~VLScheduler() = default;

void VLScheduler::clear()
{
    m_sortedTasks.clear();
    m_sortedTasks.reserve(500);
    m_alapTasks.clear();
}

// ---------------------------------------------------------------------------
// Scheduling order

// The order is built by inserting tasks directly before other tasks. A doubly
// linked list through the tasks' own next/prior fields keeps each insertion
// O(1); positions are compared only where a predecessor is pulled before its
// summary task, by walking outwards from the insertion point.
void VLScheduler::rebuildSortedTaskList()
{
    const QList<std::shared_ptr<VLTask>> &tasks = m_project.tasks();
    m_sortedTasks.clear();
    for (const auto &task : tasks) {
        task->resetVisited();
    }
    m_project.modes().setNeedsRebuild(false);
    m_project.modes().setNeedsRecalc(true);
    if (tasks.isEmpty())
        return;

    VLTask *projectSummary = tasks.first().get();
    VLTask *head = projectSummary;
    Access::visited(projectSummary) = true;

    const auto insertBefore = [&head](VLTask *task, VLTask *anchor) {
        Access::nextTask(task) = anchor;
        Access::priorTask(task) = Access::priorTask(anchor);
        if (Access::priorTask(anchor))
            Access::nextTask(Access::priorTask(anchor)) = task;
        else
            head = task;
        Access::priorTask(anchor) = task;
    };
    // Whether `task` (placed) stands before `anchor`: walk both ways at once
    // so that the cost follows the distance between them.
    const auto isBefore = [](VLTask *task, VLTask *anchor) {
        VLTask *back = Access::priorTask(anchor);
        VLTask *ahead = anchor;
        while (back || ahead) {
            if (back == task)
                return true;
            if (ahead == task)
                return false;
            if (back)
                back = Access::priorTask(back);
            if (ahead)
                ahead = Access::nextTask(ahead);
        }
        return false;
    };
    const auto isPlaced = [projectSummary](VLTask *task) { return task == projectSummary || Access::visited(task); };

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
                frame.anchor = Access::priorTask(frame.anchor);
            VLTask *summary = predecessor->summaryTask();
            if (summary && isPlaced(summary) && isBefore(summary, frame.anchor))
                frame.anchor = summary;
            insertBefore(predecessor, frame.anchor);
            ++insertions;
            frame.anchor = predecessor;
            frame.insertionsSeen = insertions;
            Access::visited(predecessor) = true;
            if (!predecessor->predecessorLinks().isEmpty())
                stack.push_back({ predecessor, 0, predecessor, insertions });
        }
    };

    for (qsizetype i = 1; i < tasks.size(); ++i) {
        VLTask *task = tasks.at(i).get();
        task->setTaskId(i);
        if (Access::visited(task))
            continue;
        if (!task->summaryTask()) {
            VLTask *summary = m_project.outline().summaryForTaskAtIndex(i);
            (summary ? summary : projectSummary)->addChildTask(tasks.at(i));
        }
        VLTask *summary = task->summaryTask();
        VLTask *anchor = summary && isPlaced(summary) ? summary : head;
        insertBefore(task, anchor);
        Access::visited(task) = true;
        for (const auto &link : task->predecessorLinks()) {
            VLTask *predecessor = link->predecessor();
            if (predecessor && !isPlaced(predecessor)) {
                traverse(task, task);
                break;
            }
        }
    }

    m_sortedTasks.reserve(tasks.size());
    for (VLTask *task = head; task; task = Access::nextTask(task))
        m_sortedTasks.append(task);
    completeSchedulingOrder(m_sortedTasks, tasks);
    for (const auto &task : tasks) {
        Access::nextTask(task.get()) = Access::priorTask(task.get()) = nullptr;
        Access::visited(task.get()) = false;
    }
    for (const auto &task : tasks)
        task->sortAllArrays();
}

// ---------------------------------------------------------------------------
// Recalculation

void VLScheduler::scheduleProjectSummaryAlone()
{
    VLTask *p = m_project.projectTask();
    const VLDateTime start = m_project.startDate();
    m_project.setFinishDateValue(start);
    Access::start(p) = Access::finish(p) = start;
    Access::actualStart(p) = Access::actualFinish(p) = nullDate;
    Access::earlyStart(p) = Access::lateStart(p) = Access::completeThrough(p) = Access::resume(p) = start;
    Access::earlyFinish(p) = Access::lateFinish(p) = start;
    Access::realLateStart(p) = Access::realLateFinish(p) = start;
    p->calculateDuration();
    p->initUsageDetailValues();
    Access::summaryDuration(p) = Access::summaryActualDuration(p) = 0;
    Access::summaryWork(p) = Access::actualDuration(p) = 0;
    Access::work(p) = Access::actualWork(p) = Access::overtimeWork(p) = Access::actualOvertimeWork(p) = 0;
    Access::cost(p) = Access::actualCost(p) = Access::overtimeCost(p) = Access::actualOvertimeCost(p) = 0.0;
    p->calculateFixedCosts();
    p->rebuildSections();
}

VLScheduledRange VLScheduler::recalcFromStartWithRootTask(VLTask *rootTask)
{
    // Links do not change while the passes run: they read them from one
    // table. A recalculation that a reaction starts within the passes
    // gathers a table of its own, leaving theirs as it is.
    std::unique_ptr<VLSchedulingLinks> nested;
    VLSchedulingLinks *links = m_links.get();
    if (links->inUse()) {
        nested = std::make_unique<VLSchedulingLinks>();
        links = nested.get();
    }
    links->gather(m_project.tasks());
    const VLSchedulingLinks::Scope linksScope(*links);
    m_project.setFinishDateValue(nullDate);
    doForwardPassWithTask(rootTask);
    if (!m_alapTasks.isEmpty()) {
        for (const auto &task : m_project.tasks())
            task->resetVisited();
        doForwardPassWithTask(rootTask);
    }
    const VLScheduledRange range = doBackwardPass();
    doSummaryPass();
    doResourcesPass();
    return range;
}

void VLScheduler::recalcFromFinish()
{
    m_project.setStartDateValue(nullDate);
}

void VLScheduler::doForwardPassWithTask(VLTask *rootTask)
{
    _VLDateData dates;
    initDateData(&dates);
    VLTask *projectSummary = m_project.projectTask();
    const auto reset = [](VLTask *summary) {
        Access::start(summary) = Access::earlyStart(summary) = Access::lateStart(summary)
            = Access::realLateStart(summary) = lastDate;
        Access::finish(summary) = Access::earlyFinish(summary) = Access::lateFinish(summary)
            = Access::realLateFinish(summary) = nullDate;
        Access::completeThrough(summary) = Access::resume(summary) = nullDate;
        Access::summaryDuration(summary) = Access::summaryActualDuration(summary) = 0;
        Access::summaryWork(summary) = Access::actualDuration(summary) = 0;
        Access::work(summary) = Access::actualWork(summary) = Access::overtimeWork(summary)
            = Access::actualOvertimeWork(summary) = 0;
        Access::cost(summary) = Access::actualCost(summary) = Access::overtimeCost(summary)
            = Access::actualOvertimeCost(summary) = 0.0;
        Access::estimated(summary) = false;
        Access::visited(summary) = true;
    };
    reset(projectSummary);

    qsizetype first = m_sortedTasks.indexOf(rootTask);
    if (first < 0)
        first = 0;
    m_alapTasks.clear();
    VLTask *current = projectSummary;

    for (qsizetype i = first; i < m_sortedTasks.size(); ++i) {
        if (i + 2 * PrefetchDistance < m_sortedTasks.size())
            Access::prefetch(m_sortedTasks.at(i + 2 * PrefetchDistance));
        if (i + PrefetchDistance < m_sortedTasks.size())
            Access::prefetchLists(m_sortedTasks.at(i + PrefetchDistance));
        VLTask *task = m_sortedTasks.at(i);
        Access::overAllocated(task) = false;
        if (task == projectSummary)
            continue;

        VLTask *summary = task->summaryTask();
        if (summary && summary != current) {
            if (current)
                Access::earliestDatesValid(current) = true;
            current = summary;
            if (!Access::visited(summary)) {
                if (!summary->predecessorLinks().isEmpty() || checkSummaryTask(summary, &dates)) {
                    const VLDateTime earliest = summary->calculateEarlyestStart();
                    Access::duration(summary) = 0;
                    for (const auto &child : summary->childTasks())
                        child->setSummaryConstraintDate(earliest);
                } else {
                    // Neither the summary nor any summary above it has a
                    // predecessor (any more): nothing holds the children back.
                    // Each child clears what lies below it as well, which is
                    // all that the summary's own clearing would reach.
                    Access::summaryConstraintDate(summary) = nullDate;
                    for (const auto &child : summary->childTasks())
                        child->setSummaryConstraintDate(nullDate);
                }
                Access::oldStart(summary) = Access::start(summary);
                Access::oldFinish(summary) = Access::finish(summary);
                Access::oldActualDuration(summary) = Access::actualDuration(summary);
                reset(summary);
                Access::duration(summary) = 0;
            }
        }

        if (task->summary()) {
            if (Access::completeThrough(task) == nullDate)
                Access::completeThrough(task) = Access::start(task);
            if (Access::resume(task) == nullDate)
                Access::resume(task) = Access::start(task);
            task->calculateDuration();
            if (VLTimephasedData *data = task->timephasedDataPtr().get(); data && isDate(Access::start(task)))
                data->removeAllItems();
            task->calculateProgress();
            // A summary's duration is estimated while one of its unfinished
            // tasks' is, so undoing a child's edit gives it its mark back.
            task->setEstimated(Access::estimated(task));
            if (!task->assignments().isEmpty())
                addSummaryAssignments(task);
            if (Access::earlyStart(task) == lastDate)
                Access::earlyStart(task) = Access::start(task);
            if (Access::earlyFinish(task) == nullDate)
                Access::earlyFinish(task) = Access::finish(task);
            task->calculateFixedCosts();
            Access::earliestDatesValid(task) = true;
        } else if (task->constraintType() == VLConstraintType::AsLateAsPossible && m_project.finishDate() != nullDate) {
            if (!Access::earliestDatesValid(task))
                task->calculateEarlyestDates();
            task->calculateALAPDates();
        } else {
            // A task its successors computed on demand keeps those dates:
            // computing it again would let a cycle of links move it twice.
            if (!Access::earliestDatesValid(task))
                task->calculateEarlyestDates();
            if (task->constraintType() == VLConstraintType::AsLateAsPossible)
                m_alapTasks.append(i);
        }

        if (task->isNull() || !summary)
            continue;
        task->getDates(&dates);
        if (dates.start < lastDate && dates.start < Access::start(summary))
            Access::start(summary) = dates.start;
        if (dates.finish > nullDate && dates.finish > Access::finish(summary))
            Access::finish(summary) = dates.finish;
        if (dates.earlyStart < lastDate && dates.earlyStart < Access::earlyStart(summary))
            Access::earlyStart(summary) = dates.earlyStart;
        if (dates.earlyFinish > nullDate && dates.earlyFinish > Access::earlyFinish(summary))
            Access::earlyFinish(summary) = dates.earlyFinish;
        if (task->summary()) {
            Access::summaryDuration(summary) += Access::summaryDuration(task);
            Access::summaryWork(summary) += Access::summaryWork(task);
            Access::summaryActualDuration(summary) += Access::summaryActualDuration(task);
        } else {
            Access::summaryDuration(summary) += double(Access::duration(task));
            Access::summaryWork(summary) += Access::work(task);
            Access::summaryActualDuration(summary)
                += double(task->percentComplete()) / 100.0 * double(Access::duration(task));
        }
        Access::work(summary) += Access::work(task);
        Access::actualWork(summary) += Access::actualWork(task);
        Access::overtimeWork(summary) += Access::overtimeWork(task);
        Access::actualOvertimeWork(summary) += Access::actualOvertimeWork(task);
        Access::cost(summary) += Access::cost(task);
        Access::actualCost(summary) += Access::actualCost(task);
        Access::overtimeCost(summary) += Access::overtimeCost(task);
        Access::actualOvertimeCost(summary) += Access::actualOvertimeCost(task);
        if (!Access::estimated(summary) && task->estimated())
            Access::estimated(summary) = true;
    }

    VLTask *p = projectSummary;
    if (Access::start(p) == lastDate)
        Access::start(p) = m_project.startDate();
    if (Access::finish(p) == nullDate) {
        _VLDateData finish;
        initDateData(&finish);
        finish.start = Access::start(p);
        finish.duration = m_project.options().minutesPerDay();
        if (VLCalendar *calendar = m_project.projectCalendar())
            calendar->calculateFinish(&finish);
        else
            finish.finish = Access::start(p) + m_project.options().minutesPerDay();
        Access::finish(p) = finish.finish;
    }
    if (Access::completeThrough(p) == nullDate)
        Access::completeThrough(p) = Access::start(p);
    if (Access::resume(p) == nullDate)
        Access::resume(p) = Access::start(p);
    p->calculateDuration();
    if (VLTimephasedData *data = p->timephasedDataPtr().get())
        data->removeAllItems();
    p->calculateProgress();
    p->setEstimated(Access::estimated(p));
    Access::earlyStart(p) = Access::lateStart(p) = Access::realLateStart(p) = Access::start(p);
    Access::earlyFinish(p) = Access::lateFinish(p) = Access::realLateFinish(p) = Access::finish(p);
    m_project.setFinishDateValue(Access::finish(p));
}

// A summary task may hold assignments of its own (Microsoft Project allows
// them): they run over the summary's rolled-up span, and their work and cost
// come on top of what its tasks rolled up.
void VLScheduler::addSummaryAssignments(VLTask *summary)
{
    const VLAssignmentList assignments = summary->assignments();
    const auto tell = [&assignments](void (VLAssignment::*message)()) {
        for (const auto &assignment : assignments) {
            if (assignment)
                (assignment.get()->*message)();
        }
    };
    if (Access::oldStart(summary) != Access::start(summary))
        tell(&VLAssignment::taskStartDidChange);
    if (Access::oldFinish(summary) != Access::finish(summary))
        tell(&VLAssignment::taskFinishDidChange);
    if (Access::oldActualDuration(summary) != Access::actualDuration(summary))
        tell(&VLAssignment::taskActualDurationDidChange);
    summary->calculateSummaryValuesFromAssignments();
    // Work stays in whole minutes: the sum is cut toward zero.
    const auto addWork = [](qint64 &sum, double assigned) { sum = qint64(double(sum) + assigned); };
    addWork(Access::work(summary), Access::assignmentsWork(summary));
    addWork(Access::actualWork(summary), Access::assignmentsActualWork(summary));
    addWork(Access::overtimeWork(summary), Access::assignmentsOvertimeWork(summary));
    addWork(Access::actualOvertimeWork(summary), Access::assignmentsActualOvertimeWork(summary));
    Access::cost(summary) += Access::assignmentsCost(summary);
    Access::actualCost(summary) += Access::assignmentsActualCost(summary);
    Access::overtimeCost(summary) += Access::assignmentsOvertimeCost(summary);
    Access::actualOvertimeCost(summary) += Access::assignmentsActualOvertimeCost(summary);
}

bool VLScheduler::checkSummaryTask(VLTask *task, _VLDateData *dates)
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

VLScheduledRange VLScheduler::doBackwardPass()
{
    const qint64 limit = m_project.options().minutesPerDay() * m_project.options().criticalSlackLimit();
    VLTask *projectSummary = m_project.projectTask();
    VLScheduledRange range;
    QList<VLTask *> summaries;
    for (qsizetype i = m_sortedTasks.size() - 1; i >= 0; --i) {
        if (i >= PrefetchDistance)
            Access::prefetch(m_sortedTasks.at(i - PrefetchDistance));
        VLTask *task = m_sortedTasks.at(i);
        if (task == projectSummary)
            continue;
        if (task->summary()) {
            summaries.append(task);
        } else {
            task->calculateLatestDates();
            updateLateDatesOfSummaryOfTask(task);
        }
        // The timeline also shows where the plan was meant to run and the
        // deadlines it has to meet.
        range.start = std::min(range.start, Access::start(task));
        range.finish = std::max(range.finish, Access::finish(task));
        if (const VLDateTime baseStart = task->baseStart(); isDate(baseStart))
            range.start = std::min(range.start, baseStart);
        if (const VLDateTime baseFinish = task->baseFinish(); isDate(baseFinish))
            range.finish = std::max(range.finish, baseFinish);
        if (isDate(task->deadline()))
            range.finish = std::max(range.finish, task->deadline());
    }
    std::sort(summaries.begin(), summaries.end(),
        [](const VLTask *a, const VLTask *b) { return a->compareTaskId(*b) < 0; });
    for (qsizetype i = summaries.size() - 1; i >= 0; --i) {
        VLTask *summary = summaries.at(i);
        summary->calculateSlacks();
        Access::critical(summary) = isOnCriticalPath(*summary, limit);
    }
    return range;
}

void VLScheduler::updateLateDatesOfSummaryOfTask(VLTask *task)
{
    for (VLTask *summary = task ? task->summaryTask() : nullptr; summary;
         task = summary, summary = summary->summaryTask()) {
        Access::latestDatesValid(task) = true;
        bool changed = false;
        if (isDate(Access::lateStart(task)) && Access::lateStart(task) < Access::lateStart(summary)) {
            Access::lateStart(summary) = Access::lateStart(task);
            changed = true;
        }
        if (isDate(Access::lateFinish(task)) && Access::lateFinish(task) > Access::lateFinish(summary)) {
            Access::lateFinish(summary) = Access::lateFinish(task);
            changed = true;
        }
        if (!changed)
            return;
    }
}

void VLScheduler::doSummaryPass()
{
    const qint64 limit = m_project.options().minutesPerDay() * m_project.options().criticalSlackLimit();
    VLTask *projectSummary = m_project.projectTask();
    projectSummary->initUsageDetailValues();
    for (qsizetype i = 0; i < m_sortedTasks.size(); ++i) {
        if (i + PrefetchDistance < m_sortedTasks.size())
            Access::prefetch(m_sortedTasks.at(i + PrefetchDistance));
        VLTask *task = m_sortedTasks.at(i);
        if (task == projectSummary)
            continue;
        if (Access::start(task) == lastDate)
            Access::start(task) = Access::finish(task) = m_project.startDate();
        if (task->summary()) {
            task->calculateSlacks();
            Access::critical(task) = isOnCriticalPath(*task, limit);
            task->initUsageDetailValues();
        }
        VLTask *summary = task->summaryTask();
        if (!summary)
            continue;
        if (isDate(Access::lateStart(task)) && Access::lateStart(task) < Access::lateStart(summary))
            Access::lateStart(summary) = Access::lateStart(task);
        if (isDate(Access::realLateStart(task)) && Access::realLateStart(task) < Access::realLateStart(summary))
            Access::realLateStart(summary) = Access::realLateStart(task);
        if (isDate(Access::lateFinish(task)) && Access::lateFinish(task) > Access::lateFinish(summary))
            Access::lateFinish(summary) = Access::lateFinish(task);
        if (isDate(Access::realLateFinish(task)) && Access::realLateFinish(task) > Access::realLateFinish(summary))
            Access::realLateFinish(summary) = Access::realLateFinish(task);
    }
}

void VLScheduler::doResourcesPass()
{
    for (const auto &resource : m_project.resources()) {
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
