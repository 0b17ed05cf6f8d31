#include "CoreTestSupport.h"
#include "VLArchiveEncoder.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

// The section layout as (kind, offset, duration) triples: W work, S split.
std::string layout(const VLTask &task)
{
    QStringList parts;
    for (const auto &section : task.taskSections())
        parts << QStringLiteral("%1%2+%3")
                     .arg(section->isSplit() ? "S" : "W")
                     .arg(section->offset())
                     .arg(section->duration());
    return parts.join(u' ').toStdString();
}

void expectContiguous(const VLTask &task)
{
    const auto &sections = task.taskSections();
    ASSERT_FALSE(sections.isEmpty());
    EXPECT_EQ(sections.first()->start(), task.start());
    EXPECT_EQ(sections.last()->finish(), task.finish());
    qint64 offset = 0;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections.at(i)->offset(), offset) << i;
        offset += sections.at(i)->duration();
        if (i > 0) {
            EXPECT_NE(sections.at(i)->isSplit(), sections.at(i - 1)->isSplit()) << i;
        }
    }
}

// A task whose actual duration the tests set directly.
struct ProgressTask : VLTask {
    void setActual(qint64 duration) { m_actualDuration = duration; }
};

struct SectionsFixture : ::testing::Test {
    TestProject fixture;
    ProgressTask *task = nullptr;
    VLDateTime day0 = 0; // the project start, a working day at 08:00

    void SetUp() override
    {
        auto model
            = VLTask::taskWithProject(fixture.project.get(), QStringLiteral("Work"), fixture->startDate(), 3 * 480);
        auto progressTask = std::make_shared<ProgressTask>();
        progressTask->setProject(fixture.project.get());
        progressTask->updateValues(*model);
        fixture->addTask(progressTask, fixture->projectTask());
        fixture->recalcProjectWithRootTask(nullptr, true);
        task = progressTask.get();
        day0 = task->start();
        task->setRegisterUndo(false);
    }
    VLDateTime at(qint64 workingMinutes) const
    {
        return task->calcCalendar()->startForDate(day0, workingMinutes, false, false);
    }
    std::shared_ptr<VLTaskSection> section(bool split, qint64 offset, qint64 duration) const
    {
        auto section = std::make_shared<VLTaskSection>(task);
        section->setIsSplit(split);
        section->setOffset(offset);
        section->setDuration(duration);
        section->setStart(at(offset));
        section->setFinish(task->calcCalendar()->finishForDate(at(offset), duration, duration == 0, false));
        return section;
    }
};

TEST_F(SectionsFixture, RebuiltFromTheTimephasedData)
{
    task->rebuildSections();
    EXPECT_EQ(layout(*task), "W0+1440");
    expectContiguous(*task);

    // One working day of split after the first day: work, split, work.
    task->addSplitFromDate(at(480), at(960));
    EXPECT_EQ(task->splitDuration(), 480);
    EXPECT_EQ(layout(*task), "W0+480 S480+480 W960+960");
    expectContiguous(*task);
    EXPECT_EQ(task->taskSections().at(1)->start(), at(480));

    task->removeAllSplits();
    EXPECT_EQ(layout(*task), "W0+1440");
}

TEST_F(SectionsFixture, SummaryHasOneSection)
{
    VLTask *child = fixture.addTask(QStringLiteral("Child"), task, 960);
    child->setRegisterUndo(false);
    child->addSplitFromDate(child->start() + 60, child->start() + 120);
    task->rebuildSections();
    ASSERT_EQ(task->taskSections().size(), 1);
    EXPECT_FALSE(task->taskSections().first()->isSplit());
    EXPECT_EQ(task->taskSections().first()->finish(), task->finish());
}

TEST_F(SectionsFixture, AddSection)
{
    struct Row {
        const char *name;
        bool split;
        qint64 offset;
        qint64 duration;
        const char *expected;
    } rows[] = {
        { "inside cuts in two", true, 480, 120, "W0+480 S480+120 W600+840" },
        { "at the head", true, 0, 120, "S0+120 W120+1320" },
        { "zero length inside", true, 480, 0, "W0+480 S480+0 W480+960" },
    };
    for (const Row &row : rows) {
        task->rebuildSections();
        task->addSection(section(row.split, row.offset, row.duration));
        EXPECT_EQ(layout(*task), row.expected) << row.name;
    }

    // Covering several sections replaces the first and removes the rest.
    task->rebuildSections();
    task->addSection(section(true, 480, 120));
    task->addSection(section(false, 0, 1440));
    EXPECT_EQ(layout(*task), "W0+1440");
}

