// The records that carry task values out of a task and back in: copied rows
// and their paste, the undo values a column write keeps and how the write is
// taken back from them, the value snapshot of a task, and the grid's one-call
// commit of a cell's style, value and row height.
#include "VLTask.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLAssignmentUndoDictionary.h"
#include "VLCalendar.h"
#include "VLColumnPasteboardData.h"
#include "VLCommons.h"
#include "VLEntryPasteboardData.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLTaskUndoObject.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QMimeData>
#include <QtGui/QImage>

#include <algorithm>
#include <new>
#include <optional>

namespace
{

bool hasNoValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

QVariant nullObject()
{
    return QVariant::fromValue(nullptr);
}

VLDateTime dateOf(const QVariantMap &values, const QString &key)
{
    const QVariant value = values.value(key);
    if (hasNoValue(value))
        return nullDate;
    if (value.metaType().id() == QMetaType::QDateTime)
        return VLDateTimeFromDate(value.toDateTime());
    return VLDateTime(value.toLongLong());
}

// The links' places in the project's list, so that undo puts them back there.
QVariant linkPositionsValue(const VLPlanServices *project, const VLLinkList &links)
{
    QVariantList positions;
    for (const auto &link : links)
        positions.append(project ? qint64(project->links().indexOf(link)) : qint64(-1));
    return positions;
}

QVariant linksValue(const VLLinkList &links)
{
    QVariantList list;
    list.reserve(links.size());
    for (const auto &link : links)
        list.append(VLCoding::toVariant(link));
    return list;
}

VLLinkList linksOf(const QVariantMap &values, const QString &key)
{
    VLLinkList links;
    for (const QVariant &element : values.value(key).toList()) {
        if (auto link = VLCoding::fromVariant<VLLink>(element))
            links.append(link);
    }
    return links;
}

const QStringList &snapshotColumns()
{
    static const QStringList columns { VLTaskDuration, VLTaskActualDuration, VLTaskRemainingDuration,
        VLTaskDurationString, VLTaskActualDurationString, VLTaskRemainingDurationString, VLTaskPercentComplete,
        VLTaskPercentWorkComplete, VLTaskWork, VLTaskActualWork, VLTaskRemainingWork, VLTaskStop, VLTaskResume };
    return columns;
}

// The columns whose writes depend on each other, in the order a paste writes
// them: the dates and the duration first (each write keeps what the earlier
// ones set unless it is one of them), then the constraint the start edit may
// have changed, the calendar, progress and work.
const QStringList &pasteSequence()
{
    static const QStringList columns { VLTaskStart, VLTaskFinish, VLTaskDuration, VLTaskDurationString,
        VLTaskConstraintType, VLTaskConstraintDate, VLTaskCalendar, VLTaskInspectorCalendar,
        VLTaskIgnoreResourceCalendar, VLTaskType, VLTaskEffortDriven, VLTaskMilestone, VLTaskEstimated, VLTaskDeadline,
        VLTaskActualStart, VLTaskActualFinish, VLTaskActualDuration, VLTaskActualDurationString,
        VLTaskRemainingDuration, VLTaskRemainingDurationString, VLTaskPercentComplete, VLTaskPercentWorkComplete,
        VLTaskStop, VLTaskResume, VLTaskCompleteTrough, VLTaskWork, VLTaskActualWork, VLTaskRemainingWork,
        VLTaskOvertimeWork, VLTaskActualOvertimeWork, VLTaskFixedCost, VLTaskFixedCostAccrual, VLTaskCost,
        VLTaskActualCost };
    return columns;
}

QString normalizedNameColumn(const QString &column)
{
    if (column == VLTaskNameForDisclosure || column == QLatin1String("VLTaskTaskName")
        || column == QLatin1String("VLTaskResourceName"))
        return VLTaskName;
    return column;
}

// Only the two column record classes may come out of pasted data: another
// process wrote it, and any other class would run code of ours on its keys.
const VLArchiveClassRegistry &pasteboardClasses()
{
    static const VLArchiveClassRegistry *registry = [] {
        auto *classes = new VLArchiveClassRegistry();
        classes->registerClass<VLEntryPasteboardData>(QStringLiteral("VLEntryPasteboardData"));
        classes->registerClass<VLColumnPasteboardData>(QStringLiteral("VLColumnPasteboardData"));
        return classes;
    }();
    return *registry;
}

bool isImageColumn(const QString &column)
{
    return column == VLTaskImage || column == VLEntryImageColumn;
}

// One paste in progress: the writes run one after the other, each started by
// the completion of the one before, which may come only after the user
// answered a scheduling question.
struct PasteRun {
    std::shared_ptr<VLTask> task;
    QVariantMap data;
    QStringList columns;
    qsizetype next = 0;
    // The pasted columns are a batch of task changes until the paste ends.
    std::optional<VLUpdateScope> batch;
    VLUndoManager *undoManager = nullptr;
    bool inLoop = false;
    bool advance = false;
};

void finishPaste(const std::shared_ptr<PasteRun> &run)
{
    VLPlanServices *project = run->task->project();
    run->batch.reset();
    if (run->undoManager)
        run->undoManager->endUndoGrouping();
    if (project)
        project->taskDidChange(run->task.get(), true);
}

void pasteNextColumn(const std::shared_ptr<PasteRun> &run)
{
    // A write that completes at once calls back from inside the loop: the
    // loop then takes the next column itself instead of nesting ever deeper.
    if (run->inLoop) {
        run->advance = true;
        return;
    }
    run->inLoop = true;
    do {
        run->advance = false;
        if (run->next >= run->columns.size()) {
            run->inLoop = false;
            finishPaste(run);
            return;
        }
        const QString column = run->columns.at(run->next++);
        const QVariant value = run->data.value(column);
        run->task->setValue(hasNoValue(value) ? QVariant() : value, column, VLChange::RegisterUndo,
            [run](bool) { pasteNextColumn(run); });
    } while (run->advance);
    run->inLoop = false;
}

} // namespace

