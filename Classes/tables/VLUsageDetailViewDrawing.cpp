// What the usage grid draws: the value cells of each entry row's detail rows
// per period, work-free shading, over-allocated periods in the attention
// colour, grid and detail lines, the today line, the focused row and cell,
// the clip area beside and below the grid, the indicator strip with the
// detail types' names and the corner above it.
//
// Only the entry rows and the columns that meet the dirty rectangle are
// drawn; each entry is asked once per drawn period for every shown detail
// type together.
#include "VLUsageDetailView.h"

#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLEntry.h"
#include "VLFixedVerticalCell.h"
#include "VLHeaderGridCell.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTextGridCell.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineHeaderView.h"
#include "VLTimephasedData.h"
#include "VLUsageCornerView.h"
#include "VLUsageDetailValue.h"
#include "VLUsageIndikatorView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The grey laid over the indicator strip, the corner and the area right of
// the last period.
QColor usageDrawingOverlayGrey()
{
    return QColor::fromRgbF(0.4f, 0.4f, 0.4f, 0.15f);
}

const QString usageDrawingOverallocatedKey = QStringLiteral("VLUsageDetailOverallocated");

// The straight segments of an outline, horizontal ones cut to the span of
// the rectangle: an outline across all periods may be billions of points
// long, which no stroker takes.
QPainterPath usageDrawingLinesWithin(const QPainterPath &path, const QRectF &rect)
{
    QPainterPath lines;
    const double left = rect.left() - 2;
    const double right = rect.right() + 2;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPainterPath::Element from = path.elementAt(i);
        const QPainterPath::Element to = path.elementAt(i + 1);
        if (!to.isLineTo())
            continue;
        if (from.y != to.y) {
            lines.moveTo(from.x, from.y);
            lines.lineTo(to.x, to.y);
            continue;
        }
        const double a = std::max(std::min(from.x, to.x), left);
        const double b = std::min(std::max(from.x, to.x), right);
        if (a <= b) {
            lines.moveTo(a, from.y);
            lines.lineTo(b, to.y);
        }
    }
    return lines;
}

} // namespace

VLUsageDetailView::RowBand VLUsageDetailView::rowBand(qint64 row) const
{
    // The grid's own rows, then the table's empty rows after them, then
    // rows of the default height.
    const double w = double(horizontalLineWidth());
    const qint64 rows = rowCount();
    if (row >= 0 && row < rows) {
        const VLRowInfo &info = rowInfos()[size_t(row)];
        return { double(info.rowOriginY()), double(info.scaledRowHeight()), true };
    }
    const qint64 tableRows = m_tableView ? m_tableView->rowInfos().size() : 0;
    if (row >= rows && row < tableRows) {
        const VLRowInfo &info = m_tableView->rowInfos()[size_t(row)];
        return { double(info.rowOriginY()), double(info.scaledRowHeight()), false };
    }
    const double D = std::max(1.0, scaledDefaultRowHeight());
    qint64 known = std::max(rows, tableRows);
    double bottom = 0;
    if (known > 0) {
        const RowBand last = rowBand(known - 1);
        bottom = last.top + last.height + w;
    }
    return { bottom + double(row - known) * (D + w), D, false };
}

qint64 VLUsageDetailView::rowBandAtY(double y) const
{
    if (y < 0)
        return 0;
    const qint64 own = entryRowAtPoint(QPointF(0, y));
    if (own != VLGridNotFound)
        return own;
    const double w = double(horizontalLineWidth());
    const qint64 rows = rowCount();
    const qint64 tableRows = m_tableView ? m_tableView->rowInfos().size() : 0;
    if (rows > 0 && y < rowBand(rows - 1).top)
        return 0;
    if (tableRows > rows) {
        const RowBand last = rowBand(tableRows - 1);
        if (y < last.top + last.height + w) {
            const qint64 row = m_tableView->VLGridView::rowIndexAtPoint(QPointF(0, y));
            return row != VLGridNotFound && row >= rows ? row : rows;
        }
    }
    const qint64 known = std::max(rows, tableRows);
    const RowBand first = rowBand(known);
    const double D = std::max(1.0, scaledDefaultRowHeight());
    return known + std::max<qint64>(0, qint64(std::floor((y - first.top) / (D + w))));
}

