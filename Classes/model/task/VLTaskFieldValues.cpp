// The read side of the task's columns: every field as a column value, the
// order of a task against a value of the same column (sorting hands in the
// other task's value, filtering the filter's), and the date a date cell
// proposes on an empty value.
//
// Ordering is by key: a column's value is turned into a key the same way
// whether it is the task's own value or the one handed in, so that sorting
// by any column is a strict weak order (two tasks compare the same both
// ways, ties answer 0). A missing value sorts after every value, except in
// the progress columns, where a task without progress sorts first.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLEntryStateInfoData.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTaskColumns.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <cmath>
#include <optional>

namespace
{

// Every column the task reads, and how its values order.
// clang-format off
enum class Column {
    Guid, Id, Uid, Info, Name, NameForDisclosure, NameAlias,
    DurationString, ActualDurationString, BaseDurationString, RemainingDurationString,
    Duration, ActualDuration, BaseDuration, RemainingDuration, DurationFormat, Estimated,
    Stop, CompleteTrough, Start, Resume, ActualStart, BaseStart, BaseFinish,
    Finish, ActualFinish, CreateDate, Deadline, EarlyStart, EarlyFinish, LateStart, LateFinish, ConstraintDate,
    LevelingDelayString, LevelingDelay, LevelingDelayFormat,
    StartVariance, FinishVariance, DurationVariance, WorkVariance, CostVariance,
    StartSlack, FinishSlack, TotalSlack, FreeSlack,
    Predecessors, Successors, Calendar, InspectorCalendar, CalendarDays, Milestone, Contact, Priority,
    Work, ActualWork, OvertimeWork, ActualOvertimeWork, BaseWork, RemainingWork, RegularWork, RemainingOvertimeWork,
    Cost, ActualCost, OvertimeCost, ActualOvertimeCost, FixedCost, BaseCost, RemainingCost, RemainingOvertimeCost,
    FixedCostAccrual, PercentComplete, PercentWorkComplete, ConstraintType, Type, ResourceNames, Notes, EntryNotes,
    Image, OverAllocated, EffortDriven, IgnoreResourceCalendar, HideBar, DrawRollup, Summary, Critical, Inactive,
    OutlineLevel, OutlineNumber, WBSCode, Tags, WorkBudget, CostBudget, BaseWorkBudget, BaseCostBudget,
    ACWP, BCWP, BCWS, CPI, CV, CVPercent, EAC, SPI, SV, SVPercent, TCPI, VAC,
    EditedStart, EditedFinish, EditedWork, EditedOvertimeWork, EditedRemainingWork, EditedUnits, EditedCost,
};
// clang-format on

// How a column's values turn into keys.
enum class Order {
    Text, // case-insensitive text
    ExactText, // text order as stored (outline numbers: 1.10 before 1.2)
    Duration, // minutes: numbers as given, texts read as duration text
    Work, // minutes: numbers as given, texts read as work text
    Real,
    Integer,
    Percent, // whole percent: reals are fractions, other numbers whole percents
    Date,
    ProgressDate, // a date; no date (no progress) sorts first
    Flag,
    Presence, // no order among values: only having one counts
};

struct ColumnInfo {
    Column column;
    Order order;
};

const QHash<QString, ColumnInfo> &columnInfos()
{
    static const QHash<QString, ColumnInfo> infos = [] {
        const std::pair<const QString *, ColumnInfo> rows[] = {
            { &VLTaskGuid, { Column::Guid, Order::ExactText } },
            { &VLTaskId, { Column::Id, Order::Integer } },
            { &VLEntryIdColumn, { Column::Id, Order::Integer } },
            { &VLTaskUid, { Column::Uid, Order::Integer } },
            { &VLTaskInfo, { Column::Info, Order::Presence } },
            { &VLTaskName, { Column::Name, Order::Text } },
            { &VLTaskNameForDisclosure, { Column::NameForDisclosure, Order::Text } },
            { &VLTaskDurationString, { Column::DurationString, Order::Duration } },
            { &VLTaskActualDurationString, { Column::ActualDurationString, Order::Duration } },
            { &VLTaskBaseDurationString, { Column::BaseDurationString, Order::Duration } },
            { &VLTaskRemainingDurationString, { Column::RemainingDurationString, Order::Duration } },
            { &VLTaskDuration, { Column::Duration, Order::Duration } },
            { &VLTaskActualDuration, { Column::ActualDuration, Order::Duration } },
            { &VLTaskBaseDuration, { Column::BaseDuration, Order::Duration } },
            { &VLTaskRemainingDuration, { Column::RemainingDuration, Order::Duration } },
            { &VLTaskDurationFormat, { Column::DurationFormat, Order::Presence } },
            { &VLTaskEstimated, { Column::Estimated, Order::Flag } },
            { &VLTaskStop, { Column::Stop, Order::ProgressDate } },
            { &VLTaskCompleteTrough, { Column::CompleteTrough, Order::Presence } },
            { &VLTaskStart, { Column::Start, Order::Date } },
            { &VLTaskResume, { Column::Resume, Order::ProgressDate } },
            { &VLTaskActualStart, { Column::ActualStart, Order::Date } },
            { &VLTaskBaseStart, { Column::BaseStart, Order::Date } },
            { &VLTaskBaseFinish, { Column::BaseFinish, Order::Date } },
            { &VLTaskFinish, { Column::Finish, Order::Date } },
            { &VLTaskActualFinish, { Column::ActualFinish, Order::Date } },
            { &VLTaskCreateDate, { Column::CreateDate, Order::Date } },
            { &VLTaskDeadline, { Column::Deadline, Order::Date } },
            { &VLTaskEarlyStart, { Column::EarlyStart, Order::Date } },
            { &VLTaskEarlyFinish, { Column::EarlyFinish, Order::Date } },
            { &VLTaskLateStart, { Column::LateStart, Order::Date } },
            { &VLTaskLateFinish, { Column::LateFinish, Order::Date } },
            { &VLTaskConstraintDate, { Column::ConstraintDate, Order::Date } },
            { &VLTaskLevelingDelayString, { Column::LevelingDelayString, Order::Duration } },
            { &VLTaskLevelingDelay, { Column::LevelingDelay, Order::Duration } },
            { &VLTaskLevelingDelayFormat, { Column::LevelingDelayFormat, Order::Presence } },
            { &VLTaskStartVariance, { Column::StartVariance, Order::Duration } },
            { &VLTaskFinishVariance, { Column::FinishVariance, Order::Duration } },
            { &VLTaskDurationVariance, { Column::DurationVariance, Order::Duration } },
            { &VLTaskWorkVariance, { Column::WorkVariance, Order::Work } },
            { &VLTaskCostVariance, { Column::CostVariance, Order::Real } },
            { &VLTaskStartSlack, { Column::StartSlack, Order::Duration } },
            { &VLTaskFinishSlack, { Column::FinishSlack, Order::Duration } },
            { &VLTaskTotalSlack, { Column::TotalSlack, Order::Duration } },
            { &VLTaskFreeSlack, { Column::FreeSlack, Order::Duration } },
            { &VLTaskPredecessors, { Column::Predecessors, Order::Presence } },
            { &VLTaskSuccessors, { Column::Successors, Order::Presence } },
            { &VLTaskCalendar, { Column::Calendar, Order::Presence } },
            { &VLTaskInspectorCalendar, { Column::InspectorCalendar, Order::Presence } },
            { &VLTaskCalendarDays, { Column::CalendarDays, Order::Integer } },
            { &VLTaskMilestone, { Column::Milestone, Order::Flag } },
            { &VLTaskContact, { Column::Contact, Order::Text } },
            { &VLTaskPriority, { Column::Priority, Order::Integer } },
            { &VLTaskWork, { Column::Work, Order::Work } },
            { &VLTaskActualWork, { Column::ActualWork, Order::Work } },
            { &VLTaskOvertimeWork, { Column::OvertimeWork, Order::Work } },
            { &VLTaskActualOvertimeWork, { Column::ActualOvertimeWork, Order::Work } },
            { &VLTaskBaseWork, { Column::BaseWork, Order::Work } },
            { &VLTaskRemainingWork, { Column::RemainingWork, Order::Work } },
            { &VLTaskRegularWork, { Column::RegularWork, Order::Work } },
            { &VLTaskRemainingOvertimeWork, { Column::RemainingOvertimeWork, Order::Work } },
            { &VLTaskCost, { Column::Cost, Order::Real } },
            { &VLTaskActualCost, { Column::ActualCost, Order::Real } },
            { &VLTaskOvertimeCost, { Column::OvertimeCost, Order::Real } },
            { &VLTaskActualOvertimeCost, { Column::ActualOvertimeCost, Order::Real } },
            { &VLTaskFixedCost, { Column::FixedCost, Order::Real } },
            { &VLTaskBaseCost, { Column::BaseCost, Order::Real } },
            { &VLTaskRemainingCost, { Column::RemainingCost, Order::Real } },
            { &VLTaskRemainingOvertimeCost, { Column::RemainingOvertimeCost, Order::Real } },
            { &VLTaskFixedCostAccrual, { Column::FixedCostAccrual, Order::Integer } },
            { &VLTaskPercentComplete, { Column::PercentComplete, Order::Percent } },
            { &VLTaskPercentWorkComplete, { Column::PercentWorkComplete, Order::Percent } },
            { &VLTaskConstraintType, { Column::ConstraintType, Order::Integer } },
            { &VLTaskType, { Column::Type, Order::Integer } },
            { &VLTaskResourceNames, { Column::ResourceNames, Order::Text } },
            { &VLTaskNotes, { Column::Notes, Order::Text } },
            { &VLEntryNotesColumn, { Column::EntryNotes, Order::Presence } },
            { &VLTaskImage, { Column::Image, Order::Presence } },
            { &VLEntryImageColumn, { Column::Image, Order::Presence } },
            { &VLTaskOverAllocated, { Column::OverAllocated, Order::Flag } },
            { &VLTaskEffortDriven, { Column::EffortDriven, Order::Flag } },
            { &VLTaskIgnoreResourceCalendar, { Column::IgnoreResourceCalendar, Order::Flag } },
            { &VLTaskHideBar, { Column::HideBar, Order::Flag } },
            { &VLTaskDrawRollup, { Column::DrawRollup, Order::Flag } },
            { &VLTaskSummary, { Column::Summary, Order::Flag } },
            { &VLTaskCritical, { Column::Critical, Order::Flag } },
            { &VLTaskInactive, { Column::Inactive, Order::Presence } },
            { &VLTaskOutlineLevel, { Column::OutlineLevel, Order::Integer } },
            { &VLTaskOutlineNumber, { Column::OutlineNumber, Order::ExactText } },
            { &VLTaskWBSCode, { Column::WBSCode, Order::ExactText } },
            { &VLTaskTags, { Column::Tags, Order::Presence } },
            { &VLTaskWorkBudget, { Column::WorkBudget, Order::Presence } },
            { &VLTaskCostBudget, { Column::CostBudget, Order::Presence } },
            { &VLTaskBaseWorkBudget, { Column::BaseWorkBudget, Order::Presence } },
            { &VLTaskBaseCostBudget, { Column::BaseCostBudget, Order::Presence } },
            { &VLTaskACWP, { Column::ACWP, Order::Presence } },
            { &VLTaskBCWP, { Column::BCWP, Order::Presence } },
            { &VLTaskBCWS, { Column::BCWS, Order::Presence } },
            { &VLTaskCPI, { Column::CPI, Order::Presence } },
            { &VLTaskCV, { Column::CV, Order::Presence } },
            { &VLTaskCVPercent, { Column::CVPercent, Order::Presence } },
            { &VLTaskEAC, { Column::EAC, Order::Presence } },
            { &VLTaskSPI, { Column::SPI, Order::Presence } },
            { &VLTaskSV, { Column::SV, Order::Presence } },
            { &VLTaskSVPercent, { Column::SVPercent, Order::Presence } },
            { &VLTaskTCPI, { Column::TCPI, Order::Presence } },
            { &VLTaskVAC, { Column::VAC, Order::Presence } },
            { &VLAssignmentEditedStart, { Column::EditedStart, Order::Presence } },
            { &VLAssignmentEditedFinish, { Column::EditedFinish, Order::Presence } },
            { &VLAssignmentEditedWork, { Column::EditedWork, Order::Presence } },
            { &VLAssignmentEditedOvertimeWork, { Column::EditedOvertimeWork, Order::Presence } },
            { &VLAssignmentEditedRemainingWork, { Column::EditedRemainingWork, Order::Presence } },
            { &VLAssignmentEditedUnits, { Column::EditedUnits, Order::Presence } },
            { &VLAssignmentEditedCost, { Column::EditedCost, Order::Presence } },
        };
        QHash<QString, ColumnInfo> table;
        for (const auto &[identifier, info] : rows)
            table.insert(*identifier, info);
        table.insert(QStringLiteral("VLTaskTaskName"), { Column::NameAlias, Order::Text });
        table.insert(QStringLiteral("VLTaskResourceName"), { Column::NameAlias, Order::Text });
        return table;
    }();
    return infos;
}

QVariant textOrNone(const QString &text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

bool isFraction(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float;
}

// A key: none, or a number, or a text.
struct Key {
    bool present = false;
    double number = 0.0;
    QString text;
};

Key numberKey(std::optional<double> number)
{
    return number ? Key { true, *number, {} } : Key {};
}

Key textKey(const QVariant &value)
{
    if (VLEntry::hasNoValue(value))
        return {};
    const QString text = value.toString();
    return text.isEmpty() ? Key {} : Key { true, 0.0, text };
}

int compareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// ---- Reading ----

QVariant VLTask::valueForColumn(const QString &identifier) const
{
    auto found = columnInfos().constFind(identifier);
    // Task rows of a usage view show the task column of the same name.
    if (found == columnInfos().constEnd() && identifier.startsWith(QLatin1String("VLAssignment"))) {
        QString column = identifier;
        found = columnInfos().constFind(column.replace(QLatin1String("VLAssignment"), QLatin1String("VLTask")));
    }
    if (found == columnInfos().constEnd()) {
        if (!m_isNull && identifier.startsWith(VLTaskCustomColumnPrefix))
            return customColumnValueForKey(identifier);
        return QVariant();
    }
    const Column column = found->column;
    switch (column) {
    case Column::Guid:
        return guid();
    case Column::Id:
        return qint64(m_ID);
    case Column::Uid:
        return qint64(m_UID);
    default:
        break;
    }
    if (m_isNull)
        return QVariant();

    const VLPlanServices *project = m_project;
    const auto durationText = [project](qint64 minutes, VLDurationFormat format) {
        return QVariant(durationStringValue(minutes, format, project));
    };
    const auto workText = [project](double work) { return QVariant(workStringValue(work, project)); };
    const VLBaseline *baseline = currentBaseline();
    const bool hasProgress = m_percentComplete > 0;

    switch (column) {
    case Column::Guid:
    case Column::Id:
    case Column::Uid:
        break;
    case Column::Info: {
        QVariantList infos;
        for (const auto &info : entryStateInfos())
            infos.append(VLCoding::toVariant(info));
        return infos;
    }
    case Column::Name:
        return textOrNone(m_name);
    case Column::NameForDisclosure: {
        // The outline level counts from the first row the view shows.
        const std::optional<bool> viewShows
            = m_project ? m_project->currentViewShowsProjectSummary() : std::nullopt;
        const bool showsProjectSummary = viewShows ? *viewShows : (m_project && m_project->showsProjectSummary());
        const qint64 level = (showsProjectSummary ? m_outlineLevel : m_outlineLevel - 1) + 1000;
        const QString name = m_name.isNull() ? QString("") : m_name;
        if (m_summary)
            return QStringLiteral("VL%1%2%3").arg(QChar(m_isExpanded ? u'O' : u'C')).arg(level).arg(name);
        return QStringLiteral("VLN%1%2").arg(level).arg(name);
    }
    case Column::NameAlias:
        return QVariant();
    case Column::DurationString:
        return durationText(m_duration, m_durationFormat);
    case Column::ActualDurationString:
        return durationText(m_actualDuration, m_durationFormat);
    case Column::BaseDurationString:
        return baseline ? durationText(baseline->duration(), baseline->durationFormat()) : QVariant();
    case Column::RemainingDurationString:
        return durationText(remainingDuration(), m_durationFormat);
    case Column::Duration:
        return qint64(m_duration);
    case Column::ActualDuration:
        return qint64(m_actualDuration);
    case Column::BaseDuration:
        return baseline ? QVariant(qint64(baseline->duration())) : QVariant();
    case Column::RemainingDuration:
        return qint64(remainingDuration());
    case Column::DurationFormat:
        return qint64(m_durationFormat);
    case Column::Estimated:
        return estimated();
    case Column::Stop:
    case Column::CompleteTrough:
        return hasProgress ? dateColumnValue(m_completeThrough) : QVariant();
    case Column::Start:
        return dateColumnValue(m_start);
    case Column::Resume:
        return hasProgress ? dateColumnValue(m_resume) : QVariant();
    case Column::ActualStart:
        return dateColumnValue(m_actualStart);
    case Column::BaseStart:
        return dateColumnValue(baseStart());
    case Column::BaseFinish:
        return dateColumnValue(baseFinish());
    case Column::Finish:
        return dateColumnValue(m_finish);
    case Column::ActualFinish:
        return dateColumnValue(m_actualFinish);
    case Column::CreateDate:
        return dateColumnValue(m_createDate);
    case Column::Deadline:
        return dateColumnValue(m_deadline);
    case Column::EarlyStart:
        return dateColumnValue(m_earlyStart);
    case Column::EarlyFinish:
        return dateColumnValue(m_earlyFinish);
    case Column::LateStart:
        return dateColumnValue(m_lateStart);
    case Column::LateFinish:
        return dateColumnValue(m_lateFinish);
    case Column::ConstraintDate:
        return dateColumnValue(m_constraintDate);
    case Column::LevelingDelayString:
        return durationText(m_levelingDelay, m_levelingDelayFormat);
    case Column::LevelingDelay:
        return qint64(m_levelingDelay);
    case Column::LevelingDelayFormat:
        return qint64(m_levelingDelayFormat);
    case Column::StartVariance:
        return durationText(startVariance(), m_durationFormat);
    case Column::FinishVariance:
        return durationText(finishVariance(), m_durationFormat);
    case Column::DurationVariance:
        return durationText(durationVariance(), m_durationFormat);
    case Column::WorkVariance:
        return workText(workVariance());
    case Column::CostVariance:
        return costVariance();
    case Column::StartSlack:
        return durationText(m_startSlack, m_durationFormat);
    case Column::FinishSlack:
        return durationText(m_finishSlack, m_durationFormat);
    case Column::TotalSlack:
        return durationText(m_totalSlack, m_durationFormat);
    case Column::FreeSlack:
        return durationText(m_freeSlack, m_durationFormat);
    case Column::Predecessors:
        return predecessors();
    case Column::Successors:
        return successors();
    case Column::Calendar:
        return qint64(m_calendarIndex);
    case Column::InspectorCalendar:
        return qint64(inspectorCalendarIndex());
    case Column::CalendarDays:
        return QString::number((stripTime(m_finish) - stripTime(m_start) + 1440) / 1440);
    case Column::Milestone:
        return m_milestone;
    case Column::Contact:
        return textOrNone(rareValues().contact);
    case Column::Priority:
        return qint64(m_priority);
    case Column::Work:
        return workText(work());
    case Column::ActualWork:
        return workText(actualWork());
    case Column::OvertimeWork:
        return workText(overtimeWork());
    case Column::ActualOvertimeWork:
        return workText(actualOvertimeWork());
    case Column::BaseWork:
        return workText(baseWork());
    case Column::RemainingWork:
        return workText(remainingWork());
    case Column::RegularWork:
        return workText(regularWork());
    case Column::RemainingOvertimeWork:
        return workText(remainingOvertimeWork());
    case Column::Cost:
        return m_cost;
    case Column::ActualCost:
        return m_actualCost;
    case Column::OvertimeCost:
        return m_overtimeCost;
    case Column::ActualOvertimeCost:
        return m_actualOvertimeCost;
    case Column::FixedCost:
        return m_fixedCost;
    case Column::BaseCost:
        return baseCost();
    case Column::RemainingCost:
        return remainingCost();
    case Column::RemainingOvertimeCost:
        return remainingOvertimeCost();
    case Column::FixedCostAccrual:
        return qint64(m_fixedCostAccrual) - 1;
    case Column::PercentComplete:
        return double(m_percentComplete) / 100.0;
    case Column::PercentWorkComplete:
        return double(m_percentWorkComplete) / 100.0;
    case Column::ConstraintType:
        return qint64(m_constraintType);
    case Column::Type:
        return qint64(m_type);
    case Column::ResourceNames:
        return resourceNames();
    case Column::Notes:
    case Column::EntryNotes:
        return notes();
    case Column::Image:
        return image().isNull() ? QVariant() : QVariant(image());
    case Column::OverAllocated:
        return overAllocated();
    case Column::EffortDriven:
        return m_effortDriven;
    case Column::IgnoreResourceCalendar:
        return m_ignoreResourceCalendar;
    case Column::HideBar:
        return m_hideBar;
    case Column::DrawRollup:
        return m_drawRollup;
    case Column::Summary:
        return m_summary;
    case Column::Critical:
        return critical();
    case Column::Inactive:
        return m_inactive;
    case Column::OutlineLevel:
        return qint64(m_outlineLevel);
    case Column::OutlineNumber:
        return textOrNone(m_outlineNumber);
    case Column::WBSCode:
        return textOrNone(m_wbsCode);
    case Column::Tags:
        return rareValues().tags;
    case Column::WorkBudget:
    case Column::CostBudget:
    case Column::BaseWorkBudget:
    case Column::BaseCostBudget: {
        // Budgets belong to the project summary task and its budget resources.
        if (!isProjectSummaryTask() || !m_summary || m_assignments.isEmpty())
            return QVariant();
        if (column == Column::WorkBudget)
            return workText(m_workBudget);
        if (column == Column::CostBudget)
            return m_costBudget;
        const VLAssignment *first = m_assignments.first().get();
        const VLResource *resource = first->resource();
        if (!resource || !resource->budget())
            return QVariant();
        const bool costResource = resource->type() == VLResourceKind::Cost;
        if (column == Column::BaseWorkBudget)
            return costResource ? QVariant() : workText(first->baseWorkBudget());
        return costResource ? QVariant(first->baseCostBudget()) : QVariant();
    }
    case Column::ACWP:
        return acwp();
    case Column::BCWP:
        return bcwp();
    case Column::BCWS:
        return bcws();
    case Column::CPI:
        return cpi();
    case Column::CV:
        return cv();
    case Column::CVPercent:
        return cvPercent();
    case Column::EAC:
        return eac();
    case Column::SPI:
        return spi();
    case Column::SV:
        return sv();
    case Column::SVPercent:
        return svPercent();
    case Column::TCPI:
        return tcpi();
    case Column::VAC:
        return vac();
    case Column::EditedStart:
        return hasNoValue(editState().editedStart) ? QVariant() : editState().editedStart;
    case Column::EditedFinish:
        return hasNoValue(editState().editedFinish) ? QVariant() : editState().editedFinish;
    case Column::EditedWork:
        return textOrNone(editState().editedWork);
    case Column::EditedOvertimeWork:
        return textOrNone(editState().editedOvertimeWork);
    case Column::EditedRemainingWork:
        return textOrNone(editState().editedRemainingWork);
    case Column::EditedUnits:
        return textOrNone(editState().editedUnits);
    case Column::EditedCost:
        return hasNoValue(editState().editedCost) ? QVariant() : editState().editedCost;
    }
    return QVariant();
}

// ---- Comparing ----

int VLTask::compareValue(const QVariant &value, const QString &identifier) const
{
    // Task rows of a usage view order by the matching task column.
    QString column = identifier;
    if (column.startsWith(QLatin1String("VLAssignment")) && !columnInfos().contains(column))
        column.replace(QLatin1String("VLAssignment"), QLatin1String("VLTask"));

    const auto found = columnInfos().constFind(column);
    Order order = Order::Presence;
    QVariant own;
    QVariant given = value;
    if (found == columnInfos().constEnd()) {
        own = valueForColumn(column);
    } else if (found->column == Column::NameForDisclosure || found->column == Column::NameAlias) {
        // These order by the name: a filter hands in a name, a sort the
        // other row's disclosure text (whose name follows its prefix) or,
        // for the aliases, which read nothing on task rows, none.
        if (found->column == Column::NameAlias && hasNoValue(value))
            return 0;
        order = Order::Text;
        own = m_isNull ? QVariant() : textOrNone(m_name);
        static const QRegularExpression disclosurePrefix(QStringLiteral("^VL[NOC](?:999|1\\d{3})"));
        if (found->column == Column::NameForDisclosure && value.metaType().id() == QMetaType::QString)
            given = value.toString().remove(disclosurePrefix);
    } else {
        order = found->order;
        own = valueForColumn(column);
    }

    // Both sides become keys the same way.
    VLDurationFormat format = m_durationFormat;
    const auto keyOf = [&](const QVariant &side) -> Key {
        if (hasNoValue(side))
            return {};
        switch (order) {
        case Order::Text:
        case Order::ExactText:
            return textKey(side);
        case Order::Duration: {
            if (holdsNumber(side))
                return numberKey(side.toDouble());
            if (!isDurationText(side.toString()))
                return {};
            VLDurationFormat sideFormat = format;
            return numberKey(double(durationFromStringValue(side.toString(), &sideFormat, m_project)));
        }
        case Order::Work:
            if (holdsNumber(side))
                return numberKey(side.toDouble());
            if (!isDurationText(side.toString()))
                return {};
            return numberKey(workFromStringValue(side.toString(), m_project));
        case Order::Real:
        case Order::Integer:
            return numberKey(VLTask::numberOfValue(side, true));
        case Order::Percent: {
            const std::optional<double> number = VLTask::numberOfValue(side, true);
            if (!number)
                return {};
            return numberKey(isFraction(side) ? std::round(*number * 100.0) : std::trunc(*number));
        }
        case Order::Date:
        case Order::ProgressDate: {
            const VLDateTime date = dateOfColumnValue(side);
            return date == nullDate ? Key {} : numberKey(double(date));
        }
        case Order::Flag:
            return numberKey(side.toBool() ? 1.0 : 0.0);
        case Order::Presence:
            return { true, 0.0, {} };
        }
        return {};
    };
    const Key ownKey = keyOf(own);
    const Key otherKey = keyOf(given);

    if (!ownKey.present || !otherKey.present) {
        if (ownKey.present == otherKey.present)
            return 0;
        // Without progress a task comes first; elsewhere no value comes last.
        const int missingOwn = order == Order::ProgressDate ? -1 : 1;
        return ownKey.present ? -missingOwn : missingOwn;
    }
    switch (order) {
    case Order::Text: {
        const int result = QString::compare(ownKey.text, otherKey.text, Qt::CaseInsensitive);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    case Order::ExactText: {
        const int result = QString::compare(ownKey.text, otherKey.text, Qt::CaseSensitive);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    default:
        return compareNumbers(ownKey.number, otherKey.number);
    }
}

// ---- Default dates ----

VLDateTime VLTask::defaultDateForColumn(const QString &column) const
{
    if (column == VLTaskStart || column == VLTaskActualStart || column == VLTaskCreateDate
        || column == VLTaskCompleteTrough || column == VLTaskConstraintDate)
        return m_start;
    if (column == VLTaskFinish || column == VLTaskActualFinish || column == VLTaskDeadline)
        return m_finish;
    return nullDate;
}

// ---- Column identifiers ----

QStringList VLTaskColumnIdentifiers()
{
    return {
        VLTaskGuid,
        VLTaskId,
        VLEntryIdColumn,
        VLTaskUid,
        VLTaskInfo, //
        VLTaskName,
        VLTaskNameForDisclosure,
        VLTaskType,
        VLTaskContact,
        VLTaskPriority,
        VLTaskTags,
        VLTaskNotes,
        VLEntryNotesColumn,
        VLTaskImage,
        VLEntryImageColumn, //
        VLTaskStart,
        VLTaskFinish,
        VLTaskActualStart,
        VLTaskActualFinish,
        VLTaskBaseStart,
        VLTaskBaseFinish,
        VLTaskCreateDate,
        VLTaskDeadline,
        VLTaskEarlyStart,
        VLTaskEarlyFinish,
        VLTaskLateStart,
        VLTaskLateFinish,
        VLTaskStop,
        VLTaskCompleteTrough,
        VLTaskResume,
        VLTaskSplitStart,
        VLTaskSplitFinish, //
        VLTaskDuration,
        VLTaskDurationString,
        VLTaskActualDuration,
        VLTaskActualDurationString,
        VLTaskRemainingDuration,
        VLTaskRemainingDurationString,
        VLTaskBaseDuration,
        VLTaskBaseDurationString,
        VLTaskDurationFormat,
        VLTaskEstimated,
        VLTaskStartDuration,
        VLTaskFinishDuration,
        VLTaskLevelingDelay,
        VLTaskLevelingDelayString,
        VLTaskLevelingDelayFormat,
        VLTaskCalendarDays, //
        VLTaskStartVariance,
        VLTaskFinishVariance,
        VLTaskDurationVariance,
        VLTaskWorkVariance,
        VLTaskCostVariance,
        VLTaskStartSlack,
        VLTaskFinishSlack,
        VLTaskTotalSlack,
        VLTaskFreeSlack, //
        VLTaskWork,
        VLTaskActualWork,
        VLTaskRemainingWork,
        VLTaskBaseWork,
        VLTaskRegularWork,
        VLTaskOvertimeWork,
        VLTaskActualOvertimeWork,
        VLTaskRemainingOvertimeWork, //
        VLTaskCost,
        VLTaskActualCost,
        VLTaskBaseCost,
        VLTaskRemainingCost,
        VLTaskOvertimeCost,
        VLTaskActualOvertimeCost,
        VLTaskRemainingOvertimeCost,
        VLTaskFixedCost,
        VLTaskFixedCostAccrual, //
        VLTaskWorkBudget,
        VLTaskCostBudget,
        VLTaskBaseWorkBudget,
        VLTaskBaseCostBudget, //
        VLTaskPercentComplete,
        VLTaskPercentWorkComplete, //
        VLTaskConstraintType,
        VLTaskConstraintDate,
        VLTaskCalendar,
        VLTaskInspectorCalendar,
        VLTaskIgnoreResourceCalendar, //
        VLTaskPredecessors,
        VLTaskSuccessors,
        VLTaskResourceNames, //
        VLTaskOutlineLevel,
        VLTaskOutlineNumber,
        VLTaskWBSCode,
        VLTaskSummary, //
        VLTaskMilestone,
        VLTaskEffortDriven,
        VLTaskHideBar,
        VLTaskDrawRollup,
        VLTaskInactive,
        VLTaskCritical,
        VLTaskOverAllocated,
        VLTaskIsExpanded,
        VLTaskResumeValid, //
        VLTaskACWP,
        VLTaskBCWP,
        VLTaskBCWS,
        VLTaskCPI,
        VLTaskCV,
        VLTaskCVPercent,
        VLTaskEAC,
        VLTaskSPI,
        VLTaskSV,
        VLTaskSVPercent,
        VLTaskTCPI,
        VLTaskVAC, //
        VLAssignmentEditedStart,
        VLAssignmentEditedFinish,
        VLAssignmentEditedWork,
        VLAssignmentEditedOvertimeWork,
        VLAssignmentEditedRemainingWork,
        VLAssignmentEditedUnits,
        VLAssignmentEditedCost,
    };
}
