// The per-day usage buffer and the values per period: day counts, rebuilds
// adding into tasks and resources, over-allocation, the task's subtree
// rebuild, lookups, sums per timescale unit, detail values, editability and
// the placement of typed work. Standard calendar: Monday to Friday
// 08:00-12:00 and 13:00-17:00, 2024-01-01 is a Monday.
#include "TimephasedTestSupport.h"

namespace
{

// An owner linked to others the way tasks, resources and assignments are.
class UsageOwner : public FakeTimephasedOwner
{
public:
    UsageOwner *m_task = nullptr;
    UsageOwner *m_resource = nullptr;
    UsageOwner *m_summary = nullptr;
    QList<VLTimephasedDataParent *> m_assignments;
    QList<VLTimephasedDataParent *> m_children;
    double m_maxUnits = 1.0;
    bool m_overAllocated = false;
    double m_fixedCostPerDay = 0.0;
    double m_costPerWork = 0.0;
    qint64 m_delay = 0;
    VLDateTime m_taskStart = nullDate;
    bool m_summaryTask = false;

    VLTimephasedData *timephasedData() const override { return m_data.get(); }
    void updateUsageDetailValues() override
    {
        if (m_kind == VLTimephasedOwnerKind::Task)
            m_data->updateTaskUsageDetailValues();
        else
            m_data->updateUsageDetailValuesWithStart(m_start, m_finish, m_calendar);
    }
    void addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind type) override
    {
        m_data->addUsageDetailValue(value, date, type);
    }
    void calculateCosts(VLUsageDetailValue *value, VLDateTime, VLDateTime) override
    {
        value->cost = value->work * m_costPerWork;
    }
    VLTimephasedDataParent *usageSummaryTask() const override { return m_summary; }
    VLTimephasedDataParent *usageTask() const override { return m_task; }
    VLTimephasedDataParent *usageResource() const override { return m_resource; }
    VLUsageOwnerList usageAssignments() const override { return { m_assignments.cbegin(), m_assignments.cend() }; }
    VLUsageOwnerList usageChildTasks() const override { return { m_children.cbegin(), m_children.cend() }; }
    bool isUsageSummary() const override { return m_summaryTask; }
    double maxUnits() const override { return m_maxUnits; }
    void setOverAllocated(bool flag) override { m_overAllocated = flag; }
    double fixedCost() const override { return m_fixedCostPerDay; }
    void calculateFixedCosts(VLUsageDetailValue *value, VLDateTime, VLDateTime) override
    {
        value->cost += m_fixedCostPerDay;
    }
    qint64 delay() const override { return m_delay; }
    VLDateTime taskStart() const override { return m_taskStart == nullDate ? m_start : m_taskStart; }
    QString usageWorkString(double work) const override { return QString::number(work / 60.0) + QStringLiteral("h"); }
    QString usageUnitsString(double units) const override
    {
        return QString::number(qRound(units * 100.0)) + QStringLiteral("%");
    }
};

class TimephasedUsageTest : public TimephasedDataTest
{
protected:
    // A work owner with its own flat distribution over duration working
    // minutes from start at units.
    std::shared_ptr<UsageOwner> makeOwner(
        VLTimephasedOwnerKind kind, VLDateTime start, qint64 duration, double units = 1.0)
    {
        auto result = std::make_shared<UsageOwner>();
        result->m_kind = kind;
        result->m_calendar = calendar();
        result->m_adjustWork = kind != VLTimephasedOwnerKind::Task;
        result->m_start = start;
        result->m_duration = duration;
        result->m_units = units;
        result->m_work = double(duration) * units;
        result->m_finish = finishFor(start, duration);
        result->m_completeThrough = start;
        result->m_data = std::make_shared<VLTimephasedData>(result.get());
        owners.push_back(result);
        return result;
    }
    std::shared_ptr<UsageOwner> makeResource(VLDateTime start, VLDateTime finish)
    {
        auto result = std::make_shared<UsageOwner>();
        result->m_kind = VLTimephasedOwnerKind::Resource;
        result->m_calendar = calendar();
        result->m_start = start;
        result->m_finish = finish;
        result->m_work = 1.0;
        result->m_data = std::make_shared<VLTimephasedData>();
        result->m_data->setParent(result.get());
        result->m_data->setStart(start);
        result->m_data->setFinish(finish);
        result->m_data->initUsageDetailValues();
        owners.push_back(result);
        return result;
    }
    std::vector<std::shared_ptr<UsageOwner>> owners;
};

