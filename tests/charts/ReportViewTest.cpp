// The report page: A4 at the view's zoom, filling a larger clip view with
// the page's right edge still marked, following its configuration (zoom,
// current report and its drawer), drawers made only by registered names,
// and the report print the content view hands out.
#include "VLClipView.h"
#include "VLEntry.h"
#include "VLScrollView.h"
#include "VLPlanDocument.h"
#include "VLPrintInfo.h"
#include "VLPrintReportView.h"
#include "VLProject.h"
#include "VLReportView.h"
#include "VLReportViewContentView.h"
#include "VLReportViewDisplayConfig.h"
#include "VLReportViewDrawer.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Paints the view's own drawing of the rectangle, as its paint event would.
QImage reportPicture(VLReportView &view, const QRect &rect)
{
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(-rect.topLeft());
    view.drawContentInRect(painter, rect);
    return image;
}

bool isDashedGrey(const QImage &image, int x)
{
    int grey = 0;
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c == Qt::white)
            ++white;
        else if (c.red() < 128 && c.red() == c.green() && c.green() == c.blue())
            ++grey;
    }
    return grey > image.height() / 4 && white > image.height() / 4;
}

struct CountingDrawer : VLReportDrawer {
    using VLReportDrawer::VLReportDrawer;
    static inline int drawn = 0;
    static inline QRectF page;
    void drawReportInRect(QPainter &painter, const QRectF &rect) override
    {
        ++drawn;
        page = rect;
        painter.fillRect(QRectF(0, 0, 100000, 100000), Qt::red);
    }
};

} // namespace

TEST(ReportView, PageIsA4AtTheZoom)
{
    struct Case {
        double scale;
        QSizeF page;
    };
    for (const Case &c : { Case { 1.5, QSizeF(892, 1263) }, Case { 1.0, QSizeF(595, 842) }, Case { 2.0, QSizeF(1190, 1684) } }) {
        SCOPED_TRACE(c.scale);
        VLReportView view;
        view.setScaleFactor(c.scale);
        EXPECT_EQ(view.scaledContentSize(), c.page);
        EXPECT_EQ(view.size(), c.page.toSize());
    }
}

// In a clip view larger than the page the view fills it; the dashed line
// marks the page's right edge beside the white space; a clip view that
// shrinks again leaves the larger frame until the next tile.
TEST(ReportView, FillsALargerClipViewAndMarksThePageEdge)
{
    VLClipView clip;
    clip.resize(1400, 1500);
    auto *view = new VLReportView;
    clip.setDocumentView(view);
    view->clipViewDidChangeFrameSize(&clip, clip.size());
    EXPECT_EQ(view->size(), QSize(1400, 1500));
    const QImage picture = reportPicture(*view, QRect(0, 0, 1400, 200));
    EXPECT_TRUE(isDashedGrey(picture, 892));
    EXPECT_EQ(picture.pixelColor(500, 100), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(1200, 100), QColor(Qt::white));

    // The clip view's own background beside the page shows the same edge.
    QImage background(200, 100, QImage::Format_RGB32);
    background.fill(Qt::black);
    {
        QPainter painter(&background);
        painter.translate(-800, 0);
        view->drawClipViewBackgroundInRect(painter, QRect(800, 0, 200, 100));
    }
    EXPECT_TRUE(isDashedGrey(background, 92));

    const int tiles = view->tileCount();
    view->clipViewDidChangeFrameSize(&clip, QSize(600, 700));
    EXPECT_EQ(view->tileCount(), tiles);
    EXPECT_EQ(view->size(), QSize(1400, 1500));
    view->setScaleFactor(1.0);
    EXPECT_EQ(view->size(), QSize(600, 842)) << "the next tile takes the smaller clip view";
}

TEST(ReportView, SameZoomDoesNotTileAgain)
{
    VLReportView view;
    const int tiles = view.tileCount();
    view.setScaleFactor(1.5);
    EXPECT_EQ(view.tileCount(), tiles);
    view.setScaleFactor(1.25);
    EXPECT_EQ(view.tileCount(), tiles + 1);
}

