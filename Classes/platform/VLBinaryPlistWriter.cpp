#include "VLBinaryPlistWriter.h"

#include "VLBinaryPlistEncoding.h"

#include <QtCore/QString>

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{

using VLBinaryPlistEncoding::bytesFor;
using VLBinaryPlistEncoding::narrowestBytesFor;

void appendMarker(QByteArray &out, int type, quint64 length)
{
    uchar marker[10];
    const uchar *end = VLBinaryPlistEncoding::putMarker(marker, type, length);
    out.append(reinterpret_cast<const char *>(marker), end - marker);
}

void appendBigEndian(QByteArray &out, quint64 value, int count)
{
    uchar bytes[8];
    VLBinaryPlistEncoding::putBigEndian(bytes, value, count);
    out.append(reinterpret_cast<const char *>(bytes), count);
}

QByteArray encodedString(const char *utf8, qsizetype length)
{
    QByteArray out;
    out.reserve(length + 3);
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = uchar(utf8[i]) < 0x80;
    if (ascii) {
        appendMarker(out, 0x5, quint64(length));
        out.append(utf8, length);
        return out;
    }
    const QString text = QString::fromUtf8(utf8, length);
    appendMarker(out, 0x6, quint64(text.size()));
    for (QChar unit : text)
        appendBigEndian(out, unit.unicode(), 2);
    return out;
}

} // namespace

// Numbers the tree depth first and keeps, per object, where its encoding or
// its references lie; then writes them in that order.
class VLBinaryPlistFlattener
{
public:
    explicit VLBinaryPlistFlattener(const VLBinaryPlistWriter &tree)
        : m_tree(tree)
        , m_keyObjects(tree.m_keys.size(), unnumbered)
        , m_stringObjects(tree.m_strings.size(), unnumbered)
    {
    }

    quint32 add(VLBinaryPlistWriter::Kind kind, quint64 payload)
    {
        using Kind = VLBinaryPlistWriter::Kind;
        switch (kind) {
        case Kind::Dictionary:
        case Kind::Array: {
            const auto &container = m_tree.m_containers[payload];
            const quint32 index = quint32(m_objects.size());
            m_objects.push_back({ 0, 0, quint8(container.isDictionary ? 0xd : 0xa) });
            // The references gather on a stack shared by all levels (key,
            // value, key, value for dictionaries): the children have taken
            // theirs off again when they return.
            const std::size_t base = m_pending.size();
            for (const auto &entry : container.entries) {
                if (container.isDictionary)
                    m_pending.push_back(keyObject(entry.key));
                const quint32 value = add(entry.kind, entry.payload);
                m_pending.push_back(value);
            }
            m_objects[index].start = m_references.size();
            m_objects[index].count = quint32(container.entries.size());
            if (container.isDictionary) {
                for (std::size_t i = base; i < m_pending.size(); i += 2)
                    m_references.push_back(m_pending[i]);
                for (std::size_t i = base + 1; i < m_pending.size(); i += 2)
                    m_references.push_back(m_pending[i]);
            } else {
                m_references.insert(m_references.end(), m_pending.begin() + qsizetype(base), m_pending.end());
            }
            m_pending.resize(base);
            return index;
        }
        case Kind::String: {
            // Each text of the pool is an object of its own: the archiver
            // pools a text once however often it is referred to, so looking
            // texts up by their bytes (millions of names and GUIDs, each
            // different) would find nothing but cost a look-up in a table
            // as large as the archive.
            quint32 &cached = m_stringObjects[payload];
            if (cached == unnumbered) {
                const QByteArray &text = m_tree.m_strings[payload];
                const QByteArray encoded = encodedString(text.constData(), text.size());
                cached = quint32(m_objects.size());
                m_objects.push_back({ m_scalars.size(), 0, 0 });
                m_scalars.emplace_back(encoded.constData(), size_t(encoded.size()));
            }
            return cached;
        }
        case Kind::Data: {
            const QByteArray &bytes = m_tree.m_data[payload];
            QByteArray encoded;
            appendMarker(encoded, 0x4, quint64(bytes.size()));
            encoded.append(bytes);
            return scalar(std::string_view(encoded.constData(), size_t(encoded.size())));
        }
        default: {
            // Numbers of one kind and value encode alike: found by their
            // value, without encoding them again at every reference.
            auto &known = m_numberObjects[std::size_t(kind)];
            if (const auto it = known.find(payload); it != known.end())
                return it->second;
            char buffer[16];
            const int length = encodeNumber(kind, payload, buffer);
            const auto index = quint32(m_objects.size());
            m_objects.push_back({ m_scalars.size(), 0, 0 });
            m_scalars.emplace_back(buffer, size_t(length));
            known.emplace(payload, index);
            return index;
        }
        }
    }

