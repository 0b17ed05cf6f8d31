#include "CoreTestSupport.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLLinkXMLElement.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLXMLEventReader.h"

#include <gtest/gtest.h>

namespace
{


TEST(LinkTextTest, Parsing)
{
    TestProject fixture(7);
    const qint64 day = fixture->options().minutesPerDay();
    struct Row {
        const char *name;
        QString text;
        const char *errorKey; // nullptr: valid
        VLLinkType type;
        qint64 lag;
        VLDurationFormat lagFormat;
        bool elapsed;
    } rows[] = {
        { "bare id", QStringLiteral("7"), nullptr, VLLinkType::FinishToStart, 0, VLDurationFormat::Days, false },
        { "id and blanks", QStringLiteral(" 7  "), nullptr, VLLinkType::FinishToStart, 0, VLDurationFormat::Days,
            false },
        { "start-to-start", QStringLiteral("7SS"), nullptr, VLLinkType::StartToStart, 0, VLDurationFormat::Days,
            false },
        { "type in other case", QStringLiteral("7 ss"), nullptr, VLLinkType::StartToStart, 0, VLDurationFormat::Days,
            false },
        { "finish-to-finish", QStringLiteral("7FF"), nullptr, VLLinkType::FinishToFinish, 0, VLDurationFormat::Days,
            false },
        { "start-to-finish", QStringLiteral("7SF"), nullptr, VLLinkType::StartToFinish, 0, VLDurationFormat::Days,
            false },
        { "lag in days by default", QStringLiteral("7FS+2"), nullptr, VLLinkType::FinishToStart, 2 * day,
            VLDurationFormat::Days, false },
        { "lag with unit", QStringLiteral("7FS+3 h"), nullptr, VLLinkType::FinishToStart, 180, VLDurationFormat::Hours,
            false },
        { "negative lag", QStringLiteral("7SS-1d"), nullptr, VLLinkType::StartToStart, -day, VLDurationFormat::Days,
            false },
        { "elapsed lag", QStringLiteral("7FS+2 ed"), nullptr, VLLinkType::FinishToStart, 2 * 1440,
            VLDurationFormat::ElapsedDays, true },
        { "no id", QStringLiteral("abc"), "VLLinkNoTaskId", VLLinkType::FinishToStart, 0, VLDurationFormat::Days,
            false },
        { "empty", QString(""), "VLLinkNoTaskId", VLLinkType::FinishToStart, 0, VLDurationFormat::Days, false },
        { "no such task", QStringLiteral("99"), "VLLinkTaskNotFound", VLLinkType::FinishToStart, 0,
            VLDurationFormat::Days, false },
        { "unknown type", QStringLiteral("7 xyz"), "VLLinkTypeUnknown", VLLinkType::FinishToStart, 0,
            VLDurationFormat::Days, false },
        { "lag without type", QStringLiteral("7 +2"), "VLLinkTypeUnknown", VLLinkType::FinishToStart, 0,
            VLDurationFormat::Days, false },
        { "lag not a number", QStringLiteral("7FSx"), "VLLinkLagNotValid", VLLinkType::FinishToStart, 0,
            VLDurationFormat::Days, false },
    };
    for (const Row &row : rows) {
        VLLinkResultValues values;
        QString error;
        const bool ok = VLLink::parseLinkString(row.text, fixture.project.get(), &values, &error);
        EXPECT_EQ(ok, row.errorKey == nullptr) << row.name;
        if (!ok) {
            EXPECT_EQ(error, VLErrorText(row.errorKey)) << row.name;
            continue;
        }
        EXPECT_EQ(values.task, fixture.task(7)) << row.name;
        EXPECT_EQ(values.type, row.type) << row.name;
        EXPECT_EQ(values.lag, row.lag) << row.name;
        EXPECT_EQ(values.lagFormat, row.lagFormat) << row.name;
        EXPECT_EQ(values.lagEnumerated, row.elapsed) << row.name;
    }
}

TEST(LinkTextTest, ConstructorFromTextFillsTheMissingTask)
{
    TestProject fixture(3);
    QString error;
    auto link
        = VLLink::linkWithProject(fixture.project.get(), nullptr, fixture.task(3), QStringLiteral("1SS+1 ed"), &error);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->predecessor(), fixture.task(1));
    EXPECT_EQ(link->successor(), fixture.task(3));
    EXPECT_EQ(link->type(), VLLinkType::StartToStart);
    EXPECT_EQ(link->lag(), 1440);
    EXPECT_TRUE(link->lagEnumerated());
    EXPECT_EQ(
        VLLink::linkWithProject(fixture.project.get(), nullptr, fixture.task(3), QStringLiteral("x"), &error), nullptr);
    EXPECT_EQ(error, VLErrorText("VLLinkNoTaskId"));
}

