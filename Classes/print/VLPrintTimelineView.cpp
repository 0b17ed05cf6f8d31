#include "VLPrintTimelineView.h"

#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLChartText.h"
#include "VLCommons.h"
#include "VLDocument.h"
#include "VLGridDrawingSupport.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintPage.h"
#include "VLPrintTimelinePages.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphDrawing.h"
#include "VLTextAttributes.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelinePainting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace
{

// The timescale columns a page may shade as non-working time: more than any
// page shows.
constexpr qint64 printTimelineMaxShadedColumns = 20000;

// The printed graphs are two thirds of the screen's.
constexpr double printGraphScale = 1.5;

QColor printTimelineStyleColor(VLProject *plan, const QString &styleName)
{
    VLPresentation *presentation = plan ? VLPresentation::ofPlan(plan) : nullptr;
    VLStyleManager *styles = presentation ? presentation->styleManager() : nullptr;
    const auto style = styles ? styles->styleWithName(styleName) : nullptr;
    return style && style->cellStyle() ? style->cellStyle()->cellColor() : QColor();
}

} // namespace

VLPrintTimelineView::VLPrintTimelineView(VLGridView *gridView, VLTimelineClientDisplayConfig *config, QObject *parent)
    : VLPrintTableView(gridView, parent)
    , m_timelineConfig(config)
{
}

VLPrintTimelineView::~VLPrintTimelineView() = default;

VLProject *VLPrintTimelineView::project() const
{
    if (m_timelineConfig && m_timelineConfig->project())
        return m_timelineConfig->project();
    return document() ? document()->project() : nullptr;
}

// ---- Hooks ----

quint64 VLPrintTimelineView::timelineRows() const
{
    return quint64(std::clamp(m_timelineConfig ? m_timelineConfig->timelineDisplayType() : 3, 1, 3));
}

double VLPrintTimelineView::minimumTableHeaderHeight() const
{
    return double(timelineRows()) * std::ceil(m_timeline.rowHeight());
}

bool VLPrintTimelineView::shouldDrawTimelineViewHorizontalGrid() const
{
    return m_timelineConfig && m_timelineConfig->drawsHorizontalGridLines();
}

QSizeF VLPrintTimelineView::minimumPageSize() const
{
    QSizeF size = VLPrintTableView::minimumPageSize();
    if (size.isEmpty())
        return size;
    VLTimelineGeometry timeline = m_timeline;
    timeline.setDisplayConfig(m_timelineConfig);
    timeline.setScaleFactor(config() ? config()->contentScaling() : 1.0);
    size.rwidth() += timeline.minimumColumnWidth() + leadWidth();
    return size;
}

double VLPrintTimelineView::neededTimelineWidthForFitToPage() const
{
    VLTimelineGeometry timeline;
    timeline.setDisplayConfig(m_timelineConfig);
    if (!timeline.isInitialized())
        return 0;
    return double(timeline.customRangeColumnCount()) * timeline.columnWidth() + 0.5 * leadWidth();
}

// ---- Timeline page columns ----

