// The task fields that the scheduling passes read and write as plain values,
// for the scheduler only. The passes roll dates and sums up into summaries
// and reset them thousands of times per recalculation: a write here is the
// field itself, with none of the undo, notification or change propagation of
// the task's setters, and no virtual call. Fields the passes only read go
// through the task's public accessors.
#pragma once

#include "VLTask.h"

class VLTaskSchedulingAccess
{
public:
    // ---- Dates ----
    static VLDateTime &start(VLTask *task) { return task->m_start; }
    static VLDateTime &finish(VLTask *task) { return task->m_finish; }
    static VLDateTime &actualStart(VLTask *task) { return task->m_actualStart; }
    static VLDateTime &actualFinish(VLTask *task) { return task->m_actualFinish; }
    static VLDateTime &earlyStart(VLTask *task) { return task->m_earlyStart; }
    static VLDateTime &earlyFinish(VLTask *task) { return task->m_earlyFinish; }
    static VLDateTime &lateStart(VLTask *task) { return task->m_lateStart; }
    static VLDateTime &lateFinish(VLTask *task) { return task->m_lateFinish; }
    static VLDateTime &realLateStart(VLTask *task) { return task->m_realLateStart; }
    static VLDateTime &realLateFinish(VLTask *task) { return task->m_realLateFinish; }
    static VLDateTime &completeThrough(VLTask *task) { return task->m_completeThrough; }
    static VLDateTime &resume(VLTask *task) { return task->m_resume; }
    static VLDateTime &oldStart(VLTask *task) { return task->m_oldStart; }
    static VLDateTime &oldFinish(VLTask *task) { return task->m_oldFinish; }
    static VLDateTime &summaryConstraintDate(VLTask *task) { return task->m_summaryConstraintDate; }

    // ---- Durations (minutes) ----
    static qint64 &duration(VLTask *task) { return task->m_duration; }
    static qint64 &actualDuration(VLTask *task) { return task->m_actualDuration; }
    static qint64 &oldActualDuration(VLTask *task) { return task->m_oldActualDuration; }
    static double &summaryDuration(VLTask *task) { return task->m_summaryDuration; }
    static double &summaryActualDuration(VLTask *task) { return task->m_summaryActualDuration; }

    // ---- Work (whole minutes) and cost ----
    static qint64 &work(VLTask *task) { return task->m_work; }
    static qint64 &actualWork(VLTask *task) { return task->m_actualWork; }
    static qint64 &overtimeWork(VLTask *task) { return task->m_overtimeWork; }
    static qint64 &actualOvertimeWork(VLTask *task) { return task->m_actualOvertimeWork; }
    static qint64 &summaryWork(VLTask *task) { return task->m_summaryWork; }
    static double &cost(VLTask *task) { return task->m_cost; }
    static double &actualCost(VLTask *task) { return task->m_actualCost; }
    static double &overtimeCost(VLTask *task) { return task->m_overtimeCost; }
    static double &actualOvertimeCost(VLTask *task) { return task->m_actualOvertimeCost; }
    // The sums of the task's own assignments (calculateSummaryValuesFromAssignments).
    static double assignmentsWork(const VLTask *task) { return task->m_assignmentsWork; }
    static double assignmentsActualWork(const VLTask *task) { return task->m_assignmentsActualWork; }
    static double assignmentsOvertimeWork(const VLTask *task) { return task->m_assignmentsOvertimeWork; }
    static double assignmentsActualOvertimeWork(const VLTask *task) { return task->m_assignmentsActualOvertimeWork; }
    static double assignmentsCost(const VLTask *task) { return task->m_assignmentsCost; }
    static double assignmentsActualCost(const VLTask *task) { return task->m_assignmentsActualCost; }
    static double assignmentsOvertimeCost(const VLTask *task) { return task->m_assignmentsOvertimeCost; }
    static double assignmentsActualOvertimeCost(const VLTask *task) { return task->m_assignmentsActualOvertimeCost; }

    // ---- Flags ----
    // The entry's own estimated mark, which a summary carries while one of
    // its unfinished tasks is estimated (VLTask::estimated() reads the
    // duration format instead).
    static bool &estimated(VLTask *task) { return task->m_estimated; }
    static bool &critical(VLTask *task) { return task->m_critical; }
    static bool &overAllocated(VLTask *task) { return task->m_overAllocated; }

    // ---- Pass state ----
    static bool &visited(VLTask *task) { return task->m_visited; }
    static bool &earliestDatesValid(VLTask *task) { return task->m_earliestDatesValid; }
    static bool &latestDatesValid(VLTask *task) { return task->m_latestDatesValid; }
    // Asks for the cache lines that a pass over the task reads, ahead of
    // the pass reaching it. A task is over a kilobyte and the passes read a
    // few lines of each, in the scheduling order: the processor's own
    // prefetching does not follow a walk that crosses a page every few
    // tasks, and every task would otherwise wait for its lines in turn.
    static void prefetch(const VLTask *task)
    {
        __builtin_prefetch(&task->m_ID);
        __builtin_prefetch(&task->m_summaryTask);
        __builtin_prefetch(&task->m_predecessorLinks);
        __builtin_prefetch(&task->m_start);
        __builtin_prefetch(&task->m_earlyStart);
        __builtin_prefetch(&task->m_realLateFinish);
        __builtin_prefetch(&task->m_duration);
        __builtin_prefetch(&task->m_percentComplete);
        __builtin_prefetch(&task->m_calcCalendar);
        __builtin_prefetch(&task->m_type);
    }
    // The storage of the task's lists of children and predecessor links,
    // once the task's own lines are at hand (a step after prefetch()).
    static void prefetchLists(const VLTask *task)
    {
        __builtin_prefetch(task->m_childTasks.constData());
        __builtin_prefetch(task->m_predecessorLinks.constData());
    }
    // The neighbours while the order is built as a list through the tasks.
    static VLTask *&nextTask(VLTask *task) { return task->m_nextTask; }
    static VLTask *&priorTask(VLTask *task) { return task->m_priorTask; }
};
