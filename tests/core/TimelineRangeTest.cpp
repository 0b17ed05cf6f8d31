// The timeline range of the views that draw a timescale, how the project keeps
// it in step with the plan, and the summary graphs that go and come back with
// the tasks they show.
#include "AssignmentTestSupport.h"
#include "TestDates.h"
#include "CoreTestSupport.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"
#include "VLSummaryGraph.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

constexpr VLDateTime day = VLMinutesPerDay;


// Switches the project to the view of a registered configuration (none: to a
// view name nothing is registered under); the shared document is left
// loaded afterwards.
struct CurrentView {
    CurrentView(VLProject &project, VLContentViewDisplayConfig *config)
    {
        VLPresentation::of(project).setCurrentViewName(config ? config->name() : QStringLiteral("VLNoSuchView"));
    }
    ~CurrentView() { testDocument()->setDidFinishLoading(true); }
};

std::shared_ptr<VLTimelineClientDisplayConfig> addTimelineView(VLProject &project, const QString &name)
{
    auto config = std::make_shared<VLTimelineClientDisplayConfig>(name, &project);
    VLPresentation::of(project).setDisplayConfigForViewWithName(config, name);
    return config;
}

} // namespace

TEST(TimelineRangeTest, FollowsThePlanOrTheCustomRange)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    // Thirteen working days from Monday 2 March, in a year whose February has
    // 28 days.
    const VLDateTime march2 = at(2026, 3, 2, 8);
    project.setStartDate(march2);
    fixture.addTask(QStringLiteral("Work"), nullptr, 13 * 480);
    ASSERT_EQ(project.effectivStartDate(), march2);
    ASSERT_EQ(project.effectivFinishDate(), at(2026, 3, 18, 17));

    VLTimelineClientDisplayConfig config(QStringLiteral("VLTaskGantt"), &project);
    // Days at the bottom, one column per day, a day before and a week after.
    EXPECT_EQ(config.timelineStartDate(), at(2026, 3, 1, 0));
    EXPECT_EQ(config.timelineFinishDate(), at(2026, 3, 26, 0));
    config.setTimelineTileFactor(2);
    EXPECT_EQ(config.timelineStartDate(), at(2026, 2, 28, 0));
    EXPECT_EQ(config.timelineFinishDate(), at(2026, 4, 2, 0));
    config.setTimelineTileFactor(1);

    // A custom range is shown as given, to the day, without extra columns;
    // the summary graphs still cover the plan.
    config.setTimelineRangeFromDate(at(2026, 5, 4, 10), at(2026, 5, 8, 16));
    EXPECT_EQ(config.customTimelineStartDate(), at(2026, 5, 4, 0));
    EXPECT_EQ(config.timelineStartDate(), at(2026, 5, 4, 0));
    EXPECT_EQ(config.timelineFinishDate(), at(2026, 5, 9, 0));
    EXPECT_EQ(config.summariesStartDate(), at(2026, 3, 1, 0));
    // With hours at the bottom the times stay.
    config.formatTimelineHour();
    config.setTimelineRangeFromDate(at(2026, 5, 4, 10), at(2026, 5, 8, 16));
    EXPECT_EQ(config.customTimelineStartDate(), at(2026, 5, 4, 10));

    // One undo step per change; a missing date makes the range automatic.
    fixture.endUndoStep();
    config.setTimelineRangeFromDate(at(2026, 6, 1, 0), nullDate);
    EXPECT_EQ(config.customTimelineStartDate(), nullDate);
    EXPECT_EQ(config.customTimelineFinishDate(), nullDate);
    fixture.endUndoStep();
    fixture.undoManager->undo();
    EXPECT_EQ(config.customTimelineStartDate(), at(2026, 5, 4, 10));
}

