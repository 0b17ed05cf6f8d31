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
    QString summary;
    QString start;
    QString end;
    QString duration;
    bool hadStart = false;
    // Whichever of DTEND and DURATION came last sets the finish.
    enum { NoFinish, FromEnd, FromDuration } finishFrom = NoFinish;
    QStringList rules;
    QStringList exceptionDates;
    // Of the task made for the event.
    VLDateTime startDate = nullDate;
    qint64 durationMinutes = 0;
    std::shared_ptr<VLTask> task;
};

VLICalParser::VLICalParser(VLProject *project)
    : m_project(project)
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
    const qint64 perDay = m_project ? m_project->minutesPerDay() : 480;
    const qint64 perWeek = m_project ? m_project->minutesPerWeek() : 2400;
    return match.captured(2).toLongLong() * perWeek + match.captured(3).toLongLong() * perDay
        + match.captured(4).toLongLong() * 60 + match.captured(5).toLongLong() + match.captured(6).toLongLong() / 60;
}

bool VLICalParser::parseData(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultTasks)
{
    if (data.isEmpty())
        return false;
    m_tasks = &resultTasks;
    m_event.reset();
    m_recurring.clear();
    m_projectStart = m_projectFinish = nullDate;
    VLInternetCalendarParser::parseData(data);
    expandRecurrences(resultTasks);
    std::stable_sort(resultTasks.begin(), resultTasks.end(),
        [](const std::shared_ptr<VLTask> &a, const std::shared_ptr<VLTask> &b) { return a->start() < b->start(); });
    return true;
}

void VLICalParser::eventBegins()
{
    m_event = std::make_unique<Event>();
}

void VLICalParser::eventEnds()
{
    finishEvent();
}

void VLICalParser::eventLine(const QString &upperName, const QString &value)
{
    Event &event = *m_event;
    if (upperName == QLatin1String("DTSTART")) {
        event.start = value;
        event.hadStart = true;
    } else if (upperName == QLatin1String("DTEND")) {
        event.end = value;
        event.finishFrom = Event::FromEnd;
    } else if (upperName == QLatin1String("DURATION")) {
        event.duration = value;
        event.finishFrom = Event::FromDuration;
    } else if (upperName == QLatin1String("SUMMARY")) {
        event.summary = icalParserUnescapedText(value);
    } else if (upperName == QLatin1String("RRULE")) {
        event.rules.append(value);
    } else if (upperName == QLatin1String("EXDATE")) {
        event.exceptionDates.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
}

std::shared_ptr<VLTask> VLICalParser::makeTask(const QString &name, VLDateTime start, qint64 duration) const
{
    const std::shared_ptr<VLTask> task = VLTask::taskWithProject(m_project, name, start, duration);
    task->setConstraintType(VLConstraintType::MustStartOn);
    task->setConstraintDate(start);
    task->setEstimated(false);
    return task;
}

void VLICalParser::finishEvent()
{
    const std::unique_ptr<Event> owned = std::move(m_event);
    if (!owned)
        return;
    Event &event = *owned;
    if (!event.hadStart || event.finishFrom == Event::NoFinish || event.summary.isEmpty())
        return;
    VLCalendar *calendar = m_project->projectCalendar();
    bool dateOnly = false;
    // A start that is no date a plan holds (year 0, a year past 5000) is
    // not moved to some other day: the event is left out.
    VLDateTime start = VLICalRule::dateFromICalString(event.start, &dateOnly);
    if (!isDate(start))
        return;
    if (dateOnly && calendar)
        start += calendar->workingTimeStart();
    qint64 duration = m_project->minutesPerDay();
    if (event.finishFrom == Event::FromDuration) {
        duration = durationFromICalString(event.duration);
    } else {
        VLDateTime finish = VLICalRule::dateFromICalString(event.end, &dateOnly);
        // A date-only end is exclusive: the event ends the day before, at
        // the end of its working time.
        if (isDate(finish) && dateOnly && calendar)
            finish += calendar->workingTimeFinish() - VLMinutesPerDay;
        if (isDate(finish) && isDate(start) && calendar) {
            _VLDateData dates {};
            dates.start = start;
            dates.finish = std::max(finish, start);
            calendar->calculateDuration(&dates);
            duration = std::max<qint64>(dates.duration, 0);
        }
    }
    // Nor is one that lasts longer than a plan holds.
    if (double(duration) > VLMaximumMinutes)
        return;
    event.startDate = start;
    event.durationMinutes = duration;
    const std::shared_ptr<VLTask> task = makeTask(event.summary, start, duration);
    event.task = task;
    m_tasks->append(task);
    if (!isDate(m_projectStart) || task->start() < m_projectStart)
        m_projectStart = task->start();
    if (!isDate(m_projectFinish) || task->finish() > m_projectFinish)
        m_projectFinish = task->finish();
    if (!event.rules.isEmpty() || !event.exceptionDates.isEmpty())
        m_recurring.push_back(std::move(event));
}

void VLICalParser::expandRecurrences(QList<std::shared_ptr<VLTask>> &resultTasks)
{
    if (m_recurring.empty())
        return;
    constexpr qint64 minutesPerYear = 525600;
    const VLDateTime horizon
        = m_projectFinish - m_projectStart < minutesPerYear ? m_projectStart + minutesPerYear : m_projectFinish;
    for (const Event &event : m_recurring) {
        QList<VLDateTime> dates;
        for (const QString &text : event.rules) {
            VLICalRule rule;
            if (!rule.setRuleString(text))
                continue;
            // Open rules end at the horizon; COUNT and UNTIL end the others.
            const VLDateTime last = rule.count > 0 || isDate(rule.untilDate) ? lastDate - 1 : horizon;
            dates.append(rule.occurrences(event.startDate, last));
        }
        std::sort(dates.begin(), dates.end());
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        if (dates.size() > VLICalRule::VLICalMaxOccurrences)
            dates.resize(VLICalRule::VLICalMaxOccurrences);
        const qint64 timeOfDay = minutesSinceMidnight(event.startDate);
        std::vector<VLDateTime> exceptions;
        exceptions.reserve(size_t(event.exceptionDates.size()));
        for (const QString &text : event.exceptionDates) {
            bool dateOnly = false;
            const VLDateTime exception = VLICalRule::dateFromICalString(text, &dateOnly);
            if (isDate(exception))
                exceptions.push_back(dateOnly ? exception + timeOfDay : exception);
        }
        std::sort(exceptions.begin(), exceptions.end());
        auto excluded = [&](VLDateTime date) { return std::binary_search(exceptions.begin(), exceptions.end(), date); };
        // The event's own task stands for its first occurrence.
        if (excluded(event.startDate))
            resultTasks.removeOne(event.task);
        for (VLDateTime date : dates) {
            if (resultTasks.size() >= VLICalMaxImportedTasks)
                return;
            if (date != event.startDate && !excluded(date))
                resultTasks.append(makeTask(event.summary, date, event.durationMinutes));
        }
    }
}
