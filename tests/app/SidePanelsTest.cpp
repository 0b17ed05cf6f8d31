// The side panels of the document window: the layout of the three panes as
// plain geometry, the dividers' limits, the widths of the show and hide
// animation, and the real window's panels shown, hidden and reached by
// keyboard.
#include "DocumentWindowTestSupport.h"

#include "VLWindowLayout.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QSplitter>

#include <gtest/gtest.h>

TEST(SidePanelLayout, TilePlacesThePanesSideBySide)
{
    struct Case {
        const char *name;
        VLWorkspaceTileInput input;
        QRectF navigation, content, inspector;
        bool navigationHidden, inspectorHidden;
    };
    const QSizeF size(1000, 600);
    const Case cases[] = {
        { "both sides", { size, 1, false, true, 200, true, 300 }, { 0, 0, 200, 600 }, { 201, 0, 498, 600 },
            { 700, 0, 300, 600 }, false, false },
        { "navigation hidden", { size, 1, false, false, 200, true, 300 }, { 0, 0, 0, 600 }, { 0, 0, 699, 600 },
            { 700, 0, 300, 600 }, true, false },
        { "inspector hidden", { size, 1, false, true, 200, false, 300 }, { 0, 0, 200, 600 },
            { 201, 0, 799, 600 }, { 1000, 0, 0, 600 }, false, true },
        { "both hidden", { size, 1, false, false, 200, false, 300 }, { 0, 0, 0, 600 }, { 0, 0, 1000, 600 },
            { 1000, 0, 0, 600 }, true, true },
        { "thick dividers", { size, 9, false, true, 100, true, 250 }, { 0, 0, 100, 600 }, { 109, 0, 632, 600 },
            { 750, 0, 250, 600 }, false, false },
        // Narrower than both sides: the content has no width, never less.
        { "too narrow", { QSizeF(400, 300), 1, false, true, 300, true, 350 }, { 0, 0, 300, 300 },
            { 301, 0, 0, 300 }, { 50, 0, 350, 300 }, false, false },
        { "versions browser", { size, 1, true, true, 200, true, 300 }, { 0, 0, 0, 600 }, { 0, 0, 1000, 600 },
            { 1000, 0, 0, 600 }, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const VLWorkspaceTile tile = VLTileWorkspace(c.input);
        EXPECT_EQ(tile.navigationFrame, c.navigation);
        EXPECT_EQ(tile.contentFrame, c.content);
        EXPECT_EQ(tile.inspectorFrame, c.inspector);
        EXPECT_EQ(tile.navigationHidden, c.navigationHidden);
        EXPECT_EQ(tile.inspectorHidden, c.inspectorHidden);
    }
}

TEST(SidePanelLayout, DividersStayWithinThePanelLimits)
{
    struct Case {
        const char *name;
        int divider;
        double proposed, width, held;
    };
    const Case cases[] = {
        { "navigation too narrow", 0, 40, 1000, 100 },
        { "navigation within", 0, 180, 1000, 180 },
        { "navigation too wide", 0, 420, 1000, 300 },
        { "inspector too wide", 1, 600, 1000, 650 },
        { "inspector within", 1, 700, 1000, 700 },
        { "inspector too narrow", 1, 900, 1000, 750 },
        { "another divider", 2, -5, 1000, -5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLConstrainedMainDividerPosition(c.divider, c.proposed, c.width), c.held);
    }
    EXPECT_EQ(VLInspectorHeightRange(500), std::make_pair(90.0, 390.0));
}

TEST(SidePanelLayout, AnimationWidthsGrowToThePendingWidthAndShrinkFromTheOldOne)
{
    const QList<double> marks = VLWorkspaceAnimationMarks();
    ASSERT_EQ(marks.size(), 10);
    EXPECT_DOUBLE_EQ(marks.first(), 0.1);
    EXPECT_DOUBLE_EQ(marks.last(), 1.0);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(VLWorkspaceAnimationWidth(250, 180, marks[i]), 25.0 * (i + 1), 1e-9);
        EXPECT_NEAR(VLWorkspaceAnimationWidth(0, 200, marks[i]), 200 - 20.0 * (i + 1), 1e-9);
    }
}

namespace {

// Waits until the running side animation ended.
bool sidePanelAnimationEnds(VLDocumentWindowController &controller)
{
    return QTest::qWaitFor([&controller] { return !controller.isAnimating(); }, 2000);
}

} // namespace

TEST(SidePanels, ShowAndHideAnimateEachSideAndKeepTheFlagUntilTheEnd)
{
    OpenWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLDocumentWindowController &c = *w.controller;
    // The registered defaults: navigation hidden, inspectors and library shown.
    ASSERT_FALSE(c.isNavigationContainerVisibel());
    ASSERT_TRUE(c.isInspectorContainerVisible());
    ASSERT_TRUE(c.isLibraryContainerVisible());
    EXPECT_FALSE(c.navigationContainer()->isVisible());
    EXPECT_EQ(c.inspectorSplitView()->geometry().width(), 250);

    c.showNavigationContainer();
    // Set as the show starts, before the panel has its width.
    EXPECT_TRUE(c.isNavigationContainerVisibel());
    EXPECT_TRUE(c.isAnimating());
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_EQ(c.navigationContainerWidth(), 250);
    EXPECT_EQ(c.navigationContainer()->geometry(), QRect(0, 0, 250, c.mainSplitView()->height()));
    EXPECT_EQ(c.contentLayoutView()->geometry().left(), 251);
    EXPECT_TRUE(c.navigationContainer()->isVisible());

    c.hideInspectorContainer();
    EXPECT_TRUE(c.isInspectorContainerVisible());
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_FALSE(c.isInspectorContainerVisible());
    EXPECT_FALSE(c.inspectorSplitView()->isVisible());
    EXPECT_EQ(c.contentLayoutView()->geometry().right(), c.mainSplitView()->width() - 1);

    // A second hide of a hidden side changes nothing; the toggle brings the
    // side back at the width it had.
    c.hideInspectorContainer();
    EXPECT_FALSE(c.isAnimating());
    c.toggleInspectorContainerVisibility();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_TRUE(c.isInspectorContainerVisible());
    EXPECT_EQ(c.inspectorContainerWidth(), 250);
    EXPECT_TRUE(w.plan.document.restorableStateIsStale());

    // A hide that starts while the other side animates finishes that one
    // first.
    c.hideNavigationContainer();
    c.hideInspectorContainer();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_FALSE(c.isNavigationContainerVisibel());
    EXPECT_FALSE(c.isInspectorContainerVisible());
    EXPECT_EQ(c.contentLayoutView()->geometry(), QRect(QPoint(), c.mainSplitView()->size()));
}