void expectCumulativeIsRunningWork(const VLTimephasedData &data)
{
    double running = 0.0;
    for (const VLUsageDetailValue &day : data.usageDays().values()) {
        running += day.work;
        EXPECT_NEAR(day.cumulativeWork, running, 1e-6);
    }
}

// ---------------------------------------------------------------------------
// Buffer sizing

TEST_F(TimephasedUsageTest, dayCountIsBoundedAndNeverOverflows)
{
    const struct {
        const char *name;
        VLDateTime start;
        VLDateTime finish;
        qint64 count;
    } cases[] = {
        { "Monday 16:00 to Wednesday 09:00", tpDate(1, 16), tpDate(3, 9), 3 },
        { "same day", tpDate(1, 8), tpDate(1, 17), 1 },
        { "finish at midnight", tpDate(1, 8), tpDate(2, 0), 2 },
        { "no start", nullDate, tpDate(1, 8), 0 },
        { "reversed", tpDate(2, 8), tpDate(1, 8), 0 },
        { "last date as finish", tpDate(1, 8), lastDate, 0 },
        { "extreme dates whose difference overflows", nullDate + 1, lastDate - 1, 0 },
        { "a thousand years", tpDate(1, 8), tpDate(1, 8) + 1440 * 366 * 1000, 0 },
        { "a century", tpDate(1, 8), tpDate(1, 8) + 1440 * 36500, 36501 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLTimephasedData::usageDetailDayCount(c.start, c.finish), c.count);
        auto data = makeFlat(tpDate(1, 8), 2400);
        data->setStart(c.start);
        data->setFinish(c.finish);
        data->initUsageDetailValues();
        EXPECT_EQ(qint64(data->usageDetailValuesCount()), c.count);
    }
}

TEST_F(TimephasedUsageTest, farFutureFinishesNeitherAllocateNorWalkForever)
{
    auto assignment = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400);
    // A span read from a damaged file.
    assignment->m_data->updateUsageDetailValuesWithStart(tpDate(1, 8), lastDate - 1, calendar());
    EXPECT_EQ(assignment->m_data->usageDetailValuesCount(), 0u);
    EXPECT_FALSE(assignment->m_data->usageDetailValueForDate(lastDate - 1).hasValue);

    // A period reaching far beyond the buffer only visits the buffer's days.
    assignment->m_data->updateUsageDetailValuesWithStart(tpDate(1, 8), tpDate(5, 17), calendar());
    const VLUsageDetailValue all
        = assignment->m_data->usageDetailValuesFromDate(tpDate(1) - 1440LL * 365 * 5000, lastDate - 1, VLUsageUnitYear);
    EXPECT_DOUBLE_EQ(all.work, 2400.0);
}

TEST_F(TimephasedUsageTest, rebuildWithMissingOrReversedSpanKeepsTheBuffer)
{
    auto assignment = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400);
    VLTimephasedData &data = *assignment->m_data;
    data.updateUsageDetailValuesWithStart(tpDate(1, 8), tpDate(5, 17), calendar());
    ASSERT_EQ(data.usageDetailValuesCount(), 5u);
    data.updateUsageDetailValuesWithStart(tpDate(5, 17), tpDate(1, 8), calendar());
    data.updateUsageDetailValuesWithStart(nullDate, tpDate(1, 8), calendar());
    EXPECT_EQ(data.usageDetailValuesCount(), 5u);
}

// ---------------------------------------------------------------------------
// Rebuilds and adding

TEST_F(TimephasedUsageTest, assignmentDaysReachItsTaskAndResource)
{
    auto task = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 2400);
    auto resource = makeResource(tpDate(1, 8), tpDate(12, 17));
    auto assignment = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400);
    assignment->m_task = task.get();
    assignment->m_resource = resource.get();
    assignment->m_costPerWork = 0.5;
    task->m_assignments = { assignment.get() };

    task->updateUsageDetailValues();
    const VLTimephasedData &days = *assignment->m_data;
    ASSERT_EQ(days.usageDetailValuesCount(), 5u);
    for (const VLUsageDetailValue &day : days.usageDays().values()) {
        EXPECT_EQ(day.duration, 480);
        EXPECT_DOUBLE_EQ(day.work, 480.0);
        EXPECT_DOUBLE_EQ(day.cost, 240.0);
        EXPECT_FALSE(day.overAllocated);
    }
    expectCumulativeIsRunningWork(days);
    for (const VLTimephasedData *target : { task->m_data.get(), resource->m_data.get() }) {
        const VLUsageDetailValue friday = target->usageDetailValueForDate(tpDate(5, 12));
        EXPECT_TRUE(friday.hasValue);
        EXPECT_DOUBLE_EQ(friday.work, 480.0);
        EXPECT_DOUBLE_EQ(friday.cumulativeWork, 2400.0);
        EXPECT_DOUBLE_EQ(friday.cost, 240.0);
    }
    EXPECT_DOUBLE_EQ(resource->m_data->peakUnits(), 1.0);
    EXPECT_FALSE(resource->m_overAllocated);
}

