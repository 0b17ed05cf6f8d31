// An assignment's texts, indicators, share of the project's messages, values
// of the current baseline and earned value.
#include "AssignmentTestSupport.h"

#include "VLBaseline.h"
#include "VLEntryStateInfoData.h"
#include "VLProjectStateEntry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{


TEST(AssignmentPropertiesTest, DescriptionNamesTheResourceWithItsShare)
{
    struct Row {
        const char *name;
        VLResourceKind type;
        double units;
        bool withUnits;
    };
    const Row rows[] = {
        { "work at full time", Work, 1.0, false },
        { "work just under full time rounds to it", Work, 0.999, false },
        { "work at half time", Work, 0.5, true },
        { "material", Material, 3.0, true },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AssignmentFixture f;
        VLResource *resource = f.addResource(row.type, QStringLiteral("Ann"));
        VLAssignment *assignment = f.assign(resource, row.units);
        const QString expected
            = row.withUnits ? QStringLiteral("Ann (%1)").arg(assignment->unitString()) : QStringLiteral("Ann");
        EXPECT_EQ(assignment->description(), expected);
    }

    AssignmentFixture f;
    VLAssignment *cost = f.assign(f.addResource(Cost, QStringLiteral("Travel")), 1.0);
    cost->setCost(250.0);
    EXPECT_TRUE(cost->description().startsWith(QStringLiteral("Travel (")));
    EXPECT_TRUE(cost->description().contains(QStringLiteral("250")));
    VLAssignment loose;
    EXPECT_EQ(loose.description(), QString(""));
}

