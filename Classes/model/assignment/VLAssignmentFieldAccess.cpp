// Every field of an assignment by column identifier: editability, validation,
// reading, commits with undo and notification, the grid's cell commit, the
// replay of undo records and the snapshots those records keep.
#include "VLAssignment.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QLocale>
#include <QtGui/QImage>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace
{

const QString taskCustomColumnPrefix = QStringLiteral("VLTaskCustomColumn");
const QString taskPrefix = QStringLiteral("VLTask");
const QString resourcePrefix = QStringLiteral("VLResource");
const QString assignmentPrefix = QStringLiteral("VLAssignment");
const QString taskNameColumn = QStringLiteral("VLTaskName");
const QString taskNameForDisclosureColumn = QStringLiteral("VLTaskNameForDisclosure");
const QString columnNamesTable = QStringLiteral("VLColumnNamesStrings");

// Keys of undo records and snapshots.
const QString valueKey = QStringLiteral("VLValue");
const QString valueIdentifierKey = QStringLiteral("VLValueIndentifier");
const QString cellStyleKey = QStringLiteral("VLCellStyle");
const QString columnNameKey = QStringLiteral("VLColumnName");
const QString tableNameKey = QStringLiteral("VLTableName");
const QString viewNameKey = QStringLiteral("VLViewName");
const QString rowHeightKey = QStringLiteral("VLRowHeight");
const QString snapshotTaskKey = QStringLiteral("VLTask");
const QString snapshotAssignmentsKey = QStringLiteral("VLAssignments");
const QString snapshotResourceKey = QStringLiteral("VLResource");
const QString undoObjectKey = QStringLiteral("VLAssignmentUndoObject");
const QString timephasedDataKey = QStringLiteral("VLAssignmentTimephasedData");


bool refuse(QString *errorDescription, const QString &text)
{
    if (errorDescription)
        *errorDescription = text;
    return false;
}

// A typed number in the user's locale, else in the C locale.
bool scanNumber(const QVariant &value, double *number)
{
    const std::optional<double> read = VLTask::numberOfValue(value);
    *number = read.value_or(0.0);
    return read.has_value();
}

// A number, or the number a typed text starts with: work and units texts
// carry a unit ("8 h", "50%").
bool scanLeadingNumber(const QVariant &value, double *number)
{
    if (!isText(value))
        return scanNumber(value, number);
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([-+]?[0-9.,]+)"));
    const QRegularExpressionMatch match = leadingNumber.match(value.toString());
    return match.hasMatch() && scanNumber(match.captured(1), number);
}

VLDateTime dateOf(const QVariant &value)
{
    if (VLEntry::hasNoValue(value))
        return nullDate;
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? VLDateTimeFromDate(value.toDateTime()) : nullDate;
    bool ok = false;
    const qint64 minutes = value.toLongLong(&ok);
    return ok && !isText(value) ? VLDateTime(minutes) : nullDate;
}

bool isSnapshot(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QVariantMap && value.toMap().contains(snapshotTaskKey);
}

bool isOneOf(const QString &column, std::initializer_list<const QString *> columns)
{
    for (const QString *candidate : columns) {
        if (column == *candidate)
            return true;
    }
    return false;
}

const QStringList &snapshotColumns()
{
    static const QStringList columns { VLAssignmentWorkContour, VLAssignmentWork, VLAssignmentRegularWork,
        VLAssignmentOvertimeWork, VLAssignmentActualWork, VLAssignmentActualOvertimeWork, VLAssignmentStart,
        VLAssignmentFinish, VLAssignmentActualStart, VLAssignmentActualFinish, VLAssignmentPercentWorkComplete,
        VLAssignmentCost, VLAssignmentActualCost, VLAssignmentStop, VLAssignmentResume, VLAssignmentRemainingWork,
        VLAssignmentRemainingOvertimeWork, VLAssignmentUnits };
    return columns;
}

const QStringList &earnedValueColumns()
{
    static const QStringList columns { VLAssignmentACWP, VLAssignmentBCWP, VLAssignmentBCWS, VLAssignmentCPI,
        VLAssignmentCV, VLAssignmentCVPercent, VLAssignmentEAC, VLAssignmentSPI, VLAssignmentSV, VLAssignmentSVPercent,
        VLAssignmentTCPI, VLAssignmentVAC };
    return columns;
}

// The columns a budget resource's row still shows.
const QStringList &budgetRowColumns()
{
    static const QStringList columns { VLAssignmentId, VLAssignmentUid, VLAssignmentInfo, VLAssignmentTaskName,
        VLAssignmentResourceName, VLAssignmentNameForDisclosure, VLAssignmentName, VLAssignmentWorkBudget,
        VLAssignmentCostBudget, VLAssignmentBaseWorkBudget, VLAssignmentBaseCostBudget, VLAssignmentEditedResourceName,
        VLAssignmentEditedStart, VLAssignmentEditedFinish, VLAssignmentDefaultResourceName, VLAssignmentDefaultStart,
        VLAssignmentDefaultFinish, VLAssignmentDefaultUnits };
    return columns;
}

bool isCustomColumn(const QString &column)
{
    return column.startsWith(taskCustomColumnPrefix) || column.startsWith(VLResourceCustomColumnPrefix);
}

} // namespace

// ---- Identifiers ----

QString VLAssignment::normalizedColumn(const QString &column)
{
    if (isCustomColumn(column))
        return column;
    QString normalized = column;
    if (column.startsWith(taskPrefix))
        return normalized.replace(taskPrefix, assignmentPrefix);
    if (column.startsWith(resourcePrefix))
        return normalized.replace(resourcePrefix, assignmentPrefix);
    return column;
}

