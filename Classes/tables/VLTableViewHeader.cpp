// The header and indicator of an entry table: the header style, the sort
// mark and the image of a dragged column; hover (resize cursors, the column
// menu button), presses, column selection, resizing a column by its border
// and moving columns by dragging their headers.
#include "VLTableView.h"

#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLEntry.h"
#include "VLGridDrawingSupport.h"
#include "VLGridViewDisplayConfig.h"
#include "VLHeaderGridCell.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"
#include "VLTableIndikatorView.h"
#include "VLTextGridCell.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

namespace {

// How far the pointer goes sideways before a press on a selected column
// starts moving it.
constexpr double tableHeaderMoveThreshold = 5;
// At most this many dragged columns travel with their picture.
constexpr qint64 tableHeaderDragImageLimit = 10;
constexpr int tableHeaderResizeInterval = 50;

} // namespace

// ---- Header style and drawing ----

void VLTableView::onHeaderStyleDidChange()
{
    VLStyleManager *manager = styleManager();
    if (!manager)
        return;
    setHeaderStyle(manager->standardStyleWithName(headerStyleName()));
    VLCellStyle *cellStyle = headerStyle() ? headerStyle()->cellStyle().get() : nullptr;
    for (const auto &cell : headerCells())
        cell->setCellStyle(cellStyle);
    if (QWidget *corner = vlCornerView())
        corner->update();
    if (QWidget *header = vlHeaderView()) {
        header->update();
        if (QWidget *clip = header->parentWidget())
            clip->update();
    }
}

void VLTableView::drawHeaderInRect(QPainter &painter, const QRectF &rect)
{
    VLGridView::drawHeaderInRect(painter, rect);
    // The column the view is sorted by shows a small triangle, up for
    // ascending, at the right of its title (left of the menu button).
    VLGridViewDisplayConfig *config = displayConfig();
    if (!config || config->orderByColumnNames().isEmpty())
        return;
    const QStringList key = config->orderByColumnNames().first().split(QLatin1Char('|'));
    const qint64 column = indexOfColumnWithIdentifier(key.value(0));
    if (column == VLGridNotFound)
        return;
    const QRectF frame = headerCells()[size_t(column)]->frame();
    const double side = std::max(4.0, std::floor(5 * scaleFactor()));
    const double right = frame.right() - std::floor(13 * scaleFactor());
    const double middle = std::floor(frame.center().y());
    if (right - side < frame.x() + 2 || !rect.intersects(frame))
        return;
    const bool ascending = key.value(1) != QLatin1String("desc");
    QPolygonF triangle;
    if (ascending)
        triangle << QPointF(right - side, middle + side / 2) << QPointF(right, middle + side / 2)
                 << QPointF(right - side / 2, middle - side / 2);
    else
        triangle << QPointF(right - side, middle - side / 2) << QPointF(right, middle - side / 2)
                 << QPointF(right - side / 2, middle + side / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x70, 0x70, 0x70));
    painter.drawPolygon(triangle);
    painter.restore();
}

