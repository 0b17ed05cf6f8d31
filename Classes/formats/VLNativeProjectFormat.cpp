// The native file: writing the project as a VLP3 file (header, properties
// block, compressed body archive) and reading one back as a project or as a
// template. The layout is described with the declarations in
// VLNativeProjectFormat.h.
//
// Reading trusts nothing of the file: the header's length and the trailer's
// are checked against the data (VLDataExtensions caps what inflating may
// allocate), the properties block may name no class, the body is decoded by
// the project's unarchiver (only registered classes, bounded nesting, no
// cycles) and the decoded plan is checked for soundness before it is kept.
// A file that fails anywhere leaves the project as a new one.
#include "VLNativeProjectFormat.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDataExtensions.h"
#include "VLDateTexts.h"
#include "VLDocument.h"
#include "VLError.h"
#include "VLException.h"
#include "VLFilterDescription.h"
#include "VLICUNumberFormat.h"
#include "VLKeyedArchiver.h"
#include "VLKeyedUnarchiver.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLProjectLoad.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLWBSMask.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QtEndian>

#include <new>

namespace VLNativeFileKeys
{

const QString fileVersion = QStringLiteral("FileVersion");
const QString saveVersion = QStringLiteral("VLProjectSaveVersion");
constexpr qint64 saveVersionValue = 33;
const QString guid = QStringLiteral("GUID");
const QString name = QStringLiteral("Name");
const QString title = QStringLiteral("Title");
const QString subject = QStringLiteral("Subject");
const QString company = QStringLiteral("Company");
const QString manager = QStringLiteral("Manager");
const QString author = QStringLiteral("Author");
const QString creationDate = QStringLiteral("CreationDate");
const QString lastSaved = QStringLiteral("LastSaved");
const QString revision = QStringLiteral("Revision");
const QString budget = QStringLiteral("Buget");
const QString workBudget = QStringLiteral("WorkBuget");
const QString baselineIndex = QStringLiteral("BaselineIndex");
const QString baselineDate = QStringLiteral("BaselineDate%1");
const QString scheduleFromStart = QStringLiteral("ScheduleFromStart");
const QString minutesPerDay = QStringLiteral("MinutesPerDay");
const QString minutesPerWeek = QStringLiteral("MinutesPerWeek");
const QString daysPerMonth = QStringLiteral("DaysPerMonth");
const QString startDate = QStringLiteral("StartDate");
const QString finishDate = QStringLiteral("FinishDate");
const QString currentDate = QStringLiteral("CurrentDate");
const QString statusDate = QStringLiteral("StatusDate");
const QString weekStartDay = QStringLiteral("WeekStartDay");
const QString firstWeekStart = QStringLiteral("FirstWeekStart");
const QString fiscalYearStartMonth = QStringLiteral("VLProjectFiscalYearStartMonth");
const QString durationFormat = QStringLiteral("DurationFormat");
const QString workFormat = QStringLiteral("WorkFormat");
const QString newTaskStartDate = QStringLiteral("NewTaskStartDate");
const QString defaultTaskType = QStringLiteral("DefaultTaskType");
const QString showShedulingMessages = QStringLiteral("ShowShedulingMessages");
const QString defaultFixedCostAccrual = QStringLiteral("DefaultFixedCostAccrual");
const QString criticalSlackLimit = QStringLiteral("CriticalSlackLimit");
const QString autoAddNewResourcesAndTasks = QStringLiteral("AutoAddNewResourcesAndTasks");
const QString autolink = QStringLiteral("Autolink");
const QString defaultStandardRate = QStringLiteral("DefaultStandardRate");
const QString defaultOvertimeRate = QStringLiteral("DefaultOvertimeRate");
const QString standardRateFormat = QStringLiteral("StandardRateFormat");
const QString overtimeRateFormat = QStringLiteral("OvertimeRateFormat");
const QString currencySymbol = QStringLiteral("CurrencySymbol");
const QString datesHaveTime = QStringLiteral("DatesHaveTime");
const QString calendars = QStringLiteral("Calendars");
const QString projectCalendar = QStringLiteral("ProjectCalendar");
const QString tasks = QStringLiteral("Tasks");
const QString links = QStringLiteral("Links");
const QString resources = QStringLiteral("Resources");
const QString assignments = QStringLiteral("Assignments");
const QString wbsMask = QStringLiteral("ProjectWBSMask");
const QString taskFilters = QStringLiteral("TaskFilters");
const QString resourceFilters = QStringLiteral("ResourceFilters");
const QString filterValues = QStringLiteral("FilterValues");

// The magic words of the header, as written and in the other byte order.
constexpr char magic[] = "3bLv";
constexpr char swappedMagic[] = "vLb3";
constexpr char oldMagic[] = "3aLv";
constexpr char swappedOldMagic[] = "vLa3";
constexpr qsizetype digestSize = 16;
constexpr qsizetype magicOffset = 16;
constexpr qsizetype propertiesLengthOffset = 20;

const QString previewImage = QStringLiteral("previewImage");

} // namespace VLNativeFileKeys