TEST(LinkTextTest, Descriptions)
{
    TestProject fixture(6);
    const QString FS = VLLink::shortLinkTypeString(VLLinkType::FinishToStart);
    const QString SS = VLLink::shortLinkTypeString(VLLinkType::StartToStart);
    VLProject *project = fixture.project.get();
    struct Row {
        const char *name;
        VLLinkType type;
        qint64 lag;
        QString expected;
    } rows[] = {
        { "plain FS", VLLinkType::FinishToStart, 0, QStringLiteral("5") },
        { "SS without lag", VLLinkType::StartToStart, 0, QStringLiteral("5") + SS },
        { "FS with positive lag", VLLinkType::FinishToStart, 960,
            QStringLiteral("5") + FS + "+" + VLTask::durationStringValue(960, VLDurationFormat::Days, project) },
        { "FS with negative lag", VLLinkType::FinishToStart, -480,
            QStringLiteral("5") + FS + VLTask::durationStringValue(-480, VLDurationFormat::Days, project) },
    };
    for (const Row &row : rows) {
        auto link = VLLink::linkWithProject(project, fixture.task(5), fixture.task(6), row.type);
        link->setLag(row.lag);
        EXPECT_EQ(link->description(), row.expected) << row.name;
    }
    auto link = VLLink::linkWithProject(project, fixture.task(5), fixture.task(6), VLLinkType::StartToStart);
    EXPECT_EQ(link->successorDescription(), QStringLiteral("6") + SS);
    EXPECT_EQ(link->stringForToolTip().count(u'\n'), 3);
    EXPECT_EQ(VLLink::linkTypeString(static_cast<VLLinkType>(7)), QString(""));
}

TEST(LinkModelTest, EqualityCopyAndElapsedFlag)
{
    TestProject fixture(2);
    auto link
        = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::FinishToStart);
    link->setLag(120);
    auto copy = link->copy();
    EXPECT_NE(copy->guid(), link->guid());
    EXPECT_TRUE(copy->isEqualToLink(*link));
    copy->setLagEnumerated(true);
    EXPECT_EQ(copy->lagFormat(), VLDurationFormat::ElapsedDays);
    EXPECT_FALSE(copy->isEqualToLink(*link));
    copy->setLagEnumerated(true);
    EXPECT_EQ(copy->lagFormat(), VLDurationFormat::ElapsedDays) << "no change when already elapsed";
}

// Whether the predecessor is entered at the end a link leaves from follows the
// link's type and predecessor as they are when asked, however often they
// changed before.
TEST(LinkModelTest, IncomingLinkAtTheLeavingEndFollowsTypeAndPredecessor)
{
    TestProject fixture(3);
    VLProject *project = fixture.project.get();
    // Task 1 enters task 2 at its start.
    fixture->addLink(
        VLLink::linkWithProject(project, fixture.task(1), fixture.task(2), VLLinkType::FinishToStart), VLChange::None);
    auto link = VLLink::linkWithProject(project, fixture.task(2), fixture.task(3), VLLinkType::StartToStart);
    EXPECT_TRUE(link->predecessorHasAlsoIncomingLink());
    link->setType(VLLinkType::FinishToStart);
    EXPECT_FALSE(link->predecessorHasAlsoIncomingLink());
    link->setType(VLLinkType::StartToFinish);
    link->setType(VLLinkType::FinishToFinish);
    link->setType(VLLinkType::StartToStart);
    EXPECT_TRUE(link->copy()->predecessorHasAlsoIncomingLink());
    link->setPredecessor(fixture.task(1));
    EXPECT_FALSE(link->predecessorHasAlsoIncomingLink());
    link->setPredecessor(nullptr);
    EXPECT_FALSE(link->predecessorHasAlsoIncomingLink());
}

