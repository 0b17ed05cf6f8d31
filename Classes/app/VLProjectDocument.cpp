#include "VLProjectDocument.h"

#include "VLDocumentWindowController.h"
#include "VLMainMenu.h"

#include "VLCommons.h"
#include "VLDefaults.h"
#include "VLDocumentWindowHost.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLFileSaving.h"
#include "VLLocalizedString.h"
#include "VLNativeProjectFormat.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLShellServices.h"
#include "VLUndoManager.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

namespace
{

const QString projectDocumentStrings = QStringLiteral("VLDocumentStrings");

QString projectDocumentText(const QString &key, const QString &fallback)
{
    return VLLocalizedString(projectDocumentStrings, key, fallback);
}

// Reads run one at a time on a thread of their own: a read holds the
// process-wide clock at one moment while it lasts, and two reads holding it
// at once would hand each other's moment back when they end.
QThreadPool &documentReadingPool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *pool;
}

struct ProjectDocumentProcessState {
    QMutex mutex;
    VLProjectDocument::WindowFactory windowFactory;
    QString autosaveFolder;
    int lastUntitledNumber = 0;
};

ProjectDocumentProcessState &projectDocumentProcessState()
{
    static ProjectDocumentProcessState state;
    return state;
}

constexpr int defaultAutosaveDelay = 30000;

// The bytes written to the file at the path at once or not at all.
bool saveBytes(const QString &path, const QByteArray &bytes, VLError *error)
{
    return VLFileSaving::saveFile(
        path, [&bytes](QIODevice &device, VLError *) { return device.write(bytes) == bytes.size(); }, error);
}

const QStringList projectDocumentStandardTemplates()
{
    return { VLStandardTemplateName, VLTemplate24Hours, VLTemplateNightShift };
}

} // namespace

// =====================================================================
// Kinds of file
// =====================================================================

QString VLProjectDocument::defaultType()
{
    return VLNativeProjectType;
}

QStringList VLProjectDocument::readableTypes()
{
    return { VLNativeProjectType, VLNativeTemplateType, VLLegacyProjectType, VLLegacyTemplateType, VLMPPType,
        VLMSProjectXMLType };
}

QStringList VLProjectDocument::writableTypes()
{
    return { VLNativeProjectType };
}

bool VLProjectDocument::isNativeType(const QString &type)
{
    return type == VLNativeProjectType;
}

QString VLProjectDocument::typeForPath(const QString &path)
{
    const QString extension = VLFileFormat::extensionOfPath(path);
    if (extension == VLNativeProjectFormat::templateExtension)
        return VLNativeTemplateType;
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForExtension(extension);
    if (!format || !format->canRead())
        return QString();
    return format->typeIdentifier();
}

bool VLProjectDocument::isListFile(const QString &path)
{
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    return format && !format->roles().testFlag(VLFileFormat::ReadsProject)
        && format->roles().testFlag(VLFileFormat::ReadsTasks);
}

VLError VLProjectDocument::fileProblemError(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const auto problem = [&name](const QString &key, const QString &fallback) {
        return VLError::withReason(projectDocumentText(key, fallback).arg(name));
    };
    if (!info.exists())
        return problem(QStringLiteral("VLFileNotFound"), QStringLiteral("“%1” does not exist."));
    if (info.isDir())
        return problem(QStringLiteral("VLFileIsFolder"), QStringLiteral("“%1” is a folder, not a plan file."));
    // A pipe or a device would hold the open below until something writes.
    if (!info.isFile())
        return problem(QStringLiteral("VLFileIsNoFile"), QStringLiteral("“%1” is not a file."));
    QFile file(path);
    if (!info.isReadable() || !file.open(QIODevice::ReadOnly))
        return problem(QStringLiteral("VLFileNotReadable"), QStringLiteral("You do not have permission to read “%1”."));
    // Blank space alone is looked for only in a small file: a large one
    // holds something, and reading it here would cost what the read costs.
    constexpr qint64 blankLimit = 4096;
    if (file.size() <= blankLimit && file.read(blankLimit).trimmed().isEmpty())
        return problem(QStringLiteral("VLFileIsEmpty"), QStringLiteral("“%1” is empty."));
    return VLError();
}

