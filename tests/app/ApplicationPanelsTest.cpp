// The application as the program starts it: a list of tasks opened from
// File > Open goes through the import sheet and becomes a new plan, and a
// cancelled sheet opens nothing and says nothing.
#include "DocumentTestSupport.h"
#include "VLApplicationPanels.h"
#include "VLTextImportSheetController.h"

#include <QFileDialog>
#include <QPushButton>

using namespace documenttest;

TEST(ApplicationPanels, TaskListOpensThroughTheImportSheet)
{
    struct Case {
        const char *name;
        const char *button;
        bool opens;
    };
    const Case cases[] = { { "confirmed", "ok", true }, { "cancelled", "cancel", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        VLConnectApplicationPanels(*qApp, *shell.controller);
        const QString csv = shell.write(QStringLiteral("tasks.csv"), "Task Name;Duration\nWrite;2d\nReview;1d\n");
        const std::shared_ptr<Shell::Opened> opened = shell.startOpen(csv);
        ASSERT_TRUE(QTest::qWaitFor([] { return visibleImportSheet() != nullptr; }, 10000));
        VLTextImportSheetController *sheet = visibleImportSheet();
        auto *button = sheet->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 10000));
        if (c.opens) {
            ASSERT_TRUE(opened->document) << qPrintable(opened->error.failureReason());
            EXPECT_TRUE(taskNamed(opened->document->plan(), QStringLiteral("Write")));
            EXPECT_TRUE(taskNamed(opened->document->plan(), QStringLiteral("Review")));
            EXPECT_FALSE(opened->document->hasUnsavedChanges());
        } else {
            EXPECT_EQ(opened->document, nullptr);
            EXPECT_TRUE(Shell::alerts(QStringLiteral("VLErrorAlert")).isEmpty());
            EXPECT_TRUE(shell.controller->documents().isEmpty());
        }
        VLReleaseApplicationPanels();
    }
}

