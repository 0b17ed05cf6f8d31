#include "VLTextFileFormat.h"

#include "VLCSVParser.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTextEncoding.h"
#include "VLTextLines.h"

#include <QtCore/QFile>

namespace
{

// The file's bytes, or none with the error: a file too large to import is
// not read at all.
std::optional<QByteArray> textFileBytes(const QString &path, VLError *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return std::nullopt;
    }
    if (file.size() > VLCSVParser::maximumDataSize) {
        if (error)
            *error = VLError::withReason(
                VLErrorText(QStringLiteral("VLTextImportTooLarge")).arg(VLCSVParser::maximumDataSize / (1024 * 1024)));
        return std::nullopt;
    }
    return file.read(VLCSVParser::maximumDataSize + 1);
}

// The lines of the chosen entries of one list.
template<class Entry>
QString textFileLines(
    const QList<std::shared_ptr<Entry>> &entries, qsizetype first, const QVariantMap &options)
{
    QString text;
    const QList<qint64> rows = VLImportExportOptions::exportedRows(options, entries.size());
    for (const qint64 row : rows) {
        if (row >= first)
            text += VLTextLines::textRepresentationWithOptions(*entries.at(row), options);
    }
    return text;
}

} // namespace

VLTextFileFormat::VLTextFileFormat(bool csv)
    : m_csv(csv)
{
}

QString VLTextFileFormat::typeIdentifier() const
{
    return m_csv ? VLCSVType : VLPlainTextType;
}

QStringList VLTextFileFormat::extensions() const
{
    return { m_csv ? QStringLiteral("csv") : QStringLiteral("txt") };
}

VLFileFormat::Roles VLTextFileFormat::roles() const
{
    const Roles reads = ReadsTasks | ReadsResources;
    return m_csv ? reads | WritesProject : reads;
}

QList<std::shared_ptr<VLTask>> VLTextFileFormat::readTasksFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const
{
    QList<std::shared_ptr<VLTask>> tasks;
    if (const std::optional<QByteArray> data = textFileBytes(path, error))
        VLCSVParser(&receiver).parseDataForTasks(*data, tasks, options, error);
    return tasks;
}

QList<std::shared_ptr<VLResource>> VLTextFileFormat::readResourcesFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const
{
    QList<std::shared_ptr<VLResource>> resources;
    if (const std::optional<QByteArray> data = textFileBytes(path, error))
        VLCSVParser(&receiver).parseDataForResources(*data, resources, options, error);
    return resources;
}

QByteArray VLTextFileFormat::writeProject(VLProject &project, const QVariantMap &options, VLError *error) const
{
    if (!m_csv) {
        refuse(error);
        return QByteArray();
    }
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = VLError::withReason(reason);
        return QByteArray();
    };
    const unsigned number = VLImportExportOptions::textEncoding(options);
    const QString encoding = VLTextEncoding::nameForEncodingNumber(number);
    if (encoding.isEmpty() || !VLTextEncoding::isAvailable(encoding))
        return fail(VLErrorText(QStringLiteral("VLTextUnknownEncoding")).arg(number));

    const bool all = VLImportExportOptions::exportType(options) == VLImportExportOptions::ExportAll;
    QString text;
    if (options.value(VLMappingInfoIncludeHeaderKey).toBool())
        text += VLTextLines::headerLineWithOptions(options);
    switch (options.value(VLMappingInfoEntryTypeKey, 0).toInt()) {
    case VLImportExportOptions::EntryTasks: {
        const QList<std::shared_ptr<VLTask>> &tasks = all ? project.tasks() : project.visibleTasks();
        // The project summary task stands for the whole plan: as a line it
        // would come back as one more task.
        const bool summaryFirst = !tasks.isEmpty() && tasks.constFirst() == project.tasks().value(0);
        text += textFileLines(tasks, summaryFirst ? 1 : 0, options);
        break;
    }
    case VLImportExportOptions::EntryResources:
        text += textFileLines(all ? project.resources() : project.visibleResources(), 0, options);
        break;
    default:
        return fail(VLErrorText(QStringLiteral("VLTextExportNothing")));
    }
    const std::optional<QByteArray> bytes = VLTextEncoding::encode(text, encoding, VLTextEncoding::Errors::Substitute);
    if (!bytes)
        return fail(VLErrorText(QStringLiteral("VLTextUnknownEncoding")).arg(number));
    return bytes->isNull() ? QByteArray("") : *bytes;
}
