// The project document as a user meets it: a file opened through the road
// File > Open takes, edited in the sheet, saved as a native plan and opened
// again; autosave that never touches the saved file; damaged, truncated and
// vanished files; saving where nothing can be written; the window's close
// button going through the review of unsaved changes; and the interface
// thread kept free while a large plan reads.
#include "DocumentTestSupport.h"

#include "VLDocumentWindowHost.h"
#include "VLNativeProjectFormat.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLSheetItemModel.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <sys/stat.h>

using namespace documenttest;

namespace {

int sheetColumn(const VLSheetItemModel &model, const QString &identifier)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal, VLSheetItemModel::ColumnIdentifierRole).toString() == identifier)
            return column;
    }
    return -1;
}

// Types a value into a task's cell of the task sheet and ends the command
// as the event loop would.
bool typeIntoSheet(VLProjectDocument &document, const QString &taskName, const QString &column, const QString &text)
{
    VLSheetItemModel model(&document.documentSignals(), VLTaskSheetViewName);
    VLTask *task = taskNamed(document.plan(), taskName);
    const int row = model.rowOfEntry(task);
    const int col = sheetColumn(model, column);
    if (row < 0 || col < 0)
        return false;
    const bool ok = model.setData(model.index(row, col), text);
    document.undoManager().runLoopPassEnded();
    return ok;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Open an MS Project XML file, change a duration in the sheet, undo it, save
// as a native plan, close, open again: the plan is the one saved.
TEST(ProjectDocument, ForeignPlanOpensUntitledAndUnchangedAndSavesAndReopensEqual)
{
    Shell shell;
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
    VLProjectDocument &document = *opened.document;

    // Foreign: untitled and native from now on, but unchanged until an edit
    // (nothing to autosave, nothing to ask at close).
    EXPECT_FALSE(document.hasFileURL());
    EXPECT_EQ(document.displayName(), QStringLiteral("fixture"));
    EXPECT_EQ(document.fileType(), VLProjectDocument::defaultType());
    EXPECT_FALSE(document.hasUnsavedChanges());
    ASSERT_TRUE(document.windowForSheet());
    EXPECT_TRUE(document.windowForSheet()->isVisible());
    EXPECT_EQ(document.windowForSheet()->windowTitle(), QStringLiteral("fixture[*]"));
    EXPECT_FALSE(document.windowForSheet()->isWindowModified());
    // Reading left nothing to undo.
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_TRUE(document.didFinishLoading());
    EXPECT_TRUE(shell.controller->documentsToLoad().isEmpty());

    // An edit recalculates the successor and is one change; undoing it
    // brings the dates back.
    const QStringList asRead = planSnapshot(document.plan());
    const VLDateTime successorFinish = taskNamed(document.plan(), QStringLiteral("Related Task 1b"))->finish();
    const int changesBefore = document.changeCount();
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Related Task 1a"), VLTaskDurationString, QStringLiteral("3d")));
    EXPECT_NE(taskNamed(document.plan(), QStringLiteral("Related Task 1b"))->finish(), successorFinish);
    EXPECT_EQ(document.changeCount(), changesBefore + 1);
    document.undoManager().undo();
    EXPECT_EQ(planSnapshot(document.plan()), asRead);
    EXPECT_EQ(document.changeCount(), changesBefore);

    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Renamed Task")));
    const QStringList saved = planSnapshot(document.plan());
    VLError error;
    const QString target = shell.path(QStringLiteral("saved")); // the extension is added
    ASSERT_TRUE(document.saveToURL(target, &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(document.fileURL(), target + QStringLiteral(".vlp3"));
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_FALSE(document.windowForSheet()->isWindowModified());
    EXPECT_EQ(document.displayName(), QStringLiteral("saved"));
    EXPECT_EQ(shell.controller->recentDocumentURLs().value(0), document.fileURL());
    // The preview picture of the window went into the file.
    const auto properties = VLNativeProjectFormat::propertiesOfFile(document.fileURL());
    ASSERT_TRUE(properties.has_value());
    EXPECT_FALSE(properties->value(VLNativeProjectFormat::VLNativeFileMetadataPrefix + QStringLiteral("previewImage"))
                     .toByteArray()
                     .isEmpty());

    bool closed = false;
    shell.controller->closeDocument(&document, [&closed](bool ok) { closed = ok; });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Shell::alerts(QStringLiteral("VLReviewUnsavedChanges")).isEmpty());
    EXPECT_TRUE(shell.controller->documents().isEmpty());

    const Shell::Opened reopened = shell.open(target + QStringLiteral(".vlp3"));
    ASSERT_TRUE(reopened.document);
    EXPECT_EQ(planSnapshot(reopened.document->plan()), saved);
    EXPECT_FALSE(reopened.document->isDocumentEdited());
    EXPECT_EQ(reopened.document->fileURL(), target + QStringLiteral(".vlp3"));
}

// Autosave writes a recovery file of its own, never the saved file; revert
// brings the saved plan back and drops the recovery file; a recovery file
// left by a run that ended without closing is offered back at the next.
TEST(ProjectDocument, AutosaveKeepsTheSavedFileAndRevertBringsItBack)
{
    Shell shell;
    Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    const QString savedPath = shell.path(QStringLiteral("plan.vlp3"));
    ASSERT_TRUE(opened.document->saveToURL(savedPath, nullptr));
    const QStringList saved = planSnapshot(opened.document->plan());
    const QByteArray savedBytes = fileBytes(savedPath);

    VLProjectDocument &document = *opened.document;
    // An edit leads to an autosave once the delay has passed.
    document.setAutosaveDelay(20);
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Autosaved name")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return document.hasAutosave() && !document.isSaving(); }, 5000));
    VLError error;
    ASSERT_TRUE(document.autosave(&error)) << qPrintable(error.failureReason());
    EXPECT_NE(document.autosaveFilePath(), savedPath);
    EXPECT_EQ(fileBytes(savedPath), savedBytes);
    EXPECT_TRUE(document.hasUnsavedChanges());

    ASSERT_TRUE(document.revertToSaved(&error)) << qPrintable(error.failureReason());
    EXPECT_EQ(planSnapshot(document.plan()), saved);
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_FALSE(document.hasAutosave());

    // Autosaved again, then the program ends without closing the document.
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Recovered name")));
    ASSERT_TRUE(document.autosave(nullptr));
    const QStringList edited = planSnapshot(document.plan());
    shell.stop();
    shell.start();
    const QStringList recovered = shell.controller->autosavedDocumentPaths();
    ASSERT_EQ(recovered.size(), 1);
    shell.controller->restoreAutosavedDocuments(recovered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.controller->documents().isEmpty(); }, 30000));
    VLProjectDocument *restored = shell.controller->documents().constFirst();
    EXPECT_EQ(planSnapshot(restored->plan()), edited);
    EXPECT_EQ(restored->fileURL(), savedPath);
    EXPECT_TRUE(restored->hasUnsavedChanges());
    EXPECT_EQ(fileBytes(savedPath), savedBytes);
    // Revert still reaches the saved state.
    ASSERT_TRUE(restored->revertToSaved(nullptr));
    EXPECT_EQ(planSnapshot(restored->plan()), saved);
    EXPECT_TRUE(shell.controller->autosavedDocumentPaths().isEmpty());
}

