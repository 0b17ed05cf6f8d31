#include "VLTimescaleTiers.h"

#include "VLCommons.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUpdateScope.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr quint64 any = std::numeric_limits<quint64>::max();
constexpr qint32 kYear = VLTimeUnitYear;
constexpr qint32 kQuarter = VLTimeUnitQuarter;
constexpr qint32 kMonth = VLTimeUnitMonth;
constexpr qint32 kWeek = VLTimeUnitWeek;
constexpr qint32 kDay = VLTimeUnitDay;
constexpr qint32 kHour = VLTimeUnitHour;
constexpr qint32 kMinute = VLTimeUnitMinute;

constexpr VLTimescaleTierPreset presets[] = {
    { kYear, any, { kYear, kYear, kYear }, { 102, 102, 100 } },
    { kQuarter, any, { kYear, kYear, kQuarter }, { 102, 100, 82 } },
    { kMonth, any, { kYear, kQuarter, kMonth }, { 100, 81, 63 } },
    { kWeek, any, { kQuarter, kMonth, kWeek }, { 80, 60, 44 } },
    { kDay, 2, { kMonth, kWeek, kDay }, { 60, 44, 9 } },
    { kDay, 7, { kQuarter, kMonth, kDay }, { 80, 60, 13 } },
    // Eight days or more per column: the bottom tier counts weeks, each
    // labelled with the day of the month it starts on.
    { kDay, any, { kQuarter, kMonth, kWeek }, { 80, 61, 13 } },
    { kHour, 5, { kWeek, kDay, kHour }, { 44, 0, 132 } },
    { kHour, any, { kWeek, kDay, kHour }, { 44, 2, 132 } },
    { kMinute, any, { kDay, kHour, kMinute }, { 0, 131, 121 } },
};

constexpr VLTimescaleZoomRung ladder[] = {
    { kYear, 1, 1, { kQuarter, 1 }, { kYear, 1 } },
    { kYear, 2, any, { kQuarter, 1 }, { kYear, 1 } },
    { kQuarter, 1, any, { kMonth, 1 }, { kYear, 1 } },
    { kMonth, 1, any, { kWeek, 1 }, { kQuarter, 1 } },
    { kWeek, 1, any, { kDay, 1 }, { kMonth, 1 } },
    { kDay, 1, 2, { kHour, 6 }, { kDay, 3 } },
    { kDay, 3, 6, { kDay, 1 }, { kDay, 7 } },
    { kDay, 7, any, { kDay, 3 }, { kWeek, 1 } },
    { kHour, 1, 2, { kMinute, 15 }, { kHour, 3 } },
    { kHour, 3, 5, { kHour, 1 }, { kHour, 6 } },
    { kHour, 6, any, { kHour, 3 }, { kDay, 1 } },
    { kMinute, 1, 1, { kMinute, 1 }, { kMinute, 15 } },
    { kMinute, 2, 14, { kMinute, 1 }, { kMinute, 15 } },
    { kMinute, 15, any, { kMinute, 1 }, { kHour, 1 } },
};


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
        edge = std::max(edge - 1, kYear);
        cascade.units[above] = edge;
        cascade.rewritten[above] = true;
    }
    edge = unit;
    for (std::size_t below = row + 1; below < 3; ++below) {
        if (cascade.units[below] >= edge)
            continue;
        edge = std::min(edge + 1, kMinute);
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
    formatTimelineForUnitType(kYear);
}

void VLTimelineClientDisplayConfig::formatTimelineQuarter()
{
    formatTimelineForUnitType(kQuarter);
}

void VLTimelineClientDisplayConfig::formatTimelineMonth()
{
    formatTimelineForUnitType(kMonth);
}

void VLTimelineClientDisplayConfig::formatTimelineWeek()
{
    formatTimelineForUnitType(kWeek);
}

void VLTimelineClientDisplayConfig::formatTimelineDay()
{
    formatTimelineForUnitType(kDay);
}

void VLTimelineClientDisplayConfig::formatTimelineHour()
{
    formatTimelineForUnitType(kHour);
}

void VLTimelineClientDisplayConfig::formatTimelineMinute()
{
    formatTimelineForUnitType(kMinute);
}

void VLTimelineClientDisplayConfig::writeTier(quint64 row, qint32 unit, quint64 format)
{
    m_timelineUnitType[row] = unit;
    m_timelineDisplayFormat[row] = format;
    updateDerivedFlags(row);
}

void VLTimelineClientDisplayConfig::setTimelineUnitType(qint32 unit, quint64 row)
{
    if (row > 2 || !VLIsTimeUnit(unit) || m_timelineUnitType[row] == unit)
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
    VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    const VLTimescaleZoomStep current { m_timelineUnitType[2], m_timelineTileFactor };
    const VLTimescaleZoomStep next = VLTimescaleZoomStepFrom(current, in);
    if (next != current) {
        m_timelineZoomLevel += in ? -1 : 1;
        m_timelineUnitType[2] = next.unit;
        m_timelineTileFactor = next.tileFactor;
        formatTimelineForUnitType(next.unit);
    }
    quiet.restore();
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
