// The MS Project XML document as a whole: import → export → import gives the
// same plan, export → import → export the same text; the exported document is
// well formed and in the element order that Microsoft Project itself writes;
// texts cannot break the document; exporting changes nothing; damaged files
// end in the loader's error with nothing loaded.
#include "FixturePlan.h"
#include "MSProjectCorpus.h"
#include "PlanStateSnapshot.h"

#include "VLAssignment.h"
#include "VLClock.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLException.h"
#include "VLFileFormatRegistry.h"
#include "VLLocalizedString.h"
#include "VLPlanLoading.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLResourceCostRateTableItem.h"
#include "VLWBSMask.h"
#include "VLXMLEventReader.h"
#include "VLXMLParser.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace
{

QByteArray corpusFile(const QString &name)
{
    QFile file(corpusPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GUIDs are not part of the exchange: both sides get the same ones, made
// from the UIDs, before they are compared.
void canonicalizeGuids(VLProject &project)
{
    for (const auto &task : project.tasks())
        task->setGuid(QStringLiteral("T%1").arg(task->uid()));
    qint64 index = 0;
    for (const auto &link : project.links()) {
        link->setGuid(QStringLiteral("L%1-%2-%3")
                          .arg(link->predecessor() ? link->predecessor()->uid() : 0)
                          .arg(link->successor() ? link->successor()->uid() : 0)
                          .arg(index++));
    }
    for (const auto &resource : project.resources())
        resource->setGuid(QStringLiteral("R%1").arg(resource->uid()));
    for (const auto &assignment : project.assignments())
        assignment->setGuid(QStringLiteral("A%1").arg(assignment->uid()));
}

// The plan as archived bytes plus what the archive holds by reference.
struct PlanImage {
    PlanStateSnapshot state;
    QByteArray calendars;
    QString counters;
    bool operator==(const PlanImage &other) const
    {
        return state == other.state && calendars == other.calendars && counters == other.counters;
    }
    friend std::ostream &operator<<(std::ostream &out, const PlanImage &image)
    {
        return out << image.state << "\n" << image.calendars.size() << " calendar bytes\n"
                   << qPrintable(image.counters);
    }
};

PlanImage planImage(VLProject &project)
{
    canonicalizeGuids(project);
    PlanImage image;
    image.state = planStateSnapshot(project);
    QVariantList calendars;
    for (const auto &calendar : project.calendars())
        calendars.append(VLCoding::toVariant(calendar));
    for (const auto &resource : project.resources()) {
        if (resource->calendar())
            calendars.append(VLCoding::toVariant(resource->calendar()->shared_from_this()));
    }
    image.calendars = VLArchiveEncoder::archivedDataWithRootObject(QVariant(calendars));
    image.counters = QStringLiteral("calendar %1 task %2 resource %3 assignment %4 project calendar %5")
                         .arg(VLPlanLoading(project).lastCalendarUID())
                         .arg(VLPlanLoading(project).lastTaskUID())
                         .arg(VLPlanLoading(project).lastResourceUID())
                         .arg(VLPlanLoading(project).lastAssignmentUID())
                         .arg(project.calendarList().projectCalendarIndex());
    return image;
}

// Each part of the two images compared on its own, so that a difference
// shows where it is.
void expectSamePlan(const PlanImage &a, const PlanImage &b, const char *what)
{
    EXPECT_EQ(a.state.tasks.structure, b.state.tasks.structure) << what;
    EXPECT_EQ(a.state.tasks.archive, b.state.tasks.archive) << what << " task and link archives";
    EXPECT_EQ(a.state.entries, b.state.entries) << what << " resource and assignment archives";
    EXPECT_EQ(a.state.fields, b.state.fields) << what;
    EXPECT_EQ(a.calendars, b.calendars) << what << " calendar archives";
    EXPECT_EQ(a.counters, b.counters) << what;
}

std::unique_ptr<TestProject> imported(const QByteArray &data, VLError *error = nullptr)
{
    auto plan = std::make_unique<TestProject>();
    VLError ignored;
    if (!VLProjectFiles::loadXMLFile(*plan->project, data, error ? error : &ignored))
        return nullptr;
    return plan;
}

// ---------------------------------------------------------------------------
// Round trips of the real files

// A file leaves each task's creation date to the moment it is read: the
// clock stays at one moment through all the reads a test compares.
class MSProjectXMLRoundTripTest : public ::testing::TestWithParam<QString>
{
    const VLClockPin m_clock;
};

TEST_P(MSProjectXMLRoundTripTest, ImportExportImportGivesTheSamePlan)
{
    SKIP_WITHOUT_CORPUS();
    VLError error;
    auto first = imported(corpusFile(GetParam()), &error);
    ASSERT_TRUE(first) << qPrintable(error.failureReason());
    const QByteArray exported = VLProjectFiles::exportXMLFileWithOptions(*first->project);
    auto second = imported(exported, &error);
    ASSERT_TRUE(second) << qPrintable(error.failureReason());
    expectSamePlan(planImage(*first->project), planImage(*second->project), "");
}

TEST_P(MSProjectXMLRoundTripTest, ExportImportExportGivesTheSameText)
{
    SKIP_WITHOUT_CORPUS();
    auto first = imported(corpusFile(GetParam()));
    ASSERT_TRUE(first);
    const QByteArray text = VLProjectFiles::exportXMLFileWithOptions(*first->project);
    auto second = imported(text);
    ASSERT_TRUE(second);
    const QByteArray again = VLProjectFiles::exportXMLFileWithOptions(*second->project);
    const QList<QByteArray> lines = text.split('\n');
    const QList<QByteArray> linesAgain = again.split('\n');
    for (qsizetype i = 0; i < std::min(lines.size(), linesAgain.size()); ++i)
        ASSERT_EQ(lines.at(i).toStdString(), linesAgain.at(i).toStdString()) << "line " << i + 1;
    EXPECT_EQ(lines.size(), linesAgain.size());
}

TEST_P(MSProjectXMLRoundTripTest, ExportingChangesNothing)
{
    SKIP_WITHOUT_CORPUS();
    auto plan = imported(corpusFile(GetParam()));
    ASSERT_TRUE(plan);
    QStringList calendarNames;
    for (const auto &resource : plan->project->resources())
        calendarNames.append(resource->calendar() ? resource->calendar()->name() : QString());
    const PlanImage before = planImage(*plan->project);
    const QByteArray first = VLProjectFiles::exportXMLFileWithOptions(*plan->project);
    const QByteArray second = VLProjectFiles::exportXMLFileWithOptions(*plan->project);
    EXPECT_EQ(first, second);
    EXPECT_EQ(planImage(*plan->project), before);
    QStringList namesAfter;
    for (const auto &resource : plan->project->resources())
        namesAfter.append(resource->calendar() ? resource->calendar()->name() : QString());
    EXPECT_EQ(namesAfter, calendarNames);
}

TEST_P(MSProjectXMLRoundTripTest, UTF16WithByteOrderMarkGivesThePlanOfUTF8)
{
    SKIP_WITHOUT_CORPUS();
    const QByteArray utf8 = corpusFile(GetParam());
    VLError error;
    auto reference = imported(utf8, &error);
    ASSERT_TRUE(reference) << qPrintable(error.failureReason());
    const PlanImage expected = planImage(*reference->project);
    // Converted byte for byte, as iconv does (the declaration still names
    // UTF-8), and as a program that writes UTF-16 writes it.
    const QString converted = QString::fromUtf8(utf8);
    const QString declared
        = QString(converted).replace(QLatin1String("encoding=\"UTF-8\""), QLatin1String("encoding=\"UTF-16\""));
    for (const QString *text : { &converted, &declared }) {
        for (const auto encoding : { QStringConverter::Utf16LE, QStringConverter::Utf16BE }) {
            const std::string what = std::string(encoding == QStringConverter::Utf16LE ? "little" : "big")
                + "-endian, declared " + (text == &converted ? "UTF-8" : "UTF-16");
            QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
            const QByteArray utf16 = encoder.encode(*text);
            ASSERT_TRUE(utf16.startsWith(encoding == QStringConverter::Utf16LE ? "\xff\xfe" : "\xfe\xff"));
            auto plan = imported(utf16, &error);
            ASSERT_TRUE(plan) << what << ": " << qPrintable(error.failureReason());
            expectSamePlan(expected, planImage(*plan->project), what.c_str());
        }
    }
}

// Opening reads the file as the parser goes instead of whole: the plan is
// the one its bytes give, in UTF-8 and in UTF-16, and a file cut short fails
// with the same error and leaves nothing behind.
TEST_P(MSProjectXMLRoundTripTest, ReadFromItsFileGivesThePlanOfItsBytes)
{
    SKIP_WITHOUT_CORPUS();
    const QByteArray utf8 = corpusFile(GetParam());
    VLError error;
    auto reference = imported(utf8, &error);
    ASSERT_TRUE(reference) << qPrintable(error.failureReason());
    const PlanImage expected = planImage(*reference->project);
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const auto written = [&](const char *name, const QByteArray &bytes) {
        const QString path = directory.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    for (const QString &path : { written("plan.xml", utf8),
             written("plan-utf16.xml", encoder.encode(QString::fromUtf8(utf8))) }) {
        TestProject plan;
        ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error))
            << qPrintable(error.failureReason());
        expectSamePlan(expected, planImage(*plan.project), qPrintable(path));
    }

    const QByteArray cut = utf8.left(utf8.size() / 2);
    VLError fromBytes;
    EXPECT_FALSE(imported(cut, &fromBytes));
    TestProject plan;
    VLError fromFile;
    EXPECT_FALSE(
        VLFileFormatRegistry::shared().readProjectFromFile(*plan, written("cut.xml", cut), QString(), &fromFile));
    EXPECT_EQ(fromFile.failureReason(), fromBytes.failureReason());
    EXPECT_EQ(plan->tasks().size(), TestProject().project->tasks().size());
    EXPECT_TRUE(plan->resources().isEmpty());
    EXPECT_TRUE(plan->assignments().isEmpty());
}

// The file names no creation dates that are read back: every task of a read
// takes the clock's minute, one for the whole read. Two reads under one
// moment give one plan; a read a minute later differs in those dates alone.
TEST(MSProjectXMLLoadTest, TasksReadTakeTheMomentOfTheClock)
{
    const QByteArray file = fixturePlanXML();
    const QDateTime lastSecond(QDate(2024, 5, 6), QTime(10, 20, 59, 990), Qt::UTC);
    const auto readAt = [&](const QDateTime &moment, VLDateTime expectedCreation) {
        const VLClockPin clock(moment);
        auto plan = imported(file);
        EXPECT_TRUE(plan);
        if (!plan)
            return PlanImage();
        for (const auto &task : plan->project->tasks())
            EXPECT_EQ(task->createDate(), expectedCreation) << "task " << task->uid();
        return planImage(*plan->project);
    };
    const VLDateTime minute = VLDateTimeFromDate(lastSecond);
    const PlanImage first = readAt(lastSecond, minute);
    const PlanImage nextMinute = readAt(lastSecond.addMSecs(20), minute + 1);
    const PlanImage again = readAt(lastSecond, minute);
    expectSamePlan(first, again, "read twice at one moment");
    EXPECT_NE(first.state.tasks.archive, nextMinute.state.tasks.archive);
    EXPECT_EQ(first.state.tasks.structure, nextMinute.state.tasks.structure);
    EXPECT_EQ(first.state.entries, nextMinute.state.entries);
}

// The order in which Microsoft Project writes the children of each element
// kind, merged from all the real files: a child that it writes after another
// in one file never comes before it in ours.
using ElementOrder = std::map<QString, std::map<QString, std::set<QString>>>; // parent → element → its successors

void collectOrder(const QByteArray &data, ElementOrder &order, QList<std::pair<QString, QStringList>> *sequences)
{
    QXmlStreamReader xml(data);
    QList<std::pair<QString, QStringList>> stack;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (!stack.isEmpty())
                stack.last().second.append(name);
            stack.append({ name, {} });
        } else if (xml.isEndElement()) {
            const auto [parent, children] = stack.takeLast();
            if (sequences)
                sequences->append({ parent, children });
            for (qsizetype i = 0; i < children.size(); ++i) {
                for (qsizetype j = i + 1; j < children.size(); ++j) {
                    if (children[j] != children[i])
                        order[parent][children[i]].insert(children[j]);
                }
            }
        }
    }
}

