#include "VLCalendarWeekday.h"

#include "VLCalendar.h"
#include "VLLocalizedString.h"

#include <algorithm>

namespace
{

constexpr qint32 kStandardSlots[2][2] = { { 480, 720 }, { 780, 1020 } };

bool isWholeDay(const _VLWorkingTimes &slot)
{
    return slot.from == 0 && slot.to == VLCalendarWeekday::VLMinutesOfDay;
}

// A slot's working minutes once one of its ends changed: none while the
// other end is unset, a whole day when the two ends meet.
qint32 slotDuration(const _VLWorkingTimes &slot)
{
    if (slot.from < 0 || slot.to < 0)
        return 0;
    return slot.to == slot.from ? VLCalendarWeekday::VLMinutesOfDay : slot.to - slot.from;
}

} // namespace

VLCalendarWeekday::VLCalendarWeekday() = default;

VLCalendarWeekday::VLCalendarWeekday(VLDateTime fromDate, VLDateTime toDate, qint32 dayType, bool isWorkingDay)
    : m_dayType(dayType)
    , m_dayWorking(isWorkingDay)
    , m_timePeriodFromDate(stripTime(fromDate))
    , m_timePeriodToDate(stripTime(toDate))
{
    if (dayType >= 0 && dayType <= 7 && isWorkingDay)
        setStandardWorkingDay();
    updateSummaries();
}

VLCalendarWeekday::VLCalendarWeekday(const VLCalendarWeekday &other, VLCalendar *calendar)
    : m_calendar(calendar)
    , m_exceptionName(other.m_exceptionName)
    , m_dayType(other.m_dayType)
    , m_dayWorking(other.m_dayWorking)
    , m_edited(other.m_edited)
    , m_lastValidWorkingTimeIndex(other.m_lastValidWorkingTimeIndex)
    , m_timePeriodFromDate(other.m_timePeriodFromDate)
    , m_timePeriodToDate(other.m_timePeriodToDate)
    , m_workingTimes(other.m_workingTimes)
{
    updateSummaries();
}

std::shared_ptr<VLCalendarWeekday> VLCalendarWeekday::calendarWeekdayFrom(
    VLDateTime fromDate, VLDateTime toDate, qint32 dayType, bool isWorkingDay)
{
    return std::make_shared<VLCalendarWeekday>(fromDate, toDate, dayType, isWorkingDay);
}

std::shared_ptr<VLCalendarWeekday> VLCalendarWeekday::standartWeekdayOfType(qint32 dayType, VLCalendar *calendar)
{
    auto day = std::make_shared<VLCalendarWeekday>(nullDate, nullDate, dayType, dayType < 6);
    day->m_calendar = calendar;
    return day;
}

std::shared_ptr<VLCalendarWeekday> VLCalendarWeekday::copy() const
{
    return std::make_shared<VLCalendarWeekday>(*this, m_calendar);
}

void VLCalendarWeekday::setStandardWorkingDay()
{
    clearWorkingTimes();
    for (int i = 0; i < 2; ++i) {
        m_workingTimes[i].from = kStandardSlots[i][0];
        m_workingTimes[i].to = kStandardSlots[i][1];
        m_workingTimes[i].duration = kStandardSlots[i][1] - kStandardSlots[i][0];
    }
}

void VLCalendarWeekday::clearSlot(int index)
{
    m_workingTimes[index] = _VLWorkingTimes {};
}

void VLCalendarWeekday::clearWorkingTimes()
{
    for (int i = 0; i < VLWorkingTimesCount; ++i)
        clearSlot(i);
    updateSummaries();
}

void VLCalendarWeekday::makeWholeDay()
{
    clearWorkingTimes();
    m_workingTimes[0] = { 0, VLMinutesOfDay, VLMinutesOfDay };
    updateSummaries();
}

qint32 VLCalendarWeekday::referenceDayType() const
{
    if (m_dayType != VLExceptionDayType)
        return m_dayType;
    if (m_timePeriodFromDate == nullDate || m_timePeriodFromDate == lastDate)
        return 0;
    return qint32(gerDayOfWeek(m_timePeriodFromDate)) + 1;
}