void VLTableView::drawDragColumn(QPainter &painter, qint64 column, const QRectF &rect)
{
    if (column < 0 || column >= columnCount())
        return;
    VLGridViewDisplayConfig *config = displayConfig();
    const QColor background = VLGridDrawingBackground(config);
    const QColor configured = VLGridDrawingConfiguredBackground(config);
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, background);
    const double headerHeight = this->headerHeight();
    QPainterPath lines;
    VLTextGridCell &header = *headerCells()[size_t(column)];
    header.setScaleFactor(scaleFactor());
    header.setSelected(true);
    header.setPrinting(false);
    // The picture shows no menu button.
    auto *headerCell = dynamic_cast<VLHeaderGridCell *>(&header);
    const bool inButton = headerCell && headerCell->mouseInButton();
    if (headerCell)
        headerCell->setMouseInButton(false);
    header.drawWithFrame(QRectF(rect.x(), 0, rect.width(), headerHeight), this, painter);
    if (headerCell)
        headerCell->setMouseInButton(inButton);
    VLGridDrawingAddLine(lines, rect.x(), headerHeight, rect.right(), headerHeight);
    VLTextGridCell &cell = *dataCells()[size_t(column)];
    const double lineWidth = double(horizontalLineWidth());
    double y = headerHeight;
    bool reachedBottom = false;
    for (qint64 row = 0; row < rowCount(); ++row) {
        const VLRowInfo &info = rowInfos()[size_t(row)];
        const double h = double(info.scaledRowHeight());
        const QRectF cellRect(rect.x(), y, rect.width(), h);
        const auto rowStyle = info.rowStyle() ? info.rowStyle()->cellStyle() : nullptr;
        if (rowStyle && rowStyle->cellColor().isValid() && rowStyle->cellColor() != configured)
            painter.fillRect(cellRect, rowStyle->cellColor());
        if (VLEntry *entry = info.entry()) {
            cell.setPrinting(false);
            cell.setCellStyle(info.styleForCell(cell.identifier()).get());
            cell.setScaleFactor(scaleFactor());
            cell.setMinimumLineHeight(double(info.minimumRowHeight()));
            cell.setFocused(false);
            cell.setSelected(false);
            cell.setIsEnabled(true);
            cell.setObjectValue(entry->valueForColumn(cell.identifier()));
            cell.setIsPastLastData(false);
            cell.drawWithFrame(cellRect, this, painter);
        }
        y += h + lineWidth;
        if (y >= rect.bottom()) {
            reachedBottom = true;
            break;
        }
        VLGridDrawingAddLine(lines, rect.x(), y, rect.right(), y);
    }
    // Below the rows, lines go on at the default row height.
    if (!reachedBottom && scaledDefaultRowHeight() > 0) {
        for (y += scaledDefaultRowHeight(); y < rect.bottom(); y += scaledDefaultRowHeight() + lineWidth)
            VLGridDrawingAddLine(lines, rect.x(), y, rect.right(), y);
    }
    VLGridDrawingStroke(painter, lines, VLGridDrawingGridColor(config));
    painter.restore();
}

// ---- Hover ----

