// Earned value of a task, the indicators of its row header with its share of
// the project's messages, and the reading of typed predecessor, successor and
// resource lists.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLEntryDisplayConfig.h"
#include "VLEntryStateInfoData.h"
#include "VLEntryStyleEnvironment.h"
#include "VLFileLink.h"
#include "VLICUDateFormat.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLProjectStateEntry.h"
#include "VLTaskSchedulingAccess.h"

#include <cmath>
#include <vector>

namespace
{

// Two decimals, halves away from zero; anything but a finite number is 0.
double round2(double value)
{
    const double rounded = std::round(value * 100.0) / 100.0;
    return std::isfinite(rounded) ? rounded : 0.0;
}

double ratio(double numerator, double denominator)
{
    if (denominator == 0.0)
        return 0.0;
    return round2(numerator / denominator);
}

QString localized(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key));
}

} // namespace

// ---- Earned value ----

void VLTask::calculateEVValues()
{
    // A summary adds up what its children worked out first; a list of its own
    // instead of the call stack carries the walk down a deep outline.
    const auto begin = [](VLTask &task) {
        task.m_acwp = 0.0;
        task.m_bcwp = 0.0;
        task.m_bcws = 0.0;
        for (const auto &assignment : std::as_const(task.m_assignments)) {
            if (assignment)
                assignment->calculateEVValues();
        }
    };
    const auto finish = [](VLTask &task) {
        const bool elapsed = task.durationEnumerated();
        const VLBaseline *baseline = task.existingCurrentBaseline();
        const bool hasBaseline = baseline && !baseline->isEmpty();
        const VLDateTime statusDate = task.m_project ? task.m_project->effectiveStatusDate() : now();
        const VLDateTime earlyReference = hasBaseline ? std::min(baseline->start(), task.m_start) : task.m_start;
        if (task.m_summary) {
            task.m_acwp += task.m_fixedCost;
        } else {
            if (task.m_start < statusDate) {
                // The actual cost accrued by the status date: all of it once
                // the work done lies before the status date, else the share
                // of the working time done by then.
                // Nothing spent is nothing by the status date either (the
                // share of a zero keeps its sign): the working time is not
                // needed.
                if (task.m_actualCost == 0.0) {
                    task.m_acwp = task.m_actualCost;
                } else {
                    const qint64 done = VLBaseline::workingMinutes(
                        task.calcCalendar(), task.m_start, task.m_completeThrough, elapsed);
                    const qint64 byStatus
                        = VLBaseline::workingMinutes(task.calcCalendar(), task.m_start, statusDate, elapsed);
                    task.m_acwp = (done <= 0 || byStatus >= done) ? task.m_actualCost
                                                                   : task.m_actualCost * double(byStatus) / double(done);
                }
            }
            if (hasBaseline && task.m_percentComplete > 0 && baseline->start() < statusDate) {
                VLCalendar *baselineCalendar = baseline->calcCalendar();
                if (task.m_percentComplete >= 100) {
                    task.m_bcwp = baseline->costFromDate(earlyReference, statusDate, baselineCalendar);
                } else {
                    _VLDateData data;
                    initDateData(&data);
                    data.durationEnumerated = baseline->durationEnumerated() ? 1 : 0;
                    data.start = baseline->start();
                    data.duration = statusDate < task.m_completeThrough
                        ? VLBaseline::workingMinutes(task.calcCalendar(), task.m_start, statusDate, elapsed)
                        : task.m_actualDuration;
                    if (baselineCalendar)
                        baselineCalendar->calculateFinish(&data);
                    else
                        data.finish = data.start + data.duration;
                    task.m_bcwp = baseline->costFromDate(baseline->start(), data.finish, baselineCalendar);
                }
            }
        }
        if (hasBaseline && earlyReference < statusDate)
            task.m_bcws = baseline->costFromDate(earlyReference, statusDate, baseline->calcCalendar());
        if (task.m_summaryTask && task.m_summaryTask != &task) {
            task.m_summaryTask->m_acwp += task.m_acwp;
            task.m_summaryTask->m_bcwp += task.m_bcwp;
        }
    };
    struct Pending {
        VLTask *task;
        bool childrenDone;
    };
    std::vector<Pending> pending { { this, false } };
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (next.childrenDone) {
            finish(*next.task);
            continue;
        }
        begin(*next.task);
        pending.push_back({ next.task, true });
        if (!next.task->m_summary)
            continue;
        // Each child adds its ACWP and BCWP into its summary, in their order.
        const VLTaskList &children = next.task->m_childTasks;
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            if (*child && child->get() != next.task) {
                pending.push_back({ child->get(), false });
                // The children are reached in a moment: their lines are
                // asked for now, while the ones before them are computed.
                const VLTask *task = child->get();
                VLTaskSchedulingAccess::prefetch(task);
                __builtin_prefetch(&task->m_actualCost);
                __builtin_prefetch(&task->m_acwp);
                __builtin_prefetch(&task->m_baselines);
            }
        }
    }
}

