#include "VLSummaryGraphDrawing.h"

#include "VLAssignment.h"
#include "VLCellStyle.h"
#include "VLChartText.h"
#include "VLCommons.h"
#include "VLICUNumberFormat.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"
#include "VLTextAttributes.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// A no-value marker of the period buffers counts as 0.
double summaryGraphPlainValue(double value)
{
    if (value == std::numeric_limits<double>::min() || std::abs(value) == std::numeric_limits<double>::max()
        || !std::isfinite(value))
        return 0.0;
    return value;
}

double summaryGraphExtreme(const VLSummaryGraphExtremes &extremes, qint32 summaryType, bool *known)
{
    *known = true;
    switch (summaryType) {
    case VLSummaryGraphValue::Summary:
        return extremes.summary;
    case VLSummaryGraphValue::CummulativeSummary:
        return extremes.cummulativeSummary;
    case VLSummaryGraphValue::Minimum:
        return extremes.minimum;
    case VLSummaryGraphValue::Maximum:
        return extremes.maximum;
    case VLSummaryGraphValue::Average:
        return extremes.average;
    case VLSummaryGraphValue::StandardDeviation:
        return extremes.standardDeviation;
    default:
        *known = false;
        return 0.0;
    }
}

bool summaryGraphIsVariance(const QString &identifier)
{
    return identifier == QLatin1String("VLUsageDetailWorkVariance")
        || identifier == QLatin1String("VLUsageDetailCostVariance");
}

// A gradient from the start colour at `from` to the end colour at `to`.
QLinearGradient summaryGraphGradient(const QPointF &from, const QPointF &to, const QColor &start, const QColor &end)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    return gradient;
}

QColor summaryGraphTextColor(const VLSummaryGraph &graph)
{
    const auto style = graph.labelStyle();
    const QColor color = style ? foregroundColorAttribute(style->textAttributes()) : QColor();
    return color.isValid() ? color : QColor(Qt::black);
}

} // namespace

double VLSummaryGraphTileNumber(const VLSummaryGraphTileValue &tile, qint32 summaryType)
{
    switch (summaryType) {
    case VLSummaryGraphValue::Summary:
        return summaryGraphPlainValue(tile.summary);
    case VLSummaryGraphValue::CummulativeSummary:
        return summaryGraphPlainValue(tile.cumulative);
    case VLSummaryGraphValue::Minimum:
        return summaryGraphPlainValue(tile.minimum);
    case VLSummaryGraphValue::Maximum:
        return summaryGraphPlainValue(tile.maximum);
    case VLSummaryGraphValue::Average:
        return summaryGraphPlainValue(tile.average);
    case VLSummaryGraphValue::StandardDeviation:
        return summaryGraphPlainValue(tile.standardDeviation);
    default:
        return 0.0;
    }
}

QString VLSummaryGraphFormatValue(double value, const QString &detailName, VLProject *project,
    const VLSummaryGraph *graph)
{
    static const QStringList workNames {
        QStringLiteral("VLUsageDetailWork"),
        QStringLiteral("VLUsageDetailRegularWork"),
        QStringLiteral("VLUsageDetailOvertimeWork"),
        QStringLiteral("VLUsageDetailActualWork"),
        QStringLiteral("VLUsageDetailActualOvertimeWork"),
        QStringLiteral("VLUsageDetailBaseWork"),
        QStringLiteral("VLUsageDetailWorkVariance"),
    };
    static const QStringList costNames {
        QStringLiteral("VLUsageDetailCost"),
        QStringLiteral("VLUsageDetailActualCost"),
        QStringLiteral("VLUsageDetailBaseCost"),
        QStringLiteral("VLUsageDetailCostVariance"),
    };
    if (workNames.contains(detailName)) {
        if (graph && graph->summaryGraphType() != VLSummaryGraph::TaskGraph) {
            const VLResource *resource = graph->resource();
            return VLAssignment::workStringValue(value, project,
                resource ? resource->resourceType() : VLResourceKind::Work,
                resource ? resource->materialLabel() : QString());
        }
        return VLTask::workStringValue(value, project);
    }
    if (costNames.contains(detailName)) {
        if (project && project->formatters().sharedCurrencyFormatter())
            return project->formatters().sharedCurrencyFormatter()->format(value);
        return QString::number(value, 'f', 2);
    }
    return QString();
}

