// The values of the summary graphs of a Gantt view over a resource-loaded
// plan spread over a year, by day: every tenth task a summary of the nine
// after it, each leaf task one to five days starting somewhere in the year
// with one work assignment from 200 resources. Four graphs: a sum of the
// project's work (the summary task's own values), the largest task work per
// day (a walk of every task in every tile), one resource's assignments and
// one resource's usage. Arguments: tasks, days of the graph range, so that
// the time per task and day can be read off (counter nsPerTaskDay). Run with
// --benchmark_counters_tabular=true.
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLResourceCostRateTableItem.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUsageDetailValue.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace
{

struct GraphPlan {
    static constexpr int ResourceCount = 200;
    VLUndoManager undoManager;
    std::unique_ptr<VLProject> project;
    std::unique_ptr<VLPresentation> presentation;
    std::shared_ptr<VLTimelineClientDisplayConfig> gantt;

    explicit GraphPlan(qint64 count)
    {
        project = std::make_unique<VLProject>(nullptr, &undoManager);
        presentation = std::make_unique<VLPresentation>(*project);
        const VLDateTime first = stripTime(project->startDate());
        QList<std::shared_ptr<VLResource>> resources;
        for (int i = 0; i < ResourceCount; ++i) {
            auto resource = VLResource::resourceWithProject(project.get());
            resource->setType(VLResourceKind::Work);
            resource->setName(QStringLiteral("R%1").arg(i));
            auto rate = std::make_shared<VLResourceCostRateTableItem>();
            rate->setStandardRate(0.5);
            resource->addCostRateItems({ rate }, 0);
            project->addResource(resource);
            resources.append(resource);
        }
        std::mt19937 random(7);
        VLTask *summary = nullptr;
        project->modes().setMultipleAssignments(true);
        for (qint64 i = 0; i < count; ++i) {
            const bool isSummary = i % 10 == 0;
            VLTaskPtr task = VLTask::taskWithProject(
                project.get(), QStringLiteral("T%1").arg(i), project->startDate(), 480 * (1 + qint64(random() % 5)));
            project->addTask(task, isSummary || !summary ? project->projectTask() : summary);
            if (isSummary) {
                summary = task.get();
                continue;
            }
            task->setConstraintType(VLConstraintType::StartNoEarlierThan);
            task->setConstraintDate(first + qint64(random() % 360) * VLMinutesPerDay + 8 * 60);
            auto assignment = VLAssignment::assignmentWithProject(
                project.get(), task.get(), resources[int(random() % ResourceCount)].get(), 1.0);
            project->addAssignment(assignment);
            task->assignmentsDidChange(false);
        }
        project->modes().setMultipleAssignments(false);

        gantt = std::make_shared<VLTimelineClientDisplayConfig>(VLTaskGanttViewName, project.get());
        VLPresentation::of(*project).setDisplayConfigForViewWithName(gantt, VLTaskGanttViewName);
        VLPresentation::of(*project).setCurrentViewName(VLTaskGanttViewName);
        auto sums = gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
        auto largest = gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 1);
        largest->valueAtIndex(0)->setSummaryType(VLSummaryGraphValue::Maximum);
        auto costs = largest->addNewValue();
        costs->setColumnDescription(VLSummaryGraphValue::usageDetailColumn(project.get(), VLUsageDetailCost));
        costs->setSummaryType(VLSummaryGraphValue::StandardDeviation);
        auto assignments = gantt->addSummaryGraphOfType(VLSummaryGraph::ResourceGraph, 2);
        assignments->setResource(resources.first().get());
        gantt->showAutoResourceUsageGraph(resources.first().get());
        for (const auto &graph : gantt->summaryGraphs())
            graph->setLimitDateRange(true);

        // Recalculation rebuilds the day records the graphs read.
        project->recalcProjectWithRootTask(nullptr, true);
    }

    void showDays(qint64 days)
    {
        const VLDateTime first = stripTime(project->startDate());
        gantt->setTimelineRangeFromDate(first, first + (days - 1) * VLMinutesPerDay);
    }
};

void BM_SummaryGraphValues(benchmark::State &state)
{
    const qint64 tasks = state.range(0);
    const qint64 days = state.range(1);
    GraphPlan plan(tasks);
    plan.showDays(days);
    for (auto _ : state)
        VLPresentation::of(*plan.project).updateSummaryGraphs();
    const auto graph = plan.gantt->summaryGraphAtIndex(1);
    if (graph->detailValuesCount() != quint64(days))
        state.SkipWithError("the graphs do not cover the days asked for");
    state.counters["tasks"] = double(tasks);
    state.counters["tiles"] = double(graph->detailValuesCount());
    state.counters["nsPerTaskDay"] = benchmark::Counter(
        double(tasks * days) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SummaryGraphValues)
    ->Args({ 2500, 365 })
    ->Args({ 5000, 365 })
    ->Args({ 10000, 365 })
    ->Args({ 10000, 91 })
    ->Args({ 10000, 182 })
    ->Unit(benchmark::kMillisecond);

} // namespace