namespace
{

namespace VLNF = VLNativeFileKeys;

// What a plan nobody shows is read and written with: a presentation of its
// own for the while (the standard views of a fresh one are written; the
// file's views are read and left).
template<class Use> auto withPresentation(VLProject &project, Use use)
{
    if (VLPresentation *shown = VLPresentation::ofPlan(&project))
        return use(*shown);
    VLPresentation scratch(project);
    return use(scratch);
}

bool nativeFileFail(VLError *error)
{
    if (error)
        *error = VLFileFormat::corruptFileError();
    return false;
}

QByteArray nativeFileDigest(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Md5);
}

// The properties block: a keyed archive of plain values, decoded with a
// registry that knows no class, so that the block can make no object.
std::optional<QVariantMap> decodeNativeProperties(const QByteArray &block)
{
    static const VLArchiveClassRegistry noClasses;
    try {
        VLArchiveDecoder decoder(block);
        decoder.setClassRegistry(&noClasses);
        const QVariant root = decoder.decodeVariant(VLArchiveEncoder::rootKey);
        decoder.finishDecoding();
        if (root.metaType().id() != QMetaType::QVariantMap)
            return std::nullopt;
        return root.toMap();
    } catch (const VLArchiveException &) {
        return std::nullopt;
    }
}

// The parts of a file whose header passed: the body and the properties
// block (none in the older form). No value when the header or the digest
// fails.
struct NativeFileParts {
    QByteArray body;
    std::optional<QByteArray> properties;
};

std::optional<NativeFileParts> splitNativeFile(const QByteArray &data)
{
    if (data.size() < VLNativeProjectFormat::VLP3OldHeaderSize)
        return std::nullopt;
    const QByteArray word = data.mid(VLNF::magicOffset, 4);
    NativeFileParts parts;
    if (word == VLNF::oldMagic || word == VLNF::swappedOldMagic) {
        parts.body = data.mid(VLNativeProjectFormat::VLP3OldHeaderSize);
    } else if (word == VLNF::magic || word == VLNF::swappedMagic) {
        if (data.size() < VLNativeProjectFormat::VLP3HeaderSize)
            return std::nullopt;
        const qint32 length = qFromLittleEndian<qint32>(data.constData() + VLNF::propertiesLengthOffset);
        if (length < 0 || qint64(VLNativeProjectFormat::VLP3HeaderSize) + length > data.size())
            return std::nullopt;
        parts.properties = data.mid(VLNativeProjectFormat::VLP3HeaderSize, length);
        parts.body = data.mid(VLNativeProjectFormat::VLP3HeaderSize + length);
    } else {
        return std::nullopt;
    }
    if (nativeFileDigest(parts.body) != data.left(VLNF::digestSize))
        return std::nullopt;
    return parts;
}

// " %li" appended to a calendar name that another calendar of the file
// shares (compared without regard to case); the last one keeps its name.
void makeLoadedCalendarNamesUnique(VLProject &project, const QList<std::shared_ptr<VLCalendar>> &calendars)
{
    for (qsizetype i = 0; i < calendars.size(); ++i) {
        VLCalendar *calendar = calendars.at(i).get();
        calendar->setCalendarId(quint64(i));
        if (project.calendarList().calendarWithName(calendar->name(), calendar))
            calendar->setNameWithoutCheck(calendar->name() + QStringLiteral(" %1").arg(calendar->uid()));
    }
}

QVariantMap customFiltersOf(const VLProject::VLFilterMap &filters)
{
    QVariantMap custom;
    for (auto filter = filters.cbegin(); filter != filters.cend(); ++filter) {
        if (filter.value() && filter.value()->isCustom())
            custom.insert(filter.key(), VLCoding::toVariant(filter.value()));
    }
    return custom;
}

void addDecodedFilters(VLProject::VLFilterMap &filters, const QVariant &archived)
{
    const QVariantMap map = archived.toMap();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        if (auto filter = VLCoding::fromVariant<VLFilterDescription>(entry.value()))
            filters.insert(entry.key(), filter);
    }
}

QStringList namesOrOneEmpty(const QStringList &names)
{
    return names.isEmpty() ? QStringList { QString("") } : names;
}

QByteArray pngDataOfPreview(const QImage &image)
{
    QByteArray png;
    if (image.isNull())
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        png.clear();
    return png;
}

} // namespace

// =====================================================================
// Writing
// =====================================================================