TEST(MSProjectXMLExportTest, ExportedDocumentsAreWellFormedAndInMicrosoftProjectsOrder)
{
    SKIP_WITHOUT_CORPUS();
    ElementOrder reference;
    for (const QString &name : corpusFiles())
        collectOrder(corpusFile(name), reference, nullptr);
    ASSERT_FALSE(reference.empty());

    for (const QString &name : corpusFiles()) {
        auto plan = imported(corpusFile(name));
        ASSERT_TRUE(plan) << qPrintable(name);
        const QByteArray exported = VLProjectFiles::exportXMLFileWithOptions(*plan->project);
        QXmlStreamReader check(exported);
        while (!check.atEnd())
            check.readNext();
        EXPECT_FALSE(check.hasError()) << qPrintable(name) << ": " << qPrintable(check.errorString()) << " at line "
                                       << check.lineNumber();

        ElementOrder ours;
        QList<std::pair<QString, QStringList>> sequences;
        collectOrder(exported, ours, &sequences);
        for (const auto &[parent, children] : sequences) {
            const auto known = reference.find(parent);
            if (known == reference.end())
                continue;
            for (qsizetype i = 0; i + 1 < children.size(); ++i) {
                const QString &a = children[i];
                const QString &b = children[i + 1];
                const auto after = known->second.find(b);
                const bool bBeforeA = after != known->second.end() && after->second.count(a)
                    && !(known->second.count(a) && known->second.at(a).count(b));
                EXPECT_FALSE(bBeforeA) << qPrintable(name) << ": <" << qPrintable(parent) << "> writes <"
                                       << qPrintable(a) << "> before <" << qPrintable(b) << ">";
            }
        }
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MSProjectXMLRoundTripTest);
INSTANTIATE_TEST_SUITE_P(Corpus, MSProjectXMLRoundTripTest, ::testing::ValuesIn(corpusFiles()),
    [](const ::testing::TestParamInfo<QString> &info) {
        QString name = info.param;
        name.chop(4);
        return name.replace(u'-', u'_').toStdString();
    });

// ---------------------------------------------------------------------------
// A plan built here: texts that could break the document, accruals, cost
// rate tables B to E, counters.

struct BuiltPlan {
    TestProject plan { 3 };
    std::shared_ptr<VLResource> resource;

    BuiltPlan()
    {
        VLProject &project = *plan.project;
        project.info().setName(QStringLiteral("Plan <A&B> \"quoted\" 'single'"));
        project.setTitle(QStringLiteral("Line one\nLine two\r\nTab\there"));
        project.info().setCompany(QStringLiteral("Bell\x07 and ]]> end"));
        project.setCurrencySymbol(QStringLiteral("<&>"));
        VLTask *task = plan.task(1);
        task->setName(QStringLiteral("Name with ]]> and <b>bold</b> & more"));
        task->setNotes(QStringLiteral("Notes ]]> <![CDATA[ inner ]]>\nsecond line\x01"));
        resource = std::make_shared<VLResource>(&project);
        resource->setName(QStringLiteral("Worker <1>"));
        project.addResource(resource);
        for (quint64 table = 1; table < 5; ++table) {
            auto row = VLResourceCostRateTableItem::costRateTableItem();
            row->setStartDate(nullDate);
            row->setEndDate(lastDate);
            row->setStandardRate(0.5 * double(table + 1));
            row->setOvertimeRate(0.25 * double(table + 1));
            row->setCostPerUse(double(table) * 10.0);
            resource->addCostRateItems({ row }, table);
        }
        auto assignment = VLAssignment::assignmentWithProject(&project, plan.task(2), resource.get(), 1.0);
        project.addAssignment(assignment);
        project.recalcProjectWithRootTask(nullptr, true);
    }
};

TEST(MSProjectXMLExportTest, TextsCannotBreakOrInjectIntoTheDocument)
{
    BuiltPlan built;
    const QByteArray exported = VLProjectFiles::exportXMLFileWithOptions(*built.plan);
    QXmlStreamReader check(exported);
    QStringList names;
    while (!check.atEnd()) {
        check.readNext();
        if (check.isStartElement())
            names.append(check.name().toString());
    }
    ASSERT_FALSE(check.hasError()) << qPrintable(check.errorString()) << " at line " << check.lineNumber();
    // Only the elements the writers write: nothing came in through a text.
    EXPECT_FALSE(names.contains(QStringLiteral("b")));
    EXPECT_FALSE(exported.contains("\x07"));
    EXPECT_FALSE(exported.contains("\x01"));
    EXPECT_TRUE(exported.contains("<CurrencySymbol>&lt;&amp;&gt;</CurrencySymbol>"));
    EXPECT_TRUE(exported.contains("Line one&#10;Line two&#13;&#10;Tab&#9;here"));

    auto reread = imported(exported);
    ASSERT_TRUE(reread);
    VLProject &project = *reread->project;
    EXPECT_EQ(project.info().name(), built.plan->info().name());
    EXPECT_EQ(project.info().title(), built.plan->info().title());
    EXPECT_EQ(project.info().company(), QStringLiteral("Bell and ]]> end"));
    EXPECT_EQ(project.options().currencySymbol(), QStringLiteral("<&>"));
    const VLTask *task = project.outline().taskWithUID(built.plan.task(1)->uid());
    ASSERT_TRUE(task);
    EXPECT_EQ(task->name(), built.plan.task(1)->name());
    EXPECT_EQ(task->notes(), QStringLiteral("Notes ]]> <![CDATA[ inner ]]>\nsecond line"));
}

TEST(MSProjectXMLExportTest, FixedCostAccrualKeepsItsMeaningBothWays)
{
    // The model: 1 start, 2 prorated, 3 end. Microsoft Project's files:
    // 1 start, 2 end, 3 prorated (its default, prorated, is saved as 3).
    const struct {
        const char *name;
        VLCostAccrual accrual;
        const char *written;
    } rows[] = { { "start", VLCostAccrual::Start, "1" }, { "prorated", VLCostAccrual::Prorated, "3" },
        { "end", VLCostAccrual::End, "2" } };
    for (const auto &row : rows) {
        TestProject plan(1);
        plan->options().setDefaultFixedCostAccrual(row.accrual);
        const QByteArray exported = VLProjectFiles::exportXMLFileWithOptions(*plan);
        EXPECT_TRUE(exported.contains(QByteArray("<DefaultFixedCostAccrual>") + row.written + "</"))
            << row.name;
        auto reread = imported(exported);
        ASSERT_TRUE(reread) << row.name;
        EXPECT_EQ(reread->project->options().defaultFixedCostAccrual(), row.accrual) << row.name;
    }
    // A real file saved with Microsoft Project's default reads as prorated.
    SKIP_WITHOUT_CORPUS();
    auto file = imported(corpusFile(QStringLiteral("task-costs-project2013-mspdi.xml")));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->project->options().defaultFixedCostAccrual(), VLCostAccrual::Prorated);
}

