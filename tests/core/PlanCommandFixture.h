// What the tests of plan-wide commands (progress tracking, moving the project
// and tasks in time) build their plans on: a plan on the standard calendar
// that starts Monday 8 January 2024 08:00 and shows its rows without the
// project summary, and the check that a command is one undo step that undo
// and redo replay exactly.
#pragma once

#include "CoreTestSupport.h"
#include "PlanStateSnapshot.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"

#include <gtest/gtest.h>

// January 2024: the 8th and the 15th are Mondays.
inline VLDateTime jan(qint64 day, qint64 hour = 0, qint64 minute = 0)
{
    return makeDate(2024, 1, day) + hour * 60 + minute;
}

struct PlanCommandFixture {
    TestProject fixture;
    VLProject *project = nullptr;

    PlanCommandFixture()
        : project(fixture.project.get())
    {
        project->setStartDate(jan(8, 8));
    }

    // Ends the setup of the tasks: the rows without the project summary,
    // then settle().
    void showRows()
    {
        project->setShowsProjectSummary(false);
        project->applyTaskFilter();
        settle();
    }

    // Progress recorded the way a typed actual duration records it.
    void recordProgress(VLTask *task, qint64 actualDuration)
    {
        task->setActualDuration(actualDuration);
        task->actualDurationDidChange();
        settle();
    }

    // Rebuilds and recalculates the plan and starts the undo history afresh.
    void settle()
    {
        project->modes().setNeedsRebuild(true);
        project->modes().setNeedsRecalc(true);
        project->recalcProjectWithRootTask(nullptr, true);
        // The rebuild may reorder the list; the rows follow it, as they do
        // after every command.
        project->applyTaskFilter();
        settleResumeDates(*project);
        fixture.endUndoStep();
        fixture.undoManager->removeAllActions();
    }

    qint64 row(const VLTask *task) const { return project->outline().rowForTask(task); }
};

// The command just run is one undo step with the action name: undo restores
// the archived plan exactly, redo the state after the command.
inline void expectOneUndoStep(PlanCommandFixture &plan, const PlanStateSnapshot &before, const char *actionKey)
{
    plan.fixture.endUndoStep();
    ASSERT_EQ(plan.fixture.undoManager->undoCount(), 1);
    EXPECT_EQ(plan.fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QLatin1String(actionKey)));
    const PlanStateSnapshot after = planStateSnapshot(*plan.project);
    plan.fixture.undoManager->undo();
    EXPECT_EQ(planStateSnapshot(*plan.project), before) << "undo";
    plan.fixture.undoManager->redo();
    EXPECT_EQ(planStateSnapshot(*plan.project), after) << "redo";
    plan.fixture.undoManager->undo();
    EXPECT_EQ(planStateSnapshot(*plan.project), before) << "undo after redo";
}
