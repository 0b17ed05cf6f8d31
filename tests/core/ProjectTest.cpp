#include "CoreTestSupport.h"
#include "VLLink.h"
#include "VLNotificationCenter.h"
#include "VLProjectStateEntry.h"

#include <gtest/gtest.h>

namespace
{

TEST(ProjectCreationTest, DefaultOptions)
{
    const QVariantMap options = VLPlanOptions::standartProjectOptions();
    EXPECT_EQ(options.size(), 18);
    struct Row {
        QString key;
        QVariant value;
    } rows[] = {
        { VLProjectOptionNewTaskStartDate, 0 },
        { VLProjectOptionDefaultTaskType, 0 },
        { VLProjectOptionDurationFormat, 7 },
        { VLProjectOptionWorkFormat, 2 },
        { VLProjectOptionShowShedulingMessages, true },
        { VLProjectOptionNewTasksEffortDriven, true },
        { VLProjectOptionNewTasksEstimated, true },
        { VLProjectOptionIndicateEstimated, true },
        { VLProjectOptionDefaultFixedCostAccrual, 2 },
        { VLProjectOptionCriticalSlackLimit, 0 },
        { VLProjectOptionStandardRateFormat, 2 },
        { VLProjectOptionOvertimeRateFormat, 2 },
        { VLProjectOptionMinutesPerDay, 480 },
        { VLProjectOptionMinutesPerWeek, 2400 },
        { VLProjectOptionDaysPerMonth, 20 },
    };
    for (const Row &row : rows)
        EXPECT_EQ(options.value(row.key).toLongLong(), row.value.toLongLong()) << qPrintable(row.key);
    EXPECT_TRUE(options.value(VLProjectOptionCurrencySymbol).canConvert<QString>());
}

TEST(ProjectCreationTest, NewProjectState)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    EXPECT_EQ(project.guid().size(), 36);
    EXPECT_EQ(project.calendars().size(), 3);
    EXPECT_EQ(project.calendarList().projectCalendarIndex(), 0);
    EXPECT_EQ(project.outline().numberOfTasks(), 1);
    VLTask *summary = project.projectTask();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->uid(), 0u);
    EXPECT_EQ(summary->taskId(), 0);
    EXPECT_EQ(summary->outlineLevel(), 0);
    EXPECT_EQ(summary->outlineNumber(), QStringLiteral("0"));
    EXPECT_TRUE(summary->summary());
    EXPECT_FALSE(summary->isNull());
    EXPECT_EQ(summary->name(), project.info().title());
    EXPECT_EQ(project.newTaskUID(), 1u) << "the summary task took task UID 0";
    EXPECT_EQ(project.newResourceUID(), 0u);
    EXPECT_EQ(project.newAssignmentUID(), 0u);
    EXPECT_EQ(project.currentViewName(), QStringLiteral("VLTaskGantt"));
    EXPECT_EQ(project.info().statusDate(), nullDate);
    EXPECT_EQ(project.options().minutesPerDay(), 480);
    EXPECT_EQ(project.options().fiscalYearStartMonth(), 1);
    EXPECT_TRUE(project.modes().registerUndo());
    EXPECT_TRUE(project.modes().notify());
    EXPECT_NE(project.formatters().sharedDezimalNumberFormatter(), nullptr);
    EXPECT_NE(project.formatters().sharedLongDateFormatter(), nullptr);
    EXPECT_DOUBLE_EQ(VLProjectStateEntry().rowHeight(), 35.0);
}

TEST(ProjectCreationTest, StartIsWorkingTimeAndFinishOneWorkingDayLater)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    const VLDateTime creationDay = stripTime(project.info().creationDate());
    EXPECT_EQ(project.currentDate(), creationDay + 480);
    EXPECT_EQ(project.effectivStartDate(), creationDay + 480);
    EXPECT_EQ(project.effectivFinishDate(), creationDay + 1020);
    VLCalendar *calendar = project.projectCalendar();
    EXPECT_TRUE(calendar->isValidStartDate(project.startDate(), false, false));
    EXPECT_GE(project.startDate(), creationDay + 480);
    EXPECT_EQ(calendar->workingTimeInMinutesFromDate(project.startDate(), project.finishDate()), 480);
    EXPECT_EQ(project.defaultTaskStartDate(), project.startDate());
}

