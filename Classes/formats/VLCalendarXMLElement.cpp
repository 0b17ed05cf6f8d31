#include "VLCalendarXMLElement.h"

#include "VLCalendar.h"
#include "VLCalendarProject.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLException.h"
#include "VLLocalizedString.h"
#include "VLXMLEventReader.h"

#include <algorithm>
#include <array>

namespace
{

const QString calendarXMLLineEnd = QStringLiteral("\r\n");

QString calendarXMLTime(qint32 minutes)
{
    if (minutes == 1440)
        minutes = 0;
    return QStringLiteral("%1:%2:00")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool isCalendarElement(const QString &name, const char *expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

qint64 calendarXMLInteger(const QString &text)
{
    return text.trimmed().toLongLong();
}

} // namespace

// The <WeekDay> element read into a day of its own, handed to the calendar's
// element at </WeekDay>.
class VLCalendarXMLElement::WeekdayElement : public VLXMLParserDelegate
{
public:
    explicit WeekdayElement(VLCalendarXMLElement &calendarElement)
        : m_calendarElement(calendarElement)
        , m_day(std::make_shared<VLCalendarWeekday>())
    {
        m_day->setCalendar(&calendarElement.m_calendar);
    }

    VLCalendarWeekday &day() { return *m_day; }

    void parserDidStartElement(
        VLXMLEventReader *, const QString &elementName, const QString &, const QString &, const VLXMLAttributes &) override
    {
        m_text.clear();
        if (isCalendarElement(elementName, "WorkingTimes"))
            m_workingTimeIndex = -1;
        else if (isCalendarElement(elementName, "WorkingTime"))
            ++m_workingTimeIndex;
    }

    void parserFoundCharacters(VLXMLEventReader *, QStringView string) override
    {
        if (m_text.isNull())
            m_text.reserve(20);
        m_text += string;
    }

    void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) override
    {
        VLCalendarWeekday &day = *m_day;
        const QString text = m_text.trimmed();
        const bool inSlot = m_workingTimeIndex >= 0 && m_workingTimeIndex < VLCalendarWeekday::VLWorkingTimesCount;
        if (isCalendarElement(elementName, "DayType")) {
            const qint64 value = calendarXMLInteger(text);
            day.m_dayType = qint32(std::clamp<qint64>(value <= 0 ? value : (value == 1 ? 7 : value - 1), -1, 8));
        } else if (isCalendarElement(elementName, "DayWorking")) {
            day.m_dayWorking = calendarXMLInteger(text) == 1;
        } else if (isCalendarElement(elementName, "FromDate")) {
            day.setFromDate(dateTimeFromXMLString(text));
        } else if (isCalendarElement(elementName, "ToDate")) {
            day.setToDate(dateTimeFromXMLString(text));
        } else if (isCalendarElement(elementName, "FromTime") || isCalendarElement(elementName, "ToTime")) {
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
                if (isCalendarElement(elementName, "FromTime"))
                    day.setFromTime(minutes, m_workingTimeIndex);
                else
                    day.setToTime(minutes, m_workingTimeIndex);
            }
        } else if (isCalendarElement(elementName, "WorkingTime")) {
            return;
        } else if (isCalendarElement(elementName, "WorkingTimes")) {
            // Only the intervals that WorkingTime elements filled count; they
            // are checked like archived ones (inside the day, start before
            // end).
            const qint64 read = std::clamp<qint64>(m_workingTimeIndex + 1, 0, VLCalendarWeekday::VLWorkingTimesCount);
            std::array<_VLWorkingTimes, VLCalendarWeekday::VLWorkingTimesCount> intervals {};
            for (qint64 i = 0; i < read; ++i)
                intervals[i] = day.m_workingTimes[i];
            day.loadArchivedWorkingTimes(intervals, VLCalendarWeekday::VLWorkingTimesCount);
        } else if (isCalendarElement(elementName, "WeekDay")) {
            // The day is read: the calendar's element takes the parse back
            // and the day with it. Nothing of this element is touched after.
            if (parser) {
                parser->setDelegate(&m_calendarElement);
                m_calendarElement.parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
            }
            return;
        }
        m_text.clear();
    }

    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override
    {
        m_calendarElement.parserParseErrorOccurred(parser, error);
    }

private:
    VLCalendarXMLElement &m_calendarElement;
    std::shared_ptr<VLCalendarWeekday> m_day;
    QString m_text;
    qint64 m_workingTimeIndex = -1;
};

VLCalendarXMLElement::VLCalendarXMLElement(VLCalendar &calendar, VLXMLParserDelegate *owner)
    : m_calendar(calendar)
    , m_owner(owner)
{
}

VLCalendarXMLElement::~VLCalendarXMLElement() = default;

// ---------------------------------------------------------------------------
// Writing

