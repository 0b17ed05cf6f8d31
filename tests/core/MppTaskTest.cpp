// The task and link passes of the MPP import, through a user's Open: the
// tasks and links of every corpus file of MPP9, MPP12 and MPP14 against its
// MS Project XML twin, the same plan saved by the three versions, and small
// damaged task and constraint folders.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestPlan.h"
#include "MppTestCompoundFile.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLLink.h"
#include "VLOleFile.h"
#include "VLProjectFiles.h"
#include "VLTask.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace
{

const QString MppTaskCorpus = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/");

QString mppTaskDate(VLDateTime date)
{
    return date == nullDate ? QStringLiteral("-") : QString::number(date);
}

// The fields of a task that both imports read, one line per field.
std::map<std::string, std::string> mppTaskFields(const VLTask &task)
{
    std::map<std::string, std::string> fields;
    auto put = [&fields](const char *name, const QString &value) { fields[name] = value.toStdString(); };
    put("uid", QString::number(task.uid()));
    put("name", task.name());
    put("parent", task.summaryTask() ? QString::number(task.summaryTask()->uid()) : QStringLiteral("-"));
    put("outline level", QString::number(task.outlineLevel()));
    put("summary", QString::number(task.summary()));
    put("null", QString::number(task.isNull()));
    put("duration", QString::number(task.duration()));
    put("duration format", QString::number(qint32(task.durationFormat())));
    put("milestone", QString::number(task.milestone()));
    put("percent complete", QString::number(task.percentComplete()));
    put("notes", task.notes());
    put("priority", QString::number(task.priority()));
    put("constraint type", QString::number(qint32(task.constraintType())));
    put("constraint date", mppTaskDate(task.constraintDate()));
    put("manual", QString::number(task.isManuallyScheduled()));
    put("effort driven", QString::number(task.effortDriven()));
    put("wbs", task.wbsCode());
    for (quint64 index = 0; index <= 10; ++index) {
        const VLBaseline *baseline = task.baselineAtIndex(index);
        if (!baseline)
            continue;
        const std::string prefix = "baseline " + std::to_string(index) + " ";
        auto putBaseline = [&](const char *name, const QString &value) { fields[prefix + name] = value.toStdString(); };
        putBaseline("start", mppTaskDate(baseline->start()));
        putBaseline("finish", mppTaskDate(baseline->finish()));
        putBaseline("duration", QString::number(baseline->duration()));
        putBaseline("work", QString::number(baseline->baseWork(), 'f', 2));
        putBaseline("cost", QString::number(baseline->cost(), 'f', 2));
    }
    return fields;
}

std::map<qint64, std::map<std::string, std::string>> mppTaskTable(const VLProject &project)
{
    std::map<qint64, std::map<std::string, std::string>> table;
    for (const auto &task : project.tasks()) {
        if (task.get() != project.projectTask())
            table[task->taskId()] = mppTaskFields(*task);
    }
    return table;
}

std::set<std::string> mppTaskLinks(const VLProject &project)
{
    std::set<std::string> links;
    for (const auto &link : project.links()) {
        links.insert(QStringLiteral("%1->%2 type %3 lag %4 format %5")
                .arg(link->predecessor()->uid())
                .arg(link->successor()->uid())
                .arg(qint32(link->type()))
                .arg(link->lag())
                .arg(qint32(link->lagFormat()))
                .toStdString());
    }
    return links;
}


// Every stream of a corpus file.
QList<MppTestStream> mppTaskCorpusStreams(const QString &name)
{
    QList<MppTestStream> streams;
    if (const auto file = VLOleFile::open(MppTaskCorpus + name))
        mppTestStreamsOfFile(*file, "/", streams);
    return streams;
}

// Writes the streams as a compound file in `dir` and opens it as a user's
// Open does.
bool mppTaskOpenStreams(const QTemporaryDir &dir, const QList<MppTestStream> &streams, VLProject &plan,
    VLError *error)
{
    const QString path = dir.filePath(QStringLiteral("changed.mpp"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(mppTestCompoundFile(streams));
    out.close();
    return VLFileFormatRegistry::shared().readProjectFromFile(plan, path, QString(), error);
}

} // namespace

// A corpus file with one stream of its task or constraint folder changed
// (or left out) opens as the import says: damaged records are passed over,
// a missing stream refuses the file and leaves the project new.
TEST(MppTask, DamagedTaskAndConstraintStreams)
{
    SKIP_WITHOUT_CORPUS();
    const QList<MppTestStream> original = mppTaskCorpusStreams(QStringLiteral("task-links-project2013-mpp14.mpp"));
    ASSERT_FALSE(original.isEmpty());
    QTemporaryDir dir;

    const struct {
        const char *name;
        const char *stream;
        std::function<QByteArray(const QByteArray &)> change; // null: the stream is left out
        bool opens;
    } rows[] = {
        { "task data cut short", "/   114/TBkndTask/FixedData", [](const QByteArray &b) { return b.left(b.size() / 3); }, true },
        { "task data empty", "/   114/TBkndTask/FixedData", [](const QByteArray &) { return QByteArray(); }, true },
        { "task var data cut short", "/   114/TBkndTask/Var2Data", [](const QByteArray &b) { return b.left(b.size() / 2); }, true },
        { "task meta cut short", "/   114/TBkndTask/FixedMeta", [](const QByteArray &b) { return b.left(b.size() / 2); }, true },
        { "task fixed2 garbage", "/   114/TBkndTask/Fixed2Data", [](const QByteArray &b) { return QByteArray(b.size(), '\xff'); }, true },
        { "task data garbage", "/   114/TBkndTask/FixedData", [](const QByteArray &b) { return QByteArray(b.size(), '\x7f'); }, true },
        { "constraint data garbage", "/   114/TBkndCons/FixedData", [](const QByteArray &b) { return QByteArray(b.size(), '\x01'); }, true },
        { "constraint meta offsets past the data", "/   114/TBkndCons/FixedMeta", [](const QByteArray &b) { QByteArray c = b; for (qsizetype i = 20; i + 4 <= c.size(); i += 10) c[i + 3] = '\x7f'; return c; }, true },
        { "no task var data", "/   114/TBkndTask/Var2Data", nullptr, false },
        { "no constraint data", "/   114/TBkndCons/FixedData", nullptr, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<MppTestStream> streams;
        bool found = false;
        for (const MppTestStream &stream : original) {
            if (stream.path != row.stream) {
                streams.append(stream);
                continue;
            }
            found = true;
            if (row.change)
                streams.append({ stream.path, row.change(stream.bytes) });
        }
        ASSERT_TRUE(found);
        TestProject plan;
        VLError error;
        const bool opened = mppTaskOpenStreams(dir, streams, *plan.project, &error);
        EXPECT_EQ(opened, row.opens) << qPrintable(error.failureReason());
        if (!opened) {
            // Nothing of the file stays: the project summary row alone.
            EXPECT_EQ(plan->tasks().size(), 1);
            EXPECT_TRUE(plan->links().isEmpty());
        }
        for (const auto &link : plan->links()) {
            EXPECT_NE(link->predecessor(), link->successor());
        }
    }
}

TEST(MppTask, CorpusTasksAndLinksAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    // Differences that stay, by file, each with its reason. A difference is
    // named by its task and field ("ID 7 duration") or, for whole rows and
    // links, by its full line.
    std::map<std::string, std::set<std::string>> expected;
    auto allow = [&expected](const std::string &file, int id, const char *field) {
        expected[file].insert("ID " + std::to_string(id) + " " + field);
    };
    const std::string baselines9 = "task-baselines-project2003-mpp9.mpp";
    const std::string baselines12 = "task-baselines-project2007-mpp12.mpp";
    // The 2003 and 2007 saves hold 55 tasks: the other 55 of the plan stand
    // for baseline fields that came with a later version (estimated start,
    // finish and duration, fixed cost accrual) and are not in these files.
    for (const std::string &file : { baselines9, baselines12 }) {
        for (int id = 56; id <= 110; ++id)
            expected[file].insert("ID " + std::to_string(id) + " missing");
    }
    // The older saves of these plans were made three days before the 2013
    // save: their project (and every task) starts on 2014-10-31, the twin's
    // on 2014-11-03.
    for (const char *file : { "task-dates-project2003-mpp9.mpp", "task-dates-project2007-mpp12.mpp",
             "task-costs-project2003-mpp9.mpp", "task-costs-project2007-mpp12.mpp" }) {
        for (int id = 1; id <= 10; ++id) {
            allow(file, id, "scheduled start");
            allow(file, id, "scheduled finish");
        }
    }
    // No save of the link plan holds constraints (the 2013 save's task
    // records differ from those of the duration plan in dates alone); every
    // task of the twin starts no earlier than its date.
    for (const char *file : { "task-links-project2003-mpp9.mpp", "task-links-project2007-mpp12.mpp",
             "task-links-project2013-mpp14.mpp" }) {
        for (int id = 1; id <= 16; ++id) {
            allow(file, id, "constraint type");
            if (!QByteArray(file).contains("mpp14"))
                allow(file, id, "constraint date");
        }
    }
    // The 2013 twin of the link plan was saved after its tasks were switched
    // to automatic scheduling, which pins each no earlier than its start
    // (the constraints above); the 2013 save holds the same task records and
    // project settings as the 2016 save, whose twin keeps the tasks manual.
    // So the file's tasks are manual.
    // The pin of a manual task holds it at its start, which the twin's
    // constraint date names too. Tasks 11 and 13, manual, have the slack the
    // 2016 twin gives them, more than the pinned successors of the 2013 twin
    // leave.
    for (int id = 1; id <= 16; ++id)
        allow("task-links-project2013-mpp14.mpp", id, "manual");
    for (int id : { 11, 13 })
        allow("task-links-project2013-mpp14.mpp", id, "total slack");
    // sample.mpp holds three tasks (IDs 20 to 22) that the twin was saved
    // without; they run to 2003-01-14 under the summary of ID 7, whose
    // duration, finish and slack follow them. The twin carries no notes for
    // tasks 2 and 3.
    expected["sample.mpp"] = { "ID 20 extra", "ID 21 extra", "ID 22 extra", "ID 2 notes", "ID 3 notes",
        "ID 7 duration", "ID 7 scheduled finish", "ID 7 total slack" };
    std::vector<std::pair<QString, QString>> files;
    for (const char *name : { "task-dates", "task-durations", "task-links", "task-baselines", "task-costs",
             "calendar-calendars", "resource-type", "assignment-assignments" }) {
        for (const char *version : { "project2003-mpp9", "project2007-mpp12", "project2013-mpp14" })
            files.push_back({ QStringLiteral("%1-%2.mpp").arg(QLatin1String(name), QLatin1String(version)),
                QStringLiteral("%1-project2013-mspdi.xml").arg(QLatin1String(name)) });
    }
    files.push_back({ QStringLiteral("sample.mpp"), QStringLiteral("sample.xml") });

    for (const auto &[mpp, xml] : files) {
        SCOPED_TRACE(qPrintable(mpp));
        QFile twinFile(corpusPath(xml));
        ASSERT_TRUE(twinFile.open(QIODevice::ReadOnly));
        const QByteArray twinXml = twinFile.readAll();
        TestProject twin;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*twin, twinXml, &error)) << qPrintable(error.failureReason());
        TestProject plan;
        ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*plan, MppTaskCorpus + mpp, QString(), &error))
            << qPrintable(error.failureReason());

        // The open recalculates: the plan's schedule against what the twin stores.
        std::vector<std::string> differences
            = mppPlanScheduleDifferences(mppPlanSchedule(*plan.project), mppPlanTwinSchedule(twinXml));
        for (const std::string &difference : mppPlanScheduleDifferences(mppTaskTable(*plan.project), mppTaskTable(*twin.project)))
            differences.push_back(difference);
        const std::set<std::string> readLinks = mppTaskLinks(*plan.project);
        const std::set<std::string> twinLinks = mppTaskLinks(*twin.project);
        for (const std::string &link : twinLinks) {
            if (!readLinks.count(link))
                differences.push_back("link missing: " + link);
        }
        for (const std::string &link : readLinks) {
            if (!twinLinks.count(link))
                differences.push_back("link extra: " + link);
        }
        const auto known = expected.find(mpp.toStdString());
        std::set<std::string> allowed = known == expected.end() ? std::set<std::string>() : known->second;
        const bool older = !mpp.contains(QLatin1String("mpp14"));
        // The 2003 and 2007 saves were made with their versions' default of
        // effort-driven new tasks (the project's setting for new tasks is on
        // in these files, off in the 2013 saves and the twins): each of
        // their tasks is effort driven.
        const bool effortDrivenSave
            = mpp.contains(QLatin1String("project2003")) || mpp.contains(QLatin1String("project2007"));
        for (const auto &[id, fields] : mppTaskTable(*twin.project)) {
            const bool manual = fields.at("manual") == "1";
            const std::string task = "ID " + std::to_string(id) + " ";
            if (effortDrivenSave)
                allowed.insert(task + "effort driven");
            if (older && manual) {
                // Manual scheduling came with a later version: the older
                // saves keep such a task automatic (as soon as possible, or
                // no earlier than its start), and so on the critical path.
                for (const char *field : { "manual", "constraint type", "constraint date", "critical" })
                    allowed.insert(task + field);
            }
        }
        std::set<std::string> seen;
        for (const std::string &difference : differences) {
            // "ID 7 duration: 2400 != 1440" is known as "ID 7 duration".
            const std::string key = difference.substr(0, difference.find(": "));
            seen.insert(key);
            EXPECT_TRUE(allowed.count(key)) << difference;
        }
        // A difference listed above that no longer shows is stale.
        if (known != expected.end()) {
            for (const std::string &difference : known->second)
                EXPECT_TRUE(seen.count(difference)) << "no longer differs: " << difference;
        }
    }
}


