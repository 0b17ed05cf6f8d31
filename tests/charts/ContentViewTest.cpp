// The frame every view of a plan is built in: the parts' shared answers (the
// auxiliary area only inside a scroll view of ours, commands validated in
// one place, the active part told once when another takes over), the
// parts' minimum size in their clip view, the divider rules of the two-pane
// views, and the points a view state keeps as text.

#include "VLContentClientView.h"
#include "VLContentView.h"
#include "VLContentViewHost.h"
#include "VLContentViews.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLPresevingContentView.h"
#include "VLScrollView.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A part that says which commands it takes and records the part that
// takes over from it.
class ContentViewTestPart : public VLContentClientView
{
public:
    QList<QWidget *> handedOverTo;
    bool willChangeActiveView(QWidget *next) override
    {
        handedOverTo.append(next);
        return true;
    }
    bool validateSelector(const char *selector, QObject *) const override
    {
        return qstrcmp(selector, "deleteGraph") != 0;
    }
};

class ContentViewTestAux : public QWidget, public VLAuxView
{
public:
    QWidget *corner = new QWidget(this);
    QWidget *auxCornerView() const override { return corner; }
    void reloadData() override {}
};

} // namespace

TEST(ContentClientView, AuxiliaryAreaIsOnlyShownInsideOwnScrollView)
{
    ContentViewTestPart part;
    EXPECT_FALSE(part.hasAuxView());
    EXPECT_EQ(part.auxCornerView(), nullptr);
    auto *aux = new ContentViewTestAux;
    part.setAuxView(aux);
    EXPECT_TRUE(part.hasAuxView());
    EXPECT_EQ(part.auxCornerView(), aux->corner);
    // Alone, or in a plain widget: the area is never visible and the
    // requests change nothing.
    part.showAuxView();
    EXPECT_FALSE(part.isAuxViewVisible());
    QWidget plain;
    part.setParent(&plain);
    part.showAuxView();
    EXPECT_FALSE(part.isAuxViewVisible());
    part.setParent(nullptr);
    // Without entries, new ones go at the top.
    EXPECT_EQ(part.rowIndexForInsertTasks(), 0);
    EXPECT_EQ(part.viewForPopover(), nullptr);
}

TEST(ContentClientView, MenuItemsAndToolbarButtonsAreValidatedAlike)
{
    ContentViewTestPart part;
    VLMiniToolbarView *toolbar = part.toolbarView();
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->height(), VLMiniToolbarView::barHeight());
    EXPECT_FALSE(toolbar->drawTopBorder());
    struct Case {
        const char *selector;
        bool enabled;
    };
    const Case cases[] = { { "deleteGraph", false }, { "addTaskSummaryGraph", true }, { "", true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selector);
        QAction item;
        item.setProperty(VLContentClientView::selectorProperty, QByteArray(c.selector));
        VLMiniToolbarButton *button = toolbar->addButtonWithImage(QIcon(), QString(), nullptr);
        button->setProperty(VLContentClientView::selectorProperty, QByteArray(c.selector));
        EXPECT_EQ(part.validateUserInterfaceItem(&item), c.enabled);
        EXPECT_EQ(part.validateUserInterfaceItem(button), c.enabled);
        part.validateToolbarButtons();
        EXPECT_EQ(button->isEnabled(), c.enabled);
    }
}

TEST(PresevingContentView, KeepsTheLargerOfItsMinimumAndItsClipView)
{
    struct Case {
        QSize clip;
        QSize before;
        QSize after;
    };
    const Case cases[] = {
        { QSize(500, 900), QSize(10, 10), QSize(800, 900) },
        { QSize(1000, 1000), QSize(10, 10), QSize(1000, 1000) },
        // Grown beyond both: shrunk back.
        { QSize(1000, 1000), QSize(1200, 1200), QSize(1000, 1000) },
    };
    for (const Case &c : cases) {
        QWidget clip;
        clip.resize(c.clip);
        VLPresevingContentView view(&clip);
        view.resize(c.before);
        view.setMinimumViewSize(QSizeF(800, 600));
        view.checkViewSize();
        EXPECT_EQ(view.size(), c.after);
    }
}

TEST(ContentView, ActivePartIsToldOnceWhenAnotherTakesOver)
{
    VLContentView view(QRect(0, 0, 400, 300), nullptr, nullptr);
    EXPECT_EQ(view.viewForPopover(), nullptr);
    EXPECT_EQ(view.rectForPopover(), QRectF());
    EXPECT_EQ(view.contentRect(), QRect(0, 30, 400, 270));
    auto *first = new ContentViewTestPart;
    auto *second = new ContentViewTestPart;
    first->setParent(&view);
    second->setParent(&view);
    first->setContentView(&view);
    second->setContentView(&view);
    view.setActiveView(first);
    view.setActiveView(first);
    EXPECT_TRUE(first->handedOverTo.isEmpty());
    view.setActiveView(second);
    EXPECT_EQ(first->handedOverTo, QList<QWidget *>({ second }));
    EXPECT_TRUE(second->handedOverTo.isEmpty());
    EXPECT_EQ(view.activeView(), second);
}

TEST(ContentView, FocusMakesAPartActiveOnlyWithAContentView)
{
    QWidget window;
    auto *alone = new ContentViewTestPart;
    alone->setParent(&window);
    auto *content = new VLContentView(QRect(0, 0, 200, 200), nullptr, nullptr, &window);
    auto *hosted = new ContentViewTestPart;
    hosted->setParent(content);
    hosted->setContentView(content);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    alone->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(content->activeView(), nullptr);
    hosted->setFocus();
    QApplication::processEvents();
    if (!hosted->hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_EQ(content->activeView(), hosted);
}

TEST(ContentViewSplit, DividerRules)
{
    // The largest position: the table with its indicator, never within 100
    // points of the right edge, never below the minimum of 220.
    EXPECT_EQ(VLContentViewSplit::maximumDividerPosition(400, 30, 1200), 430);
    EXPECT_EQ(VLContentViewSplit::maximumDividerPosition(1400, 30, 1200), 1100);
    EXPECT_EQ(VLContentViewSplit::maximumDividerPosition(100, 30, 1200), 220);
    // After the split view changed width: the table pane keeps its width
    // unless the chart would get narrower than 101 points less the divider.
    struct Case {
        int pane;
        int split;
        int after;
    };
    const Case cases[] = { { 900, 800, 699 }, { 300, 1200, 300 }, { 300, 401, 300 }, { 300, 400, 299 }, { 300, 50, 0 } };
    for (const Case &c : cases)
        EXPECT_EQ(VLContentViewSplit::tablePaneWidthAfterResize(c.pane, c.split), c.after) << c.pane << " in " << c.split;
}

TEST(ContentView, ViewStatePointsAreKeptAsText)
{
    EXPECT_EQ(VLContentView::stringFromPoint(QPoint(12, -40)), QStringLiteral("{12, -40}"));
    EXPECT_EQ(VLContentView::pointFromVariant(QStringLiteral("{12, -40}")), QPoint(12, -40));
    EXPECT_EQ(VLContentView::pointFromVariant(QPointF(3.4, 5)), QPoint(3, 5));
    for (const QVariant &bad : { QVariant(QStringLiteral("12, 40")), QVariant(QStringLiteral("{a, 4}")),
                                 QVariant(QStringLiteral("{1e300, 4}")), QVariant(), QVariant(7) })
        EXPECT_FALSE(VLContentView::pointFromVariant(bad).has_value()) << qPrintable(bad.toString());
}
