// The document window's longer commands: the status line, export, the
// previews that take the window's content, imports, saving as a template,
// sharing and feedback.
#include "VLDocumentWindowController.h"

#include "VLResourceListController.h"

#include "VLMessagesController.h"

#include "VLCommons.h"
#include "VLContentLayoutView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLContentView.h"
#include "VLError.h"
#include "VLFeedbackPopoverController.h"
#include "VLException.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLFileSaving.h"
#include "VLGridView.h"
#include "VLImageExportView.h"
#include "VLImagePreviewView.h"
#include "VLExportPropsController.h"
#include "VLImportExportOptions.h"
#include "VLTaskListImport.h"
#include "VLLocalizedString.h"
#include "VLNativeProjectFormat.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintPdf.h"
#include "VLPrintPreviewViewController.h"
#include "VLPrintView.h"
#include "VLProject.h"
#include "VLProjectDocument.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLSharingService.h"
#include "VLTasksAssignmentsView.h"
#include "VLTemplateChooserWindowController.h"
#include "VLTemplates.h"
#include "VLTextImportSheetController.h"
#include "VLToolbarStatusView.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <limits>
#include <memory>
#include <set>

namespace {

// The extensions of the window's own exports: the pictures of a view and
// the PDF.
bool VLIsViewPictureExtension(const QString &extension)
{
    static const QStringList pictures = { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("tiff") };
    return extension == QLatin1String("pdf") || pictures.contains(extension);
}

// What the sharing services are asked about: one plan file.
QStringList sharingSampleItems()
{
    return { QDir::temp().filePath(QStringLiteral("Untitled.vlp3")) };
}

QString commandText(const char *key, const char *fallback)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// Runs the work on the image export view of the whole current view (the
// content view composes it from its parts); false without a view.
bool commandWithViewExport(
    VLContentView *view, const QSizeF &maxSize, const std::function<bool(VLImageExportView &)> &work)
{
    return view && view->withImageExportView(maxSize, work);
}

// A row past the end: the imports append there.
constexpr qint64 commandRowAtEnd = std::numeric_limits<qint64>::max();

// Removes the shared copies of plans when their service reports back: the
// file and the private folder it was written into. It lives as long as the
// program, as the services do, so a late report never reaches a window
// that is gone.
class CommandSharedCopyCleaner : public VLSharingServiceDelegate
{
public:
    static CommandSharedCopyCleaner &shared()
    {
        static CommandSharedCopyCleaner cleaner;
        return cleaner;
    }
    void addFolder(const QString &folder) { m_folders.insert(folder); }
    void sharingServiceDidShareItems(VLSharingService *service, const QStringList &) override { remove(service); }
    void sharingServiceDidFailToShareItems(VLSharingService *service, const QStringList &, const QString &) override
    {
        remove(service);
    }

private:
    void remove(VLSharingService *service)
    {
        const QString file = service ? service->attachmentFileURLs().value(0) : QString();
        if (file.isEmpty())
            return;
        if (QFileInfo::exists(file))
            QFile::remove(file);
        // Only a folder made for the copy goes with it.
        const QString folder = QFileInfo(file).absolutePath();
        if (m_folders.erase(folder) != 0)
            QDir().rmdir(folder);
    }
    std::set<QString> m_folders;
};

// An open panel on the window for the extensions, answering the chosen file.
QFileDialog *commandOpenPanel(QWidget *window, const QStringList &extensions, std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("VLImportPanel"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    dialog->setNameFilter(
        commandText("VLImportFilter", "Files that can be imported (%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen](int result) {
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen(dialog->selectedFiles().constFirst());
    });
    dialog->open();
    return dialog;
}

// The grid of the current view, none for a view without one.
VLGridView *commandCurrentGrid(VLContentView *view)
{
    return view ? view->gridView() : nullptr;
}

} // namespace

void VLDocumentWindowController::buildSharingMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->clear();
    int tag = 1;
    for (VLSharingService *service : VLSharingService::sharingServicesForItems(sharingSampleItems())) {
        QAction *item = menu->addAction(QIcon::fromTheme(service->iconName()), service->title());
        bindCommand(item, QStringLiteral("shareCopy"), tag++);
    }
}

