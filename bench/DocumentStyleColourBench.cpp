// A style's bar colour changed while 1,000, 10,000 or 100,000 tasks of a
// generated plan (GeneratedPlan.h) use it, in the window's own Gantt content
// view (VLContentView::create, shown offscreen at a window's size): the
// colour set as the bar pane sets it (one undo step, the style's change
// notification), the events that follow it handled and the view painted.
// Goal: under 100 ms of interface-thread processor time with 100,000 tasks;
// a style change must redraw, not rebuild. BM_StyleColourRepaintFloor paints
// the same view without a change, beside it in the same run. Counter "cpuMs":
// processor time of the calling thread per iteration. Run in a Release build
// with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"
#include "ShownContentView.h"

#include "VLBarStyle.h"
#include "VLBarView.h"
#include "VLContentView.h"
#include "VLDocument.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLUndoManager.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The Gantt content view over a generated plan whose every task uses one
// custom style in that view.
struct StyledGantt {
    VLDocument document;
    GeneratedPlan plan;
    std::unique_ptr<VLContentView> view;
    std::shared_ptr<VLStyle> style;
    std::shared_ptr<VLBarStyle> bars;
    QImage image;

    explicit StyledGantt(qint64 count)
        : plan(count)
    {
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        plan.presentation->setCurrentViewName(VLTaskGanttViewName);
        style = plan.presentation->styleManager()->addNewCustomStyle();
        bars = std::dynamic_pointer_cast<VLBarStyle>(style->barStyle());
        for (VLTask *task : plan.tasks) {
            if (!task->summary())
                task->setCustomStyleName(style->key(), VLTaskGanttViewName, VLChange::None);
        }
        plan.project->applyTaskFilter();
        plan.undoManager.removeAllActions();
        view = shownContentView(document, plan.presentation->currentConfig());
        if (!view)
            return;
        image = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
        paint();
    }
    void paint()
    {
        QCoreApplication::processEvents();
        view->render(&image);
    }
};

void styleColourRun(benchmark::State &state, bool change)
{
    StyledGantt bench(state.range(0));
    if (!bench.view || !bench.bars) {
        state.SkipWithError("no Gantt view or no bar style");
        return;
    }
    const QColor colours[] = { QColor(230, 120, 20), QColor(40, 120, 220) };
    int next = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double start = threadCpuMs();
        if (change) {
            bench.bars->setBarFillColor(colours[next], 0);
            bench.plan.undoManager.runLoopPassEnded();
            next = 1 - next;
        }
        bench.paint();
        cpu += threadCpuMs() - start;
        if (change && bench.plan.undoManager.undoCount() > 64) {
            state.PauseTiming();
            bench.plan.undoManager.removeAllActions();
            state.ResumeTiming();
        }
    }
    state.counters["cpuMs"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["tasks"] = double(bench.plan.tasks.size());
}

void BM_StyleColourChangeRedrawn(benchmark::State &state)
{
    styleColourRun(state, true);
}

void BM_StyleColourRepaintFloor(benchmark::State &state)
{
    styleColourRun(state, false);
}

} // namespace

BENCHMARK(BM_StyleColourChangeRedrawn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleColourRepaintFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
