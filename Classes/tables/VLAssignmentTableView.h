// One of the small tables of the new-assignments dialog: the task's current
// assignments, or the work, material or cost assignments being prepared. Its
// rows are not the plan's entries but the assignments in its own `entries`
// list, which the dialog fills before it asks for a reload; there are no
// empty rows after them, no row numbers, no corner and no column menu.
//
// Every cell of an "…Edited…" column shows as placeholder what the row's
// assignment would get by default (the "…Default…" column of the same name);
// a date cell also opens its calendar on that default date. A typed value
// goes straight into the row's assignment; a text the cell or the assignment
// refuses shows the error popover at the cell and changes nothing.
#pragma once

#include "VLTableView.h"

#include <QtCore/QList>

#include <memory>

class VLAssignment;

class VLAssignmentTableView : public VLTableView
{
public:
    // A table made in code: the grid's attention colour is off.
    explicit VLAssignmentTableView(QWidget *parent = nullptr);
    // Lets go of its entries: no row refers to them any more.
    ~VLAssignmentTableView() override;

    // The rows, owned by the table; the dialog fills them, then reloads.
    QList<std::shared_ptr<VLAssignment>> &entries() { return m_entries; }
    const QList<std::shared_ptr<VLAssignment>> &entries() const { return m_entries; }

    // Both "VLResourceAssignmentsStyleType" until set otherwise.
    QString headerStyleName() const override { return m_headerStyleName; }
    void setHeaderStyleName(const QString &name);
    QString contentStyleName() const { return m_contentStyleName; }
    void setContentStyleName(const QString &name);

    // One row per entry, all of the content style's height; nothing after
    // them.
    void reloadData() override;
    qint64 entryCount() const override { return rowCount(); }
    // The placeholders of the cell about to be drawn.
    void willDrawCell(VLTextGridCell *cell, qint64 row, qint64 column, const VLRowInfo *info) override;
    // The focused cell gets its row's placeholders too, so that the editor
    // and the calendar opened on it start from the default.
    void initFocusedCell() override;
    // Writes the accepted value into the row's entry (notified, one undo
    // step) without deriving a cell style or row height from the text.
    void validateEditing() override;
    // An entry changed somewhere in the plan: the table redraws what it
    // shows; its rows stay (they are its own list, not the plan's).
    void onEntryDidChange(const VLNotification &notification) override;

    // An empty cell is read out as the value it shows in its place.
    QString accessibleTextForCell(qint64 row, qint64 column) const override;

    // No row indicator and no corner.
    QWidget *indikatorView() const override { return nullptr; }
    QWidget *vlCornerView() const override { return nullptr; }

private:
    void applyPlaceholders(VLTextGridCell *cell, const VLEntry *entry) const;
    // The value an empty cell of the column shows in grey: its default.
    static QString placeholderFor(const VLEntry *entry, const QString &identifier);

    QList<std::shared_ptr<VLAssignment>> m_entries;
    QString m_headerStyleName;
    QString m_contentStyleName;
};
