// Task fields by column: every column read, written, compared, formatted and
// parsed through its identifier, each write answering its handler once and
// undone and redone back to the exact plan; then the rules of single columns,
// validation, editability, blank rows, and the order of values that sorting
// and filtering rely on.
#include "CoreTestSupport.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <functional>
#include <set>

namespace
{

// Monday 2 March 2026, 08:00: a week of working days ahead.
const VLDateTime monday = makeDate(2026, 3, 2) + 480;

QDateTime at(VLDateTime date)
{
    return dateFromVLDateTime(date);
}


int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Three one-day tasks from Monday, a resource, a saved baseline; task 2 is
// the one the tests edit. Scheduling questions are answered "make the change".
struct FieldFixture {
    ScriptedUser user;
    TestProject plan;
    VLTask *task = nullptr;
    VLTask *other = nullptr;

    FieldFixture()
    {
        plan->setStartDate(monday);
        plan.addTask(QStringLiteral("Design"));
        task = plan.addTask(QStringLiteral("Build"));
        other = plan.addTask(QStringLiteral("Test"));
        auto worker = VLResource::resourceWithProject(plan.project.get());
        worker->setName(QStringLiteral("Worker"));
        worker->setType(VLResourceKind::Work);
        plan->addResource(worker);
        plan->saveBaseline(0);
        plan->options().setShowShedulingMessages(true);
        user.user.setDefaultAnswer({ true, 1, false });
        settleResumeDates(*plan.project);
        plan.endUndoStep();
        plan.undoManager->removeAllActions();
    }

