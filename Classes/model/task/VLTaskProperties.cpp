// The task's properties: setters that keep former values, the codes and
// formats with their mappings, outline and display flags, the switch between
// summary and plain task, baseline values and variances, the calendar family
// with its index conventions and the texts that describe a task.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLFileLink.h"
#include "VLICUNumberFormat.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLRecurringTaskData.h"
#include "VLResource.h"
#include "VLTimephasedData.h"

#include <QtCore/QPair>
#include <QtCore/QSet>

#include <cmath>

namespace
{

// Work is kept in whole minutes; work that none hold (not finite, or beyond
// the integer) is kept as none.

template<class Code>
QString localizedEnumeration(Code value, Code first, const std::initializer_list<const char *> &keys)
{
    const qint64 index = qint64(value) - qint64(first);
    if (index < 0 || index >= qint64(keys.size()))
        return QString("");
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(*(keys.begin() + index)));
}

} // namespace

// ---- Time fields with remembered values ----

void VLTask::setStart(VLDateTime start)
{
    m_oldStart = m_start;
    m_start = start;
}

void VLTask::setFinish(VLDateTime finish)
{
    m_oldFinish = m_finish;
    m_finish = finish;
}

void VLTask::setDuration(qint64 duration)
{
    m_oldDuration = m_duration;
    m_duration = duration;
}

void VLTask::setActualDuration(qint64 duration)
{
    m_oldActualDuration = m_actualDuration;
    m_actualDuration = duration;
}

void VLTask::setWork(double work)
{
    m_oldWork = m_work;
    m_work = VLWholeMinutes(work);
}

void VLTask::setActualWork(double work)
{
    m_oldActualWork = m_actualWork;
    m_actualWork = VLWholeMinutes(work);
}

void VLTask::setOvertimeWork(double work)
{
    m_overtimeWork = VLWholeMinutes(work);
}

void VLTask::setActualOvertimeWork(double work)
{
    m_actualOvertimeWork = VLWholeMinutes(work);
}

// ---- Codes and formats ----

void VLTask::setDurationFormat(VLDurationFormat format)
{
    m_oldDurationFormat = m_durationFormat;
    // Imports bring codes that no duration text can show (a share of a
    // duration, no unit, and their estimated forms): they are stored as the
    // working or elapsed days they fall back to.
    switch (format) {
    case VLDurationFormat::Percent:
    case VLDurationFormat::Null:
        format = VLDurationFormat::Days;
        break;
    case VLDurationFormat::ElapsedPercent:
        format = VLDurationFormat::ElapsedDays;
        break;
    case VLDurationFormat::EstimatedPercent:
    case VLDurationFormat::EstimatedNull:
        format = VLDurationFormat::EstimatedDays;
        break;
    case VLDurationFormat::EstimatedElapsedPercent:
        format = VLDurationFormat::EstimatedElapsedDays;
        break;
    default:
        break;
    }
    m_durationFormat = format;
}

void VLTask::setLevelingDelayFormat(VLDurationFormat format)
{
    switch (format) {
    case VLDurationFormat::Minutes:
    case VLDurationFormat::EstimatedMinutes:
        format = VLDurationFormat::ElapsedMinutes;
        break;
    case VLDurationFormat::Hours:
    case VLDurationFormat::EstimatedHours:
        format = VLDurationFormat::ElapsedHours;
        break;
    case VLDurationFormat::Days:
    case VLDurationFormat::EstimatedDays:
        format = VLDurationFormat::ElapsedDays;
        break;
    case VLDurationFormat::Weeks:
    case VLDurationFormat::EstimatedWeeks:
        format = VLDurationFormat::ElapsedWeeks;
        break;
    case VLDurationFormat::Months:
    case VLDurationFormat::EstimatedMonths:
        format = VLDurationFormat::ElapsedMonths;
        break;
    default:
        break;
    }
    m_levelingDelayFormat = format;
}

void VLTask::setEstimated(bool estimated)
{
    const bool wanted = estimated && m_percentComplete < 100;
    m_durationFormat = estimatedDurationFormat(m_durationFormat, wanted);
}

void VLTask::setDurationEnumerated(bool enumerated)
{
    if (isEnumeratedDurationFormat(m_durationFormat) == enumerated)
        return;
    m_oldDurationFormat = m_durationFormat;
    m_durationFormat = static_cast<VLDurationFormat>(qint32(m_durationFormat) + (enumerated ? 1 : -1));
}

void VLTask::setWbsCode(const QString &code)
{
    m_wbsCode = code.isNull() ? QString() : code;
}

void VLTask::setWbsLevelString(const QString &levelString)
{
    m_wbsLevelString = levelString.isNull() ? QString() : levelString;
}

// ---- Outline and display flags ----

void VLTask::setIsVisible(bool visible)
{
    m_isVisible = visible;
}

