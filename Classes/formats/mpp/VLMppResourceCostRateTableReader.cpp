#include "VLMppResourceCostRateTableReader.h"

#include "VLMppUtility.h"

#include <algorithm>

namespace {

constexpr int VLMppCostRateHeaderSize = 16;
constexpr int VLMppCostRateRowSize = 44;

VLUnitFormat mppCostRateFormat(int value)
{
    if (value < int(VLUnitFormat::Minutes) || value > int(VLUnitFormat::NoTimeUnit))
        return VLUnitFormat::Hours;
    return VLUnitFormat(value);
}

} // namespace

VLResourceCostRateTable VLMppResourceCostRateTableReader::costRateTableWithData(const uchar *data, int size)
{
    VLResourceCostRateTable items;
    if (!data || size < VLMppCostRateHeaderSize + VLMppCostRateRowSize)
        return items;
    VLDateTime previousEnd = nullDate;
    for (qint64 row = VLMppCostRateHeaderSize; row + VLMppCostRateRowSize <= size; row += VLMppCostRateRowSize) {
        const int at = int(row);
        auto item = VLResourceCostRateTableItem::costRateTableItem();
        item->setStandardRate(getDouble(data, at) / 60.0);
        item->setStandardRateFormat(mppCostRateFormat(getShort(data, at + 8)));
        item->setOvertimeRate(getDouble(data, at + 16) / 60.0);
        item->setOvertimeRateFormat(mppCostRateFormat(getShort(data, at + 24)));
        item->setCostPerUse(getDouble(data, at + 32) / 100.0);
        const VLDateTime end = getTimestamp(data, at + 40);
        item->setEndDate(end == nullDate ? lastDate : end);
        if (previousEnd != nullDate)
            item->setStartDate(previousEnd);
        previousEnd = item->endDate();
        items.append(item);
    }
    std::stable_sort(items.begin(), items.end(), [](const VLResourceCostRateTableItemPtr &a,
                                                    const VLResourceCostRateTableItemPtr &b) { return a->compare(*b) < 0; });
    return items;
}