// ---- Pasteboard ----

QStringList VLTask::readableTypesForPasteboard()
{
    return { VLTaskPBoardType };
}

QStringList VLTask::writableTypesForPasteboard() const
{
    return { VLTaskPBoardType };
}

QVariantMap VLTask::pasteboardDataForColumns(const QStringList &columns) const
{
    QVariantMap data;
    for (const QString &column : columns) {
        const QVariant value = valueForColumn(column);
        data.insert(column, hasNoValue(value) ? nullObject() : value);
    }
    return data;
}

QStringList VLTask::pasteOrder(const QStringList &columns)
{
    QStringList ordered;
    for (const QString &column : pasteSequence()) {
        if (columns.contains(column))
            ordered.append(column);
    }
    QStringList rest;
    for (const QString &column : columns) {
        if (!pasteSequence().contains(column) && !rest.contains(column))
            rest.append(column);
    }
    rest.sort();
    return ordered + rest;
}

void VLTask::setPasteboardData(const QVariantMap &data)
{
    auto run = std::make_shared<PasteRun>();
    run->task = shared_from_this();
    run->data = data;
    run->columns = pasteOrder(data.keys());
    run->batch.emplace(m_project, VLUpdateMode::MultipleTasks);
    run->undoManager = undoManager();
    if (run->undoManager)
        run->undoManager->beginUndoGrouping();
    pasteNextColumn(run);
}

void VLTask::writeCopiedTasksToPasteboard(
    QMimeData *mimeData, const QList<const VLTask *> &tasks, const QStringList &columns)
{
    if (!mimeData)
        return;
    QVariantList rows;
    for (const VLTask *task : tasks) {
        if (!task)
            continue;
        auto row = std::make_shared<VLEntryPasteboardData>();
        row->setEntryType(qint32(VLEntryTypeTask));
        for (const QString &column : columns) {
            // Derived columns that answer objects (the indicators' state
            // records) do not travel: the reading side refuses any object.
            const QVariant value = VLColumnPasteboardData::archivableValue(task->valueForColumn(column));
            if (!VLColumnPasteboardData::isPlainValue(value))
                continue;
            auto cell = std::make_shared<VLColumnPasteboardData>();
            cell->setColumnIdentifier(column);
            cell->setValue(value);
            row->columnData().append(cell);
        }
        rows.append(VLCoding::toVariant(row));
    }
    mimeData->setData(VLTaskPBoardType, VLArchiveEncoder::archivedDataWithRootObject(QVariant(rows)));
}

