#include "VLDocumentController.h"

#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLDefaults.h"
#include "VLDocumentWindowHost.h"
#include "VLDrawingExtensions.h"
#include "VLFileFormat.h"
#include "VLLocalizedString.h"
#include "VLNativeProjectFormat.h"
#include "VLNotificationCenter.h"
#include "VLProgressHUD.h"
#include "VLProject.h"
#include "VLProjectDocument.h"
#include "VLSharedCalendar.h"
#include "VLTaskListImport.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"
#include "VLWindowUserInteraction.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace
{

const QString documentControllerStrings = QStringLiteral("VLDocumentStrings");

QString documentControllerText(const QString &key, const QString &fallback)
{
    return VLLocalizedString(documentControllerStrings, key, fallback);
}

VLDocumentController *runningDocumentController = nullptr;

} // namespace

// =====================================================================
// Start-up
// =====================================================================

VLDocumentController::VLDocumentController(const Setup &setup, QObject *parent)
    : QObject(parent)
{
    setUp(setup);
}

VLDocumentController::VLDocumentController(QObject *parent)
    : VLDocumentController(Setup(), parent)
{
}

void VLDocumentController::setUp(const Setup &setup)
{
    runningDocumentController = this;
    VLShellServices::setShared(this);
    // The plans' questions, status texts and errors reach the user through
    // the document windows from now on.
    m_previousUserInteraction = VLUserInteraction::current();
    m_userInteraction = std::make_unique<VLWindowUserInteraction>(this);
    VLUserInteraction::setCurrent(m_userInteraction.get());

    m_userDefaults = setup.userDefaults ? setup.userDefaults : &VLUserDefaults::standardUserDefaults();
    m_userDefaults->registerDefaults(VLStandardDefaults());
    m_automaticUpdateChecks = m_userDefaults->integerForKey(VLDefaultsUpdateTypeKey) > 0;

    // Failures to make the folders are left to the operations that use
    // them later.
    m_supportFolderPath = setup.supportFolderPath.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : setup.supportFolderPath;
    m_userTemplatesPath = QDir(m_supportFolderPath).filePath(QStringLiteral("UserTemplates"));
    QDir().mkpath(m_userTemplatesPath);
    setUserTemplatesPath(m_userTemplatesPath);
    VLProjectDocument::setAutosaveFolder(QDir(m_supportFolderPath).filePath(QStringLiteral("Autosave")));

    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(VLDocumentLoadingStartNotification, nullptr,
        [this](const VLNotification &notification) { documentDidBeginLoading(notification.userInfo); }));
    m_observers.push_back(center.addObserver(VLDocumentLoadingReadyNotification, nullptr,
        [this](const VLNotification &notification) { documentDidFinishLoading(notification.userInfo); }));
    m_observers.push_back(
        center.addObserver(VLUserDefaultsDidChangeNotification, m_userDefaults, [this](const VLNotification &) {
            for (VLProjectDocument *document : std::as_const(m_documents))
                document->userDefaultsDidChange();
        }));
    // Locale and palette changes reach the application object.
    if (qApp)
        qApp->installEventFilter(this);
}

VLDocumentController::~VLDocumentController()
{
    if (qApp)
        qApp->removeEventFilter(this);
    for (const quint64 token : m_observers)
        VLNotificationCenter::defaultCenter().removeObserver(token);
    // Documents still being read are children too; deleting one waits for
    // its read, which never waits for this thread.
    const QList<VLProjectDocument *> documents = m_documents;
    m_documents.clear();
    qDeleteAll(documents);
    qDeleteAll(findChildren<VLProjectDocument *>(Qt::FindDirectChildrenOnly));
    VLProgressHUD::sharedProgressHUD().hide();
    if (VLShellServices::shared() == this)
        VLShellServices::setShared(nullptr);
    if (runningDocumentController == this)
        runningDocumentController = nullptr;
    if (VLUserInteraction::current() == m_userInteraction.get())
        VLUserInteraction::setCurrent(m_previousUserInteraction);
}

