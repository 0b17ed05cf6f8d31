// The MPP import as a user's Open reaches it: the format registry hands the
// file to the project's MPP loader, which tells the format from the CompObj
// stream, copies the summary information, runs the version reader's project
// pass and recalculates; damaged and foreign files end in their message and
// leave a new project. Corpus files, and small compound files written here.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestCompoundFile.h"
#include "TestDates.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLMPPParser.h"
#include "VLMppFixedMeta.h"
#include "VLProjectFiles.h"
#include "VLTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString MppImportCorpus = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/");

// Opens the file as the document does: by its extension in the registry.
bool mppImportOpen(VLProject &project, const QString &path, VLError *error)
{
    return VLFileFormatRegistry::shared().readProjectFromFile(project, path, QString(), error);
}

QString mppImportWrite(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << qPrintable(path);
    return path;
}

using MppImportItems = QList<QPair<qint32, QByteArray>>;

// Type ids of the property streams that the tests set.
constexpr qint32 MppImportCurrency = 0x2400010;
constexpr qint32 MppImportMinutesPerDay = 0x240001D;
constexpr qint32 MppImportPassword = 0x35400000;
constexpr qint32 MppImportSubProjects = 0x24000A2;

QByteArray mppImportText(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += mppTestLE16(c.unicode());
    return bytes + mppTestLE16(0);
}

// An MPP14 file as the project pass sees it: CompObj, the project property
// stream in "/   114" and the root property stream "Props14".
struct MppImportFile {
    QByteArray format = "MSProject.MPP14";
    MppImportItems projectItems;
    MppImportItems rootItems;
    bool withRootProps = true;
    const MppTestSummary *summary = nullptr;

    QByteArray bytes() const
    {
        QList<MppTestStream> streams { { "/\001CompObj", mppTestCompObj("Microsoft Project 14.0", format, "MSProject.Project.14") },
            { "/   114/Props", mppTestPropsStream(projectItems) } };
        if (withRootProps)
            streams.append({ "/Props14", mppTestPropsStream(rootItems) });
        streams += mppTestEmptyEntityFolders("/   114");
        return mppTestCompoundFile(streams, summary);
    }
};

MppImportFile mppImportFile(const MppImportItems &projectItems, const MppImportItems &rootItems,
    const MppTestSummary *summary)
{
    MppImportFile file;
    file.projectItems = projectItems;
    file.rootItems = rootItems;
    file.summary = summary;
    return file;
}

// A project that holds nothing of a file: what a new project holds.
void expectNewProject(const VLProject &project)
{
    TestProject fresh;
    EXPECT_EQ(project.info().title(), fresh->info().title());
    EXPECT_EQ(project.info().author(), fresh->info().author());
    EXPECT_EQ(project.options().currencySymbol(), fresh->options().currencySymbol());
    EXPECT_EQ(project.options().minutesPerDay(), fresh->options().minutesPerDay());
    EXPECT_EQ(project.tasks().size(), fresh->tasks().size());
    EXPECT_FALSE(project.modes().inFileLoad());
    EXPECT_TRUE(project.modes().registerUndo());
    EXPECT_TRUE(project.modes().notify());
    EXPECT_FALSE(project.modes().isMultipleTasks());
    EXPECT_FALSE(project.modes().isMultipleResources());
}

// The MS Project XML twin of a corpus file, or none.
QString mppImportTwin(const QString &mppName)
{
    if (mppName.startsWith(QLatin1String("sample")))
        return corpusPath(QStringLiteral("sample.xml"));
    const qsizetype cut = mppName.indexOf(QLatin1String("-project"));
    if (cut < 0)
        return QString();
    const QString twin = corpusPath(mppName.left(cut) + QStringLiteral("-project2013-mspdi.xml"));
    return QFileInfo::exists(twin) ? twin : QString();
}

