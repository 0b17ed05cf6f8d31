#include "VLPointerArray.h"

#include <cstdlib>
#include <utility>

namespace
{

[[noreturn]] void outOfRange(const char *operation, quint64 index)
{
    throw VLException(
        NSRangeException, QStringLiteral("in %1, index %2 is out of range").arg(QLatin1String(operation)).arg(index));
}

} // namespace

VLPointerArrayStorage::VLPointerArrayStorage(quint64 capacity)
    : m_capacity(capacity ? capacity : 1)
    , m_growFactor(m_capacity <= 1 ? 1 : qint64(m_capacity / 2))
{
    m_listRoot = static_cast<void **>(std::calloc(m_capacity, sizeof(void *)));
    if (!m_listRoot)
        throw VLException(NSMallocException, QStringLiteral("Unable to grow"));
}

VLPointerArrayStorage::~VLPointerArrayStorage()
{
    std::free(m_listRoot);
}

VLPointerArrayStorage::VLPointerArrayStorage(VLPointerArrayStorage &&other) noexcept
    : m_capacity(std::exchange(other.m_capacity, 0))
    , m_count(std::exchange(other.m_count, 0))
    , m_listRoot(std::exchange(other.m_listRoot, nullptr))
    , m_growFactor(std::exchange(other.m_growFactor, 0))
{
}

VLPointerArrayStorage &VLPointerArrayStorage::operator=(VLPointerArrayStorage &&other) noexcept
{
    if (this != &other) {
        std::free(m_listRoot);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_count = std::exchange(other.m_count, 0);
        m_listRoot = std::exchange(other.m_listRoot, nullptr);
        m_growFactor = std::exchange(other.m_growFactor, 0);
    }
    return *this;
}

void *VLPointerArrayStorage::slot(quint64 index) const
{
    if (index >= m_count)
        throw VLException(NSRangeException, QStringLiteral("Index out of bounds"));
    return m_listRoot[index];
}

void VLPointerArrayStorage::growIfFull()
{
    if (m_count < m_capacity)
        return;
    // A moved-from array has no slots and no step; it starts again at one.
    const quint64 step = m_growFactor > 0 ? quint64(m_growFactor) : 1;
    const quint64 capacity = m_capacity + step;
    auto *grown = static_cast<void **>(std::realloc(m_listRoot, capacity * sizeof(void *)));
    if (!grown)
        throw VLException(NSMallocException, QStringLiteral("Unable to grow"));
    for (quint64 i = m_capacity; i < capacity; ++i)
        grown[i] = nullptr;
    m_listRoot = grown;
    m_capacity = capacity;
    m_growFactor = qint64(capacity / 2);
}

void VLPointerArrayStorage::addSlot(void *object)
{
    growIfFull();
    m_listRoot[m_count++] = object;
}

void VLPointerArrayStorage::insertSlot(void *object, quint64 index)
{
    if (index > m_count)
        outOfRange("insertObject:atIndex:", index);
    growIfFull();
    for (quint64 i = m_count; i > index; --i)
        m_listRoot[i] = m_listRoot[i - 1];
    m_listRoot[index] = object;
    ++m_count;
}

void VLPointerArrayStorage::replaceSlot(quint64 index, void *object)
{
    if (index >= m_count)
        outOfRange("replaceObjectAtIndex:withObject:", index);
    m_listRoot[index] = object;
}

void VLPointerArrayStorage::removeLastSlot()
{
    if (m_count == 0)
        throw VLException(NSRangeException, QStringLiteral("Trying to remove from an empty array."));
    m_listRoot[--m_count] = nullptr;
}

void VLPointerArrayStorage::removeAllSlots()
{
    while (m_count > 0)
        removeLastSlot();
}

void VLPointerArrayStorage::removeSlot(quint64 index)
{
    if (index >= m_count)
        outOfRange("removeObjectAtIndex:", index);
    for (quint64 i = index + 1; i < m_count; ++i)
        m_listRoot[i - 1] = m_listRoot[i];
    m_listRoot[--m_count] = nullptr;
}

void VLPointerArrayStorage::exchangeSlots(quint64 first, quint64 second)
{
    for (quint64 index : { first, second }) {
        if (index >= m_count)
            outOfRange("exchangeObjectAtIndex:withObjectAtIndex::", index);
    }
    if (first != second)
        std::swap(m_listRoot[first], m_listRoot[second]);
}

// Shell sort over Knuth's gaps (..., 40, 13, 4, 1). The scheduling order
// depends on how equal elements end up, so this exact sequence of gapped
// insertion passes is kept rather than a library sort.
void VLPointerArrayStorage::sortSlots(UntypedCompare compare, void *context)
{
    const quint64 n = m_count;
    if (n == 0)
        return;
    quint64 h = 1;
    while (h <= n)
        h = 3 * h + 1;
    for (;;) {
        const quint64 gap = h / 3;
        if (gap < n) {
            for (quint64 i = gap; i < n; ++i) {
                for (quint64 j = i; j >= gap && compare(m_listRoot[j], m_listRoot[j - gap], context) < 0; j -= gap)
                    std::swap(m_listRoot[j], m_listRoot[j - gap]);
            }
        }
        if (h <= 8)
            break;
        h = gap;
    }
}
