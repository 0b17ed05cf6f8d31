// Edits in the real document window on the generated plans of 1,000, 10,000
// and 100,000 tasks (GeneratedPlan.h), shown offscreen at 1400×820, each
// timed until the window has painted the result:
// - a duration typed into the Gantt table as a user types it (a click on
//   the cell, the keys, Return), until the table and the chart have
//   repainted: the plan's recalculation included;
// - its Undo from the window's own action, until both have repainted;
// - each standard view from the window's view action (Ctrl+1 … Ctrl+7),
//   until the new view's first paint, and back to the Gantt view untimed.
// Goals on 100,000 tasks: the typed duration and its Undo shown within
// 300 ms each, any view within 500 ms. Beside them, in the same run, the
// floor: a repaint of the table and the chart without a change.
// Counters "cpu_ms": processor time of the interface thread per iteration;
// the benchmark's own time is the wall clock.
// Run in a Release build with --benchmark_counters_tabular=true.
#include "../tests/app/DocumentWindowTestSupport.h"
#include "GeneratedPlan.h"
#include "VLAssignment.h"
#include "VLResource.h"
#include "VLBarView.h"
#include "VLContentView.h"
#include "VLDocumentWindowController.h"
#include "VLGridView.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <set>

namespace
{

double threadCpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Notes which of the watched widgets have painted since the last clear.
class PaintWatch : public QObject
{
public:
    std::set<QWidget *> watched;
    std::set<QWidget *> painted;

    bool allPainted() const { return painted.size() == watched.size(); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            for (QWidget *widget : watched) {
                if (object == widget || widget->isAncestorOf(static_cast<QWidget *>(object)))
                    painted.insert(widget);
            }
        }
        return QObject::eventFilter(object, event);
    }
};

struct EditBenchWindow {
    WindowTestServices services;
    VLPlanDocument document;
    std::unique_ptr<VLDocumentWindowController> controller;
    PaintWatch paints;

    explicit EditBenchWindow(qint64 count)
    {
        {
            VLProject &plan = document.plan();
            VLUpdateScope quiet(&plan, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            const QList<VLTask *> tasks = GeneratedPlan::populate(plan, count);
            // A resource for every twenty tasks, each plain task assigned to
            // one of them: the usage views have rows to show.
            QList<std::shared_ptr<VLResource>> resources;
            plan.modes().setMultipleResources(true);
            for (qint64 i = 0; i < std::max<qint64>(1, count / 20); ++i) {
                auto resource = VLResource::resourceWithProject(&plan);
                resource->setType(VLResourceKind::Work);
                resource->setName(QStringLiteral("R%1").arg(i));
                plan.addResource(resource);
                resources.append(resource);
            }
            plan.modes().setMultipleResources(false);
            plan.applyResourceFilter();
            std::mt19937 random(11);
            plan.modes().setMultipleAssignments(true);
            for (VLTask *task : tasks) {
                if (task->summary())
                    continue;
                plan.addAssignment(VLAssignment::assignmentWithProject(
                    &plan, task, resources[qsizetype(random() % resources.size())].get(), 1.0));
                task->assignmentsDidChange(false);
            }
            plan.modes().setMultipleAssignments(false);
            plan.recalcProjectWithRootTask(nullptr, true);
        }
        controller = std::make_unique<VLDocumentWindowController>(document);
        controller->window()->resize(1400, 820);
        controller->showWindow();
        (void)QTest::qWaitForWindowExposed(controller->window());
        QApplication::setActiveWindow(controller->window());
        settle();
        qApp->installEventFilter(&paints);
    }

    // Work the window left for later turns (rows measured in slices, timers)
    // done outside the timing.
    void settle()
    {
        document.undoManager().runLoopPassEnded();
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QTest::qWait(5);
        }
        document.undoManager().runLoopPassEnded();
    }

    QAction *windowAction(const QString &name) const
    {
        for (QAction *action : controller->windowActions()) {
            if (action->objectName() == name)
                return action;
        }
        return nullptr;
    }

    void watch(std::initializer_list<QWidget *> widgets)
    {
        paints.watched.clear();
        for (QWidget *widget : widgets) {
            if (widget)
                paints.watched.insert(widget);
        }
        paints.painted.clear();
    }

    bool waitForPaints()
    {
        QElapsedTimer waited;
        waited.start();
        while (!paints.allPainted() && waited.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        return paints.allPainted();
    }

    void showGantt()
    {
        if (VLPresentation::of(document.plan()).currentViewName() != VLTaskGanttViewName) {
            windowAction(VLTaskGanttViewName)->trigger();
            settle();
        }
    }
};

EditBenchWindow &benchWindow(qint64 count)
{
    // Kept until the process ends: see DocumentInspectorBench.
    static auto *windows = new std::map<qint64, EditBenchWindow *>;
    EditBenchWindow *&window = (*windows)[count];
    if (!window)
        window = new EditBenchWindow(count);
    return *window;
}

struct TimedRun {
    benchmark::State &state;
    double cpu = 0;

    template<class Work> bool run(EditBenchWindow &w, Work &&work)
    {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadCpuMilliseconds();
        work();
        const bool painted = w.waitForPaints();
        cpu += threadCpuMilliseconds() - startCpu;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!painted)
            state.SkipWithError("the window did not repaint");
        return painted;
    }
    ~TimedRun()
    {
        state.counters["cpu_ms"] = cpu / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    }
};

// The duration cell of a plain task near the top of the Gantt table.
struct DurationCell {
    VLGridView *grid = nullptr;
    qint64 row = -1;
    qint64 column = -1;
    VLTask *task = nullptr;
};