    ProjectSnapshot snapshot() const
    {
        settleResumeDates(*plan.project);
        return projectSnapshot(*plan.project);
    }
};

struct ColumnRow {
    const char *name;
    QString column;
    QVariant value; // what is written
    bool written;
    QString readColumn; // where the write shows (the column itself when empty)
    QVariant expected; // what it reads afterwards (not checked when invalid)
};

QList<ColumnRow> columnRows(const FieldFixture &f)
{
    const VLDateTime start = f.task->start();
    const VLDateTime finish = f.task->finish();
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString alias = QStringLiteral("VLTaskTaskName");
    return {
        // Identity.
        { "guid", VLTaskGuid, QStringLiteral("G"), false, {}, {} },
        { "id", VLTaskId, qint64(9), false, {}, {} },
        { "entryId", VLEntryIdColumn, qint64(9), false, {}, {} },
        { "uid", VLTaskUid, qint64(9), false, {}, {} },
        { "info", VLTaskInfo, QVariantList(), false, {}, {} },
        // Name and kind.
        { "name", VLTaskName, QStringLiteral("Assemble"), true, {}, QStringLiteral("Assemble") },
        { "nameForDisclosure", VLTaskNameForDisclosure, QStringLiteral("Fit"), true, VLTaskName,
            QStringLiteral("Fit") },
        { "taskNameAlias", alias, QStringLiteral("X"), false, VLTaskName, QStringLiteral("Build") },
        { "type", VLTaskType, qint64(2), true, {}, qint64(2) },
        { "contact", VLTaskContact, QStringLiteral("Ann"), true, {}, QStringLiteral("Ann") },
        { "priority", VLTaskPriority, qint64(700), true, {}, qint64(700) },
        { "tags", VLTaskTags, QStringList { QStringLiteral("a"), QStringLiteral("b") }, true, {},
            QStringList { QStringLiteral("a"), QStringLiteral("b") } },
        { "notes", VLTaskNotes, QStringLiteral("Bring tools"), true, {}, QStringLiteral("Bring tools") },
        { "entryNotes", VLEntryNotesColumn, QStringLiteral("Ask"), true, VLTaskNotes, QStringLiteral("Ask") },
        { "image", VLTaskImage, image, true, {}, image },
        { "entryImage", VLEntryImageColumn, image, true, VLTaskImage, image },
        // Dates.
        { "start", VLTaskStart, at(start + 1440), true, {}, at(start + 1440) },
        { "finish", VLTaskFinish, at(finish + 1440), true, {}, at(finish + 1440) },
        { "actualStart", VLTaskActualStart, at(start), true, {}, at(start) },
        { "actualFinish", VLTaskActualFinish, at(finish), true, {}, at(finish) },
        { "baseStart", VLTaskBaseStart, at(start + 60), false, {}, {} },
        { "baseFinish", VLTaskBaseFinish, at(finish + 60), false, {}, {} },
        { "createDate", VLTaskCreateDate, at(start), false, {}, {} },
        { "deadline", VLTaskDeadline, at(finish + 2880), true, {}, at(finish + 2880) },
        { "earlyStart", VLTaskEarlyStart, at(start + 60), false, {}, {} },
        { "earlyFinish", VLTaskEarlyFinish, at(finish + 60), false, {}, {} },
        { "lateStart", VLTaskLateStart, at(start + 60), false, {}, {} },
        { "lateFinish", VLTaskLateFinish, at(finish + 60), false, {}, {} },
        { "stop", VLTaskStop, at(start + 240), true, VLTaskActualDuration, qint64(240) },
        { "completeTrough", VLTaskCompleteTrough, at(start + 120), true, VLTaskActualDuration, qint64(120) },
        { "resume", VLTaskResume, at(start + 60), false, {}, {} },
        { "splitStart", VLTaskSplitStart, at(start + 60), false, {}, {} },
        { "splitFinish", VLTaskSplitFinish, at(start + 120), false, {}, {} },
        // Durations.
        { "duration", VLTaskDuration, qint64(960), true, {}, qint64(960) },
        { "durationString", VLTaskDurationString, QStringLiteral("3 d"), true, VLTaskDuration, qint64(1440) },
        { "actualDuration", VLTaskActualDuration, qint64(240), true, {}, qint64(240) },
        { "actualDurationString", VLTaskActualDurationString, QStringLiteral("2 h"), true, VLTaskActualDuration,
            qint64(120) },
        { "remainingDuration", VLTaskRemainingDuration, qint64(120), true, VLTaskActualDuration, qint64(360) },
        { "remainingDurationString", VLTaskRemainingDurationString, QStringLiteral("1 h"), true, VLTaskActualDuration,
            qint64(420) },
        { "baseDuration", VLTaskBaseDuration, qint64(60), false, {}, {} },
        { "baseDurationString", VLTaskBaseDurationString, QStringLiteral("2 d"), false, {}, {} },
        { "durationFormat", VLTaskDurationFormat, qint64(5), true, {}, qint64(5) },
        { "estimated", VLTaskEstimated, !f.task->estimated(), true, {}, !f.task->estimated() },
        { "startDuration", VLTaskStartDuration, qint64(60), false, {}, {} },
        { "finishDuration", VLTaskFinishDuration, qint64(60), false, {}, {} },
        { "levelingDelay", VLTaskLevelingDelay, qint64(60), false, {}, {} },
        { "levelingDelayString", VLTaskLevelingDelayString, QStringLiteral("1 ed"), false, {}, {} },
        { "levelingDelayFormat", VLTaskLevelingDelayFormat, qint64(10), false, {}, {} },
        { "calendarDays", VLTaskCalendarDays, qint64(3), false, {}, {} },
        // Variances and slack.
        { "startVariance", VLTaskStartVariance, QStringLiteral("1 d"), false, {}, {} },
        { "finishVariance", VLTaskFinishVariance, QStringLiteral("1 d"), false, {}, {} },
        { "durationVariance", VLTaskDurationVariance, QStringLiteral("1 d"), false, {}, {} },
        { "workVariance", VLTaskWorkVariance, QStringLiteral("1 h"), false, {}, {} },
        { "costVariance", VLTaskCostVariance, 5.0, false, {}, {} },
        { "startSlack", VLTaskStartSlack, QStringLiteral("1 d"), false, {}, {} },
        { "finishSlack", VLTaskFinishSlack, QStringLiteral("1 d"), false, {}, {} },
        { "totalSlack", VLTaskTotalSlack, QStringLiteral("1 d"), false, {}, {} },
        { "freeSlack", VLTaskFreeSlack, QStringLiteral("1 d"), false, {}, {} },
        // Work.
        { "work", VLTaskWork, QStringLiteral("16 h"), true, {}, QStringLiteral("16 h") },
        { "workInMinutes", VLTaskWork, 600.0, true, {}, QStringLiteral("10 h") },
        { "actualWork", VLTaskActualWork, QStringLiteral("4 h"), true, {}, QStringLiteral("4 h") },
        { "remainingWork", VLTaskRemainingWork, QStringLiteral("10 h"), true, VLTaskWork, QStringLiteral("10 h") },
        { "baseWork", VLTaskBaseWork, QStringLiteral("1 h"), false, {}, {} },
        { "regularWork", VLTaskRegularWork, QStringLiteral("1 h"), false, {}, {} },
        { "overtimeWork", VLTaskOvertimeWork, QStringLiteral("1 h"), false, {}, {} },
        { "actualOvertimeWork", VLTaskActualOvertimeWork, QStringLiteral("1 h"), false, {}, {} },
        { "remainingOvertimeWork", VLTaskRemainingOvertimeWork, QStringLiteral("1 h"), false, {}, {} },
        // Costs.
        { "cost", VLTaskCost, 1000.0, true, VLTaskFixedCost, 1000.0 },
        { "actualCost", VLTaskActualCost, 5.0, false, {}, {} },
        { "baseCost", VLTaskBaseCost, 5.0, false, {}, {} },
        { "remainingCost", VLTaskRemainingCost, 5.0, false, {}, {} },
        { "overtimeCost", VLTaskOvertimeCost, 5.0, false, {}, {} },
        { "actualOvertimeCost", VLTaskActualOvertimeCost, 5.0, false, {}, {} },
        { "remainingOvertimeCost", VLTaskRemainingOvertimeCost, 5.0, false, {}, {} },
        { "fixedCost", VLTaskFixedCost, 250.0, true, {}, 250.0 },
        { "fixedCostAccrual", VLTaskFixedCostAccrual, qint64(2), true, {}, qint64(2) },
        // Budgets (the project summary task's, with budget resources).
        { "workBudget", VLTaskWorkBudget, QStringLiteral("1 h"), false, {}, {} },
        { "costBudget", VLTaskCostBudget, 5.0, false, {}, {} },
        { "baseWorkBudget", VLTaskBaseWorkBudget, QStringLiteral("1 h"), false, {}, {} },
        { "baseCostBudget", VLTaskBaseCostBudget, 5.0, false, {}, {} },
        // Progress.
        { "percentComplete", VLTaskPercentComplete, 0.5, true, {}, 0.5 },
        { "percentWorkComplete", VLTaskPercentWorkComplete, 0.25, true, {}, 0.25 },
        // Constraints and calendar.
        { "constraintType", VLTaskConstraintType, qint64(4), true, {}, qint64(4) },
        // As soon as possible takes no date.
        { "constraintDate", VLTaskConstraintDate, at(start + 1440), false, {}, {} },
        { "calendar", VLTaskCalendar, qint64(2), true, {}, qint64(2) },
        { "inspectorCalendar", VLTaskInspectorCalendar, qint64(1), true, {}, qint64(1) },
        { "inspectorElapsed", VLTaskInspectorCalendar, qint64(-2), true, {}, qint64(-2) },
        { "ignoreResourceCalendar", VLTaskIgnoreResourceCalendar, true, true, {}, true },
        // Links and resources.
        { "predecessors", VLTaskPredecessors, QStringLiteral("1"), true, {}, {} },
        { "successors", VLTaskSuccessors, QStringLiteral("3"), true, {}, {} },
        { "resourceNames", VLTaskResourceNames, QStringLiteral("Worker"), true, {}, QStringLiteral("Worker") },
        // Outline.
        { "outlineLevel", VLTaskOutlineLevel, qint64(2), false, {}, {} },
        { "outlineNumber", VLTaskOutlineNumber, QStringLiteral("9"), false, {}, {} },
        { "wbsCode", VLTaskWBSCode, QStringLiteral("7"), true, {}, QStringLiteral("7") },
        { "summary", VLTaskSummary, true, false, {}, {} },
        // Flags.
        { "milestone", VLTaskMilestone, true, true, {}, true },
        { "effortDriven", VLTaskEffortDriven, !f.task->effortDriven(), true, {}, !f.task->effortDriven() },
        { "hideBar", VLTaskHideBar, true, true, {}, true },
        { "drawRollup", VLTaskDrawRollup, true, true, {}, true },
        { "inactive", VLTaskInactive, true, true, {}, true },
        { "critical", VLTaskCritical, true, false, {}, {} },
        { "overAllocated", VLTaskOverAllocated, true, false, {}, {} },
        { "isExpanded", VLTaskIsExpanded, false, false, {}, {} },
        { "resumeValid", VLTaskResumeValid, true, false, {}, {} },
        // Earned value: computed, never written.
        { "acwp", VLTaskACWP, 1.0, false, {}, {} },
        { "bcwp", VLTaskBCWP, 1.0, false, {}, {} },
        { "bcws", VLTaskBCWS, 1.0, false, {}, {} },
        { "cpi", VLTaskCPI, 1.0, false, {}, {} },
        { "cv", VLTaskCV, 1.0, false, {}, {} },
        { "cvPercent", VLTaskCVPercent, 1.0, false, {}, {} },
        { "eac", VLTaskEAC, 1.0, false, {}, {} },
        { "spi", VLTaskSPI, 1.0, false, {}, {} },
        { "sv", VLTaskSV, 1.0, false, {}, {} },
        { "svPercent", VLTaskSVPercent, 1.0, false, {}, {} },
        { "tcpi", VLTaskTCPI, 1.0, false, {}, {} },
        { "vac", VLTaskVAC, 1.0, false, {}, {} },
        // Values typed for assignments still to be made.
        { "editedStart", VLAssignmentEditedStart, at(start), true, {}, at(start) },
        { "editedFinish", VLAssignmentEditedFinish, at(finish), true, {}, at(finish) },
        { "editedWork", VLAssignmentEditedWork, QStringLiteral("8h"), true, {}, QStringLiteral("8 h") },
        { "editedOvertimeWork", VLAssignmentEditedOvertimeWork, QStringLiteral("90 min"), true, {},
            QStringLiteral("1.5 h") },
        { "editedRemainingWork", VLAssignmentEditedRemainingWork, QStringLiteral("2 h"), true, {},
            QStringLiteral("2 h") },
        { "editedUnits", VLAssignmentEditedUnits, QStringLiteral("50%"), true, {}, QStringLiteral("50%") },
        { "editedCost", VLAssignmentEditedCost, 12.5, true, {}, 12.5 },
        // Custom columns.
        { "customColumn", QStringLiteral("VLTaskCustomColumn1"), QStringLiteral("x"), true, {}, QStringLiteral("x") },
    };
}

TEST(TaskFieldAccessTest, EveryColumnIsReadWrittenComparedFormattedAndParsed)
{
    const QList<ColumnRow> rows = columnRows(FieldFixture());
    std::set<QString> covered;
    for (const ColumnRow &row : rows)
        covered.insert(row.column);
    for (const QString &column : VLTaskColumnIdentifiers()) {
        EXPECT_TRUE(covered.count(column)) << "no row for " << qPrintable(column);
    }

    for (qsizetype index = 0; index < rows.size(); ++index) {
        FieldFixture f;
        const ColumnRow row = columnRows(f).at(index);
        SCOPED_TRACE(row.name);
        const QString readColumn = row.readColumn.isEmpty() ? row.column : row.readColumn;
        const ProjectSnapshot before = f.snapshot();
        const QVariant valueBefore = f.task->valueForColumn(readColumn);

        int calls = 0;
        bool written = false;
        const bool result
            = f.task->setValue(row.value, row.column, VLChange::RegisterUndo | VLChange::Notify, [&](bool ok) {
                  ++calls;
                  written = ok;
              });
        f.plan.endUndoStep();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(written, row.written);
        // A value handed to a validating chain is accepted even when the chain refuses it.
        if (row.written) {
            EXPECT_TRUE(result);
        }

        const QVariant valueAfter = f.task->valueForColumn(readColumn);
        if (!row.written) {
            EXPECT_FALSE(f.plan.undoManager->canUndo());
            EXPECT_EQ(f.snapshot(), before);
            EXPECT_EQ(valueAfter, valueBefore);
        } else {
            if (row.expected.isValid()) {
                EXPECT_EQ(valueAfter, row.expected);
            }
            EXPECT_NE(valueAfter, valueBefore);
            const ProjectSnapshot after = f.snapshot();
            ASSERT_TRUE(f.plan.undoManager->canUndo());
            f.plan.undoManager->undo();
            EXPECT_EQ(f.snapshot(), before);
            EXPECT_EQ(f.task->valueForColumn(readColumn), valueBefore);
            ASSERT_TRUE(f.plan.undoManager->canRedo());
            f.plan.undoManager->redo();
            EXPECT_EQ(f.snapshot(), after);
            EXPECT_EQ(f.task->valueForColumn(readColumn), valueAfter);
        }

        // Compare: a value equals itself and two tasks order the same both ways.
        EXPECT_EQ(f.task->compareValue(f.task->valueForColumn(row.column), row.column), 0);
        EXPECT_EQ(sign(f.task->compareValue(f.other->valueForColumn(row.column), row.column)),
            -sign(f.other->compareValue(f.task->valueForColumn(row.column), row.column)));

        // Format and parse: the text a column shows reads back to the same text.
        // A shown date of a column that stores text must read back.
        static const QStringList textDateColumns { VLTaskCreateDate, VLTaskStart, VLTaskActualStart, VLTaskBaseStart,
            VLTaskFinish, VLTaskActualFinish, VLTaskBaseFinish, VLTaskConstraintDate };
        const QString text = f.task->stringValueForColumn(row.column, {});
        const bool parsed = f.other->setStringValue(text, row.column, {});
        if (textDateColumns.contains(row.column) && !text.isEmpty()) {
            EXPECT_TRUE(parsed) << qPrintable(text);
        }
        if (parsed) {
            EXPECT_EQ(f.other->stringValueForColumn(row.column, {}), text);
        }
    }
}

// ---- Single columns ----

struct WriteResult {
    int calls = 0;
    bool written = false;
    bool result = false;
};

WriteResult write(VLTask *task, const QVariant &value, const QString &column, bool registerUndo = true)
{
    WriteResult outcome;
    outcome.result
        = task->setValue(value, column, registerUndo ? VLChange::RegisterUndo : VLChange::None, [&outcome](bool ok) {
              ++outcome.calls;
              outcome.written = ok;
          });
    return outcome;
}

TEST(TaskFieldAccessTest, ProgressColumnsFollowTheirRules)
{
    const struct {
        const char *name;
        qint64 duration;
        QString column;
        double fraction;
        qint64 actualDuration;
        qint64 percentComplete;
        qint64 percentWorkComplete;
    } cases[] = {
        { "halfOf4800", 4800, VLTaskPercentComplete, 0.5, 2400, 50, -1 },
        { "whole", 4800, VLTaskPercentComplete, 1.0, 4800, 100, -1 },
        { "percentRounds", 4800, VLTaskPercentComplete, 0.339, -1, 34, -1 },
        { "workPercentCuts", 4800, VLTaskPercentWorkComplete, 0.339, -1, -1, 33 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FieldFixture f;
        ASSERT_TRUE(write(f.task, qint64(c.duration), VLTaskDuration).written);
        const WriteResult outcome = write(f.task, c.fraction, c.column);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.written);
        if (c.actualDuration >= 0) {
            EXPECT_EQ(f.task->actualDuration(), c.actualDuration);
        }
        if (c.percentComplete >= 0) {
            EXPECT_EQ(f.task->percentComplete(), c.percentComplete);
        }
        if (c.percentWorkComplete >= 0) {
            EXPECT_EQ(f.task->percentWorkComplete(), c.percentWorkComplete);
        }
    }
}

TEST(TaskFieldAccessTest, CompletedMilestoneTakesItsDatesAsActuals)
{
    FieldFixture f;
    ASSERT_TRUE(write(f.task, qint64(0), VLTaskDuration).written);
    ASSERT_TRUE(write(f.task, 1.0, VLTaskPercentComplete).written);
    EXPECT_EQ(f.task->percentComplete(), 100);
    EXPECT_EQ(f.task->actualStart(), f.task->start());
    EXPECT_EQ(f.task->actualFinish(), f.task->finish());
    ASSERT_TRUE(write(f.task, 0.0, VLTaskPercentComplete).written);
    EXPECT_EQ(f.task->actualStart(), nullDate);
    EXPECT_EQ(f.task->actualFinish(), nullDate);
}

TEST(TaskFieldAccessTest, RemainingDurationLengthensOrMovesTheActualDuration)
{
    FieldFixture f;
    ASSERT_TRUE(write(f.task, qint64(960), VLTaskDuration).written);
    ASSERT_TRUE(write(f.task, qint64(240), VLTaskActualDuration).written);
    // Actual plus remaining beyond the duration: the duration grows.
    ASSERT_TRUE(write(f.task, qint64(900), VLTaskRemainingDuration).written);
    EXPECT_EQ(f.task->duration(), 1140);
    EXPECT_EQ(f.task->actualDuration(), 240);
    // Within it: the actual duration is the rest.
    ASSERT_TRUE(write(f.task, qint64(140), VLTaskRemainingDuration).written);
    EXPECT_EQ(f.task->duration(), 1140);
    EXPECT_EQ(f.task->actualDuration(), 1000);
}

TEST(TaskFieldAccessTest, CostAccrualAndNotesAreStoredInTheirOwnForm)
{
    FieldFixture f;
    f.task->setCost(800);
    f.task->setFixedCost(300);
    ASSERT_TRUE(write(f.task, 1000.0, VLTaskCost).written);
    EXPECT_DOUBLE_EQ(f.task->fixedCost(), 500);

    const struct {
        qint64 written, stored;
    } accruals[] = { { 0, 1 }, { 1, 2 }, { 2, 3 } };
    for (const auto &accrual : accruals) {
        ASSERT_TRUE(write(f.task, accrual.written, VLTaskFixedCostAccrual).written);
        EXPECT_EQ(f.task->fixedCostAccrual(), static_cast<VLCostAccrual>(accrual.stored));
        EXPECT_EQ(f.task->valueForColumn(VLTaskFixedCostAccrual), accrual.written);
    }

    for (const QString &text : { QStringLiteral("Empty"), QString("") }) {
        ASSERT_TRUE(write(f.task, QStringLiteral("Keep"), VLTaskNotes).written);
        ASSERT_TRUE(write(f.task, text, VLTaskNotes).written);
        EXPECT_EQ(f.task->notes(), QString("")) << qPrintable(text);
    }
}

TEST(TaskFieldAccessTest, ClearingTheConstraintDateWritesAsSoonAsPossibleWithItsOwnUndo)
{
    FieldFixture f;
    ASSERT_TRUE(write(f.task, qint64(4), VLTaskConstraintType).written);
    ASSERT_TRUE(write(f.task, at(f.task->start() + 1440), VLTaskConstraintDate).written);
    f.plan.endUndoStep();
    const ProjectSnapshot constrained = f.snapshot();
    const WriteResult cleared = write(f.task, QVariant(), VLTaskConstraintDate);
    f.plan.endUndoStep();
    EXPECT_EQ(cleared.calls, 1);
    EXPECT_TRUE(cleared.written);
    EXPECT_EQ(f.task->constraintType(), VLConstraintType::AsSoonAsPossible);
    f.plan.undoManager->undo();
    EXPECT_EQ(f.snapshot(), constrained);
    EXPECT_EQ(f.task->constraintType(), VLConstraintType::StartNoEarlierThan);

    // Without undo registration the clearing registers nothing either.
    f.plan.undoManager->removeAllActions();
    EXPECT_TRUE(write(f.task, QVariant(), VLTaskConstraintDate, false).written);
    f.plan.endUndoStep();
    EXPECT_FALSE(f.plan.undoManager->canUndo());
}

TEST(TaskFieldAccessTest, RefusalsBeepOnlyForInvalidValues)
{
    const struct {
        const char *name;
        QString column;
        std::function<QVariant(const VLTask &)> value;
        bool beeps;
    } cases[] = {
        { "sameStart", VLTaskStart, [](const VLTask &t) { return QVariant(at(t.start())); }, false },
        { "sameName", VLTaskName, [](const VLTask &t) { return QVariant(t.name()); }, false },
        { "noStart", VLTaskStart, [](const VLTask &) { return QVariant(); }, true },
        { "percentAbove100", VLTaskPercentComplete, [](const VLTask &) { return QVariant(101); }, true },
        // Passes the check by its integer value 1, but is 101 %.
        { "fractionAbove1", VLTaskPercentComplete, [](const VLTask &) { return QVariant(1.01); }, true },
        { "negativeDuration", VLTaskDuration, [](const VLTask &) { return QVariant(qint64(-5)); }, true },
        { "durationWithoutNumber", VLTaskDurationString, [](const VLTask &) { return QVariant(QStringLiteral("d")); },
            true },
        { "unknownDurationUnit", VLTaskDurationString,
            [](const VLTask &) { return QVariant(QStringLiteral("5 bananas")); }, true },
        { "workWithoutNumber", VLTaskWork, [](const VLTask &) { return QVariant(QStringLiteral("lots")); }, true },
        { "finishBeforeStart", VLTaskFinish, [](const VLTask &t) { return QVariant(at(t.start() - 1440)); }, true },
        { "unknownCalendar", VLTaskCalendar, [](const VLTask &) { return QVariant(qint64(99)); }, true },
        { "overtimeNotEditable", VLTaskOvertimeWork, [](const VLTask &) { return QVariant(60.0); }, true },
        { "unknownColumn", QStringLiteral("VLTaskNoSuchColumn"), [](const VLTask &) { return QVariant(1); }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FieldFixture f;
        const ProjectSnapshot before = f.snapshot();
        const int beeps = f.user.user.beepCount();
        const WriteResult outcome = write(f.task, c.value(*f.task), c.column);
        f.plan.endUndoStep();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.written);
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(f.user.user.beepCount() - beeps, c.beeps ? 1 : 0);
        EXPECT_EQ(f.snapshot(), before);
        EXPECT_FALSE(f.plan.undoManager->canUndo());
        EXPECT_EQ(f.task->duration(), 480) << "unknown text is not read as a duration";
    }
}

TEST(TaskFieldAccessTest, DurationTextsNeedANumberAndAKnownUnit)
{
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        { "3", true },
        { "3 d", true },
        { "3 days", true },
        { "1.5 h", true },
        { "2 w?", true },
        { "3 ed", true },
        { "4 mo", true },
        { "90 min", true },
        { "", false },
        { "d", false },
        { "abc", false },
        { "5 bananas", false },
        { "5 wd", false },
        { "5 d7", false },
        { "- d", false },
        // Digits the locale does not read: the reader would take one day.
        { "\xd9\xa3 d", false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VLTask::isDurationText(QString::fromUtf8(c.text)), c.valid) << c.text;
    }
}

