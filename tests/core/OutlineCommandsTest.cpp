#include "CoreTestSupport.h"
#include "PlanRows.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLLocalizedString.h"
#include "VLResource.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace
{

// A plan written as text: tasks in outline order separated by blanks, one
// '>' per level below the top ("A B >C >D E": C and D are children of B).
// A name starting with '~' is an empty row. Links are "P-S" pairs.
struct Outline : TestProject {
    explicit Outline(const char *text, const char *links = "", const char *collapsed = "")
    {
        QList<VLTask *> parents;
        for (const QString &token : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype level = token.size() - QString(token).remove(u'>').size();
            const QString name = QString(token).remove(u'>');
            parents.resize(level);
            VLTask *task = addTask(name, level > 0 ? parents.at(level - 1) : nullptr);
            if (name.startsWith(u'~'))
                task->setIsNull(true);
            parents.append(task);
        }
        // An empty row has no outline number: number the rows as the
        // project does once they are empty.
        project->projectTask()->rebuildOutlineNumbers();
        for (const QString &pair : QString::fromLatin1(links).split(u' ', Qt::SkipEmptyParts)) {
            const QStringList ends = pair.split(u'-');
            project->createLinkWithPredecessor(named(ends.at(0)), named(ends.at(1)));
        }
        for (const QString &name : QString::fromLatin1(collapsed).split(u' ', Qt::SkipEmptyParts))
            named(name)->setIsExpanded(false);
        project->recalcProjectWithRootTask(nullptr, true);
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

    std::set<qint64> rows(const char *names) const
    {
        std::set<qint64> result;
        for (const QString &name : QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts))
            result.insert(name == u"#" ? 0 : project->outline().rowForTask(named(name)));
        return result;
    }

    // The plan in the notation of the constructor; a cleared row shows as "~".
    QString outline() const
    {
        QStringList tokens;
        for (qint64 i = 1; i < project->outline().numberOfTasks(); ++i) {
            const VLTask *task = project->outline().taskAtIndex(i);
            const QString name = task->name().isEmpty() ? QStringLiteral("~") : task->name();
            tokens.append(QString(int(task->outlineLevel() - 1), u'>') + name);
        }
        return tokens.join(u' ');
    }

    QString links() const
    {
        QStringList pairs;
        for (const auto &link : project->links())
            pairs.append(link->predecessor()->name() + u'-' + link->successor()->name());
        return pairs.join(u' ');
    }
};

// The task list follows the tree, IDs are positions, every child knows its
// parent and each link is held by the list and by both its tasks.
void expectConsistent(const VLProject &project, const char *name)
{
    for (qint64 i = 1; i < project.outline().numberOfTasks(); ++i) {
        const VLTask *task = project.outline().taskAtIndex(i);
        EXPECT_EQ(task->taskId(), i) << name;
        EXPECT_EQ(project.outline().summaryForTaskAtIndex(i), task->summaryTask()) << name << ": index " << i;
        ASSERT_NE(task->summaryTask(), nullptr) << name;
        EXPECT_EQ(task->outlineLevel(), task->summaryTask()->outlineLevel() + 1) << name;
        EXPECT_TRUE(std::any_of(task->summaryTask()->childTasks().cbegin(), task->summaryTask()->childTasks().cend(),
            [task](const VLTaskPtr &child) { return child.get() == task; }))
            << name << ": " << qPrintable(task->name());
        for (const VLTaskPtr &child : task->childTasks())
            EXPECT_EQ(child->summaryTask(), task) << name;
    }
    for (const auto &link : project.links()) {
        EXPECT_TRUE(link->predecessor()->successorLinks().contains(link)) << name;
        EXPECT_TRUE(link->successor()->predecessorLinks().contains(link)) << name;
    }
    for (const VLTaskPtr &task : project.tasks()) {
        for (const auto &link : task->allLinks())
            EXPECT_TRUE(project.links().contains(link)) << name << ": " << qPrintable(task->name());
    }
}

// Runs a command as the event loop would, then checks that it made exactly
// one undo step (or none when refused) with the action name, and that undo
// and redo restore the archived plan exactly.
void expectOneUndoStep(
    Outline &plan, const std::function<bool()> &command, bool changes, const char *actionKey, const char *name)
{
    VLProject &project = *plan.project;
    const ProjectSnapshot before = projectSnapshot(project);
    const int steps = plan.undoManager->undoCount();
    const bool answer = command();
    plan.endUndoStep();
    EXPECT_EQ(answer, changes) << name;
    if (!changes) {
        EXPECT_EQ(plan.undoManager->undoCount(), steps) << name;
        EXPECT_EQ(projectSnapshot(project), before) << name;
        return;
    }
    ASSERT_EQ(plan.undoManager->undoCount(), steps + 1) << name;
    EXPECT_EQ(plan.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QString::fromLatin1(actionKey)))
        << name;
    expectConsistent(project, name);
    const ProjectSnapshot after = projectSnapshot(project);
    plan.undoManager->undo();
    EXPECT_EQ(projectSnapshot(project), before) << name << ": undo";
    expectConsistent(project, name);
    plan.undoManager->redo();
    EXPECT_EQ(projectSnapshot(project), after) << name << ": redo";
    plan.undoManager->undo();
    EXPECT_EQ(projectSnapshot(project), before) << name << ": undo after redo";
    plan.undoManager->redo();
}

