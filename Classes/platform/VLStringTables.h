// The named string tables of texts shown to the user. Each table is a flat JSON
// object compiled in as the resource ":/strings/<Table>.json", read once on
// first use; lookups are safe from any thread (documents may be read on a
// worker thread).
#pragma once

#include <QString>

class VLStringTables
{
public:
    // The text of key in table; the key itself when the table or key is missing,
    // so an untranslated text still shows something recognisable.
    static QString localizedString(const QString &table, const QString &key);
    // As above, but answers fallback when the table has no such key.
    static QString localizedString(const QString &table, const QString &key, const QString &fallback);
    static bool contains(const QString &table, const QString &key);
};