VLDocumentController *VLDocumentController::sharedDocumentController()
{
    return runningDocumentController;
}

VLUserDefaults &VLDocumentController::userDefaults()
{
    return *m_userDefaults;
}

bool VLDocumentController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp) {
        if (event->type() == QEvent::LocaleChange)
            currentLocaleDidChange();
        else if (event->type() == QEvent::ApplicationPaletteChange)
            systemColorsDidChange();
        return false;
    }
    if (event->type() == QEvent::WindowActivate) {
        for (VLProjectDocument *document : std::as_const(m_documents)) {
            if (document->windowForSheet() == watched)
                m_lastActive = document;
        }
    }
    return QObject::eventFilter(watched, event);
}

// =====================================================================
// Templates and new documents
// =====================================================================

QString VLDocumentController::defaultType()
{
    return VLProjectDocument::defaultType();
}

QStringList VLDocumentController::standardTemplates()
{
    return { VLStandardTemplateName, VLTemplate24Hours, VLTemplateNightShift };
}

QString VLDocumentController::templateName() const
{
    if (!m_currentTemplate.isEmpty())
        return m_currentTemplate;
    if (m_userDefaults->boolForKey(VLDefaultsShouldShowTemplateChooserKey))
        return QString();
    const QString stored = m_userDefaults->stringForKey(VLDefaultsNewProjectTemplateKey).trimmed();
    return stored.isEmpty() ? VLStandardTemplateName : stored;
}

void VLDocumentController::setTemplateChooserHandler(std::function<void()> handler)
{
    m_templateChooserHandler = std::move(handler);
}

void VLDocumentController::setAddTemplateHandler(std::function<void(const QString &)> handler)
{
    m_addTemplateHandler = std::move(handler);
}

void VLDocumentController::setListImportHandler(ListImport handler)
{
    m_listImportHandler = std::move(handler);
}

void VLDocumentController::newDocument()
{
    if (m_userDefaults->boolForKey(VLDefaultsShouldShowTemplateChooserKey) && m_templateChooserHandler) {
        m_templateChooserHandler();
        return;
    }
    // Without a chooser the stored template serves, as with the chooser off.
    const QString stored = m_userDefaults->stringForKey(VLDefaultsNewProjectTemplateKey).trimmed();
    const QString name = m_userDefaults->boolForKey(VLDefaultsShouldShowTemplateChooserKey)
        ? (stored.isEmpty() ? VLStandardTemplateName : stored)
        : templateName();
    newDocumentWithTemplate(name);
}

bool VLDocumentController::newDocumentWithTemplate(const QString &name)
{
    m_currentTemplate = name.trimmed();
    VLError error;
    VLProjectDocument *document = openUntitledDocumentAndDisplay(true, &error);
    m_currentTemplate.clear();
    if (!document) {
        QMessageBox *alert = VLProjectDocument::presentError(mainDocumentWindow(),
            documentControllerText(QStringLiteral("VLTemplateFailedTitle"),
                QStringLiteral("A new plan could not be made from the template “%1”."))
                .arg(name),
            error);
        // Chosen in the chooser at start, the failed plan leaves nothing shown.
        connect(alert, &QMessageBox::finished, this, &VLDocumentController::quitIfNothingIsLeft);
    }
    return document != nullptr;
}

VLProjectDocument *VLDocumentController::openUntitledDocumentAndDisplay(bool display, VLError *error)
{
    auto document = std::make_unique<VLProjectDocument>(this);
    if (!document->initWithTemplate(templateName(), error))
        return nullptr;
    VLProjectDocument *made = document.release();
    addDocument(made, display);
    return made;
}

// =====================================================================
// Opening
// =====================================================================

