#include "VLRecordPool.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <mutex>
#include <thread>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define VL_RECORD_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_RECORD_POOL_USES_HEAP 1
#endif
#endif

namespace
{

constexpr std::size_t recordPoolGranule = 16;
constexpr std::size_t recordPoolClassCount = VLRecordPoolMaximumBytes / recordPoolGranule + 1;

// Lies at the start of its slab; the slots follow it.
struct RecordPoolSlab {
    RecordPoolSlab *previous = nullptr;
    RecordPoolSlab *next = nullptr;
    void *freeList = nullptr;
    std::size_t slotBytes = 0;
    std::size_t live = 0;
    // Where the first slot never handed out begins.
    std::size_t untouchedOffset = 0;
    // Whether it is in its size's list of slabs with room.
    bool listed = false;
};
constexpr std::size_t recordPoolHeaderBytes = 64;
static_assert(sizeof(RecordPoolSlab) <= recordPoolHeaderBytes);

// Per record size: the slabs with room, and slabs made ready in advance.
struct RecordPoolClass {
    // The first is used first.
    RecordPoolSlab *withRoom = nullptr;
    // Mapped and touched by the preparing thread, not yet used.
    std::array<RecordPoolSlab *, 2> spares {};
    std::size_t spareCount = 0;
    // Slabs holding records or kept for them.
    std::size_t slabsInUse = 0;
    bool sparesRequested = false;
};

struct RecordPoolState {
    std::mutex mutex;
    std::array<RecordPoolClass, recordPoolClassCount> classes {};
    VLRecordPoolStatistics statistics;
    bool preparerStarted = false;
};

constinit RecordPoolState recordPool;

// The thread that makes slabs ready for sizes that grow: a plan of
// thousands of records fills a slab every few milliseconds, and the first
// touch of a fresh slab's memory (the kernel finding and clearing it) costs
// about as much as filling it. Made once, never ended; it touches nothing but
// slabs that no one else can see yet.
struct RecordPoolPreparer {
    std::condition_variable wake;
    std::deque<std::size_t> requests;
};

RecordPoolPreparer *recordPoolPreparer = nullptr;

bool recordPoolSlabHasRoom(const RecordPoolSlab *slab)
{
    return slab->freeList || slab->untouchedOffset + slab->slotBytes <= VLRecordPoolSlabBytes;
}

void recordPoolLink(RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    slab->previous = nullptr;
    slab->next = head;
    if (head)
        head->previous = slab;
    head = slab;
    slab->listed = true;
}

void recordPoolUnlink(RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    if (slab->previous)
        slab->previous->next = slab->next;
    else
        head = slab->next;
    if (slab->next)
        slab->next->previous = slab->previous;
    slab->previous = slab->next = nullptr;
    slab->listed = false;
}

// A fresh slab aligned to its size, offered as a huge page before anything
// touches it; none when the system has no memory to give.
RecordPoolSlab *recordPoolMapSlab(std::size_t slotBytes)
{
    const std::size_t mapped = VLRecordPoolSlabBytes * 2;
    void *region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(region);
    const std::uintptr_t aligned = (start + VLRecordPoolSlabBytes - 1) & ~(VLRecordPoolSlabBytes - 1);
    if (aligned > start)
        munmap(region, aligned - start);
    const std::uintptr_t end = start + mapped;
    if (end > aligned + VLRecordPoolSlabBytes)
        munmap(reinterpret_cast<void *>(aligned + VLRecordPoolSlabBytes), end - aligned - VLRecordPoolSlabBytes);
    void *slabMemory = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(slabMemory, VLRecordPoolSlabBytes, MADV_HUGEPAGE);
#endif
    auto *slab = new (slabMemory) RecordPoolSlab;
    slab->slotBytes = slotBytes;
    slab->untouchedOffset = recordPoolHeaderBytes;
    return slab;
}

void recordPoolPrepareSlabs()
{
    std::unique_lock lock(recordPool.mutex);
    for (;;) {
        recordPoolPreparer->wake.wait(lock, [] { return !recordPoolPreparer->requests.empty(); });
        const std::size_t index = recordPoolPreparer->requests.front();
        recordPoolPreparer->requests.pop_front();
        RecordPoolClass &sizeClass = recordPool.classes[index];
        while (sizeClass.spareCount < sizeClass.spares.size()) {
            lock.unlock();
            RecordPoolSlab *slab = recordPoolMapSlab(index * recordPoolGranule);
            if (slab) {
                // Every page written once, so that the kernel backs it now.
                auto *bytes = reinterpret_cast<volatile char *>(slab);
                for (std::size_t offset = recordPoolHeaderBytes; offset < VLRecordPoolSlabBytes; offset += 4096)
                    bytes[offset] = 0;
            }
            lock.lock();
            if (!slab)
                break;
            if (sizeClass.spareCount == sizeClass.spares.size() || sizeClass.slabsInUse < 2) {
                // No longer wanted: the records of this size went meanwhile.
                munmap(slab, VLRecordPoolSlabBytes);
                break;
            }
            sizeClass.spares[sizeClass.spareCount++] = slab;
            ++recordPool.statistics.spareSlabs;
        }
        sizeClass.sparesRequested = false;
    }
}

// Asks for spares of a size that has filled a slab (the lock is held).
void recordPoolRequestSpares(std::size_t index)
{
    RecordPoolClass &sizeClass = recordPool.classes[index];
    if (sizeClass.sparesRequested)
        return;
    if (!recordPool.preparerStarted) {
        recordPool.preparerStarted = true;
        try {
            recordPoolPreparer = new RecordPoolPreparer;
            std::thread(recordPoolPrepareSlabs).detach();
        } catch (...) {
            // Without the thread, slabs are made when they are needed.
            return;
        }
    }
    if (!recordPoolPreparer)
        return;
    sizeClass.sparesRequested = true;
    recordPoolPreparer->requests.push_back(index);
    recordPoolPreparer->wake.notify_one();
}

// Unmaps the spares of a size that no longer grows (the lock is held).
void recordPoolDropSpares(RecordPoolClass &sizeClass)
{
    for (std::size_t i = 0; i < sizeClass.spareCount; ++i)
        munmap(sizeClass.spares[i], VLRecordPoolSlabBytes);
    recordPool.statistics.spareSlabs -= sizeClass.spareCount;
    sizeClass.spareCount = 0;
}

} // namespace