QList<QVariantMap> VLTask::copiedTasksFromPasteboard(const QMimeData *mimeData, bool *ok)
{
    if (ok)
        *ok = false;
    if (!mimeData || !mimeData->hasFormat(VLTaskPBoardType))
        return {};
    QList<QVariantMap> tasks;
    try {
        VLArchiveDecoder decoder(mimeData->data(VLTaskPBoardType));
        decoder.setClassRegistry(&pasteboardClasses());
        const QVariant root = decoder.decodeVariant(VLArchiveEncoder::rootKey);
        decoder.finishDecoding();
        if (root.metaType().id() != QMetaType::QVariantList)
            return {};
        const QVariantList rows = root.toList();
        if (rows.size() > VLTaskPasteboardMaxRows)
            return {};
        for (const QVariant &element : rows) {
            const auto row = VLCoding::fromVariant<VLEntryPasteboardData>(element);
            if (!row || row->entryType() != qint32(VLEntryTypeTask))
                return {};
            const auto &cells = row->columnData();
            if (cells.isEmpty() || cells.size() > VLTaskPasteboardMaxColumns)
                return {};
            QVariantMap values;
            for (const auto &cell : cells) {
                const QString column = cell->columnIdentifier();
                if (column.isEmpty() || values.contains(column) || !VLColumnPasteboardData::isPlainValue(cell->value()))
                    return {};
                QVariant value = cell->value();
                if (isImageColumn(column) && value.metaType().id() == QMetaType::QByteArray)
                    value = QImage::fromData(value.toByteArray());
                values.insert(column, hasNoValue(value) ? nullObject() : value);
            }
            tasks.append(values);
        }
    } catch (const VLArchiveException &) {
        return {};
    } catch (const std::bad_alloc &) {
        // Rows from another program that do not fit in memory are refused
        // like damaged ones.
        return {};
    }
    if (ok)
        *ok = true;
    return tasks;
}

// ---- Undo values ----

QVariant VLTask::valueForUndoDictionaryAndColumn(const QString &column) const
{
    const QVariant value = valueForColumn(column);
    return hasNoValue(value) ? nullObject() : value;
}

