// One request to create tasks in series: the name, duration and calendar of
// the tasks, a recurrence pattern bounded by a count or an end date, and the
// start dates that the pattern yields. The recurring-task dialog computes the
// dates; the project creates the tasks; a recurring summary task keeps the
// pattern and archives it. The record itself computes no dates.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

// What a new pattern takes from its project. The project lives in a layer
// above, so the pattern sees it only through this interface.
class VLRecurringTaskProject
{
public:
    virtual ~VLRecurringTaskProject() = default;
    virtual VLDateTime recurringTaskStartDate() const = 0;
    virtual qint64 recurringTaskMinutesPerDay() const = 0;
    virtual qint32 recurringTaskDurationFormat() const = 0;
    // First day of the week, 0 = Sunday.
    virtual qint64 recurringTaskWeekStartDay() const = 0;
};

inline const QString VLRecurringDataNameKey = QStringLiteral("VLRecurringDataName");
inline const QString VLRecurringDataCalendarIndexKey = QStringLiteral("VLRecurringDataCalendarIndex");
inline const QString VLRecurringDataIgnoreResourceCalendarKey = QStringLiteral("VLRecurringDataIgnoreResourceCalendar");
inline const QString VLRecurringDataStartDatesKey = QStringLiteral("VLRecurringDataStartDates");
inline const QString VLRecurringDataStartKey = QStringLiteral("VLRecurringDataStart");
inline const QString VLRecurringDataFinishKey = QStringLiteral("VLRecurringDataFinish");
inline const QString VLRecurringDataDurationKey = QStringLiteral("VLRecurringDataDuration");
inline const QString VLRecurringDataDurationFormatKey = QStringLiteral("VLRecurringDataDurationFormat");
inline const QString VLRecurringDataRecurrenceTypeKey = QStringLiteral("VLRecurringDataRecurrenceType");
inline const QString VLRecurringDataOcurrencesKey = QStringLiteral("VLRecurringDataOcurrences");
inline const QString VLRecurringDataUseEndDateKey = QStringLiteral("VLRecurringDataUseEndDate");
inline const QString VLRecurringDataDailyFrequencyKey = QStringLiteral("VLRecurringDataDailyFrequency");
inline const QString VLRecurringDataDailyWorkdayKey = QStringLiteral("VLRecurringDataDailyWorkday");
inline const QString VLRecurringDataWeeklyFrequencyKey = QStringLiteral("VLRecurringDataWeeklyFrequency");
inline const QString VLRecurringDataWeeklySundayKey = QStringLiteral("VLRecurringDataWeeklySunday");
inline const QString VLRecurringDataWeeklyMondayKey = QStringLiteral("VLRecurringDataWeeklyMonday");
inline const QString VLRecurringDataWeeklyTuesdayKey = QStringLiteral("VLRecurringDataWeeklyTuesday");
inline const QString VLRecurringDataWeeklyWendsdayKey = QStringLiteral("VLRecurringDataWeeklyWendsday");
inline const QString VLRecurringDataWeeklyThursdayKey = QStringLiteral("VLRecurringDataWeeklyThursday");
inline const QString VLRecurringDataWeeklyFridayKey = QStringLiteral("VLRecurringDataWeeklyFriday");
inline const QString VLRecurringDataWeeklySaturdayKey = QStringLiteral("VLRecurringDataWeeklySaturday");
inline const QString VLRecurringDataMonthlyRelativeKey = QStringLiteral("VLRecurringDataMonthlyRelative");
inline const QString VLRecurringDataMonthlyRelativeFrequencyKey = QStringLiteral("VLRecurringDataMonthlyRelativeFrequency");
inline const QString VLRecurringDataMonthlyRelativeOrdinalKey = QStringLiteral("VLRecurringDataMonthlyRelativeOrdinal");
inline const QString VLRecurringDataMonthlyRelativeDayKey = QStringLiteral("VLRecurringDataMonthlyRelativeDay");
inline const QString VLRecurringDataMonthlyAbsoluteFrequencyKey = QStringLiteral("VLRecurringDataMonthlyAbsoluteFrequency");
inline const QString VLRecurringDataMonthlyAbsoluteDayKey = QStringLiteral("VLRecurringDataMonthlyAbsoluteDay");
inline const QString VLRecurringDataYearlyAbsoluteKey = QStringLiteral("VLRecurringDataYearlyAbsolute");
inline const QString VLRecurringDataYearlyAbsoluteDateKey = QStringLiteral("VLRecurringDataYearlyAbsoluteDate");
inline const QString VLRecurringDataYearlyRelativeOrdinalKey = QStringLiteral("VLRecurringDataYearlyRelativeOrdinal");
inline const QString VLRecurringDataYearlyRelativeDayKey = QStringLiteral("VLRecurringDataYearlyRelativeDay");
inline const QString VLRecurringDataYearlyRelativeMonthKey = QStringLiteral("VLRecurringDataYearlyRelativeMonth");

