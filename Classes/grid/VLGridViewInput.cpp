// VLGridView: the mouse and the keyboard. A press focuses or extends the
// selection, a second press on the only selected cell (or a double click)
// lets the cell act on it or starts the edit; the row indicator starts row
// selection, row moves and row resizing; keys move, extend, walk, edit,
// insert and delete. Presses the grid keeps tracking (a cell's button, a
// row press that may become a drag, a row resize) get their moves and the
// release through mouseDragged and mouseUp.
#include "VLGridView.h"

#include "VLCheckBoxGridCell.h"
#include "VLCustomGridCell.h"
#include "VLClipView.h"
#include "VLColumnDescription.h"
#include "VLDisclosureTextGridCell.h"
#include "VLEntry.h"
#include "VLGridDropDownButton.h"
#include "VLImageGridCell.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLTagsGridCell.h"
#include "VLTaskInfoGridCell.h"
#include "VLUserInteraction.h"

#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QStyleHints>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

namespace {

enum class VLGridInputKey { Other, Up, Down, Left, Right, Home, End, PageUp, PageDown, Tab, BackTab, Return, Delete };

VLGridInputKey VLGridInputKeyOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up: return VLGridInputKey::Up;
    case Qt::Key_Down: return VLGridInputKey::Down;
    case Qt::Key_Left: return VLGridInputKey::Left;
    case Qt::Key_Right: return VLGridInputKey::Right;
    case Qt::Key_Home: return VLGridInputKey::Home;
    case Qt::Key_End: return VLGridInputKey::End;
    case Qt::Key_PageUp: return VLGridInputKey::PageUp;
    case Qt::Key_PageDown: return VLGridInputKey::PageDown;
    case Qt::Key_Tab:
        return event->modifiers() & Qt::ShiftModifier ? VLGridInputKey::BackTab : VLGridInputKey::Tab;
    case Qt::Key_Backtab: return VLGridInputKey::BackTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VLGridInputKey::Return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return VLGridInputKey::Delete;
    default: return VLGridInputKey::Other;
    }
}

// Keys that only change the modifiers: nothing to type or move.
bool VLGridInputIsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

void VLGridInputBeep()
{
    if (VLUserInteraction *user = VLUserInteraction::current())
        user->beep();
}

// Hands a move or the release to the cell that tracks a press on its button.
template <typename Apply>
void VLGridInputForwardToTrackingCell(VLTextGridCell *cell, Apply apply)
{
    if (auto *disclosure = dynamic_cast<VLDisclosureTextGridCell *>(cell))
        apply(*disclosure);
    else if (auto *tags = dynamic_cast<VLTagsGridCell *>(cell))
        apply(*tags);
    else if (auto *image = dynamic_cast<VLImageGridCell *>(cell))
        apply(*image);
    else if (auto *dropDown = dynamic_cast<VLGridDropDownButton *>(cell))
        apply(*dropDown);
}

} // namespace

// ---- Mouse ----

int VLGridView::clickCountOfPress(const QMouseEvent *event)
{
    // Qt reports the second press of a double click as a plain press before
    // the double-click event: count the presses as they come.
    const quint64 time = event->timestamp();
    const QPointF location = event->globalPosition();
    const bool quick = m_lastClickCount > 0 && time >= m_lastPressTime
        && time - m_lastPressTime <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && (location - m_lastPressLocation).manhattanLength() <= QApplication::startDragDistance();
    m_lastClickCount = quick && m_lastClickCount < 2 ? m_lastClickCount + 1 : 1;
    m_lastPressTime = time;
    m_lastPressLocation = location;
    return m_lastClickCount;
}

void VLGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mousePressEvent(event);
        return;
    }
    mouseDown(event->position(), event->modifiers(), clickCountOfPress(event), event);
    event->accept();
}

void VLGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // The window system sends the second press before this event, with the
    // same time: that press already counted as the second click.
    if (event->button() != Qt::LeftButton || (m_lastClickCount == 2 && event->timestamp() == m_lastPressTime))
        return;
    m_lastClickCount = 2;
    m_lastPressTime = event->timestamp();
    m_lastPressLocation = event->globalPosition();
    mouseDown(event->position(), event->modifiers(), 2, event);
}

void VLGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mouseTracking == MouseTracking::None) {
        if (event->buttons() == Qt::NoButton)
            mouseMovedInGrid(event->position());
        VLPresevingContentView::mouseMoveEvent(event);
        return;
    }
    mouseDragged(event);
}

void VLGridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_mouseTracking == MouseTracking::None) {
        VLPresevingContentView::mouseReleaseEvent(event);
        return;
    }
    mouseUp(event);
}

bool VLGridView::mouseDownInClipView(VLClipView *clipView, QMouseEvent *event)
{
    const QPointF location = QPointF(mapFrom(clipView, event->position().toPoint()));
    mouseDown(location, event->modifiers(), clickCountOfPress(event), event);
    return true;
}

void VLGridView::contextMenuEvent(QContextMenuEvent *event)
{
    if (QMenu *menu = menuForEvent(event)) {
        menu->popup(event->globalPos());
        event->accept();
        return;
    }
    VLPresevingContentView::contextMenuEvent(event);
}

void VLGridView::mouseDown(const QPointF &location, Qt::KeyboardModifiers modifiers, int clickCount, QMouseEvent *event)
{
    if (isEditing()) {
        validateEditing();
        abortEditing();
    } else {
        setFocus(Qt::MouseFocusReason);
    }
    const qint64 row = rowIndexAtPoint(location);
    qint64 column = columnIndexAtPoint(location);
    // A press in the clip view beside the grid picks the column the keyboard
    // is on, or the last one.
    if (row != VLGridNotFound && location.x() >= width() && columnCount() > 0)
        column = m_currentCell.x >= 0 ? m_currentCell.x : columnCount() - 1;
    if (row == VLGridNotFound || column == VLGridNotFound || column < 0) {
        unselectAll();
        if (clickCount == 2 && row == VLGridNotFound && location.y() >= 0)
            addEntriesBelowRowsTo(location.y());
        return;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool command = modifiers & Qt::ControlModifier;

    if (clickCount == 2) {
        const bool onlyFocused = m_focusedCell == VLGridCoord { column, row } && m_selectedCells.size() < 2;
        if (!onlyFocused && !moveFocusedCellToRow(row, column, false))
            return;
        const QRectF cellRect = rectForCellAtRow(row, column);
        VLTextGridCell *cell = currentFocusedCell();
        if (!cell || trackCellPress(cell, location, 2, cellRect) || !cell->isEditable())
            return;
        if (!entryAtIndex(row) && !addEntries(row - entryCount() + 1, entryCount()))
            return;
        if (!shouldEditCellAtRow(row, column))
            return;
        update(cellRect.toAlignedRect());
        // The whole value is selected: what is typed next replaces it, as
        // typing on a selected cell does, instead of joining the digits of
        // the old value.
        editColumn(column, row, event, true);
        return;
    }

    if (m_allowsMultipleSelection && shift) {
        if (!m_selectedRows.empty() || !m_selectedCols.empty() || !m_selectedCells.empty())
            shiftClickedCellAtRow(row, column);
        else
            moveFocusedCellToRow(row, column, false);
        return;
    }
    if (m_allowsMultipleSelection && command) {
        commandClickedCellAtRow(row, column);
        return;
    }
    // The first press selects; only a press on the cell that already is the
    // only selection goes to the cell or starts the edit.
    if (!(m_focusedCell == VLGridCoord { column, row }) || m_selectedCells.size() > 1 || !m_selectedCols.empty()
        || !m_selectedRows.empty()) {
        moveFocusedCellToRow(row, column, false);
        return;
    }
    const QRectF cellRect = rectForCellAtRow(row, column);
    VLTextGridCell *cell = currentFocusedCell();
    if (!cell || trackCellPress(cell, location, 1, cellRect))
        return;
    if (!cell->isEditable() || !shouldEditCellAtRow(row, column))
        return;
    update(cellRect.toAlignedRect());
    editColumn(column, row, event, false);
}

bool VLGridView::trackCellPress(VLTextGridCell *cell, const QPointF &location, int clickCount, const QRectF &cellRect)
{
    // Drawing reuses the column's cell for every row: load the focused row.
    initFocusedCell();
    m_trackingCell = nullptr;
    // A custom column's cell hands the press to its inner cell; without one
    // it takes the press and does nothing.
    if (auto *custom = dynamic_cast<VLCustomGridCell *>(cell)) {
        cell = custom->preparedCell();
        if (!cell)
            return true;
    }
    if (auto *box = dynamic_cast<VLCheckBoxGridCell *>(cell))
        return box->trackMouseAtPoint(location, cellRect, this);
    if (auto *info = dynamic_cast<VLTaskInfoGridCell *>(cell))
        return info->mouseDownAtPoint(location, clickCount, cellRect, this);
    bool took = false;
    bool tracking = false;
    if (auto *disclosure = dynamic_cast<VLDisclosureTextGridCell *>(cell)) {
        took = disclosure->mouseDownAtPoint(location, cellRect, this);
        tracking = disclosure->isTrackingButton();
    } else if (auto *tags = dynamic_cast<VLTagsGridCell *>(cell)) {
        took = tags->mouseDownAtPoint(location, cellRect, this);
        tracking = tags->isTrackingButton();
    } else if (auto *image = dynamic_cast<VLImageGridCell *>(cell)) {
        took = image->mouseDownAtPoint(location, clickCount, cellRect, this);
        tracking = image->isTrackingButton();
    } else if (auto *dropDown = dynamic_cast<VLGridDropDownButton *>(cell)) {
        took = dropDown->mouseDownAtPoint(location, cellRect, this);
        tracking = dropDown->isTrackingButton();
    } else {
        return cell->trackMouse(cellRect, this);
    }
    if (tracking) {
        m_trackingCell = cell;
        m_mouseTracking = MouseTracking::Cell;
    }
    return took;
}

void VLGridView::addEntriesBelowRowsTo(double y)
{
    const double rowHeight = m_scaledDefaultRowHeight - double(m_horizontalLineWidth);
    if (rowHeight <= 0)
        return;
    const double contentHeight = minimumViewSize().height();
    const qint64 count
        = std::max<qint64>(1, qint64(std::ceil((std::floor(y) - (contentHeight - rowHeight)) / rowHeight)));
    if (!addEntries(count, rowCount()))
        return;
    startEditAtRow(entryCount() - 1);
}

void VLGridView::mouseDragged(QMouseEvent *event)
{
    const QPointF location = event->position();
    switch (m_mouseTracking) {
    case MouseTracking::None:
        return;
    case MouseTracking::Cell:
        VLGridInputForwardToTrackingCell(m_trackingCell, [&](auto &cell) { cell.mouseDraggedToPoint(location); });
        return;
    case MouseTracking::RowSelection: {
        // A row press becomes a move only past 5 points either way.
        const QPointF moved = event->globalPosition() - m_trackStart;
        if (std::abs(moved.x()) > 5 || std::abs(moved.y()) > 5) {
            m_mouseTracking = MouseTracking::None;
            moveRowWithEvent(event, location);
        }
        return;
    }
    case MouseTracking::RowSizing:
        m_lastDragGlobal = event->globalPosition();
        trackRowSizingAt(mapFromGlobal(m_lastDragGlobal), false);
        return;
    }
}

void VLGridView::mouseUp(QMouseEvent *event)
{
    const MouseTracking tracking = m_mouseTracking;
    m_mouseTracking = MouseTracking::None;
    switch (tracking) {
    case MouseTracking::None:
        return;
    case MouseTracking::Cell: {
        VLTextGridCell *cell = m_trackingCell;
        m_trackingCell = nullptr;
        const QPointF location = event->position();
        VLGridInputForwardToTrackingCell(cell, [&](auto &tracked) { tracked.mouseUpAtPoint(location); });
        return;
    }
    case MouseTracking::RowSelection:
        finishRowSelection();
        return;
    case MouseTracking::RowSizing: {
        if (m_autoscrollTimer) {
            killTimer(m_autoscrollTimer);
            m_autoscrollTimer = 0;
        }
        m_inRowSizing = false;
        unsetCursor();
        const double height = getRowHeight(m_trackedRow);
        if (height != m_rowSizingOldHeight)
            rowHeightChanged(quint64(height), quint64(m_rowSizingOldHeight), m_trackedRow);
        return;
    }
    }
}

// ---- Rows from the indicator ----

void VLGridView::selectRowAndTrackMouseWithEvent(QMouseEvent *event)
{
    const qint64 row = m_clickedCell.y;
    if (row < 0 || row >= rowCount() || !shouldSelectRow(row))
        return;
    const QRectF old = selectedRect();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int clickCount = clickCountOfPress(event);
    m_oldFocusedRow = m_focusedRow;
    m_selectedCols.clear();
    m_selectedCells.clear();
    const auto resetFocus = [this] {
        m_focusedCell = VLGridCoord();
        m_currentCell = VLGridCoord();
        m_focusedRow = -1;
    };
    bool handled = false;
    if (clickCount == 1 && m_allowsMultipleSelection && !m_selectedRows.empty()
        && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        if (modifiers & Qt::ShiftModifier) {
            const qint64 first = *m_selectedRows.begin();
            for (qint64 r = std::min(first, row); r <= std::max(first, row); ++r)
                m_selectedRows.insert(r);
        } else if (!m_selectedRows.erase(row)) {
            m_selectedRows.insert(row);
        }
        handled = true;
    } else if (!m_selectedRows.count(row)) {
        m_selectedRows = { row };
        handled = true;
    }
    if (handled) {
        resetFocus();
        selectionMoved(old);
    }
    m_trackedRow = row;
    m_rowClickHandled = handled;
    m_trackedClickCount = clickCount;
    // A press on a selected row may start dragging the whole selection.
    if (clickCount == 1 && m_allowsRowMoving && m_selectedRows.count(row)) {
        m_trackStart = event->globalPosition();
        m_mouseTracking = MouseTracking::RowSelection;
        return;
    }
    finishRowSelection();
}

void VLGridView::finishRowSelection()
{
    const qint64 row = m_trackedRow;
    if (!m_rowClickHandled && row >= 0 && row < rowCount()) {
        const QRectF old = selectedRect();
        m_oldFocusedRow = m_focusedRow;
        m_selectedRows = { row };
        m_focusedCell = VLGridCoord();
        m_currentCell = VLGridCoord();
        m_focusedRow = -1;
        selectionMoved(old);
    }
    if (m_trackedClickCount == 2)
        doubleClickedRow(row);
}

void VLGridView::moveRowWithEvent(QMouseEvent *event, const QPointF &)
{
    if (m_selectedRows.empty() || !shouldStartDraggingOfRowAtIndex(*m_selectedRows.begin()))
        return;
    QList<QByteArray> items;
    QList<qint64> rows;
    for (const qint64 row : m_selectedRows) {
        QByteArray item = dragItemForEntryAtRowIndex(row);
        if (!item.isEmpty()) {
            items.append(item);
            rows.append(row);
        }
    }
    if (items.isEmpty())
        return;
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << items;
    auto *mimeData = new QMimeData;
    mimeData->setData(pasteboardType(), data);
    QWidget *source = indikatorView() ? indikatorView() : this;
    auto *drag = new QDrag(source);
    drag->setMimeData(mimeData);
    const QPixmap picture = dragImageForRows(rows);
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        // The picture starts at the first row's origin: the pointer keeps
        // its place on it, as far as the picture reaches.
        const QPointF pointer = event ? mapFromGlobal(event->globalPosition()) : QPointF();
        const QPointF offset = pointer - rectForRow(rows.first()).topLeft();
        const QSizeF size = picture.deviceIndependentSize();
        drag->setHotSpot(QPoint(int(std::clamp(offset.x(), 0.0, size.width())),
            int(std::clamp(offset.y(), 0.0, size.height()))));
    }
    execRowDrag(drag);
}