TEST_F(TimephasedUsageTest, overAllocationOfResourcesAndAssignments)
{
    const struct {
        const char *name;
        double unitsA;
        double unitsB; // 0: no second assignment
        double overtimeB;
        bool resourceOver;
        bool assignmentAOver;
        double peak;
    } cases[] = {
        { "two full-time assignments", 1.0, 1.0, 0, true, false, 2.0 },
        { "one at exactly 100 %", 1.0, 0.0, 0, false, false, 1.0 },
        // The assignment's day is over-allocated; the resource measures units
        // against the day's largest work, which is the assignment's own.
        { "one at 150 %", 1.5, 0.0, 0, false, true, 1.0 },
        { "second day holds only overtime", 1.0, 1.0, 480, false, false, 1.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        owners.clear();
        auto resource = makeResource(tpDate(1), tpDate(1, 23));
        auto a = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 480, c.unitsA);
        a->m_resource = resource.get();
        a->m_data->updateUsageDetailValuesWithStart(a->m_start, a->m_finish, calendar());
        EXPECT_EQ(a->m_overAllocated, c.assignmentAOver);
        EXPECT_EQ(a->m_data->usageDetailValueAtIndex(0).overAllocated, c.assignmentAOver);
        if (c.unitsB > 0.0) {
            auto b = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 480, c.unitsB);
            b->m_resource = resource.get();
            if (c.overtimeB > 0.0) {
                VLTimePhasedDataItem &item = b->m_data->data()[0];
                item.overtimeWork = item.regularWork;
                item.regularWork = 0;
                b->m_data->updateSummaries();
            }
            b->m_data->updateUsageDetailValuesWithStart(b->m_start, b->m_finish, calendar());
        }
        const VLUsageDetailValue day = resource->m_data->usageDetailValueForDate(tpDate(1));
        EXPECT_EQ(day.overAllocated, c.resourceOver);
        EXPECT_EQ(resource->m_overAllocated, c.resourceOver);
        EXPECT_DOUBLE_EQ(resource->m_data->peakUnits(), c.peak);
    }
}

TEST_F(TimephasedUsageTest, materialBringsOnlyDurationAndCostIntoTheResource)
{
    auto resource = makeResource(tpDate(1), tpDate(1, 23));
    auto material = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 480, 2.0);
    material->becomeMaterialAssignment();
    material->m_resource = resource.get();
    material->m_costPerWork = 1.0;
    material->m_data->updateUsageDetailValuesWithStart(material->m_start, material->m_finish, calendar());
    const VLUsageDetailValue day = resource->m_data->usageDetailValueForDate(tpDate(1, 10));
    EXPECT_EQ(day.duration, 480);
    EXPECT_DOUBLE_EQ(day.work, 0.0);
    EXPECT_DOUBLE_EQ(day.cost, 960.0);
    EXPECT_FALSE(day.overAllocated);
    EXPECT_FALSE(resource->m_overAllocated);
}

TEST_F(TimephasedUsageTest, runningWorkOfAResourceCountsEverySource)
{
    auto resource = makeResource(tpDate(1), tpDate(5, 23));
    auto week = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400, 0.5);
    auto twoDays = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 960, 0.5);
    for (auto *a : { week.get(), twoDays.get() }) {
        a->m_resource = resource.get();
        a->m_data->updateUsageDetailValuesWithStart(a->m_start, a->m_finish, calendar());
    }
    expectCumulativeIsRunningWork(*resource->m_data);
    EXPECT_DOUBLE_EQ(resource->m_data->usageDetailValueForDate(tpDate(5)).cumulativeWork, 1200.0 + 480.0);
}

