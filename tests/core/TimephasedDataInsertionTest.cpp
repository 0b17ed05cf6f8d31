// Placing one new interval: insertion that pushes the later work out, and the
// placements that keep the duration, the work or a material amount.
#include "TimephasedTestSupport.h"

namespace
{

VLTimePhasedDataItem newItem(
    qint64 offset, VLDateTime start, VLDateTime finish, qint64 duration, double regular, double actual = 0.0)
{
    VLTimePhasedDataItem item;
    item.offset = offset;
    item.start = start;
    item.finish = finish;
    item.duration = duration;
    item.regularWork = regular;
    item.actualWork = actual;
    item.modified = true;
    return item;
}

} // namespace

TEST_F(TimephasedDataTest, keepDurationReplacesTheCoveredSpan)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addItemAndKeepDuration(newItem(480, tpDate(2, 8), tpDate(2, 17), 480, 240), nullptr, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(2, 17), 480, 240 },
            { tpDate(3, 8), tpDate(5, 17), 1440, 1440 } });
    EXPECT_EQ(data->finish(), tpDate(5, 17));
    EXPECT_DOUBLE_EQ(data->regularWork(), 2160.0);
}

TEST_F(TimephasedDataTest, keepWorkLengthensTheEnd)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    const VLTimePhasedDataItem old = data->timephasedDataFromDate(tpDate(2, 8), tpDate(2, 17), calendar());
    ASSERT_DOUBLE_EQ(old.regularWork, 480.0);
    data->addItemAndKeepWork(newItem(480, tpDate(2, 8), tpDate(2, 17), 480, 240), &old, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(2, 17), 480, 240 },
            { tpDate(3, 8), tpDate(8, 12), 1680, 1440 } });
    EXPECT_DOUBLE_EQ(data->regularWork(), 2160.0);
    EXPECT_EQ(data->finish(), tpDate(8, 12));
}

TEST_F(TimephasedDataTest, keepWorkAppendsBehindAModifiedEnd)
{
    auto data = makeFlat(tpDate(1, 8), 960);
    VLTimePhasedDataItem old = data->timephasedDataFromDate(tpDate(2, 8), tpDate(2, 17), calendar());
    old.regularWork = 0; // the day held nothing: the 240 typed are new work
    data->addItemAndKeepWork(newItem(480, tpDate(2, 8), tpDate(2, 17), 480, 240), &old, calendar());
    expectConsistent(*data, calendar());
    // The edited day ends the list and stays as typed; a plain interval
    // behind it carries the work still missing.
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(2, 17), 480, 240 },
            { tpDate(3, 8), tpDate(3, 17), 480, 480 } });
    EXPECT_FALSE(data->data().last().modified);
    EXPECT_DOUBLE_EQ(data->work(), 1200.0);
    EXPECT_EQ(data->finish(), tpDate(3, 17));
}

TEST_F(TimephasedDataTest, keepWorkWithoutChangeRestoresNothing)
{
    // A new interval over a split changes no work, so nothing is restored,
    // however far the targets of the old interval lie from the totals.
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    const VLDateTime finish = data->finish();
    VLTimePhasedDataItem old = data->timephasedDataFromDate(tpDate(2, 8), tpDate(2, 17), calendar());
    old.regularWork = 100;
    data->addItemAndKeepWork(newItem(480, tpDate(2, 8), tpDate(2, 17), 480, 0), &old, calendar());
    expectConsistent(*data, calendar());
    EXPECT_DOUBLE_EQ(data->work(), 2400.0);
    EXPECT_EQ(data->finish(), finish);
}

TEST_F(TimephasedDataTest, placementAtEitherEnd)
{
    struct Case {
        const char *name;
        VLTimePhasedDataItem item;
        bool insert;
        qsizetype count;
        qsizetype position;
    } cases[] = {
        { "frontByAdd", newItem(0, tpDate(1, 8), tpDate(1, 17), 480, 100), false, 2, 0 },
        { "appendedByAdd", newItem(960, tpDate(4, 8), tpDate(4, 17), 480, 100), false, 2, 1 },
        { "ignoredByInsert", newItem(960, tpDate(4, 8), tpDate(4, 17), 480, 100), true, 1, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = makeFlat(tpDate(2, 8), 960);
        if (c.insert)
            data->insertItem(c.item, calendar());
        else
            data->addItemAndKeepDuration(c.item, nullptr, calendar());
        ASSERT_EQ(data->data().size(), c.count);
        if (c.position >= 0) {
            EXPECT_TRUE(data->data()[c.position].modified);
            EXPECT_DOUBLE_EQ(data->data()[c.position].regularWork, 100.0);
        }
    }
}

TEST_F(TimephasedDataTest, newIntervalCoveringSeveralRemovesThem)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(100, tpDate(2, 8), tpDate(2, 17), 3, calendar());
    data->setWork(100, tpDate(4, 8), tpDate(4, 17), 3, calendar());
    ASSERT_EQ(data->data().size(), 5);
    data->addItemAndKeepDuration(newItem(480, tpDate(2, 8), tpDate(4, 12), 1200, 600), nullptr, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(4, 12), 1200, 600 },
            { tpDate(4, 13), tpDate(4, 17), 240, 50 }, { tpDate(5, 8), tpDate(5, 17), 480, 480 } });

    data->addItemAndKeepDuration(newItem(480, tpDate(2, 8), tpDate(10, 17), 3360, 10), nullptr, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(10, 17), 3360, 10 } });
    EXPECT_EQ(data->finish(), tpDate(10, 17));
}

