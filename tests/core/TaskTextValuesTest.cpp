// A task's columns as text and back: what copied rows, bar texts and the
// text import see.
#include "CoreTestSupport.h"

#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLDateTime.h"
#include "VLICUDateFormat.h"
#include "VLResource.h"
#include "VLTaskColumns.h"

#include <gtest/gtest.h>

namespace
{

const QVariantMap isoDates { { VLLongDateFormatStringKey, QStringLiteral("%Y-%M-%d %H:%m") } };

QString yes()
{
    return localizedStandardString(QStringLiteral("Yes"));
}

QString no()
{
    return localizedStandardString(QStringLiteral("No"));
}

} // namespace

TEST(TaskTextValues, BlankRowAnswersItsIdentityOnly)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    task->setIsNull(true);
    EXPECT_EQ(task->stringValueForColumn(VLTaskGuid, {}), task->guid());
    EXPECT_EQ(task->stringValueForColumn(VLTaskId, {}), QStringLiteral("1"));
    EXPECT_EQ(task->stringValueForColumn(VLEntryIdColumn, {}), QStringLiteral("1"));
    EXPECT_EQ(task->stringValueForColumn(VLTaskUid, {}), QString::number(task->uid()));
    for (const QString &column : VLTaskColumnIdentifiers()) {
        if (column == VLTaskGuid || column == VLTaskId || column == VLTaskUid || column == VLEntryIdColumn)
            continue;
        EXPECT_EQ(task->stringValueForColumn(column, {}), QString("")) << qPrintable(column);
    }
}

TEST(TaskTextValues, ColumnTexts)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    task->setPercentComplete(25);
    task->setMilestone(true);
    task->setPriority(1200);
    task->setActualFinish(nullDate);
    task->setStart(makeDate(2024, 3, 11) + 16 * 60);
    task->setFinish(makeDate(2024, 3, 12) + 9 * 60);
    fixture.addCustomColumn(QStringLiteral("VLTaskCustomColumnFlag"), 5);
    task->setCustomColumnValue(true, QStringLiteral("VLTaskCustomColumnFlag"));
    fixture.addCustomColumn(QStringLiteral("VLTaskCustomColumnText"), 0);
    task->setCustomColumnValue(QStringLiteral("abc"), QStringLiteral("VLTaskCustomColumnText"));
    task->setCustomColumnValue(QStringLiteral("legacy"), QStringLiteral("CustomColumn1"));

    const struct {
        const char *name;
        QString column;
        QString expected;
    } cases[] = {
        { "percent", VLTaskPercentComplete, QStringLiteral("25%") },
        { "milestone flag", VLTaskMilestone, yes() },
        { "effort driven off", VLTaskEffortDriven, yes() },
        { "summary flag", VLTaskSummary, no() },
        { "priority is not grouped", VLTaskPriority, QStringLiteral("1200") },
        { "no actual finish", VLTaskActualFinish, QString("") },
        { "duration minutes", VLTaskDuration, QStringLiteral("480") },
        { "assignment alias", QStringLiteral("VLAssignmentDuration"), QStringLiteral("480") },
        { "duration text", VLTaskDurationString,
            VLTask::durationStringValue(480, task->durationFormat(), fixture.project.get()) },
        { "outline level", VLTaskOutlineLevel, QStringLiteral("1") },
        { "calendar days across midnight", VLTaskCalendarDays, QStringLiteral("2") },
        { "custom flag column", QStringLiteral("VLTaskCustomColumnFlag"), yes() },
        { "custom text column", QStringLiteral("VLTaskCustomColumnText"), QStringLiteral("abc") },
        { "custom column without description", QStringLiteral("VLTaskCustomColumnOther"), QString("") },
        { "legacy custom column", QStringLiteral("CustomColumn1"), QStringLiteral("legacy") },
        { "unknown column", QStringLiteral("NoSuchColumn"), QString("") },
    };
    for (const auto &row : cases)
        EXPECT_EQ(task->stringValueForColumn(row.column, {}), row.expected) << row.name;
}

TEST(TaskTextValues, UnnamedTaskHasNoNameText)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    task->setName(QString());
    EXPECT_TRUE(task->stringValueForColumn(VLTaskName, {}).isNull());
    EXPECT_TRUE(task->stringValueForColumn(VLTaskNameForDisclosure, {}).isNull());
    EXPECT_FALSE(task->stringValueForColumn(VLTaskContact, {}).isNull());
}

