// Drops on an entry table: which type a drag is about, the row under the
// pointer, the insertion mark, scrolling near the edges, and the hand-over
// to the subclass's hooks (acceptDropWithType, performDropWithType). Column
// drags go to the header strip; their drops are committed here.
#include "VLTableView.h"

#include "VLEntry.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLTableHeaderView.h"
#include "VLTask.h"

#include <QtCore/QMimeData>
#include <QtGui/QCursor>
#include <QtGui/QDropEvent>

#include <algorithm>

namespace {

// The scroll margin at the top and bottom of the visible rows.
constexpr double tableDragScrollMargin = 15;

bool tableDragCarriesVCard(const QMimeData *data)
{
    return data->hasFormat(VLVCardPBoardType) || data->hasFormat(QStringLiteral("text/x-vcard"));
}

bool tableDragCarriesTabularText(const QMimeData *data)
{
    return data->hasFormat(VLTabularTextPBoardType)
        || (data->hasText() && data->text().contains(QLatin1Char('\t')));
}

bool tableDragIsColumnType(const QString &type)
{
    return type == VLColumnMovingPBoardType || type == VLColumnPBoardType;
}

} // namespace

QStringList VLTableView::registeredDragTypes()
{
    return { VLEntryMovingPBoardType, VLTaskPBoardType, VLResourcePBoardType, VLColumnMovingPBoardType,
        VLColumnPBoardType, VLEntryStylePBoardType, VLVCardPBoardType, VLTabularTextPBoardType, VLImagePBoardType,
        VLPdfPBoardType, VLUrlPBoardType };
}

Qt::DropActions VLTableView::sourceOperationMask(bool insideApplication)
{
    // Copy, generic and move inside the application; only copy outside it.
    return insideApplication ? Qt::DropActions(Qt::CopyAction | Qt::MoveAction) : Qt::DropActions(Qt::CopyAction);
}

QString VLTableView::dropTypeFor(const QMimeData *data, bool forEntered) const
{
    if (!data)
        return QString();
    if (data->hasFormat(VLTaskPBoardType))
        return VLTaskPBoardType;
    if (data->hasFormat(VLResourcePBoardType))
        return VLResourcePBoardType;
    if (tableDragCarriesVCard(data))
        return VLVCardPBoardType;
    if (forEntered) {
        if (data->hasFormat(VLColumnMovingPBoardType))
            return VLColumnMovingPBoardType;
        if (data->hasFormat(VLColumnPBoardType))
            return VLColumnPBoardType;
    }
    if (tableDragCarriesTabularText(data))
        return VLTabularTextPBoardType;
    if (data->hasFormat(VLEntryStylePBoardType))
        return VLEntryStylePBoardType;
    if (data->hasImage())
        return VLImagePBoardType;
    if (data->hasUrls())
        return VLUrlPBoardType;
    if (!forEntered) {
        if (data->hasFormat(VLColumnMovingPBoardType))
            return VLColumnMovingPBoardType;
        if (data->hasFormat(VLColumnPBoardType))
            return VLColumnPBoardType;
    }
    return QString();
}

// ---- The mark ----

void VLTableView::updateInsertionMarkWithType(VLTableDropMark mark, qint64 row)
{
    const QRectF visible = visibleRect();
    const qint64 rows = rowCount();
    setDraggedColIndex(-1);
    QRectF rect;
    const double lastBottom = rows > 0 ? rectForRow(rows - 1).bottom() : 0;
    if (mark == VLTableDropMark::InsertionLine) {
        if (row < rows) {
            const double y = rectForRow(row).y() - 1;
            rect = QRectF(visible.x(), y < 0 ? 0.5 : y, visible.width(), 2);
        } else {
            rect = QRectF(visible.x(), lastBottom - 1, visible.width(), 2);
        }
    } else {
        if (row < rows) {
            const QRectF r = rectForRow(row);
            rect = row > 0 ? QRectF(visible.x(), r.y(), visible.width(), r.height() + 1)
                           : QRectF(visible.x(), r.y() + 1, visible.width(), r.height());
        } else {
            rect = QRectF(visible.x(), lastBottom - 1, visible.width(), 2);
        }
        if (rect.y() <= 0)
            rect.moveTop(0.5);
    }
    setMovingRowRect(rect);
    update(rect.adjusted(0, -1, 0, 1).toAlignedRect());
    if (QWidget *indikator = indikatorView())
        indikator->update(QRectF(0, rect.y() - 1, indikatorWidth(), rect.height() + 2).toAlignedRect());
    VLScrollView *scrollView = enclosingScrollView();
    if (scrollView && parentWidget() && scrollView->width() > width())
        parentWidget()->update();
}

