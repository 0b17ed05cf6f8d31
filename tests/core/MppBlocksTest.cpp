// The fixed and variable data blocks of the MPP entity folders, on small built
// streams and on the calendar folders of the corpus files.
#include "MSProjectCorpus.h"
#include "VLException.h"
#include "VLMppFixedData.h"
#include "VLMppFixedMeta.h"
#include "VLMppUtility.h"
#include "VLMppVarData.h"
#include "VLMppVarMeta.h"
#include "VLOleFile.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

void appendBlockLE32(QByteArray *bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes->append(buffer, 4);
}

QByteArray metaHeader(quint32 magic = VLMppMetaMagic)
{
    QByteArray bytes;
    appendBlockLE32(&bytes, magic);
    appendBlockLE32(&bytes, 11);
    appendBlockLE32(&bytes, 999); // the stored count is not trusted
    appendBlockLE32(&bytes, 22);
    return bytes;
}

// A FixedMeta stream whose items of `itemSize` bytes point at `offsets`.
QByteArray fixedMetaStream(const QList<qint32> &offsets, int itemSize = 8)
{
    QByteArray bytes = metaHeader();
    for (qint32 offset : offsets) {
        QByteArray item(itemSize, '\0');
        if (itemSize >= 8)
            qToLittleEndian(offset, item.data() + 4);
        bytes.append(item);
    }
    return bytes;
}

template<typename Call>
QString blockExceptionName(Call call)
{
    try {
        call();
    } catch (const VLException &exception) {
        return exception.name();
    }
    return QString();
}

TEST(MppFixedBlocks, MetaItemsFollowTheStreamSize)
{
    EXPECT_EQ(VLMppFixedMeta(VLOleStream::fromBytes(metaHeader() + QByteArray(3 * 47, 'x')), 47).itemCount(), 3);
    EXPECT_EQ(VLMppFixedMeta(VLOleStream::fromBytes(metaHeader() + QByteArray(100, 'x')), 47).itemCount(), 2);
    EXPECT_EQ(VLMppFixedMeta(VLOleStream::fromBytes(metaHeader()), 47).itemCount(), 0);

    const int candidates[] = {92, 93, 94};
    EXPECT_EQ(VLMppFixedMeta::optimumItemSize(2 * 93, 999, candidates, 3), 93);
    EXPECT_EQ(VLMppFixedMeta::optimumItemSize(95, 999, candidates, 3), 94);
    EXPECT_EQ(VLMppFixedMeta::optimumItemSize(95, 999, candidates, 0), 92);
    // A stored count that divides the body into items within the candidates'
    // range decides, even where a candidate divides the body too.
    const int range[] = {92, 96};
    EXPECT_EQ(VLMppFixedMeta::optimumItemSize(25 * 96, 25, range, 2), 96);
    EXPECT_EQ(VLMppFixedMeta::optimumItemSize(24 * 94, 24, range, 2), 94);
    EXPECT_EQ(VLMppFixedMeta::optimumItemSize(2 * 92 * 3, 3, range, 2), 92); // 122 bytes each: out of range
    EXPECT_EQ(VLMppFixedMeta::optimumItemSize(0, 0, range, 2), 92);
    EXPECT_EQ(VLMppFixedMeta(VLOleStream::fromBytes(metaHeader() + QByteArray(2 * 93, 'x')), candidates, 3).itemCount(),
              2);

    const VLMppFixedMeta meta(VLOleStream::fromBytes(fixedMetaStream({5, 7})), 8);
    int size = -1;
    EXPECT_TRUE(meta.byteArrayValueAtIndex(1, &size));
    EXPECT_EQ(size, 8);
    EXPECT_FALSE(meta.byteArrayValueAtIndex(2, &size));
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(meta.byteArrayValueAtIndex(-1, &size));
    EXPECT_EQ(meta.unknown1(), 11);
    EXPECT_EQ(meta.unknown2(), 22);

    EXPECT_EQ(blockExceptionName([] { VLMppFixedMeta(VLOleStream::fromBytes(metaHeader(0x12345678)), 8); }),
              QStringLiteral("VLBadMagicNumber"));
    EXPECT_EQ(blockExceptionName([] { VLMppFixedMeta(VLOleStream::fromBytes(metaHeader().left(10)), 8); }),
              QStringLiteral("VLEOFException"));
}