TEST(TaskTextValues, DateOnlyStartTakesTheStartsTimeAndPinsIt)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    task->setStart(makeDate(2024, 3, 4) + 8 * 60);
    ASSERT_TRUE(task->setStringValue(QStringLiteral("2024-03-12"), VLTaskStart, isoDates));
    EXPECT_EQ(task->start(), makeDate(2024, 3, 12) + 8 * 60);
    EXPECT_EQ(task->constraintType(), VLConstraintType::MustStartOn);
    EXPECT_EQ(task->constraintDate(), makeDate(2024, 3, 12) + 8 * 60);

    // A text with its time keeps it.
    ASSERT_TRUE(task->setStringValue(QStringLiteral("2024-03-13 10:30"), VLTaskStart, isoDates));
    EXPECT_EQ(task->start(), makeDate(2024, 3, 13) + 10 * 60 + 30);
    // A date-only constraint date is at midnight.
    ASSERT_TRUE(task->setStringValue(QStringLiteral("2024-03-20"), VLTaskConstraintDate, isoDates));
    EXPECT_EQ(task->constraintDate(), makeDate(2024, 3, 20));
}

// Without an imported file's format, a date reads as the task shows it: with
// or without its time, whichever way the project shows dates, else in the
// locale's own numeric format.
TEST(TaskTextValues, ShownDatesReadBack)
{
    TestProject fixture(2);
    VLTask *task = fixture.task(1);
    VLTask *other = fixture.task(2);
    task->setStart(makeDate(2026, 3, 2) + 13 * 60 + 30);
    other->setStart(makeDate(2024, 1, 8) + 8 * 60);
    other->setFinish(makeDate(2024, 1, 8) + 17 * 60);

    for (const bool withTime : { false, true }) {
        SCOPED_TRACE(withTime ? "dates with time" : "dates only");
        fixture->setDatesHaveTime(withTime);
        const QString shown = task->stringValueForColumn(VLTaskStart, {});
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_TRUE(other->setStringValue(shown, VLTaskStart, {})) << qPrintable(shown);
        EXPECT_EQ(other->stringValueForColumn(VLTaskStart, {}), shown);
        // A shown date alone keeps the task's time of day.
        EXPECT_EQ(other->start(), makeDate(2026, 3, 2) + (withTime ? 13 * 60 + 30 : 8 * 60));
        other->setStart(makeDate(2024, 1, 8) + 8 * 60);
    }

    // Typed the other way round from how the project shows dates.
    fixture->setDatesHaveTime(true);
    const QString dateOnly = fixture->formatters().sharedShortDateFormatter()->format(dateFromVLDateTime(makeDate(2026, 3, 4)));
    ASSERT_TRUE(other->setStringValue(dateOnly, VLTaskFinish, {})) << qPrintable(dateOnly);
    EXPECT_EQ(other->finish(), makeDate(2026, 3, 4) + 17 * 60);

    // The locale's numeric format, with and without the time.
    const QString pattern = dateTimeFormats().value(VLLongDateFormatStringKey).toString();
    VLICUDateFormat locale(pattern);
    const QString numeric = locale.format(dateFromVLDateTime(makeDate(2026, 3, 5) + 9 * 60 + 15));
    ASSERT_TRUE(other->setStringValue(numeric, VLTaskActualStart, {})) << qPrintable(numeric);
    EXPECT_EQ(other->actualStart(), makeDate(2026, 3, 5) + 9 * 60 + 15);
    const QString numericDate = numeric.section(u' ', 0, 0);
    ASSERT_TRUE(other->setStringValue(numericDate, VLTaskConstraintDate, {})) << qPrintable(numericDate);
    EXPECT_EQ(other->constraintDate(), makeDate(2026, 3, 5));

    EXPECT_FALSE(other->setStringValue(QStringLiteral("not a date"), VLTaskStart, {}));
    EXPECT_EQ(other->finish(), makeDate(2026, 3, 4) + 17 * 60);
}

TEST(TaskTextValues, DurationTexts)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    ASSERT_TRUE(task->setStringValue(QStringLiteral("3"), VLTaskDuration, {}));
    EXPECT_EQ(task->duration(), 3);
    EXPECT_EQ(task->durationFormat(), VLDurationFormat::Minutes);

    ASSERT_TRUE(task->setStringValue(QStringLiteral("2 d"), VLTaskDurationString, {}));
    EXPECT_EQ(task->durationFormat(), VLDurationFormat::Days);
    EXPECT_EQ(task->duration(), 2 * fixture->options().minutesPerDay());

    // Text that is no duration leaves the task as it was (it used to read
    // as one minute); two units are no duration either (the reader would
    // take the days of "5 weeks 2 days").
    for (const char *text : { "abc", "", "d", "3 parsecs", "5 weeks 2 days" }) {
        EXPECT_FALSE(task->setStringValue(QString::fromUtf8(text), VLTaskDuration, {})) << text;
        EXPECT_EQ(task->duration(), 2 * fixture->options().minutesPerDay()) << text;
    }
}

