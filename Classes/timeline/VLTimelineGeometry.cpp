#include "VLTimelineGeometry.h"

#include "VLCalendar.h"
#include "VLCellStyle.h"
#include "VLCommons.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTimelineClientDisplayConfig.h"

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// Average days of a quarter and a month: the coarse units' columns are laid
// out at these widths, whatever the calendar month holds.
constexpr double timelineGeometryDaysPerQuarter = 91.25;
constexpr double timelineGeometryDaysPerMonth = 30.416666666666668;

// Minutes from one date to another as a double: a date far off the range
// (or a missing one) then gives a far position instead of overflowing.
double timelineGeometryMinutes(VLDateTime from, VLDateTime to)
{
    return double(to) - double(from);
}

} // namespace

VLTimelineGeometry::VLTimelineGeometry()
    : m_rangeBegin(today())
    , m_rangeEnd(today())
{
}

// ---- Binding ----

VLProject *VLTimelineGeometry::project() const
{
    return m_project;
}

void VLTimelineGeometry::setProject(VLProject *project)
{
    m_config = nullptr;
    m_project = project;
    if (!project) {
        m_unscaledAttributes.clear();
        m_textAttributes.clear();
        return;
    }
    VLPresentation *presentation = VLPresentation::ofPlan(project);
    setDisplayConfig(presentation
            ? dynamic_cast<VLTimelineClientDisplayConfig *>(presentation->currentConfig())
            : nullptr);
}

void VLTimelineGeometry::setDisplayConfig(VLTimelineClientDisplayConfig *config)
{
    m_config = config;
    if (!config)
        return;
    if (config->project())
        m_project = config->project();
    const double scale = config->scaleFactor();
    m_scaleFactor = std::isfinite(scale) && scale > 0 ? scale : 1;
    m_customColumnWidth = double(std::max<qint64>(config->detailColumnWidth(), 0));
    m_scaledCustomColumnWidth = std::floor(m_customColumnWidth * m_scaleFactor);
    updateTimelineRange();
}

void VLTimelineGeometry::readHeaderStyle()
{
    m_unscaledAttributes.clear();
    if (m_project) {
        if (VLPresentation *presentation = VLPresentation::ofPlan(m_project)) {
            if (VLStyleManager *manager = presentation->styleManager()) {
                const auto style = manager->standardStyleWithName(VLHeaderStyleTypeKey);
                if (style && style->cellStyle())
                    m_unscaledAttributes = style->cellStyle()->textAttributes();
            }
        }
    }
    if (!fontAttribute(m_unscaledAttributes))
        m_unscaledAttributes.insert(VLFontAttributeName, QVariant::fromValue(QGuiApplication::font()));
    m_textAttributes = m_unscaledAttributes;
}

// ---- Notification reactions ----

void VLTimelineGeometry::headerStyleDidChange()
{
    const double oldHeight = m_headerHeight;
    rebuildColumns();
    if (m_headerHeight != oldHeight && m_parent)
        m_parent->timelineHeightDidChange();
}

void VLTimelineGeometry::timelineFormatDidChange(const QString &changedValue)
{
    if (changedValue == QLatin1String("TimelineDisplayType")) {
        timelineDisplayTypeDidChange();
        return;
    }
    updateTimelineRange();
    if (changedValue == QLatin1String("ResetAll"))
        timelineDisplayTypeDidChange();
}

void VLTimelineGeometry::updateTimelineRange()
{
    if (!m_config)
        return;
    setTimelineRange(m_config->timelineStartDate(), m_config->timelineFinishDate());
}

void VLTimelineGeometry::setTimelineRange(VLDateTime begin, VLDateTime end)
{
    m_rangeBegin = begin;
    m_rangeEnd = end;
    rebuildColumns();
}

// ---- Layout ----

qint32 VLTimelineGeometry::bottomUnit() const
{
    if (!m_config)
        return qint32(VLTimeUnitDay);
    const qint32 unit = m_config->timelineUnitType()[2];
    return VLIsTimeUnit(unit) ? unit : qint32(VLTimeUnitDay);
}

quint64 VLTimelineGeometry::tileFactor() const
{
    // A tile factor of 0 would divide every width by zero; a column spans
    // at least one unit.
    return m_config ? std::max<quint64>(m_config->timelineTileFactor(), 1) : 1;
}

bool VLTimelineGeometry::isDayOrCoarser() const
{
    return bottomUnit() <= qint32(VLTimeUnitDay);
}

qint64 VLTimelineGeometry::workingStart() const
{
    const VLCalendar *calendar = m_project ? m_project->projectCalendar() : nullptr;
    return calendar ? calendar->workingTimeStart() : 0;
}

