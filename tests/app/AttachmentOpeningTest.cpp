// Attachments and linked files opened from a plan window: documents go to
// the desktop at once; anything the desktop would run (a launcher, a
// script, a program, a file with the executable bit) is named in a question
// on the plan window first and is not opened unless the user says so. The
// desktop is a stand-in here: nothing is ever launched.
#include "DocumentTestSupport.h"

#include "VLFileLink.h"
#include "VLTaskOutline.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QTextBrowser>

using namespace documenttest;

namespace {

// Stands in for the desktop: QDesktopServices hands it each local file it
// is asked to open.
class AttachmentDesktop : public QTextBrowser
{
public:
    AttachmentDesktop() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "setSource"); }
    ~AttachmentDesktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType) override { opened.append(name.toLocalFile()); }
};

QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct AttachmentCase {
    const char *name;
    const char *fileName;
    QByteArray bytes;
    bool linked; // a linked file, made executable by its permission bits
    bool asks;
};

QMessageBox *executableQuestion()
{
    const QList<QMessageBox *> boxes = Shell::alerts(QStringLiteral("VLOpenExecutableAlert"));
    return boxes.isEmpty() ? nullptr : boxes.constFirst();
}

} // namespace

TEST(AttachmentOpening, DocumentsOpenAndAnythingExecutableIsAskedFor)
{
    const AttachmentCase cases[] = {
        { "pdf", "report.pdf", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n", false, false },
        { "png", "picture.png", pngBytes(), false, false },
        { "text", "notes.txt", "Bring the drawings.\n", false, false },
        { "launcher", "report.desktop", "[Desktop Entry]\nType=Application\nName=Report\nExec=sh -c true\n", false, true },
        { "script", "setup.sh", "#!/bin/sh\necho set up\n", false, true },
        { "script named as a document", "minutes.pdf", "#!/bin/sh\necho set up\n", false, true },
        { "python", "tool.py", "import os\nprint(os.getcwd())\n", false, true },
        { "ELF program", "viewer", QByteArray("\x7f" "ELF\x02\x01\x01\x00", 8) + QByteArray(56, '\0'), false, true },
        { "Windows program", "setup.exe", QByteArray("MZ\x90\x00", 4) + QByteArray(60, '\0'), false, true },
        { "Java archive", "tool.jar", QByteArray("PK\x03\x04", 4) + QByteArray(26, '\0'), false, true },
        { "linked text", "linked.txt", "Bring the drawings.\n", true, false },
        { "linked file with the executable bit", "run-me.txt", "Bring the drawings.\n", true, true },
    };
    AttachmentDesktop desktop;
    Shell shell;
    Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
    QWidget *window = opened.document->windowForSheet();
    ASSERT_TRUE(window);
    VLProject &plan = opened.document->plan();
    VLTask *task = plan.outline().taskAtRow(0);
    ASSERT_TRUE(task);
    const qint64 row = 0;
    for (const AttachmentCase &c : cases) {
        for (const bool open : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (open ? ", opened" : ", declined"));
            if (!c.asks && !open)
                continue;
            auto link = std::make_shared<VLFileLink>();
            if (c.linked) {
                const QString path = shell.write(QString::fromLatin1(c.fileName), c.bytes);
                if (c.asks)
                    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
                link->setPath(path);
            } else {
                link->setFileName(QString::fromLatin1(c.fileName));
                link->setData(c.bytes);
            }
            task->setLinkData(link);
            desktop.opened.clear();
            VLPresentation::of(plan).openAttachmentsOfTaskAtRow({ row });
            QMessageBox *question = executableQuestion();
            if (!c.asks) {
                EXPECT_EQ(question, nullptr);
                ASSERT_EQ(desktop.opened.size(), 1);
                EXPECT_EQ(QFileInfo(desktop.opened.constFirst()).fileName(), QString::fromLatin1(c.fileName));
                continue;
            }
            ASSERT_TRUE(question);
            EXPECT_TRUE(desktop.opened.isEmpty());
            EXPECT_EQ(question->windowModality(), Qt::WindowModal);
            EXPECT_EQ(question->parentWidget()->window(), window);
            EXPECT_TRUE(question->text().contains(QString::fromLatin1(c.fileName))) << qPrintable(question->text());
            // Not opening is what Return and Escape do.
            ASSERT_TRUE(question->defaultButton());
            EXPECT_EQ(question->buttonRole(question->defaultButton()), QMessageBox::RejectRole);
            EXPECT_EQ(question->escapeButton(), question->defaultButton());
            Shell::answer(question, open ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(executableQuestion(), nullptr);
            EXPECT_EQ(desktop.opened.size(), open ? 1 : 0);
        }
    }
    opened.document->close();
}
