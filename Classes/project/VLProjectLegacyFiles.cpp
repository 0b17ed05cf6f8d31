// Projects and templates of the earlier generation (vlp, vlt), read only.
// Either of two archive readers serves: the platform's keyed archive (data
// beginning "bplist") or the older compressed tagged archive (a magic at
// offset 16). Both answer the same keyed reads, under the same keys, so the
// project reads its own values here and the model objects read themselves.
#include "VLProject.h"

#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLKeyedUnarchiver.h"
#include "VLLink.h"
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

bool VLProject::loadVLPFile(const QByteArray &data, bool isTemplate, VLError *error)
{
    std::unique_ptr<VLKeyedUnarchiver> archive;
    try {
        if (data.startsWith("bplist"))
            archive = std::make_unique<VLKeyedUnarchiver>(data, this);
        else if (ZAKeyedUnarchiver::hasMagic(data))
            archive = std::make_unique<ZAKeyedUnarchiver>(data, this);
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
    VLProjectLoad load(*this, VLProjectLoad::Source::LegacyArchive);
    readLegacyArchive(*archive, isTemplate);
    archive.reset();
    if (VLTask *summary = projectTask())
        summary->rebuildWbsCodes();
    load.finish();
    return true;
}

void VLProject::readLegacyArchive(VLKeyedUnarchiver &archive, bool isTemplate)
{
    // Remembered by the format's first readers; nothing depends on it.
    const QString fileVersion = archive.decodeString(QStringLiteral("FileVersion"));
    Q_UNUSED(fileVersion);

    if (!isTemplate) {
        m_guid = archive.decodeString(QStringLiteral("GUID"));
        m_creationDate = legacyProjectDate(archive, QStringLiteral("CreationDate"));
        m_lastSaved = legacyProjectDate(archive, QStringLiteral("LastSaved"));
        m_revison = archive.decodeInt(QStringLiteral("Revision"));
    }
    setName(archive.decodeString(QStringLiteral("Name")));
    setTitle(archive.decodeString(QStringLiteral("Title")));
    setSubject(archive.decodeString(QStringLiteral("Subject")));
    setCompany(archive.decodeString(QStringLiteral("Company")));
    setManager(archive.decodeString(QStringLiteral("Manager")));
    setAuthor(archive.decodeString(QStringLiteral("Author")));
    m_scheduleFromStart = true;
    m_minutesPerDay = archive.decodeInt(QStringLiteral("MinutesPerDay"));
    m_minutesPerWeek = archive.decodeInt(QStringLiteral("MinutesPerWeek"));
    m_daysPerMonth = archive.decodeInt(QStringLiteral("DaysPerMonth"));
    if (m_minutesPerDay == 0)
        m_minutesPerDay = 480;
    if (m_minutesPerWeek == 0)
        m_minutesPerWeek = 2400;
    // Every duration conversion divides by these.
    if (m_minutesPerDay < 0 || m_minutesPerDay > 1440 || m_minutesPerWeek < 0 || m_minutesPerWeek > 10080
        || m_daysPerMonth < 0 || m_daysPerMonth > 31)
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("units of time out of range"));

    if (!isTemplate) {
        m_startDate = legacyProjectDate(archive, QStringLiteral("StartDate"));
        m_finishDate = legacyProjectDate(archive, QStringLiteral("FinishDate"));
        if (!isDate(m_startDate))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("project without a start"));
    }
    archive.setOldStart(m_startDate);
    m_statusDate = nullDate;
    m_currentDate = today() + minutesSinceMidnight(m_startDate);

    const qint64 calendarIndex = archive.decodeInt(QStringLiteral("CalendarUID"));
    m_fiscalYearStartMonth = archive.decodeInteger(QStringLiteral("VLProjectFiscalYearStartMonth"));
    if (m_fiscalYearStartMonth == 0)
        m_fiscalYearStartMonth = 1;
    m_durationFormat = static_cast<VLDurationFormat>(archive.decodeInt(QStringLiteral("DurationFormat")));
    m_workFormat = static_cast<VLUnitFormat>(archive.decodeInt(QStringLiteral("WorkFormat")));
    m_newTaskStartDate = static_cast<VLNewTaskStartDate>(archive.decodeInt(QStringLiteral("NewTaskStartDate")));
    m_defaultTaskType = static_cast<VLTaskKind>(archive.decodeInt(QStringLiteral("DefaultTaskType")));

    const std::pair<const char *, bool VLProject::*> flags[] = {
        { "NewTasksEffortDriven", &VLProject::m_newTasksEffortDriven },
        { "SplitsInProgressTasks", &VLProject::m_splitsInProgressTasks },
        { "HonorConstraints", &VLProject::m_honorConstraints },
        { "IndicateEstimated", &VLProject::m_indicateEstimated },
        { "NewTasksEstimated", &VLProject::m_newTasksEstimated },
        { "AutoCalc", &VLProject::m_autocalc },
        { "TaskUpdatesResource", &VLProject::m_taskUpdatesResource },
        { "MoveCompletedEndsBack", &VLProject::m_moveCompletedEndsBack },
        { "MoveRemainingStartsBack", &VLProject::m_moveRemainingStartsBack },
        { "MoveRemainingStartsForward", &VLProject::m_moveRemainingStartsForward },
        { "MoveCompletedEndsForward", &VLProject::m_moveCompletedEndsForward },
        { "SpreadPercentComplete", &VLProject::m_spreadPercentComplete },
        { "EditableActualCosts", &VLProject::m_editableActualCosts },
        { "SpreadActualCost", &VLProject::m_spreadActualCost },
        { "MultipleCriticalPaths", &VLProject::m_multipleCriticalPaths },
    };
    for (const auto &[key, field] : flags)
        this->*field = archive.decodeBool(QLatin1String(key));
    m_showShedulingMessages = true;
    m_defaultFixedCostAccrual = static_cast<VLCostAccrual>(archive.decodeInt(QStringLiteral("DefaultFixedCostAccrual")));
    m_criticalSlackLimit = archive.decodeInt(QStringLiteral("CriticalSlackLimit"));
    m_autoAddNewResourcesAndTasks = archive.decodeBool(QStringLiteral("AutoAddNewResourcesAndTasks"));
    m_autolink = archive.decodeBool(QStringLiteral("Autolink"));
    m_defaultStandardRate = double(archive.decodeFloat(QStringLiteral("DefaultStandardRate")));
    m_defaultOvertimeRate = double(archive.decodeFloat(QStringLiteral("DefaultOvertimeRate")));
    m_standardRateFormat = static_cast<VLUnitFormat>(archive.decodeInt(QStringLiteral("StandardRateFormat")));
    m_overtimeRateFormat = static_cast<VLUnitFormat>(archive.decodeInt(QStringLiteral("OvertimeRateFormat")));
    if (m_standardRateFormat == VLUnitFormat::None)
        m_standardRateFormat = VLUnitFormat::Hours;
    if (m_overtimeRateFormat == VLUnitFormat::None)
        m_overtimeRateFormat = VLUnitFormat::Hours;
    setCurrencySymbol(archive.decodeString(QStringLiteral("CurrencySymbol")));
    setDatesHaveTime(archive.decodeBool(QStringLiteral("DatesHaveTime")));
    updateLocaleDictionary();

    m_costBudget = double(archive.decodeFloat(QStringLiteral("Buget")));
    m_workBudget = double(archive.decodeFloat(QStringLiteral("WorkBuget")));
    if (archive.containsValueForKey(QStringLiteral("BaselineIndex"))) {
        const qint64 index = archive.decodeInt(QStringLiteral("BaselineIndex"));
        if (index < 0 || index >= qint64(m_baselineSaveDates.size()))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("baseline index %1 out of range").arg(index));
        m_currentBaselineIndex = quint64(index);
        for (std::size_t i = 0; i < m_baselineSaveDates.size(); ++i)
            m_baselineSaveDates[i] = legacyProjectDate(archive, QStringLiteral("BaselineDate%1").arg(i));
    }

    m_lastCalendarUID = 0;
    readLegacyCalendars(archive, isTemplate, calendarIndex);

    if (const auto resources = legacyList(archive, QStringLiteral("Resources"), this)) {
        m_resources = legacyObjects<VLResource>(*resources, QStringLiteral("Resources"));
        m_visibleResources.clear();
    }
    if (const auto tasks = legacyList(archive, QStringLiteral("Tasks"), this)) {
        m_tasks = legacyObjects<VLTask>(*tasks, QStringLiteral("Tasks"));
        m_visibleTasks.clear();
        if (isTemplate) {
            for (const auto &task : std::as_const(m_tasks)) {
                task->clearAllBaselines();
                task->clearProgress();
            }
        }
    }
    if (const auto links = legacyList(archive, QStringLiteral("Links"), this))
        m_links = legacyObjects<VLLink>(*links, QStringLiteral("Links"));
    if (const auto assignments = legacyList(archive, QStringLiteral("Assignments"), this)) {
        m_assignments = legacyObjects<VLAssignment>(*assignments, QStringLiteral("Assignments"));
        if (isTemplate) {
            for (const auto &assignment : std::as_const(m_assignments)) {
                assignment->clearAllBaselines();
                assignment->clearProgress();
            }
        }
    }
    archive.finishDecoding();

    // The first task is the project summary task, whatever the file holds.
    if (m_tasks.isEmpty() || m_tasks.first()->outlineLevel() != 0 || m_tasks.first()->summaryTask())
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("no project summary task"));
    // Lists are lists of references: one object named many times, or one
    // the plan does not hold, would be scheduled and shown as often.
    checkLoadedPlan();
    quint64 taskUID = 0;
    for (const auto &task : std::as_const(m_tasks))
        taskUID = std::max(taskUID, quint64(std::max<qint64>(task->uid(), 0)) + 1);
    m_lastTaskUID = std::max(m_lastTaskUID, taskUID);
}

