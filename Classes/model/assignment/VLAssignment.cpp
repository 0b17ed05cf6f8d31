#include "VLAssignment.h"

#include "VLAssignmentBaseline.h"
#include "VLBlockOnWrite.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLRecordPool.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <QtCore/QLocale>
#include <QtGui/QImage>

#include <cmath>

namespace
{


void appendError(QString *error, const QString &message)
{
    if (!error)
        return;
    if (!error->isEmpty())
        error->append(QLatin1Char('\n'));
    error->append(message);
}

QString VLErrorText(const char *key)
{
    return VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key));
}

// A leading number of text in the current locale, grouping separators removed
// first; none when the text does not start with one.
std::optional<double> leadingNumber(const QString &text)
{
    VLICUNumberFormat format;
    QString cleaned = text;
    const QString grouping = format.groupingSeparator();
    if (!grouping.isEmpty())
        cleaned.remove(grouping);
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty())
        return std::nullopt;
    int consumed = 0;
    std::optional<double> value = format.parse(cleaned, &consumed);
    if (!value || consumed <= 0 || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Rounded to 0.1, half away from zero, in single precision as the texts show it.
double roundedToTenth(double value)
{
    return double(std::roundf(float(value * 10.0)) / 10.0f);
}

QString formatNumber(double value, const VLPlanServices *project)
{
    if (project && project->formatters().sharedDezimalNumberFormatter())
        return project->formatters().sharedDezimalNumberFormatter()->format(value);
    return QLocale().toString(value, 'g', 12);
}

// The short unit names in the order the texts are searched: months first.
struct UnitName {
    const char *key;
    VLUnitFormat format;
};
constexpr UnitName unitSearchOrder[] = {
    { "VLShortMonthsDesc", VLUnitFormat::Months },
    { "VLShortMinutesDesc", VLUnitFormat::Minutes },
    { "VLShortHoursDesc", VLUnitFormat::Hours },
    { "VLShortDaysDesc", VLUnitFormat::Days },
    { "VLShortWeeksDesc", VLUnitFormat::Weeks },
};

VLUnitFormat firstUnitFormatIn(const QString &text)
{
    for (const UnitName &unit : unitSearchOrder) {
        const QString name = VLStandardText(unit.key);
        if (!name.isEmpty() && text.contains(name, Qt::CaseInsensitive))
            return unit.format;
    }
    return VLUnitFormat::None;
}

const char *shortUnitKey(VLUnitFormat format)
{
    switch (format) {
    case VLUnitFormat::Minutes:
        return "VLShortMinutesDesc";
    case VLUnitFormat::Hours:
        return "VLShortHoursDesc";
    case VLUnitFormat::Days:
        return "VLShortDaysDesc";
    case VLUnitFormat::Weeks:
        return "VLShortWeeksDesc";
    case VLUnitFormat::Months:
        return "VLShortMonthsDesc";
    default:
        return nullptr;
    }
}

double minutesPerWorkUnit(VLUnitFormat format, const VLPlanServices *project)
{
    switch (format) {
    case VLUnitFormat::Minutes:
        return 1.0;
    case VLUnitFormat::Hours:
        return 60.0;
    case VLUnitFormat::Days:
        return double(project->options().minutesPerDay());
    case VLUnitFormat::Weeks:
        return double(project->options().minutesPerWeek());
    case VLUnitFormat::Months:
        return double(project->options().minutesPerDay() * project->options().daysPerMonth());
    default:
        return 0.0;
    }
}

} // namespace

VLAssignment::VLAssignment()
    : VLAssignment(SetUpByCreator {})
{
    m_timephasedData = VLMakePooled<VLTimephasedData>(this);
}

VLAssignment::VLAssignment(SetUpByCreator)
{
    createBaselines();
    finishConstruction();
}

VLAssignment::~VLAssignment()
{
    // The distribution must not reach back into a half-destroyed owner.
    if (m_timephasedData && m_timephasedData->parent() == this)
        m_timephasedData->setParent(nullptr);
}

void VLAssignment::createBaselines()
{
    m_baselines.clear();
    m_withoutBaselines = false;
}

const VLAssignmentEditValues &VLAssignment::editValues() const
{
    return VLBlockOrDefaults(m_editValues);
}

VLAssignmentEditValues &VLAssignment::mutableEditValues()
{
    return VLBlockForWriting(m_editValues);
}

const VLAssignmentPriorValues &VLAssignment::priorValues() const
{
    return VLBlockOrDefaults(m_priorValues);
}

