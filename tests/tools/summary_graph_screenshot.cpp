// The Gantt chart of a plan with its summary-graph area: the legend below
// the table, the graphs below the chart and the footer with its buttons,
// with two graphs (a task summary graph of the whole plan, a resource usage
// graph of the plan's first work resource), the second one selected:
// `summary_graph_screenshot OUTDIR [PLANFILE]` (the tests' own plan by
// default). Writes the window and the summary-graph area alone, each at
// scale 1 and 2. Runs offscreen with settings of its own.
#include "ScreenshotSession.h"

#include "VLContentViews.h"
#include "VLDocumentWindowController.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphPropsController.h"
#include "VLSummaryGraphLegendView.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>
#include <QtWidgets/QMainWindow>

namespace {

void summaryShotSettle(int milliseconds = 80)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void summaryShotFinishAnimation(VLContentViewSplit *view)
{
    for (int i = 0; i < 50 && view->tableScrollView()->auxAreaAnimation()->state() == QAbstractAnimation::Running; ++i)
        summaryShotSettle(20);
    summaryShotSettle();
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    const QString outPath = screenshotOutputFolder(argc, argv, "summary_graph_screenshot OUTDIR [PLANFILE]");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    ScreenshotSession session;
    const ScreenshotSession::OpenedWindow opened = session.openWindow(argc, argv, "summary_graph_screenshot");
    VLProjectDocument *document = opened.document;
    VLDocumentWindowController *controller = opened.controller;
    if (!controller)
        return 1;
    QMainWindow *window = controller->window();
    controller->showView(int(VLPresentation::standartViewNames().indexOf(VLTaskGanttViewName)));
    summaryShotSettle();
    auto *view = dynamic_cast<VLContentViewSplit *>(controller->currentView());
    auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(VLPresentation::of(document->plan()).currentConfig());
    if (!view || !config || !view->legendView()) {
        std::fprintf(stderr, "summary_graph_screenshot: the Gantt chart has no summary-graph area\n");
        return 1;
    }
    VLLegendView *legend = view->legendView();
    config->setSummaryGraphAreaVisible(true);
    summaryShotFinishAnimation(view);
    // The two graphs as a user adds them: from the legend's commands.
    while (!config->summaryGraphs().isEmpty())
        config->removeSummaryGraphAtIndex(0);
    legend->addTaskSummaryGraph();
    summaryShotFinishAnimation(view);
    VLSummaryGraphPropsController::sharedController().hidePopover();
    legend->addResourceSummaryGraph();
    summaryShotFinishAnimation(view);
    VLSummaryGraphPropsController::sharedController().hidePopover();
    if (config->summaryGraphs().size() != 2) {
        std::fprintf(stderr, "summary_graph_screenshot: the graphs were not added\n");
        return 1;
    }
    for (const auto &resource : document->plan().resources()) {
        if (resource->type() == VLResourceKind::Work) {
            config->summaryGraphs().last()->setResource(resource.get());
            break;
        }
    }
    summaryShotSettle();
    // A wider table pane leaves room for the faint kind labels.
    view->setDividerPosition(520);
    summaryShotSettle();
    legend->selectRow(1, Qt::NoModifier);
    legend->setFocus();
    summaryShotSettle();

    const QDir out(outPath);
    bool ok = saveAtScales(window, out.path(), QStringLiteral("gantt-two-summary-graphs"), Qt::magenta);
    // The lower part of the view: the area with the last table rows above it.
    const QRect area = view->rect().adjusted(0, std::max(0, view->height() - 260), 0, 0);
    for (const int scale : { 1, 2 }) {
        const QString path = out.filePath(QStringLiteral("summary-graph-area@%1x.png").arg(scale));
        QPixmap picture(area.size() * scale);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::magenta);
        QPainter painter(&picture);
        view->render(&painter, QPoint(), QRegion(area));
        painter.end();
        ok = picture.save(path, "PNG") && ok;
        std::printf("%s\n", qPrintable(path));
    }
    return ok ? 0 : 1;
}
