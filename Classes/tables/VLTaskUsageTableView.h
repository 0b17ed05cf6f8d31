// The table of the task usage view: the plan's visible tasks in outline
// order, each followed (while the view shows assignments) by one row per
// assignment of the task, then the 100 empty rows. Its partner, the usage
// grid, shows the timephased values of every row's entry.
//
// Two kinds of row numbers meet here and are never mixed: table rows
// (positions in this table: task, assignment or empty rows; the grid, the
// selection and the partner speak in them) and plan rows (positions among
// the plan's visible tasks, which every row-based operation of the project
// takes). Past the entries they correspond by offset: the table row k rows
// past the last entry stands for the plan row k past the last visible task.
//
// Everything the task table does (commands, paste, drops, menus) works here
// on the tasks of the selection; commands that concern assignments as well
// (delete, formats, notes, images, timephased values) take the selected
// assignments themselves. The selected entries are task rows only or
// assignment rows only, after the first selected row.
//
// Files: VLTaskUsageTableView.cpp (rows, row mapping, selection, insertion
// and removal), VLTaskUsageTableViewCommands.cpp (commands and menus).
#pragma once

#include "VLTaskTableView.h"

#include <QtCore/QList>

#include <set>

class VLAssignment;

class VLTaskUsageTableView : public VLTaskTableView
{
public:
    explicit VLTaskUsageTableView(QWidget *parent = nullptr);
    ~VLTaskUsageTableView() override;

    // ---- Rows ----
    void reloadData() override;
    // Reloads when the view's showing of assignments changed.
    void displayConfigDidChange() override;
    // Whether the last reload listed the assignment rows.
    bool showAssignments() const { return m_showAssignments; }
    // Empty tasks for the grid: one asked for at a row within the entries
    // goes in front of the first task at or after it (after the owning
    // task's assignments); otherwise they are appended.
    bool addEntries(qint64 count, qint64 row) override;
    // Task rows win: with any, only the tasks go (their assignments with
    // them); otherwise the assignments are removed task by task.
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
    void didClickInButtonOfCell(VLTextGridCell *cell, qint64 row, qint64 column) override;
    // The inspector of the row's entry type ("VLTask" or "VLAssignment").
    void doubleClickedRow(qint64 row) override;
    // Only task rows are dragged and copied as entries.
    bool shouldStartDraggingOfRowAtIndex(qint64 row) const override;
    bool shouldWriteToPasteboard(VLEntry *entry, qint64 row) const override;
    // The table row of the entry (that very object); -1 when not listed.
    qint64 rowIndexForEntry(const VLEntry *entry) const;
    // The assignment in the table row; none for other rows.
    VLAssignment *assignmentAtRow(qint64 row) const;

    // ---- Row mapping (table rows in, -1 for none) ----
    // The plan row of the task in the row; -1 past the entries or for a
    // row without a task.
    qint64 taskRowIndexForTaskAtRow(qint64 row) const;
    // The first task row at or after the row (the entry count when none
    // follows); the row itself past the entries.
    qint64 nextTaskIndexForAssignmentAtRow(qint64 row) const;
    // The nearest task row at or before the row; the row itself past the
    // entries.
    qint64 priorTaskIndexForAssignmentAtRow(qint64 row) const;
    // As the two above, as plan rows; past the entries the plan row the
    // table row stands for.
    qint64 nextTaskRowIndexForAssignmentAtRow(qint64 row) const;
    qint64 priorTaskRowIndexForAssignmentAtRow(qint64 row) const;

    // ---- Selection ----
    // The selected rows; with none, the rows of the selected cells that
    // hold an entry.
    std::set<qint64> allSelectedEntries() const;
    // Table rows of the selected tasks, and their plan rows.
    std::set<qint64> selectedTasksIndexes() const;
    std::set<qint64> selectedTasksRowIndexes() const;
    // Table rows of the selected assignments, and the assignments in row
    // order.
    std::set<qint64> selectedAssignmentsIndexes() const;
    QList<VLAssignment *> selectedAssignmentsArray() const;
    // The plan rows of the selected tasks (what commands hand the project).
    std::set<qint64> selectedTasks() const override;
    std::set<qint64> selectedAssignments() const { return selectedAssignmentsIndexes(); }
    // The plan row imported tasks go to; never in front of the project
    // summary task.
    qint64 rowIndexForInsertTasks() const override;
    // The plan row a new task goes to: below (tag 1), in front of the first
    // task at or after the last selected row; otherwise in front of the
    // task at or above the first selected row. The gap up to a selected
    // empty row is first filled with empty tasks.
    qint64 prepareInsertRow(bool below) override;

    // ---- Commands (VLTaskUsageTableViewCommands.cpp) ----
    bool validateAction(const QString &action, int tag) const override;
    bool performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers = {}) override;

protected:
    // The selected entries keep only the rows whose entry is of the kind of
    // the first selected row's (task rows when that row is empty).
    void updateSelectedEntries() override;
    qint64 projectRowAtOrBefore(qint64 row) const override { return priorTaskRowIndexForAssignmentAtRow(row); }
    qint64 projectRowAtOrAfter(qint64 row) const override { return nextTaskRowIndexForAssignmentAtRow(row); }
    qint64 tableRowForProjectRow(qint64 projectRow) const override;

private:
    void buildUsageMenus();

    bool m_showAssignments = true;
};
