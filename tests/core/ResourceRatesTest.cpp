#include "AssignmentTestSupport.h"
#include "CoreTestSupport.h"
#include "VLBaseline.h"
#include "VLEntryStateInfoData.h"
#include "VLResource.h"
#include "VLResourceCostRateTableItem.h"

#include <gtest/gtest.h>

namespace
{

VLResourceCostRateTableItemPtr row(VLDateTime end, double standard, double costPerUse = 0.0)
{
    auto item = VLResourceCostRateTableItem::costRateTableItem();
    item->setEndDate(end);
    item->setStandardRate(standard);
    item->setCostPerUse(costPerUse);
    return item;
}

TEST(ResourceRatesTest, TableARowOfTheCurrentDateMirrorsTheRates)
{
    TestProject fixture;
    const VLDateTime today = fixture->currentDate();
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    resource->addCostRateItems({ row(today - 1440, 0.25, 1.0), row(today + 1440, 0.5, 2.0), row(lastDate, 0.75) }, 0);
    // The row that has not ended gives the resource its rates.
    EXPECT_DOUBLE_EQ(resource->standardRate(), 0.5);
    EXPECT_DOUBLE_EQ(resource->costPerUse(), 2.0);

    resource->setStandardRate(0.6);
    resource->standardRateDidChange(false);
    EXPECT_DOUBLE_EQ(resource->costRateTableA().at(1)->standardRate(), 0.6);
    EXPECT_DOUBLE_EQ(resource->costRateTableA().at(0)->standardRate(), 0.25) << "an ended row keeps its rate";
    EXPECT_DOUBLE_EQ(resource->costRateTableA().at(2)->standardRate(), 0.75);

    EXPECT_EQ(resource->costRateTableItemForDate(0, today + 2 * 1440), resource->costRateTableA().at(2).get());
    EXPECT_EQ(resource->costRateTableItemForDate(0, today - 2 * 1440), resource->costRateTableA().at(0).get());

    // An empty list and an index above 4 change nothing.
    resource->addCostRateItems({}, 1);
    resource->addCostRateItems({ row(lastDate, 9.0) }, 5);
    EXPECT_EQ(resource->costRateTableB().size(), 1);
    EXPECT_DOUBLE_EQ(resource->costRateTableB().first()->standardRate(), 0.0);
}

TEST(ResourceRatesTest, CostOverARangeCrossingARateChange)
{
    // Work of 8 h a day Mon-Fri; the rate doubles from Wednesday on. The
    // assignment's cost takes each day's rate from the row in force then.
    AssignmentFixture f(2400);
    VLResource *worker = f.addResource(Work, QStringLiteral("Worker"));
    const VLDateTime wednesday = f.start() + 2 * 1440;
    worker->addCostRateItems({ row(wednesday - 1, 1.0 / 60.0), row(lastDate, 2.0 / 60.0) }, 0);
    VLAssignment *assignment = f.assign(worker, 1.0);
    f.project->recalcProjectWithRootTask(nullptr, true);
    assignment->calculateCosts();
    // Two days at 8 per day, three at 16 per day.
    EXPECT_NEAR(assignment->cost(), 2 * 8.0 + 3 * 16.0, 1e-6);
}

TEST(ResourceRatesTest, SetCostRateTablesUndoAndRedoAlternate)
{
    TestProject fixture;
    auto resource = VLResource::resourceWithProject(fixture.project.get());
    fixture->addResource(resource);
    fixture.endUndoStep();
    resource->setCostRateTables(
        { { row(lastDate, 0.5) }, { row(lastDate, 1.5) } }, VLChange::RegisterUndo | VLChange::Notify);
    fixture.endUndoStep();
    EXPECT_DOUBLE_EQ(resource->standardRate(), 0.5);
    EXPECT_DOUBLE_EQ(resource->costRateTableB().first()->standardRate(), 1.5);
    ASSERT_EQ(resource->costRateTableC().size(), 1);
    EXPECT_DOUBLE_EQ(resource->costRateTableC().first()->standardRate(), 0.0);

    fixture.undoManager->undo();
    EXPECT_DOUBLE_EQ(resource->standardRate(), 0.0);
    EXPECT_DOUBLE_EQ(resource->costRateTableB().first()->standardRate(), 0.0);
    ASSERT_TRUE(fixture.undoManager->canRedo()) << "undo leaves a redo";
    fixture.undoManager->redo();
    EXPECT_DOUBLE_EQ(resource->standardRate(), 0.5);
    EXPECT_DOUBLE_EQ(resource->costRateTableB().first()->standardRate(), 1.5);
}

TEST(ResourceRatesTest, TypeChanges)
{
    TestProject fixture;
    VLResource resource(fixture.project.get());
    resource.setStandardRate(1.0);
    resource.setMaterialLabel(QStringLiteral("t"));
    resource.setEmailAddress(QStringLiteral("a@b.org"));
    resource.calendar()->setName(QStringLiteral("Own"));
    resource.setType(VLResourceKind::Material);
    resource.typeDidChange(true);
    EXPECT_DOUBLE_EQ(resource.standardRate(), 0.0);
    EXPECT_EQ(resource.standardRateFormat(), VLUnitFormat::NoTimeUnit);
    EXPECT_EQ(resource.overtimeRateFormat(), VLUnitFormat::NoTimeUnit);
    EXPECT_TRUE(resource.emailAddress().isEmpty());
    EXPECT_DOUBLE_EQ(resource.maxUnits(), 1.0);
    resource.setType(VLResourceKind::Work);
    resource.typeDidChange(true);
    EXPECT_TRUE(resource.materialLabel().isEmpty());
    EXPECT_EQ(resource.standardRateFormat(), fixture->options().standardRateFormat());
    EXPECT_DOUBLE_EQ(resource.maxUnits(), 1.0);
}

TEST(ResourceRatesTest, TotalsFromAssignments)
{
    AssignmentFixture f(2400);
    VLResource *worker = f.addResource(Work, QStringLiteral("Worker"));
    worker->calculateCostsAndWorkValues();
    EXPECT_EQ(worker->start(), nullDate);
    EXPECT_EQ(worker->work(), 0.0);

    VLTask *second = f.fixture.addTask(QStringLiteral("Second"), nullptr, 1440);
    VLAssignment *a = f.assign(worker, 1.0);
    VLAssignment *b = f.assign(worker, 1.0, second);
    a->setWork(960);
    a->setActualWork(480);
    b->setWork(1440);
    b->setOverAllocated(true);
    worker->calculateCostsAndWorkValues();
    EXPECT_DOUBLE_EQ(worker->work(), 2400);
    EXPECT_DOUBLE_EQ(worker->actualWork(), 480);
    EXPECT_EQ(worker->percentWorkComplete(), 20);
    EXPECT_TRUE(worker->overAllocated());
    EXPECT_EQ(worker->start(), std::min(a->start(), b->start()));
    EXPECT_EQ(worker->finish(), std::max(a->finish(), b->finish()));

    a->setActualWork(5000);
    worker->calculateCostsAndWorkValues();
    EXPECT_DOUBLE_EQ(worker->actualWork(), worker->work()) << "actual work is cut to the work";

    worker->removeAssignment(a);
    worker->removeAssignment(b);
    EXPECT_EQ(worker->work(), 0.0);
    EXPECT_EQ(worker->overtimeWork(), 0.0);
}

TEST(ResourceRatesTest, BaselinesAndIndicators)
{
    TestProject fixture;
    VLResource resource(fixture.project.get());
    resource.setWork(600);
    resource.setCost(120);
    resource.setStart(fixture->startDate());
    resource.setFinish(fixture->startDate() + 1440);
    resource.saveBaseline(0);
    EXPECT_DOUBLE_EQ(resource.baseWork(), 600);
    EXPECT_DOUBLE_EQ(resource.baseCost(), 120);
    resource.setCost(150);
    EXPECT_DOUBLE_EQ(resource.costVariance(), 30);
    EXPECT_DOUBLE_EQ(resource.vac(), -30);
    resource.clearBaseline(0);
    EXPECT_TRUE(resource.baselineAtIndex(0)->isEmpty());
    EXPECT_EQ(resource.bcws(), 0.0);

    resource.setOverAllocated(true);
    resource.setNotes(QStringLiteral("call first"));
    resource.setCustomStyleName(fixture->currentViewName(), QStringLiteral("Red"));
    const auto infos = resource.entryStateInfos();
    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(infos.at(0)->type(), 1);
    EXPECT_EQ(infos.at(1)->type(), 5);
    EXPECT_EQ(infos.at(2)->type(), 10);
    EXPECT_EQ(VLResource::entryTypes(),
        QStringList({ QStringLiteral("VLResourceTypeWork"), QStringLiteral("VLResourceTypeMaterial"),
            QStringLiteral("VLResourceTypeCost") }));
}

} // namespace