// ---- Validation and editability ----

TEST(TaskFieldAccessTest, ValidationAnswersWithTheReason)
{
    FieldFixture f;
    VLTask *summary = f.plan.addTask(QStringLiteral("Phase"));
    f.plan.addTask(QStringLiteral("Step"), summary);
    VLTask *projectTask = f.plan->projectTask();
    const VLDateTime start = f.task->start();
    const QString startText = f.plan->formatters().sharedLongDateFormatter()->format(at(start));
    const struct {
        const char *name;
        VLTask *task;
        QString column;
        QVariant value;
        bool valid;
        QString description;
    } cases[] = {
        { "percent101", f.task, VLTaskPercentComplete, 101, false,
            VLErrorText("ValueSmallerThanOrEqualValue").arg(QStringLiteral("100")) },
        { "percentNegative", f.task, VLTaskPercentWorkComplete, -1, false, VLErrorText("ValueGreaterOrEqualThanZero") },
        { "percentNone", f.task, VLTaskPercentComplete, QVariant(), false, VLErrorText("ValueNotEmpty") },
        { "fraction101ByItsInteger", f.task, VLTaskPercentComplete, 1.01, true, QString("") },
        { "durationNegative", f.task, VLTaskDuration, qint64(-1), false, VLErrorText("ValueGreaterOrEqualThanZero") },
        { "durationText", f.task, VLTaskDurationString, QStringLiteral("2 d"), true, QString("") },
        { "durationUnknownUnit", f.task, VLTaskDurationString, QStringLiteral("2 parsecs"), false,
            VLErrorText("DurationTextNotValid") },
        { "costNone", f.task, VLTaskCost, QVariant(), false, VLErrorText("ValueNotEmpty") },
        { "startNone", f.task, VLTaskStart, QVariant(), false, VLErrorText("ValueNotEmpty") },
        { "startYear5001", f.task, VLTaskStart, at(makeDate(5001, 1, 1)), false, VLErrorText("DateOutOfRange") },
        { "deadlineYear5001", f.task, VLTaskDeadline, at(makeDate(5001, 1, 1)), false,
            VLErrorText("DateOutOfRange") },
        { "finishBeforeStart", f.task, VLTaskFinish, at(start - 60), false,
            VLErrorText("ValueGreaterThanOrEqualValue").arg(startText) },
        { "actualFinishBeforeStart", f.task, VLTaskActualFinish, at(start - 60), false,
            VLErrorText("ValueGreaterThanOrEqualValue").arg(startText) },
        { "actualFinishNone", f.task, VLTaskActualFinish, QVariant(), true, QString("") },
        { "summaryConstraint2", summary, VLTaskConstraintType, qint64(2), false, VLErrorText("SummaryTaskConstraints") },
        { "summaryConstraint4", summary, VLTaskConstraintType, qint64(4), true, QString("") },
        { "summaryConstraint7", summary, VLTaskConstraintType, qint64(7), true, QString("") },
        { "taskConstraint2", f.task, VLTaskConstraintType, qint64(2), true, QString("") },
        { "projectTaskEmptyName", projectTask, VLTaskName, QString(""), false, VLErrorText("ValueNotEmpty") },
        { "taskEmptyName", f.task, VLTaskName, QString(""), true, QString("") },
        { "predecessorUnknownTask", f.task, VLTaskPredecessors, QStringLiteral("77"), false,
            VLErrorText("VLLinkTaskNotFound") },
        { "summaryDuration", summary, VLTaskDuration, qint64(60), false, QString("") },
        // A dictionary is an undo record: its entry for the column is checked.
        { "undoRecord", f.task, VLTaskDuration, QVariantMap { { VLTaskDuration, qint64(-3) } }, false,
            VLErrorText("ValueGreaterOrEqualThanZero") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString description = QStringLiteral("unset");
        EXPECT_EQ(c.task->isValidValue(c.value, c.column, &description), c.valid);
        EXPECT_EQ(description, c.description);
    }

    // Without a task: the finish needs only a date; lists, names and
    // constraint types are not checked.
    QString description;
    EXPECT_TRUE(VLTask::isValidValue(at(start - 60), VLTaskFinish, &description, f.plan.project.get()));
    EXPECT_TRUE(VLTask::isValidValue(qint64(2), VLTaskConstraintType, &description, f.plan.project.get()));
    EXPECT_TRUE(VLTask::isValidValue(QStringLiteral("77"), VLTaskPredecessors, &description, f.plan.project.get()));
    EXPECT_FALSE(VLTask::isValidValue(QStringLiteral("x"), VLTaskDurationString, &description, f.plan.project.get()));
    EXPECT_FALSE(VLTask::isValidValue(QVariant(), VLTaskFinish, &description, nullptr));
    EXPECT_EQ(description, VLErrorText("ValueNotEmpty"));
}

TEST(TaskFieldAccessTest, EditabilityFollowsTheKindOfTask)
{
    FieldFixture f;
    VLTask *summary = f.plan.addTask(QStringLiteral("Phase"));
    f.plan.addTask(QStringLiteral("Step"), summary);
    VLTask *projectTask = f.plan->projectTask();
    auto material = VLResource::resourceWithProject(f.plan.project.get());
    material->setName(QStringLiteral("Sand"));
    material->setType(VLResourceKind::Material);
    f.plan->addResource(material);
    VLTask *sandy = f.other;
    ASSERT_TRUE(write(sandy, QStringLiteral("Sand"), VLTaskResourceNames).written);
    const QString custom = QStringLiteral("VLTaskCustomColumn7");
    const struct {
        const char *name;
        VLTask *task;
        QString column;
        bool editable;
    } cases[] = {
        { "plainDuration", f.task, VLTaskDuration, true },
        { "plainOvertime", f.task, VLTaskOvertimeWork, false },
        { "plainUnits", f.task, QStringLiteral("VLTaskUnits"), false },
        { "plainWorkBudget", f.task, VLTaskWorkBudget, false },
        { "materialWork", sandy, VLTaskWork, false },
        { "materialPercentWork", sandy, VLTaskPercentWorkComplete, false },
        { "materialDuration", sandy, VLTaskDuration, true },
        { "summaryName", summary, VLTaskName, true },
        { "summaryPredecessors", summary, VLTaskPredecessors, true },
        { "summaryConstraint", summary, VLTaskConstraintDate, true },
        { "summaryWBS", summary, VLTaskWBSCode, true },
        { "summaryDuration", summary, VLTaskDuration, false },
        { "summaryStart", summary, VLTaskStart, false },
        { "summaryCustom", summary, custom, true },
        { "projectCost", projectTask, VLTaskCost, true },
        { "projectResources", projectTask, VLTaskResourceNames, true },
        { "projectPredecessors", projectTask, VLTaskPredecessors, false },
        { "projectConstraint", projectTask, VLTaskConstraintType, false },
        { "projectCustom", projectTask, custom, true },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.task->isFieldEditable(c.column), c.editable) << c.name;
    }
}

