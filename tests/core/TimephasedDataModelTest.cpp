// The timephased data model: intervals, creation, copies, undo snapshots, the
// archive and a replacement assignment's distribution.
#include "TimephasedTestSupport.h"

#include "VLArchiveClassRegistry.h"
#include "VLBaseUsageDetailValue.h"

namespace
{

VLTimePhasedDataItem interval(qint64 duration, double regular, double overtime = 0.0, double actual = 0.0,
    double actualOvertime = 0.0, bool modified = false)
{
    VLTimePhasedDataItem item;
    item.duration = duration;
    item.regularWork = regular;
    item.overtimeWork = overtime;
    item.actualWork = actual;
    item.actualOvertimeWork = actualOvertime;
    item.modified = modified;
    return item;
}

} // namespace

TEST(TimePhasedDataItemTest, actualDuration)
{
    struct Case {
        const char *name;
        VLTimePhasedDataItem item;
        qint64 expected;
    } cases[] = {
        { "allDone", interval(480, 480, 0, 480), 480 },
        { "noWorkCountsAsDone", interval(480, 0, 0, 0), 480 },
        { "half", interval(480, 480, 0, 240), 240 },
        { "overtimeDoneIsNotDuration", interval(480, 240, 240, 300, 180), 240 },
        { "overtimeOnlyHasNoRate", interval(480, 0, 240, 120, 120), 0 },
        { "noDuration", interval(0, 100, 0, 50), 0 },
        { "moreThanPlannedStaysInside", interval(480, 480, 0, 500), 480 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.actualDuration(), c.expected);
        EXPECT_EQ(c.item.remainingDuration(), c.item.duration - c.expected);
    }
}

TEST(TimePhasedDataItemTest, areUnitsEqual)
{
    struct Case {
        const char *name;
        VLTimePhasedDataItem a;
        VLTimePhasedDataItem b;
        bool expected;
    } cases[] = {
        { "sameRates", interval(480, 480), interval(960, 960), true },
        { "differentRates", interval(480, 480), interval(480, 240), false },
        { "modifiedNever", interval(480, 480, 0, 0, 0, true), interval(480, 480), false },
        { "otherModifiedNever", interval(480, 480), interval(480, 480, 0, 0, 0, true), false },
        { "twoSplits", interval(480, 0), interval(960, 0), true },
        { "zeroAgainstDuration", interval(0, 0), interval(480, 0), false },
        { "durationAgainstZero", interval(480, 0), interval(0, 0), false },
        { "twoZerosSameWork", interval(0, 50), interval(0, 50), true },
        { "twoZerosOtherWork", interval(0, 50), interval(0, 60), false },
        { "actualRateDiffers", interval(480, 480, 0, 480), interval(480, 480), false },
        { "overtimeRateDiffers", interval(480, 480, 48), interval(480, 480), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.areUnitsEqual(c.b), c.expected);
    }
}

TEST(TimePhasedDataItemTest, descriptionHasThreeLines)
{
    VLTimePhasedDataItem item = interval(480, 400, 80, 100, 20);
    item.start = tpDate(1, 8);
    item.finish = tpDate(1, 17);
    const QStringList lines = item.description().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("VLTimephasedDataItem:"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("From: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Offset: 0, Duration: 480, Work: 480.000000, RegWork: 400.000000")));
}

TEST_F(TimephasedDataTest, flatDistributionOfAWorkOwner)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 } });
    EXPECT_EQ(data->finish(), tpDate(5, 17));
    EXPECT_EQ(data->workContour(), VLWorkContour::Flat);
    EXPECT_EQ(data->completeThrough(), tpDate(1, 8));
}

TEST_F(TimephasedDataTest, ownerWithoutStartHasNoIntervals)
{
    owner->m_start = nullDate;
    owner->m_duration = 480;
    owner->m_work = 480;
    VLTimephasedData data(owner.get());
    EXPECT_TRUE(data.data().isEmpty());
    EXPECT_EQ(data.finish(), nullDate);
}

TEST_F(TimephasedDataTest, taskWithoutWorkWorksAtOneUnit)
{
    owner->becomeTask();
    owner->m_start = tpDate(1, 8);
    owner->m_duration = 960;
    owner->m_finish = tpDate(2, 17);
    owner->m_work = 0;
    VLTimephasedData data(owner.get());
    expectConsistent(data, calendar());
    expectItems(data, { { tpDate(1, 8), tpDate(2, 17), 960, 960 } });
}

TEST_F(TimephasedDataTest, taskOvertimeIsNotCountedTwice)
{
    owner->becomeTask();
    owner->m_start = tpDate(1, 8);
    owner->m_duration = 960;
    owner->m_finish = tpDate(2, 17);
    owner->m_work = 960;
    owner->m_overtimeWork = 160;
    VLTimephasedData data(owner.get());
    expectConsistent(data, calendar());
    EXPECT_DOUBLE_EQ(data.work(), 960.0);
    EXPECT_DOUBLE_EQ(data.overtimeWork(), 160.0);
}

