// The arithmetic of working time: finishes from starts, starts from finishes,
// durations between dates and dates moved by working minutes.
//
// Conventions: a finish that uses up an interval lies at that interval's end;
// a date at 00:00 that ends a span of working time stands for 24:00 of the
// previous day; elapsed work ignores the calendar.
//
// Whole days are summed and searched through workingMinutesOfDays(): whole
// weeks count arithmetically and each exception range adds what it changes
// against the plain weeks, so a span of years costs a few binary searches
// instead of a walk over every day.
#include "VLCalendar.h"
#include "VLCalendarDayTable.h"

#include "VLCommons.h"

#include <algorithm>

namespace
{

bool isNoDate(VLDateTime date)
{
    return !isDate(date);
}

int validSlotCount(const VLCalendarWeekday *day)
{
    return day && day->isWorkingDay() ? day->validWorkingTimesCount() : 0;
}

bool isOpenAllDay(const VLCalendarWeekday &day)
{
    return day.workingTime() == 1440 || (day.fromTimeAtIndex(0) == 0 && day.toTimeAtIndex(0) == 1440);
}

VLDateTime dateAtDay(qint64 dayNumber, qint64 time)
{
    return dayNumber * VLMinutesPerDay + time;
}

// The other end of a span, from the end given, where no working time needs
// counting: an open date stays, an elapsed span counts plain minutes (away
// in the direction 1 or -1), an empty span ends where it begins.
std::optional<VLDateTime> uncountedSpanEnd(VLDateTime from, const _VLDateData &data, qint64 direction)
{
    if (isNoDate(from))
        return from;
    if (data.durationEnumerated)
        return from + direction * (data.duration + std::max<qint64>(data.splitDuration, 0));
    if (data.duration <= 0)
        return from;
    return std::nullopt;
}

// Walks the day's working slots back from time, using up the remaining
// minutes: the date where they run out, or none when the day holds too few
// before time (time is then the start of the earliest slot used and
// remaining what is still to place).
std::optional<VLDateTime> takeBackwardWithinDay(
    qint64 dayNumber, qint64 &time, qint64 &remaining, const VLCalendarWeekday *day)
{
    for (int i = validSlotCount(day) - 1; i >= 0; --i) {
        const qint64 from = day->fromTimeAtIndex(i);
        if (from >= time)
            continue;
        const qint64 end = std::min<qint64>(day->toTimeAtIndex(i), time);
        const qint64 offered = end - from;
        if (remaining <= offered)
            return dateAtDay(dayNumber, end - remaining);
        remaining -= offered;
        time = from;
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------
// Whole days

qint64 VLCalendar::weekdayMinutesOfDays(qint64 fromDay, qint64 toDay) const
{
    if (toDay <= fromDay)
        return 0;
    const qint64 days = toDay - fromDay;
    const qint64 first = weekdayIndexOfDayNumber(fromDay);
    const qint64 rest = days % 7;
    return (days / 7) * m_weekPrefix[7] + m_weekPrefix[first + rest] - m_weekPrefix[first];
}

qint64 VLCalendar::plainMinutesOfDays(qint64 fromDay, qint64 toDay)
{
    qint64 minutes = 0;
    for (qint64 day = fromDay; day < toDay; ++day) {
        const VLCalendarWeekday *weekday = dayOfDayNumber(day);
        minutes += weekday ? weekday->workingTime() : 0;
    }
    return minutes;
}

qint64 VLCalendar::workingMinutesOfDays(qint64 fromDay, qint64 toDay)
{
    if (toDay <= fromDay)
        return 0;
    if (m_usesPlainDayWalk)
        return plainMinutesOfDays(fromDay, toDay);
    if (const DayTable *table = dayTable()) {
        if (toDay <= table->firstDay || fromDay >= table->endDay())
            return weekdayMinutesOfDays(fromDay, toDay);
        const qint64 low = std::max(fromDay, table->firstDay);
        const qint64 high = std::min(toDay, table->endDay());
        return weekdayMinutesOfDays(fromDay, low)
            + table->minutesBefore[size_t(high - table->firstDay)] - table->minutesBefore[size_t(low - table->firstDay)]
            + weekdayMinutesOfDays(high, toDay);
    }
    qint64 minutes = weekdayMinutesOfDays(fromDay, toDay);
    const std::vector<ExceptionSpan> &spans = this->spans();
    if (spans.empty())
        return minutes;
    // Ranges ending on or after fromDay, up to the first that starts at toDay or later.
    const qsizetype first = firstSpanEndingFrom(fromDay);
    qsizetype end = first;
    const qsizetype count = qsizetype(spans.size());
    // Short spans hold a range or two: step over them before searching.
    for (int step = 0; end < count && spans[size_t(end)].firstDay < toDay; ++step, ++end) {
        if (step == 3) {
            end = std::lower_bound(spans.begin() + end, spans.end(), toDay,
                      [](const ExceptionSpan &span, qint64 day) { return span.firstDay < day; })
                - spans.begin();
            break;
        }
    }
    if (first >= end)
        return minutes;
    auto partialDelta = [&](qsizetype index) {
        const ExceptionSpan &span = spans[size_t(index)];
        const qint64 low = std::max(fromDay, span.firstDay);
        const qint64 high = std::min(toDay - 1, span.lastDay);
        return (high - low + 1) * span.minutes - weekdayMinutesOfDays(low, high + 1);
    };
    minutes += partialDelta(first);
    if (end - 1 > first) {
        minutes += partialDelta(end - 1);
        minutes += spans[size_t(end - 1)].deltaBefore - spans[size_t(first + 1)].deltaBefore;
    }
    return minutes;
}

qint64 VLCalendar::minutesOfDay(qint64 day) const
{
    if (const DayTable *table = dayTable(); table && table->holds(day)) {
        const size_t index = size_t(day - table->firstDay);
        return table->minutesBefore[index + 1] - table->minutesBefore[index];
    }
    const std::vector<ExceptionSpan> &spans = this->spans();
    if (!spans.empty()) {
        const size_t index = size_t(firstSpanEndingFrom(day));
        if (index < spans.size() && spans[index].firstDay <= day)
            return spans[index].minutes;
    }
    const qint64 weekday = weekdayIndexOfDayNumber(day);
    return m_weekPrefix[size_t(weekday) + 1] - m_weekPrefix[size_t(weekday)];
}

qsizetype VLCalendar::firstSpanEndingFrom(qint64 day) const
{
    // Successive questions ask about nearby days: the answer to the last one,
    // or a neighbour of it, usually holds.
    const std::vector<ExceptionSpan> &spans = this->spans();
    const size_t count = spans.size();
    if (const DayTable *table = dayTable()) {
        if (day < table->firstDay)
            return 0;
        if (day >= table->endDay())
            return qsizetype(count);
        return qsizetype(table->nextSpan[size_t(day - table->firstDay)]);
    }
    const auto answers = [&](size_t index) {
        return (index == count || spans[index].lastDay >= day) && (index == 0 || spans[index - 1].lastDay < day);
    };
    Lookup &place = lookup();
    size_t index = std::min(place.spanCursor, count);
    if (!answers(index)) {
        if (index < count && answers(index + 1))
            ++index;
        else if (index > 0 && answers(index - 1))
            --index;
        else
            index = size_t(std::lower_bound(spans.begin(), spans.end(), day,
                               [](const ExceptionSpan &span, qint64 value) { return span.lastDay < value; })
                - spans.begin());
    }
    place.spanCursor = index;
    return qsizetype(index);
}

std::optional<qint64> VLCalendar::findDayForward(qint64 fromDay, qint64 minutes, qint64 *passed)
{
    return findDayWalking(fromDay, minutes, 1, passed);
}

std::optional<qint64> VLCalendar::findDayBackward(qint64 fromDay, qint64 minutes, qint64 *passed)
{
    return findDayWalking(fromDay, minutes, -1, passed);
}

std::optional<qint64> VLCalendar::findDayWalking(qint64 fromDay, qint64 minutes, qint64 step, qint64 *passed)
{
    qint64 unused = 0;
    if (!passed)
        passed = &unused;
    const qint64 target = std::max<qint64>(minutes, 1);
    if (m_usesPlainDayWalk) {
        qint64 sum = 0;
        for (qint64 i = 0, day = fromDay; i < VLMaximumDayWalk; ++i, day += step) {
            const VLCalendarWeekday *weekday = dayOfDayNumber(day);
            const qint64 before = sum;
            sum += weekday ? weekday->workingTime() : 0;
            if (sum >= target) {
                *passed = before;
                return day;
            }
        }
        return std::nullopt;
    }
    if (const DayTable *table = dayTable(); table && table->holds(fromDay)) {
        // The working minutes before each day only grow: the day sought is
        // where they pass the target counted from fromDay. Past the table's
        // end (or before its start) the search goes on over the spans.
        // Most answers lie a few days or weeks away: the search gallops out
        // from fromDay before it halves, and so reads the lines near it.
        const std::vector<qint64> &before = table->minutesBefore;
        const qsizetype size = qsizetype(before.size());
        const qsizetype at = qsizetype(fromDay - table->firstDay);
        if (step > 0) {
            // The first end past fromDay whose minutes before reach the target.
            const qint64 wanted = before[size_t(at)] + target;
            qsizetype low = at + 1;
            qsizetype width = 1;
            while (low + width < size && before[size_t(low + width - 1)] < wanted) {
                low += width;
                width *= 2;
            }
            const auto reached = std::lower_bound(
                before.begin() + low, before.begin() + std::min(low + width, size), wanted);
            if (reached != before.begin() + std::min(low + width, size)) {
                const size_t end = size_t(reached - before.begin());
                *passed = before[end - 1] - before[size_t(at)];
                return table->firstDay + qint64(end) - 1;
            }
        } else if (const qint64 wanted = before[size_t(at) + 1] - target; wanted >= before.front()) {
            // The last day at or before fromDay whose minutes before stay
            // within what the target leaves.
            qsizetype high = at + 1;
            qsizetype width = 1;
            while (high - width > 0 && before[size_t(high - width)] > wanted) {
                high -= width;
                width *= 2;
            }
            const auto past
                = std::upper_bound(before.begin() + std::max<qsizetype>(high - width, 0), before.begin() + high, wanted);
            const size_t found = size_t(past - before.begin()) - 1;
            *passed = before[size_t(at) + 1] - before[found + 1];
            return table->firstDay + qint64(found);
        }
    }
    if (const std::optional<std::optional<qint64>> found = findDayBySpans(fromDay, target, step, passed))
        return *found;
    // Past many exception ranges: walk a few days, then gallop to a span that
    // holds enough and halve down to the first day.
    qint64 walked = 0;
    for (qint64 i = 0, day = fromDay; i < ShortWalkDays; ++i, day += step) {
        const qint64 before = walked;
        walked += minutesOfDay(day);
        if (walked >= target) {
            *passed = before;
            return day;
        }
    }
    // The working minutes of the first length days of the walk.
    const auto minutesOfWalk = [&](qint64 length) {
        return step > 0 ? workingMinutesOfDays(fromDay, fromDay + length)
                        : workingMinutesOfDays(fromDay - length + 1, fromDay + 1);
    };
    qint64 length = 1;
    while (minutesOfWalk(length) < target) {
        if (length >= VLMaximumDayWalk)
            return std::nullopt;
        length = std::min<qint64>(length * 2, VLMaximumDayWalk);
    }
    qint64 low = length / 2; // holds less than the target (0 holds nothing)
    qint64 high = length;
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        if (minutesOfWalk(middle) >= target)
            high = middle;
        else
            low = middle;
    }
    *passed = minutesOfWalk(high - 1);
    return fromDay + step * (high - 1);
}

std::optional<std::optional<qint64>> VLCalendar::findDayBySpans(
    qint64 fromDay, qint64 target, qint64 step, qint64 *passed)
{
    // Between exception ranges the week repeats: whole weeks are counted off
    // at once and the rest walked day by day, at most a week. Crossing more
    // ranges than this is left to the gallop, which halves over all of them.
    constexpr int maximumRanges = 16;
    const std::vector<ExceptionSpan> &spans = this->spans();
    const qint64 count = qint64(spans.size());
    const qint64 week = m_weekPrefix[7];
    // The answer must lie less than VLMaximumDayWalk days from fromDay.
    const qint64 limit = fromDay + step * VLMaximumDayWalk;
    qint64 remaining = target;
    qint64 day = fromDay;
    // Forward: the first range ending on or after day. Backward: the last
    // range starting on or before day (-1 for none).
    qint64 index = count > 0 ? qint64(firstSpanEndingFrom(day)) : 0;
    if (step < 0 && !(index < count && spans[size_t(index)].firstDay <= day))
        --index;
    for (int ranges = 0; ranges <= maximumRanges; ++ranges) {
        const bool inRange = step > 0 ? index < count && spans[size_t(index)].firstDay <= day
                                       : index >= 0 && spans[size_t(index)].lastDay >= day;
        if (inRange) {
            const ExceptionSpan &span = spans[size_t(index)];
            const qint64 days = step > 0 ? span.lastDay - day + 1 : day - span.firstDay + 1;
            if (span.minutes > 0 && span.minutes * days >= remaining) {
                const qint64 before = (remaining + span.minutes - 1) / span.minutes - 1;
                const qint64 answer = day + step * before;
                *passed = target - remaining + before * span.minutes;
                return (answer - limit) * step < 0 ? std::optional<qint64>(answer) : std::nullopt;
            }
            remaining -= span.minutes * days;
            day = (step > 0 ? span.lastDay : span.firstDay) + step;
            index += step;
            if ((day - limit) * step >= 0)
                return std::optional<qint64>();
            continue;
        }
        // The plain weeks up to the next range (or the walk's limit).
        qint64 stretchEnd = limit;
        if (step > 0 && index < count)
            stretchEnd = std::min(stretchEnd, spans[size_t(index)].firstDay);
        else if (step < 0 && index >= 0)
            stretchEnd = std::max(stretchEnd, spans[size_t(index)].lastDay);
        const qint64 available
            = step > 0 ? weekdayMinutesOfDays(day, stretchEnd) : weekdayMinutesOfDays(stretchEnd + 1, day + 1);
        if (available < remaining) {
            if (stretchEnd == limit)
                return std::optional<qint64>();
            remaining -= available;
            day = stretchEnd;
            continue;
        }
        if (week > 0) {
            const qint64 weeks = (remaining - 1) / week;
            day += step * 7 * weeks;
            remaining -= weeks * week;
        }
        for (size_t weekday = size_t(weekdayIndexOfDayNumber(day));; day += step) {
            const qint64 minutes = m_weekPrefix[weekday + 1] - m_weekPrefix[weekday];
            if (minutes >= remaining) {
                *passed = target - remaining;
                return std::optional<qint64>(day);
            }
            remaining -= minutes;
            weekday = step > 0 ? (weekday == 6 ? 0 : weekday + 1) : (weekday == 0 ? 6 : weekday - 1);
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Placement within one day

VLDateTime VLCalendar::finishWithinDay(qint64 dayNumber, qint64 time, qint64 remaining, const VLCalendarWeekday &day)
{
    const int count = validSlotCount(&day);
    for (int i = 0; i < count; ++i) {
        const qint64 from = day.fromTimeAtIndex(i);
        const qint64 to = day.toTimeAtIndex(i);
        if (to < time)
            continue;
        const qint64 available = time <= from ? day.workingTimeAtIndex(i) : to - time;
        if (remaining <= available)
            return dateAtDay(dayNumber, std::max(time, from) + remaining);
        remaining -= available;
        time = to;
    }
    return dateAtDay(dayNumber, time);
}

VLDateTime VLCalendar::startBackwardWithinDay(qint64 dayNumber, qint64 time, qint64 remaining)
{
    const VLCalendarWeekday *day = dayOfDayNumber(dayNumber);
    if (!day || day->workingTime() <= 0) {
        const std::optional<qint64> working = findDayBackward(dayNumber - 1, 1);
        if (!working)
            return dateAtDay(dayNumber, std::max<qint64>(time, 0));
        dayNumber = *working;
        day = dayOfDayNumber(dayNumber);
    }
    if (const std::optional<VLDateTime> date = takeBackwardWithinDay(dayNumber, time, remaining, day))
        return *date;
    return dateAtDay(dayNumber, std::max<qint64>(time, 0));
}

VLDateTime VLCalendar::prevStartWithinDay(qint64 dayNumber, qint64 time, qint64 remaining, const VLCalendarWeekday &day)
{
    if (const std::optional<VLDateTime> date = takeBackwardWithinDay(dayNumber, time, remaining, &day))
        return *date;
    return dateAtDay(dayNumber, validSlotCount(&day) > 0 ? day.fromTimeAtIndex(0) : 0);
}

VLDateTime VLCalendar::prevFinishWithinDay(qint64 dayNumber, qint64 time, qint64 remaining)
{
    if (remaining == 0)
        return dateAtDay(dayNumber, time);
    const VLCalendarWeekday *day = dayOfDayNumber(dayNumber);
    if (!day || day->workingTime() <= 0) {
        const std::optional<qint64> working = findDayBackward(dayNumber - 1, 1);
        if (!working)
            return dateAtDay(dayNumber, time);
        dayNumber = *working;
        day = dayOfDayNumber(dayNumber);
    }
    if (day->workingTimeAtIndex(0) == 1440)
        return dateAtDay(dayNumber, time - remaining);
    if (const std::optional<VLDateTime> date = takeBackwardWithinDay(dayNumber, time, remaining, day))
        return *date;
    return dateAtDay(dayNumber, std::max<qint64>(time, 0));
}

// ---------------------------------------------------------------------------
// Start, finish and duration

void VLCalendar::calculateFinish(_VLDateData *data)
{
    const VLDateTime start = data->start;
    if (const std::optional<VLDateTime> finish = uncountedSpanEnd(start, *data, 1)) {
        data->finish = *finish;
        return;
    }
    const qint64 total = data->duration + std::max<qint64>(data->splitDuration, 0);
    const qint64 startDay = dayNumberOfDate(start);
    const qint64 time = start - startDay * VLMinutesPerDay;
    const VLCalendarWeekday *day = dayOfDayNumber(startDay);
    const qint64 rest = day ? day->workingTimeSinceTime(time) : 0;
    if (day && rest >= total) {
        data->finish = finishWithinDay(startDay, time, total, *day);
        return;
    }
    const qint64 remaining = total - rest;
    qint64 passed = 0;
    const std::optional<qint64> finishDay = findDayForward(startDay + 1, remaining, &passed);
    if (!finishDay) {
        data->finish = start;
        return;
    }
    const qint64 left = remaining - passed;
    data->finish = finishWithinDay(*finishDay, 0, left, *dayOfDayNumber(*finishDay));
}

void VLCalendar::calculateStart(_VLDateData *data)
{
    const VLDateTime finish = data->finish;
    if (const std::optional<VLDateTime> start = uncountedSpanEnd(finish, *data, -1)) {
        data->start = *start;
        return;
    }
    const qint64 total = data->duration + std::max<qint64>(data->splitDuration, 0);
    qint64 referenceDay = dayNumberOfDate(finish);
    qint64 time = finish - referenceDay * VLMinutesPerDay;
    qint64 before = 0;
    if (time == 0) {
        // A finish at 00:00 ends the previous day: all of that day's working
        // time lies before it, wherever the day's last interval ends.
        --referenceDay;
        time = 1440;
        const VLCalendarWeekday *day = dayOfDayNumber(referenceDay);
        before = day ? day->workingTime() : 0;
    } else {
        const VLCalendarWeekday *day = dayOfDayNumber(referenceDay);
        before = day ? day->workingTimeUntilTime(time) : 0;
    }
    if (total <= before) {
        data->start = startBackwardWithinDay(referenceDay, time, total);
        return;
    }
    const qint64 remaining = total - before;
    qint64 passed = 0;
    const std::optional<qint64> startDay = findDayBackward(referenceDay - 1, remaining, &passed);
    if (!startDay) {
        data->start = finish;
        return;
    }
    const qint64 left = remaining - passed;
    data->start = startBackwardWithinDay(*startDay, 1440, left);
}

qint64 VLCalendar::durationBetween(VLDateTime start, VLDateTime finish)
{
    if (finish <= start)
        return 0;
    const qint64 startDay = dayNumberOfDate(start);
    const qint64 finishDay = dayNumberOfDate(finish);
    const qint64 startTime = start - startDay * VLMinutesPerDay;
    const qint64 finishTime = finish - finishDay * VLMinutesPerDay;
    const VLCalendarWeekday *first = dayOfDayNumber(startDay);
    if (startDay == finishDay)
        return first ? first->workingTimeFromTime(startTime, finishTime) : 0;
    qint64 span = first ? first->workingTimeSinceTime(startTime) : 0;
    span += workingMinutesOfDays(startDay + 1, finishDay);
    const VLCalendarWeekday *last = dayOfDayNumber(finishDay);
    span += last ? last->workingTimeUntilTime(finishTime) : 0;
    return span;
}

qint64 VLCalendar::workingMinutesBetween(VLDateTime start, VLDateTime finish)
{
    if (isNoDate(start) || isNoDate(finish) || finish <= start)
        return 0;
    return std::max<qint64>(durationBetween(start, finish), 0);
}

void VLCalendar::calculateDuration(_VLDateData *data)
{
    const VLDateTime start = data->start;
    const VLDateTime finish = data->finish;
    const qint64 split = std::max<qint64>(data->splitDuration, 0);
    if (isNoDate(start) || isNoDate(finish) || finish <= start) {
        data->duration = 0;
        return;
    }
    // The split lengthens the span in calculateFinish:, elapsed or not, so it
    // comes off again here; otherwise every recomputation would grow the task.
    const qint64 span = data->durationEnumerated ? finish - start : durationBetween(start, finish);
    data->duration = std::max<qint64>(span - split, 0);
}

// ---------------------------------------------------------------------------
// Dates moved by working minutes

VLDateTime VLCalendar::startForDate(VLDateTime date, qint64 offset, bool isDurationNull, bool isDurationEnumerated)
{
    if (isNoDate(date))
        return date;
    if (isDurationEnumerated)
        return date + offset;
    if (offset == 0)
        return validateStartForDate(date, true, isDurationNull, false);
    if (offset > 0) {
        _VLDateData data;
        initDateData(&data);
        data.start = validateStartForDate(date, true, isDurationNull, false);
        data.duration = offset;
        calculateFinish(&data);
        return validateStartForDate(data.finish, true, isDurationNull, false);
    }
    qint64 remaining = -offset;
    const qint64 day = dayNumberOfDate(date);
    const qint64 time = date - day * VLMinutesPerDay;
    const VLCalendarWeekday *weekday = dayOfDayNumber(day);
    const qint64 before = (time == 0 || !weekday) ? 0 : weekday->workingTimeUntilTime(time);
    if (weekday && before >= remaining)
        return prevStartWithinDay(day, time, remaining, *weekday);
    remaining -= before;
    qint64 passed = 0;
    const std::optional<qint64> startDay = findDayBackward(day - 1, remaining, &passed);
    if (!startDay)
        return date;
    const qint64 left = remaining - passed;
    return prevStartWithinDay(*startDay, 1440, left, *dayOfDayNumber(*startDay));
}

VLDateTime VLCalendar::finishForDate(VLDateTime date, qint64 offset, bool isDurationNull, bool isDurationEnumerated)
{
    if (isNoDate(date))
        return date;
    if (isDurationEnumerated)
        return date + offset;
    if (offset == 0)
        return validateFinishForDate(date, false, isDurationNull, false);
    if (offset > 0) {
        const VLDateTime anchor = validateFinishForDate(date, false, isDurationNull, false);
        const qint64 day = dayNumberOfDate(anchor);
        const qint64 time = anchor - day * VLMinutesPerDay;
        const VLCalendarWeekday *weekday = dayOfDayNumber(day);
        const qint64 after = weekday ? weekday->workingTimeSinceTime(time) : 0;
        if (weekday && offset < after)
            return finishWithinDay(day, time, offset, *weekday);
        const qint64 remaining = offset - after;
        qint64 passed = 0;
        const std::optional<qint64> finishDay = findDayForward(day + 1, remaining, &passed);
        if (!finishDay)
            return anchor;
        const qint64 left = remaining - passed;
        if (left == 0)
            return dateAtDay(*finishDay, 0);
        return finishWithinDay(*finishDay, 0, left, *dayOfDayNumber(*finishDay));
    }
    qint64 remaining = -offset;
    const qint64 day = dayNumberOfDate(date);
    const qint64 time = date - day * VLMinutesPerDay;
    const VLCalendarWeekday *weekday = dayOfDayNumber(day);
    const qint64 before = (time == 0 || !weekday) ? 0 : weekday->workingTimeUntilTime(time);
    if (remaining < before)
        return prevFinishWithinDay(day, time, remaining);
    if (remaining == before)
        return dateAtDay(day, 0);
    remaining -= before;
    qint64 passed = 0;
    const std::optional<qint64> finishDay = findDayBackward(day - 1, remaining, &passed);
    if (!finishDay)
        return date;
    const qint64 left = remaining - passed;
    if (left == dayOfDayNumber(*finishDay)->workingTime())
        return dateAtDay(*finishDay, 0);
    return prevFinishWithinDay(*finishDay, 1440, left);
}

// ---------------------------------------------------------------------------
// Valid and nearest dates

bool VLCalendar::isValidStartDate(VLDateTime date, bool isDurationNull, bool isDurationEnumerated)
{
    if (isNoDate(date))
        return false;
    if (isDurationEnumerated)
        return true;
    const VLCalendarWeekday *day = curDay(date);
    if (!day || !day->isWorkingDay())
        return false;
    if (isOpenAllDay(*day))
        return true;
    const qint64 time = minutesSinceMidnight(date);
    const int count = day->validWorkingTimesCount();
    for (int i = 0; i < count; ++i) {
        const qint64 from = day->fromTimeAtIndex(i);
        const qint64 to = day->toTimeAtIndex(i);
        if (from <= time && (isDurationNull ? time <= to : time < to))
            return true;
    }
    return false;
}

bool VLCalendar::isValidFinishDate(VLDateTime date, bool isDurationNull, bool isDurationEnumerated)
{
    if (isNoDate(date))
        return false;
    if (isDurationEnumerated)
        return true;
    qint64 dayNumber = dayNumberOfDate(date);
    qint64 time = date - dayNumber * VLMinutesPerDay;
    if (time == 0) {
        --dayNumber;
        time = 1440;
    }
    const VLCalendarWeekday *day = dayOfDayNumber(dayNumber);
    if (!day || !day->isWorkingDay())
        return false;
    if (isOpenAllDay(*day))
        return true;
    const int count = day->validWorkingTimesCount();
    for (int i = 0; i < count; ++i) {
        const qint64 from = day->fromTimeAtIndex(i);
        const qint64 to = day->toTimeAtIndex(i);
        if ((isDurationNull ? from <= time : from < time) && time <= to)
            return true;
    }
    return false;
}

VLDateTime VLCalendar::validateStartForDate(
    VLDateTime date, bool nextDate, bool isDurationNull, bool isDurationEnumerated)
{
    if (isDurationEnumerated || isNoDate(date))
        return date;
    // A milestone may sit at the end of an interval: test the minute before it.
    const bool valid = isDurationNull ? isValidStartDate(date - 1, false, false) : isValidStartDate(date, false, false);
    if (valid)
        return date;
    return nextDate ? nextStartForDate(date) : prevStartForDate(date);
}

VLDateTime VLCalendar::validateFinishForDate(
    VLDateTime date, bool nextDate, bool isDurationNull, bool isDurationEnumerated)
{
    if (isDurationEnumerated || isNoDate(date))
        return date;
    if (isValidFinishDate(date, isDurationNull, false))
        return date;
    return nextDate ? nextFinishForDate(date) : prevFinishForDate(date);
}

VLDateTime VLCalendar::nextSlotEdgeForDate(VLDateTime date, bool finishEdge)
{
    if (isNoDate(date))
        return date;
    const qint64 dayNumber = dayNumberOfDate(date);
    const qint64 time = date - dayNumber * VLMinutesPerDay;
    const VLCalendarWeekday *day = dayOfDayNumber(dayNumber);
    const int count = validSlotCount(day);
    for (int i = 0; i < count; ++i) {
        if (day->toTimeAtIndex(i) > time)
            return dateAtDay(dayNumber,
                          finishEdge ? day->toTimeAtIndex(i) : std::max<qint64>(time, day->fromTimeAtIndex(i)));
    }
    const std::optional<qint64> next = findDayForward(dayNumber + 1, 1);
    if (!next)
        return date;
    const VLCalendarWeekday *found = dayOfDayNumber(*next);
    return dateAtDay(*next, finishEdge ? found->toTimeAtIndex(0) : found->fromTimeAtIndex(0));
}

VLDateTime VLCalendar::prevSlotEdgeForDate(VLDateTime date, bool finishEdge)
{
    if (isNoDate(date))
        return date;
    const qint64 dayNumber = dayNumberOfDate(date);
    const qint64 time = date - dayNumber * VLMinutesPerDay;
    const VLCalendarWeekday *day = dayOfDayNumber(dayNumber);
    const auto edge = [finishEdge](const VLCalendarWeekday *d, int i) {
        return finishEdge ? d->toTimeAtIndex(i) : d->fromTimeAtIndex(i);
    };
    for (int i = validSlotCount(day) - 1; i >= 0; --i) {
        if (edge(day, i) <= time)
            return dateAtDay(dayNumber, edge(day, i));
    }
    const std::optional<qint64> previous = findDayBackward(dayNumber - 1, 1);
    if (!previous)
        return date;
    const VLCalendarWeekday *found = dayOfDayNumber(*previous);
    return dateAtDay(*previous, edge(found, validSlotCount(found) - 1));
}

VLDateTime VLCalendar::nextStartForDate(VLDateTime date)
{
    return nextSlotEdgeForDate(date, false);
}

VLDateTime VLCalendar::prevStartForDate(VLDateTime date)
{
    return prevSlotEdgeForDate(date, false);
}

VLDateTime VLCalendar::nextFinishForDate(VLDateTime date)
{
    return nextSlotEdgeForDate(date, true);
}

VLDateTime VLCalendar::prevFinishForDate(VLDateTime date)
{
    return prevSlotEdgeForDate(date, true);
}

VLDateTime VLCalendar::finishForStartDate(VLDateTime date)
{
    if (isNoDate(date))
        return date;
    const qint64 dayNumber = dayNumberOfDate(date);
    const qint64 time = date - dayNumber * VLMinutesPerDay;
    const VLCalendarWeekday *day = dayOfDayNumber(dayNumber);
    const int count = validSlotCount(day);
    if (count > 0 && day->toTimeAtIndex(count - 1) > time)
        return dateAtDay(dayNumber, day->toTimeAtIndex(count - 1));
    return date;
}

// ---------------------------------------------------------------------------
// Working minutes of one day's parts

qint64 VLCalendar::workingTimeInMinutesForDate(VLDateTime date)
{
    const VLCalendarWeekday *day = curDay(date);
    return day ? day->workingTime() : 0;
}

qint64 VLCalendar::workingTimeInMinutesUntilDate(VLDateTime date)
{
    const VLCalendarWeekday *day = curDay(date);
    const qint64 time = day ? minutesSinceMidnight(date) : 0;
    return (day && time > 0) ? day->workingTimeUntilTime(time) : 0;
}

qint64 VLCalendar::workingTimeInMinutesSinceDate(VLDateTime date)
{
    const VLCalendarWeekday *day = curDay(date);
    return day ? day->workingTimeSinceTime(minutesSinceMidnight(date)) : 0;
}

qint64 VLCalendar::workingTimeInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate)
{
    if (isNoDate(fromDate) || isNoDate(toDate) || toDate <= fromDate)
        return 0;
    const qint64 fromDay = dayNumberOfDate(fromDate);
    const qint64 toDay = dayNumberOfDate(toDate);
    const qint64 toTime = toDate - toDay * VLMinutesPerDay;
    if (toDay > fromDay) {
        const VLCalendarWeekday *last = dayOfDayNumber(toDay);
        if (last && last->isWorkingDay() && last->validWorkingTimesCount() > 0 && toTime > last->toTimeAtIndex(0))
            return durationBetween(fromDate, toDate);
    }
    const qint64 endTime = toDay > fromDay ? 1440 : toTime;
    const VLCalendarWeekday *day = dayOfDayNumber(fromDay);
    return day ? day->workingTimeFromTime(fromDate - fromDay * VLMinutesPerDay, endTime) : 0;
}

qint64 VLCalendar::calculateVarianzFrom(VLDateTime from, VLDateTime to)
{
    if (from == to || isNoDate(from) || isNoDate(to))
        return 0;
    const VLDateTime earlier = std::min(from, to);
    const VLDateTime later = std::max(from, to);
    qint64 minutes = 0;
    if (dayNumberOfDate(earlier) == dayNumberOfDate(later))
        minutes = workingTimeInMinutesFromDate(earlier, later);
    else
        minutes = durationBetween(earlier, later);
    return from > to ? minutes : -minutes;
}
