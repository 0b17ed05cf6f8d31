#include "VLLibraryOutlineView.h"

#include "VLContainerChildViewController.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

VLLibraryOutlineView::VLLibraryOutlineView(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::StrongFocus);
}

std::optional<VLLibraryOutlineDelegate::Command> VLLibraryOutlineView::commandForKey(
    int key, Qt::KeyboardModifiers modifiers, bool rowSelected)
{
    using Command = VLLibraryOutlineDelegate::Command;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return rowSelected ? std::optional(Command::Delete) : std::nullopt;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!rowSelected)
            return Command::InsertAfter;
        return modifiers & Qt::ShiftModifier ? Command::InsertBefore : Command::InsertAfter;
    default:
        return std::nullopt;
    }
}

void VLLibraryOutlineView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_controller ? m_controller->menuForEvent(event) : nullptr;
    if (!menu) {
        // A page without a menu for that place shows none.
        event->accept();
        if (!m_controller)
            QTreeView::contextMenuEvent(event);
        return;
    }
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // A mouse's request comes through the viewport, in its coordinates.
    const QModelIndex row = byMouse ? indexAt(event->pos()) : currentIndex();
    m_contextMenuRow = row;
    m_contextRowView.setRightMouseDown(row.isValid());
    viewport()->update();
    const QPoint at = byMouse || !row.isValid() ? event->globalPos() : viewport()->mapToGlobal(visualRect(row).bottomLeft());
    menu->exec(at);
    m_contextRowView.setRightMouseDown(false);
    m_contextMenuRow = QPersistentModelIndex();
    viewport()->update();
}

void VLLibraryOutlineView::focusInEvent(QFocusEvent *event)
{
    // The click that brought the focus is not passed on: the row under it
    // is chosen by the next click.
    m_swallowPress = m_firstClickOnlyFocuses && event->reason() == Qt::MouseFocusReason;
    QTreeView::focusInEvent(event);
}

void VLLibraryOutlineView::mousePressEvent(QMouseEvent *event)
{
    m_clickOnlyFocused = false;
    if (m_swallowPress) {
        m_swallowPress = false;
        m_swallowedPress = true;
        m_clickOnlyFocused = true;
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void VLLibraryOutlineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_swallowedPress) {
        m_swallowedPress = false;
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void VLLibraryOutlineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click that brought the focus is the
    // list's first: it chooses the row and opens nothing.
    if (m_clickOnlyFocused) {
        m_clickOnlyFocused = false;
        QTreeView::mousePressEvent(event);
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void VLLibraryOutlineView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_controller && state() != EditingState) {
        m_controller->cancelOperation();
        return;
    }
    const bool selected = selectionModel() && selectionModel()->hasSelection();
    if (const auto command = commandForKey(event->key(), event->modifiers(), selected);
        command && state() != EditingState && m_delegate && m_delegate->outlineViewCommand(*command)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void VLLibraryOutlineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    if (m_contextMenuRow.isValid() && index == m_contextMenuRow)
        m_contextRowView.draw(*painter, option.rect, selectionModel()->isSelected(index));
}
