// The project's file entry points: documents by type, the native and legacy
// files, the import entry points and the exports (MS Project XML, MPP,
// delimited text, iCalendar, OPML, and the dispatch of an export by its file
// extension). Each hands the work to its format (Classes/formats), looked up
// in the file-format registry by type or by the file's extension; the
// partial imports read into a scratch project (project files) or for this
// project (list files) and bring the tasks or resources over.
#include "VLProject.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLImportExportOptions.h"
#include "VLLegacyFileFormat.h"
#include "VLMPPFormat.h"
#include "VLMSProjectXMLFormat.h"
#include "VLNativeProjectFormat.h"
#include "VLOPMLFormat.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"

namespace
{

// What a partial import reads, with this project's batch flag raised
// meanwhile so that it does not recalculate for every single insertion. An
// exception on the way ends in its reason as the error; whatever was read
// before stays.
template<class Read> auto readBatched(VLProject *project, VLUpdateMode batch, VLError *error, Read read)
{
    VLUpdateScope scope(project, batch);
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
    return VLFileFormatRegistry::shared().readProjectFromFile(*scratch, path, format.typeIdentifier(), error)
        ? scratch
        : nullptr;
}

} // namespace

QByteArray VLProject::exportVLP3FileAsTemplate(bool)
{
    return VLNativeProjectFormat::fileData(*this);
}

bool VLProject::loadVLP3File(const QByteArray &data, bool isTemplate, VLError *error)
{
    return VLNativeProjectFormat::readFileData(*this, data, isTemplate, error);
}

bool VLProject::loadTemplate(const QString &path, VLError *error)
{
    return VLNativeProjectFormat::readFile(*this, path, true, error);
}

std::optional<QVariantMap> VLProject::readProjectProps(const QString &path)
{
    return VLNativeProjectFormat::propertiesOfFile(path);
}

std::optional<QVariantMap> VLProject::projectPropsOfFileData(const QByteArray &data)
{
    return VLNativeProjectFormat::propertiesOfFileData(data);
}

QVariantMap VLProject::projectProps()
{
    return VLNativeProjectFormat::properties(*this);
}

bool VLProject::loadVLPFile(const QByteArray &data, bool isTemplate, VLError *error)
{
    return VLLegacyFileFormat::readFileData(*this, data, isTemplate, error);
}

bool VLProject::loadXMLFile(const QByteArray &data, VLError *error)
{
    return VLFileFormatRegistry::shared().readProject(*this, data, VLMSProjectXMLType, QString(), error);
}

bool VLProject::loadMPPFile(const QString &path, VLError *error)
{
    return VLMPPFormat::readFile(*this, path, error);
}

std::shared_ptr<VLProject> VLProject::loadProjectFromUrl(const QString &path, qint64 rowIndex, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    if (!format || !format->roles().testFlag(VLFileFormat::ReadsProject))
        return nullptr;
    const std::shared_ptr<VLProject> scratch = readBatched(
        this, VLUpdateMode::MultipleTasks, error, [&] { return readScratchProject(*format, path, error); });
    if (scratch && !scratch->tasks().isEmpty())
        copyTasks(scratch->tasks(), rowIndex);
    return scratch;
}

void VLProject::loadTasksFromUrl(const QString &path, const QVariantMap &options, qint64 rowIndex, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    if (!format || !format->roles().testFlag(VLFileFormat::ReadsTasks)) {
        loadProjectFromUrl(path, rowIndex, error);
        return;
    }
    const QList<std::shared_ptr<VLTask>> tasks = readBatched(this, VLUpdateMode::MultipleTasks, error,
        [&] { return VLFileFormatRegistry::shared().readTasksFromFile(*this, path, options, error); });
    if (!tasks.isEmpty())
        copyTasks(tasks, rowIndex);
}

QList<std::shared_ptr<VLResource>> VLProject::loadResourcesFromUrl(
    const QString &path, const QVariantMap &options, qint64, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    QList<std::shared_ptr<VLResource>> resources;
    if (format && format->roles().testFlag(VLFileFormat::ReadsResources)) {
        resources = readBatched(this, VLUpdateMode::MultipleResources, error,
            [&] { return VLFileFormatRegistry::shared().readResourcesFromFile(*this, path, options, error); });
    } else if (format && format->roles().testFlag(VLFileFormat::ReadsProject)) {
        const std::shared_ptr<VLProject> scratch = readBatched(
            this, VLUpdateMode::MultipleResources, error, [&] { return readScratchProject(*format, path, error); });
        if (scratch)
            resources = scratch->resources();
    }
    if (resources.isEmpty())
        VLUserInteraction::current()->beep();
    return resources;
}

QByteArray VLProject::exportXMLFileWithOptions(const QVariantMap &options)
{
    return VLMSProjectXMLFormat().writeProject(*this, options, nullptr);
}

QByteArray VLProject::exportTextFileWithOptions(const QVariantMap &options, VLError *error)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLCSVType);
    if (!format || !format->canWrite()) {
        if (error)
            *error = VLError::withReason(VLErrorText(QStringLiteral("VLExportFormatNotSupported")).arg("csv"));
        return QByteArray();
    }
    return format->writeProject(*this, options, error);
}

QByteArray VLProject::exportICalFileWithOptions(const QVariantMap &options)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLICalendarType);
    return format ? format->writeProject(*this, options, nullptr) : QByteArray();
}

QByteArray VLProject::exportOPMLFileWithOptions(const QVariantMap &options)
{
    return VLOPMLFormat().writeProject(*this, options, nullptr);
}

void VLProject::processChildsOfTask(
    const VLTask *task, QString &outline, QString &expansionState, const QString &indent) const
{
    VLOPMLFormat::appendOutlinesOfChildren(task, outline, expansionState, indent);
}

bool VLProject::exportDataWithUrl(const QString &path, const QVariantMap &options, VLError *error)
{
    const QString extension = options.value(VLMappingInfoFileExtensionKey).toString();
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForExtension(extension);
    if (!format || !format->canWrite() || !format->extensions().contains(extension)) {
        if (error)
            *error = VLError::withReason(VLErrorText(QStringLiteral("VLExportFormatNotSupported")).arg(extension));
        return false;
    }
    return format->writeProjectToFile(*this, path, options, error);
}

void VLProject::createStandardCalendarsForLoad()
{
    VLCalendar::createStandartCalendarsForProject(this, m_calendars);
}

namespace
{

const VLFileFormat *documentFormatFor(const QString &path, const QString &typeIdentifier, VLError *error)
{
    const VLFileFormatRegistry &registry = VLFileFormatRegistry::shared();
    const VLFileFormat *format = typeIdentifier.isEmpty() ? registry.formatForPath(path)
                                                          : registry.formatForTypeIdentifier(typeIdentifier);
    if (!format && error)
        *error = VLFileFormat::notSupportedError(VLFileFormat::extensionOfPath(path));
    return format;
}

} // namespace

bool VLProject::readFromFile(const QString &path, const QString &typeIdentifier, VLError *error)
{
    return VLFileFormatRegistry::shared().readProjectFromFile(*this, path, typeIdentifier, error);
}

bool VLProject::writeToFile(const QString &path, const QString &typeIdentifier, VLError *error)
{
    const VLFileFormat *format = documentFormatFor(path, typeIdentifier, error);
    if (format && !format->canWrite()) {
        if (error)
            *error = VLFileFormat::notSupportedError(VLFileFormat::extensionOfPath(path));
        return false;
    }
    return format && format->writeProjectToFile(*this, path, {}, error);
}
