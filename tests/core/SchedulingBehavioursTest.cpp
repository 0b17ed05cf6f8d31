// Late dates, slack and critical flags as Microsoft Project computes them,
// on the road a user takes: a plan opened as File ▸ Open opens it (the
// registry picks the reader by extension), recalculated, and read through
// the tasks of the opened project. The MPP behaviour files hold the values
// Microsoft Project saved; small MS Project XML plans written here show each
// rule without them.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Opens the file as the document does and recalculates it.
std::unique_ptr<TestProject> openedAndRecalculated(const QString &path)
{
    auto plan = std::make_unique<TestProject>();
    VLError error;
    if (!VLFileFormatRegistry::shared().readProjectFromFile(*plan->project, path, QString(), &error)) {
        ADD_FAILURE() << qPrintable(path) << ": " << qPrintable(error.failureReason());
        return nullptr;
    }
    plan->project->recalcProjectWithRootTask(nullptr, true);
    return plan;
}

VLDateTime at(const char *text)
{
    return dateTimeFromXMLString(QString::fromLatin1(text));
}

std::string shown(VLDateTime date)
{
    return isDate(date) ? xmlDateTimeString(date).toStdString() : std::string("none");
}

// What one task should show after the recalculation.
struct ExpectedSlack {
    quint64 uid;
    const char *lateStart;
    const char *lateFinish;
    qint64 totalSlack;
    qint64 freeSlack;
    bool critical;
};

void expectSlack(const VLProject &project, const ExpectedSlack &e)
{
    const VLTask *task = project.outline().taskWithUID(e.uid);
    ASSERT_NE(task, nullptr) << "task " << e.uid;
    SCOPED_TRACE(QStringLiteral("task %1 (%2)").arg(e.uid).arg(task->name()).toStdString());
    EXPECT_EQ(shown(task->lateStart()), shown(at(e.lateStart)));
    EXPECT_EQ(shown(task->lateFinish()), shown(at(e.lateFinish)));
    EXPECT_EQ(task->totalSlack(), e.totalSlack);
    EXPECT_EQ(task->freeSlack(), e.freeSlack);
    EXPECT_EQ(task->critical(), e.critical);
}

// Three chains of five-day tasks, each ending in a must-finish-on milestone
// or task. Milestone 2 (uid 11) must finish Thu 05-04 17:00 while its
// predecessor Task 7 (uid 9) finishes Fri 05-05: the chain Task 5-6-7 that
// drives it has a day of negative slack and is critical. The late dates are
// those Microsoft Project stored; total slack is their distance from the
// early dates, free slack the stored value.
TEST(SchedulingBehaviours, LateMustFinishOnMilestoneGivesNegativeSlackAlongItsChain)
{
    const QString name = QStringLiteral("slack9.mpp");
    SKIP_WITHOUT_CORPUS();
    const auto plan = openedAndRecalculated(mppCorpusPath(name));
    ASSERT_TRUE(plan);
    const ExpectedSlack expected[] = {
        { 1, "2006-04-24T08:00:00", "2006-04-24T17:00:00", 2400, 0, false },
        { 2, "2006-04-25T08:00:00", "2006-05-01T17:00:00", 2400, 0, false },
        { 3, "2006-05-02T08:00:00", "2006-05-08T17:00:00", 4800, 2400, false },
        { 4, "2006-05-02T08:00:00", "2006-05-08T17:00:00", 2400, 0, false },
        { 5, "2006-05-08T17:00:00", "2006-05-08T17:00:00", 2400, 2400, false },
        { 7, "2006-04-14T08:00:00", "2006-04-20T17:00:00", -480, 0, true },
        { 8, "2006-04-21T08:00:00", "2006-04-27T17:00:00", -480, 0, true },
        { 9, "2006-04-28T08:00:00", "2006-05-04T17:00:00", -480, 0, true },
        { 10, "2006-04-28T08:00:00", "2006-05-04T17:00:00", 1920, 1920, false },
        { 11, "2006-05-04T17:00:00", "2006-05-04T17:00:00", 0, 0, true },
        { 12, "2006-04-17T08:00:00", "2006-04-21T17:00:00", 0, 0, true },
        { 13, "2006-04-24T08:00:00", "2006-04-28T17:00:00", 0, 0, true },
        // Must finish Fri 05-05 where it does: no slack, and none free either
        // although Milestone 3 follows a day later.
        { 14, "2006-05-01T08:00:00", "2006-05-05T17:00:00", 0, 0, true },
        { 15, "2006-05-02T08:00:00", "2006-05-08T17:00:00", 2880, 2880, false },
        { 16, "2006-05-08T17:00:00", "2006-05-08T17:00:00", 0, 0, true },
    };
    for (const ExpectedSlack &e : expected)
        expectSlack(*plan->project, e);
    // The milestone keeps its date; its predecessor runs a day past it.
    EXPECT_EQ(shown(plan->project->outline().taskWithUID(11)->start()), "2006-05-04T17:00:00");
    EXPECT_EQ(shown(plan->project->outline().taskWithUID(9)->finish()), "2006-05-05T17:00:00");
}

