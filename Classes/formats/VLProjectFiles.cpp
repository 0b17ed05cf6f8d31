#include "VLProjectFiles.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLImportExportOptions.h"
#include "VLMSProjectXMLFormat.h"
#include "VLOPMLFormat.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"

namespace
{

// What a partial import reads, with the receiving project's batch flag
// raised meanwhile so that it does not recalculate for every single
// insertion. An exception on the way ends in its reason as the error;
// whatever was read before stays.
template<class Read> auto readBatched(VLProject &project, VLUpdateMode batch, VLError *error, Read read)
{
    VLUpdateScope scope(&project, batch);
    decltype(read()) result {};
    try {
        result = read();
    } catch (const VLException &exception) {
        if (error)
            *error = VLError::withReason(exception.reason());
    }
    return result;
}

// A project file read into a new scratch project; none when it could not be
// read.
std::shared_ptr<VLProject> readScratchProject(const VLFileFormat &format, const QString &path, VLError *error)
{
    auto scratch = std::make_shared<VLProject>();
    return VLFileFormatRegistry::shared().readProjectFromFile(*scratch, path, format.typeIdentifier(), error) ? scratch
                                                                                                              : nullptr;
}

} // namespace

bool VLProjectFiles::loadXMLFile(VLProject &project, const QByteArray &data, VLError *error)
{
    return VLFileFormatRegistry::shared().readProject(project, data, VLMSProjectXMLType, QString(), error);
}

std::shared_ptr<VLProject> VLProjectFiles::loadProjectFromUrl(
    VLProject &project, const QString &path, qint64 rowIndex, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    if (!format || !format->roles().testFlag(VLFileFormat::ReadsProject))
        return nullptr;
    const std::shared_ptr<VLProject> scratch = readBatched(
        project, VLUpdateMode::MultipleTasks, error, [&] { return readScratchProject(*format, path, error); });
    if (scratch && !scratch->tasks().isEmpty()) {
        // Each task keeps the plan it was read into alive: the copy may end
        // after the user has answered how to match its resources, and the
        // tasks' assignments belong to that plan.
        QList<std::shared_ptr<VLTask>> tasks;
        tasks.reserve(scratch->tasks().size());
        for (const std::shared_ptr<VLTask> &task : scratch->tasks())
            tasks.append(std::shared_ptr<VLTask>(scratch, task.get()));
        project.copyTasks(tasks, rowIndex);
    }
    return scratch;
}

void VLProjectFiles::loadTasksFromUrl(
    VLProject &project, const QString &path, const QVariantMap &options, qint64 rowIndex, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    if (!format || !format->roles().testFlag(VLFileFormat::ReadsTasks)) {
        loadProjectFromUrl(project, path, rowIndex, error);
        return;
    }
    const QList<std::shared_ptr<VLTask>> tasks = readBatched(project, VLUpdateMode::MultipleTasks, error,
        [&] { return VLFileFormatRegistry::shared().readTasksFromFile(project, path, options, error); });
    if (!tasks.isEmpty())
        project.copyTasks(tasks, rowIndex);
}

QList<std::shared_ptr<VLResource>> VLProjectFiles::loadResourcesFromUrl(
    VLProject &project, const QString &path, const QVariantMap &options, qint64, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    QList<std::shared_ptr<VLResource>> resources;
    if (format && format->roles().testFlag(VLFileFormat::ReadsResources)) {
        resources = readBatched(project, VLUpdateMode::MultipleResources, error,
            [&] { return VLFileFormatRegistry::shared().readResourcesFromFile(project, path, options, error); });
    } else if (format && format->roles().testFlag(VLFileFormat::ReadsProject)) {
        const std::shared_ptr<VLProject> scratch = readBatched(
            project, VLUpdateMode::MultipleResources, error, [&] { return readScratchProject(*format, path, error); });
        // Each resource keeps the plan it was read into alive: its calendar
        // and assignments belong to that plan.
        if (scratch)
            for (const std::shared_ptr<VLResource> &resource : scratch->resources())
                resources.append(std::shared_ptr<VLResource>(scratch, resource.get()));
    }
    if (resources.isEmpty())
        VLUserInteraction::current()->beep();
    return resources;
}

QByteArray VLProjectFiles::exportXMLFileWithOptions(VLProject &project, const QVariantMap &options)
{
    return VLMSProjectXMLFormat().writeProject(project, options, nullptr);
}

QByteArray VLProjectFiles::exportTextFileWithOptions(VLProject &project, const QVariantMap &options, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLCSVType);
    if (!format || !format->canWrite()) {
        if (error)
            *error = VLError::withReason(VLErrorText(QStringLiteral("VLExportFormatNotSupported")).arg("csv"));
        return QByteArray();
    }
    return format->writeProject(project, options, error);
}

QByteArray VLProjectFiles::exportICalFileWithOptions(VLProject &project, const QVariantMap &options)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLICalendarType);
    return format ? format->writeProject(project, options, nullptr) : QByteArray();
}

QByteArray VLProjectFiles::exportOPMLFileWithOptions(VLProject &project, const QVariantMap &options)
{
    return VLOPMLFormat().writeProject(project, options, nullptr);
}

bool VLProjectFiles::exportDataWithUrl(
    VLProject &project, const QString &path, const QVariantMap &options, VLError *error)
{
    const QString extension = options.value(VLMappingInfoFileExtensionKey).toString();
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForExtension(extension);
    if (!format || !format->canWrite() || !format->extensions().contains(extension)) {
        if (error)
            *error = VLError::withReason(VLErrorText(QStringLiteral("VLExportFormatNotSupported")).arg(extension));
        return false;
    }
    return format->writeProjectToFile(project, path, options, error);
}

bool VLProjectFiles::writeToFile(VLProject &project, const QString &path, const QString &typeIdentifier, VLError *error)
{
    const VLFileFormatRegistry &registry = VLFileFormatRegistry::shared();
    const VLFileFormat *format
        = typeIdentifier.isEmpty() ? registry.formatForPath(path) : registry.formatForTypeIdentifier(typeIdentifier);
    if (!format || !format->canWrite()) {
        if (error)
            *error = VLFileFormat::notSupportedError(VLFileFormat::extensionOfPath(path));
        return false;
    }
    return format->writeProjectToFile(project, path, {}, error);
}