QStringList VLAssignment::readableTypesForPasteboard()
{
    return { VLAssignmentPBoardType };
}

QStringList VLAssignment::writableTypesForPasteboard() const
{
    return { VLAssignmentPBoardType };
}

// ---- Editability ----

bool VLAssignment::isFieldEditable(const QString &identifier) const
{
    if (isCustomColumn(identifier))
        return true;
    const QString column = normalizedColumn(identifier);
    if (isOneOf(column,
            { &VLAssignmentName, &VLAssignmentNameForDisclosure, &VLAssignmentResourceName,
                &VLAssignmentEditedResourceName, &VLAssignmentImage, &VLEntryImageColumn, &VLAssignmentNotes,
                &VLEntryNotesColumn, &VLAssignmentTags }))
        return true;
    const bool budget = m_resource && m_resource->budget();
    const bool onProjectTask = m_task && m_project && m_task == m_project->projectTask();
    if (isOneOf(column,
            { &VLAssignmentActualFinish, &VLAssignmentActualStart, &VLAssignmentFinish, &VLAssignmentStart,
                &VLAssignmentEditedStart, &VLAssignmentEditedFinish })) {
        if (m_task && m_task->summary() && !onProjectTask)
            return false;
        return !onProjectTask || !budget;
    }
    const VLResourceKind type = resourceType();
    if (isOneOf(column,
            { &VLAssignmentUnits, &VLAssignmentUnitAccrual, &VLAssignmentActualOvertimeWork, &VLAssignmentActualWork,
                &VLAssignmentOvertimeWork, &VLAssignmentPercentWorkComplete, &VLAssignmentRemainingWork,
                &VLAssignmentRemainingOvertimeWork, &VLAssignmentWork, &VLAssignmentRegularWork,
                &VLAssignmentCostRateTable, &VLAssignmentWorkContour, &VLAssignmentEditedWork,
                &VLAssignmentEditedOvertimeWork, &VLAssignmentEditedUnits })) {
        if (onProjectTask && budget)
            return false;
        return type != VLResourceKind::Cost;
    }
    if (type == VLResourceKind::Cost) {
        if (isOneOf(column, { &VLAssignmentCost, &VLAssignmentActualCost, &VLAssignmentEditedCost }))
            return !budget;
        return column == VLAssignmentCostBudget && budget && onProjectTask;
    }
    return column == VLAssignmentWorkBudget && budget && onProjectTask;
}

// ---- Validation ----

namespace
{

// Work and work-like columns: a number of at least 0.
bool checkWork(const QVariant &value, QString *errorDescription, bool allowNone)
{
    if (VLEntry::hasNoValue(value) || (isText(value) && value.toString().trimmed().isEmpty()))
        return allowNone ? true : refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotEmpty")));
    double number = 0.0;
    if (!scanLeadingNumber(value, &number))
        return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotNumber")));
    if (number < 0.0)
        return refuse(errorDescription, VLErrorText(QStringLiteral("ValueGreaterOrEqualThanZero")));
    return true;
}

} // namespace

bool VLAssignment::isValidValue(
    const QVariant &value, const QString &column, QString *errorDescription, const VLPlanServices *project)
{
    if (errorDescription)
        *errorDescription = QString("");
    // Every date a field takes is one that the files the plan is saved to
    // read back.
    if (isDate(value) && !VLIsAcceptableDate(dateOf(value), errorDescription))
        return false;
    if (column == VLAssignmentStart || column == VLAssignmentFinish) {
        if (dateOf(value) == nullDate)
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotEmpty")));
        return true;
    }
    if (column == VLAssignmentResourceName) {
        if (hasNoValue(value) || isNullOrEmpty(value.toString()))
            return refuse(errorDescription, VLErrorText(QStringLiteral("VLAssignmentEmptyResourceErrorMsg")));
        if (!project || !project->resourceList().resourceWithName(value.toString()))
            return refuse(errorDescription,
                VLErrorText(QStringLiteral("VLAssignmentResourceNotFoundErrorMsg")).arg(value.toString()));
        return true;
    }
    if (column == VLAssignmentPercentWorkComplete) {
        if (hasNoValue(value))
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotEmpty")));
        const qint64 percent = value.toLongLong();
        if (percent < 0)
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueGreaterOrEqualThanZero")));
        if (percent > 100)
            return refuse(
                errorDescription, VLErrorText(QStringLiteral("ValueSmallerThanOrEqualValue")).arg(QStringLiteral("100")));
        return true;
    }
    if (isOneOf(column,
            { &VLAssignmentWork, &VLAssignmentActualWork, &VLAssignmentRemainingWork, &VLAssignmentOvertimeWork,
                &VLAssignmentActualOvertimeWork, &VLAssignmentRemainingOvertimeWork }))
        return checkWork(value, errorDescription, false);
    if (column == VLAssignmentWorkBudget)
        return checkWork(value, errorDescription, true);
    if (column == VLAssignmentCostBudget) {
        if (hasNoValue(value))
            return true;
        double number = 0.0;
        if (!scanNumber(value, &number) || number <= 0.0)
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueGreaterThanZero")));
        return true;
    }
    if (column == VLAssignmentUnits) {
        if (hasNoValue(value) || (isText(value) && value.toString().trimmed().isEmpty()))
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotEmpty")));
        double number = 0.0;
        if (!scanLeadingNumber(value, &number))
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotNumber")));
        if (number <= 0.0)
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueGreaterThanZero")));
        return true;
    }
    if (column == VLAssignmentCost || column == VLAssignmentActualCost) {
        double number = 0.0;
        if (hasNoValue(value) || isText(value) || !scanNumber(value, &number))
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotEmpty")));
        return true;
    }
    if (isOneOf(column,
            { &VLAssignmentEditedUnits, &VLAssignmentEditedWork, &VLAssignmentEditedOvertimeWork,
                &VLAssignmentEditedCost }))
        return checkWork(value, errorDescription, true);
    return true;
}

