// What the Gantt bar view paints: the chart's layers over the drawn part of
// the canvas (background, custom range, row bands, non-working time, the
// focused row, grid, links, bars, the hover ring), the selection outline and
// the dated lines, and the same layers around the chart in its clip view.
// Only the rows that meet the drawn rectangle are visited, and only their
// rectangles are built; long lines are cut to the drawn rectangle, so that a
// canvas a billion points wide paints as fast as a narrow one.
#include "VLBarView.h"

#include "VLAttentionMarking.h"
#include "VLBarGeometry.h"
#include "VLBarStyle.h"
#include "VLCalendar.h"
#include "VLClipView.h"
#include "VLCommons.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"
#include "VLTimelinePainting.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

#include <cmath>

namespace
{

// Columns of non-working time shaded in one pass at most; a drawn rectangle
// never holds more at any sensible column width.
constexpr qint64 barViewDrawingMaxShadedColumns = 20000;

QColor barViewFocusedRowColor()
{
    QColor color = VLGridView::selectionColor();
    color.setAlphaF(0.09);
    return color;
}

// Horizontal lines of a path (pairs of move and line elements), each cut to
// the rectangle's width.
void barViewDrawingStrokeHorizontalLines(QPainter &painter, const QPainterPath &path, const QRectF &rect)
{
    for (int i = 0; i + 1 < path.elementCount(); i += 2) {
        const QPainterPath::Element from = path.elementAt(i);
        const QPainterPath::Element to = path.elementAt(i + 1);
        if (from.y < rect.top() - 1 || from.y > rect.bottom() + 1)
            continue;
        const double left = std::max(std::min(from.x, to.x), rect.left() - 1);
        const double right = std::min(std::max(from.x, to.x), rect.right() + 1);
        if (left < right)
            painter.drawLine(QPointF(left, from.y), QPointF(right, from.y));
    }
}

} // namespace

void VLBarView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.save();
    painter.translate(-m_canvasOrigin);
    drawChartInRect(painter, mapRectToCanvas(dirtyRect));
    painter.restore();
}

void VLBarView::drawChartInRect(QPainter &painter, const QRectF &rect)
{
    if (!m_tableView || !m_displayConfig || !project()) {
        painter.fillRect(rect, Qt::white);
        return;
    }
    drawChartLayers(painter, rect, false);
}

void VLBarView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect)
{
    const QRectF canvasRect = mapRectToCanvas(QRectF(rect));
    if (!m_tableView || !m_displayConfig || !project()) {
        painter.fillRect(QRectF(rect), Qt::white);
        return;
    }
    painter.save();
    painter.translate(-m_canvasOrigin);
    drawChartLayers(painter, canvasRect, true);
    painter.restore();
}

