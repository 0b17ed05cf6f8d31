// Plans read from MS Project XML and recalculated: the dates, slack and
// critical flags agree with what Microsoft Project computes for them, and the
// export writes back what the file said. Each plan is a small document of its
// own on the standard calendar (Monday to Friday, 08:00-12:00 and
// 13:00-17:00).
#include "CoreTestSupport.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLProjectFiles.h"
#include "VLResource.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace
{

const QString standardCalendar = [] {
    QString days;
    for (int day = 1; day <= 7; ++day) {
        const bool working = day >= 2 && day <= 6;
        days += QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking>").arg(day).arg(working);
        if (working) {
            days += QStringLiteral("<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime>"
                                   "</WorkingTime><WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime>"
                                   "</WorkingTime></WorkingTimes>");
        }
        days += QStringLiteral("</WeekDay>");
    }
    return QStringLiteral("<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
                          "<BaseCalendarUID>-1</BaseCalendarUID><WeekDays>%1</WeekDays></Calendar></Calendars>")
        .arg(days);
}();

// A document starting at `start` with the given tasks (and resources,
// assignments after them).
QByteArray document(const QString &start, const QString &tasks, const QString &rest = QString())
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
                          "<ScheduleFromStart>1</ScheduleFromStart><StartDate>%1</StartDate>"
                          "<CalendarUID>1</CalendarUID><MinutesPerDay>480</MinutesPerDay>"
                          "<MinutesPerWeek>2400</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth>"
                          "<HonorConstraints>0</HonorConstraints>%2<Tasks>%3</Tasks>%4</Project>\n")
        .arg(start, standardCalendar, tasks, rest)
        .toUtf8();
}

// One task element; `more` holds further children (links, progress, flags).
QString task(int uid, const QString &start, const QString &duration, int format, const QString &more = QString(),
    int outlineLevel = 1)
{
    return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><OutlineLevel>%6</OutlineLevel>"
                          "<Start>%2</Start><Duration>%3</Duration><DurationFormat>%4</DurationFormat>%5</Task>")
        .arg(uid)
        .arg(start, duration)
        .arg(format)
        .arg(more)
        .arg(outlineLevel);
}

QString link(int predecessor, VLLinkType type, int lagTenths = 0, int lagFormat = 7)
{
    return QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>%2</Type><LinkLag>%3</LinkLag>"
                          "<LagFormat>%4</LagFormat></PredecessorLink>")
        .arg(predecessor)
        .arg(qint32(type))
        .arg(lagTenths)
        .arg(lagFormat);
}

std::unique_ptr<TestProject> importedAndRecalculated(const QByteArray &data)
{
    auto plan = std::make_unique<TestProject>();
    VLError error;
    if (!VLProjectFiles::loadXMLFile(*plan->project, data, &error)) {
        ADD_FAILURE() << qPrintable(error.failureReason());
        return nullptr;
    }
    plan->project->recalcProjectWithRootTask(nullptr, true);
    return plan;
}

// The plan exported and read back.
std::unique_ptr<TestProject> reimported(const TestProject &plan)
{
    return importedAndRecalculated(VLProjectFiles::exportXMLFileWithOptions(*plan));
}

std::string text(VLDateTime date)
{
    return isDate(date) ? xmlDateTimeString(date).toStdString() : std::string("none");
}

// The direct children of each Task (by UID) or Resource (by UID) element of
// an exported document.
std::map<qint64, QHash<QString, QString>> exportedElements(const QByteArray &data, const QString &kind)
{
    std::map<qint64, QHash<QString, QString>> elements;
    QXmlStreamReader xml(data);
    QStringList path;
    QHash<QString, QString> current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (path.size() == 3 && path[2] == kind) {
                const QString name = xml.name().toString();
                current.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                continue;
            }
            path.append(xml.name().toString());
            if (path.size() == 3)
                current.clear();
        } else if (xml.isEndElement()) {
            if (path.size() == 3 && path[2] == kind)
                elements[current.value(QStringLiteral("UID")).toLongLong()] = current;
            path.removeLast();
        }
    }
    return elements;
}

// ---------------------------------------------------------------------------
// Elapsed durations run through every minute of the day and week.