QList<std::shared_ptr<VLBaseline>> VLAssignment::baselines() const
{
    return VLBaseline::baselinesInSlots<VLAssignmentBaseline>(
        m_baselines, const_cast<VLAssignment *>(this), !m_withoutBaselines);
}

VLBaseline *VLAssignment::baselineAtIndex(quint64 index) const
{
    return VLBaseline::baselineInSlot<VLAssignmentBaseline>(
        m_baselines, index, const_cast<VLAssignment *>(this), !m_withoutBaselines);
}

// ---- Creation ----

VLAssignmentPtr VLAssignment::assignmentWithProject(
    VLPlanServices *project, VLTask *task, VLResource *resource, double units)
{
    auto assignment = VLMakePooled<VLAssignment>(SetUpByCreator {});
    assignment->initWithProject(project, task, resource, units);
    return assignment;
}

VLAssignmentPtr VLAssignment::assignmentWithWork(VLPlanServices *project, VLTask *task, VLResource *resource, double)
{
    const bool costResource = resource && resource->resourceType() == VLResourceKind::Cost;
    return assignmentWithProject(project, task, resource, costResource ? VLCostResourceUnits : 1.0);
}

VLAssignmentPtr VLAssignment::replacementForAssignment(VLAssignment &old, VLResource *resource)
{
    auto assignment = VLMakePooled<VLAssignment>(SetUpByCreator {});
    assignment->initAsReplacementForAssignment(old, resource);
    return assignment;
}

void VLAssignment::initWithProject(VLPlanServices *project, VLTask *task, VLResource *resource, double units)
{
    m_units = units;
    commonInit(project, task, resource);
    // A cost resource keeps the caller's units; its peak units stay 0.006.
    m_units = units;
}

void VLAssignment::buildCalcCalendar()
{
    // A calculation calendar is never changed once built: an assignment that
    // just follows one calendar shares that calendar's one copy with every
    // other assignment doing so (a copy each would cost every assignment the
    // calendar's whole list of exception days). Only a resource calendar
    // narrowed by the task's own calendar needs a copy of its own.
    VLCalendar *taskCalendar = m_task ? m_task->calendar() : nullptr;
    const auto shared = [](const VLCalendar *calendar) {
        return calendar ? calendar->sharedCopy(VLAssignmentCalcCalendarName) : nullptr;
    };
    if (!m_task) {
        m_calcCalendar = shared(m_project ? m_project->projectCalendar() : nullptr);
    } else if (m_task->ignoreResourceCalendar() || !m_resource || m_resource->resourceType() != VLResourceKind::Work
        || !m_resource->calendar()) {
        m_calcCalendar = shared(taskCalendar);
    } else {
        VLCalendar *resourceCalendar = m_resource->calendar();
        bool working = false;
        if (m_task->calendarIndex() > 0 && taskCalendar) {
            m_calcCalendar = resourceCalendar->copy();
            m_calcCalendar->makeDiffCalendar(*taskCalendar);
            m_calcCalendar->updateSummaries();
            m_calcCalendar->setNameWithoutCheck(VLAssignmentCalcCalendarName);
            working = m_calcCalendar->workingTimePerWeek() > 0;
        } else {
            // The shared copy works the same week as the calendar, which
            // answers instead (a plan's many copies stay out of the cache).
            working = resourceCalendar->workingTimePerWeek() > 0;
            if (working)
                m_calcCalendar = shared(resourceCalendar);
        }
        if (!working) {
            m_hadCalendarError = true;
            m_calcCalendar = shared(taskCalendar);
        }
    }
}

