#include "CoreTestSupport.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLRecurringTaskData.h"

#include <gtest/gtest.h>

namespace
{

// T1, S2 { C3, C4 }, T5 with its rows.
struct SeriesFixture : TestProject {
    SeriesFixture()
    {
        addTask(QStringLiteral("T1"));
        VLTask *s2 = addTask(QStringLiteral("S2"));
        addTask(QStringLiteral("C3"), s2);
        addTask(QStringLiteral("C4"), s2);
        addTask(QStringLiteral("T5"));
        project->applyTaskFilter();
        endUndoStep();
        settleResumeDates(*project);
        // The bar sections are a cache that the summary pass leaves as it
        // is; settle them so that snapshots compare the commands alone.
        for (const VLTaskPtr &task : project->tasks())
            task->rebuildSections();
    }

    VLTask *named(const QString &name) const
    {
        for (const VLTaskPtr &task : project->tasks()) {
            if (task->name() == name)
                return task.get();
        }
        return nullptr;
    }

    QStringList names() const
    {
        QStringList result;
        for (qint64 i = 1; i < project->outline().numberOfTasks(); ++i)
            result.append(project->outline().taskAtIndex(i)->name());
        return result;
    }
};

VLRecurringTaskData weekly(const QString &name, VLDateTime first, int count, qint32 durationFormat = 7)
{
    VLRecurringTaskData data;
    data.setName(name);
    data.setStart(first);
    data.setDuration(240);
    data.setDurationFormat(durationFormat);
    data.setRecurrenceType(2);
    for (int i = 0; i < count; ++i)
        data.startDates().append(first + VLDateTime(i) * 7 * 1440);
    return data;
}

void expectOutlineFollowsTree(const VLProject &project)
{
    for (qint64 i = 1; i < project.outline().numberOfTasks(); ++i) {
        EXPECT_EQ(project.outline().taskAtIndex(i)->taskId(), i);
        EXPECT_EQ(project.outline().summaryForTaskAtIndex(i), project.outline().taskAtIndex(i)->summaryTask())
            << "index " << i;
    }
}

} // namespace

TEST(RecurringTasksTest, PlainRunInsertsNumberedTasksAtConsecutiveRows)
{
    SeriesFixture fixture;
    VLRecurringTaskData data;
    data.setName(QStringLiteral("Review"));
    data.setStart(fixture->startDate());
    data.setDuration(960);
    data.setDurationFormat(7);
    data.setOccurrences(3);
    data.setRecurrenceType(0);

    ASSERT_TRUE(fixture->addRecurringTasks(data, 4));
    fixture.endUndoStep();
    for (int i = 1; i <= 3; ++i) {
        const VLTask *task = fixture.named(QStringLiteral("Review-%1").arg(i));
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(fixture->outline().rowForTask(task), 3 + i);
        EXPECT_EQ(task->start(), data.start());
        EXPECT_EQ(task->duration(), 960);
        EXPECT_EQ(task->constraintType(), VLConstraintType::AsSoonAsPossible);
        EXPECT_FALSE(task->recurring());
        EXPECT_FALSE(task->isNull());
    }
    expectOutlineFollowsTree(*fixture.project);
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionInsertTasks")));
}

