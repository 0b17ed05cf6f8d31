// Recalculation of generated plans of 1,000 to 100,000 tasks: every tenth
// task a summary of the nine after it, about 1.5 links per task (a chain plus
// random links back up to 50 tasks), a fifth of the links with lags, on the
// standard calendar with a holiday every 30 days. Reports a full forced
// recalculation, a recalculation after one duration change, and the memory
// per task (resident growth, and the heap bytes that building the plan left
// allocated). BM_CriticalPathFloor, the floor beside the full recalculation,
// is a bare critical-path pass over the same tasks and links: durations and
// lags as plain minutes in arrays in scheduling order, a forward and a
// backward pass and the slack, no calendar, no summaries, no objects. Run
// with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The plan's leaf tasks and finish-to-start links as index arrays (a task's
// predecessors and successors in compressed rows), in the plan's order,
// which is a topological one: every link goes back to an earlier task.
struct CriticalPathArrays {
    std::vector<qint64> duration;
    std::vector<std::uint32_t> firstPredecessor, predecessor;
    std::vector<qint64> predecessorLag;
    std::vector<std::uint32_t> firstSuccessor, successor;
    std::vector<qint64> successorLag;
    std::vector<qint64> earlyStart, earlyFinish, lateStart, lateFinish, slack;

    explicit CriticalPathArrays(const GeneratedPlan &plan)
    {
        const std::size_t count = std::size_t(plan.tasks.size());
        duration.resize(count);
        QHash<const VLTask *, std::uint32_t> index;
        for (std::size_t i = 0; i < count; ++i) {
            index.insert(plan.tasks[qsizetype(i)], std::uint32_t(i));
            duration[i] = plan.tasks[qsizetype(i)]->duration();
        }
        std::vector<std::vector<std::pair<std::uint32_t, qint64>>> successors(count);
        for (std::size_t i = 0; i < count; ++i) {
            firstPredecessor.push_back(std::uint32_t(predecessor.size()));
            for (const auto &link : plan.tasks[qsizetype(i)]->predecessorLinks()) {
                const std::uint32_t from = index.value(link->predecessor());
                predecessor.push_back(from);
                predecessorLag.push_back(link->lag());
                successors[from].emplace_back(std::uint32_t(i), link->lag());
            }
        }
        firstPredecessor.push_back(std::uint32_t(predecessor.size()));
        for (std::size_t i = 0; i < count; ++i) {
            firstSuccessor.push_back(std::uint32_t(successor.size()));
            for (const auto &[to, lag] : successors[i]) {
                successor.push_back(to);
                successorLag.push_back(lag);
            }
        }
        firstSuccessor.push_back(std::uint32_t(successor.size()));
        for (auto *dates : { &earlyStart, &earlyFinish, &lateStart, &lateFinish, &slack })
            dates->resize(count);
    }

    qint64 run()
    {
        const std::size_t count = duration.size();
        qint64 finish = 0;
        for (std::size_t i = 0; i < count; ++i) {
            qint64 start = 0;
            for (std::uint32_t e = firstPredecessor[i]; e < firstPredecessor[i + 1]; ++e)
                start = std::max(start, earlyFinish[predecessor[e]] + predecessorLag[e]);
            earlyStart[i] = start;
            earlyFinish[i] = start + duration[i];
            finish = std::max(finish, earlyFinish[i]);
        }
        qint64 critical = 0;
        for (std::size_t i = count; i-- > 0;) {
            qint64 late = finish;
            for (std::uint32_t e = firstSuccessor[i]; e < firstSuccessor[i + 1]; ++e)
                late = std::min(late, lateStart[successor[e]] - successorLag[e]);
            lateFinish[i] = late;
            lateStart[i] = late - duration[i];
            slack[i] = lateStart[i] - earlyStart[i];
            critical += slack[i] <= 0 ? 1 : 0;
        }
        return critical;
    }
};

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

void BM_CriticalPathFloor(benchmark::State &state)
{
    GeneratedPlan plan(state.range(0));
    CriticalPathArrays arrays(plan);
    for (auto _ : state)
        benchmark::DoNotOptimize(arrays.run());
    state.counters["tasks"] = double(state.range(0));
    state.counters["links"] = double(arrays.predecessor.size());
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
BENCHMARK(BM_CriticalPathFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsageRebuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculationAfterDurationChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
