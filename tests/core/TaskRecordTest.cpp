#include "CoreTestSupport.h"
#include "VLCommons.h"
#include "VLLink.h"

#include "VLBarPositions.h"
#include "VLTaskDrawing.h"

#include <gtest/gtest.h>

namespace
{

// Reads the fields that have no public accessor yet.
struct TaskFields : VLTask {
    static const TaskFields &of(const VLTask &task) { return static_cast<const TaskFields &>(task); }
    using VLTask::m_calcCalendar;
    using VLTask::m_drawRollup;
    using VLTask::m_fixedCostAccrual;
    using VLTask::m_lastRowIndex;
    using VLTask::m_levelingDelayFormat;
    using VLTask::m_resume;
    using VLTask::m_wbsCode;
};

TEST(TaskRecordTest, InitialValuesOfABareTask)
{
    VLTask task;
    const TaskFields &f = TaskFields::of(task);
    EXPECT_EQ(task.guid().size(), 36);
    EXPECT_TRUE(task.isNull());
    EXPECT_EQ(task.start(), today());
    EXPECT_EQ(task.duration(), 1440);
    EXPECT_EQ(task.finish(), today() + 1440);
    EXPECT_EQ(task.completeThrough(), task.start());
    EXPECT_EQ(task.outlineLevel(), 1);
    EXPECT_EQ(f.m_wbsCode, QString(""));
    EXPECT_EQ(f.m_lastRowIndex, -1);
    EXPECT_EQ(task.durationFormat(), VLDurationFormat::EstimatedDays);
    EXPECT_EQ(f.m_levelingDelayFormat, VLDurationFormat::ElapsedDays);
    EXPECT_EQ(f.m_fixedCostAccrual, VLCostAccrual::Start);
    EXPECT_EQ(task.priority(), 500);
    EXPECT_TRUE(task.effortDriven());
    EXPECT_TRUE(task.isExpanded());
    EXPECT_TRUE(task.isVisible());
    EXPECT_EQ(task.actualStart(), nullDate);
    EXPECT_EQ(task.constraintDate(), nullDate);
    EXPECT_EQ(f.m_resume, 0);
    EXPECT_TRUE(task.registerUndo());
    EXPECT_TRUE(task.notify());
    EXPECT_NE(VLTask().guid(), task.guid());
}

TEST(TaskRecordTest, NewTaskTakesTheProjectDefaults)
{
    struct Row {
        const char *name;
        VLNewTaskStartDate newTasksStartDate;
        bool estimated;
        VLDurationFormat expectedFormat;
        VLConstraintType expectedConstraint;
    } rows[] = {
        { "start on project start", VLNewTaskStartDate::ProjectStart, true, VLDurationFormat::EstimatedDays,
            VLConstraintType::AsSoonAsPossible },
        { "start on current date", VLNewTaskStartDate::CurrentDate, false, VLDurationFormat::Days,
            VLConstraintType::StartNoEarlierThan },
    };
    for (const Row &row : rows) {
        TestProject fixture;
        fixture->setNewTasksStartDate(row.newTasksStartDate);
        fixture->options().setNewTasksEstimated(row.estimated);
        fixture->calculateDefaultTaskStartDate();
        VLTaskPtr task = VLTask::taskWithProject(fixture.project.get());
        EXPECT_EQ(task->uid(), 1u) << row.name;
        EXPECT_EQ(task->durationFormat(), row.expectedFormat) << row.name;
        EXPECT_EQ(task->constraintType(), row.expectedConstraint) << row.name;
        EXPECT_EQ(task->constraintDate(),
            row.expectedConstraint != VLConstraintType::AsSoonAsPossible ? task->start() : nullDate)
            << row.name;
        EXPECT_EQ(task->start(), fixture->defaultTaskStartDate()) << row.name;
        EXPECT_EQ(task->duration(), 480) << row.name;
        // One working day of the standard calendar: 08:00 to 17:00 with an hour's break.
        EXPECT_EQ(task->finish(), stripTime(task->start()) + 1020) << row.name;
        EXPECT_EQ(task->earlyFinish(), task->finish()) << row.name;
        EXPECT_EQ(TaskFields::of(*task).m_fixedCostAccrual, VLCostAccrual::Prorated) << row.name;
        EXPECT_TRUE(task->critical()) << row.name;
        EXPECT_TRUE(task->isNull()) << row.name;
        EXPECT_EQ(TaskFields::of(*task).m_calcCalendar->identifier(), VLTaskCalcCalendarName) << row.name;
        EXPECT_EQ(task->calendar(), fixture->projectCalendar()) << row.name;
    }
}

TEST(TaskRecordTest, RecurringOccurrenceIsNamedAndUnconstrained)
{
    TestProject fixture;
    fixture->setNewTasksStartDate(VLNewTaskStartDate::CurrentDate);
    const VLDateTime start = fixture->startDate();
    VLTaskPtr named = VLTask::taskWithProject(fixture.project.get(), QStringLiteral("Weekly review"), start, 60);
    EXPECT_FALSE(named->isNull());
    EXPECT_EQ(named->constraintType(), VLConstraintType::AsSoonAsPossible);
    EXPECT_EQ(named->finish(), start + 60);
    VLTaskPtr unnamed = VLTask::taskWithProject(fixture.project.get(), QString(""), start, 60);
    EXPECT_TRUE(unnamed->isNull());
}

TEST(TaskRecordTest, DemoTask)
{
    VLTaskPtr task = VLTask::taskWithDemoData();
    EXPECT_EQ(task->duration(), 2400);
    EXPECT_EQ(task->actualDuration(), 720);
    EXPECT_EQ(task->percentComplete(), 30);
    EXPECT_EQ(task->start(), today() + 480);
    EXPECT_FALSE(task->isNull());
    const VLTaskBarRects rects = VLTaskDrawing::demoBarRects(*task);
    EXPECT_EQ(rects.barRect, QRectF(0, 0, 150, 17));
    EXPECT_EQ(rects.progressRect, QRectF(0, 0, 75, 17));
}

class TaskCopyTest : public ::testing::Test
{
protected:
    TestProject fixture { 3 };
};

TEST_F(TaskCopyTest, CopySharesIdentityAndObjectsButOwnsCalendarCopy)
{
    VLTask *source = fixture.task(2);
    auto link = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), source, VLLinkType::FinishToStart);
    fixture->addLink(link, VLChange::None);
    VLTaskPtr copy = source->copy();
    EXPECT_EQ(copy->guid(), source->guid());
    EXPECT_EQ(copy->uid(), source->uid());
    EXPECT_EQ(copy->taskId(), source->taskId());
    EXPECT_EQ(copy->name(), source->name());
    ASSERT_EQ(copy->predecessorLinks().size(), 1);
    EXPECT_EQ(copy->predecessorLinks().first(), link);
    // Calculation calendars are values that are replaced, never changed: the
    // copy's equals the source's and keeps its hours when the source's
    // calendar changes.
    VLCalendar *copied = copy->calcCalendar();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->identifier(), VLTaskCalcCalendarName);
    EXPECT_TRUE(copied->isEqualToCalendar(*source->calcCalendar()));
    const qint64 hoursPerWeek = copied->workingTimePerWeek();
    source->setCalendar(fixture->calendars().at(1));
    EXPECT_EQ(copy->calcCalendar(), copied);
    EXPECT_EQ(copied->workingTimePerWeek(), hoursPerWeek);
    EXPECT_NE(source->calcCalendar()->workingTimePerWeek(), hoursPerWeek);
}

