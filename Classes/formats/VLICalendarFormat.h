// iCalendar (ics) and vCalendar (vcs) files: tasks from their events, read
// by VLICalParser for the importing project. One class serves both types;
// the iCalendar one also writes a plan's tasks as events (the export).
#pragma once

#include "VLFileFormat.h"

// The import option naming the zone (an IANA id) the plan's times are in;
// the system's zone without it.
inline const QString VLICalTimeZoneOption = QStringLiteral("iCalTimeZone");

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
    Roles roles() const override;

    // Of the options only the zone is read. What the reading passed over
    // becomes load notes of the receiver. A file that cannot be read, is
    // refused or is cut off gives its error; the tasks of the events read
    // are returned all the same.
    QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const override;
    QList<std::shared_ptr<VLTask>> readTasks(
        VLProject &receiver, const QByteArray &data, VLError *error, const QVariantMap &options = {}) const;

    // The tasks the options choose as one iCalendar file in UTF-8, one event
    // for each task that is neither a blank row nor a summary: ExportType 0
    // all tasks, 3 the selected rows of the visible ones, any other value
    // the visible ones; iCalResources, when 0 or more, keeps the tasks
    // assigned to the resource at that position. iCalTasks 2 writes all-day
    // events (the finish day the last day of the event), 1 events with
    // times in the system's time zone (described by a VTIMEZONE), 0 (or
    // none) all-day events for tasks of a working day or more and events
    // with times for shorter ones. Names are escaped and long lines folded.
    QByteArray writeProject(VLProject &project, const QVariantMap &options, VLError *error) const override;

private:
    QString m_typeIdentifier;
    QString m_extension;
};
