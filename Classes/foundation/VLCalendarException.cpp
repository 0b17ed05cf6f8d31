#include "VLCalendarException.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCalendar.h"
#include "VLCalendarProject.h"
#include "VLLocalizedString.h"
#include "VLSharedCalendar.h"

VLCalendarException::VLCalendarException() = default;

VLCalendarException::VLCalendarException(VLCalendar *calendar, VLDateTime startDate)
    : m_calendar(calendar)
{
    start = startDate == nullDate ? today() : stripTime(startDate);
    finish = start;
    name = VLLocalizedString(QStringLiteral("VLManageCalendars"), QStringLiteral("VLNewExceptionName"));
    occurrences = 1;
    dailyFrequency = 1;
    weeklyFrequency = 1;
    const qint64 weekday = dayOfWeek(start);
    weeklySunday = weekday == 0;
    weeklyMonday = weekday == 1;
    weeklyTuesday = weekday == 2;
    weeklyWendsday = weekday == 3;
    weeklyThursday = weekday == 4;
    weeklyFriday = weekday == 5;
    weeklySaturday = weekday == 6;
    yearlyAbsolute = true;
    const VLCalendarProject *owner = project();
    const qint64 firstWeekday = owner ? owner->weekStartDay() : VLSharedCalendar::shared().firstWeekday() - 1;
    monthlyRelativeOrdinal = weekOfMonthWithOptions(start, firstWeekday) - 1;
    monthlyRelativeDay = weekday;
    monthlyRelativeFrequency = 1;
    monthlyAbsoluteDay = dayOfMonth(start);
    monthlyAbsoluteFrequency = 1;
    yearlyAbsoluteDate = start;
    yearlyRelativeOrdinal = monthlyRelativeOrdinal;
    yearlyRelativeDay = weekday;
    yearlyRelativeMonth = monthOfYear(start);
}

VLCalendarProject *VLCalendarException::project() const
{
    return m_calendar ? m_calendar->project() : nullptr;
}

std::shared_ptr<VLCalendarException> VLCalendarException::copy() const
{
    auto definition = std::make_shared<VLCalendarException>();
    definition->updateValues(*this);
    return definition;
}

void VLCalendarException::updateValues(const VLCalendarException &other)
{
    name = other.name;
    start = other.start;
    finish = other.finish;
    recurrenceType = other.recurrenceType;
    occurrences = other.occurrences;
    useEndDate = other.useEndDate;
    dayWorking = other.dayWorking;
    dailyFrequency = other.dailyFrequency;
    weeklyFrequency = other.weeklyFrequency;
    weeklySunday = other.weeklySunday;
    weeklyMonday = other.weeklyMonday;
    weeklyTuesday = other.weeklyTuesday;
    weeklyWendsday = other.weeklyWendsday;
    weeklyThursday = other.weeklyThursday;
    weeklyFriday = other.weeklyFriday;
    weeklySaturday = other.weeklySaturday;
    monthlyRelative = other.monthlyRelative;
    monthlyRelativeFrequency = other.monthlyRelativeFrequency;
    monthlyRelativeOrdinal = other.monthlyRelativeOrdinal;
    monthlyRelativeDay = other.monthlyRelativeDay;
    monthlyAbsoluteFrequency = other.monthlyAbsoluteFrequency;
    monthlyAbsoluteDay = other.monthlyAbsoluteDay;
    yearlyAbsolute = other.yearlyAbsolute;
    yearlyAbsoluteDate = other.yearlyAbsoluteDate;
    yearlyRelativeOrdinal = other.yearlyRelativeOrdinal;
    yearlyRelativeDay = other.yearlyRelativeDay;
    yearlyRelativeMonth = other.yearlyRelativeMonth;
    m_workingTimes = other.m_workingTimes;
}

qint32 VLCalendarException::fromTimeAtIndex(qint64 index) const
{
    return index >= 0 && index < VLCalendarWeekday::VLWorkingTimesCount ? m_workingTimes[index].from : -1;
}

