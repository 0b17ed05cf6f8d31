#include "VLTimePhasedBaselineCostDataItem.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

#include <algorithm>
#include <cmath>

namespace
{

double validCost(double cost)
{
    return (std::isnan(cost) || cost < 0.0) ? 0.0 : cost;
}

} // namespace

void VLTimePhasedBaselineCostDataItem::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInt64(VLTimephasedBaselineCostDataItemStartKey, start);
    coder.encodeInt64(VLTimephasedBaselineCostDataItemFinishKey, finish);
    coder.encodeInteger(VLTimephasedBaselineCostDataItemOffsetKey, offset);
    coder.encodeInteger(VLTimephasedBaselineCostDataItemDurationKey, duration);
    coder.encodeDouble(VLTimephasedBaselineCostDataItemCostKey, cost);
    coder.encodeDouble(VLTimephasedBaselineCostDataItemCummulativeCostKey, cummulativeCost);
}

void VLTimePhasedBaselineCostDataItem::initWithCoder(VLArchiveDecoder &coder)
{
    start = coder.decodeInt64(VLTimephasedBaselineCostDataItemStartKey);
    finish = coder.decodeInt64(VLTimephasedBaselineCostDataItemFinishKey);
    offset = std::max<qint64>(coder.decodeInteger(VLTimephasedBaselineCostDataItemOffsetKey), 0);
    duration = std::max<qint64>(coder.decodeInteger(VLTimephasedBaselineCostDataItemDurationKey), 0);
    cost = validCost(coder.decodeDouble(VLTimephasedBaselineCostDataItemCostKey));
    cummulativeCost = validCost(coder.decodeDouble(VLTimephasedBaselineCostDataItemCummulativeCostKey));
}
