// The forms in which calendars and their days leave and enter the program: the
// keyed archive of the native file, the dictionary form of legacy files and the
// <Calendar> element of MS Project XML.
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
#include "VLException.h"
#include "VLLocalizedString.h"
#include "VLXMLEventReader.h"

#include <algorithm>
#include <array>

namespace
{

const QString kLineEnd = QStringLiteral("\r\n");

QString xmlTime(qint32 minutes)
{
    if (minutes == 1440)
        minutes = 0;
    return QStringLiteral("%1:%2:00")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool sameElement(const QString &name, const char *expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

qint64 integerOf(const QString &text)
{
    return text.trimmed().toLongLong();
}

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

QString VLCalendarWeekday::xmlRepresentationWithIndentation(const QString &indentation) const
{
    const QString j2 = indentation + QStringLiteral("  ");
    const QString j4 = indentation + QStringLiteral("    ");
    const QString j6 = indentation + QStringLiteral("      ");
    const qint32 xmlType = m_dayType == 0 ? 0 : (m_dayType == 7 ? 1 : m_dayType + 1);
    QString xml;
    xml += indentation + QStringLiteral("<WeekDay>") + kLineEnd;
    xml += j2 + QStringLiteral("<DayType>%1</DayType>").arg(xmlType) + kLineEnd;
    xml += j2 + QStringLiteral("<DayWorking>%1</DayWorking>").arg(m_dayWorking ? 1 : 0) + kLineEnd;
    if (m_dayType == 0) {
        xml += j2 + QStringLiteral("<TimePeriod>") + kLineEnd;
        // No date is left out; 0 is the valid date 2000-01-01 and is written.
        if (m_timePeriodFromDate != nullDate)
            xml += j4 + QStringLiteral("<FromDate>%1</FromDate>").arg(xmlDateTimeString(m_timePeriodFromDate))
                + kLineEnd;
        if (m_timePeriodToDate != nullDate)
            xml += j4 + QStringLiteral("<ToDate>%1</ToDate>").arg(xmlDateTimeString(m_timePeriodToDate)) + kLineEnd;
        xml += j2 + QStringLiteral("</TimePeriod>") + kLineEnd;
    }
    if (m_dayWorking) {
        xml += j2 + QStringLiteral("<WorkingTimes>") + kLineEnd;
        for (const _VLWorkingTimes &slot : m_workingTimes) {
            if (slot.from < 0 || slot.to < 0)
                continue;
            xml += j4 + QStringLiteral("<WorkingTime>") + kLineEnd;
            xml += j6 + QStringLiteral("<FromTime>%1</FromTime>").arg(xmlTime(slot.from)) + kLineEnd;
            xml += j6 + QStringLiteral("<ToTime>%1</ToTime>").arg(xmlTime(slot.to)) + kLineEnd;
            xml += j4 + QStringLiteral("</WorkingTime>") + kLineEnd;
        }
        xml += j2 + QStringLiteral("</WorkingTimes>") + kLineEnd;
    }
    xml += indentation + QStringLiteral("</WeekDay>") + kLineEnd;
    return xml;
}

VLCalendarWeekday::XMLReading &VLCalendarWeekday::xmlReading()
{
    if (!m_xmlReading)
        m_xmlReading = std::make_unique<XMLReading>();
    return *m_xmlReading;
}

void VLCalendarWeekday::parserDidStartElement(
    VLXMLEventReader *, const QString &elementName, const QString &, const QString &, const VLXMLAttributes &)
{
    XMLReading &reading = xmlReading();
    reading.text.clear();
    if (sameElement(elementName, "WorkingTimes"))
        reading.workingTimeIndex = -1;
    else if (sameElement(elementName, "WorkingTime"))
        ++reading.workingTimeIndex;
}

void VLCalendarWeekday::parserFoundCharacters(VLXMLEventReader *, QStringView string)
{
    QString &text = xmlReading().text;
    if (text.isNull())
        text.reserve(20);
    text += string;
}

void VLCalendarWeekday::parserDidEndElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI, const QString &qualifiedName)
{
    XMLReading &reading = xmlReading();
    const QString text = reading.text.trimmed();
    const qint64 workingTimeIndex = reading.workingTimeIndex;
    const bool inSlot = workingTimeIndex >= 0 && workingTimeIndex < VLWorkingTimesCount;
    if (sameElement(elementName, "DayType")) {
        const qint64 value = integerOf(text);
        m_dayType = qint32(std::clamp<qint64>(value <= 0 ? value : (value == 1 ? 7 : value - 1), -1, 8));
    } else if (sameElement(elementName, "DayWorking")) {
        m_dayWorking = integerOf(text) == 1;
    } else if (sameElement(elementName, "FromDate")) {
        setFromDate(dateTimeFromXMLString(text));
    } else if (sameElement(elementName, "ToDate")) {
        setToDate(dateTimeFromXMLString(text));
    } else if (sameElement(elementName, "FromTime") || sameElement(elementName, "ToTime")) {
        // Times beyond the fifth interval have no slot to go to.
        if (inSlot) {
            qint64 minutes = -1;
            try {
                minutes = timeFromString(text);
            } catch (const VLException &) {
                minutes = -1;
            }
            if (minutes < 0 || minutes > 1440)
                minutes = -1;
            if (sameElement(elementName, "FromTime"))
                setFromTime(minutes, workingTimeIndex);
            else
                setToTime(minutes, workingTimeIndex);
        }
    } else if (sameElement(elementName, "WorkingTime")) {
        return;
    } else if (sameElement(elementName, "WorkingTimes")) {
        // Only the intervals that WorkingTime elements filled count; they are
        // checked like archived ones (inside the day, start before end).
        const qint64 read = std::clamp<qint64>(workingTimeIndex + 1, 0, VLWorkingTimesCount);
        std::array<_VLWorkingTimes, VLWorkingTimesCount> intervals {};
        for (qint64 i = 0; i < read; ++i)
            intervals[i] = m_workingTimes[i];
        loadArchivedWorkingTimes(intervals, VLWorkingTimesCount);
    } else if (sameElement(elementName, "WeekDay")) {
        // The day is read: what the reading kept goes.
        m_xmlReading.reset();
        if (parser && m_calendar) {
            parser->setDelegate(m_calendar);
            m_calendar->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
        }
        return;
    }
    reading.text.clear();
}

void VLCalendarWeekday::parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error)
{
    if (m_calendar)
        m_calendar->parserParseErrorOccurred(parser, error);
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
// Calendars: MS Project XML

qint64 VLCalendar::xmlUID() const
{
    if (m_isBaseCalendar || !m_project)
        return qint64(m_calendarId) + 1;
    return m_project->calendarCount() + qint64(m_calendarId) + 1;
}

QString VLCalendar::dumpWeekdays(const VLCalendarWeekdayList &days) const
{
    QString xml;
    for (const auto &day : days)
        xml += day->xmlRepresentationWithIndentation(QString());
    return xml;
}

QString VLCalendar::description() const
{
    return xmlRepresentationWithIndentation(QString());
}

QString VLCalendar::xmlRepresentationWithIndentation(const QString &indentation) const
{
    const QString i2 = indentation + QStringLiteral("  ");
    const QString i4 = indentation + QStringLiteral("    ");
    QString xml;
    xml += indentation + QStringLiteral("<Calendar>") + kLineEnd;
    xml += i2 + QStringLiteral("<UID>%1</UID>").arg(xmlUID()) + kLineEnd;
    if (!m_name.isEmpty())
        xml += i2 + QStringLiteral("<Name>%1</Name>").arg(xmlEscapedString(name())) + kLineEnd;
    xml += i2 + QStringLiteral("<IsBaseCalendar>%1</IsBaseCalendar>").arg(m_isBaseCalendar ? 1 : 0) + kLineEnd;
    qint64 baseUID = -1;
    if (!m_isBaseCalendar && m_baseCalendar) {
        const qint64 position = m_project ? m_project->indexOfCalendar(m_baseCalendar) : -1;
        baseUID = position >= 0 ? position + 1 : m_baseCalendar->xmlUID();
    }
    xml += i2 + QStringLiteral("<BaseCalendarUID>%1</BaseCalendarUID>").arg(baseUID) + kLineEnd;

    VLCalendarWeekdayList days;
    if (m_isBaseCalendar) {
        days = m_weekDays + m_exceptions;
    } else {
        const bool edited = std::any_of(
            m_resourceWeekDays.cbegin(), m_resourceWeekDays.cend(), [](const auto &day) { return day->isEdited(); });
        if (edited)
            days = m_resourceWeekDays + m_resourceExceptions;
        else
            days = m_resourceExceptions;
    }
    if (!days.isEmpty()) {
        xml += i2 + QStringLiteral("<WeekDays>") + kLineEnd;
        for (const auto &day : std::as_const(days))
            xml += day->xmlRepresentationWithIndentation(i4);
        xml += i2 + QStringLiteral("</WeekDays>") + kLineEnd;
    }
    xml += indentation + QStringLiteral("</Calendar>") + kLineEnd;
    return xml;
}

void VLCalendar::parserDidStartElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &, const QString &, const VLXMLAttributes &)
{
    m_currentStringValue.clear();
    if (sameElement(elementName, "WeekDays")) {
        m_exceptions.clear();
        m_resourceExceptions.clear();
        clearLookupCache();
    } else if (sameElement(elementName, "WeekDay")) {
        m_xmlDay = std::make_shared<VLCalendarWeekday>();
        m_xmlDay->setCalendar(this);
        if (parser)
            parser->setDelegate(m_xmlDay.get());
    }
}

void VLCalendar::parserFoundCharacters(VLXMLEventReader *, QStringView string)
{
    if (m_currentStringValue.isNull())
        m_currentStringValue.reserve(20);
    m_currentStringValue += string;
}

void VLCalendar::dayDidEndXML(VLCalendarWeekday *day)
{
    if (!day)
        return;
    makePendingResourceWeekDays();
    const qint32 type = day->dayType();
    if (type >= 1 && type <= 7) {
        if (!m_isBaseCalendar)
            ensureResourceWeekDays();
        VLCalendarWeekdayList &week = m_isBaseCalendar ? m_weekDays : m_resourceWeekDays;
        const auto standard = VLCalendarWeekday::standartWeekdayOfType(type, this);
        bool edited = day->isWorkingDay() != standard->isWorkingDay();
        for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount && !edited; ++i) {
            edited = day->fromTimeAtIndex(i) != standard->fromTimeAtIndex(i)
                || day->toTimeAtIndex(i) != standard->toTimeAtIndex(i);
        }
        day->setIsEdited(edited);
        auto kept = std::make_shared<VLCalendarWeekday>(*day, this);
        const auto slot
            = std::find_if(week.begin(), week.end(), [type](const auto &d) { return d->dayType() == type; });
        if (slot != week.end())
            *slot = kept;
        else
            week.append(kept);
    } else if (type == 0) {
        VLCalendarWeekdayList &ranges = m_isBaseCalendar ? m_exceptions : m_resourceExceptions;
        const QString title = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLCalendarExceptionTitle"));
        auto kept = std::make_shared<VLCalendarWeekday>(*day, this);
        kept->setExceptionName(QStringLiteral("%1 %2").arg(title).arg(ranges.size() + 1));
        kept->setIsEdited(true);
        ranges.append(kept);
    }
    // Any other day type names no day of the week: the element is dropped.
}

