// The document window's commands as a user reaches them on a real plan:
// the status line fed from any thread, exports through the export panel
// (and their failures), the print and image previews that take the
// window's content, imports of tasks, resources and projects, templates,
// shared copies and the feedback menu.
#include "DocumentTestSupport.h"
#include "VLSchedulingMessagesController.h"

#include "VLContentViewDisplayConfig.h"
#include "VLDocumentWindowController.h"
#include "VLContentView.h"
#include "VLExportPropsController.h"
#include "VLFeedbackPopoverController.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLCommons.h"
#include "VLUserInteraction.h"
#include "VLImagePreviewView.h"
#include "VLImportExportOptions.h"
#include "VLNativeProjectFormat.h"
#include "VLPresentation.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLSharingService.h"
#include "VLTemplateChooserWindowController.h"
#include "VLTemplates.h"
#include "VLToolbarStatusView.h"
#include "VLUndoManager.h"
#include "VLResourceListController.h"
#include "VLResourcePickerController.h"
#include "VLShareAppointmentsSheetController.h"
#include "VLPopover.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QComboBox>
#include <QRadioButton>
#include <QFileDialog>
#include <QPushButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include "VLPrintPreviewViewController.h"
#include "VLPrintView.h"
#include <QToolBar>

using namespace documenttest;

namespace {

// The sample plan opened as File > Open opens it, in its window.
struct CommandsWindow : SamplePlanWindow {
    VLGridView *grid() const
    {
        VLContentView *view = window->currentView();
        return view ? view->gridView() : nullptr;
    }
    QString currentViewName() const { return VLPresentation::of(plan()).currentViewName(); }
    QAction *windowAction(const char *name) const
    {
        for (QAction *action : window->windowActions())
            if (action->objectName() == QLatin1String(name))
                return action;
        return nullptr;
    }
};

#define OPEN_SAMPLE_OR_SKIP(w) SAMPLE_PLAN_WINDOW_OR_SKIP(CommandsWindow, w)

// The visible panel of that name on the window, waited for.
QFileDialog *waitForPanel(QWidget *window, const QString &name)
{
    QFileDialog *panel = nullptr;
    QTest::qWaitFor([&] {
        panel = window->findChild<QFileDialog *>(name);
        return panel && panel->isVisible();
    }, 5000);
    return panel && panel->isVisible() ? panel : nullptr;
}

// Chooses the file in the panel as a user does, and presses its OK.
bool answerPanel(QWidget *window, const QString &name, const QString &file)
{
    QFileDialog *panel = waitForPanel(window, name);
    if (!panel)
        return false;
    // A name field being typed in keeps its text: the user's typing is
    // the name then.
    if (auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); name && name->hasFocus())
        name->clearFocus();
    panel->selectFile(file);
    QMetaObject::invokeMethod(panel, "accept");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T>
T *visibleTopLevel(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *found = qobject_cast<T *>(widget); found && found->objectName() == name && found->isVisible())
            return found;
    return nullptr;
}

// A sharing service of the test's own: it keeps the files it was handed and
// reports back when told.
class RecordingSharingService : public VLSharingService
{
public:
    QString title() const override { return QStringLiteral("Test Share"); }
    bool canPerformWithItems(const QStringList &) const override { return true; }
    void performWithItems(const QStringList &files) override
    {
        setAttachmentFileURLs(files);
        received = files;
    }
    void finish(bool ok) { ok ? reportShared() : reportFailed(QStringLiteral("refused")); }
    QStringList received;
};

} // namespace

TEST(WindowCommands, StatusFromAnyThreadReachesTheStatusLine)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    // A worker's status is shown before its call returns.
    QString seenByWorker;
    QFuture<void> worker = QtConcurrent::run([&] {
        c.setCurrentStatus(QStringLiteral("Recalculating"), VLUserInteraction::StatusWorking);
        seenByWorker = c.lastStatusMessage();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isFinished(); }, 10000));
    EXPECT_EQ(seenByWorker, QStringLiteral("Recalculating"));
    if (VLToolbarStatusView *view = c.statusView()) {
        EXPECT_EQ(view->statusString(), QStringLiteral("Recalculating"));
        EXPECT_TRUE(view->showProgress());
        EXPECT_EQ(view->numberOfErrors(), (unsigned long)w.plan().errors().size());
    }
    c.setCurrentStatusText(QStringLiteral("Done here"));
    EXPECT_EQ(c.lastStatusMessage(), QStringLiteral("Done here"));
    if (VLToolbarStatusView *view = c.statusView())
        EXPECT_FALSE(view->showProgress());
    c.resetCurrentStatus();
    EXPECT_TRUE(c.lastStatusMessage().isEmpty());
    // The document's own save reports through the window.
    VLError error;
    ASSERT_TRUE(w.document->saveToURL(w.shell.path(QStringLiteral("status.vlp3")), &error));
    EXPECT_EQ(c.lastStatusMessage(), VLLocalizedString(VLStandardStringTable, QStringLiteral("SavingDone"), QString()));
}

