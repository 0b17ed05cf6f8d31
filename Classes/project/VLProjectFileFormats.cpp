// Foreign files: the import entry points and the exports (MS Project XML,
// MPP, delimited text, iCalendar, OPML, and the dispatch of an export by its file extension). They
// look the format up in the file-format registry, by type or by the file's
// extension, and hand it the reading and writing; the partial imports read
// into a scratch project (project files) or for this project (list files)
// and bring the tasks or resources over.
#include "VLProject.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLImportExportOptions.h"
#include "VLMPPParser.h"
#include "VLMSProjectXMLFormat.h"
#include "VLOPMLParser.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"


#include <vector>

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

bool VLProject::loadXMLFile(const QByteArray &data, VLError *error)
{
    return VLFileFormatRegistry::shared().readProject(*this, data, VLMSProjectXMLType, QString(), error);
}

bool VLProject::loadMPPFile(const QString &path, VLError *error)
{
    m_lastTaskUID = 0;
    m_lastResourceUID = 0;
    m_lastAssignmentUID = 0;
    VLMPPParser parser(this);
    if (parser.parseFile(path, false))
        return true;
    if (error)
        *error = VLError::withReason(parser.lastError());
    return false;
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

QByteArray VLProject::exportOPMLFileWithOptions(const QVariantMap &)
{
    const QLatin1String lineEnd("\r\n");
    const VLTask *root = projectTask();
    QString body = QStringLiteral("  <body");
    QString expansionState;
    body += QLatin1Char('>') + lineEnd;
    const VLTask *only = root && root->childTasks().size() == 1 ? root->childTasks().constFirst().get() : nullptr;
    if (only && only->childTasks().isEmpty() && xmlEscapedString(only->name()).isEmpty()) {
        // One unnamed row alone would read back as the empty plan's
        // placeholder below: its outline says it is a row of the plan.
        body += QLatin1String("    <outline text=\"\" ") + VLOPMLRowAttribute + QLatin1String("=\"true\"/>") + lineEnd;
    } else if (root && !root->childTasks().isEmpty()) {
        processChildsOfTask(root, body, expansionState, QStringLiteral("    "));
    } else {
        // The body of an outline holds at least one outline: an empty plan
        // writes one empty outline, which the import reads as no task.
        body += QLatin1String("    <outline text=\"\"/>") + lineEnd;
    }
    body += QLatin1String("  </body>");

    QString text = QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + lineEnd
        + QLatin1String("<opml version=\"1.0\">") + lineEnd + QLatin1String("  <head>") + lineEnd
        + QLatin1String("    <title>") + xmlEscapedString(root ? root->name() : QString())
        + QLatin1String("</title>") + lineEnd;
    if (!expansionState.isEmpty())
        text += QLatin1String("    <expansionState>") + expansionState + QLatin1String("</expansionState>") + lineEnd;
    text += QLatin1String("  </head>") + lineEnd + body + lineEnd + QLatin1String("</opml>");
    return text.toUtf8();
}

void VLProject::processChildsOfTask(
    const VLTask *task, QString &outline, QString &expansionState, const QString &indent) const
{
    if (!task)
        return;
    const QLatin1String lineEnd("\r\n");
    // The outline is walked with a list of open summaries instead of a call
    // per level: a plan read from a file may nest thousands of levels deep.
    struct OpenSummary {
        const VLTask *task;
        qsizetype next;
        QString indent;
    };
    std::vector<OpenSummary> open { { task, 0, indent } };
    while (!open.empty()) {
        OpenSummary &current = open.back();
        if (current.next >= current.task->childTasks().size()) {
            open.pop_back();
            // The summary's own element closes at the indentation it opened at.
            if (!open.empty())
                outline += open.back().indent + QLatin1String("</outline>") + lineEnd;
            continue;
        }
        const VLTask *child = current.task->childTasks().at(current.next++).get();
        const QString childIndent = current.indent;
        outline += childIndent + QLatin1String("<outline text=\"") + xmlEscapedString(child->name())
            + QLatin1Char('"');
        if (!child->summary()) {
            outline += QLatin1String("/>") + lineEnd;
            continue;
        }
        if (child->isExpanded()) {
            if (!expansionState.isEmpty())
                expansionState += QLatin1Char(',');
            expansionState += QString::number(child->taskId() - 1);
        }
        outline += QLatin1Char('>') + lineEnd;
        open.push_back({ child, 0, childIndent + QLatin1String("  ") });
    }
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
