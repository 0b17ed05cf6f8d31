// The network diagram's print on the tests' own plan: boxes re-laid in
// whole cells on a grid of pages, the fit-to-page scale and its floor, the
// paper a page needs when the bands leave no room, the legend strip asked
// for printed as a legend page without touching the settings, and pages
// drawn with their boxes, the links that cross them and the legend samples.
#include "FixturePlan.h"
#include "NetworkViewTestSupport.h"

#include "VLLink.h"
#include "VLPrintInfo.h"
#include "VLPrintNetworkView.h"
#include "VLUndoManager.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class NetworkPrintTest : public ::testing::Test
{
protected:
    NetworkViewTestWindow w;
    std::shared_ptr<VLPrintInfo> info;
    std::unique_ptr<VLPrintNetworkView> view;

    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(w.open(fixturePlanXML(), &failure)) << failure.toStdString();
        ASSERT_GT(w.view->layout().numberOfBoxes(), 10);
        info = std::make_shared<VLPrintInfo>(&w.document);
        edit([](VLPrintInfo &i) {
            i.setPaperSize(QSizeF(842, 595));
            i.setMargins(28, 28, 28, 28);
            i.setDrawsHeader(false);
            i.setDrawsFooter(false);
            i.setLegendPrintType(1);
            i.setContentScaleType(0);
            i.setContentScaling(1);
            i.setFitTimeline(false);
        });
        view = std::make_unique<VLPrintNetworkView>(w.view->printSource());
        view->setConfig(info);
        ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
    }

    // Changes the settings as the layout's own adjustments do: no undo, then
    // one new layout.
    template<class F> void edit(F change)
    {
        info->setRegisterUndo(false);
        info->setNotify(false);
        change(*info);
        info->setRegisterUndo(true);
        info->setNotify(true);
        if (view)
            view->calculateLayout();
    }
    void showSummary(bool shows)
    {
        w.config->setShowsProjectSummary(shows);
        w.view->reloadData();
    }
    qint64 printedColumns() const { return w.view->layout().columnCount() - w.view->startIndex(); }
    // The printed page (1-based) of a raw page: empty pages do not print.
    quint64 printedPageOf(quint64 raw) const
    {
        quint64 printed = 0;
        for (quint64 p = 0; p <= raw; ++p)
            printed += view->pages()[p]->isEmpty() ? 0 : 1;
        return printed;
    }
    quint64 nonEmptyPages() const { return printedPageOf(view->pages().size() - 1); }
    // Printed page n drawn at 2 pixels per point.
    QImage page(quint64 printed) const
    {
        const QSizeF paper = info->paperSize();
        QImage image((paper * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        view->rectForPage(printed);
        view->drawRect(painter);
        return image;
    }
    // A page-grid rectangle where it falls on its own page.
    QRectF onPage(const QRectF &rect, const VLPrintNetworkView::Placement &placement) const
    {
        const QRectF content = view->contentRect();
        return rect.translated(
            -double(placement.pageHorizontal) * content.width(), -double(placement.pageVertical) * content.height());
    }
};

// Ink within a pixel of the point.
bool inked(const QImage &image, const QPointF &point)
{
    const QPoint center = (point * 2).toPoint();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(center + QPoint(dx, dy)) && image.pixelColor(center + QPoint(dx, dy)).lightness() < 200)
                return true;
    return false;
}

qint64 inkIn(const QImage &image, const QRectF &rect)
{
    qint64 count = 0;
    const QRect pixels = QRectF(rect.topLeft() * 2, rect.size() * 2).toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += image.pixelColor(x, y).lightness() < 200 ? 1 : 0;
    return count;
}

} // namespace

