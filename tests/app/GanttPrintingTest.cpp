// Printing the Gantt chart from the window's view: the view hands out a
// Gantt print over its task table, which continues the timeline over page
// columns after the table, draws the bars across them, and writes its pages
// with header fields and a legend strip into a PDF that poppler's tools read
// back. Laying the chart out for print leaves the chart on screen as it was.
#include "DocumentTestSupport.h"
#include "PrintTestSupport.h"

#include "VLBarLayout.h"
#include "VLBarView.h"
#include "VLContentView.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLPresentation.h"
#include "VLPrintGanttView.h"
#include "VLPrintInfo.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

using namespace documenttest;

namespace
{

QString ganttGenerator()
{
    return QStringLiteral(VELARO_SHARED_DIR "/tools/gen_mspdi.py");
}

struct GanttPlanWindow : SamplePlanWindow {
    bool openGenerated(int tasks)
    {
        QProcess python;
        python.start(QStringLiteral("python3"), { ganttGenerator(), QString::number(tasks), QStringLiteral("0"),
                                                    QStringLiteral("3") });
        if (!python.waitForFinished(60000) || python.exitCode() != 0)
            return false;
        const QString path = shell.path(QStringLiteral("generated-gantt.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(python.readAllStandardOutput()) <= 0)
            return false;
        file.close();
        return open(path);
    }
    VLBarView *bars() const { return window->currentView() ? window->currentView()->barView() : nullptr; }
};

std::shared_ptr<VLPrintInfo> ganttSettings(VLDocument *document)
{
    auto info = std::make_shared<VLPrintInfo>(document);
    info->setRegisterUndo(false);
    info->setPaperSize(QSizeF(842, 595));
    info->setMargins(28, 28, 28, 28);
    info->setDrawsHeader(true);
    info->setHeaderHeight(24);
    info->setDrawsFooter(false);
    info->setLegendPrintType(2);
    info->setLegendHeight(40);
    info->setContentScaleType(0);
    info->setContentScaling(1);
    info->setFitTimeline(true);
    // Printed page numbers are then the raw pages', row by row.
    info->setPrintEmptyPages(true);
    VLAttributedText header(QStringLiteral("Page "));
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageNumber")));
    header.append(QStringLiteral(" of "));
    header.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(QStringLiteral("VLPrintPageCount")));
    info->setText(VLPrintInfo::HeaderLeft, header);
    info->setRegisterUndo(true);
    return info;
}

bool haveTools()
{
    return printtest::havePoppler();
}

using printtest::inkIn;
using printtest::pdfPage;

} // namespace

TEST(GanttPrinting, TheChartPrintsAcrossPageColumnsWithFieldsAndLegend)
{
    if (!QFileInfo::exists(ganttGenerator()))
        GTEST_SKIP() << "needs ../shared/tools/gen_mspdi.py (absent)";
    if (!haveTools())
        GTEST_SKIP() << "needs pdfinfo, pdftotext and pdftoppm (poppler-utils)";
    GanttPlanWindow w;
    ASSERT_TRUE(w.openGenerated(300));
    w.choose(VLTaskGanttViewName);
    std::unique_ptr<VLPrintView> printView = w.window->currentView()->printView();
    auto *view = dynamic_cast<VLPrintGanttView *>(printView.get());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->hasTimeline());
    view->setConfig(ganttSettings(w.document));
    ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();