quint64 VLPrintTimelineView::calculateHorizontalPages()
{
    const quint64 tablePages = VLPrintTableView::calculateHorizontalPages();
    auto &items = mutableHorizontalPageData();
    m_firstTimelinePage = items.size();
    if (hadError() || !m_timelineConfig || !project())
        return tablePages;
    m_timeline = VLTimelineGeometry();
    m_timeline.setDisplayConfig(m_timelineConfig);
    m_timeline.setScaleFactor(scaleFactor());
    if (!m_timeline.isInitialized() || items.empty())
        return tablePages;

    const double contentWidth = contentRect().width();
    const quint64 columns = m_timeline.customRangeColumnCount();
    const quint64 firstColumn = m_timeline.isCustomRangeActive()
        ? std::min(m_timeline.columnForDate(m_timelineConfig->customTimelineStartDate()), m_timeline.columnCount())
        : 0;
    const qint32 scaleType = config() ? config()->contentScaleType() : 0;
    const bool fitTimeline = config() && config()->fitTimeline();
    const VLPrintTimelinePagination pagination = printTimelinePages(columns, m_timeline.columnWidth(),
        contentWidth - items.back().tableWidth, contentWidth - fixedColumnsWidth(), scaleType == 1 || scaleType == 2,
        fitTimeline, leadWidth());

    for (size_t i = 0; i < pagination.spans.size(); ++i) {
        const VLPrintTimelineSpan &span = pagination.spans[i];
        VLHorizontalPageDataItem *item = nullptr;
        if (i == 0 && pagination.startsOnLastTablePage) {
            item = &items.back();
        } else {
            VLHorizontalPageDataItem continuation;
            continuation.firstColumn = 0;
            continuation.lastColumn = fixedHeaderCells().empty() ? 0 : qint64(fixedHeaderCells().size()) - 1;
            continuation.tableWidth = fixedColumnsWidth();
            continuation.headerCells = fixedHeaderCells();
            continuation.dataCells = fixedDataCells();
            items.push_back(std::move(continuation));
            item = &items.back();
        }
        item->firstTimelineIndex = firstColumn + span.firstColumn;
        item->lastTimelineIndex = firstColumn + span.lastColumn;
        item->timelineWidth = span.timelineWidth;
        item->leadWidth = span.leadWidth;
        item->timelineColumnWidth = span.columnWidth;
        item->timelineRangeStart = m_timeline.dateForColumn(item->firstTimelineIndex);
        item->timelineRangeFinish = m_timeline.dateForColumn(item->lastTimelineIndex + 1);
        const double stretch = stretchOf(*item);
        item->unitWidth = m_timeline.unitWidth() * stretch;
        item->physicalUnitWidth = m_timeline.physicalUnitWidth() * stretch;
        if (i == 0)
            m_firstTimelinePage = quint64(item - items.data());
    }
    return items.size();
}

double VLPrintTimelineView::stretchOf(const VLHorizontalPageDataItem &item) const
{
    const double w = m_timeline.columnWidth();
    return w > 0 && item.timelineColumnWidth > 0 ? item.timelineColumnWidth / w : 1.0;
}

double VLPrintTimelineView::localX(const VLHorizontalPageDataItem &item, double canvasX) const
{
    return (canvasX - m_timeline.posForDate(item.timelineRangeStart)) * stretchOf(item);
}

double VLPrintTimelineView::xOnPageColumn(const VLHorizontalPageDataItem &item, VLDateTime date) const
{
    return localX(item, m_timeline.posForDate(date));
}

VLTimelineGeometry VLPrintTimelineView::timelineForPageColumn(const VLHorizontalPageDataItem &item) const
{
    VLTimelineGeometry timeline = m_timeline;
    if (std::abs(item.timelineColumnWidth - m_timeline.columnWidth()) > 0.01)
        timeline.setScaledCustomColumnWidth(item.timelineColumnWidth);
    return timeline;
}

// ---- Graph page rows ----

quint64 VLPrintTimelineView::calculateVerticalPages()
{
    quint64 rows = VLPrintTableView::calculateVerticalPages();
    m_graphAreaHeight = 0;
    if (!m_timelineConfig || m_timelineConfig->summaryGraphs().isEmpty() || !m_timelineConfig->summaryGraphAreaVisible())
        return rows;
    m_graphAreaHeight = std::floor(m_timelineConfig->summaryGraphAreaHeight() / printGraphScale);
    auto &vertical = mutableVerticalPageData();
    if (vertical.empty() || m_graphAreaHeight <= 0)
        return rows;
    const QRectF content = contentRect();
    VLVerticalPageDataItem &last = vertical.back();
    if (m_graphAreaHeight <= content.height() - last.tableHeight) {
        last.graphHeight = m_graphAreaHeight;
        return rows;
    }
    // The graphs get a page row of their own; graphs higher than a page are
    // clipped there.
    VLVerticalPageDataItem graphs;
    graphs.firstRowIndex = VLPrintNoRows;
    graphs.lastRowIndex = VLPrintNoRows;
    graphs.tableHeight = 0;
    graphs.graphHeight = m_graphAreaHeight;
    vertical.push_back(graphs);
    const quint64 columns = std::max<quint64>(1, horizontalPageData().size());
    for (quint64 i = 0; i < columns; ++i) {
        addRawPage(std::make_unique<VLPrintPage>(QRectF(content.x() + double(i) * content.width(),
                                                     content.y() + double(rows) * content.height(), content.width(),
                                                     content.height()),
            true));
    }
    return rows + 1;
}

