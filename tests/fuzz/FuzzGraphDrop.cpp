// Drops of data from outside onto the summary-graph area: the bytes go into
// a drag over the graph view or the legend beside it, in the content view
// of a timeline view of the small plan whose area shows one graph of each
// kind; the drag is answered, then dropped; the change is undone, which
// must bring back the area's graphs, and redone.
//
// Pasteboard identifiers ("GUID|ID") name entries in the application's list
// of copied or dragged entries; the harness lists every task and resource
// of the plan and of a second open plan there. In the data "$PLAN" stands
// for the plan's identifier and "$OTHER" for the other plan's.
//
// The first byte: bits 0-1 the view (0 Gantt, 1 tracking Gantt, 2 task
// usage, 3 resource usage), bit 2 the drop on the legend instead of the
// graph view, bit 3 the drag offers nothing but a copy, bit 4 the data
// under the resource type (else the task type), bit 5 under both types,
// bit 6 no room for more graphs (the graphs fill the area's maximum),
// bit 7 the drag leaves before the drop (only its feedback is shown).
// The second byte: the y of the drop in the area (points from its top);
// the third: its x. The rest: the data.
#include "FuzzTablePaste.h"

#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLGraphView.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphLegendView.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>

#include <cstdlib>

namespace
{

const bool graphDropApplication = [] {
    VLFuzz::setApplicationMaker(VLFuzz::makeWidgetsApplication);
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)graphDropApplication;
    if (size < 3)
        return 0;
    static const QString views[] = { VLTaskGanttViewName, VLTaskGanttTrackingViewName, VLTaskUsageViewName,
        VLResourceUsageViewName };
    const QString &viewName = views[data[0] & 3];
    const bool onLegend = data[0] & 4;
    const bool copyOnly = data[0] & 8;
    const bool resources = data[0] & 16;
    const bool bothTypes = data[0] & 32;
    const bool full = data[0] & 64;
    const bool leaves = data[0] & 128;
    const double y = data[1];
    const double x = data[2];
    QByteArray payload = VLFuzz::bytes(data + 3, size - 3);

    VLFuzz::PlanWithNeighbour plans;
    VLFuzz::PlanDocument &plan = plans.plan;
    plans.nameThePlans(payload);

    plan.document.presentation().setCurrentViewName(viewName);
    auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(plan.document.presentation().currentConfig());
    if (!config)
        abort();
    // One graph of each kind, shown.
    config->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0)->setSummaryTask(plan.entries.summary);
    config->addSummaryGraphOfType(VLSummaryGraph::ResourceGraph, 1)->setResource(plan.entries.worker);
    config->addSummaryGraphOfType(VLSummaryGraph::ResourceUsageGraph, 2)->setResource(plan.entries.worker);
    config->showAutoResourceUsageGraph(plan.entries.worker);
    config->setSummaryGraphAreaVisible(true);
    std::unique_ptr<VLContentView> content(VLContentView::create(QRect(0, 0, 1000, full ? 260 : 600), &plan.document, config));
    auto *split = dynamic_cast<VLContentViewSplit *>(content.get());
    if (!split || !split->graphView() || !split->legendView())
        abort();
    content->show();
    content->documentDidFinishLoading();
    QCoreApplication::processEvents();
    VLGraphView *graphs = split->graphView();
    VLLegendView *legend = split->legendView();

    plans.listEntries();
    plan.settle();

    QMimeData mimeData;
    if (resources || bothTypes)
        mimeData.setData(VLResourcePBoardType, payload);
    if (!resources || bothTypes)
        mimeData.setData(VLTaskPBoardType, payload);
    const qsizetype graphsBefore = config->summaryGraphs().size();
    // The graph view's x runs along the timeline, from where it shows.
    const QPointF point = onLegend ? QPointF(x, y) : graphs->mapToCanvas(QPointF(x, y));
    if (onLegend) {
        legend->draggingOperation(&mimeData, point);
        if (leaves)
            legend->clearDragFeedback();
        else
            legend->concludeDrop(&mimeData, point, copyOnly);
    } else {
        graphs->dropOperation(&mimeData, point);
        if (leaves)
            graphs->draggingEnded();
        else
            graphs->performDrop(&mimeData, point, copyOnly);
    }

    VLFuzz::undoAndRedo(plan, [config, graphsBefore]() {
        const qsizetype graphsAfter = config->summaryGraphs().size();
        return graphsAfter == graphsBefore ? QString() : QStringLiteral("%1 graphs of %2").arg(graphsAfter).arg(graphsBefore);
    });
    return 0;
}