// ---- Blank rows ----

TEST(TaskFieldAccessTest, FirstValueOfABlankRowMakesItATaskAndUndoMakesItBlankAgain)
{
    FieldFixture f;
    VLTask *summary = f.plan.addTask(QStringLiteral("Phase"));
    f.plan.addTask(QStringLiteral("Step"), summary);
    // The phase follows the first task: its children start a day later.
    ASSERT_TRUE(write(summary, QStringLiteral("1"), VLTaskPredecessors).written);
    f.plan.endUndoStep();
    VLTaskPtr blank = VLTask::taskWithProject(f.plan.project.get());
    f.plan->addTask(blank, summary);
    f.plan->recalcProjectWithRootTask(nullptr, true);
    ASSERT_TRUE(blank->isNull());
    f.plan.endUndoStep();
    f.plan.undoManager->removeAllActions();
    const ProjectSnapshot before = f.snapshot();
    QVariantMap beforeValues;
    for (const QString &column : VLTaskColumnIdentifiers()) {
        blank->setIsNull(false);
        beforeValues.insert(column, blank->valueForColumn(column));
        blank->setIsNull(true);
    }

    // Only GUID, ID and UID answer while the row is blank.
    for (const QString &column : VLTaskColumnIdentifiers()) {
        const bool identity
            = column == VLTaskGuid || column == VLTaskId || column == VLEntryIdColumn || column == VLTaskUid;
        EXPECT_EQ(blank->valueForColumn(column).isValid(), identity) << qPrintable(column);
    }

    const WriteResult outcome = write(blank.get(), QStringLiteral("Pour"), VLTaskName);
    f.plan.endUndoStep();
    EXPECT_TRUE(outcome.written);
    EXPECT_FALSE(blank->isNull());
    EXPECT_EQ(blank->start(), summary->calculateEarlyestStart());
    EXPECT_EQ(blank->start(), monday + 1440);
    EXPECT_FALSE(blank->outlineNumber().isEmpty());
    const ProjectSnapshot filled = f.snapshot();

    f.plan.undoManager->undo();
    EXPECT_TRUE(blank->isNull());
    for (const QString &column : VLTaskColumnIdentifiers()) {
        blank->setIsNull(false);
        const QVariant now = blank->valueForColumn(column);
        blank->setIsNull(true);
        EXPECT_EQ(now, beforeValues.value(column)) << qPrintable(column);
    }
    EXPECT_EQ(f.snapshot(), before);
    f.plan.undoManager->redo();
    EXPECT_FALSE(blank->isNull());
    EXPECT_EQ(f.snapshot(), filled);
}