TEST(ProjectCreationTest, BuiltInTemplates)
{
    {
        TestProject fixture;
        fixture->initValuesForStandardTemplate(VLTemplate24Hours);
        const VLDateTime creationDay = stripTime(fixture->info().creationDate());
        EXPECT_EQ(fixture->projectCalendar(), fixture->calendars().at(1).get());
        EXPECT_EQ(fixture->startDate(), creationDay);
        EXPECT_EQ(fixture->finishDate(), creationDay + 1440);
        EXPECT_EQ(fixture->options().minutesPerWeek(), 10080);
        EXPECT_EQ(fixture->options().daysPerMonth(), 28);
        EXPECT_EQ(fixture->currentDate(), fixture->startDate());
    }
    {
        TestProject fixture;
        const VLDateTime start = fixture->startDate();
        const VLDateTime finish = fixture->finishDate();
        fixture->initValuesForStandardTemplate(QStringLiteral("VLTemplateUnknown"));
        EXPECT_EQ(fixture->calendarList().projectCalendarIndex(), 0);
        EXPECT_EQ(fixture->startDate(), start);
        EXPECT_EQ(fixture->finishDate(), finish);
        EXPECT_EQ(fixture->options().minutesPerDay(), 480);
    }
}

TEST(ProjectCreationTest, ClearAllDataStartsOverAndNotifiesOnlyWithDocument)
{
    struct Row {
        const char *name;
        bool withDocument;
        bool notify;
        int expectedPosts;
    } rows[] = {
        { "document, notify", true, true, 1 },
        { "document, silent", true, false, 0 },
        { "no document", false, true, 0 },
    };
    for (const Row &row : rows) {
        TestProject fixture(2, row.withDocument);
        int posts = 0;
        const auto token = VLNotificationCenter::defaultCenter().addObserver(
            VLNumberOfTasksDidChangeNotification, nullptr, [&](const VLNotification &) { ++posts; });
        const QString oldGuid = fixture->guid();
        fixture->modes().setNotify(row.notify);
        fixture->clearAllData();
        VLNotificationCenter::defaultCenter().removeObserver(token);
        EXPECT_EQ(posts, row.expectedPosts) << row.name;
        EXPECT_NE(fixture->guid(), oldGuid) << row.name;
        EXPECT_EQ(fixture->outline().numberOfTasks(), 1) << row.name;
        EXPECT_EQ(fixture->projectTask()->uid(), 0u) << row.name;
        EXPECT_TRUE(fixture->modes().notify()) << row.name;
    }
}

// A project whose file brought no task list at all.
struct EmptiedProject : VLProject {
    using VLProject::VLProject;
    void dropTasks() { m_tasks.clear(); }
};

TEST(ProjectCreationTest, ProjectWithoutTasksGetsItsSummaryTaskBack)
{
    EmptiedProject project;
    project.newTaskUID();
    project.newTaskUID();
    project.dropTasks();
    project.ensureProjectTask();
    ASSERT_EQ(project.outline().numberOfTasks(), 1);
    EXPECT_EQ(project.projectTask()->uid(), 0u);
    EXPECT_TRUE(project.projectTask()->summary());
    EXPECT_EQ(project.projectTask()->outlineLevel(), 0);
    project.ensureProjectTask();
    EXPECT_EQ(project.outline().numberOfTasks(), 1);
    // The plan schedules again: the summary task takes the project start.
    project.recalcProjectWithRootTask(nullptr, true);
    EXPECT_EQ(project.projectTask()->start(), project.startDate());
}

class TaskLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 1 Phase A (summary), 2 Design (A), 3 Build (A), 4 Phase B
        phaseA = fixture.addTask(QStringLiteral("Phase A"));
        fixture.addTask(QStringLiteral("Design"), phaseA);
        fixture.addTask(QStringLiteral("Build"), phaseA);
        fixture.addTask(QStringLiteral("Phase B"));
    }
    TestProject fixture;
    VLTask *phaseA = nullptr;
};

