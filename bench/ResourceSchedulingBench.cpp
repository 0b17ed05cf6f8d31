// Recalculation of the scheduling benchmark's generated plans with two work
// assignments on every leaf task, drawn from 500 resources. Reports a full
// forced recalculation and the memory per task (plan and assignments) at
// 10,000 and 100,000 tasks, so that linear growth can be read off. Run with
// --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"

#include "VLAssignment.h"
#include "VLResource.h"


#include <benchmark/benchmark.h>

namespace {

struct ResourceLoadedPlan {
    static constexpr int ResourceCount = 500;
    GeneratedPlan plan;
    QList<std::shared_ptr<VLResource>> resources;
    qint64 assignmentCount = 0;
    double bytesPerTask = 0;

    explicit ResourceLoadedPlan(qint64 count)
        : plan(count)
    {
        const double before = allocatedBytes();
        VLProject *project = plan.project.get();
        for (int i = 0; i < ResourceCount; ++i) {
            auto resource = VLResource::resourceWithProject(project);
            resource->setType(VLResourceKind::Work);
            resource->setName(QStringLiteral("R%1").arg(i));
            resources.append(resource);
        }
        std::mt19937 random(11);
        project->modes().setMultipleAssignments(true);
        for (VLTask *task : std::as_const(plan.tasks)) {
            if (task->summary())
                continue;
            const int first = int(random() % ResourceCount);
            const int second = (first + 1 + int(random() % (ResourceCount - 1))) % ResourceCount;
            for (int index : { first, second }) {
                VLAssignmentPtr assignment
                    = VLAssignment::assignmentWithProject(project, task, resources[index].get(), 0.5);
                project->addAssignment(assignment);
                ++assignmentCount;
            }
            task->assignmentsDidChange(false);
        }
        project->modes().setMultipleAssignments(false);
        project->recalcProjectWithRootTask(nullptr, true);
        // Heap in use rather than resident size: pages freed by an earlier
        // run would otherwise hide what this plan takes.
        bytesPerTask = plan.allocatedBytesPerTask + (allocatedBytes() - before) / double(count);
    }
};

void BM_ResourceLoadedFullRecalculation(benchmark::State &state)
{
    ResourceLoadedPlan loaded(state.range(0));
    for (auto _ : state)
        loaded.plan.project->recalcProjectWithRootTask(nullptr, true);
    state.counters["tasks"] = double(state.range(0));
    state.counters["assignments"] = double(loaded.assignmentCount);
    state.counters["bytesPerTask"] = loaded.bytesPerTask;
    state.counters["tasksPerSecond"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

// The per-day usage records of tasks, assignments and resources alone; the
// resources pass allocates the resource buffers, so it runs first.
void BM_ResourceLoadedUsageRebuild(benchmark::State &state)
{
    ResourceLoadedPlan loaded(state.range(0));
    VLProject *project = loaded.plan.project.get();
    for (auto _ : state) {
        for (const auto &resource : project->resources())
            resource->initUsageDetailValues();
        project->projectTask()->updateUsageDetailValues();
    }
    state.counters["tasks"] = double(state.range(0));
}

BENCHMARK(BM_ResourceLoadedFullRecalculation)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourceLoadedUsageRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
