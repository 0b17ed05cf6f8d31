#include "VLDeleteingTableView.h"

#include "VLFocusRing.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

bool VLDeleteingTableViewDelegate::deleteRows(VLDeleteingTableView *)
{
    return false;
}

bool VLDeleteingTableViewDelegate::insertBefore(VLDeleteingTableView *)
{
    return false;
}

bool VLDeleteingTableViewDelegate::insertAfter(VLDeleteingTableView *)
{
    return false;
}

bool VLDeleteingTableViewDelegate::performEnter(VLDeleteingTableView *)
{
    return false;
}

VLDeleteingTableView::VLDeleteingTableView(QWidget *parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are walked with the arrows; Tab and Shift+Tab leave the table,
    // and the shared ring around it shows that it has the keys.
    setTabKeyNavigation(false);
    VLFocusRing::attachOutside(this);
}

int VLDeleteingTableView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    return std::min_element(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() < b.row();
    })->row();
}

void VLDeleteingTableView::keyPressEvent(QKeyEvent *event)
{
    const int row = selectedRow();
    VLDeleteingTableViewDelegate *delegate = m_commandDelegate;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (row >= 0 && delegate && delegate->deleteRows(this))
            return;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & Qt::AltModifier) {
            const bool before = (event->modifiers() & Qt::ShiftModifier) && row >= 0;
            if (delegate && (before ? delegate->insertBefore(this) : delegate->insertAfter(this)))
                return;
            break;
        }
        if (row < 0)
            break;
        if (delegate && delegate->performEnter(this))
            return;
        if (model()) {
            // Editing starts with the whole text selected, ready to be replaced.
            const QModelIndex first = model()->index(row, 0, rootIndex());
            setCurrentIndex(first);
            edit(first, QAbstractItemView::AllEditTriggers, nullptr);
        }
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void VLDeleteingTableView::mousePressEvent(QMouseEvent *event)
{
    // The first click into the table only brings the keyboard here. Qt has
    // moved the focus before the press arrives, hence the note from focusIn.
    if (m_clickJustFocused || !hasFocus()) {
        m_clickJustFocused = false;
        setFocus(Qt::MouseFocusReason);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->modifiers() == Qt::NoModifier && event->button() == Qt::LeftButton) {
        // A plain click outside every row keeps the selection; on another row
        // it selects that row and does not begin an edit.
        if (!index.isValid())
            return;
        if (index.row() != selectedRow()) {
            selectRow(index.row());
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void VLDeleteingTableView::focusInEvent(QFocusEvent *event)
{
    m_clickJustFocused = event->reason() == Qt::MouseFocusReason;
    QTableView::focusInEvent(event);
}
