// INTERIM definitions of three operations that other work on the model
// provides in full: the project's recalculation (scheduling passes), the
// project's link validation and the task's early start. They exist so that
// the link's checked setters, the project's link list and the task record can
// be built and tested now. Each keeps to what its full form is specified to
// answer in the simple cases used today; delete a definition here when its
// full form arrives in the source file its header section names.
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLTask.h"

#include <algorithm>

// Scheduling passes: for now only the rebuild of the scheduling order, which
// renumbers the task IDs to their indexes; the passes themselves come with
// the scheduling work.
void VLProject::recalcProjectWithRootTask(VLTask *, bool force)
{
    if (!force && !m_needsRecalc && !m_needsRebuild)
        return;
    if (m_needsRebuild || force) {
        m_sortedTasks.clear();
        for (qsizetype i = 0; i < m_tasks.size(); ++i) {
            m_tasks.at(i)->setTaskId(i);
            m_sortedTasks.append(m_tasks.at(i).get());
        }
    }
    m_needsRebuild = false;
    m_needsRecalc = false;
}

// Link validation: the checks that need no outline graph walks (missing
// tasks, the project summary task, a task linked to itself, existing and
// reverse links, a summary linked to its own child, finish-to-finish and
// start-to-finish links into a summary). The circular-reference walks come
// with the outline work.
bool VLProject::canCreateLinkFromTask(
    VLTask *predecessor, VLTask *successor, qint32 type, QString *error, bool checkExisting, const VLLink *oldLink)
{
    const auto refuse = [error](const char *key) {
        if (error)
            *error = VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key), QString(""));
        return false;
    };
    if (!predecessor)
        return refuse("VLLinkNoPredecessor");
    if (!successor)
        return refuse("VLLinkNoSuccessor");
    if (predecessor->taskId() == 0 || successor->taskId() == 0)
        return refuse("VLLinkProjectTaskNotValid");
    if (predecessor == successor)
        return refuse("VLLinkPredecessorEqualsSuccessor");
    for (const auto &link : std::as_const(m_links)) {
        if (link.get() == oldLink)
            continue;
        if (checkExisting && link->predecessor() == predecessor && link->successor() == successor)
            return refuse("VLLinkAlreadyExists");
        if (link->predecessor() == successor && link->successor() == predecessor)
            return refuse("VLLinkTaskIsPredecessorAndSuccessor");
    }
    if (predecessor->summary() && successor->summaryTask() == predecessor)
        return refuse("VLLinkSummaryToChildNotValid");
    if ((type == VLLinkTypeFinishToFinish || type == VLLinkTypeStartToFinish) && successor->summary())
        return refuse("VLLinkSummaryTypeNotValid");
    return true;
}

// Early start: the latest date that the predecessor links allow, each lag
// counted on the task's calendar (elapsed lags in plain minutes); the task's
// own start when it has no predecessors.
VLDateTime VLTask::calculateEarlyestStart()
{
    VLCalendar *taskCalendar = calendar();
    VLDateTime earliest = nullDate;
    for (const auto &link : std::as_const(m_predecessorLinks)) {
        const VLTask *predecessor = link->predecessor();
        if (!predecessor)
            continue;
        const bool startBased = link->type() == VLLinkTypeStartToStart || link->type() == VLLinkTypeStartToFinish;
        const VLDateTime anchor = startBased ? predecessor->start() : predecessor->finish();
        VLDateTime date = link->lagEnumerated() || !taskCalendar
            ? anchor + link->lag()
            : taskCalendar->startForDate(anchor, link->lag(), false, false);
        // Finish-based types fix the finish: the start lies one duration earlier.
        if (link->type() == VLLinkTypeFinishToFinish || link->type() == VLLinkTypeStartToFinish) {
            date = taskCalendar && !isEnumeratedDurationFormat(m_durationFormat)
                ? taskCalendar->startForDate(date, -m_duration, m_duration == 0, false)
                : date - m_duration;
        }
        earliest = earliest == nullDate ? date : std::max(earliest, date);
    }
    return earliest == nullDate ? m_start : earliest;
}