    QByteArray write(quint32 root) const
    {
        const int refSize = narrowestBytesFor(m_objects.size() - 1);
        // Sized once and filled through a pointer: a large archive is
        // neither copied while it grows nor appended to byte by byte.
        quint64 objectBytes = 8;
        for (const auto &object : m_objects) {
            if (!object.type) {
                objectBytes += m_scalars[object.start].size();
                continue;
            }
            objectBytes += 1 + (object.count < 15 ? 0 : 1 + bytesFor(object.count));
            objectBytes += (object.type == 0xd ? 2 * quint64(object.count) : object.count) * quint64(refSize);
        }
        const int offsetSize = narrowestBytesFor(objectBytes);
        const quint64 total = objectBytes + m_objects.size() * quint64(offsetSize) + 32;
        QByteArray out(qsizetype(total), Qt::Uninitialized);
        auto *begin = reinterpret_cast<uchar *>(out.data());
        uchar *p = begin;
        const auto put = [&p](quint64 value, int count) {
            for (int i = count - 1; i >= 0; --i)
                *p++ = uchar((value >> (8 * i)) & 0xff);
        };
        std::memcpy(p, "bplist00", 8);
        p += 8;
        uchar *offsets = begin + objectBytes;
        for (const auto &object : m_objects) {
            const quint64 offset = quint64(p - begin);
            for (int i = offsetSize - 1; i >= 0; --i)
                *offsets++ = uchar((offset >> (8 * i)) & 0xff);
            if (!object.type) {
                const std::string &encoded = m_scalars[object.start];
                std::memcpy(p, encoded.data(), encoded.size());
                p += encoded.size();
                continue;
            }
            if (object.count < 15) {
                *p++ = uchar((object.type << 4) | object.count);
            } else {
                const int size = bytesFor(object.count);
                *p++ = uchar((object.type << 4) | 0x0f);
                *p++ = uchar(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3));
                put(object.count, size);
            }
            const quint64 references = object.type == 0xd ? 2 * quint64(object.count) : object.count;
            const quint32 *reference = m_references.data() + object.start;
            switch (refSize) {
            case 1:
                for (quint64 i = 0; i < references; ++i)
                    *p++ = uchar(reference[i]);
                break;
            case 2:
                for (quint64 i = 0; i < references; ++i) {
                    *p++ = uchar(reference[i] >> 8);
                    *p++ = uchar(reference[i]);
                }
                break;
            default:
                for (quint64 i = 0; i < references; ++i)
                    put(reference[i], refSize);
                break;
            }
        }
        p = offsets;
        std::memset(p, 0, 6);
        p += 6;
        *p++ = uchar(offsetSize);
        *p++ = uchar(refSize);
        put(m_objects.size(), 8);
        put(root, 8);
        put(objectBytes, 8);
        return out;
    }