qint32 VLCalendarException::toTimeAtIndex(qint64 index) const
{
    return index >= 0 && index < VLCalendarWeekday::VLWorkingTimesCount ? m_workingTimes[index].to : -1;
}

void VLCalendarException::setFromTime(qint64 time, qint64 index)
{
    if (index < 0 || index >= VLCalendarWeekday::VLWorkingTimesCount)
        return;
    _VLWorkingTimes &slot = m_workingTimes[index];
    if (time < 0) {
        slot.from = -1;
        slot.duration = 0;
        return;
    }
    slot.from = qint32(std::min<qint64>(time, 1440));
    slot.duration = slot.to < 0 ? 0 : (slot.to == slot.from ? 1440 : slot.to - slot.from);
}

void VLCalendarException::setToTime(qint64 time, qint64 index)
{
    if (index < 0 || index >= VLCalendarWeekday::VLWorkingTimesCount)
        return;
    _VLWorkingTimes &slot = m_workingTimes[index];
    if (time < 0) {
        slot.to = -1;
        slot.duration = 0;
        return;
    }
    slot.to = time == 0 ? 1440 : qint32(std::min<qint64>(time, 1440));
    slot.duration = slot.from < 0 ? 0 : (slot.to == slot.from ? 1440 : slot.to - slot.from);
}

QString VLCalendarException::description() const
{
    return QStringLiteral("<VLCalendarException start %1 finish %2 recurrence %3 occurrences %4>")
        .arg(start)
        .arg(finish)
        .arg(recurrenceType)
        .arg(occurrences);
}

void VLCalendarException::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeVariant(VLCalendarExceptionWeekdaysKey, m_weekDays);
    coder.encodeString(VLCalendarExceptionNameKey, name);
    coder.encodeInt64(VLCalendarExceptionStartKey, start);
    coder.encodeInt64(VLCalendarExceptionFinishKey, finish);
    coder.encodeInteger(VLCalendarExceptionRecurrenceTypeKey, recurrenceType);
    coder.encodeInteger(VLCalendarExceptionOcurrencesKey, occurrences);
    coder.encodeBool(VLCalendarExceptionUseEndDateKey, useEndDate);
    coder.encodeBool(VLCalendarExceptionDayWorkingKey, dayWorking);
    coder.encodeInteger(VLCalendarExceptionDailyFrequencyKey, dailyFrequency);
    coder.encodeInteger(VLCalendarExceptionWeeklyFrequencyKey, weeklyFrequency);
    coder.encodeBool(VLCalendarExceptionWeeklySundayKey, weeklySunday);
    coder.encodeBool(VLCalendarExceptionWeeklyMondayKey, weeklyMonday);
    coder.encodeBool(VLCalendarExceptionWeeklyTuesdayKey, weeklyTuesday);
    coder.encodeBool(VLCalendarExceptionWeeklyWendsdayKey, weeklyWendsday);
    coder.encodeBool(VLCalendarExceptionWeeklyThursdayKey, weeklyThursday);
    coder.encodeBool(VLCalendarExceptionWeeklyFridayKey, weeklyFriday);
    coder.encodeBool(VLCalendarExceptionWeeklySaturdayKey, weeklySaturday);
    coder.encodeBool(VLCalendarExceptionMonthlyRelativeKey, monthlyRelative);
    coder.encodeInteger(VLCalendarExceptionMonthlyRelativeFrequencyKey, monthlyRelativeFrequency);
    coder.encodeInteger(VLCalendarExceptionMonthlyRelativeOrdinalKey, monthlyRelativeOrdinal);
    coder.encodeInteger(VLCalendarExceptionMonthlyRelativeDayKey, monthlyRelativeDay);
    coder.encodeInteger(VLCalendarExceptionMonthlyAbsoluteFrequencyKey, monthlyAbsoluteFrequency);
    coder.encodeInteger(VLCalendarExceptionMonthlyAbsoluteDayKey, monthlyAbsoluteDay);
    coder.encodeBool(VLCalendarExceptionYearlyAbsoluteKey, yearlyAbsolute);
    coder.encodeInt64(VLCalendarExceptionYearlyAbsoluteDateKey, yearlyAbsoluteDate);
    coder.encodeInteger(VLCalendarExceptionYearlyRelativeOrdinalKey, yearlyRelativeOrdinal);
    coder.encodeInteger(VLCalendarExceptionYearlyRelativeDayKey, yearlyRelativeDay);
    coder.encodeInteger(VLCalendarExceptionYearlyRelativeMonthKey, yearlyRelativeMonth);
    for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i) {
        coder.encodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::From, i), m_workingTimes[i].from);
        coder.encodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::To, i), m_workingTimes[i].to);
        coder.encodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::Duration, i), m_workingTimes[i].duration);
    }
}

