#include "VLICalParser.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLICalRule.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace
{

// TEXT values escape backslash, ";", "," and line breaks.
QString icalParserUnescapedText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            result.append(c);
            continue;
        }
        const QChar next = text.at(++i);
        result.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next);
    }
    return result;
}

} // namespace

struct VLICalParser::Event {
    qint64 line = 0;
    QString uid;
    QString summary;
    Stamp start;
    Stamp end;
    QString duration;
    Stamp recurrenceId;
    bool hadStart = false;
    bool hadRecurrenceId = false;
    // RANGE=THISANDFUTURE: the change holds for the later occurrences too.
    bool thisAndFuture = false;
    bool cancelled = false;
    // Whichever of DTEND and DURATION came last sets the finish.
    enum { NoFinish, FromEnd, FromDuration } finishFrom = NoFinish;
    Recurrence recurrence;
    // Read at the end: the clock its rule runs on, its start in the plan,
    // and the task made for the event.
    VLICalSeriesClock clock;
    VLDateTime startDate = nullDate;
    qint64 durationMinutes = 0;
    qint64 taskDays = 1;
    std::shared_ptr<VLTask> task;
};

VLICalParser::VLICalParser(VLProject *project, const QTimeZone &targetZone)
    : m_project(project)
    , m_target(targetZone)
{
}

VLICalParser::~VLICalParser() = default;