// A file that cannot be read ends in an alert naming the file and the
// reason, and leaves no document and no window behind.
TEST(ProjectDocument, UnreadableFilesEndInAnAlertAndLeaveNoDocument)
{
    Shell shell;
    // A sound native file to cut short.
    {
        Shell::Opened made = shell.open(shell.writeFixturePlan());
        ASSERT_TRUE(made.document);
        ASSERT_TRUE(made.document->saveToURL(shell.path(QStringLiteral("whole.vlp3")), nullptr));
        shell.controller->closeDocument(made.document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QByteArray whole = fileBytes(shell.path(QStringLiteral("whole.vlp3")));
    ASSERT_GT(whole.size(), 200);

    struct BadFile {
        const char *name;
        QString path;
        bool needsNonRoot;
    };
    const QString unreadable = shell.write(QStringLiteral("locked.vlp3"), whole);
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    const BadFile cases[] = {
        { "damaged", shell.write(QStringLiteral("damaged.vlp3"), QByteArray(4096, '\x5a')), false },
        { "truncated", shell.write(QStringLiteral("truncated.vlp3"), whole.left(whole.size() / 2)), false },
        { "empty", shell.write(QStringLiteral("empty.xml"), QByteArray()), false },
        { "not a plan", shell.write(QStringLiteral("other.xml"), "<html><body>hello</body></html>"), false },
        { "vanished", shell.path(QStringLiteral("gone.vlp3")), false },
        { "unreadable", unreadable, true },
        { "unknown kind", shell.write(QStringLiteral("notes.docx"), "PK"), false },
    };
    for (const BadFile &bad : cases) {
        SCOPED_TRACE(bad.name);
        if (bad.needsNonRoot && runningAsRoot())
            continue;
        const int windowsBefore = int(QApplication::topLevelWidgets().size());
        const Shell::Opened opened = shell.open(bad.path);
        EXPECT_EQ(opened.document, nullptr);
        EXPECT_FALSE(opened.error.failureReason().isEmpty());
        EXPECT_TRUE(shell.controller->documents().isEmpty());
        const QList<QMessageBox *> alerts = Shell::alerts(QStringLiteral("VLErrorAlert"));
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts.constFirst()->text().contains(QFileInfo(bad.path).fileName()));
        EXPECT_EQ(alerts.constFirst()->informativeText(), opened.error.failureReason());
        Shell::closeAlerts();
        // No window was made for it, shown or hidden.
        EXPECT_LE(int(QApplication::topLevelWidgets().size()), windowsBefore);
        EXPECT_TRUE(shell.controller->documentsToLoad().isEmpty());
    }
}

// Saving where nothing can be written reports the reason and keeps the
// document as it was, with its changes.
TEST(ProjectDocument, FailedSaveReportsAndKeepsTheChanges)
{
    Shell shell;
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    VLProjectDocument &document = *opened.document;
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Unsaved")));
    ASSERT_TRUE(document.hasUnsavedChanges());

    const QString locked = shell.path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString notAFolder = shell.write(QStringLiteral("file"), "x");
    struct Target {
        const char *name;
        QString path;
        bool needsNonRoot;
    };
    const Target targets[] = {
        { "read-only folder", locked + QStringLiteral("/plan.vlp3"), true },
        { "folder that is a file", notAFolder + QStringLiteral("/plan.vlp3"), false },
    };
    for (const Target &target : targets) {
      for (const bool inBackground : { false, true }) {
        SCOPED_TRACE(target.name);
        SCOPED_TRACE(inBackground ? "in the background" : "on this thread");
        if (target.needsNonRoot && runningAsRoot())
            continue; // the superuser writes into read-only folders
        VLError error;
        if (inBackground) {
            bool done = false;
            bool saved = true;
            document.saveToURLInBackground(target.path, [&](bool ok, const VLError &failure) {
                done = true;
                saved = ok;
                error = failure;
            });
            ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
            EXPECT_FALSE(saved);
        } else {
            EXPECT_FALSE(document.saveToURL(target.path, &error));
        }
        EXPECT_TRUE(error.failureReason().contains(QStringLiteral("plan.vlp3"))) << qPrintable(error.failureReason());
        EXPECT_TRUE(document.hasUnsavedChanges());
        EXPECT_FALSE(document.hasFileURL());
        EXPECT_TRUE(document.windowForSheet()->isWindowModified());
        EXPECT_FALSE(QFileInfo::exists(target.path));
        EXPECT_TRUE(taskNamed(document.plan(), QStringLiteral("Unsaved")));
      }
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// A window host that records what the document hands it.
class RecordingWindowHost : public VLDocumentWindowHost
{
public:
    explicit RecordingWindowHost(VLProjectDocument &)
        : m_window(std::make_unique<QMainWindow>())
    {
        m_window->resize(400, 300);
    }
    QMainWindow *window() const override { return m_window.get(); }
    void showWindow() override { m_window->show(); }
    void documentDidFinishLoading() override { ++finishedLoading; }
    void close() override { m_window->hide(); }
    QVariantMap viewState() const override { return currentState; }
    void setViewState(const QVariantMap &state) override { restoredStates.append(state); }
    void setCurrentStatus(const QString &text, int type) override { statuses.append({ text, type }); }

    QVariantMap currentState;
    QVariantList restoredStates;
    QList<std::pair<QString, int>> statuses;
    int finishedLoading = 0;

private:
    std::unique_ptr<QMainWindow> m_window;
};

struct FactoryScope {
    RecordingWindowHost *last = nullptr;
    FactoryScope()
    {
        VLProjectDocument::setWindowFactory([this](VLProjectDocument &document) {
            auto host = std::make_unique<RecordingWindowHost>(document);
            last = host.get();
            return host;
        });
    }
    ~FactoryScope() { VLProjectDocument::setWindowFactory({}); }
};

} // namespace

// The window the factory made shows the plan once it is read, records the
// view's state with every undo step and gets it back on undo, and shows
// saving in its status line; its close button asks about unsaved changes.
TEST(ProjectDocument, WindowHostGetsLoadingViewStateStatusAndTheCloseReview)
{
    FactoryScope factory;
    Shell shell;
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    VLProjectDocument &document = *opened.document;
    RecordingWindowHost *host = factory.last;
    ASSERT_TRUE(host);
    EXPECT_EQ(document.controller(), host);
    EXPECT_EQ(document.windowForSheet(), host->window());
    EXPECT_EQ(host->finishedLoading, 1);

    host->currentState = {{QStringLiteral("row"), 7}};
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Moved")));
    host->currentState = {{QStringLiteral("row"), 1}};
    document.undoManager().undo();
    ASSERT_EQ(host->restoredStates.size(), 1);
    EXPECT_EQ(host->restoredStates.constFirst(), QVariant(QVariantMap{{QStringLiteral("row"), 7}}));

    ASSERT_TRUE(document.saveToURL(shell.path(QStringLiteral("status.vlp3")), nullptr));
    ASSERT_EQ(host->statuses.size(), 2);
    EXPECT_EQ(host->statuses.at(0).second, VLUserInteraction::StatusWorking);
    EXPECT_EQ(host->statuses.at(1).second, VLUserInteraction::StatusDone);

    // The close button: Cancel keeps the window, Don't Save closes it.
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Unsaved")));
    host->window()->close();
    QTest::qWait(10);
    QList<QMessageBox *> review = Shell::alerts(QStringLiteral("VLReviewUnsavedChanges"));
    ASSERT_EQ(review.size(), 1);
    EXPECT_EQ(review.constFirst()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(review.constFirst()->text().contains(QStringLiteral("status")));
    Shell::answer(review.constFirst(), QMessageBox::Cancel);
    EXPECT_EQ(shell.controller->documents().size(), 1);
    EXPECT_TRUE(host->window()->isVisible());

    host->window()->close();
    QTest::qWait(10);
    review = Shell::alerts(QStringLiteral("VLReviewUnsavedChanges"));
    ASSERT_EQ(review.size(), 1);
    Shell::answer(review.constFirst(), QMessageBox::Discard);
    EXPECT_TRUE(shell.controller->documents().isEmpty());
}

// While a large plan reads, the interface thread goes on serving its
// events: a timer keeps ticking, the loading table holds the file, and the
// window appears only once the plan is there.
TEST(ProjectDocument, InterfaceThreadStaysResponsiveWhileALargePlanReads)
{
    Shell shell;
    // A flat plan of many tasks in MS Project XML.
    QByteArray xml = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                     "<StartDate>2024-01-08T08:00:00</StartDate><Tasks>";
    constexpr int taskCount = 8000;
    for (int uid = 1; uid <= taskCount; ++uid) {
        xml += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Task %1</Name><OutlineLevel>1</OutlineLevel>"
                              "<Start>2024-01-08T08:00:00</Start><Duration>PT16H0M0S</Duration>"
                              "%2</Task>")
                   .arg(uid)
                   .arg(uid > 1 ? QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>1</Type>"
                                                 "</PredecessorLink>")
                                      .arg(uid - 1)
                                : QString())
                   .toUtf8();
    }
    xml += "</Tasks></Project>";
    const QString path = shell.write(QStringLiteral("large.xml"), xml);

    int ticksWhileReading = 0;
    bool sawLoading = false;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!shell.controller->documentsToLoad().isEmpty()) {
            sawLoading = true;
            ++ticksWhileReading;
            EXPECT_TRUE(shell.controller->documents().isEmpty());
        }
    });
    QList<VLNotification> loading;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const quint64 started = center.addObserver(VLDocumentLoadingStartNotification, nullptr,
        [&loading](const VLNotification &notification) { loading.append(notification); });
    const quint64 ready = center.addObserver(VLDocumentLoadingReadyNotification, nullptr,
        [&loading](const VLNotification &notification) { loading.append(notification); });
    ticker.start();
    const Shell::Opened opened = shell.open(path, 120000);
    ticker.stop();
    center.removeObserver(started);
    center.removeObserver(ready);
    ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
    // Both came with the document as the plan's own notifications name it.
    ASSERT_EQ(loading.size(), 2);
    const VLDocument *asModelDocument = opened.document;
    for (const VLNotification &notification : loading) {
        EXPECT_EQ(notification.object, asModelDocument);
        EXPECT_EQ(notification.userInfo.value(VLDocumentLoadingURLKey).toString(), path);
        EXPECT_EQ(notification.userInfo.value(VLDocumentLoadingTypeKey).toString(), VLMSProjectXMLType);
    }
    EXPECT_TRUE(sawLoading);
    // A read on this thread would block the timer for the whole read; how
    // long the interface thread is held at most is measured by the open
    // benchmark (bench/DocumentOpenBench), not here.
    EXPECT_GT(ticksWhileReading, 2);
    EXPECT_EQ(opened.document->plan().tasks().size(), taskCount + 1);
}

