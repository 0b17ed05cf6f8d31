// Independent jobs on a few threads: each runs once, a job's exception
// reaches the caller after the others have stopped, and work side by side
// started from the pool's own threads never waits on itself.
#include "VLSideBySide.h"

#include <gtest/gtest.h>

#include <QtCore/QThreadPool>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(SideBySideTest, EveryJobRunsOnceWhateverTheThreads)
{
    for (const size_t threads : { size_t(0), size_t(1), size_t(3), size_t(64) }) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> runs(200);
        VLRunSideBySide(threads, runs.size(), [&runs](size_t i) { runs[i].fetch_add(1); });
        for (const auto &count : runs)
            EXPECT_EQ(count.load(), 1);
    }
    VLRunSideBySide(4, 0, [](size_t) { FAIL() << "no job to run"; });
    EXPECT_GE(VLSideBySideThreadCount(), 1u);
    EXPECT_LE(VLSideBySideThreadCount(), 8u);
}

TEST(SideBySideTest, AJobsExceptionReachesTheCaller)
{
    std::atomic<int> started { 0 };
    const auto run = [&started] {
        VLRunSideBySide(4, 10'000, [&started](size_t i) {
            started.fetch_add(1);
            if (i == 5)
                throw std::runtime_error("job 5");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    };
    EXPECT_THROW(run(), std::runtime_error);
    // Jobs not yet handed out when it was thrown are not started (all of
    // them would take 2.5 s).
    EXPECT_LT(started.load(), 5'000);
}

// Every thread of the pool busy, each with work side by side of its own:
// no caller waits for a helper that has no thread to run on.
TEST(SideBySideTest, WorkFromEveryBusyPoolThreadFinishes)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    std::atomic<int> arrived { 0 };
    std::atomic<int> busy { -1 };
    std::atomic<int> runs { 0 };
    const auto job = [&] {
        // Once every job started is here, the pool has no thread free.
        arrived.fetch_add(1);
        while (busy.load() < 0 || arrived.load() < busy.load())
            std::this_thread::yield();
        VLRunSideBySide(4, 100, [&runs](size_t) { runs.fetch_add(1); });
    };
    int started = 0;
    while (pool->tryStart(job))
        ++started;
    busy.store(started);
    ASSERT_GT(started, 0);
    ASSERT_TRUE(pool->waitForDone(60'000));
    EXPECT_EQ(runs.load(), started * 100);
}
