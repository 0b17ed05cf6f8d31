#include "VLMppData.h"

#include "VLCommons.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"

namespace {

const QString VLEOFExceptionKey = QStringLiteral("VLEOFException");

void readMppBytesOrRaise(VLOleStream *stream, qint64 n, uchar *destination)
{
    if (!stream || !stream->readCopy(n, destination))
        raiseLocalizedException(VLEOFExceptionKey);
}

} // namespace

int VLMppData::readByte(VLOleStream *stream)
{
    uchar bytes[1];
    readMppBytesOrRaise(stream, 1, bytes);
    return getByte(bytes, 0);
}

int VLMppData::readShort(VLOleStream *stream)
{
    uchar bytes[2];
    readMppBytesOrRaise(stream, 2, bytes);
    return getShort(bytes, 0);
}

qint32 VLMppData::readInt(VLOleStream *stream)
{
    uchar bytes[4];
    readMppBytesOrRaise(stream, 4, bytes);
    return getInt(bytes, 0);
}

std::unique_ptr<QByteArray> VLMppData::readByteArray(VLOleStream *stream, qint64 n)
{
    if (!stream || n < 0 || n > stream->size() - stream->tell())
        return nullptr;
    auto bytes = std::make_unique<QByteArray>(n, '\0');
    if (!stream->readCopy(n, bytes->data()))
        return nullptr;
    return bytes;
}