TEST(MSProjectXMLExportTest, CostRateTablesAndCountersSurviveARoundTrip)
{
    const VLClockPin clock;
    BuiltPlan built;
    auto first = imported(VLProjectFiles::exportXMLFileWithOptions(*built.plan));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->project->resourceList().numberOfResources(), 1);
    const VLResource *resource = first->project->resourceList().resourceAtIndex(0);
    for (quint64 table = 1; table < 5; ++table) {
        ASSERT_EQ(resource->costRateTableAtIndex(table).size(), 1) << "table " << table;
        const auto &row = resource->costRateTableAtIndex(table).first();
        EXPECT_DOUBLE_EQ(row->standardRate(), 0.5 * double(table + 1)) << "table " << table;
        EXPECT_DOUBLE_EQ(row->costPerUse(), double(table) * 10.0) << "table " << table;
    }
    // UIDs stay and the counters hand out the next free one.
    for (const auto &task : built.plan->tasks())
        EXPECT_TRUE(first->project->outline().taskWithUID(task->uid())) << "task " << task->uid();
    EXPECT_EQ(resource->uid(), built.resource->uid());
    quint64 largestTaskUID = 0;
    for (const auto &task : first->project->tasks())
        largestTaskUID = std::max(largestTaskUID, task->uid());
    EXPECT_EQ(VLPlanLoading(*first->project).lastTaskUID(), largestTaskUID + 1);
    EXPECT_EQ(VLPlanLoading(*first->project).lastResourceUID(), resource->uid() + 1);

    auto second = imported(VLProjectFiles::exportXMLFileWithOptions(*first->project));
    ASSERT_TRUE(second);
    EXPECT_EQ(planImage(*first->project), planImage(*second->project));
}

