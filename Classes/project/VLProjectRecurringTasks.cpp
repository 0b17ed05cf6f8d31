// Series of tasks made from one description of the create-multiple-tasks
// sheet: a plain run of equal tasks, or a recurring summary with one
// occurrence per start date. Also the small removals without undo that the
// file readers and the outline commands use.
#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLRecurringTaskData.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

using VLLinkPtr = std::shared_ptr<VLLink>;

namespace
{


QString occurrenceName(const QString &name, qint64 number)
{
    return QStringLiteral("%1-%2").arg(name).arg(number);
}

} // namespace

// The steps of this file's commands.
struct VLProject::RecurringSteps {
    // A plain run of equal tasks, or a recurring summary with its
    // occurrences, inserted at the row; the indexes they took.
    static bool addTasks(VLProject &p, const VLRecurringTaskData &data, qint64 row, std::set<qint64> &insertedIndexes);
    static bool _addRecurringTasks(
        VLProject &p, const VLRecurringTaskData &data, qint64 row, std::set<qint64> &insertedIndexes);
    // Inserts the series at the row (after taking out the task at
    // replacedIndex, if any) as one undo step named actionKey.
    static void insertRecurringSeries(
        VLProject &p, const VLRecurringTaskData &data, qint64 row, qint64 replacedIndex, const char *actionKey);
    static void _removeChildTasksOfTask(VLProject &p, VLTask *task);
};

bool VLProject::RecurringSteps::addTasks(
    VLProject &p, const VLRecurringTaskData &data, qint64 row, std::set<qint64> &insertedIndexes)
{
    for (qint64 i = 1; i <= data.occurrences(); ++i) {
        VLTaskPtr task = VLTask::taskWithProject(&p, occurrenceName(data.name(), i), data.start(), data.duration());
        task->setDurationFormat(static_cast<VLDurationFormat>(data.durationFormat()));
        task->setCalendarIndex(data.calendarIndex());
        task->setIgnoreResourceCalendar(data.ignoreResourceCalendar());
        task->setIsNull(false);
        insertedIndexes.insert(PlanSteps::insertTask(p, task, row + i - 1));
    }
    return true;
}

bool VLProject::RecurringSteps::_addRecurringTasks(
    VLProject &p, const VLRecurringTaskData &data, qint64 row, std::set<qint64> &insertedIndexes)
{
    VLCalendar *calendar = data.calendarIndex() < 1 ? p.projectCalendar() : p.calendarList().calendarAtIndex(data.calendarIndex() - 1);
    if (!calendar)
        calendar = p.projectCalendar();
    const auto finishFrom = [calendar, &data](VLDateTime start) {
        _VLDateData dates;
        initDateData(&dates);
        dates.durationEnumerated = isEnumeratedDurationFormat(data.durationFormat()) ? 1 : 0;
        dates.start = start;
        dates.duration = data.duration();
        if (calendar)
            calendar->calculateFinish(&dates);
        return dates.finish;
    };
    const auto takeSeriesValues = [&data](VLTask *task, VLDateTime start, VLDateTime finish) {
        task->setStart(start);
        task->setFinish(finish);
        task->setCompleteThrough(start);
        task->setResume(start);
        task->setDuration(data.duration());
        task->setDurationFormat(static_cast<VLDurationFormat>(data.durationFormat()));
        task->setCalendarIndex(data.calendarIndex());
        task->setIgnoreResourceCalendar(data.ignoreResourceCalendar());
        task->setDrawRollup(true);
        task->setIsNull(false);
        if (task->timephasedData())
            task->timephasedData()->removeAllItems();
    };

    VLTaskPtr summary = VLTask::taskWithProject(&p);
    summary->setName(data.name());
    summary->setSummaryValue(true);
    summary->setIsExpanded(false);
    summary->setRecurringSummary(true);
    summary->setRecurringTaskData(data.copy());
    takeSeriesValues(summary.get(), data.start(), finishFrom(data.start()));
    summary->setHideBar(true);
    const qint64 summaryIndex = PlanSteps::insertTask(p, summary, row);
    insertedIndexes.insert(summaryIndex);

    // The occurrences have no rows under the collapsed summary: they go to
    // the positions right behind it, so that the list keeps the outline order.
    qint64 number = 0;
    for (const VLDateTime start : data.startDates()) {
        ++number;
        VLTaskPtr occurrence = VLTask::taskWithProject(&p, occurrenceName(data.name(), number), start, data.duration());
        takeSeriesValues(occurrence.get(), start, finishFrom(start));
        occurrence->setConstraintDate(start);
        occurrence->setConstraintType(VLConstraintType::StartNoEarlierThan);
        occurrence->setRecurring(true);
        const qint64 index = std::min<qint64>(summaryIndex + number, p.m_tasks.size());
        p.m_tasks.insert(index, occurrence);
        summary->addChildTask(occurrence);
        insertedIndexes.insert(index);
    }
    for (qsizetype i = summaryIndex; i < p.m_tasks.size(); ++i)
        p.m_tasks.at(i)->setTaskId(i);
    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    return true;
}

