#include "PlanCommandFixture.h"
#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLResource.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Phase (A, B), C on a Monday start; resource Rita works on A, Carl on C.
// Baselines 0 and 1 were saved once, then A grew to three days, so that the
// current plan differs from what they hold.
struct BaselinePlan : PlanCommandFixture {
    VLTask *phase = nullptr;
    VLTask *a = nullptr;
    VLTask *b = nullptr;
    VLTask *c = nullptr;
    VLResource *rita = nullptr;
    VLResource *carl = nullptr;

    BaselinePlan()
    {
        phase = fixture.addTask(QStringLiteral("Phase"));
        a = fixture.addTask(QStringLiteral("A"), phase, 960);
        b = fixture.addTask(QStringLiteral("B"), phase, 480);
        c = fixture.addTask(QStringLiteral("C"), nullptr, 480);
        rita = assign(a, QStringLiteral("Rita"));
        carl = assign(c, QStringLiteral("Carl"));
        project->setShowsProjectSummary(false);
        project->applyTaskFilter();
        project->recalcProjectWithRootTask(nullptr, true);
        project->saveBaseline(0);
        project->saveBaseline(1);
        a->setDuration(1440);
        a->durationDidChange();
        settle();
    }

    VLResource *assign(VLTask *task, const QString &name)
    {
        auto resource = VLResource::resourceWithProject(project);
        resource->setName(name);
        resource->setType(VLResourceKind::Work);
        project->addResource(resource);
        VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(project, task, resource.get(), 1.0);
        project->addAssignment(assignment);
        return resource.get();
    }
};

VLDateTime baselineStart(const VLEntry *entry, quint64 index)
{
    return entry->baselineAtIndex(index)->start();
}

bool savedNow(VLDateTime saved, VLDateTime before)
{
    return saved != nullDate && saved >= before && saved <= now();
}

struct BaselineCase {
    const char *name;
    std::function<void(BaselinePlan &)> command;
    const char *actionName;
    // Checks the plan after the command; before is the time it started.
    std::function<void(BaselinePlan &, VLDateTime before)> expect;
};

class ProjectBaselineCommandTest : public ::testing::TestWithParam<BaselineCase>
{
};

TEST_P(ProjectBaselineCommandTest, ChangesThenUndoAndRedoRestoreExactly)
{
    const BaselineCase &item = GetParam();
    BaselinePlan plan;
    NotificationRecorder recorder({ VLProjectInfoDidChangeNotification });
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    const VLDateTime started = now();

    item.command(plan);
    plan.fixture.endUndoStep();
    item.expect(plan, started);
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 1);
    EXPECT_FALSE(planStateSnapshot(*plan.project) == before);
    expectOneUndoStep(plan, before, item.actionName);
}

void expectWholePlanSaved(BaselinePlan &plan, quint64 index, VLDateTime before)
{
    EXPECT_TRUE(savedNow(plan.project->info().baselineSaveDate(index), before));
    for (const VLTaskPtr &task : plan.project->tasks()) {
        EXPECT_EQ(baselineStart(task.get(), index), task->start()) << qPrintable(task->name());
        EXPECT_EQ(task->baselineAtIndex(index)->finish(), task->finish()) << qPrintable(task->name());
        EXPECT_EQ(task->baselineAtIndex(index)->duration(), task->duration()) << qPrintable(task->name());
    }
    for (const auto &resource : plan.project->resources())
        EXPECT_TRUE(savedNow(resource->baselineAtIndex(index)->saved(), before));
    for (const auto &assignment : plan.project->assignments()) {
        EXPECT_EQ(baselineStart(assignment.get(), index), assignment->start());
        EXPECT_EQ(assignment->baselineAtIndex(index)->finish(), assignment->finish());
    }
}

BaselineCase saveAll(const char *name, quint64 index)
{
    return { name, [index](BaselinePlan &plan) { plan.project->saveBaseline(index); },
        "VLUndoActionProjectSaveBaseline",
        [index](BaselinePlan &plan, VLDateTime before) { expectWholePlanSaved(plan, index, before); } };
}

// Saving the row of A saves A, Phase above it, A's assignment and Rita; B,
// C, Carl and the project summary keep what they had.
BaselineCase saveRowOfA(const char *name, quint64 index)
{
    return { name, [index](BaselinePlan &plan) { plan.project->saveBaseline(index, { plan.row(plan.a) }); },
        "VLUndoActionProjectSaveBaseline",
        [index](BaselinePlan &plan, VLDateTime before) {
            EXPECT_TRUE(savedNow(plan.project->info().baselineSaveDate(index), before));
            EXPECT_EQ(plan.a->baselineAtIndex(index)->duration(), 1440);
            EXPECT_EQ(baselineStart(plan.a, index), plan.a->start());
            EXPECT_EQ(plan.phase->baselineAtIndex(index)->finish(), plan.phase->finish());
            EXPECT_TRUE(savedNow(plan.a->assignments().first()->baselineAtIndex(index)->saved(), before));
            EXPECT_TRUE(savedNow(plan.rita->baselineAtIndex(index)->saved(), before));
            for (const VLEntry *untouched : std::initializer_list<const VLEntry *> {
                     plan.b, plan.c, plan.carl, plan.c->assignments().first().get(), plan.project->projectTask() })
                EXPECT_FALSE(savedNow(untouched->baselineAtIndex(index)->saved(), before));
        } };
}