double graphPeriodWidth(qint64 periodStart, qint64 periodFinish, qint32 bottomUnit, qint32 summaryUnit,
    quint64 tileFactor, double columnWidth)
{
    const qint32 tu = bottomUnit;
    const qint32 u = std::min(summaryUnit, bottomUnit);
    const double base = u == tu ? columnWidth : columnWidth / double(std::max<quint64>(tileFactor, 1));
    if (u == tu)
        return base;
    const qint64 days = std::max<qint64>((periodFinish - periodStart + VLMinutesPerDay) / VLMinutesPerDay, 1);
    enum { Year = 0, Quarter, Month, Week, Day, Hour, Minute };
    switch (tu) {
    case Quarter:
        return base * 4;
    case Month:
        return u == Quarter ? base * 3 : base * 12;
    case Week:
        return std::floor(double(days) * base / 7);
    case Day:
        return base * double(days);
    case Hour:
        if (u == Week)
            return base * 168;
        if (u == Day)
            return base * 24;
        return base * double(days) * 24;
    case Minute:
        if (u == Hour)
            return base * 60;
        if (u == Week)
            return base * 10080;
        if (u == Day)
            return base * 1440;
        return base * double(days) * 1440;
    default:
        return base;
    }
}

QFont VLSummaryGraphLabelFont(const VLSummaryGraph &graph, double sizeScale)
{
    const auto style = graph.labelStyle();
    QFont font = style && style->font() ? *style->font() : smallSystemFont();
    if (sizeScale != 1 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * sizeScale);
    return font;
}

double VLSummaryGraphFontHeight(const QFont &font)
{
    return std::ceil(fontAscender(font)) + std::ceil(-fontDescender(font));
}