QStringList VLProjectDocument::openableExtensions()
{
    QStringList extensions;
    for (const VLFileFormat *format : VLFileFormatRegistry::shared().formats()) {
        if (!(format->roles() & (VLFileFormat::ReadsProject | VLFileFormat::ReadsTasks)))
            continue;
        for (const QString &extension : format->extensions()) {
            if (!extensions.contains(extension))
                extensions.append(extension);
        }
    }
    return extensions;
}

QStringList VLProjectDocument::importableTypesForProjects()
{
    return { QStringLiteral("vlp3"), QStringLiteral("vlp"), QStringLiteral("vlt"), QStringLiteral("mpp"),
        QStringLiteral("xml") };
}

QStringList VLProjectDocument::importableTypesForTasks()
{
    return importableTypesForProjects()
        + QStringList { QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("ics"), QStringLiteral("vcs"),
              QStringLiteral("opml") };
}

QStringList VLProjectDocument::importableTypesForResources()
{
    return importableTypesForProjects() + QStringList { QStringLiteral("txt"), QStringLiteral("csv") };
}

VLUserDefaults &VLProjectDocument::applicationDefaults()
{
    VLShellServices *services = VLShellServices::shared();
    return services ? services->userDefaults() : VLUserDefaults::standardUserDefaults();
}

bool VLProjectDocument::autosavesInPlace()
{
    return applicationDefaults().boolForKey(VLDefaultsUseAutosaveKey);
}

// =====================================================================
// Creation
// =====================================================================

VLProjectDocument::VLProjectDocument(QObject *parent)
    : QObject(parent)
    , m_fileType(VLNativeProjectType)
    , m_autosaveTimer(new QTimer(this))
    , m_autosaveKey(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Every step stays undoable for as long as the document is open.
    undoManager().setLevelsOfUndo(0);
    undoManager().setGroupUserInfoProvider([this]() -> QVariant {
        if (!m_registerViewState)
            return QVariant();
        VLDocumentWindowHost *host = controller();
        return host ? QVariant(host->viewState()) : QVariant();
    });
    observeUndoManager();
    m_autosaveTimer->setSingleShot(true);
    m_autosaveTimer->setInterval(defaultAutosaveDelay);
    connect(m_autosaveTimer, &QTimer::timeout, this, [this] {
        if (autosavesInPlace() && hasUnsavedChanges())
            autosave(nullptr);
    });
    userDefaultsDidChange();
}

VLProjectDocument::~VLProjectDocument()
{
    // The reader works on this plan; it never waits for this thread, so
    // waiting for it here cannot lock.
    m_readFuture.waitForFinished();
    for (const quint64 token : m_observers)
        VLNotificationCenter::defaultCenter().removeObserver(token);
    if (m_window)
        m_window->removeEventFilter(this);
    m_windowController.reset();
    undoManager().removeAllActions();
}

void VLProjectDocument::observeUndoManager()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const void *manager = &undoManager();
    // A step the user made is one change; undoing and redoing move the
    // count back and forth, so undoing to the saved state leaves the
    // document unchanged.
    m_observers.push_back(center.addObserver(VLUndoManagerDidCloseUndoGroupNotification, manager,
        [this](const VLNotification &) {
            VLUndoManager &undo = undoManager();
            if (undo.isUndoing() || undo.isRedoing() || undo.groupingLevel() != 0)
                return;
            const int count = undo.undoCount();
            if (count > m_lastUndoCount)
                updateChangeCount(VLDocumentChangeType::Done);
            m_lastUndoCount = count;
        }));
    const auto replayed = [this](VLDocumentChangeType change) {
        return [this, change](const VLNotification &notification) {
            m_lastUndoCount = undoManager().undoCount();
            updateChangeCount(change);
            const QVariant state = notification.userInfo.value(VLUndoManagerGroupUserInfoKey);
            VLDocumentWindowHost *host = controller();
            if (state.isValid() && host)
                host->setViewState(state.toMap());
        };
    };
    m_observers.push_back(
        center.addObserver(VLUndoManagerDidUndoChangeNotification, manager, replayed(VLDocumentChangeType::Undone)));
    m_observers.push_back(
        center.addObserver(VLUndoManagerDidRedoChangeNotification, manager, replayed(VLDocumentChangeType::Redone)));
}

