// The distribution of an assignment's work over time as an MPP file keeps it:
// planned, actual and actual overtime work blocks and the work and cost blocks
// of the eleven baselines, decoded into lists of period records that the
// model's timephased data is built from. Every record is read only while it
// lies wholly within its block.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QList>

#include <array>

class VLEntry;

// One period of work. Minutes are offsets from the assignment's start for the
// planned and actual records, working minutes from the baseline's start for
// baseline records (which alone carry dates).
struct VLMppTimephasedWorkDataItem {
    VLDateTime start = 0;
    VLDateTime finish = 0;
    qint32 offset = 0;
    qint32 duration = 0;
    double cumulativeWork = 0.0;
    double regularWork = 0.0;
    double actualRegularWork = 0.0;
    double actualOvertimeWork = 0.0;
    double workPerDay = 0.0;
    bool modified = false;
};

// One period of baseline cost.
struct VLMppTimephasedCostDataItem {
    VLDateTime start = 0;
    VLDateTime finish = 0;
    qint32 offset = 0;
    qint32 duration = 0;
    double cumulativeCost = 0.0;
    double cost = 0.0;
    bool modified = false;
};

// One var-data block of an assignment; no data when the file has none.
// The bytes belong to the caller.
struct VLMppTimephasedBlock {
    const uchar *data = nullptr;
    qint32 size = 0;
};

// The assignment's blocks: planned work, actual work, actual overtime work,
// then the work of baselines 0 to 10, then their cost.
using VLMppTimephasedBlocks = std::array<VLMppTimephasedBlock, 25>;

class VLMppTimephasedDataReader
{
public:
    static constexpr int PlannedWorkBlock = 0;
    static constexpr int ActualWorkBlock = 1;
    static constexpr int ActualOvertimeWorkBlock = 2;
    static constexpr int FirstBaselineWorkBlock = 3;
    static constexpr int FirstBaselineCostBlock = 14;
    static constexpr int BaselineCount = 11;

    static QList<VLMppTimephasedWorkDataItem> timephasedActualWorkWithData(const VLMppTimephasedBlocks &blocks, double units);
    static QList<VLMppTimephasedWorkDataItem> timephasedActualOvertimeWorkWithData(const VLMppTimephasedBlocks &blocks);
    // The whole work list: the actual records, then the planned records
    // shifted to follow them (without planned records, the remaining work
    // of the block's header as one period), with the actual overtime laid over the periods
    // it covers and the cumulative work summed anew. custom answers whether
    // the distribution departs from a plain contour.
    static QList<VLMppTimephasedWorkDataItem> timephasedWorkWithData(const VLMppTimephasedBlocks &blocks,
                                                             const QList<VLMppTimephasedWorkDataItem> &actualWork,
                                                             const QList<VLMppTimephasedWorkDataItem> &actualOvertimeWork,
                                                             double units, bool *custom);
    // The periods of the entry's baseline at that index (0 to 10), measured
    // on the entry's calculation calendar; empty without that baseline.
    static QList<VLMppTimephasedWorkDataItem> timephasedBaselineWorkWithData(const VLMppTimephasedBlocks &blocks,
                                                                     int baselineIndex, const VLEntry *entry);
    static QList<VLMppTimephasedCostDataItem> timephasedBaselineCostWithData(const VLMppTimephasedBlocks &blocks,
                                                                     int baselineIndex, const VLEntry *entry);
};
