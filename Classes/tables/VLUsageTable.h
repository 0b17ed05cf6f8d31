// What the task usage table and the resource usage table share: built on the
// task table or the resource table (Table), they list each owner (task or
// resource) followed by its assignment rows while the view shows
// assignments, then the empty rows, and keep table rows and plan rows apart
// (see VLEntryTables::UsageRows). Everything the entry table does works on
// the owners of the selection; deleting, the formats, notes, images and the
// timephased values also take the selected assignments.
//
// Defined in VLUsageTable.cpp for the two tables only.
#pragma once

#include "VLTableView.h"

#include <QtCore/QList>

#include <set>

class VLAssignment;
class VLEntry;
namespace VLEntryTables {
class UsageRows;
}

template<class Table> class VLUsageTable : public Table
{
public:
    explicit VLUsageTable(QWidget *parent = nullptr);

    // ---- Rows ----
    void reloadData() override;
    // Reloads when the view's showing of assignments changed.
    void displayConfigDidChange() override;
    // Whether the last reload listed the assignment rows.
    bool showAssignments() const { return m_showAssignments; }
    // Empty owners for the grid: one asked for at a row within the entries
    // goes in front of the first owner at or after it (after the assignment
    // rows of the owner above; never in front of the project summary task);
    // otherwise they are appended.
    bool addEntries(qint64 count, qint64 row) override;
    bool makesEntries() const override { return true; }
    qint64 rowOfEntryAddedAt(qint64 row) const override;
    // Owner rows win: with any, only the owners go (their assignments with
    // them); otherwise the assignments are removed task by task.
    bool removeEntryAtRows(const VLGridIndexSet &rows) override;
    // The inspector of the row's entry type.
    void doubleClickedRow(qint64 row) override;
    // Only owner rows are dragged and copied as entries.
    bool shouldStartDraggingOfRowAtIndex(qint64 row) const override;
    bool shouldWriteToPasteboard(VLEntry *entry, qint64 row) const override;
    // A copied row's line goes on with the row's timephased values, as the
    // usage grid beside the table shows them.
    QString copiedTextForRow(qint64 row) const override;
    // The table row of the entry (that very object); -1 when not listed.
    qint64 rowIndexForEntry(const VLEntry *entry) const;
    // The assignment in the table row; none for other rows.
    VLAssignment *assignmentAtRow(qint64 row) const;

    // ---- Selection ----
    // The selected rows; with none, the rows of the selected cells that
    // hold an entry.
    std::set<qint64> allSelectedEntries() const;
    // Table rows of the selected assignments, and the assignments in row
    // order.
    std::set<qint64> selectedAssignmentsIndexes() const;
    QList<VLAssignment *> selectedAssignmentsArray() const;
    std::set<qint64> selectedAssignments() const { return selectedAssignmentsIndexes(); }
    // The plan row a new owner goes to: below (tag 1), in front of the
    // first owner at or after the last selected row; otherwise in front of
    // the owner at or above the first selected row. The gap up to a
    // selected empty row is first filled with empty owners.
    qint64 prepareInsertRow(bool below) override;

    // ---- Commands ----
    bool validateAction(const QString &action, int tag) const override;
    bool performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers = {}) override;

protected:
    VLEntryTables::UsageRows usageRows() const;
    // The selected entries keep only the rows whose entry is of the kind of
    // the first selected row's (owner rows when that row is empty).
    void updateSelectedEntries() override;
    qint64 projectRowAtOrBefore(qint64 row) const override;
    qint64 projectRowAtOrAfter(qint64 row) const override;
    qint64 tableRowForProjectRow(qint64 projectRow) const override;

private:
    // The plan row addEntries puts count owners at, asked at the row.
    qint64 addedOwnersPlanRow(qint64 count, qint64 row) const;

    bool m_showAssignments = true;
};
