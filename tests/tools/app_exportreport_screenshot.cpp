// Saves pictures of the scheduling question dialog (two answers, three
// answers, a plain error), the report page in its scroll view, and the
// image export of the whole current view of a plan:
// `app_exportreport_screenshot OUTDIR [PLANFILE]`. Dialogs and the report
// view at scale 1 and 2 (NAME.png, NAME@2x.png); the export as the export
// writes it (view-export.png). Runs offscreen on the tests' own plan unless
// a plan is named; the settings go to a temporary folder.
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLBarView.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLImageExportView.h"
#include "VLReportView.h"
#include "VLReportViewDisplayConfig.h"
#include "VLSchedulingMessagesController.h"
#include "VLScrollView.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

bool exportReportSaveBoth(QWidget *widget, const QString &outDir, const QString &name)
{
    return saveWidgetPicture(widget, QDir(outDir).filePath(name + QStringLiteral(".png")), 1, Qt::magenta)
        && saveWidgetPicture(widget, QDir(outDir).filePath(name + QStringLiteral("@2x.png")), 2, Qt::magenta);
}

bool exportReportSaveDialog(QWidget *window, int type, const QString &message, const QStringList &options,
    const QString &outDir, const QString &name)
{
    VLSchedulingMessagesController *dialog = VLSchedulingMessagesController::freeController();
    if (type == VLSchedulingMessagesController::GeneralErrorMessageType) {
        const qsizetype lineBreak = message.indexOf(u'\n');
        dialog->showGeneralErrorWithTitle(message.left(lineBreak), message.mid(lineBreak + 1));
    } else {
        dialog->showMessageOfType(type, message, options);
    }
    dialog->beginSheet(window, {});
    dialog->adjustSize();
    screenshotSettle();
    const bool ok = exportReportSaveBoth(dialog, outDir, name);
    dialog->done(QDialog::Rejected);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_exportreport_screenshot OUTDIR [PLANFILE]");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    WindowTestServices services;
    VLPlanDocument document;
    VLError error;
    QByteArray planXML = fixturePlanXML();
    if (argc > 2) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "app_exportreport_screenshot: cannot read %s\n", argv[2]);
            return 1;
        }
        planXML = file.readAll();
    }
    if (!VLProjectFiles::loadXMLFile(document.plan(), planXML, &error)) {
        std::fprintf(stderr, "app_exportreport_screenshot: %s\n", qPrintable(error.failureReason()));
        return 1;
    }
    VLDocumentWindowController controller(document);
    controller.showWindow();
    controller.window()->setGeometry(40, 40, 1100, 700);
    screenshotSettle();
    bool ok = true;

    ok &= exportReportSaveDialog(controller.window(), 6,
        QStringLiteral("Task 5 is linked to a predecessor that finishes after the new start."),
        { QStringLiteral("Cancel the change."), QStringLiteral("Remove the link and move the task.") }, outDir,
        QStringLiteral("scheduling-question-two"));
    ok &= exportReportSaveDialog(controller.window(), 2,
        QStringLiteral("Task 7 would start on Saturday, 11 January 2003, a non-working day of its calendar."),
        { QStringLiteral("Cancel the change."), QStringLiteral("Start on the next working day."),
            QStringLiteral("Make this day a working day.") },
        outDir, QStringLiteral("scheduling-question-three"));
    ok &= exportReportSaveDialog(controller.window(), VLSchedulingMessagesController::GeneralErrorMessageType,
        QStringLiteral("The link cannot be made\nA summary task cannot be linked to one of its own subtasks."), {},
        outDir, QStringLiteral("scheduling-plain-error"));

    // The report page at zoom 1 in a scroll view wider than the page.
    VLReportViewDisplayConfig config(QStringLiteral("Reports"), &document.plan());
    config.setScaleFactor(0.5);
    VLScrollView scrollView;
    scrollView.setHasVerticalScroller(true);
    scrollView.setHasHorizontalScroller(true);
    auto *report = new VLReportView;
    scrollView.setDocumentView(report);
    report->setDocument(document.plan().document());
    report->setDisplayConfig(&config);
    scrollView.resize(420, 320);
    scrollView.show();
    screenshotSettle();
    ok &= exportReportSaveBoth(&scrollView, outDir, QStringLiteral("report-view"));

    // The whole current view as the image export draws it.
    VLGridView *grid = controller.currentView() ? controller.currentView()->gridView() : nullptr;
    if (grid) {
        VLGridImageExportSource source(grid);
        VLBarView *bar = controller.currentView()->barView();
        std::unique_ptr<VLBarImageExportSource> chart = bar ? std::make_unique<VLBarImageExportSource>(bar) : nullptr;
        VLImageExportView exportView(
            &source, chart.get(), nullptr, nullptr, VLImageExportView::bitmapExportMaximumSize());
        ok &= exportView.imageRepresentation().save(QDir(outDir).filePath(QStringLiteral("view-export.png")), "PNG");
    }
    if (!ok)
        std::fprintf(stderr, "app_exportreport_screenshot: a picture could not be saved\n");
    return ok ? 0 : 1;
}