TEST_F(TimephasedDataTest, flatWithActualWorkIsCutAtCompleteThrough)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(1, 8), tpDate(2, 17), 960, 960, 960 }, { tpDate(3, 8), tpDate(5, 17), 1440, 1440 } });
    EXPECT_EQ(data->completeThrough(), tpDate(2, 17));
    EXPECT_EQ(data->resume(), tpDate(3, 8));
    EXPECT_EQ(data->actualDuration(), 960);
}

TEST_F(TimephasedDataTest, copyIsIndependentAndHasNoOwner)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    VLTimePhasedBaselineCostDataItem cost;
    cost.cost = 10;
    data->baselineCostData().append(cost);
    data->initUsageDetailValues();
    data->usageDetailDay(2).work = 480;
    auto copy = data->copy();
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(copy->baselineCostData().isEmpty());
    EXPECT_EQ(copy->usageDetailValuesCount(), 5u);
    EXPECT_DOUBLE_EQ(copy->usageDetailValueAtIndex(2).work, 480.0);
    copy->data()[0].regularWork = 1;
    EXPECT_DOUBLE_EQ(data->data()[0].regularWork, 2400.0);
    EXPECT_DOUBLE_EQ(copy->work(), 2400.0);
    copy->updateValues(nullptr);
    EXPECT_DOUBLE_EQ(copy->work(), 2400.0);
}

TEST_F(TimephasedDataTest, undoSnapshotRestoresIntervalsButNotDates)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    const QVariantMap snapshot = data->undoDictionary();
    data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    ASSERT_EQ(data->data().size(), 3);
    const VLDateTime finishAfterSplit = data->finish();
    data->setUndoDictionary(snapshot);
    expectConsistent(*data, calendar());
    ASSERT_EQ(data->data().size(), 1);
    EXPECT_EQ(data->splitDuration(), 0);
    EXPECT_EQ(data->finish(), finishAfterSplit);
    data->setUndoDictionary({ { QStringLiteral("Other"), 1 } });
    EXPECT_EQ(data->data().size(), 1);
}

TEST_F(TimephasedDataTest, archiveRoundTrip)
{
    VLTimephasedData::registerArchiveClasses();
    VLArchiveClassRegistry::shared().registerClass<FakeTimephasedOwner>(QStringLiteral("FakeTimephasedOwner"));
    owner->m_data = makeFlat(tpDate(1, 8), 2400);
    owner->m_data->addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    owner->m_data->data()[0].overtimeWork = 40;
    owner->m_data->updateSummaries();
    VLTimePhasedBaselineCostDataItem cost;
    cost.start = tpDate(1, 8);
    cost.finish = tpDate(1, 17);
    cost.duration = 480;
    cost.cost = 125.5;
    cost.cummulativeCost = 125.5;
    owner->m_data->baselineCostData().append(cost);

    const QByteArray archive = VLArchiveEncoder::archivedDataWithRootObject(owner);
    auto decoded = std::dynamic_pointer_cast<FakeTimephasedOwner>(VLArchiveDecoder::unarchiveObjectWithData(archive));
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(decoded->m_data);
    const VLTimephasedData &data = *decoded->m_data;
    EXPECT_EQ(data.parent(), decoded.get());
    EXPECT_EQ(data.workContour(), VLWorkContour::Custom);
    EXPECT_EQ(data.start(), owner->m_data->start());
    EXPECT_EQ(data.finish(), owner->m_data->finish());
    ASSERT_EQ(data.data().size(), owner->m_data->data().size());
    for (qsizetype i = 0; i < data.data().size(); ++i) {
        const VLTimePhasedDataItem &a = data.data()[i];
        const VLTimePhasedDataItem &b = owner->m_data->data()[i];
        EXPECT_EQ(a.start, b.start);
        EXPECT_EQ(a.finish, b.finish);
        EXPECT_EQ(a.duration, b.duration);
        EXPECT_EQ(a.modified, b.modified);
        EXPECT_DOUBLE_EQ(a.regularWork, b.regularWork);
        EXPECT_DOUBLE_EQ(a.overtimeWork, b.overtimeWork);
    }
    EXPECT_DOUBLE_EQ(data.work(), owner->m_data->work());
    EXPECT_DOUBLE_EQ(data.overtimeWork(), 40.0);
    EXPECT_EQ(data.splitDuration(), 480);
    ASSERT_EQ(data.baselineCostData().size(), 1);
    EXPECT_DOUBLE_EQ(data.baselineCostData()[0].cost, 125.5);
}

