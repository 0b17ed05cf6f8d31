// The orders a loaded plan is kept in: tasks by ID whatever order the file
// lists them in, children and links by their tasks' IDs, rows by ID with the
// project summary row last, children numbered by their place. Lists and
// numbers already right are left as they are, so these cases check that what
// is out of order, or numbered wrong, is still mended.
#include "CoreTestSupport.h"
#include "VLAssignment.h"
#include "VLLink.h"
#include "VLResource.h"
#include "VLXMLParser.h"

#include <gtest/gtest.h>

namespace
{

QStringList namesOf(const QList<VLTaskPtr> &tasks)
{
    QStringList names;
    for (const auto &task : tasks)
        names.append(task->name());
    return names;
}

QByteArray taskElement(int uid, const char *name, const char *outlineNumber, const QString &extra = QString())
{
    const int level = int(QByteArray(outlineNumber).count('.')) + 1;
    return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>%2</Name><OutlineNumber>%3</OutlineNumber>"
                          "<OutlineLevel>%4</OutlineLevel>%5</Task>")
        .arg(uid)
        .arg(QString::fromLatin1(name), QString::fromLatin1(outlineNumber))
        .arg(level)
        .arg(extra)
        .toUtf8();
}

QString dayOfWork()
{
    return QStringLiteral("<Start>2026-03-02T08:00:00</Start><Duration>PT8H0M0S</Duration>");
}

QString finishToStartFrom(int predecessorUid)
{
    return QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>1</Type></PredecessorLink>")
        .arg(predecessorUid);
}

TEST(ProjectXMLLoadOrder, TasksListedOutOfIdOrderLoadInIdOrder)
{
    // The summary S (ID 1) with its task A (ID 2) comes after A in the file,
    // and A names its predecessors D (ID 4) before C (ID 3).
    const QByteArray tasks = taskElement(4, "D", "3", dayOfWork())
        + taskElement(2, "A", "1.1", dayOfWork() + finishToStartFrom(4) + finishToStartFrom(3))
        + taskElement(1, "S", "1", QStringLiteral("<Summary>1</Summary>")) + taskElement(3, "C", "2", dayOfWork());
    const QByteArray document = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                                "<StartDate>2026-03-02T08:00:00</StartDate><Tasks>"
        + tasks + "</Tasks></Project>";

    TestProject fixture;
    VLXMLParser parser(fixture.project.get());
    VLError error;
    ASSERT_TRUE(parser.parseData(document, true, &error)) << qPrintable(error.failureReason());

    QList<VLTaskPtr> loaded = fixture->tasks();
    ASSERT_EQ(loaded.size(), 5);
    loaded.removeFirst();
    EXPECT_EQ(namesOf(loaded), QStringList({ "S", "A", "C", "D" }));
    VLTask *summary = loaded.at(0).get();
    VLTask *a = loaded.at(1).get();
    EXPECT_EQ(namesOf(summary->childTasks()), QStringList({ "A" }));
    EXPECT_EQ(a->outlineNumber(), QStringLiteral("1.1"));

    QStringList predecessors;
    for (const auto &link : a->predecessorLinks())
        predecessors.append(link->predecessor() ? link->predecessor()->name() : QString());
    EXPECT_EQ(predecessors, QStringList({ "C", "D" })) << "links follow their predecessors' IDs";
    EXPECT_GE(a->start(), std::max(loaded.at(2)->finish(), loaded.at(3)->finish()))
        << "A is scheduled after both predecessors listed after it";

    QStringList rows = namesOf(fixture->visibleTasks());
    rows.removeAll(fixture->projectTask()->name());
    EXPECT_EQ(rows, QStringList({ "S", "A", "C", "D" }));
}

TEST(ProjectXMLLoadOrder, IdOrderPutsTheProjectSummaryLastAndMendsAnyOrder)
{
    TestProject fixture(3);
    const QList<VLTaskPtr> all = fixture->tasks();
    VLTask *projectSummary = fixture->projectTask();
    ASSERT_EQ(all.first().get(), projectSummary);
    const QList<VLTaskPtr> expected = { all.at(1), all.at(2), all.at(3), all.at(0) };

    struct Case {
        const char *name;
        QList<VLTaskPtr> tasks;
        QStringList order;
    };
    const Case cases[] = {
        { "in ID order, summary first", all, {} },
        { "reversed", { all.at(3), all.at(0), all.at(2), all.at(1) }, { QStringLiteral("VLTaskId|asc") } },
        { "one pair swapped", { all.at(1), all.at(3), all.at(2), all.at(0) }, {} },
    };
    for (const Case &c : cases) {
        QList<VLTaskPtr> tasks = c.tasks;
        VLProject::sortTaskList(tasks, c.order);
        EXPECT_EQ(tasks, expected) << c.name;
    }
}

