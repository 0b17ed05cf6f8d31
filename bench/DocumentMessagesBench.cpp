// The messages page of the side panel on generated plans of 1,000, 10,000
// and 100,000 tasks (GeneratedPlan.h) where every fourth task has passed its
// deadline, so that the warnings grow with the plan (25,000 at 100,000
// tasks). Timed: what the interface thread does for the page after a
// recalculation, its reload and the repaint of its list that follows,
//  - BM_MessagesPageAfterUnchangedRecalc: an edit that changes no message
//    (the everyday case);
//  - BM_MessagesPageAfterOneNewWarning: an edit that adds one warning;
//  - BM_MessagesPageRepaintFloor: the repaint alone, the floor beside them.
// Goal: neither grows with the plan; each stays near the floor at 100,000
// tasks. The recalculations themselves are not timed (the engine's own
// benchmarks do). Run in a Release build.
#include "GeneratedPlan.h"
#include "VLLibraryOutlineView.h"
#include "VLMessagesController.h"
#include "VLPlanDocument.h"
#include "VLSidePanelHost.h"
#include "VLUpdateScope.h"
#include "VLUserDefaults.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>

namespace {

struct MessagesBenchHost : VLSidePanelHost {
    QTemporaryDir scratch;
    mutable VLUserDefaults defaults { scratch.filePath(QStringLiteral("settings.conf")) };
    void focusCurrentView() override {}
    void showProjectStateEntry(VLEntry *) override {}
    bool windowShowsSheet() const override { return false; }
    VLUserDefaults &userDefaults() const override { return defaults; }
};

struct MessagesBenchPlan {
    VLPlanDocument document;
    MessagesBenchHost host;
    VLMessagesController page { &host };
    QList<VLTask *> tasks;
    VLTask *toggled = nullptr;

    explicit MessagesBenchPlan(qint64 count)
    {
        VLProject &plan = document.plan();
        {
            VLUpdateScope quiet(&plan, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            tasks = GeneratedPlan::populate(plan, count);
            for (qsizetype i = 1; i < tasks.size(); i += 4) {
                if (!tasks[i]->summary())
                    tasks[i]->setDeadline(tasks[i]->start());
            }
            for (qsizetype i = tasks.size() / 2; i < tasks.size() && !toggled; ++i) {
                if (!tasks[i]->summary() && tasks[i]->deadline() == nullDate)
                    toggled = tasks[i];
            }
        }
        recalculate();
        page.setDocument(&document);
        page.childView()->resize(250, 900);
        QWidget *view = page.childView();
        view->show();
        // Painting waits for the window system to expose the window.
        QElapsedTimer waited;
        waited.start();
        while ((!view->windowHandle() || !view->windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        page.viewWillShow();
        page.viewDidShow();
        repaint();
    }
    void recalculate()
    {
        VLProject &plan = document.plan();
        plan.modes().setNeedsRecalc(true);
        plan.recalcProjectWithRootTask(nullptr, false);
    }
    void repaint() { page.outlineView()->viewport()->repaint(); }
    int lines() const
    {
        const QAbstractItemModel *model = page.model();
        return model->rowCount(model->index(0, 0)) + model->rowCount(model->index(1, 0));
    }
};

// Kept to the end of the process: the page's widgets would reach the
// notification centre among the statics' destruction.
MessagesBenchPlan &benchPlan(qint64 count)
{
    static auto *plans = new std::map<qint64, MessagesBenchPlan *>;
    MessagesBenchPlan *&plan = (*plans)[count];
    if (!plan)
        plan = new MessagesBenchPlan(count);
    return *plan;
}

// Times the page's reload and repaint after each change and recalculation.
void timeReloads(benchmark::State &state, const std::function<void(MessagesBenchPlan &)> &change)
{
    MessagesBenchPlan &plan = benchPlan(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        change(plan);
        plan.recalculate();
        state.ResumeTiming();
        plan.page.reloadData();
        plan.repaint();
    }
    state.counters["lines"] = double(plan.lines());
    state.counters["tasks"] = double(state.range(0));
}

void BM_MessagesPageAfterUnchangedRecalc(benchmark::State &state)
{
    timeReloads(state, [](MessagesBenchPlan &) {});
}

void BM_MessagesPageAfterOneNewWarning(benchmark::State &state)
{
    // One deadline passed, then kept again: every pass has one line more or
    // one less.
    timeReloads(state, [](MessagesBenchPlan &plan) {
        VLTask *task = plan.toggled;
        task->setDeadline(task->deadline() == nullDate ? task->start() : nullDate);
    });
}

void BM_MessagesPageRepaintFloor(benchmark::State &state)
{
    MessagesBenchPlan &plan = benchPlan(state.range(0));
    for (auto _ : state)
        plan.repaint();
    state.counters["lines"] = double(plan.lines());
    state.counters["tasks"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_MessagesPageAfterUnchangedRecalc)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessagesPageAfterOneNewWarning)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessagesPageRepaintFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