TEST(RecurringTasksTest, SeriesInsertsCollapsedSummaryWithConstrainedOccurrences)
{
    // In the middle of the outline, below an expanded summary's child, so
    // that rows and positions differ: the occurrences must still follow
    // their summary directly in the task list.
    struct Case {
        const char *name;
        qint64 row;
    } cases[] = {
        { "behind the first task", 1 },
        { "inside a summary", 3 },
        { "behind the last row", 5 },
    };
    for (const Case &c : cases) {
        SeriesFixture fixture;
        const ProjectSnapshot before = projectSnapshot(*fixture.project);
        const VLRecurringTaskData data = weekly(QStringLiteral("Weekly"), fixture->startDate(), 4);

        ASSERT_TRUE(fixture->addRecurringTasks(data, c.row)) << c.name;
        fixture.endUndoStep();
        VLTask *summary = fixture.named(QStringLiteral("Weekly"));
        ASSERT_NE(summary, nullptr) << c.name;
        EXPECT_EQ(fixture->outline().rowForTask(summary), c.row) << c.name;
        EXPECT_TRUE(summary->recurringSummary()) << c.name;
        EXPECT_TRUE(summary->summary()) << c.name;
        EXPECT_FALSE(summary->isExpanded()) << c.name;
        EXPECT_TRUE(summary->hideBar()) << c.name;
        ASSERT_NE(summary->recurringTaskData(), nullptr) << c.name;
        EXPECT_EQ(summary->recurringTaskData()->startDates().size(), 4) << c.name;
        ASSERT_EQ(summary->childTasks().size(), 4) << c.name;
        for (int k = 1; k <= 4; ++k) {
            const VLTask *occurrence = fixture->outline().taskAtIndex(summary->taskId() + k);
            EXPECT_EQ(occurrence->name(), QStringLiteral("Weekly-%1").arg(k)) << c.name;
            EXPECT_EQ(occurrence->summaryTask(), summary) << c.name;
            EXPECT_TRUE(occurrence->recurring()) << c.name;
            EXPECT_EQ(occurrence->constraintType(), VLConstraintType::StartNoEarlierThan) << c.name;
            EXPECT_EQ(occurrence->constraintDate(), data.startDates().at(k - 1)) << c.name;
            EXPECT_EQ(occurrence->start(), data.startDates().at(k - 1)) << c.name;
            EXPECT_FALSE(occurrence->isVisible()) << c.name;
        }
        expectOutlineFollowsTree(*fixture.project);
        const ProjectSnapshot after = projectSnapshot(*fixture.project);

        fixture.undoManager->undo();
        EXPECT_EQ(projectSnapshot(*fixture.project), before) << c.name;
        fixture.undoManager->redo();
        EXPECT_EQ(projectSnapshot(*fixture.project), after) << c.name;
        expectOutlineFollowsTree(*fixture.project);
        fixture.undoManager->undo();
        EXPECT_EQ(projectSnapshot(*fixture.project), before) << c.name;
    }
}

TEST(RecurringTasksTest, OccurrenceFinishFollowsTheCalendarAndFormat)
{
    struct Case {
        const char *name;
        qint32 durationFormat;
        qint64 calendarIndex;
    } cases[] = {
        { "working days on the project calendar", 7, 0 },
        { "elapsed days", 8, 0 },
        { "on the project's second calendar", 7, 2 },
    };
    for (const Case &c : cases) {
        SeriesFixture fixture;
        auto second = fixture->projectCalendar()->copy();
        second->setName(QStringLiteral("Second"));
        second->setProject(fixture.project.get());
        fixture->addCalendar(second);
        ASSERT_GE(fixture->calendarCount(), 2);
        // Friday afternoon: the finish crosses the weekend.
        VLRecurringTaskData data = weekly(QStringLiteral("W"), fixture->startDate(), 1, c.durationFormat);
        data.setDuration(960);
        data.setCalendarIndex(c.calendarIndex);
        VLCalendar *calendar = c.calendarIndex < 1 ? fixture->projectCalendar()
                                                   : fixture->calendarList().calendarAtIndex(c.calendarIndex - 1);
        _VLDateData expected;
        initDateData(&expected);
        expected.start = data.start();
        expected.duration = data.duration();
        expected.durationEnumerated = isEnumeratedDurationFormat(c.durationFormat) ? 1 : 0;
        calendar->calculateFinish(&expected);

        ASSERT_TRUE(fixture->addRecurringTasks(data, 0)) << c.name;
        const VLTask *occurrence = fixture.named(QStringLiteral("W-1"));
        ASSERT_NE(occurrence, nullptr) << c.name;
        EXPECT_EQ(occurrence->calendarIndex(), c.calendarIndex) << c.name;
        EXPECT_EQ(occurrence->durationFormat(), static_cast<VLDurationFormat>(c.durationFormat)) << c.name;
        EXPECT_EQ(occurrence->finish(), expected.finish) << c.name;
    }
}

