// The Gantt bar view beside its task table on generated plans of 1,000 to
// 100,000 tasks (GeneratedPlan.h), in the Gantt view: one painted frame of
// the chart's visible page in the middle of the plan, scrolling it down by a
// page and painting, scrolling it right by a page and painting, and a reload
// of the table with the chart as its partner. Only the visible rows are laid
// out and painted, so the frame and the scrolls may not grow with the plan;
// the reload stores each row's place only.
//
// The ContentView cases do the same through the window's own Gantt content
// view (VLContentView::create, as the document window makes it: the split
// view with the real task table and its toolbars, the bar view, both scroll
// views and the timeline header), shown offscreen at a window's size: one
// painted frame of the whole view, a page down and a page right.
// Run with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"
#include "ShownContentView.h"

#include "VLBarView.h"
#include "VLClipView.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLDocument.h"
#include "VLRowInfo.h"
#include "VLScrollView.h"
#include "VLTableView.h"
#include "VLTableViewPartner.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// The task table's reload with its partner: count, heights, each row, end.
class GanttBenchTable : public VLTableView
{
public:
    void reloadData() override
    {
        std::vector<VLRowInfo> &rows = mutableRowInfos();
        rows.clear();
        const auto &tasks = project()->visibleTasks();
        partnerWillReloadWithCount(qint64(tasks.size()), true);
        for (const auto &task : tasks) {
            VLRowInfo info = makeRowInfoForEntry(task.get(), rows.size());
            info.setIsBarViewVisible(true);
            rows.push_back(info);
        }
        for (qint64 i = 0; i < emptyRowCount; ++i)
            rows.push_back(makeEmptyRowInfo(rows.size()));
        if (VLTableViewPartner *partner = partnerView()) {
            for (qint64 row = 0; row < qint64(tasks.size()); ++row) {
                VLRowInfo &info = rows[size_t(row)];
                info.setScaledRowHeight(quint32(partner->scaledRowHeightForRowHeight(info.rowHeight(), row)));
            }
        }
        updateRowHints();
        for (qint64 row = 0; row < qint64(tasks.size()); ++row)
            partnerDidProcessRow(row);
        VLTableView::reloadData();
        partnerDidReload();
    }
};

struct GanttBench {
    VLDocument document;
    GeneratedPlan plan;
    VLScrollView tableScroll;
    VLScrollView chartScroll;
    GanttBenchTable *table = new GanttBenchTable;
    VLBarView *bars = new VLBarView;
    QImage image;
    double pageHeight = 0;

    explicit GanttBench(qint64 count)
        : plan(count)
    {
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        plan.presentation->setCurrentViewName(VLTaskGanttViewName);
        plan.project->applyTaskFilter();
        table->setDocument(&document);
        table->documentDidFinishLoading();
        table->setPartnerView(bars);
        bars->setDocument(&document);
        bars->setTableView(table);
        tableScroll.setDocumentView(table);
        chartScroll.setDocumentView(bars);
        table->reloadData();
        pageHeight = table->rectForRow(40).y();
        chartScroll.resize(1000, int(pageHeight) + 60);
        image = QImage(chartScroll.size(), QImage::Format_ARGB32_Premultiplied);
        scrollTo(QPointF(bars->rectForTaskAtRow(table->entryCount() / 2).x() - 100,
            table->rectForRow(table->entryCount() / 2).y()));
    }
    void scrollTo(const QPointF &point) { chartScroll.scrollClipViewToPoint(chartScroll.contentClipView(), point); }
    QPointF origin() const { return chartScroll.contentClipView()->scrollOrigin(); }
    void paint() { chartScroll.render(&image); }
};

void BM_GanttPaintPage(benchmark::State &state)
{
    GanttBench bench(state.range(0));
    for (auto _ : state)
        bench.paint();
    state.counters["rows"] = double(bench.table->entryCount());
}

// Scrolls down by a page and paints it, wrapping to the top at the end.
void BM_GanttScrollDownPage(benchmark::State &state)
{
    GanttBench bench(state.range(0));
    const double end = bench.bars->canvasSize().height() - bench.pageHeight;
    QPointF point = bench.origin();
    for (auto _ : state) {
        point.setY(point.y() + bench.pageHeight > end ? 0 : point.y() + bench.pageHeight);
        bench.scrollTo(point);
        bench.paint();
    }
    state.counters["rows"] = double(bench.table->entryCount());
}

