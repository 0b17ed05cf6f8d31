// The VarMeta stream of an entity folder: an index from a record's unique id
// and a value type to the offset of the value in the Var2Data stream.
#pragma once

#include "VLMppData.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLOleStream;

class VLMppVarMeta : public VLMppData
{
public:
    VLMppVarMeta() = default;

    int itemCount() const { return int(m_offsets.size()); }
    qint32 dataSize() const { return m_dataSize; }
    // The offset of entry `index` (0 to itemCount - 1).
    qint32 offsetAtIndex(int index) const { return m_offsets[size_t(index)]; }
    // -1 when the unique id or the type is not indexed.
    qint32 offsetWithId(qint32 uniqueId, int type) const;
    QList<qint32> uniqueIdentifierArray() const;
    QList<int> typesWithId(qint32 uniqueId) const;
    bool containsKey(qint32 uniqueId) const { return m_table.contains(uniqueId); }
    QString stringValue() const;

protected:
    // Reads the header, then `entryReader` once per entry; raises
    // "VLBadMagicNumber" or "VLEOFException" for a damaged stream.
    void readIndex(VLOleStream *stream, int entrySize,
                   void (*entryReader)(const uchar *entry, qint32 *uniqueId, int *type, qint32 *offset));

private:
    qint32 m_unknown1 = 0;
    qint32 m_unknown2 = 0;
    qint32 m_unknown3 = 0;
    qint32 m_dataSize = 0;
    std::vector<qint32> m_offsets;
    QHash<qint32, QHash<int, qint32>> m_table;
};

// MPP9: 24-bit unique id, 8-bit type, 32-bit offset.
class VLMppVarMeta9 : public VLMppVarMeta
{
public:
    explicit VLMppVarMeta9(std::unique_ptr<VLOleStream> stream);
};

// MPP12 and MPP14: 32-bit unique id, 32-bit offset, 16-bit type, 2 unused bytes.
class VLMppVarMeta12 : public VLMppVarMeta
{
public:
    explicit VLMppVarMeta12(std::unique_ptr<VLOleStream> stream);
};
