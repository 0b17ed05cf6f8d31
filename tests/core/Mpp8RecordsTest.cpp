// MPP8 tasks, links, resources and assignments: the corpus files opened as a
// user opens them, and built files for the record layouts and for damaged or
// missing streams.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "Mpp8TestBytes.h"
#include "MppTestFiles.h"
#include "MppTestPlan.h"
#include "TestDates.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLError.h"
#include "VLException.h"
#include "VLFileFormatRegistry.h"
#include "VLLink.h"
#include "VLMpp8Reader.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace
{

const QString Mpp8RecordsCorpus = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/");

// Opens a file of the corpus as the document does: by its extension.
void mpp8RecordsOpen(TestProject &plan, const QString &path)
{
    VLError error;
    ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error))
        << qPrintable(path) << ": " << qPrintable(error.failureReason());
}

TEST(Mpp8Records, CorpusFilesOpenWithTheirRecords)
{
    SKIP_WITHOUT_CORPUS();
    struct File {
        const char *mpp;
        qsizetype links, resources, assignments;
    };
    const File files[] = {
        { "task-dates-project98-mpp8.mpp", 0, 0, 0 },
        { "task-durations-project98-mpp8.mpp", 0, 0, 0 },
        { "task-links-project98-mpp8.mpp", 1, 0, 0 },
        { "sample98.mpp", 1, 2, 1 },
    };
    for (const File &file : files) {
        SCOPED_TRACE(file.mpp);
        TestProject mpp;
        mpp8RecordsOpen(mpp, Mpp8RecordsCorpus + QLatin1String(file.mpp));
        EXPECT_GT(mpp->tasks().size(), 1);
        EXPECT_GE(mpp->links().size(), file.links);
        EXPECT_EQ(mpp->resources().size(), file.resources);
        EXPECT_GE(mpp->assignments().size(), file.assignments);
        for (const auto &task : mpp->tasks()) {
            if (task.get() != mpp->projectTask() && !task->isNull()) {
                EXPECT_FALSE(task->name().isEmpty()) << task->uid();
            }
        }
        for (const auto &link : mpp->links()) {
            EXPECT_EQ(mpp->outline().taskWithUID(link->predecessor()->uid()), link->predecessor());
            EXPECT_EQ(mpp->outline().taskWithUID(link->successor()->uid()), link->successor());
        }
        for (const auto &assignment : mpp->assignments()) {
            EXPECT_TRUE(assignment->task()->assignments().contains(assignment));
            EXPECT_GT(assignment->work(), 0.0);
        }
    }
}

// The u16 time (tenths of minutes) and day of an MPP8 date-time.
QByteArray mpp8RecordsDateTime(qint64 year, qint64 month, qint64 day, qint64 hour)
{
    return mppLE16(quint16(hour * 600)) + mppLE16(mpp8Day(year, month, day));
}

void mpp8Put(QByteArray &record, int at, const QByteArray &value)
{
    record.replace(at, value.size(), value);
}

QByteArray mpp8LE48(quint64 value)
{
    return mppLE32(quint32(value)) + mppLE16(quint16(value >> 32));
}

struct Mpp8TaskFields {
    qint32 uid, id;
    int kind = 0;
    bool isNull = false;
    int priorityStep = 5;
    quint64 workThousandths = 0;
    int outlineLevel = 1;
    std::vector<QByteArray> notes = {};
};

// A minimal plan: one base calendar (UID 1) and one resource calendar on it
// (UID 2), then the record streams the test fills.
struct Mpp8RecordsFile {
    Mpp8VarData calendarData, resourceData, taskData;
    QByteArray resources, tasks, constraints, assignments;
    bool withResourceVarData = true, withTaskVarData = true, withConstraints = true, withAssignments = true;

    Mpp8RecordsFile()
    {
        for (const auto &[id, base, name] : { std::tuple(1, -1, "Standard"), std::tuple(2, 1, "Worker") }) {
            QByteArray record(36, '\0');
            qToLittleEndian(qint32(id), record.data());
            qToLittleEndian(qint32(base), record.data() + 4);
            qToLittleEndian(~calendarData.add(mppText(QString::fromLatin1(name))), record.data() + 20);
            qToLittleEndian(~quint32(0), record.data() + 32);
            calendars += record;
        }
    }