struct CommandCase {
    const char *name;
    const char *plan;
    const char *links;
    const char *collapsed;
    const char *rows; // names; "#" is the project summary row
    qint64 target; // the target row of a move
    bool changes;
    const char *outline; // after the command
    const char *linksAfter;
};

} // namespace

TEST(OutlineCommandsTest, MoveTasksAtRows)
{
    const CommandCase cases[] = {
        { "one row down", "A B C", "", "", "A", 2, true, "B A C", "" },
        { "to its own row", "A B C", "", "", "A", 0, false, "A B C", "" },
        { "to the row after it", "A B C", "", "", "A", 1, false, "A B C", "" },
        { "beyond the last row", "A B >C >D E", "", "", "A", 5, true, "B >C >D E A", "" },
        { "past the row after the last", "A B C", "", "", "A", 4, false, "A B C", "" },
        { "first row to the top", "A B C", "", "", "C", 0, true, "C A B", "" },
        { "summary into its own subtree", "A B >C >D E", "", "", "B", 3, false, "A B >C >D E", "" },
        { "summary with some children moves once", "A B >C >D E", "", "", "B C", 5, true, "A E B >C >D", "" },
        { "below an expanded summary: first child", "A B >C >D E", "", "", "E", 2, true, "A B >E >C >D", "" },
        { "behind a collapsed summary: its sibling", "A B >C >D E", "", "B", "A", 2, true, "B >C >D A E", "" },
        { "beyond a collapsed last row: behind its subtree", "A B >C >D", "", "B", "A", 2, true, "B >C >D A", "" },
        { "child to the top level", "A B >C >D E", "", "", "C", 5, true, "A B >D E C", "" },
        { "last child to the row after it", "A B >C", "", "", "C", 3, false, "A B >C", "" },
        { "link to the new parent is dropped", "A B >C", "A-B A-C", "", "A", 2, true, "B >A >C", "A-C" },
        { "links across the moved block stay", "A B C D", "A-B B-D C-D", "", "B C", 0, true, "B C A D",
            "A-B B-D C-D" },
        { "nested summary with grandchildren", "A B >C >>D >>E F", "D-F", "", "B", 6, true, "A F B >C >>D >>E",
            "D-F" },
        { "the shown project summary row", "A B C", "", "", "# A", 3, false, "A B C", "" },
    };
    for (const CommandCase &c : cases) {
        Outline plan(c.plan, c.links, c.collapsed);
        const bool showSummary = QByteArray(c.rows).contains('#');
        if (showSummary) {
            plan->setShowsProjectSummary(true);
            plan->applyTaskFilter();
        }
        const std::set<qint64> rows = plan.rows(c.rows);
        expectOneUndoStep(
            plan, [&]() { return plan->moveTasksAtRows(rows, c.target); }, c.changes, "VLUndoActionMoveTasks", c.name);
        // After the final redo the plan shows the command's result.
        EXPECT_EQ(plan.outline(), QString::fromLatin1(c.outline)) << c.name;
        EXPECT_EQ(plan.links(), QString::fromLatin1(c.linksAfter)) << c.name;
    }
}

