// Painting of the summary-graph area: the background layers it shares with
// the chart above (custom-range shading, work-free days, grid lines, project
// and today lines), each graph row, the separators, the selection outline
// and the drop feedback; the clip area beside the view and the corner.
#include "VLGraphView.h"

#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLChartText.h"
#include "VLCommons.h"
#include "VLGridView.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTextAttributes.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The grey over the area right of the last timeline column and the corner.
QColor graphDrawingTranslucentGrey()
{
    return QColor::fromRgbF(0.4, 0.4, 0.4, 0.15);
}

QColor graphDrawingLabelBackground(VLProject *project)
{
    if (VLPresentation *presentation = VLPresentation::ofPlan(project)) {
        if (const auto style = presentation->styleManager()->styleWithName(VLSummaryLabelStyleTypeKey);
            style && style->cellStyle())
            return style->cellStyle()->cellColor();
    }
    return QColor();
}

// A gradient from the start colour at `from` to the end colour at `to`.
QLinearGradient graphDrawingGradient(const QPointF &from, const QPointF &to, const QColor &start, const QColor &end)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    return gradient;
}

void graphDrawingHorizontalLine(QPainter &painter, double y, double left, double right)
{
    painter.drawLine(QPointF(left, y), QPointF(right, y));
}

} // namespace

void VLGraphView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.save();
    painter.translate(-m_canvasOrigin);
    drawCanvasRect(painter, dirtyRect.translated(m_canvasOrigin));
    painter.restore();
}

void VLGraphView::drawCanvasRect(QPainter &painter, const QRectF &r)
{
    const VLTimelineGeometry *timeline = geometry();
    if (!m_displayConfig || !m_legendView || !timeline || !project()) {
        painter.fillRect(r, Qt::white);
        return;
    }
    updateLayoutIfNeeded();
    painter.save();
    drawBackgroundLayers(painter, r, false);

    // Rows.
    painter.save();
    const bool custom = m_drawProjectRange && isDate(m_displayConfig->customTimelineStartDate());
    if (custom)
        painter.setClipRect(timeline->customRangeRectForRect(r), Qt::IntersectClip);
    else
        painter.setClipRect(r, Qt::IntersectClip);
    double y = 0;
    const VLSummaryGraphPlacement where = placement();
    const auto &graphs = m_displayConfig->summaryGraphs();
    for (qsizetype i = 0; i < graphs.size(); ++i) {
        VLSummaryGraph &graph = *graphs[i];
        const QRectF row(r.x(), y, r.width(), graph.lineHeight());
        if (row.intersects(r)) {
            const qint32 type = graph.summaryGraphType();
            if (type != VLSummaryGraph::TaskGraph && type != VLSummaryGraph::ResourceGraph)
                drawResourceUsage(painter, graph, row);
            else if (size_t(i) < m_layouts.size())
                VLSummaryGraphDraw(painter, graph, m_layouts[size_t(i)], row, r, where, project());
        }
        y += graph.lineHeight();
    }
    painter.restore();

    painter.setRenderHint(QPainter::Antialiasing, false);
    drawSeparators(painter, r.left(), r.right());
    // Drop feedback, or the selection outline.
    if (m_dragging) {
        if (!m_draggingRect.isNull()) {
            painter.setPen(QPen(VLGridView::selectionColor(), 2));
            graphDrawingHorizontalLine(painter, m_draggingRect.top() + 1, r.left(), r.right());
            if (m_draggingRect.height() > 5)
                graphDrawingHorizontalLine(painter, m_draggingRect.top() + m_draggingRect.height() - 1, r.left(),
                                           r.right());
        }
    } else if (!m_hideSelection && !m_selectionPath.isEmpty()
               && m_selectionPath.boundingRect().adjusted(-1, -1, 1, 1).intersects(r)) {
        QPen pen(VLGridView::selectionColor(), 1);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawPath(m_selectionPath);
    }
    painter.restore();
}