// ---- Drawing ----

void VLPrintTimelineView::drawHeaderInRect(QPainter &painter, const QRectF &rect, quint64 column)
{
    if (column >= horizontalPageData().size() || !m_timelineConfig)
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    const VLTimelineGeometry timeline = timelineForPageColumn(item);
    const QRectF tiers = rect.adjusted(item.leadWidth, 0, 0, 0);
    painter.save();
    painter.setClipRect(tiers);
    painter.fillRect(QRectF(tiers.x(), tiers.y(), tiers.width(), tiers.height() - 0.5),
        m_timelineConfig->effectiveBackgroundColor().isValid() ? m_timelineConfig->effectiveBackgroundColor()
                                                                : QColor(Qt::white));
    // The screen's timescale drawing, moved so that the page column's first
    // column starts at the timeline columns' left edge and the tiers sit on
    // the header's bottom.
    const double left = timeline.posForDate(item.timelineRangeStart);
    const double height = timeline.scaledHeaderHeight();
    painter.translate(tiers.x() - left, tiers.bottom() - height);
    VLTimelineDrawTiers(painter, timeline, QRectF(left, 0, tiers.width(), height), left, false);
    painter.restore();
}

void VLPrintTimelineView::drawTimelineBackground(QPainter &painter, const QRectF &chart,
    const VLHorizontalPageDataItem &item)
{
    VLProject *plan = project();
    if (!m_timelineConfig || !plan || chart.width() <= 0)
        return;
    painter.save();
    painter.setClipRect(chart);
    const VLTimelineGeometry timeline = timelineForPageColumn(item);
    const double left = timeline.posForDate(item.timelineRangeStart);
    const QRectF canvas(left, chart.y(), chart.width(), chart.height());
    QTransform toPage;
    toPage.translate(chart.x() - left, 0);
    // Non-working days of the project calendar, column by column as the
    // page column's columns lie (stretched ones included).
    const qint32 unit = m_timeline.bottomUnit();
    VLCalendar *calendar = plan->projectCalendar();
    if (m_timelineConfig->drawsWorkfreeIndicator() && calendar && unit >= VLTimeUnitDay && unit <= VLTimeUnitMinute
        && m_timeline.tileFactor() == 1 && item.timelineColumnWidth > 0) {
        QPainterPath workfree;
        const quint64 last = std::min<quint64>(item.lastTimelineIndex,
            item.firstTimelineIndex + quint64(printTimelineMaxShadedColumns));
        for (quint64 t = item.firstTimelineIndex; t <= last; ++t) {
            if (calendar->isWorkfree(m_timeline.dateForColumn(t)))
                workfree.addRect(QRectF(chart.x() + double(t - item.firstTimelineIndex) * item.timelineColumnWidth,
                    chart.y(), item.timelineColumnWidth, chart.height()));
        }
        if (!workfree.isEmpty())
            painter.fillPath(workfree, m_timelineConfig->workfreeColor());
    }
    const double lineWidth = printLineWidth();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_timelineConfig->drawsVerticalGridLines()) {
        const QColor grid
            = m_timelineConfig->gridColor().isValid() ? m_timelineConfig->gridColor() : QColor(Qt::lightGray);
        painter.strokePath(toPage.map(VLTimelineColumnLines(timeline, canvas)), QPen(grid, lineWidth));
    }
    if (config() && config()->printTodayIndicator() && isDate(plan->currentDate())) {
        QPainterPath todayLines;
        if (marksTodaysColumns()) {
            // Every column that starts on today's day gets its left edge
            // marked: today's column with day columns, each of its hours
            // with hour columns.
            const VLDateTime today = stripTime(plan->currentDate());
            const bool onPage = today < item.timelineRangeFinish && today + VLMinutesPerDay > item.timelineRangeStart;
            for (quint64 t = item.firstTimelineIndex;
                 onPage && t <= item.lastTimelineIndex && item.timelineColumnWidth > 0; ++t) {
                const VLDateTime start = m_timeline.dateForColumn(t);
                if (start >= today + VLMinutesPerDay)
                    break;
                if (start < today)
                    continue;
                const double x = chart.x() + double(t - item.firstTimelineIndex) * item.timelineColumnWidth + 0.5;
                todayLines.moveTo(x, chart.top());
                todayLines.lineTo(x, chart.bottom());
            }
        } else {
            const VLDateTime today = plan->currentDate();
            if (today >= item.timelineRangeStart && today < item.timelineRangeFinish) {
                const double x = chart.x() + (timeline.posForDate(today) - left) + 0.5;
                todayLines.moveTo(x, chart.top());
                todayLines.lineTo(x, chart.bottom());
            }
        }
        const QPen pen(
            m_timelineConfig->todayColor().isValid() ? m_timelineConfig->todayColor() : QColor(Qt::red), lineWidth);
        // The marks on column edges go over the cells' grid lines drawn with
        // the rows, as on the screen, so they are stroked after the rows.
        if (marksTodaysColumns()) {
            m_todayMarks = todayLines;
            m_todayMarksPen = pen;
            m_todayMarksClip = chart;
        } else if (!todayLines.isEmpty()) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(todayLines);
        }
    }
    painter.restore();
}

