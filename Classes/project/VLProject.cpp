#include "VLProject.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLDocument.h"
#include "VLDateTexts.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLOutlineWalk.h"
#include "VLProjectStateEntry.h"
#include "VLResource.h"
#include "VLScheduler.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUserDefaults.h"
#include "VLWBSMask.h"

#include <QLocale>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace
{

QString fullUserName()
{
    if (const passwd *entry = getpwuid(getuid())) {
        const QString gecos = QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0).trimmed();
        if (!gecos.isEmpty())
            return gecos;
        return QString::fromLocal8Bit(entry->pw_name);
    }
    return qEnvironmentVariable("USER");
}

} // namespace

// =====================================================================
// Data model, creation and defaults
// =====================================================================

VLProject::VLProject(VLDocument *document, VLUndoManager *undoManager)
    : m_document(document)
    , m_undoManager(undoManager)
    , m_scheduler(std::make_unique<VLScheduler>(*this))
    , m_presentation(&VLPlanPresentation::none())
{
    if (document)
        document->setProject(this);
    commonInit();
}

VLProject::~VLProject()
{
    if (m_document && m_document->project() == this)
        m_document->setProject(nullptr);
    m_document = nullptr;
    // Tasks and links refer to each other and to the project by plain
    // pointers; drop the lists so that nothing outlives the project pointing
    // back into it by accident.
    m_visibleTasks.clear();
    m_tasks.clear();
    m_links.clear();
}

void VLProject::commonInit()
{
    VLUserDefaults &defaults = VLUserDefaults::standardUserDefaults();
    const QVariantMap formats = dateTimeFormats();

    m_visibleRowsCurrent = false;
    m_errors.clear();
    m_warnings.clear();
    m_loadNotes.clear();
    m_calendars.clear();
    m_tasks.clear();
    m_resources.clear();
    m_assignments.clear();
    m_pseudoAssignments.clear();
    m_links.clear();
    m_linksToRemove.clear();
    m_visibleTasks.clear();
    m_visibleResources.clear();
    m_scheduler->clear();
    m_presentation->clearViewsAndColumns();
    // The WBS mask, the standard filters and the display configurations of
    // the standard views are made here by their own classes as they join the
    // model.
    initStandartFilters();
    m_filterValues.clear();

    m_guid = uuidString();

    m_modes.setRegisterUndo(true);
    m_modes.setNotify(true);
    m_modes.setMultipleTasks(false);
    m_modes.setMultipleAssignments(false);
    m_modes.setMultipleResources(false);
    m_modes.setMultipleLinks(false);
    m_modes.setNeedsRecalc(false);
    m_modes.setNeedsRebuild(false);
    m_modes.setInFileLoad(false);
    m_info.m_name.clear();

    m_info.m_title = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLNewProjectTitle"));
    m_info.m_subject.clear();
    m_info.m_company.clear();
    m_info.m_manager.clear();
    m_info.m_author = fullUserName();
    m_info.m_creationDate = now();
    m_info.m_lastSaved = nullDate;
    m_info.m_revison = 0;
    m_info.m_costBudget = 0.0;
    m_info.m_workBudget = 0.0;
    m_info.m_currentBaselineIndex = 0;
    m_info.m_baselineSaveDates.fill(nullDate);

    m_options.m_scheduleFromStart = true;
    m_options.m_minutesPerDay = 480;
    m_options.m_minutesPerWeek = 2400;
    m_options.m_daysPerMonth = 20;
    const VLDateTime day = stripTime(m_info.m_creationDate);
    m_currentDate = day + 480;
    m_info.m_statusDate = nullDate;
    m_startDate = day + 480;
    m_finishDate = day + 1020;
    m_effectiveStartDate = m_startDate;
    m_effectiveFinishDate = m_finishDate;
    m_options.m_defaultTaskStartTime = 0;
    m_options.m_defaultTaskFinishTime = 1440;
    m_defaultTaskStartDate = m_startDate;

    m_options.m_weekStartDay = formats.value(VLWeekStartDayKey).toLongLong();
    m_options.m_firstWeekStart = formats.value(VLFirstWeekStartKey).toInt();
    m_options.m_fiscalYearStartMonth = 1;
    m_options.m_fiscalYearStart = false;

    m_options.m_durationFormat = VLDurationFormat::Days;
    m_options.m_workFormat = VLUnitFormat::Hours;
    m_options.m_newTaskStartDate = VLNewTaskStartDate::ProjectStart;
    m_options.m_defaultTaskType = VLTaskKind::FixedUnits;
    m_options.m_newTasksEffortDriven = m_options.m_splitsInProgressTasks = m_options.m_honorConstraints = m_options.m_indicateEstimated = true;
    m_options.m_newTasksEstimated = m_options.m_showShedulingMessages = m_options.m_autocalc = m_options.m_taskUpdatesResource = true;
    m_options.m_moveCompletedEndsBack = m_options.m_moveRemainingStartsBack = m_options.m_moveRemainingStartsForward = false;
    m_options.m_moveCompletedEndsForward = m_options.m_spreadPercentComplete = m_options.m_editableActualCosts = false;
    m_options.m_spreadActualCost = m_options.m_multipleCriticalPaths = false;
    m_options.m_defaultFixedCostAccrual = VLCostAccrual::Prorated;
    m_options.m_criticalSlackLimit = 0;
    m_options.m_autoAddNewResourcesAndTasks = true;
    m_options.m_autolink = true;
    m_options.m_defaultStandardRate = 0.0;
    m_options.m_defaultOvertimeRate = 0.0;
    m_options.m_standardRateFormat = VLUnitFormat::Hours;
    m_options.m_overtimeRateFormat = VLUnitFormat::Hours;
    m_options.m_currencySymbol = VLPlanOptions::localeCurrencySymbol();
    m_options.m_datesHaveTime = false;

    m_options.m_localeDictionary = defaults.dictionaryRepresentation();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it)
        m_options.m_localeDictionary.insert(it.key(), it.value());
    m_options.m_localeDictionary.insert(VLWeekStartDayKey, m_options.m_weekStartDay);
    m_options.m_localeDictionary.insert(VLFirstWeekStartKey, m_options.m_firstWeekStart);

    m_formatters.setCurrencySymbol(m_options.m_currencySymbol);
    m_formatters.createFormatters();

    m_hasTemplate = false;
    m_lastCalendarUID = m_lastTaskUID = m_lastResourceUID = m_lastAssignmentUID = 0;
    m_lastWarningMessage.clear();

    VLCalendar::createStandartCalendarsForProject(this, m_calendars);
    m_projectCalendar = m_calendars.value(0);

    if (m_projectCalendar) {
        m_startDate = m_projectCalendar->validateStartForDate(m_startDate, true, false, false);
        _VLDateData data;
        initDateData(&data);
        data.start = m_startDate;
        data.duration = m_options.m_minutesPerDay;
        m_projectCalendar->calculateFinish(&data);
        m_finishDate = data.finish;
    }
    m_defaultTaskStartDate = m_startDate;
    calculateDefaultTaskStartDate();

    createProjectTask();

    m_finishChanged = false;
    m_presentation->initViewsAndPanels();
}

