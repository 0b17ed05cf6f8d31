#include "VLRecurrenceDates.h"

#include "VLCalendar.h"
#include "VLRecurringTaskData.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr qint64 minutesPerWeek = 7 * VLMinutesPerDay;

// The day of an ordinal: 0 to 3 the first to fourth weekday of the month,
// anything larger the last one.
qint64 nthWeekday(qint64 year, qint64 month, qint64 weekday, qint64 ordinal)
{
    const qint64 n = ordinal >= 0 && ordinal <= 3 ? ordinal + 1 : -1;
    return weekdayInMonth(year, month, weekday, n);
}

void nextMonth(qint64 &year, qint64 &month, qint64 step)
{
    month += step;
    if (month > 12) {
        month -= 12;
        ++year;
    }
}

struct Series {
    VLDateTime first = 0;
    std::function<VLDateTime(VLDateTime previous)> next;
};

Series weeklySeries(const VLRecurringTaskData &data)
{
    const VLDateTime start = data.start();
    std::vector<qint64> days;
    for (qint64 day = 0; day < 7; ++day)
        if (data.weeklyFlagForDay(day))
            days.push_back(day);
    // A stored pattern without a weekday repeats on the start's own.
    if (days.empty())
        days.push_back(dayOfWeek(start));
    struct State {
        qint64 current;
        VLDateTime weekBase;
    };
    auto state = std::make_shared<State>();
    state->current = dayOfWeek(start);
    state->weekBase = start - state->current * VLMinutesPerDay;
    const qint64 step = data.weeklyFrequency() * minutesPerWeek;
    // The next chosen weekday of the same week, else the first one of the
    // week `step` on; weeks run Sunday to Saturday.
    auto advance = [state, days, step](VLDateTime previous) {
        const auto later = std::upper_bound(days.begin(), days.end(), state->current);
        if (later != days.end()) {
            const VLDateTime date = previous + (*later - state->current) * VLMinutesPerDay;
            state->current = *later;
            return date;
        }
        state->weekBase += step;
        state->current = days.front();
        return state->weekBase + days.front() * VLMinutesPerDay;
    };
    Series series;
    const bool startsOnChosenDay = std::find(days.begin(), days.end(), state->current) != days.end();
    series.first = startsOnChosenDay ? start : advance(start);
    series.next = advance;
    return series;
}

Series monthlySeries(const VLRecurringTaskData &data)
{
    const VLDateTime start = data.start();
    const qint64 time = minutesSinceMidnight(start);
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    ymdFromDate(start, &year, &month, &day);
    auto ym = std::make_shared<std::pair<qint64, qint64>>(year, month);
    Series series;
    if (!data.monthlyRelative()) {
        const qint64 absoluteDay = data.monthlyAbsoluteDay();
        const qint64 step = data.monthlyAbsoluteFrequency();
        if (absoluteDay < day)
            nextMonth(ym->first, ym->second, 1);
        series.first = makeDate(ym->first, ym->second, absoluteDay) + time;
        series.next = [ym, absoluteDay, step, time](VLDateTime) {
            nextMonth(ym->first, ym->second, step);
            return makeDate(ym->first, ym->second, absoluteDay) + time;
        };
        return series;
    }
    const qint64 weekday = data.monthlyRelativeDay();
    const qint64 ordinal = data.monthlyRelativeOrdinal();
    const qint64 step = data.monthlyRelativeFrequency();
    qint64 d = nthWeekday(ym->first, ym->second, weekday, ordinal);
    if (d < day) {
        nextMonth(ym->first, ym->second, 1);
        d = nthWeekday(ym->first, ym->second, weekday, ordinal);
    }
    series.first = makeDate(ym->first, ym->second, d) + time;
    series.next = [ym, weekday, ordinal, step, time](VLDateTime) {
        nextMonth(ym->first, ym->second, step);
        return makeDate(ym->first, ym->second, nthWeekday(ym->first, ym->second, weekday, ordinal)) + time;
    };
    return series;
}

