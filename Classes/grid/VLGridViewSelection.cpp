// The selection model of VLGridView: whole rows, whole columns or single
// cells (never two kinds at once) and one focused cell. Every change ends in
// selectionMoved(), which redraws the old and new outline, saves the
// selection into the display configuration, tells the partner hook and the
// content view, and posts the selection notification with the document.
#include "VLGridView.h"

#include "VLGridAccessibility.h"

#include "VLColumnDescription.h"
#include "VLContentViewHost.h"
#include "VLEntry.h"
#include "VLErrorPopover.h"
#include "VLTextGridCell.h"

#include <algorithm>

const QString VLGridSelectionDidChangedNotification = QStringLiteral("VLTableSelectionDidChanged");

namespace {

bool VLGridSelectionStrictlyBetween(qint64 value, qint64 a, qint64 b)
{
    return (a < value && value < b) || (b < value && value < a);
}

// Whether an index of a one-step keyboard extension from anchor to the new
// end stays selected.
bool VLGridSelectionKeepsIndex(qint64 index, qint64 anchor, qint64 newEnd)
{
    return VLGridSelectionStrictlyBetween(index, anchor, newEnd) || index == newEnd || index == anchor;
}

// Extends an index set (rows or columns) by one keyboard step.
void VLGridSelectionExtendRange(VLGridIndexSet &set, qint64 newEnd, qint64 anchor, qint64 oldEnd)
{
    set.insert(newEnd);
    if (!VLGridSelectionKeepsIndex(oldEnd, anchor, newEnd))
        set.erase(oldEnd);
    for (qint64 i = std::min(oldEnd, newEnd); i < std::max(oldEnd, newEnd); ++i) {
        if (VLGridSelectionKeepsIndex(i, anchor, newEnd))
            set.insert(i);
        else
            set.erase(i);
    }
}

// Where moving to the prior or next entry starts: the keyboard's moving end,
// else the focused cell, else the anchor, else the first cell.
VLGridCoord VLGridSelectionEntryMoveStart(VLGridCoord current, VLGridCoord focused, VLGridCoord clicked)
{
    VLGridCoord position = current;
    if (position.x < 0 || position.y < 0)
        position = focused.x >= 0 && focused.y >= 0 ? focused : clicked;
    if (position.x < 0 && position.y < 0)
        position = { 0, 0 };
    return position;
}

} // namespace

// ---- Rules ----

bool VLGridView::shouldSelectCellAtRow(qint64, qint64) const
{
    return m_allowsSelection;
}

bool VLGridView::shouldSelectRow(qint64) const
{
    return true;
}

bool VLGridView::shouldSelectCol(qint64) const
{
    return true;
}

bool VLGridView::shouldEditCellAtRow(qint64 row, qint64 column) const
{
    if (!m_allowsEditing || column < 0 || column >= columnCount())
        return false;
    VLEntry *entry = entryAtIndex(row);
    if (entry)
        return entry->isFieldEditable(m_headerCells[size_t(column)]->identifier());
    // An empty row below the entries takes typed text: the entry is made
    // when the edit ends with text in it.
    return makesEntries() && isEmptyRowBelowEntries(row);
}

bool VLGridView::isEmptyRowBelowEntries(qint64 row) const
{
    return row >= entryCount() && row < rowCount() && !entryAtIndex(row);
}

void VLGridView::setAllowsEditing(bool allows)
{
    m_allowsEditing = allows;
    for (const auto &cell : m_columnCells) {
        const auto description = cell->columnDescription();
        cell->setIsEditable(allows && !(description && description->readOnly()));
    }
}

// ---- Changing the selection ----

void VLGridView::selectCellAtRow(qint64 row, qint64 column, bool extend)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount() || !shouldSelectCellAtRow(row, column))
        return;
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_selectedRows.clear();
    m_selectedCols.clear();
    if (!extend)
        m_selectedCells.clear();
    if (!m_selectedCells.empty()) {
        m_focusedRow = -1;
    } else {
        m_focusedCell = { column, row };
        m_clickedCell = m_focusedCell;
        m_focusedRow = row;
    }
    m_currentCell = VLGridCoord();
    m_selectedCells.insert(cellIndexForRow(row, column));
    initFocusedCell();
    selectionMoved(old);
}

