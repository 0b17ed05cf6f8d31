#include "CoreTestSupport.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLTaskColumns.h"

#include <gtest/gtest.h>

namespace
{



std::shared_ptr<VLLink> link(VLProject &project, VLTask *from, VLTask *to, VLLinkType type = VLLinkType::FinishToStart)
{
    std::shared_ptr<VLLink> made = VLLink::linkWithProject(&project, from, to, type);
    project.addLink(made, VLChange::None);
    return made;
}

// Every link of the project is in its tasks' lists and the other way round.
void expectLinkMembershipsAgree(const VLProject &project)
{
    for (const auto &held : project.links()) {
        EXPECT_TRUE(held->predecessor()->successorLinks().contains(held));
        EXPECT_TRUE(held->successor()->predecessorLinks().contains(held));
    }
    for (const VLTaskPtr &task : project.tasks()) {
        for (const VLLinkList *list : { &task->predecessorLinks(), &task->successorLinks() }) {
            for (const auto &held : *list)
                EXPECT_TRUE(project.links().contains(held));
        }
    }
}

// A: plain tasks A and B; SA { a1 }, SB { b1 }; S3 { s31, S32 { s321 } };
// a summary S with ten children numbered 7.1 to 7.10, the tenth a summary.
struct LinkFixture : TestProject {
    LinkFixture()
    {
        a = addTask(QStringLiteral("A"));
        b = addTask(QStringLiteral("B"));
        sa = addTask(QStringLiteral("SA"));
        a1 = addTask(QStringLiteral("a1"), sa);
        sb = addTask(QStringLiteral("SB"));
        b1 = addTask(QStringLiteral("b1"), sb);
        s3 = addTask(QStringLiteral("S3"));
        s31 = addTask(QStringLiteral("s31"), s3);
        s32 = addTask(QStringLiteral("S32"), s3);
        s321 = addTask(QStringLiteral("s321"), s32);
        s7 = addTask(QStringLiteral("S7"));
        for (int i = 1; i <= 10; ++i)
            tenth = addTask(QStringLiteral("7.%1").arg(i), s7);
        first = project->outline().taskAtIndex(project->outline().indexOfTask(s7) + 1);
        addTask(QStringLiteral("7.10.1"), tenth);
        project->recalcProjectWithRootTask(nullptr, true);
        project->applyTaskFilter();
    }
    VLTask *a, *b, *sa, *a1, *sb, *b1, *s3, *s31, *s32, *s321, *s7, *first, *tenth;
};

TEST(ProjectLinksTest, ValidationRunsThirteenChecksInOrder)
{
    enum Setup { None, AToB, BToA, BToAInListOnly, SAToSB, A1ToB1, S31ToA, FirstToTenthChild };
    struct Row {
        const char *name;
        Setup setup;
        // Tasks by name ("" none, "P" the project summary task).
        const char *predecessor;
        const char *successor;
        VLLinkType type;
        const char *errorKey; // nullptr: allowed
        bool checkExisting = true;
        bool oldLinkIsTheExisting = false;
    } rows[] = {
        { "1 no predecessor", None, "", "A", VLLinkType::FinishToStart, "VLLinkNoPredecessor" },
        { "2 no successor", None, "A", "", VLLinkType::FinishToStart, "VLLinkNoSuccessor" },
        { "3 from the project summary", None, "P", "A", VLLinkType::FinishToStart, "VLLinkProjectTaskNotValid" },
        { "3 into the project summary", None, "A", "P", VLLinkType::FinishToStart, "VLLinkProjectTaskNotValid" },
        { "4 a task to itself", None, "A", "A", VLLinkType::FinishToStart, "VLLinkPredecessorEqualsSuccessor" },
        { "5 circle through links before the reverse link check", BToA, "A", "B", VLLinkType::FinishToStart,
            "VLLinkCircularReference" },
        { "6 circle through the summaries", SAToSB, "b1", "a1", VLLinkType::FinishToStart, "VLLinkCircularReference" },
        { "7 into a summary whose child precedes the predecessor", S31ToA, "A", "S3", VLLinkType::FinishToStart,
            "VLLinkCircularReference" },
        { "8 summary to summary against a child's link", A1ToB1, "SB", "SA", VLLinkType::FinishToStart,
            "VLLinkCircularReference" },
        { "9 the link exists", AToB, "A", "B", VLLinkType::FinishToStart, "VLLinkAlreadyExists" },
        { "9 the link edited is not its own duplicate", AToB, "A", "B", VLLinkType::FinishToStart, nullptr, true,
            true },
        { "9 not asked for", AToB, "A", "B", VLLinkType::FinishToStart, nullptr, false },
        { "10 the reverse link is only in the list", BToAInListOnly, "A", "B", VLLinkType::FinishToStart,
            "VLLinkTaskIsPredecessorAndSuccessor" },
        { "11 summary to its child", None, "S3", "s31", VLLinkType::FinishToStart, "VLLinkSummaryToChildNotValid" },
        { "12 summary to its grandchild", None, "S3", "s321", VLLinkType::FinishToStart,
            "VLLinkSummaryToChildNotValid" },
        { "12 summary 7.10 to its unrelated sibling 7.1", None, "7.10", "7.1", VLLinkType::FinishToStart, nullptr },
        { "13 finish-to-finish into a summary", None, "A", "SB", VLLinkType::FinishToFinish,
            "VLLinkSummaryTypeNotValid" },
        { "13 start-to-finish into a summary", None, "A", "SB", VLLinkType::StartToFinish,
            "VLLinkSummaryTypeNotValid" },
        { "finish-to-start into a summary", None, "A", "SB", VLLinkType::FinishToStart, nullptr },
        { "start-to-start into a summary", None, "A", "SB", VLLinkType::StartToStart, nullptr },
        { "plain tasks", None, "A", "B", VLLinkType::FinishToStart, nullptr },
        { "a summary to an unrelated task", None, "S3", "A", VLLinkType::FinishToStart, nullptr },
        { "a child to its own summary", None, "s31", "S3", VLLinkType::FinishToStart, nullptr },
    };
    for (const Row &row : rows) {
        LinkFixture fixture;
        VLProject &project = *fixture.project;
        const auto byName = [&](const char *name) -> VLTask * {
            const QString text = QString::fromLatin1(name);
            if (text.isEmpty())
                return nullptr;
            if (text == QStringLiteral("P"))
                return project.projectTask();
            for (const VLTaskPtr &task : project.tasks()) {
                if (task->name() == text)
                    return task.get();
            }
            return nullptr;
        };
        std::shared_ptr<VLLink> existing;
        switch (row.setup) {
        case None:
            break;
        case AToB:
            existing = link(project, fixture.a, fixture.b);
            break;
        case BToA:
            existing = link(project, fixture.b, fixture.a);
            break;
        case BToAInListOnly:
            // As a damaged file could leave it: in the link list, in no task's list.
            existing = link(project, fixture.b, fixture.a);
            fixture.b->removeSuccessorLink(existing.get());
            fixture.a->removePredecessorLink(existing.get());
            break;
        case SAToSB:
            existing = link(project, fixture.sa, fixture.sb);
            break;
        case A1ToB1:
            existing = link(project, fixture.a1, fixture.b1);
            break;
        case S31ToA:
            existing = link(project, fixture.s31, fixture.a);
            break;
        case FirstToTenthChild:
            break;
        }
        // 7.10 starts with the text 7.1, and it is a summary.
        ASSERT_EQ(fixture.tenth->outlineNumber(), fixture.s7->outlineNumber() + QStringLiteral(".10"));
        ASSERT_EQ(fixture.first->outlineNumber(), fixture.s7->outlineNumber() + QStringLiteral(".1"));
        ASSERT_TRUE(fixture.tenth->summary());

        QString error = QStringLiteral("untouched");
        const bool allowed = project.canCreateLinkFromTask(byName(row.predecessor), byName(row.successor), row.type,
            &error, row.checkExisting, row.oldLinkIsTheExisting ? existing.get() : nullptr);
        EXPECT_EQ(allowed, row.errorKey == nullptr) << row.name;
        EXPECT_EQ(error, row.errorKey ? VLErrorText(row.errorKey) : QStringLiteral("untouched")) << row.name;
        // Without an error pointer only the answer comes back.
        EXPECT_EQ(project.canCreateLinkFromTask(byName(row.predecessor), byName(row.successor), row.type, nullptr,
                      row.checkExisting, row.oldLinkIsTheExisting ? existing.get() : nullptr),
            allowed)
            << row.name;
    }
}

TEST(ProjectLinksTest, LinkingRowsChainsPairsAsOneUndoStep)
{
    TestProject fixture(4);
    fixture->applyTaskFilter();
    fixture.endUndoStep();
    NotificationRecorder recorder({ VLLinksDidChangeNotification });
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);

