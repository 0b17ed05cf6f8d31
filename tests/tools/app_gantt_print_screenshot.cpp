// Saves printed pages of the Gantt chart as the print command writes them:
// the plan of shared/tools/gen_mspdi.py 300 0 3 (the tests' own plan when
// the generator is absent) on A4 landscape with the page number in the
// header and the legend strip, as a PDF, then its first pages and the first
// page of the second timeline page column as pictures at scale 1, 1.5 and 2
// through pdftoppm: `app_gantt_print_screenshot OUTDIR` (gantt.pdf,
// gantt-PAGE@SCALE.png).
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLContentView.h"
#include "VLPrintGanttView.h"
#include "VLPrintInfo.h"
#include "VLPrintTokenAttachmentCell.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

const char *const ganttPrintProgram = "app_gantt_print_screenshot";

QByteArray ganttPrintPlan()
{
    const QString script = QStringLiteral(VELARO_SHARED_DIR "/tools/gen_mspdi.py");
    if (!QFileInfo::exists(script))
        return fixturePlanXML();
    QProcess python;
    python.start(QStringLiteral("python3"), { script, QStringLiteral("300"), QStringLiteral("0"), QStringLiteral("3") });
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return fixturePlanXML();
    return python.readAllStandardOutput();
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_gantt_print_screenshot OUTDIR");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir folder(outDir);
    WindowTestServices services;
    VLPlanDocument document;
    VLError error;
    if (!VLProjectFiles::loadXMLFile(document.plan(), ganttPrintPlan(), &error)) {
        std::fprintf(stderr, "%s: %s\n", ganttPrintProgram, qPrintable(error.failureReason()));
        return 1;
    }
    document.plan().setTitle(QStringLiteral("Harbour works"));
    VLDocumentWindowController controller(document);
    controller.showWindow();
    screenshotSettle();
    controller.showViewWithConfig(VLPresentation::of(document.plan()).displayConfigForViewWithName(VLTaskGanttViewName));
    screenshotSettle();
    std::unique_ptr<VLPrintView> view = controller.currentView()->printView();
    auto *gantt = dynamic_cast<VLPrintGanttView *>(view.get());
    if (!gantt) {
        std::fprintf(stderr, "%s: the Gantt chart has no Gantt print view\n", ganttPrintProgram);
        return 1;
    }
    auto info = std::make_shared<VLPrintInfo>(view->document());
    info->setRegisterUndo(false);
    info->setPaperSize(QSizeF(842, 595));
    info->setMargins(28, 28, 28, 28);
    info->setDrawsHeader(true);
    info->setHeaderHeight(24);
    info->setLegendPrintType(2);
    info->setLegendHeight(40);
    info->setPrintTodayIndicator(true);
    // Raw pages print as they are numbered, row by row.
    info->setPrintEmptyPages(true);
    VLAttributedText header;
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintTitle")));
    header.append(QStringLiteral(" - page "));
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageNumber")));
    header.append(QStringLiteral(" of "));
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageCount")));
    info->setText(VLPrintInfo::HeaderLeft, header);
    info->setText(VLPrintInfo::Legend, VLAttributedText(QStringLiteral("Legend")));
    view->setConfig(info);
    const QString pdf = folder.filePath(QStringLiteral("gantt.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(info->paperSize(), QPageSize::Point));
        QPainter painter(&writer);
        if (!view->printPages(painter, writer, 1, view->pageCount())) {
            std::fprintf(stderr, "%s: did not print: %s\n", ganttPrintProgram, qPrintable(view->errorMsg()));
            return 1;
        }
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        std::fprintf(stderr, "%s: pdftoppm is not installed\n", ganttPrintProgram);
        return 1;
    }
    // The first pages, and the first page of the second timeline page column.
    QList<quint64> pages { 1, 2 };
    const quint64 continuation = gantt->firstTimelinePageColumn() + 1;
    if (continuation < gantt->pageCountHorizontal())
        pages.append(continuation + 1);
    const std::pair<const char *, int> scales[] = { { "1", 72 }, { "1.5", 108 }, { "2", 144 } };
    for (const quint64 page : pages) {
        if (page > view->pageCount())
            continue;
        for (const auto &[scale, dpi] : scales) {
            const QString out = folder.filePath(QStringLiteral("gantt-%1@%2").arg(page).arg(QLatin1String(scale)));
            QProcess process;
            process.start(pdftoppm, { QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), QStringLiteral("-singlefile"), pdf, out });
            if (!process.waitForFinished() || process.exitCode() != 0)
                return 1;
        }
    }
    std::printf("%s: %llu pages\n", ganttPrintProgram, static_cast<unsigned long long>(view->pageCount()));
    return 0;
}
