// Assignments whose work a Microsoft Project XML file gives a shape: one of
// the seven work contours, or custom work stored as timephased records. The
// plan is imported and recalculated, then read as the user sees it: dates,
// durations, work, cost and the work of each day.
#include "CoreTestSupport.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTimephasedData.h"
#include "VLUsageDetailValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Monday 4 March 2024 and the days after it, at the given time.
VLDateTime march(qint64 day, qint64 hour, qint64 minute = 0)
{
    return makeDate(2024, 3, day) + hour * 60 + minute;
}

// One task with one work resource at 50 an hour, on the standard calendar
// from Monday 4 March 2024, 08:00. The task and assignment elements get the
// given dates, duration, work and units; the assignment the given contour and
// timephased records.
QByteArray shapedPlan(const QByteArray &duration, const QByteArray &finish, const QByteArray &work,
    const QByteArray &units, int contour, const QByteArray &records = QByteArray())
{
    const QByteArray start = "2024-03-04T08:00:00";
    return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<StartDate>"
        + start
        + "</StartDate><MinutesPerDay>480</MinutesPerDay><MinutesPerWeek>2400</MinutesPerWeek>"
          "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
          "<IsBaseCalendar>1</IsBaseCalendar></Calendar></Calendars>"
          "<Tasks><Task><UID>1</UID><ID>1</ID><Name>Shaped</Name><Type>0</Type><OutlineLevel>1</OutlineLevel>"
          "<Start>"
        + start + "</Start><Finish>" + finish + "</Finish><Duration>" + duration + "</Duration><Work>" + work
        + "</Work><EffortDriven>1</EffortDriven></Task></Tasks>"
          "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><Type>1</Type>"
          "<StandardRate>50</StandardRate></Resource></Resources>"
          "<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Start>"
        + start + "</Start><Finish>" + finish + "</Finish><Work>" + work + "</Work><Units>" + units
        + "</Units><WorkContour>" + QByteArray::number(contour) + "</WorkContour>" + records
        + "</Assignment></Assignments></Project>\n";
}

// Records of planned work for Monday 4 to Friday 8 March: 2, 4, 8, 4 and 2
// hours, 20 hours in all, as Microsoft Project stores a custom contour.
QByteArray rampRecords()
{
    QByteArray records;
    const char *hours[] = { "2", "4", "8", "4", "2" };
    for (int day = 0; day < 5; ++day) {
        const QByteArray from = xmlDateTimeString(march(4 + day, 8)).toLatin1();
        const QByteArray to = xmlDateTimeString(march(4 + day, 17)).toLatin1();
        records += "<TimephasedData><Type>1</Type><UID>1</UID><Start>" + from + "</Start><Finish>" + to
            + "</Finish><Unit>2</Unit><Value>PT" + hours[day] + "H0M0S</Value></TimephasedData>";
    }
    return records;
}

// The assignment of task 1 after import and recalculation.
VLAssignment *importedAssignment(TestProject &plan, const QByteArray &data)
{
    VLError error;
    EXPECT_TRUE(VLProjectFiles::loadXMLFile(*plan, data, &error)) << qPrintable(error.failureReason());
    plan->recalcProjectWithRootTask(nullptr, true);
    VLTask *task = plan->outline().taskWithUID(1);
    if (!task || task->assignments().size() != 1)
        return nullptr;
    VLAssignment *assignment = task->assignments().constFirst().get();
    assignment->updateUsageDetailValues();
    return assignment;
}

// The assignment's work on each of the days from Monday 4 March on.
std::vector<double> workPerDay(const VLAssignment &assignment, qint64 days)
{
    std::vector<double> work;
    for (qint64 day = 0; day < days; ++day) {
        const VLDateTime from = march(4, 0) + day * VLMinutesPerDay;
        work.push_back(
            assignment.timephasedData()->usageDetailValuesFromDate(from, from + VLMinutesPerDay, VLUsageUnitDay).work);
    }
    return work;
}

struct ContourRow {
    const char *name;
    int contour;
    const char *units;
    // What the file holds: Microsoft Project writes the stretched duration;
    // a file written elsewhere may hold the flat one.
    const char *fileDuration;
    const char *fileFinish;
    qint64 duration;
    VLDateTime finish;
};

void PrintTo(const ContourRow &row, std::ostream *out)
{
    *out << row.name;
}

class ContouredAssignmentImportTest : public ::testing::TestWithParam<ContourRow>
{
};

} // namespace

