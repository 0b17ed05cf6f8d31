#include "CoreTestSupport.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Monday 5 January 2026 at the given hour.
VLDateTime jan2026(qint64 day, qint64 hour)
{
    return makeDate(2026, 1, day) + hour * 60;
}

// A task from Monday 5 January 08:00 with 4,800 minutes of its own work and
// no assignments, its work shaped front-loaded at the task's rate, which
// stretches it to 4,000 working minutes: the first 1,200 minutes carry 2,400
// of the work, the next 800 carry 1,200, then 800, 200, 120 and 80.
struct FrontLoadedTask {
    TestProject fixture;
    VLTask *task = nullptr;

    FrontLoadedTask()
    {
        fixture->setStartDate(jan2026(5, 8));
        task = fixture.addTask(QStringLiteral("Dig"), nullptr, 2400);
        task->setWork(4800);
        task->workDidChange();
        task->saveValues();
        task->timephasedData()->setWorkContour(VLWorkContour::FrontLoaded);
        task->timephasedDataDidChange();
    }

    void recordActualWork(qint64 work) const
    {
        task->setActualWork(work);
        task->actualWorkDidChange();
    }
};

struct ActualWorkCase {
    const char *name;
    std::vector<qint64> actualWorks; // recorded in turn
    qint64 actualDuration;
    qint64 percentComplete;
    VLDateTime completeThrough;
};

void PrintTo(const ActualWorkCase &item, std::ostream *out)
{
    *out << item.name;
}

class ActualWorkPropagationTest : public ::testing::TestWithParam<ActualWorkCase>
{
};

// Done work covers as much of the duration as the shape of the work says,
// not the share an even rate would give (half the work is not half the time).
TEST_P(ActualWorkPropagationTest, ActualDurationFollowsTheShapeOfTheWork)
{
    const ActualWorkCase &item = GetParam();
    FrontLoadedTask plan;
    ASSERT_EQ(plan.task->work(), 4800);
    ASSERT_EQ(plan.task->duration(), 4000);
    for (qint64 work : item.actualWorks)
        plan.recordActualWork(work);

    for (int pass = 0; pass <= 1; ++pass) {
        EXPECT_EQ(plan.task->actualWork(), item.actualWorks.back()) << "pass " << pass;
        EXPECT_EQ(plan.task->actualDuration(), item.actualDuration) << "pass " << pass;
        EXPECT_EQ(plan.task->percentComplete(), item.percentComplete) << "pass " << pass;
        EXPECT_EQ(plan.task->completeThrough(), item.completeThrough) << "pass " << pass;
        EXPECT_EQ(plan.task->work(), 4800) << "pass " << pass;
        EXPECT_EQ(plan.task->duration(), 4000) << "pass " << pass;
        EXPECT_EQ(plan.task->actualStart(), jan2026(5, 8)) << "pass " << pass;
        // A pass of the schedule finds the same progress in the distribution.
        plan.fixture->modes().setNeedsRecalc(true);
        plan.fixture->recalcProjectWithRootTask(nullptr, true);
    }
}

const ActualWorkCase actualWorkCases[] = {
    // Half the work is done in the first 30 percent of the time.
    { "FirstStepDone", { 2400 }, 1200, 30, jan2026(7, 12) },
    { "IntoTheSecondStep", { 3000 }, 1600, 40, jan2026(8, 10) + 40 },
    { "LoweredAgain", { 3000, 2400 }, 1200, 30, jan2026(7, 12) },
    { "AllDone", { 4800 }, 4000, 100, jan2026(15, 10) + 40 },
};

INSTANTIATE_TEST_SUITE_P(FrontLoaded, ActualWorkPropagationTest, ::testing::ValuesIn(actualWorkCases),
    [](const ::testing::TestParamInfo<ActualWorkCase> &info) { return std::string(info.param.name); });

} // namespace
