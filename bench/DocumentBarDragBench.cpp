// Dragging a bar of the Gantt chart by the mouse on the plan of
// shared/tools/gen_mspdi.py 10000 0 7 (10,000 tasks), the chart beside its
// task table offscreen: hover, press, ten moves of the pointer, release, and
// the recalculation the commit sets off, as one user gesture. Counter
// "ms_per_move" is the gesture's time divided by its ten moves; goal: under
// 50 ms per move. Each iteration's move is undone outside the timing. The
// gesture runs twice: on the chart beside a plain table in a test window,
// and on the chart of the window's own Gantt content view.
// Run in a Release build with --benchmark_counters_tabular=true.
#include "../tests/charts/BarViewTestSupport.h"
#include "MSProjectXMLBench.h"
#include "ShownContentView.h"
#include "VLBarViewMouseEditing.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLTimelineGeometry.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{

// Scheduling questions are answered with their first option.
struct BarDragBenchInteraction : VLUserInteraction {
    void askSchedulingQuestion(int, const QString &, const QStringList &, QuestionCompletion completion) override
    {
        completion(true, 0, false);
    }
    void showStatusText(const QString &, int) override {}
    void beep() override {}
};

void barDragBenchSend(QWidget *view, QEvent::Type type, const QPointF &point, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, view->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

// The gesture, timed, on the first bar on screen that is no summary; each
// move undone outside the timing.
void barDragBenchRun(benchmark::State &state, VLBarView *bars, qint64 rowCount, VLUndoManager &undo)
{
    VLTask *task = nullptr;
    qint64 row = 0;
    for (; row < rowCount && row < 40; ++row) {
        bars->ensureRectsForRow(row);
        VLTask *candidate = bars->taskAtRow(row);
        if (candidate && !candidate->summary() && candidate->duration() > 0
            && bars->visibleCanvasRect().contains(bars->barRectsOf(candidate).barRect.center())) {
            task = candidate;
            break;
        }
    }
    if (!task) {
        state.SkipWithError("no bar on screen to drag");
        return;
    }
    const double step = bars->timelineGeometry().columnWidth() * 2 / 10;
    double moveMilliseconds = 0;
    qint64 moves = 0;
    for (auto _ : state) {
        bars->ensureRectsForRow(row);
        const VLDateTime startBefore = task->start();
        const QRectF bar = bars->barRectsOf(task).barRect;
        const QPointF from = bars->mapFromCanvas(QPointF(bar.x() + bar.width() * 0.4, bar.center().y()));
        const auto start = std::chrono::steady_clock::now();
        barDragBenchSend(bars, QEvent::MouseMove, from, Qt::NoButton);
        barDragBenchSend(bars, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int move = 1; move <= 10; ++move)
            barDragBenchSend(bars, QEvent::MouseMove, from + QPointF(step * move, 0), Qt::LeftButton);
        barDragBenchSend(bars, QEvent::MouseButtonRelease, from + QPointF(step * 10, 0), Qt::NoButton);
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        moveMilliseconds += std::chrono::duration<double, std::milli>(end - start).count();
        moves += 10;

        state.PauseTiming();
        if (task->start() == startBefore) {
            state.SkipWithError("the bar did not move");
            break;
        }
        undo.runLoopPassEnded();
        if (undo.canUndo())
            undo.undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ms_per_move"] = moves ? moveMilliseconds / double(moves) : 0.0;
}

QString barDragBenchPlan(benchmark::State &state)
{
    const QString path = generatedPlanPath({ QString::number(state.range(0)), QStringLiteral("0"), QStringLiteral("7") });
    if (path.isEmpty())
        state.SkipWithError("the plan could not be generated");
    return path;
}

// The chart beside a plain table in a test window.
void BM_DragBarOnGeneratedPlan(benchmark::State &state)
{
    const QString path = barDragBenchPlan(state);
    if (path.isEmpty())
        return;
    BarDragBenchInteraction interaction;
    VLUserInteraction::ScopedCurrent scopedInteraction(&interaction);
    BarViewTestWindow w;
    QString failure;
    if (!w.openFile(path, VLTaskGanttViewName, &failure)) {
        state.SkipWithError(qPrintable(failure));
        return;
    }
    QCoreApplication::processEvents();
    barDragBenchRun(state, w.bars, w.table->rowCount(), w.document.undoManager());
    state.counters["tasks"] = double(w.project.tasks().size());
}

// The chart of the window's own Gantt content view (its real task table,
// toolbars, split view and timeline), shown offscreen.
void BM_DragBarInContentView(benchmark::State &state)
{
    const QString path = barDragBenchPlan(state);
    if (path.isEmpty())
        return;
    BarDragBenchInteraction interaction;
    VLUserInteraction::ScopedCurrent scopedInteraction(&interaction);
    VLPlanDocument document;
    QFile file(path);
    VLError error;
    if (!file.open(QIODevice::ReadOnly) || !VLProjectFiles::loadXMLFile(document.plan(), file.readAll(), &error)) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot read ") + path));
        return;
    }
    document.presentation().setCurrentViewName(VLTaskGanttViewName);
    const std::unique_ptr<VLContentView> view = shownContentView(document, document.presentation().currentConfig());
    if (!view || !view->barView() || !view->gridView()) {
        state.SkipWithError("the Gantt view has no chart");
        return;
    }
    barDragBenchRun(state, view->barView(), view->gridView()->rowCount(), document.undoManager());
    state.counters["tasks"] = double(document.plan().tasks().size());
}

} // namespace

BENCHMARK(BM_DragBarOnGeneratedPlan)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DragBarInContentView)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
