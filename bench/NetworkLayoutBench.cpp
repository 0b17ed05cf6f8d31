// The network diagram's layout (VLNetworkLayout::layoutProject) of generated
// plans of 1,000, 10,000 and 100,000 tasks, with the growth the library fits
// (--benchmark_counters_tabular=true shows the boxes, rows, columns and the
// time per task). Two shapes:
// - Summaries: the scheduling benchmarks' plans (every tenth task a summary
//   of the nine after it, a chain plus random links back up to 50 tasks).
//   Most links cross summaries, so most boxes are placed by their summary
//   right of predecessors laid out before.
// - Flat: the same links between top-level tasks only, so the whole plan is
//   one walk along the successors, many thousand steps deep, and the back
//   links keep pushing boxes placed early to the right.
// Goal: a 100,000-task layout well under a second, so that the diagram stays
// usable on large plans. The walk is linear in tasks and links; what grows
// faster is the time per task as the plan leaves the caches, and on the flat
// shape the pushes, each of which moves at most a bounded share of the grid
// besides the pushed box's own row.
#include "GeneratedPlan.h"
#include "VLNetworkLayout.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{

// Top-level tasks linked like the generated plan's leaves.
struct FlatPlan {
    VLUndoManager undoManager;
    std::unique_ptr<VLProject> project;

    explicit FlatPlan(qint64 count)
    {
        project = std::make_unique<VLProject>(nullptr, &undoManager);
        std::mt19937 random(7);
        QList<VLTask *> tasks;
        project->modes().setMultipleLinks(true);
        for (qint64 i = 0; i < count; ++i) {
            VLTaskPtr task = VLTask::taskWithProject(project.get(), QStringLiteral("T%1").arg(i), project->startDate(), 480);
            project->addTask(task, project->projectTask());
            tasks.append(task.get());
            const auto link = [&](VLTask *predecessor) {
                project->addLink(std::make_shared<VLLink>(project.get(), predecessor, task.get(), VLLinkType::FinishToStart),
                    VLChange::None);
            };
            if (i > 0)
                link(tasks.at(i - 1));
            if (i > 2 && random() % 2 == 0)
                link(tasks.at(std::max<qint64>(0, i - 2 - qint64(random() % 50))));
        }
        project->modes().setMultipleLinks(false);
    }
};

template <typename Plan>
const VLProject &networkBenchPlan(qint64 count)
{
    // Made once per size: building a plan takes far longer than laying it out.
    static std::map<qint64, std::unique_ptr<Plan>> plans;
    auto &plan = plans[count];
    if (!plan)
        plan = std::make_unique<Plan>(count);
    return *plan->project;
}

template <typename Plan>
void networkLayoutBench(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const VLProject &project = networkBenchPlan<Plan>(count);
    VLNetworkLayout layout;
    for (auto _ : state) {
        layout.layoutProject(project);
        benchmark::DoNotOptimize(layout.frameSize());
    }
    state.SetComplexityN(count);
    state.counters["boxes"] = double(layout.numberOfBoxes());
    state.counters["rows"] = double(layout.rowCount());
    state.counters["columns"] = double(layout.columnCount());
    state.counters["links"] = double(layout.links().size());
    state.counters["perTask"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate
            | benchmark::Counter::kInvert);
}

void BM_NetworkLayoutSummaries(benchmark::State &state)
{
    networkLayoutBench<GeneratedPlan>(state);
}

void BM_NetworkLayoutFlat(benchmark::State &state)
{
    networkLayoutBench<FlatPlan>(state);
}

} // namespace

BENCHMARK(BM_NetworkLayoutSummaries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_NetworkLayoutFlat)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
