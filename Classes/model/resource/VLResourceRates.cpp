// The resource as part of a schedule: cost rate tables and the link between
// table A and the resource's own rates, its assignment list, the reactions to
// changes of its type, units, calendar and rates, its totals, baselines,
// budgets, earned value and row indicators.
#include "VLResource.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLEntryStateInfoData.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLProjectStateEntry.h"
#include "VLResourceBaseline.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUsageDetailValue.h"

#include <algorithm>
#include <cmath>

namespace
{


VLResourceCostRateTable copiedRows(const VLResourceCostRateTable &rows)
{
    VLResourceCostRateTable copies;
    for (const auto &row : rows) {
        if (row)
            copies.append(row->copy());
    }
    return copies;
}

} // namespace

// ---- Cost rate tables ----

const VLResourceCostRateTable &VLResource::costRateTableAtIndex(quint64 index) const
{
    static const VLResourceCostRateTable empty;
    return index < quint64(VLCostRateTableCount) ? m_costRateTables[size_t(index)] : empty;
}

VLResourceCostRateTableItem *VLResource::costRateTableItemForDate(quint64 index, VLDateTime date) const
{
    for (const auto &row : costRateTableAtIndex(index)) {
        if (row->endDate() >= date)
            return row.get();
    }
    return nullptr;
}

VLResource::CostRateTables VLResource::costRateTablesCopy() const
{
    CostRateTables tables;
    for (const auto &table : m_costRateTables)
        tables.append(copiedRows(table));
    return tables;
}

void VLResource::updateCostRateTable()
{
    VLResourceCostRateTableItem *row = costRateTableItemForDate(0, m_project ? m_project->currentDate() : nullDate);
    if (!row)
        return;
    row->setStandardRate(m_standardRate);
    row->setStandardRateFormat(m_standardRateFormat);
    row->setOvertimeRate(m_overtimeRate);
    row->setOvertimeRateFormat(m_overtimeRateFormat);
    row->setCostPerUse(m_costPerUse);
}

void VLResource::costRateTableDidChange(bool propagate)
{
    if (const VLResourceCostRateTableItem *row
        = costRateTableItemForDate(0, m_project ? m_project->currentDate() : nullDate)) {
        m_standardRate = row->standardRate();
        m_standardRateFormat = row->standardRateFormat();
        m_overtimeRate = row->overtimeRate();
        m_overtimeRateFormat = row->overtimeRateFormat();
        m_costPerUse = row->costPerUse();
    }
    if (propagate)
        propagateToAssignments([](VLAssignment &assignment) { assignment.resourceCostsDidChange(); });
}

void VLResource::addCostRateItems(const VLResourceCostRateTable &rows, quint64 index)
{
    if (index >= quint64(VLCostRateTableCount) || rows.isEmpty())
        return;
    m_costRateTables[size_t(index)] = copiedRows(rows);
    if (index == 0)
        costRateTableDidChange(false);
}