QVariantMap VLTask::undoValuesForColumn(const QString &identifier) const
{
    // A blank row answers no values: read them as of a filled row. The flag
    // is the caller's to keep, and it is back before this returns.
    VLTask *self = const_cast<VLTask *>(this);
    const bool wasNull = m_isNull;
    self->m_isNull = false;

    const QString column = normalizedNameColumn(identifier);
    QVariantMap values;
    const auto add = [&](const QString &key) { values.insert(key, valueForUndoDictionaryAndColumn(key)); };
    const auto addStartAndConstraint = [&] {
        add(VLTaskStart);
        add(VLTaskConstraintType);
        add(VLTaskConstraintDate);
    };
    const auto addSummaryConstraint = [&] {
        values.insert(VLTaskSummaryConstraintTypeKey, m_summaryTask ? qint32(m_summaryTask->constraintType()) : 0);
        const QDateTime date = m_summaryTask ? dateFromVLDateTime(m_summaryTask->constraintDate()) : QDateTime();
        values.insert(VLTaskSummaryConstraintDateKey, date.isValid() ? QVariant(date) : nullObject());
    };
    const auto addPredecessorLinks = [&] {
        values.insert(VLTaskPredecessorLinksKey, linksValue(m_predecessorLinks));
        values.insert(VLTaskPredecessorLinkPositionsKey, linkPositionsValue(m_project, m_predecessorLinks));
    };
    const auto addSnapshot = [&] {
        values.insert(VLTaskUndoSnapshotKey, QVariant::fromValue(undoObject()));
        if (m_timephasedData)
            values.insert(VLTaskTimephasedDataKey, VLCoding::toVariant(m_timephasedData->copyWithoutUsageDays()));
        if (!m_assignments.isEmpty())
            values.insert(VLTaskAssignmentsUndoKey, assignmentsUndoDictionaries());
    };

    if (column == VLTaskStart) {
        addStartAndConstraint();
        addPredecessorLinks();
    } else if (column == VLTaskActualStart) {
        add(VLTaskActualStart);
        add(VLTaskStart);
    } else if (column == VLTaskFinish) {
        add(VLTaskFinish);
        addStartAndConstraint();
        addPredecessorLinks();
    } else if (column == VLTaskConstraintType) {
        addStartAndConstraint();
        addSummaryConstraint();
        addPredecessorLinks();
    } else if (column == VLTaskConstraintDate) {
        addStartAndConstraint();
        addSummaryConstraint();
    } else if (column == VLTaskCalendar || column == VLTaskInspectorCalendar) {
        add(VLTaskCalendar);
        add(VLTaskIgnoreResourceCalendar);
        add(VLTaskDurationFormat);
    } else if (column == VLTaskPredecessors) {
        add(VLTaskPredecessors);
        addPredecessorLinks();
    } else if (column == VLTaskSuccessors) {
        add(VLTaskSuccessors);
        values.insert(VLTaskSuccessorLinksKey, linksValue(m_successorLinks));
    } else if (column == VLTaskResourceNames) {
        add(VLTaskResourceNames);
        values.insert(VLTaskUndoSnapshotKey, VLCoding::toVariant(copy()));
        values.insert(VLTaskAssignmentsUndoKey, assignmentsUndoDictionaries());
    } else if (snapshotColumns().contains(column)) {
        addSnapshot();
    } else if (column == VLTaskWBSCode) {
        values.insert(VLTaskWBSCode, m_wbsCode.isNull() ? nullObject() : QVariant(m_wbsCode));
        values.insert(VLTaskWBSLevelKey, m_wbsLevelString.isNull() ? nullObject() : QVariant(m_wbsLevelString));
    } else {
        add(column);
        // Typing a unit into a duration-type custom column switches the
        // task's own duration format: its undo must switch it back.
        if (column.startsWith(VLTaskCustomColumnPrefix) && m_project
            && m_project->customColumnCellType(column) == qint32(VLCustomColumnCellType::Duration))
            add(VLTaskDurationFormat);
    }

    self->m_isNull = wasNull;
    return values;
}

// ---- Restoring a write from its undo values ----

