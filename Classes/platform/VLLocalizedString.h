#pragma once

#include "VLStringTables.h"

inline QString VLLocalizedString(const QString &table, const QString &key)
{
    return VLStringTables::localizedString(table, key);
}

inline QString VLLocalizedString(const QString &table, const QString &key, const QString &fallback)
{
    return VLStringTables::localizedString(table, key, fallback);
}