// A plan in MS Project XML on the standard calendar (Monday to Friday,
// 08:00-12:00 and 13:00-17:00), starting Mon 2006-04-17, constraints honoured.
QByteArray xmlPlan(const QString &tasks, const QString &rest = QString())
{
    QString days;
    for (int day = 1; day <= 7; ++day) {
        const bool working = day >= 2 && day <= 6;
        days += QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking>").arg(day).arg(working);
        if (working)
            days += QStringLiteral("<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime>"
                                   "</WorkingTime><WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime>"
                                   "</WorkingTime></WorkingTimes>");
        days += QStringLiteral("</WeekDay>");
    }
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
                          "<ScheduleFromStart>1</ScheduleFromStart><StartDate>2006-04-17T08:00:00</StartDate>"
                          "<CalendarUID>1</CalendarUID><MinutesPerDay>480</MinutesPerDay>"
                          "<MinutesPerWeek>2400</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth>"
                          "<HonorConstraints>1</HonorConstraints><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
                          "<IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID><WeekDays>%1"
                          "</WeekDays></Calendar></Calendars><Tasks>%2</Tasks>%3</Project>\n")
        .arg(days, tasks, rest)
        .toUtf8();
}

// One task of `hours` working hours; `more` holds links and constraints.
QString xmlTask(int uid, int hours, const QString &more = QString())
{
    return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><OutlineLevel>1</OutlineLevel>"
                          "<Start>2006-04-17T08:00:00</Start><Duration>PT%2H0M0S</Duration>"
                          "<DurationFormat>7</DurationFormat>%3%4</Task>")
        .arg(uid)
        .arg(hours)
        .arg(hours == 0 ? QStringLiteral("<Milestone>1</Milestone>") : QString(), more);
}

QString xmlAfter(int predecessor)
{
    return QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag>"
                          "<LagFormat>7</LagFormat></PredecessorLink>")
        .arg(predecessor);
}

QString xmlConstraint(VLConstraintType type, const char *date)
{
    return QStringLiteral("<ConstraintType>%1</ConstraintType><ConstraintDate>%2</ConstraintDate>")
        .arg(qint32(type))
        .arg(QLatin1String(date));
}

std::unique_ptr<TestProject> openedXML(const QTemporaryDir &dir, const QByteArray &data)
{
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        ADD_FAILURE() << "cannot write " << qPrintable(path);
        return nullptr;
    }
    file.close();
    return openedAndRecalculated(path);
}

