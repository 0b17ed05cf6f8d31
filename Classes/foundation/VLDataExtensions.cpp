#include "VLDataExtensions.h"

#include "VLException.h"
#include "VLSideBySide.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QtEndian>

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace
{

// A large body deflates in blocks side by side: each block is primed with
// the 32 KB of input before it (what the single stream would remember), ends
// on a byte boundary (a sync flush, the last block the stream's final one),
// and the blocks joined make one valid zlib stream. Below two blocks, or on
// one core, one call of compress2 makes the stream.
constexpr qsizetype deflateBlockSize = qsizetype(1) << 20;
constexpr qsizetype deflateWindowSize = 32768;

std::optional<QByteArray> deflatedBlock(const QByteArray &data, qsizetype begin, qsizetype end, bool last)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const Bytef *>(data.constData());
    bool ok = true;
    if (begin > 0) {
        const qsizetype primed = std::max<qsizetype>(0, begin - deflateWindowSize);
        ok = deflateSetDictionary(&stream, bytes + primed, uInt(begin - primed)) == Z_OK;
    }
    // Room for the block, its flush marker and the final block's end.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(end - begin))) + 64, Qt::Uninitialized);
    stream.next_in = const_cast<Bytef *>(bytes + begin);
    stream.avail_in = uInt(end - begin);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    if (ok) {
        const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = stream.avail_in == 0 && (last ? status == Z_STREAM_END : status == Z_OK && stream.avail_out > 0);
    }
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return ok ? std::optional<QByteArray>(out) : std::nullopt;
}

std::optional<QByteArray> zlibStreamSideBySide(const QByteArray &data, size_t threads)
{
    const qsizetype size = data.size();
    const auto blocks = size_t((size + deflateBlockSize - 1) / deflateBlockSize);
    std::vector<std::optional<QByteArray>> parts(blocks);
    std::vector<uLong> checksums(blocks);
    const auto *bytes = reinterpret_cast<const Bytef *>(data.constData());
    VLRunSideBySide(threads, blocks, [&](size_t block) {
        const qsizetype begin = qsizetype(block) * deflateBlockSize;
        const qsizetype end = std::min(size, begin + deflateBlockSize);
        parts[block] = deflatedBlock(data, begin, end, block + 1 == blocks);
        checksums[block] = adler32(adler32(0, nullptr, 0), bytes + begin, uInt(end - begin));
    });
    qsizetype total = 2 + 4;
    for (const auto &part : parts) {
        if (!part)
            return std::nullopt;
        total += part->size();
    }
    uLong checksum = checksums.front();
    for (size_t block = 1; block < blocks; ++block) {
        const qsizetype length = std::min(size, qsizetype(block + 1) * deflateBlockSize) - qsizetype(block) * deflateBlockSize;
        checksum = adler32_combine(checksum, checksums[block], z_off_t(length));
    }
    QByteArray stream;
    stream.reserve(total + VLCompressedLengthTrailerSize);
    // The header compress2 writes at the default level.
    stream.append(char(0x78)).append(char(0x9c));
    for (const auto &part : parts)
        stream.append(*part);
    char trailer[4];
    qToBigEndian(quint32(checksum), trailer);
    stream.append(trailer, 4);
    return stream;
}

} // namespace

std::optional<QByteArray> zlibCompressed(const QByteArray &data)
{
    if (quint64(data.size()) > VLMaximumDecompressedLength)
        return std::nullopt;
    const auto inputLength = uLong(data.size());
    const size_t threads = VLSideBySideThreadCount();
    if (data.size() >= 2 * deflateBlockSize && threads > 1) {
        std::optional<QByteArray> stream = zlibStreamSideBySide(data, threads);
        if (!stream)
            return std::nullopt;
        char length[4];
        qToLittleEndian(quint32(inputLength), length);
        stream->append(length, VLCompressedLengthTrailerSize);
        return stream;
    }
    uLongf compressedLength = compressBound(inputLength);
    QByteArray result(qsizetype(compressedLength) + VLCompressedLengthTrailerSize, Qt::Uninitialized);
    const int status = compress2(reinterpret_cast<Bytef *>(result.data()), &compressedLength,
        reinterpret_cast<const Bytef *>(data.constData()), inputLength, Z_DEFAULT_COMPRESSION);
    if (status != Z_OK)
        return std::nullopt;
    qToLittleEndian(quint32(inputLength), result.data() + compressedLength);
    result.truncate(qsizetype(compressedLength) + VLCompressedLengthTrailerSize);
    return result;
}