    fixture->linkTasksAtRows({ 0, 1, 2, 3 });
    fixture.endUndoStep();
    ASSERT_EQ(fixture->linkCollection().numberOfLinks(), 3);
    for (qint64 i = 0; i < 3; ++i) {
        EXPECT_EQ(fixture->linkCollection().linkAtIndex(i)->predecessor(), fixture.task(i + 1));
        EXPECT_EQ(fixture->linkCollection().linkAtIndex(i)->successor(), fixture.task(i + 2));
        EXPECT_EQ(fixture->linkCollection().linkAtIndex(i)->type(), VLLinkType::FinishToStart);
    }
    EXPECT_FALSE(fixture->modes().isMultipleLinks());
    EXPECT_EQ(fixture.undoManager->undoCount(), 1);
    EXPECT_EQ(fixture.undoManager->undoActionName(), VLUndoActionName("VLUndoActionTaskLink"));
    ASSERT_EQ(recorder.posted.size(), 1);
    EXPECT_EQ(recorder.posted.first().userInfo.value(VLLinksKey).toList().size(), 3);
    expectLinkMembershipsAgree(*fixture.project);
    const ProjectSnapshot linked = projectSnapshot(*fixture.project);

    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    fixture.undoManager->redo();
    EXPECT_EQ(projectSnapshot(*fixture.project), linked);
    EXPECT_EQ(recorder.posted.size(), 3);
}

