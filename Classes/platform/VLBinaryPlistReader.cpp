#include "VLBinaryPlistReader.h"

#include "VLArchiveException.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace
{

constexpr quint64 plistTrailerSize = 32;
constexpr quint64 plistHeaderSize = 8;

} // namespace

void VLBinaryPlistReader::raise(const QString &reason)
{
    VLArchiveException::raiseBadFileFormat(reason);
}

quint64 VLBinaryPlistReader::readBigEndian(const uchar *p, int count)
{
    // Offsets and references are read millions of times per archive: the
    // widths the writers use are one load each.
    switch (count) {
    case 1:
        return p[0];
    case 2:
        return qFromBigEndian<quint16>(p);
    case 3:
        return quint64(p[0]) << 16 | quint64(p[1]) << 8 | p[2];
    case 4:
        return qFromBigEndian<quint32>(p);
    case 8:
        return qFromBigEndian<quint64>(p);
    default:
        break;
    }
    quint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return value;
}

VLBinaryPlistReader::VLBinaryPlistReader(const QByteArray &data)
    : m_bytes(reinterpret_cast<const uchar *>(data.constData()))
    , m_size(quint64(data.size()))
{
    if (m_size < plistHeaderSize + 1 + plistTrailerSize)
        raise(QStringLiteral("not a keyed archive: too short for a binary property list"));
    if (data.size() > maxDataSize)
        raise(QStringLiteral("not a keyed archive: too large"));
    if (std::memcmp(m_bytes, "bplist00", plistHeaderSize) != 0)
        raise(QStringLiteral("not a keyed archive: not a binary property list"));
    const uchar *trailer = m_bytes + m_size - plistTrailerSize;
    m_offsetSize = trailer[6];
    m_refSize = trailer[7];
    m_objectCount = readBigEndian(trailer + 8, 8);
    m_root = readBigEndian(trailer + 16, 8);
    m_tableOffset = readBigEndian(trailer + 24, 8);
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
        raise(QStringLiteral("not a keyed archive: bad offset or reference size"));
    if (m_objectCount == 0 || m_objectCount > m_size || m_root >= m_objectCount)
        raise(QStringLiteral("not a keyed archive: bad object count or root"));
    if (m_tableOffset <= plistHeaderSize || m_tableOffset > m_size - plistTrailerSize
        || m_objectCount * quint64(m_offsetSize) > m_size - plistTrailerSize - m_tableOffset)
        raise(QStringLiteral("not a keyed archive: offset table out of range"));
}

quint64 VLBinaryPlistReader::offsetOf(quint64 index) const
{
    if (index >= m_objectCount)
        raise(QStringLiteral("object reference out of range"));
    const quint64 offset = readBigEndian(m_bytes + m_tableOffset + index * quint64(m_offsetSize), m_offsetSize);
    if (offset < plistHeaderSize || offset >= m_tableOffset)
        raise(QStringLiteral("object offset out of range"));
    return offset;
}

VLBinaryPlistReader::Object VLBinaryPlistReader::object(quint64 index) const
{
    const quint64 offset = offsetOf(index);
    const quint64 end = m_tableOffset;
    const uchar marker = m_bytes[offset];
    const int kind = marker >> 4;
    const int info = marker & 0x0f;
    quint64 p = offset + 1;
    auto fits = [&](quint64 count) { return p <= end && count <= end - p; };

    Object result;
    result.index = index;
    result.info = quint8(info);
    quint64 length = quint64(info);
    const bool sized = kind == 0x4 || kind == 0x5 || kind == 0x6 || kind == 0xa || kind == 0xd;
    if (sized && info == 0x0f) {
        if (!fits(1))
            raise(QStringLiteral("object length past the object area"));
        const uchar lengthMarker = m_bytes[p++];
        if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0f) > 3)
            raise(QStringLiteral("bad object length"));
        const int bytes = 1 << (lengthMarker & 0x0f);
        if (!fits(quint64(bytes)))
            raise(QStringLiteral("object length past the object area"));
        length = readBigEndian(m_bytes + p, bytes);
        p += quint64(bytes);
        if (length > end)
            raise(QStringLiteral("object length past the object area"));
    }
    result.start = p;
    result.count = length;

    switch (kind) {
    case 0x0:
        if (marker != 0x08 && marker != 0x09)
            raise(QStringLiteral("unsupported simple object"));
        result.type = Type::Boolean;
        return result;
    case 0x1:
        if (info > 4 || !fits(quint64(1) << info))
            raise(QStringLiteral("bad integer"));
        result.type = Type::Integer;
        return result;
    case 0x2:
        if ((info != 2 && info != 3) || !fits(quint64(1) << info))
            raise(QStringLiteral("bad real"));
        result.type = Type::Real;
        return result;
    case 0x3:
        if (marker != 0x33 || !fits(8))
            raise(QStringLiteral("bad date"));
        result.type = Type::Date;
        return result;
    case 0x4:
    case 0x5:
        if (!fits(length))
            raise(QStringLiteral("data or string past the object area"));
        result.type = kind == 0x4 ? Type::Data : Type::AsciiString;
        return result;
    case 0x6:
        if (!fits(length * 2))
            raise(QStringLiteral("string past the object area"));
        result.type = Type::Utf16String;
        return result;
    case 0x8:
        if (!fits(quint64(info) + 1) || info > 7)
            raise(QStringLiteral("bad UID"));
        result.type = Type::Uid;
        return result;
    case 0xa:
    case 0xd: {
        const quint64 slotCount = kind == 0xd ? length * 2 : length;
        if (!fits(slotCount * quint64(m_refSize)))
            raise(QStringLiteral("container past the object area"));
        result.type = kind == 0xd ? Type::Dictionary : Type::Array;
        return result;
    }
    default:
        raise(QStringLiteral("unsupported object type"));
    }
}

