// The whole state a plan-wide command touches, for undo and redo checks: the
// tasks and links (projectSnapshot), every resource and assignment archived,
// and the project's own fields (every value by key and the eleven baseline
// save dates).
#pragma once

#include "CoreTestSupport.h"
#include "VLAssignment.h"
#include "VLResource.h"

#include <QDateTime>

struct PlanStateSnapshot {
    ProjectSnapshot tasks;
    QByteArray entries;
    QString fields;
    bool operator==(const PlanStateSnapshot &other) const
    {
        return tasks == other.tasks && entries == other.entries && fields == other.fields;
    }
    friend std::ostream &operator<<(std::ostream &out, const PlanStateSnapshot &snapshot)
    {
        return out << snapshot.tasks << "\n"
                   << snapshot.entries.size() << " archived entry bytes\n"
                   << qPrintable(snapshot.fields);
    }
};

inline const QStringList &projectFieldKeys()
{
    static const QStringList keys { VLProjectNewTaskStartDateKey, VLProjectDefaultTaskTypeKey,
        VLProjectDurationFormatKey, VLProjectWorkFormatKey, VLProjectShowSchedulingMessagesKey,
        VLProjectSplitInProgressTasksKey, VLProjectHonorConstraintsKey, VLProjectNewTaskEstimatedKey,
        VLProjectIndicateEstimatedKey, VLProjectDefaultFixedCostAccrualKey, VLProjectCriticalSlackLimitKey,
        VLProjectDefaultStandardRateKey, VLProjectDefaultOvertimeRateKey, VLProjectStandardRateFormatKey,
        VLProjectOvertimeRateFormatKey, VLProjectCurrencySymbolKey, VLProjectMinutesPerDayKey,
        VLProjectMinutesPerWeekKey, VLProjectDaysPerMonthKey, VLProjectFiscalYearStartMonthKey, VLProjectNameKey,
        VLProjectTitleKey, VLProjectSubjectKey, VLProjectCompanyKey, VLProjectManagerKey, VLProjectAuthorKey,
        VLProjectStartDateKey, VLProjectFinishDateKey, VLProjectCurrentDateKey, VLProjectStatusDateKey,
        VLProjectCalendarUIDKey, VLProjectCurrentBaselineKey, VLProjectBudgetKey, VLProjectWorkBudgetKey,
        VLProjectDatesHaveKey };
    return keys;
}

inline PlanStateSnapshot planStateSnapshot(const VLProject &project)
{
    PlanStateSnapshot snapshot;
    snapshot.tasks = projectSnapshot(project);
    QVariantList objects;
    for (const auto &resource : project.resources())
        objects.append(VLCoding::toVariant(resource));
    for (const auto &assignment : project.assignments())
        objects.append(VLCoding::toVariant(assignment));
    snapshot.entries = VLArchiveEncoder::archivedDataWithRootObject(QVariant(objects));
    QStringList lines;
    for (const QString &key : projectFieldKeys()) {
        const QVariant value = project.valueForKey(key);
        const QString text = value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODate)
            : value.isNull()                                               ? QStringLiteral("<none>")
                                                                           : value.toString();
        lines.append(key + QStringLiteral(" = ") + text);
    }
    // The scheduling and progress values of each task in words, so that a
    // difference in the archive shows where it is.
    for (const VLTaskPtr &task : project.tasks()) {
        lines.append(QStringLiteral("%1: start %2 finish %3 duration %4 actual %5 from %6 to %7 through %8 resume %9")
                         .arg(task->name())
                         .arg(task->start())
                         .arg(task->finish())
                         .arg(task->duration())
                         .arg(task->actualDuration())
                         .arg(task->actualStart())
                         .arg(task->actualFinish())
                         .arg(task->completeThrough())
                         .arg(task->resume())
            + QStringLiteral(" percent %1 constraint %2 at %3 split %4 work %5 actual work %6")
                  .arg(task->percentComplete())
                  .arg(qint32(task->constraintType()))
                  .arg(task->constraintDate())
                  .arg(task->splitDuration())
                  .arg(task->work())
                  .arg(task->actualWork()));
    }
    for (quint64 index = 0; index <= 10; ++index)
        lines.append(QStringLiteral("baseline %1 saved %2").arg(index).arg(project.info().baselineSaveDate(index)));
    snapshot.fields = lines.join(u'\n');
    return snapshot;
}

// The snapshot of a plan whose new tasks' resume dates are settled first
// (settleResumeDates), for tests that do not settle them once up front.
inline PlanStateSnapshot settledPlanStateSnapshot(const VLProject &project)
{
    settleResumeDates(project);
    return planStateSnapshot(project);
}
