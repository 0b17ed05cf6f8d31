#include "VLUnsupportedFileFormat.h"

#include "VLError.h"

namespace
{

void refuseFile(const QString &path, VLError *error)
{
    if (error)
        *error = VLFileFormat::notSupportedError(VLFileFormat::extensionOfPath(path));
}

} // namespace

bool VLUnsupportedFileFormat::readProjectFromFile(VLProject &, const QString &path, VLError *error) const
{
    refuseFile(path, error);
    return false;
}

QList<std::shared_ptr<VLTask>> VLUnsupportedFileFormat::readTasksFromFile(
    VLProject &, const QString &path, const QVariantMap &, VLError *error) const
{
    refuseFile(path, error);
    return {};
}

QList<std::shared_ptr<VLResource>> VLUnsupportedFileFormat::readResourcesFromFile(
    VLProject &, const QString &path, const QVariantMap &, VLError *error) const
{
    refuseFile(path, error);
    return {};
}
