// How the distribution follows recorded progress (actual finish, duration and
// work) and changes of overtime and actual overtime work. Standard calendar:
// Monday to Friday 08:00-12:00 and 13:00-17:00, 2024-01-01 is a Monday.
#include "TimephasedTestSupport.h"

namespace
{

using TimephasedActualsTest = TimephasedDataTest;

// ---------------------------------------------------------------------------
// Actual finish

TEST_F(TimephasedActualsTest, actualFinishMakesEverythingActual)
{
    struct Case {
        const char *name;
        qint64 finishDuration; // working minutes from the start to the actual finish
        bool task;
        double expectedWork;
    };
    const Case cases[] = {
        { "assignment at the planned finish", 2400, false, 2400 },
        { "assignment finishing two days late", 3360, false, 3360 },
        { "assignment finishing a day early", 1920, false, 1920 },
        // A task keeps its work and its rate: the stretched interval's regular
        // work is its rate times the new duration, rounded.
        { "task finishing a day late", 2880, true, 2880 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.task)
            owner->becomeTask();
        auto data = makeFlat(tpDate(1, 8), 2400);
        owner->m_finish = finishFor(tpDate(1, 8), c.finishDuration);
        owner->m_duration = c.finishDuration;
        data->entryDidChangeActualFinish();
        expectConsistent(*data, calendar());
        EXPECT_EQ(data->finish(), owner->m_finish);
        EXPECT_EQ(data->completeThrough(), data->finish());
        EXPECT_NEAR(data->work(), c.expectedWork, 1e-6);
        for (const VLTimePhasedDataItem &item : data->data()) {
            EXPECT_DOUBLE_EQ(item.actualWork, item.work());
            EXPECT_DOUBLE_EQ(item.actualOvertimeWork, item.overtimeWork);
        }
    }
}

TEST_F(TimephasedActualsTest, actualFinishOfTaskWithoutWorkGivesOneUnitPerMinute)
{
    owner->becomeTask();
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_work = 0;
    owner->m_finish = finishFor(tpDate(1, 8), 1440);
    data->entryDidChangeActualFinish();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(3, 17), 1440, 1440, 1440 } });
}

// ---------------------------------------------------------------------------
// Actual duration

TEST_F(TimephasedActualsTest, actualDurationMarksWorkFromTheStart)
{
    owner->becomeTask();
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_work = 0;
    owner->m_actualDuration = 600;
    data->entryDidChangeActualDuration();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400, 600 } });
    EXPECT_EQ(data->actualDuration(), 600);
    EXPECT_EQ(data->completeThrough(), tpDate(2, 10));
}

TEST_F(TimephasedActualsTest, actualDurationFillsTheIntervalBeforeASplitFirst)
{
    owner->becomeTask();
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    expectConsistent(*data, calendar());
    owner->m_work = 0;
    owner->m_actualDuration = 600;
    data->entryDidChangeActualDuration();
    expectConsistent(*data, calendar());
    ASSERT_EQ(data->data().size(), 3);
    EXPECT_DOUBLE_EQ(data->data()[0].actualWork, data->data()[0].work());
    EXPECT_EQ(data->data()[0].duration, 480);
    EXPECT_DOUBLE_EQ(data->data()[1].work(), 0.0);
    EXPECT_DOUBLE_EQ(data->data()[2].actualWork, 120.0);
}

// ---------------------------------------------------------------------------
// Actual work

TEST_F(TimephasedActualsTest, actualWorkLoweredCarriesTheRemainder)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    expectItems(*data, { { tpDate(1, 8), tpDate(2, 17), 960, 960, 960 }, { tpDate(3, 8), tpDate(5, 17), 1440, 1440 } });

    owner->m_actualWork = 480;
    data->entryDidChangeActualWork();
    expectConsistent(*data, calendar());
    // The carried 480 minutes merge with the remaining interval of equal units.
    expectItems(*data, { { tpDate(1, 8), tpDate(1, 17), 480, 480, 480 }, { tpDate(2, 8), tpDate(5, 17), 1920, 1920 } });
    EXPECT_DOUBLE_EQ(data->work(), 2400.0);
    EXPECT_EQ(data->completeThrough(), tpDate(1, 17));
}

