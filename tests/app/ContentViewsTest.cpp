// The views of a plan in its window, on the sample plan: each view chosen
// from the View menu shows its content view with the plan's rows; the Gantt
// chart's table and chart scroll together; the divider keeps its rules when
// dragged and when the window shrinks; a view comes back where the user
// left it after another view and after the plan was closed and opened
// again; and the picture of the Gantt view (image and PDF) holds its table,
// header and chart.
#include "DocumentTestSupport.h"
#include "MenuItems.h"

#include "VLClipView.h"
#include "VLContentLayoutView.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLGridView.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSplitView.h"
#include "VLUserDefaults.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>

using namespace documenttest;

namespace {

struct ContentViewsWindow : SamplePlanWindow {
    VLContentView *view() const { return window->currentView(); }
    VLPresentation &presentation() const { return VLPresentation::of(plan()); }
    VLContentViewSplit *gantt() const
    {
        choose(VLTaskGanttViewName);
        return dynamic_cast<VLContentViewSplit *>(view());
    }
};

int contentViewsVerticalOrigin(const VLScrollView *scrollView)
{
    return scrollView->contentClipView()->boundsOrigin().y();
}

// The number of pixels in the area darker than the grey level.
int contentViewsInkIn(const QImage &image, const QRect &area, int level = 160)
{
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < level)
                ++count;
    return count;
}

} // namespace

TEST(ContentViews, EachViewFromTheViewMenuShowsItsContentViewWithThePlansRows)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    struct Case {
        QString view;
        const char *viewName;
        bool split;
        bool table;
        bool resources;
    };
    const Case cases[] = {
        { VLTaskGanttViewName, "VLTaskGantt", true, true, false },
        { VLTaskGanttTrackingViewName, "VLTaskGanttTracking", true, true, false },
        { VLTaskSheetViewName, "VLTaskSheet", false, true, false },
        { VLTaskUsageViewName, "VLTaskUsage", true, true, false },
        { VLResourceSheetViewName, "VLResourceSheet", false, true, true },
        { VLResourceUsageViewName, "VLResourceUsage", true, true, true },
        { VLTaskNetworkDiagramViewName, "VLNetworkView", false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.view));
        w.choose(c.view);
        VLContentView *view = w.view();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->viewName(), QLatin1String(c.viewName));
        EXPECT_EQ(view->parentWidget(), w.window->contentLayoutView());
        EXPECT_EQ(view->geometry(), w.window->contentLayoutView()->contentRect());
        EXPECT_EQ(view->splitView() != nullptr, c.split);
        EXPECT_EQ(view->hasAuxView(), c.split);
        EXPECT_EQ(view->rightView() != nullptr, c.split);
        EXPECT_EQ(view->gridView() != nullptr, c.table);
        ASSERT_TRUE(view->leftView());
        EXPECT_TRUE(view->leftView()->isVisible());
        EXPECT_EQ(view->activeView(), view->leftView());
        EXPECT_TRUE(view->leftView()->hasFocus());
        if (!c.table) {
            // The diagram's entries are the plan's visible tasks (new tasks
            // go after the last one).
            EXPECT_EQ(view->numberOfEntries(), w.plan().visibleTasks().size());
            EXPECT_FALSE(view->inEditing());
            continue;
        }
        qint64 rows = c.resources ? w.plan().visibleResources().size() : w.plan().visibleTasks().size();
        ASSERT_GT(rows, 0);
        // The usage tables list each task's or resource's assignments
        // under it.
        if (c.view == VLTaskUsageViewName) {
            for (const auto &task : w.plan().visibleTasks())
                rows += task->assignments().size();
        } else if (c.view == VLResourceUsageViewName) {
            for (const auto &resource : w.plan().visibleResources())
                rows += resource->assignments().size();
        }
        EXPECT_EQ(view->numberOfEntries(), rows);
        // The table's toolbar lies in the strip above the table.
        EXPECT_EQ(view->leftView()->toolbarView()->height(), 30);
        EXPECT_TRUE(view->leftView()->toolbarView()->isVisible());
    }
}

