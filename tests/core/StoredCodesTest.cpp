// The numbers behind the named codes are the numbers of the files: a task,
// resource, link or assignment given a code writes MS Project's number into
// its XML element, and the element with that number reads back as the same
// code. Archives store the same numbers as the XML.

#include "AssignmentTestSupport.h"
#include "XMLElementTestSupport.h"

#include "VLAssignmentXMLElement.h"
#include "VLLink.h"
#include "VLLinkXMLElement.h"
#include "VLResourceXMLElement.h"
#include "VLTaskXMLElement.h"
#include "VLXMLEventReader.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{

QString writtenChild(const QString &xml, const char *element)
{
    bool wellFormed = false;
    const ChildNameCollector children = childrenOf(xml, &wellFormed);
    EXPECT_TRUE(wellFormed) << qPrintable(xml);
    return children.texts.value(QLatin1String(element));
}

QString child(const char *element, qint64 number)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(element)).arg(number);
}

// Each code is written with `write` (which answers the entity's XML) and read
// back from an element with its number with `read`.
template<class Code, class Write, class Read>
void expectFileNumbers(const char *element, std::initializer_list<std::pair<Code, qint64>> rows, Write write, Read read)
{
    for (const auto &[code, number] : rows) {
        SCOPED_TRACE(std::string(element) + " " + std::to_string(number));
        EXPECT_EQ(writtenChild(write(code), element), QString::number(number));
        EXPECT_EQ(read(child(element, number)), code);
    }
}

struct StoredCodesFixture : ::testing::Test {
    AssignmentFixture fixture;

    VLTaskPtr readTask(const QString &children)
    {
        VLTaskPtr task = VLTask::taskWithProject(fixture.project);
        VLTaskXMLElement element;
        EXPECT_TRUE(readElement(QStringLiteral("<Task><UID>9</UID>%1</Task>").arg(children), QStringLiteral("Task"),
            [&](VLXMLParserDelegate *reader) { return element.beginElement(task.get(), reader); }));
        return task;
    }

    std::shared_ptr<VLResource> readResource(const QString &children)
    {
        auto resource = std::make_shared<VLResource>(fixture.project);
        VLResourceXMLElement element;
        EXPECT_TRUE(readElement(QStringLiteral("<Resource>%1</Resource>").arg(children), QStringLiteral("Resource"),
            [&](VLXMLParserDelegate *reader) { return element.beginElement(resource.get(), reader); }));
        return resource;
    }

    std::shared_ptr<VLLink> readLink(const QString &children)
    {
        auto link = VLLink::linkWithProject(fixture.project, nullptr, fixture.task, VLLinkType::FinishToStart);
        VLXMLParserDelegate parent;
        VLLinkXMLElement element;
        VLXMLEventReader reader(element.beginElement(link.get(), &parent));
        reader.parse(QStringLiteral("<PredecessorLink>%1</PredecessorLink>").arg(children).toUtf8());
        return link;
    }

    VLAssignmentPtr readAssignment(const QString &children, VLResource *resource)
    {
        VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(fixture.project, nullptr, nullptr, 1.0);
        const QString xml = QStringLiteral("<Assignment><UID>40</UID><TaskUID>%1</TaskUID><ResourceUID>%2</ResourceUID>"
                                           "%3</Assignment>")
                                .arg(fixture.task->uid())
                                .arg(qint64(resource->uid()) + 1)
                                .arg(children);
        VLAssignmentXMLElement element;
        EXPECT_TRUE(readElement(xml, QStringLiteral("Assignment"),
            [&](VLXMLParserDelegate *reader) { return element.beginElement(assignment.get(), reader); }));
        return assignment;
    }
};

TEST_F(StoredCodesFixture, TaskCodes)
{
    VLTask *task = fixture.task;
    const auto taskXML = [task] { return VLTaskXMLElement::xmlRepresentation(*task, QString()); };

    using K = VLTaskKind;
    expectFileNumbers<K>(
        "Type", { { K::FixedUnits, 0 }, { K::FixedDuration, 1 }, { K::FixedWork, 2 } },
        [&](K code) {
            task->setTaskType(code);
            return taskXML();
        },
        [&](const QString &element) { return readTask(element)->taskType(); });

    using C = VLConstraintType;
    expectFileNumbers<C>(
        "ConstraintType",
        { { C::AsSoonAsPossible, 0 }, { C::AsLateAsPossible, 1 }, { C::MustStartOn, 2 }, { C::MustFinishOn, 3 },
            { C::StartNoEarlierThan, 4 }, { C::StartNoLaterThan, 5 }, { C::FinishNoEarlierThan, 6 },
            { C::FinishNoLaterThan, 7 } },
        [&](C code) {
            task->setConstraintType(code);
            return taskXML();
        },
        [&](const QString &element) { return readTask(element)->constraintType(); });

    // The formats a task keeps; the import-only codes stand for days.
    using F = VLDurationFormat;
    expectFileNumbers<F>(
        "DurationFormat",
        { { F::Minutes, 3 }, { F::ElapsedMinutes, 4 }, { F::Hours, 5 }, { F::ElapsedHours, 6 }, { F::Days, 7 },
            { F::ElapsedDays, 8 }, { F::Weeks, 9 }, { F::ElapsedWeeks, 10 }, { F::Months, 11 },
            { F::ElapsedMonths, 12 }, { F::EstimatedMinutes, 35 }, { F::EstimatedElapsedMinutes, 36 },
            { F::EstimatedHours, 37 }, { F::EstimatedElapsedHours, 38 }, { F::EstimatedDays, 39 },
            { F::EstimatedElapsedDays, 40 }, { F::EstimatedWeeks, 41 }, { F::EstimatedElapsedWeeks, 42 },
            { F::EstimatedMonths, 43 }, { F::EstimatedElapsedMonths, 44 } },
        [&](F code) {
            task->setDurationFormat(code);
            return taskXML();
        },
        [&](const QString &element) { return readTask(element)->durationFormat(); });

    // A leveling delay always counts elapsed time.
    expectFileNumbers<F>(
        "LevelingDelayFormat",
        { { F::ElapsedMinutes, 4 }, { F::ElapsedHours, 6 }, { F::ElapsedDays, 8 }, { F::ElapsedWeeks, 10 },
            { F::ElapsedMonths, 12 } },
        [&](F code) {
            task->setLevelingDelayFormat(code);
            return taskXML();
        },
        [&](const QString &element) { return readTask(element)->levelingDelayFormat(); });
}

