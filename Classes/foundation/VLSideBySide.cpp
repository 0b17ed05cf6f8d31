#include "VLSideBySide.h"

#include "VLSnapshotProcess.h"

#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

size_t VLSideBySideThreadCount()
{
    // A snapshot process has no pool threads, only their records.
    if (VLSnapshotProcess::isSnapshotProcess())
        return 1;
    return std::clamp<size_t>(size_t(std::max(1, QThread::idealThreadCount())), 1, 8);
}

namespace
{
std::atomic<long long> sideBySideFrom { 2048 };
}

size_t VLSideBySideThreadsFor(size_t count)
{
    const long long from = sideBySideFrom.load(std::memory_order_relaxed);
    if (count < 2 || from < 0 || static_cast<long long>(count) < from)
        return 1;
    return VLSideBySideThreadCount();
}

void VLSetSideBySideThreshold(long long count)
{
    sideBySideFrom.store(count, std::memory_order_relaxed);
}

void VLRunSideBySide(size_t threads, size_t count, const std::function<void(size_t)> &job)
{
    if (count == 0)
        return;
    threads = VLSnapshotProcess::isSnapshotProcess() ? 1 : std::clamp<size_t>(threads, 1, count);
    if (threads == 1) {
        for (size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::atomic<size_t> next { 0 };
    std::atomic<bool> failed { false };
    std::exception_ptr firstError;
    std::mutex errorLock;
    const auto work = [&] {
        while (!failed.load(std::memory_order_relaxed)) {
            const size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count)
                return;
            try {
                job(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(errorLock);
                if (!firstError)
                    firstError = std::current_exception();
                failed.store(true, std::memory_order_relaxed);
            }
        }
    };
    // Only threads free now help: one queued behind other work would keep
    // this caller waiting for what it can do itself, and a caller that is a
    // pool thread could wait for its own place in the queue.
    QThreadPool *pool = QThreadPool::globalInstance();
    QSemaphore helpersDone;
    int helpers = 0;
    for (size_t t = 1; t < threads; ++t) {
        bool started = false;
        try {
            started = pool->tryStart([&work, &helpersDone] {
                work();
                helpersDone.release();
            });
        } catch (...) {
            // No memory for one more: those started and this one share the
            // jobs.
        }
        if (!started)
            break;
        ++helpers;
    }
    work();
    helpersDone.acquire(helpers);
    if (firstError)
        std::rethrow_exception(firstError);
}