TEST(ContentViews, GanttTableAndChartScrollTogetherVertically)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    // Low enough for the plan's rows to scroll.
    w.window->window()->resize(1200, 420);
    VLContentViewSplit *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    QApplication::processEvents();
    VLScrollView *table = gantt->tableScrollView();
    VLScrollView *chart = gantt->partnerScrollView();
    // The chart's scroll bar moves both.
    ASSERT_TRUE(chart->verticalScroller());
    ASSERT_GT(chart->verticalScroller()->maximum(), 60);
    chart->verticalScroller()->setValue(60);
    EXPECT_EQ(contentViewsVerticalOrigin(chart), 60);
    EXPECT_EQ(contentViewsVerticalOrigin(table), 60);
    // The table scrolled (as a wheel or the keyboard does): the chart follows.
    table->scrollClipView(table->contentClipView(), QPoint(0, 25));
    EXPECT_EQ(contentViewsVerticalOrigin(table), 25);
    EXPECT_EQ(contentViewsVerticalOrigin(chart), 25);
    // Past the chart's last row (into the table's empty rows) the table is
    // held where the chart ends, the rows in line.
    table->scrollClipView(table->contentClipView(), QPoint(0, 100000));
    EXPECT_EQ(contentViewsVerticalOrigin(table), contentViewsVerticalOrigin(chart));
    EXPECT_EQ(contentViewsVerticalOrigin(chart), chart->verticalScroller()->maximum());
    table->scrollClipView(table->contentClipView(), QPoint(0, 25));
    // Horizontal scrolling of one pane leaves the other where it is.
    const int tableX = table->contentClipView()->boundsOrigin().x();
    chart->scrollClipView(chart->contentClipView(), QPoint(40, 25));
    EXPECT_EQ(table->contentClipView()->boundsOrigin().x(), tableX);
    EXPECT_EQ(contentViewsVerticalOrigin(table), 25);
    // The first rows line up under a timeline as tall as the table's header.
    if (gantt->timelineView()) {
        EXPECT_EQ(chart->contentClipView()->mapTo(gantt, QPoint()).y(),
                  table->contentClipView()->mapTo(gantt, QPoint()).y());
    }
}

TEST(ContentViews, GanttDividerKeepsItsRules)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    w.window->window()->resize(1400, 800);
    VLContentViewSplit *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    QApplication::processEvents();
    VLSplitView *split = gantt->splitView();
    VLGridView *table = gantt->gridView();
    // Dragged far left: never below 220 points.
    gantt->setDividerPosition(40);
    EXPECT_EQ(gantt->dividerPosition(), VLContentViewSplit::minimumTablePaneWidth);
    // Dragged far right: the table with its indicator, and the chart keeps
    // 100 points less the divider.
    gantt->setDividerPosition(100000);
    const int widest = VLContentViewSplit::maximumDividerPosition(table->minimumViewSize().width(),
                                                                  table->indikatorWidth(), split->width());
    EXPECT_EQ(gantt->dividerPosition(), widest);
    EXPECT_LE(gantt->dividerPosition(), split->width() - 100);
    // The window shrinks: the table pane gives way once the chart would get
    // narrower than 101 points less the divider.
    gantt->setDividerPosition(600);
    const int before = gantt->dividerPosition();
    w.window->window()->resize(w.window->window()->width() - 200, 800);
    QApplication::processEvents();
    EXPECT_EQ(gantt->dividerPosition(), std::min(before, std::max(0, split->width() - 101)));
    EXPECT_GE(split->sizes().at(1), 100 - split->dividerThickness());
    gantt->resize(before + 60, gantt->height());
    QApplication::processEvents();
    EXPECT_LE(gantt->dividerPosition(), split->width() - 101);
}

// Shown for the first time, with no position stored, the Gantt gives its
// table the left third of the view, as far as the table with its row
// indicator reaches.
TEST(ContentViews, GanttOpensWithTheTableInTheLeftThird)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    w.window->window()->resize(1400, 800);
    QApplication::processEvents();
    VLContentViewSplit *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    QApplication::processEvents();
    VLGridView *table = gantt->gridView();
    const int widest = VLContentViewSplit::maximumDividerPosition(table->minimumViewSize().width(),
                                                                  table->indikatorWidth(), gantt->splitView()->width());
    EXPECT_GT(widest, VLContentViewSplit::minimumTablePaneWidth) << "the table is wider than the narrowest pane";
    EXPECT_EQ(gantt->dividerPosition(), std::min(gantt->splitView()->width() / 3, widest));
}