TEST(TaskFieldAccessTest, TheProposedStartFillsABlankRowWithoutUndo)
{
    FieldFixture f;
    VLTaskPtr blank = VLTask::taskWithProject(f.plan.project.get());
    f.plan->addTask(blank, f.plan->projectTask());
    f.plan.endUndoStep();
    f.plan.undoManager->removeAllActions();
    NotificationRecorder recorder({ VLTaskDidChangeNotification });
    int calls = 0;
    bool written = false;
    EXPECT_TRUE(
        blank->setValue(at(blank->start()), VLTaskStart, VLChange::RegisterUndo | VLChange::Notify, [&](bool ok) {
            ++calls;
            written = ok;
        }));
    f.plan.endUndoStep();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(written);
    EXPECT_FALSE(blank->isNull());
    EXPECT_FALSE(f.plan.undoManager->canUndo());
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 0);
}

TEST(TaskFieldAccessTest, AWriteIsOneStepNamedAfterTheColumnAndPostedOnce)
{
    FieldFixture f;
    NotificationRecorder recorder({ VLTaskDidChangeNotification });
    ASSERT_TRUE(
        f.task->setValue(QStringLiteral("Ann"), VLTaskContact, VLChange::RegisterUndo | VLChange::Notify, nullptr));
    f.plan.endUndoStep();
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 1);
    EXPECT_EQ(f.plan.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionTaskValueChange"))
            .arg(VLLocalizedString(QStringLiteral("VLColumnNamesStrings"), VLTaskContact)));
    ASSERT_TRUE(f.task->setValue(QStringLiteral("Bob"), VLTaskContact, VLChange::RegisterUndo, nullptr));
    f.plan.endUndoStep();
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 1) << "notify off posts nothing";
}

