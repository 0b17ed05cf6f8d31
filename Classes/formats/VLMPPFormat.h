// Microsoft Project MPP files (mpp) and templates (mpt), read only. Both go
// through the MPP parser (VLMPPParser, in mpp/ beside this file), so a
// template opens, and imports into a project, as its plan. The parser reads
// the compound file itself, so the format works on paths, not bytes.
#pragma once

#include "VLFileFormat.h"

class VLMPPFormat : public VLFileFormat
{
public:
    QString typeIdentifier() const override { return VLMPPType; }
    QStringList extensions() const override { return { QStringLiteral("mpp"), QStringLiteral("mpt") }; }
    Roles roles() const override { return ReadsProject; }

    // A file that cannot be read gives the parser's message and leaves the
    // project as a new one.
    bool readProjectFromFile(VLProject &project, const QString &path, VLError *error) const override;
    static bool readFile(VLProject &project, const QString &path, VLError *error);
};