TEST(ProjectLinksTest, LinkingTwoTasksDirectly)
{
    TestProject fixture(2);
    fixture.endUndoStep();
    fixture->linkTask(fixture.task(2), fixture.task(1), VLLinkType::StartToStart);
    fixture.endUndoStep();
    ASSERT_EQ(fixture->linkCollection().numberOfLinks(), 1);
    EXPECT_EQ(fixture->linkCollection().linkAtIndex(0)->predecessor(), fixture.task(2));
    EXPECT_EQ(fixture->linkCollection().linkAtIndex(0)->type(), VLLinkType::StartToStart);
    EXPECT_EQ(fixture.undoManager->undoActionName(), VLUndoActionName("VLUndoActionTaskLink"));
    EXPECT_FALSE(fixture->modes().isMultipleLinks());
    fixture.undoManager->undo();
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 0);
    EXPECT_TRUE(fixture.task(1)->predecessorLinks().isEmpty());
}

TEST(ProjectLinksTest, LinkingRowsWithNothingToLinkChangesNothing)
{
    struct Row {
        const char *name;
        std::set<qint64> rows;
    } rows[] = {
        { "one row", { 1 } },
        { "only blank rows", { 2, 3 } },
        { "the second row is blank", { 0, 2 } },
    };
    for (const Row &row : rows) {
        TestProject fixture(2);
        fixture->applyTaskFilter();
        ASSERT_TRUE(fixture->createTasks(2, 2));
        fixture.undoManager->removeAllActions();
        const ProjectSnapshot before = projectSnapshot(*fixture.project);
        fixture->linkTasksAtRows(row.rows);
        EXPECT_EQ(projectSnapshot(*fixture.project), before) << row.name;
        EXPECT_FALSE(fixture.undoManager->canUndo()) << row.name;
        EXPECT_FALSE(fixture->modes().isMultipleLinks()) << row.name;
    }
}

