#include "VLMppVarMeta.h"

#include "VLCommons.h"
#include "VLMppFixedMeta.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"

#include <algorithm>

void VLMppVarMeta::readIndex(VLOleStream *stream, int entrySize,
                             void (*entryReader)(const uchar *, qint32 *, int *, qint32 *))
{
    readMppMetaMagic(stream);
    m_unknown1 = readInt(stream);
    const qint32 announced = readInt(stream);
    m_unknown2 = readInt(stream);
    m_unknown3 = readInt(stream);
    m_dataSize = readInt(stream);
    if (announced <= 0)
        return;
    // Reserve no more than the stream can hold: each entry is read in turn and
    // one past the end raises.
    m_offsets.reserve(size_t(std::min<qint64>(announced, (stream->size() - stream->tell()) / entrySize + 1)));
    uchar entry[12];
    for (qint32 i = 0; i < announced; ++i) {
        if (!stream->readCopy(entrySize, entry))
            raiseLocalizedException(QStringLiteral("VLEOFException"));
        qint32 uniqueId = 0;
        int type = 0;
        qint32 offset = 0;
        entryReader(entry, &uniqueId, &type, &offset);
        m_table[uniqueId][type] = offset;
        m_offsets.push_back(offset);
    }
}

qint32 VLMppVarMeta::offsetWithId(qint32 uniqueId, int type) const
{
    const auto types = m_table.constFind(uniqueId);
    if (types == m_table.constEnd())
        return -1;
    return types->value(type, -1);
}

QList<qint32> VLMppVarMeta::uniqueIdentifierArray() const
{
    return m_table.keys();
}

QList<int> VLMppVarMeta::typesWithId(qint32 uniqueId) const
{
    return m_table.value(uniqueId).keys();
}

QString VLMppVarMeta::stringValue() const
{
    QString text = QStringLiteral("BEGIN VarMeta\nitems: %1, data size: %2\n").arg(itemCount()).arg(m_dataSize);
    QList<qint32> ids = uniqueIdentifierArray();
    std::sort(ids.begin(), ids.end());
    for (qint32 id : ids) {
        text += QStringLiteral("%1:").arg(id);
        QList<int> types = typesWithId(id);
        std::sort(types.begin(), types.end());
        for (int type : types)
            text += QStringLiteral(" %1@%2").arg(type).arg(offsetWithId(id, type));
        text += u'\n';
    }
    return text + QStringLiteral("END VarMeta\n");
}

VLMppVarMeta9::VLMppVarMeta9(std::unique_ptr<VLOleStream> stream)
{
    readIndex(stream.get(), 8, [](const uchar *entry, qint32 *uniqueId, int *type, qint32 *offset) {
        *uniqueId = qint32(entry[0] | (entry[1] << 8) | (entry[2] << 16));
        *type = entry[3];
        *offset = getInt(entry, 4);
    });
}

VLMppVarMeta12::VLMppVarMeta12(std::unique_ptr<VLOleStream> stream)
{
    readIndex(stream.get(), 12, [](const uchar *entry, qint32 *uniqueId, int *type, qint32 *offset) {
        *uniqueId = getInt(entry, 0);
        *offset = getInt(entry, 4);
        *type = getShort(entry, 8);
    });
}