TEST_F(TimephasedUsageTest, dayRecordsOfDoneWork)
{
    owner->m_actualWork = 720;
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->updateUsageDetailValuesWithStart(tpDate(1, 8), tpDate(5, 17), calendar());
    const double expectedActual[] = { 480, 240, 0, 0, 0 };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(data->usageDetailValueAtIndex(i).actualWork, expectedActual[i], 1e-6);
    }
}

TEST_F(TimephasedUsageTest, taskTreeRollsUpIntoTheSummary)
{
    auto summary = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 2400);
    summary->m_summaryTask = true;
    auto first = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 960);
    auto second = makeOwner(VLTimephasedOwnerKind::Task, tpDate(3, 8), 1440);
    // A task without work and with a fixed cost.
    auto fixed = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 480);
    fixed->m_work = 0;
    fixed->m_fixedCostPerDay = 100;
    auto assignment = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 480);
    assignment->m_task = fixed.get();
    fixed->m_assignments = { assignment.get() };
    for (auto *child : { first.get(), second.get(), fixed.get() }) {
        child->m_summary = summary.get();
        summary->m_children.append(child);
    }
    summary->updateUsageDetailValues();
    const VLTimephasedData &days = *summary->m_data;
    ASSERT_EQ(days.usageDetailValuesCount(), 5u);
    const double expectedWork[] = { 960, 480, 480, 480, 480 };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(days.usageDetailValueAtIndex(i).work, expectedWork[i]);
    }
    EXPECT_DOUBLE_EQ(days.usageDetailValueAtIndex(0).cost, 100.0);
    EXPECT_DOUBLE_EQ(fixed->m_data->usageDetailValueAtIndex(0).cost, 100.0);
    expectCumulativeIsRunningWork(days);
}

TEST_F(TimephasedUsageTest, lookupsOutsideTheBufferAreEmpty)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->updateUsageDetailValuesWithStart(tpDate(1, 8), tpDate(5, 17), calendar());
    for (VLDateTime date : { tpDate(1) - 1, tpDate(6), nullDate, lastDate }) {
        const VLUsageDetailValue value = data->usageDetailValueForDate(date);
        EXPECT_FALSE(value.hasValue);
        EXPECT_DOUBLE_EQ(value.work, 0.0);
    }
    // A range record of hours comes from the intervals, not from days.
    const VLUsageDetailValue hour = data->usageDetailValueFromDate(tpDate(2, 9), tpDate(2, 10));
    EXPECT_EQ(hour.duration, 60);
    EXPECT_DOUBLE_EQ(hour.work, 60.0);
    EXPECT_DOUBLE_EQ(hour.cumulativeWork, 480.0 + 120.0);
}

TEST_F(TimephasedUsageTest, rangeRecordCountsEveryIntervalInside)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    ASSERT_GE(data->data().size(), 3);
    const VLUsageDetailValue all = data->usageDetailValueFromDate(tpDate(1), tpDate(10));
    EXPECT_DOUBLE_EQ(all.work, data->work());
}

// ---------------------------------------------------------------------------
// Values per period

TEST_F(TimephasedUsageTest, periodSumsPerUnitAddUpToTheTotals)
{
    // Monday 29 January to Friday 9 February: two weeks across a month end.
    auto assignment = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(29, 8), 4800, 0.5);
    assignment->m_data->updateUsageDetailValuesWithStart(assignment->m_start, assignment->m_finish, calendar());
    const VLTimephasedData &data = *assignment->m_data;
    const struct {
        const char *name;
        qint32 unit;
        qint64 length; // days per column; 0: months
    } units[] = {
        { "day", VLUsageUnitDay, 1 },
        { "week", VLUsageUnitWeek, 7 },
        { "month", VLUsageUnitMonth, 0 },
    };
    for (const auto &u : units) {
        SCOPED_TRACE(u.name);
        double work = 0.0;
        qint64 duration = 0;
        double lastCumulative = 0.0;
        VLDateTime from = u.length ? tpDate(29) : makeDate(2024, 1, 1);
        while (from < tpDate(41)) {
            const VLDateTime to = u.length ? from + u.length * 1440 : beginOfMonth(from + 31 * 1440);
            const VLUsageDetailValue value = data.usageDetailValuesFromDate(from, to, u.unit);
            work += value.work;
            duration += value.duration;
            if (value.hasValue)
                lastCumulative = value.cumulativeWork;
            from = to;
        }
        EXPECT_DOUBLE_EQ(work, 2400.0);
        EXPECT_EQ(duration, 4800);
        EXPECT_DOUBLE_EQ(lastCumulative, 2400.0);
    }
}

