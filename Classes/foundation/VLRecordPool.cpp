#include "VLRecordPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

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

struct RecordPoolHeap;

// Lies at the start of its slab; the slots follow it. Only the owning
// thread touches the fields below the two atomics.
struct RecordPoolSlab {
    // The thread's heap the slab belongs to; none while no thread has it.
    std::atomic<RecordPoolHeap *> owner { nullptr };
    // Slots freed on other threads, each holding the next one.
    std::atomic<void *> freedElsewhere { nullptr };
    // In the owner's list of slabs with room of this size.
    RecordPoolSlab *previous = nullptr;
    RecordPoolSlab *next = nullptr;
    // In the owner's list of all its slabs of this size.
    RecordPoolSlab *previousOfSize = nullptr;
    RecordPoolSlab *nextOfSize = nullptr;
    void *freeList = nullptr;
    std::uint32_t slotBytes = 0;
    // Slots handed out and not given back to the owner.
    std::uint32_t live = 0;
    // Where the first slot never handed out begins.
    std::uint32_t untouchedOffset = 0;
    bool listed = false;
};
constexpr std::size_t recordPoolHeaderBytes = 128;
static_assert(sizeof(RecordPoolSlab) <= recordPoolHeaderBytes);

struct RecordPoolClass {
    // Slabs with room; the first is used first.
    RecordPoolSlab *withRoom = nullptr;
    // Every slab of the size, with room or not.
    RecordPoolSlab *all = nullptr;
};

// One thread's slabs.
struct RecordPoolHeap {
    std::array<RecordPoolClass, recordPoolClassCount> classes {};
    VLRecordPoolStatistics statistics;
};

// Slabs of threads that ended, by size, chained by next; taken over by the
// next thread that needs a slab of their size. The lock is taken only when
// a thread ends or needs a fresh slab.
struct RecordPoolOrphans {
    std::mutex lock;
    std::array<RecordPoolSlab *, recordPoolClassCount> slabs {};
};
constinit RecordPoolOrphans recordPoolOrphans;

bool recordPoolSlabHasRoom(const RecordPoolSlab *slab)
{
    return slab->freeList || slab->untouchedOffset + slab->slotBytes <= VLRecordPoolSlabBytes;
}

// The two lists a slab is in: its owner's slabs with room of its size, and
// all its owner's slabs of its size.
struct RecordPoolChain {
    RecordPoolSlab *RecordPoolSlab::*previous;
    RecordPoolSlab *RecordPoolSlab::*next;
};
constexpr RecordPoolChain recordPoolWithRoomChain { &RecordPoolSlab::previous, &RecordPoolSlab::next };
constexpr RecordPoolChain recordPoolOfSizeChain { &RecordPoolSlab::previousOfSize, &RecordPoolSlab::nextOfSize };

void recordPoolChainLink(const RecordPoolChain &chain, RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    slab->*chain.previous = nullptr;
    slab->*chain.next = head;
    if (head)
        head->*chain.previous = slab;
    head = slab;
}

void recordPoolChainUnlink(const RecordPoolChain &chain, RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    RecordPoolSlab *before = slab->*chain.previous;
    RecordPoolSlab *after = slab->*chain.next;
    if (before)
        before->*chain.next = after;
    else
        head = after;
    if (after)
        after->*chain.previous = before;
    slab->*chain.previous = slab->*chain.next = nullptr;
}

void recordPoolLink(RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    recordPoolChainLink(recordPoolWithRoomChain, head, slab);
    slab->listed = true;
}

void recordPoolUnlink(RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    recordPoolChainUnlink(recordPoolWithRoomChain, head, slab);
    slab->listed = false;
}

void recordPoolLinkOfSize(RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    recordPoolChainLink(recordPoolOfSizeChain, head, slab);
}

void recordPoolUnlinkOfSize(RecordPoolSlab *&head, RecordPoolSlab *slab)
{
    recordPoolChainUnlink(recordPoolOfSizeChain, head, slab);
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
    slab->slotBytes = std::uint32_t(slotBytes);
    slab->untouchedOffset = recordPoolHeaderBytes;
    return slab;
}