void VLCalendarWeekday::setIsWorkingDay(bool working)
{
    if (m_dayWorking == working)
        return;
    m_dayWorking = working;
    for (int i = 0; i < VLWorkingTimesCount; ++i)
        clearSlot(i);
    if (working) {
        const qint32 reference = referenceDayType();
        const VLCalendarWeekday *pattern = nullptr;
        if (reference != 6 && reference != 7 && m_calendar)
            pattern = m_calendar->standartWeekDayOfDayType(reference);
        if (pattern && pattern != this)
            m_workingTimes = pattern->m_workingTimes;
        else
            setStandardWorkingDay();
    }
    updateSummaries();
}

void VLCalendarWeekday::setFromDate(VLDateTime date)
{
    m_timePeriodFromDate = stripTime(date);
    updateSummaries();
}

void VLCalendarWeekday::setToDate(VLDateTime date)
{
    m_timePeriodToDate = stripTime(date);
    updateSummaries();
}

QString VLCalendarWeekday::exceptionName() const
{
    if (m_exceptionName.isNull())
        return VLLocalizedString(QStringLiteral("VLManageCalendars"), QStringLiteral("VLNewExceptionName"));
    return m_exceptionName;
}

VLCalendarProject *VLCalendarWeekday::project() const
{
    return m_calendar ? m_calendar->project() : nullptr;
}

int VLCalendarWeekday::state() const
{
    if (!m_edited)
        return 0;
    return m_dayWorking ? 2 : 1;
}

qint32 VLCalendarWeekday::fromTimeAtIndex(qint64 index) const
{
    return index >= 0 && index < VLWorkingTimesCount ? m_workingTimes[index].from : -1;
}

qint32 VLCalendarWeekday::toTimeAtIndex(qint64 index) const
{
    return index >= 0 && index < VLWorkingTimesCount ? m_workingTimes[index].to : -1;
}

qint32 VLCalendarWeekday::workingTimeAtIndex(qint64 index) const
{
    return index >= 0 && index < VLWorkingTimesCount ? m_workingTimes[index].duration : 0;
}

void VLCalendarWeekday::setFromTime(qint64 time, qint64 index)
{
    if (index < 0 || index >= VLWorkingTimesCount)
        return;
    _VLWorkingTimes &slot = m_workingTimes[index];
    if (time < 0) {
        slot.from = -1;
        slot.duration = 0;
    } else {
        slot.from = qint32(std::min<qint64>(time, VLMinutesOfDay));
        slot.duration = slotDuration(slot);
    }
    updateSummaries();
}

void VLCalendarWeekday::setToTime(qint64 time, qint64 index)
{
    if (index < 0 || index >= VLWorkingTimesCount)
        return;
    _VLWorkingTimes &slot = m_workingTimes[index];
    if (time < 0) {
        slot.to = -1;
        slot.duration = 0;
    } else {
        slot.to = time == 0 ? VLMinutesOfDay : qint32(std::min<qint64>(time, VLMinutesOfDay));
        slot.duration = slotDuration(slot);
    }
    updateSummaries();
}

void VLCalendarWeekday::setWorkingTimes(const QVariantList &workingTimes)
{
    for (int i = 0; i < VLWorkingTimesCount; ++i)
        clearSlot(i);
    const int count = std::min<int>(int(workingTimes.size()), VLWorkingTimesCount);
    for (int i = 0; i < count; ++i) {
        const QVariantMap entry = workingTimes.at(i).toMap();
        const auto from = entry.constFind(VLCalendarWeekdayFromTimeKey);
        const auto to = entry.constFind(VLCalendarWeekdayToTimeKey);
        if (from != entry.cend() && to != entry.cend()) {
            setFromTime(from->toLongLong(), i);
            setToTime(to->toLongLong(), i);
        } else {
            clearSlot(i);
        }
    }
    updateSummaries();
}

void VLCalendarWeekday::copyWorkingTimesFrom(const VLCalendarWeekday &other)
{
    setIsWorkingDay(other.m_dayWorking);
    setIsEdited(other.m_edited);
    setFromDate(other.m_timePeriodFromDate);
    setToDate(other.m_timePeriodToDate);
    setDayType(other.m_dayType);
    m_workingTimes = other.m_workingTimes;
    updateSummaries();
}