QColor VLUsageDetailView::usageBackgroundColor() const
{
    const auto *config = displayConfig();
    const QColor color = config ? config->effectiveBackgroundColor() : QColor();
    return color.isValid() ? color : QColor(Qt::white);
}

QColor VLUsageDetailView::configuredBackgroundColor() const
{
    const auto *config = displayConfig();
    return config ? config->backgroundColor() : QColor();
}

double VLUsageDetailView::timelineRightEdge() const
{
    const VLTimelineGeometry &timeline = timelineGeometry();
    return timeline.columnWidth() * double(timeline.columnCount());
}

bool VLUsageDetailView::drawsWorkfreeShading() const
{
    const auto *config = dynamic_cast<const VLTimelineClientDisplayConfig *>(displayConfig());
    const VLTimelineGeometry &timeline = timelineGeometry();
    return config && config->drawsWorkfreeIndicator() && timeline.bottomUnit() > qint32(VLUsageUnitWeek)
        && timeline.tileFactor() == 1;
}

void VLUsageDetailView::addWorkfreeColumns(QPainterPath &path, const QRectF &rect, double top, double height) const
{
    VLProject *plan = project();
    VLCalendar *calendar = plan ? plan->projectCalendar() : nullptr;
    const VLTimelineGeometry &timeline = timelineGeometry();
    const double step = std::trunc(timeline.columnWidth());
    if (!calendar || !(step > 0) || !drawsWorkfreeShading())
        return;
    const qint64 first = std::max<qint64>(0, qint64(std::floor(rect.x() / step)));
    const qint64 last = std::min<qint64>(qint64(timeline.columnCount()) - 1, qint64(std::floor(rect.right() / step)));
    for (qint64 column = first; column <= last; ++column) {
        if (calendar->isWorkfree(periodOfColumn(column).first))
            path.addRect(QRectF(double(column) * step, top, step, height));
    }
}

void VLUsageDetailView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.save();
    painter.translate(-m_canvasOrigin);
    drawCanvasInRect(painter, dirtyRect.translated(m_canvasOrigin));
    painter.restore();
}