void recordPoolUnmapSlab(RecordPoolSlab *slab)
{
    slab->~RecordPoolSlab();
    munmap(slab, VLRecordPoolSlabBytes);
}

// The owner takes back the slots freed on other threads.
void recordPoolTakeBackFreedElsewhere(RecordPoolHeap &heap, RecordPoolSlab *slab)
{
    void *slot = slab->freedElsewhere.exchange(nullptr, std::memory_order_acquire);
    while (slot) {
        void *following = *static_cast<void **>(slot);
        *static_cast<void **>(slot) = slab->freeList;
        slab->freeList = slot;
        --slab->live;
        --heap.statistics.liveRecords;
        heap.statistics.liveBytes -= slab->slotBytes;
        slot = following;
    }
}

// A slab of the heap's that another slab of the size can stand in for goes
// back to the system once its records are all gone.
bool recordPoolReleaseIfEmpty(RecordPoolHeap &heap, RecordPoolClass &sizeClass, RecordPoolSlab *slab)
{
    if (slab->live != 0 || (slab->listed && !slab->previous && !slab->next))
        return false;
    if (slab->listed)
        recordPoolUnlink(sizeClass.withRoom, slab);
    recordPoolUnlinkOfSize(sizeClass.all, slab);
    recordPoolUnmapSlab(slab);
    --heap.statistics.slabs;
    return true;
}

// Makes slab the heap's (a fresh one, or one of a thread that ended).
void recordPoolAdopt(RecordPoolHeap &heap, RecordPoolClass &sizeClass, RecordPoolSlab *slab)
{
    slab->owner.store(&heap, std::memory_order_relaxed);
    recordPoolLinkOfSize(sizeClass.all, slab);
    ++heap.statistics.slabs;
    heap.statistics.liveRecords += slab->live;
    heap.statistics.liveBytes += std::size_t(slab->live) * slab->slotBytes;
    if (recordPoolSlabHasRoom(slab))
        recordPoolLink(sizeClass.withRoom, slab);
}

// A slab with room of a size none of whose listed slabs has any: one of the
// heap's that records freed elsewhere made room in, one a thread that ended
// left, or a fresh one.
RecordPoolSlab *recordPoolSlabWithRoom(RecordPoolHeap &heap, std::size_t index)
{
    RecordPoolClass &sizeClass = heap.classes[index];
    for (RecordPoolSlab *slab = sizeClass.all; slab; slab = slab->nextOfSize) {
        if (slab->freedElsewhere.load(std::memory_order_relaxed)) {
            recordPoolTakeBackFreedElsewhere(heap, slab);
            if (!slab->listed)
                recordPoolLink(sizeClass.withRoom, slab);
        }
    }
    // Emptied slabs beyond the first with room go back.
    for (RecordPoolSlab *slab = sizeClass.withRoom; slab;) {
        RecordPoolSlab *following = slab->next;
        recordPoolReleaseIfEmpty(heap, sizeClass, slab);
        slab = following;
    }
    while (!sizeClass.withRoom) {
        RecordPoolSlab *orphan = nullptr;
        {
            const std::lock_guard lock(recordPoolOrphans.lock);
            orphan = recordPoolOrphans.slabs[index];
            if (orphan)
                recordPoolOrphans.slabs[index] = orphan->next;
        }
        if (!orphan)
            break;
        orphan->next = nullptr;
        recordPoolAdopt(heap, sizeClass, orphan);
        recordPoolTakeBackFreedElsewhere(heap, orphan);
        if (!orphan->listed && recordPoolSlabHasRoom(orphan))
            recordPoolLink(sizeClass.withRoom, orphan);
    }
    if (!sizeClass.withRoom) {
        RecordPoolSlab *slab = recordPoolMapSlab(index * recordPoolGranule);
        if (!slab)
            throw std::bad_alloc();
        recordPoolAdopt(heap, sizeClass, slab);
    }
    return sizeClass.withRoom;
}

