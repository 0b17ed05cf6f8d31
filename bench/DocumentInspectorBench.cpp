// The task inspector on generated plans of 1,000, 10,000 and 100,000 tasks
// (GeneratedPlan.h): 1,000 tasks spread over the plan are selected and shown
// in the task inspector (every value gathered, mixed ones marked), and one
// edit, a new duration, is committed to all of them: one undo group, the
// plan's one recalculation, the change notification and the inspector's
// redisplay from it. Goal: each under 100 ms of interface-thread time with
// 100,000 tasks. Counter "recalcAloneMs": the plan's recalculation at the
// end of the commit, timed again on its own. Run in a Release build with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"
#include "VLInspectorHost.h"
#include "VLPlanDocument.h"
#include "VLTaskColumns.h"
#include "VLTaskInspectorController.h"
#include "VLUpdateScope.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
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

InspectorBenchPlan &benchPlan(qint64 count)
{
    static std::map<qint64, std::unique_ptr<InspectorBenchPlan>> plans;
    std::unique_ptr<InspectorBenchPlan> &plan = plans[count];
    if (!plan)
        plan = std::make_unique<InspectorBenchPlan>(count);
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
    for (auto _ : state) {
        // A new value each time, so that every task changes.
        days = days == 2 ? 3 : 2;
        plan.inspector.setValue(QStringLiteral("%1d").arg(days), VLTaskDurationString);
        state.PauseTiming();
        plan.document.undoManager().runLoopPassEnded();
        plan.document.undoManager().removeAllActions();
        // The plan's own share: the recalculation the commit ends with, run
        // again on its own.
        VLProject &project = plan.document.plan();
        const auto start = std::chrono::steady_clock::now();
        project.modes().setNeedsRecalc(true);
        project.recalcProjectWithRootTask(nullptr, false);
        recalcAlone += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["recalcAloneMs"] = recalcAlone / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    VLUserInteraction::setCurrent(former);
    state.counters["selected"] = double(plan.host.selection.size());
    state.counters["tasks"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_InspectorShowsSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InspectorCommitsToSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
