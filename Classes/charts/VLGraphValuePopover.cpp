#include "VLGraphValuePopover.h"

#include "VLCalendar.h"
#include "VLChartText.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLGraphView.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphDrawing.h"
#include "VLSummaryGraphValue.h"
#include "VLTextAttributes.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineHeaderView.h"
#include "VLTimephasedData.h"
#include "VLUsageDetailValue.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString graphValueStringTable = QStringLiteral("VLSummaryGraphProps");

// The one popover of the application, made on first use.
VLGraphValuePopover *graphValueSharedPopover = nullptr;

QString graphValueText(const char *key, const char *fallback)
{
    return VLLocalizedString(graphValueStringTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

} // namespace

// ---------------------------------------------------------------------------
// Value view

VLGraphValueView::VLGraphValueView(QWidget *parent)
    : QWidget(parent)
    , m_font(smallSystemFont())
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_fontHeight = std::ceil(fontAscender(m_font)) + std::ceil(-fontDescender(m_font));
    resize(10, 10);
}

QSize VLGraphValueView::sizeHint() const
{
    return m_newSize.toSize();
}

QString VLGraphValueView::labelForDetailValues(const VLSummaryGraphTileValue &tile, qint32 summaryType,
                                               const QString &detailName, double *floatValue) const
{
    if (floatValue)
        *floatValue = 0;
    if (!tile.hasValue)
        return QString();
    const double value = VLSummaryGraphTileNumber(tile, summaryType);
    if (floatValue)
        *floatValue = value;
    return VLSummaryGraphFormatValue(value, detailName, m_graphView ? m_graphView->project() : nullptr, nullptr);
}

void VLGraphValueView::showValuesOfSummaryGraph(VLSummaryGraph *graph, VLDateTime date, VLGraphView *graphView,
                                                quint64, const QRectF &rect)
{
    m_graphView = graphView;
    m_summaryGraph = graph ? graph->weak_from_this() : std::weak_ptr<VLSummaryGraph>();
    m_cellRect = rect;
    m_values.clear();
    if (!graph || !graphView || !graphView->displayConfig()) {
        m_newSize = QSizeF(10, 10);
        return;
    }
    const qint32 type = graph->summaryGraphType();
    if (type == VLSummaryGraph::TaskGraph || type == VLSummaryGraph::ResourceGraph)
        layOutSeries(*graph, date, rect);
    else
        layOutResource(*graph, date);
}

void VLGraphValueView::placeLines(double top, double labelWidth, double valueWidth, double *height)
{
    double y = top;
    for (qsizetype i = 1; i < m_values.size(); ++i) {
        m_values[i].labelRect = QRectF(5, y, labelWidth, m_fontHeight);
        m_values[i].valueRect = QRectF(5 + labelWidth + 5, y, valueWidth, m_fontHeight);
        y += m_fontHeight + 3;
        *height += m_fontHeight + 3;
    }
}

void VLGraphValueView::layOutSeries(VLSummaryGraph &graph, VLDateTime date, const QRectF &rect)
{
    VLTimelineClientDisplayConfig *config = m_graphView->displayConfig();
    const QString format = graphValueText("VLValueDescriptionFormat", "%1 of %2");
    const qint32 bottomUnit = config->timelineUnitType()[2];
    qint32 unit = graph.summaryUnit();
    if (unit > bottomUnit)
        unit = bottomUnit;
    const quint64 tileFactor = unit == bottomUnit ? std::max<quint64>(config->timelineTileFactor(), 1) : 1;

    m_cellRect = QRectF();
    double labelWidth = 0, valueWidth = 0;
    bool first = true;
    for (const auto &series : graph.values()) {
        VLSummaryGraphTileValue tile = series->usageDetailForDate(date);
        if (first) {
            m_cellRect = tile.tileRect;
            first = false;
        }
        if (!tile.hasValue)
            continue;
        tile.average /= double(tileFactor);
        VLGraphValue line;
        const QString caption = series->columnDescription() ? series->columnDescription()->caption() : QString();
        line.label = format.arg(series->localizedSummaryType(), caption);
        double number = 0;
        line.value = labelForDetailValues(tile, series->summaryType(), series->columnIdentifier(), &number);
        labelWidth = std::max(labelWidth, VLChartTextWidth(line.label, m_font));
        valueWidth = std::max(valueWidth, VLChartTextWidth(line.value, m_font));
        m_values.append(line);
    }
    m_cellRect = QRectF(m_cellRect.x(), rect.y(), m_cellRect.width(), rect.height());
    double width = labelWidth + valueWidth + 15;
    double height = 10;
    if (!m_values.isEmpty()) {
        VLGraphValue title;
        title.label = config->tooltipStringForDate(date, unit, qint64(tileFactor), config->needFiscalYear());
        const QSizeF titleSize(VLChartTextWidth(title.label, m_font), m_fontHeight);
        width = std::max(titleSize.width() + 10, width);
        title.labelRect = QRectF(5, 5, width - 10, titleSize.height());
        m_values.prepend(title);
        height = titleSize.height() + 10;
        placeLines(titleSize.height() + 8, labelWidth, valueWidth, &height);
    }
    m_newSize = QSizeF(std::ceil(width), std::ceil(height));
}

