// Conversions between Qt's and ICU's UTF-16 strings, for the ICU wrappers.
#pragma once

#include <QtCore/QString>

#include <unicode/unistr.h>

inline icu::UnicodeString VLToICUString(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

inline QString VLFromICUString(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
