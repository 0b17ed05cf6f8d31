#include "VLWorkingTimesValidation.h"

namespace {

constexpr int minutesPerDay = 1440;

VLWorkingTimeRefusal refuse(const char *key, VLWorkingTimeControl control, int period = 0)
{
    return { QString::fromLatin1(key), control, period };
}

// An end at 0:00 is midnight at the end of the day.
int endOf(int to)
{
    return to == 0 ? minutesPerDay : to;
}

} // namespace

std::optional<VLWorkingTimeRefusal> validateWorkingTimes(const VLWorkingTimesShown &shown)
{
    using enum VLWorkingTimeControl;
    if (shown.allWeekdaysWorkfree)
        return refuse("VLCalendarHasNoWorkingDay", WorkfreeCheckBox);
    if (!shown.checkTimes)
        return std::nullopt;

    if (!shown.from[0])
        return refuse("VLShiftHasNoStartTime", From, 0);
    if (!shown.to[0])
        return refuse("VLShiftHasNoEndTime", To, 0);
    const int from1 = *shown.from[0];
    const int end1 = endOf(*shown.to[0]);
    if (from1 > minutesPerDay)
        return refuse("VLShiftNoTime", From, 0);
    if (end1 <= from1)
        return refuse("VLShiftEndBeforeStart", To, 0);
    if (end1 > minutesPerDay)
        return refuse("VLShiftNoTime", To, 0);

    int previousEnd = end1;
    for (int k = 1; k < VLWorkingPeriodCount; ++k) {
        const bool hasFrom = shown.from[k].has_value();
        const bool hasTo = shown.to[k].has_value();
        if (!hasFrom && !hasTo)
            continue;
        // Periods are filled from the first on, without a gap.
        if (k >= 2 && !shown.from[k - 1] && !shown.to[k - 1])
            return refuse("VLShiftHasNoStartTime", From, k - 1);
        if (!hasFrom)
            return refuse("VLShiftHasNoStartTime", From, k);
        if (!hasTo)
            return refuse("VLShiftHasNoEndTime", To, k);
        const int from = *shown.from[k];
        const int end = endOf(*shown.to[k]);
        // The last period may begin where the previous one ends and may be
        // empty; the others may not.
        const bool last = k == VLWorkingPeriodCount - 1;
        if (last ? from < previousEnd : from <= previousEnd)
            return refuse("VLShiftStartBeforeLastStart", From, k);
        if (from > minutesPerDay)
            return refuse("VLShiftNoTime", From, k);
        if (last ? end < from : end <= from)
            return refuse("VLShiftEndBeforeStart", To, k);
        if (end > minutesPerDay)
            return refuse("VLShiftNoTime", To, k);
        previousEnd = end;
    }
    return std::nullopt;
}
