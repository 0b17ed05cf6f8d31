// Work contours and the maintenance of the interval list.
#include "TimephasedTestSupport.h"

#include <numeric>
#include <vector>

namespace
{

struct ContourCase {
    const char *name;
    VLWorkContour contour;
    std::vector<qint64> durations;
    std::vector<double> work;
};

// Five days at 100 % (2400 minutes of work) on a work resource: the duration
// grows by 1 / mean and each step gets units × duration × factor.
const ContourCase contourCases[] = {
    { "backLoaded", VLWorkContour::BackLoaded, { 400, 400, 400, 800, 800, 1200 }, { 40, 60, 100, 400, 600, 1200 } },
    { "frontLoaded", VLWorkContour::FrontLoaded, { 1200, 800, 800, 400, 400, 400 }, { 1200, 600, 400, 100, 60, 40 } },
    { "doublePeak", VLWorkContour::DoublePeak, { 480, 480, 480, 480, 960, 480, 480, 480, 480 },
        { 120, 240, 480, 240, 240, 240, 480, 240, 120 } },
    { "earlyPeak", VLWorkContour::EarlyPeak, { 480, 480, 960, 480, 960, 480, 480, 480 },
        { 120, 240, 960, 360, 480, 120, 72, 48 } },
    { "latePeak", VLWorkContour::LatePeak, { 480, 480, 480, 960, 480, 960, 480, 480 },
        { 48, 72, 120, 480, 360, 960, 240, 120 } },
    { "bell", VLWorkContour::Bell, { 480, 480, 480, 480, 960, 480, 480, 480, 480 },
        { 48, 96, 192, 384, 960, 384, 192, 96, 48 } },
    { "turtle", VLWorkContour::Turtle, { 343, 343, 343, 1371, 343, 343, 343 },
        { 85.75, 171.5, 257.25, 1371, 257.25, 171.5, 85.75 } },
};

class TimephasedContourTest : public TimephasedDataTest, public ::testing::WithParamInterface<ContourCase>
{
};

} // namespace

TEST_P(TimephasedContourTest, distributesWorkPerInterval)
{
    const ContourCase &c = GetParam();
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWorkContour(c.contour);
    expectConsistent(*data, calendar());
    EXPECT_EQ(data->workContour(), c.contour);
    ASSERT_EQ(data->data().size(), qsizetype(c.durations.size()));
    for (size_t i = 0; i < c.durations.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data->data()[qsizetype(i)].duration, c.durations[i]);
        EXPECT_NEAR(data->data()[qsizetype(i)].regularWork, c.work[i], 1e-9);
    }
    EXPECT_NEAR(data->work(), 2400.0, 1e-9);
    EXPECT_EQ(data->start(), tpDate(1, 8));
    EXPECT_EQ(data->finish(), data->data().last().finish);
    EXPECT_EQ(data->duration(), std::accumulate(c.durations.begin(), c.durations.end(), qint64(0)));

    // Back to flat discards the shape.
    data->setWorkContour(VLWorkContour::Flat);
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400 } });
}

INSTANTIATE_TEST_SUITE_P(Contours, TimephasedContourTest, ::testing::ValuesIn(contourCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TimephasedDataTest, materialContourKeepsDurationAndShapesWork)
{
    owner->becomeMaterialAssignment();
    owner->m_start = tpDate(1, 8);
    owner->m_duration = 2400;
    owner->m_finish = tpDate(5, 17);
    owner->m_work = 100;
    VLTimephasedData data(owner.get());
    data.setWorkContour(VLWorkContour::Bell);
    expectConsistent(data, calendar());
    const qint64 durations[] = { 240, 240, 240, 240, 480, 240, 240, 240, 240 };
    const double factors[] = { 0.1, 0.2, 0.4, 0.8, 1.0, 0.8, 0.4, 0.2, 0.1 };
    ASSERT_EQ(data.data().size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(data.data()[i].duration, durations[i]);
        EXPECT_NEAR(data.data()[i].regularWork, 100.0 / 0.5 / 2400.0 * double(durations[i]) * factors[i], 1e-9);
    }
    EXPECT_NEAR(data.work(), 100.0, 1e-9);
    EXPECT_EQ(data.finish(), tpDate(5, 17));
}

TEST_F(TimephasedDataTest, contourKeepsTheDonePart)
{
    owner->m_actualWork = 960;
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWorkContour(VLWorkContour::Bell);
    expectConsistent(*data, calendar());
    ASSERT_EQ(data->data().size(), 10);
    const VLTimePhasedDataItem &done = data->data()[0];
    EXPECT_EQ(done.start, tpDate(1, 8));
    EXPECT_EQ(done.finish, tpDate(2, 17));
    EXPECT_DOUBLE_EQ(done.actualWork, 960.0);
    EXPECT_EQ(data->data()[1].start, tpDate(3, 8));
    EXPECT_EQ(data->data()[1].duration, 288);
    EXPECT_NEAR(data->work(), 2400.0, 1e-9);
    EXPECT_DOUBLE_EQ(data->actualWork(), 960.0);
}

TEST_F(TimephasedDataTest, settingTheSameContourDoesNothing)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWorkContour(VLWorkContour::Bell);
    data->addSplit(tpDate(2, 8), tpDate(2, 12), calendar());
    data->setWorkContour(VLWorkContour::Custom);
    const qsizetype count = data->data().size();
    data->setWorkContour(VLWorkContour::Custom);
    EXPECT_EQ(data->data().size(), count);

    auto flat = makeFlat(tpDate(1, 8), 2400);
    flat->data()[0].regularWork = 100;
    flat->updateSummaries();
    flat->setWorkContour(VLWorkContour::Flat);
    EXPECT_DOUBLE_EQ(flat->work(), 100.0) << "the contour was already flat";
}