void VLDocumentWindowController::registerDocumentCommands()
{
    const auto unswapped = [this](int) { return !isContentSwapped(); };
    registerCommand(QStringLiteral("export"), [this](int tag) { exportDocument(tag); },
        [this](int tag) { return tag >= VLExportPropsController::XMLTab && tag <= VLExportPropsController::PDFTab && !isContentSwapped(); });
    registerCommand(QStringLiteral("showPrintPreview"), [this](int) { showPrintPreview(); }, unswapped);
    registerCommand(QStringLiteral("importTasks"), [this](int) { importTasks(); }, unswapped);
    // Tag 0 lists the people of the address book (the vCard files the
    // user chose) in the resources library, tag 1 reads another file.
    registerCommand(QStringLiteral("importResources"), [this](int tag) { importResources(tag); },
        [this](int tag) { return (tag == 0 || tag == 1) && !isContentSwapped(); });
    registerCommand(QStringLiteral("importProject"), [this](int) { importProject(); }, unswapped);
    registerCommand(QStringLiteral("saveAsTemplate"), [this](int) { saveAsTemplate(); }, unswapped);
    // The toolbar's Share and File > Share offer the same menu: both are
    // enabled only when a sharing service can take the plan.
    registerCommand(QStringLiteral("onShareToolbarButtonClicked"), [this](int) { onShareToolbarButtonClicked(); },
        [](int) { return !VLSharingService::sharingServicesForItems(sharingSampleItems()).empty(); });
    registerCommand(QStringLiteral("shareCopy"), [this](int tag) { shareCopy(tag); }, [](int tag) {
        return tag >= 1 && size_t(tag) <= VLSharingService::sharingServicesForItems(sharingSampleItems()).size();
    });
    registerCommand(QStringLiteral("shareAppointments"), [this](int) { shareAppointments(); }, unswapped);
    registerCommand(QStringLiteral("runFeedbackPanel"), [this](int) { runFeedbackPanel(); });
    registerCommand(QStringLiteral("_runFeedbackPanel"), [this](int tag) { runFeedbackPanelWithType(tag); },
        [](int tag) { return tag >= VLFeedbackPopoverController::Happy && tag <= VLFeedbackPopoverController::Support; });
}

// ---- Status line ----

void VLDocumentWindowController::setCurrentStatus(const QString &text, int type)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, text, type] { setCurrentStatus2(text, type); },
            Qt::BlockingQueuedConnection);
        return;
    }
    setCurrentStatus2(text, type);
}

void VLDocumentWindowController::setCurrentStatus2(const QString &text, int type)
{
    showStatus(text, QColor(), type == VLUserInteraction::StatusWorking);
    // A recalculation ends with its done status: its messages are new.
    if (type == VLUserInteraction::StatusDone)
        reloadProjectStates();
}

void VLDocumentWindowController::setCurrentStatusText(const QString &text)
{
    setCurrentAttributedStatusText(text, QColor());
}

void VLDocumentWindowController::setCurrentAttributedStatusText(const QString &text, const QColor &color)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, text, color] { showStatus(text, color, false); },
            Qt::BlockingQueuedConnection);
        return;
    }
    showStatus(text, color, false);
}

void VLDocumentWindowController::resetCurrentStatus()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { resetCurrentStatus(); }, Qt::BlockingQueuedConnection);
        return;
    }
    m_lastStatusMessage.clear();
    m_lastStatusColor = QColor();
    if (VLToolbarStatusView *view = statusView())
        view->setStatusString(QString(), 0, 0, false);
}

void VLDocumentWindowController::showStatus(const QString &text, const QColor &color, bool progress)
{
    m_lastStatusMessage = text;
    m_lastStatusColor = color;
    VLToolbarStatusView *view = statusView();
    if (!view)
        return;
    const VLProject *plan = project();
    view->setStatusString(text, color);
    view->setStatusString(text, plan->errors().size(), plan->warnings().size(), progress);
}

