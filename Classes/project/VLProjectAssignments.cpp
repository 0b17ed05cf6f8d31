// The project's assignment list: where assignments enter and leave the model,
// the commands built on that, their undo records, and the reconciliation of a
// task's assignments with a typed list.
#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLAssignment.h"
#include "VLAssignmentUndoDictionary.h"
#include "VLCalendar.h"
#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <algorithm>
#include <cmath>

namespace {




// Floating values differ when they are unequal or either is not a number.
bool differs(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || a != b;
}

// A quotient that stays finite: fallback when the divisor is not above 0.
double safeDivide(double numerator, double denominator, double fallback)
{
    if (!(denominator > 0.0))
        return fallback;
    const double value = numerator / denominator;
    return std::isfinite(value) ? value : fallback;
}

// The tasks at the rows, in row order, each once.
QList<VLTask *> distinctTasksAtRows(const VLProject &project, const QList<qint64> &rows)
{
    QList<qint64> sortedRows = rows;
    std::sort(sortedRows.begin(), sortedRows.end());
    QList<VLTask *> tasks;
    for (qint64 row : std::as_const(sortedRows)) {
        if (VLTask *task = project.outline().taskAtRow(row); task && !tasks.contains(task))
            tasks.append(task);
    }
    return tasks;
}

} // namespace

// The steps of this file's commands.
struct VLProject::AssignmentSteps {
    // A new undo record with empty lists and, with a task, a copy of its values.
    static VLAssignmentUndoDictionaryPtr assignmentUndoDictionaryWithTask(VLTask *task);
    static void registerAssignmentsUndo(
        VLProject &p, const VLAssignmentUndoDictionaryPtr &record, const char *actionName);
    // The end of a command on one task's assignments: the task takes its
    // values from them (adjust as in VLTask::assignmentsDidChange), then the
    // recalculation outside a batch, the undo and the notification.
    static void finishTaskAssignmentsCommand(VLProject &p, VLTask *task, bool adjust, bool wasMultiple,
        const VLAssignmentUndoDictionaryPtr &record, const char *actionName);
    static void removeAssignmentsGivingWorkBack(
        VLProject &p, const QList<VLAssignmentPtr> &assignments, VLTask *task, VLAssignmentUndoDictionary &record);
    static void moveAssignmentToResource(VLProject &p, VLAssignment *assignment, VLResource *resource);
    static void layOutAddedAssignments(
        VLProject &p, VLTask *task, const QList<VLAssignmentPtr> &added, VLAssignmentUndoDictionary &record);
};

bool VLAssignmentUndoDictionary::hasUpdateCopyOf(quint64 uid) const
{
    return std::any_of(update.cbegin(), update.cend(), [uid](const auto &copy) { return copy && copy->uid() == uid; });
}

// ---------------------------------------------------------------------------
// Undo records

VLAssignmentUndoDictionaryPtr VLProject::AssignmentSteps::assignmentUndoDictionaryWithTask(VLTask *task)
{
    auto record = std::make_shared<VLAssignmentUndoDictionary>();
    if (task) {
        record->task = task;
        record->oldTaskValues = task->copy();
    }
    return record;
}

// ---------------------------------------------------------------------------
// The two primitives

bool VLProject::addAssignment(const VLAssignmentPtr &assignment)
{
    if (!assignment)
        return false;
    if (!m_assignments.contains(assignment))
        m_assignments.append(assignment);
    if (VLTask *task = assignment->task())
        task->addAssignment(assignment);
    if (VLResource *resource = assignment->resource())
        resource->addAssignment(assignment);
    m_modes.setNeedsRecalc(true);
    if (!m_modes.isMultipleAssignments() && assignment->task())
        assignment->task()->assignmentsDidChange(true);
    return true;
}

