#include "VLNavigationOutlineView.h"

#include "VLContainerChildViewController.h"
#include "VLSharedColors.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

VLNavigationOutlineView::VLNavigationOutlineView(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on the row that is already selected renames it, as F2 does.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setFrameShape(QFrame::NoFrame);
    setIndentation(14);
    setExpandsOnDoubleClick(false);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void VLNavigationOutlineView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_controller ? m_controller->menuForEvent(event) : nullptr;
    if (!menu) {
        QTreeView::contextMenuEvent(event);
        return;
    }
    const QModelIndex row = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    m_contextMenuRow = row;
    viewport()->update();
    const QPoint at = event->reason() == QContextMenuEvent::Mouse || !row.isValid()
        ? event->globalPos()
        : viewport()->mapToGlobal(visualRect(row).bottomLeft());
    menu->exec(at);
    m_contextMenuRow = QPersistentModelIndex();
    viewport()->update();
}

void VLNavigationOutlineView::mousePressEvent(QMouseEvent *event)
{
    m_selectionByMouse = true;
    QTreeView::mousePressEvent(event);
}

void VLNavigationOutlineView::keyPressEvent(QKeyEvent *event)
{
    m_selectionByMouse = false;
    if (event->key() == Qt::Key_Escape && m_controller && state() != EditingState) {
        m_controller->cancelOperation();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void VLNavigationOutlineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!m_contextMenuRow.isValid() || index != m_contextMenuRow || selectionModel()->isSelected(index))
        return;
    // The row the context menu acts on, framed while the menu is up.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(VLAccentColor(), 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option.rect).adjusted(0.75, 0.75, -0.75, -0.75));
    painter->restore();
}
