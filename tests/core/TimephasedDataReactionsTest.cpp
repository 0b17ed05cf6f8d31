// How the distribution follows its owner's start, finish, work and units.
#include "TimephasedTestSupport.h"

TEST_F(TimephasedDataTest, reactionOnAnEmptyListRebuildsIt)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->data().clear();
    owner->m_work = 1200;
    data->entryDidChangeWork();
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 1200 } });
}

TEST_F(TimephasedDataTest, finishOfAWorkAssignment)
{
    struct Case {
        const char *name;
        VLDateTime finish;
        bool lastModified;
        std::initializer_list<ExpectedItem> expected;
    };
    const Case cases[] = {
        { "laterStretches", tpDate(9, 17), false, { { tpDate(1, 8), tpDate(9, 17), 3360, 3360 } } },
        { "earlierShrinks", tpDate(4, 17), false, { { tpDate(1, 8), tpDate(4, 17), 1920, 1920 } } },
        { "laterAfterAModifiedEndAppends", tpDate(9, 17), true,
            { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 }, { tpDate(8, 8), tpDate(9, 17), 960, 960 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = makeFlat(tpDate(1, 8), 2400);
        data->data()[0].modified = c.lastModified;
        owner->m_finish = c.finish;
        data->entryDidChangeFinish();
        expectConsistent(*data, calendar());
        expectItems(*data, c.expected);
        EXPECT_EQ(data->finish(), c.finish);
    }
}

TEST_F(TimephasedDataTest, finishOfATaskWithoutWork)
{
    owner->becomeTask();
    owner->m_start = tpDate(1, 8);
    owner->m_duration = 960;
    owner->m_finish = tpDate(2, 17);
    owner->m_work = 0;
    VLTimephasedData data(owner.get());
    owner->m_finish = tpDate(3, 17);
    owner->m_duration = 1440;
    data.entryDidChangeFinish();
    expectConsistent(data, calendar());
    expectItems(data, { { tpDate(1, 8), tpDate(3, 17), 1440, 1440 } });
}

TEST_F(TimephasedDataTest, finishOfATaskKeepsItsWork)
{
    owner->becomeTask();
    owner->m_start = tpDate(1, 8);
    owner->m_duration = 960;
    owner->m_finish = tpDate(2, 17);
    owner->m_work = 960;
    VLTimephasedData data(owner.get());
    owner->m_finish = tpDate(4, 17);
    data.entryDidChangeFinish();
    expectConsistent(data, calendar());
    expectItems(data, { { tpDate(1, 8), tpDate(4, 17), 1920, 960 } });
}

TEST_F(TimephasedDataTest, materialDurationDoubles)
{
    owner->becomeMaterialAssignment();
    owner->m_start = tpDate(1, 8);
    owner->m_duration = 960;
    owner->m_finish = tpDate(2, 17);
    owner->m_work = 100;
    VLTimephasedData data(owner.get());
    data.addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    ASSERT_EQ(data.data().size(), 3);
    owner->m_duration = 1920;
    owner->m_finish = tpDate(5, 17);
    data.entryDidChangeFinish();
    expectConsistent(data, calendar());
    expectItems(data,
        { { tpDate(1, 8), tpDate(2, 17), 960, 50 }, { tpDate(3, 8), tpDate(3, 17), 480, 0 },
            { tpDate(4, 8), tpDate(5, 17), 960, 50 } });

    // A single interval takes the owner's work.
    VLTimephasedData single(owner.get());
    owner->m_duration = 2400;
    owner->m_finish = tpDate(5, 17);
    owner->m_work = 150;
    single.entryDidChangeFinish();
    expectItems(single, { { tpDate(1, 8), tpDate(5, 17), 2400, 150 } });
}

TEST_F(TimephasedDataTest, workRaisedAfterProgress)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_work = 3000;
    data->entryDidChangeWork();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(2, 17), 960, 960, 960 }, { tpDate(3, 8), tpDate(5, 17), 1440, 2040 } });
    EXPECT_DOUBLE_EQ(data->work(), 3000.0);
}

TEST_F(TimephasedDataTest, workLoweredToTheActualWork)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_work = 960;
    data->entryDidChangeWork();
    expectConsistent(*data, calendar());
    EXPECT_DOUBLE_EQ(data->work(), 960.0);
    EXPECT_DOUBLE_EQ(data->actualWork(), 960.0);
    EXPECT_DOUBLE_EQ(data->data().last().work(), 0.0);
}

TEST_F(TimephasedDataTest, workChangeSkipsHandMadeSplits)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    owner->m_work = 4800;
    data->entryDidChangeWork();
    expectConsistent(*data, calendar());
    EXPECT_DOUBLE_EQ(data->data()[1].work(), 0.0);
    EXPECT_DOUBLE_EQ(data->work(), 4800.0);

    owner->m_work = 0;
    data->entryDidChangeWork();
    expectConsistent(*data, calendar());
    EXPECT_DOUBLE_EQ(data->work(), 0.0);
}

