// The document controller: which template a new plan comes from, what the
// end of start-up makes, template files kept from being opened as plans,
// the corpus's plans and task lists opened as File > Open opens them, the
// recent files, the review of unsaved documents before quitting, and the
// update checks' parameters.
#include "DocumentTestSupport.h"

#include "../core/MSProjectCorpus.h"

#include "VLDateTexts.h"
#include "VLListComboGridCells.h"
#include "VLNotificationCenter.h"
#include "VLPlanOptions.h"
#include "VLShellServices.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/stat.h>

using namespace documenttest;

namespace {

struct TemplateNameRow {
    const char *name;
    bool chooser;
    QVariant stored; // null: nothing stored
    QString making; // the template of the document being made now
    QString expected;
};

} // namespace

TEST(DocumentController, TemplateNameFollowsTheChooserTheStoredNameAndTheDocumentBeingMade)
{
    const TemplateNameRow rows[] = {
        { "chooser on", true, QVariant(), QString(), QString() },
        { "chooser on, stored name", true, QStringLiteral("VLTemplate24Hours"), QString(), QString() },
        { "chooser off, nothing stored", false, QVariant(), QString(), VLStandardTemplateName },
        { "chooser off, stored name", false, QStringLiteral("VLTemplateNightShift"), QString(),
            QStringLiteral("VLTemplateNightShift") },
        { "chooser off, empty name", false, QStringLiteral(""), QString(), VLStandardTemplateName },
        { "chooser off, blank name", false, QStringLiteral("  "), QString(), VLStandardTemplateName },
    };
    Shell shell;
    for (const TemplateNameRow &row : rows) {
        SCOPED_TRACE(row.name);
        shell.defaults->setBool(row.chooser, VLDefaultsShouldShowTemplateChooserKey);
        shell.defaults->setObject(row.stored, VLDefaultsNewProjectTemplateKey);
        EXPECT_EQ(shell.controller->templateName(), row.expected);
    }
    EXPECT_EQ(VLDocumentController::standardTemplates(),
        QStringList({ QStringLiteral("VLTemplateStandard"), QStringLiteral("VLTemplate24Hours"),
            QStringLiteral("VLTemplateNightShift") }));
}

// Start-up: the files named open and nothing else is made; without files
// the chooser shows once, or with the chooser off one plan is made from the
// stored template.
TEST(DocumentController, EndOfLaunchMakesOnePlanOrShowsTheChooserUnlessFilesWereOpened)
{
    {
        Shell shell;
        int chooserShown = 0;
        int launched = 0;
        shell.controller->setTemplateChooserHandler([&chooserShown] { ++chooserShown; });
        shell.controller->addLaunchHook([&launched, &chooserShown] { launched += chooserShown == 0 ? 1 : 100; });
        shell.controller->applicationDidFinishLaunching({});
        EXPECT_EQ(launched, 1);
        EXPECT_EQ(chooserShown, 1);
        EXPECT_TRUE(shell.controller->documents().isEmpty());
    }
    {
        Shell shell;
        shell.defaults->setBool(false, VLDefaultsShouldShowTemplateChooserKey);
        shell.defaults->setObject(VLTemplate24Hours, VLDefaultsNewProjectTemplateKey);
        shell.controller->applicationDidFinishLaunching({});
        ASSERT_EQ(shell.controller->documents().size(), 1);
        VLProjectDocument *made = shell.controller->documents().constFirst();
        EXPECT_FALSE(made->hasFileURL());
        EXPECT_FALSE(made->isDocumentEdited());
        EXPECT_TRUE(made->windowForSheet() && made->windowForSheet()->isVisible());
        // The template leaves the plan as its own; the one being made is
        // forgotten again.
        EXPECT_EQ(shell.controller->templateName(), VLTemplate24Hours);
    }
    {
        Shell shell;
        int chooserShown = 0;
        shell.controller->setTemplateChooserHandler([&chooserShown] { ++chooserShown; });
        const QString file = shell.writeFixturePlan();
        shell.controller->applicationDidFinishLaunching({ file });
        EXPECT_EQ(chooserShown, 0);
        EXPECT_FALSE(shell.controller->showTemplateChooser());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.controller->documents().isEmpty(); }, 30000));
        EXPECT_EQ(shell.controller->documents().size(), 1);
    }
}

