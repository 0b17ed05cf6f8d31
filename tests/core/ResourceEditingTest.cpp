#include "AssignmentTestSupport.h"
#include "CoreTestSupport.h"
#include "VLResource.h"
#include "VLResourceUndoDictionary.h"

#include <gtest/gtest.h>

namespace
{

// Every resource in list order (archive, UID, ID, assignment count) and the
// visible rows: what undo of a resource command must bring back.
QString resourceState(const VLProject &project)
{
    QStringList lines;
    for (const auto &resource : project.resources()) {
        const QByteArray archive = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(resource));
        lines.append(QStringLiteral("%1 uid %2 id %3 assignments %4 archive %5")
                         .arg(resource->name())
                         .arg(resource->uid())
                         .arg(resource->resourceId())
                         .arg(resource->assignments().size())
                         .arg(QString::fromLatin1(archive.toBase64())));
    }
    QStringList rows;
    for (const auto &resource : project.visibleResources())
        rows.append(resource->name());
    lines.append(rows.join(u','));
    lines.append(QStringLiteral("assignments %1").arg(project.assignments().size()));
    return lines.join(u'\n');
}

QStringList names(const VLProject &project)
{
    QStringList list;
    for (const auto &resource : project.resources())
        list.append(resource->name());
    return list;
}

struct ResourceCommands : ::testing::Test {
    TestProject fixture;
    ScriptedUser user;

    void addResources(int count)
    {
        for (int i = 0; i < count; ++i)
            fixture->createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("R%1").arg(i));
        fixture.endUndoStep();
    }

    // Undo restores the state before, redo the state after, twice over.
    void expectUndoRedo(const QString &before)
    {
        const QString after = resourceState(*fixture.project);
        for (int pass = 0; pass < 2; ++pass) {
            fixture.undoManager->undo();
            EXPECT_EQ(resourceState(*fixture.project), before);
            fixture.undoManager->redo();
            EXPECT_EQ(resourceState(*fixture.project), after);
        }
    }
};

TEST_F(ResourceCommands, LookupsAndNames)
{
    addResources(3);
    EXPECT_EQ(fixture->resourceList().resourceAtIndex(-1), nullptr);
    EXPECT_EQ(fixture->resourceList().resourceAtIndex(3), nullptr);
    EXPECT_EQ(fixture->resourceList().resourceAtRow(3), nullptr);
    EXPECT_EQ(
        fixture->resourceList().resourceWithName(QStringLiteral("r1")), fixture->resourceList().resourceAtIndex(1));
    EXPECT_EQ(fixture->resourceList().resourceWithUID(fixture->resourceList().resourceAtIndex(2)->uid()),
        fixture->resourceList().resourceAtIndex(2));
    EXPECT_EQ(fixture->resourceList().indexOfResource(nullptr), VLProject::NSNotFound);

    fixture->resourceList().resourceAtIndex(0)->setName(QStringLiteral("Worker"));
    fixture->resourceList().resourceAtIndex(1)->setName(QStringLiteral("Worker 3"));
    fixture->resourceList().resourceAtIndex(2)->setName(QStringLiteral("Crane 2"));
    fixture->createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("Team (A)"));
    fixture->createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("Team [A]"));
    struct Case {
        const char *in;
        const char *out;
    } cases[]
        = { { "Worker 3", "Worker 4" }, { "Worker", "Worker 1" }, { "Crane 2", "Crane" }, { "Team (A)", "Team [A] 1" },
              { " Anna ", "Anna" }, { "Crane 5", "Crane 5" }, { "Phase 0", "Phase 0" }, { "", "Resource" } };
    for (const Case &c : cases)
        EXPECT_EQ(fixture->resourceList().validResourceNameWithName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
    EXPECT_FALSE(fixture->resourceList().isValidResourceName(QStringLiteral("worker")));
    EXPECT_FALSE(fixture->resourceList().isValidResourceName(QStringLiteral(" Anna")));
    EXPECT_TRUE(fixture->resourceList().isValidResourceName(QStringLiteral("Team (B)")));
}