TEST(OutlineCommandsTest, MovedTaskKeepsItsIdentityAndGetsItsLevels)
{
    Outline plan("A B >C >D E");
    VLTask *e = plan.named(QStringLiteral("E"));
    const quint64 uid = e->uid();
    const QString guid = e->guid();
    ASSERT_TRUE(plan->moveTasksAtRows(plan.rows("E"), 2));
    EXPECT_EQ(e->uid(), uid);
    EXPECT_EQ(e->guid(), guid);
    EXPECT_EQ(e->summaryTask(), plan.named(QStringLiteral("B")));
    EXPECT_EQ(e->outlineLevel(), 2);
    EXPECT_EQ(e->outlineNumber(), QStringLiteral("2.1"));
}

TEST(OutlineCommandsTest, IndentTasksAtRows)
{
    const CommandCase cases[] = {
        { "second top-level task under the first", "A B C", "", "", "B", 0, true, "A >B C", "" },
        { "the first top-level task", "A B C", "", "", "A", 0, false, "A B C", "" },
        { "first and second: only the second", "A B C", "", "", "A B", 0, true, "A >B C", "" },
        { "empty rows above go along", "T ~1 ~2 X Y", "", "", "X", 0, true, "T >~1 >~2 >X Y", "" },
        { "summary with its children", "A B >C >D E", "", "", "B C D", 0, true, "A >B >>C >>D E", "" },
        { "summary that is a first child", "A >B >>C", "", "", "B", 0, false, "A >B >>C", "" },
        { "link to the new parent goes", "A B C", "A-B B-C", "", "B", 0, true, "A >B C", "B-C" },
        { "link to a new grandparent goes", "A >B C >D", "A-D", "", "C", 0, true, "A >B >C >>D", "" },
        { "under an earlier sibling with children", "A >B C", "", "", "C", 0, true, "A >B >C", "" },
        { "empty rows alone under a plain task", "A ~1", "", "", "~1", 0, false, "A ~1", "" },
        // A selection that is not one block: only what directly follows the
        // new parent's subtree joins it, so the list keeps following the tree.
        { "two rows with a task between", "A B C D", "", "", "B D", 0, true, "A >B C D", "" },
        { "a collapsed earlier sibling", "A >B C", "", "A", "C", 0, true, "A >B >C", "" },
    };
    for (const CommandCase &c : cases) {
        Outline plan(c.plan, c.links, c.collapsed);
        const std::set<qint64> rows = plan.rows(c.rows);
        expectOneUndoStep(
            plan,
            [&]() {
                const int steps = plan.undoManager->undoCount();
                plan->indentTasksAtRows(rows);
                plan.endUndoStep();
                return plan.undoManager->undoCount() > steps;
            },
            c.changes, "VLUndoActionTaskIndent", c.name);
        EXPECT_EQ(plan.outline(), QString::fromLatin1(c.outline)) << c.name;
        EXPECT_EQ(plan.links(), QString::fromLatin1(c.linksAfter)) << c.name;
    }
}

TEST(OutlineCommandsTest, IndentExpandsTheNewParent)
{
    Outline plan("A >B C", "", "A");
    plan->indentTasksAtRows(plan.rows("C"));
    EXPECT_TRUE(plan.named(QStringLiteral("A"))->isExpanded());
    EXPECT_EQ(plan->outline().rowForTask(plan.named(QStringLiteral("C"))), 2);
}

