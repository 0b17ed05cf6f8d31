// The heap made resident ahead of a large read: memory the main thread's
// heap grows by becomes resident without being touched, and only one scope,
// on the main thread, does anything.
#include "VLHeapReadiness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

// How many of the pages of [block, block + bytes) are resident.
size_t residentPages(void *block, size_t bytes)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block) & ~(page - 1);
    const size_t length = reinterpret_cast<std::uintptr_t>(block) + bytes - start;
    std::vector<unsigned char> flags((length + page - 1) / page);
    if (mincore(reinterpret_cast<void *>(start), length, flags.data()) != 0)
        return 0;
    size_t resident = 0;
    for (const unsigned char flag : flags)
        resident += flag & 1;
    return resident;
}

} // namespace

TEST(HeapReadinessTest, WhatTheHeapGrowsByBecomesResidentUntouched)
{
    const VLHeapReadinessScope scope;
    if (!scope.isActive())
        GTEST_SKIP() << "no heap readiness on this system or build";
    constexpr size_t bytes = size_t(24) << 20;
    void *block = std::malloc(bytes);
    ASSERT_NE(block, nullptr);
    const size_t pages = (bytes + size_t(sysconf(_SC_PAGESIZE)) - 1) / size_t(sysconf(_SC_PAGESIZE));
    // The helper looks every half millisecond; a loaded machine may keep it
    // waiting much longer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    size_t resident = residentPages(block, bytes);
    while (resident < pages && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        resident = residentPages(block, bytes);
    }
    EXPECT_GE(resident + 1, pages);
    std::free(block);
}

TEST(HeapReadinessTest, OnlyOneScopeOnTheMainThreadActs)
{
    const VLHeapReadinessScope outer;
    if (!outer.isActive())
        GTEST_SKIP() << "no heap readiness on this system or build";
    {
        const VLHeapReadinessScope inner;
        EXPECT_FALSE(inner.isActive());
    }
    bool activeElsewhere = true;
    std::thread([&activeElsewhere] { activeElsewhere = VLHeapReadinessScope().isActive(); }).join();
    EXPECT_FALSE(activeElsewhere);
}
