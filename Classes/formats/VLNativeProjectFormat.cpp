#include "VLNativeProjectFormat.h"

#include "VLError.h"
#include "VLProject.h"

#include <QtCore/QFile>

bool VLNativeProjectFormat::readProject(VLProject &project, const QByteArray &data, VLError *error) const
{
    return project.loadVLP3File(data, false, error);
}

bool VLNativeProjectFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return false;
    }
    return project.loadVLP3File(file.readAll(), extensionOfPath(path) == templateExtension, error);
}

QByteArray VLNativeProjectFormat::writeProject(VLProject &project, const QVariantMap &, VLError *error) const
{
    QByteArray data = project.exportVLP3FileAsTemplate(false);
    if (data.isNull() && error)
        *error = VLError::withReason(QStringLiteral("The project is too large to be saved."));
    return data;
}
