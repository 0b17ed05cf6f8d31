#include "VLBaseUsageDetailValue.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

#include <algorithm>
#include <cmath>

QString VLBaseUsageDetailValue::description() const
{
    return QString::asprintf("Duration: %lu, Work: %f, Cost: %f", (unsigned long)_duration, _baseWork, _baseCost);
}

void VLBaseUsageDetailValue::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLBaseUsageDetailValueDurationKey, _duration);
    coder.encodeDouble(VLBaseUsageDetailValueWorkKey, _baseWork);
    coder.encodeDouble(VLBaseUsageDetailValueCostKey, _baseCost);
}

void VLBaseUsageDetailValue::initWithCoder(VLArchiveDecoder &coder)
{
    _duration = std::max<qint64>(coder.decodeInteger(VLBaseUsageDetailValueDurationKey), 0);
    const double work = coder.decodeDouble(VLBaseUsageDetailValueWorkKey);
    const double cost = coder.decodeDouble(VLBaseUsageDetailValueCostKey);
    _baseWork = std::isfinite(work) ? work : 0.0;
    _baseCost = std::isfinite(cost) ? cost : 0.0;
}