void VLResource::setCostRateTables(const CostRateTables &tables, VLChangeOptions options)
{
    VLUndoManager *manager = m_project ? m_project->documentUndoManager() : nullptr;
    if (options.testFlag(VLChange::RegisterUndo) && manager) {
        // The inverse registers its own inverse, so that undo and redo
        // alternate; the table edit is one step either way.
        const CostRateTables snapshot = costRateTablesCopy();
        manager->registerUndo(this, [target = this, holder = weak_from_this().lock(), snapshot]() {
            target->setCostRateTables(snapshot, VLChange::RegisterUndo | VLChange::Notify);
        });
        manager->setActionName(
            VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionResourceCostRateTablesChange")));
    }
    for (int index = 0; index < VLCostRateTableCount; ++index) {
        VLResourceCostRateTable table;
        if (index < tables.size())
            table = copiedRows(tables.at(index));
        if (table.isEmpty())
            table.append(VLResourceCostRateTableItem::costRateTableItem());
        m_costRateTables[size_t(index)] = table;
    }
    costRateTableDidChange(true);
    if (m_project)
        m_project->resourceDidChange(this, true);
    if (options.testFlag(VLChange::Notify))
        postDidChange();
}

// ---- Assignment list ----

void VLResource::setAssignments(const AssignmentList &assignments)
{
    m_assignments.clear();
    for (const auto &assignment : assignments) {
        if (assignment && !m_assignments.contains(assignment))
            m_assignments.append(assignment);
    }
    sortAssignments();
}

void VLResource::addAssignment(const std::shared_ptr<VLAssignment> &assignment)
{
    if (!assignment || m_assignments.contains(assignment))
        return;
    m_assignments.append(assignment);
    sortAssignments();
}

void VLResource::removeAssignment(const VLAssignment *assignment)
{
    m_assignments.removeIf(
        [assignment](const std::shared_ptr<VLAssignment> &held) { return held.get() == assignment; });
    if (m_assignments.isEmpty())
        m_work = m_overtimeWork = 0.0;
}

void VLResource::removeAllAssignments()
{
    m_assignments.clear();
    m_work = m_overtimeWork = 0.0;
}

void VLResource::sortAssignments()
{
    // A file usually lists a resource's work in date order, and every pass
    // sorts again although the list is nearly always still in order.
    const auto byStart = [](const std::shared_ptr<VLAssignment> &a, const std::shared_ptr<VLAssignment> &b) {
        return a->start() < b->start();
    };
    stableSortUnlessOrdered(m_assignments, byStart);
}

// ---- Reactions ----

void VLResource::propagateToAssignments(const std::function<void(VLAssignment &)> &message)
{
    QList<VLTask *> tasks;
    tasks.reserve(10);
    // The message may reorder or change the list: walk a snapshot.
    const AssignmentList assignments = m_assignments;
    for (const auto &assignment : assignments) {
        message(*assignment);
        tasks.append(assignment->task());
    }
    for (qsizetype index = tasks.size() - 1; index >= 0; --index) {
        if (VLTask *task = tasks.at(index))
            task->assignmentsDidChange(false);
    }
    calculateCostsAndWorkValues();
}

void VLResource::typeDidChange(bool)
{
    if (m_type == VLResourceKind::Work) {
        m_materialLabel = QString();
        m_standardRate = 0.0;
        m_standardRateFormat = m_project ? m_project->options().standardRateFormat() : VLUnitFormat::Hours;
        m_overtimeRate = 0.0;
        m_overtimeRateFormat = m_project ? m_project->options().overtimeRateFormat() : VLUnitFormat::Hours;
        // A material or cost resource had no use for a limit; a work resource
        // is over-allocated above full time again.
        m_maxUnits = 1.0;
        return;
    }
    m_emailAddress = QString();
    // Material and cost resources are never over-allocated: their units are
    // amounts, not a share of working time.
    m_maxUnits = 1.0;
    m_standardRate = m_overtimeRate = 0.0;
    m_standardRateFormat = m_overtimeRateFormat = VLUnitFormat::NoTimeUnit;
    rebuildCalendar();
}

void VLResource::maxUnitsDidChange(bool propagate)
{
    if (propagate)
        propagateToAssignments([](VLAssignment &assignment) { assignment.resourceMaxUnitsDidChange(); });
}

void VLResource::calendarDidChange(bool propagate)
{
    if (propagate)
        propagateToAssignments([](VLAssignment &assignment) { assignment.resourceCalendarDidChange(); });
}

void VLResource::costAccrualDidChange(bool propagate)
{
    updateCostRateTable();
    if (propagate)
        propagateToAssignments([](VLAssignment &assignment) { assignment.resourceCostsDidChange(); });
}

void VLResource::standardRateDidChange(bool propagate)
{
    costAccrualDidChange(propagate);
}

void VLResource::overtimeRateDidChange(bool propagate)
{
    costAccrualDidChange(propagate);
}

void VLResource::costPerUseDidChange(bool propagate)
{
    costAccrualDidChange(propagate);
}

void VLResource::rebuildCalendar()
{
    if (m_calendar)
        m_calendar->reset();
}

void VLResource::restoreCalendar(const VLCalendar &calendar)
{
    if (!m_calendar)
        return;
    if (VLUndoManager *manager = undoManager()) {
        std::shared_ptr<VLCalendar> saved = m_calendar->copy();
        manager->registerUndo(
            this, [target = this, holder = weak_from_this().lock(), saved]() { target->restoreCalendar(*saved); });
        manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionResourceCalendar")));
    }
    m_calendar->copyCalendar(calendar);
    calendarDidChange(true);
    if (m_project) {
        m_project->resourceDidChange(this, true);
        m_project->postDocumentNotification(VLCalendarsDidChangeNotification);
    }
}

// ---- Totals ----

void VLResource::clearProgressValues()
{
    m_peakUnits = 0.0;
    m_overAllocated = false;
    m_start = m_finish = nullDate;
    m_work = m_actualWork = m_overtimeWork = m_actualOvertimeWork = 0.0;
    m_percentWorkComplete = 0;
    m_cost = m_actualCost = m_overtimeCost = m_actualOvertimeCost = 0.0;
}

void VLResource::calculateCostsAndWorkValues()
{
    clearProgressValues();
    if (m_assignments.isEmpty())
        return;
    m_start = lastDate;
    for (const auto &assignment : std::as_const(m_assignments)) {
        m_cost += assignment->cost();
        m_actualCost += assignment->actualCost();
        m_overtimeCost += assignment->overtimeCost();
        m_actualOvertimeCost += assignment->actualOvertimeCost();
        m_work += assignment->work();
        m_actualWork += assignment->actualWork();
        m_overtimeWork += assignment->overtimeWork();
        m_actualOvertimeWork += assignment->actualOvertimeWork();
        m_start = std::min(m_start, assignment->start());
        // nullDate is the smallest date, so any assignment's finish wins.
        m_finish = std::max(m_finish, assignment->finish());
        if (assignment->overAllocated())
            m_overAllocated = true;
    }
    m_actualWork = std::min(m_actualWork, m_work);
    m_actualOvertimeWork = std::min(m_actualOvertimeWork, m_overtimeWork);
    if (m_work > 0.0 && m_actualWork > 0.0)
        m_percentWorkComplete = qint64(std::round(std::clamp(m_actualWork / m_work * 100.0, 0.0, 100.0)));
}

// ---- Baselines, budgets, earned value ----

VLBaseline *VLResource::baselineAtIndex(quint64 index) const
{
    return VLBaseline::baselineInSlot<VLResourceBaseline>(m_baselines, index, const_cast<VLResource *>(this));
}

void VLResource::saveBaseline(quint64 index)
{
    saveBaselineValues(index, m_start, m_finish, m_work, m_cost, m_timephasedData.get());
}

void VLResource::clearAllBaselines()
{
    // A baseline not made yet is as clear as a cleared one.
    for (quint64 index = 0; index < quint64(m_baselines.size()); ++index) {
        if (existingBaselineAtIndex(index))
            clearBaseline(index);
    }
}

double VLResource::baseWork() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->baseWork() : 0.0;
}

