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

class VLCalendar;

// Which kind of entry owns a distribution. A few rules differ by kind: a task
// or a baseline without work is distributed as if one unit worked for its
// duration, and only entries (not baselines) have actual work of their own.
enum class VLTimephasedOwnerKind { Task, Resource, Assignment, Baseline };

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
    virtual void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, qint32 resourceType) = 0;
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
    // 0 fixed units, 1 fixed duration, 2 fixed work.
    virtual qint32 taskType() const = 0;
    // 0 material, 1 work, 2 cost. Tasks and baselines answer 1.
    virtual qint32 resourceType() const = 0;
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
    virtual void setTaskType(qint32) { }
};
