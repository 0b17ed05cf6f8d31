// The file formats by type and by extension: what the shared registry holds,
// a plan written and read back through it, the refusal of the formats still
// to come at every entry point, a format registered in place of another,
// and saves and exports that the file system refuses: each fails with an
// error that names the file and the system's reason, and leaves the file
// that was there as it was.

#include "CoreTestSupport.h"
#include "FixturePlan.h"
#include "LimitedDevice.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLImportExportOptions.h"
#include "VLMPPFormat.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLScriptedUserInteraction.h"
#include "VLTask.h"
#include "VLTaskColumns.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

QString notSupported(const char *extension)
{
    return QStringLiteral("Importing files of type \"%1\" is not supported yet.").arg(QLatin1String(extension));
}

TEST(FileFormatRegistry, FindsFormatsByTypeAndByExtension)
{
    const VLFileFormatRegistry &registry = VLFileFormatRegistry::shared();
    const struct {
        const char *name;
        const VLFileFormat *format;
        QString typeIdentifier; // empty: no format
    } rows[] = {
        { "type xml", registry.formatForTypeIdentifier(VLMSProjectXMLType), VLMSProjectXMLType },
        { "extension xml", registry.formatForExtension(QStringLiteral("xml")), VLMSProjectXMLType },
        { "extension in capitals", registry.formatForExtension(QStringLiteral("XML")), VLMSProjectXMLType },
        { "path", registry.formatForPath(QStringLiteral("/plans/Office.Move.XML")), VLMSProjectXMLType },
        { "type mpp", registry.formatForTypeIdentifier(VLMPPType), VLMPPType },
        { "template of mpp", registry.formatForExtension(QStringLiteral("mpt")), VLMPPType },
        { "native", registry.formatForExtension(QStringLiteral("vlp3")), VLNativeProjectType },
        { "legacy", registry.formatForExtension(QStringLiteral("vlp")), VLLegacyProjectType },
        { "legacy template", registry.formatForExtension(QStringLiteral("vlt")), VLLegacyTemplateType },
        { "csv", registry.formatForExtension(QStringLiteral("csv")), VLCSVType },
        { "text", registry.formatForExtension(QStringLiteral("txt")), VLPlainTextType },
        { "opml", registry.formatForExtension(QStringLiteral("opml")), VLOPMLType },
        { "icalendar", registry.formatForExtension(QStringLiteral("ics")), VLICalendarType },
        { "vcalendar", registry.formatForExtension(QStringLiteral("vcs")), VLVCalendarType },
        { "native template", registry.formatForExtension(QStringLiteral("vlt3")), VLNativeProjectType },
        { "unknown extension", registry.formatForExtension(QStringLiteral("doc")), QString() },
        { "no extension", registry.formatForPath(QStringLiteral("/plans/README")), QString() },
        { "extension as type", registry.formatForTypeIdentifier(QStringLiteral("xml")), QString() },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.typeIdentifier.isEmpty()) {
            EXPECT_EQ(row.format, nullptr);
            continue;
        }
        ASSERT_NE(row.format, nullptr);
        EXPECT_EQ(row.format->typeIdentifier(), row.typeIdentifier);
    }
}

TEST(FileFormatRegistry, RolesDecideWhatEachEntryPointTakes)
{
    const VLFileFormatRegistry &registry = VLFileFormatRegistry::shared();
    using Roles = VLFileFormat::Roles;
    const struct {
        const char *extension;
        Roles roles;
    } rows[] = {
        { "xml", VLFileFormat::ReadsProject | VLFileFormat::WritesProject },
        { "mpp", VLFileFormat::ReadsProject },
        { "vlp3", VLFileFormat::ReadsProject | VLFileFormat::WritesProject },
        { "csv", VLFileFormat::ReadsTasks | VLFileFormat::ReadsResources | VLFileFormat::WritesProject },
        { "txt", VLFileFormat::ReadsTasks | VLFileFormat::ReadsResources },
        { "opml", VLFileFormat::ReadsTasks | VLFileFormat::WritesProject },
        { "vcs", VLFileFormat::ReadsTasks },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.extension);
        const VLFileFormat *format = registry.formatForExtension(QLatin1String(row.extension));
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->roles(), row.roles);
        EXPECT_TRUE(format->canRead());
        EXPECT_EQ(format->canWrite(), row.roles.testFlag(VLFileFormat::WritesProject));
        EXPECT_TRUE(format->extensions().contains(QLatin1String(row.extension)));
    }
}

