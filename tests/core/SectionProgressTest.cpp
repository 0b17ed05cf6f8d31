// The done part of a split task's bar: progress edits through the columns
// show in the sections, a rebuilt section list shows the same, and undo and
// redo give back the exact plan, sections included.
#include "CoreTestSupport.h"

#include "VLArchiveEncoder.h"
#include "VLCalendar.h"
#include "VLTaskColumns.h"
#include "VLTaskSection.h"

#include <gtest/gtest.h>

namespace
{

// Monday 2 March 2026, 08:00.
const VLDateTime monday = makeDate(2026, 3, 2) + 480;

// A three-day task from Monday with a four-hour split on Tuesday morning:
// work 0+480, split 480+240, work 720+960 (working minutes from the start).
struct SplitTaskFixture {
    ScriptedUser user;
    TestProject plan;
    VLTask *task = nullptr;

    SplitTaskFixture()
    {
        plan->setStartDate(monday);
        // Plain durations: the bar is what these cases are about.
        plan->options().setNewTasksEstimated(false);
        plan->projectTask()->setEstimated(false);
        task = plan.addTask(QStringLiteral("Build"), nullptr, 3 * 480);
        task->addSplitFromDate(at(480), at(720));
        user.user.setDefaultAnswer({ true, 1, false });
        settleResumeDates(*plan.project);
        plan.endUndoStep();
        plan.undoManager->removeAllActions();
    }

    VLDateTime at(qint64 workingMinutes) const
    {
        return task->calcCalendar()->startForDate(task->start(), workingMinutes, false, false);
    }
    // The end of the first working minutes: before a break, not after it.
    VLDateTime through(qint64 workingMinutes) const
    {
        return task->calcCalendar()->finishForDate(task->start(), workingMinutes, false, false);
    }