QList<int> fixedItemSizes(const VLMppFixedData &data)
{
    QList<int> sizes;
    for (int i = 0; i < data.itemCount(); ++i) {
        int size = -1;
        data.byteArrayValueAtIndex(i, &size);
        sizes.append(size);
    }
    return sizes;
}

QByteArray numberedBytes(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char(i));
    return bytes;
}

TEST(MppFixedBlocks, DataItemsSizedFromTheMeta)
{
    struct Case {
        const char *name;
        QList<qint32> offsets;
        int maximum;
        int minimum;
        QList<int> sizes;
    };
    const Case cases[] = {
        {"minimum for an item its successor shares", {0, 10, 10, 40}, 0, 5, {10, 5, 30, 10}},
        {"maximum caps every item", {0, 10, 10, 40}, 20, 5, {10, 5, 20, 10}},
        {"offset beyond the stream", {0, 60, 20}, 0, 0, {50, 0, 30}},
        {"falling offsets reach to the end", {30, 10}, 0, 0, {20, 40}},
        {"short meta items give no bytes", {}, 0, 0, {}},
    };
    for (const Case &c : cases) {
        const VLMppFixedMeta meta(VLOleStream::fromBytes(fixedMetaStream(c.offsets)), 8);
        const VLMppFixedData data(meta, VLOleStream::fromBytes(numberedBytes(50)), c.maximum, c.minimum);
        EXPECT_EQ(fixedItemSizes(data), c.sizes) << c.name;
    }

    const VLMppFixedMeta meta(VLOleStream::fromBytes(fixedMetaStream({0, 10, 60, 40})), 8);
    VLMppFixedData data(meta, VLOleStream::fromBytes(numberedBytes(50)));
    int size = 0;
    const uchar *second = data.byteArrayValueAtIndex(1, &size);
    ASSERT_TRUE(second);
    EXPECT_EQ(second[0], 10);
    EXPECT_EQ(data.indexFromOffset(40), 3);
    EXPECT_EQ(data.indexFromOffset(60), -1);
    EXPECT_TRUE(data.isValidOffset(3));
    EXPECT_FALSE(data.isValidOffset(4));

    uchar *grown = data.resizeByteArrayValueAtIndex(3, 16);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown[0], 40);
    EXPECT_EQ(grown[15], 0);
    data.byteArrayValueAtIndex(3, &size);
    EXPECT_EQ(size, 16);
    EXPECT_FALSE(data.resizeByteArrayValueAtIndex(4, 16));

    const VLMppFixedMeta shortItems(VLOleStream::fromBytes(fixedMetaStream({0, 10}, 6)), 6);
    EXPECT_EQ(fixedItemSizes(VLMppFixedData(shortItems, VLOleStream::fromBytes(numberedBytes(50)))),
              QList<int>({0, 0}));
    EXPECT_EQ(VLMppFixedData(meta, VLOleStream::fromBytes(QByteArray())).itemCount(), 0);
}

TEST(MppFixedBlocks, DataItemsOfOneSize)
{
    const VLMppFixedMeta meta(VLOleStream::fromBytes(fixedMetaStream({0, 12, 44, 60})), 8);
    // The item at 44 runs past the end of 50 bytes: it and the next take 6.
    const auto data = VLMppFixedData::withItemSize(meta, VLOleStream::fromBytes(numberedBytes(50)), 12);
    EXPECT_EQ(fixedItemSizes(*data), QList<int>({12, 12, 6, 0}));

    EXPECT_EQ(fixedItemSizes(VLMppFixedData(VLOleStream::fromBytes(numberedBytes(50)), 12)),
              QList<int>({12, 12, 12, 12}));
    const VLMppFixedData withRest(VLOleStream::fromBytes(numberedBytes(50)), 12, true);
    EXPECT_EQ(fixedItemSizes(withRest), QList<int>({12, 12, 12, 12, 2}));
    int size = 0;
    EXPECT_EQ(withRest.byteArrayValueAtIndex(4, &size)[1], 49);
    EXPECT_EQ(VLMppFixedData(VLOleStream::fromBytes(numberedBytes(50)), 0).itemCount(), 0);
}

QByteArray varMetaStream(const QList<QByteArray> &entries, int announced = -1)
{
    QByteArray bytes;
    appendBlockLE32(&bytes, VLMppMetaMagic);
    appendBlockLE32(&bytes, 1);
    appendBlockLE32(&bytes, quint32(announced < 0 ? entries.size() : announced));
    appendBlockLE32(&bytes, 2);
    appendBlockLE32(&bytes, 3);
    appendBlockLE32(&bytes, 4096);
    for (const QByteArray &entry : entries)
        bytes.append(entry);
    return bytes;
}

