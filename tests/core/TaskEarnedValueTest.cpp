#include "CoreTestSupport.h"
#include "VLBaseline.h"
#include "VLEntryStateInfoData.h"
#include "VLLink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class TaskEarnedValueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        task = fixture.addTask(QStringLiteral("Build"), nullptr, 1920);
        second = fixture.addTask(QStringLiteral("Test"));
        third = fixture.addTask(QStringLiteral("Ship"));
        calendar = task->calcCalendar();
    }
    // A four-day task with a baseline of 400 over the same days, half done
    // with an actual cost of 250, status at the end of day two.
    void workedExample()
    {
        VLBaseline *baseline = task->baselineAtIndex(0);
        baseline->setStart(task->start());
        baseline->setFinish(task->finish());
        baseline->setDuration(1920);
        baseline->setDurationFormat(VLDurationFormat::Days);
        baseline->setCost(400.0);
        const VLDateTime dayTwo = calendar->finishForDate(task->start(), 960, false, false);
        task->setPercentComplete(50);
        task->setActualDuration(960);
        task->setActualCost(250.0);
        task->setCompleteThrough(dayTwo);
        fixture->info().setStatusDate(dayTwo);
        task->calculateEVValues();
    }
    TestProject fixture;
    VLTask *task = nullptr;
    VLTask *second = nullptr;
    VLTask *third = nullptr;
    VLCalendar *calendar = nullptr;
};

TEST_F(TaskEarnedValueTest, WorkedExample)
{
    workedExample();
    EXPECT_DOUBLE_EQ(task->acwp(), 250.0);
    EXPECT_DOUBLE_EQ(task->bcwp(), 200.0);
    EXPECT_DOUBLE_EQ(task->bcws(), 200.0);
    EXPECT_DOUBLE_EQ(task->cv(), -50.0);
    EXPECT_DOUBLE_EQ(task->sv(), 0.0);
    EXPECT_DOUBLE_EQ(task->cpi(), 0.8);
    EXPECT_DOUBLE_EQ(task->spi(), 1.0);
    EXPECT_DOUBLE_EQ(task->cvPercent(), -0.25);
    EXPECT_DOUBLE_EQ(task->svPercent(), 0.0);
    EXPECT_DOUBLE_EQ(task->eac(), 562.5);
    EXPECT_DOUBLE_EQ(task->vac(), -162.5);
    EXPECT_DOUBLE_EQ(task->tcpi(), 1.33);
    fixture->projectTask()->calculateEVValues();
    EXPECT_DOUBLE_EQ(fixture->projectTask()->acwp(), 250.0);
    EXPECT_DOUBLE_EQ(fixture->projectTask()->bcwp(), 200.0);
}

TEST_F(TaskEarnedValueTest, RatiosWithoutADivisorAreZero)
{
    task->setPercentComplete(30);
    task->setActualCost(500.0);
    task->setCompleteThrough(task->start());
    fixture->info().setStatusDate(calendar->finishForDate(task->start(), 480, false, false));
    task->setActualDuration(480);
    task->calculateEVValues(); // empty baseline: no BCWP, no BCWS
    for (double value : { task->cpi(), task->spi(), task->cvPercent(), task->svPercent(), task->tcpi() }) {
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_DOUBLE_EQ(value, 0.0);
    }
    EXPECT_DOUBLE_EQ(task->bcwp(), 0.0);
    EXPECT_DOUBLE_EQ(task->eac(), 500.0) << "with a CPI of 0 taken as 1";
    task->setActualDuration(0);
    EXPECT_DOUBLE_EQ(task->eac(), 0.0) << "no actuals: the baseline cost";
    fixture->info().setStatusDate(task->start() - 1440);
    task->setCost(90.0);
    EXPECT_DOUBLE_EQ(task->eac(), 90.0) << "before the start: the cost";
}

TEST_F(TaskEarnedValueTest, IndicatorsAndWarnings)
{
    const auto types = [&] {
        QList<qint32> list;
        for (const auto &info : task->entryStateInfos())
            list << info->type();
        return list;
    };
    task->setConstraintType(VLConstraintType::StartNoEarlierThan);
    task->setConstraintDate(task->start());
    task->setNotes(QStringLiteral("check"));
    task->setDeadline(task->start());
    EXPECT_EQ(types(), (QList<qint32> { 2, 5, 1 }));
    task->updateProjectState();
    EXPECT_EQ(fixture->warnings().size(), 1) << "start-no-earlier-than warns only by its indicator";
    task->setPercentComplete(100);
    EXPECT_EQ(types(), (QList<qint32> { 4, 5 }));
    task->setConstraintType(VLConstraintType::MustStartOn);
    task->updateProjectState();
    EXPECT_EQ(fixture->warnings().size(), 1) << "a complete task adds no warnings";
}

TEST_F(TaskEarnedValueTest, PredecessorAndSuccessorLists)
{
    VLLinkList links;
    QString error;
    EXPECT_TRUE(third->parsePredecessorsString(QStringLiteral("1; ;2SS"), &links, &error)) << qPrintable(error);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.at(0)->predecessor(), task);
    EXPECT_EQ(links.at(1)->type(), VLLinkType::StartToStart);

    links.clear();
    EXPECT_FALSE(third->parsePredecessorsString(QStringLiteral("1;1"), &links, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(links.isEmpty());

    EXPECT_FALSE(third->parsePredecessorsString(QStringLiteral("3"), nullptr, &error))
        << "a task cannot precede itself";
    EXPECT_FALSE(third->parsePredecessorsString(QStringLiteral("99"), nullptr, &error));

    ASSERT_TRUE(fixture->addLink(
        VLLink::linkWithProject(fixture.project.get(), task, third, VLLinkType::FinishToStart), VLChange::None));
    EXPECT_TRUE(task->parseSuccessorsString(QStringLiteral("3"), nullptr, &error)) << "an existing link passes";
    EXPECT_EQ(third->predecessors(), QStringLiteral("1"));
    EXPECT_EQ(task->successors(), QStringLiteral("3"));
    EXPECT_FALSE(third->parseSuccessorsString(QStringLiteral("1"), nullptr, &error)) << "a circular link";
}

TEST_F(TaskEarnedValueTest, ResourceLists)
{
    QString error;
    EXPECT_TRUE(task->parseResourceNamesString(QString(), nullptr, &error));
    EXPECT_FALSE(task->parseResourceNamesString(QStringLiteral(" ;Bob"), nullptr, &error));
    EXPECT_EQ(error, QStringLiteral("A resource name is empty."));
    error = QStringLiteral("earlier");
    EXPECT_FALSE(task->parseResourceNamesString(QStringLiteral("Nobody"), nullptr, &error));
    EXPECT_EQ(error, QStringLiteral("earlier\nThere is no resource named “Nobody”."));
}

} // namespace