TEST(ContentViews, ViewStateSurvivesAnotherViewAndReopening)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    w.window->window()->resize(1400, 420);
    VLContentViewSplit *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    QApplication::processEvents();
    gantt->setDividerPosition(250);
    gantt->partnerScrollView()->verticalScroller()->setValue(40);
    gantt->gridView()->selectRow(2, false);
    const QVariantMap state = gantt->viewState();
    EXPECT_EQ(state.value(VLViewNameKey).toString(), VLTaskGanttViewName);
    EXPECT_EQ(state.value(QLatin1String(VLSplitterPosKey)).toInt(), 250);
    EXPECT_EQ(state.value(QLatin1String(VLLeftViewScrollPosKey)).toString(), QStringLiteral("{0, 40}"));
    EXPECT_EQ(state.value(QLatin1String(VLRightViewScrollPosKey)).toString(), QStringLiteral("{0, 40}"));

    const auto expectBack = [](VLContentViewSplit *view) {
        ASSERT_TRUE(view);
        EXPECT_EQ(view->dividerPosition(), 250);
        EXPECT_EQ(contentViewsVerticalOrigin(view->tableScrollView()), 40);
        EXPECT_EQ(contentViewsVerticalOrigin(view->partnerScrollView()), 40);
        EXPECT_EQ(view->gridView()->selectedRows(), std::set<qint64>({ 2 }));
        EXPECT_EQ(view->selectedTasks(), std::set<qint64>({ 2 }));
    };
    w.choose(VLResourceSheetViewName);
    expectBack(w.gantt());

    // Closed and opened again: the window state brings the view back.
    const QString saved = w.shell.path(QStringLiteral("state.vlp3"));
    VLError error;
    ASSERT_TRUE(w.document->saveToURL(saved, &error)) << qPrintable(error.failureReason());
    bool closed = false;
    w.shell.controller->closeDocument(w.document, [&closed](bool done) { closed = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    Shell::Opened reopened = w.shell.open(saved);
    ASSERT_TRUE(reopened.document);
    auto *window = dynamic_cast<VLDocumentWindowController *>(reopened.document->controller());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    EXPECT_EQ(VLPresentation::of(reopened.document->plan()).currentViewName(), VLTaskGanttViewName);
    auto *restored = dynamic_cast<VLContentViewSplit *>(window->currentView());
    ASSERT_TRUE(restored);
    // The positions come back once the restored window is laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentViewsVerticalOrigin(restored->partnerScrollView()) == 40; }, 5000));
    expectBack(restored);
}

TEST(ContentViews, UsageViewStateKeepsTheActivePartOnly)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    w.choose(VLTaskUsageViewName);
    auto *usage = dynamic_cast<VLContentViewSplit *>(w.view());
    ASSERT_TRUE(usage);
    usage->gridView()->selectRow(1, false);
    QVariantMap state = usage->viewState();
    EXPECT_EQ(state.value(QLatin1String(VLActiveViewKey)).toString(), QStringLiteral("LeftView"));
    EXPECT_TRUE(state.contains(QStringLiteral("VLSelectedRows")));
    usage->setActiveView(usage->rightView());
    state = usage->viewState();
    EXPECT_EQ(state.value(QLatin1String(VLActiveViewKey)).toString(), QStringLiteral("RightView"));
    // Without the active part, only divider and scroll positions come back.
    usage->setActiveView(usage->leftView());
    usage->gridView()->selectRow(3, false);
    QVariantMap positions = state;
    positions.remove(QLatin1String(VLActiveViewKey));
    positions.insert(QStringLiteral("VLSelectedRows"), QVariantList({ 1 }));
    usage->setViewState(positions);
    EXPECT_EQ(usage->gridView()->selectedRows(), std::set<qint64>({ 3 }));
}

