// Sort orders: their descriptors, the stable strict-weak-order sort they
// define, and the project's permanent sorts of resources and tasks with undo.
#include "CoreTestSupport.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLSortDescriptor.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

QStringList taskNames(const QList<VLTaskPtr> &tasks)
{
    QStringList names;
    for (const auto &task : tasks)
        names.append(task->name());
    return names;
}

QStringList resourceLines(const VLProject &project)
{
    QStringList lines;
    for (const auto &resource : project.resources())
        lines.append(QStringLiteral("%1#%2").arg(resource->name()).arg(resource->resourceId()));
    return lines;
}

// An entry whose own comparison behaves as the entries' filter comparison
// does for a column that does not apply: it answers "greater" both ways.
struct FakeEntry {
    QVariant value;
    int serial;
    QVariant valueForColumn(const QString &) const { return value; }
    int compareValue(const QVariant &other, const QString &) const
    {
        if (value.toInt() < 0 || other.toInt() < 0)
            return 1;
        return value.toInt() < other.toInt() ? -1 : value.toInt() > other.toInt() ? 1 : 0;
    }
};

} // namespace

TEST(SortDescriptor, ParsesDescriptors)
{
    struct Row {
        const char *text;
        const char *column;
        bool descending;
    };
    const Row rows[] = {
        { "VLResourceName|desc", "VLResourceName", true },
        { "VLResourceName|asc", "VLResourceName", false },
        { "VLTaskStart", "VLTaskStart", false },
        { "A|x|desc", "A", true },
        { "A|DESC", "A", false },
        { "A|", "A", false },
    };
    for (const Row &row : rows) {
        const VLSortDescriptor descriptor = VLSortDescriptor::fromString(QString::fromLatin1(row.text));
        EXPECT_EQ(descriptor.column, QString::fromLatin1(row.column)) << row.text;
        EXPECT_EQ(descriptor.descending, row.descending) << row.text;
    }
    const auto order = VLSortDescriptor::sortOrder({ "a|asc", "b|desc", "c", "d|desc" }, QStringLiteral("id"));
    ASSERT_EQ(order.size(), 3) << "only the first three count";
    EXPECT_EQ(order.at(1).toString(), QStringLiteral("b|desc"));
    const auto byDefault = VLSortDescriptor::sortOrder({}, QStringLiteral("VLTaskId"));
    ASSERT_EQ(byDefault.size(), 1);
    EXPECT_EQ(byDefault.first().toString(), QStringLiteral("VLTaskId|asc"));
}

// Entries with blanks, equal values and values the entries' own comparison
// cannot order: the result is ordered (no later entry sorts before an
// earlier one), blanks come last, and equal entries keep their order.
TEST(SortDescriptor, StableStrictWeakOrderWhateverTheEntriesAnswer)
{
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        QList<std::shared_ptr<FakeEntry>> entries;
        for (int i = 0; i < 200; ++i) {
            const int pick = int(random() % 12);
            QVariant value = pick == 0 ? QVariant() : pick == 1 ? QVariant(QString("")) : QVariant(pick % 5 - 1);
            entries.append(std::make_shared<FakeEntry>(FakeEntry { value, i }));
        }
        const bool descending = round % 2;
        QList<VLSortDescriptor> order { { QStringLiteral("c"), descending } };
        VLSortEntries(entries, order);
        // -1 is a value the entries cannot order: it sorts with the blanks.
        const auto unordered = [](const FakeEntry &entry) {
            return VLSortValueIsBlank(entry.value) || entry.value.toInt() < 0;
        };
        const auto rank = [&](const FakeEntry &entry) {
            const int value = unordered(entry) ? 100 : entry.value.toInt();
            return descending ? -value : value;
        };
        for (qsizetype i = 1; i < entries.size(); ++i) {
            const FakeEntry &before = *entries.at(i - 1);
            const FakeEntry &after = *entries.at(i);
            EXPECT_LE(rank(before), rank(after)) << round << " at " << i;
            if (rank(before) == rank(after)) {
                EXPECT_LT(before.serial, after.serial) << "stable, round " << round << " at " << i;
            }
        }
    }
}

struct ResourceSorting : ::testing::Test {
    TestProject fixture;
    ScriptedUser user;

    void add(const QStringList &names)
    {
        for (const QString &name : names)
            fixture->createResourceOfType(VLResourceKind::Work)->setName(name);
        fixture.endUndoStep();
    }
};

TEST_F(ResourceSorting, SortsForGoodWithUndo)
{
    add({ "Cleo", "Anna", "Bert", "Anna" });
    fixture->resources().at(3)->setName(QStringLiteral("anna"));
    const QStringList before = resourceLines(*fixture.project);
    const auto formerList = fixture->resources();
    VLPresentation::of(*fixture).setOrderByColumnNames({ QStringLiteral("VLResourceName|desc") });
    int posts = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(
        VLNumberOfResourcesDidChangeNotification, nullptr, [&](const VLNotification &) { ++posts; });
    fixture->sortResources({ QStringLiteral("VLResourceName|asc"), QStringLiteral("VLResourceId|desc") });
    VLNotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(VLPresentation::of(*fixture).orderByColumnNames().isEmpty()) << "the view's own order is emptied";
    const QStringList after = resourceLines(*fixture.project);
    EXPECT_EQ(after, QStringList({ "anna#0", "Anna#1", "Bert#2", "Cleo#3" })) << "equal names by descending former ID";
    EXPECT_EQ(formerList.first()->name(), QStringLiteral("Cleo")) << "the former list object is the undo record";
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionSortResources")));
    for (int pass = 0; pass < 2; ++pass) {
        fixture.undoManager->undo();
        EXPECT_EQ(resourceLines(*fixture.project), before);
        fixture.undoManager->redo();
        EXPECT_EQ(resourceLines(*fixture.project), after);
    }
}

