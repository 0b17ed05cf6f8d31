// The stored definition of a calendar exception as a whole: name, first and
// last date, a recurrence pattern, whether its days work and their intervals.
// The lookups and the arithmetic never read definitions (they use the
// exception day ranges); a definition is a record with defaults, copying and
// keyed coding.
#pragma once

#include "VLCalendarWeekday.h"
#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QString>

#include <array>
#include <memory>

class VLCalendar;
class VLCalendarProject;

inline const QString VLCalendarExceptionWeekdaysKey = QStringLiteral("VLCalendarExceptionWeekdays");
inline const QString VLCalendarExceptionNameKey = QStringLiteral("VLCalendarExceptionName");
inline const QString VLCalendarExceptionStartKey = QStringLiteral("VLCalendarExceptionStart");
inline const QString VLCalendarExceptionFinishKey = QStringLiteral("VLCalendarExceptionFinish");
inline const QString VLCalendarExceptionRecurrenceTypeKey = QStringLiteral("VLCalendarExceptionRecurrenceType");
inline const QString VLCalendarExceptionOcurrencesKey = QStringLiteral("VLCalendarExceptionOcurrences");
inline const QString VLCalendarExceptionUseEndDateKey = QStringLiteral("VLCalendarExceptionUseEndDate");
inline const QString VLCalendarExceptionDayWorkingKey = QStringLiteral("VLCalendarExceptionDayWorking");
inline const QString VLCalendarExceptionDailyFrequencyKey = QStringLiteral("VLCalendarExceptionDailyFrequency");
inline const QString VLCalendarExceptionWeeklyFrequencyKey = QStringLiteral("VLCalendarExceptionWeeklyFrequency");
inline const QString VLCalendarExceptionWeeklySundayKey = QStringLiteral("VLCalendarExceptionWeeklySunday");
inline const QString VLCalendarExceptionWeeklyMondayKey = QStringLiteral("VLCalendarExceptionWeeklyMonday");
inline const QString VLCalendarExceptionWeeklyTuesdayKey = QStringLiteral("VLCalendarExceptionWeeklyTuesday");
inline const QString VLCalendarExceptionWeeklyWendsdayKey = QStringLiteral("VLCalendarExceptionWeeklyWendsday");
inline const QString VLCalendarExceptionWeeklyThursdayKey = QStringLiteral("VLCalendarExceptionWeeklyThursday");
inline const QString VLCalendarExceptionWeeklyFridayKey = QStringLiteral("VLCalendarExceptionWeeklyFriday");
inline const QString VLCalendarExceptionWeeklySaturdayKey = QStringLiteral("VLCalendarExceptionWeeklySaturday");
inline const QString VLCalendarExceptionMonthlyRelativeKey = QStringLiteral("VLCalendarExceptionMonthlyRelative");
inline const QString VLCalendarExceptionMonthlyRelativeFrequencyKey
    = QStringLiteral("VLCalendarExceptionMonthlyRelativeFrequency");
inline const QString VLCalendarExceptionMonthlyRelativeOrdinalKey
    = QStringLiteral("VLCalendarExceptionMonthlyRelativeOrdinal");
inline const QString VLCalendarExceptionMonthlyRelativeDayKey = QStringLiteral("VLCalendarExceptionMonthlyRelativeDay");
inline const QString VLCalendarExceptionMonthlyAbsoluteFrequencyKey
    = QStringLiteral("VLCalendarExceptionMonthlyAbsoluteFrequency");
inline const QString VLCalendarExceptionMonthlyAbsoluteDayKey = QStringLiteral("VLCalendarExceptionMonthlyAbsoluteDay");
inline const QString VLCalendarExceptionYearlyAbsoluteKey = QStringLiteral("VLCalendarExceptionYearlyAbsolute");
inline const QString VLCalendarExceptionYearlyAbsoluteDateKey = QStringLiteral("VLCalendarExceptionYearlyAbsoluteDate");
inline const QString VLCalendarExceptionYearlyRelativeOrdinalKey
    = QStringLiteral("VLCalendarExceptionYearlyRelativeOrdinal");
inline const QString VLCalendarExceptionYearlyRelativeDayKey = QStringLiteral("VLCalendarExceptionYearlyRelativeDay");
inline const QString VLCalendarExceptionYearlyRelativeMonthKey
    = QStringLiteral("VLCalendarExceptionYearlyRelativeMonth");

class VLCalendarException : public VLCoding
{
public:
    // Every field zero or none (used by copying and decoding).
    VLCalendarException();
    // The defaults for calendar, derived from start (today unless given).
    explicit VLCalendarException(VLCalendar *calendar, VLDateTime start = nullDate);
    ~VLCalendarException() override = default;
    VLCalendarException(const VLCalendarException &) = delete;
    VLCalendarException &operator=(const VLCalendarException &) = delete;

    // A copy without calendar and without weekDays list.
    std::shared_ptr<VLCalendarException> copy() const;
    // Takes over every value but the calendar and the weekDays list.
    void updateValues(const VLCalendarException &other);

    // Not owned: a calendar owns its definitions.
    VLCalendar *calendar() const { return m_calendar; }
    void setCalendar(VLCalendar *calendar) { m_calendar = calendar; }
    VLCalendarProject *project() const;

    qint32 fromTimeAtIndex(qint64 index) const;
    qint32 toTimeAtIndex(qint64 index) const;
    void setFromTime(qint64 time, qint64 index);
    void setToTime(qint64 time, qint64 index);

    const QVariant &weekDays() const { return m_weekDays; }

    QString description() const;

    QString archiveClassName() const override { return QStringLiteral("VLCalendarException"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

    bool dayWorking = false;
    bool useEndDate = false;
    bool weeklySunday = false;
    bool weeklyMonday = false;
    bool weeklyTuesday = false;
    bool weeklyWendsday = false;
    bool weeklyThursday = false;
    bool weeklyFriday = false;
    bool weeklySaturday = false;
    bool monthlyRelative = false;
    bool yearlyAbsolute = false;
    qint32 recurrenceType = 0;
    QString name;
    VLDateTime start = 0;
    VLDateTime finish = 0;
    qint64 occurrences = 0;
    qint64 dailyFrequency = 0;
    qint64 weeklyFrequency = 0;
    qint64 monthlyRelativeOrdinal = 0;
    qint64 monthlyRelativeDay = 0;
    qint64 monthlyRelativeFrequency = 0;
    qint64 monthlyAbsoluteDay = 0;
    qint64 monthlyAbsoluteFrequency = 0;
    VLDateTime yearlyAbsoluteDate = 0;
    qint64 yearlyRelativeOrdinal = 0;
    qint64 yearlyRelativeDay = 0;
    qint64 yearlyRelativeMonth = 0;

private:
    VLCalendar *m_calendar = nullptr;
    std::array<_VLWorkingTimes, VLCalendarWeekday::VLWorkingTimesCount> m_workingTimes {};
    // Kept with the definition in the archive, as read; nothing fills it.
    QVariant m_weekDays;
};