VLSummaryGraphLayout VLSummaryGraphLayOut(const VLSummaryGraph &graph, const VLSummaryGraphPlacement &placement,
    double y, double lineHeight)
{
    VLSummaryGraphLayout layout;
    layout.fontHeight = VLSummaryGraphFontHeight(VLSummaryGraphLabelFont(graph, placement.sizeScale));
    const double fontHeight = layout.fontHeight;
    const double xs = placement.projectStartX;
    const double xf = placement.projectFinishX;
    const double cw = placement.columnWidth;
    const bool clip = placement.clipToProject;

    // First pass: counts, extremes, variance and labels.
    bool haveMax = false;
    bool variance = false;
    double maxV = 0;
    double minV = 0;
    for (const auto &series : graph.values()) {
        switch (series->displayType()) {
        case VLSummaryGraphValue::Bar:
            ++layout.barCount;
            break;
        case VLSummaryGraphValue::Line:
            ++layout.lineCount;
            break;
        case VLSummaryGraphValue::Numeric:
            ++layout.numberCount;
            break;
        default:
            break;
        }
        bool known = false;
        const double seriesMax = summaryGraphExtreme(graph.maxValues(), series->summaryType(), &known);
        if (known) {
            const double seriesMin = summaryGraphExtreme(graph.minValues(), series->summaryType(), &known);
            maxV = haveMax ? std::max(maxV, seriesMax) : seriesMax;
            minV = haveMax ? std::min(minV, seriesMin) : seriesMin;
            haveMax = true;
        }
        if (summaryGraphIsVariance(series->columnIdentifier()))
            variance = true;
        if (series->showLabel())
            layout.haveLabels = true;
    }

    // Scale.
    maxV = haveMax ? summaryGraphPlainValue(maxV) : 0;
    minV = haveMax ? summaryGraphPlainValue(minV) : 0;
    const double scaleMax = std::max(maxV, -minV);
    const double bottom = y + lineHeight;
    double barArea = lineHeight;
    double baseline = bottom;
    if (variance) {
        barArea = lineHeight / 2;
        baseline = bottom - std::floor(lineHeight / 2) + 0.5;
        layout.hasGroundLine = true;
    }
    if (layout.haveLabels)
        barArea -= fontHeight;
    barArea = std::max(barArea, 0.0);
    layout.baseline = baseline;
    layout.maxFloatValue = scaleMax;
    layout.minFloatValue = minV;
    layout.maxBarHeight = barArea;
    layout.haveNegatives = variance;

    // Second pass: the periods of each series.
    quint64 barSlot = 0;
    for (const auto &seriesPtr : graph.values()) {
        const VLSummaryGraphValue &series = *seriesPtr;
        const qint32 display = series.displayType();
        const qint32 summaryType = series.summaryType();
        const std::vector<VLSummaryGraphTileValue> &tiles = series.values();
        VLSummaryGraphLayout::Series &out = layout.series.emplace_back();
        out.tiles.resize(tiles.size());
        QPainterPath &path = out.line;
        bool ended = false;
        bool havePrevious = false;
        double nextX = 0;
        bool firstPoint = true;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const VLSummaryGraphTileValue &tile = tiles[i];
            VLSummaryGraphTileRects &rects = out.tiles[i];
            if (ended || !isDate(tile.fromDate) || tile.fromDate >= placement.timelineFinish)
                continue;
            double x = havePrevious ? nextX : placement.xForDate(tile.fromDate);
            double w = graphPeriodWidth(tile.fromDate, tile.toDate, placement.bottomUnit, graph.summaryUnit(),
                placement.tileFactor, cw);
            bool last = false;
            if (clip) {
                if (x >= xf) {
                    ended = true;
                    continue;
                }
                if (xs > x && x + w > xs) {
                    w -= xs - x;
                    x = xs;
                }
                if (xf > x && x + w >= xf) {
                    w = xf - x;
                    last = true;
                }
            }
            rects.tile = QRectF(x, baseline, w, 0);
            havePrevious = true;
            nextX = x + w;
            QRectF value(x, baseline, w, 0);
            if (layout.barCount >= 2) {
                const double slot = w / double(layout.barCount);
                value = QRectF(x + double(barSlot) * slot, baseline, slot, 0);
            }
            QRectF label(value.x(), baseline - fontHeight, value.width(), fontHeight);
            const double v = VLSummaryGraphTileNumber(tile, summaryType);
            const auto pointX = [&] {
                if (value.x() == xs)
                    return xs;
                if (value.right() >= xf && clip)
                    return xf;
                return value.center().x();
            };
            const auto addPoint = [&](double px, double py) {
                if (firstPoint) {
                    path.moveTo(px, py);
                    if (last)
                        path.lineTo(xf, py);
                    firstPoint = false;
                } else {
                    path.lineTo(px, py);
                }
            };
            if (v == 0) {
                if (display == VLSummaryGraphValue::Line && value.x() >= xs && value.width() > 0)
                    addPoint(pointX(), baseline);
            } else if (display == VLSummaryGraphValue::Bar) {
                const double h = scaleMax > 0 ? std::abs(v) / scaleMax * barArea : 0;
                if (v > 0) {
                    value = QRectF(value.x(), baseline - h, value.width(), h);
                    label.moveTop(baseline - h - fontHeight);
                } else {
                    value = QRectF(value.x(), baseline, value.width(), h);
                    label.moveTop(baseline + h);
                }
            } else if (display == VLSummaryGraphValue::Line) {
                const double py = scaleMax > 0 ? baseline - v / scaleMax * barArea : baseline;
                label.moveTop(v >= 0 ? py - fontHeight : py);
                addPoint(pointX(), py);
            } else {
                if (v >= 0 && variance)
                    label.moveTop(baseline - fontHeight);
                else
                    label.moveTop(y + lineHeight / 2 - fontHeight / 2);
            }
            rects.value = value;
            rects.label = label;
            if (last)
                ended = true;
        }
        if (display == VLSummaryGraphValue::Bar)
            ++barSlot;
    }
    return layout;
}

QString VLSummaryGraphTileLabel(const VLSummaryGraphTileValue &tile, const VLSummaryGraphTileRects &rects,
    const VLSummaryGraph &graph, qint32 summaryType, const QString &detailName, VLProject *project,
    double *floatValue)
{
    if (floatValue)
        *floatValue = 0;
    if (!tile.hasValue || rects.value.isNull())
        return QString();
    const double value = VLSummaryGraphTileNumber(tile, summaryType);
    if (floatValue)
        *floatValue = value;
    return VLSummaryGraphFormatValue(value, detailName, project, &graph);
}

