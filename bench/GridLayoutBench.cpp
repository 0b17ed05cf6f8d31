// The grid's row layout on generated plans of 1,000 to 100,000 tasks (the
// plans of GeneratedPlan.h): a reload as the task table makes it (one row
// record per visible task with its styles and heights, then the empty rows)
// followed by the layout of the per-pixel row table; the layout alone, as a
// row-height or scale change runs it; and a point lookup, which must not grow
// with the plan. Reports the bytes of row records and row table per row.
// Opening: a fresh grid bound to the loaded plan (configuration, columns,
// rows and layout), as a window shows it; it grows linearly with the plan.
// Painting: one frame of a page of 40 rows in the middle of the plan, and
// scrolling down by a page and painting it (only the visible rows are laid
// out and drawn, so neither may grow with the plan).
// Run with --benchmark_counters_tabular=true.
// Measurements and their history: bench/NOTES.md.
#include "GeneratedPlan.h"

#include "VLClipView.h"
#include "VLDocument.h"
#include "VLGridView.h"
#include "VLScrollView.h"

#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class GridLayoutBenchTable : public VLGridView
{
public:
    bool rebuildRows = true;

    void reloadData() override
    {
        if (rebuildRows) {
            std::vector<VLRowInfo> &rows = mutableRowInfos();
            rows.clear();
            for (const auto &task : project()->visibleTasks())
                rows.push_back(makeRowInfoForEntry(task.get(), rows.size()));
            for (qint64 i = 0; i < emptyRowCount; ++i)
                rows.push_back(makeEmptyRowInfo(rows.size()));
        }
        VLGridView::reloadData();
    }
};

struct GridLayoutBenchPlan {
    // The document outlives the project that names it.
    VLDocument document;
    GeneratedPlan plan;
    GridLayoutBenchTable grid;

    explicit GridLayoutBenchPlan(qint64 count)
        : plan(count)
    {
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        // The generated plan never built the rows a view shows.
        plan.project->applyTaskFilter();
        grid.setDocument(&document);
        grid.documentDidFinishLoading();
    }
};

void BM_GridReload(benchmark::State &state)
{
    GridLayoutBenchPlan bench(state.range(0));
    for (auto _ : state)
        bench.grid.reloadData();
    state.counters["rows"] = double(bench.grid.rowCount());
    // A row's record is all a grid keeps per row: rows are found by a search
    // of their origins.
    state.counters["bytesPerRow"] = double(sizeof(VLRowInfo));
}

// Opening the grid on the plan: a fresh grid bound to the loaded plan (the
// view's configuration and columns) that builds and lays out its rows, as a
// window does when it shows the plan.
void BM_GridOpen(benchmark::State &state)
{
    GridLayoutBenchPlan bench(state.range(0));
    qint64 rows = 0;
    for (auto _ : state) {
        GridLayoutBenchTable grid;
        grid.setDocument(&bench.document);
        grid.documentDidFinishLoading();
        rows = grid.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_GridLayoutOnly(benchmark::State &state)
{
    GridLayoutBenchPlan bench(state.range(0));
    bench.grid.rebuildRows = false;
    for (auto _ : state)
        bench.grid.reloadData();
    state.counters["rows"] = double(bench.grid.rowCount());
}

void BM_GridRowAtPoint(benchmark::State &state)
{
    GridLayoutBenchPlan bench(state.range(0));
    const double height = bench.grid.minimumViewSize().height();
    double y = 0;
    qint64 found = 0;
    for (auto _ : state) {
        y += 7919.5;
        if (y >= height)
            y -= height;
        found += bench.grid.rowIndexAtPoint(QPointF(0, y)) != VLGridNotFound;
    }
    benchmark::DoNotOptimize(found);
    state.counters["rows"] = double(bench.grid.rowCount());
}

// The grid of the plan inside a scroll view that shows 40 rows, scrolled to
// the middle of the plan.
struct GridPaintBenchView {
    GridLayoutBenchPlan bench;
    VLScrollView scrollView;
    QImage image;
    int pageHeight = 0;

    explicit GridPaintBenchView(qint64 count)
        : bench(count)
    {
        // The scroll view owns its document view; the bench plan keeps the grid.
        auto *grid = new GridLayoutBenchTable;
        grid->setDocument(&bench.document);
        grid->documentDidFinishLoading();
        pageHeight = int(grid->rectForRow(40).y());
        scrollView.resize(800, pageHeight);
        scrollView.setDocumentView(grid);
        image = QImage(scrollView.size(), QImage::Format_ARGB32_Premultiplied);
        scrollTo(int(grid->rectForRow(grid->entryCount() / 2).y()));
    }
    void scrollTo(int y) { scrollView.scrollClipView(scrollView.contentClipView(), QPoint(0, y)); }
    void paint() { scrollView.contentClipView()->render(&image); }
    const QWidget &grid() const { return *scrollView.contentClipView()->documentView(); }
};

void BM_GridPaintPage(benchmark::State &state)
{
    GridPaintBenchView view(state.range(0));
    for (auto _ : state)
        view.paint();
    state.counters["rows"] = double(view.bench.grid.rowCount());
}

// Scrolls down by a page and paints it, wrapping to the top at the end.
void BM_GridScrollPage(benchmark::State &state)
{
    GridPaintBenchView view(state.range(0));
    const int end = view.grid().height() - view.pageHeight;
    int y = 0;
    for (auto _ : state) {
        y = y + view.pageHeight > end ? 0 : y + view.pageHeight;
        view.scrollTo(y);
        view.paint();
    }
    state.counters["rows"] = double(view.bench.grid.rowCount());
}

} // namespace

BENCHMARK(BM_GridPaintPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScrollPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridReload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridLayoutOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRowAtPoint)->Arg(1000)->Arg(10000)->Arg(100000);