QByteArray varMeta12Entry(qint32 uniqueId, qint32 offset, quint16 type)
{
    QByteArray entry;
    appendBlockLE32(&entry, quint32(uniqueId));
    appendBlockLE32(&entry, quint32(offset));
    entry.append(char(type & 0xFF)).append(char(type >> 8)).append(2, '\0');
    return entry;
}

TEST(MppVarBlocks, IndexOfBothLayouts)
{
    QByteArray entry9("\x01\x02\x03\x07", 4);
    appendBlockLE32(&entry9, 40);
    const VLMppVarMeta9 meta9(VLOleStream::fromBytes(varMetaStream({entry9})));
    EXPECT_EQ(meta9.itemCount(), 1);
    EXPECT_EQ(meta9.dataSize(), 4096);
    EXPECT_TRUE(meta9.containsKey(0x030201));
    EXPECT_EQ(meta9.offsetWithId(0x030201, 7), 40);
    EXPECT_EQ(meta9.offsetWithId(0x030201, 8), -1);
    EXPECT_EQ(meta9.offsetWithId(5, 7), -1);

    const VLMppVarMeta12 meta12(VLOleStream::fromBytes(varMetaStream(
        {varMeta12Entry(70000, 0, 300), varMeta12Entry(70000, 8, 301), varMeta12Entry(70000, 16, 300)})));
    EXPECT_EQ(meta12.offsetWithId(70000, 300), 16); // a later entry replaces an earlier one
    EXPECT_EQ(meta12.offsetAtIndex(0), 0);
    QList<int> types = meta12.typesWithId(70000);
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, QList<int>({300, 301}));
    EXPECT_TRUE(meta12.typesWithId(1).isEmpty());
    EXPECT_EQ(meta12.uniqueIdentifierArray(), QList<qint32>({70000}));

    EXPECT_EQ(blockExceptionName([] { VLMppVarMeta12(VLOleStream::fromBytes(varMetaStream({}, 3))); }),
              QStringLiteral("VLEOFException"));
    EXPECT_EQ(blockExceptionName([] { VLMppVarMeta12(VLOleStream::fromBytes(metaHeader(0xFADFADBB))); }),
              QStringLiteral("VLBadMagicNumber"));
    // An absurd count costs only what the stream holds before it ends.
    EXPECT_EQ(blockExceptionName([] {
                  VLMppVarMeta12(VLOleStream::fromBytes(varMetaStream({varMeta12Entry(1, 0, 1)}, 0x7FFFFFFF)));
              }),
              QStringLiteral("VLEOFException"));
}

QByteArray varValue(const QByteArray &bytes)
{
    QByteArray value;
    appendBlockLE32(&value, quint32(bytes.size()));
    return value + bytes;
}