// Numbers that are kept when they already read right must still be mended
// when they only nearly do.
TEST(ProjectXMLLoadOrder, ChildNumbersAreMendedUnlessAlreadyRight)
{
    TestProject fixture;
    VLTask *summary = fixture.addTask(QStringLiteral("S"));
    for (int i = 1; i <= 12; ++i)
        fixture.addTask(QStringLiteral("T%1").arg(i), summary);
    fixture->recalcProjectWithRootTask(nullptr, true);
    const VLTaskPtr second = summary->childTasks().at(1);
    const VLTaskPtr twelfth = summary->childTasks().at(11);
    ASSERT_EQ(summary->outlineNumber(), QStringLiteral("1"));

    struct Case {
        const char *name;
        VLTaskPtr child;
        const char *stale;
        const char *expected;
    };
    const Case cases[] = {
        { "right already", second, "1.2", "1.2" },
        { "extra digit before", second, "1.12", "1.2" },
        { "other parent", second, "11.2", "1.2" },
        { "no parent part", second, "2", "1.2" },
        { "other separator", second, "1-2", "1.2" },
        { "empty", second, "", "1.2" },
        { "two digits, last one right", twelfth, "1.22", "1.12" },
        { "two digits right", twelfth, "1.12", "1.12" },
    };
    for (const Case &c : cases) {
        c.child->setOutlineNumber(QString::fromLatin1(c.stale));
        summary->rebuildOutlineNumbersOfChildTasks();
        EXPECT_EQ(c.child->outlineNumber(), QString::fromLatin1(c.expected)) << c.name;
    }
    for (const char *stale : { "12", "1.1", "" }) {
        twelfth->setOutlineNumber(QString::fromLatin1(stale));
        summary->sortChildTasks();
        EXPECT_EQ(twelfth->outlineNumber(), QStringLiteral("1.12")) << "sorting numbers too: " << stale;
    }
    // A top-level task's number is its position alone.
    summary->setOutlineNumber(QStringLiteral("0.1"));
    fixture->projectTask()->rebuildOutlineNumbersOfChildTasks();
    EXPECT_EQ(summary->outlineNumber(), QStringLiteral("1"));
}

// A resource's assignments follow their starts, and those starting together
// the file's order; an assignment repeated for the same task and resource,
// or naming no resource of the file, is not listed.
TEST(ProjectXMLLoadOrder, ResourceAssignmentsLoadInOrderOfStart)
{
    // A follows B, so its work starts a day later; B and C start together.
    const QByteArray tasks = taskElement(1, "A", "1", dayOfWork() + finishToStartFrom(2))
        + taskElement(2, "B", "2", dayOfWork()) + taskElement(3, "C", "3", dayOfWork());
    QByteArray resources;
    for (int uid : { 1, 2 }) {
        resources += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>R%1</Name><Type>1</Type></Resource>")
                         .arg(uid)
                         .toUtf8();
    }
    QByteArray assignments;
    int assignmentUid = 0;
    const std::pair<int, int> listed[] = { { 1, 1 }, { 3, 1 }, { 2, 2 }, { 2, 1 }, { 3, 1 }, { 1, 9 }, { 3, 2 } };
    for (const auto &[task, resource] : listed) {
        assignments += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%2</TaskUID><ResourceUID>%3</ResourceUID>"
                                      "<Units>1</Units></Assignment>")
                           .arg(++assignmentUid)
                           .arg(task)
                           .arg(resource)
                           .toUtf8();
    }
    const QByteArray document = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                                "<StartDate>2026-03-02T08:00:00</StartDate><Tasks>"
        + tasks + "</Tasks><Resources>" + resources + "</Resources><Assignments>" + assignments
        + "</Assignments></Project>";

    TestProject fixture;
    VLXMLParser parser(fixture.project.get());
    VLError error;
    ASSERT_TRUE(parser.parseData(document, true, &error)) << qPrintable(error.failureReason());

    const auto tasksOf = [](const VLResource *resource) {
        QStringList names;
        for (const auto &assignment : resource->assignments())
            names.append(assignment->task() ? assignment->task()->name() : QString());
        return names;
    };
    ASSERT_EQ(fixture->resources().size(), 2);
    EXPECT_EQ(tasksOf(fixture->resources().at(0).get()), QStringList({ "C", "B", "A" }));
    EXPECT_EQ(tasksOf(fixture->resources().at(1).get()), QStringList({ "B", "C" }));
    EXPECT_EQ(fixture->assignments().size(), 5);
    for (const auto &resource : fixture->resources()) {
        for (const auto &assignment : resource->assignments())
            EXPECT_EQ(assignment->resource(), resource.get());
    }
}

} // namespace
