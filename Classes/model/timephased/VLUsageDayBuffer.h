// The day records of one distribution's per-day usage buffer.
//
// A buffer covers a number of consecutive calendar days, all of them zero
// records until written. Only the days that are written take memory: days are
// grouped in blocks of BlockDays, and a block is allocated when one of its days
// is first written. A summary task or a resource spanning years while its
// children or assignments fill a few weeks of them thus holds those weeks only.
//
// The stored days of all blocks lie back to back in one array, which a
// buffer keeps when it is reset: a rebuild of the same entry reuses it
// instead of going back to the allocator for every block.
//
// The running total of work (cumulativeWork) is not kept per day: reading a
// day derives it from the work of that day and every day before it, so it
// can never fall behind the records that were added into the buffer.
#pragma once

#include "VLUsageDetailValue.h"

#include <algorithm>
#include <vector>

class VLUsageDayBuffer
{
public:
    static constexpr qint64 BlockDays = 32;

    VLUsageDayBuffer() = default;
    VLUsageDayBuffer(const VLUsageDayBuffer &) = delete;
    VLUsageDayBuffer &operator=(const VLUsageDayBuffer &) = delete;

    qint64 size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // count zero days (none for 0 or less). The memory is kept for the next
    // writes unless it is far more than count days can need; the destructor
    // frees it.
    void reset(qint64 count);
    void clear() { reset(0); }

    // Day index with its running total of work; a zero record with that
    // total for a day never written; a zero record outside the buffer.
    VLUsageDetailValue value(qint64 index) const;
    // The stored record of a day, its block allocated zeroed on first use.
    // Its cumulativeWork and hasValue are not kept. Raises
    // VLCannotAllocateMemoryException when the block cannot be had (the
    // buffer is then emptied). index must lie inside the buffer; the
    // reference holds until the next call of day().
    VLUsageDetailValue &day(qint64 index);
    // The stored record of a day, or none when it was never written.
    const VLUsageDetailValue *storedDay(qint64 index) const;

    // Calls visit(index, record) for every stored day in day order; days
    // never written are skipped (they are zero records).
    template <typename Visit> void forEachStoredDay(Visit &&visit) const
    {
        for (const Block &block : m_blocks) {
            const qint64 length = blockLength(block.first);
            for (qint64 i = 0; i < length; ++i)
                visit(block.first + i, m_days[size_t(block.offset + i)]);
        }
    }
    // Every day as value() answers it, in day order.
    std::vector<VLUsageDetailValue> values() const;
    // Number of days that hold memory.
    qint64 storedDayCount() const;

private:
    struct Block {
        qint64 first = 0;
        // Where its days begin in m_days.
        qint64 offset = 0;
        // Work of all days before this block; kept up to date lazily.
        mutable double cumulativeBefore = 0.0;
    };

    qint64 blockLength(qint64 first) const { return std::min(BlockDays, m_count - first); }
    // Position of the block holding index in m_blocks, or of the block
    // before which it would be inserted; found says whether it is there.
    size_t blockPosition(qint64 index, bool *found) const;
    void updateCumulativeWork() const;

    std::vector<Block> m_blocks;
    std::vector<VLUsageDetailValue> m_days;
    qint64 m_count = 0;
    mutable size_t m_lastBlock = 0;
    mutable bool m_cumulativeWorkIsStale = false;
};
