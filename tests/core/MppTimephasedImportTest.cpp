// Work and cost over time as the MPP import hands it to a task, an
// assignment and a baseline: the records of a file become intervals laid
// end to end from the owner's start, with splits, done work and overtime
// kept, and the owner takes its dates and totals from them.
#include "AssignmentTestSupport.h"
#include "TestDates.h"

#include "VLBaseline.h"
#include "VLMppTimephasedDataReader.h"
#include "VLMppTimephasedImport.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

namespace {

VLMppTimephasedWorkDataItem mppTimephasedWork(
    qint32 duration, double regularWork, double actualRegularWork = 0.0, double actualOvertimeWork = 0.0)
{
    VLMppTimephasedWorkDataItem record;
    record.duration = duration;
    record.regularWork = regularWork;
    record.actualRegularWork = actualRegularWork;
    record.actualOvertimeWork = actualOvertimeWork;
    // Dates a file may carry are not read: the intervals follow each other.
    record.start = at(1999, 1, 1);
    record.finish = at(1999, 1, 2);
    return record;
}

// The plan of the fixture: a five-day task from Monday 2026-12-07 08:00 on
// the standard calendar (08:00-12:00, 13:00-17:00).
TEST(MppTimephasedImport, TaskTakesItsWorkFromTheRecords)
{
    struct Interval {
        VLDateTime start, finish;
        qint64 duration;
        double regularWork, actualWork;
        bool split;
    };
    const struct {
        const char *name;
        QList<VLMppTimephasedWorkDataItem> records;
        std::vector<Interval> intervals;
        qint64 duration, splitDuration;
        double work, actualWork, overtimeWork;
    } rows[] = {
        { "irregular segments, a split, the rest filled to the finish",
            { mppTimephasedWork(480, 480), mppTimephasedWork(240, 0), mppTimephasedWork(960, 480) },
            { { at(2026, 12, 7, 8), at(2026, 12, 7, 17), 480, 480, 0, false },
                { at(2026, 12, 8, 8), at(2026, 12, 8, 12), 240, 0, 0, true },
                { at(2026, 12, 8, 13), at(2026, 12, 10, 12), 960, 480, 0, false },
                { at(2026, 12, 10, 13), at(2026, 12, 11, 17), 720, 720, 0, false } },
            2160, 240, 1680, 0, 0 },
        { "records reaching past the finish",
            { mppTimephasedWork(2880, 2880) },
            { { at(2026, 12, 7, 8), at(2026, 12, 14, 17), 2880, 2880, 0, false } },
            2880, 0, 2880, 0, 0 },
        { "done work with overtime",
            { mppTimephasedWork(480, 480, 240, 60), mppTimephasedWork(1920, 1920) },
            { { at(2026, 12, 7, 8), at(2026, 12, 7, 17), 480, 480, 300, false },
                { at(2026, 12, 8, 8), at(2026, 12, 11, 17), 1920, 1920, 0, false } },
            2400, 0, 2460, 300, 60 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        AssignmentFixture f;
        const VLDateTime finish = f.task->finish();
        ASSERT_EQ(f.task->start(), at(2026, 12, 7, 8));
        ASSERT_EQ(finish, at(2026, 12, 11, 17));
        VLMppTimephasedImport::addWork(*f.task, row.records);

        const VLTimephasedData &data = *f.task->timephasedData();
        expectConsistent(data, f.task->calcCalendar());
        ASSERT_EQ(data.data().size(), qsizetype(row.intervals.size()));
        for (size_t i = 0; i < row.intervals.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "interval " << i);
            const Interval &expected = row.intervals[i];
            const VLTimePhasedDataItem &item = data.data()[qsizetype(i)];
            EXPECT_EQ(item.start, expected.start);
            EXPECT_EQ(item.finish, expected.finish);
            EXPECT_EQ(item.duration, expected.duration);
            EXPECT_DOUBLE_EQ(item.regularWork, expected.regularWork);
            EXPECT_DOUBLE_EQ(item.actualWork, expected.actualWork);
            if (expected.split) {
                EXPECT_TRUE(item.modified) << "a split is never merged with its neighbours";
            }
        }
        EXPECT_EQ(data.finish(), finish) << "the data keeps the task's finish";
        EXPECT_TRUE(f.task->hadMppTimephasedWork());
        EXPECT_EQ(f.task->start(), at(2026, 12, 7, 8));
        EXPECT_EQ(f.task->finish(), finish);
        EXPECT_EQ(f.task->duration(), row.duration);
        EXPECT_EQ(f.task->splitDuration(), row.splitDuration);
        EXPECT_DOUBLE_EQ(f.task->work(), row.work);
        EXPECT_DOUBLE_EQ(f.task->actualWork(), row.actualWork);
        EXPECT_DOUBLE_EQ(data.overtimeWork(), row.overtimeWork);
        EXPECT_DOUBLE_EQ(data.actualOvertimeWork(), row.overtimeWork) << "imported overtime is overtime done";
        EXPECT_DOUBLE_EQ(f.task->cost(), 0.0);
        EXPECT_FALSE(f.task->milestone());
        EXPECT_FALSE(f.task->taskSections().isEmpty());
    }
}

// Records without duration: between others a split of no length; alone on
// a task of five days, a split of no length with the task's own work
// filling the span after it; on a task without duration, a milestone
// without intervals.
TEST(MppTimephasedImport, ZeroDurations)
{
    AssignmentFixture between;
    VLMppTimephasedImport::addWork(*between.task,
        { mppTimephasedWork(480, 480), mppTimephasedWork(0, 0), mppTimephasedWork(1920, 1920) });
    const VLTimephasedData &data = *between.task->timephasedData();
    ASSERT_EQ(data.data().size(), 3);
    EXPECT_EQ(data.data()[1].start, at(2026, 12, 8, 8));
    EXPECT_EQ(data.data()[1].finish, at(2026, 12, 8, 8));
    EXPECT_TRUE(data.data()[1].modified);
    EXPECT_EQ(data.data()[2].start, at(2026, 12, 8, 8));
    EXPECT_EQ(data.data()[2].finish, at(2026, 12, 11, 17));
    EXPECT_EQ(between.task->duration(), 2400);
    EXPECT_EQ(between.task->splitDuration(), 0);

    AssignmentFixture alone;
    VLMppTimephasedImport::addWork(*alone.task, { mppTimephasedWork(0, 0) });
    const VLTimephasedData &filled = *alone.task->timephasedData();
    ASSERT_EQ(filled.data().size(), 2);
    EXPECT_EQ(filled.data()[1].start, at(2026, 12, 7, 8));
    EXPECT_EQ(filled.data()[1].finish, at(2026, 12, 11, 17));
    EXPECT_DOUBLE_EQ(filled.data()[1].regularWork, 2400.0) << "one unit, the task's, over the rest";
    EXPECT_EQ(alone.task->duration(), 2400);
    EXPECT_FALSE(alone.task->milestone());

    AssignmentFixture milestone(0);
    ASSERT_EQ(milestone.task->finish(), milestone.task->start());
    VLMppTimephasedImport::addWork(*milestone.task, { mppTimephasedWork(0, 0) });
    EXPECT_TRUE(milestone.task->milestone());
    EXPECT_EQ(milestone.task->duration(), 0);
    EXPECT_EQ(milestone.task->finish(), milestone.task->start());
    EXPECT_TRUE(milestone.task->timephasedData()->data().isEmpty());
    EXPECT_TRUE(milestone.task->taskSections().isEmpty());
}

// An assignment takes dates, durations and work from the records; done work
// fixes its actual start, and its units follow the work per duration.
TEST(MppTimephasedImport, AssignmentTakesItsWorkFromTheRecords)
{
    const struct {
        const char *name;
        QList<VLMppTimephasedWorkDataItem> records;
        double work, actualWork, peakUnits;
        qint64 duration, percentWorkComplete;
        bool started;
    } rows[] = {
        { "a day done, four to go", { mppTimephasedWork(480, 480, 480), mppTimephasedWork(1920, 1920) }, 2400, 480,
            1.0, 2400, 20, true },
        { "half time over the whole span", { mppTimephasedWork(2400, 1200) }, 1200, 0, 0.5, 2400, 0, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        AssignmentFixture f;
        VLAssignment *assignment = f.assign(f.addResource(Work, QStringLiteral("Ann")), 1.0);
        VLMppTimephasedImport::addWork(*assignment, row.records);
        expectAssignmentConsistent(*assignment);
        expectConsistent(*assignment->timephasedData(), assignment->calcCalendar());
        EXPECT_EQ(assignment->start(), at(2026, 12, 7, 8));
        EXPECT_EQ(assignment->finish(), at(2026, 12, 11, 17));
        EXPECT_DOUBLE_EQ(assignment->work(), row.work);
        EXPECT_DOUBLE_EQ(assignment->actualWork(), row.actualWork);
        EXPECT_EQ(assignment->duration(), row.duration);
        EXPECT_DOUBLE_EQ(assignment->peakUnits(), row.peakUnits);
        EXPECT_EQ(assignment->percentWorkComplete(), row.percentWorkComplete);
        EXPECT_EQ(assignment->actualStart(), row.started ? at(2026, 12, 7, 8) : nullDate);
    }
}

// A baseline's cost intervals are the records as they are, when there are
// at least two of them.
TEST(MppTimephasedImport, BaselineCostRecords)
{
    AssignmentFixture f;
    VLBaseline *baseline = f.task->baselineAtIndex(0);
    ASSERT_TRUE(baseline);
    VLMppTimephasedCostDataItem first { at(2026, 12, 7, 8), at(2026, 12, 7, 17), 0, 480, 100.0, 100.0, false };
    VLMppTimephasedCostDataItem second { at(2026, 12, 8, 8), at(2026, 12, 8, 17), 480, 480, 250.0, 150.0, false };

    VLMppTimephasedImport::addCost(*baseline->timephasedData(), { first });
    EXPECT_TRUE(baseline->timephasedData()->baselineCostData().isEmpty()) << "a single record changes nothing";

    VLMppTimephasedImport::addCost(*baseline->timephasedData(), { first, second });
    const QList<VLTimePhasedBaselineCostDataItem> &costs = baseline->timephasedData()->baselineCostData();
    ASSERT_EQ(costs.size(), 2);
    EXPECT_EQ(costs[1].start, at(2026, 12, 8, 8));
    EXPECT_EQ(costs[1].finish, at(2026, 12, 8, 17));
    EXPECT_EQ(costs[1].offset, 480);
    EXPECT_EQ(costs[1].duration, 480);
    EXPECT_DOUBLE_EQ(costs[1].cummulativeCost, 250.0);
    EXPECT_DOUBLE_EQ(costs[1].cost, 150.0);

    baseline->setStart(at(2026, 12, 7, 8));
    baseline->setFinish(at(2026, 12, 7, 17));
    VLMppTimephasedImport::addWork(*baseline->timephasedData(), { mppTimephasedWork(480, 480) });
    ASSERT_EQ(baseline->timephasedData()->data().size(), 1);
    EXPECT_EQ(baseline->timephasedData()->data()[0].finish, at(2026, 12, 7, 17));
}

} // namespace