void VLDocumentController::openDocument()
{
    QStringList patterns;
    for (const QString &extension : VLProjectDocument::openableExtensions())
        patterns << QStringLiteral("*.") + extension;
    QWidget *parent = mainDocumentWindow();
    auto *dialog = new QFileDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("VLOpenPanel"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters({ documentControllerText(QStringLiteral("VLOpenFilter"), QStringLiteral("Plans and task lists"))
                                 + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'),
        documentControllerText(QStringLiteral("VLOpenFilterAll"), QStringLiteral("All files")) + QStringLiteral(" (*)") });
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    connect(dialog, &QFileDialog::filesSelected, this, [this](const QStringList &files) {
        for (const QString &file : files)
            openDocumentWithContentsOfURL(file);
    });
    dialog->open();
}

void VLDocumentController::openDocumentWithContentsOfURL(
    const QString &requestedPath, bool display, const OpenCompletion &completion)
{
    const QString path = QFileInfo(requestedPath).absoluteFilePath();
    const QString extension = VLFileFormat::extensionOfPath(path);
    // A template file is never opened as a plan: it is offered to the
    // templates.
    if (extension == VLNativeProjectFormat::templateExtension || extension == QLatin1String("vlt")) {
        askToAddTemplate(path);
        if (completion)
            completion(nullptr, VLError());
        return;
    }
    m_showTemplateChooser = false;
    if (VLProjectDocument *open = documentForURL(path)) {
        if (display)
            open->showWindows();
        if (completion)
            completion(open, VLError());
        return;
    }
    if (m_documentsToLoad.contains(path)) {
        // Already being read; the read that is going on shows it.
        if (completion)
            completion(nullptr, VLError());
        return;
    }
    if (VLProjectDocument::typeForPath(path).isEmpty()) {
        failOpening(path, VLFileFormat::notSupportedError(extension), completion);
        return;
    }

    if (VLProjectDocument::isListFile(path)) {
        // A list of tasks becomes the tasks of a new plan from the template
        // new plans start from.
        m_currentTemplate = templateName().isEmpty() ? VLStandardTemplateName : templateName();
        VLError error;
        auto document = std::make_unique<VLProjectDocument>(this);
        const bool made = document->initWithTemplate(m_currentTemplate, &error);
        m_currentTemplate.clear();
        if (!made) {
            failOpening(path, error, completion);
            return;
        }
        VLProjectDocument *plan = document.release();
        const auto imported = [this, plan, path, display, completion](bool ok, const VLError &importError) {
            finishOpening(plan, path, display, ok, importError, completion);
        };
        if (m_listImportHandler)
            m_listImportHandler(*plan, path, imported);
        else
            VLTaskListImport::importTasksFromURL(path, plan->plan(), plan->plan().tasks().size(), mainDocumentWindow(), imported);
        return;
    }

    auto *document = new VLProjectDocument(this);
    connect(document, &VLProjectDocument::readFinished, this,
        [this, document, path, display, completion](bool ok, const VLError &error) {
            finishOpening(document, path, display, ok, error, completion);
        });
    document->readFromURL(path);
}

void VLDocumentController::finishOpening(VLProjectDocument *document, const QString &path, bool display, bool ok,
    const VLError &error, const OpenCompletion &completion)
{
    if (!ok && error.domain == VLErrorDomain && error.code == VLUserCancelledErrorCode) {
        delete document;
        if (completion)
            completion(nullptr, error);
        quitIfNothingIsLeft();
        return;
    }
    if (!ok) {
        // A plan that could not be read is never shown, not even in part.
        delete document;
        failOpening(path, error.isNull() ? VLFileFormat::corruptFileError() : error, completion);
        return;
    }
    if (VLProjectDocument::isListFile(path))
        document->settleImportAsOpened();
    noteNewRecentDocumentURL(path);
    // A file read on the worker is bound to its window in two turns of the
    // event loop (the window, then the plan in it), so that on a large plan
    // neither holds the interface for long; the open is done once the
    // window shows the plan.
    addDocument(document, display, [completion](VLProjectDocument *shown) {
        if (completion)
            completion(shown, VLError());
    });
}

void VLDocumentController::failOpening(const QString &path, const VLError &error, const OpenCompletion &completion)
{
    QString reason = error.failureReason();
    if (reason.isEmpty())
        reason = VLFileFormat::corruptFileError().failureReason();
    QMessageBox *alert = VLProjectDocument::presentError(mainDocumentWindow(),
        documentControllerText(QStringLiteral("VLOpenFailedTitle"), QStringLiteral("The document “%1” could not be opened."))
            .arg(QFileInfo(path).fileName()),
        VLError::withReason(reason));
    connect(alert, &QMessageBox::finished, this, &VLDocumentController::quitIfNothingIsLeft);
    Q_EMIT documentFailedToOpen(path, error);
    if (completion)
        completion(nullptr, error);
}

void VLDocumentController::askToAddTemplate(const QString &path)
{
    // Application-modal: no plan is about to open for it.
    QMessageBox *box = VLProjectDocument::makeAlert(nullptr, QStringLiteral("VLOpenTemplateAlert"),
        QMessageBox::Information,
        VLLocalizedString(VLStandardStringTable, QStringLiteral("VLOpenTemplateTitle"),
            QStringLiteral("Add the template to your templates?")),
        VLLocalizedString(VLStandardStringTable, QStringLiteral("VLOpenTemplateMessage"),
            QStringLiteral("Templates are not opened as plans. Added to your templates, it is offered whenever you "
                           "make a new plan.")));
    QPushButton *add = box->addButton(VLLocalizedString(VLStandardStringTable,
                                          QStringLiteral("VLOpenTemplateButtonTitle"), QStringLiteral("Add Template")),
        QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(add);
    connect(box, &QMessageBox::finished, this, [this, box, add, path](int) {
        if (box->clickedButton() != add)
            return;
        if (m_addTemplateHandler) {
            m_addTemplateHandler(path);
        } else {
            const QString target = QDir(m_userTemplatesPath).filePath(QFileInfo(path).fileName());
            if (!QFileInfo::exists(target))
                QFile::copy(path, target);
        }
    });
    Q_EMIT templateFileIntercepted(path);
    VLProjectDocument::showAlert(box);
}

void VLDocumentController::reopenDocumentForURL(const QString &path)
{
    openDocumentWithContentsOfURL(path);
}

void VLDocumentController::documentDidBeginLoading(const QVariantMap &info)
{
    const QString path = info.value(VLDocumentLoadingURLKey).toString();
    if (path.isEmpty())
        return;
    const bool wasLoading = !m_documentsToLoad.isEmpty();
    m_documentsToLoad.insert(path, info);
    if (!wasLoading) {
        VLProgressHUD::sharedProgressHUD().show();
        Q_EMIT loadingStateChanged(true);
    }
}

void VLDocumentController::documentDidFinishLoading(const QVariantMap &info)
{
    const QString path = info.value(VLDocumentLoadingURLKey).toString();
    if (path.isEmpty() || !m_documentsToLoad.remove(path))
        return;
    if (m_documentsToLoad.isEmpty()) {
        VLProgressHUD::sharedProgressHUD().hide();
        Q_EMIT loadingStateChanged(false);
    }
}

// =====================================================================
// Open documents
// =====================================================================

QList<VLProjectDocument *> VLDocumentController::documents() const
{
    return m_documents;
}

VLProjectDocument *VLDocumentController::documentForURL(const QString &path) const
{
    // One file reached through a link or another spelling is one document.
    const auto identity = [](const QString &file) {
        const QFileInfo info(file);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    const QString wanted = identity(path);
    for (VLProjectDocument *document : m_documents) {
        if (document->hasFileURL() && identity(document->fileURL()) == wanted)
            return document;
    }
    return nullptr;
}

VLProjectDocument *VLDocumentController::documentForProjectGuid(const QString &guid) const
{
    for (VLProjectDocument *document : m_documents) {
        if (document->plan().guid() == guid)
            return document;
    }
    return nullptr;
}

VLProjectDocument *VLDocumentController::currentDocument() const
{
    for (VLProjectDocument *document : m_documents) {
        if (QWidget *window = document->windowForSheet(); window && window->isActiveWindow())
            return document;
    }
    if (m_lastActive && m_documents.contains(m_lastActive.data()))
        return m_lastActive;
    return m_documents.isEmpty() ? nullptr : m_documents.constLast();
}

QWidget *VLDocumentController::mainDocumentWindow() const
{
    VLProjectDocument *document = currentDocument();
    return document ? document->windowForSheet() : nullptr;
}

void VLDocumentController::addDocument(VLProjectDocument *document, bool display)
{
    addDocument(document, display, {});
}

void VLDocumentController::addDocument(
    VLProjectDocument *document, bool display, const std::function<void(VLProjectDocument *)> &shown)
{
    m_documents.append(document);
    m_lastActive = document;
    connect(document, &VLProjectDocument::closeRequested, this, [this, document] {
        document->close();
        m_documents.removeAll(document);
        Q_EMIT documentRemoved(document);
        document->deleteLater();
        quitIfNothingIsLeft();
    });
    connect(document, &VLProjectDocument::documentSaved, this, &VLDocumentController::noteNewRecentDocumentURL);
    const auto bindAndShow = [this, display](VLProjectDocument *added) {
        if (VLDocumentWindowHost *host = added->controller())
            host->documentDidFinishLoading();
        if (display)
            added->showWindows();
        Q_EMIT documentAdded(added);
    };
    if (!shown) {
        document->makeWindowControllers();
        if (QWidget *window = document->windowForSheet())
            window->installEventFilter(this);
        bindAndShow(document);
        return;
    }
    // The window is built without the plan (as while a file reads) ...
    const bool loaded = document->didFinishLoading();
    document->setDidFinishLoading(false);
    document->makeWindowControllers();
    document->setDidFinishLoading(loaded);
    if (QWidget *window = document->windowForSheet())
        window->installEventFilter(this);
    // ... and binds and shows it in a later turn, unless it was closed
    // meanwhile. A timer, not a call posted for the next turn: that would
    // run in this same pass over the posted events, so that building the
    // window and binding a large plan held the interface thread as one long
    // turn; the input and timers due meanwhile run between the two.
    QPointer<VLProjectDocument> guarded(document);
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this, guarded, bindAndShow, shown] {
        if (!guarded || !m_documents.contains(guarded.data())) {
            shown(nullptr);
            return;
        }
        bindAndShow(guarded.data());
        shown(guarded.data());
    });
}

void VLDocumentController::closeDocument(VLProjectDocument *document, const std::function<void(bool)> &completion)
{
    QPointer<VLProjectDocument> guarded(document);
    document->canCloseDocument([this, guarded, completion](bool shouldClose) {
        if (shouldClose && guarded) {
            VLProjectDocument *closing = guarded.data();
            closing->close();
            m_documents.removeAll(closing);
            Q_EMIT documentRemoved(closing);
            closing->deleteLater();
        }
        if (completion)
            completion(shouldClose);
        if (shouldClose)
            quitIfNothingIsLeft();
    });
}

// =====================================================================
// Recent documents
// =====================================================================

QStringList VLDocumentController::recentDocumentURLs() const
{
    return m_userDefaults->stringArrayForKey(VLDefaultsRecentDocumentsKey);
}

void VLDocumentController::noteNewRecentDocumentURL(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentDocumentURLs();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > maximumRecentDocumentCount)
        recent.removeLast();
    m_userDefaults->setObject(recent, VLDefaultsRecentDocumentsKey);
    m_userDefaults->synchronize();
}

