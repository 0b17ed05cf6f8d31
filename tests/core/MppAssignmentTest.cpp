// The assignment pass of MPP9, MPP12 and MPP14 files: the records decoded
// from the corpus against their MS Project XML twins, the whole import of
// assignments, and damaged assignment folders.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestFiles.h"
#include "MppTestPlan.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLError.h"
#include "VLException.h"
#include "VLMppAssignmentReader.h"
#include "VLMppProps.h"
#include "VLMppReader.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

std::unique_ptr<VLMppProps> mppAssnCorpusProps(VLMppCalendarFormat format, const VLMppReader &reader)
{
    if (format == VLMppCalendarFormat::Mpp9)
        return std::make_unique<VLMppProps9>(reader.oleStreamWithPath("/   19", "Props"));
    if (format == VLMppCalendarFormat::Mpp12)
        return std::make_unique<VLMppProps12>(reader.oleStreamWithPath("/   112", "Props"));
    return std::make_unique<VLMppProps14>(reader.oleStreamWithPath("/   114", "Props"));
}


std::string mppAssnDate(VLDateTime date)
{
    return date == nullDate ? std::string("none") : std::to_string(date);
}

std::string mppAssnNumber(double value)
{
    return std::to_string(std::llround(value * 100.0));
}

// What must agree between a decoded record and the twin's assignment, one
// line per field. Work in minutes, units in hundredths.
std::vector<std::string> mppAssnLines(qint64 task, qint64 resource, double units, double work, double actualWork,
                                      double overtimeWork, VLDateTime start, VLDateTime finish, qint64 delay,
                                      qint64 costRateTable, const std::vector<std::string> &baselines,
                                      double timephasedWork)
{
    std::vector<std::string> lines = {
        "task " + std::to_string(task),
        "resource " + std::to_string(resource),
        "units " + mppAssnNumber(units),
        "work " + mppAssnNumber(work),
        "actual work " + mppAssnNumber(actualWork),
        "overtime work " + mppAssnNumber(overtimeWork),
        "start " + mppAssnDate(start),
        "finish " + mppAssnDate(finish),
        "delay " + std::to_string(delay),
        "cost rate table " + std::to_string(costRateTable),
        "timephased work " + mppAssnNumber(timephasedWork),
    };
    lines.insert(lines.end(), baselines.begin(), baselines.end());
    return lines;
}

std::string mppAssnBaselineLine(int index, VLDateTime start, VLDateTime finish, double work, double cost)
{
    return "baseline " + std::to_string(index) + ": " + mppAssnDate(start) + " " + mppAssnDate(finish) + " "
        + mppAssnNumber(work) + " " + mppAssnNumber(cost);
}

} // namespace