TEST(ContentViews, NetworkDiagramIsNeverEditedAndIsPicturedAsItPaints)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    w.choose(VLTaskNetworkDiagramViewName);
    VLContentView *network = w.view();
    ASSERT_TRUE(network);
    EXPECT_EQ(network->gridView(), nullptr);
    EXPECT_FALSE(network->inEditing());
    network->abortEditing();
    EXPECT_FALSE(network->imageRepresentationWithMaxSize(QSizeF()).isNull());
    EXPECT_TRUE(network->pdfRepresentation().startsWith("%PDF"));
}

TEST(ContentViews, GanttPictureHoldsTableHeaderAndChart)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    VLContentViewSplit *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    VLGridView *table = gantt->gridView();
    const QImage image = gantt->imageRepresentationWithMaxSize(QSizeF(0, 30000));
    ASSERT_FALSE(image.isNull());
    const int tableWidth = int(table->minimumViewSize().width());
    const int headerHeight = int(table->headerHeight());
    EXPECT_GT(image.width(), tableWidth);
    EXPECT_GE(image.height(), headerHeight + int(table->contentBounds().height()));
    // The header's captions and the rows' texts are drawn.
    EXPECT_GT(contentViewsInkIn(image, QRect(0, 0, tableWidth, headerHeight)), 0);
    EXPECT_GT(contentViewsInkIn(image, QRect(0, headerHeight, tableWidth, image.height() - headerHeight)), 0);
    // The chart beside the table: its timescale and its bars.
    const QRect chartArea(tableWidth + 40, 0, image.width() - tableWidth - 40, image.height());
    EXPECT_GT(contentViewsInkIn(image, chartArea.adjusted(0, 0, 0, headerHeight - chartArea.height())), 0);
    const int chartInk = contentViewsInkIn(image, chartArea.adjusted(0, headerHeight, 0, 0), 230);
    EXPECT_GT(chartInk, 200);
    // A maximum size cuts the picture.
    const QImage small = gantt->imageRepresentationWithMaxSize(QSizeF(200, 0));
    ASSERT_FALSE(small.isNull());
    EXPECT_LE(small.width(), 200);
    EXPECT_EQ(small.height(), image.height());

    const QByteArray pdf = gantt->pdfRepresentation();
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    const QString path = w.shell.write(QStringLiteral("gantt.pdf"), pdf);
    QProcess info;
    info.start(pdfinfo, { path });
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Page size:\\s+%1 x %2 pts").arg(image.width()).arg(image.height()))))
        << qPrintable(text);
    // Rendered by another program, the page shows the bars where the image
    // does.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QProcess render;
    render.start(pdftoppm, { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                             QStringLiteral("-singlefile"), path, w.shell.path(QStringLiteral("gantt")) });
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(w.shell.path(QStringLiteral("gantt.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), image.size());
    EXPECT_GT(contentViewsInkIn(page, chartArea.adjusted(0, headerHeight, 0, 0), 230), chartInk / 2);
}

TEST(ContentViews, SummaryGraphAreaAndFooterFollowTheWindowsToggle)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ContentViewsWindow, w);
    VLContentViewSplit *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    ASSERT_FALSE(gantt->isAuxViewVisible());
    EXPECT_FALSE(gantt->footerView()->isVisible());
    w.window->toggleAuxAreaVisibility();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gantt->isAuxViewVisible() && gantt->footerView()->isVisible(); }, 5000));
    EXPECT_TRUE(w.window->isAuxAreaVisible());
    // The footer lies along the bottom, below the split view, and both
    // panes show an area of the same height.
    EXPECT_EQ(gantt->footerView()->geometry(), QRect(0, gantt->height() - 29, gantt->width(), 29));
    EXPECT_EQ(gantt->splitView()->height(), gantt->height() - 29);
    EXPECT_TRUE(gantt->partnerScrollView()->isAuxViewVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return gantt->tableScrollView()->auxAreaHeight() == gantt->partnerScrollView()->auxAreaHeight();
    }, 5000));
    w.window->toggleAuxAreaVisibility();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gantt->isAuxViewVisible() && !gantt->footerView()->isVisible(); }, 5000));
    EXPECT_EQ(gantt->splitView()->height(), gantt->height());
}
