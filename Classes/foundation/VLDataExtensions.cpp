#include "VLDataExtensions.h"

#include "VLException.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QtEndian>

#include <zlib.h>

std::optional<QByteArray> zlibCompressed(const QByteArray &data)
{
    if (quint64(data.size()) > VLMaximumDecompressedLength)
        return std::nullopt;
    const auto inputLength = uLong(data.size());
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
