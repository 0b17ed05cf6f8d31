// The Gantt chart of sample.xml with its summary-graph area: a task graph of
// work (bars) and its running sum (line), a resource graph and the resource usage of an
// over-allocated resource with its 100 % line, the second row selected; then
// the value popovers of a day of the task graph and of the resource usage
// graph; at device pixel ratios 1 and 2:
// `graph_view_screenshot OUTDIR [PLANFILE]`.
// Runs offscreen.
#include "GraphViewTestSupport.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLGraphValuePopover.h"
#include "VLAssignment.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimelineGeometry.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "graph_view_screenshot OUTDIR [PLANFILE]");
    if (folder.isEmpty())
        return 2;
    const QString plan = screenshotPlanFile(
        argc, argv, QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml"), "graph_view_screenshot");
    if (plan.isEmpty())
        return screenshotSkipped;
    GraphViewTestWindow w;
    QString failure;
    if (!w.openWithGraphs(plan, &failure)) {
        std::fprintf(stderr, "graph_view_screenshot: %s\n", qPrintable(failure));
        return 1;
    }
    // A work resource at 150 % on the long task: over-allocated every day.
    auto resource = VLResource::resourceWithProject(&w.project);
    resource->setName(QStringLiteral("Pat"));
    resource->setType(VLResourceKind::Work);
    w.project.addResource(resource);
    if (VLTask *task = w.bars->taskAtRow(w.rowOfTaskNamed(QStringLiteral("Second Task")))) {
        w.project.addAssignments({ VLAssignment::assignmentWithProject(&w.project, task, resource.get(), 1.5) },
                                 VLTaskKind::FixedUnits, false, task);
    }
    w.project.recalcProjectWithRootTask(nullptr, false);

    auto work = w.addGraph(VLSummaryGraph::TaskGraph);
    work->setLineHeight(80);
    auto runningSum = work->addNewValue();
    runningSum->setSummaryType(VLSummaryGraphValue::CummulativeSummary);
    runningSum->setDisplayType(VLSummaryGraphValue::Line);
    runningSum->setShowLabel(false);
    work->values().first()->setShowLabel(false);
    auto resourceGraph = w.addGraph(VLSummaryGraph::ResourceGraph);
    resourceGraph->setResource(resource.get());
    resourceGraph->setLineHeight(60);
    auto usage = w.addGraph(VLSummaryGraph::ResourceUsageGraph);
    usage->setResource(resource.get());
    usage->setLineHeight(90);
    w.window->resize(1280, 700);
    QApplication::processEvents();
    w.showArea();
    w.legend->selection = { 1 };
    w.graphs->legendViewSelectionChanged(QRectF());
    QApplication::processEvents();
    for (const qreal ratio : { 1.0, 2.0 }) {
        const QString name = QStringLiteral("%1/gantt-graphs-x%2.png").arg(folder).arg(int(ratio));
        if (!saveWidgetPicture(w.window.get(), name, ratio, Qt::magenta)) {
            std::fprintf(stderr, "graph_view_screenshot: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    // The popover of a day: the pointer rests on the third day of the plan in
    // the task graph, then in the resource usage graph.
    const VLTimelineGeometry &timeline = w.bars->timelineView()->geometry();
    const QRectF day = timeline.rectForColumn(timeline.columnForDate(w.project.effectivStartDate() + 2 * 1440));
    VLGraphValuePopover *popover = VLGraphValuePopover::sharedPopover();
    const struct {
        const char *name;
        double y;
    } rows[] = { { "popover-task", work->lineHeight() / 2 },
                 { "popover-usage", w.graphs->rectOfRow(2).center().y() } };
    for (const auto &row : rows) {
        QTest::mouseMove(w.graphs, (QPointF(day.center().x(), row.y) - w.graphs->canvasOrigin()).toPoint());
        popover->onDisplayTooltip();
        QApplication::processEvents();
        QWidget *window = popover->popoverWindow();
        if (!window || !popover->isShown()) {
            std::fprintf(stderr, "graph_view_screenshot: the popover did not show\n");
            return 1;
        }
        for (const qreal ratio : { 1.0, 2.0 }) {
            const QString name = QStringLiteral("%1/%2-x%3.png").arg(folder, QLatin1String(row.name)).arg(int(ratio));
            if (!saveWidgetPicture(window, name, ratio, Qt::white)) {
                std::fprintf(stderr, "graph_view_screenshot: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
