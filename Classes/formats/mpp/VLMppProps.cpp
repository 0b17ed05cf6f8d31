#include "VLMppProps.h"

#include "VLMppUtility.h"
#include "VLOleFile.h"

#include <QtCore/QtEndian>

VLMppProps::VLMppProps(std::unique_ptr<VLOleStream> stream)
{
    Q_UNUSED(stream); // the base reads nothing; the stream closes with it
}

void VLMppProps::readItemList(VLOleStream *stream)
{
    m_items.clear();
    m_complete = true;
    if (!stream)
        return;
    uchar header[16];
    if (!stream->readCopy(16, header)) {
        m_complete = false;
        return;
    }
    const int announced = getShort(header, 12);
    // Every item takes at least 12 header bytes: a count the stream cannot
    // hold reserves no more than what it can.
    m_items.reserve(size_t(qMin<qint64>(announced, (stream->size() - 16) / 12 + 1)));
    for (int i = 0; i < announced; ++i) {
        const qint64 remaining = stream->size() - stream->tell();
        uchar itemHeader[12];
        if (remaining < 12 || !stream->readCopy(12, itemHeader)) {
            m_complete = false;
            return;
        }
        const qint32 size = qFromLittleEndian<qint32>(itemHeader);
        const qint32 typeId = qFromLittleEndian<qint32>(itemHeader + 4);
        if (size <= 0 || qint64(size) > remaining - 12) {
            m_complete = false;
            return;
        }
        VLMppPropsItem item;
        item.typeId = typeId;
        item.size = size;
        item.data = QByteArray(size, '\0');
        if (!stream->readCopy(size, item.data.data())) {
            m_complete = false;
            return;
        }
        m_items.push_back(std::move(item));
        if (size % 2 != 0)
            stream->seekRelative(1);
    }
}

QList<int> VLMppProps::keys() const
{
    QList<int> keys;
    keys.reserve(qsizetype(m_items.size()));
    for (const VLMppPropsItem &item : m_items)
        keys.append(item.typeId);
    return keys;
}

const VLMppPropsItem *VLMppProps::itemOfType(int typeId, int minimumSize) const
{
    for (const VLMppPropsItem &item : m_items) {
        if (item.typeId == typeId)
            return item.size >= minimumSize ? &item : nullptr;
    }
    return nullptr;
}

const uchar *VLMppProps::byteArrayValueOfType(int typeId, int *dataSize) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 1);
    if (dataSize)
        *dataSize = item ? item->size : 0;
    return item ? reinterpret_cast<const uchar *>(item->data.constData()) : nullptr;
}

namespace {
const uchar *mppPropsBytes(const VLMppPropsItem *item)
{
    return reinterpret_cast<const uchar *>(item->data.constData());
}
} // namespace

int VLMppProps::byteValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 1);
    return item ? getByte(mppPropsBytes(item), 0) : 0;
}

int VLMppProps::shortValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 2);
    return item ? getShort(mppPropsBytes(item), 0) : 0;
}

qint32 VLMppProps::intValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 4);
    return item ? getInt(mppPropsBytes(item), 0) : 0;
}

double VLMppProps::doubleValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 8);
    return item ? getDouble(mppPropsBytes(item), 0) : 0.0;
}

int VLMppProps::timeValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 2);
    return item ? getTime(mppPropsBytes(item), 0) : 0;
}

VLDateTime VLMppProps::dateValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 2);
    return item ? getDate(mppPropsBytes(item), 0) : nullDate;
}

VLDateTime VLMppProps::dateTimeValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 4);
    return item ? getDateTime(mppPropsBytes(item), 0) : nullDate;
}

bool VLMppProps::boolValueOfType(int typeId) const
{
    return shortValueOfType(typeId) != 0;
}

QString VLMppProps::unicodeStringValueOfType(int typeId) const
{
    const VLMppPropsItem *item = itemOfType(typeId, 1);
    if (!item)
        return QStringLiteral("");
    // The data ends in the zero byte every QByteArray keeps, so an odd size
    // does not read past it.
    const QString text = getUnicodeString(mppPropsBytes(item), 0, item->size);
    return text.isNull() ? QStringLiteral("") : text;
}

QString VLMppProps::stringValue() const
{
    QString text;
    for (const VLMppPropsItem &item : m_items) {
        text += QStringLiteral("%1 (%2 bytes): %3 ")
                    .arg(item.typeId)
                    .arg(item.size)
                    .arg(QString::fromLatin1(item.data.toHex(' ')));
        QString characters;
        for (char c : item.data)
            characters += (c >= 32 && c < 127) ? QChar::fromLatin1(c) : QChar(u'.');
        text += characters + u'\n';
    }
    return text;
}

VLMppProps9::VLMppProps9(std::unique_ptr<VLOleStream> stream)
{
    readItemList(stream.get());
}

VLMppProps12::VLMppProps12(std::unique_ptr<VLOleStream> stream)
{
    readItemList(stream.get());
}

VLMppProps14::VLMppProps14(std::unique_ptr<VLOleStream> stream)
{
    readItemList(stream.get());
}
