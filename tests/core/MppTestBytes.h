// Byte builders shared by the MPP tests: little-endian values, UTF-16 texts
// and property streams of the layout of MPP9 to MPP14.
#pragma once

#include "VLMppProps.h"
#include "VLOleFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <memory>
#include <vector>

struct MppTestPropsItem {
    qint32 typeId;
    QByteArray data;
};

// A property stream of the layout shared by MPP9 to MPP14: a 16-byte header
// whose count sits at offset 12, then per item a 12-byte head (size at 0,
// type id at 4) and the data, padded to an even length.
inline std::unique_ptr<VLMppProps> mppTestProps(const std::vector<MppTestPropsItem> &items)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(quint32(items.size()), bytes.data() + 12);
    for (const MppTestPropsItem &item : items) {
        QByteArray head(12, '\0');
        qToLittleEndian(quint32(item.data.size()), head.data());
        qToLittleEndian(quint32(item.typeId), head.data() + 4);
        bytes += head + item.data;
        if (item.data.size() % 2 != 0)
            bytes += '\0';
    }
    return std::make_unique<VLMppProps14>(VLOleStream::fromBytes(bytes));
}

inline QByteArray mppLE16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray mppLE32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray mppDouble(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray mppText(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text)
        bytes += mppLE16(c.unicode());
    return bytes + mppLE16(0);
}

// 2014-11-03 08:00 as the streams store it: tenths of minutes, then the day.
inline QByteArray mppMonday8am()
{
    return mppLE16(4800) + mppLE16(11265);
}
