#include "PanelsTestSupport.h"
#include "VLSideBar.h"
#include "VLSideBarButtonCell.h"

#include <QPropertyAnimation>
#include <gtest/gtest.h>

namespace {

TEST(SideBarGeometry, RowsHangFromTheTopAndTheArrowSitsOnTheSelectedRow)
{
    EXPECT_EQ(VLSideBar::matrixFrame(3, 60, QSize(80, 300)), QRect(0, 0, 80, 180));
    EXPECT_EQ(VLSideBar::matrixFrame(0, 60, QSize(80, 300)), QRect(0, 0, 80, 0));
    struct Case {
        int row;
        QRect arrow;
    } cases[] = {{0, QRect(68, 19, 12, 22)}, {1, QRect(68, 79, 12, 22)}, {2, QRect(68, 139, 12, 22)}};
    for (const Case &c : cases) {
        const QRect cell = VLSideBar::cellFrame(c.row, 60, 80);
        const QRect arrow = VLSideBar::selectionImageFrame(cell, VLSideBar::selectionImageSize());
        EXPECT_EQ(arrow, c.arrow) << c.row;
        EXPECT_EQ(arrow.right(), cell.right()) << c.row;
        EXPECT_EQ(arrow.center().y(), cell.center().y()) << c.row;
    }
    EXPECT_EQ(VLSideBarButtonCell::imageRect(QRect(0, 60, 80, 60)), QRect(0, 65, 80, 35));
    EXPECT_EQ(VLSideBarButtonCell::titleRect(QRect(0, 60, 80, 60)), QRect(0, 97, 80, 20));
}

struct RecordingSideBarDelegate : VLSideBarDelegate {
    QList<int> rows;
    void sideBarDidSelectButton(VLSideBar *, int row) override { rows.append(row); }
};

struct ThreeButtonBar {
    VLSideBar bar;
    RecordingSideBarDelegate delegate;
    ThreeButtonBar()
    {
        bar.resize(80, 300);
        for (const char *title : {"Plan", "People", "Costs"})
            bar.addButtonWithTitle(QString::fromUtf8(title));
        bar.setSidebarDelegate(&delegate);
    }
};

TEST(SideBar, SelectionByCodeClickAndKeys)
{
    ThreeButtonBar s;
    EXPECT_EQ(s.bar.matrix()->geometry(), QRect(0, 0, 80, 180));
    EXPECT_EQ(s.bar.selectedIndex(), -1);

    // Without a selection, next selects the first row.
    s.bar.selectNext();
    EXPECT_EQ(s.bar.selectedIndex(), 0);
    s.bar.selectPrev();
    EXPECT_EQ(s.bar.selectedIndex(), 0);
    EXPECT_EQ(s.delegate.rows, (QList<int> {0}));

    // By code: a row beyond the last is row 0, and the delegate hears nothing.
    s.bar.selectButtonAtRow(2);
    s.bar.selectButtonAtRow(3);
    EXPECT_EQ(s.bar.selectedIndex(), 0);
    EXPECT_EQ(s.delegate.rows, (QList<int> {0}));

    s.bar.show();
    QTest::mouseClick(s.bar.matrix(), Qt::LeftButton, {}, QPoint(40, 150));
    EXPECT_EQ(s.bar.selectedIndex(), 2);
    EXPECT_EQ(s.bar.selectorImageView()->geometry(), QRect(68, 139, 12, 22));
    QTest::keyClick(&s.bar, Qt::Key_Down);
    EXPECT_EQ(s.bar.selectedIndex(), 2);
    QTest::keyClick(&s.bar, Qt::Key_Up);
    EXPECT_EQ(s.bar.selectedIndex(), 1);
    QTest::mouseClick(s.bar.matrix(), Qt::LeftButton, {}, QPoint(40, 250)); // below the rows
    EXPECT_EQ(s.delegate.rows, (QList<int> {0, 2, 1}));
}

TEST(SideBar, ArrowGlidesToTheNewRow)
{
    ThreeButtonBar s;
    s.bar.selectButtonAtRow(0);
    s.bar.setAnimateSelection(true);
    s.bar.selectButtonAtRow(2);
    QPropertyAnimation *glide = s.bar.selectionAnimation();
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(glide->duration(), 150);
    EXPECT_EQ(glide->startValue().toRect(), QRect(68, 19, 12, 22));
    EXPECT_EQ(glide->endValue().toRect(), QRect(68, 139, 12, 22));
    glide->setCurrentTime(glide->duration());
    EXPECT_EQ(s.bar.selectorImageView()->geometry(), QRect(68, 139, 12, 22));

    // A resize keeps the arrow at the selected row's right end.
    s.bar.setAnimateSelection(false);
    s.bar.show();
    s.bar.resize(100, 300);
    EXPECT_EQ(s.bar.selectorImageView()->geometry(), QRect(88, 139, 12, 22));
}

TEST(SideBar, DrawsRowsNoiseAndArrow)
{
    for (qreal scale : {1.0, 2.0}) {
        ThreeButtonBar s;
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(250, 250, 250));
        s.bar.addButtonWithTitle(QStringLiteral("Image"), image);
        s.bar.setNoiseAlpha(0);
        s.bar.selectButtonAtRow(0);
        QImage rendered = renderPanelWidget(s.bar, scale);
        // Plain background below the rows; selected and unselected fills.
        EXPECT_EQ(panelPixel(rendered, 40, 280), QColor(60, 60, 60)) << scale;
        EXPECT_EQ(panelPixel(rendered, 5, 10), VLSideBarButtonCell::fillColor(true)) << scale;
        EXPECT_EQ(panelPixel(rendered, 5, 70), VLSideBarButtonCell::fillColor(false)) << scale;
        // Dark lines along the right edge and the arrow at the selected row.
        EXPECT_EQ(panelPixel(rendered, 79, 10), QColor(18, 18, 18)) << scale;
        EXPECT_EQ(panelPixel(rendered, 76, 30), QColor(252, 252, 252)) << scale;
        // The unselected image row shows the darkened copy.
        const QColor darkened = panelPixel(rendered, 40, 202);
        EXPECT_LT(darkened.red(), 200) << scale;
        EXPECT_GT(darkened.red(), 120) << scale;

        s.bar.setNoiseAlpha(0.04);
        rendered = renderPanelWidget(s.bar, scale);
        int lighter = 0;
        for (int x = 0; x < 80; ++x)
            lighter += panelPixel(rendered, x, 280).red() > 60;
        EXPECT_GT(lighter, 10) << scale;
    }
    // The same grain in every run.
    EXPECT_EQ(VLSideBar::noiseImage().pixel(3, 5), VLSideBar::noiseImage().copy().pixel(3, 5));
    EXPECT_NE(VLSideBar::noiseImage().pixel(0, 0), VLSideBar::noiseImage().pixel(1, 0));
}

} // namespace