void VLCalendarException::initWithCoder(VLArchiveDecoder &coder)
{
    m_weekDays = coder.decodeVariant(VLCalendarExceptionWeekdaysKey);
    name = coder.decodeString(VLCalendarExceptionNameKey);
    start = coder.decodeInt64(VLCalendarExceptionStartKey);
    finish = coder.decodeInt64(VLCalendarExceptionFinishKey);
    recurrenceType = qint32(coder.decodeInteger(VLCalendarExceptionRecurrenceTypeKey));
    occurrences = coder.decodeInteger(VLCalendarExceptionOcurrencesKey);
    useEndDate = coder.decodeBool(VLCalendarExceptionUseEndDateKey);
    dayWorking = coder.decodeBool(VLCalendarExceptionDayWorkingKey);
    dailyFrequency = coder.decodeInteger(VLCalendarExceptionDailyFrequencyKey);
    weeklyFrequency = coder.decodeInteger(VLCalendarExceptionWeeklyFrequencyKey);
    weeklySunday = coder.decodeBool(VLCalendarExceptionWeeklySundayKey);
    weeklyMonday = coder.decodeBool(VLCalendarExceptionWeeklyMondayKey);
    weeklyTuesday = coder.decodeBool(VLCalendarExceptionWeeklyTuesdayKey);
    weeklyWendsday = coder.decodeBool(VLCalendarExceptionWeeklyWendsdayKey);
    weeklyThursday = coder.decodeBool(VLCalendarExceptionWeeklyThursdayKey);
    weeklyFriday = coder.decodeBool(VLCalendarExceptionWeeklyFridayKey);
    weeklySaturday = coder.decodeBool(VLCalendarExceptionWeeklySaturdayKey);
    monthlyRelative = coder.decodeBool(VLCalendarExceptionMonthlyRelativeKey);
    monthlyRelativeFrequency = coder.decodeInteger(VLCalendarExceptionMonthlyRelativeFrequencyKey);
    monthlyRelativeOrdinal = coder.decodeInteger(VLCalendarExceptionMonthlyRelativeOrdinalKey);
    monthlyRelativeDay = coder.decodeInteger(VLCalendarExceptionMonthlyRelativeDayKey);
    monthlyAbsoluteFrequency = coder.decodeInteger(VLCalendarExceptionMonthlyAbsoluteFrequencyKey);
    monthlyAbsoluteDay = coder.decodeInteger(VLCalendarExceptionMonthlyAbsoluteDayKey);
    yearlyAbsolute = coder.decodeBool(VLCalendarExceptionYearlyAbsoluteKey);
    yearlyAbsoluteDate = coder.decodeInt64(VLCalendarExceptionYearlyAbsoluteDateKey);
    yearlyRelativeOrdinal = coder.decodeInteger(VLCalendarExceptionYearlyRelativeOrdinalKey);
    yearlyRelativeDay = coder.decodeInteger(VLCalendarExceptionYearlyRelativeDayKey);
    yearlyRelativeMonth = coder.decodeInteger(VLCalendarExceptionYearlyRelativeMonthKey);
    for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i) {
        m_workingTimes[i].from = coder.decodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::From, i));
        m_workingTimes[i].to = coder.decodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::To, i));
        m_workingTimes[i].duration = coder.decodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::Duration, i));
    }
}
