// The grid's column header, row indicator and corner views: making them,
// keeping their sizes with the grid's, drawing them and taking their presses.
// Lines follow the convention of VLGridDrawingSupport.h, so the header's
// column lines continue the grid's and the indicator's row lines meet the
// grid's row lines.
#include "VLGridView.h"

#include "VLCellStyle.h"
#include "VLClipView.h"
#include "VLEntry.h"
#include "VLFixedVerticalCell.h"
#include "VLGridDrawingSupport.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"
#include "VLTableIndikatorView.h"

#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cmath>

void VLGridView::createEdgeViews()
{
    if (m_headerView)
        return;
    m_indikatorCell = std::make_unique<VLFixedVerticalCell>();
    m_indikatorCell->setParagraphStyle({ qint32(VLRightTextAlignment), VLLineBreakByTruncatingTail });
    m_headerView = new VLTableHeaderView;
    m_headerView->setTableView(this);
    m_indikatorView = new VLTableIndikatorView;
    m_indikatorView->setTableView(this);
    m_cornerView = new VLTableCornerView;
    m_cornerView->setTableView(this);
    layoutEdgeViews();
}

VLTableHeaderView *VLGridView::headerView() const
{
    return m_headerView;
}

VLTableIndikatorView *VLGridView::indicatorView() const
{
    return m_indikatorView;
}

VLTableCornerView *VLGridView::cornerView() const
{
    return m_cornerView;
}

QWidget *VLGridView::vlCornerView() const
{
    return m_cornerView;
}

QWidget *VLGridView::vlHeaderView() const
{
    return m_headerView;
}

QWidget *VLGridView::indikatorView() const
{
    return m_indikatorView;
}

VLScrollView *VLGridView::enclosingScrollView() const
{
    auto *clipView = dynamic_cast<VLClipView *>(parentWidget());
    auto *scrollView = clipView ? dynamic_cast<VLScrollView *>(clipView->parentWidget()) : nullptr;
    return scrollView && scrollView->contentClipView() == clipView ? scrollView : nullptr;
}

void VLGridView::layoutEdgeViews()
{
    for (const auto &cell : m_headerCells) {
        QRectF frame = cell->frame();
        frame.setHeight(m_scaledHeaderHeight);
        cell->setFrame(frame);
    }
    if (!m_headerView || !m_indikatorView || !m_cornerView)
        return;
    const int headerHeight = int(m_scaledHeaderHeight);
    const int indikatorWidth = int(m_scaledIndikatorWidth);
    // Tiling depends on the header's height and the indicator's width only.
    const bool retile = m_headerView->height() != headerHeight || m_indikatorView->width() != indikatorWidth;
    m_headerView->setFrameSize(QSize(width(), headerHeight));
    m_indikatorView->setFrameSize(QSize(indikatorWidth, height()));
    m_cornerView->setFrameSize(QSize(indikatorWidth, headerHeight));
    m_cornerView->setScaleFactor(m_scaleFactor);
    m_headerView->update();
    m_indikatorView->update();
    m_cornerView->update();
    if (retile) {
        if (VLScrollView *scrollView = enclosingScrollView())
            scrollView->tile();
    }
}

void VLGridView::setInColMoving(bool moving)
{
    m_isMovingColumn = moving;
    if (moving)
        m_isMovingRow = false;
    update();
}

QColor VLGridView::headerFillColor() const
{
    const auto cellStyle = m_headerStyle ? m_headerStyle->cellStyle() : nullptr;
    return cellStyle ? cellStyle->cellColor() : QColor();
}

// ---- Drawing ----

namespace {

// The background, then the header style's fill over it.
void VLEdgeViewsFillHeader(QPainter &painter, const QRectF &rect, const QColor &background, const QColor &fill)
{
    painter.fillRect(rect, background);
    if (fill.isValid())
        painter.fillRect(rect, fill);
}

} // namespace

void VLGridView::drawCornerInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    VLEdgeViewsFillHeader(painter, rect, VLGridDrawingBackground(m_displayConfig), headerFillColor());
    QPainterPath lines;
    const double right = rect.x() + rect.width() - 1;
    const double bottom = rect.y() + rect.height();
    VLGridDrawingAddLine(lines, right, rect.y() + 1, right, bottom);
    VLGridDrawingAddLine(lines, rect.x(), bottom, right, bottom);
    VLGridDrawingStroke(painter, lines, VLGridDrawingGridColor(m_displayConfig));
    painter.restore();
}