TEST(TimelineRangeTest, RecalculationTellsOnlyTheCurrentAutomaticView)
{
    enum Case { CurrentAutomatic, CurrentCustom, Loading, NoCurrentView };
    const struct Row {
        const char *name;
        Case setup;
        int notifications;
    } rows[] = {
        { "the current view follows the plan", CurrentAutomatic, 1 },
        { "the current view keeps a custom range", CurrentCustom, 0 },
        { "the document is being read", Loading, 0 },
        { "no view is current", NoCurrentView, 0 },
    };
    for (const Row &row : rows) {
        TestProject fixture(2);
        VLProject &project = *fixture.project;
        auto gantt = addTimelineView(project, QStringLiteral("VLTaskGantt"));
        auto usage = addTimelineView(project, QStringLiteral("VLTaskUsage"));
        VLPresentation::of(project).setDisplayConfigForViewWithName(
            std::make_shared<VLContentViewDisplayConfig>(QStringLiteral("VLNetworkView"), &project),
            QStringLiteral("VLNetworkView"));
        CurrentView current(project, row.setup == NoCurrentView ? nullptr : gantt.get());
        if (row.setup == CurrentCustom) {
            gantt->setNotify(false);
            gantt->setTimelineRangeFromDate(project.startDate(), project.startDate() + 30 * day);
        }
        if (row.setup == Loading)
            testDocument()->setDidFinishLoading(false);
        const VLDateTime usageFinish = usage->timelineFinishDate();

        NotificationRecorder recorder({ VLTimelineRangeDidChangedNotification });
        fixture.task(2)->setDuration(20 * 480);
        fixture.task(2)->durationDidChange();
        project.taskDidChange(fixture.task(2), true);
        EXPECT_EQ(recorder.count(VLTimelineRangeDidChangedNotification), row.notifications) << row.name;
        EXPECT_GT(usage->timelineFinishDate(), usageFinish) << row.name << ": other views follow silently";

        // A change that leaves the plan's range alone tells nobody.
        recorder.posted.clear();
        project.taskDidChange(fixture.task(1), true);
        EXPECT_EQ(recorder.count(VLTimelineRangeDidChangedNotification), 0) << row.name;

        recorder.posted.clear();
        VLPresentation::of(project).notifyTimelineRangeUpdate();
        EXPECT_EQ(recorder.count(VLTimelineRangeDidChangedNotification), row.notifications) << row.name;
    }
}

TEST(TaskRemovalTest, SummaryGraphsAndAssignmentsLeaveWithTheTaskAndComeBack)
{
    AssignmentFixture f;
    VLProject &project = *f.project;
    VLTask *other = f.fixture.addTask(QStringLiteral("Other"));
    VLResource *worker = f.addResource(Work, QStringLiteral("Worker"));
    ASSERT_TRUE(project.addAssignments(
        { VLAssignment::assignmentWithProject(&project, f.task, worker, 1.0) }, FixedUnits, false, f.task));
    project.applyTaskFilter();

    auto gantt = addTimelineView(project, QStringLiteral("VLTaskGantt"));
    auto usage = addTimelineView(project, QStringLiteral("VLTaskUsage"));
    const auto graphOf = [](VLTask *task, qint32 type = VLSummaryGraph::TaskGraph) {
        auto graph = std::make_shared<VLSummaryGraph>(nullptr, type);
        graph->setSummaryTask(task);
        return graph;
    };
    // The removed task's graphs at the front, in the middle and at the end,
    // and a resource graph that merely names no task.
    gantt->summaryGraphs() = { graphOf(f.task), graphOf(other), graphOf(f.task), graphOf(nullptr, 1),
        graphOf(f.task) };
    usage->summaryGraphs() = { graphOf(other), graphOf(f.task) };
    gantt->numberOfSummaryGraphsDidChange();
    usage->numberOfSummaryGraphsDidChange();
    gantt->setSummaryGraphAreaVisible(true);
    CurrentView current(project, gantt.get());
    const auto ganttBefore = gantt->summaryGraphs();
    const auto usageBefore = usage->summaryGraphs();
    f.fixture.endUndoStep();
    settleResumeDates(project);
    const ProjectSnapshot before = projectSnapshot(project);
    const double workBefore = worker->work();
    ASSERT_GT(workBefore, 0.0);

    NotificationRecorder recorder({ VLNumberOfSummaryGraphsDidChangeNotifictaion });
    ASSERT_TRUE(project.removeTasksAtRows({ f.task->taskId() - 1 + (project.showsProjectSummary() ? 1 : 0) }));
    f.fixture.endUndoStep();
    ASSERT_EQ(project.outline().indexOfTask(f.task), VLProject::NSNotFound);
    EXPECT_EQ(gantt->summaryGraphs().size(), 2);
    EXPECT_EQ(gantt->numberOfSummaryGraphs(), 1u);
    EXPECT_EQ(usage->summaryGraphs().size(), 1);
    EXPECT_EQ(recorder.count(VLNumberOfSummaryGraphsDidChangeNotifictaion), 1);
    EXPECT_TRUE(worker->assignments().isEmpty()) << "no resource keeps the work of a removed task";
    EXPECT_TRUE(project.assignments().isEmpty());

    f.fixture.undoManager->undo();
    EXPECT_EQ(gantt->summaryGraphs(), ganttBefore);
    EXPECT_EQ(gantt->numberOfSummaryGraphs(), 4u);
    EXPECT_EQ(usage->summaryGraphs(), usageBefore);
    EXPECT_EQ(recorder.count(VLNumberOfSummaryGraphsDidChangeNotifictaion), 2);
    EXPECT_EQ(worker->assignments().size(), 1);
    EXPECT_EQ(project.assignments().size(), 1);
    EXPECT_DOUBLE_EQ(worker->work(), workBefore);
    EXPECT_EQ(projectSnapshot(project), before);

    f.fixture.undoManager->redo();
    EXPECT_EQ(gantt->summaryGraphs().size(), 2);
    EXPECT_TRUE(worker->assignments().isEmpty());
    (void)other;
}

