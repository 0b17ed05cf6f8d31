// Images of entries and attachments of tasks: chosen through the panels,
// one undo step each, saved where the user says and nowhere else, whatever
// name the document stored.
#include "CoreTestSupport.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileLink.h"
#include "VLResource.h"
#include "VLPresentation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>

namespace
{

struct PictureFixture : ::testing::Test {
    TestProject plan { 3 };
    ScriptedUser scripted;
    QTemporaryDir folder;
    QString imagePath;

    void SetUp() override
    {
        plan->applyTaskFilter();
        imagePath = write(QStringLiteral("picture.png"), QByteArray());
        QImage picture(4, 3, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(imagePath));
    }
    QString write(const QString &name, const QByteArray &bytes, const QString &in = QString()) const
    {
        const QString path = QDir(in.isEmpty() ? folder.path() : in).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    void choose(const QString &path) { scripted.user.enqueueFilePanelResult({ true, path, {} }); }
    qint64 row(qint64 taskId) const { return plan->outline().rowForTask(plan.task(taskId)); }
    void attach(VLTask *task, const QString &fileName, const QByteArray &bytes) const
    {
        auto link = std::make_shared<VLFileLink>();
        link->setFileName(fileName);
        link->setData(bytes);
        task->setLinkData(link);
    }
    static QStringList filesBelow(const QString &path)
    {
        QStringList files;
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(path).relativeFilePath(it.next()));
        files.sort();
        return files;
    }
};

} // namespace

TEST_F(PictureFixture, imagesGoToEverySelectedEntryInOneUndoStep)
{
    VLTask *blank = plan.task(1);
    blank->setIsNull(true);
    QImage earlier(2, 2, QImage::Format_ARGB32);
    earlier.fill(Qt::black);
    plan.task(2)->setImage(earlier);
    NotificationRecorder posted({ VLTaskDidChangeNotification });

    choose(imagePath);
    VLPresentation::of(*plan).addImageToTasksAtRows({ row(1), row(2) });
    plan.endUndoStep();
    EXPECT_EQ(blank->image().size(), QSize(4, 3));
    EXPECT_EQ(plan.task(2)->image().size(), QSize(4, 3));
    EXPECT_FALSE(blank->isNull());
    EXPECT_EQ(posted.count(VLTaskDidChangeNotification), 1);
    EXPECT_EQ(plan.undoManager->undoActionName(), VLUndoActionName("VLUndoActionAssignImage"));

    plan.undoManager->undo();
    EXPECT_TRUE(blank->image().isNull());
    EXPECT_EQ(plan.task(2)->image(), earlier);
    EXPECT_FALSE(blank->isNull()); // undo brings back the image only
    plan.undoManager->redo();
    EXPECT_EQ(blank->image().size(), QSize(4, 3));

    // A file that is no image leaves none; undo brings the images back.
    choose(write(QStringLiteral("not-an-image.png"), "text"));
    VLPresentation::of(*plan).addImageToTasksAtRows({ row(1) });
    plan.endUndoStep();
    EXPECT_TRUE(blank->image().isNull());
    plan.undoManager->undo();
    EXPECT_EQ(blank->image().size(), QSize(4, 3));

    // Cancelling the panel, or taking images from entries without one,
    // changes nothing and registers nothing.
    const int before = posted.count(VLTaskDidChangeNotification);
    VLPresentation::of(*plan).addImageToTasksAtRows({ row(3) });
    VLPresentation::of(*plan).removeImageFromTasksAtRows({ row(3) });
    EXPECT_TRUE(plan.task(3)->image().isNull());
    EXPECT_EQ(posted.count(VLTaskDidChangeNotification), before);

    VLPresentation::of(*plan).removeImageFromTasksAtRows({ row(1), row(2), row(3) });
    plan.endUndoStep();
    EXPECT_TRUE(blank->image().isNull());
    EXPECT_EQ(plan.undoManager->undoActionName(), VLUndoActionName("VLUndoActionRemoveImage"));
    plan.undoManager->undo();
    EXPECT_FALSE(blank->image().isNull());
    EXPECT_FALSE(plan.task(2)->image().isNull());
}