TEST_F(TimephasedDataTest, archiveWithoutIntervalsGivesFlatDistribution)
{
    VLTimephasedData::registerArchiveClasses();
    VLArchiveClassRegistry::shared().registerClass<FakeTimephasedOwner>(QStringLiteral("FakeTimephasedOwner"));
    owner->m_data = makeFlat(tpDate(1, 8), 960);
    owner->m_data->data().clear();
    owner->m_data->setStart(0);
    const QByteArray archive = VLArchiveEncoder::archivedDataWithRootObject(owner);
    auto decoded = std::dynamic_pointer_cast<FakeTimephasedOwner>(VLArchiveDecoder::unarchiveObjectWithData(archive));
    ASSERT_TRUE(decoded && decoded->m_data);
    const VLTimephasedData &data = *decoded->m_data;
    ASSERT_EQ(data.data().size(), 1);
    EXPECT_EQ(data.start(), tpDate(1, 8));
    EXPECT_EQ(data.data()[0].start, tpDate(1, 8));
    EXPECT_EQ(data.data()[0].duration, 960);
    EXPECT_DOUBLE_EQ(data.work(), 960.0);
}

TEST(TimePhasedBaselineCostDataItemTest, damagedCostsReadAsZero)
{
    VLTimephasedData::registerArchiveClasses();
    for (double bad : { -5.0, std::nan("") }) {
        auto item = std::make_shared<VLTimePhasedBaselineCostDataItem>();
        item->cost = bad;
        item->cummulativeCost = bad;
        auto decoded = std::dynamic_pointer_cast<VLTimePhasedBaselineCostDataItem>(
            VLArchiveDecoder::unarchiveObjectWithData(VLArchiveEncoder::archivedDataWithRootObject(item)));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->cost, 0.0);
        EXPECT_EQ(decoded->cummulativeCost, 0.0);
    }
}

TEST_F(TimephasedDataTest, baseUsageValuesSaveAndLoad)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->initUsageDetailValues();
    ASSERT_EQ(data->usageDetailValuesCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        data->usageDetailDay(qint64(i)).duration = 480;
        data->usageDetailDay(qint64(i)).work = 100.0 * double(i);
        data->usageDetailDay(qint64(i)).cost = 10.0 * double(i);
    }
    std::vector<std::shared_ptr<VLBaseUsageDetailValue>> saved;
    data->saveBaseUsageValues(&saved);
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_DOUBLE_EQ(saved[3]->_baseWork, 300.0);

    // A shorter buffer takes what fits and ignores the rest.
    auto shorter = makeFlat(tpDate(1, 8), 960);
    shorter->loadBaseUsageValues(&saved);
    ASSERT_EQ(shorter->usageDetailValuesCount(), 2u);
    EXPECT_DOUBLE_EQ(shorter->usageDetailValueAtIndex(1).work, 100.0);
    EXPECT_DOUBLE_EQ(shorter->usageDetailValueAtIndex(1).cost, 10.0);
    EXPECT_EQ(shorter->usageDetailValueAtIndex(1).duration, 480);
    shorter->loadBaseUsageValues(nullptr);
    EXPECT_EQ(shorter->usageDetailValuesCount(), 2u);
}

TEST_F(TimephasedDataTest, usageBufferRefusesAbsurdSpans)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setFinish(lastDate);
    data->initUsageDetailValues();
    EXPECT_EQ(data->usageDetailValuesCount(), 0u);
    data->setFinish(data->start() + 1440 * 366 * 1000);
    data->initUsageDetailValues();
    EXPECT_EQ(data->usageDetailValuesCount(), 0u);
}

TEST_F(TimephasedDataTest, replacementTakesOverTheRemainingIntervals)
{
    owner->m_actualWork = 960;
    auto replaced = makeFlat(tpDate(1, 8), 2400);
    ASSERT_EQ(replaced->completeThrough(), tpDate(2, 17));

    FakeTimephasedOwner successor;
    successor.m_calendar = calendar();
    successor.m_start = tpDate(3, 8);
    successor.m_duration = 1440;
    successor.m_finish = tpDate(5, 17);
    successor.m_work = 1440;
    VLTimephasedData data(&successor, *replaced);
    expectConsistent(data, calendar());
    expectItems(data, { { tpDate(3, 8), tpDate(5, 17), 1440, 1440 } });
    EXPECT_EQ(data.start(), tpDate(3, 8));
    EXPECT_DOUBLE_EQ(data.actualWork(), 0.0);
    // The replaced data keeps its done part.
    EXPECT_DOUBLE_EQ(replaced->actualWork(), 960.0);
}

TEST_F(TimephasedDataTest, replacementOfAFinishedAssignmentTakesNothing)
{
    owner->m_actualWork = 960;
    auto replaced = makeFlat(tpDate(1, 8), 960);
    FakeTimephasedOwner successor;
    successor.m_calendar = calendar();
    successor.m_start = tpDate(3, 8);
    successor.m_finish = tpDate(3, 8);
    VLTimephasedData data(&successor, *replaced);
    EXPECT_TRUE(data.data().isEmpty());
    EXPECT_DOUBLE_EQ(data.work(), 0.0);
}
