// The <Task> element of MS Project XML: written, read back into a fresh task,
// read from MS Project's own files, and kept safe from hostile text and
// out-of-range values.

#include "CoreTestSupport.h"
#include "XMLElementTestSupport.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLTaskXMLElement.h"
#include "VLTimephasedData.h"

#include <gtest/gtest.h>

namespace
{

struct TaskXMLFixture : ::testing::Test {
    TestProject fixture { 2 };
    VLTaskXMLElement element;

    void SetUp() override
    {
        // What the document reader does while it reads: links wait for the
        // end of the task list instead of recalculating one by one.
        fixture->modes().setMultipleLinks(true);
    }

    // A fresh task of the project that read the element.
    VLTaskPtr read(const QString &xml, XMLElementDriver *driver = nullptr)
    {
        VLTaskPtr task = VLTask::taskWithProject(fixture.project.get());
        const bool ok = readElement(
            xml, QStringLiteral("Task"),
            [&](VLXMLParserDelegate *reader) { return element.beginElement(task.get(), reader); }, driver);
        EXPECT_TRUE(ok || driver) << qPrintable(xml);
        return task;
    }

    static QString wrap(const QString &children) { return QStringLiteral("<Task>") + children + "</Task>"; }
};

// Text that would break out of its element unless escaped.
const QString hostileText
    = QStringLiteral("A & <B> \"q\" 'a' ]]></Notes><UID>99</UID><![CDATA[x\nsecond line\r\n\ttabbed");
// Characters no XML document may hold: a control character, a non-character
// and a surrogate without its partner.
const QString unwritable = QStringLiteral("bell\x07 end") + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("x");

TEST_F(TaskXMLFixture, WrittenTaskReadsBackIntoAFreshTask)
{
    VLTask *task = fixture.task(1);
    // A character beyond the basic plane is a surrogate pair and stays.
    task->setName(hostileText + QString::fromUtf8("\xF0\x9F\x98\x80"));
    task->setContact(QStringLiteral("Ann <ann@example.com>") + unwritable);
    task->setNotes(hostileText);
    task->setPriority(700);
    task->setFixedCost(2.5);
    task->setFixedCostAccrual(VLCostAccrual::Prorated);
    task->setPercentComplete(25);
    task->setConstraintType(VLConstraintType::StartNoEarlierThan);
    task->setConstraintDate(task->start() + 1440);
    task->setDeadline(task->start() + 4 * 1440);
    task->setIgnoreResourceCalendar(true);
    task->setHideBar(true);
    task->setEffortDriven(false);
    task->setInactive(true);
    task->setLevelingDelay(960);
    std::shared_ptr<VLLink> link = fixture->createLinkWithPredecessor(fixture.task(2), task);
    link->setLag(480);
    VLBaseline *baseline = task->baselineAtIndex(3);
    baseline->setCost(12.34);

    const QString xml = VLTaskXMLElement::xmlRepresentation(*task, QStringLiteral("    "));
    bool wellFormed = false;
    const ChildNameCollector children = childrenOf(xml, &wellFormed);
    ASSERT_TRUE(wellFormed) << qPrintable(xml);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("    <Task>\r\n      <UID>")));
    EXPECT_EQ(children.names.count(QStringLiteral("Notes")), 1);
    EXPECT_EQ(children.names.count(QStringLiteral("UID")), 1);
    EXPECT_EQ(children.texts.value(QStringLiteral("FixedCost")), QStringLiteral("250"));
    EXPECT_EQ(children.texts.value(QStringLiteral("FixedCostAccrual")), QStringLiteral("3"));
    // Line breaks survive as character references, not as raw line ends.
    EXPECT_TRUE(xml.contains(QStringLiteral("&#10;second line&#13;&#10;&#9;tabbed")));

    const VLTaskPtr copy = read(xml);
    EXPECT_EQ(copy->uid(), task->uid());
    EXPECT_EQ(copy->taskId(), task->taskId());
    EXPECT_EQ(copy->name(), task->name());
    EXPECT_EQ(copy->notes(), task->notes());
    EXPECT_EQ(copy->contact(), QStringLiteral("Ann <ann@example.com>bell endx"));
    EXPECT_EQ(copy->priority(), 700);
    EXPECT_DOUBLE_EQ(copy->fixedCost(), 2.5);
    EXPECT_EQ(copy->fixedCostAccrual(), VLCostAccrual::Prorated);
    EXPECT_EQ(copy->percentComplete(), 25);
    EXPECT_EQ(copy->constraintType(), VLConstraintType::StartNoEarlierThan);
    EXPECT_EQ(copy->constraintDate(), task->constraintDate());
    EXPECT_EQ(copy->deadline(), task->deadline());
    EXPECT_EQ(copy->start(), task->start());
    EXPECT_EQ(copy->finish(), task->finish());
    EXPECT_EQ(copy->duration(), task->duration());
    EXPECT_EQ(copy->durationFormat(), task->durationFormat());
    EXPECT_EQ(copy->outlineLevel(), task->outlineLevel());
    EXPECT_EQ(copy->outlineNumber(), task->outlineNumber());
    EXPECT_TRUE(copy->ignoreResourceCalendar());
    EXPECT_TRUE(copy->hideBar());
    EXPECT_FALSE(copy->effortDriven());
    EXPECT_TRUE(copy->inactive());
    EXPECT_EQ(copy->levelingDelay(), 960);
    EXPECT_FALSE(copy->isNull());
    ASSERT_EQ(copy->predecessorLinks().size(), 1);
    EXPECT_EQ(copy->predecessorLinks().first()->predecessorId(), qint64(fixture.task(2)->uid()));
    EXPECT_EQ(copy->predecessorLinks().first()->lag(), 480);
    EXPECT_DOUBLE_EQ(copy->baselineAtIndex(3)->cost(), 12.34);
}