bool VLProjectDocument::initWithTemplate(const QString &templateName, VLError *error)
{
    const QString name = templateName.trimmed();
    if (name.isEmpty())
        return true;
    if (projectDocumentStandardTemplates().contains(name)) {
        plan().initValuesForStandardTemplate(name);
        return true;
    }
    // A template name is a file name in the user's templates folder; one
    // that reaches outside it is no template.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.'))) {
        if (error)
            *error = VLFileFormat::corruptFileError();
        return false;
    }
    undoManager().disableUndoRegistration();
    setDidFinishLoading(false);
    const bool ok = VLFileFormatRegistry::shared().readProjectFromFile(
        plan(), templatePathForName(name), QString(), error);
    setDidFinishLoading(true);
    undoManager().enableUndoRegistration();
    if (!ok)
        plan().clearAllData();
    return ok;
}

// =====================================================================
// Reading
// =====================================================================

void VLProjectDocument::postLoading(const QString &name, const QString &path)
{
    // The object is the document as the model names it (VLDocument), the
    // same pointer the plan's own notifications carry.
    const VLDocument *document = this;
    VLNotificationCenter::defaultCenter().postNotification(
        name, document, { { VLDocumentLoadingURLKey, path }, { VLDocumentLoadingTypeKey, typeForPath(path) } });
}

void VLProjectDocument::readFromURL(const QString &path)
{
    Q_ASSERT(!m_reading);
    m_reading = true;
    m_fileType = typeForPath(path);
    setDidFinishLoading(false);
    // The notifications go out here and when the read ended, both on this
    // thread: the reader never waits for the interface thread, which may
    // itself be waiting (for a save, a dialog, or this read at quit).
    postLoading(VLDocumentLoadingStartNotification, path);
    undoManager().disableUndoRegistration();
    auto result = std::make_shared<ReadResult>();
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, path, result] {
        watcher->deleteLater();
        finishRead(path, *result);
    });
    m_readFuture = QtConcurrent::run(&documentReadingPool(), [this, path, result] { *result = readContents(path); });
    watcher->setFuture(m_readFuture);
}

VLProjectDocument::ReadResult VLProjectDocument::readContents(const QString &path)
{
    ReadResult result;
    result.error = fileProblemError(path);
    if (!result.error.isNull())
        return result;
    // The file's extension chooses the reader; a template extension reads
    // the plan moved to start today.
    result.ok = VLFileFormatRegistry::shared().readProjectFromFile(plan(), path, QString(), &result.error);
    if (!result.ok && result.error.failureReason().isEmpty())
        result.error = VLFileFormat::corruptFileError();
    return result;
}

void VLProjectDocument::finishRead(const QString &path, const ReadResult &result)
{
    m_reading = false;
    setDidFinishLoading(true);
    postLoading(VLDocumentLoadingReadyNotification, path);
    if (result.ok) {
        if (isNativeType(m_fileType)) {
            setFileURL(QFileInfo(path).absoluteFilePath());
            updateChangeCount(VLDocumentChangeType::Cleared);
        } else {
            // Templates, legacy and foreign plans become untitled native
            // plans that need saving.
            m_fileType = VLNativeProjectType;
            setFileURL(QString());
            m_displayName = QFileInfo(path).completeBaseName();
            updateChangeCount(VLDocumentChangeType::Done);
        }
        Q_EMIT displayNameChanged(displayName());
    }
    undoManager().enableUndoRegistration();
    m_lastUndoCount = undoManager().undoCount();
    Q_EMIT readFinished(result.ok, result.error);
}

QString VLProjectDocument::displayName() const
{
    if (!m_displayName.isEmpty())
        return m_displayName;
    if (hasFileURL())
        return QFileInfo(fileURL()).completeBaseName();
    if (m_untitledNumber == 0) {
        ProjectDocumentProcessState &state = projectDocumentProcessState();
        QMutexLocker lock(&state.mutex);
        const_cast<VLProjectDocument *>(this)->m_untitledNumber = ++state.lastUntitledNumber;
    }
    const QString untitled = projectDocumentText(QStringLiteral("VLUntitled"), QStringLiteral("Untitled"));
    return m_untitledNumber == 1 ? untitled : QStringLiteral("%1 %2").arg(untitled).arg(m_untitledNumber);
}

// =====================================================================
// Saving and reverting
// =====================================================================

QByteArray VLProjectDocument::dataOfType(const QString &type, VLError *error)
{
    if (!isNativeType(type))
        return QByteArray();
    const QByteArray data = VLNativeProjectFormat::fileData(plan(), presentation());
    if (data.isNull() && error)
        *error = VLError::withReason(projectDocumentText(
            QStringLiteral("VLPlanTooLarge"), QStringLiteral("The plan is too large to be saved.")));
    return data;
}