bool VLBarView::mouseDownInClipView(VLClipView *clipView, QMouseEvent *event)
{
    // A press beside the chart is the chart's.
    QMouseEvent press(event->type(), mapFrom(clipView, event->position()), event->scenePosition(),
        event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    mousePressEvent(&press);
    return true;
}

void VLBarView::setHideSelection(bool hide)
{
    if (hide == m_hideSelection)
        return;
    m_hideSelection = hide;
    update();
}

void VLBarView::drawChartLayers(QPainter &painter, const QRectF &rect, bool clipBackground)
{
    const VLGanttViewDisplayConfig &config = *m_displayConfig;
    const VLTimelineGeometry &timeline = timelineGeometry();
    VLProject &project = *this->project();
    // The rows drawn have their own styles and heights before any is placed.
    if (m_tableView)
        m_tableView->completeRowsInRect(rect);

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, config.effectiveBackgroundColor());

    // Outside the custom range the chart is overlaid.
    const bool customShown = isDate(config.customTimelineStartDate());
    QRectF customRect = rect;
    if (customShown) {
        customRect = timeline.customRangeRectForRect(rect);
        const double leftEdge = std::min(0.0, rect.x());
        const QRectF before(leftEdge, customRect.y(), customRect.x() - leftEdge, customRect.height());
        const double right = customRect.x() + customRect.width();
        const QRectF after(right, customRect.y(), std::max(0.0, rect.right() - right), customRect.height());
        for (const QRectF &strip : { before, after })
            painter.fillRect(strip.intersected(rect), config.backgroundOverlayColor());
    }

    // The rows that meet the rectangle.
    const qint64 rowCount = m_tableView->rowCount();
    qint64 firstRow = rect.y() < 0 ? 0 : rowIndexAtPoint(rect.topLeft());
    qint64 lastRow = rowIndexAtPoint(QPointF(0, rect.y() + rect.height() + 1));
    if (lastRow == VLGridNotFound || lastRow <= 0)
        lastRow = rowCount - 1;
    if (firstRow == VLGridNotFound)
        firstRow = rowCount;

    painter.save();
    if (customShown)
        painter.setClipRect(customRect, Qt::IntersectClip);
    drawBarBackgroundsInRect(painter, rect, firstRow, lastRow);
    drawWorkfreeInRect(painter, rect);
    // The focused row's band.
    const VLGridCoord focused = m_tableView->focusedCell();
    if (focused.x >= 0 && focused.y >= 0 && (clipBackground || !m_hideSelection)) {
        const QRectF row = m_tableView->rectForRow(focused.y);
        painter.fillRect(QRectF(rect.x(), row.y(), rect.width(), row.height()).intersected(rect),
            barViewFocusedRowColor());
    }
    if (config.drawsHorizontalGridLines() || config.drawsVerticalGridLines())
        drawLinesInClipRect(painter, rect, firstRow);
    if (!clipBackground) {
        drawBarsInRect(painter, rect, firstRow, lastRow);
        // Over the bars, so that a link passing a summary's bar stays seen.
        if (config.drawsLinks())
            drawLinksInRect(painter, rect);
        if (!m_hideSelection && m_currentRowInfoUnderMouse) {
            if (const auto *task = dynamic_cast<const VLTask *>(m_currentRowInfoUnderMouse->entry()))
                drawBarContextRingAndButtonForTask(painter, task);
        }
    }
    painter.restore();

    // The custom range's edges fade.
    if (customShown) {
        const VLClippingGradient &colors = config.clippingGradient();
        const QRectF leftEdge(customRect.x(), customRect.y(), 10, customRect.height());
        QLinearGradient fadeLeft(leftEdge.topRight(), leftEdge.topLeft());
        fadeLeft.setColorAt(0, colors.start);
        fadeLeft.setColorAt(1, colors.end);
        painter.fillRect(leftEdge.intersected(rect), fadeLeft);
        const QRectF rightEdge(customRect.x() + customRect.width() - 10, customRect.y(), 10, customRect.height());
        QLinearGradient fadeRight(rightEdge.topLeft(), rightEdge.topRight());
        fadeRight.setColorAt(0, colors.start);
        fadeRight.setColorAt(1, colors.end);
        painter.fillRect(rightEdge.intersected(rect), fadeRight);
    }

    // The selected rows' outline.
    if (!m_hideSelection && !m_selectionPath.isEmpty()
        && m_selectionPath.boundingRect().adjusted(-1, -1, 1, 1).intersects(rect)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(VLGridView::selectionColor(), 1);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        barViewDrawingStrokeHorizontalLines(painter, m_selectionPath, rect);
    }

    // The dependency being drawn.
    if (m_isLinking) {
        painter.setRenderHint(QPainter::Antialiasing, !clipBackground ? false : true);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(m_linkCurrentLocation, m_linkStartLocation);
    }

    // Project start and finish (dashed) and today (solid), cut to the
    // rectangle; the dashes keep their phase at any rectangle.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double top = std::floor(std::max(clipBackground ? -100.0 : 0.0, rect.y()) / 4) * 4;
    const double bottom = rect.y() + rect.height();
    const auto insideCustom = [&](double x) {
        return !customShown || (customRect.x() < x && x < customRect.x() + customRect.width() - 1);
    };
    const QRectF projectRange = timeline.projectRangeRect();
    if (!projectRange.isNull()) {
        QPen dashed(config.projectRangeColor(), 1);
        dashed.setDashPattern({ 2, 2 });
        painter.setPen(dashed);
        for (const double x : { projectRange.x(), projectRange.x() + projectRange.width() }) {
            if (x >= rect.left() - 1 && x <= rect.right() + 1 && insideCustom(x))
                painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        }
    }
    if (config.drawsTodayIndicator() && isDate(project.currentDate())) {
        const double x = clipBackground ? timeline.posForDate(stripTime(project.currentDate())) - 0.5
                                        : timeline.posForDate(project.currentDate());
        if (x >= rect.left() - 1 && x <= rect.right() + 1 && insideCustom(x)) {
            painter.setPen(QPen(config.todayColor(), 1));
            painter.drawLine(QPointF(x, rect.y()), QPointF(x, bottom));
        }
    }
    painter.restore();
    painter.restore();
}

