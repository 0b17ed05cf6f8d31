// Hover texts, walk flags, dropped resources and the comparators tasks are
// sorted with.
#include "AssignmentTestSupport.h"
#include "CoreTestSupport.h"

#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLTaskSection.h"

#include <gtest/gtest.h>

namespace
{

// Every task of the project (the project summary task and a blank row among
// them) against every other: each comparator must be a strict weak order, or
// a sort may read out of range.
void expectStrictWeakOrder(
    const QList<VLTask *> &tasks, const std::function<int(const VLTask &, const VLTask &)> &compare, const char *name)
{
    for (const VLTask *a : tasks) {
        EXPECT_EQ(compare(*a, *a), 0) << name << " reflexive " << a->taskId();
        for (const VLTask *b : tasks) {
            const int ab = compare(*a, *b);
            EXPECT_EQ(ab, -compare(*b, *a)) << name << " " << a->taskId() << " vs " << b->taskId();
            for (const VLTask *c : tasks) {
                const int bc = compare(*b, *c);
                const int ac = compare(*a, *c);
                if (ab < 0 && bc < 0) {
                    EXPECT_LT(ac, 0) << name << " transitive " << a->taskId() << b->taskId() << c->taskId();
                }
                if (ab == 0 && bc == 0) {
                    EXPECT_EQ(ac, 0) << name << " ties " << a->taskId() << b->taskId() << c->taskId();
                }
            }
        }
    }
}

QStringList names(const VLTaskList &tasks)
{
    QStringList result;
    for (const auto &task : tasks)
        result.append(task->name());
    return result;
}

// Tasks A, B, C, D (IDs 1 to 4): equal starts for A and B, a longer B.
struct ComparatorFixture {
    TestProject fixture { 0 };
    ComparatorFixture()
    {
        fixture.addTask(QStringLiteral("B"), nullptr, 480);
        fixture.addTask(QStringLiteral("A"), nullptr, 960);
        fixture.addTask(QStringLiteral("B"), nullptr, 480);
        fixture.addTask(QString(), nullptr, 480);
        fixture.task(3)->setStart(fixture.task(3)->start() + 1440);
        fixture.task(4)->setIsNull(true);
    }
    VLTask *task(qint64 id) const { return fixture.task(id); }
    QList<VLTask *> allWithProjectTask() const
    {
        return { fixture->projectTask(), task(1), task(2), task(3), task(4) };
    }
};

} // namespace

TEST(TaskComparators, StartDateOrders)
{
    ComparatorFixture f;
    EXPECT_EQ(f.task(1)->compareStartDate(*f.task(2)), -1);
    EXPECT_EQ(f.task(2)->compareStartDate(*f.task(1)), 1);
    EXPECT_EQ(f.task(3)->compareStartDate(*f.task(1)), 1);
    // Equal starts: the longer first, then by ID.
    EXPECT_EQ(f.task(2)->compareStartDateAndDuration(*f.task(1)), -1);
    EXPECT_EQ(f.task(1)->compareStartDateAndDuration(*f.task(2)), 1);
    EXPECT_EQ(f.task(1)->compareStartDateAndDuration(*f.task(4)), -1);
}

TEST(TaskComparators, EveryComparatorIsAStrictWeakOrder)
{
    ComparatorFixture f;
    const QList<VLTask *> tasks = f.allWithProjectTask();
    const struct {
        const char *name;
        VLTask::Comparator comparator;
    } plain[] = {
        { "start", &VLTask::compareStartDate },
        { "start and duration", &VLTask::compareStartDateAndDuration },
        { "task id", &VLTask::compareTaskId },
        { "native id", &VLTask::compareNativTaskId },
        { "uid", &VLTask::compareTaskUID },
        { "outline level and id", &VLTask::compareOutlineLevelAndId },
        { "network diagram", &VLTask::compareForNetworkDiagram },
    };
    for (const auto &row : plain)
        expectStrictWeakOrder(
            tasks, [&row](const VLTask &a, const VLTask &b) { return (a.*row.comparator)(b); }, row.name);

    const struct {
        const char *name;
        QStringList keys;
    } columnKeys[] = {
        { "name", { QStringLiteral("VLTaskName|asc") } },
        { "name desc then start", { QStringLiteral("VLTaskNameForDisclosure|desc"), QStringLiteral("VLTaskStart") } },
        { "notes sort missing values last", { QStringLiteral("VLTaskNotes|asc") } },
        { "predecessors do not order", { QStringLiteral("VLTaskPredecessors|desc") } },
        { "id", { QStringLiteral("VLTaskId|desc") } },
        { "no keys", {} },
    };
    for (const auto &row : columnKeys)
        expectStrictWeakOrder(
            tasks, [&row](const VLTask &a, const VLTask &b) { return a.compareColumnNames(row.keys, b); }, row.name);
}