void VLDocumentWindowController::showLastStatusMessage()
{
    if (!m_lastStatusMessage.isEmpty())
        showStatus(m_lastStatusMessage, m_lastStatusColor, false);
}

void VLDocumentWindowController::reloadProjectStates()
{
    // A hidden messages page reads the lists when it is shown again.
    if (m_messagesPage && m_messagesPage->isVisible())
        m_messagesPage->reloadData();
    if (VLToolbarStatusView *view = statusView()) {
        view->setNumberOfErrors(project()->errors().size());
        view->setNumberOfWarnings(project()->warnings().size());
    }
}

// ---- Export ----

void VLDocumentWindowController::exportDocument(int tab)
{
    // The sheet asks for the format's settings and the file, then calls
    // exportTo(); pictures and PDFs show the whole current view as the
    // image export view draws it.
    VLIndexSet selected;
    if (VLGridView *grid = commandCurrentGrid(m_currentView))
        selected = VLIndexSet(grid->selectedRows().begin(), grid->selectedRows().end());
    VLContentViewDisplayConfig *config = m_currentView ? m_currentView->displayConfig() : nullptr;
    QPointer<VLDocumentWindowController> controller(this);
    VLExportPropsController::runModalSheet(window(), project(), config, &userDefaults(), tab, selected,
        documentBaseName(), [controller](const QString &path, const QVariantMap &options) {
            if (controller)
                controller->exportTo(path, options);
        });
}

void VLDocumentWindowController::exportTo(const QString &path, const QVariantMap &options)
{
    const QString extension = options.value(VLMappingInfoFileExtensionKey).toString();
    if (extension == QLatin1String("pdf")
        && options.value(VLMappingInfoPdfPageLayoutKey).toInt() == VLImportExportOptions::PdfPrintSettings) {
        exportPdfWithPreview(path);
        return;
    }
    setCurrentStatus2(commandText("Saving", "Saving…"), VLUserInteraction::StatusWorking);
    // The status is drawn before the export holds the interface thread.
    QTimer::singleShot(100, window(), [this, path, options] { finishExport(path, options); });
}

void VLDocumentWindowController::finishExport(const QString &path, const QVariantMap &options)
{
    const QString extension = options.value(VLMappingInfoFileExtensionKey).toString();
    VLError error;
    // The pictures of a view and its PDF are the window's; the rest is
    // written by the plan's formats.
    bool ok = false;
    if (extension == QLatin1String("pdf")) {
        // One page: the view's print fitted on a single page of its paper.
        std::unique_ptr<VLPrintView> view = currentPrintView();
        if (view) {
            std::shared_ptr<VLPrintInfo> settings = currentPrintSettings()->copy();
            settings->setRegisterUndo(false);
            settings->setContentScaleType(1);
            if (settings->legendPrintType() == 1)
                settings->setLegendPrintType(2);
            view->setConfig(settings);
            ok = VLWritePrintPdf(*view, path, documentBaseName(), &error);
        }
        if (!ok && error.failureReason().isEmpty())
            error = VLFileSaving::notSavedError(
                path, commandText("VLNothingToExport", "There is nothing to export."));
    } else if (VLIsViewPictureExtension(extension)) {
        ok = VLWriteImageExport(currentViewPicture(), path, extension, &error);
    } else {
        ok = VLProjectFiles::exportDataWithUrl(*project(), path, options, &error);
    }
    if (!ok) {
        resetCurrentStatus();
        VLProjectDocument::presentError(window(),
            commandText("VLExportFailedTitle", "The export to “%1” could not be written.")
                .arg(QFileInfo(path).fileName()),
            error);
        return;
    }
    setCurrentStatus2(commandText("SavingDone", "Saved"), VLUserInteraction::StatusDone);
}

QImage VLDocumentWindowController::currentViewPicture() const
{
    QImage picture;
    commandWithViewExport(m_currentView, VLImageExportView::bitmapExportMaximumSize(), [&](VLImageExportView &view) {
        picture = view.imageRepresentation();
        return !picture.isNull();
    });
    return picture;
}

// ---- Swapping the content ----