void VLProject::readLegacyCalendars(VLKeyedUnarchiver &archive, bool isTemplate, qint64 calendarIndex)
{
    const QVariantList elements = legacyList(archive, QStringLiteral("Calendars"), this).value_or(QVariantList());

    if (isTemplate) {
        // The template's calendars join the project's under names of their
        // own; one counter serves all of them.
        qint64 counter = 1;
        // The names taken, as the project compares them (without regard to
        // case): a file of many calendars is named in one pass.
        QSet<QString> taken;
        for (const auto &calendar : std::as_const(m_calendars))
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
            auto calendar = std::make_shared<VLCalendar>(this);
            calendar->loadDictionaryRepresentation(dictionary);
            m_calendars.append(calendar);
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
            calendar = std::make_shared<VLCalendar>(this);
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
    m_calendars = calendars;
    // Calendars made later never share a UID with one of the file.
    for (const auto &calendar : std::as_const(m_calendars))
        m_lastCalendarUID = std::max(m_lastCalendarUID, quint64(std::max<qint64>(calendar->uid(), 0)) + 1);

    QSet<QString> names;
    for (const auto &calendar : std::as_const(m_calendars)) {
        if (names.contains(calendar->name()))
            calendar->setName(calendar->name() + QStringLiteral(" %1").arg(calendar->uid()));
        names.insert(calendar->name());
    }

    const qint64 index = calendarIndex >= 0 && calendarIndex < m_calendars.size() ? calendarIndex : 0;
    m_projectCalendar = m_calendars.at(index);
    m_defaultTaskStartTime = m_projectCalendar->defaultTaskStartTime();
    m_defaultTaskFinishTime = m_projectCalendar->defaultTaskFinishTime();
    calculateDefaultTaskStartDate();
}
