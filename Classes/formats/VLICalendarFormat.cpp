#include "VLICalendarFormat.h"

#include "VLError.h"
#include "VLException.h"
#include "VLICalParser.h"
#include "VLTask.h"

#include <QtCore/QFile>

QList<std::shared_ptr<VLTask>> VLICalendarFormat::readTasksFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return {};
    }
    // Read one byte past the bound: a device without end (or a vast file)
    // is told from one that fits without reading it all.
    const QByteArray data = file.read(VLICalMaxFileSize + 1);
    if (data.size() > VLICalMaxFileSize) {
        if (error)
            *error = VLError::withReason(QStringLiteral("The calendar file is too large."));
        return {};
    }
    return readTasks(receiver, data, error);
}

QList<std::shared_ptr<VLTask>> VLICalendarFormat::readTasks(
    VLProject &receiver, const QByteArray &data, VLError *error) const
{
    QList<std::shared_ptr<VLTask>> tasks;
    try {
        VLICalParser(&receiver).parseData(data, tasks);
    } catch (const VLException &exception) {
        if (error)
            *error = VLError::withReason(exception.reason());
    }
    return tasks;
}
