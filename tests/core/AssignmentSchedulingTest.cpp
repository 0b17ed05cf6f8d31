// The assignment's reactions to changes of its task and of its own fields,
// and work contours laid out day by day through the assignment.
#include "AssignmentTestSupport.h"

#include "VLCalendar.h"

namespace
{

enum Notice { DurationDoubled, WorkDoubled };

struct NoticeRow {
    const char *name;
    VLTaskKind taskType;
    VLResourceKind resourceType;
    Notice notice;
    qint64 duration;
    double work;
    double peakUnits; // below 0: not checked
};

class AssignmentNoticeTest : public ::testing::TestWithParam<NoticeRow>
{
};

TEST_P(AssignmentNoticeTest, RecomputesByTaskAndResourceType)
{
    const NoticeRow row = GetParam();
    AssignmentFixture f; // a 5-day task: 2400 working minutes
    f.task->setTaskType(row.taskType);
    VLAssignment *a = f.assign(f.addResource(row.resourceType, QStringLiteral("R")), 1.0);
    if (row.resourceType == Cost) {
        a->setCost(100.0);
        a->costDidChange(false);
    }
    const double workBefore = a->work();
    if (row.notice == DurationDoubled) {
        f.task->setDuration(4800);
        a->taskDurationDidChange();
    } else {
        a->taskWorkDidChange(2 * workBefore);
    }
    EXPECT_EQ(a->duration(), row.duration);
    EXPECT_NEAR(a->work(), row.work, 1e-6);
    if (row.peakUnits >= 0.0) {
        EXPECT_NEAR(a->peakUnits(), row.peakUnits, 1e-9);
    }
    EXPECT_EQ(a->finish(), a->calcCalendar()->finishForDate(a->start(), a->duration(), a->duration() == 0, false));
    expectAssignmentConsistent(*a);
}

INSTANTIATE_TEST_SUITE_P(TaskTypeByResourceType, AssignmentNoticeTest,
    ::testing::Values(
        // Longer task: work follows the duration unless the work is fixed.
        NoticeRow { "unitsWorkDuration", FixedUnits, Work, DurationDoubled, 4800, 4800.0, 1.0 },
        NoticeRow { "durationWorkDuration", FixedDuration, Work, DurationDoubled, 4800, 4800.0, 1.0 },
        NoticeRow { "workWorkDuration", FixedWork, Work, DurationDoubled, 4800, 2400.0, 0.5 },
        NoticeRow { "unitsMaterialDuration", FixedUnits, Material, DurationDoubled, 4800, 60.0, -1.0 },
        NoticeRow { "durationMaterialDuration", FixedDuration, Material, DurationDoubled, 4800, 60.0, -1.0 },
        NoticeRow { "workMaterialDuration", FixedWork, Material, DurationDoubled, 4800, 60.0, -1.0 },
        NoticeRow { "unitsCostDuration", FixedUnits, Cost, DurationDoubled, 4800, 100.0, -1.0 },
        NoticeRow { "durationCostDuration", FixedDuration, Cost, DurationDoubled, 4800, 100.0, -1.0 },
        NoticeRow { "workCostDuration", FixedWork, Cost, DurationDoubled, 4800, 100.0, -1.0 },
        // More work: a longer assignment, or more units on a fixed duration.
        NoticeRow { "unitsWorkWork", FixedUnits, Work, WorkDoubled, 4800, 4800.0, 1.0 },
        NoticeRow { "durationWorkWork", FixedDuration, Work, WorkDoubled, 2400, 4800.0, 2.0 },
        NoticeRow { "workWorkWork", FixedWork, Work, WorkDoubled, 4800, 4800.0, 1.0 },
        NoticeRow { "unitsMaterialWork", FixedUnits, Material, WorkDoubled, 2400, 60.0, -1.0 },
        NoticeRow { "durationMaterialWork", FixedDuration, Material, WorkDoubled, 2400, 60.0, -1.0 },
        NoticeRow { "workMaterialWork", FixedWork, Material, WorkDoubled, 2400, 60.0, -1.0 },
        NoticeRow { "unitsCostWork", FixedUnits, Cost, WorkDoubled, 2400, 100.0, -1.0 },
        NoticeRow { "durationCostWork", FixedDuration, Cost, WorkDoubled, 2400, 100.0, -1.0 },
        NoticeRow { "workCostWork", FixedWork, Cost, WorkDoubled, 2400, 100.0, -1.0 }),
    [](const ::testing::TestParamInfo<NoticeRow> &info) { return std::string(info.param.name); });

TEST(AssignmentSchedulingTest, TaskStartMovesTheAssignmentWithItsDelay)
{
    AssignmentFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
    a->setStart(f.task->calcCalendar()->startForDate(f.start(), 480, false, false));
    a->startDidChange(false);
    EXPECT_EQ(a->delay(), 480);
    VLCalendar *calendar = a->calcCalendar();
    const VLDateTime newStart = calendar->startForDate(f.start(), 960, false, false);
    f.task->setStart(newStart);
    a->taskStartDidChange();
    EXPECT_EQ(a->taskStart(), newStart);
    EXPECT_EQ(a->start(), calendar->startForDate(newStart, 480, false, false));
    EXPECT_EQ(a->finish(), calendar->finishForDate(a->start(), a->duration(), false, false));
    EXPECT_EQ(a->timephasedData()->start(), a->start());
    expectAssignmentConsistent(*a);
    // The same start again leaves the distribution alone.
    const QString before = a->timephasedData()->description();
    a->taskStartDidChange();
    EXPECT_EQ(a->timephasedData()->description(), before);
}

TEST(AssignmentSchedulingTest, DelayBeyondAShorterTaskCollapsesAtTheEnd)
{
    AssignmentFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
    a->setStart(f.task->calcCalendar()->startForDate(f.start(), 960, false, false));
    a->startDidChange(false);
    f.task->setDuration(480);
    a->taskDurationDidChange();
    EXPECT_EQ(a->delay(), 480);
    EXPECT_EQ(a->duration(), 0);
    EXPECT_DOUBLE_EQ(a->work(), 0.0);
    EXPECT_EQ(a->start(), a->finish());
    expectAssignmentConsistent(*a);
}

TEST(AssignmentSchedulingTest, OwnFieldChanges)
{
    AssignmentFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
    struct Step {
        const char *name;
        std::function<void()> change;
        std::function<void()> check;
    };
    const Step steps[] = {
        { "percent above 100 makes all work actual",
            [&] {
                a->setPercentWorkComplete(150);
                a->percentWorkCompleteDidChange(false);
            },
            [&] {
                EXPECT_EQ(a->percentWorkComplete(), 100);
                EXPECT_DOUBLE_EQ(a->actualWork(), a->work());
                EXPECT_EQ(a->actualFinish(), a->finish());
            } },
        { "removing the actual finish leaves 99 percent",
            [&] {
                a->setActualFinish(nullDate);
                a->actualFinishDidChange(false);
            },
            [&] { EXPECT_EQ(a->percentWorkComplete(), 99); } },
        { "negative percent restarts",
            [&] {
                a->setPercentWorkComplete(-5);
                a->percentWorkCompleteDidChange(false);
            },
            [&] {
                EXPECT_EQ(a->percentWorkComplete(), 0);
                EXPECT_DOUBLE_EQ(a->actualWork(), 0.0);
                EXPECT_EQ(a->actualStart(), nullDate);
                EXPECT_EQ(a->completeThrough(), a->start());
            } },
        { "actual work above work raises the work",
            [&] {
                a->setActualWork(3000);
                a->actualWorkDidChange(false);
            },
            [&] {
                EXPECT_DOUBLE_EQ(a->work(), 3000.0);
                EXPECT_DOUBLE_EQ(a->actualWork(), 3000.0);
            } },
        { "units 0 collapses to the start",
            [&] {
                a->setUnits(0.0);
                a->unitsDidChange(false);
            },
            [&] {
                EXPECT_DOUBLE_EQ(a->work(), 0.0);
                EXPECT_EQ(a->finish(), a->start());
                EXPECT_EQ(a->duration(), 0);
            } },
        { "work 0 collapses to the start",
            [&] {
                a->setWork(0.0);
                a->workDidChange(false);
            },
            [&] {
                EXPECT_DOUBLE_EQ(a->peakUnits(), 0.0);
                EXPECT_EQ(a->finish(), a->start());
            } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        step.check();
        expectAssignmentConsistent(*a);
    }
}

TEST(AssignmentSchedulingTest, MaterialPerDayUnits)
{
    AssignmentFixture f(1440); // three days
    VLAssignment *a = f.assign(f.addResource(Material, QStringLiteral("Paint")), 2.0);
    a->setUnitAccrual(VLUnitFormat::Days);
    a->durationDidChange(false);
    EXPECT_DOUBLE_EQ(a->work(), 2 * (1440.0 / 480.0) * 60.0);
    a->setUnits(3.0);
    a->unitsDidChange(false);
    EXPECT_DOUBLE_EQ(a->work(), 540.0);
    expectAssignmentConsistent(*a);
}

TEST(AssignmentSchedulingTest, FirstActualStartMovesUnstartedSiblings)
{
    AssignmentFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
    VLAssignment *b = f.assign(f.addResource(Work, QStringLiteral("B")), 1.0);
    const VLDateTime later = a->calcCalendar()->startForDate(f.start(), 960, false, false);
    a->setActualStart(later);
    a->actualStartDidChange(false);
    EXPECT_EQ(a->start(), later);
    EXPECT_EQ(b->start(), b->calcCalendar()->startForDate(later, b->delay(), false, false));
    expectAssignmentConsistent(*a);
    expectAssignmentConsistent(*b);
}

// A task's dates on its assignments' calendars: each assignment takes the
// earliest start and the latest finish that the task's other assignments
// give, and validates a date on its own calendar (a start to the next
// working time, a finish to the end of the previous one).
TEST(AssignmentSchedulingTest, TaskDatesComeFromTheOtherAssignmentsCalendars)
{
    AssignmentFixture f;
    VLResource *roundTheClock = f.addResource(Work, QStringLiteral("Round the clock"));
    roundTheClock->setCalendar(f.project->calendars().at(1));
    ASSERT_EQ(f.project->calendars().at(1)->workingTimePerWeek(), 7 * 1440);
    VLAssignment *office = f.assign(f.addResource(Work, QStringLiteral("Office")), 1.0);
    VLAssignment *otherOffice = f.assign(f.addResource(Work, QStringLiteral("Other office")), 1.0);
    VLAssignment *always = f.assign(roundTheClock, 1.0);
    const VLDateTime saturdayNoon = tpDate(6, 12);
    const VLDateTime fridayEvening = tpDate(5, 17);
    const VLDateTime mondayMorning = tpDate(8, 8);

    struct Case {
        const char *name;
        VLAssignment *assignment;
        VLDateTime taskStart;
        VLDateTime taskFinish;
        VLDateTime validStart;
        VLDateTime validFinish;
    } cases[] = {
        // The other office and the round-the-clock resource: the latter wins
        // both ways.
        { "office", office, saturdayNoon, saturdayNoon, mondayMorning, fridayEvening },
        // Only office calendars among the others.
        { "roundTheClock", always, mondayMorning, fridayEvening, saturdayNoon, saturdayNoon },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.assignment->taskStartForDate(saturdayNoon, 0), c.taskStart);
        EXPECT_EQ(c.assignment->taskFinishForDate(saturdayNoon, 0), c.taskFinish);
        EXPECT_EQ(c.assignment->validateStartForDate(saturdayNoon, true), c.validStart);
        EXPECT_EQ(c.assignment->validateFinishForDate(saturdayNoon, false), c.validFinish);
    }
    EXPECT_EQ(otherOffice->taskStartForDate(saturdayNoon, 0), saturdayNoon);
}

// Per-day work of a 10-day assignment under each contour.
TEST(AssignmentSchedulingTest, ContoursDistributeWorkPerDay)
{
    struct Row {
        const char *name;
        VLWorkContour contour;
        std::function<bool(const std::vector<double> &)> shape;
    };
    const auto firstMax
        = [](const std::vector<double> &d) { return qsizetype(std::max_element(d.begin(), d.end()) - d.begin()); };
    const Row rows[] = {
        { "flat", VLWorkContour::Flat,
            [](const std::vector<double> &d) { return std::abs(d.front() - d.back()) < 1e-6; } },
        { "back-loaded", VLWorkContour::BackLoaded, [](const std::vector<double> &d) { return d.back() > d.front(); } },
        { "front-loaded", VLWorkContour::FrontLoaded,
            [](const std::vector<double> &d) { return d.front() > d.back(); } },
        { "double peak", VLWorkContour::DoublePeak,
            [](const std::vector<double> &d) {
                int peaks = 0;
                for (size_t i = 1; i + 1 < d.size(); ++i)
                    peaks += d[i] > d[i - 1] + 1e-6 && d[i] >= d[i + 1] - 1e-6;
                return peaks >= 2;
            } },
        { "early peak", VLWorkContour::EarlyPeak, [&](const std::vector<double> &d) { return firstMax(d) < 5; } },
        { "late peak", VLWorkContour::LatePeak, [&](const std::vector<double> &d) { return firstMax(d) >= 5; } },
        { "bell", VLWorkContour::Bell,
            [](const std::vector<double> &d) { return d[4] > d.front() && d[5] > d.back(); } },
        { "turtle", VLWorkContour::Turtle,
            [](const std::vector<double> &d) { return d[4] > d.front() && d[5] > d.back(); } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AssignmentFixture f(4800);
        VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
        const double work = a->work();
        a->setWorkContour(row.contour);
        a->workContourDidChange(false);
        EXPECT_EQ(a->workContour(), row.contour);
        a->updateUsageDetailValues();
        std::vector<double> days;
        double total = 0.0;
        for (const VLUsageDetailValue &day : a->timephasedData()->usageDays().values()) {
            if (day.work > 0.0)
                days.push_back(day.work);
            total += day.work;
        }
        ASSERT_GE(days.size(), 10u);
        EXPECT_NEAR(total, a->work(), 1e-3);
        if (row.contour == VLWorkContour::Flat) {
            EXPECT_NEAR(a->work(), work, 1e-6);
        }
        EXPECT_TRUE(row.shape(days)) << ::testing::PrintToString(days);
        expectAssignmentConsistent(*a);
    }
}

TEST(AssignmentSchedulingTest, SplitIsUndoneAndRedone)
{
    AssignmentFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
    f.fixture.endUndoStep();
    const VLDateTime from = a->calcCalendar()->startForDate(f.start(), 480, false, false);
    const VLDateTime to = a->calcCalendar()->finishForDate(from, 480, false, false);
    const VLDateTime finishBefore = a->finish();
    a->addSplitFromDate(from, to);
    f.fixture.endUndoStep();
    EXPECT_GT(a->splitDuration(), 0);
    EXPECT_GT(a->finish(), finishBefore);
    expectAssignmentConsistent(*a);
    const VLDateTime finishSplit = a->finish();
    f.project->undoManager()->undo();
    EXPECT_EQ(a->splitDuration(), 0);
    EXPECT_EQ(a->finish(), finishBefore);
    f.project->undoManager()->redo();
    EXPECT_EQ(a->finish(), finishSplit);
    expectAssignmentConsistent(*a);
}

} // namespace