TEST_F(TimephasedDataTest, addDropsTheTailButInsertKeepsIt)
{
    auto added = makeFlat(tpDate(1, 8), 960);
    added->addItemAndKeepDuration(newItem(480, tpDate(2, 8), tpDate(3, 17), 960, 100), nullptr, calendar());
    expectConsistent(*added, calendar());
    expectItems(*added, { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(3, 17), 960, 100 } });

    auto inserted = makeFlat(tpDate(1, 8), 960);
    inserted->insertItem(newItem(480, tpDate(2, 8), tpDate(3, 17), 960, 100), calendar());
    expectConsistent(*inserted, calendar());
    expectItems(*inserted,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(3, 17), 960, 100 },
            { tpDate(4, 8), tpDate(4, 17), 480, 480 } });
}

TEST_F(TimephasedDataTest, workBeforeActualWorkCountsAsDone)
{
    owner->m_actualWork = 240;
    auto data = makeFlat(tpDate(1, 8), 2400);
    ASSERT_EQ(data->data().size(), 2);
    data->addItemAndKeepDuration(newItem(1440, tpDate(4, 8), tpDate(4, 17), 480, 480, 480), nullptr, calendar());
    expectConsistent(*data, calendar());
    // The half day done stays; the rest planned before the new actual day is dropped.
    EXPECT_DOUBLE_EQ(data->data()[0].regularWork, 240.0);
    EXPECT_DOUBLE_EQ(data->data()[1].regularWork, 0.0);
}

TEST_F(TimephasedDataTest, emptyListGetsOneIntervalFirst)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->data().clear();
    data->addItemAndKeepDuration(newItem(480, tpDate(2, 8), tpDate(2, 17), 480, 240), nullptr, calendar());
    expectConsistent(*data, calendar());
    ASSERT_EQ(data->data().size(), 3);
    EXPECT_DOUBLE_EQ(data->regularWork(), 2160.0);
}

TEST_F(TimephasedDataTest, roundingOfSplitValues)
{
    owner->m_roundWork = true;
    auto data = makeFlat(tpDate(1, 8), 2400, 0.3333);
    data->addItemAndKeepDuration(newItem(500, tpDate(2, 8, 20), tpDate(2, 17), 460, 100), nullptr, calendar());
    expectConsistent(*data, calendar());
    for (const VLTimePhasedDataItem &item : data->data())
        EXPECT_EQ(item.regularWork, std::round(item.regularWork)) << item.description().toStdString();
}

TEST_F(TimephasedDataTest, materialPutsTheRestIntoTheLastInterval)
{
    struct Case {
        const char *name;
        VLTaskKind taskType;
        qint64 lastDuration;
    } cases[] = { { "fixedUnitsRetimesTheRest", VLTaskKind::FixedUnits, 960 },
        { "fixedDurationSkipsTheRest", VLTaskKind::FixedDuration, 1440 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        owner->becomeMaterialAssignment();
        owner->m_taskType = c.taskType;
        owner->m_start = tpDate(1, 8);
        owner->m_duration = 1920;
        owner->m_finish = tpDate(4, 17);
        owner->m_work = 100;
        VLTimephasedData data(owner.get());
        const VLTimePhasedDataItem old = data.timephasedDataFromDate(tpDate(1, 8), tpDate(1, 17), calendar());
        data.addItemForMaterial(newItem(0, tpDate(1, 8), tpDate(1, 17), 480, 50), &old, calendar());
        expectConsistent(data, calendar());
        // The day typed holds 50 of the 100; the rest goes to the last
        // interval, at the remaining rate unless the duration is fixed.
        EXPECT_NEAR(data.work(), 100.0, 1e-9);
        EXPECT_EQ(data.data().last().duration, c.lastDuration);
        EXPECT_DOUBLE_EQ(data.data()[0].regularWork, 50.0);
        EXPECT_EQ(data.overtimeWork(), 0.0);
    }
}

TEST_F(TimephasedDataTest, removeValuesReturnsToThePlainDistribution)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(100, tpDate(2, 8), tpDate(2, 17), 3, calendar());
    ASSERT_EQ(data->data().size(), 3);
    data->removeValuesFromDate(tpDate(2, 8), tpDate(2, 17), calendar());
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 } });
}

TEST_F(TimephasedDataTest, insertedSplitHandsExcessActualWorkToTheTail)
{
    auto data = makeFlat(tpDate(1, 8), 960);
    data->data()[0].actualWork = 720;
    data->updateSummaries();
    VLTimePhasedDataItem split = newItem(480, tpDate(2, 8), tpDate(2, 12), 240, 0);
    data->insertItem(split, calendar());
    expectConsistent(*data, calendar());
    ASSERT_EQ(data->data().size(), 3);
    EXPECT_DOUBLE_EQ(data->data()[0].actualWork, 480.0);
    EXPECT_DOUBLE_EQ(data->data()[2].actualWork, 240.0);
    EXPECT_DOUBLE_EQ(data->actualWork(), 720.0);
    EXPECT_EQ(data->finish(), tpDate(3, 12));
}