std::optional<QByteArray> zlibDecompressed(const QByteArray &data)
{
    if (data.size() < VLCompressedLengthTrailerSize)
        return std::nullopt;
    const qsizetype streamLength = data.size() - VLCompressedLengthTrailerSize;
    const quint32 declared = qFromLittleEndian<quint32>(data.constData() + streamLength);
    if (declared > VLMaximumDecompressedLength)
        return std::nullopt;
    // Deflate cannot expand by more than about 1032 to 1: a larger declared
    // length is damage, and must not cost its allocation first.
    constexpr quint64 maximumDeflateRatio = 1032;
    if (declared > quint64(streamLength) * maximumDeflateRatio)
        return std::nullopt;

    QByteArray result(qsizetype(declared), Qt::Uninitialized);
    uLongf inflatedLength = declared;
    uLong consumed = uLong(streamLength);
    const int status = uncompress2(reinterpret_cast<Bytef *>(result.data()), &inflatedLength,
        reinterpret_cast<const Bytef *>(data.constData()), &consumed);
    // Z_BUF_ERROR means the stream holds more than declared, or is cut short.
    if (status != Z_OK)
        return std::nullopt;
    // A stream shorter than declared, or anything left between the stream
    // and the trailer, means the body is not what was written.
    if (inflatedLength != declared || consumed != uLong(streamLength))
        return std::nullopt;
    return result;
}

QString md5Digest(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QString lowercaseHexString(const QByteArray &data)
{
    return QStringLiteral("0x") + unadornedLowercaseHexString(data);
}

QString unadornedLowercaseHexString(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex());
}

namespace
{

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    throw VLException(QStringLiteral("IllegalHexDigit"),
        QStringLiteral("Attempt to interpret a string containing '%1' as a hexidecimal value").arg(c));
}

bool isCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

} // namespace

QByteArray dataWithHexString(const QString &hex)
{
    qsizetype i = 0;
    while (i < hex.size() && isCSpace(hex.at(i)))
        ++i;
    if (i + 1 < hex.size() && hex.at(i) == QLatin1Char('0')
        && (hex.at(i + 1) == QLatin1Char('x') || hex.at(i + 1) == QLatin1Char('X')))
        i += 2;

    QByteArray bytes;
    bytes.reserve((hex.size() - i + 1) / 2);
    if ((hex.size() - i) % 2 == 1)
        bytes.append(char(hexDigitValue(hex.at(i++))));
    for (; i < hex.size(); i += 2)
        bytes.append(char(hexDigitValue(hex.at(i)) << 4 | hexDigitValue(hex.at(i + 1))));
    return bytes;
}

QString base64String(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64());
}

namespace
{

int base64Value(char16_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::optional<QByteArray> dataWithBase64String(const QString &base64)
{
    for (QChar c : base64) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }

    QByteArray bytes;
    bytes.reserve(base64.size() * 3 / 4);
    quint32 group = 0;
    int inGroup = 0;
    bool padded = false;
    for (QChar c : base64) {
        if (c == QLatin1Char('=')) {
            padded = true;
            break;
        }
        const int value = base64Value(c.unicode());
        if (value < 0)
            continue;
        group = group << 6 | quint32(value);
        if (++inGroup == 4) {
            bytes.append(char(group >> 16));
            bytes.append(char(group >> 8));
            bytes.append(char(group));
            group = 0;
            inGroup = 0;
        }
    }
    // Padding leaves two or three characters of the last group: one or two
    // bytes. Anything else is a cut-off text.
    if (inGroup != 0 && !padded)
        throw VLException(QStringLiteral("Base64Error"), QStringLiteral("Premature end of Base64 string"));
    switch (inGroup) {
    case 0:
        break;
    case 2:
        bytes.append(char(group >> 4));
        break;
    case 3:
        bytes.append(char(group >> 10));
        bytes.append(char(group >> 2));
        break;
    default:
        throw VLException(QStringLiteral("Base64Error"), QStringLiteral("Premature end of Base64 string"));
    }
    return bytes;
}
