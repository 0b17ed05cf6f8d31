// The task usage and resource usage views on generated plans of 1,000 to
// 100,000 tasks (GeneratedPlan.h) whose tasks are assigned to a pool of work
// resources: one painted frame of the whole view (usage table and usage
// grid, the visible page) in the middle of the plan, and the same after a
// page of scrolling down. Only the visible entry rows and the visible
// periods are laid out and drawn, each entry asked once per drawn period,
// so the frame may not grow with the plan. The first frame after loading is
// reported apart (firstFrameMs): it builds the day records of usage values.
// Run with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"

#include "VLAssignment.h"
#include "VLClipView.h"
#include "VLContentViews.h"
#include "VLDocument.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLTableView.h"
#include "VLUsageDetailView.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

struct UsageBench {
    VLDocument document;
    GeneratedPlan plan;
    std::unique_ptr<VLContentViewSplit> view;
    VLUsageDetailView *grid = nullptr;
    VLTableView *table = nullptr;
    QImage image;

    UsageBench(qint64 count, bool resources)
        : plan(count)
    {
        // Every working task gets one of fifty work resources.
        QList<VLResource *> pool;
        for (int i = 0; i < 50; ++i) {
            auto resource = VLResource::resourceWithProject(plan.project.get());
            resource->setName(QStringLiteral("R%1").arg(i));
            plan.project->addResource(resource);
            pool.append(resource.get());
        }
        for (qint64 i = 0; i < plan.tasks.size(); ++i) {
            VLTask *task = plan.tasks.at(i);
            if (task->summary())
                continue;
            plan.project->addAssignment(
                VLAssignment::assignmentWithProject(plan.project.get(), task, pool.at(i % pool.size()), 1.0));
        }
        plan.project->recalcProjectWithRootTask(nullptr, true);
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        const QString name = resources ? VLResourceUsageViewName : VLTaskUsageViewName;
        plan.presentation->setCurrentViewName(name);
        auto *config = plan.presentation->currentConfig();
        const QRect frame(0, 0, 1400, 800);
        if (resources)
            view = std::make_unique<VLContentViewResourceUsage>(frame, &document, config, nullptr);
        else
            view = std::make_unique<VLContentViewTaskUsage>(frame, &document, config, nullptr);
        view->documentDidFinishLoading();
        grid = dynamic_cast<VLUsageDetailView *>(view->rightView());
        table = dynamic_cast<VLTableView *>(view->leftView());
        image = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
        // The middle of the plan, where its work lies.
        const qint64 middle = grid->rowCount() / 2;
        VLEntry *entry = grid->rowInfos()[size_t(middle)].entry();
        const double x = grid->timelineGeometry().posForDate(entry->start()) - 100;
        scrollTo(QPointF(std::max(0.0, x), grid->rectForRow(middle).y()));
        // The first frame after loading also builds the plan's day records
        // of usage values once; it is timed apart from the frames after it.
        QElapsedTimer first;
        first.start();
        paint();
        firstFrameMs = double(first.nsecsElapsed()) / 1e6;
    }
    double firstFrameMs = 0;
    VLScrollView *gridScroll() const { return grid->enclosingScrollView(); }
    void scrollTo(const QPointF &point)
    {
        VLScrollView *scroll = gridScroll();
        scroll->scrollClipViewToPoint(scroll->contentClipView(), point);
        scroll->reflectScrolledClipView(scroll->contentClipView());
    }
    QPointF origin() const { return gridScroll()->contentClipView()->scrollOrigin(); }
    void paint() { view->render(&image); }
};

void usageBenchPaint(benchmark::State &state, bool resources)
{
    UsageBench bench(state.range(0), resources);
    for (auto _ : state)
        bench.paint();
    state.counters["rows"] = double(bench.grid->rowCount());
    state.counters["firstFrameMs"] = bench.firstFrameMs;
}

void usageBenchScroll(benchmark::State &state, bool resources)
{
    UsageBench bench(state.range(0), resources);
    const double page = bench.gridScroll()->contentClipView()->height();
    const double end = std::max(0.0, bench.grid->canvasSize().height() - page);
    QPointF point = bench.origin();
    for (auto _ : state) {
        point.setY(point.y() + page > end ? 0 : point.y() + page);
        bench.scrollTo(point);
        bench.paint();
    }
    state.counters["rows"] = double(bench.grid->rowCount());
}

void BM_TaskUsagePaintPage(benchmark::State &state)
{
    usageBenchPaint(state, false);
}

void BM_TaskUsageScrollDownPage(benchmark::State &state)
{
    usageBenchScroll(state, false);
}

void BM_ResourceUsagePaintPage(benchmark::State &state)
{
    usageBenchPaint(state, true);
}

void BM_ResourceUsageScrollDownPage(benchmark::State &state)
{
    usageBenchScroll(state, true);
}

} // namespace

BENCHMARK(BM_TaskUsagePaintPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaskUsageScrollDownPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourceUsagePaintPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourceUsageScrollDownPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