void VLGridView::selectRow(qint64 row, bool extend)
{
    if (row < 0 || row >= rowCount() || !shouldSelectRow(row))
        return;
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_selectedCols.clear();
    m_selectedCells.clear();
    if (!extend)
        m_selectedRows.clear();
    if (m_selectedRows.empty()) {
        m_focusedCell = VLGridCoord();
        m_clickedCell = { 0, row };
    }
    m_currentCell = VLGridCoord();
    m_focusedRow = -1;
    m_selectedRows.insert(row);
    selectionMoved(old);
}

void VLGridView::selectCol(qint64 column, bool extend)
{
    if (column < 0 || column >= columnCount() || !shouldSelectCol(column))
        return;
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_selectedRows.clear();
    m_selectedCells.clear();
    if (!extend)
        m_selectedCols.clear();
    if (m_selectedCols.empty()) {
        m_focusedCell = VLGridCoord();
        m_clickedCell = { column, 0 };
    }
    m_currentCell = VLGridCoord();
    m_focusedRow = -1;
    m_selectedCols.insert(column);
    initFocusedCell();
    selectionMoved(old);
}

bool VLGridView::moveFocusedCellToRow(qint64 row, qint64 column, bool show)
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount() || !shouldSelectCellAtRow(row, column))
        return false;
    if (m_selectedRows.empty() && m_selectedCols.empty() && m_selectedCells.size() == 1
        && m_focusedCell == VLGridCoord { column, row })
        return false;
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells.clear();
    m_focusedCell = { column, row };
    m_clickedCell = m_focusedCell;
    m_focusedRow = row;
    m_currentCell = VLGridCoord();
    const qint64 index = cellIndexForRow(row, column);
    m_selectedCells.insert(index);
    if (show)
        scrollCellToVisible(index);
    initFocusedCell();
    selectionMoved(old);
    return true;
}

void VLGridView::commandClickedCellAtRow(qint64 row, qint64 column)
{
    const qint64 index = cellIndexForRow(row, column);
    if (index == VLGridNotFound || !shouldSelectCellAtRow(row, column))
        return;
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_selectedRows.clear();
    m_selectedCols.clear();
    if (m_selectedCells.erase(index) > 0) {
        // A single cell left over takes the focus, so that typing and Return
        // act on a cell that is selected.
        if (m_selectedCells.size() == 1) {
            qint64 remainingRow = 0;
            qint64 remainingColumn = 0;
            getRowColumnForCellIndex(&remainingRow, &remainingColumn, *m_selectedCells.begin());
            m_focusedCell = { remainingColumn, remainingRow };
            m_focusedRow = remainingRow;
        } else {
            m_focusedCell = VLGridCoord();
            m_focusedRow = -1;
        }
    } else {
        m_selectedCells.insert(index);
        m_focusedCell = { column, row };
        m_focusedRow = row;
    }
    m_clickedCell = m_focusedCell;
    if (m_selectedCells.size() >= 2) {
        m_focusedCell = VLGridCoord();
        m_focusedRow = -1;
    }
    m_currentCell = VLGridCoord();
    initFocusedCell();
    selectionMoved(old);
}

void VLGridView::shiftClickedCellAtRow(qint64 row, qint64 column)
{
    if (cellIndexForRow(row, column) == VLGridNotFound || !shouldSelectCellAtRow(row, column)
        || m_selectedCells.empty())
        return;
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    VLGridCoord anchor = m_clickedCell;
    if (anchor.x < 0 || anchor.y < 0) {
        qint64 anchorRow = 0;
        qint64 anchorColumn = 0;
        getRowColumnForCellIndex(&anchorRow, &anchorColumn, *m_selectedCells.begin());
        anchor = { anchorColumn, anchorRow };
    }
    m_selectedRows.clear();
    m_selectedCols.clear();
    for (qint64 c = std::min(anchor.x, column); c <= std::max(anchor.x, column); ++c) {
        for (qint64 r = std::min(anchor.y, row); r <= std::max(anchor.y, row); ++r) {
            const qint64 index = cellIndexForRow(r, c);
            if (index != VLGridNotFound && shouldSelectCellAtRow(r, c))
                m_selectedCells.insert(index);
        }
    }
    m_focusedCell = { column, row };
    m_clickedCell = m_focusedCell;
    m_focusedRow = row;
    if (m_selectedCells.size() < 2) {
        initFocusedCell();
    } else {
        m_focusedCell = VLGridCoord();
        m_focusedRow = -1;
    }
    m_currentCell = VLGridCoord();
    selectionMoved(old);
}