TEST(ProjectLinksTest, ARefusedPairIsShownAndTheChainGoesOn)
{
    ScriptedUser user;
    TestProject fixture(4);
    fixture->applyTaskFilter();
    link(*fixture.project, fixture.task(3), fixture.task(2));
    fixture.endUndoStep();
    user.user.clearRecords();

    fixture->linkTasksAtRows({ 0, 1, 2, 3 });
    ASSERT_EQ(user.user.questions().size(), 1);
    EXPECT_TRUE(user.user.questions().first().message.startsWith(
        VLErrorText("VLLinkCreateErrorTitle").arg(QStringLiteral("2"), QStringLiteral("3"))));
    EXPECT_EQ(user.user.beepCount(), 1);
    ASSERT_EQ(fixture->linkCollection().numberOfLinks(), 3);
    EXPECT_EQ(fixture->linkCollection().linkAtIndex(1)->predecessor(), fixture.task(1));
    EXPECT_EQ(fixture->linkCollection().linkAtIndex(2)->predecessor(), fixture.task(3));
    EXPECT_EQ(fixture->linkCollection().linkAtIndex(2)->successor(), fixture.task(4));
    EXPECT_FALSE(fixture->modes().isMultipleLinks());
}

// Finish-to-finish from a one-day task into a three-day task puts the
// successor's start two days before the project start.
struct PreProjectStartFixture : TestProject {
    PreProjectStartFixture()
    {
        addTask(QStringLiteral("Short"), nullptr, 480);
        addTask(QStringLiteral("Long"), nullptr, 3 * 480);
        project->applyTaskFilter();
        endUndoStep();
    }
};

TEST(ProjectLinksTest, ALinkBeforeTheProjectStartIsConfirmedOrDropped)
{
    struct Row {
        const char *name;
        bool showMessages;
        int answer;
        bool kept;
    } rows[] = {
        { "scheduling messages off", false, 0, false },
        { "the user cancels", true, 0, false },
        { "the user keeps it", true, 1, true },
    };
    for (const Row &row : rows) {
        ScriptedUser user;
        PreProjectStartFixture fixture;
        fixture->options().setShowShedulingMessages(row.showMessages);
        user.user.enqueueAnswer(row.answer);
        fixture->setLastWarningMessage(QString());
        fixture->linkFFTasksAtRows({ 0, 1 });
        EXPECT_EQ(fixture->linkCollection().numberOfLinks(), row.kept ? 1 : 0) << row.name;
        EXPECT_EQ(fixture.undoManager->canUndo(), row.kept) << row.name;
        EXPECT_EQ(user.user.questions().size(), row.showMessages ? 1 : 0) << row.name;
        EXPECT_EQ(fixture->lastWarningMessage().isEmpty(), row.showMessages) << row.name;
        EXPECT_FALSE(fixture->modes().isMultipleLinks()) << row.name;
        expectLinkMembershipsAgree(*fixture.project);
    }
}

TEST(ProjectLinksTest, UnlinkingRemovesSuccessorLinksOnlyAndUndoRestoresTheOrder)
{
    TestProject fixture(4);
    fixture->applyTaskFilter();
    link(*fixture.project, fixture.task(1), fixture.task(2));
    link(*fixture.project, fixture.task(2), fixture.task(3));
    link(*fixture.project, fixture.task(4), fixture.task(1));
    link(*fixture.project, fixture.task(2), fixture.task(4));
    fixture.endUndoStep();
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);

    fixture->unlinkTasksAtRows({ 1 });
    fixture.endUndoStep();
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 2);
    EXPECT_EQ(fixture.task(2)->predecessorLinks().size(), 1) << "the link ending at the row stays";
    EXPECT_TRUE(fixture.task(2)->successorLinks().isEmpty());
    EXPECT_EQ(fixture.undoManager->undoActionName(), VLUndoActionName("VLUndoActionTaskUnlink"));
    expectLinkMembershipsAgree(*fixture.project);
    const ProjectSnapshot after = projectSnapshot(*fixture.project);

    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    fixture.undoManager->redo();
    EXPECT_EQ(projectSnapshot(*fixture.project), after);
}