void VLProject::attachPresentation(VLPlanPresentation &presentation)
{
    m_presentation = &presentation;
}

void VLProject::detachPresentation(const VLPlanPresentation &presentation)
{
    if (m_presentation == &presentation)
        m_presentation = &VLPlanPresentation::none();
}

void VLProject::createProjectTask()
{
    std::shared_ptr<VLTask> task = VLTask::taskWithProject(this);
    task->setName(m_info.m_title);
    task->setIsNull(false);
    task->setHideBar(false);
    task->setSummaryValue(true);
    task->setIsExpanded(true);
    task->setOutlineLevelValue(0);
    task->setOutlineNumber(QStringLiteral("0"));
    task->setTaskId(0);
    // Always UID 0, also when a file without tasks brings the counter past it.
    task->setUid(0);
    m_tasks.prepend(task);
}

void VLProject::ensureProjectTask()
{
    if (m_tasks.isEmpty())
        createProjectTask();
}

void VLProject::clearAllData()
{
    // The switch as the caller left it decides; the fresh defaults turn it on.
    const bool notify = m_modes.notify();
    commonInit();
    if (notify && m_document)
        VLNotificationCenter::defaultCenter().postNotification(VLNumberOfTasksDidChangeNotification, m_document);
}

VLEntryStyleEnvironment *VLProject::entryStyleEnvironment()
{
    return m_presentation->entryStyleEnvironment();
}

QString VLProject::currentViewName() const
{
    return m_presentation->currentViewName();
}

std::optional<bool> VLProject::currentViewShowsProjectSummary() const
{
    return m_presentation->currentViewShowsProjectSummary();
}

qint32 VLProject::customColumnCellType(const QString &identifier) const
{
    return m_presentation->customColumnCellType(identifier);
}

