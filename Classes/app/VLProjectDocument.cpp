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
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLShellServices.h"
#include "VLSnapshotProcess.h"
#include "VLUndoManager.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDataStream>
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
#include <QtGui/QScreen>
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

// What a file being removed is called meanwhile, after a dot and its name.
constexpr const char *removingSuffix = ".removing-";

} // namespace

void VLProjectDocument::removeFileInBackground(const QString &path)
{
    // Deleting a large file waits on the disk handing its blocks back
    // (milliseconds a wait on a disk mounted with discard, several waits a
    // file): it is renamed out of the way here, which frees its name at
    // once, and deleted on a worker. A leftover of a quit halfway is a
    // hidden file the next start removes.
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const QString doomed = info.dir().filePath(QStringLiteral(".%1%2%3")
            .arg(info.fileName(), QLatin1String(removingSuffix), QUuid::createUuid().toString(QUuid::Id128)));
    if (!QFile::rename(path, doomed)) {
        QFile::remove(path);
        return;
    }
    QThreadPool::globalInstance()->start([doomed] { QFile::remove(doomed); });
}

void VLProjectDocument::removeLeftoversOfRemovals(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &left :
        dir.entryList({ QStringLiteral(".*") + QLatin1String(removingSuffix) + QStringLiteral("*") },
            QDir::Files | QDir::Hidden))
        removeFileInBackground(dir.filePath(left));
}

namespace
{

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

// The bytes written to the file at the path at once or not at all; a
// private file (a recovery copy: the user's unsaved work) is readable by
// the user alone from its first byte.
bool saveBytes(const QString &path, const QByteArray &bytes, VLError *error, bool privateFile = false)
{
    return VLFileSaving::saveFile(
        path,
        [&bytes, privateFile](QIODevice &device, VLError *) {
            if (privateFile) {
                auto *file = qobject_cast<QFileDevice *>(&device);
                if (!file || !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                    return false;
            }
            return device.write(bytes) == bytes.size();
        },
        error);
}

constexpr QFileDevice::Permissions privateFolderPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The state of a written file travels from the snapshot as bytes.
QByteArray encodedDiskState(const VLProjectDocument::DiskState &state)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << state.size << state.modified << state.digest;
    return bytes;
}

VLProjectDocument::DiskState decodedDiskState(const QByteArray &bytes)
{
    VLProjectDocument::DiskState state;
    QDataStream stream(bytes);
    stream >> state.size >> state.modified >> state.digest;
    if (stream.status() != QDataStream::Ok)
        return VLProjectDocument::DiskState();
    return state;
}

qint64 modificationTimeOf(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

const QString diskSizeKey = QStringLiteral("size");
const QString diskModifiedKey = QStringLiteral("modified");
const QString diskDigestKey = QStringLiteral("digest");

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
        if (autosavesInPlace() && hasUnsavedChanges() && !m_closing)
            autosaveInBackground();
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
    // The file a native plan is saved back to, as it was read: a save looks
    // whether another program changed it since.
    if (result.ok && isNativeType(typeForPath(path)))
        result.disk = diskStateOf(path);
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
            m_diskState = result.disk;
        } else {
            // Templates, legacy and foreign plans become untitled native
            // plans; what was read is no change of the user's, so nothing
            // asks to be saved (nor autosaved) before an edit.
            m_fileType = VLNativeProjectType;
            setFileURL(QString());
            m_displayName = QFileInfo(path).completeBaseName();
        }
        updateChangeCount(VLDocumentChangeType::Cleared);
        Q_EMIT displayNameChanged(displayName());
    }
    undoManager().enableUndoRegistration();
    m_lastUndoCount = undoManager().undoCount();
    Q_EMIT readFinished(result.ok, result.error);
}

