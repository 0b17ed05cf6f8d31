// Saves printed pages of the Gantt chart as the print command writes them:
// the plan of shared/tools/gen_mspdi.py 300 0 3 (the tests' own plan when
// the generator is absent) on A4 landscape with the page number in the
// header and the legend strip, as a PDF, then its first pages and the first
// page of the second timeline page column as pictures at scale 1, 1.5 and 2
// through pdftoppm: `app_gantt_print_screenshot OUTDIR` (gantt.pdf,
// gantt-PAGE@SCALE.png). The same for the plan of gen_mspdi.py 60 6 7: its
// chart with two summary graphs (graphs.pdf, graphs-PAGE@SCALE.png: the last
// page row's first pages) and its task usage view (usage.pdf,
// usage-PAGE@SCALE.png).
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLContentView.h"
#include "VLPrintGanttView.h"
#include "VLPrintInfo.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintUsageView.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

const char *const ganttPrintProgram = "app_gantt_print_screenshot";

QByteArray ganttPrintPlan(const QStringList &arguments)
{
    const QString script = QStringLiteral(VELARO_SHARED_DIR "/tools/gen_mspdi.py");
    if (!QFileInfo::exists(script))
        return fixturePlanXML();
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList { script } + arguments);
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return fixturePlanXML();
    return python.readAllStandardOutput();
}

std::shared_ptr<VLPrintInfo> ganttPrintSettings(VLDocument *document, bool legend)
{
    auto info = std::make_shared<VLPrintInfo>(document);
    info->setRegisterUndo(false);
    info->setPaperSize(QSizeF(842, 595));
    info->setMargins(28, 28, 28, 28);
    info->setDrawsHeader(true);
    info->setHeaderHeight(24);
    info->setLegendPrintType(legend ? 2 : 0);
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
    if (legend)
        info->setText(VLPrintInfo::Legend, VLAttributedText(QStringLiteral("Legend")));
    return info;
}

// Writes the view's pages as name.pdf and the chosen pages as pictures.
bool ganttPrintPages(VLPrintView &view, const QDir &folder, const QString &name, QList<quint64> pages)
{
    const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(view.config()->paperSize(), QPageSize::Point));
        QPainter painter(&writer);
        if (!view.printPages(painter, writer, 1, view.pageCount())) {
            std::fprintf(stderr, "%s: did not print: %s\n", ganttPrintProgram, qPrintable(view.errorMsg()));
            return false;
        }
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        std::fprintf(stderr, "%s: pdftoppm is not installed\n", ganttPrintProgram);
        return false;
    }
    const std::pair<const char *, int> scales[] = { { "1", 72 }, { "1.5", 108 }, { "2", 144 } };
    for (const quint64 page : pages) {
        if (page < 1 || page > view.pageCount())
            continue;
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
    std::printf("%s: %s: %llu pages\n", ganttPrintProgram, qPrintable(name),
        static_cast<unsigned long long>(view.pageCount()));
    return true;
}

// The print view of the named view, shown in the window first.
std::unique_ptr<VLPrintView> ganttPrintViewOf(VLDocumentWindowController &controller, VLPlanDocument &document,
    const QString &viewName)
{
    controller.showViewWithConfig(VLPresentation::of(document.plan()).displayConfigForViewWithName(viewName));
    screenshotSettle();
    return controller.currentView()->printView();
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
    {
        VLPlanDocument document;
        VLError error;
        if (!VLProjectFiles::loadXMLFile(document.plan(),
                ganttPrintPlan({ QStringLiteral("300"), QStringLiteral("0"), QStringLiteral("3") }), &error)) {
            std::fprintf(stderr, "%s: %s\n", ganttPrintProgram, qPrintable(error.failureReason()));
            return 1;
        }
        document.plan().setTitle(QStringLiteral("Harbour works"));
        VLDocumentWindowController controller(document);
        controller.showWindow();
        screenshotSettle();
        std::unique_ptr<VLPrintView> view = ganttPrintViewOf(controller, document, VLTaskGanttViewName);
        auto *gantt = dynamic_cast<VLPrintGanttView *>(view.get());
        if (!gantt) {
            std::fprintf(stderr, "%s: the Gantt chart has no Gantt print view\n", ganttPrintProgram);
            return 1;
        }
        view->setConfig(ganttPrintSettings(view->document(), true));
        // The first pages, and the first page of the second timeline page column.
        QList<quint64> pages { 1, 2 };
        const quint64 continuation = gantt->firstTimelinePageColumn() + 1;
        if (continuation < gantt->pageCountHorizontal())
            pages.append(continuation + 1);
        if (!ganttPrintPages(*view, folder, QStringLiteral("gantt"), pages))
            return 1;
    }
    {
        VLPlanDocument document;
        VLError error;
        if (!VLProjectFiles::loadXMLFile(document.plan(),
                ganttPrintPlan({ QStringLiteral("60"), QStringLiteral("6"), QStringLiteral("7") }), &error))
            return 1;
        document.plan().setTitle(QStringLiteral("Harbour works"));
        VLDocumentWindowController controller(document);
        controller.showWindow();
        screenshotSettle();
        // Two summary graphs below the rows: bars and a line.
        ganttPrintViewOf(controller, document, VLTaskGanttViewName);
        auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(controller.currentView()->displayConfig());
        if (!config)
            return 1;
        config->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
        config->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 1)->values().first()->setDisplayType(
            VLSummaryGraphValue::Line);
        config->setSummaryGraphAreaVisible(true);
        screenshotSettle();
        std::unique_ptr<VLPrintView> graphs = controller.currentView()->printView();
        graphs->setConfig(ganttPrintSettings(graphs->document(), true));
        const quint64 lastRow = graphs->pageCountVertical() - 1;
        const quint64 across = graphs->pageCountHorizontal();
        const quint64 timeline = dynamic_cast<VLPrintGanttView *>(graphs.get())->firstTimelinePageColumn();
        if (!ganttPrintPages(*graphs, folder, QStringLiteral("graphs"),
                { lastRow * across + 1, lastRow * across + timeline + 1, lastRow * across + timeline + 2 }))
            return 1;
        std::unique_ptr<VLPrintView> view = ganttPrintViewOf(controller, document, VLTaskUsageViewName);
        auto *usage = dynamic_cast<VLPrintUsageView *>(view.get());
        if (!usage) {
            std::fprintf(stderr, "%s: the task usage view has no usage print view\n", ganttPrintProgram);
            return 1;
        }
        view->setConfig(ganttPrintSettings(view->document(), false));
        const quint64 usageTimeline = usage->firstTimelinePageColumn();
        if (!ganttPrintPages(*view, folder, QStringLiteral("usage"), { 1, usageTimeline + 1, usageTimeline + 2 }))
            return 1;
    }
    return 0;
}
