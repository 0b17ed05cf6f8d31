// Date and duration questions answered along the intervals.
#include "TimephasedTestSupport.h"

namespace
{

// Three days of work, a two-day split, two more days: Mon-Wed, Thu-Fri split,
// Mon-Tue of the next week.
class TimephasedSplitTest : public TimephasedDataTest
{
protected:
    void SetUp() override
    {
        TimephasedDataTest::SetUp();
        data = makeFlat(tpDate(1, 8), 2400);
        data->addSplit(tpDate(4, 8), tpDate(5, 17), calendar());
        ASSERT_EQ(data->data().size(), 3);
        ASSERT_EQ(data->finish(), tpDate(9, 17));
    }
    std::shared_ptr<VLTimephasedData> data;
};

} // namespace

TEST_F(TimephasedDataTest, workBetweenDates)
{
    auto data = makeFlat(tpDate(1, 8), 2400, 0.5);
    EXPECT_DOUBLE_EQ(data->workingTimeInMinutesFromDate(tpDate(2, 0), tpDate(3, 0), calendar()), 240.0);
    EXPECT_DOUBLE_EQ(data->workingTimeInMinutesFromDate(tpDate(3, 0), tpDate(2, 0), calendar()), 0.0);
    EXPECT_DOUBLE_EQ(data->workingTimeInMinutesFromDate(tpDate(8, 0), tpDate(9, 0), calendar()), 0.0);

    owner->m_calcUnits = 0.5;
    data->data().clear();
    EXPECT_DOUBLE_EQ(data->workingTimeInMinutesFromDate(tpDate(2, 0), tpDate(3, 0), calendar()), 240.0);
}

TEST_F(TimephasedSplitTest, durationsWithAndWithoutSplits)
{
    EXPECT_EQ(data->durationInMinutesFromDate(data->start(), data->finish(), calendar()), 2400);
    EXPECT_EQ(data->splitDurationInMinutesFromDate(data->start(), data->finish(), calendar()), 960);
    EXPECT_EQ(data->durationInMinutesFromDate(tpDate(5, 8), tpDate(8, 17), calendar()), 480);
    EXPECT_EQ(data->splitDurationInMinutesFromDate(tpDate(5, 8), tpDate(8, 17), calendar()), 480);
}

TEST_F(TimephasedDataTest, noSplitDurationUpToCompleteThrough)
{
    owner->m_actualWork = 1440;
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    ASSERT_GT(data->splitDuration(), 0);
    EXPECT_EQ(data->splitDurationInMinutesFromDate(tpDate(1, 8), data->completeThrough(), calendar()), 0);
}

TEST_F(TimephasedDataTest, summaryOfARangeThatIsDone)
{
    owner->m_actualWork = 960;
    owner->m_overtimeWork = 0;
    auto data = makeFlat(tpDate(1, 8), 2400);
    const VLTimePhasedDataItem done = data->timephasedDataFromDate(tpDate(1, 10), tpDate(2, 12), calendar());
    EXPECT_DOUBLE_EQ(done.regularWork, 600.0);
    EXPECT_DOUBLE_EQ(done.actualWork, done.work());
    EXPECT_EQ(done.offset, 120);
    EXPECT_EQ(done.duration, 600);

    // Straddling the complete-through date: only the part before it is actual.
    const VLTimePhasedDataItem half = data->timephasedDataFromDate(tpDate(2, 8), tpDate(3, 17), calendar());
    EXPECT_DOUBLE_EQ(half.regularWork, 960.0);
    EXPECT_DOUBLE_EQ(half.actualWork, 480.0);

    const VLTimePhasedDataItem outside = data->timephasedDataFromDate(tpDate(8, 8), tpDate(8, 17), calendar());
    EXPECT_DOUBLE_EQ(outside.work(), 0.0);
    EXPECT_EQ(outside.start, tpDate(8, 8));
}