quint64 VLBinaryPlistReader::reference(const Object &container, quint64 slot) const
{
    const quint64 slotCount = container.type == Type::Dictionary ? container.count * 2 : container.count;
    if (!container.isContainer() || slot >= slotCount)
        raise(QStringLiteral("element outside its container"));
    const quint64 ref = readBigEndian(m_bytes + container.start + slot * quint64(m_refSize), m_refSize);
    if (ref >= m_objectCount)
        raise(QStringLiteral("object reference out of range"));
    return ref;
}

void VLBinaryPlistReader::require(const Object &object, Type type, const char *what) const
{
    if (object.type != type)
        raise(QStringLiteral("object %1 is no %2").arg(object.index).arg(QLatin1String(what)));
}

bool VLBinaryPlistReader::boolean(const Object &object) const
{
    require(object, Type::Boolean, "boolean");
    return object.info == 0x09;
}

qint64 VLBinaryPlistReader::integer(const Object &object) const
{
    require(object, Type::Integer, "integer");
    const int bytes = 1 << object.info;
    // Sixteen-byte integers hold unsigned 64-bit values in their low half.
    if (bytes == 16)
        return qint64(readBigEndian(m_bytes + object.start + 8, 8));
    return qint64(readBigEndian(m_bytes + object.start, bytes));
}

double VLBinaryPlistReader::real(const Object &object) const
{
    require(object, Type::Real, "real");
    if (object.info == 2)
        return double(qFromBigEndian<float>(m_bytes + object.start));
    return qFromBigEndian<double>(m_bytes + object.start);
}

double VLBinaryPlistReader::date(const Object &object) const
{
    require(object, Type::Date, "date");
    return qFromBigEndian<double>(m_bytes + object.start);
}

quint64 VLBinaryPlistReader::uid(const Object &object) const
{
    require(object, Type::Uid, "reference");
    return readBigEndian(m_bytes + object.start, object.info + 1);
}

QByteArray VLBinaryPlistReader::data(const Object &object) const
{
    require(object, Type::Data, "data");
    return QByteArray(reinterpret_cast<const char *>(m_bytes + object.start), qsizetype(object.count));
}

QString VLBinaryPlistReader::string(const Object &object) const
{
    if (object.type == Type::AsciiString)
        return QString::fromUtf8(reinterpret_cast<const char *>(m_bytes + object.start), qsizetype(object.count));
    require(object, Type::Utf16String, "text");
    QString text(qsizetype(object.count), Qt::Uninitialized);
    qFromBigEndian<char16_t>(m_bytes + object.start, qsizetype(object.count), text.data());
    return text;
}

QByteArray VLBinaryPlistReader::utf8(const Object &object) const
{
    if (object.type == Type::AsciiString)
        return QByteArray(reinterpret_cast<const char *>(m_bytes + object.start), qsizetype(object.count));
    return string(object).toUtf8();
}

QByteArrayView VLBinaryPlistReader::asciiBytes(const Object &object) const
{
    if (object.type != Type::AsciiString)
        return {};
    return QByteArrayView(reinterpret_cast<const char *>(m_bytes + object.start), qsizetype(object.count));
}