bool VLAssignment::isValidValue(const QVariant &value, const QString &identifier, QString *errorDescription) const
{
    if (errorDescription)
        *errorDescription = QString("");
    if (!isFieldEditable(identifier))
        return false;
    if (identifier == VLResourceName)
        return m_task ? m_task->isValidValue(value, taskNameColumn, errorDescription) : true;
    if (identifier == taskNameForDisclosureColumn)
        return m_resource ? m_resource->isValidValue(value, VLResourceName, errorDescription) : true;
    const QString column = normalizedColumn(identifier);
    if (isDate(value) && !VLIsAcceptableDate(dateOf(value), errorDescription))
        return false;
    const VLDateTime taskStart = m_task ? m_task->start() : nullDate;
    const auto beforeTaskStart = [&](VLDateTime date) {
        if (date == nullDate || taskStart == nullDate || date >= taskStart)
            return false;
        QString dateText = dateFromVLDateTime(taskStart).toString(Qt::ISODate);
        if (m_project && m_project->formatters().sharedLongDateFormatter())
            dateText = m_project->formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(taskStart));
        refuse(errorDescription, VLErrorText(QStringLiteral("ValueGreaterThanOrEqualValue")).arg(dateText));
        return true;
    };
    if (column == VLAssignmentStart || column == VLAssignmentFinish) {
        const VLDateTime date = dateOf(value);
        if (date == nullDate)
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotEmpty")));
        return !beforeTaskStart(date);
    }
    if (isOneOf(column,
            { &VLAssignmentActualStart, &VLAssignmentEditedStart, &VLAssignmentActualFinish,
                &VLAssignmentEditedFinish }))
        return !beforeTaskStart(dateOf(value));
    if (column == VLAssignmentResourceName) {
        if (!isValidValue(value, column, errorDescription, m_project))
            return false;
        const VLResource *resource = m_project->resourceList().resourceWithName(value.toString());
        const bool onProjectTask = m_task && m_task == m_project->projectTask();
        if (resource->budget() && !onProjectTask)
            return refuse(errorDescription,
                VLErrorText(QStringLiteral("VLAssignmentBudgetResourceErrorMsg")).arg(value.toString()));
        if (!resource->budget() && onProjectTask)
            return refuse(errorDescription,
                VLErrorText(QStringLiteral("VLAssignmentProjectSummaryErrorMsg")).arg(value.toString()));
        return true;
    }
    if (column == VLAssignmentEditedResourceName) {
        if (hasNoValue(value))
            return refuse(errorDescription, VLErrorText(QStringLiteral("ValueNotEmpty")));
        const QString name = value.toString();
        if (m_resource && name == m_resource->name())
            return true;
        if (m_project && !m_project->resourceList().isValidResourceName(name))
            return refuse(errorDescription, VLErrorText(QStringLiteral("ResourceNameAlreadyExists")));
        return true;
    }
    return isValidValue(value, column, errorDescription, m_project);
}

// ---- Reading ----

QVariant VLAssignment::valueForColumn(const QString &identifier) const
{
    if (isCustomColumn(identifier))
        return customColumnValueForKey(identifier);
    const QString column = normalizedColumn(identifier);
    if (m_resource && m_resource->budget() && !budgetRowColumns().contains(column)
        && !earnedValueColumns().contains(column))
        return QVariant();
    return columnValue(column);
}

