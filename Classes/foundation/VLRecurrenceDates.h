// The start dates of a recurring series: a pattern (daily, weekly, monthly,
// yearly) bounded by a count or an end date becomes the ascending list of
// its starts, and the range is completed (the last start as the finish, or
// the number of starts that fit before the end date).
//
// The pattern comes from a sheet or from a stored file, so the calculation
// keeps its own limits: every frequency at least 1 (a step of 0 never passes
// an end date), month steps of at most 12, and no more than
// VLRecurrenceMaxOccurrences starts, whatever the count asks for.
#pragma once

#include "VLDateTime.h"

class VLCalendar;
class VLRecurringTaskData;

// The most starts one series has; a larger count is cut to it.
inline constexpr qint64 VLRecurrenceMaxOccurrences = 999;
// The largest step of a monthly series, in months.
inline constexpr qint64 VLRecurrenceMaxMonthStep = 12;

enum class VLRecurrenceResult {
    Computed,
    // The series reached VLRecurrenceMaxOccurrences before its range ended.
    Capped,
    // The kind's frequency is below 1: no dates.
    FrequencyBelowOne,
    // A monthly step above VLRecurrenceMaxMonthStep: no dates.
    MonthStepTooLarge,
};

// Rewrites the pattern's start dates and then its finish (count mode) or its
// number of occurrences (end-date mode). The calendar decides working days
// of a daily series on working days (none: every day counts); an elapsed
// duration ignores working time. A refused pattern ends with no dates, the
// finish at date value 0 in count mode and no occurrences in end-date mode.
VLRecurrenceResult calculateRecurrenceDates(VLRecurringTaskData &data, VLCalendar *calendar, bool durationEnumerated);
