#include "VLHeapReadiness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VL_HEAP_READINESS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VL_HEAP_READINESS_OFF 1
#endif
#endif

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE) && !defined(VL_HEAP_READINESS_OFF)
#define VL_HEAP_READINESS 1
#endif

namespace
{
std::atomic<bool> heapReadinessActive { false };

#ifdef VL_HEAP_READINESS
// How far the heap grows at a time while a scope lives, and glibc's default
// it goes back to.
constexpr int stepBytes = 16 << 20;
constexpr int defaultTopPad = 128 * 1024;
// Blocks up to this size come from the heap, and so are made resident ahead
// too, rather than each from a mapping of its own (glibc's own limit for its
// sliding threshold).
constexpr int largeBlockBytes = 32 << 20;
constexpr std::uintptr_t hugePageBytes = std::uintptr_t(2) << 20;

std::uintptr_t currentBreak()
{
    // The system call answers the break itself: sbrk's cached copy is the
    // allocating thread's to change.
    return std::uintptr_t(syscall(SYS_brk, 0));
}

// Huge pages for the whole ones in [from, to), then the pages made resident
// one huge page at a time, so that the allocating thread overtakes the
// helper by a page at most. An error (the heap shrank meanwhile) only ends
// the step early.
void makeResident(std::uintptr_t from, std::uintptr_t to)
{
    const std::uintptr_t alignedStart = (from + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const std::uintptr_t alignedEnd = to & ~(hugePageBytes - 1);
    if (alignedEnd > alignedStart)
        madvise(reinterpret_cast<void *>(alignedStart), alignedEnd - alignedStart, MADV_HUGEPAGE);
    from &= ~std::uintptr_t(4095);
    while (from < to) {
        const std::uintptr_t end = std::min<std::uintptr_t>(to, (from + hugePageBytes) & ~(hugePageBytes - 1));
        if (madvise(reinterpret_cast<void *>(from), end - from, MADV_POPULATE_WRITE) != 0)
            return;
        from = end;
    }
}
#endif
} // namespace

struct VLHeapReadinessScope::State {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::thread helper;
};

VLHeapReadinessScope::VLHeapReadinessScope()
{
#ifdef VL_HEAP_READINESS
    if (gettid() != getpid())
        return;
    bool expected = false;
    if (!heapReadinessActive.compare_exchange_strong(expected, true))
        return;
    auto *state = new (std::nothrow) State;
    const std::uintptr_t start = currentBreak();
    if (!state || start == std::uintptr_t(-1) || mallopt(M_TOP_PAD, stepBytes) != 1) {
        delete state;
        heapReadinessActive = false;
        return;
    }
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    try {
        state->helper = std::thread([state, start] {
            // The free end of the heap below the break (at most the pad the
            // heap grew by last) is the first memory handed out: down from
            // the break, as far as the heap goes.
            for (std::uintptr_t page = (start & ~std::uintptr_t(4095)) - 4096;
                 page + defaultTopPad >= start
                 && madvise(reinterpret_cast<void *>(page), 4096, MADV_POPULATE_WRITE) == 0;
                 page -= 4096) {
            }
            std::uintptr_t ready = start;
            std::unique_lock guard(state->lock);
            while (!state->stop) {
                guard.unlock();
                const std::uintptr_t end = currentBreak();
                if (end != std::uintptr_t(-1)) {
                    // A heap that gave memory back grows fresh memory again.
                    if (end > ready)
                        makeResident(ready, end);
                    ready = end;
                }
                guard.lock();
                state->wake.wait_for(guard, std::chrono::microseconds(500), [state] { return state->stop; });
            }
        });
    } catch (...) {
        mallopt(M_TOP_PAD, defaultTopPad);
        delete state;
        heapReadinessActive = false;
        return;
    }
    m_state = state;
#endif
}

VLHeapReadinessScope::~VLHeapReadinessScope()
{
    if (!m_state)
        return;
#ifdef VL_HEAP_READINESS
    {
        const std::lock_guard guard(m_state->lock);
        m_state->stop = true;
    }
    m_state->wake.notify_one();
    m_state->helper.join();
    // The step left over stays with the heap for later allocations.
    mallopt(M_TOP_PAD, defaultTopPad);
#endif
    delete m_state;
    heapReadinessActive = false;
}