    ProjectSnapshot snapshot() const
    {
        settleResumeDates(*plan.project);
        return projectSnapshot(*plan.project);
    }
};

QByteArray sectionArchive(const VLTask &task)
{
    QVariantList sections;
    for (const auto &section : task.taskSections())
        sections.append(VLCoding::toVariant(section));
    return VLArchiveEncoder::archivedDataWithRootObject(QVariant(sections));
}

struct ProgressRow {
    const char *name;
    QString column;
    QVariant value;
    // The sections' actual durations and complete-through dates (working
    // minutes from the start, -1 for none) after the write.
    QList<qint64> actualDurations;
    QList<qint64> completeThrough;
};

const QList<ProgressRow> progressRows = {
    { "actualDurationInFirstWork", VLTaskActualDuration, qint64(240), { 240, 0, 0 }, { 240, -1, -1 } },
    { "actualDurationToTheSplit", VLTaskActualDurationString, QStringLiteral("1 d"), { 480, 0, 0 }, { 480, -1, -1 } },
    // A whole section takes the actual duration still to place; the split
    // spends none of it.
    { "actualDurationPastTheSplit", VLTaskActualDuration, qint64(600), { 600, 120, 120 }, { 480, 720, 840 } },
    { "remainingDuration", VLTaskRemainingDuration, qint64(1200), { 240, 0, 0 }, { 240, -1, -1 } },
    { "percentComplete", VLTaskPercentComplete, 0.5, { 720, 240, 240 }, { 480, 720, 960 } },
    { "percentCompleteAll", VLTaskPercentComplete, 1.0, { 1440, 960, 960 }, { 480, 720, 1680 } },
    { "actualWork", VLTaskActualWork, QStringLiteral("4 h"), { 240, 0, 0 }, { 240, -1, -1 } },
    { "percentWorkComplete", VLTaskPercentWorkComplete, 0.25, { 360, 0, 0 }, { 360, -1, -1 } },
};

TEST(SectionProgressTest, ProgressEditsShowInTheSectionsAndUndoRedoRestoreThem)
{
    for (const ProgressRow &row : progressRows) {
        SCOPED_TRACE(row.name);
        SplitTaskFixture f;
        ASSERT_EQ(f.task->taskSections().size(), 3);
        const ProjectSnapshot before = f.snapshot();

        bool written = false;
        f.task->setValue(
            row.value, row.column, VLChange::RegisterUndo | VLChange::Notify, [&](bool ok) { written = ok; });
        f.plan.endUndoStep();
        ASSERT_TRUE(written);

        const auto &sections = f.task->taskSections();
        ASSERT_EQ(sections.size(), row.actualDurations.size());
        for (qsizetype i = 0; i < sections.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(sections.at(i)->actualDuration(), row.actualDurations.at(i));
            const qint64 through = row.completeThrough.at(i);
            EXPECT_EQ(sections.at(i)->completeThrough(), through < 0 ? nullDate : f.through(through));
        }

        // What a rebuild derives from the task's values is what the edit left.
        const QByteArray edited = sectionArchive(*f.task);
        f.task->rebuildSections();
        EXPECT_EQ(sectionArchive(*f.task), edited);

        const ProjectSnapshot after = f.snapshot();
        f.plan.undoManager->undo();
        EXPECT_EQ(f.snapshot(), before) << "undo";
        f.plan.undoManager->redo();
        EXPECT_EQ(f.snapshot(), after) << "redo";
        EXPECT_EQ(sectionArchive(*f.task), edited) << "redo";
        f.plan.undoManager->undo();
        EXPECT_EQ(f.snapshot(), before) << "undo after redo";
    }
}

// A second progress edit undone goes back to the progress of the first, not
// to a bar without any.
TEST(SectionProgressTest, UndoingASecondEditKeepsTheFirstProgress)
{
    SplitTaskFixture f;
    ASSERT_TRUE(
        f.task->setValue(qint64(600), VLTaskActualDuration, VLChange::RegisterUndo | VLChange::Notify, nullptr));
    f.plan.endUndoStep();
    const ProjectSnapshot first = f.snapshot();
    const QByteArray firstSections = sectionArchive(*f.task);
    ASSERT_TRUE(f.task->setValue(0.25, VLTaskPercentComplete, VLChange::RegisterUndo | VLChange::Notify, nullptr));
    f.plan.endUndoStep();
    f.plan.undoManager->undo();
    EXPECT_EQ(f.snapshot(), first);
    EXPECT_EQ(sectionArchive(*f.task), firstSections);
    EXPECT_EQ(f.task->taskSections().at(1)->actualDuration(), 120);
}

// A new calendar moves the sections' dates and keeps the done part on them;
// undo and redo give the plan back exactly.
TEST(SectionProgressTest, CalendarChangeKeepsTheProgressOnTheSections)
{
    SplitTaskFixture f;
    ASSERT_TRUE(
        f.task->setValue(qint64(600), VLTaskActualDuration, VLChange::RegisterUndo | VLChange::Notify, nullptr));
    f.plan.endUndoStep();
    const ProjectSnapshot before = f.snapshot();
    const VLDateTime lastStartBefore = f.task->taskSections().last()->start();

    bool written = false;
    f.task->setValue(
        qint64(2), VLTaskCalendar, VLChange::RegisterUndo | VLChange::Notify, [&](bool ok) { written = ok; });
    f.plan.endUndoStep();
    ASSERT_TRUE(written);
    const auto &sections = f.task->taskSections();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_NE(sections.last()->start(), lastStartBefore);
    EXPECT_EQ(sections.at(0)->actualDuration(), 600);
    EXPECT_EQ(sections.at(0)->completeThrough(), sections.at(0)->finish());
    EXPECT_EQ(sections.at(2)->actualDuration(), 120);
    EXPECT_NE(sections.at(2)->completeThrough(), nullDate);

    const ProjectSnapshot after = f.snapshot();
    f.plan.undoManager->undo();
    EXPECT_EQ(f.snapshot(), before) << "undo";
    f.plan.undoManager->redo();
    EXPECT_EQ(f.snapshot(), after) << "redo";
}

} // namespace
