// Assignment fields by column: identifiers of the three row families,
// reading, validation, commits that answer their handler exactly once, and
// undo and redo of every commit back to the exact plan before.
#include "AssignmentTestSupport.h"
#include "PlanStateSnapshot.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"

namespace
{

struct FieldFixture : AssignmentFixture {
    ScriptedUser user;
    VLResource *worker = nullptr;
    VLResource *other = nullptr;
    VLAssignment *assignment = nullptr;

    FieldFixture()
    {
        worker = addResource(Work, QStringLiteral("Worker"));
        other = addResource(Work, QStringLiteral("Other"));
        VLAssignmentPtr made = VLAssignment::assignmentWithProject(project, task, worker, 1.0);
        project->addAssignment(made);
        project->recalcProjectWithRootTask(nullptr, true);
        assignment = made.get();
        project->options().setShowShedulingMessages(true);
        // Answer every scheduling question with "make the change".
        user.user.setDefaultAnswer({ true, 1, false });
        fixture.endUndoStep();
        fixture.undoManager->removeAllActions();
    }
};

struct WriteRow {
    const char *name;
    QString column;
    QVariant value;
    bool changes;
};

QDateTime at(const FieldFixture &f, qint64 minutes)
{
    return dateFromVLDateTime(f.start() + minutes);
}

QList<WriteRow> writeRows(const FieldFixture &f)
{
    return {
        { "work", VLAssignmentWork, 1200.0, true },
        { "workByResourceId", QStringLiteral("VLResourceWork"), 1800.0, true },
        { "workUnchanged", VLAssignmentWork, f.assignment->work(), false },
        { "workRefused", VLAssignmentWork, -5.0, false },
        { "actualWork", VLAssignmentActualWork, 300.0, true },
        { "regularWork", VLAssignmentRegularWork, 1000.0, true },
        { "remainingWork", VLAssignmentRemainingWork, 600.0, true },
        { "overtimeWork", VLAssignmentOvertimeWork, 120.0, true },
        { "percent", VLAssignmentPercentWorkComplete, 0.456, true },
        { "percentRefused", VLAssignmentPercentWorkComplete, 101.0, false },
        { "units", VLAssignmentUnits, 0.5, true },
        { "unitsRefused", VLAssignmentUnits, 0.0, false },
        { "start", VLAssignmentStart, at(f, 480), true },
        { "startBeforeTask", VLAssignmentStart, at(f, -1440), false },
        { "finish", VLAssignmentFinish, at(f, 1440 + 480), true },
        { "actualStart", VLAssignmentActualStart, at(f, 60), true },
        { "workContour", VLAssignmentWorkContour, qint64(3), true },
        { "costRateTable", VLAssignmentCostRateTable, qint64(2), true },
        { "notes", VLAssignmentNotes, QStringLiteral("Bring tools"), true },
        { "notesUnchanged", VLAssignmentNotes, QString(""), false },
        { "resourceName", VLAssignmentResourceName, QStringLiteral("Other"), true },
        { "resourceNameOtherCase", VLAssignmentResourceName, QStringLiteral("wORKER"), false },
        { "resourceNameUnknown", VLAssignmentResourceName, QStringLiteral("Nobody"), false },
        { "customColumn", QStringLiteral("VLTaskCustomColumn1"), QStringLiteral("x"), true },
        { "costOnWorkResource", VLAssignmentCost, 10.0, false },
        { "type", VLAssignmentTypeKey, qint64(2), false },
    };
}

} // namespace