void VLGraphView::drawBackgroundLayers(QPainter &painter, const QRectF &r, bool clipArea)
{
    const VLTimelineGeometry &timeline = *geometry();
    VLProject &plan = *project();
    VLTimelineClientDisplayConfig &config = *m_displayConfig;
    if (clipArea)
        painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(r, config.effectiveBackgroundColor());
    if (const QColor labelBackground = graphDrawingLabelBackground(&plan); labelBackground.isValid())
        painter.fillRect(r, labelBackground);

    // Outside a custom range the area is overlaid.
    const bool custom = m_drawProjectRange && isDate(config.customTimelineStartDate());
    QRectF range = r;
    if (custom) {
        range = timeline.customRangeRectForRect(r);
        const double left = clipArea ? std::min(0.0, r.x()) : 0.0;
        const QRectF before(left, r.y(), range.x() - left, r.height());
        const double right = range.x() + range.width();
        const QRectF after(right, r.y(), std::max(0.0, std::max(r.right(), canvasSize().width()) - right),
                           r.height());
        for (const QRectF &strip : { before, after }) {
            if (strip.intersects(r))
                painter.fillRect(strip.intersected(r), config.backgroundOverlayColor());
        }
    }

    painter.save();
    painter.setClipRect(range, Qt::IntersectClip);
    // Work-free days of the project calendar.
    const qint32 unit = timeline.bottomUnit();
    const double cw = std::trunc(timeline.columnWidth());
    VLCalendar *calendar = plan.projectCalendar();
    if (config.drawsWorkfreeIndicator() && unit >= 4 && unit <= 6 && timeline.tileFactor() == 1 && cw > 0
        && calendar) {
        const quint64 first = quint64(std::max(0.0, std::floor(r.x() / cw)));
        const quint64 last = quint64(std::max(0.0, std::floor(r.right() / cw)));
        QPainterPath shaded;
        VLDateTime date = timeline.dateForColumn(first);
        if (!isDate(date))
            date = addTimeUnits(timeline.rangeBegin(), qint64(first), quint64(unit));
        for (quint64 column = first; column <= last && isDate(date); ++column) {
            if (calendar->isWorkfree(date))
                shaded.addRect(QRectF(double(column) * cw, r.y(), cw, r.height()));
            date = addTimeUnits(date, 1, quint64(unit));
        }
        if (!shaded.isEmpty())
            painter.fillPath(shaded, config.workfreeColor());
    }
    // Right of the last column (usage views).
    if (!m_drawProjectRange) {
        const double xe = double(timeline.columnCount()) * timeline.columnWidth();
        const QRectF beyond(xe, r.y(), std::max(r.right() - xe, canvasSize().width() - xe), r.height());
        if (beyond.intersects(r))
            painter.fillRect(beyond.intersected(r), graphDrawingTranslucentGrey());
    }
    if (config.drawsVerticalGridLines() && timeline.columnWidth() > 0)
        drawLinesInClipRect(painter, r, quint64(std::max(0.0, std::floor(r.x() / timeline.columnWidth()))));
    painter.restore();

    if (clipArea) {
        // Ground lines go on across the clip area.
        double top = 0;
        for (const auto &graph : config.summaryGraphs()) {
            if (graph->drawsGroundline()) {
                painter.setPen(QPen(graph->summaryGraphType() == VLSummaryGraph::TaskGraph ? Qt::black : Qt::red, 1));
                graphDrawingHorizontalLine(painter, graph->groundLinePos(), range.left(), range.right());
            }
            top += graph->lineHeight();
        }
    }

    // The custom range's edges fade.
    if (custom) {
        const VLClippingGradient &colors = config.clippingGradient();
        const QRectF leftEdge(range.x(), r.y(), 10, r.height());
        painter.fillRect(leftEdge.intersected(r), graphDrawingGradient(leftEdge.topRight(), leftEdge.topLeft(),
                                                                       colors.start, colors.end));
        const QRectF rightEdge(range.right() - 10, r.y(), 10, r.height());
        painter.fillRect(rightEdge.intersected(r), graphDrawingGradient(rightEdge.topLeft(), rightEdge.topRight(),
                                                                        colors.start, colors.end));
    }

    // Project range (dashed) and today.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto insideCustom = [&](double x) { return !custom || (range.x() < x && x < range.right() - 1); };
    if (m_drawProjectRange) {
        const QRectF project = timeline.projectRangeRect();
        if (!project.isNull()) {
            QPen dashed(config.projectRangeColor(), 1);
            dashed.setDashPattern({ 2, 2 });
            dashed.setDashOffset(0);
            painter.setPen(dashed);
            for (const double x : { project.x(), project.x() + project.width() }) {
                if (x >= r.left() - 1 && x <= r.right() + 1 && insideCustom(x))
                    painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            }
        }
    }
    if (config.drawsTodayIndicator() && isDate(plan.currentDate())) {
        const double x = timeline.posForDate(stripTime(plan.currentDate())) - 0.5;
        if (x >= r.left() - 1 && x <= r.right() + 1 && insideCustom(x)) {
            painter.setPen(QPen(config.todayColor(), 1));
            painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    }
    painter.restore();
}

void VLGraphView::drawLinesInClipRect(QPainter &painter, const QRectF &r, quint64 startColumn)
{
    const VLTimelineGeometry *timeline = geometry();
    const double cw = timeline ? timeline->columnWidth() : 0;
    if (cw <= 0)
        return;
    QPainterPath lines;
    double x = r.x() < 0 ? std::trunc(double(startColumn) * cw - 1) : std::trunc(double(startColumn) * cw + cw - 0.5);
    const double right = std::trunc(r.right());
    const double left = std::trunc(r.x());
    for (; x <= right; x = std::trunc(x + cw)) {
        if (x >= left) {
            lines.moveTo(x, r.top());
            lines.lineTo(x, r.bottom());
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_displayConfig->gridColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(lines);
    painter.restore();
}

void VLGraphView::drawResourceUsage(QPainter &painter, VLSummaryGraph &graph, const QRectF &row)
{
    const VLTimelineGeometry &timeline = *geometry();
    VLSummaryGraphColumns columns;
    columns.width = timeline.columnWidth();
    if (columns.width <= 0)
        return;
    columns.first = timeline.columnAtPoint(std::max(0.0, row.x()));
    if (columns.first == VLTimelineGeometry::noColumn)
        columns.first = 0;
    columns.end = timeline.columnCount();
    const double cw = columns.width;
    columns.xOfColumn = [cw](quint64 column) { return double(column) * cw - 1; };
    columns.dateOfColumn = [&timeline](quint64 column) { return timeline.dateForColumn(column); };
    const double ground = VLSummaryGraphDrawResourceUsage(painter, graph, row, columns, placement(), project());
    if (graph.peakUnits() > 1)
        graph.setGroundLinePos(ground);
}

void VLGraphView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect)
{
    // The clip view's coordinates are the view's widget coordinates.
    const QRectF r = QRectF(rect).translated(m_canvasOrigin);
    painter.save();
    painter.translate(-m_canvasOrigin);
    if (!m_displayConfig || !m_legendView || !geometry() || !project()) {
        painter.fillRect(r, Qt::white);
        painter.restore();
        return;
    }
    drawBackgroundLayers(painter, r, true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawSeparators(painter, r.left(), r.right());
    drawSelectionLines(painter, r.left(), r.right());
    painter.restore();
}

// A line in the grid colour below every graph but the last.
void VLGraphView::drawSeparators(QPainter &painter, double left, double right)
{
    const auto &graphs = m_displayConfig->summaryGraphs();
    painter.setPen(QPen(m_displayConfig->gridColor(), 1));
    double bottom = 0;
    for (qsizetype i = 0; i + 1 < graphs.size(); ++i) {
        bottom += graphs.at(i)->lineHeight();
        graphDrawingHorizontalLine(painter, bottom - 0.5, left, right);
    }
}

void VLGraphView::drawSelectionLines(QPainter &painter, double left, double right)
{
    if (!m_legendView || m_hideSelection)
        return;
    const std::set<qsizetype> rows = m_legendView->selectedRows();
    if (rows.empty())
        return;
    QPen pen(VLGridView::selectionColor(), 1);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    for (const qsizetype row : rows) {
        const QRectF r = m_legendView->rectOfRow(row);
        if (!rows.count(row - 1))
            graphDrawingHorizontalLine(painter, r.top() + 1, left, right);
        if (!rows.count(row + 1))
            graphDrawingHorizontalLine(painter, r.top() + r.height(), left, right);
    }
}

void VLGraphView::drawCornerViewContent(QPainter &painter, const QRectF &bounds)
{
    const QColor background = m_displayConfig ? m_displayConfig->backgroundColor() : QColor();
    if (!background.isValid() || background.alphaF() < 1)
        painter.fillRect(bounds, Qt::white);
    if (background.isValid())
        painter.fillRect(bounds, background);
    painter.fillRect(bounds, graphDrawingTranslucentGrey());
    if (!m_displayConfig)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_displayConfig->gridColor(), 1));
    painter.drawLine(QPointF(bounds.right() - 0.5, bounds.top()), QPointF(bounds.right() - 0.5, bounds.bottom()));
    drawSeparators(painter, bounds.left(), bounds.right());
    drawSelectionLines(painter, bounds.left(), bounds.right());
    painter.restore();
}