TEST_F(TaskCopyTest, TaskWithoutOwnCalendarStaysWithoutOne)
{
    VLTask *source = fixture.task(1);
    ASSERT_EQ(source->calendarField(), nullptr);
    VLTaskPtr snapshot = source->copy();
    EXPECT_EQ(snapshot->calendarField(), nullptr);
    EXPECT_EQ(snapshot->calendarIndex(), 0);
    // It keeps following the project calendar.
    fixture->initValuesForStandardTemplate(VLTemplate24Hours);
    EXPECT_EQ(snapshot->calendar(), fixture->projectCalendar());
}

TEST_F(TaskCopyTest, CalendarIndexOfOwnAndForeignCalendars)
{
    VLTask *task = fixture.task(1);
    task->setCalendarField(fixture->calendars().at(1));
    EXPECT_EQ(task->calendarIndex(), 2);
    auto foreign = VLCalendar::withCalendar(*fixture->projectCalendar(), QStringLiteral("Elsewhere"));
    task->setCalendarField(foreign);
    EXPECT_EQ(task->calendarIndex(), 0);
    task->setCalendarField(nullptr);
    EXPECT_EQ(task->calendarIndex(), 0);
    EXPECT_EQ(task->calendar(), fixture->projectCalendar());
}

TEST_F(TaskCopyTest, StylesAreCopiedNeverShared)
{
    const QString view = QStringLiteral("VLTaskGantt");
    VLTask *source = fixture.task(1);
    VLTask *target = fixture.task(2);
    source->setBarStyle(std::make_shared<TestStyle>(1), view);
    source->setBoxStyle(std::make_shared<TestStyle>(2), view);
    source->setCellStyle(std::make_shared<TestStyle>(3), QStringLiteral("VLTaskName"), QStringLiteral("Entry"), view);
    target->setBoxStyle(std::make_shared<TestStyle>(9), view);
    target->setBarStyle(std::make_shared<TestStyle>(8), QStringLiteral("VLNetwork"));
    VLEntryStylePtr targetBox = target->boxStyle(view);

    target->updateValues(*source);

    EXPECT_NE(target->barStyle(view), source->barStyle(view));
    EXPECT_EQ(TestStyle::valueOf(target->barStyle(view)), 1);
    EXPECT_EQ(target->boxStyle(view), targetBox) << "an existing style takes over the values";
    EXPECT_EQ(TestStyle::valueOf(targetBox), 2);
    EXPECT_EQ(target->barStyle(QStringLiteral("VLNetwork")), nullptr) << "keys the source lacks are dropped";
    const auto cell
        = [&](VLTask *task) { return task->cellStyle(QStringLiteral("VLTaskName"), QStringLiteral("Entry"), view); };
    EXPECT_NE(cell(target), cell(source));
    // Editing the copy's style leaves the source alone.
    static_cast<TestStyle &>(*target->barStyle(view)).value = 5;
    static_cast<TestStyle &>(*cell(target)).value = 6;
    EXPECT_EQ(TestStyle::valueOf(source->barStyle(view)), 1);
    EXPECT_EQ(TestStyle::valueOf(cell(source)), 3);
}

