// What a timephased distribution needs of the entry that owns it.
//
// Tasks, resources, assignments and baselines each own one VLTimephasedData and
// implement this interface for it. The data reads the owner's dates, durations,
// work, units, calendar and types, and tells it when a range edit moved the
// data start or finish. The data never owns its owner and must not be used
// once the owner is gone.
//
// Units of the values: dates are minute dates (VLDateTime); durations are
// working minutes on the owner's calculation calendar (calendar minutes when
// the duration is elapsed); work is a count of minutes of work (one resource at
// 100 % for one minute gives 1.0); units are work per minute of duration.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"
#include "VLUsageDetailValue.h"

#include <QtCore/QList>
#include <QtCore/QVarLengthArray>
#include <QtCore/QString>

class VLCalendar;
class VLTimephasedData;
enum class VLResourceKind : qint32;
enum class VLTaskKind : qint32;

// Which kind of entry owns a distribution. A few rules differ by kind: a task
// or a baseline without work is distributed as if one unit worked for its
// duration, and only entries (not baselines) have actual work of their own.
enum class VLTimephasedOwnerKind { Task, Resource, Assignment, Baseline };

class VLTimephasedDataParent;
using VLUsageOwnerList = QVarLengthArray<VLTimephasedDataParent *, 8>;

class VLTimephasedDataParent
{
public:
    virtual ~VLTimephasedDataParent() = default;

    // Told after a range edit cut the data at its start or at its finish. An
    // assignment takes its dates, durations and work from its data again; the
    // other owners do nothing.
    virtual void timephasedStartDidChange(VLDateTime start) = 0;
    virtual void timephasedFinishDidChange(VLDateTime finish) = 0;

    // Per-day buffer services (filled by the day buffer of the usage views).
    virtual double maxWorkInMinutesForDate(VLDateTime date) = 0;
    virtual void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType) = 0;
    virtual void calculateCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate) = 0;
    // Part of the owner protocol; the data itself never calls it.
    virtual void calculateProgress(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate) = 0;

    // The owner's duration is elapsed (calendar minutes); passed to every
    // calendar computation of the data.
    virtual bool durationEnumerated() const = 0;

    virtual VLDateTime start() const = 0;
    virtual VLDateTime finish() const = 0;
    // Read when the data has no intervals.
    virtual VLDateTime completeThrough() const = 0;
    virtual qint64 duration() const = 0;
    virtual qint64 splitDuration() const = 0;
    virtual qint64 actualDuration() const = 0;
    virtual qint64 remainingDuration() const = 0;
    // Total work, regular plus overtime.
    virtual double work() const = 0;
    virtual double actualWork() const = 0;
    virtual double remainingWork() const = 0;
    virtual double overtimeWork() const = 0;
    virtual double actualOvertimeWork() const = 0;
    virtual double remainingOvertimeWork() const = 0;
    virtual double peakUnits() const = 0;
    // Assigned units: work per minute of duration.
    virtual double units() const = 0;
    // Units used for calculation where the data has no intervals.
    virtual double calcUnits() const = 0;
    // Overtime work per unit of regular work.
    virtual double overtimeWorkRatio() const = 0;
    // The calendar the owner is scheduled on; none means plain minutes.
    virtual VLCalendar *calcCalendar() const = 0;
    virtual VLTaskKind taskType() const = 0;
    // Tasks and baselines answer work.
    virtual VLResourceKind resourceType() const = 0;
    // YES: a moved finish re-derives the work of the last interval from its
    // rate; NO: the work stays and is spread over the new duration.
    virtual bool shouldAdjustWork() const = 0;
    // Work derived from rates is rounded to whole minutes.
    virtual bool shouldRoundWork() const = 0;

    virtual VLTimephasedOwnerKind timephasedOwnerKind() const = 0;
    // The owner as an archivable object, written as the data's conditional
    // back reference. None when the owner is not archived.
    virtual VLCodingPtr timephasedParentArchiveObject() const = 0;

    // The setters below complete the owner protocol. The data never calls
    // them; owners that keep the field override them.
    virtual void setStart(VLDateTime) { }
    virtual void setFinish(VLDateTime) { }
    virtual void setCompleteThrough(VLDateTime) { }
    virtual void setDuration(qint64) { }
    virtual void setSplitDuration(qint64) { }
    virtual void setActualDuration(qint64) { }
    virtual void setWork(double) { }
    virtual void setActualWork(double) { }
    virtual void setOvertimeWork(double) { }
    virtual void setActualOvertimeWork(double) { }
    virtual void setPeakUnits(double) { }
    virtual void setTaskType(VLTaskKind) { }

    // ---- Usage buffers and values per period ----
    // Where the day records of a rebuild go and what the period rules ask of
    // the owner. The defaults answer for an owner that is linked to nothing:
    // no targets, no assignments, children or baseline, no delay, no budget.

    // The owner's own distribution; none for an owner without one.
    virtual VLTimephasedData *timephasedData() const { return nullptr; }
    // Rebuilds the owner's day buffer (a task: its whole subtree).
    virtual void updateUsageDetailValues() { }
    // Brings the day buffers of the owner's project up to date before they
    // are read: a recalculation leaves them to be rebuilt on first read. A
    // baseline's days are its own, built when it is saved: nothing to do.
    virtual void prepareUsageDetailValues() const { }
    // A task's summary task; an assignment's task and resource.
    virtual VLTimephasedDataParent *usageSummaryTask() const { return nullptr; }
    virtual VLTimephasedDataParent *usageTask() const { return nullptr; }
    virtual VLTimephasedDataParent *usageResource() const { return nullptr; }
    // A task's assignments in list order and its child tasks. Every task is
    // asked in a walk, and most have few: up to eight take no allocation.
    virtual VLUsageOwnerList usageAssignments() const { return {}; }
    virtual VLUsageOwnerList usageChildTasks() const { return {}; }
    // The baseline shown as current; none when the entry has none.
    virtual VLTimephasedDataParent *usageCurrentBaseline() const { return nullptr; }
    // A task that is marked as null keeps no buffer.
    virtual bool isUsageNull() const { return false; }
    virtual bool isUsageSummary() const { return false; }
    // The units a resource may give (an assignment answers its resource's).
    virtual double maxUnits() const { return 1.0; }
    virtual void setOverAllocated(bool) { }
    // A task's fixed cost and its share in a range, added to the record.
    virtual double fixedCost() const { return 0.0; }
    virtual void calculateFixedCosts(VLUsageDetailValue *, VLDateTime, VLDateTime) { }
    // An assignment's delay after its task's start, and that start.
    virtual qint64 delay() const { return 0; }
    virtual VLDateTime taskStart() const { return start(); }
    // An assignment of a budget resource has no values per period.
    virtual bool hasBudgetResource() const { return false; }
    // Texts of the values per period: work in the owner's work format and
    // units as the owner shows them.
    virtual QString usageWorkString(double work) const { return QString::number(work); }
    virtual QString usageUnitsString(double units) const { return QString::number(units); }
};