TEST(TaskTextValues, ImportedFieldsAreReadOrRefused)
{
    const struct {
        const char *name;
        QString column;
        QString text;
        bool accepted;
        std::function<bool(const VLTask &)> holds;
    } cases[] = {
        { "task type by number", VLTaskType, QStringLiteral("1"), true,
            [](const VLTask &t) { return t.taskType() == VLTaskKind::FixedDuration; } },
        { "task type out of range", VLTaskType, QStringLiteral("5"), false,
            [](const VLTask &t) { return t.taskType() == VLTaskKind::FixedUnits; } },
        { "percent", VLTaskPercentComplete, QStringLiteral("40"), true,
            [](const VLTask &t) { return t.percentComplete() == 40; } },
        { "percent above 100", VLTaskPercentComplete, QStringLiteral("140"), false,
            [](const VLTask &t) { return t.percentComplete() == 0; } },
        { "yes word fragment", VLTaskEffortDriven, QStringLiteral("JA"), true,
            [](const VLTask &t) { return t.effortDriven(); } },
        { "zero", VLTaskEffortDriven, QStringLiteral("0"), true, [](const VLTask &t) { return !t.effortDriven(); } },
        { "two is no flag", VLTaskMilestone, QStringLiteral("2"), false,
            [](const VLTask &t) { return !t.milestone(); } },
        { "minus one is no flag", VLTaskMilestone, QStringLiteral("-1"), false,
            [](const VLTask &t) { return !t.milestone(); } },
        { "no is no yes word", VLTaskHideBar, QStringLiteral("No"), false,
            [](const VLTask &t) { return !t.hideBar(); } },
        { "work as minutes", VLTaskWork, QStringLiteral("120"), true, [](const VLTask &t) { return t.work() == 120; } },
        { "work without number", VLTaskWork, QStringLiteral("abc"), false,
            [](const VLTask &t) { return t.work() == 0; } },
        { "constraint type", VLTaskConstraintType, QStringLiteral("7"), true,
            [](const VLTask &t) { return t.constraintType() == VLConstraintType::FinishNoLaterThan; } },
        { "constraint type out of range", VLTaskConstraintType, QStringLiteral("8"), false,
            [](const VLTask &t) { return t.constraintType() != static_cast<VLConstraintType>(8); } },
        { "priority reads the leading integer", VLTaskPriority, QStringLiteral(" 700 x"), true,
            [](const VLTask &t) { return t.priority() == 700; } },
        { "accrual by number", VLTaskFixedCostAccrual, QStringLiteral("3"), true,
            [](const VLTask &t) { return t.fixedCostAccrual() == VLCostAccrual::End; } },
        { "accrual zero", VLTaskFixedCostAccrual, QStringLiteral("0"), false,
            [](const VLTask &t) { return t.fixedCostAccrual() == VLCostAccrual::Start; } },
        { "notes", VLTaskNotes, QStringLiteral("line"), true,
            [](const VLTask &t) { return t.notes() == QLatin1String("line"); } },
        { "guid is never imported", VLTaskGuid, QStringLiteral("x"), false,
            [](const VLTask &t) { return t.guid() != QLatin1String("x"); } },
        { "predecessors are not imported", VLTaskPredecessors, QStringLiteral("1"), false,
            [](const VLTask &t) { return t.predecessorLinks().isEmpty(); } },
        { "legacy custom column is stored uncounted", QStringLiteral("CustomColumn2"), QStringLiteral("v"), false,
            [](const VLTask &t) {
                return t.customColumnValueForKey(QStringLiteral("CustomColumn2")) == QStringLiteral("v");
            } },
        { "bad date", VLTaskActualStart, QStringLiteral("31.31."), false,
            [](const VLTask &t) { return t.actualStart() == nullDate; } },
    };
    for (const auto &row : cases) {
        TestProject fixture(1);
        VLTask *task = fixture.task(1);
        task->setFixedCostAccrual(VLCostAccrual::Start);
        task->setEffortDriven(true);
        EXPECT_EQ(task->setStringValue(row.text, row.column, isoDates), row.accepted) << row.name;
        EXPECT_TRUE(row.holds(*task)) << row.name;
    }
}

TEST(TaskTextValues, BaselineDatesTakeTheTasksTimesOfDay)
{
    TestProject fixture(1);
    VLTask *task = fixture.task(1);
    task->setStart(makeDate(2024, 3, 4) + 8 * 60);
    task->setFinish(makeDate(2024, 3, 4) + 17 * 60);
    ASSERT_TRUE(task->setStringValue(QStringLiteral("2024-04-01"), VLTaskBaseStart, isoDates));
    ASSERT_TRUE(task->setStringValue(QStringLiteral("2024-04-02"), VLTaskBaseFinish, isoDates));
    EXPECT_EQ(task->baseStart(), makeDate(2024, 4, 1) + 8 * 60);
    EXPECT_EQ(task->baseFinish(), makeDate(2024, 4, 2) + 17 * 60);
}