void VLUsageDetailView::drawCanvasInRect(QPainter &painter, const QRectF &dirtyRect)
{
    drawUsageBackground(painter, dirtyRect);
    const qint64 rows = rowCount();
    qint64 firstRow = VLGridNotFound;
    if (rows > 0 && detailCount() > 0) {
        const qint64 start = entryRowAtPoint(QPointF(0, std::max(0.0, dirtyRect.top())));
        for (qint64 row = start == VLGridNotFound ? rows : start; row < rows; ++row) {
            const VLRowInfo &info = rowInfos()[size_t(row)];
            const double top = double(info.rowOriginY());
            if (top > dirtyRect.bottom())
                break;
            if (firstRow == VLGridNotFound)
                firstRow = row;
            const QRectF rowRect(dirtyRect.x(), top, dirtyRect.width(), double(info.scaledRowHeight()));
            drawUsageRow(painter, row, rowRect, info);
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawUsageLines(painter, dirtyRect, firstRow == VLGridNotFound ? std::max<qint64>(0, rows) : firstRow);
    painter.restore();
    // The outline of the focused cell or the selected rows.
    if (!m_usageSelectionPath.isEmpty() && m_usageSelectedRect.intersects(dirtyRect) && !hideSelection()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(selectionColor(), 1);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(usageDrawingLinesWithin(m_usageSelectionPath, dirtyRect));
        painter.restore();
    }
}

void VLUsageDetailView::drawUsageBackground(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, usageBackgroundColor());
    const double edge = timelineRightEdge();
    const QRectF canvas = canvasBounds();
    const QRectF beyond(edge, 0, canvas.width() - edge, canvas.height());
    if (beyond.intersects(rect))
        painter.fillRect(beyond.intersected(rect), usageDrawingOverlayGrey());
    // Below the last row the work-free periods of the project calendar.
    double bottom = 0;
    if (rowCount() > 0) {
        const VLRowInfo &last = rowInfos().back();
        bottom = double(last.rowOriginY() + last.scaledRowHeight());
    }
    if (bottom < rect.bottom() && drawsWorkfreeShading()) {
        const auto *config = displayConfig();
        QPainterPath path;
        const double top = rowCount() > 0 ? bottom + double(horizontalLineWidth()) : 0;
        addWorkfreeColumns(path, rect, top, rect.bottom() - top);
        if (!path.isEmpty())
            painter.fillPath(path, config->workfreeColor());
    }
}

std::shared_ptr<VLCellStyle> VLUsageDetailView::usageStyleOfRow(const VLRowInfo &info) const
{
    std::shared_ptr<VLCellStyle> style = info.rowStyle() ? info.rowStyle()->usageDetailStyle() : nullptr;
    if (!style) {
        if (VLStyleManager *manager = styleManager()) {
            if (const auto normal = manager->standardStyleWithName(VLTaskTypeNormalKey))
                style = normal->usageDetailStyle() ? normal->usageDetailStyle() : normal->cellStyle();
        }
    }
    return style;
}

QVariantMap VLUsageDetailView::usageValuesOfEntry(const VLEntry *entry, const QStringList &details,
    bool needsBaseline, VLDateTime start, VLDateTime finish, qint32 unit)
{
    QVariantMap values;
    if (!entry)
        return values;
    if (const VLTimephasedData *data = entry->timephasedData())
        return data->usageDetailValuesForDetails(details, needsBaseline, start, finish, unit);
    // Entries without a distribution of their own answer per detail.
    for (const QString &detail : details)
        values.insert(detail, entry->usageDetailValueForDetail(detail, start, finish, unit));
    return values;
}

bool VLUsageDetailView::isOverallocatedValues(const QVariantMap &values)
{
    return values.value(usageDrawingOverallocatedKey).toBool();
}

QColor VLUsageDetailView::indikatorShadeColor()
{
    return usageDrawingOverlayGrey();
}

void VLUsageDetailView::drawUsageRow(QPainter &painter, qint64 row, const QRectF &rowRect, const VLRowInfo &info)
{
    const auto *config = dynamic_cast<const VLTimelineClientDisplayConfig *>(displayConfig());
    const VLTimelineGeometry &timeline = timelineGeometry();
    const double columnWidth = timeline.columnWidth();
    const qint64 timelineColumns = qint64(timeline.columnCount());
    if (!(columnWidth > 0) || timelineColumns == 0)
        return;
    const double w = double(horizontalLineWidth());
    const qint64 n = detailCount();
    std::shared_ptr<VLCellStyle> style = usageStyleOfRow(info);
    // The row's band in its usage style's colour.
    QColor rowBackground = configuredBackgroundColor();
    if (style && style->cellColor().isValid() && style->cellColor() != configuredBackgroundColor()) {
        painter.fillRect(QRectF(rowRect.x(), rowRect.y(), rowRect.width(), rowRect.height() + w), style->cellColor());
        rowBackground = style->cellColor();
    }
    if (style && config) {
        style->setAttentionColor(config->attentionColor());
        style->setUseAttentionColor(false);
    }
    VLEntry *entry = info.entry();
    VLCalendar *calendar = entry && entry->calendar() ? entry->calendar()
        : (project() ? project()->projectCalendar() : nullptr);
    const bool shading = drawsWorkfreeShading() && calendar;
    const bool marksOverallocation = config && config->indicateOverallocatedEntries();
    const double d = detailRowHeightForRowHeight(info.scaledRowHeight());
    const QStringList details = shownDetailIdentifiers();
    const qint32 unit = timelineUnitType();

    qint64 column = std::max<qint64>(0, qint64(std::floor(rowRect.x() / columnWidth)));
    const qint64 lastColumn = std::min(timelineColumns, columnCount());
    for (; column < lastColumn; ++column) {
        const double x = double(column) * columnWidth;
        if (x > rowRect.right())
            break;
        const auto [start, finish] = periodOfColumn(column);
        const QRectF band(x, rowRect.y(), columnWidth, rowRect.height() + w);
        const QVariantMap values = usageValuesOfEntry(entry, details, m_needsBaseline, start, finish, unit);
        const bool overallocated = marksOverallocation && values.value(usageDrawingOverallocatedKey).toBool();
        if (shading && calendar->isWorkfree(start))
            painter.fillRect(band, config->workfreeColor());
        for (qint64 i = 0; i < n; ++i) {
            const qint64 detailRow = row * n + i;
            const QRectF cellRect(x, rowRect.y() + double(i) * (d + w), columnWidth, d);
            const bool focused = m_focusedCell.x == column && m_focusedCell.y == detailRow;
            VLTextGridCell *cell = m_detailCells[size_t(i)].get();
            if (focused) {
                if (!isEditingUsageCell() && !shouldEditCellAtRow(detailRow, column))
                    painter.fillRect(cellRect, selectionTintColor());
            } else if (row == focusedRow()) {
                painter.fillRect(cellRect, selectionTintColor());
            }
            if (focused && isEditingUsageCell())
                continue;
            if (style)
                style->setUseAttentionColor(overallocated);
            cell->setCellStyle(style.get());
            cell->setScaleFactor(scaleFactor());
            cell->setFocused(focused);
            cell->setObjectValue(values.value(cell->identifier()));
            // Text is laid out in small whole numbers: the cell draws at the
            // column's own origin, never far out on the canvas.
            painter.save();
            painter.translate(x, 0);
            cell->drawWithFrame(QRectF(0, cellRect.y(), columnWidth - double(verticalLineWidth()), d), this, painter);
            painter.restore();
            if (style)
                style->setUseAttentionColor(false);
        }
    }
    Q_UNUSED(rowBackground);
}

void VLUsageDetailView::drawUsageLines(QPainter &painter, const QRectF &rect, qint64 startRow)
{
    const auto *config = displayConfig();
    QPen pen(config && config->gridColor().isValid() ? config->gridColor() : gridLineColor(), 1);
    painter.setPen(pen);
    const double columnWidth = timelineGeometry().columnWidth();
    const double w = double(horizontalLineWidth());
    const qint64 n = std::max<qint64>(1, detailCount());
    QPainterPath lines;
    if (m_drawsVerticalLines && columnWidth > 0) {
        const qint64 first = std::max<qint64>(1, qint64(std::floor(rect.x() / columnWidth)));
        for (qint64 k = first;; ++k) {
            const double x = double(k) * columnWidth - 0.5;
            if (x > rect.right())
                break;
            if (x < rect.x())
                continue;
            lines.moveTo(x, rect.top());
            lines.lineTo(x, rect.bottom());
        }
    }
    if (m_drawsHorizontalLines) {
        // Each band's bottom line and the lines between its detail rows; past
        // the entry rows the bands of the table's empty rows, so that both
        // panes line up.
        qint64 row = startRow < rowCount() ? startRow : rowBandAtY(rect.top());
        for (;; ++row) {
            const RowBand band = rowBand(row);
            if (band.top > rect.bottom())
                break;
            const double h = band.height > 0 ? band.height : std::max(1.0, scaledDefaultRowHeight());
            const double d = detailRowHeightForRowHeight(quint32(h));
            const double bottom = band.top + h + 0.5;
            if (bottom >= rect.top()) {
                lines.moveTo(rect.x(), bottom);
                lines.lineTo(rect.right(), bottom);
            }
            for (qint64 k = 1; k < n && d > 0; ++k) {
                const double between = band.top + double(k) * (d + w) - 0.5;
                if (between >= rect.top() && between <= rect.bottom()) {
                    lines.moveTo(rect.x(), between);
                    lines.lineTo(rect.right(), between);
                }
            }
        }
    }
    painter.drawPath(lines);
    drawTodayLine(painter, rect);
}

void VLUsageDetailView::drawTodayLine(QPainter &painter, const QRectF &rect)
{
    const auto *config = dynamic_cast<const VLTimelineClientDisplayConfig *>(displayConfig());
    VLProject *plan = project();
    if (!config || !plan || !config->drawsTodayIndicator() || plan->currentDate() == nullDate)
        return;
    const double x = timelineGeometry().posForDate(stripTime(plan->currentDate())) - 0.5;
    if (x < rect.x() - 1 || x > rect.right() + 1)
        return;
    painter.setPen(QPen(config->todayColor(), 1));
    painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
}

void VLUsageDetailView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &clipRect)
{
    const QRectF rect(clipRect);
    painter.save();
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, usageBackgroundColor());
    const double edge = timelineRightEdge();
    const QRectF beyond(edge, rect.y(), std::max(rect.right() - edge, double(width()) - edge), rect.height());
    if (beyond.intersects(rect))
        painter.fillRect(beyond, usageDrawingOverlayGrey());
    if (drawsWorkfreeShading()) {
        QPainterPath path;
        addWorkfreeColumns(path, rect, rect.y(), rect.height());
        if (!path.isEmpty())
            painter.fillPath(path, displayConfig()->workfreeColor());
    }
    const double D = std::max(1.0, scaledDefaultRowHeight());
    const double w = double(horizontalLineWidth());
    const qint64 n = std::max<qint64>(1, detailCount());
    QPainterPath lines;
    if (m_drawsHorizontalLines) {
        double y = rowCount() > 0 ? double(rowInfos().back().rowOriginY() + rowInfos().back().scaledRowHeight()) + w : 0;
        if (rect.y() > y)
            y += std::floor((rect.y() - y) / (D + w)) * (D + w);
        for (; y <= rect.bottom(); y += D + w) {
            lines.moveTo(rect.x(), y - 0.5);
            lines.lineTo(rect.right(), y - 0.5);
        }
    }
    const double columnWidth = timelineGeometry().columnWidth();
    if (m_drawsVerticalLines && columnWidth > 0) {
        for (qint64 k = std::max<qint64>(1, qint64(std::floor(rect.x() / columnWidth))); ; ++k) {
            const double x = double(k) * columnWidth - 0.5;
            if (x > rect.right())
                break;
            lines.moveTo(x, rect.top());
            lines.lineTo(x, rect.bottom());
        }
    }
    const auto *config = displayConfig();
    painter.setPen(QPen(config && config->gridColor().isValid() ? config->gridColor() : gridLineColor(), 1));
    painter.drawPath(lines);
    Q_UNUSED(n);
    drawTodayLine(painter, rect);
    painter.restore();
}