void VLAssignment::commonInit(VLPlanServices *project, VLTask *task, VLResource *resource)
{
    m_project = project;
    m_UID = project ? qint64(project->newAssignmentUID()) : 0;
    m_guid.renew();
    m_task = task;
    m_resource = resource;
    m_tags.reset();
    // A new assignment already has its eleven untouched baselines (made on
    // first use): nothing to make here.
    if (m_withoutBaselines)
        createBaselines();

    const VLResourceKind type = resourceType();
    if (resource && type == VLResourceKind::Cost) {
        m_units = VLCostResourceUnits;
        m_calcUnits = VLCostResourceUnits;
    }

    if (!task) {
        buildCalcCalendar();
    } else {
        buildCalcCalendar();
        const bool taskDurationNull = task->duration() == 0;
        m_taskStart = moveStart(task->start(), 0, taskDurationNull);

        if (!task->assignments().isEmpty() && type != VLResourceKind::Cost) {
            // Joins work in progress: starts where the task's work stands.
            const qint64 remaining = task->remainingDuration();
            const bool remainingNull = remaining == 0;
            const VLDateTime through = moveFinish(task->completeThrough(), 0, remainingNull);
            m_delay = std::max<qint64>(workingDuration(m_taskStart, through), 0);
            m_start = moveStart(m_taskStart, m_delay, remainingNull);
            if (type == VLResourceKind::Work) {
                // The distribution is laid out over the assignment's own
                // duration: left at 0 it would collapse the work onto the start.
                m_work = double(remaining) * m_units;
                m_duration = remaining;
                m_finish = finishFromStart(m_start, remaining, 0);
            } else {
                m_work = m_units * 60.0;
                m_finish = moveFinish(task->finish(), 0, remainingNull);
                m_duration = std::max<qint64>(workingDuration(m_start, m_finish) - m_splitDuration, 0);
            }
        } else {
            m_start = moveStart(m_taskStart, m_delay, taskDurationNull);
            if (type == VLResourceKind::Material || type == VLResourceKind::Cost) {
                if (type == VLResourceKind::Material) {
                    m_work = m_units * 60.0;
                } else {
                    m_units = VLCostResourceUnits;
                    m_work = VLCostResourceUnits * m_cost;
                }
                m_finish = moveFinish(task->finish(), 0, taskDurationNull);
                m_duration = std::max<qint64>(workingDuration(m_start, m_finish), 0);
            } else {
                const VLDateTime taskFinish = moveFinish(task->finish(), 0, taskDurationNull);
                m_splitDuration = task->timephasedData()
                    ? task->timephasedData()->splitDurationInMinutesFromDate(m_start, taskFinish, m_calcCalendar.get())
                    : 0;
                m_work = double(task->duration()) * m_units;
                m_duration = task->duration();
                m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
            }
        }
        m_completeThrough = m_start;
        m_resume = m_start;
    }

    if (type != VLResourceKind::Cost || !resource)
        m_calcUnits = m_duration > 0 ? (m_work - m_overtimeWork) / double(m_duration) : 0.0;

    m_timephasedData = VLMakePooled<VLTimephasedData>(this);
    if (task) {
        const VLTimephasedData *taskData = task->timephasedData();
        if (taskData) {
            const bool shapeFromTask
                = task->workAssignmentsCount() == 0 && m_calcUnits > 0.0 && type == VLResourceKind::Work;
            m_timephasedData->initItemsWithTaskTimephasedData(*taskData, m_calcUnits, !shapeFromTask);
        } else {
            m_timephasedData->removeAllItems();
        }
        if (resource)
            timephasedDataDidChange(false);
    }
    finishConstruction();
}

void VLAssignment::initAsReplacementForAssignment(VLAssignment &old, VLResource *resource)
{
    m_project = old.m_project;
    m_UID = m_project ? qint64(m_project->newAssignmentUID()) : 0;
    m_guid.renew();
    m_task = old.m_task;
    m_resource = resource;
    m_units = old.m_units;
    m_unitAccrual = old.m_unitAccrual;
    m_work = std::max(old.m_work - old.m_actualWork, 0.0);
    m_overtimeWork = std::max(old.m_overtimeWork - old.m_actualOvertimeWork, 0.0);
    createBaselines();
    buildCalcCalendar();
    if (m_task)
        m_taskStart = moveStart(m_task->start(), 0, m_task->duration() == 0);
    if (old.m_timephasedData)
        m_timephasedData = std::make_shared<VLTimephasedData>(this, *old.m_timephasedData);
    else
        m_timephasedData = VLMakePooled<VLTimephasedData>(this);
    m_oldStart = nullDate;
    timephasedDataDidChange(false);
    finishConstruction();
}

// ---- Copies and snapshots ----

VLAssignmentPtr VLAssignment::copy() const
{
    auto assignment = VLMakePooled<VLAssignment>(SetUpByCreator {});
    assignment->m_project = m_project;
    assignment->m_task = m_task;
    assignment->m_resource = m_resource;
    assignment->m_units = m_units;
    assignment->m_UID = m_project ? qint64(m_project->newAssignmentUID()) : 0;
    assignment->updateValues(*this);
    return assignment;
}

VLAssignmentPtr VLAssignment::undoObject() const
{
    return snapshot(true);
}