void VLTask::setOutlineLevel(qint64 level)
{
    m_outlineLevel = level;
    // Walked with an explicit stack: a damaged outline must not exhaust the
    // call stack, and a task met twice (a cycle) is not walked again.
    QList<QPair<VLTask *, qint64>> pending;
    QSet<const VLTask *> seen { this };
    for (const VLTaskPtr &child : std::as_const(m_childTasks))
        pending.append({ child.get(), level + 1 });
    while (!pending.isEmpty()) {
        const auto [task, childLevel] = pending.takeLast();
        if (!task || seen.contains(task))
            continue;
        seen.insert(task);
        task->m_outlineLevel = childLevel;
        for (const VLTaskPtr &child : std::as_const(task->m_childTasks))
            pending.append({ child.get(), childLevel + 1 });
    }
}

void VLTask::setDrawRollup(bool drawRollup)
{
    m_drawRollup = drawRollup;
    if (!m_summary && m_summaryTask)
        m_summaryTask->rollupTasksDidChange();
}

void VLTask::setRecurringTaskData(const std::shared_ptr<VLRecurringTaskData> &data)
{
    if (data || m_rareValues)
        writableRareValues().recurringTaskData = data;
    m_recurringSummary = data != nullptr;
}

void VLTask::setLinkData(const std::shared_ptr<VLCoding> &linkData)
{
    if (!linkData) {
        setLinkDataValue(nullptr);
        return;
    }
    if (auto fileLink = std::dynamic_pointer_cast<VLFileLink>(linkData))
        setLinkDataValue(fileLink);
}

void VLTask::setSummary(bool summary)
{
    if (summary == m_summary)
        return;
    m_summary = summary;
    _VLDateData data;
    initDateData(&data);
    const VLDateTime projectStart = m_project ? m_project->startDate() : m_start;
    const qint64 minutesPerDay = m_project ? m_project->options().minutesPerDay() : 480;
    if (summary) {
        if (m_project)
            setDurationFormat(m_project->options().durationFormat());
        setDurationEnumerated(false);
        setCalendar(nullptr);
        m_constraintType = VLConstraintType::AsSoonAsPossible;
        m_constraintDate = nullDate;
        m_milestone = false;
        m_splitDuration = 0;
        m_type = VLTaskKind::FixedDuration;
    } else {
        m_isExpanded = false;
        m_drawRollup = false;
        m_splitDuration = 0;
        m_summaryConstraintDate = nullDate;
    }
    setStart(startForDate(projectStart, 0));
    setDuration(minutesPerDay);
    if (summary) {
        m_drawRollup = true;
    } else {
        if (m_project) {
            setDurationFormat(m_project->options().durationFormat());
            setEstimated(m_project->options().newTasksEstimated());
            m_type = m_project->options().newTaskType();
        }
        m_rectsNeedRecalc = true;
    }
    m_hideBar = false;
    m_taskSections.clear();
    clearBaseSections();
    if (m_timephasedData)
        m_timephasedData->clear();
    getDates(&data);
    calculateFinish(&data);
    setFinish(data.finish);
    if (summary) {
        m_isExpanded = true;
        bool anyChildEstimated = false;
        for (const VLTaskPtr &child : std::as_const(m_childTasks))
            anyChildEstimated = anyChildEstimated || (child && child->estimated());
        setEstimated(anyChildEstimated);
    }
}

// ---- Baseline values and variances ----
// Reads take a baseline not made yet as the empty one it would be made as:
// the scheduling passes read them for every task, and a plan without
// baselines must not get eleven made per task by reading.

VLDateTime VLTask::baseStart() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->start() : nullDate;
}

void VLTask::setBaseStart(VLDateTime date)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setStart(date);
}

VLDateTime VLTask::baseFinish() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->finish() : nullDate;
}

void VLTask::setBaseFinish(VLDateTime date)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setFinish(date);
}

double VLTask::baseWork() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->baseWork() : 0.0;
}

void VLTask::setBaseWork(double work)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setBaseWork(work);
}

double VLTask::baseCost() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->cost() : 0.0;
}

void VLTask::setBaseCost(double cost)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setCost(cost);
}

qint64 VLTask::baseDuration() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->duration() : 0;
}

void VLTask::setBaseDuration(qint64 duration)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setDuration(duration);
}

VLDurationFormat VLTask::baseDurationFormat() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->durationFormat() : VLDurationFormat::EstimatedDays;
}

void VLTask::setBaseDurationFormat(VLDurationFormat format)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setDurationFormat(format);
}

// Working time between a baseline date and the task's date, signed.
static qint64 varianceBetween(const VLTask &task, VLDateTime baselineDate, VLDateTime date)
{
    if (baselineDate == nullDate || date == nullDate || baselineDate == date)
        return 0;
    const bool later = date > baselineDate;
    _VLDateData data;
    initDateData(&data);
    data.durationEnumerated = task.durationEnumerated() ? 1 : 0;
    data.start = later ? baselineDate : date;
    data.finish = later ? date : baselineDate;
    if (VLCalendar *calendar = task.calcCalendar())
        calendar->calculateDuration(&data);
    else
        data.duration = data.finish - data.start;
    return later ? data.duration : -data.duration;
}

qint64 VLTask::startVariance() const
{
    return varianceBetween(*this, baseStart(), m_start);
}

