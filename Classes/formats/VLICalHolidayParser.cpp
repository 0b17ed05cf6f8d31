#include "VLICalHolidayParser.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLICalRule.h"

#include <QtCore/QHash>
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
    // Open rules of holidays may begin long before their window: their
    // occurrences up to it are counted through, within a rule's bound of
    // periods.
    setExpansionBudget(VLICalRule::VLICalMaxSteps * 4, VLICalRule::VLICalMaxPeriods);
    m_projectStart = delegate ? stripTime(delegate->parserNeedsProjectStartDate(*this)) : today();
    if (!isDate(m_projectStart))
        m_projectStart = today();
}

bool VLICalHolidayParser::addHolidaysToCalendar(VLCalendar &calendar, VLDateTime projectStart,
    const QList<QByteArray> &files, VLError *error, const QTimeZone &planZone, QStringList *notes)
{
    VLCalendarHolidayAdder adder(calendar, projectStart);
    QStringList passedOver;
    bool faults = false;
    qint64 reported = 0;
    try {
        // A parser per file: one that breaks off inside an event does not
        // swallow the next file's first event. The budget is the reading's.
        for (const QByteArray &file : files) {
            VLICalHolidayParser parser(&adder, planZone);
            parser.m_reported = reported;
            parser.parseData(file);
            reported = parser.m_reported;
            passedOver.append(parser.notes());
            faults = faults || parser.hadFaults();
        }
    } catch (const VLException &exception) {
        passedOver.append(exception.reason());
        faults = true;
    }
    if (faults && error)
        *error = VLError::withReason(passedOver.join(QLatin1Char('\n')));
    if (notes)
        *notes = passedOver;
    adder.addToCalendar();
    if (!calendar.isBaseCalendar() && calendar.baseCalendar())
        calendar.mergeBaseCalendar();
    return !faults;
}

void VLICalHolidayParser::eventBegins()
{
    m_event = Holiday();
    m_event.line = lineNumber();
}

void VLICalHolidayParser::dataEnds()
{
    VLICalEventReader::dataEnds();
    // Every zone the file defines, and every change of a series, is known
    // now.
    finishEvents();
    noteDamagedLines();
    if (cutOffLine() > 0)
        noteText(VLErrorText(QStringLiteral("VLICalCutOff")).arg(cutOffLine()));
}

void VLICalHolidayParser::eventEnds()
{
    if (m_events.size() >= VLICalMaxEvents)
        refuse(VLErrorText(QStringLiteral("VLICalTooManyEvents")).arg(VLICalMaxEvents));
    m_events.append(std::move(m_event));
    m_event = Holiday();
}

void VLICalHolidayParser::zoneUnknown(const QString &id)
{
    note(QStringLiteral("VLICalNoteUnknownZone"), { id });
}

void VLICalHolidayParser::eventLine(const QString &upperName, const QString &value, const Parameters &parameters)
{
    const Stamp stamp { value, parameters.value(QLatin1String("TZID")), lineNumber() };
    if (readRecurrenceLine(m_event.recurrence, upperName, value, parameters))
        return;
    if (upperName == QLatin1String("DTSTART")) {
        m_event.start = stamp;
        m_event.hadStart = true;
    } else if (upperName == QLatin1String("DTEND")) {
        m_event.end = stamp;
        m_event.durationDays = -1;
    } else if (upperName == QLatin1String("DURATION")) {
        m_event.durationDays = std::max<qint64>(icalHolidayDurationDays(value), 1);
        m_event.end = Stamp();
    } else if (upperName == QLatin1String("SUMMARY")) {
        m_event.hint = value;
    } else if (upperName == QLatin1String("UID")) {
        m_event.uid = value;
    } else if (upperName == QLatin1String("RECURRENCE-ID")) {
        m_event.recurrenceId = stamp;
        m_event.hadRecurrenceId = true;
        m_event.thisAndFuture = changesLaterOccurrences(parameters);
    } else if (upperName == QLatin1String("STATUS")) {
        m_event.cancelled = cancels(value);
    }
}

VLDateTime VLICalHolidayParser::planDay(const Stamp &stamp, const QString &startZone)
{
    bool dateOnly = false;
    bool utc = false;
    const VLDateTime wall = VLICalRule::dateFromICalString(stamp.text, &dateOnly, &utc);
    if (!isDate(wall))
        return nullDate;
    if (dateOnly)
        return stripTime(wall);
    return stripTime(valueZone(utc, stamp.zone.isEmpty() ? startZone : stamp.zone).toZone(wall, m_target));
}

bool VLICalHolidayParser::readStart(const Holiday &holiday, Start *start, bool noted)
{
    bool utc = false;
    VLICalSeriesClock &clock = start->clock;
    clock.wallStart = VLICalRule::dateFromICalString(holiday.start.text, &clock.dateOnly, &utc);
    if (!isDate(clock.wallStart)) {
        if (noted && !holiday.hadStart)
            note(QStringLiteral("VLICalNoteNoStart"), { holiday.hint, QString::number(holiday.line) });
        else if (noted)
            note(QStringLiteral("VLICalNoteBadDate"), { QString::number(holiday.start.line), holiday.start.text.left(40) });
        return false;
    }
    // The rule runs on the wall clock of the start's zone; each occurrence
    // counts on its day in the plan's zone.
    clock.zone = clock.dateOnly ? VLICalZone() : valueZone(utc, holiday.start.zone);
    const VLDateTime startDay = stripTime(clock.zone.toZone(clock.wallStart, m_target));
    // A time moved past the years a plan holds (1 January of the year 1
    // in UTC, seen from the west) is no holiday.
    if (!isDate(startDay) || !isSupportedDate(startDay))
        return false;
    // An end without a zone of its own is in the start's.
    const VLDateTime endDay = holiday.end.text.isEmpty() ? nullDate : planDay(holiday.end, holiday.start.zone);
    // The end day is exclusive; a duration counts its days; an event
    // without an end (or with one before its start) is its first day.
    const qint64 days = holiday.durationDays > 0 ? holiday.durationDays
        : isDate(endDay)                         ? (endDay - startDay) / VLMinutesPerDay
                                                 : 1;
    start->extraDays = std::clamp<qint64>(days - 1, 0, VLICalMaxHolidays);
    return true;
}