double VLTask::cv() const
{
    return m_bcwp - m_acwp;
}

double VLTask::sv() const
{
    return m_bcwp - m_bcws;
}

double VLTask::cpi() const
{
    return ratio(m_bcwp, m_acwp);
}

double VLTask::spi() const
{
    return ratio(m_bcwp, m_bcws);
}

double VLTask::cvPercent() const
{
    // Without earned value there is no base to measure the variance against:
    // taking 1 instead would show an ACWP of 500 as a variance of -49 900 %.
    if (m_percentComplete == 0 || m_bcwp == 0.0)
        return 0.0;
    return ratio(m_bcwp - m_acwp, m_bcwp);
}

double VLTask::svPercent() const
{
    return ratio(sv(), m_bcws);
}

double VLTask::eac() const
{
    const VLDateTime statusDate = m_project ? m_project->effectiveStatusDate() : now();
    if (statusDate < m_start)
        return m_cost;
    const double bac = baseCost();
    if (m_actualDuration == 0 && m_actualWork == 0)
        return bac;
    double index = cpi();
    if (index == 0.0)
        index = 1.0;
    return round2((bac - m_bcwp + m_acwp) / index);
}

double VLTask::tcpi() const
{
    const double bac = baseCost();
    const double remainingBudget = round2(bac - m_acwp);
    if (remainingBudget == 0.0)
        return 0.0;
    return ratio(round2(bac - m_bcwp), remainingBudget);
}

double VLTask::vac() const
{
    return baseCost() - eac();
}

// ---- State indicators and project messages ----

QList<std::shared_ptr<VLEntryStateInfoData>> VLTask::entryStateInfos() const
{
    QList<std::shared_ptr<VLEntryStateInfoData>> infos;
    const auto add = [&infos](qint32 type, const QString &text) {
        infos.append(std::make_shared<VLEntryStateInfoData>(type, text));
    };
    const VLICUDateFormat *formatter = m_project ? m_project->formatters().sharedLongDateFormatter() : nullptr;
    const auto dateText = [formatter](VLDateTime date) {
        // An as-late-as-possible task has no constraint date: no date text.
        if (date == nullDate || date == lastDate)
            return QString("");
        return formatter ? formatter->format(dateFromVLDateTime(date)) : dateTimeDescription(date);
    };
    const bool open = m_percentComplete <= 99;

    if (hasAssignmentCalendarError())
        add(VLEntryStateInfoError, localized("VLTaskAssignmentCalendarErrorMessage"));
    if (m_constraintType != VLConstraintType::AsSoonAsPossible && open) {
        add(VLEntryStateInfoConstraint,
            localized("VLTaskConstraintInfoMessage").arg(localizedConstraintTypeString(), dateText(m_constraintDate)));
    }
    if (overAllocated() && open)
        add(VLEntryStateInfoWarning, localized("VLTaskResourceOverAllocatedMessage"));
    if (m_percentComplete >= 100)
        add(VLEntryStateInfoCheckMark, localized("VLTaskCompleteMessage").arg(dateText(m_actualFinish)));
    if (!notes().isEmpty())
        add(VLEntryStateInfoNotes, localized("VLTaskHasNoteMessage"));
    if (!m_assignments.isEmpty())
        add(VLEntryStateInfoResources, localized("VLTaskHasResourcesMessage"));
    if (m_deadline != nullDate && m_deadline < m_finish && open)
        add(VLEntryStateInfoWarning, localized("VLTaskDeadlineReached"));
    if (m_project && m_project->projectTask() == this) {
        if (m_project->info().costBudget() > 0.0 && m_cost > m_project->info().costBudget())
            add(VLEntryStateInfoWarning, localized("VLBudgetExceededWarning"));
        if (m_project->info().workBudget() > 0.0 && work() > m_project->info().workBudget())
            add(VLEntryStateInfoWarning, localized("VLWorkBudgetExceededWarning"));
    }
    if (rareValues().linkData) {
        if (rareValues().linkData->isLinkValid())
            add(VLEntryStateInfoAttachment, localized("VLTaskHasAttachmentMessage").arg(rareValues().linkData->fileName()));
        else
            add(VLEntryStateInfoAttachmentBroken,
                localized("VLTaskAttachmentLinkBrokenMessage").arg(rareValues().linkData->path()));
    }
    if (m_recurringSummary)
        add(VLEntryStateInfoRecurring, localized("VLTaskRecurringMessage"));
    const VLEntryStyleEnvironment *environment = styleEnvironment();
    const VLEntryDisplayConfig *config = environment ? environment->currentConfig() : nullptr;
    const QString viewName = config ? config->name() : (m_project ? m_project->currentViewName() : QString());
    if (!customStyleNameForView(viewName).isEmpty())
        add(VLEntryStateInfoCustomStyle, localized("VLEntryCustomStyleMessage"));
    return infos;
}

