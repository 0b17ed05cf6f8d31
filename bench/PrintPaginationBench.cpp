// Pagination of a print layout over row counts from a thousand to a million:
// the page breaks come from the rows' prefix sums by binary search, so once
// the sums are made the time per layout should grow with the pages, not with
// the rows. BM_PrefixSums shows the one linear pass. BM_TableRowPages is the
// table print's page count: one pass over the row heights, no page drawn.
// BM_GanttPageCount is the Gantt chart's page count on the plans of
// shared/tools/gen_mspdi.py N 0 7 (1,000 to 100,000 tasks), beside the task
// table offscreen: the table and timeline page columns, the page rows and
// every task registered on the pages its bar reaches, no page drawn; the
// floor beside it (BM_GanttTableRowPages) is the table print's own count on
// the same rows. Run with --benchmark_counters_tabular=true.
#include "../tests/charts/BarViewTestSupport.h"
#include "MSProjectXMLBench.h"
#include "VLPrintGanttView.h"
#include "VLPrintInfo.h"
#include "VLPrintLayout.h"
#include "VLPrintTableView.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{

std::vector<double> rowHeights(qsizetype count)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> height(14, 40);
    std::vector<double> heights(size_t(count), 0.0);
    for (double &value : heights)
        value = height(random);
    return heights;
}

void BM_PageStarts(benchmark::State &state)
{
    const std::vector<double> sums = printPrefixSums(rowHeights(state.range(0)));
    size_t pages = 0;
    for (auto _ : state) {
        const std::vector<qsizetype> starts = printPageStarts(sums, 491);
        pages = starts.size();
        benchmark::DoNotOptimize(starts.data());
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PageStarts)->RangeMultiplier(10)->Range(1000, 1000000);

void BM_PrefixSums(benchmark::State &state)
{
    const std::vector<double> heights = rowHeights(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(printPrefixSums(heights).data());
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_PrefixSums)->RangeMultiplier(10)->Range(1000, 1000000);

void BM_TableRowPages(benchmark::State &state)
{
    const std::vector<double> heights = rowHeights(state.range(0));
    size_t pages = 0;
    for (auto _ : state) {
        const std::vector<VLVerticalPageDataItem> items = printTableRowPages(heights, 18, 491);
        pages = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_TableRowPages)->RangeMultiplier(10)->Range(1000, 1000000);

std::shared_ptr<VLPrintInfo> ganttBenchSettings(VLDocument *document)
{
    auto info = std::make_shared<VLPrintInfo>(document);
    info->setRegisterUndo(false);
    info->setPaperSize(QSizeF(842, 595));
    info->setMargins(28, 28, 28, 28);
    info->setLegendPrintType(2);
    info->setContentScaleType(0);
    info->setContentScaling(1);
    info->setRegisterUndo(true);
    return info;
}

template<class View> void ganttBenchPageCount(benchmark::State &state)
{
    const QString path = generatedPlanPath({ QString::number(state.range(0)), QStringLiteral("0"), QStringLiteral("7") });
    BarViewTestWindow w;
    QString failure;
    if (path.isEmpty() || !w.openFile(path, VLTaskGanttViewName, &failure)) {
        state.SkipWithError(path.isEmpty() ? "no generated plan" : qPrintable(failure));
        return;
    }
    View view(w.table, w.config);
    const auto settings = ganttBenchSettings(&w.document);
    quint64 pages = 0;
    for (auto _ : state) {
        view.setConfig(settings);
        pages = view.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["tasks"] = double(state.range(0));
    state.counters["pages"] = double(pages);
}

// The Gantt print.
void BM_GanttPageCount(benchmark::State &state)
{
    ganttBenchPageCount<VLPrintGanttView>(state);
}
BENCHMARK(BM_GanttPageCount)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// The floor: the table print of the same rows.
struct GanttBenchTablePrint : VLPrintTableView {
    GanttBenchTablePrint(VLGridView *grid, VLGanttViewDisplayConfig *)
        : VLPrintTableView(grid)
    {
    }
};
void BM_GanttTableRowPages(benchmark::State &state)
{
    ganttBenchPageCount<GanttBenchTablePrint>(state);
}
BENCHMARK(BM_GanttTableRowPages)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

} // namespace
