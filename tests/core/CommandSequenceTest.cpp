// A long seeded sequence of user commands over a plan with summaries, links
// and resources: every command is one undo step, undoing them all gives back
// the plan byte for byte, and redoing them all gives the state after the
// commands.
#include "AssignmentTestSupport.h"
#include "PlanStateSnapshot.h"
#include "VLRecurringTaskData.h"
#include "VLTaskColumns.h"
#include "VLTaskSection.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace
{

constexpr int SummaryCount = 20;
constexpr int ChildrenPerSummary = 9; // 200 tasks with the summaries
constexpr int CommandCount = 500;

struct SequencePlan : AssignmentFixture {
    SequencePlan()
        : AssignmentFixture(480)
    {
        QList<VLResource *> workers;
        for (int i = 0; i < 5; ++i)
            workers.append(addResource(Work, QStringLiteral("Worker %1").arg(i)));
        VLTask *previous = task;
        for (int s = 0; s < SummaryCount; ++s) {
            VLTask *summary = fixture.addTask(QStringLiteral("Phase %1").arg(s));
            for (int c = 0; c < ChildrenPerSummary; ++c) {
                VLTask *child
                    = fixture.addTask(QStringLiteral("Task %1.%2").arg(s).arg(c), summary, 480 * (1 + (s + c) % 4));
                if (c % 3 != 0)
                    project->addLink(
                        VLLink::linkWithProject(project, previous, child, VLLinkType::FinishToStart), VLChange::None);
                if (c % 4 == 1) {
                    project->addAssignments(
                        { VLAssignment::assignmentWithProject(project, child, workers[(s + c) % 5], 1.0) },
                        FixedUnits, false, child);
                }
                previous = child;
            }
        }
        project->recalcProjectWithRootTask(nullptr, true);
        project->applyTaskFilter();
        fixture.endUndoStep();
        fixture.undoManager->removeAllActions();
        settle();
    }

    // Resume dates and bar sections are caches the commands leave as a pass
    // gives them; settle them before comparing.
    void settle() const
    {
        settleResumeDates(*project);
        for (const VLTaskPtr &each : project->tasks())
            each->rebuildSections();
    }

    std::set<qint64> selection(QRandomGenerator &random) const
    {
        const int rows = int(project->outline().numberOfVisibleTasks());
        std::set<qint64> rowsChosen { random.bounded(rows) };
        if (random.bounded(3) == 0)
            rowsChosen.insert(random.bounded(rows));
        return rowsChosen;
    }

    // One user command chosen by the generator; answers its name.
    const char *runCommand(QRandomGenerator &random)
    {
        const int rows = int(project->outline().numberOfVisibleTasks());
        const std::set<qint64> rowsChosen = selection(random);
        const qint64 row = *rowsChosen.begin();
        VLTask *target = project->outline().taskAtRow(row);
        switch (random.bounded(14)) {
        case 0:
            project->createTaskAtRow(random.bounded(rows + 1));
            return "insert";
        case 1:
            if (rows > 100)
                project->removeTasksAtRows(rowsChosen);
            return "remove";
        case 2:
            project->moveTasksAtRows(rowsChosen, random.bounded(rows + 1));
            return "move";
        case 3: {
            QList<VLTaskPtr> tasks;
            for (const qint64 chosen : rowsChosen) {
                if (VLTask *each = project->outline().taskAtRow(chosen))
                    tasks.append(each->shared_from_this());
            }
            project->copyTasks(project->tasksForDraggedTasks(tasks), random.bounded(rows + 1));
            return "copy";
        }
        case 4:
            project->indentTasksAtRows(rowsChosen);
            return "indent";
        case 5:
            project->outdentTasksAtRows(rowsChosen);
            return "outdent";
        case 6:
            project->linkTasksAtRows({ row, random.bounded(rows) });
            return "link";
        case 7:
            project->unlinkTasksAtRows(rowsChosen);
            return "unlink";
        case 8: {
            if (!target || target->isProjectSummaryTask())
                return "edit";
            switch (random.bounded(3)) {
            case 0:
                target->setValue(QStringLiteral("Renamed %1").arg(random.bounded(1000)), VLTaskName,
                    VLChange::RegisterUndo | VLChange::Notify, {});
                break;
            case 1:
                if (!target->summary())
                    target->setValue(
                        qint64(480 * (1 + random.bounded(5))), VLTaskDuration, VLChange::RegisterUndo, nullptr);
                break;
            default:
                target->setValue(
                    qint64(random.bounded(1000)), VLTaskPriority, VLChange::RegisterUndo | VLChange::Notify, {});
                break;
            }
            return "edit";
        }
        case 9:
            project->saveBaseline(quint64(random.bounded(11)), rowsChosen);
            return "baseline";
        case 10:
            project->moveTasksAtRowsByDays(rowsChosen, qint64(random.bounded(7)) - 3);
            return "move in time";
        case 11:
            if (target)
                project->updateCompleteThrough(target->start() + VLMinutesPerDay, rowsChosen);
            return "progress";
        case 12: {
            VLRecurringTaskData data;
            data.setName(QStringLiteral("Review"));
            data.setStart(project->startDate());
            data.setDuration(240);
            data.setDurationFormat(7);
            data.setRecurrenceType(2);
            for (int i = 0; i < 3; ++i)
                data.startDates().append(project->startDate() + VLDateTime(i) * 7 * VLMinutesPerDay);
            project->addRecurringTasks(data, random.bounded(rows + 1));
            return "recurring";
        }
        default:
            if (random.bounded(2) == 0)
                project->collapseTasksAtRows(rowsChosen);
            else
                project->expandTasksAtRows(rowsChosen);
            return "collapse";
        }
    }
};

} // namespace

TEST(CommandSequenceTest, FiveHundredCommandsUndoAndRedoExactly)
{
    ScriptedUser user;
    SequencePlan plan;
    ASSERT_GE(plan.project->outline().numberOfTasks(), 200);
    const PlanStateSnapshot original = planStateSnapshot(*plan.project);
    // VELARO_SEQUENCE_SEED runs another sequence, to explore beyond the fixed one.
    const quint32 seed = qEnvironmentVariableIsSet("VELARO_SEQUENCE_SEED")
        ? quint32(qEnvironmentVariableIntValue("VELARO_SEQUENCE_SEED"))
        : 20261213u;
    QRandomGenerator random(seed);
    int steps = 0;
    QStringList log;
    for (int i = 0; i < CommandCount; ++i) {
        const int before = plan.fixture.undoManager->undoCount();
        const char *name = plan.runCommand(random);
        plan.fixture.endUndoStep();
        const int added = plan.fixture.undoManager->undoCount() - before;
        ASSERT_LE(added, 1) << "command " << i << " (" << name << ") made more than one undo step";
        steps += added;
        if (added)
            log.append(QString::fromLatin1(name));
    }
    ASSERT_GT(steps, CommandCount / 2);
    plan.settle();
    const PlanStateSnapshot final = planStateSnapshot(*plan.project);

    for (int i = 0; i < steps; ++i)
        plan.fixture.undoManager->undo();
    plan.settle();
    EXPECT_EQ(planStateSnapshot(*plan.project), original) << "after undoing " << steps << " commands";
    for (int i = 0; i < steps; ++i)
        plan.fixture.undoManager->redo();
    plan.settle();
    EXPECT_EQ(planStateSnapshot(*plan.project), final) << "after redoing " << steps << " commands";
}