VLAssignmentPtr VLAssignment::snapshot(bool withUsageDays) const
{
    auto snapshot = VLMakePooled<VLAssignment>(SetUpByCreator {});
    snapshot->m_project = m_project;
    snapshot->m_guid = m_guid;
    snapshot->m_UID = m_UID;
    snapshot->takeValues(*this, withUsageDays);
    return snapshot;
}

void VLAssignment::copyFieldsFrom(const VLAssignment &source)
{
    m_taskStart = source.m_taskStart;
    m_start = source.m_start;
    m_actualStart = source.m_actualStart;
    m_finish = source.m_finish;
    m_actualFinish = source.m_actualFinish;
    m_completeThrough = source.m_completeThrough;
    m_resume = source.m_resume;
    m_delay = source.m_delay;
    m_levelingDelay = source.m_levelingDelay;
    m_duration = source.m_duration;
    m_actualDuration = source.m_actualDuration;
    m_splitDuration = source.m_splitDuration;
    m_taskDuration = source.m_taskDuration;
    m_levelingDelayFormat = source.m_levelingDelayFormat;
    m_percentWorkComplete = source.m_percentWorkComplete;
    m_work = source.m_work;
    m_actualWork = source.m_actualWork;
    m_overtimeWork = source.m_overtimeWork;
    m_actualOvertimeWork = source.m_actualOvertimeWork;
    m_cost = source.m_cost;
    m_actualCost = source.m_actualCost;
    m_remainingCost = source.m_remainingCost;
    m_overtimeCost = source.m_overtimeCost;
    m_actualOvertimeCost = source.m_actualOvertimeCost;
    m_remainingOvertimeCost = source.m_remainingOvertimeCost;
    m_costRateTable = source.m_costRateTable;
    m_calcUnits = source.m_calcUnits;
    m_units = source.m_units;
    m_unitAccrual = source.m_unitAccrual;
    m_workContour = source.m_workContour;
    m_overAllocated = source.m_overAllocated;
    m_confirmed = source.m_confirmed;
    m_responsePending = source.m_responsePending;
    m_updateNeeded = source.m_updateNeeded;
    m_hadCalendarError = source.m_hadCalendarError;
    m_haveCustomFinish = source.m_haveCustomFinish;
}

void VLAssignment::updateValues(const VLAssignment &source)
{
    takeValues(source, true);
}

void VLAssignment::takeValues(const VLAssignment &source, bool withUsageDays)
{
    if (&source == this)
        return;
    m_task = source.m_task;
    m_resource = source.m_resource;
    setNotes(source.notes(), source.notesRichText());
    setImage(source.image());
    setTags(source.tags());
    // Calculation calendars are never changed in place (a rebuild makes a new
    // one), so a snapshot and the live assignment can hold the same one, as
    // assignments on the same calendars already do.
    m_calcCalendar = source.m_calcCalendar;
    if (m_timephasedData && m_timephasedData->parent() == this)
        m_timephasedData->setParent(nullptr);
    if (!source.m_timephasedData)
        m_timephasedData = std::make_shared<VLTimephasedData>();
    else
        m_timephasedData
            = withUsageDays ? source.m_timephasedData->copy() : source.m_timephasedData->copyWithoutUsageDays();
    m_timephasedData->setParent(this);
    // The identity stays: a snapshot or copy put back must not rename the assignment.
    m_ID = source.m_ID;
    copyFieldsFrom(source);
    VLBaseline::copyBaselineValues(source, *this);
    updateEntryValues(source);
}

void VLAssignment::saveValues()
{
    m_oldStart = m_start;
    m_oldFinish = m_finish;
    m_oldDuration = m_duration;
    setPriorValue(&VLAssignmentPriorValues::splitDuration, m_splitDuration);
    setPriorValue(&VLAssignmentPriorValues::units, m_units);
    setPriorValue(&VLAssignmentPriorValues::peakUnits, m_calcUnits);
    m_oldWork = m_work;
    setPriorValue(&VLAssignmentPriorValues::overtimeWork, m_overtimeWork);
    setPriorValue(&VLAssignmentPriorValues::actualWork, m_actualWork);
    setPriorValue(&VLAssignmentPriorValues::actualOvertimeWork, m_actualOvertimeWork);
}

void VLAssignment::restoreValues()
{
    m_start = m_oldStart;
    m_finish = m_oldFinish;
    m_duration = m_oldDuration;
    const VLAssignmentPriorValues &prior = priorValues();
    m_splitDuration = prior.splitDuration;
    m_units = prior.units;
    m_calcUnits = prior.peakUnits;
    m_work = m_oldWork;
    m_overtimeWork = prior.overtimeWork;
    m_actualWork = prior.actualWork;
    m_actualOvertimeWork = prior.actualOvertimeWork;
}

