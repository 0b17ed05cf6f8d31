#include "VLMppFixedData.h"

#include "VLMppFixedMeta.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"

namespace {

// The record offset a meta item holds at its byte 4; -1 when the item is too short.
qint64 mppFixedMetaOffset(const VLMppFixedMeta &meta, int index)
{
    int size = 0;
    const uchar *bytes = meta.byteArrayValueAtIndex(index, &size);
    return bytes && size >= 8 ? qint64(getInt(bytes, 4)) : -1;
}

} // namespace

QByteArray VLMppFixedData::wholeMppStream(VLOleStream *stream)
{
    // Read in pieces, so that a stream claiming more than its container holds
    // costs only what really arrives.
    QByteArray bytes;
    if (!stream || stream->size() <= 0 || !stream->seek(0))
        return bytes;
    constexpr qint64 pieceSize = 1 << 20;
    while (bytes.size() < stream->size()) {
        const qint64 n = qMin(pieceSize, stream->size() - bytes.size());
        const qsizetype start = bytes.size();
        bytes.resize(start + n);
        if (!stream->readCopy(n, bytes.data() + start)) {
            bytes.resize(start);
            break;
        }
    }
    return bytes;
}

VLMppFixedData::VLMppFixedData(const VLMppFixedMeta &meta, std::unique_ptr<VLOleStream> stream, int maxExpectedSize,
                               int minExpectedSize)
{
    const QByteArray whole = wholeMppStream(stream.get());
    if (whole.isEmpty())
        return;
    const qint64 streamSize = whole.size();
    const int count = meta.itemCount();
    m_items.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const qint64 offset = mppFixedMetaOffset(meta, i);
        if (offset < 0 || offset >= streamSize)
            continue;
        const qint64 next = i + 1 < count ? mppFixedMetaOffset(meta, i + 1) : streamSize;
        qint64 size = next - offset;
        if (size == 0)
            size = minExpectedSize;
        const qint64 available = streamSize - offset;
        if (size < 0 || size > available)
            size = available;
        if (maxExpectedSize != 0)
            size = qMin<qint64>(size, maxExpectedSize);
        if (size > 0)
            m_items[size_t(i)] = {qint32(offset), qint32(size), whole.mid(offset, size)};
    }
}

std::unique_ptr<VLMppFixedData> VLMppFixedData::withItemSize(const VLMppFixedMeta &meta,
                                                              std::unique_ptr<VLOleStream> stream, int itemSize)
{
    std::unique_ptr<VLMppFixedData> data(new VLMppFixedData());
    const QByteArray whole = wholeMppStream(stream.get());
    if (whole.isEmpty())
        return data;
    const qint64 streamSize = whole.size();
    const int count = meta.itemCount();
    data->m_items.resize(size_t(count));
    qint64 size = itemSize;
    for (int i = 0; i < count; ++i) {
        const qint64 offset = mppFixedMetaOffset(meta, i);
        if (offset < 0 || offset >= streamSize)
            continue;
        // A record that runs past the end shortens this one and all after it.
        if (size < 0 || size > streamSize - offset)
            size = streamSize - offset;
        if (size > 0)
            data->m_items[size_t(i)] = {qint32(offset), qint32(size), whole.mid(offset, size)};
    }
    return data;
}

VLMppFixedData::VLMppFixedData(std::unique_ptr<VLOleStream> stream, int itemSize, bool readRemainderBlock)
{
    if (!stream || stream->size() <= 0 || itemSize <= 0)
        return;
    const qint64 streamSize = stream->size();
    qint64 count = streamSize / itemSize;
    const qint64 remainder = streamSize % itemSize;
    if (readRemainderBlock && remainder)
        ++count;
    stream->seek(0);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 size = (readRemainderBlock && remainder && i == count - 1) ? remainder : itemSize;
        Item item{qint32(i * itemSize), qint32(size), QByteArray()};
        if (std::unique_ptr<QByteArray> bytes = readByteArray(stream.get(), size)) {
            item.data = std::move(*bytes);
        } else {
            // The stream gave out: what is left cannot be read either.
            m_items.push_back(std::move(item));
            break;
        }
        m_items.push_back(std::move(item));
    }
}

const uchar *VLMppFixedData::byteArrayValueAtIndex(int index, int *dataSize) const
{
    if (!isValidOffset(index) || m_items[size_t(index)].data.isEmpty()) {
        if (dataSize)
            *dataSize = 0;
        return nullptr;
    }
    const Item &item = m_items[size_t(index)];
    if (dataSize)
        *dataSize = item.size;
    return reinterpret_cast<const uchar *>(item.data.constData());
}

uchar *VLMppFixedData::resizeByteArrayValueAtIndex(int index, int dataSize)
{
    if (!isValidOffset(index))
        return nullptr;
    Item &item = m_items[size_t(index)];
    const qsizetype old = item.data.size();
    item.size = qMax(dataSize, 0);
    item.data.resize(item.size);
    if (item.size > old)
        std::fill(item.data.begin() + old, item.data.end(), '\0');
    return reinterpret_cast<uchar *>(item.data.data());
}

int VLMppFixedData::indexFromOffset(qint32 offset) const
{
    for (int i = 0; i < itemCount(); ++i) {
        const Item &item = m_items[size_t(i)];
        if (!item.data.isEmpty() && item.offset == offset)
            return i;
    }
    return -1;
}

QString VLMppFixedData::stringValue() const
{
    QString text = QStringLiteral("BEGIN FixedData\n");
    for (int i = 0; i < itemCount(); ++i) {
        const Item &item = m_items[size_t(i)];
        text += QStringLiteral("%1 at %2 (%3 bytes): %4\n")
                    .arg(i)
                    .arg(item.offset)
                    .arg(item.size)
                    .arg(QString::fromLatin1(item.data.toHex(' ')));
    }
    return text + QStringLiteral("END FixedData\n");
}
