// One day pattern of a working-time calendar: a weekday of the calendar's week
// (day types 1 Monday ... 7 Sunday) or an exception that covers a range of
// whole days (day type 0). It says whether the day works and holds up to five
// working intervals in minutes after midnight.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <array>
#include <memory>
#include <vector>

class VLCalendar;
class VLCalendarProject;

// One working interval. An empty slot holds from -1, to -1, duration 0; to 1440
// is midnight at the end of the day.
struct _VLWorkingTimes {
    qint32 from = -1;
    qint32 to = -1;
    qint32 duration = 0;
};

inline const QString VLCalendarWeekdayClassVersionKey = QStringLiteral("ClassVersion");
inline const QString VLCalendarWeekdayEditedKey = QStringLiteral("Edited");
inline const QString VLCalendarWeekdayDayTypeKey = QStringLiteral("DayType");
inline const QString VLCalendarWeekdayDayWorkingKey = QStringLiteral("DayWorking");
inline const QString VLCalendarWeekdayFromDateKey = QStringLiteral("FromDate");
inline const QString VLCalendarWeekdayToDateKey = QStringLiteral("ToDate");
inline const QString VLCalendarWeekdayOffsetKey = QStringLiteral("Offset");
inline const QString VLCalendarWeekdayExceptionNameKey = QStringLiteral("ExceptionName");
inline const QString VLCalendarWeekdayNumberOfWorkingTimesKey = QStringLiteral("NumberOfWorkingTimes");
inline const QString VLCalendarWeekdayWorkingTimesKey = QStringLiteral("WorkingTimes");
inline const QString VLCalendarWeekdayFromTimeKey = QStringLiteral("FromTime");
inline const QString VLCalendarWeekdayToTimeKey = QStringLiteral("ToTime");
inline const QString VLCalendarWeekdayDurationKey = QStringLiteral("Duration");

// The archive keys of a working interval's fields ("FromTime0", "ToTime0",
// "Duration0" ...), made once: a plan's calendars read and write hundreds of
// thousands of them.
enum class VLWorkingTimeField { From, To, Duration };
const QString &VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField field, int interval);

class VLCalendarWeekday : public VLCoding
{
public:
    static constexpr int VLWorkingTimesCount = 5;
    static constexpr qint32 VLMinutesOfDay = 1440;
    // The day type of an exception; weekdays count from 1 (Monday) to 7.
    static constexpr qint32 VLExceptionDayType = 0;

    // Type 0, off, no range, five empty intervals.
    VLCalendarWeekday();
    // Range dates stripped to their day; a type in 0-7 that works gets the
    // standard working day (08:00-12:00, 13:00-17:00).
    VLCalendarWeekday(VLDateTime fromDate, VLDateTime toDate, qint32 dayType, bool isWorkingDay);
    // A copy of other for calendar (name, type, flags, range, intervals).
    VLCalendarWeekday(const VLCalendarWeekday &other, VLCalendar *calendar);
    ~VLCalendarWeekday() override = default;
    VLCalendarWeekday(const VLCalendarWeekday &) = delete;
    VLCalendarWeekday &operator=(const VLCalendarWeekday &) = delete;

    static std::shared_ptr<VLCalendarWeekday> calendarWeekdayFrom(
        VLDateTime fromDate, VLDateTime toDate, qint32 dayType, bool isWorkingDay);
    // Works for types below 6 (with the standard working day), off for 6 and 7.
    static std::shared_ptr<VLCalendarWeekday> standartWeekdayOfType(qint32 dayType, VLCalendar *calendar = nullptr);
    // A copy for this day's own calendar.
    std::shared_ptr<VLCalendarWeekday> copy() const;

    qint32 dayType() const { return m_dayType; }
    void setDayType(qint32 dayType) { m_dayType = dayType; }
    bool isWorkingDay() const { return m_dayWorking; }
    void setIsWorkingDay(bool working);
    bool isWorkfree() const { return !m_dayWorking; }
    void setIsWorkfree(bool workfree) { setIsWorkingDay(!workfree); }
    VLDateTime fromDate() const { return m_timePeriodFromDate; }
    void setFromDate(VLDateTime date);
    VLDateTime toDate() const { return m_timePeriodToDate; }
    void setToDate(VLDateTime date);
    bool isEdited() const { return m_edited; }
    void setIsEdited(bool edited) { m_edited = edited; }
    QString exceptionName() const;
    void setExceptionName(const QString &name) { m_exceptionName = name; }
    bool hasExceptionName() const { return !m_exceptionName.isNull(); }
    VLCalendar *calendar() const { return m_calendar; }
    void setCalendar(VLCalendar *calendar) { m_calendar = calendar; }
    VLCalendarProject *project() const;
    qint64 offset() const { return m_offset; }
    // 0 not edited, 1 edited and off, 2 edited and working.
    int state() const;

