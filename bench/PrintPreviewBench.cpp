// One page of the print preview painted, on task tables of generated plans of
// 1,000 to 100,000 tasks: the middle page of the table print, drawn into the
// preview's page picture as a layout or a page change draws it. Only the rows
// of that page are drawn, so the time must stay flat in the plan's size; the
// floor beside it is the same page of a print with no rows (bands, border
// and background only). Run with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"

#include "VLDocument.h"
#include "VLGridView.h"
#include "VLPrintInfo.h"
#include "VLPrintPreviewPageViews.h"
#include "VLPrintTableView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class PrintPreviewBenchTable : public VLGridView
{
public:
    void reloadData() override
    {
        std::vector<VLRowInfo> &rows = mutableRowInfos();
        rows.clear();
        for (const auto &task : project()->visibleTasks())
            rows.push_back(makeRowInfoForEntry(task.get(), rows.size()));
        VLGridView::reloadData();
    }
};

std::shared_ptr<VLPrintInfo> benchSettings()
{
    auto settings = std::make_shared<VLPrintInfo>();
    settings->setRegisterUndo(false);
    settings->setPaperSize(QSizeF(842, 595));
    settings->setDrawsHeader(true);
    settings->setDrawsFooter(true);
    settings->setUiScaleFactor(1.0);
    return settings;
}

struct PrintPreviewBenchPlan {
    VLDocument document;
    GeneratedPlan plan;
    PrintPreviewBenchTable grid;
    std::unique_ptr<VLPrintView> view;
    VLPrintPreviewCenterPageView center;

    PrintPreviewBenchPlan(qint64 count, bool rows)
        : plan(count)
    {
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        plan.project->applyTaskFilter();
        grid.setDocument(&document);
        grid.documentDidFinishLoading();
        if (rows)
            view = std::make_unique<VLPrintTableView>(&grid);
        else
            view = std::make_unique<VLPrintView>(&document);
        view->setConfig(benchSettings());
        center.resize(1000, 700);
        center.setPrintView(view.get());
        view->setCurPage(view->pageCount() / 2);
    }
};

void paintPage(benchmark::State &state, bool rows)
{
    PrintPreviewBenchPlan bench(state.range(0), rows);
    VLPrintPreviewContentView *content = bench.center.pageController()->contentView();
    for (auto _ : state) {
        content->render();
        benchmark::DoNotOptimize(content->pagePicture().constBits());
    }
    state.counters["tasks"] = double(state.range(0));
    state.counters["pages"] = double(bench.view->pageCount());
}

void BM_PreviewTablePage(benchmark::State &state)
{
    paintPage(state, true);
}
BENCHMARK(BM_PreviewTablePage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the page with its bands and no rows.
void BM_PreviewEmptyPage(benchmark::State &state)
{
    paintPage(state, false);
}
BENCHMARK(BM_PreviewEmptyPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
