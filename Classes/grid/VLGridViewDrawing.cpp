// Drawing of VLGridView: background, the visible rows with their cells, grid
// lines, the focused row's tint, the selection outline and the clip view's
// background around the grid. Lines follow the convention of
// VLGridDrawingSupport.h.
#include "VLGridView.h"

#include "VLAttentionMarking.h"
#include "VLCellStyle.h"
#include "VLEntry.h"
#include "VLGridDrawingSupport.h"
#include "VLSharedColors.h"
#include "VLStyle.h"
#include "VLTextGridCell.h"
#include "VLTextView.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

QColor VLGridView::gridLineColor() const
{
    return VLGridDrawingGridColor(m_displayConfig);
}

QColor VLGridView::selectionColor()
{
    return VLAccentBlueColor();
}

QColor VLGridView::selectionTintColor()
{
    return VLSelectionTintColor();
}

QColor VLGridView::selectionFillColor()
{
    // Strong enough to see the selected rows at a glance, light enough that
    // text in any of the styles' dark colours stays readable on it.
    QColor fill = selectionColor();
    fill.setAlphaF(0.24f);
    return fill;
}

bool VLGridView::isCellHighlighted(qint64 row, qint64 column) const
{
    if (m_hideSelection)
        return false;
    if (m_selectedRows.count(row) > 0 || m_selectedCols.count(column) > 0)
        return true;
    // One selected cell is the focused one: it stays clear for typing, its
    // row carries the tint.
    return m_selectedCells.size() > 1 && m_selectedCells.count(cellIndexForRow(row, column)) > 0;
}

void VLGridView::setHideSelection(bool hide)
{
    if (hide == m_hideSelection)
        return;
    m_hideSelection = hide;
    update();
}

QColor VLGridView::rowColorOfInfo(const VLRowInfo &info) const
{
    const auto &style = info.rowStyle();
    const auto cellStyle = style ? style->cellStyle() : nullptr;
    return cellStyle ? cellStyle->cellColor() : QColor();
}

void VLGridView::drawBackgroundInRect(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, VLGridDrawingBackground(m_displayConfig));
}

void VLGridView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    // Rows drawn with their own styles and heights, never their light records.
    completeRowsInRect(dirtyRect);
    painter.save();
    painter.setClipRect(dirtyRect);
    drawBackgroundInRect(painter, dirtyRect);
    const QColor selection = selectionColor();
    const auto drawMovingMarks = [&](bool rowLinesOnly) {
        if (!(m_isMovingRow || m_isMovingColumn) || !m_draggingRect.intersects(dirtyRect))
            return;
        QPainterPath marks;
        const QRectF &r = m_draggingRect;
        if (m_isMovingRow && rowLinesOnly) {
            VLGridDrawingAddLine(marks, r.left(), r.top(), r.right(), r.top());
            VLGridDrawingAddLine(marks, r.left(), r.bottom(), r.right(), r.bottom());
        } else {
            marks.addRect(r);
        }
        VLGridDrawingStroke(painter, marks, selection);
    };
    const bool hasRows = m_rowsHeight > 0 && rowCount() > 0;
    qint64 firstRow = 0;
    if (hasRows) {
        quint64 slot = quint64(std::max(0.0, std::floor(dirtyRect.y() + 1)));
        firstRow = std::min<qint64>(rowAtOffset(std::min<quint64>(slot, m_rowsHeight - 1)), rowCount() - 1);
        m_lastRowIndex = firstRow;
        for (qint64 row = firstRow; row < rowCount(); ++row) {
            const QRectF rowRect = rectForRow(row, dirtyRect);
            if (rowRect.y() > dirtyRect.y() + dirtyRect.height())
                break;
            drawRow(painter, row, rowRect, m_rowInfos[size_t(row)]);
        }
    }
    if (hasRows || m_drawsVerticalLine || m_drawsHorizontalLine) {
        painter.setPen(VLGridDrawingGridColor(m_displayConfig));
        drawLinesInClipRect(painter, dirtyRect, firstRow);
    }
    if (!m_hideSelection && !m_selectionPath.isEmpty()
        && m_selectionPath.boundingRect().adjusted(-1, -1, 1, 1).intersects(dirtyRect))
        drawSelectionInClipRect(painter, dirtyRect);
    if (m_textObject)
        drawEditorBackground(painter);
    drawMovingMarks(hasRows);
    painter.restore();
}

