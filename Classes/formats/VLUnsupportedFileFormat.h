// A file type the program names but cannot read yet (MPP): it takes the
// place of the format in the registry, with the roles the format will
// have, and refuses every file with the "not supported yet" error for the
// file's extension, without reading it. A real format registered under the
// same identifier replaces it.
#pragma once

#include "VLFileFormat.h"

class VLUnsupportedFileFormat : public VLFileFormat
{
public:
    VLUnsupportedFileFormat(const QString &typeIdentifier, const QStringList &extensions, Roles roles)
        : m_typeIdentifier(typeIdentifier)
        , m_extensions(extensions)
        , m_roles(roles)
    {
    }

    QString typeIdentifier() const override { return m_typeIdentifier; }
    QStringList extensions() const override { return m_extensions; }
    Roles roles() const override { return m_roles; }

    bool readProjectFromFile(VLProject &project, const QString &path, VLError *error) const override;
    QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const override;
    QList<std::shared_ptr<VLResource>> readResourcesFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const override;

private:
    QString m_typeIdentifier;
    QStringList m_extensions;
    Roles m_roles;
};