// ---- Owner values of the distribution ----

VLResourceKind VLAssignment::resourceType() const
{
    return m_resource ? m_resource->resourceType() : VLResourceKind::Material;
}

VLTaskKind VLAssignment::taskType() const
{
    return m_task ? m_task->taskType() : VLTaskKind::FixedUnits;
}

bool VLAssignment::durationEnumerated() const
{
    return m_task && m_task->durationEnumerated();
}

double VLAssignment::calcUnits() const
{
    if (resourceType() != VLResourceKind::Material)
        return m_units;
    return m_taskDuration > 0 ? m_work / double(m_taskDuration) : 0.0;
}

double VLAssignment::overtimeWorkRatio() const
{
    if (m_overtimeWork <= 0.0)
        return 0.0;
    const double regular = m_work - m_overtimeWork;
    return regular > 0.0 ? m_overtimeWork / regular : m_overtimeWork;
}

VLCodingPtr VLAssignment::timephasedParentArchiveObject() const
{
    return std::const_pointer_cast<VLAssignment>(weak_from_this().lock());
}

VLTimephasedDataParent *VLAssignment::usageTask() const
{
    return m_task;
}

VLTimephasedDataParent *VLAssignment::usageResource() const
{
    return dynamic_cast<VLTimephasedDataParent *>(m_resource);
}

VLTimephasedDataParent *VLAssignment::usageCurrentBaseline() const
{
    return dynamic_cast<VLTimephasedDataParent *>(currentBaseline());
}

QString VLAssignment::usageWorkString(double work) const
{
    return workStringValue(work, m_project, resourceType(), m_resource ? m_resource->materialLabel() : QString());
}

QString VLAssignment::usageUnitsString(double units) const
{
    return unitStringValue(units, m_unitAccrual, resourceType(),
        m_resource ? m_resource->materialLabel() : QString(), m_project);
}

double VLAssignment::maxUnits() const
{
    const auto *owner = dynamic_cast<const VLTimephasedDataParent *>(m_resource);
    return owner ? owner->maxUnits() : 1.0;
}

bool VLAssignment::hasBudgetResource() const
{
    return m_resource && m_resource->budget();
}

// ---- Texts of work and units ----

QString VLAssignment::workStringValue(
    double work, const VLPlanServices *project, VLResourceKind resourceType, const QString &label)
{
    if (resourceType == VLResourceKind::Material) {
        QString text = formatNumber(roundedToTenth(work / 60.0), project);
        if (!label.isEmpty())
            text += QLatin1Char(' ') + label;
        return text;
    }
    if (resourceType != VLResourceKind::Work)
        return QString("");
    return VLTask::workStringValue(work, project);
}

double VLAssignment::workFromStringValue(
    const QString &text, const VLPlanServices *project, VLResourceKind resourceType)
{
    if (text.isNull() || !project)
        return 0.0;
    const std::optional<double> number = leadingNumber(text);
    if (resourceType == VLResourceKind::Material)
        return number ? *number * 60.0 : 60.0;
    if (resourceType != VLResourceKind::Work)
        return 0.0;
    const double value = number ? *number : 0.0;
    VLUnitFormat format = firstUnitFormatIn(text);
    if (format == VLUnitFormat::None)
        format = project->options().workFormat();
    return value * minutesPerWorkUnit(format, project);
}

QString VLAssignment::unitStringValue(double units, VLUnitFormat accrual, VLResourceKind resourceType,
    const QString &label, const VLPlanServices *project)
{
    if (resourceType == VLResourceKind::Work)
        return QString::asprintf("%0.f%%", units * 100.0);
    if (resourceType != VLResourceKind::Material)
        return QString("");
    QString text = formatNumber(units, project);
    if (!label.isEmpty())
        text = QStringLiteral("%1 %2").arg(text, label);
    if (const char *key = shortUnitKey(accrual))
        text = QStringLiteral("%1/%2").arg(text, VLStandardText(key));
    return text;
}

double VLAssignment::unitFromStringValue(
    const QString &text, VLUnitFormat *accrual, VLResourceKind resourceType, const QString &)
{
    if (text.isEmpty())
        return 0.0;
    if (resourceType == VLResourceKind::Work) {
        const std::optional<double> number = leadingNumber(text);
        return number ? *number / 100.0 : 0.0;
    }
    VLUnitFormat found = VLUnitFormat::None;
    if (text.contains(QLatin1Char('/')))
        found = firstUnitFormatIn(text.mid(text.indexOf(QLatin1Char('/')) + 1));
    if (accrual)
        *accrual = found;
    const std::optional<double> number = leadingNumber(text);
    return number ? *number : 1.0;
}