void VLDocumentController::clearRecentDocuments()
{
    m_userDefaults->removeObjectForKey(VLDefaultsRecentDocumentsKey);
    m_userDefaults->synchronize();
}

QMenu *VLDocumentController::makeRecentDocumentsMenu(QWidget *parent)
{
    auto *menu = new QMenu(documentControllerText(QStringLiteral("VLOpenRecent"), QStringLiteral("Open &Recent")), parent);
    const auto fill = [this, menu] {
        menu->clear();
        for (const QString &path : recentDocumentURLs()) {
            if (!QFileInfo::exists(path))
                continue;
            QAction *action = menu->addAction(QFileInfo(path).fileName());
            action->setToolTip(path);
            action->setData(path);
            connect(action, &QAction::triggered, this, [this, path] { reopenDocumentForURL(path); });
        }
        if (!menu->isEmpty())
            menu->addSeparator();
        QAction *clear = menu->addAction(documentControllerText(QStringLiteral("VLClearMenu"), QStringLiteral("Clear Menu")));
        clear->setEnabled(!recentDocumentURLs().isEmpty());
        connect(clear, &QAction::triggered, this, &VLDocumentController::clearRecentDocuments);
    };
    connect(menu, &QMenu::aboutToShow, menu, fill);
    fill();
    return menu;
}