TEST(ResourceRemovalTest, ResourceGraphsLeaveWithTheResourceAndComeBack)
{
    ScriptedUser user;
    AssignmentFixture f;
    VLProject &project = *f.project;
    VLResource *worker = f.addResource(Work, QStringLiteral("Worker"));
    VLResource *other = f.addResource(Work, QStringLiteral("Other"));
    project.applyResourceFilter();
    auto gantt = addTimelineView(project, QStringLiteral("VLTaskGantt"));
    const auto graphOf = [](VLResource *resource, qint32 type) {
        auto graph = std::make_shared<VLSummaryGraph>(nullptr, type);
        graph->setResource(resource);
        return graph;
    };
    // Only resource graphs of the removed resource go; a usage graph of it
    // and the other resource's graph stay.
    gantt->summaryGraphs() = { graphOf(worker, VLSummaryGraph::ResourceGraph), graphOf(other, 1),
        graphOf(worker, VLSummaryGraph::ResourceUsageGraph), graphOf(worker, VLSummaryGraph::ResourceGraph) };
    gantt->setSummaryGraphAreaVisible(true);
    CurrentView current(project, gantt.get());
    const auto before = gantt->summaryGraphs();
    f.fixture.endUndoStep();

    NotificationRecorder recorder({ VLNumberOfSummaryGraphsDidChangeNotifictaion });
    project.removeResources({ worker->shared_from_this() });
    f.fixture.endUndoStep();
    ASSERT_EQ(project.resourceList().indexOfResource(worker), VLProject::NSNotFound);
    ASSERT_EQ(gantt->summaryGraphs().size(), 2);
    EXPECT_EQ(gantt->summaryGraphs().at(0)->resource(), other);
    EXPECT_EQ(gantt->summaryGraphs().at(1)->summaryGraphType(), VLSummaryGraph::ResourceUsageGraph);
    EXPECT_EQ(recorder.count(VLNumberOfSummaryGraphsDidChangeNotifictaion), 1);

    f.fixture.undoManager->undo();
    EXPECT_EQ(gantt->summaryGraphs(), before);
    f.fixture.undoManager->redo();
    EXPECT_EQ(gantt->summaryGraphs().size(), 2);
}