bool VLDocumentWindowController::isPrintPreviewActive() const
{
    return !m_printPreview.isNull();
}

VLPrintPreviewViewController *VLDocumentWindowController::printPreview() const
{
    return m_printPreview.data();
}

VLImagePreviewView *VLDocumentWindowController::imagePreview() const
{
    return m_imagePreview.data();
}

bool VLDocumentWindowController::swapContent(QWidget *replacement)
{
    if (isContentSwapped() || !m_window || !m_window->centralWidget()) {
        delete replacement;
        return false;
    }
    setToolbarItemsEnabled(false);
    QWidget *focus = QApplication::focusWidget();
    m_lastFirstResponder = focus && focus->window() == m_window.get() ? focus : nullptr;
    // The normal content stays a hidden child of the window, whole, until
    // it comes back.
    QWidget *content = m_window->takeCentralWidget();
    content->setParent(m_window.get());
    content->hide();
    m_savedContentView = content;
    m_window->setCentralWidget(replacement);
    // Until the preview names its own history there is none to undo.
    updateUndoActions();
    return true;
}

void VLDocumentWindowController::restoreContent()
{
    if (!isContentSwapped())
        return;
    QWidget *preview = m_window->takeCentralWidget();
    QWidget *content = m_savedContentView.data();
    m_window->setCentralWidget(content);
    content->show();
    if (m_lastFirstResponder)
        m_lastFirstResponder->setFocus(Qt::OtherFocusReason);
    else if (m_currentView && m_currentView->leftView())
        m_currentView->leftView()->setFocus(Qt::OtherFocusReason);
    m_savedContentView.clear();
    m_lastFirstResponder.clear();
    m_printPreview.clear();
    m_imagePreview.clear();
    // A text field that has the focus back keeps the toolbar locked.
    setToolbarItemsEnabled(!m_textEditingLocked);
    updateUndoActions();
    if (preview) {
        preview->hide();
        preview->deleteLater();
    }
    tile();
}

void VLDocumentWindowController::updateUndoActions()
{
    // Enabled only with a step to take, titled with its name ("Undo Typing"):
    // the keys answer only what the items offer.
    const VLUndoManager *undo = windowWillReturnUndoManager();
    const auto itemTitle = [](QString title) { return title.replace(QLatin1Char('&'), QLatin1String("&&")); };
    for (QAction *action : std::as_const(m_windowActions)) {
        if (action->objectName() == QLatin1String("VLUndo")) {
            action->setEnabled(undo && undo->canUndo());
            action->setText(itemTitle(undo ? undo->undoMenuItemTitle() : VLUndoManager::undoMenuTitleForUndoActionName({})));
        } else if (action->objectName() == QLatin1String("VLRedo")) {
            action->setEnabled(undo && undo->canRedo());
            action->setText(itemTitle(undo ? undo->redoMenuItemTitle() : VLUndoManager::redoMenuTitleForUndoActionName({})));
        }
    }
}

VLUndoManager *VLDocumentWindowController::windowWillReturnUndoManager() const
{
    if (m_printPreview)
        return m_printPreview->undoManager();
    if (isContentSwapped())
        return nullptr;
    return &m_document.undoManager();
}

std::unique_ptr<VLPrintView> VLDocumentWindowController::currentPrintView() const
{
    std::unique_ptr<VLPrintView> view = m_currentView ? m_currentView->printView() : nullptr;
    // A view that prints nothing of its own still prints its bands.
    if (!view)
        view = std::make_unique<VLPrintView>(&m_document);
    return view;
}

std::shared_ptr<VLPrintInfo> VLDocumentWindowController::currentPrintSettings() const
{
    const VLContentViewDisplayConfig *config = m_currentView ? m_currentView->displayConfig() : nullptr;
    if (config && config->printInfo())
        return config->printInfo();
    return VLPresentation::of(*project()).printInfo();
}

