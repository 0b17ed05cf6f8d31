// Pagination of a print layout over row counts from a thousand to a million:
// the page breaks come from the rows' prefix sums by binary search, so once
// the sums are made the time per layout should grow with the pages, not with
// the rows. BM_PrefixSums shows the one linear pass. BM_TableRowPages is the
// table print's page count: one pass over the row heights, no page drawn. Run with
// --benchmark_counters_tabular=true.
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

} // namespace
