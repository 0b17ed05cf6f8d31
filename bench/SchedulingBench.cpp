// Recalculation of generated plans of 1,000 to 100,000 tasks: every tenth
// task a summary of the nine after it, about 1.5 links per task (a chain plus
// random links back up to 50 tasks), a fifth of the links with lags, on the
// standard calendar with a holiday every 30 days. Reports a full forced
// recalculation, a recalculation after one duration change, and the memory
// per task (resident growth, and the heap bytes that building the plan left
// allocated). Run with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"


#include <benchmark/benchmark.h>

namespace {

void BM_FullRecalculation(benchmark::State &state)
{
    GeneratedPlan plan(state.range(0));
    for (auto _ : state)
        plan.project->recalcProjectWithRootTask(nullptr, true);
    state.counters["tasks"] = double(state.range(0));
    state.counters["links"] = double(plan.project->links().size());
    state.counters["bytesPerTask"] = plan.bytesPerTask;
    state.counters["allocatedPerTask"] = plan.allocatedBytesPerTask;
}

void BM_RecalculationAfterDurationChange(benchmark::State &state)
{
    GeneratedPlan plan(state.range(0));
    VLTask *task = plan.tasks.at(plan.tasks.size() / 2 + 1);
    qint64 step = 0;
    for (auto _ : state) {
        task->setDuration(480 * (1 + (++step % 3)));
        task->durationDidChange();
        plan.project->modes().setNeedsRecalc(true);
        plan.project->recalcProjectWithRootTask(nullptr, false);
    }
    state.counters["tasks"] = double(state.range(0));
}

// The per-day usage records alone, as the first read after a recalculation
// rebuilds them (the recalculation itself leaves them to that read). They
// are built once before the runs, as a usage view's first read builds them,
// so that the runs rebuild records that exist, as every later one does.
void BM_UsageRebuild(benchmark::State &state)
{
    GeneratedPlan plan(state.range(0));
    plan.project->ensureUsageDetailValues();
    for (auto _ : state)
        plan.project->projectTask()->updateUsageDetailValues();
    state.counters["tasks"] = double(state.range(0));
}

BENCHMARK(BM_FullRecalculation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsageRebuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculationAfterDurationChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