void VLProjectDocument::settleImportAsOpened()
{
    undoManager().removeAllActions();
    m_lastUndoCount = undoManager().undoCount();
    updateChangeCount(VLDocumentChangeType::Cleared);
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

namespace
{

QString nativePathFor(const QString &requestedPath)
{
    QString path = QFileInfo(requestedPath).absoluteFilePath();
    if (VLFileFormat::extensionOfPath(path) != VLNativeProjectFormat::projectExtension)
        path += QLatin1Char('.') + VLNativeProjectFormat::projectExtension;
    return path;
}

} // namespace

bool VLProjectDocument::writeNativeFile(const QString &path, SaveKind kind, DiskState *written, VLError *error)
{
    VLError failure;
    const QByteArray data = dataOfType(VLNativeProjectType, &failure);
    if (data.isNull()) {
        if (error)
            *error = VLFileSaving::notSavedError(path, failure.failureReason());
        return false;
    }
    if (kind == SaveKind::Autosave) {
        // The recovery copy, then what it stands for.
        return saveBytes(path, data, error, true) && saveBytes(autosaveInfoPath(), autosaveInfo(), error, true);
    }
    if (!saveBytes(path, data, error))
        return false;
    if (written) {
        const QFileInfo info(path);
        written->size = data.size();
        written->modified = modificationTimeOf(info);
        written->digest = QCryptographicHash::hash(data, QCryptographicHash::Md5);
    }
    return true;
}

bool VLProjectDocument::saveToURL(const QString &requestedPath, VLError *error)
{
    const QString path = nativePathFor(requestedPath);
    setStatus(QStringLiteral("Saving"), QStringLiteral("Saving…"), VLUserInteraction::StatusWorking);
    DiskState written;
    const bool ok = writeNativeFile(path, SaveKind::Document, &written, error);
    setStatus(QStringLiteral("SavingDone"), QStringLiteral("Saved"), VLUserInteraction::StatusDone);
    if (ok)
        didSave(path, written, changeCount());
    return ok;
}

void VLProjectDocument::saveToURLInBackground(const QString &requestedPath, const SaveCompletion &completion)
{
    startSave(nativePathFor(requestedPath), SaveKind::Document, completion);
}

void VLProjectDocument::didSave(const QString &path, const DiskState &written, int changeCountAtSave)
{
    setFileURL(path);
    m_fileType = VLNativeProjectType;
    m_displayName.clear();
    m_diskState = written;
    const bool wasEdited = isDocumentEdited();
    savedStateReached(changeCountAtSave);
    changeCountDidChange(wasEdited, !hasUnsavedChanges());
    // The recovery copy stood for what is saved now; changes made while
    // the save ran are autosaved anew.
    removeAutosave();
    scheduleAutosave();
    Q_EMIT displayNameChanged(displayName());
    Q_EMIT documentSaved(path);
}

void VLProjectDocument::startSave(const QString &path, SaveKind kind, const SaveCompletion &completion)
{
    if (m_saving) {
        m_waitingSaves.push_back([this, path, kind, completion] { startSave(path, kind, completion); });
        return;
    }
    m_saving = true;
    if (kind == SaveKind::Document)
        setStatus(QStringLiteral("Saving"), QStringLiteral("Saving…"), VLUserInteraction::StatusWorking);
    else
        setStatus(QStringLiteral("Autosaving"), QStringLiteral("Saving a recovery copy…"),
            VLUserInteraction::StatusWorking);
    takeSnapshot(path, kind, completion);
}

void VLProjectDocument::takeSnapshot(const QString &path, SaveKind kind, const SaveCompletion &completion)
{
    // A plan being read holds locks of the process (the clock, the string
    // tables, the thread pool) that would stay held for ever in the
    // snapshot: it is taken between reads.
    if (documentReadingPool().activeThreadCount() > 0) {
        QTimer::singleShot(20, this, [this, path, kind, completion] { takeSnapshot(path, kind, completion); });
        return;
    }
    // The snapshot has no window to draw the preview: it is drawn now.
    if (!isPrintPreviewActive()) {
        const QImage preview = imageRepresentationOfVisibleArea();
        if (!preview.isNull())
            presentation().setLastImageRep(preview);
    }
    const int changeCountAtSave = changeCount();
    // The untitled number is handed out under a lock: taken here, not in
    // the snapshot.
    displayName();
    std::shared_ptr<std::atomic<bool>> discard;
    if (kind == SaveKind::Autosave) {
        discard = std::make_shared<std::atomic<bool>>(false);
        m_discardAutosave = discard;
        m_recoveryCopyIsStale = false;
    }
    m_useStoredPreview = true;
    std::function<void()> stop;
    QFuture<VLSnapshotProcess::Result> future = VLSnapshotProcess::run([this, path, kind](QByteArray *reply) {
        DiskState written;
        VLError error;
        if (!writeNativeFile(path, kind, &written, &error)) {
            *reply = error.failureReason().toUtf8();
            return false;
        }
        *reply = encodedDiskState(written);
        return true;
    }, &stop);
    m_useStoredPreview = false;
    if (kind == SaveKind::Autosave)
        m_stopAutosave = stop;
    if (discard) {
        // Once the copy is written, a document closed meanwhile takes it
        // away, even if the document itself is gone by then.
        const QString infoPath = autosaveInfoPath();
        future = future.then([discard, path, infoPath](const VLSnapshotProcess::Result &result) {
            if (discard->load()) {
                // A copy stopped halfway leaves its temporary files beside.
                for (const QString &file : { path, infoPath }) {
                    const QFileInfo info(file);
                    QDir folder = info.dir();
                    for (const QString &left : folder.entryList({ info.fileName() + QStringLiteral(".*") }, QDir::Files))
                        folder.remove(left);
                    QFile::remove(file);
                }
            }
            return result;
        });
    }
    // Where no snapshot can do the work, the plan is saved here and now, as
    // it was before snapshots.
    const auto saveHere = [this, path, kind, completion](int changeCount) {
        DiskState written;
        VLError error;
        const bool ok = writeNativeFile(path, kind, &written, &error);
        const QByteArray reply = ok ? encodedDiskState(written) : error.failureReason().toUtf8();
        finishSave(path, kind, changeCount, ok, reply, completion);
    };
    if (future.isFinished() && !future.result().started) {
        // No process could be made (no memory for its tables); the save
        // still ends in a later turn of the event loop.
        QTimer::singleShot(0, this, [saveHere, changeCountAtSave] { saveHere(changeCountAtSave); });
        return;
    }
    auto *watcher = new QFutureWatcher<VLSnapshotProcess::Result>(this);
    connect(watcher, &QFutureWatcher<VLSnapshotProcess::Result>::finished, this,
        [this, watcher, path, kind, changeCountAtSave, completion, saveHere] {
            watcher->deleteLater();
            const VLSnapshotProcess::Result result = watcher->result();
            // A snapshot that got stuck wrote nothing: the plan as it is
            // now is saved instead, so a save never hangs nor is lost.
            if (result.stalled) {
                saveHere(changeCount());
                return;
            }
            finishSave(path, kind, changeCountAtSave, result.ok, result.reply, completion);
        });
    watcher->setFuture(future);
}

void VLProjectDocument::finishSave(const QString &path, SaveKind kind, int changeCountAtSave, bool ok,
    const QByteArray &reply, const SaveCompletion &completion)
{
    m_saving = false;
    if (kind == SaveKind::Autosave)
        m_stopAutosave = nullptr;
    VLError error;
    if (!ok) {
        // A snapshot that died without a word (killed, out of memory) says
        // no reason; the file was not replaced.
        const QString reason = reply.isEmpty()
            ? projectDocumentText(QStringLiteral("VLSaveInterrupted"), QStringLiteral("The save was interrupted before the file was written."))
            : QString::fromUtf8(reply);
        error = reply.isEmpty() ? VLFileSaving::notSavedError(path, reason) : VLError::withReason(reason);
    }
    if (kind == SaveKind::Document) {
        setStatus(QStringLiteral("SavingDone"), QStringLiteral("Saved"), VLUserInteraction::StatusDone);
        if (ok)
            didSave(path, decodedDiskState(reply), changeCountAtSave);
    } else {
        setStatus(QStringLiteral("AutosavingDone"), QStringLiteral("Recovery copy saved"),
            VLUserInteraction::StatusDone);
        // Saved, reverted or closed while it was written: the copy stands
        // for nothing any more. (The timer may be waiting to autosave the
        // edits made since, so it is left alone.)
        if (ok && (m_closing || m_recoveryCopyIsStale)) {
            removeFileInBackground(autosaveFilePath());
            QFile::remove(autosaveInfoPath());
        }
    }
    if (completion)
        completion(ok, error);
    if (!m_saving && !m_waitingSaves.empty()) {
        const std::function<void()> next = m_waitingSaves.front();
        m_waitingSaves.erase(m_waitingSaves.begin());
        next();
    }
}

// =====================================================================
// The saved file on disk
// =====================================================================

VLProjectDocument::DiskState VLProjectDocument::diskStateOf(const QString &path)
{
    DiskState state;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return state;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return state;
    state.size = info.size();
    state.modified = modificationTimeOf(info);
    state.digest = hash.result();
    return state;
}

VLProjectDocument::DiskChange VLProjectDocument::diskChangeOf(const QString &path, const DiskState &state)
{
    const QFileInfo info(path);
    if (!info.exists())
        return DiskChange::Deleted;
    if (info.size() != state.size || modificationTimeOf(info) != state.modified)
        return DiskChange::Replaced;
    // A copy that kept the time and size (cp -p, a sync tool) shows only in
    // its bytes.
    return diskStateOf(path).digest == state.digest ? DiskChange::None : DiskChange::Replaced;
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
        m_diskState = result.disk;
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
    // Unsaved plans are private work: a folder made by an earlier version
    // open to every local user is closed too.
    QDir().mkpath(folder);
    if (QFile::permissions(folder) != privateFolderPermissions)
        QFile::setPermissions(folder, privateFolderPermissions);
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

QByteArray VLProjectDocument::autosaveInfo()
{
    QJsonObject info;
    info.insert(QStringLiteral("path"), hasFileURL() ? fileURL() : QString());
    info.insert(QStringLiteral("displayName"), displayName());
    // The saved file as this session knew it, so that a restored plan still
    // notices another program's version of it.
    if (m_diskState.isKnown()) {
        info.insert(diskSizeKey, QString::number(m_diskState.size));
        info.insert(diskModifiedKey, QString::number(m_diskState.modified));
        info.insert(diskDigestKey, QString::fromLatin1(m_diskState.digest.toHex()));
    }
    return QJsonDocument(info).toJson();
}

bool VLProjectDocument::autosave(VLError *error)
{
    m_recoveryCopyIsStale = false;
    return writeNativeFile(autosaveFilePath(), SaveKind::Autosave, nullptr, error);
}

void VLProjectDocument::autosaveInBackground(const SaveCompletion &completion)
{
    startSave(autosaveFilePath(), SaveKind::Autosave, completion);
}

bool VLProjectDocument::hasAutosave() const
{
    return QFileInfo::exists(autosaveFilePath());
}

void VLProjectDocument::removeAutosave()
{
    m_autosaveTimer->stop();
    m_recoveryCopyIsStale = true;
    removeFileInBackground(autosaveFilePath());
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
        QFile infoFile(autosaveInfoPathFor(recoveryFile));
        const QJsonObject info = infoFile.open(QIODevice::ReadOnly)
            ? QJsonDocument::fromJson(infoFile.readAll()).object()
            : QJsonObject();
        m_diskState = DiskState();
        if (info.contains(diskSizeKey)) {
            m_diskState.size = info.value(diskSizeKey).toString().toLongLong();
            m_diskState.modified = info.value(diskModifiedKey).toString().toLongLong();
            m_diskState.digest = QByteArray::fromHex(info.value(diskDigestKey).toString().toLatin1());
        }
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
    if (m_useStoredPreview)
        return presentation().lastImageRep();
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
            saveDocument(completion);
        } else if (answer == QMessageBox::Discard) {
            removeAutosave();
            completion(true);
        } else {
            completion(false);
        }
    });
    showAlert(box);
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
        saveOrPresentError(dialog->selectedFiles().constFirst(), completion);
    });
    dialog->open();
}

