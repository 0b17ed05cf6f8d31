#include "VLMppFixedMeta.h"

#include "VLCommons.h"
#include "VLOleFile.h"

#include <algorithm>

void readMppMetaMagic(VLOleStream *stream)
{
    if (quint32(VLMppData::readInt(stream)) != VLMppMetaMagic)
        raiseLocalizedException(QStringLiteral("VLBadMagicNumber"));
}

VLMppFixedMeta::VLMppFixedMeta(std::unique_ptr<VLOleStream> stream, int itemSize)
{
    read(stream.get(), itemSize);
}

VLMppFixedMeta::VLMppFixedMeta(std::unique_ptr<VLOleStream> stream, const int *itemSizes, int count)
{
    const qint32 storedCount = readHeader(stream.get());
    const qint64 body = stream->size() - 16;
    readItems(stream.get(), optimumItemSize(body, storedCount, itemSizes, count));
}

int VLMppFixedMeta::optimumItemSize(qint64 bodySize, qint64 storedCount, const int *itemSizes, int count)
{
    if (count <= 0 || !itemSizes)
        return itemSizes ? itemSizes[0] : 0;
    // Each save version lengthens the items by a few bytes: the stored count
    // tells the length where it divides the body evenly into items no
    // shorter than the shortest and no longer than the longest known.
    const auto [shortest, longest] = std::minmax_element(itemSizes, itemSizes + count);
    if (storedCount > 0 && bodySize > 0 && bodySize % storedCount == 0) {
        const qint64 size = bodySize / storedCount;
        if (size >= *shortest && size <= *longest)
            return int(size);
    }
    for (int i = 0; i < count; ++i) {
        if (itemSizes[i] > 0 && bodySize % itemSizes[i] == 0)
            return itemSizes[i];
    }
    return itemSizes[count - 1];
}

qint32 VLMppFixedMeta::readHeader(VLOleStream *stream)
{
    readMppMetaMagic(stream);
    m_unknown1 = readInt(stream);
    const qint32 storedCount = readInt(stream);
    m_unknown2 = readInt(stream);
    return storedCount;
}

void VLMppFixedMeta::read(VLOleStream *stream, int itemSize)
{
    // The stored count is not trusted: the count follows from the size.
    readHeader(stream);
    readItems(stream, itemSize);
}

void VLMppFixedMeta::readItems(VLOleStream *stream, int itemSize)
{
    if (itemSize <= 0)
        return;
    const qint64 count = qMax<qint64>(0, (stream->size() - 16) / itemSize);
    m_items.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        std::unique_ptr<QByteArray> item = readByteArray(stream, itemSize);
        m_items.push_back(item ? std::move(*item) : QByteArray());
    }
}

const uchar *VLMppFixedMeta::byteArrayValueAtIndex(int index, int *dataSize) const
{
    if (index < 0 || index >= itemCount() || m_items[size_t(index)].isEmpty()) {
        if (dataSize)
            *dataSize = 0;
        return nullptr;
    }
    const QByteArray &item = m_items[size_t(index)];
    if (dataSize)
        *dataSize = int(item.size());
    return reinterpret_cast<const uchar *>(item.constData());
}

QString VLMppFixedMeta::stringValue() const
{
    QString text = QStringLiteral("BEGIN: FixedMeta\n");
    for (int i = 0; i < itemCount(); ++i)
        text += QStringLiteral("%1: %2\n").arg(i).arg(QString::fromLatin1(m_items[size_t(i)].toHex(' ')));
    return text + QStringLiteral("END: FixedMeta\n");
}