void VLGridView::drawHeaderInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setClipRect(rect);
    VLEdgeViewsFillHeader(painter, rect, VLGridDrawingBackground(m_displayConfig), headerFillColor());
    const double headerHeight = m_headerView ? double(m_headerView->height()) : m_scaledHeaderHeight;
    const double right = rect.x() + rect.width();
    QPainterPath lines;
    for (size_t column = 0; column < m_headerCells.size(); ++column) {
        VLTextGridCell &cell = *m_headerCells[column];
        QRectF frame = cell.frame();
        frame.setHeight(headerHeight);
        cell.setFrame(frame);
        if (frame.x() + frame.width() >= rect.x()) {
            cell.setPrinting(false);
            cell.setSelected(m_selectedCols.count(qint64(column)) > 0);
            cell.setScaleFactor(m_scaleFactor);
            cell.drawWithFrame(frame, m_headerView, painter);
        }
        // The line after the column covers the point right of it.
        const double next = frame.x() + frame.width() + double(m_verticalLineWidth);
        if (next - 0.5 >= rect.x())
            VLGridDrawingAddLine(lines, next - 1, rect.y(), next - 1, rect.y() + rect.height());
        if (next > right)
            break;
    }
    if (rect.y() <= headerHeight - 0.5 && headerHeight - 0.5 <= rect.y() + rect.height())
        VLGridDrawingAddLine(lines, rect.x(), headerHeight, right, headerHeight);
    VLGridDrawingStroke(painter, lines, VLGridDrawingGridColor(m_displayConfig));
    if (!m_hideSelection && !m_selectionPathForHeader.isEmpty()
        && m_selectionPathForHeader.boundingRect().adjusted(-1, -1, 1, 1).intersects(rect))
        VLGridDrawingStroke(painter, m_selectionPathForHeader, selectionColor());
    // The mark of a column drag runs over the header's height at its x.
    if (m_isMovingColumn && !m_draggingRect.isNull()) {
        QPainterPath mark;
        mark.addRect(QRectF(m_draggingRect.x(), 0, m_draggingRect.width(), headerHeight));
        VLGridDrawingStroke(painter, mark, selectionColor());
    }
    painter.restore();
}

void VLGridView::drawHeaderClipViewBackgroundInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing, false);
    VLEdgeViewsFillHeader(painter, rect, VLGridDrawingBackground(m_displayConfig), headerFillColor());
    const double headerHeight = m_headerView ? double(m_headerView->height()) : m_scaledHeaderHeight;
    QPainterPath lines;
    QPainterPath selection;
    // The left edge of the first column.
    if (rect.x() < 0)
        VLGridDrawingAddLine(lines, -1, rect.y(), -1, rect.y() + rect.height());
    VLGridDrawingAddLine(lines, rect.x(), headerHeight, rect.x() + rect.width(), headerHeight);
    if (!m_hideSelection && !m_selectedCols.empty() && *m_selectedCols.begin() == 0)
        VLGridDrawingAddLine(selection, -1, rect.y(), -1, rect.y() + rect.height());
    VLGridDrawingStroke(painter, lines, VLGridDrawingGridColor(m_displayConfig));
    VLGridDrawingStroke(painter, selection, selectionColor());
    painter.restore();
}

