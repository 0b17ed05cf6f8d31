// Foreign files: the import entry points (MS Project XML, the dispatch of the
// partial imports by file type) and the MS Project XML export.
#include "VLProject.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUserInteraction.h"
#include "VLWBSMask.h"
#include "VLXMLParser.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace
{

const QString kLineEnd = QStringLiteral("\r\n");
const QString kMSProjectNamespace = QStringLiteral("http://schemas.microsoft.com/project");

VLError wrongFormatError()
{
    return VLError::withReason(
        VLLocalizedString(VLStandardStringTable, QStringLiteral("File is corrupt or of the wrong format.")));
}

// Stand-in for the readers of the formats that have not arrived yet (MPP,
// native and legacy project files, CSV, OPML, iCalendar): a clear refusal
// instead of an import that silently reads nothing.
VLError notSupportedError(const QString &extension)
{
    return VLError::withReason(
        VLLocalizedString(VLErrorStringTable, QStringLiteral("VLImportFormatNotSupported")).arg(extension));
}

// Whether the first 1000 bytes declare the MS Project XML namespace: read as
// UTF-8 and, when that gives text without the declaration, as UTF-16. Bytes
// that are no valid UTF-8 give no text and are refused at once.
bool declaresProjectNamespace(const QByteArray &data)
{
    const QByteArray head = data.left(1000);
    const QString declaration = QStringLiteral("xmlns=\"") + kMSProjectNamespace + QLatin1Char('"');
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(head);
    if (utf8.hasError())
        return false;
    if (text.toLower().contains(declaration))
        return true;
    QStringDecoder utf16(QStringDecoder::Utf16);
    text = utf16.decode(head);
    if (utf16.hasError())
        return false;
    return text.toLower().contains(declaration);
}

QString element(const QString &indentation, const char *name, const QString &value)
{
    return indentation + QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + value + QLatin1String("</")
        + QLatin1String(name) + QLatin1Char('>') + kLineEnd;
}

QString element(const QString &indentation, const char *name, qint64 value)
{
    return element(indentation, name, QString::number(value));
}

QString amount(double value)
{
    return QString::number(value, 'f', 2);
}

bool readFile(const QString &path, QByteArray *data, VLError *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return false;
    }
    *data = file.readAll();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Import entry points

bool VLProject::loadXMLFile(const QByteArray &data, VLError *error)
{
    m_lastCalendarUID = 0;
    m_lastTaskUID = 0;
    m_lastResourceUID = 0;
    m_lastAssignmentUID = 0;
    if (!declaresProjectNamespace(data)) {
        if (error)
            *error = wrongFormatError();
        return false;
    }
    VLXMLParser parser(this);
    if (!parser.parseData(data, false, error))
        return false;

    // Calendars are numbered by position in the files this program writes
    // (base calendars from 1, resource calendars after them by resource ID).
    // Taking those numbers at once keeps a plan's calendar UIDs the same
    // through any number of exports and imports.
    for (qsizetype i = 0; i < m_calendars.size(); ++i) {
        m_calendars.at(i)->setCalendarId(quint64(i));
        m_calendars.at(i)->setUID(i + 1);
    }
    for (const auto &resource : std::as_const(m_resources)) {
        VLCalendar *calendar = resource->calendar();
        if (!calendar || calendar->isBaseCalendar())
            continue;
        calendar->setCalendarId(quint64(std::max<qint64>(resource->entryId(), 0)));
        calendar->setUID(calendar->xmlUID());
    }

    // The counters hand out the next free UID: past the largest UID of
    // each kind that the file brought, so that objects made later never
    // share one with an object of the file.
    quint64 calendarUID = 0;
    for (const auto &calendar : std::as_const(m_calendars))
        calendarUID = std::max(calendarUID, quint64(std::max<qint64>(calendar->uid(), 0)) + 1);
    for (const auto &resource : std::as_const(m_resources)) {
        if (const VLCalendar *calendar = resource->calendar())
            calendarUID = std::max(calendarUID, quint64(std::max<qint64>(calendar->uid(), 0)) + 1);
    }
    m_lastCalendarUID = calendarUID;
    quint64 taskUID = 0;
    for (const auto &task : std::as_const(m_tasks))
        taskUID = std::max(taskUID, task->uid() + 1);
    m_lastTaskUID = taskUID;
    quint64 resourceUID = 0;
    for (const auto &resource : std::as_const(m_resources))
        resourceUID = std::max(resourceUID, resource->uid() + 1);
    m_lastResourceUID = resourceUID;
    quint64 assignmentUID = 0;
    for (const auto &assignment : std::as_const(m_assignments))
        assignmentUID = std::max(assignmentUID, assignment->uid() + 1);
    m_lastAssignmentUID = assignmentUID;
    return true;
}

bool VLProject::loadMPPFile(const QString &path, VLError *error)
{
    m_lastTaskUID = 0;
    m_lastResourceUID = 0;
    m_lastAssignmentUID = 0;
    if (error)
        *error = notSupportedError(QFileInfo(path).suffix().toLower());
    return false;
}

namespace
{

// What the partial imports read into: a scratch project for project files,
// the collection directly for the list formats.
struct PartialImport {
    std::shared_ptr<VLProject> scratch;
    bool read = false;
};

PartialImport readProjectFile(const QString &path, const QString &extension, VLError *error)
{
    PartialImport result;
    result.scratch = std::make_shared<VLProject>();
    try {
        if (extension == QLatin1String("xml")) {
            QByteArray data;
            if (readFile(path, &data, error))
                result.read = result.scratch->loadXMLFile(data, error);
        } else if (extension == QLatin1String("mpp") || extension == QLatin1String("mpt")) {
            result.read = result.scratch->loadMPPFile(path, error);
        } else if (extension == QLatin1String("vlp3") || extension == QLatin1String("vlp")
            || extension == QLatin1String("vlt")) {
            if (error)
                *error = notSupportedError(extension);
        }
    } catch (const VLException &exception) {
        if (error)
            *error = VLError::withReason(exception.reason());
        result.read = false;
    }
    return result;
}

bool isProjectFileExtension(const QString &extension)
{
    static const QStringList extensions = { QStringLiteral("xml"), QStringLiteral("mpp"), QStringLiteral("mpt"),
        QStringLiteral("vlp3"), QStringLiteral("vlp"), QStringLiteral("vlt") };
    return extensions.contains(extension);
}

} // namespace

std::shared_ptr<VLProject> VLProject::loadProjectFromUrl(const QString &path, qint64 rowIndex, VLError *error)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (!isProjectFileExtension(extension))
        return nullptr;
    const bool wasMultiple = m_multipleTasks;
    m_multipleTasks = true;
    PartialImport import = readProjectFile(path, extension, error);
    QList<std::shared_ptr<VLTask>> tasks;
    if (import.read)
        tasks = import.scratch->tasks();
    m_multipleTasks = wasMultiple;
    if (!tasks.isEmpty())
        copyTasks(tasks, rowIndex);
    return import.read ? import.scratch : nullptr;
}

