// Byte-buffer forms: the compressed form of the native file's body, digests
// and hexadecimal and Base64 texts.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The compressed form is a zlib stream (RFC 1950) of the whole input followed
// by the input's length as four little-endian bytes; nothing precedes the
// stream and nothing follows the length.
inline constexpr int VLCompressedLengthTrailerSize = 4;
// The largest length a trailer may declare. The trailer comes from the file,
// so it must not decide alone how much memory a damaged or hostile file takes;
// no plan comes near this size.
inline constexpr quint32 VLMaximumDecompressedLength = 1u << 30; // 1 GiB

// No value when zlib fails or the input is longer than the trailer can
// declare (VLMaximumDecompressedLength).
std::optional<QByteArray> zlibCompressed(const QByteArray &data);
// No value for input shorter than the trailer, a declared length above the
// maximum, a damaged stream, bytes between the stream and the trailer, or a
// stream that inflates to more or fewer bytes than declared.
std::optional<QByteArray> zlibDecompressed(const QByteArray &data);

// 32 lowercase hexadecimal digits.
QString md5Digest(const QByteArray &data);
// "0x" and two lowercase digits a byte; the unadorned form without "0x".
QString lowercaseHexString(const QByteArray &data);
QString unadornedLowercaseHexString(const QByteArray &data);
// Skips leading white space and an optional "0x"/"0X"; with an odd number of
// digits the first alone makes the first byte. Throws VLException named
// "IllegalHexDigit" for any other character, trailing white space included.
QByteArray dataWithHexString(const QString &hex);

// Standard alphabet with "=" padding, no line breaks.
QString base64String(const QByteArray &data);
// No value for a text that is not ASCII. Characters outside the alphabet are
// skipped and "=" ends the data; a text that ends inside a group of four
// throws VLException named "Base64Error".
std::optional<QByteArray> dataWithBase64String(const QString &base64);