void VLCalendarWeekday::reset()
{
    const qint32 reference = referenceDayType();
    const VLCalendarWeekday *pattern = m_calendar ? m_calendar->standartWeekDayOfDayType(reference) : nullptr;
    if (pattern) {
        const auto intervals = pattern->m_workingTimes;
        const bool working = pattern->m_dayWorking;
        for (int i = 0; i < VLWorkingTimesCount; ++i)
            clearSlot(i);
        m_dayWorking = working;
        if (working)
            m_workingTimes = intervals;
    }
    updateSummaries();
}

void VLCalendarWeekday::restoreWorkingTimes()
{
    const qint32 reference = referenceDayType();
    const VLCalendarWeekday *pattern = m_calendar ? m_calendar->standartWeekDayOfDayType(reference) : nullptr;
    const auto intervals = pattern ? pattern->m_workingTimes : m_workingTimes;
    const bool patternWorks = pattern && pattern->m_dayWorking;
    for (int i = 0; i < VLWorkingTimesCount; ++i)
        clearSlot(i);
    if (pattern) {
        if (patternWorks)
            m_workingTimes = intervals;
        else
            setStandardWorkingDay();
    }
    updateSummaries();
}

int VLCalendarWeekday::validWorkingTimesCount() const
{
    int count = 0;
    while (count < VLWorkingTimesCount && m_workingTimes[count].from >= 0 && m_workingTimes[count].to >= 0)
        ++count;
    return count;
}

void VLCalendarWeekday::updateSummaries()
{
    m_workingTime = 0;
    m_lastValidWorkingTimeIndex = 0;
    if (!m_dayWorking)
        return;
    for (int i = 0; i < VLWorkingTimesCount; ++i) {
        const _VLWorkingTimes &slot = m_workingTimes[i];
        if (slot.from < 0 || slot.to < 0)
            break;
        m_workingTime += slot.duration;
        m_lastValidWorkingTimeIndex = quint8(i);
    }
}

qint64 VLCalendarWeekday::workingTimeUntilTime(qint64 time) const
{
    if (!m_dayWorking)
        return 0;
    if (isWholeDay(m_workingTimes[0]))
        return time;
    qint64 minutes = 0;
    const int count = validWorkingTimesCount();
    for (int i = 0; i < count; ++i) {
        const _VLWorkingTimes &slot = m_workingTimes[i];
        if (slot.to <= time) {
            minutes += slot.duration;
            if (slot.to == time)
                break;
        } else if (slot.from < time) {
            minutes += time - slot.from;
            break;
        } else {
            break;
        }
    }
    return minutes;
}

qint64 VLCalendarWeekday::workingTimeSinceTime(qint64 time) const
{
    if (!m_dayWorking)
        return 0;
    qint64 minutes = 0;
    const int count = validWorkingTimesCount();
    for (int i = 0; i < count; ++i) {
        const _VLWorkingTimes &slot = m_workingTimes[i];
        if (slot.to > time)
            minutes += slot.from < time ? slot.to - time : slot.duration;
    }
    return minutes;
}

qint64 VLCalendarWeekday::workingTimeFromTime(qint64 fromTime, qint64 toTime) const
{
    if (fromTime >= toTime || !m_dayWorking)
        return 0;
    if (isWholeDay(m_workingTimes[0]))
        return toTime - fromTime;
    qint64 minutes = 0;
    const int count = validWorkingTimesCount();
    for (int i = 0; i < count; ++i) {
        const qint64 from = std::max<qint64>(m_workingTimes[i].from, fromTime);
        const qint64 to = std::min<qint64>(m_workingTimes[i].to, toTime);
        if (to > from)
            minutes += to - from;
    }
    return minutes;
}

bool VLCalendarWeekday::isTimeInWorkingTimes(qint64 time) const
{
    if (!m_dayWorking)
        return false;
    const int count = validWorkingTimesCount();
    for (int i = 0; i < count; ++i) {
        if (m_workingTimes[i].from <= time && time <= m_workingTimes[i].to)
            return true;
    }
    return false;
}

std::vector<quint8> VLCalendarWeekday::bitlist() const
{
    std::vector<quint8> bits(VLMinutesOfDay, 0);
    if (!m_dayWorking)
        return bits;
    const int count = validWorkingTimesCount();
    for (int i = 0; i < count; ++i) {
        const qint32 from = std::clamp<qint32>(m_workingTimes[i].from, 0, VLMinutesOfDay);
        const qint32 to = std::clamp<qint32>(m_workingTimes[i].to, 0, VLMinutesOfDay);
        std::fill(bits.begin() + from, bits.begin() + std::max(from, to), quint8(1));
    }
    return bits;
}

