// A plan the tests write themselves as MS Project XML and open as a user
// opens an imported file: three summary tasks with their subtasks, a
// milestone, a task with two work resources, tasks held by start-no-earlier-
// than constraints, a note, links of every type with a lag either way, and
// a second base calendar.
// Tests of views, drawing, storage and exports use it wherever the shape of
// a plan matters and not the agreement with files of other programs.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

struct FixturePlanTask {
    int uid;
    int level; // 1 below the project summary task
    const char *name;
    const char *start;
    int hours; // working hours of the duration; 0 is a milestone
    bool summary;
    int constraintType; // the file's numbers: 0 as soon as possible, 4 start no earlier than
    const char *constraintDate;
    const char *notes;
    int predecessor; // UID, 0 for none
    int linkType; // the file's numbers: 0 FF, 1 FS, 2 SF, 3 SS
    int lagTenths; // tenths of a minute
};

// The tasks in outline order. The plan starts Tuesday 7 January 2003; the
// links sit side by side below "Task Relationships", one pair a type.
inline constexpr FixturePlanTask fixturePlanTasks[] = {
    { 1, 1, "First Task", "2003-01-07T08:00:00", 400, true, 0, nullptr, "Notes of the first task", 0, 0, 0 },
    { 2, 2, "Second Task", "2003-01-07T08:00:00", 400, false, 0, nullptr, nullptr, 0, 0, 0 },
    { 3, 2, "Third task", "2003-01-07T08:00:00", 0, false, 0, nullptr, nullptr, 0, 0, 0 },
    { 6, 1, "Recurring Task", "2003-02-03T08:00:00", 168, true, 0, nullptr, nullptr, 0, 0, 0 },
    { 7, 2, "Recurring Task 1", "2003-02-03T08:00:00", 8, false, 4, "2003-02-01T08:00:00", nullptr, 0, 0, 0 },
    { 8, 2, "Recurring Task 2", "2003-03-03T08:00:00", 8, false, 4, "2003-03-01T08:00:00", nullptr, 0, 0, 0 },
    { 19, 1, "Task Relationships", "2003-01-07T08:00:00", 24, true, 0, nullptr, nullptr, 0, 0, 0 },
    { 9, 2, "Related Task 1a", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 0, 0, 0 },
    { 10, 2, "Related Task 1b", "2003-01-08T08:00:00", 8, false, 0, nullptr, nullptr, 9, 1, 0 },
    { 11, 2, "Related Task 2a", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 0, 0, 0 },
    { 12, 2, "Related Task 2b", "2003-01-09T08:00:00", 8, false, 0, nullptr, nullptr, 11, 1, 4800 },
    { 13, 2, "Related Task 3a", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 0, 0, 0 },
    { 14, 2, "Related Task 3b", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 13, 1, -4800 },
    { 15, 2, "Related Task 4a", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 0, 0, 0 },
    { 16, 2, "Related Task 4b", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 15, 3, 0 },
    { 17, 2, "Related Task 5a", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 0, 0, 0 },
    { 18, 2, "Related Task 5b", "2003-01-07T08:00:00", 8, false, 0, nullptr, nullptr, 17, 0, 0 },
    { 20, 2, "Related Task 6a", "2003-01-08T08:00:00", 8, false, 4, "2003-01-08T08:00:00", nullptr, 0, 0, 0 },
    { 21, 2, "Related Task 6b", "2003-01-07T08:00:00", 8, false, 4, "2003-01-06T08:00:00", nullptr, 20, 2, 0 },
};