TEST_F(TimephasedDataTest, contourOnAFinishedDistributionChangesNothing)
{
    owner->m_actualWork = 2400;
    auto data = makeFlat(tpDate(1, 8), 2400);
    ASSERT_EQ(data->remainingDuration(), 0);
    data->setWorkContour(VLWorkContour::Turtle);
    expectItems(*data, { { tpDate(1, 8), tpDate(5, 17), 2400, 2400, 2400 } });
}

TEST_F(TimephasedDataTest, removeAllItemsSince)
{
    struct Case {
        const char *name;
        VLDateTime date;
        qsizetype count;
        VLDateTime lastFinish;
        VLDateTime dataFinish;
        double work;
    } cases[] = {
        { "insideCutsTheInterval", tpDate(2, 12), 1, tpDate(2, 12), tpDate(2, 12), 720 },
        { "inBreakCutsAtPreviousFinish", tpDate(2, 12, 30), 1, tpDate(2, 12), tpDate(2, 12, 30), 720 },
        { "beforeStartFallsBackToFlat", tpDate(1, 7), 1, tpDate(5, 17), tpDate(5, 17), 2400 },
        { "afterFinishKeepsAll", tpDate(9, 10), 1, tpDate(5, 17), tpDate(9, 10), 2400 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = makeFlat(tpDate(1, 8), 2400);
        data->removeAllItemsSince(c.date);
        expectConsistent(*data, calendar());
        ASSERT_EQ(data->data().size(), c.count);
        EXPECT_EQ(data->data().last().finish, c.lastFinish);
        EXPECT_EQ(data->finish(), c.dataFinish);
        EXPECT_DOUBLE_EQ(data->work(), c.work);
    }
}

TEST_F(TimephasedDataTest, removeAllItemsUntilInsideASplit)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->addSplit(tpDate(2, 8), tpDate(3, 17), calendar());
    ASSERT_EQ(data->data().size(), 3);
    data->removeAllItemsUntil(tpDate(3, 8));
    expectConsistent(*data, calendar());
    ASSERT_EQ(data->data().size(), 2);
    EXPECT_EQ(data->start(), tpDate(3, 8));
    EXPECT_DOUBLE_EQ(data->data()[0].work(), 0.0);
    EXPECT_EQ(data->data()[0].duration, 480);
    EXPECT_EQ(data->data()[1].start, tpDate(4, 8));
    EXPECT_EQ(data->data()[1].duration, 1920);
    EXPECT_DOUBLE_EQ(data->work(), 1920.0);
}

TEST_F(TimephasedDataTest, removeAllItemsUntilInsideWorkRescalesTheFirstInterval)
{
    auto data = makeFlat(tpDate(1, 8), 2400, 0.5);
    data->removeAllItemsUntil(tpDate(2, 13));
    expectConsistent(*data, calendar());
    expectItems(*data, { { tpDate(2, 13), tpDate(5, 17), 1680, 840 } });
}

TEST_F(TimephasedDataTest, assignmentTakesItsTasksShapeAndSplits)
{
    FakeTimephasedOwner task;
    task.becomeTask();
    task.m_calendar = calendar();
    task.m_start = tpDate(1, 8);
    task.m_duration = 1440;
    task.m_finish = tpDate(3, 17);
    task.m_work = 1440;
    VLTimephasedData taskData(&task);
    taskData.addSplit(tpDate(2, 8), tpDate(2, 17), calendar());
    ASSERT_EQ(taskData.data().size(), 3);

    owner->m_start = tpDate(1, 8);
    owner->m_duration = 1440;
    owner->m_splitDuration = 480;
    owner->m_units = 0.5;
    owner->m_work = 720;
    owner->m_finish = tpDate(4, 17);
    VLTimephasedData data(owner.get());
    data.initItemsWithTaskTimephasedData(taskData, 0.5, false);
    expectConsistent(data, calendar());
    expectItems(data,
        { { tpDate(1, 8), tpDate(1, 17), 480, 240 }, { tpDate(2, 8), tpDate(2, 17), 480, 0 },
            { tpDate(3, 8), tpDate(4, 17), 960, 480 } });

    VLTimephasedData splitsOnly(owner.get());
    splitsOnly.initItemsWithTaskTimephasedData(taskData, 0.5, true);
    expectConsistent(splitsOnly, calendar());
    ASSERT_EQ(splitsOnly.data().size(), 3);
    EXPECT_DOUBLE_EQ(splitsOnly.data()[1].work(), 0.0);
    EXPECT_EQ(splitsOnly.data()[1].start, tpDate(2, 8));
    EXPECT_EQ(splitsOnly.splitDuration(), 480);
}

TEST_F(TimephasedDataTest, clearEmptiesTheList)
{
    auto data = makeFlat(tpDate(1, 8), 2400);
    data->setWorkContour(VLWorkContour::Bell);
    data->clear();
    EXPECT_TRUE(data->data().isEmpty());
    EXPECT_EQ(data->workContour(), VLWorkContour::Flat);
    EXPECT_EQ(data->finish(), nullDate);
    EXPECT_EQ(data->start(), tpDate(1, 8));
    EXPECT_DOUBLE_EQ(data->work(), 0.0);
}
