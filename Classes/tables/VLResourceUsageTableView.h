// The table of the resource usage view: the plan's visible resources, each
// followed (while the view shows assignments) by one row per assignment of
// the resource, then the 100 empty rows; its partner, the usage grid, shows
// the timephased values of every row's entry. There is no outline and no
// project summary row.
//
// Table rows and plan rows (positions among the plan's visible resources)
// are told apart as in the task usage table: the project's row-based
// operations get plan rows; past the entries the table row k rows past the
// last entry stands for the plan row k past the last visible resource.
// Everything the resource table does (work, material and cost resources,
// vCards, paste, drops, custom columns) works here on the resources of the
// selection; the commands that concern assignments as well take the
// selected assignments themselves.
//
// Files: VLResourceUsageTableView.cpp (rows, mapping, selection, insertion
// and removal, commands and menus).
#pragma once

#include "VLResourceTableView.h"

#include <QtCore/QList>

#include <set>

class VLAssignment;
class VLMiniToolbarView;

class VLResourceUsageTableView : public VLResourceTableView
{
public:
    explicit VLResourceUsageTableView(QWidget *parent = nullptr);
    ~VLResourceUsageTableView() override;

    // ---- Rows ----
    void reloadData() override;
    void displayConfigDidChange() override;
    bool showAssignments() const { return m_showAssignments; }
    // Empty work resources for the grid: one asked for at a row within the
    // entries goes in front of the first resource at or after it;
    // otherwise they are appended.
    bool addEntries(qint64 count, qint64 row) override;
    // Resource rows win; otherwise the assignments are removed task by task.
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
    // The inspector of "VLResource" or "VLAssignment".
    void doubleClickedRow(qint64 row) override;
    bool shouldStartDraggingOfRowAtIndex(qint64 row) const override;
    bool shouldWriteToPasteboard(VLEntry *entry, qint64 row) const override;
    qint64 rowIndexForEntry(const VLEntry *entry) const;
    VLAssignment *assignmentAtRow(qint64 row) const;

    // ---- Row mapping (table rows in, -1 for none) ----
    qint64 resourceRowIndexForResourceAtRow(qint64 row) const;
    qint64 nextResourceIndexForAssignmentAtRow(qint64 row) const;
    qint64 priorResourceIndexForAssignmentAtRow(qint64 row) const;
    qint64 nextResourceRowIndexForAssignmentAtRow(qint64 row) const;
    qint64 priorResourceRowIndexForAssignmentAtRow(qint64 row) const;

    // ---- Selection ----
    std::set<qint64> allSelectedEntries() const;
    std::set<qint64> selectedResourceIndexes() const;
    std::set<qint64> selectedResourceRowIndexes() const;
    std::set<qint64> selectedAssignmentsIndexes() const;
    QList<VLAssignment *> selectedAssignmentsArray() const;
    std::set<qint64> selectedResources() const override;
    std::set<qint64> selectedAssignments() const { return selectedAssignmentsIndexes(); }
    // The plan row a new resource goes to: below, in front of the first
    // resource at or after the last selected row; otherwise in front of the
    // resource at or above the first selected row.
    qint64 prepareInsertRow(bool below) override;

    // ---- Commands ----
    // The usage table's buttons: new resources, scroll to the selected
    // entry's values, find, and the entry menu.
    void fillToolbar(VLMiniToolbarView *toolbar);
    bool validateAction(const QString &action, int tag) const override;
    bool performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers = {}) override;

protected:
    void updateSelectedEntries() override;
    qint64 projectRowAtOrBefore(qint64 row) const override { return priorResourceRowIndexForAssignmentAtRow(row); }
    qint64 projectRowAtOrAfter(qint64 row) const override { return nextResourceRowIndexForAssignmentAtRow(row); }
    qint64 tableRowForProjectRow(qint64 projectRow) const override;

private:
    qint64 projectRowPastEntries(qint64 row) const;

    bool m_showAssignments = true;
};