void VLTableView::redrawDropMark(bool resetFlags)
{
    const QRectF mark = draggingRect();
    if (resetFlags) {
        setHideSelection(false);
        setInColMoving(false);
        setMovingRowRect(QRectF());
        // The mark keeps its place until the next check.
        setDraggingRect(mark);
    }
    if (mark.isNull())
        return;
    update(mark.adjusted(0, -1, 0, 1).toAlignedRect());
    if (QWidget *indikator = indikatorView())
        indikator->update(QRectF(0, mark.y() - 1, indikatorWidth(), mark.height() + 2).toAlignedRect());
    if (QWidget *clip = parentWidget(); clip && (clip->height() > height() || clip->width() > width()))
        clip->update();
}

void VLTableView::autoscrollForDrag(const QPointF &location)
{
    VLScrollView *scrollView = enclosingScrollView();
    if (!scrollView)
        return;
    const QRectF visible = visibleRect();
    double y = visible.y();
    if (location.y() >= visible.bottom() - tableDragScrollMargin)
        y = std::min(visible.y() + 2 * (location.y() - (visible.bottom() - tableDragScrollMargin)),
            double(height()) - visible.height());
    if (location.y() < visible.y() + tableDragScrollMargin)
        y = std::max(0.0, y - 2 * (visible.y() + tableDragScrollMargin - location.y()));
    y = std::max(0.0, y);
    if (y != visible.y())
        scrollView->scrollClipView(scrollView->contentClipView(), QPoint(int(visible.x()), int(y)));
}

// ---- Checking a position ----

Qt::DropAction VLTableView::checkDragForType(const QString &type, const QPointF &location, const QDropEvent *info)
{
    const Qt::DropActions possible = info ? info->possibleActions() : Qt::DropActions(Qt::CopyAction);
    Qt::DropAction operation = possible & Qt::MoveAction ? Qt::MoveAction
        : possible & Qt::CopyAction                      ? Qt::CopyAction
        : possible & Qt::LinkAction                      ? Qt::LinkAction
                                                         : Qt::IgnoreAction;
    const qint64 rows = rowCount();
    qint64 row = rowIndexAtPoint(location);
    if (row == VLGridNotFound) {
        if (rows == 0 || location.y() < 0 || location.y() >= double(rowsHeight())) {
            row = rows;
        } else {
            redrawDropMark(false);
            setDraggingRect(QRectF());
            return Qt::IgnoreAction;
        }
    }
    if (QWidget *top = window(); top && !top->isActiveWindow()) {
        top->raise();
        top->activateWindow();
    }
    if (location.y() < 0 && !tableDragIsColumnType(type))
        return Qt::IgnoreAction;
    const VLTableDropMark mark = acceptDropWithType(type, info, operation, row);
    if (mark != VLTableDropMark::Refused) {
        updateInsertionMarkWithType(mark, row);
        return operation;
    }
    redrawDropMark(false);
    setDraggingRect(QRectF());
    return Qt::IgnoreAction;
}

VLTableDropMark VLTableView::acceptDropWithType(const QString &, const QDropEvent *, Qt::DropAction &, qint64 &)
{
    return VLTableDropMark::Refused;
}

bool VLTableView::performDropWithType(const QString &, QDropEvent *)
{
    return false;
}

// ---- The drag callbacks ----

