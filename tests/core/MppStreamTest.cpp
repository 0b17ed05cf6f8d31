// The lowest layer of the MPP import: value decoding, stream opening by name
// pattern, MPP8's chained var-data values and the property streams, on small
// built inputs and files and on the real files of the corpus.
#include "MSProjectCorpus.h"
#include "MppTestCompoundFile.h"
#include "VLException.h"
#include "VLMppData.h"
#include "VLMppProps.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray mppBytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

const uchar *mppData(const QByteArray &bytes)
{
    return reinterpret_cast<const uchar *>(bytes.constData());
}

void appendMppLE32(QByteArray *bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes->append(buffer, 4);
}

TEST(MppValues, DatesTimesAndTimestamps)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        VLDateTime (*decode)(const uchar *, int);
        VLDateTime expected;
    };
    const Case cases[] = {
        {"day 1", mppBytes({1, 0}), getDate, -8415360},
        {"day 5845", mppBytes({0xD5, 0x16}), getDate, 0},
        {"day 0", mppBytes({0, 0}), getDate, nullDate},
        {"day FFFF", mppBytes({0xFF, 0xFF}), getDate, nullDate},
        {"01:00 on day 5845", mppBytes({0x58, 0x02, 0xD5, 0x16}), getDateTime, 60},
        {"no time on day 5845", mppBytes({0xFF, 0xFF, 0xD5, 0x16}), getDateTime, 0},
        {"time without day", mppBytes({0x58, 0x02, 0, 0}), getDateTime, nullDate},
        {"timestamp of 2000", mppBytes({0x40, 0x4D, 0x04, 0x05}), getTimestamp, 0},
        {"timestamp 10", mppBytes({10, 0, 0, 0}), getTimestamp, -8416799},
        {"timestamp 9", mppBytes({9, 0, 0, 0}), getTimestamp, nullDate},
        {"timestamp of 2049-12-31 23:59", mppBytes({0xFB, 0x2A, 0xB1, 0x14}), getTimestamp, nullDate},
        {"timestamp just before it", mppBytes({0xF5, 0x2A, 0xB1, 0x14}), getTimestamp, 347155189 / 10 - 8416800},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.decode(mppData(c.bytes), 0), c.expected) << c.name;
}

TEST(MppValues, NumbersTextsAndIdentifiers)
{
    const QByteArray ones = mppBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(getShort(mppData(ones), 0), 65535);
    EXPECT_EQ(getInt(mppData(ones), 0), -1);
    EXPECT_EQ(getComplementedInt(mppData(ones), 0), 0);
    EXPECT_EQ(getLong6(mppData(ones), 0), 0xFFFFFFFFFFFFll);
    EXPECT_EQ(getLong(mppData(ones), 0), -1);
    EXPECT_EQ(getTime(mppData(mppBytes({0x58, 0x02})), 0), 60);
    EXPECT_EQ(getTime(mppData(mppBytes({0x5F, 0x02})), 0), 60); // tenths are cut

    QByteArray oneAndHalf(8, '\0');
    qToLittleEndian(quint64(0x3FF8000000000000ull), oneAndHalf.data());
    EXPECT_EQ(getDouble(mppData(oneAndHalf), 0), 1.5);

    const QByteArray guid = mppBytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                                      0x0E, 0x0F, 0xAB});
    EXPECT_EQ(getGUIDString(mppData(guid), 0), QStringLiteral("01020304-0506-0708-090A-0B0C0D0E0FAB"));

    const QByteArray utf16 = mppBytes({'T', 0, 0xE9, 0, 's', 0, 0, 0, 'x', 0});
    EXPECT_EQ(getUnicodeString(mppData(utf16), 0, 10), QStringLiteral("T\u00e9s"));
    EXPECT_EQ(getUnicodeString(mppData(utf16), 0, 1), QStringLiteral("T"));
    EXPECT_EQ(getUnicodeString(mppData(utf16), 6, 4), QString());
    EXPECT_EQ(getUnicodeString(mppData(utf16), 0, 0), QString());

    const QByteArray latin = mppBytes({'a', 'b', 0, 'c'});
    EXPECT_EQ(getString(mppData(latin), 0, 4), QStringLiteral("ab"));
    EXPECT_EQ(getString(mppData(latin), 3, 3), QString());
    EXPECT_EQ(getByteArray(mppData(latin), 1, 2), mppBytes({'b', 0}));
}