// =====================================================================
// Autosaved work
// =====================================================================

QStringList VLDocumentController::autosavedDocumentPaths() const
{
    const QDir folder(VLProjectDocument::autosaveFolder());
    QStringList found;
    const QStringList files = folder.entryList({ QStringLiteral("*.vlp3") }, QDir::Files, QDir::Time);
    for (const QString &file : files) {
        const QString path = folder.filePath(file);
        const bool inUse = std::any_of(m_documents.begin(), m_documents.end(),
            [&path](VLProjectDocument *document) { return document->autosaveFilePath() == path; });
        if (!inUse)
            found.append(path);
    }
    return found;
}

void VLDocumentController::restoreAutosavedDocuments(const QStringList &recoveryFiles)
{
    for (const QString &file : recoveryFiles) {
        QFile infoFile(VLProjectDocument::autosaveInfoPathFor(file));
        QJsonObject info;
        if (infoFile.open(QIODevice::ReadOnly))
            info = QJsonDocument::fromJson(infoFile.readAll()).object();
        const QString savedPath = info.value(QStringLiteral("path")).toString();
        const QString name = info.value(QStringLiteral("displayName")).toString();
        m_showTemplateChooser = false;
        auto *document = new VLProjectDocument(this);
        connect(document, &VLProjectDocument::readFinished, this,
            [this, document, file, savedPath, name](bool ok, const VLError &error) {
                if (!ok) {
                    delete document;
                    failOpening(file, error, {});
                    return;
                }
                document->adoptAutosave(file, savedPath, name);
                addDocument(document, true);
            });
        document->readFromURL(file);
    }
}