TEST(AssignmentPropertiesTest, UnitTextChangesUnitsButNotPeakUnits)
{
    AssignmentFixture f;
    VLAssignment *assignment = f.assign(f.addResource(Work, QStringLiteral("Ann")), 1.0);
    const double peak = assignment->peakUnits();

    assignment->setUnitString(QString());
    EXPECT_EQ(assignment->units(), 1.0);

    assignment->setUnitString(QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(assignment->units(), 0.5);
    EXPECT_DOUBLE_EQ(assignment->oldUnits(), 1.0);
    EXPECT_DOUBLE_EQ(assignment->peakUnits(), peak);

    // The same units again leave the value before the edit alone.
    assignment->setUnitString(QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(assignment->oldUnits(), 1.0);
}

TEST(AssignmentPropertiesTest, IndicatorsAndProjectMessagesFollowTheState)
{
    struct Row {
        const char *name;
        bool calendarError;
        bool overAllocated;
        qint64 percent;
        VLWorkContour contour;
        bool notes;
        QList<qint32> types;
        qsizetype errors;
        qsizetype warnings;
    };
    const Row rows[] = {
        { "nothing to show", false, false, 0, VLWorkContour::Flat, false, {}, 0, 0 },
        { "calendar error", true, false, 0, VLWorkContour::Flat, false, { VLEntryStateInfoError }, 1, 0 },
        { "over-allocated and open", false, true, 99, VLWorkContour::Flat, false, { VLEntryStateInfoWarning }, 0, 1 },
        { "over-allocated but complete", false, true, 100, VLWorkContour::Flat, false, { VLEntryStateInfoCheckMark }, 0,
            0 },
        { "custom contour with notes", false, false, 10, VLWorkContour::Custom, true,
            { VLEntryStateInfoCustomWorkingTime, VLEntryStateInfoNotes }, 0, 0 },
        { "everything", true, true, 50, VLWorkContour::Custom, true,
            { VLEntryStateInfoError, VLEntryStateInfoWarning, VLEntryStateInfoCustomWorkingTime,
                VLEntryStateInfoNotes },
            1, 1 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AssignmentFixture f;
        VLAssignment *assignment = f.assign(f.addResource(Work, QStringLiteral("Ann")), 1.0);
        assignment->setCalendarError(row.calendarError);
        assignment->setOverAllocated(row.overAllocated);
        assignment->setPercentWorkComplete(row.percent);
        assignment->setWorkContour(row.contour);
        if (row.notes)
            assignment->setNotes(QStringLiteral("Check"));

        QList<qint32> types;
        for (const auto &info : assignment->entryStateInfos()) {
            types.append(info->type());
            EXPECT_FALSE(info->infoString().isEmpty());
        }
        EXPECT_EQ(types, row.types);

        const qsizetype errors = f.project->errors().size();
        const qsizetype warnings = f.project->warnings().size();
        assignment->updateProjectState();
        ASSERT_EQ(f.project->errors().size() - errors, row.errors);
        ASSERT_EQ(f.project->warnings().size() - warnings, row.warnings);
        if (row.errors) {
            EXPECT_EQ(f.project->errors().last()->entry(), assignment);
        }
    }
}

TEST(AssignmentPropertiesTest, BaselineValuesFollowTheCurrentBaseline)
{
    AssignmentFixture f;
    VLAssignment *assignment = f.assign(f.addResource(Work, QStringLiteral("Ann")), 1.0);
    assignment->setBaseWork(960.0);
    assignment->setBaseCost(40.0);
    assignment->setBaseStart(f.start());
    assignment->setBaseWorkBudget(7.0);
    EXPECT_EQ(assignment->baselineAtIndex(0)->baseWork(), 960.0);
    EXPECT_EQ(assignment->baseCost(), 40.0);
    EXPECT_EQ(assignment->baseStart(), f.start());
    EXPECT_EQ(assignment->baseWorkBudget(), 7.0);

    f.project->setCurrentBaselineIndex(3);
    EXPECT_EQ(assignment->baseWork(), 0.0);
    EXPECT_EQ(assignment->baseStart(), nullDate);
    EXPECT_DOUBLE_EQ(assignment->workVariance(), assignment->work());
}

TEST(AssignmentPropertiesTest, EarnedValueWithoutBaselineOrProgressIsZero)
{
    AssignmentFixture f(5 * Day);
    VLResource *resource = f.addResource(Work, QStringLiteral("Ann"));
    resource->setStandardRate(1.0);
    resource->updateCostRateTable();
    VLAssignment *assignment = f.assign(resource, 1.0);
    assignment->calculateCosts();
    f.project->info().setStatusDate(assignment->finish());
    f.project->recalcProjectWithRootTask(nullptr, true);

    EXPECT_EQ(assignment->acwp(), 0.0);
    EXPECT_EQ(assignment->bcwp(), 0.0);
    EXPECT_EQ(assignment->bcws(), 0.0);
    for (double value : { assignment->cpi(), assignment->spi(), assignment->cvPercent(), assignment->svPercent(),
             assignment->tcpi(), assignment->eac(), assignment->vac() })
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(assignment->cpi(), 0.0);
    EXPECT_EQ(assignment->spi(), 0.0);
}

TEST(AssignmentPropertiesTest, EarnedValueAgainstASavedBaseline)
{
    AssignmentFixture f(5 * Day);
    VLResource *resource = f.addResource(Work, QStringLiteral("Ann"));
    resource->setStandardRate(1.0);
    resource->updateCostRateTable();
    VLAssignment *assignment = f.assign(resource, 1.0);
    assignment->calculateCosts();
    f.project->recalcProjectWithRootTask(nullptr, true);
    ASSERT_GT(assignment->cost(), 0.0);
    assignment->saveBaseline(0);
    assignment->baselineAtIndex(0)->updateUsageDetailValues();

    // Status at the finish: the whole baseline is scheduled by then.
    f.project->info().setStatusDate(assignment->finish());
    assignment->calculateEVValues();
    EXPECT_NEAR(assignment->bcws(), assignment->baseCost(), 0.01);
    EXPECT_EQ(assignment->bcwp(), 0.0);
    EXPECT_DOUBLE_EQ(assignment->sv(), -assignment->bcws());

    // Status before the start: nothing is scheduled yet.
    f.project->info().setStatusDate(assignment->start() - 1);
    assignment->calculateEVValues();
    EXPECT_EQ(assignment->bcws(), 0.0);
    EXPECT_EQ(assignment->acwp(), 0.0);
    EXPECT_EQ(assignment->eac(), assignment->cost());
}

} // namespace