// Save in the review of an untitled plan asks for the file first; the plan
// closes once it is written there, and stays when the panel is cancelled.
TEST(ProjectDocument, SavingAnUntitledPlanFromTheReviewAsksForTheFile)
{
    Shell shell;
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    ASSERT_TRUE(typeIntoSheet(*opened.document, QStringLiteral("Second Task"), VLTaskNameForDisclosure,
        QStringLiteral("To be saved")));
    const QString target = shell.path(QStringLiteral("chosen.vlp3"));
    for (const bool choose : { false, true }) {
        SCOPED_TRACE(choose ? "chosen" : "cancelled");
        opened.document->requestClose();
        QList<QMessageBox *> review = Shell::alerts(QStringLiteral("VLReviewUnsavedChanges"));
        ASSERT_EQ(review.size(), 1);
        Shell::answer(review.constFirst(), QMessageBox::Save);
        QFileDialog *panel = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            panel = opened.document->windowForSheet()->findChild<QFileDialog *>(QStringLiteral("VLSavePanel"));
            return panel && panel->isVisible();
        }, 5000));
        if (choose) {
            panel->selectFile(target);
            QMetaObject::invokeMethod(panel, "accept");
        } else {
            panel->reject();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return shell.controller->documents().isEmpty() == choose; }, 30000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QFileInfo::exists(target), choose);
    }
    EXPECT_EQ(shell.controller->recentDocumentURLs().value(0), target);
}