bool VLCalendarWeekday::hasCommonWorkingTimes(const VLCalendarWeekday &other) const
{
    if (!m_dayWorking || !other.m_dayWorking)
        return false;
    const auto mine = bitlist();
    const auto theirs = other.bitlist();
    for (int m = 0; m < VLMinutesOfDay; ++m) {
        if (mine[m] && theirs[m])
            return true;
    }
    return false;
}

bool VLCalendarWeekday::areWorkingTimesEqual(const VLCalendarWeekday &other) const
{
    if (m_dayWorking != other.m_dayWorking)
        return false;
    if (!m_dayWorking)
        return true;
    for (int i = 0; i < VLWorkingTimesCount; ++i) {
        if (m_workingTimes[i].from != other.m_workingTimes[i].from
            || m_workingTimes[i].to != other.m_workingTimes[i].to)
            return false;
    }
    return true;
}

bool VLCalendarWeekday::isEqualToCalendarWeekday(const VLCalendarWeekday &other) const
{
    return m_timePeriodFromDate == other.m_timePeriodFromDate && m_timePeriodToDate == other.m_timePeriodToDate
        && areWorkingTimesEqual(other);
}

int VLCalendarWeekday::compareDayType(const VLCalendarWeekday &other) const
{
    return m_dayType < other.m_dayType ? -1 : (m_dayType > other.m_dayType ? 1 : 0);
}

int VLCalendarWeekday::compareDateFrom(const VLCalendarWeekday &other) const
{
    if (m_timePeriodFromDate < other.m_timePeriodFromDate)
        return -1;
    return m_timePeriodFromDate > other.m_timePeriodFromDate ? 1 : 0;
}

void VLCalendarWeekday::addWorkingTimesFrom(const VLCalendarWeekday &other)
{
    if (!other.m_dayWorking || areWorkingTimesEqual(other)) {
        updateSummaries();
        return;
    }
    // Room for both days' intervals and more, as the merge below expects.
    std::array<_VLWorkingTimes, 20> entries {};
    int used = 0;
    if (m_dayWorking) {
        const int count = validWorkingTimesCount();
        for (int i = 0; i < count; ++i)
            entries[used++] = m_workingTimes[i];
    }
    for (int i = 0; i < VLWorkingTimesCount; ++i) {
        const _VLWorkingTimes &slot = other.m_workingTimes[i];
        if (slot.from >= 0 && slot.to >= 0)
            entries[used++] = slot;
    }
    m_dayWorking = true;
    for (int i = 0; i < VLWorkingTimesCount; ++i)
        clearSlot(i);
    std::stable_sort(entries.begin(), entries.begin() + used,
        [](const _VLWorkingTimes &a, const _VLWorkingTimes &b) { return a.from < b.from; });
    int current = -1;
    for (int e = 0; e < used; ++e) {
        const _VLWorkingTimes &entry = entries[e];
        if (current < 0) {
            m_workingTimes[0] = entry;
            current = 0;
        } else if (m_workingTimes[current].to < entry.from) {
            if (current == VLWorkingTimesCount - 1)
                break;
            m_workingTimes[++current] = entry;
        } else if (entry.to > m_workingTimes[current].to) {
            _VLWorkingTimes &slot = m_workingTimes[current];
            slot.to = entry.to;
            slot.duration = slot.to - slot.from;
            if (slot.duration == 0)
                slot.duration = VLMinutesOfDay;
        }
    }
    updateSummaries();
}

void VLCalendarWeekday::setIntervalsFromBitlist(const std::vector<quint8> &bits)
{
    for (int i = 0; i < VLWorkingTimesCount; ++i)
        clearSlot(i);
    int runs = 0;
    int m = 0;
    while (m < VLMinutesOfDay && runs < VLWorkingTimesCount) {
        if (!bits[m]) {
            ++m;
            continue;
        }
        const int from = m;
        while (m < VLMinutesOfDay && bits[m])
            ++m;
        m_workingTimes[runs++] = { from, m, m - from };
    }
}

