// The task inspector on generated plans of 1,000, 10,000 and 100,000 tasks
// (GeneratedPlan.h): 1,000 tasks spread over the plan are selected and shown
// in the task inspector (every value gathered, mixed ones marked), and one
// edit, a new duration, is committed to all of them: one undo group, the
// plan's one recalculation, the change notification and the inspector's
// redisplay from it. Goal: showing and committing each under 100 ms of
// interface-thread time with 100,000 tasks. Also timed: the commit's undo.
// Counters "commitCpuMs" and "undoCpuMs": processor time of the calling
// thread; "recalcAloneMs" and "recalcAloneCpuMs": the plan's recalculation
// at the end of the commit, timed again on its own (wall clock and
// processor time). Run in a Release build with
// --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"
#include "VLInspectorHost.h"
#include "VLPlanDocument.h"
#include "VLTaskColumns.h"
#include "VLTaskInspectorController.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>

namespace {

// The window as the inspector sees it: the plan's rows and a selection.
struct InspectorBenchHost : VLInspectorHost {
    QList<VLTask *> rows;
    std::set<qint64> selection;
    QTemporaryDir scratch;
    mutable VLUserDefaults defaults { scratch.filePath(QStringLiteral("settings.conf")) };

    std::set<qint64> inspectorSelectedEntries() const override { return selection; }
    VLEntry *inspectorEntryAtIndex(qint64 row) const override
    {
        return row >= 0 && row < rows.size() ? rows[row] : nullptr;
    }
    bool inspectorCanSelectAdjacentEntry(bool) const override { return true; }
    void inspectorSelectAdjacentEntry(bool) override {}
    void inspectorShowNewAssignments(VLTask *, const QList<std::shared_ptr<VLResource>> &) override {}
    void inspectorEditWorkingTimes(VLResource *) override {}
    VLUserDefaults &inspectorUserDefaults() const override { return defaults; }
    QWidget *inspectorWindow() const override { return nullptr; }
    void addInspectorSelectionObserver(QObject *, std::function<void()>) override {}
    void removeInspectorSelectionObserver(QObject *) override {}
};

struct InspectorBenchInteraction : VLUserInteraction {
    void askSchedulingQuestion(int, const QString &, const QStringList &, QuestionCompletion completion) override
    {
        completion(true, 0, false);
    }
    void showStatusText(const QString &, int) override {}
    void beep() override {}
};

struct InspectorBenchPlan {
    VLPlanDocument document;
    InspectorBenchHost host;
    VLTaskInspectorController inspector;

    explicit InspectorBenchPlan(qint64 count)
    {
        {
            VLUpdateScope quiet(&document.plan(), VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            host.rows = GeneratedPlan::populate(document.plan(), count);
        }
        // 1,000 tasks spread evenly over the plan, summaries left out.
        const qint64 step = std::max<qint64>(1, count / 1000);
        for (qint64 row = 1; row < count && host.selection.size() < 1000; row += step) {
            while (row < count && host.rows[row]->summary())
                ++row;
            if (row < count)
                host.selection.insert(row);
        }
        inspector.setHost(&host);
        inspector.childView()->resize(250, 900);
        inspector.setDocument(&document);
        inspector.viewWillShow();
        inspector.viewDidShow();
    }
};

// The calling thread's processor time: on a shared machine the wall clock
// also counts the other programs' turns.
double threadCpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The plans stay until the process ends: destroyed among the statics, a
// plan's widgets would reach the notification centre after its lock is gone
// and wait forever.
InspectorBenchPlan &benchPlan(qint64 count)
{
    static auto *plans = new std::map<qint64, InspectorBenchPlan *>;
    InspectorBenchPlan *&plan = (*plans)[count];
    if (!plan)
        plan = new InspectorBenchPlan(count);
    return *plan;
}

void BM_InspectorShowsSelection(benchmark::State &state)
{
    InspectorBenchPlan &plan = benchPlan(state.range(0));
    for (auto _ : state) {
        plan.inspector.setSelectedEntries(plan.host.selection);
        plan.inspector.updateData();
    }
    state.counters["selected"] = double(plan.host.selection.size());
    state.counters["tasks"] = double(state.range(0));
}

void BM_InspectorCommitsToSelection(benchmark::State &state)
{
    InspectorBenchPlan &plan = benchPlan(state.range(0));
    InspectorBenchInteraction interaction;
    VLUserInteraction *former = VLUserInteraction::current();
    VLUserInteraction::setCurrent(&interaction);
    plan.inspector.setSelectedEntries(plan.host.selection);
    plan.inspector.updateData();
    int days = 2;
    double recalcAlone = 0;
    double recalcAloneCpu = 0;
    double commitCpu = 0;
    for (auto _ : state) {
        // A new value each time, so that every task changes.
        days = days == 2 ? 3 : 2;
        const double commitStart = threadCpuMilliseconds();
        plan.inspector.setValue(QStringLiteral("%1d").arg(days), VLTaskDurationString);
        commitCpu += threadCpuMilliseconds() - commitStart;
        state.PauseTiming();
        plan.document.undoManager().runLoopPassEnded();
        plan.document.undoManager().removeAllActions();
        // The plan's own share: the recalculation the commit ends with, run
        // again on its own.
        VLProject &project = plan.document.plan();
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadCpuMilliseconds();
        project.modes().setNeedsRecalc(true);
        project.recalcProjectWithRootTask(nullptr, false);
        recalcAloneCpu += threadCpuMilliseconds() - startCpu;
        recalcAlone += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    const double iterations = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["recalcAloneMs"] = recalcAlone / iterations;
    state.counters["recalcAloneCpuMs"] = recalcAloneCpu / iterations;
    state.counters["commitCpuMs"] = commitCpu / iterations;
    VLUserInteraction::setCurrent(former);
    state.counters["selected"] = double(plan.host.selection.size());
    state.counters["tasks"] = double(state.range(0));
}

// The commit's undo: every task's value put back, and the plan recalculated
// and notified as the commit did.
void BM_InspectorUndoesCommit(benchmark::State &state)
{
    InspectorBenchPlan &plan = benchPlan(state.range(0));
    InspectorBenchInteraction interaction;
    VLUserInteraction *former = VLUserInteraction::current();
    VLUserInteraction::setCurrent(&interaction);
    plan.inspector.setSelectedEntries(plan.host.selection);
    plan.inspector.updateData();
    VLUndoManager &undo = plan.document.undoManager();
    int days = 2;
    double undoCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        days = days == 2 ? 3 : 2;
        plan.inspector.setValue(QStringLiteral("%1d").arg(days), VLTaskDurationString);
        undo.runLoopPassEnded();
        state.ResumeTiming();
        const double start = threadCpuMilliseconds();
        undo.undo();
        undoCpu += threadCpuMilliseconds() - start;
        state.PauseTiming();
        undo.removeAllActions();
        state.ResumeTiming();
    }
    state.counters["undoCpuMs"] = undoCpu / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    VLUserInteraction::setCurrent(former);
    state.counters["tasks"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_InspectorShowsSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InspectorCommitsToSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InspectorUndoesCommit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