bool VLTask::restoreUndoValues(
    const QVariantMap &values, const QString &identifier, bool *recalc, CompletionHandler completionHandler)
{
    const QString column = normalizedNameColumn(identifier);
    if (recalc)
        *recalc = true;

    // Links the edit took away come back where they were in the project's
    // list; links still in place are not added a second time (that would
    // list them twice), whichever record of the undo step runs first.
    const auto restorePredecessorLinks = [&] {
        if (!m_project)
            return;
        const VLLinkList saved = linksOf(values, VLTaskPredecessorLinksKey);
        const QVariantList savedPositions = values.value(VLTaskPredecessorLinkPositionsKey).toList();
        VLLinkList missing;
        QList<qint64> positions;
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (m_project->links().contains(saved.at(i)))
                continue;
            missing.append(saved.at(i));
            positions.append(i < savedPositions.size() ? savedPositions.at(i).toLongLong() : -1);
        }
        if (missing.isEmpty())
            return;
        // This record's own inverse is what redo needs.
        VLUndoManager *manager = m_project->documentUndoManager();
        if (manager)
            manager->disableUndoRegistration();
        VLUpdateScope batch(m_project, VLUpdateMode::MultipleLinks);
        m_project->_addLinksForUndo(missing, positions);
        if (manager)
            manager->enableUndoRegistration();
    };
    const auto restoreStartAndConstraint = [&] {
        setStart(dateOf(values, VLTaskStart));
        m_constraintType = static_cast<VLConstraintType>(values.value(VLTaskConstraintType).toInt());
        m_constraintDate = dateOf(values, VLTaskConstraintDate);
    };

    if (column == VLTaskStart) {
        restoreStartAndConstraint();
        restorePredecessorLinks();
        startDidChange();
    } else if (column == VLTaskFinish) {
        setFinish(dateOf(values, VLTaskFinish));
        m_constraintType = static_cast<VLConstraintType>(values.value(VLTaskConstraintType).toInt());
        m_constraintDate = dateOf(values, VLTaskConstraintDate);
        const VLDateTime start = dateOf(values, VLTaskStart);
        if (start == m_start) {
            finishDidChange();
        } else {
            setStart(start);
            restorePredecessorLinks();
            startDidChange();
        }
    } else if (column == VLTaskActualStart) {
        m_actualStart = dateOf(values, VLTaskActualStart);
        setStart(dateOf(values, VLTaskStart));
        actualStartDidChange();
    } else if (column == VLTaskConstraintType || column == VLTaskConstraintDate) {
        restoreStartAndConstraint();
        if (m_summaryTask && values.contains(VLTaskSummaryConstraintTypeKey)) {
            const auto summaryType
                = static_cast<VLConstraintType>(values.value(VLTaskSummaryConstraintTypeKey).toInt());
            if (summaryType != m_summaryTask->constraintType()) {
                m_summaryTask->setConstraintType(summaryType);
                m_summaryTask->setConstraintDate(dateOf(values, VLTaskSummaryConstraintDateKey));
            }
        }
        if (column == VLTaskConstraintType) {
            restorePredecessorLinks();
            startDidChange();
        } else {
            startDidChange();
            rebuildSections();
        }
    } else if (column == VLTaskCalendar || column == VLTaskInspectorCalendar) {
        m_ignoreResourceCalendar = values.value(VLTaskIgnoreResourceCalendar).toBool();
        m_durationFormat = static_cast<VLDurationFormat>(values.value(VLTaskDurationFormat).toInt());
        const qint64 index = values.value(VLTaskCalendar).toLongLong();
        std::shared_ptr<VLCalendar> calendar;
        if (m_project && index >= 1 && index <= m_project->calendars().size())
            calendar = m_project->calendars().at(qsizetype(index - 1));
        setCalendar(calendar);
        calendarDidChange();
    } else if (column == VLTaskPredecessors || column == VLTaskSuccessors) {
        if (!m_project) {
            if (completionHandler)
                completionHandler(false);
            return false;
        }
        std::shared_ptr<VLTask> self = shared_from_this();
        const auto finished = [self, completionHandler](bool changed) {
            self->m_isNull = false;
            if (VLPlanServices *project = self->project())
                project->taskDidChange(self.get(), true);
            self->rebuildSections();
            if (completionHandler)
                completionHandler(changed);
        };
        if (column == VLTaskPredecessors)
            m_project->updatePredecessorLinksOfTask(this, linksOf(values, VLTaskPredecessorLinksKey), finished);
        else
            m_project->updateSuccessorLinksOfTask(this, linksOf(values, VLTaskSuccessorLinksKey), finished);
        return false;
    } else if (snapshotColumns().contains(column)) {
        const QVariant snapshot = values.value(VLTaskUndoSnapshotKey);
        if (snapshot.canConvert<VLTaskUndoObject>())
            setUndoObject(snapshot.value<VLTaskUndoObject>());
        if (auto data = VLCoding::fromVariant<VLTimephasedData>(values.value(VLTaskTimephasedDataKey));
            data && m_timephasedData)
            m_timephasedData->updateValues(data.get());
        if (values.contains(VLTaskAssignmentsUndoKey))
            setAssignmentsUndoDictionaries(values.value(VLTaskAssignmentsUndoKey).toMap());
        rebuildSections();
    } else if (column == VLTaskResourceNames) {
        // The project's assignment update left its own record of the
        // task's assignments in place of the values taken before the write.
        const QVariant record = values.value(VLTaskAssignmentsUndoKey);
        if (record.canConvert<VLAssignmentUndoDictionaryPtr>() && m_project)
            m_project->_updateAssignmentsForUndo(record.value<VLAssignmentUndoDictionaryPtr>());
        else if (record.metaType().id() == QMetaType::QVariantMap)
            setAssignmentsUndoDictionaries(record.toMap());
        rebuildSections();
    } else if (column == VLTaskWBSCode) {
        const QVariant code = values.value(VLTaskWBSCode);
        const QVariant level = values.value(VLTaskWBSLevelKey);
        setWbsCode(hasNoValue(code) ? QString() : code.toString());
        setWbsLevelString(hasNoValue(level) ? QString() : level.toString());
        if (m_summary)
            rebuildWbsCodes();
        if (recalc)
            *recalc = false;
    } else if (column.startsWith(VLTaskCustomColumnPrefix)) {
        // The format first: a duration-type value is read in it.
        if (values.contains(VLTaskDurationFormat))
            m_durationFormat = static_cast<VLDurationFormat>(values.value(VLTaskDurationFormat).toInt());
        const QVariant value = values.value(column);
        setCustomColumnValue(hasNoValue(value) ? QVariant() : value, column);
    }
    return true;
}