void VLProjectDocument::setStatus(const QString &key, const QString &fallback, int type)
{
    if (VLDocumentWindowHost *host = controller())
        host->setCurrentStatus(VLLocalizedString(VLStandardStringTable, key, fallback), type);
}

bool VLProjectDocument::saveToURL(const QString &requestedPath, VLError *error)
{
    QString path = QFileInfo(requestedPath).absoluteFilePath();
    if (VLFileFormat::extensionOfPath(path) != VLNativeProjectFormat::projectExtension)
        path += QLatin1Char('.') + VLNativeProjectFormat::projectExtension;
    setStatus(QStringLiteral("Saving"), QStringLiteral("Saving…"), VLUserInteraction::StatusWorking);
    VLError failure;
    const QByteArray data = dataOfType(VLNativeProjectType, &failure);
    bool ok = !data.isNull();
    if (ok) {
        ok = saveBytes(path, data, &failure);
    } else {
        failure = VLFileSaving::notSavedError(path, failure.failureReason());
    }
    setStatus(QStringLiteral("SavingDone"), QStringLiteral("Saved"), VLUserInteraction::StatusDone);
    if (!ok) {
        if (error)
            *error = failure;
        return false;
    }
    setFileURL(path);
    m_fileType = VLNativeProjectType;
    m_displayName.clear();
    updateChangeCount(VLDocumentChangeType::Cleared);
    removeAutosave();
    Q_EMIT displayNameChanged(displayName());
    Q_EMIT documentSaved(path);
    return true;
}

bool VLProjectDocument::revertToSaved(VLError *error)
{
    if (!hasFileURL() || m_reading)
        return false;
    const QString path = fileURL();
    const QFileInfo info(path);
    // A file that is gone or cannot be read would leave an empty plan in
    // place of the user's work: refuse before anything is dropped.
    if (!info.isFile() || !info.isReadable()) {
        if (error)
            *error = VLError::withReason(projectDocumentText(QStringLiteral("VLFileNotFound"),
                QStringLiteral("The file does not exist.")));
        return false;
    }
    if (VLDocumentWindowHost *host = controller()) {
        host->abortEditing();
        host->documentWillReload();
    }
    // A read of another document holds the clock; this one waits its turn.
    // The reader never waits for this thread.
    documentReadingPool().waitForDone();
    undoManager().removeAllActions();
    undoManager().disableUndoRegistration();
    plan().clearAllData();
    setDidFinishLoading(false);
    postLoading(VLDocumentLoadingStartNotification, path);
    const ReadResult result = readContents(path);
    setDidFinishLoading(true);
    postLoading(VLDocumentLoadingReadyNotification, path);
    undoManager().enableUndoRegistration();
    m_lastUndoCount = undoManager().undoCount();
    if (result.ok) {
        updateChangeCount(VLDocumentChangeType::Cleared);
        removeAutosave();
    } else {
        // What was shown is gone; the empty plan is no saved state.
        updateChangeCount(VLDocumentChangeType::Done);
        if (error)
            *error = result.error;
    }
    if (VLDocumentWindowHost *host = controller())
        host->documentDidFinishLoading();
    return result.ok;
}

// =====================================================================
// Autosave
// =====================================================================

QString VLProjectDocument::autosaveFolder()
{
    ProjectDocumentProcessState &state = projectDocumentProcessState();
    QString folder;
    {
        QMutexLocker lock(&state.mutex);
        folder = state.autosaveFolder;
    }
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                     .filePath(QStringLiteral("Autosave"));
    QDir().mkpath(folder);
    return folder;
}

void VLProjectDocument::setAutosaveFolder(const QString &path)
{
    ProjectDocumentProcessState &state = projectDocumentProcessState();
    QMutexLocker lock(&state.mutex);
    state.autosaveFolder = path;
}

QString VLProjectDocument::autosaveFilePath() const
{
    return QDir(autosaveFolder()).filePath(m_autosaveKey + QStringLiteral(".vlp3"));
}

QString VLProjectDocument::autosaveInfoPath() const
{
    return autosaveInfoPathFor(autosaveFilePath());
}

QString VLProjectDocument::autosaveInfoPathFor(const QString &recoveryFile)
{
    const QFileInfo info(recoveryFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".json"));
}

