// Opening the plan of shared/tools/gen_mspdi.py 100000 5000 7 as the user
// opens it (File > Open: VLDocumentController::openDocumentWithContentsOfURL)
// until its window has painted its first frame, against the import alone
// (VLFileFormatRegistry::readProjectFromFile into a plan of its own) in the
// same iteration. Goal: the open within 1.3 times the import, and the
// interface thread never held for more than 100 ms while the file reads and
// the window comes up: a 5 ms timer on that thread measures the longest gap
// between its ticks ("longest_gap_ms").
// Run in a Release build with --benchmark_counters_tabular=true.
#include "DocumentFirstPaint.h"
#include "MSProjectXMLBench.h"
#include "VLDocumentController.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectDocument.h"
#include "VLUserDefaults.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

namespace
{

void BM_OpenGeneratedPlanInWindow(benchmark::State &state)
{
    const QString path = generatedPlanPath(
        { QString::number(state.range(0)), QString::number(state.range(1)), QString::number(state.range(2)) });
    if (path.isEmpty()) {
        state.SkipWithError("the plan could not be generated");
        return;
    }
    DocumentBenchShell shell(QStringLiteral("open"));
    VLDocumentController &controller = shell.controller;

    double openMs = 0.0;
    double importMs = 0.0;
    double longestGapMs = 0.0;
    double bestOpenMs = std::numeric_limits<double>::max();
    double bestImportMs = std::numeric_limits<double>::max();
    for (auto _ : state) {
        {
            VLProject project;
            VLPresentation presentation(project);
            VLError error;
            const auto start = std::chrono::steady_clock::now();
            if (!VLFileFormatRegistry::shared().readProjectFromFile(project, path, QString(), &error)) {
                state.SkipWithError(qPrintable(error.failureReason()));
                break;
            }
            const double ms
                = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            importMs += ms;
            bestImportMs = std::min(bestImportMs, ms);
        }

        DocumentFirstPaint firstPaint;
        VLProjectDocument *document = nullptr;
        bool failed = false;
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
        });
        const auto start = std::chrono::steady_clock::now();
        sinceTick.start();
        ticker.start();
        controller.openDocumentWithContentsOfURL(path, true, [&](VLProjectDocument *opened, const VLError &) {
            document = opened;
            firstPaint.document = opened;
            failed = !opened;
            if (opened && opened->windowForSheet())
                opened->windowForSheet()->installEventFilter(&firstPaint);
        });
        const bool done = QTest::qWaitFor([&] { return failed || firstPaint.painted; }, 600000);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ticker.stop();
        if (!done || failed || !document) {
            state.SkipWithError("the plan did not open");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        openMs += ms;
        bestOpenMs = std::min(bestOpenMs, ms);
        longestGapMs = std::max(longestGapMs, double(longestGap));

        state.PauseTiming();
        document->windowForSheet()->removeEventFilter(&firstPaint);
        // The plan is unchanged but foreign: close it without the review.
        document->updateChangeCount(VLDocumentChangeType::Cleared);
        controller.closeDocument(document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    const double iterations = double(std::max<qint64>(state.iterations(), 1));
    state.counters["open_ms"] = openMs / iterations;
    state.counters["import_ms"] = importMs / iterations;
    state.counters["ratio"] = importMs > 0 ? openMs / importMs : 0.0;
    state.counters["best_ratio"] = bestImportMs > 0 && state.iterations() > 0 ? bestOpenMs / bestImportMs : 0.0;
    state.counters["longest_gap_ms"] = longestGapMs;
}

// The small plan is for quick runs and profiles.
BENCHMARK(BM_OpenGeneratedPlanInWindow)
    ->Args({ 10000, 500, 7 })
    ->Args({ 100000, 5000, 7 })
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