    void addResource(qint32 uid, const QString &name, qint32 calendarId = 2,
        const std::vector<std::pair<quint32, QByteArray>> &values = {})
    {
        QByteArray record(196, '\0');
        qToLittleEndian(uid, record.data());
        qToLittleEndian(calendarId, record.data() + 24);
        qToLittleEndian(qint32(10000), record.data() + 52);
        qToLittleEndian(~resourceData.add(mppText(name)), record.data() + 156);
        std::vector<std::pair<quint32, quint32>> entries;
        for (const auto &[type, value] : values)
            entries.emplace_back(type, resourceData.add(value));
        qToLittleEndian(~resourceData.addTagged(entries), record.data() + 192);
        resources += record;
    }

    void addTask(const Mpp8TaskFields &task, int recordSize = 316)
    {
        QByteArray record(recordSize, '\0');
        qToLittleEndian(task.uid, record.data());
        qToLittleEndian(task.id, record.data() + 4);
        record[8] = char(task.isNull ? 1 : 0);
        mpp8Put(record, 20, mpp8RecordsDateTime(2015, 1, 5, 17));
        qToLittleEndian(quint16(task.outlineLevel), record.data() + 48);
        qToLittleEndian(qint32(4800), record.data() + 68); // one day
        qToLittleEndian(quint16(7), record.data() + 72);
        mpp8Put(record, 96, mpp8RecordsDateTime(2015, 1, 5, 8));
        qToLittleEndian(quint16(task.priorityStep), record.data() + 128);
        mpp8Put(record, 168, mpp8LE48(task.workThousandths));
        qToLittleEndian(~taskData.add(mppText(QStringLiteral("Task %1").arg(task.uid))), record.data() + 264);
        qToLittleEndian(quint16(task.kind), record.data() + 272);
        std::vector<std::pair<quint32, quint32>> entries;
        for (const QByteArray &notes : task.notes)
            entries.emplace_back(247, taskData.add(notes));
        qToLittleEndian(~taskData.addTagged(entries), record.data() + 312);
        tasks += record;
    }

    void addConstraint(qint32 predecessor, qint32 successor, int type = 1, qint32 lagTenths = 0, qint32 deleted = 0)
    {
        QByteArray record(36, '\0');
        qToLittleEndian(predecessor, record.data() + 12);
        qToLittleEndian(successor, record.data() + 16);
        qToLittleEndian(quint16(type), record.data() + 20);
        qToLittleEndian(quint16(7), record.data() + 22);
        qToLittleEndian(lagTenths, record.data() + 24);
        qToLittleEndian(deleted, record.data() + 28);
        constraints += record;
    }

    void addAssignment(
        qint32 task, qint32 resource, int recordSize, quint64 workThousandths = 480000, bool deleted = false)
    {
        QByteArray record(recordSize, '\0');
        record[168] = char(deleted ? 2 : 0);
        qToLittleEndian(task, record.data() + 16);
        qToLittleEndian(resource, record.data() + 20);
        mpp8Put(record, 24, mpp8RecordsDateTime(2015, 1, 5, 8));
        mpp8Put(record, 28, mpp8RecordsDateTime(2015, 1, 5, 17));
        qToLittleEndian(quint16(10000), record.data() + 80);
        mpp8Put(record, 84, mpp8LE48(workThousandths));
        assignments += record;
    }

    std::unique_ptr<VLOleFile> open() const
    {
        std::map<QByteArray, QByteArray> streams;
        streams["   1/Props"] = mpp8Props({ { 0x240000E, mppText(QStringLiteral("Standard")) } });
        streams["   1/TBkndCal/FixFix   0"] = calendars;
        streams["   1/TBkndCal/FixDeferFix   0"] = calendarData.bytes;
        streams["   1/TBkndRsc/FixFix   0"] = resources;
        if (withResourceVarData)
            streams["   1/TBkndRsc/FixDeferFix   0"] = resourceData.bytes;
        streams["   1/TBkndTask/FixFix   0"] = tasks;
        if (withTaskVarData)
            streams["   1/TBkndTask/FixDeferFix   0"] = taskData.bytes;
        if (withConstraints)
            streams["   1/TBkndCons/FixFix   0"] = constraints;
        if (withAssignments)
            streams["   1/TBkndAssn/FixFix   0"] = assignments;
        return VLOleFile::fromBytes(mppCompoundFile(streams));
    }

private:
    QByteArray calendars;
};