TEST(MSProjectXMLExportTest, ExportingKeepsResourceCalendarNames)
{
    BuiltPlan built;
    ASSERT_TRUE(built.resource->calendar());
    const QString name = built.resource->calendar()->name();
    const PlanImage before = planImage(*built.plan.project);
    VLProjectFiles::exportXMLFileWithOptions(*built.plan);
    EXPECT_EQ(built.resource->calendar()->name(), name);
    EXPECT_EQ(planImage(*built.plan.project), before);
}

// ---------------------------------------------------------------------------
// Files that cannot be read end in the loader's error with nothing loaded.

struct DamagedFile {
    const char *name;
    QByteArray data;
    const char *reasonContains;
};

QByteArray projectDocument(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n" + inner
        + "\n</Project>\n";
}

const QByteArray goodTasks = "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
                             "</Calendar></Calendars><CalendarUID>1</CalendarUID>"
                             "<Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name><OutlineLevel>1</OutlineLevel>"
                             "<Start>2024-01-08T08:00:00</Start><Duration>PT8H0M0S</Duration></Task></Tasks>"
                             "<Resources><Resource><UID>1</UID><ID>1</ID><Name>R</Name></Resource></Resources>";

TEST(MSProjectXMLLoadTest, DamagedFilesEndInTheErrorWithNothingLoaded)
{
    const QByteArray whole = projectDocument(goodTasks);
    const DamagedFile files[] = {
        { "unknown namespace", QByteArray(whole).replace("schemas.microsoft.com/project", "example.org/plan"),
            "File is corrupt or of the wrong format." },
        { "no namespace", QByteArray(whole).replace(" xmlns=\"http://schemas.microsoft.com/project\"", ""),
            "File is corrupt or of the wrong format." },
        { "declaration after byte 1000", "<?xml version=\"1.0\"?><!--" + QByteArray(1000, 'x') + "-->"
                + QByteArray(whole).mid(QByteArray(whole).indexOf("<Project")),
            "File is corrupt or of the wrong format." },
        { "truncated in a task", whole.left(whole.indexOf("<Duration>") + 5), " at line " },
        { "truncated after the tasks", whole.left(whole.indexOf("<Resources>") + 3), " at line " },
        { "not well formed", QByteArray(whole).replace("<Name>A</Name>", "<Name>A</Nam>"), " at line " },
        { "entity declaration", "<?xml version=\"1.0\"?><!DOCTYPE Project [<!ENTITY e \"x\">]>"
                + QByteArray(whole).mid(QByteArray(whole).indexOf("<Project")),
            " at line " },
        { "minutes per day 0", projectDocument("<MinutesPerDay>0</MinutesPerDay>" + goodTasks), "MinutesPerDay" },
        { "days per month -3", projectDocument("<DaysPerMonth>-3</DaysPerMonth>" + goodTasks), "DaysPerMonth" },
        { "start in year 5001",
            projectDocument(QByteArray(goodTasks).replace("2024-01-08T08:00:00", "5001-01-08T08:00:00")), "date" },
        { "huge duration",
            projectDocument(QByteArray(goodTasks).replace("PT8H0M0S", "PT99999999999H0M0S")), "duration" },
        { "negative units",
            projectDocument(QByteArray(goodTasks).replace("<Name>R</Name>", "<Name>R</Name><MaxUnits>-2</MaxUnits>")),
            "units" },
    };
    for (const DamagedFile &file : files) {
        TestProject plan;
        VLError error;
        EXPECT_FALSE(VLProjectFiles::loadXMLFile(*plan, file.data, &error)) << file.name;
        EXPECT_EQ(error.domain, VLErrorDomain) << file.name;
        EXPECT_EQ(error.code, 2) << file.name;
        EXPECT_TRUE(error.failureReason().contains(QLatin1String(file.reasonContains)))
            << file.name << ": " << qPrintable(error.failureReason());
        EXPECT_EQ(plan->outline().numberOfTasks(), 1) << file.name;
        EXPECT_EQ(plan->resourceList().numberOfResources(), 0) << file.name;
        EXPECT_EQ(plan->assignmentCollection().numberOfAssignments(), 0) << file.name;
        EXPECT_TRUE(plan->modes().registerUndo() && plan->modes().notify() && !plan->modes().inFileLoad()) << file.name;
        EXPECT_FALSE(plan->modes().isMultipleTasks() || plan->modes().isMultipleResources()) << file.name;
    }
    TestProject plan;
    EXPECT_TRUE(VLProjectFiles::loadXMLFile(*plan, whole, nullptr));
    EXPECT_EQ(plan->outline().numberOfTasks(), 2);
    EXPECT_EQ(plan->resourceList().numberOfResources(), 1);
}

