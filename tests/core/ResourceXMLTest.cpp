// The <Resource> element of MS Project XML: written, read back into a fresh
// resource, read from MS Project's own files, and kept safe from hostile text
// and out-of-range values.

#include "CoreTestSupport.h"
#include "XMLElementTestSupport.h"

#include "VLArchiveEncoder.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceAvailabilityItem.h"
#include "VLResourceCostRateTableItem.h"
#include "VLResourceXMLElement.h"

#include <gtest/gtest.h>

namespace
{

struct ResourceXMLFixture : ::testing::Test {
    TestProject fixture;

    VLResource *addResource(const QString &name, VLResourceKind type = VLResourceKind::Work)
    {
        auto resource = VLResource::resourceWithProject(fixture.project.get());
        resource->setName(name);
        resource->setType(type);
        fixture->addResource(resource);
        return resource.get();
    }

    std::shared_ptr<VLResource> read(const QString &xml, XMLElementDriver *driver = nullptr, VLProject *into = nullptr)
    {
        auto resource = std::make_shared<VLResource>(into ? into : fixture.project.get());
        VLResourceXMLElement element;
        const bool ok = readElement(
            xml, QStringLiteral("Resource"),
            [&](VLXMLParserDelegate *reader) { return element.beginElement(resource.get(), reader); }, driver);
        EXPECT_TRUE(ok || driver) << qPrintable(xml);
        return resource;
    }

    static QString wrap(const QString &children)
    {
        return QStringLiteral("<Resource>") + children + QStringLiteral("</Resource>");
    }