TEST_F(SectionsFixture, FillHolesAndMerge)
{
    task->rebuildSections();
    // Two work stretches with a hole between them and a neighbour of the same
    // kind: the hole becomes a split, the neighbours merge.
    auto &sections = const_cast<VLTaskSectionList &>(task->taskSections());
    sections.clear();
    sections << section(false, 0, 240) << section(false, 240, 240) << section(false, 720, 720);
    task->fillHolesWithSplitsAndNormalizeSections();
    EXPECT_EQ(layout(*task), "W0+480 S480+240 W720+720");
    expectContiguous(*task);
}

TEST_F(SectionsFixture, UpdateSectionDatesPlacesProgress)
{
    task->addSplitFromDate(at(480), at(960));
    ASSERT_EQ(task->taskSections().size(), 3);
    struct Row {
        const char *name;
        qint64 actualDuration;
        bool firstComplete;
        bool splitComplete;
        qint64 lastCompleteMinutes; // -1: none
    } rows[] = {
        { "nothing done", 0, false, false, -1 },
        { "up to the split", 480, true, false, -1 },
        // A split spends none of the done part.
        { "inside the second work section", 480 + 120, true, true, 960 + 120 },
        { "all done", 3 * 480, true, true, 960 + 960 },
    };
    for (const Row &row : rows) {
        auto &sections = task->taskSections();
        task->setActual(row.actualDuration);
        task->updateSectionDates();
        EXPECT_EQ(sections.at(0)->completeThrough() == sections.at(0)->finish(), row.firstComplete) << row.name;
        EXPECT_EQ(sections.at(1)->completeThrough() == sections.at(1)->finish(), row.splitComplete) << row.name;
        const VLDateTime expected = row.lastCompleteMinutes < 0
            ? nullDate
            : task->calcCalendar()->finishForDate(day0, row.lastCompleteMinutes, false, false);
        EXPECT_EQ(sections.at(2)->completeThrough(), expected) << row.name;
        EXPECT_EQ(sections.at(2)->finish(), task->finish()) << row.name;
    }
}

TEST_F(SectionsFixture, CommittingADraggedSplit)
{
    task->setRegisterUndo(true);
    task->rebuildSections();
    task->saveTaskState();
    // The bar view opens a zero-length split and drags the section behind it.
    task->addTemporarySplitFromDate(at(480), at(480));
    ASSERT_EQ(layout(*task), "W0+480 S480+0 W480+960");
    EXPECT_FALSE(task->didChangeSectionAtIndex(2, VLChange::RegisterUndo | VLChange::Notify))
        << "a split of zero length changes nothing";
    EXPECT_FALSE(task->didChangeSectionAtIndex(0, VLChange::RegisterUndo | VLChange::Notify))
        << "no split lies before the first section";
    EXPECT_FALSE(task->didChangeSectionAtIndex(9, VLChange::RegisterUndo | VLChange::Notify));

    VLTaskSection &split = *task->taskSections().at(1);
    split.setDuration(240);
    split.setFinish(at(720));
    const QByteArray before = VLArchiveEncoder::archivedDataWithRootObject(task->timephasedDataPtr());
    const std::string beforeText = task->timephasedData()->description().toStdString();
    fixture.endUndoStep();
    ASSERT_TRUE(task->didChangeSectionAtIndex(2, VLChange::RegisterUndo | VLChange::Notify));
    fixture.endUndoStep();
    EXPECT_EQ(task->splitDuration(), 240);
    EXPECT_EQ(layout(*task), "W0+480 S480+240 W720+960");
    const QByteArray after = VLArchiveEncoder::archivedDataWithRootObject(task->timephasedDataPtr());

    fixture.undoManager->undo();
    EXPECT_EQ(layout(*task), "W0+1440");
    EXPECT_EQ(task->timephasedData()->description().toStdString(), beforeText);
    EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(task->timephasedDataPtr()), before);
    EXPECT_EQ(task->splitDuration(), 0);
    fixture.undoManager->redo();
    EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(task->timephasedDataPtr()), after);
}

TEST(TaskSectionTest, ValueOperations)
{
    VLTaskSection a;
    a.setOffset(10);
    a.setDuration(5);
    a.setStart(100);
    a.setFinish(200);
    a.setIsSplit(true);
    auto b = a.copy();
    b->setOffset(20);
    b->setStart(200);
    b->setFinish(300);
    EXPECT_EQ(a.compare(*b), -1);
    EXPECT_EQ(b->compareStart(a), 1);
    EXPECT_TRUE(a.intersectsWithSection(*b)) << "touching counts";
    b->setStart(201);
    EXPECT_FALSE(a.intersectsWithSection(*b));
    EXPECT_EQ(a.range(), std::make_pair(qint64(10), qint64(5)));

    VLTaskSection loaded;
    loaded.loadDictionaryRepresentation(a.dictionaryRepresentation());
    EXPECT_EQ(loaded.description(), a.description());
    EXPECT_TRUE(a.description().endsWith(" IsSplit: YES"));
}

} // namespace