TEST(MppStreams, NamePatterns)
{
    struct Case {
        const char *pattern;
        const char *name;
        bool matches;
    };
    const Case cases[] = {
        {"Props9", "Props9", true},  {"props9", "PROPS9", true}, {"Props9", "Props", true},
        {"Props", "Props9", false},  {"Var.Data", "VarXData", true}, {"Fixed*", "FixedMeta", true},
        {"Fixed*", "Fixed", true},   {"Fixed*", "Fixe", true},    {"TBkndTask", "TBkndRsc", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(oleStreamNameMatchesPattern(QString::fromLatin1(c.name), c.pattern), c.matches)
            << c.pattern << " / " << c.name;
}

// A stream of `padding` bytes, then one var-data value of `size` bytes split
// into a first block of 28 bytes and linked blocks of 32, the last holding the rest.
QByteArray chainedVarDataStream(const QByteArray &value, int padding, bool loopBack = false)
{
    QByteArray stream(padding, '\x55');
    const qint64 firstBlock = stream.size();
    const bool chained = value.size() > 28;
    // The first block: next link, size, 28 bytes.
    const qint64 secondBlock = firstBlock + 8 + 28 + 16; // a gap before the next block
    appendMppLE32(&stream, chained ? quint32(secondBlock) : 0xFFFFFFFFu);
    appendMppLE32(&stream, quint32(value.size()));
    stream.append(value.left(28));
    if (!chained)
        return stream;
    stream.append(QByteArray(16, '\x77'));
    qint64 position = 28;
    while (position < value.size()) {
        const qint64 rest = value.size() - position;
        const bool last = rest <= 32;
        const qint64 thisBlock = stream.size();
        quint32 next = last ? 0xFFFFFFFFu : quint32(thisBlock + 4 + 32 + 8);
        if (loopBack && last)
            next = quint32(secondBlock);
        appendMppLE32(&stream, next);
        stream.append(value.mid(position, last ? rest : 32));
        position += last ? rest : 32;
        if (!last)
            stream.append(QByteArray(8, '\x66'));
    }
    stream.append(QByteArray(64, '\x44')); // room so that the value is smaller than the stream
    return stream;
}

QByteArray countingBytes(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char('A' + i % 26));
    return bytes;
}

TEST(MppStreams, ChainedVarDataValues)
{
    for (int size : {1, 28, 29, 60, 61, 100, 200}) {
        const QByteArray value = countingBytes(size);
        auto stream = VLOleStream::fromBytes(chainedVarDataStream(value, 12));
        const auto read = getVarDataBlock(stream.get(), 12);
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(*read, value) << size;
    }
    // A value of 29 bytes that claims no next block is refused.
    QByteArray unchained(4, '\0');
    appendMppLE32(&unchained, 0xFFFFFFFFu);
    appendMppLE32(&unchained, 29);
    unchained.append(countingBytes(100));
    auto stream = VLOleStream::fromBytes(unchained);
    EXPECT_FALSE(getVarDataBlock(stream.get(), 4));
    EXPECT_FALSE(getVarDataBlock(stream.get(), 0));
    EXPECT_FALSE(getVarDataBlock(stream.get(), unchained.size()));
    EXPECT_FALSE(getVarDataBlock(nullptr, 4));

    // A size as large as the stream, and a header cut short.
    QByteArray huge(4, '\0');
    appendMppLE32(&huge, 0xFFFFFFFFu);
    appendMppLE32(&huge, 1000);
    stream = VLOleStream::fromBytes(huge);
    EXPECT_FALSE(getVarDataBlock(stream.get(), 4));
    stream = VLOleStream::fromBytes(QByteArray(6, '\0'));
    EXPECT_FALSE(getVarDataBlock(stream.get(), 2));

    // A chain that links back into itself ends once the value is full.
    const QByteArray value = countingBytes(150);
    stream = VLOleStream::fromBytes(chainedVarDataStream(value, 8, true));
    const auto looped = getVarDataBlock(stream.get(), 8);
    ASSERT_TRUE(looped);
    EXPECT_EQ(looped->size(), 150);
    EXPECT_EQ(looped->left(60), value.left(60));
}

TEST(MppStreams, ExtendedDataAndUnicodeValues)
{
    QByteArray value;
    appendMppLE32(&value, 4);
    appendMppLE32(&value, 7);
    appendMppLE32(&value, 0x11223344);
    appendMppLE32(&value, 2);
    appendMppLE32(&value, 9);
    value.append("xy");
    appendMppLE32(&value, 500); // claims more than is left: the walk ends
    appendMppLE32(&value, 3);
    auto stream = VLOleStream::fromBytes(chainedVarDataStream(value, 4));
    const auto ext = getExtData(stream.get(), 4);
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->size, quint32(value.size()));
    ASSERT_EQ(ext->entries.size(), 2u);
    EXPECT_EQ(ext->entries[0].offset, 8u);
    EXPECT_EQ(ext->entries[0].type, 7u);
    EXPECT_EQ(getInt(mppData(ext->data), int(ext->entries[0].offset)), 0x11223344);
    EXPECT_EQ(ext->entries[1].offset, 20u);
    EXPECT_EQ(ext->entries[1].size, 2u);

    const QByteArray text = mppBytes({'N', 0, 'o', 0, 't', 0, 'e', 0, 0, 0});
    stream = VLOleStream::fromBytes(chainedVarDataStream(text, 4));
    EXPECT_EQ(varDataGetUnicodeString(stream.get(), 4), QStringLiteral("Note"));
    EXPECT_TRUE(varDataGetUnicodeString(stream.get(), 0).isNull());
}

