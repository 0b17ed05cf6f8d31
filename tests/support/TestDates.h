// Dates of the tests, written as the calendar shows them.
#pragma once

#include "VLDateTime.h"

// Midnight of a day plus a time of day.
inline VLDateTime at(qint64 year, qint64 month, qint64 day, qint64 hour = 0, qint64 minute = 0)
{
    return makeDate(year, month, day) + hour * 60 + minute;
}