qint64 VLCalendarXMLElement::xmlUID(const VLCalendar &calendar)
{
    if (calendar.isBaseCalendar() || !calendar.project())
        return qint64(calendar.calendarId()) + 1;
    return calendar.project()->calendarCount() + qint64(calendar.calendarId()) + 1;
}

QString VLCalendarXMLElement::xmlRepresentation(const VLCalendarWeekday &day, const QString &indentation)
{
    const QString &lineEnd = calendarXMLLineEnd;
    const QString j2 = indentation + QStringLiteral("  ");
    const QString j4 = indentation + QStringLiteral("    ");
    const QString j6 = indentation + QStringLiteral("      ");
    const qint32 dayType = day.dayType();
    const qint32 xmlType = dayType == 0 ? 0 : (dayType == 7 ? 1 : dayType + 1);
    QString xml;
    xml += indentation + QStringLiteral("<WeekDay>") + lineEnd;
    xml += j2 + QStringLiteral("<DayType>%1</DayType>").arg(xmlType) + lineEnd;
    xml += j2 + QStringLiteral("<DayWorking>%1</DayWorking>").arg(day.isWorkingDay() ? 1 : 0) + lineEnd;
    if (dayType == 0) {
        xml += j2 + QStringLiteral("<TimePeriod>") + lineEnd;
        // No date is left out; 0 is the valid date 2000-01-01 and is written.
        if (day.fromDate() != nullDate)
            xml += j4 + QStringLiteral("<FromDate>%1</FromDate>").arg(xmlDateTimeString(day.fromDate())) + lineEnd;
        if (day.toDate() != nullDate)
            xml += j4 + QStringLiteral("<ToDate>%1</ToDate>").arg(xmlDateTimeString(day.toDate())) + lineEnd;
        xml += j2 + QStringLiteral("</TimePeriod>") + lineEnd;
    }
    if (day.isWorkingDay()) {
        xml += j2 + QStringLiteral("<WorkingTimes>") + lineEnd;
        for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount; ++i) {
            const _VLWorkingTimes &slot = day.workingTimesAtIndex(i);
            if (slot.from < 0 || slot.to < 0)
                continue;
            xml += j4 + QStringLiteral("<WorkingTime>") + lineEnd;
            xml += j6 + QStringLiteral("<FromTime>%1</FromTime>").arg(calendarXMLTime(slot.from)) + lineEnd;
            xml += j6 + QStringLiteral("<ToTime>%1</ToTime>").arg(calendarXMLTime(slot.to)) + lineEnd;
            xml += j4 + QStringLiteral("</WorkingTime>") + lineEnd;
        }
        xml += j2 + QStringLiteral("</WorkingTimes>") + lineEnd;
    }
    xml += indentation + QStringLiteral("</WeekDay>") + lineEnd;
    return xml;
}

QString VLCalendarXMLElement::xmlRepresentation(const VLCalendar &calendar, const QString &indentation)
{
    const QString &lineEnd = calendarXMLLineEnd;
    const QString i2 = indentation + QStringLiteral("  ");
    const QString i4 = indentation + QStringLiteral("    ");
    QString xml;
    xml += indentation + QStringLiteral("<Calendar>") + lineEnd;
    xml += i2 + QStringLiteral("<UID>%1</UID>").arg(xmlUID(calendar)) + lineEnd;
    if (!calendar.identifier().isEmpty())
        xml += i2 + QStringLiteral("<Name>%1</Name>").arg(xmlEscapedString(calendar.name())) + lineEnd;
    xml += i2 + QStringLiteral("<IsBaseCalendar>%1</IsBaseCalendar>").arg(calendar.isBaseCalendar() ? 1 : 0) + lineEnd;
    qint64 baseUID = -1;
    if (!calendar.isBaseCalendar() && calendar.baseCalendar()) {
        const qint64 position = calendar.project() ? calendar.project()->indexOfCalendar(calendar.baseCalendar()) : -1;
        baseUID = position >= 0 ? position + 1 : xmlUID(*calendar.baseCalendar());
    }
    xml += i2 + QStringLiteral("<BaseCalendarUID>%1</BaseCalendarUID>").arg(baseUID) + lineEnd;

    VLCalendarWeekdayList days;
    if (calendar.isBaseCalendar()) {
        days = calendar.weekDays() + calendar.exceptions();
    } else {
        // A resource week not made yet has no edited day: it is not read.
        const VLCalendarWeekdayList &week = calendar.m_resourceWeekDays;
        const bool edited
            = std::any_of(week.cbegin(), week.cend(), [](const auto &day) { return day->isEdited(); });
        if (edited)
            days = week + calendar.resourceExceptions();
        else
            days = calendar.resourceExceptions();
    }
    if (!days.isEmpty()) {
        xml += i2 + QStringLiteral("<WeekDays>") + lineEnd;
        for (const auto &day : std::as_const(days))
            xml += xmlRepresentation(*day, i4);
        xml += i2 + QStringLiteral("</WeekDays>") + lineEnd;
    }
    xml += indentation + QStringLiteral("</Calendar>") + lineEnd;
    return xml;
}

