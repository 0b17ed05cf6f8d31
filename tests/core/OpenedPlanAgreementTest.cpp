// A plan opens as the same document whichever file it comes from: every save
// of a corpus plan (MPP 8 to 14) and its MS Project XML twin, opened as
// File ▸ Open opens them, show the same tasks, the same rows of the task
// sheet and the same dates; and so does the opened plan after a save in the
// native format, the legacy format's road and the XML read from bytes, and a
// plan made here after its tasks went out as delimited text and came back
// into a new plan by File ▸ Import.
#include "CoreTestSupport.h"
#include "LegacyFileWriter.h"
#include "MSProjectCorpus.h"

#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLImportExportOptions.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTask.h"
#include "VLTaskColumns.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// What a user sees of an opened plan: how many tasks it has, the rows of the
// task sheet ("ID name"), and every task's start and finish by ID.
struct OpenedPlanImage {
    qsizetype taskCount = 0;
    std::vector<std::string> rows;
    std::map<qint64, std::string> dates;
};

OpenedPlanImage openedPlanImage(const VLProject &project)
{
    OpenedPlanImage image;
    image.taskCount = project.tasks().size();
    for (const auto &task : project.visibleTasks())
        image.rows.push_back(std::to_string(task->taskId()) + " " + task->name().toStdString());
    for (const auto &task : project.tasks())
        image.dates[task->taskId()] = std::to_string(task->start()) + " - " + std::to_string(task->finish());
    return image;
}

// The fields in which two images differ, each with what differs.
std::map<std::string, std::string> openedPlanDifferences(const OpenedPlanImage &read, const OpenedPlanImage &other)
{
    std::map<std::string, std::string> differences;
    if (read.taskCount != other.taskCount)
        differences["task count"] = std::to_string(read.taskCount) + " != " + std::to_string(other.taskCount);
    if (read.rows.size() != other.rows.size())
        differences["row count"] = std::to_string(read.rows.size()) + " != " + std::to_string(other.rows.size());
    else if (read.rows != other.rows) {
        for (size_t i = 0; i < read.rows.size(); ++i) {
            if (read.rows[i] != other.rows[i]) {
                differences["rows"] = "row " + std::to_string(i) + ": " + read.rows[i] + " != " + other.rows[i];
                break;
            }
        }
    }
    for (const auto &[id, dates] : other.dates) {
        const auto found = read.dates.find(id);
        if (found != read.dates.end() && found->second != dates) {
            differences["dates"] = "task " + std::to_string(id) + ": " + found->second + " != " + dates;
            break;
        }
    }
    return differences;
}

std::string describe(const std::map<std::string, std::string> &differences)
{
    std::string text;
    for (const auto &[field, what] : differences)
        text += "\n  " + field + ": " + what;
    return text;
}

// The file opened as a document: by the format the registry has for its
// extension.
bool openDocument(VLProject &project, const QString &path, std::string *failure)
{
    VLError error;
    if (VLFileFormatRegistry::shared().readProjectFromFile(project, path, QString(), &error))
        return true;
    *failure = path.toStdString() + ": " + error.failureReason().toStdString();
    return false;
}

// A corpus MPP file (its path) and the MS Project XML file of the same plan
// (its name in the XML corpus).
struct TwinRow {
    QString mpp;
    QString xml;
};

