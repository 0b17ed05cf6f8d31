// Opens the text import sheet on a sample CSV the program writes itself and
// saves what a person sees, at scale 1 and 2, as PNG files in OUTDIR:
// `app_textimport_screenshot OUTDIR` writes textimport-sheet@N.png (the
// mapping), textimport-preview@N.png (with the preview shown) and
// textimport-advanced@N.png (the advanced settings). Runs offscreen.
#include "WidgetPicture.h"
#include "VLApplicationStyle.h"
#include "VLDateTime.h"
#include "VLPlanDocument.h"
#include "VLProject.h"
#include "VLTextImportSheetController.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <cstdio>

namespace
{

bool saveWidget(QWidget *widget, const QString &path, qreal scale)
{
    if (!saveWidgetPicture(widget, path, scale, Qt::magenta)) {
        std::fprintf(stderr, "app_textimport_screenshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outPath = screenshotOutputFolder(argc, argv, "app_textimport_screenshot OUTDIR");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir out(outPath);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("Task Name;Duration;Start;Finish;Remarks;Priority\r\n"
                   "Survey the site;3d;06.01.2025 08:00;08.01.2025 17:00;with the architect;500\r\n"
                   "Pour the foundations;5d;09.01.2025 08:00;15.01.2025 17:00;;700\r\n"
                   "Raise the walls;10d;16.01.2025 08:00;29.01.2025 17:00;two crews;500\r\n"
                   "Roof;4d;30.01.2025 08:00;04.02.2025 17:00;weather permitting;600\r\n");
    }
    VLPlanDocument document;
    QWidget window;
    window.resize(1000, 760);
    window.show();
    VLTextImportSheetController *sheet
        = VLTextImportSheetController::runTaskImportSheetForURL(path, &document.plan(), 1, &window);
    if (!sheet)
        return 1;
    // The user's own mapping of the remarks, shown as they would leave it.
    sheet->mapProgramField(QStringLiteral("VLTaskNotes"), 4);
    auto *fileFields = sheet->findChild<QTableWidget *>(QStringLiteral("fileFields"));
    if (fileFields)
        fileFields->setCurrentCell(4, 0);
    QApplication::processEvents();

    bool ok = true;
    for (const qreal scale : { 1.0, 2.0 }) {
        const QString suffix = QStringLiteral("@%1.png").arg(int(scale));
        ok = saveWidget(sheet, out.filePath(QStringLiteral("textimport-sheet") + suffix), scale) && ok;
    }
    sheet->onButtonTogglePreview();
    QApplication::processEvents();
    for (const qreal scale : { 1.0, 2.0 }) {
        const QString suffix = QStringLiteral("@%1.png").arg(int(scale));
        ok = saveWidget(sheet, out.filePath(QStringLiteral("textimport-preview") + suffix), scale) && ok;
    }
    sheet->onButtonAdvancedClicked();
    QApplication::processEvents();
    for (const qreal scale : { 1.0, 2.0 }) {
        const QString suffix = QStringLiteral("@%1.png").arg(int(scale));
        ok = saveWidget(sheet->advancedPanel(), out.filePath(QStringLiteral("textimport-advanced") + suffix), scale)
            && ok;
    }
    sheet->advancedPanel()->reject();
    sheet->reject();
    return ok ? 0 : 1;
}
