#include "VLAnimationContext.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

namespace
{

TEST(AnimationContext, changesAnimateOnlyInsideABlock)
{
    QObject target;
    target.setProperty("level", 0.0);
    EXPECT_FALSE(VLAnimationContext::isInAnimationContext());
    VLAnimationContext::setAnimatedProperty(&target, "level", 1.0);
    EXPECT_EQ(target.property("level").toDouble(), 1.0);

    bool done = false;
    bool inside = false;
    QEventLoop loop;
    VLAnimationContext::animateWithDuration(
        0.05,
        [&] {
            inside = VLAnimationContext::isInAnimationContext();
            VLAnimationContext::setAnimatedProperty(&target, "level", 5.0);
        },
        [&] {
            done = true;
            loop.quit();
        });
    EXPECT_TRUE(inside);
    EXPECT_FALSE(VLAnimationContext::isInAnimationContext());
    EXPECT_FALSE(done);
    EXPECT_LT(target.property("level").toDouble(), 5.0);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(done);
    EXPECT_EQ(target.property("level").toDouble(), 5.0);
}

TEST(AnimationContext, nestedBlocksAndEmptyBlocks)
{
    int completions = 0;
    bool innerInside = false;
    VLAnimationContext::animate([&] {
        VLAnimationContext::animate(
            [&] { innerInside = VLAnimationContext::isInAnimationContext(); }, [&] { ++completions; });
        EXPECT_TRUE(VLAnimationContext::isInAnimationContext());
    });
    EXPECT_TRUE(innerInside);
    EXPECT_EQ(completions, 1); // nothing to animate: done at once
    EXPECT_FALSE(VLAnimationContext::isInAnimationContext());

    EXPECT_THROW(VLAnimationContext::animate([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(VLAnimationContext::isInAnimationContext());
}

} // namespace