// The project finish is Fri 05-05 17:00 (T4, three weeks, unlinked).
//  - T1 → T2 → T3, a milestone that must finish Thu 04-27 17:00 while T2
//    ends Fri 04-28: the driving chain gets a day of negative slack.
//  - T5 finishes no earlier than Tue 04-18 17:00, where it ends anyway: that
//    bound does not hold it back, so its slack runs to the project finish.
//  - T6 finishes no later than Thu 04-20 17:00: its late finish, though the
//    project runs on.
//  - T7 must start on Mon 04-24: no later, whatever the project finish.
TEST(SchedulingBehaviours, ConstraintsBoundLateDatesAsMicrosoftProjectDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tasks = xmlTask(1, 40) + xmlTask(2, 40, xmlAfter(1))
        + xmlTask(3, 0, xmlAfter(2) + xmlConstraint(VLConstraintType::MustFinishOn, "2006-04-27T17:00:00"))
        + xmlTask(4, 120) + xmlTask(5, 16, xmlConstraint(VLConstraintType::FinishNoEarlierThan, "2006-04-18T17:00:00"))
        + xmlTask(6, 8, xmlConstraint(VLConstraintType::FinishNoLaterThan, "2006-04-20T17:00:00"))
        + xmlTask(7, 8, xmlConstraint(VLConstraintType::MustStartOn, "2006-04-24T08:00:00"));
    const auto plan = openedXML(dir, xmlPlan(tasks));
    ASSERT_TRUE(plan);
    ASSERT_EQ(shown(plan->project->finishDate()), "2006-05-05T17:00:00");
    const ExpectedSlack expected[] = {
        { 1, "2006-04-14T08:00:00", "2006-04-20T17:00:00", -480, 0, true },
        { 2, "2006-04-21T08:00:00", "2006-04-27T17:00:00", -480, 0, true },
        { 3, "2006-04-27T17:00:00", "2006-04-27T17:00:00", 0, 0, true },
        { 4, "2006-04-17T08:00:00", "2006-05-05T17:00:00", 0, 0, true },
        { 5, "2006-05-04T08:00:00", "2006-05-05T17:00:00", 6240, 6240, false },
        { 6, "2006-04-20T08:00:00", "2006-04-20T17:00:00", 1440, 1440, false },
        { 7, "2006-04-24T08:00:00", "2006-04-24T17:00:00", 0, 0, true },
    };
    for (const ExpectedSlack &e : expected)
        expectSlack(*plan->project, e);
}

// Finish-no-earlier-than tasks without links in a plan that starts Mon
// 04-17 08:00. A constraint that places its task before the project start
// takes it there, finishing on the constraint date (not starting on it); one
// that a task from the project start already meets leaves it there.
TEST(SchedulingBehaviours, FinishNoEarlierThanBeforeTheProjectStartFinishesTheTaskThere)
{
    struct Case {
        int hours;
        const char *constraintDate;
        const char *start;
        const char *finish;
    };
    const Case cases[] = {
        // Dated on the Friday before the project start.
        { 8, "2006-04-14T17:00:00", "2006-04-14T08:00:00", "2006-04-14T17:00:00" },
        { 1, "2006-04-14T12:00:00", "2006-04-14T11:00:00", "2006-04-14T12:00:00" },
        // Dated after the project start, but too soon for a task from it.
        { 16, "2006-04-17T17:00:00", "2006-04-14T08:00:00", "2006-04-17T17:00:00" },
        // Met from the project start, or later.
        { 16, "2006-04-18T17:00:00", "2006-04-17T08:00:00", "2006-04-18T17:00:00" },
        { 8, "2006-04-19T17:00:00", "2006-04-19T08:00:00", "2006-04-19T17:00:00" },
    };
    QString tasks;
    for (int i = 0; i < int(std::size(cases)); ++i)
        tasks += xmlTask(
            i + 1, cases[i].hours, xmlConstraint(VLConstraintType::FinishNoEarlierThan, cases[i].constraintDate));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto plan = openedXML(dir, xmlPlan(tasks));
    ASSERT_TRUE(plan);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const VLTask *task = plan->project->outline().taskWithUID(quint64(i + 1));
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(shown(task->start()), cases[i].start) << "T" << i + 1;
        EXPECT_EQ(shown(task->finish()), cases[i].finish) << "T" << i + 1;
    }
}

const VLAssignment *assignmentOf(const VLTask *task, const QString &resourceName)
{
    for (const auto &assignment : task ? task->assignments() : VLAssignmentList()) {
        if (assignment->resource() && assignment->resource()->name() == resourceName)
            return assignment.get();
    }
    ADD_FAILURE() << "no assignment of " << qPrintable(resourceName);
    return nullptr;
}

// Work in minutes agrees to a minute: the files keep fractions of minutes.
void expectWork(double actual, double expected, const char *what)
{
    EXPECT_NEAR(actual, expected, 1.0) << what;
}