TEST_F(PictureFixture, resourceAndAssignmentImagesAreUndoneOnTheirOwn)
{
    auto resource = plan->createResourceOfType(VLResourceKind::Work);
    ASSERT_NE(resource, nullptr);
    plan->assignRessources({ resource.get() }, { row(1) });
    plan.endUndoStep();
    resource->setIsNull(true);
    ASSERT_EQ(plan->assignments().size(), 1);
    VLAssignment *assignment = plan->assignments().constFirst().get();

    choose(imagePath);
    VLPresentation::of(*plan).addImageToResourcesAtRows({ plan->resourceList().rowForResource(resource.get()) });
    plan.endUndoStep();
    choose(imagePath);
    VLPresentation::of(*plan).addImageToAssignments({ assignment });
    plan.endUndoStep();
    EXPECT_FALSE(resource->image().isNull());
    EXPECT_FALSE(assignment->image().isNull());
    plan.undoManager->undo();
    EXPECT_TRUE(assignment->image().isNull());
    EXPECT_FALSE(resource->image().isNull());
}

TEST_F(PictureFixture, savedImageIsTheFirstRowsInThePickedFormat)
{
    QImage picture(5, 7, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    plan.task(2)->setImage(picture);
    const struct {
        const char *type;
        const char *format;
    } types[] = { { "png", "png" }, { "bmp", "bmp" }, { "gif", "gif" }, { "jpg", "jpeg" }, { "tiff", "tiff" },
        { "other", "tiff" } };
    for (const auto &type : types) {
        SCOPED_TRACE(type.type);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("saved.") + QLatin1String(type.type));
        scripted.user.enqueueFilePanelResult({ true, path, QString::fromLatin1(type.type) });
        VLPresentation::of(*plan).saveImageOfTasksAtRows({ row(2), row(3) });
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(type.format));
        EXPECT_EQ(reader.size(), QSize(5, 7));
    }
    EXPECT_TRUE(scripted.user.presentedErrors().isEmpty());
    // The first selected row has no image: no panel.
    const qsizetype panels = scripted.user.filePanels().size();
    VLPresentation::of(*plan).saveImageOfTasksAtRows({ row(1), row(2) });
    EXPECT_EQ(scripted.user.filePanels().size(), panels);
}

