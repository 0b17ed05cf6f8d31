// One saved copy of an entry's plan: dates, duration, work and cost as they
// were when the user saved the baseline, with the work and cost spread over
// time. Every task, resource and assignment owns eleven of them (index 0 the
// baseline proper, 1 to 10 the numbered ones) and keeps them for life; the
// project's current baseline index picks the one that charts, variances and
// earned value compare against.
//
// The baseline is the parent of its own timephased data. For the questions
// that data asks it answers its own dates and duration and passes the rest
// on to its owner (see the VLTimephasedDataParent overrides).
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"
#include "VLEntry.h"
#include "VLTimephasedDataParent.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class VLArchiveDecoder;
class VLCalendar;
class VLEntry;
class VLTimephasedData;

// Archive keys.
inline const QString VLBaselineEntryKey = QStringLiteral("VLBaselineEntry");
inline const QString VLBaselineIDKey = QStringLiteral("VLBaselineID");
inline const QString VLBaselineSavedKey = QStringLiteral("VLBaselineSaved");
inline const QString VLBaselineStartKey = QStringLiteral("VLBaselineStart");
inline const QString VLBaselineFinishKey = QStringLiteral("VLBaselineFinish");
inline const QString VLBaselineDurationKey = QStringLiteral("VLBaselineDuration");
inline const QString VLBaselineDurationFormatKey = QStringLiteral("VLBaselineDurationFormat");
inline const QString VLBaselineWorkKey = QStringLiteral("VLBaselineWork");
inline const QString VLBaselineCostKey = QStringLiteral("VLBaselineCost");
inline const QString VLBaselineWorkBudgetKey = QStringLiteral("VLBaselineWorkBudget");
inline const QString VLBaselineCostBudgetKey = QStringLiteral("VLBaselineCostBudget");
inline const QString VLBaselineFixedCostKey = QStringLiteral("VLBaselineFixedCost");
inline const QString VLBaselineFixedCostAccrualKey = QStringLiteral("VLBaselineFixedCostAccrual");
inline const QString VLBaselineTimephasedDataKey = QStringLiteral("VLBaselineTimephasedData");
inline const QString VLBaselineUsageDetailValuesKey = QStringLiteral("VLBaselineUsageDetailValues");

