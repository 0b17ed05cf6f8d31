// Conversion between bytes in a named text encoding and text, through ICU's
// converters. Names are those ICU knows, with their aliases: "UTF-8",
// "UTF-16LE", "UTF-16BE", "macintosh" (MacRoman), "windows-1250",
// "windows-1252", "ISO-8859-1" ... "ISO-8859-16" and many more.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class VLTextEncoding
{
public:
    enum class Errors {
        // Bytes that are not valid in the encoding, or characters that it
        // cannot represent, make the conversion fail.
        Fail,
        // They are replaced: by U+FFFD when decoding, by a question mark
        // when encoding (never by a control character).
        Substitute,
    };

    // No value for an unknown encoding or (with Errors::Fail) input that
    // does not convert.
    static std::optional<QString> decode(
        const QByteArray &bytes, const QString &encodingName, Errors errors = Errors::Fail);
    static std::optional<QByteArray> encode(
        const QString &text, const QString &encodingName, Errors errors = Errors::Fail);

    static bool isAvailable(const QString &encodingName);
    // ICU's canonical name of an encoding or alias; empty when unknown.
    static QString canonicalName(const QString &encodingName);
    // Every encoding that can be used, by its MIME or IANA name where it has one.
    static QStringList availableEncodings();

    // The name of an encoding given by the platform's string encoding number,
    // as documents and options store it (4 UTF-8, 30 Mac OS Roman, 12
    // Windows-1252, 10 UTF-16 by its byte-order mark, 0x90000100 UTF-16BE,
    // 0x94000100 UTF-16LE, ...); empty for a number no encoding has.
    static QString nameForEncodingNumber(quint64 number);
};
