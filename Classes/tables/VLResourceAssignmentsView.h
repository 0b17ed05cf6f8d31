// The table of the resource usage view: the plan's visible resources, each
// followed (while the view shows assignments) by one row per assignment of
// the resource, then the 100 empty rows; its partner, the usage grid, shows
// the timephased values of every row's entry. There is no outline and no
// project summary row.
//
// Table rows and plan rows (positions among the plan's visible resources)
// are told apart as in the task usage table. Everything the resource table
// does (work, material and cost resources, vCards, paste, drops, custom
// columns) works here on the resources of the selection; the commands that
// concern assignments as well take the selected assignments themselves.
//
// Files: VLUsageTable.h/.cpp (what both usage tables share),
// VLResourceAssignmentsView.cpp (the resource side, toolbar and menus).
#pragma once

#include "VLResourcesView.h"
#include "VLUsageTable.h"

class VLMiniToolbarView;

class VLResourceAssignmentsView : public VLUsageTable<VLResourcesView>
{
public:
    explicit VLResourceAssignmentsView(QWidget *parent = nullptr);
    ~VLResourceAssignmentsView() override;

    // ---- Row mapping (table rows in, -1 for none) ----
    qint64 resourceRowIndexForResourceAtRow(qint64 row) const;
    qint64 nextResourceIndexForAssignmentAtRow(qint64 row) const;
    qint64 priorResourceIndexForAssignmentAtRow(qint64 row) const;
    qint64 nextResourceRowIndexForAssignmentAtRow(qint64 row) const;
    qint64 priorResourceRowIndexForAssignmentAtRow(qint64 row) const;

    // ---- Selection ----
    std::set<qint64> selectedResourceIndexes() const;
    std::set<qint64> selectedResourceRowIndexes() const;
    std::set<qint64> selectedResources() const override;

    // ---- Commands ----
    // The usage table's buttons: new resources, scroll to the selected
    // entry's values, find, and the entry menu.
    void fillToolbar(VLMiniToolbarView *toolbar);
    bool validateAction(const QString &action, int tag) const override;
    bool performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers = {}) override;
};