// Two assignments with overtime, some of it done. The file's work records
// hold the regular work and the overtime done; the overtime still to do is
// only in the assignments' overtime work (Resource One 9 h of which 1.1 h
// done, Resource Two 20 h of which 2 h done). Work stays regular plus all
// the overtime: 80 h and 23 h, 103 h for the task, 7 % of it done, as
// Microsoft Project stored them.
TEST(SchedulingBehaviours, OvertimeStillToDoStaysInTheWork)
{
    const QString name = QStringLiteral("mpp14assignmentfields.mpp");
    SKIP_WITHOUT_CORPUS();
    const auto plan = openedAndRecalculated(mppCorpusPath(name));
    ASSERT_TRUE(plan);
    const VLTask *task = plan->project->outline().taskWithUID(1);
    ASSERT_NE(task, nullptr);
    const VLAssignment *one = assignmentOf(task, QStringLiteral("Resource One"));
    const VLAssignment *two = assignmentOf(task, QStringLiteral("Resource Two"));
    ASSERT_TRUE(one && two);
    expectWork(one->work(), 4800, "Resource One work");
    expectWork(one->overtimeWork(), 540, "Resource One overtime");
    expectWork(one->actualWork(), 120.085, "Resource One actual work");
    expectWork(one->actualOvertimeWork(), 66.085, "Resource One overtime done");
    EXPECT_EQ(shown(one->finish()), "2011-07-18T16:01:00") << "overtime takes no duration";
    EXPECT_EQ(one->percentWorkComplete(), 3);
    expectWork(two->work(), 1380, "Resource Two work");
    expectWork(two->overtimeWork(), 1200, "Resource Two overtime");
    expectWork(two->actualWork(), 300, "Resource Two actual work");
    // The overtime done the file keeps, not a share of the work done.
    expectWork(two->actualOvertimeWork(), 120, "Resource Two overtime done");
    EXPECT_EQ(two->percentWorkComplete(), 22);
    expectWork(task->work(), 6180, "task work");
    expectWork(task->actualWork(), 420.085, "task actual work");
    EXPECT_EQ(task->percentWorkComplete(), 7);
}

// A work record of the assignment in MS Project XML, in whole hours (type 1
// regular work, 2 actual work, 3 actual overtime work).
QString xmlWorkRecord(int type, const QString &from, const QString &to, int hours)
{
    return QStringLiteral("<TimephasedData><Type>%1</Type><UID>1</UID><Start>2006-04-%2</Start>"
                          "<Finish>2006-04-%3</Finish><Unit>2</Unit><Value>PT%4H0M0S</Value></TimephasedData>")
        .arg(type)
        .arg(from, to)
        .arg(hours);
}

// The work records of the assignment of xmlOvertimePlan: Monday from 08:00
// to `doneTo` did `done` hours, `overtime` of them overtime; the rest of
// Monday has `leftMonday` hours left, Tuesday to Thursday 8 h each.
QString xmlOvertimeRecords(const char *doneTo, int done, int overtime, int leftMonday)
{
    const QString start = QStringLiteral("17T08:00:00");
    const QString stop = QLatin1String(doneTo);
    QString records = xmlWorkRecord(2, start, stop, done) + xmlWorkRecord(3, start, stop, overtime)
        + xmlWorkRecord(1, stop, QStringLiteral("18T08:00:00"), leftMonday);
    for (int day = 18; day <= 20; ++day)
        records += xmlWorkRecord(1, QStringLiteral("%1T08:00:00").arg(day), QStringLiteral("%1T08:00:00").arg(day + 1), 8);
    return records;
}

// Task 1, 32 h of regular work and 8 h of overtime, with resource R on it
// from Mon to Thu; the work done (`actual`, overtime included, and
// `actualOvertime`) and the work left as the file states them, the work
// records as given.
QByteArray xmlOvertimePlan(
    const char *actual, const char *actualOvertime, const char *remaining, const QString &records)
{
    const QString tasks = xmlTask(1, 32,
        QStringLiteral("<Work>PT40H0M0S</Work><OvertimeWork>PT8H0M0S</OvertimeWork><ActualWork>%1</ActualWork>"
                       "<ActualStart>2006-04-17T08:00:00</ActualStart>")
            .arg(QLatin1String(actual)));
    const QString rest
        = QStringLiteral(
            "<Resources><Resource><UID>1</UID><ID>1</ID><Name>R</Name><Type>1</Type><MaxUnits>1</MaxUnits></Resource>"
            "</Resources><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
            "<Units>1</Units><Start>2006-04-17T08:00:00</Start><Finish>2006-04-20T17:00:00</Finish>"
            "<Work>PT40H0M0S</Work><RegularWork>PT32H0M0S</RegularWork><OvertimeWork>PT8H0M0S</OvertimeWork>"
            "<ActualWork>%1</ActualWork><ActualOvertimeWork>%2</ActualOvertimeWork>"
            "<RemainingWork>%3</RemainingWork><ActualStart>2006-04-17T08:00:00</ActualStart>"
            "<WorkContour>8</WorkContour>%4</Assignment></Assignments>")
              .arg(QLatin1String(actual), QLatin1String(actualOvertime), QLatin1String(remaining), records);
    return xmlPlan(tasks, rest);
}