TEST_F(ResourceCommands, CreateAtARowAndUndo)
{
    addResources(5);
    const QString before = resourceState(*fixture.project);
    ASSERT_TRUE(fixture->createResources(3, VLResourceKind::Work, 2));
    fixture.endUndoStep();
    EXPECT_EQ(
        names(*fixture.project), QStringList({ "R0", "R1", "Resource", "Resource 1", "Resource 2", "R2", "R3", "R4" }));
    for (qint64 i = 0; i < fixture->resourceList().numberOfResources(); ++i)
        EXPECT_EQ(fixture->resourceList().resourceAtIndex(i)->resourceId(), i);
    expectUndoRedo(before);
    EXPECT_FALSE(fixture->createResources(0, VLResourceKind::Work, 0));
}

TEST_F(ResourceCommands, MoveAndUndo)
{
    addResources(5);
    EXPECT_FALSE(fixture->moveResources({ fixture->resources().at(1) }, 1)) << "onto itself";
    EXPECT_FALSE(fixture->moveResources({ fixture->resources().at(1) }, 2)) << "just below itself";
    const QString before = resourceState(*fixture.project);
    ASSERT_TRUE(fixture->moveResources({ fixture->resources().at(1), fixture->resources().at(3) }, 0));
    fixture.endUndoStep();
    EXPECT_EQ(names(*fixture.project), QStringList({ "R1", "R3", "R0", "R2", "R4" }));
    expectUndoRedo(before);
}

TEST_F(ResourceCommands, CopyAndUndo)
{
    addResources(2);
    const QString before = resourceState(*fixture.project);
    ASSERT_TRUE(fixture->copyResources({ fixture->resources().at(0) }, 1));
    fixture.endUndoStep();
    EXPECT_EQ(names(*fixture.project), QStringList({ "R0", "R0 1", "R1" }));
    EXPECT_NE(fixture->resourceList().resourceAtIndex(1)->uid(), fixture->resourceList().resourceAtIndex(0)->uid());
    EXPECT_NE(
        fixture->resourceList().resourceAtIndex(1)->calendar(), fixture->resourceList().resourceAtIndex(0)->calendar());
    expectUndoRedo(before);
}

TEST_F(ResourceCommands, RemoveWithoutAssignmentsAsksNothing)
{
    addResources(5);
    const QString before = resourceState(*fixture.project);
    fixture->removeResourcesAtRows({ 1, 2 });
    fixture.endUndoStep();
    EXPECT_EQ(user.user.questions().size(), 0);
    EXPECT_EQ(names(*fixture.project), QStringList({ "R0", "R3", "R4" }));
    expectUndoRedo(before);
}