// Every corpus file opens through the registry; the settings its project
// pass reads agree with its MS Project XML twin, and the summary
// information names it. The protected file is refused with its message.
TEST(MppImport, CorpusFilesOpenThroughTheRegistry)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList names = QDir(MppImportCorpus).entryList({ QStringLiteral("*.mpp") }, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    using Field = std::function<QString(const VLProject &)>;
    const std::pair<const char *, Field> settings[] = {
        { "currency", [](const VLProject &p) { return p.options().currencySymbol(); } },
        { "minutes per day", [](const VLProject &p) { return QString::number(p.options().minutesPerDay()); } },
        { "minutes per week", [](const VLProject &p) { return QString::number(p.options().minutesPerWeek()); } },
        { "duration format", [](const VLProject &p) { return QString::number(qint32(p.options().durationFormat())); } },
        { "work format", [](const VLProject &p) { return QString::number(qint32(p.options().workFormat())); } },
        { "week start", [](const VLProject &p) { return QString::number(p.weekStartDay()); } },
    };
    for (const QString &name : names) {
        SCOPED_TRACE(qPrintable(name));
        TestProject plan;
        VLError error;
        const bool opened = mppImportOpen(*plan.project, MppImportCorpus + name, &error);
        if (name == QLatin1String("readpassword9.mpp")) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(error.domain, VLErrorDomain);
            EXPECT_EQ(error.code, 2);
            EXPECT_EQ(error.failureReason(), QStringLiteral("File is password protected!"));
            expectNewProject(*plan.project);
            continue;
        }
        ASSERT_TRUE(opened) << qPrintable(error.failureReason());
        EXPECT_FALSE(plan->info().title().isEmpty());
        EXPECT_TRUE(isDate(plan->info().lastSave()));
        EXPECT_TRUE(plan->modes().registerUndo());
        EXPECT_FALSE(plan->modes().inFileLoad());

        const QString twinPath = mppImportTwin(name);
        // The MPP8 reader is still to come: such files bring their summary
        // information only.
        if (twinPath.isEmpty() || name.contains(QLatin1String("mpp8")) || name == QLatin1String("sample98.mpp"))
            continue;
        QFile twinFile(twinPath);
        ASSERT_TRUE(twinFile.open(QIODevice::ReadOnly));
        const QByteArray twinBytes = twinFile.readAll();
        TestProject twin;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*twin, twinBytes, &error)) << qPrintable(error.failureReason());
        for (const auto &[field, value] : settings)
            EXPECT_EQ(value(*plan.project).toStdString(), value(*twin.project).toStdString()) << field;
        // The twins were saved from the MPP14 files (and the sample from
        // its MPP9 file): the same start, and the title where the twin
        // names one. (The twins' times of saving are local summer time in
        // some files, the summary's are UTC.)
        if (name.contains(QLatin1String("mpp14")) || name == QLatin1String("sample.mpp")) {
            EXPECT_EQ(plan->startDate(), twin->startDate());
        }
        if (name.contains(QLatin1String("mpp14")) && twinBytes.contains("<Title>")) {
            EXPECT_EQ(plan->info().title(), twin->info().title());
        }
    }
}

// The summary information of one file, property by property.
TEST(MppImport, SummaryInformationOfASample)
{
    SKIP_WITHOUT_CORPUS();
    TestProject plan;
    VLError error;
    ASSERT_TRUE(mppImportOpen(*plan.project, MppImportCorpus + QStringLiteral("sample.mpp"), &error))
        << qPrintable(error.failureReason());
    // The summary's title is "sample"; the project property stream, read
    // after it, names the plan "sample2".
    EXPECT_EQ(plan->info().title(), QStringLiteral("sample2"));
    EXPECT_EQ(plan->info().author(), QStringLiteral("jon"));
    EXPECT_EQ(plan->info().revision(), 3);
    EXPECT_EQ(plan->info().creationDate(), at(2003, 2, 7, 8, 0));
    EXPECT_EQ(plan->info().lastSave(), at(2003, 5, 8, 8, 52));
    EXPECT_EQ(plan->info().subject(), QString());
}

