// The native file: writing the project as a VLP3 file (header, properties
// block, compressed body archive) and reading one back as a project or as a
// template. The layout is described with the declarations in VLProject.h.
//
// Reading trusts nothing of the file: the header's length and the trailer's
// are checked against the data (VLDataExtensions caps what inflating may
// allocate), the properties block may name no class, the body is decoded by
// the project's unarchiver (only registered classes, bounded nesting, no
// cycles) and the decoded plan is checked for soundness before it is kept.
// A file that fails anywhere leaves the project as a new one.
#include "VLProject.h"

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

VLError nativeFileCorruptError()
{
    return VLError::withReason(
        VLLocalizedString(VLStandardStringTable, QStringLiteral("File is corrupt or of the wrong format.")));
}

bool nativeFileFail(VLError *error)
{
    if (error)
        *error = nativeFileCorruptError();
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
    if (data.size() < VLProject::VLP3OldHeaderSize)
        return std::nullopt;
    const QByteArray word = data.mid(VLNF::magicOffset, 4);
    NativeFileParts parts;
    if (word == VLNF::oldMagic || word == VLNF::swappedOldMagic) {
        parts.body = data.mid(VLProject::VLP3OldHeaderSize);
    } else if (word == VLNF::magic || word == VLNF::swappedMagic) {
        if (data.size() < VLProject::VLP3HeaderSize)
            return std::nullopt;
        const qint32 length = qFromLittleEndian<qint32>(data.constData() + VLNF::propertiesLengthOffset);
        if (length < 0 || qint64(VLProject::VLP3HeaderSize) + length > data.size())
            return std::nullopt;
        parts.properties = data.mid(VLProject::VLP3HeaderSize, length);
        parts.body = data.mid(VLProject::VLP3HeaderSize + length);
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
        if (project.calendarWithName(calendar->name(), calendar))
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

const QList<std::pair<QString, bool VLProject::*>> &VLProject::nativeFileOptionFlags()
{
    static const QList<std::pair<QString, bool VLProject::*>> flags = {
        { QStringLiteral("NewTasksEffortDriven"), &VLProject::m_newTasksEffortDriven },
        { QStringLiteral("SplitsInProgressTasks"), &VLProject::m_splitsInProgressTasks },
        { QStringLiteral("HonorConstraints"), &VLProject::m_honorConstraints },
        { QStringLiteral("IndicateEstimated"), &VLProject::m_indicateEstimated },
        { QStringLiteral("NewTasksEstimated"), &VLProject::m_newTasksEstimated },
        { QStringLiteral("AutoCalc"), &VLProject::m_autocalc },
        { QStringLiteral("TaskUpdatesResource"), &VLProject::m_taskUpdatesResource },
        { QStringLiteral("MoveCompletedEndsBack"), &VLProject::m_moveCompletedEndsBack },
        { QStringLiteral("MoveRemainingStartsBack"), &VLProject::m_moveRemainingStartsBack },
        { QStringLiteral("MoveRemainingStartsForward"), &VLProject::m_moveRemainingStartsForward },
        { QStringLiteral("MoveCompletedEndsForward"), &VLProject::m_moveCompletedEndsForward },
        { QStringLiteral("SpreadPercentComplete"), &VLProject::m_spreadPercentComplete },
        { QStringLiteral("EditableActualCosts"), &VLProject::m_editableActualCosts },
        { QStringLiteral("SpreadActualCost"), &VLProject::m_spreadActualCost },
        { QStringLiteral("MultipleCriticalPaths"), &VLProject::m_multipleCriticalPaths },
    };
    return flags;
}

void VLProject::encodeNativeBody(VLKeyedArchiver &coder)
{
    coder.encodeString(VLNF::fileVersion, QStringLiteral("3.0"));
    coder.encodeInteger(VLNF::saveVersion, VLNF::saveVersionValue);
    coder.encodeString(VLNF::guid, m_guid);
    coder.encodeString(VLNF::name, m_name);
    coder.encodeString(VLNF::title, m_title);
    coder.encodeString(VLNF::subject, m_subject);
    coder.encodeString(VLNF::company, m_company);
    coder.encodeString(VLNF::manager, m_manager);
    coder.encodeString(VLNF::author, m_author);
    coder.encodeInt64(VLNF::creationDate, m_creationDate);
    coder.encodeInt64(VLNF::lastSaved, m_lastSaved);
    coder.encodeInteger(VLNF::revision, m_revison);
    coder.encodeDouble(VLNF::budget, m_costBudget);
    coder.encodeDouble(VLNF::workBudget, m_workBudget);
    coder.encodeInteger(VLNF::baselineIndex, qint64(m_currentBaselineIndex));
    for (std::size_t i = 0; i < m_baselineSaveDates.size(); ++i)
        coder.encodeInt64(VLNF::baselineDate.arg(i), m_baselineSaveDates[i]);
    coder.encodeBool(VLNF::scheduleFromStart, m_scheduleFromStart);
    coder.encodeInteger(VLNF::minutesPerDay, m_minutesPerDay);
    coder.encodeInteger(VLNF::minutesPerWeek, m_minutesPerWeek);
    coder.encodeInteger(VLNF::daysPerMonth, m_daysPerMonth);
    coder.encodeInt64(VLNF::startDate, m_startDate);
    coder.encodeInt64(VLNF::finishDate, m_finishDate);
    coder.encodeInt64(VLNF::currentDate, m_currentDate);
    coder.encodeInt64(VLNF::statusDate, m_statusDate);
    coder.encodeInt32(VLNF::weekStartDay, qint32(m_weekStartDay));
    coder.encodeInt32(VLNF::firstWeekStart, m_firstWeekStart);
    coder.encodeInteger(VLNF::fiscalYearStartMonth, m_fiscalYearStartMonth);
    coder.encodeInt32(VLNF::durationFormat, qint32(m_durationFormat));
    coder.encodeInt32(VLNF::workFormat, qint32(m_workFormat));
    coder.encodeInt32(VLNF::newTaskStartDate, qint32(m_newTaskStartDate));
    coder.encodeInt32(VLNF::defaultTaskType, qint32(m_defaultTaskType));
    coder.encodeBool(VLNF::showShedulingMessages, m_showShedulingMessages);
    for (const auto &[key, field] : nativeFileOptionFlags())
        coder.encodeBool(key, this->*field);
    coder.encodeInt32(VLNF::defaultFixedCostAccrual, qint32(m_defaultFixedCostAccrual));
    coder.encodeInteger(VLNF::criticalSlackLimit, m_criticalSlackLimit);
    coder.encodeBool(VLNF::autoAddNewResourcesAndTasks, m_autoAddNewResourcesAndTasks);
    coder.encodeBool(VLNF::autolink, m_autolink);
    coder.encodeDouble(VLNF::defaultStandardRate, m_defaultStandardRate);
    coder.encodeDouble(VLNF::defaultOvertimeRate, m_defaultOvertimeRate);
    coder.encodeInt32(VLNF::standardRateFormat, qint32(m_standardRateFormat));
    coder.encodeInt32(VLNF::overtimeRateFormat, qint32(m_overtimeRateFormat));
    coder.encodeString(VLNF::currencySymbol, m_currencySymbol);
    coder.encodeBool(VLNF::datesHaveTime, m_datesHaveTime);
    coder.encodeObjectList(VLNF::calendars, m_calendars);
    coder.encodeConditionalObject(VLNF::projectCalendar, m_projectCalendar);
    coder.encodeObjectList(VLNF::tasks, m_tasks);
    coder.encodeObjectList(VLNF::links, m_links);
    coder.encodeObjectList(VLNF::resources, m_resources);
    coder.encodeObjectList(VLNF::assignments, m_assignments);
    saveCustomColumnsWithCoder(coder);
    // The display configurations, the user-defined view names, the current
    // view and the print settings.
    saveViewsWithCoder(coder);
    wbsMask(); // made with the project's defaults when the plan has none yet
    coder.encodeObject(VLNF::wbsMask, m_wbsMask);
    styleManager()->saveStylesWithCoder(coder);
    saveColumnsWithCoder(coder);
    coder.encodeVariant(VLNF::taskFilters, customFiltersOf(m_taskFilters));
    coder.encodeVariant(VLNF::resourceFilters, customFiltersOf(m_resourceFilters));
    coder.encodeVariant(VLNF::filterValues, m_filterValues);
}

QByteArray VLProject::exportVLP3FileAsTemplate(bool)
{
    QByteArray archive;
    {
        VLKeyedArchiver archiver(this);
        encodeNativeBody(archiver);
        archive = archiver.finishEncoding();
    }
    const std::optional<QByteArray> body = zlibCompressed(archive);
    archive = QByteArray();
    if (!body)
        return QByteArray();

    QByteArray file(VLP3HeaderSize, '\0');
    std::memcpy(file.data() + VLNF::magicOffset, VLNF::magic, 4);
    const QByteArray properties = VLArchiveEncoder::archivedDataWithRootObject(QVariant(projectProps()));
    qToLittleEndian(qint32(properties.size()), file.data() + VLNF::propertiesLengthOffset);
    const QByteArray digest = nativeFileDigest(*body);
    std::memcpy(file.data(), digest.constData(), std::size_t(VLNF::digestSize));
    file.reserve(file.size() + properties.size() + body->size());
    file.append(properties);
    file.append(*body);
    return file;
}

QVariantMap VLProject::projectProps()
{
    const QString &prefix = VLNativeFileMetadataPrefix;
    QVariantMap props;
    const auto text = [](const QString &value) { return isNullOrEmpty(value) ? QString("") : value; };
    props.insert(prefix + QStringLiteral("title"), text(m_title));
    props.insert(prefix + QStringLiteral("subject"), text(m_subject));
    props.insert(prefix + QStringLiteral("company"), text(m_company));
    props.insert(prefix + QStringLiteral("author"), text(m_author));
    props.insert(prefix + QStringLiteral("manager"), text(m_manager));
    // A date the plan does not have is left out: the dictionary holds no
    // empty value.
    if (m_startDate != nullDate)
        props.insert(prefix + QStringLiteral("projectStartDate"), dateFromVLDateTime(m_startDate));
    if (m_finishDate != nullDate)
        props.insert(prefix + QStringLiteral("projectFinishDate"), dateFromVLDateTime(m_finishDate));
    if (const VLTask *summary = projectTask()) {
        const VLDurationFormat format = summary->durationFormat();
        props.insert(prefix + QStringLiteral("projectDuration"),
            VLTask::durationStringValue(summary->duration(), format, this));
        props.insert(prefix + QStringLiteral("projectActualDuration"),
            VLTask::durationStringValue(summary->actualDuration(), format, this));
        props.insert(prefix + QStringLiteral("projectRemainingDuration"),
            VLTask::durationStringValue(summary->remainingDuration(), format, this));
        props.insert(prefix + QStringLiteral("projectWork"), VLTask::workStringValue(summary->work(), this));
        props.insert(
            prefix + QStringLiteral("projectActualWork"), VLTask::workStringValue(summary->actualWork(), this));
        props.insert(prefix + QStringLiteral("projectRemainingWork"),
            VLTask::workStringValue(summary->remainingWork(), this));
        props.insert(prefix + QStringLiteral("projectCost"), m_currencyFormatter->format(summary->cost()));
        props.insert(prefix + QStringLiteral("projectActualCost"), m_currencyFormatter->format(summary->actualCost()));
        props.insert(
            prefix + QStringLiteral("projectRemainingCost"), m_currencyFormatter->format(summary->remainingCost()));
        props.insert(prefix + QStringLiteral("projectPercentComplete"),
            m_percentNumberFormatter->format(double(summary->percentComplete()) / 100.0));
        props.insert(prefix + QStringLiteral("projectPercentWorkComplete"),
            m_percentNumberFormatter->format(double(summary->percentWorkComplete()) / 100.0));
    }
    props.insert(prefix + QStringLiteral("numberOfResources"), qint64(m_resources.size()));
    props.insert(prefix + QStringLiteral("numberOfTasks"), qint64(m_tasks.size()));
    QStringList resourceNames;
    for (const auto &resource : std::as_const(m_resources)) {
        if (!resource->name().isEmpty())
            resourceNames.append(resource->name());
    }
    QStringList taskNames;
    for (const auto &task : std::as_const(m_tasks)) {
        if (!task->name().isEmpty())
            taskNames.append(task->name());
    }
    props.insert(prefix + QStringLiteral("resourceNames"), namesOrOneEmpty(resourceNames));
    props.insert(prefix + QStringLiteral("taskNames"), namesOrOneEmpty(taskNames));

    // While the print preview shows, the picture stored last stays.
    if (m_document && !m_document->isPrintPreviewActive()) {
        const QImage rendered = m_document->imageRepresentationOfVisibleArea();
        if (!rendered.isNull())
            m_lastImageRep = rendered;
    }
    const QByteArray png = pngDataOfPreview(m_lastImageRep);
    if (!png.isEmpty())
        props.insert(prefix + VLNF::previewImage, png);
    return props;
}

// =====================================================================
// Reading
// =====================================================================

std::optional<QVariantMap> VLProject::projectPropsOfFileData(const QByteArray &data)
{
    if (data.size() < VLP3HeaderSize)
        return std::nullopt;
    const QByteArray word = data.mid(VLNF::magicOffset, 4);
    if (word != VLNF::magic && word != VLNF::swappedMagic)
        return std::nullopt;
    const qint32 length = qFromLittleEndian<qint32>(data.constData() + VLNF::propertiesLengthOffset);
    if (length < 0 || qint64(VLP3HeaderSize) + length > data.size())
        return std::nullopt;
    return decodeNativeProperties(data.mid(VLP3HeaderSize, length));
}

std::optional<QVariantMap> VLProject::readProjectProps(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Mapped, so that only the header and the block are read from disk.
    const qint64 size = file.size();
    if (size < VLP3HeaderSize)
        return std::nullopt;
    if (uchar *mapped = file.map(0, size)) {
        const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
        std::optional<QVariantMap> props = projectPropsOfFileData(data);
        file.unmap(mapped);
        return props;
    }
    return projectPropsOfFileData(file.readAll());
}

bool VLProject::loadTemplate(const QString &path, VLError *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return false;
    }
    return loadVLP3File(file.readAll(), true, error);
}

bool VLProject::loadVLP3File(const QByteArray &data, bool isTemplate, VLError *error)
{
    m_lastImageRep = QImage();
    const std::optional<NativeFileParts> parts = splitNativeFile(data);
    if (!parts)
        return nativeFileFail(error);
    if (parts->properties) {
        const std::optional<QVariantMap> props = decodeNativeProperties(*parts->properties);
        if (!props)
            return nativeFileFail(error);
        const QVariant preview = props->value(VLNativeFileMetadataPrefix + VLNF::previewImage);
        if (preview.metaType().id() == QMetaType::QByteArray)
            m_lastImageRep = QImage::fromData(preview.toByteArray(), "PNG");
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
    VLProjectLoad load(*this, VLProjectLoad::Source::NativeArchive);
    const auto refuse = [&] {
        // What the archive made so far goes: the project is a new one again.
        const QImage preview = m_lastImageRep;
        load.abandon();
        // The styles the file brought go too; the manager is made afresh on
        // first use.
        m_styleManager.reset();
        m_lastImageRep = preview;
        return nativeFileFail(error);
    };
    try {
        VLKeyedUnarchiver unarchiver(*archive, this);
        unarchiver.setTemplate(isTemplate);
        unarchiver.setOffset(0);
        decodeNativeBody(unarchiver, isTemplate);
        unarchiver.finishDecoding();
    } catch (const VLException &) {
        return refuse();
    } catch (const std::bad_alloc &) {
        // A file whose plan does not fit in memory is refused like a damaged
        // one, never the end of the program.
        archive.reset();
        return refuse();
    }

    m_lastFileSystemError = QString("");
    m_hasTemplate = false;
    m_lastRow = -1;
    m_lastGuid = QVariant();
    if (!isTemplate && m_fileHadNoWbsMask) {
        if (VLTask *summary = projectTask())
            summary->rebuildWbsCodes();
    }
    load.finish();
    return true;
}

void VLProject::decodeNativeBody(VLKeyedUnarchiver &coder, bool isTemplate)
{
    // Every plan ever saved has these: without them the archive is some
    // other archive (or none), not an empty plan.
    for (const QString &key : { VLNF::fileVersion, VLNF::tasks }) {
        if (!coder.containsValueForKey(key))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("the archive holds no plan (no \"%1\")").arg(key));
    }
    coder.decodeString(VLNF::fileVersion);
    styleManager()->loadStylesWithCoder(coder);
    loadColumnsWithCoder(coder);

    if (!isTemplate) {
        m_guid = coder.decodeString(VLNF::guid);
        if (m_guid.isEmpty())
            m_guid = uuidString();
        setName(coder.decodeString(VLNF::name));
        setTitle(coder.decodeString(VLNF::title));
        m_creationDate = coder.decodeInt64(VLNF::creationDate);
        m_lastSaved = coder.decodeInt64(VLNF::lastSaved);
        m_revison = coder.decodeInt32(VLNF::revision);
        setAuthor(coder.decodeString(VLNF::author));
    }
    setSubject(coder.decodeString(VLNF::subject));
    setCompany(coder.decodeString(VLNF::company));
    setManager(coder.decodeString(VLNF::manager));
    m_costBudget = coder.decodeDouble(VLNF::budget);
    m_workBudget = coder.decodeDouble(VLNF::workBudget);
    const qint32 baselineIndex = coder.decodeInt32(VLNF::baselineIndex);
    m_currentBaselineIndex = baselineIndex >= 0 && baselineIndex < 11 ? quint64(baselineIndex) : 0;
    if (!isTemplate) {
        for (std::size_t i = 0; i < m_baselineSaveDates.size(); ++i) {
            const QString key = VLNF::baselineDate.arg(i);
            m_baselineSaveDates[i] = coder.containsValueForKey(key) ? coder.decodeInt64(key) : nullDate;
        }
    }

    m_scheduleFromStart = coder.decodeBool(VLNF::scheduleFromStart);
    // Units a plan can divide by: nothing below a minute a day.
    m_minutesPerDay = coder.decodeInt32(VLNF::minutesPerDay);
    m_minutesPerWeek = coder.decodeInt32(VLNF::minutesPerWeek);
    m_daysPerMonth = coder.decodeInt32(VLNF::daysPerMonth);
    if (m_minutesPerDay <= 0 || m_minutesPerDay > 1440)
        m_minutesPerDay = 480;
    if (m_minutesPerWeek <= 0 || m_minutesPerWeek > 10080)
        m_minutesPerWeek = 2400;
    if (m_daysPerMonth <= 0 || m_daysPerMonth > 31)
        m_daysPerMonth = 20;

    const VLDateTime storedStart = coder.decodeInt64(VLNF::startDate);
    if (!isSupportedDate(storedStart))
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("project start out of range"));
    if (isTemplate) {
        m_startDate = stripTime(m_creationDate) + minutesSinceMidnight(storedStart);
        coder.setOffset(m_startDate - storedStart);
        coder.setOldStart(storedStart);
    } else {
        m_startDate = storedStart;
        const auto date = [&coder](const QString &key) {
            const VLDateTime value = coder.decodeInt64(key);
            if (value != nullDate && !isSupportedDate(value))
                VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("%1 out of range").arg(key));
            return value;
        };
        m_finishDate = date(VLNF::finishDate);
        m_currentDate = date(VLNF::currentDate);
        m_statusDate = date(VLNF::statusDate);
        coder.setOffset(0);
        coder.setOldStart(storedStart);
    }
    m_currentDate = today() + minutesSinceMidnight(m_startDate);

    const QVariantMap formats = dateTimeFormats();
    m_weekStartDay = formats.value(VLWeekStartDayKey).toLongLong();
    m_firstWeekStart = formats.value(VLFirstWeekStartKey).toInt();
    m_fiscalYearStartMonth = coder.decodeInteger(VLNF::fiscalYearStartMonth);
    if (m_fiscalYearStartMonth < 1 || m_fiscalYearStartMonth > 12)
        m_fiscalYearStartMonth = 1;
    m_durationFormat = static_cast<VLDurationFormat>(coder.decodeInt32(VLNF::durationFormat));
    m_workFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLNF::workFormat));
    m_newTaskStartDate = static_cast<VLNewTaskStartDate>(coder.decodeInt32(VLNF::newTaskStartDate));
    m_defaultTaskType = static_cast<VLTaskKind>(coder.decodeInt32(VLNF::defaultTaskType));
    for (const auto &[key, field] : nativeFileOptionFlags())
        this->*field = coder.decodeBool(key);
    m_showShedulingMessages = true;
    m_defaultFixedCostAccrual = static_cast<VLCostAccrual>(coder.decodeInt32(VLNF::defaultFixedCostAccrual));
    m_criticalSlackLimit = coder.decodeInt32(VLNF::criticalSlackLimit);
    m_autoAddNewResourcesAndTasks = coder.decodeBool(VLNF::autoAddNewResourcesAndTasks);
    m_autolink = coder.decodeBool(VLNF::autolink);
    m_defaultStandardRate = coder.decodeDouble(VLNF::defaultStandardRate);
    m_defaultOvertimeRate = coder.decodeDouble(VLNF::defaultOvertimeRate);
    const qint32 standardRateFormat = coder.decodeInt32(VLNF::standardRateFormat);
    const qint32 overtimeRateFormat = coder.decodeInt32(VLNF::overtimeRateFormat);
    m_standardRateFormat = static_cast<VLUnitFormat>(standardRateFormat == 0 ? 2 : standardRateFormat);
    m_overtimeRateFormat = static_cast<VLUnitFormat>(overtimeRateFormat == 0 ? 2 : overtimeRateFormat);
    setCurrencySymbol(coder.decodeString(VLNF::currencySymbol));
    m_datesHaveTime = coder.decodeBool(VLNF::datesHaveTime);

    updateLocaleDictionary();
    m_lastCalendarUID = m_lastTaskUID = m_lastResourceUID = m_lastAssignmentUID = 0;

    if (const auto mask = coder.decodeObject<VLWBSMask>(VLNF::wbsMask)) {
        m_wbsMask = mask;
        m_fileHadNoWbsMask = false;
    } else {
        m_fileHadNoWbsMask = true;
    }
    addDecodedFilters(m_taskFilters, coder.decodeVariant(VLNF::taskFilters));
    addDecodedFilters(m_resourceFilters, coder.decodeVariant(VLNF::resourceFilters));
    const QVariantMap filterValues = coder.decodeVariant(VLNF::filterValues).toMap();
    for (auto value = filterValues.cbegin(); value != filterValues.cend(); ++value)
        m_filterValues.insert(value.key(), value.value());
    loadCustomColumnsWithCoder(coder);

    QList<std::shared_ptr<VLCalendar>> calendars;
    for (const auto &calendar : coder.decodeObjectList<VLCalendar>(VLNF::calendars)) {
        if (!calendar || calendars.contains(calendar))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("calendar list damaged"));
        calendars.append(calendar);
    }
    std::shared_ptr<VLCalendar> projectCalendar = coder.decodeObject<VLCalendar>(VLNF::projectCalendar);
    if (calendars.isEmpty()) {
        m_calendars.clear();
        createStandardCalendarsForLoad();
    } else {
        m_calendars = calendars;
        makeLoadedCalendarNamesUnique(*this, m_calendars);
    }
    if (!projectCalendar || !m_calendars.contains(projectCalendar))
        projectCalendar = m_calendars.constFirst();
    setProjectCalendar(projectCalendar);

    m_resources.clear();
    m_visibleResources.clear();
    m_tasks.clear();
    m_visibleTasks.clear();
    m_links.clear();
    m_assignments.clear();
    m_linksToRemove.clear();
    const auto resources = coder.decodeObjectList<VLResource>(VLNF::resources);
    const auto tasks = coder.decodeObjectList<VLTask>(VLNF::tasks);
    const auto links = coder.decodeObjectList<VLLink>(VLNF::links);
    const auto assignments = coder.decodeObjectList<VLAssignment>(VLNF::assignments);
    m_resources = QList<std::shared_ptr<VLResource>>(resources.begin(), resources.end());
    m_tasks = QList<std::shared_ptr<VLTask>>(tasks.begin(), tasks.end());
    m_links = QList<std::shared_ptr<VLLink>>(links.begin(), links.end());
    m_assignments = QList<std::shared_ptr<VLAssignment>>(assignments.begin(), assignments.end());
    for (const auto &link : std::as_const(m_linksToRemove))
        m_links.removeAll(link);
    m_linksToRemove.clear();
    checkLoadedPlan();
    renumberRepeatedUids();
    ensureProjectTask();

    // The display configurations last: their graphs name tasks and resources.
    loadViewsWithCoder(coder);
}