TEST(WindowCommands, ExportCommandWritesEachKindThroughThePanel)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    struct Case {
        int tab;
        const char *file;
        QByteArray starts;
    };
    const Case cases[] = {
        { 1, "out.xml", "<?xml" },
        { 2, "out.csv", "" },
        { 3, "out.ics", "BEGIN:VCALENDAR" },
        { 4, "out.opml", "<?xml" },
        { 5, "out.png", "\x89PNG" },
        { 5, "out.jpg", "\xff\xd8" },
        { 6, "out.pdf", "%PDF" },
    };
    const QString saved = VLLocalizedString(VLStandardStringTable, QStringLiteral("SavingDone"), QString());
    for (const Case &row : cases) {
        SCOPED_TRACE(row.file);
        const QString path = w.shell.path(QString::fromLatin1(row.file));
        c.resetCurrentStatus();
        ASSERT_TRUE(c.performCommand(QStringLiteral("export"), row.tab));
        // The export sheet first: the picture's format, a PDF on one page.
        auto *sheet = c.window()->findChild<VLExportPropsController *>(QStringLiteral("VLExportPropsSheet"));
        ASSERT_TRUE(sheet && sheet->isVisible());
        if (auto *format = sheet->findChild<QComboBox *>(QStringLiteral("imageFormat")); row.tab == 5)
            format->setCurrentIndex(format->findData(QByteArray(row.file).endsWith("png") ? 4 : 3));
        if (row.tab == 6)
            sheet->findChild<QRadioButton *>(QStringLiteral("useSinglePage"))->setChecked(true);
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        ASSERT_TRUE(answerPanel(c.window(), QStringLiteral("VLExportPanel"), path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.lastStatusMessage() == saved; }, 10000)) << qPrintable(c.lastStatusMessage());
        const QByteArray bytes = fileBytes(path);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes.startsWith(row.starts));
        EXPECT_FALSE(c.isContentSwapped()) << "a PDF on one page needs no preview";
    }
    // The XML export is the whole plan, read back as MS Project XML.
    VLProject readBack;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(readBack, fileBytes(w.shell.path(QStringLiteral("out.xml"))), &error))
        << qPrintable(error.failureReason());
    EXPECT_EQ(readBack.tasks().size(), w.plan().tasks().size());
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("export"), 7));
}