const QList<std::pair<QString, bool VLPlanOptions::*>> &VLNativeProjectFormat::optionFlags()
{
    static const QList<std::pair<QString, bool VLPlanOptions::*>> flags = {
        { QStringLiteral("NewTasksEffortDriven"), &VLPlanOptions::m_newTasksEffortDriven },
        { QStringLiteral("SplitsInProgressTasks"), &VLPlanOptions::m_splitsInProgressTasks },
        { QStringLiteral("HonorConstraints"), &VLPlanOptions::m_honorConstraints },
        { QStringLiteral("IndicateEstimated"), &VLPlanOptions::m_indicateEstimated },
        { QStringLiteral("NewTasksEstimated"), &VLPlanOptions::m_newTasksEstimated },
        { QStringLiteral("AutoCalc"), &VLPlanOptions::m_autocalc },
        { QStringLiteral("TaskUpdatesResource"), &VLPlanOptions::m_taskUpdatesResource },
        { QStringLiteral("MoveCompletedEndsBack"), &VLPlanOptions::m_moveCompletedEndsBack },
        { QStringLiteral("MoveRemainingStartsBack"), &VLPlanOptions::m_moveRemainingStartsBack },
        { QStringLiteral("MoveRemainingStartsForward"), &VLPlanOptions::m_moveRemainingStartsForward },
        { QStringLiteral("MoveCompletedEndsForward"), &VLPlanOptions::m_moveCompletedEndsForward },
        { QStringLiteral("SpreadPercentComplete"), &VLPlanOptions::m_spreadPercentComplete },
        { QStringLiteral("EditableActualCosts"), &VLPlanOptions::m_editableActualCosts },
        { QStringLiteral("SpreadActualCost"), &VLPlanOptions::m_spreadActualCost },
        { QStringLiteral("MultipleCriticalPaths"), &VLPlanOptions::m_multipleCriticalPaths },
    };
    return flags;
}

void VLNativeProjectFormat::encodeBody(VLProject &project, VLPresentation &presentation, VLKeyedArchiver &coder)
{
    coder.encodeString(VLNF::fileVersion, QStringLiteral("3.0"));
    coder.encodeInteger(VLNF::saveVersion, VLNF::saveVersionValue);
    coder.encodeString(VLNF::guid, project.m_guid);
    coder.encodeString(VLNF::name, project.m_info.m_name);
    coder.encodeString(VLNF::title, project.m_info.m_title);
    coder.encodeString(VLNF::subject, project.m_info.m_subject);
    coder.encodeString(VLNF::company, project.m_info.m_company);
    coder.encodeString(VLNF::manager, project.m_info.m_manager);
    coder.encodeString(VLNF::author, project.m_info.m_author);
    coder.encodeInt64(VLNF::creationDate, project.m_info.m_creationDate);
    coder.encodeInt64(VLNF::lastSaved, project.m_info.m_lastSaved);
    coder.encodeInteger(VLNF::revision, project.m_info.m_revison);
    coder.encodeDouble(VLNF::budget, project.m_info.m_costBudget);
    coder.encodeDouble(VLNF::workBudget, project.m_info.m_workBudget);
    coder.encodeInteger(VLNF::baselineIndex, qint64(project.m_info.m_currentBaselineIndex));
    for (std::size_t i = 0; i < project.m_info.m_baselineSaveDates.size(); ++i)
        coder.encodeInt64(VLNF::baselineDate.arg(i), project.m_info.m_baselineSaveDates[i]);
    coder.encodeBool(VLNF::scheduleFromStart, project.m_options.m_scheduleFromStart);
    coder.encodeInteger(VLNF::minutesPerDay, project.m_options.m_minutesPerDay);
    coder.encodeInteger(VLNF::minutesPerWeek, project.m_options.m_minutesPerWeek);
    coder.encodeInteger(VLNF::daysPerMonth, project.m_options.m_daysPerMonth);
    coder.encodeInt64(VLNF::startDate, project.m_startDate);
    coder.encodeInt64(VLNF::finishDate, project.m_finishDate);
    coder.encodeInt64(VLNF::currentDate, project.m_currentDate);
    coder.encodeInt64(VLNF::statusDate, project.m_info.m_statusDate);
    coder.encodeInt32(VLNF::weekStartDay, qint32(project.m_options.m_weekStartDay));
    coder.encodeInt32(VLNF::firstWeekStart, project.m_options.m_firstWeekStart);
    coder.encodeInteger(VLNF::fiscalYearStartMonth, project.m_options.m_fiscalYearStartMonth);
    coder.encodeInt32(VLNF::durationFormat, qint32(project.m_options.m_durationFormat));
    coder.encodeInt32(VLNF::workFormat, qint32(project.m_options.m_workFormat));
    coder.encodeInt32(VLNF::newTaskStartDate, qint32(project.m_options.m_newTaskStartDate));
    coder.encodeInt32(VLNF::defaultTaskType, qint32(project.m_options.m_defaultTaskType));
    coder.encodeBool(VLNF::showShedulingMessages, project.m_options.m_showShedulingMessages);
    for (const auto &[key, field] : optionFlags())
        coder.encodeBool(key, project.m_options.*field);
    coder.encodeInt32(VLNF::defaultFixedCostAccrual, qint32(project.m_options.m_defaultFixedCostAccrual));
    coder.encodeInteger(VLNF::criticalSlackLimit, project.m_options.m_criticalSlackLimit);
    coder.encodeBool(VLNF::autoAddNewResourcesAndTasks, project.m_options.m_autoAddNewResourcesAndTasks);
    coder.encodeBool(VLNF::autolink, project.m_options.m_autolink);
    coder.encodeDouble(VLNF::defaultStandardRate, project.m_options.m_defaultStandardRate);
    coder.encodeDouble(VLNF::defaultOvertimeRate, project.m_options.m_defaultOvertimeRate);
    coder.encodeInt32(VLNF::standardRateFormat, qint32(project.m_options.m_standardRateFormat));
    coder.encodeInt32(VLNF::overtimeRateFormat, qint32(project.m_options.m_overtimeRateFormat));
    coder.encodeString(VLNF::currencySymbol, project.m_options.m_currencySymbol);
    coder.encodeBool(VLNF::datesHaveTime, project.m_options.m_datesHaveTime);
    coder.encodeObjectList(VLNF::calendars, project.m_calendars);
    coder.encodeConditionalObject(VLNF::projectCalendar, project.m_projectCalendar);
    coder.encodeObjectList(VLNF::tasks, project.m_tasks);
    coder.encodeObjectList(VLNF::links, project.m_links);
    coder.encodeObjectList(VLNF::resources, project.m_resources);
    coder.encodeObjectList(VLNF::assignments, project.m_assignments);
    presentation.saveCustomColumnsWithCoder(coder);
    // The display configurations, the user-defined view names, the current
    // view and the print settings.
    presentation.saveViewsWithCoder(coder);
    project.wbsMask(); // made with the project's defaults when the plan has none yet
    coder.encodeObject(VLNF::wbsMask, project.m_wbsMask);
    presentation.styleManager()->saveStylesWithCoder(coder);
    presentation.saveColumnsWithCoder(coder);
    coder.encodeVariant(VLNF::taskFilters, customFiltersOf(project.m_taskFilters));
    coder.encodeVariant(VLNF::resourceFilters, customFiltersOf(project.m_resourceFilters));
    coder.encodeVariant(VLNF::filterValues, project.m_filterValues);
}

