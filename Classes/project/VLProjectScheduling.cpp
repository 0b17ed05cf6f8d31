// The recalculation of the schedule: when it is due, what the project takes
// from it (the timeline range, progress and cost of the whole plan, the
// errors and warnings) and what it tells the user. The scheduler
// (VLScheduler) keeps the scheduling order and runs the passes over it.
#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLAssignment.h"
#include "VLLocalizedString.h"
#include "VLProjectStateEntry.h"
#include "VLResource.h"
#include "VLScheduler.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUserInteraction.h"

#include <algorithm>

namespace {

QString localizableString(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}

} // namespace

// ---------------------------------------------------------------------------
// Recalculation

void VLProject::PlanSteps::recalcOutsideBatch(VLProject &p, bool inBatch)
{
    p.m_modes.setNeedsRecalc(true);
    if (!inBatch)
        p.recalcProjectWithRootTask(nullptr, false);
}

void VLProject::ensureUsageDetailValues()
{
    if (!m_usageDetailValuesStale)
        return;
    // Cleared first: the rebuild reads what it has just written.
    m_usageDetailValuesStale = false;
    VLTask *projectSummary = projectTask();
    if (!projectSummary)
        return;
    // The resources' buffers as the resources pass of the recalculation
    // leaves them, then the walk that recalculation left undone.
    for (const auto &resource : std::as_const(m_resources)) {
        resource->clearUsageDetailValues();
        resource->initUsageDetailValues();
    }
    projectSummary->updateUsageDetailValues();
}

void VLProject::recalcProjectWithRootTask(VLTask *rootTask, bool force)
{
    m_modes.setNeedsRecalc(m_modes.needsRecalc() || force);
    if (!m_modes.needsRecalc() && !m_modes.needsRebuild())
        return;
    // New dates and critical paths may change what a filter lets through.
    visibleRowsMayHaveChanged();
    const bool hasWindow = m_document != nullptr;
    if (hasWindow)
        VLUserInteraction::current()->showStatusText(localizableString("Calculating"), VLUserInteraction::StatusWorking);

    m_errors.clear();
    m_warnings.clear();
    if (m_modes.needsRebuild() || m_scheduler->sortedTasks().size() != m_tasks.size())
        m_scheduler->rebuildSortedTaskList();

    VLTask *projectSummary = projectTask();
    if (!projectSummary) {
        m_modes.setNeedsRecalc(false);
        return;
    }
    const VLDateTime oldStart = m_effectiveStartDate;
    const VLDateTime oldFinish = m_effectiveFinishDate;

    if (m_tasks.size() <= 1) {
        m_scheduler->scheduleProjectSummaryAlone();
        m_modes.setNeedsRecalc(false);
        m_effectiveStartDate = projectSummary->start();
        m_effectiveFinishDate = projectSummary->finish();
        if (m_effectiveStartDate != oldStart || m_effectiveFinishDate != oldFinish)
            m_presentation->updateTimelineRangeAndNotifiy(true);
    } else {
        if (!rootTask)
            rootTask = m_scheduler->sortedTasks().value(0);
        for (const auto &task : std::as_const(m_tasks))
            task->resetVisited();
        m_effectiveStartDate = lastDate;
        m_effectiveFinishDate = nullDate;
        if (m_options.m_scheduleFromStart) {
            const VLScheduledRange range = m_scheduler->recalcFromStartWithRootTask(rootTask);
            m_effectiveStartDate = range.start;
            m_effectiveFinishDate = range.finish;
        } else {
            m_scheduler->recalcFromFinish();
        }
        // A summary's bar is derived from the dates the passes just rolled
        // up; left alone it would show wherever the summary stood before.
        for (const auto &task : std::as_const(m_tasks)) {
            if (task->summary())
                task->rebuildSections();
        }
        m_effectiveStartDate = std::min(m_effectiveStartDate, projectSummary->start());
        m_effectiveFinishDate = std::max(m_effectiveFinishDate, projectSummary->finish());
        // The timeline also shows where the plan was meant to run.
        if (projectSummary->baseStart() != nullDate)
            m_effectiveStartDate = std::min(m_effectiveStartDate, projectSummary->baseStart());
        if (projectSummary->baseFinish() != nullDate)
            m_effectiveFinishDate = std::max(m_effectiveFinishDate, projectSummary->baseFinish());
        projectSummary->calculateProgress();
        projectSummary->calculateFixedCosts();
        // Every task's, assignment's and resource's days, in one walk of the
        // task tree into the resource buffers the resources pass allocated,
        // are built when something first reads them: most recalculations
        // (every file read) are followed by no usage view. What the walk
        // leaves besides the records (over-allocation, peak units) is
        // needed now, by the same sums; a plan that needs the records for
        // it is walked now.
        VLTimephasedData *summaryData = projectSummary->timephasedData();
        m_usageDetailValuesStale = summaryData && summaryData->updateOverAllocationWithoutRecords();
        if (!m_usageDetailValuesStale)
            projectSummary->updateUsageDetailValues();
        projectSummary->calculateEVValues();
        // The views take the new range silently first; the current view is
        // told once everything that draws over the range is computed.
        const bool rangeChanged = m_effectiveStartDate != oldStart || m_effectiveFinishDate != oldFinish;
        if (rangeChanged) {
            m_presentation->updateTimelineRangeAndNotifiy(false);
            m_presentation->updateTimelineRangeAndNotifiy(true);
        }
        m_modes.setNeedsRecalc(false);
        for (const auto &task : std::as_const(m_tasks))
            task->updateProjectState();
        for (const auto &resource : std::as_const(m_resources))
            resource->updateProjectState();
        for (const auto &assignment : std::as_const(m_assignments))
            assignment->updateProjectState();
    }
    // What the import could not place stays in the list after every
    // recalculation, also of a plan of no tasks.
    for (const QString &note : std::as_const(m_loadNotes)) {
        auto entry = std::make_shared<VLProjectStateEntry>();
        entry->setEntry(projectSummary);
        entry->setMessage(note);
        m_warnings.append(entry);
    }
    // The current view's graphs read the values just computed over the range
    // just taken.
    m_presentation->updateSummaryGraphs();
    m_finishChanged = m_effectiveStartDate != oldStart || m_effectiveFinishDate != oldFinish;

    const QString done = localizableString("CalculatingDone");
    if (hasWindow)
        VLUserInteraction::current()->showStatusText(done, VLUserInteraction::StatusDone);
    else
        m_lastWarningMessage = done;
}
