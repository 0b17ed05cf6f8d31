// What a mini calendar tells its delegate: the shown month changed, the user
// went to today's month, or a day was picked.
#pragma once

#include "VLDateTime.h"

class VLMiniCalendar;

class VLMiniCalendarDelegate
{
public:
    virtual ~VLMiniCalendarDelegate() = default;
    virtual void miniCaledarDidChangeYear(VLMiniCalendar *calendar, qint64 year, qint64 month) = 0;
    virtual void miniCaledarDidGoToToday(VLMiniCalendar *calendar, VLDateTime today) = 0;
    virtual void miniCaledarCurDateDidChange(VLMiniCalendar *calendar, VLDateTime date) = 0;
};
