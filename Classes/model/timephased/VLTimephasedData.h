// The distribution of an entry's work over time.
//
// Every task, resource, assignment and baseline owns one VLTimephasedData. It
// holds the owner's work as an ordered list of intervals (VLTimePhasedDataItem)
// shaped by a work contour, keeps done, remaining and overtime work apart,
// follows every change of its owner, answers working-time questions along its
// intervals and keeps a per-day usage buffer.
//
// Invariants that every operation restores before it returns: the intervals
// are in time order and follow each other without gaps in working time (a
// span without work is itself an interval, a split); an interval's offset is
// the sum of the durations before it and its cummulativeWork the running sum
// of work; the totals, durations, complete-through and resume dates are derived
// from the list by updateSummaries().
//
// Numeric policy. Durations and offsets are signed 64-bit working minutes that
// are clamped at 0 wherever a subtraction could take them below, so that no
// difference ever wraps. Every rate whose divisor is 0 (an interval without
// duration, an owner without units, a data without remaining duration) is
// taken as 0 unless the operation documents a better fallback; work values that
// a cut or rescale would drive below 0 become 0. Work values are therefore
// always finite and non-negative.
//
// The owner is reached through VLTimephasedDataParent and never owned.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"
#include "VLTimePhasedBaselineCostDataItem.h"
#include "VLTimePhasedDataItem.h"
#include "VLUsageDayBuffer.h"
#include "VLUsageDetailValue.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <memory>
#include <vector>

class VLBaseUsageDetailValue;
class VLCalendar;
class VLTimephasedDataCalendar;
class VLTimephasedDataParent;
struct VLOverAllocationSums;
struct _VLDateData;
enum class VLResourceKind : qint32;

inline const QString VLTimephasedDataEntryKey = QStringLiteral("VLTimephasedDataEntry");
inline const QString VLTimephasedDataStartKey = QStringLiteral("VLTimephasedDataStart");
inline const QString VLTimephasedDataFinishKey = QStringLiteral("VLTimephasedDataFinish");
inline const QString VLTimephasedDataDataArrayKey = QStringLiteral("VLTimephasedDataDataArray");
inline const QString VLTimephasedDataBaselineCostDataArrayKey = QStringLiteral("VLTimephasedDataBaselineCostDataArray");
inline const QString VLTimephasedDataWorkContourKey = QStringLiteral("VLTimephasedDataWorkContour");
// The single key of an undo snapshot.
inline const QString VLTimephasedDataUndoKey = QStringLiteral("VLTimephasedData");

// Work contours.
enum class VLWorkContour : qint32 {
    Flat = 0,
    BackLoaded = 1,
    FrontLoaded = 2,
    DoublePeak = 3,
    EarlyPeak = 4,
    LatePeak = 5,
    Bell = 6,
    Turtle = 7,
    // Edited by hand; no shape is applied.
    Custom = 8,
};

class VLTimephasedData : public VLCoding
{
public:
    // One step of a contour shape: the units factor for a fraction of the
    // duration.
    struct ContourStep {
        double factor;
        double fraction;
    };

    // A data without owner: no dates, no intervals.
    VLTimephasedData();
    // The flat distribution of the owner (removeAllItems()).
    explicit VLTimephasedData(VLTimephasedDataParent *parent);
    // For an assignment that takes over the remaining work of another one: the
    // intervals of replacedData after its complete-through date, at the new
    // owner's calendar and units. replacedData is cut at its complete-through
    // date on the way (its actuals are saved).
    VLTimephasedData(VLTimephasedDataParent *parent, VLTimephasedData &replacedData);
    ~VLTimephasedData() override;
    VLTimephasedData(const VLTimephasedData &) = delete;
    VLTimephasedData &operator=(const VLTimephasedData &) = delete;

    // A copy without owner and without baseline cost intervals.
    std::shared_ptr<VLTimephasedData> copy() const;
    // The same without the per-day usage values, which are derived: for a
    // record that a recalculation follows when it is put back (an edit's
    // undo). Taking them would first build every entry's days of the plan.
    std::shared_ptr<VLTimephasedData> copyWithoutUsageDays() const;
    // Takes over the other's distribution; none does nothing.
    void updateValues(const VLTimephasedData *other);

