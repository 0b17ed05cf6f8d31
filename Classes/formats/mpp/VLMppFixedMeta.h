// The FixedMeta stream of an entity folder: one meta record per entity
// record; the 32-bit value at offset 4 of each is where the record's fixed
// data lies in the FixedData stream.
#pragma once

#include "VLMppData.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLOleStream;

// The magic number FixedMeta and VarMeta streams begin with.
inline constexpr quint32 VLMppMetaMagic = 0xFADFADBA;

class VLMppFixedMeta : public VLMppData
{
public:
    // Raises "VLBadMagicNumber" for a wrong magic and "VLEOFException" for a
    // header cut short.
    VLMppFixedMeta(std::unique_ptr<VLOleStream> stream, int itemSize);
    VLMppFixedMeta(std::unique_ptr<VLOleStream> stream, const int *itemSizes, int count);

    // The length of the items of a body of `bodySize` bytes (the stream after
    // its header): the one the stored count gives where it divides the body
    // evenly and lies within the candidates' range, otherwise the first
    // candidate that divides the body, the last when none does.
    static int optimumItemSize(qint64 bodySize, qint64 storedCount, const int *itemSizes, int count);

    int itemCount() const { return int(m_items.size()); }
    const uchar *byteArrayValueAtIndex(int index, int *dataSize) const;
    qint32 unknown1() const { return m_unknown1; }
    qint32 unknown2() const { return m_unknown2; }
    QString stringValue() const;

private:
    void read(VLOleStream *stream, int itemSize);
    // Reads the header; returns the stored count.
    qint32 readHeader(VLOleStream *stream);
    void readItems(VLOleStream *stream, int itemSize);

    qint32 m_unknown1 = 0;
    qint32 m_unknown2 = 0;
    std::vector<QByteArray> m_items;
};

// Checks the magic at the stream's position; raises "VLBadMagicNumber".
void readMppMetaMagic(VLOleStream *stream);
