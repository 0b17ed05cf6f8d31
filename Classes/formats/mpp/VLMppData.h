// Base of the MPP stream block classes: sequential reads from an open stream
// that end in the "VLEOFException" when the stream runs out.
#pragma once

#include <QtCore/QByteArray>

#include <memory>

class VLOleStream;

class VLMppData
{
public:
    virtual ~VLMppData() = default;

    static int readByte(VLOleStream *stream);
    // Unsigned 16-bit.
    static int readShort(VLOleStream *stream);
    static qint32 readInt(VLOleStream *stream);
    // The next n bytes; null when the stream ends before them.
    static std::unique_ptr<QByteArray> readByteArray(VLOleStream *stream, qint64 n);
};
