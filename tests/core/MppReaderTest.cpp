// The shared part of the MPP version readers: the project settings and the
// WBS code definition of the project property stream, the stream openers and
// the reader's tables, on built property streams and files and on the
// corpus files.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestFiles.h"
#include "TestDates.h"

#include "VLCalendar.h"
#include "VLError.h"
#include "VLException.h"
#include "VLMppProps.h"
#include "VLMppReader.h"
#include "VLOleFile.h"
#include "VLProjectFiles.h"
#include "VLWBSMask.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using MppReaderTestItem = MppTestPropsItem;

std::unique_ptr<VLMppProps> mppReaderTestProps(const std::vector<MppReaderTestItem> &items)
{
    return mppTestProps(items);
}

std::unique_ptr<VLMppProps> mppReaderTestProjectProps(const char *version, const VLOleFile &file)
{
    const QByteArray folder = QByteArray("/   1") + version;
    VLMppReader reader(nullptr, &file);
    std::unique_ptr<VLOleStream> stream = reader.oleStreamWithPath(folder.constData(), "Props");
    if (qstrcmp(version, "9") == 0)
        return std::make_unique<VLMppProps9>(std::move(stream));
    if (qstrcmp(version, "12") == 0)
        return std::make_unique<VLMppProps12>(std::move(stream));
    return std::make_unique<VLMppProps14>(std::move(stream));
}

TEST(MppReader, PropertyItemsSetTheProjectSettings)
{
    TestProject plan;
    const VLDateTime startBefore = plan->startDate();
    VLMppReader reader(plan.project.get(), nullptr);
    reader.readPropertyData(*mppReaderTestProps({
        {0x2400008, mppText(QStringLiteral("First"))},
        {0x2400008, mppText(QStringLiteral("Second"))},
        {0x240000E, mppText(QStringLiteral("Night shift"))},
        {0x2400010, mppText(QStringLiteral("€"))},
        {0x2400014, mppLE32(3)},
        {0x240001A, mppLE16(2)},
        {0x2400032, mppLE16(1)},
        {0x240001D, mppLE32(450)},
        {0x240001F, mppDouble(3000.0)},
        {0x2400020, mppDouble(90.0)},
        {0x2400025, mppLE16(1)},
        {0x2400031, mppLE16(2)},
        {0x2400047, mppLE16(3)},
        {0x2401397, mppMonday8am()},
        {0x2400045, mppMonday8am()},
        {0x2400099, mppLE32(7)}, // not a setting
    }));
    EXPECT_EQ(plan->startDate(), startBefore);
    EXPECT_EQ(plan->info().title(), QStringLiteral("Second"));
    EXPECT_EQ(reader.calendarName(), QStringLiteral("Night shift"));
    EXPECT_EQ(plan->options().currencySymbol(), QStringLiteral("€"));
    EXPECT_EQ(plan->options().criticalSlackLimit(), 3);
    EXPECT_FALSE(plan->options().splitInProgressTasks());
    EXPECT_TRUE(plan->options().newTaskEffortDriven());
    EXPECT_EQ(plan->options().minutesPerDay(), 450);
    EXPECT_EQ(plan->options().defaultStandartRate(), 50.0);
    EXPECT_EQ(plan->options().defaultOvertimeRate(), 1.5);
    EXPECT_EQ(plan->weekStartDay(), 1);
    EXPECT_EQ(plan->options().newTaskType(), VLTaskKind::FixedWork);
    EXPECT_EQ(plan->options().defaultFixedCostAccrual(), VLCostAccrual::Prorated);
    const VLDateTime monday = at(2014, 11, 3, 8, 0);
    EXPECT_EQ(plan->info().baselineSaveDate(2), monday);
    EXPECT_EQ(plan->info().baselineSaveDate(1), nullDate);
    EXPECT_EQ(plan->info().statusDate(), monday);
}

TEST(MppReader, ItemsTooShortForTheirValueLeaveTheSettings)
{
    TestProject plan;
    plan->setTitle(QStringLiteral("Kept"));
    const VLDateTime start = plan->startDate();
    const qint64 minutesPerDay = plan->options().minutesPerDay();
    const double rate = plan->options().defaultStandartRate();
    const bool split = plan->options().splitInProgressTasks();
    VLMppReader reader(plan.project.get(), nullptr);
    reader.readPropertyData(*mppReaderTestProps({
        {0x2400002, mppLE16(4800)},
        {0x2400008, QByteArray(1, 'A')},
        {0x240001D, mppLE16(60)},
        {0x240001F, mppLE32(0)},
        {0x240001A, QByteArray(1, 1)},
    }));
    EXPECT_EQ(plan->startDate(), start);
    EXPECT_EQ(plan->info().title(), QStringLiteral("Kept"));
    EXPECT_EQ(plan->options().minutesPerDay(), minutesPerDay);
    EXPECT_EQ(plan->options().defaultStandartRate(), rate);
    EXPECT_EQ(plan->options().splitInProgressTasks(), split);

    // A text with an odd byte count ends with its last whole character.
    reader.readPropertyData(*mppReaderTestProps({{0x2400008, QByteArray("A\0B\0C", 5)}}));
    EXPECT_EQ(plan->info().title(), QStringLiteral("AB"));
}

