// Delimited text of tasks and resources: CSV (type
// "public.comma-separated-values-text", extension csv), which is read and
// written, and plain text (type "public.plain-text", extension txt), which is
// read. Reading makes tasks or resources for the importing project with
// VLCSVParser; writing makes the text of the project's tasks or resources,
// one line each (VLTextLines), with a header line when the options ask for
// one, in the options' encoding.
#pragma once

#include "VLFileFormat.h"

class VLTextFileFormat : public VLFileFormat
{
public:
    // The CSV format when `csv`, else the plain-text one.
    explicit VLTextFileFormat(bool csv);

    QString typeIdentifier() const override;
    QStringList extensions() const override;
    Roles roles() const override;

    QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const override;
    QList<std::shared_ptr<VLResource>> readResourcesFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const override;

    // The text of the entries the options choose: EntryType 0 the tasks
    // (without the project summary task), 1 the resources; ExportType 0 all
    // of them, 3 the selected rows of the visible ones, any other value the
    // visible ones. Characters the encoding lacks are replaced. A null array,
    // with the error, for another entry type or an unknown encoding.
    QByteArray writeProject(VLProject &project, const QVariantMap &options, VLError *error) const override;

private:
    bool m_csv;
};
