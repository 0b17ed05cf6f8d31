// The pool behind the model's records: records of many slabs never overlap,
// freed slots are taken again before new memory, and slabs go back to the
// system when their records are gone.
#include "VLRecordPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
    // One slab of the size is kept; the spares made while it grew are gone.
    EXPECT_LE(after.slabs, before.slabs + 1);
    EXPECT_EQ(after.spareSlabs, before.spareSlabs);
}

} // namespace