bool VLProject::removeAssignment(const VLAssignmentPtr &assignment)
{
    if (!assignment)
        return false;
    // The caller's pointer may be the list's only owner.
    const VLAssignmentPtr keep = assignment;
    if (VLTask *task = keep->task())
        task->removeAssignment(keep.get());
    if (VLResource *resource = keep->resource())
        resource->removeAssignment(keep.get());
    m_assignments.removeIf([&keep](const VLAssignmentPtr &listed) { return listed.get() == keep.get(); });
    m_modes.setNeedsRecalc(true);
    if (!m_modes.isMultipleAssignments() && keep->task())
        keep->task()->assignmentsDidChange(true);
    return true;
}

// ---------------------------------------------------------------------------
// Undo

void VLProject::AssignmentSteps::registerAssignmentsUndo(
    VLProject &p, const VLAssignmentUndoDictionaryPtr &record, const char *actionName)
{
    VLUndoManager *undoManager = p.documentUndoManager();
    if (!undoManager)
        return;
    undoManager->registerUndo(&p, [&p, record]() { p._updateAssignmentsForUndo(record); });
    if (actionName)
        undoManager->setActionName(VLUndoActionName(actionName));
}

void VLProject::AssignmentSteps::finishTaskAssignmentsCommand(VLProject &p, VLTask *task, bool adjust, bool wasMultiple,
    const VLAssignmentUndoDictionaryPtr &record, const char *actionName)
{
    p.m_modes.setNeedsRecalc(true);
    task->assignmentsDidChange(adjust);
    if (!wasMultiple)
        p.recalcProjectWithRootTask(nullptr, false);
    if (p.m_modes.registerUndo())
        registerAssignmentsUndo(p, record, actionName);
    if (p.m_modes.notify())
        p.postDocumentNotification(VLNumberOfAssignmentsDidChangeNotification);
}

void VLProject::_updateAssignmentsForUndo(const VLAssignmentUndoDictionaryPtr &record)
{
    if (!record)
        return;
    VLTask *task = record->task;
    VLAssignmentUndoDictionaryPtr inverse = AssignmentSteps::assignmentUndoDictionaryWithTask(task);
    inverse->toAdd = record->removeAdd;
    inverse->removeAdd = record->toAdd;

    const bool wasMultiple = m_modes.isMultipleAssignments();
    VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
    for (const auto &assignment : std::as_const(record->toAdd))
        addAssignment(assignment);
    for (const auto &assignment : std::as_const(record->removeAdd))
        removeAssignment(assignment);
    for (const auto &copy : std::as_const(record->update)) {
        VLAssignment *live = copy ? m_assignmentCollection.assignmentWithUID(copy->uid()) : nullptr;
        if (!live)
            continue;
        inverse->update.append(live->undoObject());
        live->updateValues(*copy);
    }
    batch.restore();
    m_modes.setNeedsRecalc(true);
    if (wasMultiple) {
        if (task && record->oldTaskValues)
            task->updateValues(*record->oldTaskValues);
    } else {
        if (task) {
            task->assignmentsDidChange(true);
            if (record->oldTaskValues)
                task->updateValues(*record->oldTaskValues);
        }
        recalcProjectWithRootTask(nullptr, false);
    }
    AssignmentSteps::registerAssignmentsUndo(*this, inverse, nullptr);
    postDocumentNotification(VLNumberOfAssignmentsDidChangeNotification);
}

// ---------------------------------------------------------------------------
// Commands