Series yearlySeries(const VLRecurringTaskData &data)
{
    const VLDateTime start = data.start();
    const qint64 time = minutesSinceMidnight(start);
    Series series;
    if (data.yearlyAbsolute()) {
        qint64 year = 0;
        qint64 month = 0;
        qint64 day = 0;
        ymdFromDate(data.yearlyAbsoluteDate(), &year, &month, &day);
        auto years = std::make_shared<qint64>(year);
        series.first = data.yearlyAbsoluteDate();
        series.next = [years, month, day, time](VLDateTime) { return makeDate(++*years, month, day) + time; };
        return series;
    }
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    ymdFromDate(start, &year, &month, &day);
    const qint64 relativeMonth = data.yearlyRelativeMonth();
    const qint64 weekday = data.yearlyRelativeDay();
    const qint64 ordinal = data.yearlyRelativeOrdinal();
    auto years = std::make_shared<qint64>(year);
    if (makeDate(year, relativeMonth, nthWeekday(year, relativeMonth, weekday, ordinal)) < makeDate(year, month, day))
        ++*years;
    series.first = makeDate(*years, relativeMonth, nthWeekday(*years, relativeMonth, weekday, ordinal)) + time;
    series.next = [years, relativeMonth, weekday, ordinal, time](VLDateTime) {
        ++*years;
        return makeDate(*years, relativeMonth, nthWeekday(*years, relativeMonth, weekday, ordinal)) + time;
    };
    return series;
}

// The frequency the kind steps by, which must be 1 or more.
qint64 frequencyOf(const VLRecurringTaskData &data)
{
    switch (data.recurrenceType()) {
    case 1:
        return data.dailyFrequency();
    case 2:
        return data.weeklyFrequency();
    case 3:
        return data.monthlyRelative() ? data.monthlyRelativeFrequency() : data.monthlyAbsoluteFrequency();
    default:
        return 1;
    }
}

void refuse(VLRecurringTaskData &data)
{
    data.startDates().clear();
    if (data.useEndDate())
        data.setOccurrences(0);
    else
        data.setFinish(0);
}

} // namespace

VLRecurrenceResult calculateRecurrenceDates(VLRecurringTaskData &data, VLCalendar *calendar, bool durationEnumerated)
{
    QList<VLDateTime> &dates = data.startDates();
    dates.clear();
    if (data.recurrenceType() < 1 || data.recurrenceType() > 4) {
        dates.append(data.start());
        data.setFinish(data.start());
        if (data.occurrences() > VLRecurrenceMaxOccurrences) {
            data.setOccurrences(VLRecurrenceMaxOccurrences);
            return VLRecurrenceResult::Capped;
        }
        return VLRecurrenceResult::Computed;
    }
    if (frequencyOf(data) < 1) {
        refuse(data);
        return VLRecurrenceResult::FrequencyBelowOne;
    }
    if (data.recurrenceType() == 3 && frequencyOf(data) > VLRecurrenceMaxMonthStep) {
        refuse(data);
        return VLRecurrenceResult::MonthStepTooLarge;
    }

    Series series;
    switch (data.recurrenceType()) {
    case 1: {
        const qint64 step = data.dailyFrequency() * VLMinutesPerDay;
        if (data.dailyWorkday() && calendar) {
            // Counted in calendar days, then moved into working time.
            auto toWork = [calendar, durationEnumerated](VLDateTime date) {
                return isSupportedDate(date) ? calendar->startForDate(date, 0, false, durationEnumerated) : date;
            };
            series.first = toWork(data.start());
            series.next = [toWork, step](VLDateTime previous) { return toWork(previous + step); };
        } else {
            series.first = data.start();
            series.next = [step](VLDateTime previous) { return previous + step; };
        }
        break;
    }
    case 2:
        series = weeklySeries(data);
        break;
    case 3:
        series = monthlySeries(data);
        break;
    default:
        series = yearlySeries(data);
        break;
    }

    VLRecurrenceResult result = VLRecurrenceResult::Computed;
    if (!data.useEndDate()) {
        qint64 count = data.occurrences();
        if (count > VLRecurrenceMaxOccurrences) {
            count = VLRecurrenceMaxOccurrences;
            data.setOccurrences(count);
            result = VLRecurrenceResult::Capped;
        }
        VLDateTime date = series.first;
        for (qint64 i = 0; i < count && isSupportedDate(date); ++i) {
            dates.append(date);
            if (i + 1 < count)
                date = series.next(date);
        }
        data.setFinish(dates.isEmpty() ? 0 : dates.constLast());
        return result;
    }
    const VLDateTime finish = data.finish();
    VLDateTime date = series.first;
    while (date <= finish && isSupportedDate(date)) {
        if (dates.size() == VLRecurrenceMaxOccurrences) {
            result = VLRecurrenceResult::Capped;
            break;
        }
        dates.append(date);
        date = series.next(date);
    }
    data.setOccurrences(dates.size());
    return result;
}
