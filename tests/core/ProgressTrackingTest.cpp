#include "PlanCommandFixture.h"
#include "VLTaskColumns.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A plan that starts Monday 8 January 08:00 on the standard calendar:
//   Week     five days, Monday to Friday
//   Short    two days, Monday and Tuesday
//   Mile     a milestone at the start
//   Late     one day, start no earlier than Thursday 08:00
//   Phase    a summary over Inner (one day)
//   a blank row at the end
struct TrackingPlan : PlanCommandFixture {
    VLTask *week = nullptr;
    VLTask *shortTask = nullptr;
    VLTask *mile = nullptr;
    VLTask *late = nullptr;
    VLTask *phase = nullptr;
    VLTask *inner = nullptr;
    VLTask *blank = nullptr;

    TrackingPlan()
    {
        week = fixture.addTask(QStringLiteral("Week"), nullptr, 2400);
        shortTask = fixture.addTask(QStringLiteral("Short"), nullptr, 960);
        mile = fixture.addTask(QStringLiteral("Mile"), nullptr, 0);
        late = fixture.addTask(QStringLiteral("Late"));
        phase = fixture.addTask(QStringLiteral("Phase"));
        inner = fixture.addTask(QStringLiteral("Inner"), phase);
        VLTaskPtr empty = VLTask::taskWithProject(project);
        project->addTask(empty, project->projectTask());
        blank = empty.get();
        late->setConstraintType(4);
        late->setConstraintDate(jan(11, 8));
        showRows();
    }

    std::set<qint64> rows(std::initializer_list<const VLTask *> tasks) const
    {
        std::set<qint64> result;
        for (const VLTask *task : tasks)
            result.insert(project->rowForTask(task));
        return result;
    }
};

// Runs the command; when it should change the plan it must be one undo step
// named "Update Tasks" that undo and redo replay exactly, else no step at all.
void expectTrackingStep(
    TrackingPlan &plan, const std::function<void()> &command, bool changes, const std::function<void()> &expectAfter)
{
    NotificationRecorder recorder({ VLTaskDidChangeNotification });
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    command();
    plan.fixture.endUndoStep();
    if (!changes) {
        EXPECT_FALSE(plan.fixture.undoManager->canUndo());
        EXPECT_EQ(planStateSnapshot(*plan.project), before);
        EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 0);
        return;
    }
    expectAfter();
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 1);
    expectOneUndoStep(plan, before, "VLUndoActionTaskValuesChange");
}

struct TrackingCase {
    const char *name;
    std::function<void(TrackingPlan &)> setup;
    std::function<void(TrackingPlan &)> command;
    bool changes;
    std::function<void(TrackingPlan &)> expect;
};

class ProgressCommandTest : public ::testing::TestWithParam<TrackingCase>
{
};

TEST_P(ProgressCommandTest, RecordsProgressAsOneUndoStep)
{
    const TrackingCase &item = GetParam();
    TrackingPlan plan;
    if (item.setup)
        item.setup(plan);
    expectTrackingStep(
        plan, [&]() { item.command(plan); }, item.changes, [&]() { item.expect(plan); });
}

void nothing(TrackingPlan &) { }

// ---- Complete through a date ----

const TrackingCase completeThroughCases[] = {
    { "DateInTheMiddleGivesTheWorkingTimeUpToIt", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), p.rows({ p.week })); }, true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->actualDuration(), 960);
            EXPECT_EQ(p.week->actualStart(), jan(8, 8));
            EXPECT_EQ(p.week->percentComplete(), 40);
        } },
    { "DateAfterTheFinishCompletesTheTask", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), p.rows({ p.shortTask })); }, true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.shortTask->actualDuration(), 960);
            EXPECT_EQ(p.shortTask->percentComplete(), 100);
            EXPECT_EQ(p.shortTask->actualFinish(), p.shortTask->finish());
        } },
    { "MilestoneOnOrBeforeTheDate", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(8, 8), p.rows({ p.mile })); }, true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.mile->percentComplete(), 100);
            EXPECT_EQ(p.mile->actualStart(), p.mile->start());
            EXPECT_EQ(p.mile->actualFinish(), p.mile->start());
        } },
    { "TaskStartingAfterTheDateIsUntouched", nullptr,
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), p.rows({ p.late })); }, false, nothing },
    { "CompleteTaskIsUntouched", [](TrackingPlan &p) { p.recordProgress(p.shortTask, 960); },
        [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(12, 8), p.rows({ p.shortTask })); }, false,
        nothing },
    { "SameCompleteThroughIsLeftAlone", [](TrackingPlan &p) { p.recordProgress(p.week, 960); },
        [](TrackingPlan &p) { p.project->updateCompleteThrough(p.week->completeThrough(), p.rows({ p.week })); }, false,
        nothing },
    { "SummariesAndBlankRowsAreSkipped", nullptr,
        [](TrackingPlan &p) {
            p.project->updateCompleteThrough(jan(12, 8), p.rows({ p.phase, p.blank }));
        },
        false, nothing },
    { "WholeProject", nullptr, [](TrackingPlan &p) { p.project->updateCompleteThrough(jan(10, 8), {}); }, true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->actualDuration(), 960);
            EXPECT_EQ(p.shortTask->actualDuration(), 960);
            EXPECT_EQ(p.mile->percentComplete(), 100);
            EXPECT_EQ(p.late->actualDuration(), 0);
            EXPECT_EQ(p.inner->actualDuration(), 480);
            EXPECT_TRUE(p.blank->isNull());
            EXPECT_EQ(p.blank->actualDuration(), 0);
        } },
};

INSTANTIATE_TEST_SUITE_P(CompleteThrough, ProgressCommandTest, ::testing::ValuesIn(completeThroughCases),
    [](const ::testing::TestParamInfo<TrackingCase> &info) { return std::string(info.param.name); });