void VLTableView::mouseMovedInHeader(QMouseEvent *event)
{
    if (m_inColSizing || columnCount() == 0 || m_columnMenu->isVisible())
        return;
    QWidget *header = vlHeaderView();
    // A shown menu button goes first.
    if (m_currentHeaderBtnIndex >= 0) {
        clearHeaderButton();
        m_currentHeaderBtnRect = QRectF();
        m_currentHeaderBtnIndex = -1;
    }
    const QPointF p = event->position();
    const QRectF visible = visibleRect();
    const double height = this->headerHeight();
    if (!QRectF(visible.x(), 0, visible.width() - 3, height).contains(p))
        return;
    const qint64 column = columnIndexAtPoint(QPointF(p.x(), 0));
    if (column == VLGridNotFound) {
        if (header)
            header->setCursor(Qt::ArrowCursor);
        return;
    }
    const QRectF r = rectForColumn(column, QRectF(0, 0, width(), height));
    const bool nearBorder = QRectF(r.x() - 1, 0, 2, height).contains(p) || QRectF(r.right() - 1, 0, 2, height).contains(p);
    if (header)
        header->setCursor(allowsColSizing() && nearBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (m_shouldShowColumnMenu && r.contains(p)) {
        auto *cell = dynamic_cast<VLHeaderGridCell *>(headerCells()[size_t(column)].get());
        if (!cell)
            return;
        cell->setMouseInButton(true);
        m_currentHeaderBtnRect = cell->buttonRectForCellRect(r.translated(0, -1));
        m_currentHeaderBtnIndex = column;
        if (header)
            header->update(r.toAlignedRect());
    }
}

void VLTableView::mouseExitedFromHeader()
{
    // The column menu popping up takes the pointer from the header: its
    // commands still act on the column it was opened for.
    if (m_inColSizing || m_columnMenu->isVisible())
        return;
    clearHeaderButton();
    if (QWidget *header = vlHeaderView())
        header->setCursor(Qt::ArrowCursor);
    m_currentHeaderBtnRect = QRectF();
    m_currentHeaderBtnIndex = -1;
}

void VLTableView::mouseMovedInIndikator(QMouseEvent *event)
{
    QWidget *indikator = indikatorView();
    if (!indikator || inRowSizing() || rowCount() == 0)
        return;
    const QPointF p = event->position();
    const QRectF visible = visibleRect();
    if (!QRectF(0, visible.y(), indikatorWidth(), visible.height()).contains(p))
        return;
    const qint64 row = rowIndexAtPoint(QPointF(0, p.y()));
    const VLRowInfo *info = row == VLGridNotFound ? nullptr : rowInfoForRow(row);
    if (info && info->entry()) {
        const QRectF r = rectForRow(row);
        const double w = indikatorWidth();
        const bool nearBorder = QRectF(3, r.y() - 1, w - 3, 2).contains(p) || QRectF(3, r.bottom() - 2, w - 3, 3).contains(p);
        indikator->setCursor(allowsRowSizing() && nearBorder ? Qt::SplitVCursor : Qt::ArrowCursor);
        return;
    }
    indikator->setCursor(Qt::ArrowCursor);
}

void VLTableView::mouseExitedFromIndikator()
{
    if (QWidget *indikator = indikatorView())
        indikator->setCursor(Qt::ArrowCursor);
}

// ---- Presses ----

bool VLTableView::finishEditingForEdgeClick()
{
    if (isEditing()) {
        if (!textShouldEndEditing()) {
            QApplication::beep();
            return false;
        }
        validateEditing();
        abortEditing();
    }
    setFocus(Qt::MouseFocusReason);
    return true;
}

void VLTableView::mouseDownInHeader(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!finishEditingForEdgeClick())
        return;
    const QPointF p = event->position();
    const QRectF visible = visibleRect();
    if (!QRectF(visible.x(), 0, visible.width() - 3, headerHeight()).contains(p) || columnCount() == 0)
        return;
    qint64 column = columnIndexAtPoint(QPointF(p.x(), 0));
    if (column == VLGridNotFound) {
        column = columnCount() - 1;
        if (p.x() >= rectForColumn(column).right() + 3)
            return;
    }
    const QRectF r = rectForColumn(column);
    if (allowsColSizing()) {
        if (p.x() >= r.right() - 2) {
            resizeCol(column, event);
            return;
        }
        if (p.x() <= r.x() + 1 && column > 0) {
            resizeCol(column - 1, event);
            return;
        }
    }
    if (!m_currentHeaderBtnRect.isNull() && m_currentHeaderBtnRect.contains(p) && m_currentHeaderBtnIndex == column) {
        if (QWidget *header = vlHeaderView())
            m_columnMenu->popup(header->mapToGlobal(m_currentHeaderBtnRect.bottomLeft().toPoint()));
        return;
    }
    setClickedCell({ column, -1 });
    if (allowsColSelection())
        selectColAndTrackMouseWithEvent(event);
}

void VLTableView::mouseDownInIndikator(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!finishEditingForEdgeClick())
        return;
    const QPointF p(0, event->position().y());
    const qint64 row = rowIndexAtPoint(p);
    if (row == VLGridNotFound) {
        unselectAll();
        return;
    }
    const VLRowInfo *info = rowInfoForRow(row);
    if (!info || !info->entry())
        return;
    const QRectF r = rectForRow(row);
    if (allowsRowSizing()) {
        if (p.y() >= r.bottom() - 2) {
            resizeRow(row, event);
            return;
        }
        if (p.y() <= r.y() + 1 && row > 0) {
            resizeRow(row - 1, event);
            return;
        }
    }
    setClickedCell({ -1, row });
    selectRowAndTrackMouseWithEvent(event);
}

// ---- Column selection and moves ----

