// The presets of the three timescale tiers for each bottom unit, the zoom
// ladder that zooming walks, and the rule that keeps the tiers ordered from
// the coarsest on top to the finest at the bottom.
#pragma once

#include <QtCore/QtGlobal>

#include <array>
#include <span>

struct VLTimescaleTierPreset {
    qint32 unit;
    // The preset serves tile factors up to this one (and above the row before).
    quint64 maximumTileFactor;
    std::array<qint32, 3> units;
    std::array<quint64, 3> formats;
};

// The unit and tile factor of a bottom tier.
struct VLTimescaleZoomStep {
    qint32 unit;
    quint64 tileFactor;
    bool operator==(const VLTimescaleZoomStep &) const = default;
};

struct VLTimescaleZoomRung {
    qint32 unit;
    quint64 minimumTileFactor;
    quint64 maximumTileFactor;
    VLTimescaleZoomStep zoomIn;
    VLTimescaleZoomStep zoomOut;
};

std::span<const VLTimescaleTierPreset> VLTimescaleTierPresets();
// The preset of a unit at a tile factor; null for a unit off the scale.
const VLTimescaleTierPreset *VLTimescalePresetForUnit(qint32 unit, quint64 tileFactor);

std::span<const VLTimescaleZoomRung> VLTimescaleZoomLadder();
// Where one zoom step leads; the step itself at the ends of the ladder.
VLTimescaleZoomStep VLTimescaleZoomStepFrom(VLTimescaleZoomStep step, bool zoomIn);

// The units of the tiers after tier `row` took `unit`, and which tiers the
// change rewrote: tiers above that are finer become coarser step by step,
// tiers below that are coarser become finer.
struct VLTimescaleTierCascade {
    std::array<qint32, 3> units;
    std::array<bool, 3> rewritten;
};
VLTimescaleTierCascade VLCascadeTierUnits(const std::array<qint32, 3> &units, qint32 unit, std::size_t row);
