#include "VLBinaryPlistValidator.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

constexpr quint64 trailerSize = 32;
constexpr quint64 headerSize = 8;

class ObjectTable
{
public:
    ObjectTable(const uchar *bytes, quint64 objectAreaEnd)
        : m_bytes(bytes)
        , m_end(objectAreaEnd)
    {
    }

    static quint64 readBigEndian(const uchar *p, int count)
    {
        quint64 value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | p[i];
        return value;
    }

    // Parses the object at `offset`, checks that it lies inside the object area
    // and collects the indexes it references. Returns an empty text on success.
    QString parse(quint64 offset, int refSize, quint64 objectCount, const std::vector<quint64> &offsets,
        std::vector<quint64> &children) const
    {
        children.clear();
        const uchar marker = m_bytes[offset];
        const int type = marker >> 4;
        const int info = marker & 0x0f;
        quint64 p = offset + 1;
        auto fits = [&](quint64 count) { return p <= m_end && count <= m_end - p; };

        quint64 length = info;
        const bool sized = type == 0x4 || type == 0x5 || type == 0x6 || type == 0xa || type == 0xd;
        if (sized && info == 0x0f) {
            if (!fits(1))
                return QStringLiteral("object length past the object area");
            const uchar lengthMarker = m_bytes[p++];
            if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0f) > 3)
                return QStringLiteral("bad object length");
            const int bytes = 1 << (lengthMarker & 0x0f);
            if (!fits(bytes))
                return QStringLiteral("object length past the object area");
            length = readBigEndian(m_bytes + p, bytes);
            p += bytes;
            if (length > m_end)
                return QStringLiteral("object length past the object area");
        }

        switch (type) {
        case 0x0:
            if (marker != 0x08 && marker != 0x09)
                return QStringLiteral("unsupported simple object");
            return QString();
        case 0x1:
            if (info > 4 || !fits(quint64(1) << info))
                return QStringLiteral("bad integer");
            return QString();
        case 0x2:
            if ((info != 2 && info != 3) || !fits(quint64(1) << info))
                return QStringLiteral("bad real");
            return QString();
        case 0x3:
            if (marker != 0x33 || !fits(8))
                return QStringLiteral("bad date");
            return QString();
        case 0x4:
        case 0x5:
            if (!fits(length))
                return QStringLiteral("data or string past the object area");
            return QString();
        case 0x6:
            if (!fits(length * 2))
                return QStringLiteral("string past the object area");
            return QString();
        case 0x8:
            // libplist reads UIDs of 1, 2 or 4 bytes only.
            if ((info != 0 && info != 1 && info != 3) || !fits(info + 1))
                return QStringLiteral("bad UID");
            return QString();
        case 0xa:
        case 0xd: {
            const quint64 slotCount = type == 0xd ? length * 2 : length;
            if (!fits(slotCount * refSize))
                return QStringLiteral("container past the object area");
            children.reserve(slotCount);
            for (quint64 i = 0; i < slotCount; ++i) {
                const quint64 ref = readBigEndian(m_bytes + p + i * refSize, refSize);
                if (ref >= objectCount)
                    return QStringLiteral("object reference out of range");
                if (type == 0xd && i < length) {
                    const int keyType = m_bytes[offsets[ref]] >> 4;
                    if (keyType != 0x5 && keyType != 0x6)
                        return QStringLiteral("dictionary key is not a string");
                }
                children.push_back(ref);
            }
            return QString();
        }
        default:
            return QStringLiteral("unsupported object type");
        }
    }

private:
    const uchar *m_bytes;
    quint64 m_end;
};

} // namespace

QString VLBinaryPlistValidator::check(const QByteArray &data, int maxDepth)
{
    const quint64 size = quint64(data.size());
    if (size < headerSize + 1 + trailerSize)
        return QStringLiteral("too short for a binary property list");
    if (data.size() > maxDataSize)
        return QStringLiteral("too large");
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (std::memcmp(bytes, "bplist00", headerSize) != 0)
        return QStringLiteral("not a binary property list");

    const uchar *trailer = bytes + size - trailerSize;
    const int offsetSize = trailer[6];
    const int refSize = trailer[7];
    const quint64 objectCount = ObjectTable::readBigEndian(trailer + 8, 8);
    const quint64 rootObject = ObjectTable::readBigEndian(trailer + 16, 8);
    const quint64 tableOffset = ObjectTable::readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8)
        return QStringLiteral("bad offset or reference size");
    if (objectCount == 0 || objectCount > size || rootObject >= objectCount)
        return QStringLiteral("bad object count or root");
    if (tableOffset <= headerSize || tableOffset > size - trailerSize
        || objectCount * offsetSize > size - trailerSize - tableOffset)
        return QStringLiteral("offset table out of range");

    std::vector<quint64> offsets(objectCount);
    for (quint64 i = 0; i < objectCount; ++i) {
        offsets[i] = ObjectTable::readBigEndian(bytes + tableOffset + i * offsetSize, offsetSize);
        if (offsets[i] < headerSize || offsets[i] >= tableOffset)
            return QStringLiteral("object offset out of range");
    }

    // Depth-first walk from the root. libplist expands every reference into its
    // own node, so the expanded size is counted with repetitions; a writer that
    // shares only scalars never exceeds one node per reference slot.
    const quint64 expansionLimit = 2 * size + 1024;
    enum State : quint8 { Unvisited, OnPath, Done };
    std::vector<quint8> state(objectCount, Unvisited);
    std::vector<quint64> expanded(objectCount, 0);
    // Height of a finished subtree, so that reaching it again from deeper down
    // still counts against the depth limit.
    std::vector<int> height(objectCount, 0);
    struct Frame {
        quint64 index;
        std::vector<quint64> children;
        std::size_t next = 0;
        quint64 total = 1;
        int childHeight = 0;
    };
    std::vector<Frame> path;
    const ObjectTable table(bytes, tableOffset);

    auto enter = [&](quint64 index) -> QString {
        if (int(path.size()) >= maxDepth)
            return QStringLiteral("nested too deeply");
        Frame frame { index, {}, 0, 1, 0 };
        const QString error = table.parse(offsets[index], refSize, objectCount, offsets, frame.children);
        if (!error.isEmpty())
            return error;
        state[index] = OnPath;
        path.push_back(std::move(frame));
        return QString();
    };

    QString error = enter(rootObject);
    if (!error.isEmpty())
        return error;
    while (!path.empty()) {
        Frame &frame = path.back();
        if (frame.next == frame.children.size()) {
            state[frame.index] = Done;
            expanded[frame.index] = frame.total;
            height[frame.index] = frame.childHeight + 1;
            const quint64 total = frame.total;
            const int subtreeHeight = height[frame.index];
            path.pop_back();
            if (!path.empty()) {
                path.back().total += total;
                path.back().childHeight = std::max(path.back().childHeight, subtreeHeight);
            }
            if (!path.empty() && path.back().total > expansionLimit)
                return QStringLiteral("expands beyond its size");
            continue;
        }
        const quint64 child = frame.children[frame.next++];
        if (state[child] == OnPath)
            return QStringLiteral("reference cycle");
        if (state[child] == Done) {
            if (int(path.size()) + height[child] > maxDepth)
                return QStringLiteral("nested too deeply");
            frame.childHeight = std::max(frame.childHeight, height[child]);
            frame.total += expanded[child];
            if (frame.total > expansionLimit)
                return QStringLiteral("expands beyond its size");
            continue;
        }
        error = enter(child);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}