// The same in MS Project XML: 32 h of regular work over Mon-Thu and 8 h of
// overtime; Monday 08:00-09:00 did 1 h of each. The records hold the work
// done and the regular work left; the 7 h of overtime left are only in the
// assignment's overtime work.
TEST(SchedulingBehaviours, OvertimeStillToDoStaysInTheWorkOfAnXMLPlan)
{
    const QString records = xmlOvertimeRecords("17T09:00:00", 2, 1, 7);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto plan = openedXML(dir, xmlOvertimePlan("PT2H0M0S", "PT0H24M0S", "PT38H0M0S", records));
    ASSERT_TRUE(plan);
    const VLTask *task = plan->project->outline().taskWithUID(1);
    const VLAssignment *assignment = assignmentOf(task, QStringLiteral("R"));
    ASSERT_NE(assignment, nullptr);
    expectWork(assignment->work(), 2400, "work");
    expectWork(assignment->overtimeWork(), 480, "overtime");
    expectWork(assignment->actualWork(), 120, "actual work");
    EXPECT_EQ(shown(assignment->finish()), "2006-04-20T17:00:00");
    EXPECT_EQ(assignment->percentWorkComplete(), 5);
    expectWork(task->work(), 2400, "task work");
    EXPECT_EQ(task->percentWorkComplete(), 5);
}

// Percent work complete counts the overtime on both sides: the work done,
// overtime included, over all the work, overtime included, rounded (as
// Microsoft Project stores it for the corpus plan's assignments and task:
// 3 %, 22 % and 7 % above). 40 h of work of which 8 h overtime; Monday
// morning did 4 h of regular work and 6 h of overtime: 10 h of 40 h is 25 %,
// where the regular work alone would give 13 % (4 h of 32 h).
TEST(SchedulingBehaviours, PercentWorkCompleteCountsTheOvertimeDoneAndToDo)
{
    const QString records = xmlOvertimeRecords("17T12:00:00", 10, 6, 4);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto plan = openedXML(dir, xmlOvertimePlan("PT10H0M0S", "PT6H0M0S", "PT30H0M0S", records));
    ASSERT_TRUE(plan);
    const VLTask *task = plan->project->outline().taskWithUID(1);
    const VLAssignment *assignment = assignmentOf(task, QStringLiteral("R"));
    ASSERT_NE(assignment, nullptr);
    expectWork(assignment->work(), 2400, "work");
    expectWork(assignment->actualWork(), 600, "actual work");
    expectWork(assignment->actualOvertimeWork(), 360, "actual overtime");
    EXPECT_EQ(assignment->percentWorkComplete(), 25);
    EXPECT_EQ(task->percentWorkComplete(), 25);
}

// Writing a plan leaves it as it was: the export cuts the work done at the
// complete-through date and spreads the overtime still to do for what it
// writes, not in the plan (which the next recalculation would then measure,
// giving its resources other peaks). 1 h 0 min 5.07 s of overtime done.
TEST(SchedulingBehaviours, ExportLeavesTheDistributionsOfWorkDoneAsTheyWere)
{
    const QString records = xmlOvertimeRecords("17T09:00:00", 2, 1, 7);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto plan = openedXML(dir, xmlOvertimePlan("PT2H0M5.07S", "PT1H0M5.07S", "PT38H0M0S", records));
    ASSERT_TRUE(plan);
    VLProject &project = *plan->project;
    const VLAssignment *assignment = assignmentOf(project.outline().taskWithUID(1), QStringLiteral("R"));
    ASSERT_NE(assignment, nullptr);
    const std::string before = assignment->timephasedData()->description().toStdString();
    const double peak = project.resourceList().resourceAtIndex(0)->peakUnits();
    const QByteArray first = VLProjectFiles::exportXMLFileWithOptions(project);
    EXPECT_EQ(assignment->timephasedData()->description().toStdString(), before);
    project.recalcProjectWithRootTask(nullptr, true);
    EXPECT_EQ(project.resourceList().resourceAtIndex(0)->peakUnits(), peak);
    EXPECT_EQ(VLProjectFiles::exportXMLFileWithOptions(project), first);
}

} // namespace
