// One resource's share in one task: how many units of the resource work on the
// task, how much work and cost that makes, on which dates and with which
// progress.
//
// Every assignment schedules itself on a private calculation calendar (the
// resource's working time narrowed to the task's own calendar), owns its
// distribution of work over time (VLTimephasedData) and eleven baselines. It
// holds its task and resource without owning them; the project owns the
// assignment in its assignment list, and task and resource list it.
//
// Units and representation. Dates are minute dates, durations working minutes
// on the calculation calendar (plain minutes when the task's duration is
// elapsed), work double minutes of work, units work per minute of duration
// (1.0 = 100 %). A material amount is kept in the work fields as amount × 60;
// a cost assignment keeps its cost in the work fields (work = cost × units).
//
// Divisions. No computation here ever yields NaN or infinity:
// - peak units (work − overtime) / duration are 0 when the duration is below 1;
// - a duration derived from work / peak units is 0 when the peak units are not
//   above 0;
// - cost = work / units of a cost assignment is 0 when the units are not above
//   0 (the work then stays as it is);
// - the overtime share overtime / work is 0 when the work is not above 0;
// - percent work complete is 0 without work and is clamped to 0…100;
// - material units from work over a duration are 0 without duration, and a
//   per-unit period of 0 minutes (a project with 0 minutes per day) counts as
//   a fixed amount;
// - values read from files that are not finite are taken as 0.
#pragma once

#include "VLCoding.h"
#include "VLEntry.h"
#include "VLAssignmentColumns.h"
#include "VLBlockOnWrite.h"
#include "VLLazyGuid.h"
#include "VLResource.h"
#include "VLTimephasedData.h"
#include "VLTimephasedDataParent.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

class VLArchiveDecoder;
class VLArchiveEncoder;
class VLAssignment;
class VLBaseline;
class VLCalendar;
class VLEntryStateInfoData;
class VLPlanServices;
class VLResource;
class VLTask;
class VLTimephasedData;
struct _VLDateData;

using VLAssignmentPtr = std::shared_ptr<VLAssignment>;

// Told of column edits while the new-assignments dialog sets an assignment up.
class VLAssignmentEditingDelegate
{
public:
    virtual ~VLAssignmentEditingDelegate() = default;
    virtual void assignmentDidChangeValue(VLAssignment *assignment, const QString &column) = 0;
};

// What a resource text "name(units)" gives.
struct VLAssignmentResultValues {
    // The resource's row ID; the largest value until a resource is found.
    qint64 resourceId = std::numeric_limits<qint64>::max();
    VLResource *resource = nullptr;
    double units = 1.0;
    VLUnitFormat unitAccrual = VLUnitFormat::None;
    double cost = 0.0;
};

// What the new-assignments dialog and the task's spreading of actual work keep
// on a row while they work on it. Most rows never see either, so an
// assignment makes its block on the first write; until then it reads these
// defaults.
struct VLAssignmentEditValues {
    // ---- Defaults of a dialog row ----
    VLDateTime defaultStart = nullDate;
    VLDateTime defaultFinish = nullDate;
    qint64 defaultDelay = 0;
    qint64 defaultDuration = 0;
    double defaultWork = 0.0;
    double defaultOvertimeWork = 0.0;
    double defaultCost = 0.0;
    double defaultCalcUnits = 0.0;
    double defaultUnits = 1.0;
    VLUnitFormat defaultUnitAccrual = VLUnitFormat::None;
    VLResourceKind defaultResourceType = VLResourceKind::Work;

    // ---- Values computed for committing ----
    VLDateTime newStart = nullDate;
    VLDateTime newFinish = nullDate;
    qint64 newDelay = 0;
    qint64 newDuration = 0;
    qint64 newSplitDuration = 0;
    double newWork = 0.0;
    double newOvertimeWork = 0.0;
    double newCost = 0.0;
    double newUnits = 0.0;
    double newActualWork = 0.0;

    // ---- Typed in the dialog ----
    QDateTime editedStart;
    QDateTime editedFinish;
    QString editedWork;
    QString editedOvertimeWork;
    QString editedRemainingWork;
    QString editedUnits;
    QVariant editedCost;
};

// The values before an edit that only the edits themselves, their undo and
// restoreValues() read back (start, finish, duration and work, which
// scheduling compares, stay in the record). An assignment makes its block when
// a value other than 0 is first stored; until then each reads 0.
struct VLAssignmentPriorValues {
    qint64 splitDuration = 0;
    double units = 0.0;
    double peakUnits = 0.0;
    double overtimeWork = 0.0;
    double actualWork = 0.0;
    double actualOvertimeWork = 0.0;
    double cost = 0.0;
    double actualCost = 0.0;
};