qint64 VLTimelineGeometry::workingFinish() const
{
    const VLCalendar *calendar = m_project ? m_project->projectCalendar() : nullptr;
    return calendar ? calendar->workingTimeFinish() : VLMinutesPerDay;
}

qint64 VLTimelineGeometry::dayWork() const
{
    const qint64 work = workingFinish() - workingStart();
    return work > 0 ? work : VLMinutesPerDay;
}

quint64 VLTimelineGeometry::unitsInRange(VLDateTime from, VLDateTime to) const
{
    // A range that ends before it begins holds no units.
    if (!isDate(from) || !isDate(to) || to <= from)
        return 0;
    const qint64 minutes = to - from;
    switch (bottomUnit()) {
    case VLTimeUnitYear: return quint64(yearsInRange(from, to));
    case VLTimeUnitQuarter: return quint64(quartersInRange(from, to));
    case VLTimeUnitMonth: return quint64(monthsInRange(from, to));
    case VLTimeUnitWeek: return quint64(minutes / VLMinutesPerWeek);
    case VLTimeUnitDay: return quint64(minutes / VLMinutesPerDay);
    case VLTimeUnitHour: return quint64(minutes / 60);
    default: return quint64(minutes);
    }
}

void VLTimelineGeometry::updateHeights()
{
    const qint32 tiers = m_config ? std::clamp(m_config->timelineDisplayType(), 1, 3) : 1;
    const auto heightOf = [](const QFont &font) {
        return std::ceil(fontAscender(font)) + std::ceil(-fontDescender(font));
    };
    QFont font = fontAttribute(m_unscaledAttributes).value_or(QGuiApplication::font());
    m_fontHeight = heightOf(font);
    m_headerHeight = m_scaledHeaderHeight = (m_fontHeight + 3) * tiers;
    m_textAttributes = m_unscaledAttributes;
    if (m_scaleFactor != 1) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * m_scaleFactor);
        else if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, qRound(font.pixelSize() * m_scaleFactor)));
        m_textAttributes.insert(VLFontAttributeName, QVariant::fromValue(font));
        m_fontHeight = heightOf(font);
        m_scaledHeaderHeight = (m_fontHeight + 3) * tiers;
    }
}

double VLTimelineGeometry::measureMinimumColumnWidth()
{
    const qint32 unit = bottomUnit();
    qint64 span = 525600;
    if (unit == qint32(VLTimeUnitDay))
        span = 50400;
    else if (unit >= qint32(VLTimeUnitHour))
        span = VLMinutesPerDay;
    const qint64 samples = span / VLMinutesPerDay;
    const quint64 format = m_config->timelineDisplayFormat()[2];
    double widest = 0;
    VLDateTime date = m_rangeBegin;
    for (qint64 i = 0; i < samples && isDate(date); ++i) {
        const QString label = m_config->formatTimelineValue(date, sampleLabelIndex, format);
        widest = std::max(widest, double(std::round(sizeWithAttributes(label, m_textAttributes).width())));
        date = addTimeUnits(date, 1, quint64(unit));
    }
    return std::floor(widest + 7);
}

void VLTimelineGeometry::rebuildColumns()
{
    if (!m_config)
        return;
    readHeaderStyle();
    updateHeights();

    m_columnCount = unitsInRange(m_rangeBegin, m_rangeEnd) / tileFactor();

    m_minimumColumnWidth = m_columnWidth = measureMinimumColumnWidth();
    if (m_scaledCustomColumnWidth > m_columnWidth)
        m_columnWidth = m_scaledCustomColumnWidth;
    updateUnitWidths();
    updateFrame();
    m_initialized = true;
}

void VLTimelineGeometry::updateUnitWidths()
{
    const double work = double(dayWork());
    double days = 1;
    switch (bottomUnit()) {
    case VLTimeUnitYear: days = 365; break;
    case VLTimeUnitQuarter: days = timelineGeometryDaysPerQuarter; break;
    case VLTimeUnitMonth: days = timelineGeometryDaysPerMonth; break;
    case VLTimeUnitWeek: days = 7; break;
    default: break;
    }
    const double tile = double(tileFactor());
    if (isDayOrCoarser()) {
        m_columnMinutes = double(VLMinutesPerDay) * days * tile;
        m_columnWorkMinutes = work * days * tile;
    } else {
        m_columnMinutes = m_columnWorkMinutes = (bottomUnit() == qint32(VLTimeUnitHour) ? 60.0 : 1.0) * tile;
    }
    m_unitWidth = m_columnWidth / m_columnMinutes;
    m_physicalUnitWidth = m_columnWidth / m_columnWorkMinutes;
}