TEST(AssignmentFieldAccessTest, EveryWriteAnswersOnceAndUndoRedoRestoresThePlan)
{
    const int rowCount = int(writeRows(FieldFixture()).size());
    for (int index = 0; index < rowCount; ++index) {
        FieldFixture f;
        const WriteRow row = writeRows(f).at(index);
        SCOPED_TRACE(row.name);
        const PlanStateSnapshot before = settledPlanStateSnapshot(*f.project);
        int calls = 0;
        bool written = false;
        f.assignment->setValue(row.value, row.column, VLChange::RegisterUndo | VLChange::Notify, [&](bool ok) {
            ++calls;
            written = ok;
        });
        f.fixture.endUndoStep();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(written, row.changes);
        if (!row.changes) {
            EXPECT_FALSE(f.fixture.undoManager->canUndo());
            EXPECT_EQ(settledPlanStateSnapshot(*f.project), before);
            continue;
        }
        const PlanStateSnapshot after = settledPlanStateSnapshot(*f.project);
        // The resource column reads nothing: its effect shows in the resource GUID.
        const QString readBack = row.column == VLAssignmentResourceName ? VLAssignmentResourceGuid : row.column;
        const QVariant valueAfter = f.assignment->valueForColumn(readBack);
        EXPECT_TRUE(after.tasks != before.tasks || after.entries != before.entries) << "the archived plan changed";
        ASSERT_TRUE(f.fixture.undoManager->canUndo());
        f.fixture.undoManager->undo();
        EXPECT_EQ(settledPlanStateSnapshot(*f.project), before);
        EXPECT_NE(f.assignment->valueForColumn(readBack), valueAfter);
        ASSERT_TRUE(f.fixture.undoManager->canRedo());
        f.fixture.undoManager->redo();
        EXPECT_EQ(settledPlanStateSnapshot(*f.project), after);
        EXPECT_EQ(f.assignment->valueForColumn(readBack), valueAfter);
    }
}

