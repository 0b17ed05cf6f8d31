// Tasks scheduled from their assignments: adding, changing and removing
// assignments for every task type, effort driving and resource type, with the
// distributions kept consistent and every edit undone and redone exactly.
#include "CoreTestSupport.h"
#include "PlanStateSnapshot.h"
#include "TimephasedTestSupport.h"

#include "VLAssignment.h"
#include "VLAssignmentUndoDictionary.h"
#include "VLResource.h"
#include "VLTimePhasedDataItem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {


struct Fixture {
    TestProject project { 1 };
    VLTask *task = nullptr;
    QList<std::shared_ptr<VLResource>> resources;

    Fixture(VLTaskKind taskType, bool effortDriven, qint64 duration = 5 * Day)
    {
        task = project.task(1);
        task->setTaskType(taskType);
        task->setEffortDriven(effortDriven);
        task->setDuration(duration);
        task->durationDidChange();
        project->recalcProjectWithRootTask(nullptr, true);
        settleResumeDates(*project.project);
        project.endUndoStep();
    }

    VLResource *resource(VLResourceKind type, const QString &name)
    {
        auto resource = VLResource::resourceWithProject(project.project.get());
        resource->setType(type);
        resource->setName(name);
        resources.append(resource);
        return resource.get();
    }

    VLAssignmentPtr element(VLResource *resource, double units = 1.0, double cost = 0.0)
    {
        VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(project.project.get(), task, resource, units);
        if (cost > 0.0)
            assignment->setCost(cost);
        return assignment;
    }

    // The typed list made the task's assignment set, as the resource-names
    // column does: one undo step, then the recalculation.
    bool reconcile(const QList<VLAssignmentPtr> &list)
    {
        VLAssignmentUndoDictionaryPtr record;
        const bool changed = project->updateAssignmentsOfTask(task, list, &record);
        if (changed) {
            VLProject *p = project.project.get();
            project.undoManager->registerUndo(p, [p, record]() { p->_updateAssignmentsForUndo(record); });
            project->recalcProjectWithRootTask(nullptr, false);
        }
        project.endUndoStep();
        return changed;
    }

    VLAssignmentPtr assignmentOf(const VLResource *resource) const
    {
        for (const auto &assignment : task->assignments()) {
            if (assignment->resource() == resource)
                return assignment;
        }
        return nullptr;
    }

    // The task, its links, every resource and assignment with its values.
    PlanStateSnapshot state() const { return planStateSnapshot(*project.project); }

    void expectInvariants() const
    {
        double work = 0.0, cost = 0.0;
        for (const auto &assignment : task->assignments()) {
            SCOPED_TRACE(assignment->resource() ? assignment->resource()->name().toStdString() : "no resource");
            EXPECT_TRUE(std::isfinite(assignment->work()));
            EXPECT_TRUE(std::isfinite(assignment->units()));
            EXPECT_TRUE(std::isfinite(assignment->peakUnits()));
            EXPECT_GE(assignment->work(), 0.0);
            EXPECT_LE(assignment->actualWork(), assignment->work() + 1e-6);
            if (assignment->timephasedData())
                expectConsistent(*assignment->timephasedData(), assignment->calcCalendar(), task->durationEnumerated());
            if (assignment->resourceType() == VLResourceKind::Work)
                work += assignment->work();
            cost += assignment->cost();
        }
        EXPECT_EQ(task->work(), qint64(work));
        EXPECT_NEAR(task->cost(), cost + task->fixedCost(), 0.01);
        EXPECT_GE(task->duration(), 0);
        EXPECT_LE(task->start(), task->finish());
    }
};

struct Case {
    const char *name;
    VLTaskKind taskType;
    bool effortDriven;
    VLResourceKind resourceType;
};

const Case cases[] = {
    { "fixedUnitsEffortWork", VLTaskKind::FixedUnits, true, VLResourceKind::Work },
    { "fixedUnitsWork", VLTaskKind::FixedUnits, false, VLResourceKind::Work },
    { "fixedDurationEffortWork", VLTaskKind::FixedDuration, true, VLResourceKind::Work },
    { "fixedDurationWork", VLTaskKind::FixedDuration, false, VLResourceKind::Work },
    { "fixedWorkEffortWork", VLTaskKind::FixedWork, true, VLResourceKind::Work },
    { "fixedWorkWork", VLTaskKind::FixedWork, false, VLResourceKind::Work },
    { "fixedUnitsMaterial", VLTaskKind::FixedUnits, true, VLResourceKind::Material },
    { "fixedDurationMaterial", VLTaskKind::FixedDuration, false, VLResourceKind::Material },
    { "fixedWorkMaterial", VLTaskKind::FixedWork, true, VLResourceKind::Material },
    { "fixedUnitsCost", VLTaskKind::FixedUnits, false, VLResourceKind::Cost },
    { "fixedDurationCost", VLTaskKind::FixedDuration, true, VLResourceKind::Cost },
    { "fixedWorkCost", VLTaskKind::FixedWork, false, VLResourceKind::Cost },
};