TEST_F(TimephasedDataTest, summaryWithRoundingKeepsWholeMinutes)
{
    owner->m_overtimeWork = 100;
    auto data = makeFlat(tpDate(1, 8), 2400, 0.7);
    const VLTimePhasedDataItem part = data->timephasedDataFromDate(tpDate(1, 8), tpDate(1, 9, 7), calendar());
    EXPECT_EQ(part.regularWork, std::round(part.regularWork));
    EXPECT_NE(part.overtimeWork, std::round(part.overtimeWork));
}

TEST_F(TimephasedSplitTest, durationOfRegularWork)
{
    qint64 split = 7;
    EXPECT_EQ(data->durationInMinutesForRegularWork(1440, &split), 1440);
    EXPECT_EQ(data->durationInMinutesForRegularWork(1441, &split), 1441);
    EXPECT_EQ(data->durationInMinutesForRegularWork(2400 + 60, &split), 2460);
    EXPECT_EQ(split, 7);
}

TEST_F(TimephasedDataTest, regularWorkBeyondTheIntervalsAtHalfUnits)
{
    auto data = makeFlat(tpDate(1, 8), 960, 0.5);
    EXPECT_EQ(data->durationInMinutesForRegularWork(480 + 100, nullptr), 960 + 200);
}

TEST_F(TimephasedSplitTest, nextStart)
{
    EXPECT_EQ(data->calculateNextStartDateForDate(tpDate(4, 10), calendar()), tpDate(8, 8));
    EXPECT_EQ(data->calculateNextStartDateForDate(tpDate(2, 12, 30), calendar()), tpDate(2, 13));
    EXPECT_EQ(data->calculateNextStartDateForDate(makeDate(2023, 12, 30), calendar()), tpDate(1, 8));
    EXPECT_EQ(data->calculateNextStartDateForDate(tpDate(20, 8), calendar()), data->finish());
}

TEST_F(TimephasedSplitTest, finishForADurationCountsSplitsPassed)
{
    EXPECT_EQ(data->calculateFinishForDuration(1440, calendar()), tpDate(3, 17));
    EXPECT_EQ(data->calculateFinishForDuration(1441, calendar()), tpDate(8, 8, 1));
}

TEST_F(TimephasedSplitTest, finishOfARecord)
{
    struct Case {
        const char *name;
        VLDateTime start;
        qint64 duration;
        bool elapsed;
        VLDateTime finish;
        qint64 split;
    } cases[] = {
        { "beforeTheSplit", tpDate(1, 8), 1440, false, tpDate(3, 17), 0 },
        { "acrossTheSplit", tpDate(1, 8), 1920, false, tpDate(8, 17), 960 },
        { "fromBeforeTheData", makeDate(2023, 12, 29) + 8 * 60, 960, false, tpDate(1, 17), 0 },
        { "fromBeforeTheDataAcrossTheSplit", makeDate(2023, 12, 29) + 8 * 60, 2400, false, tpDate(8, 17), 960 },
        { "elapsedIgnoresSplits", tpDate(1, 8), 1920, true, tpDate(1, 8) + 1920, 0 },
        { "zero", tpDate(2, 10), 0, false, tpDate(2, 10), 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _VLDateData record;
        initDateData(&record);
        record.start = c.start;
        record.duration = c.duration;
        record.durationEnumerated = c.elapsed;
        record.splitDuration = 99;
        data->calculateFinish(&record, calendar());
        EXPECT_EQ(record.finish, c.finish);
        EXPECT_EQ(record.splitDuration, c.split);
    }
}

TEST_F(TimephasedDataTest, actualDurationOfAnInterval)
{
    owner->m_actualWork = 720;
    auto data = makeFlat(tpDate(1, 8), 2400);
    ASSERT_EQ(data->completeThrough(), tpDate(2, 12));
    VLTimePhasedDataItem spanning;
    spanning.start = tpDate(1, 8);
    spanning.finish = tpDate(3, 17);
    spanning.duration = 1440;
    EXPECT_DOUBLE_EQ(data->actualDurationOfItem(spanning), 720.0);
    spanning.finish = tpDate(1, 17);
    EXPECT_DOUBLE_EQ(data->actualDurationOfItem(spanning), 1440.0);
    spanning.start = tpDate(2, 13);
    EXPECT_DOUBLE_EQ(data->actualDurationOfItem(spanning), 0.0);
}