TEST(WindowCommands, FailedExportShowsTheErrorInsteadOfSaved)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    QStringList targets = { w.shell.path(QStringLiteral("missing/folder/out.xml")) };
    // Root writes into read-only folders.
    if (!runningAsRoot()) {
        QDir().mkpath(w.shell.path(QStringLiteral("locked")));
        QFile::setPermissions(w.shell.path(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        targets << w.shell.path(QStringLiteral("locked/out.xml"));
    }
    const QString saved = VLLocalizedString(VLStandardStringTable, QStringLiteral("SavingDone"), QString());
    for (const QString &target : targets) {
        SCOPED_TRACE(qPrintable(target));
        c.exportTo(target, { { VLMappingInfoFileExtensionKey, QStringLiteral("xml") } });
        ASSERT_TRUE(QTest::qWaitFor([] { return !Shell::alerts(QStringLiteral("VLErrorAlert")).isEmpty(); }, 10000));
        QMessageBox *alert = Shell::alerts(QStringLiteral("VLErrorAlert")).constFirst();
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(alert->text().contains(QStringLiteral("out.xml")));
        EXPECT_FALSE(alert->informativeText().isEmpty());
        EXPECT_NE(c.lastStatusMessage(), saved);
        EXPECT_FALSE(QFileInfo::exists(target));
        Shell::closeAlerts();
    }
    QFile::setPermissions(w.shell.path(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(WindowCommands, PrintPreviewTakesTheContentAndGivesItBack)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    QMainWindow *window = c.window();
    // Toolbar items: an ordinary one and the status item, which stays.
    QAction *share = c.toolbar()->addAction(QStringLiteral("Share"));
    share->setObjectName(QStringLiteral("VLToolbarItemShare"));
    QAction *status = c.toolbar()->addAction(QStringLiteral("Status"));
    status->setObjectName(QStringLiteral("VLToolbarStatusView"));
    QWidget *content = window->centralWidget();
    ASSERT_TRUE(w.grid());
    w.grid()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.grid(); }, 2000));

    ASSERT_TRUE(c.performCommand(QStringLiteral("showPrintPreview")));
    ASSERT_TRUE(c.isContentSwapped());
    ASSERT_TRUE(c.isPrintPreviewActive());
    EXPECT_EQ(window->centralWidget(), c.printPreview());
    EXPECT_FALSE(content->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.printPreview()->printView()->pageCount() >= 1; }, 5000));
    EXPECT_FALSE(share->isEnabled());
    EXPECT_TRUE(status->isEnabled());
    // No second preview while one is shown, by command or directly.
    EXPECT_FALSE(c.performCommand(QStringLiteral("showPrintPreview")));
    c.showImagePreview(QImage(20, 20, QImage::Format_ARGB32), QRectF(0, 0, 10, 10));
    EXPECT_EQ(window->centralWidget(), c.printPreview());
    // Text edited and left while the preview is up leaves the toolbar
    // locked.
    auto *field = new QLineEdit(c.printPreview());
    field->show();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.isTextEditingLocked(); }, 2000));
    c.printPreview()->buttonDone()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.isTextEditingLocked(); }, 2000));
    EXPECT_FALSE(share->isEnabled());
    // Undo acts on the preview's own history, not on the plan: offered once
    // the preview holds a step.
    EXPECT_EQ(c.windowWillReturnUndoManager(), c.printPreview()->undoManager());
    EXPECT_FALSE(w.windowAction("VLUndo")->isEnabled());
    VLUndoManager &previewHistory = *c.printPreview()->undoManager();
    previewHistory.registerUndo(&previewHistory, [] {});
    previewHistory.runLoopPassEnded();
    ASSERT_TRUE(w.windowAction("VLUndo")->isEnabled());

    QTest::mouseClick(c.printPreview()->buttonDone(), Qt::LeftButton);
    EXPECT_FALSE(c.isContentSwapped());
    EXPECT_EQ(window->centralWidget(), content);
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(share->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w.grid());
    EXPECT_EQ(c.windowWillReturnUndoManager(), &w.document->undoManager());
}

TEST(WindowCommands, PdfWithPrintLayoutExportsFromThePreviewOrCancels)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    const QVariantMap options = { { VLMappingInfoFileExtensionKey, QStringLiteral("pdf") },
        { VLMappingInfoPdfPageLayoutKey, int(VLImportExportOptions::PdfPrintSettings) } };
    for (const bool exports : { false, true }) {
        SCOPED_TRACE(exports ? "export" : "cancel");
        const QString path = w.shell.path(exports ? QStringLiteral("e.pdf") : QStringLiteral("c.pdf"));
        c.exportTo(path, options);
        ASSERT_TRUE(c.isPrintPreviewActive());
        VLPrintPreviewViewController *preview = c.printPreview();
        QTest::mouseClick(exports ? preview->buttonPrint() : preview->buttonDone(), Qt::LeftButton);
        EXPECT_FALSE(c.isContentSwapped());
        EXPECT_EQ(QFileInfo::exists(path), exports);
        if (exports)
            EXPECT_TRUE(fileBytes(path).startsWith("%PDF"));
    }
}