void VLDocumentController::discardAutosavedDocuments(const QStringList &recoveryFiles)
{
    for (const QString &file : recoveryFiles) {
        VLProjectDocument::removeFileInBackground(file);
        QFile::remove(VLProjectDocument::autosaveInfoPathFor(file));
    }
}

// =====================================================================
// Start and end
// =====================================================================

void VLDocumentController::addLaunchHook(std::function<void()> hook)
{
    m_launchHooks.push_back(std::move(hook));
}

void VLDocumentController::applicationDidFinishLaunching(const QStringList &files)
{
    for (const std::function<void()> &hook : m_launchHooks)
        hook();
    if (files.isEmpty()) {
        offerAutosavedDocuments();
        return;
    }
    // The question about earlier work waits until the plans named are shown
    // (or failed), so that it comes up over them rather than under them.
    auto pending = std::make_shared<qsizetype>(files.size());
    QPointer<VLDocumentController> guarded(this);
    const OpenCompletion opened = [guarded, pending](VLProjectDocument *, const VLError &) {
        if (--*pending == 0 && guarded)
            guarded->offerAutosavedDocuments();
    };
    for (const QString &file : files)
        openDocumentWithContentsOfURL(file, true, opened);
}

QWidget *VLDocumentController::windowForAutosavedDocuments(const QStringList &recoveryFiles) const
{
    // The window of a plan the earlier work was made from, else the one the
    // user works in; none while no plan shows.
    for (const QString &file : recoveryFiles) {
        QFile infoFile(VLProjectDocument::autosaveInfoPathFor(file));
        if (!infoFile.open(QIODevice::ReadOnly))
            continue;
        const QString savedPath = QJsonDocument::fromJson(infoFile.readAll()).object().value(QStringLiteral("path")).toString();
        if (VLProjectDocument *document = savedPath.isEmpty() ? nullptr : documentForURL(savedPath)) {
            if (QWidget *window = document->windowForSheet(); window && window->isVisible())
                return window;
        }
    }
    QWidget *window = mainDocumentWindow();
    return window && window->isVisible() ? window : nullptr;
}

