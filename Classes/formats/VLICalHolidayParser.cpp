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

VLICalHolidayParser::VLICalHolidayParser(VLICalHolidayParserDelegate *delegate, const QTimeZone &planZone)
    : m_delegate(delegate)
    , m_target(planZone)
{
    m_steps = VLICalRule::VLICalMaxSteps * 4;
    m_projectStart = delegate ? stripTime(delegate->parserNeedsProjectStartDate(*this)) : today();
    if (!isDate(m_projectStart))
        m_projectStart = today();
}

bool VLICalHolidayParser::addHolidaysToCalendar(VLCalendar &calendar, VLDateTime projectStart,
    const QList<QByteArray> &files, VLError *error, const QTimeZone &planZone)
{
    VLCalendarHolidayAdder adder(calendar, projectStart);
    bool read = true;
    QStringList notes;
    qint64 reported = 0;
    try {
        // A parser per file: one that breaks off inside an event does not
        // swallow the next file's first event. The budget is the reading's.
        for (const QByteArray &file : files) {
            VLICalHolidayParser parser(&adder, planZone);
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
    m_event = Holiday();
}

void VLICalHolidayParser::dataEnds()
{
    VLICalEventReader::dataEnds();
    // Every zone the file defines is known now.
    const QList<Holiday> pending = std::exchange(m_pending, {});
    for (const Holiday &holiday : pending)
        finishEvent(holiday);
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
    bool known = zoneKnown(m_event.start.zone) && zoneKnown(m_event.end.zone);
    for (const QList<Stamp> *dates : { &m_event.exceptionDates, &m_event.extraDates }) {
        for (const Stamp &stamp : *dates)
            known = known && zoneKnown(stamp.zone);
    }
    if (known)
        finishEvent(m_event);
    else
        m_pending.append(m_event);
}

void VLICalHolidayParser::zoneUnknown(const QString &id)
{
    m_notes.append(VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLICalNoteUnknownZone")).arg(id));
}

void VLICalHolidayParser::eventLine(const QString &upperName, const QString &value, const Parameters &parameters)
{
    const QString zone = parameters.value(QLatin1String("TZID"));
    auto addDates = [&](QList<Stamp> &list) {
        for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            list.append({ item, zone });
    };
    if (upperName == QLatin1String("DTSTART")) {
        m_event.start = { value, zone };
    } else if (upperName == QLatin1String("DTEND")) {
        m_event.end = { value, zone };
        m_event.durationDays = -1;
    } else if (upperName == QLatin1String("DURATION")) {
        m_event.durationDays = std::max<qint64>(icalHolidayDurationDays(value), 1);
        m_event.end = Stamp();
    } else if (upperName == QLatin1String("SUMMARY")) {
        m_event.hint = value;
    } else if (upperName == QLatin1String("RRULE")) {
        m_event.ruleString = value;
    } else if (upperName == QLatin1String("EXDATE")) {
        addDates(m_event.exceptionDates);
    } else if (upperName == QLatin1String("RDATE")) {
        addDates(m_event.extraDates);
    }
}

VLDateTime VLICalHolidayParser::planDay(const Stamp &stamp, const QString &startZone)
{
    bool dateOnly = false;
    bool utc = false;
    // A period "start/end" or "start/duration" counts by its start.
    const VLDateTime wall
        = VLICalRule::dateFromICalString(stamp.text.section(QLatin1Char('/'), 0, 0), &dateOnly, &utc);
    if (!isDate(wall))
        return nullDate;
    if (dateOnly)
        return stripTime(wall);
    return stripTime(valueZone(utc, stamp.zone.isEmpty() ? startZone : stamp.zone).toZone(wall, m_target));
}

void VLICalHolidayParser::finishEvent(const Holiday &holiday)
{
    bool dateOnly = false;
    bool utc = false;
    const VLDateTime wallStart = VLICalRule::dateFromICalString(holiday.start.text, &dateOnly, &utc);
    if (!isDate(wallStart))
        return;
    // The rule runs on the wall clock of the start's zone; each occurrence
    // counts on its day in the plan's zone.
    const VLICalZone zone = dateOnly ? VLICalZone() : valueZone(utc, holiday.start.zone);
    // A rule of minutes gives millions of times: the move between the zones
    // is worked out once per quarter of an hour, at whose edges zones change
    // their clocks; the times come in order.
    qint64 quarter = -1;
    qint64 move = 0;
    auto dayOf = [&](VLDateTime wall) {
        const qint64 wallQuarter = wall - (wall % 15 + 15) % 15;
        if (wallQuarter != quarter) {
            quarter = wallQuarter;
            move = zone.toZone(wallQuarter, m_target) - wallQuarter;
        }
        return stripTime(wall + move);
    };
    const VLDateTime startDay = dayOf(wallStart);
    // An end without a zone of its own is in the start's.
    const VLDateTime endDay = holiday.end.text.isEmpty() ? nullDate : planDay(holiday.end, holiday.start.zone);
    // A time moved past the years a plan holds (1 January of the year 1
    // in UTC, seen from the west) is no holiday.
    if (!isDate(startDay) || !isSupportedDate(startDay))
        return;
    // The end day is exclusive; a duration counts its days; an event
    // without an end (or with one before its start) is its first day.
    const qint64 days = holiday.durationDays > 0 ? holiday.durationDays
        : isDate(endDay)                         ? (endDay - startDay) / VLMinutesPerDay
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
            m_delegate->parserHadEvent(*this, first, first + extraDays * VLMinutesPerDay, holiday.hint);
    };
    std::vector<VLDateTime> excluded;
    excluded.reserve(size_t(holiday.exceptionDates.size()));
    for (const Stamp &stamp : holiday.exceptionDates)
        excluded.push_back(planDay(stamp, QString()));
    std::sort(excluded.begin(), excluded.end());
    QList<VLDateTime> dates;
    VLICalRule rule;
    VLDateTime windowStart = nullDate;
    if (!holiday.ruleString.isEmpty() && rule.setRuleString(holiday.ruleString)) {
        rule.setUntilZone(zone);
        const bool open = rule.count < 1 && !isDate(rule.untilDate);
        windowStart = open ? m_projectStart - icalHolidayWindow : nullDate;
        const VLDateTime windowEnd = open ? m_projectStart + icalHolidayWindow : lastDate - 1;
        // An open rule may begin long before its window: its occurrences up
        // to the window are counted through, within the rule's bound of
        // periods.
        const qint64 limit = open ? VLICalRule::VLICalMaxPeriods : VLICalRule::VLICalMaxOccurrences;
        dates = rule.occurrences(wallStart, windowEnd, limit, &m_steps);
        // Times well before the window are not moved: they are left out.
        for (VLDateTime &date : dates)
            date = isDate(windowStart) && date < windowStart - 2 * VLMinutesPerDay ? nullDate : dayOf(date);
    } else {
        dates.append(startDay);
    }
    for (const Stamp &stamp : holiday.extraDates)
        dates.append(planDay(stamp, QString()));
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    for (VLDateTime date : std::as_const(dates)) {
        if (isDate(date) && isSupportedDate(date) && date >= windowStart
            && !std::binary_search(excluded.begin(), excluded.end(), date))
            report(date);
    }
    if (full && !m_budgetNoted) {
        m_budgetNoted = true;
        m_notes.append(VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLICalNoteHolidayBudget"))
                           .arg(VLICalMaxHolidays));
    }
}