TEST(WindowCommands, ImagePreviewLeavesNoUndoAndEndsWithItsAnimation)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    QMainWindow *window = c.window();
    QWidget *content = window->centralWidget();
    // A change to undo later.
    const qsizetype resources = w.plan().resources().size();
    w.document->undoManager().runLoopPassEnded();
    ASSERT_TRUE(w.plan().createResources(1, VLResourceKind::Work, -1));
    w.document->undoManager().runLoopPassEnded();
    ASSERT_EQ(w.plan().resources().size(), resources + 1);
    ASSERT_TRUE(w.document->undoManager().canUndo());

    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    c.showImagePreview(image, QRectF(5, 5, 8, 6));
    ASSERT_TRUE(c.isContentSwapped());
    ASSERT_TRUE(c.imagePreview());
    EXPECT_EQ(window->centralWidget(), c.imagePreview());
    EXPECT_FALSE(c.isPrintPreviewActive());
    EXPECT_EQ(c.windowWillReturnUndoManager(), nullptr);
    EXPECT_FALSE(w.windowAction("VLUndo")->isEnabled());
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("showPrintPreview")));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.plan().resources().size(), resources + 1);

    // Escape shrinks the image back; its end puts the content back.
    QTest::keyClick(c.imagePreview(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.isContentSwapped(); }, 5000));
    EXPECT_EQ(window->centralWidget(), content);
    EXPECT_TRUE(w.windowAction("VLUndo")->isEnabled());
    w.windowAction("VLUndo")->trigger();
    EXPECT_EQ(w.plan().resources().size(), resources);
}

TEST(WindowCommands, ClosingTheWindowOrReviewingBeforeQuitEndsThePreviewFirst)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    QWidget *content = c.window()->centralWidget();
    // The review of unsaved plans before quitting.
    c.showPrintPreview();
    ASSERT_TRUE(c.isPrintPreviewActive());
    w.shell.controller->reviewUnsavedDocuments([](bool) {});
    EXPECT_FALSE(c.isContentSwapped());
    EXPECT_EQ(c.window()->centralWidget(), content);
    documenttest::Shell::closeAlerts();
    // Closing the window.
    c.showPrintPreview();
    ASSERT_TRUE(c.isPrintPreviewActive());
    c.close();
    EXPECT_FALSE(c.isContentSwapped());
    EXPECT_EQ(c.window()->centralWidget(), content);
}

TEST(WindowCommands, CsvTaskImportFromTheResourceSheetSwitchesToTheGanttChart)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    c.onViewEntryClicked(VLResourceSheetViewName);
    ASSERT_EQ(w.currentViewName(), VLResourceSheetViewName);
    const QString csv = w.shell.write(QStringLiteral("tasks.csv"), "Task Name;Duration\nDraft;3d\nPublish;1d\n");
    ASSERT_TRUE(c.performCommand(QStringLiteral("importTasks")));
    ASSERT_TRUE(answerPanel(c.window(), QStringLiteral("VLImportPanel"), csv));
    ASSERT_TRUE(QTest::qWaitFor([] { return visibleImportSheet() != nullptr; }, 5000));
    EXPECT_EQ(w.currentViewName(), VLTaskGanttViewName);
    VLTextImportSheetController *sheet = visibleImportSheet();
    EXPECT_EQ(sheet->parentWidget()->window(), c.window());
    const qsizetype before = w.plan().tasks().size();
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.plan().tasks().size() == before + 2; }, 5000));
    EXPECT_TRUE(taskNamed(w.plan(), QStringLiteral("Publish")));
}

TEST(WindowCommands, XmlTaskImportAddsTheTasksInOneUndoStep)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    const QString fixture = w.shell.writeFixturePlan();
    const QStringList before = planSnapshot(w.plan());
    const qsizetype count = w.plan().tasks().size();
    w.document->undoManager().runLoopPassEnded();
    ASSERT_TRUE(c.performCommand(QStringLiteral("importTasks")));
    ASSERT_TRUE(answerPanel(c.window(), QStringLiteral("VLImportPanel"), fixture));
    // The file's resources share names with the plan's: the window asks
    // whether the tasks take the plan's resources, and the import ends with
    // the answer.
    VLSchedulingMessagesController *question = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (question = VLSchedulingMessagesController::visibleController()) != nullptr; }, 5000));
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_EQ(question->parentWidget()->window(), c.window());
    question->okButton()->click();
    w.document->undoManager().runLoopPassEnded();
    EXPECT_GT(w.plan().tasks().size(), count);
    EXPECT_TRUE(Shell::alerts(QStringLiteral("VLErrorAlert")).isEmpty());
    w.windowAction("VLUndo")->trigger();
    EXPECT_EQ(w.plan().tasks().size(), count);
    EXPECT_EQ(planSnapshot(w.plan()), before);
}