void VLGridView::execRowDrag(QDrag *drag)
{
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

QPixmap VLGridView::dragImageForRow(qint64) const
{
    return {};
}

QPixmap VLGridView::dragImageForRows(const QList<qint64> &rows) const
{
    // At most ten rows show; the others travel without a picture.
    QList<QPixmap> pictures;
    QSizeF size;
    for (const qint64 row : rows) {
        if (pictures.size() == 10)
            break;
        const QPixmap picture = dragImageForRow(row);
        if (picture.isNull())
            continue;
        pictures.append(picture);
        const QSizeF one = picture.deviceIndependentSize();
        size = QSizeF(std::max(size.width(), one.width()), size.height() + one.height());
    }
    if (pictures.size() <= 1)
        return pictures.isEmpty() ? QPixmap() : pictures.first();
    const qreal ratio = pictures.first().devicePixelRatio();
    QPixmap all((size * ratio).toSize());
    all.setDevicePixelRatio(ratio);
    all.fill(Qt::transparent);
    QPainter painter(&all);
    double y = 0;
    for (const QPixmap &picture : pictures) {
        painter.drawPixmap(QPointF(0, y), picture);
        y += picture.deviceIndependentSize().height();
    }
    return all;
}

void VLGridView::resizeRow(qint64 row, QMouseEvent *event)
{
    if (row < 0 || row >= rowCount())
        return;
    m_trackedRow = row;
    m_rowSizingOldHeight = getRowHeight(row);
    m_rowSizingMinimum = getMinimunRowHeight(row);
    m_rowSizingMaximum = getMaximumRowHeight(row);
    m_inRowSizing = true;
    m_mouseTracking = MouseTracking::RowSizing;
    m_lastDragGlobal = event->globalPosition();
    m_autoscroll = false;
    const QRectF visible = visibleRect();
    m_autoscrollTop = visible.y() + 5;
    m_autoscrollBottom = visible.bottom() - 5;
    if (!m_autoscrollTimer)
        m_autoscrollTimer = startTimer(50);
}

void VLGridView::trackRowSizingAt(const QPointF &location, bool fromTimer)
{
    const double y = location.y();
    if (fromTimer) {
        if (!m_autoscroll)
            return;
        QPointF origin = visibleRect().topLeft();
        if (y > m_autoscrollBottom)
            origin.ry() += (y - m_autoscrollBottom) * 0.5;
        else if (y < m_autoscrollTop)
            origin.ry() += (y - m_autoscrollTop) * 0.5;
        scrollClipViewTo(origin);
        const QRectF visible = visibleRect();
        m_autoscrollTop = visible.y() + 5;
        m_autoscrollBottom = visible.bottom() - 5;
    }
    const double rowTop = rectForRow(m_trackedRow).y();
    const double low = rowTop + m_rowSizingMinimum;
    const double high = rowTop + m_rowSizingMaximum;
    // Past either limit the height stays there.
    const double value = std::clamp(y, low, std::max(low, high));
    const double height = std::max(m_rowSizingMinimum, std::min(value - rowTop, m_rowSizingMaximum));
    setCursor(Qt::SizeVerCursor);
    setScaledCustomRowHeight(std::floor(height), m_trackedRow, false);
    if (!fromTimer)
        m_autoscroll = y > m_autoscrollBottom || y < m_autoscrollTop;
}

void VLGridView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_autoscrollTimer || !m_inRowSizing) {
        VLPresevingContentView::timerEvent(event);
        return;
    }
    // The grid may have moved under the mouse: convert the last drag again.
    trackRowSizingAt(mapFromGlobal(m_lastDragGlobal), true);
}

