#include "VLSideBySide.h"

#include "VLCalendar.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

size_t VLSideBySideThreadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores, 1, 8);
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
    threads = std::clamp<size_t>(threads, 1, count);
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
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) {
        try {
            // A helper asks calendars from places of its own; without them
            // it would share the calling thread's, so it does no job then.
            helpers.emplace_back([&work] {
                std::optional<VLCalendar::ThreadLookupScope> places;
                try {
                    places.emplace();
                } catch (...) {
                    return;
                }
                work();
            });
        } catch (...) {
            // No more threads to be had: those started and this one share
            // the jobs.
            break;
        }
    }
    work();
    for (std::thread &helper : helpers)
        helper.join();
    if (firstError)
        std::rethrow_exception(firstError);
}
