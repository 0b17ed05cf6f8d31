// The input form of the MPP target: the streams of a compound file one after
// another, each as a path length (one byte), the path ("/   114/TBkndTask/
// FixedData", ...), a little-endian 32-bit length and the bytes. Mutations
// then change what the readers see inside the streams instead of breaking
// the container, which the target writes afresh from the list for each
// input. A length past the input's end takes what is left.
#pragma once

#include "MppTestCompoundFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QtEndian>

namespace VLFuzzMpp
{

inline QList<MppTestStream> decodeStreams(const QByteArray &input)
{
    QList<MppTestStream> streams;
    qsizetype at = 0;
    while (at < input.size()) {
        const qsizetype pathLength = quint8(input.at(at++));
        if (pathLength == 0 || input.size() - at < pathLength + 4)
            break;
        const QByteArray path = input.mid(at, pathLength);
        at += pathLength;
        const quint32 length = qFromLittleEndian<quint32>(input.constData() + at);
        at += 4;
        const qsizetype taken = qMin<qsizetype>(qsizetype(length), input.size() - at);
        streams.append({ path, input.mid(at, taken) });
        at += taken;
    }
    return streams;
}

inline QByteArray encodeStreams(const QList<MppTestStream> &streams)
{
    QByteArray bytes;
    for (const MppTestStream &stream : streams) {
        if (stream.path.isEmpty() || stream.path.size() > 255)
            continue;
        bytes += char(quint8(stream.path.size()));
        bytes += stream.path;
        QByteArray length(4, '\0');
        qToLittleEndian(quint32(stream.bytes.size()), length.data());
        bytes += length + stream.bytes;
    }
    return bytes;
}

} // namespace VLFuzzMpp