TEST(FileFormatRegistry, MSProjectXMLGoesToTheDeviceAsItIsMadeAndReportsAFailedWrite)
{
    // A plan whose document is several times the piece that is sent at once.
    TestProject plan(1000);
    for (qsizetype i = 1; i < plan->tasks().size(); ++i)
        plan.task(i)->setNotes(QString(800, u'n') + QStringLiteral(" – ") + QString::number(i));
    plan->recalcProjectWithRootTask(nullptr, true);
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLMSProjectXMLType);
    ASSERT_NE(format, nullptr);
    const QByteArray whole = format->writeProject(*plan.project, {}, nullptr);
    ASSERT_GT(whole.size(), 4 * 512 * 1024);

    LimitedDevice roomy(whole.size());
    VLError error;
    EXPECT_TRUE(format->writeProject(*plan.project, &roomy, {}, &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(roomy.written, whole);

    // Room for part of it: what went out is the document's beginning.
    LimitedDevice full(whole.size() / 2);
    EXPECT_FALSE(format->writeProject(*plan.project, &full, {}, &error));
    EXPECT_EQ(error.domain, VLErrorDomain);
    EXPECT_EQ(error.code, 2);
    EXPECT_EQ(error.failureReason(), QStringLiteral("No space left on device"));
    EXPECT_GT(full.written.size(), 0);
    EXPECT_TRUE(whole.startsWith(full.written));
    EXPECT_EQ(format->writeProject(*plan.project, {}, nullptr), whole) << "a failed export changes nothing";
}

TEST(FileFormatRegistry, MSProjectXMLRoundTripsThroughDevices)
{
    TestProject plan(3);
    plan.task(2)->setNotes(QStringLiteral("second & <last>"));
    plan->createLinkWithPredecessor(plan.task(1), plan.task(2));
    auto resource = VLResource::resourceWithProject(plan.project.get());
    resource->setName(QStringLiteral("Ann"));
    plan->addResource(resource);
    plan->recalcProjectWithRootTask(nullptr, true);

    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForTypeIdentifier(VLMSProjectXMLType);
    ASSERT_NE(format, nullptr);
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    VLError error;
    ASSERT_TRUE(format->writeProject(*plan.project, &written, {}, &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(written.data(), VLProjectFiles::exportXMLFileWithOptions(*plan))
        << "the entry point writes what the format writes";

    QBuffer source(&written.buffer());
    source.open(QIODevice::ReadOnly);
    TestProject copy;
    ASSERT_TRUE(format->readProject(*copy.project, &source, &error)) << qPrintable(error.failureReason());
    ASSERT_EQ(copy->tasks().size(), plan->tasks().size());
    for (qsizetype i = 1; i < plan->tasks().size(); ++i) {
        SCOPED_TRACE(i);
        const VLTask &from = *plan->tasks().at(i);
        const VLTask &to = *copy->tasks().at(i);
        EXPECT_EQ(to.name(), from.name());
        EXPECT_EQ(to.notes(), from.notes());
        EXPECT_EQ(to.start(), from.start());
        EXPECT_EQ(to.finish(), from.finish());
        EXPECT_EQ(to.predecessorLinks().size(), from.predecessorLinks().size());
    }
    ASSERT_EQ(copy->resources().size(), 1);
    EXPECT_EQ(copy->resources().first()->name(), QStringLiteral("Ann"));
    const QByteArray again = format->writeProject(*copy.project, {}, &error);
    TestProject second;
    ASSERT_TRUE(format->readProject(*second.project, again, &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(format->writeProject(*second.project, {}, &error), again) << "a plan read back writes the same";

    TestProject refused;
    EXPECT_FALSE(format->readProject(*refused.project, QByteArray("<Project/>"), &error));
    EXPECT_EQ(error.domain, VLErrorDomain);
    EXPECT_EQ(error.code, 2);
    EXPECT_EQ(error.failureReason(), QStringLiteral("File is corrupt or of the wrong format."));
}

// The entry points refuse what they cannot read: an MPP file that is not
// there ends in the MPP import's own message at each of them, a file no
// format takes ends in nothing but the resource import's beep.
TEST(FileFormatRegistry, EntryPointsRefuseWhatTheyCannotRead)
{
    enum class Entry { Project, Tasks, Resources, MPP };
    const struct {
        const char *name;
        Entry entry;
        const char *path;
        const char *reason; // none: no error
        bool beeps;
    } rows[] = {
        { "mpp template", Entry::Project, "/nowhere/plan.MPT", "Invalid ms-ole-file.", false },
        { "mpp file", Entry::MPP, "/nowhere/plan.mpp", "Invalid ms-ole-file.", false },
        { "mpp project's resources", Entry::Resources, "/nowhere/plan.mpp", "Invalid ms-ole-file.", true },
        { "outline has no resources", Entry::Resources, "/nowhere/outline.opml", nullptr, true },
        { "unknown type", Entry::Project, "/nowhere/notes.doc", nullptr, false },
        { "unknown type's tasks", Entry::Tasks, "/nowhere/notes.doc", nullptr, false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUser user;
        TestProject plan(1);
        const qsizetype tasksBefore = plan->tasks().size();
        const QString path = QLatin1String(row.path);
        VLError error;
        switch (row.entry) {
        case Entry::Project:
            EXPECT_EQ(VLProjectFiles::loadProjectFromUrl(*plan, path, 1, &error), nullptr);
            break;
        case Entry::Tasks:
            VLProjectFiles::loadTasksFromUrl(*plan, path, {}, 1, &error);
            break;
        case Entry::Resources:
            EXPECT_TRUE(VLProjectFiles::loadResourcesFromUrl(*plan, path, {}, 0, &error).isEmpty());
            break;
        case Entry::MPP:
            EXPECT_FALSE(VLMPPFormat::readFile(*plan, path, &error));
            break;
        }
        if (row.reason) {
            EXPECT_EQ(error.domain, VLErrorDomain);
            EXPECT_EQ(error.code, 2);
            EXPECT_EQ(error.failureReason(), QLatin1String(row.reason));
        } else {
            EXPECT_TRUE(error.isNull());
        }
        EXPECT_EQ(user.user.beepCount(), row.beeps ? 1 : 0);
        EXPECT_EQ(plan->tasks().size(), tasksBefore);
    }
}

// A format registered under a type replaces the one before it: its
// extensions are its own, and the other extensions of the one it replaced
// are gone with it.
TEST(FileFormatRegistry, ARegisteredFormatReplacesTheOneOfItsType)
{
    struct OnlyMPP : VLFileFormat {
        QString typeIdentifier() const override { return VLMPPType; }
        QStringList extensions() const override { return { QStringLiteral("mpp") }; }
        Roles roles() const override { return ReadsProject; }
    };
    VLFileFormatRegistry registry;
    registry.registerBuiltInFormats();
    const qsizetype count = registry.formats().size();
    auto format = std::make_unique<OnlyMPP>();
    const VLFileFormat *registered = format.get();
    registry.registerFormat(std::move(format));

    EXPECT_EQ(registry.formats().size(), count);
    EXPECT_EQ(registry.formatForTypeIdentifier(VLMPPType), registered);
    EXPECT_EQ(registry.formatForExtension(QStringLiteral("mpp")), registered);
    EXPECT_EQ(registry.formatForExtension(QStringLiteral("mpt")), nullptr);
    EXPECT_NE(registry.formatForExtension(QStringLiteral("xml")), nullptr) << "other types stay";

    // A format without a role refuses the file under its first extension.
    TestProject plan;
    VLError error;
    EXPECT_FALSE(registered->readProject(*plan.project, QByteArray("data"), &error));
    EXPECT_EQ(error.failureReason(), notSupported("mpp"));
    EXPECT_TRUE(registered->writeProject(*plan.project, {}, &error).isNull());
}

// ---- Saves the file system refuses ----

// How a plan is written: the document's save, or one of the exports.
struct SaveErrorRoad {
    const char *name;
    QString extension; // empty: the native save
};

const SaveErrorRoad saveErrorRoads[] = {
    { "native save", QString() },
    { "CSV export", QStringLiteral("csv") },
    { "OPML export", QStringLiteral("opml") },
    { "XML export", QStringLiteral("xml") },
    { "iCalendar export", QStringLiteral("ics") },
};

bool saveErrorWrite(const SaveErrorRoad &road, VLProject &project, const QString &path, VLError *error)
{
    if (road.extension.isEmpty())
        return VLProjectFiles::writeToFile(project, path, VLNativeProjectType, error);
    QVariantList mappings { VLTaskName, VLTaskDuration };
    const QVariantMap options { { VLMappingInfoFileExtensionKey, road.extension },
        { VLMappingInfoFieldMappingListKey, mappings }, { VLMappingInfoTextEncodingKey, 4u },
        { VLMappingInfoEntryTypeKey, 0 } };
    return VLProjectFiles::exportDataWithUrl(project, path, options, error);
}

QString saveErrorExpected(const QString &path, int code)
{
    return VLErrorText(QStringLiteral("VLFileNotSaved")).arg(path, QString::fromLocal8Bit(strerror(code)));
}

QByteArray saveErrorFileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The save in a child process whose files may not grow beyond a few bytes,
// as on a full disk: its failure reason, or "saved" when it succeeded.
QString saveErrorUnderSizeLimit(const SaveErrorRoad &road, VLProject &project, const QString &path)
{
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        VLError error;
        const QByteArray answer
            = saveErrorWrite(road, project, path, &error) ? QByteArray("saved") : error.failureReason().toUtf8();
        const ssize_t written = write(channel[1], answer.constData(), size_t(answer.size()));
        _exit(written == answer.size() ? 0 : 1);
    }
    close(channel[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return QString::fromUtf8(answer);
}

class SaveErrorsTest : public ::testing::TestWithParam<SaveErrorRoad>
{
protected:
    SaveErrorsTest()
        : m_plan(3)
    {
        m_plan.task(1)->setName(QStringLiteral("A task with a name long enough to need more than a few bytes"));
        m_plan->recalcProjectWithRootTask(nullptr, true);
    }

    TestProject m_plan;
    QTemporaryDir m_dir;
};

TEST_P(SaveErrorsTest, RefusedWritesNameTheFileAndTheReason)
{
    const SaveErrorRoad &road = GetParam();
    const QString file = m_dir.filePath(QStringLiteral("file.txt"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char *name;
        QString path;
        int code;
    } targets[] = {
        { "a folder that does not exist", m_dir.filePath(QStringLiteral("missing/plan.out")), ENOENT },
        { "a path under a plain file", file + QStringLiteral("/plan.out"), ENOTDIR },
    };
    for (const auto &target : targets) {
        SCOPED_TRACE(target.name);
        VLError error;
        EXPECT_FALSE(saveErrorWrite(road, *m_plan.project, target.path, &error));
        EXPECT_EQ(error.failureReason(), saveErrorExpected(target.path, target.code));
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "file.txt" });
}

// A device is written in place: a save to it fails as the device does, and
// the device stays a device.
TEST_P(SaveErrorsTest, FullDeviceGivesTheSystemsReason)
{
    const QString full = QStringLiteral("/dev/full");
    const QFileInfo device(full);
    if (!device.exists() || device.isFile())
        GTEST_SKIP() << "no /dev/full device here";
    VLError error;
    EXPECT_FALSE(saveErrorWrite(GetParam(), *m_plan.project, full, &error));
    EXPECT_EQ(error.failureReason(), saveErrorExpected(full, ENOSPC));
    EXPECT_FALSE(QFileInfo(full).isFile()) << "the device was replaced by a file";
}

TEST_P(SaveErrorsTest, FullDiskLeavesTheEarlierFileAsItWas)
{
    const SaveErrorRoad &road = GetParam();
    const QString path = m_dir.filePath(QStringLiteral("plan.out"));
    VLError error;
    ASSERT_TRUE(saveErrorWrite(road, *m_plan.project, path, &error)) << qPrintable(error.failureReason());
    const QByteArray before = saveErrorFileContents(path);
    ASSERT_GT(before.size(), 16);

    m_plan.task(2)->setName(QStringLiteral("Changed"));
    EXPECT_EQ(saveErrorUnderSizeLimit(road, *m_plan.project, path), saveErrorExpected(path, EFBIG));
    EXPECT_EQ(saveErrorFileContents(path), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { "plan.out" });
}

INSTANTIATE_TEST_SUITE_P(Roads, SaveErrorsTest, ::testing::ValuesIn(saveErrorRoads),
    [](const ::testing::TestParamInfo<SaveErrorRoad> &info) {
        return info.param.extension.isEmpty() ? std::string("native") : info.param.extension.toStdString();
    });

} // namespace

// The resources of a whole plan file, offered for import, stay whole as long
// as they are held: their base calendars and assignments belong to the plan
// they were read into, which goes only with the last of them.
TEST(FileFormatRegistry, ResourcesOfAPlanFileKeepTheirPlanWhileHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fixturePlanXML());
    file.close();

    TestProject plan(1);
    VLError error;
    QList<std::shared_ptr<VLResource>> resources = VLProjectFiles::loadResourcesFromUrl(*plan, path, {}, 0, &error);
    ASSERT_TRUE(error.isNull()) << qPrintable(error.failureReason());
    const auto first = std::find_if(resources.begin(), resources.end(),
        [](const auto &resource) { return resource->name() == QLatin1String("First Resource"); });
    ASSERT_NE(first, resources.end());
    ASSERT_EQ((*first)->assignments().size(), 1);
    ASSERT_NE((*first)->assignments().front()->task(), nullptr);
    EXPECT_EQ((*first)->assignments().front()->task()->name(), QStringLiteral("Second Task"));

    const qint64 before = plan->resources().size();
    ASSERT_TRUE(plan->copyResources({ *first }, before));
    EXPECT_EQ(plan->resources().size(), before + 1);
    EXPECT_EQ(plan->resources().back()->name(), QStringLiteral("First Resource"));

    const std::weak_ptr<VLResource> held = *first;
    resources.clear();
    EXPECT_TRUE(held.expired());
}

// The tasks of a whole plan file whose resources share names with the plan's
// wait for the user's answer about them; the plan they were read into lives
// until the answer comes, however late, and the copy then ends in one undo
// step with the tasks assigned to the plan's own resource.
TEST(FileFormatRegistry, TasksOfAPlanFileWaitForTheAnswerAboutTheirResourcesWithTheirPlan)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fixturePlanXML());
    file.close();

    TestProject plan(1);
    VLError error;
    const QList<std::shared_ptr<VLResource>> resources = VLProjectFiles::loadResourcesFromUrl(*plan, path, {}, 0, &error);
    ASSERT_TRUE(plan->copyResources(resources, 0));
    plan.undoManager->removeAllActions();
    const qint64 resourceCount = plan->resources().size();
    const qint64 taskCount = plan->tasks().size();

    VLScriptedUserInteraction user;
    user.setDefersAnswers(true);
    user.setDefaultAnswer({ true, 0, false });
    VLUserInteraction::ScopedCurrent scope(&user);
    VLProjectFiles::loadTasksFromUrl(*plan, path, {}, taskCount, &error);
    ASSERT_TRUE(error.isNull()) << qPrintable(error.failureReason());
    ASSERT_EQ(user.pendingQuestionCount(), 1);
    EXPECT_EQ(user.answerPendingQuestions(), 1);

    EXPECT_GT(plan->tasks().size(), taskCount);
    EXPECT_EQ(plan->resources().size(), resourceCount);
    const auto copied = std::find_if(plan->tasks().begin() + taskCount, plan->tasks().end(),
        [](const auto &task) { return task->name() == QLatin1String("Second Task"); });
    ASSERT_NE(copied, plan->tasks().end());
    QStringList assigned;
    for (const auto &assignment : (*copied)->assignments()) {
        EXPECT_EQ(assignment->resource()->project(), (*copied)->project());
        assigned.append(assignment->resource()->name());
    }
    EXPECT_TRUE(assigned.contains(QStringLiteral("First Resource"))) << qPrintable(assigned.join(u','));

    plan.undoManager->runLoopPassEnded();
    ASSERT_TRUE(plan.undoManager->canUndo());
    plan.undoManager->undo();
    EXPECT_EQ(plan->tasks().size(), taskCount);
}
