#include "VLRecurringTaskData.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"

namespace {

const VLStartupAction recurringTaskDataArchiveClasses([] { VLRecurringTaskData::registerArchiveClasses(); });

} // namespace

VLRecurringTaskData::VLRecurringTaskData(const VLRecurringTaskProject *project)
{
    if (!project)
        return;
    m_name = VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Task"));
    m_calendarIndex = -1;
    m_hasStartDates = true;
    m_start = project->recurringTaskStartDate();
    m_finish = m_start;
    m_duration = project->recurringTaskMinutesPerDay();
    m_durationFormat = project->recurringTaskDurationFormat();
    m_occurrences = 1;
    m_dailyFrequency = 1;
    m_weeklyFrequency = 1;
    const qint64 weekday = dayOfWeek(m_start);
    m_weeklySunday = weekday == 0;
    m_weeklyMonday = weekday == 1;
    m_weeklyTuesday = weekday == 2;
    m_weeklyWendsday = weekday == 3;
    m_weeklyThursday = weekday == 4;
    m_weeklyFriday = weekday == 5;
    m_weeklySaturday = weekday == 6;
    m_monthlyRelativeFrequency = 1;
    m_monthlyRelativeOrdinal = weekOfMonthWithOptions(m_start, project->recurringTaskWeekStartDay()) - 1;
    m_monthlyRelativeDay = weekday;
    m_monthlyAbsoluteFrequency = 1;
    m_monthlyAbsoluteDay = dayOfMonth(m_start);
    m_yearlyAbsolute = true;
    m_yearlyAbsoluteDate = m_start;
    m_yearlyRelativeOrdinal = m_monthlyRelativeOrdinal;
    m_yearlyRelativeDay = weekday;
    m_yearlyRelativeMonth = monthOfYear(m_start);
}

std::shared_ptr<VLRecurringTaskData> VLRecurringTaskData::copy() const
{
    auto result = std::make_shared<VLRecurringTaskData>();
    result->updateValues(*this);
    return result;
}

void VLRecurringTaskData::updateValues(const VLRecurringTaskData &other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_calendarIndex = other.m_calendarIndex;
    m_ignoreResourceCalendar = other.m_ignoreResourceCalendar;
    m_startDates = other.m_startDates;
    m_hasStartDates = other.m_hasStartDates;
    m_start = other.m_start;
    m_finish = other.m_finish;
    m_duration = other.m_duration;
    m_durationFormat = other.m_durationFormat;
    m_recurrenceType = other.m_recurrenceType;
    m_occurrences = other.m_occurrences;
    m_useEndDate = other.m_useEndDate;
    m_dailyFrequency = other.m_dailyFrequency;
    m_dailyWorkday = other.m_dailyWorkday;
    m_weeklyFrequency = other.m_weeklyFrequency;
    m_weeklySunday = other.m_weeklySunday;
    m_weeklyMonday = other.m_weeklyMonday;
    m_weeklyTuesday = other.m_weeklyTuesday;
    m_weeklyWendsday = other.m_weeklyWendsday;
    m_weeklyThursday = other.m_weeklyThursday;
    m_weeklyFriday = other.m_weeklyFriday;
    m_weeklySaturday = other.m_weeklySaturday;
    m_monthlyRelative = other.m_monthlyRelative;
    m_monthlyRelativeFrequency = other.m_monthlyRelativeFrequency;
    m_monthlyRelativeOrdinal = other.m_monthlyRelativeOrdinal;
    m_monthlyRelativeDay = other.m_monthlyRelativeDay;
    m_monthlyAbsoluteFrequency = other.m_monthlyAbsoluteFrequency;
    m_monthlyAbsoluteDay = other.m_monthlyAbsoluteDay;
    m_yearlyAbsolute = other.m_yearlyAbsolute;
    m_yearlyAbsoluteDate = other.m_yearlyAbsoluteDate;
    m_yearlyRelativeOrdinal = other.m_yearlyRelativeOrdinal;
    m_yearlyRelativeDay = other.m_yearlyRelativeDay;
    m_yearlyRelativeMonth = other.m_yearlyRelativeMonth;
}