TEST(OutlineCommandsTest, OutdentTasksAtRows)
{
    const CommandCase cases[] = {
        { "second of three children", "S >a >b >c", "", "", "b", 0, true, "S >a b >c", "" },
        { "second and third together", "S >a >b >c", "", "", "b c", 0, true, "S >a b c", "" },
        { "only task among empty rows", "S >~1 >a >~2", "", "", "a", 0, true, "S ~1 a ~2", "" },
        { "a summary adopts later siblings", "S >T >>u >v", "", "", "T", 0, true, "S T >u >v", "" },
        { "from the third level", "A >B >>C >>D", "", "", "C", 0, true, "A >B >C >>D", "" },
        { "link to the adopting task goes", "S >a >b", "a-b", "", "a", 0, true, "S a >b", "" },
        { "link to the old parent stays", "S >a >b", "S-b", "", "b", 0, true, "S >a b", "S-b" },
        { "top-level tasks only", "A B", "", "", "A B", 0, false, "A B", "" },
        { "summary and child together", "S >T >>u", "", "", "T u", 0, true, "S T >u", "" },
    };
    for (const CommandCase &c : cases) {
        Outline plan(c.plan, c.links, c.collapsed);
        ScriptedUser user;
        const std::set<qint64> rows = plan.rows(c.rows);
        expectOneUndoStep(
            plan,
            [&]() {
                const int steps = plan.undoManager->undoCount();
                plan->outdentTasksAtRows(rows);
                plan.endUndoStep();
                return plan.undoManager->undoCount() > steps;
            },
            c.changes, "VLUndoActionTaskOutdent", c.name);
        EXPECT_EQ(plan.outline(), QString::fromLatin1(c.outline)) << c.name;
        EXPECT_EQ(plan.links(), QString::fromLatin1(c.linksAfter)) << c.name;
        EXPECT_EQ(user.user.beepCount(), c.changes ? 0 : 1) << c.name;
    }
}

TEST(OutlineCommandsTest, OutdentKeepsAnAdoptingMilestone)
{
    Outline plan("S >m >x");
    VLTask *m = plan.named(QStringLiteral("m"));
    m->setMilestone(true);
    plan->outdentTasksAtRows(plan.rows("m"));
    EXPECT_EQ(plan.outline(), QStringLiteral("S m >x"));
    EXPECT_TRUE(m->milestone());
    EXPECT_FALSE(plan.named(QStringLiteral("S"))->summary());
}

TEST(OutlineCommandsTest, ClearTasksAtRows)
{
    const CommandCase cases[] = {
        { "a plain task", "A B C", "A-B B-C", "", "B", 0, true, "A ~ C", "" },
        { "a summary: children move up", "A S >c >d E", "c-d A-c d-E", "", "S", 0, true, "A ~ c d E", "" },
        { "a collapsed summary", "A S >c >>g >d E", "c-d", "S", "S", 0, true, "A ~ c >g d E", "" },
        { "link to a task outside stays off both", "A B C", "A-C B-C", "", "A", 0, true, "~ B C", "B-C" },
        { "the shown project summary row only", "A B", "", "", "#", 0, false, "A B", "" },
        { "project summary row with a task", "A B", "", "", "# A", 0, true, "~ B", "" },
    };
    for (const CommandCase &c : cases) {
        Outline plan(c.plan, c.links, c.collapsed);
        if (QByteArray(c.rows).contains('#')) {
            plan->setShowsProjectSummary(true);
            plan->applyTaskFilter();
        }
        const std::set<qint64> rows = plan.rows(c.rows);
        expectOneUndoStep(
            plan,
            [&]() {
                const int steps = plan.undoManager->undoCount();
                plan->clearTasksAtRows(rows);
                plan.endUndoStep();
                return plan.undoManager->undoCount() > steps;
            },
            c.changes, "VLUndoActionTaskClear", c.name);
        EXPECT_EQ(plan.outline(), QString::fromLatin1(c.outline)) << c.name;
        EXPECT_EQ(plan.links(), QString::fromLatin1(c.linksAfter)) << c.name;
    }
}