QVariant VLAssignment::columnValue(const QString &column) const
{
    const VLResourceKind type = resourceType();
    const QString label = m_resource ? m_resource->materialLabel() : QString();
    const auto workText = [&](double work) { return QVariant(workStringValue(work, m_project, type, label)); };
    const bool onProjectTask = m_task && m_project && m_task == m_project->projectTask();
    const VLBaseline *baseline = currentBaseline();

    if (column == VLAssignmentId)
        return qint64(0);
    if (column == VLAssignmentUid)
        return qint64(m_UID);
    if (column == VLAssignmentInfo)
        return QVariantList();
    if (column == VLAssignmentName)
        return QStringLiteral("VLN%1%2").arg(1001).arg(m_task ? m_task->name() : QString());
    if (column == VLAssignmentNameForDisclosure)
        return QStringLiteral("VLN%1%2")
            .arg(1000 + (m_task ? m_task->outlineLevel() : 0))
            .arg(m_resource ? m_resource->name() : QString());
    if (column == VLAssignmentGuid)
        return m_guid.value();
    if (column == VLAssignmentProjectGuid)
        return m_project ? m_project->guid() : QString();
    if (column == VLAssignmentTaskGuid)
        return m_task ? m_task->guid() : QString();
    if (column == VLAssignmentResourceGuid)
        return m_resource ? m_resource->guid() : QString();
    if (column == VLAssignmentCost)
        return m_cost;
    if (column == VLAssignmentActualCost)
        return m_actualCost;
    if (column == VLAssignmentRemainingCost)
        return m_remainingCost;
    if (column == VLAssignmentOvertimeCost)
        return m_overtimeCost;
    if (column == VLAssignmentActualOvertimeCost)
        return m_actualOvertimeCost;
    if (column == VLAssignmentRemainingOvertimeCost)
        return m_remainingOvertimeCost;
    if (column == VLAssignmentBaseCost)
        return baseline ? baseline->cost() : 0.0;
    if (column == VLAssignmentCostVariance)
        return costVariance();
    if (column == VLAssignmentCostPerUse)
        return m_resource ? m_resource->costPerUse() : 0.0;
    if (column == VLAssignmentBaseCostBudget)
        return baseline ? baseline->costBudget() : 0.0;
    if (column == VLAssignmentStart)
        return dateColumnValue(m_start);
    if (column == VLAssignmentFinish)
        return dateColumnValue(m_finish);
    if (column == VLAssignmentActualStart)
        return dateColumnValue(m_actualStart);
    if (column == VLAssignmentActualFinish)
        return dateColumnValue(m_actualFinish);
    if (column == VLAssignmentBaseStart)
        return baseline ? dateColumnValue(baseline->start()) : QVariant();
    if (column == VLAssignmentBaseFinish)
        return baseline ? dateColumnValue(baseline->finish()) : QVariant();
    if (column == VLAssignmentResume)
        return m_actualWork > 0.0 ? dateColumnValue(m_resume) : QVariant();
    if (column == VLAssignmentStop || column == VLAssignmentCompleteTrought)
        return m_actualWork > 0.0 ? dateColumnValue(m_completeThrough) : QVariant();
    if (column == VLAssignmentWork)
        return workText(m_work);
    if (column == VLAssignmentActualWork)
        return workText(m_actualWork);
    if (column == VLAssignmentRemainingWork)
        return workText(remainingWork());
    if (column == VLAssignmentBaseWork)
        return workText(baseline ? baseline->baseWork() : 0.0);
    if (column == VLAssignmentWorkVariance)
        return workText(workVariance());
    if (column == VLAssignmentBaseWorkBudget)
        return workText(baseline ? baseline->workBudget() : 0.0);
    if (isOneOf(column,
            { &VLAssignmentOvertimeWork, &VLAssignmentActualOvertimeWork, &VLAssignmentRegularWork,
                &VLAssignmentRemainingOvertimeWork })) {
        if (type != VLResourceKind::Work)
            return QVariant();
        if (column == VLAssignmentOvertimeWork)
            return workText(m_overtimeWork);
        if (column == VLAssignmentActualOvertimeWork)
            return workText(m_actualOvertimeWork);
        if (column == VLAssignmentRegularWork)
            return workText(regularWork());
        return workText(remainingOvertimeWork());
    }
    if (column == VLAssignmentWorkBudget)
        return onProjectTask && type != VLResourceKind::Cost ? workText(m_workBudget) : QVariant();
    if (column == VLAssignmentCostBudget)
        return onProjectTask && type == VLResourceKind::Cost ? QVariant(m_costBudget) : QVariant();
    if (column == VLAssignmentCostRateTable)
        return qint64(m_costRateTable);
    if (column == VLAssignmentStartVariance)
        return VLTask::durationStringValue(startVariance(), VLDurationFormat::Days, m_project);
    if (column == VLAssignmentFinishVariance)
        return VLTask::durationStringValue(finishVariance(), VLDurationFormat::Days, m_project);
    if (column == VLAssignmentOverAllocated)
        return m_overAllocated;
    if (column == VLAssignmentPeakUnits)
        return unitStringValue(m_calcUnits, m_unitAccrual, type, label, m_project);
    if (column == VLAssignmentPercentWorkComplete)
        return double(m_percentWorkComplete) / 100.0;
    if (column == VLAssignmentUnits)
        return unitString();
    if (column == VLAssignmentWorkContour)
        return qint64(m_workContour);
    if (column == VLAssignmentNotes || column == VLEntryNotesColumn)
        return notes();
    if (column == VLAssignmentImage || column == VLEntryImageColumn)
        return image().isNull() ? QVariant() : QVariant(image());
    if (column == VLAssignmentTags)
        return tags();
    if (column == VLAssignmentTypeKey)
        return qint64(type);
    if (earnedValueColumns().contains(column)) {
        static const QHash<QString, double (VLAssignment::*)() const> figures {
            { VLAssignmentACWP, &VLAssignment::acwp }, { VLAssignmentBCWP, &VLAssignment::bcwp },
            { VLAssignmentBCWS, &VLAssignment::bcws }, { VLAssignmentCPI, &VLAssignment::cpi },
            { VLAssignmentCV, &VLAssignment::cv }, { VLAssignmentCVPercent, &VLAssignment::cvPercent },
            { VLAssignmentEAC, &VLAssignment::eac }, { VLAssignmentSPI, &VLAssignment::spi },
            { VLAssignmentSV, &VLAssignment::sv }, { VLAssignmentSVPercent, &VLAssignment::svPercent },
            { VLAssignmentTCPI, &VLAssignment::tcpi }, { VLAssignmentVAC, &VLAssignment::vac }
        };
        return (this->*figures.value(column))();
    }
    const VLAssignmentEditValues &edit = editValues();
    if (column == VLAssignmentDefaultResourceName)
        return VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("EnterOrSelectResource"));
    if (column == VLAssignmentDefaultStart || column == VLAssignmentDefaultFinish) {
        const VLDateTime date = column == VLAssignmentDefaultStart ? edit.defaultStart : edit.defaultFinish;
        if (date == nullDate || !m_project || !m_project->formatters().sharedLongDateFormatter())
            return QVariant();
        return m_project->formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(date));
    }
    if (column == VLAssignmentDefaultWork)
        return workStringValue(edit.defaultWork, m_project, edit.defaultResourceType, label);
    if (column == VLAssignmentDefaultOvertimeWork)
        return type == VLResourceKind::Work
            ? QVariant(workStringValue(edit.defaultOvertimeWork, m_project, edit.defaultResourceType, label))
            : QVariant();
    if (column == VLAssignmentDefaultUnits)
        return unitStringValue(edit.defaultUnits, edit.defaultUnitAccrual, edit.defaultResourceType, label, m_project);
    if (column == VLAssignmentDefaultCost) {
        if (m_project && m_project->formatters().sharedCurrencyFormatter())
            return m_project->formatters().sharedCurrencyFormatter()->format(edit.defaultCost);
        return QLocale().toString(edit.defaultCost, 'f', 2);
    }
    if (column == VLAssignmentEditedResourceName)
        return m_resource ? QVariant(m_resource->name()) : QVariant();
    if (column == VLAssignmentEditedStart)
        return edit.editedStart.isValid() ? QVariant(edit.editedStart) : QVariant();
    if (column == VLAssignmentEditedFinish)
        return edit.editedFinish.isValid() ? QVariant(edit.editedFinish) : QVariant();
    if (column == VLAssignmentEditedCost)
        return edit.editedCost;
    if (isOneOf(column,
            { &VLAssignmentEditedWork, &VLAssignmentEditedOvertimeWork, &VLAssignmentEditedRemainingWork,
                &VLAssignmentEditedUnits })) {
        if (type == VLResourceKind::Cost)
            return QVariant();
        const QString &text = column == VLAssignmentEditedWork ? edit.editedWork
            : column == VLAssignmentEditedOvertimeWork         ? edit.editedOvertimeWork
            : column == VLAssignmentEditedRemainingWork        ? edit.editedRemainingWork
                                                               : edit.editedUnits;
        return text.isNull() ? QVariant() : QVariant(text);
    }
    return QVariant();
}