double VLTimelineGeometry::elapsedWidth(double minutes) const
{
    return m_columnWidth * minutes / m_columnMinutes;
}

double VLTimelineGeometry::workingWidth(double minutes) const
{
    return m_columnWidth * minutes / m_columnWorkMinutes;
}

void VLTimelineGeometry::updateFrame()
{
    m_frameWidth = std::max(double(m_columnCount) * m_columnWidth, m_visibleWidth);
    if (m_parent) {
        m_parent->timelineWidthDidChange(m_frameWidth);
        m_parent->timescaleDidChange();
    }
}

void VLTimelineGeometry::columnWidthDidChange()
{
    m_columnWidth = std::max(m_minimumColumnWidth, m_scaledCustomColumnWidth);
    updateUnitWidths();
    updateFrame();
}

void VLTimelineGeometry::timelineDisplayTypeDidChange()
{
    updateHeights();
    if (m_parent)
        m_parent->timelineHeightDidChange();
}

void VLTimelineGeometry::setScaleFactor(double factor)
{
    m_scaleFactor = std::isfinite(factor) && factor > 0 ? factor : 1;
    m_scaledCustomColumnWidth = std::floor(m_scaleFactor * m_customColumnWidth);
    rebuildColumns();
}

void VLTimelineGeometry::setCustomColumnWidth(double width)
{
    m_customColumnWidth = std::isfinite(width) && width > 0 ? std::floor(width) : 0;
    m_scaledCustomColumnWidth = std::floor(m_customColumnWidth * m_scaleFactor);
    columnWidthDidChange();
}

void VLTimelineGeometry::setScaledCustomColumnWidth(double width)
{
    if (std::isfinite(width) && width > 0 && width != m_minimumColumnWidth) {
        m_scaledCustomColumnWidth = width;
        m_customColumnWidth = std::floor(width / m_scaleFactor);
    } else {
        m_scaledCustomColumnWidth = m_customColumnWidth = 0;
    }
    columnWidthDidChange();
}

bool VLTimelineGeometry::visibleWidthDidChange(double width)
{
    m_visibleWidth = std::isfinite(width) && width > 0 ? width : 0;
    if (!m_initialized)
        return false;
    const double frameWidth = std::max(double(m_columnCount) * m_columnWidth, m_visibleWidth);
    if (frameWidth == m_frameWidth)
        return false;
    m_frameWidth = frameWidth;
    if (m_parent)
        m_parent->timelineWidthDidChange(m_frameWidth);
    return true;
}

// ---- Geometry ----

double VLTimelineGeometry::posForDate(VLDateTime date) const
{
    if (!isDayOrCoarser())
        return std::floor(elapsedWidth(timelineGeometryMinutes(m_rangeBegin, date)));
    double x = std::floor(elapsedWidth(timelineGeometryMinutes(m_rangeBegin, stripTime(date))));
    const qint64 timeOfDay = minutesSinceMidnight(date);
    const qint64 start = workingStart();
    // No clamp at the working finish: a later time lies past the day's end.
    if (timeOfDay > start)
        x += std::floor(workingWidth(double(timeOfDay - start)));
    return x;
}

QRectF VLTimelineGeometry::rectForStart(VLDateTime start, VLDateTime finish) const
{
    double x = 0;
    double width = 0;
    if (!isDayOrCoarser()) {
        x = std::floor(elapsedWidth(timelineGeometryMinutes(m_rangeBegin, start)));
        if (start != finish)
            width = std::floor(elapsedWidth(timelineGeometryMinutes(start, finish))) - 1;
        return QRectF(x, 0, std::max(width, 1.0), 0);
    }

    const qint64 ws = workingStart();
    const qint64 wf = workingFinish();
    const VLDateTime startDay = stripTime(start);
    const VLDateTime finishDay = stripTime(finish);
    const qint64 startTime = minutesSinceMidnight(start);
    const qint64 finishTime = minutesSinceMidnight(finish);
    const bool dayUnits = bottomUnit() == qint32(VLTimeUnitDay);
    // The start's day, then its working time up to the working finish.
    x = std::floor(elapsedWidth(timelineGeometryMinutes(m_rangeBegin, startDay)));
    if (startTime > ws)
        x += std::floor(workingWidth(double(std::min(startTime, wf) - ws)));
    if (start == finish)
        return QRectF(x, 0, 1, 0);

    // Only a day column has room to show where after its working end a
    // range starts.
    const bool startsAfterWork = dayUnits && tileFactor() == 1 && startTime > wf;
    // A finish at 00:00 ends at the start of its day on a day scale and
    // takes in its whole day on coarser scales.
    const VLDateTime endDay = dayUnits ? finishDay : finishDay + VLMinutesPerDay;
    width = std::floor(elapsedWidth(timelineGeometryMinutes(m_rangeBegin, endDay)) - x) - 1;
    if (finishTime > 0) {
        if (dayUnits)
            width += std::round(elapsedWidth(double(VLMinutesPerDay)));
        // A finish before the working start ends where that day's working
        // time begins, as posForDate places it, not inside the day before.
        const qint64 finishInDay = std::max(finishTime, ws);
        if (finishInDay < wf)
            width -= std::floor(workingWidth(double(wf - finishInDay)));
    }
    if (startDay == finishDay && startsAfterWork) {
        // The range shows as a sliver just left of the day's working end.
        width = std::max(width, 1.0);
        x -= width + 1;
    }
    return QRectF(x, 0, std::max(width, 1.0), 0);
}