TEST(OutlineCommandsTest, ClearRemovesAssignmentsAndUndoBringsThemBack)
{
    Outline plan("A S >c");
    auto resource = VLResource::resourceWithProject(plan.project.get());
    resource->setName(QStringLiteral("Ann"));
    plan->addResource(resource);
    VLTask *c = plan.named(QStringLiteral("c"));
    VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(plan.project.get(), c, resource.get(), 1.0);
    plan->addAssignment(assignment);
    plan->recalcProjectWithRootTask(nullptr, true);
    plan.endUndoStep();
    settleResumeDates(*plan.project);
    const ProjectSnapshot before = projectSnapshot(*plan.project);

    plan->clearTasksAtRows(plan.rows("S"));
    plan.endUndoStep();
    EXPECT_TRUE(c->assignments().isEmpty());
    EXPECT_FALSE(plan->assignments().contains(assignment));
    EXPECT_FALSE(resource->assignments().contains(assignment));

    plan.undoManager->undo();
    EXPECT_EQ(projectSnapshot(*plan.project), before);
    EXPECT_TRUE(c->assignments().contains(assignment));
    EXPECT_TRUE(plan->assignments().contains(assignment));
    EXPECT_TRUE(resource->assignments().contains(assignment));

    plan.undoManager->redo();
    EXPECT_FALSE(plan->assignments().contains(assignment));
    EXPECT_FALSE(resource->assignments().contains(assignment));
}

TEST(OutlineCommandsTest, CopyWithinTheProject)
{
    Outline plan("A S >c >d E", "c-d A-c");
    auto resource = VLResource::resourceWithProject(plan.project.get());
    resource->setName(QStringLiteral("Ann"));
    plan->addResource(resource);
    VLTask *d = plan.named(QStringLiteral("d"));
    VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(plan.project.get(), d, resource.get(), 1.0);
    plan->addAssignment(assignment);
    plan->recalcProjectWithRootTask(nullptr, true);
    plan.endUndoStep();
    settleResumeDates(*plan.project);

    const QList<VLTaskPtr> dragged = plan->tasksForDraggedTasks({ plan.named(QStringLiteral("S"))->shared_from_this() });
    ASSERT_EQ(dragged.size(), 3);
    expectOneUndoStep(
        plan, [&]() { plan->copyTasks(dragged, 5); return true; }, true, "VLUndoActionInsertTasks",
        "copy a summary behind the last row");
    EXPECT_EQ(plan.outline(), QStringLiteral("A S >c >d E S >c >d"));
    // The link between the copied tasks is copied, the one from A is not.
    EXPECT_EQ(plan.links(), QStringLiteral("c-d A-c c-d"));
    VLTask *copyS = plan->outline().taskAtIndex(6);
    VLTask *copyD = plan->outline().taskAtIndex(8);
    EXPECT_NE(copyS->uid(), plan.named(QStringLiteral("S"))->uid());
    EXPECT_NE(copyS->guid(), plan.named(QStringLiteral("S"))->guid());
    EXPECT_EQ(copyD->summaryTask()->summaryTask(), plan->projectTask());
    ASSERT_EQ(copyD->assignments().size(), 1);
    const VLAssignmentPtr copied = copyD->assignments().first();
    EXPECT_EQ(copied->resource(), resource.get());
    EXPECT_NE(copied->guid(), assignment->guid());
    EXPECT_NE(copied->uid(), assignment->uid());
    EXPECT_TRUE(resource->assignments().contains(copied));
    EXPECT_TRUE(plan->assignments().contains(copied));

    plan.undoManager->undo();
    EXPECT_EQ(plan.outline(), QStringLiteral("A S >c >d E"));
    EXPECT_FALSE(plan->assignments().contains(copied));
}