void VLGraphValueView::layOutResource(VLSummaryGraph &graph, VLDateTime date)
{
    VLResource *resource = graph.resource();
    VLProject *project = m_graphView->project();
    if (!resource || !resource->timephasedData()) {
        m_newSize = QSizeF(10, 10);
        return;
    }
    VLTimelineClientDisplayConfig *config = m_graphView->displayConfig();
    const qint32 unit = config->timelineUnitType()[2];
    const quint64 tileFactor = std::max<quint64>(config->timelineTileFactor(), 1);
    const VLDateTime end = addTimeUnits(date, qint64(tileFactor), quint64(unit));
    const VLUsageDetailValue record = resource->timephasedData()->usageDetailValuesFromDate(date, end, unit);
    const double work = record.work;
    if (!(work > 0))
        return;

    VLGraphValue title;
    title.label = config->tooltipStringForDate(date, unit, qint64(tileFactor), config->needFiscalYear());
    const QSizeF titleSize(VLChartTextWidth(title.label, m_font), m_fontHeight);
    title.labelRect = QRectF(5, 5, titleSize.width(), titleSize.height());
    m_values.append(title);

    VLCalendar *calendar = resource->calendar();
    if (!calendar && project)
        calendar = project->projectCalendar();
    const double available = calendar ? double(calendar->workingMinutesBetween(date, end)) : 0.0;
    const double percent = available > 0 ? work / available * 100 : 0;

    const QList<VLGraphValue> lines {
        { graphValueText("AssignmentUnits", "Utilisation:"), QString::asprintf("%0.f%%", percent), {}, {} },
        { graphValueText("MaximalPosiibleWork", "Available work:"),
          VLResource::workStringValueWithWork(available, project, resource), {}, {} },
        { graphValueText("Work", "Work:"), VLResource::workStringValueWithWork(work, project, resource), {}, {} },
    };
    double labelWidth = 0, valueWidth = 0;
    for (const VLGraphValue &line : lines) {
        labelWidth = std::max(labelWidth, VLChartTextWidth(line.label, m_font));
        valueWidth = std::max(valueWidth, VLChartTextWidth(line.value, m_font));
        m_values.append(line);
    }
    const double width = std::max(titleSize.width() + 10, labelWidth + valueWidth + 15);
    double height = titleSize.height() + 10;
    if (width - 10 > m_values[0].labelRect.width())
        m_values[0].labelRect.setWidth(width - 10);
    placeLines(titleSize.height() + 8, labelWidth, valueWidth, &height);
    m_newSize = QSizeF(std::ceil(width), std::ceil(height));
}

void VLGraphValueView::paintEvent(QPaintEvent *)
{
    if (m_summaryGraph.expired() || !m_graphView)
        return;
    QPainter painter(this);
    painter.setPen(Qt::white);
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const VLGraphValue &line = m_values.at(i);
        if (i == 0) {
            VLChartDrawText(painter, line.label, m_font, line.labelRect, Qt::AlignHCenter, false);
            continue;
        }
        VLChartDrawText(painter, line.label, m_font, line.labelRect, Qt::AlignRight, false);
        VLChartDrawText(painter, line.value, m_font, line.valueRect, Qt::AlignLeft, false);
    }
}

// ---------------------------------------------------------------------------
// Popover

VLGraphValuePopover::VLGraphValuePopover()
    : VLTooltipPopover(new VLGraphValueView)
{
    m_graphValueView = static_cast<VLGraphValueView *>(contentView());
    setDelegate(this);
}

VLGraphValuePopover *VLGraphValuePopover::sharedPopover()
{
    if (!graphValueSharedPopover)
        graphValueSharedPopover = new VLGraphValuePopover;
    return graphValueSharedPopover;
}

void VLGraphValuePopover::showValuesOfSummaryGraph(VLSummaryGraph *graph, VLDateTime date, const QRectF &rect,
                                                   VLGraphView *graphView, quint64 column)
{
    m_graphValueView->showValuesOfSummaryGraph(graph, date, graphView, column, rect);
    if (!graph || !graphView || !m_graphValueView->haveValues()) {
        hideAndForget();
        m_currentDisplayRect = QRectF();
        m_graphView = nullptr;
        return;
    }
    m_currentDisplayRect = m_graphValueView->cellRect();
    m_graphView = graphView;
    m_graphValueView->resize(m_graphValueView->newFrameSize().toSize());
    m_graphValueView->update();
    // The popover points at the rectangle where the view shows it now.
    const QRectF widgetRect = m_currentDisplayRect.translated(-graphView->canvasOrigin());
    displayAtRect(widgetRect.toAlignedRect(), graphView);
}

void VLGraphValuePopover::graphViewWillGo(VLGraphView *graphView)
{
    VLGraphValuePopover *popover = graphValueSharedPopover;
    if (popover && (popover->m_graphView == graphView || !popover->m_graphView))
        popover->showValuesOfSummaryGraph(nullptr, nullDate, QRectF(), nullptr, VLGraphView::noColumn);
}

void VLGraphValuePopover::popoverDidClose(VLPopover *)
{
    m_graphValueView->showValuesOfSummaryGraph(nullptr, nullDate, nullptr, VLGraphView::noColumn, QRectF());
}
