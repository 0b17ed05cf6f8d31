// Work typed for date ranges, splits, merging and the housekeeping passes.
#include "TimephasedTestSupport.h"

namespace
{

VLTimePhasedDataItem plainItem(qint64 offset, VLDateTime start, VLDateTime finish, qint64 duration, double regular)
{
    VLTimePhasedDataItem item;
    item.offset = offset;
    item.start = start;
    item.finish = finish;
    item.duration = duration;
    item.regularWork = regular;
    return item;
}

} // namespace

TEST_F(TimephasedDataTest, insertWorkBeforeTheDataLeavesASplit)
{
    auto data = makeFlat(tpDate(4, 8), 960);
    data->insertWork(480, tpDate(1, 8), tpDate(1, 17), calendar());
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(3, 17), 960, 0 },
            { tpDate(4, 8), tpDate(5, 17), 960, 960 } });
    EXPECT_EQ(data->start(), tpDate(1, 8));
    EXPECT_TRUE(data->data()[0].modified);
    EXPECT_TRUE(data->data()[1].modified);
    EXPECT_EQ(data->splitDuration(), 960);
}

TEST_F(TimephasedDataTest, insertWorkOverlappingTheFirstIntervalPushesItLater)
{
    auto data = makeFlat(tpDate(2, 8), 960);
    data->insertWork(480, tpDate(1, 13), tpDate(2, 12), calendar());
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 13), tpDate(2, 12), 480, 480 }, { tpDate(2, 13), tpDate(4, 12), 960, 960 } });
    EXPECT_EQ(data->finish(), tpDate(4, 12));
}

TEST_F(TimephasedDataTest, insertedWorkIsActualOnlyWhenWorkHasStarted)
{
    struct Case {
        const char *name;
        double ownerActual;
        double expectedActual;
    } cases[] = { { "notStarted", 0, 0 }, { "started", 240, 480 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        owner->m_actualWork = c.ownerActual;
        auto data = makeFlat(tpDate(2, 8), 960);
        data->insertWork(480, tpDate(1, 8), tpDate(1, 17), calendar());
        expectConsistent(*data, calendar());
        EXPECT_DOUBLE_EQ(data->data()[0].actualWork, c.expectedActual);
    }
}

TEST_F(TimephasedDataTest, insertActualOvertimeWork)
{
    auto data = makeFlat(tpDate(2, 8), 960);
    data->insertActualOvertimeWork(120, tpDate(1, 8), tpDate(1, 17), calendar());
    expectConsistent(*data, calendar());
    const VLTimePhasedDataItem &first = data->data()[0];
    EXPECT_DOUBLE_EQ(first.regularWork, 0.0);
    EXPECT_DOUBLE_EQ(first.overtimeWork, 120.0);
    EXPECT_DOUBLE_EQ(first.actualWork, 120.0);
    EXPECT_DOUBLE_EQ(first.actualOvertimeWork, 120.0);
}

// What each kind of work typed in front of unstarted data puts into the new
// interval.
TEST_F(TimephasedDataTest, workTypedInFrontByKind)
{
    using Insert = bool (VLTimephasedData::*)(double, VLDateTime, VLDateTime, VLCalendar *);
    struct Case {
        const char *name;
        Insert insert;
        double regular;
        double overtime;
        double actual;
        double actualOvertime;
    } cases[] = {
        { "work", &VLTimephasedData::insertWork, 240, 0, 0, 0 },
        { "regularWork", &VLTimephasedData::insertRegularWork, 240, 0, 0, 0 },
        { "actualWork", &VLTimephasedData::insertActualWork, 240, 0, 240, 0 },
        { "actualOvertimeWork", &VLTimephasedData::insertActualOvertimeWork, 0, 240, 240, 240 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = makeFlat(tpDate(2, 8), 960);
        ((*data).*c.insert)(240, tpDate(1, 8), tpDate(1, 12), calendar());
        expectConsistent(*data, calendar());
        const VLTimePhasedDataItem &typed = data->data().first();
        EXPECT_EQ(typed.start, tpDate(1, 8));
        EXPECT_EQ(typed.finish, tpDate(1, 12));
        EXPECT_TRUE(typed.modified);
        EXPECT_DOUBLE_EQ(typed.regularWork, c.regular);
        EXPECT_DOUBLE_EQ(typed.overtimeWork, c.overtime);
        EXPECT_DOUBLE_EQ(typed.actualWork, c.actual);
        EXPECT_DOUBLE_EQ(typed.actualOvertimeWork, c.actualOvertime);
        // The rest of the first day is a split in front of the old start.
        EXPECT_DOUBLE_EQ(data->data()[1].work(), 0.0);
        EXPECT_EQ(data->data()[2].start, tpDate(2, 8));
    }
}

TEST_F(TimephasedDataTest, appendWork)
{
    struct Case {
        const char *name;
        VLDateTime from;
        VLDateTime to;
        qsizetype count;
        qint64 split;
    } cases[] = {
        { "rightAfterTheFinish", tpDate(2, 8), tpDate(2, 12), 2, 0 },
        { "afterAGap", tpDate(4, 8), tpDate(4, 17), 3, 960 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = makeFlat(tpDate(1, 8), 480);
        data->appendWork(240, c.from, c.to, calendar());
        expectConsistent(*data, calendar());
        ASSERT_EQ(data->data().size(), c.count);
        EXPECT_EQ(data->splitDuration(), c.split);
        EXPECT_EQ(data->data().last().start, c.from);
        EXPECT_DOUBLE_EQ(data->data().last().regularWork, 240.0);
        EXPECT_EQ(data->finish(), c.to);
        EXPECT_DOUBLE_EQ(data->work(), 720.0);
    }
}

TEST_F(TimephasedDataTest, setWorkZeroAtTheStartCutsTheData)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(0, makeDate(2023, 12, 28) + 8 * 60, tpDate(2, 17), 3, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(3, 8), tpDate(5, 17), 1440, 1440 } });
    EXPECT_EQ(owner->m_startChanges, 1);
    EXPECT_EQ(owner->m_toldStart, tpDate(3, 8));
    EXPECT_EQ(owner->m_finishChanges, 0);
}

