// The corner view between a grid's header and indicator (its hover button
// with the down arrow and the menu it opens) and the find bar controller
// (a bar of controls whose actions change nothing).
#include "GridTestTable.h"

#include "VLClipView.h"
#include "VLCellStyle.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLSearchField.h"
#include "VLSegmentedControl.h"
#include "VLTableCornerView.h"
#include "VLTextFinderBarViewController.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The bounds of the black pixels in the image.
QRect cornerTestInkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == Qt::black)
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    return bounds;
}

} // namespace

// The arrow is 7 points wide and 5 tall from scale 1 on, scaled down below
// it; its top lies 10 (scaled) points above the square's bottom. Drawn ten
// times enlarged to measure fractions of points.
TEST(GridCornerView, ArrowSizeFollowsTheScaleBelowOne)
{
    struct Case {
        double scale;
        double width;
        double height;
    };
    for (const Case &c : { Case { 0.5, 3.5, 2.5 }, Case { 1, 7, 5 }, Case { 2, 7, 5 } }) {
        SCOPED_TRACE(c.scale);
        VLTableCornerView corner;
        corner.setScaleFactor(c.scale);
        QImage image(110, 110, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(10, 10);
            corner.drawDownArrowInRect(painter, QRectF(0, 0, 11, 11));
        }
        const QRect ink = cornerTestInkBounds(image);
        EXPECT_NEAR(ink.width(), c.width * 10, 1.5);
        EXPECT_NEAR(ink.height(), c.height * 10, 1.5);
        EXPECT_NEAR(ink.center().x(), 55, 1.5);
        EXPECT_NEAR(ink.top(), (11 - 2 * c.height) * 10, 1.5);
    }
}

TEST(GridCornerView, GeometryOfButtonAndText)
{
    VLTableCornerView corner;
    corner.setFrameSize(QSize(33, 17));
    EXPECT_EQ(corner.buttonRect(), QRectF(22, 6, 11, 11));
    EXPECT_EQ(VLTableCornerView::buttonRectForCellRect(QRectF(10, 20, 30, 40)), QRectF(29, 49, 11, 11));
    EXPECT_EQ(corner.textRect(), QRectF(2, 1, 29, 15));
    EXPECT_EQ(corner.trackingRect(), QRectF(3, 0, 30, 17));
    EXPECT_EQ(corner.scaleFactor(), 0);
}

// The button shows while the mouse is over the tracked part of the view
// (all but the 3 leftmost points), anywhere there, and only once the view
// was given a size.
TEST(GridCornerView, HoverShowsTheButtonOnceSized)
{
    VLTableCornerView corner;
    corner.resize(33, 17);
    corner.show();
    QTest::mouseMove(&corner, QPoint(20, 8));
    EXPECT_FALSE(corner.mouseInButton());

    corner.setFrameSize(QSize(33, 17));
    corner.setScaleFactor(1);
    QTest::mouseMove(&corner, QPoint(1, 8));
    EXPECT_FALSE(corner.mouseInButton());
    QTest::mouseMove(&corner, QPoint(5, 3));
    EXPECT_TRUE(corner.mouseInButton());
    QImage image(corner.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    corner.render(&image);
    const QRect ink = cornerTestInkBounds(image);
    EXPECT_TRUE(corner.buttonRect().toRect().contains(ink)) << ink.x() << "," << ink.y();
    EXPECT_FALSE(ink.isEmpty());
    corner.mouseExited();
    EXPECT_FALSE(corner.mouseInButton());
}

// Only a press in the button square opens the menu, and only with a menu.
TEST(GridCornerView, PressInTheButtonOpensTheMenu)
{
    VLTableCornerView corner;
    corner.setFrameSize(QSize(33, 17));
    corner.show();
    EXPECT_FALSE(corner.mouseDownAt(QPointF(27, 12), corner.mapToGlobal(QPoint(27, 12))));
    auto menu = std::make_shared<QMenu>();
    menu->addAction(QStringLiteral("Sort"));
    corner.setMenu(menu);
    QTest::mouseClick(&corner, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseClick(&corner, Qt::LeftButton, {}, QPoint(27, 12));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

// A grid's corner takes its table, the header's fill and the scale.
TEST(GridCornerView, GridCornerIsDrawnByItsTable)
{
    GridTestPlan plan;
    GridTestTable grid;
    grid.showDocument(&plan.document);
    grid.headerStyle()->cellStyle()->setCellColor(QColor(210, 220, 230));
    grid.createEdgeViews();
    grid.setScaleFactor(0.5);
    VLTableCornerView &corner = *grid.cornerView();
    EXPECT_EQ(corner.scaleFactor(), 0.5);
    EXPECT_EQ(corner.size(), QSize(16, 8));
    QImage image(corner.size(), QImage::Format_ARGB32);
    image.fill(Qt::red);
    corner.render(&image);
    ASSERT_TRUE(grid.headerFillColor().isValid());
    EXPECT_EQ(image.pixelColor(2, 2).rgb(), grid.headerFillColor().rgb());
}

// ---- Find bar ----

TEST(GridFindBar, BarHasItsControlsAndTheirActionsChangeNothing)
{
    VLTextFinderBarViewController controller;
    EXPECT_FALSE(controller.isViewLoaded());
    QWidget *bar = controller.view();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(controller.view(), bar);
    ASSERT_NE(controller.searchField(), nullptr);
    ASSERT_NE(controller.priorNextButton(), nullptr);
    ASSERT_NE(controller.doneButton(), nullptr);
    EXPECT_EQ(controller.priorNextButton()->segmentCount(), 2);
    EXPECT_EQ(controller.doneButton()->text(), QStringLiteral("Done"));

    // Shown above a grid: its scroll view leaves the bar's room.
    GridTestPlan plan;
    VLScrollView scrollView;
    auto *grid = new GridTestTable;
    grid->showDocument(&plan.document);
    grid->createEdgeViews();
    scrollView.resize(500, 300);
    scrollView.setDocumentView(grid);
    scrollView.show();
    const QRect headerBefore = scrollView.headerClipView()->geometry();
    scrollView.setFindBarView(bar);
    scrollView.setFindBarVisible(true);
    EXPECT_EQ(bar->parentWidget(), &scrollView);
    const QRect headerWithBar = scrollView.headerClipView()->geometry();
    EXPECT_GT(headerWithBar.y(), headerBefore.y());

    QTest::keyClicks(controller.searchField(), QStringLiteral("Design"));
    QTest::keyClick(controller.searchField(), Qt::Key_Return);
    QTest::mouseClick(controller.priorNextButton(), Qt::LeftButton, {}, controller.priorNextButton()->rect().center());
    QTest::mouseClick(controller.doneButton(), Qt::LeftButton);
    EXPECT_EQ(controller.searchField()->text(), QStringLiteral("Design"));
    EXPECT_TRUE(scrollView.isFindBarVisible());
    EXPECT_EQ(scrollView.headerClipView()->geometry(), headerWithBar);
    EXPECT_TRUE(grid->selectedRows().empty());
    EXPECT_TRUE(grid->selectedCells().empty());
}