// The configuration gives the zoom and the report; each new report makes a
// drawer of the class the configuration names, which draws clipped to the
// page. Unregistered names make none.
TEST(ReportView, FollowsItsConfigurationAndItsDrawer)
{
    VLPlanDocument document;
    VLReportViewDisplayConfig config(QStringLiteral("Reports"), &document.plan());
    VLReportDrawer::registerDrawer(QStringLiteral("VLReportDrawer"),
        [](VLReportView *view) { return std::make_unique<CountingDrawer>(view); });
    VLReportView view;
    view.setDocument(document.plan().document());
    view.setDisplayConfig(&config);
    EXPECT_EQ(view.currentReportName(), QStringLiteral("VLReport1"));
    ASSERT_TRUE(dynamic_cast<CountingDrawer *>(view.currentDrawer()));

    config.setScaleFactor(1.0);
    EXPECT_EQ(view.scaleFactor(), 1.0);
    EXPECT_EQ(view.scaledContentSize(), QSizeF(595, 842));

    VLReportDrawer *first = view.currentDrawer();
    config.setCurrentTableName(QStringLiteral("VLReport2"));
    EXPECT_EQ(view.currentReportName(), QStringLiteral("VLReport2"));
    EXPECT_NE(view.currentDrawer(), first);

    CountingDrawer::drawn = 0;
    const QImage picture = reportPicture(view, QRect(0, 0, 700, 900));
    EXPECT_EQ(CountingDrawer::drawn, 1);
    EXPECT_EQ(CountingDrawer::page, QRectF(0, 0, 595, 842));
    EXPECT_EQ(picture.pixelColor(300, 300), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(650, 300), QColor(Qt::white)) << "the drawing stays on the page";
    EXPECT_EQ(picture.pixelColor(300, 880), QColor(Qt::white));

    // The empty drawer again, for the other tests.
    VLReportDrawer::registerDrawer(QStringLiteral("VLReportDrawer"),
        [](VLReportView *v) { return std::make_unique<VLReportDrawer>(v); });
    EXPECT_FALSE(VLReportDrawer::makeDrawer(QStringLiteral("QProcess"), &view));
    view.setDocument(nullptr);
    EXPECT_FALSE(view.displayConfig());
}

// The content view of a report configuration: the page in its scroll view
// below the mini toolbar, following the configuration; its state names the
// view only.
TEST(ReportView, ContentViewHostsThePageForItsConfiguration)
{
    VLPlanDocument document;
    VLReportViewDisplayConfig config(QStringLiteral("Reports"), &document.plan());
    VLContentViewReportView content(QRect(0, 0, 900, 700), document.plan().document(), &config);
    EXPECT_EQ(content.viewName(), QStringLiteral("VLReportView"));
    ASSERT_TRUE(content.reportView());
    EXPECT_EQ(content.leftView(), content.reportView());
    EXPECT_EQ(content.activeView(), content.reportView());
    EXPECT_EQ(content.scrollViewReport()->documentView(), content.reportView());
    EXPECT_EQ(content.reportView()->displayConfig(), &config);
    EXPECT_EQ(content.reportView()->currentReportName(), QStringLiteral("VLReport1"));
    EXPECT_TRUE(content.reportView()->currentDrawer());
    EXPECT_EQ(content.viewState(), (QVariantMap { { VLViewNameKey, QStringLiteral("Reports") } }));
    content.setScaleFactor(1.0);
    EXPECT_EQ(content.reportView()->scaledContentSize(), QSizeF(595, 842));
    const QImage picture = content.imageRepresentationWithMaxSize(QSizeF());
    EXPECT_GE(picture.width(), 595);
    EXPECT_GE(picture.height(), 842);
}

// The report prints as it shows: the content view hands out a report print
// of one page per sheet, on which the current drawer draws into the content
// rectangle, kept inside it. The drawer knows the document and owns neither
// it nor the view.
TEST(ReportView, ContentViewPrintsItsDrawersPage)
{
    VLPlanDocument document;
    VLReportViewDisplayConfig config(QStringLiteral("Reports"), &document.plan());
    VLReportDrawer::registerDrawer(QStringLiteral("VLReportDrawer"),
        [](VLReportView *view) { return std::make_unique<CountingDrawer>(view); });
    VLContentViewReportView content(QRect(0, 0, 900, 700), document.plan().document(), &config);
    ASSERT_TRUE(content.reportView()->currentDrawer());
    EXPECT_EQ(content.reportView()->currentDrawer()->document(), content.reportView()->document());

    std::unique_ptr<VLPrintView> printView = content.printView();
    auto *view = dynamic_cast<VLPrintReportView *>(printView.get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->reportView(), content.reportView());
    EXPECT_EQ(view->reportViewDisplayConfig(), &config);
    auto info = std::make_shared<VLPrintInfo>(document.plan().document());
    info->setRegisterUndo(false);
    info->setPaperSize(QSizeF(595, 842));
    info->setMargins(40, 40, 40, 40);
    info->setDrawsHeader(false);
    info->setDrawsFooter(false);
    view->setConfig(info);
    ASSERT_FALSE(view->hadError());
    EXPECT_EQ(view->pageCount(), 1u);

    CountingDrawer::drawn = 0;
    QImage page(595, 842, QImage::Format_RGB32);
    page.fill(Qt::black);
    {
        QPainter painter(&page);
        view->setCurPage(0);
        view->drawRect(painter);
    }
    EXPECT_EQ(CountingDrawer::drawn, 1);
    EXPECT_EQ(CountingDrawer::page, view->contentRect());
    EXPECT_EQ(page.pixelColor(300, 400), QColor(Qt::red));
    EXPECT_NE(page.pixelColor(10, 10), QColor(Qt::red)) << "the drawing stays in the content rectangle";

    // A new drawer replaces the old one; the view and its document stay.
    content.reportView()->setCurrentDrawer(std::make_unique<VLReportDrawer>(content.reportView()));
    EXPECT_EQ(content.reportView()->document(), document.plan().document());
    VLReportDrawer::registerDrawer(QStringLiteral("VLReportDrawer"),
        [](VLReportView *v) { return std::make_unique<VLReportDrawer>(v); });
}
