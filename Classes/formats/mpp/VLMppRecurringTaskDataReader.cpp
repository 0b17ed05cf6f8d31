#include "VLMppRecurringTaskDataReader.h"

#include "VLMppUtility.h"
#include "VLRecurringTaskData.h"

namespace {

bool mppRecurringFlag(const uchar *data, int offset)
{
    return getShort(data, offset) == 1;
}

qint32 mppRecurrenceTypeFromCode(int code)
{
    switch (code) {
    case 1:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 16:
        return 4;
    default:
        return 0;
    }
}

} // namespace

std::shared_ptr<VLRecurringTaskData> VLMppRecurringTaskDataReader::recurringTaskDataWithData(const uchar *data, int size)
{
    if (!data || size < ValueSize)
        return nullptr;
    auto pattern = std::make_shared<VLRecurringTaskData>();
    pattern->setStart(getDateTime(data, 4));
    pattern->setFinish(getDateTime(data, 8));
    // Tenths of minutes, truncated toward zero.
    pattern->setDuration(getInt(data, 12) / 10);
    pattern->setDurationFormat(getShort(data, 16));
    pattern->setOccurrences(getShort(data, 18));
    pattern->setRecurrenceType(mppRecurrenceTypeFromCode(getShort(data, 20)));
    pattern->setUseEndDate(mppRecurringFlag(data, 24));
    pattern->setDailyWorkday(mppRecurringFlag(data, 26));
    pattern->setWeeklySunday(mppRecurringFlag(data, 28));
    pattern->setWeeklyMonday(mppRecurringFlag(data, 30));
    pattern->setWeeklyTuesday(mppRecurringFlag(data, 32));
    pattern->setWeeklyWendsday(mppRecurringFlag(data, 34));
    pattern->setWeeklyThursday(mppRecurringFlag(data, 36));
    pattern->setWeeklyFriday(mppRecurringFlag(data, 38));
    pattern->setWeeklySaturday(mppRecurringFlag(data, 40));
    pattern->setMonthlyRelative(mppRecurringFlag(data, 42));
    pattern->setYearlyAbsolute(mppRecurringFlag(data, 44));
    pattern->setDailyFrequency(getShort(data, 46));
    pattern->setWeeklyFrequency(getShort(data, 48));
    // The file counts ordinals from 1, the pattern from 0.
    pattern->setMonthlyRelativeOrdinal(getShort(data, 50) - 1);
    pattern->setMonthlyRelativeDay(getShort(data, 52));
    pattern->setMonthlyAbsoluteFrequency(getShort(data, 54));
    pattern->setMonthlyAbsoluteDay(getShort(data, 56));
    pattern->setMonthlyRelativeFrequency(getShort(data, 58));
    pattern->setYearlyRelativeOrdinal(getShort(data, 60) - 1);
    pattern->setYearlyRelativeDay(getShort(data, 62));
    pattern->setYearlyRelativeMonth(getShort(data, 64));
    pattern->setYearlyAbsoluteDate(getDateTime(data, 68));
    return pattern;
}