void VLPrintTimelineView::didFinishDrawingContent(QPainter &painter, const QRectF &rect, quint64 column, quint64 row)
{
    if (!m_todayMarks.isEmpty()) {
        painter.save();
        painter.setClipRect(m_todayMarksClip);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Drawn, not filled as a stroke's outline: a line narrower than a
        // device pixel still shows.
        painter.setPen(m_todayMarksPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(m_todayMarks);
        painter.restore();
        m_todayMarks = QPainterPath();
    }
    if (column >= horizontalPageData().size() || row >= verticalPageData().size())
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    const VLVerticalPageDataItem &vertical = verticalPageData()[row];
    if (vertical.graphHeight <= 0 || item.timelineWidth <= 0)
        return;
    const double top = rect.y() + vertical.tableHeight + (vertical.hasRows() ? 0 : tableHeaderHeight());
    QRectF area(rect.x() + item.tableWidth, top, item.timelineWidth, vertical.graphHeight);
    area = area.intersected(rect);
    if (area.isEmpty())
        return;
    if (item.leadWidth > 0) {
        fillLead(painter, QRectF(area.x(), area.y(), item.leadWidth, area.height()));
        area.setLeft(area.x() + item.leadWidth);
    }
    drawGraphsInRect(painter, area, column, row);
}

void VLPrintTimelineView::drawGraphsTitleInRect(QPainter &painter, const QRectF &rect, quint64, quint64 row)
{
    if (!m_timelineConfig || row >= verticalPageData().size())
        return;
    QRectF area = rect;
    painter.save();
    if (!verticalPageData()[row].hasRows()) {
        // A page row of graphs alone: an empty header band first.
        const double header = tableHeaderHeight();
        painter.fillRect(QRectF(area.x(), area.y(), area.width(), header - 0.5),
            VLGridDrawingBackground(m_timelineConfig));
        if (const QColor color = printTimelineStyleColor(project(), VLHeaderStyleTypeKey); color.isValid())
            painter.fillRect(QRectF(area.x(), area.y(), area.width(), header - 0.5), color);
        VLGridDrawingAddLine(linePath(), area.x(), area.y() + header - 0.5, area.right(), area.y() + header - 0.5);
        // The graphs keep their height below the band.
        area.translate(0, header);
    }
    area = area.intersected(QRectF(rect.x(), rect.y(), rect.width(), contentRect().bottom() - rect.y()));
    painter.setClipRect(area);
    if (const QColor color = printTimelineStyleColor(project(), VLSummaryTitleStyleTypeKey); color.isValid())
        painter.fillRect(area, color);
    double y = area.y();
    const auto &graphs = m_timelineConfig->summaryGraphs();
    for (qsizetype i = 0; i < graphs.size() && y < area.bottom(); ++i) {
        const VLSummaryGraph &graph = *graphs[i];
        const double h = std::floor(graph.lineHeight() / printGraphScale);
        const auto style = graph.titleStyle();
        QFont font = style && style->font() ? *style->font() : smallSystemFont();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() / printGraphScale);
        QColor color = style ? foregroundColorAttribute(style->textAttributes()) : QColor();
        painter.setPen(color.isValid() ? color : QColor(Qt::black));
        const double textHeight = VLSummaryGraphFontHeight(font);
        // Right-aligned; a title wider than the table part keeps its start.
        const double width = std::max(0.0, area.width() - 7);
        const QString title = QFontMetricsF(font).elidedText(graph.caption(), Qt::ElideRight, width);
        VLChartDrawText(painter, title, font, QRectF(area.x() + 2, y + (h - textHeight) / 2 + 2, width, textHeight),
            Qt::AlignRight, false);
        if (i + 1 < graphs.size())
            VLGridDrawingAddLine(linePath(), area.x(), y + h - 0.5, area.right(), y + h - 0.5);
        y += h;
    }
    painter.restore();
}