// Save encodes a snapshot of the plan and answers at once: an edit made while
// the file is written lands in the plan, is not in the file, and leaves the
// plan to be saved; the file is the one a save on this thread writes of the
// same plan. The Save command saves so too.
TEST(ProjectDocument, SaveWritesASnapshotWhileEditsGoOn)
{
    Shell shell;
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    VLProjectDocument &document = *opened.document;
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Snapshot")));
    const QStringList snapshot = planSnapshot(document.plan());
    const QByteArray onThisThread = document.dataOfType(VLProjectDocument::defaultType(), nullptr);

    const QString target = shell.path(QStringLiteral("snapshot.vlp3"));
    bool done = false;
    bool saved = false;
    document.saveToURLInBackground(target, [&](bool ok, const VLError &) {
        done = true;
        saved = ok;
    });
    EXPECT_TRUE(document.isSaving());
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Snapshot"), VLTaskNameForDisclosure, QStringLiteral("Edited meanwhile")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    EXPECT_TRUE(saved);
    EXPECT_FALSE(document.isSaving());
    EXPECT_EQ(fileBytes(target), onThisThread);
    EXPECT_EQ(document.fileURL(), target);
    EXPECT_TRUE(taskNamed(document.plan(), QStringLiteral("Edited meanwhile")));
    EXPECT_TRUE(document.hasUnsavedChanges());
    EXPECT_TRUE(document.windowForSheet()->isWindowModified());
    // Undoing the edit brings back the plan that was saved.
    document.undoManager().undo();
    EXPECT_FALSE(document.hasUnsavedChanges());
    EXPECT_EQ(planSnapshot(document.plan()), snapshot);

    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Snapshot"), VLTaskNameForDisclosure, QStringLiteral("By the command")));
    const QStringList commanded = planSnapshot(document.plan());
    bool commandDone = false;
    bool commandSaved = false;
    document.saveDocument([&](bool ok) {
        commandDone = true;
        commandSaved = ok;
    });
    EXPECT_FALSE(commandDone) << "the Save command waited for the file";
    ASSERT_TRUE(QTest::qWaitFor([&] { return commandDone; }, 30000));
    EXPECT_TRUE(commandSaved);
    EXPECT_FALSE(document.hasUnsavedChanges());
    shell.controller->closeDocument(&document);
    const Shell::Opened reopened = shell.open(target);
    ASSERT_TRUE(reopened.document);
    EXPECT_EQ(planSnapshot(reopened.document->plan()), commanded);
}

