// Tasks from the events of an iCalendar or vCalendar file. Every VEVENT with
// a start, an end (DTEND or DURATION) and a non-empty SUMMARY becomes a task
// fixed at its start (must start on); an event with recurrence rules (RRULE,
// less its EXDATE dates) yields one more task per further occurrence. Rules
// without COUNT or UNTIL are expanded to a horizon: the latest event finish,
// and at least one year past the earliest start; recurrences stop adding
// tasks at VLICalMaxImportedTasks. Lines of components nested in an event
// (alarms) do not change the event.
//
// The tasks are made for the project and not inserted: the import entry
// point brings them over. A syntax error ends the reading with the exception
// "InternetCalendarParseException"; the tasks of events completed before it
// are in the result, their recurrences are not.
#pragma once

#include "VLDateTime.h"
#include "VLInternetCalendarParser.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class VLProject;
class VLTask;

class VLICalParser : public VLICalEventReader
{
public:
    // Recurrences stop adding tasks once an import holds this many; the
    // events' own tasks are always imported.
    static constexpr qsizetype VLICalMaxImportedTasks = 2000;

    explicit VLICalParser(VLProject *project);
    ~VLICalParser() override;

    // Appends the tasks read, sorted by start, to resultTasks; false for no
    // data. Throws on a syntax error (see above).
    bool parseData(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultTasks);

    // Working minutes of an iCalendar DURATION (P1W2DT3H4M5S); the project's
    // days and weeks; seconds are dropped, a negative or unreadable text is 0.
    qint64 durationFromICalString(const QString &text) const;

protected:
    void eventBegins() override;
    void eventLine(const QString &upperName, const QString &value) override;
    void eventEnds() override;

private:
    struct Event;
    void finishEvent();
    void expandRecurrences(QList<std::shared_ptr<VLTask>> &resultTasks);
    std::shared_ptr<VLTask> makeTask(const QString &name, VLDateTime start, qint64 duration) const;

    VLProject *m_project = nullptr;
    QList<std::shared_ptr<VLTask>> *m_tasks = nullptr;
    std::unique_ptr<Event> m_event;
    std::vector<Event> m_recurring;
    VLDateTime m_projectStart = nullDate;
    VLDateTime m_projectFinish = nullDate;
};
