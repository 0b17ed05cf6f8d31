// The <Assignment> element of MS Project XML: written, read back into a fresh
// assignment of the same project, the units of material resources, cost
// assignments, the progress of tasks without resources, and values out of
// range.

#include "AssignmentTestSupport.h"
#include "XMLElementTestSupport.h"

#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLAssignmentXMLElement.h"
#include "VLBaseline.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

namespace
{

struct AssignmentXMLFixture : ::testing::Test {
    AssignmentFixture fixture;

    // A fresh assignment of the project made the way the document reader
    // makes one, then read from the element.
    VLAssignmentPtr read(const QString &xml, XMLElementDriver *driver = nullptr)
    {
        VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(fixture.project, nullptr, nullptr, 1.0);
        VLAssignmentXMLElement element;
        const bool ok = readElement(
            xml, QStringLiteral("Assignment"),
            [&](VLXMLParserDelegate *reader) { return element.beginElement(assignment.get(), reader); }, driver);
        EXPECT_TRUE(ok || driver) << qPrintable(xml);
        return assignment;
    }

    QString wrap(const QString &children, VLResource *resource) const
    {
        return QStringLiteral("<Assignment><UID>40</UID><TaskUID>%1</TaskUID><ResourceUID>%2</ResourceUID>")
                   .arg(fixture.task->uid())
                   .arg(resource ? qint64(resource->uid()) + 1 : -65535)
            + children + QStringLiteral("</Assignment>");
    }
};

TEST_F(AssignmentXMLFixture, WrittenAssignmentReadsBackWithItsIdentity)
{
    VLResource *resource = fixture.addResource(Work, QStringLiteral("Ann"));
    VLAssignment *assignment = fixture.assign(resource, 0.5);
    fixture.project->recalcProjectWithRootTask(nullptr, true);
    assignment->setNotes(QStringLiteral("a ]]> b\nc"));
    assignment->setCostRateTable(3);

    const QString xml = VLAssignmentXMLElement::xmlRepresentation(*assignment, QStringLiteral("    "));
    bool wellFormed = false;
    const ChildNameCollector children = childrenOf(xml, &wellFormed);
    ASSERT_TRUE(wellFormed) << qPrintable(xml);
    EXPECT_EQ(children.texts.value(QStringLiteral("UID")), QString::number(assignment->uid()));
    EXPECT_EQ(children.texts.value(QStringLiteral("ResourceUID")), QString::number(resource->uid() + 1));
    EXPECT_EQ(children.names.count(QStringLiteral("Notes")), 1);
    EXPECT_FALSE(children.names.contains(QStringLiteral("Stop")));
    EXPECT_FALSE(children.names.contains(QStringLiteral("ActualStart")));
    EXPECT_EQ(orderViolations(children.names, QStringLiteral("Assignment")), QStringList());

    const VLAssignmentPtr copy = read(xml);
    // No drift: the UID reads back as it was written.
    EXPECT_EQ(copy->uid(), assignment->uid());
    EXPECT_EQ(copy->task(), fixture.task);
    EXPECT_EQ(copy->resource(), resource);
    EXPECT_TRUE(copy->isEqual(assignment));
    EXPECT_DOUBLE_EQ(copy->units(), 0.5);
    EXPECT_DOUBLE_EQ(copy->work(), assignment->work());
    EXPECT_EQ(copy->start(), assignment->start());
    EXPECT_EQ(copy->finish(), assignment->finish());
    EXPECT_EQ(copy->duration(), assignment->duration());
    EXPECT_EQ(copy->costRateTable(), 3u);
    EXPECT_EQ(copy->notes(), assignment->notes());
}

TEST_F(AssignmentXMLFixture, MaterialUnitsAreWrittenPerHour)
{
    struct Case {
        const char *name;
        double units;
        VLUnitFormat accrual;
        const char *written;
    } const cases[] = {
        { "fixed amount", 3.0, VLUnitFormat::None, "3.000000" },
        { "per hour", 2.0, VLUnitFormat::Hours, "2.000000" },
        { "per day", 16.0, VLUnitFormat::Days, "2.000000" },
        { "per minute", 0.5, VLUnitFormat::Minutes, "30.000000" },
    };
    VLResource *material = fixture.addResource(Material, QStringLiteral("Sand"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLAssignment *assignment = fixture.assign(material, c.units);
        assignment->setUnitAccrual(c.accrual);
        const QString xml = VLAssignmentXMLElement::xmlRepresentation(*assignment, QString());
        EXPECT_EQ(childrenOf(xml).texts.value(QStringLiteral("Units")), QLatin1String(c.written));
        const VLAssignmentPtr copy = read(xml);
        EXPECT_DOUBLE_EQ(copy->units(), c.units);
        EXPECT_EQ(copy->unitAccrual(), c.accrual);
        fixture.task->removeAssignment(assignment);
        material->removeAssignment(assignment);
    }
}

TEST_F(AssignmentXMLFixture, CostAssignmentCarriesItsCostAsWork)
{
    VLResource *cost = fixture.addResource(Cost, QStringLiteral("Travel"));
    VLAssignment *assignment = fixture.assign(cost, VLAssignment::VLCostResourceUnits);
    const QString xml = VLAssignmentXMLElement::xmlRepresentation(*assignment, QString());
    const ChildNameCollector children = childrenOf(xml);
    EXPECT_EQ(children.texts.value(QStringLiteral("Work")), QStringLiteral("PT0H0M17.28S"));
    EXPECT_FALSE(children.names.contains(QStringLiteral("WorkVariance")));
    EXPECT_FALSE(children.names.contains(QStringLiteral("Units")));

    const VLAssignmentPtr copy = read(wrap(QStringLiteral("<Cost>12550</Cost><ActualCost>5000</ActualCost>"), cost));
    EXPECT_DOUBLE_EQ(copy->units(), VLAssignment::VLCostResourceUnits);
    EXPECT_DOUBLE_EQ(copy->cost(), 125.5);
}

TEST_F(AssignmentXMLFixture, ProgressOfATaskWithoutResourcesGoesToTheTask)
{
    // MS Project writes the span of a task without resources as an
    // assignment of resource -65535; the task takes its distribution.
    const VLDateTime start = fixture.task->start();
    const VLAssignmentPtr pseudo = read(wrap(QStringLiteral("<Start>%1</Start><Finish>%2</Finish><Work>PT0H0M0S</Work>")
                                                 .arg(xmlDateTimeString(start), xmlDateTimeString(start + 540)),
        nullptr));
    EXPECT_EQ(pseudo->resource(), nullptr);
    EXPECT_EQ(pseudo->task(), fixture.task);
    EXPECT_EQ(pseudo->duration(), 480);
    EXPECT_EQ(fixture.task->start(), start);
    EXPECT_EQ(fixture.task->finish(), start + 540);
    EXPECT_EQ(fixture.task->duration(), 480);
}

TEST_F(AssignmentXMLFixture, CodesThatNameNothingChangeNothing)
{
    VLResource *resource = fixture.addResource(Work, QStringLiteral("Ann"));
    XMLElementDriver driver;
    const VLAssignmentPtr assignment
        = read(wrap(QStringLiteral("<CostRateTable>9</CostRateTable>"
                                   "<RateScale>12</RateScale><WorkContour>99</WorkContour>"
                                   "<Baseline><Number>11</Number><Cost>100</Cost></Baseline>"),
                   resource),
            &driver);
    EXPECT_EQ(driver.errors, 0);
    EXPECT_EQ(assignment->costRateTable(), 0u);
    EXPECT_EQ(assignment->unitAccrual(), VLUnitFormat::None);
    EXPECT_EQ(assignment->workContour(), VLWorkContour::Flat);
    for (quint64 index = 0; index <= 10; ++index)
        EXPECT_EQ(assignment->baselineAtIndex(index)->cost(), 0.0);
}

TEST_F(AssignmentXMLFixture, ValuesNoScheduleCanHoldAreReportedAsErrors)
{
    VLResource *resource = fixture.addResource(Work, QStringLiteral("Ann"));
    const char *const elements[] = {
        "<PercentWorkComplete>400</PercentWorkComplete>",
        "<Units>-2</Units>",
        "<Work>-PT8H0M0S</Work>",
        "<ActualWork>PT999999999999H0M0S</ActualWork>",
        "<Delay>-99999999999999999</Delay>",
    };
    for (const char *element : elements) {
        SCOPED_TRACE(element);
        XMLElementDriver driver;
        const VLAssignmentPtr assignment = read(wrap(QLatin1String(element), resource), &driver);
        EXPECT_TRUE(driver.gotBack);
        EXPECT_EQ(driver.errors, 1);
        EXPECT_LE(assignment->percentWorkComplete(), 100);
        EXPECT_GE(assignment->units(), 0.0);
        EXPECT_GE(assignment->work(), 0.0);
    }
}

TEST_F(AssignmentXMLFixture, UnknownTaskOrResourceLeavesThemUnset)
{
    const VLAssignmentPtr assignment = read(
        QStringLiteral("<Assignment><UID>1</UID><TaskUID>999</TaskUID><ResourceUID>77</ResourceUID></Assignment>"));
    EXPECT_EQ(assignment->task(), nullptr);
    EXPECT_EQ(assignment->resource(), nullptr);
}

TEST_F(AssignmentXMLFixture, StartOrderAndEquality)
{
    VLResource *ann = fixture.addResource(Work, QStringLiteral("Ann"));
    VLResource *bo = fixture.addResource(Work, QStringLiteral("Bo"));
    VLAssignment *first = fixture.assign(ann, 1.0);
    VLAssignment *second = fixture.assign(bo, 1.0);
    second->setStart(first->start() + 60);
    EXPECT_EQ(first->compareStartDate(*second), -1);
    EXPECT_EQ(second->compareStartDate(*first), 1);
    EXPECT_EQ(first->compareStartDate(*first), 0);
    EXPECT_FALSE(first->isEqual(second));
    EXPECT_FALSE(first->isEqual(nullptr));
}

TEST_F(AssignmentXMLFixture, WritingChangesNothingOfTheAssignment)
{
    VLResource *resource = fixture.addResource(Work, QStringLiteral("Ann"));
    VLAssignment *assignment = fixture.assign(resource, 1.0);
    const QByteArray before = VLArchiveEncoder::archivedDataWithRootObject(assignment->shared_from_this());
    VLAssignmentXMLElement::xmlRepresentation(*assignment, QString());
    EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(assignment->shared_from_this()), before);
}

} // namespace
