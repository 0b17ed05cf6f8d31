// Work in a snapshot of the process: the child sees the data as it was at
// the call while the caller goes on changing it, hands back its reply, and
// a child that dies or is stopped ends as a failure, never as a hang.
#include "VLSnapshotProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <unistd.h>

namespace
{

VLSnapshotProcess::Result waitFor(QFuture<VLSnapshotProcess::Result> future)
{
    future.waitForFinished();
    return future.result();
}

} // namespace

TEST(SnapshotProcess, ChildWorksOnTheDataAsItWasAtTheCall)
{
    QByteArray data("as it was");
    bool insideChild = true;
    auto future = VLSnapshotProcess::run([&](QByteArray *reply) {
        *reply = data + (VLSnapshotProcess::isSnapshotProcess() ? " (snapshot)" : "");
        return true;
    });
    // Changed at once: the child's copy keeps the old bytes.
    data = "changed after";
    insideChild = VLSnapshotProcess::isSnapshotProcess();
    const VLSnapshotProcess::Result result = waitFor(future);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.reply, QByteArray("as it was (snapshot)"));
    EXPECT_FALSE(insideChild);
}

TEST(SnapshotProcess, FailuresAndEndsComeBackAsResults)
{
    struct Case {
        const char *name;
        std::function<bool(QByteArray *)> work;
        bool stopAtOnce;
        bool ok;
        QByteArray reply;
    };
    const QByteArray large(VLSnapshotProcess::maximumReply * 4, 'x');
    const Case cases[] = {
        { "refused with a reason", [](QByteArray *reply) { *reply = "no room"; return false; }, false, false, "no room" },
        { "thrown", [](QByteArray *) -> bool { throw std::runtime_error("x"); }, false, false, {} },
        { "died", [](QByteArray *) -> bool { ::raise(SIGKILL); return true; }, false, false, {} },
        { "stopped", [](QByteArray *) { ::pause(); return true; }, true, false, {} },
        { "reply cut to its bound", [&large](QByteArray *reply) { *reply = large; return true; }, false, true,
            large.left(VLSnapshotProcess::maximumReply) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> stop;
        auto future = VLSnapshotProcess::run(c.work, &stop);
        if (c.stopAtOnce)
            stop();
        const VLSnapshotProcess::Result result = waitFor(future);
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.reply, c.reply);
        // Stopping an ended child is harmless.
        stop();
    }
}

TEST(SnapshotProcess, AChildThatSleepsForEverIsEndedAsStalled)
{
    // As a child stuck on a lock held at the fork would: asleep, using no
    // processor time. One that keeps computing past the limit is left alone.
    const auto spin = [](QByteArray *reply) {
        volatile quint64 sum = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
        while (std::chrono::steady_clock::now() < until)
            sum = sum + 1;
        *reply = "computed";
        return true;
    };
    const VLSnapshotProcess::Result stuck = waitFor(VLSnapshotProcess::run([](QByteArray *) {
        ::pause();
        return true;
    }, nullptr, 300));
    EXPECT_TRUE(stuck.started);
    EXPECT_TRUE(stuck.stalled);
    EXPECT_FALSE(stuck.ok);
    const VLSnapshotProcess::Result busy = waitFor(VLSnapshotProcess::run(spin, nullptr, 300));
    EXPECT_FALSE(busy.stalled);
    EXPECT_TRUE(busy.ok);
    EXPECT_EQ(busy.reply, QByteArray("computed"));
}
