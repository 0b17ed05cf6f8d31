// Filtering and sorting the generated plans of 1,000 to 100,000 tasks (every
// tenth task a summary of the nine after it). Reports:
// - the rows of a view: a two-rule filter (not complete, duration of at
//   least three days, summaries brought along) with a three-key order
//   (start descending, duration, name), as applyTaskFilter builds them;
// - the outline order of a permanent sort by the same three keys (siblings
//   sorted among themselves), without the recalculation that follows it;
// - one flat sort of every task by the three keys.
// The counter nsPerNLogN is the time divided by n·log2(n): flat when the
// growth is n log n. Run with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"
#include "VLFilterDescription.h"
#include "VLFilterRuleItem.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"


#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

const QStringList threeKeys { QStringLiteral("VLTaskStart|desc"), QStringLiteral("VLTaskDuration|asc"),
    QStringLiteral("VLTaskName|asc") };

void setCounters(benchmark::State &state, double rows)
{
    const double n = double(state.range(0));
    state.counters["tasks"] = n;
    state.counters["rows"] = rows;
    state.counters["nsPerNLogN"] = benchmark::Counter(
        n * std::log2(n) / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FilterAndThreeKeyRows(benchmark::State &state)
{
    GeneratedPlan plan(state.range(0));
    VLProject &project = *plan.project;
    auto filter = std::make_shared<VLFilterDescription>();
    filter->setName(QStringLiteral("Long open tasks"));
    filter->setIsCustom(true);
    filter->addRule(VLTaskPercentComplete, VLFilterRuleItem::IsLessThan, qint64(100));
    filter->addRule(VLTaskDuration, VLFilterRuleItem::IsGreaterThanOrEqualTo, qint64(3 * 480));
    project.taskFilters().insert(filter->name(), filter);
    VLPresentation::of(project).setCurrentFilterName(filter->name());
    VLPresentation::of(project).setOrderByColumnNames(threeKeys);
    for (auto _ : state)
        project.applyTaskFilter();
    setCounters(state, double(project.outline().numberOfVisibleTasks()));
}

void BM_PermanentSortOutlineOrder(benchmark::State &state)
{
    GeneratedPlan plan(state.range(0));
    VLProject &project = *plan.project;
    QList<VLTaskPtr> sorted;
    for (auto _ : state) {
        sorted.clear();
        sorted.reserve(project.outline().numberOfTasks());
        sorted.append(project.tasks().first());
        project.sortChildTasksForTask(project.projectTask(), threeKeys, sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
    setCounters(state, double(sorted.size()));
}

void BM_FlatThreeKeySort(benchmark::State &state)
{
    GeneratedPlan plan(state.range(0));
    const QList<VLTaskPtr> tasks = plan.project->tasks();
    QList<VLTaskPtr> sorted;
    for (auto _ : state) {
        state.PauseTiming();
        sorted = tasks;
        sorted.detach();
        state.ResumeTiming();
        VLProject::sortTaskList(sorted, threeKeys);
    }
    setCounters(state, double(sorted.size()));
}

BENCHMARK(BM_FilterAndThreeKeyRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PermanentSortOutlineOrder)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatThreeKeySort)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