void VLBarView::drawBarBackgroundsInRect(QPainter &painter, const QRectF &rect, qint64 firstRow, qint64 lastRow)
{
    const QColor documentColor = m_displayConfig->backgroundColor();
    for (qint64 row = firstRow; row <= lastRow && row < m_tableView->rowCount(); ++row) {
        VLTask *task = taskAtRow(row);
        if (!task)
            continue;
        ensureRectsForRow(row);
        const VLBarStyle *style = barStyleForRow(row);
        if (!style || !style->backgroundColor().isValid() || style->backgroundColor() == documentColor)
            continue;
        const QRectF taskRow = barRectsOf(task).rowRect;
        const QRectF band(rect.x(), taskRow.y(), rect.width(), taskRow.height());
        painter.fillRect(band.intersected(rect), style->backgroundColor());
    }
}

void VLBarView::drawWorkfreeInRect(QPainter &painter, const QRectF &rect)
{
    const QPainterPath shaded = VLTimelineWorkfreePath(timelineGeometry(), rect, barViewDrawingMaxShadedColumns);
    if (!shaded.isEmpty())
        painter.fillPath(shaded, m_displayConfig->workfreeColor());
}

void VLBarView::drawLinesInClipRect(QPainter &painter, const QRectF &rect, qint64 startRow)
{
    QPainterPath lines;
    const VLTimelineGeometry &timeline = timelineGeometry();
    if (m_displayConfig->drawsVerticalGridLines())
        lines = VLTimelineColumnLines(timeline, rect);
    if (m_displayConfig->drawsHorizontalGridLines()) {
        const double lineWidth = double(m_tableView->horizontalLineWidth());
        const double defaultHeight = std::max(1.0, m_tableView->scaledDefaultRowHeight());
        const double bottom = std::trunc(rect.y() + rect.height());
        const double top = std::trunc(rect.y());
        qint64 row = std::max<qint64>(0, startRow);
        double y = 0;
        const qint64 rowCount = m_tableView->rowCount();
        if (row < rowCount) {
            const QRectF first = m_tableView->rectForRow(row);
            y = std::trunc(first.y() + first.height());
        } else {
            const QRectF contents = m_tableView->contentBounds();
            y = std::trunc(contents.y() + contents.height());
            // Past the rows, lines follow at the default height.
            if (y < top)
                y += std::floor((top - y) / (defaultHeight + lineWidth)) * (defaultHeight + lineWidth);
        }
        while (y <= bottom) {
            if (y >= top) {
                lines.moveTo(rect.x(), y);
                lines.lineTo(rect.x() + rect.width(), y);
            }
            ++row;
            const double height = row < rowCount ? m_tableView->getRowHeight(row) : defaultHeight;
            y = std::trunc(y + std::max(1.0, height) + lineWidth);
        }
    }
    if (lines.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_displayConfig->gridColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(lines);
    painter.restore();
}

void VLBarView::drawLinksInRect(QPainter &painter, const QRectF &rect)
{
    painter.save();
    for (VLLink *link : linksInRect(rect)) {
        VLTask *predecessor = link->predecessor();
        const qint64 row = rowOfTask(predecessor);
        auto *style = const_cast<VLBarStyle *>(
            dynamic_cast<const VLBarStyle *>(barRectsOf(predecessor).currentBarStyle));
        if (!style && row != VLGridNotFound)
            style = const_cast<VLBarStyle *>(barStyleForRow(row));
        const QColor color = VLBarGeometry::linkColor(*predecessor, style, m_displayConfig);
        VLDrawingPainter::paint(
            painter, linkDrawing(*link, barGeometry().layout().positions(), m_scaleFactor, color));
    }
    painter.restore();
}

void VLBarView::drawBarsInRect(QPainter &painter, const QRectF &rect, qint64 firstRow, qint64 lastRow)
{
    VLBarDrawOptions options;
    options.drawProgress = m_displayConfig->drawsProgress();
    options.drawBaseline = m_displayConfig->drawsBaseline();
    options.documentColor = m_displayConfig->backgroundColor();
    options.scaleFactor = m_scaleFactor;
    for (qint64 row = firstRow; row <= lastRow && row < m_tableView->rowCount(); ++row) {
        VLTask *task = taskAtRow(row);
        if (!task || task->isNull())
            continue;
        ensureRectsForRow(row);
        const VLTaskBarRects &state = barRectsOf(task);
        auto *style = const_cast<VLBarStyle *>(dynamic_cast<const VLBarStyle *>(state.currentBarStyle));
        if (!style)
            style = const_cast<VLBarStyle *>(barStyleForRow(row));
        options.backgroundColor = style && style->backgroundColor().isValid() ? style->backgroundColor()
                                                                               : options.documentColor;
        if (state.displayRect.intersects(rect) || state.baseRect.intersects(rect)) {
            if (VLBarLayout::drawsOwnBar(*task)) {
                const VLAttentionScope<VLBarStyle> marking(style, m_displayConfig, *task);
                VLDrawingPainter::paint(painter, VLTaskDrawing::drawInView(*task, state, style, options));
            }
            // A hidden bar still shows its rolled-up children.
            if (VLBarGeometry::drawsRollups(*task))
                VLDrawingPainter::paint(painter, VLTaskDrawing::drawRollupInView(*task, barGeometry().layout().positions(), options));
        }
        if (state.deadlineRect.intersects(rect))
            VLDrawingPainter::paint(painter, VLTaskDrawing::drawDeadlineIndicatorInView(*task, state, options));
    }
}

void VLBarView::drawBarContextRingAndButtonForTask(QPainter &painter, const VLTask *task)
{
    const QRectF t = m_currentTrackingRect;
    // Beside the hover area (the task's, unless the hover was set apart).
    const QRectF b = t.isNull() ? contextButtonRectForTask(task) : VLBarGeometry::contextButtonRect(t);
    const QRectF g = t.adjusted(-1.5, -1.5, 1.5, 1.5);
    QPainterPath ring;
    if (b.height() > t.height()) {
        // The ring takes the button in.
        QPolygonF outline;
        outline << QPointF(g.x(), t.y() + t.height() + 2) << QPointF(g.x(), t.y() - 1) << QPointF(b.x() - 2, t.y() - 1)
                << QPointF(b.x() - 2, b.y() - 2) << QPointF(b.x() + b.width() + 2, b.y() - 2)
                << QPointF(b.x() + b.width() + 2, b.y() + b.height() + 2) << QPointF(b.x() - 2, b.y() + b.height() + 2)
                << QPointF(b.x() - 2, t.y() + t.height() + 2);
        ring.addPolygon(outline);
        ring.closeSubpath();
    } else {
        // A bar wider than the drawn part is ringed only there: its dashes
        // are not laid out along the whole canvas.
        const QRectF visible = visibleCanvasRect().adjusted(-8, -8, 8, 8);
        ring.addRoundedRect(g.width() > visible.width() ? g.intersected(visible) : g, 2, 2);
    }
    drawButtonInRect(painter, b, false);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor::fromRgbF(0.7, 0.7, 0.7, 1), 1);
    pen.setDashPattern({ 3, 1 });
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ring);
    painter.restore();
}