// ---- Task snapshot ----

VLTaskUndoObject VLTask::undoObject() const
{
    VLTaskUndoObject s;
    s.type = m_type;
    s.isNull = m_isNull;
    s.outlineLevel = m_outlineLevel;
    s.priority = m_priority;
    s.start = m_start;
    s.actualStart = m_actualStart;
    s.scheduledStart = m_scheduledStart;
    s.finish = m_finish;
    s.actualFinish = m_actualFinish;
    s.scheduledFinish = m_scheduledFinish;
    s.deadline = m_deadline;
    s.levelingDelay = m_levelingDelay;
    s.splitDuration = m_splitDuration;
    s.duration = m_duration;
    s.actualDuration = m_actualDuration;
    s.summaryDuration = qint64(m_summaryDuration);
    s.summaryActualDuration = qint64(m_summaryActualDuration);
    s.scheduledDuration = m_scheduledDuration;
    s.durationFormat = m_durationFormat;
    s.levelingDelayFormat = m_levelingDelayFormat;
    s.work = m_work;
    s.actualWork = m_actualWork;
    s.summaryWork = m_summaryWork;
    s.overtimeWork = m_overtimeWork;
    s.actualOvertimeWork = m_actualOvertimeWork;
    s.cost = m_cost;
    s.actualCost = m_actualCost;
    s.overtimeCost = m_overtimeCost;
    s.actualOvertimeCost = m_actualOvertimeCost;
    s.fixedCost = m_fixedCost;
    s.fixedCostAccrual = m_fixedCostAccrual;
    s.earlyStart = m_earlyStart;
    s.earlyFinish = m_earlyFinish;
    s.lateStart = m_lateStart;
    s.lateFinish = m_lateFinish;
    s.completeThrough = m_completeThrough;
    s.resume = m_resume;
    s.startSlack = m_startSlack;
    s.finishSlack = m_finishSlack;
    s.totalSlack = m_totalSlack;
    s.freeSlack = m_freeSlack;
    s.percentComplete = m_percentComplete;
    s.percentWorkComplete = m_percentWorkComplete;
    s.manuallySheduled = m_manuallySheduled;
    s.resumeValid = m_resumeValid;
    s.effortDriven = m_effortDriven;
    s.overAllocated = m_overAllocated;
    s.milestone = m_milestone;
    s.summary = m_summary;
    s.critical = m_critical;
    s.isExpanded = m_isExpanded;
    s.isSplitTask = m_isSplitTask;
    s.isVisible = m_isVisible;
    s.recurringSummary = m_recurringSummary;
    s.recurring = m_recurring;
    s.hideBar = m_hideBar;
    s.drawRollup = m_drawRollup;
    s.inactive = m_inactive;
    return s;
}

