// Saves pictures of what the document window's commands show:
// `app_commands_screenshot OUTDIR`. The print preview and the PDF export's
// preview in place of the window's content, the image preview over it, and
// the list of resources offered by a resource import, each at scale 1 and 2
// (NAME.png, NAME@2x.png), and the Gantt chart given back by the print
// preview's Done at scale 1, 1.5 and 2 (NAME@1.png, NAME@1.5.png, NAME@2.png). Runs offscreen on the tests' own plan; the
// settings go to a temporary folder, not the user's.
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLImagePreviewView.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <cstdio>

namespace {

void commandsSettle(int milliseconds = 100)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool commandsSaveBoth(QWidget *widget, const QString &outDir, const QString &name)
{
    return saveWidgetPicture(widget, QDir(outDir).filePath(name + QStringLiteral(".png")), 1, Qt::magenta)
        && saveWidgetPicture(widget, QDir(outDir).filePath(name + QStringLiteral("@2x.png")), 2, Qt::magenta);
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_commands_screenshot OUTDIR");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    WindowTestServices services;
    VLPlanDocument document;
    VLError error;
    if (!VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error)) {
        std::fprintf(stderr, "app_commands_screenshot: %s\n", qPrintable(error.failureReason()));
        return 1;
    }
    VLDocumentWindowController controller(document);
    controller.showWindow();
    controller.window()->setGeometry(40, 40, 1100, 700);
    controller.showView(3);
    commandsSettle();
    bool ok = true;

    controller.showPrintPreview();
    commandsSettle(300);
    ok = commandsSaveBoth(controller.window(), outDir, QStringLiteral("print-preview")) && ok;
    controller.printPreviewOnBtnCancelClicked();
    commandsSettle();

    // The Gantt chart as the print preview's Done gives it back.
    controller.showView(0);
    commandsSettle();
    controller.showPrintPreview();
    commandsSettle(300);
    controller.printPreviewOnBtnDoneClicked();
    commandsSettle();
    ok = saveWidgetAtBothScales(controller.window(), QDir(outDir), QStringLiteral("gantt-after-print-preview"),
             "app_commands_screenshot")
        && ok;
    controller.showView(3);
    commandsSettle();

    controller.exportPdfWithPreview(QDir(outDir).filePath(QStringLiteral("unused.pdf")));
    commandsSettle(300);
    ok = commandsSaveBoth(controller.window(), outDir, QStringLiteral("pdf-export-preview")) && ok;
    controller.printPreviewOnBtnCancelClicked();
    commandsSettle();

    QImage image(320, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(70, 130, 180));
    {
        QPainter painter(&image);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Attachment"));
    }
    controller.showImagePreview(image, QRectF(40, 60, 32, 22));
    commandsSettle(600);
    ok = commandsSaveBoth(controller.window(), outDir, QStringLiteral("image-preview")) && ok;
    controller.hideImagePreview();
    commandsSettle();

    if (!ok)
        std::fprintf(stderr, "app_commands_screenshot: a picture could not be saved\n");
    return ok ? 0 : 1;
}
