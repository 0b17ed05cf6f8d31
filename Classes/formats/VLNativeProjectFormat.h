// The program's own documents: VLP3 projects (extension vlp3) and templates
// (vlt3), written and read by the project (VLProjectNativeFile.cpp). A file
// read by its path is a template when its extension is vlt3; bytes read
// without a path are a project.
#pragma once

#include "VLFileFormat.h"

class VLNativeProjectFormat : public VLFileFormat
{
public:
    static inline const QString projectExtension = QStringLiteral("vlp3");
    static inline const QString templateExtension = QStringLiteral("vlt3");

    QString typeIdentifier() const override { return VLNativeProjectType; }
    QStringList extensions() const override { return { projectExtension, templateExtension }; }
    Roles roles() const override { return ReadsProject | WritesProject; }

    bool readProject(VLProject &project, const QByteArray &data, VLError *error) const override;
    bool readProjectFromFile(VLProject &project, const QString &path, VLError *error) const override;
    // The options are accepted and not read.
    QByteArray writeProject(VLProject &project, const QVariantMap &options, VLError *error) const override;
};
