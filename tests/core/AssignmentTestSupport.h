// A project with one task and resources of each type, and assignments made the
// way the project makes them, for the assignment tests.
#pragma once

#include "CoreTestSupport.h"
#include "TimephasedTestSupport.h"
#include "VLAssignment.h"
#include "VLClock.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceCostRateTableItem.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <cmath>

using enum VLResourceKind;
using enum VLTaskKind;

struct AssignmentFixture {
    // The plan starts on a Monday: the task's working week then lies in one calendar week.
    VLClockPin monday { QDateTime(QDate(2021, 3, 1), QTime(9, 0), Qt::UTC) };
    TestProject fixture;
    VLProject *project = nullptr;
    VLTask *task = nullptr;
    QList<VLAssignmentPtr> assignments;

    explicit AssignmentFixture(qint64 taskDuration = 2400)
    {
        project = fixture.project.get();
        task = fixture.addTask(QStringLiteral("Build"), nullptr, taskDuration);
    }

    VLResource *addResource(VLResourceKind type, const QString &name)
    {
        auto resource = VLResource::resourceWithProject(project);
        resource->setName(name);
        resource->setType(type);
        project->addResource(resource);
        return resource.get();
    }

    // Created, then listed with task and resource as the project lists it.
    VLAssignment *assign(VLResource *resource, double units, VLTask *on = nullptr)
    {
        VLTask *target = on ? on : task;
        VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(project, target, resource, units);
        target->addAssignment(assignment);
        if (resource)
            resource->addAssignment(assignment);
        assignments.append(assignment);
        return assignment.get();
    }

    VLDateTime start() const { return project->startDate(); }
};

// The invariants every assignment operation keeps.
inline void expectAssignmentConsistent(const VLAssignment &assignment)
{
    SCOPED_TRACE("assignment invariants");
    for (double value : { assignment.work(), assignment.actualWork(), assignment.overtimeWork(),
             assignment.actualOvertimeWork(), assignment.units(), assignment.peakUnits(), assignment.cost(),
             assignment.actualCost(), assignment.remainingCost(), assignment.overtimeCost() })
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_LE(assignment.actualWork(), assignment.work() + 1e-6);
    EXPECT_LE(assignment.overtimeWork(), assignment.work() + 1e-6);
    EXPECT_LE(assignment.actualOvertimeWork(), assignment.overtimeWork() + 1e-6);
    EXPECT_GE(assignment.percentWorkComplete(), 0);
    EXPECT_LE(assignment.percentWorkComplete(), 100);
    EXPECT_GE(assignment.duration(), 0);
    if (assignment.start() != nullDate && assignment.finish() != nullDate) {
        EXPECT_LE(assignment.start(), assignment.finish());
    }
    ASSERT_NE(assignment.timephasedData(), nullptr);
    // Without work every interval reads as a split to the list checker.
    if (assignment.timephasedData()->work() > 0.0)
        expectConsistent(*assignment.timephasedData(), assignment.calcCalendar(), assignment.durationEnumerated());
}