void VLGridView::selectContiguousRows(VLGridCoord newEnd, VLGridCoord anchor, VLGridCoord oldEnd)
{
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    VLGridSelectionExtendRange(m_selectedRows, newEnd.y, anchor.y, oldEnd.y);
    m_currentCell = newEnd;
    selectionMoved(old);
}

void VLGridView::selectContiguousCols(VLGridCoord newEnd, VLGridCoord anchor, VLGridCoord oldEnd)
{
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    VLGridSelectionExtendRange(m_selectedCols, newEnd.x, anchor.x, oldEnd.x);
    m_currentCell = newEnd;
    selectionMoved(old);
}

void VLGridView::selectContiguousCells(VLGridCoord newEnd, VLGridCoord anchor, VLGridCoord oldEnd)
{
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    const qint64 firstColumn = std::min(anchor.x, newEnd.x);
    const qint64 lastColumn = std::max(anchor.x, newEnd.x);
    const qint64 firstRow = std::min(anchor.y, newEnd.y);
    const qint64 lastRow = std::max(anchor.y, newEnd.y);
    for (qint64 r = firstRow; r <= lastRow; ++r) {
        for (qint64 c = firstColumn; c <= lastColumn; ++c) {
            const qint64 index = cellIndexForRow(r, c);
            if (index != VLGridNotFound)
                m_selectedCells.insert(index);
        }
    }
    if (!VLGridSelectionKeepsIndex(oldEnd.y, anchor.y, newEnd.y)) {
        for (qint64 c = firstColumn; c <= lastColumn; ++c)
            m_selectedCells.erase(cellIndexForRow(oldEnd.y, c));
    }
    if (!VLGridSelectionKeepsIndex(oldEnd.x, anchor.x, newEnd.x)) {
        for (qint64 r = firstRow; r <= lastRow; ++r)
            m_selectedCells.erase(cellIndexForRow(r, oldEnd.x));
    }
    m_currentCell = newEnd;
    selectionMoved(old);
}

VLGridCoord VLGridView::tabOriginInSelection(bool forward) const
{
    // A range of cells, rows or columns keeps no focused cell. Tab then goes
    // on after the range (back-tab before it) and, with rows or columns, into
    // the row or column that was clicked, instead of starting over at the
    // top of the grid.
    const qint64 columns = columnCount();
    if (m_selectedRows.empty() && m_selectedCols.empty() && !m_selectedCells.empty() && columns > 0) {
        const qint64 index = forward ? *m_selectedCells.rbegin() : *m_selectedCells.begin();
        return { index % columns, index / columns };
    }
    if ((!m_selectedRows.empty() || !m_selectedCols.empty()) && m_clickedCell.x >= 0 && m_clickedCell.y >= 0)
        return m_clickedCell;
    return VLGridCoord();
}

bool VLGridView::selectNextCellAfterCell(VLGridCoord cell)
{
    if (cell.x < 0 || cell.y < 0) {
        const VLGridCoord origin = tabOriginInSelection(true);
        if (origin.x >= 0)
            cell = origin;
    }
    const bool cells = m_selectedRows.empty() && m_selectedCols.empty();
    qint64 column = cells ? cell.x + 1 : cell.x;
    qint64 row = cell.y;
    if (column >= columnCount()) {
        column = 0;
        ++row;
    }
    if (quint64(row) >= quint64(rowCount()))
        row = 0;
    return moveFocusedCellToRow(row, column, true);
}

bool VLGridView::selectPreviousCellAfterCell(VLGridCoord cell)
{
    if (cell.x < 0 || cell.y < 0) {
        const VLGridCoord origin = tabOriginInSelection(false);
        if (origin.x >= 0)
            cell = origin;
    }
    const bool cells = m_selectedRows.empty() && m_selectedCols.empty();
    qint64 column = cells ? cell.x - 1 : cell.x;
    qint64 row = cell.y;
    if (column < 0) {
        column = columnCount() - 1;
        --row;
    }
    if (row < 0)
        row = rowCount() - 1;
    return moveFocusedCellToRow(row, column, true);
}