std::vector<TwinRow> twinRows()
{
    std::vector<TwinRow> rows;
    const QRegularExpression saved(QStringLiteral("^(.+)-project\\d+-mpp\\d+\\.mpp$"));
    for (const QString &name : QDir(mppCorpusPath(QString())).entryList({ QStringLiteral("*.mpp") }, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = saved.match(name);
        if (match.hasMatch())
            rows.push_back({ mppCorpusPath(QString()) + name, match.captured(1) + QStringLiteral("-project2013-mspdi.xml") });
    }
    rows.push_back({ mppCorpusPath(QString()) + QStringLiteral("sample.mpp"), QStringLiteral("sample.xml") });
    rows.push_back({ mppCorpusPath(QString()) + QStringLiteral("sample98.mpp"), QStringLiteral("sample.xml") });
    // The link plan with manually scheduled tasks, saved by two later versions.
    const QString behaviours = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp-behaviours/");
    for (const char *name : { "task-links-project2016-mpp14.mpp", "task-links-project2019-mpp14.mpp" }) {
        if (QFileInfo::exists(behaviours + QLatin1String(name)))
            rows.push_back({ behaviours + QLatin1String(name), QStringLiteral("task-links-project2016-mspdi.xml") });
    }
    return rows;
}

// A field of a row that differs for a reason other than the way a load ends:
// the files hold different plans, or a reader still misses something. Once
// the reason is gone the row agrees, and the test asks for the entry to go.
struct TwinDifference {
    const char *mpp;
    const char *field;
    const char *reason;
};

const TwinDifference twinDifferences[] = {
    { "task-baselines-project2003-mpp9.mpp", "task count", "the 2003 save of the baselines plan holds 55 of its 110 tasks" },
    { "task-baselines-project2003-mpp9.mpp", "row count", "the 2003 save of the baselines plan holds 55 of its 110 tasks" },
    { "task-baselines-project2007-mpp12.mpp", "task count", "the 2007 save of the baselines plan holds 55 of its 110 tasks" },
    { "task-baselines-project2007-mpp12.mpp", "row count", "the 2007 save of the baselines plan holds 55 of its 110 tasks" },
    { "task-dates-project98-mpp8.mpp", "dates", "the older saves start the plan 3 days earlier" },
    { "task-dates-project2003-mpp9.mpp", "dates", "the older saves start the plan 3 days earlier" },
    { "task-dates-project2007-mpp12.mpp", "dates", "the older saves start the plan 3 days earlier" },
    { "task-costs-project2003-mpp9.mpp", "dates", "the older saves start the plan a day earlier" },
    { "task-costs-project2007-mpp12.mpp", "dates", "the older saves start the plan a day earlier" },
    { "task-durations-project98-mpp8.mpp", "task count",
        "the 98 save holds 8 tasks in a custom duration group where the others hold 10" },
    { "task-durations-project98-mpp8.mpp", "row count",
        "the 98 save holds 8 tasks in a custom duration group where the others hold 10" },
    { "sample.mpp", "task count", "sample.mpp holds three tasks (IDs 20 to 22) that its twin was saved without" },
    { "sample.mpp", "row count", "sample.mpp holds three tasks (IDs 20 to 22) that its twin was saved without" },
    { "sample.mpp", "dates", "the summary of ID 7 runs on to the three tasks its twin was saved without" },
    { "task-links-project2019-mpp14.mpp", "dates",
        "the 2019 save starts the plan 983 days after the 2016 save its twin was made from" },
};

// A plan made here: a summary with two linked tasks and a task after it,
// scheduled and shown as a user sees it.
void makeLinkedPlan(TestProject &made)
{
    VLTask *design = made.addTask(QStringLiteral("Design"));
    VLTask *sketch = made.addTask(QStringLiteral("Sketch"), design, 960);
    VLTask *review = made.addTask(QStringLiteral("Review"), design);
    VLTask *build = made.addTask(QStringLiteral("Build"), nullptr, 1440);
    for (const auto &[predecessor, successor] : { std::pair(sketch, review), std::pair(review, build) }) {
        made->addLink(VLLink::linkWithProject(made.project.get(), predecessor, successor, VLLinkType::FinishToStart),
            VLChange::None);
    }
    made->recalcProjectWithRootTask(nullptr, true);
    made->applyTaskFilter();
}

} // namespace

TEST(OpenedPlanAgreement, EverySaveOfAPlanOpensAsItsXMLTwin)
{
    SKIP_WITHOUT_CORPUS();
    std::set<std::pair<std::string, std::string>> found;
    for (const TwinRow &row : twinRows()) {
        const std::string mppName = QFileInfo(row.mpp).fileName().toStdString();
        SCOPED_TRACE(mppName);
        const QString xmlPath = corpusPath(row.xml);
        ASSERT_TRUE(QFileInfo::exists(xmlPath)) << "no twin " << row.xml.toStdString();
        TestProject mpp;
        TestProject xml;
        std::string failure;
        ASSERT_TRUE(openDocument(*mpp.project, row.mpp, &failure)) << failure;
        ASSERT_TRUE(openDocument(*xml.project, xmlPath, &failure)) << failure;
        const OpenedPlanImage twin = openedPlanImage(*xml.project);
        // A plan with tasks shows them: an empty sheet hides a plan that is there.
        if (twin.taskCount > 1) {
            EXPECT_GT(twin.rows.size(), size_t(0));
        }
        for (const auto &[field, what] : openedPlanDifferences(openedPlanImage(*mpp.project), twin)) {
            bool known = false;
            for (const TwinDifference &difference : twinDifferences)
                known = known || (mppName == difference.mpp && field == difference.field);
            if (known)
                found.insert({ mppName, field });
            else
                ADD_FAILURE() << mppName << " against " << row.xml.toStdString() << ": " << field << ": " << what;
        }
    }
    for (const TwinDifference &difference : twinDifferences) {
        EXPECT_TRUE(found.count({ difference.mpp, difference.field }))
            << difference.mpp << " " << difference.field << " agrees now (" << difference.reason
            << "): take the entry out";
    }
}

