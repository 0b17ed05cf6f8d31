#include "CoreTestSupport.h"
#include "VLArchiveClassRegistry.h"
#include "VLAssignment.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLBaseline.h"
#include "VLBaselineXMLElement.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLTaskBaseline.h"
#include "VLTimephasedData.h"
#include "VLXMLEventReader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class BaselineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        task = fixture.addTask(QStringLiteral("Design"), nullptr, 2400);
        calendar = task->calcCalendar();
        start = task->start();
        finish = calendar->finishForDate(start, 2400, false, false);
    }
    // Baseline 0 saved over the whole week with a cost of 1000.
    VLBaseline *savedBaseline(double cost = 1000.0)
    {
        VLBaseline *baseline = task->baselineAtIndex(0);
        baseline->setStart(start);
        baseline->setFinish(finish);
        baseline->setDuration(2400);
        baseline->setDurationFormat(VLDurationFormat::Days);
        baseline->setCost(cost);
        baseline->setSaved(start);
        return baseline;
    }

    TestProject fixture;
    VLTask *task = nullptr;
    VLCalendar *calendar = nullptr;
    VLDateTime start = 0;
    VLDateTime finish = 0;
};

TEST_F(BaselineTest, EveryTaskOwnsElevenBaselinesForLife)
{
    ASSERT_EQ(task->baselines().size(), 11);
    for (quint64 i = 0; i < 11; ++i) {
        VLBaseline *baseline = task->baselineAtIndex(i);
        ASSERT_NE(baseline, nullptr);
        EXPECT_EQ(baseline->entry(), task);
        EXPECT_EQ(baseline->baselineIndex(), i);
        EXPECT_TRUE(baseline->isEmpty());
        EXPECT_NE(dynamic_cast<VLTaskBaseline *>(baseline), nullptr);
    }
    EXPECT_EQ(task->baselineAtIndex(11), nullptr);

    savedBaseline();
    VLTaskPtr copy = task->copy();
    EXPECT_NE(copy->baselineAtIndex(0), task->baselineAtIndex(0)) << "copies take values, not objects";
    EXPECT_EQ(copy->baselineAtIndex(0)->entry(), copy.get());
    EXPECT_EQ(copy->baselineAtIndex(0)->start(), start);
    EXPECT_DOUBLE_EQ(copy->baselineAtIndex(0)->cost(), 1000.0);
}

TEST_F(BaselineTest, SaveAndClearMoveBetweenEmptyAndSaved)
{
    VLBaseline *baseline = task->baselineAtIndex(3);
    const auto fresh = std::make_shared<VLTaskBaseline>(task);
    baseline->copyValues(*savedBaseline());
    EXPECT_FALSE(baseline->isEmpty());
    EXPECT_NE(baseline->saved(), nullDate) << "a copied baseline is saved now";
    EXPECT_EQ(baseline->baselineIndex(), 3u);
    baseline->copyValues(*fresh);
    EXPECT_TRUE(baseline->isEmpty());
}

// Tasks, resources and assignments clear a baseline alike: what was saved
// goes, with the distribution's intervals and day values; the budgets and the
// fixed cost stay.
TEST_F(BaselineTest, ClearingLeavesTheSameBaselineForEveryKindOfEntry)
{
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    fixture->addResource(resource);
    VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(fixture.project.get(), task, resource.get(), 1.0);
    task->addAssignment(assignment);
    resource->addAssignment(assignment);
    const struct {
        const char *name;
        VLEntry *entry;
    } rows[] = { { "task", task }, { "resource", resource.get() }, { "assignment", assignment.get() } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        VLBaseline *baseline = row.entry->baselineAtIndex(2);
        ASSERT_NE(baseline, nullptr);
        baseline->setSaved(start);
        baseline->setStart(start);
        baseline->setFinish(finish);
        baseline->setDuration(2400);
        baseline->setDurationFormat(VLDurationFormat::Days);
        baseline->setBaseWork(2400.0);
        baseline->setCost(1000.0);
        baseline->setWorkBudget(300.0);
        baseline->setCostBudget(400.0);
        baseline->setFixedCost(50.0);
        baseline->setFixedCostAccrual(VLCostAccrual::End);
        baseline->updateUsageDetailValues();
        ASSERT_GT(baseline->timephasedData()->usageDetailValuesCount(), 0u);
        baseline->timephasedData()->updateValues(task->timephasedData());
        ASSERT_FALSE(baseline->timephasedData()->data().isEmpty());

        row.entry->clearBaseline(2);
        EXPECT_TRUE(baseline->isEmpty());
        EXPECT_EQ(baseline->saved(), nullDate);
        EXPECT_EQ(baseline->duration(), 0);
        EXPECT_EQ(baseline->durationFormat(), VLDurationFormat::EstimatedMinutes);
        EXPECT_EQ(baseline->baseWork(), 0.0);
        EXPECT_EQ(baseline->cost(), 0.0);
        EXPECT_EQ(baseline->workBudget(), 300.0);
        EXPECT_EQ(baseline->costBudget(), 400.0);
        EXPECT_EQ(baseline->fixedCost(), 50.0);
        EXPECT_EQ(baseline->fixedCostAccrual(), VLCostAccrual::End);
        EXPECT_TRUE(baseline->timephasedData()->data().isEmpty());
        EXPECT_EQ(baseline->timephasedData()->usageDetailValuesCount(), 0u);
        EXPECT_EQ(baseline->timephasedData()->start(), nullDate);
        EXPECT_EQ(baseline->timephasedData()->finish(), nullDate);
    }
}