// Task 1 and task 2 on the project start, linked finish-to-start.
class LinkSetterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link = VLLink::linkWithProject(
            fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::FinishToStart);
        fixture->addLink(link, VLChange::None);
        observer = VLNotificationCenter::defaultCenter().addObserver(
            VLLinksDidChangeNotification, nullptr, [this](const VLNotification &note) {
                ++posts;
                lastPosted = note.userInfo.value(VLLinksKey).toList();
            });
    }
    void TearDown() override { VLNotificationCenter::defaultCenter().removeObserver(observer); }

    // Two working days before the predecessor's start: before the project start.
    qint64 earlyLead() const { return -2 * fixture->options().minutesPerDay(); }

    ScriptedUser scripted;
    TestProject fixture { 2 };
    std::shared_ptr<VLLink> link;
    VLNotificationObserverToken observer = 0;
    int posts = 0;
    QVariantList lastPosted;
};

TEST_F(LinkSetterTest, TypeChangeRegistersUndoAndRedo)
{
    EXPECT_TRUE(link->setLinkValue(qint32(VLLinkType::StartToStart), VLLinkTypeKey));
    fixture.endUndoStep();
    EXPECT_EQ(link->type(), VLLinkType::StartToStart);
    EXPECT_EQ(posts, 1);
    ASSERT_EQ(lastPosted.size(), 1);
    EXPECT_EQ(VLCoding::fromVariant(lastPosted.first()), link);
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionLinkValueChange")));
    fixture.undoManager->undo();
    EXPECT_EQ(link->type(), VLLinkType::FinishToStart);
    fixture.undoManager->redo();
    EXPECT_EQ(link->type(), VLLinkType::StartToStart);
}

TEST_F(LinkSetterTest, UnchangedValuesAreRefusedWithoutUndo)
{
    EXPECT_FALSE(link->setLinkValue(qint32(VLLinkType::FinishToStart), VLLinkTypeKey));
    EXPECT_FALSE(link->setLinkValue(QVariant::fromValue<qint64>(0), VLLinkLagKey));
    EXPECT_FALSE(link->setLinkValue(QVariant::fromValue(fixture.task(1)), VLLinkPredecessorKey));
    fixture.endUndoStep();
    EXPECT_FALSE(fixture.undoManager->canUndo());
    EXPECT_EQ(posts, 0);
}

TEST_F(LinkSetterTest, LagFormatChangesOnlyTheUnitOfDisplay)
{
    link->setLag(960);
    EXPECT_TRUE(link->setLinkValue(9, VLLinkLagFormatKey));
    fixture.endUndoStep();
    EXPECT_EQ(link->lag(), 960);
    EXPECT_EQ(link->lagFormat(), VLDurationFormat::Weeks);
    fixture.undoManager->undo();
    EXPECT_EQ(link->lagFormat(), VLDurationFormat::Days);
}

TEST_F(LinkSetterTest, LeadBeforeProjectStartWithMessagesOffIsRefused)
{
    fixture->options().setShowShedulingMessages(false);
    EXPECT_TRUE(link->setLinkValue(QVariant::fromValue<qint64>(earlyLead()), VLLinkLagKey));
    fixture.endUndoStep();
    EXPECT_EQ(link->lag(), 0);
    EXPECT_FALSE(fixture->lastWarningMessage().isEmpty());
    EXPECT_EQ(scripted.user.beepCount(), 1);
    EXPECT_TRUE(scripted.user.questions().isEmpty());
    EXPECT_EQ(posts, 0) << "a refused lag change posts nothing";
    EXPECT_FALSE(fixture.undoManager->canUndo());
}

