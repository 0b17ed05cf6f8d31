// How long the interface thread is held while a plan of shared/tools/
// gen_mspdi.py's generator (tasks, a twentieth as many resources) is
// autosaved, saved and opened again in the application's own window
// (VLDocumentController, VLDocumentWindowController): a 10 ms timer on that
// thread records the longest gap between its ticks ("longest_gap_ms") from
// the moment the work is asked for until it has ended (the file written, or
// the reopened plan's window painted). Goal: within 100 ms at every size.
// "after_paint_gap_ms" is the longest gap in the two seconds after a reopened
// plan's window first painted (the views' work left to later turns).
// "snapshot_ms" is what the save command itself took before it answered
// (the snapshot of the process), "work_ms" the whole of the work.
// Run in a Release build with --benchmark_counters_tabular=true.
#include "DocumentFirstPaint.h"
#include "MSProjectXMLBench.h"
#include "VLDocumentController.h"
#include "VLError.h"
#include "VLProjectDocument.h"
#include "VLUserDefaults.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace
{

enum Work { Autosave, Save, Open };

// The longest gap between the ticks of a 10 ms timer while the work runs,
// from its start until done() answers true.
struct Gap {
    double longestMs = 0.0;
    // The longest gap in the while after the work ended (the views' work
    // in later turns: rows completed and measured in slices).
    double afterMs = 0.0;
    double startMs = 0.0;
    double workMs = 0.0;
};

Gap measureGap(const std::function<void()> &start, const std::function<bool()> &done, int settleMs = 0)
{
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    // The ticker runs a while before, so that its first gap is a tick's.
    ticker.start();
    sinceTick.start();
    QTest::qWait(30);
    const auto begin = std::chrono::steady_clock::now();
    start();
    const auto answered = std::chrono::steady_clock::now();
    // qWaitFor would sleep between its looks: the gap is measured by events.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto end = std::chrono::steady_clock::now();
    // The last gap ends at the next tick.
    QTest::qWait(15);
    const qint64 duringWork = longest;
    longest = 0;
    if (settleMs > 0)
        QTest::qWait(settleMs);
    ticker.stop();
    Gap gap;
    gap.longestMs = double(duringWork);
    gap.afterMs = double(longest);
    gap.startMs = std::chrono::duration<double, std::milli>(answered - begin).count();
    gap.workMs = std::chrono::duration<double, std::milli>(end - begin).count();
    return gap;
}

VLProjectDocument *openInWindow(VLDocumentController &controller, const QString &path)
{
    VLProjectDocument *document = nullptr;
    bool finished = false;
    controller.openDocumentWithContentsOfURL(path, true, [&](VLProjectDocument *opened, const VLError &) {
        document = opened;
        finished = true;
    });
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return document;
}

void BM_InterfaceGapWhilePlanSavesAndOpens(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    const Work work = Work(state.range(1));
    const QString path = generatedPlanPath({ QString::number(tasks), QString::number(std::max(1, tasks / 20)),
        QStringLiteral("7") });
    if (path.isEmpty()) {
        state.SkipWithError("the plan could not be generated");
        return;
    }
    DocumentBenchShell shell(QStringLiteral("save"));
    VLDocumentController &controller = shell.controller;
    VLProjectDocument *document = openInWindow(controller, path);
    if (!document) {
        state.SkipWithError("the plan did not open");
        return;
    }
    // What the window does after it first showed the plan (the views'
    // later layout) is not the work measured here.
    QTest::qWait(2000);
    const QString saved = shell.scratch.filePath(QStringLiteral("plan.vlp3"));
    VLError error;
    if (work == Open && !document->saveToURL(saved, &error)) {
        state.SkipWithError(qPrintable(error.failureReason()));
        return;
    }

    Gap worst;
    double workMs = 0.0;
    double startMs = 0.0;
    for (auto _ : state) {
        Gap gap;
        if (work == Autosave || work == Save) {
            // A change to save, as an edit makes one.
            document->updateChangeCount(VLDocumentChangeType::Done);
            bool done = false;
            const auto finished = [&done](bool, const VLError &) { done = true; };
            gap = measureGap(
                [&] {
                    if (work == Autosave)
                        document->autosaveInBackground(finished);
                    else
                        document->saveToURLInBackground(saved, finished);
                },
                [&done] { return done; });
        } else {
            DocumentFirstPaint firstPaint;
            VLProjectDocument *reopened = nullptr;
            controller.closeDocument(document);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            gap = measureGap(
                [&] {
                    controller.openDocumentWithContentsOfURL(saved, true,
                        [&](VLProjectDocument *opened, const VLError &) {
                            reopened = opened;
                            firstPaint.document = opened;
                            if (opened && opened->windowForSheet())
                                opened->windowForSheet()->installEventFilter(&firstPaint);
                        });
                },
                [&] { return firstPaint.painted; }, 2000);
            document = reopened;
            if (!document) {
                state.SkipWithError("the saved plan did not open");
                return;
            }
            document->windowForSheet()->removeEventFilter(&firstPaint);
        }
        state.SetIterationTime(gap.workMs / 1000.0);
        worst.longestMs = std::max(worst.longestMs, gap.longestMs);
        worst.afterMs = std::max(worst.afterMs, gap.afterMs);
        workMs += gap.workMs;
        startMs = std::max(startMs, gap.startMs);
    }
    const double iterations = double(std::max<qint64>(state.iterations(), 1));
    state.counters["longest_gap_ms"] = worst.longestMs;
    state.counters["snapshot_ms"] = work == Open ? 0.0 : startMs;
    state.counters["after_paint_gap_ms"] = worst.afterMs;
    state.counters["work_ms"] = workMs / iterations;
    document->updateChangeCount(VLDocumentChangeType::Cleared);
    controller.closeDocument(document);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Tasks, then the work: 0 autosave, 1 save, 2 open of the saved file.
BENCHMARK(BM_InterfaceGapWhilePlanSavesAndOpens)
    ->ArgsProduct({ { 1000, 10000, 100000 }, { Autosave, Save, Open } })
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
