#include "VLMppResourceAvailabilityReader.h"

#include "VLMppUtility.h"

VLResourceAvailabilityList VLMppResourceAvailabilityReader::resourceAvailabilityWithData(const uchar *data, int size)
{
    VLResourceAvailabilityList items;
    if (!data || size < 2)
        return items;
    const int count = getShort(data, 0);
    for (int k = 0; k < count; ++k) {
        const qint64 row = 12 + 20 * qint64(k);
        // The row and the start of the next one, which ends this period.
        if (row + 24 > size)
            break;
        const double percent = getDouble(data, int(row) + 4);
        if (!(percent > 0.0))
            continue;
        items.append(std::make_shared<VLResourceAvailabilityItem>(getTimestamp(data, int(row)),
                                                                  getTimestamp(data, int(row) + 20), percent / 100.0));
    }
    return items;
}