bool VLRecurringTaskData::weeklyFlagForDay(qint64 day) const
{
    switch (day) {
    case 0:
        return m_weeklySunday;
    case 1:
        return m_weeklyMonday;
    case 2:
        return m_weeklyTuesday;
    case 3:
        return m_weeklyWendsday;
    case 4:
        return m_weeklyThursday;
    case 5:
        return m_weeklyFriday;
    case 6:
        return m_weeklySaturday;
    default:
        return false;
    }
}

QString VLRecurringTaskData::description() const
{
    return QStringLiteral("Start: %1, Finish: %2, Dauer: %3, Type: %4, Occurences: %5")
        .arg(dateTimeDescription(m_start), dateTimeDescription(m_finish))
        .arg(m_duration)
        .arg(m_recurrenceType)
        .arg(m_occurrences);
}

void VLRecurringTaskData::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLRecurringDataNameKey, m_name);
    coder.encodeInteger(VLRecurringDataCalendarIndexKey, m_calendarIndex);
    coder.encodeBool(VLRecurringDataIgnoreResourceCalendarKey, m_ignoreResourceCalendar);
    if (m_hasStartDates) {
        QVariantList dates;
        dates.reserve(m_startDates.size());
        for (VLDateTime date : m_startDates)
            dates.append(QVariant(static_cast<qlonglong>(date)));
        coder.encodeVariant(VLRecurringDataStartDatesKey, dates);
    }
    coder.encodeInt64(VLRecurringDataStartKey, m_start);
    coder.encodeInt64(VLRecurringDataFinishKey, m_finish);
    coder.encodeInteger(VLRecurringDataDurationKey, m_duration);
    coder.encodeInteger(VLRecurringDataDurationFormatKey, m_durationFormat);
    coder.encodeInteger(VLRecurringDataRecurrenceTypeKey, m_recurrenceType);
    coder.encodeInteger(VLRecurringDataOcurrencesKey, m_occurrences);
    coder.encodeBool(VLRecurringDataUseEndDateKey, m_useEndDate);
    coder.encodeInteger(VLRecurringDataDailyFrequencyKey, m_dailyFrequency);
    coder.encodeBool(VLRecurringDataDailyWorkdayKey, m_dailyWorkday);
    coder.encodeInteger(VLRecurringDataWeeklyFrequencyKey, m_weeklyFrequency);
    coder.encodeBool(VLRecurringDataWeeklySundayKey, m_weeklySunday);
    coder.encodeBool(VLRecurringDataWeeklyMondayKey, m_weeklyMonday);
    coder.encodeBool(VLRecurringDataWeeklyTuesdayKey, m_weeklyTuesday);
    coder.encodeBool(VLRecurringDataWeeklyWendsdayKey, m_weeklyWendsday);
    coder.encodeBool(VLRecurringDataWeeklyThursdayKey, m_weeklyThursday);
    coder.encodeBool(VLRecurringDataWeeklyFridayKey, m_weeklyFriday);
    coder.encodeBool(VLRecurringDataWeeklySaturdayKey, m_weeklySaturday);
    coder.encodeBool(VLRecurringDataMonthlyRelativeKey, m_monthlyRelative);
    coder.encodeInteger(VLRecurringDataMonthlyRelativeFrequencyKey, m_monthlyRelativeFrequency);
    coder.encodeInteger(VLRecurringDataMonthlyRelativeOrdinalKey, m_monthlyRelativeOrdinal);
    coder.encodeInteger(VLRecurringDataMonthlyRelativeDayKey, m_monthlyRelativeDay);
    coder.encodeInteger(VLRecurringDataMonthlyAbsoluteFrequencyKey, m_monthlyAbsoluteFrequency);
    coder.encodeInteger(VLRecurringDataMonthlyAbsoluteDayKey, m_monthlyAbsoluteDay);
    coder.encodeBool(VLRecurringDataYearlyAbsoluteKey, m_yearlyAbsolute);
    coder.encodeInt64(VLRecurringDataYearlyAbsoluteDateKey, m_yearlyAbsoluteDate);
    coder.encodeInteger(VLRecurringDataYearlyRelativeOrdinalKey, m_yearlyRelativeOrdinal);
    coder.encodeInteger(VLRecurringDataYearlyRelativeDayKey, m_yearlyRelativeDay);
    coder.encodeInteger(VLRecurringDataYearlyRelativeMonthKey, m_yearlyRelativeMonth);
}

