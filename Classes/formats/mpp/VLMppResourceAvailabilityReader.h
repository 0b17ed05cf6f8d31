// A resource's availability periods as an MPP file keeps them: a count and
// rows of (start, percent), each period ending where the next row starts.
#pragma once

#include "VLResourceAvailabilityItem.h"

class VLMppResourceAvailabilityReader
{
public:
    // The periods with units above 0, in file order; rows whose bytes or
    // following start lie beyond size are not read.
    static VLResourceAvailabilityList resourceAvailabilityWithData(const uchar *data, int size);
};