TEST_F(NetworkPrintTest, BoxesPrintInWholeCellsOnPagesAcrossAndDown)
{
    struct Case {
        const char *name;
        QSizeF paper;
        double scale;
        bool showsSummary;
        bool fitTimeline;
    };
    const Case cases[] = {
        { "A4 landscape at full size", QSizeF(842, 595), 1.0, false, false },
        { "narrow paper, one column a page", QSizeF(320, 595), 1.0, false, false },
        { "short paper, the project summary shown", QSizeF(842, 200), 1.0, true, false },
        { "three quarters, boxes spread over the width", QSizeF(600, 400), 0.75, false, true },
        { "half size", QSizeF(500, 300), 0.5, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showSummary(c.showsSummary);
        edit([&](VLPrintInfo &i) {
            i.setPaperSize(c.paper);
            i.setContentScaling(c.scale);
            i.setFitTimeline(c.fitTimeline);
        });
        ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
        const qint64 start = c.showsSummary ? 0 : 1;
        ASSERT_EQ(qint64(view->startIndex()), start);
        const QRectF content = view->contentRect();
        const QSizeF box = view->boxSize();
        const QSizeF spacing = view->cellSpacing();
        EXPECT_EQ(std::fmod(box.width(), 2), 1);
        EXPECT_EQ(std::fmod(box.height(), 2), 1);
        EXPECT_LE(box.width(), std::floor(w.view->printSource()->unscaledBoxSize().width() * c.scale));
        const quint64 perPage = view->columnsPerPage();
        ASSERT_GE(perPage, 1u);
        EXPECT_LE(double(perPage) * (box.width() + spacing.width()), content.width() - 20);
        if (c.fitTimeline)
            EXPECT_GT(double(perPage) * (box.width() + spacing.width() + 1), content.width() - 20);
        EXPECT_EQ(view->pageCountHorizontal(), (quint64(printedColumns()) + perPage - 1) / perPage);
        const quint64 rowsPerPage = view->rowsPerPage();
        EXPECT_LE(double(rowsPerPage) * (box.height() + spacing.height()), content.height() - 20);
        EXPECT_GT(double(rowsPerPage + 1) * (box.height() + spacing.height()), content.height() - 20);
        EXPECT_EQ(view->pageCountVertical(), (quint64(w.view->layout().rowCount()) + rowsPerPage - 1) / rowsPerPage);
        EXPECT_EQ(view->pageCount(), nonEmptyPages() + 1) << "the pages with boxes and the legend page";

        // Every shown box prints once, inside its page's margins, in the page
        // of its cell and in that page's entries; the hidden summary not.
        for (VLTask *task : w.view->layout().boxes()) {
            const VLNetworkCell cell = w.view->layout().cellOfTask(task);
            const VLPrintNetworkView::Placement *placement = view->placementOfTask(task);
            if (cell.column < start) {
                EXPECT_EQ(placement, nullptr);
                continue;
            }
            ASSERT_NE(placement, nullptr) << task->name().toStdString();
            const quint64 k = quint64(cell.column - start);
            EXPECT_EQ(placement->pageHorizontal, k / perPage);
            EXPECT_EQ(placement->pageVertical, quint64(cell.row) / rowsPerPage);
            const quint64 raw = placement->pageVertical * view->pageCountHorizontal() + placement->pageHorizontal;
            const auto &entries = view->pages()[raw]->entries();
            EXPECT_NE(std::find(entries.begin(), entries.end(), task), entries.end());
            const QRectF area = view->pages()[raw]->pageRect().adjusted(10, 10, -10, -10);
            EXPECT_TRUE(area.contains(placement->rect)) << task->name().toStdString();
            EXPECT_EQ(placement->rect.x() - area.x(), 0.5 + double(k % perPage) * (box.width() + spacing.width()));
            EXPECT_EQ(placement->rect.y() - area.y(),
                0.5 + double(quint64(cell.row) % rowsPerPage) * (box.height() + spacing.height()));
        }
        // Every link between two printed boxes is drawn, its rectangle the
        // union of theirs, and the list runs by the top edge.
        double top = -1;
        for (const auto &link : view->printedLinks()) {
            EXPECT_EQ(link.rect,
                view->placementOfTask(link.predecessor)->rect.united(view->placementOfTask(link.successor)->rect));
            EXPECT_GE(link.rect.top(), top);
            top = link.rect.top();
        }
        EXPECT_FALSE(view->printedLinks().empty());
        EXPECT_FALSE(view->usedStyles().isEmpty());
    }
}

TEST_F(NetworkPrintTest, FitToPageKeepsHalfSizeAndRefusesSmallerPaper)
{
    showSummary(false);
    ASSERT_GE(w.view->layout().rowCount(), 3) << "rows enough not to fit 170 points at half size";
    struct Case {
        const char *name;
        qint32 type;
        QSizeF paper;
    };
    const Case cases[] = {
        { "fit both on large paper stays at full size", 1, QSizeF(6000, 6000) },
        { "fit both", 1, QSizeF(1400, 1000) },
        { "fit width", 2, QSizeF(1400, 300) },
        { "fit height on paper narrower than the diagram", 3, QSizeF(400, 900) },
        { "fit both on paper too narrow for half size", 1, QSizeF(400, 3000) },
        { "fit height on paper too short for half size", 3, QSizeF(3000, 170) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit([&](VLPrintInfo &i) {
            i.setContentScaling(1);
            i.setPaperSize(c.paper);
            i.setContentScaleType(c.type);
        });
        const QSizeF minimum = view->minimumPageSizeForFitToPage();
        const bool width = c.type != 3;
        const bool height = c.type != 2;
        const bool tooSmall
            = (width && c.paper.width() < minimum.width()) || (height && c.paper.height() < minimum.height());
        EXPECT_EQ(view->hadError(), tooSmall) << view->errorMsg().toStdString();
        EXPECT_EQ(view->hadPaperSizeError(), tooSmall);
        if (tooSmall) {
            EXPECT_EQ(view->neededSize(), minimum);
            EXPECT_TRUE(view->errorMsg().endsWith(VLPrintView::localizedPaperSizeLabel(minimum)));
            continue;
        }
        const double scale = info->contentScaling();
        EXPECT_GE(scale, 0.5);
        EXPECT_LE(scale, 1.0);
        EXPECT_EQ(view->scaleFactor(), scale);
        // Above the floor the diagram fits the page in the fitted direction.
        if (scale > 0.5 && width)
            EXPECT_EQ(view->pageCountHorizontal(), 1u);
        if (scale > 0.5 && height)
            EXPECT_EQ(view->pageCountVertical(), 1u);
        // Hiding the project summary's column leaves it out of the sizes.
        EXPECT_EQ(minimum.width(), 56 + 20 + std::ceil((111 + 10.5) * double(printedColumns())));
    }
}

TEST_F(NetworkPrintTest, ContentAreaTooSmallReportsThePaperItNeedsAtAnyZoom)
{
    // The header and footer take the room a row of boxes needs: the paper
    // itself is large enough, so the message names the paper that would
    // hold one row, in points whatever the preview's zoom.
    QSizeF needed;
    for (const double zoom : { 1.0, 2.0, 0.5 }) {
        SCOPED_TRACE(zoom);
        edit([&](VLPrintInfo &i) {
            i.setUiScaleFactor(zoom);
            i.setPaperSize(QSizeF(842, 300));
            i.setDrawsHeader(true);
            i.setHeaderHeight(100);
            i.setDrawsFooter(true);
            i.setFooterHeight(80);
        });
        ASSERT_TRUE(view->hadError());
        EXPECT_FALSE(view->hadPaperSizeError()) << "the paper passed the minimum size";
        EXPECT_TRUE(view->errorMsg().endsWith(VLPrintView::localizedPaperSizeLabel(view->neededSize())));
        if (needed.isValid())
            EXPECT_EQ(view->neededSize(), needed);
        needed = view->neededSize();
    }
    EXPECT_EQ(needed.width(), 842 - 786 + 20 + view->boxSize().width() + view->cellSpacing().width());
    edit([&](VLPrintInfo &i) { i.setPaperSize(needed); });
    EXPECT_FALSE(view->hadError()) << view->errorMsg().toStdString();
    EXPECT_EQ(view->rowsPerPage(), 1u);
    edit([&](VLPrintInfo &i) { i.setPaperSize(needed - QSizeF(0, 1)); });
    EXPECT_TRUE(view->hadError());
}

TEST_F(NetworkPrintTest, LegendStripAskedForPrintsAsALegendPageAndLeavesTheSettings)
{
    ASSERT_FALSE(info->undoManager()->canUndo());
    edit([](VLPrintInfo &i) {
        i.setLegendPrintType(2);
        i.setLegendHeight(40);
    });
    const QRectF withoutStrip = view->printableRect();
    struct Case {
        qint32 asked;
        qint32 printed;
        bool legendPage;
    };
    for (const Case c : { Case { 2, 1, true }, Case { 1, 1, true }, Case { 0, 0, false } }) {
        SCOPED_TRACE(c.asked);
        edit([&](VLPrintInfo &i) { i.setLegendPrintType(c.asked); });
        ASSERT_FALSE(view->hadError());
        EXPECT_EQ(info->legendPrintType(), c.asked) << "the user's choice stays";
        EXPECT_FALSE(info->undoManager()->canUndo());
        EXPECT_EQ(view->legendPrintTypeForLayout(), c.printed);
        EXPECT_EQ(view->contentRect(), withoutStrip) << "no strip takes room from the pages";
        EXPECT_EQ(view->pageCount(), nonEmptyPages() + (c.legendPage ? 1 : 0));
        if (c.legendPage)
            EXPECT_EQ(view->legendRect(), view->contentRect());
    }
}

TEST_F(NetworkPrintTest, PagesDrawTheirBoxesTheLinksThatCrossThemAndTheLegend)
{
    w.config->setIndicateCriticalTasks(true);
    // One column of boxes a page: every link between neighbouring columns
    // crosses from one page to the next.
    edit([](VLPrintInfo &i) {
        i.setPaperSize(QSizeF(320, 595));
        i.setPrintBorderType(0);
    });
    ASSERT_FALSE(view->hadError());
    ASSERT_EQ(view->columnsPerPage(), 1u);
    const VLPrintNetworkView::PrintedLink *crossing = nullptr;
    for (const auto &link : view->printedLinks()) {
        const auto *from = view->placementOfTask(link.predecessor);
        const auto *to = view->placementOfTask(link.successor);
        if (from->pageVertical == to->pageVertical && to->pageHorizontal == from->pageHorizontal + 1
            && from->rect.top() == to->rect.top())
            crossing = &link;
    }
    ASSERT_NE(crossing, nullptr);
    const auto &from = *view->placementOfTask(crossing->predecessor);
    const auto &to = *view->placementOfTask(crossing->successor);
    const double middle = from.rect.top() + view->boxSize().height() / 2;
    const QRectF fromBox = onPage(from.rect, from);
    const QRectF toBox = onPage(to.rect, to);

    const QImage first = page(printedPageOf(from.pageVertical * view->pageCountHorizontal() + from.pageHorizontal));
    const QImage second = page(printedPageOf(to.pageVertical * view->pageCountHorizontal() + to.pageHorizontal));
    // The boxes print on their pages.
    EXPECT_GT(inkIn(first, fromBox.adjusted(2, 2, -2, -2)), 50);
    EXPECT_GT(inkIn(second, toBox.adjusted(2, 2, -2, -2)), 50);
    // The link leaves the first page at its right and arrives on the next
    // with its arrowhead.
    const QRectF content = view->contentRect();
    EXPECT_TRUE(inked(first, QPointF(content.right() - 4, middle - view->contentRect().height() * from.pageVertical)));
    EXPECT_TRUE(inked(second, QPointF(content.left() + 4, toBox.top() + view->boxSize().height() / 2)));
    EXPECT_TRUE(inked(second, QPointF(toBox.left() - 2.5, toBox.top() + view->boxSize().height() / 2 - 0.5)));

    // The legend page shows a sample of each style in use, with a critical
    // one beside it, below its title.
    edit([](VLPrintInfo &i) { i.setPaperSize(QSizeF(842, 595)); });
    const QImage legend = page(view->pageCount());
    const QRectF l = view->legendRect();
    EXPECT_GT(inkIn(legend, QRectF(l.x() + 10, l.y(), 60, 18)), 20) << "the title";
    const QSizeF box = w.view->printSource()->unscaledBoxSize();
    EXPECT_GT(inkIn(legend, QRectF(l.x() + 12, l.y() + 32, box.width() - 4, box.height() - 4)), 100);
    EXPECT_GT(inkIn(legend, QRectF(l.x() + 12 + box.width() + 20, l.y() + 32, box.width() - 4, box.height() - 4)), 100);
}

TEST_F(NetworkPrintTest, PrintCopyFollowsTheSameDiagramAndNothingAfterItIsGone)
{
    std::unique_ptr<VLPrintView> copy = view->printViewForPrinting();
    ASSERT_TRUE(copy->printOperationActive());
    copy->setConfig(info);
    EXPECT_EQ(copy->pageCount(), view->pageCount());
    EXPECT_EQ(copy->pageCountHorizontal(), view->pageCountHorizontal());
    // A print view that outlives its diagram prints no boxes instead of
    // reading a view that is gone.
    auto source = w.view->printSource();
    w.scrollView.reset();
    VLPrintNetworkView orphan(source);
    orphan.setConfig(info);
    EXPECT_FALSE(orphan.hadError());
    EXPECT_EQ(orphan.placementOfTask(w.project.tasks().constFirst().get()), nullptr);
}
