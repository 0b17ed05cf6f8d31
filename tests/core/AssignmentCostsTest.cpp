// Planned, actual and per-period costs of assignments and their progress.
#include "AssignmentTestSupport.h"

#include "VLCalendar.h"

namespace
{

struct CostFixture : AssignmentFixture {
    VLResource *resource = nullptr;
    VLAssignment *a = nullptr;

    CostFixture(VLResourceKind type, qint64 taskDuration, double units, double standardRate, double overtimeRate,
        double costPerUse, VLCostAccrual accrual)
        : AssignmentFixture(taskDuration)
    {
        resource = addResource(type, QStringLiteral("R"));
        auto row = std::make_shared<VLResourceCostRateTableItem>();
        row->setStandardRate(standardRate);
        row->setOvertimeRate(overtimeRate);
        row->setCostPerUse(costPerUse);
        resource->addCostRateItems({ row }, 0);
        resource->setAccrueAt(accrual);
        a = assign(resource, units);
    }
    VLDateTime dayStart(qint64 day) const { return stripTime(start()) + day * VLMinutesPerDay; }
};

TEST(AssignmentCostsTest, WorkResourceWithOvertimeAndCostPerUse)
{
    CostFixture f(Work, 960, 1.0, 0.5, 0.75, 10.0, VLCostAccrual::Prorated);
    f.a->setOvertimeWork(120);
    f.a->overtimeWorkDidChange(false);
    ASSERT_NEAR(f.a->work(), 960.0, 1e-6);
    EXPECT_NEAR(f.a->cost(), 840 * 0.5 + 120 * 0.75 + 10, 1e-6);
    EXPECT_NEAR(f.a->overtimeCost(), 90.0, 1e-6);
    EXPECT_NEAR(f.a->remainingCost(), 520.0, 1e-6);
    // Prorated: 480 minutes done, none of it overtime.
    f.a->setActualWork(480);
    f.a->setActualOvertimeWork(0);
    f.a->setCompleteThrough(f.a->calcCalendar()->finishForDate(f.a->start(), 480, false, false));
    f.a->calculateCosts();
    EXPECT_NEAR(f.a->actualCost(), 480 * 0.5 + 10, 1e-6);
    EXPECT_NEAR(f.a->remainingCost(), 270.0, 1e-6);
    expectAssignmentConsistent(*f.a);
}

TEST(AssignmentCostsTest, AccrualAtStartAndEnd)
{
    struct Row {
        const char *name;
        VLCostAccrual accrual;
        qint64 percent;
        double actualShare;
    };
    const Row rows[] = {
        { "start, barely started", VLCostAccrual::Start, 1, 1.0 },
        { "end at 99 percent", VLCostAccrual::End, 99, 0.0 },
        { "end at 100 percent", VLCostAccrual::End, 100, 1.0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CostFixture f(Work, 960, 1.0, 0.5, 0.75, 10.0, row.accrual);
        f.a->setPercentWorkComplete(row.percent);
        f.a->percentWorkCompleteDidChange(false);
        EXPECT_NEAR(f.a->actualCost(), f.a->cost() * row.actualShare, 1e-6);
        EXPECT_NEAR(f.a->remainingCost(), f.a->cost() - f.a->actualCost(), 1e-6);
        expectAssignmentConsistent(*f.a);
    }
}

TEST(AssignmentCostsTest, RateChangeInTheMiddle)
{
    CostFixture f(Work, 960, 1.0, 0.5, 0.5, 10.0, VLCostAccrual::Prorated);
    auto first = std::make_shared<VLResourceCostRateTableItem>();
    first->setStandardRate(0.5);
    first->setCostPerUse(10.0);
    first->setEndDate(f.a->calcCalendar()->finishForDate(f.start(), 480, false, false));
    auto second = std::make_shared<VLResourceCostRateTableItem>();
    second->setStandardRate(1.0);
    second->setCostPerUse(99.0);
    f.resource->addCostRateItems({ first, second }, 0);
    f.a->calculateCosts();
    EXPECT_NEAR(f.a->cost(), 480 * 0.5 + 480 * 1.0 + 10.0, 1e-6);
}

TEST(AssignmentCostsTest, CostPerUseByResourceType)
{
    CostFixture work(Work, 480, 2.0, 0.0, 0.0, 10.0, VLCostAccrual::Prorated);
    EXPECT_NEAR(work.a->cost(), 20.0, 1e-6);
    CostFixture material(Material, 480, 5.0, 12.0, 0.0, 3.0, VLCostAccrual::Prorated);
    EXPECT_NEAR(material.a->work(), 300.0, 1e-6);
    EXPECT_NEAR(material.a->cost(), 60.0 + 3.0, 1e-6);
}

TEST(AssignmentCostsTest, CostResourceKeepsItsCostInTheWork)
{
    AssignmentFixture f;
    VLResource *travel = f.addResource(Cost, QStringLiteral("Travel"));
    VLAssignmentPtr a = VLAssignment::assignmentWithWork(f.project, f.task, travel, 0.0);
    a->setCost(100.0);
    a->costDidChange(false);
    EXPECT_NEAR(a->work(), 0.6, 1e-9);
    a->setActualWork(0.3);
    a->calculateCosts();
    EXPECT_NEAR(a->actualCost(), 50.0, 1e-9);
    EXPECT_NEAR(a->remainingCost(), 50.0, 1e-9);
    a->setActualCost(150.0);
    a->actualCostDidChange(false);
    EXPECT_NEAR(a->cost(), 150.0, 1e-9);
    expectAssignmentConsistent(*a);
}

TEST(AssignmentCostsTest, PerPeriodCostsFollowTheAccrual)
{
    struct Row {
        const char *name;
        VLCostAccrual accrual;
        std::vector<double> shares;
    };
    const Row rows[] = {
        { "start", VLCostAccrual::Start, { 1.0, 0.0, 0.0 } },
        { "end", VLCostAccrual::End, { 0.0, 0.0, 1.0 } },
        { "prorated", VLCostAccrual::Prorated, { 1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0 } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CostFixture f(Work, 1440, 1.0, 0.5, 0.5, 0.0, row.accrual);
        for (qint64 day = 0; day < 3; ++day) {
            VLUsageDetailValue value;
            value.work = 480.0;
            f.a->calculateCosts(&value, f.dayStart(day), f.dayStart(day + 1));
            EXPECT_NEAR(value.cost, f.a->cost() * row.shares[size_t(day)], 1e-6) << "day " << day;
        }
    }
}

TEST(AssignmentCostsTest, PerPeriodProgressFillsDaysInOrder)
{
    CostFixture f(Work, 1440, 1.0, 0.0, 0.0, 0.0, VLCostAccrual::Prorated);
    f.a->setActualWork(720);
    const double expected[] = { 480.0, 240.0, 0.0 };
    for (int day = 0; day < 3; ++day) {
        VLUsageDetailValue value;
        value.work = 480.0;
        value.cumulativeWork = 480.0 * (day + 1);
        f.a->calculateProgress(&value, 0, 0);
        EXPECT_NEAR(value.actualWork, expected[day], 1e-9) << "day " << day;
    }
}

TEST(AssignmentCostsTest, PercentWorkCompleteRounding)
{
    struct Row {
        double work;
        double actual;
        qint64 percent;
        bool finished;
    };
    const Row rows[] = { { 3, 1, 33, false }, { 3, 2, 67, false }, { 1000, 999.6, 100, true } };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.actual);
        CostFixture f(Work, 480, 1.0, 0.0, 0.0, 0.0, VLCostAccrual::Prorated);
        f.a->setWork(row.work);
        f.a->setActualWork(row.actual);
        f.a->calculateProgress();
        EXPECT_EQ(f.a->percentWorkComplete(), row.percent);
        EXPECT_EQ(f.a->actualFinish() != nullDate, row.finished);
    }
}

TEST(AssignmentCostsTest, ClearProgressRestarts)
{
    CostFixture f(Work, 960, 1.0, 0.5, 0.5, 0.0, VLCostAccrual::Prorated);
    f.a->setPercentWorkComplete(50);
    f.a->percentWorkCompleteDidChange(false);
    ASSERT_GT(f.a->actualWork(), 0.0);
    f.a->clearProgress();
    EXPECT_DOUBLE_EQ(f.a->actualWork(), 0.0);
    EXPECT_EQ(f.a->actualStart(), nullDate);
    EXPECT_EQ(f.a->percentWorkComplete(), 0);
    EXPECT_DOUBLE_EQ(f.a->actualCost(), 0.0);
    expectAssignmentConsistent(*f.a);
}

} // namespace