void VLSummaryGraphDraw(QPainter &painter, const VLSummaryGraph &graph, const VLSummaryGraphLayout &layout,
    const QRectF &row, const QRectF &dirty, const VLSummaryGraphPlacement &placement, VLProject *project)
{
    painter.save();
    if (layout.hasGroundLine || graph.drawsGroundline()) {
        painter.setPen(QPen(Qt::black, placement.lineWidth));
        painter.drawLine(QPointF(row.left(), layout.baseline), QPointF(row.right(), layout.baseline));
    }
    const QFont font = VLSummaryGraphLabelFont(graph, placement.sizeScale);
    const QColor textColor = summaryGraphTextColor(graph);
    painter.setFont(font);
    const VLDateTime finish = placement.timelineFinish;
    const auto drawLabel = [&](const QRectF &rect, const QString &text, Qt::Alignment alignment) {
        painter.setPen(textColor);
        VLChartDrawText(painter, text, font, rect, alignment, true);
    };

    const auto &allSeries = graph.values();
    for (qsizetype s = 0; s < allSeries.size() && size_t(s) < layout.series.size(); ++s) {
        const VLSummaryGraphValue &series = *allSeries[s];
        const std::vector<VLSummaryGraphTileValue> &tiles = series.values();
        const std::vector<VLSummaryGraphTileRects> &rects = layout.series[size_t(s)].tiles;
        const size_t count = std::min(tiles.size(), rects.size());
        const QString detail = series.columnIdentifier();
        if (series.displayType() == VLSummaryGraphValue::Line) {
            const QPainterPath &path = layout.series[size_t(s)].line;
            if (!path.isEmpty() && path.boundingRect().adjusted(-1, -1, 1, 1).intersects(row)) {
                painter.setRenderHint(QPainter::Antialiasing, true);
                const double width = std::max(1.0, series.strokeLineWidth()) * placement.sizeScale;
                painter.setPen(QPen(series.color(), width));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(path);
            }
            if (series.showLabel()) {
                // The first and last shown periods align their texts inwards.
                qsizetype firstShown = -1;
                qsizetype lastShown = -1;
                for (size_t i = 0; i < count; ++i) {
                    if (!rects[i].label.isNull()) {
                        if (firstShown < 0)
                            firstShown = qsizetype(i);
                        lastShown = qsizetype(i);
                    }
                }
                for (size_t i = 0; i < count; ++i) {
                    const QRectF &label = rects[i].label;
                    if (label.isNull())
                        continue;
                    if (label.left() > dirty.right())
                        break;
                    if (!label.intersects(dirty))
                        continue;
                    const QString text
                        = VLSummaryGraphTileLabel(tiles[i], rects[i], graph, series.summaryType(), detail, project, nullptr);
                    if (text.isEmpty())
                        continue;
                    const Qt::Alignment alignment = qsizetype(i) == firstShown ? Qt::AlignLeft
                        : qsizetype(i) == lastShown                          ? Qt::AlignRight
                                                                               : Qt::AlignHCenter;
                    drawLabel(label, text, alignment);
                }
            }
            continue;
        }
        const bool numbers = series.displayType() == VLSummaryGraphValue::Numeric;
        const VLSummaryGraphGradient &colors = series.gradient();
        for (size_t i = 0; i < count; ++i) {
            const VLSummaryGraphTileValue &tile = tiles[i];
            const QRectF &value = rects[i].value;
            const QRectF &label = rects[i].label;
            if (value.isNull() && label.isNull()) {
                if (isDate(tile.fromDate) && tile.fromDate >= finish)
                    break;
                continue;
            }
            if (value.right() < dirty.left() && label.right() < dirty.left())
                continue;
            double number = 0;
            const QString text
                = VLSummaryGraphTileLabel(tile, rects[i], graph, series.summaryType(), detail, project, &number);
            if ((series.showLabel() || numbers) && label.intersects(dirty) && !text.isEmpty())
                drawLabel(label, text, Qt::AlignHCenter);
            if (!numbers && !value.isNull() && value.height() > 0 && value.intersects(dirty)) {
                const QRectF bar(value.x() + 1, value.y(), value.width() - 1, value.height());
                // The gradient starts at the baseline and ends at the tip.
                const bool up = number >= 0;
                const QPointF base = up ? bar.bottomLeft() : bar.topLeft();
                const QPointF tip = up ? bar.topLeft() : bar.bottomLeft();
                painter.fillRect(bar, summaryGraphGradient(base, tip, colors.startColor, colors.endColor));
            }
            if (value.right() > dirty.right() || label.right() > dirty.right()
                || (isDate(tile.fromDate) && tile.fromDate >= finish))
                break;
        }
    }
    painter.restore();
}