    qint64 workingTime() const { return m_workingTime; }
    quint64 lastValidWorkingTimeIndex() const { return m_lastValidWorkingTimeIndex; }
    // Slot fields; an index outside 0-4 reads as an empty slot.
    qint32 fromTimeAtIndex(qint64 index) const;
    qint32 toTimeAtIndex(qint64 index) const;
    qint32 workingTimeAtIndex(qint64 index) const;
    const _VLWorkingTimes &workingTimesAtIndex(int index) const { return m_workingTimes[index]; }
    // An index outside 0-4 is ignored: the day has exactly five intervals.
    void setFromTime(qint64 time, qint64 index);
    void setToTime(qint64 time, qint64 index);
    // Maps with "FromTime" and "ToTime"; entries beyond the fifth are ignored.
    void setWorkingTimes(const QVariantList &workingTimes);
    void clearWorkingTimes();
    void makeWholeDay();
    void copyWorkingTimesFrom(const VLCalendarWeekday &other);
    void reset();
    void restoreWorkingTimes();
    // Number of leading valid intervals (those that the day's sums count).
    int validWorkingTimesCount() const;

    qint64 workingTimeUntilTime(qint64 time) const;
    qint64 workingTimeSinceTime(qint64 time) const;
    qint64 workingTimeFromTime(qint64 fromTime, qint64 toTime) const;
    bool isTimeInWorkingTimes(qint64 time) const;
    // One byte per minute of the day, 1 where the day works.
    std::vector<quint8> bitlist() const;
    bool hasCommonWorkingTimes(const VLCalendarWeekday &other) const;
    bool isEqualToCalendarWeekday(const VLCalendarWeekday &other) const;
    bool areWorkingTimesEqual(const VLCalendarWeekday &other) const;
    int compareDayType(const VLCalendarWeekday &other) const;
    int compareDateFrom(const VLCalendarWeekday &other) const;

    void addWorkingTimesFrom(const VLCalendarWeekday &other);
    void makeDifWorkingTimesFrom(const VLCalendarWeekday &other);
    void mergeWorkingTimesFrom(const VLCalendarWeekday &other);

    void updateSummaries();
    QString description() const;

    // Legacy dictionary form.
    QVariantMap dictionaryRepresentation() const;
    void loadDictionaryRepresentation(const QVariantMap &dictionary);

    // Keyed archive.
    QString archiveClassName() const override { return QStringLiteral("VLCalendarWeekday"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

    // Decoding repairs what it reads: count is the number of stored intervals
    // (clamped to five); a working day left without interval is made a day off
    // or given the standard day by its type.
    void loadArchivedWorkingTimes(const std::array<_VLWorkingTimes, VLWorkingTimesCount> &intervals, qint64 count);

private:
    friend class VLCalendar;
    // The MS Project XML <WeekDay> element (Classes/formats) reads the day
    // type and intervals as the archive does.
    friend class VLCalendarXMLElement;

    void setStandardWorkingDay();
    void clearSlot(int index);
    // The weekday whose default pattern an exception range follows.
    qint32 referenceDayType() const;
    void setIntervalsFromBitlist(const std::vector<quint8> &bits);
    void repairEmptyWorkingDay();
    // Valid intervals in ascending order, overlaps merged, at most five.
    static void normalizeSlots(std::vector<_VLWorkingTimes> &intervals);

    VLCalendar *m_calendar = nullptr;
    QString m_exceptionName;
    // Narrow sums and packed flags: calendars hold many days (a day has at
    // most five intervals of at most a day each).
    qint32 m_dayType = 0;
    bool m_dayWorking = false;
    bool m_edited = false;
    quint8 m_lastValidWorkingTimeIndex = 0;
    VLDateTime m_timePeriodFromDate = nullDate;
    VLDateTime m_timePeriodToDate = nullDate;
    qint64 m_offset = 0;
    qint32 m_workingTime = 0;
    std::array<_VLWorkingTimes, VLWorkingTimesCount> m_workingTimes {};
};

using VLCalendarWeekdayList = QList<std::shared_ptr<VLCalendarWeekday>>;
