// The day table of a calendar's exception spans, for the calendar's own
// sources only: every day from the first span's first day to the last
// span's last day with the working minutes of the days before it and the
// first span not over before it. Sums of working time over days are then a
// subtraction, a day's span a look-up, and the day that a number of working
// minutes reaches a binary search in one array, where the spans alone need
// a search over them, the weeks between them counted off and a day walk.
#pragma once

#include "VLCalendar.h"

#include <cstdint>
#include <vector>

struct VLCalendar::DayTable {
    // Day number of the first day.
    qint64 firstDay = 0;
    // minutesBefore[i]: the working minutes of the days [firstDay, firstDay + i),
    // one more entry than there are days.
    std::vector<qint64> minutesBefore;
    // nextSpan[i]: the index of the first span whose last day is firstDay + i
    // or later.
    std::vector<std::uint32_t> nextSpan;

    qint64 dayCount() const { return qint64(nextSpan.size()); }
    // The day number one past the last day.
    qint64 endDay() const { return firstDay + dayCount(); }
    bool holds(qint64 day) const { return day >= firstDay && day < endDay(); }
};
