#include "VLTextEncoding.h"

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

    // One byte never gives more than two UTF-16 units in any ICU converter.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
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
    if (errors == Errors::Fail)
        ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;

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