void VLTableView::selectColAndTrackMouseWithEvent(QMouseEvent *event)
{
    const qint64 column = clickedCell().x;
    if (column < 0 || column >= columnCount() || !shouldSelectCol(column))
        return;
    const QRectF old = selectedRect();
    m_selectedRows.clear();
    m_selectedCells.clear();
    setOldFocusedRow(focusedRow());
    bool changed = false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (allowsMultipleSelection() && (modifiers & Qt::ShiftModifier) && !m_selectedCols.empty()) {
        const qint64 first = *m_selectedCols.begin();
        for (qint64 c = std::min(column, first); c <= std::max(column, first); ++c)
            m_selectedCols.insert(c);
        changed = true;
    } else if (allowsMultipleSelection() && (modifiers & Qt::ControlModifier)) {
        if (m_selectedCols.count(column))
            m_selectedCols.erase(column);
        else
            m_selectedCols.insert(column);
        changed = true;
    } else if (!m_selectedCols.count(column)) {
        m_selectedCols = { column };
        changed = true;
    }
    if (changed) {
        m_focusedCell = VLGridCoord();
        m_currentCell = VLGridCoord();
        setFocusedRow(-1);
        selectionMoved(old);
    }
    // One contiguous run of selected columns with the clicked one in it may
    // be dragged to another place; the release decides otherwise.
    const bool contiguous = !m_selectedCols.empty()
        && *m_selectedCols.rbegin() - *m_selectedCols.begin() + 1 == qint64(m_selectedCols.size());
    m_columnPressChanged = changed;
    m_columnPressPoint = event->position();
    if (contiguous && m_selectedCols.count(column) && allowsColReordering()) {
        m_headerTracking = HeaderTracking::ColumnPress;
        if (QWidget *header = vlHeaderView())
            header->installEventFilter(this);
        return;
    }
    if (!changed) {
        m_selectedCols = { column };
        m_focusedCell = VLGridCoord();
        m_currentCell = VLGridCoord();
        setFocusedRow(-1);
        selectionMoved(old);
    }
}

void VLTableView::moveColWithEvent(QMouseEvent *, const QPointF &startPos)
{
    Q_UNUSED(startPos);
    if (m_selectedCols.empty())
        return;
    setHideSelection(true);
    const QRectF visible = visibleRect();
    double imageHeight = headerHeight() + visible.height();
    if (QWidget *superview = parentWidget(); superview && superview->height() > height())
        imageHeight += superview->height() - height();
    // The columns' pictures side by side, each framed in the grid colour.
    QList<qint64> columns(m_selectedCols.begin(), m_selectedCols.end());
    double imageWidth = 0;
    for (qint64 n = 0; n < qint64(columns.size()) && n < tableHeaderDragImageLimit; ++n)
        imageWidth += rectForColumn(columns[n]).width();
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(QSize(int(std::ceil(imageWidth * ratio)), int(std::ceil(imageHeight * ratio))));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        double x = 0;
        for (qint64 n = 0; n < qint64(columns.size()) && n < tableHeaderDragImageLimit; ++n) {
            const double w = rectForColumn(columns[n]).width();
            painter.save();
            painter.translate(x, 0);
            drawDragColumn(painter, columns[n], QRectF(0, 0, w, imageHeight));
            QPainterPath frame;
            frame.addRect(QRectF(0, 1, w - 1, imageHeight - 1));
            VLGridDrawingStroke(painter, frame, VLGridDrawingGridColor(displayConfig()));
            painter.restore();
            x += w;
        }
    }
    QStringList indexes;
    for (const qint64 column : columns)
        indexes.append(QString::number(column));
    auto *data = new QMimeData;
    data->setData(VLColumnMovingPBoardType, indexes.join(QLatin1Char('\n')).toLatin1());
    setHideSelection(false);
    QWidget *source = vlHeaderView() ? vlHeaderView() : this;
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    const double first = rectForColumn(columns.first()).x();
    drag->setHotSpot(QPoint(int(m_columnPressPoint.x() - first), int(m_columnPressPoint.y())));
    execColumnDrag(drag);
}

