// The timeline header's drawing: the tiers' labels and grid lines and the
// shading outside a custom range. Only the columns in the drawn part are
// formatted, so a frame costs the same at any canvas width.

#include "VLTimelineHeaderView.h"
#include "VLTimelinePainting.h"

#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLChartText.h"
#include "VLCommons.h"
#include "VLPlanOptions.h"
#include "VLPointPaintDevice.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTextAttributes.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <array>
#include <cmath>

namespace {

// Whole units of the unit from one date to a later one.
qint64 timelineDrawingUnitsUpTo(VLDateTime from, VLDateTime to, qint32 unit)
{
    const qint64 minutes = to - from;
    switch (unit) {
    case VLTimeUnitYear: return yearsInRange(from, to);
    case VLTimeUnitQuarter: return quartersInRange(from, to);
    case VLTimeUnitMonth: return monthsInRange(from, to);
    case VLTimeUnitWeek: return minutes / VLMinutesPerWeek;
    case VLTimeUnitDay: return minutes / VLMinutesPerDay;
    case VLTimeUnitHour: return minutes / 60;
    default: return minutes;
    }
}

// The signed number of units from the unit that starts at `from` to the
// unit that starts at `to`.
qint64 timelineDrawingUnitIndex(VLDateTime from, VLDateTime to, qint32 unit)
{
    if (!isDate(from) || !isDate(to))
        return 0;
    return to >= from ? timelineDrawingUnitsUpTo(from, to, unit) : -timelineDrawingUnitsUpTo(to, from, unit);
}

// One tier as it is walked from left to right.
struct VLTimelineDrawingTier {
    qint32 unit = VLTimeUnitDay;
    VLDateTime current = nullDate;
    VLDateTime next = nullDate;
    qint64 index = 0;
    qint64 step = 1;
    double x = 0;
    double width = 0;
    double top = 0;
};

} // namespace

double VLTimelineHeaderView::timelineWidthBetweenDates(VLDateTime a, VLDateTime b, qint32 tierUnit, qint32 bottomUnit,
                                                       quint64 tileFactor, double columnWidth)
{
    if (a == b || !isDate(a) || !isDate(b))
        return 0;
    const double t = double(std::max<quint64>(tileFactor, 1));
    const double sign = b > a ? 1 : -1;
    const VLDateTime low = std::min(a, b);
    const VLDateTime high = std::max(a, b);
    // A tier finer than the bottom tier (the configuration keeps none) spans
    // one column; a minute tier always counts its minutes.
    if (tierUnit > bottomUnit && tierUnit != qint32(VLTimeUnitMinute))
        return sign * columnWidth / t;
    const qint32 counted = tierUnit == qint32(VLTimeUnitMinute) ? tierUnit : bottomUnit;
    double perUnit = columnWidth;
    qint64 count = 0;
    switch (counted) {
    case VLTimeUnitYear: count = yearsInRange(low, high); break;
    case VLTimeUnitQuarter:
        count = monthsInRange(low, high);
        perUnit = columnWidth / 3;
        break;
    case VLTimeUnitMonth: count = monthsInRange(low, high); break;
    case VLTimeUnitWeek:
        count = (high - low) / VLMinutesPerDay;
        perUnit = columnWidth / 7;
        break;
    case VLTimeUnitDay: count = (high - low) / VLMinutesPerDay; break;
    case VLTimeUnitHour: count = (high - low) / 60; break;
    default: count = high - low; break;
    }
    return sign * double(count) * perUnit / t;
}

void VLTimelineHeaderView::drawTimelineInRect(QPainter &painter, const QRectF &r) const
{
    // Labels of long units stick to the left edge of what shows on screen.
    const double visibleLeft = isVisible() ? std::max(std::floor(r.x()), visibleCanvasRect().left()) : std::floor(r.x());
    VLTimelineDrawTiers(painter, m_geometry, r, visibleLeft, m_shouldDrawClippedRangeIndicator);
}