TEST_F(LinkSetterTest, LeadBeforeProjectStartFollowsTheAnswer)
{
    struct Row {
        const char *name;
        int option;
        qint64 expectedLagFactor; // 0 kept, 1 taken
    } rows[] = { { "first option keeps the link", 0, 0 }, { "second option makes the change", 1, 1 } };
    for (const Row &row : rows) {
        link->setLag(0);
        scripted.user.clearRecords();
        scripted.user.enqueueAnswer(row.option);
        posts = 0;
        EXPECT_TRUE(link->setLinkValue(QVariant::fromValue<qint64>(earlyLead()), VLLinkLagKey)) << row.name;
        fixture.endUndoStep();
        EXPECT_EQ(link->lag(), row.expectedLagFactor * earlyLead()) << row.name;
        ASSERT_EQ(scripted.user.questions().size(), 1) << row.name;
        EXPECT_EQ(scripted.user.questions().first().messageType, 0) << row.name;
        EXPECT_EQ(scripted.user.questions().first().options.size(), 2) << row.name;
        EXPECT_GE(posts, 1) << row.name;
    }
    fixture.undoManager->undo();
    EXPECT_EQ(link->lag(), 0);
}

TEST_F(LinkSetterTest, TypeChangeTheProjectRefusesShowsAnErrorAndKeepsTheType)
{
    // A finish-to-finish link may not end at a summary task.
    VLTask *summary = fixture.addTask(QStringLiteral("Summary"));
    fixture.addTask(QStringLiteral("Child"), summary);
    auto intoSummary
        = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), summary, VLLinkType::FinishToStart);
    fixture->addLink(intoSummary, VLChange::None);
    EXPECT_TRUE(intoSummary->setLinkValue(qint32(VLLinkType::FinishToFinish), VLLinkTypeKey));
    EXPECT_EQ(intoSummary->type(), VLLinkType::FinishToStart);
    EXPECT_EQ(scripted.user.beepCount(), 1);
    ASSERT_EQ(scripted.user.questions().size(), 1);
    EXPECT_EQ(scripted.user.questions().first().messageType, 100);
    EXPECT_TRUE(scripted.user.questions().first().message.contains(VLErrorText("VLLinkSummaryTypeNotValid")));
}

TEST_F(LinkSetterTest, SuccessorChangeMovesTheLinkAndUndoMovesItBack)
{
    VLTask *third = fixture.addTask(QStringLiteral("Task 3"));
    EXPECT_TRUE(link->setLinkValue(QVariant::fromValue(third), VLLinkSuccessorKey));
    fixture.endUndoStep();
    EXPECT_EQ(link->successor(), third);
    EXPECT_TRUE(fixture.task(2)->predecessorLinks().isEmpty());
    EXPECT_EQ(third->predecessorLinks().size(), 1);
    fixture.undoManager->undo();
    EXPECT_EQ(link->successor(), fixture.task(2));
    EXPECT_EQ(fixture.task(2)->predecessorLinks().size(), 1);
    EXPECT_TRUE(third->predecessorLinks().isEmpty());
    fixture.undoManager->redo();
    EXPECT_EQ(link->successor(), third);
}

TEST_F(LinkSetterTest, Validation)
{
    VLTaskPtr blank = VLTask::taskWithProject(fixture.project.get());
    struct Row {
        const char *name;
        QString key;
        QVariant value;
        const char *errorKey;
    } rows[] = {
        { "no predecessor", VLLinkPredecessorKey, QVariant(), "ValueNotEmpty" },
        { "not a task", VLLinkSuccessorKey, QStringLiteral("Task 2"), "TaskNotFound" },
        { "blank row", VLLinkSuccessorKey, QVariant::fromValue(blank.get()), "ValueNotEmpty" },
        { "type not a number", VLLinkTypeKey, QStringLiteral("FS"), "ValueNotNumber" },
        { "no lag", VLLinkLagKey, QVariant(), "ValueNotEmpty" },
        { "self link", VLLinkSuccessorKey, QVariant::fromValue(fixture.task(1)), "VLLinkPredecessorEqualsSuccessor" },
        { "valid type", VLLinkTypeKey, 3, nullptr },
        // A lag text must begin with its number: the duration reader would
        // take "garbage" for one unit.
        { "lag text without a number", VLLinkLagStringKey, QStringLiteral("garbage"), "VLLinkLagNotValid" },
        { "lag text", VLLinkLagStringKey, QStringLiteral("2d"), nullptr },
        { "empty lag text", VLLinkLagStringKey, QString(), nullptr },
    };
    for (const Row &row : rows) {
        QString error;
        EXPECT_EQ(link->isValidValue(row.value, row.key, &error), row.errorKey == nullptr) << row.name;
        if (row.errorKey) {
            EXPECT_EQ(error, VLErrorText(row.errorKey)) << row.name;
        }
    }
}