void VLProjectDocument::saveOrPresentError(const QString &path, const CloseCompletion &completion)
{
    saveToURLInBackground(path, [this, completion](bool saved, const VLError &error) {
        if (!saved) {
            presentError(windowForSheet(),
                projectDocumentText(
                    QStringLiteral("VLSaveFailedTitle"), QStringLiteral("The document “%1” could not be saved."))
                    .arg(displayName()),
                error);
        }
        completion(saved);
    });
}

void VLProjectDocument::saveDocument(const CloseCompletion &completion)
{
    const CloseCompletion done = completion ? completion : [](bool) { };
    if (hasFileURL())
        saveAfterLookingAtTheFile(done);
    else
        runSavePanelThenSave(done);
}

void VLProjectDocument::saveAfterLookingAtTheFile(const CloseCompletion &completion)
{
    const QString path = fileURL();
    const DiskState known = m_diskState;
    if (!known.isKnown()) {
        saveOrPresentError(path, completion);
        return;
    }
    // Hashing the file grows with it: a worker does it.
    auto *watcher = new QFutureWatcher<DiskChange>(this);
    connect(watcher, &QFutureWatcher<DiskChange>::finished, this, [this, watcher, path, completion] {
        watcher->deleteLater();
        const DiskChange change = watcher->result();
        if (change == DiskChange::None)
            saveOrPresentError(path, completion);
        else
            askAboutTheFileOnDisk(change, completion);
    });
    watcher->setFuture(QtConcurrent::run([path, known] { return diskChangeOf(path, known); }));
}

