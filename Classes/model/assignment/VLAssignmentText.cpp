// The assignment's text forms and comparisons: the text of one column for
// copied usage rows, equality by task and resource, and the order by start.

#include "VLAssignment.h"

#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtCore/QHash>

#include <cmath>

// ---- Column text ----

namespace
{

// How a copied usage row shows a column's value.
enum class ColumnText { Plain, Integer, Currency, Decimal, Percent, Progress, Date, YesNo };

const QHash<QString, ColumnText> &columnTexts()
{
    static const QHash<QString, ColumnText> texts = [] {
        QHash<QString, ColumnText> kinds;
        const auto add = [&kinds](ColumnText kind, std::initializer_list<const QString *> columns) {
            for (const QString *column : columns)
                kinds.insert(*column, kind);
        };
        add(ColumnText::Plain,
            { &VLAssignmentGuid, &VLAssignmentProjectGuid, &VLAssignmentTaskGuid, &VLAssignmentResourceGuid,
                &VLAssignmentWork, &VLAssignmentActualWork, &VLAssignmentRemainingWork, &VLAssignmentBaseWork,
                &VLAssignmentWorkVariance, &VLAssignmentBaseWorkBudget, &VLAssignmentOvertimeWork,
                &VLAssignmentActualOvertimeWork, &VLAssignmentRegularWork, &VLAssignmentRemainingOvertimeWork,
                &VLAssignmentWorkBudget, &VLAssignmentStartVariance, &VLAssignmentFinishVariance,
                &VLAssignmentPeakUnits, &VLAssignmentUnits, &VLAssignmentNotes, &VLEntryNotesColumn });
        add(ColumnText::Integer,
            { &VLAssignmentId, &VLAssignmentUid, &VLAssignmentCostRateTable, &VLAssignmentWorkContour,
                &VLAssignmentTypeKey });
        add(ColumnText::Currency,
            { &VLAssignmentCost, &VLAssignmentActualCost, &VLAssignmentRemainingCost, &VLAssignmentOvertimeCost,
                &VLAssignmentActualOvertimeCost, &VLAssignmentRemainingOvertimeCost, &VLAssignmentBaseCost,
                &VLAssignmentCostVariance, &VLAssignmentCostPerUse, &VLAssignmentBaseCostBudget,
                &VLAssignmentCostBudget, &VLAssignmentACWP, &VLAssignmentBCWP, &VLAssignmentBCWS, &VLAssignmentCV,
                &VLAssignmentEAC, &VLAssignmentSV, &VLAssignmentVAC });
        add(ColumnText::Decimal, { &VLAssignmentCPI, &VLAssignmentSPI, &VLAssignmentTCPI });
        add(ColumnText::Percent, { &VLAssignmentCVPercent, &VLAssignmentSVPercent });
        add(ColumnText::Progress, { &VLAssignmentPercentWorkComplete });
        add(ColumnText::Date,
            { &VLAssignmentStart, &VLAssignmentFinish, &VLAssignmentActualStart, &VLAssignmentActualFinish,
                &VLAssignmentBaseStart, &VLAssignmentBaseFinish, &VLAssignmentResume, &VLAssignmentStop,
                &VLAssignmentCompleteTrought });
        add(ColumnText::YesNo, { &VLAssignmentOverAllocated });
        return kinds;
    }();
    return texts;
}

QString currencyText(double amount, const VLPlanServices *project)
{
    if (project && project->formatters().sharedCurrencyFormatter())
        return project->formatters().sharedCurrencyFormatter()->format(amount);
    return QLocale().toString(amount, 'f', 2);
}

QString decimalText(double number, const VLPlanServices *project)
{
    if (project && project->formatters().sharedDezimalNumberFormatter())
        return project->formatters().sharedDezimalNumberFormatter()->format(number);
    return QLocale().toString(number, 'f', 2);
}

// Dates that are none or open-ended show nothing.
QString dateText(VLDateTime date, const VLPlanServices *project)
{
    if (date == nullDate || date == lastDate || !project)
        return QString();
    VLICUDateFormat *formatter
        = project->options().datesHaveTime() ? project->formatters().sharedLongDateFormatter() : project->formatters().sharedShortDateFormatter();
    return formatter ? formatter->format(dateFromVLDateTime(date)) : QString();
}

} // namespace

QString VLAssignment::stringValueForColumn(const QString &identifier, const QVariantMap &) const
{
    // User-defined columns have no text here.
    if (identifier.startsWith(QLatin1String("VLTaskCustomColumn"))
        || identifier.startsWith(QLatin1String("VLResourceCustomColumn")))
        return QString();
    QString column = normalizedColumn(identifier);
    // The row names plainly, without the outline prefix that orders the grid.
    if (column == VLAssignmentName)
        return m_task ? m_task->name() : QString();
    if (column == VLAssignmentNameForDisclosure)
        return m_resource ? m_resource->name() : QString();
    if (column == VLEntryIdColumn)
        column = VLAssignmentId;
    const auto kind = columnTexts().constFind(column);
    if (kind == columnTexts().constEnd())
        return QString();
    // A budget resource's row has every text, not just its budget columns.
    const QVariant value = columnValue(column);
    if (!value.isValid())
        return QString();
    switch (*kind) {
    case ColumnText::Plain:
        return value.toString();
    case ColumnText::Integer:
        return QString::number(value.toLongLong());
    case ColumnText::Currency:
        return currencyText(value.toDouble(), m_project);
    case ColumnText::Decimal:
        return decimalText(value.toDouble(), m_project);
    case ColumnText::Percent: {
        const double percent = value.toDouble() * 100.0;
        return QStringLiteral("%1%").arg(std::abs(percent) < 9.0e18 ? qint64(percent) : 0);
    }
    case ColumnText::Progress: {
        const double percent = value.toDouble() * 100.0;
        return QStringLiteral("%1%").arg(std::abs(percent) < 9.0e18 ? qRound64(percent) : 0);
    }
    case ColumnText::Date:
        return dateText(dateOfColumnValue(value), m_project);
    case ColumnText::YesNo:
        return VLLocalizedString(
            QStringLiteral("LocalizableStrings"), value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    return QString();
}

// ---- Equality and order ----

bool VLAssignment::isEqual(const VLAssignment *other) const
{
    if (!other)
        return false;
    return other == this || (other->m_task == m_task && other->m_resource == m_resource);
}

int VLAssignment::compareStartDate(const VLAssignment &other) const
{
    return compareDateTimes(m_start, other.m_start);
}