namespace {

struct ListFileCase {
    const char *name;
    const char *file;
    QByteArray bytes;
    enum Outcome { Tasks, Sheet, Refused } outcome;
    const char *said; // Refused: what the alert says of the file
};

const QByteArray listCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                                "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART:20240108T090000Z\r\nDTEND:20240108T100000Z\r\n"
                                "SUMMARY:Kick-off\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

const ListFileCase listFileCases[] = {
    { "iCalendar", "meetings.ics", listCalendar, ListFileCase::Tasks, nullptr },
    { "vCalendar", "meetings.vcs", listCalendar, ListFileCase::Tasks, nullptr },
    { "OPML", "outline.opml", "<?xml version=\"1.0\"?><opml version=\"1.0\"><head/><body><outline text=\"Kick-off\"/></body></opml>",
        ListFileCase::Tasks, nullptr },
    { "csv", "tasks.csv", "Task Name;Duration\nKick-off;2d\n", ListFileCase::Sheet, nullptr },
    { "txt", "tasks.txt", "Task Name;Duration\nKick-off;2d\n", ListFileCase::Sheet, nullptr },
    { "empty iCalendar", "empty.ics", "", ListFileCase::Refused, "is empty" },
    { "blank vCalendar", "empty.vcs", "\r\n\r\n", ListFileCase::Refused, "is empty" },
    { "empty OPML", "empty.opml", "", ListFileCase::Refused, "is empty" },
    { "empty csv", "empty.csv", "", ListFileCase::Refused, "is empty" },
    { "empty txt", "empty.txt", " \n", ListFileCase::Refused, "is empty" },
    { "calendar without events", "none.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n", ListFileCase::Refused,
        "holds no tasks" },
};

// The visible alert that names the file, or none.
QMessageBox *alertNaming(const QString &file)
{
    for (QMessageBox *box : Shell::alerts(QStringLiteral("VLErrorAlert")))
        if ((box->text() + box->informativeText()).contains(file))
            return box;
    return nullptr;
}

// The window's import command with the file chosen in its panel.
bool importThroughPanel(VLDocumentWindowController &window, const QString &command, const QString &file)
{
    if (!window.performCommand(command))
        return false;
    QFileDialog *panel = nullptr;
    if (!QTest::qWaitFor([&] {
            panel = window.window()->findChild<QFileDialog *>(QStringLiteral("VLImportPanel"));
            return panel && panel->isVisible();
        }, 5000))
        return false;
    panel->selectFile(file);
    QMetaObject::invokeMethod(panel, "accept");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

} // namespace

// File > Open (and the command line, which takes the same road) opens each
// list as Project > Import reads it: calendars and outlines by their
// readers, delimited texts through the sheet; a file holding nothing opens
// nothing and says so instead of showing an empty sheet.
TEST(ApplicationPanels, ListFilesOpenAsTheirReadersReadThem)
{
    for (const ListFileCase &c : listFileCases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        VLConnectApplicationPanels(*qApp, *shell.controller);
        const QString file = shell.write(QString::fromLatin1(c.file), c.bytes);
        const std::shared_ptr<Shell::Opened> opened = shell.startOpen(file);
        if (c.outcome == ListFileCase::Sheet) {
            ASSERT_TRUE(QTest::qWaitFor([] { return visibleImportSheet() != nullptr; }, 10000));
            QTest::mouseClick(visibleImportSheet()->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 10000));
        EXPECT_EQ(visibleImportSheet(), nullptr);
        if (c.outcome == ListFileCase::Refused) {
            EXPECT_EQ(opened->document, nullptr);
            EXPECT_TRUE(shell.controller->documents().isEmpty());
            QMessageBox *alert = alertNaming(QString::fromLatin1(c.file));
            ASSERT_TRUE(alert);
            EXPECT_TRUE(alert->informativeText().contains(QLatin1String(c.said))) << qPrintable(alert->informativeText());
        } else {
            ASSERT_TRUE(opened->document) << qPrintable(opened->error.failureReason());
            EXPECT_TRUE(taskNamed(opened->document->plan(), QStringLiteral("Kick-off")));
        }
        Shell::closeAlerts();
        VLReleaseApplicationPanels();
    }
}

// Project > Import takes the same road into the plan of a window.
TEST(ApplicationPanels, ListFilesImportIntoAPlanAsTheyOpen)
{
    Shell shell;
    VLConnectApplicationPanels(*qApp, *shell.controller);
    VLError error;
    VLProjectDocument *document = shell.controller->openUntitledDocumentAndDisplay(true, &error);
    ASSERT_TRUE(document) << qPrintable(error.failureReason());
    auto *window = dynamic_cast<VLDocumentWindowController *>(document->controller());
    ASSERT_TRUE(window);
    for (const ListFileCase &c : listFileCases) {
        SCOPED_TRACE(c.name);
        const QString file = shell.write(QString::fromLatin1(c.file), c.bytes);
        const qsizetype before = document->plan().tasks().size();
        ASSERT_TRUE(importThroughPanel(*window, QStringLiteral("importTasks"), file));
        if (c.outcome == ListFileCase::Sheet) {
            ASSERT_TRUE(QTest::qWaitFor([] { return visibleImportSheet() != nullptr; }, 10000));
            QTest::mouseClick(visibleImportSheet()->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        }
        EXPECT_EQ(visibleImportSheet(), nullptr);
        if (c.outcome == ListFileCase::Refused) {
            EXPECT_EQ(document->plan().tasks().size(), before);
            QMessageBox *alert = alertNaming(QString::fromLatin1(c.file));
            ASSERT_TRUE(alert);
            EXPECT_TRUE(alert->informativeText().contains(QLatin1String(c.said))) << qPrintable(alert->informativeText());
        } else {
            EXPECT_GT(document->plan().tasks().size(), before);
        }
        Shell::closeAlerts();
    }
    // Project > Import Project says so of an empty plan file too.
    const QString empty = shell.write(QStringLiteral("Empty.mpp"), QByteArray());
    ASSERT_TRUE(importThroughPanel(*window, QStringLiteral("importProject"), empty));
    QMessageBox *alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (alert = alertNaming(QStringLiteral("Empty.mpp"))); }, 5000));
    EXPECT_TRUE(alert->informativeText().contains(QLatin1String("is empty"))) << qPrintable(alert->informativeText());
    Shell::closeAlerts();
    VLReleaseApplicationPanels();
}