// Reads a built file as the import does, in load mode.
struct Mpp8RecordsImport : Mpp8Import {
    explicit Mpp8RecordsImport(const Mpp8RecordsFile &built)
        : Mpp8Import(built.open())
    {
    }
    // "uid:name" of every task but the project's own, in outline order.
    std::vector<std::string> tasks() const
    {
        std::vector<std::string> read;
        for (const auto &task : plan->tasks()) {
            if (task.get() != plan->projectTask())
                read.push_back(std::to_string(task->uid()) + ":" + task->name().toStdString());
        }
        return read;
    }
};

TEST(Mpp8Records, TaskRecordSizesAndKinds)
{
    struct Case {
        const char *name;
        int recordSize;
        std::vector<Mpp8TaskFields> records;
        std::vector<std::string> read;
    };
    const Case cases[] = {
        { "three short records", 316, { { 1, 1 }, { 2, 2 }, { 3, 3 } }, { "1:Task 1", "2:Task 2", "3:Task 3" } },
        { "three long records", 366, { { 1, 1 }, { 2, 2 }, { 3, 3 } }, { "1:Task 1", "2:Task 2", "3:Task 3" } },
        { "kind flags", 316, { { 1, 1, 0x31 }, { 2, 2, 0x01 }, { 3, 3, 0x41 }, { 4, 4, 0x02 }, { 5, 5, 0x203D } },
            { "1:Task 1", "3:Task 3", "5:Task 5" } },
        { "ids of 0 or less", 316, { { 0, 0 }, { -4, 1 }, { 7, 2 } }, { "7:Task 7" } },
        { "sorted by ID", 316, { { 1, 3 }, { 2, 1 }, { 3, 2 } }, { "2:Task 2", "3:Task 3", "1:Task 1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mpp8RecordsFile built;
        for (const Mpp8TaskFields &task : c.records)
            built.addTask(task, c.recordSize);
        Mpp8RecordsImport import(built);
        import.read();
        EXPECT_EQ(import.tasks(), c.read);
        for (const auto &task : import.plan->tasks())
            EXPECT_GT(VLPlanLoading(*import.plan).lastTaskUID(), task->uid());
    }
}

TEST(Mpp8Records, TaskValues)
{
    Mpp8RecordsFile built;
    built.addTask({ 1, 1, 0, false, 4, 1500, 1, { "{\\rtf1 first}", "{\\rtf1 second}" } });
    built.addTask({ 2, 2, 0, true, 5, 0, 1, { "{\\rtf1 not read}" } });
    built.addTask({ 3, 3, 0, false, 250, 0, 2 });
    Mpp8RecordsImport import(built);
    import.read();
    const VLTask *task = import.plan->outline().taskWithUID(1);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->priority(), 500);
    EXPECT_EQ(task->work(), 1.0); // 1500 thousandths: whole minutes first
    EXPECT_EQ(task->start(), at(2015, 1, 5, 8, 0));
    EXPECT_EQ(task->finish(), at(2015, 1, 5, 17, 0));
    EXPECT_EQ(task->duration(), 480);
    EXPECT_EQ(task->loadedId(), 1);
    EXPECT_EQ(task->notes(), QStringLiteral("second")) << "the last notes entry stands";

    const VLTask *empty = import.plan->outline().taskWithUID(2);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isNull());
    EXPECT_EQ(empty->taskId(), 2);
    EXPECT_TRUE(empty->name().isEmpty()) << "a null task keeps only its ids";
    EXPECT_TRUE(empty->notes().isEmpty());

    // A damaged priority step stays within the model's range; the deeper
    // level puts the task below the one before it.
    const VLTask *child = import.plan->outline().taskWithUID(3);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->priority(), 1000);
    EXPECT_EQ(child->summaryTask(), empty);
}