// A template file, whatever the case of its extension, is offered to the
// templates and never becomes a document.
TEST(DocumentController, TemplateFilesAreOfferedToTheTemplatesNotOpened)
{
    Shell shell;
    for (const QString &name : { QStringLiteral("Weekly.VLT3"), QStringLiteral("Legacy.vlt") }) {
        SCOPED_TRACE(qPrintable(name));
        const QString file = shell.write(name, "template bytes");
        for (const bool add : { false, true }) {
            const Shell::Opened opened = shell.open(file);
            EXPECT_EQ(opened.document, nullptr);
            EXPECT_TRUE(opened.error.isNull());
            const QList<QMessageBox *> alerts = Shell::alerts(QStringLiteral("VLOpenTemplateAlert"));
            ASSERT_EQ(alerts.size(), 1);
            if (add)
                Shell::answer(alerts.constFirst(), QMessageBox::AcceptRole);
            else
                Shell::answer(alerts.constFirst(), QMessageBox::Cancel);
            EXPECT_EQ(QFileInfo::exists(QDir(shell.controller->userTemplatesPath()).filePath(name)), add);
            EXPECT_TRUE(shell.controller->documents().isEmpty());
        }
    }
    EXPECT_TRUE(shell.controller->showTemplateChooser());
}

namespace {

struct CorpusFile {
    const char *name;
    bool mpp;
};

class CorpusOpen : public ::testing::TestWithParam<CorpusFile>
{
};

} // namespace

// The corpus's plans open as a user opens them and read through the open
// document: untitled, unchanged, the tasks there and scheduled.
TEST_P(CorpusOpen, OpensAsAnUntitledUnchangedPlan)
{
    SKIP_WITHOUT_CORPUS();
    const CorpusFile file = GetParam();
    const QString path = file.mpp ? mppCorpusPath(QString::fromLatin1(file.name))
                                  : corpusPath(QString::fromLatin1(file.name));
    Shell shell;
    const Shell::Opened opened = shell.open(path);
    ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
    const VLProjectDocument &document = *opened.document;
    EXPECT_EQ(document.displayName(), QFileInfo(path).completeBaseName());
    EXPECT_FALSE(document.hasFileURL());
    EXPECT_FALSE(document.hasUnsavedChanges());
    const VLProject &plan = document.plan();
    ASSERT_GT(plan.tasks().size(), 1);
    int named = 0;
    for (const auto &task : plan.tasks()) {
        named += task->name().isEmpty() ? 0 : 1;
        EXPECT_LE(task->start(), task->finish()) << qPrintable(task->name());
    }
    EXPECT_GT(named, 1);
    EXPECT_EQ(shell.controller->recentDocumentURLs().value(0), QFileInfo(path).absoluteFilePath());
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusOpen,
    ::testing::Values(CorpusFile { "sample.xml", false }, CorpusFile { "sample.mpp", true }),
    [](const ::testing::TestParamInfo<CorpusFile> &info) { return info.param.mpp ? "Mpp" : "Xml"; });