TEST_F(ResourceSorting, EmptyOrderSortsByIdAndStillRegisters)
{
    add({ "Cleo", "Anna", "Bert" });
    const QStringList before = resourceLines(*fixture.project);
    VLPresentation::of(*fixture).setOrderByColumnNames({ QStringLiteral("VLResourceName|asc") });
    fixture->sortResources({});
    EXPECT_EQ(resourceLines(*fixture.project), before);
    EXPECT_TRUE(VLPresentation::of(*fixture).orderByColumnNames().isEmpty());
    fixture.endUndoStep();
    EXPECT_TRUE(fixture.undoManager->canUndo());
}

TEST_F(ResourceSorting, VisibleRowsOnlyAndBlankNamesLast)
{
    add({ "Cleo", "", "Anna", "Bert" });
    fixture->resources().at(1)->setName(QString(""));
    const QStringList before = resourceLines(*fixture.project);
    VLPresentation::of(*fixture).setOrderByColumnNames({ QStringLiteral("VLResourceName|asc") });
    fixture->resourceOrderDidChange();
    QStringList rows;
    for (const auto &resource : fixture->visibleResources())
        rows.append(resource->name());
    EXPECT_EQ(rows, QStringList({ "Anna", "Bert", "Cleo", "" }));
    EXPECT_EQ(resourceLines(*fixture.project), before) << "neither the list nor the IDs change";
}

// P: S1 (c, a, b), x, S2 (z, y), w.
struct TaskSorting : ::testing::Test {
    TestProject fixture;
    ScriptedUser user;

    void SetUp() override
    {
        VLTask *s1 = fixture.addTask(QStringLiteral("S1"));
        for (const char *name : { "c", "a", "b" })
            fixture.addTask(QString::fromLatin1(name), s1);
        fixture.addTask(QStringLiteral("x"));
        VLTask *s2 = fixture.addTask(QStringLiteral("S2"));
        fixture.addTask(QStringLiteral("z"), s2, 960);
        fixture.addTask(QStringLiteral("y"), s2, 480);
        fixture.addTask(QStringLiteral("w"));
        fixture->applyTaskFilter();
        settleResumeDates(*fixture.project);
        fixture.endUndoStep();
    }
};

TEST_F(TaskSorting, SortsSiblingsOnlyWithUndo)
{
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    fixture->sortTasks({ QStringLiteral("VLTaskNameForDisclosure|asc") });
    EXPECT_EQ(taskNames(fixture->tasks()).mid(1), QStringList({ "S1", "a", "b", "c", "S2", "y", "z", "w", "x" }));
    EXPECT_EQ(fixture->tasks().first().get(), fixture->projectTask());
    for (qsizetype i = 0; i < fixture->tasks().size(); ++i)
        EXPECT_EQ(fixture->tasks().at(i)->taskId(), i) << "IDs follow the new positions";
    EXPECT_EQ(taskNames(fixture->visibleTasks()), taskNames(fixture->tasks()).mid(1));
    const ProjectSnapshot after = projectSnapshot(*fixture.project);
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionSortTasks")));
    for (int pass = 0; pass < 2; ++pass) {
        fixture.undoManager->undo();
        EXPECT_EQ(projectSnapshot(*fixture.project), before);
        fixture.undoManager->redo();
        EXPECT_EQ(projectSnapshot(*fixture.project), after);
    }
}

TEST_F(TaskSorting, DescendingKeyReversesOnlyItself)
{
    // Duration descending, then name: x and w (one day) in name order.
    fixture->sortTasks({ QStringLiteral("VLTaskDuration|desc"), QStringLiteral("VLTaskName|asc") });
    const QStringList names = taskNames(fixture->tasks()).mid(1);
    EXPECT_EQ(names.mid(names.indexOf(QStringLiteral("S2")) + 1, 2), QStringList({ "z", "y" }));
    EXPECT_LT(names.indexOf(QStringLiteral("w")), names.indexOf(QStringLiteral("x")));
}

TEST_F(TaskSorting, ViewOrderOrdersTheRowsNotTheList)
{
    const QStringList list = taskNames(fixture->tasks());
    VLPresentation::of(*fixture).setOrderByColumnNames({ QStringLiteral("VLTaskName|desc") });
    fixture->taskOrderDidChange();
    EXPECT_EQ(taskNames(fixture->visibleTasks()), QStringList({ "x", "w", "S2", "z", "y", "S1", "c", "b", "a" }));
    EXPECT_EQ(taskNames(fixture->tasks()), list);
}

TEST_F(TaskSorting, ProjectSummaryAndBlankRowsLast)
{
    QList<VLTaskPtr> tasks = fixture->tasks();
    fixture->tasks().at(5)->setIsNull(true);
    VLProject::sortTaskList(tasks, { QStringLiteral("VLTaskName|asc") });
    EXPECT_EQ(tasks.last().get(), fixture->projectTask());
    EXPECT_EQ(tasks.at(tasks.size() - 2).get(), fixture->tasks().at(5).get());
    VLProject::sortTaskList(tasks, { QStringLiteral("VLTaskName|desc") });
    EXPECT_EQ(tasks.last().get(), fixture->projectTask()) << "whatever the direction";
    VLProject::sortTaskList(tasks, {});
    EXPECT_EQ(tasks.at(4).get(), fixture->tasks().at(5).get()) << "a blank row keeps its place by ID";
}
