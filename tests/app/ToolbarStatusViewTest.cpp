#include "VLToolbarStatusView.h"

#include "VLProgressHUD.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct StatusLayoutCase {
    const char *what;
    unsigned long errors, warnings;
    qreal errorTextWidth, warningTextWidth;
    bool progress;
    QRectF errorRect, warningRect, textRect;
};

// A 300 × 25 field: the bezel is inset by 2 and lifted by 1, i.e. (2, 1, 296, 21).
const StatusLayoutCase statusLayoutCases[] = {
    {"text only", 0, 0, 0, 0, false, {}, {}, QRectF(9, 5, 289, 21)},
    {"text and spinner", 0, 0, 0, 0, true, {}, {}, QRectF(28, 5, 270, 21)},
    // icon 14 + count 10 + 8 = 32 at the right end
    {"errors alone at the right end", 3, 0, 10, 0, false, QRectF(266, 1, 32, 21), {}, QRectF(9, 5, 257, 21)},
    {"warnings alone at the right end", 0, 7, 0, 12, false, {}, QRectF(264, 1, 34, 21), QRectF(9, 5, 255, 21)},
    {"warnings left of errors", 3, 12, 10, 20, true, QRectF(266, 1, 32, 21), QRectF(224, 1, 42, 21),
     QRectF(28, 5, 196, 21)},
};

class ToolbarStatusViewClicks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(300, 25);
        view.setAction([this] { ++actions; });
        view.show();
    }
    QPoint centreOf(const QRectF &rect) const { return rect.center().toPoint(); }

    VLToolbarStatusView view;
    int actions = 0;
};

} // namespace

TEST(ToolbarStatusView, LayoutPutsCountsRightToLeftAndTextAfterTheSpinner)
{
    for (const StatusLayoutCase &c : statusLayoutCases) {
        SCOPED_TRACE(c.what);
        VLToolbarStatusView::Counts counts;
        counts.errors = c.errors;
        counts.warnings = c.warnings;
        counts.errorIconSize = counts.warningIconSize = QSizeF(14, 14);
        counts.errorTextWidth = c.errorTextWidth;
        counts.warningTextWidth = c.warningTextWidth;
        const VLToolbarStatusView::Layout layout = VLToolbarStatusView::layoutForBounds(QRectF(0, 0, 300, 25), counts, c.progress);
        EXPECT_EQ(layout.cellFrame, QRectF(2, 1, 296, 21));
        EXPECT_EQ(layout.errorRect, c.errorRect);
        EXPECT_EQ(layout.warningRect, c.warningRect);
        EXPECT_EQ(layout.textRect, c.textRect);
        if (c.errors) {
            EXPECT_EQ(layout.errorIconOrigin, c.errorRect.topLeft() + QPointF(0, 5));
            EXPECT_EQ(layout.errorTextRect, QRectF(c.errorRect.x() + 18, c.errorRect.y() + 4,
                                                   c.errorRect.width() - 14, c.errorRect.height()));
        }
    }
    EXPECT_EQ(VLToolbarStatusView::progressFrame(QRectF(0, 0, 300, 25)), QRectF(4, 4, 16, 16));
}