TEST(MSProjectXMLRecalculation, ElapsedDurationsIgnoreWorkingTime)
{
    const struct {
        const char *name;
        const char *start;
        const char *duration;
        int format;
        const char *finish;
        qint64 minutes;
    } cases[] = {
        { "elapsed minute", "2009-03-25T08:00:00", "PT0H1M0S", 4, "2009-03-25T08:01:00", 1 },
        { "elapsed hour", "2009-03-25T08:00:00", "PT1H0M0S", 6, "2009-03-25T09:00:00", 60 },
        { "elapsed day", "2009-03-25T08:00:00", "PT24H0M0S", 8, "2009-03-26T08:00:00", 1440 },
        { "elapsed week", "2009-03-25T08:00:00", "PT168H0M0S", 10, "2009-04-01T08:00:00", 10080 },
        { "elapsed month", "2009-03-25T08:00:00", "PT720H0M0S", 12, "2009-04-24T08:00:00", 43200 },
        { "estimated elapsed day", "2009-03-25T08:00:00", "PT24H0M0S", 40, "2009-03-26T08:00:00", 1440 },
        { "elapsed days over a weekend", "2009-03-27T15:00:00", "PT48H0M0S", 8, "2009-03-29T15:00:00", 2880 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Microsoft Project writes the distribution of a task without
        // resources as an assignment of no resource over the elapsed span.
        const QString start = QString::fromLatin1(c.start);
        const QString finish = QString::fromLatin1(c.finish);
        const QString duration = QString::fromLatin1(c.duration);
        const QString progress
            = QStringLiteral("<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>-65535</ResourceUID>"
                             "<Start>%1</Start><Finish>%2</Finish><Units>1</Units><Work>PT0H0M0S</Work>"
                             "<TimephasedData><Type>1</Type><UID>1</UID><Start>%1</Start><Finish>%2</Finish>"
                             "<Unit>2</Unit><Value>%3</Value></TimephasedData></Assignment></Assignments>")
                  .arg(start, finish, duration);
        auto plan = importedAndRecalculated(document(start, task(1, start, duration, c.format, QStringLiteral("<Finish>%1</Finish>").arg(finish)), progress));
        ASSERT_TRUE(plan);
        for (const TestProject *read : { plan.get(), reimported(*plan).release() }) {
            ASSERT_TRUE(read);
            const VLTask *t = read->project->outline().taskWithUID(1);
            ASSERT_TRUE(t);
            EXPECT_EQ(qint32(t->durationFormat()), c.format);
            EXPECT_EQ(text(t->start()), c.start);
            EXPECT_EQ(text(t->finish()), c.finish);
            EXPECT_EQ(t->duration(), c.minutes);
            // The project ends where the elapsed task ends.
            EXPECT_EQ(text(read->project->finishDate()), c.finish);
            if (read != plan.get())
                delete read;
        }
    }
}

TEST(MSProjectXMLRecalculation, ElapsedTasksHaveSlackInElapsedMinutes)
{
    // An elapsed month sets the project finish (Fri 24 April 08:00); an
    // elapsed day beside it may move by the rest of that month in plain
    // minutes, a month of working time by the two working days left before
    // the project finish.
    const QString start = QStringLiteral("2009-03-25T08:00:00");
    auto plan = importedAndRecalculated(document(start,
        task(1, start, QStringLiteral("PT24H0M0S"), 8) + task(2, start, QStringLiteral("PT720H0M0S"), 12)
            + task(3, start, QStringLiteral("PT160H0M0S"), 11)));
    ASSERT_TRUE(plan);
    const struct {
        quint64 uid;
        const char *lateFinish;
        qint64 totalSlack;
        bool critical;
    } expected[] = {
        { 1, "2009-04-24T08:00:00", 43200 - 1440, false },
        { 2, "2009-04-24T08:00:00", 0, true },
        { 3, "2009-04-23T17:00:00", 960, false },
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.uid);
        const VLTask *t = plan->project->outline().taskWithUID(e.uid);
        ASSERT_TRUE(t);
        EXPECT_EQ(text(t->lateFinish()), e.lateFinish);
        EXPECT_EQ(t->totalSlack(), e.totalSlack);
        EXPECT_EQ(t->critical(), e.critical);
    }
}

// ---------------------------------------------------------------------------
// Start-to-finish links

