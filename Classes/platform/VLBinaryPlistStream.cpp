#include "VLBinaryPlistStream.h"

#include "VLBinaryPlistEncoding.h"

#include <QtCore/QString>

#include <algorithm>
#include <cstring>

namespace
{

namespace BE = VLBinaryPlistEncoding;

enum NumberKind { BooleanNumber, IntegerNumber, RealNumber, UidNumber };

constexpr int arrayType = 0xa;
constexpr int dictionaryType = 0xd;

// An object's marker read back: its type and where its contents start.
struct StreamMarker {
    int type = 0;
    quint64 length = 0;
    int bytes = 1;
};

StreamMarker readStreamMarker(const uchar *object)
{
    StreamMarker marker;
    marker.type = object[0] >> 4;
    marker.length = object[0] & 0x0f;
    if (marker.length == 0x0f) {
        const int size = 1 << (object[1] & 0x03);
        marker.length = 0;
        for (int i = 0; i < size; ++i)
            marker.length = (marker.length << 8) | object[2 + i];
        marker.bytes = 2 + size;
    }
    return marker;
}

} // namespace

uchar *VLBinaryPlistStream::reserve(quint64 bytes)
{
    if (m_blocks.empty() || m_blocks.back().used + bytes > m_blocks.back().size) {
        // Blocks grow with the output, from 64 KB to 4 MB: a small archive
        // holds little more than itself. A large data object has a block of
        // its own.
        const quint64 blockSize = std::clamp<quint64>(m_written, quint64(64) << 10, quint64(4) << 20);
        const quint64 size = std::max(blockSize, bytes);
        m_blocks.push_back({ std::make_unique_for_overwrite<uchar[]>(size), size, 0 });
    }
    Block &block = m_blocks.back();
    return block.bytes.get() + block.used;
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::begin()
{
    m_offsets.push_back((quint64(m_blocks.size() - 1) << 32) | m_blocks.back().used);
    return Ref(m_offsets.size() - 1);
}

void VLBinaryPlistStream::end(const uchar *to)
{
    Block &block = m_blocks.back();
    const auto used = quint64(to - block.bytes.get());
    m_written += used - block.used;
    block.used = used;
}

uchar *VLBinaryPlistStream::objectStart(Ref object)
{
    const quint64 offset = m_offsets[object];
    return m_blocks[offset >> 32].bytes.get() + (offset & 0xffffffffu);
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::number(int kind, quint64 payload)
{
    // UIDs count the archive's objects and most integers are small: those
    // are found by their value in a table, the rest by hashing it.
    std::vector<Ref> *table = kind == UidNumber ? &m_uidRefs : kind == IntegerNumber ? &m_smallIntegerRefs : nullptr;
    const quint64 tableLimit = kind == UidNumber ? quint64(1) << 28 : 4096;
    Ref *slot = nullptr;
    if (table && payload < tableLimit) {
        if (payload >= table->size())
            table->resize(std::max<std::size_t>(std::size_t(payload) + 1, 2 * table->size()), unwrittenNumber);
        slot = &(*table)[std::size_t(payload)];
        if (*slot != unwrittenNumber)
            return *slot;
    }
    auto &known = m_numbers[kind];
    if (!slot) {
        if (const auto it = known.constFind(payload); it != known.cend())
            return *it;
    }
    uchar *out = reserve(9);
    const Ref ref = begin();
    switch (kind) {
    case BooleanNumber:
        out = BE::putBoolean(out, payload != 0);
        break;
    case IntegerNumber:
        out = BE::putInteger(out, payload);
        break;
    case RealNumber:
        out = BE::putReal(out, payload);
        break;
    default:
        out = BE::putUid(out, payload);
        break;
    }
    end(out);
    if (slot)
        *slot = ref;
    else
        known.insert(payload, ref);
    return ref;
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::boolean(bool value)
{
    return number(BooleanNumber, value ? 1 : 0);
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::integer(quint64 bits)
{
    return number(IntegerNumber, bits);
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::real(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return number(RealNumber, bits);
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::uid(quint64 value)
{
    return number(UidNumber, value);
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::text(const char *latin1, qsizetype length)
{
    uchar *out = reserve(BE::markerBytes(quint64(length)) + length);
    const Ref ref = begin();
    out = BE::putMarker(out, 0x5, quint64(length));
    std::memcpy(out, latin1, size_t(length));
    end(out + length);
    return ref;
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::text(QStringView utf16)
{
    const qsizetype length = utf16.size();
    uchar *out = reserve(BE::markerBytes(quint64(length)) + 2 * length);
    const Ref ref = begin();
    out = BE::putMarker(out, 0x6, quint64(length));
    for (const QChar unit : utf16) {
        *out++ = uchar(unit.unicode() >> 8);
        *out++ = uchar(unit.unicode());
    }
    end(out);
    return ref;
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::key(const QByteArray &utf8)
{
    if (const auto it = m_keys.constFind(utf8); it != m_keys.cend())
        return *it;
    const bool ascii = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) < 0x80; });
    const Ref ref = ascii ? text(utf8.constData(), utf8.size()) : text(QString::fromUtf8(utf8));
    m_keys.insert(utf8, ref);
    return ref;
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::string(QStringView value)
{
    const bool ascii = std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        const qsizetype length = value.size();
        uchar *out = reserve(BE::markerBytes(quint64(length)) + length);
        const Ref ref = begin();
        out = BE::putMarker(out, 0x5, quint64(length));
        for (const QChar c : value)
            *out++ = uchar(c.unicode());
        end(out);
        return ref;
    }
    // A lone surrogate is not text: it is written as the replacement
    // character, as a round trip through UTF-8 gives it.
    if (!value.isValidUtf16())
        return text(QString::fromUtf8(value.toUtf8()));
    return text(value);
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::data(const QByteArray &bytes)
{
    uchar *out = reserve(BE::markerBytes(quint64(bytes.size())) + bytes.size());
    const Ref ref = begin();
    out = BE::putMarker(out, 0x4, quint64(bytes.size()));
    if (!bytes.isEmpty())
        std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    end(out + bytes.size());
    return ref;
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::container(
    int type, const Ref *references, quint32 count, quint32 stride, quint64 referenceCount)
{
    uchar *out = reserve(BE::markerBytes(count) + qsizetype(referenceCount) * wideReference);
    const Ref ref = begin();
    out = BE::putMarker(out, type, count);
    for (quint64 i = 0; i < referenceCount; ++i) {
        std::memcpy(out, references + i * stride, wideReference);
        out += wideReference;
    }
    end(out);
    m_references += referenceCount;
    return ref;
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::array(const Ref *references, quint32 count, quint32 stride)
{
    return container(arrayType, references, count, stride, count);
}

VLBinaryPlistStream::Ref VLBinaryPlistStream::dictionary(const Ref *pairs, quint32 count)
{
    // Written as the format has it: the keys, then the values.
    uchar *out = reserve(BE::markerBytes(count) + qsizetype(2 * quint64(count)) * wideReference);
    const Ref ref = begin();
    out = BE::putMarker(out, dictionaryType, count);
    for (int half = 0; half < 2; ++half) {
        for (quint32 i = 0; i < count; ++i) {
            std::memcpy(out, pairs + 2 * quint64(i) + half, wideReference);
            out += wideReference;
        }
    }
    end(out);
    m_references += 2 * quint64(count);
    return ref;
}

void VLBinaryPlistStream::replaceValue(Ref dictionary, quint32 position, Ref value)
{
    uchar *object = objectStart(dictionary);
    const StreamMarker marker = readStreamMarker(object);
    Q_ASSERT(marker.type == dictionaryType && position < marker.length);
    std::memcpy(object + marker.bytes + (marker.length + position) * wideReference, &value, wideReference);
}

QByteArray VLBinaryPlistStream::finish(Ref root)
{
    const quint64 count = m_offsets.size();
    const int referenceSize = BE::narrowestBytesFor(count - 1);
    const quint64 objectBytes = 8 + m_written - m_references * quint64(wideReference - referenceSize);
    const int offsetSize = BE::narrowestBytesFor(objectBytes);
    QByteArray file(qsizetype(objectBytes + count * quint64(offsetSize) + 32), Qt::Uninitialized);
    auto *base = reinterpret_cast<uchar *>(file.data());
    std::memcpy(base, "bplist00", 8);
    uchar *to = base + 8;
    uchar *offsets = base + objectBytes;
    for (quint64 i = 0; i < count; ++i) {
        const quint64 blockIndex = m_offsets[i] >> 32;
        Block &block = m_blocks[blockIndex];
        const uchar *from = block.bytes.get() + (m_offsets[i] & 0xffffffffu);
        const bool lastInBlock = i + 1 == count || (m_offsets[i + 1] >> 32) != blockIndex;
        const uchar *next = lastInBlock ? block.bytes.get() + block.used : objectStart(Ref(i + 1));
        offsets = BE::putBigEndian(offsets, quint64(to - base), offsetSize);
        const StreamMarker marker = readStreamMarker(from);
        if (marker.type != arrayType && marker.type != dictionaryType) {
            std::memcpy(to, from, size_t(next - from));
            to += next - from;
        } else {
            std::memcpy(to, from, size_t(marker.bytes));
            to += marker.bytes;
            const uchar *reference = from + marker.bytes;
            for (; reference < next; reference += wideReference) {
                Ref value = 0;
                std::memcpy(&value, reference, wideReference);
                to = BE::putBigEndian(to, value, referenceSize);
            }
        }
        // Each block is given back once copied.
        if (lastInBlock)
            block = Block();
    }
    Q_ASSERT(quint64(to - base) == objectBytes);
    uchar *out = offsets;
    std::memset(out, 0, 6);
    out += 6;
    *out++ = uchar(offsetSize);
    *out++ = uchar(referenceSize);
    out = BE::putBigEndian(out, count, 8);
    out = BE::putBigEndian(out, root, 8);
    BE::putBigEndian(out, objectBytes, 8);
    *this = VLBinaryPlistStream();
    return file;
}

quint64 VLBinaryPlistStream::heldBytes() const
{
    quint64 bytes = m_offsets.capacity() * sizeof(quint64)
        + (m_uidRefs.capacity() + m_smallIntegerRefs.capacity()) * sizeof(Ref);
    for (const Block &block : m_blocks)
        bytes += block.size;
    for (const auto &numbers : m_numbers)
        bytes += quint64(numbers.capacity()) * (sizeof(quint64) + sizeof(Ref) + 8);
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
        bytes += quint64(it.key().capacity()) + 32;
    return bytes;
}
