// The one way a file's load ends (VLProjectLoad), whichever reader made the
// plan: the project's switches come back, the rows of the sheet are there,
// only a plan another program scheduled from its finish is pinned where the
// file put it, and a load given up leaves a new project.
#include "CoreTestSupport.h"
#include "TestDates.h"

#include "VLException.h"
#include "VLProject.h"
#include "VLProjectLoad.h"
#include "VLTask.h"

#include <gtest/gtest.h>

namespace
{

void expectSwitchesBack(const VLProject &project)
{
    EXPECT_TRUE(project.modes().registerUndo());
    EXPECT_TRUE(project.modes().notify());
    EXPECT_FALSE(project.modes().inFileLoad());
    EXPECT_FALSE(project.modes().isMultipleTasks());
    EXPECT_FALSE(project.modes().isMultipleLinks());
    EXPECT_FALSE(project.modes().isMultipleResources());
    EXPECT_FALSE(project.modes().isMultipleAssignments());
    EXPECT_FALSE(project.modes().leafSectionsDeferred());
}

// A task a reader placed three days into a plan scheduled from its finish.
VLTask *placeTask(VLProject &project, VLDateTime start)
{
    const VLTaskPtr task = VLTask::taskWithProject(&project, QStringLiteral("Placed"), start, 480);
    project.addTask(task, project.projectTask());
    task->setStartValue(start);
    task->setFinishValue(start + 540);
    return task.get();
}

} // namespace

TEST(ProjectLoad, OnlyAForeignPlanScheduledFromItsFinishIsPinnedWhereTheFilePutIt)
{
    const struct {
        const char *name;
        VLProjectLoad::Source source;
        bool pinned;
    } rows[] = {
        { "foreign plan", VLProjectLoad::Source::ForeignPlan, true },
        { "native archive", VLProjectLoad::Source::NativeArchive, false },
        { "legacy archive", VLProjectLoad::Source::LegacyArchive, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestProject plan;
        plan->options().setScheduleFromStart(false);
        const VLDateTime start = plan->startDate() + 3 * 1440;
        VLTask *task = nullptr;
        {
            VLProjectLoad load(*plan.project, row.source);
            task = placeTask(*plan.project, start);
            load.finish();
            // Still one load: nothing of it is undone or told.
            EXPECT_FALSE(plan->modes().registerUndo());
            EXPECT_FALSE(plan->modes().notify());
        }
        expectSwitchesBack(*plan.project);
        EXPECT_EQ(plan->outline().numberOfVisibleTasks(), 1) << "the task is a row of the sheet";
        if (row.pinned) {
            EXPECT_EQ(task->constraintType(), VLConstraintType::MustStartOn);
            EXPECT_EQ(task->constraintDate(), start);
            EXPECT_EQ(task->start(), start);
        } else {
            EXPECT_NE(task->constraintType(), VLConstraintType::MustStartOn);
        }
        EXPECT_FALSE(plan.undoManager->canUndo());
    }
}

TEST(ProjectLoad, ALoadGivenUpOrLeftByAnExceptionLeavesANewProject)
{
    for (const bool thrown : { false, true }) {
        SCOPED_TRACE(thrown ? "exception" : "given up");
        TestProject plan;
        try {
            VLProjectLoad load(*plan.project, VLProjectLoad::Source::ForeignPlan);
            plan->setTitle(QStringLiteral("Half read"));
            placeTask(*plan.project, plan->startDate());
            if (thrown)
                throw VLException(QStringLiteral("VLTestException"), QStringLiteral("damaged"));
            load.abandon();
        } catch (const VLException &) {
        }
        expectSwitchesBack(*plan.project);
        EXPECT_EQ(plan->tasks().size(), TestProject()->tasks().size());
        EXPECT_EQ(plan->info().title(), TestProject()->info().title());
        EXPECT_FALSE(plan.undoManager->canUndo());
    }
}
