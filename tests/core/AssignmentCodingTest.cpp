// Writing and reading assignments in the native archive.
#include "AssignmentTestSupport.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLKeyedUnarchiver.h"

#include <functional>
#include <limits>

namespace
{

struct Stored {
    QByteArray data;
    VLAssignment *source = nullptr;
};

// A project with one task, one resource and its assignment, archived the way
// the project file lists them, and read back into a second project.
struct CodingFixture : AssignmentFixture {
    TestProject target;
    // What the project would hold: the assignment holds task and resource without owning them.
    std::vector<std::shared_ptr<VLTask>> readTasks;
    std::vector<std::shared_ptr<VLResource>> readResources;

    CodingFixture()
    {
        VLTask::registerArchiveClasses();
        VLResource::registerArchiveClasses();
        VLAssignment::registerArchiveClasses();
        VLTimephasedData::registerArchiveClasses();
        VLBaseline::registerArchiveClasses();
    }

    QByteArray archive(VLResource *resource, VLAssignment *assignment) const
    {
        VLArchiveEncoder encoder;
        encoder.encodeObjectList(QStringLiteral("tasks"), QList<VLCodingPtr> { task->shared_from_this() });
        encoder.encodeObjectList(QStringLiteral("resources"), QList<VLCodingPtr> { resource->shared_from_this() });
        encoder.encodeObjectList(QStringLiteral("assignments"), QList<VLCodingPtr> { assignment->shared_from_this() });
        return encoder.finishEncoding();
    }

    VLAssignmentPtr read(const QByteArray &data, bool isTemplate = false, qint64 offset = 0)
    {
        VLKeyedUnarchiver unarchiver(data, target.project.get());
        unarchiver.setTemplate(isTemplate);
        unarchiver.setOffset(offset);
        unarchiver.setOldStart(start());
        target->modes().setInFileLoad(true);
        for (const auto &task : unarchiver.decodeObjectList<VLTask>(QStringLiteral("tasks")))
            readTasks.push_back(task);
        for (const auto &resource : unarchiver.decodeObjectList<VLResource>(QStringLiteral("resources")))
            readResources.push_back(resource);
        const auto assignments = unarchiver.decodeObjectList<VLAssignment>(QStringLiteral("assignments"));
        target->modes().setInFileLoad(false);
        return assignments.empty() ? nullptr : assignments.front();
    }
};

TEST(AssignmentCodingTest, RoundTripKeepsEveryArchivedField)
{
    CodingFixture f;
    VLResource *resource = f.addResource(Work, QStringLiteral("Smith"));
    VLAssignment *a = f.assign(resource, 0.5);
    a->setNotes(QStringLiteral("bring tools"));
    a->setTags({ QStringLiteral("site") });
    a->setPercentWorkComplete(40);
    a->percentWorkCompleteDidChange(false);
    a->setLevelingDelay(60);
    a->setConfirmed(true);
    a->setCostRateTable(2);
    a->setICalIdentifier(QStringLiteral("ical-1"));

    VLAssignmentPtr read = f.read(f.archive(resource, a));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->guid(), a->guid());
    ASSERT_NE(read->task(), nullptr);
    ASSERT_NE(read->resource(), nullptr);
    EXPECT_TRUE(read->task()->assignments().contains(read));
    EXPECT_EQ(read->task()->name(), QStringLiteral("Build"));
    EXPECT_EQ(read->notes(), QStringLiteral("bring tools"));
    EXPECT_EQ(read->tags(), a->tags());
    EXPECT_EQ(read->iCalIdentifier(), QStringLiteral("ical-1"));
    EXPECT_EQ(read->start(), a->start());
    EXPECT_EQ(read->finish(), a->finish());
    EXPECT_EQ(read->taskStart(), a->taskStart());
    EXPECT_EQ(read->completeThrough(), a->completeThrough());
    EXPECT_EQ(read->resume(), a->resume());
    EXPECT_EQ(read->duration(), a->duration());
    EXPECT_EQ(read->levelingDelay(), 60);
    EXPECT_EQ(read->percentWorkComplete(), a->percentWorkComplete());
    EXPECT_DOUBLE_EQ(read->work(), a->work());
    EXPECT_DOUBLE_EQ(read->actualWork(), a->actualWork());
    EXPECT_DOUBLE_EQ(read->units(), 0.5);
    EXPECT_DOUBLE_EQ(read->peakUnits(), a->peakUnits());
    EXPECT_EQ(read->costRateTable(), 2u);
    EXPECT_TRUE(read->confirmed());
    EXPECT_EQ(read->baselines().size(), 11);
    EXPECT_EQ(read->calcCalendar()->workingTimePerWeek(), a->calcCalendar()->workingTimePerWeek());
    EXPECT_EQ(read->timephasedData()->parent(), read.get());
    expectAssignmentConsistent(*read);