void VLGridView::scrollClipViewTo(const QPointF &origin)
{
    auto *clipView = dynamic_cast<VLClipView *>(parentWidget());
    auto *scrollView = clipView ? dynamic_cast<VLScrollView *>(clipView->parentWidget()) : nullptr;
    if (scrollView)
        scrollView->scrollClipView(clipView, origin.toPoint());
}

void VLGridView::rowHeightChanged(quint64, quint64, qint64 row)
{
    const VLRowInfo *info = rowInfoForRow(row);
    if (!info || !info->entry())
        return;
    info->entry()->setCustomRowHeight(info->rowHeight(), m_currentTableName,
        m_displayConfig ? m_displayConfig->name() : QString(), VLChange::RegisterUndo);
    rowHeightsChanged();
}

// ---- Keyboard ----

qint64 VLGridView::rowIndexForPageDown(qint64 row) const
{
    if (rowCount() == 0)
        return VLGridNotFound;
    const QRectF rect = rectForRow(row);
    const qint64 found = rowIndexAtPoint(QPointF(rect.x(), rect.y() + visibleRect().height()));
    return found == VLGridNotFound ? rowCount() - 1 : found;
}

qint64 VLGridView::rowIndexForPageUp(qint64 row) const
{
    if (rowCount() == 0)
        return VLGridNotFound;
    const QRectF rect = rectForRow(row);
    const qint64 found = rowIndexAtPoint(QPointF(rect.x(), rect.y() - visibleRect().height()));
    return found == VLGridNotFound ? 0 : found;
}

