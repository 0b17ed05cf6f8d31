#include "CoreTestSupport.h"
#include "VLArchiveEncoder.h"
#include "VLBaseline.h"
#include "VLFileLink.h"
#include "VLNotificationCenter.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace
{

QByteArray archived(VLTask *task)
{
    return VLArchiveEncoder::archivedDataWithRootObject(task->shared_from_this());
}

struct StateFixture : ::testing::Test {
    TestProject fixture;
    VLTask *task = nullptr;

    void SetUp() override
    {
        VLTask::registerArchiveClasses();
        task = fixture.addTask(QStringLiteral("Work"), nullptr, 3 * 480);
        task->rebuildSections();
        fixture.endUndoStep();
    }
};

// What a drag may change and a cancel must put back.
QStringList dragState(const VLTask &task)
{
    QStringList state { QString::number(task.isNull()), QString::number(task.start()), QString::number(task.finish()),
        QString::number(task.completeThrough()), QString::number(task.duration()),
        QString::number(task.actualDuration()), QString::number(task.percentComplete()) };
    for (const auto &section : task.taskSections())
        state << section->description();
    return state;
}

TEST_F(StateFixture, CancelledDragRestoresTheState)
{
    for (bool blank : { false, true }) {
        task->setIsNull(blank);
        task->rebuildSections();
        task->saveTaskState();
        const QStringList before = dragState(*task);

        // A drag edits the sections in place and moves the dates.
        task->addTemporarySplitFromDate(task->start() + 60, task->start() + 60);
        task->taskSections().first()->setDuration(7);
        task->clear();
        task->restoreTaskState();

        EXPECT_EQ(dragState(*task), before) << blank;
    }
}

TEST_F(StateFixture, ClearGivesABlankRowWithTheDefaults)
{
    fixture->options().setNewTasksEstimated(true);
    task->clear();
    EXPECT_TRUE(task->isNull());
    EXPECT_TRUE(task->name().isNull());
    EXPECT_EQ(task->durationFormat(), static_cast<VLDurationFormat>(qint32(fixture->options().durationFormat()) + 32));
    EXPECT_EQ(task->duration(), fixture->options().minutesPerDay());
    EXPECT_EQ(task->start(), fixture->defaultTaskStartDate());
    EXPECT_EQ(task->finish(), fixture->projectCalendar()->finishForDate(task->start(), 480, false, false));
    EXPECT_EQ(task->constraintType(), VLConstraintType::AsSoonAsPossible);
    EXPECT_EQ(task->priority(), 500);
    EXPECT_TRUE(task->critical());
    EXPECT_TRUE(task->taskSections().isEmpty());

    fixture->setNewTasksStartDate(VLNewTaskStartDate::CurrentDate);
    task->clear();
    EXPECT_EQ(task->constraintType(), VLConstraintType::StartNoEarlierThan);
    EXPECT_EQ(task->constraintDate(), task->start());
}

TEST_F(StateFixture, Baselines)
{
    task->saveBaseline(3);
    const VLBaseline *baseline = task->baselineAtIndex(3);
    ASSERT_NE(baseline, nullptr);
    EXPECT_NE(baseline->saved(), nullDate);
    EXPECT_EQ(baseline->start(), task->start());
    EXPECT_EQ(baseline->finish(), task->finish());
    EXPECT_EQ(baseline->duration(), task->duration());
    EXPECT_EQ(task->baselineAtIndex(2)->saved(), nullDate);

    task->clearBaseline(3);
    EXPECT_EQ(baseline->saved(), nullDate);
    EXPECT_EQ(baseline->start(), nullDate);
    EXPECT_EQ(baseline->durationFormat(), VLDurationFormat::EstimatedMinutes);

    task->saveBaseline(11); // beyond the eleven: nothing
    task->saveBaseline(0);
    task->clearAllBaselines();
    for (quint64 i = 0; i <= 10; ++i)
        EXPECT_EQ(task->baselineAtIndex(i)->saved(), nullDate) << i;
}

// Baselines are made on first use: a task that never made one takes a saved
// baseline of the task it copies, and makes none it was not given.
TEST_F(StateFixture, CopyTakesSavedBaselinesIntoATaskThatMadeNone)
{
    task->saveBaseline(4);
    const VLTaskPtr copy = VLTask::taskWithProject(fixture.project.get());
    ASSERT_EQ(copy->existingBaselineAtIndex(4), nullptr);
    copy->updateValues(*task);
    const VLBaseline *baseline = copy->existingBaselineAtIndex(4);
    ASSERT_NE(baseline, nullptr);
    EXPECT_NE(baseline, task->existingBaselineAtIndex(4));
    EXPECT_EQ(baseline->start(), task->start());
    EXPECT_EQ(baseline->finish(), task->finish());
    EXPECT_EQ(copy->existingBaselineAtIndex(3), nullptr);
    EXPECT_EQ(copy->baselines().size(), 11);
}

TEST_F(StateFixture, SplitWithUndoAndRedo)
{
    int notifications = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(
        VLTaskDidChangeNotification, nullptr, [&](const VLNotification &) { ++notifications; });

    const QByteArray before = archived(task);
    const VLDateTime from = task->start() + 240;
    task->addSplitFromDate(from, from + 1440); // 12:00 to 12:00 the next day: 480 working minutes
    fixture.endUndoStep();
    EXPECT_EQ(task->splitDuration(), 480);
    EXPECT_EQ(task->taskSections().size(), 3);
    EXPECT_EQ(fixture.undoManager->undoActionName(), "Work Contour Change");
    EXPECT_EQ(notifications, 1);
    const QByteArray after = archived(task);

    fixture.undoManager->undo();
    EXPECT_EQ(task->splitDuration(), 0);
    EXPECT_EQ(archived(task), before);
    fixture.undoManager->redo();
    EXPECT_EQ(archived(task), after);

    task->removeAllSplits();
    fixture.endUndoStep();
    EXPECT_EQ(task->splitDuration(), 0);
    EXPECT_EQ(task->taskSections().size(), 1);
    VLNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(StateFixture, AttachmentWithUndoAndRedo)
{
    QTemporaryDir directory;
    const QString path = QDir(directory.path()).filePath(QStringLiteral("plan.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();

    task->addAttachmentFromURL(path, false);
    fixture.endUndoStep();
    ASSERT_NE(task->linkData(), nullptr);
    EXPECT_EQ(task->linkData()->path(), path);
    EXPECT_FALSE(task->linkData()->isEmbedded());

    task->addAttachmentFromURL(path, true);
    fixture.endUndoStep();
    EXPECT_EQ(task->linkData()->data(), "content");
    const VLFileLink *embedded = task->linkData();

    fixture.undoManager->undo();
    EXPECT_FALSE(task->linkData()->isEmbedded());
    fixture.undoManager->redo();
    EXPECT_EQ(task->linkData(), embedded);

    task->removeAttachment();
    fixture.endUndoStep();
    EXPECT_EQ(task->linkData(), nullptr);
    fixture.undoManager->undo();
    EXPECT_EQ(task->linkData(), embedded);
}

TEST_F(StateFixture, ClearProgress)
{
    task->taskSections().first()->setActualDuration(100);
    task->taskSections().first()->setCompleteThrough(task->start() + 100);
    task->clearProgress();
    EXPECT_EQ(task->percentComplete(), 0);
    EXPECT_EQ(task->actualDuration(), 0);
    EXPECT_EQ(task->actualStart(), nullDate);
    EXPECT_EQ(task->completeThrough(), task->start());
    for (const auto &section : task->taskSections())
        EXPECT_EQ(section->completeThrough(), nullDate);
}

} // namespace