// A picture or attachment the user saves from a panel and that cannot be
// written is shown to the user with the file and the system's reason, as a
// document save reports it; nothing is opened.
TEST_F(PictureFixture, failedSavesAreShownWithTheFileAndTheReason)
{
    QImage picture(5, 7, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    plan.task(1)->setImage(picture);
    attach(plan.task(1), QStringLiteral("report.pdf"), "embedded bytes");
    const QString plainFile = write(QStringLiteral("plain.txt"), "a file, not a folder");
    const QString reasonNotADirectory = QString::fromLocal8Bit(strerror(ENOTDIR));
    const QString reasonFull = QString::fromLocal8Bit(strerror(ENOSPC));
    const QFileInfo fullDevice(QStringLiteral("/dev/full"));
    const bool haveFullDevice = fullDevice.exists() && !fullDevice.isFile();

    const struct {
        const char *name;
        std::function<void()> save;
        QString path; // chosen in the panel
        QString failed; // the file the error names
        QString reason;
    } saves[] = {
        { "picture under a plain file", [&] { VLPresentation::of(*plan).saveImageOfTasksAtRows({ row(1) }); },
            plainFile + QStringLiteral("/saved.png"), plainFile + QStringLiteral("/saved.png"), reasonNotADirectory },
        { "picture to a full device", [&] { VLPresentation::of(*plan).saveImageOfTasksAtRows({ row(1) }); },
            fullDevice.filePath(), fullDevice.filePath(), reasonFull },
        { "attachment under a plain file",
            [&] { VLPresentation::of(*plan).saveAttachmentsOfTaskAtRow({ row(1) }, true); },
            plainFile + QStringLiteral("/report.pdf"), plainFile + QStringLiteral("/report.pdf"), reasonNotADirectory },
        { "attachment to a full device",
            [&] { VLPresentation::of(*plan).saveAttachmentsOfTaskAtRow({ row(1) }, true); }, fullDevice.filePath(),
            fullDevice.filePath(), reasonFull },
        { "attachments into a folder that is a plain file",
            [&] {
                VLPresentation::of(*plan).saveAttachmentsOfTaskAtRow({ row(1), row(2) }, true);
            },
            plainFile, plainFile + QStringLiteral("/report.pdf"), reasonNotADirectory },
    };
    for (const auto &save : saves) {
        SCOPED_TRACE(save.name);
        if (save.path == fullDevice.filePath() && !haveFullDevice) {
            std::cout << "no /dev/full device here: " << save.name << " not checked\n";
            continue;
        }
        scripted.user.clearRecords();
        const qsizetype opened = scripted.user.openedFiles().size();
        scripted.user.enqueueFilePanelResult({ true, save.path, QStringLiteral("png") });
        save.save();
        const QList<VLError> shown = scripted.user.presentedErrors();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.constFirst().failureReason(),
            VLErrorText(QStringLiteral("VLFileNotSaved")).arg(save.failed, save.reason));
        EXPECT_EQ(scripted.user.openedFiles().size(), opened);
    }
    EXPECT_EQ(filesBelow(folder.path()), (QStringList { QStringLiteral("picture.png"), QStringLiteral("plain.txt") }));
    EXPECT_FALSE(fullDevice.isFile());

    // A linked attachment whose file has gone: the user hears which.
    auto link = std::make_shared<VLFileLink>(imagePath, false);
    plan.task(1)->setLinkData(link);
    ASSERT_TRUE(QFile::remove(imagePath));
    scripted.user.clearRecords();
    const QString target = QDir(folder.path()).filePath(QStringLiteral("copy.png"));
    choose(target);
    VLPresentation::of(*plan).saveAttachmentsOfTaskAtRow({ row(1) }, true);
    ASSERT_EQ(scripted.user.presentedErrors().size(), 1);
    EXPECT_EQ(scripted.user.presentedErrors().constFirst().failureReason(),
        VLErrorText(QStringLiteral("VLFileNotSaved"))
            .arg(target, VLErrorText(QStringLiteral("VLAttachmentOriginalMissing")).arg(imagePath)));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(PictureFixture, attachmentsAreEmbeddedAndTakenAwayInOneUndoStep)
{
    choose(write(QStringLiteral("report.pdf"), "pdf bytes"));
    VLPresentation::of(*plan).addAttachmentToTasksAtRows({ row(1), row(2) });
    plan.endUndoStep();
    ASSERT_NE(plan.task(1)->linkData(), nullptr);
    EXPECT_EQ(plan.task(1)->linkData()->data(), "pdf bytes");
    EXPECT_NE(plan.task(1)->linkData(), plan.task(2)->linkData());
    EXPECT_EQ(plan.undoManager->undoActionName(), VLUndoActionName("VLUndoActionTaskAssignAttachment"));
    plan.undoManager->undo();
    EXPECT_EQ(plan.task(1)->linkData(), nullptr);
    plan.undoManager->redo();
    ASSERT_NE(plan.task(2)->linkData(), nullptr);

    VLPresentation::of(*plan).removeAttachmentFromTasksAtRows({ row(1), row(3) });
    plan.endUndoStep();
    EXPECT_EQ(plan.task(1)->linkData(), nullptr);
    EXPECT_EQ(plan.undoManager->undoActionName(), VLUndoActionName("VLUndoActionTaskRemoveAttachment"));
    plan.undoManager->undo();
    EXPECT_EQ(plan.task(1)->linkData()->data(), "pdf bytes");
}

// Several attachments into one folder: names already taken are numbered,
// the number counting on across the tasks; only what was written opens.
TEST_F(PictureFixture, attachmentsSavedIntoAFolderAreNumberedPastTakenNames)
{
    QTemporaryDir target;
    write(QStringLiteral("report.pdf"), "there before", target.path());
    write(QStringLiteral("notes.txt"), "there before", target.path());
    attach(plan.task(1), QStringLiteral("report.pdf"), "first");
    attach(plan.task(2), QStringLiteral("report.pdf"), "second");
    attach(plan.task(3), QStringLiteral("notes.txt"), "third");
    choose(target.path());
    VLPresentation::of(*plan).saveAttachmentsOfTaskAtRow({ row(1), row(2), row(3) }, true);
    EXPECT_EQ(filesBelow(target.path()),
        (QStringList { QStringLiteral("notes 3.txt"), QStringLiteral("notes.txt"), QStringLiteral("report 1.pdf"),
            QStringLiteral("report 2.pdf"), QStringLiteral("report.pdf") }));
    QFile second(QDir(target.path()).filePath(QStringLiteral("report 2.pdf")));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "second");
    EXPECT_EQ(scripted.user.openedFiles().size(), 3);

    // One task: the panel proposes the attachment's own name.
    choose(QDir(target.path()).filePath(QStringLiteral("single.pdf")));
    VLPresentation::of(*plan).saveAttachmentsOfTaskAtRow({ row(1) }, false);
    const auto panel = scripted.user.filePanels().constLast();
    EXPECT_EQ(panel.proposedName, QStringLiteral("report.pdf"));
    EXPECT_EQ(panel.allowedFileTypes, QStringList { QStringLiteral("pdf") });
    EXPECT_TRUE(QFileInfo::exists(QDir(target.path()).filePath(QStringLiteral("single.pdf"))));
}