TEST(Mpp8Records, ResourcesWithTheirCalendarsAndTexts)
{
    Mpp8RecordsFile built;
    built.addResource(1, QStringLiteral("Anna"), 2,
        { { 61, mppText(QStringLiteral("Design")) }, { 62, mppText(QStringLiteral("D-1")) },
            { 63, mppText(QStringLiteral("anna@example.com")) }, { 169, QByteArray("{\\rtf1\\ansi Works\\par late}") } });
    built.addResource(2, QStringLiteral("Ben"), 99);
    built.addResource(0, QStringLiteral("Passed over"));
    Mpp8RecordsImport import(built);
    import.read();
    ASSERT_EQ(import.plan->resources().size(), 2);
    const VLResource *anna = import.plan->resourceList().resourceWithUID(1);
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->name(), QStringLiteral("Anna"));
    EXPECT_EQ(anna->group(), QStringLiteral("Design"));
    EXPECT_EQ(anna->code(), QStringLiteral("D-1"));
    EXPECT_EQ(anna->emailAddress(), QStringLiteral("anna@example.com"));
    EXPECT_EQ(anna->notes(), QStringLiteral("Works\nlate"));
    EXPECT_EQ(anna->maxUnits(), 1.0);
    ASSERT_TRUE(anna->calendar());
    EXPECT_EQ(anna->calendar()->name(), QStringLiteral("Worker"));
    // No resource calendar of that id: the resource gets one of its own on
    // the project calendar.
    const VLResource *ben = import.plan->resourceList().resourceWithUID(2);
    ASSERT_TRUE(ben);
    ASSERT_TRUE(ben->calendar());
    EXPECT_NE(ben->calendar()->name(), QStringLiteral("Worker"));
    EXPECT_GT(VLPlanLoading(*import.plan).lastResourceUID(), 2u);
}

TEST(Mpp8Records, LinksBetweenTasksTheProjectHolds)
{
    Mpp8RecordsFile built;
    for (qint32 uid = 1; uid <= 3; ++uid)
        built.addTask({ uid, uid });
    built.addConstraint(1, 2, 3, 4800);
    built.addConstraint(2, 3, 1, -35);
    built.addConstraint(1, 1);       // to itself
    built.addConstraint(1, 3, 1, 0, 1); // deleted
    built.addConstraint(1, 9);       // no such task
    built.addConstraint(3, 1, 77);   // a type the model does not know
    Mpp8RecordsImport import(built);
    import.read();
    std::vector<std::string> links;
    for (const auto &link : import.plan->links()) {
        links.push_back(std::to_string(link->predecessor()->uid()) + "->" + std::to_string(link->successor()->uid())
            + " type " + std::to_string(qint32(link->type())) + " lag " + std::to_string(link->lag()));
    }
    EXPECT_EQ(links, (std::vector<std::string> { "1->2 type 3 lag 480", "2->3 type 1 lag -3", "3->1 type 1 lag 0" }));
}

