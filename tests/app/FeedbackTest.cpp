// The feedback form: its exact multipart body, folders packed without
// following links, and the popover driven through a send to a local server.
#include "NewsTestSupport.h"

#include "VLFeedbackPopoverController.h"
#include "VLZipWriter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include <zlib.h>

#include <gtest/gtest.h>

namespace
{

void feedbackWrite(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(content);
}

quint32 feedbackLE(const QByteArray &data, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(data.at(at + i));
    return value;
}

// The entries of a ZIP archive, name to content, read through its central
// directory (stored and deflated entries).
QMap<QString, QByteArray> feedbackUnzip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const qsizetype end = data.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    const quint32 count = feedbackLE(data, end + 10, 2);
    qsizetype at = feedbackLE(data, end + 16, 4);
    QMap<QString, QByteArray> entries;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 method = feedbackLE(data, at + 10, 2);
        const quint32 compressed = feedbackLE(data, at + 20, 4);
        const quint32 size = feedbackLE(data, at + 24, 4);
        const quint32 nameLength = feedbackLE(data, at + 28, 2);
        const quint32 extraLength = feedbackLE(data, at + 30, 2);
        const quint32 commentLength = feedbackLE(data, at + 32, 2);
        const quint32 local = feedbackLE(data, at + 42, 4);
        const QString name = QString::fromUtf8(data.mid(at + 46, nameLength));
        const qsizetype start = local + 30 + feedbackLE(data, local + 26, 2) + feedbackLE(data, local + 28, 2);
        QByteArray content = data.mid(start, compressed);
        if (method == 8) {
            QByteArray inflated(size, '\0');
            z_stream stream{};
            inflateInit2(&stream, -MAX_WBITS);
            stream.next_in = reinterpret_cast<Bytef *>(content.data());
            stream.avail_in = static_cast<uInt>(content.size());
            stream.next_out = reinterpret_cast<Bytef *>(inflated.data());
            stream.avail_out = size;
            inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            content = inflated;
        }
        entries.insert(name, content);
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

TEST(FeedbackBody, IsTheExactMultipartForm)
{
    QTemporaryDir folder;
    feedbackWrite(folder.filePath(QStringLiteral("notes.txt")), "first line\nsecond line\n");
    feedbackWrite(folder.filePath(QStringLiteral("plan.bin")), QByteArray("\x00\x01\xff", 3));
    const VLFeedbackPopoverController::FormFields fields{
        {QStringLiteral("MVFeedbackType"), QStringLiteral("3")},
        {QStringLiteral("MVFeedbackMessage"), QStringLiteral("Gr\u00fc\u00dfe\r\nline two")},
    };
    const QStringList files{folder.filePath(QStringLiteral("notes.txt")), folder.filePath(QStringLiteral("gone.txt")),
                            folder.filePath(QStringLiteral("plan.bin"))};
    const QByteArray body = VLFeedbackPopoverController::createBodyWithBoundary(
        QStringLiteral("Boundary-FIXED"), fields, files, QStringLiteral("MVFeedbackAttachments"), folder.path());
    const QByteArray golden = "--Boundary-FIXED\r\n"
                              "Content-Disposition: form-data; name=\"MVFeedbackType\"\r\n\r\n"
                              "3\r\n"
                              "--Boundary-FIXED\r\n"
                              "Content-Disposition: form-data; name=\"MVFeedbackMessage\"\r\n\r\n"
                              "Gr\xc3\xbc\xc3\x9f" "e\r\nline two\r\n"
                              "--Boundary-FIXED\r\n"
                              "Content-Disposition: form-data; name=\"MVFeedbackAttachments\"; filename=\"notes.txt\"\r\n"
                              "Content-Type: text/plain\r\n\r\n"
                              "first line\nsecond line\n\r\n"
                              "--Boundary-FIXED\r\n"
                              "Content-Disposition: form-data; name=\"MVFeedbackAttachments\"; filename=\"plan.bin\"\r\n"
                              "Content-Type: application/octet-stream\r\n\r\n"
                              + QByteArray("\x00\x01\xff", 3) + "\r\n"
                              "--Boundary-FIXED--\r\n";
    EXPECT_EQ(body, golden) << body.toStdString();

    const QString boundary = VLFeedbackPopoverController::generateBoundaryString();
    EXPECT_TRUE(boundary.startsWith(QStringLiteral("Boundary-")));
    EXPECT_NE(boundary, VLFeedbackPopoverController::generateBoundaryString());
}

TEST(FeedbackBody, FileNamesCannotBreakTheHeaders)
{
    QTemporaryDir folder;
    const QString name = QStringLiteral("a\"b\r\nX-Injected: yes\r\n\r\nevil.txt");
    feedbackWrite(folder.filePath(name), "x");
    const QByteArray body = VLFeedbackPopoverController::createBodyWithBoundary(
        QStringLiteral("B"), {}, {folder.filePath(name)}, QStringLiteral("MVFeedbackAttachments"), folder.path());
    EXPECT_TRUE(body.contains("filename=\"a%22b%0D%0AX-Injected: yes%0D%0A%0D%0Aevil.txt\"\r\n"))
        << body.toStdString();
    EXPECT_FALSE(body.contains("\r\nX-Injected"));
    EXPECT_EQ(body.count("\r\n\r\n"), 1);
}

// A folder to send: two files, one further down, and a link to a secret
// outside it.
class FeedbackFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        feedbackWrite(m_root.filePath(QStringLiteral("Reports/report.txt")), "the report");
        feedbackWrite(m_root.filePath(QStringLiteral("Reports/deeper/data.csv")), "a;b\n1;2\n");
        feedbackWrite(m_root.filePath(QStringLiteral("outside/secret.txt")), "SECRET CONTENT");
        ASSERT_TRUE(QFile::link(m_root.filePath(QStringLiteral("outside/secret.txt")),
                                m_root.filePath(QStringLiteral("Reports/link.txt"))));
        ASSERT_TRUE(QFile::link(m_root.filePath(QStringLiteral("outside")),
                                m_root.filePath(QStringLiteral("Reports/linked-folder"))));
        QDir().mkpath(m_root.filePath(QStringLiteral("send")));
    }
    QString folder() const { return m_root.filePath(QStringLiteral("Reports")); }
    QString sendFolder() const { return m_root.filePath(QStringLiteral("send")); }

    static void expectOnlyTheFolder(const QMap<QString, QByteArray> &entries)
    {
        EXPECT_EQ(entries.value(QStringLiteral("report.txt")), QByteArray("the report"));
        EXPECT_EQ(entries.value(QStringLiteral("deeper/data.csv")), QByteArray("a;b\n1;2\n"));
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            EXPECT_FALSE(it.value().contains("SECRET")) << qPrintable(it.key());
            EXPECT_FALSE(it.key().contains(QStringLiteral("secret"))) << qPrintable(it.key());
        }
    }

    QTemporaryDir m_root;
};

