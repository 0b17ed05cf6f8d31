// The forms in which calendars and their days leave and enter the program: the
// keyed archive of the native file and the dictionary form of legacy files
// (the <Calendar> element of MS Project XML is VLCalendarXMLElement's).
//
// Everything read here comes from files: counts, day types, weekday lists and
// interval times are checked, and lists are brought back to the shape the
// arithmetic relies on (seven weekdays, sorted ranges that do not overlap,
// intervals inside the day in ascending order).
#include "VLCalendar.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCalendarException.h"
#include "VLCalendarProject.h"
#include "VLCommons.h"
#include "VLDateTexts.h"

#include <algorithm>
#include <array>

namespace
{

std::vector<VLCodingPtr> codingList(const VLCalendarWeekdayList &days)
{
    return std::vector<VLCodingPtr>(days.begin(), days.end());
}

std::vector<VLCodingPtr> codingList(const VLCalendarExceptionList &definitions)
{
    return std::vector<VLCodingPtr>(definitions.begin(), definitions.end());
}

VLCalendarWeekdayList dayList(const std::vector<std::shared_ptr<VLCalendarWeekday>> &days)
{
    VLCalendarWeekdayList list;
    for (const auto &day : days) {
        if (day)
            list.append(day);
    }
    return list;
}

const VLStartupAction calendarPersistenceArchiveClasses([] { VLCalendar::registerArchiveClasses(); });

} // namespace

// ---------------------------------------------------------------------------
// Days

const QString &VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField field, int interval)
{
    using Keys = std::array<std::array<QString, VLCalendarWeekday::VLWorkingTimesCount>, 3>;
    static const Keys keys = [] {
        Keys made;
        const QString *names[] = { &VLCalendarWeekdayFromTimeKey, &VLCalendarWeekdayToTimeKey, &VLCalendarWeekdayDurationKey };
        for (std::size_t f = 0; f < made.size(); ++f) {
            for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i)
                made[f][std::size_t(i)] = *names[f] + QString::number(i);
        }
        return made;
    }();
    return keys[std::size_t(field)][std::size_t(interval)];
}

void VLCalendarWeekday::encodeWithCoder(VLArchiveEncoder &coder) const
{
    // A key holding 0 or false is left out: reading takes an absent key as
    // exactly that, and most of a day's keys (its unused working times
    // above all) hold it.
    const auto number = [&coder](const QString &key, qint64 value) {
        if (value != 0)
            coder.encodeInt64(key, value);
    };
    coder.encodeInteger(VLCalendarWeekdayClassVersionKey, 2);
    if (m_edited)
        coder.encodeBool(VLCalendarWeekdayEditedKey, true);
    number(VLCalendarWeekdayDayTypeKey, m_dayType);
    if (m_dayWorking)
        coder.encodeBool(VLCalendarWeekdayDayWorkingKey, true);
    number(VLCalendarWeekdayFromDateKey, m_timePeriodFromDate);
    number(VLCalendarWeekdayToDateKey, m_timePeriodToDate);
    number(VLCalendarWeekdayOffsetKey, m_offset);
    if (!m_exceptionName.isNull())
        coder.encodeString(VLCalendarWeekdayExceptionNameKey, m_exceptionName);
    for (int i = 0; i < VLWorkingTimesCount; ++i) {
        number(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::From, i), m_workingTimes[i].from);
        number(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::To, i), m_workingTimes[i].to);
        number(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::Duration, i), m_workingTimes[i].duration);
    }
}

void VLCalendarWeekday::initWithCoder(VLArchiveDecoder &coder)
{
    const qint64 version = coder.decodeInteger(VLCalendarWeekdayClassVersionKey);
    m_dayType = coder.decodeInt32(VLCalendarWeekdayDayTypeKey);
    m_dayWorking = coder.decodeBool(VLCalendarWeekdayDayWorkingKey);
    m_edited = coder.decodeBool(VLCalendarWeekdayEditedKey);
    m_timePeriodFromDate = coder.decodeInt64(VLCalendarWeekdayFromDateKey);
    m_timePeriodToDate = coder.decodeInt64(VLCalendarWeekdayToDateKey);
    // A damaged range date would overflow the day arithmetic of every copy
    // and merge of the day.
    for (const VLDateTime date : { m_timePeriodFromDate, m_timePeriodToDate }) {
        if (!isSupportedDate(date))
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("A calendar day holds a date beyond the supported years"));
    }
    m_offset = coder.decodeInteger(VLCalendarWeekdayOffsetKey);
    if (version > 1)
        m_exceptionName = coder.decodeString(VLCalendarWeekdayExceptionNameKey);
    const qint64 count = coder.decodeInteger(VLCalendarWeekdayNumberOfWorkingTimesKey);
    std::array<_VLWorkingTimes, VLWorkingTimesCount> intervals {};
    const int stored = count > 0 ? int(std::min<qint64>(count, VLWorkingTimesCount)) : VLWorkingTimesCount;
    for (int i = 0; i < stored; ++i) {
        intervals[i].from = coder.decodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::From, i));
        intervals[i].to = coder.decodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::To, i));
        intervals[i].duration = coder.decodeInt32(VLCalendarWeekdayWorkingTimeKey(VLWorkingTimeField::Duration, i));
    }
    loadArchivedWorkingTimes(intervals, count);
}