// ---- Undo records and snapshots ----

QVariant VLAssignment::valueForUndoDictionaryAndColumn(const QString &column) const
{
    const QVariant value = valueForColumn(column);
    return hasNoValue(value) ? QVariant::fromValue(nullptr) : value;
}

QVariantMap VLAssignment::undoValuesForColumn(const QString &identifier) const
{
    const QString column = normalizedColumn(identifier);
    if (snapshotColumns().contains(column))
        return undoDictionaryWithTaskAndAssignments();
    if (column == VLAssignmentResourceName)
        return undoDictionaryWithTaskAssignmentsAndResource();
    return { { column, valueForUndoDictionaryAndColumn(column) } };
}

QVariantMap VLAssignment::undoDictionary() const
{
    const VLAssignmentPtr snapshot = this->snapshot(false);
    return { { undoObjectKey, QVariant::fromValue(snapshot) },
        { timephasedDataKey, QVariant::fromValue(snapshot->timephasedDataPtr()) } };
}

void VLAssignment::setUndoDictionary(const QVariantMap &dictionary)
{
    const VLAssignmentPtr snapshot = dictionary.value(undoObjectKey).value<VLAssignmentPtr>();
    if (!snapshot)
        return;
    takeValues(*snapshot, false);
    // The snapshot holds the distribution as it was; the live one takes it over.
    if (const auto data = dictionary.value(timephasedDataKey).value<std::shared_ptr<VLTimephasedData>>()) {
        m_timephasedData = data->copyWithoutUsageDays();
        m_timephasedData->setParent(this);
    }
}

QVariantMap VLAssignment::undoDictionaryWithTaskAndAssignments() const
{
    QVariantMap assignments;
    if (m_task) {
        for (const auto &assignment : m_task->assignments())
            assignments.insert(assignment->guid(), assignment->undoDictionary());
    }
    // A loose assignment (not yet listed by its task) keeps its own values too.
    if (!assignments.contains(m_guid.value()))
        assignments.insert(m_guid.value(), undoDictionary());
    QVariantMap dictionary { { snapshotAssignmentsKey, assignments } };
    if (m_task)
        dictionary.insert(snapshotTaskKey, QVariant::fromValue(m_task->copy()));
    else
        dictionary.insert(snapshotTaskKey, QVariant::fromValue(nullptr));
    return dictionary;
}

void VLAssignment::setUndoDictionaryWithTaskAndAssignments(const QVariantMap &dictionary)
{
    const QVariantMap assignments = dictionary.value(snapshotAssignmentsKey).toMap();
    for (auto it = assignments.cbegin(); it != assignments.cend(); ++it) {
        VLAssignment *assignment = m_project ? m_project->assignmentCollection().assignmentWithGuid(it.key()) : nullptr;
        if (!assignment && it.key() == m_guid.value())
            assignment = this;
        if (assignment)
            assignment->setUndoDictionary(it.value().toMap());
    }
    const VLTaskPtr task = dictionary.value(snapshotTaskKey).value<VLTaskPtr>();
    if (m_task && task)
        m_task->updateValues(*task);
}

QVariantMap VLAssignment::undoDictionaryWithTaskAssignmentsAndResource() const
{
    QVariantMap dictionary = undoDictionaryWithTaskAndAssignments();
    dictionary.insert(
        snapshotResourceKey, m_resource ? QVariant::fromValue(m_resource->copy()) : QVariant::fromValue(nullptr));
    return dictionary;
}

void VLAssignment::setUndoDictionaryWithTaskAssignmentsAndResource(const QVariantMap &dictionary)
{
    const auto saved = dictionary.value(snapshotResourceKey).value<std::shared_ptr<VLResource>>();
    VLResource *resource = saved && m_project ? m_project->resourceList().resourceWithGuid(saved->guid()) : nullptr;
    if (resource && resource != m_resource) {
        VLAssignmentPtr self = shared_from_this();
        if (m_resource)
            m_resource->removeAssignment(this);
        resource->addAssignment(self);
        m_resource = resource;
    }
    if (resource)
        resource->updateValues(*saved);
    setUndoDictionaryWithTaskAndAssignments(dictionary);
}