TEST_F(FeedbackFolderTest, TheOwnWriterLeavesLinksOut)
{
    const QString archive = sendFolder() + QStringLiteral("/Reports.zip");
    QString error;
    ASSERT_TRUE(VLZipWriter::zipFolder(folder(), archive, &error)) << qPrintable(error);
    const QMap<QString, QByteArray> entries = feedbackUnzip(archive);
    expectOnlyTheFolder(entries);
    EXPECT_FALSE(entries.contains(QStringLiteral("link.txt")));
    EXPECT_FALSE(entries.contains(QStringLiteral("linked-folder/")));

    EXPECT_FALSE(VLZipWriter::zipFolder(m_root.filePath(QStringLiteral("missing")), archive, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FeedbackFolderTest, AFolderTravelsAsAZipNamedAfterIt)
{
    // A stale archive of the same name must not be updated and sent.
    feedbackWrite(sendFolder() + QStringLiteral("/Reports.zip"), "stale");
    const QByteArray body = VLFeedbackPopoverController::createBodyWithBoundary(
        QStringLiteral("B"), {}, {folder()}, QStringLiteral("MVFeedbackAttachments"), sendFolder());
    EXPECT_TRUE(body.contains("; filename=\"Reports.zip\"\r\nContent-Type: application/zip\r\n\r\nPK"))
        << body.left(200).toStdString();
    EXPECT_FALSE(body.contains("stale"));
    const QMap<QString, QByteArray> entries = feedbackUnzip(sendFolder() + QStringLiteral("/Reports.zip"));
    expectOnlyTheFolder(entries);
    // With the zip program the link is stored as a link: its text, not the
    // file it points to.
    if (entries.contains(QStringLiteral("link.txt"))) {
        EXPECT_TRUE(entries.value(QStringLiteral("link.txt")).endsWith("outside/secret.txt"));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty())
        GTEST_SKIP() << "no zip program: the own writer was used";
}

// The popover opened from a button of a main window, sending to the local
// server; the temporary folder is one of the test's own.
class FeedbackPopoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        m_services.userDefaults().setObject(m_server.url(QStringLiteral("/feedback")).toString(),
                                            VLDefaultsFeedbackURLKey);
        m_window.resize(480, 360);
        auto *layout = new QVBoxLayout(&m_window);
        m_button = new QPushButton(QStringLiteral("Feedback"), &m_window);
        layout->addWidget(m_button);
        layout->addStretch();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_services.setMainDocumentWindow(&m_window);
    }
    void TearDown() override
    {
        if (VLFeedbackPopoverController *controller = VLFeedbackPopoverController::sharedFeedbackController())
            controller->hidePopover();
        QTest::qWait(50);
        qputenv("TMPDIR", m_oldTemp);
    }
    VLFeedbackPopoverController *open(int type)
    {
        VLFeedbackPopoverController *controller = VLFeedbackPopoverController::showForButton(m_button, type);
        controller->popover()->setAnimates(false);
        return controller;
    }
    QStringList tempEntries() const
    {
        return QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void waitForSend(VLFeedbackPopoverController *controller)
    {
        ASSERT_TRUE(m_server.waitForRequests(1));
        QDeadlineTimer deadline(5000);
        while (VLFeedbackPopoverController::sharedFeedbackController() == controller && controller->uploadActive()
               && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(20);
    }

    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    NewsTestShellServices m_services;
    NewsTestHttpServer m_server;
    QWidget m_window;
    QPushButton *m_button = nullptr;
};

TEST_F(FeedbackPopoverTest, SendIsEnabledByWhatTheKindNeeds)
{
    struct Row {
        const char *name;
        int type;
        const char *message;
        const char *email;
        bool enabled;
    };
    const Row rows[] = {
        {"happy with a message", VLFeedbackPopoverController::Happy, "Nice", "", true},
        {"sad with a message", VLFeedbackPopoverController::Sad, "Broken", "", true},
        {"only spaces", VLFeedbackPopoverController::Happy, "    ", "", false},
        {"support without address", VLFeedbackPopoverController::Support, "Help", "", false},
        {"support, no dot in the domain", VLFeedbackPopoverController::Support, "Help", "me@example", false},
        {"support with an address", VLFeedbackPopoverController::Support, "Help", "me@example.com", true},
        {"support, address only", VLFeedbackPopoverController::Support, "", "me@example.com", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        VLFeedbackPopoverController *controller = open(row.type);
        EXPECT_TRUE(controller->popoverVisible());
        EXPECT_EQ(controller->includeEmailButton()->isChecked(), row.type == VLFeedbackPopoverController::Support);
        EXPECT_EQ(controller->emailField()->isEnabled(), row.type == VLFeedbackPopoverController::Support);
        EXPECT_FALSE(controller->sendButton()->isEnabled());
        QTest::keyClicks(controller->messageField(), QLatin1String(row.message));
        if (controller->emailField()->isEnabled())
            QTest::keyClicks(controller->emailField(), QLatin1String(row.email));
        EXPECT_EQ(controller->sendButton()->isEnabled(), row.enabled);
        controller->hidePopover();
        QTest::qWait(10);
        EXPECT_EQ(VLFeedbackPopoverController::sharedFeedbackController(), nullptr) << "a fresh form every time";
    }
}

TEST_F(FeedbackPopoverTest, TheScreenshotIsAnAttachmentLikeAnyOther)
{
    VLFeedbackPopoverController *controller = open(VLFeedbackPopoverController::Sad);
    EXPECT_FALSE(controller->screenShot().isNull());
    EXPECT_FALSE(controller->includeScreenshotButton()->isChecked());
    EXPECT_TRUE(tempEntries().isEmpty()) << "nothing is written before a send";
    controller->includeScreenshotButton()->click();
    ASSERT_EQ(controller->attachments().size(), 1);
    EXPECT_EQ(controller->attachments().first()->tokenTitle(), QStringLiteral("velaro_screenshot.jpg"));
    // Deleting its token turns the option off; on again adds the same item.
    const auto item = controller->screenShotItem();
    controller->tokenFieldDeleteTokenWithRepresentedObject(controller->attachmentsField(), item.get());
    EXPECT_TRUE(controller->attachments().isEmpty());
    EXPECT_FALSE(controller->includeScreenshotButton()->isChecked());
    controller->includeScreenshotButton()->click();
    ASSERT_EQ(controller->attachments().size(), 1);
    EXPECT_EQ(controller->attachments().first(), item);
    EXPECT_EQ(controller->attachmentsField()->items().size(), 1u);
}

TEST_F(FeedbackPopoverTest, DroppedFilesBecomeTokensThatTheDeleteButtonRemoves)
{
    VLFeedbackPopoverController *controller = open(VLFeedbackPopoverController::Happy);
    KWTokenField *field = controller->attachmentsField();
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/a.txt"))});
    EXPECT_EQ(controller->tokenFieldAcceptDragOperation(field, web), std::optional<bool>(false));
    QMimeData files;
    files.setUrls({QUrl(QStringLiteral("https://example.com/a.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/a.log")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/b.csv"))});
    EXPECT_EQ(controller->tokenFieldAcceptDragOperation(field, files), std::optional<bool>(true));
    controller->tokenFieldDidPerformDragOperation(field, files);
    ASSERT_EQ(field->items().size(), 2u) << "only the files";
    EXPECT_EQ(field->items()[0].title(), QStringLiteral("a.log"));

    EXPECT_FALSE(controller->deleteAttachmentButton()->isEnabled());
    field->resize(field->sizeHint().expandedTo(QSize(200, 40)));
    QTest::mouseClick(field, Qt::LeftButton, {}, field->items()[0].itemRect().center().toPoint());
    ASSERT_EQ(field->selectedIndexes().size(), 1u);
    EXPECT_TRUE(controller->deleteAttachmentButton()->isEnabled());
    QTest::mouseClick(controller->deleteAttachmentButton(), Qt::LeftButton);
    ASSERT_EQ(controller->attachments().size(), 1);
    EXPECT_EQ(controller->attachments().first()->tokenTitle(), QStringLiteral("b.csv"));
    EXPECT_FALSE(controller->deleteAttachmentButton()->isEnabled());

    // More tokens than the area shows: the hint that there are more.
    QWidget *moreHint = controller->view()->findChild<QLabel *>(QStringLiteral("VLFeedbackMoreAttachments"));
    ASSERT_NE(moreHint, nullptr);
    EXPECT_FALSE(moreHint->isVisibleTo(controller->view()));
    QList<QUrl> many;
    for (int i = 0; i < 12; ++i)
        many.append(QUrl::fromLocalFile(QStringLiteral("/tmp/attachment-with-a-long-name-%1.txt").arg(i)));
    controller->addAttachments(many);
    EXPECT_GT(field->height(), 60);
    EXPECT_TRUE(moreHint->isVisibleTo(controller->view()));
}

TEST_F(FeedbackPopoverTest, Status200ClosesAndAnythingElseKeepsTheForm)
{
    QTemporaryDir files(m_services.folderPath() + QStringLiteral("/files-XXXXXX"));
    feedbackWrite(files.filePath(QStringLiteral("log.txt")), "log");
    struct Row {
        int status;
        bool sent;
    };
    const Row rows[] = {{201, false}, {404, false}, {500, false}, {200, true}};
    VLFeedbackPopoverController *controller = open(VLFeedbackPopoverController::Support);
    QTest::keyClicks(controller->messageField(), QStringLiteral("It crashed"));
    QTest::keyClicks(controller->emailField(), QStringLiteral("me@example.com"));
    controller->addAttachments({QUrl::fromLocalFile(files.filePath(QStringLiteral("log.txt")))});
    controller->includeScreenshotButton()->click();
    ASSERT_EQ(controller->attachments().size(), 2);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.status);
        m_server.setResponse(row.status, "", "text/plain");
        const qsizetype before = m_server.requests().size();
        ASSERT_TRUE(controller->sendButton()->isEnabled());
        QTest::mouseClick(controller->sendButton(), Qt::LeftButton);
        EXPECT_TRUE(controller->uploadActive() || m_server.requests().size() > before);
        ASSERT_TRUE(m_server.waitForRequests(before + 1));
        waitForSend(controller);
        const NewsTestHttpServer::Request &request = m_server.requests().last();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_TRUE(request.headers.value("content-type").startsWith("multipart/form-data; boundary=Boundary-"));
        EXPECT_TRUE(request.body.contains("name=\"MVFeedbackType\"\r\n\r\n3\r\n"));
        EXPECT_TRUE(request.body.contains("name=\"MVFeedbackMessage\"\r\n\r\nIt crashed\r\n"));
        EXPECT_TRUE(request.body.contains("name=\"MVFeedbackEmail\"\r\n\r\nme@example.com\r\n"));
        EXPECT_TRUE(request.body.contains("name=\"MVMacAddress\"\r\n\r\n\r\n")) << "nothing identifying over http";
        EXPECT_TRUE(request.body.contains("filename=\"log.txt\"\r\nContent-Type: text/plain\r\n\r\nlog\r\n"));
        EXPECT_TRUE(request.body.contains("filename=\"velaro_screenshot.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n\xff\xd8"));
        EXPECT_TRUE(tempEntries().isEmpty()) << "the send's folder is removed: " << qPrintable(tempEntries().join(','));
        if (row.sent) {
            EXPECT_EQ(VLFeedbackPopoverController::sharedFeedbackController(), nullptr);
            continue;
        }
        ASSERT_EQ(VLFeedbackPopoverController::sharedFeedbackController(), controller);
        EXPECT_TRUE(controller->popoverVisible());
        EXPECT_FALSE(controller->uploadActive());
        EXPECT_EQ(controller->errorLabel()->text(), QStringLiteral("Error: The data could not be sent!"));
        EXPECT_EQ(controller->messageField()->toPlainText(), QStringLiteral("It crashed")) << "the form stays";
    }
}

TEST_F(FeedbackPopoverTest, AnUnreachableServiceIsReported)
{
    m_services.userDefaults().setObject(QStringLiteral("http://127.0.0.1:1/feedback"), VLDefaultsFeedbackURLKey);
    VLFeedbackPopoverController *controller = open(VLFeedbackPopoverController::Happy);
    QTest::keyClicks(controller->messageField(), QStringLiteral("Hello"));
    controller->onBtnSendClicked();
    QDeadlineTimer deadline(5000);
    while (controller->uploadActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(controller->uploadActive());
    EXPECT_FALSE(controller->errorLabel()->text().isEmpty());
    EXPECT_TRUE(controller->sendButton()->isEnabled());

    m_services.userDefaults().setObject(QStringLiteral("file:///tmp/feedback"), VLDefaultsFeedbackURLKey);
    controller->onBtnSendClicked();
    EXPECT_FALSE(controller->uploadActive());
    EXPECT_FALSE(controller->errorLabel()->text().isEmpty());
}

} // namespace