TEST(Mpp8Records, AssignmentRecordSizeIsTested)
{
    struct Case {
        const char *name;
        std::function<void(Mpp8RecordsFile &)> fill;
        std::vector<std::string> read;
        qsizetype notes = 0;
    };
    const Case cases[] = {
        { "two long records naming tasks",
            [](Mpp8RecordsFile &f) {
                f.addAssignment(1, 1, 238);
                f.addAssignment(2, 1, 238);
            },
            { "1/1", "2/1" } },
        { "short records that a long reading does not name",
            [](Mpp8RecordsFile &f) {
                // 7 × 204 = 6 × 238: only the test tells the size.
                for (int k = 0; k < 7; ++k)
                    f.addAssignment(k % 2 ? 1 : 2, 1, 204);
            },
            { "2/1", "1/1", "2/1", "1/1", "2/1", "1/1", "2/1" } },
        { "summary tasks and unknown resources passed over",
            [](Mpp8RecordsFile &f) {
                f.addAssignment(3, 1, 204);
                f.addAssignment(1, 8, 204);
                f.addAssignment(2, 1, 204);
            },
            { "2/1" }, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mpp8RecordsFile built;
        built.addResource(1, QStringLiteral("Anna"));
        built.addTask({ 1, 1 });
        built.addTask({ 2, 2 });
        built.addTask({ 3, 3 });
        built.addTask({ 4, 4, 0, false, 5, 0, 2 }); // makes task 3 a summary
        c.fill(built);
        Mpp8RecordsImport import(built);
        import.read();
        std::vector<std::string> read;
        for (const auto &assignment : import.plan->assignments()) {
            read.push_back(std::to_string(assignment->task()->uid()) + "/" + std::to_string(assignment->resource()->uid()));
            EXPECT_EQ(assignment->work(), 480.0);
            EXPECT_NEAR(assignment->peakUnits(), 1.0, 1e-9);
            EXPECT_TRUE(assignment->task()->assignments().contains(assignment));
            EXPECT_TRUE(assignment->resource()->assignments().contains(assignment));
        }
        EXPECT_EQ(read, c.read);
        // Each record left out is said: one on a summary, one of a resource
        // the plan lacks.
        EXPECT_EQ(VLPlanLoading(*import.plan).loadNotes().size(), c.notes) << qPrintable(VLPlanLoading(*import.plan).loadNotes().join(u'\n'));
    }
}

// A removed assignment keeps its record, with its task and resource, which
// may both still be in the plan: its flag keeps it out. Records naming a task
// or resource the plan does not hold are left out and reported; a record
// without a resource (ids from 0 down) is the work of a task without
// assignments and says nothing.
TEST(Mpp8Records, DeletedAssignmentsStayOutAndUnplacedOnesAreReported)
{
    Mpp8RecordsFile built;
    built.addResource(1, QStringLiteral("Anna"));
    built.addResource(2, QStringLiteral("Ben"));
    built.addTask({ 1, 1 });
    built.addTask({ 2, 2 });
    built.addAssignment(1, 1, 204);
    built.addAssignment(1, 2, 204, 480000, true);
    built.addAssignment(2, 2, 204);
    built.addAssignment(2, 1, 204, 480000, true);
    built.addAssignment(2, -65535, 204);
    built.addAssignment(1, 8, 204);
    built.addAssignment(9, 1, 204);
    Mpp8RecordsImport import(built);
    import.read();
    std::vector<std::string> read;
    for (const auto &assignment : import.plan->assignments())
        read.push_back(std::to_string(assignment->task()->uid()) + "/" + std::to_string(assignment->resource()->uid()));
    EXPECT_EQ(read, (std::vector<std::string> { "1/1", "2/2" }));
    for (qint64 r = 0; r < import.plan->resourceList().numberOfResources(); ++r)
        EXPECT_EQ(import.plan->resourceList().resourceAtIndex(r)->assignments().size(), 1) << r;
    const QStringList notes = VLPlanLoading(*import.plan).loadNotes();
    ASSERT_EQ(notes.size(), 2) << qPrintable(notes.join(u'\n'));
    EXPECT_TRUE(notes.at(0).startsWith(QStringLiteral("1 assignments of the file name a task")))
        << qPrintable(notes.at(0));
    EXPECT_TRUE(notes.at(1).startsWith(QStringLiteral("1 assignments of the file name a resource")))
        << qPrintable(notes.at(1));
}

TEST(Mpp8Records, MissingStreams)
{
    struct Case {
        const char *name;
        std::function<void(Mpp8RecordsFile &)> damage;
        const char *reason; // none: no error
    };
    const Case cases[] = {
        { "resource var data", [](Mpp8RecordsFile &f) { f.withResourceVarData = false; }, nullptr },
        { "task var data", [](Mpp8RecordsFile &f) { f.withTaskVarData = false; },
            "Error opening \"/  1/TBkndTask/FixDeferFix   0\"" },
        { "constraints", [](Mpp8RecordsFile &f) { f.withConstraints = false; },
            "Error opening \"/  1/TBkndCons/FixFix   0\"" },
        { "assignments", [](Mpp8RecordsFile &f) { f.withAssignments = false; },
            "Error opening \"/  1/TBkndAssn/FixFix   0\"" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mpp8RecordsFile built;
        built.addResource(1, QStringLiteral("Anna"));
        built.addTask({ 1, 1 });
        c.damage(built);
        Mpp8RecordsImport import(built);
        try {
            import.read();
            EXPECT_FALSE(c.reason) << "no exception";
            EXPECT_TRUE(import.plan->resources().isEmpty()) << "no resources without their texts";
        } catch (const VLException &exception) {
            ASSERT_TRUE(c.reason) << qPrintable(exception.reason());
            EXPECT_EQ(exception.name(), QStringLiteral("VLMSOleFileError"));
            EXPECT_EQ(exception.reason(), QString::fromUtf8(c.reason));
        }
    }
}

TEST(Mpp8Records, DamagedRecordsAreReadAsFarAsTheyHold)
{
    // Streams cut inside a record, offsets into the var data that lie past
    // its end, and a task record of garbage: the import reads what is whole.
    Mpp8RecordsFile built;
    built.addResource(1, QStringLiteral("Anna"));
    built.addTask({ 1, 1 });
    built.addTask({ 2, 2 });
    QByteArray garbage(316, char(0x7E));
    built.tasks += garbage;
    built.resources += QByteArray(100, char(0x11));
    built.constraints = QByteArray(50, char(0x01));
    built.addAssignment(1, 1, 204);
    built.assignments.chop(10);
    built.resourceData.bytes.truncate(12);
    Mpp8RecordsImport import(built);
    import.read();
    EXPECT_EQ(import.plan->resources().size(), 1);
    EXPECT_GE(import.tasks().size(), 2u);
    EXPECT_TRUE(import.plan->assignments().isEmpty());
}

// The tasks, links and assignments of the MPP8 saves against the 2013 XML
// twins of their plans (sample98.mpp against sample.xml), field by field.
TEST(Mpp8Records, CorpusPlansAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    std::vector<MppPlanKnown> known;
    for (const char *stem : { "task-dates", "task-durations", "task-links" }) {
        known.push_back({ stem, "task ", "duration format", "7 != 39",
            "Project 98 knows no estimated durations: days where the 2013 plan's tasks are estimated days" });
        known.push_back({ stem, "task ", "effort driven", "1 != 0",
            "the 98 saves make tasks effort driven (their project setting says so too); the 2013 plan does not" });
    }
    // The 98 save of the dates plan starts on Friday 2014-10-31 (so do its
    // properties), the 2013 plan on Monday 2014-11-03. The dates of the
    // durations plan agree: the dates are decoded right.
    known.push_back({ "task-dates", "task ", "start", "7800960 != 7805280", "the 98 plan starts 3 days earlier" });
    known.push_back({ "task-dates", "task ", "finish", "7801500 != 7805820", "the 98 plan starts 3 days earlier" });
    // The 98 save holds 8 tasks under each of the ten custom duration groups
    // where the twin holds 10: the rows from ID 19 on are other tasks.
    known.push_back({ "task-durations", "task ", "name", nullptr, "8 tasks a group, not 10" });
    known.push_back({ "task-durations", "task ", "missing", nullptr, "8 tasks a group, not 10" });
    // sample98.mpp is the twin of sample.xml by ID and unique id: its tasks,
    // links and assignments agree, costs of assignments (rates and cost per
    // use of their resources) and tasks too.
    std::set<std::string> found;
    for (const char *stem : { "task-dates", "task-durations", "task-links", "sample98" }) {
        SCOPED_TRACE(stem);
        TestProject mpp;
        TestProject twin;
        std::string failure;
        const bool sample = stem == std::string("sample98");
        ASSERT_TRUE(mppPlanOpen(*mpp.project, Mpp8RecordsCorpus + (sample ? QStringLiteral("sample98.mpp") : QLatin1String(stem) + QLatin1String("-project98-mpp8.mpp")), &failure)) << failure;
        ASSERT_TRUE(mppPlanOpen(*twin.project, corpusPath(sample ? QStringLiteral("sample.xml") : QStringLiteral("%1-project2013-mspdi.xml").arg(QLatin1String(stem))), &failure)) << failure;
        for (const std::string &difference : mppPlanDifferences(mppPlanRows(*mpp.project), mppPlanRows(*twin.project, 1)))
            found.insert(std::string(stem) + ": " + difference);
    }
    mppPlanExpectExplained(found, known);
}

} // namespace