void VLDocumentController::offerAutosavedDocuments()
{
    VLProjectDocument::removeLeftoversOfRemovals(VLProjectDocument::autosaveFolder());
    const QStringList autosaved = autosavedDocumentPaths();
    if (autosaved.isEmpty()) {
        endOfLaunch();
        return;
    }
    // Window-modal on the plan's window; with no plan shown yet a window of
    // its own, application-modal and centred on the screen: a dialog
    // without a parent would be transient for no visible window, and a
    // window manager may stack it under the plan that opens next.
    QWidget *parent = windowForAutosavedDocuments(autosaved);
    QMessageBox *box = VLProjectDocument::makeAlert(parent, QStringLiteral("VLRestoreAutosaveAlert"),
        QMessageBox::Question,
        documentControllerText(QStringLiteral("VLRestoreAutosaveTitle"),
            QStringLiteral("Velaro found unsaved work from an earlier session.")),
        documentControllerText(QStringLiteral("VLRestoreAutosaveMessage"),
            QStringLiteral("Restore it to go on where you left off, or discard it.")));
    QPushButton *restore = box->addButton(
        documentControllerText(QStringLiteral("VLRestoreAutosave"), QStringLiteral("Restore")), QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Discard);
    box->setDefaultButton(restore);
    connect(box, &QMessageBox::finished, this, [this, box, restore, autosaved](int) {
        if (box->clickedButton() == restore)
            restoreAutosavedDocuments(autosaved);
        else
            discardAutosavedDocuments(autosaved);
        endOfLaunch();
    });
    VLProjectDocument::showAlert(box);
}

void VLDocumentController::endOfLaunch()
{
    // Nothing is sent at start: there is no background updater here, so
    // the automatic setting is kept for the preferences and nothing else.
    if (m_documents.isEmpty() && m_showTemplateChooser)
        applicationShouldOpenUntitledFile();
}

bool VLDocumentController::applicationShouldOpenUntitledFile()
{
    if (m_userDefaults->boolForKey(VLDefaultsShouldShowTemplateChooserKey) && m_templateChooserHandler)
        m_templateChooserHandler();
    else
        newDocument();
    return false;
}

void VLDocumentController::reviewUnsavedDocuments(const std::function<void(bool)> &done)
{
    QList<QPointer<VLProjectDocument>> pending;
    for (VLProjectDocument *document : std::as_const(m_documents)) {
        // Print settings changed in a preview are kept before anything is
        // asked or saved.
        if (VLDocumentWindowHost *host = document->controller())
            host->endContentPreview();
        if (document->hasUnsavedChanges())
            pending.append(document);
    }
    reviewNext(pending, done);
}

void VLDocumentController::reviewNext(QList<QPointer<VLProjectDocument>> pending, std::function<void(bool)> done)
{
    while (!pending.isEmpty() && !pending.constFirst())
        pending.removeFirst();
    if (pending.isEmpty()) {
        if (done)
            done(true);
        return;
    }
    VLProjectDocument *document = pending.takeFirst();
    document->showWindows();
    document->canCloseDocument([this, pending, done](bool shouldClose) {
        if (!shouldClose) {
            if (done)
                done(false);
            return;
        }
        reviewNext(pending, done);
    });
}

