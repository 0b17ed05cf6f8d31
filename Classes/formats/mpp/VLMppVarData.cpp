#include "VLMppVarData.h"

#include "VLMppFieldItem.h"
#include "VLMppUtility.h"
#include "VLMppVarMeta.h"
#include "VLOleFile.h"

VLMppVarData::VLMppVarData(std::shared_ptr<const VLMppVarMeta> meta, std::unique_ptr<VLOleStream> stream)
    : m_meta(std::move(meta))
{
    if (!m_meta)
        return;
    m_itemCount = m_meta->itemCount();
    const qint64 streamSize = stream ? stream->size() : 0;
    for (int i = 0; i < m_itemCount; ++i) {
        const qint32 offset = m_meta->offsetAtIndex(i);
        if (m_items.contains(offset))
            continue; // entries that share an offset share its value
        VLMppVarDataItemOOP &item = m_items[offset];
        item.identifier = offset;
        if (!stream || offset < 0 || offset >= streamSize || !stream->seek(offset))
            continue;
        const qint32 size = readInt(stream.get());
        if (size <= 0 || qint64(size) > streamSize - stream->tell())
            continue;
        if (std::unique_ptr<QByteArray> bytes = readByteArray(stream.get(), size)) {
            item.size = size;
            item.data = std::move(*bytes);
        }
    }
}

const VLMppVarDataItemOOP *VLMppVarData::itemAtOffset(qint32 offset) const
{
    if (offset < 0)
        return nullptr;
    const auto found = m_items.constFind(offset);
    if (found == m_items.constEnd() || found->size <= 0)
        return nullptr;
    return &*found;
}

const VLMppVarDataItemOOP *VLMppVarData::itemWithId(qint32 uniqueId, int type, int minimumSize) const
{
    if (!m_meta)
        return nullptr;
    const VLMppVarDataItemOOP *item = itemAtOffset(m_meta->offsetWithId(uniqueId, type));
    return item && item->size >= minimumSize ? item : nullptr;
}

namespace {
const uchar *mppVarBytes(const VLMppVarDataItemOOP *item)
{
    return reinterpret_cast<const uchar *>(item->data.constData());
}

// The data of a value ends in the zero byte every QByteArray keeps, so an odd
// size never makes the UTF-16 decoder read past it.
QString mppVarUnicode(const VLMppVarDataItemOOP *item)
{
    if (!item)
        return QStringLiteral("");
    const QString text = getUnicodeString(mppVarBytes(item), 0, item->size);
    return text.isNull() ? QStringLiteral("") : text;
}

QString mppVarString(const VLMppVarDataItemOOP *item)
{
    if (!item)
        return QStringLiteral("");
    const QString text = getString(mppVarBytes(item), 0, item->size);
    return text.isNull() ? QStringLiteral("") : text;
}
} // namespace

const uchar *VLMppVarData::byteArrayValueAtOffset(qint32 offset, int *dataSize) const
{
    const VLMppVarDataItemOOP *item = itemAtOffset(offset);
    if (dataSize)
        *dataSize = item ? item->size : 0;
    return item ? mppVarBytes(item) : nullptr;
}

QString VLMppVarData::unicodeStringAtOffset(qint32 offset) const
{
    return mppVarUnicode(itemAtOffset(offset));
}

QString VLMppVarData::stringAtOffset(qint32 offset) const
{
    return mppVarString(itemAtOffset(offset));
}

const uchar *VLMppVarData::byteArrayValueWithId(qint32 uniqueId, int type, int *dataSize) const
{
    const VLMppVarDataItemOOP *item = itemWithId(uniqueId, type, 1);
    if (dataSize)
        *dataSize = item ? item->size : 0;
    return item ? mppVarBytes(item) : nullptr;
}

QString VLMppVarData::unicodeStringWithId(qint32 uniqueId, int type) const
{
    return mppVarUnicode(itemWithId(uniqueId, type, 1));
}

QString VLMppVarData::stringWithId(qint32 uniqueId, int type) const
{
    return mppVarString(itemWithId(uniqueId, type, 1));
}

int VLMppVarData::byteValueWithId(qint32 uniqueId, int type) const
{
    const VLMppVarDataItemOOP *item = itemWithId(uniqueId, type, 1);
    return item ? getByte(mppVarBytes(item), 0) : 0;
}

int VLMppVarData::shortValueWithId(qint32 uniqueId, int type) const
{
    const VLMppVarDataItemOOP *item = itemWithId(uniqueId, type, 2);
    return item ? getShort(mppVarBytes(item), 0) : 0;
}

qint32 VLMppVarData::intValueWithId(qint32 uniqueId, int type) const
{
    return intValueWithId(uniqueId, type, 0);
}

qint32 VLMppVarData::intValueWithId(qint32 uniqueId, int type, int offset) const
{
    if (offset < 0)
        return 0;
    const VLMppVarDataItemOOP *item = itemWithId(uniqueId, type, 1);
    return item && qint64(item->size) >= qint64(offset) + 4 ? getInt(mppVarBytes(item), offset) : 0;
}

qint64 VLMppVarData::longValueWithId(qint32 uniqueId, int type) const
{
    const VLMppVarDataItemOOP *item = itemWithId(uniqueId, type, 8);
    return item ? getLong(mppVarBytes(item), 0) : 0;
}

double VLMppVarData::doubleValueWithId(qint32 uniqueId, int type) const
{
    const VLMppVarDataItemOOP *item = itemWithId(uniqueId, type, 8);
    return item ? getDouble(mppVarBytes(item), 0) : 0.0;
}

VLDateTime VLMppVarData::timeStampWithId(qint32 uniqueId, int type) const
{
    const VLMppVarDataItemOOP *item = itemWithId(uniqueId, type, 4);
    return item ? getDateTime(mppVarBytes(item), 0) : nullDate;
}

QString VLMppVarData::valueDumpLine(qint32 offset) const
{
    int size = 0;
    const uchar *bytes = byteArrayValueAtOffset(offset, &size);
    const QByteArray value = bytes ? QByteArray(reinterpret_cast<const char *>(bytes), size) : QByteArray();
    return QStringLiteral("Data at offset: %1 size: %2 %3\n")
        .arg(offset)
        .arg(size)
        .arg(QString::fromLatin1(value.toHex(' ')));
}

QString VLMppVarData::stringValue() const
{
    QString text = QStringLiteral("BEGIN VarData\n");
    for (int i = 0; m_meta && i < m_itemCount; ++i)
        text += valueDumpLine(m_meta->offsetAtIndex(i));
    return text + QStringLiteral("END VarData\n");
}

QString VLMppVarData::stringValueForId(qint32 uniqueId) const
{
    QString text = QStringLiteral("BEGIN VarData for %1\n").arg(uniqueId);
    if (m_meta) {
        for (int type : m_meta->typesWithId(uniqueId))
            text += valueDumpLine(m_meta->offsetWithId(uniqueId, type));
    }
    return text + QStringLiteral("END VarData\n");
}

// --- Lookups through a field map's item ---

const uchar *VLMppVarData::byteArrayValueWithId(qint32 uniqueId, const VLMppFieldItem *fieldItem, int *dataSize) const
{
    if (!fieldItem)
        return nullptr;
    return byteArrayValueWithId(uniqueId, fieldItem->varDataKey(), dataSize);
}
