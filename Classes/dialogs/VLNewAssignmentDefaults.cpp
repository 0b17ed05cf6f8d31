#include "VLNewAssignmentDefaults.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLPlanOptions.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <algorithm>
#include <cmath>

namespace newassignmentdefaults {

// Dates taken into the running earliest start and latest finish.
struct RunningSpan {
    VLDateTime start = lastDate;
    VLDateTime finish = nullDate;
    void take(VLDateTime from, VLDateTime to)
    {
        if (from != nullDate && from != lastDate)
            start = std::min(start, from);
        if (to != nullDate && to != lastDate)
            finish = std::max(finish, to);
    }
    void restart() { *this = RunningSpan(); }
};

// A share of work over a working duration. A span without working time has
// no rate: the fallback keeps the row's numbers finite.
double perMinute(double work, double duration, double fallback)
{
    if (!(duration > 0.0))
        return fallback;
    const double rate = work / duration;
    return std::isfinite(rate) ? rate : fallback;
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

QString materialLabelOf(const VLAssignment &row)
{
    return row.resource() ? row.resource()->materialLabel() : QString();
}

class DefaultsRun
{
public:
    explicit DefaultsRun(const VLNewAssignmentRows &rows)
        : m_rows(rows)
        , m_task(*rows.task)
        , m_plan(rows.task->project())
        , m_taskData(rows.task->timephasedData())
    {
    }

    VLNewAssignmentTotals run();

private:
    _VLDateData record() const
    {
        _VLDateData r;
        initDateData(&r);
        r.durationEnumerated = m_task.durationEnumerated() ? 1 : 0;
        return r;
    }
    qint64 workingMinutes(VLCalendar *calendar, VLDateTime from, VLDateTime to) const
    {
        if (!calendar || from == nullDate || to == nullDate || from == lastDate || to == lastDate)
            return 0;
        _VLDateData r = record();
        r.start = from;
        r.finish = to;
        calendar->calculateDuration(&r);
        return std::max<qint64>(r.duration, 0);
    }
    qint64 splitMinutes(VLDateTime from, VLDateTime to, VLCalendar *calendar) const
    {
        if (!m_taskData || !calendar || from == nullDate || to == nullDate)
            return 0;
        return m_taskData->splitDurationInMinutesFromDate(from, to, calendar);
    }
    double parsedWork(const QString &text, VLResourceKind type, double none) const
    {
        if (text.trimmed().isEmpty())
            return none;
        return finiteOr(VLAssignment::workFromStringValue(text, m_plan, type), none);
    }
    double parsedUnits(const VLAssignment &row, VLResourceKind type, double none, VLUnitFormat *accrual) const
    {
        if (row.editedUnits().trimmed().isEmpty())
            return none;
        VLUnitFormat parsed = row.defaultUnitAccrual();
        const double units = VLAssignment::unitFromStringValue(row.editedUnits(), &parsed, type, materialLabelOf(row));
        if (accrual)
            *accrual = parsed;
        return finiteOr(units, none);
    }

    void startRule(VLAssignment &row, VLDateTime reference) const;
    void spanRule(VLAssignment &row, VLDateTime fallbackFinish) const;
    void copyCurrentValues(VLAssignment &assignment) const;
    void firstWorkRows();
    void spreadOverExistingWork(double *perUnitRemaining);
    void addedWorkRows(double perUnitRemaining);
    void materialRows();
    void costRows();
    void shortenOtherAssignments() const;
    void showTaskRow() const;

    const VLNewAssignmentRows &m_rows;
    VLTask &m_task;
    VLPlanServices *m_plan;
    VLTimephasedData *m_taskData;
    VLNewAssignmentTotals m_totals;
    RunningSpan m_running;
    double m_totalUnits = 0.0;
};

void DefaultsRun::startRule(VLAssignment &row, VLDateTime reference) const
{
    VLCalendar *calendar = row.calcCalendar();
    const VLDateTime start = row.editedStart().isValid() ? VLDateTimeFromDate(row.editedStart())
                                                          : row.startForDate(m_task.completeThrough(), 0);
    row.setDefaultDelay(workingMinutes(calendar, row.startForDate(reference, 0), start));
    row.setDefaultStart(start);
}

void DefaultsRun::spanRule(VLAssignment &row, VLDateTime fallbackFinish) const
{
    VLCalendar *calendar = row.calcCalendar();
    // Without a running finish the task's own finish bounds the row.
    if (fallbackFinish == nullDate)
        fallbackFinish = m_totals.taskFinish;
    const VLDateTime finish = row.editedFinish().isValid() ? VLDateTimeFromDate(row.editedFinish())
                                                            : row.finishForDate(fallbackFinish, 0);
    row.setDefaultFinish(finish);
    const qint64 span = workingMinutes(calendar, row.defaultStart(), finish);
    const qint64 split = splitMinutes(row.defaultStart(), finish, calendar);
    row.setNewSplitDuration(split);
    row.setDefaultDuration(std::max<qint64>(span - split, 0));
}

void DefaultsRun::copyCurrentValues(VLAssignment &assignment) const
{
    assignment.setNewStart(assignment.start());
    assignment.setNewFinish(assignment.finish());
    assignment.setNewDelay(assignment.delay());
    assignment.setNewDuration(assignment.duration());
    assignment.setNewSplitDuration(assignment.splitDuration());
    assignment.setNewWork(assignment.work());
    assignment.setNewOvertimeWork(assignment.overtimeWork());
    assignment.setNewUnits(assignment.units());
    assignment.setEditedStart(dateFromVLDateTime(assignment.start()));
    assignment.setEditedFinish(dateFromVLDateTime(assignment.finish()));
    assignment.setEditedUnits(assignment.unitString());
    assignment.setEditedWork(assignment.workString());
    assignment.setEditedRemainingWork(VLAssignment::workStringValue(
        assignment.remainingWork(), m_plan, assignment.resourceType(), materialLabelOf(assignment)));
}

void DefaultsRun::firstWorkRows()
{
    m_totals.taskWork = 0.0;
    const double taskWork = m_task.work();
    const double taskDuration = double(m_task.duration());
    const double ratio = taskWork > 0.0 && taskDuration > 0.0 ? taskWork / taskDuration : 1.0;
    const bool fixedDuration = m_rows.taskType == VLTaskKind::FixedDuration;
    const bool fromDuration = taskWork < 1.0 || m_task.summary();
    const qint64 rowCount = m_rows.work.size();
    m_running.restart();
    for (const auto &rowPtr : m_rows.work) {
        VLAssignment &row = *rowPtr;
        VLCalendar *calendar = row.calcCalendar();
        startRule(row, m_totals.taskStart);
        const double units = parsedUnits(row, VLResourceKind::Work, 0.0, nullptr);
        const double work = parsedWork(row.editedWork(), VLResourceKind::Work, 0.0);
        const double overtime = parsedWork(row.editedOvertimeWork(), VLResourceKind::Work, 0.0);
        row.setDefaultUnits(units > 0.0 ? units : ratio);
        row.setDefaultOvertimeWork(overtime);
        // The work the task gives the row when none is typed.
        const auto taskDerivedWork = [&](double duration) {
            double derived;
            if (fromDuration) {
                row.setDefaultCalcUnits(row.defaultUnits());
                derived = std::round(duration * row.defaultCalcUnits());
            } else {
                derived = std::round(taskWork / double(std::max<qint64>(rowCount, 1)));
            }
            row.setDefaultWork(std::max(finiteOr(derived, 0.0), overtime));
        };
        const auto unitsFromSpan = [&] {
            const double duration = double(row.defaultDuration());
            if (work > 0.0) {
                row.setDefaultWork(work);
                row.setDefaultUnits(perMinute(work - overtime, duration, 1.0));
                row.setDefaultCalcUnits(row.defaultUnits());
            } else {
                taskDerivedWork(duration);
                row.setDefaultCalcUnits(perMinute(row.defaultWork() - overtime, duration, 1.0));
            }
        };

        if (!row.editedFinish().isValid() && fixedDuration) {
            const VLDateTime finish = row.finishForDate(m_totals.taskFinish, 0);
            const qint64 split = splitMinutes(row.defaultStart(), finish, calendar);
            row.setNewSplitDuration(split);
            _VLDateData r = record();
            r.start = row.defaultStart();
            r.duration = m_task.remainingDuration() + split;
            if (calendar)
                calendar->calculateFinish(&r);
            else
                r.finish = r.start;
            row.setDefaultFinish(r.finish);
            row.setDefaultDuration(std::max<qint64>(r.duration - split, 0));
            unitsFromSpan();
        } else if (row.editedFinish().isValid()) {
            spanRule(row, nullDate);
            unitsFromSpan();
        } else {
            row.setDefaultCalcUnits(row.defaultUnits());
            if (work > 0.0)
                row.setDefaultWork(work);
            else
                taskDerivedWork(taskDuration);
            row.setDefaultWork(std::max(row.defaultWork(), overtime));
            const double regular = row.defaultWork() - overtime;
            // Units of 0 give the work no duration to spread over.
            const qint64 duration = row.defaultCalcUnits() > 0.0
                ? qint64(finiteOr(std::round(regular / row.defaultCalcUnits()), 0.0))
                : 0;
            row.setDefaultCalcUnits(perMinute(regular, double(duration), row.defaultUnits()));
            _VLDateData r = record();
            r.start = row.defaultStart();
            r.duration = std::max<qint64>(duration, 0);
            if (m_taskData && calendar) {
                m_taskData->calculateFinish(&r, calendar);
            } else {
                r.finish = r.start;
                r.splitDuration = 0;
            }
            row.setDefaultFinish(r.finish);
            row.setNewSplitDuration(r.splitDuration);
            row.setDefaultDuration(r.duration);
        }
        m_running.take(row.defaultStart(), row.defaultFinish());
        m_totals.taskWork += row.defaultWork();
    }
    if (m_running.start < m_totals.taskStart)
        m_totals.taskStart = m_running.start;
    if (m_running.finish != nullDate && m_running.finish > m_totals.taskFinish)
        m_totals.taskFinish = m_running.finish;
}

void DefaultsRun::spreadOverExistingWork(double *perUnitRemaining)
{
    *perUnitRemaining = 0.0;
    if (!m_rows.effortDriven)
        return;
    QList<VLAssignment *> collected;
    double remaining = 0.0;
    for (const auto &assignment : m_task.assignments()) {
        if (assignment->resourceType() != VLResourceKind::Work || !(assignment->work() > assignment->actualWork()))
            continue;
        collected.append(assignment.get());
        m_totalUnits += assignment->units();
        remaining += assignment->work() - assignment->actualWork();
    }
    if (collected.isEmpty())
        return;
    m_totals.taskWork = 0.0;
    m_running.restart();
    *perUnitRemaining = perMinute(remaining, m_totalUnits, 0.0);
    const bool fixedDuration = m_rows.taskType == VLTaskKind::FixedDuration;
    for (VLAssignment *assignment : collected) {
        const double newWork = std::round(assignment->units() * *perUnitRemaining) + assignment->actualWork();
        assignment->setNewWork(newWork);
        assignment->setNewOvertimeWork(std::min(assignment->overtimeWork(), newWork));
        const double regular = newWork - assignment->newOvertimeWork();
        VLTimephasedData *data = assignment->timephasedData();
        VLCalendar *calendar = assignment->calcCalendar();
        if (fixedDuration) {
            assignment->setNewUnits(
                assignment->duration() >= 1 ? perMinute(regular, double(assignment->newDuration()), 0.0) : 0.0);
        } else if (data && calendar) {
            qint64 split = assignment->newSplitDuration();
            assignment->setNewDuration(data->durationInMinutesForRegularWork(regular, &split));
            assignment->setNewSplitDuration(split);
            assignment->setNewFinish(data->calculateFinishForDuration(assignment->newDuration(), calendar));
            assignment->setNewSplitDuration(
                data->splitDurationInMinutesFromDate(assignment->newStart(), assignment->newFinish(), calendar));
        }
        m_running.take(assignment->newStart(), assignment->newFinish());
        m_totals.taskWork += newWork;
        const QString label = materialLabelOf(*assignment);
        assignment->setEditedStart(dateFromVLDateTime(assignment->newStart()));
        assignment->setEditedFinish(dateFromVLDateTime(assignment->newFinish()));
        assignment->setEditedUnits(assignment->unitString());
        assignment->setEditedWork(VLAssignment::workStringValue(newWork, m_plan, VLResourceKind::Work, label));
        assignment->setEditedRemainingWork(VLAssignment::workStringValue(
            newWork - assignment->actualWork(), m_plan, VLResourceKind::Work, label));
    }
}

void DefaultsRun::addedWorkRows(double perUnitRemaining)
{
    const bool fixedDuration = m_rows.taskType == VLTaskKind::FixedDuration;
    for (const auto &rowPtr : m_rows.work) {
        VLAssignment &row = *rowPtr;
        startRule(row, m_task.start());
        const double units = parsedUnits(row, VLResourceKind::Work, 1.0, nullptr);
        const double work = parsedWork(row.editedWork(), VLResourceKind::Work, 0.0);
        const double overtime = parsedWork(row.editedOvertimeWork(), VLResourceKind::Work, 0.0);
        const bool hasDate = row.editedStart().isValid() || row.editedFinish().isValid();
        spanRule(row, m_running.finish);
        row.setDefaultOvertimeWork(overtime);
        row.setDefaultUnits(units);
        const double duration = double(row.defaultDuration());
        if (work != 0.0)
            row.setDefaultWork(work);
        else if (!m_rows.effortDriven || hasDate)
            row.setDefaultWork(finiteOr(std::round(duration * units), 0.0));
        else
            row.setDefaultWork(finiteOr(std::round(units * perUnitRemaining), 0.0));
        // Typed work over a span without working time has no units to
        // derive: it keeps the one a row without duration gets.
        row.setDefaultUnits(perMinute(row.defaultWork() - overtime, duration, 1.0));
        if (fixedDuration)
            row.setDefaultUnits(perMinute(row.defaultWork() - overtime, duration, 1.0));
        row.setDefaultCalcUnits(perMinute(row.defaultWork() - overtime, duration, row.defaultUnits()));
        m_running.take(row.defaultStart(), row.defaultFinish());
        m_totals.taskWork += row.defaultWork();
    }
}

void DefaultsRun::materialRows()
{
    const VLPlanOptions &options = m_plan->options();
    for (const auto &rowPtr : m_rows.material) {
        VLAssignment &row = *rowPtr;
        startRule(row, m_task.start());
        VLUnitFormat accrual = VLUnitFormat::None;
        const double units = parsedUnits(row, VLResourceKind::Material, -1.0, &accrual);
        const double quantity = parsedWork(row.editedWork(), VLResourceKind::Material, -1.0);
        spanRule(row, m_running.finish);
        if (units >= 0.0) {
            row.setDefaultUnits(units);
            row.setDefaultUnitAccrual(accrual);
        } else {
            row.setDefaultUnits(quantity >= 0.0 ? quantity / 60.0 : 1.0);
            row.setDefaultUnitAccrual(VLUnitFormat::None);
        }
        const double d = double(row.defaultDuration());
        const double perDay = double(options.minutesPerDay());
        const double perWeek = double(options.minutesPerWeek());
        const double daysPerMonth = double(options.daysPerMonth());
        // A plan option of 0 leaves a per-period rate without periods.
        double periods = 1.0;
        switch (row.defaultUnitAccrual()) {
        case VLUnitFormat::Minutes:
            periods = d;
            break;
        case VLUnitFormat::Hours:
            periods = d / 60.0;
            break;
        case VLUnitFormat::Days:
            periods = perMinute(d, perDay, 0.0);
            break;
        case VLUnitFormat::Weeks:
            periods = perMinute(d, perWeek, 0.0);
            break;
        case VLUnitFormat::Months:
            periods = perMinute(perMinute(d, perDay, 0.0), daysPerMonth, 0.0);
            break;
        default:
            break;
        }
        row.setDefaultWork(finiteOr(periods * row.defaultUnits() * 60.0, 0.0));
        row.setDefaultCalcUnits(0.0);
        if (row.defaultWork() == 0.0) {
            row.setDefaultDuration(0);
            row.setDefaultFinish(row.defaultStart());
        }
        m_running.take(row.defaultStart(), row.defaultFinish());
    }
}

void DefaultsRun::costRows()
{
    for (const auto &rowPtr : m_rows.cost) {
        VLAssignment &row = *rowPtr;
        startRule(row, m_task.start());
        spanRule(row, m_running.finish);
        row.setDefaultUnits(0.006);
        row.setDefaultCalcUnits(0.006);
        const QVariant edited = row.editedCost();
        bool ok = false;
        const double cost = edited.isValid() ? edited.toDouble(&ok) : 0.0;
        row.setDefaultCost(ok ? finiteOr(cost, 0.0) : 0.0);
        row.setDefaultWork(row.defaultCost() * 0.006);
        m_running.take(row.defaultStart(), row.defaultFinish());
    }
}

void DefaultsRun::shortenOtherAssignments() const
{
    for (const auto &assignment : m_task.assignments()) {
        if (assignment->resourceType() == VLResourceKind::Work || !(assignment->newFinish() > m_totals.taskFinish))
            continue;
        VLTimephasedData *data = assignment->timephasedData();
        VLCalendar *calendar = assignment->calcCalendar();
        assignment->setNewFinish(assignment->finishForDate(m_totals.taskFinish, 0));
        if (!data || !calendar)
            continue;
        assignment->setNewDuration(
            data->durationInMinutesFromDate(assignment->newStart(), assignment->newFinish(), calendar));
        assignment->setNewSplitDuration(
            data->splitDurationInMinutesFromDate(assignment->newStart(), assignment->newFinish(), calendar));
    }
}

void DefaultsRun::showTaskRow() const
{
    m_task.setEditedStart(dateFromVLDateTime(m_totals.taskStart));
    m_task.setEditedFinish(dateFromVLDateTime(m_totals.taskFinish));
    m_task.setEditedWork(VLTask::workStringValue(m_totals.taskWork, m_plan));
    m_task.setEditedRemainingWork(VLTask::workStringValue(m_task.remainingWork(), m_plan));
}

VLNewAssignmentTotals DefaultsRun::run()
{
    qint64 workAssignments = 0;
    for (const auto &assignment : m_task.assignments())
        workAssignments += assignment->resourceType() == VLResourceKind::Work ? 1 : 0;
    m_totals.workAssignmentsCount = workAssignments + m_rows.work.size();
    m_totals.taskWork = m_task.work();

    for (const auto &row : m_rows.work) {
        m_totalUnits += parsedUnits(*row, VLResourceKind::Work, 1.0, nullptr);
        m_running.take(row->editedStart().isValid() ? VLDateTimeFromDate(row->editedStart()) : lastDate,
            row->editedFinish().isValid() ? VLDateTimeFromDate(row->editedFinish()) : nullDate);
    }
    for (const auto *rows : { &m_rows.material, &m_rows.cost }) {
        for (const auto &row : *rows)
            m_running.take(row->editedStart().isValid() ? VLDateTimeFromDate(row->editedStart()) : lastDate,
                row->editedFinish().isValid() ? VLDateTimeFromDate(row->editedFinish()) : nullDate);
    }
    for (const auto &assignment : m_task.assignments()) {
        copyCurrentValues(*assignment);
        if (m_totals.workAssignmentsCount <= 0 || assignment->resourceType() == VLResourceKind::Work)
            m_running.take(assignment->start(), assignment->finish());
    }
    m_totals.taskStart = m_running.start == lastDate ? m_task.start() : m_running.start;
    m_totals.taskFinish = m_running.finish == nullDate ? m_task.finish() : m_running.finish;

    if (m_totalUnits > 0.0) {
        if (workAssignments == 0 || m_task.summary()) {
            firstWorkRows();
        } else {
            double perUnitRemaining = 0.0;
            spreadOverExistingWork(&perUnitRemaining);
            addedWorkRows(perUnitRemaining);
        }
    }
    if (m_running.start == lastDate)
        m_running.start = m_totals.taskStart;
    if (m_running.finish == nullDate)
        m_running.finish = m_totals.taskFinish;

    materialRows();
    costRows();

    m_totals.taskStart = m_running.start == lastDate ? m_task.start() : m_running.start;
    m_totals.taskFinish = m_running.finish == nullDate ? m_task.finish() : m_running.finish;
    showTaskRow();
    shortenOtherAssignments();
    return m_totals;
}

} // namespace newassignmentdefaults

VLNewAssignmentTotals updateDefaultAssignmentValues(const VLNewAssignmentRows &rows)
{
    if (!rows.task || !rows.task->project())
        return {};
    return newassignmentdefaults::DefaultsRun(rows).run();
}
