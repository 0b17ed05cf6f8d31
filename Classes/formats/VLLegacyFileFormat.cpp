// Projects and templates of the earlier generation (vlp, vlt), read only.
// Either of two archive readers serves: the platform's keyed archive (data
// beginning "bplist") or the older compressed tagged archive (a magic at
// offset 16). Both answer the same keyed reads, under the same keys, so the
// project's own values are read here and the model objects read themselves.
#include "VLLegacyFileFormat.h"

#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLKeyedUnarchiver.h"
#include "VLLink.h"
#include "VLNativeProjectFormat.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLProjectLoad.h"
#include "VLResource.h"
#include "VLTask.h"
#include "ZAKeyedUnarchiver.h"

#include <QtCore/QSet>

#include <algorithm>

namespace
{

// A date the file gives the project: none or one a plan can hold.
VLDateTime legacyProjectDate(VLKeyedUnarchiver &archive, const QString &key)
{
    const VLDateTime date = archive.decodeInt64(key);
    if (!isSupportedDate(date))
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("date \"%1\" out of range").arg(key));
    return date;
}

// The elements of a list the archive holds under the key, or, where it holds
// data, of the keyed archive in that data. Nothing when the key is absent.
std::optional<QVariantList> legacyList(VLKeyedUnarchiver &archive, const QString &key, VLProject *project)
{
    QVariant value = archive.decodeVariant(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QByteArray) {
        // Nested archives are read for the same project, so that what they
        // hold belongs to it like the rest of the file.
        VLKeyedUnarchiver nested(value.toByteArray(), project);
        nested.setOldStart(archive.oldStart());
        value = nested.decodeVariant(VLArchiveEncoder::rootKey);
        nested.finishDecoding();
    }
    if (value.metaType().id() != QMetaType::QVariantList)
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("\"%1\" holds no list").arg(key));
    return value.toList();
}

// The objects of a list, each of the class the list holds.
template<class T> QList<std::shared_ptr<T>> legacyObjects(const QVariantList &elements, const QString &key)
{
    QList<std::shared_ptr<T>> objects;
    objects.reserve(elements.size());
    for (const QVariant &element : elements) {
        auto object = VLCoding::fromVariant<T>(element);
        if (!object)
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("\"%1\" holds an unexpected element").arg(key));
        objects.append(object);
    }
    return objects;
}

} // namespace

QString VLLegacyFileFormat::typeIdentifier() const
{
    return m_isTemplate ? VLLegacyTemplateType : VLLegacyProjectType;
}

QStringList VLLegacyFileFormat::extensions() const
{
    return { m_isTemplate ? QStringLiteral("vlt") : QStringLiteral("vlp") };
}

bool VLLegacyFileFormat::readProject(VLProject &project, const QByteArray &data, VLError *error) const
{
    try {
        return readFileData(project, data, m_isTemplate, error);
    } catch (const VLException &exception) {
        project.clearAllData();
        if (error) {
            *error = exception.name() == ZAKeyedUnarchiver::beyondBudgetExceptionName
                ? VLError::withReason(exception.reason())
                : VLFileFormat::corruptFileError();
        }
        return false;
    }
}

bool VLLegacyFileFormat::readFileData(VLProject &project, const QByteArray &data, bool isTemplate, VLError *error)
{
    std::unique_ptr<VLKeyedUnarchiver> archive;
    try {
        if (data.startsWith("bplist"))
            archive = std::make_unique<VLKeyedUnarchiver>(data, &project);
        else if (ZAKeyedUnarchiver::hasMagic(data))
            archive = std::make_unique<ZAKeyedUnarchiver>(data, &project);
    } catch (const VLException &exception) {
        archive.reset();
        // A file past the reader's budget is told apart from a damaged one:
        // it may well be whole, and the user is told why it is not opened.
        if (exception.name() == ZAKeyedUnarchiver::beyondBudgetExceptionName) {
            if (error)
                *error = VLError::withReason(exception.reason());
            return false;
        }
    }
    if (!archive) {
        if (error)
            *error = VLFileFormat::corruptFileError();
        return false;
    }
    archive->setTemplate(false);
    archive->setOffset(0);

    // One moment, no undo, no notifications, up to the plan on the screen;
    // an exception on the way leaves a new project for the format to report.
    VLProjectLoad load(project, VLProjectLoad::Source::LegacyArchive);
    readArchive(project, *archive, isTemplate);
    archive.reset();
    if (VLTask *summary = project.projectTask())
        summary->rebuildWbsCodes();
    load.finish();
    return true;
}