QByteArray VLNativeProjectFormat::fileData(VLProject &project)
{
    return withPresentation(project, [&](VLPresentation &presentation) { return fileData(project, presentation); });
}

QByteArray VLNativeProjectFormat::fileData(VLProject &project, VLPresentation &presentation)
{
    QByteArray archive;
    {
        VLKeyedArchiver archiver(&project);
        encodeBody(project, presentation, archiver);
        archive = archiver.finishEncoding();
    }
    const std::optional<QByteArray> body = zlibCompressed(archive);
    archive = QByteArray();
    if (!body)
        return QByteArray();

    QByteArray file(VLNativeProjectFormat::VLP3HeaderSize, '\0');
    std::memcpy(file.data() + VLNF::magicOffset, VLNF::magic, 4);
    const QByteArray block = VLArchiveEncoder::archivedDataWithRootObject(QVariant(properties(project, presentation)));
    qToLittleEndian(qint32(block.size()), file.data() + VLNF::propertiesLengthOffset);
    const QByteArray digest = nativeFileDigest(*body);
    std::memcpy(file.data(), digest.constData(), std::size_t(VLNF::digestSize));
    file.reserve(file.size() + block.size() + body->size());
    file.append(block);
    file.append(*body);
    return file;
}

QVariantMap VLNativeProjectFormat::properties(VLProject &project, VLPresentation &presentation)
{
    const QString &prefix = VLNativeProjectFormat::VLNativeFileMetadataPrefix;
    QVariantMap props;
    const auto text = [](const QString &value) { return isNullOrEmpty(value) ? QString("") : value; };
    props.insert(prefix + QStringLiteral("title"), text(project.m_info.m_title));
    props.insert(prefix + QStringLiteral("subject"), text(project.m_info.m_subject));
    props.insert(prefix + QStringLiteral("company"), text(project.m_info.m_company));
    props.insert(prefix + QStringLiteral("author"), text(project.m_info.m_author));
    props.insert(prefix + QStringLiteral("manager"), text(project.m_info.m_manager));
    // A date the plan does not have is left out: the dictionary holds no
    // empty value.
    if (project.m_startDate != nullDate)
        props.insert(prefix + QStringLiteral("projectStartDate"), dateFromVLDateTime(project.m_startDate));
    if (project.m_finishDate != nullDate)
        props.insert(prefix + QStringLiteral("projectFinishDate"), dateFromVLDateTime(project.m_finishDate));
    if (const VLTask *summary = project.projectTask()) {
        const VLDurationFormat format = summary->durationFormat();
        props.insert(prefix + QStringLiteral("projectDuration"),
            VLTask::durationStringValue(summary->duration(), format, &project));
        props.insert(prefix + QStringLiteral("projectActualDuration"),
            VLTask::durationStringValue(summary->actualDuration(), format, &project));
        props.insert(prefix + QStringLiteral("projectRemainingDuration"),
            VLTask::durationStringValue(summary->remainingDuration(), format, &project));
        props.insert(prefix + QStringLiteral("projectWork"), VLTask::workStringValue(summary->work(), &project));
        props.insert(
            prefix + QStringLiteral("projectActualWork"), VLTask::workStringValue(summary->actualWork(), &project));
        props.insert(prefix + QStringLiteral("projectRemainingWork"),
            VLTask::workStringValue(summary->remainingWork(), &project));
        props.insert(prefix + QStringLiteral("projectCost"),
            project.formatters().sharedCurrencyFormatter()->format(summary->cost()));
        props.insert(prefix + QStringLiteral("projectActualCost"),
            project.formatters().sharedCurrencyFormatter()->format(summary->actualCost()));
        props.insert(prefix + QStringLiteral("projectRemainingCost"),
            project.formatters().sharedCurrencyFormatter()->format(summary->remainingCost()));
        props.insert(prefix + QStringLiteral("projectPercentComplete"),
            project.formatters().sharedPercentNumberFormatter()->format(double(summary->percentComplete()) / 100.0));
        props.insert(prefix + QStringLiteral("projectPercentWorkComplete"),
            project.formatters().sharedPercentNumberFormatter()->format(
                double(summary->percentWorkComplete()) / 100.0));
    }
    props.insert(prefix + QStringLiteral("numberOfResources"), qint64(project.m_resources.size()));
    props.insert(prefix + QStringLiteral("numberOfTasks"), qint64(project.m_tasks.size()));
    QStringList resourceNames;
    for (const auto &resource : std::as_const(project.m_resources)) {
        if (!resource->name().isEmpty())
            resourceNames.append(resource->name());
    }
    QStringList taskNames;
    for (const auto &task : std::as_const(project.m_tasks)) {
        if (!task->name().isEmpty())
            taskNames.append(task->name());
    }
    props.insert(prefix + QStringLiteral("resourceNames"), namesOrOneEmpty(resourceNames));
    props.insert(prefix + QStringLiteral("taskNames"), namesOrOneEmpty(taskNames));

    // While the print preview shows, the picture stored last stays.
    if (project.m_document && !project.m_document->isPrintPreviewActive()) {
        const QImage rendered = project.m_document->imageRepresentationOfVisibleArea();
        if (!rendered.isNull())
            presentation.m_lastImageRep = rendered;
    }
    const QByteArray png = pngDataOfPreview(presentation.m_lastImageRep);
    if (!png.isEmpty())
        props.insert(prefix + VLNF::previewImage, png);
    return props;
}