// ---- Column commits ----

namespace
{

enum class Outcome { NoChange, Changed, ChangedWithRecalc, HandedOver, Forwarded };

QString columnCaption(const VLPlanServices *, const QString &column)
{
    return VLLocalizedString(columnNamesTable, column);
}

void registerColumnUndo(VLAssignment &assignment, const QVariantMap &record, const QString &caption)
{
    VLPlanServices *project = assignment.project();
    VLUndoManager *manager = project ? project->documentUndoManager() : nullptr;
    if (!manager)
        return;
    const VLAssignmentPtr holder = assignment.shared_from_this();
    manager->registerUndo(&assignment, [holder, record]() { holder->setValueForUndo(record); });
    manager->setActionName(
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionAssignmentValueChange"))
            .arg(caption));
}

void postAssignmentDidChange(VLAssignment &assignment)
{
    if (VLPlanServices *project = assignment.project())
        VLNotificationCenter::defaultCenter().postNotification(VLAssignmentDidChangeNotification,
            project->notificationObject(),
            { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(&assignment)) } });
}

} // namespace

bool VLAssignment::setValue(
    const QVariant &input, const QString &identifier, VLChangeOptions options, CompletionHandler completionHandler)
{
    const auto complete = [&completionHandler](bool written) {
        if (completionHandler)
            completionHandler(written);
    };
    const auto finishChange = [&](const QString &column, const QVariantMap &undoValues, bool recalc) {
        if (options.testFlag(VLChange::RegisterUndo)) {
            QVariantMap record { { valueIdentifierKey, column } };
            if (!undoValues.isEmpty())
                record.insert(valueKey, undoValues);
            registerColumnUndo(*this, record, columnCaption(m_project, column));
        }
        if (m_project)
            m_project->assignmentDidChange(this, recalc);
        complete(true);
        if (options.testFlag(VLChange::Notify))
            postAssignmentDidChange(*this);
        return true;
    };

    if (isCustomColumn(identifier)) {
        const QVariant stored = customColumnValueForKey(identifier);
        if (stored == input && hasNoValue(stored) == hasNoValue(input)) {
            complete(false);
            return false;
        }
        const QVariantMap undoValues = options.testFlag(VLChange::RegisterUndo)
            ? QVariantMap { { identifier, valueForUndoDictionaryAndColumn(identifier) } }
            : QVariantMap();
        if (hasNoValue(input))
            m_customColumnValues.remove(identifier);
        else
            setCustomColumnValue(input, identifier);
        return finishChange(identifier, undoValues, false);
    }

    const QString column = normalizedColumn(identifier);
    const QVariant value = hasNoValue(input) ? QVariant() : input;
    if (!m_isUndo && !isSnapshot(value) && !isValidValue(value, identifier, nullptr)) {
        VLUserInteraction::current()->beep();
        complete(false);
        return false;
    }
    const QVariantMap undoValues
        = options.testFlag(VLChange::RegisterUndo) ? undoValuesForColumn(column) : QVariantMap();

    // A replayed snapshot of the scheduling columns puts everything back.
    if (isSnapshot(value) && (snapshotColumns().contains(column) || column == VLAssignmentResourceName)) {
        if (column == VLAssignmentResourceName)
            setUndoDictionaryWithTaskAssignmentsAndResource(value.toMap());
        else
            setUndoDictionaryWithTaskAndAssignments(value.toMap());
        return finishChange(column, undoValues, true);
    }

    // Forwarded commits are made by the task or resource, which answer the
    // handler themselves; one that does not (an entry without column access)
    // is answered here by whether its name now is the text.
    const auto forward = [&](VLEntry *entry, const QString &entryColumn, const std::function<bool()> &written) {
        auto called = std::make_shared<bool>(false);
        const bool result = entry->setValue(
            value, entryColumn, VLChange::RegisterUndo | VLChange::Notify, [called, completionHandler](bool ok) {
                if (*called)
                    return;
                *called = true;
                if (completionHandler)
                    completionHandler(ok);
            });
        if (!*called) {
            *called = true;
            const bool ok = written();
            complete(ok);
            return ok;
        }
        return result;
    };

    const VLResourceKind type = resourceType();
    const auto minutesOf = [&](const QVariant &v) {
        return isText(v) ? workFromStringValue(v.toString(), m_project, type) : v.toDouble();
    };
    const bool onProjectTask = m_task && m_project && m_task == m_project->projectTask();
    Outcome outcome = Outcome::NoChange;

    if (column == VLAssignmentName) {
        if (m_task && m_task->name() != value.toString()) {
            const QString name = value.toString();
            return forward(m_task, taskNameColumn, [this, name]() { return m_task->name() == name; });
        }
    } else if (column == VLAssignmentNameForDisclosure) {
        if (m_resource && m_resource->name() != value.toString()) {
            const QString name = value.toString();
            return forward(m_resource, VLResourceName, [this, name]() { return m_resource->name() == name; });
        }
    } else if (column == VLAssignmentResourceName) {
        VLResource *resource = m_project ? m_project->resourceList().resourceWithName(value.toString()) : nullptr;
        const bool sameName = m_resource && m_resource->name().compare(value.toString(), Qt::CaseInsensitive) == 0;
        if (!sameName && resource && resource->budget() == onProjectTask) {
            VLAssignmentPtr self = shared_from_this();
            if (m_resource)
                m_resource->removeAssignment(this);
            resource->addAssignment(self);
            m_resource = resource;
            resourceDidChange(true);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentStart) {
        const VLDateTime date = dateOf(value);
        if (m_actualWork > 0.0) {
            if (date != m_actualStart) {
                setActualStart(date);
                actualStartDidChange(true);
                outcome = Outcome::ChangedWithRecalc;
            }
        } else if (date != m_start && !(m_task && date < m_task->start())) {
            setStartWithCheck(date, undoValues, options.testFlag(VLChange::Notify), completionHandler);
            return true;
        }
    } else if (column == VLAssignmentFinish) {
        const VLDateTime date = dateOf(value);
        if (m_actualWork > 0.0 && m_actualWork == m_work) {
            if (date != m_actualFinish) {
                setActualFinish(date);
                actualFinishDidChange(true);
                outcome = Outcome::ChangedWithRecalc;
            }
        } else if (date != m_finish && date >= m_start) {
            setFinishWithCheck(date, undoValues, options.testFlag(VLChange::Notify), completionHandler);
            return true;
        }
    } else if (column == VLAssignmentActualStart || column == VLAssignmentActualFinish) {
        const VLDateTime date = dateOf(value);
        const bool isStart = column == VLAssignmentActualStart;
        if (date != (isStart ? m_actualStart : m_actualFinish)) {
            if (isStart) {
                setActualStart(date);
                actualStartDidChange(true);
            } else {
                setActualFinish(date);
                actualFinishDidChange(true);
            }
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentWork) {
        const double minutes = minutesOf(value);
        if (minutes != m_work) {
            setWorkWithCheck(minutes, undoValues, options.testFlag(VLChange::Notify), completionHandler);
            return true;
        }
    } else if (column == VLAssignmentActualWork) {
        const double minutes = minutesOf(value);
        if (minutes != m_actualWork) {
            setActualWork(minutes);
            actualWorkDidChange(true);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentRegularWork) {
        const double minutes = minutesOf(value);
        if (minutes != regularWork()) {
            setWork(m_overtimeWork + minutes);
            workDidChange(true);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentRemainingWork) {
        const double remaining = minutesOf(value);
        if (remaining != remainingWork()) {
            if (m_actualWork + remaining > m_work) {
                setWork(m_actualWork + remaining);
                workDidChange(true);
            } else {
                setActualWork(m_work - remaining);
                actualWorkDidChange(true);
            }
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentPercentWorkComplete) {
        // A fraction beyond 0 to 1 is no percentage of work done.
        const double fraction = value.toDouble();
        const qint64 percent = fraction >= 0.0 && fraction <= 1.0 ? qint64(std::round(fraction * 100.0)) : -1;
        if (percent >= 0 && percent != m_percentWorkComplete) {
            setPercentWorkComplete(percent);
            percentWorkCompleteDidChange(true);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentOvertimeWork || column == VLAssignmentActualOvertimeWork) {
        const double minutes = minutesOf(value);
        const bool isActual = column == VLAssignmentActualOvertimeWork;
        if (type == VLResourceKind::Work && minutes != (isActual ? m_actualOvertimeWork : m_overtimeWork)) {
            if (isActual) {
                setActualOvertimeWork(minutes);
                actualOvertimeWorkDidChange(true);
            } else {
                setOvertimeWork(minutes);
                overtimeWorkDidChange(true);
            }
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentRemainingOvertimeWork) {
        const double remaining = minutesOf(value);
        if (type == VLResourceKind::Work && remaining != remainingOvertimeWork()) {
            if (m_actualOvertimeWork + remaining > m_overtimeWork) {
                setOvertimeWork(m_actualOvertimeWork + remaining);
                overtimeWorkDidChange(true);
            } else {
                setActualOvertimeWork(m_overtimeWork - remaining);
                actualOvertimeWorkDidChange(true);
            }
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentUnits) {
        VLUnitFormat accrual = m_unitAccrual;
        double units = 0.0;
        if (isText(value))
            units = unitFromStringValue(
                value.toString(), &accrual, type, m_resource ? m_resource->materialLabel() : QString());
        else
            units = value.toDouble();
        if (units != m_units || accrual != m_unitAccrual) {
            setUnits(units);
            setUnitAccrual(accrual);
            unitsDidChange(true);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentNotes || column == VLEntryNotesColumn) {
        QString text = value.toString();
        if (text != notes()) {
            if (text == QLatin1String("Empty"))
                text = QString("");
            setNotes(text);
            outcome = Outcome::Changed;
        }
    } else if (column == VLAssignmentImage || column == VLEntryImageColumn) {
        const QImage image = value.value<QImage>();
        if (image != this->image()) {
            setImage(image);
            outcome = Outcome::Changed;
        }
    } else if (column == VLAssignmentTags) {
        setTags(value.toList());
        outcome = Outcome::Changed;
    } else if (column == VLAssignmentCost || column == VLAssignmentActualCost) {
        const double amount = value.toDouble();
        const bool isActual = column == VLAssignmentActualCost;
        if (type == VLResourceKind::Cost && amount != (isActual ? m_actualCost : m_cost)) {
            if (isActual) {
                setActualCost(amount);
                actualCostDidChange(true);
            } else {
                setCost(amount);
                costDidChange(true);
            }
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentCostRateTable) {
        const qint64 table = value.toLongLong();
        if (type != VLResourceKind::Cost && table >= 0 && quint64(table) != m_costRateTable) {
            setCostRateTable(quint64(table));
            costRateTableDidChange(true);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentWorkContour) {
        const auto contour = static_cast<VLWorkContour>(value.toLongLong());
        if (type != VLResourceKind::Cost && contour != m_workContour) {
            setWorkContour(contour);
            workContourDidChange(true);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentWorkBudget) {
        const double minutes = minutesOf(value);
        if (onProjectTask && type != VLResourceKind::Cost && minutes != m_workBudget) {
            setWorkBudget(minutes);
            m_task->assignmentsDidChange(false);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentCostBudget) {
        const double amount = value.toDouble();
        if (onProjectTask && type == VLResourceKind::Cost && amount != m_costBudget) {
            setCostBudget(amount);
            m_task->assignmentsDidChange(false);
            outcome = Outcome::ChangedWithRecalc;
        }
    } else if (column == VLAssignmentEditedResourceName) {
        const QString name = value.toString();
        if (!m_resource || name != m_resource->name()) {
            if (m_resource)
                m_resource->setValue(name, VLResourceName, VLChange::Notify, nullptr);
            else if (VLResource *resource = m_project ? m_project->resourceList().resourceWithName(name) : nullptr)
                m_resource = resource;
            outcome = Outcome::Changed;
        }
    } else if (column == VLAssignmentEditedStart || column == VLAssignmentEditedFinish) {
        const QDateTime date = value.toDateTime();
        if (column == VLAssignmentEditedStart)
            setEditedStart(date);
        else
            setEditedFinish(date);
        outcome = Outcome::Changed;
    } else if (column == VLAssignmentEditedCost) {
        setEditedCost(value);
        outcome = Outcome::Changed;
    } else if (isOneOf(column,
                   { &VLAssignmentEditedWork, &VLAssignmentEditedOvertimeWork, &VLAssignmentEditedRemainingWork })) {
        QString text;
        if (!hasNoValue(value) && !value.toString().trimmed().isEmpty()) {
            const QString label = m_resource ? m_resource->materialLabel() : QString();
            const VLResourceKind resourceType = editValues().defaultResourceType;
            text = workStringValue(
                workFromStringValue(value.toString(), m_project, resourceType), m_project, resourceType, label);
        }
        if (column == VLAssignmentEditedWork)
            setEditedWork(text);
        else if (column == VLAssignmentEditedOvertimeWork)
            setEditedOvertimeWork(text);
        else
            setEditedRemainingWork(text);
        outcome = Outcome::Changed;
    } else if (column == VLAssignmentEditedUnits) {
        QString text;
        if (!hasNoValue(value) && !value.toString().trimmed().isEmpty()) {
            const QString label = m_resource ? m_resource->materialLabel() : QString();
            VLUnitFormat accrual = m_unitAccrual;
            const double units = unitFromStringValue(value.toString(), &accrual, type, label);
            text = unitStringValue(units, accrual, type, label, m_project);
        }
        setEditedUnits(text);
        outcome = Outcome::Changed;
    }

    if (outcome == Outcome::NoChange) {
        complete(false);
        return false;
    }
    if (m_editingDelegate && column.startsWith(QStringLiteral("VLAssignmentEdited")))
        m_editingDelegate->assignmentDidChangeValue(this, column);
    return finishChange(column, undoValues, outcome == Outcome::ChangedWithRecalc);
}

void VLAssignment::setValue(const QVariant &input, const VLEntryStylePtr &style, quint64 rowHeight,
    const QString &identifier, const QString &table, const QString &viewName, VLChangeOptions options)
{
    const QVariant value = hasNoValue(input) ? QVariant() : input;
    const quint64 oldHeight = rowHeightForTable(table, viewName);
    const VLEntryStylePtr stored = cellStyleForColumn(identifier, table, viewName);
    const VLEntryStylePtr oldStyle = stored ? stored->copyStyle() : nullptr;
    if (style && style != stored)
        setCellStyle(style, identifier, table, viewName, VLChange::None);
    else if (!style && stored)
        setCellStyle(nullptr, identifier, table, viewName, VLChange::None);
    const QString column = normalizedColumn(identifier);
    const QVariantMap undoValues = undoValuesForColumn(column);
    setValue(value, column, VLChange::None, [=, this](bool written) {
        if (!written)
            return;
        setRowHeight(rowHeight, table, viewName, VLChange::None);
        if (options.testFlag(VLChange::RegisterUndo)) {
            QString caption = column == VLAssignmentName  ? VLLocalizedString(columnNamesTable, taskNameColumn)
                : column == VLAssignmentNameForDisclosure ? VLLocalizedString(columnNamesTable, VLResourceName)
                                                          : VLLocalizedString(columnNamesTable, identifier);
            QVariantMap record { { valueIdentifierKey, column }, { columnNameKey, column },
                { cellStyleKey, oldStyle ? QVariant::fromValue(oldStyle) : QVariant::fromValue(nullptr) },
                { tableNameKey, table }, { viewNameKey, viewName }, { rowHeightKey, qulonglong(oldHeight) } };
            if (!undoValues.isEmpty())
                record.insert(valueKey, undoValues);
            registerColumnUndo(*this, record, caption);
        }
        if (options.testFlag(VLChange::Notify))
            postAssignmentDidChange(*this);
    });
}

void VLAssignment::setValueForUndo(const QVariantMap &record)
{
    const QString column = record.value(valueIdentifierKey).toString();
    QVariant value = record.value(valueKey);
    if (value.metaType().id() == QMetaType::QVariantMap && value.toMap().size() == 1)
        value = value.toMap().value(column);
    m_isUndo = true;
    if (record.contains(cellStyleKey)) {
        const VLEntryStylePtr style = record.value(cellStyleKey).value<VLEntryStylePtr>();
        setValue(value, style, record.value(rowHeightKey).toULongLong(), record.value(columnNameKey).toString(),
            record.value(tableNameKey).toString(), record.value(viewNameKey).toString(), VLChange::RegisterUndo);
    } else {
        setValue(value, column, VLChange::RegisterUndo, nullptr);
    }
    m_isUndo = false;
    postAssignmentDidChange(*this);
}