TEST(TaskFieldAccessTest, ARefusedCalendarChangesNothing)
{
    FieldFixture f;
    ASSERT_TRUE(write(f.task, QStringLiteral("Worker"), VLTaskResourceNames).written);
    f.plan.endUndoStep();
    const ProjectSnapshot before = f.snapshot();
    // The night shift shares no working time with the worker's day: the
    // question is answered "keep the calendar".
    f.user.user.enqueueAnswer(0);
    const qint64 nightShift = 2;
    const WriteResult outcome = write(f.task, nightShift, VLTaskInspectorCalendar);
    f.plan.endUndoStep();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(f.snapshot(), before);
}

// ---- Reading ----

struct ShowingConfig : VLContentViewDisplayConfig {
    ShowingConfig(VLProject *project, bool shows)
        : VLContentViewDisplayConfig(QStringLiteral("Gantt"), project)
    {
        m_showsProjectSummary = shows;
    }
};

TEST(TaskFieldAccessTest, ValuesReadInTheirColumnForms)
{
    FieldFixture f;
    f.task->setPercentComplete(50);
    f.task->setFixedCostAccrual(VLCostAccrual::End);
    EXPECT_EQ(f.task->valueForColumn(VLTaskPercentComplete), 0.5);
    EXPECT_EQ(f.task->valueForColumn(VLTaskFixedCostAccrual), qint64(2));
    EXPECT_EQ(f.other->valueForColumn(VLTaskStop), QVariant()) << "no progress, no stop date";
    EXPECT_EQ(f.other->valueForColumn(VLTaskResume), QVariant());

    // Monday 16:00 to Tuesday 09:00 spans two calendar days.
    f.task->setStart(monday + 480);
    f.task->setFinish(monday + 1440 + 60);
    EXPECT_EQ(f.task->valueForColumn(VLTaskCalendarDays), QStringLiteral("2"));

    VLTask *summary = f.plan.addTask(QStringLiteral("Phase"));
    VLTask *inner = f.plan.addTask(QStringLiteral("Name"), summary);
    f.plan.addTask(QStringLiteral("Step"), inner);
    inner->setIsExpanded(false);
    ASSERT_EQ(inner->outlineLevel(), 2);
    const struct {
        bool shows;
        QString text;
    } views[] = { { true, QStringLiteral("VLC1002Name") }, { false, QStringLiteral("VLC1001Name") } };
    for (const auto &view : views) {
        VLProject &project = *f.plan.project;
        auto config = std::make_shared<ShowingConfig>(&project, view.shows);
        VLPresentation::of(project).setDisplayConfigForViewWithName(config, config->name());
        VLPresentation::of(project).setCurrentViewName(config->name());
        EXPECT_EQ(inner->valueForColumn(VLTaskNameForDisclosure).toString(), view.text);
    }
}