TEST(MSProjectXMLRecalculation, StartToFinishSuccessorFinishesAtThePredecessorsStart)
{
    // The predecessor starts Monday 21 September 2009 08:00 (a day's task
    // after one on Friday); its one-day successor by start-to-finish ends
    // there: Monday 08:00 as Microsoft Project shows it, starting Friday
    // 08:00. With a lag of two days the finish lies two working days on,
    // at the end of Tuesday's working time.
    const QString start = QStringLiteral("2009-09-18T08:00:00");
    const struct {
        const char *name;
        int lagTenths;
        const char *start;
        const char *finish;
    } cases[] = {
        { "no lag", 0, "2009-09-18T08:00:00", "2009-09-21T08:00:00" },
        { "two days of lag", 9600, "2009-09-22T08:00:00", "2009-09-22T17:00:00" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = importedAndRecalculated(document(start,
            task(1, start, QStringLiteral("PT8H0M0S"), 7)
                + task(2, QStringLiteral("2009-09-21T08:00:00"), QStringLiteral("PT8H0M0S"), 7,
                    link(1, VLLinkType::FinishToStart))
                + task(3, start, QStringLiteral("PT8H0M0S"), 7, link(2, VLLinkType::StartToFinish, c.lagTenths))));
        ASSERT_TRUE(plan);
        // A second recalculation and a round trip through the file show the
        // same dates.
        plan->project->recalcProjectWithRootTask(nullptr, true);
        auto again = reimported(*plan);
        ASSERT_TRUE(again);
        for (const TestProject *read : { plan.get(), again.get() }) {
            const VLTask *successor = read->project->outline().taskWithUID(3);
            ASSERT_TRUE(successor);
            EXPECT_EQ(text(successor->start()), c.start);
            EXPECT_EQ(text(successor->finish()), c.finish);
            EXPECT_EQ(text(successor->earlyFinish()), c.finish);
            EXPECT_EQ(successor->duration(), 480);
        }
    }
}

// ---------------------------------------------------------------------------
// Links that lead a task out before the project start

TEST(MSProjectXMLRecalculation, LinksMayPlaceASuccessorBeforeTheProjectStart)
{
    // The predecessor, two days from the project start (Monday 4 January
    // 2027), finishes Tuesday 17:00. A longer successor that must finish with
    // it, or one that starts a day before it, starts before the project:
    // the link says so, and no constraint, actual date or question of the
    // file's reading puts it there. Only a task that follows the predecessor
    // waits for it.
    const QString start = QStringLiteral("2027-01-04T08:00:00");
    const struct {
        const char *name;
        const char *duration;
        VLLinkType type;
        int lagTenths;
        const char *start;
        const char *finish;
    } cases[] = {
        { "finish-to-finish, longer", "PT40H0M0S", VLLinkType::FinishToFinish, 0, "2026-12-30T08:00:00",
            "2027-01-05T17:00:00" },
        { "start-to-start, a day ahead", "PT8H0M0S", VLLinkType::StartToStart, -4800, "2027-01-01T08:00:00",
            "2027-01-01T17:00:00" },
        { "finish-to-start", "PT8H0M0S", VLLinkType::FinishToStart, 0, "2027-01-06T08:00:00", "2027-01-06T17:00:00" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = importedAndRecalculated(document(start,
            task(1, start, QStringLiteral("PT16H0M0S"), 7)
                + task(2, start, QString::fromLatin1(c.duration), 7, link(1, c.type, c.lagTenths))));
        ASSERT_TRUE(plan);
        auto again = reimported(*plan);
        ASSERT_TRUE(again);
        for (const TestProject *read : { plan.get(), again.get() }) {
            EXPECT_EQ(text(read->project->startDate()), start.toStdString());
            const VLTask *successor = read->project->outline().taskWithUID(2);
            ASSERT_TRUE(successor);
            EXPECT_EQ(successor->constraintType(), VLConstraintType::AsSoonAsPossible);
            EXPECT_EQ(text(successor->start()), c.start);
            EXPECT_EQ(text(successor->finish()), c.finish);
        }
    }
}

// ---------------------------------------------------------------------------
// Manually scheduled tasks

QString manual(const QString &more = QString())
{
    return QStringLiteral("<Manual>1</Manual><Estimated>1</Estimated>") + more;
}

TEST(MSProjectXMLRecalculation, ManualTasksStayAndGetLateDatesFromTheirSuccessors)
{
    // Pairs of manual tasks over a plan that ends Tuesday 23 February 2016
    // (an automatic task fills it). Late dates come from the project finish
    // and the links that tie a manual task's finish; the start-to-start and
    // start-to-finish links leave its late dates alone, and a manual task
    // without links whose duration is only a guess stays off the critical
    // path although it has no slack.
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    const QString day = QStringLiteral("PT8H0M0S");
    const QString tasks = task(1, monday, QStringLiteral("PT96H0M0S"), 7)
        + task(2, monday, day, 53, manual())
        + task(3, QStringLiteral("2016-02-09T08:00:00"), day, 53, manual(link(2, VLLinkType::FinishToStart)))
        + task(4, monday, day, 53, manual())
        + task(5, QStringLiteral("2016-02-10T08:00:00"), day, 53, manual(link(4, VLLinkType::FinishToStart, 4800)))
        + task(6, monday, day, 53, manual())
        + task(7, QStringLiteral("2016-02-23T08:00:00"), day, 53,
            manual(link(6, VLLinkType::FinishToStart, 48000, 9)))
        + task(8, monday, day, 53, manual())
        + task(9, QStringLiteral("2016-02-10T08:00:00"), day, 53, manual(link(8, VLLinkType::StartToStart, 9600)))
        + task(10, monday, day, 53, manual())
        + task(11, QStringLiteral("2016-02-09T08:00:00"), day, 53,
            manual(link(10, VLLinkType::StartToFinish, 9600)))
        + task(12, monday, day, 53, manual())
        + task(13, QStringLiteral("2016-02-10T08:00:00"), day, 53,
            manual(link(12, VLLinkType::FinishToFinish, 9600)))
        + task(14, QStringLiteral("2016-02-23T08:00:00"), day, 53, manual());
    auto plan = importedAndRecalculated(document(monday, tasks));
    ASSERT_TRUE(plan);
    const struct {
        quint64 uid;
        const char *start;
        qint64 totalSlackDays;
        bool critical;
    } expected[] = {
        { 2, "2016-02-08T08:00:00", 10, false },
        { 3, "2016-02-09T08:00:00", 10, false },
        { 4, "2016-02-08T08:00:00", 9, false },
        { 5, "2016-02-10T08:00:00", 9, false },
        { 6, "2016-02-08T08:00:00", 0, true },
        { 7, "2016-02-23T08:00:00", 0, true },
        { 8, "2016-02-08T08:00:00", 11, false },
        { 9, "2016-02-10T08:00:00", 9, false },
        { 10, "2016-02-08T08:00:00", 11, false },
        { 11, "2016-02-09T08:00:00", 10, false },
        { 12, "2016-02-08T08:00:00", 9, false },
        { 13, "2016-02-10T08:00:00", 9, false },
        { 14, "2016-02-23T08:00:00", 0, false },
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.uid);
        const VLTask *t = plan->project->outline().taskWithUID(e.uid);
        ASSERT_TRUE(t);
        EXPECT_EQ(text(t->start()), e.start);
        EXPECT_EQ(t->totalSlack(), e.totalSlackDays * 480);
        EXPECT_EQ(t->critical(), e.critical);
    }
}

TEST(MSProjectXMLRecalculation, ManualTaskDoesNotFollowItsPredecessor)
{
    // The predecessor now ends Wednesday; the manual successor stays on
    // Tuesday where it was entered, links winning over constraints or not.
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    for (const bool honor : { false, true }) {
        SCOPED_TRACE(honor);
        QByteArray data = document(monday,
            task(1, monday, QStringLiteral("PT24H0M0S"), 7)
                + task(2, QStringLiteral("2016-02-09T08:00:00"), QStringLiteral("PT8H0M0S"), 7,
                    manual(link(1, VLLinkType::FinishToStart))));
        if (honor)
            data.replace("<HonorConstraints>0</HonorConstraints>", "<HonorConstraints>1</HonorConstraints>");
        auto plan = importedAndRecalculated(data);
        ASSERT_TRUE(plan);
        const VLTask *successor = plan->project->outline().taskWithUID(2);
        ASSERT_TRUE(successor);
        EXPECT_EQ(text(successor->start()), "2016-02-09T08:00:00");
        EXPECT_EQ(text(successor->finish()), "2016-02-09T17:00:00");
    }
}

TEST(MSProjectXMLRecalculation, ExportedManualTasksKeepTheirOwnConstraint)
{
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    auto plan = importedAndRecalculated(document(monday,
        task(1, monday, QStringLiteral("PT8H0M0S"), 7, manual())
            + task(2, QStringLiteral("2016-02-09T08:00:00"), QStringLiteral("PT8H0M0S"), 7,
                manual(QStringLiteral("<ConstraintType>4</ConstraintType>"
                                      "<ConstraintDate>2016-02-09T08:00:00</ConstraintDate>")))));
    ASSERT_TRUE(plan);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QByteArray exported = VLProjectFiles::exportXMLFileWithOptions(*plan->project);
        const auto tasks = exportedElements(exported, QStringLiteral("Task"));
        ASSERT_TRUE(tasks.count(1) && tasks.count(2));
        EXPECT_EQ(tasks.at(1).value(QStringLiteral("Manual")), QStringLiteral("1"));
        EXPECT_EQ(tasks.at(1).value(QStringLiteral("ConstraintType")), QStringLiteral("0"));
        EXPECT_FALSE(tasks.at(1).contains(QStringLiteral("ConstraintDate")));
        EXPECT_EQ(tasks.at(2).value(QStringLiteral("ConstraintType")), QStringLiteral("4"));
        EXPECT_EQ(tasks.at(2).value(QStringLiteral("ConstraintDate")), QStringLiteral("2016-02-09T08:00:00"));
        plan = importedAndRecalculated(exported);
        ASSERT_TRUE(plan);
        EXPECT_EQ(text(plan->project->outline().taskWithUID(2)->start()), "2016-02-09T08:00:00");
    }
}

