#include "VLTimescaleTiers.h"

#include "VLCommons.h"
#include "VLTimelineClientDisplayConfig.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr quint64 any = std::numeric_limits<quint64>::max();
constexpr qint32 year = VLTimeUnitYear;
constexpr qint32 quarter = VLTimeUnitQuarter;
constexpr qint32 month = VLTimeUnitMonth;
constexpr qint32 week = VLTimeUnitWeek;
constexpr qint32 day = VLTimeUnitDay;
constexpr qint32 hour = VLTimeUnitHour;
constexpr qint32 minute = VLTimeUnitMinute;

constexpr VLTimescaleTierPreset presets[] = {
    { year, any, { year, year, year }, { 102, 102, 100 } },
    { quarter, any, { year, year, quarter }, { 102, 100, 82 } },
    { month, any, { year, quarter, month }, { 100, 81, 63 } },
    { week, any, { quarter, month, week }, { 80, 60, 44 } },
    { day, 2, { month, week, day }, { 60, 44, 9 } },
    { day, 7, { quarter, month, day }, { 80, 60, 13 } },
    // Eight days or more per column: the bottom tier counts weeks, each
    // labelled with the day of the month it starts on.
    { day, any, { quarter, month, week }, { 80, 61, 13 } },
    { hour, 5, { week, day, hour }, { 44, 0, 132 } },
    { hour, any, { week, day, hour }, { 44, 2, 132 } },
    { minute, any, { day, hour, minute }, { 0, 131, 121 } },
};

constexpr VLTimescaleZoomRung ladder[] = {
    { year, 1, 1, { quarter, 1 }, { year, 1 } },
    { year, 2, any, { quarter, 1 }, { year, 1 } },
    { quarter, 1, any, { month, 1 }, { year, 1 } },
    { month, 1, any, { week, 1 }, { quarter, 1 } },
    { week, 1, any, { day, 1 }, { month, 1 } },
    { day, 1, 2, { hour, 6 }, { day, 3 } },
    { day, 3, 6, { day, 1 }, { day, 7 } },
    { day, 7, any, { day, 3 }, { week, 1 } },
    { hour, 1, 2, { minute, 15 }, { hour, 3 } },
    { hour, 3, 5, { hour, 1 }, { hour, 6 } },
    { hour, 6, any, { hour, 3 }, { day, 1 } },
    { minute, 1, 1, { minute, 1 }, { minute, 15 } },
    { minute, 2, 14, { minute, 1 }, { minute, 15 } },
    { minute, 15, any, { minute, 1 }, { hour, 1 } },
};

bool isUnit(qint32 unit)
{
    return unit >= year && unit <= minute;
}

} // namespace

std::span<const VLTimescaleTierPreset> VLTimescaleTierPresets()
{
    return presets;
}

const VLTimescaleTierPreset *VLTimescalePresetForUnit(qint32 unit, quint64 tileFactor)
{
    const auto *found = std::find_if(std::begin(presets), std::end(presets), [=](const VLTimescaleTierPreset &preset) {
        return preset.unit == unit && tileFactor <= preset.maximumTileFactor;
    });
    return found != std::end(presets) ? found : nullptr;
}

std::span<const VLTimescaleZoomRung> VLTimescaleZoomLadder()
{
    return ladder;
}

VLTimescaleZoomStep VLTimescaleZoomStepFrom(VLTimescaleZoomStep step, bool zoomIn)
{
    for (const VLTimescaleZoomRung &rung : ladder) {
        if (rung.unit == step.unit && step.tileFactor >= rung.minimumTileFactor
            && step.tileFactor <= rung.maximumTileFactor)
            return zoomIn ? rung.zoomIn : rung.zoomOut;
    }
    return step;
}

VLTimescaleTierCascade VLCascadeTierUnits(const std::array<qint32, 3> &units, qint32 unit, std::size_t row)
{
    VLTimescaleTierCascade cascade { units, {} };
    cascade.units[row] = unit;
    cascade.rewritten[row] = true;
    qint32 edge = unit;
    for (std::size_t above = row; above-- > 0;) {
        if (cascade.units[above] <= edge)
            continue;
        edge = std::max(edge - 1, year);
        cascade.units[above] = edge;
        cascade.rewritten[above] = true;
    }
    edge = unit;
    for (std::size_t below = row + 1; below < 3; ++below) {
        if (cascade.units[below] >= edge)
            continue;
        edge = std::min(edge + 1, minute);
        cascade.units[below] = edge;
        cascade.rewritten[below] = true;
    }
    return cascade;
}

