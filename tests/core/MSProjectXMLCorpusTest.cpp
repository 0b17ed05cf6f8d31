// MS Project XML files saved by Microsoft Project hold the dates, durations,
// slack, work and costs that it computed. Each file is imported, the plan is
// recalculated, and every computed value is compared with the stored one.
// The file's values are read here with a reader of its own (Qt's stream
// reader), independent of the import under test.
//
// Every difference is listed in the test output. A difference that comes
// from a mended fault or from Microsoft Project's own rounding is named in
// the known-differences table with its reason; any other difference fails.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLProjectFiles.h"
#include "VLResource.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>

namespace
{

// The values of one entity element as the file stores them.
using Values = QHash<QString, QString>;

struct FileValues {
    std::map<qint64, Values> tasks; // by UID
    std::map<qint64, Values> resources; // by UID in the file
    std::map<std::pair<qint64, qint64>, Values> assignments; // by task and resource UID in the file
};

// The direct children of each Task, Resource and Assignment element (their
// Baseline, TimephasedData and other nested elements are skipped).
FileValues readFileValues(const QByteArray &data)
{
    FileValues values;
    QXmlStreamReader xml(data);
    QStringList path;
    Values current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (path.size() == 3 && (path[2] == u"Task" || path[2] == u"Resource" || path[2] == u"Assignment")) {
                // Reads through the child's end element.
                current.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
                continue;
            }
            path.append(name);
            if (path.size() == 3)
                current.clear();
        } else if (xml.isEndElement()) {
            if (path.size() == 3) {
                if (path[2] == u"Task")
                    values.tasks[current.value(QStringLiteral("UID")).toLongLong()] = current;
                else if (path[2] == u"Resource")
                    values.resources[current.value(QStringLiteral("UID")).toLongLong()] = current;
                else if (path[2] == u"Assignment")
                    values.assignments[{ current.value(QStringLiteral("TaskUID")).toLongLong(),
                        current.value(QStringLiteral("ResourceUID")).toLongLong() }]
                        = current;
            }
            path.removeLast();
        }
    }
    return values;
}

// One difference between the recalculated plan and the file.
struct Difference {
    QString file;
    QString entity; // "task 3", "resource 1", "assignment 3/1"
    QString field;
    QString expected;
    QString actual;
    QString text() const
    {
        return QStringLiteral("%1: %2 %3: file %4, recalculated %5").arg(file, entity, field, expected, actual);
    }
};

// Differences that are understood, with the reason for each. The entity and
// field must match; an empty entity matches every entity of the file.
// "scheduling" rows are differences of the scheduling itself that are
// reported and open: they stay listed in the output as such. "stale in the
// file" rows are values that no recalculation of the file's own plan gives.
struct KnownDifference {
    const char *file;
    const char *entity;
    const char *field;
    const char *kind; // "representation", "rounding", "mended fault", "scheduling" or "stale in the file"
    const char *reason;
};

const char *const staleLateDates
    = "tasks 1-4 (1 minute to 1 week, unlinked) hold late finish 2009-04-21T17:00, the early finish of task 5 "
      "(1 month), while task 5 itself holds 2009-04-23T17:00, the end of the working time before the project "
      "finish 2009-04-24T08:00 that the elapsed month of task 10 sets. Tasks 1-5 have working durations, no "
      "link, constraint, deadline or calendar of their own, so any recalculation gives them one late finish; "
      "tasks 1-5 were created (07:55-07:56) before the elapsed tasks 6-10 (08:07-08:08), when task 5 ended the "
      "project at 04-21T17:00, and their late dates are those of then. The recalculation gives them task 5's "
      "late finish: two working days more slack";

const char *const staleSegmentLateDates
    = "no task has a link, a constraint or a deadline, so in any recalculation each one's late finish is the "
      "plan's finish, 2012-07-20T17:00, which the file's project summary and tasks 20-21 hold. Tasks 2-19 hold "
      "three other late finishes: 2011-03-04T17:00 (tasks 2-11 and 16-18), the finish of tasks 12-15, the last "
      "ones when they were made (created 13:50-13:57, task 19 at 14:39); 2011-10-28T17:00 (task 19), the finish "
      "of task 20 made after it (15:47) and before task 21 (15:52); and 2013-05-24T17:00 (tasks 12-15), later "
      "than any finish in the file. Each is the plan's finish of an earlier state, left when later tasks moved "
      "it; the recalculation measures every task to 2012-07-20T17:00";