// A contour keeps the 40 hours of work and the assignment's units at its
// peak: the duration is the time the work takes at those units, flat,
// divided by the shape's mean (0.6 back and front loaded, 0.5 bell, 0.7
// turtle), whatever the file's duration was. Work and cost stay as entered.
TEST_P(ContouredAssignmentImportTest, DurationStretchesWhileWorkAndCostStay)
{
    const ContourRow &row = GetParam();
    TestProject plan;
    VLAssignment *assignment = importedAssignment(
        plan, shapedPlan(row.fileDuration, row.fileFinish, "PT40H0M0S", row.units, row.contour));
    ASSERT_NE(assignment, nullptr);
    const VLTask *task = assignment->task();

    EXPECT_EQ(int(assignment->workContour()), row.contour);
    EXPECT_NEAR(assignment->work(), 2400.0, 1e-6);
    EXPECT_NEAR(task->work(), 2400.0, 1e-6);
    EXPECT_NEAR(assignment->cost(), 2000.0, 0.005);
    EXPECT_NEAR(task->cost(), 2000.0, 0.005);
    EXPECT_EQ(assignment->duration(), row.duration);
    EXPECT_EQ(task->duration(), row.duration);
    EXPECT_EQ(assignment->start(), march(4, 8));
    EXPECT_EQ(assignment->finish(), row.finish);
    EXPECT_EQ(task->finish(), row.finish);
    EXPECT_NEAR(assignment->resource()->work(), 2400.0, 1e-6);
    EXPECT_NEAR(assignment->resource()->cost(), 2000.0, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Contours, ContouredAssignmentImportTest,
    ::testing::Values(
        // 2400 / 0.6 = 4000 minutes.
        ContourRow { "backLoaded", 1, "1", "PT66H40M0S", "2024-03-14T10:40:00", 4000, march(14, 10, 40) },
        // At 200 % the work takes 1200 minutes flat: 2000 shaped.
        ContourRow { "frontLoadedAtTwoHundredPercent", 2, "2", "PT33H20M0S", "2024-03-08T09:20:00", 2000,
            march(8, 9, 20) },
        ContourRow { "bell", 6, "1", "PT80H0M0S", "2024-03-15T17:00:00", 4800, march(15, 17) },
        ContourRow { "bellFromAFlatDuration", 6, "1", "PT40H0M0S", "2024-03-08T17:00:00", 4800, march(15, 17) },
        // At 50 % the work takes 4800 minutes flat: 6857.14 shaped. The
        // seven steps round to whole minutes without adding their rounding
        // up: 6857, as Microsoft Project's 6857.1.
        ContourRow { "turtleAtHalfUnits", 7, "0.5", "PT114H17M6S", "2024-03-22T10:17:06", 6857, march(22, 10, 17) }),
    [](const ::testing::TestParamInfo<ContourRow> &info) { return std::string(info.param.name); });

// Custom work stored as records of planned work per day: the recalculated
// assignment keeps that work day by day, ends where the records end, stays
// custom, and comes back the same from its own export.
TEST(CustomWorkImportTest, RecordsOfPlannedWorkAreTheShapeOfTheWork)
{
    const QByteArray data = shapedPlan("PT40H0M0S", "2024-03-08T17:00:00", "PT20H0M0S", "1", 8, rampRecords());
    const std::vector<double> expected = { 120.0, 240.0, 480.0, 240.0, 120.0 };

    TestProject plan;
    VLAssignment *assignment = importedAssignment(plan, data);
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->workContour(), VLWorkContour::Custom);
    EXPECT_NEAR(assignment->work(), 1200.0, 1e-6);
    EXPECT_NEAR(assignment->cost(), 1000.0, 0.005);
    EXPECT_EQ(assignment->finish(), march(8, 17));
    EXPECT_EQ(assignment->task()->finish(), march(8, 17));
    EXPECT_EQ(assignment->task()->duration(), 2400);
    const std::vector<double> days = workPerDay(*assignment, 5);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(days[i], expected[i], 1e-6) << "day " << i;

    TestProject again;
    VLAssignment *reread = importedAssignment(again, VLProjectFiles::exportXMLFileWithOptions(*plan));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->workContour(), VLWorkContour::Custom);
    EXPECT_EQ(reread->finish(), march(8, 17));
    const std::vector<double> rereadDays = workPerDay(*reread, 5);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(rereadDays[i], expected[i], 1e-6) << "day " << i << " after the export";
}

// The same records on a task that its predecessor pushes a day later than
// the file says: the shape moves with the task, day by day, over the weekend.
TEST(CustomWorkImportTest, RecordedShapeMovesWithItsTask)
{
    QByteArray data = shapedPlan("PT40H0M0S", "2024-03-08T17:00:00", "PT20H0M0S", "1", 8, rampRecords());
    data.replace("<Tasks>",
        "<Tasks><Task><UID>2</UID><ID>1</ID><Name>Before</Name><Type>1</Type><OutlineLevel>1</OutlineLevel>"
        "<Start>2024-03-04T08:00:00</Start><Finish>2024-03-04T17:00:00</Finish><Duration>PT8H0M0S</Duration>"
        "</Task>");
    data.replace("<Task><UID>1</UID><ID>1</ID>", "<Task><UID>1</UID><ID>2</ID>");
    data.replace("<EffortDriven>1</EffortDriven>",
        "<EffortDriven>1</EffortDriven><PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type>"
        "</PredecessorLink>");

    TestProject plan;
    VLAssignment *assignment = importedAssignment(plan, data);
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->task()->start(), march(5, 8));
    EXPECT_EQ(assignment->start(), march(5, 8));
    EXPECT_EQ(assignment->finish(), march(11, 17));
    EXPECT_EQ(assignment->task()->finish(), march(11, 17));
    EXPECT_EQ(assignment->workContour(), VLWorkContour::Custom);
    EXPECT_NEAR(assignment->work(), 1200.0, 1e-6);
    // Monday 4 March to Monday 11 March.
    const std::vector<double> expected = { 0.0, 120.0, 240.0, 480.0, 240.0, 0.0, 0.0, 120.0 };
    const std::vector<double> days = workPerDay(*assignment, 8);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(days[i], expected[i], 1e-6) << "day " << i;
}
