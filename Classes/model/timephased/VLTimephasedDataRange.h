// The intervals that a date range touches, as the range questions of the
// timephased data walk them: in list order, passing over those that end
// before the range and stopping at the first that starts after it.
//
// A range of its own rather than std::views::filter and take_while: clang 14
// (the fuzzing builds' compiler) cannot compile those views of the standard
// library of GCC 12.
#pragma once

#include "VLTimePhasedDataItem.h"

class VLItemsTouching
{
public:
    struct End {
    };
    class Iterator
    {
    public:
        Iterator(const VLTimePhasedDataItem *at, const VLTimePhasedDataItem *end, VLDateTime from, VLDateTime to)
            : m_at(at)
            , m_end(end)
            , m_from(from)
            , m_to(to)
        {
            settle();
        }
        const VLTimePhasedDataItem &operator*() const { return *m_at; }
        Iterator &operator++()
        {
            ++m_at;
            settle();
            return *this;
        }
        bool operator!=(End) const { return m_at != m_end; }

    private:
        void settle()
        {
            while (m_at != m_end && m_at->finish < m_from)
                ++m_at;
            if (m_at != m_end && m_at->start > m_to)
                m_at = m_end;
        }
        const VLTimePhasedDataItem *m_at;
        const VLTimePhasedDataItem *m_end;
        VLDateTime m_from;
        VLDateTime m_to;
    };

    VLItemsTouching(const VLTimePhasedDataItemList &items, VLDateTime from, VLDateTime to)
        : m_items(items)
        , m_from(from)
        , m_to(to)
    {
    }
    Iterator begin() const
    {
        return Iterator(m_items.constData(), m_items.constData() + m_items.size(), m_from, m_to);
    }
    End end() const { return {}; }

private:
    const VLTimePhasedDataItemList &m_items;
    VLDateTime m_from;
    VLDateTime m_to;
};

inline VLItemsTouching itemsTouching(const VLTimePhasedDataItemList &items, VLDateTime from, VLDateTime to)
{
    return VLItemsTouching(items, from, to);
}