TEST(OutlineCommandsTest, CopyIntoAnotherProjectMapsCalendars)
{
    struct Case {
        const char *name;
        bool targetHasCalendar;
        bool targetCalendarEqual;
        qint64 calendarsAdded;
    } cases[] = {
        { "no calendar of that name", false, false, 1 },
        { "an equal calendar of that name", true, true, 0 },
        { "a different calendar of that name", true, false, 1 },
    };
    for (const Case &c : cases) {
        Outline source("A B");
        auto own = source->projectCalendar()->copy();
        own->setNameWithoutCheck(QStringLiteral("Night"));
        own->setProject(source.project.get());
        source->addCalendar(own);
        VLTask *a = source.named(QStringLiteral("A"));
        a->setCalendarField(own);
        ASSERT_NE(a->calendarIndex(), 0) << c.name;

        Outline target("X");
        if (c.targetHasCalendar) {
            auto same = own->copy();
            same->setNameWithoutCheck(QStringLiteral("Night"));
            if (!c.targetCalendarEqual) {
                const VLDateTime day = target->startDate() + 7 * 1440;
                same->addException(VLCalendarWeekday(day, day, 0, false));
            }
            same->setProject(target.project.get());
            target->addCalendar(same);
        }
        const qint64 calendars = target->calendarCount();
        target->copyTasks({ a->shared_from_this() }, 1);
        target.endUndoStep();
        EXPECT_EQ(target->calendarCount(), calendars + c.calendarsAdded) << c.name;
        VLTask *copy = target.named(QStringLiteral("A"));
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_EQ(copy->project(), target.project.get()) << c.name;
        ASSERT_NE(copy->calendarField(), nullptr) << c.name;
        EXPECT_EQ(copy->calendarField()->name(), QStringLiteral("Night")) << c.name;
        EXPECT_TRUE(target->indexOfCalendar(copy->calendarField().get()) >= 0) << c.name;
        EXPECT_TRUE(copy->calendarField()->isEqualToCalendar(*own)) << c.name;
        expectConsistent(*target.project, c.name);
    }
}

TEST(OutlineCommandsTest, CollapseAndExpandRows)
{
    Outline plan("A S >T >>u >v B");
    VLTask *s = plan.named(QStringLiteral("S"));
    VLTask *t = plan.named(QStringLiteral("T"));
    const auto rowNames = [&plan]() { return visibleTaskNames(*plan.project).join(u' '); };

    // The inner summary goes with the outer one and keeps its own flag.
    expectOneUndoStep(
        plan,
        [&]() {
            plan->collapseTasksAtRows(plan.rows("S T"));
            return true;
        },
        true, "VLUndoActionTaskCollapse", "collapse outer and inner");
    EXPECT_EQ(rowNames(), QStringLiteral("A S B"));
    EXPECT_FALSE(s->isExpanded());
    EXPECT_TRUE(t->isExpanded());
    EXPECT_FALSE(plan.named(QStringLiteral("u"))->isVisible());

    // Expanding shows the inner summary's children behind it again.
    expectOneUndoStep(
        plan,
        [&]() {
            plan->expandTasksAtRows(plan.rows("S"));
            return true;
        },
        true, "VLUndoActionTaskExpand", "expand outer");
    EXPECT_EQ(rowNames(), QStringLiteral("A S T u v B"));

    // Nothing to expand: no step, the action name stays.
    const QString name = plan.undoManager->undoActionName();
    expectOneUndoStep(
        plan,
        [&]() {
            const int steps = plan.undoManager->undoCount();
            plan->expandTasksAtRows(plan.rows("A S"));
            plan.endUndoStep();
            return plan.undoManager->undoCount() > steps;
        },
        false, "", "expand a plain task and an expanded summary");
    EXPECT_EQ(plan.undoManager->undoActionName(), name);
}