TEST(ToolbarStatusView, WidthFollowsTheViewAndTextColourFollowsTheText)
{
    VLToolbarStatusView view;
    EXPECT_EQ(view.cell().currentWidth(), 500.0) << "the width before the first layout";
    EXPECT_EQ(view.sizeHint().width(), 500);
    EXPECT_GE(view.sizeHint().height(), 25);
    view.resize(320, view.sizeHint().height());
    view.show();
    EXPECT_EQ(view.cell().currentWidth(), 320.0);
    EXPECT_EQ(view.sizeHint().width(), 320);

    EXPECT_DOUBLE_EQ(view.lastColor().alphaF(), 0.6f);
    view.setStatusString(QStringLiteral("Saving"), QColor(200, 0, 0));
    EXPECT_EQ(view.lastColor(), QColor(200, 0, 0));
    view.setStatusString(QString(), QColor(200, 0, 0));
    EXPECT_NEAR(view.lastColor().alphaF(), 0.85, 0.01) << "an empty text sets the standard colour";

    // The combined setter stores all and leaves the colour alone.
    view.setLastColor(QColor(0, 0, 200));
    view.setStatusString(QStringLiteral("Loading"), 2, 5, true);
    EXPECT_EQ(view.statusString(), QStringLiteral("Loading"));
    EXPECT_EQ(view.numberOfErrors(), 2u);
    EXPECT_EQ(view.numberOfWarnings(), 5u);
    EXPECT_TRUE(view.showProgress());
    EXPECT_TRUE(view.progressIndicator()->isAnimating());
    EXPECT_EQ(view.progressIndicator()->geometry(), QRect(4, 4, 16, 16));
    EXPECT_EQ(view.lastColor(), QColor(0, 0, 200));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Loading"));
    EXPECT_EQ(view.accessibleDescription(), QStringLiteral("2 scheduling errors, 5 scheduling warnings"));
    view.setShowProgress(false);
    EXPECT_FALSE(view.showProgress());
    EXPECT_GT(view.currentLayout().textRect.x(), 0);
    EXPECT_EQ(view.currentLayout().textRect.x(), 9.0) << "without the spinner the text moves back left";

    // A window that is not the active main window draws in the disabled colour.
    // Text and counts take the text's colour only in the active main window.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    EXPECT_EQ(view.currentTextColor(), view.lastColor());
    view.setEnabled(false);
    EXPECT_EQ(view.currentTextColor(), view.disabledColor());
    view.setEnabled(true);
    view.hide();
    EXPECT_EQ(view.currentTextColor(), view.disabledColor());
}

TEST(ToolbarStatusView, PressedIconsAreTheIconShapeDarkened)
{
    for (const QPixmap &icon : {VLToolbarStatusView::errorImage(1), VLToolbarStatusView::warningImage(2)}) {
        const QImage normal = icon.toImage();
        const QImage pressed = VLToolbarStatusView::pressedImage(icon).toImage();
        ASSERT_EQ(normal.size(), pressed.size());
        const QPoint centre(normal.width() / 2, normal.height() * 2 / 3);
        const QColor before = normal.pixelColor(centre.x() - 3, centre.y());
        const QColor after = pressed.pixelColor(centre.x() - 3, centre.y());
        EXPECT_EQ(before.alpha(), 255);
        EXPECT_LT(after.lightness(), before.lightness());
        EXPECT_EQ(pressed.pixelColor(0, 0).alpha(), 0) << "outside the shape stays clear";
    }
}

TEST(ToolbarStatusView, DrawsTheErrorIconInItsArea)
{
    VLToolbarStatusView view;
    view.resize(300, 25);
    view.setStatusString(QStringLiteral("Scheduled"), 4, 0, false);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.render(&image);
    const QRectF icon(view.lastLayout().errorIconOrigin, QSizeF(14, 14));
    const QColor centre = image.pixelColor(icon.center().toPoint() + QPoint(-3, 0));
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.green(), 100) << "the error icon is red";
}

TEST_F(ToolbarStatusViewClicks, ClicksOnEitherIconRunTheAction)
{
    view.setStatusString(QStringLiteral("Done"), 2, 1, false);
    const VLToolbarStatusView::Layout layout = view.lastLayout();
    EXPECT_EQ(layout.errorRect, view.currentLayout().errorRect);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(layout.errorRect));
    EXPECT_EQ(actions, 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(layout.warningRect));
    EXPECT_EQ(actions, 2);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(layout.textRect));
    EXPECT_EQ(actions, 2) << "the text is no button";
}

TEST_F(ToolbarStatusViewClicks, APressReleasedOutsideShowsThePressedIconButSendsNothing)
{
    view.setStatusString(QStringLiteral("Done"), 2, 1, false);
    const VLToolbarStatusView::Layout layout = view.lastLayout();
    QTest::mousePress(&view, Qt::LeftButton, {}, centreOf(layout.warningRect));
    EXPECT_TRUE(view.warningsButtonDown());
    EXPECT_FALSE(view.errorButtonDown());
    QTest::mouseMove(&view, centreOf(layout.textRect));
    EXPECT_TRUE(view.warningsButtonDown()) << "still held";
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centreOf(layout.textRect));
    EXPECT_FALSE(view.warningsButtonDown());
    EXPECT_EQ(actions, 0);
}

TEST_F(ToolbarStatusViewClicks, WithNothingToCountAClickDoesNothing)
{
    view.setStatusString(QStringLiteral("Done"), 0, 0, false);
    for (int x : {10, 150, 290}) {
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, 12));
        EXPECT_FALSE(view.errorButtonDown() || view.warningsButtonDown());
    }
    EXPECT_EQ(actions, 0);
}
