#include "PanelsTestSupport.h"
#include "ScrollViewTestSupport.h"
#include "VLScroller.h"
#include "VLSharedColors.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <qtestspontaneevent.h>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace {

// A wheel turned over a widget, delivered as from the window system (only
// such events travel on to the parents when the widget ignores them).
void turnScrollTestWheel(QWidget *over, const QPoint &angle)
{
    const QPointF local(20, 20);
    QWheelEvent wheel(local, over->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // sendEvent() would mark it as not from the window system.
    QCoreApplication::instance()->notify(over, &wheel);
}

// A scroll view of 400 by 300 around a document of 1000 by 2000.
struct ScrollViewFixture {
    VLScrollView view;
    ScrollTestDocumentView *document;

    explicit ScrollViewFixture(int accessories, QSize documentSize = QSize(1000, 2000))
        : document(new ScrollTestDocumentView(accessories, documentSize))
    {
        view.resize(400, 300);
        view.setDocumentView(document);
    }
    QRect contentFrame() const { return view.contentClipView()->geometry(); }
    QPoint contentOrigin() const { return view.contentClipView()->boundsOrigin(); }
    void scrollTo(const QPoint &point) { view.scrollClipView(view.contentClipView(), point); }
};

TEST(ScrollViewTiling, AccessoryViewsAroundTheContent)
{
    struct Case {
        const char *name;
        int accessories;
        bool border;
        bool topBorder;
        double auxHeight;
        QRect content;
        QRect header;
        QRect indicator;
        QRect corner;
        QRect aux;
        QRect auxCorner; // null: hidden or not supplied
    } cases[] = {
        {"bare document", 0, false, false, 0, QRect(0, 0, 400, 300), {}, {}, {}, {}, {}},
        {"header only", ScrollTestHeader, false, false, 0, QRect(0, 20, 400, 280), QRect(0, 0, 400, 20), {}, {}, {}, {}},
        {"indicator only", ScrollTestIndicator, false, false, 0, QRect(30, 0, 370, 300), {}, QRect(0, 0, 30, 300), {},
         {}, {}},
        {"header indicator corner", ScrollTestHeader | ScrollTestIndicator | ScrollTestCorner, false, false, 0,
         QRect(30, 20, 370, 280), QRect(30, 0, 370, 20), QRect(0, 20, 30, 280), QRect(0, 0, 30, 20), {}, {}},
        {"aux area shown", ScrollTestAll, false, false, 50, QRect(30, 20, 370, 229), QRect(30, 0, 370, 20),
         QRect(0, 20, 30, 229), QRect(0, 0, 30, 20), QRect(30, 250, 370, 50), QRect(0, 250, 30, 50)},
        {"aux area hidden keeps its separator", ScrollTestAll, false, false, 0, QRect(30, 20, 370, 279),
         QRect(30, 0, 370, 20), QRect(0, 20, 30, 279), QRect(0, 0, 30, 20), QRect(), {}},
        {"aux area held under its limit", ScrollTestAll, false, false, 250, QRect(30, 20, 370, 99),
         QRect(30, 0, 370, 20), QRect(0, 20, 30, 99), QRect(0, 0, 30, 20), QRect(30, 120, 370, 180),
         QRect(0, 120, 30, 180)},
        {"aux without indicator spans the width", ScrollTestHeader | ScrollTestAux | ScrollTestAuxCorner, false, false,
         40, QRect(0, 20, 400, 239), QRect(0, 0, 400, 20), {}, {}, QRect(0, 260, 400, 40), {}},
        {"border", ScrollTestHeader | ScrollTestIndicator | ScrollTestCorner, true, false, 0, QRect(31, 21, 368, 278),
         QRect(31, 1, 368, 20), QRect(1, 21, 30, 278), QRect(1, 1, 30, 20), {}, {}},
        {"top border", ScrollTestHeader, false, true, 0, QRect(0, 21, 400, 278), QRect(0, 1, 400, 20), {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        ScrollViewFixture f(c.accessories);
        f.view.setHasBorder(c.border);
        f.view.setDrawTopBorder(c.topBorder);
        if (c.auxHeight > 0)
            f.view.setAuxAreaHeight(c.auxHeight);
        EXPECT_EQ(f.contentFrame(), c.content) << c.name;
        if (!c.header.isNull()) {
            EXPECT_EQ(f.view.headerClipView()->geometry(), c.header) << c.name;
        }
        EXPECT_EQ(f.view.headerClipView()->isVisibleTo(&f.view), !c.header.isNull()) << c.name;
        if (!c.indicator.isNull()) {
            EXPECT_EQ(f.view.indikatorClipView()->geometry(), c.indicator) << c.name;
        }
        EXPECT_EQ(f.view.indikatorClipView()->isVisibleTo(&f.view), !c.indicator.isNull()) << c.name;
        if (!c.corner.isNull()) {
            EXPECT_EQ(f.view.cornerView()->geometry(), c.corner) << c.name;
        }
        if (c.accessories & ScrollTestAux) {
            EXPECT_EQ(f.view.auxViewClipView()->geometry(), c.aux) << c.name;
        }
        if (c.accessories & ScrollTestAuxCorner) {
            EXPECT_EQ(f.view.auxCornerView()->isVisibleTo(&f.view), !c.auxCorner.isNull()) << c.name;
            if (!c.auxCorner.isNull()) {
                EXPECT_EQ(f.view.auxCornerView()->geometry(), c.auxCorner) << c.name;
            }
        }
        // The stored height is kept when the area is shown at its limit.
        EXPECT_EQ(f.view.auxAreaHeight(), c.auxHeight) << c.name;
    }
}

TEST(ScrollViewTiling, ScrollBarsAndFindBarRoomInThePureLayout)
{
    VLScrollViewTileInput input;
    input.bounds = QSizeF(400, 300);
    input.horizontalScrollerHeight = 12;
    input.verticalScrollerWidth = 15;
    input.hasHeader = true;
    input.headerHeight = 20;
    input.hasIndicator = true;
    input.indicatorWidth = 30;
    input.hasCorner = true;
    struct Case {
        const char *name;
        double findBarRoom;
        bool topBorder;
        QRectF content;
        QRectF corner;
        QRectF vertical;
        QRectF horizontal;
    } cases[] = {
        {"scroll bars", 0, false, QRectF(30, 20, 355, 268), QRectF(0, 0, 30, 20), QRectF(385, 0, 15, 288),
         QRectF(0, 288, 385, 12)},
        {"find bar room", 25, false, QRectF(30, 45, 355, 243), QRectF(0, 25, 30, 20), QRectF(385, 25, 15, 263),
         QRectF(0, 288, 385, 12)},
        {"top border moves the vertical bar", 0, true, QRectF(30, 21, 355, 266), QRectF(0, 1, 30, 20),
         QRectF(385, 1, 14, 287), QRectF(0, 288, 385, 12)},
    };
    for (const Case &c : cases) {
        input.findBarRoom = c.findBarRoom;
        input.drawTopBorder = c.topBorder;
        const VLScrollViewTileResult result = VLScrollView::layout(input);
        EXPECT_EQ(result.content, c.content) << c.name;
        EXPECT_EQ(result.corner, c.corner) << c.name;
        EXPECT_EQ(result.verticalScroller, c.vertical) << c.name;
        EXPECT_EQ(result.horizontalScroller, c.horizontal) << c.name;
        EXPECT_EQ(result.maximumAuxAreaHeight, 200) << c.name;
    }
    // A view too small for the limit shows no area rather than a negative one.
    input.bounds = QSizeF(400, 90);
    input.findBarRoom = 0;
    input.hasAux = true;
    input.auxVisible = true;
    input.auxHeight = 40;
    const VLScrollViewTileResult small = VLScrollView::layout(input);
    EXPECT_EQ(small.aux.height(), 0);
    EXPECT_GE(small.content.height(), 0);
}

TEST(ScrollViewScrolling, AccessoryClipViewsFollowTheContent)
{
    struct Case {
        const char *name;
        QPoint requested;
        QPoint content; // kept inside the document
    } cases[] = {
        {"inside", QPoint(100, 300), QPoint(100, 300)},
        {"past the end", QPoint(5000, 5000), QPoint(1000 - 370, 2000 - 229)},
        {"before the start", QPoint(-20, -5), QPoint(0, 0)},
    };
    for (const Case &c : cases) {
        ScrollViewFixture f(ScrollTestAll);
        f.view.setAuxAreaHeight(50);
        f.scrollTo(c.requested);
        EXPECT_EQ(f.contentOrigin(), c.content) << c.name;
        EXPECT_EQ(f.view.headerClipView()->boundsOrigin(), QPoint(c.content.x(), 0)) << c.name;
        EXPECT_EQ(f.view.auxViewClipView()->boundsOrigin(), QPoint(c.content.x(), 0)) << c.name;
        EXPECT_EQ(f.view.indikatorClipView()->boundsOrigin(), QPoint(0, c.content.y())) << c.name;
        // The document view itself moved under its clip view.
        EXPECT_EQ(f.document->pos(), -c.content) << c.name;
        EXPECT_EQ(f.view.contentClipView()->documentVisibleRect(), QRect(c.content, QSize(370, 229))) << c.name;
    }
    // Only the content clip view scrolls through the scroll view.
    ScrollViewFixture f(ScrollTestAll);
    f.view.scrollClipView(f.view.headerClipView(), QPoint(50, 0));
    EXPECT_EQ(f.view.headerClipView()->boundsOrigin(), QPoint());
}

TEST(ScrollViewScrolling, ScrollBarsWheelAndKeysMoveContentAndAccessoriesTogether)
{
    ScrollViewFixture f(ScrollTestHeader | ScrollTestIndicator | ScrollTestCorner);
    f.view.setHasVerticalScroller(true);
    f.view.setHasHorizontalScroller(true);
    f.view.show();
    const QSize clip = f.contentFrame().size();
    EXPECT_EQ(f.view.verticalScroller()->maximum(), 2000 - clip.height());
    EXPECT_EQ(f.view.horizontalScroller()->maximum(), 1000 - clip.width());

    f.view.verticalScroller()->setValue(250);
    f.view.horizontalScroller()->setValue(70);
    EXPECT_EQ(f.contentOrigin(), QPoint(70, 250));
    EXPECT_EQ(f.view.indikatorClipView()->boundsOrigin(), QPoint(0, 250));
    EXPECT_EQ(f.view.headerClipView()->boundsOrigin(), QPoint(70, 0));

    // Scrolling by hand moves the bars along.
    f.scrollTo(QPoint(10, 400));
    EXPECT_EQ(f.view.verticalScroller()->value(), 400);
    EXPECT_EQ(f.view.horizontalScroller()->value(), 10);

    const int notch = QApplication::wheelScrollLines() * VLScrollView::lineScroll;
    struct WheelCase {
        const char *name;
        QPoint angle;
        QPoint expected;
    } wheels[] = {
        {"down", QPoint(0, -120), QPoint(10, 400 + notch)},
        {"up", QPoint(0, 120), QPoint(10, 400)},
        {"mostly sideways moves only sideways", QPoint(-120, 30), QPoint(10 + notch, 400)},
    };
    for (const WheelCase &w : wheels) {
        turnScrollTestWheel(f.document, w.angle);
        EXPECT_EQ(f.contentOrigin(), w.expected) << w.name;
        EXPECT_EQ(f.view.indikatorClipView()->boundsOrigin().y(), w.expected.y()) << w.name;
        EXPECT_EQ(f.view.headerClipView()->boundsOrigin().x(), w.expected.x()) << w.name;
    }

    // Keys the document view leaves alone page through the content.
    f.document->setFocusPolicy(Qt::StrongFocus);
    f.document->setFocus();
    QTest::keyClick(f.document, Qt::Key_End);
    EXPECT_EQ(f.contentOrigin().y(), 2000 - clip.height());
    QTest::keyClick(f.document, Qt::Key_PageUp);
    EXPECT_EQ(f.contentOrigin().y(), 2000 - clip.height() - (clip.height() - VLScrollView::lineScroll));
    QTest::keyClick(f.document, Qt::Key_Home);
    EXPECT_EQ(f.contentOrigin(), QPoint(10 + notch, 0));
    EXPECT_EQ(f.view.indikatorClipView()->boundsOrigin().y(), 0);
}

// A document of 100,000 rows of 20 points that records what it is asked to paint.
class ScrollTestTallDocument : public QWidget
{
public:
    ScrollTestTallDocument() { resize(1000, 100000 * 20); }
    QList<QRect> paintedRects;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        paintedRects << event->rect();
        QPainter(this).fillRect(event->rect(), Qt::darkGray);
    }
};

TEST(ScrollViewScrolling, TallDocumentPaintsOnlyWhatShows)
{
    VLScrollView view;
    view.resize(400, 300);
    view.setHasVerticalScroller(true);
    auto *document = new ScrollTestTallDocument;
    view.setDocumentView(document);
    view.show();
    view.scrollClipView(view.contentClipView(), QPoint(0, 1000000));
    const QRect visible = view.contentClipView()->documentVisibleRect();
    EXPECT_EQ(visible.top(), 1000000);
    EXPECT_EQ(view.verticalScroller()->value(), 1000000);
    document->paintedRects.clear();
    renderPanelWidget(view, 1);
    ASSERT_FALSE(document->paintedRects.isEmpty());
    for (const QRect &painted : document->paintedRects)
        EXPECT_TRUE(visible.contains(painted)) << painted.y() << " " << painted.height();
}

TEST(ScrollViewScrolling, HiddenVerticalScrollerStillScrolls)
{
    ScrollViewFixture f(ScrollTestIndicator);
    f.view.setHasVerticalScroller(false);
    ASSERT_NE(dynamic_cast<VLScroller *>(f.view.verticalScroller()), nullptr);
    // No room is taken for it.
    EXPECT_EQ(f.contentFrame(), QRect(30, 0, 370, 300));
    f.view.show();
    turnScrollTestWheel(f.document, QPoint(0, -120));
    EXPECT_GT(f.contentOrigin().y(), 0);
    EXPECT_EQ(f.view.indikatorClipView()->boundsOrigin().y(), f.contentOrigin().y());
    // Turning the bar on again keeps the zero-width one.
    f.view.setHasVerticalScroller(true);
    EXPECT_NE(dynamic_cast<VLScroller *>(f.view.verticalScroller()), nullptr);
    EXPECT_EQ(f.contentFrame().width(), 370);

    // Without any vertical scroller the wheel is left to the parent.
    ScrollViewFixture plain(0);
    plain.view.show();
    turnScrollTestWheel(plain.document, QPoint(0, -120));
    EXPECT_EQ(plain.contentOrigin(), QPoint());
}

// Drives the running show or hide to its end in steps of a millisecond and
// collects the heights the area passes through.
QList<double> runScrollTestAuxAnimation(VLScrollView &view)
{
    QList<double> heights;
    double last = view.auxAreaHeight();
    QVariantAnimation *animation = view.auxAreaAnimation();
    for (int t = 1; t <= animation->duration() && animation->state() == QAbstractAnimation::Running; ++t) {
        animation->setCurrentTime(t);
        if (view.auxAreaHeight() != last)
            heights << (last = view.auxAreaHeight());
    }
    return heights;
}

void expectScrollTestHeights(const QList<double> &actual, const QList<double> &expected, const char *name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << name << " step " << i;
}

TEST(ScrollViewAuxArea, AnimatedHideAndShowStepThroughTheMarks)
{
    ScrollViewFixture f(ScrollTestAll);
    ScrollTestDelegate delegate;
    f.view.setScrollViewDelegate(&delegate);
    f.view.setAuxAreaHeight(100);

    f.view.hideAuxView(true);
    // The area stays laid out while it closes.
    EXPECT_TRUE(f.view.isAuxViewVisible());
    expectScrollTestHeights(runScrollTestAuxAnimation(f.view), {90, 80, 63, 48, 31.5, 19.2, 9.45, 3.84, 0.945, 0}, "hide");
    EXPECT_EQ(f.view.auxAreaAnimation()->state(), QAbstractAnimation::Stopped);
    EXPECT_FALSE(f.view.isAuxViewVisible());
    EXPECT_EQ(delegate.visibilityChanges, QList<bool> {false});
    EXPECT_EQ(delegate.animationEnds, 1);
    EXPECT_EQ(f.contentFrame().height(), 279);

    // The area comes back at the height it had before the hide.
    f.view.showAuxView(true);
    EXPECT_TRUE(f.view.isAuxViewVisible());
    const QList<double> shown = runScrollTestAuxAnimation(f.view);
    expectScrollTestHeights(shown.first(5), {10, 28, 49.6, 69.76, 84.88}, "show");
    EXPECT_EQ(shown.last(), 100);
    EXPECT_EQ(f.view.auxAreaHeight(), 100);
    EXPECT_EQ(f.view.auxViewClipView()->geometry(), QRect(30, 200, 370, 100));
    EXPECT_EQ(delegate.visibilityChanges, (QList<bool> {false, true}));
    EXPECT_EQ(delegate.animationEnds, 2);
}

TEST(ScrollViewAuxArea, ShowAndHideWithoutAnimation)
{
    ScrollViewFixture f(ScrollTestAll);
    ScrollTestDelegate delegate;
    f.view.setScrollViewDelegate(&delegate);
    f.view.showAuxViewWithNewHeight(70, false);
    EXPECT_EQ(f.view.auxViewClipView()->geometry(), QRect(30, 230, 370, 70));
    EXPECT_EQ(delegate.visibilityChanges, QList<bool> {true});

    f.view.hideAuxView(false);
    EXPECT_FALSE(f.view.isAuxViewVisible());
    EXPECT_EQ(f.view.auxAreaHeight(), 0);
    EXPECT_FALSE(f.view.auxCornerView()->isVisibleTo(&f.view));
    f.view.showAuxView(false);
    EXPECT_EQ(f.view.auxAreaHeight(), 70);
    EXPECT_TRUE(f.view.auxCornerView()->isVisibleTo(&f.view));
    EXPECT_EQ(delegate.visibilityChanges, (QList<bool> {true, false, true}));
    EXPECT_EQ(delegate.animationEnds, 3);

    // A show while shown, a hide while hidden and anything without an
    // auxiliary view change nothing and tell nobody.
    f.view.showAuxView(false);
    f.view.hideAuxView(false); // told: the area goes
    f.view.hideAuxView(false);
    ScrollViewFixture bare(ScrollTestHeader);
    bare.view.setScrollViewDelegate(&delegate);
    bare.view.showAuxViewWithNewHeight(50, false);
    bare.view.showAuxView(true);
    EXPECT_FALSE(bare.view.isAuxViewVisible());
    EXPECT_EQ(bare.view.auxAreaAnimation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(delegate.visibilityChanges, (QList<bool> {true, false, true, false}));
    EXPECT_EQ(delegate.animationEnds, 4);
}

TEST(ScrollViewAuxArea, VisibilityFlagAloneNeitherTilesNorTells)
{
    ScrollViewFixture f(ScrollTestAll);
    ScrollTestDelegate delegate;
    f.view.setScrollViewDelegate(&delegate);
    f.view.setAuxAreaHeight(60);
    const QRect shown = f.view.auxViewClipView()->geometry();
    f.view.setIsAuxViewVisible(false);
    EXPECT_FALSE(f.view.isAuxViewVisible());
    EXPECT_EQ(f.view.auxAreaHeight(), 0);
    EXPECT_EQ(f.view.auxViewClipView()->geometry(), shown);
    f.view.setIsAuxViewVisible(true);
    EXPECT_EQ(f.view.auxAreaHeight(), 60);
    EXPECT_TRUE(delegate.visibilityChanges.isEmpty());
    EXPECT_EQ(delegate.animationEnds, 0);
    // The owner's tiling then lays the area out again.
    f.view.setIsAuxViewVisible(false);
    f.view.tile();
    EXPECT_EQ(f.contentFrame().height(), 279);
}

TEST(ScrollViewAuxArea, SameHeightDoesNotRetileButAnUpdateDoes)
{
    ScrollViewFixture f(ScrollTestHeader | ScrollTestAux);
    f.view.setAuxAreaHeight(40);
    // A taller header shows only once the view tiles again.
    f.view.headerClipView()->documentView()->resize(1000, 35);
    f.view.setAuxAreaHeight(40);
    EXPECT_EQ(f.view.headerClipView()->height(), 20);
    f.view.updateAuxAreaHeight(40);
    EXPECT_EQ(f.view.headerClipView()->height(), 35);
}

TEST(ScrollViewAuxArea, DraggingTheBandAboveTheAreaResizesItWithinItsLimits)
{
    ScrollViewFixture f(ScrollTestAll);
    f.view.show();
    f.view.setAuxAreaHeight(80);
    EXPECT_EQ(f.view.resizeRect(), QRectF(0, 219, 400, 3));
    QWidget *band = f.view.childAt(200, 220);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->cursor().shape(), Qt::SizeVerCursor);
    struct Case {
        const char *name;
        int dragBy;
        double height;
    } cases[] = {
        {"up", -30, 110},
        {"down", 20, 60},
        {"past the maximum", -400, 200},
        {"past the minimum", 400, 50},
    };
    for (const Case &c : cases) {
        f.view.setAuxAreaHeight(80);
        QWidget *handle = f.view.childAt(200, int(f.view.resizeRect().y()) + 1);
        ASSERT_EQ(handle, band) << c.name;
        QTest::mousePress(band, Qt::LeftButton, {}, QPoint(200, 1));
        QTest::mouseMove(band, QPoint(200, 1 + c.dragBy));
        QTest::mouseRelease(band, Qt::LeftButton, {}, QPoint(200, 1 + c.dragBy));
        EXPECT_EQ(f.view.auxAreaHeight(), c.height) << c.name;
    }
    // The band goes with the area.
    f.view.hideAuxView(false);
    EXPECT_FALSE(band->isVisible());
}

// Two scroll views side by side, each the other's synched view.
struct ScrollViewSynchedPair {
    ScrollViewFixture left {ScrollTestAll};
    ScrollViewFixture right {ScrollTestAll};
    QWidget *findBar = new ScrollTestSolidView(Qt::lightGray, QSize(400, 25));
    ScrollViewSynchedPair()
    {
        left.view.setSynchedScrollView(&right.view);
        right.view.setSynchedScrollView(&left.view);
        left.view.setFindBarView(findBar);
    }
};

TEST(ScrollViewSynched, PairSharesAuxHeightAndFindBarRoom)
{
    ScrollViewSynchedPair pair;
    pair.left.view.setAuxAreaHeight(80);
    EXPECT_EQ(pair.right.view.auxAreaHeight(), 80);
    EXPECT_EQ(pair.right.view.auxViewClipView()->geometry(), QRect(30, 220, 370, 80));

    pair.right.view.hideAuxView(true);
    runScrollTestAuxAnimation(pair.right.view);
    EXPECT_EQ(pair.left.view.auxAreaHeight(), 0);
    EXPECT_FALSE(pair.left.view.isAuxViewVisible());

    // Vertical scrolling is not shared.
    pair.left.scrollTo(QPoint(0, 300));
    EXPECT_EQ(pair.right.contentOrigin(), QPoint());

    struct Case {
        const char *name;
        bool findBarShown;
        int top; // of the header in both views
    } cases[] = {{"find bar shown", true, 25}, {"find bar hidden", false, 0}};
    for (const Case &c : cases) {
        pair.left.view.setFindBarVisible(c.findBarShown);
        EXPECT_EQ(pair.findBar->isVisibleTo(&pair.left.view), c.findBarShown) << c.name;
        for (ScrollViewFixture *side : {&pair.left, &pair.right}) {
            EXPECT_EQ(side->view.headerClipView()->y(), c.top) << c.name;
            EXPECT_EQ(side->view.cornerView()->y(), c.top) << c.name;
            EXPECT_EQ(side->contentFrame().top(), c.top + 20) << c.name;
            EXPECT_EQ(side->contentFrame().bottom(), 298) << c.name;
        }
    }
    pair.left.view.setFindBarVisible(true);
    EXPECT_EQ(pair.findBar->geometry(), QRect(0, 0, 400, 25));
}

TEST(ScrollViewDrawing, BordersAndCornerAtBothScales)
{
    ScrollViewFixture f(ScrollTestAll);
    f.view.setDrawTopBorder(true);
    f.view.setAuxAreaHeight(50);
    const QColor grey = VLSeparatorGreyColor();
    for (qreal scale : {1.0, 2.0}) {
        const QImage image = renderPanelWidget(f.view, scale);
        // Top border line along the whole width, the header right under it.
        EXPECT_EQ(panelPixel(image, 5, 0), grey) << scale;
        EXPECT_EQ(panelPixel(image, 395, 0.9), grey) << scale;
        EXPECT_EQ(panelPixel(image, 200, 1), ScrollTestDocumentView::headerColor) << scale;
        // The corner fills the square left of the header.
        const QRect corner = f.view.cornerView()->geometry();
        EXPECT_EQ(corner, QRect(0, 1, 30, 20));
        EXPECT_EQ(panelPixel(image, 0, 1), ScrollTestDocumentView::cornerColor) << scale;
        EXPECT_EQ(panelPixel(image, 29.5, 20.5), ScrollTestDocumentView::cornerColor) << scale;
        EXPECT_NE(panelPixel(image, 30, 10), ScrollTestDocumentView::cornerColor) << scale;
        // Separator above the aux area, the aux corner below it.
        const int auxTop = f.view.auxViewClipView()->y();
        EXPECT_EQ(panelPixel(image, 200, auxTop - 1), grey) << scale;
        EXPECT_EQ(panelPixel(image, 10, auxTop), ScrollTestDocumentView::auxCornerColor) << scale;
    }

    // With a find bar above it, a line closes off the header.
    ScrollViewSynchedPair pair;
    pair.left.view.setFindBarVisible(true);
    const QImage image = renderPanelWidget(pair.right.view, 2);
    EXPECT_EQ(panelPixel(image, 200, 24), grey);
    EXPECT_EQ(panelPixel(image, 200, 10), Qt::white);
}

} // namespace