// ---- Unfinished work after a date, finished work back to a date ----

const TrackingCase rescheduleCases[] = {
    { "NotStartedTaskGetsAStartConstraint", nullptr,
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.week })); }, true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->constraintType(), 4);
            EXPECT_EQ(p.week->constraintDate(), jan(10, 8));
            EXPECT_EQ(p.week->start(), jan(10, 8));
        } },
    // Monday is done; Tuesday becomes a split, so the rest starts Wednesday
    // and the week ends a day later.
    { "StartedTaskIsSplitUpToTheDate", [](TrackingPlan &p) { p.recordProgress(p.week, 480); },
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.week })); }, true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->start(), jan(8, 8));
            EXPECT_EQ(p.week->finish(), jan(15, 17));
            EXPECT_EQ(p.week->constraintType(), 0);
        } },
    { "CompleteTaskIsUntouched", [](TrackingPlan &p) { p.recordProgress(p.shortTask, 960); },
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.shortTask })); },
        false, nothing },
    { "TaskStartingOnOrAfterTheDateIsUntouched", nullptr,
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(10, 8), p.rows({ p.late })); }, false,
        nothing },
    { "WholeProjectSkipsSummariesAndBlankRows", nullptr,
        [](TrackingPlan &p) { p.project->moveUncompletedPartsToStartAfter(jan(9, 8), {}); }, true,
        [](TrackingPlan &p) {
            for (const VLTask *task : { p.week, p.shortTask, p.inner }) {
                EXPECT_EQ(task->constraintDate(), jan(9, 8)) << qPrintable(task->name());
                EXPECT_EQ(task->start(), jan(9, 8)) << qPrintable(task->name());
            }
            EXPECT_EQ(p.phase->constraintType(), 0);
            EXPECT_EQ(p.late->constraintDate(), jan(11, 8));
            EXPECT_TRUE(p.blank->isNull());
        } },
    { "CompletedPartAlreadyEndingOnTheDateIsUntouched", [](TrackingPlan &p) { p.recordProgress(p.week, 480); },
        [](TrackingPlan &p) { p.project->moveCompletedPartsToFinishOn(p.week->completeThrough(), p.rows({ p.week })); },
        false, nothing },
    // Half of Thursday's task done, moved back to end Tuesday noon: the done
    // half runs Tuesday morning, the rest keeps Thursday afternoon.
    { "CompletedPartMovesBackAndTheRestKeepsItsDates", [](TrackingPlan &p) { p.recordProgress(p.late, 240); },
        [](TrackingPlan &p) { p.project->moveCompletedPartsToFinishOn(jan(9, 12), p.rows({ p.late })); }, true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.late->actualStart(), jan(9, 8));
            EXPECT_EQ(p.late->finish(), jan(11, 17));
        } },
    { "TasksWithoutProgressAreUntouched", nullptr,
        [](TrackingPlan &p) { p.project->moveCompletedPartsToFinishOn(jan(12, 8), {}); }, false, nothing },
};

INSTANTIATE_TEST_SUITE_P(Reschedule, ProgressCommandTest, ::testing::ValuesIn(rescheduleCases),
    [](const ::testing::TestParamInfo<TrackingCase> &info) { return std::string(info.param.name); });

// ---- Typed tracking values ----

QVariantMap values(std::initializer_list<std::pair<QString, QVariant>> items)
{
    QVariantMap map;
    for (const auto &[key, value] : items)
        map.insert(key, value);
    return map;
}

const TrackingCase trackingValueCases[] = {
    { "HalfOnFortyPercentSetsFifty", [](TrackingPlan &p) { p.recordProgress(p.week, 960); },
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskPercentComplete, 0.5 } }), p.rows({ p.week }));
        },
        true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->percentComplete(), 50);
            EXPECT_EQ(p.week->actualDuration(), 1200);
        } },
    { "HalfOnFiftyPercentIsNoChange", [](TrackingPlan &p) { p.recordProgress(p.week, 1200); },
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskPercentComplete, 0.5 } }), p.rows({ p.week }));
        },
        false, nothing },
    { "WholeDurationAsActualDuration", nullptr,
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskActualDuration, qint64(2400) } }), p.rows({ p.week }));
        },
        true, [](TrackingPlan &p) { EXPECT_EQ(p.week->percentComplete(), 100); } },
    { "EqualValuesAreNoChange", [](TrackingPlan &p) { p.recordProgress(p.week, 480); },
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(
                values({ { VLTaskActualDuration, qint64(480) }, { VLTaskRemainingDuration, qint64(1920) },
                    { VLTaskActualStart, dateFromVLDateTime(jan(8, 8)) } }),
                p.rows({ p.week }));
        },
        false, nothing },
    { "ActualStartOnSeveralRows", nullptr,
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskActualStart, dateFromVLDateTime(jan(8, 8)) } }),
                p.rows({ p.week, p.shortTask, p.phase, p.blank }));
        },
        true,
        [](TrackingPlan &p) {
            EXPECT_EQ(p.week->actualStart(), jan(8, 8));
            EXPECT_EQ(p.shortTask->actualStart(), jan(8, 8));
            EXPECT_TRUE(p.blank->isNull());
        } },
    { "NoKnownValueIsNoChange", nullptr,
        [](TrackingPlan &p) {
            p.project->updateTaskTrackingValues(values({ { VLTaskName, QStringLiteral("x") } }), p.rows({ p.week }));
        },
        false, nothing },
};

INSTANTIATE_TEST_SUITE_P(TrackingValues, ProgressCommandTest, ::testing::ValuesIn(trackingValueCases),
    [](const ::testing::TestParamInfo<TrackingCase> &info) { return std::string(info.param.name); });

} // namespace