TEST(MSProjectXMLLoadTest, NamespaceCheckReadsUTF16AndIgnoresCase)
{
    const QByteArray upper = QByteArray(projectDocument(goodTasks)).replace("xmlns=\"http://schemas.microsoft.com/project\"",
        "xmlns=\"HTTP://Schemas.Microsoft.com/Project\"");
    TestProject plan;
    EXPECT_TRUE(VLProjectFiles::loadXMLFile(*plan, upper, nullptr));

    QString text = QString::fromUtf8(projectDocument(goodTasks));
    text.replace(QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"));
    QByteArray utf16;
    for (QChar c : text) {
        utf16.append(char(c.unicode() & 0xff));
        utf16.append(char(c.unicode() >> 8));
    }
    TestProject utf16Plan;
    VLError error;
    EXPECT_TRUE(VLProjectFiles::loadXMLFile(*utf16Plan, utf16, &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(utf16Plan->outline().numberOfTasks(), 2);
}

// The document reader with a fault planted in one element's handling.
class FailingXMLParser : public VLXMLParser
{
public:
    using VLXMLParser::VLXMLParser;
    QString failAt;
    std::function<void()> raise;

    void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName, const VLXMLAttributes &attributes) override
    {
        if (elementName == failAt)
            raise();
        VLXMLParser::parserDidStartElement(parser, elementName, namespaceURI, qualifiedName, attributes);
    }
};

// A fault of the model ends the reading in its reason; running out of memory
// leaves the parser as std::bad_alloc for the loader to report (see
// RunningOutOfMemoryNamesTheFile). Either way nothing of the file stays.
TEST(MSProjectXMLLoadTest, AnExceptionWhileReadingEndsInTheErrorWithNothingLoaded)
{
    const struct {
        const char *failAt;
        std::function<void()> raise;
        const char *reasonContains; // nullptr: std::bad_alloc leaves the parser
    } cases[] = {
        { "Resource", [] { throw std::bad_alloc(); }, nullptr },
        { "Calendar", [] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); }, nullptr },
        { "Task", [] { throw VLException(NSInvalidArgumentException, QStringLiteral("no such task")); },
            "no such task" },
    };
    for (const auto &c : cases) {
        TestProject plan;
        FailingXMLParser parser(plan.project.get());
        parser.failAt = QString::fromLatin1(c.failAt);
        parser.raise = c.raise;
        VLError error;
        if (c.reasonContains) {
            EXPECT_FALSE(parser.parseData(projectDocument(goodTasks), false, &error)) << c.failAt;
            EXPECT_EQ(error.domain, VLErrorDomain) << c.failAt;
            EXPECT_EQ(error.code, 2) << c.failAt;
            EXPECT_TRUE(error.failureReason().contains(QLatin1String(c.reasonContains), Qt::CaseInsensitive))
                << c.failAt << ": " << qPrintable(error.failureReason());
            EXPECT_TRUE(error.failureReason().contains(QLatin1String(" at line "))) << c.failAt;
        } else {
            EXPECT_THROW(parser.parseData(projectDocument(goodTasks), false, &error), std::bad_alloc) << c.failAt;
        }
        EXPECT_EQ(plan->outline().numberOfTasks(), 1) << c.failAt;
        EXPECT_EQ(plan->resourceList().numberOfResources(), 0) << c.failAt;
        EXPECT_TRUE(plan->modes().registerUndo() && plan->modes().notify() && !plan->modes().inFileLoad()) << c.failAt;
        EXPECT_FALSE(plan->modes().isMultipleTasks() || plan->modes().isMultipleResources()) << c.failAt;
        // The project reads a file afterwards as if nothing had happened.
        EXPECT_TRUE(VLProjectFiles::loadXMLFile(*plan, projectDocument(goodTasks), &error))
            << qPrintable(error.failureReason());
        EXPECT_EQ(plan->outline().numberOfTasks(), 2) << c.failAt;
    }
}