// The plan as an MS Project XML document.
inline QByteArray fixturePlanXML()
{
    // Monday to Friday, the working times of each day as given.
    const auto weekDays = [](const char *times) {
        QString days;
        for (int day = 1; day <= 7; ++day) {
            const bool working = day != 1 && day != 7;
            days += QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking>%3</WeekDay>")
                        .arg(day)
                        .arg(working ? 1 : 0)
                        .arg(working ? QLatin1String(times) : QLatin1String());
        }
        return days;
    };
    const QString calendars
        = QStringLiteral("<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
                         "<BaseCalendarUID>-1</BaseCalendarUID><WeekDays>%1</WeekDays></Calendar>"
                         "<Calendar><UID>2</UID><Name>Night Shift</Name><IsBaseCalendar>1</IsBaseCalendar>"
                         "<BaseCalendarUID>-1</BaseCalendarUID><WeekDays>%2</WeekDays></Calendar>")
              .arg(weekDays("<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime>"
                            "<ToTime>12:00:00</ToTime></WorkingTime><WorkingTime>"
                            "<FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime>"
                            "</WorkingTime></WorkingTimes>"),
                  weekDays("<WorkingTimes><WorkingTime><FromTime>18:00:00</FromTime>"
                           "<ToTime>23:00:00</ToTime></WorkingTime></WorkingTimes>"));
    QString tasks = QStringLiteral("<Task><UID>0</UID><ID>0</ID><Name>Built plan</Name><OutlineLevel>0</OutlineLevel>"
                                   "<Summary>1</Summary><Start>2003-01-07T08:00:00</Start></Task>");
    int id = 0;
    for (const FixturePlanTask &task : fixturePlanTasks) {
        QString more;
        if (task.constraintType != 0)
            more += QStringLiteral("<ConstraintType>%1</ConstraintType><ConstraintDate>%2</ConstraintDate>")
                        .arg(task.constraintType)
                        .arg(QLatin1String(task.constraintDate));
        if (task.notes)
            more += QStringLiteral("<Notes>%1</Notes>").arg(QLatin1String(task.notes));
        if (task.predecessor != 0)
            more += QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>%2</Type>"
                                   "<LinkLag>%3</LinkLag><LagFormat>7</LagFormat></PredecessorLink>")
                        .arg(task.predecessor)
                        .arg(task.linkType)
                        .arg(task.lagTenths);
        tasks += QStringLiteral("<Task><UID>%1</UID><ID>%2</ID><Name>%3</Name><OutlineLevel>%4</OutlineLevel>"
                                "<Summary>%5</Summary><Milestone>%6</Milestone><Start>%7</Start>"
                                "<Duration>PT%8H0M0S</Duration><DurationFormat>7</DurationFormat>%9</Task>")
                     .arg(task.uid)
                     .arg(++id)
                     .arg(QLatin1String(task.name))
                     .arg(task.level)
                     .arg(task.summary ? 1 : 0)
                     .arg(task.hours == 0 ? 1 : 0)
                     .arg(QLatin1String(task.start))
                     .arg(task.hours)
                     .arg(more);
    }
    const QString resources = QStringLiteral(
        "<Resource><UID>0</UID><ID>0</ID><Type>1</Type></Resource>"
        "<Resource><UID>1</UID><ID>1</ID><Name>First Resource</Name><Type>1</Type><MaxUnits>1</MaxUnits>"
        "<StandardRate>10</StandardRate><StandardRateFormat>2</StandardRateFormat></Resource>"
        "<Resource><UID>2</UID><ID>2</ID><Name>Second Resource</Name><Type>1</Type><MaxUnits>1</MaxUnits>"
        "<StandardRate>5</StandardRate><StandardRateFormat>2</StandardRateFormat></Resource>");
    // The second task's work shared by both resources at different units.
    const QString assignments
        = QStringLiteral("<Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>0.5</Units>"
                         "<Work>PT200H0M0S</Work></Assignment>"
                         "<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>2</ResourceUID><Units>0.75</Units>"
                         "<Work>PT300H0M0S</Work></Assignment>");
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
                          "<Name>built.xml</Name><Title>Built plan</Title><ScheduleFromStart>1</ScheduleFromStart>"
                          "<StartDate>2003-01-07T08:00:00</StartDate><CurrencySymbol>$</CurrencySymbol>"
                          "<CalendarUID>1</CalendarUID><DefaultStartTime>08:00:00</DefaultStartTime>"
                          "<DefaultFinishTime>17:00:00</DefaultFinishTime><MinutesPerDay>480</MinutesPerDay>"
                          "<MinutesPerWeek>2400</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth>"
                          "<DurationFormat>7</DurationFormat><WorkFormat>2</WorkFormat>"
                          "<HonorConstraints>0</HonorConstraints><WeekStartDay>1</WeekStartDay>"
                          "<Calendars>%1</Calendars>"
                          "<Tasks>%2</Tasks><Resources>%3</Resources><Assignments>%4</Assignments></Project>\n")
        .arg(calendars, tasks, resources, assignments)
        .toUtf8();
}
