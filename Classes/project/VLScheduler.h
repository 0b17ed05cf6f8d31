// The recalculation of one project's schedule: the scheduling order of the
// tasks and the passes over it. The per-task computations are the task's own;
// the scheduler fixes the order in which they run and what is computed
// between them. The project owns one and calls it from
// VLProject::recalcProjectWithRootTask(), which decides when a recalculation
// is due and what follows it.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QList>

#include <memory>

class VLProject;
class VLSchedulingLinks;
class VLTask;
struct _VLDateData;

// What the scheduled tasks cover: the earliest start and the latest finish or
// deadline that the backward pass met; lastDate and nullDate when it met none.
struct VLScheduledRange {
    VLDateTime start = lastDate;
    VLDateTime finish = nullDate;
};

class VLScheduler
{
public:
    explicit VLScheduler(VLProject &project);
    ~VLScheduler();
    VLScheduler(const VLScheduler &) = delete;
    VLScheduler &operator=(const VLScheduler &) = delete;

    // Forgets the order and the as-late-as-possible tasks (a project starting
    // over).
    void clear();

    // Every task once, each before its summary task and, where the outline
    // allows, after its predecessors. Not owning: the project's task list
    // holds the tasks.
    const QList<VLTask *> &sortedTasks() const { return m_sortedTasks; }
    // Builds the order anew (renumbering the task IDs and giving parentless
    // tasks the summary their outline level asks for); the project's
    // rebuild is done and a recalculation due from here on.
    void rebuildSortedTaskList();

    // The project summary task alone: every date of it the project start,
    // its sums zero, and the project finish the start.
    void scheduleProjectSummaryAlone();
    // The passes from the project start: forward, a second forward pass when
    // the first met as-late-as-possible tasks (their dates need the project
    // finish of the first), backward, summary and resources. A root task
    // that the order holds starts the forward passes there.
    VLScheduledRange recalcFromStartWithRootTask(VLTask *rootTask);
    // Scheduling from a fixed finish is not supported: the project start
    // becomes no date and no pass runs.
    void recalcFromFinish();

private:
    void doForwardPassWithTask(VLTask *rootTask);
    // A summary's own assignments follow its new span and add their sums to
    // what its tasks rolled up.
    void addSummaryAssignments(VLTask *summary);
    // The nearest enclosing summary with predecessor links hands its earliest
    // start to the task as summary constraint date; false when there is none.
    bool checkSummaryTask(VLTask *task, _VLDateData *dates);
    VLScheduledRange doBackwardPass();
    void updateLateDatesOfSummaryOfTask(VLTask *task);
    void doSummaryPass();
    void doResourcesPass();

    VLProject &m_project;
    QList<VLTask *> m_sortedTasks;
    // The positions in the order of the as-late-as-possible tasks that the
    // last forward pass met.
    QList<qint64> m_alapTasks;
    // The links as the passes read them, gathered again for every
    // recalculation into the memory of the last one.
    std::unique_ptr<VLSchedulingLinks> m_links;
};