class ResourceLoadedScheduling : public testing::TestWithParam<Case>
{
};

// Runs one edit, checks the invariants and that undo and redo restore the
// states before and after exactly.
template<typename Edit> void checkedEdit(Fixture &fixture, Edit edit)
{
    const PlanStateSnapshot before = fixture.state();
    edit();
    fixture.expectInvariants();
    const PlanStateSnapshot after = fixture.state();
    ASSERT_TRUE(fixture.project.undoManager->canUndo());
    fixture.project.undoManager->undo();
    EXPECT_EQ(fixture.state(), before) << "undo";
    fixture.project.undoManager->redo();
    EXPECT_EQ(fixture.state(), after) << "redo";
    fixture.expectInvariants();
}

TEST_P(ResourceLoadedScheduling, addChangeAndRemoveAssignments)
{
    const Case &c = GetParam();
    Fixture fixture(c.taskType, c.effortDriven);
    VLTask *task = fixture.task;
    const qint64 duration = task->duration();
    VLResource *first = fixture.resource(c.resourceType, QStringLiteral("First"));
    VLResource *second = fixture.resource(c.resourceType, QStringLiteral("Second"));
    const double cost = c.resourceType == VLResourceKind::Cost ? 100.0 : 0.0;

    // The first resource takes the whole task at its units.
    checkedEdit(fixture, [&] { EXPECT_TRUE(fixture.reconcile({ fixture.element(first, 1.0, cost) })); });
    const VLAssignmentPtr a = fixture.assignmentOf(first);
    ASSERT_TRUE(a);
    EXPECT_EQ(task->duration(), duration);
    switch (c.resourceType) {
    case VLResourceKind::Work:
        EXPECT_DOUBLE_EQ(a->work(), double(duration));
        EXPECT_EQ(task->work(), duration);
        break;
    case VLResourceKind::Material:
        EXPECT_DOUBLE_EQ(a->work(), 60.0); // one unit of material
        EXPECT_EQ(task->work(), 0);
        break;
    default:
        EXPECT_NEAR(task->cost(), 100.0, 0.01);
        EXPECT_EQ(task->work(), 0);
        break;
    }

    // A second resource of the same kind.
    checkedEdit(fixture, [&] { EXPECT_TRUE(fixture.reconcile({ a, fixture.element(second, 1.0, cost) })); });
    const VLAssignmentPtr b = fixture.assignmentOf(second);
    ASSERT_TRUE(b);
    if (c.resourceType == VLResourceKind::Work) {
        if (c.effortDriven) {
            // The work stays and is shared by units.
            EXPECT_EQ(task->work(), duration);
            EXPECT_NEAR(a->work(), double(duration) / 2.0, 1.0);
            EXPECT_NEAR(b->work(), double(duration) / 2.0, 1.0);
        } else {
            EXPECT_NEAR(b->work(), double(duration), 1.0);
            EXPECT_EQ(task->work(), qint64(a->work() + b->work()));
        }
        if (c.taskType == VLTaskKind::FixedDuration) {
            EXPECT_EQ(task->duration(), duration);
        }
    } else {
        EXPECT_EQ(task->duration(), duration);
        EXPECT_EQ(task->work(), 0);
    }

    // Half the units for the first resource.
    const double workBefore = double(task->work());
    const qint64 durationBefore = task->duration();
    checkedEdit(fixture, [&] { EXPECT_TRUE(fixture.reconcile({ fixture.element(first, 0.5, cost), b })); });
    EXPECT_DOUBLE_EQ(a->units(), 0.5);
    if (c.resourceType == VLResourceKind::Work) {
        if (c.taskType == VLTaskKind::FixedDuration) {
            EXPECT_EQ(task->duration(), durationBefore);
        } else {
            EXPECT_NEAR(double(task->work()), workBefore, 1.0);
        }
    }

    // The second resource leaves.
    const double workBeforeRemoval = double(task->work());
    checkedEdit(fixture, [&] { EXPECT_TRUE(fixture.project->removeAssignments({ b }, task)); });
    EXPECT_EQ(task->assignments().size(), 1);
    if (c.resourceType == VLResourceKind::Work && c.effortDriven) {
        EXPECT_NEAR(double(task->work()), workBeforeRemoval, 1.0);
    }
    if (c.resourceType != VLResourceKind::Work) {
        EXPECT_EQ(task->work(), 0);
    }

    // And the last one: the task is on its own again.
    checkedEdit(fixture, [&] { EXPECT_TRUE(fixture.reconcile({})); });
    EXPECT_TRUE(task->assignments().isEmpty());
    EXPECT_EQ(task->work(), 0);
    EXPECT_DOUBLE_EQ(task->cost(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(TaskTypes, ResourceLoadedScheduling, testing::ValuesIn(cases),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(ResourceLoadedSchedulingEdges, unchangedListChangesNothing)
{
    Fixture fixture(VLTaskKind::FixedUnits, true);
    VLResource *worker = fixture.resource(VLResourceKind::Work, QStringLiteral("Worker"));
    ASSERT_TRUE(fixture.reconcile({ fixture.element(worker) }));
    const PlanStateSnapshot before = fixture.state();
    VLAssignmentUndoDictionaryPtr record;
    EXPECT_FALSE(fixture.project->updateAssignmentsOfTask(fixture.task, fixture.task->assignments(), &record));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isEmpty());
    EXPECT_EQ(fixture.state(), before);
}

TEST(ResourceLoadedSchedulingEdges, newUnitsAloneRescheduleTheProject)
{
    // Only the units change: nothing is added or removed, and still the
    // task's new finish must reach its early dates and the project summary.
    Fixture fixture(VLTaskKind::FixedUnits, false);
    VLResource *worker = fixture.resource(VLResourceKind::Work, QStringLiteral("Worker"));
    ASSERT_TRUE(fixture.reconcile({ fixture.element(worker) }));
    const VLDateTime finishBefore = fixture.task->finish();
    ASSERT_TRUE(fixture.reconcile({ fixture.element(worker, 0.5) }));
    EXPECT_GT(fixture.task->finish(), finishBefore);
    EXPECT_EQ(fixture.task->earlyFinish(), fixture.task->finish());
    EXPECT_EQ(fixture.project->projectTask()->finish(), fixture.task->finish());
}

TEST(ResourceLoadedSchedulingEdges, workAssignmentsFinishIgnoresListOrder)
{
    // A work assignment over 3 days and a material one over 5: the task's
    // duration follows the work assignment whichever comes first.
    for (bool materialFirst : { false, true }) {
        SCOPED_TRACE(materialFirst ? "material first" : "work first");
        Fixture fixture(VLTaskKind::FixedDuration, false, 5 * Day);
        VLResource *worker = fixture.resource(VLResourceKind::Work, QStringLiteral("Worker"));
        VLResource *material = fixture.resource(VLResourceKind::Material, QStringLiteral("Material"));
        const VLAssignmentPtr work = fixture.element(worker);
        const VLAssignmentPtr stuff = fixture.element(material);
        fixture.project->modes().setMultipleAssignments(true);
        if (materialFirst)
            fixture.project->addAssignment(stuff);
        fixture.project->addAssignment(work);
        if (!materialFirst)
            fixture.project->addAssignment(stuff);
        fixture.project->modes().setMultipleAssignments(false);
        work->setFinish(fixture.task->finishForDate(fixture.task->start(), 3 * Day));
        stuff->setFinish(fixture.task->finishForDate(fixture.task->start(), 5 * Day));
        fixture.task->updateWorkAssignmentsCount();
        fixture.task->calculateAllValuesFromAssignments();
        EXPECT_EQ(fixture.task->finish(), stuff->finish());
        EXPECT_EQ(fixture.task->duration(), 3 * Day);
    }
}

TEST(ResourceLoadedSchedulingEdges, removalWithoutUnitsSharesWorkEqually)
{
    Fixture fixture(VLTaskKind::FixedWork, true);
    VLResource *first = fixture.resource(VLResourceKind::Work, QStringLiteral("First"));
    VLResource *second = fixture.resource(VLResourceKind::Work, QStringLiteral("Second"));
    VLResource *third = fixture.resource(VLResourceKind::Work, QStringLiteral("Third"));
    ASSERT_TRUE(fixture.reconcile({ fixture.element(first), fixture.element(second), fixture.element(third) }));
    const VLAssignmentPtr a = fixture.assignmentOf(first);
    const VLAssignmentPtr b = fixture.assignmentOf(second);
    const VLAssignmentPtr c = fixture.assignmentOf(third);
    ASSERT_TRUE(a && b && c);
    b->setUnits(0.0);
    c->setUnits(0.0);
    const double removed = a->work();
    const double bWork = b->work(), cWork = c->work();
    ASSERT_TRUE(fixture.project->removeAssignments({ a }, fixture.task));
    EXPECT_TRUE(std::isfinite(b->work()));
    EXPECT_TRUE(std::isfinite(c->work()));
    EXPECT_NEAR(b->work() + c->work(), bWork + cWork + removed, 1.0);
    fixture.expectInvariants();
}

TEST(ResourceLoadedSchedulingEdges, addedWorkAssignmentWithoutUnitsStaysFinite)
{
    Fixture fixture(VLTaskKind::FixedUnits, false);
    VLResource *worker = fixture.resource(VLResourceKind::Work, QStringLiteral("Worker"));
    ASSERT_TRUE(fixture.reconcile({ fixture.element(worker, 0.0) }));
    const VLAssignmentPtr a = fixture.assignmentOf(worker);
    ASSERT_TRUE(a);
    EXPECT_TRUE(std::isfinite(a->peakUnits()));
    EXPECT_TRUE(std::isfinite(a->work()));
    fixture.expectInvariants();
}

} // namespace