// ---------------------------------------------------------------------------
// The tier operations of the timeline configuration

void VLTimelineClientDisplayConfig::formatTimelineForUnitType(qint32 unit)
{
    const VLTimescaleTierPreset *preset = VLTimescalePresetForUnit(unit, m_timelineTileFactor);
    if (!preset)
        return;
    registerTimelineUndo(QStringLiteral("VLUndoActionChangeTimeline"));
    for (quint64 row = 0; row < 3; ++row)
        writeTier(row, preset->units[row], preset->formats[row]);
    timelineRangeDidChange();
    postTimelineFormatChange(QStringLiteral("VLTimelineAllValues"));
}

void VLTimelineClientDisplayConfig::formatTimelineYear()
{
    formatTimelineForUnitType(year);
}

void VLTimelineClientDisplayConfig::formatTimelineQuarter()
{
    formatTimelineForUnitType(quarter);
}

void VLTimelineClientDisplayConfig::formatTimelineMonth()
{
    formatTimelineForUnitType(month);
}

void VLTimelineClientDisplayConfig::formatTimelineWeek()
{
    formatTimelineForUnitType(week);
}

void VLTimelineClientDisplayConfig::formatTimelineDay()
{
    formatTimelineForUnitType(day);
}

void VLTimelineClientDisplayConfig::formatTimelineHour()
{
    formatTimelineForUnitType(hour);
}

void VLTimelineClientDisplayConfig::formatTimelineMinute()
{
    formatTimelineForUnitType(minute);
}

void VLTimelineClientDisplayConfig::writeTier(quint64 row, qint32 unit, quint64 format)
{
    m_timelineUnitType[row] = unit;
    m_timelineDisplayFormat[row] = format;
    updateDerivedFlags(row);
}

void VLTimelineClientDisplayConfig::setTimelineUnitType(qint32 unit, quint64 row)
{
    if (row > 2 || !isUnit(unit) || m_timelineUnitType[row] == unit)
        return;
    registerTimelineUndo(QStringLiteral("VLUndoActionSetTimelineUnitType"));
    const qint32 bottomUnit = m_timelineUnitType[2];
    const VLTimescaleTierCascade cascade = VLCascadeTierUnits(m_timelineUnitType, unit, row);
    for (quint64 tier = 0; tier < 3; ++tier) {
        if (cascade.rewritten[tier])
            writeTier(tier, cascade.units[tier], standardFormatForTimelineUnitType(cascade.units[tier]));
    }
    // The columns follow the bottom tier, also when a change further up
    // pushed it to a finer unit.
    if (m_timelineUnitType[2] != bottomUnit)
        timelineRangeDidChange();
    postTimelineFormatChange(QStringLiteral("VLTimelineAllValues"));
}

void VLTimelineClientDisplayConfig::zoom(bool in)
{
    // Also a step at the end of the ladder is one the user can undo.
    registerTimelineUndo(QStringLiteral("VLUndoActionChangeTimeline"));
    const bool registerUndo = m_registerUndo;
    const bool notify = m_notify;
    m_registerUndo = false;
    m_notify = false;
    const VLTimescaleZoomStep current { m_timelineUnitType[2], m_timelineTileFactor };
    const VLTimescaleZoomStep next = VLTimescaleZoomStepFrom(current, in);
    if (next != current) {
        m_timelineZoomLevel += in ? -1 : 1;
        m_timelineUnitType[2] = next.unit;
        m_timelineTileFactor = next.tileFactor;
        formatTimelineForUnitType(next.unit);
    }
    m_registerUndo = registerUndo;
    m_notify = notify;
    postTimelineFormatChange(QStringLiteral("VLTimelineZoomLevel"));
}

void VLTimelineClientDisplayConfig::zoomIn()
{
    zoom(true);
}

void VLTimelineClientDisplayConfig::zoomOut()
{
    zoom(false);
}

void VLTimelineClientDisplayConfig::zoomActual()
{
    restoreDefaults();
    postTimelineFormatChange(QStringLiteral("VLTimelineZoomLevel"));
    postTimelineFormatChange(QStringLiteral("TimelineDisplayType"));
}