QVariantMap VLCalendarWeekday::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    dictionary.insert(VLCalendarWeekdayEditedKey, m_edited);
    dictionary.insert(VLCalendarWeekdayDayTypeKey, m_dayType);
    dictionary.insert(VLCalendarWeekdayDayWorkingKey, m_dayWorking);
    dictionary.insert(VLCalendarWeekdayFromDateKey, m_timePeriodFromDate);
    dictionary.insert(VLCalendarWeekdayToDateKey, m_timePeriodToDate);
    QVariantList intervals;
    for (const _VLWorkingTimes &slot : m_workingTimes) {
        QVariantMap entry;
        entry.insert(VLCalendarWeekdayFromTimeKey, slot.from);
        entry.insert(VLCalendarWeekdayToTimeKey, slot.to);
        intervals.append(entry);
    }
    dictionary.insert(VLCalendarWeekdayWorkingTimesKey, intervals);
    return dictionary;
}

void VLCalendarWeekday::loadDictionaryRepresentation(const QVariantMap &dictionary)
{
    m_edited = dictionary.value(VLCalendarWeekdayEditedKey).toBool();
    m_dayType = dictionary.value(VLCalendarWeekdayDayTypeKey).toInt();
    m_dayWorking = dictionary.value(VLCalendarWeekdayDayWorkingKey).toBool();
    // Range dates are whole days; a stored time of day would make the range
    // miss its own first day in every lookup.
    const auto fromDate = dictionary.constFind(VLCalendarWeekdayFromDateKey);
    const auto toDate = dictionary.constFind(VLCalendarWeekdayToDateKey);
    m_timePeriodFromDate = fromDate == dictionary.cend() ? nullDate : stripTime(fromDate->toLongLong());
    m_timePeriodToDate = toDate == dictionary.cend() ? nullDate : stripTime(toDate->toLongLong());
    std::array<_VLWorkingTimes, VLWorkingTimesCount> intervals {};
    const QVariantList entries = dictionary.value(VLCalendarWeekdayWorkingTimesKey).toList();
    const int count = std::min<int>(int(entries.size()), VLWorkingTimesCount);
    for (int i = 0; i < count; ++i) {
        const QVariantMap entry = entries.at(i).toMap();
        if (!entry.contains(VLCalendarWeekdayFromTimeKey) || !entry.contains(VLCalendarWeekdayToTimeKey))
            continue;
        intervals[i].from
            = qint32(std::clamp<qint64>(entry.value(VLCalendarWeekdayFromTimeKey).toLongLong(), -1, 1440));
        intervals[i].to = qint32(std::clamp<qint64>(entry.value(VLCalendarWeekdayToTimeKey).toLongLong(), -1, 1440));
    }
    loadArchivedWorkingTimes(intervals, VLWorkingTimesCount);
}

// ---------------------------------------------------------------------------
// Calendars: keyed archive

void VLCalendar::registerArchiveClasses()
{
    VLArchiveClassRegistry &registry = VLArchiveClassRegistry::shared();
    if (!registry.isRegistered(QStringLiteral("VLCalendar"))) {
        registry.registerClass(QStringLiteral("VLCalendar"), [](VLArchiveDecoder &) -> VLCodingPtr {
            return std::shared_ptr<VLCalendar>(new VLCalendar(DecodingTag {}));
        });
    }
    if (!registry.isRegistered(QStringLiteral("VLCalendarWeekday")))
        registry.registerClass<VLCalendarWeekday>(QStringLiteral("VLCalendarWeekday"));
    if (!registry.isRegistered(QStringLiteral("VLCalendarException")))
        registry.registerClass<VLCalendarException>(QStringLiteral("VLCalendarException"));
}