// ---- Archive keys ----
inline const QString VLAssignmentSaveVersionKey = QStringLiteral("VLAssignmentSaveVersion");
inline const QString VLAssignmentGuidKey = QStringLiteral("VLAssignmentGuid");
// The assignment's UID (see VLResourceUidKey).
inline const QString VLAssignmentUidKey = QStringLiteral("VLAssignmentUid");
inline const QString VLAssignmentIcalIdentifierKey = QStringLiteral("VLIcalIdentifier");
inline const QString VLAssignmentTaskGuidKey = QStringLiteral("VLAssignmentTaskGuid");
inline const QString VLAssignmentResourceGuidKey = QStringLiteral("VLAssignmentResourceGuid");
inline const QString VLAssignmentNotesKey = QStringLiteral("VLAssignmentNotes");
inline const QString VLAssignmentImageKey = QStringLiteral("VLAssignmentImage");
inline const QString VLAssignmentTagsKey = QStringLiteral("VLAssignmentTags");
inline const QString VLAssignmentCalcCalendarKey = QStringLiteral("AssignmentCalcCalendar");
inline const QString VLAssignmentTimephasedDataKey = QStringLiteral("VLAssignmentTimephasedData");
inline const QString VLAssignmentBaselinesKey = QStringLiteral("VLAssignmentBaselines");
inline const QString VLAssignmentCustomColumnValuesKey = QStringLiteral("VLAssignmentCustomColumnValues");
inline const QString VLAssignmentCustomStylesKey = QStringLiteral("VLAssignmentCustomStyles");
inline const QString VLAssignmentCellStylesKey = QStringLiteral("VLAssignmentCellStyles");
inline const QString VLAssignmentRowHeightsKey = QStringLiteral("VLAssignmentRowHeights");
inline const QString VLAssignmentCustomRowHeightsKey = QStringLiteral("VLAssignmentCustomRowHeights");
inline const QString VLAssignmentTaskStartKey = QStringLiteral("VLAssignmentTaskStart");
inline const QString VLAssignmentStartKey = QStringLiteral("VLAssignmentStart");
inline const QString VLAssignmentActualStartKey = QStringLiteral("VLAssignmentActualStart");
inline const QString VLAssignmentFinishKey = QStringLiteral("VLAssignmentFinish");
inline const QString VLAssignmentActualFinishKey = QStringLiteral("VLAssignmentActualFinish");
inline const QString VLAssignmentCompleteThroughKey = QStringLiteral("VLAssignmentCompleteTrought");
inline const QString VLAssignmentResumeKey = QStringLiteral("VLAssignmentResume");
inline const QString VLAssignmentDelayKey = QStringLiteral("VLAssignmentDelay");
inline const QString VLAssignmentLevelingDelayKey = QStringLiteral("VLAssignmentLevelingDelay");
inline const QString VLAssignmentDurationKey = QStringLiteral("VLAssignmentDuration");
inline const QString VLAssignmentActualDurationKey = QStringLiteral("VLAssignmentActualDuration");
inline const QString VLAssignmentSplitDurationKey = QStringLiteral("VLAssignmentSplitDuration");
inline const QString VLAssignmentTaskDurationKey = QStringLiteral("VLAssignmentTaskDuration");
inline const QString VLAssignmentLevelingDelayFormatKey = QStringLiteral("VLAssignmentLevelingDelayFormat");
inline const QString VLAssignmentPercentWorkCompleteKey = QStringLiteral("VLAssignmentPercentWorkComplete");
inline const QString VLAssignmentWorkKey = QStringLiteral("VLAssignmentWork");
inline const QString VLAssignmentActualWorkKey = QStringLiteral("VLAssignmentActualWork");
inline const QString VLAssignmentOvertimeWorkKey = QStringLiteral("VLAssignmentOvertimeWork");
inline const QString VLAssignmentActualOvertimeWorkKey = QStringLiteral("VLAssignmentActualOvertimeWork");
inline const QString VLAssignmentCostKey = QStringLiteral("VLAssignmentCost");
inline const QString VLAssignmentActualCostKey = QStringLiteral("VLAssignmentActualCost");
inline const QString VLAssignmentRemainingCostKey = QStringLiteral("VLAssignmentRemainingCost");
inline const QString VLAssignmentOvertimeCostKey = QStringLiteral("VLAssignmentOvertimeCost");
inline const QString VLAssignmentActualOvertimeCostKey = QStringLiteral("VLAssignmentActualOvertimeCost");
inline const QString VLAssignmentRemainingOvertimeCostKey = QStringLiteral("VLAssignmentRemainingOvertimeCost");
inline const QString VLAssignmentCostRateTableKey = QStringLiteral("VLAssignmentCostRateTable");
inline const QString VLAssignmentPeakUnitsKey = QStringLiteral("VLAssignmentPeakUnits");
inline const QString VLAssignmentUnitsKey = QStringLiteral("VLAssignmentUnits");
inline const QString VLAssignmentUnitAccrualKey = QStringLiteral("VLAssignmentUnitAccrual");
inline const QString VLAssignmentWorkContourKey = QStringLiteral("VLAssignmentWorkContour");
inline const QString VLAssignmentWorkBudgetKey = QStringLiteral("VLAssignmentWorkBudget");
inline const QString VLAssignmentCostBudgetKey = QStringLiteral("VLAssignmentCostBudget");
inline const QString VLAssignmentOverAllocatedKey = QStringLiteral("VLAssignmentOverAllocated");
inline const QString VLAssignmentConfirmedKey = QStringLiteral("VLAssignmentConfirmed");
inline const QString VLAssignmentResponsePendingKey = QStringLiteral("VLAssignmentResponsePending");
inline const QString VLAssignmentUpdatesNeededKey = QStringLiteral("VLAssignmentUpdatesNeeded");
inline const QString VLAssignmentHadCalendarErrorKey = QStringLiteral("VLAssignmentHadCalendarError");
inline const QString VLAssignmentHaveCustomFinishKey = QStringLiteral("VLAssignmentHaveCustomFinish");
// Keys of old archives: the first baseline.
inline const QString VLAssignmentBaseStartKey = QStringLiteral("VLAssignmentBaseStart");
inline const QString VLAssignmentBaseFinishKey = QStringLiteral("VLAssignmentBaseFinish");
inline const QString VLAssignmentBaseWorkKey = QStringLiteral("VLAssignmentBaseWork");
inline const QString VLAssignmentBaseCostKey = QStringLiteral("VLAssignmentBaseCost");

// The name of every calculation calendar.
inline const QString VLAssignmentCalcCalendarName = QStringLiteral("CalcCalendar");

// Posted with the document as object and {"VLEntry": the assignment}.
inline const QString VLAssignmentDidChangeNotification = QStringLiteral("VLAssignmentDidChangeNotification");

