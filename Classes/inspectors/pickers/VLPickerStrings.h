// The pickers' texts: keys of the standard string table.
#pragma once

#include "VLLocalizedString.h"

inline QString VLPickerText(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}