namespace {

int modeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

} // namespace

// Before Save writes over its file it looks whether another program replaced
// or deleted it since it was read or saved (its size and time, and its bytes
// when those agree), and asks on the window: overwrite, save elsewhere, or
// cancel.
TEST(ProjectDocument, SaveAsksBeforeWritingOverAFileChangedOnDisk)
{
    Shell shell;
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    VLProjectDocument &document = *opened.document;
    ASSERT_TRUE(document.saveToURL(shell.path(QStringLiteral("plan.vlp3")), nullptr));

    enum Disk { Untouched, Replaced, ReplacedKeepingSizeAndTime, Deleted };
    enum Answer { NotAsked, Overwrite, Cancel, Elsewhere };
    struct Case {
        const char *name;
        Disk disk;
        Answer answer;
    };
    const Case cases[] = {
        { "untouched", Untouched, NotAsked },
        { "replaced, cancelled", Replaced, Cancel },
        { "replaced keeping size and time, overwritten", ReplacedKeepingSizeAndTime, Overwrite },
        { "deleted, saved again", Deleted, Overwrite },
        { "replaced, saved elsewhere", Replaced, Elsewhere },
        { "untouched after saving elsewhere", Untouched, NotAsked },
    };
    QString name = QStringLiteral("Second Task");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = document.fileURL();
        ASSERT_TRUE(typeIntoSheet(document, name, VLTaskNameForDisclosure, QString::fromLatin1(c.name)));
        name = QString::fromLatin1(c.name);
        QByteArray other;
        if (c.disk == Replaced) {
            other = "another program's version";
            shell.write(QFileInfo(path).fileName(), other);
        } else if (c.disk == ReplacedKeepingSizeAndTime) {
            const QDateTime time = QFileInfo(path).lastModified();
            other = fileBytes(path);
            other[other.size() / 2] = char(~other.at(other.size() / 2));
            shell.write(QFileInfo(path).fileName(), other);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        } else if (c.disk == Deleted) {
            ASSERT_TRUE(QFile::remove(path));
        }
        bool done = false;
        bool saved = false;
        document.saveDocument([&](bool ok) {
            done = true;
            saved = ok;
        });
        const QString elsewhere = shell.path(QStringLiteral("elsewhere.vlp3"));
        if (c.answer != NotAsked) {
            QList<QMessageBox *> asked;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                asked = Shell::alerts(QStringLiteral("VLFileChangedOnDiskAlert"));
                return !asked.isEmpty();
            }, 10000));
            QMessageBox *box = asked.constFirst();
            EXPECT_EQ(box->windowModality(), Qt::WindowModal);
            EXPECT_EQ(box->parentWidget(), document.windowForSheet());
            EXPECT_TRUE(box->text().contains(QFileInfo(path).fileName()));
            EXPECT_EQ(box->text().contains(QStringLiteral("deleted")), c.disk == Deleted);
            const QMessageBox::ButtonRole role = c.answer == Overwrite ? QMessageBox::AcceptRole
                : c.answer == Elsewhere                                 ? QMessageBox::ActionRole
                                                                        : QMessageBox::RejectRole;
            ASSERT_TRUE(Shell::answer(box, role));
            if (c.answer == Elsewhere) {
                QFileDialog *panel = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    panel = document.windowForSheet()->findChild<QFileDialog *>(QStringLiteral("VLSavePanel"));
                    return panel && panel->isVisible();
                }, 5000));
                panel->selectFile(elsewhere);
                QMetaObject::invokeMethod(panel, "accept");
            }
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
        EXPECT_TRUE(Shell::alerts(QStringLiteral("VLFileChangedOnDiskAlert")).isEmpty());
        EXPECT_EQ(saved, c.answer != Cancel);
        EXPECT_EQ(document.hasUnsavedChanges(), c.answer == Cancel);
        EXPECT_EQ(document.fileURL(), c.answer == Elsewhere ? elsewhere : path);
        // The other program's version is kept unless the user chose to
        // write over it.
        if (c.answer == Cancel || c.answer == Elsewhere)
            EXPECT_EQ(fileBytes(path), other);
        else
            EXPECT_TRUE(VLNativeProjectFormat::propertiesOfFile(path).has_value());
    }
}

