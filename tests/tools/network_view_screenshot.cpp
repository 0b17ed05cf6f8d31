// The network diagram content view (mini toolbar, boxes, links, summary
// marks, a selected box, critical tasks marked) on sample.xml, at device
// pixel ratios 1 and 2, at the configuration's zoom and zoomed out with the
// project summary shown: `network_view_screenshot OUTDIR [PLANFILE]`. Runs
// offscreen.
#include "NetworkViewTestSupport.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLContentView.h"
#include "VLContentViews.h"

#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "network_view_screenshot OUTDIR [PLANFILE]");
    if (folder.isEmpty())
        return 2;
    const QString path = screenshotPlanFile(
        argc, argv, QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml"), "network_view_screenshot");
    if (path.isEmpty())
        return screenshotSkipped;
    QFile file(path);
    VLPlanDocument document;
    VLError error;
    if (!file.open(QIODevice::ReadOnly) || !VLProjectFiles::loadXMLFile(document.plan(), file.readAll(), &error)) {
        std::fprintf(stderr, "network_view_screenshot: cannot read %s\n", qPrintable(path));
        return 1;
    }
    document.presentation().setCurrentViewName(VLTaskNetworkDiagramViewName);
    auto *config = dynamic_cast<VLNetworkViewDisplayConfig *>(document.presentation().currentConfig());
    if (!config) {
        std::fprintf(stderr, "network_view_screenshot: no network configuration\n");
        return 1;
    }
    config->setIndicateCriticalTasks(true);
    struct Shot {
        const char *name;
        double scale;
        bool showsProjectSummary;
    };
    for (const Shot &shot : { Shot { "network", 1.0, false }, Shot { "network-zoomed-out", 0.5, true } }) {
        config->setScaleFactor(shot.scale);
        config->setShowsProjectSummary(shot.showsProjectSummary);
        std::unique_ptr<VLContentView> view(VLContentView::create(QRect(0, 0, 1280, 640), &document, config));
        auto *content = dynamic_cast<VLContentViewNetworkView *>(view.get());
        if (!content) {
            std::fprintf(stderr, "network_view_screenshot: no network content view\n");
            return 1;
        }
        view->show();
        view->documentDidFinishLoading();
        VLNetworkView *network = content->networkView();
        for (const auto &task : document.plan().tasks()) {
            if (task->name() == QStringLiteral("Related Task 1a") || task->name() == QStringLiteral("Second Task")) {
                network->selectBox(task.get(), false);
                break;
            }
        }
        QApplication::processEvents();
        for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
            const QString name = QStringLiteral("%1/%2-x%3.png").arg(folder, QLatin1String(shot.name), QString::number(ratio));
            if (!saveWidgetPicture(view.get(), name, ratio, Qt::magenta)) {
                std::fprintf(stderr, "network_view_screenshot: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