TEST_F(TaskXMLFixture, ChildrenFollowMicrosoftProjectsOrder)
{
    SKIP_WITHOUT_CORPUS();
    VLTask *task = fixture.task(1);
    task->setNotes(QStringLiteral("n"));
    task->setContact(QStringLiteral("c"));
    task->setActualStart(task->start());
    task->setDeadline(task->finish());
    task->setConstraintDate(task->start());
    fixture->createLinkWithPredecessor(fixture.task(2), task);
    task->baselineAtIndex(0)->setCost(1.0);
    const QStringList written = childrenOf(VLTaskXMLElement::xmlRepresentation(*task, QString())).names;
    ASSERT_FALSE(corpusChildOrder(QStringLiteral("Task")).isEmpty());
    EXPECT_EQ(orderViolations(written, QStringLiteral("Task")), QStringList());
}

TEST_F(TaskXMLFixture, FixedCostAccrualUsesTheFileCodes)
{
    struct Case {
        const char *name;
        VLCostAccrual model;
        const char *file;
    } const cases[] = { { "start", VLCostAccrual::Start, "1" }, { "prorated", VLCostAccrual::Prorated, "3" },
        { "end", VLCostAccrual::End, "2" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLTask *task = fixture.task(1);
        task->setFixedCostAccrual(c.model);
        const ChildNameCollector written = childrenOf(VLTaskXMLElement::xmlRepresentation(*task, QString()));
        EXPECT_EQ(written.texts.value(QStringLiteral("FixedCostAccrual")), QLatin1String(c.file));
        const VLTaskPtr copy = read(
            wrap(QStringLiteral("<UID>5</UID><FixedCostAccrual>%1</FixedCostAccrual>").arg(QLatin1String(c.file))));
        EXPECT_EQ(copy->fixedCostAccrual(), c.model);
    }
}

TEST_F(TaskXMLFixture, CodesThatNameNothingChangeNothing)
{
    const VLTaskPtr defaults = VLTask::taskWithProject(fixture.project.get());
    XMLElementDriver driver;
    const VLTaskPtr task
        = read(wrap(QStringLiteral("<UID>7</UID><Name>x</Name><Type>9</Type>"
                                   "<ConstraintType>42</ConstraintType><DurationFormat>99</DurationFormat>"
                                   "<FixedCostAccrual>7</FixedCostAccrual>"
                                   "<Finish>1984-01-01T00:00:00</Finish>")),
            &driver);
    EXPECT_EQ(driver.errors, 0);
    EXPECT_EQ(task->taskType(), defaults->taskType());
    EXPECT_EQ(task->constraintType(), defaults->constraintType());
    EXPECT_EQ(task->durationFormat(), defaults->durationFormat());
    EXPECT_EQ(task->fixedCostAccrual(), defaults->fixedCostAccrual());
    // MS Project's "no date" is no Finish read.
    EXPECT_FALSE(element.hadFinish());
}

TEST_F(TaskXMLFixture, ValuesNoScheduleCanHoldAreReportedAsErrors)
{
    struct Case {
        const char *element;
        const char *text;
    } const cases[] = {
        { "PercentComplete", "250" },
        { "PercentWorkComplete", "-3" },
        { "Priority", "-5" },
        { "OutlineLevel", "-4" },
        { "Duration", "PT999999999999999999H0M0S" },
        { "Work", "-PT8H0M0S" },
        { "ActualDuration", "-PT1H0M0S" },
        { "LevelingDelay", "99999999999999999" },
        { "Start", "9999-01-08T08:00:00" },
        { "Deadline", "2026-13-45T99:00:00" },
    };
    const VLTaskPtr defaults = VLTask::taskWithProject(fixture.project.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        XMLElementDriver driver;
        const VLTaskPtr task
            = read(wrap(QStringLiteral("<UID>7</UID><%1>%2</%1>").arg(QLatin1String(c.element), QLatin1String(c.text))),
                &driver);
        EXPECT_TRUE(driver.gotBack);
        EXPECT_EQ(driver.errors, 1);
        EXPECT_EQ(task->percentComplete(), defaults->percentComplete());
        EXPECT_EQ(task->priority(), defaults->priority());
        EXPECT_GE(task->duration(), 0);
        EXPECT_GE(task->work(), 0.0);
    }
}

TEST_F(TaskXMLFixture, ReadsTasksOfMicrosoftProjectsFiles)
{
    SKIP_WITHOUT_CORPUS();
    // The first real task of the sample: notes in a CDATA section, a
    // summary two levels deep in the outline.
    const QStringList tasks = corpusElements(QStringLiteral("sample.xml"), QStringLiteral("Task"));
    ASSERT_GT(tasks.size(), 2);
    const VLTaskPtr first = read(tasks.at(1));
    EXPECT_EQ(first->uid(), 1u);
    EXPECT_EQ(first->name(), QStringLiteral("First Task"));
    EXPECT_EQ(first->notes(), QStringLiteral("Test Task Notes"));
    EXPECT_EQ(first->outlineNumber(), QStringLiteral("1"));
    EXPECT_TRUE(first->summary());
    EXPECT_TRUE(first->drawRollup());
    EXPECT_EQ(first->start(), dateTimeFromXMLString(QStringLiteral("2003-01-07T08:00:00")));

    // Project 2013 writes ManualStart and its kin for every task; only the
    // Manual flag makes a task manually scheduled.
    const QStringList automatic
        = corpusElements(QStringLiteral("task-links-project2013-mspdi.xml"), QStringLiteral("Task"));
    ASSERT_GT(automatic.size(), 1);
    ASSERT_TRUE(automatic.at(1).contains(QStringLiteral("<ManualStart>")));
    ASSERT_TRUE(automatic.at(1).contains(QStringLiteral("<Manual>0</Manual>")));
    const VLTaskPtr linked = read(automatic.at(1));
    EXPECT_FALSE(linked->isManuallyScheduled());
    // The file's own constraint (start no earlier than), not a manual task's pin.
    ASSERT_TRUE(automatic.at(1).contains(QStringLiteral("<ConstraintType>4</ConstraintType>")));
    EXPECT_EQ(linked->constraintType(), VLConstraintType::StartNoEarlierThan);
}

TEST_F(TaskXMLFixture, ExtendedAttributesAndSubprojectsChangeNothing)
{
    const VLTaskPtr task = read(wrap(QStringLiteral(
        "<UID>3</UID><DurationFormat>7</DurationFormat>"
        "<ExtendedAttribute><FieldID>188743731</FieldID><DurationFormat>5</DurationFormat></ExtendedAttribute>"
        "<Project><Tasks><Task><Name>inner</Name><UID>77</UID></Task></Tasks></Project>"
        "<Name>outer</Name>")));
    EXPECT_EQ(task->durationFormat(), VLDurationFormat::Days);
    EXPECT_EQ(task->name(), QStringLiteral("outer"));
    EXPECT_EQ(task->uid(), 3u);
}

TEST_F(TaskXMLFixture, ATruncatedElementReportsTheErrorToTheReader)
{
    XMLElementDriver driver;
    const VLTaskPtr task = read(QStringLiteral("<Task><UID>4</UID><Name>cut"), &driver);
    EXPECT_TRUE(driver.handedOver);
    EXPECT_FALSE(driver.gotBack);
    EXPECT_EQ(driver.errors, 1);
    EXPECT_EQ(task->uid(), 4u);
}

TEST_F(TaskXMLFixture, ManualTaskIsPinnedAtItsStart)
{
    const VLTaskPtr task = read(wrap(QStringLiteral("<UID>3</UID><Name>m</Name><Manual>1</Manual>"
                                                    "<Start>2026-03-02T08:00:00</Start>"
                                                    "<Finish>2026-03-03T17:00:00</Finish>")));
    EXPECT_TRUE(task->isManuallyScheduled());
    EXPECT_EQ(task->constraintType(), VLConstraintType::MustStartOn);
    EXPECT_EQ(task->constraintDate(), task->start());
    // Start and finish read: the duration comes from the calendar (two days).
    EXPECT_EQ(task->duration(), 960);
}

TEST_F(TaskXMLFixture, ProgressWithoutAssignmentsGetsItsOwnAssignmentElement)
{
    VLTask *task = fixture.task(1);
    task->setPercentComplete(25);
    QList<VLTask *> progressTasks;
    VLTaskXMLElement::xmlRepresentation(*task, QString(), &progressTasks);
    ASSERT_EQ(progressTasks, QList<VLTask *>({ task }));
    // An empty row and a summary never are.
    fixture.task(2)->setIsNull(true);
    fixture.task(2)->setPercentComplete(50);
    VLTaskXMLElement::xmlRepresentation(*fixture->projectTask(), QString(), &progressTasks);
    VLTaskXMLElement::xmlRepresentation(*fixture.task(2), QString(), &progressTasks);
    EXPECT_EQ(progressTasks.size(), 1);

    const QString xml = VLTaskXMLElement::pseudoProgressAssignment(*task, QStringLiteral("  "), 6);
    bool wellFormed = false;
    const ChildNameCollector assignment = childrenOf(xml, &wellFormed);
    ASSERT_TRUE(wellFormed);
    EXPECT_EQ(assignment.texts.value(QStringLiteral("UID")), QStringLiteral("7"));
    EXPECT_EQ(assignment.texts.value(QStringLiteral("ResourceUID")), QStringLiteral("-65535"));
    EXPECT_EQ(assignment.texts.value(QStringLiteral("TaskUID")), QString::number(task->uid()));
    EXPECT_EQ(assignment.texts.value(QStringLiteral("PercentWorkComplete")), QStringLiteral("25"));
    EXPECT_EQ(orderViolations(assignment.names, QStringLiteral("Assignment")), QStringList());
}

TEST_F(TaskXMLFixture, WritingChangesNothingOfTheTask)
{
    VLTask *task = fixture.task(1);
    task->setNotes(hostileText);
    task->setPercentComplete(40);
    const QByteArray before = VLArchiveEncoder::archivedDataWithRootObject(task->shared_from_this());
    VLTaskXMLElement::xmlRepresentation(*task, QString());
    VLTaskXMLElement::pseudoProgressAssignment(*task, QString(), 0);
    EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(task->shared_from_this()), before);
    // And a task without its own calendar names none.
    EXPECT_EQ(
        childrenOf(VLTaskXMLElement::xmlRepresentation(*task, QString())).texts.value(QStringLiteral("CalendarUID")),
        QStringLiteral("-1"));
}

} // namespace
