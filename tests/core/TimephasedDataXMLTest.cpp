// The <TimephasedData> elements of MS Project XML: the length code (<Unit>)
// of each element as Microsoft Project writes it (0 minutes, 1 hours, 2 days,
// 3 weeks, 5 months, 8 years), read back into intervals and written for
// year-long windows of an assignment's actual work.

#include "AssignmentTestSupport.h"
#include "XMLElementTestSupport.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLTimephasedData.h"
#include "VLTimephasedDataXMLElement.h"
#include "VLXMLEventReader.h"
#include "VLXMLTimephaseDataItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{

using TimephasedItems = QList<std::shared_ptr<VLXMLTimephaseDataItem>>;

// The <TimephasedData> elements of a text, filled the way the element
// readers fill them.
struct TimephasedItemCollector : VLXMLParserDelegate {
    TimephasedItems items;
    std::shared_ptr<VLXMLTimephaseDataItem> current;
    QString text;

    void parserDidStartElement(
        VLXMLEventReader *, const QString &name, const QString &, const QString &, const VLXMLAttributes &) override
    {
        text.clear();
        if (name == u"TimephasedData")
            current = std::make_shared<VLXMLTimephaseDataItem>();
    }
    void parserFoundCharacters(VLXMLEventReader *, QStringView string) override { text += string; }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        if (!current)
            return;
        if (name == u"TimephasedData")
            items.append(std::exchange(current, nullptr));
        else
            current->takeValue(name, text.trimmed());
    }
};

TimephasedItems timephasedItems(const QString &elements)
{
    TimephasedItemCollector collector;
    VLXMLEventReader reader(&collector);
    EXPECT_TRUE(reader.parse((QStringLiteral("<Elements>") + elements + QStringLiteral("</Elements>")).toUtf8()));
    return collector.items;
}

TimephasedItems ofType(const TimephasedItems &items, VLXMLTimephasedType type)
{
    TimephasedItems found;
    for (const auto &item : items) {
        if (item->hasType(type))
            found.append(item);
    }
    return found;
}

std::shared_ptr<VLXMLTimephaseDataItem> actualWorkItem(
    const char *start, const char *finish, VLXMLTimephasedUnit unit, const char *value)
{
    auto item = std::make_shared<VLXMLTimephaseDataItem>();
    item->setType(qint64(VLXMLTimephasedType::AssignmentActualWork));
    item->setStart(dateTimeFromXMLString(QLatin1String(start)));
    item->setFinish(dateTimeFromXMLString(QLatin1String(finish)));
    item->setUnit(qint64(unit));
    item->setValue(QLatin1String(value));
    return item;
}

double actualWorkOf(const VLTimephasedData &data)
{
    double work = 0.0;
    for (const VLTimePhasedDataItem &item : data.data())
        work += item.actualWork;
    return work;
}

TEST(TimephasedDataXMLTest, ActualWorkAtOneRatePerUnitIsOneIntervalWhateverTheUnit)
{
    // Each long element carries one minute of work for every minute of its
    // unit (a month of 20 days of 480 minutes, a year of twelve such
    // months), and so does the day after it: one run of actual work. Their
    // rates per working minute differ, so nothing but the unit joins them.
    struct Case {
        const char *name;
        VLXMLTimephasedUnit unit;
        const char *finish;
        const char *dayAfter;
        const char *value;
    };
    const Case cases[] = {
        { "month", VLXMLTimephasedUnit::Months, "2024-02-01T08:00:00", "2024-02-02T08:00:00", "PT160H0M0S" },
        { "year", VLXMLTimephasedUnit::Years, "2025-01-01T08:00:00", "2025-01-02T08:00:00", "PT1920H0M0S" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignmentFixture fixture;
        VLAssignment *assignment = fixture.assign(fixture.addResource(Work, QStringLiteral("Ann")), 1.0);
        VLTimephasedData &data = *assignment->timephasedData();
        VLTimephasedDataXMLElement records(&data);
        records.addWorkItem(actualWorkItem("2024-01-01T08:00:00", c.finish, c.unit, c.value));
        records.addWorkItem(actualWorkItem(c.finish, c.dayAfter, VLXMLTimephasedUnit::Days, "PT8H0M0S"));
        records.normalize();

        EXPECT_EQ(data.data().size(), 1);
        EXPECT_DOUBLE_EQ(actualWorkOf(data), fractionalMinutesFromXMLDuration(QLatin1String(c.value)) + 480);
    }
}

TEST(TimephasedDataXMLTest, YearLongWindowOfActualWorkRoundTrips)
{
    // 500 working days, 300 of them done: more than a year of actual work.
    AssignmentFixture fixture(500 * 480);
    VLAssignment *assignment = fixture.assign(fixture.addResource(Work, QStringLiteral("Ann")), 1.0);
    fixture.project->recalcProjectWithRootTask(nullptr, true);
    assignment->setActualWork(300 * 480.0);
    assignment->actualWorkDidChange(false);
    VLTimephasedData &data = *assignment->timephasedData();
    ASSERT_DOUBLE_EQ(actualWorkOf(data), 300 * 480.0);

    const TimephasedItems items = timephasedItems(VLTimephasedDataXMLElement::xmlRepresentation(
        data, QString(), assignment->uid(), VLTimephasedDataXMLElement::OwnData));
    const TimephasedItems actual = ofType(items, VLXMLTimephasedType::AssignmentActualWork);
    ASSERT_GE(actual.size(), 2);
    const auto &year = actual.first();
    EXPECT_EQ(year->unit(), qint64(VLXMLTimephasedUnit::Years));
    EXPECT_EQ(year->finish(), addTimeUnits(year->start(), 1, VLTimeUnitYear));
    EXPECT_EQ(actual.at(1)->unit(), qint64(VLXMLTimephasedUnit::Days));

    // Read into the assignment of another resource on the same task.
    VLAssignment *copy = fixture.assign(fixture.addResource(Work, QStringLiteral("Bo")), 1.0);
    VLTimephasedDataXMLElement records(copy->timephasedData());
    for (const auto &item : items)
        records.addWorkItem(item);
    records.normalize();
    const VLTimephasedData &read = *copy->timephasedData();
    EXPECT_NEAR(actualWorkOf(read), 300 * 480.0, 1e-6);
    EXPECT_NEAR(read.work(), data.work(), 1e-6);
    ASSERT_FALSE(read.data().isEmpty());
    EXPECT_EQ(read.data().first().start, year->start());
}

TEST(TimephasedDataXMLTest, YearLongElementOfARealFileCarriesTheUnitOfYears)
{
    SKIP_WITHOUT_CORPUS();
    // Microsoft Project wrote this plan's first year of remaining work as one
    // element.
    const QStringList elements = corpusElements(
        QStringLiteral("../mspdi-behaviours/mspditimephasedsegments.xml"), QStringLiteral("TimephasedData"));
    ASSERT_FALSE(elements.isEmpty());
    TimephasedItems yearLong;
    for (const QString &element : elements) {
        for (const auto &item : timephasedItems(element)) {
            if (item->finish() == addTimeUnits(item->start(), 1, VLTimeUnitYear))
                yearLong.append(item);
        }
    }
    ASSERT_EQ(yearLong.size(), 1);
    EXPECT_EQ(yearLong.first()->unit(), qint64(VLXMLTimephasedUnit::Years));
    EXPECT_EQ(yearLong.first()->value(), QStringLiteral("PT2088H0M0S"));
}

} // namespace