QString VLAssignment::unitString() const
{
    // A row without a resource shows its units as a percentage, as a work row.
    const VLResourceKind type = m_resource ? resourceType() : VLResourceKind::Work;
    return unitStringValue(m_units, m_unitAccrual, type, QString(), m_project);
}

// ---- Resource texts ----

bool VLAssignment::parseResourceString(
    const QString &text, VLPlanServices *project, VLAssignmentResultValues *result, QString *error)
{
    VLAssignmentResultValues values;
    const qsizetype open = text.indexOf(QLatin1Char('('));
    QString name = open > 0 && !text.left(open).trimmed().isEmpty() ? text.left(open) : text;
    name = name.trimmed();
    if (name.isEmpty()) {
        appendError(error, VLErrorText("VLAssignmentEmptyResourceErrorMsg"));
        return false;
    }
    VLResource *resource = nullptr;
    if (project) {
        for (const auto &candidate : project->resources()) {
            if (candidate && candidate->name().compare(name, Qt::CaseInsensitive) == 0) {
                resource = candidate.get();
                break;
            }
        }
    }
    if (!resource) {
        appendError(error, VLErrorText("VLAssignmentResourceNotFoundErrorMsg").arg(name));
        return false;
    }
    values.resource = resource;
    values.resourceId = resource->entryId();
    if (open > 0 && name != text.trimmed()) {
        const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
        const QString detail = close > open ? text.mid(open + 1, close - open - 1) : QString();
        if (!detail.trimmed().isEmpty()) {
            if (resource->resourceType() == VLResourceKind::Cost) {
                if (const std::optional<double> cost = leadingNumber(detail))
                    values.cost = *cost;
            } else {
                VLUnitFormat accrual = values.unitAccrual;
                const double units = unitFromStringValue(detail, &accrual, resource->resourceType(), QString());
                // A work resource at 0 units would have no duration to spread
                // its work over: a detail without a positive number keeps 100 %.
                if (resource->resourceType() != VLResourceKind::Work || (std::isfinite(units) && units > 0.0))
                    values.units = units;
                values.unitAccrual = accrual;
            }
        }
    }
    if (result)
        *result = values;
    return true;
}

VLAssignmentPtr VLAssignment::assignmentWithProject(
    VLPlanServices *project, VLTask *task, const QString &resourceString, QString *error)
{
    VLAssignmentResultValues values;
    if (!parseResourceString(resourceString, project, &values, error))
        return nullptr;
    VLResource *resource = values.resource;
    const bool forProjectSummary = project && task && task == project->projectTask();
    if (resource->budget()) {
        if (!forProjectSummary) {
            appendError(error, VLErrorText("VLAssignmentBudgetResourceErrorMsg"));
            return nullptr;
        }
        values.units = 1.0;
        values.cost = 0.0;
    } else if (forProjectSummary) {
        appendError(error, VLErrorText("VLAssignmentProjectSummaryErrorMsg"));
        return nullptr;
    }
    VLAssignmentPtr assignment = assignmentWithProject(project, task, resource, values.units);
    if (resource->resourceType() == VLResourceKind::Material) {
        assignment->setUnitAccrual(values.unitAccrual);
    } else if (resource->resourceType() == VLResourceKind::Cost) {
        assignment->setCost(values.cost);
        assignment->costDidChange(false);
    }
    return assignment;
}

// ---- Summary assignment ----

VLSummaryAssignment::VLSummaryAssignment(VLTask *task)
    : VLAssignment(SetUpByCreator {})
{
    setTask(task);
    setUid(0);
    setProject(task ? task->project() : nullptr);
    setResource(nullptr);
    m_units = 100.0;
    m_percentWorkComplete = 0;
    if (task) {
        m_taskStart = task->start();
        m_start = task->start();
        m_completeThrough = task->start();
        m_finish = task->finish();
        m_duration = task->duration();
    }
    m_baselines.clear();
    m_withoutBaselines = true;
    // No parent: a summary assignment's distribution is only a container.
    m_timephasedData = std::make_shared<VLTimephasedData>();
    VLCalendar *taskCalendar = task ? task->calendar() : nullptr;
    m_calcCalendar = taskCalendar ? taskCalendar->sharedCopy(VLAssignmentCalcCalendarName) : nullptr;
}
