// The task usage and resource usage views of a document window opened as
// File > Open opens a plan (the tests' own plan by default): task usage with
// work and cost detail rows and a focused cell, and resource usage with a
// resource over-allocated (its maximum units lowered below what its
// assignments ask), which the grid marks in the attention colour. Each at
// scale 1 and 2: `usage_views_screenshot OUTDIR [PLANFILE]`.
#include "ScreenshotSession.h"

#include "VLContentViews.h"
#include "VLDocumentWindowController.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLTableView.h"
#include "VLTimelineHeaderView.h"
#include "VLUsageDetailValue.h"
#include "VLUsageDetailView.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QMainWindow>

namespace {

void usageShotSettle(int milliseconds = 80)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

VLUsageDetailView *usageShotGrid(VLDocumentWindowController &controller)
{
    auto *split = dynamic_cast<VLContentViewSplit *>(controller.currentView());
    return split ? dynamic_cast<VLUsageDetailView *>(split->rightView()) : nullptr;
}

// Scrolls the grid to the first period with work of its first entry row.
void usageShotShowWork(VLUsageDetailView &grid)
{
    for (qint64 row = 0; row < grid.rowCount(); ++row) {
        VLEntry *entry = grid.rowInfos()[size_t(row)].entry();
        if (!entry || !(entry->work() > 0))
            continue;
        const qint64 column = qint64(grid.timelineGeometry().columnForDate(entry->start()));
        grid.scrollCellToVisible(grid.cellIndexForRow(0, std::max<qint64>(0, column - 2)));
        grid.scrollCellToVisible(grid.cellIndexForRow(0, column + 8));
        return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    const QString outPath = screenshotOutputFolder(argc, argv, "usage_views_screenshot OUTDIR [PLANFILE]");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    ScreenshotSession session;
    const ScreenshotSession::OpenedWindow opened = session.openWindow(argc, argv, "usage_views_screenshot");
    VLProjectDocument *document = opened.document;
    VLDocumentWindowController *controller = opened.controller;
    if (!controller)
        return 1;
    QMainWindow *window = controller->window();
    window->setGeometry(40, 40, 1280, 760);
    controller->hideNavigationContainer();
    controller->hideInspectorContainer();
    bool ok = true;

    // Task usage with work and cost, a work cell focused.
    controller->showView(4);
    usageShotSettle();
    VLUsageDetailView *grid = usageShotGrid(*controller);
    if (!grid) {
        std::fprintf(stderr, "usage_views_screenshot: task usage shows no usage grid\n");
        return 1;
    }
    if (auto *config = grid->usageConfig())
        config->addDetailColumn(config->detailColumnWithName(QStringLiteral("VLUsageDetailCost")));
    usageShotSettle();
    usageShotShowWork(*grid);
    for (qint64 row = 0; row < grid->rowCount(); ++row) {
        VLEntry *entry = grid->rowInfos()[size_t(row)].entry();
        if (entry && entry->work() > 0) {
            const qint64 column = qint64(grid->timelineGeometry().columnForDate(entry->start())) + 1;
            grid->moveFocusedCellToRow(grid->getRowIndexForTableRowIndex(row, 0), column, true);
            break;
        }
    }
    usageShotSettle();
    ok = saveAtScales(window, outPath, QStringLiteral("task-usage")) && ok;

    // Resource usage with the first resource over-allocated.
    VLProject *plan = controller->project();
    if (plan && !plan->resources().isEmpty()) {
        plan->resources().first()->setMaxUnits(0.25);
        plan->recalcProjectWithRootTask(nullptr, true);
    }
    controller->showView(6);
    usageShotSettle();
    if (VLUsageDetailView *resources = usageShotGrid(*controller)) {
        usageShotShowWork(*resources);
        usageShotSettle();
        ok = saveAtScales(window, outPath, QStringLiteral("resource-usage")) && ok;
        // The grid alone, larger, for a close look at its cells.
        ok = saveAtScales(resources->enclosingScrollView(), outPath, QStringLiteral("resource-usage-grid")) && ok;
    } else {
        std::fprintf(stderr, "usage_views_screenshot: resource usage shows no usage grid\n");
        ok = false;
    }
    document->close();
    usageShotSettle();
    return ok ? 0 : 1;
}