void VLGridView::drawIndikatorInRect(QPainter &painter, const QRectF &rect)
{
    completeRowsInRect(rect);
    painter.save();
    painter.setClipRect(rect);
    const QColor background = VLGridDrawingBackground(m_displayConfig);
    painter.fillRect(rect, background);
    const QColor gridColor = VLGridDrawingGridColor(m_displayConfig);
    const bool horizontal = !m_displayConfig || m_displayConfig->drawsHorizontalTableGridLines();
    const double indikator = m_scaledIndikatorWidth;
    const double lineWidth = double(m_horizontalLineWidth);
    const double bottom = rect.y() + rect.height();
    const bool reachesRightEdge = rect.x() + rect.width() == indikator;
    QPainterPath lines;
    const quint64 slot = quint64(std::max(0.0, std::floor(rect.y() + 1)));
    if (m_rowsHeight == 0 || rowCount() == 0 || slot == 0) {
        // No rows laid out yet: default-height row lines only.
        if (reachesRightEdge)
            VLGridDrawingAddLine(lines, indikator - 1, rect.y(), indikator - 1, bottom);
        if (horizontal) {
            for (double y = m_scaledDefaultRowHeight + lineWidth; y < bottom; y += m_scaledDefaultRowHeight + lineWidth)
                VLGridDrawingAddLine(lines, rect.x(), y, rect.x() + rect.width() - 1, y);
        }
        VLGridDrawingStroke(painter, lines, gridColor);
        if (!m_hideSelection && (visibleRect().x() <= 0 || !m_selectedRows.empty()))
            VLGridDrawingStroke(painter, m_selectionPathForIndikator, selectionColor());
        painter.restore();
        return;
    }
    const qint64 rows = rowCount();
    qint64 row = std::min<qint64>(rowAtOffset(std::min<quint64>(slot, m_rowsHeight - 1)), rows - 1);
    QRectF rowRect = rectForRow(row);
    rowRect.setWidth(indikator);
    VLFixedVerticalCell *cell = m_indikatorCell.get();
    while (rowRect.y() < bottom) {
        if (row < rows) {
            const VLRowInfo &info = m_rowInfos[size_t(row)];
            const auto cellStyle = info.rowStyle() ? info.rowStyle()->cellStyle() : nullptr;
            if (cellStyle) {
                cellStyle->setUseAttentionColor(false);
                if (cellStyle->cellColor().isValid())
                    painter.fillRect(rowRect, cellStyle->cellColor());
            }
            if (cell) {
                VLEntry *entry = info.entry();
                cell->setPrinting(false);
                cell->setSelected(!m_hideSelection && m_selectedRows.count(row) > 0);
                cell->setFocused(!m_hideSelection && row == m_focusedRow);
                cell->setCellStyle(cellStyle.get());
                cell->setObjectValue(entry ? entry->valueForColumn(VLEntryIdColumn) : QVariant());
                cell->setScaleFactor(m_scaleFactor);
                cell->drawWithFrame(rowRect, m_indikatorView, painter);
            }
        }
        const double line = rowRect.y() + rowRect.height() + lineWidth;
        VLGridDrawingAddLine(lines, rect.x(), line, rect.x() + rect.width() - 1, line);
        ++row;
        if (row < rows) {
            rowRect = rectForRow(row);
            rowRect.setWidth(indikator);
        } else {
            rowRect = QRectF(0, line, indikator, m_scaledDefaultRowHeight);
        }
    }
    if (!horizontal)
        lines = QPainterPath();
    if (reachesRightEdge && !m_hideSelection)
        VLGridDrawingAddLine(lines, indikator - 1, rect.y(), indikator - 1, bottom);
    VLGridDrawingStroke(painter, lines, gridColor);
    if (!m_hideSelection && !m_selectionPathForIndikator.isEmpty()
        && m_selectionPathForIndikator.boundingRect().adjusted(-1, -1, 1, 1).intersects(rect))
        VLGridDrawingStroke(painter, m_selectionPathForIndikator, selectionColor());
    if (m_isMovingRow && !m_draggingRect.isNull()) {
        QPainterPath marks;
        const QRectF &r = m_draggingRect;
        VLGridDrawingAddLine(marks, r.left(), r.top(), r.right(), r.top());
        VLGridDrawingAddLine(marks, r.left(), r.bottom(), r.right(), r.bottom());
        VLGridDrawingStroke(painter, marks, selectionColor());
    }
    painter.restore();
}

void VLGridView::drawIndikatorClipViewBackgroundInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(rect);
    painter.fillRect(rect, VLGridDrawingBackground(m_displayConfig));
    QPainterPath lines;
    const double right = rect.x() + rect.width() - 1;
    VLGridDrawingAddLine(lines, right, rect.y(), right, rect.y() + rect.height());
    if (!m_displayConfig || m_displayConfig->drawsHorizontalTableGridLines()) {
        // The rows' rhythm carried on above and below the table.
        const double lineWidth = double(m_horizontalLineWidth);
        auto [row, y] = clipBackgroundFirstBand(rect);
        const double bottom = std::floor(rect.y() + rect.height());
        for (; y <= bottom; ++row) {
            VLGridDrawingAddLine(lines, rect.x(), y, rect.x() + rect.width(), y);
            const VLRowInfo *info = row >= 0 ? rowInfoForRow(row) : nullptr;
            y += (info ? double(info->scaledRowHeight()) : m_scaledDefaultRowHeight) + lineWidth;
        }
    }
    VLGridDrawingStroke(painter, lines, VLGridDrawingGridColor(m_displayConfig));
    painter.restore();
}

// ---- Presses ----

void VLGridView::mouseDownInHeader(QMouseEvent *event)
{
    const qint64 column = columnIndexAtPoint(QPointF(event->position().x(), 0));
    if (column == VLGridNotFound || !m_allowsColSelection)
        return;
    if (isEditing()) {
        validateEditing();
        abortEditing();
    }
    selectCol(column, event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

void VLGridView::mouseDownInIndikator(QMouseEvent *event)
{
    const QPointF location(0, event->position().y());
    const qint64 row = rowIndexAtPoint(location);
    if (row == VLGridNotFound)
        return;
    if (isEditing()) {
        validateEditing();
        abortEditing();
    }
    if (m_allowsRowSizing && rectForRow(row).bottom() - location.y() < 3) {
        resizeRow(row, event);
        return;
    }
    setClickedCell({ -1, row });
    selectRowAndTrackMouseWithEvent(event);
}