// =====================================================================
// Reading
// =====================================================================

std::optional<QVariantMap> VLNativeProjectFormat::propertiesOfFileData(const QByteArray &data)
{
    if (data.size() < VLNativeProjectFormat::VLP3HeaderSize)
        return std::nullopt;
    const QByteArray word = data.mid(VLNF::magicOffset, 4);
    if (word != VLNF::magic && word != VLNF::swappedMagic)
        return std::nullopt;
    const qint32 length = qFromLittleEndian<qint32>(data.constData() + VLNF::propertiesLengthOffset);
    if (length < 0 || qint64(VLNativeProjectFormat::VLP3HeaderSize) + length > data.size())
        return std::nullopt;
    return decodeNativeProperties(data.mid(VLNativeProjectFormat::VLP3HeaderSize, length));
}

std::optional<QVariantMap> VLNativeProjectFormat::propertiesOfFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Mapped, so that only the header and the block are read from disk.
    const qint64 size = file.size();
    if (size < VLNativeProjectFormat::VLP3HeaderSize)
        return std::nullopt;
    if (uchar *mapped = file.map(0, size)) {
        const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
        std::optional<QVariantMap> props = propertiesOfFileData(data);
        file.unmap(mapped);
        return props;
    }
    return propertiesOfFileData(file.readAll());
}

bool VLNativeProjectFormat::hasReadableHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(VLNativeProjectFormat::VLP3HeaderSize);
    if (header.size() < VLNativeProjectFormat::VLP3OldHeaderSize)
        return false;
    const QByteArray word = header.mid(VLNF::magicOffset, 4);
    if (word == VLNF::oldMagic || word == VLNF::swappedOldMagic)
        return file.size() > VLNativeProjectFormat::VLP3OldHeaderSize;
    if (word != VLNF::magic && word != VLNF::swappedMagic)
        return false;
    file.close();
    return propertiesOfFile(path).has_value();
}

bool VLNativeProjectFormat::readFileData(VLProject &project, const QByteArray &data, bool isTemplate, VLError *error)
{
    return withPresentation(project,
        [&](VLPresentation &presentation) { return readFileData(project, presentation, data, isTemplate, error); });
}