// ---------------------------------------------------------------------------
// Progress, summaries

TEST(MSProjectXMLRecalculation, CompletedTaskHasNoSlackLeft)
{
    // A finished day at the start of a week-long plan: no slack and not
    // critical; the unfinished day beside it keeps its four days of slack.
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    const QString done = QStringLiteral("<PercentComplete>100</PercentComplete>"
                                        "<ActualStart>2016-02-08T08:00:00</ActualStart>"
                                        "<ActualFinish>2016-02-08T17:00:00</ActualFinish>"
                                        "<ActualDuration>PT8H0M0S</ActualDuration>"
                                        "<RemainingDuration>PT0H0M0S</RemainingDuration>");
    auto plan = importedAndRecalculated(document(monday,
        task(1, monday, QStringLiteral("PT8H0M0S"), 7, done) + task(2, monday, QStringLiteral("PT8H0M0S"), 7)
            + task(3, monday, QStringLiteral("PT40H0M0S"), 7)));
    ASSERT_TRUE(plan);
    const VLTask *finished = plan->project->outline().taskWithUID(1);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->percentComplete(), 100);
    EXPECT_EQ(finished->totalSlack(), 0);
    EXPECT_EQ(finished->freeSlack(), 0);
    EXPECT_FALSE(finished->critical());
    EXPECT_EQ(plan->project->outline().taskWithUID(2)->totalSlack(), 4 * 480);
}