void VLLegacyFileFormat::readArchive(VLProject &project, VLKeyedUnarchiver &archive, bool isTemplate)
{
    // Remembered by the format's first readers; nothing depends on it.
    const QString fileVersion = archive.decodeString(QStringLiteral("FileVersion"));
    Q_UNUSED(fileVersion);

    if (!isTemplate) {
        project.m_guid = archive.decodeString(QStringLiteral("GUID"));
        project.m_info.m_creationDate = legacyProjectDate(archive, QStringLiteral("CreationDate"));
        project.m_info.m_lastSaved = legacyProjectDate(archive, QStringLiteral("LastSaved"));
        project.m_info.m_revison = archive.decodeInt(QStringLiteral("Revision"));
    }
    project.info().setName(archive.decodeString(QStringLiteral("Name")));
    project.setTitle(archive.decodeString(QStringLiteral("Title")));
    project.info().setSubject(archive.decodeString(QStringLiteral("Subject")));
    project.info().setCompany(archive.decodeString(QStringLiteral("Company")));
    project.info().setManager(archive.decodeString(QStringLiteral("Manager")));
    project.info().setAuthor(archive.decodeString(QStringLiteral("Author")));
    project.m_options.m_scheduleFromStart = true;
    project.m_options.m_minutesPerDay = archive.decodeInt(QStringLiteral("MinutesPerDay"));
    project.m_options.m_minutesPerWeek = archive.decodeInt(QStringLiteral("MinutesPerWeek"));
    project.m_options.m_daysPerMonth = archive.decodeInt(QStringLiteral("DaysPerMonth"));
    if (project.m_options.m_minutesPerDay == 0)
        project.m_options.m_minutesPerDay = 480;
    if (project.m_options.m_minutesPerWeek == 0)
        project.m_options.m_minutesPerWeek = 2400;
    // Every duration conversion divides by these.
    if (project.m_options.m_minutesPerDay < 0 || project.m_options.m_minutesPerDay > 1440 || project.m_options.m_minutesPerWeek < 0 || project.m_options.m_minutesPerWeek > 10080
        || project.m_options.m_daysPerMonth < 0 || project.m_options.m_daysPerMonth > 31)
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("units of time out of range"));

    if (!isTemplate) {
        project.m_startDate = legacyProjectDate(archive, QStringLiteral("StartDate"));
        project.m_finishDate = legacyProjectDate(archive, QStringLiteral("FinishDate"));
        if (!isDate(project.m_startDate))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("project without a start"));
    }
    archive.setOldStart(project.m_startDate);
    project.m_info.m_statusDate = nullDate;
    project.m_currentDate = today() + minutesSinceMidnight(project.m_startDate);

    const qint64 calendarIndex = archive.decodeInt(QStringLiteral("CalendarUID"));
    project.m_options.m_fiscalYearStartMonth = archive.decodeInteger(QStringLiteral("VLProjectFiscalYearStartMonth"));
    if (project.m_options.m_fiscalYearStartMonth == 0)
        project.m_options.m_fiscalYearStartMonth = 1;
    project.m_options.m_durationFormat = static_cast<VLDurationFormat>(archive.decodeInt(QStringLiteral("DurationFormat")));
    project.m_options.m_workFormat = static_cast<VLUnitFormat>(archive.decodeInt(QStringLiteral("WorkFormat")));
    project.m_options.m_newTaskStartDate = static_cast<VLNewTaskStartDate>(archive.decodeInt(QStringLiteral("NewTaskStartDate")));
    project.m_options.m_defaultTaskType = static_cast<VLTaskKind>(archive.decodeInt(QStringLiteral("DefaultTaskType")));

    // The same switches under the same keys as the native file.
    for (const auto &[key, field] : VLNativeProjectFormat::optionFlags())
        project.m_options.*field = archive.decodeBool(key);
    project.m_options.m_showShedulingMessages = true;
    project.m_options.m_defaultFixedCostAccrual = static_cast<VLCostAccrual>(archive.decodeInt(QStringLiteral("DefaultFixedCostAccrual")));
    project.m_options.m_criticalSlackLimit = archive.decodeInt(QStringLiteral("CriticalSlackLimit"));
    project.m_options.m_autoAddNewResourcesAndTasks = archive.decodeBool(QStringLiteral("AutoAddNewResourcesAndTasks"));
    project.m_options.m_autolink = archive.decodeBool(QStringLiteral("Autolink"));
    project.m_options.m_defaultStandardRate = double(archive.decodeFloat(QStringLiteral("DefaultStandardRate")));
    project.m_options.m_defaultOvertimeRate = double(archive.decodeFloat(QStringLiteral("DefaultOvertimeRate")));
    project.m_options.m_standardRateFormat = static_cast<VLUnitFormat>(archive.decodeInt(QStringLiteral("StandardRateFormat")));
    project.m_options.m_overtimeRateFormat = static_cast<VLUnitFormat>(archive.decodeInt(QStringLiteral("OvertimeRateFormat")));
    if (project.m_options.m_standardRateFormat == VLUnitFormat::None)
        project.m_options.m_standardRateFormat = VLUnitFormat::Hours;
    if (project.m_options.m_overtimeRateFormat == VLUnitFormat::None)
        project.m_options.m_overtimeRateFormat = VLUnitFormat::Hours;
    project.setCurrencySymbol(archive.decodeString(QStringLiteral("CurrencySymbol")));
    project.setDatesHaveTime(archive.decodeBool(QStringLiteral("DatesHaveTime")));
    project.options().updateLocaleDictionary();

    project.m_info.m_costBudget = double(archive.decodeFloat(QStringLiteral("Buget")));
    project.m_info.m_workBudget = double(archive.decodeFloat(QStringLiteral("WorkBuget")));
    if (archive.containsValueForKey(QStringLiteral("BaselineIndex"))) {
        const qint64 index = archive.decodeInt(QStringLiteral("BaselineIndex"));
        if (index < 0 || index >= qint64(project.m_info.m_baselineSaveDates.size()))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("baseline index %1 out of range").arg(index));
        project.m_info.m_currentBaselineIndex = quint64(index);
        for (std::size_t i = 0; i < project.m_info.m_baselineSaveDates.size(); ++i)
            project.m_info.m_baselineSaveDates[i] = legacyProjectDate(archive, QStringLiteral("BaselineDate%1").arg(i));
    }

    VLPlanLoading(project).setLastCalendarUID(0);
    readCalendars(project, archive, isTemplate, calendarIndex);

    if (const auto resources = legacyList(archive, QStringLiteral("Resources"), &project)) {
        project.m_resources = legacyObjects<VLResource>(*resources, QStringLiteral("Resources"));
        project.m_visibleResources.clear();
    }
    if (const auto tasks = legacyList(archive, QStringLiteral("Tasks"), &project)) {
        project.m_tasks = legacyObjects<VLTask>(*tasks, QStringLiteral("Tasks"));
        project.m_visibleTasks.clear();
        if (isTemplate) {
            for (const auto &task : std::as_const(project.m_tasks)) {
                task->clearAllBaselines();
                task->clearProgress();
            }
        }
    }
    if (const auto links = legacyList(archive, QStringLiteral("Links"), &project))
        project.m_links = legacyObjects<VLLink>(*links, QStringLiteral("Links"));
    if (const auto assignments = legacyList(archive, QStringLiteral("Assignments"), &project)) {
        project.m_assignments = legacyObjects<VLAssignment>(*assignments, QStringLiteral("Assignments"));
        if (isTemplate) {
            for (const auto &assignment : std::as_const(project.m_assignments)) {
                assignment->clearAllBaselines();
                assignment->clearProgress();
            }
        }
    }
    archive.finishDecoding();

    // The first task is the project summary task, whatever the file holds.
    if (project.m_tasks.isEmpty() || project.m_tasks.first()->outlineLevel() != 0 || project.m_tasks.first()->summaryTask())
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("no project summary task"));
    // Lists are lists of references: one object named many times, or one
    // the plan does not hold, would be scheduled and shown as often.
    VLNativeProjectFormat::checkLoadedPlan(project);
    quint64 taskUID = 0;
    for (const auto &task : std::as_const(project.m_tasks))
        taskUID = std::max(taskUID, quint64(std::max<qint64>(task->uid(), 0)) + 1);
    VLPlanLoading loading(project);
    loading.setLastTaskUID(std::max(loading.lastTaskUID(), taskUID));
}

