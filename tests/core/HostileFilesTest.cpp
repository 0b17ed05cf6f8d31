// Hostile and damaged files opened as File > Open opens them: saved under
// their extension and read through the format registry's read entry. Each
// must end in its error (or, where the file is only large, open) within a
// budget of time, and a file that does not open leaves a new project. The
// files come from tests/support/HostileFiles.h, which the benchmark of the
// same kinds shares. Allocation failure on the way is shown with a format
// that runs out of memory part way through its load.
#include "CoreTestSupport.h"
#include "HostileFiles.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLProjectFiles.h"
#include "VLProjectLoad.h"
#include "VLResource.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <new>
#include <stdexcept>

namespace
{

void registerHostileFileClasses()
{
    VLTask::registerArchiveClasses();
    VLLink::registerArchiveClasses();
    VLResource::registerArchiveClasses();
    VLAssignment::registerArchiveClasses();
    VLCalendar::registerArchiveClasses();
}

// The bytes saved in the folder under the name; empty when they could not be.
QString hostileWritten(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// What a project that read nothing of a file holds.
void expectNewProject(const VLProject &project)
{
    const TestProject fresh;
    EXPECT_EQ(project.tasks().size(), fresh->tasks().size());
    EXPECT_TRUE(project.resources().isEmpty());
    EXPECT_TRUE(project.links().isEmpty());
    EXPECT_TRUE(project.assignments().isEmpty());
    EXPECT_FALSE(project.modes().inFileLoad());
    EXPECT_TRUE(project.modes().registerUndo());
    EXPECT_TRUE(project.modes().notify());
}

class HostileFilesTest : public ::testing::TestWithParam<HostileFile>
{
protected:
    void SetUp() override { registerHostileFileClasses(); }
};

TEST_P(HostileFilesTest, EndsInItsError)
{
    const HostileFile &kind = GetParam();
    QTemporaryDir folder;
    const QString path
        = hostileWritten(folder, QStringLiteral("hostile.") + QLatin1String(kind.extension), kind.make());
    ASSERT_FALSE(path.isEmpty());

    TestProject plan;
    VLError error;
    // Its time and memory are HostileFilesBench's to measure.
    const bool opened = VLFileFormatRegistry::shared().readProjectFromFile(*plan.project, path, QString(), &error);

    if (opened) {
        EXPECT_TRUE(kind.mayOpen) << "opened a file it must refuse";
        EXPECT_FALSE(plan->modes().inFileLoad());
        return;
    }
    EXPECT_EQ(error.domain, VLErrorDomain);
    EXPECT_EQ(error.code, 2);
    EXPECT_FALSE(error.failureReason().isEmpty());
    if (kind.error) {
        EXPECT_EQ(error.failureReason(), VLErrorText(QLatin1String(kind.error)));
    }
    expectNewProject(*plan.project);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFilesTest, ::testing::ValuesIn(hostileFiles()),
    [](const ::testing::TestParamInfo<HostileFile> &info) {
        std::string name;
        for (const char *c = info.param.name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
            else if (!name.empty() && name.back() != '_')
                name += '_';
        }
        return name;
    });

// ---------------------------------------------------------------------------
// Memory running out part way through a load

// A format whose read starts a load, puts a task into the project and then
// fails to allocate, as a reader does when a file declares a size that no
// memory holds.
class HostileOutOfMemoryFormat : public VLFileFormat
{
public:
    enum class Failure { BadAlloc, LengthError };
    explicit HostileOutOfMemoryFormat(Failure failure)
        : m_failure(failure)
    {
    }

    QString typeIdentifier() const override { return QStringLiteral("org.velaro.test.out-of-memory"); }
    QStringList extensions() const override { return { QStringLiteral("oom") }; }
    Roles roles() const override { return ReadsProject | ReadsTasks | ReadsResources; }

    bool readProject(VLProject &project, const QByteArray &, VLError *) const override
    {
        VLProjectLoad load(project, VLProjectLoad::Source::ForeignPlan);
        project.addTask(VLTask::taskWithProject(&project, QStringLiteral("Half read"), project.startDate(), Day),
            project.projectTask());
        fail();
        return true;
    }

    QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &, const QString &, const QVariantMap &, VLError *) const override
    {
        fail();
        return {};
    }

    QList<std::shared_ptr<VLResource>> readResourcesFromFile(
        VLProject &, const QString &, const QVariantMap &, VLError *) const override
    {
        fail();
        return {};
    }

private:
    void fail() const
    {
        if (m_failure == Failure::BadAlloc)
            throw std::bad_alloc();
        // What a vector's reserve of a declared count raises.
        std::vector<char> declared;
        declared.reserve(declared.max_size() + 1);
    }

    Failure m_failure;
};

TEST(HostileOutOfMemory, EveryReadEntryEndsInTheMemoryErrorWithTheProjectNew)
{
    QTemporaryDir folder;
    const QString path = hostileWritten(folder, QStringLiteral("plan.oom"), "anything");
    const QString named = VLErrorText(QStringLiteral("VLFileOutOfMemory")).arg(QStringLiteral("plan.oom"));
    for (const auto failure : { HostileOutOfMemoryFormat::Failure::BadAlloc, HostileOutOfMemoryFormat::Failure::LengthError }) {
        SCOPED_TRACE(int(failure));
        VLFileFormatRegistry registry;
        registry.registerFormat(std::make_unique<HostileOutOfMemoryFormat>(failure));

        TestProject fromFile;
        VLError error;
        EXPECT_FALSE(registry.readProjectFromFile(*fromFile.project, path, QString(), &error));
        EXPECT_EQ(error.failureReason(), named);
        EXPECT_EQ(error.code, 2);
        expectNewProject(*fromFile.project);

        TestProject fromBytes;
        error = VLError();
        EXPECT_FALSE(registry.readProject(
            *fromBytes.project, "anything", QStringLiteral("org.velaro.test.out-of-memory"), QString(), &error));
        EXPECT_EQ(error.failureReason(), VLErrorText(QStringLiteral("VLDocumentOutOfMemory")));
        expectNewProject(*fromBytes.project);

        TestProject receiver(2);
        error = VLError();
        EXPECT_TRUE(registry.readTasksFromFile(*receiver.project, path, {}, &error).isEmpty());
        EXPECT_EQ(error.failureReason(), named);
        error = VLError();
        EXPECT_TRUE(registry.readResourcesFromFile(*receiver.project, path, {}, &error).isEmpty());
        EXPECT_EQ(error.failureReason(), named);
        EXPECT_EQ(receiver->tasks().size(), 3) << "the receiving plan keeps what it had";
    }
}

// The project's own entry points go through the registry: a document opened,
// and a project file imported into a plan.
TEST(HostileOutOfMemory, OpeningAndImportingThroughTheProjectReportTheMemoryError)
{
    VLFileFormatRegistry::shared().registerFormat(
        std::make_unique<HostileOutOfMemoryFormat>(HostileOutOfMemoryFormat::Failure::BadAlloc));
    QTemporaryDir folder;
    const QString path = hostileWritten(folder, QStringLiteral("big.oom"), "anything");
    const QString named = VLErrorText(QStringLiteral("VLFileOutOfMemory")).arg(QStringLiteral("big.oom"));

    TestProject opened;
    VLError error;
    EXPECT_FALSE(VLFileFormatRegistry::shared().readProjectFromFile(*opened, path, QString(), &error));
    EXPECT_EQ(error.failureReason(), named);
    expectNewProject(*opened.project);

    TestProject receiver(2);
    error = VLError();
    VLProjectFiles::loadTasksFromUrl(*receiver, path, {}, 1, &error);
    EXPECT_EQ(error.failureReason(), named);
    EXPECT_EQ(receiver->tasks().size(), 3);
}

} // namespace