    // The timeline continues over page columns after the table's.
    const auto &columns = view->horizontalPageData();
    ASSERT_GE(columns.size(), 3u);
    const quint64 firstTimeline = view->firstTimelinePageColumn();
    ASSERT_LT(firstTimeline, columns.size());
    for (quint64 c = firstTimeline + 1; c < columns.size(); ++c) {
        EXPECT_EQ(columns[c].firstTimelineIndex, columns[c - 1].lastTimelineIndex + 1) << c;
        EXPECT_EQ(columns[c].timelineRangeStart, columns[c - 1].timelineRangeFinish) << c;
        EXPECT_LE(columns[c].tableWidth + columns[c].timelineWidth, view->contentRect().width() + 0.5) << c;
    }
    EXPECT_FALSE(view->usedStyles().isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gantt.pdf"));
    ASSERT_TRUE(printtest::writePdf(*view, path));
    const QString info = printtest::run(QStringLiteral("pdfinfo"), { path });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(view->pageCount()))))
        << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << qPrintable(info);
    for (const quint64 page : { quint64(1), quint64(3), view->pageCount() }) {
        const QString text = printtest::run(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path,
                QStringLiteral("-") });
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(view->pageCount())))
            << page << ": " << qPrintable(text.left(200));
    }

    // A task whose bar runs from one timeline page column into the next: ink
    // where it ends its first page column and where it begins the next.
    const double ch = view->contentRect().height();
    const printtest::BarAcross found = printtest::barAcrossPageColumns(*view, *w.grid());
    const VLTask *across = found.task;
    const quint64 startColumn = found.startColumn;
    const qint64 row = found.row;
    ASSERT_NE(across, nullptr) << "no bar crosses a page column";
    const QRectF plane = view->planeRowRect(row);
    const quint64 pageRow = quint64(std::floor((plane.y() - view->contentRect().y()) / ch));
    const VLBarLayout &layout = view->layoutForPageRow(pageRow);
    const QRectF bar = layout.rectsOf(across).barRect;
    ASSERT_FALSE(bar.isNull());
    const double barY = bar.center().y() - double(pageRow) * ch;
    const quint64 columnsCount = columns.size();
    const auto printedPage = [&](quint64 column) { return pageRow * columnsCount + column + 1; };
    const QImage first = pdfPage(path, printedPage(startColumn), dir.path());
    const QImage next = pdfPage(path, printedPage(startColumn + 1), dir.path());
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(next.isNull());
    const double firstRight = view->contentRect().right();
    EXPECT_GT(inkIn(first, QRectF(firstRight - 5, barY - 1, 3, 2)), 0) << "the bar runs to its page column's edge";
    const double nextLeft = view->contentRect().x() + columns[startColumn + 1].tableWidth;
    EXPECT_GT(inkIn(next, QRectF(nextLeft + 2, barY - 1, 3, 2)), 0)
        << "the bar goes on at the next page column's timeline";

    // The legend strip on every page shows a sample bar with ink.
    const QRectF legend = view->legendRect();
    EXPECT_GT(inkIn(first, QRectF(legend.x() + 10, legend.y() + 4, 80, 12)), 20);
}

TEST(GanttPrinting, LayingOutForPrintLeavesTheChartOnScreenAsItWas)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(GanttPlanWindow, w);
    w.choose(VLTaskGanttViewName);
    VLBarView *bars = w.bars();
    ASSERT_NE(bars, nullptr);
    struct Shown {
        const VLTask *task;
        QRectF bar, row, tracking;
        QList<QRectF> sections;
    };
    std::vector<Shown> before;
    for (qint64 r = 0; r < w.grid()->entryCount(); ++r) {
        bars->ensureRectsForRow(r);
        if (const VLTask *task = bars->taskAtRow(r); task && !task->isNull()) {
            const VLTaskBarRects &rects = bars->barRectsOf(task);
            before.push_back({ task, rects.barRect, rects.rowRect, rects.trackingRect, rects.taskSectionRects });
        }
    }
    ASSERT_GE(before.size(), 5u);
    for (const double scale : { 0.5, 2.0 }) {
        std::unique_ptr<VLPrintView> printView = w.window->currentView()->printView();
        auto *view = dynamic_cast<VLPrintGanttView *>(printView.get());
        ASSERT_NE(view, nullptr);
        auto settings = ganttSettings(w.document);
        settings->setContentScaling(scale);
        view->setConfig(settings);
        ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
        QImage page(842, 595, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        for (quint64 p = 1; p <= std::min<quint64>(view->pageCount(), 4); ++p) {
            view->rectForPage(p);
            view->drawRect(painter);
        }
        // The print's own layout has the tasks elsewhere.
        const VLBarLayout &printed = view->layoutForPageRow(0);
        EXPECT_NE(printed.rectsOf(before.front().task).rowRect, before.front().row) << scale;
    }
    for (const Shown &shown : before) {
        const VLTaskBarRects &rects = bars->barRectsOf(shown.task);
        EXPECT_EQ(rects.barRect, shown.bar) << qPrintable(shown.task->name());
        EXPECT_EQ(rects.rowRect, shown.row) << qPrintable(shown.task->name());
        EXPECT_EQ(rects.trackingRect, shown.tracking) << qPrintable(shown.task->name());
        EXPECT_EQ(rects.taskSectionRects, shown.sections) << qPrintable(shown.task->name());
    }
}