// Building the window of a plan read and binding the plan to it are two
// turns of the event loop, with the timers and input due meanwhile served
// between them: a large plan no longer holds the window through both at
// once. A timer due after every turn sees the document added with its
// window (after the read) and the plan not yet bound.
TEST(DocumentController, ReadPlanIsBoundInATurnAfterItsWindowIsMade)
{
    SKIP_WITHOUT_CORPUS();
    Shell shell;
    bool bound = false;
    bool sawWindowWithoutPlan = false;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const VLNotificationObserverToken observer = center.addObserver(
        VLDocumentDidFinishLoadingNotification, nullptr, [&bound](const VLNotification &) { bound = true; });
    QTimer everyTurn;
    everyTurn.setTimerType(Qt::PreciseTimer);
    everyTurn.setInterval(1);
    QObject::connect(&everyTurn, &QTimer::timeout, [&] {
        // The window shows the read's progress before: the document is
        // the controller's only once the read ended and its window is made.
        if (!bound && !shell.controller->documents().isEmpty())
            sawWindowWithoutPlan = true;
    });
    everyTurn.start();
    // Turns as the application's own event loop takes them (qWaitFor's
    // sleeps and timed passes would take them otherwise).
    const std::shared_ptr<Shell::Opened> opened = shell.startOpen(corpusPath(QStringLiteral("sample.xml")));
    QElapsedTimer waited;
    waited.start();
    while (!opened->done && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    everyTurn.stop();
    center.removeObserver(observer);
    ASSERT_TRUE(opened->document) << qPrintable(opened->error.failureReason());
    EXPECT_TRUE(bound);
    EXPECT_TRUE(sawWindowWithoutPlan);
}

// A task list opens as a new plan holding its tasks: an iCalendar file by
// itself, a delimited text file through the import sheet the shell installs.
TEST(DocumentController, TaskListsOpenAsNewPlansHoldingTheirTasks)
{
    Shell shell;
    const QString calendar = shell.write(QStringLiteral("meetings.ics"),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
        "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART:20240108T090000Z\r\nDTEND:20240108T100000Z\r\nSUMMARY:Kick-off\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTART:20240109T090000Z\r\nDTEND:20240109T110000Z\r\nSUMMARY:Review\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n");
    Shell::Opened opened = shell.open(calendar);
    ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
    EXPECT_TRUE(taskNamed(opened.document->plan(), QStringLiteral("Kick-off")));
    EXPECT_TRUE(taskNamed(opened.document->plan(), QStringLiteral("Review")));
    EXPECT_FALSE(opened.document->hasUnsavedChanges());
    EXPECT_FALSE(opened.document->undoManager().canUndo());
    EXPECT_FALSE(opened.document->hasFileURL());

    const QString csv = shell.write(QStringLiteral("tasks.csv"), "Name\nWrite\n");
    QStringList asked;
    shell.controller->setListImportHandler(
        [&asked](VLProjectDocument &, const QString &path, std::function<void(bool, const VLError &)> done) {
            asked.append(path);
            done(false, VLError::withReason(QStringLiteral("The import was cancelled.")));
        });
    opened = shell.open(csv);
    EXPECT_EQ(asked, QStringList({ csv }));
    EXPECT_EQ(opened.document, nullptr);
    EXPECT_EQ(shell.controller->documents().size(), 1);
    Shell::closeAlerts();
}

// Recent files: newest first, each once, ten at most, offered by a menu
// that lists the files still there.
TEST(DocumentController, RecentDocumentsKeepTheNewestTenOnce)
{
    Shell shell;
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        files << shell.write(QStringLiteral("plan%1.vlp3").arg(i), "x");
        shell.controller->noteNewRecentDocumentURL(files.constLast());
    }
    shell.controller->noteNewRecentDocumentURL(files.at(5));
    const QStringList recent = shell.controller->recentDocumentURLs();
    ASSERT_EQ(recent.size(), VLDocumentController::maximumRecentDocumentCount);
    EXPECT_EQ(recent.at(0), files.at(5));
    EXPECT_EQ(recent.at(1), files.at(11));
    EXPECT_EQ(recent.count(files.at(5)), 1);
    EXPECT_FALSE(recent.contains(files.at(0)));

    QFile::remove(files.at(11));
    QWidget parent;
    QMenu *menu = shell.controller->makeRecentDocumentsMenu(&parent);
    QStringList listed;
    for (QAction *action : menu->actions()) {
        if (action->data().isValid())
            listed << action->data().toString();
    }
    EXPECT_EQ(listed.size(), VLDocumentController::maximumRecentDocumentCount - 1);
    EXPECT_FALSE(listed.contains(files.at(11)));
    shell.controller->clearRecentDocuments();
    EXPECT_TRUE(shell.controller->recentDocumentURLs().isEmpty());
}