TEST_F(TaskCopyTest, SetStylesStoresPrivateCopies)
{
    auto style = std::make_shared<TestStyle>(4);
    VLEntryCellStyles styles;
    styles[QStringLiteral("V")][QStringLiteral("T")][QStringLiteral("C")] = style;
    VLTask *task = fixture.task(1);
    task->setCellStyles(styles);
    style->value = 7;
    EXPECT_EQ(TestStyle::valueOf(task->cellStyle(QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("V"))), 4);
}

TEST_F(TaskCopyTest, CustomValuesAndRowHeightsAreTakenOver)
{
    VLTask *source = fixture.task(1);
    VLTask *target = fixture.task(2);
    source->setCustomColumnValue(QStringLiteral("x"), QStringLiteral("VLTaskCustomColumn1"));
    source->setRowHeight(30, QStringLiteral("Entry"), QStringLiteral("VLTaskGantt"));
    target->setCustomColumnValue(QStringLiteral("y"), QStringLiteral("VLTaskCustomColumn2"));
    target->updateValues(*source);
    EXPECT_EQ(target->customColumnValues(), source->customColumnValues());
    EXPECT_EQ(target->rowHeights(), source->rowHeights());
}

TEST_F(TaskCopyTest, SaveValuesKeepsTheOldValues)
{
    VLTask *task = fixture.task(1);
    task->saveValues();
    EXPECT_EQ(task->oldStart(), task->start());
    EXPECT_EQ(task->oldFinish(), task->finish());
    EXPECT_EQ(task->oldDuration(), task->duration());
    EXPECT_EQ(task->oldSplitDuration(), task->splitDuration());
}

} // namespace