TEST(MSProjectXMLRecalculation, SummaryOnTheCriticalPathIsCriticalInTheExport)
{
    // Summary 1 holds the week-long task that sets the project finish;
    // summary 3 only a day with four days of slack.
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    const QString summary = QStringLiteral("<Summary>1</Summary>");
    auto plan = importedAndRecalculated(document(monday,
        task(1, monday, QStringLiteral("PT40H0M0S"), 7, summary) + task(2, monday, QStringLiteral("PT40H0M0S"), 7, {}, 2)
            + task(3, monday, QStringLiteral("PT8H0M0S"), 7, summary)
            + task(4, monday, QStringLiteral("PT8H0M0S"), 7, {}, 2)));
    ASSERT_TRUE(plan);
    ASSERT_TRUE(plan->project->outline().taskWithUID(1)->summary());
    const auto tasks
        = exportedElements(VLProjectFiles::exportXMLFileWithOptions(*plan->project), QStringLiteral("Task"));
    const struct {
        qint64 uid;
        const char *critical;
    } expected[] = { { 0, "1" }, { 1, "1" }, { 2, "1" }, { 3, "0" }, { 4, "0" } };
    for (const auto &e : expected) {
        ASSERT_TRUE(tasks.count(e.uid)) << e.uid;
        EXPECT_EQ(tasks.at(e.uid).value(QStringLiteral("Critical")), QLatin1String(e.critical)) << "task " << e.uid;
    }
}

// ---------------------------------------------------------------------------
// Summary tasks and the timeline