void VLCalendar::parserDidEndElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI, const QString &qualifiedName)
{
    const QString text = m_currentStringValue.trimmed();
    m_currentStringValue.clear();
    if (sameElement(elementName, "UID")) {
        m_UID = integerOf(text);
    } else if (sameElement(elementName, "Name")) {
        setName(text);
    } else if (sameElement(elementName, "IsBaseCalendar")) {
        if (integerOf(text) == 1) {
            m_isBaseCalendar = true;
        } else {
            m_isBaseCalendar = false;
            m_resourceWeekDays = copiedDays(m_weekDays, this, true);
            m_resourceWeekDaysPending = false;
        }
    } else if (sameElement(elementName, "BaseCalendarUID")) {
        m_baseCalUID = integerOf(text);
    } else if (sameElement(elementName, "WeekDay")) {
        dayDidEndXML(m_xmlDay.get());
        m_xmlDay.reset();
    } else if (sameElement(elementName, "Calendar")) {
        for (VLCalendarWeekdayList *week : { &m_weekDays, &m_resourceWeekDays }) {
            std::stable_sort(
                week->begin(), week->end(), [](const auto &a, const auto &b) { return a->dayType() < b->dayType(); });
        }
        sortAndClipExceptions(m_exceptions);
        sortAndClipExceptions(m_resourceExceptions);
        updateSummaries();
        if (parser && m_xmlParser) {
            parser->setDelegate(m_xmlParser);
            m_xmlParser->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
        }
    }
}

void VLCalendar::parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error)
{
    if (m_xmlParser)
        m_xmlParser->parserParseErrorOccurred(parser, error);
}