// Memory running out in the XML reader, on the calling thread or on the
// worker that tokenises a large document, ends as every load that runs out
// of memory does: the message names the file, and the plan is new again.
TEST(MSProjectXMLLoadTest, RunningOutOfMemoryNamesTheFile)
{
    struct OutOfMemoryAtElement {
        explicit OutOfMemoryAtElement(const char *name) { VLXMLEventReader::testOutOfMemoryAtElement = name; }
        ~OutOfMemoryAtElement() { VLXMLEventReader::testOutOfMemoryAtElement = nullptr; }
    };
    const struct {
        const char *name;
        QByteArray document;
    } documents[] = {
        { "read on the calling thread", projectDocument(goodTasks) },
        { "tokenised on a worker thread",
            projectDocument(QByteArray(VLXMLEventReader::DefaultThreadedThreshold, ' ') + goodTasks) },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big plan.xml"));
    for (const auto &document : documents) {
        SCOPED_TRACE(document.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document.document);
        file.close();

        TestProject plan;
        VLError error;
        {
            const OutOfMemoryAtElement failing("Resource");
            EXPECT_FALSE(VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error));
            EXPECT_EQ(error.failureReason(), VLErrorText(QStringLiteral("VLFileOutOfMemory")).arg("big plan.xml"));
            EXPECT_EQ(plan->outline().numberOfTasks(), 1);
            EXPECT_EQ(plan->resourceList().numberOfResources(), 0);
            EXPECT_TRUE(plan->modes().registerUndo() && plan->modes().notify() && !plan->modes().inFileLoad());

            // Bytes in memory have no file name to give.
            error = VLError();
            EXPECT_FALSE(VLProjectFiles::loadXMLFile(*plan, document.document, &error));
            EXPECT_EQ(error.failureReason(), VLErrorText(QStringLiteral("VLDocumentOutOfMemory")));
            EXPECT_EQ(plan->outline().numberOfTasks(), 1);
        }
        // With memory enough the same file opens.
        EXPECT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error))
            << qPrintable(error.failureReason());
        EXPECT_EQ(plan->outline().numberOfTasks(), 2);
        EXPECT_EQ(plan->resourceList().numberOfResources(), 1);
    }
}