TEST(TaskComparators, ColumnKeysDecideInTurn)
{
    ComparatorFixture f;
    VLTaskList tasks { f.fixture->tasks() };
    std::reverse(tasks.begin(), tasks.end());
    VLTask::sortTasks(tasks, QStringList { QStringLiteral("VLTaskName|asc"), QStringLiteral("VLTaskStart|desc") });
    // Names first; within the two Bs the later start first; the blank row
    // and the project summary task after every task.
    ASSERT_EQ(tasks.size(), 5);
    EXPECT_EQ(tasks.at(0).get(), f.task(2));
    EXPECT_EQ(tasks.at(1).get(), f.task(3));
    EXPECT_EQ(tasks.at(2).get(), f.task(1));
    EXPECT_EQ(tasks.at(3).get(), f.task(4));
    EXPECT_EQ(tasks.at(4).get(), f.fixture->projectTask());

    // Descending keeps the blank row and the project summary task last.
    VLTask::sortTasks(tasks, QStringList { QStringLiteral("VLTaskName|desc") });
    EXPECT_EQ(tasks.at(3).get(), f.task(4));
    EXPECT_EQ(tasks.at(4).get(), f.fixture->projectTask());
    EXPECT_EQ(f.fixture->projectTask()->compareColumnNames({ QStringLiteral("VLTaskName") }, *f.task(2)), 1);
    EXPECT_EQ(f.task(2)->compareColumnNames({ QStringLiteral("VLTaskName") }, *f.fixture->projectTask()), -1);
}

TEST(TaskComparators, SortingIsStable)
{
    ComparatorFixture f;
    // Both Bs tie on the name alone: they keep the order they came in.
    for (const auto &first : { f.task(1), f.task(3) }) {
        VLTaskList tasks { first == f.task(1) ? f.fixture->tasks().at(1) : f.fixture->tasks().at(3),
            first == f.task(1) ? f.fixture->tasks().at(3) : f.fixture->tasks().at(1), f.fixture->tasks().at(2) };
        VLTask::sortTasks(tasks, QStringList { QStringLiteral("VLTaskName") });
        EXPECT_EQ(names(tasks), (QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B") }));
        EXPECT_EQ(tasks.at(1).get(), first);
    }
    QList<VLTask *> byStart { f.task(3), f.task(2), f.task(1) };
    VLTask::sortTasks(byStart, &VLTask::compareStartDate);
    EXPECT_EQ(byStart, (QList<VLTask *> { f.task(1), f.task(2), f.task(3) }));
}

TEST(TaskComparators, HoverTexts)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    const QString start = fixture->formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(task->start()));
    const QString finish = fixture->formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(task->finish()));
    const QString duration
        = VLTask::durationStringValue(task->duration(), task->durationFormat(), fixture.project.get());
    EXPECT_EQ(task->stringForToolTip(),
        QStringLiteral("Task: (1) Task 1\nStart: %1     Duration: %2\nFinish: %3").arg(start, duration, finish));
    EXPECT_EQ(task->stringForToolTipWithSection(0),
        QStringLiteral("Task: (1) Task 1\nStart: %1   Duration: %2\nFinish: %3").arg(start, duration, finish));
    EXPECT_EQ(task->stringForToolTipWithSection(7), QString(""));
    // Without a split there is no split to describe.
    EXPECT_EQ(task->stringForToolTipWithSection(2), QString(""));

    const QString byTag = task->stringForToolTipWithTag(12345);
    if (task->taskSections().isEmpty()) {
        EXPECT_EQ(byTag,
            QStringLiteral("Task: (1) Task 1\nStart: %1\nFinish: %2\nDuration: %3").arg(start, finish, duration));
    } else {
        EXPECT_EQ(byTag, QString(""));
    }
}