const KnownDifference knownDifferences[] = {
    { "mspdiresource.xml", "task 3", "Finish", "rounding",
        "a turtle contour over 40 hours at 100 %: Microsoft Project keeps the contour's steps in tenths of minutes "
        "(342.8 and 342.9 minutes, 3428.4 in all, finishing at 09:08:24); whole-minute steps give 2400 / 0.7 = "
        "3428.57 minutes rounded, 3429, a minute later" },
    { "mspdiresource.xml", "assignment 3/1", "Finish", "rounding",
        "the turtle-contoured assignment of task 3: its steps in whole minutes end a minute after Microsoft "
        "Project's steps in tenths of minutes" },
    { "mspditimephasedsegments.xml", "task 2", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 3", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 4", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 5", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 6", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 7", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 8", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 9", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 10", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 11", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 12", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 13", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 14", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 15", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 16", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 17", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 18", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspditimephasedsegments.xml", "task 19", "TotalSlack", "stale in the file", staleSegmentLateDates },
    { "mspdiduration.xml", "task 1", "TotalSlack", "stale in the file", staleLateDates },
    { "mspdiduration.xml", "task 2", "TotalSlack", "stale in the file", staleLateDates },
    { "mspdiduration.xml", "task 3", "TotalSlack", "stale in the file", staleLateDates },
    { "mspdiduration.xml", "task 4", "TotalSlack", "stale in the file", staleLateDates },
};

const KnownDifference *knownDifference(const Difference &difference)
{
    for (const KnownDifference &known : knownDifferences) {
        if (!known.file)
            continue;
        if (difference.file == QLatin1String(known.file) && difference.field == QLatin1String(known.field)
            && (!*known.entity || difference.entity == QLatin1String(known.entity)))
            return &known;
    }
    return nullptr;
}

class Comparison
{
public:
    explicit Comparison(QString file)
        : m_file(std::move(file))
    {
    }

    void date(const QString &entity, const char *field, const Values &values, VLDateTime actual)
    {
        if (!values.contains(QLatin1String(field)))
            return;
        const VLDateTime expected = dateTimeFromXMLString(values.value(QLatin1String(field)));
        if (expected != actual)
            add(entity, field, values.value(QLatin1String(field)), actual == nullDate ? QStringLiteral("none") : xmlDateTimeString(actual));
    }
    // Durations agree within one minute.
    void minutes(const QString &entity, const char *field, double expected, double actual, const QString &text)
    {
        if (std::fabs(expected - actual) > 1.0)
            add(entity, field, text, QString::number(actual, 'f', 2) + QStringLiteral(" min"));
    }
    void duration(const QString &entity, const char *field, const Values &values, double actual)
    {
        if (!values.contains(QLatin1String(field)))
            return;
        const QString text = values.value(QLatin1String(field));
        minutes(entity, field, fractionalMinutesFromXMLDuration(text), actual, text);
    }
    // Costs are stored in hundredths; they agree to the cent.
    void cost(const QString &entity, const Values &values, double actual)
    {
        if (!values.contains(QStringLiteral("Cost")))
            return;
        const double expected = values.value(QStringLiteral("Cost")).toDouble() / 100.0;
        if (std::fabs(expected - actual) >= 0.005)
            add(entity, "Cost", QString::number(expected, 'f', 2), QString::number(actual, 'f', 2));
    }
    // Whole percents, as the file stores them.
    void percent(const QString &entity, const char *field, const Values &values, qint64 actual)
    {
        if (!values.contains(QLatin1String(field)))
            return;
        const QString text = values.value(QLatin1String(field));
        if (text.toLongLong() != actual)
            add(entity, field, text, QString::number(actual));
    }
    void flag(const QString &entity, const char *field, const Values &values, bool actual)
    {
        if (!values.contains(QLatin1String(field)))
            return;
        const bool expected = values.value(QLatin1String(field)) == u"1";
        if (expected != actual)
            add(entity, field, QString::number(expected), QString::number(actual));
    }
    void missing(const QString &entity) { add(entity, "presence", QStringLiteral("present"), QStringLiteral("missing")); }

    const QList<Difference> &differences() const { return m_differences; }

private:
    void add(const QString &entity, const char *field, const QString &expected, const QString &actual)
    {
        m_differences.append({ m_file, entity, QLatin1String(field), expected, actual });
    }

    QString m_file;
    QList<Difference> m_differences;
};

QList<Difference> compareWithFile(const QString &name, const QByteArray &data, const VLProject &project)
{
    Comparison comparison(name);
    const FileValues file = readFileValues(data);
    for (const auto &[uid, values] : file.tasks) {
        if (uid <= 0)
            continue; // the project summary row is the project's own
        if (values.value(QStringLiteral("IsNull")) == u"1")
            continue;
        const QString entity = QStringLiteral("task %1").arg(uid);
        const VLTask *task = project.outline().taskWithUID(quint64(uid));
        if (!task) {
            comparison.missing(entity);
            continue;
        }
        comparison.date(entity, "Start", values, task->start());
        comparison.date(entity, "Finish", values, task->finish());
        comparison.duration(entity, "Duration", values, double(task->duration()));
        comparison.duration(entity, "Work", values, task->work());
        comparison.cost(entity, values, task->cost());
        comparison.percent(entity, "PercentComplete", values, task->percentComplete());
        comparison.percent(entity, "PercentWorkComplete", values, task->percentWorkComplete());
        if (values.contains(QStringLiteral("TotalSlack"))) {
            const QString text = values.value(QStringLiteral("TotalSlack"));
            comparison.minutes(entity, "TotalSlack", text.toDouble() / 10.0, double(task->totalSlack()), text);
        }
        // The model keeps a summary's critical flag but answers it for
        // detail tasks only; the file holds the flag of both.
        comparison.flag(entity, "Critical", values, task->summary() ? task->useAttentionColor() : task->critical());
    }
    for (const auto &[uid, values] : file.resources) {
        if (uid <= 0)
            continue; // MS Project's placeholder resource 0
        const QString entity = QStringLiteral("resource %1").arg(uid);
        const VLResource *resource = project.resourceList().resourceWithUID(quint64(uid - 1));
        if (!resource) {
            comparison.missing(entity);
            continue;
        }
        comparison.duration(entity, "Work", values, resource->work());
        comparison.cost(entity, values, resource->cost());
        comparison.percent(entity, "PercentWorkComplete", values, resource->percentWorkComplete());
    }
    for (const auto &[key, values] : file.assignments) {
        const auto [taskUID, resourceUID] = key;
        if (resourceUID < 0)
            continue; // a task's own progress, not an assignment
        const QString entity = QStringLiteral("assignment %1/%2").arg(taskUID).arg(resourceUID);
        const VLTask *task = project.outline().taskWithUID(quint64(taskUID));
        const VLAssignment *assignment = nullptr;
        for (const auto &candidate : task ? task->assignments() : VLAssignmentList()) {
            if (candidate->resource() && qint64(candidate->resource()->uid()) == resourceUID - 1)
                assignment = candidate.get();
        }
        if (!assignment) {
            comparison.missing(entity);
            continue;
        }
        comparison.date(entity, "Start", values, assignment->start());
        comparison.date(entity, "Finish", values, assignment->finish());
        comparison.duration(entity, "Work", values, assignment->work());
        comparison.percent(entity, "PercentWorkComplete", values, assignment->percentWorkComplete());
        comparison.cost(entity, values, assignment->cost());
    }
    return comparison.differences();
}

class MSProjectXMLCorpusTest : public ::testing::TestWithParam<QString>
{
};

TEST_P(MSProjectXMLCorpusTest, RecalculatedPlanAgreesWithMicrosoftProject)
{
    SKIP_WITHOUT_CORPUS();
    const QString name = GetParam();
    QFile file(corpusPath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    const QByteArray data = file.readAll();

    TestProject plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, data, &error)) << qPrintable(error.failureReason());
    plan->recalcProjectWithRootTask(nullptr, true);

    const QList<Difference> differences = compareWithFile(name, data, *plan.project);
    int unexplained = 0;
    for (const Difference &difference : differences) {
        const KnownDifference *known = knownDifference(difference);
        std::cout << "  " << qPrintable(difference.text());
        if (known) {
            std::cout << "  [" << known->kind << ": " << known->reason << "]\n";
        } else {
            std::cout << "  [UNEXPLAINED]\n";
            ++unexplained;
        }
    }
    std::cout << "  " << qPrintable(name) << ": " << differences.size() << " differences, " << unexplained
              << " unexplained\n";
    EXPECT_EQ(unexplained, 0);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MSProjectXMLCorpusTest);
INSTANTIATE_TEST_SUITE_P(Corpus, MSProjectXMLCorpusTest, ::testing::ValuesIn(corpusFiles()),
    [](const ::testing::TestParamInfo<QString> &info) {
        QString name = info.param;
        name.chop(4);
        return name.replace(u'-', u'_').toStdString();
    });

} // namespace
