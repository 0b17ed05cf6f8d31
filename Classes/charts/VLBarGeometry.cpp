#include "VLBarGeometry.h"

#include "VLAttentionMarking.h"
#include "VLBarStyle.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLTaskSection.h"
#include "VLTimelineGeometry.h"

#include <algorithm>
#include <cmath>

// ---- Time axis ----

QRectF VLTimelineTimeAxis::rectForStart(VLDateTime start, VLDateTime finish) const
{
    return m_timeline.rectForStart(start, finish);
}

double VLTimelineTimeAxis::posForDate(VLDateTime date) const
{
    return m_timeline.posForDate(date);
}

// ---- Bar geometry ----

VLBarGeometry::VLBarGeometry(
    VLProject &project, const QString &viewName, const VLTimelineGeometry &timeline, double scaleFactor)
    : m_timeline(timeline)
    , m_axis(timeline)
    , m_layout(project, viewName, m_axis, scaleFactor)
{
}

VLDateTime VLBarGeometry::dateTimeForPos(double x) const
{
    const double width = m_timeline.columnWidth();
    const quint64 column = m_timeline.columnAtPoint(x);
    if (width <= 0 || column == VLTimelineGeometry::noColumn)
        return m_timeline.rangeBegin();
    const VLDateTime date = m_timeline.dateForColumn(column);
    if (!isDate(date))
        return date;
    const double offset = x - double(column) * width;
    switch (m_timeline.bottomUnit()) {
    case VLTimeUnitHour: {
        const double minutesPerPoint = double(m_timeline.minutesPerColumn()) / width;
        return date + VLDateTime(std::llround(minutesPerPoint * offset));
    }
    case VLTimeUnitDay: {
        // A column of several days lays each day's working time into its own
        // part of the column: whole days first, then the working minutes of
        // the day the position falls in.
        const quint64 tile = std::max<quint64>(1, m_timeline.tileFactor());
        const double dayWidth = width / double(tile);
        const double day = std::clamp(std::floor(offset / dayWidth), 0.0, double(tile - 1));
        const double inDay = offset - day * dayWidth;
        const VLCalendar *calendar = m_timeline.project() ? m_timeline.project()->projectCalendar() : nullptr;
        const qint64 workStart = calendar ? calendar->workingTimeStart() : 0;
        const qint64 workFinish = calendar ? calendar->workingTimeFinish() : VLMinutesPerDay;
        const qint64 dayWork = workFinish > workStart ? workFinish - workStart : VLMinutesPerDay;
        return date + VLDateTime(qint64(day) * VLMinutesPerDay + workStart
                          + std::llround(double(dayWork) / dayWidth * inDay));
    }
    default:
        return date;
    }
}

bool VLBarGeometry::drawsRollups(const VLTask &task)
{
    return task.summary() && !task.isExpanded() && task.drawRollup() && !task.rollupTasks().isEmpty();
}

double VLBarGeometry::placeRow(
    VLTask &task, const QRectF &rowRect, VLBarStyle *style, const VLContentViewDisplayConfig *config)
{
    m_layout.positions().place(&task).rowRect = rowRect;
    {
        // The texts of a marked task are laid out as it draws: in the
        // attention colour.
        const VLAttentionScope<VLBarStyle> marking(style, config, task);
        m_layout.updateRectsForTask(task, style);
    }
    const double barRowHeight = rectsOf(&task).barRect.height() + VLBarLayout::barRowMargin;
    if (drawsRollups(task)) {
        updateRectsForChildTasksOfCollapsedSummary(
            task, QRectF(rowRect.x(), rowRect.y(), rowRect.width(), barRowHeight));
    }
    return barRowHeight;
}

QColor VLBarGeometry::linkColor(const VLTask &predecessor, VLBarStyle *style, const VLContentViewDisplayConfig *config)
{
    const QColor plain = VLBarLayout::plainLinkColor(
        config && config->effectiveBackgroundColor().isValid() ? config->effectiveBackgroundColor() : QColor(Qt::white));
    if (!style || !config || !VLViewMarksEntry(config, predecessor))
        return plain;
    const VLAttentionScope<VLBarStyle> marking(style, config, predecessor);
    const QColor color = style->barStrokeColorForBarType(0);
    return color.isValid() ? color : plain;
}