bool VLNativeProjectFormat::readFileData(
    VLProject &project, VLPresentation &presentation, const QByteArray &data, bool isTemplate, VLError *error)
{
    presentation.m_lastImageRep = QImage();
    const std::optional<NativeFileParts> parts = splitNativeFile(data);
    if (!parts)
        return nativeFileFail(error);
    if (parts->properties) {
        const std::optional<QVariantMap> props = decodeNativeProperties(*parts->properties);
        if (!props)
            return nativeFileFail(error);
        const QVariant preview = props->value(VLNativeProjectFormat::VLNativeFileMetadataPrefix + VLNF::previewImage);
        if (preview.metaType().id() == QMetaType::QByteArray)
            presentation.m_lastImageRep = QImage::fromData(preview.toByteArray(), "PNG");
    }
    std::optional<QByteArray> archive;
    try {
        archive = zlibDecompressed(parts->body);
    } catch (const std::bad_alloc &) {
        archive.reset();
    }
    if (!archive)
        return nativeFileFail(error);

    // One moment, no undo, no notifications, up to the plan on the screen.
    VLProjectLoad load(project, VLProjectLoad::Source::NativeArchive);
    const auto refuse = [&] {
        // What the archive made so far goes: the project is a new one again.
        const QImage preview = presentation.m_lastImageRep;
        load.abandon();
        // The styles the file brought go too; the manager is made afresh on
        // first use.
        presentation.m_styleManager.reset();
        presentation.m_lastImageRep = preview;
        return nativeFileFail(error);
    };
    try {
        VLKeyedUnarchiver unarchiver(*archive, &project);
        unarchiver.setTemplate(isTemplate);
        unarchiver.setOffset(0);
        decodeBody(project, presentation, unarchiver, isTemplate);
        unarchiver.finishDecoding();
    } catch (const VLException &) {
        return refuse();
    } catch (const std::bad_alloc &) {
        // A file whose plan does not fit in memory is refused like a damaged
        // one, never the end of the program.
        archive.reset();
        return refuse();
    }

    project.m_hasTemplate = false;
    if (!isTemplate && project.m_fileHadNoWbsMask) {
        if (VLTask *summary = project.projectTask())
            summary->rebuildWbsCodes();
    }
    load.finish();
    return true;
}

