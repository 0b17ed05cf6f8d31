#include "VLOPMLFormat.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLOPMLParser.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QFile>

QList<std::shared_ptr<VLTask>> VLOPMLFormat::readTasksFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return {};
    }
    // One byte past the bound tells a file that fits from one that does not
    // without reading it all.
    const QByteArray data = file.read(VLOPMLMaxFileSize + 1);
    if (data.size() > VLOPMLMaxFileSize) {
        if (error)
            *error = VLError::withReason(
                VLErrorText(QStringLiteral("VLOPMLFileTooLarge")).arg(VLOPMLMaxFileSize >> 20));
        return {};
    }
    return readTasks(receiver, data, error);
}

QList<std::shared_ptr<VLTask>> VLOPMLFormat::readTasks(VLProject &receiver, const QByteArray &data, VLError *error) const
{
    QList<std::shared_ptr<VLTask>> tasks;
    VLOPMLParser(&receiver).parseData(data, tasks, error);
    return tasks;
}

QByteArray VLOPMLFormat::writeProject(VLProject &project, const QVariantMap &options, VLError *) const
{
    return project.exportOPMLFileWithOptions(options);
}
