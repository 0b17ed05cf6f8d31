// Work and cost typed into an assignment's usage cells: validation, the edit
// as one undoable step that makes the contour custom, the removal of all
// such edits, and the undo of either.
#include "VLAssignment.h"

#include "VLAssignmentColumns.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"

#include <QLocale>

#include <cmath>

namespace
{

bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull()
        || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
}

bool isWorkDetail(const QString &detail)
{
    return detail == VLUsageDetailWork || detail == VLUsageDetailRegularWork || detail == VLUsageDetailActualWork
        || detail == VLUsageDetailActualOvertimeWork;
}

bool isCostDetail(const QString &detail)
{
    return detail == VLUsageDetailCost || detail == VLUsageDetailActualCost;
}

// A typed amount of money: the user's locale first (grouping and currency
// sign allowed), then the C locale.
bool currencyValue(const QVariant &value, double *number)
{
    bool ok = false;
    if (value.metaType().id() != QMetaType::QString) {
        *number = value.toDouble(&ok);
        return ok && std::isfinite(*number);
    }
    QString text = value.toString().trimmed();
    const QLocale locale;
    text.remove(locale.currencySymbol());
    text = text.trimmed();
    *number = locale.toDouble(text, &ok);
    if (!ok)
        *number = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(*number);
}

bool refuseWithErrorKey(QString *errorDescription, const QString &key)
{
    if (errorDescription)
        *errorDescription = VLLocalizedString(VLErrorStringTable, key);
    return false;
}

void postAssignmentChange(VLAssignment &assignment)
{
    if (VLPlanServices *project = assignment.project())
        VLNotificationCenter::defaultCenter().postNotification(VLAssignmentDidChangeNotification,
            project->notificationObject(),
            { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(&assignment)) } });
}

void registerUsageUndo(VLAssignment &assignment, const QVariantMap &undo, bool nameAction = true)
{
    VLPlanServices *project = assignment.project();
    VLUndoManager *manager = project ? project->documentUndoManager() : nullptr;
    if (!manager)
        return;
    const VLAssignmentPtr self = assignment.shared_from_this();
    manager->registerUndo(&assignment, [self, undo]() { self->undoTimephasedDataChange(undo); });
    if (nameAction)
        manager->setActionName(VLLocalizedString(QStringLiteral("VLUndoActionStrings"),
            QStringLiteral("VLUndoActionAssignmentWorkContourChange"), QStringLiteral("Work Contour Change")));
}

} // namespace

bool VLAssignment::isValidUsageDetailValue(
    const QVariant &value, const QString &detail, QString *errorDescription) const
{
    if (errorDescription)
        *errorDescription = QString("");
    if (hasBudgetResource())
        return false;
    if (isWorkDetail(detail)) {
        if (isEmptyValue(value))
            return true;
        return isValidValue(value, VLAssignmentWork, errorDescription, m_project);
    }
    if (isCostDetail(detail)) {
        if (isEmptyValue(value)
            || (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty()))
            return refuseWithErrorKey(errorDescription, QStringLiteral("ValueNotEmpty"));
        double number = 0.0;
        if (!currencyValue(value, &number))
            return refuseWithErrorKey(errorDescription, QStringLiteral("ValueNotNumber"));
        // A cost resource keeps its cost as work: a negative amount would be
        // negative work.
        if (number < 0.0)
            return refuseWithErrorKey(errorDescription, QStringLiteral("ValueGreaterOrEqualThanZero"));
        return true;
    }
    return false;
}

bool VLAssignment::setUsageDetailValue(const QVariant &value, const QString &detail, VLDateTime fromDate,
    VLDateTime toDate, qint32 unitType, VLChangeOptions options)
{
    if (!m_timephasedData || hasBudgetResource())
        return false;
    const QVariantMap undo = undoDictionaryWithTaskAndAssignments();
    saveValues();
    m_timephasedData->updateSummaries();

    const QVariant shown = m_timephasedData->usageDetailValueForDetail(detail, fromDate, toDate, unitType);
    double amount = 0.0;
    if (resourceType() == VLResourceKind::Cost) {
        if (!currencyValue(value, &amount))
            return false;
        if (amount == shown.toDouble())
            return false;
    } else {
        amount = isEmptyValue(value) ? 0.0 : workFromStringValue(value.toString(), m_project, resourceType());
        if (shown.isValid() && usageWorkString(amount) == shown.toString())
            return false;
    }
    if (!m_timephasedData->setUsageDetailWork(detail, amount, fromDate, toDate, unitType))
        return false;

    m_workContour = VLWorkContour::Custom;
    if (options.testFlag(VLChange::RegisterUndo))
        registerUsageUndo(*this, undo);
    timephasedDataDidChange(true);
    if (m_project)
        m_project->assignmentDidChange(this, true);
    if (options.testFlag(VLChange::Notify))
        postAssignmentChange(*this);
    return true;
}

bool VLAssignment::removeAllUsageDetailValues(VLChangeOptions options)
{
    const QVariantMap undo = undoDictionaryWithTaskAndAssignments();
    saveValues();
    m_splitDuration = 0;
    if (resourceType() == VLResourceKind::Work && m_units != 0.0)
        m_duration = qint64(std::round(regularWork() / m_units));
    if (m_timephasedData)
        m_timephasedData->removeAllItems();
    m_workContour = VLWorkContour::Flat;
    if (options.testFlag(VLChange::RegisterUndo))
        registerUsageUndo(*this, undo);
    timephasedDataDidChange(options.testFlag(VLChange::Notify));
    if (m_project)
        m_project->assignmentDidChange(this, true);
    if (options.testFlag(VLChange::Notify))
        postAssignmentChange(*this);
    return true;
}

void VLAssignment::undoTimephasedDataChange(const QVariantMap &dictionary)
{
    const QVariantMap redo = undoDictionaryWithTaskAndAssignments();
    registerUsageUndo(*this, redo, false);
    setUndoDictionaryWithTaskAndAssignments(dictionary);
    if (m_project)
        m_project->assignmentDidChange(this, true);
    postAssignmentChange(*this);
}