bool VLProject::addAssignments(
    const QList<VLAssignmentPtr> &assignments, VLTaskKind newTaskType, bool effortDriven, VLTask *task)
{
    if (assignments.isEmpty() || !task)
        return false;
    const bool wasMultiple = m_modes.isMultipleAssignments();
    VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
    VLAssignmentUndoDictionaryPtr record = AssignmentSteps::assignmentUndoDictionaryWithTask(task);
    record->removeAdd = assignments;
    for (const auto &existing : task->assignments())
        record->update.append(existing->undoObject());

    task->setTaskType(newTaskType);
    task->setEffortDriven(effortDriven);

    const VLAssignmentList existing = task->assignments();
    for (const auto &assignment : existing) {
        VLTimephasedData *data = assignment->timephasedData();
        if (assignment->newStart() != assignment->start()) {
            assignment->setStart(assignment->newStart());
            assignment->setDelay(assignment->newDelay());
            if (data)
                data->entryDidChangeStart();
        }
        if (assignment->newFinish() != assignment->finish()) {
            assignment->setFinish(assignment->newFinish());
            if (data)
                data->entryDidChangeFinish();
        }
        if (assignment->resourceType() == VLResourceKind::Cost) {
            if (differs(assignment->newCost(), assignment->cost()))
                assignment->setCost(assignment->newCost());
        } else {
            if (differs(assignment->newUnits(), assignment->units())) {
                assignment->setUnits(assignment->newUnits());
                if (data)
                    data->entryDidChangeUnits();
            }
            if (differs(assignment->newWork(), assignment->work()))
                assignment->setWork(assignment->newWork());
            if (assignment->resourceType() == VLResourceKind::Work
                && differs(assignment->newOvertimeWork(), assignment->overtimeWork()))
                assignment->setOvertimeWork(assignment->newOvertimeWork());
        }
        assignment->calculateDuration();
        assignment->timephasedDataDidChange(false);
    }
    for (const auto &assignment : assignments)
        addAssignment(assignment);

    batch.restore();
    AssignmentSteps::finishTaskAssignmentsCommand(
        *this, task, false, wasMultiple, record, "VLUndoActionAddAssignments");
    return true;
}

void VLProject::AssignmentSteps::removeAssignmentsGivingWorkBack(
    VLProject &p, const QList<VLAssignmentPtr> &assignments, VLTask *task, VLAssignmentUndoDictionary &record)
{
    if (task->summary()) {
        for (const auto &assignment : assignments) {
            record.toAdd.append(assignment);
            p.removeAssignment(assignment);
        }
        return;
    }
    double removedWork = 0.0;
    for (const auto &assignment : assignments) {
        record.toAdd.append(assignment);
        if (assignment->resourceType() == VLResourceKind::Work)
            removedWork += assignment->work();
        p.removeAssignment(assignment);
    }
    QList<VLAssignment *> remaining;
    double units = 0.0;
    for (const auto &assignment : task->assignments()) {
        if (assignment->resourceType() == VLResourceKind::Work) {
            remaining.append(assignment.get());
            units += assignment->units();
        }
    }
    if (!(removedWork > 0.0) || remaining.isEmpty() || !task->effortDriven())
        return;
    // Without units to weigh by, the remaining resources share the work equally.
    const bool equalShares = !(units > 0.0);
    const double share = equalShares ? removedWork / double(remaining.size()) : removedWork / units;
    for (VLAssignment *assignment : std::as_const(remaining)) {
        if (!record.hasUpdateCopyOf(assignment->uid()))
            record.update.append(assignment->undoObject());
        const double extra = equalShares ? share : assignment->units() * share;
        assignment->setWork(assignment->work() + extra);
        assignment->workDidChange(false);
    }
}

bool VLProject::removeAssignments(const QList<VLAssignmentPtr> &assignments, VLTask *task)
{
    if (assignments.isEmpty() || !task)
        return false;
    VLAssignmentUndoDictionaryPtr record = AssignmentSteps::assignmentUndoDictionaryWithTask(task);
    const bool wasMultiple = m_modes.isMultipleAssignments();
    VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
    AssignmentSteps::removeAssignmentsGivingWorkBack(*this, assignments, task, *record);
    batch.restore();
    AssignmentSteps::finishTaskAssignmentsCommand(
        *this, task, true, wasMultiple, record, "VLUndoActionRemoveAssignments");
    return true;
}