void VLTask::setUndoObject(const VLTaskUndoObject &s)
{
    m_type = s.type;
    m_isNull = s.isNull;
    m_outlineLevel = s.outlineLevel;
    m_priority = s.priority;
    m_start = s.start;
    m_actualStart = s.actualStart;
    m_scheduledStart = s.scheduledStart;
    m_finish = s.finish;
    m_actualFinish = s.actualFinish;
    m_scheduledFinish = s.scheduledFinish;
    m_deadline = s.deadline;
    m_levelingDelay = s.levelingDelay;
    m_splitDuration = s.splitDuration;
    m_duration = s.duration;
    m_actualDuration = s.actualDuration;
    m_summaryDuration = double(s.summaryDuration);
    m_summaryActualDuration = double(s.summaryActualDuration);
    m_scheduledDuration = s.scheduledDuration;
    m_durationFormat = s.durationFormat;
    m_levelingDelayFormat = s.levelingDelayFormat;
    m_work = s.work;
    m_actualWork = s.actualWork;
    m_summaryWork = s.summaryWork;
    m_overtimeWork = s.overtimeWork;
    m_actualOvertimeWork = s.actualOvertimeWork;
    m_cost = s.cost;
    m_actualCost = s.actualCost;
    m_overtimeCost = s.overtimeCost;
    m_actualOvertimeCost = s.actualOvertimeCost;
    m_fixedCost = s.fixedCost;
    m_fixedCostAccrual = s.fixedCostAccrual;
    m_earlyStart = s.earlyStart;
    m_earlyFinish = s.earlyFinish;
    m_lateStart = s.lateStart;
    m_lateFinish = s.lateFinish;
    m_completeThrough = s.completeThrough;
    m_resume = s.resume;
    m_startSlack = s.startSlack;
    m_finishSlack = s.finishSlack;
    m_totalSlack = s.totalSlack;
    m_freeSlack = s.freeSlack;
    m_percentComplete = s.percentComplete;
    m_percentWorkComplete = s.percentWorkComplete;
    m_manuallySheduled = s.manuallySheduled;
    m_resumeValid = s.resumeValid;
    m_effortDriven = s.effortDriven;
    m_overAllocated = s.overAllocated;
    m_milestone = s.milestone;
    m_summary = s.summary;
    m_critical = s.critical;
    m_isExpanded = s.isExpanded;
    m_isSplitTask = s.isSplitTask;
    m_isVisible = s.isVisible;
    m_recurringSummary = s.recurringSummary;
    m_recurring = s.recurring;
    m_hideBar = s.hideBar;
    m_drawRollup = s.drawRollup;
    m_inactive = s.inactive;
    rebuildSections();
}

// ---- The grid's one-call commit ----

void VLTask::setValue(const QVariant &input, const VLEntryStylePtr &style, quint64 rowHeight, const QString &identifier,
    const QString &table, const QString &viewName, VLChangeOptions options)
{
    const QVariant value = hasNoValue(input) ? QVariant() : input;
    const quint64 oldHeight = rowHeightForTable(table, viewName);
    const VLEntryStylePtr stored = cellStyleForColumn(identifier, table, viewName);
    const VLEntryStylePtr oldStyle = stored ? stored->copyStyle() : nullptr;
    if (!stored && style)
        setCellStyle(style, identifier, table, viewName, VLChange::None);
    else if (stored && !style)
        setCellStyle(nullptr, identifier, table, viewName, VLChange::None);
    else if (stored && style && stored != style)
        stored->updateStyles(*style);

    const QString column = normalizedNameColumn(identifier);
    const bool wasNull = m_isNull;
    const QVariantMap undoValues = undoValuesForColumn(column);
    std::shared_ptr<VLTask> self = shared_from_this();
    setValue(value, column, VLChange::None, [=](bool written) {
        if (!written)
            return;
        self->setRowHeight(rowHeight, table, viewName, VLChange::None);
        if (options.testFlag(VLChange::RegisterUndo)) {
            QVariantMap record { { VLUndoValueIdentifierKey, column },
                { VLUndoCellStyleKey, oldStyle ? QVariant::fromValue(oldStyle) : nullObject() },
                { VLUndoColumnNameKey, identifier }, { VLUndoTableNameKey, table }, { VLUndoViewNameKey, viewName },
                { VLUndoRowHeightKey, qulonglong(oldHeight) }, { VLTaskIsNullKey, wasNull } };
            if (!undoValues.isEmpty())
                record.insert(VLUndoValueKey, undoValues);
            self->registerColumnEditUndo([self, record]() { self->setValueForUndo(record); },
                QStringLiteral("VLUndoActionTaskValueChange"), column);
        }
        if (options.testFlag(VLChange::Notify) && self->project())
            self->project()->postDocumentNotification(VLTaskDidChangeNotification,
                { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(self.get())) } });
    });
}