void VLGridView::selectAll()
{
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_selectedCols.clear();
    m_selectedCells.clear();
    for (qint64 row = 0; row < entryCount(); ++row)
        m_selectedRows.insert(row);
    m_currentCell = VLGridCoord();
    m_focusedCell = { 0, 0 };
    m_focusedRow = -1;
    selectionMoved(old);
}

void VLGridView::unselectAll()
{
    const QRectF old = selectedRect();
    const qint64 oldFocusedRow = m_focusedRow;
    m_oldFocusedRow = m_focusedRow;
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells.clear();
    m_currentCell = VLGridCoord();
    m_focusedCell = VLGridCoord();
    m_clickedCell = VLGridCoord();
    m_focusedRow = -1;
    // The outline may still show a selection the rows no longer hold (a
    // reload that pruned it): it counts as a selection to take away.
    if (!old.isNull() || oldFocusedRow != -1 || !m_currentSelectedRect.isNull())
        selectionMoved(old);
}

void VLGridView::unselectRow(qint64 row)
{
    if (!m_selectedRows.count(row))
        return;
    const QRectF old = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_selectedRows.erase(row);
    m_focusedCell = VLGridCoord();
    m_currentCell = VLGridCoord();
    m_focusedRow = -1;
    selectionMoved(old);
}

void VLGridView::selectEntry(const VLEntry *entry)
{
    if (!entry)
        return;
    for (size_t row = 0; row < m_rowInfos.size(); ++row) {
        if (m_rowInfos[row].entry() == entry) {
            selectCellAtRow(qint64(row), 0, false);
            scrollRowToVisible(qint64(row));
            return;
        }
    }
}

void VLGridView::selectPriorEntry()
{
    const VLGridCoord position = VLGridSelectionEntryMoveStart(m_currentCell, m_focusedCell, m_clickedCell);
    moveFocusToEntryRow(position.y < 1 ? 0 : position.y - 1, position.x);
}

void VLGridView::selectNextEntry()
{
    const VLGridCoord position = VLGridSelectionEntryMoveStart(m_currentCell, m_focusedCell, m_clickedCell);
    moveFocusToEntryRow(position.y < -1 ? 0 : position.y + 1, position.x);
}

void VLGridView::moveFocusToEntryRow(qint64 row, qint64 column)
{
    if (rowCount() <= 0 || columnCount() <= 0)
        return;
    row = std::min(row, rowCount() - 1);
    column = std::clamp<qint64>(column, 0, columnCount() - 1);
    m_clickedCell = { column, row };
    moveFocusedCellToRow(row, column, true);
}

// ---- After every change ----

void VLGridView::updateSelectedEntries()
{
    m_selectedEntries.clear();
    if (!m_selectedRows.empty()) {
        m_selectedEntries = m_selectedRows;
        return;
    }
    for (const qint64 cell : m_selectedCells) {
        qint64 row = 0;
        qint64 column = 0;
        if (getRowColumnForCellIndex(&row, &column, cell) && entryAtIndex(row))
            m_selectedEntries.insert(row);
    }
}

void VLGridView::setClipViewNeedsDisplayBeside(const QRectF &rect)
{
    QWidget *clipView = parentWidget();
    if (rect.isNull() || !clipView || (clipView->width() <= width() && clipView->height() <= height()))
        return;
    const QRect inClip = QRectF(mapTo(clipView, rect.topLeft().toPoint()), rect.size()).toAlignedRect();
    // Rows carry on to the right of the grid, columns below it.
    if (clipView->width() > width())
        clipView->update(QRect(mapTo(clipView, QPoint(width(), 0)).x(), inClip.y(), clipView->width(), inClip.height()));
    if (clipView->height() > height())
        clipView->update(QRect(inClip.x(), mapTo(clipView, QPoint(0, height())).y(), inClip.width(), clipView->height()));
}

