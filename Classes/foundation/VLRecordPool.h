// Storage for the model's many small records (tasks, assignments, their
// distributions, links). A large plan holds hundreds of thousands of them,
// and taking each from the general heap costs a header per record and, far
// more, the first touch of every fresh 4 KB page: on a virtual machine a
// page fault costs as much as building the record.
//
// The pool hands out records of one size from slabs of 2 MB that are aligned
// to their size and offered to the kernel as huge pages, so that a slab
// costs one fault instead of 512. A freed record's slot goes back onto its
// slab's free list and is taken again by the next record of that size; a
// slab whose records are all freed is given back to the system (except the
// last one with room of each size, kept for the next records). The pool is
// safe to use from any thread.
//
// Once records of one size fill more than one slab, a thread of the pool's
// own maps and touches the next two slabs of that size before they are
// needed, so that a large plan being read does not wait for the kernel to
// find and clear its memory. These spares go when the size is down to one
// slab again.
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
// Gives back a slot of VLRecordPoolAllocate with the same bytes.
void VLRecordPoolDeallocate(void *pointer, std::size_t bytes) noexcept;

// What the pool holds, for tests and benchmarks.
struct VLRecordPoolStatistics {
    // Slots handed out and not given back, of every size.
    std::size_t liveRecords = 0;
    // Bytes of those slots.
    std::size_t liveBytes = 0;
    // Slabs holding records or kept for them (each VLRecordPoolSlabBytes).
    std::size_t slabs = 0;
    // Slabs made ready in advance for sizes that grow.
    std::size_t spareSlabs = 0;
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