class VLRecurringTaskData : public VLCoding
{
public:
    // The recurrence type of a run of separate tasks; every other type makes
    // a recurring summary task that keeps its pattern.
    static constexpr qint32 VLRecurrenceTypeSeparateTasks = 0;

    // Every field zero, NO or none, without a start-date list.
    VLRecurringTaskData() = default;
    // The defaults of a new series in that project; none behaves like the
    // plain constructor.
    explicit VLRecurringTaskData(const VLRecurringTaskProject *project);

    std::shared_ptr<VLRecurringTaskData> copy() const;
    void updateValues(const VLRecurringTaskData &other);
    QString description() const;

    QString archiveClassName() const override { return QStringLiteral("VLRecurringTaskData"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    qint64 calendarIndex() const { return m_calendarIndex; }
    void setCalendarIndex(qint64 index) { m_calendarIndex = index; }
    bool ignoreResourceCalendar() const { return m_ignoreResourceCalendar; }
    void setIgnoreResourceCalendar(bool ignore) { m_ignoreResourceCalendar = ignore; }
    // The dialog changes the list in place; a pattern without a list answers
    // an empty one and makes it on first change.
    bool hasStartDates() const { return m_hasStartDates; }
    const QList<VLDateTime> &startDates() const { return m_startDates; }
    QList<VLDateTime> &startDates()
    {
        m_hasStartDates = true;
        return m_startDates;
    }
    VLDateTime start() const { return m_start; }
    void setStart(VLDateTime start) { m_start = start; }
    VLDateTime finish() const { return m_finish; }
    void setFinish(VLDateTime finish) { m_finish = finish; }
    qint64 duration() const { return m_duration; }
    void setDuration(qint64 duration) { m_duration = duration; }
    qint32 durationFormat() const { return m_durationFormat; }
    void setDurationFormat(qint32 format) { m_durationFormat = format; }
    qint32 recurrenceType() const { return m_recurrenceType; }
    void setRecurrenceType(qint32 type) { m_recurrenceType = type; }
    qint64 occurrences() const { return m_occurrences; }
    void setOccurrences(qint64 occurrences) { m_occurrences = occurrences; }
    bool useEndDate() const { return m_useEndDate; }
    void setUseEndDate(bool use) { m_useEndDate = use; }
    qint64 dailyFrequency() const { return m_dailyFrequency; }
    void setDailyFrequency(qint64 frequency) { m_dailyFrequency = frequency; }
    bool dailyWorkday() const { return m_dailyWorkday; }
    void setDailyWorkday(bool workday) { m_dailyWorkday = workday; }
    qint64 weeklyFrequency() const { return m_weeklyFrequency; }
    void setWeeklyFrequency(qint64 frequency) { m_weeklyFrequency = frequency; }
    bool weeklySunday() const { return m_weeklySunday; }
    void setWeeklySunday(bool on) { m_weeklySunday = on; }
    bool weeklyMonday() const { return m_weeklyMonday; }
    void setWeeklyMonday(bool on) { m_weeklyMonday = on; }
    bool weeklyTuesday() const { return m_weeklyTuesday; }
    void setWeeklyTuesday(bool on) { m_weeklyTuesday = on; }
    bool weeklyWendsday() const { return m_weeklyWendsday; }
    void setWeeklyWendsday(bool on) { m_weeklyWendsday = on; }
    bool weeklyThursday() const { return m_weeklyThursday; }
    void setWeeklyThursday(bool on) { m_weeklyThursday = on; }
    bool weeklyFriday() const { return m_weeklyFriday; }
    void setWeeklyFriday(bool on) { m_weeklyFriday = on; }
    bool weeklySaturday() const { return m_weeklySaturday; }
    void setWeeklySaturday(bool on) { m_weeklySaturday = on; }
    // The flag of a weekday by its Sunday-based number; other numbers are off.
    bool weeklyFlagForDay(qint64 dayOfWeek) const;
    bool monthlyRelative() const { return m_monthlyRelative; }
    void setMonthlyRelative(bool relative) { m_monthlyRelative = relative; }
    qint64 monthlyRelativeFrequency() const { return m_monthlyRelativeFrequency; }
    void setMonthlyRelativeFrequency(qint64 frequency) { m_monthlyRelativeFrequency = frequency; }
    qint64 monthlyRelativeOrdinal() const { return m_monthlyRelativeOrdinal; }
    void setMonthlyRelativeOrdinal(qint64 ordinal) { m_monthlyRelativeOrdinal = ordinal; }
    qint64 monthlyRelativeDay() const { return m_monthlyRelativeDay; }
    void setMonthlyRelativeDay(qint64 day) { m_monthlyRelativeDay = day; }
    qint64 monthlyAbsoluteFrequency() const { return m_monthlyAbsoluteFrequency; }
    void setMonthlyAbsoluteFrequency(qint64 frequency) { m_monthlyAbsoluteFrequency = frequency; }
    qint64 monthlyAbsoluteDay() const { return m_monthlyAbsoluteDay; }
    void setMonthlyAbsoluteDay(qint64 day) { m_monthlyAbsoluteDay = day; }
    bool yearlyAbsolute() const { return m_yearlyAbsolute; }
    void setYearlyAbsolute(bool absolute) { m_yearlyAbsolute = absolute; }
    VLDateTime yearlyAbsoluteDate() const { return m_yearlyAbsoluteDate; }
    void setYearlyAbsoluteDate(VLDateTime date) { m_yearlyAbsoluteDate = date; }
    qint64 yearlyRelativeOrdinal() const { return m_yearlyRelativeOrdinal; }
    void setYearlyRelativeOrdinal(qint64 ordinal) { m_yearlyRelativeOrdinal = ordinal; }
    qint64 yearlyRelativeDay() const { return m_yearlyRelativeDay; }
    void setYearlyRelativeDay(qint64 day) { m_yearlyRelativeDay = day; }
    qint64 yearlyRelativeMonth() const { return m_yearlyRelativeMonth; }
    void setYearlyRelativeMonth(qint64 month) { m_yearlyRelativeMonth = month; }

    // A calendar index below 1 means the project calendar; n means the
    // project's calendar n - 1.
    bool usesProjectCalendar() const { return m_calendarIndex < 1; }

private:
    QString m_name;
    qint64 m_calendarIndex = 0;
    bool m_ignoreResourceCalendar = false;
    bool m_hasStartDates = false;
    QList<VLDateTime> m_startDates;
    VLDateTime m_start = 0;
    VLDateTime m_finish = 0;
    qint64 m_duration = 0;
    qint32 m_durationFormat = 0;
    qint32 m_recurrenceType = 0;
    qint64 m_occurrences = 0;
    bool m_useEndDate = false;
    qint64 m_dailyFrequency = 0;
    bool m_dailyWorkday = false;
    qint64 m_weeklyFrequency = 0;
    bool m_weeklySunday = false;
    bool m_weeklyMonday = false;
    bool m_weeklyTuesday = false;
    bool m_weeklyWendsday = false;
    bool m_weeklyThursday = false;
    bool m_weeklyFriday = false;
    bool m_weeklySaturday = false;
    bool m_monthlyRelative = false;
    qint64 m_monthlyRelativeFrequency = 0;
    qint64 m_monthlyRelativeOrdinal = 0;
    qint64 m_monthlyRelativeDay = 0;
    qint64 m_monthlyAbsoluteFrequency = 0;
    qint64 m_monthlyAbsoluteDay = 0;
    bool m_yearlyAbsolute = false;
    VLDateTime m_yearlyAbsoluteDate = 0;
    qint64 m_yearlyRelativeOrdinal = 0;
    qint64 m_yearlyRelativeDay = 0;
    qint64 m_yearlyRelativeMonth = 0;
};
