#include "CoreTestSupport.h"
#include "VLLink.h"
#include "VLTaskWBSUndoObject.h"
#include "VLWBSMask.h"

#include <gtest/gtest.h>

namespace
{

// A task whose roll-up switch the tests can set.
struct RollupTask : VLTask {
    void setDrawRollup(bool drawRollup) { m_drawRollup = drawRollup; }
};

struct OutlineFixture : ::testing::Test {
    TestProject fixture;

    VLTask *add(const QString &name, VLTask *parent = nullptr) { return fixture.addTask(name, parent); }
    VLTask *addEmptyRow(VLTask *parent)
    {
        VLTaskPtr row = VLTask::taskWithProject(fixture.project.get());
        fixture->addTask(row, parent);
        return row.get();
    }
    std::shared_ptr<VLLink> link(VLTask *predecessor, VLTask *successor)
    {
        auto link = VLLink::linkWithProject(fixture.project.get(), predecessor, successor, VLLinkType::FinishToStart);
        fixture->addLink(link, VLChange::None);
        return link;
    }
    void resetVisited() const
    {
        for (const auto &task : fixture->tasks())
            task->setVisited(false);
    }
};

TEST_F(OutlineFixture, OutlineNumbersSkipEmptyRows)
{
    VLTask *root = fixture->projectTask();
    VLTask *first = add("A");
    VLTask *empty = addEmptyRow(root);
    VLTask *second = add("B");
    VLTask *child = add("B1", second);
    VLTask *third = add("C");
    root->rebuildOutlineNumbers();
    EXPECT_EQ(first->outlineNumber(), "1");
    EXPECT_TRUE(empty->outlineNumber().isNull());
    EXPECT_EQ(second->outlineNumber(), "2");
    EXPECT_EQ(child->outlineNumber(), "2.1");
    EXPECT_EQ(third->outlineNumber(), "3");
    EXPECT_EQ(child->outlineLevel(), 2);

    // Moving the child up a level renumbers both parents' children; adding
    // it again changes nothing.
    root->addChildTask(child->shared_from_this());
    root->addChildTask(child->shared_from_this());
    EXPECT_EQ(root->childTasks().count(child->shared_from_this()), 1);
    root->rebuildOutlineNumbers();
    EXPECT_EQ(child->outlineLevel(), 1);
    EXPECT_EQ(child->outlineNumber(), "4");
    EXPECT_FALSE(second->summary());
    child->updateOutlineNumber();
    EXPECT_EQ(child->outlineNumber(), "4");
}

TEST_F(OutlineFixture, SummaryFlagFollowsChildren)
{
    VLTask *parent = add("Parent");
    VLTask *child = add("Child", parent);
    ASSERT_TRUE(parent->summary());
    parent->removeChildTask(child);
    EXPECT_FALSE(parent->summary());
    EXPECT_EQ(child->summaryTask(), nullptr);

    VLTask *root = fixture->projectTask();
    const VLTaskList children = root->childTasks();
    for (const auto &task : children)
        root->removeChildTask(task.get());
    EXPECT_TRUE(root->summary());
}

TEST_F(OutlineFixture, TaskIsNeverItsOwnAncestor)
{
    VLTask *parent = add("Parent");
    VLTask *child = add("Child", parent);
    child->addChildTask(parent->shared_from_this());
    EXPECT_EQ(parent->summaryTask(), fixture->projectTask());
    EXPECT_TRUE(child->childTasks().isEmpty());
    parent->addChildTask(parent->shared_from_this());
    EXPECT_EQ(parent->childTasks().size(), 1);
}

TEST_F(OutlineFixture, RollupsClimbToTheTop)
{
    VLTask *top = add("Top");
    VLTask *middle = add("Middle", top);
    auto rolled = std::make_shared<RollupTask>();
    rolled->setProject(fixture.project.get());
    rolled->setIsNull(false);
    rolled->setDrawRollup(true);
    fixture->addTask(rolled, middle);
    add("Plain", middle);

    ASSERT_EQ(middle->rollupTasks().size(), 1);
    EXPECT_EQ(middle->rollupTasks().first(), rolled);
    top->rollupTasksDidChange();
    EXPECT_EQ(top->rollupTasks().size(), 1);

    middle->removeChildTask(rolled.get());
    EXPECT_TRUE(middle->rollupTasks().isEmpty());
    EXPECT_TRUE(top->rollupTasks().isEmpty());
}

TEST_F(OutlineFixture, LinkListsIgnoreDuplicatesAndStaySorted)
{
    VLTask *a = add("A");
    VLTask *b = add("B");
    VLTask *c = add("C");
    auto fromC = link(c, a);
    auto fromB = link(b, a);
    a->addPredecessorLink(fromB);
    ASSERT_EQ(a->predecessorLinks().size(), 2);
    EXPECT_EQ(a->predecessorLinks().first(), fromB);
    EXPECT_EQ(a->allLinks().size(), 2);
    a->removePredecessorLink(fromC.get());
    EXPECT_EQ(a->predecessorLinks().size(), 1);
}

TEST_F(OutlineFixture, Reachability)
{
    VLTask *t = add("T");
    VLTask *a = add("A");
    VLTask *b = add("B");
    VLTask *loose = add("Loose");
    link(t, a);
    link(a, b);

    resetVisited();
    EXPECT_TRUE(b->isSuccessorOfTask(t));
    resetVisited();
    EXPECT_FALSE(t->isSuccessorOfTask(b));
    resetVisited();
    EXPECT_FALSE(b->isSuccessorOfTask(loose));
    // A task marked by an earlier query answers NO until the flags are cleared.
    a->setVisited(true);
    EXPECT_FALSE(b->isSuccessorOfTask(t));
    resetVisited();
    EXPECT_TRUE(b->isSuccessorOfTask(t));

    EXPECT_TRUE(t->isPredecessorOfTask(b));
    EXPECT_FALSE(b->isPredecessorOfTask(t));
}

TEST_F(OutlineFixture, ReachabilityEndsOnCyclicLinks)
{
    VLTask *a = add("A");
    VLTask *b = add("B");
    VLTask *c = add("C");
    VLTask *outside = add("Outside");
    link(a, b);
    link(b, c);
    link(c, a);
    link(outside, add("Other"));
    resetVisited();
    EXPECT_FALSE(a->isSuccessorOfTask(outside));
    EXPECT_FALSE(a->isPredecessorOfTask(outside));
    EXPECT_TRUE(a->isPredecessorOfTask(c));
}

TEST_F(OutlineFixture, SummaryReachability)
{
    VLTask *s1 = add("S1");
    VLTask *s1child = add("S1 child", s1);
    VLTask *s2 = add("S2");
    VLTask *s2child = add("S2 child", s2);
    link(s1, s2);
    EXPECT_TRUE(s2child->summaryIsSuccessorOfSummary(s1));
    EXPECT_TRUE(s2child->summaryIsSuccessorOfSummary(s1child)) << "an ancestor of S counts";
    EXPECT_FALSE(s1child->summaryIsSuccessorOfSummary(s2));
    EXPECT_FALSE(s2child->summaryIsSuccessorOfSummary(nullptr));

    VLTask *follower = add("Follower");
    link(s1child, follower);
    EXPECT_TRUE(follower->anyPredecessorIsDirectChildOfSummary(s1));
    EXPECT_FALSE(follower->anyPredecessorIsDirectChildOfSummary(s2));
    EXPECT_TRUE(s1child->isChildOfSummary(s1));
    EXPECT_EQ(s2child->summaryTaskWithLevel(1), s2);
    EXPECT_EQ(s2->summaryTaskWithLevel(1), s2);
    EXPECT_EQ(follower->summaryTaskWithLevel(1), nullptr);
}

TEST_F(OutlineFixture, WbsCodesFromTheMask)
{
    VLWBSMask *mask = fixture->wbsMask();
    mask->setPrefix(QStringLiteral("P-"));
    mask->addItem(VLWBSMaskItem::Numbers, 0, VLWBSMaskItem::Point);
    mask->addItem(VLWBSMaskItem::UpperCaseLetters, 0, VLWBSMaskItem::Point);

    VLTask *first = add("A");
    VLTask *second = add("B");
    VLTask *child = add("B1", second);
    VLTask *root = fixture->projectTask();
    root->rebuildWbsCodes();
    EXPECT_EQ(root->wbsCode(), "P-");
    // A top-level task has no separator after the prefix.
    EXPECT_EQ(first->wbsCode(), "P-1");
    EXPECT_EQ(second->wbsCode(), "P-2");
    EXPECT_EQ(child->wbsCode(), "P-2.A");
    EXPECT_EQ(child->wbsLevel(), 1);

    VLTask *late = add("B2", second);
    EXPECT_EQ(late->wbsCode(), "P-2.B");
    late->updateWbsLevel();
    EXPECT_EQ(late->wbsLevelString(), "B");
    late->updateWbsCode();
    EXPECT_EQ(late->wbsCode(), "P-2.C");

    mask->setGenerateCodes(false);
    VLTask *uncoded = add("B3", second);
    EXPECT_TRUE(uncoded->wbsCode().isNull());
}

TEST_F(OutlineFixture, NextChildWbsLevel)
{
    VLWBSMask *mask = fixture->wbsMask();
    mask->addItem(VLWBSMaskItem::Numbers, 0, VLWBSMaskItem::Point);
    mask->addItem(VLWBSMaskItem::UpperCaseLetters, 0, VLWBSMaskItem::Point);
    VLTask *parent = add("Parent");
    VLTask *one = add("One", parent);
    VLTask *three = add("Three", parent);
    one->setWbsLevel(1);
    three->setWbsLevel(3);
    EXPECT_EQ(parent->nextChildWbsLevel(), 4);
    // Without a stored position the level text stands for it.
    three->setWbsLevel(0);
    three->setWbsLevelStringValue(QStringLiteral("E"));
    EXPECT_EQ(parent->nextChildWbsLevel(), 6);
    EXPECT_EQ(one->nextChildWbsLevel(), 1);
}

TEST_F(OutlineFixture, WbsUndoObjectSwapsCodes)
{
    VLTask *task = add("A");
    task->setWbsCodeValue(QStringLiteral("1"));
    task->setWbsLevelStringValue(QStringLiteral("1"));
    const VLTaskWBSUndoObject before(task->shared_from_this());
    task->setWbsCodeValue(QStringLiteral("9"));
    task->setWbsLevelStringValue(QStringLiteral("9"));
    const VLTaskWBSUndoObject redo = before.restore();
    EXPECT_EQ(task->wbsCode(), "1");
    EXPECT_EQ(task->wbsLevelString(), "1");
    redo.restore();
    EXPECT_EQ(task->wbsCode(), "9");
}

TEST(WBSMaskTest, CodeParts)
{
    VLWBSMask mask;
    mask.addItem(VLWBSMaskItem::Numbers, 3, VLWBSMaskItem::Point);
    mask.addItem(VLWBSMaskItem::Numbers, 2, VLWBSMaskItem::Point);
    mask.addItem(VLWBSMaskItem::UpperCaseLetters, 2, VLWBSMaskItem::Minus);
    mask.addItem(VLWBSMaskItem::LowerCaseLetters, 0, VLWBSMaskItem::Point);
    mask.addItem(VLWBSMaskItem::Characters, 4, VLWBSMaskItem::Point);
    struct Row {
        const char *name;
        qint64 level;
        qint64 position;
        QString text;
        QString expected;
    } rows[] = {
        { "prefix-less level 0", 0, 1, QString(), QString("") },
        { "padded digits", 1, 7, QString(), "007" },
        { "digits cut from the left", 2, 1234, QString(), "34" },
        { "letters filled with A", 3, 3, QString(), "AC" },
        { "letters past Z", 4, 27, QString(), "ba" },
        { "custom text filled with stars", 5, 1, "AB", "**AB" },
        { "empty custom text", 5, 1, QString(), "****" },
        { "standard item beyond the list", 9, 12, QString(), "12" },
    };
    for (const Row &row : rows)
        EXPECT_EQ(mask.wbsCodeForLevel(row.level, row.position, row.text), row.expected) << row.name;
    EXPECT_EQ(VLWBSMask::lettersForPosition(676), "ZZ");
    EXPECT_EQ(VLWBSMask::lettersForPosition(677), "BAA");

    VLWBSMask points;
    EXPECT_EQ(points.wbsCodePartsForCode(QStringLiteral("1.12.3")), QStringList({ "1", "12", "3" }));
    EXPECT_TRUE(points.wbsCodePartsForCode(QStringLiteral("  ")).isEmpty());
    VLWBSMask fixed;
    fixed.addItem(VLWBSMaskItem::Numbers, 2, VLWBSMaskItem::None);
    EXPECT_EQ(fixed.wbsCodePartsForCode(QStringLiteral("013.4")), QStringList({ "01", "3", "4" }));

    VLWBSMaskItem letters;
    letters.setType(VLWBSMaskItem::UpperCaseLetters);
    EXPECT_EQ(letters.wbsLevelForString(QStringLiteral("c")), 3);
    EXPECT_EQ(letters.wbsLevelForString(QStringLiteral("Z")), 26);
    EXPECT_EQ(letters.wbsLevelForString(QString()), 0);
    VLWBSMaskItem digits;
    EXPECT_EQ(digits.wbsLevelForString(QStringLiteral("012")), 12);
    EXPECT_EQ(digits.separatorString(), ".");
    digits.setSeparator(7);
    EXPECT_EQ(digits.separatorString(), "");
}

} // namespace