TEST(LinkXMLTest, WritesAndReadsThePredecessorLinkElement)
{
    TestProject fixture(2);
    auto link
        = VLLink::linkWithProject(fixture.project.get(), fixture.task(1), fixture.task(2), VLLinkType::StartToStart);
    link->setLag(480);
    const QString xml = VLLinkXMLElement::xmlRepresentation(*link, QStringLiteral("  "));
    EXPECT_EQ(xml,
        QStringLiteral("  <PredecessorLink>\r\n    <PredecessorUID>%1</PredecessorUID>\r\n"
                       "    <Type>3</Type>\r\n    <LinkLag>4800</LinkLag>\r\n"
                       "    <LagFormat>7</LagFormat>\r\n  </PredecessorLink>\r\n")
            .arg(fixture.task(1)->uid()));

    struct Row {
        const char *name;
        QString lag;
        qint64 expected;
    } rows[] = { { "tenths", QStringLiteral("4800"), 480 }, { "truncated toward zero", QStringLiteral("-15"), -1 } };
    for (const Row &row : rows) {
        auto read = VLLink::linkWithProject(fixture.project.get(), nullptr, fixture.task(2), VLLinkType::FinishToStart);
        VLXMLParserDelegate parent;
        VLLinkXMLElement element;
        const QByteArray document = QStringLiteral("<PredecessorLink><PredecessorUID> 1 </PredecessorUID>"
                                                   "<TYPE>0</TYPE><LinkLag>%1</LinkLag><LagFormat>5</LagFormat>"
                                                   "</PredecessorLink>")
                                        .arg(row.lag)
                                        .toUtf8();
        VLXMLEventReader reader(element.beginElement(read.get(), &parent));
        reader.parse(document);
        EXPECT_EQ(read->lag(), row.expected) << row.name;
        EXPECT_EQ(read->predecessorId(), 1) << row.name;
        EXPECT_EQ(read->type(), VLLinkType::FinishToFinish) << row.name;
        EXPECT_EQ(read->lagFormat(), VLDurationFormat::Hours) << row.name;
        EXPECT_EQ(reader.delegate(), &parent) << row.name;
    }
}

TEST(LinkArchiveTest, RoundTripAndOutOfRangeLagFormat)
{
    VLLink::registerArchiveClasses();
    struct Row {
        const char *name;
        VLDurationFormat format;
        VLDurationFormat expected;
    } rows[] = { { "days", VLDurationFormat::Days, VLDurationFormat::Days },
        { "estimated elapsed months", VLDurationFormat::EstimatedElapsedMonths,
            VLDurationFormat::EstimatedElapsedMonths },
        { "beyond the codes", static_cast<VLDurationFormat>(60), VLDurationFormat::Days } };
    for (const Row &row : rows) {
        auto link = VLLink::linkWithProject(nullptr, nullptr, nullptr, VLLinkType::StartToFinish);
        link->setLag(-960);
        link->setLagFormat(row.format);
        const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(link));
        auto read = std::dynamic_pointer_cast<VLLink>(VLArchiveDecoder::unarchiveObjectWithData(data));
        ASSERT_NE(read, nullptr) << row.name;
        EXPECT_EQ(read->guid(), link->guid()) << row.name;
        EXPECT_EQ(read->type(), VLLinkType::StartToFinish) << row.name;
        EXPECT_EQ(read->lag(), -960) << row.name;
        EXPECT_EQ(read->lagFormat(), row.expected) << row.name;
    }
}

} // namespace
