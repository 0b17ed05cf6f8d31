// Dragging a bar of the Gantt chart by the mouse on the plan of
// shared/tools/gen_mspdi.py 10000 0 7 (10,000 tasks), the chart beside its
// task table offscreen: hover, press, ten moves of the pointer, release, and
// the recalculation the commit sets off, as one user gesture. Counter
// "ms_per_move" is the gesture's time divided by its ten moves; goal: under
// 50 ms per move. Each iteration's move is undone outside the timing.
// Run in a Release build with --benchmark_counters_tabular=true.
#include "../tests/charts/BarViewTestSupport.h"
#include "MSProjectXMLBench.h"
#include "VLBarViewMouseEditing.h"
#include "VLTimelineGeometry.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>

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

void BM_DragBarOnGeneratedPlan(benchmark::State &state)
{
    const QString path = generatedPlanPath({ QString::number(state.range(0)), QStringLiteral("0"), QStringLiteral("7") });
    if (path.isEmpty()) {
        state.SkipWithError("the plan could not be generated");
        return;
    }
    BarDragBenchInteraction interaction;
    VLUserInteraction::ScopedCurrent scopedInteraction(&interaction);
    BarViewTestWindow w;
    QString failure;
    if (!w.openFile(path, VLTaskGanttViewName, &failure)) {
        state.SkipWithError(qPrintable(failure));
        return;
    }
    QCoreApplication::processEvents();

    // The first task on screen that is no summary and has a bar.
    VLTask *task = nullptr;
    qint64 row = 0;
    for (; row < w.table->rowCount() && row < 40; ++row) {
        w.bars->ensureRectsForRow(row);
        VLTask *candidate = w.bars->taskAtRow(row);
        if (candidate && !candidate->summary() && candidate->duration() > 0
            && w.bars->visibleCanvasRect().contains(candidate->barRect().center())) {
            task = candidate;
            break;
        }
    }
    if (!task) {
        state.SkipWithError("no bar on screen to drag");
        return;
    }
    const double step = w.bars->timelineGeometry().columnWidth() * 2 / 10;
    double moveMilliseconds = 0;
    qint64 moves = 0;
    for (auto _ : state) {
        w.bars->ensureRectsForRow(row);
        const VLDateTime startBefore = task->start();
        const QRectF bar = task->barRect();
        const QPointF from = w.bars->mapFromCanvas(QPointF(bar.x() + bar.width() * 0.4, bar.center().y()));
        const auto start = std::chrono::steady_clock::now();
        barDragBenchSend(w.bars, QEvent::MouseMove, from, Qt::NoButton);
        barDragBenchSend(w.bars, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int move = 1; move <= 10; ++move)
            barDragBenchSend(w.bars, QEvent::MouseMove, from + QPointF(step * move, 0), Qt::LeftButton);
        barDragBenchSend(w.bars, QEvent::MouseButtonRelease, from + QPointF(step * 10, 0), Qt::NoButton);
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        moveMilliseconds += std::chrono::duration<double, std::milli>(end - start).count();
        moves += 10;

        state.PauseTiming();
        if (task->start() == startBefore) {
            state.SkipWithError("the bar did not move");
            break;
        }
        w.document.undoManager().runLoopPassEnded();
        if (w.document.undoManager().canUndo())
            w.document.undoManager().undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ms_per_move"] = moves ? moveMilliseconds / double(moves) : 0.0;
    state.counters["tasks"] = double(w.project.tasks().size());
}

} // namespace

BENCHMARK(BM_DragBarOnGeneratedPlan)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