void VLTimelineDrawTiers(QPainter &painter, const VLTimelineGeometry &geometry, const QRectF &r, double visibleLeft,
    bool shadeOutsideCustomRange)
{
    VLTimelineClientDisplayConfig *config = geometry.displayConfig();
    VLProject *plan = geometry.project();
    if (!config || !plan || !geometry.isInitialized() || geometry.columnWidth() <= 0) {
        painter.fillRect(r, Qt::white);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(r, config->effectiveBackgroundColor());
    VLTextAttributes attributes = geometry.textAttributes();
    if (VLPresentation *presentation = VLPresentation::ofPlan(plan)) {
        if (VLStyleManager *manager = presentation->styleManager()) {
            const auto style = manager->standardStyleWithName(VLHeaderStyleTypeKey);
            if (style && style->cellStyle() && style->cellStyle()->cellColor().isValid())
                painter.fillRect(r, style->cellStyle()->cellColor());
        }
    }

    const double cw = geometry.columnWidth();
    const double h = geometry.rowHeight();
    const qint32 u = geometry.bottomUnit();
    const quint64 t = geometry.tileFactor();

    // Shading outside the custom range; the tiers are drawn inside it only.
    QRectF range;
    const bool shaded = shadeOutsideCustomRange && geometry.isCustomRangeActive();
    if (shaded) {
        const double xs = geometry.posForDate(config->customTimelineStartDate());
        const double xf = geometry.posForDate(config->customTimelineFinishDate());
        range = QRectF(xs, r.y(), cw + xf - xs, r.height());
        const double m = std::min(0.0, r.x());
        const QRectF left(m, r.y(), xs - m, r.height());
        const QRectF right(range.right(), r.y(), std::max(0.0, r.right() - range.right()), r.height());
        for (const QRectF &part : { left, right }) {
            if (part.intersects(r))
                painter.fillRect(part.intersected(r), config->backgroundOverlayColor());
        }
        painter.setClipRect(range.intersected(r), Qt::IntersectClip);
    } else {
        painter.setClipRect(r, Qt::IntersectClip);
    }

    const int first = 3 - std::clamp(config->timelineDisplayType(), 1, 3);
    const double xMin = std::floor(r.x());
    const double xMax = std::ceil(r.right());
    visibleLeft = std::max(visibleLeft, xMin);

    const qint64 firstColumn = qint64(std::max(0.0, std::floor(xMin / cw)));
    const VLDateTime projectStart = plan->startDate();
    // The plan's week start, as the configuration lays out the range with it:
    // week labels then start where the week columns do.
    const qint64 weekStart = plan->weekStartDay();
    const qint64 fiscalStartMonth = std::clamp<qint64>(plan->options().fiscalYearStartMonth(), 1, 12);
    const VLDateTime rangeBegin = geometry.rangeBegin();
    const VLDateTime start = firstColumn == 0 ? rangeBegin
                                              : addTimeUnits(rangeBegin, firstColumn * qint64(t), quint64(u));

    const auto &units = config->timelineUnitType();
    const auto &formats = config->timelineDisplayFormat();
    const auto &alignments = config->timelineTextAlignment();
    std::array<VLTimelineDrawingTier, 3> tiers;
    VLTimelineDrawingTier &bottom = tiers[2];
    bottom.unit = u;
    bottom.current = beginOfFiscalTimeUnit(start, quint64(u), weekStart, fiscalStartMonth);
    bottom.step = qint64(t);
    bottom.next = addTimeUnits(bottom.current, bottom.step, quint64(u));
    bottom.index = timelineDrawingUnitIndex(
        beginOfFiscalTimeUnit(projectStart, quint64(u), weekStart, fiscalStartMonth), bottom.current, u);
    bottom.width = cw;
    for (int i = 1; i >= 0; --i) {
        VLTimelineDrawingTier &tier = tiers[size_t(i)];
        tier.unit = VLIsTimeUnit(units[size_t(i)]) ? units[size_t(i)] : u;
        const quint64 unit = quint64(tier.unit);
        if (config->timelineNeedColumnIndex()[size_t(i)]) {
            tier.current = beginOfTimeUnit(bottom.current, unit, weekStart);
            tier.index = timelineDrawingUnitIndex(beginOfTimeUnit(projectStart, unit, weekStart), tier.current,
                                                  tier.unit);
        } else {
            tier.current = config->timelineNeedFiscalYear()[size_t(i)]
                ? beginOfFiscalTimeUnit(bottom.current, unit, weekStart, fiscalStartMonth)
                : beginOfTimeUnit(bottom.current, unit, weekStart);
        }
        tier.next = addTimeUnits(tier.current, 1, unit);
        tier.width = VLTimelineHeaderView::timelineWidthBetweenDates(tier.current, tier.next, tier.unit, u, t, cw);
    }
    const double bottomOfRows = geometry.scaledHeaderHeight();
    for (int i = 0; i < 3; ++i) {
        tiers[size_t(i)].x = VLTimelineHeaderView::timelineWidthBetweenDates(rangeBegin, tiers[size_t(i)].current, tiers[size_t(i)].unit,
                                                       u, t, cw) - 1;
        tiers[size_t(i)].top = bottomOfRows - h * double(3 - i);
    }

    const QColor gridColor = config->gridColor().isValid() ? config->gridColor() : QColor(Qt::lightGray);
    QColor textColor = foregroundColorAttribute(attributes);
    if (!textColor.isValid())
        textColor = VLControlTextColor();
    const QFont font = fontAttribute(attributes).value_or(QFont());
    painter.setPen(textColor);
    const QFontMetricsF metrics(font, &VLPointPaintDevice());
    QList<QRectF> lines;

    for (int i = 2; i >= first; --i) {
        VLTimelineDrawingTier &tier = tiers[size_t(i)];
        const bool upper = i < 2;
        lines.append(QRectF(xMin, tier.top + h - 1, xMax - xMin, 1));
        const quint64 alignment = alignments[size_t(i)];
        const quint64 format = formats[size_t(i)];
        double x = tier.x;
        // A unit of no width (a damaged tier) would never advance.
        while (x <= xMax && tier.width > 0 && isDate(tier.current)) {
            const double right = x + tier.width;
            if (right > xMin) {
                lines.append(QRectF(x, tier.top, 1, h));
                // A label wider than its unit gives way to a shorter form
                // of the unit, or to none, rather than being cut.
                const QString label =
                    config->formatTimelineValueFitting(tier.current, tier.index, format, metrics, tier.width - 7);
                QRectF box(x, tier.top, tier.width, h);
                if (upper && visibleLeft > x) {
                    const double labelWidth = std::round(metrics.horizontalAdvance(label)) + 7;
                    if (right - labelWidth > visibleLeft)
                        box = QRectF(visibleLeft, tier.top, right - visibleLeft, h);
                    else
                        box = QRectF(right - labelWidth, tier.top, labelWidth, h);
                }
                box.adjust(4, 0, -3, 0);
                if (box.width() > 0 && !label.isEmpty()) {
                    painter.save();
                    painter.setClipRect(box, Qt::IntersectClip);
                    // Alignment 0 left, 1 right, 2 centred.
                    const Qt::Alignment horizontal =
                        alignment == 2 ? Qt::AlignHCenter : (alignment == 1 ? Qt::AlignRight : Qt::AlignLeft);
                    VLChartDrawText(painter, label, font, box, horizontal | Qt::AlignVCenter, false);
                    painter.restore();
                }
            }
            tier.current = tier.next;
            tier.next = addTimeUnits(tier.current, tier.step, quint64(tier.unit));
            if (upper)
                tier.width = VLTimelineHeaderView::timelineWidthBetweenDates(tier.current, tier.next, tier.unit, u, t, cw);
            tier.index += tier.step;
            x = right;
        }
    }
    for (const QRectF &line : std::as_const(lines)) {
        if (line.intersects(r))
            painter.fillRect(line, gridColor);
    }

    if (shaded) {
        const VLClippingGradient &gradient = config->clippingGradient();
        const QRectF leftEdge(range.x(), range.y(), 10, range.height());
        const QRectF rightEdge(range.right() - 10, range.y(), 10, range.height());
        if (leftEdge.intersects(r)) {
            QLinearGradient fill(leftEdge.topRight(), leftEdge.topLeft());
            fill.setColorAt(0, gradient.start);
            fill.setColorAt(1, gradient.end);
            painter.fillRect(leftEdge, fill);
        }
        if (rightEdge.intersects(r)) {
            QLinearGradient fill(rightEdge.topLeft(), rightEdge.topRight());
            fill.setColorAt(0, gradient.start);
            fill.setColorAt(1, gradient.end);
            painter.fillRect(rightEdge, fill);
        }
    }
    painter.restore();
}

QPainterPath VLTimelineWorkfreePath(const VLTimelineGeometry &timeline, const QRectF &rect, qint64 maxColumns)
{
    QPainterPath shaded;
    const VLTimelineClientDisplayConfig *config = timeline.displayConfig();
    const qint32 unit = timeline.bottomUnit();
    VLProject *plan = timeline.project();
    VLCalendar *calendar = plan ? plan->projectCalendar() : nullptr;
    if (!config || !calendar || !config->drawsWorkfreeIndicator() || unit < qint32(VLTimeUnitDay)
        || unit > qint32(VLTimeUnitMinute) || timeline.tileFactor() != 1 || timeline.columnWidth() <= 0)
        return shaded;
    quint64 column = timeline.columnAtPoint(std::max(0.0, rect.x()));
    const quint64 lastColumn = timeline.columnAtPoint(std::max(0.0, rect.x() + rect.width()));
    if (column == VLTimelineGeometry::noColumn || lastColumn == VLTimelineGeometry::noColumn)
        return shaded;
    VLDateTime date = timeline.dateForColumn(column);
    for (qint64 count = 0; column <= lastColumn && isDate(date) && count < maxColumns; ++column, ++count) {
        if (calendar->isWorkfree(date)) {
            const QRectF cell = timeline.rectForColumn(column);
            shaded.addRect(QRectF(cell.x(), rect.y(), cell.width(), rect.height()));
        }
        date = addTimeUnits(date, 1, quint64(unit));
    }
    return shaded;
}

QPainterPath VLTimelineColumnLines(const VLTimelineGeometry &timeline, const QRectF &rect)
{
    QPainterPath lines;
    const double w = timeline.columnWidth();
    if (!(w > 0))
        return lines;
    const double c0 = rect.x() < 0 ? 0 : std::floor(rect.x() / w);
    double x = std::trunc(rect.x() < 0 ? c0 * w - 1 : (c0 + 1) * w - 0.5);
    const double right = std::trunc(rect.x() + rect.width());
    const double left = std::trunc(rect.x());
    for (double column = c0 + 1; x <= right; ++column) {
        if (x >= left) {
            lines.moveTo(x, rect.y());
            lines.lineTo(x, rect.y() + rect.height());
        }
        // Each line from the column's exact edge, so that no error adds up.
        x = std::trunc((column + 1) * w - 0.5);
    }
    return lines;
}