TEST_F(TimephasedUsageTest, weekCellOfATaskWorkingMondayToWednesday)
{
    auto task = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 1440);
    task->updateUsageDetailValues();
    const VLUsageDetailValue week = task->m_data->usageDetailValuesFromDate(tpDate(1), tpDate(8), VLUsageUnitWeek);
    EXPECT_DOUBLE_EQ(week.work, 1440.0);
    EXPECT_DOUBLE_EQ(week.cumulativeWork, task->m_data->usageDetailValueForDate(tpDate(3)).cumulativeWork);
    EXPECT_EQ(task->m_data->usageDetailValueForDetail(VLUsageDetailWork, tpDate(1), tpDate(8), VLUsageUnitWeek),
        QVariant(QStringLiteral("24h")));
}

TEST_F(TimephasedUsageTest, detailValuesByEntryKind)
{
    auto task = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 960);
    auto resource = makeResource(tpDate(1), tpDate(2, 23));
    auto a = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 960);
    auto b = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 960, 0.5);
    for (auto *assignment : { a.get(), b.get() }) {
        assignment->m_task = task.get();
        assignment->m_resource = resource.get();
        task->m_assignments.append(assignment);
    }
    task->updateUsageDetailValues();
    const QStringList details { VLUsageDetailWork, VLUsageDetailPeakUnits, VLUsageDetailCost };

    const QVariantMap taskValues
        = task->m_data->usageDetailValuesForDetails(details, false, tpDate(1), tpDate(2), VLUsageUnitDay);
    EXPECT_EQ(taskValues.value(VLUsageDetailOverallocated), QVariant(false));
    EXPECT_EQ(taskValues.value(VLUsageDetailWork), QVariant(QStringLiteral("12h")));
    EXPECT_FALSE(taskValues.contains(VLUsageDetailPeakUnits));

    const QVariantMap resourceValues
        = resource->m_data->usageDetailValuesForDetails(details, false, tpDate(1), tpDate(2), VLUsageUnitDay);
    EXPECT_EQ(resourceValues.value(VLUsageDetailOverallocated), QVariant(true));

    // Peak units of the half-time assignment: 240 minutes of regular work in
    // 480 working minutes.
    EXPECT_EQ(b->m_data->usageDetailValueForDetail(VLUsageDetailPeakUnits, tpDate(1), tpDate(2), VLUsageUnitDay),
        QVariant(QStringLiteral("50%")));

    // Outside its dates a resource has no answer at all, a task only the flag.
    bool ok = true;
    resource->m_data->usageDetailValuesForDetails(details, false, tpDate(8), tpDate(9), VLUsageUnitDay, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(
        task->m_data->usageDetailValuesForDetails(details, false, tpDate(8), tpDate(9), VLUsageUnitDay).size(), 1);
}

TEST_F(TimephasedUsageTest, rangeRulesOfDetailValues)
{
    // A delayed assignment shows zeros between its task's start and its own.
    auto delayed = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(3, 8), 480);
    delayed->m_delay = 960;
    delayed->m_taskStart = tpDate(1, 8);
    delayed->m_data->updateUsageDetailValuesWithStart(delayed->m_start, delayed->m_finish, calendar());
    const VLUsageDetailValue before = delayed->m_data->usageDetailValuesFromDate(tpDate(2), tpDate(3), VLUsageUnitDay);
    EXPECT_TRUE(before.hasValue);
    EXPECT_DOUBLE_EQ(before.work, 0.0);
    EXPECT_EQ(delayed->m_data->usageDetailValueForDetail(VLUsageDetailWork, tpDate(2), tpDate(3), VLUsageUnitDay),
        QVariant(QStringLiteral("0h")));

    // A budget resource's assignment has no values.
    struct BudgetOwner : UsageOwner {
        bool hasBudgetResource() const override { return true; }
    };
    BudgetOwner budget;
    budget.m_kind = VLTimephasedOwnerKind::Assignment;
    budget.m_calendar = calendar();
    budget.m_start = tpDate(1, 8);
    budget.m_finish = tpDate(1, 17);
    budget.m_duration = 480;
    budget.m_work = 480;
    VLTimephasedData budgetData(&budget);
    budgetData.updateUsageDetailValuesWithStart(budget.m_start, budget.m_finish, calendar());
    EXPECT_FALSE(budgetData.usageDetailValuesFromDate(tpDate(1), tpDate(2), VLUsageUnitDay).hasValue);
}