// Every assignment of the twin that has a resource, found among the decoded
// records by its unique id, field by field. Differences that stay:
// - the twin numbers resources from 0 where the file starts at 1 (the XML
//   import takes a ResourceUID of n as resource n - 1);
// - the twin keeps no timephased periods of flat assignments without
//   progress; their planned work is the record's work (compared as such);
// - the contour: the twin says flat where the file's periods depart from a
//   flat distribution (done work), which the decoder reports as custom, so
//   the contour is not compared.
TEST(MppAssignment, CorpusRecordsAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    std::vector<std::pair<QString, std::vector<std::pair<VLMppCalendarFormat, QString>>>> twins;
    for (const char *name : {"assignment-assignments", "task-costs", "task-dates", "task-links", "task-baselines",
                             "task-durations"}) {
        const QString stem = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/") + QLatin1String(name);
        twins.push_back({QStringLiteral("%1-project2013-mspdi.xml").arg(QLatin1String(name)),
                         {{VLMppCalendarFormat::Mpp9, stem + "-project2003-mpp9.mpp"},
                          {VLMppCalendarFormat::Mpp12, stem + "-project2007-mpp12.mpp"},
                          {VLMppCalendarFormat::Mpp14, stem + "-project2013-mpp14.mpp"}}});
    }
    twins.push_back({"sample.xml", {{VLMppCalendarFormat::Mpp9, VELARO_SHARED_DIR "/corpus/mpp/sample.mpp"}}});

    int compared = 0;
    for (const auto &[xmlName, mppFiles] : twins) {
        QFile twin(corpusPath(xmlName));
        ASSERT_TRUE(twin.open(QIODevice::ReadOnly)) << qPrintable(xmlName);
        TestProject xml;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*xml, twin.readAll(), &error)) << qPrintable(error.failureReason());

        for (const auto &[format, path] : mppFiles) {
            SCOPED_TRACE(qPrintable(path));
            const auto file = VLOleFile::open(path);
            ASSERT_TRUE(file);
            TestProject plan;
            VLMppReader reader(plan.project.get(), file.get());
            reader.setProjectProps(mppAssnCorpusProps(format, reader));
            std::map<qint64, std::vector<std::string>> decoded;
            VLMppAssignmentReader(reader, format).forEachRecord([&decoded](const VLMppAssignmentRecord &r) {
                std::vector<std::string> baselines;
                for (int b = 0; b < int(r.baselines.size()); ++b) {
                    const auto &base = r.baselines[size_t(b)];
                    if (base.start != nullDate)
                        baselines.push_back(mppAssnBaselineLine(b, base.start, base.finish, base.work, base.cost));
                }
                double timephased = 0.0;
                for (const auto &item : r.timephasedWork)
                    timephased += item.regularWork;
                if (r.timephasedWork.isEmpty())
                    timephased = r.work - r.overtimeWork;
                decoded[r.uniqueId] = mppAssnLines(r.taskUniqueId, r.resourceUniqueId, r.units, r.work, r.actualWork,
                                                   r.overtimeWork, r.start, r.finish, r.delay, r.costRateTable,
                                                   baselines, timephased);
            });

            for (const auto &assignment : xml->assignments()) {
                std::vector<std::string> baselines;
                for (int b = 0; b < 11; ++b) {
                    const VLBaseline *base = assignment->existingBaselineAtIndex(quint64(b));
                    if (base && base->start() != nullDate)
                        baselines.push_back(
                            mppAssnBaselineLine(b, base->start(), base->finish(), base->baseWork(), base->cost()));
                }
                const auto expected = mppAssnLines(
                    qint64(assignment->task()->uid()), qint64(assignment->resource()->uid()) + 1, assignment->units(),
                    assignment->work(), assignment->actualWork(), assignment->overtimeWork(), assignment->start(),
                    assignment->finish(), assignment->delay(), qint64(assignment->costRateTable()), baselines,
                    assignment->work() - assignment->overtimeWork());
                const auto found = decoded.find(qint64(assignment->uid()));
                ASSERT_NE(found, decoded.end()) << "no record of assignment " << assignment->uid();
                EXPECT_EQ(found->second, expected) << "assignment " << assignment->uid();
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// A user's Open of every corpus file of MPP9, MPP12 and MPP14 gives each
// task the assignments of the XML twin: resource, units, work, actual work,
// cost, start and finish.
TEST(MppAssignment, OpenedPlansHoldTheAssignmentsOfTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    std::vector<std::pair<QString, QString>> files;
    for (const char *name : {"assignment-assignments", "task-costs", "task-dates", "task-links", "task-baselines",
                             "task-durations", "calendar-calendars", "resource-type"}) {
        for (const char *version : {"project2003-mpp9", "project2007-mpp12", "project2013-mpp14"})
            files.push_back({QStringLiteral("%1-%2.mpp").arg(QLatin1String(name), QLatin1String(version)),
                             QStringLiteral("%1-project2013-mspdi.xml").arg(QLatin1String(name))});
    }
    files.push_back({QStringLiteral("sample.mpp"), QStringLiteral("sample.xml")});

    const std::vector<MppPlanKnown> known = {
        {"sample.mpp", "assignment 23/", "extra", nullptr, "assignments of the rows of sample.mpp its twin leaves out"},
        {"sample.mpp", "assignment 24/", "extra", nullptr, "assignments of the rows of sample.mpp its twin leaves out"},
    };
    std::set<std::string> found;
    for (const auto &[mpp, xml] : files) {
        SCOPED_TRACE(qPrintable(mpp));
        TestProject plan;
        TestProject twin;
        std::string failure;
        ASSERT_TRUE(mppPlanOpen(*plan.project, QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/") + mpp, &failure))
            << failure;
        ASSERT_TRUE(mppPlanOpen(*twin.project, corpusPath(xml), &failure)) << failure;
        for (const std::string &difference :
             mppPlanDifferences(mppPlanAssignments(*plan.project), mppPlanAssignments(*twin.project, 1)))
            found.insert(mpp.toStdString() + ": " + difference);
    }
    mppPlanExpectExplained(found, known);
}

namespace {

// The assignment folder and project properties of a corpus MPP14 file,
// rebuilt into a compound file of their own after `damage`.
using MppAssnStreams = std::map<QByteArray, QByteArray>;

MppAssnStreams mppAssnCorpusStreams()
{
    const auto file = VLOleFile::open(QStringLiteral(VELARO_SHARED_DIR
                                                     "/corpus/mpp/assignment-assignments-project2013-mpp14.mpp"));
    MppAssnStreams streams;
    if (!file)
        return streams;
    const std::pair<const char *, const char *> names[] = {
        {"/   114", "Props"},
        {"/   114/TBkndAssn", "FixedMeta"},
        {"/   114/TBkndAssn", "FixedData"},
        {"/   114/TBkndAssn", "Fixed2Data"},
        {"/   114/TBkndAssn", "VarMeta"},
        {"/   114/TBkndAssn", "Var2Data"},
    };
    for (const auto &[folder, name] : names) {
        std::unique_ptr<VLOleStream> stream;
        if (openOleStream(&stream, file.get(), folder, name, "r") != 0)
            continue;
        QByteArray bytes(int(stream->size()), '\0');
        stream->readCopy(bytes.size(), reinterpret_cast<uchar *>(bytes.data()));
        streams[QByteArray(folder + 1) + '/' + name] = bytes;
    }
    return streams;
}

// The unique ids of the records the pass reads from the streams, or the
// name of the exception it raised.
std::string mppAssnReadIds(const MppAssnStreams &streams)
{
    const auto file = VLOleFile::fromBytes(mppCompoundFile(streams));
    if (!file)
        return "no file";
    TestProject plan;
    VLMppReader reader(plan.project.get(), file.get());
    std::string ids;
    try {
        reader.setProjectProps(std::make_unique<VLMppProps14>(reader.oleStreamWithPath("/   114", "Props")));
        VLMppAssignmentReader(reader, VLMppCalendarFormat::Mpp14).forEachRecord([&ids](const VLMppAssignmentRecord &r) {
            ids += (ids.empty() ? "" : " ") + std::to_string(r.uniqueId);
        });
    } catch (const VLException &exception) {
        return exception.name().toStdString();
    }
    return ids;
}

} // namespace

// Damaged assignment folders end in their stream's exception or skip the
// records they spoil; nothing is read past a stream.
TEST(MppAssignment, DamagedFoldersRaiseOrSkipRecords)
{
    SKIP_WITHOUT_CORPUS();
    const MppAssnStreams intact = mppAssnCorpusStreams();
    ASSERT_EQ(intact.size(), 6u);
    ASSERT_EQ(mppAssnReadIds(intact), "4 5 6");
    const QByteArray folder = "   114/TBkndAssn/";
    struct Case {
        const char *label;
        std::function<void(MppAssnStreams &)> damage;
        std::string expected;
    };
    const Case cases[] = {
        {"no Var2Data", [&](MppAssnStreams &s) { s.erase(folder + "Var2Data"); }, "VLMSOleFileError"},
        {"no Fixed2Data", [&](MppAssnStreams &s) { s.erase(folder + "Fixed2Data"); }, "VLMSOleFileError"},
        {"FixedMeta of a wrong magic", [&](MppAssnStreams &s) { s[folder + "FixedMeta"][0] = 'x'; },
         "VLBadMagicNumber"},
        {"VarMeta cut in its header", [&](MppAssnStreams &s) { s[folder + "VarMeta"].truncate(10); },
         "VLEOFException"},
        // A value cut short reads as none; the records stay.
        {"Var2Data cut short", [&](MppAssnStreams &s) { s[folder + "Var2Data"].chop(5); }, "4 5 6"},
        {"Var2Data value sized past the stream's end",
         [&](MppAssnStreams &s) { qToLittleEndian(qint32(1 << 30), s[folder + "Var2Data"].data()); }, "4 5 6"},
        // Records 4, 5 and 6 are items 3 to 5: a record not whole is not read.
        {"FixedData cut in the last record", [&](MppAssnStreams &s) { s[folder + "FixedData"].truncate(110 * 5 + 6); },
         "4 5"},
        {"FixedData gone", [&](MppAssnStreams &s) { s[folder + "FixedData"].clear(); }, ""},
        {"record 4 marked unused", [&](MppAssnStreams &s) { s[folder + "FixedMeta"][16 + 3 * 34] = 1; }, "5 6"},
        {"Fixed2Data empty", [&](MppAssnStreams &s) { s[folder + "Fixed2Data"].clear(); }, "4 5 6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MppAssnStreams streams = intact;
        c.damage(streams);
        EXPECT_EQ(mppAssnReadIds(streams), c.expected);
    }
}

// Assignments partly done keep their remaining work behind the done periods:
// 20 and 40 of 80 hours done, the rest planned on.
TEST(MppAssignment, PartlyDoneAssignmentsKeepTheirRemainingWork)
{
    SKIP_WITHOUT_CORPUS();
    for (const char *version : {"project2003-mpp9", "project2007-mpp12", "project2013-mpp14"}) {
        SCOPED_TRACE(version);
        TestProject plan;
        std::string failure;
        ASSERT_TRUE(mppPlanOpen(*plan.project,
                                QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/assignment-assignments-%1.mpp")
                                    .arg(QLatin1String(version)),
                                &failure))
            << failure;
        std::map<quint64, std::pair<double, double>> read;
        for (const auto &assignment : plan->assignments()) {
            const VLTimephasedData *data = assignment->timephasedData();
            ASSERT_TRUE(data);
            read[assignment->task()->uid()] = {data->work(), data->actualWork()};
            EXPECT_EQ(data->finish(), assignment->finish()) << assignment->task()->uid();
        }
        const std::map<quint64, std::pair<double, double>> expected
            = {{1, {4800.0, 0.0}}, {2, {4800.0, 1200.0}}, {3, {4800.0, 2400.0}}};
        EXPECT_EQ(read, expected);
    }
}
