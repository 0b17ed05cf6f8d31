// Storage for the model's many small records (tasks, assignments, their
// distributions, links). A large plan holds hundreds of thousands of them,
// and taking each from the general heap costs a header per record, spreads
// the records of one kind among everything else the heap holds (a walk over
// the tasks then crosses far more cache lines), and, far more, the first
// touch of every fresh 4 KB page: on a virtual machine a page fault costs as
// much as building the record.
//
// The pool hands out records of one size from slabs of 2 MB that are aligned
// to their size and offered to the kernel as huge pages, so that a slab
// costs one fault instead of 512. Each thread takes records from slabs of
// its own, with no lock and no thread of the pool's. A record freed on the
// thread whose slab it lies in goes back onto the slab's free list and is
// taken again by the next record of that size; one freed on another thread
// joins the slab's list of records freed elsewhere (lock-free), which the
// slab's thread takes back when it runs out of room. A slab whose records
// are all freed is given back to the system (except the last one with room
// of each size, kept for the next records). The slabs of a thread that ends
// are taken over by the next thread that needs a slab of their size.
//
// Records larger than VLRecordPoolMaximumBytes come from the general heap.
// VLMakePooled<T>(...) is std::make_shared<T>(...) with the object and its
// reference counts in the pool.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

inline constexpr std::size_t VLRecordPoolMaximumBytes = 4096;

// A slot of at least bytes (bytes <= VLRecordPoolMaximumBytes), aligned to
// 16; throws std::bad_alloc when no memory can be had.
void *VLRecordPoolAllocate(std::size_t bytes);
// Gives back a slot of VLRecordPoolAllocate with the same bytes, on any
// thread.
void VLRecordPoolDeallocate(void *pointer, std::size_t bytes) noexcept;

// What the calling thread's slabs hold, for tests and benchmarks.
struct VLRecordPoolStatistics {
    // Slots handed out on this thread and not given back to it (a record
    // freed on another thread counts until this thread takes its slot back).
    std::size_t liveRecords = 0;
    // Bytes of those slots.
    std::size_t liveBytes = 0;
    // Slabs holding records or kept for them (each VLRecordPoolSlabBytes).
    std::size_t slabs = 0;
};
VLRecordPoolStatistics VLRecordPoolCurrentStatistics();
inline constexpr std::size_t VLRecordPoolSlabBytes = std::size_t(2) << 20;

template<class T> struct VLPoolAllocator {
    using value_type = T;

    VLPoolAllocator() noexcept = default;
    template<class U> VLPoolAllocator(const VLPoolAllocator<U> &) noexcept { }

    T *allocate(std::size_t count)
    {
        static_assert(alignof(T) <= 16, "pooled records are aligned to 16 bytes");
        if (count == 1 && sizeof(T) <= VLRecordPoolMaximumBytes)
            return static_cast<T *>(VLRecordPoolAllocate(sizeof(T)));
        return static_cast<T *>(::operator new(count * sizeof(T)));
    }
    void deallocate(T *pointer, std::size_t count) noexcept
    {
        if (count == 1 && sizeof(T) <= VLRecordPoolMaximumBytes)
            VLRecordPoolDeallocate(pointer, sizeof(T));
        else
            ::operator delete(pointer);
    }
    template<class U> bool operator==(const VLPoolAllocator<U> &) const noexcept { return true; }
};

template<class T, class... Arguments> std::shared_ptr<T> VLMakePooled(Arguments &&...arguments)
{
    return std::allocate_shared<T>(VLPoolAllocator<T>(), std::forward<Arguments>(arguments)...);
}