// Recovery copies hold unsaved work: readable by the user alone, in a folder
// only the user can open, even one that was made open to others.
TEST(ProjectDocument, RecoveryCopiesAreTheUsersAlone)
{
    Shell shell;
    const QString folder = VLProjectDocument::autosaveFolder();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    VLProjectDocument &document = *opened.document;
    document.setAutosaveDelay(10);
    QString name = QStringLiteral("Second Task");
    for (const bool byTimer : { true, false }) {
        SCOPED_TRACE(byTimer ? "autosaved by the timer" : "autosaved at once");
        document.removeAutosave();
        const QString edited = byTimer ? QStringLiteral("Timer") : QStringLiteral("At once");
        ASSERT_TRUE(typeIntoSheet(document, name, VLTaskNameForDisclosure, edited));
        name = edited;
        if (byTimer) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return document.hasAutosave() && !document.isSaving(); }, 30000));
        } else {
            VLError error;
            ASSERT_TRUE(document.autosave(&error)) << qPrintable(error.failureReason());
        }
        EXPECT_EQ(modeOf(document.autosaveFilePath()), 0600);
        EXPECT_EQ(modeOf(document.autosaveInfoPath()), 0600);
        EXPECT_EQ(modeOf(QFileInfo(document.autosaveFilePath()).path()), 0700);
    }
}

