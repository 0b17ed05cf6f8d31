// The start dates of a recurring series, as a table of patterns and the
// dates they must give, the limits the calculation keeps whatever the
// pattern asks, and the completion of the range (finish or count).
#include "CalendarTestProject.h"
#include "VLRecurrenceDates.h"
#include "VLRecurringTaskData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// 2024-01-01 is a Monday.
VLDateTime at(qint64 year, qint64 month, qint64 day, qint64 hour = 0)
{
    return makeDate(year, month, day) + hour * 60;
}

VLRecurringTaskData pattern(qint32 type, VLDateTime start, qint64 occurrences)
{
    VLRecurringTaskData data;
    data.setRecurrenceType(type);
    data.setStart(start);
    data.setOccurrences(occurrences);
    data.setDailyFrequency(1);
    data.setWeeklyFrequency(1);
    data.setMonthlyAbsoluteFrequency(1);
    data.setMonthlyRelativeFrequency(1);
    return data;
}

struct Case {
    const char *name;
    std::function<VLRecurringTaskData()> make;
    QList<VLDateTime> dates;
    VLRecurrenceResult result = VLRecurrenceResult::Computed;
    bool elapsed = false;
};

class RecurrenceDates : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override { VLCalendar::createStandartCalendarsForProject(&project, project.calendars); }
    // Monday to Friday, 08:00 to 17:00.
    VLCalendar *standard() const { return project.calendars[0].get(); }
    CalendarTestProject project;
};

TEST_P(RecurrenceDates, GiveTheSeriesStarts)
{
    const Case &c = GetParam();
    VLRecurringTaskData data = c.make();
    const VLDateTime endDate = data.finish();
    EXPECT_EQ(calculateRecurrenceDates(data, standard(), c.elapsed), c.result);
    EXPECT_EQ(data.startDates(), c.dates);
    if (data.recurrenceType() == 0)
        return;
    if (data.useEndDate()) {
        EXPECT_EQ(data.occurrences(), c.dates.size()) << "the count says how many fit";
        EXPECT_EQ(data.finish(), endDate) << "the end date stays";
    } else {
        EXPECT_EQ(data.finish(), c.dates.isEmpty() ? VLDateTime(0) : c.dates.constLast()) << "the last start ends the range";
    }
}

VLRecurringTaskData daily(VLDateTime start, qint64 count, qint64 every, bool workdays)
{
    VLRecurringTaskData data = pattern(1, start, count);
    data.setDailyFrequency(every);
    data.setDailyWorkday(workdays);
    return data;
}

VLRecurringTaskData weekly(VLDateTime start, qint64 count, qint64 every, std::initializer_list<int> days)
{
    VLRecurringTaskData data = pattern(2, start, count);
    data.setWeeklyFrequency(every);
    for (int day : days) {
        switch (day) {
        case 1: data.setWeeklyMonday(true); break;
        case 3: data.setWeeklyWendsday(true); break;
        case 5: data.setWeeklyFriday(true); break;
        default: break;
        }
    }
    return data;
}

VLRecurringTaskData monthlyOnDay(VLDateTime start, qint64 count, qint64 day, qint64 every = 1)
{
    VLRecurringTaskData data = pattern(3, start, count);
    data.setMonthlyAbsoluteDay(day);
    data.setMonthlyAbsoluteFrequency(every);
    return data;
}

VLRecurringTaskData monthlyOnWeekday(VLDateTime start, qint64 count, qint64 ordinal, qint64 weekday, qint64 every)
{
    VLRecurringTaskData data = pattern(3, start, count);
    data.setMonthlyRelative(true);
    data.setMonthlyRelativeOrdinal(ordinal);
    data.setMonthlyRelativeDay(weekday);
    data.setMonthlyRelativeFrequency(every);
    return data;
}