TEST(MSProjectXMLLoadTest, ExternalTasksAbortTheRead)
{
    TestProject plan;
    VLError error;
    const QByteArray data
        = projectDocument(QByteArray(goodTasks).replace("<Name>A</Name>", "<Name>A</Name><IsSubproject>1</IsSubproject>"));
    EXPECT_FALSE(VLProjectFiles::loadXMLFile(*plan, data, &error));
    EXPECT_EQ(error.failureReason(),
        VLLocalizedString(VLErrorStringTable, QStringLiteral("VLParserExternalTasksError")));
    EXPECT_EQ(plan->outline().numberOfTasks(), 1);
}

TEST(MSProjectXMLLoadTest, ResourcesAreFoundAsTheProjectFindsThem)
{
    // Names compare without case, the first of two resources with one UID
    // takes the assignments, and a resource's assignments end up in order
    // of start whatever order the file lists them in.
    QByteArray tasks = "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
                       "</Calendar></Calendars><CalendarUID>1</CalendarUID><StartDate>2024-01-08T08:00:00</StartDate>"
                       "<Tasks>";
    for (int uid = 1; uid <= 3; ++uid) {
        tasks += "<Task><UID>" + QByteArray::number(uid) + "</UID><ID>" + QByteArray::number(uid)
            + "</ID><Name>T</Name><OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration>";
        if (uid > 1)
            tasks += "<PredecessorLink><PredecessorUID>" + QByteArray::number(uid - 1)
                + "</PredecessorUID><Type>1</Type></PredecessorLink>";
        tasks += "</Task>";
    }
    tasks += "</Tasks>";
    const QByteArray resources = "<Resources>"
                                 "<Resource><UID>1</UID><ID>1</ID><Name>Ann</Name></Resource>"
                                 "<Resource><UID>2</UID><ID>2</ID><Name>ANN</Name></Resource>"
                                 "<Resource><UID>2</UID><ID>3</ID><Name>Bob</Name></Resource>"
                                 "<Resource><UID>3</UID><ID>4</ID><Name>Ann</Name></Resource>"
                                 "</Resources>";
    QByteArray assignments = "<Assignments>";
    const struct {
        int task;
        int resource;
    } listed[] = { { 3, 1 }, { 1, 1 }, { 2, 1 }, { 2, 2 } };
    int uid = 0;
    for (const auto &a : listed) {
        assignments += "<Assignment><UID>" + QByteArray::number(++uid) + "</UID><TaskUID>"
            + QByteArray::number(a.task) + "</TaskUID><ResourceUID>" + QByteArray::number(a.resource)
            + "</ResourceUID><Units>1</Units><Work>PT8H0M0S</Work></Assignment>";
    }
    assignments += "</Assignments>";

    TestProject plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, projectDocument(tasks + resources + assignments), &error))
        << qPrintable(error.failureReason());
    ASSERT_EQ(plan->resourceList().numberOfResources(), 4);
    QStringList names;
    for (const auto &resource : plan->resources())
        names.append(resource->name());
    // "Ann 1" is taken as well: "ANN 1" is the same name.
    EXPECT_EQ(names, QStringList({ "Ann", "ANN 1", "Bob", "Ann 2" }));

    VLResource *ann = plan->resourceList().resourceAtIndex(0);
    ASSERT_EQ(ann->assignments().size(), 3);
    QList<qint64> taskOrder;
    for (qsizetype i = 0; i < ann->assignments().size(); ++i) {
        taskOrder.append(qint64(ann->assignments().at(i)->task()->uid()));
        if (i > 0) {
            EXPECT_LE(ann->assignments().at(i - 1)->start(), ann->assignments().at(i)->start());
        }
    }
    EXPECT_EQ(taskOrder, QList<qint64>({ 1, 2, 3 }));
    EXPECT_EQ(plan->resourceList().resourceAtIndex(1)->assignments().size(), 1);
    EXPECT_TRUE(plan->resourceList().resourceAtIndex(2)->assignments().isEmpty());
}