// A document closed while its recovery copy is written leaves none behind,
// nor the copy's temporary files: the next start must not offer work the
// user discarded.
TEST(ProjectDocument, ClosingDuringAnAutosaveLeavesNoRecoveryCopy)
{
    Shell shell;
    for (const bool waitFirst : { false, true }) {
        SCOPED_TRACE(waitFirst ? "closed as the copy ends" : "closed at once");
        VLProjectDocument document;
        ASSERT_TRUE(document.initWithTemplate(VLStandardTemplateName, nullptr));
        bool done = false;
        document.autosaveInBackground([&done](bool, const VLError &) { done = true; });
        if (waitFirst)
            ASSERT_TRUE(QTest::qWaitFor([&] { return document.hasAutosave(); }, 30000));
        document.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
        EXPECT_FALSE(document.hasAutosave());
        EXPECT_TRUE(QDir(VLProjectDocument::autosaveFolder()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(shell.controller->autosavedDocumentPaths().isEmpty());
    }
}

// Removing a recovery copy frees its name at once and deletes the file on a
// worker (deleting a large file waits on the disk); what a quit halfway
// left is removed by the next look for recovery copies.
TEST(ProjectDocument, RemovedRecoveryCopiesFreeTheirNameAtOnceAndLeaveNothing)
{
    Shell shell;
    const Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document);
    VLProjectDocument &document = *opened.document;
    ASSERT_TRUE(typeIntoSheet(document, QStringLiteral("Second Task"), VLTaskNameForDisclosure, QStringLiteral("Kept")));
    VLError error;
    ASSERT_TRUE(document.autosave(&error)) << qPrintable(error.failureReason());
    const QString copy = document.autosaveFilePath();
    ASSERT_TRUE(QFileInfo::exists(copy));
    const QDir folder = QFileInfo(copy).dir();
    QFile leftover(folder.filePath(QStringLiteral(".old.vlp3.removing-0123")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    document.removeAutosave();
    EXPECT_FALSE(QFileInfo::exists(copy)) << "the name is free when the call returns";
    VLProjectDocument::removeLeftoversOfRemovals(folder.path());
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(folder.entryList({ QStringLiteral(".*removing*") }, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(document.hasAutosave());
}
