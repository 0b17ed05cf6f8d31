#include "CoreTestSupport.h"
#include "VLAssignment.h"
#include "VLFileLink.h"
#include "VLResource.h"
#include "VLTaskBaseline.h"

#include <gtest/gtest.h>

namespace
{

TEST(TaskPropertiesTest, DurationFormatMapsImportOnlyCodes)
{
    const struct {
        qint32 in, stored;
    } cases[] = { { 53, 39 }, { 21, 7 }, { 39, 39 }, { 7, 7 }, { 19, 7 }, { 20, 8 }, { 51, 39 }, { 52, 40 }, { 4, 4 } };
    for (const auto &c : cases) {
        VLTask task;
        task.setDurationFormat(VLDurationFormat::Months);
        task.setDurationFormat(static_cast<VLDurationFormat>(c.in));
        EXPECT_EQ(task.durationFormat(), static_cast<VLDurationFormat>(c.stored)) << c.in;
        EXPECT_EQ(task.oldDurationFormat(), VLDurationFormat::Months) << "the old format is kept for " << c.in;
    }
}

TEST(TaskPropertiesTest, LevelingDelayIsAlwaysElapsed)
{
    const struct {
        qint32 in, stored;
    } cases[] = { { 9, 10 }, { 41, 10 }, { 10, 10 }, { 44, 44 }, { 3, 4 }, { 35, 4 }, { 7, 8 } };
    for (const auto &c : cases) {
        VLTask task;
        task.setLevelingDelayFormat(static_cast<VLDurationFormat>(c.in));
        EXPECT_EQ(task.levelingDelayFormat(), static_cast<VLDurationFormat>(c.stored)) << c.in;
    }
}

TEST(TaskPropertiesTest, EstimatedAndElapsedSwitches)
{
    VLTask task;
    task.setDurationFormat(VLDurationFormat::Days);
    task.setEstimated(true);
    EXPECT_EQ(task.durationFormat(), VLDurationFormat::EstimatedDays);
    task.setEstimated(true);
    EXPECT_EQ(task.durationFormat(), VLDurationFormat::EstimatedDays) << "already estimated";
    task.setPercentComplete(100);
    task.setEstimated(true);
    EXPECT_EQ(task.durationFormat(), VLDurationFormat::Days) << "a complete task is never estimated";
    task.setDurationEnumerated(true);
    EXPECT_EQ(task.durationFormat(), VLDurationFormat::ElapsedDays);
    EXPECT_EQ(task.oldDurationFormat(), VLDurationFormat::Days);
    task.setDurationEnumerated(false);
    EXPECT_EQ(task.durationFormat(), VLDurationFormat::Days);
}

TEST(TaskPropertiesTest, WorkIsTruncatedAndOldValuesKept)
{
    VLTask task;
    task.setWork(100.9);
    task.setWork(480.7);
    EXPECT_DOUBLE_EQ(task.work(), 480.0);
    EXPECT_DOUBLE_EQ(task.oldWork(), 100.0);
    task.setOvertimeWork(-20.9);
    EXPECT_DOUBLE_EQ(task.overtimeWork(), -20.0);
    task.setWork(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(task.work(), 0.0);
    const VLDateTime start = task.start();
    task.setStart(start + 60);
    EXPECT_EQ(task.oldStart(), start);
}

TEST(TaskPropertiesTest, StartVarianceCountsWorkingTime)
{
    TestProject fixture;
    VLTask *task = fixture.addTask(QStringLiteral("Design"));
    const VLDateTime planned = task->start();
    VLCalendar *calendar = task->calcCalendar();
    EXPECT_EQ(task->startVariance(), 0) << "no baseline start";
    task->setBaseStart(planned);
    task->setStart(calendar->startForDate(planned, 480, false, false));
    EXPECT_EQ(task->startVariance(), 480);
    task->setBaseStart(calendar->startForDate(planned, 960, false, false));
    EXPECT_EQ(task->startVariance(), -480);
}

TEST(TaskPropertiesTest, InspectorCalendarIndexConventions)
{
    TestProject fixture;
    VLTask *task = fixture.addTask(QStringLiteral("Design"));
    EXPECT_EQ(task->inspectorCalendarIndex(), -1);
    task->setInspectorCalendarIndex(0);
    EXPECT_EQ(task->calendarIndex(), 1);
    EXPECT_EQ(task->inspectorCalendarIndex(), 0);
    task->setInspectorCalendarIndex(-2);
    EXPECT_EQ(task->calendarField(), nullptr);
    EXPECT_TRUE(task->durationEnumerated());
    EXPECT_EQ(task->inspectorCalendarIndex(), -2);
}

TEST(TaskPropertiesTest, BecomingASummaryTakesTheProjectDefaults)
{
    TestProject fixture;
    VLTask *parent = fixture.addTask(QStringLiteral("Phase"));
    VLTask *child = fixture.addTask(QStringLiteral("Step"));
    parent->setConstraintType(VLConstraintType::StartNoEarlierThan);
    parent->setMilestone(true);
    child->setDurationFormat(VLDurationFormat::EstimatedDays);
    parent->addChildTask(child->shared_from_this());
    parent->setSummary(false);
    parent->setSummary(true);
    EXPECT_TRUE(parent->summary());
    EXPECT_TRUE(parent->estimated());
    EXPECT_EQ(parent->taskType(), VLTaskKind::FixedDuration);
    EXPECT_EQ(parent->constraintType(), VLConstraintType::AsSoonAsPossible);
    EXPECT_FALSE(parent->milestone());
    EXPECT_EQ(parent->start(), fixture->startDate());
    EXPECT_EQ(parent->duration(), fixture->options().minutesPerDay());
    EXPECT_FALSE(parent->critical()) << "a summary is never critical itself";
    EXPECT_EQ(parent->entryTypeString(), VLTaskTypeSummaryKey);
}

TEST(TaskPropertiesTest, LinkDataTakesOnlyFileLinks)
{
    VLTask task;
    auto link = std::make_shared<VLFileLink>(QStringLiteral("/nonexistent/plan.txt"), false);
    task.setLinkData(link);
    task.setLinkData(std::make_shared<VLTaskBaseline>());
    EXPECT_EQ(task.linkData(), link.get());
    task.setLinkData(nullptr);
    EXPECT_EQ(task.linkData(), nullptr);
}

TEST(TaskPropertiesTest, ResourceNamesList)
{
    TestProject fixture;
    VLTask *task = fixture.addTask(QStringLiteral("Design"));
    const auto assign = [&](const QString &name, VLResourceKind type, double units) {
        auto resource = std::make_shared<VLResource>();
        resource->setName(name);
        resource->setType(type);
        auto assignment = std::make_shared<VLAssignment>();
        assignment->setResource(resource.get());
        assignment->setUnits(units);
        task->addAssignment(assignment);
        return resource;
    };
    const auto alice = assign(QStringLiteral("Alice"), VLResourceKind::Work, 1.0);
    const auto bob = assign(QStringLiteral("Bob"), VLResourceKind::Work, 0.5);
    const auto paint = assign(QStringLiteral("Paint"), VLResourceKind::Material, 3.0);
    // Material shows its amount, work resources their percentage.
    EXPECT_EQ(task->resourceNames(), QStringLiteral("Alice; Bob (50%); Paint (3)"));
}

TEST(TaskPropertiesTest, LocalizedEnumerationsOutOfRangeAreEmpty)
{
    VLTask task;
    task.setConstraintType(static_cast<VLConstraintType>(9));
    task.setFixedCostAccrual(static_cast<VLCostAccrual>(0));
    EXPECT_EQ(task.localizedConstraintTypeString(), QString(""));
    EXPECT_EQ(task.localizedCostAccrualString(), QString(""));
    task.setConstraintType(VLConstraintType::StartNoEarlierThan);
    EXPECT_FALSE(task.localizedConstraintTypeString().isEmpty());
}

} // namespace
