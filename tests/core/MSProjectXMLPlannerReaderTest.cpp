// Our MS Project XML export read by an independent reader: GNOME Planner's
// import stylesheet turns Microsoft Project's own file and our export of the
// plan we read from it into two Planner documents, which must hold the same
// tasks (name, start, finish, place in the outline), links (type, lag),
// resources and allocations (task, resource, units). Every difference is
// listed; the few that come from Microsoft Project's file carrying something
// we write otherwise, for a reason, are named in a table.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"

#include "VLClock.h"
#include "VLError.h"
#include "VLProjectFiles.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace
{

const QString plannerStylesheet = QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl");

// The facts of a Planner document that the comparison looks at, one line
// each, so that two documents compare as two sets of lines.
std::set<QString> plannerFacts(const QByteArray &document)
{
    std::set<QString> facts;
    QXmlStreamReader reader(document);
    QStringList openTasks;
    QString currentTask;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("task")) {
            openTasks.removeLast();
            currentTask = openTasks.isEmpty() ? QString() : openTasks.last();
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        const auto value = [&a](const char *name) { return a.value(QLatin1String(name)).toString(); };
        if (reader.name() == QLatin1String("task")) {
            const QString parent = openTasks.isEmpty() ? QStringLiteral("-") : openTasks.last();
            facts.insert(QStringLiteral("task %1 \"%2\" start %3 finish %4 parent %5")
                             .arg(value("id"), value("name"), value("start"), value("end"), parent));
            openTasks.append(value("id"));
            currentTask = value("id");
        } else if (reader.name() == QLatin1String("predecessor")) {
            facts.insert(QStringLiteral("link %1 -> %2 type %3 lag %4")
                             .arg(value("predecessor-id"), currentTask, value("type"), value("lag")));
        } else if (reader.name() == QLatin1String("resource")) {
            facts.insert(QStringLiteral("resource %1 \"%2\" type %3").arg(value("id"), value("name"), value("type")));
        } else if (reader.name() == QLatin1String("allocation")) {
            facts.insert(QStringLiteral("allocation task %1 resource %2 units %3")
                             .arg(value("task-id"), value("resource-id"), value("units")));
        }
    }
    if (reader.hasError())
        facts.insert(QStringLiteral("unreadable: ") + reader.errorString());
    return facts;
}

// A difference that is no fault of ours: a fact of Microsoft Project's
// document that ours holds in another form, and why.
struct AllowedDifference {
    const char *file;
    const char *mine;
    const char *ours;
    const char *reason;
};

const AllowedDifference allowedDifferences[] = {
    { "mspdiresource.xml",
        "task 2 \"Contoured Task\" start 20060830T080000Z finish 20060908T090824Z parent -",
        "task 2 \"Contoured Task\" start 20060830T080000Z finish 20060908T090900Z parent -",
        "Microsoft Project ends the contoured work at a second within a minute; our dates are whole minutes, "
        "and the last part of a minute of work takes that whole minute" },
    { "mspditimephasedsegments.xml",
        "task 15 \"Task Fifteen\" start 20110207T080000Z finish 20110225T101706Z parent -",
        "task 15 \"Task Fifteen\" start 20110207T080000Z finish 20110225T101700Z parent -",
        "Microsoft Project writes the finish to the second; our dates are whole minutes" },
};

const AllowedDifference *allowedDifference(const QString &file, const QString &fact, bool mine)
{
    for (const AllowedDifference &allowed : allowedDifferences) {
        if (file == QLatin1String(allowed.file) && fact == QLatin1String(mine ? allowed.mine : allowed.ours))
            return &allowed;
    }
    return nullptr;
}

class MSProjectXMLPlannerReaderTest : public ::testing::TestWithParam<QString>
{
protected:
    // The Planner document the stylesheet makes of the MS Project XML file.
    QByteArray plannerDocument(const QString &xsltproc, const QString &path)
    {
        QProcess process;
        process.start(xsltproc, { QStringLiteral("--nonet"), plannerStylesheet, path });
        EXPECT_TRUE(process.waitForFinished(120000)) << path.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << path.toStdString() << ": "
                                         << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    const VLClockPin m_clock;
    ScriptedUser m_user;
    QTemporaryDir m_dir;
};

TEST_P(MSProjectXMLPlannerReaderTest, ReadsOurExportAsMicrosoftProjectsFile)
{
    SKIP_WITHOUT_CORPUS();
    const QString xsltproc = QStandardPaths::findExecutable(QStringLiteral("xsltproc"));
    if (xsltproc.isEmpty() || !QFileInfo::exists(plannerStylesheet))
        GTEST_SKIP() << "xsltproc or Planner's stylesheet is missing (scripts/setup.sh installs xsltproc and "
                        "planner-data): not compared";

    const QString original = corpusPath(GetParam());
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TestProject plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan.project, file.readAll(), &error))
        << error.failureReason().toStdString();
    const QString exported = m_dir.filePath(QStringLiteral("exported.xml"));
    QFile out(exported);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(VLProjectFiles::exportXMLFileWithOptions(*plan.project));
    out.close();

    const std::set<QString> mine = plannerFacts(plannerDocument(xsltproc, original));
    const std::set<QString> ours = plannerFacts(plannerDocument(xsltproc, exported));
    ASSERT_FALSE(mine.empty());
    // A difference is allowed only as the pair of facts its row names.
    QStringList differences;
    for (const bool isMine : { true, false }) {
        const std::set<QString> &from = isMine ? mine : ours;
        const std::set<QString> &other = isMine ? ours : mine;
        for (const QString &fact : from) {
            if (other.contains(fact))
                continue;
            const AllowedDifference *allowed = allowedDifference(GetParam(), fact, isMine);
            if (allowed && other.contains(QLatin1String(isMine ? allowed->ours : allowed->mine)))
                continue;
            differences.append(QLatin1String(isMine ? "mine only: " : "ours only: ") + fact);
        }
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MSProjectXMLPlannerReaderTest);
INSTANTIATE_TEST_SUITE_P(Corpus, MSProjectXMLPlannerReaderTest, ::testing::ValuesIn(corpusFiles()),
    [](const ::testing::TestParamInfo<QString> &info) {
        QString name = info.param;
        name.chop(4);
        return name.replace(u'-', u'_').toStdString();
    });

} // namespace
