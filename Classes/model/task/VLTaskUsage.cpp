// Work typed into a task's usage cells: validation, the edit as one undoable
// step (spread over the work assignments or written into the task's own
// distribution), and the removal of all such edits.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"

namespace
{


bool isWorkDetail(const QString &detail)
{
    return detail == VLUsageDetailWork || detail == VLUsageDetailRegularWork || detail == VLUsageDetailActualWork;
}

bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull()
        || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
}

bool hasWorkAssignment(const VLTask &task)
{
    for (const auto &assignment : task.assignments()) {
        if (assignment && assignment->resourceType() == VLResourceKind::Work)
            return true;
    }
    return false;
}

// The period's value of a work detail in minutes: what the cell shows, but
// without going through its text.
double periodWork(const VLUsageDetailValue &period, const QString &detail)
{
    if (detail == VLUsageDetailRegularWork)
        return period.work - period.overtimeWork;
    if (detail == VLUsageDetailActualWork)
        return period.actualWork;
    return period.work;
}

void registerUsageUndo(VLTask &task, const QVariantMap &undo)
{
    VLUndoManager *manager = task.undoManager();
    if (!manager)
        return;
    const std::shared_ptr<VLTask> self = task.shared_from_this();
    manager->registerUndo(&task, [self, undo]() { self->undoTimephasedDataChange(undo); });
    manager->setActionName(VLLocalizedString(
        VLUndoActionStringTable, QStringLiteral("VLUndoActionTaskWorkContourChange"), QStringLiteral("Work Contour Change")));
}

void finishUsageEdit(VLTask &task, bool notify)
{
    VLPlanServices *project = task.project();
    if (project)
        project->taskDidChange(&task, true);
    if (notify)
        VLNotificationCenter::defaultCenter().postNotification(VLTaskDidChangeNotification,
            project ? project->notificationObject() : nullptr, { { VLEntryKey, QVariant::fromValue(&task) } });
}

} // namespace

bool VLTask::isValidUsageDetailValue(const QVariant &value, const QString &detail, QString *errorDescription) const
{
    if (errorDescription)
        *errorDescription = QString("");
    if (!isWorkDetail(detail))
        return false;
    if (isEmptyValue(value))
        return true;
    return VLAssignment::isValidValue(value, VLAssignmentWork, errorDescription, m_project);
}

QVariantMap VLTask::assignmentsUndoDictionaries() const
{
    QVariantMap dictionaries;
    for (const auto &assignment : m_assignments) {
        if (assignment)
            dictionaries.insert(assignment->guid(), assignment->undoDictionary());
    }
    return dictionaries;
}

void VLTask::setAssignmentsUndoDictionaries(const QVariantMap &dictionaries)
{
    for (const auto &assignment : m_assignments) {
        if (assignment && dictionaries.contains(assignment->guid()))
            assignment->setUndoDictionary(dictionaries.value(assignment->guid()).toMap());
    }
}

bool VLTask::setUsageDetailValue(const QVariant &value, const QString &detail, VLDateTime fromDate, VLDateTime toDate,
    qint32 unitType, VLChangeOptions options)
{
    // Only work can be typed into a task's cells; anything else would leave
    // an undo step that changes nothing.
    if (!m_timephasedData || !isWorkDetail(detail))
        return false;
    const QVariantMap undo = timephasedDataUndoDictionary();
    saveValues();

    const double work
        = isEmptyValue(value) ? 0.0 : VLAssignment::workFromStringValue(value.toString(), m_project, resourceType());
    const QVariant shown = m_timephasedData->usageDetailValueForDetail(detail, fromDate, toDate, unitType);
    if (shown.isValid() && usageWorkString(work) == shown.toString())
        return false;

    if (m_work == 0)
        m_oldWork = 1;
    const double oldWork = periodWork(m_timephasedData->usageDetailValuesFromDate(fromDate, toDate, unitType), detail);
    VLCalendar *calendar = m_calcCalendar.get();
    if (hasWorkAssignment(*this)) {
        bool changed = false;
        if (detail == VLUsageDetailWork)
            changed = timephasedWorkDidChange(work, oldWork, fromDate, toDate, unitType, calendar);
        else if (detail == VLUsageDetailRegularWork)
            changed = timephasedRegularWorkDidChange(work, oldWork, fromDate, toDate, unitType, calendar);
        else
            changed = timephasedActualWorkDidChange(work, oldWork, fromDate, toDate, unitType, calendar);
        if (!changed)
            return false;
    } else {
        m_timephasedData->setUsageDetailWork(detail, work, fromDate, toDate, unitType);
        timephasedDataDidChange();
    }
    if (options.testFlag(VLChange::RegisterUndo))
        registerUsageUndo(*this, undo);
    finishUsageEdit(*this, options.testFlag(VLChange::Notify));
    return true;
}

bool VLTask::removeAllUsageDetailValues(VLChangeOptions options)
{
    const QVariantMap undo = timephasedDataUndoDictionary();
    saveValues();
    if (!m_assignments.isEmpty()) {
        const VLAssignmentList assignments = m_assignments;
        for (const auto &assignment : assignments) {
            if (assignment)
                assignment->removeAllUsageDetailValues(VLChange::None);
        }
        calculateAllValuesFromAssignments();
        if (m_finish != m_oldFinish) {
            for (const auto &assignment : assignments) {
                if (assignment && assignment->resourceType() != VLResourceKind::Work)
                    assignment->taskFinishDidChange();
            }
            calculateAllValuesFromAssignments();
        }
    } else {
        m_splitDuration = 0;
        if (m_timephasedData)
            m_timephasedData->removeAllItems();
        timephasedDataDidChange();
    }
    if (options.testFlag(VLChange::RegisterUndo))
        registerUsageUndo(*this, undo);
    finishUsageEdit(*this, options.testFlag(VLChange::Notify));
    return true;
}