TEST(MppVarBlocks, ValuesByOffsetAndByIdentifier)
{
    // Values at 0 (text), 14 (six bytes), 24 (eight bytes), then damaged ones.
    QByteArray var2;
    var2 += varValue(QByteArray("N\0o\0t\0e\0\0\0", 10)); // 0..13
    var2 += varValue(QByteArray("\x01\x02\x03\x04\x05\x06", 6)); // 14..23
    var2 += varValue(QByteArray("\x58\x02\xD5\x16\0\0\xF8\x3F", 8)); // 24..35
    QByteArray negative;
    appendBlockLE32(&negative, quint32(-5));
    var2 += negative; // 36: a size below zero
    QByteArray tooLong;
    appendBlockLE32(&tooLong, 1000);
    var2 += tooLong + QByteArray(4, 'z'); // 40: runs past the end
    const auto meta = std::make_shared<VLMppVarMeta12>(VLOleStream::fromBytes(varMetaStream({
        varMeta12Entry(1, 0, 10),
        varMeta12Entry(1, 14, 11),
        varMeta12Entry(1, 24, 12),
        varMeta12Entry(2, 24, 12), // shares the value at 24
        varMeta12Entry(2, 36, 13),
        varMeta12Entry(2, 40, 14),
        varMeta12Entry(2, 5000, 15), // outside the stream
    })));
    const VLMppVarData data(meta, VLOleStream::fromBytes(var2));
    EXPECT_EQ(data.itemCount(), 7);
    EXPECT_EQ(data.metaData(), meta.get());

    EXPECT_EQ(data.unicodeStringWithId(1, 10), QStringLiteral("Note"));
    EXPECT_EQ(data.unicodeStringAtOffset(0), QStringLiteral("Note"));
    EXPECT_EQ(data.stringWithId(1, 10), QStringLiteral("N"));
    EXPECT_EQ(data.byteValueWithId(1, 11), 1);
    EXPECT_EQ(data.shortValueWithId(1, 11), 0x0201);
    EXPECT_EQ(data.intValueWithId(1, 11), 0x04030201);
    EXPECT_EQ(data.intValueWithId(1, 11, 2), 0x06050403);
    EXPECT_EQ(data.intValueWithId(1, 11, 4), 0); // only two bytes left
    EXPECT_EQ(data.longValueWithId(1, 11), 0);
    EXPECT_EQ(data.timeStampWithId(2, 12), 60);
    EXPECT_EQ(data.doubleValueWithId(1, 12), data.doubleValueWithId(2, 12));
    int size = -1;
    EXPECT_TRUE(data.byteArrayValueWithId(1, 12, &size));
    EXPECT_EQ(size, 8);

    for (int type : {13, 14, 15, 99}) {
        EXPECT_FALSE(data.byteArrayValueWithId(2, type, &size)) << type;
        EXPECT_EQ(size, 0) << type;
        EXPECT_EQ(data.intValueWithId(2, type), 0) << type;
        EXPECT_EQ(data.timeStampWithId(2, type), nullDate) << type;
        EXPECT_EQ(data.unicodeStringWithId(2, type), QStringLiteral("")) << type;
    }
    EXPECT_FALSE(data.byteArrayValueAtOffset(-1, &size));
    EXPECT_FALSE(data.byteArrayValueAtOffset(7, &size));

    // A size field cut by the stream's end.
    const auto cut = std::make_shared<VLMppVarMeta12>(VLOleStream::fromBytes(varMetaStream({varMeta12Entry(1, 2, 1)})));
    EXPECT_EQ(blockExceptionName([&] { VLMppVarData(cut, VLOleStream::fromBytes(QByteArray(4, '\0'))); }),
              QStringLiteral("VLEOFException"));
}

TEST(MppVarBlocks, CorpusCalendarFoldersRead)
{
    SKIP_WITHOUT_CORPUS();
    const QDir corpus(mppCorpusPath(QString()));
    struct Case {
        const char *file;
        const char *folder;
        bool layout12;
    };
    const Case cases[] = {
        {"calendar-calendars-project2003-mpp9.mpp", "/   19/TBkndCal", false},
        {"calendar-calendars-project2007-mpp12.mpp", "/   112/TBkndCal", true},
        {"calendar-calendars-project2013-mpp14.mpp", "/   114/TBkndCal", true},
    };
    for (const Case &c : cases) {
        const auto ole = VLOleFile::open(corpus.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(ole) << c.file;
        auto open = [&](const char *name) {
            std::unique_ptr<VLOleStream> stream;
            EXPECT_EQ(openOleStream(&stream, ole.get(), c.folder, name, "r"), 0) << c.file << " " << name;
            return stream;
        };
        const VLMppFixedMeta fixedMeta(open("FixedMeta"), 10);
        const auto fixedData = VLMppFixedData::withItemSize(fixedMeta, open("FixedData"), 12);
        std::shared_ptr<VLMppVarMeta> varMeta;
        if (c.layout12)
            varMeta = std::make_shared<VLMppVarMeta12>(open("VarMeta"));
        else
            varMeta = std::make_shared<VLMppVarMeta9>(open("VarMeta"));
        const VLMppVarData varData(varMeta, open("Var2Data"));
        EXPECT_GT(fixedMeta.itemCount(), 0) << c.file;
        EXPECT_EQ(fixedData->itemCount(), fixedMeta.itemCount()) << c.file;
        EXPECT_GT(varMeta->itemCount(), 0) << c.file;
        // Every indexed value of a file Microsoft Project saved lies inside its stream.
        for (qint32 id : varMeta->uniqueIdentifierArray()) {
            for (int type : varMeta->typesWithId(id)) {
                int size = 0;
                EXPECT_TRUE(varData.byteArrayValueWithId(id, type, &size)) << c.file << " " << id << "/" << type;
            }
        }
    }
}

} // namespace