Qt::DropAction VLTableView::dragEnteredAt(QDropEvent *event, const QPointF &location)
{
    const QMimeData *data = event->mimeData();
    const QString type = dropTypeFor(data, true);
    if (type.isEmpty()) {
        const Qt::DropActions possible = event->possibleActions();
        return possible & Qt::MoveAction ? Qt::MoveAction : possible & Qt::CopyAction ? Qt::CopyAction : Qt::IgnoreAction;
    }
    if (tableDragIsColumnType(type)) {
        auto *header = headerView();
        return header ? header->draggingEnteredAt(data, QPointF(location.x(), 0), event->source() == header)
                      : Qt::IgnoreAction;
    }
    return checkDragForType(type, location, event);
}

Qt::DropAction VLTableView::dragUpdatedAt(QDropEvent *event, const QPointF &location)
{
    const QMimeData *data = event->mimeData();
    const QString type = dropTypeFor(data, false);
    if (type.isEmpty())
        return Qt::IgnoreAction;
    if (tableDragIsColumnType(type)) {
        auto *header = headerView();
        if (!header)
            return Qt::IgnoreAction;
        return header->draggingUpdatedAt(data, QPointF(location.x(), 0), event->source() == header);
    }
    autoscrollForDrag(location);
    redrawDropMark(false);
    return checkDragForType(type, location, event);
}

bool VLTableView::performDropAt(QDropEvent *event, const QPointF &location)
{
    const QMimeData *data = event->mimeData();
    if (!data)
        return false;
    if (data->hasFormat(VLColumnMovingPBoardType))
        return commitColumnMoveToIndex(draggedColIndex());
    if (data->hasFormat(VLColumnPBoardType))
        return dropLibraryColumn(QString::fromUtf8(data->data(VLColumnPBoardType)), location);
    const QString type = dropTypeFor(data, false);
    if (type.isEmpty() || tableDragIsColumnType(type))
        return false;
    return performDropWithType(type, event);
}

void VLTableView::dragEndedWith(const QMimeData *data)
{
    if (data && (data->hasFormat(VLColumnMovingPBoardType) || data->hasFormat(VLColumnPBoardType))) {
        if (VLTableHeaderView *header = headerView())
            header->draggingEnded();
        return;
    }
    // The list of dragged entries is the same as that of copied ones: it is
    // kept, so that a drag ending here does not empty what Paste would take.
    redrawDropMark(true);
}

// Drags over the clip view beside the table or over the indicator: the
// pointer tells where they are in the table.
Qt::DropAction VLTableView::draggingEntered(QDragEnterEvent *event)
{
    return dragEnteredAt(event, mapFromGlobal(QCursor::pos()));
}

Qt::DropAction VLTableView::draggingUpdated(QDragMoveEvent *event)
{
    return dragUpdatedAt(event, mapFromGlobal(QCursor::pos()));
}

void VLTableView::draggingExited(QDragLeaveEvent *)
{
    redrawDropMark(true);
}

void VLTableView::draggingEnded()
{
    redrawDropMark(true);
}

bool VLTableView::performDragOperation(QDropEvent *event)
{
    QPointF location = mapFromGlobal(QCursor::pos());
    // The header hands its drops on in its own coordinates, which share
    // the table's horizontal ones.
    if (event->source() == headerView() || (event->mimeData() && event->mimeData()->hasFormat(VLColumnPBoardType)))
        location = QPointF(event->position().x(), -1);
    return performDropAt(event, location);
}

// Drags over the table itself.
void VLTableView::dragEnterEvent(QDragEnterEvent *event)
{
    m_dragData = event->mimeData();
    const Qt::DropAction action = dragEnteredAt(event, event->position());
    // Taken so that the moves arrive; the action says whether a drop would.
    event->setDropAction(action);
    event->accept();
}

void VLTableView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = dragUpdatedAt(event, event->position());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void VLTableView::dragLeaveEvent(QDragLeaveEvent *)
{
    dragEndedWith(m_dragData);
    m_dragData = nullptr;
}

void VLTableView::dropEvent(QDropEvent *event)
{
    const bool taken = performDropAt(event, event->position());
    dragEndedWith(event->mimeData());
    m_dragData = nullptr;
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}