    // A template drops the calendar-export identifier.
    VLAssignmentPtr fromTemplate = f.read(f.archive(resource, a), true);
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_TRUE(fromTemplate->iCalIdentifier().isEmpty());
}

TEST(AssignmentCodingTest, DamagedCostsReadAsZero)
{
    CodingFixture f;
    VLResource *resource = f.addResource(Work, QStringLiteral("Smith"));
    VLAssignment *a = f.assign(resource, 1.0);
    a->setCost(std::nan(""));
    a->setOvertimeCost(-5.0);
    a->setActualOvertimeCost(std::numeric_limits<double>::infinity());
    VLAssignmentPtr read = f.read(f.archive(resource, a));
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(read->cost(), 0.0);
    EXPECT_DOUBLE_EQ(read->overtimeCost(), 0.0);
    EXPECT_DOUBLE_EQ(read->actualOvertimeCost(), 0.0);
}

// Dates that reading computes with refuse the file beyond the supported
// years; durations, delays and work longer than a plan holds read as none.
TEST(AssignmentCodingTest, ValuesBeyondAPlan)
{
    const VLDateTime far = makeDate(6000, 1, 1);
    const qint64 huge = std::numeric_limits<qint64>::max() - 1;
    struct Row {
        const char *name;
        std::function<void(VLAssignment &)> damage;
        std::function<double(const VLAssignment &)> field; // none: the file is refused
        double read = 0.0;
    } rows[] = {
        { "start", [&](VLAssignment &a) { a.setStart(huge); }, nullptr },
        { "task start", [&](VLAssignment &a) { a.setTaskStart(far); }, nullptr },
        { "complete through", [&](VLAssignment &a) { a.setCompleteThrough(-huge); }, nullptr },
        { "resume", [&](VLAssignment &a) { a.setResume(far); }, nullptr },
        { "duration", [&](VLAssignment &a) { a.setDuration(huge); },
            [](const VLAssignment &a) { return double(a.duration()); } },
        { "task duration", [&](VLAssignment &a) { a.setTaskDuration(-huge); },
            [](const VLAssignment &a) { return double(a.taskDuration()); } },
        { "delay", [&](VLAssignment &a) { a.setDelayValue(huge); },
            [](const VLAssignment &a) { return double(a.delay()); } },
        { "leveling delay", [&](VLAssignment &a) { a.setLevelingDelay(-huge); },
            [](const VLAssignment &a) { return double(a.levelingDelay()); } },
        { "work", [&](VLAssignment &a) { a.setWork(1e300); }, [](const VLAssignment &a) { return a.work(); } },
        { "actual work", [&](VLAssignment &a) { a.setActualWork(VLMaximumWork * 2); },
            [](const VLAssignment &a) { return a.actualWork(); } },
        { "a delay stays", [&](VLAssignment &a) { a.setDelayValue(-480); },
            [](const VLAssignment &a) { return double(a.delay()); }, -480.0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CodingFixture f;
        VLResource *resource = f.addResource(Work, QStringLiteral("Smith"));
        VLAssignment *a = f.assign(resource, 1.0);
        row.damage(*a);
        const QByteArray data = f.archive(resource, a);
        if (!row.field) {
            try {
                f.read(data);
                ADD_FAILURE() << "read without error";
            } catch (const VLArchiveException &exception) {
                EXPECT_TRUE(exception.isBadFileFormat());
            }
            continue;
        }
        VLAssignmentPtr read = f.read(data);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(row.field(*read), row.read);
    }
}

TEST(AssignmentCodingTest, CostAssignmentReadsItsCostUnits)
{
    CodingFixture f;
    VLResource *travel = f.addResource(Cost, QStringLiteral("Travel"));
    VLAssignment *a = f.assign(travel, 1.0);
    a->setCost(100.0);
    a->costDidChange(false);
    EXPECT_DOUBLE_EQ(a->work(), 100.0);
    VLAssignmentPtr read = f.read(f.archive(travel, a));
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(read->units(), VLAssignment::VLCostResourceUnits);
    EXPECT_DOUBLE_EQ(read->peakUnits(), VLAssignment::VLCostResourceUnits);
    EXPECT_NEAR(read->work(), 100.0 * VLAssignment::VLCostResourceUnits, 1e-12);
    EXPECT_DOUBLE_EQ(read->cost(), 100.0);
}

TEST(AssignmentCodingTest, WithoutItsResourceNothingIsListed)
{
    CodingFixture f;
    VLResource *resource = f.addResource(Work, QStringLiteral("Smith"));
    VLAssignment *a = f.assign(resource, 1.0);
    VLArchiveEncoder encoder;
    encoder.encodeObjectList(QStringLiteral("tasks"), QList<VLCodingPtr> { f.task->shared_from_this() });
    encoder.encodeObjectList(QStringLiteral("assignments"), QList<VLCodingPtr> { a->shared_from_this() });
    const QByteArray data = encoder.finishEncoding();
    VLKeyedUnarchiver unarchiver(data, f.target.project.get());
    const auto tasks = unarchiver.decodeObjectList<VLTask>(QStringLiteral("tasks"));
    const auto assignments = unarchiver.decodeObjectList<VLAssignment>(QStringLiteral("assignments"));
    ASSERT_EQ(assignments.size(), 1u);
    EXPECT_FALSE(assignments.front()->decodedAssignmentIsValid());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_TRUE(tasks.front()->assignments().isEmpty());
}

// An assignment record of save version 32, as old files hold it.
struct LegacyRecord : VLCoding {
    VLCodingPtr task;
    VLCodingPtr resource;
    QString archiveClassName() const override { return QStringLiteral("VLAssignment"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInteger(VLAssignmentSaveVersionKey, 32);
        coder.encodeString(VLAssignmentGuidKey, QStringLiteral("legacy-guid"));
        coder.encodeConditionalObject(VLAssignmentTaskGuidKey, task);
        coder.encodeConditionalObject(VLAssignmentResourceGuidKey, resource);
        coder.encodeInt32(VLAssignmentPercentWorkCompleteKey, 0);
        coder.encodeFloat(VLAssignmentWorkKey, 1200.0f);
        coder.encodeFloat(VLAssignmentUnitsKey, 50.0f);
        coder.encodeFloat(VLAssignmentOvertimeCostKey, -5.0f);
        coder.encodeFloat(VLAssignmentBaseWorkKey, 900.0f);
    }
};

TEST(AssignmentCodingTest, LegacyRecordWithoutDates)
{
    CodingFixture f;
    VLResource *resource = f.addResource(Work, QStringLiteral("Smith"));
    auto record = std::make_shared<LegacyRecord>();
    record->task = f.task->shared_from_this();
    record->resource = resource->shared_from_this();
    VLArchiveEncoder encoder;
    encoder.encodeObjectList(QStringLiteral("tasks"), QList<VLCodingPtr> { f.task->shared_from_this() });
    encoder.encodeObjectList(QStringLiteral("resources"), QList<VLCodingPtr> { resource->shared_from_this() });
    encoder.encodeObjectList(QStringLiteral("assignments"), QList<VLCodingPtr> { record });
    VLAssignmentPtr read = f.read(encoder.finishEncoding());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->guid(), QStringLiteral("legacy-guid"));
    EXPECT_DOUBLE_EQ(read->units(), 0.5);
    EXPECT_DOUBLE_EQ(read->overtimeCost(), 0.0);
    EXPECT_EQ(read->start(), read->task()->start());
    EXPECT_EQ(read->duration(), read->task()->duration());
    EXPECT_EQ(read->baselines().size(), 11);
    EXPECT_DOUBLE_EQ(read->baselineAtIndex(0)->baseWork(), 900.0);
    EXPECT_TRUE(read->task()->assignments().contains(read));
}

TEST(AssignmentCodingTest, TemplateMovesTheActualStartByWorkingTime)
{
    CodingFixture f;
    VLResource *resource = f.addResource(Work, QStringLiteral("Smith"));
    VLAssignment *a = f.assign(resource, 1.0);
    VLCalendar *calendar = a->calcCalendar();
    a->setPercentWorkComplete(10);
    a->percentWorkCompleteDidChange(false);
    ASSERT_NE(a->actualStart(), nullDate);
    const qint64 before = calendar->workingTimeInMinutesFromDate(f.start(), a->actualStart());
    // Opened one week later.
    const qint64 offset = 7 * VLMinutesPerDay;
    f.target->setStartDate(f.start() + offset);
    VLAssignmentPtr read = f.read(f.archive(resource, a), true, offset);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->actualStart(), calendar->startForDate(f.start() + offset, before, false, false));
    EXPECT_EQ(
        read->finish(), calendar->finishForDate(read->start(), read->duration() + read->splitDuration(), false, false));
    expectAssignmentConsistent(*read);
}

} // namespace