QByteArray mppWbsLevel(quint16 type, quint16 length, quint16 separator)
{
    return mppLE16(type) + mppLE16(length) + mppLE16(separator) + QByteArray(6, '\0');
}

TEST(MppReader, WbsCodeDefinitions)
{
    struct Level {
        qint32 type, length, separator;
    };
    struct Case {
        const char *name;
        QByteArray item;
        std::vector<Level> levels;
        bool generate, verify;
        QString prefix;
    };
    const QByteArray twoLevels = mppLE32(2) + mppWbsLevel(1, 3, '.') + mppWbsLevel(2, 0, 0);
    const QByteArray flags = QByteArray("\x05\0\0\0", 4);
    const Case cases[] = {
        {"two levels, flags and prefix", twoLevels + flags + mppText(QStringLiteral("PX")), {{1, 3, 1}, {2, 0, 0}},
         true, true, QStringLiteral("PX")},
        {"separators", mppLE32(4) + mppWbsLevel(0, 1, '_') + mppWbsLevel(0, 1, '-') + mppWbsLevel(0, 1, '+')
                           + mppWbsLevel(0, 1, '/') + QByteArray("\x01\0\0\0", 4),
         {{0, 1, 1}, {0, 1, 2}, {0, 1, 3}, {0, 1, 4}}, true, false, QString()},
        {"no prefix and no flags", twoLevels, {{1, 3, 1}, {2, 0, 0}}, false, false, QString()},
        {"second level cut off", twoLevels.left(4 + 12 + 6), {{1, 3, 1}}, false, false, QString()},
        {"level count beyond the item", mppLE32(0x7FFFFFFF) + mppWbsLevel(3, 2, '-') + flags, {{3, 2, 2}}, false,
         false, QString()},
        {"negative level count", mppLE32(quint32(-5)) + flags + mppText(QStringLiteral("Z")), {}, true, true,
         QStringLiteral("Z")},
        {"shorter than the count", QByteArray(2, '\0'), {}, false, false, QString()},
    };
    for (const Case &c : cases) {
        TestProject plan;
        VLWBSMask *mask = plan->wbsMask();
        mask->addItem(0, 9, 4);
        mask->setPrefix(QStringLiteral("old"));
        VLMppReader reader(plan.project.get(), nullptr);
        reader.setProjectProps(mppReaderTestProps({{0x240138B, c.item}}));
        reader.readWbsCodeDefinition();
        ASSERT_EQ(mask->items().size(), qsizetype(c.levels.size())) << c.name;
        for (size_t i = 0; i < c.levels.size(); ++i) {
            const VLWBSMaskItem &item = *mask->items().at(qsizetype(i));
            EXPECT_EQ(item.type(), c.levels[i].type) << c.name << " level " << i;
            EXPECT_EQ(item.length(), c.levels[i].length) << c.name << " level " << i;
            EXPECT_EQ(item.separator(), c.levels[i].separator) << c.name << " level " << i;
            EXPECT_EQ(item.parent(), mask) << c.name;
        }
        EXPECT_EQ(mask->generateCodes(), c.generate) << c.name;
        EXPECT_EQ(mask->verifyUniqueCodes(), c.verify) << c.name;
        EXPECT_EQ(mask->prefix(), c.prefix) << c.name;
    }

    // Without a definition the mask stays as it is.
    TestProject plan;
    plan->wbsMask()->setPrefix(QStringLiteral("kept"));
    VLMppReader reader(plan.project.get(), nullptr);
    reader.setProjectProps(mppReaderTestProps({{0x2400008, mppText(QStringLiteral("T"))}}));
    reader.readWbsCodeDefinition();
    EXPECT_EQ(plan->wbsMask()->prefix(), QStringLiteral("kept"));
}