TEST_F(TaskLookupTest, ByIndexIdUidAndGuid)
{
    VLProject &project = *fixture.project;
    EXPECT_EQ(project.outline().numberOfTasks(), 5);
    EXPECT_EQ(project.outline().taskAtIndex(-1), nullptr);
    EXPECT_EQ(project.outline().taskAtIndex(5), nullptr);
    VLTask *build = project.outline().taskAtIndex(3);
    EXPECT_EQ(build->name(), QStringLiteral("Build"));
    EXPECT_EQ(project.outline().indexOfTask(build), 3);
    VLTask stranger;
    EXPECT_EQ(project.outline().indexOfTask(&stranger), VLProject::NSNotFound);
    EXPECT_EQ(project.outline().taskWithID(3), build);
    EXPECT_EQ(project.outline().taskWithID(99), nullptr);
    EXPECT_EQ(project.outline().taskWithUID(build->uid()), build);
    EXPECT_EQ(project.outline().taskWithUID(999), nullptr);
    EXPECT_EQ(project.outline().taskWithGuid(build->guid()), build);
    EXPECT_EQ(project.outline().taskWithGuid(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(project.outline().levelForTaskAtIndex(3), 2);
}

TEST_F(TaskLookupTest, OutlineLevelsAndImpliedParents)
{
    VLProject &project = *fixture.project;
    VLTask *root = project.projectTask();
    EXPECT_EQ(project.outline().summaryForTaskAtIndex(3), phaseA);
    EXPECT_EQ(project.outline().summaryForTaskAtIndex(4), root);
    EXPECT_EQ(project.outline().summaryForTaskAtIndex(0), root);
    EXPECT_EQ(project.outline().summaryForTaskAtIndex(42), root);
    EXPECT_EQ(project.outline().firstTaskWithOutlineLevel(2)->name(), QStringLiteral("Design"));
    EXPECT_EQ(project.outline().lastTaskWithOutlineLevel(1)->name(), QStringLiteral("Phase B"));
    EXPECT_EQ(project.outline().lastTaskWithOutlineLevel(0), root);
    EXPECT_EQ(project.outline().lastTaskWithOutlineLevel(7), nullptr);
    EXPECT_EQ(project.outline().lastSummaryWithOutlineLevel(1), phaseA);
    EXPECT_EQ(project.outline().lastSummaryWithOutlineLevel(2), root) << "no summary on that level";
}

TEST(TaskLookupEdgeTest, OnlyTheProjectSummaryTask)
{
    TestProject fixture;
    EXPECT_EQ(fixture->outline().taskAtIndex(1), nullptr);
    EXPECT_EQ(fixture->outline().summaryForTaskAtIndex(1), fixture->projectTask());
    EXPECT_EQ(fixture->outline().lastSummaryWithOutlineLevel(1), fixture->projectTask());
}

TEST(TaskPlacementTest, LoadedTasksArePlacedByOutlineNumber)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    // Tasks are placed this way only while a file is read.
    project.modes().setInFileLoad(true);
    struct Loaded : VLTask {
        static VLTaskPtr make(VLProject *project, const QString &number)
        {
            auto task = std::make_shared<Loaded>();
            task->m_project = project;
            task->m_outlineNumber = number;
            task->m_isNull = false;
            return task;
        }
    };
    VLTaskPtr two = Loaded::make(&project, QStringLiteral("2"));
    project.addTask(two, nullptr);
    VLTaskPtr twoFour = Loaded::make(&project, QStringLiteral("2.4"));
    project.addTask(twoFour, nullptr);
    struct Row {
        const char *name;
        QString number;
        VLTask *expectedParent;
    } rows[] = {
        { "single digit", QStringLiteral("3"), project.projectTask() },
        { "under its parent", QStringLiteral("2.4.1"), twoFour.get() },
        { "missing parent", QStringLiteral("7.1.1"), project.projectTask() },
        { "two digits, top level", QStringLiteral("12"), project.projectTask() },
    };
    EXPECT_EQ(twoFour->summaryTask(), two.get());
    for (const Row &row : rows) {
        VLTaskPtr task = Loaded::make(&project, row.number);
        project.addTask(task, nullptr);
        EXPECT_EQ(task->summaryTask(), row.expectedParent) << row.name;
        EXPECT_EQ(task->outlineLevel(), row.expectedParent->outlineLevel() + 1) << row.name;
    }
    EXPECT_TRUE(project.modes().needsRebuild());
}

TEST(TaskUndoDictionaryTest, RecordsEachTaskAndLinkOnce)
{
    TestProject fixture(2);
    auto link
        = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::FinishToStart);
    fixture->addLink(link, VLChange::None);
    VLTaskUndoDictionary dictionary;
    dictionary.addTask(fixture.task(1), true);
    dictionary.addTask(fixture.task(1), false);
    dictionary.addTask(fixture.task(2), false);
    ASSERT_EQ(dictionary.tasks.size(), 2);
    EXPECT_NE(dictionary.tasks.at(0).get(), fixture.task(1)) << "a snapshot";
    EXPECT_EQ(dictionary.tasks.at(0)->uid(), fixture.task(1)->uid());
    EXPECT_EQ(dictionary.tasks.at(1).get(), fixture.task(2));
    EXPECT_EQ(dictionary.links.size(), 1);
}

TEST(TaskUndoDictionaryTest, SubtreeInParentBeforeChildrenOrderWithIndexes)
{
    TestProject fixture;
    VLTask *phase = fixture.addTask(QStringLiteral("Phase"));
    VLTask *step = fixture.addTask(QStringLiteral("Step"), phase);
    fixture.addTask(QStringLiteral("Detail"), step);
    VLTaskUndoDictionary dictionary;
    dictionary._processChildTasksOfTask(*fixture, fixture->projectTask(), false);
    ASSERT_EQ(dictionary.tasks.size(), 3);
    EXPECT_EQ(dictionary.tasks.at(2)->name(), QStringLiteral("Detail"));
    EXPECT_EQ(dictionary.tasks.at(2)->preDeleteIndexForUndo(), 3u);
}

} // namespace