const BaselineCase baselineCases[] = {
    saveAll("SaveBaseline0", 0),
    saveAll("SaveBaseline2NeverSavedBefore", 2),
    saveAll("SaveBaseline10", 10),
    saveRowOfA("SaveRowBaseline7", 7),
    saveRowOfA("SaveRowBaseline5", 5),
    { "CopyBaseline0To3", [](BaselinePlan &plan) { plan.project->copyBaseline(0, 3); },
        "VLUndoActionProjectCopyBaseline",
        [](BaselinePlan &plan, VLDateTime before) {
            // The copy is dated now, not when baseline 0 was saved.
            EXPECT_TRUE(savedNow(plan.project->info().baselineSaveDate(3), before));
            for (const VLTaskPtr &task : plan.project->tasks()) {
                EXPECT_EQ(task->baselineAtIndex(3)->duration(), task->baselineAtIndex(0)->duration());
                EXPECT_EQ(baselineStart(task.get(), 3), baselineStart(task.get(), 0));
            }
            EXPECT_EQ(plan.a->baselineAtIndex(3)->duration(), 960);
            EXPECT_EQ(baselineStart(plan.rita, 3), baselineStart(plan.rita, 0));
        } },
    { "ClearBaseline1", [](BaselinePlan &plan) { plan.project->clearBaseline(1); }, "VLUndoActionProjectClearBaseline",
        [](BaselinePlan &plan, VLDateTime) {
            EXPECT_EQ(plan.project->info().baselineSaveDate(1), nullDate);
            EXPECT_TRUE(plan.project->isEmptyBaseline(1));
            EXPECT_FALSE(plan.project->isEmptyBaseline(0));
            for (const VLTaskPtr &task : plan.project->tasks())
                EXPECT_TRUE(task->baselineAtIndex(1)->isEmpty());
            EXPECT_EQ(baselineStart(plan.rita, 1), nullDate);
        } },
    { "ClearCurrentBaselineRecalculatesVariances", [](BaselinePlan &plan) { plan.project->clearBaseline(0); },
        "VLUndoActionProjectClearBaseline",
        [](BaselinePlan &plan, VLDateTime) {
            EXPECT_TRUE(plan.project->isEmptyBaseline(0));
            // Against an empty baseline (duration 0) the variance is the
            // whole duration, no longer the 480 minutes A grew by.
            EXPECT_EQ(plan.a->durationVariance(), plan.a->duration());
            EXPECT_EQ(plan.a->durationVariance(), 1440);
        } },
    { "ClearAllBaselines", [](BaselinePlan &plan) { plan.project->clearAllBaselines(); },
        "VLUndoActionProjectClearAllBaselines",
        [](BaselinePlan &plan, VLDateTime) {
            for (quint64 index = 0; index <= 10; ++index) {
                EXPECT_EQ(plan.project->info().baselineSaveDate(index), nullDate);
                EXPECT_TRUE(plan.project->isEmptyBaseline(index));
            }
        } },
};

INSTANTIATE_TEST_SUITE_P(Commands, ProjectBaselineCommandTest, ::testing::ValuesIn(baselineCases),
    [](const ::testing::TestParamInfo<BaselineCase> &info) { return std::string(info.param.name); });

TEST(ProjectBaselinesTest, UndoOfClearingTheCurrentBaselineBringsItsVariancesBack)
{
    BaselinePlan plan;
    ASSERT_EQ(plan.a->durationVariance(), 480);
    plan.project->clearBaseline(0);
    plan.fixture.endUndoStep();
    plan.fixture.undoManager->undo();
    EXPECT_EQ(plan.a->durationVariance(), 480);
}

TEST(ProjectBaselinesTest, TheUndoSwitchGovernsCommandsButNotTheirInverses)
{
    BaselinePlan plan;
    plan.project->modes().setRegisterUndo(false);
    plan.project->saveBaseline(4);
    plan.fixture.endUndoStep();
    EXPECT_FALSE(plan.fixture.undoManager->canUndo());

    // The inverse registers its counterpart whatever the switch says.
    const PlanStateSnapshot saved = planStateSnapshot(*plan.project);
    VLProject::BaselineUndoDictionary record = plan.project->getBaselineUndoDictionaryForIndex(4);
    plan.project->clearBaseline(4);
    plan.project->_updateBaseline(record);
    plan.fixture.endUndoStep();
    EXPECT_EQ(planStateSnapshot(*plan.project), saved);
    EXPECT_TRUE(plan.fixture.undoManager->canUndo());
}

TEST(ProjectBaselinesTest, CommandsWithNothingToDoLeaveNoUndoStep)
{
    BaselinePlan plan;
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    plan.project->saveBaseline(11);
    plan.project->saveBaseline(0, {});
    plan.project->saveBaseline(0, { 999 });
    plan.project->copyBaseline(2, 2);
    plan.project->clearBaseline(12);
    plan.fixture.endUndoStep();
    EXPECT_FALSE(plan.fixture.undoManager->canUndo());
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
}

TEST(ProjectBaselinesTest, TheUndoRecordHoldsCopiesThatNameTheirEntries)
{
    BaselinePlan plan;
    const VLProject::BaselineUndoDictionary record = plan.project->getBaselineUndoDictionaryForIndex(0);
    EXPECT_EQ(record.index, 0u);
    EXPECT_EQ(record.saveDate, plan.project->info().baselineSaveDate(0));
    ASSERT_EQ(record.tasksBaselines.size(), plan.project->outline().numberOfTasks());
    EXPECT_EQ(record.tasksBaselines.first()->entry(), plan.project->projectTask());
    EXPECT_EQ(record.resourceBaselines.size(), 2);
    EXPECT_EQ(record.assignmentBaselines.size(), 2);
    // Later changes of the entries leave the record alone.
    plan.project->saveBaseline(0);
    EXPECT_EQ(record.tasksBaselines.at(plan.project->outline().indexOfTask(plan.a))->duration(), 960);
}

} // namespace
