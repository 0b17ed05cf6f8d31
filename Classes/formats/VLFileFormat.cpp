#include "VLFileFormat.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLFileSaving.h"
#include "VLLocalizedString.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

VLFileFormat::~VLFileFormat() = default;

VLError VLFileFormat::notSupportedError(const QString &extension)
{
    return VLError::withReason(
        VLLocalizedString(VLErrorStringTable, QStringLiteral("VLImportFormatNotSupported")).arg(extension));
}

VLError VLFileFormat::corruptFileError()
{
    return VLError::withReason(VLStandardText(QStringLiteral("File is corrupt or of the wrong format.")));
}

QString VLFileFormat::extensionOfPath(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

void VLFileFormat::refuse(VLError *error) const
{
    if (error)
        *error = notSupportedError(extensions().value(0));
}

bool VLFileFormat::readProject(VLProject &, const QByteArray &, VLError *error) const
{
    refuse(error);
    return false;
}

bool VLFileFormat::readProject(VLProject &project, QIODevice *device, VLError *error) const
{
    if (!device || !device->isReadable()) {
        if (error)
            *error = VLError::withReason(device ? device->errorString() : QString());
        return false;
    }
    return readProject(project, device->readAll(), error);
}

bool VLFileFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return false;
    }
    return readProject(project, file.readAll(), error);
}

QByteArray VLFileFormat::writeProject(VLProject &, const QVariantMap &, VLError *error) const
{
    refuse(error);
    return QByteArray();
}

bool VLFileFormat::writeProject(VLProject &project, QIODevice *device, const QVariantMap &options, VLError *error) const
{
    if (!device || !device->isWritable()) {
        if (error)
            *error = VLError::withReason(device ? device->errorString() : QString());
        return false;
    }
    return writeProjectToDevice(project, *device, options, error);
}

bool VLFileFormat::writeProjectToFile(
    VLProject &project, const QString &path, const QVariantMap &options, VLError *error) const
{
    return VLFileSaving::saveFile(
        path, [&](QIODevice &device, VLError *writeError) {
            return writeProjectToDevice(project, device, options, writeError);
        }, error);
}

bool VLFileFormat::writeProjectToDevice(
    VLProject &project, QIODevice &device, const QVariantMap &options, VLError *error) const
{
    const QByteArray data = writeProject(project, options, error);
    if (data.isNull())
        return false;
    if (device.write(data) != data.size()) {
        if (error)
            *error = VLError::withReason(device.errorString());
        return false;
    }
    return true;
}

QList<std::shared_ptr<VLTask>> VLFileFormat::readTasksFromFile(
    VLProject &, const QString &, const QVariantMap &, VLError *error) const
{
    refuse(error);
    return {};
}

QList<std::shared_ptr<VLResource>> VLFileFormat::readResourcesFromFile(
    VLProject &, const QString &, const QVariantMap &, VLError *error) const
{
    refuse(error);
    return {};
}