VLCalendar::VLCalendar(DecodingTag) { }

bool VLCalendar::isValidWeek(const VLCalendarWeekdayList &days)
{
    if (days.size() != 7)
        return false;
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (!days[i] || days[i]->dayType() != i + 1)
            return false;
    }
    return true;
}

void VLCalendar::adoptDays(const VLCalendarWeekdayList &days)
{
    for (const auto &day : days)
        day->setCalendar(this);
}

void VLCalendar::encodeWithCoder(VLArchiveEncoder &coder) const
{
    // Each calendar archives days of its own, as it always did.
    ownWeekDays();
    coder.encodeInteger(VLCalendarObjectVersionKey, 2);
    coder.encodeBool(VLCalendarIsBaseCalendarKey, m_isBaseCalendar);
    if (m_baseCalendar)
        coder.encodeConditionalObject(VLCalendarBaseCalendarKey, m_baseCalendar->weak_from_this().lock());
    coder.encodeString(VLCalendarNameKey, m_name);
    // The default week is always written: its absence makes a base calendar.
    // The other lists read an absent key as an empty list, so an empty one
    // is left out.
    coder.encodeObjectList(VLCalendarDefaultWeekDaysKey, codingList(ensureDefaultWeekDays()));
    const auto list = [&coder](const QString &key, const auto &items) {
        if (!items.isEmpty())
            coder.encodeObjectList(key, codingList(items));
    };
    list(VLCalendarWeekDaysKey, m_weekDays);
    list(VLCalendarExceptionsKey, m_exceptions);
    list(VLCalendarExceptionDefsKey, m_exceptionDefs);
    list(VLCalendarResourceWeekDaysKey, resourceWeekDays());
    list(VLCalendarResourceExceptionsKey, m_resourceExceptions);
    list(VLCalendarResourceExceptionDefsKey, m_resourceExceptionDefs);
    coder.encodeInteger(VLCalendarDefaultTaskStartTimeKey, m_defaultTaskStartTime);
    coder.encodeInteger(VLCalendarDefaultTaskFinishTimeKey, m_defaultTaskFinishTime);
}

void VLCalendar::initWithCoder(VLArchiveDecoder &coder)
{
    clearLookupCache();
    if (const auto *provider = dynamic_cast<const VLCalendarProjectProvider *>(&coder))
        m_project = provider->calendarProject();
    m_UID = m_project ? m_project->newCalendarUID() : 0;
    m_resUID = -1;
    m_baseCalUID = -1;

    const qint64 version = coder.decodeInteger(VLCalendarObjectVersionKey);
    m_isBaseCalendar = coder.decodeBool(VLCalendarIsBaseCalendarKey);
    const std::shared_ptr<VLCalendar> base = coder.decodeObject<VLCalendar>(VLCalendarBaseCalendarKey);
    m_name = coder.decodeString(VLCalendarNameKey);
    if (version > 1) {
        m_defaultTaskStartTime = std::clamp<qint64>(coder.decodeInteger(VLCalendarDefaultTaskStartTimeKey), 0, 1440);
        m_defaultTaskFinishTime = std::clamp<qint64>(coder.decodeInteger(VLCalendarDefaultTaskFinishTimeKey), 0, 1440);
    }
    const bool hasDefaultWeekDays = coder.containsValueForKey(VLCalendarDefaultWeekDaysKey);
    m_defaultWeekDays = dayList(coder.decodeObjectList<VLCalendarWeekday>(VLCalendarDefaultWeekDaysKey));
    m_weekDays = dayList(coder.decodeObjectList<VLCalendarWeekday>(VLCalendarWeekDaysKey));
    m_exceptions = dayList(coder.decodeObjectList<VLCalendarWeekday>(VLCalendarExceptionsKey));
    for (const auto &definition : coder.decodeObjectList<VLCalendarException>(VLCalendarExceptionDefsKey)) {
        if (definition)
            m_exceptionDefs.append(definition);
    }
    m_resourceWeekDays = dayList(coder.decodeObjectList<VLCalendarWeekday>(VLCalendarResourceWeekDaysKey));
    m_resourceWeekDaysPending = false;
    m_resourceExceptions = dayList(coder.decodeObjectList<VLCalendarWeekday>(VLCalendarResourceExceptionsKey));
    for (const auto &definition : coder.decodeObjectList<VLCalendarException>(VLCalendarResourceExceptionDefsKey)) {
        if (definition)
            m_resourceExceptionDefs.append(definition);
    }

    // A day belongs to one calendar: one that an archive lists twice is copied.
    for (VLCalendarWeekdayList *list :
        { &m_defaultWeekDays, &m_weekDays, &m_exceptions, &m_resourceWeekDays, &m_resourceExceptions }) {
        for (auto &day : *list) {
            if (day->calendar() && day->calendar() != this)
                day = std::make_shared<VLCalendarWeekday>(*day, this);
            day->setCalendar(this);
        }
    }
    for (const auto &definition : std::as_const(m_exceptionDefs))
        definition->setCalendar(this);
    for (const auto &definition : std::as_const(m_resourceExceptionDefs))
        definition->setCalendar(this);

    if (!hasDefaultWeekDays || !isValidWeek(m_defaultWeekDays)) {
        if (!hasDefaultWeekDays)
            m_isBaseCalendar = true;
        m_defaultWeekDays.clear();
        for (qint32 type = 1; type <= 7; ++type)
            m_defaultWeekDays.append(VLCalendarWeekday::standartWeekdayOfType(type, this));
    }
    if (!isValidWeek(m_weekDays))
        m_weekDays = copiedDays(m_defaultWeekDays, this);
    if (!m_resourceWeekDays.isEmpty() && !isValidWeek(m_resourceWeekDays))
        m_resourceWeekDays.clear();
    for (VLCalendarWeekdayList *list : { &m_exceptions, &m_resourceExceptions }) {
        for (const auto &range : *list)
            range->setDayType(0);
        sortAndClipExceptions(*list);
    }

    if (base && base.get() != this && !m_isBaseCalendar && !isBaseChainOf(base.get())) {
        setBaseReference(base.get());
        base->addChildCalendar(this);
        mergeCalendar(base.get());
    }
    updateSummaries();
    if (version <= 1) {
        m_defaultTaskStartTime = 0;
        m_defaultTaskFinishTime = 1440;
    }
}

