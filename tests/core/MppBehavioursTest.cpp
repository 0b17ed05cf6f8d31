// MPP files that each show one behaviour of the import (corpus folder
// mpp-behaviours), opened as File > Open opens them: every task, assignment
// and resource type they hold, the modes and schedule Microsoft Project saved,
// and the notes of what an open could not place.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestPlan.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLPlanLoading.h"
#include "VLProjectStateEntry.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The plan's tasks, the project's own row and blank rows aside.
QList<const VLTask *> mppBehaviourTasks(const VLProject &project)
{
    QList<const VLTask *> tasks;
    for (const auto &task : project.tasks()) {
        if (task.get() != project.projectTask() && !task->isNull())
            tasks.append(task.get());
    }
    return tasks;
}

bool mppBehaviourOpen(VLProject &project, const QString &name)
{
    std::string failure;
    const bool opened = mppPlanOpen(project, mppCorpusPath(name), &failure);
    EXPECT_TRUE(opened) << failure;
    return opened;
}

} // namespace

TEST(MppBehaviours, EveryTaskAndAssignmentOfTheFileOpens)
{
    SKIP_WITHOUT_CORPUS();
    struct Case {
        const char *file;
        qsizetype tasks;
        // The rows of the task sheet, blank rows among them.
        qsizetype visibleTasks;
        qsizetype assignments;
        qsizetype manualTasks;
        // Notes of records the open could not place.
        qsizetype loadNotes;
    };
    // Saved by Project 2013 to 2019, whose task and resource meta items grow
    // by a few bytes with each version, and one MPP9 plan.
    const Case cases[] = {
        { "mpp14timephasedsegmentsmanual.mpp", 21, 21, 21, 21, 0 },
        // Four budget assignments of the project's own row, one of its task.
        { "timephased-budget.mpp", 1, 1, 5, 0, 0 },
        // The assignments of the deleted resources are deleted records.
        { "deleted-resource-assignments-mpp14-project2013.mpp", 1, 1, 5, 1, 0 },
        { "task-links-project2016-mpp14.mpp", 16, 16, 0, 16, 0 },
        { "task-links-project2019-mpp14.mpp", 16, 16, 0, 16, 0 },
        { "task-durations-project2016-mpp14.mpp", 110, 110, 0, 110, 0 },
        { "task-durations-project2019-mpp14.mpp", 110, 110, 0, 110, 0 },
        { "mpp14assignmentfields.mpp", 1, 1, 4, 0, 0 },
        { "slack9.mpp", 15, 15, 0, 0, 0 },
        // The unnamed subtask and its unnamed parent are tasks; a record
        // without contents and the assignments of tasks the file no longer
        // holds are noted (see RecordsLeftOutAreReported).
        { "sf248.mpp", 5, 5, 1, 0, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TestProject plan;
        if (!mppBehaviourOpen(*plan.project, QString::fromLatin1(c.file)))
            continue;
        const QList<const VLTask *> tasks = mppBehaviourTasks(*plan.project);
        EXPECT_EQ(tasks.size(), c.tasks);
        EXPECT_EQ(plan->visibleTasks().size(), c.visibleTasks);
        EXPECT_EQ(plan->assignments().size(), c.assignments);
        EXPECT_EQ(std::count_if(tasks.cbegin(), tasks.cend(), [](const VLTask *t) { return t->isManuallyScheduled(); }),
                  c.manualTasks);
        EXPECT_EQ(VLPlanLoading(*plan).loadNotes().size(), c.loadNotes) << qPrintable(VLPlanLoading(*plan).loadNotes().join(u'\n'));
    }
}

TEST(MppBehaviours, BudgetCostResourcesOpenAsCostResources)
{
    SKIP_WITHOUT_CORPUS();
    TestProject plan;
    ASSERT_TRUE(mppBehaviourOpen(*plan.project, QStringLiteral("timephased-budget.mpp")));
    std::map<std::string, VLResourceKind> kinds;
    for (qint64 i = 0; i < plan->resourceList().numberOfResources(); ++i)
        kinds[plan->resourceList().resourceAtIndex(i)->name().toStdString()]
            = plan->resourceList().resourceAtIndex(i)->resourceType();
    const std::map<std::string, VLResourceKind> expected = {
        { "Concrete Labor", VLResourceKind::Work }, { "Steel Labor", VLResourceKind::Work },
        { "Resource 1", VLResourceKind::Work },     { "Concrete Cost", VLResourceKind::Cost },
        { "Steel Cost", VLResourceKind::Cost },
    };
    EXPECT_EQ(kinds, expected);
}

// The 2016 and 2019 saves of plans of manual tasks keep them manual, though
// the duration plan's dates are where automatic scheduling would put them:
// the modes, and the slack and critical flags that follow from them, are
// those the XML twins store. The link plan has one twin, of its 2016 save;
// the 2019 save runs on other dates.
TEST(MppBehaviours, ManualPlansKeepTheModesAndScheduleTheirTwinStores)
{
    SKIP_WITHOUT_CORPUS();
    struct Case {
        const char *file;
        const char *twin;
        bool sameDates;
    };
    const Case cases[] = {
        { "task-links-project2016-mpp14.mpp", "task-links-project2016-mspdi.xml", true },
        { "task-links-project2019-mpp14.mpp", "task-links-project2016-mspdi.xml", false },
        { "task-durations-project2016-mpp14.mpp", "task-durations-project2016-mspdi.xml", true },
        { "task-durations-project2019-mpp14.mpp", "task-durations-project2019-mspdi.xml", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QFile twinFile(corpusPath(QString::fromLatin1(c.twin)));
        ASSERT_TRUE(twinFile.open(QIODevice::ReadOnly));
        const QByteArray twinXml = twinFile.readAll();
        TestProject twin;
        std::string failure;
        ASSERT_TRUE(mppPlanOpen(*twin.project, twinFile.fileName(), &failure)) << failure;
        MppPlanSchedule expected = mppPlanTwinSchedule(twinXml);
        for (const VLTask *task : mppBehaviourTasks(*twin.project))
            expected[task->taskId()]["manual"] = std::to_string(task->isManuallyScheduled());

        TestProject plan;
        if (!mppBehaviourOpen(*plan.project, QString::fromLatin1(c.file)))
            continue;
        MppPlanSchedule read = mppPlanSchedule(*plan.project);
        for (const VLTask *task : mppBehaviourTasks(*plan.project))
            read[task->taskId()]["manual"] = std::to_string(task->isManuallyScheduled());
        if (!c.sameDates) {
            for (auto *table : { &read, &expected }) {
                for (auto &[id, fields] : *table) {
                    fields.erase("scheduled start");
                    fields.erase("scheduled finish");
                }
            }
        }
        const std::vector<std::string> differences = mppPlanScheduleDifferences(read, expected);
        EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
    }
}

// What an open cannot place is listed with the warnings of every
// recalculation, once, until the project is cleared.
TEST(MppBehaviours, LoadNotesStayAmongTheWarnings)
{
    TestProject plan(2);
    const QString note = QStringLiteral("3 records were left out.");
    VLPlanLoading(*plan).addLoadNote(note);
    auto notes = [&plan, &note] {
        return std::count_if(plan->warnings().cbegin(), plan->warnings().cend(), [&plan, &note](const auto &entry) {
            return entry->message() == note && entry->entry() == plan->projectTask();
        });
    };
    for (int pass = 0; pass < 2; ++pass) {
        plan->recalcProjectWithRootTask(nullptr, true);
        EXPECT_EQ(notes(), 1) << "pass " << pass;
    }
    plan->clearAllData();
    plan->recalcProjectWithRootTask(nullptr, true);
    EXPECT_EQ(notes(), 0);
    EXPECT_TRUE(VLPlanLoading(*plan).loadNotes().isEmpty());
}

// sf248.mpp holds assignments of tasks the file no longer holds, and task
// records that repeat the ID of another task without a name. Such a record
// is a task when an assignment or a child names it: the unnamed subtask
// opens below its unnamed parent with its assignment and the day its record
// holds. The record that holds nothing of its own and the assignments of the
// missing tasks are named in the notes rather than dropped without a word.
TEST(MppBehaviours, RecordsLeftOutAreReported)
{
    SKIP_WITHOUT_CORPUS();
    TestProject plan;
    ASSERT_TRUE(mppBehaviourOpen(*plan.project, QStringLiteral("sf248.mpp")));
    const QStringList notes = VLPlanLoading(*plan).loadNotes();
    ASSERT_EQ(notes.size(), 2) << qPrintable(notes.join(u'\n'));
    EXPECT_TRUE(notes.at(0).startsWith(QStringLiteral("1 task records"))) << qPrintable(notes.at(0));
    EXPECT_TRUE(notes.at(1).startsWith(QStringLiteral("19 assignments"))) << qPrintable(notes.at(1));
    for (const QString &note : notes) {
        EXPECT_TRUE(std::any_of(plan->warnings().cbegin(), plan->warnings().cend(),
                                [&note](const auto &entry) { return entry->message() == note; }))
            << qPrintable(note);
    }

    std::vector<std::string> rows;
    for (const auto &task : plan->visibleTasks()) {
        rows.push_back(std::to_string(task->uid()) + " level " + std::to_string(task->outlineLevel()) + " '"
                       + task->name().toStdString() + "'");
    }
    // The record of ID 6 names a parent the file no longer holds: it takes
    // its place by its outline level after the last row of the IDs before it.
    const std::vector<std::string> expectedRows = {
        "86 level 1 'Task1'", "75 level 1 ''", "76 level 2 ''", "87 level 2 ''", "41 level 1 'Task2'",
    };
    EXPECT_EQ(rows, expectedRows);
    const VLTask *subtask = plan->outline().taskWithUID(76);
    ASSERT_NE(subtask, nullptr);
    ASSERT_NE(subtask->summaryTask(), nullptr);
    EXPECT_EQ(subtask->summaryTask()->uid(), 75u);
    EXPECT_FALSE(subtask->isNull());
    EXPECT_EQ(subtask->start(), 7669920);
    EXPECT_EQ(subtask->finish(), 7670460);
    ASSERT_EQ(subtask->assignments().size(), 1);
    EXPECT_EQ(subtask->assignments().first()->resource()->uid(), 56u);
}

// The Project 98 save keeps the records of the five assignments that were
// removed from its task, with their task and resources (which are all still
// in the plan): the five that stay belong to Resources 1, 3, 5, 7 and 9, and
// the others have none.
TEST(MppBehaviours, RemovedAssignmentsOfAProject98SaveStayRemoved)
{
    SKIP_WITHOUT_CORPUS();
    TestProject plan;
    ASSERT_TRUE(mppBehaviourOpen(*plan.project, QStringLiteral("deleted-resource-assignments-mpp8-project98.mpp")));
    const QList<const VLTask *> tasks = mppBehaviourTasks(*plan.project);
    ASSERT_EQ(tasks.size(), 1);
    std::vector<std::string> rows;
    for (const auto &task : plan->visibleTasks())
        rows.push_back(task->name().toStdString());
    EXPECT_EQ(rows, std::vector<std::string> { "Task 1" });
    EXPECT_EQ(plan->assignments().size(), 5);
    std::vector<std::string> resources;
    for (const auto &assignment : tasks.front()->assignments())
        resources.push_back(assignment->resource()->name().toStdString());
    std::sort(resources.begin(), resources.end());
    EXPECT_EQ(
        resources, (std::vector<std::string> { "Resource 1", "Resource 3", "Resource 5", "Resource 7", "Resource 9" }));
    ASSERT_EQ(plan->resourceList().numberOfResources(), 10);
    for (qint64 i = 0; i < plan->resourceList().numberOfResources(); ++i) {
        const VLResource *resource = plan->resourceList().resourceAtIndex(i);
        EXPECT_EQ(resource->assignments().size(), qsizetype(resource->uid() % 2)) << qPrintable(resource->name());
    }
    EXPECT_TRUE(VLPlanLoading(*plan).loadNotes().isEmpty()) << qPrintable(VLPlanLoading(*plan).loadNotes().join(u'\n'));
}

// Tasks of each duration unit, working and elapsed, that finish no earlier
// than their saved finish, in a plan whose start the file gives a week after
// theirs: each constraint places its task to finish on its date, before the
// project start. The dates, total slack (minutes) and critical flags are
// those Microsoft Project saved.
TEST(MppBehaviours, FinishNoEarlierThanTasksOfAProject98SaveKeepTheirSavedSchedule)
{
    SKIP_WITHOUT_CORPUS();
    TestProject plan;
    ASSERT_TRUE(mppBehaviourOpen(*plan.project, QStringLiteral("DurationTest8.mpp")));
    EXPECT_EQ(mppBehaviourTasks(*plan.project).size(), 8);
    EXPECT_EQ(plan->visibleTasks().size(), 8);
    EXPECT_TRUE(plan->assignments().isEmpty());
    EXPECT_TRUE(VLPlanLoading(*plan).loadNotes().isEmpty()) << qPrintable(VLPlanLoading(*plan).loadNotes().join(u'\n'));

    struct Saved {
        qint64 id;
        const char *finish;
        qint64 totalSlack;
        bool critical;
    };
    // Every task starts Mon 2006-03-13 08:00; the working ones have slack to
    // Fri 03-17 17:00, the elapsed ones to Mon 03-20 08:00.
    const Saved saved[] = {
        { 1, "2006-03-13T08:01:00", 2399, false },
        { 2, "2006-03-13T09:00:00", 2340, false },
        { 3, "2006-03-13T17:00:00", 1920, false },
        { 4, "2006-03-17T17:00:00", 0, true },
        { 5, "2006-03-13T08:01:00", 10079, false },
        { 6, "2006-03-13T09:00:00", 10020, false },
        { 7, "2006-03-14T08:00:00", 8640, false },
        { 8, "2006-03-20T08:00:00", 0, true },
    };
    MppPlanSchedule expected;
    for (const Saved &s : saved) {
        expected[s.id] = {
            { "scheduled start", std::to_string(dateTimeFromXMLString(QStringLiteral("2006-03-13T08:00:00"))) },
            { "scheduled finish", std::to_string(dateTimeFromXMLString(QString::fromLatin1(s.finish))) },
            { "total slack", std::to_string(s.totalSlack) },
            { "critical", std::to_string(s.critical) },
        };
    }
    const std::vector<std::string> differences = mppPlanScheduleDifferences(mppPlanSchedule(*plan.project), expected);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}