TEST(MSProjectXMLLoadTest, DocumentLevelValues)
{
    const QByteArray data = projectDocument(
        "<NAME>Upper</NAME><DefaultStandardRate>30</DefaultStandardRate><LastSaved>0000-00-0/T05:52:00</LastSaved>"
        "<WBSMasks><WBSMask><Level>1</Level><Type>0</Type><Length>0</Length></WBSMask>"
        "<WBSMask><Level>2</Level><Type>0</Type><Length>0</Length><Separator>#</Separator></WBSMask></WBSMasks>"
        + goodTasks
        + "<Tasks><Task><UID>0</UID><ID>0</ID></Task><Task><UID>5</UID><ID>2</ID><OutlineLevel>1</OutlineLevel>"
          "<PredecessorLink><PredecessorUID>77</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
          "<Task><UID>4</UID><ID>1</ID><OutlineLevel>1</OutlineLevel></Task></Tasks>");
    TestProject plan;
    const VLDateTime lastSave = plan->info().lastSave();
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, data, &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(plan->info().name(), QStringLiteral("Upper"));
    EXPECT_DOUBLE_EQ(plan->options().defaultStandartRate(), 0.5);
    EXPECT_EQ(plan->info().lastSave(), lastSave);
    ASSERT_EQ(plan->wbsMask()->items().size(), 2);
    EXPECT_EQ(plan->wbsMask()->items().at(0)->separator(), VLWBSMaskItem::None);
    EXPECT_EQ(plan->wbsMask()->items().at(1)->separator(), VLWBSMaskItem::Point);
    // The second Tasks section replaces nothing already placed; tasks go in
    // by ID; the link to an unknown task is dropped.
    ASSERT_GE(plan->outline().numberOfTasks(), 3);
    EXPECT_EQ(plan->linkCollection().numberOfLinks(), 0);
}

} // namespace