TEST_F(TimephasedActualsTest, actualWorkLoweredDropsWholeDoneIntervals)
{
    owner->m_actualWork = 1440;
    auto data = makeFlat(tpDate(1, 8), 2400);
    // Three done days as three hand-made intervals, then the rest.
    auto &items = data->data();
    ASSERT_EQ(items.size(), 2);
    VLTimePhasedDataItem done = items[0];
    items.clear();
    for (int day = 0; day < 3; ++day) {
        VLTimePhasedDataItem item = done;
        item.start = tpDate(1 + day, 8);
        item.finish = tpDate(1 + day, 17);
        item.duration = 480;
        item.regularWork = 480;
        item.actualWork = 480;
        item.modified = true;
        items.append(item);
    }
    VLTimePhasedDataItem rest;
    rest.start = tpDate(4, 8);
    rest.finish = tpDate(5, 17);
    rest.duration = 960;
    rest.regularWork = 960;
    items.append(rest);
    data->updateSummaries();
    expectConsistent(*data, calendar());

    owner->m_actualWork = 480;
    data->entryDidChangeActualWork();
    expectConsistent(*data, calendar());
    // The two dropped days come back as remaining work in front of the rest
    // and merge with it.
    expectItems(*data, { { tpDate(1, 8), tpDate(1, 17), 480, 480, 480 }, { tpDate(2, 8), tpDate(5, 17), 1920, 1920 } });
    EXPECT_DOUBLE_EQ(data->work(), 2400.0);
    EXPECT_DOUBLE_EQ(data->data()[1].actualWork, 0.0);
    EXPECT_EQ(data->finish(), tpDate(5, 17));
}

TEST_F(TimephasedActualsTest, actualWorkRaisedCutsAtTheNewBoundary)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    const struct {
        const char *name;
        double actual;
        VLDateTime completeThrough;
    } steps[] = {
        { "first day and a half", 720, tpDate(2, 12) },
        { "three days", 1440, tpDate(3, 17) },
        { "unchanged", 1440, tpDate(3, 17) },
        { "everything", 2400, tpDate(5, 17) },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        owner->m_actualWork = step.actual;
        data->entryDidChangeActualWork();
        expectConsistent(*data, calendar());
        EXPECT_DOUBLE_EQ(data->actualWork(), step.actual);
        EXPECT_DOUBLE_EQ(data->work(), 2400.0);
        EXPECT_EQ(data->completeThrough(), step.completeThrough);
        for (const VLTimePhasedDataItem &item : data->data())
            EXPECT_TRUE(item.actualWork == 0.0 || item.actualWork == item.work()) << "no interval straddles";
    }
}

TEST_F(TimephasedActualsTest, actualWorkRemovedSpreadsOvertimeEvenly)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    // Overtime only on the done part.
    owner->m_overtimeWork = 240;
    data->data()[0].overtimeWork = 240;
    data->data()[0].actualOvertimeWork = 240;
    data->data()[0].actualWork = data->data()[0].work();
    data->updateSummaries();
    expectConsistent(*data, calendar());

    owner->m_actualWork = 0;
    data->entryDidChangeActualWork();
    expectConsistent(*data, calendar());
    EXPECT_DOUBLE_EQ(data->actualWork(), 0.0);
    EXPECT_DOUBLE_EQ(data->actualOvertimeWork(), 0.0);
    // 240 over 2400 minutes: a tenth per minute everywhere, one interval again.
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 } });
    EXPECT_DOUBLE_EQ(data->overtimeWork(), 240.0);
}

// ---------------------------------------------------------------------------
// Overtime

