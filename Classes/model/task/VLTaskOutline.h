// The plan's tasks: the task list in outline order (index 0 the project
// summary task) and the visible rows, with every look-up over them. The plan
// owns one and hands it out read-only (outline()); its commands change the
// lists in place, with undo and notification, and rebuild the rows.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <limits>
#include <memory>
#include <set>

class VLTask;

class VLTaskOutline
{
public:
    // The not-found value of the positions answered here.
    static constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();

    // ---- The task list (indexes) ----
    const QList<std::shared_ptr<VLTask>> &tasks() const { return m_tasks; }
    // The first task; none only while a file is read into an empty plan.
    VLTask *projectTask() const;
    qint64 numberOfTasks() const { return m_tasks.size(); }
    VLTask *taskAtIndex(qint64 index) const;
    std::shared_ptr<VLTask> taskPtrAtIndex(qint64 index) const;
    // NSNotFound when the list does not hold that very task.
    qint64 indexOfTask(const VLTask *task) const;
    // The index must lie within the list.
    qint64 levelForTaskAtIndex(qint64 index) const;
    VLTask *taskWithID(qint64 taskId) const;
    VLTask *taskWithUID(quint64 uid) const;
    VLTask *taskWithGuid(const QString &guid) const;
    VLTask *taskWithOutlineNumber(const QString &outlineNumber) const;
    VLTask *firstTaskWithOutlineLevel(qint64 level) const;
    VLTask *lastTaskWithOutlineLevel(qint64 level) const;
    VLTask *lastSummaryWithOutlineLevel(qint64 level) const;
    // The parent that the outline order implies.
    VLTask *summaryForTaskAtIndex(qint64 index) const;
    VLTask *summaryForTask(const VLTask *task) const;
    QList<VLTask *> tasksSortedByStartDate() const;
    qint64 numberOfSummarysWithLevel(qint64 level) const;
    // Every summary, each in front of its own summary task.
    QList<VLTask *> _sortedSummaryList() const;
    // The indexes of every task below the summary, at every level.
    void _addChildsOfSummary(const VLTask *summary, std::set<qint64> &indexes) const;
    // The element of the list with the task's UID (the list may be another
    // plan's, or copies); none when none has it.
    static std::shared_ptr<VLTask> _findTask(const VLTask *task, const QList<std::shared_ptr<VLTask>> &tasks);

    // ---- The visible rows ----
    const QList<std::shared_ptr<VLTask>> &visibleTasks() const { return m_visibleTasks; }
    qint64 numberOfVisibleTasks() const { return m_visibleTasks.size(); }
    QList<VLTask *> visibleTasksSortedByStartDate() const;
    qint64 rowForTask(const VLTask *task) const;
    VLTask *taskAtRow(qint64 row) const;
    // Less one when the rows were built without the project summary, so that
    // top-level tasks show level 0 there.
    qint64 levelForTaskAtRow(qint64 row) const;
    bool isSummaryTaskAtRow(qint64 row) const;
    // Whether the rows were built beginning with the project summary task.
    bool showsProjectSummary() const { return m_showsProjectSummary; }
    // The GUID of the task at the row; empty for no task.
    QString _taskGuidForRow(qint64 row) const;
    // Drops the rows of all descendants of the summary from the set.
    void _removeChildsOfSummary(const VLTask *summary, std::set<qint64> &rows) const;
    // The indexes of the tasks at the rows with every descendant of a
    // summary among them (a descendant selected with its summary counts once).
    std::set<qint64> taskIdsForSelectedRows(const std::set<qint64> &rows) const;

private:
    // The plan's commands and readers change the lists in place.
    friend class VLProject;

    QList<std::shared_ptr<VLTask>> m_tasks;
    QList<std::shared_ptr<VLTask>> m_visibleTasks;
    // The current view's project summary setting the rows were built with.
    bool m_showsProjectSummary = false;
};