TEST_F(TimephasedDataTest, setWorkZeroAtTheEndCutsTheData)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(0, tpDate(4, 8), tpDate(12, 17), 3, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(3, 17), 1440, 1440 } });
    EXPECT_EQ(owner->m_finishChanges, 1);
    EXPECT_EQ(owner->m_toldFinish, tpDate(3, 17));
}

TEST_F(TimephasedDataTest, setWorkZeroOverEverythingLeavesOneEmptyInterval)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(0, tpDate(1, 8), tpDate(5, 17), 3, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 0 } });
    EXPECT_EQ(data->workContour(), VLWorkContour::Custom);
    EXPECT_EQ(owner->m_startChanges + owner->m_finishChanges, 0);
}

TEST_F(TimephasedDataTest, setWorkInsideKeepsTheDuration)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(240, tpDate(2, 8), tpDate(2, 17), 3, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(2, 17), 480, 240 },
            { tpDate(3, 8), tpDate(5, 17), 1440, 1440 } });
    EXPECT_EQ(data->workContour(), VLWorkContour::Custom);
    EXPECT_EQ(data->finish(), tpDate(5, 17));
}

TEST_F(TimephasedDataTest, setWorkBelowTheOvertimeCapsIt)
{
    owner->m_overtimeWork = 480;
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(50, tpDate(2, 8), tpDate(2, 17), 3, calendar());
    expectConsistent(*data, calendar());
    const VLTimePhasedDataItem &edited = data->data()[1];
    EXPECT_EQ(edited.start, tpDate(2, 8));
    EXPECT_DOUBLE_EQ(edited.regularWork, 0.0);
    EXPECT_DOUBLE_EQ(edited.overtimeWork, 50.0);
}

TEST_F(TimephasedDataTest, setRegularWorkZeroOverEverythingRebuildsFlat)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWork(240, tpDate(2, 8), tpDate(2, 17), 3, calendar());
    data->setRegularWork(0, tpDate(1, 8), tpDate(5, 17), 3, calendar());
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 } });
}

TEST_F(TimephasedDataTest, setActualWorkLaterThanPlannedMovesTheStart)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setActualWork(480, tpDate(3, 8), tpDate(3, 17), 3, calendar());
    expectConsistent(*data, calendar());
    EXPECT_EQ(data->start(), tpDate(3, 8));
    EXPECT_EQ(data->data()[0].start, tpDate(3, 8));
    EXPECT_DOUBLE_EQ(data->data()[0].actualWork, 480.0);
    EXPECT_DOUBLE_EQ(data->actualWork(), 480.0);
    EXPECT_DOUBLE_EQ(data->work(), 2400.0);
    EXPECT_EQ(data->completeThrough(), tpDate(3, 17));
    EXPECT_EQ(data->workContour(), VLWorkContour::Custom);
}

TEST_F(TimephasedDataTest, setActualWorkKeepsAHandMadeSplitAtTheStart)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(1, 8), tpDate(1, 17), calendar());
    ASSERT_DOUBLE_EQ(data->data()[0].work(), 0.0);
    data->setActualWork(480, tpDate(3, 8), tpDate(3, 17), 3, calendar());
    expectConsistent(*data, calendar());
    EXPECT_EQ(data->start(), tpDate(1, 8));
    EXPECT_DOUBLE_EQ(data->actualWork(), 480.0);
}