VLPrintPreviewViewController *VLDocumentWindowController::makePrintPreview()
{
    const QSize size = m_window && m_window->centralWidget() ? m_window->centralWidget()->size() : QSize(800, 500);
    auto *preview = new VLPrintPreviewViewController(size, &m_document);
    preview->setUserDefaults(&userDefaults());
    QPointer<VLDocumentWindowController> controller(this);
    preview->setStatusHandler([controller](const QString &text, int type) {
        if (controller)
            controller->setCurrentStatus2(text, type);
    });
    const VLContentViewDisplayConfig *config = m_currentView ? m_currentView->displayConfig() : nullptr;
    preview->setPrintView(currentPrintView(), config ? config->printInfo() : nullptr,
        VLPresentation::of(*project()).printInfo());
    return preview;
}

void VLDocumentWindowController::showPrintPreview()
{
    if (isContentSwapped())
        return;
    VLPrintPreviewViewController *preview = makePrintPreview();
    if (!swapContent(preview))
        return;
    m_printPreview = preview;
    updateUndoActions();
    QObject::connect(preview->buttonDone(), &QPushButton::clicked, this, [this] { printPreviewOnBtnDoneClicked(); });
    // The view stays whole under the preview and comes back as it was:
    // viewWillHide would let go of the plan for good.
    if (m_currentView)
        m_currentView->willShowPrintPreview();
    preview->buttonDone()->setFocus(Qt::OtherFocusReason);
}

void VLDocumentWindowController::exportPdfWithPreview(const QString &path)
{
    if (isContentSwapped())
        return;
    VLPrintPreviewViewController *preview = makePrintPreview();
    preview->setUrlForExport(path);
    preview->buttonPrint()->setText(commandText("Export", "Export"));
    preview->buttonDone()->setText(commandText("Cancel", "Cancel"));
    if (!swapContent(preview))
        return;
    m_printPreview = preview;
    updateUndoActions();
    QObject::connect(preview->buttonPrint(), &QPushButton::clicked, this, [this] { printPreviewOnBtnExportClicked(); });
    QObject::connect(preview->buttonDone(), &QPushButton::clicked, this, [this] { printPreviewOnBtnCancelClicked(); });
    // The view stays whole under the preview and comes back as it was:
    // viewWillHide would let go of the plan for good.
    if (m_currentView)
        m_currentView->willShowPrintPreview();
    preview->buttonPrint()->setFocus(Qt::OtherFocusReason);
}

void VLDocumentWindowController::endPrintPreview(bool storeSettings)
{
    if (!m_printPreview)
        return;
    // The settings go back only when the preview holds a change: a preview
    // looked at, or changed and undone, leaves the plan as it was.
    std::shared_ptr<VLPrintInfo> edited = m_printPreview->printInfo();
    VLUndoManager *undo = m_printPreview->undoManager();
    if (storeSettings && edited && undo && undo->canUndo()) {
        std::shared_ptr<VLPrintInfo> stored = edited->copy();
        VLContentViewDisplayConfig *config = m_currentView ? m_currentView->displayConfig() : nullptr;
        if (m_printPreview->shouldSavePrintinfoForCurrentView() && config) {
            config->setPrintInfo(stored);
        } else {
            if (config && config->printInfo())
                config->setPrintInfo(nullptr);
            VLPresentation::of(*project()).setPrintInfo(stored);
        }
    }
    restoreContent();
    if (m_currentView)
        m_currentView->viewDidShow();
}

void VLDocumentWindowController::printPreviewOnBtnDoneClicked()
{
    endPrintPreview(true);
}

void VLDocumentWindowController::printPreviewOnBtnCancelClicked()
{
    endPrintPreview(false);
}

void VLDocumentWindowController::printPreviewOnBtnExportClicked()
{
    if (!m_printPreview)
        return;
    const QString path = m_printPreview->urlForExport();
    VLError error;
    if (!m_printPreview->exportPdf(&error)) {
        // The preview stays, so the user can mend the layout, choose again
        // or cancel.
        VLProjectDocument::presentError(window(),
            commandText("VLExportFailedTitle", "The export to “%1” could not be written.").arg(QFileInfo(path).fileName()),
            error);
        return;
    }
    setCurrentStatus2(commandText("SavingDone", "Saved"), VLUserInteraction::StatusDone);
    endPrintPreview(true);
}

