#include "VLAutosizeStackView.h"
#include "VLException.h"

#include <gtest/gtest.h>

namespace {

TEST(AutosizeStackGeometry, ContentHeight)
{
    const QMargins insets(0, 5, 0, 7);
    const int useDefault = VLAutosizeStackView::UseDefaultSpacing;
    struct Case {
        const char *name;
        QList<int> heights;
        QList<int> spacings;
        int expected;
    } cases[] = {
        {"empty", {}, {}, 12},
        {"one view, no spacing", {20}, {useDefault}, 32},
        {"default spacing between", {20, 30, 40}, {useDefault, useDefault, useDefault}, 12 + 90 + 16},
        {"custom spacing after the first", {20, 30}, {2, useDefault}, 12 + 50 + 2},
        {"spacing after the last is not counted", {20, 30}, {useDefault, 50}, 12 + 50 + 8},
        {"zero custom spacing", {20, 30}, {0, useDefault}, 12 + 50},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLAutosizeStackView::contentHeight(insets, c.heights, c.spacings, 8), c.expected) << c.name;
}

QWidget *stackTestView(int height)
{
    auto *view = new QWidget;
    view->setFixedHeight(height);
    return view;
}

struct ThreeViewStack {
    VLAutosizeStackView stack;
    QWidget *views[3] {stackTestView(20), stackTestView(30), stackTestView(40)};
    ThreeViewStack()
    {
        stack.setEdgeInsets(QMargins(0, 4, 0, 6));
        stack.setSpacing(8);
        views[1]->hide();
        stack.setViews({views[0], views[1], views[2]}, VLAutosizeStackView::GravityTop);
    }
    ~ThreeViewStack()
    {
        for (QWidget *view : views) {
            if (!view->parent())
                delete view;
        }
    }
    QList<QWidget *> stacked() const { return stack.stackedViewsInGravity(VLAutosizeStackView::GravityTop); }
};

TEST(AutosizeStackView, HiddenViewsLeaveAndComeBackInPlace)
{
    ThreeViewStack s;
    EXPECT_EQ(s.stacked(), (QList<QWidget *> {s.views[0], s.views[2]}));
    EXPECT_EQ(s.stack.intrinsicContentSize(), QSize(VLAutosizeStackView::NoIntrinsicMetric, 10 + 60 + 8));
    EXPECT_EQ(s.stack.observedViewsInGravity(VLAutosizeStackView::GravityTop).size(), 3);

    s.views[1]->show();
    EXPECT_EQ(s.stacked(), (QList<QWidget *> {s.views[0], s.views[1], s.views[2]}));
    EXPECT_EQ(s.stack.intrinsicContentSize().height(), 10 + 90 + 16);
    EXPECT_EQ(s.stack.sizeHint().height(), 10 + 90 + 16);

    // The last stacked view is the one pinned to the bottom.
    EXPECT_EQ(s.stack.autoContentHeightView(), s.views[2]);
    s.views[2]->hide();
    EXPECT_EQ(s.stack.autoContentHeightView(), s.views[1]);

    // Laid out in a shown stack: each view at its place.
    s.views[2]->show();
    s.stack.resize(100, s.stack.sizeHint().height());
    s.stack.show();
    EXPECT_EQ(s.views[0]->geometry(), QRect(0, 4, 100, 20));
    EXPECT_EQ(s.views[1]->geometry(), QRect(0, 32, 100, 30));
    EXPECT_EQ(s.views[2]->geometry(), QRect(0, 70, 100, 40));
}

TEST(AutosizeStackView, SuspendedStackKeepsHiddenViewsUntilResumed)
{
    ThreeViewStack s;
    s.stack.suspendAutoLayoutWhenSubviewVisibilityChanges();
    s.views[0]->hide();
    EXPECT_EQ(s.stacked(), (QList<QWidget *> {s.views[0], s.views[2]}));
    s.stack.resumeAutoLayoutWhenSubviewVisibilityChanges();
    EXPECT_EQ(s.stacked(), (QList<QWidget *> {s.views[2]}));
    EXPECT_EQ(s.stack.intrinsicContentSize().height(), 10 + 40);
}

TEST(AutosizeStackView, AddInsertRemove)
{
    ThreeViewStack s;
    QWidget *inserted = stackTestView(10);
    s.stack.insertView(inserted, 1, VLAutosizeStackView::GravityTop);
    EXPECT_EQ(s.stacked(), (QList<QWidget *> {s.views[0], inserted, s.views[2]}));
    // A restack keeps the inserted view where it was put.
    s.views[1]->show();
    EXPECT_EQ(s.stacked(), (QList<QWidget *> {s.views[0], s.views[1], inserted, s.views[2]}));

    QWidget *bottom = stackTestView(5);
    s.stack.addView(bottom, VLAutosizeStackView::GravityBottom);
    EXPECT_EQ(s.stack.gravityForView(bottom), VLAutosizeStackView::GravityBottom);
    EXPECT_EQ(s.stack.autoContentHeightView(), bottom);
    EXPECT_THROW(s.stack.commitView(bottom, VLAutosizeStackView::GravityBottom), VLException);

    // A view the stack does not manage changes nothing.
    QWidget stranger;
    const int height = s.stack.intrinsicContentSize().height();
    s.stack.removeView(&stranger);
    EXPECT_EQ(s.stack.intrinsicContentSize().height(), height);
    EXPECT_EQ(s.stack.gravityForObservedView(&stranger), 0);

    s.stack.removeView(inserted);
    EXPECT_EQ(s.stack.gravityForObservedView(inserted), 0);
    EXPECT_EQ(inserted->parent(), nullptr);
    EXPECT_FALSE(s.stacked().contains(inserted));
    delete inserted;

    s.stack.removeAllViews();
    delete bottom;
    EXPECT_TRUE(s.stack.stackedViews().isEmpty());
    EXPECT_EQ(s.stack.autoContentHeightView(), nullptr);
    EXPECT_EQ(s.stack.intrinsicContentSize().height(), 10);
}

} // namespace
