// The exception of the keyed archiver and unarchiver. Every damaged, truncated or
// hostile archive ends in one with the name "VLKeyedUnarchiverBadFileFormat";
// asking the archiver for something the layout cannot hold (an unsupported
// value type, a null element in a list, encoding after finishing) ends in one
// with the name of an invalid archive operation.
#pragma once

#include "VLException.h"

class VLArchiveException : public VLException
{
public:
    static inline const QString badFileFormatName = QStringLiteral("VLKeyedUnarchiverBadFileFormat");
    static inline const QString invalidArchiveOperationName = QStringLiteral("NSInvalidArchiveOperationException");

    VLArchiveException(const QString &name, const QString &reason);

    bool isBadFileFormat() const { return name() == badFileFormatName; }

    [[noreturn]] static void raiseBadFileFormat(const QString &reason);
    [[noreturn]] static void raiseInvalidOperation(const QString &reason);
};
