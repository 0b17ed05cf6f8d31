// The pool behind the model's records: records of many slabs never overlap,
// freed slots are taken again before new memory, slabs go back to the
// system when their records are gone, and records made on one thread and
// freed on another (as the bars made side by side are) are taken back.
#include "VLRecordPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace
{

// About the size of a task: some 1,300 to a slab.
struct PooledTestRecord {
    PooledTestRecord(int *destroyed, unsigned char fill)
        : destroyed(destroyed)
    {
        std::memset(payload, fill, sizeof payload);
    }
    ~PooledTestRecord() { ++*destroyed; }
    bool holds(unsigned char fill) const
    {
        for (unsigned char byte : payload) {
            if (byte != fill)
                return false;
        }
        return true;
    }
    int *destroyed;
    unsigned char payload[1500];
};

TEST(RecordPoolTest, RecordsOfManySlabsStayApartReuseFreedSlotsAndGoBack)
{
    const VLRecordPoolStatistics before = VLRecordPoolCurrentStatistics();
    int destroyed = 0;
    const int count = 6000;
    std::vector<std::shared_ptr<PooledTestRecord>> records;
    for (int i = 0; i < count; ++i)
        records.push_back(VLMakePooled<PooledTestRecord>(&destroyed, static_cast<unsigned char>(i)));
    const VLRecordPoolStatistics filled = VLRecordPoolCurrentStatistics();
    EXPECT_EQ(filled.liveRecords, before.liveRecords + count);
    EXPECT_GE(filled.slabs, before.slabs + 4);

    // Every other record freed and made anew with other bytes: the slots
    // freed are taken again, and no record's bytes reach another.
    for (int i = 0; i < count; i += 2)
        records[size_t(i)].reset();
    EXPECT_EQ(destroyed, count / 2);
    for (int i = 0; i < count; i += 2)
        records[size_t(i)] = VLMakePooled<PooledTestRecord>(&destroyed, static_cast<unsigned char>(i + 1));
    EXPECT_EQ(VLRecordPoolCurrentStatistics().slabs, filled.slabs);
    for (int i = 0; i < count; ++i) {
        const PooledTestRecord &record = *records[size_t(i)];
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&record) % 16, 0u);
        const unsigned char fill = static_cast<unsigned char>(i % 2 == 0 ? i + 1 : i);
        ASSERT_TRUE(record.holds(fill)) << "record " << i;
    }

    records.clear();
    EXPECT_EQ(destroyed, count + count / 2);
    const VLRecordPoolStatistics after = VLRecordPoolCurrentStatistics();
    EXPECT_EQ(after.liveRecords, before.liveRecords);
    EXPECT_EQ(after.liveBytes, before.liveBytes);
    // One slab of the size is kept.
    EXPECT_LE(after.slabs, before.slabs + 1);
}

std::uintptr_t slabOf(const void *record)
{
    return reinterpret_cast<std::uintptr_t>(record) & ~std::uintptr_t(VLRecordPoolSlabBytes - 1);
}

// Records made on a thread that ends, then freed here: the slabs they lay
// in are taken over by the next records of their size made here, and the
// records made here and freed on another thread come back to this one.
TEST(RecordPoolTest, RecordsOutliveTheirThreadAndComeBackWhereverFreed)
{
    int destroyed = 0;
    const int count = 4000;
    std::vector<std::shared_ptr<PooledTestRecord>> records;
    std::thread([&] {
        for (int i = 0; i < count; ++i)
            records.push_back(VLMakePooled<PooledTestRecord>(&destroyed, static_cast<unsigned char>(i)));
    }).join();
    std::set<std::uintptr_t> slabsOfTheThread;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(records[size_t(i)]->holds(static_cast<unsigned char>(i))) << "record " << i;
        slabsOfTheThread.insert(slabOf(records[size_t(i)].get()));
    }
    ASSERT_GE(slabsOfTheThread.size(), 3u);
    const VLRecordPoolStatistics before = VLRecordPoolCurrentStatistics();
    records.clear();
    EXPECT_EQ(destroyed, count);

    // More records than the slab this thread may keep holds.
    for (int i = 0; i < count; ++i)
        records.push_back(VLMakePooled<PooledTestRecord>(&destroyed, static_cast<unsigned char>(i + 7)));
    int inTakenOverSlabs = 0;
    for (const auto &record : records)
        inTakenOverSlabs += slabsOfTheThread.count(slabOf(record.get())) ? 1 : 0;
    EXPECT_GE(inTakenOverSlabs, count - 2 * 1400);
    EXPECT_LE(VLRecordPoolCurrentStatistics().slabs, before.slabs + slabsOfTheThread.size() + 1);

    // Freed on another thread, they are this thread's to take again.
    std::thread([&records] { records.clear(); }).join();
    EXPECT_EQ(destroyed, 2 * count);
    for (int i = 0; i < count; ++i)
        records.push_back(VLMakePooled<PooledTestRecord>(&destroyed, static_cast<unsigned char>(i + 3)));
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(records[size_t(i)]->holds(static_cast<unsigned char>(i + 3))) << "record " << i;
    EXPECT_LE(VLRecordPoolCurrentStatistics().slabs, before.slabs + slabsOfTheThread.size() + 1);
    records.clear();
    EXPECT_EQ(VLRecordPoolCurrentStatistics().liveRecords, before.liveRecords);
}

} // namespace