TEST_F(StoredCodesFixture, ResourceCodes)
{
    VLResource *resource = fixture.addResource(Work, QStringLiteral("Ann"));
    const auto resourceXML = [resource] { return VLResourceXMLElement::xmlRepresentation(*resource, QString()); };

    using U = VLUnitFormat;
    expectFileNumbers<U>(
        "StandardRateFormat",
        { { U::Minutes, 1 }, { U::Hours, 2 }, { U::Days, 3 }, { U::Weeks, 4 }, { U::Months, 5 }, { U::Undefined, 6 },
            { U::Years, 7 }, { U::NoTimeUnit, 8 } },
        [&](U code) {
            resource->setStandardRateFormat(code);
            return resourceXML();
        },
        [&](const QString &element) { return readResource(element)->standardRateFormat(); });

    // The file counts end and prorated the other way round.
    using A = VLCostAccrual;
    expectFileNumbers<A>(
        "AccrueAt", { { A::Start, 1 }, { A::Prorated, 3 }, { A::End, 2 } },
        [&](A code) {
            resource->setAccrueAt(code);
            return resourceXML();
        },
        [&](const QString &element) { return readResource(element)->accrueAt(); });

    // A cost resource is a material one with the cost flag in the file; the
    // archive keeps all three numbers.
    using R = VLResourceKind;
    expectFileNumbers<R>(
        "Type", { { R::Material, 0 }, { R::Work, 1 } },
        [&](R code) {
            resource->setType(code);
            return resourceXML();
        },
        [&](const QString &element) { return readResource(element)->type(); });
    resource->setType(R::Cost);
    EXPECT_EQ(writtenChild(resourceXML(), "Type"), QStringLiteral("0"));
    EXPECT_EQ(writtenChild(resourceXML(), "IsCostResource"), QStringLiteral("1"));
    EXPECT_EQ(readResource(child("Type", 0) + child("IsCostResource", 1))->type(), R::Cost);
}

TEST_F(StoredCodesFixture, LinkCodes)
{
    VLTask *predecessor = fixture.project->projectTask();
    std::shared_ptr<VLLink> link = VLLink::linkWithProject(fixture.project, predecessor, fixture.task, VLLinkType::FinishToStart);
    const auto linkXML = [link] { return VLLinkXMLElement::xmlRepresentation(*link, QString()); };

    using L = VLLinkType;
    expectFileNumbers<L>(
        "Type", { { L::FinishToFinish, 0 }, { L::FinishToStart, 1 }, { L::StartToFinish, 2 }, { L::StartToStart, 3 } },
        [&](L code) {
            link->setType(code);
            return linkXML();
        },
        [&](const QString &element) { return readLink(element)->type(); });

    using F = VLDurationFormat;
    expectFileNumbers<F>(
        "LagFormat",
        { { F::Minutes, 3 }, { F::ElapsedHours, 6 }, { F::Days, 7 }, { F::ElapsedPercent, 20 },
            { F::EstimatedWeeks, 41 }, { F::EstimatedNull, 53 } },
        [&](F code) {
            link->setLagFormat(code);
            return linkXML();
        },
        [&](const QString &element) { return readLink(element)->lagFormat(); });
}

TEST_F(StoredCodesFixture, AssignmentCodes)
{
    VLResource *material = fixture.addResource(Material, QStringLiteral("Sand"));
    VLAssignment *assignment = fixture.assign(material, 2.0);
    fixture.project->recalcProjectWithRootTask(nullptr, true);
    const auto assignmentXML = [assignment] { return VLAssignmentXMLElement::xmlRepresentation(*assignment, QString()); };

    using U = VLUnitFormat;
    expectFileNumbers<U>(
        "RateScale",
        { { U::None, 0 }, { U::Minutes, 1 }, { U::Hours, 2 }, { U::Days, 3 }, { U::Weeks, 4 }, { U::Months, 5 } },
        [&](U code) {
            assignment->setUnitAccrual(code);
            return assignmentXML();
        },
        [&](const QString &element) { return readAssignment(element, material)->unitAccrual(); });

    using W = VLWorkContour;
    expectFileNumbers<W>(
        "WorkContour",
        { { W::Flat, 0 }, { W::BackLoaded, 1 }, { W::FrontLoaded, 2 }, { W::DoublePeak, 3 }, { W::EarlyPeak, 4 },
            { W::LatePeak, 5 }, { W::Bell, 6 }, { W::Turtle, 7 } },
        [&](W code) {
            assignment->setWorkContour(code);
            return assignmentXML();
        },
        [&](const QString &element) { return readAssignment(element, material)->workContour(); });
}

} // namespace