void VLCalendarWeekday::makeDifWorkingTimesFrom(const VLCalendarWeekday &other)
{
    if (!m_dayWorking || !other.m_dayWorking) {
        setIsWorkingDay(false);
        return;
    }
    std::vector<quint8> bits = bitlist();
    const std::vector<quint8> theirs = other.bitlist();
    for (int m = 0; m < VLMinutesOfDay; ++m)
        bits[m] = bits[m] && theirs[m];
    setIntervalsFromBitlist(bits);
    if (m_workingTimes[0].from < 0)
        m_dayWorking = false;
    updateSummaries();
}

void VLCalendarWeekday::mergeWorkingTimesFrom(const VLCalendarWeekday &other)
{
    if (!other.m_dayWorking) {
        setIsWorkingDay(false);
        return;
    }
    if (!m_dayWorking)
        return;
    std::vector<quint8> bits = bitlist();
    const std::vector<quint8> theirs = other.bitlist();
    for (int m = 0; m < VLMinutesOfDay; ++m)
        bits[m] = bits[m] || theirs[m];
    setIntervalsFromBitlist(bits);
    updateSummaries();
}

void VLCalendarWeekday::repairEmptyWorkingDay()
{
    if (!m_dayWorking || (m_workingTimes[0].from >= 0 && m_workingTimes[0].to >= 0))
        return;
    if (m_dayType >= 0 && m_dayType <= 6) {
        m_dayWorking = false;
        for (int i = 0; i < VLWorkingTimesCount; ++i)
            clearSlot(i);
    } else {
        setStandardWorkingDay();
    }
}

void VLCalendarWeekday::loadArchivedWorkingTimes(
    const std::array<_VLWorkingTimes, VLWorkingTimesCount> &intervals, qint64 count)
{
    // Files may claim any number of intervals; the day has five.
    const int stored = count > 0 ? int(std::min<qint64>(count, VLWorkingTimesCount)) : VLWorkingTimesCount;
    std::vector<_VLWorkingTimes> kept;
    for (int i = 0; i < stored; ++i) {
        _VLWorkingTimes slot = intervals[i];
        if (!m_dayWorking || slot.from < 0 || slot.to < 0)
            continue;
        if (slot.to == 0)
            slot.to = VLMinutesOfDay;
        if (slot.from >= slot.to || slot.to > VLMinutesOfDay)
            continue;
        // The arithmetic walks intervals by from/to and sums durations: keep
        // them consistent whatever the file stored.
        slot.duration = slot.to - slot.from;
        kept.push_back(slot);
    }
    for (int i = 0; i < VLWorkingTimesCount; ++i)
        clearSlot(i);
    normalizeSlots(kept);
    for (size_t i = 0; i < kept.size(); ++i)
        m_workingTimes[i] = kept[i];
    repairEmptyWorkingDay();
    updateSummaries();
}

void VLCalendarWeekday::normalizeSlots(std::vector<_VLWorkingTimes> &intervals)
{
    std::stable_sort(intervals.begin(), intervals.end(),
        [](const _VLWorkingTimes &a, const _VLWorkingTimes &b) { return a.from < b.from; });
    std::vector<_VLWorkingTimes> merged;
    for (const _VLWorkingTimes &slot : intervals) {
        if (!merged.empty() && slot.from < merged.back().to) {
            merged.back().to = std::max(merged.back().to, slot.to);
            merged.back().duration = merged.back().to - merged.back().from;
        } else {
            merged.push_back(slot);
        }
    }
    if (merged.size() > size_t(VLWorkingTimesCount))
        merged.resize(VLWorkingTimesCount);
    intervals = merged;
}

QString VLCalendarWeekday::description() const
{
    QString text = QStringLiteral("<VLCalendarWeekday type %1 %2")
                       .arg(m_dayType)
                       .arg(m_dayWorking ? QStringLiteral("working") : QStringLiteral("off"));
    if (m_dayType == VLExceptionDayType)
        text += QStringLiteral(" range %1-%2").arg(m_timePeriodFromDate).arg(m_timePeriodToDate);
    const int count = validWorkingTimesCount();
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(" [%1-%2]").arg(m_workingTimes[i].from).arg(m_workingTimes[i].to);
    return text + QLatin1Char('>');
}