void VLGridView::drawRow(QPainter &painter, qint64 row, const QRectF &rowRect, const VLRowInfo &info)
{
    const bool pastLastData = row >= entryCount();
    const QColor configured = VLGridDrawingConfiguredBackground(m_displayConfig);
    const QColor rowColor = rowColorOfInfo(info);
    QColor rowBackground = configured;
    if (rowColor.isValid() && rowColor != configured) {
        painter.fillRect(rowRect, rowColor);
        rowBackground = rowColor;
    }
    const QColor tint = selectionTintColor();
    const bool focusedRow = !m_hideSelection && row == m_focusedRow;
    const bool selectedRow = !m_hideSelection && m_selectedRows.count(row) > 0;
    if ((focusedRow || selectedRow) && m_columnEndSpace > 0) {
        // The space right of the last column carries the row's highlight on
        // to the outline's end.
        const double left = minimumViewSize().width() - double(m_columnEndSpace);
        const QRectF band(left, rowRect.y(), std::max(0.0, double(width()) - left), rowRect.height());
        if (band.intersects(rowRect))
            painter.fillRect(band, selectedRow ? selectionFillColor() : tint);
    }
    if (m_shouldCallWillDrawMessages)
        willDrawRow(row);
    VLEntry *entry = info.entry();
    const bool marked = m_shouldUseAttentionColor && entry && VLViewMarksEntry(m_displayConfig, *entry);
    const QColor attention = VLViewAttentionColor(m_displayConfig);
    for (size_t column = 0; column < m_columnCells.size(); ++column) {
        VLTextGridCell &cell = *m_columnCells[column];
        const QRectF cellRect(cell.frame().x(), rowRect.y(), cell.frame().width(), rowRect.height());
        if (rowRect.x() < cellRect.x() + cellRect.width()) {
            const std::shared_ptr<VLCellStyle> style = info.styleForCell(cell.identifier());
            const QColor cellColor = style ? style->cellColor() : QColor();
            if (cellColor.isValid() && cellColor != rowBackground)
                painter.fillRect(cellRect, cellColor);
            const bool focusedCell = m_focusedCell.x == qint64(column) && m_focusedCell.y == row;
            if (isCellHighlighted(row, qint64(column)))
                painter.fillRect(cellRect, selectionFillColor());
            else if (!m_hideSelection && ((focusedRow && m_focusedCell.x != qint64(column))
                                             || (focusedCell && !cell.isEditable())))
                painter.fillRect(cellRect, tint);
            if (style) {
                style->setAttentionColor(attention);
                style->setUseAttentionColor(marked);
            }
            cell.setPrinting(false);
            cell.setCellStyle(style.get());
            cell.setScaleFactor(m_scaleFactor);
            cell.setMinimumLineHeight(double(info.minimumRowHeight()));
            cell.setFocused(focusedCell);
            cell.setSelected(row == m_focusedRow);
            cell.setIsEnabled(true);
            cell.setIsPastLastData(pastLastData);
            cell.setObjectValue(entry ? entry->valueForColumn(cell.identifier()) : QVariant());
            if (m_shouldCallWillDrawMessages)
                willDrawCell(&cell, row, qint64(column), &info);
            cell.drawWithFrame(cellRect, this, painter);
            if (style)
                style->setUseAttentionColor(false);
        }
        if (cellRect.x() + cellRect.width() + double(m_verticalLineWidth) > rowRect.x() + rowRect.width())
            break;
    }
}

void VLGridView::drawLinesInClipRect(QPainter &painter, const QRectF &rect, qint64 startRow)
{
    QPainterPath lines;
    const double left = std::floor(rect.x());
    const double right = std::floor(rect.x() + rect.width());
    if (m_drawsVerticalLine && !m_headerCells.empty()) {
        double p = m_headerCells[0]->frame().width() + double(m_verticalLineWidth) - 1;
        for (size_t column = 1; p <= right; ++column) {
            if (p >= left)
                VLGridDrawingAddLine(lines, p, rect.y(), p, rect.y() + rect.height());
            if (column >= m_headerCells.size())
                break;
            p += m_headerCells[column]->frame().width() + double(m_verticalLineWidth);
        }
    }
    if (m_drawsHorizontalLine) {
        const double top = std::floor(rect.y());
        const double bottom = std::floor(rect.y() + rect.height());
        const VLRowInfo *first = rowInfoForRow(startRow);
        double q = first ? double(first->rowOriginY() + first->scaledRowHeight())
                         : double(startRow) * (m_scaledDefaultRowHeight + double(m_horizontalLineWidth))
                + m_scaledDefaultRowHeight;
        q += double(m_horizontalLineWidth);
        for (qint64 row = startRow + 1; q <= bottom; ++row) {
            if (q > top)
                VLGridDrawingAddLine(lines, rect.x(), q, rect.x() + rect.width(), q);
            q += getRowHeight(row) + double(m_horizontalLineWidth);
        }
    }
    VLGridDrawingStroke(painter, lines, painter.pen().color());
}