void VLLegacyFileFormat::readCalendars(VLProject &project, VLKeyedUnarchiver &archive, bool isTemplate, qint64 calendarIndex)
{
    const QVariantList elements = legacyList(archive, QStringLiteral("Calendars"), &project).value_or(QVariantList());

    if (isTemplate) {
        // The template's calendars join the project's under names of their
        // own; one counter serves all of them.
        qint64 counter = 1;
        // The names taken, as the project compares them (without regard to
        // case): a file of many calendars is named in one pass.
        QSet<QString> taken;
        for (const auto &calendar : std::as_const(project.m_calendars))
            taken.insert(calendar->name().toCaseFolded());
        for (const QVariant &element : elements) {
            // Calendars stored as objects join in their dictionary form too.
            QVariantMap dictionary;
            if (element.metaType().id() == QMetaType::QVariantMap)
                dictionary = element.toMap();
            else if (const auto stored = VLCoding::fromVariant<VLCalendar>(element))
                dictionary = stored->dictionaryRepresentation();
            else
                VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("template calendar is no calendar"));
            const QString name = dictionary.value(VLCalendarNameKey).toString();
            QString unique = name;
            while (taken.contains(unique.toCaseFolded()))
                unique = name + QString::number(counter++);
            dictionary.insert(VLCalendarNameKey, unique);
            auto calendar = std::make_shared<VLCalendar>(&project);
            calendar->loadDictionaryRepresentation(dictionary);
            project.m_calendars.append(calendar);
            taken.insert(calendar->name().toCaseFolded());
        }
        return;
    }

    // The first element tells dictionaries from calendar objects; a file
    // without calendars keeps the new project's.
    if (elements.isEmpty())
        return;
    const bool dictionaries = elements.first().metaType().id() == QMetaType::QVariantMap;
    QList<std::shared_ptr<VLCalendar>> calendars;
    QSet<const VLCalendar *> listed;
    for (const QVariant &element : elements) {
        std::shared_ptr<VLCalendar> calendar;
        if (dictionaries) {
            if (element.metaType().id() != QMetaType::QVariantMap)
                VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("calendar list mixes forms"));
            calendar = std::make_shared<VLCalendar>(&project);
            calendar->loadDictionaryRepresentation(element.toMap());
        } else {
            calendar = VLCoding::fromVariant<VLCalendar>(element);
            if (!calendar)
                VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("calendar list mixes forms"));
            if (listed.contains(calendar.get()))
                continue;
        }
        listed.insert(calendar.get());
        calendar->setCalendarId(quint64(calendars.size()));
        calendars.append(calendar);
    }
    project.m_calendars = calendars;
    // Calendars made later never share a UID with one of the file.
    VLPlanLoading loading(project);
    for (const auto &calendar : std::as_const(project.m_calendars))
        loading.setLastCalendarUID(
            std::max(loading.lastCalendarUID(), quint64(std::max<qint64>(calendar->uid(), 0)) + 1));

    QSet<QString> names;
    for (const auto &calendar : std::as_const(project.m_calendars)) {
        if (names.contains(calendar->name()))
            calendar->setName(calendar->name() + QStringLiteral(" %1").arg(calendar->uid()));
        names.insert(calendar->name());
    }

    const qint64 index = calendarIndex >= 0 && calendarIndex < project.m_calendars.size() ? calendarIndex : 0;
    project.m_projectCalendar = project.m_calendars.at(index);
    project.m_options.m_defaultTaskStartTime = project.m_projectCalendar->defaultTaskStartTime();
    project.m_options.m_defaultTaskFinishTime = project.m_projectCalendar->defaultTaskFinishTime();
    project.calculateDefaultTaskStartDate();
}
