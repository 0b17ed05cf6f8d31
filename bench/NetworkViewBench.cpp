// The network diagram on generated plans of 1,000 to 100,000 tasks
// (GeneratedPlan.h): one painted frame of the visible page in the middle of
// the diagram, scrolling it down by a page and painting, and a new layout of
// the whole plan (what every change of tasks or links costs) with a paint.
// Painting walks only the rows and cells that show, so the frame may not grow
// with the plan; the layout itself is measured by NetworkLayoutBench.
// The print: its layout on A4 pages (the page count; each box is placed once
// and no page is drawn), beside the screen's new layout as its floor, and one
// printed page in the middle drawn, beside the screen's frame: flat in the
// plan's size as that is.
// Run with --benchmark_counters_tabular=true.
#include "GeneratedPlan.h"

#include "VLClipView.h"
#include "VLDocument.h"
#include "VLNetworkLayout.h"
#include "VLNetworkView.h"
#include "VLPrintInfo.h"
#include "VLPrintNetworkView.h"
#include "VLScrollView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

namespace {

struct NetworkViewBench {
    VLDocument document;
    GeneratedPlan plan;
    VLScrollView scrollView;
    VLNetworkView *view = new VLNetworkView;
    QImage image;

    explicit NetworkViewBench(qint64 count)
        : plan(count)
    {
        plan.project->setDocument(&document);
        document.setProject(plan.project.get());
        plan.presentation->setCurrentViewName(VLTaskNetworkDiagramViewName);
        plan.project->applyTaskFilter();
        scrollView.setHasVerticalScroller(true);
        scrollView.setHasHorizontalScroller(true);
        scrollView.setDocumentView(view);
        view->setDocument(&document);
        scrollView.resize(1200, 800);
        view->documentDidFinishLoading();
        image = QImage(scrollView.size(), QImage::Format_ARGB32_Premultiplied);
        const VLNetworkLayout &layout = view->layout();
        const qint64 middle = layout.rowCount() / 2;
        scrollTo(QPointF(0, view->shownRectForCell(middle, 0).y()));
    }
    void scrollTo(const QPointF &point) { scrollView.scrollClipViewToPoint(scrollView.contentClipView(), point); }
    QPointF origin() const { return scrollView.contentClipView()->scrollOrigin(); }
    void paint() { scrollView.render(&image); }
    void count(benchmark::State &state) const
    {
        state.counters["boxes"] = double(view->layout().numberOfBoxes());
        state.counters["rows"] = double(view->layout().rowCount());
        state.counters["links"] = double(view->layout().links().size());
    }
};

void BM_NetworkPaintPage(benchmark::State &state)
{
    NetworkViewBench bench(state.range(0));
    for (auto _ : state)
        bench.paint();
    bench.count(state);
}

// Scrolls down by a page and paints it, wrapping to the top at the end.
void BM_NetworkScrollDownPage(benchmark::State &state)
{
    NetworkViewBench bench(state.range(0));
    const double page = bench.scrollView.contentClipView()->height();
    const double end = bench.view->canvasSize().height() - page;
    QPointF point = bench.origin();
    for (auto _ : state) {
        point.setY(point.y() + page > end ? 0 : point.y() + page);
        bench.scrollTo(point);
        bench.paint();
    }
    bench.count(state);
}

// A new layout of the whole plan and the frame after it.
void BM_NetworkReload(benchmark::State &state)
{
    NetworkViewBench bench(state.range(0));
    for (auto _ : state) {
        bench.view->reloadData();
        bench.paint();
    }
    bench.count(state);
}

struct NetworkPrintBench : NetworkViewBench {
    std::shared_ptr<VLPrintInfo> info = std::make_shared<VLPrintInfo>(&document);
    VLPrintNetworkView print { view->printSource() };

    explicit NetworkPrintBench(qint64 count)
        : NetworkViewBench(count)
    {
        info->setRegisterUndo(false);
        info->setPaperSize(QSizeF(842, 595));
        info->setMargins(28, 28, 28, 28);
        info->setLegendPrintType(1);
        info->setContentScaleType(0);
        info->setContentScaling(1);
        info->setRegisterUndo(true);
        print.setConfig(info);
    }
    void count(benchmark::State &state) const
    {
        NetworkViewBench::count(state);
        state.counters["pages"] = double(print.pageCount());
    }
};

void BM_NetworkPrintLayout(benchmark::State &state)
{
    NetworkPrintBench bench(state.range(0));
    for (auto _ : state)
        bench.print.calculateLayout();
    bench.count(state);
}

void BM_NetworkPrintPage(benchmark::State &state)
{
    NetworkPrintBench bench(state.range(0));
    QImage page(842, 595, QImage::Format_ARGB32_Premultiplied);
    const quint64 middle = std::max<quint64>(1, bench.print.pageCount() / 2);
    for (auto _ : state) {
        QPainter painter(&page);
        bench.print.rectForPage(middle);
        bench.print.drawRect(painter);
    }
    bench.count(state);
}

} // namespace

BENCHMARK(BM_NetworkPaintPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkScrollDownPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkReload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkPrintLayout)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkPrintPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