void VLProjectDocument::askAboutTheFileOnDisk(DiskChange change, const CloseCompletion &completion)
{
    const QString fileName = QFileInfo(fileURL()).fileName();
    const bool deleted = change == DiskChange::Deleted;
    QMessageBox *box = makeAlert(windowForSheet(), QStringLiteral("VLFileChangedOnDiskAlert"), QMessageBox::Warning,
        deleted ? projectDocumentText(QStringLiteral("VLFileDeletedTitle"),
                      QStringLiteral("The file “%1” was deleted since it was opened or last saved."))
                      .arg(fileName)
                : projectDocumentText(QStringLiteral("VLFileReplacedTitle"),
                      QStringLiteral("The file “%1” was changed by another program since it was opened or last saved."))
                      .arg(fileName),
        deleted ? projectDocumentText(QStringLiteral("VLFileDeletedMessage"),
                      QStringLiteral("Save it again there, save it elsewhere, or cancel."))
                : projectDocumentText(QStringLiteral("VLFileReplacedMessage"),
                      QStringLiteral("Saving there replaces the other version. You can save elsewhere instead.")));
    QPushButton *overwrite = box->addButton(deleted
            ? projectDocumentText(QStringLiteral("VLSaveAgain"), QStringLiteral("Save"))
            : projectDocumentText(QStringLiteral("VLOverwrite"), QStringLiteral("Overwrite")),
        QMessageBox::AcceptRole);
    QPushButton *saveAs = box->addButton(
        projectDocumentText(QStringLiteral("VLSaveElsewhere"), QStringLiteral("Save As…")), QMessageBox::ActionRole);
    box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(saveAs);
    box->setEscapeButton(QMessageBox::Cancel);
    connect(box, &QMessageBox::finished, this, [this, box, overwrite, saveAs, completion](int) {
        if (box->clickedButton() == overwrite)
            saveOrPresentError(fileURL(), completion);
        else if (box->clickedButton() == saveAs)
            runSavePanelThenSave(completion);
        else
            completion(false);
    });
    showAlert(box);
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

void VLProjectDocument::showAlert(QMessageBox *box)
{
    if (box->parentWidget()) {
        box->open();
    } else {
        // The message box makes itself a dialog again whenever its modality
        // is set: the flags come after.
        box->setWindowModality(Qt::ApplicationModal);
        box->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box->show();
        if (QScreen *screen = box->screen())
            box->move(screen->availableGeometry().center() - box->rect().center());
        box->raise();
        box->activateWindow();
    }
}

QMessageBox *VLProjectDocument::presentError(QWidget *parent, const QString &message, const VLError &error)
{
    QMessageBox *box
        = makeAlert(parent, QStringLiteral("VLErrorAlert"), QMessageBox::Warning, message, error.failureReason());
    box->setStandardButtons(QMessageBox::Ok);
    showAlert(box);
    return box;
}

void VLProjectDocument::close()
{
    m_closing = true;
    // A recovery copy still being written stands for nothing now: it is
    // stopped at once, and what it wrote goes when its end is seen.
    if (m_discardAutosave)
        m_discardAutosave->store(true);
    if (m_stopAutosave)
        m_stopAutosave();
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
    changeCountDidChange(wasEdited, change == VLDocumentChangeType::Cleared);
}

void VLProjectDocument::changeCountDidChange(bool wasEdited, bool cleared)
{
    updateWindowTitle();
    if (wasEdited != isDocumentEdited())
        Q_EMIT documentEditedChanged(isDocumentEdited());
    if (cleared)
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
