// Saves printed pages of the task and resource sheets and of the network
// diagram on the tests' own plan as the print command writes them (a PDF per
// view), then the first pages (and the diagram's legend page) as pictures at
// scale 1, 1.5 and 2 through pdftoppm:
// `app_table_print_screenshot OUTDIR [PLANFILE]` (NAME.pdf,
// NAME-PAGE@SCALE.png), on the plan file when one is named.
#include "ScreenshotSession.h"
#include "WidgetPicture.h"

#include "VLDocumentWindowController.h"
#include "VLPresentation.h"
#include "VLContentView.h"
#include "VLPrintInfo.h"
#include "VLPrintTableView.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

const char *const tablePrintProgram = "app_table_print_screenshot";

// The pages saved as pictures: the first two, and the last one (the legend
// page where the view has one) when lastToo.
bool savePages(VLDocumentWindowController &controller, const QString &viewName, const QDir &folder,
    const QString &name, const QSizeF &paper, bool lastToo = false)
{
    controller.showViewWithConfig(VLPresentation::of(controller.document().plan()).displayConfigForViewWithName(viewName));
    screenshotSettle();
    std::unique_ptr<VLPrintView> view = controller.currentView()->printView();
    if (!view) {
        std::fprintf(stderr, "%s: %s has no print view\n", tablePrintProgram, qPrintable(viewName));
        return false;
    }
    auto info = std::make_shared<VLPrintInfo>(view->document());
    info->setRegisterUndo(false);
    info->setPaperSize(paper);
    info->setLegendPrintType(lastToo ? 1 : 0);
    info->setMargins(20, 20, 20, 20);
    view->setConfig(info);
    const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(info->paperSize(), QPageSize::Point));
        QPainter painter(&writer);
        if (!view->printPages(painter, writer, 1, view->pageCount())) {
            std::fprintf(stderr, "%s: %s did not print: %s\n", tablePrintProgram, qPrintable(viewName),
                qPrintable(view->errorMsg()));
            return false;
        }
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        std::fprintf(stderr, "%s: pdftoppm is not installed\n", tablePrintProgram);
        return false;
    }
    QList<quint64> pages;
    for (quint64 page = 1; page <= std::min<quint64>(view->pageCount(), 2); ++page)
        pages.append(page);
    if (lastToo && !pages.contains(view->pageCount()))
        pages.append(view->pageCount());
    const std::pair<const char *, int> scales[] = { { "1", 72 }, { "1.5", 108 }, { "2", 144 } };
    for (const quint64 page : pages) {
        for (const auto &[scale, dpi] : scales) {
            const QString out = folder.filePath(QStringLiteral("%1-%2@%3").arg(name).arg(page).arg(QLatin1String(scale)));
            QProcess process;
            process.start(pdftoppm, { QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), QStringLiteral("-singlefile"), pdf, out });
            if (!process.waitForFinished() || process.exitCode() != 0)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_table_print_screenshot OUTDIR [PLANFILE]");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir folder(outDir);
    ScreenshotSession session;
    const ScreenshotSession::OpenedWindow opened = session.openWindow(argc, argv, tablePrintProgram);
    if (!opened.controller)
        return 1;
    VLDocumentWindowController &controller = *opened.controller;
    screenshotSettle();
    const QSizeF paper(420, 298);
    bool ok = savePages(controller, VLTaskSheetViewName, folder, QStringLiteral("task-sheet"), paper);
    ok = savePages(controller, VLResourceSheetViewName, folder, QStringLiteral("resource-sheet"), paper) && ok;
    ok = savePages(controller, VLTaskNetworkDiagramViewName, folder, QStringLiteral("network"), QSizeF(842, 595), true)
        && ok;
    return ok ? 0 : 1;
}