// File > Import > Resources reads the file and offers its resources in the
// resources library's picker; a file without resources says so.
TEST(WindowCommands, ResourcesFromAFileAreOfferedInTheResourcePicker)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    EXPECT_TRUE(c.validateUserInterfaceItem(QStringLiteral("importResources"), 0));
    EXPECT_TRUE(c.validateUserInterfaceItem(QStringLiteral("importResources"), 1));
    const QString fixture = w.shell.writeFixturePlan();
    ASSERT_TRUE(c.performCommand(QStringLiteral("importResources"), 1));
    ASSERT_TRUE(answerPanel(c.window(), QStringLiteral("VLImportPanel"), fixture));
    VLResourceListController *page = c.resourcesPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->resourcePicker() && page->resourcePicker()->popoverVisible(); }, 5000));
    EXPECT_TRUE(page->childView()->isVisible());
    EXPECT_GE(page->resourcePicker()->resources().size(), 2);
    page->resourcePicker()->hidePopover();

    const QString empty = w.shell.write(QStringLiteral("empty.xml"),
        "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Name>x</Name></Project>");
    ASSERT_TRUE(c.performCommand(QStringLiteral("importResources"), 1));
    ASSERT_TRUE(answerPanel(c.window(), QStringLiteral("VLImportPanel"), empty));
    QMessageBox *alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto alerts = Shell::alerts(QStringLiteral("VLErrorAlert"));
        alert = alerts.isEmpty() ? nullptr : alerts.first();
        return alert != nullptr;
    }, 5000));
    EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("no resources")) || alert->text().contains(QStringLiteral("no resources")))
        << qPrintable(alert->text() + QLatin1Char('|') + alert->informativeText());
    alert->close();
}

TEST(WindowCommands, ProjectImportOfADamagedFileShowsTheError)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    const QString damaged = w.shell.write(QStringLiteral("damaged.xml"), "<Project><Tasks><Task>");
    const qsizetype count = w.plan().tasks().size();
    ASSERT_TRUE(c.performCommand(QStringLiteral("importProject")));
    ASSERT_TRUE(answerPanel(c.window(), QStringLiteral("VLImportPanel"), damaged));
    ASSERT_TRUE(QTest::qWaitFor([] { return !Shell::alerts(QStringLiteral("VLErrorAlert")).isEmpty(); }, 5000));
    EXPECT_TRUE(Shell::alerts(QStringLiteral("VLErrorAlert")).constFirst()->text().contains(QStringLiteral("damaged.xml")));
    EXPECT_EQ(w.plan().tasks().size(), count);
    Shell::closeAlerts();
}

TEST(WindowCommands, TemplatesFromAPlanNamedPlanTakeTheNextFreeName)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    VLError error;
    ASSERT_TRUE(w.document->saveToURL(w.shell.path(QStringLiteral("Plan.vlp3")), &error));
    const QString folder = VLTemplates::userTemplatesFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QStringList expected = { QDir(folder).filePath(QStringLiteral("Plan.vlt3")),
        QDir(folder).filePath(QStringLiteral("Plan 1.vlt3")) };
    for (const QString &path : expected) {
        SCOPED_TRACE(qPrintable(path));
        ASSERT_TRUE(c.performCommand(QStringLiteral("saveAsTemplate")));
        QList<QMessageBox *> alerts = Shell::alerts(QStringLiteral("VLSaveAsTemplateAlert"));
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.constFirst()->buttons().size(), 3);
        QTest::mouseClick(alerts.constFirst()->findChild<QPushButton *>(QStringLiteral("toChooser")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 5000));
        VLProject read;
        ASSERT_TRUE(VLNativeProjectFormat::readFile(read, path, true, &error)) << qPrintable(error.failureReason());
        EXPECT_EQ(read.tasks().size(), w.plan().tasks().size());
        EXPECT_TRUE(QTest::qWaitFor([] { return VLTemplateChooserWindowController::isChooserVisible(); }, 5000));
        VLTemplateChooserWindowController::closeChooser();
    }
    // To a file of the user's choice instead.
    const QString chosen = w.shell.path(QStringLiteral("mine.vlt3"));
    ASSERT_TRUE(c.performCommand(QStringLiteral("saveAsTemplate")));
    QTest::mouseClick(Shell::alerts(QStringLiteral("VLSaveAsTemplateAlert")).constFirst()->findChild<QPushButton *>(
                          QStringLiteral("toFile")),
        Qt::LeftButton);
    ASSERT_TRUE(answerPanel(c.window(), QStringLiteral("VLTemplateSavePanel"), chosen));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(chosen); }, 5000));
    VLProject read;
    EXPECT_TRUE(VLNativeProjectFormat::readFile(read, chosen, true, &error)) << qPrintable(error.failureReason());
}