void VLNativeProjectFormat::decodeBody(
    VLProject &project, VLPresentation &presentation, VLKeyedUnarchiver &coder, bool isTemplate)
{
    // Every plan ever saved has these: without them the archive is some
    // other archive (or none), not an empty plan.
    for (const QString &key : { VLNF::fileVersion, VLNF::tasks }) {
        if (!coder.containsValueForKey(key))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("the archive holds no plan (no \"%1\")").arg(key));
    }
    coder.decodeString(VLNF::fileVersion);
    presentation.styleManager()->loadStylesWithCoder(coder);
    presentation.loadColumnsWithCoder(coder);

    if (!isTemplate) {
        project.m_guid = coder.decodeString(VLNF::guid);
        if (project.m_guid.isEmpty())
            project.m_guid = uuidString();
        project.info().setName(coder.decodeString(VLNF::name));
        project.setTitle(coder.decodeString(VLNF::title));
        project.m_info.m_creationDate = coder.decodeInt64(VLNF::creationDate);
        project.m_info.m_lastSaved = coder.decodeInt64(VLNF::lastSaved);
        project.m_info.m_revison = coder.decodeInt32(VLNF::revision);
        project.info().setAuthor(coder.decodeString(VLNF::author));
    }
    project.info().setSubject(coder.decodeString(VLNF::subject));
    project.info().setCompany(coder.decodeString(VLNF::company));
    project.info().setManager(coder.decodeString(VLNF::manager));
    project.m_info.m_costBudget = coder.decodeDouble(VLNF::budget);
    project.m_info.m_workBudget = coder.decodeDouble(VLNF::workBudget);
    const qint32 baselineIndex = coder.decodeInt32(VLNF::baselineIndex);
    project.m_info.m_currentBaselineIndex = baselineIndex >= 0 && baselineIndex < 11 ? quint64(baselineIndex) : 0;
    if (!isTemplate) {
        for (std::size_t i = 0; i < project.m_info.m_baselineSaveDates.size(); ++i) {
            const QString key = VLNF::baselineDate.arg(i);
            project.m_info.m_baselineSaveDates[i] = coder.containsValueForKey(key) ? coder.decodeInt64(key) : nullDate;
        }
    }

    project.m_options.m_scheduleFromStart = coder.decodeBool(VLNF::scheduleFromStart);
    // Units a plan can divide by: nothing below a minute a day.
    project.m_options.m_minutesPerDay = coder.decodeInt32(VLNF::minutesPerDay);
    project.m_options.m_minutesPerWeek = coder.decodeInt32(VLNF::minutesPerWeek);
    project.m_options.m_daysPerMonth = coder.decodeInt32(VLNF::daysPerMonth);
    if (project.m_options.m_minutesPerDay <= 0 || project.m_options.m_minutesPerDay > 1440)
        project.m_options.m_minutesPerDay = 480;
    if (project.m_options.m_minutesPerWeek <= 0 || project.m_options.m_minutesPerWeek > 10080)
        project.m_options.m_minutesPerWeek = 2400;
    if (project.m_options.m_daysPerMonth <= 0 || project.m_options.m_daysPerMonth > 31)
        project.m_options.m_daysPerMonth = 20;

    const VLDateTime storedStart = coder.decodeInt64(VLNF::startDate);
    if (!isSupportedDate(storedStart))
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("project start out of range"));
    if (isTemplate) {
        project.m_startDate = stripTime(project.m_info.m_creationDate) + minutesSinceMidnight(storedStart);
        coder.setOffset(project.m_startDate - storedStart);
        coder.setOldStart(storedStart);
    } else {
        project.m_startDate = storedStart;
        const auto date = [&coder](const QString &key) {
            const VLDateTime value = coder.decodeInt64(key);
            if (value != nullDate && !isSupportedDate(value))
                VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("%1 out of range").arg(key));
            return value;
        };
        project.m_finishDate = date(VLNF::finishDate);
        project.m_currentDate = date(VLNF::currentDate);
        project.m_info.m_statusDate = date(VLNF::statusDate);
        coder.setOffset(0);
        coder.setOldStart(storedStart);
    }
    project.m_currentDate = today() + minutesSinceMidnight(project.m_startDate);

    const QVariantMap formats = dateTimeFormats();
    project.m_options.m_weekStartDay = formats.value(VLWeekStartDayKey).toLongLong();
    project.m_options.m_firstWeekStart = formats.value(VLFirstWeekStartKey).toInt();
    project.m_options.m_fiscalYearStartMonth = coder.decodeInteger(VLNF::fiscalYearStartMonth);
    if (project.m_options.m_fiscalYearStartMonth < 1 || project.m_options.m_fiscalYearStartMonth > 12)
        project.m_options.m_fiscalYearStartMonth = 1;
    project.m_options.m_durationFormat = static_cast<VLDurationFormat>(coder.decodeInt32(VLNF::durationFormat));
    project.m_options.m_workFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLNF::workFormat));
    project.m_options.m_newTaskStartDate = static_cast<VLNewTaskStartDate>(coder.decodeInt32(VLNF::newTaskStartDate));
    project.m_options.m_defaultTaskType = static_cast<VLTaskKind>(coder.decodeInt32(VLNF::defaultTaskType));
    for (const auto &[key, field] : optionFlags())
        project.m_options.*field = coder.decodeBool(key);
    project.m_options.m_showShedulingMessages = true;
    project.m_options.m_defaultFixedCostAccrual = static_cast<VLCostAccrual>(coder.decodeInt32(VLNF::defaultFixedCostAccrual));
    project.m_options.m_criticalSlackLimit = coder.decodeInt32(VLNF::criticalSlackLimit);
    project.m_options.m_autoAddNewResourcesAndTasks = coder.decodeBool(VLNF::autoAddNewResourcesAndTasks);
    project.m_options.m_autolink = coder.decodeBool(VLNF::autolink);
    project.m_options.m_defaultStandardRate = coder.decodeDouble(VLNF::defaultStandardRate);
    project.m_options.m_defaultOvertimeRate = coder.decodeDouble(VLNF::defaultOvertimeRate);
    const qint32 standardRateFormat = coder.decodeInt32(VLNF::standardRateFormat);
    const qint32 overtimeRateFormat = coder.decodeInt32(VLNF::overtimeRateFormat);
    project.m_options.m_standardRateFormat = static_cast<VLUnitFormat>(standardRateFormat == 0 ? 2 : standardRateFormat);
    project.m_options.m_overtimeRateFormat = static_cast<VLUnitFormat>(overtimeRateFormat == 0 ? 2 : overtimeRateFormat);
    project.setCurrencySymbol(coder.decodeString(VLNF::currencySymbol));
    project.m_options.m_datesHaveTime = coder.decodeBool(VLNF::datesHaveTime);

    project.options().updateLocaleDictionary();
    VLPlanLoading loading(project);
    loading.setLastCalendarUID(0);
    loading.setLastTaskUID(0);
    loading.setLastResourceUID(0);
    loading.setLastAssignmentUID(0);

    if (const auto mask = coder.decodeObject<VLWBSMask>(VLNF::wbsMask)) {
        project.m_wbsMask = mask;
        project.m_fileHadNoWbsMask = false;
    } else {
        project.m_fileHadNoWbsMask = true;
    }
    addDecodedFilters(project.m_taskFilters, coder.decodeVariant(VLNF::taskFilters));
    addDecodedFilters(project.m_resourceFilters, coder.decodeVariant(VLNF::resourceFilters));
    const QVariantMap filterValues = coder.decodeVariant(VLNF::filterValues).toMap();
    for (auto value = filterValues.cbegin(); value != filterValues.cend(); ++value)
        project.m_filterValues.insert(value.key(), value.value());
    presentation.loadCustomColumnsWithCoder(coder);

    QList<std::shared_ptr<VLCalendar>> calendars;
    for (const auto &calendar : coder.decodeObjectList<VLCalendar>(VLNF::calendars)) {
        if (!calendar || calendars.contains(calendar))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("calendar list damaged"));
        calendars.append(calendar);
    }
    std::shared_ptr<VLCalendar> projectCalendar = coder.decodeObject<VLCalendar>(VLNF::projectCalendar);
    if (calendars.isEmpty()) {
        project.m_calendars.clear();
        VLPlanLoading(project).createStandardCalendarsForLoad();
    } else {
        project.m_calendars = calendars;
        makeLoadedCalendarNamesUnique(project, project.m_calendars);
    }
    if (!projectCalendar || !project.m_calendars.contains(projectCalendar))
        projectCalendar = project.m_calendars.constFirst();
    project.setProjectCalendar(projectCalendar);

    project.m_resources.clear();
    project.m_visibleResources.clear();
    project.m_tasks.clear();
    project.m_visibleTasks.clear();
    project.m_links.clear();
    project.m_assignments.clear();
    project.m_linksToRemove.clear();
    const auto resources = coder.decodeObjectList<VLResource>(VLNF::resources);
    const auto tasks = coder.decodeObjectList<VLTask>(VLNF::tasks);
    const auto links = coder.decodeObjectList<VLLink>(VLNF::links);
    const auto assignments = coder.decodeObjectList<VLAssignment>(VLNF::assignments);
    project.m_resources = QList<std::shared_ptr<VLResource>>(resources.begin(), resources.end());
    project.m_tasks = QList<std::shared_ptr<VLTask>>(tasks.begin(), tasks.end());
    project.m_links = QList<std::shared_ptr<VLLink>>(links.begin(), links.end());
    project.m_assignments = QList<std::shared_ptr<VLAssignment>>(assignments.begin(), assignments.end());
    for (const auto &link : std::as_const(project.m_linksToRemove))
        project.m_links.removeAll(link);
    project.m_linksToRemove.clear();
    checkLoadedPlan(project);
    renumberRepeatedUids(project);
    project.ensureProjectTask();

    // The display configurations last: their graphs name tasks and resources.
    presentation.loadViewsWithCoder(coder);
}