bool VLProject::addRecurringTasks(const VLRecurringTaskData &data, qint64 row)
{
    RecurringSteps::insertRecurringSeries(*this, data, row, NSNotFound, "VLUndoActionInsertTasks");
    return true;
}

bool VLProject::updateRecurringTask(VLTask *task, const VLRecurringTaskData &data)
{
    if (!task || !task->recurringSummary() || m_outline.indexOfTask(task) == NSNotFound)
        return false;
    RecurringSteps::insertRecurringSeries(
        *this, data, m_outline.rowForTask(task), m_outline.indexOfTask(task), "VLUndoActionChangeRecurringTask");
    return true;
}

void VLProject::RecurringSteps::insertRecurringSeries(
    VLProject &p, const VLRecurringTaskData &data, qint64 row, qint64 replacedIndex, const char *actionKey)
{
    std::set<qint64> indexes;
    {
        VLUpdateScope batch(&p, VLUpdateMode::MultipleTasks);
        if (replacedIndex != NSNotFound)
            PlanSteps::_removeTasksAtIndexes(p, { replacedIndex });
        if (data.recurrenceType() == VLRecurringTaskData::VLRecurrenceTypeSeparateTasks)
            addTasks(p, data, row, indexes);
        else
            _addRecurringTasks(p, data, row, indexes);
    }
    p.recalcProjectWithRootTask(nullptr, false);
    p.applyTaskFilter();
    if (VLUndoManager *undoManager = p.documentUndoManager(); undoManager && !indexes.empty()) {
        undoManager->registerUndo(&p, [&p, indexes]() { PlanSteps::_removeTasksAtIndexes(p, indexes); });
        undoManager->setActionName(VLUndoActionName(actionKey));
    }
    p.postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

bool VLProject::removeTask(VLTask *task)
{
    if (!task)
        return false;
    // The list may hold the last reference.
    const VLTaskPtr keep = task->shared_from_this();
    if (task->summary())
        RecurringSteps::_removeChildTasksOfTask(*this, task);
    if (VLTask *parent = task->summaryTask())
        parent->removeChildTask(task);

    VLUpdateScope batch(this, VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleAssignments);
    removeAllLinksFromTask(task, false);
    removeAssignmentsFromTask(task);
    batch.restore();

    m_visibleTasks.removeIf([task](const VLTaskPtr &held) { return held.get() == task; });
    m_tasks.removeIf([task](const VLTaskPtr &held) { return held.get() == task; });
    m_modes.setNeedsRebuild(true);
    PlanSteps::recalcOutsideBatch(*this, m_modes.isMultipleTasks());
    return true;
}

void VLProject::RecurringSteps::_removeChildTasksOfTask(VLProject &p, VLTask *task)
{
    if (!task)
        return;
    VLUpdateScope batch(&p, VLUpdateMode::MultipleTasks);
    const VLTaskList children = task->childTasks();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        p.removeTask(it->get());
}

void VLProject::_removeLink(VLLink *link)
{
    if (!link)
        return;
    // The list may hold the last reference.
    const VLLinkPtr keep = link->weak_from_this().lock();
    if (VLTask *predecessor = link->predecessor())
        predecessor->removeSuccessorLink(link);
    if (VLTask *successor = link->successor())
        successor->removePredecessorLink(link);
    m_links.removeIf([link](const VLLinkPtr &held) { return held.get() == link; });
}
