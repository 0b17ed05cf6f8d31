#include "VLDataExtensions.h"

#include "VLException.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace
{

QByteArray withTrailer(const QByteArray &stream, quint32 declared)
{
    QByteArray result = stream;
    char trailer[4];
    qToLittleEndian(declared, trailer);
    return result.append(trailer, 4);
}

QByteArray zlibStream(const QByteArray &data)
{
    uLongf length = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &length, reinterpret_cast<const Bytef *>(data.constData()),
        uLong(data.size()), Z_DEFAULT_COMPRESSION);
    out.truncate(qsizetype(length));
    return out;
}

TEST(DataExtensions, compressedFormIsAZlibStreamWithALittleEndianLength)
{
    const auto compressed = zlibCompressed("abc");
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->right(4), QByteArray("\x03\x00\x00\x00", 4));
    EXPECT_EQ(compressed->at(0), char(0x78)); // zlib header
    EXPECT_EQ(compressed->chopped(4), zlibStream("abc"));
}

TEST(DataExtensions, roundTripsBuffersOfEverySize)
{
    QByteArray random(300000, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : random)
        c = char(generator.bounded(256));
    // Large enough to deflate in blocks side by side: half text, half noise.
    QByteArray mixed;
    for (int i = 0; mixed.size() < 3500000; ++i)
        mixed += QByteArray("task ") + QByteArray::number(i) + (i % 7 ? random.mid(i % 1000, 40) : QByteArray());
    const QByteArray inputs[] = { QByteArray(), QByteArray("a"), QByteArray(70000, 'x'), random, mixed };
    for (const QByteArray &input : inputs) {
        const auto compressed = zlibCompressed(input);
        ASSERT_TRUE(compressed) << input.size();
        EXPECT_EQ(qFromLittleEndian<quint32>(compressed->constData() + compressed->size() - 4), quint32(input.size()));
        EXPECT_EQ(zlibDecompressed(*compressed), input) << input.size();
        // One stream any inflater reads, about as small as one call of compress2 makes it.
        QByteArray inflated(input.size(), Qt::Uninitialized);
        uLongf inflatedLength = uLongf(input.size());
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(inflated.data()), &inflatedLength,
                      reinterpret_cast<const Bytef *>(compressed->constData()), uLong(compressed->size() - 4)),
            Z_OK);
        EXPECT_EQ(inflated.left(qsizetype(inflatedLength)), input);
        EXPECT_LE(compressed->size() - 4, zlibStream(input).size() * 101 / 100 + 64) << input.size();
    }
}

TEST(DataExtensions, refusesDamagedCompressedBodies)
{
    const QByteArray text = QByteArray("Project body ").repeated(200);
    const QByteArray stream = zlibStream(text);
    QByteArray flipped = stream;
    flipped[stream.size() / 2] = char(flipped[stream.size() / 2] ^ 0x5A);
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        { "empty input", QByteArray() },
        { "shorter than the trailer", QByteArray("\x01\x02\x03", 3) },
        { "trailer only", withTrailer(QByteArray(), 0) },
        { "declares fewer bytes", withTrailer(stream, quint32(text.size() - 1)) },
        { "declares more bytes", withTrailer(stream, quint32(text.size() + 1)) },
        { "declares above the maximum", withTrailer(stream, VLMaximumDecompressedLength + 1) },
        { "declares a negative length", withTrailer(stream, 0x80000000u) },
        { "byte changed in the stream", withTrailer(flipped, quint32(text.size())) },
        { "stream cut short", withTrailer(stream.left(stream.size() - 6), quint32(text.size())) },
        { "bytes between stream and trailer", withTrailer(stream + "junk", quint32(text.size())) },
        { "not zlib at all", withTrailer(QByteArray("plain text body"), 15) },
        { "trailer in big-endian order", stream + QByteArray("\x00\x00\x0a\x28", 4) },
    };
    for (const auto &c : cases)
        EXPECT_FALSE(zlibDecompressed(c.data)) << c.name;
    EXPECT_EQ(zlibDecompressed(withTrailer(stream, quint32(text.size()))), text);
}

TEST(DataExtensions, writesAndReadsHexadecimalText)
{
    EXPECT_EQ(lowercaseHexString(QByteArray("\x0a\xff", 2)), "0x0aff");
    EXPECT_EQ(unadornedLowercaseHexString(QByteArray("\x0a\xff", 2)), "0aff");
    const struct {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        { " 0XaFf", QByteArray("\x0a\xff", 2) },
        { "abc", QByteArray("\x0a\xbc", 2) },
        { "\t\n0x00", QByteArray("\x00", 1) },
        { "0x", QByteArray() },
        { "   ", QByteArray() },
        { "", QByteArray() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataWithHexString(QString::fromLatin1(c.text)), c.bytes) << c.text;
    for (const char *bad : { "0g", "ab ", "x1", "12-4" }) {
        try {
            dataWithHexString(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const VLException &e) {
            EXPECT_EQ(e.name(), "IllegalHexDigit") << bad;
            EXPECT_TRUE(e.reason().startsWith("Attempt to interpret a string containing '")) << bad;
        }
    }
}

TEST(DataExtensions, writesAndReadsBase64)
{
    EXPECT_EQ(base64String("hello!?"), "aGVsbG8hPw==");
    const struct {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        { "aGVsbG8hPw==", "hello!?" },
        { "aGVs\nbG8h\r\nPw==", "hello!?" },
        { "aGVsbG8=", "hello" },
        { "aGVsbG8=ignored", "hello" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataWithBase64String(QString::fromLatin1(c.text)), c.bytes) << c.text;
    EXPECT_FALSE(dataWithBase64String(QStringLiteral("aGVs€")));
    for (const char *bad : { "aGV", "a", "aGVsb" }) {
        try {
            dataWithBase64String(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const VLException &e) {
            EXPECT_EQ(e.name(), "Base64Error");
            EXPECT_EQ(e.reason(), "Premature end of Base64 string");
        }
    }
}

TEST(DataExtensions, md5DigestIsLowercaseHex)
{
    EXPECT_EQ(md5Digest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Digest("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