void VLGridView::drawSelectionInClipRect(QPainter &painter, const QRectF &)
{
    if (!m_hideSelection)
        VLGridDrawingStroke(painter, m_selectionPath, selectionColor());
}

std::pair<qint64, double> VLGridView::clipBackgroundFirstBand(const QRectF &rect) const
{
    const qint64 rows = rowCount();
    qint64 band = 0;
    double y = 0;
    if (rect.y() < 0) {
        band = qint64(std::ceil(rect.y() / m_scaledDefaultRowHeight));
        y = double(band) * (m_scaledDefaultRowHeight + double(m_horizontalLineWidth));
    } else if (rect.y() >= height()) {
        band = rows;
        y = height() - m_scaledDefaultRowHeight;
    } else {
        const quint64 slot = quint64(std::floor(rect.y() + 1));
        band = slot == 0 || slot >= m_rowsHeight ? 0 : std::min<qint64>(rowAtOffset(slot), rows);
        const VLRowInfo *info = rowInfoForRow(band);
        y = info ? double(info->rowOriginY()) : 0;
    }
    return { band, std::floor(y) };
}

void VLGridView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &clipRect)
{
    const QRectF rect(clipRect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(rect);
    const QColor background = VLGridDrawingBackground(m_displayConfig);
    painter.fillRect(rect, background);
    QPainterPath lines;
    QPainterPath selection;
    const double lineWidth = double(m_horizontalLineWidth);
    const qint64 rows = rowCount();

    // Row bands, real rows with their colours and heights, default ones
    // above the first and below the last row.
    auto [band, y] = clipBackgroundFirstBand(rect);
    const double bottom = std::floor(rect.y() + rect.height());
    const bool horizontal = !m_displayConfig || m_displayConfig->drawsHorizontalTableGridLines();
    const bool vertical = !m_displayConfig || m_displayConfig->drawsVerticalTableGridLines();
    while (y <= bottom) {
        const VLRowInfo *info = band >= 0 ? rowInfoForRow(band) : nullptr;
        const double bandHeight = info ? double(info->scaledRowHeight()) : m_scaledDefaultRowHeight;
        if (info) {
            const QColor color = rowColorOfInfo(*info);
            if (color.isValid())
                painter.fillRect(QRectF(rect.x(), y, rect.width(), bandHeight), color);
        }
        if (horizontal)
            VLGridDrawingAddLine(lines, rect.x(), y, rect.x() + rect.width(), y);
        y += bandHeight + lineWidth;
        ++band;
    }

    if (vertical) {
        if (rect.x() < 0)
            VLGridDrawingAddLine(lines, 0, rect.y(), 0, rect.y() + rect.height());
        double p = m_headerCells.empty() ? 0 : m_headerCells[0]->frame().width() + double(m_verticalLineWidth) - 1;
        const double right = std::floor(rect.x() + rect.width());
        for (size_t column = 1; !m_headerCells.empty() && p <= right; ++column) {
            VLGridDrawingAddLine(lines, p, rect.y(), p, rect.y() + rect.height());
            if (column >= m_headerCells.size())
                break;
            p += m_headerCells[column]->frame().width() + double(m_verticalLineWidth);
        }
    }
    if (rect.x() < 0)
        VLGridDrawingAddLine(lines, -0.5, rect.y(), -0.5, rect.y() + rect.height());

    // The selection carried on beside and below the grid.
    if (!m_hideSelection) {
        if (!m_selectedRows.empty()) {
            const auto rowTop = [this](qint64 row) {
                const QRectF r = rectForRow(row);
                return row == 0 ? r.y() + 1 : r.y();
            };
            const auto rowBottom = [this, &rowTop](qint64 row) {
                return rowTop(row) + rectForRow(row).height() + (row == 0 ? 0 : 1);
            };
            qint64 previous = -2;
            for (const qint64 row : m_selectedRows) {
                // The highlight goes on beside the grid as the outline does.
                painter.fillRect(rectForRow(row, rect), selectionFillColor());
                if (row != previous + 1) {
                    if (previous >= 0) {
                        const double b = rowBottom(previous);
                        VLGridDrawingAddLine(selection, rect.x(), b, rect.x() + rect.width(), b);
                    }
                    const double t = rowTop(row);
                    VLGridDrawingAddLine(selection, rect.x(), t, rect.x() + rect.width(), t);
                }
                previous = row;
            }
            const double b = rowBottom(previous);
            VLGridDrawingAddLine(selection, rect.x(), b, rect.x() + rect.width(), b);
        } else if (!m_selectedCols.empty()) {
            const auto columnLeft = [this](qint64 column) {
                return rectForColumn(column).x() - (column == 0 ? 0 : 1);
            };
            const auto columnRight = [this, &columnLeft](qint64 column) {
                return columnLeft(column) + rectForColumn(column).width() + (column == 0 ? 0 : 1);
            };
            qint64 previous = -2;
            for (const qint64 column : m_selectedCols) {
                if (column != previous + 1) {
                    if (previous >= 0) {
                        const double r = columnRight(previous);
                        VLGridDrawingAddLine(selection, r, rect.y(), r, rect.y() + rect.height());
                    }
                    const double l = columnLeft(column);
                    VLGridDrawingAddLine(selection, l, rect.y(), l, rect.y() + rect.height());
                }
                previous = column;
            }
            const double r = columnRight(previous);
            VLGridDrawingAddLine(selection, r, rect.y(), r, rect.y() + rect.height());
        } else {
            if (!m_selectedCells.empty() && !m_selectionPath.isEmpty())
                selection.addPath(m_selectionPath);
            if (m_focusedRow >= 0 && rows > 0) {
                const QRectF rowRect = rectForRow(m_focusedRow, rect);
                if (const VLRowInfo *info = rowInfoForRow(m_focusedRow)) {
                    const QColor color = rowColorOfInfo(*info);
                    if (color.isValid() && color != background)
                        painter.fillRect(rowRect, color);
                }
                painter.fillRect(rowRect, selectionTintColor());
            }
        }
    }
    VLGridDrawingStroke(painter, lines, VLGridDrawingGridColor(m_displayConfig));
    VLGridDrawingStroke(painter, selection, selectionColor());

    const QRect clipViewRect = parentWidget() ? parentWidget()->rect() : QRect();
    if (m_isMovingColumn && clipViewRect.height() > height() && m_draggingRect.width() > 0) {
        QPainterPath mark;
        mark.addRect(QRectF(m_draggingRect.x(), rect.y(), m_draggingRect.width(), rect.height()));
        VLGridDrawingStroke(painter, mark, selectionColor());
    } else if (m_isMovingRow && clipViewRect.width() > width() && m_draggingRect.height() > 0) {
        QPainterPath mark;
        mark.addRect(QRectF(rect.x(), m_draggingRect.y(), rect.width(), m_draggingRect.height()));
        VLGridDrawingStroke(painter, mark, selectionColor());
    }
    painter.restore();
}

// ---- The selection outline ----

void VLGridView::updateSelectionPath()
{
    m_selectionPath = QPainterPath();
    m_selectionPathInner = QPainterPath();
    m_selectionPathForHeader = QPainterPath();
    m_selectionPathForIndikator = QPainterPath();
    m_currentSelectedRect = QRectF();
    const double indikator = m_scaledIndikatorWidth;
    if (!m_selectedRows.empty()) {
        const auto rowTop = [this](qint64 row) {
            const QRectF r = rectForRow(row);
            return row == 0 ? r.y() + 1 : r.y();
        };
        const auto rowBottom = [this, &rowTop](qint64 row) {
            return rowTop(row) + rectForRow(row).height() + (row == 0 ? 0 : 1);
        };
        const QRectF bounds(0, 0, width(), height());
        const double left = bounds.x() - 1;
        const double right = bounds.x() + bounds.width();
        const auto horizontal = [&](double y) {
            VLGridDrawingAddLine(m_selectionPath, left, y, right, y);
            VLGridDrawingAddLine(m_selectionPathForIndikator, 0, y, indikator, y);
        };
        qint64 previous = -2;
        for (const qint64 row : m_selectedRows) {
            if (!rowInfoForRow(row))
                continue;
            VLGridDrawingAddLine(m_selectionPathForIndikator, 0, rowTop(row), 0, rowBottom(row));
            if (row != previous + 1) {
                if (previous >= 0)
                    horizontal(rowBottom(previous));
                horizontal(rowTop(row));
            }
            previous = row;
        }
        if (previous >= 0)
            horizontal(rowBottom(previous));
    } else if (!m_selectedCols.empty()) {
        const double header = m_scaledHeaderHeight;
        const double gridHeight = height();
        const auto columnRect = [this](qint64 column) {
            QRectF r = rectForColumn(column);
            if (column != 0)
                r.adjust(-1, 0, 0, 0);
            return r;
        };
        const auto side = [&](double x) {
            VLGridDrawingAddLine(m_selectionPathForHeader, x, 0, x, header);
            VLGridDrawingAddLine(m_selectionPath, x, 0, x, gridHeight);
        };
        qint64 previous = -2;
        for (const qint64 column : m_selectedCols) {
            const QRectF r = columnRect(column);
            if (r.isNull())
                continue;
            VLGridDrawingAddLine(m_selectionPathForHeader, r.left(), 0, r.x() + r.width(), 0);
            if (column != previous + 1) {
                if (previous >= 0) {
                    const QRectF last = columnRect(previous);
                    side(last.x() + last.width());
                }
                side(r.x());
            }
            previous = column;
        }
        if (previous >= 0) {
            const QRectF last = columnRect(previous);
            side(last.x() + last.width());
        }
    } else if (!m_selectedCells.empty()) {
        const VLGridIndexSet cells = m_selectedCells;
        for (const qint64 cell : cells)
            processNeighbors(cell, cells);
    }
    if (!m_selectionPath.isEmpty())
        m_currentSelectedRect = m_selectionPath.boundingRect().adjusted(-1, -1, 1, 1);
}

void VLGridView::processNeighbors(qint64 cellIndex, const VLGridIndexSet &indexes)
{
    qint64 row = 0;
    qint64 column = 0;
    if (!getRowColumnForCellIndex(&row, &column, cellIndex))
        return;
    const qint64 columns = columnCount();
    const auto selected = [&](qint64 r, qint64 c) {
        return r >= 0 && c >= 0 && c < columns && r < rowCount() && indexes.count(r * columns + c) > 0;
    };
    const QRectF rect = selectionRectForCellAtRow(row, column);
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath &outer = m_selectionPath;
    QPainterPath &inner = m_selectionPathInner;
    if (!selected(row - 1, column)) {
        VLGridDrawingAddLine(outer, x, y, x + w, y);
        VLGridDrawingAddLine(inner, x + 1, y + 1, x + w - 1, y + 1);
    }
    if (!selected(row, column + 1)) {
        VLGridDrawingAddLine(outer, x + w, y, x + w, y + h);
        VLGridDrawingAddLine(inner, x + w - 1, y + 1, x + w - 1, y + h - 1);
    }
    if (!selected(row + 1, column)) {
        VLGridDrawingAddLine(outer, x + w, y + h, x, y + h);
        VLGridDrawingAddLine(inner, x + w - 1, y + h - 1, x + 1, y + h - 1);
    }
    if (!selected(row, column - 1)) {
        VLGridDrawingAddLine(outer, x, y + h, x, y);
        VLGridDrawingAddLine(inner, x + 1, y + h - 1, x + 1, y + 1);
    }
}

// ---- Behind the field editor ----

void VLGridView::drawEditorBackground(QPainter &painter)
{
    if (!m_textObject || !m_textObject->parentWidget())
        return;
    painter.save();
    QRectF area = currentEditorBgRect();
    if (area.x() < 1) {
        area.setWidth(area.width() - (1 - area.x()));
        area.moveLeft(1);
    }
    painter.fillRect(area, VLGridDrawingBackground(m_displayConfig));
    const QColor configured = VLGridDrawingConfiguredBackground(m_displayConfig);
    QColor base = configured;
    if (const VLRowInfo *info = rowInfoForRow(m_focusedCell.y)) {
        const QColor rowColor = rowColorOfInfo(*info);
        if (rowColor.isValid() && rowColor != configured) {
            painter.fillRect(area, rowColor);
            base = rowColor;
        }
    }
    const QColor editorColor = m_textObject->realBackgroundColor();
    if (editorColor.isValid() && editorColor.alpha() > 0 && editorColor != base)
        painter.fillRect(area, editorColor);
    if (m_currentTextCell && m_currentTextCell->drawsArrow()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The arrow belongs in the cell's button at the right edge; drawn in
        // the whole cell it would cover the text being edited.
        const QRectF button = m_currentTextCell->buttonRectForCellRect(rectForCellAtRow(m_focusedCell.y, m_focusedCell.x));
        if (!button.isEmpty())
            m_currentTextCell->drawDownArrowInRect(button, painter);
    }
    if (!m_selectionPath.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawSelectionInClipRect(painter, area);
    }
    painter.restore();
}