// A change without a start of its own changes nothing, unless it cancels.
VLICalHolidayParser::SeriesChanges VLICalHolidayParser::changesOf(
    const VLICalSeriesClock &series, const QList<const Holiday *> &changes)
{
    SeriesChanges result;
    std::vector<VLICalSeriesChanges::Change> list;
    for (const Holiday *change : changes) {
        Start own;
        if (!readStart(*change, &own) && !change->cancelled)
            continue;
        const VLDateTime occurrence = seriesWall(change->recurrenceId.text, change->recurrenceId.zone, series, m_target);
        const VLDateTime start
            = change->cancelled ? nullDate : seriesWall(change->start.text, change->start.zone, series, m_target);
        list.push_back({ occurrence, start, change->thisAndFuture, change->cancelled, result.sources.size() });
        result.sources.append({ own.extraDays, change->hint });
    }
    result.changes = VLICalSeriesChanges(std::move(list));
    return result;
}

void VLICalHolidayParser::finishEvents()
{
    const QList<Holiday> events = std::exchange(m_events, {});
    // The events that change occurrences of a series (RECURRENCE-ID), by
    // the series' UID; they are worked out once, on the clock of the UID's
    // first series.
    QHash<QString, QList<const Holiday *>> changes;
    for (const Holiday &holiday : events) {
        if (holiday.hadRecurrenceId && !holiday.uid.isEmpty())
            changes[holiday.uid].append(&holiday);
    }
    QHash<QString, SeriesChanges> seriesChanges;
    for (const Holiday &holiday : events) {
        if (holiday.cancelled) {
            // A cancelled change is no holiday of its own; its series
            // leaves its occurrence out.
            if (!holiday.hadRecurrenceId)
                ++m_cancelledEvents;
            continue;
        }
        const SeriesChanges *found = nullptr;
        if (!holiday.hadRecurrenceId && changes.contains(holiday.uid)) {
            auto known = seriesChanges.constFind(holiday.uid);
            Start series;
            if (known == seriesChanges.constEnd() && readStart(holiday, &series))
                known = seriesChanges.insert(holiday.uid, changesOf(series.clock, changes.value(holiday.uid)));
            found = known == seriesChanges.constEnd() ? nullptr : &*known;
        }
        finishEvent(holiday, found);
    }
    if (m_cancelledEvents > 0)
        note(QStringLiteral("VLICalNoteCancelledEvents"), { QString::number(m_cancelledEvents) }, false);
    if (m_cancelledOccurrences > 0)
        note(QStringLiteral("VLICalNoteCancelledOccurrences"), { QString::number(m_cancelledOccurrences) }, false);
}

void VLICalHolidayParser::finishEvent(const Holiday &holiday, const SeriesChanges *changes)
{
    Start own;
    if (!readStart(holiday, &own, true))
        return;
    const VLICalSeriesClock &clock = own.clock;
    // A rule of minutes gives millions of times: the move between the zones
    // is worked out once per quarter of an hour, at whose edges zones change
    // their clocks; the times come in order.
    qint64 quarter = -1;
    qint64 move = 0;
    auto dayOf = [&](VLDateTime wall) {
        const qint64 wallQuarter = wall - (wall % 15 + 15) % 15;
        if (wallQuarter != quarter) {
            quarter = wallQuarter;
            move = clock.zone.toZone(wallQuarter, m_target) - wallQuarter;
        }
        return stripTime(wall + move);
    };
    // Open rules are followed over their window, and the occurrences of a
    // series with one are left out before it.
    const SeriesBounds bounds { m_projectStart - icalHolidayWindow, m_projectStart + icalHolidayWindow,
        VLICalRule::VLICalMaxPeriods };
    static const VLICalSeriesChanges unchanged;
    const QList<VLICalSeriesChanges::Occurrence> occurrences = seriesOccurrences(holiday.hint, clock,
        holiday.recurrence, changes ? changes->changes : unchanged, bounds, m_target, &m_cancelledOccurrences);
    // The first days in the plan, each with the change that sets its
    // length and name (-1: the event's own).
    std::vector<std::pair<VLDateTime, qsizetype>> days;
    days.reserve(size_t(occurrences.size()));
    for (const VLICalSeriesChanges::Occurrence &occurrence : occurrences) {
        const VLDateTime day = dayOf(occurrence.wall);
        if (isDate(day) && isSupportedDate(day))
            days.push_back({ day, occurrence.source });
    }
    std::stable_sort(days.begin(), days.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    days.erase(std::unique(days.begin(), days.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
        days.end());
    bool full = false;
    for (const auto &[day, source] : days) {
        const qint64 extraDays = source < 0 ? own.extraDays : changes->sources.at(source).first;
        if (m_reported + extraDays + 1 > VLICalMaxHolidays) {
            full = true;
            continue;
        }
        m_reported += extraDays + 1;
        if (m_delegate) {
            m_delegate->parserHadEvent(
                *this, day, day + extraDays * VLMinutesPerDay, source < 0 ? holiday.hint : changes->sources.at(source).second);
        }
    }
    if (full && !m_budgetNoted) {
        m_budgetNoted = true;
        note(QStringLiteral("VLICalNoteHolidayBudget"), { QString::number(VLICalMaxHolidays) });
    }
}