TEST(OutlineCommandsTest, CollapseAllAndExpandAll)
{
    for (const bool showSummary : { false, true }) {
        Outline plan("A S >T >>u >v B");
        plan->setShowsProjectSummary(showSummary);
        plan->applyTaskFilter();
        plan.endUndoStep();
        const char *name = showSummary ? "summary row shown" : "summary row hidden";
        expectOneUndoStep(
            plan,
            [&]() {
                plan->collapseAllTasks();
                return true;
            },
            true, "VLUndoActionTaskCollapse", name);
        EXPECT_EQ(plan->projectTask()->isExpanded(), !showSummary) << name;
        EXPECT_FALSE(plan.named(QStringLiteral("S"))->isExpanded()) << name;
        EXPECT_FALSE(plan.named(QStringLiteral("T"))->isExpanded()) << name;
        EXPECT_EQ(plan->outline().numberOfVisibleTasks(), showSummary ? 1 : 3) << name;

        expectOneUndoStep(
            plan,
            [&]() {
                plan->expandAllTasks();
                return true;
            },
            true, "VLUndoActionTaskExpand", name);
        EXPECT_EQ(plan->outline().numberOfVisibleTasks(), showSummary ? 7 : 6) << name;
    }
}

// Seeded runs of the outline commands on one plan: undoing everything gives
// back the plan byte for byte, redoing everything the state after the run.
TEST(OutlineCommandsTest, RandomCommandSequenceUndoesAndRedoesExactly)
{
    for (const quint32 seed : { 1u, 7u, 42u }) {
        Outline plan("A B >C >D >>E >>F G H >I >J K L M >N >>O P Q R S T", "A-C D-G E-F H-K I-J N-P Q-R");
        QRandomGenerator random(seed);
        const ProjectSnapshot original = projectSnapshot(*plan.project);
        int commands = 0;
        for (int step = 0; step < 150; ++step) {
            const qint64 rows = plan->outline().numberOfVisibleTasks();
            if (rows < 2)
                break;
            const qint64 row = random.bounded(int(rows));
            std::set<qint64> selection { row };
            if (random.bounded(3) == 0)
                selection.insert(random.bounded(int(rows)));
            const int before = plan.undoManager->undoCount();
            switch (random.bounded(8)) {
            case 0:
                plan->moveTasksAtRows(selection, random.bounded(int(rows + 1)));
                break;
            case 1:
                plan->indentTasksAtRows(selection);
                break;
            case 2: {
                ScriptedUser user;
                plan->outdentTasksAtRows(selection);
                break;
            }
            case 3:
                plan->collapseTasksAtRows(selection);
                break;
            case 4:
                plan->expandTasksAtRows(selection);
                break;
            case 5:
                if (random.bounded(4) == 0)
                    plan->clearTasksAtRows(selection);
                break;
            case 6: {
                QList<VLTaskPtr> tasks;
                for (const qint64 selected : selection) {
                    if (VLTask *task = plan->outline().taskAtRow(selected))
                        tasks.append(task->shared_from_this());
                }
                plan->copyTasks(plan->tasksForDraggedTasks(tasks), random.bounded(int(rows + 1)));
                break;
            }
            case 7:
                if (random.bounded(2) == 0)
                    plan->collapseAllTasks();
                else
                    plan->expandAllTasks();
                break;
            }
            plan.endUndoStep();
            if (plan.undoManager->undoCount() > before)
                ++commands;
            expectConsistent(*plan.project, "random step");
            if (HasFailure()) {
                ADD_FAILURE() << "seed " << seed << " step " << step;
                return;
            }
        }
        const ProjectSnapshot final = projectSnapshot(*plan.project);
        for (int i = 0; i < commands; ++i)
            plan.undoManager->undo();
        EXPECT_EQ(projectSnapshot(*plan.project), original) << "seed " << seed;
        for (int i = 0; i < commands; ++i)
            plan.undoManager->redo();
        EXPECT_EQ(projectSnapshot(*plan.project), final) << "seed " << seed;
    }
}