TEST(MppReader, TablesStreamsAndTheCurrentReader)
{
    EXPECT_EQ(VLMppReader::currentReader(), nullptr);
    // An MPP14 file without records: CompObj, the project and root property
    // streams and the entity folders.
    QList<MppTestStream> streams {
        { "/\001CompObj", mppTestCompObj("Microsoft Project 14.0", "MSProject.MPP14", "MSProject.Project.14") },
        { "/   114/Props", mppTestPropsStream({}) }, { "/Props14", mppTestPropsStream({}) }
    };
    streams += mppTestEmptyEntityFolders("/   114");
    const auto file = VLOleFile::fromBytes(mppTestCompoundFile(streams));
    ASSERT_TRUE(file);
    {
        VLMppReader first(nullptr, file.get());
        EXPECT_EQ(VLMppReader::currentReader(), &first);
        {
            VLMppReader second(nullptr, file.get());
            EXPECT_EQ(VLMppReader::currentReader(), &second);
            second.read();
            for (qint32 id : {0, 1, -1, 42})
                EXPECT_EQ(second.customFieldItemWithId(id), nullptr);
        }
        EXPECT_EQ(VLMppReader::currentReader(), nullptr);

        EXPECT_TRUE(first.oleStreamWithPath("/   114", "Props"));
        EXPECT_TRUE(first.encryptableOleStreamWithPath("/   114/TBkndTask", "Var2Data"));
        struct Missing {
            const char *path, *pattern, *reason;
        };
        const Missing missing[] = {
            {"/   114", "NoSuchStream", "Error opening \"/   114/NoSuchStream\""},
            {"/   19", "Props", "Error opening \"/   19/Props\""},
            {"/", "Props9", "Error opening \"//Props9\""},
        };
        for (const Missing &m : missing) {
            for (bool encryptable : {false, true}) {
                try {
                    if (encryptable)
                        first.encryptableOleStreamWithPath(m.path, m.pattern);
                    else
                        first.oleStreamWithPath(m.path, m.pattern);
                    ADD_FAILURE() << m.reason << " not raised";
                } catch (const VLException &exception) {
                    EXPECT_EQ(exception.name(), QStringLiteral("VLMSOleFileError"));
                    EXPECT_EQ(exception.reason(), QString::fromUtf8(m.reason));
                }
            }
        }
    }
    EXPECT_EQ(VLMppReader::currentReader(), nullptr);
}

// Each version's project property stream sets what the MS Project XML twin
// of the same project sets through our XML import.
TEST(MppReader, CorpusPropertiesAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    QFile twin(corpusPath(QStringLiteral("task-dates-project2013-mspdi.xml")));
    ASSERT_TRUE(twin.open(QIODevice::ReadOnly));
    TestProject xml;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*xml, twin.readAll(), &error)) << qPrintable(error.failureReason());

    using Field = std::function<QString(const VLProject &)>;
    const std::pair<const char *, Field> fields[] = {
        {"start", [](const VLProject &p) { return QString::number(p.startDate()); }},
        {"status date", [](const VLProject &p) { return QString::number(p.info().statusDate()); }},
        {"currency", [](const VLProject &p) { return p.options().currencySymbol(); }},
        {"critical slack", [](const VLProject &p) { return QString::number(p.options().criticalSlackLimit()); }},
        {"duration format", [](const VLProject &p) { return QString::number(qint32(p.options().durationFormat())); }},
        {"work format", [](const VLProject &p) { return QString::number(qint32(p.options().workFormat())); }},
        {"new tasks start", [](const VLProject &p) { return QString::number(qint32(p.options().newTasksStartDate())); }},
        {"split in progress", [](const VLProject &p) { return QString::number(p.options().splitInProgressTasks()); }},
        {"minutes per day", [](const VLProject &p) { return QString::number(p.options().minutesPerDay()); }},
        {"minutes per week", [](const VLProject &p) { return QString::number(p.options().minutesPerWeek()); }},
        {"standard rate", [](const VLProject &p) { return QString::number(p.options().defaultStandartRate()); }},
        {"overtime rate", [](const VLProject &p) { return QString::number(p.options().defaultOvertimeRate()); }},
        {"week start", [](const VLProject &p) { return QString::number(p.weekStartDay()); }},
        {"task type", [](const VLProject &p) { return QString::number(qint32(p.options().newTaskType())); }},
        {"effort driven", [](const VLProject &p) { return QString::number(p.options().newTaskEffortDriven()); }},
        {"fixed cost accrual", [](const VLProject &p) { return QString::number(qint32(p.options().defaultFixedCostAccrual())); }},
    };
    for (const char *version : {"9", "12", "14"}) {
        const QString name = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/task-dates-project%1-mpp%2.mpp")
                                 .arg(QLatin1String(qstrcmp(version, "9") == 0    ? "2003"
                                                    : qstrcmp(version, "12") == 0 ? "2007"
                                                                                   : "2013"),
                                      QLatin1String(version));
        const auto file = VLOleFile::open(name);
        ASSERT_TRUE(file) << qPrintable(name);
        TestProject plan;
        VLMppReader reader(plan.project.get(), file.get());
        reader.setProjectProps(mppReaderTestProjectProps(version, *file));
        reader.readPropertyData(*reader.projectProps());
        for (const auto &[field, value] : fields) {
            // Saved by versions whose defaults differed: effort-driven new
            // tasks, and a project start three days earlier in those files.
            const bool olderVersion = qstrcmp(version, "14") != 0;
            if (olderVersion && (qstrcmp(field, "start") == 0 || qstrcmp(field, "effort driven") == 0))
                continue;
            EXPECT_EQ(value(*plan.project).toStdString(), value(*xml.project).toStdString())
                << "MPP" << version << ": " << field;
        }
        ASSERT_TRUE(xml->projectCalendar());
        EXPECT_EQ(reader.calendarName(), xml->projectCalendar()->name()) << "MPP" << version;
    }
}

} // namespace