TEST(ProjectLinksTest, SingleLinkUndoRestoresAllThreeListsAndTellsWhichLinks)
{
    TestProject fixture(3);
    link(*fixture.project, fixture.task(1), fixture.task(3));
    std::shared_ptr<VLLink> second = link(*fixture.project, fixture.task(1), fixture.task(2));
    link(*fixture.project, fixture.task(2), fixture.task(3));
    fixture.endUndoStep();
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    NotificationRecorder recorder({ VLLinksDidChangeNotification });

    fixture->removeLink(second.get(), VLChange::RegisterUndo | VLChange::Notify);
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(), VLUndoActionName("VLUndoActionRemoveLink"));
    ASSERT_EQ(recorder.posted.size(), 1);
    EXPECT_TRUE(recorder.posted.first().userInfo.isEmpty());

    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    ASSERT_EQ(recorder.posted.size(), 2);
    const QVariantList links = recorder.posted.last().userInfo.value(VLLinksKey).toList();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(VLCoding::fromVariant<VLLink>(links.first()), second);
    EXPECT_EQ(recorder.posted.last().object, testDocument());

    fixture.undoManager->redo();
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 2);
    EXPECT_FALSE(fixture->links().contains(second));
}

TEST(ProjectLinksTest, AddLinkWithUndo)
{
    TestProject fixture(2);
    fixture.endUndoStep();
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    EXPECT_FALSE(fixture->addLink(nullptr, VLChange::RegisterUndo | VLChange::Notify));
    EXPECT_FALSE(fixture.undoManager->canUndo());
    ASSERT_TRUE(fixture->addLink(
        VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::FinishToStart), VLChange::RegisterUndo | VLChange::Notify));
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(), VLUndoActionName("VLUndoActionNewLink"));
    const ProjectSnapshot after = projectSnapshot(*fixture.project);
    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
    fixture.undoManager->redo();
    EXPECT_EQ(projectSnapshot(*fixture.project), after);
}

TEST(ProjectLinksTest, ReplacingATaskLinkList)
{
    struct Row {
        const char *name;
        int oldLinks;
        int newLinks;
        bool wasMultipleLinks;
        bool changed;
    } rows[] = {
        { "empty by empty", 0, 0, false, false },
        { "some by empty", 2, 0, false, true },
        { "empty by some", 0, 2, false, true },
        { "inside a larger batch", 1, 1, true, true },
    };
    for (const Row &row : rows) {
        TestProject fixture(4);
        VLTask *task = fixture.task(4);
        for (int i = 0; i < row.oldLinks; ++i)
            link(*fixture.project, fixture.task(i + 1), task);
        QList<std::shared_ptr<VLLink>> replacements;
        for (int i = 0; i < row.newLinks; ++i)
            replacements.append(
                VLLink::linkWithProject(fixture.project.get(), fixture.task(3 - i), task, VLLinkType::FinishToStart));
        fixture->modes().setMultipleLinks(row.wasMultipleLinks);
        int calls = 0;
        bool changed = false;
        fixture->updatePredecessorLinksOfTask(task, replacements, [&](bool result) {
            ++calls;
            changed = result;
        });
        EXPECT_EQ(calls, 1) << row.name;
        EXPECT_EQ(changed, row.changed) << row.name;
        EXPECT_EQ(task->predecessorLinks().size(), row.newLinks) << row.name;
        EXPECT_EQ(fixture->linkCollection().numberOfLinks(), row.newLinks) << row.name;
        EXPECT_EQ(fixture->modes().isMultipleLinks(), row.wasMultipleLinks) << row.name;
        expectLinkMembershipsAgree(*fixture.project);
    }
}