void VLProject::renumberRepeatedUids()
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
    renumber(m_tasks, [this] { return newTaskUID(); });
    renumber(m_resources, [this] { return newResourceUID(); });
    renumber(m_assignments, [this] { return newAssignmentUID(); });
    // A resource's calendar answers to its resource's UID.
    for (const auto &resource : std::as_const(m_resources)) {
        if (VLCalendar *calendar = resource->calendar())
            calendar->setResUID(qint64(resource->uid()));
    }
}

// A plan the rest of the program can rely on: every list holds each of its
// objects once, the outline is in order (each task after its summary task,
// the project summary task first and alone at the top) and everything an
// entry refers to belongs to the plan.
void VLProject::checkLoadedPlan() const
{
    const auto refuse = [](const char *reason) { VLArchiveDecoder::raiseBadFileFormat(QLatin1String(reason)); };
    QSet<const VLTask *> tasks;
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        const VLTask *task = m_tasks.at(i).get();
        if (!task || tasks.contains(task))
            refuse("task listed twice or empty");
        const VLTask *summary = task->summaryTask();
        if (i == 0 ? summary != nullptr : (!summary || !tasks.contains(summary)))
            refuse("task list not in outline order");
        tasks.insert(task);
    }
    for (const auto &task : m_tasks) {
        for (const auto &child : task->childTasks()) {
            if (!tasks.contains(child.get()))
                refuse("subtask missing from the task list");
        }
    }
    QSet<const VLResource *> resources;
    for (const auto &resource : m_resources) {
        if (!resource || resources.contains(resource.get()))
            refuse("resource listed twice or empty");
        resources.insert(resource.get());
    }
    QSet<const VLLink *> links;
    for (const auto &link : m_links) {
        if (!link || links.contains(link.get()) || !tasks.contains(link->predecessor())
            || !tasks.contains(link->successor()))
            refuse("link outside the plan");
        links.insert(link.get());
    }
    for (const auto &task : m_tasks) {
        for (const auto &link : task->predecessorLinks()) {
            if (!links.contains(link.get()))
                refuse("task refers to a link outside the plan");
        }
    }
    QSet<const VLAssignment *> assignments;
    for (const auto &assignment : m_assignments) {
        if (!assignment || assignments.contains(assignment.get()) || !tasks.contains(assignment->task())
            || (assignment->resource() && !resources.contains(assignment->resource())))
            refuse("assignment outside the plan");
        assignments.insert(assignment.get());
    }
    for (const auto &task : m_tasks) {
        for (const auto &assignment : task->assignments()) {
            if (!assignments.contains(assignment.get()))
                refuse("task refers to an assignment outside the plan");
        }
    }
    for (const auto &resource : m_resources) {
        for (const auto &assignment : resource->assignments()) {
            if (!assignments.contains(assignment.get()))
                refuse("resource refers to an assignment outside the plan");
        }
    }
}