void VLDocumentWindowController::showImagePreview(const QImage &image, const QRectF &fromRect)
{
    if (isContentSwapped() || !m_window || !m_window->centralWidget())
        return;
    QWidget *content = m_window->centralWidget();
    const QImage background = content->grab().toImage();
    QPointF origin;
    if (m_currentView && m_currentView->leftView() && content->isAncestorOf(m_currentView->leftView()))
        origin = m_currentView->leftView()->mapTo(content, QPoint(0, 0));
    const QSize size = content->size();
    auto *preview = new VLImagePreviewView;
    preview->setObjectName(QStringLiteral("VLImagePreview"));
    if (!swapContent(preview))
        return;
    m_imagePreview = preview;
    preview->resize(size);
    preview->setHideAction([this] { hideImagePreview(); });
    preview->showImage(image, fromRect.translated(origin), background);
    preview->setFocus(Qt::OtherFocusReason);
}

void VLDocumentWindowController::hideImagePreview()
{
    if (m_imagePreview)
        restoreContent();
}

// ---- Imports ----

qint64 VLDocumentWindowController::rowIndexForInsertTasks() const
{
    VLGridView *grid = commandCurrentGrid(m_currentView);
    // The task usage table's rows are not the plan's: it answers itself.
    if (const auto *usage = dynamic_cast<const VLTasksAssignmentsView *>(grid))
        return usage->rowIndexForInsertTasks();
    if (!grid || grid->selectedRows().empty())
        return commandRowAtEnd;
    return *grid->selectedRows().begin();
}

void VLDocumentWindowController::switchToTaskViewIfNeeded()
{
    VLContentViewDisplayConfig *config = m_currentView ? m_currentView->displayConfig() : nullptr;
    if (!config || config->filterType() != VLTaskFilterType)
        switchToView(QStringLiteral("VLTaskGantt"));
}

void VLDocumentWindowController::importTasks()
{
    commandOpenPanel(window(), VLProjectDocument::importableTypesForTasks(), [this](const QString &path) {
        switchToTaskViewIfNeeded();
        VLTaskListImport::importTasksFromURL(path, *project(), rowIndexForInsertTasks(), window(),
            [owner = QPointer<VLDocumentWindowController>(this), path](bool, const VLError &error) {
                if (owner && !error.failureReason().isEmpty())
                    VLProjectDocument::presentError(owner->window(),
                        commandText("VLImportFailedTitle", "“%1” could not be imported.").arg(QFileInfo(path).fileName()),
                        error);
            });
    });
}

void VLDocumentWindowController::importResources(int tag)
{
    if (tag == 0) {
        if (VLResourceListController *page = showResourcesLibraryPage())
            page->showImportResourcesFromAdressBookPopover();
        return;
    }
    if (tag != 1)
        return;
    commandOpenPanel(window(), VLProjectDocument::importableTypesForResources(), [this](const QString &path) {
        // The last selected row, else the end.
        VLGridView *grid = commandCurrentGrid(m_currentView);
        const qint64 row = grid && !grid->selectedRows().empty() ? *grid->selectedRows().rbegin() : commandRowAtEnd;
        if (VLTaskListImport::isDelimitedText(path)) {
            VLTextImportSheetController::runResourceImportSheetForURL(path, project(), row, window());
            return;
        }
        VLError error;
        const QList<std::shared_ptr<VLResource>> resources
            = VLProjectFiles::loadResourcesFromUrl(*project(), path, {}, row, &error);
        // A file that reads nothing says so rather than beeping.
        if (error.failureReason().isEmpty() && resources.isEmpty())
            error = VLError::withReason(commandText("VLImportNoResources", "The file holds no resources."));
        if (!error.failureReason().isEmpty()) {
            VLProjectDocument::presentError(window(),
                commandText("VLImportFailedTitle", "“%1” could not be imported.").arg(QFileInfo(path).fileName()), error);
            return;
        }
        showImportResourcesPopover(resources, row);
    });
}