void VLUsageDetailView::drawIndikatorInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, usageBackgroundColor());
    painter.fillRect(rect, usageDrawingOverlayGrey());
    const auto *config = displayConfig();
    const QColor grid = config && config->gridColor().isValid() ? config->gridColor() : gridLineColor();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath lines;
    const double right = double(m_indikatorView ? m_indikatorView->width() : int(m_scaledIndikatorWidth));
    lines.moveTo(right - 0.5, rect.top());
    lines.lineTo(right - 0.5, rect.bottom());
    const double w = double(horizontalLineWidth());
    const qint64 n = detailCount();
    // The grid's rows, then the bands of the table's empty rows.
    for (qint64 row = rowBandAtY(std::max(0.0, rect.top()));; ++row) {
        const RowBand rowBandHere = rowBand(row);
        if (rowBandHere.top > rect.bottom())
            break;
        const bool existing = rowBandHere.entryRow;
        const double y = rowBandHere.top;
        const double h = rowBandHere.height;
        const double d = detailRowHeightForRowHeight(quint32(h));
        if (existing) {
            const VLRowInfo &info = rowInfos()[size_t(row)];
            const QRectF band(0, y, right, h);
            if (row == focusedRow())
                painter.fillRect(band, selectionTintColor());
            std::shared_ptr<VLCellStyle> style = info.rowStyle() ? info.rowStyle()->usageDetailStyle() : nullptr;
            m_indikatorCell->setCellStyle(style.get());
            m_indikatorCell->setScaleFactor(scaleFactor());
            if (info.entry()) {
                painter.setRenderHint(QPainter::Antialiasing, true);
                for (qint64 i = 0; i < n; ++i) {
                    const auto &description = m_detailCells[size_t(i)]->columnDescription();
                    m_indikatorCell->setStringValue(description ? description->caption() : QString());
                    m_indikatorCell->drawWithFrame(QRectF(0, y + double(i) * (d + w), right - 1, d), m_indikatorView,
                                                   painter);
                }
                painter.setRenderHint(QPainter::Antialiasing, false);
            }
        }
        if (m_drawsHorizontalLines || existing) {
            for (qint64 i = 1; i < n && d > 0; ++i) {
                const double between = y + double(i) * (d + w) - 0.5;
                lines.moveTo(rect.x(), between);
                lines.lineTo(rect.right() - 0.5, between);
            }
            lines.moveTo(rect.x(), y + h + 0.5);
            lines.lineTo(rect.right() - 0.5, y + h + 0.5);
        }
    }
    painter.setPen(QPen(grid, 1));
    painter.drawPath(lines);
    if (rowCount() > 0 && !hideSelection() && !m_usageSelectionPathForIndikator.isEmpty()
        && m_usageSelectionPathForIndikator.boundingRect().adjusted(-1, -1, 1, 1).intersects(rect)) {
        painter.setPen(QPen(selectionColor(), 1));
        painter.drawPath(m_usageSelectionPathForIndikator);
    }
    painter.restore();
}