TEST(SidePanels, LibraryShowsAndHidesAtOnceBelowTheInspectors)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.hideLibraryContainer();
    EXPECT_FALSE(c.isAnimating());
    EXPECT_FALSE(c.isLibraryContainerVisible());
    EXPECT_FALSE(c.libraryContainer()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&c] { return c.inspectorContainer()->height() == c.inspectorSplitView()->height(); }));

    // The inspector side comes back without the library while it is off.
    c.hideInspectorContainer();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    c.showInspectorContainer();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_FALSE(c.libraryContainer()->isVisible());

    c.showLibraryContainer();
    EXPECT_TRUE(c.isLibraryContainerVisible());
    EXPECT_TRUE(c.libraryContainer()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&c] { return c.libraryContainer()->height() >= 110; }));
    EXPECT_GE(c.inspectorContainer()->height(), 90);
}

TEST(SidePanels, DraggedDividersStayWithinLimitsAndTheWidthIsKept)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.showNavigationContainer();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    const double width = c.mainSplitView()->width();
    struct Case {
        int divider;
        double position;
        double navigation, inspector;
    };
    const Case cases[] = {
        { 0, 20, 100, 250 },
        { 0, 280, 280, 250 },
        { 0, 900, 300, 250 },
        { 1, width - 500, 300, 350 },
        { 1, width - 300, 300, 299 },
        { 1, width - 10, 300, 250 },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.position);
        c.moveMainDivider(row.divider, row.position);
        EXPECT_EQ(c.navigationContainerWidth(), row.navigation);
        EXPECT_EQ(c.inspectorContainerWidth(), row.inspector);
        EXPECT_EQ(c.navigationContainer()->width(), int(row.navigation));
        EXPECT_EQ(c.inspectorSplitView()->width(), int(row.inspector));
    }
    // The divider dragged with the mouse, past its limit.
    QWidget *split = c.mainSplitView();
    const QPoint grab(int(c.navigationContainerWidth()), split->height() / 2);
    QWidget *strip = split->childAt(grab);
    ASSERT_NE(strip, nullptr);
    const QPoint local = strip->mapFrom(split, grab);
    QTest::mousePress(strip, Qt::LeftButton, {}, local);
    QTest::mouseMove(strip, local - QPoint(60, 0));
    EXPECT_EQ(c.navigationContainerWidth(), 240);
    QTest::mouseMove(strip, local - QPoint(400, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, local - QPoint(400, 0));
    EXPECT_EQ(c.navigationContainerWidth(), 100);
    EXPECT_EQ(c.navigationContainer()->width(), 100);
    c.moveMainDivider(0, 300);

    // A hidden side keeps the width it was dragged to.
    c.hideNavigationContainer();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    c.showNavigationContainer();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_EQ(c.navigationContainerWidth(), 300);
}

TEST(SidePanels, MessagesToggleOpensTheMessagesPageAndClosesWhatItOpened)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.onToggleMessages();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_TRUE(c.isNavigationContainerVisibel());
    EXPECT_EQ(c.navigationContainer()->selectedIndex(), VLNavigationMessagesPage);
    c.onToggleMessages();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_FALSE(c.isNavigationContainerVisibel());

    // Opened otherwise, the toggle switches between the two pages.
    c.showNavigationContainer();
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    const int page = c.navigationContainer()->selectedIndex();
    c.onToggleMessages();
    EXPECT_NE(c.navigationContainer()->selectedIndex(), page);
    c.onToggleMessages();
    EXPECT_EQ(c.navigationContainer()->selectedIndex(), page);
    EXPECT_TRUE(c.isNavigationContainerVisibel());
    EXPECT_FALSE(c.isAnimating());

    c.showEntryInspector();
    EXPECT_EQ(c.inspectorContainer()->selectedIndex(), VLInspectorEntryPage);
}

TEST(SidePanels, KeysToggleThePanelsAndF6WalksThePanes)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    QMainWindow *window = c.window();
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(sidePanelAnimationEnds(c));
    EXPECT_TRUE(c.isNavigationContainerVisibel());
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(c.isLibraryContainerVisible());
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(c.isLibraryContainerVisible());

    // Navigation, content, inspectors, library, and round again.
    const QList<QWidget *> panes
        = { c.navigationContainer(), c.contentLayoutView(), c.inspectorContainer(), c.libraryContainer() };
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F6);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget *expected = panes[(step + 2) % panes.size()];
        EXPECT_TRUE(expected == focus || expected->isAncestorOf(focus)) << focus->metaObject()->className();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(c.contentLayoutView()->isAncestorOf(QApplication::focusWidget()));
}