// The opened plan, saved in the native format and opened again, in the
// legacy format the earlier generation wrote, and (for XML) read from its
// bytes instead of the file, is the same document.
TEST(OpenedPlanAgreement, AnOpenedPlanReadsBackTheSameByEveryRoad)
{
    SKIP_WITHOUT_CORPUS();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::set<QString> files;
    for (const TwinRow &row : twinRows()) {
        files.insert(row.mpp);
        files.insert(corpusPath(row.xml));
    }
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        TestProject opened;
        std::string failure;
        ASSERT_TRUE(openDocument(*opened.project, path, &failure)) << failure;
        const OpenedPlanImage image = openedPlanImage(*opened.project);

        VLError error;
        const QString nativePath = folder.filePath(QStringLiteral("plan.vlp3"));
        ASSERT_TRUE(VLProjectFiles::writeToFile(*opened, nativePath, QString(), &error))
            << error.failureReason().toStdString();
        TestProject native;
        ASSERT_TRUE(openDocument(*native.project, nativePath, &failure)) << failure;
        EXPECT_EQ(describe(openedPlanDifferences(openedPlanImage(*native.project), image)), "") << "native";

        const QString legacyPath = folder.filePath(QStringLiteral("plan.vlp"));
        QFile legacyFile(legacyPath);
        ASSERT_TRUE(legacyFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        legacyFile.write(legacyKeyedProject(*opened.project));
        legacyFile.close();
        TestProject legacy;
        ASSERT_TRUE(openDocument(*legacy.project, legacyPath, &failure)) << failure;
        EXPECT_EQ(describe(openedPlanDifferences(openedPlanImage(*legacy.project), image)), "") << "legacy";

        if (path.endsWith(QLatin1String(".xml"))) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            TestProject bytes;
            const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
            ASSERT_TRUE(format && format->readProject(*bytes.project, file.readAll(), &error));
            EXPECT_EQ(describe(openedPlanDifferences(openedPlanImage(*bytes.project), image)), "") << "bytes";
        }
    }
}

// A plan the test makes, saved by every format the program writes or once wrote, opens by
// File ▸ Open with the rows and dates it was saved with.
TEST(OpenedPlanAgreement, APlanMadeHereOpensTheSameFromEveryFormat)
{
    TestProject made;
    makeLinkedPlan(made);
    const OpenedPlanImage image = openedPlanImage(*made.project);
    ASSERT_EQ(image.rows.size(), size_t(4));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VLError error;
    const QString xmlPath = folder.filePath(QStringLiteral("plan.xml"));
    const QString nativePath = folder.filePath(QStringLiteral("plan.vlp3"));
    ASSERT_TRUE(VLProjectFiles::writeToFile(*made, xmlPath, QString(), &error)) << error.failureReason().toStdString();
    ASSERT_TRUE(VLProjectFiles::writeToFile(*made, nativePath, QString(), &error))
        << error.failureReason().toStdString();
    const QString legacyPath = folder.filePath(QStringLiteral("plan.vlp"));
    QFile legacyFile(legacyPath);
    ASSERT_TRUE(legacyFile.open(QIODevice::WriteOnly));
    legacyFile.write(legacyKeyedProject(*made.project));
    legacyFile.close();

    for (const QString &path : { xmlPath, nativePath, legacyPath }) {
        SCOPED_TRACE(path.toStdString());
        TestProject opened;
        std::string failure;
        ASSERT_TRUE(openDocument(*opened.project, path, &failure)) << failure;
        EXPECT_EQ(describe(openedPlanDifferences(openedPlanImage(*opened.project), image)), "");
        EXPECT_TRUE(opened->modes().registerUndo());
        EXPECT_TRUE(opened->modes().notify());
        EXPECT_FALSE(opened->modes().inFileLoad());
        EXPECT_FALSE(opened.undoManager->canUndo());
    }
}

// The same plan's tasks exported as delimited text (name, duration, start)
// and imported into a new plan as a user imports a file: text holds no
// outline and no links, so the summary comes back as a task of its own
// span and every task keeps its start through its constraint, which gives
// the same rows and dates.
TEST(OpenedPlanAgreement, APlanMadeHereComesBackTheSameThroughDelimitedText)
{
    TestProject made;
    makeLinkedPlan(made);
    const OpenedPlanImage image = openedPlanImage(*made.project);
    ASSERT_EQ(image.rows.size(), size_t(4));

    const QVariantMap options { { VLMappingInfoFileExtensionKey, QStringLiteral("csv") },
        { VLMappingInfoTextDelimiterKey, QStringLiteral(";") },
        { VLMappingInfoFieldMappingListKey, QVariantList { VLTaskName, VLTaskDuration, VLTaskStart } },
        { VLMappingInfoTextEncodingKey, 4u }, { VLMappingInfoIncludeHeaderKey, true },
        { VLMappingInfoEntryTypeKey, 0 }, { VLMappingInfoDateOrderKey, int(VLImportExportOptions::DateOrderDMY) },
        { VLMappingInfoDateDelimiterKey, QStringLiteral(".") },
        { VLMappingInfoTimeDelimiterKey, QStringLiteral(":") } };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plan.csv"));
    VLError error;
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(*made, path, options, &error)) << error.failureReason().toStdString();

    TestProject imported;
    VLProjectFiles::loadTasksFromUrl(*imported, path, options, 1, &error);
    EXPECT_EQ(describe(openedPlanDifferences(openedPlanImage(*imported.project), image)), "");
    // The import is one step the user can take back.
    EXPECT_TRUE(imported.undoManager->canUndo());
    EXPECT_FALSE(imported->modes().inFileLoad());
}