TEST(TaskComparators, SplitHoverTexts)
{
    TestProject fixture(0);
    VLTask *task = fixture.addTask(QStringLiteral("Task 1"), nullptr, 3 * 480);
    // One working day of split after the first day.
    VLCalendar *calendar = task->calcCalendar();
    task->addSplitFromDate(calendar->startForDate(task->start(), 480, false, false),
        calendar->startForDate(task->start(), 960, false, false));

    // The bar view tags the sections it shows.
    const VLTaskSection *split = nullptr;
    qint64 tag = 0;
    for (const auto &section : task->taskSections()) {
        section->setTooltipTag(++tag);
        if (section->isSplit())
            split = section.get();
    }
    ASSERT_NE(split, nullptr);
    const auto date = [&fixture](VLDateTime value) {
        return fixture->formatters().sharedLongDateFormatter()->format(dateFromVLDateTime(value));
    };
    EXPECT_EQ(task->stringForToolTipWithSection(2),
        QStringLiteral("Split: (1) Task 1\nStart: %1\nFinish: %2").arg(date(split->start()), date(split->finish())));
    EXPECT_TRUE(task->stringForToolTipWithSection(1).endsWith(QStringLiteral("Finish: ") + date(split->start())));
    EXPECT_TRUE(task->stringForToolTipWithSection(3).startsWith(
        QStringLiteral("Task: (1) Task 1\nStart: ") + date(split->finish())));
    EXPECT_TRUE(task->stringForToolTipWithSection(3).endsWith(QStringLiteral("Finish: ") + date(task->finish())));
    EXPECT_TRUE(task->stringForToolTipWithTag(split->tooltipTag()).startsWith(QStringLiteral("Split: (1) Task 1\n")));
}

TEST(TaskComparators, ResetVisitedClearsTheWalkMarks)
{
    TestProject fixture(2);
    VLTask *task = fixture.task(1);
    task->setVisited();
    ASSERT_TRUE(task->visited());
    task->resetVisited();
    EXPECT_FALSE(task->visited());
    EXPECT_FALSE(task->earliestDatesValid());
    EXPECT_FALSE(task->latestDatesValid());
    EXPECT_TRUE(task->rectsNeedRecalc());
    task->setNeedsTaskValuesCalculation(true);
    EXPECT_TRUE(task->needsTaskValuesCalculation());
}

TEST(TaskComparators, DroppedResources)
{
    AssignmentFixture f;
    VLResource *worker = f.addResource(Work, QStringLiteral("Worker"));
    VLResource *other = f.addResource(Work, QStringLiteral("Other"));
    VLResource *budget = f.addResource(Cost, QStringLiteral("Budget"));
    budget->setBudget(true);
    f.assign(worker, 1.0);
    const QList<std::shared_ptr<VLResource>> dragged { f.project->resources().begin(), f.project->resources().end() };

    QList<std::shared_ptr<VLResource>> toAdd { dragged.first() };
    EXPECT_TRUE(f.task->acceptResourceDrop(dragged, &toAdd));
    ASSERT_EQ(toAdd.size(), 1);
    EXPECT_EQ(toAdd.first().get(), other);
    EXPECT_TRUE(f.project->projectTask()->acceptResourceDrop(dragged, &toAdd));
    ASSERT_EQ(toAdd.size(), 1);
    EXPECT_EQ(toAdd.first().get(), budget);

    f.task->setIsNull(true);
    EXPECT_FALSE(f.task->acceptResourceDrop(dragged, nullptr));
    f.task->setIsNull(false);

    // Only the assigned one: nothing to take.
    QList<std::shared_ptr<VLResource>> onlyAssigned;
    for (const auto &resource : dragged) {
        if (resource.get() == worker)
            onlyAssigned.append(resource);
    }
    EXPECT_FALSE(f.task->acceptResourceDrop(onlyAssigned, nullptr));

    QList<std::shared_ptr<VLResource>> shown;
    int calls = 0;
    f.task->assignNewResources(
        { toAdd.begin(), toAdd.end() }, [&](VLTask *task, const QList<std::shared_ptr<VLResource>> &resources) {
            ++calls;
            EXPECT_EQ(task, f.task);
            shown = resources;
        });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().get(), budget);
}
