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
    for (const char *tool : { "pdfinfo", "pdftotext", "pdftoppm" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// Printed page n of the PDF at 72 dots per inch: one pixel a point.
QImage pdfPage(const QString &path, quint64 page, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    printtest::run(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                            QStringLiteral("-l"), QString::number(page), path, prefix });
    return QImage(prefix + QStringLiteral(".png"));
}

// Pixels in the rectangle that are not the page's white.
int inkIn(const QImage &image, const QRectF &rect)
{
    int ink = 0;
    const QRect r = rect.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 235 || c.green() < 235 || c.blue() < 235)
                ++ink;
        }
    }
    return ink;
}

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
    const double cw = view->contentRect().width();
    const double ch = view->contentRect().height();
    const VLTask *across = nullptr;
    quint64 startColumn = 0;
    qint64 row = 0;
    for (qint64 r = 0; r < w.grid()->entryCount() && !across; ++r) {
        const auto *task = dynamic_cast<const VLTask *>(w.grid()->entryAtIndex(r));
        if (!task || task->summary() || task->milestone() || !isDate(task->start()))
            continue;
        const quint64 s = view->pageColumnOfStart(task->start());
        const quint64 f = view->pageColumnOfFinish(task->finish());
        const QRectF span = view->planeSpan(task->start(), task->finish());
        // Well into both page columns, so both halves are drawn wide.
        if (s >= firstTimeline && f == s + 1 && f < columns.size()
            && span.right() - double(f) * cw - view->contentRect().x() > 6
            && double(f) * cw + view->contentRect().x() - span.x() > 6) {
            across = task;
            startColumn = s;
            row = r;
        }
    }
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
