#include "VLArchiveException.h"

VLArchiveException::VLArchiveException(const QString &name, const QString &reason)
    : VLException(name, reason)
{
}

void VLArchiveException::raiseBadFileFormat(const QString &reason)
{
    throw VLArchiveException(badFileFormatName, reason);
}

void VLArchiveException::raiseInvalidOperation(const QString &reason)
{
    throw VLArchiveException(invalidArchiveOperationName, reason);
}
