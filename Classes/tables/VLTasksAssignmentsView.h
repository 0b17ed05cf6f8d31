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
// assignment rows only, after the first selected row; a task command on
// assignment rows is disabled.
//
// Files: VLUsageTable.h/.cpp (what both usage tables share),
// VLTasksAssignmentsView.cpp (the task side and the menus).
#pragma once

#include "VLTasksView.h"
#include "VLUsageTable.h"

class VLTasksAssignmentsView : public VLUsageTable<VLTasksView>
{
public:
    explicit VLTasksAssignmentsView(QWidget *parent = nullptr);
    ~VLTasksAssignmentsView() override;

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
    // Table rows of the selected tasks, and their plan rows.
    std::set<qint64> selectedTasksIndexes() const;
    std::set<qint64> selectedTasksRowIndexes() const;
    // The plan rows of the selected tasks (what commands hand the project).
    std::set<qint64> selectedTasks() const override;
    // The plan row imported tasks go to; never in front of the project
    // summary task.
    qint64 rowIndexForInsertTasks() const override;
    // Never in front of the project summary task either.
    qint64 prepareInsertRow(bool below) override;

    // ---- Commands ----
    bool validateAction(const QString &action, int tag) const override;
};