void VLGridView::selectionMoved(const QRectF &oldSelectedRect)
{
    // A new selection leaves the running edit uncommitted (the mouse, key
    // and Tab paths commit before they move).
    abortEditing();
    VLErrorPopover::closePopover();
    QWidget *header = vlHeaderView();
    QWidget *indikator = indikatorView();
    const QRectF visible = visibleRect();
    const double indikatorWidth = m_scaledIndikatorWidth;
    const auto widen = [&visible](QRectF rect) {
        rect.setX(visible.x());
        rect.setWidth(visible.width());
        return rect;
    };
    const auto redrawIndikatorBand = [&](const QRectF &rect) {
        if (indikator && !rect.isNull())
            indikator->update(QRectF(0, rect.y(), indikatorWidth, rect.height()).toAlignedRect());
    };
    if (header && !m_selectionPathForHeader.isEmpty())
        header->update(m_selectionPathForHeader.boundingRect().adjusted(-1, -1, 1, 1).toAlignedRect());
    if (indikator && !m_selectionPathForIndikator.isEmpty())
        indikator->update(m_selectionPathForIndikator.boundingRect().adjusted(-1, -1, 1, 1).toAlignedRect());
    if (m_oldFocusedRow >= 0 && m_oldFocusedRow != m_focusedRow) {
        const QRectF row = rectForRow(m_oldFocusedRow, visible);
        if (!row.isNull()) {
            const QRectF band = row.adjusted(0, -1, 0, 1);
            update(band.toAlignedRect());
            redrawIndikatorBand(band);
            setClipViewNeedsDisplayBeside(band);
        }
    }
    setClipViewNeedsDisplayBeside(m_currentSelectedRect);

    QRectF oldRect = m_currentSelectedRect;
    Q_UNUSED(oldSelectedRect);
    updateSelectedEntries();
    updateSelectionPath();
    if (!m_selectedRows.empty() || !m_selectedCols.empty() || m_selectedCells.size() > 1)
        m_focusedCell = VLGridCoord();

    QRectF newRect;
    if (m_selectionPath.isEmpty()) {
        if (!oldRect.isNull()) {
            oldRect = widen(oldRect);
            update(oldRect.toAlignedRect());
            redrawIndikatorBand(oldRect);
        }
    } else if (m_selectedCols.empty()) {
        newRect = widen(m_selectionPath.boundingRect().adjusted(-1, -1, 1, 1));
        if (!oldRect.isNull())
            oldRect = widen(oldRect);
        update(oldRect.toAlignedRect());
        update(newRect.toAlignedRect());
        redrawIndikatorBand(oldRect);
        redrawIndikatorBand(newRect);
    } else {
        const QRectF outline = m_selectionPath.boundingRect().adjusted(-1, -1, 1, 1);
        newRect = QRectF(outline.x(), 0, outline.width(), height());
        if (!oldRect.isNull())
            oldRect = widen(oldRect);
        update(oldRect.toAlignedRect());
        update(newRect.toAlignedRect());
        redrawIndikatorBand(oldRect);
    }
    if (m_focusedRow >= 0) {
        const QRectF row = rectForRow(m_focusedRow, visible);
        update(row.adjusted(0, -1, 0, 1).toAlignedRect());
        setClipViewNeedsDisplayBeside(row);
    }
    setClipViewNeedsDisplayBeside(m_currentSelectedRect);
    if (header && !m_selectionPathForHeader.isEmpty())
        header->update(m_selectionPathForHeader.boundingRect().adjusted(-1, -1, 1, 1).toAlignedRect());
    if (indikator && !m_selectionPathForIndikator.isEmpty())
        indikator->update(m_selectionPathForIndikator.boundingRect().adjusted(-1, -1, 1, 1).toAlignedRect());

    if (m_displayConfig) {
        m_displayConfig->selectedCells() = m_selectedCells;
        m_displayConfig->selectedRows() = m_selectedRows;
        m_displayConfig->selectedCols() = m_selectedCols;
        m_displayConfig->setFocusedCell(m_focusedCell);
        m_displayConfig->setClickedCell(m_clickedCell);
        m_displayConfig->setCurrentCell(m_currentCell);
        m_displayConfig->setFocusedRow(m_focusedRow);
    }
    selectionMovedFromRect(oldRect, newRect);
    updateFontManager();
    if (VLContentViewHost *host = contentView())
        host->selectionDidChange(this);
    VLGridAccessibilityNotifySelection(*this);
    VLNotificationCenter::defaultCenter().postNotification(VLGridSelectionDidChangedNotification, m_document);
}