TEST(TaskFieldAccessTest, DefaultDatesOfDateCells)
{
    FieldFixture f;
    const struct {
        QString column;
        VLDateTime date;
    } cases[] = {
        { VLTaskStart, f.task->start() },
        { VLTaskActualStart, f.task->start() },
        { VLTaskCreateDate, f.task->start() },
        { VLTaskCompleteTrough, f.task->start() },
        { VLTaskConstraintDate, f.task->start() },
        { VLTaskFinish, f.task->finish() },
        { VLTaskActualFinish, f.task->finish() },
        { VLTaskDeadline, f.task->finish() },
        { VLTaskBaseStart, nullDate },
        { VLTaskName, nullDate },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(f.task->defaultDateForColumn(c.column), c.date) << qPrintable(c.column);
    }
}

// ---- Order ----

TEST(TaskFieldAccessTest, EveryColumnOrdersTasksStrictlyWeakly)
{
    FieldFixture f;
    // Values that tie, differ, are missing; progress on some; a blank row.
    f.task->setPercentComplete(40);
    f.task->setCompleteThrough(f.task->start() + 120);
    f.task->setResume(f.task->start() + 120);
    f.task->setContact(QStringLiteral("ann"));
    f.other->setContact(QStringLiteral("Ann"));
    f.task->setNotes(QStringLiteral("b"));
    f.task->setWbsCode(QStringLiteral("1.10"));
    f.other->setWbsCode(QStringLiteral("1.2"));
    f.other->setDuration(481);
    VLTask *odd = f.plan.addTask(QStringLiteral("odd"), nullptr, 479);
    odd->setPercentComplete(100);
    odd->setCompleteThrough(odd->finish());
    VLTaskPtr blank = VLTask::taskWithProject(f.plan.project.get());
    f.plan->addTask(blank, f.plan->projectTask());

    QList<const VLTask *> tasks;
    for (const VLTaskPtr &task : f.plan->tasks()) {
        if (task.get() != f.plan->projectTask())
            tasks.append(task.get());
    }
    QStringList columns = VLTaskColumnIdentifiers();
    columns << QStringLiteral("VLTaskTaskName") << QStringLiteral("VLAssignmentWork")
            << QStringLiteral("VLTaskCustomColumn1");
    for (const QString &column : std::as_const(columns)) {
        SCOPED_TRACE(qPrintable(column));
        const auto order = [&column](const VLTask *a, const VLTask *b) {
            return a->compareValue(b->valueForColumn(column), column);
        };
        for (const VLTask *a : tasks) {
            EXPECT_EQ(order(a, a), 0);
            for (const VLTask *b : tasks) {
                ASSERT_EQ(order(a, b), -order(b, a)) << qPrintable(a->name()) << " / " << qPrintable(b->name());
                for (const VLTask *c : tasks) {
                    if (order(a, b) <= 0 && order(b, c) <= 0) {
                        EXPECT_LE(order(a, c), 0) << "not transitive";
                    }
                }
            }
        }
    }
}

