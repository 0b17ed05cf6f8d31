// The intervals that a date range touches, as the range questions of the
// timephased data walk them: in list order, passing over those that end
// before the range and stopping at the first that starts after it.
#pragma once

#include "VLTimePhasedDataItem.h"

#include <ranges>

inline auto itemsTouching(const VLTimePhasedDataItemList &items, VLDateTime from, VLDateTime to)
{
    return items | std::views::filter([from](const VLTimePhasedDataItem &item) { return item.finish >= from; })
        | std::views::take_while([to](const VLTimePhasedDataItem &item) { return item.start <= to; });
}