// ---------------------------------------------------------------------------
// Reading

void VLCalendarXMLElement::parserDidStartElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &, const QString &, const VLXMLAttributes &)
{
    m_text.clear();
    if (isCalendarElement(elementName, "WeekDays")) {
        m_calendar.m_exceptions.clear();
        m_calendar.m_resourceExceptions.clear();
        m_calendar.clearLookupCache();
    } else if (isCalendarElement(elementName, "WeekDay")) {
        m_day = std::make_unique<WeekdayElement>(*this);
        if (parser)
            parser->setDelegate(m_day.get());
    }
}

void VLCalendarXMLElement::parserFoundCharacters(VLXMLEventReader *, QStringView string)
{
    if (m_text.isNull())
        m_text.reserve(20);
    m_text += string;
}

void VLCalendarXMLElement::dayDidEnd(VLCalendarWeekday &day)
{
    VLCalendar &calendar = m_calendar;
    calendar.makePendingResourceWeekDays();
    const qint32 type = day.dayType();
    if (type >= 1 && type <= 7) {
        if (!calendar.m_isBaseCalendar)
            calendar.ensureResourceWeekDays();
        VLCalendarWeekdayList &week = calendar.m_isBaseCalendar ? calendar.m_weekDays : calendar.m_resourceWeekDays;
        const auto standard = VLCalendarWeekday::standartWeekdayOfType(type, &calendar);
        bool edited = day.isWorkingDay() != standard->isWorkingDay();
        for (int i = 0; i < VLCalendarWeekday::VLWorkingTimesCount && !edited; ++i) {
            edited = day.fromTimeAtIndex(i) != standard->fromTimeAtIndex(i)
                || day.toTimeAtIndex(i) != standard->toTimeAtIndex(i);
        }
        day.setIsEdited(edited);
        auto kept = std::make_shared<VLCalendarWeekday>(day, &calendar);
        const auto slot
            = std::find_if(week.begin(), week.end(), [type](const auto &d) { return d->dayType() == type; });
        if (slot != week.end())
            *slot = kept;
        else
            week.append(kept);
    } else if (type == 0) {
        VLCalendarWeekdayList &ranges = calendar.m_isBaseCalendar ? calendar.m_exceptions : calendar.m_resourceExceptions;
        const QString title = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLCalendarExceptionTitle"));
        auto kept = std::make_shared<VLCalendarWeekday>(day, &calendar);
        kept->setExceptionName(QStringLiteral("%1 %2").arg(title).arg(ranges.size() + 1));
        kept->setIsEdited(true);
        ranges.append(kept);
    }
    // Any other day type names no day of the week: the element is dropped.
}

void VLCalendarXMLElement::parserDidEndElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI, const QString &qualifiedName)
{
    VLCalendar &calendar = m_calendar;
    const QString text = m_text.trimmed();
    m_text.clear();
    if (isCalendarElement(elementName, "UID")) {
        calendar.m_UID = calendarXMLInteger(text);
    } else if (isCalendarElement(elementName, "Name")) {
        calendar.setName(text);
    } else if (isCalendarElement(elementName, "IsBaseCalendar")) {
        if (calendarXMLInteger(text) == 1) {
            calendar.m_isBaseCalendar = true;
        } else {
            calendar.m_isBaseCalendar = false;
            calendar.m_resourceWeekDays = VLCalendar::copiedDays(calendar.m_weekDays, &calendar, true);
            calendar.m_resourceWeekDaysPending = false;
        }
    } else if (isCalendarElement(elementName, "BaseCalendarUID")) {
        calendar.m_baseCalUID = calendarXMLInteger(text);
    } else if (isCalendarElement(elementName, "WeekDay")) {
        // Each day counts once, however the elements nest.
        if (m_day) {
            dayDidEnd(m_day->day());
            m_endedDay = std::move(m_day);
        }
    } else if (isCalendarElement(elementName, "Calendar")) {
        for (VLCalendarWeekdayList *week : { &calendar.m_weekDays, &calendar.m_resourceWeekDays }) {
            std::stable_sort(
                week->begin(), week->end(), [](const auto &a, const auto &b) { return a->dayType() < b->dayType(); });
        }
        VLCalendar::sortAndClipExceptions(calendar.m_exceptions);
        VLCalendar::sortAndClipExceptions(calendar.m_resourceExceptions);
        calendar.updateSummaries();
        if (parser && m_owner) {
            parser->setDelegate(m_owner);
            m_owner->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
        }
    }
}

void VLCalendarXMLElement::parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error)
{
    if (m_owner)
        m_owner->parserParseErrorOccurred(parser, error);
}