TEST_F(BaselineTest, LocalizedName)
{
    VLBaseline *first = task->baselineAtIndex(0);
    EXPECT_EQ(first->localizedName(), QStringLiteral("Baseline"));
    VLBaseline *third = task->baselineAtIndex(3);
    third->setStart(start);
    EXPECT_EQ(third->localizedName(), QStringLiteral("Baseline3 (date of saving unknown)"));
    third->setSaved(start);
    EXPECT_TRUE(third->localizedName().startsWith(QStringLiteral("Baseline3 (last saved on ")));
}

TEST_F(BaselineTest, EstimatedFollowsTheFormat)
{
    VLBaseline *baseline = task->baselineAtIndex(0);
    baseline->setDurationFormat(VLDurationFormat::Days);
    EXPECT_FALSE(baseline->estimated());
    baseline->setDurationFormat(VLDurationFormat::EstimatedDays);
    EXPECT_TRUE(baseline->estimated());
}

TEST_F(BaselineTest, CostOverARange)
{
    savedBaseline(1000.0);
    const VLDateTime day2 = calendar->finishForDate(start, 480, false, false);
    const VLDateTime day3 = calendar->finishForDate(start, 960, false, false);
    struct Case {
        const char *name;
        VLDateTime from, to;
        double cost;
    };
    const Case cases[] = {
        { "whole baseline", start, finish, 1000.0 },
        { "first day", start, day2, 200.0 },
        { "second day", day2, day3, 200.0 },
        { "overlap before the start", start - 10000, day2, 200.0 },
        { "overlap after the finish", calendar->finishForDate(start, 1920, false, false), finish + 10000, 200.0 },
        { "reversed", day2, start, 0.0 },
        { "before", start - 5000, start - 10, 0.0 },
        { "after", finish + 10, finish + 5000, 0.0 },
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(task->baselineAtIndex(0)->costFromDate(c.from, c.to, calendar), c.cost) << c.name;
}

TEST_F(BaselineTest, CostItemsOfTheDistribution)
{
    VLBaseline *baseline = savedBaseline(1000.0);
    const VLDateTime day2 = calendar->finishForDate(start, 480, false, false);
    VLTimePhasedBaselineCostDataItem first;
    first.start = start;
    first.finish = day2;
    first.duration = 480;
    first.cost = 300.0;
    VLTimePhasedBaselineCostDataItem lump;
    lump.start = day2;
    lump.finish = day2;
    lump.duration = 0;
    lump.cost = 50.0;
    baseline->timephasedData()->baselineCostData() = { first, lump };
    EXPECT_DOUBLE_EQ(baseline->costFromDate(start, finish, calendar), 350.0);
    EXPECT_DOUBLE_EQ(baseline->costFromDate(start, start + 120, calendar), 75.0);
    EXPECT_DOUBLE_EQ(baseline->costFromDate(day2, finish, calendar), 50.0) << "a zero-length item counts whole";
}

TEST_F(BaselineTest, UsageValuesSpreadOverTheDays)
{
    VLBaseline *baseline = savedBaseline(1000.0);
    baseline->setBaseWork(2400.0);
    baseline->updateUsageDetailValues();
    double cost = 0.0;
    double work = 0.0;
    for (const VLUsageDetailValue &day : baseline->timephasedData()->usageDays().values()) {
        cost += day.cost;
        work += day.work;
    }
    EXPECT_NEAR(cost, 1000.0, 0.01);
    EXPECT_NEAR(work, 2400.0, 0.01);
    baseline->clearUsageDetailValues();
    EXPECT_EQ(baseline->timephasedData()->usageDetailValuesCount(), 0u);
}

TEST_F(BaselineTest, ArchiveRoundTripKeepsDoublePrecisionAndRepairs)
{
    VLBaseline *baseline = savedBaseline(1234567.89);
    baseline->setBaseWork(1.1);
    baseline->setFixedCost(std::nan(""));
    baseline->setFixedCostAccrual(VLCostAccrual::End);
    baseline->setBaselineId(4);
    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(task->baselines().at(0));
    auto read = std::dynamic_pointer_cast<VLBaseline>(VLArchiveDecoder::unarchiveObjectWithData(data));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->archiveClassName(), QStringLiteral("VLTaskBaseline"));
    EXPECT_EQ(read->baselineId(), 4u);
    EXPECT_EQ(read->start(), start);
    EXPECT_EQ(read->finish(), finish);
    EXPECT_EQ(read->saved(), start);
    EXPECT_EQ(read->duration(), 2400);
    EXPECT_EQ(read->fixedCostAccrual(), VLCostAccrual::End);
    EXPECT_EQ(read->baseWork(), 1.1) << "amounts are stored as doubles";
    EXPECT_EQ(read->cost(), 1234567.89) << "no cent is lost to single precision";
    EXPECT_DOUBLE_EQ(read->fixedCost(), 0.0) << "a stored NaN reads as 0";
    EXPECT_EQ(read->timephasedData()->parent(), read.get());

    VLBaseline *empty = task->baselineAtIndex(5);
    auto readEmpty = std::dynamic_pointer_cast<VLBaseline>(VLArchiveDecoder::unarchiveObjectWithData(
        VLArchiveEncoder::archivedDataWithRootObject(task->baselines().at(5))));
    ASSERT_NE(readEmpty, nullptr);
    EXPECT_TRUE(readEmpty->isEmpty());
    EXPECT_EQ(readEmpty->saved(), empty->saved());
}