qint64 VLICalParser::durationFromICalString(const QString &text) const
{
    static const QRegularExpression form(
        QStringLiteral("^([+-])?P(?:(\\d{1,9})W)?(?:(\\d{1,9})D)?(?:T(?:(\\d{1,9})H)?(?:(\\d{1,9})M)?(?:(\\d{1,9})S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch() || match.captured(1) == QLatin1String("-"))
        return 0;
    const qint64 perDay = m_project ? m_project->options().minutesPerDay() : 480;
    const qint64 perWeek = m_project ? m_project->options().minutesPerWeek() : 2400;
    return match.captured(2).toLongLong() * perWeek + match.captured(3).toLongLong() * perDay
        + match.captured(4).toLongLong() * 60 + match.captured(5).toLongLong() + match.captured(6).toLongLong() / 60;
}

bool VLICalParser::parseData(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultTasks)
{
    if (data.isEmpty())
        return false;
    m_event.reset();
    m_events.clear();
    m_taskCount = m_taskDays = m_leftOut = 0;
    m_cancelledEvents = m_cancelledOccurrences = 0;
    setExpansionBudget(VLICalMaxExpansionSteps, VLICalMaxExpandedOccurrences);
    m_projectStart = m_projectFinish = nullDate;
    VLInternetCalendarParser::parseData(data);

    noteDamagedLines();

    // The events that change occurrences of a series (RECURRENCE-ID), by
    // the series' UID. A cancelled event makes no task: a cancelled series
    // none at all, a cancelled change takes its occurrences out.
    QHash<QString, QList<const Event *>> changes;
    for (Event &event : m_events) {
        if (event.hadRecurrenceId && !event.uid.isEmpty())
            changes[event.uid].append(&event);
        if (!event.cancelled)
            makeEventTask(event);
        else if (!event.hadRecurrenceId)
            ++m_cancelledEvents;
    }
    for (const Event &event : m_events) {
        if (event.task)
            resultTasks.append(event.task);
    }
    std::vector<std::pair<VLDateTime, const Event *>> occurrences;
    // The changes of a UID are worked out once, with its first series: a
    // file of many events under one UID costs no more than one.
    QHash<QString, SeriesChanges> seriesChanges;
    const SeriesChanges unchanged;
    for (Event &event : m_events) {
        if (!event.task)
            continue;
        const bool changed = !event.hadRecurrenceId && changes.contains(event.uid);
        if (event.recurrence.isEmpty() && !changed)
            continue;
        auto found = seriesChanges.constFind(event.uid);
        if (changed && found == seriesChanges.constEnd())
            found = seriesChanges.insert(event.uid, changesOf(event, changes.value(event.uid)));
        expandRecurrences(event, changed ? *found : unchanged, resultTasks, occurrences);
    }
    // The budget takes the earliest occurrences of all events: one long
    // event repeated does not crowd out the others' first weeks.
    std::stable_sort(occurrences.begin(), occurrences.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[date, event] : occurrences) {
        if (m_taskCount >= VLICalMaxImportedTasks || m_taskDays + event->taskDays > VLICalMaxTaskDays) {
            ++m_leftOut;
            continue;
        }
        ++m_taskCount;
        m_taskDays += event->taskDays;
        resultTasks.append(makeTask(event->summary, date, event->durationMinutes));
    }
    if (m_cancelledEvents > 0)
        note(QStringLiteral("VLICalNoteCancelledEvents"), { QString::number(m_cancelledEvents) });
    if (m_cancelledOccurrences > 0)
        note(QStringLiteral("VLICalNoteCancelledOccurrences"), { QString::number(m_cancelledOccurrences) });
    if (m_leftOut > 0) {
        note(QStringLiteral("VLICalNoteBudget"), { QString::number(m_leftOut), QString::number(VLICalMaxImportedTasks),
                                                      QString::number(VLICalMaxTaskDays) });
    }
    std::stable_sort(resultTasks.begin(), resultTasks.end(),
        [](const std::shared_ptr<VLTask> &a, const std::shared_ptr<VLTask> &b) { return a->start() < b->start(); });
    m_events.clear();
    return true;
}

void VLICalParser::eventBegins()
{
    m_event = std::make_unique<Event>();
    m_event->line = lineNumber();
}

void VLICalParser::eventEnds()
{
    const std::unique_ptr<Event> owned = std::move(m_event);
    // A cancelled occurrence needs no summary: it only takes one out.
    if (!owned || (owned->summary.isEmpty() && !(owned->hadRecurrenceId && owned->cancelled)))
        return;
    if (qint64(m_events.size()) >= VLICalMaxEvents)
        refuse(VLErrorText(QStringLiteral("VLICalTooManyEvents")).arg(VLICalMaxEvents));
    m_events.push_back(std::move(*owned));
}

void VLICalParser::eventLine(const QString &upperName, const QString &value, const Parameters &parameters)
{
    if (!m_event)
        return;
    Event &event = *m_event;
    const Stamp stamp { value, parameters.value(QLatin1String("TZID")), lineNumber() };
    if (readRecurrenceLine(event.recurrence, upperName, value, parameters))
        return;
    if (upperName == QLatin1String("DTSTART")) {
        event.start = stamp;
        event.hadStart = true;
    } else if (upperName == QLatin1String("DTEND")) {
        event.end = stamp;
        event.finishFrom = Event::FromEnd;
    } else if (upperName == QLatin1String("DURATION")) {
        event.duration = value;
        event.finishFrom = Event::FromDuration;
    } else if (upperName == QLatin1String("SUMMARY")) {
        event.summary = icalParserUnescapedText(value);
    } else if (upperName == QLatin1String("UID")) {
        event.uid = value;
    } else if (upperName == QLatin1String("RECURRENCE-ID")) {
        event.recurrenceId = stamp;
        event.hadRecurrenceId = true;
        event.thisAndFuture = changesLaterOccurrences(parameters);
    } else if (upperName == QLatin1String("STATUS")) {
        event.cancelled = cancels(value);
    }
}

void VLICalParser::zoneUnknown(const QString &id)
{
    note(QStringLiteral("VLICalNoteUnknownZone"), { id });
}

// The plan's time of a date property; a date-only value is the day at the
// time of day of the event's start.
bool VLICalParser::resolveStamp(const Stamp &stamp, const Event &event, VLDateTime *date, bool *dateOnly)
{
    bool utc = false;
    *dateOnly = false;
    const VLDateTime wall = VLICalRule::dateFromICalString(stamp.text, dateOnly, &utc);
    if (!isDate(wall)) {
        note(QStringLiteral("VLICalNoteBadDate"), { QString::number(stamp.line), stamp.text.left(40) });
        return false;
    }
    if (*dateOnly) {
        const VLDateTime time = isDate(event.clock.wallStart) ? minutesSinceMidnight(event.clock.wallStart) : 0;
        *date = event.clock.dateOnly ? wall + time : event.clock.zone.toZone(wall + time, m_target);
        return true;
    }
    *date = valueZone(utc, stamp.zone).toZone(wall, m_target);
    return true;
}

std::shared_ptr<VLTask> VLICalParser::makeTask(const QString &name, VLDateTime start, qint64 duration) const
{
    const std::shared_ptr<VLTask> task = VLTask::taskWithProject(m_project, name, start, duration);
    task->setConstraintType(VLConstraintType::MustStartOn);
    task->setConstraintDate(start);
    task->setEstimated(false);
    return task;
}

bool VLICalParser::makeEventTask(Event &event)
{
    if (!event.hadStart) {
        note(QStringLiteral("VLICalNoteNoStart"), { event.summary, QString::number(event.line) });
        return false;
    }
    // Beyond the budget the event is not worked out at all.
    if (m_taskCount >= VLICalMaxImportedTasks) {
        ++m_leftOut;
        return false;
    }
    VLCalendar *calendar = m_project->projectCalendar();
    bool utc = false;
    const VLDateTime wall = VLICalRule::dateFromICalString(event.start.text, &event.clock.dateOnly, &utc);
    // A start that is no date a plan holds (year 0, a year past 5000) is
    // not moved to some other day: the event is left out.
    if (!isDate(wall)) {
        note(QStringLiteral("VLICalNoteBadDate"), { QString::number(event.start.line), event.start.text.left(40) });
        return false;
    }
    if (event.clock.dateOnly) {
        event.clock.wallStart = wall + (calendar ? calendar->workingTimeStart() : 0);
    } else {
        event.clock.wallStart = wall;
        event.clock.zone = valueZone(utc, event.start.zone);
    }
    const VLDateTime start = event.clock.zone.toZone(event.clock.wallStart, m_target);
    if (!isSupportedDate(start) || !isDate(start))
        return false;

    // Without an end, a day's event lasts the day and a timed one no time.
    qint64 duration = event.clock.dateOnly ? m_project->options().minutesPerDay() : 0;
    if (event.finishFrom == Event::FromDuration) {
        duration = durationFromICalString(event.duration);
    } else if (event.finishFrom == Event::FromEnd) {
        VLDateTime finish = nullDate;
        bool dateOnly = false;
        bool utcEnd = false;
        if (event.clock.dateOnly) {
            // A date-only end is exclusive: the event ends the day before,
            // at the end of its working time.
            finish = VLICalRule::dateFromICalString(event.end.text, &dateOnly, &utcEnd);
            if (isDate(finish) && calendar)
                finish = stripTime(finish) + calendar->workingTimeFinish() - VLMinutesPerDay;
            else if (!isDate(finish))
                note(QStringLiteral("VLICalNoteBadDate"), { QString::number(event.end.line), event.end.text.left(40) });
        } else {
            Stamp end = event.end;
            // An end without a zone of its own (nor in UTC) is in the start's.
            if (end.zone.isEmpty())
                end.zone = event.start.zone;
            if (!resolveStamp(end, event, &finish, &dateOnly))
                finish = nullDate;
        }
        if (isDate(finish) && calendar) {
            _VLDateData dates {};
            dates.start = start;
            dates.finish = std::max(finish, start);
            calendar->calculateDuration(&dates);
            duration = std::max<qint64>(dates.duration, 0);
        }
    }
    // Nor is one that lasts longer than a plan holds.
    if (double(duration) > VLMaximumMinutes)
        return false;
    event.startDate = start;
    event.durationMinutes = duration;
    const std::shared_ptr<VLTask> task = makeTask(event.summary, start, duration);
    event.taskDays = std::max<qint64>((task->finish() - task->start()) / VLMinutesPerDay + 1, 1);
    if (m_taskCount >= VLICalMaxImportedTasks || m_taskDays + event.taskDays > VLICalMaxTaskDays) {
        ++m_leftOut;
        return false;
    }
    ++m_taskCount;
    m_taskDays += event.taskDays;
    event.task = task;
    if (!isDate(m_projectStart) || task->start() < m_projectStart)
        m_projectStart = task->start();
    if (!isDate(m_projectFinish) || task->finish() > m_projectFinish)
        m_projectFinish = task->finish();
    return true;
}

// The changes of a series' UID, on the series' clock. A change that was
// not imported (no start) changes nothing.
VLICalParser::SeriesChanges VLICalParser::changesOf(const Event &series, const QList<const Event *> &changes)
{
    std::vector<VLICalSeriesChanges::Change> list;
    list.reserve(size_t(changes.size()));
    for (qsizetype index = 0; index < changes.size(); ++index) {
        const Event &change = *changes.at(index);
        if (!change.cancelled && !change.task)
            continue;
        const Stamp &named = change.recurrenceId;
        const VLDateTime occurrence = seriesWall(named.text, named.zone, series.clock, m_target);
        if (!isDate(occurrence)) {
            note(QStringLiteral("VLICalNoteBadDate"), { QString::number(named.line), named.text.left(40) });
            continue;
        }
        VLDateTime start = nullDate;
        if (!change.cancelled)
            start = seriesWall(change.start.text, change.start.zone, series.clock, m_target);
        list.push_back({ occurrence, start, change.thisAndFuture, change.cancelled, index });
    }
    return { VLICalSeriesChanges(std::move(list)), changes };
}

void VLICalParser::expandRecurrences(const Event &event, const SeriesChanges &changes,
    QList<std::shared_ptr<VLTask>> &resultTasks, std::vector<std::pair<VLDateTime, const Event *>> &occurrences)
{
    constexpr qint64 minutesPerYear = 525600;
    // Open rules end at the horizon.
    const VLDateTime horizon
        = m_projectFinish - m_projectStart < minutesPerYear ? m_projectStart + minutesPerYear : m_projectFinish;
    const SeriesBounds bounds { nullDate, horizon, VLICalRule::VLICalMaxOccurrences };
    bool ownStands = false;
    for (const VLICalSeriesChanges::Occurrence &occurrence : seriesOccurrences(
             event.summary, event.clock, event.recurrence, changes.changes, bounds, m_target, &m_cancelledOccurrences)) {
        // The event's own task stands for its own start.
        const bool own = occurrence.wall == event.clock.wallStart && occurrence.source < 0;
        ownStands = ownStands || own;
        if (own)
            continue;
        const VLDateTime start = event.clock.zone.toZone(occurrence.wall, m_target);
        const Event *source = occurrence.source < 0 ? &event : changes.events.at(occurrence.source);
        if (isSupportedDate(start) && isDate(start))
            occurrences.push_back({ start, source });
    }
    if (!ownStands)
        resultTasks.removeOne(event.task);
}