// The inactive and manual flags of the 2013 writer's tasks: a flag byte
// filled on every task carries no flags, so the tasks of an automatic plan
// open automatic and active; where any task's byte has a clear bit, every
// task takes its flags from the byte.
TEST(MppTask, FilledFlagByteCarriesNoFlags)
{
    SKIP_WITHOUT_CORPUS();
    QList<MppTestStream> original = mppTaskCorpusStreams(QStringLiteral("task-dates-project2013-mpp14.mpp"));
    auto stream = [&original](const char *path) -> MppTestStream * {
        for (MppTestStream &s : original) {
            if (s.path == path)
                return &s;
        }
        return nullptr;
    };
    ASSERT_TRUE(stream("/   114/TBkndTask/FixedMeta"));
    ASSERT_TRUE(stream("/   114/TBkndTask/Fixed2Meta"));
    const qsizetype items = (stream("/   114/TBkndTask/FixedMeta")->bytes.size() - 16) / 47;
    ASSERT_GT(items, 4);
    const qsizetype itemSize = (stream("/   114/TBkndTask/Fixed2Meta")->bytes.size() - 16) / items;
    QTemporaryDir dir;

    const struct {
        const char *name;
        char byte; // the flag byte of the first task (unique id 1); 0: left as saved
        const char *manual; // by unique id 1 to 10; '-' a task that is not read
    } rows[] = {
        { "every byte filled", 0, "0000000000" },
        { "the first task not manual", '\x7f', "0111111111" },
        { "the first task inactive", '\xbf', "-111111111" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<MppTestStream> streams = original;
        for (MppTestStream &s : streams) {
            if (s.path == "/   114/TBkndTask/Fixed2Meta" && row.byte) {
                ASSERT_EQ(uchar(s.bytes.at(16 + 4 * itemSize + 8)), 0xFF);
                s.bytes[16 + 4 * itemSize + 8] = row.byte;
            }
        }
        TestProject plan;
        VLError error;
        ASSERT_TRUE(mppTaskOpenStreams(dir, streams, *plan.project, &error)) << qPrintable(error.failureReason());
        std::string manual(10, '-');
        for (const auto &task : plan->tasks()) {
            if (task.get() != plan->projectTask() && task->uid() >= 1 && task->uid() <= 10)
                manual[task->uid() - 1] = task->isManuallyScheduled() ? '1' : '0';
            // A manual task is pinned to its start; an automatic one keeps
            // the file's as-soon-as-possible.
            if (task.get() != plan->projectTask() && !task->isManuallyScheduled()) {
                EXPECT_EQ(task->constraintType(), VLConstraintType::AsSoonAsPossible) << task->uid();
            }
        }
        EXPECT_EQ(manual, row.manual);
    }
}
