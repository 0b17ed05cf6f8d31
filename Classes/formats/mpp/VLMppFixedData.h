// The FixedData stream of an entity folder: the fixed-size part of each
// record, at the offsets the FixedMeta gives or back to back in records of
// one size. Read into memory once; lookups are by index.
#pragma once

#include "VLMppData.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLMppFixedMeta;
class VLOleStream;

class VLMppFixedData : public VLMppData
{
public:
    // Each item reaches to the next item's offset (the last to the stream's
    // end); `minExpectedSize` for items whose successor starts at the same
    // offset, `maxExpectedSize` (when not 0) caps every item.
    VLMppFixedData(const VLMppFixedMeta &meta, std::unique_ptr<VLOleStream> stream, int maxExpectedSize = 0,
                   int minExpectedSize = 0);
    // Items of one size at the meta's offsets; an item that would run past
    // the stream's end shortens this and every later item.
    static std::unique_ptr<VLMppFixedData> withItemSize(const VLMppFixedMeta &meta,
                                                        std::unique_ptr<VLOleStream> stream, int itemSize);
    // The stream cut into items of one size, the shorter rest as one more
    // item when `readRemainderBlock`.
    VLMppFixedData(std::unique_ptr<VLOleStream> stream, int itemSize, bool readRemainderBlock = false);

    int itemCount() const { return int(m_items.size()); }
    const uchar *byteArrayValueAtIndex(int index, int *dataSize) const;
    // Sets the item's size, keeping its first bytes (new bytes are zero).
    uchar *resizeByteArrayValueAtIndex(int index, int dataSize);
    bool isValidOffset(int index) const { return index >= 0 && index < itemCount(); }
    int indexFromOffset(qint32 offset) const;
    QString stringValue() const;

private:
    VLMppFixedData() = default;
    static QByteArray wholeMppStream(VLOleStream *stream);

    struct Item {
        qint32 offset = 0;
        qint32 size = 0;
        QByteArray data; // empty: no data
    };
    std::vector<Item> m_items;
};