    static std::shared_ptr<VLResourceCostRateTableItem> row(
        VLDateTime start, VLDateTime end, double rate, VLUnitFormat format, double costPerUse)
    {
        auto item = VLResourceCostRateTableItem::costRateTableItem();
        item->setStartDate(start);
        item->setEndDate(end);
        item->setStandardRate(rate);
        item->setStandardRateFormat(format);
        item->setOvertimeRate(rate * 2.0);
        item->setOvertimeRateFormat(format);
        item->setCostPerUse(costPerUse);
        return item;
    }
};

const QString hostileText = QStringLiteral("R&D <lab> ]]></Notes><UID>99</UID>\nline two\x01");

void expectSameTables(const VLResource &a, const VLResource &b)
{
    for (quint64 table = 0; table < 5; ++table) {
        SCOPED_TRACE(table);
        const VLResourceCostRateTable &left = a.costRateTableAtIndex(table);
        const VLResourceCostRateTable &right = b.costRateTableAtIndex(table);
        ASSERT_EQ(left.size(), right.size());
        for (qsizetype i = 0; i < left.size(); ++i)
            EXPECT_TRUE(left.at(i)->isEqualTo(*right.at(i))) << "row " << i;
    }
}

TEST_F(ResourceXMLFixture, WrittenResourceReadsBackIntoAFreshResource)
{
    VLResource *resource = addResource(QStringLiteral("Ann Lee"));
    resource->setNotes(hostileText);
    resource->setCode(QStringLiteral("<code>"));
    resource->setGroup(QStringLiteral("Design & Build"));
    resource->setEmailAddress(QStringLiteral("ann@example.com"));
    resource->setMaxUnits(0.5);
    resource->setAccrueAt(VLCostAccrual::Prorated);
    resource->setStandardRate(0.5); // 30 an hour
    resource->setStandardRateFormat(VLUnitFormat::Hours);
    resource->setOvertimeRate(100.0);
    resource->setOvertimeRateFormat(VLUnitFormat::NoTimeUnit);
    resource->setCostPerUse(7.25);
    resource->setGeneric(true);
    resource->updateCostRateTable();
    const VLDateTime start = fixture->startDate();
    resource->addCostRateItems({ row(nullDate, start + 14400, 15.0 / 60, VLUnitFormat::Hours, 1.0),
                                   row(start + 14400, lastDate, 250.0 / 480, VLUnitFormat::Days, 2.0) },
        0);
    resource->setStandardRate(0.5);
    resource->setStandardRateFormat(VLUnitFormat::Hours);
    resource->setOvertimeRate(100.0);
    resource->setOvertimeRateFormat(VLUnitFormat::NoTimeUnit);
    resource->setCostPerUse(7.25);
    resource->updateCostRateTable();
    resource->addCostRateItems({ row(nullDate, lastDate, 42.5 / 60, VLUnitFormat::Hours, 0.0) }, 1);
    // A yearly rate per minute has no exact cents per hour.
    resource->addCostRateItems({ row(start, start + 2880, 1000.0 / 2400, VLUnitFormat::Weeks, 3.0),
                                   row(start + 2880, lastDate, 50000.0 / 124800, VLUnitFormat::Years, 0.0) },
        4);
    resource->addAvailabilityItems({ std::make_shared<VLResourceAvailabilityItem>(start, start + 10080, 0.5) });
    resource->baselineAtIndex(2)->setBaseWork(960.0);
    resource->baselineAtIndex(2)->setCost(480.5);

    const QString xml = VLResourceXMLElement::xmlRepresentation(*resource, QStringLiteral("  "));
    bool wellFormed = false;
    const ChildNameCollector children = childrenOf(xml, &wellFormed);
    ASSERT_TRUE(wellFormed) << qPrintable(xml);
    EXPECT_EQ(children.names.count(QStringLiteral("Notes")), 1);
    EXPECT_EQ(children.names.count(QStringLiteral("Rates")), 1);
    EXPECT_EQ(children.texts.value(QStringLiteral("UID")), QString::number(resource->uid() + 1));
    EXPECT_EQ(children.texts.value(QStringLiteral("StandardRate")), QStringLiteral("30.00"));
    EXPECT_EQ(children.texts.value(QStringLiteral("OvertimeRate")), QStringLiteral("100.00"));
    EXPECT_EQ(children.texts.value(QStringLiteral("AccrueAt")), QStringLiteral("3"));
    EXPECT_EQ(children.texts.value(QStringLiteral("CostPerUse")), QStringLiteral("725"));

    // Read as an import reads it: into a project of its own.
    TestProject imported;
    const std::shared_ptr<VLResource> copy = read(xml, nullptr, imported.project.get());
    EXPECT_EQ(copy->uid(), resource->uid());
    EXPECT_EQ(copy->name(), resource->name());
    EXPECT_EQ(copy->notes(), QString(resource->notes()).remove(QChar(1)));
    EXPECT_EQ(copy->code(), resource->code());
    EXPECT_EQ(copy->group(), resource->group());
    EXPECT_EQ(copy->emailAddress(), resource->emailAddress());
    EXPECT_EQ(copy->initials(), resource->initials());
    EXPECT_EQ(copy->type(), VLResourceKind::Work);
    EXPECT_DOUBLE_EQ(copy->maxUnits(), 0.5);
    EXPECT_EQ(copy->accrueAt(), VLCostAccrual::Prorated);
    EXPECT_DOUBLE_EQ(copy->standardRate(), resource->standardRate());
    EXPECT_EQ(copy->standardRateFormat(), VLUnitFormat::Hours);
    EXPECT_DOUBLE_EQ(copy->overtimeRate(), 100.0);
    EXPECT_EQ(copy->overtimeRateFormat(), VLUnitFormat::NoTimeUnit);
    EXPECT_DOUBLE_EQ(copy->costPerUse(), 7.25);
    EXPECT_TRUE(copy->generic());
    expectSameTables(*copy, *resource);
    ASSERT_EQ(copy->availability().size(), 1);
    EXPECT_TRUE(*copy->availability().first() == *resource->availability().first());
    EXPECT_DOUBLE_EQ(copy->baselineAtIndex(2)->baseWork(), 960.0);
    EXPECT_DOUBLE_EQ(copy->baselineAtIndex(2)->cost(), 480.5);
}

TEST_F(ResourceXMLFixture, ChildrenFollowMicrosoftProjectsOrder)
{
    VLResource *resource = addResource(QStringLiteral("Bo"));
    resource->setNotes(QStringLiteral("n"));
    resource->setCode(QStringLiteral("c"));
    const QStringList written = childrenOf(VLResourceXMLElement::xmlRepresentation(*resource, QString())).names;
    EXPECT_EQ(orderViolations(written, QStringLiteral("Resource")), QStringList());
}

TEST_F(ResourceXMLFixture, KindsOfResourcesKeepTheirKind)
{
    struct Case {
        const char *name;
        VLResourceKind type;
        const char *fileType;
        bool costFlag;
        bool maxUnits;
    } const cases[] = {
        { "work", VLResourceKind::Work, "1", false, true },
        { "material", VLResourceKind::Material, "0", false, false },
        { "cost", VLResourceKind::Cost, "0", true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLResource *resource = addResource(QString::fromLatin1(c.name), c.type);
        const QString xml = VLResourceXMLElement::xmlRepresentation(*resource, QString());
        const ChildNameCollector children = childrenOf(xml);
        EXPECT_EQ(children.texts.value(QStringLiteral("Type")), QLatin1String(c.fileType));
        EXPECT_EQ(children.texts.value(QStringLiteral("IsCostResource")), QLatin1String(c.costFlag ? "1" : "0"));
        EXPECT_EQ(children.names.contains(QStringLiteral("MaxUnits")), c.maxUnits);
        EXPECT_EQ(read(xml)->type(), c.type);
    }
}

TEST_F(ResourceXMLFixture, RatesOfTableBAloneLeaveTheResourceItsRates)
{
    const std::shared_ptr<VLResource> resource = read(wrap(QStringLiteral(
        "<UID>3</UID><Name>Kim</Name><StandardRate>60</StandardRate><StandardRateFormat>2</StandardRateFormat>"
        "<Rates><Rate><RateTable>1</RateTable><StandardRate>120</StandardRate><OvertimeRate>0</OvertimeRate>"
        "<CostPerUse>150</CostPerUse><StandardRateFormat>2</StandardRateFormat>"
        "<OvertimeRateFormat>2</OvertimeRateFormat></Rate>"
        "<Rate><RateTable>9</RateTable><StandardRate>5</StandardRate></Rate></Rates>")));
    EXPECT_DOUBLE_EQ(resource->standardRate(), 1.0);
    ASSERT_EQ(resource->costRateTableA().size(), 1);
    EXPECT_DOUBLE_EQ(resource->costRateTableA().first()->standardRate(), 1.0);
    ASSERT_EQ(resource->costRateTableB().size(), 1);
    EXPECT_DOUBLE_EQ(resource->costRateTableB().first()->standardRate(), 2.0);
    EXPECT_DOUBLE_EQ(resource->costRateTableB().first()->costPerUse(), 1.5);
    for (quint64 table = 2; table < 5; ++table)
        EXPECT_EQ(resource->costRateTableAtIndex(table).size(), 1);
    EXPECT_EQ(resource->uid(), 2u);
}

TEST_F(ResourceXMLFixture, CodesThatNameNothingChangeNothing)
{
    XMLElementDriver driver;
    const std::shared_ptr<VLResource> resource
        = read(wrap(QStringLiteral("<UID>4</UID><Name>Odd</Name><Type>7</Type><AccrueAt>9</AccrueAt>"
                                   "<StandardRateFormat>99</StandardRateFormat>"
                                   "<Baseline><Number>12</Number><Cost>500</Cost></Baseline>")),
            &driver);
    EXPECT_EQ(driver.errors, 0);
    EXPECT_EQ(resource->type(), VLResourceKind::Work);
    EXPECT_EQ(resource->accrueAt(), VLCostAccrual::Prorated);
    EXPECT_EQ(resource->standardRateFormat(), VLUnitFormat::NoTimeUnit);
    for (quint64 index = 0; index <= 10; ++index)
        EXPECT_EQ(resource->baselineAtIndex(index)->cost(), 0.0);
}

TEST_F(ResourceXMLFixture, ValuesNoScheduleCanHoldAreReportedAsErrors)
{
    const char *const elements[] = {
        "<MaxUnits>-3</MaxUnits>",
        "<StandardRate>-60</StandardRate>",
        "<AvailabilityPeriods><AvailabilityPeriod><AvailableUnits>-1</AvailableUnits></AvailabilityPeriod>"
        "</AvailabilityPeriods>",
        "<Rates><Rate><RateTable>1</RateTable><StandardRate>-5</StandardRate></Rate></Rates>",
    };
    for (const char *element : elements) {
        SCOPED_TRACE(element);
        XMLElementDriver driver;
        const std::shared_ptr<VLResource> resource
            = read(wrap(QStringLiteral("<UID>4</UID><Name>Odd</Name>") + QLatin1String(element)), &driver);
        EXPECT_TRUE(driver.gotBack);
        EXPECT_EQ(driver.errors, 1);
        EXPECT_GE(resource->maxUnits(), 0.0);
        EXPECT_GE(resource->standardRate(), 0.0);
    }
}

TEST_F(ResourceXMLFixture, UnnamedResourceGetsAUniqueName)
{
    addResource(QStringLiteral("Imported Resource"));
    const std::shared_ptr<VLResource> resource = read(wrap(QStringLiteral("<UID>8</UID><Name></Name>")));
    EXPECT_FALSE(resource->name().isEmpty());
    EXPECT_NE(resource->name(), QStringLiteral("Imported Resource"));
    EXPECT_TRUE(resource->name().startsWith(QStringLiteral("Imported Resource")));
}

TEST_F(ResourceXMLFixture, ReadsResourcesOfMicrosoftProjectsFiles)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList resources
        = corpusElements(QStringLiteral("resource-type-project2013-mspdi.xml"), QStringLiteral("Resource"));
    ASSERT_GE(resources.size(), 2);
    // MS Project's resource 0 stands for "no resource": it reads as UID -1,
    // which the document reader drops.
    EXPECT_EQ(qint64(read(resources.at(0))->uid()), -1);
    const std::shared_ptr<VLResource> cost = read(resources.at(1));
    EXPECT_EQ(cost->name(), QStringLiteral("Cost Resource 1"));
    EXPECT_EQ(cost->type(), VLResourceKind::Cost);
    EXPECT_EQ(cost->uid(), 0u);
    EXPECT_EQ(cost->accrueAt(), VLCostAccrual::Prorated);
    EXPECT_EQ(cost->calendarUID(), 3);
}

TEST_F(ResourceXMLFixture, WritingChangesNothingOfTheResource)
{
    VLResource *resource = addResource(QStringLiteral("Zed"));
    resource->setStandardRateFormat(VLUnitFormat::None); // outside 1 to 8: written as 8
    resource->setNotes(hostileText);
    const QString calendarName = resource->calendar() ? resource->calendar()->name() : QString();
    const QByteArray before = VLArchiveEncoder::archivedDataWithRootObject(resource->shared_from_this());
    const QString xml = VLResourceXMLElement::xmlRepresentation(*resource, QString());
    EXPECT_EQ(childrenOf(xml).texts.value(QStringLiteral("StandardRateFormat")), QStringLiteral("8"));
    EXPECT_EQ(resource->storedStandardRateFormat(), VLUnitFormat::None);
    EXPECT_EQ(resource->calendar() ? resource->calendar()->name() : QString(), calendarName);
    EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(resource->shared_from_this()), before);
}

} // namespace