void VLProject::initValuesForStandardTemplate(const QString &templateName)
{
    std::shared_ptr<VLCalendar> calendar;
    if (templateName == VLTemplate24Hours) {
        calendar = m_calendars.value(1);
        m_options.m_minutesPerDay = 1440;
        m_options.m_minutesPerWeek = 10080;
        m_options.m_daysPerMonth = 28;
    } else if (templateName == VLTemplateNightShift) {
        calendar = m_calendars.value(2);
        m_options.m_minutesPerDay = 480;
        m_options.m_minutesPerWeek = 2400;
        m_options.m_daysPerMonth = 20;
    } else {
        return;
    }
    if (!calendar)
        return;
    m_projectCalendar = calendar;
    m_options.m_defaultTaskStartTime = calendar->defaultTaskStartTime();
    m_options.m_defaultTaskFinishTime = calendar->defaultTaskFinishTime();
    m_startDate = calendar->validateStartForDate(stripTime(m_info.m_creationDate), true, false, false);
    _VLDateData data;
    initDateData(&data);
    data.start = m_startDate;
    data.duration = m_options.m_minutesPerDay;
    calendar->calculateFinish(&data);
    m_finishDate = data.finish;
    m_currentDate = m_effectiveStartDate = m_defaultTaskStartDate = m_startDate;
    m_effectiveFinishDate = m_finishDate;
    calculateDefaultTaskStartDate();
}

void VLProject::calculateDefaultTaskStartDate()
{
    const VLDateTime base = m_options.m_newTaskStartDate != VLNewTaskStartDate::ProjectStart ? m_currentDate : m_startDate;
    VLDateTime date = stripTime(base) + m_options.m_defaultTaskStartTime;
    if (m_projectCalendar)
        date = m_projectCalendar->validateStartForDate(date, true, false, false);
    m_defaultTaskStartDate = date;
}

VLWBSMask *VLProject::wbsMask()
{
    if (!m_wbsMask)
        m_wbsMask = std::make_shared<VLWBSMask>(this);
    return m_wbsMask.get();
}

// =====================================================================
// Task collection and lookup
// =====================================================================

bool VLProject::addTask(const std::shared_ptr<VLTask> &task, VLTask *summaryTask)
{
    if (!task)
        return false;
    if (m_tasks.isEmpty()) {
        m_tasks.append(task);
        return true;
    }
    VLTask *parent = summaryTask;
    if (!parent) {
        const QString number = task->outlineNumber();
        if (!number.trimmed().isEmpty()) {
            // A number without a point names a top-level task, whatever its
            // number of digits.
            const qsizetype point = number.lastIndexOf(u'.');
            parent = point < 0 ? projectTask() : m_outline.taskWithOutlineNumber(number.left(point));
        } else {
            const qint64 loadedId = task->loadedId();
            VLTask *previous = m_tasks.last().get();
            if (loadedId >= 1) {
                if (VLTask *byId = m_outline.taskWithID(loadedId - 1))
                    previous = byId;
            }
            if (previous->summary())
                parent = previous;
            else if (task->isNull())
                parent = previous->summaryTask();
            else if (task->outlineLevel() > previous->outlineLevel())
                parent = previous;
            else if (task->outlineLevel() == previous->outlineLevel())
                parent = previous->summaryTask();
            else
                parent = m_outline.lastSummaryWithOutlineLevel(task->outlineLevel() - 1);
        }
    }
    if (!parent)
        parent = projectTask();
    m_tasks.append(task);
    parent->addChildTask(task);
    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    return true;
}

void VLTaskUndoDictionary::addTask(VLTask *task, bool copy)
{
    if (!task)
        return;
    const bool recorded
        = std::any_of(tasks.cbegin(), tasks.cend(), [task](const auto &held) { return held->uid() == task->uid(); });
    if (recorded)
        return;
    if (copy) {
        tasks.append(task->copy());
        // Not among the values a copy takes, but archived: the restore needs it.
        tasks.last()->setWbsLevel(task->wbsLevel());
        // The assignments' own values (progress, distributions) go back with
        // the task: its values are computed from theirs.
        QVariantList records;
        for (const auto &assignment : task->assignments())
            records.append(QVariant::fromValue(assignment->undoObject()));
        if (!records.isEmpty())
            updateAssignments.insert(task->guid(), records);
    } else {
        tasks.append(task->shared_from_this());
    }
    for (const VLLinkList *list : { &task->predecessorLinks(), &task->successorLinks() }) {
        for (const auto &link : *list) {
            if (!links.contains(link))
                links.append(link);
        }
    }
    for (const auto &assignment : task->assignments()) {
        if (!assignments.contains(assignment))
            assignments.append(assignment);
    }
}

void VLTaskUndoDictionary::_processChildTasksOfTask(const VLProject &plan, VLTask *summary, bool copy)
{
    if (!summary)
        return;
    walkOutlineBelow(summary, [&](const VLTask &, VLTask &child) {
        const qint64 index = plan.outline().indexOfTask(&child);
        child.setPreDeleteIndexForUndo(index == VLProject::NSNotFound ? 0 : quint64(index));
        addTask(&child, copy);
        return child.summary();
    });
}