void VLDocumentController::terminate()
{
    if (m_terminating)
        return;
    m_terminating = true;
    reviewUnsavedDocuments([this](bool reviewed) {
        if (!reviewed) {
            m_terminating = false;
            return;
        }
        const QList<VLProjectDocument *> documents = m_documents;
        for (VLProjectDocument *document : documents) {
            document->close();
            m_documents.removeAll(document);
            Q_EMIT documentRemoved(document);
            document->deleteLater();
        }
        Q_EMIT applicationWillTerminate();
        QCoreApplication::quit();
    });
}

void VLDocumentController::quitIfNothingIsLeft()
{
    // On this desktop a program without windows cannot be reached: it ends
    // with its last document window, unless a file is still being read or
    // another window (the template chooser, the preferences) is up.
    if (!m_quitsAfterLastDocument || m_terminating || !m_documents.isEmpty() || !m_documentsToLoad.isEmpty())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!m_documents.isEmpty() || !m_documentsToLoad.isEmpty())
            return;
        const QWidgetList windows = QApplication::topLevelWidgets();
        const bool windowLeft = std::any_of(windows.begin(), windows.end(), [](QWidget *window) {
            return window->isVisible() && !window->windowFlags().testFlag(Qt::ToolTip)
                && window != VLProgressHUD::sharedProgressHUD().hudWindow()
                && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
        });
        if (windowLeft)
            return;
        Q_EMIT applicationWillTerminate();
        QCoreApplication::quit();
    });
}

// =====================================================================
// Update checks
// =====================================================================

QString VLDocumentController::updateFeedURL() const
{
    return m_userDefaults->stringForKey(VLDefaultsUpdateFeedURLKey);
}

bool VLDocumentController::automaticallyChecksForUpdates() const
{
    return m_automaticUpdateChecks;
}

int VLDocumentController::updateCheckInterval() const
{
    return 3600;
}

QVariantList VLDocumentController::feedParametersForUpdater()
{
    const auto pair = [](const QString &key, const QString &value) {
        return QVariantMap { { QStringLiteral("key"), key }, { QStringLiteral("value"), value } };
    };
    QString identifier = QGuiApplication::desktopFileName();
    if (identifier.isEmpty())
        identifier = QCoreApplication::applicationName();
    QString language;
    if (VLShellServices *services = VLShellServices::shared())
        language = services->userDefaults().stringForKey(VLDefaultsLanguageKey);
    if (language.isEmpty())
        language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    return { pair(QStringLiteral("MVAppIdentifier"), identifier), pair(QStringLiteral("MVLanguageCode"), language),
        pair(QStringLiteral("MVMacAddress"), primaryMACAddress()),
        pair(QStringLiteral("MVOSName"), QStringLiteral("LINUX")) };
}

bool VLDocumentController::checkForUpdates()
{
    // Only the user's command looks for releases: the browser shows the
    // release page, and only a web address is handed to it.
    const QUrl url(updateFeedURL());
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return false;
    return QDesktopServices::openUrl(url);
}

void VLDocumentController::userDefaultsDidChange()
{
    m_automaticUpdateChecks = m_userDefaults->integerForKey(VLDefaultsUpdateTypeKey) > 0;
}

// =====================================================================
// Environment
// =====================================================================

void VLDocumentController::currentLocaleDidChange()
{
    VLSharedCalendar::resetShared();
    updateDateTimeFormats();
    VLNotificationCenter::defaultCenter().postNotification(VLCurrentLocaleDidChangedNotification, this);
    for (VLProjectDocument *document : std::as_const(m_documents))
        document->display();
}

void VLDocumentController::systemColorsDidChange()
{
    for (VLProjectDocument *document : std::as_const(m_documents))
        document->display();
}