void VLProject::replaceResourceOfAssignment(VLAssignment *assignment, VLResource *resource)
{
    if (!assignment || !resource || !assignment->task())
        return;
    const qint64 done = assignment->percentWorkComplete();
    if (done < 1 || done > 99) {
        AssignmentSteps::moveAssignmentToResource(*this, assignment, resource);
        return;
    }
    VLAssignmentUndoDictionaryPtr record = AssignmentSteps::assignmentUndoDictionaryWithTask(assignment->task());
    record->update.append(assignment->undoObject());
    VLAssignmentPtr replacement = VLAssignment::replacementForAssignment(*assignment, resource);
    assignment->setFinish(assignment->completeThrough());
    assignment->finishDidChange(false);
    if (replacement) {
        record->removeAdd.append(replacement);
        addAssignment(replacement);
    }
    recalcProjectWithRootTask(nullptr, false);
    if (m_modes.registerUndo())
        AssignmentSteps::registerAssignmentsUndo(*this, record, "VLUndoActionReplaceAssignmentResource");
    if (m_modes.notify())
        postDocumentNotification(VLNumberOfAssignmentsDidChangeNotification);
}

void VLProject::AssignmentSteps::moveAssignmentToResource(VLProject &p, VLAssignment *assignment, VLResource *resource)
{
    // The whole assignment changes hands: the same object leaves the old
    // resource's list for the new one's and rebuilds its calendar there.
    VLResource *old = assignment->resource();
    if (old == resource)
        return;
    const VLAssignmentPtr keep = assignment->shared_from_this();
    if (old)
        old->removeAssignment(assignment);
    assignment->setResource(resource);
    resource->addAssignment(keep);
    assignment->rebuildCalcCalendar();
    assignment->resourceDidChange(true);
    PlanSteps::recalcOutsideBatch(p, p.m_modes.isMultipleAssignments());
    VLUndoManager *undoManager = p.documentUndoManager();
    if (p.m_modes.registerUndo() && undoManager && old) {
        // Moving back registers the move forward again.
        undoManager->registerUndo(&p, [&p, keep, old]() { moveAssignmentToResource(p, keep.get(), old); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionReplaceAssignmentResource"));
    }
    if (p.m_modes.notify())
        p.postDocumentNotification(VLNumberOfAssignmentsDidChangeNotification);
}

bool VLProject::removeAssignmentsFromTask(VLTask *task)
{
    if (!task)
        return false;
    VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
    const VLAssignmentList assignments = task->assignments();
    for (qsizetype i = assignments.size() - 1; i >= 0; --i)
        removeAssignment(assignments[i]);
    batch.restore();
    if (assignments.isEmpty())
        return false;
    task->assignmentsDidChange(true);
    return true;
}

void VLProject::assignRessources(const QList<VLResource *> &resources, const QList<qint64> &rows)
{
    const QList<VLTask *> tasks = distinctTasksAtRows(*this, rows);
    if (tasks.isEmpty())
        return;
    VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
    VLUndoManager *undoManager = documentUndoManager();
    if (undoManager)
        undoManager->beginUndoGrouping();
    qint64 changed = 0;
    try {
        for (VLTask *task : std::as_const(tasks)) {
            QList<VLAssignmentPtr> created;
            for (VLResource *resource : resources) {
                if (!resource || task->hasAssignmentWithResource(resource))
                    continue;
                VLAssignmentPtr assignment
                    = VLAssignment::assignmentWithProject(this, task, resource->name(), nullptr);
                if (assignment)
                    created.append(assignment);
            }
            if (created.isEmpty())
                continue;
            // The task keeps what it holds: the new set is its current
            // assignments followed by the new ones.
            QList<VLAssignmentPtr> wanted = task->assignments();
            wanted.append(created);
            VLAssignmentUndoDictionaryPtr record;
            if (!updateAssignmentsOfTask(task, wanted, &record))
                continue;
            ++changed;
            if (m_modes.registerUndo())
                AssignmentSteps::registerAssignmentsUndo(*this, record, "VLUndoActionAlterAssignments");
        }
    } catch (...) {
        if (undoManager)
            undoManager->endUndoGrouping();
        throw;
    }
    if (undoManager)
        undoManager->endUndoGrouping();
    batch.restore();
    if (changed > 0) {
        recalcProjectWithRootTask(nullptr, false);
        if (m_modes.notify())
            postDocumentNotification(VLNumberOfAssignmentsDidChangeNotification);
    }
}

void VLProject::removeAssignmentsFromTasksAtRows(const QList<qint64> &rows)
{
    const QList<VLTask *> tasks = distinctTasksAtRows(*this, rows);
    if (tasks.isEmpty())
        return;
    // One record per task: each puts its task's assignments back and gives
    // the task its values before the removal.
    QList<VLAssignmentUndoDictionaryPtr> records;
    VLUpdateScope batch(this, VLUpdateMode::MultipleAssignments);
    for (VLTask *task : std::as_const(tasks)) {
        VLAssignmentUndoDictionaryPtr record = AssignmentSteps::assignmentUndoDictionaryWithTask(task);
        record->toAdd = task->assignments();
        for (const auto &assignment : std::as_const(record->toAdd))
            removeAssignment(assignment);
        records.append(record);
    }
    batch.restore();
    for (VLTask *task : std::as_const(tasks))
        task->assignmentsDidChange(true);
    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    recalcProjectWithRootTask(nullptr, false);
    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        undoManager->beginUndoGrouping();
        for (const auto &record : std::as_const(records))
            AssignmentSteps::registerAssignmentsUndo(*this, record, nullptr);
        undoManager->setActionName(VLUndoActionName("VLUndoActionRemoveAssignments"));
        undoManager->endUndoGrouping();
    }
    if (m_modes.notify())
        postDocumentNotification(VLNumberOfAssignmentsDidChangeNotification);
}

void VLProject::assignmentDidChange(VLAssignment *, bool needsRecalc)
{
    if (needsRecalc)
        PlanSteps::recalcOutsideBatch(*this, m_modes.isMultipleAssignments());
}

// ---------------------------------------------------------------------------
// Reconciling a task's assignments with a typed list

namespace {

bool sameAssignment(const VLAssignment &a, const VLAssignment &b)
{
    return a.task() == b.task() && a.resource() == b.resource();
}

// Moves the record's dates onto the assignment's calendar between from and
// to; the split minutes of the task's distribution between them become the
// assignment's; answers the working duration (splits not subtracted).
qint64 layOut(VLAssignment &assignment, const VLTask &task, VLDateTime from, VLDateTime to, _VLDateData &record)
{
    record.start = assignment.startForDate(from, 0);
    record.finish = assignment.finishForDate(to, 0);
    record.splitDuration = 0;
    VLCalendar *calendar = assignment.calcCalendar();
    const qint64 split = task.timephasedData() && calendar
        ? task.timephasedData()->splitDurationInMinutesFromDate(record.start, record.finish, calendar)
        : 0;
    assignment.setSplitDuration(split);
    record.splitDuration = split;
    if (calendar)
        calendar->calculateDuration(&record);
    else
        record.duration = std::max<qint64>(record.finish - record.start - split, 0);
    assignment.setStart(record.start);
    assignment.setFinish(record.finish);
    return record.duration;
}

// The delay of a new work assignment: the working time from the task start
// to where the task's completed part ends; the assignment starts there.
void startAtCompleteThrough(VLAssignment &assignment, const VLTask &task, _VLDateData &record)
{
    record.start = assignment.startForDate(task.start(), 0);
    record.finish = assignment.startForDate(task.completeThrough(), 0);
    record.splitDuration = 0;
    if (VLCalendar *calendar = assignment.calcCalendar())
        calendar->calculateDuration(&record);
    else
        record.duration = std::max<qint64>(record.finish - record.start, 0);
    assignment.setStart(record.finish);
    assignment.setDelay(std::max<qint64>(record.duration, 0));
}

double materialWork(const VLAssignment &assignment, qint64 duration, const VLProject &project)
{
    const double units = assignment.units();
    const qint64 perDay = std::max<qint64>(project.options().minutesPerDay(), 1);
    const qint64 perWeek = std::max<qint64>(project.options().minutesPerWeek(), 1);
    const qint64 daysPerMonth = std::max<qint64>(project.options().daysPerMonth(), 1);
    double amount = 0.0;
    switch (assignment.unitAccrual()) {
    case VLUnitFormat::None:
        amount = units;
        break;
    case VLUnitFormat::Minutes:
        amount = double(duration) * units;
        break;
    case VLUnitFormat::Hours:
        amount = double(duration) / 60.0 * units;
        break;
    case VLUnitFormat::Days:
        amount = double(duration / perDay) * units;
        break;
    case VLUnitFormat::Weeks:
        amount = double(duration / perWeek) * units;
        break;
    case VLUnitFormat::Months:
        amount = double((duration / perDay) / daysPerMonth) * units;
        break;
    default:
        return assignment.work();
    }
    return amount * 60.0;
}

} // namespace

bool VLProject::updateAssignmentsOfTask(
    VLTask *task, const QList<VLAssignmentPtr> &assignments, VLAssignmentUndoDictionaryPtr *undoDict)
{
    VLAssignmentUndoDictionaryPtr record = AssignmentSteps::assignmentUndoDictionaryWithTask(task);
    if (undoDict)
        *undoDict = record;
    if (!task)
        return false;

    QList<VLAssignmentPtr> removed, added;
    QList<std::pair<VLAssignmentPtr, VLAssignmentPtr>> updated;
    const VLAssignmentList current = task->assignments();
    const auto findEqual = [](const QList<VLAssignmentPtr> &list, const VLAssignment &assignment) -> VLAssignmentPtr {
        for (const auto &candidate : list) {
            if (candidate && sameAssignment(*candidate, assignment))
                return candidate;
        }
        return nullptr;
    };
    for (const auto &assignment : current) {
        const VLAssignmentPtr element = findEqual(assignments, *assignment);
        if (!element) {
            removed.append(assignment);
            record->toAdd.append(assignment);
            continue;
        }
        if (element == assignment)
            continue;
        const bool unitsDiffer = differs(element->units(), assignment->units())
            || element->unitAccrual() != assignment->unitAccrual();
        const bool costDiffers
            = assignment->resourceType() == VLResourceKind::Cost && differs(element->cost(), assignment->cost());
        if (unitsDiffer || costDiffers) {
            updated.append({ assignment, element });
            record->update.append(assignment->undoObject());
        }
    }
    for (const auto &element : assignments) {
        if (element && !findEqual(current, *element)) {
            added.append(element);
            record->removeAdd.append(element);
        }
    }

    VLUpdateScope quiet(this, VLUpdateMode::MultipleAssignments | VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);

    for (const auto &[assignment, element] : std::as_const(updated)) {
        if (differs(element->units(), assignment->units()) || element->unitAccrual() != assignment->unitAccrual()) {
            assignment->setUnits(element->units());
            assignment->setUnitAccrual(element->unitAccrual());
            assignment->unitsDidChange(false);
        }
        if (assignment->resourceType() == VLResourceKind::Cost && differs(element->cost(), assignment->cost())) {
            assignment->setCost(element->cost());
            assignment->costDidChange(false);
        }
        task->assignmentsDidChange(false);
        // New units move the task's dates as an added assignment does; callers
        // recalculate without forcing, so the schedule must be marked as due.
        m_modes.setNeedsRecalc(true);
    }

    if (!removed.isEmpty()) {
        AssignmentSteps::removeAssignmentsGivingWorkBack(*this, removed, task, *record);
        task->assignmentsDidChange(true);
    }

    if (!added.isEmpty())
        AssignmentSteps::layOutAddedAssignments(*this, task, added, *record);

    return !added.isEmpty() || !updated.isEmpty() || !removed.isEmpty();
}

void VLProject::AssignmentSteps::layOutAddedAssignments(
    VLProject &p, VLTask *task, const QList<VLAssignmentPtr> &added, VLAssignmentUndoDictionary &record)
{
    QList<VLAssignment *> work, material, cost;
    double addedUnits = 0.0;
    for (const auto &assignment : added) {
        assignment->initTimephasedData();
        switch (assignment->resourceType()) {
        case VLResourceKind::Work:
            work.append(assignment.get());
            addedUnits += assignment->units();
            break;
        case VLResourceKind::Cost:
            cost.append(assignment.get());
            break;
        default:
            material.append(assignment.get());
            break;
        }
    }
    // Work resources added without units would get no work laid out and a
    // distribution whose duration contradicts its items: they work at 100 %,
    // as a resource text with 0 % does.
    if (addedUnits <= 0.0 && !work.isEmpty()) {
        for (VLAssignment *assignment : std::as_const(work))
            assignment->setUnits(1.0);
        addedUnits = double(work.size());
    }
    VLDateTime baseStart = task->completeThrough();
    VLDateTime baseFinish = task->finish();
    const VLTimephasedData *taskData = task->timephasedData();
    const qint8 elapsed = task->durationEnumerated() ? 1 : 0;
    // Each computation starts from a clean record: a split duration left by
    // one assignment must not shorten the next one.
    const auto freshRecord = [elapsed]() {
        _VLDateData record;
        initDateData(&record);
        record.durationEnumerated = elapsed;
        return record;
    };

    qint64 workAssignmentsLeft = 0;
    for (const auto &assignment : task->assignments()) {
        if (assignment->resourceType() == VLResourceKind::Work)
            ++workAssignmentsLeft;
    }
    const double taskWork = double(task->work());
    const double workPerAdded = work.isEmpty() ? 0.0 : double(VLRoundHalfAway(taskWork / double(work.size())));

    if (addedUnits > 0.0) {
        if (workAssignmentsLeft == 0 || task->summary()) {
            for (VLAssignment *assignment : std::as_const(work)) {
                _VLDateData dates = freshRecord();
                startAtCompleteThrough(*assignment, *task, dates);
                const double units = assignment->units();
                if (task->taskType() == VLTaskKind::FixedDuration) {
                    dates = freshRecord();
                    dates.start = assignment->start();
                    dates.finish = assignment->finishForDate(task->finish(), 0);
                    VLCalendar *calendar = assignment->calcCalendar();
                    const qint64 split = taskData && calendar
                        ? taskData->splitDurationInMinutesFromDate(dates.start, dates.finish, calendar)
                        : 0;
                    assignment->setSplitDuration(split);
                    dates.splitDuration = 0;
                    dates.duration = task->remainingDuration() + split;
                    if (calendar)
                        calendar->calculateFinish(&dates);
                    assignment->setFinish(dates.finish);
                    assignment->setDuration(std::max<qint64>(dates.duration - split, 0));
                    if (taskWork > 0.0 && !task->summary()) {
                        assignment->setWork(workPerAdded);
                        assignment->setPeakUnits(safeDivide(
                            assignment->defaultWork() - assignment->defaultOvertimeWork(),
                            double(assignment->defaultDuration()), safeDivide(assignment->work(),
                                double(assignment->duration()), units)));
                    } else {
                        assignment->setPeakUnits(units);
                        assignment->setWork(double(VLRoundHalfAway(double(assignment->duration()) * units)));
                    }
                } else {
                    // Units 0 would leave no duration to divide by: lay the
                    // assignment out at 1.0 units.
                    const double calcUnits = units > 0.0 ? units : 1.0;
                    const double newWork = taskWork > 0.0 && !task->summary()
                        ? workPerAdded
                        : double(VLRoundHalfAway(double(task->duration()) * calcUnits));
                    assignment->setWork(newWork);
                    assignment->setPeakUnits(calcUnits);
                    const qint64 duration
                        = VLRoundHalfAway((assignment->work() - assignment->overtimeWork()) / calcUnits);
                    assignment->setDuration(duration);
                    assignment->setPeakUnits(safeDivide(
                        assignment->work() - assignment->overtimeWork(), double(duration), calcUnits));
                    dates = freshRecord();
                    dates.start = assignment->start();
                    dates.duration = duration;
                    if (taskData)
                        taskData->calculateFinish(&dates, assignment->calcCalendar());
                    else if (assignment->calcCalendar())
                        assignment->calcCalendar()->calculateFinish(&dates);
                    assignment->setFinish(dates.finish);
                    assignment->setSplitDuration(dates.splitDuration);
                    assignment->setDuration(dates.duration);
                }
                if (taskData)
                    assignment->initTimephasedDataWithTimephasedData(*taskData, assignment->peakUnits(), false);
            }
        } else {
            double share = 0.0;
            if (task->effortDriven()) {
                QList<VLAssignment *> unfinished;
                double units = 0.0, remainingWork = 0.0;
                for (const auto &assignment : task->assignments()) {
                    if (assignment->resourceType() == VLResourceKind::Work
                        && assignment->work() > assignment->actualWork()) {
                        unfinished.append(assignment.get());
                        units += assignment->units();
                        remainingWork += assignment->work() - assignment->actualWork();
                    }
                }
                share = safeDivide(remainingWork, addedUnits + units, 0.0);
                VLDateTime earliest = lastDate, latest = nullDate;
                for (VLAssignment *assignment : std::as_const(unfinished)) {
                    if (!record.hasUpdateCopyOf(assignment->uid()))
                        record.update.append(assignment->undoObject());
                    assignment->setWork(double(VLRoundHalfAway(assignment->units() * share)) + assignment->actualWork());
                    assignment->workDidChange(false);
                    earliest = std::min(earliest, assignment->start());
                    latest = std::max(latest, assignment->finish());
                }
                if (!unfinished.isEmpty()) {
                    baseStart = earliest;
                    baseFinish = latest;
                }
            }
            for (VLAssignment *assignment : std::as_const(work)) {
                _VLDateData dates = freshRecord();
                startAtCompleteThrough(*assignment, *task, dates);
                dates = freshRecord();
                const qint64 duration = layOut(*assignment, *task, task->completeThrough(), baseFinish, dates);
                assignment->setDuration(std::max<qint64>(duration - assignment->splitDuration(), 0));
                if (task->effortDriven()) {
                    assignment->setWork(double(VLRoundHalfAway(assignment->units() * share)));
                    if (task->taskType() == VLTaskKind::FixedDuration)
                        assignment->setPeakUnits(safeDivide(assignment->work(), double(assignment->duration()), 0.0));
                } else {
                    assignment->setWork(double(VLRoundHalfAway(double(assignment->duration()) * assignment->units())));
                    assignment->setPeakUnits(safeDivide(assignment->work() - assignment->overtimeWork(),
                        double(assignment->duration()), assignment->units()));
                }
                if (taskData)
                    assignment->initTimephasedDataWithTimephasedData(*taskData, 1.0, true);
                assignment->timephasedDataDidChange(false);
            }
        }
    }

    for (VLAssignment *assignment : std::as_const(material)) {
        _VLDateData dates = freshRecord();
        const qint64 duration = layOut(*assignment, *task, baseStart, baseFinish, dates);
        assignment->setDuration(std::max<qint64>(duration - assignment->splitDuration(), 0));
        assignment->setWork(materialWork(*assignment, assignment->duration(), p));
        if (taskData)
            assignment->initTimephasedDataWithTimephasedData(*taskData, 1.0, true);
        assignment->timephasedDataDidChange(false);
    }
    for (VLAssignment *assignment : std::as_const(cost)) {
        _VLDateData dates = freshRecord();
        const qint64 duration = layOut(*assignment, *task, baseStart, baseFinish, dates);
        assignment->setDuration(duration);
        const double amount = assignment->cost();
        assignment->setUnits(VLAssignment::VLCostResourceUnits);
        // A cost assignment keeps its cost in the work fields as cost × units.
        assignment->setWork(amount * VLAssignment::VLCostResourceUnits);
        if (taskData)
            assignment->initTimephasedDataWithTimephasedData(*taskData, 1.0, true);
        assignment->timephasedDataDidChange(false);
    }
    for (const auto &assignment : added)
        p.addAssignment(assignment);
    task->assignmentsDidChange(true);
}
