// Projects (vlp) and templates (vlt) of the earlier generation, in either of
// their archive layouts: read only. Whatever a damaged archive raises while
// it is read becomes the "File is corrupt or of the wrong format." error,
// and the project is left empty rather than holding part of the file.
//
// The archive holds the project's own state key by key, so the format is a
// friend of VLProject; the entries read themselves.
#pragma once

#include "VLFileFormat.h"

class VLKeyedUnarchiver;

class VLLegacyFileFormat : public VLFileFormat
{
public:
    explicit VLLegacyFileFormat(bool isTemplate)
        : m_isTemplate(isTemplate)
    {
    }

    QString typeIdentifier() const override;
    QStringList extensions() const override;
    Roles roles() const override { return ReadsProject; }
    bool readProject(VLProject &project, const QByteArray &data, VLError *error) const override;

    // A file in either archive layout read into the project, which is new.
    // Data of neither layout, or whose header or digest fails, answers false
    // with "File is corrupt or of the wrong format."; damage found while the
    // archive is read raises a VLException (readProject() catches it), the
    // project a new one again by then. A template keeps the project's
    // identity, dates and calendars and adds its own calendars under names
    // of their own.
    static bool readFileData(VLProject &project, const QByteArray &data, bool isTemplate, VLError *error);

private:
    // The project's values and lists from the archive, and its calendars.
    static void readArchive(VLProject &project, VLKeyedUnarchiver &archive, bool isTemplate);
    static void readCalendars(VLProject &project, VLKeyedUnarchiver &archive, bool isTemplate, qint64 calendarIndex);

    bool m_isTemplate;
};