bool VLGridView::focusNextPrevChild(bool next)
{
    if (isEditing())
        return VLPresevingContentView::focusNextPrevChild(next);
    return false;
}

void VLGridView::keyPressEvent(QKeyEvent *event)
{
    keyDown(event);
}

bool VLGridView::giveKeyToCell(VLTextGridCell *cell, const QString &text, const QRectF &cellRect)
{
    if (auto *custom = dynamic_cast<VLCustomGridCell *>(cell)) {
        cell = custom->preparedCell();
        if (!cell)
            return true;
    }
    if (auto *box = dynamic_cast<VLCheckBoxGridCell *>(cell))
        return box->keyDownWithText(text, cellRect, this);
    if (auto *tags = dynamic_cast<VLTagsGridCell *>(cell))
        return tags->keyDownWithText(text, cellRect, this);
    if (auto *image = dynamic_cast<VLImageGridCell *>(cell))
        return image->keyDownWithText(text, cellRect, this);
    return cell->keyDown(cellRect, this);
}

void VLGridView::keyDown(QKeyEvent *event)
{
    // Keys reach the grid only while it holds its window's focus.
    event->accept();
    if (window()->focusWidget() != this)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::MetaModifier;
    const bool option = modifiers & Qt::AltModifier;
    const bool command = modifiers & Qt::ControlModifier;
    const QRectF visible = visibleRect();
    QPointF target = visible.topLeft();

    VLGridCoord position = m_currentCell;
    if (position.x < 0 || position.y < 0)
        position = m_focusedCell.x >= 0 && m_focusedCell.y >= 0 ? m_focusedCell : m_clickedCell;
    if (position.x < 0 && position.y < 0)
        position = { 0, 0 };
    VLGridCoord anchor;
    VLGridCoord oldEnd;
    if (shift)
        anchor = m_clickedCell;
    if (shift && m_allowsMultipleSelection)
        oldEnd = position;

    if (command) {
        // Shortcuts belong to the menus; select all is the grid's own.
        if (event->matches(QKeySequence::SelectAll))
            selectAll();
        else
            VLPresevingContentView::keyPressEvent(event);
        return;
    }
    if (VLGridInputIsModifierKey(event->key())) {
        event->ignore();
        return;
    }

    const bool rowsMove = option ? !m_selectedRows.empty() : !m_selectedCells.empty();
    const bool columnsMove = option ? !m_selectedCols.empty() : !m_selectedCells.empty();
    const double rowStep = double(m_defaultRowHeight);
    const double columnStep = double(m_defaultColWidth);
    bool navigation = false;
    bool rowMode = false;
    bool columnMode = false;
    bool isReturn = false;
    bool isDelete = false;
    const auto vertical = [&](qint64 row, double y) {
        if (rowsMove)
            position.y = row;
        target.setY(y);
        navigation = true;
        rowMode = option;
    };
    const auto horizontal = [&](qint64 column, double x) {
        if (columnsMove)
            position.x = column;
        target.setX(x);
        navigation = true;
        columnMode = option;
    };
    switch (VLGridInputKeyOf(event)) {
    case VLGridInputKey::Up: vertical(position.y - 1, target.y() - rowStep); break;
    case VLGridInputKey::Down: vertical(position.y + 1, target.y() + rowStep); break;
    case VLGridInputKey::Left: horizontal(position.x - 1, target.x() - columnStep); break;
    case VLGridInputKey::Right: horizontal(position.x + 1, target.x() + columnStep); break;
    case VLGridInputKey::Home:
        vertical(0, 0);
        target.setX(0);
        break;
    case VLGridInputKey::End:
        // The end lies where every row has its own height.
        completeAllRows();
        vertical(rowCount() - 1, height() - visible.height());
        target.setX(width() - visible.width());
        break;
    case VLGridInputKey::PageUp: vertical(rowIndexForPageUp(position.y), target.y() - visible.height()); break;
    case VLGridInputKey::PageDown: vertical(rowIndexForPageDown(position.y), target.y() + visible.height()); break;
    case VLGridInputKey::Tab:
        if (!isEditing())
            selectNextCellAfterCell(m_focusedCell);
        return;
    case VLGridInputKey::BackTab:
        if (!isEditing())
            selectPreviousCellAfterCell(m_focusedCell);
        return;
    case VLGridInputKey::Return: isReturn = true; break;
    case VLGridInputKey::Delete: isDelete = true; break;
    case VLGridInputKey::Other: break;
    }

    if (navigation) {
        if (control) {
            scrollClipViewTo(target);
            return;
        }
        if (rowCount() == 0 || columnCount() == 0)
            return;
        position.y = std::clamp<qint64>(position.y, 0, rowCount() - 1);
        position.x = std::clamp<qint64>(position.x, 0, columnCount() - 1);
        if (anchor.y < 0) {
            m_clickedCell = position;
            anchor = position;
        }
        const qint64 positionIndex = cellIndexForRow(position.y, position.x);
        if (shift && m_allowsMultipleSelection) {
            if (rowMode) {
                if (!m_selectedRows.empty()) {
                    m_selectedCells.clear();
                    m_selectedCols.clear();
                    selectContiguousRows(position, anchor, oldEnd);
                } else {
                    selectRow(position.y, false);
                    m_currentCell = position;
                }
            } else if (columnMode) {
                if (!m_selectedCols.empty()) {
                    m_selectedCells.clear();
                    m_selectedRows.clear();
                    selectContiguousCols(position, anchor, oldEnd);
                } else {
                    selectCol(position.x, false);
                    m_currentCell = position;
                }
            } else if (!m_selectedCells.empty()) {
                m_selectedRows.clear();
                m_selectedCols.clear();
                selectContiguousCells(position, anchor, oldEnd);
            } else {
                selectCellAtRow(position.y, position.x, false);
                m_currentCell = position;
            }
            scrollCellToVisible(positionIndex);
        } else if (rowMode) {
            selectRow(position.y, false);
            scrollCellToVisible(positionIndex);
        } else if (columnMode) {
            selectCol(position.x, false);
            scrollCellToVisible(positionIndex);
        } else {
            moveFocusedCellToRow(position.y, position.x, true);
        }
        return;
    }

    if (isReturn && option) {
        // A new entry above (Shift) or below the focused row, edited at once.
        qint64 targetRow = m_focusedCell.y;
        if (targetRow == -1 && !m_selectedRows.empty()) {
            targetRow = shift ? *m_selectedRows.begin() : *m_selectedRows.rbegin();
            m_focusedRow = targetRow;
        }
        if (shift && targetRow == -1)
            return;
        const qint64 newRow = shift ? targetRow : targetRow + 1;
        const qint64 editRow = rowOfEntryAddedAt(newRow);
        if (!addEntries(1, newRow))
            return;
        startEditAtRow(editRow);
        return;
    }

    if (isDelete && !m_selectedRows.empty()) {
        VLGridIndexSet rows;
        for (const qint64 row : m_selectedRows) {
            if (entryAtIndex(row))
                rows.insert(row);
        }
        if (rows.empty()) {
            VLGridInputBeep();
            return;
        }
        const qint64 first = *rows.begin();
        if (removeEntryAtRows(rows))
            selectCellAtRow(first > 0 ? first - 1 : 0, 0, false);
        return;
    }

    // Typed keys (and Delete without selected rows).
    // Keys without text (function keys) and control characters (Escape)
    // type nothing: they are not the grid's.
    const QString text = event->text();
    const bool typesNothing = text.isEmpty() || text.at(0).category() == QChar::Other_Control;
    if (typesNothing && !isReturn && !isDelete) {
        VLPresevingContentView::keyPressEvent(event);
        return;
    }
    if (!m_selectedRows.empty() || !m_selectedCols.empty() || rowCount() == 0 || columnCount() == 0) {
        VLPresevingContentView::keyPressEvent(event);
        return;
    }
    VLTextGridCell *cell = currentFocusedCell();
    const qint64 row = m_focusedCell.y;
    const qint64 column = m_focusedCell.x;
    if (cell && row >= 0) {
        initFocusedCell();
        if (isDelete && dynamic_cast<VLImageGridCell *>(cell)) {
            VLEntry *entry = entryAtIndex(row);
            const QVariant image = entry ? entry->valueForColumn(VLEntryImageColumn) : QVariant();
            if (!image.isValid() || image.isNull()) {
                VLGridInputBeep();
                return;
            }
            entry->setValue(QVariant(), VLEntryImageColumn, VLChange::Notify | VLChange::RegisterUndo, nullptr);
            return;
        }
        if (!cell->isEditable()) {
            if (!giveKeyToCell(cell, text, rectForCellAtRow(row, column)))
                VLPresevingContentView::keyPressEvent(event);
            return;
        }
    }
    if (m_selectedCells.size() != 1 || !cell || row < 0)
        return;
    if (isReturn && !entryAtIndex(row) && !addEntries(row - entryCount() + 1, entryCount()))
        return;
    if (!shouldEditCellAtRow(row, column))
        return;
    editColumn(column, row, isReturn ? nullptr : event, true);
}