QRectF VLBarGeometry::linkFrame(const QRectF &predecessorBar, const QRectF &successorBar)
{
    const QRectF united = predecessorBar.united(successorBar);
    return united.adjusted(-VLBarLayout::linkFrameMargin, 0, VLBarLayout::linkFrameMargin, 0);
}

void VLBarGeometry::sortLinksByFrameTop(std::vector<VLLink *> &links) const
{
    const VLBarPositions &positions = m_layout.positions();
    std::stable_sort(links.begin(), links.end(),
        [&](const VLLink *a, const VLLink *b) { return positions.of(a).frame.y() < positions.of(b).frame.y(); });
}

QRectF VLBarGeometry::contextButtonRect(const QRectF &trackingRect)
{
    return QRectF(trackingRect.x() + trackingRect.width() + 3.5,
        trackingRect.y() + trackingRect.height() / 2 - contextButtonHeight / 2, contextButtonWidth,
        contextButtonHeight);
}

double VLBarGeometry::scaledDefaultRowHeight(double lineHeight, double scaleFactor)
{
    qint64 height = qint64(std::floor(lineHeight * scaleFactor));
    if (height % 2 == 0)
        ++height; // bars are always an odd number of points high
    return double(height) + VLBarLayout::barRowMargin;
}

QPainterPath VLBarGeometry::selectionPath(const std::set<qint64> &selectedRows, double x, double width,
    const std::function<QRectF(qint64)> &rowRect, const QRectF &selectedRect)
{
    QPainterPath path;
    if (selectedRows.empty())
        return path;
    const auto lineAt = [&](double y) {
        path.moveTo(x, y);
        path.lineTo(x + width, y);
    };
    if (selectedRows.size() == 1 && !selectedRect.isNull()) {
        if (width > 0) {
            lineAt(selectedRect.y());
            lineAt(selectedRect.y() + selectedRect.height());
        }
        return path;
    }
    // A line above and below every block of adjacent rows; the first row's
    // line lies a point lower so that it shows under the header.
    for (const qint64 row : selectedRows) {
        const QRectF r = rowRect(row);
        const double top = row == 0 ? r.y() + 1 : r.y();
        const double height = row == 0 ? r.height() : r.height() + 1;
        if (row == 0 || !selectedRows.count(row - 1))
            lineAt(top);
        if (!selectedRows.count(row + 1))
            lineAt(top + height);
    }
    return path;
}

// ---- Link band ----

void VLLinkBand::clear()
{
    m_entries.clear();
    m_longestSpan = 0;
}

void VLLinkBand::assign(std::vector<Entry> entries)
{
    m_entries = std::move(entries);
    std::stable_sort(
        m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.top < b.top; });
    m_longestSpan = 0;
    for (const Entry &entry : m_entries)
        m_longestSpan = std::max(m_longestSpan, entry.bottom - entry.top);
}

std::vector<VLLink *> VLLinkBand::linksBetween(double top, double bottom) const
{
    std::vector<VLLink *> links;
    // No link starting further up than the longest span reaches the band.
    const double from = top - m_longestSpan;
    auto it = std::lower_bound(
        m_entries.begin(), m_entries.end(), from, [](const Entry &entry, double y) { return entry.top < y; });
    for (; it != m_entries.end() && it->top <= bottom; ++it) {
        if (it->bottom >= top)
            links.push_back(it->link);
    }
    return links;
}

// ---- Rows of tasks ----

void VLTaskRows::reset(qint64 taskCount)
{
    // assign() writes every slot: no row of the layout before survives.
    m_byId.assign(std::size_t(std::max<qint64>(taskCount, 0)), Slot());
    m_others.clear();
}

void VLTaskRows::insert(const VLTask *task, qint64 row)
{
    if (!task)
        return;
    const qint64 id = task->taskId();
    if (id >= 0 && std::size_t(id) < m_byId.size()) {
        Slot &slot = m_byId[std::size_t(id)];
        if (!slot.task || slot.task == task) {
            slot = { task, row };
            return;
        }
    }
    m_others.insert(task, row);
}

qint64 VLTaskRows::rowOf(const VLTask *task) const
{
    if (!task)
        return notFound;
    const qint64 id = task->taskId();
    if (id >= 0 && std::size_t(id) < m_byId.size() && m_byId[std::size_t(id)].task == task)
        return m_byId[std::size_t(id)].row;
    return m_others.value(task, notFound);
}