TEST(RecurringTasksTest, UpdateReplacesTheSeriesInPlaceAsOneStep)
{
    SeriesFixture fixture;
    ASSERT_TRUE(fixture->addRecurringTasks(weekly(QStringLiteral("Old"), fixture->startDate(), 3), 2));
    fixture.endUndoStep();
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    const int steps = fixture.undoManager->undoCount();

    EXPECT_FALSE(fixture->updateRecurringTask(fixture.named(QStringLiteral("T1")), weekly("X", 0, 1)));
    EXPECT_FALSE(fixture->updateRecurringTask(nullptr, weekly("X", 0, 1)));
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoCount(), steps);
    EXPECT_EQ(projectSnapshot(*fixture.project), before);

    VLTask *old = fixture.named(QStringLiteral("Old"));
    ASSERT_TRUE(fixture->updateRecurringTask(old, weekly(QStringLiteral("New"), fixture->startDate() + 1440, 2)));
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoCount(), steps + 1);
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionChangeRecurringTask")));
    EXPECT_EQ(fixture.named(QStringLiteral("Old")), nullptr);
    VLTask *replacement = fixture.named(QStringLiteral("New"));
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(fixture->outline().rowForTask(replacement), 2);
    EXPECT_EQ(replacement->childTasks().size(), 2);
    expectOutlineFollowsTree(*fixture.project);
    const ProjectSnapshot after = projectSnapshot(*fixture.project);

    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    EXPECT_EQ(fixture.named(QStringLiteral("Old-3"))->constraintType(), VLConstraintType::StartNoEarlierThan);
    fixture.undoManager->redo();
    EXPECT_EQ(projectSnapshot(*fixture.project), after);
}

TEST(RecurringTasksTest, RemoveTaskTakesTheWholeSubtreeWithoutUndo)
{
    SeriesFixture fixture;
    VLTask *c4 = fixture.named(QStringLiteral("C4"));
    fixture.addTask(QStringLiteral("G6"), c4);
    fixture.addTask(QStringLiteral("G7"), c4);
    fixture->createLinkWithPredecessor(fixture.named(QStringLiteral("G6")), fixture.named(QStringLiteral("T5")));
    fixture->createLinkWithPredecessor(fixture.named(QStringLiteral("T1")), fixture.named(QStringLiteral("C3")));
    fixture->recalcProjectWithRootTask(nullptr, true);
    fixture->applyTaskFilter();
    fixture.endUndoStep();
    const int steps = fixture.undoManager->undoCount();

    EXPECT_FALSE(fixture->removeTask(nullptr));
    ASSERT_TRUE(fixture->removeTask(fixture.named(QStringLiteral("S2"))));
    fixture.endUndoStep();
    EXPECT_EQ(fixture.names(), QStringList({ QStringLiteral("T1"), QStringLiteral("T5") }));
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 0);
    EXPECT_TRUE(fixture.named(QStringLiteral("T1"))->successorLinks().isEmpty());
    EXPECT_TRUE(fixture.named(QStringLiteral("T5"))->predecessorLinks().isEmpty());
    EXPECT_EQ(fixture->outline().numberOfVisibleTasks(), 2);
    EXPECT_EQ(fixture.undoManager->undoCount(), steps);
    expectOutlineFollowsTree(*fixture.project);
}

TEST(RecurringTasksTest, RemoveLinkDetachesWithoutRecalculating)
{
    SeriesFixture fixture;
    VLTask *t1 = fixture.named(QStringLiteral("T1"));
    VLTask *t5 = fixture.named(QStringLiteral("T5"));
    auto link = fixture->createLinkWithPredecessor(t1, t5);
    fixture->recalcProjectWithRootTask(nullptr, true);
    const VLDateTime start = t5->start();
    ASSERT_GT(start, t1->start());

    fixture->_removeLink(link.get());
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 0);
    EXPECT_TRUE(t1->successorLinks().isEmpty());
    EXPECT_TRUE(t5->predecessorLinks().isEmpty());
    EXPECT_EQ(t5->start(), start);
}