// The CompObj texts tell the format; a format the import does not know, or
// a file without CompObj, is refused with its message.
TEST(MppImport, FormatIsToldFromTheCompObjStream)
{
    QTemporaryDir dir;
    const QByteArray longText(200, 'x');
    const struct {
        const char *name;
        QByteArray compObj; // empty: no CompObj stream
        const char *fileFormat;
        const char *applicationID;
        const char *error; // none: read
    } rows[] = {
        { "MPP14", mppTestCompObj("Microsoft Project", "MSProject.MPP14", "MSProject.Project.14"), "MSProject.MPP14",
            "MSProject.Project.14", nullptr },
        // An MPP8 file goes to the reader of its own folder, which this file lacks.
        { "MPP8", mppTestCompObj("Microsoft Project 98", "MSProject.MPP8", "MSProject.Project.8"), "MSProject.MPP8",
            "MSProject.Project.8", "Error opening \"/  1/Props   0\"" },
        { "Project 4.0", mppTestCompObj("Microsoft Project 4.0", "MSProject.MPP9", "MSProject.Project.9"),
            "MSProject.MPP4", "MSProject.Project.4", "Can't open file: Unknown Format" },
        { "unknown format", mppTestCompObj("Microsoft Project", "MSProject.MPP7", "x"), "MSProject.MPP7", "x",
            "Can't open file: Unknown Format" },
        { "format in lower case", mppTestCompObj("Microsoft Project", "msproject.mpp14", ""), "msproject.mpp14", "",
            "Can't open file: Unknown Format" },
        { "overlong user type is cut", mppTestCompObj(longText, "MSProject.MPP14", "MSProject.Project.14"),
            "MSProject.MPP14", "MSProject.Project.14", nullptr },
        { "length past the stream's end", QByteArray(28, '\0') + mppTestLE32(5) + "Micro" + mppTestLE32(4000),
            "", "", "Can't open file: Unknown Format" },
        { "stream ends in the header", QByteArray(20, '\0'), "", "", "Can't open file: Unknown Format" },
        { "no CompObj stream", QByteArray(), "", "", "Error opening \"/1CompObj\"" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<MppTestStream> streams { { "/   114/Props", mppTestPropsStream({}) },
            { "/Props14", mppTestPropsStream({}) } };
        streams += mppTestEmptyEntityFolders("/   114");
        if (!row.compObj.isEmpty())
            streams.append({ "/\001CompObj", row.compObj });
        const QString path = mppImportWrite(dir, QStringLiteral("format.mpp"), mppTestCompoundFile(streams));
        TestProject plan;
        VLMPPParser parser(plan.project.get());
        EXPECT_EQ(parser.parseFile(path, false), row.error == nullptr);
        EXPECT_EQ(parser.fileFormat(), QLatin1String(row.fileFormat));
        EXPECT_EQ(parser.applicationID(), QLatin1String(row.applicationID));
        EXPECT_EQ(parser.lastError(), QLatin1String(row.error ? row.error : ""));
    }
}

// Files that cannot be read end in the message of what stopped them, at the
// user's Open, and leave the project as a new one: no settings, summary or
// load mode of a part-read file remain.
TEST(MppImport, RefusedFilesLeaveANewProject)
{
    QTemporaryDir dir;
    const MppTestSummary summary { QStringLiteral("Half read"), QStringLiteral("Ann"), QStringLiteral("2"), {}, {} };
    const MppImportItems settings { { MppImportCurrency, mppImportText(QStringLiteral("Kr")) },
        { MppImportMinutesPerDay, mppTestLE32(420) } };
    MppImportFile protectedFile = mppImportFile(settings, { { MppImportPassword, QByteArray("\x01") } }, &summary);
    MppImportFile withoutRootProps = mppImportFile(settings, {}, &summary);
    withoutRootProps.withRootProps = false;
    MppImportFile externalTasks = mppImportFile(settings, {}, &summary);
    externalTasks.projectItems.append({ MppImportSubProjects, QByteArray(8, '\0') + mppTestLE32(13) });
    MppImportFile unknownFormat = mppImportFile(settings, {}, &summary);
    unknownFormat.format = "MSProject.MPX";

    // A saved MPP14 file where the corpus is there, else a written one.
    QByteArray truncated = mppImportFile(settings, {}, &summary).bytes();
    truncated.truncate(truncated.size() / 2);
    if (haveCorpus()) {
        QFile corpusFile(MppImportCorpus + QStringLiteral("task-dates-project2013-mpp14.mpp"));
        EXPECT_TRUE(corpusFile.open(QIODevice::ReadOnly));
        truncated = corpusFile.read(corpusFile.size() / 2);
    }
    const struct {
        const char *name;
        QByteArray bytes; // empty: no file at all
        QString error;
    } rows[] = {
        { "text file named .mpp", QByteArray("Task,Start\nOne,2026-12-07\n"), QStringLiteral("Invalid ms-ole-file.") },
        { "no such file", QByteArray(), QStringLiteral("Invalid ms-ole-file.") },
        { "compound file of another program",
            mppTestCompoundFile({ { "/WordDocument", QByteArray(512, 'w') } }, &summary),
            QStringLiteral("Error opening \"/1CompObj\"") },
        { "unknown format", unknownFormat.bytes(), QStringLiteral("Can't open file: Unknown Format") },
        { "password protected", protectedFile.bytes(), QStringLiteral("File is password protected!") },
        { "no root property stream", withoutRootProps.bytes(), QStringLiteral("Error opening \"//Props14\"") },
        { "tasks of sub-projects", externalTasks.bytes(), VLErrorText(QStringLiteral("VLParserExternalTasksError")) },
        { "truncated MPP14", truncated, QStringLiteral("Invalid ms-ole-file.") },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = row.bytes.isEmpty() ? dir.filePath(QStringLiteral("missing.mpp"))
                                                 : mppImportWrite(dir, QStringLiteral("refused.mpp"), row.bytes);
        TestProject plan;
        VLError error;
        EXPECT_FALSE(mppImportOpen(*plan.project, path, &error));
        EXPECT_EQ(error.domain, VLErrorDomain);
        EXPECT_EQ(error.code, 2);
        EXPECT_EQ(error.failureReason(), row.error);
        expectNewProject(*plan.project);
    }
}

// A file cut anywhere opens as far as the passes that exist read it, or
// ends in one of the import's messages with a new project; never in a
// crash or a half-read plan. A written MPP14 file, and the saves of every
// version where the corpus is there.
TEST(MppImport, CutFilesEndInAMessageOrOpen)
{
    QTemporaryDir dir;
    const QStringList messages { QStringLiteral("Invalid ms-ole-file."), QStringLiteral("Error opening \"/1CompObj\""),
        QStringLiteral("Can't open file: Unknown Format") };
    const MppTestSummary summary { QStringLiteral("Cut"), QStringLiteral("Ann"), QStringLiteral("1"), {}, {} };
    std::vector<std::pair<std::string, QByteArray>> files { { "written MPP14",
        mppImportFile({ { MppImportMinutesPerDay, mppTestLE32(420) } }, {}, &summary).bytes() } };
    if (haveCorpus()) {
        for (const char *name : { "task-dates-project2003-mpp9.mpp", "task-dates-project2007-mpp12.mpp",
                 "task-dates-project2013-mpp14.mpp" }) {
            QFile corpusFile(MppImportCorpus + QLatin1String(name));
            ASSERT_TRUE(corpusFile.open(QIODevice::ReadOnly));
            files.emplace_back(name, corpusFile.readAll());
        }
    }
    for (const auto &[name, whole] : files) {
        for (int sixteenths = 1; sixteenths < 16; ++sixteenths) {
            SCOPED_TRACE(testing::Message() << name << " cut at " << sixteenths << "/16");
            const QString path
                = mppImportWrite(dir, QStringLiteral("cut.mpp"), whole.left(whole.size() * sixteenths / 16));
            TestProject plan;
            VLError error;
            if (mppImportOpen(*plan.project, path, &error))
                continue;
            EXPECT_TRUE(messages.contains(error.failureReason())
                || error.failureReason().startsWith(QLatin1String("Error opening")))
                << qPrintable(error.failureReason());
            expectNewProject(*plan.project);
        }
    }
}

// The project pass over both property streams, the checks that let a file
// through, and the summary information of a written file.
TEST(MppImport, ProjectPassAndSummaryOfAWrittenFile)
{
    QTemporaryDir dir;
    const QDateTime created(QDate(2005, 3, 15), QTime(14, 30, 45), QTimeZone::utc());
    const MppTestSummary summary { QStringLiteral("Bridge"), QStringLiteral("Ann Lee"), QStringLiteral("7"), created,
        QStringLiteral("Acme") };
    const struct {
        const char *name;
        MppImportItems projectItems;
        MppImportItems rootItems;
        quint32 minutesPerDay;
    } rows[] = {
        { "root stream's setting wins", { { MppImportMinutesPerDay, mppTestLE32(480) } },
            { { MppImportMinutesPerDay, mppTestLE32(420) } }, 420 },
        { "password byte without bit 0", { { MppImportMinutesPerDay, mppTestLE32(450) } },
            { { MppImportPassword, QByteArray("\x02") } }, 450 },
        { "twelve sub-project entries are the plan's own",
            { { MppImportSubProjects, QByteArray(8, '\0') + mppTestLE32(12) } }, {}, 480 },
        { "sub-project table too short for a count", { { MppImportSubProjects, QByteArray(10, '\x7f') } }, {}, 480 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const MppImportFile file = mppImportFile(row.projectItems, row.rootItems, &summary);
        const QString path = mppImportWrite(dir, QStringLiteral("plan.mpp"), file.bytes());
        TestProject plan;
        VLError error;
        ASSERT_TRUE(mppImportOpen(*plan.project, path, &error)) << qPrintable(error.failureReason());
        EXPECT_EQ(plan->options().minutesPerDay(), row.minutesPerDay);
        EXPECT_EQ(plan->info().title(), QStringLiteral("Bridge"));
        EXPECT_EQ(plan->info().author(), QStringLiteral("Ann Lee"));
        EXPECT_EQ(plan->info().revision(), 7);
        EXPECT_EQ(plan->info().creationDate(), at(2005, 3, 15, 14, 30)) << "seconds are dropped";
        EXPECT_EQ(plan->info().company(), QStringLiteral("Acme"));
        EXPECT_FALSE(plan->modes().inFileLoad());
        EXPECT_TRUE(plan->modes().registerUndo());
        EXPECT_TRUE(plan->modes().notify());
        EXPECT_FALSE(plan->modes().isMultipleTasks());
        EXPECT_FALSE(plan->modes().isMultipleLinks());
        EXPECT_FALSE(plan->modes().isMultipleAssignments());
    }

    // A template imports into a project like a plan.
    const QString templatePath
        = mppImportWrite(dir, QStringLiteral("plan.MPT"), mppImportFile({}, {}, &summary).bytes());
    TestProject receiver(1);
    VLError error;
    const std::shared_ptr<VLProject> scratch = VLProjectFiles::loadProjectFromUrl(*receiver, templatePath, 1, &error);
    ASSERT_TRUE(scratch) << qPrintable(error.failureReason());
    EXPECT_TRUE(error.isNull());
    EXPECT_EQ(scratch->info().title(), QStringLiteral("Bridge"));
}

} // namespace