TEST(AssignmentFieldAccessTest, RefusedQuestionAnswersNoOnce)
{
    FieldFixture f;
    const PlanStateSnapshot before = settledPlanStateSnapshot(*f.project);
    f.user.user.enqueueAnswer(0);
    QDateTime sunday;
    for (qint64 day = 0; !sunday.isValid(); day += 1440) {
        if (!f.assignment->calcCalendar()->calendarWeekDayForDate(f.start() + day)->isWorkingDay())
            sunday = dateFromVLDateTime(stripTime(f.start() + day) + 480);
    }
    int calls = 0;
    bool written = true;
    EXPECT_TRUE(
        f.assignment->setValue(sunday, VLAssignmentStart, VLChange::RegisterUndo | VLChange::Notify, [&](bool ok) {
            ++calls;
            written = ok;
        }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(written);
    EXPECT_EQ(settledPlanStateSnapshot(*f.project), before);
    EXPECT_FALSE(f.fixture.undoManager->canUndo());
}

TEST(AssignmentFieldAccessTest, IdentifiersOfTheThreeFamilies)
{
    const struct {
        const char *name;
        QString column;
        QString normalized;
    } rows[] = {
        { "task", QStringLiteral("VLTaskWork"), VLAssignmentWork },
        { "resource", QStringLiteral("VLResourceWork"), VLAssignmentWork },
        { "taskName", QStringLiteral("VLTaskName"), VLAssignmentName },
        { "disclosure", QStringLiteral("VLTaskNameForDisclosure"), VLAssignmentNameForDisclosure },
        { "customTask", QStringLiteral("VLTaskCustomColumn3"), QStringLiteral("VLTaskCustomColumn3") },
        { "customResource", QStringLiteral("VLResourceCustomColumn1"), QStringLiteral("VLResourceCustomColumn1") },
        { "own", VLAssignmentUnits, VLAssignmentUnits },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VLAssignment::normalizedColumn(row.column), row.normalized);
    }
}

TEST(AssignmentFieldAccessTest, ReadsByColumn)
{
    FieldFixture f;
    f.assignment->setValue(0.456, VLAssignmentPercentWorkComplete, VLChange::None, nullptr);
    EXPECT_EQ(f.assignment->percentWorkComplete(), 46);
    const struct {
        const char *name;
        QString column;
        QVariant expected;
    } rows[] = {
        { "id", VLAssignmentId, qint64(0) },
        { "taskNameRow", QStringLiteral("VLResourceName"), QStringLiteral("VLN1001Build") },
        { "resourceNameRow", VLAssignmentNameForDisclosure, QStringLiteral("VLN1001Worker") },
        { "percent", VLAssignmentPercentWorkComplete, 0.46 },
        { "workText", QStringLiteral("VLResourceWork"),
            VLAssignment::workStringValue(f.assignment->work(), f.project, Work, QString()) },
        { "start", VLAssignmentStart, dateFromVLDateTime(f.assignment->start()) },
        { "type", VLAssignmentTypeKey, qint64(Work) },
        { "workBudgetOffProjectTask", VLAssignmentWorkBudget, QVariant() },
        { "durationString", VLAssignmentDurationString, QVariant() },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(f.assignment->valueForColumn(row.column), row.expected);
    }
}

// The base work is the work saved in the current baseline, not the
// assignment's work of today: after the work changes the column and the
// column text still show the saved figure.
TEST(AssignmentFieldAccessTest, BaseWorkIsTheSavedBaselineWork)
{
    FieldFixture f;
    f.assignment->saveBaseline(0);
    const double saved = f.assignment->baseWork();
    ASSERT_GT(saved, 0.0);
    f.assignment->setWork(saved * 2);
    ASSERT_NE(f.assignment->work(), saved);
    const QString expected = VLAssignment::workStringValue(saved, f.project, Work, QString());
    EXPECT_EQ(f.assignment->valueForColumn(VLAssignmentBaseWork), QVariant(expected));
    EXPECT_EQ(f.assignment->stringValueForColumn(VLAssignmentBaseWork, {}), expected);
}

TEST(AssignmentFieldAccessTest, BudgetResourceRowsShowOnlyBudgetsAndEarnedValue)
{
    FieldFixture f;
    f.worker->setBudget(true);
    EXPECT_FALSE(f.assignment->valueForColumn(VLAssignmentStart).isValid());
    EXPECT_TRUE(f.assignment->valueForColumn(VLAssignmentCPI).isValid());
    EXPECT_TRUE(f.assignment->valueForColumn(VLAssignmentId).isValid());
}

TEST(AssignmentFieldAccessTest, ValidationMessages)
{
    FieldFixture f;
    const VLResource *budget = f.addResource(Work, QStringLiteral("Budget"));
    const_cast<VLResource *>(budget)->setBudget(true);
    const struct {
        const char *name;
        QString column;
        QVariant value;
        bool valid;
        const char *messageKey;
    } rows[] = {
        { "workEmpty", VLAssignmentWork, QVariant(), false, "ValueNotEmpty" },
        { "workText", VLAssignmentWork, QStringLiteral("abc"), false, "ValueNotNumber" },
        { "workNegative", VLAssignmentWork, -1.0, false, "ValueGreaterOrEqualThanZero" },
        { "workHours", VLAssignmentWork, QStringLiteral("8 h"), true, nullptr },
        { "unitsZero", VLAssignmentUnits, 0.0, false, "ValueGreaterThanZero" },
        { "percentLow", VLAssignmentPercentWorkComplete, -1, false, "ValueGreaterOrEqualThanZero" },
        { "resourceEmpty", VLAssignmentResourceName, QStringLiteral("  "), false, "VLAssignmentEmptyResourceErrorMsg" },
        { "budgetOnTask", VLAssignmentResourceName, QStringLiteral("Budget"), false,
            "VLAssignmentBudgetResourceErrorMsg" },
        { "startMissing", VLAssignmentStart, QVariant(), false, "ValueNotEmpty" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString message;
        EXPECT_EQ(f.assignment->isValidValue(row.value, row.column, &message), row.valid);
        if (row.messageKey)
            EXPECT_TRUE(message.startsWith(
                VLLocalizedString(VLErrorStringTable, QLatin1String(row.messageKey)).section(u'%', 0, 0)))
                << qPrintable(message);
        else
            EXPECT_TRUE(message.isEmpty());
    }
}

TEST(AssignmentFieldAccessTest, RemainingWorkMovesActualOrTotalWork)
{
    FieldFixture f;
    f.assignment->setValue(600.0, VLAssignmentWork, VLChange::None, nullptr);
    f.assignment->setValue(120.0, VLAssignmentActualWork, VLChange::None, nullptr);
    f.assignment->setValue(300.0, VLAssignmentRemainingWork, VLChange::None, nullptr);
    EXPECT_DOUBLE_EQ(f.assignment->work(), 600.0);
    EXPECT_DOUBLE_EQ(f.assignment->actualWork(), 300.0);
    f.assignment->setValue(720.0, VLAssignmentRemainingWork, VLChange::None, nullptr);
    EXPECT_DOUBLE_EQ(f.assignment->work(), 1020.0);
}

TEST(AssignmentFieldAccessTest, GridCommitRefusedLeavesNoUndoAndNoNotification)
{
    FieldFixture f;
    NotificationRecorder recorder({ VLAssignmentDidChangeNotification });
    f.assignment->setValue(-4.0, nullptr, 30, VLAssignmentWork, QStringLiteral("T"), QStringLiteral("V"),
        VLChange::RegisterUndo | VLChange::Notify);
    f.fixture.endUndoStep();
    EXPECT_FALSE(f.fixture.undoManager->canUndo());
    EXPECT_EQ(recorder.count(VLAssignmentDidChangeNotification), 0);

    f.assignment->setValue(QStringLiteral("n"), std::make_shared<TestStyle>(4), 30, VLAssignmentNotes,
        QStringLiteral("T"), QStringLiteral("V"), VLChange::RegisterUndo | VLChange::Notify);
    f.fixture.endUndoStep();
    EXPECT_EQ(f.assignment->rowHeightForTable(QStringLiteral("T"), QStringLiteral("V")), 30u);
    EXPECT_EQ(recorder.count(VLAssignmentDidChangeNotification), 1);
    f.fixture.undoManager->undo();
    EXPECT_EQ(f.assignment->notes(), QString(""));
    EXPECT_EQ(f.assignment->rowHeightForTable(QStringLiteral("T"), QStringLiteral("V")), 0u);
    EXPECT_EQ(f.assignment->cellStyleForColumn(VLAssignmentNotes, QStringLiteral("T"), QStringLiteral("V")), nullptr);
}

// A contour typed over another one stretches the time the work takes at the
// assignment's units, not the duration the first contour stretched already:
// five days of work at 100 % become ten days bell-shaped, then 2400 / 0.7
// minutes turtle-shaped, the work staying as it was throughout.
TEST(AssignmentFieldAccessTest, ContourTypedOverAnotherStretchesFromTheWork)
{
    FieldFixture f;
    ASSERT_DOUBLE_EQ(f.assignment->work(), 2400.0);
    const struct {
        VLWorkContour contour;
        qint64 duration;
    } steps[] = { { VLWorkContour::Bell, 4800 }, { VLWorkContour::Turtle, 3429 }, { VLWorkContour::BackLoaded, 4000 } };
    for (const auto &step : steps) {
        SCOPED_TRACE(int(step.contour));
        bool written = false;
        f.assignment->setValue(qint64(step.contour), VLAssignmentWorkContour, VLChange::RegisterUndo | VLChange::Notify,
            [&](bool ok) { written = ok; });
        f.fixture.endUndoStep();
        f.project->recalcProjectWithRootTask(nullptr, true);
        EXPECT_TRUE(written);
        EXPECT_EQ(f.assignment->workContour(), step.contour);
        EXPECT_EQ(f.assignment->duration(), step.duration);
        EXPECT_EQ(f.task->duration(), step.duration);
        EXPECT_NEAR(f.assignment->work(), 2400.0, 1e-6);
        EXPECT_NEAR(f.task->work(), 2400.0, 1e-6);
        expectAssignmentConsistent(*f.assignment);
    }
}