TEST(MSProjectXMLRecalculation, SummaryTaskAddsItsOwnAssignmentsToWhatItsTasksRollUp)
{
    // A two-day task under a summary that holds an assignment of its own, as
    // Microsoft Project allows: the summary's work and cost are its task's
    // plus its own assignment's, and so are the project's.
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    const QString rest = QStringLiteral(
        "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Worker</Name><Type>1</Type><StandardRate>10</StandardRate>"
        "</Resource><Resource><UID>2</UID><ID>2</ID><Name>Lead</Name><Type>1</Type><StandardRate>20</StandardRate>"
        "</Resource></Resources>"
        "<Assignments><Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units>"
        "<Work>PT16H0M0S</Work><Start>2016-02-08T08:00:00</Start><Finish>2016-02-09T17:00:00</Finish></Assignment>"
        "<Assignment><UID>2</UID><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Units>0.5</Units>"
        "<Work>PT8H0M0S</Work><Start>2016-02-08T08:00:00</Start><Finish>2016-02-09T17:00:00</Finish></Assignment>"
        "</Assignments>");
    auto plan = importedAndRecalculated(document(monday,
        task(1, monday, QStringLiteral("PT16H0M0S"), 7, QStringLiteral("<Summary>1</Summary>"))
            + task(2, monday, QStringLiteral("PT16H0M0S"), 7, {}, 2),
        rest));
    ASSERT_TRUE(plan);
    const VLTask *summary = plan->project->outline().taskWithUID(1);
    const VLTask *child = plan->project->outline().taskWithUID(2);
    ASSERT_TRUE(summary && child && summary->summary());
    ASSERT_EQ(summary->assignments().size(), 1);
    ASSERT_EQ(child->work(), 960);
    ASSERT_DOUBLE_EQ(child->cost(), 160.0);

    // Read as the file was loaded, and again after a further recalculation:
    // the summary's own assignment counts once.
    for (const char *when : { "after loading", "after recalculating" }) {
        SCOPED_TRACE(when);
        EXPECT_EQ(summary->work(), 960 + 480);
        EXPECT_DOUBLE_EQ(summary->cost(), 160.0 + 160.0);
        EXPECT_EQ(plan->project->projectTask()->work(), 960 + 480);
        EXPECT_DOUBLE_EQ(plan->project->projectTask()->cost(), 160.0 + 160.0);
        EXPECT_EQ(text(summary->start()), "2016-02-08T08:00:00");
        EXPECT_EQ(text(summary->finish()), "2016-02-09T17:00:00");
        plan->project->recalcProjectWithRootTask(nullptr, true);
    }
}

TEST(MSProjectXMLRecalculation, BaselineDatesWidenTheTimelineRange)
{
    // One day of work on Wednesday; the baseline of the task had it from the
    // Monday before to the Friday after, and the project summary has no
    // baseline of its own.
    const QString wednesday = QStringLiteral("2016-02-10T08:00:00");
    const QString baseline = QStringLiteral("<Baseline><Number>0</Number><Start>2016-02-08T08:00:00</Start>"
                                            "<Finish>2016-02-12T17:00:00</Finish><Duration>PT40H0M0S</Duration>"
                                            "</Baseline>");
    auto plan = importedAndRecalculated(document(wednesday, task(1, wednesday, QStringLiteral("PT8H0M0S"), 7, baseline)));
    ASSERT_TRUE(plan);
    VLProject &project = *plan->project;
    ASSERT_EQ(text(project.outline().taskWithUID(1)->baseStart()), "2016-02-08T08:00:00");
    ASSERT_EQ(project.projectTask()->baseStart(), nullDate);
    EXPECT_EQ(text(project.finishDate()), "2016-02-10T17:00:00");
    EXPECT_EQ(text(project.effectivStartDate()), "2016-02-08T08:00:00");
    EXPECT_EQ(text(project.effectivFinishDate()), "2016-02-12T17:00:00");
}

// ---------------------------------------------------------------------------
// Resources