void VLUsageDetailView::drawIndikatorClipViewBackgroundInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, usageBackgroundColor());
    painter.fillRect(rect, usageDrawingOverlayGrey());
    const auto *config = displayConfig();
    painter.setPen(QPen(config && config->gridColor().isValid() ? config->gridColor() : gridLineColor(), 1));
    painter.drawLine(QPointF(rect.right() - 0.5, rect.top()), QPointF(rect.right() - 0.5, rect.bottom()));
    painter.restore();
}

void VLUsageDetailView::drawCornerInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.fillRect(rect, usageBackgroundColor());
    const std::shared_ptr<VLStyle> &header = headerStyle();
    if (header && header->cellStyle() && header->cellStyle()->cellColor().isValid())
        painter.fillRect(rect, header->cellStyle()->cellColor());
    painter.fillRect(rect, usageDrawingOverlayGrey());
    m_cornerViewTitleCell->setCellStyle(header ? header->cellStyle().get() : nullptr);
    m_cornerViewTitleCell->setScaleFactor(scaleFactor());
    const double headerHeight = rect.height();
    const double titleHeight = std::max(0.0, std::min(headerHeight, 17.0 * scaleFactor()));
    // The title sits in the bottom tier's line, beside the menu button.
    painter.setRenderHint(QPainter::Antialiasing, true);
    m_cornerViewTitleCell->drawWithFrame(
        QRectF(rect.x() + 2, rect.bottom() - titleHeight, std::max(0.0, rect.width() - 2 - VLUsageCornerView::buttonSize), titleHeight),
        m_cornerView, painter);
    // The menu button: a small downward triangle, stronger under the pointer.
    const QRectF button = m_cornerView ? m_cornerView->buttonRect() : QRectF();
    if (!button.isEmpty()) {
        QPainterPath arrow;
        const QPointF c = button.center();
        arrow.moveTo(c.x() - 3.5, c.y() - 2);
        arrow.lineTo(c.x() + 3.5, c.y() - 2);
        arrow.lineTo(c.x(), c.y() + 2);
        arrow.closeSubpath();
        const bool hover = m_cornerView && m_cornerView->mouseInButton();
        painter.fillPath(arrow, hover ? QColor(40, 40, 40) : QColor(110, 110, 110));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto *config = displayConfig();
    painter.setPen(QPen(config && config->gridColor().isValid() ? config->gridColor() : gridLineColor(), 1));
    painter.drawLine(QPointF(rect.right() + 0.5, rect.top()), QPointF(rect.right() + 0.5, rect.bottom()));
    painter.drawLine(QPointF(rect.left(), rect.bottom() + 0.5), QPointF(rect.right() + 0.5, rect.bottom() + 0.5));
    painter.restore();
}