// Scrolls right by a page and paints it, wrapping to the left at the end.
void BM_GanttScrollRightPage(benchmark::State &state)
{
    GanttBench bench(state.range(0));
    const double page = bench.bars->width();
    const double end = bench.bars->canvasSize().width() - page;
    QPointF point = bench.origin();
    for (auto _ : state) {
        point.setX(point.x() + page > end ? 0 : point.x() + page);
        bench.scrollTo(point);
        bench.paint();
    }
    state.counters["rows"] = double(bench.table->entryCount());
}

void BM_GanttReload(benchmark::State &state)
{
    GanttBench bench(state.range(0));
    for (auto _ : state) {
        bench.table->reloadData();
        bench.paint();
    }
    state.counters["rows"] = double(bench.table->entryCount());
}

// The window's Gantt content view over a generated plan.
struct ContentViewGanttBench {
    VLDocument document;
    GeneratedPlan plan;
    std::unique_ptr<VLContentView> view;
    VLContentViewSplit *split = nullptr;
    QImage image;
    double pageHeight = 0;

    explicit ContentViewGanttBench(qint64 count)
        : plan(count)
    {
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        plan.presentation->setCurrentViewName(VLTaskGanttViewName);
        plan.project->applyTaskFilter();
        view = shownContentView(document, plan.presentation->currentConfig());
        split = dynamic_cast<VLContentViewSplit *>(view.get());
        if (!split)
            return;
        image = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
        pageHeight = split->partnerScrollView()->contentClipView()->height();
        VLBarView *bars = view->barView();
        const qint64 middle = split->gridView()->entryCount() / 2;
        bars->ensureRectsForRow(middle);
        scrollTo(QPointF(bars->rectForTaskAtRow(middle).x() - 100, split->gridView()->rectForRow(middle).y()));
    }
    void scrollTo(const QPointF &point)
    {
        VLScrollView *chart = split->partnerScrollView();
        chart->scrollClipViewToPoint(chart->contentClipView(), point);
        chart->reflectScrolledClipView(chart->contentClipView());
    }
    QPointF origin() const { return split->partnerScrollView()->contentClipView()->scrollOrigin(); }
    void paint() { view->render(&image); }
};

void BM_ContentViewGanttPaint(benchmark::State &state)
{
    ContentViewGanttBench bench(state.range(0));
    if (!bench.split) {
        state.SkipWithError("the Gantt view is no split content view");
        return;
    }
    for (auto _ : state)
        bench.paint();
    state.counters["rows"] = double(bench.split->gridView()->entryCount());
}

// A page at a time through the chart's scroll view (the table follows it
// down), painted; wraps to the start at the end. Down, or right along the
// timeline.
void contentViewGanttScrollPages(benchmark::State &state, bool down)
{
    ContentViewGanttBench bench(state.range(0));
    if (!bench.split) {
        state.SkipWithError("the Gantt view is no split content view");
        return;
    }
    const QSizeF canvas = bench.view->barView()->canvasSize();
    const double page = down ? bench.pageHeight : bench.split->partnerScrollView()->contentClipView()->width();
    const double end = (down ? canvas.height() : canvas.width()) - page;
    QPointF point = bench.origin();
    for (auto _ : state) {
        double &along = down ? point.ry() : point.rx();
        along = along + page > end ? 0 : along + page;
        bench.scrollTo(point);
        bench.paint();
    }
    state.counters["rows"] = double(bench.split->gridView()->entryCount());
}

void BM_ContentViewGanttScrollDownPage(benchmark::State &state)
{
    contentViewGanttScrollPages(state, true);
}

void BM_ContentViewGanttScrollRightPage(benchmark::State &state)
{
    contentViewGanttScrollPages(state, false);
}

} // namespace

BENCHMARK(BM_ContentViewGanttPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentViewGanttScrollDownPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentViewGanttScrollRightPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GanttPaintPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GanttScrollDownPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GanttScrollRightPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GanttReload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