// A stored name is a name only: it never reaches outside the chosen folder
// (or the private folder opened attachments go to).
TEST_F(PictureFixture, hostileAttachmentNamesStayInsideTheChosenFolder)
{
    const struct {
        const char *stored;
        const char *written; // nullptr: refused
    } names[] = {
        { "../escaped.txt", nullptr },
        { "inner/../../escaped.txt", nullptr },
        { "..\\escaped.txt", nullptr },
        { "/tmp/absolute.txt", nullptr },
        { "C:\\absolute.txt", nullptr },
        { "", nullptr },
        { "..", nullptr },
        { ".", nullptr },
        { "some/folders/plain.txt", "plain.txt" },
        { "back\\slashed.txt", "slashed.txt" },
        { "ordinary name.txt", "ordinary name.txt" },
    };
    QTemporaryDir outer;
    const QString inside = QDir(outer.path()).filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(inside));
    for (const auto &name : names) {
        SCOPED_TRACE(name.stored);
        attach(plan.task(1), QString::fromUtf8(name.stored), "hostile");
        attach(plan.task(2), QStringLiteral("harmless.txt"), "harmless");
        choose(inside);
        VLPresentation::of(*plan).saveAttachmentsOfTaskAtRow({ row(1), row(2) }, false);
        QStringList expected { QStringLiteral("chosen/harmless.txt") };
        if (name.written)
            expected.append(QStringLiteral("chosen/") + QString::fromUtf8(name.written));
        expected.sort();
        EXPECT_EQ(filesBelow(outer.path()), expected);
        EXPECT_EQ(VLPresentation::safeAttachmentFileName(QString::fromUtf8(name.stored)),
            name.written ? QString::fromUtf8(name.written) : QString());

        scripted.user.clearRecords();
        const qsizetype opened = scripted.user.openedFiles().size();
        VLPresentation::of(*plan).openAttachmentsOfTaskAtRow({ row(1) });
        const QStringList openedFiles = scripted.user.openedFiles().mid(opened);
        ASSERT_EQ(openedFiles.size(), name.written ? 1 : 0);
        if (name.written) {
            EXPECT_EQ(QFileInfo(openedFiles.constFirst()).fileName(), QString::fromUtf8(name.written));
            QFile copy(openedFiles.constFirst());
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), "hostile");
        }
        QDir(inside).removeRecursively();
        QDir().mkpath(inside);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(outer.path()).filePath(QStringLiteral("escaped.txt"))));
}