TEST(ResourceRemovalTest, InUseResourcesAreConfirmed)
{
    struct Case {
        const char *name;
        QList<int> answers; // selected options: 0 yes, 1 yes to all, 2 no, 3 no to all
        int questions;
        int remaining;
    } cases[] = {
        { "yes, then yes to all", { 0, 1 }, 2, 0 },
        { "yes, then no", { 0, 2 }, 2, 4 },
        { "yes to all at once", { 1 }, 1, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignmentFixture f(2400);
        ScriptedUser user;
        VLResource *a = f.addResource(Work, QStringLiteral("A"));
        VLResource *b = f.addResource(Work, QStringLiteral("B"));
        f.addResource(Work, QStringLiteral("C"));
        f.addResource(Work, QStringLiteral("D"));
        f.project->addAssignment(VLAssignment::assignmentWithProject(f.project, f.task, a, 1.0));
        f.project->addAssignment(VLAssignment::assignmentWithProject(f.project, f.task, b, 1.0));
        f.fixture.endUndoStep();
        for (int answer : c.answers)
            user.user.enqueueAnswer(answer);
        f.project->removeResources(f.project->resources());
        EXPECT_EQ(user.user.questions().size(), c.questions);
        EXPECT_EQ(f.project->resourceList().numberOfResources(), c.remaining);
    }
}

TEST(ResourceRemovalTest, UndoBringsBackAssignmentsAndTaskValues)
{
    AssignmentFixture f(2400);
    ScriptedUser user;
    VLTask *second = f.fixture.addTask(QStringLiteral("Second"), nullptr, 960);
    VLResource *worker = f.addResource(Work, QStringLiteral("Worker"));
    f.addResource(Work, QStringLiteral("Other"));
    f.project->addAssignment(VLAssignment::assignmentWithProject(f.project, f.task, worker, 1.0));
    f.project->addAssignment(VLAssignment::assignmentWithProject(f.project, second, worker, 0.5));
    f.project->recalcProjectWithRootTask(nullptr, true);
    f.fixture.endUndoStep();
    settleResumeDates(*f.project);
    const QString before = resourceState(*f.project);
    const ProjectSnapshot tasksBefore = projectSnapshot(*f.project);

    user.user.enqueueAnswer(0);
    f.project->removeResources({ f.project->resources().at(0) });
    f.fixture.endUndoStep();
    EXPECT_EQ(f.project->resourceList().numberOfResources(), 1);
    EXPECT_TRUE(f.task->assignments().isEmpty());
    EXPECT_TRUE(second->assignments().isEmpty());
    EXPECT_TRUE(f.project->assignments().isEmpty());

    f.fixture.undoManager->undo();
    EXPECT_EQ(resourceState(*f.project), before);
    EXPECT_EQ(projectSnapshot(*f.project), tasksBefore);
    EXPECT_EQ(f.task->assignments().size(), 1);
    EXPECT_EQ(second->assignments().size(), 1);
    f.fixture.undoManager->redo();
    EXPECT_EQ(f.project->resourceList().numberOfResources(), 1);
    EXPECT_TRUE(f.task->assignments().isEmpty());
}

TEST(ResourceValidationTest, ForeignResourcesAreMatchedOrCopied)
{
    TestProject fixture;
    TestProject foreign;
    ScriptedUser user;
    fixture->createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("Anna"));
    fixture->createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("Paint"));
    auto anna = foreign->createResourceOfType(VLResourceKind::Work);
    anna->setName(QStringLiteral("anna"));
    auto paint = foreign->createResourceOfType(VLResourceKind::Material);
    paint->setName(QStringLiteral("Paint"));
    struct Case {
        const char *name;
        bool showMessages;
        int answer;
        bool usesExisting;
    } cases[] = { { "first option", true, 0, true }, { "second option", true, 1, false },
        { "messages off", false, 0, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture->options().setShowShedulingMessages(c.showMessages);
        user.user.clearRecords();
        if (c.showMessages)
            user.user.enqueueAnswer(c.answer);
        int calls = 0;
        QList<std::shared_ptr<VLResource>> result;
        fixture->validateCopiedOrDraggedResources({ anna, paint }, [&](bool ok, const QList<VLResourcePtr> &list) {
            ++calls;
            EXPECT_TRUE(ok);
            result = list;
        });
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(result.size(), 2);
        EXPECT_EQ(
            result.at(0).get() == fixture->resourceList().resourceWithName(QStringLiteral("Anna")), c.usesExisting);
        EXPECT_EQ(result.at(0)->project(), fixture.project.get());
        // Another type of the same name is copied without asking.
        EXPECT_EQ(result.at(1)->project(), fixture.project.get());
        EXPECT_EQ(result.at(1)->type(), VLResourceKind::Material);
        EXPECT_EQ(user.user.questions().size(), c.showMessages ? 1 : 0);
        if (!c.showMessages) {
            EXPECT_FALSE(fixture->lastWarningMessage().isEmpty());
        }
    }
}

} // namespace