// A thread's slabs when it ends: the empty ones go back to the system, the
// others wait for a thread that needs their size.
void recordPoolOrphan(RecordPoolHeap &heap)
{
    for (std::size_t index = 0; index < recordPoolClassCount; ++index) {
        RecordPoolSlab *slab = heap.classes[index].all;
        while (slab) {
            RecordPoolSlab *following = slab->nextOfSize;
            recordPoolTakeBackFreedElsewhere(heap, slab);
            slab->previous = slab->next = slab->previousOfSize = slab->nextOfSize = nullptr;
            slab->listed = false;
            if (slab->live == 0) {
                recordPoolUnmapSlab(slab);
            } else {
                slab->owner.store(nullptr, std::memory_order_release);
                const std::lock_guard lock(recordPoolOrphans.lock);
                slab->next = recordPoolOrphans.slabs[index];
                recordPoolOrphans.slabs[index] = slab;
            }
            slab = following;
        }
        heap.classes[index] = {};
    }
    heap.statistics = {};
}

// The calling thread's heap, made on its first record and handed over when
// the thread ends. A record made while the thread's other objects are being
// destroyed, after that, starts a heap that is never handed over: its slabs
// stay the thread's, and records freed into them elsewhere are not reused.
thread_local RecordPoolHeap *recordPoolThreadHeap = nullptr;

struct RecordPoolThreadEnd {
    ~RecordPoolThreadEnd()
    {
        if (!recordPoolThreadHeap)
            return;
        recordPoolOrphan(*recordPoolThreadHeap);
        delete recordPoolThreadHeap;
        recordPoolThreadHeap = nullptr;
    }
};

RecordPoolHeap &recordPoolCurrentHeap()
{
    if (!recordPoolThreadHeap) [[unlikely]] {
        thread_local RecordPoolThreadEnd end;
        (void)&end;
        recordPoolThreadHeap = new RecordPoolHeap;
    }
    return *recordPoolThreadHeap;
}

} // namespace

void *VLRecordPoolAllocate(std::size_t bytes)
{
#ifdef VL_RECORD_POOL_USES_HEAP
    return ::operator new(bytes);
#else
    const std::size_t index = (std::max<std::size_t>(bytes, 1) + recordPoolGranule - 1) / recordPoolGranule;
    RecordPoolHeap &heap = recordPoolCurrentHeap();
    RecordPoolClass &sizeClass = heap.classes[index];
    RecordPoolSlab *slab = sizeClass.withRoom;
    if (!slab) [[unlikely]]
        slab = recordPoolSlabWithRoom(heap, index);
    void *slot;
    if (slab->freeList) {
        slot = slab->freeList;
        slab->freeList = *static_cast<void **>(slot);
    } else {
        slot = reinterpret_cast<char *>(slab) + slab->untouchedOffset;
        slab->untouchedOffset += slab->slotBytes;
    }
    ++slab->live;
    if (!recordPoolSlabHasRoom(slab))
        recordPoolUnlink(sizeClass.withRoom, slab);
    ++heap.statistics.liveRecords;
    heap.statistics.liveBytes += slab->slotBytes;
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
    RecordPoolHeap *heap = recordPoolThreadHeap;
    if (!heap || slab->owner.load(std::memory_order_relaxed) != heap) {
        // The slab is another thread's (or no thread's): the slot joins its
        // list of slots freed elsewhere.
        void *head = slab->freedElsewhere.load(std::memory_order_relaxed);
        do {
            *static_cast<void **>(pointer) = head;
        } while (!slab->freedElsewhere.compare_exchange_weak(
            head, pointer, std::memory_order_release, std::memory_order_relaxed));
        return;
    }
    RecordPoolClass &sizeClass = heap->classes[slab->slotBytes / recordPoolGranule];
    *static_cast<void **>(pointer) = slab->freeList;
    slab->freeList = pointer;
    --slab->live;
    --heap->statistics.liveRecords;
    heap->statistics.liveBytes -= slab->slotBytes;
    if (!slab->listed)
        recordPoolLink(sizeClass.withRoom, slab);
    // An empty slab goes back to the system unless it is the only one of
    // its size with room.
    if (slab->live == 0)
        recordPoolReleaseIfEmpty(*heap, sizeClass, slab);
#endif
}

VLRecordPoolStatistics VLRecordPoolCurrentStatistics()
{
    const RecordPoolHeap *heap = recordPoolThreadHeap;
    return heap ? heap->statistics : VLRecordPoolStatistics();
}