qint64 VLTask::finishVariance() const
{
    return varianceBetween(*this, baseFinish(), m_finish);
}

qint64 VLTask::durationVariance() const
{
    return m_duration - baseDuration();
}

double VLTask::workVariance() const
{
    return work() - baseWork();
}

double VLTask::costVariance() const
{
    return m_cost - baseCost();
}

// ---- Calendar family ----

void VLTask::setCalendar(const std::shared_ptr<VLCalendar> &calendar)
{
    setCalendarField(calendar);
    rebuildCalcCalendar();
}

void VLTask::setCalendarIndex(qint64 index)
{
    std::shared_ptr<VLCalendar> calendar;
    if (index >= 1 && m_project && index - 1 < m_project->calendarCount())
        calendar = m_project->calendars().at(index - 1);
    setCalendar(calendar);
}

qint64 VLTask::inspectorCalendarIndex() const
{
    if (durationEnumerated())
        return -2;
    return m_calendarIndex - 1;
}

void VLTask::setInspectorCalendarIndex(qint64 index)
{
    if (index == -2) {
        setCalendar(nullptr);
        setDurationEnumerated(true);
        return;
    }
    if (index < 0) {
        setCalendar(nullptr);
        return;
    }
    setCalendarIndex(index + 1);
}

// ---- Texts ----

QString VLTask::predecessors() const
{
    QStringList parts;
    for (const auto &link : m_predecessorLinks) {
        if (link)
            parts << link->description();
    }
    return parts.join(QStringLiteral("; "));
}

QString VLTask::successors() const
{
    QStringList parts;
    for (const auto &link : m_successorLinks) {
        if (link)
            parts << link->successorDescription();
    }
    return parts.join(QStringLiteral("; "));
}

QString VLTask::resourceNames() const
{
    QStringList parts;
    for (const auto &assignment : m_assignments) {
        const VLResource *resource = assignment ? assignment->resource() : nullptr;
        if (!resource)
            continue;
        QString detail;
        switch (resource->resourceType()) {
        case VLResourceKind::Cost: {
            const double amount = resource->budget() ? assignment->costBudget() : assignment->cost();
            VLICUNumberFormat *currency = m_project ? m_project->formatters().sharedCurrencyFormatter() : nullptr;
            detail = currency ? currency->format(amount) : QString::number(amount, 'f', 2);
            break;
        }
        case VLResourceKind::Material:
            detail = assignment->unitString();
            break;
        case VLResourceKind::Work:
            if (resource->budget())
                detail = workStringValue(assignment->workBudget(), m_project);
            else if (std::llround(assignment->units() * 100.0) != 100)
                detail = assignment->unitString();
            break;
        default:
            break;
        }
        parts << (detail.isEmpty() ? resource->name() : QStringLiteral("%1 (%2)").arg(resource->name(), detail));
    }
    return parts.join(QStringLiteral("; "));
}

bool VLTask::isLink(const VLLink &link, const VLLinkList &links)
{
    for (const auto &other : links) {
        if (other && other->isEqualToLink(link))
            return true;
    }
    return false;
}

QStringList VLTask::entryTypes()
{
    static const QStringList types { VLTaskTypeNormalKey, VLTaskTypeMilestoneKey, VLTaskTypeSummaryKey,
        VLTaskTypeProjectSummaryKey };
    return types;
}

QString VLTask::entryTypeString() const
{
    if (m_summary)
        return m_outlineLevel == 0 ? VLTaskTypeProjectSummaryKey : VLTaskTypeSummaryKey;
    return m_milestone ? VLTaskTypeMilestoneKey : VLTaskTypeNormalKey;
}

QString VLTask::description() const
{
    return QStringLiteral("%1 %2").arg(m_ID).arg(m_name);
}

QString VLTask::localizedConstraintTypeString() const
{
    return localizedEnumeration(m_constraintType, VLConstraintType::AsSoonAsPossible,
        { "VLAsSoonAsPossible", "VLAsLateAsPossible", "VLMustStartOn", "VLMustFinishOn", "VLStartNoEarlierThan",
            "VLStartNoLaterThan", "VLFinishNoEarlierThan", "VLFinishNoLaterThan" });
}

QString VLTask::localizedTaskTypeString() const
{
    return localizedEnumeration(m_type, VLTaskKind::FixedUnits, { "VLFixedUnits", "VLFixedDuration", "VLFixedWork" });
}

QString VLTask::localizedCostAccrualString() const
{
    return localizedEnumeration(m_fixedCostAccrual, VLCostAccrual::Start,
        { "VLCostAccrualStart", "VLCostAccrualProrated", "VLCostAccrualEnd" });
}

bool VLTask::overAllocated() const
{
    if (m_overAllocated)
        return true;
    for (const auto &assignment : m_assignments) {
        if (assignment && assignment->overAllocated())
            return true;
    }
    return false;
}

bool VLTask::hasAssignmentCalendarError() const
{
    for (const auto &assignment : m_assignments) {
        if (assignment && assignment->calendarError())
            return true;
    }
    return false;
}
