// The summary-graph area below the Gantt chart on generated plans of 1,000 to
// 100,000 tasks (GeneratedPlan.h): one painted frame of the area (a task
// graph of the whole plan with a bar and a line series, and the resource
// usage graph of a resource) in the middle of the timeline, and the tile
// layout the area runs on every reload. Only the tiles and columns that show
// are painted, so the frame may not grow with the plan; the layout walks
// every tile of the timeline once.
// Run with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"

#include "VLAssignment.h"
#include "VLBarView.h"
#include "VLClipView.h"
#include "VLDocument.h"
#include "VLGraphView.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineHeaderView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The legend's part: the rows from the top, nothing selected.
class GraphBenchLegend : public VLGraphViewLegend
{
public:
    VLTimelineClientDisplayConfig *config = nullptr;
    std::set<qsizetype> selectedRows() const override { return {}; }
    QRectF selectedRect() const override { return {}; }
    QRectF rectOfRow(qsizetype row) const override
    {
        double y = 0;
        for (qsizetype i = 0; i < row; ++i)
            y += config->summaryGraphs().at(i)->lineHeight();
        return QRectF(0, y, 200, config->summaryGraphs().at(row)->lineHeight());
    }
    qsizetype rowUnderPoint(const QPointF &) const override { return -1; }
    bool canAddMoreGraphs() const override { return true; }
    QMenu *popupMenu() const override { return nullptr; }
    void graphViewMousePressed(QMouseEvent *) override {}
    bool dragging() const override { return false; }
    void setDragging(bool) override {}
    QRectF draggingRect() const override { return {}; }
    void setDraggingRect(const QRectF &) override {}
    QWidget *legendWidget() override { return nullptr; }
};

struct GraphBench {
    VLDocument document;
    GeneratedPlan plan;
    VLScrollView tableScroll;
    VLScrollView chartScroll;
    VLTableView *table = new VLTableView;
    VLBarView *bars = new VLBarView;
    VLGraphView *graphs = nullptr;
    GraphBenchLegend legend;
    std::shared_ptr<VLResource> resource;
    QImage image;
    QRectF frame;

    explicit GraphBench(qint64 count)
        : plan(count)
    {
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        plan.presentation->setCurrentViewName(VLTaskGanttViewName);
        plan.project->applyTaskFilter();
        auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(plan.presentation->currentConfig());
        legend.config = config;
        graphs = new VLGraphView(QRectF(0, 0, 1000, 200), &document, config);
        bars->setAuxView(graphs);
        table->setDocument(&document);
        table->setPartnerView(bars);
        bars->setDocument(&document);
        bars->setTableView(table);
        tableScroll.setDocumentView(table);
        chartScroll.setDocumentView(bars);
        chartScroll.resize(1000, 600);
        table->reloadData();
        // One resource on twenty tasks spread over the plan, over-allocated
        // where they overlap.
        resource = VLResource::resourceWithProject(plan.project.get());
        resource->setName(QStringLiteral("R"));
        resource->setType(VLResourceKind::Work);
        plan.project->addResource(resource);
        const qsizetype step = std::max<qsizetype>(1, plan.tasks.size() / 20);
        for (qsizetype i = 1; i < plan.tasks.size(); i += step) {
            VLTask *task = plan.tasks.at(i);
            if (task->summary())
                continue;
            plan.project->addAssignments({ VLAssignment::assignmentWithProject(plan.project.get(), task, resource.get(), 1) },
                                         VLTaskKind::FixedUnits, false, task);
        }
        plan.project->recalcProjectWithRootTask(nullptr, false);
        auto work = config->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
        work->addNewValue()->setDisplayType(VLSummaryGraphValue::Line);
        auto usage = config->addSummaryGraphOfType(VLSummaryGraph::ResourceUsageGraph, 1);
        usage->setResource(resource.get());
        graphs->setLegendView(&legend);
        graphs->setTimelineView(bars->timelineView());
        graphs->resize(1000, int(config->summaryGraphAreaHeight()));
        graphs->reloadData();
        const double middle = graphs->canvasSize().width() / 2;
        frame = QRectF(middle, 0, 1000, config->summaryGraphAreaHeight());
        image = QImage(frame.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    }

    void paint()
    {
        QPainter painter(&image);
        painter.translate(-frame.topLeft());
        graphs->drawCanvasRect(painter, frame);
    }
};

void BM_GraphViewPaintFrame(benchmark::State &state)
{
    GraphBench bench(state.range(0));
    for (auto _ : state)
        bench.paint();
    state.counters["tasks"] = double(state.range(0));
    state.counters["canvasWidth"] = bench.graphs->canvasSize().width();
}

void BM_GraphViewLayOutTiles(benchmark::State &state)
{
    GraphBench bench(state.range(0));
    for (auto _ : state)
        bench.graphs->updateRectsAndLinePaths();
    state.counters["tasks"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_GraphViewPaintFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphViewLayOutTiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