void *VLRecordPoolAllocate(std::size_t bytes)
{
#ifdef VL_RECORD_POOL_USES_HEAP
    return ::operator new(bytes);
#else
    const std::size_t index = (std::max<std::size_t>(bytes, 1) + recordPoolGranule - 1) / recordPoolGranule;
    const std::size_t slotBytes = index * recordPoolGranule;
    std::lock_guard lock(recordPool.mutex);
    RecordPoolClass &sizeClass = recordPool.classes[index];
    RecordPoolSlab *&head = sizeClass.withRoom;
    RecordPoolSlab *slab = head;
    if (!slab) {
        if (sizeClass.spareCount) {
            slab = sizeClass.spares[--sizeClass.spareCount];
            --recordPool.statistics.spareSlabs;
        } else {
            slab = recordPoolMapSlab(slotBytes);
            if (!slab)
                throw std::bad_alloc();
        }
        recordPoolLink(head, slab);
        ++recordPool.statistics.slabs;
        // A size on its second slab is growing: the next ones are made
        // ready beforehand.
        if (++sizeClass.slabsInUse >= 2)
            recordPoolRequestSpares(index);
    }
    void *slot;
    if (slab->freeList) {
        slot = slab->freeList;
        slab->freeList = *static_cast<void **>(slot);
    } else {
        slot = reinterpret_cast<char *>(slab) + slab->untouchedOffset;
        slab->untouchedOffset += slotBytes;
    }
    ++slab->live;
    if (!recordPoolSlabHasRoom(slab))
        recordPoolUnlink(head, slab);
    ++recordPool.statistics.liveRecords;
    recordPool.statistics.liveBytes += slotBytes;
    return slot;
#endif
}

void VLRecordPoolDeallocate(void *pointer, std::size_t bytes) noexcept
{
#ifdef VL_RECORD_POOL_USES_HEAP
    (void)bytes;
    ::operator delete(pointer);
#else
    (void)bytes;
    if (!pointer)
        return;
    auto *slab
        = reinterpret_cast<RecordPoolSlab *>(reinterpret_cast<std::uintptr_t>(pointer) & ~(VLRecordPoolSlabBytes - 1));
    std::lock_guard lock(recordPool.mutex);
    RecordPoolClass &sizeClass = recordPool.classes[slab->slotBytes / recordPoolGranule];
    RecordPoolSlab *&head = sizeClass.withRoom;
    *static_cast<void **>(pointer) = slab->freeList;
    slab->freeList = pointer;
    --slab->live;
    --recordPool.statistics.liveRecords;
    recordPool.statistics.liveBytes -= slab->slotBytes;
    if (!slab->listed)
        recordPoolLink(head, slab);
    // An empty slab goes back to the system unless it is the only one of
    // its size with room; a size down to one slab needs no spares.
    if (slab->live == 0 && (slab->previous || slab->next)) {
        recordPoolUnlink(head, slab);
        munmap(slab, VLRecordPoolSlabBytes);
        --recordPool.statistics.slabs;
        if (--sizeClass.slabsInUse < 2)
            recordPoolDropSpares(sizeClass);
    }
#endif
}

VLRecordPoolStatistics VLRecordPoolCurrentStatistics()
{
    std::lock_guard lock(recordPool.mutex);
    return recordPool.statistics;
}
