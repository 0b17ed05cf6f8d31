#include "VLTextEncoding.h"
#include "VLTextEncodingNumbers.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace
{

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter(const QString &name)
{
    if (name.isEmpty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.toLatin1().constData(), &status));
    if (U_FAILURE(status))
        return {};
    return converter;
}

// The platform's numbers: its own constants, and the ones it derives
// from the wider family of encodings (0x80000000 plus that number).
const struct {
    quint64 number;
    const char *name;
} encodingTable[] = {
    { 1, "US-ASCII" },
    { 3, "EUC-JP" },
    { 4, "UTF-8" },
    { 5, "ISO-8859-1" },
    { 8, "Shift_JIS" },
    { 9, "ISO-8859-2" },
    // Without a byte-order mark the text is read as big-endian.
    { 10, "UTF-16" },
    { 11, "windows-1251" },
    { 12, "windows-1252" },
    { 13, "windows-1253" },
    { 14, "windows-1254" },
    { 15, "windows-1250" },
    { 21, "ISO-2022-JP" },
    { 30, "macintosh" },
    { 0x80000203, "ISO-8859-3" },
    { 0x80000204, "ISO-8859-4" },
    { 0x80000205, "ISO-8859-5" },
    { 0x80000207, "ISO-8859-7" },
    { 0x80000209, "ISO-8859-9" },
    { 0x8000020F, "ISO-8859-15" },
    { 0x80000505, "windows-1255" },
    { 0x80000506, "windows-1256" },
    { 0x80000507, "windows-1257" },
    { 0x80000508, "windows-1258" },
    { 0x80000A02, "KOI8-R" },
    { 0x80000632, "GB18030" },
    { 0x80000A03, "Big5" },
    { 0x8C000100, "UTF-32" },
    { 0x90000100, "UTF-16BE" },
    { 0x94000100, "UTF-16LE" },
    { 0x98000100, "UTF-32BE" },
    { 0x9C000100, "UTF-32LE" },
};

} // namespace

std::optional<QString> VLTextEncoding::decode(const QByteArray &bytes, const QString &encodingName, Errors errors)
{
    Converter converter = openConverter(encodingName);
    if (!converter)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (errors == Errors::Fail)
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    else
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;

    // Most text gives at most one UTF-16 unit per byte; what gives more is
    // converted again into a buffer of the length the first pass measured.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    int length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int(text.size()),
        bytes.constData(), int(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text.resize(length + 1);
        length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int(text.size()),
            bytes.constData(), int(bytes.size()), &status);
    }
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

std::optional<QByteArray> VLTextEncoding::encode(const QString &text, const QString &encodingName, Errors errors)
{
    Converter converter = openConverter(encodingName);
    if (!converter)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (errors == Errors::Fail) {
        ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        if (U_FAILURE(status))
            return std::nullopt;
    } else {
        // A visible question mark: the converters' own substitute is the
        // control character SUB (0x1A) in most single-byte encodings, which
        // other programs take for the end of the file or show as nothing.
        // An encoding without a question mark keeps its own.
        static const UChar questionMark[] = { u'?' };
        ucnv_setSubstString(converter.get(), questionMark, 1, &status);
        status = U_ZERO_ERROR;
    }

    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    int length = ucnv_fromUChars(converter.get(), nullptr, 0, source, int(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    status = U_ZERO_ERROR;
    QByteArray bytes(length + 1, Qt::Uninitialized);
    length = ucnv_fromUChars(converter.get(), bytes.data(), int(bytes.size()), source, int(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.truncate(length);
    return bytes;
}

bool VLTextEncoding::isAvailable(const QString &encodingName)
{
    return bool(openConverter(encodingName));
}

QString VLTextEncoding::canonicalName(const QString &encodingName)
{
    Converter converter = openConverter(encodingName);
    if (!converter)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const char *name = ucnv_getName(converter.get(), &status);
    return U_SUCCESS(status) ? QString::fromLatin1(name) : QString();
}

QStringList VLTextEncoding::availableEncodings()
{
    QStringList names;
    const int32_t count = ucnv_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char *name = ucnv_getAvailableName(i);
        const char *preferred = name;
        // The MIME name is the familiar one ("ISO-8859-1" where IANA's first
        // name is "ISO_8859-1:1987").
        for (const char *standard : { "MIME", "IANA" }) {
            UErrorCode status = U_ZERO_ERROR;
            const char *standardName = ucnv_getStandardName(name, standard, &status);
            if (U_SUCCESS(status) && standardName) {
                preferred = standardName;
                break;
            }
        }
        names.append(QString::fromLatin1(preferred));
    }
    names.removeDuplicates();
    return names;
}

QString VLTextEncoding::nameForEncodingNumber(quint64 number)
{
    for (const auto &encoding : encodingTable) {
        if (encoding.number == number)
            return QString::fromLatin1(encoding.name);
    }
    return {};
}

QList<quint64> VLAvailableTextEncodingNumbers()
{
    QList<quint64> numbers;
    for (const auto &encoding : encodingTable) {
        if (VLTextEncoding::isAvailable(QString::fromLatin1(encoding.name)))
            numbers.append(encoding.number);
    }
    return numbers;
}