void VLPrintTimelineView::drawGraphsInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64)
{
    VLProject *plan = project();
    if (!m_timelineConfig || !plan || column >= horizontalPageData().size())
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, VLGridDrawingBackground(m_timelineConfig));
    if (const QColor color = printTimelineStyleColor(plan, VLSummaryLabelStyleTypeKey); color.isValid())
        painter.fillRect(rect, color);
    drawTimelineBackground(painter, rect, item);

    const double x0 = rect.x();
    VLSummaryGraphPlacement placement;
    placement.xForDate = [this, &item, x0](VLDateTime date) { return x0 + xOnPageColumn(item, date) - 1; };
    placement.columnWidth = item.timelineColumnWidth;
    placement.tileFactor = m_timeline.tileFactor();
    placement.bottomUnit = m_timeline.bottomUnit();
    placement.timelineFinish = m_timelineConfig->timelineFinishDate();
    placement.clipToProject = graphsClipToProject();
    placement.projectStartX = placement.xForDate(plan->effectivStartDate());
    placement.projectFinishX = placement.xForDate(plan->effectivFinishDate());
    placement.sizeScale = 1 / printGraphScale;
    placement.lineWidth = printLineWidth();

    VLSummaryGraphColumns columns;
    columns.first = item.firstTimelineIndex;
    columns.end = item.lastTimelineIndex + 1;
    columns.width = item.timelineColumnWidth;
    const quint64 first = item.firstTimelineIndex;
    const double cw = item.timelineColumnWidth;
    columns.xOfColumn = [x0, first, cw](quint64 c) { return x0 + double(c - first) * cw - 1; };
    columns.dateOfColumn = [this](quint64 c) { return m_timeline.dateForColumn(c); };

    const QColor grid = VLGridDrawingGridColor(m_timelineConfig);
    double y = rect.y();
    const auto &graphs = m_timelineConfig->summaryGraphs();
    for (qsizetype i = 0; i < graphs.size() && y < rect.bottom(); ++i) {
        const VLSummaryGraph &graph = *graphs[i];
        const double h = std::floor(graph.lineHeight() / printGraphScale);
        const QRectF row(rect.x(), y, rect.width(), h);
        const qint32 type = graph.summaryGraphType();
        if (type == VLSummaryGraph::TaskGraph || type == VLSummaryGraph::ResourceGraph) {
            const VLSummaryGraphLayout layout = VLSummaryGraphLayOut(graph, placement, y, h);
            VLSummaryGraphDraw(painter, graph, layout, row, row, placement, plan);
        } else {
            VLSummaryGraphDrawResourceUsage(painter, graph, row, columns, placement, plan);
        }
        if (i + 1 < graphs.size()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(grid, printLineWidth()));
            painter.drawLine(QPointF(rect.x(), y + h - 0.5), QPointF(rect.right(), y + h - 0.5));
            painter.restore();
        }
        y += h;
    }
    painter.restore();
}