void VLNativeProjectFormat::renumberRepeatedUids(VLProject &project)
{
    const auto renumber = [](const auto &entries, const auto &next) {
        QSet<quint64> seen;
        for (const auto &entry : entries) {
            if (!seen.contains(entry->uid())) {
                seen.insert(entry->uid());
                continue;
            }
            entry->setUid(next());
            seen.insert(entry->uid());
        }
    };
    renumber(project.m_tasks, [&project] { return project.newTaskUID(); });
    renumber(project.m_resources, [&project] { return project.newResourceUID(); });
    renumber(project.m_assignments, [&project] { return project.newAssignmentUID(); });
    // A resource's calendar answers to its resource's UID.
    for (const auto &resource : std::as_const(project.m_resources)) {
        if (VLCalendar *calendar = resource->calendar())
            calendar->setResUID(qint64(resource->uid()));
    }
}

// A plan the rest of the program can rely on: every list holds each of its
// objects once, the outline is in order (each task after its summary task,
// the project summary task first and alone at the top) and everything an
// entry refers to belongs to the plan.
void VLNativeProjectFormat::checkLoadedPlan(const VLProject &project)
{
    const auto refuse = [](const char *reason) { VLArchiveDecoder::raiseBadFileFormat(QLatin1String(reason)); };
    QSet<const VLTask *> tasks;
    for (qsizetype i = 0; i < project.tasks().size(); ++i) {
        const VLTask *task = project.tasks().at(i).get();
        if (!task || tasks.contains(task))
            refuse("task listed twice or empty");
        const VLTask *summary = task->summaryTask();
        if (i == 0 ? summary != nullptr : (!summary || !tasks.contains(summary)))
            refuse("task list not in outline order");
        tasks.insert(task);
    }
    for (const auto &task : project.tasks()) {
        for (const auto &child : task->childTasks()) {
            if (!tasks.contains(child.get()))
                refuse("subtask missing from the task list");
        }
    }
    QSet<const VLResource *> resources;
    for (const auto &resource : project.resources()) {
        if (!resource || resources.contains(resource.get()))
            refuse("resource listed twice or empty");
        resources.insert(resource.get());
    }
    QSet<const VLLink *> links;
    for (const auto &link : project.links()) {
        if (!link || links.contains(link.get()) || !tasks.contains(link->predecessor())
            || !tasks.contains(link->successor()))
            refuse("link outside the plan");
        links.insert(link.get());
    }
    for (const auto &task : project.tasks()) {
        for (const auto &link : task->predecessorLinks()) {
            if (!links.contains(link.get()))
                refuse("task refers to a link outside the plan");
        }
    }
    QSet<const VLAssignment *> assignments;
    for (const auto &assignment : project.assignments()) {
        if (!assignment || assignments.contains(assignment.get()) || !tasks.contains(assignment->task())
            || (assignment->resource() && !resources.contains(assignment->resource())))
            refuse("assignment outside the plan");
        assignments.insert(assignment.get());
    }
    for (const auto &task : project.tasks()) {
        for (const auto &assignment : task->assignments()) {
            if (!assignments.contains(assignment.get()))
                refuse("task refers to an assignment outside the plan");
        }
    }
    for (const auto &resource : project.resources()) {
        for (const auto &assignment : resource->assignments()) {
            if (!assignments.contains(assignment.get()))
                refuse("resource refers to an assignment outside the plan");
        }
    }
}

// =====================================================================
// The format
// =====================================================================

bool VLNativeProjectFormat::readProject(VLProject &project, const QByteArray &data, VLError *error) const
{
    return readFileData(project, data, false, error);
}

bool VLNativeProjectFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    return readFile(project, path, extensionOfPath(path) == templateExtension, error);
}

bool VLNativeProjectFormat::readFile(VLProject &project, const QString &path, bool isTemplate, VLError *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return false;
    }
    return readFileData(project, file.readAll(), isTemplate, error);
}

QByteArray VLNativeProjectFormat::writeProject(VLProject &project, const QVariantMap &, VLError *error) const
{
    QByteArray data = fileData(project);
    if (data.isNull() && error)
        *error = VLError::withReason(QStringLiteral("The project is too large to be saved."));
    return data;
}