TEST(ProjectLinksTest, ReplacementWaitsForTheSheetAndDropsRefusedLinks)
{
    ScriptedUser user;
    user.user.setDefersAnswers(true);
    PreProjectStartFixture fixture;
    VLTask *longTask = fixture.task(2);
    link(*fixture.project, fixture.task(1), longTask);
    int calls = 0;
    bool changed = false;
    fixture->updatePredecessorLinksOfTask(longTask,
        { VLLink::linkWithProject(fixture.project.get(), fixture.task(1), longTask, VLLinkType::FinishToFinish) },
        [&](bool result) {
            ++calls;
            changed = result;
        });
    EXPECT_EQ(calls, 0) << "the chain waits for the answer";
    EXPECT_TRUE(fixture->modes().isMultipleLinks());
    user.user.enqueueAnswer(0);
    EXPECT_EQ(user.user.answerPendingQuestions(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(changed) << "the old link went";
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 0);
    EXPECT_FALSE(fixture->modes().isMultipleLinks());
}

TEST(ProjectLinksTest, RemovingChosenLinksIsOneUndoStep)
{
    TestProject fixture(4);
    VLTask *task = fixture.task(4);
    for (int i = 1; i <= 3; ++i)
        link(*fixture.project, fixture.task(i), task);
    fixture.endUndoStep();
    settleResumeDates(*fixture.project);
    const ProjectSnapshot before = projectSnapshot(*fixture.project);
    const VLLinkList links = task->predecessorLinks();

    fixture->removePredecessorLinks({}, task);
    EXPECT_FALSE(fixture.undoManager->canUndo());
    fixture->removePredecessorLinks({ 0, 2 }, task);
    fixture.endUndoStep();
    ASSERT_EQ(task->predecessorLinks().size(), 1);
    EXPECT_EQ(task->predecessorLinks().first(), links.at(1));
    EXPECT_EQ(fixture.undoManager->undoCount(), 1);
    fixture.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*fixture.project), before);
}

TEST(ProjectLinksTest, DeletingATaskTakesItsLinksWithoutAnUndoStepOfItsOwn)
{
    TestProject fixture(3);
    link(*fixture.project, fixture.task(1), fixture.task(2));
    link(*fixture.project, fixture.task(2), fixture.task(3));
    link(*fixture.project, fixture.task(1), fixture.task(3));
    fixture.endUndoStep();
    fixture->removeAllLinksFromTask(fixture.task(2), true);
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 1);
    EXPECT_EQ(fixture.task(1)->successorLinks().size(), 1);
    EXPECT_EQ(fixture.task(3)->predecessorLinks().size(), 1);
    EXPECT_FALSE(fixture.undoManager->canUndo());
    expectLinkMembershipsAgree(*fixture.project);
}

TEST(ProjectLinksTest, LookupsAndEquality)
{
    TestProject fixture(2);
    std::shared_ptr<VLLink> made = link(*fixture.project, fixture.task(1), fixture.task(2));
    EXPECT_EQ(fixture->linkCollection().linkWithGuid(made->guid()), made.get());
    EXPECT_EQ(fixture->linkCollection().linkWithGuid(QStringLiteral("none")), nullptr);
    EXPECT_EQ(fixture->linkCollection().linkAtIndex(1), nullptr);
    std::shared_ptr<VLLink> same
        = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::FinishToStart);
    std::shared_ptr<VLLink> other
        = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::StartToStart);
    EXPECT_TRUE(VLLinkCollection::isLink(same.get(), fixture->links()));
    EXPECT_FALSE(VLLinkCollection::isLink(other.get(), fixture->links()));
    std::shared_ptr<VLLink> created = fixture->createLinkWithPredecessor(fixture.task(2), fixture.task(1));
    EXPECT_EQ(created->type(), VLLinkType::FinishToStart);
    EXPECT_EQ(fixture->linkCollection().numberOfLinks(), 2);
    EXPECT_TRUE(fixture->removeLinkAtIndex(0));
    EXPECT_EQ(fixture->linkCollection().linkAtIndex(0), created.get());
}

} // namespace