class VLBaseline : public VLCoding,
                   public VLTimephasedDataParent,
                   public std::enable_shared_from_this<VLBaseline>
{
public:
    // Every owner has exactly this many baselines.
    static constexpr qsizetype VLBaselineCount = 11;
    static constexpr quint64 VLMaximumBaselineIndex = 10;

    // An owner keeps its eleven baselines in a list whose slots are filled
    // on first use: most tasks and assignments never save a baseline, and a
    // baseline made late is the same as one made with its owner. The list
    // itself is made with the first baseline, so an owner that never has one
    // carries none of it; an owner without baselines at all (a summary
    // assignment) passes open = NO and gets none.
    template<class Baseline>
    static VLBaseline *baselineInSlot(
        QList<std::shared_ptr<VLBaseline>> &list, quint64 index, VLEntry *owner, bool open = true)
    {
        if (index >= quint64(VLBaselineCount))
            return nullptr;
        if (index >= quint64(list.size())) {
            if (!open)
                return nullptr;
            list.resize(VLBaselineCount);
        }
        if (!list.at(qsizetype(index))) {
            auto baseline = std::make_shared<Baseline>(owner);
            baseline->setBaselineId(index);
            list[qsizetype(index)] = std::move(baseline);
        }
        return list.at(qsizetype(index)).get();
    }
    template<class Baseline>
    static QList<std::shared_ptr<VLBaseline>> baselinesInSlots(
        QList<std::shared_ptr<VLBaseline>> &list, VLEntry *owner, bool open = true)
    {
        const qsizetype count = open ? VLBaselineCount : list.size();
        for (qsizetype index = 0; index < count; ++index)
            baselineInSlot<Baseline>(list, quint64(index), owner, open);
        return list;
    }
    // Makes each baseline of the target that it or the source has made take
    // the values of the source's at the same index; an owner without
    // baselines gives or takes none.
    template<class Owner>
    static void copyBaselineValues(const Owner &source, Owner &target)
    {
        for (quint64 index = 0; index < quint64(VLBaselineCount); ++index) {
            if (!source.existingBaselineAtIndex(index) && !target.existingBaselineAtIndex(index))
                continue; // two baselines not made yet are both empty
            VLBaseline *to = target.baselineAtIndex(index);
            const VLBaseline *from = to ? source.baselineAtIndex(index) : nullptr;
            if (from)
                to->updateValues(*from);
        }
    }

    // initWithEntry: the owner is not owned (it outlives its baselines).
    explicit VLBaseline(VLEntry *entry = nullptr);
    ~VLBaseline() override;
    VLBaseline(const VLBaseline &) = delete;
    VLBaseline &operator=(const VLBaseline &) = delete;

    // A new baseline of the same class for the same owner with the same values
    // (updateValues).
    std::shared_ptr<VLBaseline> copy() const;
    // Takes over every value of the other, its index and save date included,
    // and a copy of its distribution. Undo snapshots, copies and file imports.
    void updateValues(const VLBaseline &other);
    // The same but for the index; the save date becomes now. Copying one
    // baseline into another.
    void copyValues(const VLBaseline &other);
    // What the user's "clear baseline" leaves, for tasks, resources and
    // assignments alike: no save date, dates, duration, work or cost, the
    // duration format 35 (not a new baseline's 39), and a distribution with
    // neither intervals nor day values. The budgets, the fixed cost and its
    // accrual stay.
    void clear();

    VLEntry *entry() const { return m_entry; }
    void setEntry(VLEntry *entry) { m_entry = entry; }
    // The position of this very object among its owner's baselines (the stored
    // index when the owner does not list it).
    quint64 baselineIndex() const;
    quint64 baselineId() const { return m_ID; }
    void setBaselineId(quint64 baselineId) { m_ID = baselineId; }
    // Without a start or a finish the baseline holds nothing.
    bool isEmpty() const;
    // True while the baseline holds just what a new one holds: never saved,
    // no dates, amounts or distribution, the initial formats.
    bool holdsInitialValues() const;

    VLDateTime saved() const { return m_saved; }
    void setSaved(VLDateTime saved) { m_saved = saved; }
    void setStart(VLDateTime start) override { m_start = start; }
    void setFinish(VLDateTime finish) override { m_finish = finish; }
    void setDuration(qint64 duration) override { m_duration = duration; }
    VLDurationFormat durationFormat() const { return m_durationFormat; }
    void setDurationFormat(VLDurationFormat format) { m_durationFormat = format; }
    bool estimated() const { return isEstimatedDurationFormat(m_durationFormat); }
    // The baseline's own work (the owner's work is what work() answers to the
    // distribution).
    double baseWork() const { return m_work; }
    void setBaseWork(double work) { m_work = work; }
    double cost() const { return m_cost; }
    void setCost(double cost) { m_cost = cost; }
    double workBudget() const { return m_workBudget; }
    void setWorkBudget(double budget) { m_workBudget = budget; }
    double costBudget() const { return m_costBudget; }
    void setCostBudget(double budget) { m_costBudget = budget; }
    double fixedCost() const { return m_fixedCost; }
    void setFixedCost(double cost) { m_fixedCost = cost; }
    VLCostAccrual fixedCostAccrual() const { return m_fixedCostAccrual; }
    void setFixedCostAccrual(VLCostAccrual accrual) { m_fixedCostAccrual = accrual; }
    // The distribution, made on first use: most baselines are never saved,
    // and an owner carries eleven of them. Until then it is what a new
    // baseline's distribution is, empty.
    VLTimephasedData *timephasedData() const;
    // The distribution only when it has been made; none means empty.
    VLTimephasedData *existingTimephasedData() const { return m_timephasedData.get(); }

    // Written by the MPP import; not archived.
    VLDateTime estimatedStart() const { return m_estimatedStart; }
    void setEstimatedStart(VLDateTime date) { m_estimatedStart = date; }
    VLDateTime estimatedFinish() const { return m_estimatedFinish; }
    void setEstimatedFinish(VLDateTime date) { m_estimatedFinish = date; }
    qint64 estimatedDuration() const { return m_estimatedDuration; }
    void setEstimatedDuration(qint64 duration) { m_estimatedDuration = duration; }

    // "Baseline", "Baseline 3 (Last saved on …)" and the like.
    QString localizedName() const;
    QString description() const;

    // The planned cost between two dates, rounded to cents: from the
    // distribution's baseline cost intervals when it holds any, else the
    // baseline cost spread evenly over its working time on the calendar.
    double costFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const;

    // Per-day usage values of the distribution.
    void clearUsageDetailValues();
    void initUsageDetailValues();
    void updateUsageDetailValues();
    qint64 durationInMinutesForDate(VLDateTime) const { return 0; }

    // Working minutes between start and finish on the owner's calculation
    // calendar, elapsed per the owner's duration format.
    qint64 ownerDurationFromStartToFinish() const;
    // Working minutes from one date to a later one on a calendar; plain
    // minutes without one or for an elapsed duration, none for a null date
    // or a range that does not run forward. A baseline spreads its cost and
    // usage by them, and earned value measures a task's progress by them.
    static qint64 workingMinutes(VLCalendar *calendar, VLDateTime from, VLDateTime to, bool elapsed);

    // Keyed archive. The five amounts are written as doubles so that a saved
    // baseline compares exactly after loading; older files hold 32-bit reals
    // under the same keys, which reading takes as well.
    QString archiveClassName() const override { return QStringLiteral("VLBaseline"); }
    QStringList archiveClassHierarchy() const override;
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();
    // An owner's list of baselines as the archive holds it. Anything but
    // eleven baselines in index order is a damaged file: raises
    // "VLKeyedUnarchiverBadFileFormat". Each baseline's owner becomes entry.
    static QList<std::shared_ptr<VLBaseline>> decodeBaselineList(
        VLArchiveDecoder &coder, const QString &key, VLEntry *entry);
    // Writes an owner's eleven baselines under key, or nothing when every one
    // of them holds its initial values: the owners' readers make eleven new
    // baselines for an absent key, so the plan reads back the same, and a plan
    // without saved baselines does not carry eleven empty records per row.
    static void encodeBaselineList(
        VLArchiveEncoder &coder, const QString &key, const QList<std::shared_ptr<VLBaseline>> &baselines);

    // ---- VLTimephasedDataParent ----
    void timephasedStartDidChange(VLDateTime) override { }
    void timephasedFinishDidChange(VLDateTime) override { }
    double maxWorkInMinutesForDate(VLDateTime) override { return 0.0; }
    // Only an assignment's baselines pass usage on (to their resource's
    // baseline of the same index); the resource side arrives with the
    // resources.
    void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind resourceType) override;
    void calculateCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate) override;
    void calculateProgress(VLUsageDetailValue *, VLDateTime, VLDateTime) override { }
    bool durationEnumerated() const override;
    VLDateTime start() const override { return m_start; }
    VLDateTime finish() const override { return m_finish; }
    VLDateTime completeThrough() const override { return m_start; }
    VLDateTime resume() const { return m_start; }
    qint64 duration() const override { return m_duration; }
    qint64 splitDuration() const override { return 0; }
    qint64 actualDuration() const override;
    qint64 remainingDuration() const override;
    double work() const override;
    double actualWork() const override { return 0.0; }
    double remainingWork() const override;
    double overtimeWork() const override { return 0.0; }
    double actualOvertimeWork() const override { return 0.0; }
    double remainingOvertimeWork() const override { return 0.0; }
    double peakUnits() const override { return 1.0; }
    double units() const override;
    double calcUnits() const override;
    double overtimeWorkRatio() const override { return 0.0; }
    VLCalendar *calcCalendar() const override;
    VLTaskKind taskType() const override;
    VLResourceKind resourceType() const override;
    bool shouldAdjustWork() const override { return false; }
    bool shouldRoundWork() const override { return true; }
    VLTimephasedOwnerKind timephasedOwnerKind() const override { return VLTimephasedOwnerKind::Baseline; }
    VLCodingPtr timephasedParentArchiveObject() const override;
    void setActualDuration(qint64 duration) override;
    void setWork(double work) override;
    void setPeakUnits(double units) override;
    void setUnits(double units);

protected:
    // A new, empty baseline of this very class for the owner.
    virtual std::shared_ptr<VLBaseline> makeEmpty(VLEntry *entry) const;

private:
    VLEntry *m_entry = nullptr; // not owned
    quint64 m_ID = 0;
    VLDateTime m_saved = nullDate;
    VLDateTime m_start = nullDate;
    VLDateTime m_finish = nullDate;
    qint64 m_duration = 0;
    VLDurationFormat m_durationFormat = VLDurationFormat::EstimatedDays;
    double m_work = 0.0;
    double m_cost = 0.0;
    double m_workBudget = 0.0;
    double m_costBudget = 0.0;
    double m_fixedCost = 0.0;
    VLCostAccrual m_fixedCostAccrual = VLCostAccrual::Start;
    mutable std::shared_ptr<VLTimephasedData> m_timephasedData;
    VLDateTime m_estimatedStart = 0;
    VLDateTime m_estimatedFinish = 0;
    qint64 m_estimatedDuration = 0;
};

using VLBaselinePtr = std::shared_ptr<VLBaseline>;
using VLBaselineList = QList<VLBaselinePtr>;