void VLTableView::execColumnDrag(QDrag *drag)
{
    if (m_columnDragRunner) {
        m_columnDragRunner(drag);
        return;
    }
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void VLTableView::execRowDrag(QDrag *drag)
{
    if (m_rowDragRunner) {
        m_rowDragRunner(drag);
        return;
    }
    VLGridView::execRowDrag(drag);
}

bool VLTableView::commitColumnMoveToIndex(qint64 target)
{
    VLGridViewDisplayConfig *config = displayConfig();
    if (!config || m_selectedCols.empty() || target < 0)
        return false;
    const QString table = currentTableName();
    const auto current = config->columnsForTableWithName(table).value_or(VLGridViewDisplayConfig::ColumnList());
    if (current.size() != columnCount())
        return false;
    const qint64 last = *m_selectedCols.rbegin();
    const qint64 count = qint64(m_selectedCols.size());
    const qint64 insertion = target < last ? target : target - count + 1;
    // The final order is made once and stored as one change: moving the
    // columns one by one would put a leftward move of several columns in the
    // wrong order.
    VLGridViewDisplayConfig::ColumnList moved;
    VLGridViewDisplayConfig::ColumnList rest;
    for (qint64 index = 0; index < qint64(current.size()); ++index)
        (m_selectedCols.count(index) ? moved : rest).append(current[index]);
    const qint64 at = std::clamp<qint64>(insertion, 0, rest.size());
    VLGridViewDisplayConfig::ColumnList order = rest;
    for (qint64 n = 0; n < qint64(moved.size()); ++n)
        order.insert(at + n, moved[n]);
    if (order == current)
        return false;
    const QRectF old = selectedRect();
    config->setColumns(order, table);
    if (VLUndoManager *manager = undoManager())
        manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionMoveColumn")));
    // The configuration's notification rebuilt the columns; the moved ones
    // stay selected at their new place.
    setColumns(config->columnsForTableWithName(table).value_or(VLGridViewDisplayConfig::ColumnList()));
    m_selectedRows.clear();
    m_selectedCells.clear();
    m_selectedCols.clear();
    for (qint64 n = 0; n < count; ++n)
        m_selectedCols.insert(at + n);
    update();
    if (QWidget *header = vlHeaderView())
        header->update();
    if (QWidget *indikator = indikatorView())
        indikator->update();
    selectionMoved(old);
    return true;
}

bool VLTableView::dropLibraryColumn(const QString &payload, const QPointF &location)
{
    VLGridViewDisplayConfig *config = displayConfig();
    VLProject *project = this->project();
    const QStringList parts = payload.split(QLatin1Char('|'));
    if (!config || !project || parts.size() != 2 || parts[0] != project->guid())
        return false;
    const QString &name = parts[1];
    if (!config->canInsertColumnWithName(name) || config->currentTableContainsColumnWithName(name))
        return false;
    const auto description = config->columnDescriptionForColumnWithName(name);
    if (!description)
        return false;
    // A table without columns takes it as its first.
    qint64 index = 0;
    if (columnCount() > 0) {
        qint64 column = columnIndexAtPoint(QPointF(location.x(), 0));
        if (column == VLGridNotFound)
            column = columnCount() - 1;
        const QRectF r = rectForColumn(column);
        index = location.x() > r.center().x() ? column + 1 : column;
    }
    addColumn(description, index);
    return true;
}

// ---- Column resizing ----

void VLTableView::resizeCol(qint64 column, QMouseEvent *event)
{
    if (column < 0 || column >= columnCount())
        return;
    const QRectF r = rectForColumn(column);
    m_sizingColumn = column;
    m_sizingLeft = r.x();
    m_sizingStartWidth = r.width();
    m_sizingMin = getMinimunColWidth(column);
    m_sizingMax = getMaximumColWidth(column);
    m_lastSizingX = event->position().x();
    m_sizingAutoscroll = false;
    m_inColSizing = true;
    m_headerTracking = HeaderTracking::ColumnResize;
    if (QWidget *header = vlHeaderView())
        header->installEventFilter(this);
    if (!m_sizingTimer)
        m_sizingTimer = startTimer(tableHeaderResizeInterval);
}

void VLTableView::trackColumnResizeTo(double x)
{
    const QRectF visible = visibleRect();
    const double leftMargin = visible.x() + 5;
    const double rightMargin = visible.right() - 5;
    QWidget *header = vlHeaderView();
    double edge = x;
    Qt::CursorShape shape = Qt::SplitHCursor;
    if (x < m_sizingLeft + m_sizingMin) {
        edge = m_sizingLeft + m_sizingMin;
        shape = Qt::SizeHorCursor;
    } else if (x > m_sizingLeft + m_sizingMax) {
        edge = m_sizingLeft + m_sizingMax;
        shape = Qt::SizeHorCursor;
    }
    if (header)
        header->setCursor(shape);
    const double width = std::min(edge - m_sizingLeft, m_sizingMax);
    setColWidth(double(quint64(std::max(0.0, width))), m_sizingColumn);
    m_sizingAutoscroll = x < leftMargin || x > rightMargin;
}

void VLTableView::endColumnResize()
{
    if (m_sizingTimer) {
        killTimer(m_sizingTimer);
        m_sizingTimer = 0;
    }
    m_inColSizing = false;
    m_sizingAutoscroll = false;
    const qint64 column = m_sizingColumn;
    m_sizingColumn = -1;
    if (column < 0 || column >= columnCount() || getColWidth(column) == m_sizingStartWidth)
        return;
    // The width is kept in the column's description: one undo step.
    VLTextGridCell &header = *headerCells()[size_t(column)];
    const auto description = header.columnDescription();
    if (!description)
        return;
    VLColumnChange change;
    change.project = project();
    change.width = qint64(header.width());
    description->undoValues(change);
}

bool VLTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != vlHeaderView() || m_headerTracking == HeaderTracking::None)
        return VLGridView::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_headerTracking == HeaderTracking::ColumnResize) {
            m_lastSizingX = mouse->position().x();
            trackColumnResizeTo(m_lastSizingX);
        } else if (std::abs(mouse->position().x() - m_columnPressPoint.x()) > tableHeaderMoveThreshold) {
            // The press becomes a move of the selected columns.
            m_headerTracking = HeaderTracking::None;
            watched->removeEventFilter(this);
            moveColWithEvent(mouse, mouse->position());
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const HeaderTracking tracking = m_headerTracking;
        m_headerTracking = HeaderTracking::None;
        watched->removeEventFilter(this);
        if (tracking == HeaderTracking::ColumnResize) {
            endColumnResize();
        } else if (!m_columnPressChanged) {
            // A click on a selected column without a move selects it alone.
            const qint64 column = clickedCell().x;
            const QRectF old = selectedRect();
            m_selectedCols = { column };
            m_focusedCell = VLGridCoord();
            m_currentCell = VLGridCoord();
            setFocusedRow(-1);
            selectionMoved(old);
        }
        return true;
    }
    return VLGridView::eventFilter(watched, event);
}

void VLTableView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_sizingTimer) {
        VLGridView::timerEvent(event);
        return;
    }
    if (!m_inColSizing || !m_sizingAutoscroll)
        return;
    // The pointer rests beyond a margin: the view scrolls by half the
    // distance and the border follows.
    const QRectF visible = visibleRect();
    const double leftMargin = visible.x() + 5;
    const double rightMargin = visible.right() - 5;
    double dx = 0;
    if (m_lastSizingX > rightMargin)
        dx = (m_lastSizingX - rightMargin) / 2;
    else if (m_lastSizingX < leftMargin)
        dx = -(leftMargin - m_lastSizingX) / 2;
    if (dx == 0)
        return;
    m_lastSizingX += dx;
    const double edge = std::clamp(m_lastSizingX, m_sizingLeft + m_sizingMin, m_sizingLeft + m_sizingMax);
    setColWidth(double(quint64(std::max(0.0, edge - m_sizingLeft))), m_sizingColumn);
    if (VLScrollView *scrollView = enclosingScrollView()) {
        const double x = std::clamp(visible.x() + dx, 0.0, std::max(0.0, double(width()) - visible.width()));
        scrollView->scrollClipView(scrollView->contentClipView(), QPoint(int(x), int(visible.y())));
    }
}