DurationCell durationCell(EditBenchWindow &w)
{
    DurationCell cell;
    VLContentView *view = w.controller->currentView();
    cell.grid = view ? view->gridView() : nullptr;
    if (!cell.grid)
        return cell;
    cell.column = cell.grid->indexOfColumnWithIdentifier(VLTaskDurationString);
    if (cell.column < 0)
        cell.column = cell.grid->indexOfColumnWithIdentifier(VLTaskDuration);
    for (qint64 row = 2; row < cell.grid->entryCount() && row < 40; ++row) {
        auto *task = dynamic_cast<VLTask *>(cell.grid->entryAtIndex(row));
        if (task && !task->summary()) {
            cell.row = row;
            cell.task = task;
            break;
        }
    }
    return cell;
}

// Click, keys, Return: as the window system sends them to the focus of the
// document window (a hover popover shown meanwhile takes no keys). A click
// on the cell already selected would open its editor on the old text, so
// the cell is clicked only when another one is selected.
void typeDuration(const DurationCell &cell, const QString &text)
{
    if (cell.grid->focusedCell() != VLGridCoord { cell.column, cell.row }) {
        const QPoint center = cell.grid->rectForCellAtRow(cell.row, cell.column).center().toPoint();
        QTest::mouseClick(cell.grid, Qt::LeftButton, {}, center);
    }
    QWidget *window = cell.grid->window();
    const auto focus = [window] { return window->focusWidget() ? window->focusWidget() : window; };
    for (const QChar c : text)
        QTest::keyClicks(focus(), QString(c));
    QTest::keyClick(focus(), Qt::Key_Return);
}

bool prepareGantt(benchmark::State &state, EditBenchWindow &w, DurationCell &cell)
{
    w.showGantt();
    cell = durationCell(w);
    if (!cell.task || cell.column < 0 || !w.controller->currentView()->barView()) {
        state.SkipWithError("no duration cell in the Gantt view");
        return false;
    }
    return true;
}

void BM_RepaintWithoutChange(benchmark::State &state)
{
    EditBenchWindow &w = benchWindow(state.range(0));
    DurationCell cell;
    if (!prepareGantt(state, w, cell))
        return;
    VLBarView *bars = w.controller->currentView()->barView();
    TimedRun timed { state };
    for (auto _ : state) {
        w.watch({ cell.grid, bars });
        if (!timed.run(w, [&] {
                cell.grid->update();
                bars->update();
            }))
            break;
    }
    state.counters["tasks"] = double(state.range(0));
}

// A duration typed into the cell, timed; or typed untimed and its Undo
// from the window's action timed.
void durationEditRun(benchmark::State &state, bool timeUndo)
{
    EditBenchWindow &w = benchWindow(state.range(0));
    DurationCell cell;
    if (!prepareGantt(state, w, cell))
        return;
    VLBarView *bars = w.controller->currentView()->barView();
    QAction *undo = w.windowAction(QStringLiteral("VLUndo"));
    TimedRun timed { state };
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = cell.task->duration();
        // Another value than the cell shows, so that the plan changes.
        const int days = before == 2 * 480 ? 3 : 2;
        const auto type = [&] { typeDuration(cell, QStringLiteral("%1d").arg(days)); };
        if (timeUndo) {
            type();
            w.settle();
        }
        w.watch({ cell.grid, bars });
        state.ResumeTiming();
        if (!timed.run(w, [&] {
                if (timeUndo)
                    undo->trigger();
                else
                    type();
            }))
            break;
        state.PauseTiming();
        const bool landed = cell.task->duration() == (timeUndo ? before : days * 480);
        w.settle();
        state.ResumeTiming();
        if (!landed) {
            state.SkipWithError(timeUndo ? "the undo did not restore the duration" : "the typed duration did not land");
            break;
        }
    }
    state.counters["tasks"] = double(state.range(0));
}

void BM_TypeDuration(benchmark::State &state)
{
    durationEditRun(state, false);
}

void BM_UndoTypedDuration(benchmark::State &state)
{
    durationEditRun(state, true);
}

// Arg 1: the index of the standard view.
void BM_SwitchToView(benchmark::State &state)
{
    EditBenchWindow &w = benchWindow(state.range(0));
    const QString name = VLPresentation::standartViewNames().value(int(state.range(1)));
    QAction *action = w.windowAction(name);
    if (!action) {
        state.SkipWithError("no action for the view");
        return;
    }
    state.SetLabel(name.toStdString());
    TimedRun timed { state };
    for (auto _ : state) {
        state.PauseTiming();
        // From another view each time: the Gantt view, or the task sheet to
        // time the Gantt view itself.
        const QString from = name == VLTaskGanttViewName ? VLTaskSheetViewName : VLTaskGanttViewName;
        if (VLPresentation::of(w.document.plan()).currentViewName() != from) {
            w.windowAction(from)->trigger();
            w.settle();
        }
        VLContentView *former = w.controller->currentView();
        state.ResumeTiming();
        // The action makes the new view; its first paint comes on a later
        // turn of the event loop.
        if (!timed.run(w, [&] {
                action->trigger();
                w.watch({ w.controller->currentView() });
            }))
            break;
        state.PauseTiming();
        const bool shown = w.controller->currentView() != former;
        w.settle();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the view did not change");
            break;
        }
    }
    state.counters["tasks"] = double(state.range(0));
}

void viewArguments(benchmark::internal::Benchmark *b)
{
    for (const qint64 tasks : { 1000, 10000, 100000 }) {
        for (int view = 0; view < VLPresentation::standartViewNames().size(); ++view)
            b->Args({ tasks, view });
    }
}

} // namespace

BENCHMARK(BM_RepaintWithoutChange)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeDuration)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoTypedDuration)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToView)->Apply(viewArguments)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