TEST(TaskFieldAccessTest, OrderOfValues)
{
    FieldFixture f;
    f.task->setOutlineNumber(QStringLiteral("1.10"));
    f.task->setContact(QStringLiteral("bob"));
    f.task->setWbsCode(QString());
    const struct {
        const char *name;
        QString column;
        QVariant value;
        int result;
    } cases[] = {
        { "outlineAsText", VLTaskOutlineNumber, QStringLiteral("1.2"), -1 },
        { "textIgnoresCase", VLTaskContact, QStringLiteral("BOB"), 0 },
        { "textOrder", VLTaskContact, QStringLiteral("Carl"), -1 },
        { "noCodeAfter", VLTaskWBSCode, QStringLiteral("1"), 1 },
        { "noProgressFirst", VLTaskStop, at(monday), -1 },
        { "durationText", VLTaskDuration, QStringLiteral("2 d"), -1 },
        { "durationNumber", VLTaskDuration, qint64(480), 0 },
        { "percentFraction", VLTaskPercentComplete, 0.0, 0 },
        { "percentWhole", VLTaskPercentComplete, qint64(10), -1 },
        { "startDate", VLTaskStart, at(monday - 1440), 1 },
        { "startNone", VLTaskStart, QVariant(), -1 },
        { "usageColumn", QStringLiteral("VLAssignmentDuration"), qint64(480), 0 },
        { "idOfBlankRows", VLTaskId, qint64(2), 0 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(f.task->compareValue(c.value, c.column), c.result) << c.name;
    }
}

} // namespace
