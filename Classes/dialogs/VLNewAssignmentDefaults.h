// The values the new-assignments sheet proposes for the rows it prepares:
// start, delay, finish, working duration, units, work (or a material
// quantity) and cost of every new row, the spreading of the remaining work
// over the task's work assignments when resources join an effort-driven
// task, and the start, finish and work the task would then have.
//
// It writes only the rows' transient values (edited, default and new) and
// the task's edited values, nothing the plan saves or undoes; the sheet runs
// it after every change. Every division by a working duration or a plan
// option is guarded: a row whose span has no working time still gets finite
// units and work.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QList>

#include <memory>

class VLAssignment;
class VLTask;
enum class VLTaskKind : qint32;

struct VLNewAssignmentRows {
    VLTask *task = nullptr;
    VLTaskKind taskType {};
    bool effortDriven = false;
    // The sheet's new rows, by resource type, in table order.
    QList<std::shared_ptr<VLAssignment>> work;
    QList<std::shared_ptr<VLAssignment>> material;
    QList<std::shared_ptr<VLAssignment>> cost;
};

struct VLNewAssignmentTotals {
    // The task's work assignments with the new work rows.
    qint64 workAssignmentsCount = 0;
    VLDateTime taskStart = lastDate;
    VLDateTime taskFinish = nullDate;
    // Minutes.
    double taskWork = 0.0;
};

VLNewAssignmentTotals updateDefaultAssignmentValues(const VLNewAssignmentRows &rows);