bool VLProjectDocument::autosave(VLError *error)
{
    VLError failure;
    const QByteArray data = dataOfType(VLNativeProjectType, &failure);
    bool ok = !data.isNull() && saveBytes(autosaveFilePath(), data, &failure);
    if (ok) {
        QJsonObject info;
        info.insert(QStringLiteral("path"), hasFileURL() ? fileURL() : QString());
        info.insert(QStringLiteral("displayName"), displayName());
        const QByteArray json = QJsonDocument(info).toJson();
        ok = saveBytes(autosaveInfoPath(), json, &failure);
    }
    if (!ok && error)
        *error = failure;
    return ok;
}

bool VLProjectDocument::hasAutosave() const
{
    return QFileInfo::exists(autosaveFilePath());
}

void VLProjectDocument::removeAutosave()
{
    m_autosaveTimer->stop();
    QFile::remove(autosaveFilePath());
    QFile::remove(autosaveInfoPath());
}

void VLProjectDocument::setAutosaveDelay(int milliseconds)
{
    m_autosaveTimer->setInterval(milliseconds);
}

void VLProjectDocument::adoptAutosave(const QString &recoveryFile, const QString &savedPath, const QString &name)
{
    m_autosaveKey = QFileInfo(recoveryFile).completeBaseName();
    if (!savedPath.isEmpty()) {
        setFileURL(savedPath);
        m_displayName.clear();
    } else {
        setFileURL(QString());
        m_displayName = name;
    }
    m_fileType = VLNativeProjectType;
    // What was recovered is not what was saved.
    if (!hasUnsavedChanges())
        updateChangeCount(VLDocumentChangeType::Done);
    Q_EMIT displayNameChanged(displayName());
}

void VLProjectDocument::scheduleAutosave()
{
    if (hasUnsavedChanges() && !m_reading && !m_closing && autosavesInPlace())
        m_autosaveTimer->start();
}

// =====================================================================
// Window
// =====================================================================

void VLProjectDocument::setWindowFactory(WindowFactory factory)
{
    ProjectDocumentProcessState &state = projectDocumentProcessState();
    QMutexLocker lock(&state.mutex);
    state.windowFactory = std::move(factory);
}

void VLProjectDocument::makeWindowControllers()
{
    if (m_windowController)
        return;
    WindowFactory factory;
    {
        ProjectDocumentProcessState &state = projectDocumentProcessState();
        QMutexLocker lock(&state.mutex);
        factory = state.windowFactory;
    }
    if (factory)
        m_windowController = factory(*this);
    else
        m_windowController = std::make_unique<VLDocumentWindowController>(*this);
    if (VLDocumentWindowHost *host = controller()) {
        m_window = host->window();
        if (m_window)
            m_window->installEventFilter(this);
        if (auto *windowController = dynamic_cast<VLDocumentWindowController *>(host))
            VLInstallMainMenu(*this, windowController->window(), windowController->windowActions());
    }
    updateWindowTitle();
}

VLDocumentWindowHost *VLProjectDocument::controller() const
{
    return dynamic_cast<VLDocumentWindowHost *>(m_windowController.get());
}

QWidget *VLProjectDocument::windowForSheet() const
{
    return m_window ? m_window->window() : nullptr;
}

void VLProjectDocument::showWindows()
{
    if (VLDocumentWindowHost *host = controller())
        host->showWindow();
}