QRectF VLTimelineGeometry::rectForColumn(quint64 column) const
{
    const double h = std::trunc(rowHeight());
    const double w = std::trunc(m_columnWidth);
    return QRectF(double(column) * w, m_scaledHeaderHeight - h, w, h);
}

quint64 VLTimelineGeometry::columnAtPoint(double x) const
{
    if (!std::isfinite(x) || m_columnWidth <= 0)
        return noColumn;
    const double column = std::floor(x / m_columnWidth);
    if (column < 0)
        return noColumn;
    // Beyond what a column number holds lies no column either.
    if (column >= double(noColumn))
        return noColumn;
    return quint64(column);
}

quint64 VLTimelineGeometry::columnForDate(VLDateTime date) const
{
    if (date <= m_rangeBegin)
        return 0;
    // Elapsed minutes, without the working-time spreading.
    return columnAtPoint(std::floor(elapsedWidth(timelineGeometryMinutes(m_rangeBegin, date))));
}

VLDateTime VLTimelineGeometry::dateForColumn(quint64 column) const
{
    if (!m_config || column == noColumn || !isDate(m_rangeBegin))
        return nullDate;
    // Columns past any date a plan holds have none.
    const quint64 units = column * tileFactor();
    if (units / tileFactor() != column || units > quint64(VLMaximumMinutes))
        return nullDate;
    return addTimeUnits(m_rangeBegin, qint64(units), quint64(bottomUnit()));
}

VLDateTime VLTimelineGeometry::dateAtPos(double x) const
{
    return dateForColumn(columnAtPoint(x));
}

QRectF VLTimelineGeometry::projectRangeRect() const
{
    if (!m_project || !isDate(m_project->startDate()) || !isDate(m_project->finishDate()))
        return QRectF();
    QRectF rect = rectForStart(m_project->startDate(), m_project->finishDate());
    rect.setX(rect.x() - 0.5);
    rect.setWidth(rect.width() + 1);
    return rect;
}

bool VLTimelineGeometry::isCustomRangeActive() const
{
    return m_config && isDate(m_config->customTimelineStartDate());
}

QRectF VLTimelineGeometry::customRangeRectForRect(const QRectF &r) const
{
    if (!isCustomRangeActive() || !isDate(m_config->customTimelineFinishDate()))
        return r;
    const double x = posForDate(m_config->customTimelineStartDate());
    const double width = m_columnWidth + posForDate(m_config->customTimelineFinishDate()) - x;
    return QRectF(x, r.y(), width, r.height());
}

quint64 VLTimelineGeometry::customRangeColumnCount() const
{
    if (!isCustomRangeActive())
        return m_columnCount;
    const VLDateTime finish = m_config->customTimelineFinishDate();
    if (!isDate(finish) || !isDate(m_rangeBegin))
        return m_columnCount;
    return unitsInRange(m_rangeBegin, finish) / tileFactor() + 1;
}

qint64 VLTimelineGeometry::minutesPerColumn() const
{
    if (!m_config)
        return 0;
    const qint64 work = dayWork();
    qint64 minutes = 1;
    switch (bottomUnit()) {
    case VLTimeUnitYear: minutes = work * 365; break;
    case VLTimeUnitQuarter: minutes = qint64(double(work) * timelineGeometryDaysPerQuarter); break;
    case VLTimeUnitMonth: minutes = qint64(double(work) * timelineGeometryDaysPerMonth); break;
    case VLTimeUnitWeek: minutes = work * 7; break;
    case VLTimeUnitDay: minutes = work; break;
    case VLTimeUnitHour: minutes = 60; break;
    default: break;
    }
    return minutes * qint64(tileFactor());
}