TEST(MSProjectXMLRecalculation, ResourceCalendarMeasuresTheDurationAndSlackOfItsTask)
{
    // Ann takes Wednesday 10 and Monday 15 February off and works Saturday
    // 13 instead. Her 40 hours run from Monday 8 to Saturday 13: five of her
    // working days, though the project calendar would count six. The other
    // task, 56 hours without a resource, ends the plan on Tuesday 16: Ann's
    // task can slip by her one working day before it, Tuesday.
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    const QString hours = QStringLiteral("<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime>"
                                         "<ToTime>12:00:00</ToTime></WorkingTime><WorkingTime><FromTime>13:00:00"
                                         "</FromTime><ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes>");
    const auto day = [&hours](const char *date, bool working) {
        return QStringLiteral("<WeekDay><DayType>0</DayType><DayWorking>%1</DayWorking><TimePeriod><FromDate>%2"
                              "T00:00:00</FromDate><ToDate>%2T23:59:00</ToDate></TimePeriod>%3</WeekDay>")
            .arg(working ? 1 : 0)
            .arg(QLatin1String(date), working ? hours : QString());
    };
    const QString annsCalendar = QStringLiteral("</Calendar><Calendar><UID>2</UID><Name>Ann</Name><IsBaseCalendar>0"
                                                "</IsBaseCalendar><BaseCalendarUID>1</BaseCalendarUID><WeekDays>")
        + day("2016-02-10", false) + day("2016-02-13", true) + day("2016-02-15", false)
        + QStringLiteral("</WeekDays></Calendar></Calendars>");
    const QString resources = QStringLiteral(
        "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><Type>1</Type><CalendarUID>2</CalendarUID>"
        "</Resource></Resources><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1"
        "</ResourceUID><Start>2016-02-08T08:00:00</Start><Finish>2016-02-13T17:00:00</Finish><Units>1</Units>"
        "<Work>PT40H0M0S</Work></Assignment></Assignments>");
    QByteArray data = document(monday,
        task(1, monday, QStringLiteral("PT40H0M0S"), 7,
            QStringLiteral("<Finish>2016-02-13T17:00:00</Finish><Work>PT40H0M0S</Work>"))
            + task(2, monday, QStringLiteral("PT56H0M0S"), 7),
        resources);
    data.replace("</Calendar></Calendars>", annsCalendar.toUtf8());
    auto plan = importedAndRecalculated(data);
    ASSERT_TRUE(plan);
    const VLTask *annsTask = plan->project->outline().taskWithUID(1);
    ASSERT_TRUE(annsTask);
    EXPECT_EQ(text(annsTask->finish()), "2016-02-13T17:00:00");
    EXPECT_EQ(annsTask->duration(), 5 * 480);
    EXPECT_DOUBLE_EQ(annsTask->work(), 40 * 60);
    EXPECT_EQ(text(plan->project->outline().taskWithUID(2)->finish()), "2016-02-16T17:00:00");
    EXPECT_EQ(annsTask->totalSlack(), 480);
    EXPECT_FALSE(annsTask->critical());
    // The export says the same.
    const auto tasks
        = exportedElements(VLProjectFiles::exportXMLFileWithOptions(*plan->project), QStringLiteral("Task"));
    ASSERT_TRUE(tasks.count(1));
    EXPECT_EQ(tasks.at(1).value(QStringLiteral("Duration")), QStringLiteral("PT40H0M0S"));
    EXPECT_EQ(tasks.at(1).value(QStringLiteral("TotalSlack")), QStringLiteral("4800"));
}

TEST(MSProjectXMLRecalculation, CostResourcesAreExportedWithoutWorkOrRates)
{
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    const QString resources = QStringLiteral(
        "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Travel</Name><Type>0</Type>"
        "<IsCostResource>1</IsCostResource></Resource>"
        "<Resource><UID>2</UID><ID>2</ID><Name>Worker</Name><Type>1</Type><StandardRate>10</StandardRate>"
        "</Resource></Resources>"
        "<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
        "<Cost>25000</Cost></Assignment>"
        "<Assignment><UID>2</UID><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units>"
        "<Work>PT8H0M0S</Work></Assignment></Assignments>");
    auto plan = importedAndRecalculated(document(monday, task(1, monday, QStringLiteral("PT8H0M0S"), 7), resources));
    ASSERT_TRUE(plan);
    const auto elements
        = exportedElements(VLProjectFiles::exportXMLFileWithOptions(*plan->project), QStringLiteral("Resource"));
    ASSERT_TRUE(elements.count(1) && elements.count(2));
    const QHash<QString, QString> &cost = elements.at(1);
    EXPECT_EQ(cost.value(QStringLiteral("IsCostResource")), QStringLiteral("1"));
    for (const char *absent : { "Work", "RegularWork", "ActualWork", "RemainingWork", "StandardRate", "OvertimeRate",
             "OvertimeCost", "CostPerUse", "ActualOvertimeCost", "RemainingOvertimeCost", "MaxUnits" })
        EXPECT_FALSE(cost.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(cost.contains(QStringLiteral("Cost")));
    const QHash<QString, QString> &work = elements.at(2);
    for (const char *present : { "Work", "StandardRate", "OvertimeRate", "CostPerUse", "MaxUnits" })
        EXPECT_TRUE(work.contains(QLatin1String(present))) << present;
}

} // namespace

// ---------------------------------------------------------------------------
// Assignments whose work the file leaves out, or gives as zero.

namespace
{

const QString workResources = QStringLiteral(
    "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><Type>1</Type></Resource>"
    "<Resource><UID>2</UID><ID>2</ID><Name>Bob</Name><Type>1</Type></Resource></Resources>");

// Assignments of task 1 to Ann and Bob with the given children; an empty
// text leaves that resource out.
QString assignmentsOfTask1(const QString &ann, const QString &bob = QString())
{
    QString xml;
    int uid = 0;
    for (const auto &[resource, children] : { std::pair { 1, ann }, std::pair { 2, bob } }) {
        if (children.isNull())
            continue;
        xml += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>1</TaskUID><ResourceUID>%2</ResourceUID>%3"
                              "</Assignment>")
                   .arg(++uid)
                   .arg(resource)
                   .arg(children);
    }
    return xml.isEmpty() ? QString() : QStringLiteral("<Assignments>%1</Assignments>").arg(xml);
}

} // namespace

