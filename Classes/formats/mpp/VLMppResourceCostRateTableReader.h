// One of a resource's cost rate tables as an MPP file keeps it: rows of
// rates and cost per use, each valid up to its end date.
#pragma once

#include "VLResourceCostRateTableItem.h"

class VLMppResourceCostRateTableReader
{
public:
    // The whole rows within size, each starting where the one before it ends,
    // sorted by end date (rows with equal ends keep their order). Rates are
    // per minute; a format outside minutes to no time unit becomes hours.
    static VLResourceCostRateTable costRateTableWithData(const uchar *data, int size);
};