    VLTimephasedDataParent *parent() const { return m_parent; }
    // Owners set themselves after decoding when the archive had no reference.
    void setParent(VLTimephasedDataParent *parent) { m_parent = parent; }

    // Undo snapshot of the interval list (dates and contour are not part of it).
    QVariantMap undoDictionary() const;
    void setUndoDictionary(const QVariantMap &dictionary);

    // A baseline's per-day values to and from saved records; none does nothing.
    void saveBaseUsageValues(std::vector<std::shared_ptr<VLBaseUsageDetailValue>> *values) const;
    void loadBaseUsageValues(const std::vector<std::shared_ptr<VLBaseUsageDetailValue>> *values);

    // Keyed archive.
    QString archiveClassName() const override { return QStringLiteral("VLTimephasedData"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    // Makes the timephased classes known to the shared archive class registry.
    static void registerArchiveClasses();

    // Accessors. The lists are the data's own.
    VLTimePhasedDataItemList &data() { return m_data; }
    const VLTimePhasedDataItemList &data() const { return m_data; }
    // The list is made by the first call of the writable form; until then the
    // read-only form answers an empty list.
    QList<VLTimePhasedBaselineCostDataItem> &baselineCostData();
    const QList<VLTimePhasedBaselineCostDataItem> &baselineCostData() const;
    VLDateTime start() const { return m_start; }
    void setStart(VLDateTime start) { m_start = start; }
    VLDateTime finish() const { return m_finish; }
    void setFinish(VLDateTime finish) { m_finish = finish; }
    VLDateTime completeThrough() const { return m_completeThrough; }
    void setCompleteThrough(VLDateTime date) { m_completeThrough = date; }
    VLDateTime resume() const { return m_resume; }
    void setResume(VLDateTime date) { m_resume = date; }
    VLWorkContour workContour() const { return m_workContour; }
    double regularWork() const { return m_regularWork; }
    double overtimeWork() const { return m_overtimeWork; }
    double actualWork() const { return m_actualWork; }
    double actualOvertimeWork() const { return m_actualOvertimeWork; }
    qint64 duration() const { return m_duration; }
    qint64 splitDuration() const { return m_splitDuration; }
    qint64 actualDuration() const { return m_actualDuration; }
    double work() const { return m_regularWork + m_overtimeWork; }
    double remainingWork() const { return work() - m_actualWork; }
    double remainingOvertimeWork() const { return m_overtimeWork - m_actualOvertimeWork; }
    qint64 remainingDuration() const { return std::max<qint64>(m_duration - m_actualDuration, 0); }
    double actualRegularWork() const { return m_actualRegularWork; }
    double remainingRegularWork() const { return m_remainingRegularWork; }
    double actualOvertimeRatio() const { return m_actualOvertimeRatio; }
    double remainingOvertimeRatio() const { return m_remainingOvertimeRatio; }
    double overtimeWorkRatio() const { return m_overtimeWorkRatio; }

    // ---- Contours and item maintenance ----

    // Applies a contour when it differs from the current one.
    void setWorkContour(VLWorkContour contour);
    void workContourDidChange();
    // Lays the remaining work out by a shape; the done part keeps its work.
    void applyContour(const ContourStep *steps, quint64 count, double mean);
    static const ContourStep *contourSteps(VLWorkContour contour, quint64 *count, double *mean);
    // The flat distribution of the owner: one interval over its start to finish.
    void removeAllItems();
    // Keeps the distribution up to date (cutting the interval that spans it).
    void removeAllItemsSince(VLDateTime date);
    // Keeps the distribution from date on; later intervals follow on from it.
    void removeAllItemsUntil(VLDateTime date);
    // An assignment's intervals from its task's: the task's shape at units, or
    // with onlySplits the flat distribution with the task's splits put in.
    void initItemsWithTaskTimephasedData(const VLTimephasedData &taskData, double calcUnits, bool onlySplits);
    void clear();
    void updateSummaries();

    // ---- Work editing over date ranges and splits ----
    // The calendar is the owner's calculation calendar as the caller has it.
    // Reversed ranges (from after to) change nothing.

    bool insertWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool insertRegularWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool insertActualWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool insertActualOvertimeWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool appendWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool appendRegularWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool appendActualWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool appendActualOvertimeWork(double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    // The timescale unit plays no part; it is passed on by the usage views.
    bool setWork(double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar);
    bool setRegularWork(double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar);
    bool setActualWork(double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar);
    bool setActualOvertimeWork(
        double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType, VLCalendar *calendar);
    // A span without work that pushes the later work out.
    void addSplit(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    void addAssignmentSplit(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    void removeAllSplits();
    // Merges another distribution into this one (copies of its intervals).
    void addAssignmentTimephasedData(const VLTimephasedData &other);
    // Lays the intervals end to end from the data start and merges neighbours
    // of equal units; totals are left to the caller.
    void normalizeData();
    // Fills gaps in the offsets with the owner's default work, then updates
    // the totals.
    void fillHolesAndUpdateSummaries(VLCalendar *calendar);

    // ---- Item insertion keeping work or duration ----
    // oldItem summarises what the edited range held before the edit (none
    // allowed).

    void insertItem(const VLTimePhasedDataItem &item, VLCalendar *calendar);
    void addItemAndKeepDuration(
        const VLTimePhasedDataItem &item, const VLTimePhasedDataItem *oldItem, VLCalendar *calendar);
    void addItemAndKeepWork(
        const VLTimePhasedDataItem &item, const VLTimePhasedDataItem *oldItem, VLCalendar *calendar);
    void addItemForMaterial(
        const VLTimePhasedDataItem &item, const VLTimePhasedDataItem *oldItem, VLCalendar *calendar);
    // Resets a range to the owner's default distribution.
    void removeValuesFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);

    // ---- Time calculations ----

    // Work (not working time) between two dates.
    double workingTimeInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const;
    // Working minutes without splits.
    qint64 durationInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const;
    // Working minutes inside splits.
    qint64 splitDurationInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const;
    // One interval summarising what the distribution holds in a range.
    VLTimePhasedDataItem timephasedDataFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const;
    // An interval's working minutes before the complete-through date.
    double actualDurationOfItem(const VLTimePhasedDataItem &item) const;
    // Working minutes that an amount of regular work takes from the data
    // start; splitDuration is left as the caller set it.
    qint64 durationInMinutesForRegularWork(double regularWork, qint64 *splitDuration) const;
    // Where work next goes on at or after date.
    VLDateTime calculateNextStartDateForDate(VLDateTime date, VLCalendar *calendar) const;
    // Where duration working minutes from the data start end, splits passed
    // on the way lengthening the span.
    VLDateTime calculateFinishForDuration(qint64 duration, VLCalendar *calendar) const;
    // Fills the record's finish and split duration from its start and
    // duration, counting the splits of the distribution.
    void calculateFinish(_VLDateData *record, VLCalendar *calendar) const;

    // ---- Reactions to changes of the owner ----

    // Cuts the straddling interval at complete-through and spreads overtime
    // over the remaining intervals; totals recomputed.
    void saveActualsAndSpreadRemainingOvertimeWork(double overtimeWork);
    void spreadRemainingOvertimeWork(double overtimeWork);
    // Lays the intervals out from the data start keeping their durations.
    void startDidChange();
    void entryDidChangeStart();
    void entryDidChangeCalendar();
    void entryDidChangeFinish();
    void entryDidChangeWork();
    void entryDidChangeUnits();

    // ---- Reactions to actual work changes ----

    // Fits the intervals to the owner's (actual) finish and makes all work
    // actual.
    void entryDidChangeActualFinish();
    // Marks work actual from the start up to the owner's actual duration,
    // taken as an amount of work (a task without work).
    void entryDidChangeActualDuration();
    // Sets the actual work from the start up to the owner's actual work,
    // cutting or rebuilding the interval at the boundary.
    void entryDidChangeActualWork();
    // Debugging hook; does nothing.
    void dumpTimePhasedData() const { }

    // ---- Reactions to overtime changes ----

    // Divides the work anew into regular and overtime work; overtime takes no
    // duration, so the remaining duration follows the regular work.
    void entryDidChangeOvertimeWork();
    // Sets the done intervals' actual overtime to the owner's and spreads the
    // overtime that remains.
    void entryDidChangeActualOvertimeWork();

    // ---- Per-day usage buffer ----
    // One record per calendar day from the start's day to the finish's. Record
    // i covers the day that begins at stripTime(start) + i * 1440.

    // Every read of the buffer first lets the owner's project rebuild the
    // buffers that a recalculation left to be built (prepareUsageDays).
    quint64 usageDetailValuesCount() const
    {
        prepareUsageDays();
        return quint64(storedUsageDays().size());
    }
    // Day index with its running total of work; a zero record outside.
    VLUsageDetailValue usageDetailValueAtIndex(qint64 index) const
    {
        prepareUsageDays();
        return storedUsageDays().value(index);
    }
    // The stored record of a day inside the buffer, for writing.
    VLUsageDetailValue &usageDetailDay(qint64 index)
    {
        prepareUsageDays();
        return writableUsageDays().day(index);
    }
    const VLUsageDayBuffer &usageDays() const
    {
        prepareUsageDays();
        return storedUsageDays();
    }
    // Brings the buffer up to date when the owner's project left it to be
    // rebuilt on first read.
    void prepareUsageDays() const;
    double peakUnits() const { return m_peakUnits; }
    void clearUsageDetailValues();
    // A zeroed record per calendar day from the start's day to the finish's.
    // Spans beyond VLMaximumUsageDetailDays get no buffer: a damaged or far
    // future finish must not allocate gigabytes. Raises
    // VLCannotAllocateMemoryException when the memory cannot be had.
    void initUsageDetailValues();
    static constexpr qint64 VLMaximumUsageDetailDays = 366 * 200;
    // The number of day records for a span: 0 for a missing, reversed or
    // unreasonably long span.
    static qint64 usageDetailDayCount(VLDateTime start, VLDateTime finish);
    // Rebuilds the flat distribution when there are no intervals; answers
    // whether it did.
    bool checkEmptyData();
    // Takes the span and rebuilds the buffer from the intervals, adding each
    // day into the owner's targets. A missing or reversed span changes
    // nothing.
    // With sums, nothing is stored nor added into tasks: an assignment's
    // work days go into the sums of its resource instead (see
    // updateOverAllocationWithoutRecords).
    void updateUsageDetailValuesWithStart(
        VLDateTime start, VLDateTime finish, VLCalendar *calendar, VLOverAllocationSums *sums = nullptr);
    // What the rebuild of the whole plan leaves besides the day records, for
    // a plan whose records are built on first read: from the project
    // summary task's data, the over-allocation of every work assignment and
    // resource and each resource's peak units, by the same sums in the same
    // order. The resources' buffers must be sized (initUsageDetailValues);
    // they stay empty. Answers NO, changing nothing, when the plan has what
    // needs the records themselves (material assignments, which follow their
    // task's days).
    // A plan of many assignments has those sums made on several threads
    // (VLSideBySideThreadsFor).
    bool updateOverAllocationWithoutRecords();
    // One day record (day start dayStart) and a record for any range.
    void calcWorkAndDuration(VLUsageDetailValue *value, VLDateTime dayStart, VLCalendar *calendar) const;
    void calcWorkAndDuration(
        VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const;
    // Adds a record into the day holding date; only work records (type 1)
    // bring work and over-allocation.
    void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType);
    // A task's data: fixed cost into each day, then each day into the
    // summary task.
    void calculateTaskFixedCostUsageDetailValuesAndUpdateSummary();
    // Copy of the day record holding date (hasValue set); zero outside.
    VLUsageDetailValue usageDetailValueForDate(VLDateTime date) const;
    // A record computed from the intervals for a range, with costs.
    VLUsageDetailValue usageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const;

    // What the owning task does with its buffer (the task forwards to these).
    // The rebuild of the task, its assignments and its subtree.
    void updateTaskUsageDetailValues();
    // A task's own part of the rebuild: its assignments and, unless it is a
    // summary, its days; answers whether it is a summary whose children
    // come next.
    bool beginTaskUsageDetailValues();
    qint64 taskDurationInMinutesForDate(VLDateTime dayStart) const;
    double taskMaxWorkInMinutesForDate(VLDateTime dayStart) const;

    // ---- Usage detail values per period ----
    // Answered for the owning entry (task, resource or assignment); other
    // owners have no values. unitType is a VLUsageUnitType.

    VLUsageDetailValue usageDetailValuesFromDate(VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    VLUsageDetailValue baseUsageDetailValuesFromDate(VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    // Work texts, numbers for costs, or a null QVariant when nothing is shown.
    QVariant usageDetailValueForDetail(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    QVariant baseUsageDetailValueForDetail(
        const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    // Always holds VLUsageDetailOverallocated; ok is NO where a resource has
    // no answer at all (outside its dates).
    QVariantMap usageDetailValuesForDetails(const QStringList &details, bool needsBaseline, VLDateTime fromDate,
        VLDateTime toDate, qint32 unitType, bool *ok = nullptr) const;
    bool isUsageDetailEditable(const QString &detail, VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    // Writes work typed into a cell of an assignment or a task without work
    // assignments: in front of the owner, behind it or over the range,
    // depending on where the column's period lies. Answers NO when nothing
    // was placed. The entry saves its values, registers undo and notifies.
    bool setUsageDetailWork(
        const QString &detail, double work, VLDateTime fromDate, VLDateTime toDate, qint32 unitType);
    // A task's values of a range from its work assignments or its own data,
    // of its current baseline, and summed over its children.
    VLUsageDetailValue entryUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const;
    VLUsageDetailValue entryBaseUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const;
    VLUsageDetailValue summaryUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const;
    VLUsageDetailValue baseSummaryUsageDetailValueFromDate(VLDateTime fromDate, VLDateTime toDate) const;
    // The task's working minutes in a range as its assignments see them.
    qint64 assignmentDurationFromDate(VLDateTime fromDate, VLDateTime toDate) const;

    QString description() const;

    // ---- Work read from files (VLTimephasedDataActuals.cpp) ----
    // Work records read from a file hold the overtime done, not the overtime
    // still to do, which only the owner's overtime work counts. Spreads what
    // the intervals lack of it over those with regular work left to do, in
    // proportion to that work; where none has any left, it goes on the last
    // interval with work. Totals are left to the caller.
    void placeRemainingOvertime();

private:
    // The other's distribution and its sums; the usage days cleared.
    void takeDistribution(const VLTimephasedData &other);
    friend struct VLOverAllocationSums;
    // The MPP import lays the file's records out as intervals.
    friend struct VLMppTimephasedImport;
    enum class Placement { KeepDuration, KeepWork, Material };

    // value per minute of duration; 0 for an interval without duration.
    static double rate(double value, qint64 duration) { return duration != 0 ? value / double(duration) : 0.0; }
    VLTimephasedDataCalendar ownerCalendar() const;
    VLTimephasedDataCalendar calendarContext(VLCalendar *calendar) const;
    bool isElapsed() const;
    bool ownerIsTaskOrBaseline() const;
    bool ownerIsTaskWithoutWork() const;
    double ownerUnits() const;
    double roundIfNeeded(double value) const;
    void computeRatios();
    void resetTotals();
    // A fresh start from the owner, whose start the data has taken: its work
    // and duration as the owner's, the finish that they give on the
    // calendar.
    void takeTotalsFromParent(const VLTimephasedDataCalendar &cal);
    // One interval over the data's start to finish carrying its totals.
    VLTimePhasedDataItem itemOfTotals() const;
    // An empty list first gets one interval carrying the data's totals.
    void prepareForPlacement();
    void placeItem(const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal,
        qsizetype *itemIndex);
    // Places the item, lets the work before it count as done where it
    // brings actual work (applyCompletedBefore) and lays the list out anew
    // with its totals.
    void placeAndNormalize(const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal);
    // Splits list[index] at item's start; answers the tail.
    VLTimePhasedDataItem splitTail(
        qsizetype index, const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal);
    void cutFront(
        qsizetype index, const VLTimePhasedDataItem &item, Placement placement, const VLTimephasedDataCalendar &cal);
    // Work planned before the first actual work of the new interval counts as
    // done with what was actually done. Answers the regular work it set.
    double applyCompletedBefore(qsizetype itemIndex, const VLTimePhasedDataItem &item);
    void resizeItem(VLTimePhasedDataItem &item, qint64 newDuration) const;
    // Working minutes of the splits between two dates.
    qint64 splitMinutesWithin(VLDateTime from, VLDateTime to, const VLTimephasedDataCalendar &cal) const;
    // The actual work an interval brings into the sums of from...to: where
    // the complete-through date lies inside the range, its done part inside
    // the range is added (rounded with rounds when the interval began before
    // the range); where the range starts with the interval at that date, the
    // sums become the interval's own.
    void addActualWorkOfItem(const VLTimePhasedDataItem &item, VLDateTime from, VLDateTime to,
        const VLTimephasedDataCalendar &cal, bool rounds, double *actualWork, double *actualOvertimeWork) const;
    void setLastFinish();
    bool insertVariant(int variant, double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    bool appendVariant(int variant, double work, VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar);
    // A range typed into: its start and finish on the calendar, and from...to,
    // the part of it inside the data.
    struct TypedRange {
        VLDateTime start = nullDate;
        VLDateTime finish = nullDate;
        VLDateTime from = nullDate;
        VLDateTime to = nullDate;
        bool missesData() const { return finish < start || to < from; }
    };
    TypedRange typedRange(VLDateTime fromDate, VLDateTime toDate, const VLTimephasedDataCalendar &cal) const;
    // Zero work typed from the data start on: the data begins after date.
    void removeWorkUntil(VLDateTime date, const VLTimephasedDataCalendar &cal);
    // The range's part inside the data holds regularWork beside the overtime
    // and actual work of old (what it held), and the finish stays.
    void replaceWorkOfRange(
        const TypedRange &range, double regularWork, const VLTimePhasedDataItem &old, VLCalendar *calendar);
    // The first step of the actual-work edits: the range typed into, the
    // start moved to it when nothing is done yet, the actuals saved when the
    // range lies after the complete-through date. Answers NO when the range
    // misses the data.
    bool prepareActualEdit(
        VLDateTime fromDate, VLDateTime toDate, const VLTimephasedDataCalendar &cal, TypedRange *range);
    // The fitting to the owner's finish shared by the finish reactions;
    // answers NO when the reaction has ended.
    enum class FinishFit { Planned, Actual };
    bool fitToOwnerFinish(FinishFit fit);
    // Index of the day record holding date; -1 outside the buffer.
    qsizetype usageDayIndex(VLDateTime date) const;
    // Period sums of a distribution's day records between two dates.
    VLUsageDetailValue sumDayRecords(VLDateTime fromDate, VLDateTime toDate, bool onlyBaselineFields) const;
    // The period record without the entry's range rules.
    VLUsageDetailValue periodRecord(VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;
    // The entry's range test of the values per period.
    bool entryLiesInRange(VLDateTime fromDate, VLDateTime toDate, qint32 unitType) const;

    // The day records as stored: an empty buffer while none was made.
    const VLUsageDayBuffer &storedUsageDays() const;
    // The day records, made when missing.
    VLUsageDayBuffer &writableUsageDays();

    VLTimephasedDataParent *m_parent = nullptr;
    VLWorkContour m_workContour = VLWorkContour::Flat;
    double m_peakUnits = 0.0;
    // Made by the first write: most distributions are never read per day.
    std::unique_ptr<VLUsageDayBuffer> m_usageDays;
    VLTimePhasedDataItemList m_data;
    // Made by the first write; few distributions have baseline costs.
    std::unique_ptr<QList<VLTimePhasedBaselineCostDataItem>> m_baselineCostData;
    VLDateTime m_start = nullDate;
    VLDateTime m_finish = nullDate;
    double m_actualRegularWork = 0.0;
    double m_remainingRegularWork = 0.0;
    double m_actualOvertimeRatio = 0.0;
    double m_remainingOvertimeRatio = 0.0;
    double m_overtimeWorkRatio = 0.0;
    VLDateTime m_completeThrough = nullDate;
    VLDateTime m_resume = nullDate;
    double m_regularWork = 0.0;
    double m_overtimeWork = 0.0;
    double m_actualWork = 0.0;
    double m_actualOvertimeWork = 0.0;
    qint64 m_duration = 0;
    qint64 m_splitDuration = 0;
    qint64 m_actualDuration = 0;
};