// The summary graphs beside the chart print below its last rows at two
// thirds of their screen height: their titles on the table's page column,
// their periods on every timeline page column, continued from one page
// column to the next.
TEST(GanttPrinting, SummaryGraphsPrintBelowTheRowsAtTwoThirdsOfTheirHeight)
{
    if (!QFileInfo::exists(ganttGenerator()))
        GTEST_SKIP() << "needs ../shared/tools/gen_mspdi.py (absent)";
    if (!haveTools())
        GTEST_SKIP() << "needs pdfinfo, pdftotext and pdftoppm (poppler-utils)";
    // A plan with assignments, so that the graphs' work has values.
    GanttPlanWindow w;
    ASSERT_TRUE(w.SamplePlanWindow::openGenerated(120, 8, 7));
    w.choose(VLTaskGanttViewName);
    auto *config = dynamic_cast<VLGanttViewDisplayConfig *>(w.window->currentView()->displayConfig());
    ASSERT_NE(config, nullptr);
    const auto bars = config->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    const auto line = config->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 1);
    line->values().first()->setDisplayType(VLSummaryGraphValue::Line);
    config->setSummaryGraphAreaVisible(true);
    ASSERT_GT(bars->detailValuesCount(), 0u) << "the graph has periods to print";

    std::unique_ptr<VLPrintView> printView = w.window->currentView()->printView();
    auto *view = dynamic_cast<VLPrintGanttView *>(printView.get());
    ASSERT_NE(view, nullptr);
    view->setConfig(ganttSettings(w.document));
    ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
    EXPECT_DOUBLE_EQ(view->graphAreaHeight(), std::floor(config->summaryGraphAreaHeight() / 1.5));
    const VLVerticalPageDataItem &last = view->verticalPageData().back();
    ASSERT_DOUBLE_EQ(last.graphHeight, view->graphAreaHeight()) << "the last page row carries the graphs";
    EXPECT_LE(last.tableHeight + last.graphHeight, view->contentRect().height() + 0.5);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphs.pdf"));
    ASSERT_TRUE(printtest::writePdf(*view, path));
    const auto &columns = view->horizontalPageData();
    const quint64 lastRow = view->verticalPageData().size() - 1;
    const auto printedPage = [&](quint64 column) { return lastRow * columns.size() + column + 1; };
    const QString titles = printtest::pageText(path, printedPage(0)).simplified();
    EXPECT_EQ(titles.count(bars->caption().left(10)), 2) << "both titles: " << qPrintable(titles.right(300));

    // Coloured bars and a line in the graph rows of two timeline page
    // columns: where the graph area lies on those pages.
    const QRectF content = view->contentRect();
    const double top = content.y() + last.tableHeight + (last.hasRows() ? 0 : view->tableHeaderHeight());
    const auto coloured = [](const QImage &image, const QRectF &rect) {
        int count = 0;
        const QRect r = rect.toAlignedRect().intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({ c.red(), c.green(), c.blue() }) - std::min({ c.red(), c.green(), c.blue() }) > 40)
                    ++count;
            }
        }
        return count;
    };
    int pagesWithGraphs = 0;
    for (quint64 c = view->firstTimelinePageColumn(); c < columns.size() && c < view->firstTimelinePageColumn() + 2;
         ++c) {
        const QImage page = pdfPage(path, printedPage(c), dir.path());
        ASSERT_FALSE(page.isNull());
        const QRectF area(content.x() + columns[c].tableWidth, top, columns[c].timelineWidth, last.graphHeight);
        if (coloured(page, area) > 20)
            ++pagesWithGraphs;
        if (c == view->firstTimelinePageColumn())
            page.save(dir.filePath(QStringLiteral("first.png")));
    }
    EXPECT_EQ(pagesWithGraphs, std::min<int>(2, int(columns.size() - view->firstTimelinePageColumn())));
}