void VLBarView::drawButtonInRect(QPainter &painter, const QRectF &rect, bool)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath button;
    button.addRoundedRect(rect, 3, 3);
    painter.fillPath(button, QApplication::palette().color(QPalette::Base));
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.drawPath(button);
    const QPointF c = rect.center();
    QPainterPath chevron;
    chevron.moveTo(c.x() - 2.5, c.y() - 1.5);
    chevron.lineTo(c.x(), c.y() + 2);
    chevron.lineTo(c.x() + 2.5, c.y() - 1.5);
    painter.setPen(QPen(QColor(54, 54, 54), 1));
    painter.drawPath(chevron);
    painter.restore();
}

void VLBarView::updateSelectionPath()
{
    if (!m_selectionPath.isEmpty())
        updateCanvasRect(m_selectionPath.boundingRect().adjusted(0, -1, 0, 1));
    m_selectionPath = QPainterPath();
    if (!m_tableView)
        return;
    const std::set<qint64> rows = m_tableView->selectedEntries();
    VLTableView *table = m_tableView;
    m_selectionPath = VLBarGeometry::selectionPath(rows, 0, canvasSize().width(),
        [table](qint64 row) { return table->rectForRow(row); }, rows.size() == 1 ? table->selectedRect() : QRectF());
    if (!m_selectionPath.isEmpty())
        updateCanvasRect(m_selectionPath.boundingRect().adjusted(0, -1, 0, 1));
}

void VLBarView::tableViewSelectionMovedFromRect(const QRectF &fromRect, const QRectF &toRect)
{
    const QRectF visible = visibleCanvasRect();
    for (QRectF band : { fromRect, toRect }) {
        band.setX(visible.x());
        band.setWidth(visible.width());
        updateCanvasRect(band);
    }
}