double VLSummaryGraphDrawResourceUsage(QPainter &painter, const VLSummaryGraph &graph, const QRectF &row,
    const VLSummaryGraphColumns &columns, const VLSummaryGraphPlacement &placement, VLProject *project)
{
    VLResource *resource = graph.resource();
    if (!resource || !project || graph.values().isEmpty() || !(columns.width > 0))
        return row.bottom();
    const VLSummaryGraphValue &series = *graph.values().first();
    const double xs = placement.projectStartX;
    const double xf = placement.projectFinishX;
    const QFont font = VLSummaryGraphLabelFont(graph, placement.sizeScale);
    const QColor textColor = summaryGraphTextColor(graph);
    const bool labels = series.showLabel();
    const double labelH = labels ? VLSummaryGraphFontHeight(font) : 0;
    const double barArea = std::max(0.0, row.height() - 2 * labelH);
    const double bottomY = row.bottom() - labelH;
    const double peak = graph.peakUnits();
    double unitH = barArea;
    double groundLine = row.bottom();
    painter.save();
    painter.setFont(font);
    if (peak > 1) {
        unitH = barArea / peak;
        groundLine = bottomY - unitH;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::red, placement.lineWidth));
        painter.drawLine(QPointF(row.left(), groundLine), QPointF(row.right(), groundLine));
    }
    const VLSummaryGraphGradient &colors = series.gradient();
    const QColor overStart = Qt::red;
    QColor overEnd = Qt::red;
    overEnd.setAlphaF(0.7);
    const std::vector<VLSummaryGraphTileValue> &tiles = series.values();
    const quint64 count = std::min<quint64>(graph.detailValuesCount(), quint64(tiles.size()));
    const double cw = columns.width;
    for (quint64 column = columns.first; column < columns.end; ++column) {
        double x = columns.xOfColumn(column);
        double w = cw;
        if (xs > x && xs < x + w) {
            w -= xs - x;
            x = xs;
        }
        if (xf > x && xf < x + w)
            w = xf - x;
        if (x > row.right())
            break;
        const VLDateTime date = columns.dateOfColumn ? columns.dateOfColumn(column) : nullDate;
        if (isDate(date) && isDate(project->effectivFinishDate()) && date > project->effectivFinishDate())
            break;
        if (x + w <= row.left() || column >= count)
            continue;
        const VLSummaryGraphTileValue &tile = tiles[column];
        const double work = tile.summary;
        if (!(work > 0) || work >= std::numeric_limits<double>::max())
            continue;
        const double available = tile.maximum;
        const double usage = available > 0 && available < std::numeric_limits<double>::max() ? work / available : 0;
        const double h = std::floor(peak > 1 ? barArea * usage / peak : barArea * std::min(usage, 1.0));
        const QRectF bar(x + 1, bottomY - h, w - 1, h);
        if (peak > 1 && usage > 1) {
            const QRectF over(x + 1, bottomY - h, w - 1, h - unitH);
            const QRectF under(x + 1, bottomY - unitH, w - 1, unitH);
            painter.fillRect(over, summaryGraphGradient(over.bottomLeft(), over.topLeft(), overStart, overEnd));
            painter.fillRect(under,
                summaryGraphGradient(under.bottomLeft(), under.topLeft(), colors.startColor, colors.endColor));
        } else if (h > 0) {
            painter.fillRect(bar, summaryGraphGradient(bar.bottomLeft(), bar.topLeft(), colors.startColor, colors.endColor));
        }
        if (labels) {
            painter.setPen(textColor);
            VLChartDrawText(painter, QString::asprintf("%0.f%%", usage * 100), font, QRectF(x, row.top(), w, labelH),
                Qt::AlignHCenter, true);
            VLChartDrawText(painter, VLResource::workStringValueWithWork(work, project, resource), font,
                QRectF(x, row.bottom() - labelH, w, labelH), Qt::AlignHCenter, true);
        }
    }
    painter.restore();
    return groundLine;
}