void VLResource::setBaseWork(double work)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setBaseWork(work);
}

double VLResource::baseCost() const
{
    const VLBaseline *baseline = existingCurrentBaseline();
    return baseline ? baseline->cost() : 0.0;
}

void VLResource::setBaseCost(double cost)
{
    if (VLBaseline *baseline = currentBaseline())
        baseline->setCost(cost);
}

double VLResource::workBudget() const
{
    return m_budget && !m_assignments.isEmpty() ? m_assignments.first()->workBudget() : 0.0;
}

double VLResource::costBudget() const
{
    return m_budget && !m_assignments.isEmpty() ? m_assignments.first()->costBudget() : 0.0;
}

double VLResource::baseWorkBudget() const
{
    if (!m_budget || m_assignments.isEmpty())
        return 0.0;
    const VLBaseline *baseline = m_assignments.first()->currentBaseline();
    return baseline ? baseline->workBudget() : 0.0;
}

double VLResource::baseCostBudget() const
{
    if (!m_budget || m_assignments.isEmpty())
        return 0.0;
    const VLBaseline *baseline = m_assignments.first()->currentBaseline();
    return baseline ? baseline->costBudget() : 0.0;
}

double VLResource::bcws() const
{
    if (!m_project || !m_timephasedData)
        return 0.0;
    const VLDateTime status = m_project->effectiveStatusDate();
    const VLBaseline *baseline = existingCurrentBaseline();
    if (!baseline || baseline->isEmpty() || m_start > status)
        return 0.0;
    return m_timephasedData->baseUsageDetailValuesFromDate(baseline->start(), status, 4).cost;
}

// ---- Entry types and indicators ----

QString VLResource::entryTypeString() const
{
    if (m_type == VLResourceKind::Material)
        return VLResourceTypeMaterialKey;
    return m_type == VLResourceKind::Cost ? VLResourceTypeCostKey : VLResourceTypeWorkKey;
}

QStringList VLResource::entryTypes()
{
    return { VLResourceTypeWorkKey, VLResourceTypeMaterialKey, VLResourceTypeCostKey };
}

QList<std::shared_ptr<VLEntryStateInfoData>> VLResource::entryStateInfos() const
{
    QList<std::shared_ptr<VLEntryStateInfoData>> infos;
    const auto text = [](const char *key) { return VLLocalizedString(VLStandardStringTable, QLatin1String(key)); };
    if (m_overAllocated)
        infos.append(
            std::make_shared<VLEntryStateInfoData>(VLEntryStateInfoWarning, text("VLResourceOverAllocatedMessage")));
    if (!notes().isEmpty())
        infos.append(std::make_shared<VLEntryStateInfoData>(VLEntryStateInfoNotes, text("VLResourceHasNoteMessage")));
    if (m_project && !customStyleNameForView(m_project->currentViewName()).isEmpty())
        infos.append(
            std::make_shared<VLEntryStateInfoData>(VLEntryStateInfoCustomStyle, text("VLEntryCustomStyleMessage")));
    return infos;
}

void VLResource::updateProjectState()
{
    if (!m_overAllocated || !m_project)
        return;
    auto entry = std::make_shared<VLProjectStateEntry>();
    entry->setEntry(this);
    entry->setMessage(VLLocalizedString(VLStandardStringTable, QStringLiteral("VLResourceOverAllocatedMessage")));
    m_project->addWarning(entry);
}

void VLResource::postDidChange()
{
    if (m_project && m_project->document())
        m_project->postDocumentNotification(
            VLResourceDidChangeNotification, { { VLEntryKey, QVariant::fromValue(this) } });
}