// ---------------------------------------------------------------------------
// Calendars: dictionary form

QVariantMap VLCalendar::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    if (!m_name.isEmpty())
        dictionary.insert(VLCalendarNameKey, m_name);
    auto listOf = [](const VLCalendarWeekdayList &days) {
        QVariantList list;
        for (const auto &day : days)
            list.append(day->dictionaryRepresentation());
        return list;
    };
    if (!m_weekDays.isEmpty())
        dictionary.insert(VLCalendarWeekDaysKey, listOf(m_weekDays));
    if (!m_exceptions.isEmpty())
        dictionary.insert(VLCalendarExceptionsKey, listOf(m_exceptions));
    return dictionary;
}

void VLCalendar::loadDictionaryRepresentation(const QVariantMap &dictionary)
{
    auto daysOf = [this](const QVariant &value) {
        VLCalendarWeekdayList days;
        const QVariantList entries = value.toList();
        for (const QVariant &entry : entries) {
            auto day = std::make_shared<VLCalendarWeekday>();
            day->loadDictionaryRepresentation(entry.toMap());
            day->setCalendar(this);
            days.append(day);
        }
        return days;
    };
    // The week read may replace the effective one.
    makePendingResourceWeekDays();
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        if (it.key() == VLCalendarNameKey) {
            setName(it.value().toString());
        } else if (it.key() == VLCalendarWeekDaysKey) {
            // Only a whole week of seven days in order can take the week's place.
            const VLCalendarWeekdayList days = daysOf(it.value());
            if (isValidWeek(days))
                m_weekDays = days;
        } else if (it.key() == VLCalendarExceptionsKey) {
            VLCalendarWeekdayList days = daysOf(it.value());
            for (const auto &day : std::as_const(days))
                day->setDayType(0);
            sortAndClipExceptions(days);
            m_exceptions = days;
        }
    }
    updateSummaries();
}

// ---------------------------------------------------------------------------
// Calendars: text for debugging

QString VLCalendar::dumpWeekdays(const VLCalendarWeekdayList &days) const
{
    QString text;
    for (const auto &day : days)
        text += day->description() + QLatin1Char('\n');
    return text;
}

QString VLCalendar::description() const
{
    return QStringLiteral("<VLCalendar %1 UID %2 %3>\n").arg(identifier()).arg(m_UID).arg(m_isBaseCalendar ? QStringLiteral("base") : QStringLiteral("resource"))
        + dumpWeekdays(m_isBaseCalendar ? m_weekDays + m_exceptions : m_resourceWeekDays + m_resourceExceptions);
}
