// Work typed into usage cells of tasks and assignments: the new distribution,
// its invariants, undo and redo of the whole plan, refused values and values
// the cell already shows. Standard calendar, 480 working minutes a day.
#include "AssignmentTestSupport.h"
#include "PlanStateSnapshot.h"

#include "VLCalendar.h"
#include "VLNotificationCenter.h"

namespace
{

struct UsageFixture : AssignmentFixture {
    // A three-day task starting on a working day.
    UsageFixture()
        : AssignmentFixture(3 * 480)
    {
        task->setWork(3 * 480.0);
        task->workDidChange();
        recalc();
        fixture.endUndoStep();
    }

    // A pass, then the day records the usage view reads.
    void recalc()
    {
        project->recalcProjectWithRootTask(nullptr, true);
        for (const auto &assignment : project->assignments())
            assignment->updateUsageDetailValues();
        task->timephasedData()->updateTaskUsageDetailValues();
    }

    VLDateTime day(int index) const { return stripTime(task->start()) + VLDateTime(index) * 1440; }

    QVariant shown(VLEntry *entry, const QString &detail, int index) const
    {
        return entry->timephasedData()->usageDetailValueForDetail(
            detail, day(index), day(index) + 1440, VLUsageUnitDay);
    }

    // Types text into the day's cell; then undo and redo must restore the
    // plan exactly. Answers the edit's result.
    template<typename Entry> bool typeAndReplay(Entry *entry, const QString &detail, int index, const QString &text)
    {
        const PlanStateSnapshot before = settledPlanStateSnapshot(*project);
        const int undoSteps = fixture.undoManager->undoCount();
        const bool changed = entry->setUsageDetailValue(
            text, detail, day(index), day(index) + 1440, VLUsageUnitDay, VLChange::RegisterUndo | VLChange::Notify);
        fixture.endUndoStep();
        recalc();
        if (!changed) {
            EXPECT_EQ(fixture.undoManager->undoCount(), undoSteps);
            EXPECT_EQ(settledPlanStateSnapshot(*project), before);
            return false;
        }
        EXPECT_EQ(fixture.undoManager->undoCount(), undoSteps + 1);
        EXPECT_EQ(fixture.undoManager->undoActionName(), QStringLiteral("Work Contour Change"));
        const PlanStateSnapshot after = settledPlanStateSnapshot(*project);
        fixture.undoManager->undo();
        recalc();
        EXPECT_EQ(settledPlanStateSnapshot(*project), before);
        fixture.undoManager->redo();
        recalc();
        EXPECT_EQ(settledPlanStateSnapshot(*project), after);
        return true;
    }
};

TEST(UsageDetailEditTest, WorkTypedIntoADayOfATaskWithoutAssignments)
{
    UsageFixture f;
    int notifications = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(
        VLTaskDidChangeNotification, nullptr, [&](const VLNotification &) { ++notifications; });
    const double workBefore = f.task->work();
    ASSERT_DOUBLE_EQ(workBefore, 3 * 480.0);

    // Six hours instead of eight on the middle day.
    EXPECT_TRUE(f.typeAndReplay(f.task, VLUsageDetailWork, 1, QStringLiteral("6")));
    EXPECT_GE(notifications, 1);
    EXPECT_DOUBLE_EQ(f.task->work(), workBefore - 120.0);
    EXPECT_EQ(f.shown(f.task, VLUsageDetailWork, 1).toString(), f.task->usageWorkString(360.0));
    EXPECT_EQ(f.task->timephasedData()->usageDetailValuesFromDate(f.day(1), f.day(2), VLUsageUnitDay).work, 360.0);
    EXPECT_EQ(f.task->timephasedData()->usageDetailValuesFromDate(f.day(0), f.day(1), VLUsageUnitDay).work, 480.0);
    EXPECT_EQ(f.task->timephasedData()->usageDetailValuesFromDate(f.day(2), f.day(3), VLUsageUnitDay).work, 480.0);
    expectConsistent(*f.task->timephasedData(), f.task->calcCalendar());

    // Removing the edits makes the distribution flat again, as one step.
    const PlanStateSnapshot edited = settledPlanStateSnapshot(*f.project);
    EXPECT_TRUE(f.task->removeAllUsageDetailValues(VLChange::RegisterUndo | VLChange::Notify));
    f.fixture.endUndoStep();
    f.recalc();
    expectConsistent(*f.task->timephasedData(), f.task->calcCalendar());
    f.fixture.undoManager->undo();
    f.recalc();
    EXPECT_EQ(settledPlanStateSnapshot(*f.project), edited);
    VLNotificationCenter::defaultCenter().removeObserver(token);
}

TEST(UsageDetailEditTest, WorkTypedIntoADayOfAnAssignment)
{
    UsageFixture f;
    VLResource *resource = f.addResource(Work, QStringLiteral("R"));
    VLAssignmentPtr made = VLAssignment::assignmentWithProject(f.project, f.task, resource, 1.0);
    f.project->addAssignment(made);
    f.recalc();
    f.fixture.endUndoStep();
    VLAssignment *a = made.get();
    const double workBefore = a->work();
    ASSERT_GT(workBefore, 0.0);

    // Two hours on the first day.
    EXPECT_TRUE(f.typeAndReplay(a, VLUsageDetailWork, 0, QStringLiteral("2")));
    EXPECT_EQ(a->workContour(), VLWorkContour::Custom);
    EXPECT_NEAR(a->work(), workBefore - 360.0, 1e-6);
    EXPECT_NEAR(a->timephasedData()->usageDetailValuesFromDate(f.day(0), f.day(1), VLUsageUnitDay).work, 120.0, 1e-6);
    EXPECT_NEAR(f.task->work(), a->work(), 1e-6);
    expectAssignmentConsistent(*a);

    // Typed into the task's cell, the change goes to the work assignment.
    EXPECT_TRUE(f.typeAndReplay(f.task, VLUsageDetailWork, 1, QStringLiteral("4")));
    EXPECT_NEAR(a->timephasedData()->usageDetailValuesFromDate(f.day(1), f.day(2), VLUsageUnitDay).work, 240.0, 1e-6);
    EXPECT_NEAR(f.task->work(), a->work(), 1e-6);
    expectAssignmentConsistent(*a);

    // Removing the edits: flat again, and undone as one step.
    const PlanStateSnapshot edited = settledPlanStateSnapshot(*f.project);
    EXPECT_TRUE(a->removeAllUsageDetailValues(VLChange::RegisterUndo));
    f.fixture.endUndoStep();
    f.recalc();
    EXPECT_EQ(a->workContour(), VLWorkContour::Flat);
    expectAssignmentConsistent(*a);
    f.fixture.undoManager->undo();
    f.recalc();
    EXPECT_EQ(settledPlanStateSnapshot(*f.project), edited);
}

// Done work typed into a day behind the assignment's last day: the day holds
// the typed amount, as done work or as done overtime, and the assignment's
// totals grow by it.
TEST(UsageDetailEditTest, DoneWorkTypedBehindAnAssignment)
{
    struct Row {
        const char *name;
        QString detail;
        double actualWork;
        double overtimeWork;
        double actualOvertimeWork;
    } rows[] = {
        { "actual work", VLUsageDetailActualWork, 240.0, 0.0, 0.0 },
        { "actual overtime", VLUsageDetailActualOvertimeWork, 240.0, 240.0, 240.0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        UsageFixture f;
        VLAssignmentPtr made
            = VLAssignment::assignmentWithProject(f.project, f.task, f.addResource(Work, QStringLiteral("R")), 1.0);
        f.project->addAssignment(made);
        f.recalc();
        f.fixture.endUndoStep();
        VLAssignment *a = made.get();
        const double workBefore = a->work();
        ASSERT_DOUBLE_EQ(workBefore, 3 * 480.0);
        // The task runs over days 0 to 2; day 3 is the next working day.
        ASSERT_LT(a->finish(), f.day(3));

        EXPECT_TRUE(f.typeAndReplay(a, row.detail, 3, QStringLiteral("4")));
        EXPECT_NEAR(a->work(), workBefore + 240.0, 1e-6);
        EXPECT_NEAR(a->actualWork(), row.actualWork, 1e-6);
        EXPECT_NEAR(a->overtimeWork(), row.overtimeWork, 1e-6);
        EXPECT_NEAR(a->actualOvertimeWork(), row.actualOvertimeWork, 1e-6);
        const VLUsageDetailValue day
            = a->timephasedData()->usageDetailValuesFromDate(f.day(3), f.day(4), VLUsageUnitDay);
        EXPECT_NEAR(day.work, 240.0, 1e-6);
        EXPECT_NEAR(day.actualWork, row.actualWork, 1e-6);
        EXPECT_NEAR(day.actualOvertimeWork, row.actualOvertimeWork, 1e-6);
        // The day is work, not a split.
        EXPECT_EQ(a->splitDuration(), 0);
        EXPECT_NEAR(f.task->work(), a->work(), 1e-6);
        expectAssignmentConsistent(*a);
    }
}

TEST(UsageDetailEditTest, InvalidValuesAreRefused)
{
    UsageFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("R")), 1.0);
    VLAssignment *c = f.assign(f.addResource(Cost, QStringLiteral("C")), 1.0);
    struct Row {
        const char *name;
        VLEntry *entry;
        QVariant value;
        QString detail;
        bool valid;
        bool hasMessage;
    } rows[] = {
        { "task text", f.task, QStringLiteral("abc"), VLUsageDetailWork, false, true },
        { "task negative", f.task, QStringLiteral("-3"), VLUsageDetailActualWork, false, true },
        { "task empty", f.task, QString(""), VLUsageDetailWork, true, false },
        { "task hours", f.task, QStringLiteral("6"), VLUsageDetailRegularWork, true, false },
        { "task cost detail", f.task, QStringLiteral("6"), VLUsageDetailCost, false, false },
        { "task overtime", f.task, QStringLiteral("6"), VLUsageDetailOvertimeWork, false, false },
        { "assignment text", a, QStringLiteral("x"), VLUsageDetailActualOvertimeWork, false, true },
        { "assignment hours", a, QStringLiteral("6"), VLUsageDetailActualOvertimeWork, true, false },
        { "assignment peak", a, QStringLiteral("6"), VLUsageDetailPeakUnits, false, false },
        { "cost text", c, QStringLiteral("ten"), VLUsageDetailCost, false, true },
        { "cost negative", c, QStringLiteral("-10"), VLUsageDetailActualCost, false, true },
        { "cost empty", c, QString(""), VLUsageDetailCost, false, true },
        { "cost amount", c, QStringLiteral("12.5"), VLUsageDetailCost, true, false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString message = QStringLiteral("stale");
        EXPECT_EQ(row.entry->isValidUsageDetailValue(row.value, row.detail, &message), row.valid);
        EXPECT_EQ(!message.isEmpty(), row.hasMessage) << message.toStdString();
    }

    VLAssignment *budget = f.assign(f.addResource(Work, QStringLiteral("B")), 1.0);
    budget->resource()->setBudget(true);
    EXPECT_FALSE(budget->isValidUsageDetailValue(QStringLiteral("6"), VLUsageDetailWork, nullptr));
}

TEST(UsageDetailEditTest, TheShownValueChangesNothing)
{
    UsageFixture f;
    // A full day shows eight hours; typing them again is no edit.
    const QString eight = f.task->usageWorkString(480.0);
    EXPECT_EQ(f.shown(f.task, VLUsageDetailWork, 0).toString(), eight);
    EXPECT_FALSE(f.typeAndReplay(f.task, VLUsageDetailWork, 0, QStringLiteral("8")));

    VLAssignmentPtr made
        = VLAssignment::assignmentWithProject(f.project, f.task, f.addResource(Work, QStringLiteral("R")), 1.0);
    f.project->addAssignment(made);
    VLAssignment *a = made.get();
    f.recalc();
    f.fixture.endUndoStep();
    EXPECT_FALSE(f.typeAndReplay(a, VLUsageDetailWork, 2, QStringLiteral("8")));
    EXPECT_EQ(a->workContour(), VLWorkContour::Flat);
    EXPECT_FALSE(f.typeAndReplay(f.task, VLUsageDetailWork, 2, QStringLiteral("8")));

    // Zero work typed into a day behind the assignment places nothing.
    EXPECT_FALSE(f.typeAndReplay(a, VLUsageDetailWork, 7, QString("")));
}

} // namespace
