// Projects (vlp) and templates (vlt) of the earlier generation, in either of
// their archive layouts: read only. Reading is the project's legacy loader
// (VLProject::loadVLPFile); here whatever a damaged archive raises while it
// is read becomes the "File is corrupt or of the wrong format." error, and
// the project is left empty rather than holding part of the file.
#pragma once

#include "VLFileFormat.h"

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

private:
    bool m_isTemplate;
};