TEST_F(BaselineTest, DistributionMadeOnFirstUseIsTheOneANewBaselineStartsWith)
{
    // One baseline makes its distribution at once, the other only when it is
    // archived, after its values were set: both archive the same bytes, and
    // the distribution takes none of the values.
    auto early = std::make_shared<VLTaskBaseline>(task);
    ASSERT_NE(early->timephasedData(), nullptr);
    auto late = std::make_shared<VLTaskBaseline>(task);
    EXPECT_EQ(late->existingTimephasedData(), nullptr);
    for (VLBaseline *baseline : { static_cast<VLBaseline *>(early.get()), static_cast<VLBaseline *>(late.get()) }) {
        baseline->setBaselineId(2);
        baseline->setStart(start);
        baseline->setFinish(finish);
        baseline->setDuration(2400);
        baseline->setBaseWork(2400.0);
        baseline->setCost(500.0);
    }
    EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(late),
        VLArchiveEncoder::archivedDataWithRootObject(early));
    const VLTimephasedData *data = late->timephasedData();
    EXPECT_EQ(data->parent(), late.get());
    EXPECT_EQ(data->start(), nullDate);
    EXPECT_EQ(data->finish(), nullDate);
    EXPECT_EQ(data->duration(), 0);
    EXPECT_TRUE(data->data().isEmpty());

    // Copying between baselines whose distributions were never made makes none.
    auto copy = std::make_shared<VLTaskBaseline>(task);
    auto source = std::make_shared<VLTaskBaseline>(task);
    copy->updateValues(*source);
    EXPECT_EQ(copy->existingTimephasedData(), nullptr);
    EXPECT_EQ(source->existingTimephasedData(), nullptr);
}

TEST_F(BaselineTest, RestoringACopyResetsBaselinesSavedSinceAndKeepsTheOthers)
{
    // Baselines are made on first use: a copy taken before baseline 5 was
    // saved has not made it, and putting the copy back must still empty it.
    auto assignment = VLAssignment::assignmentWithProject(fixture.project.get(), task, nullptr, 1.0);
    for (VLEntry *owner : { static_cast<VLEntry *>(task), static_cast<VLEntry *>(assignment.get()) }) {
        SCOPED_TRACE(owner == task ? "task" : "assignment");
        owner->baselineAtIndex(3)->setStart(start);
        owner->baselineAtIndex(3)->setCost(300.0);
        const std::shared_ptr<VLEntry> copy = owner == task ? std::shared_ptr<VLEntry>(task->copy())
                                                            : std::shared_ptr<VLEntry>(assignment->copy());
        owner->baselineAtIndex(5)->setStart(finish);
        owner->baselineAtIndex(3)->setCost(1.0);
        if (owner == task)
            task->updateValues(*std::static_pointer_cast<VLTask>(copy));
        else
            assignment->updateValues(*std::static_pointer_cast<VLAssignment>(copy));
        EXPECT_TRUE(owner->baselineAtIndex(5)->isEmpty());
        EXPECT_EQ(owner->baselineAtIndex(5)->start(), nullDate);
        EXPECT_EQ(owner->baselineAtIndex(3)->start(), start);
        EXPECT_DOUBLE_EQ(owner->baselineAtIndex(3)->cost(), 300.0);
        EXPECT_EQ(owner->baselines().size(), 11);
        EXPECT_EQ(owner->baselineAtIndex(5)->entry(), owner);
        EXPECT_EQ(owner->baselineAtIndex(5)->baselineId(), 5u);
    }
}

