#include "VLColumnsTableView.h"

#include <QtCore/QMimeData>
#include <QtGui/QCursor>
#include <QtGui/QDrag>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QKeyEvent>

namespace
{

const QString columnsMimeType = QStringLiteral("application/x-velaro-columns");

} // namespace

VLColumnsTableView::VLColumnsTableView(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setFocusPolicy(Qt::StrongFocus);
    setUniformItemSizes(true);
}

void VLColumnsTableView::setColumnTitles(const QStringList &titles)
{
    if (titles == columnTitles())
        return;
    clear();
    addItems(titles);
}

QStringList VLColumnsTableView::columnTitles() const
{
    QStringList titles;
    for (int i = 0; i < count(); ++i)
        titles << item(i)->text();
    return titles;
}

QList<qsizetype> VLColumnsTableView::selectedRows() const
{
    QList<qsizetype> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

qsizetype VLColumnsTableView::dropRowAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return count();
    const QRect rect = visualRect(index);
    // Only between rows: the outer quarters of a row count as its edges.
    const int edge = std::max(2, rect.height() / 4);
    if (point.y() < rect.top() + edge)
        return index.row();
    if (point.y() > rect.bottom() - edge)
        return index.row() + 1;
    return -1;
}

bool VLColumnsTableView::dragEnded(const QList<qsizetype> &rows, Qt::DropAction action, const QPoint &globalPoint)
{
    if (rows.isEmpty() || action != Qt::IgnoreAction)
        return false;
    if (viewport()->rect().contains(viewport()->mapFromGlobal(globalPoint)))
        return false;
    return shouldDeleteRows && shouldDeleteRows(rows);
}

void VLColumnsTableView::startDrag(Qt::DropActions)
{
    const QList<qsizetype> rows = selectedRows();
    if (rows.isEmpty())
        return;
    m_dragRows = rows;
    auto *data = new QMimeData;
    QStringList names;
    for (const qsizetype row : rows)
        names << item(int(row))->text();
    data->setData(columnsMimeType, names.join(QLatin1Char('\n')).toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    m_dragRows.clear();
    dragEnded(rows, action, QCursor::pos());
}

VLColumnsTableView *VLColumnsTableView::dragSource(const QDropEvent *event) const
{
    if (!event->mimeData()->hasFormat(columnsMimeType))
        return nullptr;
    auto *source = dynamic_cast<VLColumnsTableView *>(event->source());
    if (source == this)
        return source;
    // Only a list in the same window hands its rows over.
    return source && insertRowsFrom && source->window() == window() ? source : nullptr;
}

void VLColumnsTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (dragSource(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLColumnsTableView::dragMoveEvent(QDragMoveEvent *event)
{
    VLColumnsTableView *source = dragSource(event);
    if (!source || dropRowAt(event->position().toPoint()) < 0) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
    event->setDropAction(source == this ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void VLColumnsTableView::dropEvent(QDropEvent *event)
{
    const qsizetype row = dropRowAt(event->position().toPoint());
    VLColumnsTableView *source = dragSource(event);
    if (!source || row < 0 || source->m_dragRows.isEmpty()) {
        event->ignore();
        return;
    }
    // The owner moves its columns and fills the lists again.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (source != this)
        insertRowsFrom(source, source->m_dragRows, row);
    else if (moveRows)
        moveRows(m_dragRows, row);
}

void VLColumnsTableView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && !selectedRows().isEmpty()
        && shouldDeleteRows) {
        shouldDeleteRows(selectedRows());
        return;
    }
    QListWidget::keyPressEvent(event);
}