private:
    static constexpr quint32 unnumbered = 0xffffffffu;

    // A scalar's encoding (start indexes m_scalars) or a container's
    // references (start indexes m_references; keys then values).
    struct Object {
        quint64 start;
        quint32 count;
        quint8 type; // 0 for scalars, 0xa or 0xd
    };

    static int encodeNumber(VLBinaryPlistWriter::Kind kind, quint64 payload, char *buffer)
    {
        auto *out = reinterpret_cast<uchar *>(buffer);
        switch (kind) {
        case VLBinaryPlistWriter::Kind::Boolean:
            return int(VLBinaryPlistEncoding::putBoolean(out, payload != 0) - out);
        case VLBinaryPlistWriter::Kind::Integer:
            return int(VLBinaryPlistEncoding::putInteger(out, payload) - out);
        case VLBinaryPlistWriter::Kind::Real:
            return int(VLBinaryPlistEncoding::putReal(out, payload) - out);
        default: // Uid
            return int(VLBinaryPlistEncoding::putUid(out, payload) - out);
        }
    }

    quint32 keyObject(quint32 key)
    {
        quint32 &cached = m_keyObjects[key];
        if (cached == unnumbered) {
            const QByteArray &text = m_tree.m_keys[key];
            const QByteArray encoded = encodedString(text.constData(), text.size());
            cached = scalar(std::string_view(encoded.constData(), size_t(encoded.size())));
        }
        return cached;
    }

    // The object of an encoded scalar: the one written first with the same bytes.
    quint32 scalar(std::string_view encoded)
    {
        if (auto it = m_scalarObjects.find(encoded); it != m_scalarObjects.end())
            return it->second;
        const quint32 index = quint32(m_objects.size());
        m_objects.push_back({ m_scalars.size(), 0, 0 });
        m_scalars.emplace_back(encoded);
        m_scalarObjects.emplace(std::string_view(m_scalars.back()), index);
        return index;
    }

    const VLBinaryPlistWriter &m_tree;
    std::vector<Object> m_objects;
    std::vector<quint32> m_references;
    std::vector<quint32> m_pending;
    std::deque<std::string> m_scalars; // stable: the map's keys point into them
    std::unordered_map<std::string_view, quint32> m_scalarObjects;
    std::vector<quint32> m_keyObjects;
    std::vector<quint32> m_stringObjects;
    std::unordered_map<quint64, quint32> m_numberObjects[4]; // by kind: boolean, integer, real, UID
};

VLBinaryPlistWriter::Value VLBinaryPlistWriter::real(double number)
{
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return { bits, Kind::Real };
}

VLBinaryPlistWriter::Value VLBinaryPlistWriter::string(const QByteArray &utf8)
{
    m_strings.push_back(utf8);
    return { m_strings.size() - 1, Kind::String };
}

VLBinaryPlistWriter::Value VLBinaryPlistWriter::data(const QByteArray &bytes)
{
    m_data.push_back(bytes);
    return { m_data.size() - 1, Kind::Data };
}

VLBinaryPlistWriter::Container VLBinaryPlistWriter::newContainer(bool isDictionary)
{
    m_containers.push_back({ {}, isDictionary });
    return Container(m_containers.size() - 1);
}

quint32 VLBinaryPlistWriter::keyIndex(const QByteArray &key)
{
    if (auto it = m_keyLookup.constFind(key); it != m_keyLookup.cend())
        return *it;
    m_keys.push_back(key);
    const quint32 index = quint32(m_keys.size() - 1);
    m_keyLookup.insert(key, index);
    return index;
}

quint32 VLBinaryPlistWriter::set(Container dictionary, const QByteArray &key, Value value, bool *replaced)
{
    const quint32 keyId = keyIndex(key);
    auto &entries = m_containers[dictionary].entries;
    // The keys of a dictionary are the names its class writes: a short scan.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == keyId) {
            if (replaced)
                *replaced = true;
            entries[i].kind = value.kind;
            entries[i].payload = value.payload;
            return quint32(i);
        }
    }
    entries.push_back({ keyId, value.kind, value.payload });
    return quint32(entries.size() - 1);
}

void VLBinaryPlistWriter::reserve(Container container, quint32 entries)
{
    m_containers[container].entries.reserve(entries);
}

void VLBinaryPlistWriter::append(Container array, Value value)
{
    m_containers[array].entries.push_back({ 0, value.kind, value.payload });
}

void VLBinaryPlistWriter::replaceAt(Container container, quint32 position, Value value)
{
    Entry &entry = m_containers[container].entries[position];
    entry.kind = value.kind;
    entry.payload = value.payload;
}

quint64 VLBinaryPlistWriter::heldBytes() const
{
    quint64 bytes = m_containers.size() * sizeof(ContainerData);
    for (const auto &container : m_containers)
        bytes += container.entries.capacity() * sizeof(Entry);
    for (const auto *pool : { &m_keys, &m_strings, &m_data }) {
        bytes += pool->capacity() * sizeof(QByteArray);
        for (const QByteArray &item : *pool)
            bytes += quint64(item.capacity());
    }
    return bytes;
}

QByteArray VLBinaryPlistWriter::write(Container root) const
{
    if (root >= m_containers.size())
        return QByteArray();
    VLBinaryPlistFlattener flattener(*this);
    const quint32 rootObject
        = flattener.add(m_containers[root].isDictionary ? Kind::Dictionary : Kind::Array, root);
    return flattener.write(rootObject);
}
