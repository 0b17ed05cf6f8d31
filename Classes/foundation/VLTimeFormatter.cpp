#include "VLTimeFormatter.h"

#include "VLDateTexts.h"
#include "VLSharedCalendar.h"

VLTimeFormatter::VLTimeFormatter()
    : VLTimeFormatter(dateTimeFormats().value(VLTimeFormatStringKey).toString())
{
}

VLTimeFormatter::VLTimeFormatter(const QString &pattern)
    : VLDatePartFormatter(pattern, false)
{
}

void VLTimeFormatter::setLocale(const QString &localeId)
{
    VLSharedCalendar calendar = VLSharedCalendar::shared();
    VLSharedCalendar localeCalendar(localeId);
    localeCalendar.setFirstWeekday(calendar.firstWeekday());
    localeCalendar.setMinimumDaysInFirstWeek(calendar.minimumDaysInFirstWeek());
    setCalendar(localeCalendar);
}