// An owner record holding a list of baselines of any length.
struct BaselineListHolder : VLCoding {
    QList<std::shared_ptr<VLBaseline>> list;
    QList<std::shared_ptr<VLBaseline>> read;
    QString archiveClassName() const override { return QStringLiteral("VLTestBaselineListHolder"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeObjectList(QStringLiteral("baselines"), list);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        read = VLBaseline::decodeBaselineList(coder, QStringLiteral("baselines"), nullptr);
    }
};

TEST_F(BaselineTest, BaselineListsOfAnyOtherLengthAreRefused)
{
    VLArchiveClassRegistry::shared().registerClass<BaselineListHolder>(QStringLiteral("VLTestBaselineListHolder"));
    for (int count : { 0, 10, 11, 12 }) {
        SCOPED_TRACE(count);
        auto holder = std::make_shared<BaselineListHolder>();
        for (int i = 0; i < count; ++i)
            holder->list.append(std::make_shared<VLTaskBaseline>(task));
        const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(holder);
        if (count == 11) {
            auto read = std::dynamic_pointer_cast<BaselineListHolder>(VLArchiveDecoder::unarchiveObjectWithData(data));
            ASSERT_NE(read, nullptr);
            ASSERT_EQ(read->read.size(), 11);
            EXPECT_EQ(read->read.at(7)->baselineId(), 7u);
        } else {
            EXPECT_THROW(VLArchiveDecoder::unarchiveObjectWithData(data), VLArchiveException);
        }
    }
}

// The owner's side of the XML hand-over.
struct OwnerReader : VLXMLParserDelegate {
    VLTask *task = nullptr;
    std::shared_ptr<VLBaseline> reading;
    VLBaselineXMLElement element;
    int handedBack = 0;
    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &, const QString &,
        const VLXMLAttributes &) override
    {
        if (name != QLatin1String("Baseline"))
            return;
        reading = std::make_shared<VLTaskBaseline>(task);
        parser->setDelegate(element.beginElement(reading.get(), this));
    }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        if (name != QLatin1String("Baseline") || !reading)
            return;
        ++handedBack;
        VLBaselineXMLElement::storeInEntry(*reading);
        reading.reset();
    }
};

TEST_F(BaselineTest, ReadsMsProjectXmlAndHandsBack)
{
    const QString xmlStart = xmlDateTimeString(start);
    const QString xmlFinish = xmlDateTimeString(finish);
    const QByteArray xml = QStringLiteral("<Task><Baseline><Number>2</Number><Start>%1</Start><Finish>%2</Finish>"
                                          "<DurationFormat>39</DurationFormat><Work>PT8H30M0S</Work>"
                                          "<Cost>12345</Cost><FixedCost> 500 </FixedCost></Baseline>"
                                          "<Baseline><Number>11</Number><Start>%1</Start><Finish>%2</Finish></Baseline>"
                                          "</Task>")
                               .arg(xmlStart, xmlFinish)
                               .toUtf8();
    OwnerReader owner;
    owner.task = task;
    VLXMLEventReader reader(&owner);
    ASSERT_TRUE(reader.parse(xml));
    EXPECT_EQ(owner.handedBack, 2);
    const VLBaseline *second = task->baselineAtIndex(2);
    EXPECT_EQ(second->start(), start);
    EXPECT_EQ(second->finish(), finish);
    EXPECT_EQ(second->duration(), 2400) << "working time between start and finish";
    EXPECT_EQ(second->durationFormat(), VLDurationFormat::EstimatedDays);
    EXPECT_DOUBLE_EQ(second->baseWork(), 510.0);
    EXPECT_DOUBLE_EQ(second->cost(), 123.45);
    EXPECT_DOUBLE_EQ(second->fixedCost(), 5.0);
    for (quint64 i : { 0, 1, 3, 10 })
        EXPECT_TRUE(task->baselineAtIndex(i)->isEmpty()) << "number 11 changes nothing";
}

} // namespace