// A summary's predecessor holds its children and theirs back; once the summary has no
// predecessor any more (link undone or removed), the children go back to the
// project start at the next pass, and undo gives the plan before the link.
TEST(ProjectLinksTest, ChildrenLetGoOfASummaryPredecessorThatIsGone)
{
    TestProject fixture(0);
    VLTask *before = fixture.addTask(QStringLiteral("P"), nullptr, 5 * 480);
    VLTask *summary = fixture.addTask(QStringLiteral("S"));
    VLTask *inner = fixture.addTask(QStringLiteral("S2"), summary);
    VLTask *child = fixture.addTask(QStringLiteral("c"), inner);
    fixture->recalcProjectWithRootTask(nullptr, true);
    fixture.endUndoStep();
    fixture.undoManager->removeAllActions();
    settleResumeDates(*fixture.project);
    const VLDateTime start = child->start();
    const ProjectSnapshot original = projectSnapshot(*fixture.project);

    ASSERT_TRUE(fixture->addLink(
        VLLink::linkWithProject(fixture.project.get(), before, summary, VLLinkType::FinishToStart), VLChange::RegisterUndo | VLChange::Notify));
    fixture.endUndoStep();
    EXPECT_GE(child->start(), before->finish());
    fixture.undoManager->undo();
    EXPECT_EQ(child->start(), start);
    settleResumeDates(*fixture.project);
    EXPECT_EQ(projectSnapshot(*fixture.project), original);

    fixture.undoManager->redo();
    fixture->removePredecessorLinks({ 0 }, summary);
    fixture.endUndoStep();
    ASSERT_TRUE(summary->predecessorLinks().isEmpty());
    EXPECT_EQ(child->start(), start);
}

// Outline A, S { c }, Q { q } with c → A and Q → S: c is first needed as
// A's predecessor, long before Q; still one pass after q grows must start c
// after Q's new finish (no date left over from the pass before).
TEST(ProjectLinksTest, OnePassSchedulesASummaryAfterASummaryPredecessorPlacedLate)
{
    ScriptedUser user;
    TestProject fixture(0);
    VLTask *a = fixture.addTask(QStringLiteral("A"));
    VLTask *s = fixture.addTask(QStringLiteral("S"));
    VLTask *c = fixture.addTask(QStringLiteral("c"), s);
    VLTask *q = fixture.addTask(QStringLiteral("Q"));
    VLTask *qChild = fixture.addTask(QStringLiteral("q"), q);
    link(*fixture.project, c, a);
    link(*fixture.project, q, s);
    fixture->recalcProjectWithRootTask(nullptr, true);
    ASSERT_GE(c->start(), q->finish());

    ASSERT_TRUE(qChild->setValue(qint64(3 * 480), VLTaskDuration, VLChange::RegisterUndo, nullptr));
    ASSERT_EQ(qChild->duration(), 3 * 480);
    EXPECT_GE(c->start(), q->finish());
    EXPECT_GE(a->start(), c->finish());
    const VLDateTime once = c->start();
    fixture->recalcProjectWithRootTask(nullptr, true);
    EXPECT_EQ(c->start(), once) << "a second pass changed the schedule";
}

// Unlinking a summary that has predecessors but no successors removes
// nothing and must leave its children's dates alone.
TEST(ProjectLinksTest, UnlinkingASummaryWithoutSuccessorsChangesNothing)
{
    TestProject fixture(0);
    VLTask *before = fixture.addTask(QStringLiteral("P"), nullptr, 5 * 480);
    VLTask *summary = fixture.addTask(QStringLiteral("S"));
    fixture.addTask(QStringLiteral("c"), summary);
    link(*fixture.project, before, summary);
    fixture->recalcProjectWithRootTask(nullptr, true);
    fixture->applyTaskFilter();
    fixture.endUndoStep();
    fixture.undoManager->removeAllActions();
    settleResumeDates(*fixture.project);
    const ProjectSnapshot original = projectSnapshot(*fixture.project);

    fixture->unlinkTasksAtRows({ fixture->outline().rowForTask(summary) });
    fixture.endUndoStep();
    EXPECT_FALSE(fixture.undoManager->canUndo());
    EXPECT_EQ(projectSnapshot(*fixture.project), original);
}
