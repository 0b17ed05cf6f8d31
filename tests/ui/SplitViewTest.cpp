#include "PanelsTestSupport.h"
#include "VLColoredBackgroundView.h"
#include "VLGradientHorizontalLine.h"
#include "VLSeparatorGradient.h"
#include "VLSharedColors.h"
#include "VLSplitView.h"

#include <QStyle>
#include <QSplitterHandle>
#include <gtest/gtest.h>

namespace {

TEST(SplitViewGeometry, DividerKeepsBothNeighboursAtTheirMinimum)
{
    // Three panes 100, 200, 100 with one-point dividers at 100 and 301.
    const QList<int> sizes {100, 200, 100};
    const QList<int> minimums {50, 60, 30};
    EXPECT_EQ(VLSplitView::dividerPositions(sizes, 1), (QList<int> {100, 301}));
    struct Case {
        const char *name;
        int position;
        int divider;
        int expected;
    } cases[] = {
        {"free", 120, 0, 120},
        {"first pane at its minimum", 10, 0, 50},
        {"second pane at its minimum", 290, 0, 240},
        {"second divider free", 350, 1, 350},
        {"last pane at its minimum", 400, 1, 371},
        {"middle pane from the right", 120, 1, 161},
        {"no such divider", 77, 2, 77},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLSplitView::constrainedDividerPosition(c.position, c.divider, sizes, minimums, 1), c.expected)
            << c.name;
}

TEST(SplitViewGeometry, ToolbarSegmentFollowsTheDivider)
{
    const QRect bounds(0, 0, 400, 300);
    const QRect divider(150, 0, 1, 300);
    EXPECT_EQ(VLSplitView::dividerFillRects(divider, bounds, false), (QList<QRect> {divider}));
    EXPECT_EQ(VLSplitView::dividerFillRects(divider, bounds, true),
              (QList<QRect> {divider, QRect(150, 0, 1, 30)}));
    EXPECT_EQ(VLSplitView::dividerLineRect(QSize(5, 300), 1, Qt::Horizontal), QRect(2, 0, 1, 300));
    EXPECT_EQ(VLSplitView::dividerLineRect(QSize(1, 300), 1, Qt::Horizontal), QRect(0, 0, 1, 300));
    EXPECT_EQ(VLSplitView::dividerLineRect(QSize(400, 5), 1, Qt::Vertical), QRect(0, 2, 400, 1));
    const QRect across(0, 120, 400, 1);
    EXPECT_EQ(VLSplitView::dividerFillRects(across, bounds, true).last(), QRect(0, 0, 400, 30));
}

struct RecordingSplitDelegate : VLSplitViewDelegate {
    int ends = 0;
    void splitViewDidEndMouseTracking(VLSplitView *) override { ++ends; }
};

struct TwoPaneSplit {
    VLSplitView split {Qt::Horizontal};
    QWidget *left = new QWidget;
    QWidget *right = new QWidget;
    TwoPaneSplit()
    {
        left->setMinimumWidth(50);
        right->setMinimumWidth(80);
        split.addWidget(left);
        split.addWidget(right);
        split.resize(401, 200);
        split.setSizes({200, 200});
    }
};

TEST(SplitView, ThinDividerAndFixedBackground)
{
    TwoPaneSplit panes;
    EXPECT_EQ(panes.split.dividerThickness(), 1);
    EXPECT_EQ(panes.split.handleWidth(), 1);
    panes.split.setBackgroundColor(Qt::red);
    EXPECT_EQ(panes.split.backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(panes.split.dividerColor(), VLSeparatorGreyColor());
    panes.split.setDividerStyle(VLSplitView::DividerStyleThick);
    EXPECT_EQ(panes.split.dividerThickness(),
              panes.split.style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, &panes.split));
}

TEST(SplitView, SetPositionKeepsMinimums)
{
    TwoPaneSplit panes;
    panes.split.show();
    panes.split.setPosition(120, 0);
    EXPECT_EQ(panes.split.sizes(), (QList<int> {120, 280}));
    panes.split.setPosition(390, 0);
    EXPECT_EQ(panes.split.sizes(), (QList<int> {320, 80}));
    panes.split.setPosition(0, 0);
    EXPECT_EQ(panes.split.sizes(), (QList<int> {50, 350}));
}

TEST(SplitView, DraggingTheDividerTellsTheDelegateAtTheEnd)
{
    TwoPaneSplit panes;
    RecordingSplitDelegate delegate;
    panes.split.setDelegate(&delegate);
    panes.split.show();
    QSplitterHandle *divider = panes.split.handle(1);
    // The line is one point; the area that takes the mouse is a little wider.
    const QRect line = VLSplitView::dividerLineRect(divider->size(), 1, Qt::Horizontal);
    ASSERT_EQ(line.translated(divider->pos()), QRect(200, 0, 1, 200));
    const QPoint grab = line.center();
    QTest::mousePress(divider, Qt::LeftButton, {}, grab);
    QTest::mouseMove(divider, grab - QPoint(60, 0));
    EXPECT_EQ(delegate.ends, 0);
    QTest::mouseRelease(divider, Qt::LeftButton, {}, grab - QPoint(60, 0));
    EXPECT_EQ(delegate.ends, 1);
    // Qt measures the drag from the edge of the wider grab area.
    EXPECT_NEAR(panes.split.sizes().first(), 140, 2);
}

TEST(SplitView, DrawsTheDividerAndTheToolbarSegment)
{
    for (bool toolbarSplitter : {true, false}) {
        for (qreal scale : {1.0, 2.0}) {
            VLSplitView split(Qt::Vertical);
            auto *top = new QWidget;
            auto *bottom = new QWidget;
            split.addWidget(top);
            split.addWidget(bottom);
            split.resize(100, 201);
            split.setSizes({100, 100});
            split.setShouldDrawToolbarSplitter(toolbarSplitter);
            split.show();
            // A transparent top pane lets the band under it show.
            top->setAttribute(Qt::WA_NoSystemBackground);
            split.setAttribute(Qt::WA_NoSystemBackground);
            const QImage image = renderPanelWidget(split, scale);
            const QColor grey = VLSeparatorGreyColor();
            EXPECT_EQ(panelPixel(image, 50, 100), grey) << scale;
            EXPECT_EQ(panelPixel(image, 50, 100.5), grey) << scale;
            EXPECT_NE(panelPixel(image, 50, 101), grey) << scale;
            EXPECT_EQ(panelPixel(image, 50, 10) == grey, toolbarSplitter) << scale;
            EXPECT_NE(panelPixel(image, 50, 40), grey) << scale;
        }
    }
}

TEST(SimpleViews, HairlinesWhereTheyBelong)
{
    for (qreal scale : {1.0, 2.0}) {
        VLGradientHorizontalLine line;
        line.resize(100, 10);
        EXPECT_EQ(VLGradientHorizontalLine::lineRect(line.size()), QRect(10, 5, 80, 1));
        const QImage lineImage = renderPanelWidget(line, scale);
        EXPECT_EQ(panelPixel(lineImage, 50, 5), VLSeparatorGreyColor()) << scale;
        EXPECT_NE(panelPixel(lineImage, 5, 5), VLSeparatorGreyColor()) << scale;
        EXPECT_NE(panelPixel(lineImage, 50, 4.5), VLSeparatorGreyColor()) << scale;

        VLColoredBackgroundView background;
        background.resize(100, 20);
        background.setBackgroundColor(QColor(20, 40, 60));
        const QImage backgroundImage = renderPanelWidget(background, scale);
        EXPECT_EQ(panelPixel(backgroundImage, 50, 10), QColor(20, 40, 60)) << scale;
        EXPECT_EQ(panelPixel(backgroundImage, 50, 19.5), VLSeparatorGreyColor()) << scale;
    }
}

TEST(SeparatorGradient, OpaqueInTheMiddleFadingToTheEnds)
{
    QImage image(200, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        VLSeparatorGradient().drawInRect(painter, QRectF(0, 0, 200, 1));
    }
    const int middle = image.pixelColor(100, 0).alpha();
    const int quarter = image.pixelColor(50, 0).alpha();
    const int end = image.pixelColor(0, 0).alpha();
    EXPECT_GT(middle, 240);
    EXPECT_LT(quarter, middle);
    EXPECT_LT(end, 10);
    EXPECT_EQ(image.pixelColor(100, 0).red(), 135);
}

} // namespace
