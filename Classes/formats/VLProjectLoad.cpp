#include "VLProjectLoad.h"

#include "VLAssignment.h"
#include "VLCalcCalendarScope.h"
#include "VLCommons.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLSideBySide.h"
#include "VLTask.h"

#include <QtCore/QScopeGuard>

#include <algorithm>

VLProjectLoad::VLProjectLoad(VLProject &project, Source source)
    : m_project(project)
    , m_source(source)
    , m_quiet(&project, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify)
    , m_batch(&project,
          VLUpdateMode::FileLoad | VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleLinks
              | VLUpdateMode::MultipleResources | VLUpdateMode::MultipleAssignments)
{
}

VLProjectLoad::~VLProjectLoad()
{
    // A reader left by an exception, or one that gave up without saying so,
    // must not leave part of a file behind.
    if (!m_ended)
        abandon();
}

void VLProjectLoad::abandon()
{
    m_ended = true;
    m_project.modes().setLeafSectionsDeferred(false);
    // Cleared while still quiet: a new project is nothing to undo or tell.
    m_project.clearAllData();
    m_batch.restore();
}

void VLProjectLoad::finish()
{
    m_batch.restore();
    if (m_source == Source::ForeignPlan && !m_project.options().scheduleFromStart())
        pinFinishScheduledTasks();

    m_project.modes().setNeedsRebuild(true);
    m_project.modes().setNeedsRecalc(true);
    {
        // The passes would leave the bar of a task they only moved where the
        // file put it: the bars of the tasks without children are made once,
        // from the dates the passes give, so that a plan reads back the same
        // whichever file it came from.
        m_project.modes().setLeafSectionsDeferred(true);
        const auto undefer = qScopeGuard([this] { m_project.modes().setLeafSectionsDeferred(false); });
        deriveValuesAfterLoad();
        m_project.recalcProjectWithRootTask(nullptr, true);
    }
    rebuildLeafSections();
    // The rows the current view shows: a plan read whole with an empty sheet
    // looks like a plan without tasks.
    m_project.applyTaskFilter();
    m_project.applyResourceFilter();
    m_project.markVisibleRowsCurrent();
    m_ended = true;
}

void VLProjectLoad::pinFinishScheduledTasks()
{
    // The other program placed every task from the plan's finish; our passes
    // would place them anew from its start. Each task stays where the file
    // put it: pinned to its start, its finish recomputed from there.
    for (const auto &task : m_project.tasks()) {
        if (task->summary())
            continue;
        task->setConstraintType(VLConstraintType::MustStartOn);
        task->setConstraintDate(task->start());
        _VLDateData record;
        initDateData(&record);
        record.start = task->start();
        record.finish = task->finish();
        record.duration = task->duration() + task->splitDuration();
        task->calculateFinish(&record);
        task->setFinish(record.finish);
    }
}

void VLProjectLoad::deriveValuesAfterLoad()
{
    // The program's own files, of either generation, tell each entry that the
    // document is read (its calculation calendar and bar follow its values).
    if (m_source != Source::ForeignPlan) {
        for (const auto &assignment : m_project.assignments())
            assignment->loadComplete();
        for (const auto &task : m_project.tasks())
            task->loadComplete();
        for (const auto &resource : m_project.resources())
            resource->loadComplete();
    }
    if (m_source == Source::NativeArchive) {
        // The file stores the computed values: nothing more to derive.
        m_project.updateResourceIds();
        return;
    }
    // The entries share a few calendars and resource calendars.
    const VLCalcCalendarScope calendarChecks;
    // The earlier generation stored an assignment's entered values only; the
    // other programs store its computed ones, which its element reader takes.
    if (m_source == Source::LegacyArchive) {
        for (const auto &assignment : m_project.assignments())
            assignment->calculateAllValuesAfterLoad();
    }
    for (const auto &task : m_project.tasks())
        task->calculateAllValuesAfterLoad();
}

void VLProjectLoad::rebuildLeafSections()
{
    // Each bar is its own, read from the task's own assignments: a large plan
    // has them made on several threads.
    const auto &tasks = m_project.tasks();
    constexpr qsizetype tasksPerJob = 256;
    VLRunSideBySide(VLSideBySideThreadsFor(size_t(tasks.size())), size_t((tasks.size() + tasksPerJob - 1) / tasksPerJob),
        [&tasks](size_t job) {
            const qsizetype end = std::min(tasks.size(), qsizetype(job + 1) * tasksPerJob);
            for (qsizetype i = qsizetype(job) * tasksPerJob; i < end; ++i) {
                if (!tasks.at(i)->summary())
                    tasks.at(i)->rebuildSections();
            }
        });
}
