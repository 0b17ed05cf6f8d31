// iCalendar (ics) and vCalendar (vcs) files: tasks from their events, read
// by VLICalParser for the importing project. One class serves both types.
#pragma once

#include "VLFileFormat.h"

class VLICalendarFormat : public VLFileFormat
{
public:
    // Larger files are refused unread.
    static constexpr qint64 VLICalMaxFileSize = qint64(64) << 20;

    VLICalendarFormat(const QString &typeIdentifier, const QString &extension)
        : m_typeIdentifier(typeIdentifier)
        , m_extension(extension)
    {
    }

    QString typeIdentifier() const override { return m_typeIdentifier; }
    QStringList extensions() const override { return { m_extension }; }
    Roles roles() const override { return ReadsTasks; }

    // The options are not read. A file that cannot be read, or a syntax
    // error, gives its error; the tasks of the events before the error are
    // returned all the same.
    QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const override;
    QList<std::shared_ptr<VLTask>> readTasks(VLProject &receiver, const QByteArray &data, VLError *error) const;

private:
    QString m_typeIdentifier;
    QString m_extension;
};
