// The Var2Data stream of an entity folder: every value the VarMeta indexes,
// read once; looked up by offset or by (unique id, type). A value is a 32-bit
// size followed by that many bytes; a value that is damaged reads as none.
#pragma once

#include "VLDateTime.h"
#include "VLMppData.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLMppFieldItem;
class VLMppVarMeta;
class VLOleStream;

// The value stored at one offset (several index entries may share it).
struct VLMppVarDataItemOOP {
    qint32 identifier = 0; // the offset
    qint32 size = 0;
    QByteArray data;
};

class VLMppVarData : public VLMppData
{
public:
    // Raises "VLEOFException" when a size field runs past the stream's end.
    VLMppVarData(std::shared_ptr<const VLMppVarMeta> meta, std::unique_ptr<VLOleStream> stream);

    int itemCount() const { return m_itemCount; }
    const VLMppVarMeta *metaData() const { return m_meta.get(); }

    const uchar *byteArrayValueAtOffset(qint32 offset, int *dataSize) const;
    QString unicodeStringAtOffset(qint32 offset) const;
    QString stringAtOffset(qint32 offset) const;

    const uchar *byteArrayValueWithId(qint32 uniqueId, int type, int *dataSize) const;
    QString unicodeStringWithId(qint32 uniqueId, int type) const;
    QString stringWithId(qint32 uniqueId, int type) const;
    int byteValueWithId(qint32 uniqueId, int type) const;
    int shortValueWithId(qint32 uniqueId, int type) const;
    qint32 intValueWithId(qint32 uniqueId, int type) const;
    qint32 intValueWithId(qint32 uniqueId, int type, int offset) const;
    qint64 longValueWithId(qint32 uniqueId, int type) const;
    double doubleValueWithId(qint32 uniqueId, int type) const;
    VLDateTime timeStampWithId(qint32 uniqueId, int type) const;

    QString stringValue() const;
    QString stringValueForId(qint32 uniqueId) const;

    // --- Lookups through a field map's item ---
    // The value under the item's var-data key; without an item, null and
    // `dataSize` left as it was.
    const uchar *byteArrayValueWithId(qint32 uniqueId, const VLMppFieldItem *fieldItem, int *dataSize) const;

private:
    const VLMppVarDataItemOOP *itemAtOffset(qint32 offset) const;
    QString valueDumpLine(qint32 offset) const;
    const VLMppVarDataItemOOP *itemWithId(qint32 uniqueId, int type, int minimumSize) const;

    std::shared_ptr<const VLMppVarMeta> m_meta;
    int m_itemCount = 0;
    QHash<qint32, VLMppVarDataItemOOP> m_items;
};