TEST(MppStreams, SequentialReadsEndInTheEndOfFileException)
{
    auto stream = VLOleStream::fromBytes(mppBytes({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(VLMppData::readByte(stream.get()), 1);
    EXPECT_EQ(VLMppData::readShort(stream.get()), 0x0302);
    EXPECT_EQ(VLMppData::readInt(stream.get()), 0x07060504);
    try {
        VLMppData::readByte(stream.get());
        FAIL() << "read past the end";
    } catch (const VLException &exception) {
        EXPECT_EQ(exception.name(), QStringLiteral("VLEOFException"));
        EXPECT_FALSE(exception.reason().isEmpty());
    }
    stream->seek(5);
    EXPECT_FALSE(VLMppData::readByteArray(stream.get(), 3));
    const auto rest = VLMppData::readByteArray(stream.get(), 2);
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, mppBytes({6, 7}));
}

// A property stream of the MPP9-14 layout with the given items.
QByteArray propsStream(const QList<QPair<int, QByteArray>> &items, int announced = -1)
{
    QByteArray stream(16, '\0');
    qToLittleEndian(quint16(announced < 0 ? items.size() : announced), stream.data() + 12);
    for (const auto &[typeId, data] : items) {
        appendMppLE32(&stream, quint32(data.size()));
        appendMppLE32(&stream, quint32(typeId));
        appendMppLE32(&stream, 0);
        stream.append(data);
        if (data.size() % 2)
            stream.append('\0');
    }
    return stream;
}

TEST(MppProps, ItemsAndTypedLookups)
{
    const QByteArray name = mppBytes({'P', 0, 'l', 0, 'a', 0, 'n', 0, 0, 0});
    VLMppProps9 props(VLOleStream::fromBytes(propsStream({
        {10, mppBytes({0xFF, 0xFF})},
        {11, mppBytes({1, 2, 3})}, // odd: a padding byte follows
        {12, name},
        {10, mppBytes({1, 0})},
        {13, mppBytes({0xD5, 0x16})},
        {14, mppBytes({0x58, 0x02, 0xD5, 0x16})},
    })));
    EXPECT_TRUE(props.complete());
    EXPECT_EQ(props.count(), 6);
    EXPECT_EQ(props.keys(), QList<int>({10, 11, 12, 10, 13, 14}));
    EXPECT_EQ(props.shortValueOfType(10), 65535); // the first of two
    EXPECT_TRUE(props.boolValueOfType(10));
    EXPECT_EQ(props.byteValueOfType(11), 1);
    EXPECT_EQ(props.unicodeStringValueOfType(12), QStringLiteral("Plan"));
    EXPECT_EQ(props.dateValueOfType(13), 0);
    EXPECT_EQ(props.dateTimeValueOfType(14), 60);
    int size = -1;
    ASSERT_TRUE(props.byteArrayValueOfType(11, &size));
    EXPECT_EQ(size, 3);
    // Too short for the value asked, or missing: the getter's "missing" answer.
    EXPECT_EQ(props.intValueOfType(11), 0);
    EXPECT_EQ(props.doubleValueOfType(10), 0.0);
    EXPECT_EQ(props.dateTimeValueOfType(13), nullDate);
    EXPECT_EQ(props.unicodeStringValueOfType(99), QStringLiteral(""));
    EXPECT_FALSE(props.boolValueOfType(99));
    EXPECT_FALSE(props.byteArrayValueOfType(99, &size));
    EXPECT_EQ(size, 0);
}

TEST(MppProps, DamagedStreamsKeepWhatWasRead)
{
    struct Case {
        const char *name;
        QByteArray stream;
        int count;
        bool complete;
    };
    QByteArray cut = propsStream({{1, mppBytes({1, 0})}, {2, QByteArray(40, 'x')}});
    cut.chop(10);
    QByteArray zeroSize = propsStream({{1, mppBytes({1, 0})}});
    appendMppLE32(&zeroSize, 0);
    appendMppLE32(&zeroSize, 5);
    appendMppLE32(&zeroSize, 0);
    qToLittleEndian(quint16(2), zeroSize.data() + 12);
    const Case cases[] = {
        {"no items", propsStream({}), 0, true},
        {"last item cut short", cut, 1, false},
        {"more announced than there are", propsStream({{1, mppBytes({1, 0})}}, 60000), 1, false},
        {"item of size zero", zeroSize, 1, false},
        {"header cut short", QByteArray(10, '\0'), 0, false},
    };
    for (const Case &c : cases) {
        VLMppProps12 props(VLOleStream::fromBytes(c.stream));
        EXPECT_EQ(props.count(), c.count) << c.name;
        EXPECT_EQ(props.complete(), c.complete) << c.name;
    }
}

QString mppCorpusDirectory()
{
    return mppCorpusPath(QString());
}

TEST(MppStreams, CorpusFilesOpenWithTheirPropertyStreams)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList files = QDir(mppCorpusDirectory()).entryList({QStringLiteral("*.mpp")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        QString error;
        const auto ole = VLOleFile::open(QDir(mppCorpusDirectory()).filePath(file), &error);
        ASSERT_TRUE(ole) << qPrintable(file) << ": " << qPrintable(error);
        std::unique_ptr<VLOleStream> compObj;
        EXPECT_EQ(openOleStream(&compObj, ole.get(), "/", "\001CompObj", "r"), 0) << qPrintable(file);
        ASSERT_TRUE(compObj);
        EXPECT_GT(compObj->size(), 28) << qPrintable(file);

        const char *propsName = file.contains(QStringLiteral("mpp14")) ? "Props14"
                                : file.contains(QStringLiteral("mpp12")) ? "Props12"
                                : (file.contains(QStringLiteral("mpp9")) || file == QStringLiteral("sample.mpp"))
                                    ? "Props9"
                                    : nullptr;
        if (!propsName)
            continue;
        std::unique_ptr<VLOleStream> stream;
        ASSERT_EQ(openOleStream(&stream, ole.get(), "/", propsName, "r"), 0) << qPrintable(file);
        VLMppProps9 props(std::move(stream));
        EXPECT_TRUE(props.complete()) << qPrintable(file);
        EXPECT_GT(props.count(), 0) << qPrintable(file);
    }
}

TEST(MppStreams, FilesThatAreNoCompoundFileAreRefused)
{
    QString error;
    EXPECT_FALSE(VLOleFile::fromBytes(QByteArray("not an OLE2 file at all"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(VLOleFile::fromBytes(QByteArray(), &error));
    QTemporaryDir dir;
    const auto written = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << qPrintable(name);
        return file.fileName();
    };
    EXPECT_FALSE(
        VLOleFile::open(written(QStringLiteral("plan.xml"),
                            "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\"/>\n"),
            &error));
    EXPECT_FALSE(VLOleFile::open(QStringLiteral("/nonexistent/file.mpp"), &error));

    const auto ole = VLOleFile::open(written(QStringLiteral("plan.mpp"),
        mppTestCompoundFile({ { "/Props9", propsStream({ { 1, mppBytes({ 1, 0 }) } }) } })));
    ASSERT_TRUE(ole);
    std::unique_ptr<VLOleStream> stream;
    EXPECT_NE(openOleStream(&stream, ole.get(), "/", "NoSuchStream", "r"), 0);
    EXPECT_FALSE(stream);
    EXPECT_NE(openOleStream(&stream, ole.get(), "/NoSuchStorage", "Props", "r"), 0);
}

} // namespace