// ---------------------------------------------------------------------------
// Editing

TEST_F(TimephasedUsageTest, editability)
{
    auto task = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 2400);
    auto summary = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 2400);
    summary->m_summaryTask = true;
    auto resource = makeResource(tpDate(1), tpDate(5, 23));
    auto work = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400);
    work->m_task = task.get();
    auto cost = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400);
    cost->m_resourceType = VLResourceKind::Cost;
    cost->m_task = task.get();
    auto materialTask = makeOwner(VLTimephasedOwnerKind::Task, tpDate(1, 8), 2400);
    auto material = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400);
    material->becomeMaterialAssignment();
    materialTask->m_assignments = { material.get() };

    const struct {
        const char *name;
        UsageOwner *entry;
        QString detail;
        VLDateTime from;
        bool editable;
    } cases[] = {
        { "task work", task.get(), VLUsageDetailWork, tpDate(2), true },
        { "task cost", task.get(), VLUsageDetailCost, tpDate(2), false },
        { "task on a weekend day", task.get(), VLUsageDetailWork, tpDate(6), false },
        { "task after its finish", task.get(), VLUsageDetailWork, tpDate(9), false },
        { "summary task", summary.get(), VLUsageDetailWork, tpDate(2), false },
        { "resource", resource.get(), VLUsageDetailWork, tpDate(2), false },
        { "task with only material", materialTask.get(), VLUsageDetailWork, tpDate(2), false },
        { "work assignment overtime", work.get(), VLUsageDetailActualOvertimeWork, tpDate(2), true },
        { "work assignment cost", work.get(), VLUsageDetailCost, tpDate(2), false },
        { "cost assignment cost", cost.get(), VLUsageDetailCost, tpDate(2), true },
        { "cost assignment work", cost.get(), VLUsageDetailWork, tpDate(2), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.entry->m_data->isUsageDetailEditable(c.detail, c.from, c.from + 1440, VLUsageUnitDay), c.editable);
    }
}

TEST_F(TimephasedUsageTest, typedWorkIsPlacedByThePeriod)
{
    auto assignment = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400);
    VLTimephasedData &data = *assignment->m_data;
    // February lies after the assignment's month: 0 there changes nothing.
    EXPECT_FALSE(data.setUsageDetailWork(VLUsageDetailWork, 0, makeDate(2024, 2, 1), makeDate(2024, 3, 1), 2));
    EXPECT_DOUBLE_EQ(data.work(), 2400.0);

    EXPECT_TRUE(data.setUsageDetailWork(VLUsageDetailWork, 480, makeDate(2024, 2, 5), makeDate(2024, 2, 6), 2));
    expectConsistent(data, calendar());
    EXPECT_DOUBLE_EQ(data.work(), 2880.0);
    EXPECT_EQ(data.finish(), tpDate(36, 17));
    EXPECT_EQ(data.workContour(), VLWorkContour::Custom);

    // Within the span the range is set.
    EXPECT_TRUE(data.setUsageDetailWork(VLUsageDetailWork, 240, tpDate(2), tpDate(3), VLUsageUnitDay));
    expectConsistent(data, calendar());
    EXPECT_NEAR(data.workingTimeInMinutesFromDate(tpDate(2), tpDate(3), calendar()), 240.0, 1e-6);
}

TEST_F(TimephasedUsageTest, typedCostOfACostAssignmentIsStoredAtItsUnits)
{
    auto assignment = makeOwner(VLTimephasedOwnerKind::Assignment, tpDate(1, 8), 2400, 0.006);
    assignment->m_resourceType = VLResourceKind::Cost;
    assignment->m_adjustWork = false;
    assignment->m_roundWork = false;
    VLTimephasedData &data = *assignment->m_data;
    EXPECT_TRUE(data.setUsageDetailWork(VLUsageDetailCost, 100, tpDate(2), tpDate(3), VLUsageUnitDay));
    EXPECT_NEAR(data.workingTimeInMinutesFromDate(tpDate(2), tpDate(3), calendar()), 0.6, 1e-9);
    EXPECT_EQ(data.workContour(), VLWorkContour::Custom);
}

} // namespace