void VLTask::updateProjectState()
{
    if (!m_project)
        return;
    const auto entry = [this](const QString &message) {
        auto stateEntry = std::make_shared<VLProjectStateEntry>();
        stateEntry->setEntry(this);
        stateEntry->setMessage(message);
        return stateEntry;
    };
    const VLICUDateFormat *formatter = m_project->formatters().sharedLongDateFormatter();
    const auto dateText = [formatter](VLDateTime date) {
        if (date == nullDate || date == lastDate)
            return QString("");
        return formatter ? formatter->format(dateFromVLDateTime(date)) : dateTimeDescription(date);
    };
    const bool open = m_percentComplete <= 99;

    if (hasAssignmentCalendarError())
        m_project->addError(entry(localized("VLTaskAssignmentCalendarErrorMessage")));
    const bool fixingConstraint = m_constraintType == VLConstraintType::MustStartOn
        || m_constraintType == VLConstraintType::MustFinishOn || m_constraintType == VLConstraintType::StartNoLaterThan
        || m_constraintType == VLConstraintType::FinishNoLaterThan;
    if (fixingConstraint && open) {
        m_project->addWarning(entry(
            localized("VLTaskConstraintInfoMessage").arg(localizedConstraintTypeString(), dateText(m_constraintDate))));
    }
    if (overAllocated() && open)
        m_project->addWarning(entry(localized("VLTaskResourceOverAllocatedMessage")));
    if (m_deadline != nullDate && m_deadline < m_finish && open)
        m_project->addWarning(entry(localized("VLTaskDeadlineReached")));
    if (m_project->projectTask() == this) {
        if (m_project->info().costBudget() > 0.0 && m_cost > m_project->info().costBudget())
            m_project->addWarning(entry(localized("VLBudgetExceededWarning")));
        if (m_project->info().workBudget() > 0.0 && work() > m_project->info().workBudget())
            m_project->addWarning(entry(localized("VLWorkBudgetExceededWarning")));
    }
    if (rareValues().linkData && !rareValues().linkData->isLinkValid())
        m_project->addWarning(entry(localized("VLTaskAttachmentLinkBrokenMessage").arg(rareValues().linkData->path())));
}

// ---- Typed lists ----

static bool parseLinks(
    VLTask *task, VLPlanServices *project, const QString &text, bool predecessors, VLLinkList *result, QString *error)
{
    if (text.isEmpty())
        return true;
    VLLinkList read;
    const VLLinkList &existing = predecessors ? task->predecessorLinks() : task->successorLinks();
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &rawPart : parts) {
        const QString part = rawPart.trimmed();
        if (part.isEmpty())
            continue;
        QString linkError;
        std::shared_ptr<VLLink> link = predecessors ? VLLink::linkWithProject(project, nullptr, task, part, &linkError)
                                                    : VLLink::linkWithProject(project, task, nullptr, part, &linkError);
        if (!link) {
            if (error)
                *error = linkError;
            return false;
        }
        if (VLTask::isLink(*link, read)) {
            if (error)
                *error = VLLocalizedString(VLErrorStringTable, QStringLiteral("VLLinkAlreadyExists"));
            return false;
        }
        // Links the task already has were checked when they were made.
        if (!VLTask::isLink(*link, existing)) {
            QString refusal;
            if (!project
                || !project->canCreateLinkFromTask(
                    link->predecessor(), link->successor(), link->type(), &refusal, false)) {
                if (error)
                    *error = refusal;
                return false;
            }
        }
        read.append(link);
    }
    if (result)
        result->append(read);
    return true;
}

bool VLTask::parsePredecessorsString(const QString &text, VLLinkList *result, QString *error)
{
    return parseLinks(this, m_project, text, true, result, error);
}

bool VLTask::parseSuccessorsString(const QString &text, VLLinkList *result, QString *error)
{
    return parseLinks(this, m_project, text, false, result, error);
}

bool VLTask::parseResourceNamesString(const QString &text, VLAssignmentList *result, QString *error)
{
    if (text.isEmpty())
        return true;
    const auto appendError = [error](const char *key) {
        if (!error)
            return;
        if (!error->isEmpty())
            error->append(QLatin1Char('\n'));
        error->append(VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key)));
    };
    QStringList seen;
    VLAssignmentList read;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &rawPart : parts) {
        const QString part = rawPart.trimmed();
        if (part.isEmpty()) {
            appendError("VLAssignmentEmptyResourceErrorMsg");
            return false;
        }
        if (seen.contains(part)) {
            appendError("VLAssignmentMultipleResourcesErrorMsg");
            return false;
        }
        seen << part;
        std::shared_ptr<VLAssignment> assignment = VLAssignment::assignmentWithProject(m_project, this, part, error);
        if (!assignment)
            return false;
        read.append(assignment);
    }
    if (result)
        result->append(read);
    return true;
}
