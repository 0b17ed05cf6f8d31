// The task table of a document window as a user meets it: the last rows of
// the plan with their row numbers, and the cell editor open on a task's name
// and on its duration, each at scale 1, 1.5 and 2:
// `app_sheet_screenshot OUTDIR [PLANFILE]` (the tests' own plan by default;
// a plan of 100,000 tasks shows the widest row numbers).
// Runs offscreen; the settings and support folder go to a temporary folder.
#include "ScreenshotSession.h"

#include "VLContentView.h"
#include "VLDocumentWindowController.h"
#include "VLGridView.h"
#include "VLTaskColumns.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QMainWindow>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    const QString outPath = screenshotOutputFolder(argc, argv, "app_sheet_screenshot OUTDIR [PLANFILE]");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir out(outPath);
    ScreenshotSession session;
    const ScreenshotSession::OpenedWindow opened = session.openWindow(argc, argv, "app_sheet_screenshot");
    VLDocumentWindowController *controller = opened.controller;
    if (!controller)
        return 1;
    QMainWindow *window = controller->window();
    controller->showView(0);
    controller->hideNavigationContainer();
    controller->hideInspectorContainer();
    controller->hideLibraryContainer();
    settleEvents(300);
    VLContentView *view = controller->currentView();
    VLGridView *grid = view ? view->gridView() : nullptr;
    if (!grid) {
        std::fprintf(stderr, "app_sheet_screenshot: the view has no table\n");
        return 1;
    }
    bool ok = true;
    const auto save = [&](const char *name) {
        settleEvents();
        for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
            const QString suffix = ratio > 1.75 ? QStringLiteral("@2x") : ratio > 1 ? QStringLiteral("@1.5x") : QString();
            const QString path = out.filePath(QStringLiteral("%1%2.png").arg(QLatin1String(name), suffix));
            if (!saveWidgetPicture(window, path, ratio, Qt::magenta)) {
                std::fprintf(stderr, "app_sheet_screenshot: cannot write %s\n", qPrintable(path));
                ok = false;
            }
        }
    };
    // The last rows: the largest row numbers.
    const qint64 last = grid->entryCount() - 1;
    grid->scrollCellToVisible(grid->cellIndexForRow(last, 1));
    grid->selectRow(last, false);
    save("01-last-rows");
    // The editor over a name and over a duration: the text stays as drawn.
    const qint64 name = grid->indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
    const qint64 duration = grid->indexOfColumnWithIdentifier(VLTaskDurationString);
    const qint64 row = std::min<qint64>(2, last);
    grid->scrollCellToVisible(grid->cellIndexForRow(row, name));
    grid->editColumn(name, row, nullptr, false);
    save("02-editor-name");
    grid->abortEditing();
    grid->editColumn(duration, row, nullptr, false);
    save("03-editor-duration");
    grid->abortEditing();
    return ok ? 0 : 1;
}