TEST_F(TimephasedDataTest, unitsDoubled)
{
    struct Case {
        const char *name;
        VLTaskKind taskType;
        std::initializer_list<ExpectedItem> expected;
    };
    const Case cases[] = {
        { "fixedUnitsHalvesTheDuration", VLTaskKind::FixedUnits, { { tpDate(1, 8), tpDate(3, 12), 1200, 2400 } } },
        { "fixedDurationDoublesTheWork", VLTaskKind::FixedDuration, { { tpDate(1, 8), tpDate(5, 17), 2400, 4800 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        owner->m_taskType = c.taskType;
        auto data = makeFlat(tpDate(1, 8), 2400);
        owner->m_units = 2.0;
        data->entryDidChangeUnits();
        expectConsistent(*data, calendar());
        expectItems(*data, c.expected);
    }
}

TEST_F(TimephasedDataTest, unitsOfZeroKeepTheDuration)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_units = 0.0;
    data->entryDidChangeUnits();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 } });
}

TEST_F(TimephasedDataTest, startMovesTheIntervals)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    owner->m_start = tpDate(3, 8);
    owner->m_finish = tpDate(10, 17);
    data->entryDidChangeStart();
    data->updateSummaries();
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(3, 8), tpDate(3, 17), 480, 480 }, { tpDate(4, 8), tpDate(4, 17), 480, 0 },
            { tpDate(5, 8), tpDate(10, 17), 1920, 1920 } });
    EXPECT_EQ(data->finish(), tpDate(10, 17));

    owner->m_start = tpDate(1, 8);
    data->entryDidChangeCalendar();
    expectConsistent(*data, calendar());
    EXPECT_EQ(data->finish(), tpDate(8, 17));
}

TEST_F(TimephasedDataTest, overtimeSpreading)
{
    // No remaining duration but remaining work: the first remaining interval
    // takes all of the overtime.
    auto data = makeFlat(tpDate(1, 8), 960);
    data->data() = { data->data()[0], data->data()[0] };
    data->data()[0].finish = tpDate(1, 17);
    data->data()[0].duration = 480;
    data->data()[0].regularWork = 480;
    data->data()[0].actualWork = 480;
    data->data()[1].start = tpDate(2, 8);
    data->data()[1].duration = 0;
    data->data()[1].finish = tpDate(2, 8);
    data->data()[1].regularWork = 100;
    data->updateSummaries();
    ASSERT_EQ(data->remainingDuration(), 0);
    ASSERT_GT(data->remainingWork(), 0.0);
    data->saveActualsAndSpreadRemainingOvertimeWork(60);
    EXPECT_DOUBLE_EQ(data->data()[0].overtimeWork, 0.0);
    EXPECT_DOUBLE_EQ(data->data()[1].overtimeWork, 60.0);

    // Everything done: the overtime is re-divided by duration.
    owner->m_actualWork = 960;
    auto done = makeFlat(tpDate(1, 8), 960);
    done->saveActualsAndSpreadRemainingOvertimeWork(96);
    expectConsistent(*done, calendar());
    EXPECT_DOUBLE_EQ(done->overtimeWork(), 96.0);
    EXPECT_DOUBLE_EQ(done->regularWork(), 864.0);
    EXPECT_DOUBLE_EQ(done->actualOvertimeWork(), 96.0);
}

TEST_F(TimephasedDataTest, spreadRemainingOvertimeByDuration)
{
    owner->m_actualWork = 480;
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->spreadRemainingOvertimeWork(192);
    expectConsistent(*data, calendar());
    ASSERT_EQ(data->data().size(), 2);
    EXPECT_DOUBLE_EQ(data->data()[0].overtimeWork, 0.0);
    EXPECT_DOUBLE_EQ(data->data()[1].overtimeWork, 192.0);
}

TEST_F(TimephasedDataTest, finishEarlierCutsBehindASplit)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    owner->m_finish = tpDate(3, 17);
    data->entryDidChangeFinish();
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(2, 17), 480, 0 },
            { tpDate(3, 8), tpDate(3, 17), 480, 480 } });

    owner->m_finish = tpDate(2, 12);
    data->entryDidChangeFinish();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(2, 12), 240, 0 } });
}

TEST_F(TimephasedDataTest, startedTaskKeepsItsWorkWhenTheFinishMovesEarlier)
{
    owner->becomeTask();
    owner->m_start = tpDate(1, 8);
    owner->m_duration = 2400;
    owner->m_finish = tpDate(5, 17);
    owner->m_work = 2400;
    owner->m_actualWork = 960;
    VLTimephasedData data(owner.get());
    ASSERT_EQ(data.data().size(), 2);
    owner->m_finish = tpDate(4, 17);
    data.entryDidChangeFinish();
    expectConsistent(data, calendar());
    expectItems(data, { { tpDate(1, 8), tpDate(2, 17), 960, 960, 960 }, { tpDate(3, 8), tpDate(4, 17), 960, 1440 } });
    EXPECT_DOUBLE_EQ(data.work(), 2400.0);
    EXPECT_EQ(data.completeThrough(), tpDate(2, 17));
}