void VLDocumentWindowController::importProject()
{
    commandOpenPanel(window(), VLProjectDocument::importableTypesForProjects(), [this](const QString &path) {
        // After the panel has gone.
        QMetaObject::invokeMethod(this, [this, path] { importProjectFromURL(path); }, Qt::QueuedConnection);
    });
}

void VLDocumentWindowController::importProjectFromURL(const QString &path)
{
    switchToTaskViewIfNeeded();
    // A folder, an empty file and the like are told as File > Open tells them.
    VLError error = VLProjectDocument::fileProblemError(path);
    const std::shared_ptr<VLProject> read = error.isNull()
        ? VLProjectFiles::loadProjectFromUrl(*project(), path, rowIndexForInsertTasks(), &error)
        : nullptr;
    if (!read || !error.failureReason().isEmpty())
        VLProjectDocument::presentError(window(),
            commandText("VLImportFailedTitle", "“%1” could not be imported.").arg(QFileInfo(path).fileName()), error);
}

// ---- Templates ----

QString VLDocumentWindowController::documentBaseName() const
{
    if (m_document.hasFileURL())
        return QFileInfo(m_document.fileURL()).completeBaseName();
    if (const auto *document = dynamic_cast<const VLProjectDocument *>(&m_document))
        return QFileInfo(document->displayName()).completeBaseName();
    return commandText("Untitled", "Untitled");
}

void VLDocumentWindowController::saveAsTemplate()
{
    QMessageBox *box = VLProjectDocument::makeAlert(window(), QStringLiteral("VLSaveAsTemplateAlert"),
        QMessageBox::Information, commandText("VLSaveAsTemplateTitle", "Save the plan as a template?"),
        commandText("VLSaveAsTemplateMessage",
            "Added to your templates, it is offered whenever you make a new plan. You can also save it as a template file."));
    QPushButton *toChooser = box->addButton(
        commandText("VLSaveAsTemplateButtonTitle", "Add to Templates"), QMessageBox::AcceptRole);
    QPushButton *toFile = box->addButton(commandText("Save", "Save") + QStringLiteral("…"), QMessageBox::ActionRole);
    QPushButton *cancel = box->addButton(commandText("Cancel", "Cancel"), QMessageBox::RejectRole);
    toChooser->setObjectName(QStringLiteral("toChooser"));
    toFile->setObjectName(QStringLiteral("toFile"));
    box->setDefaultButton(toChooser);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::finished, this, [this, box, toChooser, toFile](int) {
        // After the alert has gone.
        if (box->clickedButton() == toChooser)
            QTimer::singleShot(0, this, [this] { saveTemplateToChooser(); });
        else if (box->clickedButton() == toFile)
            QTimer::singleShot(0, this, [this] { saveTemplateToFile(); });
    });
    VLProjectDocument::showAlert(box);
}

namespace {

// Writes the plan (templates and projects are written alike); false with
// the error shown on the window.
bool commandWritePlanFile(VLPlanDocument &document, const QString &path, QWidget *window)
{
    const QByteArray data = VLNativeProjectFormat::fileData(document.plan(), document.presentation());
    VLError error;
    bool ok = !data.isNull();
    if (ok) {
        ok = VLFileSaving::saveFile(
            path,
            [&data](QIODevice &device, VLError *) { return device.write(data) == data.size(); },
            &error);
    } else {
        error = VLFileSaving::notSavedError(path, commandText("VLPlanTooLarge", "The plan is too large to be saved."));
    }
    if (!ok && window)
        VLProjectDocument::presentError(window,
            commandText("VLTemplateNotSavedTitle", "“%1” could not be saved.").arg(QFileInfo(path).fileName()), error);
    return ok;
}

} // namespace

QString VLDocumentWindowController::saveTemplateToChooser()
{
    const QString folder = VLTemplates::userTemplatesFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QString path = VLTemplates::uniqueUserTemplatePath(folder, documentBaseName());
    if (path.isEmpty() || !commandWritePlanFile(m_document, path, window()))
        return QString();
    // The chooser's tile shows the plan's own picture.
    const QImage picture = VLTemplates::thumbnailOfTemplateFile(path);
    VLTemplates::writeThumbnail(picture.isNull() ? VLTemplates::templatePreviewImage() : picture, path);
    VLTemplateChooserWindowController::showForCustomTemplateAtPath(path);
    return path;
}