TEST_F(TimephasedActualsTest, overtimeWithNothingDone)
{
    struct Case {
        const char *name;
        double overtime;
        qint64 duration;
        double regular;
    };
    const Case cases[] = {
        { "overtime takes no duration", 480, 1920, 1920 },
        { "overtime back to 0", 0, 2400, 2400 },
        { "more overtime than work", 3000, 0, 0 },
    };
    auto data = makeFlat(tpDate(1, 8), 2400);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        owner->m_overtimeWork = c.overtime;
        data->entryDidChangeOvertimeWork();
        expectConsistent(*data, calendar());
        EXPECT_EQ(data->duration() + data->splitDuration(), c.duration);
        EXPECT_DOUBLE_EQ(data->regularWork(), c.regular);
        EXPECT_DOUBLE_EQ(data->overtimeWork(), c.overtime);
        EXPECT_DOUBLE_EQ(data->work(), std::max(2400.0, c.overtime));
        EXPECT_EQ(data->finish(), data->data().last().finish);
        EXPECT_EQ(data->data().first().start, tpDate(1, 8));
    }
    ASSERT_EQ(data->data().size(), 1);
    EXPECT_EQ(data->finish(), tpDate(1, 8));
}

TEST_F(TimephasedActualsTest, overtimeWhenEverythingIsDone)
{
    owner->m_actualWork = 2400;
    auto data = makeFlat(tpDate(1, 8), 2400);
    ASSERT_DOUBLE_EQ(data->actualWork(), 2400.0);
    owner->m_overtimeWork = 480;
    data->entryDidChangeOvertimeWork();
    expectConsistent(*data, calendar());
    EXPECT_DOUBLE_EQ(data->overtimeWork(), 480.0);
    EXPECT_DOUBLE_EQ(data->actualOvertimeWork(), 480.0);
    EXPECT_DOUBLE_EQ(data->work(), 2400.0);
    EXPECT_DOUBLE_EQ(data->actualWork(), 2400.0);
}

TEST_F(TimephasedActualsTest, overtimePartlyDoneIsCappedAtWhatTheWorkHolds)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_overtimeWork = 480;
    data->entryDidChangeOvertimeWork();
    expectConsistent(*data, calendar());
    // The done part stays; the remaining part gets the overtime and shrinks.
    EXPECT_DOUBLE_EQ(data->actualWork(), 960.0);
    EXPECT_NEAR(data->overtimeWork(), 480.0, 1.0);
    EXPECT_NEAR(data->work(), 2400.0, 1.0);
    EXPECT_EQ(data->duration(), 1920);
    EXPECT_EQ(data->completeThrough(), tpDate(2, 17));

    // More overtime than the remaining work: capped at done + remaining.
    owner->m_overtimeWork = 5000;
    data->entryDidChangeOvertimeWork();
    expectConsistent(*data, calendar());
    EXPECT_DOUBLE_EQ(data->actualWork(), 960.0);
    EXPECT_LE(data->overtimeWork(), 1440.0 + 1.0);
    EXPECT_NEAR(data->work(), 2400.0, 1.0);
}

// ---------------------------------------------------------------------------
// Actual overtime

TEST_F(TimephasedActualsTest, actualOvertimeCases)
{
    // Two done days with 120 of overtime each, three remaining days with
    // 120 each: 600 overtime, 240 of it done.
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_overtimeWork = 600;
    owner->m_actualOvertimeWork = 240;
    for (VLTimePhasedDataItem &item : data->data()) {
        item.overtimeWork = double(item.duration) / 4.0;
        if (item.actualWork > 0.0) {
            item.actualOvertimeWork = item.overtimeWork;
            item.actualWork = item.work();
        }
    }
    data->updateSummaries();
    expectConsistent(*data, calendar());
    ASSERT_DOUBLE_EQ(data->actualOvertimeWork(), 240.0);

    struct Step {
        const char *name;
        double actualOvertime;
    };
    const Step steps[] = {
        { "raised with overtime still to do", 360 },
        { "lowered below the first interval's", 120 },
        { "removed", 0 },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const double overtimeBefore = data->overtimeWork();
        owner->m_actualOvertimeWork = step.actualOvertime;
        data->entryDidChangeActualOvertimeWork();
        expectConsistent(*data, calendar());
        EXPECT_NEAR(data->actualOvertimeWork(), step.actualOvertime, 1.0);
        EXPECT_NEAR(data->overtimeWork(), std::max(overtimeBefore, step.actualOvertime), 1.0);
        for (const VLTimePhasedDataItem &item : data->data())
            EXPECT_LE(item.actualOvertimeWork, item.actualWork + 1e-6);
    }
}