VLRecurringTaskData yearlyOnWeekday(VLDateTime start, qint64 count, qint64 ordinal, qint64 weekday, qint64 month)
{
    VLRecurringTaskData data = pattern(4, start, count);
    data.setYearlyRelativeOrdinal(ordinal);
    data.setYearlyRelativeDay(weekday);
    data.setYearlyRelativeMonth(month);
    return data;
}

VLRecurringTaskData untilDate(VLRecurringTaskData data, VLDateTime finish)
{
    data.setUseEndDate(true);
    data.setFinish(finish);
    return data;
}

QList<VLDateTime> dailyDates(VLDateTime first, qint64 count)
{
    QList<VLDateTime> dates;
    for (qint64 i = 0; i < count; ++i)
        dates << first + i * VLMinutesPerDay;
    return dates;
}

const Case cases[] = {
    { "every 2 calendar days", [] { return daily(at(2024, 1, 1, 9), 3, 2, false); },
        { at(2024, 1, 1, 9), at(2024, 1, 3, 9), at(2024, 1, 5, 9) } },
    { "every working day from a Friday moves the weekend to Monday",
        [] { return daily(at(2024, 1, 5, 8), 3, 1, true); }, { at(2024, 1, 5, 8), at(2024, 1, 8, 8), at(2024, 1, 9, 8) } },
    { "an elapsed duration keeps the weekend", [] { return daily(at(2024, 1, 5, 8), 3, 1, true); },
        { at(2024, 1, 5, 8), at(2024, 1, 6, 8), at(2024, 1, 7, 8) }, VLRecurrenceResult::Computed, true },
    { "Monday and Wednesday from a Tuesday", [] { return weekly(at(2024, 1, 2, 10), 3, 1, { 1, 3 }); },
        { at(2024, 1, 3, 10), at(2024, 1, 8, 10), at(2024, 1, 10, 10) } },
    { "every 2 weeks on Monday from a Wednesday", [] { return weekly(at(2024, 1, 3, 10), 2, 2, { 1 }); },
        { at(2024, 1, 15, 10), at(2024, 1, 29, 10) } },
    { "a weekly pattern without a weekday repeats the start's", [] { return weekly(at(2024, 1, 3, 9), 2, 1, {}); },
        { at(2024, 1, 3, 9), at(2024, 1, 10, 9) } },
    { "day 15 from 20 November", [] { return monthlyOnDay(at(2024, 11, 20, 8), 2, 15); },
        { at(2024, 12, 15, 8), at(2025, 1, 15, 8) } },
    { "day 31 runs on in short months", [] { return monthlyOnDay(at(2024, 3, 31), 4, 31); },
        { at(2024, 3, 31), at(2024, 5, 1), at(2024, 5, 31), at(2024, 7, 1) } },
    { "every 12 months", [] { return monthlyOnDay(at(2024, 3, 1), 2, 1, 12); }, { at(2024, 3, 1), at(2025, 3, 1) } },
    { "last Friday every 2 months", [] { return monthlyOnWeekday(at(2024, 1, 10), 3, 4, 5, 2); },
        { at(2024, 1, 26), at(2024, 3, 29), at(2024, 5, 31) } },
    { "last Friday already past starts next month", [] { return monthlyOnWeekday(at(2024, 1, 29), 2, 4, 5, 2); },
        { at(2024, 2, 23), at(2024, 4, 26) } },
    { "second Tuesday until an end date", [] { return untilDate(monthlyOnWeekday(at(2024, 1, 1, 9), 0, 1, 2, 1), at(2024, 4, 1)); },
        { at(2024, 1, 9, 9), at(2024, 2, 13, 9), at(2024, 3, 12, 9) } },
    { "an end date equal to a start keeps it", [] { return untilDate(daily(at(2024, 1, 1, 9), 0, 1, false), at(2024, 1, 3, 9)); },
        { at(2024, 1, 1, 9), at(2024, 1, 2, 9), at(2024, 1, 3, 9) } },
    { "first Monday of September from March", [] { return yearlyOnWeekday(at(2024, 3, 5), 2, 0, 1, 9); },
        { at(2024, 9, 2), at(2025, 9, 1) } },
    { "first Monday of September already past", [] { return yearlyOnWeekday(at(2024, 9, 10), 1, 0, 1, 9); },
        { at(2025, 9, 1) } },
    { "29 February in common years",
        [] {
            VLRecurringTaskData data = pattern(4, at(2024, 1, 1), 5);
            data.setYearlyAbsolute(true);
            data.setYearlyAbsoluteDate(at(2024, 2, 29));
            return data;
        },
        { at(2024, 2, 29), at(2025, 3, 1), at(2026, 3, 1), at(2027, 3, 1), at(2028, 2, 29) } },
    { "end date before the first start", [] { return untilDate(monthlyOnDay(at(2024, 11, 20), 0, 15), at(2024, 12, 1)); }, {} },
    { "no occurrences", [] { return daily(at(2024, 1, 1, 9), 0, 1, false); }, {} },
    { "no recurrence lists the start only", [] { return pattern(0, at(2024, 1, 1, 9), 5); }, { at(2024, 1, 1, 9) } },
    // The limits hold inside the calculation, whatever a file or a sheet
    // hands it.
    { "daily frequency 0 until an end date", [] { return untilDate(daily(at(2024, 1, 1), 0, 0, false), at(2024, 2, 1)); }, {},
        VLRecurrenceResult::FrequencyBelowOne },
    { "weekly frequency below 0", [] { return weekly(at(2024, 1, 1), 3, -1, { 1 }); }, {}, VLRecurrenceResult::FrequencyBelowOne },
    { "monthly frequency 0", [] { return untilDate(monthlyOnWeekday(at(2024, 1, 1), 0, 0, 1, 0), at(2025, 1, 1)); }, {},
        VLRecurrenceResult::FrequencyBelowOne },
    { "a month step of 13", [] { return monthlyOnDay(at(2024, 1, 1), 3, 1, 13); }, {}, VLRecurrenceResult::MonthStepTooLarge },
    { "a count above the cap", [] { return daily(at(2024, 1, 1), 5000, 1, false); },
        dailyDates(at(2024, 1, 1), VLRecurrenceMaxOccurrences), VLRecurrenceResult::Capped },
    { "an end date past the cap", [] { return untilDate(daily(at(2024, 1, 1), 0, 1, false), at(2030, 1, 1)); },
        dailyDates(at(2024, 1, 1), VLRecurrenceMaxOccurrences), VLRecurrenceResult::Capped },
    { "separate tasks above the cap", [] { return pattern(0, at(2024, 1, 1), 5000); }, { at(2024, 1, 1) },
        VLRecurrenceResult::Capped },
};

INSTANTIATE_TEST_SUITE_P(Patterns, RecurrenceDates, ::testing::ValuesIn(cases),
    [](const ::testing::TestParamInfo<Case> &info) {
        std::string name;
        for (const char *p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(RecurrenceDatesLimits, CappedCountsAreWrittenBack)
{
    VLRecurringTaskData separate = pattern(0, at(2024, 1, 1), 5000);
    calculateRecurrenceDates(separate, nullptr, false);
    EXPECT_EQ(separate.occurrences(), VLRecurrenceMaxOccurrences) << "the plan never makes more tasks than the cap";
    VLRecurringTaskData counted = daily(at(2024, 1, 1), 5000, 1, false);
    calculateRecurrenceDates(counted, nullptr, false);
    EXPECT_EQ(counted.occurrences(), VLRecurrenceMaxOccurrences);
    // A date past the years a plan holds ends the series there.
    VLRecurringTaskData late = pattern(4, at(4999, 6, 1), 10);
    late.setYearlyRelativeMonth(7);
    calculateRecurrenceDates(late, nullptr, false);
    EXPECT_EQ(late.startDates().size(), 2);
}

} // namespace
