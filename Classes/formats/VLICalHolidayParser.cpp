#include "VLICalHolidayParser.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLICalRule.h"
#include "VLLocalizedString.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <vector>

namespace
{

// Two years either side of the project start, for rules without an end.
constexpr qint64 icalHolidayWindow = 730 * VLMinutesPerDay;

VLDateTime icalHolidayDay(const QString &text)
{
    const VLDateTime date = VLICalRule::dateFromICalString(text.section(QLatin1Char('/'), 0, 0));
    return isDate(date) ? stripTime(date) : nullDate;
}

// The calendar days a DURATION spans, part of a day counting as one; -1
// when it does not read.
qint64 icalHolidayDurationDays(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\+?P(?:(\\d{1,6})W)?(?:(\\d{1,6})D)?(?:T(?:(\\d{1,9})H)?(?:(\\d{1,9})M)?(?:(\\d{1,9})S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return -1;
    const qint64 seconds = match.captured(3).toLongLong() * 3600 + match.captured(4).toLongLong() * 60
        + match.captured(5).toLongLong();
    return match.captured(1).toLongLong() * 7 + match.captured(2).toLongLong() + (seconds + 86399) / 86400;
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
    m_steps = VLICalRule::VLICalMaxSteps * 4;
    m_projectStart = delegate ? stripTime(delegate->parserNeedsProjectStartDate(*this)) : today();
    if (!isDate(m_projectStart))
        m_projectStart = today();
}

bool VLICalHolidayParser::addHolidaysToCalendar(
    VLCalendar &calendar, VLDateTime projectStart, const QList<QByteArray> &files, VLError *error)
{
    VLCalendarHolidayAdder adder(calendar, projectStart);
    bool read = true;
    QStringList notes;
    qint64 reported = 0;
    try {
        // A parser per file: one that breaks off inside an event does not
        // swallow the next file's first event. The budget is the reading's.
        for (const QByteArray &file : files) {
            VLICalHolidayParser parser(&adder);
            parser.m_reported = reported;
            parser.parseData(file);
            reported = parser.m_reported;
            notes.append(parser.notes());
        }
    } catch (const VLException &exception) {
        notes.append(exception.reason());
    }
    if (!notes.isEmpty()) {
        if (error)
            *error = VLError::withReason(notes.join(QLatin1Char('\n')));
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
    m_durationDays = -1;
    m_hint.clear();
    m_ruleString.clear();
    m_exceptionDates.clear();
    m_extraDates.clear();
}

void VLICalHolidayParser::dataEnds()
{
    VLICalEventReader::dataEnds();
    for (const auto &[line, reason] : damagedLines()) {
        m_notes.append(VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLICalNoteDamagedLine"))
                           .arg(line)
                           .arg(reason));
    }
    if (cutOffLine() > 0)
        m_notes.append(VLErrorText(QStringLiteral("VLICalCutOff")).arg(cutOffLine()));
}

void VLICalHolidayParser::eventEnds()
{
    finishEvent();
}

void VLICalHolidayParser::eventLine(const QString &upperName, const QString &value, const Parameters &)
{
    if (upperName == QLatin1String("DTSTART")) {
        m_startDate = icalHolidayDay(value);
    } else if (upperName == QLatin1String("DTEND")) {
        m_endDate = icalHolidayDay(value);
        m_durationDays = -1;
    } else if (upperName == QLatin1String("DURATION")) {
        m_durationDays = std::max<qint64>(icalHolidayDurationDays(value), 1);
        m_endDate = nullDate;
    } else if (upperName == QLatin1String("SUMMARY")) {
        m_hint = value;
    } else if (upperName == QLatin1String("RRULE")) {
        m_ruleString = value;
    } else if (upperName == QLatin1String("EXDATE")) {
        m_exceptionDates.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
    } else if (upperName == QLatin1String("RDATE")) {
        m_extraDates.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
}

void VLICalHolidayParser::finishEvent()
{
    if (!isDate(m_startDate))
        return;
    // The end day is exclusive; a duration counts its days; an event
    // without an end (or with one before its start) is its first day.
    const qint64 days = m_durationDays > 0 ? m_durationDays
        : isDate(m_endDate)                ? (m_endDate - m_startDate) / VLMinutesPerDay
                                           : 1;
    const qint64 extraDays = std::clamp<qint64>(days - 1, 0, VLICalMaxHolidays);
    bool full = false;
    auto report = [&](VLDateTime first) {
        if (m_reported + extraDays + 1 > VLICalMaxHolidays) {
            full = true;
            return;
        }
        m_reported += extraDays + 1;
        if (m_delegate)
            m_delegate->parserHadEvent(*this, first, first + extraDays * VLMinutesPerDay, m_hint);
    };
    std::vector<VLDateTime> excluded;
    excluded.reserve(size_t(m_exceptionDates.size()));
    for (const QString &text : std::as_const(m_exceptionDates))
        excluded.push_back(icalHolidayDay(text));
    std::sort(excluded.begin(), excluded.end());
    QList<VLDateTime> dates;
    VLICalRule rule;
    VLDateTime windowStart = nullDate;
    if (!m_ruleString.isEmpty() && rule.setRuleString(m_ruleString)) {
        const bool open = rule.count < 1 && !isDate(rule.untilDate);
        windowStart = open ? m_projectStart - icalHolidayWindow : nullDate;
        const VLDateTime windowEnd = open ? m_projectStart + icalHolidayWindow : lastDate - 1;
        // An open rule may begin long before its window: its occurrences up
        // to the window are counted through, within the rule's bound of
        // periods.
        const qint64 limit = open ? VLICalRule::VLICalMaxPeriods : VLICalRule::VLICalMaxOccurrences;
        dates = rule.occurrences(m_startDate, windowEnd, limit, &m_steps);
    } else {
        dates.append(m_startDate);
    }
    for (const QString &text : std::as_const(m_extraDates))
        dates.append(icalHolidayDay(text));
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    for (VLDateTime date : std::as_const(dates)) {
        if (isDate(date) && date >= windowStart && !std::binary_search(excluded.begin(), excluded.end(), date))
            report(date);
    }
    if (full && !m_budgetNoted) {
        m_budgetNoted = true;
        m_notes.append(VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLICalNoteHolidayBudget"))
                           .arg(VLICalMaxHolidays));
    }
}