TEST_F(TimephasedActualsTest, actualOvertimeLoweredCutsWhereTheOvertimeEnds)
{
    owner->m_actualWork = 2400;
    auto data = makeFlat(tpDate(1, 8), 2400);
    // One done interval of 2400 minutes with 600 of overtime beside its
    // regular work, at a quarter of overtime per minute.
    VLTimePhasedDataItem &item = data->data()[0];
    item.overtimeWork = 600;
    item.actualOvertimeWork = 600;
    item.actualWork = item.work();
    data->updateSummaries();
    owner->m_overtimeWork = 600;
    owner->m_actualOvertimeWork = 300;
    data->entryDidChangeActualOvertimeWork();
    expectConsistent(*data, calendar());
    ASSERT_GE(data->data().size(), 2);
    // 300 of overtime at 0.25 per minute end after 1200 minutes.
    EXPECT_EQ(data->data()[0].duration, 1200);
    EXPECT_DOUBLE_EQ(data->data()[0].regularWork, 1200.0);
    EXPECT_DOUBLE_EQ(data->data()[0].actualOvertimeWork, 300.0);
    EXPECT_DOUBLE_EQ(data->data()[1].regularWork, 1200.0);
    EXPECT_DOUBLE_EQ(data->data()[1].actualWork, 1200.0);
    EXPECT_EQ(data->duration(), 2400);
    EXPECT_DOUBLE_EQ(data->actualOvertimeWork(), 300.0);
}

TEST_F(TimephasedActualsTest, actualOvertimeAboveAllWorkBecomesPureOvertime)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    owner->m_actualOvertimeWork = 3000;
    data->entryDidChangeActualOvertimeWork();
    expectConsistent(*data, calendar());
    EXPECT_NEAR(data->actualOvertimeWork(), 3000.0, 1e-6);
    EXPECT_NEAR(data->overtimeWork(), 3000.0, 1e-6);
    EXPECT_DOUBLE_EQ(data->regularWork(), 0.0);
}

TEST_F(TimephasedActualsTest, reactionsOnAnEmptyListOnlyRebuildIt)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    void (VLTimephasedData::*reactions[])() = { &VLTimephasedData::entryDidChangeActualFinish,
        &VLTimephasedData::entryDidChangeActualDuration, &VLTimephasedData::entryDidChangeActualWork,
        &VLTimephasedData::entryDidChangeOvertimeWork, &VLTimephasedData::entryDidChangeActualOvertimeWork };
    for (auto reaction : reactions) {
        data->data().clear();
        owner->m_actualWork = 480; // ignored by the rebuild's shape, kept as actual
        ((*data).*reaction)();
        expectConsistent(*data, calendar());
        ASSERT_EQ(data->data().size(), 2);
        EXPECT_DOUBLE_EQ(data->work(), 2400.0);
        owner->m_actualWork = 0;
    }
}

} // namespace

TEST_F(TimephasedActualsTest, damagedAmountsGiveNoActualDurationInsteadOfAnyNumber)
{
    // A damaged file can hold done work out of all proportion to the
    // interval's regular work: the minutes it implies are beyond any date.
    for (const double actual : { 1.0e300, -1.0e300 }) {
        SCOPED_TRACE(actual);
        auto data = makeFlat(tpDate(1, 8), 2400);
        auto &items = data->data();
        ASSERT_FALSE(items.isEmpty());
        items[0].regularWork = 1.0e-300;
        items[0].actualWork = actual;
        data->updateSummaries();
        EXPECT_EQ(data->actualDuration(), 0);
    }
}
