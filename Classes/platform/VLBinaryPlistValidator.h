// A structural check of a binary property list ("bplist00") before it is handed
// to libplist. libplist trusts the trailer and offset table, follows references
// recursively without a depth limit, and expands every reference to a shared
// container into a copy of its own, so a few hundred hostile bytes could exhaust
// the stack or the memory. This walks the object table once, without recursion,
// and accepts only what parses within bounds: every offset and reference in
// range, every object inside the object area, dictionary keys that are strings,
// no reference cycle, a limited nesting depth and a limited expanded size.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class VLBinaryPlistValidator
{
public:
    // libplist takes the length as 32 bits; archives of this program stay far below.
    static constexpr qsizetype maxDataSize = qsizetype(1) << 30;
    // Keyed archives nest five levels deep ($objects, object, list of references).
    static constexpr int defaultMaxDepth = 64;

    // An empty text when the data may be parsed, else why not.
    static QString check(const QByteArray &data, int maxDepth = defaultMaxDepth);
};
