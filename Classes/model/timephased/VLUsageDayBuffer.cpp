// Sparse storage of the day records of a per-day usage buffer.
#include "VLUsageDayBuffer.h"

#include "VLException.h"
#include "VLLocalizedString.h"

void VLUsageDayBuffer::reset(qint64 count)
{
    m_count = count > 0 ? count : 0;
    m_blocks.clear();
    m_days.clear();
    // Memory kept from a far longer span goes back. An emptied buffer keeps
    // its memory: a rebuild empties the buffer before it sizes it anew.
    constexpr qint64 keptWithoutQuestion = 4 * BlockDays;
    if (m_count > 0 && qint64(m_days.capacity()) > std::max(keptWithoutQuestion, 2 * m_count)) {
        m_days.shrink_to_fit();
        m_blocks.shrink_to_fit();
    }
    m_lastBlock = 0;
    m_cumulativeWorkIsStale = false;
}

size_t VLUsageDayBuffer::blockPosition(qint64 index, bool *found) const
{
    const qint64 first = index - index % BlockDays;
    // Records are mostly written and read in day order: the block used last
    // or the one after it is the usual answer.
    for (size_t candidate : { m_lastBlock, m_lastBlock + 1 }) {
        if (candidate < m_blocks.size() && m_blocks[candidate].first == first) {
            m_lastBlock = candidate;
            *found = true;
            return candidate;
        }
    }
    const auto it = std::lower_bound(m_blocks.cbegin(), m_blocks.cend(), first,
        [](const Block &block, qint64 value) { return block.first < value; });
    const size_t position = size_t(it - m_blocks.cbegin());
    *found = it != m_blocks.cend() && it->first == first;
    if (*found)
        m_lastBlock = position;
    return position;
}

VLUsageDetailValue &VLUsageDayBuffer::day(qint64 index)
{
    bool found = false;
    size_t position = blockPosition(index, &found);
    if (!found) {
        try {
            Block block;
            block.first = index - index % BlockDays;
            block.offset = qint64(m_days.size());
            const size_t needed = size_t(block.offset + blockLength(block.first));
            // Grown by half at least, never beyond what the span can need.
            if (needed > m_days.capacity())
                m_days.reserve(std::min(size_t(m_count), std::max(needed, m_days.capacity() * 3 / 2)));
            m_days.resize(needed);
            m_blocks.insert(m_blocks.begin() + qsizetype(position), block);
        } catch (const std::bad_alloc &) {
            // No half-filled buffer is left behind.
            reset(0);
            throw VLException(QStringLiteral("VLCannotAllocateMemoryException"),
                VLLocalizedString(QStringLiteral("VLErrorStrings"), QStringLiteral("VLMemoryAllocationError")));
        }
        m_lastBlock = position;
    }
    m_cumulativeWorkIsStale = true;
    return m_days[size_t(m_blocks[position].offset + index - m_blocks[position].first)];
}

const VLUsageDetailValue *VLUsageDayBuffer::storedDay(qint64 index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    bool found = false;
    const size_t position = blockPosition(index, &found);
    if (!found)
        return nullptr;
    const Block &block = m_blocks[position];
    return &m_days[size_t(block.offset + index - block.first)];
}

void VLUsageDayBuffer::updateCumulativeWork() const
{
    if (!m_cumulativeWorkIsStale)
        return;
    m_cumulativeWorkIsStale = false;
    // Days never written add nothing: the same sums as a walk over every day.
    double cumulative = 0.0;
    for (const Block &block : m_blocks) {
        block.cumulativeBefore = cumulative;
        const qint64 length = blockLength(block.first);
        for (qint64 i = 0; i < length; ++i)
            cumulative += m_days[size_t(block.offset + i)].work;
    }
}

VLUsageDetailValue VLUsageDayBuffer::value(qint64 index) const
{
    if (index < 0 || index >= m_count || m_blocks.empty())
        return VLUsageDetailValue();
    updateCumulativeWork();
    bool found = false;
    const size_t position = blockPosition(index, &found);
    if (found) {
        const Block &block = m_blocks[position];
        VLUsageDetailValue result = m_days[size_t(block.offset + index - block.first)];
        double cumulative = block.cumulativeBefore;
        for (qint64 i = 0; i <= index - block.first; ++i)
            cumulative += m_days[size_t(block.offset + i)].work;
        result.cumulativeWork = cumulative;
        result.hasValue = false;
        return result;
    }
    // A day never written carries the total of the days before it.
    VLUsageDetailValue result;
    if (position < m_blocks.size())
        result.cumulativeWork = m_blocks[position].cumulativeBefore;
    else {
        const Block &last = m_blocks.back();
        double cumulative = last.cumulativeBefore;
        const qint64 length = blockLength(last.first);
        for (qint64 i = 0; i < length; ++i)
            cumulative += m_days[size_t(last.offset + i)].work;
        result.cumulativeWork = cumulative;
    }
    return result;
}

qint64 VLUsageDayBuffer::storedDayCount() const
{
    qint64 count = 0;
    for (const Block &block : m_blocks)
        count += blockLength(block.first);
    return count;
}

std::vector<VLUsageDetailValue> VLUsageDayBuffer::values() const
{
    std::vector<VLUsageDetailValue> result;
    result.reserve(size_t(m_count));
    for (qint64 i = 0; i < m_count; ++i)
        result.push_back(value(i));
    return result;
}