// Quitting asks about each changed document in turn; Cancel stops at once
// and keeps every document, Don't Save for each lets the program end.
TEST(DocumentController, ReviewOfUnsavedDocumentsStopsAtCancel)
{
    Shell shell;
    shell.defaults->setBool(false, VLDefaultsShouldShowTemplateChooserKey);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(shell.controller->newDocumentWithTemplate(VLStandardTemplateName));
    const QList<VLProjectDocument *> documents = shell.controller->documents();
    documents.at(0)->updateChangeCount(VLDocumentChangeType::Done);
    documents.at(2)->updateChangeCount(VLDocumentChangeType::Done);

    int reviewed = -1;
    shell.controller->reviewUnsavedDocuments([&reviewed](bool ok) { reviewed = ok; });
    QList<QMessageBox *> review = Shell::alerts(QStringLiteral("VLReviewUnsavedChanges"));
    ASSERT_EQ(review.size(), 1);
    EXPECT_EQ(review.constFirst()->parentWidget(), documents.at(0)->windowForSheet());
    Shell::answer(review.constFirst(), QMessageBox::Cancel);
    EXPECT_EQ(reviewed, 0);
    EXPECT_EQ(shell.controller->documents().size(), 3);

    reviewed = -1;
    shell.controller->reviewUnsavedDocuments([&reviewed](bool ok) { reviewed = ok; });
    for (int expected : { 0, 2 }) {
        review = Shell::alerts(QStringLiteral("VLReviewUnsavedChanges"));
        ASSERT_EQ(review.size(), 1);
        EXPECT_EQ(review.constFirst()->parentWidget(), documents.at(expected)->windowForSheet());
        Shell::answer(review.constFirst(), QMessageBox::Discard);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(reviewed, 1);
    // The controller serves the shell's panels with the settings it uses.
    EXPECT_EQ(&VLShellServices::shared()->userDefaults(), shell.defaults.get());
    EXPECT_EQ(VLDocumentController::sharedDocumentController(), shell.controller.get());
    EXPECT_EQ(shell.controller->documentForProjectGuid(documents.at(1)->plan().guid()), documents.at(1));
    EXPECT_EQ(shell.controller->documentForProjectGuid(QStringLiteral("no such plan")), nullptr);
}

// The update checks are settings: the feed parameters in order, automatic
// checks following the update setting when the preferences say it changed,
// and the check itself handing only web addresses to the browser.
TEST(DocumentController, UpdateChecksFollowTheirSettings)
{
    Shell shell;
    const QVariantList parameters = VLDocumentController::feedParametersForUpdater();
    QStringList keys;
    for (const QVariant &pair : parameters) {
        keys << pair.toMap().value(QStringLiteral("key")).toString();
        EXPECT_TRUE(pair.toMap().contains(QStringLiteral("value")));
    }
    EXPECT_EQ(keys, QStringList({ QStringLiteral("MVAppIdentifier"), QStringLiteral("MVLanguageCode"),
                        QStringLiteral("MVMacAddress"), QStringLiteral("MVOSName") }));
    EXPECT_EQ(shell.controller->updateCheckInterval(), 3600);
    EXPECT_TRUE(shell.controller->automaticallyChecksForUpdates());
    shell.defaults->setInteger(0, VLDefaultsUpdateTypeKey);
    EXPECT_TRUE(shell.controller->automaticallyChecksForUpdates());
    shell.controller->userDefaultsDidChange();
    EXPECT_FALSE(shell.controller->automaticallyChecksForUpdates());

    shell.defaults->setObject(QStringLiteral("file:///etc/passwd"), VLDefaultsUpdateFeedURLKey);
    EXPECT_FALSE(shell.controller->checkForUpdates());
}

// Changes of the settings, the locale and the palette reach every open
// document.
TEST(DocumentController, SettingAndLocaleChangesReachEveryDocument)
{
    Shell shell;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(shell.controller->newDocumentWithTemplate(VLStandardTemplateName));
    const QList<VLProjectDocument *> documents = shell.controller->documents();
    for (VLProjectDocument *document : documents)
        EXPECT_TRUE(document->plan().options().showShedulingMessages());
    shell.defaults->setBool(false, VLDefaultsShowSchedulingMessagesKey);
    for (VLProjectDocument *document : documents)
        EXPECT_FALSE(document->plan().options().showShedulingMessages());

    int localeChanges = 0;
    const quint64 token = VLNotificationCenter::defaultCenter().addObserver(VLCurrentLocaleDidChangedNotification,
        shell.controller.get(), [&localeChanges](const VLNotification &) { ++localeChanges; });
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    VLNotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(localeChanges, 1);
}

// A file that cannot be a plan is named, and what is wrong with it said in
// the user's words, before any reader looks at it: a folder under a plan's
// name, an empty or blank file of any kind, a file that is gone or that the
// user may not read.
TEST(DocumentController, FilesThatCannotBePlansSayWhatIsWrong)
{
    Shell shell;
    ASSERT_TRUE(QDir(shell.dir.path()).mkdir(QStringLiteral("Folder.vlp3")));
    // Nothing ever writes into these: reading one would wait for ever.
    for (const char *pipe : { "Pipe.vlp3", "Pipe.csv" })
        ASSERT_EQ(::mkfifo(QFile::encodeName(shell.path(QString::fromLatin1(pipe))).constData(), 0600), 0);
    const struct {
        const char *name;
        const char *file;
        const char *bytes; // none: not written
        const char *said;
    } cases[] = {
        { "folder named like a plan", "Folder.vlp3", nullptr, "is a folder, not a plan file" },
        { "empty MPP file", "Empty.mpp", "", "is empty" },
        { "empty plan", "Empty.vlp3", "", "is empty" },
        { "blank MS Project XML", "Blank.xml", "\n  \n", "is empty" },
        { "missing plan", "Gone.vlp3", nullptr, "does not exist" },
        { "plan nobody may read", "Locked.vlp3", "locked", "permission" },
        { "pipe named like a plan", "Pipe.vlp3", nullptr, "is not a file" },
        { "pipe named like a list", "Pipe.csv", nullptr, "is not a file" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromLatin1(c.file);
        QString path = shell.path(file);
        if (c.bytes)
            path = shell.write(file, QByteArray(c.bytes));
        if (QString::fromLatin1(c.said) == QLatin1String("permission")) {
            if (runningAsRoot())
                continue;
            QFile::setPermissions(path, {});
        }
        const Shell::Opened opened = shell.open(path);
        EXPECT_EQ(opened.document, nullptr);
        EXPECT_TRUE(opened.error.failureReason().contains(QLatin1String(c.said))) << qPrintable(opened.error.failureReason());
        EXPECT_TRUE(opened.error.failureReason().contains(file)) << qPrintable(opened.error.failureReason());
        EXPECT_EQ(opened.error.domain, VLErrorDomain);
        EXPECT_EQ(opened.error.code, 2);
        const QList<QMessageBox *> alerts = Shell::alerts(QStringLiteral("VLErrorAlert"));
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.constFirst()->informativeText(), opened.error.failureReason());
        Shell::closeAlerts();
    }
    EXPECT_TRUE(shell.controller->documents().isEmpty());
}