void VLDocumentWindowController::saveTemplateToFile()
{
    QWidget *parent = window();
    auto *dialog = new QFileDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("VLTemplateSavePanel"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(commandText("VLTemplateFileFilter", "Velaro template (*.vlt3)"));
    dialog->setDefaultSuffix(VLNativeProjectFormat::templateExtension);
    dialog->selectFile(documentBaseName() + QLatin1Char('.') + VLNativeProjectFormat::templateExtension);
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QFileDialog::finished, this, [this, dialog](int result) {
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return;
        QString path = dialog->selectedFiles().constFirst();
        if (QFileInfo(path).suffix().toLower() != VLNativeProjectFormat::templateExtension)
            path += QLatin1Char('.') + VLNativeProjectFormat::templateExtension;
        commandWritePlanFile(m_document, path, window());
    });
    dialog->open();
}

// ---- Sharing ----

QWidget *VLDocumentWindowController::toolbarButton(const QString &identifier) const
{
    if (!m_toolbar)
        return nullptr;
    for (QAction *action : m_toolbar->actions()) {
        if (action->objectName() == identifier)
            return m_toolbar->widgetForAction(action);
    }
    return nullptr;
}

void VLDocumentWindowController::onShareToolbarButtonClicked()
{
    auto *menu = new QMenu(window());
    menu->setObjectName(QStringLiteral("VLShareMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    buildSharingMenu(menu);
    validateMenu(menu);
    QWidget *button = toolbarButton(QStringLiteral("VLToolbarItemShare"));
    menu->popup(button && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void VLDocumentWindowController::shareCopy(int tag)
{
    const std::vector<VLSharingService *> services = VLSharingService::sharingServicesForItems(sharingSampleItems());
    if (tag < 1 || size_t(tag) > services.size())
        return;
    VLSharingService *service = services.at(size_t(tag - 1));
    // A folder of its own, with a name nobody can foresee.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("velaro-share-XXXXXX")));
    if (!folder.isValid())
        return;
    const QString path = QDir(folder.path()).filePath(documentBaseName() + QStringLiteral(".vlp3"));
    if (!commandWritePlanFile(m_document, path, window()))
        return;
    folder.setAutoRemove(false);
    CommandSharedCopyCleaner &cleaner = CommandSharedCopyCleaner::shared();
    cleaner.addFolder(QFileInfo(path).absolutePath());
    service->setDelegate(&cleaner);
    service->performWithItems({ path });
}

// ---- Feedback ----

void VLDocumentWindowController::runFeedbackPanel()
{
    QWidget *button = toolbarButton(QStringLiteral("VLToolbarFeedbackItem"));
    m_currentFeedbackButton = button;
    if (VLFeedbackPopoverController *feedback = VLFeedbackPopoverController::sharedFeedbackController();
        feedback && feedback->popoverVisible())
        feedback->hidePopover();
    auto *menu = new QMenu(window());
    menu->setObjectName(QStringLiteral("VLFeedbackMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    bindCommand(menu->addAction(commandText("VLFeedbackPraise", "Send Praise…")), QStringLiteral("_runFeedbackPanel"), 0);
    bindCommand(menu->addAction(commandText("VLFeedbackCriticism", "Send Criticism…")), QStringLiteral("_runFeedbackPanel"), 1);
    bindCommand(menu->addAction(commandText("VLFeedbackSupport", "Ask for Support…")), QStringLiteral("_runFeedbackPanel"), 2);
    menu->popup(button && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height() + 2)) : QCursor::pos());
}

void VLDocumentWindowController::runFeedbackPanelWithType(int type)
{
    QWidget *anchor = m_currentFeedbackButton ? m_currentFeedbackButton.data() : toolbarButton(QStringLiteral("VLToolbarFeedbackItem"));
    VLFeedbackPopoverController::showForButton(anchor ? anchor : window(), type);
}
