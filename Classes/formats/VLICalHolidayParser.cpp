#include "VLICalHolidayParser.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLError.h"
#include "VLException.h"
#include "VLICalRule.h"

#include <algorithm>
#include <vector>

namespace
{

// Two years either side of the project start, for rules without an end.
constexpr qint64 icalHolidayWindow = 730 * VLMinutesPerDay;

VLDateTime icalHolidayDay(const QString &text)
{
    const VLDateTime date = VLICalRule::dateFromICalString(text);
    return isDate(date) ? stripTime(date) : nullDate;
}

// Collects the holidays of the files and adds them to the calendar in one
// batch: a calendar rebuilt and summed up per day would make a file of
// thousands of days take minutes.
class VLCalendarHolidayAdder : public VLICalHolidayParserDelegate
{
public:
    VLCalendarHolidayAdder(VLCalendar &calendar, VLDateTime projectStart)
        : m_calendar(calendar)
        , m_projectStart(projectStart)
    {
    }

    VLDateTime parserNeedsProjectStartDate(VLICalHolidayParser &) override { return m_projectStart; }

    void parserHadEvent(VLICalHolidayParser &, VLDateTime from, VLDateTime to, const QString &hint) override
    {
        auto day = std::make_shared<VLCalendarWeekday>(
            stripTime(from), stripTime(to), VLCalendarWeekday::VLExceptionDayType, false);
        day->setExceptionName(hint);
        m_days.append(day);
    }

    void addToCalendar()
    {
        if (m_calendar.isBaseCalendar())
            m_calendar.addExceptions(m_days);
        else
            m_calendar.addResourceExceptions(m_days, false);
        m_days.clear();
    }

private:
    VLCalendar &m_calendar;
    VLDateTime m_projectStart;
    VLCalendarWeekdayList m_days;
};

} // namespace

VLICalHolidayParser::VLICalHolidayParser(VLICalHolidayParserDelegate *delegate)
    : m_delegate(delegate)
{
    m_projectStart = delegate ? stripTime(delegate->parserNeedsProjectStartDate(*this)) : today();
    if (!isDate(m_projectStart))
        m_projectStart = today();
}

bool VLICalHolidayParser::addHolidaysToCalendar(
    VLCalendar &calendar, VLDateTime projectStart, const QList<QByteArray> &files, VLError *error)
{
    VLCalendarHolidayAdder adder(calendar, projectStart);
    bool read = true;
    try {
        // A parser per file: one that breaks off inside an event does not
        // swallow the next file's first event.
        for (const QByteArray &file : files)
            VLICalHolidayParser(&adder).parseData(file);
    } catch (const VLException &exception) {
        if (error)
            *error = VLError::withReason(exception.reason());
        read = false;
    }
    adder.addToCalendar();
    if (!calendar.isBaseCalendar() && calendar.baseCalendar())
        calendar.mergeBaseCalendar();
    return read;
}

void VLICalHolidayParser::eventBegins()
{
    m_startDate = m_endDate = nullDate;
    m_oneDay = false;
    m_hint.clear();
    m_ruleString.clear();
    m_exceptionDates.clear();
}

void VLICalHolidayParser::eventEnds()
{
    finishEvent();
}

void VLICalHolidayParser::eventLine(const QString &upperName, const QString &value)
{
    if (upperName == QLatin1String("DTSTART")) {
        m_startDate = icalHolidayDay(value);
    } else if (upperName == QLatin1String("DTEND")) {
        m_endDate = icalHolidayDay(value);
        m_oneDay = false;
    } else if (upperName == QLatin1String("DURATION")) {
        m_oneDay = true;
    } else if (upperName == QLatin1String("SUMMARY")) {
        m_hint = value;
    } else if (upperName == QLatin1String("RRULE")) {
        m_ruleString = value;
    } else if (upperName == QLatin1String("EXDATE")) {
        m_exceptionDates.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
}

void VLICalHolidayParser::finishEvent()
{
    if (!isDate(m_startDate))
        return;
    // The end day is exclusive; a duration, whatever it says, is one day.
    const VLDateTime end = m_oneDay ? m_startDate + VLMinutesPerDay : m_endDate;
    if (!isDate(end))
        return;
    const qint64 extraDays = std::max<qint64>((end - m_startDate) / VLMinutesPerDay - 1, 0);
    auto report = [&](VLDateTime first) {
        if (m_delegate && m_reported < VLICalMaxHolidays) {
            ++m_reported;
            m_delegate->parserHadEvent(*this, first, first + extraDays * VLMinutesPerDay, m_hint);
        }
    };
    VLICalRule rule;
    if (m_ruleString.isEmpty() || !rule.setRuleString(m_ruleString)) {
        report(m_startDate);
        return;
    }
    if (m_reported >= VLICalMaxHolidays)
        return;
    const bool open = rule.count < 1 && !isDate(rule.untilDate);
    const VLDateTime windowStart = open ? m_projectStart - icalHolidayWindow : nullDate;
    const VLDateTime windowEnd = open ? m_projectStart + icalHolidayWindow : lastDate - 1;
    // An open rule may begin long before its window: its occurrences up to
    // the window are counted through, within the rule's bound of periods.
    const qint64 limit = open ? VLICalRule::VLICalMaxPeriods : VLICalRule::VLICalMaxOccurrences;
    std::vector<VLDateTime> excluded;
    excluded.reserve(size_t(m_exceptionDates.size()));
    for (const QString &text : std::as_const(m_exceptionDates))
        excluded.push_back(icalHolidayDay(text));
    std::sort(excluded.begin(), excluded.end());
    for (VLDateTime date : rule.occurrences(m_startDate, windowEnd, limit)) {
        if (date >= windowStart && !std::binary_search(excluded.begin(), excluded.end(), date))
            report(date);
    }
}