void VLProject::loadTasksFromUrl(const QString &path, const QVariantMap &, qint64 rowIndex, VLError *error)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    static const QStringList listFormats = { QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("opml"),
        QStringLiteral("ics"), QStringLiteral("vcs") };
    if (listFormats.contains(extension)) {
        if (error)
            *error = notSupportedError(extension);
        return;
    }
    loadProjectFromUrl(path, rowIndex, error);
}

QList<std::shared_ptr<VLResource>> VLProject::loadResourcesFromUrl(
    const QString &path, const QVariantMap &, qint64, VLError *error)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    QList<std::shared_ptr<VLResource>> resources;
    if (extension == QLatin1String("csv") || extension == QLatin1String("txt")) {
        if (error)
            *error = notSupportedError(extension);
    } else if (isProjectFileExtension(extension)) {
        const bool wasMultiple = m_multipleResources;
        m_multipleResources = true;
        PartialImport import = readProjectFile(path, extension, error);
        if (import.read)
            resources = import.scratch->resources();
        m_multipleResources = wasMultiple;
    }
    if (resources.isEmpty())
        VLUserInteraction::current()->beep();
    return resources;
}

// ---------------------------------------------------------------------------
// MS Project XML export

QByteArray VLProject::exportXMLFileWithOptions(const QVariantMap &)
{
    const QString i2 = QStringLiteral("  ");
    const QString i4 = QStringLiteral("    ");
    const QString i6 = QStringLiteral("      ");
    QString xml;
    xml.reserve(4096 + m_tasks.size() * 2048 + m_assignments.size() * 1024);
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") + kLineEnd;
    xml += QStringLiteral("<Project xmlns=\"") + kMSProjectNamespace + QStringLiteral("\">") + kLineEnd;
    xml += element(i2, "SaveVersion", 14);
    const std::pair<const char *, const QString *> texts[] = { { "Name", &m_name }, { "Title", &m_title },
        { "Subject", &m_subject }, { "Company", &m_company }, { "Manager", &m_manager }, { "Author", &m_author } };
    for (const auto &[name, value] : texts) {
        if (!value->isNull())
            xml += element(i2, name, xmlEscapedString(*value));
    }
    if (m_creationDate != nullDate)
        xml += element(i2, "CreationDate", xmlDateTimeString(m_creationDate));
    xml += element(i2, "Revision", m_revison);
    if (m_lastSaved != nullDate)
        xml += element(i2, "LastSaved", xmlDateTimeString(m_lastSaved));
    xml += element(i2, "ScheduleFromStart", 1);
    xml += element(i2, "StartDate", xmlDateTimeString(m_startDate));
    xml += element(i2, "FinishDate", xmlDateTimeString(m_finishDate));
    xml += element(i2, "FYStartDate", m_fiscalYearStartMonth);
    xml += element(i2, "CriticalSlackLimit", m_criticalSlackLimit);
    xml += element(i2, "CurrencyDigits", 2);
    // Written escaped like every other text: a symbol holding "<" or "&"
    // must not break the document.
    xml += element(i2, "CurrencySymbol", xmlEscapedString(m_currencySymbol));
    xml += element(i2, "CurrencySymbolPosition", 2);
    xml += element(i2, "CalendarUID", projectCalendarIndex() + 1);
    xml += element(i2, "MinutesPerDay", m_minutesPerDay);
    xml += element(i2, "MinutesPerWeek", m_minutesPerWeek);
    xml += element(i2, "DaysPerMonth", m_daysPerMonth);
    xml += element(i2, "DefaultTaskType", qint64(m_defaultTaskType));
    xml += element(i2, "DefaultFixedCostAccrual", VLXMLParser::xmlCodeOfAccrual(m_defaultFixedCostAccrual));
    xml += element(i2, "DefaultStandardRate", amount(m_defaultStandardRate * 60.0));
    xml += element(i2, "DefaultOvertimeRate", amount(m_defaultOvertimeRate * 60.0));
    xml += element(i2, "DurationFormat", qint64(m_durationFormat));
    xml += element(i2, "WorkFormat", qint64(m_workFormat));
    xml += element(i2, "NewTasksEffortDriven", m_newTasksEffortDriven ? 1 : 0);
    xml += element(i2, "NewTasksEstimated", m_newTasksEstimated ? 1 : 0);
    xml += element(i2, "WeekStartDay", m_weekStartDay);
    if (m_statusDate != nullDate)
        xml += element(i2, "StatusDate", xmlDateTimeString(m_statusDate));
    if (m_currentDate != nullDate)
        xml += element(i2, "CurrentDate", xmlDateTimeString(m_currentDate));
    xml += element(i2, "NewTaskStartDate", qint64(m_newTaskStartDate));

    VLWBSMask *mask = wbsMask();
    if (mask && !mask->items().isEmpty()) {
        xml += i2 + QStringLiteral("<WBSMasks>") + kLineEnd;
        xml += element(i4, "VerifyUniqueCodes", mask->verifyUniqueCodes() ? 1 : 0);
        xml += element(i4, "GenerateCodes", mask->generateCodes() ? 1 : 0);
        if (!mask->prefix().isEmpty())
            xml += element(i4, "Prefix", xmlEscapedString(mask->prefix()));
        qint64 level = 0;
        for (const auto &item : std::as_const(mask->items())) {
            xml += i4 + QStringLiteral("<WBSMask>") + kLineEnd;
            xml += element(i6, "Level", ++level);
            xml += element(i6, "Type", item->type());
            xml += element(i6, "Length", item->length());
            const QString separator = item->separatorString();
            if (!separator.isEmpty())
                xml += element(i6, "Separator", xmlEscapedString(separator));
            xml += i4 + QStringLiteral("</WBSMask>") + kLineEnd;
        }
        xml += i2 + QStringLiteral("</WBSMasks>") + kLineEnd;
    }

    // The writers number the calendars by position: base calendars from 1,
    // resource calendars after them. Those numbers exist for this document
    // only, so every calendar and resource gets its own values back after.
    struct SavedNumbers {
        VLCalendar *calendar;
        quint64 calendarId;
    };
    QList<SavedNumbers> saved;
    if (!m_calendars.isEmpty()) {
        xml += i2 + QStringLiteral("<Calendars>") + kLineEnd;
        for (qsizetype i = 0; i < m_calendars.size(); ++i) {
            VLCalendar *calendar = m_calendars.at(i).get();
            saved.append({ calendar, calendar->calendarId() });
            calendar->setCalendarId(quint64(i));
            xml += calendar->xmlRepresentationWithIndentation(i4);
        }
        for (const auto &resource : std::as_const(m_resources)) {
            VLCalendar *calendar = resource->calendar();
            if (!calendar || calendar->isBaseCalendar())
                continue;
            saved.append({ calendar, calendar->calendarId() });
            // Numbered after the base calendars by the resource's ID; the
            // resource writes the same number (xmlUID()) as its CalendarUID.
            calendar->setCalendarId(quint64(std::max<qint64>(resource->entryId(), 0)));
            xml += calendar->xmlRepresentationWithIndentation(i4);
        }
        xml += i2 + QStringLiteral("</Calendars>") + kLineEnd;
    }

    // Tasks that carry progress without resources are written as
    // assignments of their own after the real ones.
    QList<VLTask *> progressTasks;
    if (!m_tasks.isEmpty()) {
        xml += i2 + QStringLiteral("<Tasks>") + kLineEnd;
        for (const auto &task : std::as_const(m_tasks)) {
            xml += task->xmlRepresentationWithIndentation(i4, &progressTasks);
        }
        xml += i2 + QStringLiteral("</Tasks>") + kLineEnd;
    }
    if (!m_resources.isEmpty()) {
        xml += i2 + QStringLiteral("<Resources>") + kLineEnd;
        for (const auto &resource : std::as_const(m_resources))
            xml += resource->xmlRepresentationWithIndentation(i4);
        xml += i2 + QStringLiteral("</Resources>") + kLineEnd;
    }
    if (!m_assignments.isEmpty() || !progressTasks.isEmpty()) {
        xml += i2 + QStringLiteral("<Assignments>") + kLineEnd;
        for (const auto &assignment : std::as_const(m_assignments))
            xml += assignment->xmlRepresentationWithIndentation(i4);
        for (qsizetype i = 0; i < progressTasks.size(); ++i)
            xml += progressTasks.at(i)->pseudoProgressAssignmentWithIndentation(i4, m_assignments.size() + i);
        xml += i2 + QStringLiteral("</Assignments>") + kLineEnd;
    }
    xml += QStringLiteral("</Project>") + kLineEnd;

    for (auto it = saved.crbegin(); it != saved.crend(); ++it)
        it->calendar->setCalendarId(it->calendarId);
    return xml.toUtf8();
}