TEST_F(TimephasedDataTest, setActualWorkAbovePlanBooksTheExcessAsOvertime)
{
    owner->m_overtimeWork = 480;
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setActualWork(600, tpDate(1, 8), tpDate(1, 17), 3, calendar());
    expectConsistent(*data, calendar());
    const VLTimePhasedDataItem &done = data->data()[0];
    EXPECT_DOUBLE_EQ(done.regularWork, 384.0);
    EXPECT_DOUBLE_EQ(done.overtimeWork, 216.0);
    EXPECT_DOUBLE_EQ(done.actualWork, 600.0);
    EXPECT_DOUBLE_EQ(done.actualOvertimeWork, 216.0);
}

TEST_F(TimephasedDataTest, setActualOvertimeWork)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setActualOvertimeWork(60, tpDate(1, 8), tpDate(1, 17), 3, calendar());
    expectConsistent(*data, calendar());
    const VLTimePhasedDataItem &done = data->data()[0];
    EXPECT_DOUBLE_EQ(done.actualOvertimeWork, 60.0);
    EXPECT_DOUBLE_EQ(done.overtimeWork, 60.0);
    EXPECT_EQ(data->workContour(), VLWorkContour::Custom);
}

TEST_F(TimephasedDataTest, addAndRemoveASplit)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(3, 17), calendar());
    expectConsistent(*data, calendar());
    expectItems(*data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 480 }, { tpDate(2, 8), tpDate(3, 17), 960, 0 },
            { tpDate(4, 8), tpDate(9, 17), 1920, 1920 } });
    EXPECT_EQ(data->finish(), tpDate(9, 17));
    EXPECT_EQ(data->splitDuration(), 960);
    EXPECT_EQ(data->duration(), 2400);
    EXPECT_EQ(data->workContour(), VLWorkContour::Custom);

    data->removeAllSplits();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 } });
    EXPECT_EQ(data->finish(), tpDate(5, 17));
}

TEST_F(TimephasedDataTest, splitOverARangeWithoutWorkChangesNothing)
{
    auto data = makeFlat(tpDate(1, 8), 960);
    data->addSplit(tpDate(8, 8), tpDate(8, 17), calendar());
    EXPECT_EQ(data->workContour(), VLWorkContour::Flat);
    ASSERT_EQ(data->data().size(), 1);
}

TEST_F(TimephasedDataTest, normalizeMergesEqualNeighboursApart)
{
    auto data = makeFlat(tpDate(1, 8), 960);
    data->data() = { plainItem(0, tpDate(1, 8), tpDate(1, 17), 480, 240),
        plainItem(480, tpDate(3, 8), tpDate(3, 17), 480, 240) };
    data->normalizeData();
    data->updateSummaries();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(2, 17), 960, 480 } });

    data->data() = { plainItem(0, tpDate(1, 8), tpDate(1, 17), 480, 240),
        plainItem(480, tpDate(3, 8), tpDate(3, 17), 480, 240) };
    data->data()[1].modified = true;
    data->removeAllSplits();
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(1, 17), 480, 240 }, { tpDate(2, 8), tpDate(2, 17), 480, 240 } });
}

TEST_F(TimephasedDataTest, fillHoles)
{
    struct Case {
        const char *name;
        double secondWork;
        qsizetype count;
        double filledWork;
    } cases[] = {
        { "differentUnitsGetAFiller", 240, 3, 480 },
        { "equalUnitsStretchTheFirst", 480, 1, 1440 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = makeFlat(tpDate(1, 8), 1440);
        data->data() = { plainItem(0, tpDate(1, 8), tpDate(1, 17), 480, 480),
            plainItem(960, tpDate(3, 8), tpDate(3, 17), 480, c.secondWork) };
        data->fillHolesAndUpdateSummaries(calendar());
        expectConsistent(*data, calendar());
        ASSERT_EQ(data->data().size(), c.count);
        EXPECT_EQ(data->finish(), tpDate(3, 17));
        if (c.count == 3) {
            EXPECT_EQ(data->data()[1].start, tpDate(2, 8));
            EXPECT_DOUBLE_EQ(data->data()[1].regularWork, c.filledWork);
            EXPECT_FALSE(data->data()[1].modified);
        } else {
            EXPECT_DOUBLE_EQ(data->data()[0].regularWork, c.filledWork);
        }
    }
}

TEST_F(TimephasedDataTest, mergedDistributionsStayIndependent)
{
    auto source = makeFlat(tpDate(1, 8), 960);
    VLTimephasedData target(owner.get());
    target.data().clear();
    target.addAssignmentTimephasedData(*source);
    expectConsistent(target, calendar());
    ASSERT_EQ(target.data().size(), 1);
    target.data()[0].regularWork = 1;
    EXPECT_DOUBLE_EQ(source->data()[0].regularWork, 960.0);
}