QImage VLProjectDocument::imageRepresentationOfVisibleArea() const
{
    if (!m_window)
        return QImage();
    QWidget *content = m_window->centralWidget() ? m_window->centralWidget() : m_window.data();
    if (content->size().isEmpty())
        return QImage();
    // The picture of the view's bounds in points, whatever the screen's
    // scale, so that the file's preview does not depend on the screen.
    QImage image = content->grab().toImage();
    if (image.size() != content->size())
        image = image.scaled(content->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

void VLProjectDocument::updateWindowTitle()
{
    if (!m_window)
        return;
    m_window->setWindowTitle(displayName() + QStringLiteral("[*]"));
    m_window->setWindowFilePath(fileURL());
    m_window->setWindowModified(isDocumentEdited());
}

bool VLProjectDocument::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && !m_closing) {
        // The window closes only through the review of unsaved changes.
        event->ignore();
        QTimer::singleShot(0, this, &VLProjectDocument::requestClose);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void VLProjectDocument::requestClose()
{
    if (m_closing || m_reading)
        return;
    canCloseDocument([this](bool shouldClose) {
        if (shouldClose)
            Q_EMIT closeRequested();
    });
}

void VLProjectDocument::canCloseDocument(const CloseCompletion &completion)
{
    if (!hasUnsavedChanges()) {
        completion(true);
        return;
    }
    QMessageBox *box = makeAlert(windowForSheet(), QStringLiteral("VLReviewUnsavedChanges"), QMessageBox::Warning,
        projectDocumentText(QStringLiteral("VLSaveChangesTitle"),
            QStringLiteral("Do you want to save the changes made to the document “%1”?"))
            .arg(displayName()),
        projectDocumentText(
            QStringLiteral("VLSaveChangesMessage"), QStringLiteral("Your changes will be lost if you don’t save them.")));
    box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box->button(QMessageBox::Discard)->setText(projectDocumentText(QStringLiteral("VLDontSave"), QStringLiteral("Don’t Save")));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    connect(box, &QMessageBox::finished, this, [this, box, completion](int) {
        const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
        if (answer == QMessageBox::Save) {
            if (hasFileURL()) {
                completion(saveOrPresentError(fileURL()));
            } else {
                runSavePanelThenSave(completion);
            }
        } else if (answer == QMessageBox::Discard) {
            removeAutosave();
            completion(true);
        } else {
            completion(false);
        }
    });
    box->open();
}

void VLProjectDocument::runSavePanelThenSave(const CloseCompletion &completion)
{
    QWidget *parent = windowForSheet();
    auto *dialog = new QFileDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("VLSavePanel"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(projectDocumentText(QStringLiteral("VLNativeFileFilter"), QStringLiteral("Velaro plan (*.vlp3)")));
    dialog->setDefaultSuffix(VLNativeProjectFormat::projectExtension);
    dialog->selectFile(displayName() + QLatin1Char('.') + VLNativeProjectFormat::projectExtension);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    connect(dialog, &QFileDialog::finished, this, [this, dialog, completion](int result) {
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            completion(false);
            return;
        }
        completion(saveOrPresentError(dialog->selectedFiles().constFirst()));
    });
    dialog->open();
}

bool VLProjectDocument::saveOrPresentError(const QString &path)
{
    VLError error;
    if (saveToURL(path, &error))
        return true;
    presentError(windowForSheet(),
        projectDocumentText(QStringLiteral("VLSaveFailedTitle"), QStringLiteral("The document “%1” could not be saved."))
            .arg(displayName()),
        error);
    return false;
}

void VLProjectDocument::saveDocument(const CloseCompletion &completion)
{
    const CloseCompletion done = completion ? completion : [](bool) { };
    if (hasFileURL())
        done(saveOrPresentError(fileURL()));
    else
        runSavePanelThenSave(done);
}

void VLProjectDocument::saveDocumentAs(const CloseCompletion &completion)
{
    runSavePanelThenSave(completion ? completion : [](bool) { });
}

QMessageBox *VLProjectDocument::makeAlert(QWidget *parent, const QString &objectName, QMessageBox::Icon icon,
    const QString &text, const QString &informativeText)
{
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(objectName);
    box->setIcon(icon);
    box->setText(text);
    box->setInformativeText(informativeText);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return box;
}

QMessageBox *VLProjectDocument::presentError(QWidget *parent, const QString &message, const VLError &error)
{
    QMessageBox *box
        = makeAlert(parent, QStringLiteral("VLErrorAlert"), QMessageBox::Warning, message, error.failureReason());
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
    return box;
}

void VLProjectDocument::close()
{
    m_closing = true;
    removeAutosave();
    if (VLDocumentWindowHost *host = controller())
        host->close();
}

// =====================================================================
// Changes and the environment
// =====================================================================

void VLProjectDocument::updateChangeCount(VLDocumentChangeType change)
{
    const bool wasEdited = isDocumentEdited();
    VLPlanDocument::updateChangeCount(change);
    updateWindowTitle();
    if (wasEdited != isDocumentEdited())
        Q_EMIT documentEditedChanged(isDocumentEdited());
    if (change == VLDocumentChangeType::Cleared)
        m_autosaveTimer->stop();
    else
        scheduleAutosave();
}

void VLProjectDocument::userDefaultsDidChange()
{
    plan().options().setShowShedulingMessages(
        applicationDefaults().boolForKey(VLDefaultsShowSchedulingMessagesKey));
}

void VLProjectDocument::display()
{
    if (m_window)
        m_window->update();
}