void VLRecurringTaskData::initWithCoder(VLArchiveDecoder &coder)
{
    m_name = coder.decodeString(VLRecurringDataNameKey);
    m_calendarIndex = coder.decodeInteger(VLRecurringDataCalendarIndexKey);
    m_ignoreResourceCalendar = coder.decodeBool(VLRecurringDataIgnoreResourceCalendarKey);
    m_hasStartDates = coder.containsValueForKey(VLRecurringDataStartDatesKey);
    m_startDates.clear();
    if (m_hasStartDates) {
        const QVariant dates = coder.decodeVariant(VLRecurringDataStartDatesKey);
        if (dates.typeId() != QMetaType::QVariantList)
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("recurring start dates are not a list"));
        for (const QVariant &date : dates.toList()) {
            bool ok = false;
            const qlonglong value = date.toLongLong(&ok);
            if (!ok || date.typeId() == QMetaType::QString)
                VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("recurring start date is not a number"));
            m_startDates.append(value);
        }
    }
    m_start = coder.decodeInt64(VLRecurringDataStartKey);
    m_finish = coder.decodeInt64(VLRecurringDataFinishKey);
    m_duration = coder.decodeInteger(VLRecurringDataDurationKey);
    m_durationFormat = coder.decodeInt32(VLRecurringDataDurationFormatKey);
    m_recurrenceType = coder.decodeInt32(VLRecurringDataRecurrenceTypeKey);
    m_occurrences = coder.decodeInteger(VLRecurringDataOcurrencesKey);
    m_useEndDate = coder.decodeBool(VLRecurringDataUseEndDateKey);
    m_dailyFrequency = coder.decodeInteger(VLRecurringDataDailyFrequencyKey);
    m_dailyWorkday = coder.decodeBool(VLRecurringDataDailyWorkdayKey);
    m_weeklyFrequency = coder.decodeInteger(VLRecurringDataWeeklyFrequencyKey);
    m_weeklySunday = coder.decodeBool(VLRecurringDataWeeklySundayKey);
    m_weeklyMonday = coder.decodeBool(VLRecurringDataWeeklyMondayKey);
    m_weeklyTuesday = coder.decodeBool(VLRecurringDataWeeklyTuesdayKey);
    m_weeklyWendsday = coder.decodeBool(VLRecurringDataWeeklyWendsdayKey);
    m_weeklyThursday = coder.decodeBool(VLRecurringDataWeeklyThursdayKey);
    m_weeklyFriday = coder.decodeBool(VLRecurringDataWeeklyFridayKey);
    m_weeklySaturday = coder.decodeBool(VLRecurringDataWeeklySaturdayKey);
    m_monthlyRelative = coder.decodeBool(VLRecurringDataMonthlyRelativeKey);
    m_monthlyRelativeFrequency = coder.decodeInteger(VLRecurringDataMonthlyRelativeFrequencyKey);
    m_monthlyRelativeOrdinal = coder.decodeInteger(VLRecurringDataMonthlyRelativeOrdinalKey);
    m_monthlyRelativeDay = coder.decodeInteger(VLRecurringDataMonthlyRelativeDayKey);
    m_monthlyAbsoluteFrequency = coder.decodeInteger(VLRecurringDataMonthlyAbsoluteFrequencyKey);
    m_monthlyAbsoluteDay = coder.decodeInteger(VLRecurringDataMonthlyAbsoluteDayKey);
    m_yearlyAbsolute = coder.decodeBool(VLRecurringDataYearlyAbsoluteKey);
    m_yearlyAbsoluteDate = coder.decodeInt64(VLRecurringDataYearlyAbsoluteDateKey);
    m_yearlyRelativeOrdinal = coder.decodeInteger(VLRecurringDataYearlyRelativeOrdinalKey);
    m_yearlyRelativeDay = coder.decodeInteger(VLRecurringDataYearlyRelativeDayKey);
    m_yearlyRelativeMonth = coder.decodeInteger(VLRecurringDataYearlyRelativeMonthKey);
}

void VLRecurringTaskData::registerArchiveClasses()
{
    VLArchiveClassRegistry &registry = VLArchiveClassRegistry::shared();
    if (!registry.isRegistered(QStringLiteral("VLRecurringTaskData")))
        registry.registerClass<VLRecurringTaskData>(QStringLiteral("VLRecurringTaskData"));
}