TEST(WindowCommands, SharedCopyIsAReadablePlanRemovedAfterTheReport)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    auto *service = static_cast<RecordingSharingService *>(
        VLSharingService::registerService(std::make_unique<RecordingSharingService>(), true));
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok ? "shared" : "failed");
        service->received.clear();
        // The share button's menu offers the service first.
        c.onShareToolbarButtonClicked();
        QMenu *menu = visibleTopLevel<QMenu>(QStringLiteral("VLShareMenu"));
        ASSERT_TRUE(menu);
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->actions().constFirst()->text(), service->title());
        menu->actions().constFirst()->trigger();
        menu->close();
        ASSERT_EQ(service->received.size(), 1);
        const QString copy = service->received.constFirst();
        const QString folder = QFileInfo(copy).absolutePath();
        EXPECT_EQ(QFileInfo(copy).suffix(), QStringLiteral("vlp3"));
        EXPECT_NE(QDir(folder), QDir::temp()) << "a folder of its own";
        VLProject read;
        VLError error;
        EXPECT_TRUE(VLNativeProjectFormat::readFile(read, copy, false, &error)) << qPrintable(error.failureReason());
        EXPECT_EQ(read.tasks().size(), w.plan().tasks().size());
        service->finish(ok);
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    VLSharingService::unregisterService(service);
}

TEST(WindowCommands, FeedbackMenuOpensThePopoverOfTheChosenKind)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    ASSERT_TRUE(c.performCommand(QStringLiteral("runFeedbackPanel")));
    QMenu *menu = visibleTopLevel<QMenu>(QStringLiteral("VLFeedbackMenu"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 3);
    menu->actions().at(1)->trigger();
    menu->close();
    VLFeedbackPopoverController *feedback = VLFeedbackPopoverController::sharedFeedbackController();
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->type(), VLFeedbackPopoverController::Sad);
    EXPECT_TRUE(feedback->popoverVisible());
    // The button again hides the open popover before offering the menu.
    c.runFeedbackPanel();
    EXPECT_TRUE(QTest::qWaitFor([] {
        VLFeedbackPopoverController *shown = VLFeedbackPopoverController::sharedFeedbackController();
        return !shown || !shown->popoverVisible();
    }, 5000));
    if (QMenu *again = visibleTopLevel<QMenu>(QStringLiteral("VLFeedbackMenu")))
        again->close();
    EXPECT_FALSE(c.validateUserInterfaceItem(QStringLiteral("_runFeedbackPanel"), 3));
}

// Share Appointments opens the sharing sheet on the window; the resources
// chosen in a resource view are its selected ones.
TEST(WindowCommands, ShareAppointmentsOpensTheSharingSheetWithTheChosenResources)
{
    OPEN_SAMPLE_OR_SKIP(w);
    VLDocumentWindowController &c = *w.window;
    for (const bool inResourceSheet : { false, true }) {
        SCOPED_TRACE(inResourceSheet ? "resource sheet" : "Gantt chart");
        if (inResourceSheet) {
            c.onViewEntryClicked(VLResourceSheetViewName);
            ASSERT_TRUE(w.grid());
            w.grid()->selectRow(0, false);
        }
        EXPECT_TRUE(c.performCommand(QStringLiteral("shareAppointments")));
        auto *sheet = dynamic_cast<VLShareAppointmentsSheetController *>(
            VLSheetController::visibleSheet(c.window(), QStringLiteral("VLShareAppointmentsSheet")));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(sheet->resourcePopUp()->currentIndex(),
            inResourceSheet ? VLShareAppointmentsSheetController::SelectedResources : VLShareAppointmentsSheetController::NoResources);
        sheet->cancelButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