// Without a Work element a resource works its units over the task's
// working time; a Work element, zero included, is the file's word.
TEST(MSProjectXMLRecalculation, AnAssignmentWithoutWorkWorksItsUnitsOverTheTask)
{
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    struct Case {
        const char *name;
        const char *children;
        double work; // minutes
    };
    const Case cases[] = {
        { "units only", "<Units>1</Units>", 16 * 60 },
        { "half time", "<Units>0.5</Units>", 8 * 60 },
        { "no units either: full time", "", 16 * 60 },
        { "work of zero given", "<Units>1</Units><Work>PT0H0M0S</Work>", 0 },
        { "work given", "<Units>1</Units><Work>PT16H0M0S</Work>", 16 * 60 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = importedAndRecalculated(document(monday, task(1, monday, QStringLiteral("PT16H0M0S"), 7),
            workResources + assignmentsOfTask1(QLatin1String(c.children))));
        ASSERT_TRUE(plan);
        const VLTask *task = plan->project->outline().taskWithUID(1);
        ASSERT_TRUE(task);
        ASSERT_EQ(task->assignments().size(), 1);
        EXPECT_DOUBLE_EQ(task->assignments().first()->work(), c.work);
        EXPECT_DOUBLE_EQ(task->work(), c.work);
        EXPECT_EQ(task->duration(), 2 * 480) << "the work does not change the task's length";
        const auto exported
            = exportedElements(VLProjectFiles::exportXMLFileWithOptions(*plan->project), QStringLiteral("Task"));
        ASSERT_TRUE(exported.count(1));
        EXPECT_EQ(exported.at(1).value(QStringLiteral("Work")), xmlDurationString(qint64(c.work)));
    }
}

// Update Project "complete through" a date records the task's progress up to
// it whatever work its assignments carry: assignments of no work cannot say
// what is done and must not take back the task's actual duration. Undo
// brings the plan back.
TEST(MSProjectXMLRecalculation, CompleteThroughADateRecordsProgressWhateverWorkTheAssignmentsCarry)
{
    // Four days from Monday 8 February, done through Wednesday 08:00.
    const QString monday = QStringLiteral("2016-02-08T08:00:00");
    const QString zero = QStringLiteral("<Units>1</Units><Work>PT0H0M0S</Work>");
    const QString unitsOnly = QStringLiteral("<Units>1</Units>");
    struct Case {
        const char *name;
        QString assignments;
        double actualWork;
    };
    const Case cases[] = {
        { "no assignments", QString(), 0 },
        { "one assignment of no work", assignmentsOfTask1(zero), 0 },
        { "two assignments of no work", assignmentsOfTask1(zero, zero), 0 },
        { "one read without work", assignmentsOfTask1(unitsOnly), 16 * 60 },
        { "one of no work beside one read without work", assignmentsOfTask1(zero, unitsOnly), 16 * 60 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = importedAndRecalculated(
            document(monday, task(1, monday, QStringLiteral("PT32H0M0S"), 7), workResources + c.assignments));
        ASSERT_TRUE(plan);
        VLTask *task = plan->project->outline().taskWithUID(1);
        ASSERT_TRUE(task);
        ASSERT_EQ(task->duration(), 4 * 480);
        plan->undoManager->runLoopPassEnded();
        const QByteArray before = VLProjectFiles::exportXMLFileWithOptions(*plan->project);

        plan->project->updateCompleteThrough(task->start() + 2 * VLMinutesPerDay, {});
        plan->undoManager->runLoopPassEnded();
        EXPECT_EQ(task->actualDuration(), 2 * 480);
        EXPECT_EQ(task->percentComplete(), 50);
        EXPECT_EQ(text(task->completeThrough()), "2016-02-09T17:00:00") << "the end of Tuesday's work";
        EXPECT_EQ(text(task->actualStart()), "2016-02-08T08:00:00");
        EXPECT_DOUBLE_EQ(task->actualWork(), c.actualWork);
        EXPECT_EQ(task->duration(), 4 * 480);
        // Another pass of the schedule keeps it.
        plan->project->recalcProjectWithRootTask(nullptr, true);
        EXPECT_EQ(task->actualDuration(), 2 * 480);
        EXPECT_NE(VLProjectFiles::exportXMLFileWithOptions(*plan->project), before);

        ASSERT_TRUE(plan->undoManager->canUndo());
        plan->undoManager->undo();
        EXPECT_EQ(task->actualDuration(), 0);
        EXPECT_EQ(VLProjectFiles::exportXMLFileWithOptions(*plan->project), before);
    }
}