class VLAssignment : public VLEntry,
                     public VLTimephasedDataParent,
                     public VLCoding,
                     public std::enable_shared_from_this<VLAssignment>
{
public:
    // =====================================================================
    // Record: fields, creation, copy and snapshots (VLAssignment.cpp)
    // =====================================================================

    // The cost units of a cost resource: work = cost × this.
    static constexpr double VLCostResourceUnits = 0.006;

    // A loose row without project, task or resource (units 1.0, its
    // calculation calendar none until a project gives one): the archive
    // reader starts here.
    VLAssignment();
    ~VLAssignment() override;

private:
    // For the creators that give the row its distribution themselves: one
    // made here would only be thrown away.
    struct SetUpByCreator { };

public:
    explicit VLAssignment(SetUpByCreator);

    // The designated creation: UID from the project, a new GUID (made on
    // first read), the calculation calendar, dates and work from the task (a
    // cost resource keeps the given units while its peak units stay 0.006).
    // Not yet listed by task, resource or project: the caller adds it.
    static VLAssignmentPtr assignmentWithProject(
        VLPlanServices *project, VLTask *task, VLResource *resource, double units);
    // As above with units 1.0 (0.006 for a cost resource); the work is not taken over.
    static VLAssignmentPtr assignmentWithWork(VLPlanServices *project, VLTask *task, VLResource *resource, double work);
    // The unfinished rest of old with another resource: units, accrual, the
    // remaining work and overtime work and the remaining distribution.
    static VLAssignmentPtr replacementForAssignment(VLAssignment &old, VLResource *resource);
    // From a resource text "name(units)"; none with the reason appended to
    // error (after a line break when error holds text).
    static VLAssignmentPtr assignmentWithProject(
        VLPlanServices *project, VLTask *task, const QString &resourceString, QString *error);
    static bool parseResourceString(
        const QString &text, VLPlanServices *project, VLAssignmentResultValues *result, QString *error);

    void initWithProject(VLPlanServices *project, VLTask *task, VLResource *resource, double units);
    void commonInit(VLPlanServices *project, VLTask *task, VLResource *resource);
    void initAsReplacementForAssignment(VLAssignment &old, VLResource *resource);

    // A second assignment with every value of updateValues() on the same
    // project, task and resource, but its own UID (from the project) and GUID:
    // two live assignments never share an identity.
    VLAssignmentPtr copy() const;
    // The snapshot of an undo record: every value of updateValues() and the
    // same UID and GUID, so that the record finds its assignment again.
    // setUndoObject() puts the values back.
    VLAssignmentPtr undoObject() const;
    void setUndoObject(const VLAssignment &snapshot) { updateValues(snapshot); }
    // Makes this assignment an image of source: every value but its identity
    // (UID and GUID stay), budgets, task finish, scratch values and delegate.
    void updateValues(const VLAssignment &source);
    // Start, finish, durations, units, peak units and the four work values into
    // the values before an edit, and back.
    void saveValues();
    void restoreValues();

    // Builds the calculation calendar by the rule of the class: the task's
    // calendar, or the resource's narrowed to the task's own, falling back to
    // the task's (and flagging hadCalendarError) when nothing is left.
    void buildCalcCalendar();

    // ---- Identity and links ----
    // Made on first read.
    QString guid() const override { return m_guid.value(); }
    void setGuid(const QString &guid) { m_guid.set(guid); }
    quint64 uid() const override { return quint64(m_UID); }
    void setUid(quint64 uid) override { m_UID = qint64(uid); }
    qint64 entryType() const override { return VLEntryTypeAssignment; }
    // Neither is owned.
    VLTask *task() const { return m_task; }
    void setTask(VLTask *task) { m_task = task; }
    VLResource *resource() const { return m_resource; }
    void setResource(VLResource *resource) { m_resource = resource; }
    VLAssignmentEditingDelegate *editingDelegate() const { return m_editingDelegate; }
    void setEditingDelegate(VLAssignmentEditingDelegate *delegate) { m_editingDelegate = delegate; }

    // ---- Owned objects ----
    VLCalendar *calendar() const override { return m_calcCalendar.get(); }
    VLCalendar *calcCalendar() const override { return m_calcCalendar.get(); }
    const std::shared_ptr<VLCalendar> &calcCalendarPtr() const { return m_calcCalendar; }
    VLTimephasedData *timephasedData() const override { return m_timephasedData.get(); }
    const std::shared_ptr<VLTimephasedData> &timephasedDataPtr() const { return m_timephasedData; }
    // Each of the eleven made on first use; a summary assignment has none.
    QList<std::shared_ptr<VLBaseline>> baselines() const override;
    VLBaseline *baselineAtIndex(quint64 index) const override;
    const VLBaseline *existingBaselineAtIndex(quint64 index) const override
    {
        return index < quint64(m_baselines.size()) ? m_baselines.at(qsizetype(index)).get() : nullptr;
    }
    const QVariantList &tags() const { return VLBlockOrDefaults(m_tags); }
    // An empty list keeps no block.
    void setTags(const QVariantList &tags)
    {
        if (tags.isEmpty())
            m_tags.reset();
        else
            VLBlockForWriting(m_tags) = tags;
    }

    // ---- Dates ----
    VLDateTime taskStart() const override { return m_taskStart; }
    void setTaskStart(VLDateTime date) { m_taskStart = date; }
    VLDateTime start() const override { return m_start; }
    VLDateTime finish() const override { return m_finish; }
    VLDateTime actualStart() const { return m_actualStart; }
    void setActualStart(VLDateTime date) { m_actualStart = date; }
    VLDateTime actualFinish() const { return m_actualFinish; }
    void setActualFinish(VLDateTime date) { m_actualFinish = date; }
    VLDateTime completeThrough() const override { return m_completeThrough; }
    void setCompleteThrough(VLDateTime date) override { m_completeThrough = date; }
    VLDateTime resume() const override { return m_resume; }
    void setResume(VLDateTime date) override { m_resume = date; }
    VLDateTime taskFinish() const { return m_taskFinish; }
    void setTaskFinish(VLDateTime date) { m_taskFinish = date; }

    // ---- Durations (minutes) ----
    qint64 delay() const override { return m_delay; }
    qint64 levelingDelay() const { return m_levelingDelay; }
    void setLevelingDelay(qint64 delay) { m_levelingDelay = delay; }
    VLDurationFormat levelingDelayFormat() const { return m_levelingDelayFormat; }
    void setLevelingDelayFormat(VLDurationFormat format) { m_levelingDelayFormat = format; }
    qint64 duration() const override { return m_duration; }
    qint64 actualDuration() const override { return m_actualDuration; }
    void setActualDuration(qint64 duration) override { m_actualDuration = duration; }
    qint64 splitDuration() const override { return m_splitDuration; }
    void setSplitDuration(qint64 duration) override { m_splitDuration = duration; }
    qint64 taskDuration() const { return m_taskDuration; }
    void setTaskDuration(qint64 duration) { m_taskDuration = duration; }

    // ---- Progress, work, budgets and costs ----
    qint64 percentWorkComplete() const { return m_percentWorkComplete; }
    void setPercentWorkComplete(qint64 percent) { m_percentWorkComplete = percent; }
    double work() const override { return m_work; }
    double actualWork() const override { return m_actualWork; }
    double overtimeWork() const override { return m_overtimeWork; }
    double actualOvertimeWork() const override { return m_actualOvertimeWork; }
    double workBudget() const override { return m_workBudget; }
    void setWorkBudget(double budget) override { m_workBudget = budget; }
    double costBudget() const override { return m_costBudget; }
    void setCostBudget(double budget) override { m_costBudget = budget; }
    double cost() const { return m_cost; }
    double actualCost() const { return m_actualCost; }
    double remainingCost() const { return m_remainingCost; }
    void setRemainingCost(double cost) { m_remainingCost = cost; }
    double overtimeCost() const { return m_overtimeCost; }
    void setOvertimeCost(double cost) { m_overtimeCost = cost; }
    double actualOvertimeCost() const { return m_actualOvertimeCost; }
    void setActualOvertimeCost(double cost) { m_actualOvertimeCost = cost; }
    double remainingOvertimeCost() const { return m_remainingOvertimeCost; }
    void setRemainingOvertimeCost(double cost) { m_remainingOvertimeCost = cost; }

    // ---- Units ----
    // Assigned units (1.0 = 100 %).
    double units() const override { return m_units; }
    // Regular work per minute of duration (stored as "VLAssignmentPeakUnits").
    double peakUnits() const override { return m_calcUnits; }
    void setPeakUnits(double units) override { m_calcUnits = units; }
    // Material only: 0 a fixed amount, 1-5 an amount per minute, hour, day, week, month.
    VLUnitFormat unitAccrual() const { return m_unitAccrual; }
    void setUnitAccrual(VLUnitFormat accrual) { m_unitAccrual = accrual; }
    // Index 0-4 of the resource's cost rate tables A-E.
    quint64 costRateTable() const { return m_costRateTable; }
    void setCostRateTable(quint64 table) { m_costRateTable = table; }
    VLWorkContour workContour() const { return m_workContour; }
    void setWorkContour(VLWorkContour contour) { m_workContour = contour; }

    // ---- Flags ----
    bool overAllocated() const override { return m_overAllocated; }
    void setOverAllocated(bool overAllocated) override { m_overAllocated = overAllocated; }
    bool confirmed() const { return m_confirmed; }
    void setConfirmed(bool confirmed) { m_confirmed = confirmed; }
    bool responsePending() const { return m_responsePending; }
    void setResponsePending(bool pending) { m_responsePending = pending; }
    bool updateNeeded() const { return m_updateNeeded; }
    void setUpdateNeeded(bool needed) { m_updateNeeded = needed; }
    // The resource and task calendars had no working time in common; only
    // ever set by building the calculation calendar.
    bool hadCalendarError() const { return m_hadCalendarError; }
    void setHadCalendarError(bool error) { m_hadCalendarError = error; }
    bool calendarError() const { return m_hadCalendarError; }
    void setCalendarError(bool error) { m_hadCalendarError = error; }
    bool haveCustomFinish() const { return m_haveCustomFinish; }
    void setHaveCustomFinish(bool custom) { m_haveCustomFinish = custom; }

    // ---- Recording setters: the current value goes to its value before an
    // edit, then the new value is stored. Nothing else happens; the reactions
    // of the scheduling section follow where wanted. ----
    void setStart(VLDateTime start) override
    {
        m_oldStart = m_start;
        m_start = start;
    }
    void setFinish(VLDateTime finish) override
    {
        m_oldFinish = m_finish;
        m_finish = finish;
    }
    void setDuration(qint64 duration) override
    {
        m_oldDuration = m_duration;
        m_duration = duration;
    }
    void setWork(double work) override
    {
        m_oldWork = m_work;
        m_work = work;
    }
    void setActualWork(double work) override
    {
        setPriorValue(&VLAssignmentPriorValues::actualWork, m_actualWork);
        m_actualWork = work;
    }
    void setOvertimeWork(double work) override
    {
        setPriorValue(&VLAssignmentPriorValues::overtimeWork, m_overtimeWork);
        m_overtimeWork = work;
    }
    void setActualOvertimeWork(double work) override
    {
        setPriorValue(&VLAssignmentPriorValues::actualOvertimeWork, m_actualOvertimeWork);
        m_actualOvertimeWork = work;
    }
    void setCost(double cost)
    {
        setPriorValue(&VLAssignmentPriorValues::cost, m_cost);
        m_oldWork = m_work;
        m_cost = cost;
    }
    void setActualCost(double cost)
    {
        setPriorValue(&VLAssignmentPriorValues::cost, m_cost);
        setPriorValue(&VLAssignmentPriorValues::actualCost, m_actualCost);
        m_oldWork = m_work;
        setPriorValue(&VLAssignmentPriorValues::actualWork, m_actualWork);
        m_actualCost = cost;
    }
    // Units and peak units become the new value.
    void setUnits(double units) override
    {
        setPriorValue(&VLAssignmentPriorValues::units, m_units);
        m_units = units;
        m_calcUnits = units;
    }

    // ---- Plain writes of the values a file reader fills in: the field is
    // set and nothing is recorded. The calculation units are the peak
    // units (setPeakUnits). ----
    void setStartValue(VLDateTime start) { m_start = start; }
    void setFinishValue(VLDateTime finish) { m_finish = finish; }
    void setDelayValue(qint64 delay) { m_delay = delay; }
    void setWorkValue(double work) { m_work = work; }
    void setActualWorkValue(double work) { m_actualWork = work; }
    void setOvertimeWorkValue(double work) { m_overtimeWork = work; }
    void setActualOvertimeWorkValue(double work) { m_actualOvertimeWork = work; }
    void setCostValue(double cost) { m_cost = cost; }
    void setActualCostValue(double cost) { m_actualCost = cost; }
    void setUnitsValue(double units) { m_units = units; }
    void setCalcCalendar(const std::shared_ptr<VLCalendar> &calendar) { m_calcCalendar = calendar; }
    // Moves by the calendar with the task's elapsed flag; nullDuration tells the
    // calendar that the duration in question is 0.
    VLDateTime moveStart(VLDateTime date, qint64 offset, bool nullDuration) const;
    VLDateTime moveFinish(VLDateTime date, qint64 offset, bool nullDuration) const;

    // ---- Values before an edit ----
    VLDateTime oldStart() const { return m_oldStart; }
    void setOldStart(VLDateTime date) { m_oldStart = date; }
    VLDateTime oldFinish() const { return m_oldFinish; }
    void setOldFinish(VLDateTime date) { m_oldFinish = date; }
    qint64 oldDuration() const { return m_oldDuration; }
    void setOldDuration(qint64 duration) { m_oldDuration = duration; }
    qint64 oldSplitDuration() const { return priorValues().splitDuration; }
    void setOldSplitDuration(qint64 duration) { setPriorValue(&VLAssignmentPriorValues::splitDuration, duration); }
    double oldUnits() const { return priorValues().units; }
    void setOldUnits(double units) { setPriorValue(&VLAssignmentPriorValues::units, units); }
    double oldPeakUnits() const { return priorValues().peakUnits; }
    void setOldPeakUnits(double units) { setPriorValue(&VLAssignmentPriorValues::peakUnits, units); }
    double oldWork() const { return m_oldWork; }
    void setOldWork(double work) { m_oldWork = work; }
    double oldOvertimeWork() const { return priorValues().overtimeWork; }
    void setOldOvertimeWork(double work) { setPriorValue(&VLAssignmentPriorValues::overtimeWork, work); }
    double oldActualWork() const { return priorValues().actualWork; }
    void setOldActualWork(double work) { setPriorValue(&VLAssignmentPriorValues::actualWork, work); }
    double oldActualOvertimeWork() const { return priorValues().actualOvertimeWork; }
    void setOldActualOvertimeWork(double work) { setPriorValue(&VLAssignmentPriorValues::actualOvertimeWork, work); }
    double oldCost() const { return priorValues().cost; }
    void setOldCost(double cost) { setPriorValue(&VLAssignmentPriorValues::cost, cost); }
    double oldActualCost() const { return priorValues().actualCost; }
    void setOldActualCost(double cost) { setPriorValue(&VLAssignmentPriorValues::actualCost, cost); }

    // ---- Defaults of a row of the new-assignments dialog ----
    VLDateTime defaultStart() const { return editValues().defaultStart; }
    void setDefaultStart(VLDateTime date) { mutableEditValues().defaultStart = date; }
    VLDateTime defaultFinish() const { return editValues().defaultFinish; }
    void setDefaultFinish(VLDateTime date) { mutableEditValues().defaultFinish = date; }
    qint64 defaultDelay() const { return editValues().defaultDelay; }
    void setDefaultDelay(qint64 delay) { mutableEditValues().defaultDelay = delay; }
    qint64 defaultDuration() const { return editValues().defaultDuration; }
    void setDefaultDuration(qint64 duration) { mutableEditValues().defaultDuration = duration; }
    double defaultWork() const { return editValues().defaultWork; }
    void setDefaultWork(double work) { mutableEditValues().defaultWork = work; }
    double defaultOvertimeWork() const { return editValues().defaultOvertimeWork; }
    void setDefaultOvertimeWork(double work) { mutableEditValues().defaultOvertimeWork = work; }
    double defaultCost() const { return editValues().defaultCost; }
    void setDefaultCost(double cost) { mutableEditValues().defaultCost = cost; }
    double defaultCalcUnits() const { return editValues().defaultCalcUnits; }
    void setDefaultCalcUnits(double units) { mutableEditValues().defaultCalcUnits = units; }
    double defaultUnits() const { return editValues().defaultUnits; }
    void setDefaultUnits(double units) { mutableEditValues().defaultUnits = units; }
    VLUnitFormat defaultUnitAccrual() const { return editValues().defaultUnitAccrual; }
    void setDefaultUnitAccrual(VLUnitFormat accrual) { mutableEditValues().defaultUnitAccrual = accrual; }
    VLResourceKind defaultResourceType() const { return editValues().defaultResourceType; }
    void setDefaultResourceType(VLResourceKind type) { mutableEditValues().defaultResourceType = type; }

    // ---- Values computed for committing (the dialog and the task's spreading
    // of actual work write them) ----
    VLDateTime newStart() const { return editValues().newStart; }
    void setNewStart(VLDateTime date) { mutableEditValues().newStart = date; }
    VLDateTime newFinish() const { return editValues().newFinish; }
    void setNewFinish(VLDateTime date) { mutableEditValues().newFinish = date; }
    qint64 newDelay() const { return editValues().newDelay; }
    void setNewDelay(qint64 delay) { mutableEditValues().newDelay = delay; }
    qint64 newDuration() const { return editValues().newDuration; }
    void setNewDuration(qint64 duration) { mutableEditValues().newDuration = duration; }
    qint64 newSplitDuration() const { return editValues().newSplitDuration; }
    void setNewSplitDuration(qint64 duration) { mutableEditValues().newSplitDuration = duration; }
    double newWork() const { return editValues().newWork; }
    void setNewWork(double work) { mutableEditValues().newWork = work; }
    double newOvertimeWork() const { return editValues().newOvertimeWork; }
    void setNewOvertimeWork(double work) { mutableEditValues().newOvertimeWork = work; }
    double newCost() const { return editValues().newCost; }
    void setNewCost(double cost) { mutableEditValues().newCost = cost; }
    double newUnits() const { return editValues().newUnits; }
    void setNewUnits(double units) { mutableEditValues().newUnits = units; }
    double newActualWork() const { return editValues().newActualWork; }
    void setNewActualWork(double work) { mutableEditValues().newActualWork = work; }

    // ---- What was typed in the new-assignments dialog (null: nothing) ----
    QDateTime editedStart() const { return editValues().editedStart; }
    void setEditedStart(const QDateTime &date) { mutableEditValues().editedStart = date; }
    QDateTime editedFinish() const { return editValues().editedFinish; }
    void setEditedFinish(const QDateTime &date) { mutableEditValues().editedFinish = date; }
    QString editedWork() const { return editValues().editedWork; }
    void setEditedWork(const QString &text) { mutableEditValues().editedWork = text; }
    QString editedOvertimeWork() const { return editValues().editedOvertimeWork; }
    void setEditedOvertimeWork(const QString &text) { mutableEditValues().editedOvertimeWork = text; }
    QString editedRemainingWork() const { return editValues().editedRemainingWork; }
    void setEditedRemainingWork(const QString &text) { mutableEditValues().editedRemainingWork = text; }
    QString editedUnits() const { return editValues().editedUnits; }
    void setEditedUnits(const QString &text) { mutableEditValues().editedUnits = text; }
    QVariant editedCost() const { return editValues().editedCost; }
    void setEditedCost(const QVariant &cost) { mutableEditValues().editedCost = cost; }

    // ---- Owner values of the distribution ----
    // The resource's; material without a resource.
    VLResourceKind resourceType() const override;
    // The task's; fixed units and not elapsed without a task.
    VLTaskKind taskType() const override;
    bool durationEnumerated() const override;
    // Work resources only.
    bool shouldAdjustWork() const override { return resourceType() == VLResourceKind::Work; }
    bool shouldRoundWork() const override { return resourceType() == VLResourceKind::Work; }
    qint64 remainingDuration() const override { return std::max<qint64>(m_duration - m_actualDuration, 0); }
    double remainingWork() const override { return std::max(m_work - m_actualWork, 0.0); }
    double remainingOvertimeWork() const override { return std::max(m_overtimeWork - m_actualOvertimeWork, 0.0); }
    double regularWork() const { return m_work - m_overtimeWork; }
    // The units of work calculations: the units of work and cost resources; for
    // material the work per minute of the task duration recorded on the
    // assignment (0 without one).
    double calcUnits() const override;
    // Overtime per unit of regular work; the overtime itself without regular
    // work; 0 without overtime.
    double overtimeWorkRatio() const override;
    VLTimephasedOwnerKind timephasedOwnerKind() const override { return VLTimephasedOwnerKind::Assignment; }
    VLCodingPtr timephasedParentArchiveObject() const override;
    VLTimephasedDataParent *usageTask() const override;
    VLTimephasedDataParent *usageResource() const override;
    VLTimephasedDataParent *usageCurrentBaseline() const override;
    double maxUnits() const override;
    bool hasBudgetResource() const override;
    // Work in the resource's kind (material in its label), units with the
    // assignment's accrual.
    QString usageWorkString(double work) const override;
    QString usageUnitsString(double units) const override;

    // ---- Texts of work and units ----
    // Work minutes as text: material in units (and the label), a work resource
    // in the project's work format; "" for other types.
    static QString workStringValue(
        double work, const VLPlanServices *project, VLResourceKind resourceType, const QString &label);
    static double workFromStringValue(const QString &text, const VLPlanServices *project, VLResourceKind resourceType);
    static QString unitStringValue(double units, VLUnitFormat accrual, VLResourceKind resourceType,
        const QString &label, const VLPlanServices *project);
    // Units of a typed text; a material text may change the accrual (in/out).
    static double unitFromStringValue(
        const QString &text, VLUnitFormat *accrual, VLResourceKind resourceType, const QString &label);
    // The assignment's units as text (in VLAssignment.cpp).
    QString unitString() const;

    // =====================================================================
    // Archive (VLAssignmentCoding.cpp)
    // =====================================================================

    // Written first; 32 and lower are read by the legacy reader.
    static constexpr qint64 VLAssignmentSaveVersion = 33;

    QString archiveClassName() const override { return QStringLiteral("VLAssignment"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    // With a VLKeyedUnarchiver: lists the assignment with its task and
    // resource; without either it stays unlisted and decodedAssignmentIsValid()
    // is false (the project drops it).
    void initWithCoder(VLArchiveDecoder &coder) override;
    void initPre3AssignmentWithCoder(VLArchiveDecoder &coder);
    bool decodedAssignmentIsValid() const { return m_task && m_resource; }
    static void registerArchiveClasses();

    // =====================================================================
    // Scheduling and propagation (VLAssignmentScheduling.cpp)
    // =====================================================================

    // ---- Dates and durations on the calculation calendar ----
    VLDateTime startForDate(VLDateTime date, qint64 offset) const;
    VLDateTime finishForDate(VLDateTime date, qint64 offset) const;
    VLDateTime validateStartForDate(VLDateTime date, bool nextDate) const;
    VLDateTime validateFinishForDate(VLDateTime date, bool nextDate) const;
    VLDateTime taskStartForDate(VLDateTime date, qint64 offset) const;
    VLDateTime taskFinishForDate(VLDateTime date, qint64 offset) const;
    // Working minutes of the assignment's work on the day of date.
    qint64 durationForDate(VLDateTime date) const;
    qint64 durationInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate) const;
    quint64 durationInMinutesForDate(VLDateTime date) override;
    double workingTimeInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate) const;
    double maxWorkInMinutesForDate(VLDateTime date) override;

    // ---- Calendar ----
    void rebuildCalcCalendar();
    void calendarDidChange(bool tell);

    // ---- Task changes ----
    void taskStartDidChange();
    void taskFinishDidChange();
    void taskDurationDidChange();
    void taskDurationEnumeratedDidChange();
    void taskWorkDidChange(double work);
    void taskCalendarDidChange();
    void taskActualWorkDidChange(double work);
    void taskActualDurationDidChange();
    void taskActualStartDidChange();
    void taskActualFinishDidChange();
    void taskPercentCompleteDidChange();
    void summaryDatesDidChange();
    void taskDidChange(bool tell);

    // ---- Resource changes ----
    void resourceMaxUnitsDidChange();
    void resourceCalendarDidChange();
    void resourceCostsDidChange();
    void resourceDidChange(bool tell);

    // ---- Own field changes, after the new value was stored ----
    void startDidChange(bool tell);
    void finishDidChange(bool tell);
    void durationDidChange(bool tell);
    void actualStartDidChange(bool tell);
    void actualFinishDidChange(bool tell);
    void workDidChange(bool tell);
    void percentWorkCompleteDidChange(bool tell);
    void actualWorkDidChange(bool tell);
    void overtimeWorkDidChange(bool tell);
    void actualOvertimeWorkDidChange(bool tell);
    void unitsDidChange(bool tell);
    void costDidChange(bool tell);
    void actualCostDidChange(bool tell);
    void costRateTableDidChange(bool tell);
    void workContourDidChange(bool tell);

    // ---- Siblings ----
    void assignmentDidChangeActualStart(VLDateTime actualStart);

    // ---- Distribution ----
    void timephasedDataDidChange(bool tell);
    void timephasedStartDidChange(VLDateTime start) override;
    void timephasedFinishDidChange(VLDateTime finish) override;
    void initTimephasedData();
    void initTimephasedDataWithTimephasedData(const VLTimephasedData &taskData, double calcUnits, bool onlySplits);
    void addSplitFromDate(VLDateTime fromDate, VLDateTime toDate);
    void removeSplitFromDate(VLDateTime fromDate, VLDateTime toDate);
    void updateUsageDetailValues() override;
    void prepareUsageDetailValues() const override;
    void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType) override;

    // ---- Derived durations ----
    void calculateTaskDuration();
    void calculateDuration();
    void calculateActualDuration();
    void calculateAllValuesAfterLoad();

    // =====================================================================
    // Costs and progress (VLAssignmentCosts.cpp)
    // =====================================================================

    void calculateCosts();
    void calculateCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate) override;
    void calculateProgress();
    void calculateProgress(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate) override;
    void clearProgress();
    void calculateMaterialValues();

    // =====================================================================
    // Usage detail values (VLAssignmentUsage.cpp)
    // =====================================================================

    QVariant usageDetailValueForDetail(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const override
    {
        return timephasedUsageDetailValue(detail, fromDate, toDate, unitType);
    }
    bool isUsageDetailEditable(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const override
    {
        return isTimephasedUsageDetailEditable(detail, fromDate, toDate, unitType);
    }
    // Work details (empty: no work) and cost details of the resource's type.
    bool isValidUsageDetailValue(const QVariant &value, const QString &detail, QString *errorDescription) const override;
    // Work (or cost, for a cost resource) typed into a usage cell, as one
    // undoable step; the contour becomes custom. Answers NO (nothing
    // registered) when the cell already shows the value or zero work would
    // be placed outside the assignment.
    bool setUsageDetailValue(const QVariant &value, const QString &detail, VLDateTime fromDate, VLDateTime toDate,
        qint32 unitType, VLChangeOptions options);
    // Back to a flat contour over the assignment's working time.
    bool removeAllUsageDetailValues(VLChangeOptions options);
    // Puts an undoDictionaryWithTaskAndAssignments() back, registering the redo.
    void undoTimephasedDataChange(const QVariantMap &dictionary);

    // =====================================================================
    // Properties, baselines and earned value (VLAssignmentProperties.cpp)
    // =====================================================================

    // Stores the delay; the task start moves to the delay's working time
    // before the assignment's start.
    void setDelay(qint64 delay);
    // "%1 -> %2": the task's and the resource's names.
    QString caption() const;
    // Against the current baseline (never saved: no dates, no work or cost).
    double workVariance() const;
    double costVariance() const;
    // Minutes; whole calendar days of difference count as working days of
    // the project's minutes per day unless the duration is elapsed. 0
    // without a baseline date.
    qint64 startVariance() const;
    qint64 finishVariance() const;
    // The scheduling record: the assignment's dates and duration with the
    // task's constraint; the split duration is left as the caller set it.
    void getDates(_VLDateData *data) const;
    // Start, finish and duration from the record (each recorded), then the
    // work as duration × units + overtime.
    void setDates(const _VLDateData &data);
    // Baselines 0 to 10.
    void saveBaseline(quint64 index);
    void clearAllBaselines();
    // Earned-value indices from the stored ACWP, BCWP and BCWS; ratios are
    // 0 where their divisor is, rounded to cents.
    double acwp() const override { return m_acwp; }
    double bcwp() const override { return m_bcwp; }
    double bcws() const override { return m_bcws; }
    double cv() const override { return m_bcwp - m_acwp; }
    double sv() const override { return m_bcwp - m_bcws; }
    double cpi() const override;
    double spi() const override;
    double cvPercent() const override;
    double svPercent() const override;
    double eac() const override;
    double tcpi() const override;
    double vac() const override;
    // The resources pass: ACWP, BCWP and BCWS up to the project's status
    // date; ACWP and BCWP are added to the resource's.
    void calculateEVValues() override;

    // ---- Values of the current baseline ----
    VLDateTime baseStart() const;
    void setBaseStart(VLDateTime date);
    VLDateTime baseFinish() const;
    void setBaseFinish(VLDateTime date);
    double baseWork() const;
    void setBaseWork(double work);
    double baseWorkBudget() const;
    void setBaseWorkBudget(double budget);
    double baseCost() const;
    void setBaseCost(double cost);
    double baseCostBudget() const;
    void setBaseCostBudget(double budget);

    // ---- Texts ----
    // The row under its task: the resource's name with the cost (cost
    // resource) or the units (material; work unless exactly 100 %) in
    // parentheses; "" without a resource.
    QString description() const;
    // A typed unit text; empty text changes nothing, peak units stay.
    void setUnitString(const QString &text);
    QString workString() const;
    // "" unless the resource is a work resource.
    QString overtimeWorkString() const;

    // ---- Entry type and state ----
    static QStringList entryTypes();
    // The styles library's keys: the one assignment style.
    static QStringList entryStyles() { return entryTypes(); }
    QString entryTypeString() const override;
    QList<std::shared_ptr<VLEntryStateInfoData>> entryStateInfos() const;
    // The calendar error and the over-allocation into the project's lists.
    void updateProjectState() override;

    // =====================================================================
    // Checked setters (VLAssignmentSetters.cpp)
    // =====================================================================

    // User edits of work, start and finish. Each chain checks the value
    // against the scheduling rules, asks the user where one is broken (or,
    // with scheduling messages off, leaves the project's last warning and
    // refuses) and only then writes the value, reacts, registers undo and
    // notifies. oldValue holds the column's undo values, empty when no undo is
    // to be registered. The handler, when given, is called exactly once: true
    // when the value was written, false when it was refused.
    void setWorkWithCheck(double work, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    void setWorkWithCheckReady(double work, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    void setStartWithCheck(VLDateTime start, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    void setStartWithCheckNoneWorkingDay(const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue,
        bool notify, CompletionHandler handler);
    void setStartWithCheckResourceDates(const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue,
        bool notify, CompletionHandler handler);
    void setStartWithCheckReady(const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify,
        CompletionHandler handler);
    void setFinishWithCheck(VLDateTime finish, const QVariantMap &oldValue, bool notify, CompletionHandler handler);
    void setFinishWithCheckNoneWorkingDay(const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue,
        bool notify, CompletionHandler handler);
    void setFinishWithCheckResourceDates(const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue,
        bool notify, CompletionHandler handler);
    void setFinishWithCheckReady(const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify,
        CompletionHandler handler);

    // =====================================================================
    // Text, equality and order (VLAssignmentText.cpp)
    // =====================================================================

    // The text of one column for copied usage rows; never none. "VLTask…"
    // and "VLResource…" identifiers name the assignment's columns; the
    // options are not consulted.
    QString stringValueForColumn(const QString &column, const QVariantMap &options) const override;
    // The same object, or an assignment of the very same task and resource.
    bool isEqual(const VLAssignment *other) const;
    // Ascending by start: -1, 0 or 1.
    int compareStartDate(const VLAssignment &other) const;

    // =====================================================================
    // Field access by column (VLAssignmentFieldAccess.cpp)
    // =====================================================================

    // Assignment rows are asked with task and resource column identifiers
    // too: "VLTask…" and "VLResource…" name the assignment's own column of
    // the same name; user-defined columns keep their identifier.
    static QString normalizedColumn(const QString &column);
    bool isFieldEditable(const QString &column) const override;
    // The checks that hold for a value meant for any assignment of project
    // (no editability check, identifiers taken as given).
    static bool isValidValue(
        const QVariant &value, const QString &column, QString *errorDescription, const VLPlanServices *project);
    bool isValidValue(const QVariant &value, const QString &column, QString *errorDescription) const override;
    QVariant valueForColumn(const QString &column) const override;
    // Answers whether the value was taken over or handed to a checked setter;
    // the handler is called exactly once, with whether the value was written.
    bool setValue(const QVariant &value, const QString &column, VLChangeOptions options,
        CompletionHandler completionHandler) override;
    // A grid cell's commit: style, row height and value as one undo step.
    void setValue(const QVariant &value, const VLEntryStylePtr &style, quint64 rowHeight, const QString &column,
        const QString &table, const QString &viewName, VLChangeOptions options) override;
    // Replays an undo record of a column edit; the replay registers its inverse.
    void setValueForUndo(const QVariantMap &record);
    bool isUndo() const { return m_isUndo; }
    // Scheduling columns: a snapshot of the task and all its assignments
    // (with the resource for the resource column); others: {column: value}.
    QVariantMap undoValuesForColumn(const QString &column) const override;
    // The column's value, or a null QVariant of nullptr for none.
    QVariant valueForUndoDictionaryAndColumn(const QString &column) const;
    // {"VLAssignmentUndoObject", "VLAssignmentTimephasedData"}.
    QVariantMap undoDictionary() const;
    void setUndoDictionary(const QVariantMap &dictionary);
    // {"VLTask": a copy of the task, "VLAssignments": {GUID: undoDictionary()}}.
    QVariantMap undoDictionaryWithTaskAndAssignments() const;
    // Assignments no longer in the project are skipped.
    void setUndoDictionaryWithTaskAndAssignments(const QVariantMap &dictionary);
    // The same plus "VLResource": a copy of the resource.
    QVariantMap undoDictionaryWithTaskAssignmentsAndResource() const;
    void setUndoDictionaryWithTaskAssignmentsAndResource(const QVariantMap &dictionary);
    static QStringList readableTypesForPasteboard();
    QStringList writableTypesForPasteboard() const;

protected:
    // ---- Helpers shared by the sections ----
    // Working minutes between two dates on the calendar (elapsed flag of the task).
    qint64 workingDuration(VLDateTime from, VLDateTime to) const;
    // The date duration working minutes after start.
    VLDateTime finishFromStart(VLDateTime start, qint64 duration, qint64 splitDuration) const;
    // Per-unit minutes of a material accrual; 0 for a fixed amount.
    qint64 perUnitMinutes() const;
    void takeDistributionValues();
    void limitWorkValues();
    void materialUnitsFromWork();
    void restartAtEarliestStart();
    // Nothing done: the actual values and the percentage back to none, the
    // complete-through and resume dates at the start. The actual start is
    // the caller's.
    void resetProgressValues();
    // Not started: back at the earliest start, without actual start, nothing
    // done.
    void startOver();
    void progressAndCosts();
    void tellTask(bool tell);
    void collapseToStart(bool keepCostWork);
    // No work of any kind, and no units to do it at.
    void clearWorkValues();
    // No work at all: no duration, the flat distribution, the values taken
    // from it.
    void dropAllWork();
    // The finish, the distribution and the progress dates follow a start
    // that moved.
    void followMovedStart();
    // The other assignments of the task take this one's actual start.
    void tellSiblingsActualStart();
    // A date moved or validated by one of the calculation calendar's
    // questions; plain minutes for an elapsed task or without a calendar.
    using CalendarMove = VLDateTime (VLCalendar::*)(VLDateTime, qint64, bool, bool);
    using CalendarValidation = VLDateTime (VLCalendar::*)(VLDateTime, bool, bool, bool);
    VLDateTime moveOnCalendar(VLDateTime date, qint64 offset, bool nullDuration, CalendarMove move) const;
    VLDateTime validateOnCalendar(VLDateTime date, bool nextDate, CalendarValidation validate) const;
    // The earliest start (or latest finish) that the task's other
    // assignments give for date moved by offset; nullDate when none does.
    // Needs the task.
    enum class DateEdge { Start, Finish };
    VLDateTime siblingsDate(VLDateTime date, qint64 offset, DateEdge edge) const;

private:
    friend class VLSummaryAssignment;
    // The MPP import writes the work over time and the values it gives.
    friend struct VLMppTimephasedImport;
    // The runs of fields that the archive writes and reads through one table,
    // and the reading steps that every record version shares (VLAssignmentCoding.cpp).
    struct ArchiveFields;

    void copyFieldsFrom(const VLAssignment &source);
    // updateValues(), with or without the per-day usage values: those are
    // derived, and taking them first builds every entry's days of the plan.
    // An edit's undo record leaves them out, since a recalculation follows
    // whenever it is put back.
    void takeValues(const VLAssignment &source, bool withUsageDays);
    VLAssignmentPtr snapshot(bool withUsageDays) const;
    void createBaselines();
    // The block, or its defaults while none is made; the writer makes it.
    const VLAssignmentEditValues &editValues() const;
    VLAssignmentEditValues &mutableEditValues();
    const VLAssignmentPriorValues &priorValues() const;
    // Storing 0 (the value an absent block reads) makes no block.
    template <typename T>
    void setPriorValue(T VLAssignmentPriorValues::*field, T value)
    {
        if (!m_priorValues) {
            if (value == T(0) && !std::signbit(value))
                return;
            m_priorValues = std::make_unique<VLAssignmentPriorValues>();
        }
        (*m_priorValues).*field = value;
    }
    // A column's value whatever the resource (a budget row's too), the column
    // normalized (VLAssignmentFieldAccess.cpp); the column texts format it.
    QVariant columnValue(const QString &column) const;

    // ---- Identity and links ----
    VLLazyGuid m_guid;
    VLTask *m_task = nullptr;
    VLResource *m_resource = nullptr;
    VLAssignmentEditingDelegate *m_editingDelegate = nullptr;

    // ---- Owned objects ----
    std::shared_ptr<VLCalendar> m_calcCalendar;
    std::shared_ptr<VLTimephasedData> m_timephasedData;
    mutable QList<std::shared_ptr<VLBaseline>> m_baselines;
    // Few assignments have tags: a block made by the first non-empty list.
    std::unique_ptr<QVariantList> m_tags;

    // ---- Dates ----
    VLDateTime m_taskStart = nullDate;
    VLDateTime m_start = nullDate;
    VLDateTime m_finish = nullDate;
    VLDateTime m_actualStart = nullDate;
    VLDateTime m_actualFinish = nullDate;
    VLDateTime m_completeThrough = nullDate;
    VLDateTime m_resume = nullDate;
    VLDateTime m_taskFinish = nullDate;

    // ---- Durations ----
    qint64 m_delay = 0;
    qint64 m_levelingDelay = 0;
    VLDurationFormat m_levelingDelayFormat = VLDurationFormat::ElapsedDays;
    qint64 m_duration = 0;
    qint64 m_actualDuration = 0;
    qint64 m_splitDuration = 0;
    qint64 m_taskDuration = 0;

    // ---- Progress, work, budgets, costs ----
    qint64 m_percentWorkComplete = 0;
    double m_work = 0.0;
    double m_actualWork = 0.0;
    double m_overtimeWork = 0.0;
    double m_actualOvertimeWork = 0.0;
    double m_workBudget = 0.0;
    double m_costBudget = 0.0;
    double m_cost = 0.0;
    double m_actualCost = 0.0;
    double m_remainingCost = 0.0;
    double m_overtimeCost = 0.0;
    double m_actualOvertimeCost = 0.0;
    double m_remainingOvertimeCost = 0.0;

    // ---- Units ----
    double m_units = 1.0;
    double m_calcUnits = 0.0;
    quint64 m_costRateTable = 0;
    VLUnitFormat m_unitAccrual = VLUnitFormat::None;
    VLWorkContour m_workContour = VLWorkContour::Flat;

    // ---- Flags ----
    bool m_overAllocated = false;
    bool m_confirmed = false;
    bool m_responsePending = false;
    bool m_updateNeeded = false;
    bool m_hadCalendarError = false;
    bool m_haveCustomFinish = false;
    // Set while an undo record of a column edit is replayed: values are then
    // not validated again.
    bool m_isUndo = false;
    // A summary assignment has no baselines at all.
    bool m_withoutBaselines = false;

    // ---- Values before an edit ----
    VLDateTime m_oldStart = nullDate;
    VLDateTime m_oldFinish = nullDate;
    qint64 m_oldDuration = 0;
    double m_oldWork = 0.0;
    // The rest, made when first needed (see VLAssignmentPriorValues).
    std::unique_ptr<VLAssignmentPriorValues> m_priorValues;

    // Made on the first write (see VLAssignmentEditValues).
    std::unique_ptr<VLAssignmentEditValues> m_editValues;
};

// An assignment of a task without a resource, scheduled exactly as its task.
class VLSummaryAssignment : public VLAssignment
{
public:
    explicit VLSummaryAssignment(VLTask *task);
};
